#pragma once

#include <cstdint>
#include <deque>

#include "base/critical_section.h"
#include "base/no_copy.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{

// How quickly the servers answer: every connection reports the messages it writes and reads;
// the answer times of the tracked requests of the last 300 s give a level from 0 (good) to 4
// (slow or disconnected), shown by the lobby caption and the table windows. Ages are read on the
// monotonic clock of base/clock.h. Every operation takes the indicator's lock.
class CConnectionIndicator : private zad::base::NoCopy
{
public:
    static constexpr std::int64_t kWindowMs = 300000;
    static constexpr std::uint32_t kThresholdsMs[4] = {150, 350, 1500, 2000};

    CConnectionIndicator();

    // A tracked request (isTimedMessageType) starts a sample; samples of 300 s or more are
    // dropped first, so that a server that never answers cannot grow the list.
    void onMessageSent(const CMessage& message);
    // A message with "srcMsgId" clears the disconnected mark, drops the old samples it walks past
    // and gives the sample of that request its answer time.
    void onMessageReceived(const CMessage& message);
    void onDisconnected();

    // 4 when disconnected or without samples younger than 300 s; otherwise the first threshold
    // that the average answer time (waiting time for requests still unanswered) does not exceed.
    // A request still unanswered that was sent before an answered one is left out until its
    // answer comes: it is no longer waiting on the line.
    std::uint32_t level() const;

    std::size_t sampleCount() const;

private:
    struct CSample
    {
        std::int64_t sentMs;
        double answerSeconds;
        std::uint32_t messageId;
    };

    void dropStale(std::int64_t nowMs);

    mutable zad::base::CCriticalSection m_lock;
    bool m_disconnected = true;
    std::deque<CSample> m_samples;
};

}  // namespace Poker::cdm
