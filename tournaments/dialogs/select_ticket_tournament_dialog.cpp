// The tournaments of one grant ticket: the list, the selected one's details, registering with
// the ticket and the lobby.
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"

#include <QWidget>

#include <algorithm>
#include <climits>

#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/grid.h"
#include "scl/qt_table_data_model.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby.h"
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"
#include "tournaments/registration/register_for_tournament_dialog.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/tournaments_list_sort_context.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Message types as this dialog compares them: 45, 48 and 338 are matched against requests, 1, 57
// and 339 against replies and received messages. A reply is handled only when its type also fits
// the request it answers.
constexpr std::uint32_t kSelectTicketResultType = 1;
constexpr std::uint32_t kRegisterInTournamentType = 45;
constexpr std::uint32_t kSelectTicketGetLobbyTournamentInfoType = 48;
constexpr std::uint32_t kSelectTicketLobbyTournamentInfoType = 57;
constexpr std::uint32_t kSelectTicketGetTournamentsListForGrantTicketType = 338;
constexpr std::uint32_t kSelectTicketTournamentsListForGrantTicketType = 339;

constexpr std::uint32_t kSelectTicketButtonFlags = 11;
constexpr std::uint32_t kSelectTicketRadioFlags = 256;
// The rate of a registration paid with a ticket: 1, in units of 10 to the minus 5.
constexpr std::int64_t kUnitRate = 100000;
constexpr std::uint32_t kUnitRatePrecision = 5;

// Key of the one column that holds widgets instead of text. Cell text, sorting and the placing of
// the radio buttons all test for this name, so it has to match the column name in the skin's grid.
const char* const kSelectTicketRadioColumn = "radio-button";

using TournamentList = Poker::CVectorFieldDescriptor<Poker::CTournamentInfo>::Holder;

// Null when the application services are absent or are not a CAppManager, so the callers test the
// result before they ask for details or open a lobby.
Poker::cc::CAppManager* selectTicketAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The free text shown under the list. The lobby information of this room brings no description
// of its own, as in the lobby windows.
CStringUtf8 tournamentDescription(const Poker::CTournamentInfoEx&)
{
    return CStringUtf8();
}

}  // namespace

