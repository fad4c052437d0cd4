#include "table/graphics/table_graphics_chips.h"

#include <cstdint>

#include <tinyxml.h>

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/font_description.h"
#include "scl/int_clamp.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/resizer.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/multi_pot_stacks.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// A skin switch that is on only when written exactly "true".
bool isTrue(const CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) && element.attribute(name).value() == CStringUtf8("true");
}

CXmlElem parentOf(const CXmlElem& element)
{
    const TiXmlNode* parent = element.node() != nullptr ? element.node()->Parent() : nullptr;
    return CXmlElem(parent != nullptr ? parent->ToElement() : nullptr);
}

// "right" (2) and "left" (0), exactly; anything else leaves the placement.
void readTextPlacement(const CXmlElem& element, std::int32_t& placement)
{
    if (!element.hasAttribute("text-placement"))
        return;
    const CStringUtf8 value = element.attribute("text-placement").value();
    if (value == CStringUtf8("right"))
        placement = 2;
    else if (value == CStringUtf8("left"))
        placement = 0;
}

// The layout's resizer with the element's own or nearest "resize" rule (no rule: no change).
// The element must exist.
scl::CResizer resizerOf(const CResLoader& loader, const CStringUtf8& path)
{
    loader.findNode(path);
    scl::CResizer resizer = loader.layoutResizer();
    scl::CResizePolicy rule;
    loader.loadResizeRule(path, rule, "resize");
    resizer.setPolicy(rule);
    return resizer;
}

// A pot's place. Unless the pot says "abs", the first "pot" element inside each enclosing
// element, from the pot's own list outwards, adds its top-left corner, up to one that says
// "abs": so the pots after a first "abs" pot are offsets from it. The sum is scaled and moved by
// the screen margins.
scl::CPosition potPosition(const CResLoader& loader, const CXmlElem& pot)
{
    scl::CPosition sum = loader.readPositionAttributes(pot);
    if (!isTrue(pot, "abs"))
    {
        for (CXmlElem ancestor = parentOf(pot); !ancestor.isNull(); ancestor = parentOf(ancestor))
        {
            const CXmlElem offset = ancestor.findChild("pot");
            if (offset.isNull())
                continue;
            const scl::CPosition box = loader.readPositionAttributes(offset);
            sum.x = scl::clampToInt(std::int64_t{sum.x} + box.left());
            sum.y = scl::clampToInt(std::int64_t{sum.y} + box.top());
            if (isTrue(offset, "abs"))
                break;
        }
    }
    scl::CResizer resizer(scl::CSize(0, 0), scl::CSize(0, 0));
    if (loader.scalingResizer(pot, resizer))
        resizer.scaleRect(sum);
    scl::CPoint point(sum.x, sum.y);
    if (loader.offsetBySafeArea(nullptr, point))
    {
        sum.x = point.x;
        sum.y = point.y;
    }
    return sum;
}

class CChipsLoad
{
public:
    CChipsLoad(CTableSkinsManager& skins, CTableGraphicsDataBase& data, const CStringUtf8& chipsPath,
               std::int32_t gameType)
        : m_skins(skins),
          m_data(data),
          m_reader(skins, gameType),
          m_loader(m_reader.loader()),
          m_path(chipsPath),
          m_resizer(resizerOf(m_loader, chipsPath))
    {
    }

    void run()
    {
        chipSet();
        stackTexts();
        rake();
        pots();
        multiPot();
    }

private:
    // The child X of the chips element under the game's name.
    CStringUtf8 name(const char* x) const { return m_reader.gameElementName(m_path, x); }
    CStringUtf8 element(const char* x) const { return m_path + "/" + name(x); }

    void chipSet()
    {
        chips::CChipSet& set = m_data.chipSet;
        m_loader.loadImageMatrix(m_path, set.chipImages, name("imgm"));
        m_loader.loadImage(m_path, set.shadow, name("chip_shadow"));
        const CStringUtf8 params = element("params");
        m_loader.tryGetNumberAttribute(params, "chip_v_spacing", set.chipVSpacing);
        m_loader.tryGetNumberAttribute(params, "chip_h_spacing", set.chipHSpacing);
        m_loader.tryGetNumberAttribute(params, "col_v_spacing", set.colVSpacing);
        m_loader.tryGetNumberAttribute(params, "shadow_v_spacing", set.shadowVSpacing);
        m_loader.tryGetBoolAttribute(params, "animate-with-amounts", m_data.animateWithAmounts);
        if (m_loader.needsScaling())
        {
            set.chipVSpacing = m_resizer.scaleHeight(set.chipVSpacing);
            set.chipHSpacing = m_resizer.scaleWidth(set.chipHSpacing);
            set.colVSpacing = m_resizer.scaleHeight(set.colVSpacing);
            set.shadowVSpacing = m_resizer.scaleHeight(set.shadowVSpacing);
        }
    }

