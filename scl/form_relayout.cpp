// The relayout of a form's child controls when the form's size changes: one skin, drawn for the
// form's design size, fills a window of any size. Every control goes from its design position
// (never from where the last relayout put it), so a drag over many sizes does not drift.

#include <cmath>
#include <vector>

#include <QPointer>

#include "scl/button.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/grid.h"
#include "scl/int_clamp.h"
#include "scl/list_box.h"
#include "scl/resizer.h"
#include "scl/rich_edit.h"
#include "scl/touched_list_view.h"
#include "scl/window.h"

namespace Poker::scl
{

namespace
{

// The part of the client area the content fills: the whole of it under the alternative
// policies, else the largest size of the design proportions (the rest letter-boxes it).
CSize relayoutTarget(const CSize& design, const CSize& client, bool whole)
{
    if (whole || design.width <= 0 || design.height <= 0)
        return client;
    const double ratio = static_cast<double>(design.width) / design.height;
    std::int32_t height = toInt(client.width / ratio, true);
    std::int32_t width = client.width;
    if (height > client.height)
    {
        height = client.height;
        width = toInt(height * ratio, true);
    }
    return CSize(width, height);
}

// A font of the control rescaled from its design size under a proportional height; true when
// the point size changed (the caller sets the copy back).
bool rescaleFont(CFontDescription& font, CResizer& resizer, bool alt)
{
    resizer.setPolicy(alt ? font.altResizePolicy() : font.resizePolicy());
    if (resizer.policy().heightMode != CResizePolicy::kModeFactor)
        return false;
    const double points = resizer.scaleFontSize(font.designPointSize());
    // A skin size that is no number would be set again on every relayout.
    if (!std::isfinite(points) || points == font.pointSize())
        return false;
    font.setPointSize(points);
    return true;
}

void rescaleButtonIcons(IButton& button, CResizer& resizer, bool alt)
{
    if (button.iconImages().isEmpty())
        return;
    resizer.setPolicy(alt ? button.iconAltResizePolicy : button.iconResizePolicy);
    const CResizePolicy& rule = resizer.policy();
    const bool byWidth = rule.widthMode == CResizePolicy::kModeFactor;
    const bool byHeight = rule.heightMode == CResizePolicy::kModeFactor;
    if (!byWidth && !byHeight)
        return;
    const std::int32_t width =
        byWidth ? resizer.scaleWidth(button.iconDesignCellWidth) : button.iconDesignCellWidth;
    const std::int32_t height =
        byHeight ? resizer.scaleHeight(button.iconDesignCellHeight) : button.iconDesignCellHeight;
    // A skin without a design cell size gives nothing to scale the pictures to.
    if (width > 0 && height > 0)
        button.iconImages().resize(width, height);
    CPosition position = button.iconDesignPosition;
    resizer.scaleRect(position);
    button.iconPosition = position;
    // A Qt Quick button places its pictogram item once per repaint of its background: without
    // one the pictogram keeps its design place and size in the resized button.
    if (IWindow* window = button.buttonWindow(); window != nullptr && window->isValid())
        window->refresh();
}

void rescaleGrid(CGrid& grid, CResizer& resizer, bool alt)
{
    // The header font follows a height rule of either kind: under mode 1 the font scales to
    // itself, so a header font set by hand goes back to its design size.
    CFontDescription headerFont = grid.headerFont();
    resizer.setPolicy(alt ? headerFont.altResizePolicy() : headerFont.resizePolicy());
    if (resizer.policy().heightMode != CResizePolicy::kModeKeep)
    {
        const double points = resizer.scaleFontSize(headerFont.designPointSize());
        if (std::isfinite(points) && points != headerFont.pointSize())
        {
            headerFont.setPointSize(points);
            grid.setHeaderFont(headerFont);
        }
        if (grid.headerHeight() > 0)
        {
            const double height = resizer.scaleFontSize(grid.headerHeight());
            if (height != grid.actualHeaderHeight())
                grid.applyHeaderHeight(toInt(height, false));
        }
    }

    // Rows and columns truncate: rounded heights and widths would add up past the table.
    CResizePolicy own = alt ? grid.altResizePolicy : grid.resizePolicy;
    if (grid.rowHeight() > 0 && own.heightMode == CResizePolicy::kModeFactor)
    {
        own.roundResults = false;
        resizer.setPolicy(own);
        const std::int32_t height = resizer.scaleHeight(grid.rowHeight());
        if (height != grid.defaultRowHeight())
            grid.setDefaultRowHeight(height);
    }
    // Column widths always follow the first rule.
    if (grid.resizePolicy.widthMode == CResizePolicy::kModeFactor)
    {
        CResizePolicy columns = grid.resizePolicy;
        columns.roundResults = false;
        resizer.setPolicy(columns);
        const std::vector<CGridColumn>& list = grid.columns();
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const auto index = static_cast<std::int32_t>(i);
            const std::int32_t width = resizer.scaleWidth(list[i].width);
            if (width != grid.sectionSize(index))
                grid.setSectionSize(index, width);
        }
    }
}

// The rows of a list box carry a font and a height of their own: they follow the list's rules
// as its own font does, or its text would stay at the design size in a grown list.
void rescaleListBox(CListBox& list, CResizer& resizer, bool alt)
{
    bool changed = rescaleFont(list.itemFont, resizer, alt);
    changed = rescaleFont(list.selectedItemFont, resizer, alt) || changed;
    resizer.setPolicy(alt ? list.altResizePolicy : list.resizePolicy);
    const std::int32_t height = resizer.policy().heightMode == CResizePolicy::kModeFactor
                                    ? resizer.scaleHeight(list.designRowHeight())
                                    : list.designRowHeight();
    if (changed || height != list.rowHeight())
        list.setRowHeight(height);
}

void rescaleTouchedList(ITouchedListView& list, IWindow& window, CResizer& resizer, bool alt)
{
    std::vector<zad::base::CStringUtf8> names = list.cellLayoutNames();
    if (names.empty())
        names.emplace_back();
    for (const zad::base::CStringUtf8& name : names) list.cellLayout(name).applyResizer(resizer, alt);
    list.headerCellLayout(zad::base::CStringUtf8()).applyResizer(resizer, alt);
    // The rows stand where the last refresh put them, spaced by the cell sizes of then: the
    // list's own resize (above) refreshed them before the cells took their new sizes, and each
    // cell would otherwise grow under the next one.
    list.refresh();
    window.invalidate();
}

}  // namespace