// The dialog passes itself to the grid and the four buttons as the receiver of their events; the
// three static texts report nothing and get null. The ticket is copied into m_ticket, and its id
// later selects the list, pays the registration and recognises the reply.
CSelectTicketTournamentDialog::CSelectTicketTournamentDialog(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             const Poker::CGrantTicketInfo& ticket)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_ticket(ticket),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_selectTitle(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_listTitle(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_description(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_register(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_refresh(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_info(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    setCloseOnEscape(true);
}

CSelectTicketTournamentDialog::~CSelectTicketTournamentDialog()
{
    // Done in the destructor body, while m_grid still exists, because clearing the cells works on
    // the grid.
    deleteRadioButtons();
}

CStringUtf8 CSelectTicketTournamentDialog::getCaptionText() const
{
    return getString("dlg.select-ticket-tournament.st-caption");
}

void CSelectTicketTournamentDialog::initDialog()
{
    bool built = false;
    // The flag is set only after the base dialog has been built. If the build stops early, built
    // stays false and the code below neither touches the controls nor sends a request.
    initDialogReportingErrors([this, &built] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CSelectTicketTournamentDialog::initDialog", [this] {
        // Nothing is selected yet, so this starts with the register and info buttons disabled
        // until the list arrives.
        updateCaption();
        if (m_grid->isValid())
            m_grid->setFocus();
        refresh();
    });
}

void CSelectTicketTournamentDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    // Radio buttons of an earlier setup belong to the old grid cells. They go before the skin is
    // applied to the grid again; onRefreshEnd makes new ones.
    deleteRadioButtons();
    setText(getString("dlg.select-ticket-tournament.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyStaticProperties(this, -1, node + "/st-select-tournament", 0,
                                 getStringWithArg("dlg.select-ticket-tournament.st-select-tournament", CStringUtf8()),
                                 *m_selectTitle);
    loader.applyStaticProperties(this, -1, node + "/st-list-of-tournaments", 0,
                                 getString("dlg.select-ticket-tournament.st-list-of-tournaments"), *m_listTitle);
    // Set before any text is assigned, so that a description coming from the server is shown as
    // characters and not interpreted as markup.
    m_description->setPlainTextOnly(true);
    loader.applyStaticProperties(this, -1, node + "/st-tournament-description", 0, CStringUtf8(), *m_description);
    loader.applyListProperties(this, kGridId, node + "/grid-tournaments", 0, *m_grid);
    localizeGridCaptions("dlg.select-ticket-tournament.tournaments-grid.hdr.", *m_grid);
    loader.applyButtonProperties(this, kRegisterId, node + "/button-register", kSelectTicketButtonFlags,
                                 getString("dlg.select-ticket-tournament.btn-register"), *m_register, CStringUtf8(),
                                 true);
    loader.applyButtonProperties(this, kRefreshId, node + "/button-refresh", kSelectTicketButtonFlags,
                                 getString("common-string.button.refresh"), *m_refresh, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCloseId, node + "/button-cancel", kSelectTicketButtonFlags,
                                 getString("common-string.button.close"), *m_close, CStringUtf8(), true);
    loader.applyButtonProperties(this, kInfoId, node + "/button-info", kSelectTicketButtonFlags,
                                 getString("dlg.select-ticket-tournament.btn-info"), *m_info, CStringUtf8(), true);
    // The grid has no such column, which makes redraw sort the list itself until the user picks a
    // column that exists.
    m_grid->setSortColumn("tournamentId", true);
}

void CSelectTicketTournamentDialog::destroyWindow()
{
    // The radio buttons sit in cells of the grid, so they are removed before the base destroys the
    // window that holds it.
    deleteRadioButtons();
    CWidgetPokerDialog::destroyWindow();
}

// ---- The list ----

const Poker::CTournamentInfo* CSelectTicketTournamentDialog::recordAt(std::int32_t row) const
{
    // A grid row is an index into the view, and the view holds positions in the records. With a
    // view of {2, 0, 1}, row 0 shows records()[2]. Both steps are range checked, so a row of -1 or
    // one left over from a longer list gives null.
    if (row < 0 || static_cast<std::size_t>(row) >= m_list.view().size())
        return nullptr;
    const std::uint32_t position = m_list.view()[static_cast<std::size_t>(row)];
    return position < m_list.records().size() ? &m_list.records()[position] : nullptr;
}

Poker::CTournamentInfo* CSelectTicketTournamentDialog::mutableRecordAt(std::int32_t row)
{
    // Casting const away is valid here because m_list is a plain member and this method is not
    // const. The pointer goes into the record storage, so it must not be kept across clearList or
    // a new list.
    return const_cast<Poker::CTournamentInfo*>(recordAt(row));
}

std::int32_t CSelectTicketTournamentDialog::selectedRow() const
{
    // -1 stands for no selection as well as for a grid that has no window; recordAt turns it into
    // null.
    return m_grid->isValid() ? m_grid->selectedRow() : -1;
}

void CSelectTicketTournamentDialog::redraw()
{
    if (!m_grid->isValid())
        return;
    // The first order is by tournament id, which no column of the grid shows: the grid cannot
    // sort by it itself.
    if (m_grid->columnIndex(m_grid->sortColumn()) < 0 && m_grid->model() != nullptr)
    {
        // Sorting changes the view only, so the model has to be reloaded afterwards to show the
        // new order.
        sortRows(*m_grid, m_grid->sortColumn(), m_grid->sortAscending());
        m_grid->model()->reload();
        return;
    }
    m_grid->resort();
}

void CSelectTicketTournamentDialog::clearList()
{
    m_list.clear();
}

void CSelectTicketTournamentDialog::refresh()
{
    // The row is remembered before the list is emptied, since the empty grid has no selection left
    // when the reply comes. No selection is stored as 0, so the first load selects the first row.
    m_keptRow = std::max(0, selectedRow());
    clearList();
    redraw();
    // The reply comes back through dispatchNotification, which compares the requester given here
    // with its own. Until then the grid stays empty.
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->requestTournamentsListForGrantTicket(m_ticket.m_id, requester());
}

// Replaces the whole list with the reply's tournaments and restores the selection by row number,
// not by tournament. A reply of another type carries no tournaments and leaves the list empty.
void CSelectTicketTournamentDialog::onTournamentList(const Poker::CMessage& reply)
{
    // A row the user selected while the request was running wins over the one refresh remembered.
    std::int32_t row = selectedRow() >= 0 ? selectedRow() : m_keptRow;
    std::vector<Poker::CTournamentInfo> tournaments;
    // Read first: a wrong holder leaves the list as it was.
    if (reply.type() == kSelectTicketTournamentsListForGrantTicketType)
        tournaments = reply.holderAs<TournamentList>("tournaments").values();
    clearList();
    for (Poker::CTournamentInfo& tournament : tournaments)
    {
        // Styles are kept by tournament id, outside the records, and only for tournaments that
        // bring one. This must come before the move below, which empties the source record.
        if (!tournament.m_style.empty())
            m_list.styles()[tournament.m_id] = Poker::utils::CSkinTextStyle(tournament.m_style);
        m_list.records().push_back(std::move(tournament));
    }
    // The view has to be built from the new records before redraw; until applyFilter has run,
    // recordAt has no rows to resolve.
    Poker::utils::TTFilter filter(CStringUtf8(), false, '_', false);
    m_list.applyFilter(&filter);
    redraw();
    // Limits the row to the new list. With a remembered row 4 and three tournaments it becomes
    // min(4, 3 - 1) = 2; with an empty list it becomes -1 and nothing is selected. The size is
    // capped at INT32_MAX first so that the cast cannot overflow.
    row = std::min<std::int32_t>(row, static_cast<std::int32_t>(std::min<std::size_t>(m_list.view().size(), INT32_MAX)) - 1);
    if (row >= 0 && m_grid->isValid())
    {
        m_grid->selectRow(row);
        // Called directly so that the dialog follows the selection even if the grid does not
        // report a row selected by code. A second call for the same tournament returns early and
        // does no harm.
        onSelChange(*m_grid, row, -1);
    }
    if (m_grid->isValid())
        m_grid->setFocus();
    // Needed here as well: for an empty list onSelChange is not called, and for an unchanged
    // tournament it returns before it updates the buttons.
    updateCaption();
}

// Sets no caption text: it enables the register and info buttons exactly while the selected row
// has a record.
void CSelectTicketTournamentDialog::updateCaption()
{
    const bool selected = selectedRow() >= 0 && recordAt(selectedRow()) != nullptr;
    if (m_register->isValid())
        m_register->setEnabled(selected);
    if (m_info->isValid())
        m_info->setEnabled(selected);
}

// ---- Selection and details ----

void CSelectTicketTournamentDialog::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    zad::base::callGuarded("CSelectTicketTournamentDialog::onSelChange", [&] {
        const Poker::CTournamentInfo* record = recordAt(newRow);
        if (record == nullptr)
            newRow = -1;
        // Nothing was selected and nothing is now.
        if (newRow < 0 && m_selectedTournamentId == 0)
            return;
        // The same tournament again, for example after a refresh or when both the grid and onCheck
        // report one click. Going on would throw away details that are already loaded.
        if (record != nullptr && m_selectedTournamentId != 0 && record->m_id == m_selectedTournamentId)
            return;
        checkRadio(newRow);
        stopDetailsTimer();
        // An id of 0 marks the details as not loaded. onRegister and onTimer compare this id with
        // the record's, so old details can't be used for the newly selected tournament.
        m_details.m_id = 0;
        if (m_description->isValid())
        {
            m_description->setText(CStringUtf8());
            m_description->setToolTip(CStringUtf8());
        }
        updateCaption();
        if (record == nullptr)
        {
            m_selectedTournamentId = 0;
            return;
        }
        m_selectedTournamentId = record->m_id;
        // Each change of tournament stops and restarts this delay, so stepping quickly through the
        // rows asks only for the row where the selection rests.
        setTimer(kDetailsTimer, kDetailsDelayMs, false);
    });
}

void CSelectTicketTournamentDialog::stopDetailsTimer()
{
    if (timer(kDetailsTimer) != nullptr)
        killTimer(kDetailsTimer);
}

bool CSelectTicketTournamentDialog::detailsPending(std::uint32_t tournamentId) const
{
    // The const_cast is needed because sink() is not callable on a const dialog; the model is only
    // queried here.
    Poker::cdm::CClientDataModel* model = const_cast<CSelectTicketTournamentDialog*>(this)->sink().dataModel();
    return model != nullptr && model->isRequestPendingFor(kSelectTicketGetLobbyTournamentInfoType, tournamentId, "tournamentId", -1);
}

void CSelectTicketTournamentDialog::requestDetails(std::uint32_t tournamentId)
{
    // The timer and a click on register can both want the same details; the second one relies on
    // the request already under way.
    if (detailsPending(tournamentId))
        return;
    if (Poker::cc::CAppManager* app = selectTicketAppManager())
        app->requestTournamentLobbyInfo(tournamentId, requester());
}

void CSelectTicketTournamentDialog::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kDetailsTimer)
    {
        zad::base::callGuarded("CSelectTicketTournamentDialog::onTimer", [this] {
            // Stopped first, so that one rest of the selection leads to at most one request.
            stopDetailsTimer();
            // The row is read again when the timer fires, because the list may have been cleared
            // or replaced since it was started.
            if (const Poker::CTournamentInfo* record = recordAt(selectedRow()))
                if (m_details.m_id != record->m_id)
                    requestDetails(record->m_id);
        });
        return;
    }
    CWidgetPokerDialog::onTimer(timer);
}

// Takes the details of the selected tournament when lobby information arrives, and then runs a
// register click that waited for them. The message supplies only the id; the data itself is read
// from the model's cache. Information about a tournament other than the selected one is ignored.
void CSelectTicketTournamentDialog::onLobbyInfo(const Poker::CMessage& message)
{
    const std::int32_t row = selectedRow();
    Poker::CTournamentInfo* record = mutableRecordAt(row);
    if (record == nullptr)
        return;
    const std::uint32_t id =
        message.holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value().m_id;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    Poker::CTournamentInfoEx fresh = model->tournaments().getTournamentInfo(id);
    if (fresh.m_id != record->m_id)
        return;
    // The whole record is overwritten below, so the ticket text that getCellText shows in the
    // prize column is carried over first.
    fresh.m_grantTicketTName = record->m_grantTicketTName;
    m_details = fresh;
    *record = static_cast<const Poker::CTournamentInfo&>(fresh);
    redraw();
    const CStringUtf8 description = tournamentDescription(m_details);
    if (m_description->isValid())
    {
        m_description->setText(tournamentCommentText(description));
        // Server text: escaped, never markup.
        m_description->setToolTip(tournamentCommentToolTip(description));
    }
    // Comes last, because the stored click runs onRegister again, and that needs m_details to hold
    // the selected tournament by then.
    runPendingAction();
}

// Updates one listed tournament from the cache, whether it is selected or not. m_details is left
// as it is. Tournaments outside the view are skipped, since they resolve to no record.
void CSelectTicketTournamentDialog::onTournamentChanged(std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::int32_t row = m_list.rowOfTournament(tournamentId);
    Poker::CTournamentInfo* record = mutableRecordAt(row);
    if (model == nullptr || record == nullptr)
        return;
    Poker::CTournamentInfoEx fresh = model->tournaments().getTournamentInfo(tournamentId);
    // A cached record with another id is not this tournament, and the row keeps its present data.
    if (fresh.m_id != tournamentId)
        return;
    fresh.m_grantTicketTName = record->m_grantTicketTName;
    *record = static_cast<const Poker::CTournamentInfo&>(fresh);
    redraw();
}

void CSelectTicketTournamentDialog::onPlayerChanged()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // After a logout the list is emptied and no request is sent.
    if (!model->loginState().isLoggedIn())
    {
        clearList();
        redraw();
        return;
    }
    // Player changes can come in quick succession; while a list request is still running, another
    // refresh would only clear the grid and ask again.
    if (!model->isRequestPending(kSelectTicketGetTournamentsListForGrantTicketType, 0))
        refresh();
}

