// The control appliers: every control of a form is created from its skin node. Each applier
// reads the node's position, fonts, pictures and rules into the control, creates its back-end
// window and then applies what needs the created window.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/exception.h"
#include "gui/action_button.h"
#include "gui/res_loader.h"
#include "gui/skin_gaps.h"
#include "gui/res_loader_steps.h"
#include "gui/skin_color.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/control.h"
#include "scl/date_time_picker.h"
#include "scl/edit.h"
#include "scl/hyper_link.h"
#include "scl/list_box.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/margins.h"
#include "scl/progress_bar.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/track_bar.h"
#include "scl/widget_date_time_picker.h"
#include "scl/window.h"

namespace Poker::gui
{

using Poker::scl::CFontDescription;
using Poker::scl::CImage;
using Poker::scl::CMargins;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CSize;
using Poker::scl::IControl;
using Poker::scl::IWindow;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

using steps::applyOffsets;
using steps::applyResizeRules;
using steps::Common;
using steps::isTrue;
using steps::kHasDisabled;
using steps::kHidden;
using steps::kHotBits;
using steps::readCommon;
using steps::showIfVisible;

constexpr std::uint32_t kSkinnedItems = 0x0200;
constexpr std::uint32_t kNoStates = 0x4000;

// A node without a picture shows this many code points of its path.
constexpr std::size_t kPlaceholderLength = 12;

const CStringUtf8& emptyText()
{
    static const CStringUtf8 empty;
    return empty;
}

// The parts a control kind shares with every window and control; a control object that is not
// both is a caller's error.
template <typename T>
IWindow& windowPart(T& control)
{
    IWindow* part = dynamic_cast<IWindow*>(&control);
    if (part == nullptr)
        throw zad::base::EInvalidArgument("The skinned control has no window side");
    return *part;
}

template <typename T>
IControl& controlPart(T& control)
{
    IControl* part = dynamic_cast<IControl*>(&control);
    if (part == nullptr)
        throw zad::base::EInvalidArgument("The skinned control has no control side");
    return *part;
}

// "hasHot" and "hasDisabled" of a state picture, each only when present.
void readStateBits(const CXmlElem& img, std::uint32_t& flags, bool withDisabled)
{
    if (img.hasAttribute("hasHot"))
    {
        if (isTrue(img, "hasHot"))
            flags |= kHotBits;
        else
            flags &= ~kHotBits;
    }
    if (withDisabled && img.hasAttribute("hasDisabled"))
    {
        if (isTrue(img, "hasDisabled"))
            flags |= kHasDisabled;
        else
            flags &= ~kHasDisabled;
    }
}

// ".." and the last code points of the path, so that a skin author sees which node lacks its
// picture.
CStringUtf8 placeholderOf(const CStringUtf8& path)
{
    const std::string text(path.c_str(), path.size());
    std::size_t start = text.size();
    std::size_t count = 0;
    while (start > 0 && count < kPlaceholderLength)
    {
        --start;
        // Continuation bytes belong to the code point that starts before them.
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            ++count;
    }
    return CStringUtf8((".." + text.substr(start)).c_str());
}

// The names of the node's ancestors below the root element, each after a "/".
CStringUtf8 parentPathOf(const CXmlElem& node)
{
    std::string path;
    const TiXmlNode* at = node.node() ? node.node()->Parent() : nullptr;
    while (at != nullptr && at->ToElement() != nullptr && at->Parent() != nullptr &&
           at->Parent()->ToElement() != nullptr)
    {
        path = "/" + std::string(at->Value()) + path;
        at = at->Parent();
    }
    return CStringUtf8(path.c_str());
}

// ---- Steps shared by the kinds ----

void applyAdjustFont(const CXmlElem& node, IWindow& window)
{
    if (node.hasAttribute("adjust-font"))
        window.setAdjustFont(isTrue(node, "adjust-font"));
}

}  // namespace

