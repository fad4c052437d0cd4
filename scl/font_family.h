#pragma once

#include <QSet>
#include <QString>

namespace Poker::scl
{

// The families the font database knows, read once per process (needs the Qt GUI application).
const QSet<QString>& installedFontFamilies();

// Turns a skin family with style words ("Roboto Condensed Bold Italic", "RobotoCondensed-Light")
// into a family name for QFont: a name found in `installed` is used as it stands; otherwise the
// name is split at lower-to-upper case changes, italic, oblique and regular words are removed,
// and a weight word sets `weight` (Qt's scale) and is removed. A name that matches nothing stays
// cleaned and Qt's own font matching takes over. `weight` is left alone when no weight word is
// found.
QString resolveFontFamily(const QString& family, int& weight, const QSet<QString>& installed);

}  // namespace Poker::scl
