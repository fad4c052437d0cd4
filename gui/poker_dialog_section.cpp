// The collapsible section of a dialog: hiding a group of controls, moving what lies below it
// up, shrinking the dialog and cutting the section's band out of the background picture.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/exception.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/int_clamp.h"
#include "scl/resizer.h"
#include "scl/static.h"
#include "scl/qt_view_stack_animator_base.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

std::int32_t topOf(const Poker::scl::IWindow* window)
{
    return window->windowRect().top();
}

// Adds in 64 bits and clamps, so extreme positions stop at the integer limits instead of wrapping.
std::int32_t shifted(std::int32_t value, std::int64_t by)
{
    return Poker::scl::clampToInt(std::int64_t{value} + by);
}

}  // namespace

// The list is kept sorted by top edge because updateSectionOffset takes its first entry as the top
// of the section; equal tops keep the order of adding. The pointers are not owned.
void IPokerDialog::addSectionControl(Poker::scl::IWindow* control)
{
    if (control == nullptr)
        return;
    m_collapsibleControls.push_back(control);
    std::stable_sort(m_collapsibleControls.begin(), m_collapsibleControls.end(),
                     [](const Poker::scl::IWindow* a, const Poker::scl::IWindow* b) { return topOf(a) < topOf(b); });
    updateSectionOffset();
}

// The anchor marks where the content below the section begins. Null is allowed and sets the offset
// to 0, which disables toggling.
void IPokerDialog::setSectionAnchor(Poker::scl::IWindow* control)
{
    m_collapseAnchor = control;
    updateSectionOffset();
}

void IPokerDialog::updateSectionOffset()
{
    if (m_collapseAnchor == nullptr || m_collapsibleControls.empty())
    {
        m_collapseOffset = 0;
        return;
    }
    // The height of the band to remove, from the highest section control down to the anchor.
    // Controls at 120 and 150 with the anchor at 200 give 80. A result of 0 or less makes
    // toggleSection do nothing.
    m_collapseOffset =
        Poker::scl::clampToInt(std::int64_t{topOf(m_collapseAnchor)} - topOf(m_collapsibleControls.front()));
}

bool IPokerDialog::isSectionExpanded() const
{
    // One control that is not hidden is enough, and a dialog without a section counts as expanded.
    return m_collapsibleControls.empty() ||
           std::any_of(m_collapsibleControls.begin(), m_collapsibleControls.end(),
                       [](const Poker::scl::IWindow* control) { return !control->isHidden(); });
}

void IPokerDialog::clearSection()
{
    m_collapseAnimator.reset();
    m_collapsibleControls.clear();
    m_collapseAnchor = nullptr;
    m_collapseOffset = 0;
}

