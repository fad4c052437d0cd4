#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QScroller>

#include "base/string_utf8.h"
#include "scl/touched_list_view.h"

class QAbstractAnimation;
class QGraphicsPixmapItem;

namespace Poker::scl
{

class QtTouchedListView;

// The content port: its position is the scroll offset ((0, 0) shows the start); the cells are
// its children. Paints nothing.
class QtTouchedListViewPort : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit QtTouchedListViewPort(QtTouchedListView* view);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The content size changed.
    void refreshGeometry() { prepareGeometryChange(); }

private:
    QtTouchedListView* m_view;
};

class QtTouchedListViewCell;
class QtTouchedListScrollBar;

// The list object: clips the port and its cells to the list area below the header, scrolls the
// port kinetically through its scroller, and turns the scroller's states into the press
// highlight, the selection, clicks and long presses; it also takes the wheel and drives the
// painted bars.
class QtTouchedListObject : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr std::int32_t kMoveThreshold = 10;
    static constexpr std::int32_t kHighlightDelayMs = 200;

    explicit QtTouchedListObject(QtTouchedListView* view);
    ~QtTouchedListObject() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QtTouchedListViewPort* port() const { return m_port; }
    // The view's size changed.
    void refreshGeometry() { prepareGeometryChange(); }
    // Shows the requested bars at full opacity; both then fade out afresh.
    void showScrollBars(bool vertical, bool horizontal);
    // A fade-out of the bar from its opacity to 0 over 500 ms, or null for a missing or hidden bar.
    QAbstractAnimation* startBarFade(QtTouchedListScrollBar* bar);
    QtTouchedListViewCell* pressedCell() const { return m_pressedCell.data(); }
    bool isScrollerSetUp() const { return m_scrollerConnected; }

public slots:
    void scrollerStateChanged(QScroller::State state);
    void setupScroller();
    void releaseScroller();
    void onScrollBarFadeAnimationFinished();

protected:
    bool event(QEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    // True when the event was handled here.
    bool handleEvent(QEvent* event);
    void handleScrollPrepare(QEvent* event);
    void handleScroll(QEvent* event);
    void handleWheel(QEvent* event);
    bool handleTapAndHold(QEvent* event);
    void onPressed(QScroller* scroller);
    void onDragging();
    void onInactive();
    // The pressed cell loses its touched flag and selection (when touched) and is forgotten.
    void dropPress();
    QPointF cursorScenePos() const;
    void repaintBars();

    QtTouchedListView* m_view;
    QtTouchedListViewPort* m_port;
    QPointF m_pressPos;
    QPointer<QtTouchedListViewCell> m_pressedCell;
    QPointer<QAbstractAnimation> m_verticalFade;
    QPointer<QAbstractAnimation> m_horizontalFade;
    bool m_scrollerConnected = false;
    // The selection was already cleared by this drag: one clearing per drag.
    bool m_dragCancelled = false;
};

// A painted overlay scroll bar, 7 pixels thick, shown while the content moves.
class QtTouchedListScrollBar : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double barOpacity READ barOpacity WRITE setBarOpacity)

public:
    static constexpr std::int32_t kThickness = 7;

    QtTouchedListScrollBar(QtTouchedListView* view, bool vertical);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    double barOpacity() const { return m_barOpacity; }
    void setBarOpacity(double value);
    bool isVertical() const { return m_vertical; }
    // The thumb's start and length along the bar; false when nothing is painted.
    bool thumb(double& start, double& length) const;

private:
    double m_barOpacity = 0.0;
    QtTouchedListView* m_view;
    bool m_vertical;
};

// One cell, painted from its layout and from the data the owner fills in; it may host one
// control of the form through a proxy widget. Dying cells are frozen: they paint from their
// cached data and never ask the owner again.
class QtTouchedListViewCell : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double selectionOpacity READ selectionOpacity WRITE setSelectionOpacity)

public:
    QtTouchedListViewCell(const zad::base::CStringUtf8& layoutName, std::int32_t index, QGraphicsItem* parent,
                          QtTouchedListView* view);
    ~QtTouchedListViewCell() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual void updatePosition();
    std::int32_t cellWidth(std::int32_t column) const;
    void fetchData(CTouchedListViewCellData& data);
    // The same control twice keeps its proxy; none removes it.
    void setEmbeddedControl(IWindow* control);
    void releaseEmbeddedControl();
    double selectionOpacity() const { return m_selectionOpacity; }
    void setSelectionOpacity(double value);

    std::int32_t index() const { return m_index; }
    // Assigns the index, its layout and stacking, and places the cell.
    void assign(std::int32_t index, const zad::base::CStringUtf8& layoutName, bool restack);
    std::int32_t row() const;
    std::int32_t column() const;
    const zad::base::CStringUtf8& layoutName() const { return m_layoutName; }
    bool isFrozen() const { return m_frozen; }
    void setFrozen(bool frozen) { m_frozen = frozen; }
    bool isAnimating() const { return m_animating; }
    void setAnimating(bool animating) { m_animating = animating; }
    QGraphicsProxyWidget* proxy() const { return m_proxy.data(); }
    // Pressed and neither released nor cancelled yet.
    bool isTouched() const { return m_touched; }
    void setTouched(bool touched) { m_touched = touched; }

