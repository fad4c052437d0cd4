#include "scl/web/web_engine_processes.h"

#include <gtest/gtest.h>

namespace
{

// The switches the engine starts with, from what the user gave, the scene graph and the
// sandbox: the user's own choice of a switch stays as given. Without the sandbox the renderer
// starts directly, not through the zygote processes; with it they stay, as the engine needs them.
TEST(WebEngineSwitches, OneRendererAndNoGpuProcessWithoutHardwareDrawing)
{
    const struct
    {
        const char* user;
        bool software;
        bool sandboxDisabled;
        const char* expected;
    } cases[] = {
        {"", false, false, "--renderer-process-limit=1"},
        {"", true, false, "--renderer-process-limit=1 --disable-gpu"},
        {"--no-sandbox", true, false, "--no-sandbox --renderer-process-limit=1 --disable-gpu --no-zygote"},
        {"  --no-sandbox   --lang=en ", false, false, "--no-sandbox --lang=en --renderer-process-limit=1 --no-zygote"},
        {"--renderer-process-limit=4", true, false, "--renderer-process-limit=4 --disable-gpu"},
        {"--disable-gpu", true, false, "--disable-gpu --renderer-process-limit=1"},
        // A switch that only starts like one of ours is another switch.
        {"--disable-gpu-compositing", true, false, "--disable-gpu-compositing --renderer-process-limit=1 --disable-gpu"},
        {"--renderer-process-limit", false, false, "--renderer-process-limit"},
        // The sandbox turned off by the environment, or by the switch itself and no other.
        {"", false, true, "--renderer-process-limit=1 --no-zygote"},
        {"--no-sandbox --no-zygote", false, true, "--no-sandbox --no-zygote --renderer-process-limit=1"},
        {"--no-sandbox-and-more", false, false, "--no-sandbox-and-more --renderer-process-limit=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Poker::scl::webEngineSwitches(QByteArray(c.user), c.software, c.sandboxDisabled),
                  QByteArray(c.expected))
            << "'" << c.user << "' software " << c.software << " sandbox disabled " << c.sandboxDisabled;
}

}  // namespace
