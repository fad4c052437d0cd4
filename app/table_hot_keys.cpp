/*
 * Gives the hot-key record its default keys and compares two records by value. The constructor
 * sets only the key texts; the switches and frame colours take their defaults from the class
 * declaration.
 */
#include "app/table_hot_keys.h"

namespace Poker::gui
{

CTableHotKeys::CTableHotKeys()
    : m_check("C"),
      m_fold("F"),
      m_bet("R"),
      m_call("K"),
      m_allIn("A"),
      m_incrementBetAmount("Up"),
      m_decrementBetAmount("Down"),
      m_tableTile("T"),
      m_tableCascade("Q"),
      m_extraEntry("S")
{
}

// Compares field by field, with key texts taken literally, so "f" and "F" differ. A field added to
// the class must be added here too, or a change to it goes unnoticed by both operators.
bool operator==(const CTableHotKeys& a, const CTableHotKeys& b)
{
    return a.m_useHotKeys == b.m_useHotKeys && a.m_useAutoBet == b.m_useAutoBet &&
           a.m_useColoredFrames == b.m_useColoredFrames &&
           a.m_useMoveCursorOnActiveTable == b.m_useMoveCursorOnActiveTable &&
           a.m_activateTableOnMouseMove == b.m_activateTableOnMouseMove && a.m_check == b.m_check &&
           a.m_fold == b.m_fold && a.m_bet == b.m_bet && a.m_call == b.m_call && a.m_allIn == b.m_allIn &&
           a.m_incrementBetAmount == b.m_incrementBetAmount &&
           a.m_decrementBetAmount == b.m_decrementBetAmount && a.m_tableTile == b.m_tableTile &&
           a.m_tableCascade == b.m_tableCascade && a.m_extraEntry == b.m_extraEntry &&
           a.m_activeFrameColor == b.m_activeFrameColor && a.m_nextFrameColor == b.m_nextFrameColor &&
           a.m_insistentFrameColor == b.m_insistentFrameColor;
}

bool operator!=(const CTableHotKeys& a, const CTableHotKeys& b)
{
    return !(a == b);
}

}  // namespace Poker::gui
