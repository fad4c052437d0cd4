// The game data helper's skin nodes and short table texts.

#include <string>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

// Clears both outputs, so text the caller left in them from an earlier call does not survive.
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

// Gives a tail to be appended to a window node, not a full path: six seats give
// "/tablegraphics/tables/table[seats=6]".
CStringUtf8 CGameDataHelperBase::layoutNode() const
{
    return CStringUtf8(("/tablegraphics/tables/table[seats=" + std::to_string(m_tableInfo.m_seats) + "]").c_str());
}

// The suffix follows "_vertical", so on the phone layout "/table" leads to
// "/table_vertical_xphone", or to "/table_xphone" otherwise. The second, plain node is returned
// without asking the skin whether it exists.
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
    // Reported before the orientation is looked at, so a caller asking for a horizontal table
    // still learns that a vertical one is available.
    if (verticalAvailable != nullptr)
        *verticalAvailable = hasVertical;
    if (hasVertical && orientation == 1)
        return vertical;
    CStringUtf8 plain = base;
    plain += suffix;
    return plain;
}

// A preview table tries the preview base first and falls back to the ordinary base when the skin
// lacks the resulting node.
CStringUtf8 CGameDataHelperBase::tableSkinNode(const CResLoader& skin, std::int32_t orientation,
                                               bool* verticalAvailable) const
{
    if (m_isPreview)
    {
        // Kept in a local until the preview node is accepted. After a rejected preview the
        // caller's flag must describe the ordinary node, which the last call fills in.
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
    // Game type 'K' changes just the format string; both amounts are passed either way.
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

// Call this only while m_gameState is set, because gameId is read from it directly.
CStringUtf8 CGameDataHelperBase::handNumberText(const CSkinLS& skin) const
{
    return skin.getStringWithArg(CStringUtf8("dlg.table.tablegraphics.hand-current-val"),
                                 CStringUtf8(std::to_string(m_gameState->gameId).c_str()));
}

// An empty result means there is nothing to show: the pool is hidden, or the tournament's
// m_prizeDistribution is not 'P'.
CStringUtf8 CGameDataHelperBase::prizePoolText(const CSkinLS& skin) const
{
    if (m_prizePoolHidden)
        return CStringUtf8();
    const CTournamentInfoEx tournament = getTournamentInfo();
    if (tournament.m_prizeDistribution != 'P')
        return CStringUtf8();
    std::string prize = Poker::utils::formatAmountInCurrentCurrency(tournament.m_spinTotalPrizeAmount,
                                                                    tournament.m_moneyType, true, true, false)
                            .c_str();
    // "$100" becomes "$ 100"; an amount that does not start with the dollar sign stays as
    // formatted.
    if (!prize.empty() && prize[0] == '$')
        prize.insert(1, " ");
    return skin.getStringWithArg(CStringUtf8("dlg.table.tablegraphics.prize-pool"), CStringUtf8(prize.c_str()));
}

namespace
{

// A node path built from the table's game letter may not parse: then the skin has no such node.
bool skinHas(const CResLoader& skin, const CStringUtf8& path)
{
    try
    {
        return skin.hasNode(path);
    }
    catch (const zad::base::EException&)
    {
        return false;
    }
}

}  // namespace

CStringUtf8 CGameDataHelperBase::spinAndGoBackgroundNode(const CResLoader& skin, const CStringUtf8& basePath,
                                                         std::int32_t backgroundIndex) const
{
    // Index 0 selects bg1, while -1 and anything lower select bg0. Widening to 64 bits before
    // adding 1 keeps the largest 32-bit index from overflowing.
    const std::int64_t index = static_cast<std::int64_t>(backgroundIndex) + 1;
    const std::string node =
        std::string(basePath.c_str()) + "/tablegraphics/spin_and_go_table_bg" + std::to_string(index < 0 ? 0 : index);
    const std::int32_t game = m_gameParameters.gameType();
    // Game 0 is written as a backslash and a zero, because a real NUL character would end the path
    // at that point when it is passed on through c_str().
    const std::string letter = game == 0 ? std::string("\\0") : std::string(1, static_cast<char>(game));
    // The most specific node wins: for game 75 the skin is asked for [game="K"], then for
    // [game=75]. If neither is there, the node without a selector is returned unchecked.
    const CStringUtf8 byLetter((node + "[game=\"" + letter + "\"]").c_str());
    if (skinHas(skin, byLetter))
        return byLetter;
    const CStringUtf8 byCode((node + "[game=" + std::to_string(game) + "]").c_str());
    if (skinHas(skin, byCode))
        return byCode;
    return CStringUtf8(node.c_str());
}

}  // namespace Poker::gui
