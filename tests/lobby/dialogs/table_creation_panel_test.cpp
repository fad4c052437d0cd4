/*
 * Checks the private table form by itself, without a server: its default values, its reactions to
 * a change of game, its validation and its handling of replies. A test loads server settings into
 * the data model, places a form on a host dialog, fills its fields and calls its handlers
 * directly. The form under test is a subclass that stores errors, outgoing records and close
 * results, so a test reads those lists where a player would see boxes, traffic or a closed window.
 * Settings are loaded before the form is placed, because its defaults are checked straight after
 * that. Model, host and form are linked by plain pointers, so the form is destroyed first and the
 * model last.
 */
#include "lobby/dialogs/table_creation_desktop_panel.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/font_description.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_creation_panel_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::str;
using Poker::forms::CTableCreationDesktopPanel;
using Poker::forms::ITableCreationPanelBase;

// A real dialog that can also hold panels, which is what the form needs as parent and holder. It
// has no behaviour of its own.
class Host : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    // Auto-delete is off because the fixture owns the host through a unique_ptr; otherwise it
    // could be deleted twice.
    Host() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return "/scroll_host"; }
    CStringUtf8 getDialogId() const override { return "table creation host"; }
};

// The form with its boxes, requests and closing recorded instead of shown, sent and posted.
class RecordingPanel : public CTableCreationDesktopPanel
{
public:
    using CTableCreationDesktopPanel::CTableCreationDesktopPanel;
    void reportError(const CStringUtf8& text, Poker::scl::IWindow* control) override
    {
        // The control is kept as a bare pointer and compared by identity, to tell which field the
        // form blames.
        errors.emplace_back(str(text), control);
    }
    bool sendCreate() override
    {
        // Stores a copy of the record as it stands at this moment, so later edits of the form
        // don't change what a test sees as sent. Returning true reports success, after which the
        // form counts a request as pending.
        sent.push_back(tableInfo());
        return true;
    }
    // Only notes the result, so the form stays alive after closing and can still be asked for its
    // state.
    void closePanel(std::int32_t result) override { closed.push_back(result); }
    // Filled in the order of the calls and never cleared here; a test that needs empty lists
    // places a new form.
    std::vector<std::pair<std::string, Poker::scl::IWindow*>> errors;
    std::vector<Poker::CTableInfo> sent;
    std::vector<std::int32_t> closed;
};

// Builds one list property of the settings document, with one item element per value in the given
// order. An empty vector gives a list without items, which is not the same as leaving the property
// out. Values are inserted unescaped, so they have to be plain digits.
std::string uintList(const char* name, const std::vector<std::string>& values)
{
    std::string list = std::string("<property-uint-list name=\"") + name + "\">";
    for (const std::string& value : values)
        list += "<item value=\"" + value + "\"/>";
    return list + "</property-uint-list>";
}

