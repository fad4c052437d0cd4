// The windows of the client opened on the default skin the build puts beside the program, with the
// skin's gap hook listening: every node a window's set-up reads, every picture a node names and
// every text key it shows must be in the skin. The table window opens at every seat count the room
// deals on both drawing back ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QApplication>
#include <QFontMetrics>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "gui/action_button.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "gui/skin_gaps.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "history/table_game_selector_panel.h"
#include "history/table_preview_container_panel.h"
#include "history/table_preview_dialog.h"
#include "history/table_replay_dialog_impl.h"
#include "lobby/dialogs/about_dialog.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "lobby/dialogs/support_dialog.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "lobby/shell/main_lobby_more_menu_panel.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "options/player_account_nav_controller_panel.h"
#include "options/player_account_panel_base.h"
#include "options/player_account_table_panel.h"
#include "scl/view_stack_controller.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "datamodel/tables_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/table_player_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_cache_counts.h"
#include "scl/image_list.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "table/dialogs/wait_list_confirmation_dialog.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/time_bar.h"
#include "table/panels/score_board/tbt_score_board_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/client/default_skin_nodes_read.h"
#include "tests/client/default_skin_walk_kit.h"
#include "tests/support/game_room.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_window.h"
#include "tests/support/manual_clock.h"
#include "tests/support/raw_key_texts.h"
#include "tests/support/spin_until.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/common/table_forms.h"
#include "table/window/table_dialog_base.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "utils/skinned/formatter_model.h"
#include "base/date_time.h"
#include "utils/skinned/stat_rows.h"
#include "utils/skinned/text_formatter.h"
#include "datamodel/game_record.h"
#include "datamodel/player_tournament_summary.h"
#include "tournaments/registration/spin_and_go_slot_machine_panel.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/tournament_info_ex.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"

namespace
{

using zad::base::CStringUtf8;

using defaultskinwalk::contrastOf;
using defaultskinwalk::expectNoGaps;
using defaultskinwalk::expectReadableDialog;
using defaultskinwalk::gapTexts;
using defaultskinwalk::loadDefaultSkin;

void keepPicture(const QImage& picture, const std::string& name)
{
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/" + QString::fromStdString(name) + ".png");
}

// The table window's common class with its own skin binding and its own table graphics loading
// (the harness's fixture layout is bypassed): what the program's table window reads of the skin.
template <typename End>
class SkinnedTableWindow : public commontest::CommonTestWindow<End>
{
public:
    SkinnedTableWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info,
                       Poker::gui::CPokerDialogsHolder* holder)
        : commontest::CommonTestWindow<End>(model, info, holder, options())
    {
    }

    // The texts the window reads: its table skin's strings over the program's.
    const Poker::gui::CSkinLS* skinTexts() const { return this->tableDialog(); }
    // The statistics list the skin binding set up.
    Poker::scl::ITouchedListView* statisticsList() const { return this->m_statListView.get(); }
    // The information area as the program's window shows it: the selected tab's controls, the
    // others hidden (the harness only records the call).
    void onTabButtonClicked(std::int32_t id) override { End::Common::onTabButtonClicked(id); }

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8& node,
                               Poker::scl::CResizePolicy& rule) override
    {
        End::Common::loadTableGraphicsData(data, node, rule);
    }

private:
    static commontest::CommonWindowOptions options()
    {
        commontest::CommonWindowOptions made;
        made.commonBinding = true;
        return made;
    }
};

// A hand at table `tableId`, a seat per name (an empty name leaves the seat free), each seated
// player in the hand with two hidden cards and a stack of its own; nobody's turn, no client.
template <std::size_t Seats>
Poker::CClientGameState handOf(std::uint32_t tableId, std::uint32_t gameId, const char* const (&names)[Seats],
                               std::int32_t tableState)
{
    Poker::CClientGameState state(Seats);
    state.tableId = tableId;
    state.gameId = gameId;
    state.gameType = 'H';
    state.tableState = tableState;
    state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    state.activeIdx = Poker::CClientGameStateBase::kNoSeat;
    for (std::size_t seat = 0; seat < Seats; ++seat)
    {
        if (names[seat][0] == 0)
            continue;
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 500 + static_cast<std::uint32_t>(seat);
        s.nk = CStringUtf8(names[seat]);
        s.dn = s.nk;
        s.cash = 1000 + 250 * static_cast<std::int64_t>(seat);
        s.flags = 0x2;
        s.cards.assign({-1, -1});
    }
    return state;
}

// A six-seat hand with the player ("alice") at seat 3, its cards known, two seats free.
Poker::CClientGameState seatedHand(std::uint32_t tableId, std::uint32_t gameId)
{
    const char* const names[] = {"Ada", "Bruno", "", "alice", "Emeka", ""};
    Poker::CClientGameState state = handOf(tableId, gameId, names, 1);
    state.clientIdx = 3;
    state.dealerIdx = 0;
    state.seats[3].cards.assign({48, 49});
    return state;
}

// Whether the window shows its sit-down hint (false when it has none).
bool sitDownHintShown(QObject* window)
{
    for (QWidget* child : window->findChildren<QWidget*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        if (control != nullptr && control->controlId() == 11628 && child->isVisible())
            return true;
    }
    return false;
}

template <typename End>
class DefaultSkinTableWalk : public testing::Test
{
protected:
    static void SetUpTestSuite() { loadDefaultSkin(); }
    void SetUp() override
    {
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::gui::clearSkinGaps();
    }
    void TearDown() override
    {
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        Poker::cc::setUiIdiom(idiom);
    }

    // A cash table of `seats` seats, opened at `size`; a game type other than 0 replaces the
    // table's own, a tournament other than 0 makes it that tournament's table.
    std::unique_ptr<SkinnedTableWindow<End>> open(std::uint32_t id, std::uint32_t seats,
                                                  QSize size = QSize(zad::test::kTableWidth, zad::test::kTableHeight),
                                                  std::int32_t gameType = 0, std::uint32_t tour = 0)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(id, seats);
        if (gameType != 0)
            info.m_gameType = gameType;
        info.m_tour = tour;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<SkinnedTableWindow<End>>(&model, info, &holder);
        window->setAnimation(false);
        zad::test::openHost(*window, size);
        QCoreApplication::processEvents();
        return window;
    }
    // A running multi-table play-money tournament of that id in the cache; `more` gives its record
    // the rest.
    void runningTournament(std::uint32_t tour, const std::function<void(Poker::CTournamentInfoEx&)>& more = {})
    {
        zad::base::CCriticalSectionLock lock(model.tournaments().lock());
        Poker::CTournamentInfoEx& record = model.tournaments().findOrCreateTournament(tour).record;
        record.m_id = tour;
        record.m_tournamentType = 'M';
        record.m_state = 'R';
        record.m_moneyType = 'P';
        if (more)
            more(record);
    }
    // The state received and drawn by the window.
    void show(SkinnedTableWindow<End>& window, const Poker::CClientGameState& state)
    {
        model.processGameState(state, {});
        window.gameData()->resetCursorToGame(state.gameId);
        window.moveToNextStep(false);
        window.moveToNextStep(false);
        QCoreApplication::processEvents();
    }
    // A cash table opened at every seat count from 2 to 10 (ids from `firstId` + 2), checked with
    // its table graphics.
    template <typename Check>
    void atEverySeatCount(std::uint32_t firstId, Check check)
    {
        for (std::uint32_t seats = 2; seats <= 10; ++seats)
        {
            SCOPED_TRACE(seats);
            auto window = open(firstId + seats, seats);
            ASSERT_TRUE(window->isValid());
            const Poker::gui::CTableGraphicsDataBase* data = window->graphicsData();
            ASSERT_NE(data, nullptr);
            check(*window, *data);
        }
    }
    // The whole window on Qt Widgets, the scene on Qt Quick.
    static void keepWindow(SkinnedTableWindow<End>& window, const std::string& name)
    {
        if (qobject_cast<QWidget*>(window.object()) != nullptr)
            keepPicture(commontest::grabWindowPicture(window), "default_skin_table_window_" + name);
        else if (window.scene() != nullptr)
            keepPicture(zad::test::grabScene(*window.scene()), "default_skin_table_" + name + "_" + End::kName);
    }

    int idiom = 0;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<commontest::WidgetsEnd, commontest::QuickEnd>;
TYPED_TEST_SUITE(DefaultSkinTableWalk, BothEnds, commontest::EndNames);

// A cash table of every seat count opens, stays open and draws its scene, and the skin had every
// node, picture and text the window asked for.
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowOpensAtEverySeatCountWithNothingMissing)
{
    for (std::uint32_t seats = 2; seats <= 10; ++seats)
    {
        SCOPED_TRACE(seats);
        auto window = this->open(600 + seats, seats);
        ASSERT_TRUE(window->isValid()) << "the window closed itself at opening; the skin lacked: "
                                        << testing::PrintToString(gapTexts());
        ASSERT_NE(window->scene(), nullptr);
        EXPECT_FALSE(zad::test::grabScene(*window->scene()).isNull());
        this->keepWindow(*window, std::to_string(seats));
        expectNoGaps();
    }
}

// The forms that make the Spin&Go slot machine as the program's do.
class SlotMachineForms : public Poker::forms::ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    bool showMessageBox(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&) override { return false; }
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const Poker::forms::CTableMessageBox&, BoxDone) override {}
    Poker::gui::IPokerPanel* makeSpinAndGoSlotMachinePanel(Poker::gui::IPokerDialog& table,
                                                           const Poker::forms::CSpinAndGoSlotMachineDraw& draw) override
    {
        made = Poker::forms::createSpinAndGoSlotMachinePanel(
            static_cast<std::int32_t>(dynamic_cast<Poker::scl::IWindow&>(table).kind()), table,
            dynamic_cast<Poker::gui::ITableDialogBase&>(table).gameData(), draw);
        return made;
    }
    Poker::gui::IPokerPanel* made = nullptr;
};

// A Spin&Go table handed its prize pools: the slot machine opens over it from the default skin
// with nothing missing, the drawn prize in the top place of the reel's window in the skin's amber
// picture font.
TYPED_TEST(DefaultSkinTableWalk, TheSpinAndGoSlotMachineOpensReadable)
{
    constexpr std::uint32_t kSpin = 780;
    {
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kSpin).record;
        record.m_id = kSpin;
        record.m_tournamentType = 'G';
        record.m_prizeDistribution = 'P';
        record.m_moneyType = 'P';
        record.m_spinTotalPrizeAmount = 500;
    }
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    SlotMachineForms forms;
    Poker::forms::ITableForms::install(&forms);
    Poker::CTableInfo info = tablewindowtest::tableOf(680, 3);
    info.m_tour = kSpin;
    this->model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<SkinnedTableWindow<TypeParam>>(&this->model, info, &this->holder);
    window->setAnimation(false);
    zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isValid());
    static_cast<Poker::cc::ITableWindow&>(*window).setSpinPrizePools({300, 500, 1000, 3000});
    auto* machine = dynamic_cast<Poker::forms::CSpinAndGoSlotMachineReelState*>(forms.made);
    ASSERT_NE(machine, nullptr) << testing::PrintToString(gapTexts());
    auto* panel = forms.made;
    ASSERT_TRUE(panel->panelWindow()->isValid());
    EXPECT_TRUE(machine->hasPictureFont());
    EXPECT_EQ(machine->cells().size(), 4u);
    QElapsedTimer started;
    started.start();
    while (!driver.isRunning() && started.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // At rest: the Qt Widgets reel at the end of its eight seconds, before the machine's close
    // runs; the Qt Quick one stopped once the machine is in, which shows its cells in place.
    const int turnMs = TypeParam::kKind == 0 ? 8000 : 400;
    for (int at = 0; at + 16 < turnMs; at += 16)
    {
        clock.advance(16);
        QCoreApplication::processEvents();
    }
    if (TypeParam::kKind == 0)
        clock.advance(100);
    else
        dynamic_cast<Poker::forms::ISpinAndGoSlotMachinePanel*>(panel)->stop();
    ASSERT_TRUE(Poker::gui::IPokerDialog::isAlive(panel->panelDialog()));
    QImage picture;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        picture = widget->grab().toImage();
    else if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
        picture = Poker::scl::grabQuickWindow(*quick);
    ASSERT_FALSE(picture.isNull());
    keepPicture(picture, std::string("default_skin_spin_slot_machine_") + TypeParam::kName);
    // The skin's view at (10, 10) of the machine, its first cell 44 high from 16 down.
    const Poker::scl::CPosition rect = panel->panelWindow()->windowRect();
    const QRect top(rect.x + 10, rect.y + 26, 220, 44);
    int amber = 0;
    for (int y = top.top(); y <= top.bottom(); ++y)
        for (int x = top.left(); x <= top.right(); ++x)
        {
            const QRgb pixel = picture.pixel(x, y);
            amber += std::abs(qRed(pixel) - 0xF2) < 24 && std::abs(qGreen(pixel) - 0xA9) < 24 &&
                             std::abs(qBlue(pixel) - 0x3B) < 24
                         ? 1
                         : 0;
        }
    EXPECT_GT(amber, 60) << "the drawn prize is not written in the amber characters";
    // The machine's nodes, pictures and texts are all there (the tournament table's own texts are
    // the table window's matter).
    for (const std::string& gap : gapTexts())
        EXPECT_TRUE(gap.find("dlg.table.") != std::string::npos || gap.find("dlg.tournament.stat") != std::string::npos)
            << gap;
    window->closeTableWindow(-1);
    QCoreApplication::processEvents();
    Poker::forms::ITableForms::install(nullptr);
}

// A second table window on the same skin draws with the pictures the first one decoded: the
// picture cache answers the second window's loads, which decode nothing of their own, so the
// pixels are in memory once however many tables are open.
TYPED_TEST(DefaultSkinTableWalk, ASecondTableWindowReusesTheFirstsDecodedPictures)
{
    Poker::scl::CImage::clearImageCaches();
    auto first = this->open(690, 6);
    ASSERT_TRUE(first->isValid());
    const Poker::scl::CImageCacheCounts afterFirst = Poker::scl::imageCacheCounts();
    EXPECT_GT(afterFirst.decoded, 5u) << "the first window decoded next to nothing: a wrong skin?";
    auto second = this->open(691, 6);
    ASSERT_TRUE(second->isValid());
    const Poker::scl::CImageCacheCounts afterSecond = Poker::scl::imageCacheCounts();
    EXPECT_EQ(afterSecond.decoded, afterFirst.decoded) << "the second window decoded pictures again";
    EXPECT_GE(afterSecond.reused - afterFirst.reused, afterFirst.decoded)
        << "the second window did not ask the cache for the first one's pictures";
}

// Ten players in a hand, the first with a bet: the seats' names, stacks, hidden cards and chips
// come from the skin without a gap.
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowDrawsAHandWithNothingMissing)
{
    auto window = this->open(660, 10);
    ASSERT_TRUE(window->isValid());
    const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya", "Goran", "Hana", "Ivo", "Jun"};
    Poker::CClientGameState state = handOf(660, 9100, names, 2);
    state.dealerIdx = 3;
    state.seats[0].bet = 100;
    state.seats[4].bet = 100;
    this->show(*window, state);
    // Three seats with an action each: the labels stand on their seats.
    for (const auto& [seat, action] : {std::pair{0, 3}, std::pair{2, 1}, std::pair{4, 9}})
        window->showSeatAction(seat, action);
    if (window->scene() != nullptr)
        window->scene()->drawAllSeatActions(false);
    QCoreApplication::processEvents();
    // The information area opens on its Chat tab, whose place the table's information text
    // leaves to the chat: the picture (the README's) shows it as the running table does.
    Poker::scl::IWindow* info = Poker::forms::ITableDialogCommon::windowOf(window->m_infoWindow.get());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isHidden()) << "the table's information text stands over the Chat tab";
    this->keepWindow(*window, "hand");
    expectNoGaps();
}

