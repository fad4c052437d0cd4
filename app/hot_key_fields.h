#pragma once

// The table hot-key option names with the fields of `CTableHotKeys` they fill, in the order their
// keys are read and sent. Shared by the kept options and the server-kept option list. Internal to
// app/.
#include <cstdint>

#include "app/table_hot_keys.h"
#include "base/string_utf8.h"

namespace Poker::cc::hotkeys
{

struct Flag
{
    const char* key;
    bool Poker::gui::CTableHotKeys::*field;
};
inline constexpr Flag kFlags[] = {
    {"TableHotKeys_UseHotKeys", &Poker::gui::CTableHotKeys::m_useHotKeys},
    {"TableHotKeys_UseAutoBet", &Poker::gui::CTableHotKeys::m_useAutoBet},
    {"TableHotKeys_UseMoveCursorOnActiveTable", &Poker::gui::CTableHotKeys::m_useMoveCursorOnActiveTable},
    {"TableHotKeys_UseColoredFrames", &Poker::gui::CTableHotKeys::m_useColoredFrames},
    {"TableHotKeys_ActivateTableOnMouseMove", &Poker::gui::CTableHotKeys::m_activateTableOnMouseMove},
};

struct Text
{
    const char* key;
    zad::base::CStringUtf8 Poker::gui::CTableHotKeys::*field;
};
// The key sequences without the extra entry's, which only some rooms keep.
inline constexpr Text kSequences[] = {
    {"TableHotKeys_CheckHotKeySequence", &Poker::gui::CTableHotKeys::m_check},
    {"TableHotKeys_FoldHotKeySequence", &Poker::gui::CTableHotKeys::m_fold},
    {"TableHotKeys_BetHotKeySequence", &Poker::gui::CTableHotKeys::m_bet},
    {"TableHotKeys_CallHotKeySequence", &Poker::gui::CTableHotKeys::m_call},
    {"TableHotKeys_AllInHotKeySequence", &Poker::gui::CTableHotKeys::m_allIn},
    {"TableHotKeys_IncrementBetAmountHotKeySequence", &Poker::gui::CTableHotKeys::m_incrementBetAmount},
    {"TableHotKeys_DecrementBetAmountHotKeySequence", &Poker::gui::CTableHotKeys::m_decrementBetAmount},
    {"TableHotKeys_TableTileHotKeySequence", &Poker::gui::CTableHotKeys::m_tableTile},
    {"TableHotKeys_TableCascadeHotKeySequence", &Poker::gui::CTableHotKeys::m_tableCascade},
};
inline constexpr Text kExtraEntry{"TableHotKeys_ExtraEntryHotKeySequence", &Poker::gui::CTableHotKeys::m_extraEntry};

struct Color
{
    const char* key;
    std::uint32_t Poker::gui::CTableHotKeys::*field;
};
inline constexpr Color kColors[] = {
    {"TableHotKeys_ActiveFrameColor", &Poker::gui::CTableHotKeys::m_activeFrameColor},
    {"TableHotKeys_NextFrameColor", &Poker::gui::CTableHotKeys::m_nextFrameColor},
    {"TableHotKeys_InsistentFrameColor", &Poker::gui::CTableHotKeys::m_insistentFrameColor},
};

}  // namespace Poker::cc::hotkeys
