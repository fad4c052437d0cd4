/*
 * Checks the functions that turn a cashier page number into address items and a script, and those
 * that read events sent back by the page. Page number and nick are the inputs on the way out; a
 * text such as "redeem-ticket?id=5" is the input on the way in. The checks are mostly tables of
 * cases, and two small helpers first turn the client's strings into std::string so that results
 * compare and print directly. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "web/cashier/cashier_page.h"

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::analyticsScreenName;
using Poker::forms::cashierAddressItems;
using Poker::forms::cashierSwitchPageScript;
using Poker::forms::isPageEvent;
using Poker::forms::ticketFromPageEvent;

// The size is passed explicitly, so the copy does not end early at a zero byte inside the text.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

using Items = std::vector<std::pair<std::string, std::string>>;

// Keeps the order of the items, so a case fails on a changed order as well as on a changed name or
// value.
Items items(std::int32_t page, const char* parameter)
{
    Items out;
    for (const auto& [name, value] : cashierAddressItems(page, parameter))
        out.emplace_back(str(name), str(value));
    return out;
}

TEST(CashierPageTest, EachPageGoesIntoTheFirstAddressByItsName)
{
    struct Case
    {
        std::int32_t page;
        const char* parameter;
        Items expected;
    };
    // Page 0 gives no item, with or without a nick. Page 4 adds a second item when the nick is not
    // empty, and the nick is expected raw here: the apostrophe in O'Neil is neither escaped nor
    // encoded.
    const Case cases[] = {
        {0, "", {}},
        {0, "someone", {}},
        {1, "", {{"widget-cashier[defaultPage]", "status"}}},
        {2, "", {{"widget-cashier[defaultPage]", "deposit"}}},
        {3, "", {{"widget-cashier[defaultPage]", "cashout"}}},
        {4, "", {{"widget-cashier[defaultPage]", "transfer"}}},
        {4, "O'Neil", {{"widget-cashier[defaultPage]", "transfer"}, {"widget-cashier[transferNick]", "O'Neil"}}},
        {5, "", {{"widget-cashier[defaultPage]", "exchange"}}},
        {6, "", {{"widget-cashier[defaultPage]", "history"}}},
        {7, "", {{"widget-cashier[defaultPage]", "redeem-codes"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items(c.page, c.parameter), c.expected) << c.page << " " << c.parameter;
}

TEST(CashierPageTest, TheSwitchCallNamesThePageAndCarriesTheNickAsOneString)
{
    EXPECT_EQ(str(cashierSwitchPageScript(0, "")), "");
    EXPECT_EQ(str(cashierSwitchPageScript(0, "nick")), "");
    EXPECT_EQ(str(cashierSwitchPageScript(2, "")),
              "pokerWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: 'deposit'}} );");
    EXPECT_EQ(str(cashierSwitchPageScript(7, "")),
              "pokerWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: 'redeem-codes'}} );");

    // A quote, a backslash and a line separator stay inside the nick's string.
    const std::string nick = "a'b\"c\\d\xE2\x80\xA8" "e";
    // The nick's last letter stands in a literal of its own because e is a hex digit and would
    // otherwise be read as part of the \xA8 escape.
    const std::string script = str(cashierSwitchPageScript(4, CStringUtf8(nick.c_str())));
    const std::string head =
        "pokerWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: 'transfer'}} );"
        "pokerWidgets.send( 'change-transfer-nick', {widgetType: 'cashier', data: {nick: ";
    // A search backwards from position 0 can match just at the start, so this is a "starts with"
    // check.
    ASSERT_EQ(script.rfind(head, 0), 0u) << script;
    const std::string tail = "}} );";
    // Must hold before the subtraction that cuts out the literal: the sizes are unsigned and would
    // wrap on a shorter script.
    ASSERT_GT(script.size(), head.size() + tail.size());
    ASSERT_EQ(script.substr(script.size() - tail.size()), tail);
    const std::string literal = script.substr(head.size(), script.size() - head.size() - tail.size());
    EXPECT_EQ(literal.find('\n'), std::string::npos);
    // These three bytes are U+2028, which older JavaScript engines treat as a line end that breaks
    // a string literal, so it has to arrive escaped.
    EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos) << literal;
    // The brackets make the literal a one-element array, a form QJsonDocument accepts at the top
    // level. A literal in single quotes would fail to parse.
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString("[" + literal + "]"));
    ASSERT_TRUE(parsed.isArray()) << literal;
    EXPECT_EQ(parsed.array().at(0).toString().toStdString(), nick);
}

TEST(CashierPageTest, ATicketEventKeepsTheDefaultsOfWhatDoesNotFit)
{
    // Numbers become character codes: 65 is 'A' and 80 is 'P'. The flag is accepted in capitals,
    // and spaces inside values are kept.
    const Poker::CGrantTicketInfo full = ticketFromPageEvent(
        "redeem-ticket?id=77&name=Sunday Cup&expirationDate=2027-01-02 03:04:05&status=65&amount=150000"
        "&moneyType=80&isConvertible=TRUE");
    EXPECT_EQ(full.m_id, 77u);
    EXPECT_EQ(str(full.m_name), "Sunday Cup");
    EXPECT_EQ(str(full.m_expirationDate), "2027-01-02 03:04:05");
    EXPECT_EQ(full.m_status, 'A');
    EXPECT_EQ(full.m_amount, 150000);
    EXPECT_EQ(full.m_moneyType, 'P');
    EXPECT_TRUE(full.m_isConvertible);

    struct Case
    {
        const char* command;
        std::uint32_t id;
        std::int64_t amount;
        std::int32_t moneyType;
        bool convertible;
    };
    // A value that does not fit leaves its field at the default (0, '_' or false) while the other
    // fields are still read. Limits are tested on both sides: moneyType 255 is kept and 256 gives
    // '_'. An id of -1 gives 0 instead of wrapping to 4294967295, a trailing space spoils a
    // number, and the first of two equal names wins.
    const Case cases[] = {
        {"redeem-ticket", 0, 0, '_', false},
        {"redeem-ticket?id=abc&isConvertible=true", 0, 0, '_', true},
        {"redeem-ticket?id=-1", 0, 0, '_', false},
        {"redeem-ticket?id=4294967296", 0, 0, '_', false},
        {"redeem-ticket?id=4294967295", 4294967295u, 0, '_', false},
        {"redeem-ticket?id=5&amount=9223372036854775807", 5, INT64_MAX, '_', false},
        {"redeem-ticket?id=5&amount=9223372036854775808", 5, 0, '_', false},
        {"redeem-ticket?id=5&amount=99999999999999999999999", 5, 0, '_', false},
        {"redeem-ticket?id=5&amount=-20", 5, -20, '_', false},
        {"redeem-ticket?id=5&moneyType=255", 5, 0, 255, false},
        {"redeem-ticket?id=5&moneyType=256", 5, 0, '_', false},
        {"redeem-ticket?id=5&moneyType=-1", 5, 0, '_', false},
        {"redeem-ticket?id=5 &isConvertible=yes", 0, 0, '_', false},
        {"redeem-ticket?id=5&isConvertible=false", 5, 0, '_', false},
        {"redeem-ticket?id=5&id=6", 5, 0, '_', false},
    };
    for (const Case& c : cases)
    {
        const Poker::CGrantTicketInfo ticket = ticketFromPageEvent(c.command);
        EXPECT_EQ(ticket.m_id, c.id) << c.command;
        EXPECT_EQ(ticket.m_amount, c.amount) << c.command;
        EXPECT_EQ(ticket.m_moneyType, c.moneyType) << c.command;
        EXPECT_EQ(ticket.m_isConvertible, c.convertible) << c.command;
        // No row gives a date, so the all-zero default must survive whatever else was parsed.
        EXPECT_EQ(str(ticket.m_expirationDate), "0000-00-00 00:00:00") << c.command;
    }
}

TEST(CashierPageTest, TheScreenNameAndTheEventName)
{
    EXPECT_EQ(str(analyticsScreenName("analytics-send?screenName=Deposit")), "Deposit");
    EXPECT_EQ(str(analyticsScreenName("analytics-send?screenName=")), "");
    EXPECT_EQ(str(analyticsScreenName("analytics-send")), "");
    EXPECT_TRUE(isPageEvent("use-ticket?id=1", "use-ticket"));
    // The match is a plain prefix: extra letters after the name are accepted, but text before it
    // or a shortened name is not.
    EXPECT_TRUE(isPageEvent("opendepositwindowx", "opendepositwindow"));
    EXPECT_FALSE(isPageEvent("x-use-ticket", "use-ticket"));
    EXPECT_FALSE(isPageEvent("use", "use-ticket"));
}

}  // namespace
