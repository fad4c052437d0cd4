// The details panels of the club game results window: one table's or one tournament's players.

#include "history/game_results_details_panel.h"

#include <algorithm>
#include <limits>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "history/game_results_cells.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Shows one club result as captioned values over a list of its players. The base class owns the
// controls and the refresh path; the table and tournament classes each keep a private record and
// supply valueText, applyMessage and the grid's rows. A record comes in through the constructor,
// show or a matching message, and passes through refillFrom, which sorts the players before
// anything reads them. showValues then writes the statics and has the grid read its rows again.
// Each class accepts messages for its own record's id only.
constexpr std::uint32_t kGameResultsDetailsPanelButtonFlags = 11;

// The whole name has to match, so "ClubOwnerHistory" does not also catch
// "ClubOwnerHistoryStep2TableDetails", which carries a single record instead of lists.
bool gameResultsDetailsPanelNamed(const Poker::CMessage& message, const char* name)
{
    return message.descriptor().name().compare(name) == 0;
}

// The grid counts in 32-bit signed numbers, so a larger size is capped instead of wrapping to a
// negative count: 2147483648 gives 2147483647.
std::int32_t gameResultsDetailsPanelRowCount(std::size_t size)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// Null for a row outside the list: with 5 players, rows -1 and 5 give null and row 4 gives the
// last one. The pointer leads into the vector itself, so it must not be kept across a refillFrom,
// which replaces the contents.
template <class Row>
const Row* gameResultsDetailsPanelRowAt(const std::vector<Row>& rows, std::int32_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

// The first record of the list with the id, or null.
template <class Record, class Id>
const Record* findIn(const std::vector<Record>& records, Id id)
{
    // Despite its name, id is a predicate called with the record, not an id value. The pointer
    // returned leads into the caller's list and lives no longer than that list does.
    for (const Record& r : records)
    {
        if (id(r))
            return &r;
    }
    return nullptr;
}

}  // namespace

// The node names, caption keys and header prefix are stored as bare pointers, so they must outlive
// the panel; both derived classes pass literals or constants. No value is written here: valueText
// is pure virtual and the record belongs to the derived class, which is not built yet. initDialog
// does the first fill.
CGameResultsDetailsPanel::CGameResultsDetailsPanel(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& nodeName,
                                                   const char* defaultNode, std::vector<Line> lines,
                                                   const char* headerPrefix)
    : CWidgetPokerPanel(model, pump, holder, false),
      m_nodeName(nodeName),
      m_defaultNode(defaultNode),
      m_lines(std::move(lines)),
      m_headerPrefix(headerPrefix),
      m_list(std::make_unique<Poker::scl::CGrid>(this)),
      m_btnClose(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        // m_captions and m_values run parallel to m_lines: index i means the same line in all
        // three, and the loops below rely on it.
        m_captions.push_back(std::make_unique<Poker::scl::CWidgetStatic>(nullptr));
        m_values.push_back(std::make_unique<Poker::scl::CWidgetStatic>(nullptr));
        // Values hold players' and the room's texts.
        m_values.back()->setPlainTextOnly(true);
    }
}

CGameResultsDetailsPanel::~CGameResultsDetailsPanel()
{
    // The list was given this panel as its event receiver, so its window is taken down while the
    // panel's members still exist.
    if (m_list->isValid())
        m_list->destroyWindow();
}

// A node name given by the creator wins over the class's default. The same string serves as the
// dialog id and as the prefix of each control's path.
CStringUtf8 CGameResultsDetailsPanel::getSkinNodeName() const
{
    return m_nodeName.empty() ? CStringUtf8(m_defaultNode) : m_nodeName;
}

// Looks the node up in m_lines and takes the value at the same index. Null means either that no
// line has this node or that its static has no window.
Poker::scl::CWidgetStatic* CGameResultsDetailsPanel::valueStatic(const char* node) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        if (CStringUtf8(m_lines[i].valueNode).compare(node) == 0)
            return m_values[i]->isValid() ? m_values[i].get() : nullptr;
    }
    return nullptr;
}

void CGameResultsDetailsPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        // Caption and value are looked up separately, so a skin may carry either without the
        // other. The value starts with an empty text; showValues fills it once the dialog is
        // built.
        const Line& line = m_lines[i];
        if (hasSkinNode(line.captionNode, m_captions[i].get()))
            loader.applyStaticProperties(this, -1, node + line.captionNode, 0, getString(line.captionKey),
                                         *m_captions[i]);
        if (hasSkinNode(line.valueNode, m_values[i].get()))
            loader.applyStaticProperties(this, -1, node + line.valueNode, 0, CStringUtf8(), *m_values[i]);
    }
    loader.applyListProperties(this, kPlayersList, node + "/lst_players", 0, *m_list);
    localizeGridCaptions(m_headerPrefix, *m_list);
    if (hasSkinNode("/btn_close", m_btnClose.get()))
        loader.applyButtonProperties(this, 0, node + "/btn_close", kGameResultsDetailsPanelButtonFlags, getString("common-string.button.close"),
                                     *m_btnClose, CStringUtf8(), true);
}

void CGameResultsDetailsPanel::initDialog()
{
    // Set only after the base initDialog has returned, so a build that broke off halfway does not
    // go on to showValues. isValid is asked as well, because the window itself must exist before
    // its controls are written.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerPanel::initDialog();
        built = true;
    });
    if (built && isValid())
        zad::base::callGuarded("CGameResultsDetailsPanel::initDialog", [this] { showValues(); });
}

// Safe to repeat after each refill: it takes its texts from the current record and leaves out
// statics that have no window. The list is told last to read its rows again, as their number and
// order may have changed with the record.
void CGameResultsDetailsPanel::showValues()
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        if (m_values[i]->isValid())
            m_values[i]->setText(valueText(m_lines[i].valueNode));
    }
    if (m_list->isValid())
        m_list->resort();
}

void CGameResultsDetailsPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (isValid() && notification.type() == Poker::cdm::NTMessageReceived && notification.message() != nullptr)
    {
        // A field of the wrong form leaves the panel as it was.
        zad::base::callGuarded("CGameResultsDetailsPanel::handleNotification", [&] {
            // The controls are rewritten only when the message held this panel's record, so
            // answers for other tables or tournaments cause no redraw.
            if (applyMessage(*notification.message()))
                showValues();
        });
    }
    // The base class gets each notification, including those applied above.
    CWidgetPokerPanel::handleNotification(notification);
}

void CGameResultsDetailsPanel::onClick(Poker::scl::IButton* button)
{
    // Closing is posted instead of done on the spot, so the button's own click handler can return
    // before the panel goes.
    if (button != nullptr && button == m_btnClose.get())
        postClose(0);
}

void CGameResultsDetailsPanel::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    if (newRow >= 0)
        expireRefreshClock();
}

// ---- Tables ----

CGameResultsTableDetailsPanel::CGameResultsTableDetailsPanel(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             Poker::gui::CPokerDialogsHolder* holder,
                                                             const Poker::CClubOwnerHistoryInfoForTable& table,
                                                             const CStringUtf8& nodeName)
    : CGameResultsDetailsPanel(
          model, pump, holder, nodeName, kNode,
          {{"/start-date-caption", "dlg.game-results-table-details.start-caption", "/start-date-value"},
           {"/end-date-caption", "dlg.game-results-table-details.end-caption", "/end-date-value"},
           {"/duration-caption", "dlg.game-results-table-details.duration-caption", "/duration-value"},
           {"/total-buyin-caption", "dlg.game-results-table-details.buy-in-caption", "/total-buyin-value"},
           {"/players-caption", "dlg.game-results-table-details.players-caption", "/players-value"},
           {"/total-fee-caption", "dlg.game-results-table-details.rake-caption", "/total-fee-value"},
           {"/total-insurance-caption", "dlg.game-results-table-details.insurance-caption",
            "/total-insurance-value"}},
          "dlg.game-results-table-details.lst-players.hdr.")
{
    // The lobby's mark is read once: a table it no longer lists counts as not anonymous.
    if (model != nullptr)
        m_anonymous = (model->tables().getTablePermanent(table.m_tableId).m_flags &
                       Poker::CTableInfoPermanent::kFlagAnonymous) != 0;
    // Has to follow the reading of the mark, because refillFrom decides by m_anonymous whether to
    // replace the names. Later refills reuse the mark read here.
    refillFrom(table);
}

