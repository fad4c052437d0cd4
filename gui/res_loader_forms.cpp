// The applier that places a panel inside its parent window, from the panel's own node and its
// dialog's design size. A form's background has its own file (res_loader_backgrounds.cpp): the
// dialogs apply it, and this file uses the dialog.
#include <deque>

#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Bits of the flags argument of applyPanelProperties. This one hides the window even when its node
// is visible.
constexpr std::uint32_t kFlagHidden = 0x0040;
// Comes from the caller or is added by the applier when the node is no tab stop; either source is
// enough.
constexpr std::uint32_t kFlagNoTabStop = 0x0800;
// Matters only when the parent is not a form: it stops the placed corner from being reset to 0, 0.
constexpr std::uint32_t kFlagKeepPosition = 0x80000000u;

// Only the exact lower-case word counts, so "True" and "1" read as false, just like a missing
// attribute.
bool formsAttributeIsTrue(const CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) && element.attribute(name).value() == "true";
}

// Puts the loader's layout frame back however the applier ends.
class FrameGuard
{
public:
    // Takes copies of the sizes and insets now, before the applier changes them. The loader is
    // held by reference and must outlive the guard.
    explicit FrameGuard(CResLoader& loader)
        : m_loader(loader), m_design(loader.designSize()), m_target(loader.targetSize()), m_insets(loader.insets())
    {
    }
    ~FrameGuard() { restore(); }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

    // Can run more than once, since it writes the same saved values each time. The applier calls
    // it before the final placement, and the destructor repeats it, which also covers the early
    // return and exceptions.
    void restore()
    {
        m_loader.setDesignSize(m_design);
        m_loader.setTargetSize(m_target);
        m_loader.setInsets(m_insets.left, m_insets.top, m_insets.right, m_insets.bottom);
    }
    Poker::scl::CSize design() const { return m_design; }
    Poker::scl::CSize target() const { return m_target; }
    const CResLoader::Insets& insets() const { return m_insets; }

private:
    CResLoader& m_loader;
    Poker::scl::CSize m_design;
    Poker::scl::CSize m_target;
    CResLoader::Insets m_insets;
};

}  // namespace

