// The panels over a table that the window looks after as they close, on both back ends: the
// Spin&Go prize slot machine (made by stand-in forms), the chat panels and the casino mini-games
// window (a stand-in the forms make).

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/critical_section.h"
#include "base/date_time.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_seat_panels_test
{

namespace
{

using namespace commontest;
using Poker::forms::CSpinAndGoSlotMachineDraw;
using Poker::forms::ITableDialogCommon;
using Poker::forms::ITableForms;

constexpr std::uint32_t kTournament = 4400;
constexpr std::uint32_t kMe = 1001;

template <typename End>
using PanelBase =
    std::conditional_t<End::kKind == 0, Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;

// A slot machine that counts how often it was stopped.
template <typename End>
class SlotMachineStandIn : public PanelBase<End>, public Poker::forms::ISpinAndGoSlotMachinePanel
{
public:
    explicit SlotMachineStandIn(Poker::gui::CPokerDialogsHolder* holder) : PanelBase<End>(nullptr, nullptr, holder, true)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogId() const override { return "/slot-machine-stand-in"; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    int starts = 0;
    int stops = 0;
};

// The mini-games window: a panel of the table's skin, made over the window or left unplaced.
template <typename End>
class MiniGamesStandIn : public PanelBase<End>
{
public:
    explicit MiniGamesStandIn(Poker::gui::CPokerDialogsHolder* holder) : PanelBase<End>(nullptr, nullptr, holder, true)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/customtextmessagepanel"; }
    CStringUtf8 getDialogId() const override { return "/mini-games-stand-in"; }
};

template <typename End>
class PanelForms : public ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    Poker::gui::IPokerPanel* makeSpinAndGoSlotMachinePanel(Poker::gui::IPokerDialog& table,
                                                           const CSpinAndGoSlotMachineDraw& draw) override
    {
        draws.push_back(draw);
        slotMachine = new SlotMachineStandIn<End>(dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&table));
        return slotMachine;
    }
    Poker::gui::IPokerDialog* makeMiniGamesDialog(Poker::gui::IPokerDialog& table, std::uint32_t id) override
    {
        ids.push_back(id);
        auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&table);
        if (!placeMiniGames)
            return new MiniGamesStandIn<End>(holder);
        Poker::gui::IPokerPanel* made = table.createPanel(
            dynamic_cast<Poker::scl::IWindow*>(&table), [holder] { return new MiniGamesStandIn<End>(holder); },
            true, true);
        return dynamic_cast<Poker::gui::IPokerDialog*>(made);
    }
    std::vector<CSpinAndGoSlotMachineDraw> draws;
    SlotMachineStandIn<End>* slotMachine = nullptr;
    std::vector<std::uint32_t> ids;
    bool placeMiniGames = true;
};

// The test window with a login the test answers.
template <typename End>
class PanelsWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    bool requestLogin() override
    {
        ++logins;
        return true;
    }
    int logins = 0;
};

template <typename End>
class SeatPanelsTest : public CommonWindowTest<End>
{
protected:
    using Window = PanelsWindow<End>;
    void SetUp() override
    {
        ITableForms::install(&forms);
        this->model.playerState().setPlayerId(kMe);
    }
    void TearDown() override { ITableForms::install(nullptr); }

    std::unique_ptr<Window> window(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        this->model.tables().setTablePermanent(info.m_id, info);
        auto made = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        made->setAnimation(false);
        zad::test::openHost(*made, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return made;
    }
    void tournament(std::int32_t prizeDistribution)
    {
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kTournament).record;
        record.m_id = kTournament;
        record.m_prizeDistribution = prizeDistribution;
    }
    static bool inPanels(Window& window, Poker::gui::IPokerPanel* panel)
    {
        return std::count(window.m_panels.begin(), window.m_panels.end(), panel) == 1;
    }
    // A panel the test made and the window did not close and delete.
    static void dispose(Poker::gui::IPokerDialog* dialog)
    {
        if (Poker::gui::IPokerDialog::isAlive(dialog))
            delete dialog;
    }

    PanelForms<End> forms;
};
TYPED_TEST_SUITE(SeatPanelsTest, BothEnds, EndNames);

