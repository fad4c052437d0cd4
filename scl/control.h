#pragma once

#include <cstdint>

#include <Qt>

#include "base/string_utf8.h"
#include "scl/control_position.h"
#include "scl/control_state.h"
#include "scl/resizer.h"

class QObject;

namespace Poker::scl
{

class IFormLayout;
class IWindow;

// The control side of every control: position with anchors and resize rules (the mixin),
// the skin's style word, state flags for the state pictures, the tool tip and the creation
// protocol. Every control is at the same time a window (IWindow); the control reaches its
// window side by a checked cast, and every step that needs the window skips it while the window
// is not valid.
//
// Creation: a kind's `create` calls saveState (which keeps enabled, hidden and the text of an
// existing backing object and destroys it), builds the new backing object and hands it to
// attachControl with the list, which restores what was kept.
class IControl : public CControlPosition<IControl>
{
public:
    // Style word bits set by the skin loader.
    static constexpr std::uint32_t StyleHasHoverImage = 0x08;
    static constexpr std::uint32_t StyleHasDisabledImage = 0x20;
    static constexpr std::uint32_t StyleHidden = 0x40;
    static constexpr std::uint32_t StyleNoTabStop = 0x800;
    static constexpr std::uint32_t StyleHasPressedHoverImage = 0x1000;
    static constexpr std::uint32_t StyleNoStateImages = 0x4000;

    // State flags.
    static constexpr std::int32_t StateEnabled = 1;
    static constexpr std::int32_t StateDisabled = 2;
    static constexpr std::int32_t StateHovered = 4;
    static constexpr std::int32_t StatePressed = 8;

    IControl();
    ~IControl() override;

    // Completes a missing width or height from contentSize, then places the window at the
    // anchored corner of currentPosition.
    void updatePosition() override;

    // 1 enabled or 2 disabled, plus 4 while the pointer is over the client area (on the Qt
    // Quick back end a pointer on the right or bottom edge counts as over it).
    virtual std::int32_t stateFlags() const;
    // A disabled control without a disabled picture row is drawn dimmed.
    virtual bool dimsWhenDisabled() const;
    // As stored, with its colour markup.
    virtual zad::base::CStringUtf8 toolTip() const = 0;
    // An empty text clears the tool tip.
    virtual void setToolTip(const zad::base::CStringUtf8& text) = 0;
    // Keeps enabled, hidden and the text of a valid window and destroys its object; stores the
    // style word either way. The list is empty without a backing object.
    virtual CStateList saveState(std::uint32_t style);
    // The common part, once the back end bound the object: restores the kept state (the text
    // only when the new object has none), or without one shows or hides by StyleHidden, and
    // sets the tab stop by StyleNoTabStop.
    virtual void attachControl(QObject* object, std::int32_t id, CStateList& state);

    // The resizer of this control: the direct parent form's design and layout sizes with the
    // rule the form chooses, or without a parent form the size of currentPosition twice (every
    // mapping keeps its input).
    CResizer createResizer() const;
    // The first form up the parent windows has a rule with a width or height mode and is laid
    // out at another size than its design size.
    bool isInScrollableForm() const;
    // The same for a given parent, which must be a form itself.
    bool isInScrollableForm(IWindow* parent) const;
    // Sets the window geometry and keeps currentPosition (and its anchors) as it was.
    void placeWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

    std::uint32_t styleWord() const noexcept { return m_style; }
    // Button groups switch the hover look off while a tab is selected.
    void setStyleWord(std::uint32_t style) noexcept { m_style = style; }
    // Set by a kind's create when the control has no state pictures.
    bool isImageless() const noexcept { return m_imageless; }
    void setImageless(bool imageless) noexcept { m_imageless = imageless; }

    // The window side, or null.
    IWindow* window() const;

protected:
    bool isScaledWithForm() const override { return isInScrollableForm(); }

private:
    // The rule a control follows in the form.
    const CResizePolicy& ruleIn(const IFormLayout& form) const;
    bool scalesIn(const IFormLayout* form) const;

    std::uint32_t m_style = 0;
    bool m_imageless = false;
};

// Alignment codes of the skin: 0 left (top), 2 right (bottom), anything else centred.
Qt::Alignment toQtHorizontalAlignment(std::int32_t anchor) noexcept;
Qt::Alignment toQtVerticalAlignment(std::int32_t anchor) noexcept;
Qt::Alignment toQtAlignment(std::int32_t horizontal, std::int32_t vertical) noexcept;

// The pattern with "%1" to "%5" replaced by the decimal numbers; "%" before any other character
// gives that character, a final "%" is dropped.
zad::base::CStringUtf8 formatInts(const zad::base::CStringUtf8& pattern, std::int32_t a1, std::int32_t a2,
                                  std::int32_t a3, std::int32_t a4, std::int32_t a5);

}  // namespace Poker::scl
