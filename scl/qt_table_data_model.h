#pragma once

#include <cstdint>

#include <QAbstractTableModel>

namespace Poker::scl
{

class CGrid;

// The item model of a grid: keeps nothing, asks the grid's owner for every count, text,
// colour, font, tool tip and icon list, and reloads itself in one reset after a sort.
class QtTableDataModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Role of a cell's icon alignment code and of its icons, each [name, tool tip].
    static constexpr int IconsAlignmentRole = Qt::UserRole;
    static constexpr int IconsRole = Qt::UserRole + 1;
    // Role of whether the cell's text is shown as it stands even when it looks like markup.
    static constexpr int PlainTextRole = Qt::UserRole + 2;

    explicit QtTableDataModel(CGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The arguments are ignored: the owner sorts by the grid's sort column and order.
    void sort(int column, Qt::SortOrder order) override;

    // Brackets the reset with onRefreshBegin and onRefreshEnd and keeps the selected row within
    // the new rows.
    void reload();
    // The header section takes the column's width; answers false.
    bool applyColumnWidth(int column);

    // The column being appended (the grid's list grows in between).
    void beginAppendColumn(int column);
    void endAppendColumn();
    // All `count` columns being removed (the grid's list empties in between).
    void beginRemoveAllColumns(int count);
    void endRemoveAllColumns();
    // The header reads the column's texts anew.
    void refreshHeader(int column);

private:
    QVariant cellData(const QModelIndex& index, int role) const;
    QVariant sectionData(int section, int role) const;

    CGrid* m_grid;
    bool m_widthsApplied = false;
};

// A column alignment code as Qt flags, always centred vertically.
Qt::Alignment gridAlignmentFlags(std::int32_t alignment) noexcept;

}  // namespace Poker::scl
