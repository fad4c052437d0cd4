// The texts the servers push: lobby chat, canned chat messages, free texts for a table, jackpot
// announcements and the lobby's rich announcements with their links into the client.

#include <tinyxml.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/fast_message_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// The two message types onLobbyCustomTextMessage accepts; any other is logged, reported and
// dropped.
constexpr std::int32_t kLobbyTextType = 1911;
constexpr std::int32_t kTableTextType = 1912;
// The display word: bit 16 shows it in the lobby, bit 17 at the tables, the low 16 bits are
// the seconds it stays (0: until closed).
constexpr std::uint32_t kShowInLobby = 0x10000;
constexpr std::uint32_t kShowAtTables = 0x20000;
// Bits 17 and 18 together. The low 16 bits are clear so the seconds can simply be added: 30
// seconds gives 0x6001E.
constexpr std::uint32_t kTableTextWord = 0x60000;

void textHandlersLogError(const CStringUtf8& text)
{
    logging::CLogger& logger = handlersLogger();
    // The level is a threshold: the text is written only when the logger is set to the error level
    // or a lower one.
    if (logger.level() <= logging::kLevelError)
        logger.log(logging::kLevelError, text.c_str());
}

// The changing value goes into a field of its own under the given key, so the description stays
// the same from one occurrence to the next.
void report(const char* description, const char* key, const CStringUtf8& value)
{
    logging::CEventReport event(logging::reporter::kLevelError);
    event.message() += description;
    logging::addCrashReportField(event, key, value);
}

// Texts and attribute values go into HTML: markup in them stays text.
void appendEscaped(CStringUtf8& out, const char* text)
{
    // Null counts as empty text, so callers can pass GetText() of an element that has none.
    if (text == nullptr)
        return;
    std::string escaped;
    // Works in a single pass over the input, so the ampersands of the entities it writes are not
    // escaped again. Going byte by byte is fine for UTF-8, where the bytes of a multi-byte
    // character never equal one of these ASCII characters.
    for (const char* at = text; *at != '\0'; ++at)
    {
        switch (*at)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += *at;
        }
    }
    out += CStringUtf8(escaped.c_str(), escaped.size());
}

// An unsigned decimal attribute, `absent` when the element has none; anything else is no number.
std::uint64_t numberAttribute(const TiXmlElement& element, const char* name, std::uint64_t absent)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
        return absent;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (const char* at = text; *at != '\0'; ++at, ++digits)
    {
        // Nineteen digits at most, since the largest such number, just under 10^19, still fits 64
        // bits, while twenty digits could overflow. A sign, a blank or a decimal point throws too,
        // so "-1" is refused rather than wrapped.
        if (*at < '0' || *at > '9' || digits >= 19)
            throw zad::base::xml::EXmlException(CStringUtf8("Attribute ") + name + " is no number: " + text);
        value = value * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    // An attribute that is present but empty is an error, unlike a missing one, which gives the
    // caller's default.
    if (digits == 0)
        throw zad::base::xml::EXmlException(CStringUtf8("Attribute ") + name + " is empty");
    return value;
}

const char* attributeOr(const TiXmlElement& element, const char* name, const char* absent)
{
    const char* text = element.Attribute(name);
    return text != nullptr ? text : absent;
}

// The children of "text" in document order: text as it stands, a link as a client link, any
// other element by its own text; a blank between pieces unless one ends with a blank or a line.
CStringUtf8 composeText(const TiXmlElement& text)
{
    CStringUtf8 out;
    std::size_t nodes = 0;
    // The count covers every child, including those skipped below, and caps the work on a huge
    // message: children past the first 100000 are ignored without an error.
    for (const TiXmlNode* node = text.FirstChild(); node != nullptr && nodes < 100000;
         node = node->NextSibling(), ++nodes)
    {
        const TiXmlText* plain = node->ToText();
        const TiXmlElement* element = node->ToElement();
        // Comments and other node kinds are passed over before the separator is added, so they
        // leave no stray blank.
        if (plain == nullptr && element == nullptr)
            continue;
        // Looks at what has been written so far, not at the coming piece. "Join" followed by a
        // link "Table 5" gives one blank between them, while "Join " adds none.
        if (!out.empty() && !out.endsWith("\n") && !out.endsWith(" "))
            out += " ";
        if (plain != nullptr)
        {
            appendEscaped(out, plain->Value());
            continue;
        }
        if (std::string(element->Value()) == "link")
        {
            // The type is the only attribute a link must have; without it the exception abandons
            // the whole text. The other three fall back to "0" so the path keeps its four parts:
            // type "table" with id 12 and nothing else gives table/12/0/0.
            const char* type = element->Attribute("type");
            if (type == nullptr)
                throw zad::base::xml::EAttributeNotFound("Attribute type not found in element link");
            out += "<a href=\"poker://";
            // Attribute values are escaped as well, because a quote in one would otherwise end the
            // href early.
            appendEscaped(out, type);
            out += "/";
            appendEscaped(out, attributeOr(*element, "id", "0"));
            out += "/";
            appendEscaped(out, attributeOr(*element, "parentId", "0"));
            out += "/";
            appendEscaped(out, attributeOr(*element, "gt", "0"));
            out += "\">";
            appendEscaped(out, element->GetText());
            out += "</a>";
        }
        else
        {
            appendEscaped(out, element->GetText());
        }
    }
    return out;
}

}  // namespace

