#include "scl/window.h"

#include <mutex>
#include <unordered_map>

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QMetaType>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

const char kAddressProperty[] = "sclObjAddress";

// The windows of the objects the liveness checks ask about, read once from each object's
// "sclObjAddress": reading a dynamic property by name first compares the name with every declared
// property of the object's classes, and the notification paths ask several times an event. An
// object asked about is remembered until the library writes or clears its address again or the
// object's destruction begins; then it is read from its property as before. Binding costs nothing
// here: most controls are never asked about.
class CWindowAddressBook
{
public:
    static CWindowAddressBook& instance()
    {
        static CWindowAddressBook book;
        return book;
    }

    // The library writes or clears the object's address: what was remembered of it is stale.
    void changed(const QObject* object)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto entry = m_windows.find(object);
        if (entry != m_windows.end())
            entry->second = nullptr;
    }

    // The window remembered for the object; null when it must be read from the property.
    IWindow* find(const QObject* object) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto entry = m_windows.find(object);
        return entry != m_windows.end() ? entry->second : nullptr;
    }

    void remember(const QObject* object, IWindow* window)
    {
        bool fresh = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            auto [entry, inserted] = m_windows.try_emplace(object, window);
            entry->second = window;
            fresh = inserted;
        }
        // One watch for each object's life: the entry goes as the object's destruction begins.
        if (fresh)
            QObject::connect(object, &QObject::destroyed, [object] { instance().forget(object); });
    }

private:
    void forget(const QObject* object)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_windows.erase(object);
    }

    mutable std::mutex m_lock;
    std::unordered_map<const QObject*, IWindow*> m_windows;
};

const char kControlIdProperty[] = "sclDlgCtrlID";
const char kTagProperty[] = "sclCtrlTag";
const char kWindowOwnerScreenProperty[] = "ownerScreen";

// Parent chains are short; the bound only guards against a chain that loops.
constexpr int kWindowMaxParentSteps = 4096;

QString objectNameFor(const QObject* object)
{
    return QStringLiteral("ZAD") + QString::number(reinterpret_cast<quintptr>(object), 16).toUpper();
}

// The object leaves the screen at once and is deleted from the event loop: the call may come from
// one of the object's own signals or events (a click that closes its form), and Qt goes on using
// the object after the handler returns.
void hideAndDeleteLater(QObject* object)
{
    if (auto* quickWindow = qobject_cast<QQuickWindow*>(object))
        quickWindow->hide();
    else if (auto* item = qobject_cast<QQuickItem*>(object))
    {
        item->setVisible(false);
        item->setParentItem(nullptr);
    }
    else if (auto* widget = qobject_cast<QWidget*>(object))
        widget->hide();
    object->deleteLater();
}

QScreen* screenOfWidget(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    const QWindow* handle = widget->windowHandle();
    return handle != nullptr ? handle->screen() : nullptr;
}

}  // namespace

IWindow::IWindow() = default;

IWindow::IWindow(QObject* object, bool owns)
{
    if (object != nullptr)
        bind(object, owns);
}

IWindow::~IWindow()
{
    killAllTimers();
    if (!isValid())
        return;
    if (m_ownsObject)
    {
        destroyChildren();
        QObject* object = m_object.data();
        releaseAddress(object);
        m_object.clear();
        m_ownsObject = false;
        if (object != nullptr)
            hideAndDeleteLater(object);
    }
    else
    {
        releaseAddress(m_object.data());
        m_object.clear();
    }
}

void IWindow::setFont(const CFontDescription& font)
{
    CControlText::setFont(font);
    if (!isValid())
        return;
    if (!isAltState() && !isHovered())
        applyFont(this->font().font());
    if (isLookBatched())
        return;
    applyTextColor();
    invalidate();
}

void IWindow::setAltFont(const CFontDescription& font)
{
    CControlText::setAltFont(font);
    if (!isValid())
        return;
    if (isAltState())
        applyFont(altFont().font());
    if (isLookBatched())
        return;
    applyTextColor();
    invalidate();
}

