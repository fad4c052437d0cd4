// The invitation of a player to a tournament: the list, the selected one's details, the
// confirmation and the POST to the room's invitation service.
#include "tournaments/dialogs/invite_player_to_tournament_dialog.h"

#include <QCursor>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <exception>
#include <string>
#include <vector>

#include "app/core_app_manager.h"
#include "app/manager/manager_log.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "scl/grid.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/tournaments_list_sort_context.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Type 44 is looked up by onPlayerChanged among the pending requests before it reloads the list,
// 48 by requestDetails before it asks for details, and 57 is the reply that dispatchNotification
// hands to onLobbyInfo.
constexpr std::uint32_t kGetTournamentsListType = 44;
constexpr std::uint32_t kInviteGetLobbyTournamentInfoType = 48;
constexpr std::uint32_t kInviteLobbyTournamentInfoType = 57;
constexpr std::int32_t kLobbyDispatcher = 1;
constexpr std::uint32_t kInviteButtonFlags = 0x0B;
// The flag word's "Re" and "Ba" bits: such tournaments take no invitation.
constexpr std::uint32_t kFlagRe = 1u << 2;
// isInvitable tests both bits with one mask, 0x04 | 0x08 = 0x0C: a flag word of 0x08 rules a
// tournament out, one of 0x03 does not.
constexpr std::uint32_t kFlagBa = 1u << 3;

const char* const kCaptionKey = "dlg.invite-player-to-turnament.caption";

// Null when there are no services as well as when they are of another class, since dynamic_cast
// passes a null pointer through. Callers test the result before using it.
Poker::cc::CCoreAppManager* inviteAppManager()
{
    return dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The first `count` characters; a surrogate pair is never split.
CStringUtf8 leftCharacters(const CStringUtf8& text, int count)
{
    // Lengths are counted in QString's UTF-16 units, so a character outside the basic plane counts
    // as two.
    const QString whole = Poker::common::toQString(text);
    if (whole.size() <= count)
        return text;
    // With a count of 500 and an emoji in units 499 and 500, unit 499 is its high half: end drops
    // to 499 and the emoji is left out whole.
    int end = count;
    if (end > 0 && whole.at(end - 1).isHighSurrogate())
        --end;
    return Poker::common::fromQString(whole.left(end));
}

// The tournament's own comment. The records of this room bring none, as in the lobby windows.
CStringUtf8 tournamentComment(const Poker::CTournamentInfoEx&)
{
    // The comment box and the invitation both take their text from here, so the two cannot differ
    // in where the comment comes from.
    return CStringUtf8();
}

// The session's token goes with the invitation: only to an https service.
bool isSecureAddress(const CStringUtf8& url)
{
    // An address without a scheme fails the comparison, and one with the right scheme but no host
    // fails the last test. The scheme may be in any letter case.
    const QUrl parsed(Poker::common::toQString(url));
    return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !parsed.host().isEmpty();
}

}  // namespace

