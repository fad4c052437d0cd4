// Managers that tests leave with unclaimed start-up text report it at their end; those
// reports go to a file of the build tree, not to the machine's system log.
#include <cstdlib>

namespace
{
const bool g_redirected = [] {
    ::setenv("ZAD_SYSTEM_LOG_FILE", ZAD_TEST_SYSTEM_LOG, 0);
    return true;
}();
}  // namespace
