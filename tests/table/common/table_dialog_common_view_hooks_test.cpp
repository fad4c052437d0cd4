// The table window base's hooks in the common logic, on both back ends: "Sound" off mutes the
// program and unticks "/chk-sound", each drawn state posts 75 once when "/btnback" came or went
// (the posting table ignores it), the low-stack check with the no-funds threshold, the own seat
// cleared while the server is known gone, the chat reload held back to the hand's end, "go to
// lobby" opening the exit panel once, the action buttons gone when the turn's time runs out, a
// typed note saved as the window's focus changes, and the rebuy labels refreshed with the
// tournament's record.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/table_hot_keys.h"
#include "base/critical_section.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/combo_box.h"
#include "scl/timer.h"
#include "services/player_note.h"
#include "services/skinned/sound_provider.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/exit/table_exit_panel.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_view_hooks_test
{

namespace
{

using namespace commontest;

constexpr std::uint32_t kTable = 161;

// The back button shown or hidden by the test, as the poker window's refresh does.
template <typename End>
class BackWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    void updateBackButtons() override
    {
        this->calls.push_back("updateBackButtons");
        if (auto* back = Poker::forms::ITableDialogCommon::windowOf(this->m_btnBack.get()))
            back->setVisible(backShown);
    }
    bool backShown = false;
};

// The rebuy labels' refresh recorded.
template <typename End>
class RebuyWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    void updateRebuyInfo() override { this->calls.push_back("updateRebuyInfo"); }
};

template <typename End>
class ViewHooksTest : public CommonWindowTest<End>
{
protected:
    void TearDown() override { Poker::cc::setSoundsMuted(false); }
    std::unique_ptr<BackWindow<End>> openBack(const Poker::CTableInfo& info, CommonWindowOptions options)
    {
        return openAs<BackWindow<End>>(info, std::move(options));
    }
    template <typename W>
    std::unique_ptr<W> openAs(const Poker::CTableInfo& info, CommonWindowOptions options)
    {
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<W>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    // The notifications 75 queued since the last look.
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> taken75()
    {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> out;
        while (auto note = this->model.notifications().take())
            if (note->type() == Poker::cdm::NTTableViewEvent)
                out.push_back(std::move(note));
        return out;
    }
};
TYPED_TEST_SUITE(ViewHooksTest, BothEnds, EndNames);

TYPED_TEST(ViewHooksTest, SoundOffMutesTheProgramAndUnticksTheBox)
{
    CommonWindowOptions options;
    options.bind = {"m_chkSound"};
    auto window = this->open(commonTable(kTable), options);
    window->m_chkSound->setChecked(true, false);
    window->setSound(false);
    EXPECT_TRUE(Poker::cc::soundsMuted);
    EXPECT_FALSE(window->m_chkSound->isChecked());
    EXPECT_FALSE(window->getSound());
    window->setSound(true);
    EXPECT_FALSE(Poker::cc::soundsMuted);
    EXPECT_TRUE(window->m_chkSound->isChecked());
}

TYPED_TEST(ViewHooksTest, AChangedBackButtonIsPostedOnceAndIgnoredByItsOwnTable)
{
    CommonWindowOptions options;
    options.bind = {"m_btnBack"};
    auto window = this->openBack(commonTable(kTable), options);
    auto other = this->openBack(commonTable(kTable + 1), CommonWindowOptions{});
    Poker::forms::ITableDialogCommon::windowOf(window->m_btnBack.get())->setVisible(false);
    (void)this->taken75();
    struct Step
    {
        bool backShown;
        std::size_t posted;
    };
    const Step steps[] = {{true, 1}, {true, 0}, {false, 1}, {false, 0}};
    for (const Step& step : steps)
    {
        window->backShown = step.backShown;
        window->TypeParam::Common::onDrawingGameStateChanged(false);
        auto posted = this->taken75();
        ASSERT_EQ(posted.size(), step.posted);
        if (posted.empty())
            continue;
        EXPECT_EQ(posted[0]->objectId(), kTable);
        // The posting table leaves it; another one refreshes its back buttons.
        window->calls.clear();
        other->calls.clear();
        window->handleNotification(*posted[0]);
        other->handleNotification(*posted[0]);
        EXPECT_TRUE(window->calls.empty());
        EXPECT_EQ(other->calls, std::vector<std::string>{"updateBackButtons"});
    }
}

TYPED_TEST(ViewHooksTest, TheLowStackCheckUsesTheNoFundsThresholdLessOne)
{
    struct Case
    {
        std::uint32_t tournament;
        std::uint32_t flags;
        std::int32_t gameType;
        std::string call;
    };
    const Case cases[] = {
        {900, 0, 'H', "checkLowStack 0"},
        {0, 0x100, 'H', "checkLowStack 0"},
        {0, 0, 'N', "checkLowStack 0"},
    };
    std::uint32_t id = kTable + 10;
    for (const Case& c : cases)
    {
        Poker::CTableInfo info = commonTable(id++, c.tournament);
        info.m_flags |= c.flags;
        info.m_gameType = c.gameType;
        auto window = this->open(info);
        window->calls.clear();
        window->TypeParam::Common::onDrawingGameStateChanged(false);
        ASSERT_FALSE(window->calls.empty());
        EXPECT_EQ(window->calls.back(), c.call);
    }
}

// A drawn state keeps the client's seat while the window has not seen its server go; once it has,
// every drawn state loses the seat (a rummy table keeps it).
TYPED_TEST(ViewHooksTest, TheOwnSeatIsClearedOnlyWhileTheServerIsKnownGone)
{
    const struct
    {
        std::int32_t gameType;
        bool serverGone;
        bool seatKept;
    } rows[] = {{'H', false, true}, {'H', true, false}, {'A', true, true}};
    std::uint32_t id = kTable + 30;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.gameType)) + (row.serverGone ? " gone" : " never connected"));
        Poker::CTableInfo info = commonTable(id++);
        info.m_gameType = row.gameType;
        auto window = this->open(info);
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableState = 1;
        state->clientIdx = 2;
        state->seats[2].id = 42;
        window->gameData()->setGameState(state);
        window->m_serverDisconnected = row.serverGone;
        window->TypeParam::Common::onDrawingGameStateChanged(false);
        ASSERT_NE(window->gameData()->gameState(), nullptr);
        EXPECT_EQ(window->gameData()->gameState()->clientIdx, row.seatKept ? 2u : 255u);
    }
}

