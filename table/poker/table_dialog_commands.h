#pragma once

#include <vector>

#include <QColor>

class QWidget;

namespace Poker::forms
{

// The platform's colour dialog as the table window asks it for an avatar backlight: modal over
// the window's widget (none for a Qt Quick window), and its custom colours afterwards. The
// program uses Qt's dialog; tests install a chooser that answers or cancels. GUI thread.
class ITableColourChooser
{
public:
    virtual ~ITableColourChooser() = default;
    // False when the player cancelled; `chosen` then stays as it was.
    virtual bool chooseColour(QWidget* parent, const QColor& initial, QColor& chosen) = 0;
    // The dialog's custom colours as they stand now, in their order.
    virtual std::vector<QColor> customColours() const = 0;

    // The installed chooser, Qt's dialog when none is.
    static ITableColourChooser& current();
    static void install(ITableColourChooser* chooser) noexcept;
};

}  // namespace Poker::forms
