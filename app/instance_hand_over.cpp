/*
 * Opens the guard first and only then decides; `raised`, when given, stays false unless the
 * request succeeded, while the exit code ignores that result.
 */
#include "app/instance_hand_over.h"

#include "app/single_instance_guard.h"

namespace Poker::cc
{

int handOverToRunningClient(CSingleInstanceGuard& guard, bool* raised)
{
    if (raised != nullptr)
        *raised = false;
    guard.open();
    if (!guard.alreadyRunning())
        return 0;
    const bool sent = guard.bringRunningInstanceToFront();
    if (raised != nullptr)
        *raised = sent;
    return kAnotherClientExitCode;
}

}  // namespace Poker::cc
