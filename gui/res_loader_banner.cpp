// The appliers of web banners and combo boxes: more than the common steps, a banner's size from
// its picture and its page address, a combo box's popup colours and style sheet.
#include <tinyxml.h>

#include "base/exception.h"
#include "config/client_utils.h"
#include "gui/res_loader.h"
#include "gui/res_loader_steps.h"
#include "gui/skin_color.h"
#include "scl/banner.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/image_list.h"

namespace Poker::gui
{

using Poker::scl::CFontDescription;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using Poker::scl::IControl;
using Poker::scl::IWindow;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

template <typename Part, typename T>
Part& partOf(T& control, const char* what)
{
    auto* part = dynamic_cast<Part*>(&control);
    if (part == nullptr)
        throw zad::base::EInvalidArgument(what);
    return *part;
}

// A scheme-less address names a page of the skin: "file://" and the provider's full path.
CStringUtf8 skinPageAddress(const CResLoader& loader, const CStringUtf8& address)
{
    const CStringUtf8 full = loader.fullPath(address);
    const bool rooted = !full.empty() && full.c_str()[0] == '/';
    return CStringUtf8("file://") + (rooted ? CStringUtf8() : CStringUtf8("/")) + full;
}

void showAddress(Poker::scl::IBanner& banner, const CStringUtf8& address)
{
    banner.pageUrl = address;
    banner.url = address;
    banner.loadUrl();
}

struct PopupColor
{
    const char* step;
    void (Poker::scl::IComboBox::*setter)(std::uint32_t);
};

const PopupColor kPopupColors[] = {
    {"color[type=bg]", &Poker::scl::IComboBox::setPopupBgColor},
    {"color[type=border]", &Poker::scl::IComboBox::setPopupBorderColor},
    {"color[type=text]", &Poker::scl::IComboBox::setPopupTextColor},
    {"color[type=selection]", &Poker::scl::IComboBox::setPopupSelectionColor},
    {"color[type=selection-text]", &Poker::scl::IComboBox::setPopupSelectionTextColor},
    {"color[type=pressed]", &Poker::scl::IComboBox::setPopupPressedColor},
};

}  // namespace

void CResLoader::applyBannerProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                       Poker::scl::IBanner& banner)
{
    banner.url = banner.pageUrl;
    banner.baseUrl.clear();
    banner.urlOptionsKey.clear();

    CPosition position;
    loadPosition(path, position);
    const CXmlElem node = findNode(path);
    if (!position.widthGiven || !position.heightGiven)
    {
        const CXmlElem img = node.findChild("img");
        CSize size(0, 0);
        if (!img.isNull() && imageNodeSize(img, size))
        {
            Poker::scl::CResizePolicy rule;
            if (needsScaling() && readResizeRule(img, rule, "resize"))
            {
                Poker::scl::CResizer resizer = layoutResizer();
                resizer.setPolicy(rule);
                size = CSize(resizer.scaleWidth(size.width), resizer.scaleHeight(size.height));
            }
            if (!position.widthGiven)
                position.width = size.width;
            if (!position.heightGiven)
                position.height = size.height;
            position.widthGiven = true;
            position.heightGiven = true;
        }
    }
    Poker::scl::CPoint point(position.x, position.y);
    if (offsetBySafeArea(form, point))
    {
        position.x = point.x;
        position.y = point.y;
    }

    const CXmlElem params = node.findChild("params");
    if (!params.isNull())
    {
        if (steps::isTrue(params, "scrollbars"))
            flags |= steps::kScrollBars;
        if (params.hasAttribute("enable-navigation"))
            banner.navigationEnabled = steps::isTrue(params, "enable-navigation");
    }
    steps::applyResizeRules(*this, node, partOf<IControl>(banner, "The banner has no control side"));

    banner.create(form, position, flags, id);
    steps::showIfVisible(*this, path, flags, partOf<IWindow>(banner, "The banner has no window side"));

    if (!params.isNull())
    {
        if (params.hasAttribute("default"))
            banner.setDefaultPage(fullPath(params.attribute("default").value()));
        if (params.hasAttribute("error"))
            banner.setErrorPage(fullPath(params.attribute("error").value()));
        if (params.hasAttribute("base-url"))
        {
            banner.baseUrl = params.attribute("base-url").value();
            banner.url = banner.baseUrl;
        }
        else if (params.hasAttribute("url-options-key"))
        {
            banner.urlOptionsKey = params.attribute("url-options-key").value().trim();
        }
        if (params.hasAttribute("url"))
        {
            CStringUtf8 address = params.attribute("url").value();
            if (::urlScheme(address).empty() && banner.baseUrl.empty() && !params.hasAttribute("url-options-key"))
                address = skinPageAddress(*this, address);
            showAddress(banner, address);
        }
        return;
    }

    // Without parameters the page is the "url" of the enclosing element.
    const TiXmlNode* parentNode = node.node()->Parent();
    const CXmlElem parent(parentNode != nullptr ? parentNode->ToElement() : nullptr);
    if (parent.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CXmlElem urlNode = parent.findChild("url");
    if (urlNode.isNull())
        return;
    if (!urlNode.hasAttribute("src"))
        throw zad::base::xml::EXmlNullNode();
    CStringUtf8 address = urlNode.attribute("src").value();
    if (::urlScheme(address).empty())
        address = skinPageAddress(*this, address);
    showAddress(banner, address);
}

void CResLoader::applyComboBoxProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                         std::uint32_t flags, Poker::scl::IComboBox& comboBox)
{
    steps::Common common = steps::readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    steps::applyResizeRules(*this, node, *comboBox.comboControl());

    comboBox.images().clear();
    if (const CXmlElem img = node.findChild("img"))
    {
        if (img.hasAttribute("hasHot"))
        {
            if (steps::isTrue(img, "hasHot"))
                flags |= steps::kHotBits;
            else
                flags &= ~steps::kHotBits;
        }
        readImageMatrixCells(img, comboBox.images(), 1, Poker::scl::stateImageRowCount(flags));
    }
    std::int32_t align = comboBox.hAlign();
    if (node.hasAttribute("align") && readHorizontalAlignment(align, node, "align"))
        comboBox.setHAlign(align);
    std::int32_t valign = comboBox.vAlign();
    if (node.hasAttribute("valign") && readVerticalAlignment(valign, node, "valign"))
        comboBox.setVAlign(valign);
    if (const CXmlElem sheet = node.findChild("style-sheet"))
        comboBox.setStyleSheet(elementText(sheet));

    comboBox.resetPopupColors();
    CXmlElem colors = node.findChild("popup-colors");
    if (colors.isNull() && hasNode("/combobox-popup-colors"))
        colors = findNode("/combobox-popup-colors");
    if (!colors.isNull())
    {
        for (const PopupColor& popup : kPopupColors)
        {
            const CXmlElem color = colors.findChild(popup.step);
            if (color.isNull())
                continue;
            if (!color.hasAttribute("color"))
                throw zad::base::xml::EXmlNullNode();
            (comboBox.*popup.setter)(parseSkinColor(color.attribute("color").value()));
        }
    }

    comboBox.create(form, common.position, font, flags, id);
    IWindow& window = *comboBox.comboWindow();
    steps::showIfVisible(*this, path, flags, window);
    if (node.hasAttribute("editable"))
        comboBox.setEditable(steps::isTrue(node, "editable"));
    steps::applyOffsets(*this, node, window);
}

}  // namespace Poker::gui
