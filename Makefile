# The two commands of the README: `make run` and `make test`.
PAQUETES_JUEGO  := g++ make cmake pkg-config liballegro4-dev libdumb1-dev libaldmb1-dev
PAQUETES_PRUEBA := libgtest-dev xvfb xauth xdotool imagemagick sox alsa-utils clang
JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 4); [ $$n -gt 8 ] && n=8; echo $$n)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build bench deps deps-test clean fuzz

define instalar
	@faltan=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || faltan="$$faltan $$p"; done; \
	if [ -n "$$faltan" ]; then echo "Installing:$$faltan"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$faltan >/dev/null; fi
endef

deps:
	$(call instalar,$(PAQUETES_JUEGO))

deps-test: deps
	$(call instalar,$(PAQUETES_PRUEBA))

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS)

run: build
	cd build/game && ./solvane $(ARGS)

test: deps-test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON -DSOLVANE_TESTS=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j 4

# The fuzz targets of the readers, FUZZ_SEGUNDOS each (make fuzz FUZZ_SEGUNDOS=3600).
FUZZ_SEGUNDOS ?= 300
fuzz: deps-test
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON -DSOLVANE_TESTS=ON >/dev/null
	cmake --build build/test -j $(JOBS)
	SOLVANE_DIR_JUEGO=$(CURDIR)/build/test/game bash tests/fuzz/correr.sh build/test/tests/fuzz $(FUZZ_SEGUNDOS)

bench: build
	cd build/game && ../solvane_bench

clean:
	rm -rf build