// Reads the node's position twice, scaled and in design units, builds the form under a frame of
// its own if it already existed, then goes back to the caller's frame to show, size and position
// the window.
void CResLoader::applyPanelProperties(Poker::scl::IWindow* parent, std::int32_t id, std::uint32_t flags,
                                      IPokerPanel& panel)
{
    IPokerDialog* dialog = panel.panelDialog();
    Poker::scl::IForm* form = panel.panelForm();
    Poker::scl::IWindow* window = panel.panelWindow();
    const CStringUtf8 path = dialog->getSkinNodeName();
    const CXmlElem node = findNode(path);
    panel.ignoreSafeArea = formsAttributeIsTrue(node, "ignore-safe-area");

    FrameGuard frame(*this);
    if (panel.ignoreSafeArea && frame.insets().any())
    {
        // The aspect type is detected again after the insets are gone, so the position read below
        // already sees the frame without them.
        clearInsets();
        detectAspectType(parent);
    }
    Poker::scl::CPosition placed;
    loadPosition(path, placed, "pos");
    Poker::scl::CPosition design = placed;
    if (needsScaling())
    {
        // With layout sizes and insets cleared, the second read gives the node's own numbers for
        // the design size; placed keeps the ones from the active frame.
        clearLayoutSizes();
        clearInsets();
        Poker::scl::CPosition unscaled;
        if (!loadPosition(path, unscaled, "pos"))
            unscaled = Poker::scl::CPosition();
        design = unscaled;
        // A dimension the node does not give comes from its picture; one given alone is kept.
        if (!design.widthGiven || !design.heightGiven)
        {
            // Stays 0 by 0 when the node has no picture; a design dimension below 1 is replaced
            // further down by the dialog's design size.
            Poker::scl::CSize picture(0, 0);
            if (hasNode(path + "/img"))
                imageElementSize(findNode(path + "/img"), picture, CStringUtf8());
            if (!design.widthGiven)
                design.width = picture.width;
            if (!design.heightGiven)
                design.height = picture.height;
        }
        setDesignSize(frame.design());
        setTargetSize(frame.target());
        // The guard still holds the original insets, so putting them back for a panel that ignores
        // the safe area would undo the clearing above.
        if (!panel.ignoreSafeArea)
            setInsets(frame.insets().left, frame.insets().top, frame.insets().right, frame.insets().bottom);
    }
    Poker::scl::CPoint corner(placed.x, placed.y);
    offsetBySafeArea(parent, corner);
    placed.x = corner.x;
    placed.y = corner.y;
    Poker::scl::CResizePolicy rule;
    readResizeRule(node, rule, "resize");
    // Taken while the loader still has the outer frame, because the missing target dimensions
    // below must scale by that frame and not by the panel's own.
    Poker::scl::CResizer resizer = layoutResizer();

    // Must be asked before createChild. A panel that was already there has its visibility saved
    // here and given back as the very last step.
    const bool existed = window != nullptr && window->isValid();
    std::deque<bool> visibility;
    if (existed)
    {
        panel.pushVisibility(visibility);
        if (needsScaling())
        {
            resizer.setPolicy(rule);
            // One bad dimension replaces both: 400 by 0 takes width and height from the dialog,
            // which keeps the pair in proportion.
            if (design.width < 1 || design.height < 1)
            {
                design.width = dialog->getDesignSize().width;
                design.height = dialog->getDesignSize().height;
            }
            // Given dimensions were already scaled by loadPosition, so only the missing ones go
            // through the resizer.
            Poker::scl::CSize target(placed.width, placed.height);
            if (!placed.widthGiven)
                target.width = resizer.scaleWidth(design.width);
            if (!placed.heightGiven)
                target.height = resizer.scaleHeight(design.height);
            // The panel's own build maps its design size onto its placed size.
            setDesignSize(Poker::scl::CSize(design.width, design.height));
            setTargetSize(target);
        }
    }
    if (!isTabStop(path))
        flags |= kFlagNoTabStop;
    form->createChild(parent);
    if (window == nullptr || !window->isValid())
        return;
    window->setControlId(id);
    // Has to come before the next read, which reuses the same variable for the alternative rule.
    panel.setResizePolicy(rule);
    if (readResizeRule(node, rule, "resize-alt"))
        panel.setAltResizePolicy(rule);
    if (form->backgroundImage() == nullptr && placed.widthGiven && placed.heightGiven)
        form->setDesignSize(placed.size());
    // Collects one horizontal and one vertical bit: "right" with "middle" gives kAnchorRight |
    // kAnchorVCentre. An axis with a missing or unknown word adds nothing, and with neither the
    // panel keeps its anchor.
    std::int32_t anchor = 0;
    std::int32_t edge = 0;
    if (readHorizontalAlignment(edge, node, "h-anchor"))
    {
        anchor |= edge == Poker::scl::CPosition::kAnchorStart    ? IPokerPanel::kAnchorLeft
                  : edge == Poker::scl::CPosition::kAnchorCentre ? IPokerPanel::kAnchorHCentre
                                                                 : IPokerPanel::kAnchorRight;
    }
    if (readVerticalAlignment(edge, node, "v-anchor"))
    {
        anchor |= edge == Poker::scl::CPosition::kAnchorStart    ? IPokerPanel::kAnchorTop
                  : edge == Poker::scl::CPosition::kAnchorCentre ? IPokerPanel::kAnchorVCentre
                                                                 : IPokerPanel::kAnchorBottom;
    }
    if (anchor != 0)
        panel.anchor = anchor;
    // The build above needed the panel's frame; placement and onPlaced run with the caller's one.
    frame.restore();
    if (!isVisible(path) || (flags & kFlagHidden) != 0)
        window->showWindow(false);
    if ((flags & kFlagNoTabStop) != 0)
        window->setTabStop(false);
    // The background size is asked for only now, after createChild has built the form.
    if (!placed.widthGiven)
        placed.width = form->backgroundWidth();
    if (!placed.heightGiven)
        placed.height = form->backgroundHeight();
    if ((flags & kFlagKeepPosition) == 0 && Poker::scl::IForm::fromWindow(parent) == nullptr)
    {
        placed.x = 0;
        placed.y = 0;
    }
    panel.setPosition(placed);
    // Fills in a design size only where the dialog has none, so one set earlier survives later
    // calls.
    if (dialog->getDesignSize().width < 1 || dialog->getDesignSize().height < 1)
        dialog->setDialogDesignSize(Poker::scl::CSize(design.width, design.height));
    panel.onPlaced();
    if (existed)
        panel.popVisibility(visibility);
}

}  // namespace Poker::gui