void CClientDataModel::setFastMessages(const std::vector<CFastMessageInfo>& messages)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    // The new list replaces the old set entirely, so an empty list clears it. If an id occurs
    // twice, the later message wins. The lock covers the clearing and the filling, so other
    // holders of it never see a half-filled map.
    m_fastMessages.clear();
    for (const CFastMessageInfo& message : messages) m_fastMessages[message.m_id] = message;
}

namespace handlers
{

void onChat(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // Table chat reaches the table through its own window; the lobby keeps the lobby's.
    if (message.valueHolder<unsigned int>("tableId").value() != 0)
        return;
    for (const CChatMessageInfo& line :
         message.holderAs<CVectorFieldDescriptor<CChatMessageInfo>::Holder>("chatMessage").values())
        model.chatFloodControl().addMessage(line);
}

void onFastMessages(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.setFastMessages(message.holderAs<CVectorFieldDescriptor<CFastMessageInfo>::Holder>("messages").values());
}

// The notification carries the table id as its object, the type as its integer parameter and the
// text as its tag. Moving it into push hands over ownership, so the note can't be used afterwards.
void onCustomTextMessage(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    auto note = std::make_unique<CNotification>(NTCustomText, message.valueHolder<unsigned int>("tableId").value());
    note->setIntParam(message.valueHolder<int>("type").value());
    note->setTag(message.valueHolder<CStringUtf8>("message").value());
    model.notifications().push(std::move(note));
}

// Built like the custom text notification but without an integer parameter, as this handler reads
// no type from the message.
void onJackpotAwarded(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    auto note = std::make_unique<CNotification>(NTJackpotAwarded, message.valueHolder<unsigned int>("tableId").value());
    note->setTag(message.valueHolder<CStringUtf8>("message").value());
    model.notifications().push(std::move(note));
}

void onLobbyCustomTextMessage(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::int32_t type = message.valueHolder<int>("type").value();
    if (type != kLobbyTextType && type != kTableTextType)
    {
        const CStringUtf8 number = CStringUtf8::fromInt32(type);
        textHandlersLogError(CStringUtf8("LobbyCustomText message of unsupported type received: ") + number);
        report("LobbyCustomText message of unsupported type received", "type", number);
        return;
    }
    // Declared outside the try block so that it is pushed only after the whole text has been
    // parsed and composed. A failure on the way returns early and the windows get no partial
    // notification.
    std::unique_ptr<CNotification> note;
    try
    {
        zad::base::xml::CXmlDocument document;
        // The message is a fragment, and XML needs a single root, so it is wrapped in one before
        // parsing. The "text" element is then looked up as a child of that root.
        document.parse(CStringUtf8("<xml>") + message.valueHolder<CStringUtf8>("message").value() + "</xml>");
        const TiXmlElement* text = document.root().child("text").node();
        const auto objectId = static_cast<std::uint32_t>(numberAttribute(*text, "objectId", 0));
        const auto tournamentId = static_cast<std::uint32_t>(numberAttribute(*text, "tournamentId", 0));
        // The mask keeps a large timeout out of the flag bits above it: 70000 becomes 4464 instead
        // of setting bit 16.
        const auto timeout = static_cast<std::uint32_t>(numberAttribute(*text, "timeout", 0) & 0xFFFF);
        std::uint32_t word = timeout;
        // The table type takes its fixed word and doesn't look at the "lobby" and "table"
        // attributes; only the lobby type reads them.
        if (type == kTableTextType)
        {
            word += kTableTextWord;
        }
        else
        {
            const zad::base::xml::CXmlElem element(text);
            const bool lobby = element.hasAttribute("lobby") && element.attribute("lobby").asBool();
            const bool table = element.hasAttribute("table") && element.attribute("table").asBool();
            if (lobby)
                word += kShowInLobby;
            if (table)
                word += kShowAtTables;
            // A text that names no place, or sets both to false, is shown in both. With a timeout
            // of 30 the word becomes 0x3001E. The flags share no bits with each other or the
            // timeout, so adding them is the same as combining them.
            if (!lobby && !table)
                word += kShowInLobby + kShowAtTables;
        }
        note = std::make_unique<CNotification>(NTLobbyCustomText, objectId);
        note->setUIntValue("tournamentId", tournamentId);
        // The cast keeps the value, as the largest possible word is 0x6FFFF, far below the signed
        // limit.
        note->setIntParam(static_cast<std::int32_t>(word));
        note->setTag(composeText(*text));
    }
    catch (const std::exception& error)
    {
        // Only the exception's text is logged and reported, not the message that caused it.
        textHandlersLogError(CStringUtf8("Error parsing XML of LobbyCustomText message: ") + CStringUtf8(error.what()));
        report("Error parsing XML of LobbyCustomText", "message", CStringUtf8(error.what()));
        return;
    }
    model.notifications().push(std::move(note));
}

}  // namespace handlers

}  // namespace Poker::cdm
