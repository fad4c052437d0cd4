#pragma once

// The steps every request operation of the data model shares (datamodel/requests_*.cpp): register
// then send, and the one warning of an operation that logs its failures instead of raising them.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "base/exception.h"
#include "base/string_utf8.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{

class CRequestDispatcher;
class CRequestMessage;
class CServerCB;

namespace requests
{

// The message types the request operations build.
enum Type : std::uint32_t
{
    kChat = 0,
    kResult = 1,
    kClientVersion = 6,
    kSelectTable = 9,
    kLeaveTable = 10,
    kSitDown = 11,
    kJoinWaitList = 12,
    kGetTableState = 14,
    kGetTablesList = 15,
    kGoToAway = 16,
    kReturnFromAway = 17,
    kTournamentConfirm = 21,
    kGetGameServer = 35,
    kGetLobbyState = 42,
    kGetGameReport = 43,
    kGetTournamentsList = 44,
    kRegisterInTournament = 45,
    kUnregisterInTournament = 46,
    kGetLobbyTournamentInfo = 48,
    kGetPlayerTables = 133,
    kGetHandsHistory = 138,
    kGetTransactions = 142,
    kGetPlayerTablesByNick = 157,
    kPlayerCommand = 161,
    kReserveSeat = 162,
    kUnreserveSeat = 163,
    kGetPlayerTablesByPlayerId = 170,
    kRebuyRequest = 176,
    kPlayerInTournamentStatusRequest = 181,
    kTournamentPlayerCommand = 183,
    kSubscribeTournament = 184,
    kUnsubscribeTournament = 185,
    kTableSitDownBuyInRangeRequest = 191,
    kTournamentPrizeDistributionRequest = 195,
    kLeaveTableWithoutUnsubsribe = 227,
    kGetPlayerTournaments = 246,
    kClientPlayNowRequest = 267,
    kGetPlayersByPartOfNick = 288,
    kPlayEx = 307,
    kGrantTicketListRequest = 335,
    kConvertGrantTicketToMoney = 337,
    kGetTournamentsListForGrantTicket = 338,
    kGrantTicketListForTournamentRequest = 341,
    kHistoryPlayerInTournamentReqest = 356,
    kGrantTicketTournamentSatteliteRequest = 361,
    kRegisterInSpinTournamentsRequest = 364,
    kGetCurrencyList = 443,
    kGetGameReplay = 457,
    kTableMoneyReturn = 460,
    kGetCountries = 474,
    kSetDeviceGPSCoordinates = 555,
    kPlayerStatisticRequest = 572,
    kInsuranceDecision = 605,
    kGetTbtTablesHistory = 620,
    kActivateInsuranceTimeBank = 636,
    kActivateRabbitHunting = 637,
    kSubscribeTable = 668,
    kSetSessionDisplayMoneyType = 680,
    kSticker = 710,
    kGetStoredOnTablePlayerCards = 716,
};

// Registers the request (busy notification for the requester, a copy kept for the reply or the
// time-out), then hands the message to the server, which queues it or starts its connection.
// A refused registration raises and the message is freed unsent.
void registerAndSend(CRequestDispatcher& dispatcher, CServerCB& server, CRequestMessage& request,
                     void* requester);
// The same unless a request of its type is already pending; false then, and nothing is sent.
// For the lists asked for from both the worker's handlers and the GUI thread.
bool registerAndSendUnlessPending(CRequestDispatcher& dispatcher, CServerCB& server, CRequestMessage& request,
                                  void* requester);

// ClientVersion as the client announces itself to every server: "VantorPoker", the newest
// protocol version, the strings' language (empty reads as "en") and the skin's key.
std::unique_ptr<CMessage> clientVersionMessage();

// A request's text for a log line. The play-now strategy may end in ";Password=" and the table's
// password, which the catalogue prints as it stands: that value prints as "***".
zad::base::CStringUtf8 loggableText(const CMessage& message, std::uint32_t version);

// "CClientDataModel::<operation>( " + the arguments in decimal separated by ", " + " ): " + the
// error's text, at warn in "ClientDM.Requests", built only when the category admits warn.
void logFailure(const char* operation, std::initializer_list<std::int64_t> arguments,
                const zad::base::EException& error) noexcept;

// Runs the steps of an operation that logs: a logic error (unknown table or server, a field the
// catalogue lacks, a refused registration) becomes the warning and nothing is sent.
template <typename Body>
void logged(const char* operation, std::initializer_list<std::int64_t> arguments, Body&& body)
{
    try
    {
        body();
    }
    catch (const zad::base::ELogicError& error)
    {
        logFailure(operation, arguments, error);
    }
}

}  // namespace requests
}  // namespace Poker::cdm