namespace
{

// Where a scene label draws its text (its alignment in its box), or a picture item its picture,
// in the scene's coordinates; empty without the item.
QRectF drawnRect(Poker::gui::CSceneItemsHolder& holder, const char* name)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(holder.item(CStringUtf8(name)));
    auto* item = window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
    if (item == nullptr)
        return QRectF();
    QRectF box(0, 0, item->width(), item->height());
    if (!item->property("text").toString().isEmpty())
    {
        const qreal w = item->property("contentWidth").toReal();
        const qreal h = item->property("contentHeight").toReal();
        const int h_align = item->property("horizontalAlignment").toInt();
        const int v_align = item->property("verticalAlignment").toInt();
        const qreal x = (h_align & Qt::AlignRight) != 0 ? box.width() - w
                        : (h_align & Qt::AlignHCenter) != 0 ? (box.width() - w) / 2 : 0;
        const qreal y = (v_align & Qt::AlignBottom) != 0 ? box.height() - h
                        : (v_align & Qt::AlignVCenter) != 0 ? (box.height() - h) / 2 : 0;
        box = QRectF(x, y, w, h);
    }
    return item->mapRectToScene(box);
}

std::string rectText(const QRectF& r)
{
    return std::to_string(static_cast<int>(r.x())) + "," + std::to_string(static_cast<int>(r.y())) + " " +
           std::to_string(static_cast<int>(r.width())) + "x" + std::to_string(static_cast<int>(r.height()));
}

}  // namespace

// A cash table's hand with a pot and a rake: the pot's amount stands beside its "Pot:" caption,
// both on the pot's box, and the rake's caption and amount read on the rake's box. The amount was
// drawn over the caption with the box below them, and the rake box was an empty strip.
TYPED_TEST(DefaultSkinTableWalk, ThePotAndTheRakeReadOnTheirBoxes)
{
    auto window = this->open(675, 6);
    ASSERT_TRUE(window->isValid());
    const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya"};
    Poker::CClientGameState state = handOf(675, 9250, names, 1);
    state.dealerIdx = 1;
    state.desk.addFundsToPot(12500);
    state.desk.addRake(375);
    for (const std::int32_t card : {0, 13, 26})
        state.desk.addBoardCard(card);
    this->show(*window, state);
    this->keepWindow(*window, "pot_rake");
    expectNoGaps();
    ASSERT_NE(window->scene(), nullptr);
    Poker::gui::CSceneItemsHolder& items = *window->scene()->tableItems();
    const QRectF caption = drawnRect(items, "potSizeCaptionText");
    const QRectF amount = drawnRect(items, "potSizeText");
    const QRectF potBox = drawnRect(items, "potBgImage");
    ASSERT_FALSE(caption.isEmpty());
    ASSERT_FALSE(amount.isEmpty());
    ASSERT_FALSE(potBox.isEmpty());
    EXPECT_LE(caption.right(), amount.left()) << rectText(caption) << " and " << rectText(amount);
    EXPECT_TRUE(potBox.contains(caption)) << rectText(caption) << " off the box " << rectText(potBox);
    EXPECT_TRUE(potBox.contains(amount)) << rectText(amount) << " off the box " << rectText(potBox);
    const QRectF rakeCaption = drawnRect(items, "rakeSizeCaptionText");
    const QRectF rake = drawnRect(items, "rakeSizeText");
    const QRectF rakeBox = drawnRect(items, "rakeInfoBgImage");
    ASSERT_FALSE(rake.isEmpty());
    ASSERT_FALSE(rakeBox.isEmpty());
    EXPECT_TRUE(rakeBox.contains(rake)) << rectText(rake) << " off the box " << rectText(rakeBox);
    if (!rakeCaption.isEmpty())
    {
        EXPECT_TRUE(rakeBox.contains(rakeCaption)) << rectText(rakeCaption) << " off the box " << rectText(rakeBox);
        EXPECT_LE(rakeCaption.right(), rake.left()) << rectText(rakeCaption) << " and " << rectText(rake);
    }
    // The two boxes keep apart, and off the board.
    EXPECT_FALSE(potBox.intersects(rakeBox)) << rectText(potBox) << " and " << rectText(rakeBox);
}

// An all-in's three pots at a six-seat table: each pot's chips with their amount stand clear of the
// pot's box with its total, of the rake's box, of each other and of the board. The first side
// pot's amount lay over the pot's box, the pot's figure read twice, one over the other.
TYPED_TEST(DefaultSkinTableWalk, EveryPotsChipsStandClearOfThePotAndTheRakeBoxes)
{
    auto window = this->open(676, 6);
    ASSERT_TRUE(window->isValid());
    const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya"};
    Poker::CClientGameState state = handOf(676, 9260, names, 2);
    state.dealerIdx = 1;
    state.desk.addFundsToPot(114130);
    state.desk.addRake(375);
    // Amounts of every width: the widest at the main pot.
    state.sidePots = {112500, 1580, 50};
    for (const std::int32_t card : {0, 13, 26, 39, 5})
        state.desk.addBoardCard(card);
    this->show(*window, state);
    this->keepWindow(*window, "three_pots");
    ASSERT_NE(window->scene(), nullptr);
    Poker::gui::CSceneItemsHolder& items = *window->scene()->tableItems();
    const QRectF potBox = drawnRect(items, "potBgImage");
    const QRectF rakeBox = drawnRect(items, "rakeInfoBgImage");
    ASSERT_FALSE(potBox.isEmpty());
    ASSERT_FALSE(rakeBox.isEmpty());
    QRectF board;
    for (std::int32_t card = 0; card < 5; ++card)
    {
        auto* item = dynamic_cast<Poker::scl::IWindow*>(items.item(CStringUtf8("tableCardImages"), card));
        if (auto* quick = item != nullptr ? qobject_cast<QQuickItem*>(item->object()) : nullptr)
            board |= quick->mapRectToScene(QRectF(0, 0, quick->width(), quick->height()));
    }
    const Poker::gui::CTableGraphicsDataBase* data = window->graphicsData();
    ASSERT_NE(data, nullptr);
    const QRectF table(0, 0, data->width(), data->height());
    std::vector<QRectF> pots;
    for (std::int32_t pot = 0; pot < 3; ++pot)
    {
        auto* item = dynamic_cast<Poker::scl::IWindow*>(items.item(CStringUtf8("potsChipImages"), pot));
        auto* quick = item != nullptr ? qobject_cast<QQuickItem*>(item->object()) : nullptr;
        ASSERT_NE(quick, nullptr) << "pot " << pot;
        const QRectF chips = quick->mapRectToScene(QRectF(0, 0, quick->width(), quick->height()));
        EXPECT_TRUE(table.contains(chips)) << "pot " << pot << " at " << rectText(chips);
        EXPECT_FALSE(chips.intersects(potBox)) << "pot " << pot << " at " << rectText(chips) << ", the box at "
                                               << rectText(potBox);
        EXPECT_FALSE(chips.intersects(rakeBox)) << "pot " << pot << " at " << rectText(chips) << ", the rake at "
                                                << rectText(rakeBox);
        EXPECT_FALSE(chips.intersects(board)) << "pot " << pot << " at " << rectText(chips) << ", the board at "
                                              << rectText(board);
        for (std::size_t other = 0; other < pots.size(); ++other)
            EXPECT_FALSE(chips.intersects(pots[other])) << "pots " << other << " and " << pot;
        pots.push_back(chips);
    }
}

// Seventh street at a full seven-card stud table: every seat's row of seven cards (two down, four
// up, the last down) lies inside the table and clear of the other seats' rows. The right seats'
// rows ran past the window's edge, each up card a whole card's width from the last.
TYPED_TEST(DefaultSkinTableWalk, AtSeventhStreetEveryStudSeatsCardsStayInsideAndApart)
{
    for (const std::int32_t game : {'S', 'R', 'T'})
    {
        SCOPED_TRACE(static_cast<char>(game));
        auto window = this->open(680 + static_cast<std::uint32_t>(game), 7,
                                 QSize(zad::test::kTableWidth, zad::test::kTableHeight), game);
        ASSERT_TRUE(window->isValid());
        const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya", "Goran"};
        Poker::CClientGameState state = handOf(680 + static_cast<std::uint32_t>(game), 9300, names, 1);
        state.gameType = game;
        for (std::size_t seat = 0; seat < state.seats.size(); ++seat)
        {
            const auto up = static_cast<std::int32_t>(seat * 4);
            state.seats[seat].cards.assign({-1, -1, up, up + 1, up + 2, up + 3, -1});
        }
        this->show(*window, state);
        this->keepWindow(*window, std::string("stud_seventh_street_") + static_cast<char>(game));
        ASSERT_NE(window->scene(), nullptr);
        const Poker::gui::CTableGraphicsDataBase* data = window->graphicsData();
        ASSERT_NE(data, nullptr);
        const QRectF table(0, 0, data->width(), data->height());
        std::vector<QRectF> rows;
        for (int seat = 0; seat < 7; ++seat)
        {
            Poker::gui::CSceneItemsHolder* holder = window->scene()->seatItems(seat);
            ASSERT_NE(holder, nullptr) << seat;
            QRectF row;
            qreal cardWidth = 0;
            for (std::int32_t card = 0; card < 7; ++card)
            {
                auto* item = dynamic_cast<Poker::scl::IWindow*>(holder->item(CStringUtf8("playersMixedCards"), card));
                auto* quick = item != nullptr ? qobject_cast<QQuickItem*>(item->object()) : nullptr;
                ASSERT_NE(quick, nullptr) << "seat " << seat << " card " << card;
                const QRectF drawn = quick->mapRectToScene(QRectF(0, 0, quick->width(), quick->height()));
                // A card cut at the table's edge would be narrower than the first.
                if (card == 0)
                    cardWidth = drawn.width();
                EXPECT_EQ(drawn.width(), cardWidth) << "seat " << seat << " card " << card;
                EXPECT_TRUE(table.contains(drawn)) << "seat " << seat << " card " << card << " at " << rectText(drawn);
                row |= drawn;
            }
            for (std::size_t other = 0; other < rows.size(); ++other)
                EXPECT_FALSE(rows[other].intersects(row))
                    << "seats " << other << " and " << seat << ": " << rectText(rows[other]) << ", " << rectText(row);
            rows.push_back(row);
        }
    }
}

// The player seated at a six-seat table, its cards known: the player's own name and stack are
// drawn at the player's seat (the skin's own info place), and the skin has every text the seated
// view asks for (the empty seats' text, the hand's combination).
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowDrawsThePlayersOwnSeatAtTheClientPlace)
{
    auto window = this->open(670, 6);
    ASSERT_TRUE(window->isValid());
    this->show(*window, seatedHand(670, 9200));
    this->keepWindow(*window, "own_seat");
    expectNoGaps();
    // Without the skin's own info place the player's name and stack fell at the window's top left
    // corner, under the table's name.
    const QImage shown = qobject_cast<QWidget*>(window->object()) != nullptr ? commontest::grabWindowPicture(*window)
                                                                            : zad::test::grabScene(*window->scene());
    ASSERT_FALSE(shown.isNull());
    for (const QPoint at : {QPoint(45, 16), QPoint(60, 42)})
        EXPECT_EQ(shown.pixelColor(at), shown.pixelColor(150, 42)) << at.x() << "," << at.y();
}

// The player's hand named under its seat in the games that name a low hand: the skin has the
// low texts, and no text on show is a raw key. The low-combination key stood under the seat in
// Omaha hi-lo, razz, triple draw and stud hi-lo.
TYPED_TEST(DefaultSkinTableWalk, TheLowHandsNameReadsUnderTheSeatInTheLowGames)
{
    struct Case
    {
        const char* game;
        std::int32_t type;
        bool highLow;
    };
    const Case cases[] = {
        {"Omaha H/L", 'P', true},
        {"Razz", 'R', false},
        {"2-7 Triple Draw", 'D', false},
        {"Stud H/L", 'T', true},
    };
    std::uint32_t id = 690;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.game);
        Poker::gui::clearSkinGaps();
        auto window = this->open(++id, 6, QSize(zad::test::kTableWidth, zad::test::kTableHeight), c.type);
        ASSERT_TRUE(window->isValid());
        Poker::CClientGameState state = seatedHand(id, 9300 + id);
        state.gameType = c.type;
        state.highCName = "Two pair";
        state.lowCName = "8-6-4-3-2";
        this->show(*window, state);
        expectNoGaps();
        const QStringList shown = zad::test::shownTexts(window->object());
        EXPECT_TRUE(zad::test::rawKeyTexts(window->object()).isEmpty())
            << zad::test::rawKeyTexts(window->object()).join(QStringLiteral(", ")).toStdString();
        const auto showsText = [&shown](const char* part) {
            return std::any_of(shown.begin(), shown.end(),
                               [part](const QString& text) { return text.contains(QString::fromUtf8(part)); });
        };
        EXPECT_TRUE(showsText("Two pair")) << shown.join(QStringLiteral(" | ")).toStdString();
        if (c.highLow)
        {
            EXPECT_TRUE(showsText("8-6-4-3-2")) << shown.join(QStringLiteral(" | ")).toStdString();
        }
        if (c.type == 'P')
            this->keepWindow(*window, "low_hand_omaha_hl");
    }
}

// The statistics list draws every row the table's statistics make: the default skin gives each
// row's kind a template with the text items it fills, and colours that are not the black a skin
// without them leaves (the list showed no row at all at the tables: no template, black text).
TYPED_TEST(DefaultSkinTableWalk, TheStatisticsListHasATemplateAndAColourForEveryRow)
{
    auto window = this->open(698, 6);
    ASSERT_TRUE(window->isValid());
    Poker::utils::CTableStatProcessor* processor = window->statProcessor();
    Poker::scl::ITouchedListView* list = window->statisticsList();
    ASSERT_NE(processor, nullptr);
    ASSERT_NE(list, nullptr);
    const struct
    {
        const char* layout;
        const char* item;  // the text item the row fills, or none (a gap)
    } rows[] = {{"caption", "leftText"},      {"subcaption", "leftText"},   {"subcaption", "rightText"},
                {"value", "rightText"},       {"value-bold", "rightText"},  {"collecting", "leftText"},
                {"tourn-caption", "leftText"}, {"tourn-value", "rightText"}, {"tourn-value", "leftText"},
                {"tourn-value-bold", "rightText"}, {"break", nullptr}};
    for (const auto& row : rows)
    {
        const CStringUtf8 name = Poker::utils::CTableStatProcessor::cellTemplateFor(*list, CStringUtf8(row.layout));
        ASSERT_TRUE(list->hasCellLayout(name)) << row.layout << " has no template";
        if (row.item == nullptr)
            continue;
        Poker::scl::CTouchedListViewSubCell layout = list->findCellLayout(name);
        const Poker::scl::CTouchedListViewItemLayout* item = layout.item(row.item);
        ASSERT_NE(item, nullptr) << row.layout << " (template " << name.c_str() << ") has no " << row.item;
        EXPECT_GT(item->position.width, 40) << row.layout << " " << row.item;
        EXPECT_GT(item->position.height, 8) << row.layout << " " << row.item;
    }
    for (const char* key : {"caption", "flop", "pot"})
    {
        const QColor colour = QColor::fromRgba(processor->color(CStringUtf8(key)));
        // On the list's dark ground a line must be light.
        EXPECT_GT(colour.lightness(), 128) << key << " " << colour.name().toStdString();
    }
}

