// The player's grant tickets: the list, the tournaments they are good for, using and redeeming.
#include "tournaments/dialogs/tournament_tickets_dialog.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <exception>

#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/grid.h"
#include "scl/qt_custom_header_view.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_orders.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Keeps the player's active grant tickets in m_tickets and, per ticket id, the first tournament
// the ticket is good for in m_ticketTournaments. refresh empties both and requests the list;
// dispatchNotification routes the replies back, and each change is followed by a redraw so that
// the grid's callbacks read the new state. A grid row number is an index into m_tickets, which
// sortRows reorders in place. Radio buttons and Use buttons are separate widgets laid over the
// cells and rebuilt after a grid refresh. Redeeming and using run from clicks, and a finished
// modal dialog leads to another refresh.
constexpr std::uint32_t kTicketsResultType = 1;
constexpr std::uint32_t kGrantTicketListRequestType = 335;
constexpr std::uint32_t kGrantTicketListResponseType = 336;
constexpr std::uint32_t kConvertGrantTicketToMoneyType = 337;
constexpr std::uint32_t kTicketsGetTournamentsListForGrantTicketType = 338;
constexpr std::uint32_t kTicketsTournamentsListForGrantTicketType = 339;

constexpr std::uint32_t kTicketsRadioFlags = 256;
constexpr std::uint32_t kUseButtonFlags = 11;

// Looked up by name in the grid the skin describes. A skin without one of these columns switches
// off what depends on it: the radio buttons, the Use buttons, or the tournament request made for
// each ticket.
const char* const kTicketsRadioColumn = "radio-button";
const char* const kUseColumn = "use-ticket-button";
const char* const kTicketsTournamentColumn = "tournament-name";

using TicketList = Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder;
using TournamentList = Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder;

