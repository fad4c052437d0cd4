/*
 * Keeps the received chat messages in order of arrival, the newest at the back, and writes the
 * recent ones out as text. addMessage holds the queue within its limit, and historyText relies on
 * that order to stop its walk early.
 */
#include "table/chat/chat_history.h"

#include <vector>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/str_format.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

void CChatHistory::addMessage(const Poker::CChatMessageInfo& message)
{
    // Room is made before the push, so the queue never holds more than kMaxMessages.
    if (m_messages.size() >= kMaxMessages)
        m_messages.pop_front();
    m_messages.push_back(message);
}

CStringUtf8 CChatHistory::historyText(std::int32_t seconds, const CStringUtf8& format) const
{
    if (format.empty() && m_messageFormat.empty())
        throw zad::base::ELogicError("Chat history message format is empty!");
    const CStringUtf8& used = format.empty() ? m_messageFormat : format;
    const CStringUtf8 now = zad::base::utcNowAsString();

    std::vector<const Poker::CChatMessageInfo*> recent;
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it)
    {
        std::int32_t age = 0;
        try
        {
            age = zad::base::timeDiff(now, it->m_creationTime);
        }
        catch (const zad::base::EException&)
        {
            // A stamp that is no date-time says nothing of the message's age: it is left out
            // and the walk goes on.
            continue;
        }
        // With seconds at 60, ages 5 and 59 are taken and 60 ends the walk.
        if (age >= seconds)
            break;
        recent.push_back(&*it);
    }

    // The messages were collected newest first; this second reversal puts the oldest line on top.
    CStringUtf8 text;
    for (auto it = recent.rbegin(); it != recent.rend(); ++it)
    {
        const Poker::CChatMessageInfo& message = **it;
        text += zad::base::strFormat(used, message.m_creationTime, message.m_author, message.m_message);
        text.appendAscii('\n');
    }
    return text;
}

}  // namespace Poker::utils