// The statistics panel's rows in the table window's own texts of the default skin: every row
// reads with its figures, none is a raw key ("Your statistics" showed the dlg.table.stat keys and
// no figures).
TYPED_TEST(DefaultSkinTableWalk, TheStatisticsRowsReadWithTheirFigures)
{
    auto window = this->open(699, 6);
    ASSERT_TRUE(window->isValid());
    const Poker::gui::CSkinLS* texts = window->skinTexts();
    ASSERT_NE(texts, nullptr);
    Poker::gui::clearSkinGaps();
    Poker::cdm::CTableSessionStats figures;
    figures.smallBlindHands = 4;
    figures.bigBlindHands = 3;
    figures.otherHands = 13;
    figures.smallBlindSeen = 1;
    figures.bigBlindSeen = 3;
    figures.otherSeen = 2;
    figures.wonPots = 5;
    figures.wonPotsShown = 2;
    figures.fourCards = 9;
    figures.fiveCards = 7;
    figures.sixCards = 4;
    figures.sevenCards = 2;
    Poker::cdm::CPlayerTournamentSummary tournament;
    tournament.isRegistered = true;
    tournament.isInPlay = true;
    tournament.isBlindsGame = true;
    tournament.playerPlace = 3;
    tournament.playersLeft = 7;
    tournament.totalEntries = 9;
    tournament.paidPlaces = 2;
    tournament.currentLevel = 1;
    tournament.currentBlind = 50;
    tournament.bigBlind = 100;
    tournament.maxChips = 4000;
    tournament.minChips = 900;
    tournament.averageChips = 2000;
    std::vector<Poker::utils::StatRow> rows;
    std::vector<std::string> shown;
    const auto keep = [&] {
        for (const Poker::utils::StatRow& row : rows)
            shown.emplace_back(row.text.c_str(), row.text.size());
    };
    Poker::utils::tableFlopStatRows(*texts, rows, true, false, figures);
    keep();
    Poker::utils::tableFlopStatRows(*texts, rows, false, false, figures);
    keep();
    Poker::utils::tableWonPotsStatRows(*texts, rows, figures);
    keep();
    Poker::utils::tournamentStatRows(*texts, rows, tournament, 'P');
    keep();
    expectNoGaps();
    for (const std::string& text : shown)
        EXPECT_FALSE(zad::test::looksLikeStringKey(QString::fromStdString(text))) << text;
    const std::vector<std::string> expected = {
        "Flops seen", "Big blind: 3 of 3 (100.0%)", "Small blind: 1 of 4 (25.0%)", "Other positions: 2 of 13 (15.3%)",
        "Total: 6 of 20 (30.0%)", "Streets reached", "Fourth street: 9", "Fifth street: 7", "Sixth street: 4",
        "Seventh street: 2", "Pots won", "Cards shown: 2 of 5 (40.0%)", "Cards not shown: 3 of 5 (60.0%)",
        "Won: 5 of 20 hands (25.0%)"};
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(shown[expected.size()], "Place: 3 of 7");
}

// The table window made one and a half times its design size (as the player drags it on a large
// screen) lays itself out again: the scene fills the window and the controls follow it, and it
// reads the skin without a gap.
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowAtOneAndAHalfTimesItsSizeHasNothingMissing)
{
    auto window = this->open(650, 9);
    ASSERT_TRUE(window->isValid());
    const QSize large(zad::test::kTableWidth * 3 / 2, zad::test::kTableHeight * 3 / 2);
    ASSERT_TRUE(zad::test::resizeHost(*window, large));
    QCoreApplication::processEvents();
    ASSERT_NE(window->scene(), nullptr);
    QSizeF scene;
    if (QQuickWidget* view = window->scene()->quickWidget())
        scene = QSizeF(view->size());
    else if (QQuickItem* item = window->scene()->sceneItem())
        scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).size();
    EXPECT_NEAR(scene.width(), large.width(), 1.0);
    EXPECT_NEAR(scene.height(), large.height(), 1.0);
    // The leave button grows in proportion.
    QRect leave;
    for (QObject* child : window->object()->template findChildren<QObject*>())
    {
        if (Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
            control != nullptr && control->isValid() && !control->isHidden())
        {
            CStringUtf8 text;
            control->getText(text);
            if (text == CStringUtf8("Leave table"))
                leave = QRect(control->windowRect().x, control->windowRect().y, control->windowRect().width,
                               control->windowRect().height);
        }
    }
    // (The Qt Quick end scales its scene as one item: its controls are not widgets to look up.)
    if (qobject_cast<QWidget*>(window->object()) != nullptr)
    {
        EXPECT_NEAR(leave.width(), 120, 1) << "the leave button at 150 %";
        EXPECT_NEAR(leave.height(), 33, 1) << "the leave button at 150 %";
    }
    this->keepWindow(*window, "150");
    expectNoGaps();
}

// A control's rectangle in the coordinates of its top-level window (a widget's, or a Qt Quick
// item's in its scene); empty when it is neither.
QRectF shownRect(Poker::scl::IWindow& control)
{
    if (auto* item = qobject_cast<QQuickItem*>(control.object()))
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (auto* widget = qobject_cast<QWidget*>(control.object()))
        return QRectF(widget->mapTo(widget->window(), QPoint(0, 0)), QSizeF(widget->size()));
    return {};
}

// The objects under a top-level window: a widget's children, or every item of a Qt Quick
// window's scene.
std::vector<QObject*> controlObjects(QObject* window)
{
    std::vector<QObject*> found;
    auto* quick = qobject_cast<QQuickWindow*>(window);
    if (quick == nullptr || quick->contentItem() == nullptr)
    {
        for (QObject* child : window->findChildren<QObject*>())
            found.push_back(child);
        return found;
    }
    std::vector<QQuickItem*> pending{quick->contentItem()};
    while (!pending.empty())
    {
        QQuickItem* item = pending.back();
        pending.pop_back();
        found.push_back(item);
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return found;
}

// The table window shrunk to half its design size (four tables tiled on one screen): the action
// buttons and the leave button shrink with the table and stay inside the window, where the player
// can press them.
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowAtHalfItsSizeKeepsItsControlsInside)
{
    auto window = this->open(655, 6);
    ASSERT_TRUE(window->isValid());
    this->show(*window, seatedHand(655, 9300));
    const QSize half(zad::test::kTableWidth / 2, zad::test::kTableHeight / 2);
    ASSERT_TRUE(zad::test::resizeHost(*window, half));
    QCoreApplication::processEvents();
    // The window keeps the size it was given (it once went back to its former size).
    const Poker::scl::CPosition client = window->clientRect();
    ASSERT_EQ(QSize(client.width, client.height), half);
    const QRectF inside(0, 0, half.width() + 0.5, half.height() + 0.5);
    ASSERT_FALSE(window->m_actionButtons.empty());
    for (std::size_t i = 0; i < window->m_actionButtons.size(); ++i)
    {
        SCOPED_TRACE(i);
        Poker::gui::IActionButton& action = *window->m_actionButtons[i];
        auto* button = dynamic_cast<Poker::scl::IButton*>(&action);
        ASSERT_NE(button, nullptr);
        action.setCurrentAction(action.actions().empty() ? 1 : action.actions().front());
        button->buttonWindow()->showWindow(true);
        QCoreApplication::processEvents();
        const QRectF at = shownRect(*button->buttonWindow());
        EXPECT_TRUE(inside.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        EXPECT_LT(at.width(), 100) << "the button keeps its design width";
    }
    bool leaveFound = false;
    for (QObject* child : controlObjects(window->object()))
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        if (control == nullptr || !control->isValid() || control->isHidden())
            continue;
        CStringUtf8 text;
        control->getText(text);
        if (text != CStringUtf8("Leave table"))
            continue;
        leaveFound = true;
        const QRectF at = shownRect(*control);
        EXPECT_TRUE(inside.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
    }
    EXPECT_TRUE(leaveFound);
    // The pictograms shrink with their buttons and stay inside them (on Qt Quick the table and
    // layout buttons once kept their pictograms at the design place, cut off by the button's edge).
    int pictograms = 0;
    for (QObject* child : controlObjects(window->object()))
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(Poker::scl::IWindow::fromObject(child));
        if (button == nullptr || !button->buttonWindow()->isValid() || button->buttonWindow()->isHidden() ||
            !button->iconImages().isValid())
            continue;
        const auto* item = qobject_cast<QQuickItem*>(child);
        if (item == nullptr)
            continue;  // a widget draws its pictogram from the button's rescaled place on each paint
        const auto* pictogram = item->property("indicator").value<QQuickItem*>();
        ASSERT_NE(pictogram, nullptr);
        ++pictograms;
        const QRectF drawn(pictogram->position(), pictogram->size());
        EXPECT_TRUE(QRectF(0, 0, item->width() + 0.5, item->height() + 0.5).contains(drawn))
            << "button " << button->buttonWindow()->controlId() << "'s pictogram at " << drawn.x() << ","
            << drawn.y() << " " << drawn.width() << "x" << drawn.height() << " leaves its " << item->width() << "x"
            << item->height() << " button";
    }
    if (qobject_cast<QWidget*>(window->object()) == nullptr)
    {
        EXPECT_GE(pictograms, 2);
    }
    this->keepWindow(*window, "half");
    expectNoGaps();
}

// The table's dialogs the program shows (the password boxes of a table and of a tournament,
// the waiting list's seat offer), each shown with nothing missing.
TEST(DefaultSkinWalk, TheTableDialogsOpenWithNothingMissing)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    const Poker::CTableInfo table = tablewindowtest::tableOf(670, 6);
    model.tables().setTablePermanent(table.m_id, table);
    Poker::CTournamentInfo tournament;
    tournament.m_id = 680;
    tournament.m_name = "Sunday special";
    tournament.m_maxPl = 90;
    struct Case
    {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"password_table",
         [&] {
             Poker::forms::CPasswordDialog::askTablePassword(
                 &model, nullptr, table, nullptr, [](bool, const CStringUtf8&, const Poker::CTableInfo&) {});
         }},
        {"password_tournament",
         [&] {
             Poker::forms::CPasswordDialog::askTournamentPassword(
                 &model, nullptr, tournament, nullptr, [](const CStringUtf8&, const Poker::CTournamentInfo&) {});
         }},
        {"wait_list_seat",
         [&] {
             auto* offer = new Poker::forms::CWaitListConfirmationDialog(&model, nullptr, 30, table.m_id, 2);
             offer->createTopLevel(nullptr);
             offer->showWindow(true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QWidgetList before = QApplication::topLevelWidgets();
        c.open();
        QCoreApplication::processEvents();
        QWidget* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && !before.contains(widget))
                shown = widget;
        ASSERT_NE(shown, nullptr) << "no dialog was shown";
        keepPicture(shown->grab().toImage(), std::string("default_skin_dialog_") + c.name);
        expectNoGaps();
        shown->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The tournament details (the player's tournament list, the table's information panel) read
// every row of a tournament in the default skin's texts, whatever its kind and moment: none is a
// raw key and none lacks its text (a running tournament's "Next break", "Next level", "Entrants"
// and "Stacks" showed their keys, and "Entrants" read "0 of 2" from a second value never given).
TEST(DefaultSkinWalk, TheTournamentDetailsReadEveryRow)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::utils::setFormatterModel(&model);
    model.setPlayingSecondsPerHour(3300);
    Poker::gui::CSkinLSImpl texts(&Poker::gui::CClientSkinsManager::instance());
    const CStringUtf8 now = zad::base::utcNowAsString();
    struct Case
    {
        const char* what;
        char type;
        char state;
        std::uint32_t flags;
        int startFromNow;
        bool knockout;
    };
    const Case cases[] = {
        {"running, rebuys, add-on, re-entries, timed", 'S', 'R', 0x1000 | 0x4000 | 0x200000 | 0x80000, -600, false},
        {"on a break", 'S', 'R', 0x1 | 0x1000 | 0x4000, -600, false},
        {"running with late registration", 'S', 'R', 0x200, -300, true},
        {"registering with late registration to come", 'S', 'G', 0x200, 1800, false},
        {"a registering Sit&Go", 'G', 'G', 0, 0, false},
        {"done", 'S', 'D', 0, -7200, true},
    };
    std::uint32_t id = 900;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ++id;
        Poker::CTournamentInfoEx record;
        record.m_id = id;
        record.m_name = "Details Cup";
        record.m_tournamentType = c.type;
        record.m_state = c.state;
        record.m_flags = c.flags;
        record.m_gameType = 'H';
        record.m_potType = 'U';
        record.m_moneyType = 'P';
        record.m_buyIn = 1000;
        record.m_entryFee = 100;
        record.m_carried25 = 'P';
        record.m_plrs = {40, 55, 0};
        record.m_maxPl = 6;
        record.m_maxEntries = 3;
        record.m_startFunds = 2000;
        record.m_rebuyChipsCost = 500;
        record.m_rebuyChipsAmount = 1500;
        record.m_addonChipsCost = 1000;
        record.m_addonChipsAmount = 3000;
        record.m_reEntryBuyIn = 900;
        record.m_playingTimeLimit = (c.flags & 0x80000) != 0 ? 7200 : 0;
        record.m_lateRegistrationTimeLimit = (c.flags & 0x200) != 0 ? 1800 : 0;
        record.m_bntyUseKnockout = c.knockout ? 1 : 0;
        record.m_bntyUseProgressiveKnockout = c.knockout ? 1 : 0;
        record.m_bntyKnockoutValue = c.knockout ? 200 : 0;
        if (c.type == 'S')
            record.m_start = zad::base::addSeconds(now, c.startFromNow);
        model.tournaments().applyTournamentInfoEx(record);
        Poker::cdm::CTournamentStateBlock block;
        block.level = 2;
        block.currentBlind = 50;
        block.currentBigBlind = 100;
        block.nextBlind = 100;
        block.nextBigBlind = 200;
        block.levelTime = 300;
        block.breakTime = 900;
        block.resumeTime = (c.flags & 0x1) != 0 ? 200 : 0;
        model.tournaments().setTournamentStateBlock(id, block);
        std::vector<Poker::CTableInfo> tables(2);
        tables[0].m_id = id * 10 + 1;
        tables[1].m_id = id * 10 + 2;
        for (Poker::CTableInfo& table : tables)
        {
            table.m_tour = id;
            table.m_cash = {900, 4000, 2000};
        }
        if (c.state == 'R')
            model.applyTournamentTables(id, tables);
        Poker::utils::CTournamentInfoTableHelper helper(texts, model, id);
        helper.refresh();
        ASSERT_GT(helper.rowCount(), 0);
        for (std::int32_t kind = 1; kind <= 48; ++kind)
        {
            const std::string value = helper.valueFor(kind).c_str();
            EXPECT_FALSE(zad::test::looksLikeStringKey(QString::fromStdString(value))) << kind << ": " << value;
        }
        for (int row = 0; row < helper.rowCount(); ++row)
        {
            const std::string label = helper.rowLabel(row).first.c_str();
            EXPECT_FALSE(zad::test::looksLikeStringKey(QString::fromStdString(label))) << row << ": " << label;
        }
        if (c.state == 'R' && (c.flags & 0x1) == 0)
        {
            EXPECT_EQ(std::string(helper.valueFor(21).c_str()).find(" of "), std::string::npos)
                << helper.valueFor(21).c_str();
        }
    }
    Poker::utils::setFormatterModel(nullptr);
    expectNoGaps();
}