void IWindow::setHoverFont(const CFontDescription& font)
{
    CControlText::setHoverFont(font);
    if (!isValid())
        return;
    if (isHovered())
        applyFont(hoverFont().font());
    if (isLookBatched())
        return;
    applyTextColor();
    invalidate();
}

void IWindow::setAdjustFont(bool adjust)
{
    CControlText::setAdjustFont(adjust);
    if (!isValid())
        return;
    applyTextColor();
    invalidate();
}

void IWindow::setTextMargins(const CMargins& margins)
{
    CControlText::setTextMargins(margins);
    if (!isValid())
        return;
    applyTextColor();
    invalidate();
}

void IWindow::attach(QObject* object, bool owns)
{
    bind(object, owns);
}

void IWindow::bind(QObject* object, bool owns)
{
    // The object bound before must not keep naming this window: it would map back to a
    // window that no longer looks after it.
    if (m_object.data() != object)
        releaseAddress(m_object.data());
    m_object = object;
    m_ownsObject = owns;
    if (!isValid())
        return;
    object->setProperty(kAddressProperty, QVariant::fromValue(static_cast<void*>(this)));
    CWindowAddressBook::instance().changed(object);
    object->setObjectName(objectNameFor(object));
}

void IWindow::releaseAddress(QObject* object)
{
    if (object != nullptr && fromObject(object) == this)
    {
        CWindowAddressBook::instance().changed(object);
        object->setProperty(kAddressProperty, QVariant());
    }
}

void IWindow::detach()
{
    killAllTimers();
    if (!isValid())
        return;
    releaseAddress(m_object.data());
    m_object.clear();
    m_ownsObject = false;
}

void IWindow::destroyWindow()
{
    killAllTimers();
    if (!isValid())
        return;
    destroyChildren();
    // The children may have taken the object with them.
    QObject* object = m_object.data();
    if (object == nullptr)
    {
        m_object.clear();
        m_ownsObject = false;
        return;
    }
    // Unbound first, through the back end's own detach, so that nothing the object does until it
    // is deleted reaches this window.
    detach();
    hideAndDeleteLater(object);
}

void IWindow::setVisible(bool show)
{
    showWindow(show);
}

void IWindow::setObject(QObject* object, std::int32_t id)
{
    if (object == nullptr)
        return;
    if (m_object.data() != object)
        releaseAddress(m_object.data());
    m_object = object;
    m_ownsObject = true;
    object->setObjectName(objectNameFor(object));
    object->setProperty(kControlIdProperty, id);
    object->setProperty(kAddressProperty, QVariant::fromValue(static_cast<void*>(this)));
    CWindowAddressBook::instance().changed(object);
}

std::int32_t IWindow::controlId() const
{
    if (!isValid())
        return -1;
    const QVariant value = m_object->property(kControlIdProperty);
    if (!value.isValid())
        return -1;
    bool ok = false;
    const int id = value.toInt(&ok);
    return ok ? id : -1;
}

void IWindow::setControlId(std::int32_t id)
{
    if (isValid())
        m_object->setProperty(kControlIdProperty, id);
}

