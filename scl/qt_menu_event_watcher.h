#pragma once

#include <cstdint>

#include <QObject>
#include <QProxyStyle>
#include <QSize>

#include "scl/point.h"

class QAction;

namespace Poker::scl
{

class CWidgetMenu;

// Turns a menu widget's signals and events into its receiver's notifications: chosen actions
// (the item's own menu handles them, climbing to the nearest menu with a receiver), pop-up
// showing and hiding, real menu bar resizes, and the tool tips of items. Every handler runs
// through the catching boundary.
class QtMenuEventWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QtMenuEventWatcher(CWidgetMenu* menu);
    ~QtMenuEventWatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void setRememberedSize(const QSize& size) { m_size = size; }

public slots:
    void onMenuAboutToShow();
    void onMenuAboutToHide();
    void onMenuAction(QAction* action);

private:
    CWidgetMenu* m_menu;
    QSize m_size{0, 0};
};

// Draws menu bar titles over a coloured copy moved by the offset (a text shadow).
class QtMenuBarProxyStyle : public QProxyStyle
{
public:
    QtMenuBarProxyStyle(std::uint32_t shadowColour, const CPoint& offset);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override;

private:
    std::uint32_t m_colour;
    CPoint m_offset;
};

// Draws the check marks of menu items in one colour.
class QtMenuProxyStyle : public QProxyStyle
{
public:
    explicit QtMenuProxyStyle(std::uint32_t checkMarkColour);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    std::uint32_t m_colour;
};

}  // namespace Poker::scl
