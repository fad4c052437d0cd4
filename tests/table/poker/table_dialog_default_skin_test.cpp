// The poker table window over the skin the program ships: made by its factory, it sets itself up
// from the default skin's table node (its controls, action buttons and seat option boxes) and
// draws the table. The picture is kept for a look (ZAD_KEEP_PICTURES).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QQuickWindow>
#include <QQuickItem>
#include <QRectF>
#include <QQuickWidget>
#include <QWidget>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/position.h"
#include "scl/quick_window.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_dialog_stake.h"
#include "table/window/table_dialog_base.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_default_skin_test
{

namespace
{

using zad::base::CStringUtf8;

void loadDefaultSkin()
{
    zad::test::ensureSceneApplication();
    pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");
}

// The window of the factory for a table of that id, set up in a host of 800 by 600; null when it
// could not be opened.
std::unique_ptr<Poker::forms::ITableDialog> openWindow(Poker::cdm::CClientDataModel& model,
                                                     Poker::gui::CPokerDialogsHolder& holder, std::uint32_t id)
{
    const Poker::CTableInfo info = tablewindowtest::tableOf(id);
    model.tables().setTablePermanent(info.m_id, info);
    std::unique_ptr<Poker::forms::ITableDialog> window(
        Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    if (form == nullptr)
        return nullptr;
    form->setAutoDelete(false);
    if (!zad::test::openHost(*form, QSize(800, 600)))
        return nullptr;
    QCoreApplication::processEvents();
    return window;
}

// A show-down of a full table: every seat shows its two cards and its hand's text, `even` at
// the even seats and `odd` at the others.
std::shared_ptr<Poker::CClientGameState> showDownAtEverySeat(std::int32_t seats, const char* even, const char* odd)
{
    auto state = std::make_shared<Poker::CClientGameState>(static_cast<std::size_t>(seats));
    state->gameType = 'H';
    state->tableState = 2;
    for (std::int32_t seat = 0; seat < seats; ++seat)
    {
        Poker::CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
        record.id = static_cast<std::uint32_t>(80 + seat);
        record.nk = CStringUtf8(("player" + std::to_string(seat)).c_str());
        record.cash = 1000;
        record.flags = 0x2;
        record.addCard(seat * 4);
        record.addCard(seat * 4 + 1);
        record.hcnu = seat % 2 == 0 ? even : odd;
    }
    return state;
}

TEST(PokerTableDefaultSkinTest, TheWindowSetsItselfUpFromTheShippedTableNodeAndDraws)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::gui::clearSkinGaps();
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 116);
    ASSERT_NE(window, nullptr);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    ASSERT_TRUE(native->isValid());
    EXPECT_NE(holder.findPokerDialog("116_e", false), nullptr);
    // The own boxes the skin has are bound (and start hidden); the wait box is ticked by default.
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkWaitBigBlind.get()));
    EXPECT_TRUE(window->m_chkWaitBigBlind->isChecked());
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::windowOf(window->m_chkWaitBigBlind.get())->isHidden());
    // Every node the set-up read is in the skin, the poker window's own controls' among them.
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_chkMuck.get()));
    EXPECT_TRUE(Poker::forms::ITableDialogCommon::isLive(window->m_lblDrawHint.get()));

    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A show-down's combination texts on the shipped skin: every seat of the table places its bar
// text on the table, and the texts are drawn there (the picture is kept for a look).
TEST(PokerTableDefaultSkinTest, TheShowDownsCombinationTextsHaveTheirPlacesUnderTheSeats)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 117);
    ASSERT_NE(window, nullptr);
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    window->gameDataHelper()->setGameState(
        showDownAtEverySeat(drawing->seatCount(), "Two Pair, Kings and Fives", "Flush, Ace high"));
    dynamic_cast<Poker::gui::ITableDialogBase*>(window.get())->parseGraphicData(true);
    QCoreApplication::processEvents();
    drawing = window->tableGraphicsData();
    EXPECT_EQ(drawing->seatMarkCount, 1);
    // The places are in the table's own coordinates, which the scene fits to the window; a
    // centred place's x is its middle.
    for (std::int32_t seat = 0; seat < drawing->seatCount(); ++seat)
    {
        const Poker::gui::CSeatGraphicsData* place = drawing->seatRecordOf(seat);
        ASSERT_NE(place, nullptr) << seat;
        const Poker::scl::CPosition& text = place->combinationBars[1];
        EXPECT_GT(text.width, 0) << seat;
        EXPECT_GE(text.left(), 0) << seat;
        EXPECT_LE(text.right(), drawing->width()) << seat << " " << text.left() << " " << text.width;
        EXPECT_LE(text.bottom(), drawing->height()) << seat;
    }
    const QImage picture = pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_combinations.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The client's turn on the shipped skin: a raise takes its amount in the stake controls' pop-up,
