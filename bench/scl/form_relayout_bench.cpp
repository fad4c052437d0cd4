// A form relays its controls out on every size step while the user drags the window's edge.
// Bar (release build): one relayout of a form with 200 controls of mixed kinds (buttons with
// icons, labels, a grid of 10 columns, a touched list), every control moved and its fonts
// rescaled, within 16 ms: one frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_application.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"
#include "scl/widget_form.h"

namespace
{

using Poker::scl::CFontDescription;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CSize;
using zad::base::CStringUtf8;

// Includes the grid and the list, which leaves 198 for the buttons and labels.
constexpr int kControls = 200;

CResizePolicy proportional()
{
    CResizePolicy policy(2, 2, 2, 2);
    policy.roundResults = true;
    return policy;
}

CPosition given(int x, int y, int w, int h)
{
    CPosition position(x, y, w, h, 0, 0);
    position.widthGiven = true;
    position.heightGiven = true;
    return position;
}

// The current and the design point size start out equal, matching a form that is built at its
// design size.
CFontDescription scaledFont(double points)
{
    CFontDescription font;
    font.setPointSize(points);
    font.setDesignPointSize(points);
    font.setResizePolicy(proportional(), proportional());
    return font;
}

// Answers the callbacks of both the grid and the list with constant data, so the cost of a
// relayout doesn't depend on a data source. The controls are handed its address, so it has to live
// as long as they do.
class COwner : public Poker::scl::IGridEvents, public Poker::scl::ITouchedListViewEvents
{
public:
    std::int32_t getRowCount(Poker::scl::CGrid&) override { return 30; }
    CStringUtf8 getCellText(Poker::scl::CGrid&, std::int32_t, const CStringUtf8&) override
    {
        return CStringUtf8("Table Seven");
    }
    std::int32_t getCellCount(Poker::scl::ITouchedListView*) override { return 20; }
};

struct Fixture
{
    Fixture()
    {
        // The application object must exist before the font database and any widget are used, so
        // this stays first.
        zad::bench::ensureApplication<QApplication>("bench_scl_form_relayout");
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        form = std::make_unique<Poker::scl::CWidgetForm>();
        form->createTopLevel(nullptr);
        // The design size equals the client size, so the controls are created at a scale of 1.
        form->setDesignSize(CSize(800, 600));
        form->setClientSize(800, 600);
        build();
        form->showWindow(true);
        // Handles the events that showing the window has queued, so that they don't land in the
        // first measured relayout.
        QApplication::processEvents();
    }

    // Wraps the delete in a closure, which lets controls of unrelated types share one list, and
    // hands the pointer back so that creation and set-up can be chained.
    template <typename T>
    T* keep(T* control)
    {
        owned.emplace_back([control] { delete control; });
        return control;
    }

    // Needs the form to be created and sized already, as every control is placed on it.
    void build()
    {
        // One grid of 10 columns and one touched list; the rest buttons with icons and labels.
        auto* grid = keep(new Poker::scl::CGrid(&owner));
        grid->create(form.get(), given(0, 0, 400, 200), scaledFont(9.0), scaledFont(9.0), 0, 1);
        for (int c = 0; c < 10; ++c)
        {
            const std::string column = "c" + std::to_string(c);
            grid->addColumn(CStringUtf8(column.c_str()), CStringUtf8(column.c_str()), 40, 0, 0, 0xFF000000u,
                            false);
        }
        grid->setHeaderHeight(20);
        grid->setRowHeight(18);
        grid->setResizePolicy(proportional());

        auto* list = keep(Poker::scl::ITouchedListView::createInstance(0, &owner, false));
        list->cellLayout(CStringUtf8()).size = CSize(300, 40);
        list->cellLayout(CStringUtf8()).resizePolicy = proportional();
        // Comes after the size and the policy, so that the design it saves has both; the whole
        // cell layout is ready before the list is created.
        list->cellLayout(CStringUtf8()).saveDesign();
        list->create(form.get(), given(400, 0, 300, 200), scaledFont(10.0), 0, 2);
        // The policy is set through IControl, and the cast goes across from the list interface to
        // that one.
        dynamic_cast<Poker::scl::IControl*>(list)->setResizePolicy(proportional());

        // Two cells side by side: 32 by 16 pixels loaded as 2 by 1 gives 16 by 16 each, the design
        // cell size set on the buttons.
        const Poker::scl::CImage icons(32, 16, 0xFF2040A0u);
        // Starts at 2 because the grid and the list are the first two controls.
        for (int i = 2; i < kControls; ++i)
        {
            // Ten places per row, 80 apart, with rows 20 apart below the grid: i = 57 lands at x
            // 560, y 300. The last one, i = 199, is at 720, 580 and ends at 796, 598, just inside
            // the 800 by 600 form.
            const int x = (i % 10) * 80;
            const int y = 200 + (i / 10) * 20;
            // Even numbers become buttons and odd ones labels, 99 of each.
            if (i % 2 == 0)
            {
                auto* button = keep(Poker::scl::IButton::createInstance(0, nullptr, false, false));
                button->create(form.get(), given(x, y, 76, 18), CStringUtf8("Seat"), scaledFont(9.0), 0,
                               100 + i, nullptr, nullptr);
                button->iconImages().load(icons, 2, 1);
                button->iconDesignCellWidth = 16;
                button->iconDesignCellHeight = 16;
                button->iconDesignPosition = CPosition(2, 1, 16, 16);
                button->iconResizePolicy = proportional();
                button->iconAltResizePolicy = proportional();
                button->buttonControl()->setResizePolicy(proportional());
            }
            else
            {
                auto* label = keep(Poker::scl::IStatic::createInstance(0, nullptr));
                label->create(form.get(), given(x, y, 76, 18), CStringUtf8("Player"), scaledFont(9.0), 0,
                              100 + i);
                dynamic_cast<Poker::scl::IControl*>(label)->setResizePolicy(proportional());
            }
        }
    }

    struct COwned
    {
        explicit COwned(std::function<void()> f) : drop(std::move(f)) {}
        std::function<void()> drop;
    };

    std::unique_ptr<Poker::scl::CWidgetForm> form;
    COwner owner;
    std::vector<COwned> owned;
};

Fixture& fixture()
{
    // Never destroyed: Qt's own statics are gone by the time static objects are destroyed.
    static Fixture* instance = new Fixture;
    return *instance;
}

void BM_RelayoutOfADraggedForm(benchmark::State& state)
{
    Fixture& f = fixture();
    // Every step differs from the last: every control moves and rescales its fonts and icons.
    const CSize sizes[] = {CSize(1000, 750), CSize(1040, 780)};
    // Starts at the size the form was built with. The first step goes from 800 by 600 to 1000 by
    // 750, a scale of 1.25; later steps switch between that and 1040 by 780, a scale of 1.3.
    CSize previous(800, 600);
    std::size_t step = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        const CSize next = sizes[step++ % 2];
        // Called directly, without resizing the window, so the time is that of the relayout and
        // not of the window system. The old size passed in must be the one from the step before.
        f.form->formSizeChanged(previous, next);
        previous = next;
    }
    // An average over all iterations from a clock of its own, so that the result can be held
    // against the bar. The lower limit of 1 avoids a division by zero when no iteration was run.
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = 16000;
    // The comparison is strict: 15999 us reports 1, exactly 16000 us reports 0.
    state.counters["meets_bar"] = us < 16000 ? 1 : 0;
}
BENCHMARK(BM_RelayoutOfADraggedForm)
    ->Name("RelayoutOfADraggedForm/bar_us_16000")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
