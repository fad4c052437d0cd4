/*
 * Turns the skin's emoji set into a touch list, and a tap on a cell into a post to the table.
 * setupList gives each accepted emoji a running number, which is both its index in m_pictureRows
 * and its key in m_emojiIds. The list calls back with a row and a sub-cell, and emojiIndex turns
 * these into that number. fillCell then uses it to find the picture, and onCellClick to find the
 * id to post. Both rely on the column count, row count and orientation left by the last setupList.
 */
#include "table/panels/chat/seat_emoji_panel.h"

#include <limits>

#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/chat/chat_picker_skin.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

// Neither pointer is owned, so both objects must outlive the panel. The list is created by the
// derived template, which knows the back end's kind.
ISeatEmojiPanel::ISeatEmojiPanel(Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                                 const CStringUtf8& nodePrefix)
    : m_resLoader(loader), m_gameDataHelper(helper), m_nodePrefix(nodePrefix)
{
}

ISeatEmojiPanel::~ISeatEmojiPanel() = default;

// A missing panel node throws, while a missing "list-view" node just ends the set-up with no
// emoji, so getCellCount then gives 0.
void ISeatEmojiPanel::setupList(Poker::scl::IWindow* form, Poker::gui::CResLoader& loader, const CStringUtf8& node)
{
    // Both containers are emptied together, as a second run would otherwise append rows behind the
    // old ones and break the shared numbering.
    m_pictureRows.clear();
    m_emojiIds.clear();
    if (!loader.hasNode(node))
        throw zad::base::xml::EXmlNullNode();
    const CStringUtf8 listNode = node + "/list-view";
    if (!loader.hasNode(listNode))
        return;
    m_pictures.clear();
    // The set is looked up under the opener's prefix, beside the panel's own node and not below
    // it.
    const CXmlElem set = loader.hasNode(m_nodePrefix + "/seat_emoji") ? loader.findNode(m_nodePrefix + "/seat_emoji")
                                                                      : CXmlElem();
    if (!set.isNull() && loader.readImageMatrix(set, m_pictures))
    {
        // Advances only for accepted children, so the numbers have no gaps: if the second of three
        // children lacks an "id", the other two become 0 and 1.
        std::int32_t number = 0;
        for (const CXmlElem& element : childElements(set))
        {
            if (!element.hasAttribute("id") || !element.hasAttribute("imgIndex"))
                continue;
            // Parsed as 64-bit so that the range checks come before the casts; 4294967296 would
            // otherwise narrow to the id 0.
            std::int64_t id = 0;
            std::int64_t row = 0;
            // An id that is no unsigned 32-bit number, or a row that is no number, is a skin
            // error: the emoji is left out.
            if (!parseDecimal(element.attribute("id").value(), id) ||
                !parseDecimal(element.attribute("imgIndex").value(), row) || id < 0 ||
                id > std::numeric_limits<std::uint32_t>::max() || row < std::numeric_limits<std::int32_t>::min() ||
                row > std::numeric_limits<std::int32_t>::max())
                continue;
            // Only -1 drops an emoji because of its row. A row of -2 keeps its number and id, and
            // fillCell leaves its picture empty.
            if (id == 0 || row == -1)
                continue;
            m_emojiIds[number] = static_cast<std::uint32_t>(id);
            m_pictureRows.push_back(static_cast<std::int32_t>(row));
            ++number;
        }
    }
    if (m_list == nullptr)
        return;
    loader.applyTouchedListViewProperties(form, -1, listNode, 0, *m_list);
    const CXmlElem listElement = loader.findNode(listNode);
    m_columnCount = columnCountOf(listElement.hasAttribute("columnCount") ? listElement.attribute("columnCount").value()
                                                                          : CStringUtf8());
    // Needs the column count computed just above, so the two must be updated together and in this
    // order.
    m_rowCount = seatEmojiRowCount(m_pictureRows.size(), m_columnCount);
    // Without the attribute the list keeps the orientation it has; any value other than exactly
    // "true" switches it to vertical.
    if (listElement.hasAttribute("horizontal"))
        m_list->setHorizontal(listElement.attribute("horizontal").value() == CStringUtf8("true"));
    // Comes after the counts and the orientation are set, because emojiIndex combines all three
    // when the list asks for cells.
    m_list->refresh();
    if (Poker::scl::IWindow* window = m_list->listWindow(); window != nullptr && window->isValid())
        window->update();
}