// which opens with the minimum raise written and is drawn over the table (the picture is kept
// for a look).
TEST(PokerTableDefaultSkinTest, ARaiseOpensTheStakeControlsWithTheMinimumRaise)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Poker::forms::ITableDialog> window = openWindow(model, holder, 117);
    ASSERT_NE(window, nullptr);
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    auto state = std::make_shared<Poker::CClientGameState>(static_cast<std::size_t>(drawing->seatCount()));
    state->gameType = 'H';
    state->tableState = 2;
    state->gameId = 40;
    state->roundN = 1;
    for (std::int32_t seat = 0; seat < 2; ++seat)
    {
        Poker::CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
        record.id = static_cast<std::uint32_t>(80 + seat);
        record.nk = CStringUtf8(("player" + std::to_string(seat)).c_str());
        record.cash = 1000;
        record.bet = 10;
        record.flags = 0x2;
    }
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->available = {1, 2, 9};
    state->minRaiseFunds = 10;
    state->maxRaiseFunds = 990;
    window->gameDataHelper()->setGameState(state);
    dynamic_cast<Poker::gui::ITableDialogBase*>(window.get())->parseGraphicData(true);
    auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(window.get());
    ASSERT_NE(common, nullptr);
    auto* stake = dynamic_cast<Poker::forms::CTableStakeControls*>(window->stakeControls.get());
    ASSERT_NE(stake, nullptr);
    // The pop-up waits for the turn that uses it: the window made none.
    ASSERT_NE(stake->panel(), nullptr);
    EXPECT_FALSE(stake->panel()->panelWindow() != nullptr && stake->panel()->panelWindow()->isValid())
        << "the pop-up was made with the window";
    common->SetActionControls(true);
    ASSERT_NE(stake->container(), nullptr);
    EXPECT_TRUE(stake->inPanel()) << "the shipped skin has the pop-up for both back ends";
    EXPECT_TRUE(stake->showFlag());
    stake->openForAction(9);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stake->isShown());
    EXPECT_EQ(stake->currentAmount(), 20);
    // The pop-up slides in.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage picture = pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()));
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_stake.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every item of the window's scenes, with its rectangle in the window: a Qt Quick window's own
// scene, or the scenes of the Qt Quick widgets in a widget window.
std::vector<std::pair<QQuickItem*, QRectF>> sceneItems(QObject* window)
{
    std::vector<std::pair<QQuickItem*, QPointF>> pending;
    if (auto* quick = qobject_cast<QQuickWindow*>(window))
        pending.emplace_back(quick->contentItem(), QPointF(0, 0));
    else if (auto* widget = qobject_cast<QWidget*>(window))
        for (QQuickWidget* view : widget->findChildren<QQuickWidget*>())
            pending.emplace_back(view->rootObject(), QPointF(view->mapTo(widget, QPoint(0, 0))));
    std::vector<std::pair<QQuickItem*, QRectF>> found;
    while (!pending.empty())
    {
        const auto [item, offset] = pending.back();
        pending.pop_back();
        if (item == nullptr)
            continue;
        found.emplace_back(item, item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).translated(offset));
        for (QQuickItem* child : item->childItems())
            pending.emplace_back(child, offset);
    }
    return found;
}

template <typename End>
class PokerTableDefaultSkinEnds : public testing::Test
{
};
using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerTableDefaultSkinEnds, BothEnds, pokertabletest::WindowEndNames);