// Holds one data model, one host and at most one form at a time. The model is never connected;
// whatever the form knows of a server comes from configure().
class TableCreationPanelTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        initValueTextConverters();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        m_host = std::make_unique<Host>();
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
        // The host's Create button, as the private table dialog hands it to the form.
        m_create = std::make_unique<Poker::scl::CWidgetButton>(nullptr, false, false);
        // The button is a child of the host and not of the form. Tests pass it to the form's
        // onClick as the sender, which makes the form submit.
        m_create->create(m_host.get(), Poker::scl::CPosition(0, 0, 60, 20), "Create", Poker::scl::CFontDescription(),
                         0, 1, nullptr, nullptr);
    }
    Poker::scl::CWidgetButton* createButton() { return m_create.get(); }
    void TearDown() override
    {
        // The form points at the model and the host, so it is destroyed through the host while
        // both are alive. The button follows before its parent window, and the model goes last.
        if (m_panel != nullptr)
            m_host->destroyPanel(m_panel);
        m_create.reset();
        m_host.reset();
        m_model.reset();
        DialogsTest::TearDown();
    }

    // Wraps the given properties in a complete settings document and loads it into the current
    // model. Call it before place(): a form that is already open is not rebuilt.
    void configure(const std::string& properties)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + properties + "</mini-config>").c_str()));
        m_model->miniConfig().load(document.root());
    }
    // Replaces the current form with a new one for the given game, so that no text, tick or
    // pending request carries over between cases. The returned reference is valid until the next
    // place() or TearDown.
    RecordingPanel& place(std::int32_t gameType)
    {
        if (m_panel != nullptr)
            m_host->destroyPanel(m_panel);
        m_panel = m_host->createPanel(
            m_host.get(), [&]() -> Poker::gui::IPokerPanel* { return new RecordingPanel(m_model.get(), nullptr, m_host.get(), gameType); },
            false, false);
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_NE(m_panel, nullptr);
        m_panel->panelWindow()->showWindow(true);
        // The cast fits because the factory above makes nothing but a RecordingPanel.
        return *dynamic_cast<RecordingPanel*>(m_panel);
    }
    // Picks a game in the list the way the player does; a game the list does not offer is added.
    static void chooseGame(RecordingPanel& panel, std::int32_t gameType)
    {
        Poker::scl::CWidgetComboBox* list = panel.gameTypeList();
        // Stays -1 when no entry carries the game's code as its item data.
        std::int32_t index = -1;
        for (std::int32_t i = 0; i < list->count(); ++i)
            if (list->itemData(i) == gameType)
                index = i;
        if (index < 0)
        {
            // The entry is captioned with the code's own letter. It goes to the end of the list,
            // hence the index count() - 1.
            list->addItem(std::string(1, static_cast<char>(gameType)).c_str(), gameType);
            index = list->count() - 1;
        }
        list->setCurrentIndex(index);
        // The handler is called by hand with the new index, so the form reacts whether or not the
        // list reports a change made by code.
        panel.onSelChange(list, index);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    std::unique_ptr<Host> m_host;
    std::unique_ptr<Poker::scl::CWidgetButton> m_create;
    // Not owned here: the host creates and destroys it. Null until the first place().
    Poker::gui::IPokerPanel* m_panel = nullptr;
};

TEST_F(TableCreationPanelTest, DefaultsComeFromTheServersListsAndTheGame)
{
    // The lists are chosen so that the picked entry shows. The expected seats, speed and buy-in
    // are the entries at index size / 2: 9 of four seats, 3 of three speeds, 100 of two buy-ins.
    // The expected low bet is the first entry, 200.
    const std::string lists = uintList("TableAllowedSeats", {"2", "6", "9", "10"}) +
                              uintList("TableAllowedSpeeds", {"1", "3", "7"}) +
                              uintList("TableAllowedLowBets", {"200", "500"}) +
                              uintList("TableAllowedBuyInsInBB", {"40", "100"}) +
                              uintList("TableAllowedChineseUnits", {"25"});
    struct Case
    {
        std::int32_t preselected;
        std::string properties;
        std::int32_t gameType;
        std::uint32_t seats;
        std::uint32_t speed;
        std::int64_t low;
        std::int64_t buyIn;
    };
    const Case cases[] = {
        // A server that sends no seats, speeds or low bets: the record's seats and speed, low bet 1.
        {'H', "", 'H', 6, 5, 1, 150 * 2},
        {0, "", 'H', 6, 5, 1, 150 * 2},
        {'H', lists, 'H', 9, 3, 200, 100 * 400},
        {'O', lists, 'O', 9, 3, 200, 100 * 400},
        {'N', lists, 'N', 4, 3, 25, 100 * 50},
        {'F', lists, 'F', 4, 3, 25, 100 * 50},
        {'U', lists, 'U', 4, 3, 25, 100 * 50},
        {'I', lists, 'I', 3, 3, 25, 100 * 50},
        {'M', lists, 'M', 3, 3, 25, 100 * 50},
    };
    for (const Case& c : cases)
    {
        configure(c.properties);
        RecordingPanel& panel = place(c.preselected);
        const Poker::CTableInfo& info = panel.tableInfo();
        // Names the case in a failure: the preselected game, with 0 shown as the character '0',
        // and the length of the settings, which tells the cases with lists from those without.
        const std::string label = std::string(1, static_cast<char>(c.preselected ? c.preselected : '0')) + " " +
                                  std::to_string(c.properties.size());
        EXPECT_EQ(info.m_gameType, c.gameType) << label;
        EXPECT_EQ(info.m_potType, 'U') << label;
        EXPECT_EQ(info.m_seats, c.seats) << label;
        EXPECT_EQ(info.m_speed, c.speed) << label;
        EXPECT_EQ(info.m_blinds[0], c.low) << label;
        EXPECT_EQ(info.m_blinds[1], 2 * c.low) << label;
        // The smallest and the largest buy-in start out equal, so a new form offers a single
        // amount.
        EXPECT_EQ(info.m_minBuyinAmount, c.buyIn) << label;
        EXPECT_EQ(info.m_maxBuyinAmount, c.buyIn) << label;
        EXPECT_EQ(info.m_moneyType, '_') << "no currencies: the default money type";
        EXPECT_TRUE(info.m_name.empty());
        EXPECT_FALSE(panel.requestSent());
        EXPECT_EQ(panel.pendingReplies(), 1);
    }
}

