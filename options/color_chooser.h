#pragma once

#include <cstdint>

class QWidget;

namespace Poker::forms
{

// The system colour dialog as the option pages open it: parented to the page, an empty title, no
// options, starting from a colour word. The program uses Qt's dialog; tests install a chooser that
// answers at once. GUI thread.
class IColorChooser
{
public:
    virtual ~IColorChooser() = default;
    // True with the confirmed, valid colour's word in `chosen` (its alpha as chosen); false when
    // the player cancelled, `chosen` untouched.
    virtual bool chooseColor(QWidget* parent, std::uint32_t initial, std::uint32_t& chosen) = 0;
};

// Null puts Qt's dialog back. The chooser is borrowed.
void setColorChooser(IColorChooser* chooser) noexcept;
IColorChooser& colorChooser() noexcept;

}  // namespace Poker::forms