// A chat reload held back during a hand runs with the first drawn state at its end.
TYPED_TEST(ViewHooksTest, AHeldBackChatReloadRunsOnceTheHandIsOver)
{
    for (const std::int32_t tableState : {1, 2, 3, 0})
    {
        SCOPED_TRACE(tableState);
        auto window = this->open(commonTable(kTable + 40));
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableState = tableState;
        window->gameData()->setGameState(state);
        window->markRebuildPending();
        // A reload of a page still loading waits for the load's timer: stopped here, it runs
        // again only when a reload was asked for.
        constexpr std::int32_t kPageLoadTimer = Poker::utils::CChatWebViewProvider::kPageLoadTimerId;
        window->killTimer(kPageLoadTimer);
        window->TypeParam::Common::onDrawingGameStateChanged(false);
        const Poker::scl::CTimer* load = window->timerOf(kPageLoadTimer);
        const bool loadWaits = load != nullptr && load->isRunning();
        if (tableState == 1 || tableState == 2)
        {
            EXPECT_TRUE(window->isRebuildPending());
            EXPECT_FALSE(loadWaits);
        }
        else
        {
            // Reloaded from the kept lines, or at the end of the page's load.
            EXPECT_TRUE(!window->isRebuildPending() || loadWaits);
        }
    }
}