Poker::cc::CAppManager* ticketsAppManager()
{
    // Null when there are no app services or they are of another kind; useTicket then opens no
    // lobby.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

CStringUtf8 money(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// A row number from a button's tag; -1 for a tag that is not one.
std::int32_t rowFromTag(const CStringUtf8& tag)
{
    // Nine digits at most keep the sum within 32 bits: the largest, 999999999, is below
    // 2147483647. An empty tag is refused here, since the loop would turn it into row 0.
    if (tag.empty() || tag.size() > 9)
        return -1;
    std::int32_t row = 0;
    for (const char c : std::string(tag.c_str(), tag.size()))
    {
        if (c < '0' || c > '9')
            return -1;
        // "12" goes 0, 1, 12.
        row = row * 10 + (c - '0');
    }
    return row;
}

}  // namespace

CTournamentTicketsDialog::CTournamentTicketsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder)
    : CWidgetPokerDialog(model, pump, holder, true),
      m_ticketTournaments(8),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_title(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_count(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_redeem(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_refresh(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    setCloseOnEscape(true);
}

CTournamentTicketsDialog::~CTournamentTicketsDialog()
{
    // Done in the body, while the members still exist: clearing the cells needs the grid.
    deleteRowControls();
}

bool CTournamentTicketsDialog::isExpired(const Poker::CGrantTicketInfo& ticket)
{
    // The list keeps only status 'A', but a ticket of another status counts as expired here
    // whatever its date says. The answer depends on the current time, so the same ticket can turn
    // expired while the dialog is open.
    if (ticket.m_status != 'A')
        return true;
    try
    {
        // The 64-bit difference: a ticket valid past 2038 is not expired.
        return zad::base::timeDiff64(ticket.m_expirationDate, zad::base::utcNowAsString()) < 0;
    }
    catch (const std::exception&)
    {
        // An expiry that does not read ("0000-00-00 00:00:00", garbage) cannot be trusted.
        return true;
    }
}

CStringUtf8 CTournamentTicketsDialog::getCaptionText() const
{
    return getString("dlg.tournament-tickets.caption");
}

void CTournamentTicketsDialog::initDialog()
{
    bool built = false;
    initDialogReportingErrors([this, &built] {
        CWidgetPokerDialog::initDialog();
        // Reached only if the base initialisation did not throw. Otherwise the flag stays false
        // and no list is requested for a dialog that was not built.
        built = true;
    });
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CTournamentTicketsDialog::initDialog", [this] {
        updateCaption();
        if (m_grid->isValid())
            m_grid->setFocus();
        refresh();
    });
}

void CTournamentTicketsDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    // Row widgets from an earlier set-up go before the grid gets its properties again.
    deleteRowControls();
    setText(getCaptionText());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // The title, Redeem and Refresh are optional in a skin, and their nodes are tested first. That
    // is why updateCaption asks m_redeem whether it is valid before touching it.
    if (loader.hasNode(node + "/st-tournament-tickets"))
        loader.applyStaticProperties(this, -1, node + "/st-tournament-tickets", 0,
                                     getString("dlg.tournament-tickets.st-tournament-tickets"), *m_title);
    // The count is limited to 32 bits before the narrowing cast, so a larger size could not wrap
    // to a small number. At this point it shows the current list; updateCaption sets it again when
    // a reply comes in.
    loader.applyStaticProperties(
        this, -1, node + "/st-list-of-tournament-tickets", 0,
        getStringWithArg("dlg.tournament-tickets.st-list-of-tournament-tickets",
                         static_cast<unsigned>(std::min<std::size_t>(m_tickets.size(), UINT32_MAX))),
        *m_count);
    loader.applyListProperties(this, kGridId, node + "/grid-tickets", 0, *m_grid);
    localizeGridCaptions("dlg.tournament-tickets.grid-tickets.hdr.", *m_grid);
    if (loader.hasNode(node + "/button-redeem-ticket"))
        loader.applyButtonProperties(this, kRedeemId, node + "/button-redeem-ticket", 0,
                                     getString("dlg.tournament-tickets.btn-redeem-ticket"), *m_redeem, CStringUtf8(),
                                     true);
    if (loader.hasNode(node + "/button-refresh"))
        loader.applyButtonProperties(this, kRefreshId, node + "/button-refresh", 0,
                                     getString("common-string.button.refresh"), *m_refresh, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCloseId, node + "/button-cancel", 0, getString("common-string.button.close"),
                                 *m_close, CStringUtf8(), true);

    const std::vector<CStringUtf8> columns = m_grid->columnNames();
    // The empty test has to come before back(). With the Use column last, stretching is turned off
    // so that this column keeps its own width instead of taking up the rest of the grid.
    if (!columns.empty() && columns.back() == kUseColumn && m_grid->headerView() != nullptr)
        m_grid->headerView()->setStretchLastSection(false);
    // Splits the dialog into two ways of working. With the column, onTicketList asks for the
    // tournaments of each ticket and Use opens a lobby directly; without it, Use runs the
    // select-tournament dialog. It has to be set before the first list reply is handled.
    m_hasTournamentColumn = m_grid->columnIndex(kTicketsTournamentColumn) >= 0;
    m_grid->setSortColumn("expiration-date", true);
}

void CTournamentTicketsDialog::destroyWindow()
{
    // The row widgets go first, while the grid can still tell their columns.
    deleteRowControls();
    CWidgetPokerDialog::destroyWindow();
}

// ---- The list ----

std::int32_t CTournamentTicketsDialog::selectedRow() const
{
    return m_grid->isValid() ? m_grid->selectedRow() : -1;
}

const Poker::CTournamentInfo* CTournamentTicketsDialog::ticketTournament(std::uint32_t ticketId) const
{
    const auto found = m_ticketTournaments.find(ticketId);
    // Null covers both a ticket whose answer has not come yet and one with no tournaments. The
    // pointer leads into the map, so it must not be kept across a refresh or another reply, which
    // erase entries.
    return found != m_ticketTournaments.end() ? &found->second : nullptr;
}

void CTournamentTicketsDialog::redraw()
{
    if (m_grid->isValid())
        m_grid->resort();
}

