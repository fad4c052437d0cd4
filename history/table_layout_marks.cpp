// The layout and own-seat marks the replay and the preview share.

#include "history/table_layout_marks.h"

#include "app/ui_idiom.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "table/gamedata/game_data_helper.h"

namespace Poker::forms
{

// Sets display marks on a table's helper: markTableLayout derives the layout marks from game,
// device and skin, and markOwnSeatHovered follows the pointer and reports a change.
void markTableLayout(Poker::gui::CGameDataHelperBase* base, const Poker::gui::CResLoader& skin)
{
    auto* helper = dynamic_cast<Poker::gui::CGameDataHelper*>(base);
    if (helper == nullptr)
        return;
    const bool phone = Poker::cc::isPhoneIdiom();
    const bool chinese = Poker::gui::CGameDataHelper::isChineseGameType(helper->tableInfo().m_gameType);
    if (chinese && (skin.hasNode("/table_chinese") || (phone && skin.hasNode("/table_chinese_xphone"))))
        helper->setHasChineseSkin(true);
    // A Chinese game on the phone looks only for its own node: with just "/table_xphone" in the
    // skin the phone layout stays off.
    if (phone && skin.hasNode(chinese ? "/table_chinese_xphone" : "/table_xphone"))
        helper->setPhoneLayout(true);
}

bool markOwnSeatHovered(Poker::gui::CGameDataHelperBase* helper, const Poker::CClientGameStateBase* state,
                        std::int32_t seat)
{
    if (helper == nullptr || state == nullptr)
        return false;
    const auto* poker = dynamic_cast<const Poker::gui::CGameDataHelper*>(helper);
    // The sign is tested before the cast, since -1 would turn into 4294967295.
    const bool own = seat >= 0 && static_cast<std::uint32_t>(seat) == state->clientIdx && poker != nullptr &&
                     poker->hasStoredCardsOnly(state->clientIdx);
    // An unchanged mark returns false, so moving within one seat causes no redraw.
    if (own == helper->clientSeatHovered())
        return false;
    helper->setClientSeatHovered(own);
    return true;
}

}  // namespace Poker::forms
