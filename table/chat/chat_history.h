#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "base/string_utf8.h"
#include "protocol/records/chat_message_info.h"

namespace Poker::utils
{

// The chat messages a table window received, for the text of a report about a player's chat:
// one line per recent message. The table window owns one for its whole life and sets its line
// format from the skin. It keeps the newest kMaxMessages messages, more than the chat view shows,
// so that a long session at a busy table cannot fill the memory; older ones are dropped as new
// ones arrive. GUI thread only.
class CChatHistory
{
public:
    static constexpr std::size_t kMaxMessages = 2000;

    CChatHistory() = default;

    // The default line format: "%1" the message's creation time, "%2" its author, "%3" its text.
    void setMessageFormat(const zad::base::CStringUtf8& format) { m_messageFormat = format; }
    const zad::base::CStringUtf8& messageFormat() const { return m_messageFormat; }
    // Keeps a copy; the oldest message goes when the history is full.
    void addMessage(const Poker::CChatMessageInfo& message);
    std::size_t messageCount() const { return m_messages.size(); }

    // The lines, oldest first and each ended by a line feed, of the messages younger than the
    // given number of seconds on the UTC clock, in the given format (the default one when it is
    // empty). The walk goes back from the newest message and stops at the first one old enough;
    // a message whose creation time is no date-time is skipped. Both formats empty: ELogicError
    // "Chat history message format is empty!".
    zad::base::CStringUtf8 historyText(std::int32_t seconds, const zad::base::CStringUtf8& format) const;

private:
    zad::base::CStringUtf8 m_messageFormat;
    std::deque<Poker::CChatMessageInfo> m_messages;
};

}  // namespace Poker::utils
