/*
 * Translates between the application's values and the web cashier's texts, in both directions.
 * Outward, a page number and an optional parameter become address items for a first load or script
 * calls for a page already open; both treat page 0 as nothing to send. Inward, an event's text is
 * split by pageCommandItems into a map, from which a ticket's fields or a screen name are picked
 * one by one. The numeric helpers yield nullopt for unusable text, so a bad item leaves its field
 * alone instead of failing the whole event.
 */
#include "web/cashier/cashier_page.h"

#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "lobby/shell/cashier_page_names.h"
#include "web/bannered_page.h"
#include "web/registration_page.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

const char* const kCashierWidgetType = "cashier";
const char* const kUpdateTicketsScript = "pokerWidgets.send( 'update-tickets', { widgetType: \"cashier\" } );";

namespace
{

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A decimal number of the item that fits T; nullopt for a missing item, a text that is not a
// whole number or one out of T's range.
template <typename T>
std::optional<T> number(const std::map<std::string, CStringUtf8>& items, const char* name)
{
    const auto found = items.find(name);
    if (found == items.end())
        return std::nullopt;
    const std::string text = str(found->second);
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use and still reports success, so "12abc"
    // is caught only by at != end. "4294967296" for a 32-bit unsigned T fails through error
    // instead.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// A money type or status letter: a character code up to 255.
std::optional<std::int32_t> letter(const std::map<std::string, CStringUtf8>& items, const char* name)
{
    // Parsed into a wide type first, so "256" and "-1" are read as numbers and then refused by the
    // range check. "65" passes as 65, while "A" is refused as not a number.
    const std::optional<std::int32_t> code = number<std::int32_t>(items, name);
    if (!code.has_value() || *code < 0 || *code > 255)
        return std::nullopt;
    return code;
}

}  // namespace

std::vector<std::pair<CStringUtf8, CStringUtf8>> cashierAddressItems(std::int32_t page, const CStringUtf8& parameter)
{
    std::vector<std::pair<CStringUtf8, CStringUtf8>> items;
    if (page == 0)
        return items;
    items.emplace_back("widget-cashier[defaultPage]", cashierPageName(page));
    // The flag true asks for the name used in addresses; cashierSwitchPageScript passes false for
    // the name used in script calls.
    if (!parameter.empty())
        items.emplace_back(CStringUtf8("widget-cashier[") + cashierTransferNickName(page, true) + "]", parameter);
    return items;
}

CStringUtf8 cashierSwitchPageScript(std::int32_t page, const CStringUtf8& parameter)
{
    if (page == 0)
        return CStringUtf8();
    // The page names are the cashier's own table; the nick is outside text and goes as a string.
    CStringUtf8 script("pokerWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: '");
    script += cashierPageName(page);
    script.append("'}} );");
    if (!parameter.empty())
    {
        script.append("pokerWidgets.send( '");
        script += cashierTransferNickName(page, false);
        script.append("', {widgetType: 'cashier', data: {nick: ");
        // No quotes are written around the nick here because the literal brings its own, unlike
        // the page name above.
        script += scriptLiteral(parameter);
        script.append("}} );");
    }
    return script;
}

Poker::CGrantTicketInfo ticketFromPageEvent(const CStringUtf8& command)
{
    const std::map<std::string, CStringUtf8> items = pageCommandItems(command);
    Poker::CGrantTicketInfo ticket;
    if (const auto id = number<std::uint32_t>(items, "id"))
        ticket.m_id = *id;
    if (const auto found = items.find("name"); found != items.end())
        ticket.m_name = found->second;
    if (const auto found = items.find("expirationDate"); found != items.end())
        ticket.m_expirationDate = found->second;
    if (const auto status = letter(items, "status"))
        ticket.m_status = *status;
    if (const auto amount = number<std::int64_t>(items, "amount"))
        ticket.m_amount = *amount;
    if (const auto moneyType = letter(items, "moneyType"))
        ticket.m_moneyType = *moneyType;
    if (const auto found = items.find("isConvertible"); found != items.end())
    {
        // Only ASCII letters are lowered, so the locale plays no part: "TRUE" gives true. Any
        // other present text, such as "1" or an empty one, sets false rather than keeping the
        // default.
        std::string value = str(found->second);
        for (char& c : value)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        ticket.m_isConvertible = value == "true";
    }
    return ticket;
}

CStringUtf8 analyticsScreenName(const CStringUtf8& command)
{
    const std::map<std::string, CStringUtf8> items = pageCommandItems(command);
    const auto found = items.find("screenName");
    return found != items.end() ? found->second : CStringUtf8();
}

bool isPageEvent(const CStringUtf8& command, const char* event)
{
    // Searching backwards from position 0 tests the beginning only. A longer event name that
    // starts with the same text matches too, as does a name followed by a query.
    return str(command).rfind(event, 0) == 0;
}

}  // namespace Poker::forms