// The tournament lobbies: the tabbed lobby window the program opens when the skin has its node,
// as this one does, and the older single-page lobby, each shown with nothing missing.
TEST(DefaultSkinWalk, TheTournamentLobbiesOpenWithNothingMissing)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    ASSERT_TRUE(Poker::gui::CClientSkinsManager::instance().getResLoader().hasNode("/tournamentlobbydialog"));
    {
        SCOPED_TRACE("tabbed");
        Poker::forms::ITournamentLobbyCombinedDialog* lobby =
            Poker::forms::ITournamentLobbyCombinedDialog::createInstance(&model, nullptr, &holder, 700);
        ASSERT_NE(lobby, nullptr);
        Poker::gui::IPokerDialog* dialog = &lobby->dialog();
        auto* window = dynamic_cast<Poker::scl::IWindow*>(lobby);
        dynamic_cast<Poker::scl::IForm*>(lobby)->createTopLevel(nullptr);
        window->showWindow(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isValid());
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            keepPicture(widget->grab().toImage(), "default_skin_tournament_lobby_tabbed");
        expectNoGaps();
        if (Poker::gui::IPokerDialog::isAlive(dialog))
            delete lobby;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        SCOPED_TRACE("single page");
        auto* lobby = new Poker::forms::CTournamentLobby(&model, nullptr, 701, &holder);
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
        QCoreApplication::processEvents();
        ASSERT_TRUE(lobby->isValid());
        auto* widget = qobject_cast<QWidget*>(lobby->object());
        ASSERT_NE(widget, nullptr);
        keepPicture(widget->grab().toImage(), "default_skin_tournament_lobby");
        expectNoGaps();
        lobby->destroyWindow();
        delete lobby;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

namespace
{

// A button of the window's own surface as the player sees it.
struct ShownButton
{
    std::int32_t id = 0;
    std::string text;
    QRect place;
    bool pictogram = false;
};

// The visible buttons placed straight on the window (the panels' own buttons are theirs).
std::vector<ShownButton> shownButtons(QObject* object)
{
    std::vector<ShownButton> out;
    auto* form = qobject_cast<QWidget*>(object);
    if (form == nullptr)
        return out;
    for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(Poker::scl::IWindow::fromObject(child));
        if (button == nullptr || !child->isVisible())
            continue;
        ShownButton shown;
        Poker::scl::IWindow* window = Poker::scl::IWindow::fromObject(child);
        shown.id = window->controlId();
        CStringUtf8 text;
        window->getText(text);
        shown.text = text.c_str();
        shown.place = child->geometry();
        const QRect icon(button->iconPosition.x, button->iconPosition.y, button->iconImages().cellWidth(),
                         button->iconImages().cellHeight());
        shown.pictogram = button->iconImages().isValid() && QRect(QPoint(0, 0), shown.place.size()).contains(icon);
        out.push_back(shown);
    }
    return out;
}

}  // namespace

// The player seated at a six-seat table with the turn: every button the window shows says what it
// does (a caption, or a pictogram inside the button), no two of them share a place, and the
// sit-down hint is gone. A wallet button without a caption, a layout pictogram placed outside its
// button and a hint left from before the seat was taken all showed to a newcomer.
TYPED_TEST(DefaultSkinTableWalk, TheSeatedPlayersTableShowsEveryButtonReadableAndApart)
{
    auto window = this->open(680, 6);
    ASSERT_TRUE(window->isValid());
    Poker::CClientGameState state = seatedHand(680, 9300);
    state.activeIdx = 3;
    this->show(*window, state);
    this->keepWindow(*window, "turn");
    expectNoGaps();
    if (qobject_cast<QWidget*>(window->object()) == nullptr)
        return;  // the Qt Quick end's controls are items of one scene
    const std::vector<ShownButton> buttons = shownButtons(window->object());
    ASSERT_GE(buttons.size(), 6u);
    for (const ShownButton& button : buttons)
        EXPECT_TRUE(!button.text.empty() || button.pictogram) << "button " << button.id << " shows nothing";
    for (std::size_t a = 0; a < buttons.size(); ++a)
        for (std::size_t b = a + 1; b < buttons.size(); ++b)
            EXPECT_FALSE(buttons[a].place.intersects(buttons[b].place))
                << "buttons " << buttons[a].id << " '" << buttons[a].text << "' and " << buttons[b].id << " '"
                << buttons[b].text << "' overlap";
    EXPECT_FALSE(sitDownHintShown(window->object())) << "the sit-down hint shows to a seated player";
}