// Starts from a fresh copy each time, so the caller's record keeps its real names and numbering
// starts over. Only m_record changes here; the controls follow when showValues runs.
void CGameResultsTableDetailsPanel::refillFrom(const Poker::CClubOwnerHistoryInfoForTable& table)
{
    m_record = table;
    if (m_anonymous)
    {
        // Without a data model the player's own id is taken as 0, so a row with any other id gets
        // a numbered name.
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        anonymizeTablePlayers(m_record.m_playersInfo, model != nullptr ? model->currentPlayerId() : 0, *this);
    }
    // Sorting comes after the renaming for two reasons: the numbers follow the received order,
    // which sorting destroys, and equal results are ordered by the displayed name, which must be
    // final by then.
    sortTablePlayers(m_record.m_playersInfo);
}

// May be called before the window exists: the record is kept and initDialog writes it later.
void CGameResultsTableDetailsPanel::show(const Poker::CClubOwnerHistoryInfoForTable& table)
{
    refillFrom(table);
    if (isValid())
        showValues();
}

CStringUtf8 CGameResultsTableDetailsPanel::valueText(const char* node) const
{
    return tableDetailsValue(m_record, node, *this);
}

bool CGameResultsTableDetailsPanel::applyMessage(const Poker::CMessage& message)
{
    // The id is copied out before any refill. It stays the same for the panel's life as far as
    // messages go, since only a record with an equal id is accepted.
    const std::uint32_t id = m_record.m_tableId;
    if (gameResultsDetailsPanelNamed(message, "ClubOwnerHistory"))
    {
        // The field is fetched before m_record is touched, so a failure here leaves the shown
        // record whole.
        const auto& tables =
            message.holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder>("tables")
                .values();
        const auto* found = findIn(tables, [id](const Poker::CClubOwnerHistoryInfoForTable& t) {
            return t.m_tableId == id;
        });
        // The general answer may well lack this table, for instance when it covers another period.
        // The panel then keeps what it shows instead of going blank.
        if (found == nullptr)
            return false;
        refillFrom(*found);
        return true;
    }
    if (gameResultsDetailsPanelNamed(message, "ClubOwnerHistoryStep2TableDetails"))
    {
        const auto& table = message.holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTable>>("table").value();
        // Answers reach each open panel, so one meant for another table's details has to be turned
        // away here.
        if (table.m_tableId != id)
            return false;
        refillFrom(table);
        return true;
    }
    return false;
}

std::int32_t CGameResultsTableDetailsPanel::getRowCount(Poker::scl::CGrid&)
{
    return gameResultsDetailsPanelRowCount(m_record.m_playersInfo.size());
}

CStringUtf8 CGameResultsTableDetailsPanel::getCellText(Poker::scl::CGrid&, std::int32_t row, const CStringUtf8& column)
{
    // Stays empty for a row beyond the players, which the grid can still ask for after a refill
    // has shortened the list.
    CStringUtf8 text;
    zad::base::callGuarded("CGameResultsTableDetailsPanel::getCellText", [&] {
        if (const auto* player = gameResultsDetailsPanelRowAt(m_record.m_playersInfo, row))
            text = tableDetailsPlayerCellText(*player, m_record.m_moneyType, m_anonymous, column, *this);
    });
    return text;
}

// ---- Tournaments ----

