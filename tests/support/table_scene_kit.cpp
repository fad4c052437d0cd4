/*
 * Gives table scene tests what they need to run without a screen: an application, a shown host
 * window, a table with known pictures, and ways to read the result. A test makes the application
 * first, opens a host, builds the table and its scene, then grabs a picture or dumps the scene's
 * items and compares them. Animations run on the manual clock through a driver that advances when
 * the clock reports a change. Waits for windows and events use real time and give up after a
 * limit.
 */
#include "tests/support/table_scene_kit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/manual_clock.h"
#include "tests/support/quick_widget_frame.h"
#include "tests/support/table_graphics_fixture.h"

namespace zad::test
{

const QColor kTableBackgroundColour(0x1A, 0x3A, 0x1B);
const QColor kFeltColour(0x20, 0x7A, 0x32);
const QColor kJackpotLogoColour(0xE0, 0xC0, 0x21);

namespace
{

// Shared by the table's setup and the probes below, so moving a picture moves its probe too.
constexpr QPoint kFeltPoint(100, 100);
constexpr QPoint kJackpotLogoPoint(380, 20);

Poker::scl::CImageWithPoint placedPicture(const char* file, QPoint at)
{
    Poker::scl::CImage image;
    image.load(zad::base::CStringUtf8(tableGraphicsPicturePath(file).c_str()));
    return Poker::scl::CImageWithPoint(Poker::scl::CPoint(at.x(), at.y()), image);
}

// The condition is tested before the time, so one that already holds succeeds without running any
// events, and one met in the last round still counts.
bool spin(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Includes the alpha, so a colour that differs only there still reads differently in a failure.
std::string colourText(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

}  // namespace

void ensureSceneApplication()
{
    // QApplication keeps references to these for its whole life, so they have to be static.
    static int argc = 1;
    static char name[] = "test_table_scene";
    static char* argv[] = {name, nullptr};
    // An application made elsewhere is kept as it is, with none of the settings below applied.
    if (QCoreApplication::instance() != nullptr)
        return;
    // The settings must be in place before the application is made, as Qt reads them while
    // starting. The first two give way to values already in the environment, which allows a run on
    // another platform or backend. The last three are forced, because scale and font resolution
    // change the pixels.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    // Not deleted: it stays until the process ends, for all tests in it.
    new QApplication(argc, argv);
}

// Handles both kinds of host, a widget or a Quick window, and answers false if there is no valid
// window or it does not show within 3 seconds.
bool openHost(Poker::scl::IForm& host, QSize size)
{
    host.createTopLevel(nullptr);
    Poker::scl::IWindow* window = host.formWindow();
    if (window == nullptr || !window->isValid())
        return false;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        widget->resize(size);
        widget->show();
        return spin([widget] { return widget->isVisible(); }, 3000);
    }
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        quick->resize(size);
        quick->show();
        // A Quick window can be visible before it has anything to draw on, so the wait is for
        // exposure.
        return spin([quick] { return quick->isExposed(); }, 3000);
    }
    return false;
}

bool resizeHost(Poker::scl::IForm& host, QSize size)
{
    Poker::scl::IWindow* window = host.formWindow();
    if (window == nullptr || !window->isValid())
        return false;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        widget->resize(size);
        // The new size may arrive with a later event, so the answer is true only once the window
        // reports it.
        return spin([widget, size] { return widget->size() == size; }, 3000);
    }
    if (auto* quick = qobject_cast<QQuickWindow*>(window->object()))
    {
        quick->resize(size);
        return spin([quick, size] { return quick->size() == size; }, 3000);
    }
    return false;
}

// A scene inside a widget is grabbed through that widget, any other through its item's window.
QImage grabScene(const Poker::gui::CTableQuickSceneBase& scene)
{
    if (QQuickWidget* widget = scene.quickWidget())
    {
        // Queued changes have to reach the scene before its frame is drawn, or the picture would
        // show the state before them.
        QCoreApplication::processEvents();
        drawPendingFrame(*widget);
        return widget->grab().toImage();
    }
    QQuickItem* item = scene.sceneItem();
    // An item outside a window cannot be drawn. The null image this returns makes pixelNear fail
    // with "no picture".
    if (item == nullptr || item->window() == nullptr)
        return QImage();
    return Poker::scl::grabQuickWindow(*item->window());
}

