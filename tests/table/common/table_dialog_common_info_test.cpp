// The information area of the table window on both back ends: the tabs and the groups they show,
// the unread chat labels, the notes' players list, seat emojis and the wait-list label.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include "app/ui_idiom.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "scl/timer.h"
#include "table/common/table_forms.h"
#include "table/graphics/table_graphics_data_base.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_info_test
{

namespace
{

using namespace commontest;

// Tests the table window's information area by binding just the controls a case needs, drawing a
// small game state and calling the window's real update code. The controls are looked up by member
// name and their visibility and text are read back. Many cases run in a loop on one window, so
// each loop first resets what the previous case could have left behind. The chat options are read
// from settings redirected to a temporary directory.
constexpr std::uint32_t kTable = 151;

template <typename End>
class InfoAreaTest : public CommonWindowTest<End>
{
protected:
    using Window = typename CommonWindowTest<End>::Window;
    // The chat options come from the user's settings: this test's own, not those other test
    // programs running beside it write.
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        // The redirection has to come before a test opens its window, since the chat options are
        // read from there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    QTemporaryDir m_settings;
    // The drawn state: the client at seat 0, the others as given (id, nick).
    static void seatPlayers(Window& window, const std::vector<std::pair<std::uint32_t, const char*>>& others,
                            std::uint32_t flags = 0)
    {
        // Six seats with the client at seat 0 leave room for five others; entry i goes to seat i +
        // 1, so the first of them sits at seat 1.
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->clientIdx = 0;
        state->seats[0].id = 1;
        state->seats[0].nk = "me";
        for (std::size_t i = 0; i < others.size(); ++i)
        {
            state->seats[i + 1].id = others[i].first;
            state->seats[i + 1].nk = others[i].second;
        }
        state->tableId = kTable;
        // The qualified call reaches the base dialog's game data helper, which the window's own
        // code reads when it fills lists and finds seats.
        window.Poker::gui::ITableDialogBase::gameData()->setGameState(state);
        (void)flags;
    }
    static bool visible(Window& window, const char* member)
    {
        // A member that was not bound counts as hidden, so the result is false and not a crash.
        Poker::scl::IWindow* native = Poker::forms::ITableDialogCommon::windowOf(window.controlNamed(member));
        return native != nullptr && native->isValid() && native->isVisible();
    }
    static void setVisible(Window& window, const char* member, bool shown)
    {
        // Unlike the read above, this needs a bound control, because the window is used without a
        // check.
        Poker::forms::ITableDialogCommon::windowOf(window.controlNamed(member))->setVisible(shown);
    }
};
TYPED_TEST_SUITE(InfoAreaTest, BothEnds, EndNames);

TYPED_TEST(InfoAreaTest, EachTabShowsItsGroupAndHidesTheOthers)
{
    // The order here fixes the digit positions of the expected strings: in "00000011000" the two
    // ones are the seventh and eighth entries, m_noteWindow and m_cmbPlayers.
    const std::vector<const char*> members = {"m_chatEdit",     "m_chatWindow",  "m_chkDealerChat",
                                              "m_btnEmoticons", "m_btnSpecialChatFeatures",
                                              "m_btnSpecialChatFeaturesSeatedOnly", "m_noteWindow",
                                              "m_cmbPlayers",   "m_statWindow",  "m_btnResetStat",
                                              "m_infoWindow"};
    CommonWindowOptions options;
    options.bind = std::set<std::string>(members.begin(), members.end());
    auto window = this->open(commonTable(kTable), options);
    // The shown members of each tab, in the order above (1 shown); the chat and notes tabs hide the
    // information view, which shares their place (it lay over the chat's lines); -1 leaves it alone.
    const std::map<std::int32_t, std::string> cases = {
        {11648, "11111100000"}, {11718, "00000011000"}, {11649, "00000000110"},
        {11654, "00000000001"}, {-1, "00000000001"},
    };
    for (const auto& [id, expected] : cases)
    {
        SCOPED_TRACE(id);
        // With everything shown before each click, a hidden control can only have been hidden by
        // that click.
        for (const char* member : members)
            this->setVisible(*window, member, true);
        // Naming the class runs the real tab code instead of the test window's override, which
        // records the call.
        window->TypeParam::Common::onTabButtonClicked(id);
        std::string shown;
        for (const char* member : members)
            shown += this->visible(*window, member) ? '1' : '0';
        EXPECT_EQ(shown, expected);
    }
}

TYPED_TEST(InfoAreaTest, UnreadLabelsShowTheirCountsOnlyBesideShownButtons)
{
    CommonWindowOptions options;
    options.bind = {"m_lblLobbyChatUnread", "m_lblTableChatUnread", "m_btnExpandLobbyChat", "m_btnExpandTableChat"};
    auto window = this->open(commonTable(kTable), options);
    // Two lobby lines of another player.
    for (int i = 0; i < 2; ++i)
    {
        Poker::CChatMessageInfo line;
        line.m_authorId = 77;
        line.m_message = "hi";
        // The two lines get different times, ending in 00 and 01.
        line.m_creationTime = std::string("2026-01-01 00:00:0" + std::to_string(i)).c_str();
        this->model.chatFloodControl().addMessage(line);
    }
    struct Case
    {
        bool lobbyButton, tableButton;
        std::int32_t tableCount;
        bool lobbyShown, tableShown;
        const char* tableText;
    };
    // A label needs both its button shown and a count above 0. The rows depend on their order: the
    // last one expects the "5" that the row before it wrote.
    const Case cases[] = {
        {true, true, 5, true, true, "5"},
        {false, true, 5, false, true, "5"},
        {true, false, 5, true, false, "5"},
        {true, true, 0, true, false, "5"},  // a count of 0 leaves the text as it was
    };
    for (const Case& c : cases)
    {
        this->setVisible(*window, "m_btnExpandLobbyChat", c.lobbyButton);
        this->setVisible(*window, "m_btnExpandTableChat", c.tableButton);
        window->m_unreadTableChatCount = c.tableCount;
        // No tab has the id -1, so this refreshes the unread labels without choosing a tab.
        window->TypeParam::Common::onTabButtonClicked(-1);
        EXPECT_EQ(this->visible(*window, "m_lblLobbyChatUnread"), c.lobbyShown);
        EXPECT_EQ(this->visible(*window, "m_lblTableChatUnread"), c.tableShown);
        // The lobby text is "2" in each row, even where the label is hidden: the text follows the
        // count and only the visibility follows the button.
        EXPECT_EQ(std::string(window->m_lblLobbyChatUnread->staticWindow()->text().c_str()), "2");
        EXPECT_EQ(std::string(window->m_lblTableChatUnread->staticWindow()->text().c_str()), c.tableText);
    }
}

TYPED_TEST(InfoAreaTest, TheNotesListHoldsTheOtherPlayersByNameAndKeepsTheSelection)
{
    CommonWindowOptions options;
    options.bind = {"m_noteWindow", "m_cmbPlayers"};
    auto window = this->open(commonTable(kTable), options);
    this->seatPlayers(*window, {{20, "bob"}, {21, "Bob"}, {5, "bob"}, {9, "anna"}});
    window->TypeParam::Common::fillPlayersComboBox();
    Poker::scl::IComboBox* players = window->m_cmbPlayers.get();
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < players->count(); ++i)
        rows.push_back(std::string(players->itemText(i).c_str()) + " " + std::to_string(players->itemData(i)));
    // Names sort by character code, so "Bob" comes before "anna" and "bob", and equal names sort
    // by id, 5 before 20. The client, "me", is left out.
    EXPECT_EQ(rows, (std::vector<std::string>{"Bob 21", "anna 9", "bob 5", "bob 20"}));
    EXPECT_EQ(players->currentIndex(), 0);
    // The selection is kept by its name across a refill.
    players->setCurrentIndex(1);
    this->seatPlayers(*window, {{9, "anna"}, {30, "Ann"}});
    window->TypeParam::Common::fillPlayersComboBox();
    ASSERT_EQ(players->count(), 2);
    EXPECT_EQ(std::string(players->itemText(players->currentIndex()).c_str()), "anna");
}

TYPED_TEST(InfoAreaTest, AnAnonymousTableHasNoNotesList)
{
    CommonWindowOptions options;
    options.bind = {"m_noteWindow", "m_cmbPlayers"};
    Poker::CTableInfo info = commonTable(kTable);
    // This flag makes the table anonymous; it is set before the window opens because the window is
    // built from this record.
    info.m_flags |= 0x40;
    auto window = this->open(info, options);
    this->seatPlayers(*window, {{20, "bob"}});
    window->TypeParam::Common::fillPlayersComboBox();
    // Bob is seated, so an empty list here comes from the flag and not from a lack of players.
    EXPECT_EQ(window->m_cmbPlayers->count(), 0);
}

TYPED_TEST(InfoAreaTest, SeatEmojisFromTheSkinAndBadOnesShowNothing)
{
    auto window = this->open(commonTable(kTable));
    this->seatPlayers(*window, {{500, "bob"}});
    struct Case
    {
        std::uint32_t author;
        const char* text;
        bool shown;
    };
    // Seat 1 holds player 500; element 3 is the first one with that id (yellow).
    const Case cases[] = {
        {500, "3", true}, {500, "x", false}, {500, "0", false}, {500, "", false},
        {500, "9", false}, {500, "4", false}, {600, "3", false}, {500, "99999999999", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.author));
        Poker::CChatMessageInfo line;
        line.m_authorId = c.author;
        line.m_message = c.text;
        // A timer left running by the successful first row would make the later rows look as if
        // they had shown something.
        if (Poker::scl::CTimer* running = window->timerOf(9096))
            running->stop();
        EXPECT_EQ(window->placeSeatEmoji(line), c.shown);
        Poker::scl::CTimer* timer = window->timerOf(9096);
        EXPECT_EQ(timer != nullptr && timer->isRunning(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(timer->intervalMs(), 5000);
            // The pictures are kept by seat, so player 500's is under 1; the pixel's colour proves
            // that the yellow element was chosen.
            EXPECT_EQ(window->graphicsData()->seatEmojiImages.at(1).pixmap().toImage().pixelColor(5, 5), QColor("#FFCC00"));
        }
    }
}

TYPED_TEST(InfoAreaTest, TheWaitListLabelTellsThePlaceOrTheNextOne)
{
    CommonWindowOptions options;
    options.bind = {"m_lblWaitListState", "m_btnJoinWaitList", "m_btnLeaveWaitList"};
    auto window = this->open(commonTable(kTable), options);
    this->model.playerState().setPlayerId(1001);
    // Player 900 waits first, which puts the client second whenever it is added.
    this->model.tables().addToWaitList(kTable, 900, "x", "X");
    struct Case
    {
        bool join, leave, listed;
        const char* text;
    };
    // The text needs the button and the list to agree. Leave shown and the client listed gives its
    // place, 2 of 2; join shown and the client not listed gives the place it would get, one
    // waiting plus one. A mismatch gives no text.
    const Case cases[] = {
        {false, true, true, "Wait list: 2 of 2"},
        {true, false, false, "Join as 2"},
        {true, false, true, ""},
        {false, true, false, ""},
        {false, false, false, ""},
    };
    for (const Case& c : cases)
    {
        // The wait list carries over from case to case, so each one sets the client's membership
        // explicitly; the last removes a player who is already gone.
        if (c.listed)
            this->model.tables().addToWaitList(kTable, 1001, "alice", "Alice");
        else
            this->model.tables().removeFromWaitList(kTable, 1001);
        this->setVisible(*window, "m_lblWaitListState", true);
        this->setVisible(*window, "m_btnJoinWaitList", c.join);
        this->setVisible(*window, "m_btnLeaveWaitList", c.leave);
        // A leftover "old" would reveal a case in which the label was not rewritten.
        window->m_lblWaitListState->staticWindow()->setText("old");
        window->TypeParam::Common::updateWaitListLabel();
        EXPECT_EQ(std::string(window->m_lblWaitListState->staticWindow()->text().c_str()), c.text);
    }
}

// The wallet's node as the program's forms are asked for it.
class WalletForms : public Poker::forms::ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    // Drops the callback uncalled; the wallet test opens no boxes, so nothing waits for it.
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    Poker::gui::IPokerPanel* makeWalletPanel(Poker::gui::IPokerDialog&, Poker::gui::IPokerDialog&,
                                             const CStringUtf8& node) override
    {
        // The node is recorded and no panel is made, so each request leaves exactly one entry.
        nodes.push_back(node.c_str());
        return nullptr;
    }
    std::vector<std::string> nodes;
};

TYPED_TEST(InfoAreaTest, TheWalletAsksForItsNodeOnlyOnceLoggedIn)
{
    auto window = this->open(commonTable(kTable));
    WalletForms forms;
    Poker::forms::ITableForms::install(&forms);
    // Logged out, without a login dialog: nothing is asked.
    window->showWalletPanel();
    EXPECT_TRUE(forms.nodes.empty());
    this->model.loginState().setLoggedIn(true);
    window->showWalletPanel();
    // The idiom applies to the whole process, so it goes back to desktop right after the one call
    // that needs it.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    window->showWalletPanel();
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    // The forms object is local to this test and has to be uninstalled before it goes out of
    // scope.
    Poker::forms::ITableForms::install(nullptr);
    this->model.loginState().setLoggedIn(false);
    // Two entries for three calls: the logged-out one asked for nothing, and the phone idiom added
    // its suffix to the node name.
    EXPECT_EQ(forms.nodes, (std::vector<std::string>{"/wallet_table_panel", "/wallet_table_panel_xphone"}));
}

}  // namespace

}  // namespace zad_table_dialog_common_info_test