public slots:
    void kill();
    void animationFinished();
    // 200 ms after a press: a cell still touched shows as selected.
    void makeTouched();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Draws an item's text plainly (a name is never markup) with the item's colour.
    void drawItemText(QPainter* painter, const QRect& rect, std::uint32_t colour, const CFontDescription& font,
                      std::int32_t horizontal, std::int32_t vertical, const zad::base::CStringUtf8& text) const;
    void paintItems(QPainter* painter, const std::vector<CTouchedListViewCellItem>& items,
                    const std::vector<CTouchedListViewItemLayout>& layouts, std::int32_t width,
                    std::int32_t templateWidth) const;

    QtTouchedListView* m_view;
    zad::base::CStringUtf8 m_layoutName;
    std::int32_t m_index;
    double m_selectionOpacity = 1.0;
    CTouchedListViewCellData m_cache;
    QPointer<QGraphicsProxyWidget> m_proxy;
    bool m_frozen = false;
    bool m_animating = false;
    bool m_touched = false;
};

// A header cell: stands in the scene above the list, one per column.
class QtTouchedListViewHeaderCell : public QtTouchedListViewCell
{
    Q_OBJECT

public:
    QtTouchedListViewHeaderCell(const zad::base::CStringUtf8& layoutName, std::int32_t column, QtTouchedListView* view);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updatePosition() override;
    void setColumn(std::int32_t column) { m_index = column; }

protected:
    // A click reaches the owner 20 ms later, outside the scene's mouse handling.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// The Qt Widgets list: a graphics view over a scene of its own with the background picture, the
// list object, its port and cells, and the header cells. Refreshes reuse the cells; a refresh
// from a row animates inserted and removed cells. The selection is set by the list only.
class QtTouchedListView : public QGraphicsView
{
    Q_OBJECT

public:
    QtTouchedListView(ITouchedListView* owner, QWidget* parent);
    ~QtTouchedListView() override;

    std::int32_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(std::int32_t index);
    void clearSelection();
    void clearSelectionAnimated(std::int32_t postIndex);
    void clearSelectionDelayed();
    void scrollToTop();
    void refreshRows(std::int32_t index);
    void createBackground();
    void removeBackground();
    void updateBackground();
    void invalidateScene();
    void updateScene();

    ITouchedListView* owner() const { return m_owner; }
    std::int32_t subCellsPerRow() const { return m_subCellsPerRow; }
    std::int32_t cellCount() const { return m_cellCount; }
    std::int32_t contentWidth() const { return m_contentWidth; }
    std::int32_t contentHeight() const { return m_contentHeight; }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(m_rows.size()); }
    // 0 for a row outside the table.
    std::int32_t rowTop(std::int32_t row) const;
    std::int32_t headerHeight() const;
    // The width the cells of a row share: the control's design width.
    std::int32_t availableWidth() const;
    std::int32_t designAnchor() const;
    QtTouchedListObject* listObject() const { return m_listObject; }
    QtTouchedListViewPort* port() const { return m_listObject != nullptr ? m_listObject->port() : nullptr; }
    QtTouchedListScrollBar* verticalBar() const { return m_verticalBar; }
    QtTouchedListScrollBar* horizontalBar() const { return m_horizontalBar; }
    // The axis bar: the horizontal one for a horizontal list.
    QtTouchedListScrollBar* axisBar() const;
    // Any cell under the port still animating.
    bool anyCellAnimating() const;
    // Shows the pressed cell as the only selected one, without reporting (the selection itself
    // changes only on release).
    void highlightCell(QtTouchedListViewCell* cell);
    // The cells under the port in ascending index (dying ones included).
    std::vector<QtTouchedListViewCell*> cells() const;
    std::vector<QtTouchedListViewHeaderCell*> headerCells() const;
    // A cell was clicked: selection first, then the click.
    void cellClicked(QtTouchedListViewCell* cell, const QPointF& pointInCell);

public slots:
    void clearCellsSelection();
    void restoreCellSelection();
    // System-scroll-bar mode: the view's bar of the axis shows the port's position.
    void updateSystemScrollBar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void layoutCells(std::int32_t index);
    void refreshHeader();
    void placeBars();
    zad::base::CStringUtf8 layoutNameOf(std::int32_t index) const;
    void fillAndEmbed(QtTouchedListViewCell* cell);
    void animate(QObject* target, const char* property, const QVariant& from, const QVariant& to, int ms,
                 QtTouchedListViewCell* finishCell, const char* finishSlot);
    const CImage* backgroundImage() const;

    ITouchedListView* m_owner;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsPixmapItem* m_background = nullptr;
    QtTouchedListObject* m_listObject = nullptr;
    QtTouchedListScrollBar* m_verticalBar = nullptr;
    QtTouchedListScrollBar* m_horizontalBar = nullptr;
    std::int32_t m_contentWidth = 0;
    std::int32_t m_contentHeight = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_rows;
    std::int32_t m_cellCount = 0;
    std::int32_t m_subCellsPerRow = 1;
    std::int32_t m_selectedIndex = -1;
    // Selected instead of reporting (-1, -1) by the animated clearing that named it, once.
    std::int32_t m_postSelectedIndex = -1;
};

}  // namespace Poker::scl
