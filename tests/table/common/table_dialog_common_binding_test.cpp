// The skin binding of the table window's common controls, on both back ends, over the window
// nodes "/table_bind..." of the test skin.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "base/exception.h"
#include "gui/action_button.h"
#include "gui/action_button_impl.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/position.h"
#include "tests/table/common/table_common_window.h"
#include "protocol/records/chat_message_info.h"
#include "scl/rich_edit.h"
#include "utils/skinned/lobby_chat_view.h"
#include "utils/skinned/text_formatter.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_binding_test
{
namespace
{

using Poker::scl::IWindow;
using Controls = std::initializer_list<Poker::scl::CControlBitmap*>;

bool hasWindow(Poker::scl::CControlBitmap* control)
{
    return Poker::forms::ITableDialogCommon::isLive(control);
}

// Reads a control's text through its window. A control without a valid window gives an empty text,
// so a comparison fails with a readable message where following the pointer would end the test
// run.
CStringUtf8 textOf(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (IWindow* window = Poker::forms::ITableDialogCommon::windowOf(control);
        window != nullptr && window->isValid())
        window->getText(text);
    return text;
}

// Reads the position stored in the button's control, not the geometry of its window. The button
// must be bound, as nothing here checks for null.
Poker::scl::CPosition placeOf(Poker::scl::IButton* button)
{
    return button->buttonControl()->currentPosition;
}

CommonWindowOptions bound(const char* node)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = node;
    return options;
}

// The texts of the controls the binding skins show.
void addBindingTexts()
{
    // Pairs of text key and English text. The "%1" in the prize pool entry is the place the amount
    // goes into, and Chinese poker has a replay entry of its own, which lets a test tell the two
    // games' buttons apart by their text.
    static const char* const kTexts[][2] = {
        {"dlg.table.btn-view-lobby", "Lobby"},
        {"dlg.table.btn-replay", "Replay"},
        {"dlg.table.btn-chat", "Chat"},
        {"dlg.table.btn-notes", "Notes"},
        {"dlg.table.btn-stat", "Stats"},
        {"dlg.table.btn-info", "Info"},
        {"dlg.table.hint_sitdown", "Pick a seat"},
        {"dlg.table.btn-reset", "Reset"},
        {"dlg.table.btnback", "Back"},
        {"dlg.table.btn-sit-out", "Sit out"},
        {"dlg.table.btn-confirm-playing", "Play"},
        {"dlg.table.btn-join-wait-list", "Join list"},
        {"dlg.table.btn-leave-wait-list", "Leave list"},
        {"dlg.table.btnback-anywhere", "Back"},
        {"dlg.table.btn-home", "Home"},
        {"dlg.table.btn-replay-chinese", "Replay hand"},
        {"dlg.table.tablegraphics.prize-pool", "Prize pool %1"},
    };
    CStringBundleHolder& global = CStringBundle::globalInstance();
    // The bundle is shared by the whole process, so its lock is held until the loop has added its
    // last entry.
    zad::base::CCriticalSectionLock lock(global.lock);
    for (const auto& text : kTexts) global.bundle.addEntry(CStringUtf8(text[0]), CStringUtf8(text[1]));
}

template <typename End>
class TableDialogCommonBindingTest : public CommonWindowTest<End>
{
protected:
    // This static function hides the base's version, so the base's set-up must be called by name.
    // The texts follow it and are in place before the first window of the suite opens.
    static void SetUpTestSuite()
    {
        CommonWindowTest<End>::SetUpTestSuite();
        addBindingTexts();
    }

    // A window open on "/table_bind_bare", then bound again to `node` as a skin change does.
    template <typename W>
    void rebind(W& window, const char* node)
    {
        // Changing the options just selects another node; it is the call to setupControls that
        // binds. Tests that expect an exception make the two calls themselves so that they can
        // wrap the second one.
        window.setOptions(bound(node));
        window.setupControls();
    }
};

TYPED_TEST_SUITE(TableDialogCommonBindingTest, BothEnds, EndNames);

// Goes through one complete skin on a cash table: which controls are made, which are left out
// although the skin is complete, the ids and actions of the action buttons, the options read from
// the window node, and the order of the last steps.
TYPED_TEST(TableDialogCommonBindingTest, ACompleteSkinBindsTheControlsOfACashTable)
{
    auto window = this->open(commonTable(301), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    // Header buttons of a cash table; the tournament ones are left alone.
    for (Poker::scl::CControlBitmap* control :
         Controls{window->m_btnGoto.get(), window->m_btnMenu.get(), window->m_btnSettings.get(),
                  window->m_btnAccount.get(), window->m_btnWallet.get(), window->m_btnAddMoney.get(),
                  window->m_btnTableInfo.get(), window->m_btnCasino.get(), window->m_btnReplay.get(),
                  window->m_btnBack.get(), window->m_btnBackAnywhere.get(), window->m_btnStandUp.get(),
                  window->m_btnConfirmPlaying.get(), window->m_btnSitOut.get()})
        EXPECT_TRUE(hasWindow(control));
    EXPECT_FALSE(hasWindow(window->m_btnHome.get()));
    EXPECT_FALSE(hasWindow(window->m_btnTournamentInfo.get()));
    // Not Chinese poker: no take-random-seat button even with its node.
    EXPECT_FALSE(hasWindow(window->m_btnTakeRandomSeat.get()));
    EXPECT_FALSE(hasWindow(window->m_btnRebuyThreshold.get()));
    EXPECT_EQ(window->m_btnGoto->buttonWindow()->controlId(), 11612);
    EXPECT_EQ(window->m_btnAddMoney->buttonWindow()->controlId(), 41673);
    // Made but hidden: binding creates the add-money button without offering it yet.
    EXPECT_TRUE(window->m_btnAddMoney->buttonWindow()->isHidden());
    EXPECT_TRUE(hasWindow(window->m_lblConnectionState.get()));

    // The statistics list wins over the text view; the reset button comes with it.
    EXPECT_TRUE(hasWindow(window->m_statListView.get()));
    EXPECT_FALSE(hasWindow(window->m_statWindow.get()));
    EXPECT_TRUE(hasWindow(window->m_btnResetStat.get()));
    EXPECT_TRUE(hasWindow(window->m_cmbPlayers.get()));
    EXPECT_EQ(window->m_chatTabGroup.count(), 2);

    // Three action buttons, hidden, with their actions.
    ASSERT_EQ(window->m_actionButtons.size(), 3u);
    const std::int32_t actions[] = {1, 2, 3};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // The list holds action buttons, while the id is reached through the IButton interface,
        // hence the cast. It is checked for null before use.
        auto* impl = dynamic_cast<Poker::scl::IButton*>(window->m_actionButtons[i].get());
        ASSERT_NE(impl, nullptr);
        // Ids run on from 11801 in the order of the list, so the third button has 11803.
        EXPECT_EQ(impl->buttonWindow()->controlId(), 11801 + static_cast<std::int32_t>(i));
        EXPECT_EQ(window->m_actionButtons[i]->actions(), std::vector<std::int32_t>{actions[i]});
    }

    // The window options and the first tab.
    EXPECT_TRUE(window->m_hideCheckBoxesOnAction);
    EXPECT_TRUE(window->m_hideTabsOnAction);
    EXPECT_EQ(window->m_actionButtonAlignment, 2);
    EXPECT_EQ(window->m_infoTabGroup.selectedId(), 11648);

    // The closing steps, in order.
    std::vector<std::string> closing;
    // Other logged calls are filtered out, and just the first three of the remaining ones are
    // compared. Further refreshes after the binding may repeat a step without breaking the test,
    // but the first run must keep this order.
    for (const std::string& call : window->calls)
        if (call == "setupTableControls" || call == "updateSeatCheckBoxes" ||
            call == "SetActionControls false")
            closing.push_back(call);
    // Guards the begin() + 3 below, which would point past the end of a shorter list.
    ASSERT_GE(closing.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(closing.begin(), closing.begin() + 3),
        (std::vector<std::string>{"setupTableControls", "updateSeatCheckBoxes", "SetActionControls false"}));
}

TYPED_TEST(TableDialogCommonBindingTest, ASkinWithoutHeaderNodesStillMakesTheButtonsItAlwaysBinds)
{
    struct Case
    {
        std::uint32_t tournament;
    };
    // The same expectations hold for a cash table and for a tournament's table. The tournament
    // number is added to the table id, giving tables 302 and 379.
    for (const Case c : {Case{0}, Case{77}})
    {
        SCOPED_TRACE(c.tournament);
        auto window = this->open(commonTable(302 + c.tournament, c.tournament), bound("/table_bind_bare"));
        ASSERT_TRUE(window->isValid());
        // These buttons get a window even from a skin that lacks their nodes, so code that uses
        // them after a binding does not depend on the skin's header.
        for (Poker::scl::CControlBitmap* control : Controls{
                 window->m_btnGoto.get(), window->m_btnReplay.get(), window->m_btnBack.get(),
                 window->m_btnStandUp.get(), window->m_btnConfirmPlaying.get(), window->m_btnSitOut.get()})
            EXPECT_TRUE(hasWindow(control));
        // These controls depend on their nodes. Code that touches them has to reckon with a skin
        // that leaves them unbound.
        for (Poker::scl::CControlBitmap* control :
             Controls{window->m_btnCasino.get(), window->m_btnAddMoney.get(), window->m_btnTableInfo.get(),
                      window->m_btnHome.get(), window->m_btnMenu.get(), window->m_lblConnectionState.get(),
                      window->m_statWindow.get(), window->m_statListView.get(), window->m_btnResetStat.get(),
                      window->m_cmbPlayers.get(), window->m_btnEmoticons.get()})
            EXPECT_FALSE(hasWindow(control));
        EXPECT_EQ(window->m_btnReplay->buttonWindow()->controlId(), 11652);
        // Without a tab the chat tab is asked for and nothing is selected.
        EXPECT_EQ(window->m_infoTabGroup.selectedIndex(), -1);
    }
}

TYPED_TEST(TableDialogCommonBindingTest, ActionButtonsAreConsecutiveNodesUpToThirtySix)
{
    auto window = this->open(commonTable(303), bound("/table_bind_bare"));
    ASSERT_TRUE(window->isValid());
    struct Case
    {
        const char* node;
        std::size_t buttons;
        const char* error;  // the exception's text, or null
    };
    // The search starts at the first number and ends at the first missing one or at 36. Forty
    // nodes therefore give 36 buttons, a gap after the second gives 2, and a skin that starts at
    // two gives none and raises the error. With the bad key, the 2 buttons made before the failure
    // stay in the list.
    const Case cases[] = {
        {"/table_bind_forty", 36, nullptr},
        {"/table_bind_gap", 2, nullptr},
        {"/table_bind_from_two", 0, "Table: action buttons not configured!"},
        {"/table_bind_bad_key", 2,
         "An invalid player action key: pa.no-such-action. Please check action button nodes in the resource "
         "file!"},
        {"/table_bind_bare", 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        // One window goes through all the cases, so the counts also show that a binding drops the
        // former buttons: 36 from the first case must become 2 in the next.
        window->setOptions(bound(c.node));
        if (c.error == nullptr)
        {
            EXPECT_NO_THROW(window->setupControls());
        }
        else
        {
            try
            {
                window->setupControls();
                ADD_FAILURE() << "no exception";
            }
            catch (const zad::base::EInvalidArgument& error)
            {
                // This handler accepts the bad key's node and no other. A skin without a first
                // button must come out as ELogicError in the handler below, not as an invalid
                // argument.
                EXPECT_STREQ(c.node, "/table_bind_bad_key");
                EXPECT_EQ(std::string(error.what()), c.error);
            }
            catch (const zad::base::ELogicError& error)
            {
                EXPECT_EQ(std::string(error.what()), c.error);
            }
        }
        // Checked after failed bindings as well, and with an ASSERT, because the loop below
        // indexes the list up to the expected count.
        ASSERT_EQ(window->m_actionButtons.size(), c.buttons);
        for (std::size_t i = 0; i < c.buttons; ++i)
        {
            auto* button = dynamic_cast<Poker::scl::IButton*>(window->m_actionButtons[i].get());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->buttonWindow()->controlId(), 11801 + static_cast<std::int32_t>(i));
        }
    }
}

// A matrix with too few rows stops the binding with an XML exception whose text gives the full
// path of the node. The same window must then bind a correct skin, so a failed attempt may not
// leave it unusable.
TYPED_TEST(TableDialogCommonBindingTest, TheConnectionStateNeedsFiveImageRows)
{
    auto window = this->open(commonTable(304), bound("/table_bind_bare"));
    ASSERT_TRUE(window->isValid());
    window->setOptions(bound("/table_bind_four_rows"));
    try
    {
        window->setupControls();
        // Reached when the binding accepts four rows; without this line the test would pass
        // although nothing was thrown.
        ADD_FAILURE() << "no exception";
    }
    catch (const zad::base::xml::EXmlException& error)
    {
        EXPECT_EQ(std::string(error.what()),
                  "Node /table_bind_four_rows/st_connection_state must contain 5-rows Image Matrix!");
    }
    // The five-row matrix binds.
    window->setOptions(bound("/table_bind"));
    EXPECT_NO_THROW(window->setupControls());
    EXPECT_EQ(window->m_lblConnectionState->images().rows(), 5);
}

TYPED_TEST(TableDialogCommonBindingTest, WindowOptionsAreReadAgainByEveryBinding)
{
    auto window = this->open(commonTable(305), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    struct Case
    {
        const char* node;
        bool hideCheckBoxes;
        bool hideTabs;
        std::int32_t alignment;
    };
    // "right" then a skin without the attribute keeps 2; texts other than exactly "true" are off.
    const Case cases[] = {
        {"/table_bind", true, true, 2},
        {"/table_bind_bare", false, false, 2},
        {"/table_bind_capitals", false, false, 2},
        {"/table_bind_left", false, false, 0},
        {"/table_bind_bare", false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        this->rebind(*window, c.node);
        EXPECT_EQ(window->m_hideCheckBoxesOnAction, c.hideCheckBoxes);
        EXPECT_EQ(window->m_hideTabsOnAction, c.hideTabs);
        EXPECT_EQ(window->m_actionButtonAlignment, c.alignment);
    }
}

// A re-binding makes the tab buttons anew, yet the player must stay on the tab chosen before. The
// test picks a tab other than the first, since a binding that merely selected the default would
// otherwise pass.
TYPED_TEST(TableDialogCommonBindingTest, TheSelectedTabSurvivesARebinding)
{
    auto window = this->open(commonTable(306), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    EXPECT_EQ(window->m_infoTabGroup.selectedId(), 11648);
    window->m_infoTabGroup.selectById(11718);
    this->rebind(*window, "/table_bind");
    EXPECT_EQ(window->m_infoTabGroup.selectedId(), 11718);
    // The group is filled afresh by each binding. If the new buttons were added to the old ones,
    // the four tabs would count as eight here.
    EXPECT_EQ(window->m_infoTabGroup.count(), 4);
}

TYPED_TEST(TableDialogCommonBindingTest, WithoutStatisticsTheTabsCloseTheGapInTheirRowOrColumn)
{
    struct Case
    {
        const char* node;
        // Expected left/top of chat, notes and information afterwards.
        std::int32_t places[3][2];
    };
    // Chat, notes and information end up evenly spaced, 80 apart in the row and 24 apart in the
    // column, with the other coordinate unchanged. The two skins make sure that the binding moves
    // the tabs along the right axis.
    const Case cases[] = {
        {"/table_bind", {{10, 430}, {90, 430}, {170, 430}}},
        {"/table_bind_column", {{10, 100}, {10, 124}, {10, 148}}},
    };
    std::uint32_t id = 310;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        Poker::CTableInfo table = commonTable(id++);
        // This game has no statistics, so the tab, both statistics views and the reset button stay
        // unbound although the skin has nodes for the tab row.
        table.m_gameType = 'F';
        auto window = this->open(table, bound(c.node));
        ASSERT_TRUE(window->isValid());
        EXPECT_FALSE(hasWindow(window->m_btnTabStat.get()));
        EXPECT_FALSE(hasWindow(window->m_statWindow.get()));
        EXPECT_FALSE(hasWindow(window->m_statListView.get()));
        EXPECT_FALSE(hasWindow(window->m_btnResetStat.get()));
        // The order must match the rows of places: chat, notes, information.
        Poker::scl::IButton* tabs[] = {window->m_btnTabChat.get(), window->m_btnTabNotes.get(),
                                       window->m_btnTabInfo.get()};
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(placeOf(tabs[i]).left(), c.places[i][0]) << i;
            EXPECT_EQ(placeOf(tabs[i]).top(), c.places[i][1]) << i;
        }
    }
}

TYPED_TEST(TableDialogCommonBindingTest, TheBlindsTitlesFollowTheGame)
{
    struct Case
    {
        std::int32_t gameType;
        std::int32_t anteType;
        const char* current;
        const char* next;
    };
    // The game is decisive before the ante type. 'N' and 'F' show the unit cost titles, and 'F'
    // does so even with ante type 'D'. Game 'S' takes the stakes titles without that ante type,
    // 'H' needs it for them, and '6' has the plain blinds titles.
    const Case cases[] = {
        {'H', '_', "dlg.table.cur-blind-title", "dlg.table.next-blind-title"},
        {'H', 'D', "dlg.table.cur-blind-title-stakes", "dlg.table.next-blind-title-stakes"},
        {'S', '_', "dlg.table.cur-blind-title-stakes", "dlg.table.next-blind-title-stakes"},
        {'N', '_', "dlg.table.cur-unit-cost-title", "dlg.table.next-unit-cost-title"},
        {'F', 'D', "dlg.table.cur-unit-cost-title", "dlg.table.next-unit-cost-title"},
        {'6', '_', "dlg.table.cur-blind-title", "dlg.table.next-blind-title"},
    };
    std::uint32_t id = 320;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.gameType)) + static_cast<char>(c.anteType));
        // The second argument makes it a tournament's table. The blinds titles are not made at a
        // cash table, so there would be no text to compare.
        Poker::CTableInfo table = commonTable(id++, 55);
        table.m_gameType = c.gameType;
        table.m_gameAnteType = c.anteType;
        auto window = this->open(table, bound("/table_bind"));
        ASSERT_TRUE(window->isValid());
        // The expected text is looked up through the window by its key, so the test checks the
        // choice of key and does not depend on the wording.
        EXPECT_EQ(textOf(window->m_lblCurBlindTitle.get()), window->getString(c.current));
        EXPECT_EQ(textOf(window->m_lblNextBlindTitle.get()), window->getString(c.next));
        // Chinese poker has its own replay text.
        const bool chinese = c.gameType == 'N' || c.gameType == 'F';
        EXPECT_EQ(textOf(window->m_btnReplay.get()), CStringUtf8(chinese ? "Replay hand" : "Replay"));
        // Short Deck alone keeps the combinations help.
        EXPECT_EQ(hasWindow(window->m_btnCombinationsHelp.get()), c.gameType == '6');
        // A tournament table: home and tournament information, no cash buttons.
        EXPECT_TRUE(hasWindow(window->m_btnHome.get()));
        EXPECT_TRUE(hasWindow(window->m_btnTournamentInfo.get()));
        EXPECT_FALSE(hasWindow(window->m_btnAddMoney.get()));
        EXPECT_TRUE(hasWindow(window->m_btnRebuyThreshold.get()));
        EXPECT_EQ(window->m_btnRebuyThreshold->buttonWindow()->controlId(), 41674);
    }
}