// ---- Registering ----

void CSelectTicketTournamentDialog::onRegister()
{
    const Poker::CTournamentInfo* record = recordAt(selectedRow());
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (record == nullptr || model == nullptr)
        return;
    // Example: tournament 70 is selected and m_details.m_id is 0. The first click requests 70 and
    // returns; when the information arrives m_details.m_id is 70 and the second pass goes on to
    // the dialog.
    if (m_details.m_id != record->m_id)
    {
        // The details first: one stored click runs when they arrive. The click asks for them now,
        // so the selection's rest has nothing left to ask.
        if (hasPendingAction())
            return;
        stopDetailsTimer();
        requestDetails(record->m_id);
        setPendingAction([this] { onRegister(); });
        return;
    }
    // A copy, because notifications handled while the modal dialog is open can replace or reset
    // m_details. The request below must use the tournament the user confirmed.
    const Poker::CTournamentInfoEx details = m_details;
    {
        CRegisterForTournamentDialog dialog(model, this, details, m_ticket, 0);
        if (dialog.runModalOverParent() != 1)
            return;
    }
    // The modal dialog runs its own event loop, in which this dialog may have been closed or
    // destroyed. isAlive comes first because it does not touch the object.
    if (!Poker::gui::IPokerDialog::isAlive(this) || !isValid())
        return;
    // Checked only now, since the player may have been registered while the confirmation was open.
    // In that case a message is shown and no request is sent.
    if (model->isRegisteredInTournament(details.m_id))
    {
        const CStringUtf8 buyIn =
            Poker::utils::formatAmountInCurrentCurrency(details.m_buyIn, details.m_moneyType, true, true, false);
        showInformation(getStringWithArgs("dlg.tournament-lobby.msg-tournament-registration.already-registered",
                                          Poker::utils::tournamentDisplayName(details),
                                          CStringUtf8::fromUInt32(details.m_id), buyIn),
                        getString("dlg.tournament-lobby.msg-tournament-registration"));
        return;
    }
    model->requestRegisterInTournament(details.m_id, 0, CStringUtf8(), m_ticket.m_id, requester(), false, 0, kUnitRate,
                                       kUnitRatePrecision, 0);
}