// A table the player watches: with a free seat the sit-down hint shows; once the last seat is
// taken there is no seat to click, and the hint goes with the hand that shows it.
TYPED_TEST(DefaultSkinTableWalk, TheSitDownHintShowsWhileASeatIsFree)
{
    auto window = this->open(690, 10);
    ASSERT_TRUE(window->isValid());
    if (qobject_cast<QWidget*>(window->object()) == nullptr)
        return;  // the Qt Quick end's controls are items of one scene
    const char* const nine[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya", "Goran", "Hana", "Ivo", ""};
    this->show(*window, handOf(690, 9400, nine, 2));
    EXPECT_TRUE(sitDownHintShown(window->object())) << "no sit-down hint beside a free seat";
    const char* const ten[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya", "Goran", "Hana", "Ivo", "Jun"};
    this->show(*window, handOf(690, 9401, ten, 2));
    EXPECT_FALSE(sitDownHintShown(window->object())) << "the sit-down hint shows at a full table";
}

// A watched table's bottom seat with a bet of many chips: its stack grows down from its place over
// the felt, and the sit-down hint (then right under the place) lay under it, cut by the chips.
TYPED_TEST(DefaultSkinTableWalk, TheSitDownHintKeepsClearOfTheBottomSeatsBet)
{
    auto window = this->open(691, 6);
    ASSERT_TRUE(window->isValid());
    if (qobject_cast<QWidget*>(window->object()) == nullptr)
        return;  // the Qt Quick end's controls are items of one scene
    const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", ""};
    Poker::CClientGameState state = handOf(691, 9402, names, 2);
    state.dealerIdx = 1;
    // Tall columns of every denomination up to the hundreds.
    state.seats[0].cash = 5000;
    state.seats[0].bet = 1975;
    this->show(*window, state);
    this->keepWindow(*window, "sit_down_hint_bet");
    ASSERT_NE(window->scene(), nullptr);
    Poker::gui::CSceneItemsHolder* bottom = window->scene()->seatItems(0);
    ASSERT_NE(bottom, nullptr);
    const QRectF bet = drawnRect(*bottom, "playersChipImage");
    ASSERT_FALSE(bet.isEmpty()) << "no bet drawn at the bottom seat";
    QRect hint;
    for (QWidget* child : window->object()->template findChildren<QWidget*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        if (control != nullptr && control->controlId() == 11628 && child->isVisible())
            hint = QRect(child->mapTo(qobject_cast<QWidget*>(window->object()), QPoint(0, 0)), child->size());
    }
    ASSERT_FALSE(hint.isEmpty()) << "no sit-down hint beside the free seat";
    EXPECT_FALSE(bet.intersects(hint)) << "the bet at " << rectText(bet) << " covers the hint at "
                                       << rectText(QRectF(hint));
}

// At every seat count an action's label stands on its seat (in place of the name it hides), never
// above it over the cards, and every action has one; the seat whose turn it is keeps its box; and
// the right-hand buttons keep clear of every seat and of the text bar under it.
TYPED_TEST(DefaultSkinTableWalk, ActionLabelsStandOnTheirSeatsAndTheSideButtonsKeepClear)
{
    this->atEverySeatCount(700, [&](SkinnedTableWindow<TypeParam>& window,
                                    const Poker::gui::CTableGraphicsDataBase& shown) {
        const Poker::gui::CTableGraphicsDataBase* data = &shown;
        const std::vector<ShownButton> buttons = shownButtons(window.object());
        // Every action has a label picture (a default one for the actions without their own):
        // without it the name was hidden under no label at all.
        EXPECT_EQ(data->balloons.count(0), 1u) << "no label picture for the actions without their own";
        for (std::size_t seat = 0; seat < data->seats.size(); ++seat)
        {
            // The seat whose turn it is keeps its box: a template without the highlighted
            // pictures drew nothing there but the turn's marks.
            const Poker::gui::CSeatTemplateGraphicsData& look = data->seatTemplate(data->seats[seat].templateId);
            EXPECT_FALSE(look.others.activeHighlightedImage.isNull()) << "seat " << seat;
            EXPECT_FALSE(look.own.activeHighlightedImage.isNull()) << "seat " << seat;
            for (const Poker::gui::CSeatPlaceVariant* view : {&data->seats[seat].others, &data->seats[seat].own})
            {
                const Poker::scl::CPosition& box = view->infoImage;
                const QRect info(box.x, box.y, box.width, box.height);
                for (const auto& [name, place] : view->namedPlaces)
                {
                    if (name.rfind("action-", 0) != 0)
                        continue;
                    EXPECT_TRUE(info.contains(place.x, place.y))
                        << "seat " << seat << " " << name << " at " << place.x << "," << place.y;
                }
                // The text bar under the seat, centred on its place.
                const Poker::scl::CPosition& bar = view == &data->seats[seat].own
                                                       ? data->seats[seat].ownCombinationBars[1]
                                                       : data->seats[seat].combinationBars[1];
                const QRect text(bar.x - bar.width / 2, bar.y, bar.width, bar.height);
                for (const ShownButton& button : buttons)
                {
                    if (button.place.left() < 690)
                        continue;  // only the right-hand column
                    EXPECT_FALSE(button.place.intersects(info)) << "button " << button.id << " covers seat " << seat;
                    EXPECT_FALSE(button.place.intersects(text))
                        << "button " << button.id << " covers seat " << seat << "'s text bar";
                }
            }
        }
    });
}

namespace
{

// A place of a window's skin that one of several controls takes at a time.
struct SkinSlot
{
    std::vector<const char*> nodes;
    QRect place;
};

QRect skinPlace(const Poker::gui::CResLoader& loader, const char* node)
{
    Poker::scl::CPosition position;
    if (!loader.loadPosition(CStringUtf8(node), position))
        return QRect();
    return QRect(position.left(), position.top(), position.width, position.height);
}

// The slots of `takers` (each the nodes that take turns at one place), checked to be inside `area`,
// shared exactly by their takers and apart from each other.
std::vector<SkinSlot> expectSlotsApart(const Poker::gui::CResLoader& loader,
                                       const std::vector<std::vector<const char*>>& takers, const QRect& area)
{
    std::vector<SkinSlot> places;
    for (const std::vector<const char*>& nodes : takers)
    {
        SkinSlot slot{nodes, skinPlace(loader, nodes.front())};
        EXPECT_FALSE(slot.place.isEmpty()) << nodes.front() << " has no place";
        EXPECT_TRUE(area.contains(slot.place)) << nodes.front() << " leaves its window";
        for (const char* node : nodes)
            EXPECT_EQ(skinPlace(loader, node), slot.place) << node << " and " << nodes.front() << " take turns";
        for (const SkinSlot& other : places)
            EXPECT_FALSE(slot.place.intersects(other.place)) << nodes.front() << " overlaps " << other.nodes.front();
        places.push_back(slot);
    }
    return places;
}

}  // namespace

// The buttons and pop-ups the table window may show together each have a place of their own:
// the controls that take turns at one place share it exactly, no two places overlap, none leaves
// the window, and none covers a seat, its cards or the text bar under it at any seat count. The
// rebuy slots once sat under the layout buttons, the bet pop-up over the top row and the game
// results and hand-ranking buttons over the skins and layout buttons; the seat's option boxes sat
// over the player's seat, its text bar, the bottom right seat and the layout buttons (a box of a
// cash table takes turns with one of a tournament table).
TYPED_TEST(DefaultSkinTableWalk, TheTablesControlsEachKeepAPlaceOfTheirOwn)
{
    if (std::string(TypeParam::kName) != "widgets")
        return;  // one skin for both ends: the places are read once
    const Poker::gui::CResLoader& loader =
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    const std::vector<std::vector<const char*>> takers = {
        {"/table/btnreplay"},
        {"/table/btn-table-info", "/table/btn-tournament-info"},
        {"/table/btnaccount"},
        {"/table/btngoto", "/table/btnhome"},
        {"/table/btnmenu"},
        {"/table/btnsettings"},
        {"/table/btn-toggle-ui-orientation"},
        {"/table/btnleave"},
        {"/table/btn-combinations-help"},
        {"/table/btn_table_skins"},
        {"/table/btn_tables_layout"},
        {"/table/btn-tables-tile"},
        {"/table/btn-tables-cascade"},
        {"/table/btnwallet"},
        {"/table/btn_rebuy_addon_1"},
        {"/table/btn_rebuy_addon_2"},
        {"/table/btn_rebuy_addon_3"},
        {"/table/btn-game-results", "/table/btn-tbt-score-board", "/table/btn-rebuy-threashold"},
        {"/table/btn-rabbit-hunting", "/table/btn-return-points", "/table/btn-resume-club",
         "/table/btn-authorized-to-buyin"},
        {"/table/btn-join-wait-list", "/table/btn-leave-wait-list", "/table/btnbackanywhere",
         "/table/btn-confirm-playing", "/table/btn-take-random-seat"},
        {"/table/btn-add-money", "/table/btn-standup", "/table/btn-sit-out"},
        {"/table/btnaction1", "/table/btnback"},
        {"/table/btnaction2"},
        {"/table/btnaction3"},
        {"/stake_controls", "/stake_controls_vertical"},
        {"/table/chksitout"},
        {"/table/chksitoutnextbb", "/table/chk-auto-rebuy2x"},
        // Insurance is offered at games with a board, standing pat at draw games.
        {"/table/chk-insurance", "/table/chkstandpat"},
        {"/table/chk-bank-up"},
        {"/table/btn_bank_up_info"},
        {"/table/chkmuck"},
        {"/table/chk-straddle", "/table/chk-auto-rebuy"},
        {"/table/chkante", "/table/chk-share-prize"},
        {"/table/chkblind", "/table/chk-auto-addon"},
        {"/table/chk-auto-discard", "/table/chkautoconfirm"},
        {"/table/chk-run-it-twice"},
        {"/table/chk-sound"},
    };
    const std::vector<SkinSlot> places =
        expectSlotsApart(loader, takers, QRect(0, 0, zad::test::kTableWidth, zad::test::kTableHeight));
    this->atEverySeatCount(720, [&](SkinnedTableWindow<TypeParam>&, const Poker::gui::CTableGraphicsDataBase& data) {
        for (std::size_t seat = 0; seat < data.seats.size(); ++seat)
        {
            const Poker::gui::CSeatGraphicsData& record = data.seats[seat];
            for (const Poker::gui::CSeatPlaceVariant* view : {&record.others, &record.own})
            {
                const bool own = view == &record.own;
                const Poker::scl::CPosition& bar = own ? record.ownCombinationBars[1] : record.combinationBars[1];
                const struct
                {
                    const char* what;
                    QRect area;
                } covered[] = {
                    {"box", QRect(view->infoImage.x, view->infoImage.y, view->infoImage.width, view->infoImage.height)},
                    {"cards", QRect(view->hiddenCards.x, view->hiddenCards.y, view->hiddenCards.width,
                                    view->hiddenCards.height)},
                    {"text bar", QRect(bar.x - bar.width / 2, bar.y, bar.width, bar.height)},
                };
                for (const auto& part : covered)
                    for (const SkinSlot& slot : places)
                        EXPECT_FALSE(slot.place.intersects(part.area))
                            << slot.nodes.front() << " covers seat " << seat << "'s " << part.what << " at "
                            << part.area.x() << "," << part.area.y() << " " << part.area.width() << "x"
                            << part.area.height();
            }
        }
    });
}

// The tournament figures at the top left (each caption beside its value), the table's name and
// the connection indicator each keep a place of their own and stay off every other player's box
// and cards at every seat count. The figures once ran down over the left seat's cards and box at
// a Spin&Go table, and the indicator sat over the next blinds' caption.
TYPED_TEST(DefaultSkinTableWalk, TheTournamentFiguresKeepClearOfTheSeats)
{
    if (std::string(TypeParam::kName) != "widgets")
        return;  // one skin for both ends: the places are read once
    const Poker::gui::CResLoader& loader =
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    const std::vector<std::vector<const char*>> takers = {
        {"/table/tablegraphics/table-name"},
        {"/table/st_connection_state"},
        {"/table/level_title"},
        {"/table/level"},
        {"/table/cur_blind_title"},
        {"/table/cur_blind"},
        {"/table/next_blind_title"},
        {"/table/next_blind"},
        {"/table/level_time_title"},
        {"/table/level_time"},
        {"/table/break_time_title"},
        {"/table/break_time"},
        {"/table/tournament_players_num_title"},
        {"/table/tournament_players_num"},
        {"/table/play_time"},
        {"/table/late_registration_time"},
        {"/table/btnreplay"},
    };
    const std::vector<SkinSlot> places =
        expectSlotsApart(loader, takers, QRect(0, 0, zad::test::kTableWidth, zad::test::kTableHeight));
    // Each figure holds its widest text whole in its font, with two pixels to spare (a text as
    // wide as its place is elided): the captions, the blinds of a late level ("10000/20000") and
    // the clocks. A 60-pixel value column cut the blinds.
    Poker::gui::CSkinLSImpl strings(&Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr));
    const auto caption = [&](const char* key) { return std::string(strings.getString(key).c_str()); };
    // A countdown's title is its text without the time.
    const auto countdownTitle = [&](const char* key)
    {
        std::string text = caption(key);
        const std::size_t at = text.find("%1");
        if (at != std::string::npos)
            text.erase(at, 2);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    const std::vector<std::pair<const char*, std::string>> held = {
        {"/table/level_title", caption("dlg.table.level-title")},
        {"/table/cur_blind_title", caption("dlg.table.cur-blind-title")},
        {"/table/next_blind_title", caption("dlg.table.next-blind-title")},
        {"/table/level_time_title", caption("dlg.table.level-time-title")},
        {"/table/tournament_players_num_title", caption("dlg.table.tournament-players-num-title")},
        {"/table/level", "100"},
        {"/table/cur_blind", "10000/20000"},
        {"/table/next_blind", "15000/30000"},
        {"/table/level_time", "1:00:00"},
        {"/table/break_time_title", countdownTitle("dlg.table.break-time-title")},
        {"/table/tournament_players_num", "1000/1000"},
        // A tournament table's name (it read "Turbo Sit&Go ta...").
        {"/table/tablegraphics/table-name", "Sunday Play Money Cup table 1"},
    };
    // The break's countdown reads its title with the time left ("Break in 4m 59s"), from five
    // minutes before the break on: its widest text is held whole too (it read "Break in 1m ...").
    {
        Poker::scl::CFontDescription font;
        ASSERT_TRUE(loader.loadFont(CStringUtf8("/table/break_time"), font));
        const QFontMetrics metrics(font.font());
        const CStringUtf8 title = strings.getString("dlg.table.break-time-title");
        std::string widest;
        int needed = 0;
        for (std::int32_t seconds = 1; seconds <= 300; ++seconds)
        {
            const CStringUtf8 duration = Poker::utils::formatDuration(seconds, strings);
            const std::string text = zad::base::strFormat(title, duration).c_str();
            const int width = metrics.horizontalAdvance(QString::fromStdString(text));
            if (width > needed)
            {
                needed = width;
                widest = text;
            }
        }
        EXPECT_LE(needed + 2, skinPlace(loader, "/table/break_time").width())
            << "/table/break_time cuts \"" << widest << "\"";
    }
    for (const auto& [node, text] : held)
    {
        Poker::scl::CFontDescription font;
        ASSERT_TRUE(loader.loadFont(CStringUtf8(node), font)) << node;
        const int needed = QFontMetrics(font.font()).horizontalAdvance(QString::fromStdString(text));
        EXPECT_LE(needed + 2, skinPlace(loader, node).width()) << node << " cuts \"" << text << "\"";
    }
    this->atEverySeatCount(730, [&](SkinnedTableWindow<TypeParam>&, const Poker::gui::CTableGraphicsDataBase& data) {
        for (std::size_t seat = 0; seat < data.seats.size(); ++seat)
        {
            const Poker::gui::CSeatPlaceVariant& view = data.seats[seat].others;
            const QRect box(view.infoImage.x, view.infoImage.y, view.infoImage.width, view.infoImage.height);
            const QRect cards(view.hiddenCards.x, view.hiddenCards.y, view.hiddenCards.width,
                              view.hiddenCards.height);
            for (const SkinSlot& slot : places)
            {
                EXPECT_FALSE(slot.place.intersects(box))
                    << slot.nodes.front() << " covers seat " << seat << "'s box at " << box.x() << "," << box.y();
                EXPECT_FALSE(slot.place.intersects(cards))
                    << slot.nodes.front() << " covers seat " << seat << "'s cards";
            }
        }
    });
}

// The caption on the felt names the table and its game, whole in its place ("Heads Up Hold'em -
// Hold'em …" was cut in 200 pixels) and clear of every seat at every seat count (and, by the felt
// tests, of the side seats' bets beside it).
TYPED_TEST(DefaultSkinTableWalk, TheFeltsCaptionReadsATablesNameAndGameWholeClearOfTheSeats)
{
    if (std::string(TypeParam::kName) != "widgets")
        return;  // one skin for both ends: the place is read once
    this->atEverySeatCount(750, [&](SkinnedTableWindow<TypeParam>&, const Poker::gui::CTableGraphicsDataBase& data) {
        // The cash table's caption, as the table graphics place it.
        const Poker::scl::CGraphicsText& text = data.tableTexts[0];
        const Poker::scl::CPosition& at = text.currentPosition;
        const QRect place(at.left(), at.top(), at.width, at.height);
        for (const char* caption : {"Heads Up Hold'em - Hold'em NL", "HORSE Parlour - Mixed - 10/20 FL"})
        {
            const int needed = QFontMetrics(text.font().font()).horizontalAdvance(QString::fromUtf8(caption));
            EXPECT_LE(needed + 2, place.width()) << "the caption cuts \"" << caption << "\"";
        }
        for (std::size_t seat = 0; seat < data.seats.size(); ++seat)
        {
            const Poker::gui::CSeatPlaceVariant& view = data.seats[seat].others;
            const QRect box(view.infoImage.x, view.infoImage.y, view.infoImage.width, view.infoImage.height);
            const QRect cards(view.hiddenCards.x, view.hiddenCards.y, view.hiddenCards.width,
                              view.hiddenCards.height);
            EXPECT_FALSE(place.intersects(box)) << "the caption at " << place.x() << "," << place.y() << " "
                                                << place.width() << " covers seat " << seat << "'s box";
            EXPECT_FALSE(place.intersects(cards)) << "the caption covers seat " << seat << "'s cards";
        }
    });
}

// A running tournament's table at a late level: its figures show with the blinds of the level
// whole in their column (a 60-pixel column cut "10,000/20,000").
TYPED_TEST(DefaultSkinTableWalk, ALateLevelsBlindsReadWholeBesideTheirCaptions)
{
    constexpr std::uint32_t kTour = 782;
    this->runningTournament(kTour);
    Poker::cdm::CTournamentStateBlock block;
    block.level = 14;
    block.currentBlind = 10000;
    block.currentBigBlind = 20000;
    block.nextBlind = 15000;
    block.nextBigBlind = 30000;
    block.levelTime = 600;
    block.breakTime = 1800;
    this->model.tournaments().setTournamentStateBlock(kTour, block);
    auto window = this->open(683, 6, QSize(zad::test::kTableWidth, zad::test::kTableHeight), 0, kTour);
    ASSERT_TRUE(window->isValid());
    this->keepWindow(*window, "tournament_figures");
    QWidget* widget = qobject_cast<QWidget*>(window->object());
    if (widget == nullptr)
        return;  // the places and fonts are the skin's on both ends
    int checked = 0;
    for (QWidget* child : widget->findChildren<QWidget*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        // The current and the next blinds.
        if (control == nullptr || (control->controlId() != 11639 && control->controlId() != 11641) ||
            !child->isVisible())
            continue;
        CStringUtf8 text;
        control->getText(text);
        const QString shown = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
        EXPECT_TRUE(shown.contains(QStringLiteral("20")) || shown.contains(QStringLiteral("30"))) << text.c_str();
        EXPECT_LE(QFontMetrics(child->font()).horizontalAdvance(shown) + 2, control->windowRect().width) << text.c_str();
        ++checked;
    }
    EXPECT_EQ(checked, 2) << "the blinds do not show";
}

// A tournament entry out of chips in the rebuy levels is offered to leave or to rebuy: each slot
// reads its caption whole ("Leave tournament" was cut to "Leave tourn..." in its 92-pixel slot).
TYPED_TEST(DefaultSkinTableWalk, AnEntryOutOfChipsReadsItsLeaveAndRebuySlotsWhole)
{
    constexpr std::uint32_t kTour = 784;
    this->model.playerState().setPlayerId(777);
    this->model.loginState().setLoggedIn(true);
    this->runningTournament(kTour,
                            [](Poker::CTournamentInfoEx& record)
                            {
                                record.m_flags = 0x1000;  // rebuys
                                record.m_numRebuyAllowed = 2;
                                record.m_rebuyHiChipsAmountThreshold = 3000;
                                record.m_rebuyChipsAmount = 3000;
                                record.m_rebuyChipsCost = 5000;
                            });
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTour;
    status.isRebuyPeriodActive = true;
    status.rebuyAllowedPersonal = true;
    status.awaitingPlayerRebuyAddonDecision = true;
    status.numberOfRebuyAllowed = 2;
    this->model.tournaments().setPlayerStatus(kTour, 0, status);
    auto window = this->open(685, 6, QSize(zad::test::kTableWidth, zad::test::kTableHeight), 0, kTour);
    ASSERT_TRUE(window->isValid());
    // The player at seat 3, out of chips.
    auto state = std::make_shared<Poker::CClientGameState>(seatedHand(685, 41));
    state->seats[3].id = 777;
    state->seats[3].cash = 0;
    state->clientIdx = 3;
    state->tournId = kTour;
    window->Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    window->expireRefreshClock();
    QCoreApplication::processEvents();
    this->keepWindow(*window, "tournament_rebuy_slots");
    std::vector<std::string> shown;
    for (Poker::scl::IButton* slot : {window->m_btnRebuyAddon1.get(), window->m_btnRebuyAddon2.get(),
                                      window->m_btnRebuyAddon3.get()})
    {
        ASSERT_TRUE(Poker::forms::ITableDialogCommon::isLive(slot));
        Poker::scl::IWindow* control = Poker::forms::ITableDialogCommon::windowOf(slot);
        if (control->isHidden())
            continue;
        shown.emplace_back(control->tag().c_str());
        auto* widget = qobject_cast<QWidget*>(control->object());
        if (widget == nullptr)
            continue;  // the places and fonts are the skin's on both ends
        CStringUtf8 text;
        control->getText(text);
        const QString caption = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
        EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(caption), slot->textRect(QRect()).width())
            << text.c_str();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"leave", "rebuy"}));
}

// The lobby's buttons that keep their skin place (the bottom row, the lobby-type and private-type
// tabs, the player column and the info and language buttons) each have a place of their own inside
// the lobby: the controls that take turns at one place share it exactly, and no two places
// overlap, whether the player is logged in or not. The info and language buttons once sat over
// the offers, wallet and news buttons, which only a logged-in lobby shows.
TEST(DefaultSkinWalk, TheLobbysButtonsEachKeepAPlaceOfTheirOwn)
{
    loadDefaultSkin();
    const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
    const std::vector<std::vector<const char*>> takers = {
        {"/mainlobby/btn_chat"},
        {"/mainlobby/btn-support-chat-panel"},
        {"/mainlobby/btn-bonus-info"},
        {"/mainlobby/btn-web-promotions"},
        {"/mainlobby/btn_settings"},
        {"/mainlobby/btn_more"},
        {"/mainlobby/btn_offers"},
        {"/mainlobby/btn_wallet"},
        {"/mainlobby/lobby_type_tabs/poker"},
        {"/mainlobby/lobby_type_tabs/promo"},
        {"/mainlobby/private-type-tabs/all"},
        {"/mainlobby/private-type-tabs/private"},
        {"/mainlobby/private-type-tabs/free"},
        {"/mainlobby/info-button-panel"},
        {"/mainlobby/language_button_panel"},
        {"/mainlobby/btn_login", "/mainlobby/btn_logout"},
        {"/mainlobby/btn_cashier", "/mainlobby/cashier_button_panel"},
        {"/mainlobby/btn-refresh-external-balance"},
        {"/mainlobby/chkshowreg"},
        {"/mainlobby/btn_goto_tournament_lobby"},
        {"/mainlobby/btn_register_for_tournament", "/mainlobby/btn_reentry_for_tournament"},
        {"/mainlobby/btn_unregister_from_tournament"},
        {"/mainlobby/btn_goto"},
        {"/mainlobby/btn_waitlist"},
        {"/mainlobby/btn_support"},
    };
    Poker::scl::CPosition design;
    ASSERT_TRUE(loader.loadPosition(CStringUtf8("/mainlobby"), design, "original-size"));
    expectSlotsApart(loader, takers, QRect(0, 0, design.width, design.height));
}

// The lobby's table lists read the selected row and the row of an opened table on every row
// colour: the selection's text colour and the opened tables' colour (the lobby's fallback for a
// skin without one is pure blue) stand out from the odd, the even and the selected rows.
TEST(DefaultSkinWalk, TheLobbysSelectedAndOpenedRowsReadOnTheirRows)
{
    loadDefaultSkin();
    const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
    const auto colourAt = [&](const std::string& path, const char* attribute) -> std::optional<QColor>
    {
        CStringUtf8 text;
        if (!loader.hasNode(CStringUtf8(path.c_str())) ||
            !loader.tryGetAttribute(CStringUtf8(path.c_str()), CStringUtf8(attribute), text) || text.empty())
            return std::nullopt;
        return Poker::gui::colorOfSkinValue(Poker::gui::parseSkinColor(text));
    };
    // The opened tables' colour, read as the lobby reads it: the every-game list's first.
    std::optional<QColor> opened = colourAt("/mainlobby/game-tables-all-grid/activated-item", "color");
    if (!opened)
        opened = colourAt("/mainlobby/game-tables-grid/activated-item", "color");
    ASSERT_TRUE(opened.has_value()) << "the lobby would draw opened tables in pure blue";
    for (const char* grid : {"game-tables-grid", "game-tables-all-grid", "game-tables-mixed-grid",
                             "game-tables-chinese-grid", "game-tables-rummy-grid"})
    {
        SCOPED_TRACE(grid);
        const std::string item = std::string("/mainlobby/") + grid + "/item";
        const std::optional<QColor> selectedText = colourAt(item, "row-selection-text-color");
        ASSERT_TRUE(selectedText.has_value());
        for (const char* row : {"odd-background-color", "even-background-color", "row-selection-color"})
        {
            const std::optional<QColor> background = colourAt(item, row);
            ASSERT_TRUE(background.has_value()) << row;
            EXPECT_GE(contrastOf(*opened, *background), 4.5) << row << " " << opened->name().toStdString();
        }
        const std::optional<QColor> selection = colourAt(item, "row-selection-color");
        EXPECT_GE(contrastOf(*selectedText, *selection), 4.5) << selectedText->name().toStdString();
    }
}