// The level block, the rebuy and add-on slots and the rebuy figures show at a tournament's table
// alone: a tournament's table makes them, hidden until its state shows them; a cash table makes
// none, with every node in its skin.
TYPED_TEST(TableDialogCommonBindingTest, TheTournamentFiguresAndSlotsAreMadeAtATournamentsTableAlone)
{
    std::uint32_t id = 330;
    // 0 stands for a cash table and 56 for a tournament's table. Both use the same skin node, so a
    // difference in the controls comes from the table and not from missing nodes.
    for (const std::uint32_t tournament : {0u, 56u})
    {
        SCOPED_TRACE(tournament);
        auto window = this->open(commonTable(id++, tournament), bound("/table_bind"));
        ASSERT_TRUE(window->isValid());
        // Each control is paired with its member's name, which is printed on failure; a bare
        // pointer in a loop would not say which control was wrong.
        const std::pair<const char*, Poker::scl::CControlBitmap*> controls[] = {
            {"m_lblLevelTitle", window->m_lblLevelTitle.get()},
            {"m_lblLevel", window->m_lblLevel.get()},
            {"m_lblCurBlindTitle", window->m_lblCurBlindTitle.get()},
            {"m_lblCurBlind", window->m_lblCurBlind.get()},
            {"m_lblNextBlindTitle", window->m_lblNextBlindTitle.get()},
            {"m_lblNextBlind", window->m_lblNextBlind.get()},
            {"m_lblLevelTimeTitle", window->m_lblLevelTimeTitle.get()},
            {"m_lblLevelTime", window->m_lblLevelTime.get()},
            {"m_lblBreakTimeTitle", window->m_lblBreakTimeTitle.get()},
            {"m_lblBreakTime", window->m_lblBreakTime.get()},
            {"m_btnRebuyAddon1", window->m_btnRebuyAddon1.get()},
            {"m_btnRebuyAddon2", window->m_btnRebuyAddon2.get()},
            {"m_btnRebuyAddon3", window->m_btnRebuyAddon3.get()},
            {"m_lblRebuyTimerTitle", window->m_lblRebuyTimerTitle.get()},
            {"m_lblRebuyTimer", window->m_lblRebuyTimer.get()},
            {"m_lblRebuyNumberTitle", window->m_lblRebuyNumberTitle.get()},
            {"m_lblRebuyNumber", window->m_lblRebuyNumber.get()},
        };
        for (const auto& [member, control] : controls)
        {
            EXPECT_EQ(hasWindow(control), tournament != 0) << member;
            // At the cash table there is no window to ask, so the hidden check is left to the
            // controls that were made.
            if (hasWindow(control))
            {
                EXPECT_TRUE(Poker::forms::ITableDialogCommon::windowOf(control)->isHidden()) << member;
            }
        }
        // The rest of the window as before: its cash or tournament buttons and its sound box.
        EXPECT_EQ(hasWindow(window->m_btnAddMoney.get()), tournament == 0);
        EXPECT_EQ(hasWindow(window->m_btnHome.get()), tournament != 0);
        EXPECT_TRUE(hasWindow(window->m_chkSitOut.get()));
        EXPECT_TRUE(hasWindow(window->m_btnJoinWaitList.get()));
    }
}