// The id alone names the invited player in the POST; the text serves only the info line and the
// confirmation. The two must therefore belong to the same player when the dialog is built.
CInvitePlayerToTournamentDialog::CInvitePlayerToTournamentDialog(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 std::uint32_t playerId, const CStringUtf8& playerText)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_playerId(playerId),
      m_playerText(playerText),
      m_info(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_commentCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_comment(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_invite(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_refresh(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    setCloseOnEscape(true);
}

CInvitePlayerToTournamentDialog::~CInvitePlayerToTournamentDialog()
{
    // A request must not report back to a dialog that is gone.
    if (m_sending)
    {
        // The guard matters here because an exception that leaves a destructor ends the program.
        zad::base::callGuarded("CInvitePlayerToTournamentDialog::~CInvitePlayerToTournamentDialog", [this] {
            // Set before the cancel, as the client may report the end from within cancelRequest.
            // requestDidFinish then still resets the sending state but returns before it opens a
            // box.
            m_quiet = true;
            cancelSending();
        });
    }
}

CStringUtf8 CInvitePlayerToTournamentDialog::getCaptionText() const
{
    return getString("dlg.invite-player-to-turnament.st-caption");
}

// Titles the window and the message boxes and questions this dialog opens.
CStringUtf8 CInvitePlayerToTournamentDialog::caption() const
{
    return getString(kCaptionKey);
}

void CInvitePlayerToTournamentDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(caption());
    Poker::gui::CResLoader& loader = getResLoader();
    // Prefix of the controls' skin paths, for example "/invite-player-to-tournament" +
    // "/lbl-info".
    const CStringUtf8 node = getSkinNodeName();
    // The player's nick and the server's comment are shown as they are, never as markup.
    m_info->setPlainTextOnly(true);
    loader.applyStaticProperties(this, kInfoId, node + "/lbl-info", 0,
                                 getStringWithArg("dlg.invite-player-to-tournament.lbl-info", m_playerText), *m_info);
    loader.applyListProperties(this, kGridId, node + "/grid-result", 0, *m_grid);
    localizeGridCaptions("dlg.invite-player-to-tournament.grid-result.hdr.", *m_grid);
    loader.applyStaticProperties(this, kCommentCaptionId, node + "/lbl-comment-caption", 0,
                                 getString("dlg.invite-player-to-tournament.lbl-comment-caption"), *m_commentCaption);
    m_comment->setPlainTextOnly(true);
    // Starts empty; onLobbyInfo fills it once the details of the selected tournament are in.
    loader.applyStaticProperties(this, kCommentId, node + "/st-comment", 0, CStringUtf8(), *m_comment);
    loader.applyButtonProperties(this, kInviteId, node + "/button-invite", kInviteButtonFlags,
                                 getString("common-string.button.invite"), *m_invite, CStringUtf8(), true);
    loader.applyButtonProperties(this, kRefreshId, node + "/button-refresh", kInviteButtonFlags,
                                 getString("common-string.button.refresh"), *m_refresh, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCloseId, node + "/button-cancel", kInviteButtonFlags,
                                 getString("common-string.button.close"), *m_close, CStringUtf8(), true);
}

void CInvitePlayerToTournamentDialog::initDialog()
{
    // Set only after the base's initDialog has returned. If that throws, the flag stays false and
    // no list is requested for a half-built form.
    bool built = false;
    initDialogReportingErrors([this, &built] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::initDialog", [this] {
        updateCaption();
        if (m_grid->isValid())
            m_grid->setFocus();
        refresh();
    });
}

// ---- The list ----

bool CInvitePlayerToTournamentDialog::isInvitable(const Poker::CTournamentInfo& tournament)
{
    // One matching condition is enough to keep a tournament out. onTournamentsList asks this
    // before it stores a record, so refused tournaments take no room in the list.
    return tournament.m_state != 'D' && tournament.m_state != 'C' && tournament.m_tournamentType != 'M' &&
           (tournament.m_flags & (kFlagRe | kFlagBa)) == 0 && tournament.m_prizeDistribution != 'P';
}

// A row reaches its record in two steps: the view gives a position, the position gives the record.
// With a view of {4, 0, 2}, row 1 shows records()[0]. Row -1, no selection, gives null, so
// selectedRow() can be passed in unchecked. The pointer holds only until the list is cleared or
// refilled.
const Poker::CTournamentInfo* CInvitePlayerToTournamentDialog::recordAt(std::int32_t row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_list.view().size())
        return nullptr;
    const std::uint32_t position = m_list.view()[static_cast<std::size_t>(row)];
    return position < m_list.records().size() ? &m_list.records()[position] : nullptr;
}

Poker::CTournamentInfo* CInvitePlayerToTournamentDialog::mutableRecordAt(std::int32_t row)
{
    // Casting const away is allowed because m_list is not a const object and this method is not
    // const; it saves a second copy of the bounds checks.
    return const_cast<Poker::CTournamentInfo*>(recordAt(row));
}

std::int32_t CInvitePlayerToTournamentDialog::selectedRow() const
{
    return m_grid->isValid() ? m_grid->selectedRow() : -1;
}

void CInvitePlayerToTournamentDialog::redraw()
{
    if (m_grid->isValid())
        m_grid->resort();
}

