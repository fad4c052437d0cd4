/*
 * Builds the rummy table's skin node paths and tells whether a skin carries the rummy variant of a
 * node.
 */
#include "table/gamedata/game_data_helper_rummy.h"

#include "gui/res_loader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

CGameDataHelperRummy::~CGameDataHelperRummy() = default;

CStringUtf8 CGameDataHelperRummy::tableNodeBase(bool preview) const
{
    return CStringUtf8(preview ? "/table_rummy_preview" : "/table_rummy");
}

bool CGameDataHelperRummy::hasRummyVariant(std::int32_t orientation, const CResLoader& skin,
                                           const CStringUtf8& basePath) const
{
    if (!m_hasRummySkin || (orientation != 1 && orientation != 2))
        return false;
    // On the phone layout, "/x" becomes "/x_vertical_rummy_xphone" for orientation 1 and
    // "/x_rummy_xphone" for 2.
    CStringUtf8 node = basePath;
    node += orientation == 1 ? "_vertical_rummy" : "_rummy";
    node += tableNodeSuffix();
    return skin.hasNode(node);
}

}  // namespace Poker::gui