// Closes the dialog once a registration paid with this ticket has succeeded. The requester is not
// compared, so a registration from a lobby window that used the same ticket closes it too.
void CSelectTicketTournamentDialog::onRegisterReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    if (reply == nullptr || request == nullptr || reply->type() != kSelectTicketResultType)
        return;
    std::int64_t code = 0;
    // A reply without a readable code is an error, not a success: leaving code at 0 would
    // otherwise close the dialog.
    if (!Poker::cc::readIntField(*reply, "resultCode", code))
        throw zad::base::ELogicError("Wrong holder type:resultCode");
    // After a refusal the dialog stays open, so another tournament can be chosen.
    if (code != 0)
        return;
    if (request->uintHolder("grantTicketId").value() == m_ticket.m_id)
        postClose(0);
}

void CSelectTicketTournamentDialog::openSelectedLobby()
{
    const Poker::CTournamentInfo* record = recordAt(selectedRow());
    Poker::cc::CAppManager* app = selectTicketAppManager();
    if (record == nullptr || app == nullptr)
        return;
    // The lobby is opened first and then given the ticket, so that a registration made there can
    // use it. There are two kinds of lobby window with no common way to take the ticket, hence the
    // two casts below.
    Poker::gui::IPokerDialog* lobby = app->openTournamentLobby(record->m_id, 0);
    if (lobby == nullptr || !Poker::gui::IPokerDialog::isAlive(lobby))
        return;
    if (auto* widgetLobby = dynamic_cast<CTournamentLobby*>(lobby))
        widgetLobby->grantTicketInfo = m_ticket;
    else if (auto* combined = dynamic_cast<ITournamentLobbyCombinedDialog*>(lobby))
        combined->setGrantTicket(m_ticket);
}

