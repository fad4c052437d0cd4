#pragma once

#include <cstdint>

namespace Poker
{
class CClientGameStateBase;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CResLoader;
}  // namespace Poker::gui

namespace Poker::forms
{

// The marks the hand replay and the table preview set on their poker helper once it is made: the
// Chinese layout for a Chinese-poker game when the skin has "/table_chinese" (or, on the phone,
// "/table_chinese_xphone"), and on the phone the phone layout when the skin has its node. A helper
// of another kind is left alone.
void markTableLayout(Poker::gui::CGameDataHelperBase* helper, const Poker::gui::CResLoader& skin);

// The pointer over a seat of those windows: over the client's own seat whose cards only the helper
// still holds, the own-cards mark goes on, elsewhere off. True when the mark changed (the scene
// then redraws).
bool markOwnSeatHovered(Poker::gui::CGameDataHelperBase* helper, const Poker::CClientGameStateBase* state,
                        std::int32_t seat);

}  // namespace Poker::forms
