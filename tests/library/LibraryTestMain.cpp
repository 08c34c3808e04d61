#include <gtest/gtest.h>

#include <cstdlib>

// The library loaded into this process runs without a display unless told
// otherwise; the programs the tests start get environments of their own.
int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