// ---- Notifications and clicks ----

void CSelectTicketTournamentDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTRequestReply:
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        if (request == nullptr || reply == nullptr)
            break;
        // Registration replies are accepted from any requester and sorted out by ticket id in
        // onRegisterReply. List replies must be this dialog's own, because another window may ask
        // for the list of another ticket.
        if (request->type() == kRegisterInTournamentType)
            onRegisterReply(notification);
        else if (request->type() == kSelectTicketGetTournamentsListForGrantTicketType && notification.requester() == requester())
            onTournamentList(*reply);
        break;
    }
    case Poker::cdm::NTMessageReceived:
        if (notification.message() != nullptr && notification.message()->type() == kSelectTicketLobbyTournamentInfoType)
            onLobbyInfo(*notification.message());
        break;
    case Poker::cdm::NTTournamentChanged:
        onTournamentChanged(notification.objectId());
        break;
    case Poker::cdm::NTPlayerChanged:
        onPlayerChanged();
        break;
    default:
        break;
    }
    // The types handled above are passed on to the base as well, provided the window is still
    // valid.
    if (isValid())
        CWidgetPokerDialog::dispatchNotification(notification);
}

void CSelectTicketTournamentDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSelectTicketTournamentDialog::onClick", [&] {
        // The button itself carries no id here; its window's control id, given in setupControls,
        // selects the action.
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kRegisterId:
            onRegister();
            break;
        case kRefreshId:
            refresh();
            break;
        case kInfoId:
            openSelectedLobby();
            break;
        case kCloseId:
            postClose(0);
            break;
        default:
            break;
        }
    });
}