void IForm::formSizeChanged(const CSize& oldSize, const CSize& newSize)
{
    // Qt reports the first resize of a window with an invalid old size: the skin placed the
    // controls for that size already.
    if (oldSize.width <= 0 || oldSize.height <= 0)
        return;
    const CSize design = designSize();
    if (design.width <= 0 || design.height <= 0 || newSize == oldSize)
        return;
    IWindow* window = formWindow();
    if (window == nullptr)
        return;
    const CSize client(clampToInt(std::int64_t{newSize.width} - extraWidth()),
                       clampToInt(std::int64_t{newSize.height} - extraHeight()));
    // A font change re-places its control, which may make or drop windows: walk guarded copies.
    std::vector<QPointer<QObject>> children;
    for (IWindow* child : window->childWindows()) children.emplace_back(child->object());
    for (const QPointer<QObject>& object : children)
    {
        if (IWindow* child = IWindow::fromObject(object.data()))
            resizeControl(child, client);
    }
}

void IForm::resizeControl(IWindow* control, const CSize& clientSize)
{
    auto* placed = dynamic_cast<IControl*>(control);
    if (placed == nullptr)
        return;
    const CResizePolicy& policy = useAltResizePolicy() ? placed->altResizePolicy : placed->resizePolicy;
    resizeControl(control, clientSize, policy, placed->designPosition, placed->currentPosition);
}

void IForm::resizeControl(IWindow* control, const CSize& clientSize, const CResizePolicy& policy,
                          const CPosition& designPosition, const CPosition& currentPosition)
{
    if (control == nullptr)
        return;
    const bool alt = useAltResizePolicy();
    const CSize design = designSize();
    const CSize target = relayoutTarget(design, clientSize, alt);
    CResizer resizer(design, target, policy);

    CPosition rect = designPosition;
    resizer.scaleRect(rect);
    // The letter-boxed content sits in the middle of the client area.
    rect.x = clampToInt(std::int64_t{rect.x} + (std::int64_t{clientSize.width} - target.width) / 2);
    rect.y = clampToInt(std::int64_t{rect.y} + (std::int64_t{clientSize.height} - target.height) / 2);
    if (rect == currentPosition)
        return;
    // The caller's positions may be the control's own, which this changes.
    control->setWindowRect(rect);

    auto* placed = dynamic_cast<IControl*>(control);
    if (placed != nullptr)
        resizer.setPolicy(alt ? placed->altResizePolicy : placed->resizePolicy);
    const CResizePolicy& own = resizer.policy();
    const bool byWidth = own.widthMode == CResizePolicy::kModeFactor;
    const bool byHeight = own.heightMode == CResizePolicy::kModeFactor;
    if (byWidth || byHeight)
    {
        // Always from the designed padding: the margins of the last relayout are results.
        CMargins margins = control->textPadding();
        if (byWidth)
        {
            margins.left = resizer.scaleWidth(margins.left);
            margins.right = resizer.scaleWidth(margins.right);
        }
        if (byHeight)
        {
            margins.top = resizer.scaleHeight(margins.top);
            margins.bottom = resizer.scaleHeight(margins.bottom);
        }
        if (margins != control->textMargins())
            control->setTextMargins(margins);
    }

    // Each setter may re-place the control: copies, one font at a time.
    CFontDescription font = control->font();
    if (rescaleFont(font, resizer, alt))
        control->setFont(font);
    font = control->altFont();
    if (rescaleFont(font, resizer, alt))
        control->setAltFont(font);
    font = control->hoverFont();
    if (rescaleFont(font, resizer, alt))
        control->setHoverFont(font);

    if (auto* button = dynamic_cast<IButton*>(control))
    {
        rescaleButtonIcons(*button, resizer, alt);
    }
    else if (auto* richEdit = dynamic_cast<IRichEdit*>(control))
    {
        richEdit->reloadIcons();
        const double points = control->font().pointSize();
        if (std::isfinite(points) && points > 0.0)
            richEdit->setFontPointSize(points, false);
    }
    else if (auto* grid = dynamic_cast<CGrid*>(control))
    {
        rescaleGrid(*grid, resizer, alt);
    }
    else if (auto* list = dynamic_cast<ITouchedListView*>(control))
    {
        rescaleTouchedList(*list, *control, resizer, alt);
    }
    else if (auto* listBox = dynamic_cast<CListBox*>(control))
    {
        rescaleListBox(*listBox, resizer, alt);
    }
}

}  // namespace Poker::scl