// A table shrunk to half its size (tiled beside three others) draws a show-down's centred
// combination texts under their seats at half the distance from the window's left edge, inside
// the window (the picture is kept for a look).
TYPED_TEST(PokerTableDefaultSkinEnds, AtHalfItsSizeTheShowDownsTextsStayCentredUnderTheirSeats)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = pokertabletest::openPokerWindow<typename TypeParam::Window>(model, holder, tablewindowtest::tableOf(118));
    ASSERT_TRUE(window->isValid());
    const QSize half(zad::test::kTableWidth / 2, zad::test::kTableHeight / 2);
    ASSERT_TRUE(zad::test::resizeHost(*window, half));
    QCoreApplication::processEvents();
    Poker::gui::CTableGraphicsDataBase* drawing = window->tableGraphicsData();
    ASSERT_NE(drawing, nullptr);
    const char* const texts[] = {"Two Pair, Kings", "Flush, Ace high"};
    window->gameDataHelper()->setGameState(showDownAtEverySeat(drawing->seatCount(), texts[0], texts[1]));
    window->parseGraphicData(true);
    QCoreApplication::processEvents();
    drawing = window->tableGraphicsData();
    const Poker::scl::CPosition client = window->clientRect();
    ASSERT_EQ(QSize(client.width, client.height), half);
    const double scale = static_cast<double>(half.width()) / drawing->width();

    // The drawn texts, by their place's middle.
    std::vector<QRectF> drawn;
    for (const auto& [item, rect] : sceneItems(window->object()))
    {
        const QString text = item->property("text").toString();
        if (item->isVisible() && (text == texts[0] || text == texts[1]))
            drawn.push_back(rect);
    }
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(drawing->seatCount()));
    const QRectF inside(0, 0, half.width() + 0.5, half.height() + 0.5);
    for (std::int32_t seat = 0; seat < drawing->seatCount(); ++seat)
    {
        SCOPED_TRACE(seat);
        const Poker::scl::CPosition& place = drawing->seatRecordOf(seat)->combinationBars[1];
        const QPointF middle(place.centerX() * scale, place.centerY() * scale);
        const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const QRectF& rect) {
            return std::abs(rect.center().x() - middle.x()) <= 2.0 && std::abs(rect.center().y() - middle.y()) <= 2.0;
        });
        ASSERT_NE(at, drawn.end()) << "no text centred at " << middle.x() << "," << middle.y();
        EXPECT_TRUE(inside.contains(*at)) << at->x() << "," << at->y() << " " << at->width() << "x" << at->height();
    }
    const QImage picture = pokertabletest::grabTableWindow(*window);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_half_" + TypeParam::kName + ".png");
    window->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


// Where a control of the window lies in the window's picture: a widget mapped into the window,
// an item into its scene.
QRect placeInWindow(Poker::scl::IWindow& window, Poker::scl::IWindow& control)
{
    auto* top = qobject_cast<QWidget*>(window.object());
    if (auto* widget = qobject_cast<QWidget*>(control.object()); widget != nullptr && top != nullptr)
        return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
    if (auto* item = qobject_cast<QQuickItem*>(control.object()))
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
    return QRect();
}

// The chat's input and the notes, each shown by its tab, draw their field on the dark ground of
// the table's lower panel: the field's colour fills its place and differs from the ground just
// left of it. The skin's field colour once went unread by these rich edits, which showed nothing
// where the player types (the picture is kept for a look).
TYPED_TEST(PokerTableDefaultSkinEnds, TheChatInputAndTheNotesDrawTheirFieldsOnTheDarkGround)
{
    loadDefaultSkin();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = pokertabletest::openPokerWindow<typename TypeParam::Window>(model, holder, tablewindowtest::tableOf(119));
    ASSERT_TRUE(window->isValid());
    struct Case
    {
        const char* name;
        std::int32_t tab;
        Poker::scl::CControlBitmap* field;
    };
    // The tab buttons' ids: chat 11648, notes 11718.
    const Case cases[] = {{"chat", 11648, window->m_chatEdit.get()}, {"notes", 11718, window->m_noteWindow.get()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(pokertabletest::live(c.field));
        window->onTabButtonClicked(c.tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(pokertabletest::shown(c.field));
        const QRect place = placeInWindow(*window, *Poker::forms::ITableDialogCommon::windowOf(c.field));
        ASSERT_FALSE(place.isEmpty());
        const QImage picture = pokertabletest::grabTableWindow(*window);
        ASSERT_FALSE(picture.isNull());
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            picture.save(QString::fromUtf8(keep) + "/poker_table_default_skin_" + c.name + "_" + TypeParam::kName +
                         ".png");
        // Samples clear of the caret and of a scroll bar: a quarter and a half across, two pixels
        // above the bottom edge.
        // A field the player may not write in (a watcher's chat) is drawn dimmed, still apart from
        // the ground.
        const bool enabled = Poker::forms::ITableDialogCommon::windowOf(c.field)->isEnabled();
        const QColor ground = picture.pixelColor(place.left() - 3, place.center().y());
        for (const QPoint at : {QPoint(place.left() + place.width() / 4, place.bottom() - 2),
                                QPoint(place.left() + place.width() / 2, place.bottom() - 2)})
        {
            const QColor shown = picture.pixelColor(at);
            if (enabled)
            {
                EXPECT_EQ(shown.name().toStdString(), "#27303b") << "at " << at.x() << "," << at.y();
            }
            const int apart = std::abs(shown.red() - ground.red()) + std::abs(shown.green() - ground.green()) +
                              std::abs(shown.blue() - ground.blue());
            EXPECT_GE(apart, 12) << shown.name().toStdString() << " on " << ground.name().toStdString() << " at "
                                 << at.x() << "," << at.y();
        }
    }
    window->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

}  // namespace zad_table_dialog_default_skin_test
