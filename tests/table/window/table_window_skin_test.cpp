// The poker table window laid out by its own table graphics loading from the test skin (not the
// fixture layout of the other window tests): the table drawn at 2, 6, 9 and 10 seats on both
// scene back ends, probed at the skin's positions; and a skin without its table layouts closing
// the window through the window's error path.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPoint>

#include "app/ui_idiom.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/resize_policy.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/window/table_dialog_base_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_window_skin_test
{

namespace
{

using namespace tablewindowtest;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;

// The window with the table window's own loading in place of the fixture layout.
template <typename B>
class SkinnedWindow : public ImplWindow<B>
{
public:
    using ImplWindow<B>::ImplWindow;

protected:
    void loadTableGraphicsData(Poker::gui::CTableGraphicsDataBase& data, const CStringUtf8& node,
                               Poker::scl::CResizePolicy& resizeRule) override
    {
        this->calls.push_back("loader");
        CTableDialogBaseImpl<B>::loadTableGraphicsData(data, node, resizeRule);
    }
};

const void* ownerOf(std::uint32_t tableId)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId));
}

// A copy of the test skin whose window and table pictures are see-through in the middle, so
// that the table background and the felt under them show: the window picture keeps a 20-pixel
// frame, the table picture a 10-pixel ring. Made once for the program, removed when it ends.
zad::test::TestSkinCopy& seeThroughSkin()
{
    static const std::unique_ptr<zad::test::TestSkinCopy> copy = []
    {
        auto made = std::make_unique<zad::test::TestSkinCopy>();
        const std::string folder = made->contentPath() + "skins/table/base/img/tablegraphics/";
        const auto ring = [](int width, int height, int border, QColor colour)
        {
            QImage image(width, height, QImage::Format_ARGB32);
            image.fill(colour);
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(border, border, width - 2 * border, height - 2 * border, Qt::transparent);
            return image;
        };
        EXPECT_TRUE(
            ring(800, 560, 20, QColor(0x10, 0x10, 0x12)).save(QString::fromStdString(folder + "window.png")));
        EXPECT_TRUE(
            ring(700, 400, 10, QColor(0x20, 0x80, 0x32)).save(QString::fromStdString(folder + "table.png")));
        return made;
    }();
    return *copy;
}

