#include "scl/rich_text_table.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace Poker::scl
{

namespace
{

QTextTable* lastTable(QTextDocument& document)
{
    QTextFrame* root = document.rootFrame();
    if (root == nullptr)
        return nullptr;
    const QList<QTextFrame*> frames = root->childFrames();
    for (auto it = frames.crbegin(); it != frames.crend(); ++it)
    {
        if (auto* table = qobject_cast<QTextTable*>(*it))
            return table;
    }
    return nullptr;
}

}  // namespace

bool appendTableRows(QTextDocument& document, const QString& tableHtml, int dropFirst)
{
    QTextTable* target = lastTable(document);
    if (target == nullptr)
        return false;
    QTextDocument parsed;
    parsed.setHtml(tableHtml);
    QTextTable* source = lastTable(parsed);
    const int newRows = source != nullptr ? source->rows() : 0;
    if (dropFirst < 0 || target->rows() + newRows <= dropFirst ||
        (source != nullptr && source->columns() != target->columns()))
        return false;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (int r = 0; r < newRows; ++r)
    {
        const int row = target->rows();
        target->appendRows(1);
        for (int c = 0; c < source->columns(); ++c)
        {
            const QTextTableCell from = source->cellAt(r, c);
            QTextTableCell to = target->cellAt(row, c);
            if (!from.isValid() || !to.isValid())
                continue;
            to.setFormat(from.format());
            const QTextCursor first = from.firstCursorPosition();
            QTextCursor content = first;
            content.setPosition(from.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCursor at = to.firstCursorPosition();
            at.setBlockFormat(first.blockFormat());
            at.setBlockCharFormat(first.blockCharFormat());
            if (content.hasSelection())
                at.insertFragment(QTextDocumentFragment(content));
        }
    }
    // Rows first, so that the table never loses its last row.
    if (dropFirst > 0)
        target->removeRows(0, dropFirst);
    edit.endEditBlock();
    return true;
}

}  // namespace Poker::scl
