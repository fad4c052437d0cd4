// While the client drags a rummy card every mouse move finds the drop place, moves the card
// there and draws the hand again. 13 cards in 6 groups, the mouse swept over the hand, offscreen
// on the software back end. Bar: under 1 ms per move (a release build).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QQuickWindow>

#include <memory>
#include <vector>

#include "bench/support/qt_application.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/scene/table_quick_scene_events.h"
#include "table/scene/table_quick_scene_rummy.h"

namespace
{

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CPosition;

// The dialog's design size, its window and the table picture all take this one size, so scene
// coordinates and window pixels agree.
constexpr int kWidth = 800;
constexpr int kHeight = 560;

void ensureApplication()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static. The
    // platform and back end are chosen before it is built, since Qt reads them at start-up; an
    // application that already exists is used as it is.
    static int argc = 1;
    static char name[] = "bench_table_rummy_drag";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

// Serves the scene both as its dialog and as the receiver of its animation events, which it drops.
// It lives on the stack, so auto-delete is off.
class CBenchHost : public CQuickPokerDialog, public ITableQuickSceneEvents
{
public:
    CBenchHost() : CQuickPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table_scene_bench"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table_scene_bench"; }
    void initDialog() override { setDesignSize(Poker::scl::CSize(kWidth, kHeight)); }
    void onTableSceneAnimationStarted(CTableQuickSceneBase*, int) override {}
    void onTableSceneAnimationFinished(CTableQuickSceneBase*, int) override {}
};

CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

void BM_DragMove13CardsIn6Groups(benchmark::State& state)
{
    ensureApplication();
    CBenchHost host;
    host.createTopLevel(nullptr);
    if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        window->resize(kWidth, kHeight);
    Poker::CTableInfoPermanent info;
    info.m_id = 1;
    info.m_gameType = 'A';
    info.m_seats = 2;
    info.m_blinds = {5, 5};
    CGameDataHelperRummy helper(info, 0, nullptr, false, false);
    auto game = std::make_shared<Poker::CRummyClientGameState>(2);
    game->gameType = 'A';
    game->rummyState = 2;
    game->clientIdx = 0;
    game->seats[0].id = 1;
    helper.setGameState(game);
    CTableGraphicsDataRummy data(&helper, false);
    // Assigns just the CImage base of the layout: the table picture gets its size and the fields
    // of the derived class stay as they are.
    static_cast<CImage&>(data) = CImage(kWidth, kHeight);
    Poker::scl::CImageList faces;
    // 14 columns by 4 rows cut the 280 x 112 picture into faces of 20 x 28, the size of the joker
    // and slot pictures below.
    faces.load(solid(14 * 20, 4 * 28, Qt::white), 14, 4);
    data.ownFaces = faces;
    data.smallFaces = faces;
    data.jokerImage = solid(20, 28, Qt::yellow);
    data.newGroupSlotImage = solid(20, 28, Qt::green);
    data.handArea = CPosition(kWidth / 2, 400, 360, 28, CPosition::kAnchorCentre, 0);
    data.handArea.widthGiven = true;
    Poker::CCardsSet hand(std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The sizes add up to the 13 cards (3 + 5 * 2), so each card falls into exactly one of the six
    // groups.
    for (std::int32_t size : {3, 2, 2, 2, 2, 2})
        hand.addPart(size);
    data.updateClientCards(hand);
    {
        // The scene holds pointers to host and data. The inner block ends its life before the
        // host's window is destroyed.
        CTableQuickSceneRummy scene(&host, &data);
        scene.initScene();
        scene.redrawAll();
        data.layoutClientCards();
        data.startDrag(0, QPoint(4, 4));
        // The scene position of the screen's origin; subtracting it turns a scene point into a
        // global one. With the window at (100, 50) it is (-100, -50), and scene point (400, 410)
        // becomes (500, 460).
        const QPoint origin = scene.mapFromGlobalPos(QPoint(0, 0));
        const int left = data.handArea.left() - 20;
        const int width = data.handArea.width + 40;
        int step = 0;
        std::int64_t moves = 0;
        for (auto _ : state)
        {
            const std::int32_t before = data.dragIndex;
            // Sweep the hand from left to right and back, a few pixels a move.
            // From the middle of the hand, so that the first move already moves the card.
            const int x = left + (width / 2 + step * 7) % width;
            // With a sweep width of 400, step 0 stands at offset 200 and step 28 at 396; step 29
            // gives 403 % 400 = 3, so the mouse jumps to the left end and goes right again.
            ++step;
            // drawDraggedCard takes no position, so the mouse place reaches it through the real
            // cursor. Height 410 lies within the hand area.
            QCursor::setPos(QPoint(x, 410) - origin);
            scene.drawDraggedCard();
            scene.drawClientHand();
            moves += data.dragIndex != before ? 1 : 0;
        }
        state.counters["card_moves"] = static_cast<double>(moves);
        // The library may first try a run of very few iterations, in which the card may rightly
        // stay put; only from 10 on does a still card count as a failure.
        if (moves == 0 && state.iterations() >= 10)
            state.SkipWithError("the dragged card never moved: the mouse did not reach the hand");
        // One group fewer than the six at the start is accepted, but all 13 cards must still be
        // there.
        if (data.groupCount() < 5 || data.clientCards.size() != 13)
            state.SkipWithError("the hand lost cards or groups during the drag");
        // Ends the drag at a point far outside the table while the scene still exists.
        data.dropCardAt(QPoint(-1000, -1000));
    }
    host.formWindow()->destroyWindow();
}
BENCHMARK(BM_DragMove13CardsIn6Groups)->Unit(benchmark::kMicrosecond);

}  // namespace
