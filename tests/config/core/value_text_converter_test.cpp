/*
 * Tests a converter first on its own and then as part of the global set. The first tests mostly
 * build a local converter, fill it from a list or an XML element and compare its answers by value
 * and by key, including after failures and during concurrent replacement. The ServerConverters
 * tests generate a whole document from the built-in tables, pass it to
 * configureValueTextConverters and check which converters took its texts and where an error
 * stopped the run. Tests that touch the global converters or the global string bundle put them
 * back afterwards, because both outlive the test.
 */
#include "config/core/value_text_converter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converter_tables.h"
#include "config/core/value_text_converters.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_value_text_converter_test
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlDocument;

namespace
{

using ruletest::logMark;
using ruletest::logSince;

// Compares all four fields. The default for format is what an item has when it was given none, so
// callers name a format only when the item has its own.
void expectItem(const CValueTextConverterItem& item, int value, const char* key, const char* text,
                const char* format = "%1")
{
    EXPECT_EQ(item.value, value);
    EXPECT_EQ(item.key, key);
    EXPECT_EQ(item.text, text);
    EXPECT_EQ(item.format, format);
}

// Fits only converters with the standard default text; one constructed with its own text needs
// expectItem.
void expectDefault(const CValueTextConverterItem& item)
{
    expectItem(item, 0, "default", "unknown");
}

TEST(ValueTextConverter, EmptyConverterAnswersTheDefaultItem)
{
    CValueTextConverter converter("Test");
    EXPECT_EQ(converter.name(), "Test");
    expectDefault(converter.item(0));
    expectDefault(converter.item(72));
    // The word "default" is not a held key here. The lookup fails like any other and merely
    // answers an item with that key.
    expectDefault(converter.itemByKey("default"));
    expectDefault(CValueTextConverterItem());
}

TEST(ValueTextConverter, LastWinsByKeyFirstWinsByValue)
{
    CValueTextConverter converter("Test");
    // The two lookups settle ties in opposite ways. Key "a" is held by 1 and 2 and answers the
    // last, 2; value 1 is held by "a" and "b" and answers the first, "a". Item "b" therefore stays
    // reachable by key only.
    converter.setItems({{1, "a", "A1"}, {2, "a", "A2", "<%1>"}, {1, "b", "B"}, {3, "c", "C"}});
    expectItem(converter.itemByKey("a"), 2, "a", "A2", "<%1>");
    expectItem(converter.itemByKey("b"), 1, "b", "B");
    expectItem(converter.item(1), 1, "a", "A1");
    expectItem(converter.item(2), 2, "a", "A2", "<%1>");

    // A new list replaces everything.
    converter.setItems({{3, "c", "C"}});
    expectDefault(converter.item(1));
    expectDefault(converter.itemByKey("a"));
    expectItem(converter.item(3), 3, "c", "C");

    // Single items follow the same tie-breaks.
    converter.addItem(3, "d", "D");
    converter.addItem(4, "c", "C4");
    // Value 3 now belongs to "c" and "d" and still answers the earlier "c". Key "c" belongs to 3
    // and 4 and now answers 4, so the same item is no longer found by its key.
    expectItem(converter.item(3), 3, "c", "C");
    expectItem(converter.itemByKey("c"), 4, "c", "C4");
    expectItem(converter.itemByKey("d"), 3, "d", "D");
}

TEST(ValueTextConverter, AnswersCopies)
{
    CValueTextConverter converter("Test");
    converter.setItems({{1, "a", "A"}});
    CValueTextConverterItem copy = converter.item(1);
    copy.text = "changed";
    // The default answer is tried as well: text written into it must not turn up in the next
    // answer for an unknown value.
    CValueTextConverterItem unknown = converter.item(9);
    unknown.text = "changed";
    EXPECT_EQ(converter.item(1).text, "A");
    EXPECT_EQ(converter.item(9).text, "unknown");
}

TEST(ValueTextConverter, DefaultTextOfItsOwn)
{
    CValueTextConverter converter("MoneyType", "unknown MT");
    // The second constructor argument changes only the text of the default item; its value, key
    // and format stay as usual.
    expectItem(converter.item(1), 0, "default", "unknown MT");
}

// Keeps the parsed document together with the root taken from it. Used as a temporary in a call,
// as in configure(Document(text).root()), it lives until that call has ended.
struct Document
{
    explicit Document(const std::string& text) { document.parse(text.c_str(), text.size()); }
    zad::base::xml::CXmlElem root() const { return document.root(); }
    CXmlDocument document;
};

TEST(ValueTextConverter, ConfigureOverridesTextsByKey)
{
    CValueTextConverter converter("Test");
    // Values 1 and 2 share the key "a", so the key lookup leads to 2 only. This decides which of
    // them the document can change.
    converter.setItems({{1, "a", "A1"}, {2, "a", "A2"}, {3, "b", "B"}, {4, "c", "C"}});
    // Only the first element named "Test" counts, and in it the first item with a given key. Items
    // without a key, elements with another tag and keys the converter does not hold, like "zz",
    // change nothing and add nothing.
    const Document doc(R"(<converters>
        <converter name="Other"><item key="a" text="wrong"/></converter>
        <converter name="Test">
          <item key="a" text="server A" format="[%1]"/>
          <item key="a" text="second a element"/>
          <item text="no key"/>
          <item key="c" text="server C"/>
          <item key="zz" text="not held"/>
          <other key="b" text="not an item"/>
        </converter>
        <converter name="Test"><item key="b" text="second converter element"/></converter>
      </converters>)");
    // Taken before the call, so that the text read from the log later holds only what was written
    // from here on.
    const auto mark = logMark();
    converter.configure(doc.root());

    expectItem(converter.itemByKey("a"), 2, "a", "server A", "[%1]");
    // The same item is asked for by value, to show that both lookups see the new text and format.
    expectItem(converter.item(2), 2, "a", "server A", "[%1]");
    expectItem(converter.item(1), 1, "a", "A1");  // the other value of the key keeps its text
    expectItem(converter.item(4), 4, "c", "server C");
    expectItem(converter.item(3), 3, "b", "b");   // left out: its key becomes its text
    expectItem(converter.itemByKey("b"), 3, "b", "b");
    expectDefault(converter.itemByKey("zz"));
    const std::string log = logSince(mark);
    EXPECT_NE(log.find("[Poker.Config.CValueTextConverter] ValueTextConverter configure error. Item=b not configured."),
              std::string::npos)
        << log;
    // No message may appear for "a", although its value 1 got no text from the document. The blank
    // after the key keeps longer keys with the same beginning from matching.
    EXPECT_EQ(log.find("Item=a "), std::string::npos);
}

TEST(ValueTextConverter, ConfigureErrors)
{
    CValueTextConverter converter("Test");
    const std::vector<CValueTextConverterItem> items = {{1, "a", "A"}};

    converter.setItems(items);
    // The name is matched with its case, so 'test' is not the element of "Test". An absent
    // converter element is an error and leaves the items as they were.
    EXPECT_THROW(converter.configure(Document("<c><converter name='test'/></c>").root()),
                 zad::base::xml::EElementNotFound);
    expectItem(converter.item(1), 1, "a", "A");

    // An item element without a text is an error, unlike an item element that is absent, which
    // makes the key the text. The held text "A" must survive the error.
    EXPECT_THROW(converter.configure(Document("<c><converter name='Test'><item key='a'/></converter></c>").root()),
                 zad::base::xml::EAttributeNotFound);
    expectItem(converter.item(1), 1, "a", "A");
}

TEST(ValueTextConverter, ConfigureAllReplacesTheItems)
{
    CValueTextConverter converter("PlayerRate");
    converter.setItems({{7, "old", "Old"}});
    // Here the values come from the document too, so the old list is not needed. Value 1 appears
    // twice and follows the usual ties: "pr.bronze" answers by value, "pr.gold" only by key. The
    // blank in " 1" is accepted, and the "level" element is passed over.
    converter.configureAll(Document(R"(<c><converter name="PlayerRate">
        <item value="1" key="pr.bronze" text="Bronze"/>
        <level value="5" key="pr.ignored" text="Ignored"/>
        <item value="2" key="pr.silver" text="Silver" format="* %1"/>
        <item value=" 1" key="pr.gold" text="Gold"/>
      </converter></c>)").root());

    expectDefault(converter.item(7));
    expectItem(converter.itemByKey("pr.bronze"), 1, "pr.bronze", "Bronze");
    expectItem(converter.itemByKey("pr.silver"), 2, "pr.silver", "Silver", "* %1");
    expectItem(converter.itemByKey("pr.gold"), 1, "pr.gold", "Gold");
    expectItem(converter.item(1), 1, "pr.bronze", "Bronze");
    expectDefault(converter.itemByKey("pr.ignored"));
}

TEST(ValueTextConverter, FailedConfigureAllLeavesTheConverterEmpty)
{
    // EXPECT_THROW needs the exception type at compile time, so each case carries a function that
    // names its type, and the table can mix the three errors.
    struct Case
    {
        const char* document;
        std::function<void(CValueTextConverter&, const zad::base::xml::CXmlElem&)> expectThrow;
    };
    const auto elementMissing = [](CValueTextConverter& c, const zad::base::xml::CXmlElem& root) {
        EXPECT_THROW(c.configureAll(root), zad::base::xml::EElementNotFound);
    };
    const auto attributeMissing = [](CValueTextConverter& c, const zad::base::xml::CXmlElem& root) {
        EXPECT_THROW(c.configureAll(root), zad::base::xml::EAttributeNotFound);
    };
    const auto badNumber = [](CValueTextConverter& c, const zad::base::xml::CXmlElem& root) {
        EXPECT_THROW(c.configureAll(root), zad::base::EConversionException);
    };
    // Covers a missing converter element, each of the three required attributes missing, and
    // values that are not an int. In two cases a good item comes before the bad one. 4294967296 is
    // 2 to the power 32, which does not fit into a 32-bit int.
    const Case cases[] = {
        {"<c/>", elementMissing},
        {"<c><converter name='PlayerRate'><item value='1' key='a' text='A'/><item key='b' text='B'/></converter></c>",
         attributeMissing},
        {"<c><converter name='PlayerRate'><item value='1' text='A'/></converter></c>", attributeMissing},
        {"<c><converter name='PlayerRate'><item value='1' key='a'/></converter></c>", attributeMissing},
        {"<c><converter name='PlayerRate'><item value='1' key='a' text='A'/><item value='x2' key='b' text='B'/>"
         "</converter></c>",
         badNumber},
        {"<c><converter name='PlayerRate'><item value='4294967296' key='a' text='A'/></converter></c>", badNumber},
        {"<c><converter name='PlayerRate'><item value='' key='a' text='A'/></converter></c>", badNumber},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        CValueTextConverter converter("PlayerRate");
        // The old item has the same value, key and text as the good first item in some documents.
        // A default answer afterwards therefore proves both that the old list is gone and that no
        // partly read list was kept.
        converter.setItems({{1, "a", "A"}});
        const Document doc(c.document);
        c.expectThrow(converter, doc.root());
        expectDefault(converter.item(1));
        expectDefault(converter.itemByKey("a"));
    }
}

TEST(ValueTextConverter, RefreshedTextsComeFromTheBundleInItsLanguageAndOthersStay)
{
    CValueTextConverter converter("Probe");
    // Two items share the value 1: by value the first stays, by key each is found.
    converter.setItems({{1, "p.one", "One"}, {1, "p.uno", "Uno"}, {2, "p.two", "Two", "[%1]"}, {3, "", "Blank"}});
    CStringBundle bundle;
    // The part before ":=" is the key, optionally followed by a dot and the language. "p.two" has
    // a French text only, and "p.uno" has only a text without a language.
    bundle.parse({"p.one:=Eins", "p.one.fr:=Un", "p.two.fr:=Deux", "p.uno:=Eins bis"});

    struct Case
    {
        const char* language;
        const char* one;
        const char* uno;
        const char* two;
    };
    // The cases run in this order on one converter and build on each other. "p.two" starts as
    // "Two", becomes "Deux" with "fr" and stays so with "de"; with "de" before "fr" it would still
    // be "Two" there.
    const Case cases[] = {
        {"", "Eins", "Eins bis", "Two"},
        // The language's text first, then the key's own.
        {"fr", "Un", "Eins bis", "Deux"},
        // An unknown language falls back to the key's own text, and an item already refreshed
        // keeps what it got when the bundle no longer holds its key.
        {"de", "Eins", "Eins bis", "Deux"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        converter.refreshTexts(bundle, c.language);
        expectItem(converter.item(1), 1, "p.one", c.one);
        expectItem(converter.itemByKey("p.one"), 1, "p.one", c.one);
        expectItem(converter.itemByKey("p.uno"), 1, "p.uno", c.uno);
        // The format "[%1]" must survive, since a refresh changes texts only.
        expectItem(converter.item(2), 2, "p.two", c.two, "[%1]");
        // An item with an empty key keeps its text in every language.
        expectItem(converter.item(3), 3, "", "Blank");
    }
}

TEST(ValueTextConverter, TheGlobalConvertersTakeTheGlobalBundlesTexts)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // The bundle and its suffix are global, so both are copied here and written back at the end.
    CStringBundle saved;
    CStringUtf8 savedSuffix;
    {
        // The lock covers the copy and the change together, so that other users of the holder
        // cannot see the new bundle with the old suffix. The block releases it before the
        // converters are refreshed.
        zad::base::CCriticalSectionLock lock(holder.lock);
        saved = holder.bundle;
        savedSuffix = holder.suffix;
        holder.bundle.parse({"at.pot-to-player.de:=Topf zum Spieler"});
        holder.suffix = "de";
    }
    initValueTextConverters();
    // Item 8 serves as the control: the line given to the bundle names only the key of item 7, so
    // this text must be the same after the refresh.
    const CStringUtf8 before = AnimationType.item(8).text;
    refreshValueTextConverterTexts();
    // Item 7 has the key "at.pot-to-player", and with the suffix "de" the bundle's line for
    // "at.pot-to-player.de" applies. EXPECT is used rather than ASSERT, so a failed check still
    // reaches the restoring code below.
    EXPECT_EQ(AnimationType.item(7).text, CStringUtf8("Topf zum Spieler"));
    EXPECT_EQ(AnimationType.item(8).text, before);
    {
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle = saved;
        holder.suffix = savedSuffix;
    }
    // Putting the bundle back does not change texts already taken from it; installing the tables
    // again does.
    initValueTextConverters();
}

// Three threads look items up while this one keeps replacing them, and every answer must come from
// a complete list.
TEST(ValueTextConverter, LookupsNeverSeeAHalfReplacedConverter)
{
    CValueTextConverter converter("Test");
    std::vector<CValueTextConverterItem> first, second;
    std::string xml = "<c><converter name='Test'>";
    // Both lists and the document hold the same 300 values and keys and differ only in text. The
    // readers' check is therefore true for each complete state, whichever was installed last.
    for (int i = 1; i <= 300; ++i)
    {
        const std::string key = "k" + std::to_string(i);
        first.emplace_back(i, key.c_str(), "first");
        second.emplace_back(i, key.c_str(), "second");
        xml += "<item value='" + std::to_string(i) + "' key='" + key + "' text='server'/>";
    }
    xml += "</converter></c>";
    const Document doc(xml);
    converter.setItems(first);

    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
    {
        // The lambda captures the test's locals by reference, which is sound only because all
        // readers are joined before the test ends.
        readers.emplace_back([&] {
            while (!done.load())
            {
                // Asks for the last item by value and the first by key. A list that is cleared or
                // still being filled would answer "default" or 0 here.
                if (converter.item(300).key != "k300" || converter.itemByKey("k1").value != 1)
                    ++bad;
                ++lookups;
            }
        });
    }
    // Gives each of the three ways to replace content 20 of the 60 rounds. The setItems rounds
    // alternate: round 2 installs the first list, round 5 the second, round 8 the first again.
    for (int round = 0; round < 60; ++round)
    {
        if (round % 3 == 0)
            converter.configureAll(doc.root());
        else if (round % 3 == 1)
            converter.configure(doc.root());
        else
            converter.setItems(round % 2 == 0 ? first : second);
    }
    // The writing rounds may be over before the threads have really started. Waiting for 100
    // lookups in total keeps the test from passing without any reading.
    while (lookups.load() < 100)
        std::this_thread::yield();
    // Must come before the joins, because the readers loop until they see it.
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(bad.load(), 0);
}

// The server's converters document, built from the built-in tables: every item of the named
// converters with the text "server " + key, and the "PlayerRate" element with three levels.
std::string serverDocument(const std::set<std::string>& leaveOut = {}, const std::string& skipItem = "",
                           const std::string& extraPotItem = "")
{
    // The elements follow the order of the tables, which need not be the order of configuration,
    // since converters are looked up by name.
    const CValueTextTableGroup* groups[] = {&kGameValueTextTables, &kActionValueTextTables, &kMoneyValueTextTables,
                                            &kTournamentValueTextTables, &kClubValueTextTables};
    std::string xml = "<converters>";
    for (const CValueTextTableGroup* group : groups)
    {
        for (std::size_t t = 0; t < group->count; ++t)
        {
            const CValueTextTable& table = group->tables[t];
            // Leaves out the whole converter element, as opposed to skipItem, which drops single
            // rows from whichever table has that key.
            if (leaveOut.count(table.converterName) != 0)
                continue;
            xml += std::string("<converter name=\"") + table.converterName + "\">";
            // Placed before the ordinary rows, because the first item with a key is the one that
            // counts.
            if (table.converterName == std::string("PotType"))
                xml += extraPotItem;
            for (std::size_t r = 0; r < table.count; ++r)
            {
                if (skipItem == table.rows[r].key)
                    continue;
                // No value is written, since these converters are matched by key. A doubled key
                // such as "mtt.deposit" yields two elements with the same text, "server
                // mtt.deposit".
                xml += std::string("<item key=\"") + table.rows[r].key + "\" text=\"server " + table.rows[r].key + "\"/>";
            }
            xml += "</converter>";
        }
    }
    // PlayerRate has no built-in table to loop over, and its items need values because its whole
    // list is read from the document. Value 1 is given twice, so "pr.uno" can be found by key
    // only.
    if (leaveOut.count("PlayerRate") == 0)
    {
        xml += "<converter name=\"PlayerRate\">"
               "<item value=\"1\" key=\"pr.one\" text=\"One\"/>"
               "<item value=\"2\" key=\"pr.two\" text=\"Two\"/>"
               "<item value=\"1\" key=\"pr.uno\" text=\"Uno\"/>"
               "</converter>";
    }
    return xml + "</converters>";
}

// The configuration order of the server's document, and one value of each converter.
struct Probe
{
    CValueTextConverter* converter;
    int value;
    const char* key;
    // The text expected while the converter is not configured. When it is, the expected text is
    // "server " followed by the key.
    const char* builtInText;
};

// The order matters: the tests for a stopped configuration take the entries before the failing
// converter as configured and those after it as untouched. MoneyTransactionType is probed with 605
// and not 'D', because the key "mtt.deposit" leads to 605 and only that item takes the server's
// text.
const Probe kProbes[] = {
    {&MoneyTransactionType, 605, "mtt.deposit", "Deposit"},
    {&PlayerAction, 8, "pa.bet", "Bet"},
    {&GameType, 'H', "gt.holdem", "Hold'em"},
    {&GameSpeed, 5, "gs.normal", "Normal"},
    {&TicketScheme, 1, "ticket.percent", "Percent of players in tournament"},
    {&TournamentState, 'C', "ts.cancelled", "Canceled"},
    {&TournamentType, 'G', "tt.sit-and-go", "Sit&Go"},
    {&TournamentPrizeDistribution, 'W', "td.winner-takes-all", "Winner Takes All"},
    {&PotType, 'U', "pt.unlimited", "NL"},
    {&ConfigFileType, 3, "cf.strings", "Translations"},
    {&BlockViolatorMethodType, 'n', "bvmt.none", "Don't block a violator"},
    {&ChineseHandTypeConverter, -1, "cht.none", "None"},
    {&ChineseNaturalType, 4, "cnt.13-unique", "13 Unique"},
    {&SharedPrizeType, 'I', "spt.icm", "ICM"},
    {&CRunItTwiceMode, 'S', "rit.always-ask", "Always ask"},
};

// Converters the server never configures keep their built-in texts.
const Probe kUntouched[] = {
    {&AnimationType, 10, "at.player-win", "Player won"},
    {&MoneyType, 'R', "mt.money-01", "Money 1"},
    {&ClubMoneyType, 'X', "cmt.club-chips", "Club chips"},
    {&CPermissionConverter, 1007, "table.chat.send", "Allow send message to table chat"},
};

// Gives each test a known start and the checks for both outcomes, configured or still built in.
class ServerConverters : public ::testing::Test
{
protected:
    // The converters are global: every test starts from the built-in tables, and PlayerRate,
    // which has none and which initValueTextConverters leaves alone, starts empty.
    void SetUp() override { reset(); }
    // Also resets after the test, so that server texts and levels do not reach tests outside this
    // fixture that expect the built-in texts or an empty PlayerRate.
    void TearDown() override { reset(); }
    static void reset()
    {
        initValueTextConverters();
        PlayerRate.setItems({});
    }

    // Value, key and format must be the same in both outcomes; only the text tells them apart.
    static void expectConfigured(const Probe& probe, bool configured)
    {
        SCOPED_TRACE(probe.converter->name().c_str());
        const std::string text = configured ? std::string("server ") + probe.key : probe.builtInText;
        expectItem(probe.converter->item(probe.value), probe.value, probe.key, text.c_str());
    }
    // Unfilled means that neither value 1 nor the key "pr.one" is known. Filled means all three
    // levels, with value 1 answering "pr.one" as the first of its two.
    static void expectPlayerRate(bool filled)
    {
        if (!filled)
        {
            expectDefault(PlayerRate.item(1));
            expectDefault(PlayerRate.itemByKey("pr.one"));
            return;
        }
        expectItem(PlayerRate.itemByKey("pr.one"), 1, "pr.one", "One");
        expectItem(PlayerRate.itemByKey("pr.two"), 2, "pr.two", "Two");
        expectItem(PlayerRate.itemByKey("pr.uno"), 1, "pr.uno", "Uno");
        expectItem(PlayerRate.item(1), 1, "pr.one", "One");
    }
    static void configure(const std::string& xml) { configureValueTextConverters(Document(xml).root()); }
};

TEST_F(ServerConverters, WholeDocumentConfiguresEveryConverterInTheList)
{
    configure(serverDocument());
    for (const Probe& probe : kProbes)
        expectConfigured(probe, true);
    // The document does contain elements for these converters, with server texts. They must be
    // ignored, not merely be absent.
    for (const Probe& probe : kUntouched)
        expectConfigured(probe, false);
    expectPlayerRate(true);

    // Only the numbered item of a doubled key takes the server's text.
    EXPECT_EQ(MoneyTransactionType.item(605).text, "server mtt.deposit");
    // 'D' and '2' share their keys with 605 and 607 but come earlier in the table, so the key
    // lookup passes them by and they keep the built-in texts.
    EXPECT_EQ(MoneyTransactionType.item('D').text, "Deposit");
    EXPECT_EQ(MoneyTransactionType.item('2').text, "Custom In");
    EXPECT_EQ(MoneyTransactionType.item(607).text, "server mtt.custom");

    // Installing the built-in tables again drops the server's texts, not the server's levels.
    initValueTextConverters();
    for (const Probe& probe : kProbes)
        expectConfigured(probe, false);
    expectPlayerRate(true);
}

TEST_F(ServerConverters, MissingGameTypeStopsAtGameType)
{
    try
    {
        // A try block is used because the message is checked as well as the type; it has to name
        // the element that was looked for.
        configure(serverDocument({"GameType"}));
        FAIL() << "no error";
    }
    catch (const zad::base::xml::EElementNotFound& e)
    {
        EXPECT_NE(std::string(e.what()).find("converter[name='GameType']"), std::string::npos) << e.what();
    }
    // What was configured before the error stays configured. Only the two converters ahead of
    // GameType have server texts, and nothing is rolled back.
    for (const Probe& probe : kProbes)
        expectConfigured(probe, probe.converter == &MoneyTransactionType || probe.converter == &PlayerAction);
    expectPlayerRate(false);
}

TEST_F(ServerConverters, OptionalElementsMayBeAbsent)
{
    // Each optional element is left out alone and then all three together, to show that one
    // absence does not stop the converters after it.
    const std::set<std::string> absentSets[] = {
        {"CRunItTwiceMode"},
        {"BlockViolatorMethodType"},
        {"PlayerRate"},
        {"CRunItTwiceMode", "BlockViolatorMethodType", "PlayerRate"},
    };
    for (const std::set<std::string>& absent : absentSets)
    {
        // A set is sorted, so the last case reads "BlockViolatorMethodType and 2 more".
        SCOPED_TRACE(*absent.begin() + " and " + std::to_string(absent.size() - 1) + " more");
        // The fixture resets once per test and not once per pass, so server texts from the
        // previous pass must be removed here. Otherwise an absent converter would still show them.
        initValueTextConverters();
        PlayerRate.setItems({});
        configure(serverDocument(absent));
        // A converter whose element is absent keeps its built-in text; its items do not fall back
        // to their keys.
        for (const Probe& probe : kProbes)
            expectConfigured(probe, absent.count(probe.converter->name().c_str()) == 0);
        expectPlayerRate(absent.count("PlayerRate") == 0);
    }
}

TEST_F(ServerConverters, MissingItemTakesItsKeyAndIsLogged)
{
    const auto mark = logMark();
    configure(serverDocument({}, "gt.razz"));
    // The converter element is there but this item is not, so the key becomes the text, for
    // lookups by value and by key. The run goes on, as the probes below show.
    expectItem(GameType.item('R'), 'R', "gt.razz", "gt.razz");
    expectItem(GameType.itemByKey("gt.razz"), 'R', "gt.razz", "gt.razz");
    EXPECT_EQ(GameType.item('O').text, "server gt.omaha");
    for (const Probe& probe : kProbes)
        expectConfigured(probe, true);
    const std::string log = logSince(mark);
    EXPECT_NE(log.find("ValueTextConverter configure error. Item=gt.razz not configured."), std::string::npos) << log;
    EXPECT_EQ(log.find("configure error. Item=gt.omaha "), std::string::npos);
}

TEST_F(ServerConverters, ItemWithoutTextStopsTheConfiguration)
{
    // The element without "text" comes first in the PotType element and selects "pt.fixed".
    EXPECT_THROW(configure(serverDocument({}, "", "<item key=\"pt.fixed\"/>")), zad::base::xml::EAttributeNotFound);
    // Turns false at PotType. Entries before it must have the server's texts and entries after it
    // the built-in ones.
    bool beforePotType = true;
    for (const Probe& probe : kProbes)
    {
        if (probe.converter == &PotType)
        {
            beforePotType = false;
            continue;  // partly configured, in no fixed order
        }
        expectConfigured(probe, beforePotType);
    }
    // PlayerRate comes later in the configuration than PotType, so it is never reached.
    expectPlayerRate(false);
}

TEST_F(ServerConverters, BadPlayerRateLeavesItEmptyAndStops)
{
    std::string xml = serverDocument({"PlayerRate"});
    // Inserts the faulty element just before the closing tag, 13 characters from the end. Its
    // value "one" is not a number.
    xml.insert(xml.size() - std::string("</converters>").size(),
               "<converter name=\"PlayerRate\"><item value=\"one\" key=\"pr.one\" text=\"One\"/></converter>");
    // The old level has value 1, which expectPlayerRate asks for. A default answer therefore shows
    // that the failed read removed it, where configure would have kept its items.
    PlayerRate.setItems({{1, "pr.old", "Old"}});
    EXPECT_THROW(configure(xml), zad::base::EConversionException);
    expectPlayerRate(false);
    for (const Probe& probe : kProbes)
    {
        // These four are configured after PlayerRate and so remain built in; all other probes come
        // before it and keep the server's texts.
        const bool before = probe.converter != &ChineseHandTypeConverter && probe.converter != &ChineseNaturalType &&
                            probe.converter != &SharedPrizeType && probe.converter != &CRunItTwiceMode;
        expectConfigured(probe, before);
    }
}

}  // namespace

}  // namespace zad_value_text_converter_test