// ---- The table ----

CSceneTable::CSceneTable(std::uint32_t flags, std::int32_t tableState)
{
    Poker::CTableInfoPermanent info;
    info.m_id = 116;
    info.m_gameType = 'P';
    // Information, game state and layout must agree on the seat count, so all three take it from
    // the same constant.
    info.m_seats = static_cast<std::uint32_t>(kLayoutSeats);
    info.m_blinds = {5, 10};
    info.m_flags = flags;
    helper = std::make_unique<Poker::gui::CGameDataHelper>(info, 0, nullptr, false, false);
    state = std::make_shared<Poker::CClientGameState>(kLayoutSeats);
    state->gameType = 'P';
    state->tableState = tableState;
    helper->setGameState(state);
    // The drawing data is given a bare pointer to the helper, so the helper has to be made first.
    data = std::make_unique<Poker::gui::CTableGraphicsData>(helper.get(), false);
    fillTenSeatLayout(*data);
    // These slots are filled here because the ten-seat layout sets only slot 9.
    data->tableImages[0] = placedPicture("table_bg.png", QPoint(0, 0));
    data->tableImages[1] = placedPicture("felt.png", kFeltPoint);
    data->tableImages[7] = placedPicture("jackpot_logo.png", kJackpotLogoPoint);
}

// Defined here, where the included headers make the held types complete, as unique_ptr needs in
// order to delete them.
CSceneTable::~CSceneTable() = default;

void CSceneTable::setTableState(std::int32_t tableState)
{
    // The change is made on a copy, so whoever still holds the former state sees it unaltered, and
    // the helper receives a different object.
    auto next = std::make_shared<Poker::CClientGameState>(*state);
    next->tableState = tableState;
    state = next;
    helper->setGameState(state);
}

QPoint tableBackgroundProbe()
{
    // Left of and above the felt, which starts at (100, 100), so only the background lies here.
    return QPoint(20, 20);
}

QPoint feltProbe()
{
    // Comes to (400, 280), the centre of the table.
    return kFeltPoint + QPoint(300, 180);
}

QPoint jackpotLogoProbe()
{
    return kJackpotLogoPoint + QPoint(20, 10);
}

// ---- Dumps ----