// The slot machine shows over a Spin&Go table through the forms, stops and hides on a press
// elsewhere, and its close clears the prize-draw mark and draws the table again from its skin
// with the prize-pool label; at a tournament of another kind the mark stays.
TYPED_TEST(SeatPanelsTest, TheSlotMachineCoversASpinAndGoTableUntilItCloses)
{
    for (const std::int32_t kind : {'P', 'T'})
    {
        SCOPED_TRACE(kind == 'P' ? "Spin&Go" : "another tournament");
        this->tournament(kind);
        CommonWindowOptions options;
        options.bind = {"m_lblPrizePool"};
        auto window = this->window(commonTable(kind == 'P' ? 4401 : 4402, kTournament), options);
        ASSERT_TRUE(window->isValid());
        Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
        window->setSlotMachineShown(true);
        EXPECT_TRUE(helper->prizePoolHidden());

        window->showSpinAndGoSlotMachine(CSpinAndGoSlotMachineDraw{500, {100, 500, 1000}});
        SlotMachineStandIn<TypeParam>* slot = this->forms.slotMachine;
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(this->forms.draws.size(), 1u);
        EXPECT_EQ(this->forms.draws[0].drawnPrize, 500);
        EXPECT_EQ(this->forms.draws[0].values, (std::vector<std::int64_t>{100, 500, 1000}));
        ASSERT_TRUE(this->inPanels(*window, slot));
        Poker::scl::IWindow* slotWindow = slot->panelWindow();
        ASSERT_TRUE(slotWindow != nullptr && slotWindow->isValid());

        // A press away from it stops the reel and hides the machine.
        const Poker::scl::CPosition rect = slotWindow->windowRect();
        const Poker::scl::CPoint away{rect.x + rect.width + 20, rect.y + rect.height + 20};
        window->closeSceneOverlays(away);
        EXPECT_EQ(slot->stops, 1);
        EXPECT_TRUE(slot->hiding);

        Poker::scl::IWindow* label = ITableDialogCommon::windowOf(window->m_lblPrizePool.get());
        ASSERT_TRUE(label != nullptr && label->isValid());
        label->setVisible(false);
        const Poker::gui::CTableGraphicsDataBase* before = window->graphicsData();
        window->unregisterPokerDialog(slot, slot->getDialogId(), 0);
        EXPECT_FALSE(this->inPanels(*window, slot));
        EXPECT_EQ(helper->prizePoolHidden(), kind != 'P');
        // Drawn again: new drawing data, and the label since the drawing has no picture font.
        EXPECT_EQ(window->graphicsData() != before, kind == 'P');
        label = ITableDialogCommon::windowOf(window->m_lblPrizePool.get());
        EXPECT_EQ(label != nullptr && label->isValid() && !label->isHidden(), kind == 'P');
        this->dispose(slot);
        this->forms.slotMachine = nullptr;
        this->forms.draws.clear();
    }
}

