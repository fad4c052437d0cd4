/*
 * Checks the cashier page's two pure helpers by comparing strings. One test reads values back out
 * of a percent-encoded request target. The other builds a page from hand-made tickets and searches
 * the HTML for links and text that must, or must not, be there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/local_room/cashier_pages.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cashier_pages_test
{

namespace
{

using zad::localroom::cashierPageHtml;
using zad::localroom::queryValue;

TEST(CashierPagesTest, QueryValuesAreFoundByTheirDecodedNames)
{
    const std::string target =
        "/account/cashier?auth=x&playerId=42&widget-cashier%5BdefaultPage%5D=transfer"
        "&widget-cashier%5BtransferNick%5D=O%27Ne%E2%80%A8il&empty=&plus=a+b#frag";
    EXPECT_EQ(queryValue(target, "playerId"), "42");
    EXPECT_EQ(queryValue(target, "widget-cashier[defaultPage]"), "transfer");
    // The name's brackets arrive as %5B and %5D, so names are decoded before they are compared.
    // The value carries a raw U+2028, which JavaScript has long treated as a line break.
    EXPECT_EQ(queryValue(target, "widget-cashier[transferNick]"), "O'Ne\xE2\x80\xA8il");
    EXPECT_EQ(queryValue(target, "empty"), "");
    EXPECT_EQ(queryValue(target, "plus"), "a b");
    // A missing name and an empty value both give "", so a caller can't tell them apart.
    EXPECT_EQ(queryValue(target, "missing"), "");
    EXPECT_EQ(queryValue("/account/cashier", "playerId"), "");
    // A cut escape stays as it came.
    EXPECT_EQ(queryValue("/p?x=%4", "x"), "%4");
}

TEST(CashierPagesTest, ActiveTicketsGetTheirButtonsAndPageTextIsEscaped)
{
    Poker::CGrantTicketInfo convertible;
    convertible.m_id = 7001;
    convertible.m_name = "Turbo <b>&";
    convertible.m_status = 'A';
    convertible.m_amount = 1000;
    convertible.m_moneyType = 'P';
    convertible.m_isConvertible = true;
    // Only the id and status differ, so a missing 7002 link comes from the status.
    Poker::CGrantTicketInfo used = convertible;
    used.m_id = 7002;
    used.m_status = 'U';
    const std::string html = cashierPageHtml({convertible, used}, "transfer", "\"><script>x</script>");
    EXPECT_NE(html.find("poker://redeem-ticket?id=7001&amp;name=Turbo%20%3Cb%3E%26&amp;"), std::string::npos);
    // The money type is written as its character code: 'P' becomes 80.
    EXPECT_NE(html.find("&amp;moneyType=80&amp;isConvertible=true"), std::string::npos);
    EXPECT_NE(html.find("poker://use-ticket?id=7001"), std::string::npos);
    EXPECT_EQ(html.find("id=7002"), std::string::npos);
    EXPECT_NE(html.find("Turbo &lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(html.find("<script>x"), std::string::npos);
    EXPECT_NE(html.find("show('transfer');"), std::string::npos);
    for (const char* event : {"poker://opendepositwindow", "poker://opencashoutwindow", "poker://show-verification",
                              "poker://analytics-send?screenName="})
        EXPECT_NE(html.find(event), std::string::npos) << event;
    // An unknown page shows the status page.
    EXPECT_NE(cashierPageHtml({}, "');alert(1);('", "").find("show('status');"), std::string::npos);
}

}  // namespace

}  // namespace zad_cashier_pages_test
