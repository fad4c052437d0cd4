#pragma once

class QString;
class QTextDocument;

namespace Poker::scl
{

// Row edits of a document that holds one table (the lobby chat log), shared by the rich edit
// back ends: a new row goes into the existing table instead of the whole document being parsed
// and laid out again. The table is the last one directly in the root frame.

// Appends the rows of `tableHtml` (a table in HTML, read as setHtml reads it) to the document's
// table, each cell with the format, block format and content the HTML gives it, then removes
// the first `dropFirst` rows, all in one edit block: the document is laid out once. False, and
// the document untouched, when the document has no table, the column counts differ or the table
// would keep no row (removing them all would remove the table).
bool appendTableRows(QTextDocument& document, const QString& tableHtml, int dropFirst);

}  // namespace Poker::scl
