// The table window's click dispatcher and check-box routing on the common class: each id reaches
// its operation, the transient panels close first, action buttons run later and not once the
// window is gone; the sound box; the chat tabs and the note editor's save timer.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "gui/action_button.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "services/settings.h"
#include "table/panels/menu/table_menu_panel.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_clicks_test
{

namespace
{

using namespace commontest;

// The test window with the targets of the dispatcher recorded instead of run.
template <typename End>
class ClickWindow : public CommonTestWindow<End>
{
public:
    using Base = CommonTestWindow<End>;
    using Base::Base;

    // Overrides that stand in for a target append one line here instead of doing the work, so a
    // test compares plain strings. The list lives in the harness window, a dependent base, which
    // is why it is reached through this->.
    void record(const std::string& call) { this->calls.push_back(call); }
    void sendChatMessage() override { record("sendChatMessage"); }
    // The flag is spelled out as a word, so true reads "goToLobby home" and false "goToLobby
    // lobby" in the expected lists.
    void goToLobby(bool home) override { record(std::string("goToLobby ") + (home ? "home" : "lobby")); }
    void onBackButton(std::int32_t id) override { record("onBackButton " + std::to_string(id)); }
    // The text shows whether a button was handed over, not which one: a non-null pointer adds "
    // button", null adds nothing.
    void onTabButtonPressed(Poker::scl::IButton* button) override
    {
        record(std::string("onTabButtonPressed") + (button != nullptr ? " button" : ""));
    }
    void replayLastGame() override { record("replayLastGame"); }
    void joinWaitList() override { record("joinWaitList"); }
    void leaveWaitList() override { record("leaveWaitList"); }
    // The method is a character code carried in an integer. Casting it back keeps the record
    // readable: 67 becomes "confirmStandUp C", where std::to_string would give "confirmStandUp
    // 67".
    void confirmStandUp(std::int32_t method) override
    {
        record("confirmStandUp " + std::string(1, static_cast<char>(method)));
    }
    void toggleCombinationsHelp() override { record("toggleCombinationsHelp"); }
    void requestSitOutNow() override { record("requestSitOutNow"); }
    void showTableMenu() override { record("showTableMenu"); }
    // The three flags print as digits with nothing between them, followed by the tab. With show
    // false, create true, selector false and tab -1 the record is "toggleChatPanel 010 -1".
    void toggleChatPanel(bool show, bool create, bool selector, std::int32_t tab) override
    {
        record("toggleChatPanel " + std::to_string(show) + std::to_string(create) + std::to_string(selector) + " " +
               std::to_string(tab));
    }
    void showOptions() override { record("showOptions"); }
    void toggleEmoticonsPanel() override { record("toggleEmoticonsPanel"); }
    void showSpecialChatFeaturesPanel() override { record("showSpecialChatFeaturesPanel"); }
    void onRebuyAddonButton(Poker::scl::IButton* button) override
    {
        record(std::string("onRebuyAddonButton") + (button != nullptr ? " button" : ""));
    }
    void takeAnySeat(std::int32_t attempt) override { record("takeAnySeat " + std::to_string(attempt)); }
    void showAccountPanel() override { record("showAccountPanel"); }
    void showWalletPanel() override { record("showWalletPanel"); }
    void showTournamentInfoPanel() override { record("showTournamentInfoPanel"); }
    void resumeClubTable() override { record("resumeClubTable"); }
    void activateRabbitHunting() override { record("activateRabbitHunting"); }
    void onAuthorizedToBuyIn() override { record("onAuthorizedToBuyIn"); }
    void toggleMiniGames(std::int32_t id) override { record("toggleMiniGames " + std::to_string(id)); }
    void showTableInfoPanel() override { record("showTableInfoPanel"); }
    void toggleScoreBoardPanel() override { record("toggleScoreBoardPanel"); }
    void showCasino() override { record("showCasino"); }
    void showPopupSettingsMenu() override { record("showPopupSettingsMenu"); }
    void getMoney() override { record("getMoney"); }
    void rebuy() override { record("rebuy"); }
    void returnMoney() override { record("returnMoney"); }
    void rebuyDouble() override { record("rebuyDouble"); }
    // The check boxes' targets.
    void onCheckBox(Poker::scl::ICheckBox* box) override { End::Common::onCheckBox(box); }
    // The onCheckBox override above calls the common class's routing by its qualified name, so
    // that code really runs; the targets from here on record which command it chose.
    void onCheckBoxClicked(Poker::scl::ICheckBox*) override { record("onCheckBoxClicked"); }
    void toggleDealerChat() override { record("toggleDealerChat"); }
    void onAutoRebuyChecked() override { record("onAutoRebuyChecked"); }
    void onAutoRebuy2xChecked() override { record("onAutoRebuy2xChecked"); }
    void onAutoAddonChecked() override { record("onAutoAddonChecked"); }
    void onSharePrizeChecked() override { record("onSharePrizeChecked"); }

    using Base::masterOptions;
};

// A panel the window's factories make in the tests: the custom text message panel's node of the
// test skin, on the window's back end.
template <typename End>
using PanelBaseOf = std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;

template <typename End>
class StandInPanel : public PanelBaseOf<End>
{
public:
    // Both leading pointers are null for either end, so the panel knows its window only through
    // the holder argument.
    explicit StandInPanel(Poker::gui::CPokerDialogsHolder* holder) : PanelBaseOf<End>(nullptr, nullptr, holder, true) {}
    // The same path serves as the skin node and, through getDialogId, as the dialog id, so every
    // panel made from this class carries one and the same id.
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8("/customtextmessagepanel"); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
};

// The test window whose combinations help comes from a stand-in factory.
template <typename End>
class PanelWindow : public CommonTestWindow<End>
{
public:
    using Base = CommonTestWindow<End>;
    using Base::Base;
    Poker::gui::IPokerPanel* createCombinationsHelpPanel() override
    {
        // The counter goes up on each factory call. That lets a test tell a panel that was hidden
        // and built anew (2) from one that was merely toggled (1).
        ++made;
        return new StandInPanel<End>(this);
    }
    Poker::gui::IPokerPanel* createAccountPanel() override
    {
        ++accounts;
        return new StandInPanel<End>(this);
    }
    // Qualified on purpose: the tests of this window check the common class's own rule for keeping
    // a panel, not an override in the harness.
    bool reattachPanel(Poker::gui::IPokerPanel* panel) override { return End::Common::reattachPanel(panel); }
    int made = 0;
    int accounts = 0;
};

// The model and the dialogs holder come from the harness fixture and are reached through this->,
// because the base depends on the type parameter.
template <typename End>
class ClicksTest : public CommonWindowTest<End>
{
protected:
    using Window = ClickWindow<End>;
    // Opens a window that records its calls. Flags and rake schema go into the table info before
    // construction, so a test that needs other values must open another window.
    std::unique_ptr<Window> openClicks(CommonWindowOptions options = {}, std::uint32_t flags = 0,
                                       std::int32_t rakeSchema = '_')
    {
        Poker::CTableInfo info = commonTable(7101);
        info.m_flags = flags;
        info.m_tbtRakeSchema = rakeSchema;
        // The model gets the same info the window is built from, before the window exists, so a
        // lookup by table id during construction or opening finds matching flags and schema.
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        // Opening the window and the event pass may already have recorded calls. Dropping them
        // here means a test starts with an empty list and sees just what it caused.
        window->calls.clear();
        return window;
    }
    // Runs queued work to its end. Deferred deletions are sent explicitly because processEvents
    // alone does not deliver them when no outer event loop is running. Several rounds are made
    // since one event can post the next.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Hands out the calls made since the last look and empties the list, so consecutive checks do
    // not see each other's records. Calling it twice in a row gives an empty second result.
    static std::vector<std::string> recorded(Window& window)
    {
        std::vector<std::string> out = window.calls;
        window.calls.clear();
        return out;
    }
};
// Each test below is instantiated once per type in BothEnds, so an expectation written here has to
// hold for both window kinds.
TYPED_TEST_SUITE(ClicksTest, BothEnds, EndNames);

TYPED_TEST(ClicksTest, EachIdReachesItsOperation)
{
    auto window = this->openClicks();
    // One and the same button accompanies every id in the table, which shows that the route is
    // chosen by the id and not by the button pressed.
    Poker::scl::IButton* any = window->m_btnMenu.get();
    // An empty list of calls is an expectation too: 11651 and 11768 must be accepted, with
    // dispatchClick returning true, while none of the recorded operations runs.
    const struct
    {
        std::int32_t id;
        std::vector<std::string> calls;
    } cases[] = {
        {11605, {"sendChatMessage"}},
        {11612, {"goToLobby lobby"}},
        {11614, {"goToLobby home"}},
        {11613, {"onBackButton 11613"}},
        {11724, {"onBackButton 11724"}},
        {11648, {"onTabButtonPressed button"}},
        {11649, {"onTabButtonPressed button"}},
        {11654, {"onTabButtonPressed button"}},
        {11718, {"onTabButtonPressed button"}},
        {11651, {}},
        {11657, {"joinWaitList"}},
        {11658, {"leaveWaitList"}},
        {11680, {"confirmStandUp C"}},
        {11684, {"toggleCombinationsHelp"}},
        {11706, {"requestSitOutNow"}},
        {11707, {"showTableMenu"}},
        {11710, {"toggleChatPanel 010 -1"}},
        {11716, {"showOptions"}},
        {11720, {"showSpecialChatFeaturesPanel"}},
        {11721, {"onRebuyAddonButton button"}},
        {11722, {"onRebuyAddonButton button"}},
        {11723, {"onRebuyAddonButton button"}},
        {11729, {"takeAnySeat 0"}},
        {11754, {"showAccountPanel"}},
        {11755, {"showWalletPanel"}},
        {11757, {"showTournamentInfoPanel"}},
        {11760, {"resumeClubTable"}},
        {11764, {"activateRabbitHunting"}},
        {11767, {"onAuthorizedToBuyIn"}},
        {11768, {}},
        {11771, {"toggleMiniGames 11771"}},
        {11772, {"toggleMiniGames 11772"}},
        {11774, {"showTableInfoPanel"}},
        {11775, {"toggleScoreBoardPanel"}},
        {11779, {"showCasino"}},
        {11783, {"showPopupSettingsMenu"}},
        {41673, {"getMoney"}},
        {41674, {"rebuy"}},
        {41713, {"returnMoney"}},
        {41720, {"rebuyDouble"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(window->dispatchClick(any, c.id)) << c.id;
        EXPECT_EQ(this->recorded(*window), c.calls) << c.id;
    }
    // The replay runs later, once the window's events run.
    EXPECT_TRUE(window->dispatchClick(any, 11652));
    // Still empty right after the click was accepted: the replay has merely been queued. It shows
    // up in the record after settle has run the events.
    EXPECT_TRUE(this->recorded(*window).empty());
    this->settle();
    EXPECT_EQ(this->recorded(*window), std::vector<std::string>{"replayLastGame"});
    // Ids beside the action buttons and unknown ids belong to the table window base.
    for (const std::int32_t id : {11800, 11837, 11600, 0, -1})
    {
        // False tells the caller that the id was not handled here. The empty record beside it
        // makes sure no operation ran before the id was turned down.
        EXPECT_FALSE(window->dispatchClick(any, id)) << id;
        EXPECT_TRUE(this->recorded(*window).empty()) << id;
    }
}

TYPED_TEST(ClicksTest, StandUpSendsNoRakeLeaveOnlyForATimeBasedTableOfSchemaW)
{
    // The first row meets both conditions, flag 0x200000 and schema 'W', and gets N. The next two
    // rows each take one condition away and fall back to C, so neither is enough alone; the last
    // has neither.
    const struct
    {
        std::uint32_t flags;
        std::int32_t schema;
        const char* call;
    } cases[] = {
        {0x200000, 'W', "confirmStandUp N"},
        {0x200000, 'C', "confirmStandUp C"},
        {0, 'W', "confirmStandUp C"},
        {0x100, '_', "confirmStandUp C"},
    };
    for (const auto& c : cases)
    {
        // Each row needs a window of its own because the flags and schema are fixed when it is
        // opened. The previous window is destroyed at the end of its loop pass.
        auto window = this->openClicks({}, c.flags, c.schema);
        window->dispatchClick(window->m_btnStandUp.get(), 11680);
        EXPECT_EQ(this->recorded(*window), std::vector<std::string>{c.call}) << std::hex << c.flags;
    }
}

TYPED_TEST(ClicksTest, ActionButtonsRunTheirCopiedActionLaterAndNotOnceTheWindowIsGone)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind";
    auto window = this->openClicks(options);
    // Fatal on purpose: front() on an empty container is undefined, so the test must stop here if
    // the skin bound no action buttons.
    ASSERT_FALSE(window->m_actionButtons.empty());
    Poker::gui::IActionButton* action = window->m_actionButtons.front().get();
    // The action interface and the button interface are two sides of one object. The cast crosses
    // from one to the other and yields null if the object is not a button, which the next check
    // catches.
    auto* button = dynamic_cast<Poker::scl::IButton*>(action);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->buttonWindow()->controlId(), 11801);
    // Two actions are needed so the button can move from 5 to 7 between the click and the moment
    // the queued call runs.
    action->addAction(5);
    action->addAction(7);
    ASSERT_TRUE(action->setCurrentAction(5));
    window->calls.clear();
    button->click();
    // The button changes its action before the call runs: the click's action counts.
    ASSERT_TRUE(action->setCurrentAction(7));
    // The click alone has done nothing yet. After settle the record names 5 although the button
    // now stands at 7, so the action was copied at the click rather than read when the call ran.
    EXPECT_TRUE(this->recorded(*window).empty());
    this->settle();
    EXPECT_EQ(this->recorded(*window), std::vector<std::string>{"doPlayerAction 5 confirm"});

    // None refreshes the seat boxes and hides the buttons; the skin hides the tabs on an action,
    // so the selected tab is shown again.
    window->onActionButton(0);
    // Order counts in this comparison: seat boxes first, then the tab. The tab id is read from the
    // group instead of being written down, so the check holds whichever tab the skin selects.
    EXPECT_EQ(this->recorded(*window),
              (std::vector<std::string>{"updateSeatCheckBoxes",
                                        "onTabButtonClicked " + std::to_string(window->m_infoTabGroup.selectedId())}));
    EXPECT_FALSE(button->buttonWindow()->isVisible());

    button->click();
    window->destroyWindow();
    this->settle();
    // Closing may record calls of its own, so the list is searched rather than expected to be
    // empty. rfind with position 0 matches only at the start of the string. The window object is
    // still owned by the test here, which keeps its record readable.
    for (const std::string& call : window->calls) EXPECT_EQ(call.rfind("doPlayerAction", 0), std::string::npos);
}

TYPED_TEST(ClicksTest, AnyClickHidesAnOpenTableMenuFirst)
{
    CommonWindowOptions options;
    options.bind = {"m_btnSettings", "m_btnResetStat"};
    auto window = this->openClicks(options);
    // Counts the table menus that are still alive. The order inside the condition matters: isAlive
    // is asked first and short-circuits, so dynamic_cast is never applied to a panel that has gone
    // but is still listed.
    auto openMenus = [&]
    {
        std::size_t n = 0;
        for (Poker::gui::IPokerPanel* panel : window->panels())
            n += Poker::gui::IPokerPanel::isAlive(panel) &&
                 dynamic_cast<Poker::forms::ITableMenuPanel*>(panel) != nullptr;
        return n;
    };
    // The qualified name bypasses the recording override in ClickWindow. A plain call would just
    // note "showPopupSettingsMenu", and there would be no menu to close.
    window->TypeParam::Common::showPopupSettingsMenu();
    this->settle();
    ASSERT_EQ(openMenus(), 1u);
    // A button the dispatcher hands on closes the menu all the same.
    window->m_btnResetStat->click();
    // The menu need not be gone when click returns, so the test keeps running events for up to
    // five seconds. The loop gives up silently; the check after it decides the result.
    QElapsedTimer clock;
    clock.start();
    while (openMenus() != 0 && clock.elapsed() < 5000)
    {
        this->settle();
        QThread::msleep(5);
    }
    EXPECT_EQ(openMenus(), 0u);
}

TYPED_TEST(ClicksTest, CheckBoxesReachTheirCommandsByIdAndTheSoundBoxFlipsTheWindowsOption)
{
    CommonWindowOptions options;
    options.bind = {"m_chkSitOut", "m_chkDealerChat", "m_chkAutoRebuy", "m_chkAutoRebuy2x", "m_chkAutoAddon",
                    "m_chkSound", "m_chkSharePrize"};
    auto window = this->openClicks(options);
    // Each expected list begins with "onWindowCheckBox": the window is asked first, and the
    // command follows when it does not take the box.
    const struct
    {
        Poker::scl::ICheckBox* box;
        std::vector<std::string> calls;
    } cases[] = {
        {window->m_chkSitOut.get(), {"onWindowCheckBox", "onCheckBoxClicked"}},
        {window->m_chkDealerChat.get(), {"onWindowCheckBox", "toggleDealerChat"}},
        {window->m_chkAutoRebuy.get(), {"onWindowCheckBox", "onAutoRebuyChecked"}},
        {window->m_chkAutoRebuy2x.get(), {"onWindowCheckBox", "onAutoRebuy2xChecked"}},
        {window->m_chkAutoAddon.get(), {"onWindowCheckBox", "onAutoAddonChecked"}},
        {window->m_chkSharePrize.get(), {"onWindowCheckBox", "onSharePrizeChecked"}},
    };
    for (const auto& c : cases)
    {
        window->onCheck(c.box);
        EXPECT_EQ(this->recorded(*window), c.calls);
    }
    // A box the window takes goes no further.
    window->windowTakesCheckBoxes = true;
    // The same box gave two calls in the table above, "onWindowCheckBox" and "onAutoRebuyChecked";
    // with the window taking it, the second must be absent.
    window->onCheck(window->m_chkAutoRebuy.get());
    EXPECT_EQ(this->recorded(*window), std::vector<std::string>{"onWindowCheckBox"});
    // The flag stays set until it is cleared, and the sound box cases below are meant to run with
    // ordinary routing.
    window->windowTakesCheckBoxes = false;

    // The sound box: the opposite of the window's option, whatever the box shows.
    for (const bool before : {true, false})
    {
        // Both starting values are tried, since a handler that simply wrote false would pass with
        // true alone. Starting from true the option must end false, and the other way round.
        window->masterOptions().setSound(before);
        window->m_chkSound->setChecked(before, false);
        window->onCheck(window->m_chkSound.get());
        EXPECT_EQ(window->masterOptions().getSound(), !before);
        // The fallback passed to getBool is the old value, so a setting that was never written
        // would return it and fail. The check therefore proves that the flip was stored as well as
        // applied to the window.
        EXPECT_EQ(Poker::cc::CSettings().getBool("Sound", before), !before);
    }
}

TYPED_TEST(ClicksTest, TheLobbyChatTabPostsCode95OnceAndTheTableChatTabClearsTheUnreadCount)
{
    CommonWindowOptions options;
    options.bind = {"m_chatWindow", "m_btnExpandLobbyChat", "m_btnExpandTableChat"};
    auto window = this->openClicks(options);
    // Opening the window may have left notifications in the queue. It is emptied first, so
    // whatever is taken later was posted by the clicks.
    while (this->model.notifications().take() != nullptr)
    {
    }
    // A count other than zero makes both outcomes visible: it must still be 4 after the lobby tab
    // and 0 after the table tab.
    window->m_unreadTableChatCount = 4;
    window->dispatchClick(window->m_btnExpandLobbyChat.get(), 11766);
    std::vector<std::int32_t> posted;
    while (auto note = this->model.notifications().take()) posted.push_back(note->type());
    // Comparing the whole list checks the number as well as the type: a second 95, or any other
    // notification, would fail.
    EXPECT_EQ(posted, std::vector<std::int32_t>{95});
    // Opening the tab must not count towards the chat flood limit.
    EXPECT_EQ(this->model.chatFloodControl().getCount(), 0u);
    auto* lobbyChat = Poker::forms::ITableDialogCommon::windowOf(window->m_chatWindow.get());
    ASSERT_NE(lobbyChat, nullptr);
    EXPECT_FALSE(lobbyChat->isHidden());
    EXPECT_EQ(window->m_unreadTableChatCount, 4);

    window->dispatchClick(window->m_btnExpandTableChat.get(), 11765);
    EXPECT_EQ(window->m_unreadTableChatCount, 0);
    EXPECT_TRUE(lobbyChat->isHidden());
    // The queue was drained after the first click, so a null here means that switching back to the
    // table chat posted nothing.
    EXPECT_EQ(this->model.notifications().take(), nullptr);
}

TYPED_TEST(ClicksTest, TypingANoteStartsTheSaveTimerAndChoosingAPlayerDoesNot)
{
    CommonWindowOptions options;
    options.bind = {"m_noteWindow", "m_cmbPlayers", "m_chatEdit"};
    auto window = this->openClicks(options);
    // The id under which the note editor's timer is looked up. A null from timerOf means it is not
    // running, and the checks below rest on that.
    constexpr std::int32_t kNoteTimer = 9083;
    ASSERT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_noteWindow.get()));
    // The list needs one entry so that index 0 is a real choice; the later -1 stands for no
    // choice.
    window->m_cmbPlayers->addItem("bob", 77);
    // Choosing a player fills the editor without starting a save.
    window->onSelChange(window->m_cmbPlayers.get(), 0);
    EXPECT_EQ(window->timerOf(kNoteTimer), nullptr);
    window->onSelChange(window->m_cmbPlayers.get(), -1);
    EXPECT_EQ(window->timerOf(kNoteTimer), nullptr);
    CStringUtf8 text;
    Poker::forms::ITableDialogCommon::windowOf(window->m_noteWindow.get())->getText(text);
    EXPECT_STREQ(text.c_str(), "");
    // Typing into the chat input starts nothing.
    window->onChange(window->m_chatEdit.get());
    EXPECT_EQ(window->timerOf(kNoteTimer), nullptr);
    // Typing into the note editor starts it; each change starts it again.
    window->onChange(window->m_noteWindow.get());
    ASSERT_NE(window->timerOf(kNoteTimer), nullptr);
    // A second change while the timer runs must leave one running. The checks around it show its
    // presence, not how much time is left.
    window->onChange(window->m_noteWindow.get());
    ASSERT_NE(window->timerOf(kNoteTimer), nullptr);
    // Its end saves the note and stops it, through the window's timers.
    window->onTimer(window->timerOf(kNoteTimer));
    // The timer was handed to onTimer directly, so the test need not wait for the interval. Once
    // handled it must be gone, or the save would repeat.
    EXPECT_EQ(window->timerOf(kNoteTimer), nullptr);
}