void CTournamentTicketsDialog::refresh()
{
    // Saved before the list is emptied, because an empty grid has no selection left to read. With
    // nothing selected, -1 becomes 0, so the first ticket is selected when the reply arrives.
    m_keptRow = std::max(0, selectedRow());
    m_tickets.clear();
    m_ticketTournaments = decltype(m_ticketTournaments)(8);
    redraw();
    // The requester given here comes back with the reply, and dispatchNotification uses it to pick
    // out this dialog's own answers. Without a model the list just stays empty.
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->requestGrantTicketList(requester());
}

void CTournamentTicketsDialog::onTicketList(const Poker::CMessage& reply)
{
    // A reply of another type, such as a plain result, leaves the list as refresh left it.
    if (reply.type() != kGrantTicketListResponseType)
        return;
    // Read first: a wrong holder leaves the list as it was.
    const TicketList& items = reply.holderAs<TicketList>("items");
    // A row selected by now wins over the one refresh saved. What is kept is the row number, not
    // the ticket: after a new sort the same row may hold another one.
    std::int32_t row = selectedRow() >= 0 ? selectedRow() : m_keptRow;
    m_tickets.clear();
    m_ticketTournaments = decltype(m_ticketTournaments)(8);
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    for (const Poker::CGrantTicketInfo& ticket : items.values())
    {
        if (ticket.m_status != 'A')
            continue;
        m_tickets.push_back(ticket);
        // One request for each ticket kept. The answers arrive separately and are filled in by
        // onTicketTournaments, so until then a row shows the no-tournament text.
        if (m_hasTournamentColumn && model != nullptr)
            model->requestTournamentsListForGrantTicket(ticket.m_id, requester());
    }
    // The grid has to know the new rows before one of them can be selected below.
    redraw();
    // Limits the row to the last one: row 5 with three tickets becomes 2, and an empty list gives
    // -1, which selects nothing.
    row = std::min<std::int32_t>(row, static_cast<std::int32_t>(std::min<std::size_t>(m_tickets.size(), INT32_MAX)) - 1);
    if (row >= 0 && m_grid->isValid())
    {
        m_grid->selectRow(row);
        // Called directly, so that the radio buttons and Redeem are set without relying on the
        // grid to report the selection.
        onSelChange(*m_grid, row, -1);
    }
    if (m_grid->isValid())
        m_grid->setFocus();
    // Needed for an empty list too, where onSelChange is not called: the count is set and Redeem
    // is disabled.
    updateCaption();
}

void CTournamentTicketsDialog::onTicketTournaments(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* request = notification.request();
    if (request == nullptr)
        return;
    // The ticket's id is taken from the request, which tells whose tournaments these are when
    // several answers are under way.
    const std::uint32_t ticketId = request->uintHolder("grantTicketId").value();
    // Erased before the reply is looked at, so an answer of another type or an empty list leaves
    // no old tournament behind.
    m_ticketTournaments.erase(ticketId);
    const Poker::CMessage* reply = notification.message();
    if (reply != nullptr && reply->type() == kTicketsTournamentsListForGrantTicketType)
    {
        const TournamentList& list = reply->holderAs<TournamentList>("tournaments");
        std::vector<Poker::CTournamentInfo> tournaments = list.values();
        if (!tournaments.empty())
        {
            // Sorts the copy taken from the reply; only the tournament that comes first is kept
            // for the ticket.
            sortTicketTournaments(tournaments);
            m_ticketTournaments[ticketId] = tournaments.front();
        }
    }
    // Changes more than the text: the refreshed grid also gives this row its Use button, which
    // rebuildUseButtons leaves out while no tournament is known.
    redraw();
}