void CInvitePlayerToTournamentDialog::refresh()
{
    // Read before the list is emptied, while there is still a selection. Without one, -1 becomes
    // 0, so the first load selects the first row.
    m_keptRow = std::max(0, selectedRow());
    m_list.clear();
    redraw();
    // Nothing is filled in here: the rows come back through onTournamentsList when the list
    // notification arrives. Without a model the list stays empty.
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->requestTournamentsList(-1, requester());
}

void CInvitePlayerToTournamentDialog::onTournamentsList()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // A row that is still selected wins over the kept one, as when the list changes without a
    // refresh from this dialog. The position is kept, not the tournament, so another one may stand
    // there after the reload.
    std::int32_t row = selectedRow() >= 0 ? selectedRow() : m_keptRow;
    const std::vector<Poker::CTournamentInfo> cached = model->tournaments().getAll();
    m_list.clear();
    for (const Poker::CTournamentInfo& tournament : cached)
    {
        if (!isInvitable(tournament))
            continue;
        // Keyed by tournament id and not by row, so a style stays with its tournament however the
        // rows are sorted.
        if (!tournament.m_style.empty())
            m_list.styles()[tournament.m_id] = Poker::utils::CSkinTextStyle(tournament.m_style);
        m_list.records().push_back(tournament);
    }
    // The grid's rows are counted and read through the view, not the records stored above, so the
    // filter has to be applied before the redraw and the row count.
    Poker::utils::TTFilter filter(CStringUtf8(), false, Poker::utils::TTFilter::kNoMoneyType, false);
    m_list.applyFilter(&filter);
    redraw();
    const auto rows = static_cast<std::int32_t>(std::min<std::size_t>(m_list.view().size(), INT32_MAX));
    // A kept row 7 in a list reloaded with 5 rows becomes 4, the last one. An empty list gives -1
    // and nothing is selected.
    row = std::min(row, rows - 1);
    if (row >= 0 && m_grid->isValid())
    {
        m_grid->selectRow(row);
        // Called directly so the selection is handled even if selectRow reports no change. If it
        // did report one, this second call finds the same tournament id and returns.
        onSelChange(*m_grid, row, -1);
    }
    if (m_grid->isValid())
        m_grid->setFocus();
    updateCaption();
}

void CInvitePlayerToTournamentDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    if (!isValid() || !m_invite->isValid())
        return;
    // The state is worked out afresh from m_sending and the grid's selection, so whoever changes
    // either has to call updateCaption afterwards, as post and finishSending do.
    m_invite->setEnabled(!m_sending && recordAt(selectedRow()) != nullptr);
}

// ---- Selection and details ----

void CInvitePlayerToTournamentDialog::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::onSelChange", [&] {
        const Poker::CTournamentInfo* record = recordAt(newRow);
        // The comparison is by tournament, not by row: if tournament 12 moves from row 3 to row 0,
        // its details stay and no timer starts. Without a record, there is a change only if
        // something was selected before.
        if (record != nullptr ? m_selectedTournamentId == record->m_id : !m_selectedTournamentId.has_value())
            return;
        stopDetailsTimer();
        // Id 0 marks the details as belonging to no tournament. Otherwise invite could take those
        // of the previous selection for the new one's.
        m_details.m_id = 0;
        updateCaption();
        if (record == nullptr)
        {
            m_selectedTournamentId.reset();
            return;
        }
        m_selectedTournamentId = record->m_id;
        // Each change of selection stops the old timer first, so moving quickly through ten rows
        // leads to one request, for the row where the selection rests.
        setTimer(kDetailsTimer, kDetailsDelayMs, false);
    });
}

void CInvitePlayerToTournamentDialog::stopDetailsTimer()
{
    if (timer(kDetailsTimer) != nullptr)
        killTimer(kDetailsTimer);
}

void CInvitePlayerToTournamentDialog::requestDetails(std::uint32_t tournamentId)
{
    // A request already pending for this tournament is not repeated; onLobbyInfo goes by the
    // tournament id and does not check who asked. A missing model skips only this test.
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr &&
        model->isRequestPendingFor(kInviteGetLobbyTournamentInfoType, tournamentId, "tournamentId", kLobbyDispatcher))
        return;
    if (Poker::cc::CCoreAppManager* app = inviteAppManager())
        app->requestTournamentLobbyInfo(tournamentId, requester());
}