TYPED_TEST(ClicksTest, TheCombinationsHelpOpensAndTheNextCallHidesIt)
{
    Poker::CTableInfo info = commonTable(7102);
    this->model.tables().setTablePermanent(info.m_id, info);
    // PanelWindow is used here instead of ClickWindow, because ClickWindow replaces
    // toggleCombinationsHelp with a record and no panel would ever be made.
    PanelWindow<TypeParam> window(&this->model, info, &this->holder);
    window.setAnimation(false);
    zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    this->settle();
    // Counts living panels, not list entries, so a closed panel still listed does not distort the
    // result.
    auto open = [&]
    {
        std::size_t n = 0;
        for (Poker::gui::IPokerPanel* panel : window.panels()) n += Poker::gui::IPokerPanel::isAlive(panel) ? 1 : 0;
        return n;
    };
    window.toggleCombinationsHelp();
    ASSERT_EQ(open(), 1u);
    // The window's own pointer and its panel list must name the same object, since the next toggle
    // has to find the open panel.
    EXPECT_EQ(window.m_combinationsHelpPanel, window.panels().front());
    window.toggleCombinationsHelp();
    QElapsedTimer clock;
    clock.start();
    // Hiding may finish later, so events are run until the panel has gone or five seconds have
    // passed.
    while (open() != 0 && clock.elapsed() < 5000)
    {
        this->settle();
        QThread::msleep(5);
    }
    EXPECT_EQ(open(), 0u);
    // Still one: the second toggle hid the existing panel and did not ask the factory again.
    EXPECT_EQ(window.made, 1);
    // Opened again once it went.
    window.toggleCombinationsHelp();
    EXPECT_EQ(open(), 1u);
    // Two now: after the first panel went, the pointer to it must not block a new one, and the
    // factory is called again.
    EXPECT_EQ(window.made, 2);
}

