#include "datamodel/connection_indicator.h"

#include "base/clock.h"
#include "datamodel/module_statics.h"
#include "protocol/core/message.h"

namespace Poker::cdm
{

namespace
{

double ageSeconds(std::int64_t sentMs, std::int64_t nowMs)
{
    return static_cast<double>(nowMs - sentMs) / 1000.0;
}

constexpr double kWindowSeconds = CConnectionIndicator::kWindowMs / 1000.0;

}  // namespace

CConnectionIndicator::CConnectionIndicator() = default;

void CConnectionIndicator::dropStale(std::int64_t nowMs)
{
    while (!m_samples.empty() && ageSeconds(m_samples.front().sentMs, nowMs) >= kWindowSeconds)
        m_samples.pop_front();
}

void CConnectionIndicator::onMessageSent(const CMessage& message)
{
    if (!isTimedMessageType(message.type()))
        return;
    const std::int64_t nowMs = zad::base::clock::monotonicMs();
    zad::base::CCriticalSectionLock lock(m_lock);
    dropStale(nowMs);
    m_samples.push_back(CSample{nowMs, -1.0, message.id()});
}

void CConnectionIndicator::onMessageReceived(const CMessage& message)
{
    if (!message.descriptor().hasField("srcMsgId"))
        return;
    const std::uint32_t answered = message.uintHolder("srcMsgId").value();
    const std::int64_t nowMs = zad::base::clock::monotonicMs();
    zad::base::CCriticalSectionLock lock(m_lock);
    m_disconnected = false;
    for (auto it = m_samples.begin(); it != m_samples.end();)
    {
        const double age = ageSeconds(it->sentMs, nowMs);
        if (age >= kWindowSeconds)
        {
            it = m_samples.erase(it);
            continue;
        }
        if (it->messageId == answered)
        {
            it->answerSeconds = age;
            break;
        }
        ++it;
    }
}

void CConnectionIndicator::onDisconnected()
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_disconnected = true;
}

std::uint32_t CConnectionIndicator::level() const
{
    const std::int64_t nowMs = zad::base::clock::monotonicMs();
    zad::base::CCriticalSectionLock lock(m_lock);
    if (m_disconnected)
        return 4;
    // A request still waiting behind a later one that has been answered is not waiting on the
    // line: the server answered an announcement such as ClientVersion without its id, or the
    // request went with an earlier connection. Counting its growing age would keep the level poor
    // for the whole window after connecting; an answer that does come still gives its time.
    // The samples are in the order of sending.
    std::size_t lastAnswered = 0;
    for (std::size_t index = 0; index < m_samples.size(); ++index)
    {
        const CSample& sample = m_samples[index];
        if (sample.answerSeconds >= 0 && ageSeconds(sample.sentMs, nowMs) < kWindowSeconds)
            lastAnswered = index + 1;
    }
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t index = 0; index < m_samples.size(); ++index)
    {
        const CSample& sample = m_samples[index];
        const double age = ageSeconds(sample.sentMs, nowMs);
        if (age >= kWindowSeconds)
            continue;
        if (sample.answerSeconds < 0 && index < lastAnswered)
            continue;
        // An answer within the clock's resolution took 0 s; only -1 means unanswered.
        sum += sample.answerSeconds >= 0 ? sample.answerSeconds : age;
        ++counted;
    }
    const double average = counted == 0 ? 1000000.0 : sum * 1000.0 / static_cast<double>(counted);
    const auto averageMs = static_cast<std::uint32_t>(average);
    for (std::uint32_t position = 0; position < 4; ++position)
        if (averageMs <= kThresholdsMs[position])
            return position;
    return 4;
}

std::size_t CConnectionIndicator::sampleCount() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_samples.size();
}

}  // namespace Poker::cdm
