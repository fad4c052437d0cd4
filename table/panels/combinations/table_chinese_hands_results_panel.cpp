/*
 * Feeds a list and an expand button with the points of a batch of Chinese-poker hands. The list
 * pulls its contents: getCellCount and getSubCellCount give the grid, then fillCell and
 * fillHeaderCell work out each cell afresh from state(), so no points are cached and refreshList
 * is enough after the state changes. m_expanded decides the skin node, the columns and the meaning
 * of a row, so these methods must agree on it. A click on the expand button reaches applyToggle
 * through a deferred call. createControls has to run before setupResultsControls, which
 * dereferences both controls.
 */
#include "table/panels/combinations/table_chinese_hands_results_panel.h"

#include <exception>

#include "app/ui_idiom.h"
#include "gui/poker_panel.h"
#include "gui/skin_color.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/panel_for_kind.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr const char* kChineseHandsResultsPanelNode = "/table_chinese_hands_results";
// A bit of CClientSeat::flags; seatInHand passes over the seats that lack it.
constexpr std::uint32_t kInHandFlag = 0x2;
// The table state from which the hand's results are known.
constexpr std::int32_t kHandOverState = 3;

CStringUtf8 decimal(std::int64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The k-th seat (from 0, in seat order) whose player is in the hand; null when there is none.
const Poker::CClientSeat* seatInHand(const Poker::CClientGameState& state, std::int32_t k)
{
    if (k < 0)
        return nullptr;
    std::int32_t found = 0;
    for (const Poker::CClientSeat& seat : state.seats)
    {
        if ((seat.flags & kInHandFlag) == 0)
            continue;
        // The count rises on seats in the hand only: with such seats at positions 0, 2 and 3, k =
        // 1 gives the seat at position 2.
        if (found++ == k)
            return &seat;
    }
    return nullptr;
}

void setText(Poker::scl::CTouchedListViewCellItem* item, const CStringUtf8& text)
{
    // A null item is ignored, so callers can pass on the result of data.item() unchecked.
    if (item != nullptr)
        item->text = text;
}

}  // namespace

ITableChineseHandsResultsPanel* ITableChineseHandsResultsPanel::create(
    Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData)
{
    return Poker::gui::makePanelForKind<CTableChineseHandsResultsPanelImpl, Poker::gui::CWidgetPokerPanel,
                                        Poker::gui::CQuickPokerPanel, ITableChineseHandsResultsPanel>(
        owner, gameData);
}

// Makes no controls: the back-end subclass calls createControls from its own constructor, where
// the kind is known. gameData may be null, in which case state() is null as well.
ITableChineseHandsResultsPanel::ITableChineseHandsResultsPanel(
    Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData)
    : m_owner(owner), m_gameData(gameData)
{
}

ITableChineseHandsResultsPanel::~ITableChineseHandsResultsPanel() = default;

void ITableChineseHandsResultsPanel::createControls(std::int32_t kind)
{
    m_resultsList.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
    m_btnExpand.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    // A list that is not the Qt Widgets one gives null here and stays as it was created.
    if (auto* widgets = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(m_resultsList.get()))
        widgets->setQuickListMode(true);
}

CStringUtf8 ITableChineseHandsResultsPanel::skinNode() const
{
    // The parts are joined in a fixed order that the skin's node names must follow: expanded on a
    // phone gives "/table_chinese_hands_results_expanded_xphone", with "_vertical" before
    // "_expanded" when the orientation is 1. A skin without the vertical node falls back to the
    // plain one.
    CStringUtf8 suffix = m_expanded ? CStringUtf8("_expanded") : CStringUtf8();
    if (Poker::cc::isPhoneIdiom())
        suffix += "_xphone";
    const CStringUtf8 vertical = CStringUtf8(kChineseHandsResultsPanelNode) + "_vertical" + suffix;
    if (m_orientation == 1 && m_owner.getResLoader().hasNode(vertical))
        return vertical;
    return CStringUtf8(kChineseHandsResultsPanelNode) + suffix;
}

