#pragma once

#include <functional>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::scl
{

// One script run in a web page whose result the caller waits for. The engine's callback holds
// the state too, so a result that arrives after the wait gave up lands harmlessly.
struct CScriptCallState
{
    bool done = false;
    zad::base::CStringUtf8 result;
};

constexpr int kScriptWaitRounds = 250;
constexpr int kScriptWaitSleepMs = 20;

// Processes events and sleeps between rounds until the call is done, `alive` answers false (the
// banner or its view went away meanwhile) or the rounds ran out. The result, or empty.
zad::base::CStringUtf8 waitForScriptResult(const std::shared_ptr<CScriptCallState>& state,
                                           const std::function<bool()>& alive, int rounds = kScriptWaitRounds,
                                           int sleepMs = kScriptWaitSleepMs);

}  // namespace Poker::scl