// The game type's banner strip stands under the lobby's lists: over them it hid their last rows.
TEST(DefaultSkinWalk, TheGameTypeBannerLeavesTheListsLastRowsClear)
{
    loadDefaultSkin();
    const Poker::gui::CResLoader& loader = Poker::gui::CClientSkinsManager::instance().getResLoader();
    Poker::scl::CPosition banner;
    ASSERT_TRUE(loader.loadPosition(CStringUtf8("/mainlobby/gametype_banner[type=common]"), banner));
    const QRect strip(banner.left(), banner.top(), banner.width, banner.height);
    ASSERT_FALSE(strip.isEmpty());
    for (const char* grid : {"game-tables-grid", "game-tables-chinese-grid", "game-tables-chinese-openface-grid",
                             "game-tables-all-grid", "game-tables-mixed-grid", "game-tables-rummy-grid",
                             "tournaments-grid", "sitandgo-grid", "luckyhand-grid", "spin-and-go-grid",
                             "my-tournaments-grid"})
    {
        Poker::scl::CPosition list;
        ASSERT_TRUE(loader.loadPosition(CStringUtf8("/mainlobby/") + grid, list)) << grid;
        const QRect rows(list.left(), list.top(), list.width, list.height);
        EXPECT_FALSE(rows.intersects(strip)) << grid << " ends at " << rows.bottom() << ", the strip starts at "
                                             << strip.top();
        EXPECT_LE(strip.top() - (rows.bottom() + 1), 4) << grid << ": the strip stands right under the list";
    }
}

// No control of the table window, shown or waiting to be, keeps a text's unfilled place ("%1"):
// a title made from a countdown's text showed its "%1".
TYPED_TEST(DefaultSkinTableWalk, NoControlShowsAnUnfilledTextPlace)
{
    auto window = this->open(740, 6);
    ASSERT_TRUE(window->isValid());
    if (qobject_cast<QWidget*>(window->object()) == nullptr)
        return;  // the Qt Quick end's controls are items of one scene
    this->show(*window, seatedHand(740, 9500));
    int texts = 0;
    for (QObject* child : window->object()->template findChildren<QObject*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        if (control == nullptr || !control->isValid())
            continue;
        CStringUtf8 text;
        control->getText(text);
        const std::string shown(text.c_str(), text.size());
        texts += shown.empty() ? 0 : 1;
        EXPECT_EQ(shown.find("%1"), std::string::npos) << "control " << control->controlId() << " reads '" << shown
                                                        << "'";
        if (control->controlId() == 11644)
        {
            EXPECT_EQ(shown, "Break in") << "the break countdown's title";
        }
    }
    EXPECT_GT(texts, 10);
}