zad::base::CStringUtf8 IWindow::tag() const
{
    if (!isValid())
        return zad::base::CStringUtf8();
    const QVariant value = m_object->property(kTagProperty);
    if (!value.isValid())
        return zad::base::CStringUtf8();
    const QByteArray utf8 = value.toString().toUtf8();
    return zad::base::CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void IWindow::setTag(const zad::base::CStringUtf8& tag)
{
    if (isValid())
        m_object->setProperty(kTagProperty, QString::fromUtf8(tag.c_str(), static_cast<int>(tag.size())));
}

std::vector<IWindow*> IWindow::childWindows() const
{
    std::vector<IWindow*> windows;
    QObject* object = m_object.data();
    if (object == nullptr)
        return windows;

    QList<QObject*> children;
    if (auto* quickWidget = qobject_cast<QQuickWidget*>(object))
    {
        if (QQuickItem* root = quickWidget->rootObject())
        {
            for (QQuickItem* item : root->childItems())
                children.append(item);
        }
    }
    else if (auto* widget = qobject_cast<QWidget*>(object))
    {
        for (QObject* child : widget->children())
        {
            if (child->isWidgetType())
                children.append(child);
        }
    }
    else if (auto* quickWindow = qobject_cast<QQuickWindow*>(object))
    {
        for (QQuickItem* item : quickWindow->contentItem()->childItems())
            children.append(item);
    }
    else if (auto* item = qobject_cast<QQuickItem*>(object))
    {
        for (QQuickItem* child : item->childItems())
            children.append(child);
    }

    for (QObject* child : children)
    {
        IWindow* window = fromObject(child);
        if (window == nullptr)
        {
            if (auto* area = qobject_cast<QScrollArea*>(child))
                window = fromObject(area->widget());
            else if (qobject_cast<QQuickItem*>(child) != nullptr && child->objectName() == QLatin1String("scrollView"))
                window = fromObject(child->property("contentItem").value<QObject*>());
        }
        if (window != nullptr)
            windows.push_back(window);
    }
    return windows;
}

IWindow* IWindow::findChildById(std::int32_t id) const
{
    for (IWindow* window : childWindows())
    {
        if (window->controlId() == id)
            return window;
    }
    return nullptr;
}

IWindow* IWindow::rootWindow(bool includeOwner) const
{
    IWindow* root = nullptr;
    const IWindow* current = this;
    for (int step = 0; step < kWindowMaxParentSteps; ++step)
    {
        IWindow* parent = current->parentWindow(includeOwner);
        if (parent == nullptr || parent == this)
            break;
        root = parent;
        current = parent;
    }
    return root;
}

QScreen* IWindow::screen() const
{
    QObject* object = m_object.data();
    if (object != nullptr)
    {
        const QVariant owner = object->property(kWindowOwnerScreenProperty);
        if (owner.isValid())
        {
            if (auto* screen = owner.value<QScreen*>())
                return screen;
        }
        QScreen* found = nullptr;
        if (auto* quickWindow = qobject_cast<QQuickWindow*>(object))
        {
            found = quickWindow->screen();
        }
        else if (auto* item = qobject_cast<QQuickItem*>(object))
        {
            if (QQuickWindow* window = item->window())
                found = window->screen();
        }
        else if (auto* widget = qobject_cast<QWidget*>(object))
        {
            if (widget->isWindow())
            {
                found = screenOfWidget(widget);
            }
            else if (const IWindow* root = rootWindow(false))
            {
                found = screenOfWidget(qobject_cast<QWidget*>(root->object()));
            }
        }
        if (found != nullptr)
            return found;
    }
    return QGuiApplication::primaryScreen();
}

void IWindow::move(const CPoint& point)
{
    setWindowRect(CPosition(point, windowRect().size(), 0, 0));
}

void IWindow::setGeometry(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    setWindowRect(CPosition(x, y, width, height, 0, 0));
}

void IWindow::setClientSize(const CSize& size)
{
    setClientSize(size.width, size.height);
}

void IWindow::setClientSize(std::int32_t width, std::int32_t height)
{
    const CPosition client = clientRect();
    const std::int64_t dw = std::int64_t{width} - client.width;
    const std::int64_t dh = std::int64_t{height} - client.height;
    if (dw == 0 && dh == 0)
        return;
    CPosition rect = windowRect();
    rect.width = clampToInt(rect.width + dw);
    rect.height = clampToInt(rect.height + dh);
    if (isFullScreen())
    {
        // Keeps the centre.
        rect.x = clampToInt(rect.x - dw / 2);
        rect.y = clampToInt(rect.y - dh / 2);
    }
    setWindowRect(rect);
}

void IWindow::setMinimumSize(std::int32_t width, std::int32_t height)
{
    setMinimumSize(CSize(width, height));
}

CPosition IWindow::mapPositionToGlobal(const CPosition& position) const
{
    CPosition global = position;
    const CPoint point = mapToGlobal(CPoint(position.x, position.y));
    global.x = point.x;
    global.y = point.y;
    return global;
}

IWindow* IWindow::fromObject(const QObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (IWindow* window = CWindowAddressBook::instance().find(object))
        return window;
    const QVariant value = object->property(kAddressProperty);
    // Only the library writes this property, always as void*; any other value is not taken
    // for an address.
    if (!value.isValid() || value.userType() != QMetaType::VoidStar)
        return nullptr;
    auto* window = static_cast<IWindow*>(value.value<void*>());
    // Objects of the GUI thread only (another thread's object may not be watched from here), and
    // no native window: a form writes its window's address itself.
    if (window != nullptr && !object->isWindowType() && object->thread() == QThread::currentThread())
        CWindowAddressBook::instance().remember(object, window);
    return window;
}

IWindow* IWindow::focusedWindow()
{
    QObject* object = QGuiApplication::focusObject();
    for (int step = 0; object != nullptr && step < kWindowMaxParentSteps; ++step)
    {
        if (IWindow* window = fromObject(object))
            return window->isVisible() ? window : nullptr;
        if (auto* item = qobject_cast<QQuickItem*>(object))
            object = item->parentItem();
        else if (auto* widget = qobject_cast<QWidget*>(object))
            object = widget->parentWidget();
        else
            return nullptr;
    }
    return nullptr;
}

std::vector<IWindow*> IWindow::topLevelWindows()
{
    std::vector<IWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows())
    {
        if (IWindow* bound = fromObject(window))
            windows.push_back(bound);
    }
    return windows;
}