void CSelectTicketTournamentDialog::onCellDoubleClick(Poker::scl::CGrid&, std::int32_t, std::int32_t)
{
    // Acts on the selected row, not on the row passed in. The timer is stopped because onRegister
    // asks for missing details at once.
    zad::base::callGuarded("CSelectTicketTournamentDialog::onCellDoubleClick", [this] {
        stopDetailsTimer();
        onRegister();
    });
}

void CSelectTicketTournamentDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CSelectTicketTournamentDialog::onCheck", [&] {
        for (std::size_t row = 0; row < m_radioButtons.size(); ++row)
        {
            // The button is found by comparing addresses through the same ICheckBox base that the
            // event delivers.
            if (static_cast<Poker::scl::ICheckBox*>(m_radioButtons[row].get()) != checkBox)
                continue;
            const auto index = static_cast<std::int32_t>(row);
            // Set here and not left to onSelChange, which returns early when the row's tournament
            // is already selected.
            checkRadio(index);
            if (m_grid->isValid())
                m_grid->selectRow(index);
            // The grid's own selection event, as a click on the row gives.
            onSelChange(*m_grid, index, -1);
            return;
        }
    });
}

// Gives the check boxes their radio behaviour: the one at the given row is checked and the others
// are cleared. With -1 no index matches, so all are cleared.
void CSelectTicketTournamentDialog::checkRadio(std::int32_t row)
{
    for (std::size_t i = 0; i < m_radioButtons.size(); ++i)
        if (m_radioButtons[i]->isValid())
            m_radioButtons[i]->setChecked(static_cast<std::int32_t>(i) == row, false);
}

