// Test entry: the library runs headless, as on a machine without a display.
#include <allegro.h>
#include <errno.h>
#include <stdlib.h>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    return RUN_ALL_TESTS();
}