// A chat panel closed with any code but -1 is only hidden: it stays the window's one chat panel
// and the expand button comes back, unless another tab is up or the player is to act (then the
// tabs go too); a close with -1 lets it go.
TYPED_TEST(SeatPanelsTest, AHiddenChatPanelStaysTheWindowsChatPanel)
{
    CommonWindowOptions options;
    options.bind = {"m_btnExpandChat", "m_btnExpandChatWithIndicator"};
    auto window = this->window(commonTable(4410), options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* expand = ITableDialogCommon::windowOf(window->m_btnExpandChat.get());
    Poker::scl::IWindow* indicator = ITableDialogCommon::windowOf(window->m_btnExpandChatWithIndicator.get());
    ASSERT_TRUE(expand != nullptr && expand->isValid());
    window->toggleChatPanel(false, false, false, -1);
    const auto chatPanels = [&]
    {
        return std::count_if(window->m_panels.begin(), window->m_panels.end(), [](Poker::gui::IPokerPanel* panel)
                             { return dynamic_cast<Poker::forms::ITableChatPanel*>(panel) != nullptr; });
    };
    ASSERT_EQ(chatPanels(), 1);
    Poker::gui::IPokerPanel* chat = *std::find_if(window->m_panels.begin(), window->m_panels.end(),
                                                  [](Poker::gui::IPokerPanel* panel)
                                                  { return dynamic_cast<Poker::forms::ITableChatPanel*>(panel); });
    Poker::gui::IPokerDialog* dialog = chat->panelDialog();

    expand->setVisible(false);
    window->unregisterPokerDialog(dialog, dialog->getDialogId(), 1);
    EXPECT_EQ(chatPanels(), 1);
    EXPECT_FALSE(expand->isHidden());
    // Shown again from the panel it kept, not a second one.
    window->toggleChatPanel(false, false, false, -1);
    EXPECT_EQ(chatPanels(), 1);

    // The player is to act at a window that hides its tabs then.
    window->m_hideTabsOnAction = true;
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableId = 4410;
    state->tableState = 1;
    state->clientIdx = 1;
    state->activeIdx = 1;
    state->seats[1].id = kMe;
    state->seats[1].flags = Poker::CBaseSeat::kInHand;
    state->available = {'c', 'f'};
    state->secPerMove = 20;
    state->receivedAt = zad::base::utcNowAsString();
    helper->setGameState(state);
    helper->setTurnDurationMs(15000);
    helper->startTurnClock();
    helper->updateTurnCountdown();
    ASSERT_TRUE(helper->canClientAct());
    indicator->setVisible(true);
    window->calls.clear();
    window->unregisterPokerDialog(dialog, dialog->getDialogId(), 1);
    EXPECT_TRUE(expand->isHidden());
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_EQ(chatPanels(), 1);
    EXPECT_EQ(window->calls, std::vector<std::string>{"onTabButtonClicked -1"});

    window->unregisterPokerDialog(dialog, dialog->getDialogId(), -1);
    EXPECT_EQ(chatPanels(), 0);
    this->dispose(dialog);
}

// The mini-games window: made after the login for the table (the tournament at a tournament
// table), one at a time, the show and hide buttons following it; the hide button and the
// window's own close forget it; one without a window is not kept.
TYPED_TEST(SeatPanelsTest, TheMiniGamesWindowComesAfterTheLoginAndIsForgottenWhenItCloses)
{
    CommonWindowOptions options;
    options.bind = {"m_btnShowMiniGames", "m_btnHideMiniGames"};
    auto window = this->window(commonTable(4420), options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* show = ITableDialogCommon::windowOf(window->m_btnShowMiniGames.get());
    ASSERT_TRUE(show != nullptr && show->isValid());

    window->toggleMiniGames(11771);
    EXPECT_EQ(window->logins, 1);
    EXPECT_TRUE(this->forms.ids.empty());
    this->model.loginState().setLoggedIn(true);
    window->runPendingAction();
    ASSERT_EQ(this->forms.ids, std::vector<std::uint32_t>{4420});
    Poker::gui::IPokerDialog* games = window->miniGamesDialog();
    ASSERT_NE(games, nullptr);
    EXPECT_TRUE(show->isHidden());
    // One at a time.
    window->toggleMiniGames(11771);
    EXPECT_EQ(this->forms.ids.size(), 1u);
    EXPECT_EQ(window->miniGamesDialog(), games);

    // Its own close forgets it and brings the show button back.
    window->unregisterPokerDialog(games, games->getDialogId(), 0);
    EXPECT_EQ(window->miniGamesDialog(), nullptr);
    EXPECT_FALSE(show->isHidden());
    this->dispose(games);

    // The hide button closes the one open.
    window->toggleMiniGames(11771);
    games = window->miniGamesDialog();
    ASSERT_NE(games, nullptr);
    window->toggleMiniGames(11772);
    EXPECT_EQ(window->miniGamesDialog(), nullptr);
    EXPECT_FALSE(show->isHidden());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    this->dispose(games);

    // A window the forms could not place is not kept.
    this->forms.placeMiniGames = false;
    window->toggleMiniGames(11771);
    EXPECT_EQ(this->forms.ids.size(), 3u);
    EXPECT_EQ(window->miniGamesDialog(), nullptr);

    // At a tournament table the tournament's id.
    this->forms.placeMiniGames = true;
    this->tournament('T');
    auto tournamentWindow = this->window(commonTable(4421, kTournament), options);
    tournamentWindow->toggleMiniGames(11771);
    EXPECT_EQ(this->forms.ids.back(), kTournament);
    this->dispose(tournamentWindow->miniGamesDialog());
    this->model.loginState().setLoggedIn(false);
}

}  // namespace

}  // namespace zad_table_dialog_common_seat_panels_test
