// The bound of the software rasteriser's rendering threads the client sets at start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include <QByteArray>
#include <QtGlobal>

#include "client/render_threads.h"

namespace
{

// The variable from which Mesa's llvmpipe rasteriser takes its number of rendering threads.
constexpr const char* kVariable = "LP_NUM_THREADS";

// The variable as the test found it, put back afterwards.
class RenderThreadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An empty optional records that the variable was not set at all, which differs from set
        // but empty; TearDown then unsets it instead of writing a value.
        if (qEnvironmentVariableIsSet(kVariable))
            saved = qgetenv(kVariable);
        qunsetenv(kVariable);
    }
    void TearDown() override
    {
        if (saved)
            qputenv(kVariable, *saved);
        else
            qunsetenv(kVariable);
    }
    std::optional<QByteArray> saved;
};

TEST(SoftwareRenderThreads, OneForEveryFourCoresFromOneToFour)
{
    struct Case
    {
        int cores;
        int threads;
    };
    // The count is cores divided by four, rounded down and held between 1 and 4: 15 gives 3, 64
    // would give 16 and is cut to 4, while 0 and -3 are raised to 1.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 1}, {4, 1}, {7, 1}, {8, 2}, {12, 3}, {15, 3}, {16, 4}, {64, 4}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Poker::main::softwareRenderThreadsFor(c.cores), c.threads) << c.cores << " cores";
}

TEST_F(RenderThreadsTest, TheMachinesBoundIsSetWhereTheEnvironmentHasNone)
{
    // hardware_concurrency may answer 0 when the number is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int expected = Poker::main::softwareRenderThreadsFor(cores);
    EXPECT_EQ(Poker::main::boundSoftwareRenderThreads(), expected);
    EXPECT_EQ(qgetenv(kVariable), QByteArray::number(expected));
}

TEST_F(RenderThreadsTest, TheEnvironmentsChoiceStaysAsItStands)
{
    struct Case
    {
        const char* given;
        int answered;
    };
    // A number already set is answered as it is, even 0, and text that is no number gives -1;
    // neither is rewritten.
    const Case cases[] = {{"7", 7}, {"0", 0}, {"many", -1}, {"", -1}};
    for (const Case& c : cases)
    {
        qputenv(kVariable, c.given);
        EXPECT_EQ(Poker::main::boundSoftwareRenderThreads(), c.answered) << c.given;
        EXPECT_EQ(qgetenv(kVariable), QByteArray(c.given)) << c.given;
    }
}

}  // namespace