TYPED_TEST(ClicksTest, OnlyTheCustomTextMessagePanelIsKeptAfterARebindingAndListedOnce)
{
    Poker::CTableInfo info = commonTable(7103);
    this->model.tables().setTablePermanent(info.m_id, info);
    PanelWindow<TypeParam> window(&this->model, info, &this->holder);
    window.setAnimation(false);
    zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    this->settle();
    // The help panel is borrowed as an ordinary living panel; the test then gives it the other
    // role by assigning a member.
    window.toggleCombinationsHelp();
    ASSERT_EQ(window.panels().size(), 1u);
    Poker::gui::IPokerPanel* help = window.panels().front();
    // At this point it is not the window's custom text message panel, so it is refused even though
    // it is alive and listed.
    EXPECT_FALSE(window.reattachPanel(help));
    // The window's custom text message panel, reported twice, is listed once.
    window.m_customTextMessagePanel = help;
    EXPECT_TRUE(window.reattachPanel(help));
    EXPECT_TRUE(window.reattachPanel(help));
    // Opening had already listed the panel, so two accepted reports must leave the size at 1.
    EXPECT_EQ(window.panels().size(), 1u);
    // The list holds plain pointers, so clearing it destroys nothing and help stays usable. With
    // the list empty, the next report has to add the panel itself.
    window.m_panels.clear();
    EXPECT_TRUE(window.reattachPanel(help));
    EXPECT_EQ(window.panels(), std::vector<Poker::gui::IPokerPanel*>{help});
}

