#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{

// The table hot keys: whether keyboard shortcuts act on the tables, the key sequence of each table
// action, and the colours of the frames that mark the tables waiting for the player. Held by every
// option holder and copied as a whole. Key sequences are texts ("Ctrl+F", "Up") that the table
// windows interpret; the record keeps whatever text it is given.
class CTableHotKeys
{
public:
    // The five switches off, "C" "F" "R" "K" "A" "Up" "Down" "T" "Q" "S", every frame light grey.
    CTableHotKeys();

    bool m_useHotKeys = false;
    bool m_useAutoBet = false;
    bool m_useColoredFrames = false;
    bool m_useMoveCursorOnActiveTable = false;
    bool m_activateTableOnMouseMove = false;

    zad::base::CStringUtf8 m_check;
    zad::base::CStringUtf8 m_fold;
    zad::base::CStringUtf8 m_bet;
    zad::base::CStringUtf8 m_call;
    zad::base::CStringUtf8 m_allIn;
    zad::base::CStringUtf8 m_incrementBetAmount;
    zad::base::CStringUtf8 m_decrementBetAmount;
    zad::base::CStringUtf8 m_tableTile;
    zad::base::CStringUtf8 m_tableCascade;
    zad::base::CStringUtf8 m_extraEntry;

    // 32-bit colour words as the settings store keeps them; 0 draws no frame.
    static constexpr std::uint32_t kDefaultFrameColor = 0xffd3d3d3u;
    std::uint32_t m_activeFrameColor = kDefaultFrameColor;
    std::uint32_t m_nextFrameColor = kDefaultFrameColor;
    std::uint32_t m_insistentFrameColor = kDefaultFrameColor;
};

bool operator==(const CTableHotKeys& a, const CTableHotKeys& b);
bool operator!=(const CTableHotKeys& a, const CTableHotKeys& b);

}  // namespace Poker::gui
