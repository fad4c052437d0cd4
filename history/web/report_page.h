#pragma once

#include <QString>

#include "base/string_utf8.h"

namespace Poker::forms
{

// The rules of a hand's report page, apart from any window. GUI thread or any.

// The page with ` style="background-color: white"` added to its body tag when the tag (found
// as "<body", in that case) has neither a "bgcolor" nor a "style=" attribute in any case;
// otherwise, and without a body tag or its closing ">", the page as received. One pass over the
// text, whatever its size.
zad::base::CStringUtf8 reportWithWhiteBackground(const zad::base::CStringUtf8& html);

// The file name the player chose, with ".html" added when it has no suffix.
QString reportFileName(const QString& chosen);

// Writes the page's bytes to the file, created or emptied, readable and writable by its owner
// alone. Every failure (open, a short write, close) throws the system's EOSError: a report is
// never taken for saved when it is not.
void writeReportFile(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& html);

}  // namespace Poker::forms