TEST_F(TableCreationPanelTest, EmptyOrOverflowingServerListsLeaveSafeValues)
{
    // Empty lists (the buy-ins empty as a program without club buy-ins makes them): seats and
    // speed keep the record's values, the low bet is 1, both buy-ins 0.
    Poker::common::CPokerConfiguration& program = *Poker::common::CPokerConfiguration::instance();
    // The program configuration is a singleton, so its values are kept here and put back below.
    const bool clubs = program.useClubsParadigm();
    const QList<int> clubBuyIns = program.clubTableAllowedBuyInsInBb();
    program.setUseClubsParadigm(true);
    program.setClubTableAllowedBuyInsInBb({});
    // A data model of that program starts without buy-ins, and an empty document keeps them so.
    m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    configure(uintList("TableAllowedSeats", {}) + uintList("TableAllowedSpeeds", {}) +
              uintList("TableAllowedLowBets", {}));
    // Restored before the first ASSERT, which would otherwise leave the test with the changed
    // configuration still in force for the tests after it. The model made above keeps its empty
    // buy-ins.
    program.setUseClubsParadigm(clubs);
    program.setClubTableAllowedBuyInsInBb(clubBuyIns);
    ASSERT_TRUE(m_model->miniConfig().get(&CMiniConfigValues::TableAllowedBuyInsInBB).empty());
    {
        RecordingPanel& panel = place('H');
        const Poker::CTableInfo& info = panel.tableInfo();
        // Compared with a default record and not with literals, so the check is that the form left
        // the record's own values alone.
        EXPECT_EQ(info.m_seats, Poker::CTableInfo().m_seats);
        EXPECT_EQ(info.m_speed, Poker::CTableInfo().m_speed);
        EXPECT_EQ(info.m_blinds[0], 1);
        EXPECT_EQ(info.m_blinds[1], 2);
        EXPECT_EQ(info.m_minBuyinAmount, 0);
        EXPECT_EQ(info.m_maxBuyinAmount, 0);
    }
    // A low bet whose double does not fit is refused; a buy-in beyond 64 bits gives 0.
    configure(uintList("TableAllowedLowBets", {"5000000000000000000", "1000"}) +
              uintList("TableAllowedBuyInsInBB", {"7"}));
    {
        // Twice 5000000000000000000 is 10^19, above the signed 64-bit limit of about 9.22 * 10^18,
        // so that entry is passed over for the next one, 1000. The big blind is then 2000 and the
        // buy-in 7 * 2000 = 14000.
        RecordingPanel& panel = place('H');
        EXPECT_EQ(panel.tableInfo().m_blinds[0], 1000);
        EXPECT_EQ(panel.tableInfo().m_blinds[1], 2000);
        EXPECT_EQ(panel.tableInfo().m_minBuyinAmount, 7 * 2000);
    }
    configure(uintList("TableAllowedLowBets", {"4000000000000000000"}) + uintList("TableAllowedBuyInsInBB", {"50"}));
    {
        // Here the doubled bet, 8 * 10^18, just fits and is kept, but 50 times that does not. Both
        // buy-ins become 0 instead of a wrapped number.
        RecordingPanel& panel = place('H');
        EXPECT_EQ(panel.tableInfo().m_blinds[1], 8000000000000000000);
        EXPECT_EQ(panel.tableInfo().m_minBuyinAmount, 0);
        EXPECT_EQ(panel.tableInfo().m_maxBuyinAmount, 0);
    }
}

