#pragma once

#include <cstdint>
#include <initializer_list>

class QWidget;

namespace Poker::scl
{
class IButton;
class IWindow;
}

namespace Poker::utils
{

// Helpers the Qt Widgets dialogs and several forms share: scaling a dialog designed for one
// screen density (kept in its Qt base size, width for the horizontal density and height for the
// vertical one) to the current one, centring it, bringing a window to the front, marking a label
// as required, showing one button of a group. GUI thread.

// The primary screen's logical dots per inch, truncated.
std::int32_t defaultBaseWidth();
std::int32_t defaultBaseHeight();
// The density the widget was designed for: its base size when above 0, else the screen's.
std::int32_t baseWidth(const QWidget* widget);
std::int32_t baseHeight(const QWidget* widget);

// Scales the widget, its children and every widget below them once by the factors. A dialog keeps
// its centre, takes the scaled size as its fixed size and forgets its base size (so that a second
// scaling computes the factor 1); any other widget is resized and moved by the factors. With
// scaleFonts, the widget's and its direct children's pixel-sized fonts are scaled too (a font set
// in points is left as it is).
void scaleWidget(QWidget* widget, double factorX, double factorY, bool scaleFonts);
// The widget's centre onto the centre of its screen's available area (the primary screen when it
// has no native window).
void centerOnScreen(QWidget* widget);
// Shown when hidden; raised and activated, or, when minimised, restored and activated.
void bringToFront(QWidget* widget);
// " *" after the text of a valid label whose text holds no '*' yet.
void appendRequiredMark(Poker::scl::IWindow* control);
// The button at `index` (counted in the list up to its first null) visible and enabled as asked,
// every other one hidden and disabled.
void showOneButton(bool enabled, std::int32_t index, std::initializer_list<Poker::scl::IButton*> buttons);

}  // namespace Poker::utils