// ---- The grid ----

std::int32_t CSelectTicketTournamentDialog::getRowCount(Poker::scl::CGrid&)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(m_list.view().size(), INT32_MAX));
}

CStringUtf8 CSelectTicketTournamentDialog::getCellText(Poker::scl::CGrid&, std::int32_t row, const CStringUtf8& column)
{
    CStringUtf8 text;
    // An exception in the formatter leaves this one cell empty instead of breaking the painting of
    // the grid.
    zad::base::callGuarded("CSelectTicketTournamentDialog::getCellText", [&] {
        const Poker::CTournamentInfo* record = recordAt(row);
        if (record == nullptr || column == kSelectTicketRadioColumn)
            return;
        // A record that names its own ticket text shows it as the prize; without one the common
        // formatter fills the cell as it does the other columns.
        if (column == "prize" && !record->m_grantTicketTName.empty())
            text = record->m_grantTicketTName;
        else
            text = Poker::utils::CTournamentListCellFormatter(record, column, *this).text();
    });
    return text;
}

void CSelectTicketTournamentDialog::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    zad::base::callGuarded("CSelectTicketTournamentDialog::sortRows", [&] {
        // Radio buttons have no order. A click on this header removes the selection and the sort
        // arrow and leaves the rows where they are.
        if (column == kSelectTicketRadioColumn)
        {
            grid.setSortIndicatorShown(false);
            grid.clearSelection();
            // The grid tells nobody of a selection it drops itself: the dialog forgets the row.
            onSelChange(grid, -1, -1);
            return;
        }
        grid.setSortIndicatorShown(true);
        const Poker::utils::CTournamentsListSortContext context(nullptr, column, ascending, *this, false);
        // Only the view is reordered. The records keep their places, so record pointers held by a
        // caller such as onLobbyInfo stay valid through a redraw.
        m_list.sortView([&context](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
            return context.lessThan(a, b);
        });
    });
}

// The cell widgets are tied to row numbers, so after each reload they are built anew and the mark
// is set again for the selected row.
void CSelectTicketTournamentDialog::onRefreshEnd(Poker::scl::CGrid&)
{
    zad::base::callGuarded("CSelectTicketTournamentDialog::onRefreshEnd", [this] {
        rebuildRadioButtons();
        checkRadio(selectedRow());
    });
}

void CSelectTicketTournamentDialog::deleteRadioButtons()
{
    m_radioButtons.clear();
    // Without a valid grid there is no column to look up, and -1 is passed instead.
    m_radioCells.clear(m_grid.get(), m_grid->isValid() ? m_grid->columnIndex(kSelectTicketRadioColumn) : -1);
}

void CSelectTicketTournamentDialog::rebuildRadioButtons()
{
    deleteRadioButtons();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName() + "/chk-radio-button";
    const std::int32_t column = m_grid->columnIndex(kSelectTicketRadioColumn);
    // A skin without the radio node or without the column simply shows no radio buttons; rows can
    // still be selected in the grid.
    if (!loader.hasNode(node) || column < 0)
        return;
    const std::size_t rows = m_list.view().size();
    for (std::size_t row = 0; row < rows; ++row)
    {
        auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        loader.applyCheckBoxProperties(this, kRadioId, node, kSelectTicketRadioFlags, CStringUtf8(), *box);
        // Placing needs the Qt widget behind the check box. A box without one is dropped at the
        // end of this pass.
        auto* widget = qobject_cast<QWidget*>(box->object());
        if (widget == nullptr)
            continue;
        const Poker::scl::CImageList& images = box->images();
        // The cell gets the size of one picture of the check box's image list, so the widget is
        // placed by the size of its picture.
        m_radioCells.place(*m_grid, static_cast<std::int32_t>(row), column, widget, images.cellWidth(),
                           images.cellHeight());
        m_radioButtons.push_back(std::move(box));
    }
}

}  // namespace Poker::forms
