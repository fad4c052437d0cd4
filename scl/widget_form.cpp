/*
 * Backs a form with a main window, a dialog or a group box, chosen in createWindow from
 * isChildPanel and isDialog; setObject then finishes the new widget, and later calls branch on the
 * same two questions. A panel can also sit inside a scroll area, which checkForScrollable puts
 * around it or takes away. While m_scrollArea is set, formRect, setWindowRect and parentWindow
 * work with the area in the panel's place. The methods here that end the area clear that pointer
 * first, so calls arriving meanwhile treat the panel as unhosted.
 */
#include "scl/widget_form.h"

#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "scl/int_clamp.h"
#include "scl/menu.h"
#include "scl/qt_custom_dialog.h"
#include "scl/qt_form_event_watcher.h"

namespace Poker::scl
{

namespace
{

// Dynamic property under which createWindow leaves the owning native window on a main window that
// has no owner widget.
const char kWidgetFormOwnerWindowProperty[] = "ownerWindow";

// Frame plain, no shadow.
constexpr int kPlainFrame = 0x10;

// Null when the form has no object or its object is not a main window; the menu methods use this
// as their test.
QMainWindow* mainWindowOf(const IWindow* window)
{
    return qobject_cast<QMainWindow*>(window->object());
}

}  // namespace

CWidgetForm::CWidgetForm() = default;

// A virtual call made here still resolves to this class, so the scroll area is handled; from a
// base destructor this override would no longer be reached.
CWidgetForm::~CWidgetForm()
{
    // While the whole form is still there: child forms close first, the area goes last.
    destroyWindow();
}

void CWidgetForm::destroyWindow()
{
    // The native window lives on until the event loop deletes the widget, and may stay the focus
    // window meanwhile: it must not name a form that is gone.
    if (QWidget* w = widget())
    {
        // A handle that already maps to another window keeps its mapping.
        if (QWindow* handle = w->windowHandle(); handle != nullptr && IWindow::fromObject(handle) == this)
            handle->setProperty("sclObjAddress", QVariant());
    }
    // The local guarded pointer takes over from the member. If the base teardown deletes the area
    // on its way, the pointer reads null and the last step is skipped.
    QPointer<QScrollArea> area = m_scrollArea;
    m_scrollArea.clear();
    CFormImpl<CWidgetWindow>::destroyWindow();
    // An empty area left in the parent would still catch the mouse over its rectangle; it goes
    // from the event loop like the form's own object, which it holds.
    if (QScrollArea* shown = area.data())
    {
        shown->hide();
        shown->deleteLater();
    }
}

std::int32_t CWidgetForm::extraHeight() const
{
    if (isDialog() || isChildPanel())
        return 0;
    const QMainWindow* mainWindow = mainWindowOf(this);
    // menuWidget just looks the bar up, whereas QMainWindow::menuBar would create an empty one
    // when there is none.
    if (mainWindow == nullptr || mainWindow->menuWidget() == nullptr)
        return 0;
    return mainWindow->menuWidget()->frameGeometry().height();
}

// Does nothing unless the form is a main window and the menu is backed by a QMenuBar, so a pop-up
// menu is ignored. A shown bar 24 pixels high passes 24 to shiftChildren, and removeMenuBar later
// passes -24.
void CWidgetForm::setMenuBar(IMenu* menu)
{
    QMainWindow* mainWindow = mainWindowOf(this);
    if (mainWindow == nullptr || menu == nullptr)
        return;
    auto* bar = qobject_cast<QMenuBar*>(menu->widget());
    if (bar == nullptr)
        return;
    // The main window owns the bar from here on and would delete it along with itself;
    // removeMenuBar ends that by clearing the bar's parent.
    mainWindow->setMenuBar(bar);
    menu->setEvents(this);
    const int height = bar->frameGeometry().height();
    // In a window that is not yet on screen the bar is not visible, but it is not hidden either,
    // so the children are shifted there too.
    if (!bar->isHidden() && height != 0)
        shiftChildren(height);
}

void CWidgetForm::removeMenuBar()
{
    QMainWindow* mainWindow = mainWindowOf(this);
    if (mainWindow == nullptr)
        return;
    QWidget* bar = mainWindow->menuWidget();
    if (bar == nullptr)
        return;
    // Measured before the bar is detached, because setParent hides it. An invisible bar counts as
    // 0 and shifts nothing back.
    const int height = bar->isVisible() ? bar->frameGeometry().height() : 0;
    // Out of the layout first: the main window would delete a bar it lets go of.
    if (QLayout* layout = mainWindow->layout())
        layout->setMenuBar(nullptr);
    bar->setParent(nullptr);
    if (IMenu* menu = IMenu::fromObject(bar))
        menu->setEvents(nullptr);
    // A minimum of 600 with a bar of 24 becomes 576; one smaller than the bar stops at 0.
    if (height != 0)
        mainWindow->setMinimumHeight(std::max(0, mainWindow->minimumHeight() - height));
    const std::int32_t width = backgroundWidth();
    const std::int32_t backHeight = backgroundHeight();
    // Without a background there is no size to come back to: the window keeps its own.
    if (width > 0 && backHeight > 0)
    {
        lock();
        setClientSize(width, backHeight);
        unlock();
    }
    if (height != 0)
        shiftChildren(-height);
}

// A hosted panel's own position is relative to the area's viewport, so the area's frame tells
// where the form stands in its parent.
CPosition CWidgetForm::formRect() const
{
    if (const QScrollArea* area = m_scrollArea.data())
        return CPosition(area->frameGeometry());
    return windowRect();
}

QObject* CWidgetForm::scrollHost() const
{
    return m_scrollArea.data();
}

// Switches a panel between standing alone and being hosted. In a parent of 800 by 600, a panel at
// x 100 that is 702 wide ends at 802 and is left alone; at 703 it ends at 803 and gets an area. A
// panel that is already hosted and still overflows keeps its area unchanged.
void CWidgetForm::checkForScrollable(bool showScrollBars)
{
    if (!isChildPanel())
        return;
    QWidget* panel = widget();
    IWindow* parent = parentWindow(true);
    if (panel == nullptr || parent == nullptr)
        return;
    CPosition rect = windowRect();
    if (const QScrollArea* area = m_scrollArea.data())
    {
        rect.x = area->x();
        rect.y = area->y();
    }
    const CPosition client = parent->clientRect();
    // Summed in 64 bits, so a position and size near the 32-bit limit cannot overflow.
    const std::int64_t right = std::int64_t{rect.x} + rect.width;
    const std::int64_t bottom = std::int64_t{rect.y} + rect.height;
    // Inside the parent and over its edge by more than 2 pixels.
    const bool needsScrolling = rect.x < client.width && rect.y < client.height &&
                                (std::int64_t{client.width} + 2 < right || std::int64_t{client.height} + 2 < bottom);
    if (needsScrolling)
    {
        if (!m_scrollArea.isNull())
            return;
        auto* area = new QScrollArea(panel->parentWidget());
        m_scrollArea = area;
        QPalette palette = area->palette();
        palette.setBrush(area->backgroundRole(), QBrush(Qt::transparent));
        area->setPalette(palette);
        area->setFrameStyle(kPlainFrame);
        if (!showScrollBars)
        {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        // The area reaches from the panel's corner to the parent's far edges: 700 wide for x 100
        // in a parent of 800.
        area->resize(clampToInt(std::int64_t{client.width} - rect.x), clampToInt(std::int64_t{client.height} - rect.y));
        area->move(panel->pos());
        // The position above and this flag must be read before setWidget, which reparents the
        // panel and thereby changes both.
        const bool hidden = panel->isHidden();
        area->setWidget(panel);
        if (hidden)
        {
            panel->hide();
            area->hide();
        }
        else
        {
            area->show();
            panel->show();
        }
        if (!showScrollBars)
            setupKineticScrolling(area->viewport(), false, 2);
        return;
    }
    // Reached when the panel fits, or when it starts beyond the parent's right or bottom edge. The
    // area's hidden state decides whether the panel is shown again.
    if (!m_scrollArea.isNull())
        dropScrollArea(!m_scrollArea->isHidden());
}

void CWidgetForm::dropScrollArea(bool showWidget)
{
    QScrollArea* area = m_scrollArea.data();
    m_scrollArea.clear();
    if (area == nullptr)
        return;
    // Taken out before the area is deleted, since a scroll area deletes the widget it holds. The
    // new parent leaves the panel hidden, hence the show below.
    if (QWidget* panel = area->takeWidget())
    {
        panel->setParent(area->parentWidget());
        panel->move(area->pos());
        if (showWidget)
            panel->show();
    }
    delete area;
}

// Fixes the view at its middle and switches off both the bars and the scroll gesture. The bars
// still take values from code while not displayed: a range of 0 to 300 is set to 150, and an axis
// with nothing to scroll is left alone.
void CWidgetForm::centerScrollPosition()
{
    QScrollArea* area = m_scrollArea.data();
    if (area == nullptr)
        return;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::ungrabGesture(area->viewport());
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
    {
        if (bar->minimum() < bar->maximum())
            bar->setValue(static_cast<int>((std::int64_t{bar->maximum()} - bar->minimum()) / 2));
    }
}

void CWidgetForm::onClose(std::int32_t result)
{
    CFormImpl<CWidgetWindow>::onClose(result);
    // Looked up after the base has run, so an area that went away meanwhile is not touched. Unlike
    // in dropScrollArea, the panel is neither moved nor shown.
    if (m_scrollArea.isNull())
        return;
    QScrollArea* area = m_scrollArea.data();
    m_scrollArea.clear();
    if (QWidget* panel = area->takeWidget())
        panel->setParent(area->parentWidget());
    delete area;
}

// The native window may not exist before the widget is shown, so the mapping is added on
// activation. One already there is kept, and destroyWindow takes it off.
void CWidgetForm::formActivated(bool active, bool isActiveForm)
{
    (void)isActiveForm;
    QWidget* w = widget();
    if (!active || w == nullptr)
        return;
    // The native window maps back to the form like its widget.
    if (QWindow* handle = w->windowHandle())
    {
        // Cast to IWindow before void, because a void pointer can be turned back only through the
        // type it was made from.
        if (!handle->property("sclObjAddress").isValid())
            handle->setProperty("sclObjAddress", QVariant::fromValue(static_cast<void*>(static_cast<IWindow*>(this))));
    }
}

QObject* CWidgetForm::createWindow(IWindow* parent)
{
    QWidget* ownerWidget = nullptr;
    QWindow* ownerWindow = nullptr;
    if (parent != nullptr)
    {
        const IForm* parentForm = IForm::fromWindow(parent);
        // A top-level form needs a top-level owner, so a control or a panel given as parent is
        // replaced by its root window. A panel keeps the parent it was given, since it lives
        // inside it.
        if (parentForm == nullptr || (parent->isValid() && parentForm->isChildPanel()))
        {
            if (!isChildPanel())
            {
                if (IWindow* root = parent->rootWindow(true))
                    parent = root;
            }
        }
        // At most one of the two owners is set, as a Quick window is a QWindow and not a QWidget.
        if (parent->kind() == WindowKindQuick)
            ownerWindow = qobject_cast<QWindow*>(parent->object());
        else
            ownerWidget = qobject_cast<QWidget*>(parent->object());
    }

    if (isChildPanel())
        return new QGroupBox(ownerWidget);
    if (isDialog())
        return new QtCustomDialog(ownerWidget, ownerWindow, this);

    auto* mainWindow = new QMainWindow(ownerWidget, Qt::WindowFlags());
    if (ownerWidget == nullptr && ownerWindow != nullptr)
        mainWindow->setProperty(kWidgetFormOwnerWindowProperty, QVariant::fromValue(ownerWindow));
    QWindow* screenOwner = ownerWindow;
    // windowHandle is null until the owner has a native window, so the screen owner can still be
    // null afterwards.
    if (screenOwner == nullptr && ownerWidget != nullptr)
        screenOwner = ownerWidget->window()->windowHandle();
    setOwnerScreen(mainWindow, screenOwner);
    return mainWindow;
}

QtFormEventWatcherBase* CWidgetForm::createEventWatcher()
{
    return new QtFormEventWatcher(this);
}

// For a hosted panel the size goes to both widgets and the position to the area alone. Widening a
// panel from 900 to 950 takes an area of 700 to 750, while the panel keeps its own coordinates,
// which hold the scroll offset.
void CWidgetForm::setWindowRect(const CPosition& requested)
{
    const CPosition position = requested.withinWidgetRange();
    QScrollArea* area = m_scrollArea.data();
    if (area == nullptr)
    {
        CWidgetWindow::setWindowRect(position);
        return;
    }
    const CPosition current = windowRect();
    if (position.width != current.width || position.height != current.height)
    {
        CWidgetWindow::setWindowRect(CPosition(current.x, current.y, position.width, position.height));
        area->resize(clampToInt(std::int64_t{area->width()} + position.width - current.width),
                     clampToInt(std::int64_t{area->height()} + position.height - current.height));
    }
    area->move(position.left(), position.top());
}

IWindow* CWidgetForm::parentWindow(bool includeOwner) const
{
    // The panel's direct Qt parent is then the area's viewport, so the answer comes from the
    // widget that holds the area.
    if (const QScrollArea* area = m_scrollArea.data())
        return fromObject(area->parentWidget());
    return CWidgetWindow::parentWindow(includeOwner);
}

void CWidgetForm::showWindow(bool show)
{
    CWidgetWindow::showWindow(show);
    if (show && !isDialog() && !isChildPanel() && isVisible())
        applyOwnerWindow(widget());
}

void CWidgetForm::setObject(QObject* object, std::int32_t id)
{
    CFormImpl<CWidgetWindow>::setObject(object, id);
    if (!isValid() || isDialog())
        return;
    if (isChildPanel())
    {
        if (auto* box = qobject_cast<QGroupBox*>(object))
            box->setFlat(true);
        return;
    }
    if (auto* mainWindow = qobject_cast<QMainWindow*>(object))
    {
        // The central widget fills the window but lets the mouse through and is lowered beneath
        // its siblings, so it covers no child of the main window.
        auto* central = new QWidget(mainWindow);
        central->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        central->setAttribute(Qt::WA_TransparentForMouseEvents);
        mainWindow->setCentralWidget(central);
        central->lower();
    }
}

// The branches append to a rule the base has left open and close its brace, so an empty sheet must
// be returned before them. The first match wins: a borderless panel gets the panel's rule.
zad::base::CStringUtf8 CWidgetForm::buildStyleSheet() const
{
    zad::base::CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if (sheet.empty())
        return sheet;
    if (isChildPanel())
        sheet += " background-color: transparent; border: none; }";
    else if (isBorderless())
        sheet += " background-color: transparent; }";
    else if (backgroundImage() == nullptr)
        // Nothing covers the client area: the labels' default dark text must stay readable.
        sheet += " background-color: palette(window); }";
    else
        sheet += " background-color: black; }";
    return sheet;
}

}  // namespace Poker::scl