// The other dialogs the program shows from the lobby and the table (about, support, player
// search, table creation, the return-with-cash offer), each on the default skin and readable.
TEST(DefaultSkinWalk, TheProgramsOtherDialogsOpenReadable)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    const Poker::CTableInfo table = tablewindowtest::tableOf(750, 6);
    model.tables().setTablePermanent(table.m_id, table);
    struct Case
    {
        const char* name;
        std::function<Poker::scl::IForm*()> open;
    };
    std::vector<std::function<void()>> cleanUp;
    const Case cases[] = {
        {"about",
         [&]() -> Poker::scl::IForm* {
             auto* box = Poker::forms::IAboutDialog::createInstance(&model, nullptr);
             cleanUp.push_back([box] { delete box; });
             return dynamic_cast<Poker::scl::IForm*>(box);
         }},
        {"support",
         [&]() -> Poker::scl::IForm* {
             auto* box = new Poker::forms::CSupportDialog(&model, nullptr);
             box->setAutoDelete(false);
             cleanUp.push_back([box] { delete box; });
             return box;
         }},
        {"player_search",
         [&]() -> Poker::scl::IForm* {
             auto* box = new Poker::forms::CPlayerSearchDialog(&model, nullptr, CStringUtf8());
             cleanUp.push_back([box] { delete box; });
             return box;
         }},
        {"table_creation",
         [&]() -> Poker::scl::IForm* {
             auto* box = Poker::forms::ITableCreationDialog::createInstance(&model, nullptr, 'H', 0);
             cleanUp.push_back([box] { delete box; });
             return dynamic_cast<Poker::scl::IForm*>(box);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::scl::IForm* form = c.open();
        ASSERT_NE(form, nullptr);
        form->createTopLevel(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(form);
        ASSERT_NE(window, nullptr);
        window->showWindow(true);
        QCoreApplication::processEvents();
        auto* widget = qobject_cast<QWidget*>(window->object());
        ASSERT_NE(widget, nullptr) << "no dialog was shown";
        expectReadableDialog(widget, c.name);
        window->showWindow(false);
    }
    {
        SCOPED_TRACE("seat_return_cash");
        auto* offer = new Poker::forms::CSeatReturnCashDialog(&model, nullptr, &holder, table.m_id);
        offer->setAutoDelete(false);
        cleanUp.push_back([offer] { delete offer; });
        offer->createDialog(nullptr);
        if (offer->isValid())
        {
            offer->setWindowModality(false, false);
            offer->showWindow(true);
            QCoreApplication::processEvents();
            if (auto* widget = qobject_cast<QWidget*>(offer->object()))
                expectReadableDialog(widget, "seat_return_cash");
            offer->destroyWindow();
        }
        else
        {
            ADD_FAILURE() << "the return-with-cash offer did not open";
        }
    }
    for (auto it = cleanUp.rbegin(); it != cleanUp.rend(); ++it)
        (*it)();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace
{

// Records the nodes read while it lives; its end stops the recording whatever the test's path.
class NodeReadRecording
{
public:
    NodeReadRecording()
    {
        Poker::gui::takeSkinReads();
        Poker::gui::setSkinReadRecording(true);
    }
    ~NodeReadRecording() { Poker::gui::setSkinReadRecording(false); }
    std::vector<std::string> take()
    {
        Poker::gui::setSkinReadRecording(false);
        return Poker::gui::takeSkinReads();
    }
};

// The table window opened at six seats and drawing a hand reads only the nodes of its row in the
// node table, so a table whose code starts reading a node the default skin lacks fails here.
TYPED_TEST(DefaultSkinTableWalk, TheTableWindowReadsOnlyTheNodesOfItsRow)
{
    NodeReadRecording recording;
    auto window = this->open(690, 6);
    ASSERT_TRUE(window->isValid());
    const char* const names[] = {"Ada", "Bruno", "Chen", "Dalia", "Emeka", "Freya"};
    this->show(*window, handOf(690, 9200, names, 2));
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("table-6", read);
}

// The room's Chinese-poker table: four seats, the player ("alice") at seat 0 with thirteen cards.
// Laying (table state 1): the player's cards wait in the hand row, the others' hidden. At the
// hand's end (state 3) every seat shows its three rows, and the player's results against each.
Poker::CClientGameState chineseHand(std::uint32_t tableId, std::uint32_t gameId, std::int32_t tableState)
{
    const char* const names[] = {"alice", "Bruno", "Chen", "Dalia"};
    Poker::CClientGameState state = handOf(tableId, gameId, names, tableState);
    state.gameType = 'N';
    state.clientIdx = 0;
    state.dealerIdx = 1;
    for (std::size_t seat = 0; seat < 4; ++seat)
    {
        std::vector<std::int32_t> cards;
        for (std::int32_t k = 0; k < 13; ++k)
            cards.push_back(tableState > 1 || seat == 0 ? static_cast<std::int32_t>(seat) + 4 * k : -1);
        state.seats[seat].cards.assign(cards);
        if (tableState > 1)
            for (std::int32_t part : {3, 5, 5})
                state.seats[seat].cards.addPart(part);
    }
    if (tableState > 1)
    {
        state.p2pResults.emplace_back(500, 501, 4);
        state.p2pResults.emplace_back(500, 502, -2);
        state.p2pResults.emplace_back(500, 503, 7);
    }
    else
    {
        state.activeIdx = 0;
    }
    return state;
}

// The Chinese-poker table opens from the default skin with nothing missing, reading only its row
// of the node table; it draws the player's thirteen cards to lay, then every seat's three rows
// and the results at the hand's end, all on the felt (none at the window's corner).
TYPED_TEST(DefaultSkinTableWalk, TheChinesePokerTableOpensAndDrawsItsRowsWithNothingMissing)
{
    NodeReadRecording recording;
    auto window = this->open(697, 4, QSize(zad::test::kTableWidth, zad::test::kTableHeight), 'N');
    ASSERT_TRUE(window->isValid()) << "the window closed itself at opening; the skin lacked: "
                                    << testing::PrintToString(gapTexts());
    const Poker::gui::CTableGraphicsDataBase* data = window->graphicsData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->seats.size(), 4u);
    const QRect felt(20, 40, 760, 460);
    for (std::size_t seat = 0; seat < data->seats.size(); ++seat)
    {
        SCOPED_TRACE(seat);
        for (const Poker::gui::CSeatPlaceVariant* view : {&data->seats[seat].others, &data->seats[seat].own})
        {
            const Poker::scl::CPosition& rows = view->shownCards;
            EXPECT_TRUE(felt.contains(QPoint(static_cast<int>(rows.left()), static_cast<int>(rows.top())))) << rows.left() << "," << rows.top();
            const Poker::scl::CPosition& results = view->chineseResults;
            EXPECT_TRUE(felt.contains(QPoint(static_cast<int>(results.left()), static_cast<int>(results.top())))) << results.left() << "," << results.top();
        }
    }
    this->show(*window, chineseHand(697, 9301, 1));
    this->keepWindow(*window, "chinese_laying");
    // The common turn time, a third gone: a round dial with its sector cut, as round as the
    // seats' own round bars (its pictures were square and showed a square pie).
    window->gameData()->setTurnDurationMs(30000);
    window->gameData()->setTurnRemainingMs(20000);
    ASSERT_NE(window->scene(), nullptr);
    window->scene()->drawCommonTimeBar();
    QCoreApplication::processEvents();
    this->keepWindow(*window, "chinese_timer");
    ASSERT_NE(data->commonTimeBar, nullptr);
    ASSERT_EQ(data->commonTimeBar->barImages.cells().size(), 2u);
    for (const Poker::scl::CImage& dial : data->commonTimeBar->barImages.cells())
    {
        const QImage pixels = dial.pixmap().toImage();
        ASSERT_FALSE(pixels.isNull());
        const int w = pixels.width();
        const int h = pixels.height();
        EXPECT_EQ(qAlpha(pixels.pixel(w / 2, h / 2)), 255) << "no dial in the middle";
        for (const QPoint corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            EXPECT_EQ(qAlpha(pixels.pixel(corner)), 0) << "the dial fills its corner " << corner.x() << "," << corner.y();
    }
    window->gameData()->setTurnRemainingMs(0);
    window->scene()->drawCommonTimeBar();
    this->show(*window, chineseHand(697, 9302, 3));
    this->keepWindow(*window, "chinese_results");
    ASSERT_TRUE(window->isValid());
    // Each player's points stand in the seat's box (the skin once gave them no place: every
    // seat's number was drawn at the window's top-left corner).
    ASSERT_NE(window->scene(), nullptr);
    for (std::size_t seat = 0; seat < data->seats.size(); ++seat)
    {
        SCOPED_TRACE(seat);
        Poker::gui::CSceneItemsHolder* items = window->scene()->seatItems(static_cast<int>(seat));
        ASSERT_NE(items, nullptr);
        auto* points = dynamic_cast<Poker::scl::IWindow*>(items->item(CStringUtf8("seatChineseUnitsText")));
        ASSERT_NE(points, nullptr);
        const Poker::scl::CPosition at = points->windowRect();
        const Poker::scl::CPosition& box = data->seats[seat];
        EXPECT_TRUE(QRect(box.left(), box.top(), box.width, box.height)
                        .contains(QRect(at.left(), at.top(), at.width, at.height)))
            << at.left() << "," << at.top() << " " << at.width << "x" << at.height;
    }
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("table-chinese-4", read);
}

// The Chinese table's own controls keep clear of the window's buttons and of each other, and hold
// their longest captions whole: the order boxes once sat over the layout buttons, and "Clear
// middle" read "Clear …" in a 60-pixel button. The clear buttons stand at the player's rows, left
// of them, in the size of their nodes.
TYPED_TEST(DefaultSkinTableWalk, TheChineseTablesControlsKeepClearAndHoldTheirCaptions)
{
    if (std::string(TypeParam::kName) != "widgets")
        return;  // one skin for both ends: the places are read once
    auto window = this->open(697, 4, QSize(zad::test::kTableWidth, zad::test::kTableHeight), 'N');
    ASSERT_TRUE(window->isValid()) << testing::PrintToString(gapTexts());
    const Poker::gui::CResLoader& loader =
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader();
    const std::vector<std::vector<const char*>> takers = {
        {"/table/btn-show-chinese-comb", "/table/btn-hide-chinese-comb"},
        {"/table/btn-toggle-sort-cards"},
        {"/table/btn-sort-cards-none"},
        {"/table/btn-sort-cards-suit"},
        {"/table/btn-sort-cards-value"},
        {"/table/btn_table_skins"},
        {"/table/btn_tables_layout"},
        {"/table/btn-tables-tile"},
        {"/table/btn-tables-cascade"},
        {"/table/btnwallet"},
        {"/table/btnaction3"},
    };
    const QRect area(0, 0, zad::test::kTableWidth, zad::test::kTableHeight);
    const std::vector<SkinSlot> places = expectSlotsApart(loader, takers, area);

    const Poker::gui::CTableGraphicsDataBase* data = window->graphicsData();
    ASSERT_NE(data, nullptr);
    const Poker::gui::CSeatGraphicsData& own = data->seats.front();
    const QRect rows(own.own.grid.x, own.own.grid.y, own.own.grid.width, own.own.grid.height);
    const char* clearNodes[] = {"/table/btn-clear-front", "/table/btn-clear-middle", "/table/btn-clear-back"};
    std::vector<QRect> clears;
    for (std::size_t row = 0; row < 3; ++row)
    {
        const QRect size = skinPlace(loader, clearNodes[row]);
        const QRect at(own.clearButtons[row].x, own.clearButtons[row].y, size.width(), size.height());
        EXPECT_TRUE(area.contains(at)) << clearNodes[row];
        EXPECT_FALSE(at.intersects(rows)) << clearNodes[row] << " covers the player's rows";
        for (const QRect& other : clears)
            EXPECT_FALSE(at.intersects(other)) << clearNodes[row];
        for (const SkinSlot& slot : places)
            EXPECT_FALSE(at.intersects(slot.place)) << clearNodes[row] << " overlaps " << slot.nodes.front();
        clears.push_back(at);
    }

    // Each seat's results against the others stand clear of its dealer button and its box (the
    // top seat's panel lay over the button).
    const QSize button(data->dealerButton.width(), data->dealerButton.height());
    for (std::size_t seat = 0; seat < data->seats.size(); ++seat)
    {
        SCOPED_TRACE(seat);
        const Poker::gui::CSeatGraphicsData& place = data->seats[seat];
        for (const Poker::gui::CSeatPlaceVariant* variant : {&place.own, &place.others})
        {
            const QRect results(variant->chineseResults.x, variant->chineseResults.y,
                                variant->chineseResults.width, variant->chineseResults.height);
            const QRect dealer(variant->dealerButton.x, variant->dealerButton.y, button.width(), button.height());
            const QRect box(place.x, place.y, place.width, place.height);
            EXPECT_FALSE(results.isEmpty());
            EXPECT_TRUE(area.contains(results));
            EXPECT_FALSE(results.intersects(dealer)) << "the results panel covers the dealer button";
            EXPECT_FALSE(results.intersects(box)) << "the results panel covers the seat's box";
        }
    }

    const struct
    {
        const char* node;
        const char* caption;
    } captions[] = {
        {"/table/btn-clear-front", "Clear front"},
        {"/table/btn-clear-middle", "Clear middle"},
        {"/table/btn-clear-back", "Clear back"},
        {"/table/btn-show-chinese-comb", "Combinations"},
        {"/table/btn-hide-chinese-comb", "Hide combinations"},
        {"/table/btn-toggle-sort-cards", "Order: by value"},
    };
    for (const auto& c : captions)
    {
        Poker::scl::CFontDescription font;
        ASSERT_TRUE(loader.loadFont(CStringUtf8(c.node), font)) << c.node;
        const int room = skinPlace(loader, c.node).width() - 8;
        const int needed = QFontMetrics(font.font()).horizontalAdvance(QString::fromUtf8(c.caption));
        EXPECT_LE(needed, room) << c.node << " cuts \"" << c.caption << "\" (" << needed << " in " << room << ")";
    }
}

// The program's main dialog, on the client skin: the owner of the panels a table window shows.
class MenuOwner : public Poker::gui::CWidgetPokerDialog
{
public:
    MenuOwner() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby"; }
    CStringUtf8 getDialogId() const override { return "/mainlobby"; }
};

// A shown control of the menu says what it does: a caption that is no key, or a pictogram.
void expectCaptioned(Poker::scl::IButton* button, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(button, nullptr);
    Poker::scl::IWindow* window = button->buttonWindow();
    ASSERT_TRUE(window != nullptr && window->isValid());
    CStringUtf8 caption;
    window->getText(caption);
    const std::string text(caption.c_str());
    EXPECT_TRUE(!text.empty() || button->iconImages().isValid()) << "the button shows nothing";
    EXPECT_EQ(text.find("dlg."), std::string::npos) << text;
    EXPECT_EQ(text.find("common-string."), std::string::npos) << text;
}

// On the phone the account menu the program makes for a table window opens over the table from
// the default skin, placed by the main dialog as the window's account action does: nothing
// missing, only the nodes of its row read, its close button (7), the player information and the
// table-settings button in place and captioned; the table-settings button pushes the main menu's
// settings page, again with nothing missing.
TYPED_TEST(DefaultSkinTableWalk, ThePhoneAccountMenuOpensReadableOverTheTable)
{
    this->model.playerState().setPlayerId(777);
    this->model.loginState().setLoggedIn(true);
    // The default skin's phone table node holds a few controls, not a table: the window opens in
    // the desktop layout.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    auto window = this->open(697, 6);
    ASSERT_TRUE(window->isValid()) << testing::PrintToString(gapTexts());
    EXPECT_FALSE(window->gameData()->isPhoneLayout());
    MenuOwner owner;
    Poker::forms::IPlayerAccountNavControllerPanel* menu = nullptr;
    NodeReadRecording recording;
    Poker::gui::IPokerPanel* panel = owner.createPanel(
        window.get(),
        [&]() -> Poker::gui::IPokerPanel* {
            menu = Poker::forms::createPlayerAccountNavControllerPanel(window.get(), nullptr);
            return dynamic_cast<Poker::gui::IPokerPanel*>(menu);
        },
        true, true);
    ASSERT_NE(panel, nullptr) << testing::PrintToString(gapTexts());
    panel->showPanel();
    // The menu slides in.
    zad::test::spinUntil([] { return false; }, 600);
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("phone-account-menu", read);

    auto* navigation = dynamic_cast<Poker::forms::INavigationControllerPanel*>(menu);
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(std::string(panel->panelDialog()->getSkinNodeName().c_str()),
              "/playeraccounttablenavigationcontroller_xphone");
    EXPECT_FALSE(panel->panelWindow()->isHidden());
    const QRect tableRect(QPoint(0, 0), window->windowRect().toRect().size());
    EXPECT_TRUE(tableRect.contains(panel->panelWindow()->windowRect().toRect())) << "the menu leaves the table";
    expectCaptioned(menu->closeButton.get(), "close");
    EXPECT_EQ(menu->closeButton->buttonWindow()->controlId(), 7);
    ASSERT_NE(navigation->viewStack, nullptr);
    ASSERT_EQ(navigation->viewStack->views().size(), 1u);
    auto* page = dynamic_cast<Poker::forms::IPlayerAccountPanelBase*>(navigation->viewStack->views().front());
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->userInfoPanel(), nullptr);
    expectCaptioned(page->tableSettingsButton(), "table settings");
    this->keepWindow(*window, "phone_account_menu");

    page->onClick(page->tableSettingsButton());
    zad::test::spinUntil([&] { return navigation->viewStack->views().size() == 2; }, 2000);
    zad::test::spinUntil([] { return false; }, 600);
    EXPECT_EQ(navigation->viewStack->views().size(), 2u) << "the settings page did not open";
    expectNoGaps();
    this->keepWindow(*window, "phone_account_menu_settings");
    owner.destroyPanel(panel);
}

// The shown control of that id among the window's descendants (a panel's controls included).
Poker::scl::IButton* shownButton(QObject* window, std::int32_t id)
{
    for (QObject* child : window->findChildren<QObject*>())
    {
        Poker::scl::IWindow* control = Poker::scl::IWindow::fromObject(child);
        if (control != nullptr && control->isValid() && control->controlId() == id && !control->isHidden())
            if (auto* button = dynamic_cast<Poker::scl::IButton*>(control))
                return button;
    }
    return nullptr;
}

// The table menu and the settings menu of a six-seat table on the default skin, opened by the
// table window's menu and settings commands: each made from the table skin with nothing missing,
// reading only the nodes of its row, its three tabs captioned. (The themes tabs' choosers and
// preview are opened by the client program test, on the program's own back end.)
TYPED_TEST(DefaultSkinTableWalk, TheTableMenuOpensReadableWithItsTabs)
{
    if (std::string(TypeParam::kName) != "widgets")
        return;  // the Qt Quick window's items are no children to look the tabs up among
    using Window = std::remove_reference_t<decltype(*this->open(698, 6))>;
    struct Case
    {
        const char* row;
        void (Window::*open)();
    };
    for (const Case& c : {Case{"table-menu", &Window::showTableMenu},
                          Case{"table-settings-menu", &Window::showPopupSettingsMenu}})
    {
        SCOPED_TRACE(c.row);
        auto window = this->open(698, 6);
        ASSERT_TRUE(window->isValid());
        NodeReadRecording recording;
        ((*window).*c.open)();
        zad::test::spinUntil([] { return false; }, 600);
        const std::vector<std::string> read = recording.take();
        expectNoGaps();
        defaultskinwalk::expectOnlyNodesOfRow(c.row, read);
        for (const auto& [id, what] : {std::pair{81201, "settings tab"}, std::pair{81202, "table themes tab"},
                                       std::pair{81203, "card themes tab"}})
            expectCaptioned(shownButton(window->object(), id), what);
        this->keepWindow(*window, std::string(c.row) == "table-menu" ? "table_menu" : "table_settings_menu");
    }
}

// The tournament lobbies, tabbed and single-page, read only the nodes of their rows.
TEST(DefaultSkinWalk, TheTournamentLobbiesReadOnlyTheNodesOfTheirRows)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    {
        NodeReadRecording recording;
        Poker::forms::ITournamentLobbyCombinedDialog* lobby =
            Poker::forms::ITournamentLobbyCombinedDialog::createInstance(&model, nullptr, &holder, 710);
        ASSERT_NE(lobby, nullptr);
        Poker::gui::IPokerDialog* dialog = &lobby->dialog();
        dynamic_cast<Poker::scl::IForm*>(lobby)->createTopLevel(nullptr);
        dynamic_cast<Poker::scl::IWindow*>(lobby)->showWindow(true);
        QCoreApplication::processEvents();
        defaultskinwalk::expectOnlyNodesOfRow("tournament-lobby-tabbed", recording.take());
        if (Poker::gui::IPokerDialog::isAlive(dialog))
            delete lobby;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        NodeReadRecording recording;
        auto* lobby = new Poker::forms::CTournamentLobby(&model, nullptr, 711, &holder);
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
        QCoreApplication::processEvents();
        defaultskinwalk::expectOnlyNodesOfRow("tournament-lobby", recording.take());
        lobby->destroyWindow();
        delete lobby;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    expectNoGaps();
}

}  // namespace

namespace
{

// A server text over a six-seat table: the panel of the table's skin shows the text whole, with
// nothing missing from the skin and a close button that says what it does, inside the panel.
TYPED_TEST(DefaultSkinTableWalk, AServerTextShowsInItsPanelOverTheTable)
{
    auto window = this->open(695, 6);
    ASSERT_TRUE(window->isValid());
    const CStringUtf8 text("The room closes for maintenance at 04:00 UTC.");
    Poker::gui::IPokerPanel* panel = window->createPanel(
        window.get(),
        [&] {
            return Poker::forms::makeTableTextMessagePanel(window->kind(), &this->model, nullptr, window.get(),
                                                           window->skinOwner(), text, 30, false);
        },
        false, false);
    ASSERT_NE(panel, nullptr) << testing::PrintToString(gapTexts());
    panel->panelWindow()->showWindow(true);
    QCoreApplication::processEvents();
    expectNoGaps();
    auto* shown = dynamic_cast<Poker::forms::ICustomTextMessagePanel*>(panel);
    ASSERT_NE(shown, nullptr);
    CStringUtf8 label;
    shown->messageLabel()->staticWindow()->getText(label);
    EXPECT_EQ(std::string(label.c_str()).rfind(text.c_str(), 0), 0u) << label.c_str();
    const QRect place = panel->panelWindow()->windowRect().toRect();
    EXPECT_GT(place.width(), 0);
    // The text wraps inside its place: none of it is cut.
    if (auto* shownLabel = qobject_cast<QLabel*>(shown->messageLabel()->staticWindow()->object()))
    {
        const QRect needed = QFontMetrics(shownLabel->font())
                                 .boundingRect(QRect(0, 0, shownLabel->width(), 1000), Qt::TextWordWrap,
                                               shownLabel->text().trimmed());
        EXPECT_LE(needed.height(), shownLabel->height()) << "the text is cut";
    }
    if (auto* widget = qobject_cast<QWidget*>(panel->panelWindow()->object()))
    {
        for (QWidget* child : widget->findChildren<QWidget*>())
        {
            auto* button = dynamic_cast<Poker::scl::IButton*>(Poker::scl::IWindow::fromObject(child));
            if (button == nullptr || !child->isVisibleTo(widget))
                continue;
            CStringUtf8 caption;
            dynamic_cast<Poker::scl::IWindow*>(button)->getText(caption);
            EXPECT_TRUE(!caption.empty() || button->iconImages().isValid()) << "the close button shows nothing";
            EXPECT_TRUE(QRect(QPoint(0, 0), widget->size()).contains(QRect(child->pos(), child->size())))
                << "the close button leaves the panel";
        }
    }
    this->keepWindow(*window, "text_panel");
    window->destroyPanel(panel);
}

// The score board of a time-based table over a six-seat table: made from the table's skin with
// nothing missing, its nodes those of its row, its texts the skin's words and its lists in place.
TYPED_TEST(DefaultSkinTableWalk, TheScoreBoardOpensReadableOverTheTable)
{
    auto window = this->open(696, 6);
    ASSERT_TRUE(window->isValid());
    NodeReadRecording recording;
    Poker::gui::IPokerPanel* panel = window->createPanel(
        window.get(),
        [&]
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITbtScoreBoardPanel::createInstance(
                window->kind(), &this->model, nullptr, window.get(), window->gameData(), &window->getResLoader(),
                &window->getSkinStrings(), 0));
        },
        false, false);
    ASSERT_NE(panel, nullptr) << testing::PrintToString(gapTexts());
    panel->panelWindow()->showWindow(true);
    auto* board = dynamic_cast<Poker::forms::ITbtScoreBoardPanel*>(panel);
    ASSERT_NE(board, nullptr);
    Poker::CTbtHistoryInfoForTable history;
    history.m_tableId = 696;
    history.m_moneyType = 'P';
    Poker::CTbtHistoryPlayerInfoForTable ada;
    ada.m_playerId = 1;
    ada.m_playerNick = "Ada";
    ada.m_toTable = 500;
    ada.m_sumOnTable = 740;
    Poker::CTbtHistoryPlayerInfoForTable bruno = ada;
    bruno.m_playerId = 2;
    bruno.m_playerNick = "Bruno";
    bruno.m_playerEntryIdx = 1;
    bruno.m_leaveMethod = 'N';
    bruno.m_leaveAmount = 120;
    Poker::CTbtHistoryPlayerInfoForTable chen = ada;
    chen.m_playerId = 3;
    chen.m_playerNick = "Chen";
    chen.m_leaveMethod = 'C';
    chen.m_fromTable = 650;
    history.m_playersInfo = {ada, bruno, chen};
    auto reply = zad::test::GameRoom::create("TbtTablesHistory");
    reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTbtHistoryInfoForTable>::Holder>("tables").append(history);
    board->onHistoryReply(*reply);
    QCoreApplication::processEvents();
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("tbt-score-board", read);
    EXPECT_EQ(std::string(board->caption()->staticWindow()->text().c_str()), "Score board");
    for (Poker::scl::ITouchedListView* list : {board->activeList(), board->leftList(), board->settledList()})
    {
        ASSERT_TRUE(list->listWindow() != nullptr && list->listWindow()->isValid());
        const QRect place = list->listWindow()->windowRect().toRect();
        const QRect inside(QPoint(0, 0), panel->panelWindow()->windowRect().toRect().size());
        EXPECT_TRUE(inside.contains(place)) << "a list leaves the board";
        for (std::int32_t row = 0; row < board->getCellCount(list); ++row)
        {
            Poker::scl::CTouchedListViewCellData cell = board->cellOf(list, row);
            for (const char* item : {"leftText", "rightText", "rightSubText"})
                if (Poker::scl::CTouchedListViewCellItem* found = cell.item(CStringUtf8(item)))
                {
                    EXPECT_EQ(std::string(found->text.c_str()).find("dlg."), std::string::npos)
                        << "a raw key in row " << row << ": " << found->text.c_str();
                }
        }
    }
    this->keepWindow(*window, "tbt_score_board");
    window->destroyPanel(panel);
}

// The replay window of a six-seat table on the default skin, stopped at the start of a hand the
// client followed: made from the table's skin with nothing missing, its nodes those of its row,
// every replay control in the window with the skin's words and no raw key, a title of words.
TYPED_TEST(DefaultSkinTableWalk, TheReplayWindowOpensReadableOverAFollowedHand)
{
    using Window = std::conditional_t<std::is_same_v<TypeParam, commontest::WidgetsEnd>,
                                      Poker::forms::CWidgetTableReplayDialog, Poker::forms::CQuickTableReplayDialog>;
    using Poker::forms::ITableReplayDialog;
    const Poker::CTableInfo info = tablewindowtest::tableOf(697, 6);
    this->model.tables().setTablePermanent(info.m_id, info);
    const char* const names[] = {"Ada", "Bruno", "", "Dalia", "Emeka", ""};
    Poker::CClientGameState state = handOf(697, 9300, names, 1);
    this->model.processGameState(state, {});
    state.seats[0].cash -= 10;
    state.seats[1].cash -= 20;
    this->model.processGameState(state, {});
    state.tableState = 3;
    this->model.processGameState(state, {});

    NodeReadRecording recording;
    Window window(&this->model, nullptr, info, &this->holder);
    window.setAutoDelete(false);
    window.createGameData(info, 0, false);
    window.setAnimation(false);
    ASSERT_TRUE(zad::test::openHost(window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
    window.prepareReplay(9300);
    QCoreApplication::processEvents();
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("replay-6", read);
    ASSERT_NE(window.gameData(), nullptr);
    ASSERT_NE(window.gameData()->gameState(), nullptr);
    EXPECT_EQ(window.gameData()->gameState()->gameId, 9300u);

    const QRect inside(QPoint(0, 0), window.windowRect().toRect().size());
    for (std::int32_t id :
         {ITableReplayDialog::kViewLobbyId, ITableReplayDialog::kOpenTableId, ITableReplayDialog::kSelectGameId,
          ITableReplayDialog::kStopId, ITableReplayDialog::kPreviousHandId,
          ITableReplayDialog::kNextHandId, ITableReplayDialog::kPreviousStateId, ITableReplayDialog::kNextStateId,
          ITableReplayDialog::kStepByStepId, ITableReplayDialog::kSpeedId, ITableReplayDialog::kRepeatId})
    {
        SCOPED_TRACE(id);
        Poker::scl::IWindow* control = window.replayControl(id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isValid());
        EXPECT_FALSE(control->isHidden());
        EXPECT_TRUE(inside.contains(control->windowRect().toRect())) << "a control leaves the window";
        CStringUtf8 text;
        control->getText(text);
        const std::string shown(text.c_str());
        EXPECT_EQ(shown.find("dlg."), std::string::npos) << shown;
        EXPECT_EQ(shown.find("%1"), std::string::npos) << shown;
    }
    // Nobody sits down in a replay: its free seats read as empty, not "Sit here".
    ASSERT_NE(window.scene(), nullptr);
    for (const int seat : {2, 5})
    {
        Poker::gui::CSceneItemsHolder* holder = window.scene()->seatItems(seat);
        ASSERT_NE(holder, nullptr) << seat;
        auto* label = dynamic_cast<Poker::scl::IWindow*>(holder->item(CStringUtf8("seatEmptyText")));
        ASSERT_NE(label, nullptr) << seat;
        CStringUtf8 empty;
        label->getText(empty);
        EXPECT_EQ(std::string(empty.c_str()), "Empty seat") << seat;
    }
    // Stopped where the hand is over: Repeat in Play's place.
    ASSERT_NE(window.replayControl(ITableReplayDialog::kPlayId), nullptr);
    EXPECT_TRUE(window.replayControl(ITableReplayDialog::kPlayId)->isHidden());
    CStringUtf8 title;
    static_cast<Poker::scl::IWindow&>(window).getText(title);
    EXPECT_EQ(std::string(title.c_str()).find("dlg."), std::string::npos) << title.c_str();
    EXPECT_FALSE(std::string(title.c_str()).empty());
    if (auto* widget = qobject_cast<QWidget*>(window.object()))
        keepPicture(widget->grab().toImage(), "default_skin_replay_window_widgets");
    else if (auto* quick = qobject_cast<QQuickWindow*>(window.object()))
        keepPicture(Poker::scl::grabQuickWindow(*quick), "default_skin_replay_window_quick");
}

// The played-games selector panel over a six-seat table on the default skin, listing two hands:
// made from the table's skin with nothing missing, its nodes those of its row, its list inside
// it and every row item the skin's words with its value.
TYPED_TEST(DefaultSkinTableWalk, ThePlayedGamesPanelOpensReadableOverTheTable)
{
    auto window = this->open(698, 6);
    ASSERT_TRUE(window->isValid());
    for (std::uint32_t game : {9401u, 9402u})
    {
        Poker::CHandHistoryRec rec;
        rec.m_gameId = game;
        rec.m_tableId = 698;
        rec.m_gameStart = "2026-03-01 10:00:00";
        rec.m_gameEnd = game == 9401 ? "2026-03-01 10:02:00" : "2026-03-01 10:05:00";
        rec.m_replayReady = true;
        rec.m_handCards = Poker::CCardsSet({48, 49});
        this->model.games().applyHandHistory(rec);
        this->model.tables().addHistoryGame(game, tablewindowtest::tableOf(698, 6));
    }
    NodeReadRecording recording;
    Poker::gui::IPokerPanel* panel = window->createPanel(
        window.get(),
        [&]
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITableGameSelectorPanel::createInstance(
                static_cast<std::int32_t>(window->kind()), *window, nullptr, 0, window->gameData()));
        },
        false, false);
    ASSERT_NE(panel, nullptr) << testing::PrintToString(gapTexts());
    panel->panelWindow()->showWindow(true);
    auto* selector = dynamic_cast<Poker::forms::ITableGameSelectorPanel*>(panel);
    ASSERT_NE(selector, nullptr);
    QCoreApplication::processEvents();
    const std::vector<std::string> read = recording.take();
    expectNoGaps();
    defaultskinwalk::expectOnlyNodesOfRow("table-game-selector", read);
    ASSERT_EQ(selector->getCellCount(selector->list()), 2);
    ASSERT_TRUE(selector->list()->listWindow() != nullptr && selector->list()->listWindow()->isValid());
    const QRect inside(QPoint(0, 0), panel->panelWindow()->windowRect().toRect().size());
    EXPECT_TRUE(inside.contains(selector->list()->listWindow()->windowRect().toRect())) << "the list leaves the panel";
    for (std::size_t row = 0; row < 2; ++row)
        for (const char* item : {"leftText", "leftSubText", "rightText", "rightSubText"})
        {
            const std::string text(selector->rowItemText(row, item).c_str());
            EXPECT_EQ(text.find("dlg."), std::string::npos) << "a raw key in row " << row << ": " << text;
            EXPECT_EQ(text.find('%'), std::string::npos) << "an unfilled place in row " << row << ": " << text;
            EXPECT_NE(text.find('\n'), std::string::npos) << "no value under the header: " << text;
        }
    QCoreApplication::processEvents();
    this->keepWindow(*window, "table_game_selector");
    if (auto* widget = qobject_cast<QWidget*>(panel->panelWindow()->object()))
        keepPicture(widget->grab().toImage(), std::string("default_skin_table_game_selector_panel_") + TypeParam::kName);
    window->destroyPanel(panel);
}

// The lobby's stand-in for the preview container: a dialog of the lobby's own node.
template <typename Base>
class LobbyHost : public Base
{
public:
    LobbyHost() : Base(nullptr, nullptr, nullptr, false) { Base::setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby"; }
    CStringUtf8 getDialogId() const override { return "/mainlobby"; }
};

// The lobby's preview container on the default skin showing a six-seat table with four players:
// nothing missing from the skins, the preview inside the container, the buy-in caption filled.
TYPED_TEST(DefaultSkinTableWalk, TheLobbysPreviewShowsTheSelectedTableReadable)
{
    using Host = std::conditional_t<std::is_same_v<TypeParam, commontest::WidgetsEnd>,
                                    LobbyHost<Poker::gui::CWidgetPokerDialog>, LobbyHost<Poker::gui::CQuickPokerDialog>>;
    // A six-seat Hold'em table, and the room's four-seat Chinese-poker table with its own seat
    // records.
    const struct
    {
        std::uint32_t id;
        char gameType;
        std::uint32_t seats;
        const char* picture;
    } cases[] = {{698, 'H', 6, ""}, {699, 'N', 4, "_chinese"}};
    for (const auto& table : cases)
    {
        SCOPED_TRACE(table.gameType);
        Poker::CTableInfo info = tablewindowtest::tableOf(table.id, table.seats);
        info.m_gameType = table.gameType;
        info.m_blinds = {50, 100};
        this->model.tables().setTablePermanent(info.m_id, info);
        std::vector<Poker::CTablePlayerInfo> rows;
        const char* const names[] = {"Ada", "Bruno", "", "Dalia", "Emeka", ""};
        for (std::uint32_t seat = 0; seat < table.seats; ++seat)
        {
            if (names[seat][0] == 0)
                continue;
            Poker::CTablePlayerInfo row;
            row.m_playerId = 600 + seat;
            row.m_playerNick = names[seat];
            row.m_cash = 2000 + 100 * seat;
            row.m_seatIdx = seat;
            rows.push_back(row);
        }
        this->model.tables().setSeatedPlayers(info.m_id, rows);

        Host host;
        host.createTopLevel(nullptr);
        host.showWindow(true);
        Poker::gui::IPokerPanel* panel = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::ITablePreviewContainer::createInstance(
                    TypeParam::kKind, &this->model, nullptr, "/mainlobby/game-table-preview-container-panel"));
            },
            false, true);
        ASSERT_NE(panel, nullptr);
        panel->panelWindow()->showWindow(true);
        auto* container = dynamic_cast<Poker::forms::ITablePreviewContainer*>(panel);
        container->showTable(this->model.tables().getTableInfo(info.m_id));
        QCoreApplication::processEvents();
        expectNoGaps();
        Poker::forms::ITablePreviewDialog* preview = container->previewFor(container->currentKey());
        ASSERT_NE(preview, nullptr);
        Poker::scl::IWindow* shown = preview->panel()->panelWindow();
        EXPECT_FALSE(shown->isHidden());
        const QRect inside(QPoint(0, 0), panel->panelWindow()->windowRect().toRect().size());
        const QRect previewPlace = shown->windowRect().toRect();
        EXPECT_TRUE(inside.contains(previewPlace)) << "the preview leaves its container";
        EXPECT_GT(previewPlace.width(), 100);
        // The table keeps its proportions (within a pixel of rounding).
        const Poker::scl::CSize design = preview->panel()->panelDialog()->getDesignSize();
        ASSERT_GT(design.height, 0);
        EXPECT_NEAR(static_cast<double>(previewPlace.width()) / previewPlace.height(),
                    static_cast<double>(design.width) / design.height, 0.02);
        Poker::scl::IStatic* caption = container->buyInText();
        ASSERT_NE(caption, nullptr);
        // The buy-in caption stands under the table, not over it.
        EXPECT_GE(caption->staticWindow()->windowRect().toRect().top(), previewPlace.bottom())
            << "the caption covers the table";
        const std::string text(caption->shownText().c_str());
        EXPECT_EQ(text.find("dlg."), std::string::npos) << text;
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
        EXPECT_FALSE(text.empty());
        if (auto* widget = qobject_cast<QWidget*>(host.object()))
            keepPicture(widget->grab().toImage(), std::string("default_skin_lobby_preview_widgets") + table.picture);
        else if (auto* quick = qobject_cast<QQuickWindow*>(host.object()))
            keepPicture(Poker::scl::grabQuickWindow(*quick), std::string("default_skin_lobby_preview_quick") + table.picture);
        host.destroyPanel(panel);
    }
}