namespace
{

// Where the pointer is, as asked of the display once for a pass of the event loop. On X11 the
// question is a round trip to the server, and every refresh of a control asks it for its hover
// state: a table's step refreshed its buttons and labels a thousand times a second, each waiting
// for the server. The answer holds until the loop next waits or wakes, or a pointer event comes
// (which a hover look follows at once). Elsewhere the platform knows the place without asking,
// and it is read each time.
class CWindowPointerSnapshot : public QObject
{
public:
    static QPoint pointer()
    {
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") ||
            QThread::currentThread() != application->thread())
            return QCursor::pos();
        // One for the application, gone with it.
        static QPointer<CWindowPointerSnapshot> snapshot;
        if (snapshot == nullptr)
            snapshot = new CWindowPointerSnapshot(application);
        return snapshot->read();
    }

private:
    explicit CWindowPointerSnapshot(QCoreApplication* application) : QObject(application)
    {
        application->installEventFilter(this);
    }

    QPoint read()
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher != m_dispatcher)
        {
            m_valid = false;
            m_dispatcher = dispatcher;
            if (dispatcher != nullptr)
            {
                connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_valid = false; });
                connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { m_valid = false; });
            }
        }
        if (!m_valid)
        {
            m_pointer = QCursor::pos();
            m_valid = m_dispatcher != nullptr;
        }
        return m_pointer;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type())
        {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::DragMove:
        case QEvent::Wheel:
            m_valid = false;
            break;
        default:
            break;
        }
        return false;
    }

    QPointer<QAbstractEventDispatcher> m_dispatcher;
    QPoint m_pointer;
    bool m_valid = false;
};

}  // namespace

CPoint IWindow::cursorPos()
{
    const QPoint pos = CWindowPointerSnapshot::pointer();
    return CPoint(pos.x(), pos.y());
}

void IWindow::closeByParent()
{
    destroyWindow();
}

void IWindow::destroyChildren()
{
    std::vector<QPointer<QObject>> children;
    for (IWindow* child : childWindows())
        children.emplace_back(child->object());
    for (const QPointer<QObject>& child : children)
    {
        // Ending one child may take others with it.
        if (child.isNull())
            continue;
        if (IWindow* window = fromObject(child.data()))
            window->closeByParent();
    }
}

QVariant screenVariant(QScreen* screen)
{
    return QVariant::fromValue(screen);
}

}  // namespace Poker::scl