void CInvitePlayerToTournamentDialog::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kDetailsTimer)
    {
        zad::base::callGuarded("CInvitePlayerToTournamentDialog::onTimer", [this] {
            // Stopped first, so one rest of the selection asks once. The row is then read anew,
            // and nothing is asked if its details have arrived in the meantime, for instance after
            // a click on invite.
            stopDetailsTimer();
            if (const Poker::CTournamentInfo* record = recordAt(selectedRow()))
                if (m_details.m_id != record->m_id)
                    requestDetails(record->m_id);
        });
        return;
    }
    CWidgetPokerDialog::onTimer(timer);
}

void CInvitePlayerToTournamentDialog::onLobbyInfo(const Poker::CMessage& message)
{
    Poker::CTournamentInfo* record = mutableRecordAt(selectedRow());
    if (record == nullptr)
        return;
    // The message supplies only the id; the data is read from the cache, which must therefore have
    // stored the reply before this notification is handled.
    const std::uint32_t id = message.holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value().m_id;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTournamentInfoEx fresh = model->tournaments().getTournamentInfo(id);
    // Drops late replies: if the selection has moved from tournament 12 to 15, the answer for 12
    // matches no selected record. An id of 0 means the cache had nothing.
    if (fresh.m_id == 0 || fresh.m_id != record->m_id)
        return;
    // The full record goes to the details, while the list's row takes only its CTournamentInfo
    // part.
    m_details = fresh;
    *record = static_cast<const Poker::CTournamentInfo&>(fresh);
    redraw();
    const CStringUtf8 comment = tournamentComment(m_details);
    if (m_comment->isValid())
    {
        m_comment->setText(tournamentCommentText(comment));
        // Server text: escaped, never markup.
        m_comment->setToolTip(tournamentCommentToolTip(comment));
    }
    // Runs the click that invite stored, which now finds matching details and goes on to the
    // question. It comes last because the list may be reloaded while that question is open,
    // leaving `record` dangling.
    runPendingAction();
}

void CInvitePlayerToTournamentDialog::onTournamentChanged(std::uint32_t tournamentId)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::CTournamentInfo* record = mutableRecordAt(m_list.rowOfTournament(tournamentId));
    if (model == nullptr || record == nullptr)
        return;
    const Poker::CTournamentInfoEx fresh = model->tournaments().getTournamentInfo(tournamentId);
    // If the cache returns a record with another id, the row keeps its old data instead of being
    // overwritten.
    if (fresh.m_id != tournamentId)
        return;
    *record = static_cast<const Poker::CTournamentInfo&>(fresh);
    redraw();
}

void CInvitePlayerToTournamentDialog::onPlayerChanged()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    if (!model->loginState().isLoggedIn())
    {
        // Rows of a session that ended are not left on show.
        m_list.clear();
        redraw();
        updateCaption();
        return;
    }
    // A list request already under way will fill the grid, so further player changes do not empty
    // it and ask again.
    if (!model->isRequestPending(kGetTournamentsListType, 0))
        refresh();
}

// ---- Inviting ----