void IPokerDialog::toggleSection(bool animate)
{
    if (m_collapseOffset <= 0 || m_collapseAnchor == nullptr || m_collapsibleControls.empty())
        return;
    // Only an animated toggle is refused while an animation runs.
    if (animate && m_collapseAnimator != nullptr && m_collapseAnimator->isAnimating())
        return;
    Poker::scl::IWindow* window = ownWindow();
    Poker::scl::IForm* form = ownForm();
    if (window == nullptr || !window->isValid() || form == nullptr)
        return;
    const std::int32_t offset = m_collapseOffset;
    // Must be read before the controls are hidden, since the answer comes from their visibility.
    const bool collapsing = isSectionExpanded();
    if (collapsing)
    {
        for (Poker::scl::IWindow* control : m_collapsibleControls)
            control->showWindow(false);
    }

    // Taken before anything moves: it is the line from which children shift, and it is left in the
    // background's tag as the place where onSectionToggled cuts the picture.
    const std::int32_t anchorTop = topOf(m_collapseAnchor);
    Poker::scl::IStatic* background = form->backgroundStatic();
    Poker::scl::IWindow* backgroundWindow = background != nullptr ? background->staticWindow() : nullptr;
    if (backgroundWindow != nullptr)
        backgroundWindow->setTag(zad::base::CStringUtf8::fromInt32(anchorTop, 10));

    for (Poker::scl::IWindow* child : window->childWindows())
    {
        auto* control = dynamic_cast<Poker::scl::IControl*>(child);
        auto* panel = dynamic_cast<IPokerPanel*>(child);
        Poker::scl::CPosition rect = control != nullptr ? control->currentPosition
                                     : panel != nullptr ? panel->currentPosition
                                                        : child->windowRect();
        if (rect.top() < anchorTop)
            continue;
        // With an offset of 80 and the anchor at 200, collapsing brings the anchor to 120. On
        // expanding, section controls at 120 and 150 also lie at or below that line but must stay,
        // so they are skipped while the rest moves back down by 80.
        if (collapsing)
            rect.y = shifted(rect.y, -std::int64_t{offset});
        else if (std::find(m_collapsibleControls.begin(), m_collapsibleControls.end(), child) !=
                 m_collapsibleControls.end())
            continue;
        else
            rect.y = shifted(rect.y, offset);
        child->setWindowRect(rect);
        if (control != nullptr)
        {
            // The stored positions are changed along with the window, or a later layout would
            // start from the old place.
            control->currentPosition = rect;
            control->setDesignPosition(rect);
        }
        else if (panel != nullptr)
        {
            panel->currentPosition = rect;
            panel->setDesignPosition(rect);
        }
    }

    if (!collapsing)
    {
        // Shown only after the content below has moved out of their way.
        for (Poker::scl::IWindow* control : m_collapsibleControls)
            control->showWindow(true);
    }

    // The stored sizes are in the skin's scaled pixels when the skin scales.
    std::int32_t delta = offset;
    CResLoader& loader = getResLoader();
    // offset is in window pixels, while delta is the same distance for the stored sizes. Without
    // scaling or a readable resize rule the two stay equal. The loader is prepared and put back
    // only if it was not scaling before.
    const bool scaledBefore = loader.needsScaling();
    if (!scaledBefore)
        updateScreenSizesWith(loader, nullptr);
    if (loader.needsScaling())
    {
        Poker::scl::CResizer resizer = loader.layoutResizer();
        Poker::scl::CResizePolicy rule;
        const zad::base::xml::CXmlElem node = loader.findNode(getSkinNodeName());
        if (!node.isNull() && loader.readResizeRule(node, rule, "resize"))
        {
            resizer.setPolicy(rule);
            delta = resizer.scaleHeight(offset);
        }
    }
    if (!scaledBefore)
        relayoutWith(loader, nullptr);

    auto* ownPanel = dynamic_cast<IPokerPanel*>(this);
    Poker::scl::CPosition r = ownPanel != nullptr ? ownPanel->currentPosition : window->windowRect();
    const Poker::scl::CSize layout = form->designSize();
    std::int32_t fh = layout.height;
    const std::int64_t sign = collapsing ? -1 : 1;
    m_minimumSize.height = shifted(m_minimumSize.height, sign * delta);
    m_designSize.height = shifted(m_designSize.height, sign * delta);
    m_windowMinimumSize.height = shifted(m_windowMinimumSize.height, sign * delta);
    // The window and layout heights change by offset, the stored minimum and design sizes by
    // delta. Collapsing a 600 high window by 80 gives 520.
    r.height = std::max(0, shifted(r.height, sign * offset));
    // A form without a layout size (no background picture) keeps none.
    if (fh > 0)
        fh = std::max(0, shifted(fh, sign * offset));
    if (collapsing)
    {
        // A collapse lowers the minimum before the window shrinks, or the old one could hold it
        // open; an expansion raises it afterwards in onSectionToggled.
        applyMinimumSize();
    }
    else if (background != nullptr && background->images().rows() == 2)
    {
        // The untouched picture kept in the second row of a reshaped background.
        const Poker::scl::CImage untouched = background->images().at(0, 1);
        // Back to one column and one row, which is what onSectionToggled requires before it cuts
        // the picture again.
        background->images().load(untouched, 1, 1);
        background->updateImage();
        if (backgroundWindow != nullptr)
            backgroundWindow->invalidate();
    }

    // The lock outlasts this method: onSectionToggled releases it, whether called directly, from
    // the deferred call or after the animation.
    form->lock();
    form->setDesignSize(Poker::scl::CSize(layout.width, fh));
    if (animate)
    {
        m_collapseAnimator = std::make_unique<Poker::scl::CViewStackController>();
        m_collapseAnimator->addEventsHandler(this);
        m_collapseAnimator->resizeView(window, r);
        return;
    }
    window->setWindowRect(r);
    if (ownPanel != nullptr)
        ownPanel->currentPosition = r;
    if (isEmbedded())
        onSectionToggled(collapsing);
    else
        postDeferredCall([this, collapsing] { onSectionToggled(collapsing); }, true);
}

