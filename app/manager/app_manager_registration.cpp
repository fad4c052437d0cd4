/*
 * Sends the player's registration for a tournament and acts on the room's reply.
 * registerInTournament works out the entry number and the exchange rate, and
 * registerInTournamentWith asks for a password where one is needed and sends the request. The
 * password dialog may answer later, so the sending step keeps its own copies of the values and
 * looks up the data model again. After a successful reply, a tournament in a suitable state is put
 * on the list of pending starts.
 */
#include <cstdint>
#include <exception>
#include <string>

#include "app/app_manager_helper.h"
#include "app/manager/app_manager.h"
#include "app/manager/manager_log.h"
#include "app/manager/table_window.h"
#include "app/manager/tables_state.h"
#include "app/reply_fields.h"
#include "app/settings_files.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/poker_dialog.h"
#include "protocol/core/message.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
using Poker::gui::IPokerDialog;

namespace
{

constexpr std::uint32_t kRegistrationResultType = 1;
constexpr std::uint32_t kRegisterInTournamentType = 45;
// Bit 1 of the tournament's flag word: entries need the tournament's password.
constexpr std::uint32_t kPasswordProtected = 1u << 1;
constexpr const char* kRegistrationProductName = "Vantor Poker";

using managerlog::logWarning;

}  // namespace

void CAppManager::registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId, IPokerDialog* requester)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    // An unknown tournament has nothing to register in.
    if (tournament.m_id == 0)
        return;
    // The number serves as the index of the new entry and is compared with the limit: with
    // m_maxEntries 3, the numbers 0, 1 and 2 go on and 3 stops.
    const std::uint32_t entry = model->tournaments().getPlayerTournamentNumber(tournamentId, playerId);
    if (entry >= tournament.m_maxEntries)
        return;
    Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    // The rate's fields are used only when the call succeeded; otherwise zeros go out together
    // with the false flag.
    const bool converted = model->getTournamentExchangeRate(tournament, rate);
    registerInTournamentWith(tournament, entry, 0, requester, converted, converted ? rate.cf() : 0,
                             converted ? rate.er() : 0, converted ? rate.prec() : 0);
}

void CAppManager::registerInTournamentWith(const Poker::CTournamentInfo& tournament, std::uint32_t entryIndex,
                                           std::uint32_t grantTicketId, IPokerDialog* requester,
                                           bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                           std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || tournament.m_id == 0)
        return;
    const std::uint32_t tournamentId = tournament.m_id;
    // Only a tournament that carries a club has its club looked up; 0 stands for none.
    const std::uint32_t clubId = tournament.m_club != 0 ? model->clubs().getClubIdOfTournament(tournamentId) : 0;
    // Captures by value, because the password may arrive after this method has returned. Only the
    // requester is a pointer, so it is checked again before use. The cast to
    // IQueuedNotificationSink before void fixes which base address is passed; with several bases
    // it can differ from the object's own.
    auto send = [this, tournamentId, entryIndex, grantTicketId, requester, useCurrencyConversion, srcCurrencyId,
                 acceptedExchangeRate, acceptedPrecision, clubId](const CStringUtf8& password) {
        Poker::cdm::CClientDataModel* current = dataModel();
        if (current == nullptr)
            return;
        if (m_helper != nullptr && !m_helper->isDesktopApplication())
            return;
        // The requester may have closed while the password was asked: the manager hears the reply.
        void* sink = requester != nullptr && IPokerDialog::isAlive(requester)
                         ? static_cast<void*>(static_cast<IQueuedNotificationSink*>(requester))
                         : static_cast<void*>(static_cast<IQueuedNotificationSink*>(this));
        try
        {
            current->requestRegisterInTournament(tournamentId, entryIndex, password, grantTicketId, sink,
                                                 useCurrencyConversion, srcCurrencyId, acceptedExchangeRate,
                                                 acceptedPrecision, clubId);
        }
        catch (const std::exception& error)
        {
            // The error text never holds the password: the request's fields are not part of it.
            logWarning(std::string("The registration in the tournament ") + std::to_string(tournamentId) +
                       " was not sent: " + error.what());
        }
    };
    // Only bit 1 counts: flags 6 (binary 110) ask for a password, flags 5 (binary 101) do not.
    if ((tournament.m_flags & kPasswordProtected) == 0)
    {
        send(CStringUtf8());
        return;
    }
    ITableWindowServices* services = tables().services;
    if (services == nullptr)
    {
        // Nothing can ask for the password: the player hears that the registration did not go.
        logWarning(std::string("The registration in the tournament ") + std::to_string(tournamentId) +
                   " was not sent: no dialog can ask for its password");
        showErrorMessage(CStringBundle::getGlobalText("error-message.operation-failed"), kRegistrationProductName,
                         MessageCallback(), true);
        return;
    }
    // A requester that has closed cannot be a parent, so the lobby takes its place.
    IPokerDialog* parent = requester != nullptr && IPokerDialog::isAlive(requester) ? requester : mainDialog();
    services->askTournamentPassword(parent, tournament,
                                    [send](bool confirmed, const CStringUtf8& password) {
                                        // When the player cancels, nothing is sent and no message
                                        // is shown.
                                        if (confirmed)
                                            send(password);
                                    });
}

void CAppManager::onTournamentRegistrationReply(const Poker::cdm::CNotification& notification)
{
    const Poker::CMessage* reply = notification.message();
    const Poker::CMessage* request = notification.request();
    // The default of -1 makes a reply without a result code count as a failure; only an explicit 0
    // goes on.
    if (reply == nullptr || request == nullptr || reply->type() != kRegistrationResultType ||
        request->type() != kRegisterInTournamentType || intField(*reply, "resultCode", -1) != 0)
        return;
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    // The range is checked before the id is narrowed to 32 bits, since 4294967297 would otherwise
    // turn into tournament 1.
    const std::int64_t id = intField(*request, "tournamentId", 0);
    if (id <= 0 || id > 0xFFFFFFFFll)
        return;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(static_cast<std::uint32_t>(id));
    // A tournament that has not started yet asks its own confirmation when it seats the player.
    if (tournament.m_state == 'S' || tournament.m_state == 'R')
        addPendingTournamentStart(tournament);
}

}  // namespace Poker::cc
