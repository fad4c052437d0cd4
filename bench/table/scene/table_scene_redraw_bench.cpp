// The scene is redrawn before every animated event and after every step. redrawAll of an
// unchanged ten-seat show-down (two boards, pot and rake, bets and antes, cards at every seat,
// offscreen, software back end). Bar: no picture loaded again and well under 2 ms, within one
// 60 Hz frame (a release build).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QQuickWindow>

#include <cmath>
#include <memory>

#include "bench/support/qt_application.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/scene/table_quick_scene_events.h"

namespace
{

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

// Measures how long a poker table scene takes to redraw when nothing in it has changed, and marks
// the run as failed if those redraws load pictures again. A benchmark opens a host window, fills a
// drawing-data object with plain-coloured pictures and computed places, fills a game state, and
// builds a scene over them. One untimed redraw warms the scene up; the picture-load total is then
// noted, the timed loop runs, and the total is compared. Host, helper and drawing data are passed
// on by address, so they are declared before the scene and outlive it.
constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kSeats = 10;

// The benchmark library can enter a benchmark function several times in one process, so the
// application is created on the first call and found again later. It is not deleted and lives
// until the process ends.
void ensureApplication()
{
    // QApplication keeps a reference to argc and goes on using argv, so these must outlive this
    // call. As plain locals they would dangle once the function returned.
    static int argc = 1;
    static char name[] = "bench_table_scene_redraw";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        // Platform and Quick back end must be settled before the application and the first Quick
        // window exist, because Qt picks them up as it starts those.
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

// A bare window for the scene to live in. It also receives the scene's animation events and
// ignores them, since nothing here waits for an animation.
class CBenchHost : public CQuickPokerDialog, public ITableQuickSceneEvents
{
public:
    // The benchmarks hold the host as a local variable, so auto-delete is switched off.
    CBenchHost() : CQuickPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table_scene_bench"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table_scene_bench"; }
    void initDialog() override { setDesignSize(Poker::scl::CSize(kWidth, kHeight)); }
    void onTableSceneAnimationStarted(CTableQuickSceneBase*, int) override {}
    void onTableSceneAnimationFinished(CTableQuickSceneBase*, int) override {}
};

// Pictures are painted in memory, so the layout needs no image files.
CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// A card sheet of 14 x 4 cells of 20 x 28.
CImage cardSheet()
{
    // The sheet is 280 x 112 pixels. Its cell counts must agree with the 14 and 4 passed to
    // faces.load in fillLayout, and its cells with the 20 x 28 card back.
    QPixmap pixmap(14 * 20, 4 * 28);
    pixmap.fill(Qt::white);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Sets the shared pictures first, then one seat template, then ten seats around an ellipse. It
// assigns template 1 as a whole, so a benchmark that adds pictures to that template must do so
// after this call.
void fillLayout(CTableGraphicsData& data)
{
    // The drawing data is itself a picture. The cast assigns only its CImage part and leaves the
    // other fields as they are.
    static_cast<CImage&>(data) = CImage(kWidth, kHeight);
    Poker::scl::CImageList faces;
    faces.load(cardSheet(), 14, 4);
    data.ownFaces = faces;
    data.smallFaces = faces;
    data.cardSet = faces;
    data.cardBack = solid(20, 28, Qt::blue);
    data.dealerButton = solid(16, 16, Qt::white);
    data.cardSelectorPoint = QPoint(kWidth / 2, kHeight / 2 - 40);
    data.tableImages[9] = Poker::scl::CImageWithPoint(Poker::scl::CPoint(370, 310), solid(60, 20, Qt::darkYellow));
    data.tableImages[6] = Poker::scl::CImageWithPoint(Poker::scl::CPoint(360, 110), solid(80, 20, Qt::black));
    // The captions are fixed strings, not worked out from the game state; "1,000" is the 1000 that
    // showdown puts in the pot.
    data.tableTexts[2] = Poker::scl::CGraphicsText(CStringUtf8("Pot"), CPosition(370, 330, 60, 14));
    data.tableTexts[3] = Poker::scl::CGraphicsText(CStringUtf8("1,000"), CPosition(360, 344, 80, 14));
    data.tableTexts[4] = Poker::scl::CGraphicsText(CStringUtf8("Rake"), CPosition(340, 124, 40, 14));
    data.tableTexts[5] = Poker::scl::CGraphicsText(CStringUtf8("0"), CPosition(390, 124, 40, 14));
    Poker::scl::CImageList chips;
    // A strip of 224 x 16 pixels cut into 14 columns and one row gives chips of 16 x 16.
    chips.load(solid(14 * 16, 16, Qt::red), 14, 1);
    data.chipSet.chipImages = chips;
    data.chipSet.chipVSpacing = 3;
    // The styles hold the address of the chip set inside data, so they are valid only while this
    // data object exists.
    data.betChipsStyle.chipSet = &data.chipSet;
    data.anteChipsStyle.chipSet = &data.chipSet;
    data.setShowChipAmounts(false);

    CSeatTemplateGraphicsData t;
    t.emptySeat = solid(80, 60, Qt::darkGray);
    // Both variants get the same pictures, so the layout is complete whichever of the two is drawn
    // for a seat.
    for (CSeatTemplateVariant* v : {&t.own, &t.others})
    {
        v->foldedImage = solid(80, 60, Qt::darkBlue);
        v->activeImage = solid(80, 60, Qt::darkGreen);
        v->activeHighlightedImage = solid(80, 60, Qt::yellow);
        v->disconnectedImage = solid(80, 60, Qt::darkRed);
        v->turnMarkImage = solid(12, 12, Qt::magenta);
        // The frame is 84 x 64 around pictures of 80 x 60, which leaves a border of two pixels on
        // each side.
        v->plainFrame = solid(84, 64, Qt::black);
    }
    // The key 1 must match the templateId given to the seats below.
    data.seatTemplates[1] = t;
    for (int p = 0; p < kSeats; ++p)
    {
        CSeatGraphicsData& seat = data.seats[static_cast<std::size_t>(p)];
        // The angle starts at a quarter turn and screen y grows downwards, so place 0 is at the
        // bottom centre and the others follow clockwise, 36 degrees apart. The centres come out at
        // (400, 500) for place 0, (206, 458) for place 1 and (400, 60) for place 5.
        const double angle = 3.14159265358979 / 2 + p * 2 * 3.14159265358979 / kSeats;
        const int cx = kWidth / 2 + static_cast<int>(std::lround(330 * std::cos(angle)));
        const int cy = kHeight / 2 + static_cast<int>(std::lround(220 * std::sin(angle)));
        // The position is the top left corner, so half of 80 x 60 is taken off the centre: place 0
        // starts at (360, 470).
        seat.setPosition(CPosition(cx - 40, cy - 30, 80, 60));
        seat.templateId = 1;
        seat.downCardAngle = -90;
        seat.pictureA = solid(30, 30, Qt::white);
        for (CSeatPlaceVariant* v : {&seat.own, &seat.others})
        {
            // Shown and hidden cards share one point of zero size with a centre anchor, 60 above
            // the seat's centre: (400, 440) for place 0.
            v->shownCards = CPosition(cx, cy - 60, 0, 0, CPosition::kAnchorCentre, 0);
            v->hiddenCards = CPosition(cx, cy - 60, 0, 0, CPosition::kAnchorCentre, 0);
            // Chips lie a third of the way from the seat to the table's centre, in integer
            // division. For place 0, y is (2 * 500 + 280) / 3 = 426, and the antes go 24 lower, at
            // 450.
            v->chips = CPosition((2 * cx + kWidth / 2) / 3, (2 * cy + kHeight / 2) / 3, 0, 0, CPosition::kAnchorCentre, 0);
            v->anteChips = CPosition((2 * cx + kWidth / 2) / 3, (2 * cy + kHeight / 2) / 3 + 24, 0, 0,
                                     CPosition::kAnchorCentre, 0);
            v->dealerButton = CPosition(cx + 50, cy, 16, 16);
            v->turnMark = CPosition(cx - 6, cy + 32, 0, 0);
            v->avatar = CPosition(cx - 15, cy - 15, 30, 30);
            // Both text rows stay inside the 60-pixel seat: the nick covers cy - 28 to cy - 12,
            // the money cy + 12 to cy + 28.
            v->namedPlaces["nick"] = CPosition(cx - 40, cy - 28, 80, 16);
            v->namedPlaces["money"] = CPosition(cx - 40, cy + 12, 80, 16);
        }
    }
}

// Fills the game state and the matching seat texts in the drawing data together. Callers hand the
// state to the helper again and rebuild the chip stacks afterwards, so that both are based on the
// finished hand.
void showdown(Poker::CClientGameState& state, CTableGraphicsData& data)
{
    for (int seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& s = state.seats[static_cast<std::size_t>(seat)];
        // Ids run from 100 to 109 by seat.
        s.id = 100 + static_cast<std::uint32_t>(seat);
        s.nk = CStringUtf8("player");
        s.cash = 2000;
        s.flags = 0x2;
        s.ante = 10;
        // Even seats hold four card codes of their own, for example 8 to 11 at seat 2, and odd
        // seats four entries of -1, so one redraw covers both kinds of hand.
        s.cards.assign(seat % 2 == 0 ? std::vector<std::int32_t>{4 * seat, 4 * seat + 1, 4 * seat + 2, 4 * seat + 3}
                                     : std::vector<std::int32_t>{-1, -1, -1, -1});
        data.setSeatText(ESeatText::Nick, seat, s.nk);
        data.setSeatColouredText(ESeatColouredText::Money, seat, CStringUtf8("2,000"));
        data.setSeatFrameColour(seat, 0);
    }
    // Two bets of different size and two seats with other flags keep the seats from being all
    // alike.
    state.seats[1].bet = 100;
    state.seats[2].bet = 250;
    state.seats[4].flags = 0x1;
    state.seats[7].flags = 0x2 | 0x20000100;
    state.clientIdx = 0;
    state.dealerIdx = 3;
    state.activeIdx = 5;
    state.tableState = 2;
    // The two boards share their first four cards and differ in the last, 20 against 24.
    for (std::int32_t code : {0, 5, 10, 15, 20})
        state.addBoardCard(code);
    for (std::int32_t code : {0, 5, 10, 15, 24})
        state.addSecondBoardCard(code);
    state.desk.addFundsToPot(1000);
    state.desk.addRake(50);
}

// Adds up the load counters of the table items and of all ten seats, including seats without a
// player. Only the difference between two calls matters, so the loads of the first drawing do not
// count against the result.
std::int32_t imageLoads(CTableQuickSceneBase& scene)
{
    std::int32_t loads = scene.tableItems()->imageLoads();
    for (int seat = 0; seat < kSeats; ++seat)
        loads += scene.seatItems(seat)->imageLoads();
    return loads;
}

void BM_RedrawUnchangedShowdown(benchmark::State& state)
{
    ensureApplication();
    CBenchHost host;
    host.createTopLevel(nullptr);
    // If the form's object is not a QQuickWindow, the cast gives null and the resize is skipped.
    if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        window->resize(kWidth, kHeight);
    Poker::CTableInfoPermanent info;
    info.m_id = 1;
    info.m_gameType = 'P';
    info.m_seats = kSeats;
    info.m_blinds = {5, 10};
    CGameDataHelper helper(info, 0, nullptr, false, false);
    auto game = std::make_shared<Poker::CClientGameState>(kSeats);
    game->gameType = 'P';
    // The helper has a state before the drawing data is built on it. The same object is passed
    // again below, after showdown has filled it.
    helper.setGameState(game);
    CTableGraphicsData data(&helper, false);
    fillLayout(data);
    showdown(*game, data);
    helper.setGameState(game);
    data.timeBarShown = true;
    // This must follow fillLayout and showdown, which supply the chip set and the bets.
    data.rebuildChipStacks(true);
    {
        // The inner block destroys the scene before the window is taken down, while host and data
        // still exist.
        CTableQuickSceneBase scene(&host, &data);
        scene.initScene();
        // The first redraw loads what the scene needs. It stays outside the timing and before the
        // baseline, otherwise those loads would look like repeated ones.
        scene.redrawAll();
        const std::int32_t loads = imageLoads(scene);
        for (auto _ : state)
            scene.redrawAll();
        // Checked once after the loop, so counting costs no measured time. Even a single extra
        // load over all iterations turns the run into an error.
        if (imageLoads(scene) != loads)
            state.SkipWithError("an unchanged redraw loaded pictures again");
        state.counters["pictures_loaded"] = imageLoads(scene) - loads;
    }
    host.formWindow()->destroyWindow();
}
BENCHMARK(BM_RedrawUnchangedShowdown)->Unit(benchmark::kMicrosecond);

// The poker scene on the ten-seat show-down with insurance: the client's fee panel, shields on
// the insured seats and the pots as one composed multi-pot row.
void BM_RedrawInsuredShowdownWithMultiPot(benchmark::State& state)
{
    ensureApplication();
    CBenchHost host;
    host.createTopLevel(nullptr);
    if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        window->resize(kWidth, kHeight);
    Poker::CTableInfoPermanent info;
    info.m_id = 1;
    info.m_gameType = 'P';
    info.m_seats = kSeats;
    info.m_blinds = {5, 10};
    CGameDataHelper helper(info, 0, nullptr, false, false);
    auto game = std::make_shared<Poker::CClientGameState>(kSeats);
    game->gameType = 'P';
    helper.setGameState(game);
    CTableGraphicsData data(&helper, false);
    fillLayout(data);
    showdown(*game, data);
    // The pictures are added to the stored template itself, because fillLayout has already copied
    // its local one into place.
    for (CSeatTemplateVariant* v : {&data.seatTemplates[1].own, &data.seatTemplates[1].others})
    {
        v->insuranceShieldImage = solid(16, 16, Qt::blue);
        v->runItTwiceImage = solid(10, 10, Qt::cyan);
    }
    for (int p = 0; p < kSeats; ++p)
        for (CSeatPlaceVariant* v : {&data.seats[static_cast<std::size_t>(p)].own, &data.seats[static_cast<std::size_t>(p)].others})
        {
            // Both places are offsets from the avatar set by fillLayout. For place 0 the avatar is
            // at (385, 485), which gives (415, 465) and (365, 525).
            v->chinesePlaces[8] = CPosition(v->avatar.x + 30, v->avatar.y - 20, 0, 0);
            v->chinesePlaces[9] = CPosition(v->avatar.x - 20, v->avatar.y + 40, 80, 14);
        }
    // Seat 0 is the client's own, as showdown sets clientIdx to 0, so the fee goes there and the
    // claims go to the odd seats.
    game->seats[0].insFee = 150;
    for (int seat = 1; seat < kSeats; seat += 2)
    {
        // The kInsured bit is stored five bits higher in clientFlags. The assignment replaces
        // whatever flags the seat had.
        game->seats[static_cast<std::size_t>(seat)].clientFlags = Poker::CClientSeat::kInsured << 5;
        game->seats[static_cast<std::size_t>(seat)].insClaim = 150;
        game->seats[static_cast<std::size_t>(seat)].flags2 = 4;
    }
    data.insuranceBackground = Poker::scl::CImageWithPoint(Poker::scl::CPoint(20, 500), solid(120, 30, Qt::darkCyan));
    data.insuranceLabel = Poker::scl::CGraphicsText(CStringUtf8("Insurance"), CPosition(24, 502, 60, 12));
    // Unlike the label, the value is given a place but no string here.
    data.insuranceValue = Poker::scl::CGraphicsText(CPosition(24, 516, 100, 12));
    data.multiPot = true;
    // fillLayout leaves this style without a chip set, so the pot row has to be given one here.
    data.potChipsStyle.chipSet = &data.chipSet;
    // There is one position for each of the three side pots below, whose 600, 300 and 100 add up
    // to the 1000 in the pot.
    data.potPositions = {CPosition(340, 300, 0, 0), CPosition(400, 300, 0, 0), CPosition(460, 300, 0, 0)};
    game->sidePots = {600, 300, 100};
    helper.setGameState(game);
    data.timeBarShown = true;
    data.rebuildChipStacks(true);
    {
        CTableQuickScene scene(&host, &data);
        scene.initScene();
        scene.redrawAll();
        const std::int32_t loads = imageLoads(scene);
        for (auto _ : state)
            scene.redrawAll();
        if (imageLoads(scene) != loads)
            state.SkipWithError("an unchanged redraw loaded pictures again");
        state.counters["pictures_loaded"] = imageLoads(scene) - loads;
    }
    host.formWindow()->destroyWindow();
}
BENCHMARK(BM_RedrawInsuredShowdownWithMultiPot)->Unit(benchmark::kMicrosecond);

// An open-face table at the end of a hand: every seat's three rows with combination marks and
// points, the results panels and the leaved-cards panel over its 52 background cells.
void BM_RedrawOpenFaceResults(benchmark::State& state)
{
    ensureApplication();
    CBenchHost host;
    host.createTopLevel(nullptr);
    if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        window->resize(kWidth, kHeight);
    // Only three of the ten seats are given players. The table, its layout and the load count
    // still cover all ten.
    constexpr int kOpenFaceSeats = 3;
    Poker::CTableInfoPermanent info;
    info.m_id = 1;
    info.m_gameType = 'F';
    info.m_seats = kSeats;
    info.m_blinds = {5, 10};
    CGameDataHelper helper(info, 0, nullptr, false, false);
    auto game = std::make_shared<Poker::CClientGameState>(kSeats);
    game->gameType = 'F';
    helper.setGameState(game);
    CTableGraphicsData data(&helper, false);
    fillLayout(data);
    data.showLeavedCards = 1;
    // These are taken from the face sets that fillLayout has just loaded, so the order matters.
    data.leavedCardsMatrix = data.ownFaces;
    data.leavedCardsMatrixAlt = data.smallFaces;
    data.leavedCardsPosition = CPosition(500, 20, 0, 0);
    data.leavedCardsMatrixPosition = CPosition(500, 20, 0, 0);
    data.chineseImages[CTableGraphicsData::kCombinationSlot] = solid(100, 12, Qt::black);
    data.chineseImages[CTableGraphicsData::kOwnCombinationSlot] = solid(100, 12, Qt::black);
    data.chineseImages[CTableGraphicsData::kResults2OpponentsSlot] = solid(200, 100, Qt::darkGray);
    data.chineseImages[CTableGraphicsData::kGridInactiveSlot] = solid(110, 90, Qt::gray);
    data.chineseImages[CTableGraphicsData::kOpponentGridSlot] = solid(110, 90, Qt::gray);
    data.chineseResultsMargin = {8, 5};
    // Index 1 is the same number that fillLayout gives the seats as templateId.
    CChinesePlayerTemplate& tpl = data.chinesePlayerTemplates[1];
    for (CChinesePlayerTemplateVariant* v : {&tpl.own, &tpl.others})
        for (std::size_t b = 0; b < 6; ++b)
        {
            v->texts[b].first = solid(24, 14, b % 2 == 0 ? Qt::green : Qt::red);
            v->textPositions[b] = CPosition(2, 1, 20, 12);
        }
    for (int seat = 0; seat < kOpenFaceSeats; ++seat)
    {
        Poker::CClientSeat& s = game->seats[static_cast<std::size_t>(seat)];
        s.id = 100 + static_cast<std::uint32_t>(seat);
        s.nk = CStringUtf8("player");
        s.cash = 2000;
        s.flags = 0x2;
        std::vector<std::int32_t> cards;
        // Steps of three from the seat number keep the hands apart: seat 0 gets 0, 3, up to 36,
        // and seat 2 gets 2, 5, up to 38.
        for (int k = 0; k < 13; ++k)
            cards.push_back(seat + 3 * k + (k > 12 ? 1 : 0));
        s.cards.assign(cards);
        // The parts of 3, 5 and 5 split the 13 cards into the three rows and must add up to the
        // size of the hand.
        s.cards.addPart(3);
        s.cards.addPart(5);
        s.cards.addPart(5);
        // The codes 51, 50 and 49 lie above the highest card dealt to a row, 38, so they repeat
        // none of them.
        s.secondCards.assign({51 - seat});
        data.setSeatText(ESeatText::Nick, seat, s.nk);
        data.setSeatColouredText(ESeatColouredText::ChineseScore, seat, CStringUtf8("+3"));
        data.setSeatFrameColour(seat, 0);
        // The results are tied to the player by id, so s.id must be set first.
        Poker::CChinesePlayerHandResults results(s.id);
        results.rows[0].points = 1;
        results.rows[1].points = -2;
        results.rows[2].points = 3;
        results.rows[2].bonusPoints = 2;
        results.extraPoints = 4;
        game->playerHandResults.push_back(results);
        for (CSeatPlaceVariant* v : {&data.seats[static_cast<std::size_t>(seat)].own,
                                     &data.seats[static_cast<std::size_t>(seat)].others})
        {
            // Grid, results and marks are placed relative to the cards and avatar from fillLayout.
            // The six marks stand 14 pixels apart, from 80 above the card point to 10 above it.
            v->grid = CPosition(v->shownCards.x - 55, v->shownCards.y - 80, 0, 0);
            v->chineseResults = CPosition(v->avatar.x, v->avatar.y - 100, 0, 0);
            for (std::size_t r = 0; r < 6; ++r)
                v->chinesePlaces[r] = CPosition(v->shownCards.x + 60, v->shownCards.y - 80 + 14 * static_cast<int>(r), 0, 0);
        }
    }
    // Three players make three pairs, named by the ids 100 to 102 set in the loop above.
    game->p2pResults = {Poker::CChineseP2PResult(100, 101, 5), Poker::CChineseP2PResult(100, 102, -3),
                        Poker::CChineseP2PResult(101, 102, 2)};
    game->highCName = CStringUtf8("Pair\tFlush\tStraight");
    game->clientIdx = 0;
    game->tableState = 3;
    // Half of the 52 codes count as seen, so the panel has both seen and unseen cards to show.
    data.seenCards = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    helper.setGameState(game);
    {
        CTableQuickScene scene(&host, &data);
        scene.initScene();
        scene.redrawAll();
        const std::int32_t loads = imageLoads(scene);
        for (auto _ : state)
            scene.redrawAll();
        if (imageLoads(scene) != loads)
            state.SkipWithError("an unchanged redraw loaded pictures again");
        state.counters["pictures_loaded"] = imageLoads(scene) - loads;
    }
    host.formWindow()->destroyWindow();
}
BENCHMARK(BM_RedrawOpenFaceResults)->Unit(benchmark::kMicrosecond);

}  // namespace
