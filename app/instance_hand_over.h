#pragma once

namespace Poker::cc
{

class CSingleInstanceGuard;

// The exit code of a client that found another client running and handed over to it.
constexpr int kAnotherClientExitCode = 2;

// The single-instance step of a client's start: opens the guard; when another client runs, asks
// it to bring its window forward and answers kAnotherClientExitCode, the code this process ends
// with (whether or not the request got through: `raised` says); 0 when this client is the only one
// and goes on.
int handOverToRunningClient(CSingleInstanceGuard& guard, bool* raised = nullptr);

}  // namespace Poker::cc