// Walks a form through one or two changes of game and checks the state after the last. Going back
// to an earlier game matters as much as the first change, since leftovers of the game in between
// would show there.
TEST_F(TableCreationPanelTest, SwitchingGamesSetsTheLimitTheSeatsAndTheLabels)
{
    const std::string mixed = R"(<mixed-games><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
                              R"(</mixed-game></mixed-games>)";
    const std::string scoring24 =
        R"(<property-enum-list name="AllowedChineseScoringMethods"><item value="pt.scoring-2-4"/></property-enum-list>)";
    const std::string scoring26 =
        R"(<property-enum-list name="AllowedChineseScoringMethods"><item value="pt.scoring-2-6"/></property-enum-list>)";
    const std::string seats = uintList("TableAllowedSeats", {"2", "6", "9"});
    struct Case
    {
        std::string properties;
        std::vector<std::int32_t> games;  // from Hold'em, in order
        std::int32_t potType;
        std::uint32_t seats;
        const char* lowBetLabel;
        const char* mixedName;
    };
    // The middle of 2, 6, 9 is 6 seats. 'I' brings that down to 3, and a return to 'H' has to
    // bring back 6, the limit 'U' and the low bet label. For 'N' the limit follows the server's
    // scoring list: 'O' without one, 'T' for 2-4 and 'W' for 2-6. Choosing '#' after 'O' must not
    // keep the 'P', and without mixed games from the server the mixed name stays empty.
    const Case cases[] = {
        {seats, {'O'}, 'P', 6, "Low bet:", ""},
        {seats, {'O', 'H'}, 'U', 6, "Low bet:", ""},
        {seats, {'S'}, 'F', 6, "Low bet:", ""},
        {seats + mixed, {'#'}, 'U', 6, "Low bet:", "HORSE"},
        {seats + mixed, {'#', 'H'}, 'U', 6, "Low bet:", ""},
        {seats, {'O', '#'}, 'U', 6, "Low bet:", ""},
        {seats, {'I'}, 'O', 3, "Unit cost:", ""},
        {seats, {'N'}, 'O', 4, "Unit cost:", ""},
        {seats + scoring24, {'N'}, 'T', 4, "Unit cost:", ""},
        {seats + scoring26, {'N'}, 'W', 4, "Unit cost:", ""},
        {seats, {'I', 'H'}, 'U', 6, "Low bet:", ""},
    };
    for (const Case& c : cases)
    {
        configure(c.properties);
        RecordingPanel& panel = place('H');
        // Grows into a text such as "H -> O -> H", so a failure tells which changes led to it.
        std::string path = "H";
        for (std::int32_t game : c.games)
        {
            chooseGame(panel, game);
            path += std::string(" -> ") + static_cast<char>(game);
        }
        const Poker::CTableInfo& info = panel.tableInfo();
        EXPECT_EQ(info.m_gameType, c.games.back()) << path;
        // Cast to char so that a mismatch is printed as letters and not as numbers.
        EXPECT_EQ(static_cast<char>(info.m_potType), static_cast<char>(c.potType)) << path;
        EXPECT_EQ(info.m_seats, c.seats) << path;
        EXPECT_EQ(str(panel.lowBetLabel()->text()), c.lowBetLabel) << path;
        EXPECT_EQ(str(info.m_mixedGameTypeName), c.mixedName) << path;
    }
}