// The popup's text and visibility are set while the window runs and are not in the skin, so a
// re-binding has to carry them over from the old label to the new one.
TYPED_TEST(TableDialogCommonBindingTest, ThePopupInformationKeepsItsTextAndVisibility)
{
    auto window = this->open(commonTable(330), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    IWindow* popup = Poker::forms::ITableDialogCommon::windowOf(window->m_lblPopupInfo.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isHidden());
    popup->setText("Seat 4 is free");
    popup->setVisible(true);
    this->rebind(*window, "/table_bind");
    // The window is looked up again after the re-binding, because the pointer from before may
    // belong to a window that was replaced.
    popup = Poker::forms::ITableDialogCommon::windowOf(window->m_lblPopupInfo.get());
    EXPECT_EQ(textOf(window->m_lblPopupInfo.get()), CStringUtf8("Seat 4 is free"));
    EXPECT_FALSE(popup->isHidden());
}

TYPED_TEST(TableDialogCommonBindingTest, AReloadRestoresTheSelectedTab)
{
    auto window = this->open(commonTable(340), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    window->m_infoTabGroup.selectById(11718);
    window->calls.clear();
    window->reloadSkin(false);
    ASSERT_FALSE(window->calls.empty());
    // Restoring the tab must be the last logged step, after setupTableControls. Done before the
    // controls are set up, it would work on buttons that are about to be replaced.
    EXPECT_EQ(window->calls.back(), "onTabButtonClicked 11718");
    EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "setupTableControls"),
              window->calls.end());
    // A box is how a failed binding shows itself during a reload, so an empty list says the reload
    // went through.
    EXPECT_TRUE(window->boxes.empty());
}