void CTournamentTicketsDialog::onRedeemReply(const Poker::CMessage& reply)
{
    if (reply.type() != kTicketsResultType)
        return;
    std::int64_t code = 0;
    // A result without a readable code is treated as an error, never as a success, which is code
    // 0.
    if (!Poker::cc::readIntField(reply, "resultCode", code))
        throw zad::base::ELogicError("Wrong holder type:resultCode");
    // Taken out and reset before the modal dialog runs, since other notifications can be handled
    // in its event loop. A refused redemption clears it as well and leaves the list unchanged.
    const Poker::CGrantTicketInfo redeemed = m_redeemedTicket;
    m_redeemedTicket = Poker::CGrantTicketInfo();
    if (code != 0)
        return;
    {
        CTicketRedemptionResultDialog result(sink().dataModel(), sink().pump(), redeemed,
                                             getString("dlg.ticket-redemption-result.success-message"));
        // The dialog lives on the stack, so it must not delete itself when it closes. The inner
        // block ends its life before the refresh.
        result.setAutoDelete(false);
        result.runModal(this, true);
    }
    // This dialog may have been closed while the modal one ran, so it is checked for being alive
    // before a member is used. The refresh then fetches the list without the redeemed ticket's old
    // state.
    if (Poker::gui::IPokerDialog::isAlive(this) && isValid())
        refresh();
}

void CTournamentTicketsDialog::onPlayerChanged()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // Logged out: the tickets belong to no current player, so both lists are emptied and nothing
    // is requested.
    if (!model->loginState().isLoggedIn())
    {
        m_tickets.clear();
        m_ticketTournaments = decltype(m_ticketTournaments)(8);
        redraw();
        return;
    }
    // A list already on its way is enough; a second request would only empty and refill the grid
    // again.
    if (!model->isRequestPending(kGrantTicketListRequestType, 0))
        refresh();
}

void CTournamentTicketsDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTRequestReply:
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        // Replies to other requesters are ignored, so two dialogs asking for the same kind of data
        // do not fill each other.
        if (request == nullptr || reply == nullptr || notification.requester() != requester())
            break;
        // Chosen by the request's type, because an error answer can have the same type whatever
        // was asked. Each handler then checks the type of the reply itself.
        if (request->type() == kGrantTicketListRequestType)
            onTicketList(*reply);
        else if (request->type() == kTicketsGetTournamentsListForGrantTicketType)
            onTicketTournaments(notification);
        else if (request->type() == kConvertGrantTicketToMoneyType)
            onRedeemReply(*reply);
        break;
    }
    case Poker::cdm::NTPlayerChanged:
        onPlayerChanged();
        break;
    default:
        break;
    }
    if (isValid())
        CWidgetPokerDialog::dispatchNotification(notification);
}

void CTournamentTicketsDialog::updateCaption()
{
    if (m_count->isValid())
        m_count->setText(getStringWithArg("dlg.tournament-tickets.st-list-of-tournament-tickets",
                                          static_cast<unsigned>(std::min<std::size_t>(m_tickets.size(), UINT32_MAX))));
    if (m_redeem->isValid())
    {
        const std::int32_t row = selectedRow();
        // The order matters: the row is checked against the list before it is used as an index, so
        // no selection (-1) gives false. The ticket must be convertible and not expired as well.
        const bool redeemable = row >= 0 && static_cast<std::size_t>(row) < m_tickets.size() &&
                                m_tickets[static_cast<std::size_t>(row)].m_isConvertible &&
                                !isExpired(m_tickets[static_cast<std::size_t>(row)]);
        m_redeem->setEnabled(redeemable);
    }
}

// ---- Clicks ----

void CTournamentTicketsDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTournamentTicketsDialog::onClick", [&] {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr)
            return;
        // The rows' Use buttons share one id, so the id tells only what was clicked; useButtonRow
        // finds the row.
        switch (window->controlId())
        {
        case kRefreshId:
            refresh();
            break;
        case kCloseId:
        case 1:
            postClose(window->controlId());
            break;
        case kRedeemId:
            redeemSelected();
            break;
        case kUseId:
        {
            // Later: the rows' buttons are rebuilt under the click otherwise. The ticket is
            // taken now, so a list redrawn or sorted before the call still uses the one clicked.
            const std::int32_t row = useButtonRow(button);
            if (row < 0)
                break;
            const std::uint32_t ticketId = m_tickets[static_cast<std::size_t>(row)].m_id;
            postDeferredCall([this, ticketId] { runUseTicket(ticketId); }, true);
            break;
        }
        default:
            break;
        }
    });
}