    void stackText(chips::CChipStackStyle& style, const CStringUtf8& textPath)
    {
        style.chipSet = &m_data.chipSet;
        loadChipStackText(m_skins, style, textPath);
    }

    // Win and ante chips without an element of their own take the bet chips' text.
    CStringUtf8 textOrBets(const char* x, const CStringUtf8& betText) const
    {
        const CStringUtf8 own = element(x);
        return m_reader.hasNode(own) ? own + "/text" : betText;
    }

    void stackTexts()
    {
        const CStringUtf8 betText = element("bet-chips") + "/text";
        stackText(m_data.betChipsStyle, betText);
        stackText(m_data.winChipsStyle, textOrBets("win-chips", betText));
        stackText(m_data.anteChipsStyle, textOrBets("ante-chips", betText));
        stackText(m_data.potChipsStyle, element("pot-chips") + "/text");
        stackText(m_data.rakeChipsStyle, element("rake-chips") + "/text");
    }

    void rake()
    {
        const bool chinese = CGameParameters::isChineseGame(m_reader.gameType());
        const CXmlElem rake = m_loader.findNode(element(chinese ? "rake-chinese" : "rake"));
        if (m_reader.readScaledPosition(rake.child("pos"), m_data.rakePosition))
            readTextPlacement(rake, m_data.rakeTextPlacement);
    }

    void pots()
    {
        const CXmlElem list = m_loader.findNode(element("pots"));
        // Every child, whatever its name, is a pot.
        for (const TiXmlElement* e = list.node()->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement())
        {
            const CXmlElem pot(e);
            std::int32_t placement = 1;
            readTextPlacement(pot, placement);
            m_data.addPot(potPosition(m_loader, pot), placement);
        }
    }

    void multiPot()
    {
        const CStringUtf8 path = element("multi-pot");
        m_data.multiPot = m_reader.hasNode(path);
        chips::CMultiPotStacks& row = m_data.potRow;
        row.reset();
        if (!m_data.multiPot)
            return;
        const CXmlElem node = m_loader.findNode(path);
        row.vertical = isTrue(node, "vertical");
        row.useChipBackgrounds = isTrue(node, "use-chip-backgrounds");
        row.drawChips = !node.hasAttribute("draw-chips") || isTrue(node, "draw-chips");
        if (node.hasAttribute("divider"))
            row.divider = node.attribute("divider").value();
        // Strict: "12px" is no spacing.
        if (node.hasAttribute("spacing"))
            row.spacing = node.attribute("spacing").value().toInt32(10);
        m_loader.readHorizontalAlignment(row.align, node, "align");
        m_loader.readVerticalAlignment(row.valign, node, "valign");
        m_loader.readFont(node, row.font, "font");
        m_loader.loadImage(path, row.background, "img");
        if (m_loader.needsScaling())
            row.spacing = m_resizer.scaleWidth(row.spacing);
    }

    CTableSkinsManager& m_skins;
    CTableGraphicsDataBase& m_data;
    CTableGraphicsReader m_reader;
    CResLoader& m_loader;
    CStringUtf8 m_path;
    scl::CResizer m_resizer;
};

}  // namespace

void loadTableGraphicsChips(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const CStringUtf8& chipsPath)
{
    const CGameDataHelperBase* helper = data.helper();
    const std::int32_t gameType = helper != nullptr ? helper->tableInfo().m_gameType : 0;
    CChipsLoad(tableSkins, data, chipsPath, gameType).run();
}

void loadChipStackText(CTableSkinsManager& tableSkins, chips::CChipStackStyle& style,
                       const CStringUtf8& textPath)
{
    CResLoader& loader = tableSkins.getResLoader();
    loader.findNode(textPath);
    style.textGap = 0;
    loader.tryGetNumberAttribute(textPath, "vSpace", style.textGap);
    if (loader.needsScaling())
        style.textGap = resizerOf(loader, textPath).scaleHeight(style.textGap);
    style.font = scl::CFontDescription();
    loader.loadFont(textPath, style.font);
    try
    {
        loader.loadImage(textPath, style.textBackground, "img");
    }
    catch (const zad::base::EException&)
    {
        // A text picture that does not load leaves the text without one; the table still loads.
    }
}

}  // namespace Poker::gui