TEST_F(TableCreationPanelTest, UntickingStraddleUnticksRestraddleAndTheNextRefreshDisablesIt)
{
    RecordingPanel& panel = place('H');
    Poker::scl::CWidgetCheckBox* straddle = panel.straddleCheck();
    Poker::scl::CWidgetCheckBox* restraddle = panel.restraddleCheck();
    ASSERT_TRUE(straddle->isValid());
    ASSERT_TRUE(restraddle->isValid());
    // Enabling and disabling the restraddle box happens in this refresh, so the test calls it
    // after each click before it looks at isEnabled().
    panel.updateCaption();
    EXPECT_FALSE(restraddle->isEnabled());
    straddle->click();
    panel.updateCaption();
    EXPECT_TRUE(restraddle->isEnabled());
    EXPECT_TRUE(panel.restraddleLabel()->isEnabled());
    restraddle->click();
    ASSERT_TRUE(restraddle->isChecked());
    // Second click on straddle, which unticks it. The restraddle tick has to go in the click
    // itself, without waiting for the refresh, so that a submit in between can't send it.
    straddle->click();
    EXPECT_FALSE(restraddle->isChecked()) << "at once";
    panel.updateCaption();
    EXPECT_FALSE(restraddle->isEnabled());
    EXPECT_FALSE(panel.restraddleLabel()->isEnabled());
    // The record follows on submit.
    panel.nameEdit()->setText("Friends");
    panel.passwordEdit()->setText("abcde");
    panel.passwordConfirmEdit()->setText("abcde");
    // Third click: straddle is ticked again, but restraddle must not come back with it. That is
    // why the record is expected to allow 0 restraddles further down.
    straddle->click();
    panel.anonymousCheck()->click();
    panel.onClick(createButton());
    ASSERT_EQ(panel.sent.size(), 1u);
    // Masked with both flags and compared with both, so each has to be set while other flags are
    // ignored.
    EXPECT_EQ(panel.sent[0].m_flags & (ITableCreationPanelBase::kFlagStraddle | ITableCreationPanelBase::kFlagAnonymous),
              ITableCreationPanelBase::kFlagStraddle | ITableCreationPanelBase::kFlagAnonymous);
    EXPECT_EQ(panel.sent[0].m_numRestraddleAllowed, 0u);
    EXPECT_EQ(str(panel.sent[0].m_name), "Friends");
}

// Each row fills a new form and submits it once. The form checks the name, the password, the
// confirmation and the tag in that order and stops at the first failure.
TEST_F(TableCreationPanelTest, ValidationReportsTheFirstFailureAndSendsNothing)
{
    struct Case
    {
        const char* name;
        const char* password;
        const char* confirmation;
        bool requireTag;
        const char* tag;
        const char* error;  // empty: sent
        int control;        // 0 name, 1 password, 2 confirmation, 3 tag
    };
    // Rows sit on both sides of each limit: 5 and 6 letters for the name, 4 and 5 for the
    // password. The row "Table" without any password breaks two rules and has to report the name
    // alone, which fixes the order. An empty tag counts as an error only where a tag is required.
    const Case cases[] = {
        {"Table", "abcde", "abcde", false, "", "The name needs at least 6 letters.", 0},
        {"", "abcde", "abcde", false, "", "The name needs at least 6 letters.", 0},
        {"Tables", "abcde", "abcde", false, "", "", 0},
        // Code points, not bytes: five letters of two bytes each are still five.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "abcde", "abcde", false, "", "The name needs at least 6 letters.", 0},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "abcde", "abcde", false, "", "", 0},
        {"\xE6\xA1\x8C\xE5\xAD\x90\xE6\xA1\x8C\xE5\xAD\x90\xE6\xA1\x8C\xE5\xAD\x90", "abcde", "abcde", false, "", "", 0},
        {"Tables", "", "", false, "", "Enter a password.", 1},
        {"Tables", "abcd", "abcd", false, "", "The password needs at least 5 letters.", 1},
        {"Tables", "abcde", "abcdf", false, "", "The passwords differ.", 2},
        {"Table", "", "", false, "", "The name needs at least 6 letters.", 0},
        {"Tables", "abcde", "abcde", true, "", "Fill in this field.", 3},
        {"Tables", "abcde", "abcde", true, "vip", "", 0},
    };
    for (const Case& c : cases)
    {
        RecordingPanel& panel = place('H');
        panel.nameEdit()->setText(c.name);
        panel.passwordEdit()->setText(c.password);
        panel.passwordConfirmEdit()->setText(c.confirmation);
        // A new form starts with the box unticked, so one click turns the requirement on.
        if (c.requireTag)
            panel.requireTagCheck()->click();
        panel.tagEdit()->setText(c.tag);
        panel.onClick(createButton());
        const std::string label = std::string(c.name) + "/" + c.password + "/" + c.confirmation;
        if (std::string(c.error).empty())
        {
            EXPECT_TRUE(panel.errors.empty()) << label;
            ASSERT_EQ(panel.sent.size(), 1u) << label;
            EXPECT_EQ(str(panel.sent[0].m_name), c.name);
            EXPECT_TRUE(panel.requestSent());
            continue;
        }
        ASSERT_EQ(panel.errors.size(), 1u) << label;
        EXPECT_EQ(panel.errors[0].first, c.error) << label;
        // In the order of the numbers in Case::control, so that field can index it directly.
        Poker::scl::IWindow* controls[] = {panel.nameEdit(), panel.passwordEdit(), panel.passwordConfirmEdit(),
                                           panel.tagEdit()};
        EXPECT_EQ(panel.errors[0].second, controls[c.control]) << label;
        EXPECT_TRUE(panel.sent.empty()) << label;
        // A refused form must not count as pending, or the player could not correct the field and
        // submit again.
        EXPECT_FALSE(panel.requestSent());
    }
}