void CResLoader::applyButtonProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                       const CStringUtf8& caption, Poker::scl::IButton& button,
                                       const CStringUtf8& skinCaption, bool loadImages)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    CFontDescription altFont;
    CFontDescription hoverFont;
    readFont(node, font, "font");
    const bool hasAlt = readFont(node, altFont, "font-alt");
    const bool hasHover = readFont(node, hoverFont, "font-hover");
    IWindow& window = *button.buttonWindow();
    IControl& control = *button.buttonControl();

    if (loadImages)
    {
        button.images().clear();
        button.iconImages().clear();
        button.iconDesignCellWidth = 0;
        button.iconDesignCellHeight = 0;
        button.iconPosition = CPosition();
        button.iconDesignPosition = CPosition();
        button.iconResizePolicy = CResizePolicy();
        button.iconAltResizePolicy = CResizePolicy();
    }

    bool useText = false;
    const CXmlElem img = node.findChild("img");
    if (loadImages && !img.isNull())
    {
        readStateBits(img, flags, true);
        const std::int32_t rows = Poker::scl::stateImageCount(flags);
        readImageMatrixCells(img, button.images(), 1, rows);
        if (const CXmlElem icon = node.findChild("icon"))
        {
            if (readImageMatrixCells(icon.findChild("img"), button.iconImages(), 1, rows))
            {
                button.iconDesignCellWidth = button.iconImages().cellWidth();
                button.iconDesignCellHeight = button.iconImages().cellHeight();
            }
            readPosition(icon.findChild("pos"), button.iconPosition);
            button.iconDesignPosition = button.iconPosition;
            CResizePolicy rule;
            if (readResizeRule(icon, rule, "resize"))
            {
                button.iconResizePolicy = rule;
                CResizePolicy alt;
                button.iconAltResizePolicy = readResizeRule(icon, alt, "resize-alt") ? alt : rule;
            }
        }
    }

    if (node.hasAttribute("useText"))
        useText = isTrue(node, "useText");
    applyCapitalize(node, window);
    std::int32_t align = button.textAlign();
    if (node.hasAttribute("align") && readHorizontalAlignment(align, node, "align"))
        button.setTextAlign(align);
    std::int32_t valign = button.textVAlign();
    if (node.hasAttribute("valign") && readVerticalAlignment(valign, node, "valign"))
        button.setTextVAlign(valign);
    applyResizeRules(*this, node, control);

    // The two are exclusive: a caption that shrinks its font never widens the button.
    if (node.hasAttribute("adjust-font"))
        applyAdjustFont(node, window);
    else if (node.hasAttribute("adjust-width"))
        button.setAdjustWidth(isTrue(node, "adjust-width"));

    applyOffsets(*this, node, window);

    const CStringUtf8& shown = useText && !skinCaption.empty() ? skinCaption : caption;
    button.create(form, common.position, shown, font, flags, id, hasAlt ? &altFont : nullptr,
                  hasHover ? &hoverFont : nullptr);
    showIfVisible(*this, path, flags, window);

    if (button.images().isEmpty())
    {
        reportSkinGap(SkinGapKind::kPicture, path + "/img");
        window.setText(placeholderOf(path));
    }
}

void CResLoader::applyActionButtonProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                             std::uint32_t flags, IActionButton& button)
{
    auto* control = dynamic_cast<Poker::scl::IButton*>(&button);
    if (control == nullptr)
        throw zad::base::EInvalidArgument("The action button is not a button");
    applyButtonProperties(form, id, path, flags, emptyText(), *control, emptyText(), true);
    button.clearActions();
    const CXmlElem node = findNode(path);
    for (const TiXmlElement* child = node.node()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const CXmlElem item(child);
        if (item.name() == CStringUtf8("action") && item.hasAttribute("type"))
            button.addActionType(item.attribute("type").value());
    }
}

void CResLoader::applyCheckBoxProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                         std::uint32_t flags, const CStringUtf8& caption,
                                         Poker::scl::ICheckBox& checkBox)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    CFontDescription altFont;
    readFont(node, font, "font");
    const bool hasAlt = readFont(node, altFont, "font-alt");
    IWindow& window = windowPart(checkBox);
    IControl& control = controlPart(checkBox);

    checkBox.images().clear();
    applyCapitalize(node, window);
    if (const CXmlElem img = node.findChild("img"))
        readImageMatrixCells(img, checkBox.images(), 1, Poker::scl::stateImageRowCount(flags));
    applyResizeRules(*this, node, control);
    applyAdjustFont(node, window);
    if (const CXmlElem offset = node.findChild("top-left-text-offset"))
    {
        std::int32_t x = offset.hasAttribute("x") ? offset.attribute("x").value().toInt32() : 0;
        std::int32_t y = offset.hasAttribute("y") ? offset.attribute("y").value().toInt32() : 0;
        Poker::scl::CResizer resizer(CSize(0, 0), CSize(0, 0));
        if (scalingResizer(offset, resizer))
        {
            x = resizer.scaleWidth(x);
            y = resizer.scaleHeight(y);
        }
        CMargins margins;
        margins.left = x;
        margins.top = y;
        window.setTextMargins(margins);
        window.setTextPadding(margins);
    }
    bool useText = true;
    if (node.hasAttribute("useText"))
        useText = isTrue(node, "useText");

    checkBox.create(form, common.position, useText ? caption : emptyText(), font, flags, id,
                    hasAlt ? &altFont : nullptr);
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyEditProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                     const CStringUtf8& text, Poker::scl::IEdit& edit)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    IWindow& window = *edit.editWindow();

    edit.images().clear();
    if (const CXmlElem img = node.findChild("img"))
        readImageMatrixCells(img, edit.images(), 1, 1);
    applyResizeRules(*this, node, *edit.editControl());

    edit.create(form, common.position, text, font, flags, id);
    showIfVisible(*this, path, flags, window);
    if (node.hasAttribute("bgcolor"))
        edit.setBackgroundColor(parseSkinColor(node.attribute("bgcolor").value()));
    applyOffsets(*this, node, window);
}

