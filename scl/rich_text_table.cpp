#include "scl/rich_text_table.h"

#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>

namespace Poker::scl
{

namespace
{

QList<QTextTable*> logTables(const QTextDocument& document)
{
    QList<QTextTable*> tables;
    QTextFrame* root = document.rootFrame();
    if (root == nullptr)
        return tables;
    const QList<QTextFrame*> frames = root->childFrames();
    for (QTextFrame* frame : frames)
    {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    }
    return tables;
}

QTextTable* lastTable(const QTextDocument& document)
{
    const QList<QTextTable*> tables = logTables(document);
    return tables.isEmpty() ? nullptr : tables.last();
}

// Rows may stand in tables of their own when every column's width comes from the format, not
// from the widest content of all rows.
bool rowsStandAlone(const QTextTableFormat& format)
{
    const QVector<QTextLength> widths = format.columnWidthConstraints();
    if (widths.size() != format.columns())
        return false;
    for (const QTextLength& width : widths)
    {
        if (width.type() == QTextLength::VariableLength)
            return false;
    }
    return true;
}

// The format of a row's table: the HTML table's, and below the first row as far up as the
// spacing, borders, padding and bottom margin between two tables reach, so that the row stands
// where it would in the one table (the empty block between two tables takes no room).
QTextTableFormat rowFormat(const QTextTableFormat& tableFormat, bool first)
{
    QTextTableFormat format = tableFormat;
    format.setHeaderRowCount(0);
    if (!first)
    {
        format.setTopMargin(-(tableFormat.cellSpacing() + 2 * tableFormat.border() +
                              3 * tableFormat.padding() + tableFormat.bottomMargin()));
    }
    return format;
}

// Row `row` of `source` into row `targetRow` of `target`: each cell's format, block format and
// content.
void copyRow(const QTextTable& source, int row, QTextTable& target, int targetRow)
{
    for (int c = 0; c < source.columns() && c < target.columns(); ++c)
    {
        const QTextTableCell from = source.cellAt(row, c);
        QTextTableCell to = target.cellAt(targetRow, c);
        if (!from.isValid() || !to.isValid())
            continue;
        to.setFormat(from.format());
        const QTextCursor firstPosition = from.firstCursorPosition();
        QTextCursor content = firstPosition;
        content.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QTextCursor at = to.firstCursorPosition();
        at.setBlockFormat(firstPosition.blockFormat());
        at.setBlockCharFormat(firstPosition.blockCharFormat());
        if (content.hasSelection())
            at.insertFragment(QTextDocumentFragment(content));
    }
}

// Adds row `row` of `source` as a table of its own at the end of the document.
void appendRowTable(QTextDocument& document, const QTextTable& source, int row, bool first)
{
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    QTextTable* target = end.insertTable(1, source.columns(), rowFormat(source.format(), first));
    copyRow(source, row, *target, 0);
}

// The rows of the log are no one's typing: while the guard lives, no edit goes to the undo
// history (which would otherwise grow with every row for as long as the log is shown). What
// history there was is gone.
class NoUndoHistory
{
public:
    explicit NoUndoHistory(QTextDocument& document)
        : m_document(document), m_enabled(document.isUndoRedoEnabled())
    {
        if (m_enabled)
            m_document.setUndoRedoEnabled(false);
    }
    ~NoUndoHistory()
    {
        if (m_enabled)
            m_document.setUndoRedoEnabled(true);
    }
    NoUndoHistory(const NoUndoHistory&) = delete;
    NoUndoHistory& operator=(const NoUndoHistory&) = delete;

private:
    QTextDocument& m_document;
    bool m_enabled;
};

// The HTML's table, parsed into `parsed`; null when there is none.
QTextTable* parsedTable(QTextDocument& parsed, const QString& tableHtml)
{
    parsed.setUndoRedoEnabled(false);
    parsed.setHtml(tableHtml);
    return lastTable(parsed);
}

}  // namespace

bool setTableRows(QTextDocument& document, const QString& tableHtml)
{
    QTextDocument parsed;
    const QTextTable* source = parsedTable(parsed, tableHtml);
    if (source == nullptr || !rowsStandAlone(source->format()))
        return false;
    const NoUndoHistory noUndo(document);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    edit.select(QTextCursor::Document);
    edit.removeSelectedText();
    // Nothing of the removed content stays on the one remaining block.
    edit.setBlockFormat(QTextBlockFormat());
    edit.setBlockCharFormat(QTextCharFormat());
    edit.block().setUserState(-1);
    edit.block().setUserData(nullptr);
    for (int r = 0; r < source->rows(); ++r) appendRowTable(document, *source, r, r == 0);
    edit.endEditBlock();
    return true;
}

bool appendTableRows(QTextDocument& document, const QString& tableHtml, int dropFirst)
{
    const QList<QTextTable*> tables = logTables(document);
    if (tables.isEmpty())
        return false;
    QTextDocument parsed;
    const QTextTable* source = parsedTable(parsed, tableHtml);
    const int newRows = source != nullptr ? source->rows() : 0;
    long long rows = 0;
    for (const QTextTable* table : tables) rows += table->rows();
    if (dropFirst < 0 || rows + newRows <= dropFirst ||
        (source != nullptr && source->columns() != tables.last()->columns()))
        return false;
    const NoUndoHistory noUndo(document);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    if (source != nullptr && !rowsStandAlone(source->format()))
    {
        // Columns sized by their content: the rows stay in one table.
        QTextTable* target = tables.last();
        for (int r = 0; r < newRows; ++r)
        {
            target->appendRows(1);
            copyRow(*source, r, *target, target->rows() - 1);
        }
    }
    else
    {
        for (int r = 0; r < newRows; ++r) appendRowTable(document, *source, r, false);
        // The drop is a change of its own: one change from the first row to the last would
        // have every table in between laid out again.
        edit.endEditBlock();
        edit.beginEditBlock();
    }
    // Rows first, so that the log never loses its last row.
    int drop = dropFirst;
    for (QTextTable* table : tables)
    {
        if (drop == 0)
            break;
        const int taken = qMin(drop, table->rows());
        // Removing all rows removes the table, and the blocks on both sides of it become one.
        table->removeRows(0, taken);
        drop -= taken;
    }
    if (dropFirst > 0)
    {
        // The new first table stands where the first row of a table does.
        if (QTextTable* first = logTables(document).value(0, nullptr))
        {
            QTextTableFormat format = first->format();
            const qreal top = source != nullptr ? source->format().topMargin() : 0.0;
            if (format.topMargin() != top)
            {
                format.setTopMargin(top);
                first->setFormat(format);
            }
        }
    }
    edit.endEditBlock();
    return true;
}

int tableRowAt(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    if (document == nullptr || cursor.currentTable() == nullptr)
        return -1;
    const int position = cursor.position();
    int rows = 0;
    for (QTextTable* table : logTables(*document))
    {
        if (position >= table->firstPosition() && position <= table->lastPosition())
        {
            const QTextTableCell cell = table->cellAt(position);
            return cell.isValid() ? rows + cell.row() : -1;
        }
        rows += table->rows();
    }
    return -1;
}

}  // namespace Poker::scl
