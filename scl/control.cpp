/*
 * Keeps a control's stored position and style word in step with its backing window. Methods that
 * need the window fetch it through window() and return early or use a default when there is none.
 * Re-creation has a fixed order: saveState reads and destroys the old window and stores the style
 * word, then attachControl applies the kept list and that style word to the new one. The scaling
 * queries ask a parent form which resize rule applies.
 */
#include "scl/control.h"

#include <array>

#include "scl/form_layout.h"
#include "scl/window.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

// Parent chains are short; the bound only guards against one that loops.
constexpr int kControlMaxParentSteps = 4096;

}  // namespace

IControl::IControl() = default;

IControl::~IControl() = default;

// A cross-cast: IControl and IWindow are unrelated bases that meet only in the concrete class.
// While IControl's own constructor or destructor runs, the result is therefore null.
IWindow* IControl::window() const
{
    return dynamic_cast<IWindow*>(const_cast<IControl*>(this));
}

void IControl::updatePosition()
{
    // Comes before the window check, so a missing size is completed even when there is no window
    // to place.
    takeContentSize();
    IWindow* w = window();
    if (w == nullptr || !w->isValid())
        return;
    placeWindow(currentPosition.left(), currentPosition.top(), currentPosition.width, currentPosition.height);
}

void IControl::placeWindow(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    IWindow* w = window();
    if (w == nullptr)
        return;
    // CControlImpl::setWindowRect overwrites currentPosition. A geometry change that comes back
    // that way would replace the anchors and the widthGiven and heightGiven flags, which the next
    // takeContentSize reads.
    const CPosition kept = currentPosition;
    w->setGeometry(x, y, width, height);
    currentPosition = kept;
}

std::int32_t IControl::stateFlags() const
{
    IWindow* w = window();
    if (w == nullptr)
        return StateDisabled;
    std::int32_t flags = w->isEnabled() ? StateEnabled : StateDisabled;
    CPoint p = w->mapFromGlobal(IWindow::cursorPos());
    const CPosition r = w->clientRect();
    // Qt Quick items report the pointer on their far edges as inside.
    if (w->kind() == WindowKindQuick && !r.isNull())
    {
        // The test below is half-open: with x 0 and width 100 it accepts 0 to 99. A pointer at 100
        // is moved to 99 and counts as hovered. The sums are 64-bit so that a far edge cannot
        // overflow.
        if (std::int64_t{p.x} == std::int64_t{r.x} + r.width)
            --p.x;
        if (std::int64_t{p.y} == std::int64_t{r.y} + r.height)
            --p.y;
    }
    const std::int64_t x = p.x;
    const std::int64_t y = p.y;
    if (x >= r.x && x < std::int64_t{r.x} + r.width && y >= r.y && y < std::int64_t{r.y} + r.height)
        flags |= StateHovered;
    return flags;
}

bool IControl::dimsWhenDisabled() const
{
    return (m_style & StyleHasDisabledImage) == 0;
}

CStateList IControl::saveState(std::uint32_t style)
{
    CStateList state;
    IWindow* w = window();
    if (w != nullptr && w->isValid())
    {
        // attachControl takes the values off in this same order, and all three must be read before
        // destroyWindow.
        state.pushBack<bool>(w->isEnabled());
        state.pushBack<bool>(w->isHidden());
        CStringUtf8 text;
        w->getText(text);
        state.pushBack<CStringUtf8>(std::move(text));
        w->destroyWindow();
    }
    m_style = style;
    return state;
}