void CInvitePlayerToTournamentDialog::invite()
{
    // Runs in up to two passes. Without details for the selected record it requests them and
    // stores the click; when they arrive, onClick leads back here and the second pass asks for
    // confirmation and posts.
    const Poker::CTournamentInfo* record = recordAt(selectedRow());
    if (record == nullptr)
        return;
    if (m_details.m_id != record->m_id)
    {
        // The details first: one stored click runs when they arrive. The click asks for them now,
        // so the selection's rest has nothing left to ask.
        if (hasPendingAction())
            return;
        stopDetailsTimer();
        requestDetails(record->m_id);
        setPendingAction([this] {
            if (m_invite->isValid())
                onClick(m_invite.get());
        });
        return;
    }
    // The disabled button does not cover this case, since a double click on a row reaches invite
    // without it.
    if (m_sending)
    {
        showWarning(getString("dlg.invite-player-to-tournament.invitation-in-progress"), caption());
        return;
    }
    // What is confirmed is what is sent, whatever the list does while the question is open.
    Invitation invitation;
    // Copies, not references: m_details may be replaced by another tournament's while the question
    // waits for an answer.
    invitation.tournament = m_details;
    invitation.name = Poker::utils::tournamentDisplayName(invitation.tournament);
    invitation.comment = tournamentCommentText(tournamentComment(invitation.tournament));
    // Type 'G' shows the name of its type in place of a start time; other types show their
    // formatted start.
    const CStringUtf8 when =
        invitation.tournament.m_tournamentType == 'G'
            ? Poker::scl::escapeMnemonics(::TournamentType.item('G').text)
            : formatSpecialDateTime(invitation.tournament.m_start);
    const CStringUtf8 question = zad::base::strFormat(getString("dlg.invite-player-to-tournament.confirmation"),
                                                      m_playerText, invitation.name, when, invitation.comment);
    if (!askQuestion(question, caption()))
        return;
    // The question runs its own event loop, in which the dialog may be destroyed. The static
    // isAlive has to be asked before any member is touched.
    if (!Poker::gui::IPokerDialog::isAlive(this) || !isValid())
        return;
    // Checked again because another invitation may have been started while the question was open.
    if (m_sending)
    {
        showWarning(getString("dlg.invite-player-to-tournament.invitation-in-progress"), caption());
        return;
    }
    post(invitation);
}

void CInvitePlayerToTournamentDialog::post(const Invitation& invitation)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CCoreAppManager* app = inviteAppManager();
    const CStringUtf8 url = model != nullptr ? model->miniConfig().httpEndpointUrl(kEndpoint) : CStringUtf8();
    // A missing model, an endpoint that is not configured and an address refused by
    // isSecureAddress end in the same warning. Only the refused address is logged as well, and in
    // redacted form.
    if (url.empty() || app == nullptr || !isSecureAddress(url))
    {
        if (!url.empty())
            Poker::cc::managerlog::logError(
                std::string("The tournament invitation service is no https address; nothing is sent to ") +
                Poker::cc::redactUrlForLog(url).c_str());
        showWarning(getStringWithArg("error-message.url-not-configured", CStringUtf8(kEndpoint)), caption());
        return;
    }
    const Poker::CTournamentInfoEx& tournament = invitation.tournament;
    auto* request = new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::kPost, url);
    request->addFormData("PlayerID", CStringUtf8::fromUInt32(m_playerId));
    request->addFormData("TournamentID", CStringUtf8::fromUInt32(tournament.m_id));
    // Name and comment are the texts the player confirmed, not ones built again from the
    // tournament.
    request->addFormData("TournamentName", invitation.name);
    request->addFormData("TournamentType", ::TournamentType.item(tournament.m_tournamentType).text);
    request->addFormData("TournamentSitAndGo", tournament.m_tournamentType == 'G' ? "1" : "0");
    request->addFormData("StartDate", tournament.m_start);
    request->addFormData("Comment", invitation.comment);
    request->addFormData("lang", ::getLanguageCode());
    request->addFormData("auth", app->webStartParameters(url).auth);
    request->addFormData("channel", "clients");
    // Set before the request is handed over, so that an end reported from within executeRequest
    // clears the flag and is not overwritten by it afterwards.
    m_sending = true;
    updateCaption();
    setCursor(QCursor(Qt::BusyCursor));
    app->getNetworkClient()->executeRequest(request, this, true);
}

void CInvitePlayerToTournamentDialog::finishSending()
{
    // Cleared before the validity check, so a form already closed does not count as sending, and
    // before updateCaption, which reads it.
    m_sending = false;
    if (!isValid())
        return;
    updateCaption();
    unsetCursor();
}

void CInvitePlayerToTournamentDialog::cancelSending()
{
    if (Poker::cc::CCoreAppManager* app = inviteAppManager())
        app->getNetworkClient()->cancelRequest(this);
    // Without the client nothing will report the end.
    m_sending = false;
}

void CInvitePlayerToTournamentDialog::requestDidFinish(Poker::cc::CNetworkClient*, Poker::cc::CNetworkRequest*,
                                                       bool ok, const CStringUtf8& answer)
{
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::requestDidFinish", [&] {
        // Comes before any box, so the button and the cursor are back while the result is on show.
        finishSending();
        if (m_quiet || !isValid())
            return;
        if (ok)
        {
            showInformation(getString("dlg.invite-player-to-turnament.success-sending"), caption());
            return;
        }
        // A service's answer is shown, not trusted: only its beginning, as plain text.
        const CStringUtf8 reported =
            leftCharacters(answer.empty() ? getString("error-message.operation-failed") : answer, kMaxShownAnswer);
        showError(getStringWithArg("dlg.invite-player-to-turnament.error-sending", reported), caption());
    });
}

