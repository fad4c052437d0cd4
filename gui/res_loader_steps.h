#pragma once

// The steps every control applier shares (position, tab stop, resize rules, offsets,
// visibility), for the appliers of simple controls, lists, banners and combo boxes. Internal
// to gui/.
#include <cstdint>

#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "scl/control.h"
#include "scl/margins.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/window.h"

namespace Poker::gui::steps
{

constexpr std::uint32_t kHotBits = 0x0002 | 0x0008;
constexpr std::uint32_t kHasHover = 0x0008;
constexpr std::uint32_t kHasDisabled = 0x0020;
constexpr std::uint32_t kHidden = 0x0040;
constexpr std::uint32_t kScrollBars = 0x0400;
constexpr std::uint32_t kNoTabStop = 0x0800;

// A skin boolean: true only for the exact text "true".
inline bool isTrue(const zad::base::xml::CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) && element.attribute(name).value() == zad::base::CStringUtf8("true");
}

struct Common
{
    zad::base::xml::CXmlElem node;
    Poker::scl::CPosition position;
};

// The position element `element` as CResLoader::readPosition reads it, except that the walk
// outwards also ends before `boundary` (a null boundary: no such end).
bool readPositionWithin(const CResLoader& loader, const zad::base::xml::CXmlElem& element,
                        const zad::base::CStringUtf8& childName, const zad::base::xml::CXmlElem& boundary,
                        Poker::scl::CPosition& position);
// The "pos" of a control of `form` at `path`, as CResLoader::loadPosition reads it, inside the
// form: the offsets of the form's own node and of what encloses it are left out.
bool loadControlPosition(const CResLoader& loader, const Poker::scl::IWindow* form,
                         const zad::base::CStringUtf8& path, Poker::scl::CPosition& position);

// The node's position moved by the safe area and the tab-stop flag; a missing node throws
// EElementNotFound before anything else.
inline Common readCommon(const CResLoader& loader, Poker::scl::IWindow* form, const zad::base::CStringUtf8& path,
                         std::uint32_t& flags)
{
    Common common;
    loadControlPosition(loader, form, path, common.position);
    common.node = loader.findNode(path);
    Poker::scl::CPoint point(common.position.x, common.position.y);
    if (loader.offsetBySafeArea(form, point))
    {
        common.position.x = point.x;
        common.position.y = point.y;
    }
    if (!loader.isTabStop(path))
        flags |= kNoTabStop;
    return common;
}

// "resize" (own or inherited) for both rules, then "resize-alt" for the alternative one.
inline void applyResizeRules(const CResLoader& loader, const zad::base::xml::CXmlElem& node,
                             Poker::scl::IControl& control)
{
    Poker::scl::CResizePolicy rule;
    if (!loader.readResizeRule(node, rule, "resize"))
        return;
    control.setResizePolicy(rule);
    Poker::scl::CResizePolicy alt;
    if (loader.readResizeRule(node, alt, "resize-alt"))
        control.setAltResizePolicy(alt);
}

inline void applyOffsets(const CResLoader& loader, const zad::base::xml::CXmlElem& node, Poker::scl::IWindow& window)
{
    std::int32_t offsets[4] = {0, 0, 0, 0};
    loader.readOffsets(node, offsets);
    Poker::scl::CMargins margins;
    margins.left = offsets[0];
    margins.top = offsets[1];
    margins.right = offsets[2];
    margins.bottom = offsets[3];
    window.setTextMargins(margins);
    window.setTextPadding(margins);
}

inline void showIfVisible(const CResLoader& loader, const zad::base::CStringUtf8& path, std::uint32_t flags,
                          Poker::scl::IWindow& window)
{
    window.showWindow(loader.isVisible(path) && (flags & kHidden) == 0);
}

}  // namespace Poker::gui::steps
