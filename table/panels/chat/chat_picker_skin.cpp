/*
 * Turns raw skin attributes and list positions into bounded numbers that the chat pickers can use,
 * and finds the skin manager for a table. The functions keep no state. Count functions say how
 * many cells a list has, and index functions map a touched cell back to a phrase or emoji. An
 * index is checked only for negative input, so the caller compares it with the current list size.
 */
#include "table/panels/chat/chat_picker_skin.h"

#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "app/manager/app_manager.h"
#include "config/qt_text.h"
#include "gui/skins_manager.h"
#include "scl/control_text.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

std::vector<CXmlElem> childElements(const CXmlElem& parent)
{
    std::vector<CXmlElem> children;
    if (parent.isNull())
        return children;
    // Walking element to element passes over text and comments in the XML, so each entry wraps a
    // real element.
    for (const TiXmlElement* child = parent.node()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        children.emplace_back(child);
    return children;
}

bool parseDecimal(const CStringUtf8& text, std::int64_t& value)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    if (begin == end)
        return false;
    std::int64_t parsed = 0;
    // from_chars accepts neither leading spaces nor a plus sign and stops at the first character
    // that doesn't fit. "12a" parses as 12 with ptr on the "a", so comparing ptr with end rejects
    // it. On failure `value` keeps what the caller had in it.
    const std::from_chars_result result = std::from_chars(begin, end, parsed, 10);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

std::int32_t columnCountOf(const CStringUtf8& text)
{
    std::int64_t value = 0;
    if (!parseDecimal(text, value) || value < 1 || value > std::numeric_limits<std::int32_t>::max())
        return 1;
    return static_cast<std::int32_t>(value);
}

Poker::gui::CTableSkinsManager* pickerTableSkins(const Poker::gui::CGameDataHelperBase* helper)
{
    // Without a helper the lookup uses id 0 in the ordinary registry.
    std::uint32_t tableId = 0;
    bool chinese = false;
    if (helper != nullptr)
    {
        tableId = helper->tableInfo().m_id;
        chinese = Poker::cc::CAppManager::chinesePokerEnabled() &&
                  Poker::gui::CGameDataHelper::isChineseGameType(helper->tableInfo().m_gameType);
    }
    Poker::gui::CClientTableSkinsManager& registry = chinese ? Poker::gui::CClientTableSkinsManager::chineseInstance()
                                                             : Poker::gui::CClientTableSkinsManager::instance();
    // The registry keys its managers by owner; a table's manager is kept under its id.
    return registry.find(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId)));
}

CStringUtf8 plainCellText(const CStringUtf8& text)
{
    if (!Poker::scl::CControlText::isRichText(text))
        return text;
    // Escaping alone would show the entities literally, as the text would no longer count as rich;
    // the span keeps it rich so that they are decoded. "<b>hi</b>" becomes
    // "<span>&lt;b&gt;hi&lt;/b&gt;</span>" and shows its tags.
    const QString escaped = Poker::common::toQString(text).toHtmlEscaped();
    return Poker::common::fromQString(QStringLiteral("<span>") + escaped + QStringLiteral("</span>"));
}

std::int32_t fastMessageCellCount(std::size_t phrases)
{
    // Adding the remainder rounds up without the overflow that phrases + 1 could have: 5 gives 2 +
    // 1 = 3.
    const std::size_t cells = phrases / 2 + phrases % 2;
    return static_cast<std::int32_t>(std::min<std::size_t>(cells, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t fastMessageSubCellCount(std::size_t phrases, bool horizontal)
{
    return horizontal ? fastMessageCellCount(phrases) : 1;
}

std::int32_t fastMessageCell(std::int32_t row, std::int32_t subCell, bool horizontal)
{
    return horizontal ? subCell : row;
}

std::int32_t fastMessageHalf(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    return x >= 0 && y >= 0 && x < w && y < h ? 1 : 2;
}

std::int64_t fastMessagePhrase(std::int32_t cell, std::int32_t half)
{
    if (cell < 0 || (half != 1 && half != 2))
        return -1;
    // Widened before doubling, so a large cell number can't overflow 32 bits. Cell 2, half 2 gives
    // 5.
    return std::int64_t{cell} * 2 + (half == 2 ? 1 : 0);
}

std::int32_t seatEmojiRowCount(std::size_t count, std::int32_t columns)
{
    const std::size_t perRow = static_cast<std::size_t>(std::max(columns, 1));
    const std::size_t rows = count / perRow + (count % perRow != 0 ? 1 : 0);
    return static_cast<std::int32_t>(std::min<std::size_t>(rows, std::numeric_limits<std::int32_t>::max()));
}

// With 7 emoji in 3 columns there are 3 rows. Cell (1, 2) is 1 × 3 + 2 = 5 in a vertical list and
// 1 + 2 × 3 = 7 in a horizontal one, which lies past the last emoji, number 6.
std::int64_t seatEmojiIndex(std::int32_t row, std::int32_t subCell, std::int32_t columns, std::int32_t rows,
                            bool horizontal)
{
    if (row < 0 || subCell < 0)
        return -1;
    if (horizontal)
        return std::int64_t{row} + std::int64_t{subCell} * std::max(rows, 0);
    return std::int64_t{row} * std::max(columns, 1) + subCell;
}

}  // namespace Poker::forms