void ITableChineseHandsResultsPanel::setupResultsControls()
{
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&self);
    const CStringUtf8 node = skinNode();
    loader.applyTouchedListViewProperties(form, kListId, node + "/results-list", 0, *m_resultsList);
    // The caption tells what the next click does, so the expanded layout shows the collapse text.
    // It is chosen here, which is why the controls must be set up again after a toggle.
    loader.applyButtonProperties(form, kExpandButtonId, node + "/btn-expand", 0,
                                 self.getString(m_expanded ? "dlg.table-chinese-hands-results.btn-collapse"
                                                           : "dlg.table-chinese-hands-results.btn-expand"),
                                 *m_btnExpand, CStringUtf8(), true);
    // A colour that does not parse keeps the default.
    CStringUtf8 color;
    if (loader.hasNode(node + "/positive-points") &&
        loader.tryGetAttribute(node + "/positive-points", "color", color))
        if (const std::uint32_t parsed = Poker::gui::parseSkinColor(color); parsed != 0)
            m_positiveColor = parsed;
    // The same variable serves both colours, but it is parsed only after a successful read, so the
    // positive colour cannot slip into the negative one.
    if (loader.hasNode(node + "/negative-points") &&
        loader.tryGetAttribute(node + "/negative-points", "color", color))
        if (const std::uint32_t parsed = Poker::gui::parseSkinColor(color); parsed != 0)
            m_negativeColor = parsed;
}

const Poker::CClientGameState* ITableChineseHandsResultsPanel::state() const
{
    // Null without a helper and also when the held state is of another type. The callers fetch the
    // pointer anew each time instead of keeping it.
    return m_gameData != nullptr ? dynamic_cast<const Poker::CClientGameState*>(m_gameData->gameState().get())
                                 : nullptr;
}

std::int32_t ITableChineseHandsResultsPanel::currentHand(const Poker::CClientGameState& state) const
{
    // A hand number beyond the batch counts as its last hand.
    std::uint32_t hand = state.chineseBatchIndex;
    // A count of 0 sets no upper limit here. With a count of 5, an index of 7 becomes 5; without a
    // count it stays 7, and 255 is the cap in either case.
    if (state.chineseBatchCount > 0 && hand > state.chineseBatchCount)
        hand = state.chineseBatchCount;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(hand, 255));
}

void ITableChineseHandsResultsPanel::refreshList()
{
    // A refresh may be asked for before the list has a valid window; it is then dropped.
    Poker::scl::IWindow* window = m_resultsList ? m_resultsList->listWindow() : nullptr;
    if (window != nullptr && window->isValid())
        m_resultsList->refresh();
}

std::int32_t ITableChineseHandsResultsPanel::getSubCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    const Poker::CClientGameState* current = state();
    const std::int32_t seats = current != nullptr ? static_cast<std::int32_t>(current->numSeatsInGame()) : 0;
    // The expanded layout has one more column, for the hand number, in front of the players.
    return seats + (m_expanded ? 1 : 0);
}

std::int32_t ITableChineseHandsResultsPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    const Poker::CClientGameState* current = state();
    if (panelHidden() || current == nullptr)
        return 0;
    // The result counts cells, not rows. With three players and hand 5 still being played, the
    // expanded list has 4 columns and 4 finished hands, so 16 cells; collapsed it is the single
    // row of 3.
    const std::int32_t perRow = getSubCellCount(list);
    if (!m_expanded)
        return perRow;
    std::int32_t hands = currentHand(*current);
    if (current->tableState < kHandOverState && hands >= 1)
        --hands;
    return hands * perRow;
}

void ITableChineseHandsResultsPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                              std::int32_t column, bool selected,
                                              Poker::scl::CTouchedListViewCellData& data)
{
    (void)list;
    (void)selected;
    const Poker::CClientGameState* current = state();
    if (current == nullptr)
        return;
    Poker::scl::CTouchedListViewCellItem* item = data.item("leftText");
    const std::int32_t hand = currentHand(*current);
    const bool playing = current->tableState < kHandOverState;
    std::int32_t r = row;
    if (!m_expanded)
    {
        // r is a hand index from 0, and handResultsFor takes r + 1. Collapsed, the row is replaced
        // by the latest finished hand: with hand 5 over, r is 4 and hand 5 is shown; while it is
        // played, r drops to 3 and hand 4 is shown.
        r = hand - 1;
        if (r > 0 && playing)
            --r;
    }
    const Poker::CChineseHandResults results = current->handResultsFor(r + 1);
    if (m_expanded && column == 0)
    {
        setText(item, decimal(results.handNumber));
        return;
    }
    // Only the first hand, still being played, has no earlier result to show. For hand 1, r is 0
    // and 1 >= 1 holds; for hand 2, r is also 0 but 1 >= 2 fails, so the points of hand 1 appear.
    if (r < 1 && r + 1 >= hand && playing)
    {
        setText(item, dialog().getString("common-string.none-value"));
        return;
    }
    const Poker::CClientSeat* seat = seatInHand(*current, m_expanded ? column - 1 : column);
    const std::int32_t points = seat != nullptr ? results.scoreOf(seat->id) : 0;
    // Negative numbers bring their own sign. Zero is written "+0" and keeps the colour the item
    // already has, as does a column for which no seat is found.
    setText(item, points >= 0 ? CStringUtf8("+") + decimal(points) : decimal(points));
    if (item != nullptr && points != 0)
        item->color = points > 0 ? m_positiveColor : m_negativeColor;
}