TYPED_TEST(ClicksTest, TheAccountPanelNeedsALoginAndTheButtonTogglesIt)
{
    Poker::CTableInfo info = commonTable(7104);
    this->model.tables().setTablePermanent(info.m_id, info);
    PanelWindow<TypeParam> window(&this->model, info, &this->holder);
    window.setAnimation(false);
    zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    this->settle();
    // Logged out, without an application to log in: nothing opens, nothing waits.
    window.showAccountPanel();
    EXPECT_EQ(window.accounts, 0);
    // A refused opening must leave no action behind that could open the panel after a later login.
    EXPECT_FALSE(window.hasPendingAction());
    this->model.loginState().setLoggedIn(true);
    // A null button is enough for this id, so the account route must not depend on the button.
    window.dispatchClick(nullptr, 11754);
    ASSERT_EQ(window.accounts, 1);
    ASSERT_EQ(window.panels().size(), 1u);
    EXPECT_EQ(window.m_accountPanel, window.panels().front());
    // The second press hides it instead of making another.
    window.dispatchClick(nullptr, 11754);
    // The count stays at 1, so the second press found the open panel instead of calling the
    // factory.
    EXPECT_EQ(window.accounts, 1);
    // The window is a local variable, so the login is withdrawn before its destructor runs.
    this->model.loginState().setLoggedIn(false);
}

TYPED_TEST(ClicksTest, TheEmoticonsButtonDoesNothingWhileTheChatSettingTurnsThemOff)
{
    auto window = this->openClicks();
    for (const bool use : {false, true})
    {
        // The window is already open when the setting changes, so the click has to read the
        // current value and not one remembered from opening.
        Poker::cc::CSettings().setBool("Settings/Chat/UseEmoticons", use);
        window->dispatchClick(nullptr, 11719);
        EXPECT_EQ(this->recorded(*window),
                  use ? std::vector<std::string>{"toggleEmoticonsPanel"} : std::vector<std::string>{});
    }
    // The setting outlives the object that wrote it, so it is removed lest a later test inherit
    // true. A failed EXPECT does not end the test, so this line is still reached.
    Poker::cc::CSettings().remove("Settings/Chat/UseEmoticons");
}

}  // namespace

}  // namespace zad_table_dialog_common_clicks_test
