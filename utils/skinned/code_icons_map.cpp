/*
 * Builds a lookup from code texts to pictures cut from one skin image strip, as the node's "row"
 * elements assign them. A load replaces the whole map, and find then hands out shared pointers, so
 * a picture already handed out survives a later load.
 */
#include "utils/skinned/code_icons_map.h"

#include <tinyxml.h>

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace Poker::utils
{

using Poker::scl::CImage;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

zad::base::logging::CLogger g_logger("Client.CodeIconsMap");

}  // namespace

void CCodeIconsMap::load(const Poker::gui::CResLoader& resLoader, const CStringUtf8& nodePath)
{
    // Clearing first means that each early return below leaves an empty map and not the icons of
    // the previous load.
    m_icons.clear();
    if (nodePath.empty())
        return;
    Poker::scl::CImageList matrix;
    if (!resLoader.loadImageMatrix(nodePath, matrix, "icons") || !matrix.isValid())
        return;
    const CXmlElem rows = resLoader.findNode(nodePath + "/rows");
    // Filled apart, so that a row that raises leaves the map empty rather than half read.
    std::map<CStringUtf8, std::shared_ptr<CImage>> icons;
    std::int32_t coded = 0;
    for (const TiXmlElement* child = rows.node() != nullptr ? rows.node()->FirstChildElement("row") : nullptr;
         child != nullptr; child = child->NextSiblingElement("row"))
    {
        const CXmlElem row(child);
        if (!row.hasAttribute("code"))
            continue;
        const CStringUtf8 code = row.attribute("code").value();
        // Without "idx" a row takes its position among the rows that have a code, counting those
        // with an explicit "idx". Three coded rows with no idx, idx 5 and no idx use pictures 0, 5
        // and 2.
        const std::int32_t index = row.hasAttribute("idx") ? row.attribute("idx").value().toInt32() : coded;
        // Counted before the range check, so a row skipped there does not shift the rows after it.
        ++coded;
        // The skin's rows are checked against its strip: a row past it has no picture.
        if (index < 0 || index >= matrix.rows())
        {
            if (g_logger.level() <= zad::base::logging::kLevelWarn)
            {
                CStringUtf8 text("No picture for the code row ");
                text << index;
                text += " of ";
                text += nodePath;
                g_logger.log(zad::base::logging::kLevelWarn, text.c_str());
            }
            continue;
        }
        // A code that appears twice keeps the picture of its last valid row.
        icons[code] = std::make_shared<CImage>(matrix.at(0, index));
    }
    m_icons.swap(icons);
}

std::shared_ptr<CImage> CCodeIconsMap::find(const CStringUtf8& code) const
{
    // Looked up with find because operator[] would add an empty entry for an unknown code. Callers
    // get a null pointer for such a code and must test for it.
    const auto found = m_icons.find(code);
    return found != m_icons.end() ? found->second : std::shared_ptr<CImage>();
}

}  // namespace Poker::utils