TYPED_TEST(ViewHooksTest, GoToLobbyOpensTheExitPanelOnce)
{
    auto window = this->open(commonTable(kTable));
    window->TypeParam::Common::goToLobby(false);
    std::size_t exits = 0;
    for (Poker::gui::IPokerPanel* panel : window->panels())
        exits += dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr ? 1 : 0;
    EXPECT_EQ(exits, 1u);
    // The panel shows once its window has been laid out.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage picture = grabWindowPicture(*window);
    // The lobby button's green (the test skin's panel at the window's top left).
    EXPECT_EQ(picture.pixelColor(30, 30), QColor("#306030"));
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        picture.save(QString(folder) + "/table_exit_" + TypeParam::kName + ".png");
    // With the panel open the next press goes on to the lobby (no application here: nothing).
    window->TypeParam::Common::goToLobby(false);
    window->TypeParam::Common::goToLobby(true);
    exits = 0;
    for (Poker::gui::IPokerPanel* panel : window->panels())
        exits += dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr ? 1 : 0;
    EXPECT_EQ(exits, 1u);
}

TYPED_TEST(ViewHooksTest, TheTileAndCascadeHotKeysAreTakenTilingFirst)
{
    auto window = this->open(commonTable(kTable));
    struct Case
    {
        const char* tile;
        const char* cascade;
        const char* pressed;
        bool taken;
    };
    const Case cases[] = {
        {"Ctrl+T", "Ctrl+K", "Ctrl+T", true},  {"Ctrl+T", "Ctrl+K", "Ctrl+K", true},
        {"Ctrl+T", "Ctrl+K", "Ctrl+J", false}, {"Ctrl+T", "Ctrl+T", "Ctrl+T", true},
        {"", "", "", false},                    {"Shift+Ctrl+F5", "", "Ctrl+Shift+F5", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pressed);
        Poker::gui::CTableHotKeys keys = window->tableHotKeys();
        keys.m_tableTile = c.tile;
        keys.m_tableCascade = c.cascade;
        window->setTableHotKeys(keys);
        // Without an application object nothing is arranged; the key is still the window's.
        EXPECT_EQ(window->TypeParam::Common::onHotKey(0, 0, CStringUtf8(), 0, CStringUtf8(c.pressed)), c.taken);
    }
}

TYPED_TEST(ViewHooksTest, DealerChatBoxAndBacklightFramesFollowTheirOptions)
{
    CommonWindowOptions options;
    options.bind = {"m_chkDealerChat"};
    auto window = this->open(commonTable(kTable), options);
    window->setDisableDealerChatMessages(true);
    EXPECT_FALSE(window->m_chkDealerChat->isChecked());
    window->setDisableDealerChatMessages(false);
    EXPECT_TRUE(window->m_chkDealerChat->isChecked());

    // Player 42 at seat 3: the frame follows the colour; a player not seated changes nothing.
    auto state = std::make_shared<Poker::CClientGameState>(10);
    state->seats[3].id = 42;
    state->tableId = kTable;
    window->Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    auto& frames = window->graphicsData()->seatFrameColours;
    ASSERT_GT(frames.size(), 3u);
    window->setPlayerAvatarBacklight(42, 0xFF102030u);
    EXPECT_EQ(frames[3], 0xFF102030u);
    window->setPlayerAvatarBacklight(43, 0xFF405060u);
    EXPECT_EQ(frames[3], 0xFF102030u);
    window->removePlayerAvatarBacklight(42);
    EXPECT_EQ(frames[3], 0u);
    // Hiding an unseated player's avatar only stores the mark.
    window->setPlayerAvatarHidden(43, true);
    EXPECT_TRUE(window->isPlayerAvatarHidden(43));
}

// The turn countdown of the table window base: the action buttons stay while time is left and go
// with the tick that finds none.
TYPED_TEST(ViewHooksTest, TheActionButtonsGoWhenTheTurnsTimeRunsOut)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind";
    auto window = this->open(commonTable(kTable + 60), options);
    ASSERT_FALSE(window->m_actionButtons.empty());
    auto* button = dynamic_cast<Poker::scl::IButton*>(window->m_actionButtons.front().get());
    ASSERT_NE(button, nullptr);
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    auto state = std::make_shared<Poker::CClientGameState>(helper->tableInfo().m_seats);
    state->seats[2].id = 1001;
    state->clientIdx = 2;
    state->tableId = window->tableKey();
    helper->setGameState(state);
    button->buttonWindow()->setVisible(true);
    helper->setTurnDurationMs(10000);
    helper->startTurnClock();
    struct Tick
    {
        std::int64_t advanceMs;
        bool shown;
    };
    const Tick ticks[] = {{0, true}, {9999, true}, {1, false}};
    for (const Tick& tick : ticks)
    {
        this->clock.advance(tick.advanceMs);
        ASSERT_TRUE(window->onTableTimer(Poker::gui::ITableDialogBase::kTurnTimer));
        EXPECT_EQ(!button->buttonWindow()->isHidden(), tick.shown) << tick.advanceMs;
    }
}