TYPED_TEST(TableDialogCommonBindingTest, AReloadWhoseBindingFailsShowsTheBoxAndGoesOn)
{
    auto window = this->open(commonTable(341), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    // The options are swapped on an open window, so it is the reload and not the opening that
    // meets the skin without a first action button.
    window->setOptions(bound("/table_bind_from_two"));
    window->calls.clear();
    window->reloadSkin(false);
    // The reload catches the exception and turns it into one message box. It must not reach the
    // caller, or the steps after the binding would be lost.
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("Table: action buttons not configured!"), std::string::npos)
        << window->boxes[0];
    // The binding stopped before its closing steps; the reload's own steps still ran.
    EXPECT_EQ(std::find(window->calls.begin(), window->calls.end(), "setupTableControls"),
              window->calls.end());
    ASSERT_FALSE(window->calls.empty());
    // The first tab was selected before the failed reload and is restored all the same, which
    // shows that this step does not depend on a successful binding.
    EXPECT_EQ(window->calls.back(), "onTabButtonClicked 11648");
}

TYPED_TEST(TableDialogCommonBindingTest, TheBoundWindowShowsTheSkinsPicturesAtTheirPlaces)
{
    auto window = this->open(commonTable(342), bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    const QImage picture = grabWindowPicture(*window);
    // This test needs its picture: the pixels are read below, so a null image ends it at once.
    ASSERT_FALSE(picture.isNull());
    tablewindowtest::keepPicture(picture, std::string("table_dialog_common_binding_") + TypeParam::kName);
    struct Probe
    {
        const char* what;
        int x;
        int y;
        QRgb colour;
    };
    // The normal row of the table button picture, and the first row of the connection matrix.
    const Probe probes[] = {
        {"/btngoto", 10 + 37, 310 + 3, qRgb(0x30, 0x50, 0x78)},
        {"/btnreplay", 400 + 37, 334 + 3, qRgb(0x30, 0x50, 0x78)},
        {"/btntabnotes", 90 + 37, 430 + 3, qRgb(0x30, 0x50, 0x78)},
        {"/st_connection_state", 166 + 10, 382 + 1, qRgb(0xC0, 0x10, 0x20)},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(QColor(picture.pixel(probe.x, probe.y)).name(), QColor(probe.colour).name()) << probe.what;
}

TYPED_TEST(TableDialogCommonBindingTest, ASpinAndGoTableShowsItsPrizePoolInALabel)
{
    struct Case
    {
        std::int32_t distribution;
        bool label;
    };
    std::uint32_t id = 350;
    for (const Case c : {Case{'P', true}, Case{'T', false}})
    {
        SCOPED_TRACE(static_cast<char>(c.distribution));
        // Worked out before id is raised below, so table 350 belongs to tournament 1250 and table
        // 351 to tournament 1251. The two cases do not share a tournament record.
        const std::uint32_t tournament = 900 + id;
        Poker::CTournamentInfoEx info;
        info.m_id = tournament;
        info.m_prizeDistribution = c.distribution;
        info.m_moneyType = 'R';
        info.m_spinTotalPrizeAmount = 1000;
        // The tournament must be in the model before the window opens, because the binding decides
        // from its prize distribution whether to make the label: 'P' gives one, 'T' does not.
        this->model.tournaments().applyTournamentInfoEx(info);
        auto window = this->open(commonTable(id++, tournament), bound("/table_bind"));
        ASSERT_TRUE(window->isValid());
        // The test drawing data has no table-information picture.
        ASSERT_TRUE(
            window->graphicsData()->tableImages[Poker::gui::CTableGraphicsDataBase::kTableInfoSlot].isNull());
        EXPECT_EQ(hasWindow(window->m_lblPrizePool.get()), c.label);
        if (c.label)
        {
            const std::string text = textOf(window->m_lblPrizePool.get()).c_str();
            // The expected amount comes from the shared formatter, so the test does not fix how an
            // amount is written, just how the label presents it.
            const CStringUtf8 amount =
                Poker::utils::formatAmountInCurrentCurrency(1000, 'R', true, true, false);
            const std::string raw = amount.c_str();
            // The label sets a space after a leading dollar sign, so "$10" would read "$ 10". An
            // amount that starts otherwise, or an empty one, is taken as it is.
            const std::string shown = !raw.empty() && raw[0] == '$' ? "$ " + raw.substr(1) : raw;
            EXPECT_EQ(text, "Prize pool " + shown);
        }
    }
}

TYPED_TEST(TableDialogCommonBindingTest, ChatControlsNeedTheirPartnersAndClubTablesGetTheirButtons)
{
    Poker::CTableInfo table = commonTable(360);
    // A club number on the table is what this test sets to get the club's buttons; the
    // confirmation flag is left alone, which the last check relies on.
    table.m_club = 12;
    auto window = this->open(table, bound("/table_bind"));
    ASSERT_TRUE(window->isValid());
    // The complete skin's emoticons and players list are bound, then lose their partners.
    EXPECT_TRUE(hasWindow(window->m_btnEmoticons.get()));
    EXPECT_TRUE(hasWindow(window->m_cmbPlayers.get()));
    // The second skin lacks some partners, so this also shows that a re-binding removes controls
    // the first skin had bound and does not leave them over.
    this->rebind(*window, "/table_bind_chat");
    // Seated-only special features replace the plain ones; both carry id 11720.
    EXPECT_FALSE(hasWindow(window->m_btnSpecialChatFeatures.get()));
    ASSERT_TRUE(hasWindow(window->m_btnSpecialChatFeaturesSeatedOnly.get()));
    EXPECT_EQ(window->m_btnSpecialChatFeaturesSeatedOnly->buttonWindow()->controlId(), 11720);
    // Without "/chatedit" and "/note_window" their partners go, whatever nodes they have.
    EXPECT_FALSE(hasWindow(window->m_chatEdit.get()));
    EXPECT_FALSE(hasWindow(window->m_btnEmoticons.get()));
    EXPECT_FALSE(hasWindow(window->m_noteWindow.get()));
    EXPECT_FALSE(hasWindow(window->m_cmbPlayers.get()));
    // A club table: the resume button (hidden) and the game results.
    ASSERT_TRUE(hasWindow(window->m_btnResumeClub.get()));
    EXPECT_EQ(window->m_btnResumeClub->buttonWindow()->controlId(), 11760);
    // Bound but hidden, so the resume button waits for a later step to show it.
    EXPECT_TRUE(window->m_btnResumeClub->buttonWindow()->isHidden());
    EXPECT_TRUE(hasWindow(window->m_btnGameResults.get()));
    // No buy-in confirmation asked: no authorisation button.
    EXPECT_FALSE(hasWindow(window->m_btnAuthorizedToBuyIn.get()));
}

// Builds one lobby chat line. Level and author id are the same for all lines, so two lines differ
// in name, text and time. The time is passed on as plain text and not parsed here.
Poker::CChatMessageInfo lobbyLine(const char* author, const char* text, const char* time)
{
    Poker::CChatMessageInfo message;
    message.m_level = 1;
    message.m_creationTime = CStringUtf8(time);
    message.m_authorId = 5;
    message.m_author = CStringUtf8(author);
    message.m_message = CStringUtf8(text);
    return message;
}

// Returns a std::string copy, because the text that c_str() points to goes away with the local
// html.
std::string chatHtml(Poker::scl::IRichEdit& edit)
{
    CStringUtf8 html;
    edit.getHtml(html);
    return html.c_str();
}

TYPED_TEST(TableDialogCommonBindingTest, TheLobbyChatTakesTheSkinsColumnsAndIsShownAtSetUpAndAfterAReload)
{
    // Added before the window exists, so this line can reach the chat window only if the set-up
    // fetches what the model already holds.
    this->model.chatFloodControl().addMessage(lobbyLine("bob", "early bird", "t00001"));
    auto window = this->open(commonTable(370), bound("/table_bind_lobby_chat"));
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(hasWindow(window->m_chatWindow.get()));
    ASSERT_NE(window->chatHistoryView(), nullptr);
    std::vector<std::string> columns;
    // Joins id, width, alignment and text colour with spaces. A column without a colour ends in a
    // space, which is why the second expected entry is "text 65% right " with a blank at its end.
    for (const auto& column : window->chatHistoryView()->columns())
        columns.push_back(std::string(column.id.c_str()) + " " + column.width.c_str() + " " + column.align.c_str() +
                          " " + column.textColor.c_str());
    EXPECT_EQ(columns, (std::vector<std::string>{"nick 35% left #FFD000", "text 65% right "}));
    // What the data model held before the window opened is in the chat window.
    EXPECT_NE(chatHtml(*window->m_chatWindow).find("early bird"), std::string::npos)
        << chatHtml(*window->m_chatWindow);
    EXPECT_EQ(window->chatHistoryView()->rowCount(), 1u);

    // A skin without a columns node keeps the columns the chat had; the reload renders the rows
    // again, the one that came meanwhile too.
    this->model.chatFloodControl().addMessage(lobbyLine("eve", "late owl", "t00002"));
    window->setOptions(bound("/table_bind"));
    window->reloadSkin(false);
    EXPECT_TRUE(window->boxes.empty());
    const std::string html = chatHtml(*window->m_chatWindow);
    EXPECT_NE(html.find("early bird"), std::string::npos) << html;
    EXPECT_NE(html.find("late owl"), std::string::npos) << html;
    // Two rows, one for each message. If the reload added the history to the rows already there,
    // the early line would be counted twice.
    EXPECT_EQ(window->chatHistoryView()->rowCount(), 2u);
    // Both columns come from the first skin, as the new one has no columns node. Clearing them on
    // a missing node would leave the chat without a layout.
    EXPECT_EQ(window->chatHistoryView()->columns().size(), 2u);
}

}  // namespace

}  // namespace zad_table_dialog_common_binding_test
}  // namespace commontest