bool ISeatEmojiPanel::horizontal() const
{
    return m_list != nullptr && m_list->isHorizontal();
}

std::int64_t ISeatEmojiPanel::emojiIndex(std::int32_t row, std::int32_t subCell) const
{
    return seatEmojiIndex(row, subCell, m_columnCount, m_rowCount, horizontal());
}

std::int32_t ISeatEmojiPanel::getCellCount(Poker::scl::ITouchedListView*)
{
    return static_cast<std::int32_t>(m_pictureRows.size());
}

std::int32_t ISeatEmojiPanel::getSubCellCount(Poker::scl::ITouchedListView*)
{
    return m_columnCount;
}

void ISeatEmojiPanel::fillCell(Poker::scl::ITouchedListView*, std::int32_t row, std::int32_t subCell, bool,
                               Poker::scl::CTouchedListViewCellData& data)
{
    // The returns below leave only the lambda, with the cell data as the list passed it in.
    zad::base::callGuarded("ISeatEmojiPanel::fillCell", [&] {
        const std::int64_t index = emojiIndex(row, subCell);
        if (index < 0 || index >= static_cast<std::int64_t>(m_pictureRows.size()))
            return;
        const std::int32_t pictureRow = m_pictureRows[static_cast<std::size_t>(index)];
        // The picture is taken from column 0, so the matrix needs at least one column as well as
        // the wanted row.
        if (pictureRow < 0 || pictureRow >= m_pictures.rows() || m_pictures.columns() < 1)
            return;
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("leftImage"))
            item->image = m_pictures.at(0, pictureRow);
    });
}

void ISeatEmojiPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                  const Poker::scl::CPoint&)
{
    // A click from another list neither posts nor closes.
    if (list != m_list.get())
        return;
    zad::base::callGuarded("ISeatEmojiPanel::onCellClick", [&] {
        Poker::gui::IPokerDialog& dialog = pickerDialog();
        const std::int64_t index = emojiIndex(row, subCell);
        // The upper bound is tested before the index is narrowed to the map's key type; 4294967296
        // would otherwise become 0 and match the first emoji.
        const auto found = index >= 0 && index <= std::numeric_limits<std::int32_t>::max()
                               ? m_emojiIds.find(static_cast<std::int32_t>(index))
                               : m_emojiIds.end();
        if (found != m_emojiIds.end() && m_gameDataHelper != nullptr)
        {
            const auto& state = m_gameDataHelper->gameState();
            // The seat is read at the moment of the tap, as it may have been lost since the picker
            // opened. A missing game state counts as not seated.
            const bool seated = state != nullptr && state->clientIdx != Poker::CClientGameStateBase::kNoSeat;
            Poker::cdm::CClientDataModel* model = dialog.sink().dataModel();
            if (seated && model != nullptr)
                model->requestPostSeatEmoji(m_gameDataHelper->tableInfo().m_id, m_gameDataHelper->playerEntryIdx(),
                                            found->second, static_cast<Poker::cc::IQueuedNotificationSink*>(&dialog));
        }
        // Also reached when nothing was posted, for example for a cell without an emoji or a
        // player without a seat.
        dialog.postClose(1);
    });
}

// The caller takes over the new object; nothing here keeps a pointer to it.
ISeatEmojiPanel* ISeatEmojiPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 Poker::gui::CResLoader* loader,
                                                 Poker::gui::CGameDataHelperBase* helper,
                                                 const CStringUtf8& nodePrefix)
{
    switch (kind)
    {
        case 0:
            return new CSeatEmojiPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, loader, helper,
                                                                          nodePrefix);
        case 1:
            return new CSeatEmojiPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, loader, helper,
                                                                         nodePrefix);
        // The features picker passes -1 when its dialog is no window, and that ends here.
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
