#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QAbstractListModel>
#include <QPointer>
#include <QQuickWidget>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "scl/qt_quick_control.h"

class QQuickItem;

namespace Poker::scl
{

class CFontDescription;
class CImage;
class CPosition;
class ITouchedListView;
struct CTouchedListViewCellItem;
struct CTouchedListViewItemLayout;

// The row count of a QML touch list: cells ÷ sub-cells per row, rounded up. Its data is empty:
// the delegates fetch their content from the driver.
class QtQuickListViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit QtQuickListViewModel(ITouchedListView* list) : m_list(list) {}
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    std::int32_t cellCount() const { return m_cellCount; }
    void setCellCount(std::int32_t count) { m_cellCount = count; }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    ITouchedListView* m_list;
    // -1 until the first reload.
    std::int32_t m_cellCount = -1;
};

// The driver of a QML touch list ("QtQuickListView.qml"): answers the delegates' counts, lays
// out every cell and header cell from the list's layouts and the owner's data, turns presses,
// clicks and long presses into the owner's events with their short delays, and keeps the
// selection.
class QtQuickListView : public QtQuickControl
{
    Q_OBJECT

public:
    // The kinds of deferred action ("sclType" of the timer).
    enum ActionKind
    {
        ActionClearSelection = 1,
        ActionHighlight = 2,
        ActionCellClick = 3,
        ActionHeaderClick = 4,
    };
    static constexpr int kClearDelayMs = 500;
    static constexpr int kHighlightDelayMs = 200;
    static constexpr int kClickDelayMs = 20;

    QtQuickListView(CQuickControl* owner, ITouchedListView* list);
    // The item goes before its model.
    ~QtQuickListView() override;

    bool createItem(QObject* parent) override;
    void applyBackground() override { refreshVisibleRows(); }

    // Every refresh is a full one: an unchanged count and orientation re-lays out the visible
    // rows and keeps the position; otherwise the model is reset and the position clamped.
    void reload();
    void refreshVisibleRows();
    void scrollToTop();
    void updateBackground();
    void clearBackground();
    // The QML ListView "listView" of the item, or null.
    QQuickItem* listViewItem() const;
    QtQuickListViewModel* listModel();
    ITouchedListView* list() const noexcept { return m_list; }
    // The action waiting in the timer (0 none).
    int pendingAction() const;

public slots:
    void onTimerFired();

public:
    Q_INVOKABLE int selectedIndex() const { return m_selectedIndex; }
    Q_INVOKABLE void setSelectedIndex(int cellIndex);
    Q_INVOKABLE void clearSelection() { setSelectedIndex(-1); }
    Q_INVOKABLE void clearSelectionAnimated(int postSelectedIndex);
    Q_INVOKABLE void clearSelectionAnimated() { clearSelectionAnimated(-1); }
    Q_INVOKABLE void clearSelectionDelayed();
    Q_INVOKABLE QObject* model();
    Q_INVOKABLE int rowSubCellsCount(int modelIndex);
    Q_INVOKABLE int colSubCellsCount(int modelIndex);
    Q_INVOKABLE int cellDataItemsCount(int modelIndex, int subIndex);
    Q_INVOKABLE int headerCellsCount();
    Q_INVOKABLE int headerCellDataItemsCount(int modelIndex);
    Q_INVOKABLE QString prepareCell(QObject* cell, int modelIndex, int subIndex);
    Q_INVOKABLE QString prepareHeaderCell(QObject* cell, int modelIndex, bool isPressed);
    Q_INVOKABLE void generateRefreshEvent();
    Q_INVOKABLE void onCellPressed(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE void onCellClicked(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE bool onCellTapAndHold(QObject* cell, double x, double y, int modelIndex, int subIndex);
    Q_INVOKABLE void onHeaderCellClicked(QObject* cell, int modelIndex);
    Q_INVOKABLE void onScrollingStarted();
    Q_INVOKABLE void onScrollingEnded();

private:
    std::int32_t subCells();
    std::int32_t cellCount();
    // The first n of min(S, cells left from row m): the row's width in sub-cells.
    std::int32_t cellsInRow(std::int32_t modelIndex);
    bool validCell(std::int32_t modelIndex, std::int32_t subIndex);
    void arm(int kind, int delayMs);
    void refreshRowCells(std::int32_t modelIndex, QQuickItem* rowItem);
    CPosition placeImage(const QString& name, std::int32_t m, std::int32_t s, const CImage& image,
                         const CPosition& rect, QQuickItem* item);
    CPosition placeText(QQuickItem* item, const QString& text, const CFontDescription& font, std::uint32_t colour,
                        const CPosition& rect);
    void placeItem(QQuickItem* qmlItem, const CPosition& imageRect, const CPosition& textRect);
    // A cell's items in order: picture and text placed from their template, stacked by index.
    void placeCellItems(QQuickItem* cellItem, const std::vector<CTouchedListViewItemLayout>& layouts,
                        const std::vector<CTouchedListViewCellItem>& items, const QString& imageName,
                        std::int32_t m, std::int32_t s);

    ITouchedListView* m_list;
    QPointer<QtQuickListViewModel> m_model;
    std::int32_t m_selectedIndex = -1;
    QTimer m_timer;
};

// The QML list shown inside a Widgets form: the quick-list mode of the Widgets list control.
class QtQuickListViewWidget : public QQuickWidget
{
    Q_OBJECT

public:
    QtQuickListViewWidget(ITouchedListView* owner, QWidget* parent);
    ~QtQuickListViewWidget() override;
    QtQuickListView* listView() const { return m_listView.get(); }
    // False when the QML list could not be made.
    bool hasList() const { return m_listView->item() != nullptr; }

public slots:
    void onStatusChanged(QQuickWidget::Status status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QtQuickListView> m_listView;
};

}  // namespace Poker::scl
