#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/grant_ticket_info.h"

namespace Poker::forms
{

// The web cashier's texts as rules, kept apart from the window: the items of its first page
// address, the page call that switches an open cashier's page, the ticket its page events
// describe and the screen an analytics event names. No state; any thread.

// The widget type of the room's cashier page.
extern const char* const kCashierWidgetType;

// The page call that makes the page reload its ticket views.
extern const char* const kUpdateTicketsScript;

// The items the first address of a cashier on `page` gets after the widget's: none for page 0;
// "widget-cashier[defaultPage]" with the page's name, then, with a parameter, the parameter under
// "widget-cashier[<address name>]" (the transfer page's "transferNick"). Names and values are
// given decoded: the address encodes them once.
std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> cashierAddressItems(
    std::int32_t page, const zad::base::CStringUtf8& parameter);

// The page call that shows another page of an open cashier: empty for page 0; the "change-page"
// call, then with a parameter the page's parameter call (the transfer page's
// "change-transfer-nick") whose nick is a script string literal, whatever it holds.
zad::base::CStringUtf8 cashierSwitchPageScript(std::int32_t page, const zad::base::CStringUtf8& parameter);

// The ticket a ticket event describes in its query ("id", "name", "expirationDate", "status",
// "amount", "moneyType", "isConvertible"); a missing item, or a number that does not fit its
// field (an id beyond 32 bits, an amount beyond 64, a money type or status beyond a byte), keeps
// the record's default.
Poker::CGrantTicketInfo ticketFromPageEvent(const zad::base::CStringUtf8& command);

// The "screenName" of an analytics event; empty without one.
zad::base::CStringUtf8 analyticsScreenName(const zad::base::CStringUtf8& command);

// Whether a page event's text is that event: the text begins with its name.
bool isPageEvent(const zad::base::CStringUtf8& command, const char* event);

}  // namespace Poker::forms
