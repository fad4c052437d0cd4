// Every redraw of the table scene sets every item again. 200 image items of a ten-seat table set
// once more with their unchanged pictures: property writes only, no picture loaded (bar: well
// under 1 ms for the 200, a release build).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QQuickWindow>

#include <memory>
#include <vector>

#include "bench/support/qt_application.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/scene/table_quick_scene_events.h"

namespace
{

using namespace Poker::gui;

constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kItems = 200;

void ensureApplication()
{
    // These outlive the call because QApplication refers to them as long as it exists. It is made
    // once, on first use, and is not deleted here.
    static int argc = 1;
    static char name[] = "bench_table_scene_items_holder";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

// A Qt Quick table window without a skin.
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

// Places all items once untimed, then times passes that hand the holder the very same pictures,
// positions and arguments. The holder's load counter, compared before and after, proves that the
// passes wrote properties and loaded nothing.
void BM_SetUnchangedImageItems(benchmark::State& state)
{
    ensureApplication();
    CBenchHost host;
    host.createTopLevel(nullptr);
    if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        window->resize(kWidth, kHeight);
    Poker::CTableInfoPermanent info;
    info.m_gameType = 'P';
    info.m_seats = 10;
    CGameDataHelper helper(info, 0, nullptr, false, false);
    // The state is made for as many seats as info.m_seats gives the table.
    helper.setGameState(std::make_shared<Poker::CClientGameState>(10));
    CTableGraphicsData data(&helper, false);
    static_cast<Poker::scl::CImage&>(data) = Poker::scl::CImage(kWidth, kHeight);
    {
        // Lives in its own block so that it is gone before the host's window is destroyed; holder
        // is a reference into it and must not be used after the block.
        CTableQuickSceneBase scene(&host, &data);
        scene.initScene();
        CSceneItemsHolder& holder = *scene.tableItems();
        std::vector<Poker::scl::CImageWithPoint> pictures;
        for (int i = 0; i < kItems; ++i)
        {
            QPixmap pixmap(20, 28);
            // Each item gets a colour of its own, so no two pictures are alike. The index stays
            // below 200, which keeps both colour parts within 0 to 255.
            pixmap.fill(QColor(i, 255 - i, 80));
            Poker::scl::CImage image;
            image.setPixmap(pixmap);
            // A grid of 20 columns and 10 rows: item 45 stands at (200, 100). The last one, at
            // (760, 450), still fits the 800 x 560 window with its 20 x 28 pixels.
            pictures.emplace_back(Poker::scl::CPoint((i % 20) * 40, (i / 20) * 50), image);
        }
        for (int i = 0; i < kItems; ++i)
            holder.setImageItem("benchItem", static_cast<std::uint32_t>(i), pictures[static_cast<std::size_t>(i)], 6000, 255);
        // Read after the first pass, whose loads are expected; from here on the number must not
        // change.
        const int loads = holder.imageLoads();
        for (auto _ : state)
        {
            // One iteration sets all 200 items, so the reported time is that of a whole redraw and
            // not of one item.
            for (int i = 0; i < kItems; ++i)
                benchmark::DoNotOptimize(holder.setImageItem("benchItem", static_cast<std::uint32_t>(i),
                                                             pictures[static_cast<std::size_t>(i)], 6000, 255));
        }
        // A single reload would make the measured time that of another path, so the run is
        // reported as an error instead of a figure.
        if (holder.imageLoads() != loads)
            state.SkipWithError("an unchanged picture was loaded again");
        state.counters["items"] = kItems;
    }
    host.destroyWindow();
}
BENCHMARK(BM_SetUnchangedImageItems)->Unit(benchmark::kMicrosecond);

}  // namespace
