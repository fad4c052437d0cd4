// Entry point of every test program: sets the environment the tests expect
// (without overriding what the caller chose), then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

// Brief output (--gtest_brief, as CTest runs the tests) leaves out the seed of a shuffled order:
// each order's seed is printed here, so that a failure seen once can be replayed with
// --gtest_shuffle --gtest_random_seed=<seed> (or GTEST_RANDOM_SEED=<seed>, which scripts/test.sh
// sets for a whole run; scripts/failures.sh finds this line).
class SeedPrinter : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override
    {
        if (GTEST_FLAG_GET(shuffle)) {
            std::printf("Shuffled with seed %d\n", unitTest.random_seed());
            // A sanitizer's abort skips the flush at exit: the seed must be out before any test.
            std::fflush(stdout);
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking", 0);
    setenv("ZAD_TEST_DATA", ZAD_TEST_DATA_DIR, 0);
    // The same fonts on every machine (tests/support/fonts.conf): widths and pictures compared
    // by the tests do not change with what else a machine has installed.
    setenv("FONTCONFIG_FILE", ZAD_TEST_FONTS_CONF, 0);
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(brief))
        testing::UnitTest::GetInstance()->listeners().Append(new SeedPrinter);
    return RUN_ALL_TESTS();
}