// The About box and the lobby's More panel say the client's version in the same words on the
// default skin: one said "8.1.1.10.158317" (no string of its own), the other "Version
// 7.9.2.158317 (8.1.1.10) 100" (a stray "100%" in its string).
TEST(DefaultSkinWalk, TheAboutBoxAndTheMorePanelSayTheVersionInTheSameWords)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::forms::IAboutDialog> about(Poker::forms::IAboutDialog::createInstance(&model, nullptr));
    auto* aboutForm = dynamic_cast<Poker::scl::IForm*>(about.get());
    ASSERT_NE(aboutForm, nullptr);
    aboutForm->createTopLevel(nullptr);
    ASSERT_NE(about->versionLabel(), nullptr);
    const std::string aboutText = about->versionLabel()->staticWindow()->text().c_str();
    EXPECT_EQ(aboutText, "Version 7.9.2.158317 (8.1.1.10)");
    EXPECT_EQ(std::string(about->platformVersionLabel()->staticWindow()->text().c_str()), "Platform 8.1.1.10");

    struct NoMenu : Poker::scl::IMenuEvents
    {
        void onMenuCommand(Poker::scl::IMenu*, Poker::scl::IMenuItem*, std::int32_t) override {}
    } listener;
    Poker::gui::CPokerDialogsHolder holder;
    MenuOwner owner;
    owner.createTopLevel(nullptr);
    Poker::forms::CMainLobbyMoreMenuPanel* more = nullptr;
    Poker::gui::IPokerPanel* panel = owner.createPanel(
        &owner,
        [&]() -> Poker::gui::IPokerPanel* {
            more = new Poker::forms::CMainLobbyMoreMenuPanel(&model, nullptr, &holder, &listener, CStringUtf8());
            return more;
        },
        false, false);
    ASSERT_NE(panel, nullptr);
    auto* moreLabel = dynamic_cast<Poker::scl::IWindow*>(&more->versionLabel());
    ASSERT_TRUE(moreLabel != nullptr && moreLabel->isValid());
    EXPECT_EQ(std::string(moreLabel->text().c_str()), aboutText);
    expectNoGaps();
    if (auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(about.get())->object()))
        keepPicture(widget->grab().toImage(), "default_skin_about");
    panel->showPanel();
    zad::test::spinUntil([] { return false; }, 300);
    if (auto* widget = qobject_cast<QWidget*>(owner.object()))
        keepPicture(widget->grab().toImage(), "default_skin_more_panel");
    owner.destroyPanel(panel);
    owner.destroyWindow();
    dynamic_cast<Poker::scl::IWindow*>(about.get())->destroyWindow();
}

// Where the default skin chooses how a day is written (the tournament lobby's start and notes,
// the game results' dates, the lobby's tournament start), it is written as the date pickers and
// the hand list write it: the locale's short date, in every locale. The skin's own formats
// ("dd.MM.yyyy", "yyyy-MM-dd", a literal "dd.MM.yyyy hh:mm") made three more forms of one day.
TEST(DefaultSkinWalk, TheSkinsDatesTakeTheDatePickersForm)
{
    loadDefaultSkin();
    Poker::gui::clearSkinGaps();
    const Poker::gui::CSkinLSImpl strings(&Poker::gui::CClientSkinsManager::instance());
    const CStringUtf8 stamp("2026-03-07 15:04:05");
    const QLocale kept;
    for (const char* name : {"C", "en_US", "de_DE", "ja_JP"})
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const QDate day = QDateTime(QDate(2026, 3, 7), QTime(15, 4, 5), Qt::UTC).toLocalTime().date();
        const std::string shortDay = QLocale().toString(day, QLocale().dateFormat(QLocale::ShortFormat)).toStdString();
        // The hand list's cells, and the pickers' own form.
        const std::string listed = strings.formatDateTimeWithFormats(stamp, QString(), QString()).c_str();
        EXPECT_EQ(listed.rfind(shortDay + " ", 0), 0u) << name << ": " << listed;
        for (const char* key : {"dlg.tournament-lobby.date-format", "dlg.game-results.cell.end-date-fmt",
                                "dlg.game-results-table-details.date-fmt", "dlg.game-results-tournament-details.date-fmt"})
        {
            const QString format = QString::fromUtf8(strings.getString(key).c_str());
            EXPECT_EQ(std::string(strings.formatDateTime(stamp, format).c_str()), shortDay) << name << " " << key;
        }
        const std::string special = strings.formatSpecialDateTime(stamp).c_str();
        EXPECT_EQ(special.rfind(shortDay + " ", 0), 0u) << name << ": " << special;
        EXPECT_NE(special.find("04"), std::string::npos) << name << ": the time goes with it: " << special;
    }
    QLocale::setDefault(kept);
    expectNoGaps();
}

}  // namespace
