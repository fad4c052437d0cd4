/*
 * Checks the rules for texts that users type or read: e-mail addresses, player names, menu
 * mnemonics, trailing ellipses and the order of granted tickets. Three of the rules depend on
 * server configuration, so the fixture builds a small XML configuration, loads it into a client
 * model and hands that model to the formatters. Tests that call a function before configuring
 * check the default behaviour, and later calls switch the flags within the same test.
 */
#include "utils/skinned/text_rules.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/grant_ticket_info.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_text_rules_test
{

namespace
{

using formattertest::CStringUtf8;
using namespace Poker::utils;

// A model whose server configuration sets the three values of the text rules.
class TextRulesTest : public formattertest::FormatterTest
{
protected:
    void configure(bool alphanumericOnly, bool displayNames, bool nearExpiration)
    {
        // The model is made once per test and later calls load new values into it, so the pointer
        // handed to the formatters stays the same.
        if (!m_model)
            m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        const auto flag = [](const char* name, bool value) {
            return std::string("<property-bool name=\"") + name + "\" value=\"" + (value ? "true" : "false") + "\"/>";
        };
        const std::string text = "<mini-config><custom-options/><rate-table/>" +
                                 flag("AllowOnlyAlphanumericCharactersInPlayerName", alphanumericOnly) +
                                 flag("UseDisplayNameInsteadOfNickInClient", displayNames) +
                                 flag("PrefereTicketWithNearExpirationDate", nearExpiration) + "</mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        m_model->miniConfig().load(document.root());
        setFormatterModel(m_model.get());
    }
    void TearDown() override
    {
        // The formatters were given a bare pointer to the model, so the base fixture finishes
        // first and the model is destroyed after it.
        FormatterTest::TearDown();
        m_model.reset();
    }

private:
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
};

TEST_F(TextRulesTest, EmailAddresses)
{
    const struct
    {
        const char* text;
        bool valid;
    } cases[] = {
        {"ann@example.com", true},
        {"ann@example.co", true},
        {"ann@example.info", true},
        {"a.b+c-d_e@mail.example.org", true},
        {"_ann@x-y.example.de", true},
        {"9@9.ab", true},
        {"ann@example.museum", false},
        {"ann@example.c", false},
        {"ann@example.c0m", false},
        {"ann@example.co1", false},
        {" ann@example.com", false},
        {"ann@example.com ", false},
        {"ann @example.com", false},
        {"+ann@example.com", false},
        {".ann@example.com", false},
        {"ann@@example.com", false},
        {"ann@exa@mple.com", false},
        {"@example.com", false},
        {"ann@.com", false},
        {"ann@com", false},
        {"ann@example.", false},
        {"ann@example..com", true},
        {"ann", false},
        {"", false},
        {"ann@ex\xC3\xA4mple.com", false},
        {"<ann@example.com>", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidEmail(c.text), c.valid);
    }
}

TEST_F(TextRulesTest, PlayerNames)
{
    const struct
    {
        const char* name;
        // The answer expected while the flag is on. The rule is wider than the flag's name: much
        // ASCII punctuation and the empty name pass, while spaces, apostrophes, angle brackets,
        // braces, backslashes and non-ASCII letters fail.
        bool alphanumericOnly;
    } cases[] = {
        {"Ann_99", true},
        {"", true},
        {"~!@#$%^&*()_+|`=\";:?/,.-", true},
        {"Ann Lee", false},
        {"O'Neil", false},
        {"Zo\xC3\xAB", false},
        {"tab\there", false},
        {"a<b", false},
        {"a{b}", false},
        {"a\\b", false},
    };
    // The default configuration, then each value of the server's.
    for (const auto& c : cases)
        EXPECT_EQ(isValidPlayerName(CStringUtf8(c.name)), c.alphanumericOnly) << c.name;
    // With the flag off every name in the table passes, in both the UTF-8 and the QString
    // overload.
    configure(false, false, false);
    for (const auto& c : cases)
    {
        EXPECT_TRUE(isValidPlayerName(CStringUtf8(c.name))) << c.name;
        EXPECT_TRUE(isValidPlayerName(QString::fromUtf8(c.name))) << c.name;
    }
    configure(true, false, false);
    for (const auto& c : cases)
    {
        EXPECT_EQ(isValidPlayerName(CStringUtf8(c.name)), c.alphanumericOnly) << c.name;
        EXPECT_EQ(isValidPlayerName(QString::fromUtf8(c.name)), c.alphanumericOnly) << c.name;
    }
}

TEST_F(TextRulesTest, DisplayedNames)
{
    // No model has been configured yet, and the nick is the default.
    EXPECT_EQ(displayedPlayerName("nick", "Display"), "nick");
    configure(true, true, false);
    EXPECT_EQ(displayedPlayerName("nick", "Display"), "Display");
    // An empty display name falls back to the nick, so a player is not shown without a name.
    EXPECT_EQ(displayedPlayerName("nick", ""), "nick");
    configure(true, false, false);
    EXPECT_EQ(displayedPlayerName("nick", "Display"), "nick");
}

TEST_F(TextRulesTest, MnemonicsAndEllipses)
{
    // One ampersand is removed, the first: "&&a" keeps its second one, and "Save &as &now" keeps
    // the one before "now".
    EXPECT_EQ(removeMnemonic("&&a"), "&a");
    EXPECT_EQ(removeMnemonic("&File"), "File");
    EXPECT_EQ(removeMnemonic("Save &as &now"), "Save as &now");
    EXPECT_EQ(removeMnemonic("plain"), "plain");
    EXPECT_EQ(escapeMnemonics("Tom & Jerry"), "Tom && Jerry");
    // A pair that is already doubled stays as it is, so escaping a text twice does not double it
    // again.
    EXPECT_EQ(escapeMnemonics("a&&b"), "a&&b");
    EXPECT_EQ(removeTrailingEllipsis("ab..."), "ab");
    // It takes three dots at the very end; two dots, or three in the middle, are left alone.
    EXPECT_EQ(removeTrailingEllipsis("ab.."), "ab..");
    EXPECT_EQ(removeTrailingEllipsis("..."), "");
    EXPECT_EQ(removeTrailingEllipsis("Zo\xC3\xAB..."), "Zo\xC3\xAB");
    EXPECT_EQ(removeTrailingEllipsis("a...b"), "a...b");
}

Poker::CGrantTicketInfo ticket(std::uint32_t id, const char* date, std::int64_t amount)
{
    Poker::CGrantTicketInfo info;
    info.m_id = id;
    info.m_expirationDate = date;
    info.m_amount = amount;
    return info;
}

std::vector<std::uint32_t> ids(const std::vector<Poker::CGrantTicketInfo>& tickets)
{
    std::vector<std::uint32_t> result;
    for (const auto& info : tickets)
        result.push_back(info.m_id);
    return result;
}

TEST_F(TextRulesTest, TicketOrder)
{
    const std::vector<Poker::CGrantTicketInfo> tickets{
        ticket(1, "2027-01-02 00:00:00", 500), ticket(2, "2026-12-31 23:59:59", 900),
        ticket(3, "2027-01-02 00:00:00", -5), ticket(4, "0000-00-00 00:00:00", 700),
        ticket(5, "2026-12-31 23:59:59", 500)};
    std::vector<Poker::CGrantTicketInfo> sorted = tickets;
    sortGrantTickets(sorted);
    // By default the smaller amount comes first and the earlier date breaks ties: -5, then the two
    // of 500 with ticket 5 before ticket 1, then 700 and 900.
    EXPECT_EQ(ids(sorted), (std::vector<std::uint32_t>{3, 5, 1, 4, 2}));
    configure(true, false, true);
    sorted = tickets;
    sortGrantTickets(sorted);
    // With the flag on the two keys change places: the date decides and the amount breaks ties, so
    // ticket 5 with 500 precedes ticket 2 with 900. The all-zero date sorts as the earliest and
    // puts ticket 4 first.
    EXPECT_EQ(ids(sorted), (std::vector<std::uint32_t>{4, 5, 2, 3, 1}));
    configure(true, false, false);
    // Each sort starts again from the original order, so the result owes nothing to the sort
    // before it.
    sorted = tickets;
    sortGrantTickets(sorted);
    EXPECT_EQ(ids(sorted), (std::vector<std::uint32_t>{3, 5, 1, 4, 2}));
}

// Names and addresses are typed by users: a long text is answered in one pass.
TEST_F(TextRulesTest, LongTextsAnswerAtOnce)
{
    configure(true, false, false);
    const auto start = std::chrono::steady_clock::now();
    std::string dots = "a@";
    for (int i = 0; i < 50000; ++i)
        dots += "a.";
    // The wrong character comes after 50000 labels, so the text looks like a domain up to its end.
    // A matcher that went back to try each dot again would take time growing with the square of
    // the length.
    dots += "!";
    EXPECT_FALSE(isValidEmail(CStringUtf8(dots.c_str())));
    const std::string local(100000, 'a');
    EXPECT_FALSE(isValidEmail(CStringUtf8(local.c_str())));
    EXPECT_TRUE(isValidEmail(CStringUtf8((local + "@example.com").c_str())));
    EXPECT_TRUE(isValidPlayerName(CStringUtf8(local.c_str())));
    EXPECT_FALSE(isValidPlayerName(CStringUtf8((local + " ").c_str())));
    // The limit covers all five checks together and is loose enough for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace

}  // namespace zad_text_rules_test