// The test skin as the table, background, felt, card and card back skins of every table.
void loadAllTableSkins()
{
    loadTableWindowTestSkins();
    const std::string content = zad::test::testSkinContentPath();
    const auto path = [&](const std::string& root, const char* folder)
    { return CStringUtf8((root + folder).c_str()); };
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path(seeThroughSkin().contentPath(), "skins/table/base"));
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path(content, "skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path(content, "skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path(content, "skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path(content, "skins/card_back/base"));
}

// A hand at the table: every seat but the last taken, each with two hidden cards, the first
// with a bet of 100; nobody is the client.
Poker::CClientGameState handAt(const Poker::CTableInfo& info, std::uint32_t gameId)
{
    Poker::CClientGameState state(info.m_seats);
    state.tableId = info.m_id;
    state.gameId = gameId;
    state.gameType = 'H';
    state.tableState = 2;
    state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    state.dealerIdx = 0;
    state.activeIdx = Poker::CClientGameStateBase::kNoSeat;
    for (std::size_t seat = 0; seat + 1 < state.seats.size(); ++seat)
    {
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 500 + static_cast<std::uint32_t>(seat);
        s.nk = CStringUtf8(("p" + std::to_string(seat)).c_str());
        s.cash = 1000;
        s.flags = 0x2;
        s.cards.assign({-1, -1});
    }
    state.seats[0].bet = 100;
    return state;
}

struct Probe
{
    const char* what;
    QPoint at;
    std::string colour;
};

const std::string kFelt = "#106022";
const std::string kTableBackground = "#402022";
const std::string kTableRing = "#208032";
const std::string kCardBack = "#3050a1";
const std::string kChip100 = "#e010e0";
const std::string kEmptySeat = "#204024";
const std::string kTemplateOne = "#3070b4";
const std::string kTemplateTwo = "#30b074";
const std::map<std::uint32_t, std::string> kChairs{
    {2, "#ff603012"}, {6, "#ff603016"}, {9, "#ff603019"}, {10, "#ff60301a"}};

// Where the skin puts things: the felt (600 x 360 at the origin) under the see-through table,
// the table background beside it, the first seat's (seat 1 at 340, 420) hidden card and bet,
// and by layout the empty last seat, seat 6 (339, 20, template 2), seat 3 (35, 281, template 1)
// and seat 4's cards (70, 124).
std::vector<Probe> probesFor(std::uint32_t seats)
{
    std::vector<Probe> probes{{"felt", {300, 300}, kFelt},
                              {"table background", {700, 500}, kTableBackground},
                              {"window frame", {10, 10}, "#101012"},
                              {"first seat's card", {385, 397}, kCardBack},
                              {"first seat's bet", {450, 378}, kChip100}};
    const auto add = [&](std::vector<Probe> more) { probes.insert(probes.end(), more.begin(), more.end()); };
    switch (seats)
    {
        case 2:
            add({{"seat 6 empty", {439, 70}, kEmptySeat},
                 {"no seat 10", {628, 431}, kTableBackground},
                 {"no seat 3", {55, 300}, kTableRing},
                 {"no seat 4", {80, 135}, kFelt}});
            break;
        case 6:
            add({{"seat 10 empty", {628, 431}, kEmptySeat},
                 {"seat 6", {439, 70}, kTemplateTwo},
                 {"no seat 3", {55, 300}, kTableRing},
                 {"seat 4's card", {80, 135}, kCardBack}});
            break;
        case 9:
            add({{"seat 10 empty", {628, 431}, kEmptySeat},
                 {"no seat 6", {439, 70}, kFelt},
                 {"seat 3", {55, 300}, kTemplateOne},
                 {"seat 4's card", {80, 135}, kCardBack}});
            break;
        default:
            add({{"seat 10 empty", {628, 431}, kEmptySeat},
                 {"seat 6", {439, 70}, kTemplateTwo},
                 {"seat 3", {55, 300}, kTemplateOne},
                 {"seat 4's card", {80, 135}, kCardBack}});
            break;
    }
    return probes;
}

template <typename B>
class TableWindowSkinTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { loadAllTableSkins(); }
    // The desktop's shared table background and felt (a phone takes its own).
    void SetUp() override
    {
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    }
    void TearDown() override
    {
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        Poker::cc::setUiIdiom(idiom);
    }

    std::unique_ptr<SkinnedWindow<B>> open(const Poker::CTableInfo& info)
    {
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<SkinnedWindow<B>>(&model, info, &holder);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }

    int idiom = 0;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using Bases = testing::Types<Poker::gui::CWidgetPokerDialog, Poker::gui::CQuickPokerDialog>;
TYPED_TEST_SUITE(TableWindowSkinTest, Bases);

TYPED_TEST(TableWindowSkinTest, DrawsTheSkinsTableAtEverySeatCount)
{
    for (std::uint32_t seats : {2u, 6u, 9u, 10u})
    {
        SCOPED_TRACE(seats);
        const Poker::CTableInfo info = tableOf(300 + seats, seats);
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->calls, (std::vector<std::string>{"graphics", "loader", "scene"}));
        ASSERT_NE(window->scene(), nullptr);
        EXPECT_EQ(window->data().seatCount(), static_cast<std::int32_t>(seats));

        // The hand's first step starts the game, the second draws its state.
        const std::uint32_t gameId = 7000 + seats;
        this->model.processGameState(handAt(info, gameId), {});
        window->gameData()->resetCursorToGame(gameId);
        window->moveToNextStep(false);
        window->moveToNextStep(false);
        QCoreApplication::processEvents();
        const QImage picture = zad::test::grabScene(*window->scene());
        keepPicture(picture, "table_window_skin_" + std::to_string(seats));
        ASSERT_FALSE(picture.isNull());
        const Poker::gui::CTableGraphicsData& data = window->data();
        // The layout's chairs are read for the count (the scene draws no chairs picture).
        EXPECT_EQ(data.chairs.point().x, 50);
        EXPECT_EQ(data.chairs.point().y, 60);
        EXPECT_EQ(colourName(pixelAt(data.chairs, 1, 1)), kChairs.at(seats));
        for (const Probe& probe : probesFor(seats))
        {
            SCOPED_TRACE(probe.what);
            EXPECT_EQ(picture.pixelColor(probe.at).name().toStdString(), probe.colour);
        }
    }
}

// A table skin without its layouts fails the loading: the window reports it, closes and never
// makes its scene.
TYPED_TEST(TableWindowSkinTest, ASkinWithoutTableLayoutsClosesTheWindow)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/table/base/res.xml", "/table/tablegraphics/tables");
    const Poker::CTableInfo info = tableOf(399, 6);
    Poker::gui::CClientTableSkinsManager::instance()
        .getOrCreate(ownerOf(info.m_id))
        .loadSkin(CStringUtf8((copy.contentPath() + "skins/table/base").c_str()));
    auto window = this->open(info);
    EXPECT_FALSE(window->isValid());
    EXPECT_EQ(window->calls, (std::vector<std::string>{"graphics", "loader"}));
    EXPECT_EQ(window->scene(), nullptr);
    EXPECT_EQ(this->holder.findPokerDialog("399_e", false), nullptr);
    // The report: an error box naming the missing layout, which outlives the closed window. It is
    // answered here, as the player would, so that no box stays up over what runs next.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_NE(box->text().toStdString().find("/table/tablegraphics/tables"), std::string::npos)
        << box->text().toStdString();
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

}  // namespace zad_table_window_skin_test