TEST_F(TableCreationPanelTest, AServersMinimumNameLengthIsTheOneReported)
{
    configure(R"(<property-uint name="MinNameLength" value="3"/>)");
    RecordingPanel& panel = place('H');
    panel.nameEdit()->setText("ab");
    // The passwords are left empty on purpose: "ab" is shorter than 3, so the name is reported
    // first and the password is not reached. The 3 in the text shows that the message takes the
    // server's number instead of the usual 6.
    panel.onClick(createButton());
    ASSERT_EQ(panel.errors.size(), 1u);
    EXPECT_EQ(panel.errors[0].first, "The name needs at least 3 letters.");
}

TEST_F(TableCreationPanelTest, ASecondClickWhilePendingSendsNothingAndCreateNeverSendsATemplate)
{
    RecordingPanel& panel = place('H');
    panel.nameEdit()->setText("Friends");
    panel.passwordEdit()->setText("abcde");
    panel.passwordConfirmEdit()->setText("abcde");
    panel.onClick(panel.saveTemplateButton());
    ASSERT_EQ(panel.sent.size(), 1u);
    EXPECT_NE(panel.sent[0].m_flags & ITableCreationPanelBase::kFlagTemplate, 0u);
    // No reply was given to the form, so the template request is still pending and this click has
    // to be ignored, although it comes from the other button.
    panel.onClick(createButton());
    EXPECT_EQ(panel.sent.size(), 1u) << "one request at a time";
}

TEST_F(TableCreationPanelTest, OddRepliesLeaveTheFormEditableAndATemplateStoresNoTable)
{
    RecordingPanel& panel = place('H');
    panel.nameEdit()->setText("Friends");
    panel.passwordEdit()->setText("abcde");
    panel.passwordConfirmEdit()->setText("abcde");
    panel.onClick(createButton());
    ASSERT_TRUE(panel.requestSent());
    // A reply without a result code: the form may send again and stays open.
    std::unique_ptr<Poker::CMessage> odd = zad::test::GameRoom::create("TablesList");
    // This message type stands for any answer that the form can't read a result from. The pending
    // mark has to be cleared all the same, otherwise the form would be stuck.
    panel.onCreateReply(*odd);
    EXPECT_FALSE(panel.requestSent());
    EXPECT_TRUE(panel.closed.empty());

    // A template saved: no table id is taken from the reply; with no game server the form
    // closes at once.
    panel.onClick(panel.saveTemplateButton());
    // The first entry is the earlier Create, the second is the template. That it was sent at all
    // shows that the odd reply made the form usable again.
    ASSERT_EQ(panel.sent.size(), 2u);
    std::unique_ptr<Poker::CMessage> saved = zad::test::GameRoom::create("Result");
    zad::test::GameRoom::setField(*saved, "resultCode", "0");
    // For a created table this text is the new table's id. After a template it must be ignored, so
    // the record's id stays 0 and not 77.
    zad::test::GameRoom::setField(*saved, "text", "77");
    panel.onCreateReply(*saved);
    EXPECT_EQ(panel.tableInfo().m_id, 0u);
    // Exactly one close, and it comes from this reply, since the list was still empty after the
    // odd one.
    EXPECT_EQ(panel.closed, std::vector<std::int32_t>{ITableCreationPanelBase::kResultCreated});
}

}  // namespace

}  // namespace zad_table_creation_panel_test
