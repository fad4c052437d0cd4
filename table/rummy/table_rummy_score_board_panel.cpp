/*
 * Builds the points table of a rummy batch and feeds it to a list view. buildBoard takes the lines
 * and seats from the table's game state into m_board, settles m_layoutSeats from the skin's cell
 * layout, then refreshes the list. The list's callbacks answer from these two members, so both
 * must be set before the list asks for cells. The header callback also reads the current state for
 * the names, so a name can be newer than the points under it. The panel class is a template over
 * its GUI base, and createInstance picks the base by kind.
 */
#include "table/rummy/table_rummy_score_board_panel.h"

#include <string>

#include "base/logging/call_guarded.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "scl/form.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/rummy/table_dialog_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Gives null both when the window has no helper and when its state is absent or of another type,
// so callers need one test. The pointer is borrowed from the helper: use it at once and do not
// store it.
const Poker::CRummyClientGameState* currentState(const ITableDialogRummy& owner)
{
    const Poker::gui::CGameDataHelperRummy* helper = owner.gameDataHelper();
    return helper != nullptr ? dynamic_cast<const Poker::CRummyClientGameState*>(helper->gameState().get()) : nullptr;
}

}  // namespace

Poker::gui::IPokerPanel* ITableRummyScoreBoardPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationPump,
    Poker::gui::CPokerDialogsHolder* dialogsHolder, ITableDialogRummy& owner, const CStringUtf8& nodePrefix)
{
    // Both branches build the same template on another base, so a further kind needs a branch here
    // and an instantiation at the end of the file.
    if (kind == 0)
        return new CTableRummyScoreBoardPanelImpl<Poker::gui::CWidgetPokerPanel>(dataModel, notificationPump,
                                                                                 dialogsHolder, owner, nodePrefix);
    if (kind == 1)
        return new CTableRummyScoreBoardPanelImpl<Poker::gui::CQuickPokerPanel>(dataModel, notificationPump,
                                                                                dialogsHolder, owner, nodePrefix);
    return nullptr;
}

ITableRummyScoreBoardPanel::ITableRummyScoreBoardPanel(ITableDialogRummy& owner, CStringUtf8 nodePrefix)
    : ITableRummyProgressTab(owner, std::move(nodePrefix), kNode)
{
}

ITableRummyScoreBoardPanel::~ITableRummyScoreBoardPanel() = default;

void ITableRummyScoreBoardPanel::setupScoreControls()
{
    setupTabControls(1);
}

void ITableRummyScoreBoardPanel::buildBoard()
{
    // Emptied first, so that without a rummy state the board has no lines or seats instead of
    // those of an earlier build.
    m_board = rummy::CScoreBoard();
    if (const Poker::CRummyClientGameState* state = currentState(m_owner))
        m_board = rummy::scoreBoardOf(*state);
    const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
    // Without a helper the player limit goes to the layout rule as 0.
    const std::int32_t maxPlayers = helper != nullptr ? helper->gameParameters().maxPlayers() : 0;
    Poker::scl::CTouchedListViewSubCell layout;
    if (m_listView != nullptr)
        layout = m_listView->findCellLayout(CStringUtf8());
    // The rule asks through the lambda which named items the cell layout has. fillCell and
    // fillHeaderCell pass the same number to scoreBoardColumnItem, so headings and points land in
    // matching columns.
    m_layoutSeats = rummy::scoreBoardLayoutSeats(m_board.seats.size(), maxPlayers,
                                                 [&layout](const CStringUtf8& name) { return layout.item(name) != nullptr; });
    // Comes last, as the refresh makes the list read m_board and m_layoutSeats again.
    if (ITableDialogCommon::isLive(m_listView.get()))
        m_listView->refresh();
}

std::int32_t ITableRummyScoreBoardPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    (void)list;
    // An empty board gives 0 rows; otherwise rows run from 0 to size - 1, the range fillCell
    // accepts.
    return static_cast<std::int32_t>(m_board.lines.size());
}

void ITableRummyScoreBoardPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                          bool selected, Poker::scl::CTouchedListViewCellData& data)
{
    (void)subCell;
    (void)selected;
    zad::base::callGuarded(
        "ITableRummyScoreBoardPanel::fillCell",
        [&]
        {
            // A foreign list or a row outside the board leaves the cell data as it came. This test
            // is what keeps the index into m_board.lines valid below.
            if (list != m_listView.get() || row < 0 || static_cast<std::size_t>(row) >= m_board.lines.size())
                return;
            const std::size_t line = static_cast<std::size_t>(row);
            Poker::gui::IPokerDialog& self = dialog();
            const Poker::gui::CGameDataHelperRummy* helper = m_owner.gameDataHelper();
            const bool deals = helper != nullptr && helper->tableInfo().m_gameType == 'V';
            if (Poker::scl::CTouchedListViewCellItem* label = data.item("deal"))
            {
                if (line == 0 && deals)
                    label->text = self.getString("dlg.table-rummy-scoreboard.start");
                else if (line + 1 == m_board.lines.size())
                    label->text = self.getString("dlg.table-rummy-scoreboard.total");
                else
                    label->text = CStringUtf8(std::to_string(m_board.lines[line].m_handNumber).c_str());
            }
            for (std::size_t column = 0; column < m_board.seats.size(); ++column)
            {
                Poker::scl::CTouchedListViewCellItem* item =
                    data.item(rummy::scoreBoardColumnItem(column, m_layoutSeats));
                // A skin layout may have no item for this column: the seat is passed over and the
                // others are still filled.
                if (item == nullptr)
                    continue;
                const std::uint32_t seat = m_board.seats[column];
                // The eliminated text takes the place of the points, so the points of such a line
                // are not shown.
                if (rummy::scoreBoardEliminated(m_board, line, seat))
                    item->text = self.getString("dlg.table-rummy-scoreboard.eliminated");
                else
                    item->text = CStringUtf8(std::to_string(m_board.lines[line].resultForSeat(seat).won).c_str());
            }
        });
}

void ITableRummyScoreBoardPanel::fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                                                Poker::scl::CTouchedListViewHeaderCellData& data)
{
    (void)column;
    zad::base::callGuarded(
        "ITableRummyScoreBoardPanel::fillHeaderCell",
        [&]
        {
            if (list != m_listView.get())
                return;
            if (Poker::scl::CTouchedListViewCellItem* label = data.item("deal"))
                label->text = dialog().getString("dlg.table-rummy-scoreboard.deal");
            const Poker::CRummyClientGameState* state = currentState(m_owner);
            for (std::size_t i = 0; i < m_board.seats.size(); ++i)
            {
                Poker::scl::CTouchedListViewCellItem* item = data.item(rummy::scoreBoardColumnItem(i, m_layoutSeats));
                if (item == nullptr)
                    continue;
                // A later state may no longer have a seat of the batch: its name stays empty.
                item->text = CStringUtf8();
                // The map's keys are 8 bits wide. Seat 256 would be cut to 0 and show the name of
                // seat 0, so numbers above 255 keep the empty name.
                if (state == nullptr || m_board.seats[i] > 255)
                    continue;
                const auto found = state->seatsAtBatchStart.find(static_cast<std::uint8_t>(m_board.seats[i]));
                if (found != state->seatsAtBatchStart.end())
                    item->text = found->second;
            }
        });
}

template <typename B>
CStringUtf8 CTableRummyScoreBoardPanelImpl<B>::getCaptionText() const
{
    return this->getString("dlg.table-rummy-scoreboard.caption");
}

template <typename B>
void CTableRummyScoreBoardPanelImpl<B>::initDialog()
{
    // The base goes first, since isValid is asked about its result. If the panel is not valid, the
    // board stays empty and the layout seats stay 0.
    B::initDialog();
    if (B::isValid())
        zad::base::callGuarded("CTableRummyScoreBoardPanelImpl::initDialog", [&] { this->buildBoard(); });
}

// getCaptionText and initDialog are defined in this file and not in the header, so code elsewhere
// can link the template just for the bases listed here.
template class CTableRummyScoreBoardPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTableRummyScoreBoardPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