void CResLoader::applyHyperLinkProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                          std::uint32_t flags, const CStringUtf8& text,
                                          Poker::scl::IHyperLink& link)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    CFontDescription hoverFont;
    readFont(node, font, "font");
    // Without "font-hover" the default description is passed: the link always has a hover font.
    readFont(node, hoverFont, "font-hover");
    IWindow& window = windowPart(link);

    CStringUtf8 shown = text;
    if (shown.empty())
        loadText(path, shown, "text");
    applyResizeRules(*this, node, controlPart(link));

    link.create(form, common.position, shown, emptyText(), font, hoverFont, flags, id);
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyStaticProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                       const CStringUtf8& text, Poker::scl::IStatic& label)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    IWindow& window = *label.staticWindow();

    if (node.hasAttribute("info"))
        label.setToolTipToggle(isTrue(node, "info"));
    label.images().clear();
    applyCapitalize(node, window);
    applyResizeRules(*this, node, controlPart(label));

    const CXmlElem img = node.findChild("img");
    const CXmlElem imgm = img.isNull() ? node.findChild("imgm") : CXmlElem();
    if (!img.isNull() || !imgm.isNull())
    {
        // The picture fills the label: it is scaled from its own design size onto the label's
        // size, in a frame of its own that is put back however the loading ends.
        struct SavedFrame
        {
            CResLoader& loader;
            CSize design;
            CSize target;
            std::int32_t insets[4];
            ~SavedFrame()
            {
                loader.setDesignSize(design);
                loader.setTargetSize(target);
                loader.setInsets(insets[0], insets[1], insets[2], insets[3]);
            }
        } saved{*this, m_designSize, m_targetSize, {m_insetLeft, m_insetTop, m_insetRight, m_insetBottom}};

        const CXmlElem sizeElement = img.isNull() ? imgm.findChild("img") : img;
        CSize design(0, 0);
        if (!sizeElement.isNull() && imageNodeSize(sizeElement, design))
        {
            Poker::scl::CResizer resizer(CSize(0, 0), CSize(0, 0));
            const bool scaled = scalingResizer(node, resizer);
            if (!common.position.widthGiven)
            {
                common.position.width = scaled ? resizer.scaleWidth(design.width) : design.width;
                common.position.widthGiven = true;
            }
            if (!common.position.heightGiven)
            {
                common.position.height = scaled ? resizer.scaleHeight(design.height) : design.height;
                common.position.heightGiven = true;
            }
            m_designSize = design;
            m_targetSize = common.position.size();
            m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
        }
        if (!img.isNull())
        {
            CImage picture;
            if (loadImageFromNode(img, picture))
                label.images().load(picture, 1, 1);
        }
        else
        {
            readImageMatrix(imgm, label.images());
        }
    }
    applyOffsets(*this, node, window);
    applyAdjustFont(node, window);

    label.create(form, common.position, text, font, flags, id);
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyProgressBarProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                            std::uint32_t flags, Poker::scl::IProgressBar& bar)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    IWindow& window = windowPart(bar);

    bar.images().clear();
    if (const CXmlElem img = node.findChild("img"))
    {
        if (isTrue(img, "hasState"))
            flags &= ~kNoStates;
        else
            flags |= kNoStates;
        readImageMatrixCells(img, bar.images(), 1, (flags & kNoStates) != 0 ? 1 : 2);
    }
    applyResizeRules(*this, node, controlPart(bar));

    bar.create(form, common.position, font, flags, id);
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyTrackBarProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                         std::uint32_t flags, Poker::scl::ITrackBar& slider)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    IWindow& window = windowPart(slider);

    slider.images().clear();
    slider.thumbImages().clear();
    slider.progressImages().clear();
    if (const CXmlElem img = node.findChild("img"))
        readImageMatrixCells(img, slider.images(), 1, 1);
    if (const CXmlElem thumb = node.findChild("img-thumb"))
        readImageMatrixCells(thumb, slider.thumbImages(), 1, (flags & 0x0008) != 0 ? 2 : 1);
    if (const CXmlElem progress = node.findChild("img-progress"))
        readImageMatrixCells(progress, slider.progressImages(), 1, 1);
    applyResizeRules(*this, node, controlPart(slider));
    applyOffsets(*this, node, window);
    if (node.hasAttribute("vertical"))
        slider.setVertical(isTrue(node, "vertical"));

    slider.create(form, common.position, flags, id);
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyDateTimePickerProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                               std::uint32_t flags, Poker::scl::IDateTimePicker& picker)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    IWindow& window = *picker.pickerWindow();

    applyResizeRules(*this, node, *picker.pickerControl());
    picker.images().clear();
    if (const CXmlElem img = node.findChild("img"))
    {
        readStateBits(img, flags, false);
        readImageMatrixCells(img, picker.images(), 1, Poker::scl::stateImageRowCount(flags));
    }

    picker.create(form, common.position, font, flags, id);
    if (auto* widget = dynamic_cast<Poker::scl::CWidgetDateTimePicker*>(&picker))
    {
        CXmlElem sheet = node.findChild("style-sheet");
        if (sheet.isNull())
            sheet = rootElement().findChild("calendar-style-sheet");
        if (!sheet.isNull())
        {
            const CStringUtf8 text = elementText(sheet);
            if (!text.empty())
                widget->setCalendarStyleSheet(text);
        }
    }
    showIfVisible(*this, path, flags, window);
}