void IPokerDialog::onSectionToggled(bool collapsed)
{
    Poker::scl::IForm* form = ownForm();
    Poker::scl::IStatic* background = form != nullptr ? form->backgroundStatic() : nullptr;
    if (!collapsed)
    {
        applyMinimumSize();
        // The picture was put back while the window still had its collapsed height, and the
        // background keeps to its parent's client area: size it again now the window has grown.
        if (background != nullptr && !background->images().isEmpty())
        {
            background->updateImage();
            if (Poker::scl::IWindow* backgroundWindow = background->staticWindow(); backgroundWindow != nullptr)
                backgroundWindow->invalidate();
        }
    }
    // Two rows mean the picture is already cut, so only a single-row one is reshaped.
    if (collapsed && background != nullptr && background->images().rows() == 1)
    {
        Poker::scl::IWindow* backgroundWindow = background->staticWindow();
        const Poker::scl::CImage* cell = background->cellFor(background->imageColumn(), background->imageRow());
        try
        {
            // Without a background window the smallest integer fails the range test below, so
            // nothing is cut.
            const std::int32_t a =
                backgroundWindow != nullptr ? backgroundWindow->tag().toInt32(10) : std::numeric_limits<std::int32_t>::min();
            const std::int32_t offset = m_collapseOffset;
            // These bounds keep the copies inside the picture: a - offset and h - a cannot be
            // negative.
            if (cell != nullptr && !cell->isNull() && a >= offset && offset > 0 && a <= cell->height())
            {
                const Poker::scl::CImage source = *cell;
                const std::int32_t w = source.width();
                const std::int32_t h = source.height();
                Poker::scl::CImage reshaped(w, Poker::scl::clampToInt(std::int64_t{h} * 2));
                source.copyRegion(Poker::scl::CPosition(0, 0, w, h), reshaped, 0, 0);
                source.copyRegion(Poker::scl::CPosition(0, a, w, h - a), reshaped, 0, a - offset);
                source.copyRegion(Poker::scl::CPosition(0, 0, w, h), reshaped, 0, h);
                background->images().load(reshaped, 1, 2);
                background->setImage(0, 0);
                if (backgroundWindow != nullptr)
                    backgroundWindow->invalidate();
            }
        }
        catch (const zad::base::EConversionException&)
        {
            // A tag that holds no number keeps the picture as it is.
        }
    }
    if (form != nullptr && form->isLocked())
        form->unlock();
}

void IPokerDialog::viewDidResize(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view, bool)
{
    // Events of a replaced controller or of another view are ignored; the null test keeps a null
    // controller from matching an empty m_collapseAnimator.
    if (controller == nullptr || controller != m_collapseAnimator.get() || view != ownWindow())
        return;
    Poker::scl::IForm* form = ownForm();
    Poker::scl::IStatic* background = form != nullptr ? form->backgroundStatic() : nullptr;
    Poker::scl::IWindow* backgroundWindow = background != nullptr ? background->staticWindow() : nullptr;
    // The event carries no direction, so it is derived from the heights: toggleSection has already
    // set the new layout height, and one below the background's height is taken as collapsed.
    const bool collapsed = backgroundWindow != nullptr && form->designSize().height < backgroundWindow->windowRect().height;
    postDeferredCall([this, collapsed] { onSectionToggled(collapsed); }, true);
}

}  // namespace Poker::gui
