// The table pictures that depend on the table's state: the table-information picture with a
// Spin&Go prize pool, and the Spin&Go table background.

#include <exception>
#include <map>

#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/picture_font.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 joined(const CStringUtf8& base, const char* tail)
{
    CStringUtf8 path = base;
    path += tail;
    return path;
}

// The index of the table background skin the owner's manager has loaded within the available
// ones; -1 when the owner has none or it is not in the list.
std::int32_t tableBackgroundIndex(const CTableSkinsManager& loader)
{
    const CTableBackgroundSkinsManager* manager =
        CClientTableBackgroundSkinsManager::instance().findManager(loader.owner());
    if (manager == nullptr)
        return -1;
    return indexOfSkin(CTableBackgroundSkinsManager::availableSkins(), manager->skinFolder());
}

}  // namespace

void CGameDataHelperBase::loadTableInfoGraphics(const CStringUtf8& basePath, CTableGraphicsDataBase& drawingData,
                                                CTableSkinsManager& loader) const
{
    const CResLoader& skin = loader.getResLoader();
    const CStringUtf8 node = joined(basePath, "/tablegraphics/table_info");
    const CStringUtf8 characters = joined(node, "/characters");
    scl::CImageWithPoint& picture = drawingData.tableImages[CTableGraphicsDataBase::kTableInfoSlot];
    // Each step works on the picture in place: a step that fails leaves what the steps before
    // it made, and the table is drawn without the prize pool.
    try
    {
        if (!skin.hasNode(characters))
            return;
        skin.loadImageWithPoint(node, picture);
        if (picture.isNull() || m_prizePoolHidden || getTournamentInfo().m_prizeDistribution != 'P')
            return;
        const CSkinLSImpl strings(&loader);
        const CStringUtf8 text = prizePoolText(strings);

        std::map<CStringUtf8, scl::CImage> glyphs;
        skin.loadCharacterImages(characters, glyphs);
        scl::CPictureFont font;
        for (const auto& glyph : glyphs)
            font.setGlyph(glyph.first, glyph.second);
        picture = font.render(text);

        scl::CPosition position;
        if (skin.loadPosition(node, position))
        {
            position.width = picture.width();
            position.height = picture.height();
            picture.setPoint(scl::CPoint(position.left(), position.top()));
        }
    }
    catch (const std::exception&)
    {
        // A skin that cannot draw the prize pool shows the table without it; nothing to report.
    }
}

void CGameDataHelperBase::loadSpinAndGoBackground(const CStringUtf8& basePath, CTableGraphicsDataBase& drawingData,
                                                  CTableSkinsManager& loader) const
{
    const CResLoader& skin = loader.getResLoader();
    const CStringUtf8 node = spinAndGoBackgroundNode(skin, basePath, tableBackgroundIndex(loader));
    if (!skin.hasNode(node))
        return;
    const zad::base::xml::CXmlElem img = skin.findNode(node).findChild("img");
    if (img.isNull())
        return;
    // A "src" is a file below the table skin's folder (the provider roots it there); without
    // one the node path names the picture.
    const CStringUtf8 file = img.hasAttribute("src") ? img.attribute("src").value() : node;
    skin.loadImageFromNode(img, drawingData.tableImages[CTableGraphicsDataBase::kSpinAndGoBackgroundSlot], file);
}

}  // namespace Poker::gui