void CTournamentTicketsDialog::redeemSelected()
{
    const std::int32_t row = selectedRow();
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (row < 0 || static_cast<std::size_t>(row) >= m_tickets.size() || model == nullptr)
        return;
    const Poker::CGrantTicketInfo& ticket = m_tickets[static_cast<std::size_t>(row)];
    // Asked again at the click, since a ticket can expire after updateCaption enabled the button.
    if (!ticket.m_isConvertible || isExpired(ticket))
        return;
    // Copied because onRedeemReply reads only a result code from the reply, and the confirmation
    // needs the ticket's name, value and expiry even if the list has changed by then.
    m_redeemedTicket = ticket;
    model->requestConvertGrantTicketToMoney(ticket.m_id, requester());
}

std::int32_t CTournamentTicketsDialog::useButtonRow(Poker::scl::IButton* button) const
{
    // Only a button still in m_useButtons counts; one from elsewhere gives -1.
    const auto found = std::find_if(m_useButtons.begin(), m_useButtons.end(), [button](const auto& own) {
        return static_cast<Poker::scl::IButton*>(own.get()) == button;
    });
    if (found == m_useButtons.end())
        return -1;
    // The row comes from the tag, not from the button's place in the vector, because rows without
    // a tournament have no button: with buttons on rows 0 and 2, the second one carries "2".
    const std::int32_t row = rowFromTag((*found)->tag());
    return row >= 0 && static_cast<std::size_t>(row) < m_tickets.size() ? row : -1;
}

void CTournamentTicketsDialog::runUseTicket(std::uint32_t ticketId)
{
    zad::base::callGuarded("CTournamentTicketsDialog::runUseTicket", [&] {
        // The ticket may have left the list (used, redeemed or expired) since the click.
        const auto found = std::find_if(m_tickets.begin(), m_tickets.end(),
                                        [ticketId](const Poker::CGrantTicketInfo& ticket) { return ticket.m_id == ticketId; });
        if (found == m_tickets.end())
            return;
        const auto index = found - m_tickets.begin();
        // Checked before the narrowing below, so an index past 32 bits cannot turn into a wrong
        // row.
        if (index > INT32_MAX)
            return;
        const auto row = static_cast<std::int32_t>(index);
        checkRadio(row);
        if (m_grid->isValid())
            m_grid->selectRow(row);
        useTicket(row);
    });
}

void CTournamentTicketsDialog::useTicket(std::int32_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_tickets.size())
        return;
    // A copy, not a reference: the modal dialog below runs an event loop in which a reply can
    // replace m_tickets.
    const Poker::CGrantTicketInfo ticket = m_tickets[static_cast<std::size_t>(row)];
    if (m_hasTournamentColumn)
    {
        const Poker::CTournamentInfo* tournament = ticketTournament(ticket.m_id);
        Poker::cc::CAppManager* app = ticketsAppManager();
        if (tournament == nullptr || app == nullptr)
            return;
        // The lobby gets the ticket, as the select-ticket dialog's lobby does: its registration
        // is paid with the ticket the player chose to use, not with the balance.
        Poker::gui::IPokerDialog* lobby = app->openTournamentLobby(tournament->m_id, 0);
        if (lobby == nullptr || !Poker::gui::IPokerDialog::isAlive(lobby))
            return;
        // The two kinds of lobby take the ticket in different ways, through a field or through a
        // setter; a lobby of neither kind is opened without it.
        if (auto* widgetLobby = dynamic_cast<CTournamentLobby*>(lobby))
            widgetLobby->grantTicketInfo = ticket;
        else if (auto* combined = dynamic_cast<ITournamentLobbyCombinedDialog*>(lobby))
            combined->setGrantTicket(ticket);
        return;
    }
    {
        CSelectTicketTournamentDialog select(sink().dataModel(), sink().pump(), ticket);
        // On the stack here too, so it must not delete itself on closing.
        select.setAutoDelete(false);
        select.runModal(this, true);
    }
    // Checked for the same reason as after a redemption. The refresh follows however the selection
    // ended, since the ticket may have been used.
    if (Poker::gui::IPokerDialog::isAlive(this) && isValid())
        refresh();
}

void CTournamentTicketsDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTournamentTicketsDialog::onCheck", [&] {
        for (std::size_t row = 0; row < m_radioButtons.size(); ++row)
        {
            if (static_cast<Poker::scl::ICheckBox*>(m_radioButtons[row].get()) != checkBox)
                continue;
            // The box's place in m_radioButtons is taken as its row. The grid's selection is moved
            // along, because Redeem works on the selected row and not on the checked box.
            checkRadio(static_cast<std::int32_t>(row));
            if (m_grid->isValid())
                m_grid->selectRow(static_cast<std::int32_t>(row));
            updateCaption();
            return;
        }
    });
}

void CTournamentTicketsDialog::checkRadio(std::int32_t row)
{
    // Makes the boxes exclusive by setting each one: row 2 of four gives off, off, on, off. With
    // -1, the row of an empty selection, all of them go off.
    for (std::size_t i = 0; i < m_radioButtons.size(); ++i)
        if (m_radioButtons[i]->isValid())
            m_radioButtons[i]->setChecked(static_cast<std::int32_t>(i) == row, false);
}

// ---- The grid ----

std::int32_t CTournamentTicketsDialog::getRowCount(Poker::scl::CGrid&)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(m_tickets.size(), INT32_MAX));
}

CStringUtf8 CTournamentTicketsDialog::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    // A row the list no longer has gives an empty text instead of reading past its end.
    if (&grid != m_grid.get() || row < 0 || static_cast<std::size_t>(row) >= m_tickets.size())
        return CStringUtf8();
    // Declared outside the guarded call, so a column not named below, such as those holding
    // buttons, returns it empty. A start date without a tournament stays empty as well.
    CStringUtf8 text;
    zad::base::callGuarded("CTournamentTicketsDialog::getCellText", [&] {
        const Poker::CGrantTicketInfo& ticket = m_tickets[static_cast<std::size_t>(row)];
        const Poker::CTournamentInfo* tournament = ticketTournament(ticket.m_id);
        if (column == "name")
            text = ticket.m_name;
        else if (column == "price")
            text = money(ticket.m_amount, ticket.m_moneyType);
        else if (column == "expiration-date")
            text = isExpired(ticket) ? getString("dlg.tournament-tickets.expired")
                                     : formatDateTime(ticket.m_expirationDate, QString());
        else if (column == kTicketsTournamentColumn)
            text = tournament == nullptr
                       ? getString("dlg.tournament-tickets.no-tournament")
                       : Poker::utils::CTournamentListCellFormatter(tournament, "tournament", *this).text();
        else if (column == "start-date" && tournament != nullptr)
            text = Poker::utils::CTournamentListCellFormatter(tournament, "start", *this).text();
    });
    return text;
}

void CTournamentTicketsDialog::sortRows(Poker::scl::CGrid&, const CStringUtf8& column, bool ascending)
{
    zad::base::callGuarded("CTournamentTicketsDialog::sortRows", [&] {
        CTicketOrder order;
        order.column = column;
        order.ascending = ascending;
        // The order looks tournaments up while it sorts; this holds because sorting changes
        // m_tickets only and leaves the map alone.
        order.tournamentOf = [this](std::uint32_t id) { return ticketTournament(id); };
        order.tournamentText = [this](const Poker::CTournamentInfo& tournament) {
            return Poker::utils::CTournamentListCellFormatter(&tournament, "tournament", *this).text();
        };
        // Reorders the tickets themselves, which keeps row n equal to m_tickets[n] in every
        // method. Tickets that compare equal keep their previous order. Tags of existing Use
        // buttons still name the old rows until the buttons are rebuilt.
        std::stable_sort(m_tickets.begin(), m_tickets.end(), order);
    });
}

void CTournamentTicketsDialog::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    zad::base::callGuarded("CTournamentTicketsDialog::onSelChange", [&] {
        // The checked box follows the selection, and Redeem is then judged for the new row.
        checkRadio(newRow);
        updateCaption();
    });
}