// Whichever way the window's focus goes, a note still waiting for its save timer is saved then;
// without one nothing is saved.
TYPED_TEST(ViewHooksTest, AFocusChangeSavesTheTypedNoteAtOnce)
{
    struct Case
    {
        bool activated;
        bool typed;
    };
    const Case cases[] = {{false, true}, {true, true}, {false, false}};
    constexpr std::int32_t kNoteTimer = 9083;
    std::uint32_t player = 70;
    for (const Case& c : cases)
    {
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        Poker::cc::CAppManager app(nullptr, CStringUtf8(), runtime.path());
        CommonWindowOptions options;
        options.bind = {"m_noteWindow", "m_cmbPlayers"};
        auto window = this->open(commonTable(kTable + 70 + player), options);
        window->setAppManager(&app);
        ++player;
        window->m_cmbPlayers->addItem("bob", player);
        window->m_cmbPlayers->setCurrentIndex(0);
        window->onSelChange(window->m_cmbPlayers.get(), 0);
        Poker::forms::ITableDialogCommon::windowOf(window->m_noteWindow.get())->setText("calls light");
        if (c.typed)
            window->onChange(window->m_noteWindow.get());
        ASSERT_EQ(window->timerOf(kNoteTimer) != nullptr, c.typed);
        static_cast<Poker::scl::IForm&>(*window).formActivated(c.activated, c.activated);
        EXPECT_EQ(window->timerOf(kNoteTimer), nullptr);
        const Poker::cc::CPlayerNote* note = app.findPlayerNote(player);
        ASSERT_EQ(note != nullptr, c.typed) << c.activated;
        if (note != nullptr)
        {
            EXPECT_STREQ(note->note().c_str(), "calls light");
        }
        window.reset();
    }
}

// A changed tournament record refreshes the rebuy labels only for the table's own tournament and
// only where it offers rebuys (an unknown tournament offers none).
TYPED_TEST(ViewHooksTest, TheTournamentsRecordRefreshesTheRebuyLabelsWhereItHasRebuys)
{
    constexpr std::uint32_t kTournament = 9301;
    struct Case
    {
        std::uint32_t tableTournament;
        bool known;
        std::uint32_t flags;
        std::uint32_t notified;
        bool refreshed;
    };
    const Case cases[] = {
        {kTournament, true, 0x1000, kTournament, true},
        {kTournament, true, 0x1000 | 0x4000, kTournament, true},
        {kTournament, true, 0x4000, kTournament, false},
        {kTournament, true, 0x1000, kTournament + 1, false},
        {kTournament + 2, false, 0, kTournament + 2, false},
        {0, false, 0, 0, false},
    };
    std::uint32_t id = kTable + 80;
    for (const Case& c : cases)
    {
        if (c.known)
        {
            zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
            this->model.tournaments().findOrCreateTournament(c.tableTournament).record.m_flags = c.flags;
        }
        // With a late-registration label the level labels leave the rebuy labels alone.
        CommonWindowOptions options;
        options.bind = {"m_lblLateRegistrationTime"};
        auto window = this->template openAs<RebuyWindow<TypeParam>>(commonTable(id++, c.tableTournament), options);
        window->calls.clear();
        window->handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentChanged, c.notified));
        const bool refreshed =
            std::find(window->calls.begin(), window->calls.end(), "updateRebuyInfo") != window->calls.end();
        EXPECT_EQ(refreshed, c.refreshed) << std::hex << c.flags << " " << std::dec << c.notified;
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_view_hooks_test