bool ITableChineseHandsResultsPanel::hasHeader(Poker::scl::ITouchedListView* list)
{
    (void)list;
    return true;
}

void ITableChineseHandsResultsPanel::fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                                                    Poker::scl::CTouchedListViewHeaderCellData& data)
{
    (void)list;
    Poker::scl::CTouchedListViewCellItem* item = data.item("text");
    if (item == nullptr)
        return;
    if (m_expanded && column == 0)
    {
        item->text = dialog().getString("dlg.table-chinese-hands-results.header.hand-number");
        return;
    }
    // Must match the mapping in fillCell, or names would stand over another player's points.
    const std::int32_t k = m_expanded ? column - 1 : column;
    const Poker::CClientGameState* current = state();
    if (const Poker::CClientSeat* seat = current != nullptr ? seatInHand(*current, k) : nullptr)
        item->text = dialog().getStringWithArg("dlg.table-chinese-hands-results.header.player",
                                               Poker::utils::displayedPlayerName(seat->nk, seat->dn));
    // Reached when no seat was found and also when the seat's displayed name is empty; the number
    // put in its place counts from 0.
    if (item->text.empty())
        item->text =
            dialog().getStringWithArg("dlg.table-chinese-hands-results.header.anonimus-player", decimal(k));
}

void ITableChineseHandsResultsPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row,
                                                 std::int32_t column, const Poker::scl::CPoint& point)
{
    (void)row;
    (void)column;
    (void)point;
    // A click has no other effect than to leave nothing selected.
    if (list != nullptr)
        list->clearSelection();
}

void ITableChineseHandsResultsPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window == nullptr)
        return;
    if (window->controlId() == kExpandButtonId)
    {
        // Toggling sets up the clicked button again, so it waits until the button's own click
        // handling has returned.
        dialog().postDeferredCall([this] { toggleExpanded(); }, true);
        return;
    }
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
        form->showError(CStringUtf8("Not implemented yet!"), window->text());
}

void ITableChineseHandsResultsPanel::applyToggle(Poker::scl::IWindow* parent)
{
    // The flip comes first because skinNode reads m_expanded, and the new layout has to be taken
    // from the new node.
    m_expanded = !m_expanded;
    Poker::gui::IPokerDialog& self = dialog();
    Poker::gui::CResLoader& loader = self.getResLoader();
    const bool scaling = loader.needsScaling();
    if (!scaling)
        self.updateScreenSizes(parent);
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(&self);
    try
    {
        if (panel != nullptr)
            loader.applyPanelProperties(parent, -1, 0, *panel);
        // Only a loader that does not scale needs the screen sizes updated before the node is
        // applied and the layout redone after it.
        if (!scaling)
            self.relayout(parent);
        refreshList();
    }
    catch (const std::exception& error)
    {
        if (!scaling)
            self.relayout(parent);
        auto* form = dynamic_cast<Poker::scl::IForm*>(&self);
        if (form != nullptr)
            form->showError(self.getString(CStringUtf8(error.what())), CStringUtf8("Vantor Poker"));
        auto* window = dynamic_cast<Poker::scl::IWindow*>(&self);
        // Validity is tested after the error has been shown, so a window that is gone by then is
        // not closed again.
        if (form != nullptr && window != nullptr && window->isValid())
            form->close(0);
    }
}

}  // namespace Poker::forms
