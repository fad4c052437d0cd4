#include "scl/quick_control.h"

#include <QByteArray>
#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalBlocker>
#include <QString>
#include <QToolTip>
#include <QVariant>

#include "scl/qt_quick_control.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

CQuickControl::CQuickControl() = default;

CQuickControl::CQuickControl(QObject* object, std::int32_t id) : CControlImpl<CQuickWindow>(object, id) {}

CQuickControl::~CQuickControl()
{
    m_helper.reset();
}

CStringUtf8 CQuickControl::toolTip() const
{
    // Returns the property as it is stored, so after setToolTip with a non-empty text the result
    // includes the font element around it.
    const QObject* item = object();
    if (item == nullptr)
        return CStringUtf8();
    const QByteArray utf8 = item->property("toolTip").toString().toUtf8();
    return CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

void CQuickControl::setToolTip(const CStringUtf8& text)
{
    QObject* item = object();
    if (item == nullptr)
        return;
    if (text.empty())
    {
        // An empty text bypasses the markup below, since an empty font element would still be a
        // non-empty tool tip.
        item->setProperty("toolTip", QString());
        return;
    }
    // In the tool tip's text colour, as on Widgets; the text goes in as text, never as markup (it
    // may come from other players, and a picture it named would be loaded).
    const QColor colour = QToolTip::palette().color(QPalette::ToolTipText);
    // Packs red into the lowest byte and alpha into the highest: an opaque red 255, green 128,
    // blue 0 becomes 0xFF0080FF.
    const std::uint32_t word = static_cast<std::uint32_t>(colour.red()) |
                               (static_cast<std::uint32_t>(colour.green()) << 8) |
                               (static_cast<std::uint32_t>(colour.blue()) << 16) |
                               (static_cast<std::uint32_t>(colour.alpha()) << 24);
    const CStringUtf8 css = Poker::utils::cssColor(word, true);
    const QString shown = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toHtmlEscaped();
    item->setProperty("toolTip", QStringLiteral("<font color=\"") +
                                     QString::fromUtf8(css.c_str(), static_cast<int>(css.size())) +
                                     QStringLiteral("\">") + shown + QStringLiteral("</font>"));
}

void CQuickControl::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    CControlImpl<CQuickWindow>::attachControl(object, id, state);
    // The parameter hides the method of the same name, so this-> is needed to reach the item that
    // the base has just bound.
    if (auto* item = qobject_cast<QQuickItem*>(this->object()))
        item->setZ(0);
}

void CQuickControl::destroyWindow()
{
    CControlImpl<CQuickWindow>::destroyWindow();
    m_helper.reset();
    m_standIn = false;
}

void CQuickControl::refresh()
{
    if (!isValid() || m_helper == nullptr)
        return;
    // Every placement of an item comes here: the drivers of this library are called directly,
    // without looking the slot up by its name.
    if (auto* driver = qobject_cast<QtQuickControl*>(m_helper.get()))
    {
        driver->applyBackground();
        return;
    }
    // A helper of another class is asked by name. The look-up comes first because invokeMethod
    // logs a warning when the method does not exist.
    if (m_helper->metaObject()->indexOfMethod("applyBackground()") >= 0)
        QMetaObject::invokeMethod(m_helper.get(), "applyBackground", Qt::DirectConnection);
}

void CQuickControl::setHelper(std::unique_ptr<QObject> helper)
{
    m_helper = std::move(helper);
}

namespace
{

// The item a control of the form goes under: the form's item, or the content of its window.
QQuickItem* parentItemOf(const IWindow* parentForm)
{
    QObject* parent = parentForm != nullptr ? parentForm->object() : nullptr;
    if (auto* window = qobject_cast<QQuickWindow*>(parent))
        return window->contentItem();
    return qobject_cast<QQuickItem*>(parent);
}

// Written on the item without telling it, as the check box writes its state (its own handlers
// would take the write for a click).
bool writtenSilently(const QByteArray& name)
{
    return name == "checkState";
}

}  // namespace

bool CQuickControl::attachNewItem(IWindow* parentForm, std::int32_t id, std::uint32_t style, CStateList& state,
                                  bool standInAllowed)
{
    QQuickItem* parentItem = parentItemOf(parentForm);
    if (standInAllowed && (style & IControl::StyleHidden) != 0 && state.empty() && parentItem != nullptr)
    {
        auto* standIn = new QQuickItem();
        standIn->setParentItem(parentItem);
        m_standIn = true;
        attachControl(standIn, id, state);
        m_standIn = isValid();
        return true;
    }
    auto* driver = qobject_cast<QtQuickControl*>(m_helper.get());
    if (driver == nullptr || !driver->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        m_helper.reset();
        return false;
    }
    attachControl(driver->item(), id, state);
    return true;
}

void CQuickControl::makeReal()
{
    if (!m_standIn)
        return;
    // Cleared before any work, so that a call coming back here during the swap returns at once
    // instead of starting a second one.
    m_standIn = false;
    QQuickItem* standIn = item();
    auto* driver = qobject_cast<QtQuickControl*>(m_helper.get());
    if (standIn == nullptr || driver == nullptr || !driver->createItem(standIn->parentItem()) ||
        driver->item() == nullptr)
        return;
    QQuickItem* real = driver->item();
    // The real item stacks where the stand-in stood, hidden as a stand-in always is, and takes
    // what it kept.
    real->setVisible(false);
    // stackBefore works only between siblings, hence the check for a common parent.
    if (real->parentItem() != nullptr && real->parentItem() == standIn->parentItem())
        real->stackBefore(standIn);
    const QRectF place(standIn->position(), standIn->size());
    real->setZ(standIn->z());
    real->setOpacity(standIn->opacity());
    real->setScale(standIn->scale());
    real->setRotation(standIn->rotation());
    real->setEnabled(standIn->isEnabled());
    real->setActiveFocusOnTab(standIn->activeFocusOnTab());
    // Names that a bare item does not declare were kept on it as dynamic properties; setting them
    // by the same name on the real item reaches its declared QML properties.
    for (const QByteArray& name : standIn->dynamicPropertyNames())
    {
        // A blocker given a null pointer blocks nothing, so the other properties still notify the
        // item's handlers.
        const QSignalBlocker blocker(writtenSilently(name) ? real : nullptr);
        real->setProperty(name.constData(), standIn->property(name.constData()));
    }
    const std::int32_t id = controlId();
    setObject(real, id);
    standIn->setParentItem(nullptr);
    delete standIn;
    applyRealLook(place);
}

void CQuickControl::applyRealLook(const QRectF& place)
{
    placeRealItem(place);
}

void CQuickControl::placeRealItem(const QRectF& place)
{
    if (QQuickItem* quickItem = item())
    {
        quickItem->setPosition(place.topLeft());
        quickItem->setSize(place.size());
    }
    refresh();
}

void CQuickControl::showWindow(bool show)
{
    if (show && m_standIn)
        makeReal();
    CControlImpl<CQuickWindow>::showWindow(show);
}

void CQuickControl::setFocus()
{
    makeReal();
    CControlImpl<CQuickWindow>::setFocus();
}

bool CQuickControl::grab(CImage& image, const CPoint& offset)
{
    makeReal();
    return CControlImpl<CQuickWindow>::grab(image, offset);
}

void CQuickControl::setCursor(const QCursor& cursor)
{
    makeReal();
    CControlImpl<CQuickWindow>::setCursor(cursor);
}

void CQuickControl::unsetCursor()
{
    makeReal();
    CControlImpl<CQuickWindow>::unsetCursor();
}

}  // namespace Poker::scl
