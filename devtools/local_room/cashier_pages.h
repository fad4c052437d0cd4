#pragma once

#include <string>
#include <vector>

#include "protocol/records/grant_ticket_info.h"

namespace zad::localroom
{

// The room's payment pages as the client's web cashier shows them: the cashier (its seven pages,
// the player's grant tickets with their redeem and use buttons, and a button for each event the
// client answers), and the deposit, withdrawal and verification pages beside it. Plain HTML text;
// no state.

// The cashier on its default page (a page name; empty or unknown: "status"), with the transfer
// page's nick filled in.
std::string cashierPageHtml(const std::vector<Poker::CGrantTicketInfo>& tickets, const std::string& defaultPage,
                            const std::string& transferNick);

// A query value: letters, digits and "-._~" as they are, the rest percent-encoded.
std::string percentEncoded(const std::string& text);

// The decoded value of the first query item of that (decoded) name in a request target; empty
// without one.
std::string queryValue(const std::string& target, const std::string& name);

struct CashierSidePage
{
    const char* path;
    const char* html;
};
// "/deposit", "/withdrawal" and "/account/verification".
const std::vector<CashierSidePage>& cashierSidePages();

}  // namespace zad::localroom
