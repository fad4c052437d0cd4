// The game data helper's skin nodes and short table texts.

#include <string>

#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "table/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

// Both strings are emptied, so a caller that reuses its buffers is not left with the texts of an
// earlier hand.
void CGameDataHelperBase::combinationTexts(CStringUtf8& outHigh, CStringUtf8& outLow) const
{
    outHigh.clear();
    outLow.clear();
}

CStringUtf8 CGameDataHelperBase::tableNodeBase(bool preview) const
{
    return CStringUtf8(preview ? "/table_preview" : "/table");
}

CStringUtf8 CGameDataHelperBase::tableNodeSuffix() const
{
    return CStringUtf8(m_isPhoneLayout ? "_xphone" : "");
}

CStringUtf8 CGameDataHelperBase::layoutNode() const
{
    return CStringUtf8(("/tablegraphics/tables/table[seats=" + std::to_string(m_tableInfo.m_seats) + "]").c_str());
}

// The suffix goes after "_vertical": base "/table" on a phone layout gives
// "/table_vertical_xphone", and the plain node is "/table_xphone". The suffix and layout come from
// tableNodeSuffix and layoutNode, so a subclass that overrides those changes the path looked up
// here.
CStringUtf8 CGameDataHelperBase::tableSkinNodeAt(const CResLoader& skin, const CStringUtf8& base,
                                                 std::int32_t orientation, bool* verticalAvailable) const
{
    const CStringUtf8 suffix = tableNodeSuffix();
    CStringUtf8 vertical = base;
    vertical += "_vertical";
    vertical += suffix;
    CStringUtf8 layout = vertical;
    layout += layoutNode();
    // The vertical node alone is not enough: it must lay out this table's seat count.
    const bool hasVertical = skin.hasNode(vertical) && skin.hasNode(layout);
    // Reported whatever the orientation, so a caller drawing the plain table still learns that a
    // vertical one exists.
    if (verticalAvailable != nullptr)
        *verticalAvailable = hasVertical;
    if (hasVertical && orientation == 1)
        return vertical;
    // The plain node is returned without a lookup in the skin; the caller has to cope with a node
    // that is not there.
    CStringUtf8 plain = base;
    plain += suffix;
    return plain;
}

CStringUtf8 CGameDataHelperBase::tableSkinNode(const CResLoader& skin, std::int32_t orientation,
                                               bool* verticalAvailable) const
{
    if (m_isPreview)
    {
        // The preview's answer stays in a local until its node is known to exist. When it does
        // not, the ordinary table below is used, and verticalAvailable then describes that table
        // and not the preview.
        bool previewVertical = false;
        const CStringUtf8 preview = tableSkinNodeAt(skin, tableNodeBase(true), orientation, &previewVertical);
        if (skin.hasNode(preview))
        {
            if (verticalAvailable != nullptr)
                *verticalAvailable = previewVertical;
            return preview;
        }
    }
    return tableSkinNodeAt(skin, tableNodeBase(false), orientation, verticalAvailable);
}

CStringUtf8 CGameDataHelperBase::stakesText(const CSkinLS& skin) const
{
    const std::int32_t moneyType = m_tableInfo.m_moneyType;
    // The ante-only format gets the same two amounts as the other one, so the arguments need no
    // branch of their own.
    const char* key =
        m_tableInfo.m_gameType == 'K' ? "common-string.table-stakes-ante-only-fmt" : "common-string.table-stakes-fmt";
    return skin.getStringWithArgs(
        CStringUtf8(key), Poker::utils::formatAmountInCurrentCurrency(m_tableInfo.m_blinds[0], moneyType, true, true, false),
        Poker::utils::formatAmountInCurrentCurrency(m_tableInfo.m_blinds[1], moneyType, true, true, false));
}

CStringUtf8 CGameDataHelperBase::windowCaption(const CSkinLS& /*skin*/, const CStringUtf8& name) const
{
    return name;
}

CStringUtf8 CGameDataHelperBase::handNumberText(const CSkinLS& skin) const
{
    return skin.getStringWithArg(CStringUtf8("dlg.table.tablegraphics.hand-current-val"),
                                 CStringUtf8(std::to_string(m_gameState->gameId).c_str()));
}

}  // namespace Poker::gui