bool CInvitePlayerToTournamentDialog::canClose(std::int32_t result)
{
    if (!m_sending)
        return CWidgetPokerDialog::canClose(result);
    // Declared outside the guarded call: if the question fails with an exception, the value stays
    // false and the dialog remains open.
    bool allowed = result == -1;
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::canClose", [&] {
        if (!allowed)
            allowed = askQuestion(getString("dlg.invite-player-to-tournament.confirm-close-on-progress"), caption());
        // The request may have ended while the question was open, so the flag is read again and
        // only a running request is cancelled.
        if (allowed && m_sending)
            cancelSending();
    });
    return allowed && CWidgetPokerDialog::canClose(result);
}

// ---- Notifications and clicks ----

void CInvitePlayerToTournamentDialog::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTTournamentsListChanged:
        onTournamentsList();
        break;
    case Poker::cdm::NTMessageReceived:
        if (notification.message() != nullptr && notification.message()->type() == kInviteLobbyTournamentInfoType)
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
    // onLobbyInfo may have run a stored click and its question, during which the form can be
    // closed; the base gets the notification only if the form still stands.
    if (isValid())
        CWidgetPokerDialog::dispatchNotification(notification);
}

void CInvitePlayerToTournamentDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::onClick", [&] {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kInviteId:
            invite();
            break;
        case kRefreshId:
            refresh();
            break;
        default:
            break;
        }
    });
}

void CInvitePlayerToTournamentDialog::onCellDoubleClick(Poker::scl::CGrid&, std::int32_t, std::int32_t)
{
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::onCellDoubleClick", [this] {
        // The pending timer has nothing left to do, as invite itself asks for missing details. The
        // cell's row is ignored because invite works on the grid's selection.
        stopDetailsTimer();
        invite();
    });
}

// ---- The grid ----

std::int32_t CInvitePlayerToTournamentDialog::getRowCount(Poker::scl::CGrid&)
{
    // Grid rows are 32-bit signed numbers, so a larger count is capped instead of turning
    // negative.
    return static_cast<std::int32_t>(std::min<std::size_t>(m_list.view().size(), INT32_MAX));
}

CStringUtf8 CInvitePlayerToTournamentDialog::getCellText(Poker::scl::CGrid&, std::int32_t row,
                                                         const CStringUtf8& column)
{
    // Stays empty for a row without a record and when the formatter throws, so one bad record
    // costs one blank cell.
    CStringUtf8 text;
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::getCellText", [&] {
        if (const Poker::CTournamentInfo* record = recordAt(row))
            text = Poker::utils::CTournamentListCellFormatter(record, column, *this).text();
    });
    return text;
}

void CInvitePlayerToTournamentDialog::sortRows(Poker::scl::CGrid&, const CStringUtf8& column, bool ascending)
{
    zad::base::callGuarded("CInvitePlayerToTournamentDialog::sortRows", [&] {
        // The direction is given to the context, so the comparison below passes its records in
        // plain order for both ascending and descending.
        const Poker::utils::CTournamentsListSortContext context(nullptr, column, ascending, *this, false);
        m_list.sortView([&context](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
            return context.lessThan(a, b);
        });
    });
}

void runInvitePlayerToTournamentDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                       const CStringUtf8& playerText)
{
    zad::base::callGuarded("runInvitePlayerToTournamentDialog", [&] {
        CInvitePlayerToTournamentDialog dialog(model, pump, playerId, playerText);
        // This run owns the dialog: the framework must not delete it when it closes.
        dialog.setAutoDelete(false);
        // Blocks until the dialog closes. The dialog lives on the stack, so it is destroyed right
        // afterwards, also on an exception, and its destructor cancels an invitation still on its
        // way.
        dialog.runModal(owner, true);
    });
}

}  // namespace Poker::forms