std::vector<std::string> dumpHolder(const Poker::gui::CSceneItemsHolder& holder)
{
    std::vector<std::string> lines;
    for (const Poker::gui::CSceneItemEntry& entry : holder.entries())
    {
        std::ostringstream line;
        line << entry.name.c_str() << '|' << entry.suffix.c_str();
        // An entry that is not a Quick item has no geometry to tell, so its line goes on with its
        // image and text.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(entry.item);
        auto* item = window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
        if (item != nullptr)
        {
            line << " at " << item->x() << ',' << item->y() << ' ' << item->width() << 'x' << item->height()
                 << " z " << item->z() << " opacity " << item->opacity() << (item->isVisible() ? " shown" : " hidden")
                 << " scale " << item->scale();
            // Each transform is listed by its object name, and one named "scale" with its factors
            // too, since item->scale() does not include them.
            QQmlListReference transforms(item, "transform");
            for (int i = 0; i < transforms.count(); ++i)
            {
                QObject* t = transforms.at(i);
                line << " [" << t->objectName().toStdString();
                if (t->objectName() == QLatin1String("scale"))
                    line << ' ' << t->property("xScale").toDouble() << ',' << t->property("yScale").toDouble();
                line << ']';
            }
        }
        // The cache key tells whether the very same pixmap is still shown, even if a new one looks
        // alike. Keys are handed out at run time, so dumps compare only within one process.
        const Poker::scl::CImageList& images = entry.item->images();
        if (!images.isEmpty())
            line << " image " << images.cellWidth() << 'x' << images.cellHeight() << " key "
                 << images.cells().front().pixmap().cacheKey();
        if (!entry.item->shownText().empty())
            line << " text \"" << entry.item->shownText().c_str() << '"';
        lines.push_back(line.str());
    }
    // Sorted so that two dumps do not differ merely by the order of the entries. Equal lines are
    // all kept.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// ---- Pixels ----

::testing::AssertionResult pixelNear(const QImage& image, QPoint point, const QColor& expected, int tolerance)
{
    if (image.isNull())
        return ::testing::AssertionFailure() << "no picture";
    if (!image.rect().contains(point))
        return ::testing::AssertionFailure() << "(" << point.x() << ", " << point.y() << ") outside the "
                                             << image.width() << "x" << image.height() << " picture";
    const QColor found = image.pixelColor(point);
    // The largest difference of the three channels decides, not their sum, and alpha is ignored:
    // (34, 119, 50) against (32, 122, 50) gives 3 and passes with a tolerance of 3.
    const int d = std::max({std::abs(found.red() - expected.red()), std::abs(found.green() - expected.green()),
                            std::abs(found.blue() - expected.blue())});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x() << ", " << point.y() << ") " << colourText(found)
                                         << ", expected " << colourText(expected);
}

::testing::AssertionResult imagesNear(const QImage& actual, const QImage& expected, const std::string& name,
                                      int tolerance, int allowedPixels)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes " << actual.width() << "x" << actual.height() << " and "
                                             << expected.width() << "x" << expected.height();
    // Brought to one format, so pictures stored differently are compared by the same channel
    // values.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    // Black where the pictures agree, red where a pixel is beyond the tolerance.
    QImage diff(a.size(), QImage::Format_ARGB32);
    diff.fill(Qt::black);
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            const QRgb p = a.pixel(x, y);
            const QRgb q = e.pixel(x, y);
            // Alpha counts here, unlike in pixelNear.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > tolerance)
            {
                ++bad;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    // The files are written only after this point, so a passing comparison leaves nothing on disk.
    if (bad <= allowedPixels)
        return ::testing::AssertionSuccess();
    a.save(QString::fromStdString(name + ".actual.png"));
    diff.save(QString::fromStdString(name + ".diff.png"));
    return ::testing::AssertionFailure() << bad << " pixels differ; wrote " << name << ".actual.png and " << name
                                         << ".diff.png";
}

// ---- Animation driver ----

CSteppedAnimationDriver::CSteppedAnimationDriver(ManualClock& clock)
    : m_clock(clock), m_start(clock.monotonicMs())
{
    // A clock change reaches the animations only while the driver runs. The listener holds this
    // object's address, so the destructor has to remove it.
    m_listener = ManualClock::addListener([this] {
        if (isRunning())
            advance();
    });
}

CSteppedAnimationDriver::~CSteppedAnimationDriver()
{
    // The listener goes first, so that no clock change can call into a driver being taken down.
    ManualClock::removeListener(m_listener);
    if (isRunning())
        uninstall();
}

void CSteppedAnimationDriver::install()
{
    QAnimationDriver::install();
    // Animations already under way can start the driver during the installation. They then get a
    // step at the clock's present time.
    if (isRunning())
        advance();
}

bool CSteppedAnimationDriver::waitForStartedAnimations()
{
    // A note posted behind the first pass's events posts a second one behind the second's.
    bool joined = false;
    // Both notes belong to this object. If the wait runs out, its destruction drops those still
    // queued, which would otherwise write to a local variable that is gone.
    QObject notes;
    QMetaObject::invokeMethod(
        &notes,
        [&notes, &joined] { QMetaObject::invokeMethod(&notes, [&joined] { joined = true; }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    // Measured in real time, since the manual clock stands still here. Both conditions are needed:
    // the two passes of events are over and an animation has started the driver.
    while ((!joined || !isRunning()) && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return joined && isRunning();
}

void CSteppedAnimationDriver::start()
{
    // Taken before the base class starts, so that elapsed() counts from this start and not from an
    // earlier one: started at 1500, it gives 100 when the clock shows 1600.
    m_start = m_clock.monotonicMs();
    QAnimationDriver::start();
}

qint64 CSteppedAnimationDriver::elapsed() const
{
    return m_clock.monotonicMs() - m_start;
}

}  // namespace zad::test