void IControl::attachControl(QObject* object, std::int32_t id, CStateList& state)
{
    (void)object;
    (void)id;
    IWindow* w = window();
    if (w == nullptr || !w->isValid())
        return;
    const bool wantTabStop = (m_style & StyleNoTabStop) == 0;
    // StyleHidden decides only without a kept state. A kept flag replaces it below, so a control
    // shown at run time stays shown although its style has the bit.
    bool hidden = (m_style & StyleHidden) != 0;
    if (!state.empty())
    {
        const std::optional<bool> enabled = state.takeFront<bool>();
        if (enabled && *enabled != w->isEnabled())
            w->setEnabled(*enabled);
        const std::optional<bool> wasHidden = state.takeFront<bool>();
        if (wasHidden)
            hidden = *wasHidden;
        if (const std::optional<CStringUtf8> text = state.takeFront<CStringUtf8>())
        {
            CStringUtf8 own;
            w->getText(own);
            if (own.empty())
                w->setText(*text);
        }
    }
    if (hidden && !w->isHidden())
        w->showWindow(false);
    else if (!hidden && w->isHidden())
        w->showWindow(true);
    if (w->isTabStop() != wantTabStop)
        w->setTabStop(wantTabStop);
}

const CResizePolicy& IControl::ruleIn(const IFormLayout& form) const
{
    return form.useAltResizePolicy() ? altResizePolicy : resizePolicy;
}

bool IControl::scalesIn(const IFormLayout* form) const
{
    if (form == nullptr)
        return false;
    const CResizePolicy& rule = ruleIn(*form);
    return (rule.widthMode != 0 || rule.heightMode != 0) && form->isResizedFromDesign();
}

CResizer IControl::createResizer() const
{
    IWindow* w = window();
    IWindow* parent = w != nullptr ? w->parentWindow(true) : nullptr;
    // The cast gives null for a null parent too, so a missing window, a missing parent and a
    // parent that is no form all take the fallback. Forms further up are not searched here.
    if (const auto* form = dynamic_cast<const IFormLayout*>(parent))
        return CResizer(form->designSize(), form->fittedBackgroundSize(), ruleIn(*form));
    const CSize own = currentPosition.size();
    return CResizer(own, own, resizePolicy);
}

bool IControl::isInScrollableForm() const
{
    IWindow* w = window();
    IWindow* parent = w != nullptr ? w->parentWindow(true) : nullptr;
    for (int step = 0; parent != nullptr && step < kControlMaxParentSteps; ++step)
    {
        // The nearest form decides alone; if it does not scale the control, outer forms are not
        // asked.
        if (const auto* form = dynamic_cast<const IFormLayout*>(parent))
            return scalesIn(form);
        parent = parent->parentWindow(true);
    }
    return false;
}

bool IControl::isInScrollableForm(IWindow* parent) const
{
    return scalesIn(dynamic_cast<const IFormLayout*>(parent));
}

Qt::Alignment toQtHorizontalAlignment(std::int32_t anchor) noexcept
{
    if (anchor == 0)
        return Qt::AlignLeft;
    if (anchor == 2)
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

Qt::Alignment toQtVerticalAlignment(std::int32_t anchor) noexcept
{
    if (anchor == 0)
        return Qt::AlignTop;
    if (anchor == 2)
        return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

Qt::Alignment toQtAlignment(std::int32_t horizontal, std::int32_t vertical) noexcept
{
    return toQtHorizontalAlignment(horizontal) | toQtVerticalAlignment(vertical);
}

CStringUtf8 formatInts(const CStringUtf8& pattern, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                       std::int32_t a4, std::int32_t a5)
{
    const std::array<std::int32_t, 5> numbers{a1, a2, a3, a4, a5};
    CStringUtf8 out;
    const char* p = pattern.c_str();
    const char* end = p + pattern.size();
    const char* run = p;
    while (p < end)
    {
        if (*p != '%')
        {
            ++p;
            continue;
        }
        out.append(run, p);
        ++p;
        if (p == end)
        {
            run = p;
            break;
        }
        // Only one digit is read: with a1 = 7 the pattern "%12" gives "72".
        if (*p >= '1' && *p <= '5')
        {
            out << numbers[static_cast<std::size_t>(*p - '1')];
            ++p;
            run = p;
        }
        else
        {
            // The character after "%" is copied with the next run.
            run = p;
            // Stepping over the character keeps a second "%" from starting a placeholder, so "%%1"
            // gives "%1".
            ++p;
        }
    }
    out.append(run, p);
    return out;
}

}  // namespace Poker::scl
