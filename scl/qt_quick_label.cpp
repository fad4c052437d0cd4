/*
 * Shows a static control's current picture cell in its QML label and passes the label's link,
 * hover and press events on to the owner. applyBackground reads the owner's state anew on each
 * call and chooses between two picture items: the label's background for raster pictures, and a
 * separate item, made on first need, that loads an SVG file itself. An info tip uses neither:
 * createItem replaces its background with a coloured panel, which applyBackground then colours.
 * The handlers that do work run inside callGuarded and first check that the item still exists.
 */
#include "scl/qt_quick_label.h"

#include <QColor>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include "base/logging/call_guarded.h"
#include "config/desktop/desktop_utils.h"
#include "config/qt_text.h"
#include "scl/hyper_link.h"
#include "scl/info_tip.h"
#include "scl/quick_static.h"

namespace Poker::scl
{

namespace
{

// A disabled label is drawn dimmed.
constexpr double kQtQuickLabelDisabledOpacity = 144.0 / 255.0;

// Looks the item up without making it; null when the object is null or the property holds no
// QQuickItem.
QQuickItem* itemProperty(const QObject* object, const char* name)
{
    if (object == nullptr)
        return nullptr;
    return qobject_cast<QQuickItem*>(QtQuickControl::objectProperty(object, name));
}

// The item of the label's component property `componentName`, made in the label's own context
// (its bindings name the label), held in the property `name` and deleted with the label; the one
// made before when there is one, null when it cannot be made.
QQuickItem* qtQuickLabelMadeItem(QQuickItem* label, const char* name, const char* componentName)
{
    if (label == nullptr)
        return nullptr;
    if (auto* made = qobject_cast<QQuickItem*>(QtQuickControl::objectProperty(label, name)))
        return made;
    auto* component = qobject_cast<QQmlComponent*>(QtQuickControl::objectProperty(label, componentName));
    if (component == nullptr)
        return nullptr;
    QObject* created = component->create(component->creationContext());
    auto* made = qobject_cast<QQuickItem*>(created);
    // create() may also give an object that is not an item. That one is logged and deleted here;
    // after a failed creation the pointer is null and the delete does nothing.
    if (made == nullptr)
    {
        if (created != nullptr)
            qDebug().noquote() << QString::fromLatin1(name) + QStringLiteral(" is no item");
        delete created;
        return nullptr;
    }
    // This sets ownership only. The item is not drawn until the caller also gives it a visual
    // parent with setParentItem.
    made->setParent(label);
    label->setProperty(name, QVariant::fromValue<QObject*>(made));
    return made;
}

// The source is cleared as well as the item hidden, because applyBackground shows an SVG item
// again only when its source differs from the wanted one.
void hideImage(QQuickItem* image)
{
    if (image == nullptr)
        return;
    image->setVisible(false);
    image->setProperty("source", QUrl());
}

}  // namespace

QtQuickLabel::QtQuickLabel(CQuickStatic* owner)
    : QtQuickControl(owner),
      m_static(owner),
      m_infoTip(dynamic_cast<IInfoTip*>(owner) != nullptr),
      m_hyperLink(dynamic_cast<IHyperLink*>(owner))
{
}

bool QtQuickLabel::createItem(QObject* parent)
{
    if (!createFromComponent(parent))
        return false;
    QQuickItem* label = item();
    if (m_infoTip)
    {
        // Replacing the property may already destroy the old item. The QPointer then reads null
        // and the delete below has no effect.
        QPointer<QQuickItem> image = background();
        label->setProperty("background", QVariant::fromValue<QQuickItem*>(nullptr));
        delete image.data();
        if (QQuickItem* panel = qtQuickLabelMadeItem(label, "coloredBackground", "coloredBackgroundComponent"))
        {
            panel->setParentItem(label);
            // A negative z draws the panel behind the label's own text.
            panel->setZ(-10);
            panel->setVisible(true);
        }
    }
    return true;
}

// Unlike animatedBackground(), which only looks the item up, this makes it when it is missing.
QQuickItem* QtQuickLabel::animatedImage()
{
    return m_infoTip ? nullptr : qtQuickLabelMadeItem(item(), "animatedBackground", "animatedBackgroundComponent");
}

QQuickItem* QtQuickLabel::animatedBackground() const
{
    return itemProperty(item(), "animatedBackground");
}

QQuickItem* QtQuickLabel::coloredBackground() const
{
    return itemProperty(item(), "coloredBackground");
}

void QtQuickLabel::applyBackground()
{
    QQuickItem* label = item();
    if (label == nullptr)
        return;
    // A negative label opacity means none was set and counts as 1. The disabled value replaces the
    // label's own rather than multiplying it: a label at 0.9 is drawn at 144/255, about 0.56,
    // while disabled.
    double opacity = m_static->labelOpacity() >= 0.0 ? m_static->labelOpacity() : 1.0;
    if ((m_static->stateFlags() & IControl::StateDisabled) != 0)
        opacity = kQtQuickLabelDisabledOpacity;
    label->setOpacity(opacity);

    if (m_infoTip)
    {
        QQuickItem* panel = coloredBackground();
        if (panel == nullptr)
            return;
        panel->setProperty("color", toolTipBaseColour());
        if (QObject* border = panel->property("border").value<QObject*>())
        {
            const QColor& c = m_static->font().color();
            border->setProperty("color", QColor(c.red(), c.green(), c.blue(), c.alpha()));
        }
        return;
    }
    QQuickItem* back = background();
    QQuickItem* animated = animatedBackground();
    // A list emptied by its owner takes the picture away.
    if (m_static->images().isEmpty())
    {
        hideImage(back);
        hideImage(animated);
        return;
    }
    // A missing cell becomes a null image, so it is handled like an empty picture and both items
    // are hidden.
    const CImage* cell = m_static->cellFor(m_static->imageColumn(), m_static->imageRow());
    const CImage image = cell != nullptr ? scaledImage(*cell) : CImage();
    if (image.isNull())
    {
        hideImage(back);
        hideImage(animated);
        return;
    }
    if (image.isSvg())
    {
        hideImage(back);
        animated = animatedImage();
        if (animated == nullptr)
            return;
        // A resource path such as ":/pics/a.svg" becomes "qrc:/pics/a.svg"; any other path is made
        // absolute and turned into a file URL.
        const QString path = QString::fromUtf8(image.filePath().c_str(), static_cast<int>(image.filePath().size()));
        // Pictures of the library's own resources live under ":/", which QML knows as "qrc:".
        const QUrl url = path.startsWith(QLatin1String(":/")) ? QUrl(QStringLiteral("qrc") + path)
                                                               : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        const QUrl current = animated->property("source").toUrl();
        // QML renders the vector picture at the item's size; the same file is not loaded again.
        if (!current.isValid() || current.isEmpty() || current.path() != url.path())
        {
            animated->setProperty("source", QUrl());
            animated->setParentItem(label);
            animated->setZ(-10);
            animated->setProperty("source", url);
            animated->setVisible(true);
        }
        return;
    }
    // A raster picture follows an SVG one here: the vector item is emptied and detached but kept,
    // and the SVG branch attaches it again when needed.
    if (animated != nullptr)
    {
        hideImage(animated);
        animated->setParentItem(nullptr);
    }
    if (back == nullptr)
        return;
    setImageSource(back, image, QStringLiteral("bg"));
    back->setVisible(true);
}

// The first taker wins: a hyperlink control activates itself, otherwise the owner's events may
// handle the address by returning true, and what is left goes to openExternalUrl.
void QtQuickLabel::onLinkClicked(const QString& link)
{
    zad::base::callGuarded("QtQuickLabel::onLinkClicked", [&] {
        if (item() == nullptr)
            return;
        if (m_hyperLink != nullptr)
        {
            m_hyperLink->activate();
            return;
        }
        const zad::base::CStringUtf8 address = Poker::common::fromQString(link);
        if (IStaticEvents* events = m_static->events())
        {
            if (events->onLinkClicked(m_static, address))
                return;
        }
        // Only http and https leave for the browser; everything else is refused there.
        openExternalUrl(address);
    });
}

void QtQuickLabel::onMouseEnter()
{
    zad::base::callGuarded("QtQuickLabel::onMouseEnter", [&] { hover(true); });
}

void QtQuickLabel::onMouseLeave()
{
    zad::base::callGuarded("QtQuickLabel::onMouseLeave", [&] { hover(false); });
}

// Labels that are not hyperlinks ignore the pointer. The cursor belongs to the QML child named
// "mouseArea"; without that child just the link's state is updated.
void QtQuickLabel::hover(bool inside)
{
    if (item() == nullptr || m_hyperLink == nullptr)
        return;
    m_hyperLink->updateHoverState();
    if (QObject* area = item()->findChild<QObject*>(QStringLiteral("mouseArea")))
        area->setProperty("cursorShape", inside ? static_cast<int>(Qt::PointingHandCursor) : static_cast<int>(Qt::ArrowCursor));
}

// The owner's onClick is raised on the press already, so onMouseRelease has nothing left to do.
void QtQuickLabel::onMousePress()
{
    zad::base::callGuarded("QtQuickLabel::onMousePress", [&] {
        if (item() == nullptr)
            return;
        if (IStaticEvents* events = m_static->events())
            events->onClick(m_static);
    });
}

void QtQuickLabel::onMouseRelease() {}

}  // namespace Poker::scl