void CResLoader::applyRichEditProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                         std::uint32_t flags, Poker::scl::IRichEdit& edit,
                                         const std::vector<CStringUtf8>& colorNames)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    IWindow& window = *edit.richEditWindow();

    edit.images().clear();
    if (const CXmlElem img = node.findChild("img"))
        readImageMatrixCells(img, edit.images(), 1, 1);
    applyResizeRules(*this, node, *edit.richEditControl());

    edit.create(form, common.position, emptyText(), font, flags, id);
    showIfVisible(*this, path, flags, window);
    applyOffsets(*this, node, window);

    if (const CXmlElem textNode = node.findChild("text"))
    {
        if (textNode.hasAttribute("autourl"))
            edit.setAutoUrl(isTrue(textNode, "autourl"));
        CStringUtf8 html;
        loadText(path, html, "text");
        edit.setHtml(html);
    }

    std::vector<CIconEntry> icons;
    readIcons(node, icons);
    for (const CIconEntry& icon : icons)
        edit.addIcon(icon.id, *icon.image);

    if (!edit.iconSetName.empty())
    {
        const CStringUtf8 setPath = parentPathOf(node) + CStringUtf8("/") + edit.iconSetName;
        if (hasNode(setPath))
        {
            readImageListByIds(findNode(setPath), icons);
            for (const CIconEntry& icon : icons)
                edit.addIcon(icon.id, *icon.image);
        }
    }

    if (!colorNames.empty())
    {
        std::vector<std::uint32_t> colors;
        readColorSet(node, colors, colorNames);
        for (const std::uint32_t color : colors)
            edit.addTextColor(color);
        const CBackgroundColors backgrounds = readBackgroundColors(node);
        edit.setEvenLineColor(backgrounds.even);
        edit.setOddLineColor(backgrounds.odd);
    }
}

void CResLoader::setupRichEditPtr(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                  Poker::scl::IRichEdit* edit, const char* const* colorNames)
{
    if (edit == nullptr)
        throw zad::base::EInvalidArgument("No rich edit to set up");
    std::vector<CStringUtf8> names;
    for (const char* const* name = colorNames; name != nullptr && *name != nullptr; ++name)
        names.emplace_back(*name);
    applyRichEditProperties(form, id, path, flags, *edit, names);
}

void CResLoader::applyItemListProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                         Poker::scl::CListBox& listBox)
{
    Common common = readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");

    applyResizeRules(*this, node, listBox);
    // A reloaded skin without item pictures leaves the rows plain.
    listBox.itemBackgrounds.clear();
    listBox.itemImages.clear();
    if ((flags & kSkinnedItems) != 0)
    {
        readImageMatrix(node.findChild("item-background"), listBox.itemBackgrounds);
        readImageMatrix(node.findChild("item-image"), listBox.itemImages);
        readFont(node, listBox.itemFont, "item-font");
        readFont(node, listBox.selectedItemFont, "selected-item-font");
    }
    // Rows with pictures of their own: below the last row the form's background shows, not the
    // system's white list ground.
    if (!listBox.itemBackgrounds.isEmpty())
        listBox.transparentBackground = true;

    listBox.create(form, common.position, font, flags, id);
    showIfVisible(*this, path, flags, listBox);
}

}  // namespace Poker::gui