CGameResultsTournamentDetailsPanel::CGameResultsTournamentDetailsPanel(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
    const Poker::CClubOwnerHistoryInfoForTournament& tournament, const CStringUtf8& nodeName)
    : CGameResultsDetailsPanel(
          model, pump, holder, nodeName, kNode,
          {{"/start-date-caption", "dlg.game-results-tournament-details.start-caption", "/start-date-value"},
           {"/end-date-caption", "dlg.game-results-tournament-details.end-caption", "/end-date-value"},
           {"/duration-caption", "dlg.game-results-tournament-details.duration-caption", "/duration-value"},
           {"/total-buyin-caption", "dlg.game-results-tournament-details.buy-in-caption", "/total-buyin-value"},
           {"/players-caption", "dlg.game-results-tournament-details.players-caption", "/players-value"},
           {"/prize-pool-caption", "dlg.game-results-tournament-details.prize-pool-caption", "/prize-pool-value"},
           {"/starting-chips-caption", "dlg.game-results-tournament-details.starting-chips-caption",
            "/starting-chips-value"}},
          "dlg.game-results-tournament-details.lst-players.hdr.")
{
    refillFrom(tournament);
}

// Tournament players have no anonymous form, so the copy is only sorted, by prize total with the
// largest first. The caller's record keeps its received order.
void CGameResultsTournamentDetailsPanel::refillFrom(const Poker::CClubOwnerHistoryInfoForTournament& tournament)
{
    m_record = tournament;
    sortTournamentPlayers(m_record.m_playersInfo);
}

void CGameResultsTournamentDetailsPanel::show(const Poker::CClubOwnerHistoryInfoForTournament& tournament)
{
    // The record is replaced even without a window; initDialog then shows the newer one.
    refillFrom(tournament);
    if (isValid())
        showValues();
}

CStringUtf8 CGameResultsTournamentDetailsPanel::valueText(const char* node) const
{
    return tournamentDetailsValue(m_record, node, *this);
}

// Works as the table version does: true only if m_record was replaced, which is what makes
// handleNotification redraw.
bool CGameResultsTournamentDetailsPanel::applyMessage(const Poker::CMessage& message)
{
    const std::uint32_t id = m_record.m_tournamentId;
    if (gameResultsDetailsPanelNamed(message, "ClubOwnerHistory"))
    {
        const auto& tournaments =
            message
                .holderAs<Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTournament>::Holder>(
                    "tournaments")
                .values();
        const auto* found = findIn(tournaments, [id](const Poker::CClubOwnerHistoryInfoForTournament& t) {
            return t.m_tournamentId == id;
        });
        // A list without this tournament leaves the current record standing.
        if (found == nullptr)
            return false;
        refillFrom(*found);
        return true;
    }
    if (gameResultsDetailsPanelNamed(message, "ClubOwnerHistoryStep2TournamentDetails"))
    {
        const auto& tournament =
            message.holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTournament>>("tournament").value();
        // Compared before the refill, so another tournament's details cannot overwrite this panel.
        if (tournament.m_tournamentId != id)
            return false;
        refillFrom(tournament);
        return true;
    }
    return false;
}

std::int32_t CGameResultsTournamentDetailsPanel::getRowCount(Poker::scl::CGrid&)
{
    return gameResultsDetailsPanelRowCount(m_record.m_playersInfo.size());
}

CStringUtf8 CGameResultsTournamentDetailsPanel::getCellText(Poker::scl::CGrid&, std::int32_t row,
                                                             const CStringUtf8& column)
{
    CStringUtf8 text;
    zad::base::callGuarded("CGameResultsTournamentDetailsPanel::getCellText", [&] {
        // The money type belongs to the tournament record, so it is handed over beside the player.
        if (const auto* player = gameResultsDetailsPanelRowAt(m_record.m_playersInfo, row))
            text = tournamentDetailsPlayerCellText(*player, m_record.m_moneyType, column, *this);
    });
    return text;
}

}  // namespace Poker::forms
