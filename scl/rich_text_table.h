#pragma once

class QString;
class QTextCursor;
class QTextDocument;

namespace Poker::scl
{

// The table of a document that is a log of rows (the lobby chat), shared by the rich edit back
// ends. The log keeps each row in a one-row table of its own, directly in the root frame: a
// table is laid out as a whole (every cell twice, once to measure the columns), so a new row
// lays out only itself and a dropped one only moves the rest up. Every table but the first
// takes the cell spacing (and its frame) away above its row, so that the rows stand as they
// would in the one table of the HTML. The rows of the log count over all tables directly in
// the root frame, in order, so a document set from the HTML as one table is a log too.

// Replaces the document's content with the rows of `tableHtml` (a table in HTML, read as
// setHtml reads it), each in a table of its own with the HTML table's format, each cell with the
// format, block format and content the HTML gives it, in one edit block. False, and the document
// untouched, when the HTML has no table.
bool setTableRows(QTextDocument& document, const QString& tableHtml);

// Appends the rows of `tableHtml` to the log as setTableRows does, then removes its first
// `dropFirst` rows, all in one edit block: only the new rows are laid out. False, and the
// document untouched, when the document has no table, the column counts differ or the log would
// keep no row.
bool appendTableRows(QTextDocument& document, const QString& tableHtml, int dropFirst);

// The log row of the table cell at the cursor; -1 when the cursor is in no table of the log.
int tableRowAt(const QTextCursor& cursor);

}  // namespace Poker::scl
