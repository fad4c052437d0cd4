#pragma once

// The offscreen scene test kit: a table window host on either back end that records what its
// scene reports, the ten-seat drawing data the scene draws, a dump of a holder's items, grabs of
// the scene with pixel probes and a tolerant picture comparison, and an animation driver moved
// by the tests' ManualClock so that animations step frame by frame without real time.
// Needs a QApplication (ensureSceneApplication makes one with the settings the grabs rely on).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

#include "gui/poker_dialog_bases.h"
#include "table/scene/table_quick_scene_events.h"

namespace Poker
{
class CClientGameState;
}
namespace Poker::gui
{
class CGameDataHelper;
class CSceneItemsHolder;
class CTableGraphicsData;
class CTableQuickSceneBase;
}  // namespace Poker::gui

namespace zad::test
{

class ManualClock;

// Offscreen platform, software scene graph, scale factor 1 and font DPI 96, then the application.
void ensureSceneApplication();

// One report of a scene to its window.
struct CSceneReport
{
    bool started = false;
    int kind = 0;
    const Poker::gui::CTableQuickSceneBase* scene = nullptr;
};

// A table window without a skin on the dialog base `B` (CWidgetPokerDialog or
// CQuickPokerDialog): its window has the given client size, which is also its design size, and
// it records every report of a scene.
template <typename B>
class CSceneTestHost : public B, public Poker::gui::ITableQuickSceneEvents
{
public:
    explicit CSceneTestHost(QSize size) : B(nullptr, nullptr, nullptr, false), m_size(size)
    {
        B::setAutoDelete(false);
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table_scene_host"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table_scene_host"; }
    // No skin: the design size is the window's size.
    void initDialog() override { B::setDesignSize(Poker::scl::CSize(m_size.width(), m_size.height())); }

    void onTableSceneAnimationStarted(Poker::gui::CTableQuickSceneBase* scene, int kind) override
    {
        reports.push_back({true, kind, scene});
    }
    void onTableSceneAnimationFinished(Poker::gui::CTableQuickSceneBase* scene, int kind) override
    {
        reports.push_back({false, kind, scene});
    }

    std::vector<CSceneReport> reports;

private:
    QSize m_size;
};

using CWidgetSceneHost = CSceneTestHost<Poker::gui::CWidgetPokerDialog>;
using CQuickSceneHost = CSceneTestHost<Poker::gui::CQuickPokerDialog>;

// Makes the host's top-level window at its size and shows it; false when it could not be shown.
bool openHost(Poker::scl::IForm& host, QSize size);
// Resizes the host's shown window as the player would, to `size` of client area; false when its
// window is gone or did not take the size.
bool resizeHost(Poker::scl::IForm& host, QSize size);
// The window's picture: QQuickWindow::grabWindow on the Qt Quick back end, the picture the scene's
// QQuickWidget paints, its pending changes drawn, on the Widgets one.
QImage grabScene(const Poker::gui::CTableQuickSceneBase& scene);

// A ten-seat poker table (game 'P') on the test skin's layout (fillTenSeatLayout), with the
// table background and felt of the background test: a table of kTableWidth x kTableHeight.
struct CSceneTable
{
    explicit CSceneTable(std::uint32_t flags = 0, std::int32_t tableState = 1);
    ~CSceneTable();
    // Replaces the drawn state's table state (0 none, 1 running, 2 show-down, 3 over).
    void setTableState(std::int32_t tableState);

    std::unique_ptr<Poker::gui::CGameDataHelper> helper;
    std::shared_ptr<Poker::CClientGameState> state;
    std::unique_ptr<Poker::gui::CTableGraphicsData> data;
};

// The background's colours and where the grabs find them.
extern const QColor kTableBackgroundColour;  // slot 1, the whole table
extern const QColor kFeltColour;             // slot 2
extern const QColor kJackpotLogoColour;      // slot 8
QPoint tableBackgroundProbe();
QPoint feltProbe();
QPoint jackpotLogoProbe();

// One line per item, sorted by key: key (carriage return shown as "|"), geometry, z, opacity,
// visibility, transforms (objectName:values), image tag (cell size and pixmap cache key) and text.
std::vector<std::string> dumpHolder(const Poker::gui::CSceneItemsHolder& holder);

// The colour at a point is within `tolerance` per channel of the expected one; the message says
// what was found.
::testing::AssertionResult pixelNear(const QImage& image, QPoint point, const QColor& expected, int tolerance = 8);
// Two pictures of one size whose channels differ by at most `tolerance` on all but `allowedPixels`
// pixels. On failure the actual picture and a difference picture are written beside the test as
// "<name>.actual.png" and "<name>.diff.png".
::testing::AssertionResult imagesNear(const QImage& actual, const QImage& expected, const std::string& name,
                                      int tolerance = 8, int allowedPixels = 0);

// Qt's animation driver moved by a ManualClock: once installed, animations advance only when the
// clock moves (each move is one frame), so the tests sample them at exact times.
class CSteppedAnimationDriver : public QAnimationDriver
{
public:
    explicit CSteppedAnimationDriver(ManualClock& clock);
    ~CSteppedAnimationDriver() override;
    qint64 elapsed() const override;

    // Installs the driver. While Qt's animation timer already runs for other animations of the
    // process (a window still going away, a looping pulse), the driver takes over at once, and the
    // timer's last real tick lies a while back: animations that start from here would be handed
    // that gap on their first step and run ahead of the clock. One step of no time takes it up.
    void install();
    // Runs the event loop until the animations started before the call run on this driver: they
    // join Qt's animation timer two passes of the posted events after their start (the animation
    // timer's start, then the unified timer's, which starts the driver unless other animations run
    // it already). False after 5 s of real time without that.
    bool waitForStartedAnimations();

protected:
    // Each run counts from its own start, as Qt's own driver does: a run that starts after an
    // idle spell does not jump ahead by it.
    void start() override;

private:
    ManualClock& m_clock;
    std::int64_t m_start;
    std::size_t m_listener;
};

}  // namespace zad::test
