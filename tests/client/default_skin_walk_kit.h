#pragma once

// What the walks of the default skin share: the skin loaded as the program loads it, the gaps the
// skin's hook heard, and a shown dialog checked as the player reads it.

#include <string>
#include <vector>

class QColor;
class QQuickWindow;
class QWidget;

namespace defaultskinwalk
{

// The application texts, the client skin and the skins of every table from the content folder the
// build puts beside the program; once a process. Makes the application when there is none.
void loadDefaultSkin();

// "<kind> <what>" for each gap heard since the last call.
std::vector<std::string> gapTexts();

// One failure per gap, so that a skin author reads the whole list at once.
void expectNoGaps();

// Saved as <ZAD_PICTURES>/<name>.png when that variable names a folder.
void keepPicture(const QWidget& widget, const std::string& name);

// A shown dialog as the player reads it: nothing missing from the skin, no key in place of a
// text, no unfilled place ("%1"), every shown button saying what it does (a caption or a
// pictogram inside it) and no two of them sharing a place, and every shown list header drawn with
// the skin's header pictures.
void expectReadableDialog(QWidget* dialog, const std::string& name);

// The same for a dialog drawn with Qt Quick: its items in place of widgets, its window's picture.
void expectReadableQuickDialog(QQuickWindow* dialog, const std::string& name);

// The contrast ratio of two colours (1 to 21), as the accessibility guidelines reckon it.
double contrastOf(const QColor& a, const QColor& b);

}  // namespace defaultskinwalk
