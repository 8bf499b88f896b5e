# What the main build and the fuzz project (tests/fuzz, built with another compiler) share: the
# game's code, the headless harness, the compile options and the two libraries. Set SOLVANE_RAIZ
# to the repository's root before including it.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

# The address and undefined-behaviour checkers, for the sanitized build and the fuzz targets.
set(SOLVANE_OPCIONES_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer
  -fno-sanitize-recover=undefined
  # Allegro's inline itofix shifts negative values left; that is the library's own idiom.
  -fno-sanitize=shift-base)
set(SOLVANE_OPCIONES -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  # The library's fixadd/fixsub saturate by testing the sign after a plain int addition: that
  # test only holds when signed overflow wraps.
  -fwrapv)

find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED allegro)
add_library(allegro_dumb INTERFACE)
target_include_directories(allegro_dumb INTERFACE ${ALLEGRO_INCLUDE_DIRS})
target_link_libraries(allegro_dumb INTERFACE aldmb dumb ${ALLEGRO_LIBRARIES} m pthread)

# All game code but the program entry, so that tests and tools link the same code.
file(GLOB SOLVANE_FUENTES CONFIGURE_DEPENDS
  ${SOLVANE_RAIZ}/startup/*.cpp
  ${SOLVANE_RAIZ}/world/*.cpp
  ${SOLVANE_RAIZ}/cinema/*.cpp
  ${SOLVANE_RAIZ}/menus/*.cpp)
list(REMOVE_ITEM SOLVANE_FUENTES ${SOLVANE_RAIZ}/startup/main.cpp)

# The headless harness plays levels without a window; tests, the benchmark and the fuzz targets
# share it.
file(GLOB ARNES_FUENTES CONFIGURE_DEPENDS ${SOLVANE_RAIZ}/tests/arnes/*.cpp)
