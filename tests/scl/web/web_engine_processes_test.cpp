#include "scl/web/web_engine_processes.h"

#include <gtest/gtest.h>

namespace
{

// The switches the engine starts with, from what the user gave and the scene graph: the user's
// own choice of a switch stays as given.
TEST(WebEngineSwitches, OneRendererAndNoGpuProcessWithoutHardwareDrawing)
{
    const struct
    {
        const char* user;
        bool software;
        const char* expected;
    } cases[] = {
        {"", false, "--renderer-process-limit=1"},
        {"", true, "--renderer-process-limit=1 --disable-gpu"},
        {"--no-sandbox", true, "--no-sandbox --renderer-process-limit=1 --disable-gpu"},
        {"  --no-sandbox   --lang=en ", false, "--no-sandbox --lang=en --renderer-process-limit=1"},
        {"--renderer-process-limit=4", true, "--renderer-process-limit=4 --disable-gpu"},
        {"--disable-gpu", true, "--disable-gpu --renderer-process-limit=1"},
        // A switch that only starts like one of ours is another switch.
        {"--disable-gpu-compositing", true, "--disable-gpu-compositing --renderer-process-limit=1 --disable-gpu"},
        {"--renderer-process-limit", false, "--renderer-process-limit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Poker::scl::webEngineSwitches(QByteArray(c.user), c.software), QByteArray(c.expected))
            << "'" << c.user << "' software " << c.software;
}

}  // namespace
