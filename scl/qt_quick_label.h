#pragma once

#include <QString>

#include "scl/qt_quick_control.h"

namespace Poker::scl
{

class CQuickStatic;
class IHyperLink;

// The driver of a QML label item ("QtQuickLabel.qml"): the picture cell (a raster picture
// through the image provider, an SVG file rendered by QML itself), the coloured panel of an
// info tip, and the label's presses and links.
class QtQuickLabel : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickLabel(CQuickStatic* owner);

    // An info tip keeps only its coloured panel, made here; other labels make their SVG picture's
    // item when they first show one.
    bool createItem(QObject* parent) override;
    // The item that shows an SVG file (and an animated picture's item for the table's rotation),
    // made hidden on first call; null for an info tip, or when the label has no item.
    QQuickItem* animatedImage();
    bool isInfoTip() const noexcept { return m_infoTip; }
    bool isHyperLink() const noexcept { return m_hyperLink != nullptr; }

    Q_INVOKABLE void onLinkClicked(const QString& link);
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();
    Q_INVOKABLE void onMousePress();
    Q_INVOKABLE void onMouseRelease();

public slots:
    void applyBackground() override;

private:
    // A link takes the font of the state and shows the pointing hand inside.
    void hover(bool inside);
    QQuickItem* animatedBackground() const;
    QQuickItem* coloredBackground() const;

    CQuickStatic* m_static;
    bool m_infoTip;
    IHyperLink* m_hyperLink;
};

}  // namespace Poker::scl