void CTournamentTicketsDialog::onRefreshEnd(Poker::scl::CGrid&)
{
    zad::base::callGuarded("CTournamentTicketsDialog::onRefreshEnd", [this] {
        // Rebuilt after a refresh because the rows may have moved or changed in number, and both
        // the boxes and the tags belong to row numbers.
        if (m_grid->columnIndex(kTicketsRadioColumn) >= 0)
            rebuildRadioButtons();
        rebuildUseButtons();
    });
}

void CTournamentTicketsDialog::deleteRowControls()
{
    m_radioButtons.clear();
    // An invalid grid is not asked for its columns; -1 stands for no column.
    m_radioCells.clear(m_grid.get(), m_grid->isValid() ? m_grid->columnIndex(kTicketsRadioColumn) : -1);
    m_useButtons.clear();
    m_useCells.clear(m_grid.get(), m_grid->isValid() ? m_grid->columnIndex(kUseColumn) : -1);
}

void CTournamentTicketsDialog::rebuildRadioButtons()
{
    m_radioButtons.clear();
    // Cleared before the skin is checked, so old boxes disappear even where no new ones can be
    // made.
    m_radioCells.clear(m_grid.get(), m_grid->columnIndex(kTicketsRadioColumn));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/chk-radio-button";
    const std::int32_t column = m_grid->columnIndex(kTicketsRadioColumn);
    if (!loader.hasNode(node) || column < 0)
        return;
    // Read once before the loop: the new boxes have to take over the current selection, as no
    // selection change is reported for a mere rebuild.
    const std::int32_t selected = selectedRow();
    for (std::size_t row = 0; row < m_tickets.size(); ++row)
    {
        auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        loader.applyCheckBoxProperties(this, kRadioId, node, kTicketsRadioFlags, CStringUtf8(), *box);
        auto* widget = qobject_cast<QWidget*>(box->object());
        if (widget == nullptr)
            continue;
        const Poker::scl::CImageList& images = box->images();
        m_radioCells.place(*m_grid, static_cast<std::int32_t>(row), column, widget, images.cellWidth(),
                           images.cellHeight());
        // Uses the same comparison as checkRadio, so with no selection (-1) every new box starts
        // off.
        box->setChecked(static_cast<std::int32_t>(row) == selected, false);
        m_radioButtons.push_back(std::move(box));
    }
}

void CTournamentTicketsDialog::rebuildUseButtons()
{
    m_useButtons.clear();
    m_useCells.clear(m_grid.get(), m_grid->columnIndex(kUseColumn));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/btn-use-ticket";
    const std::int32_t column = m_grid->columnIndex(kUseColumn);
    if (!loader.hasNode(node) || column < 0)
        return;
    const CStringUtf8 caption = getString("dlg.tournament-tickets.btn-use-ticket");
    for (std::size_t row = 0; row < m_tickets.size(); ++row)
    {
        const Poker::CGrantTicketInfo& ticket = m_tickets[row];
        // Only with a tournament column does a missing tournament hide the button; without one,
        // the tournament is chosen after the click.
        if (m_hasTournamentColumn && ticketTournament(ticket.m_id) == nullptr)
            continue;
        auto button = std::make_unique<Poker::scl::CWidgetButton>(this, false, false);
        loader.applyButtonProperties(this, kUseId, node, kUseButtonFlags, caption, *button, CStringUtf8(), true);
        auto* widget = qobject_cast<QWidget*>(button->object());
        if (widget == nullptr)
            continue;
        // Read back by useButtonRow through rowFromTag: row 12 is stored as "12". It is valid for
        // the order of the list at this moment.
        button->setTag(CStringUtf8::fromUInt32(static_cast<std::uint32_t>(row)));
        // An expired ticket keeps its button, but disabled.
        button->setEnabled(!isExpired(ticket));
        m_useCells.place(*m_grid, static_cast<std::int32_t>(row), column, widget, 0, 0);
        m_useButtons.push_back(std::move(button));
    }
}

}  // namespace Poker::forms
