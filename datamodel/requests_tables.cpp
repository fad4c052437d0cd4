// Request operations of the data model around one table: selecting, watching and leaving it,
// taking and leaving seats, playing, and the table and lobby chat.

#include <cstdint>
#include <vector>

#include "base/exception.h"
#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
using namespace requests;

namespace
{

// These two values fill the "command" field of kPlayerCommand in the auto top-up methods.
// requestPlayerGameCommand sends the same message type, so the number is what tells the commands
// apart.
constexpr std::int32_t kAutoTopUpEnableCommand = 39;
constexpr std::int32_t kAutoTopUpDisableCommand = 40;
// The three chat kinds go into m_messageType. With kTypedChat the record's text is what the caller
// passed in; with the other two it is a number written out as text.
constexpr std::int32_t kTypedChat = 1;
constexpr std::int32_t kFastMessageChat = 28;
constexpr std::int32_t kSeatEmojiChat = 29;

// Only the low byte of a leave method travels.
std::int32_t lowByte(std::int32_t value)
{
    // The result lies between 0 and 255 and is never negative, because the byte is unsigned before
    // it is widened again. For example 258 (0x102) becomes 2, and -1 becomes 255.
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(value & 0xFF));
}

// Holds the values of one kSitDown request. Taking a seat, adding cash and reconnecting all use
// this message, and each sets just the members it needs. The defaults are therefore part of what
// is sent: a changed default changes the requests of the methods that leave that member alone.
struct CSitDownFields
{
    std::uint32_t tableId = 0;
    std::int32_t seatIdx = 0;
    std::int64_t cash = 0;
    CStringUtf8 password;
    // Only requestSitDown sets this from its caller. Adding cash and reconnecting concern a single
    // entry and rely on the default of 1.
    std::uint32_t entryCnt = 1;
    std::uint32_t playerEntryIdx = 0;
    // Stays as CSeatConversionTerms builds it unless the caller supplies terms or
    // requestSeatReconnect asks for the stored ones.
    CSeatConversionTerms conversion;
    std::uint32_t paymentClubId = 0;
    bool returnAfterLeaveWithoutCalculation = false;
    // Filled by requestSitDown only, so the other two uses of kSitDown send an empty list.
    std::vector<std::uint32_t> playerCommands;
};

// Writes every member, defaults included, so all three uses of kSitDown carry the same field names
// in the same order. A new member of CSitDownFields has to be added here too, or it is never sent.
void fillSitDown(CRequestMessage& request, const CSitDownFields& fields)
{
    request.id("tableId", fields.tableId)
        .number("seatIdx", fields.seatIdx)
        .amount("cash", fields.cash)
        .text("password", fields.password)
        .id("entryCnt", fields.entryCnt)
        .id("playerEntryIdx", fields.playerEntryIdx)
        .flag("useCurrencyConversion", fields.conversion.useCurrencyConversion)
        .id("srcCurrencyId", fields.conversion.srcCurrencyId)
        .amount("acceptedExchangeRate", fields.conversion.acceptedExchangeRate)
        .id("acceptedPrecision", static_cast<std::uint32_t>(fields.conversion.acceptedPrecision))
        .id("paymentClubId", fields.paymentClubId)
        .flag("returnAfterLeaveWithoutCalculation", fields.returnAfterLeaveWithoutCalculation)
        .ids("playerCommands", fields.playerCommands);
}

// Gathers the four loose parameters into the record that is both sent in kSitDown and, for
// multi-entry tables, kept in m_tables.
CSeatConversionTerms conversionTerms(bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                     std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision)
{
    CSeatConversionTerms terms;
    terms.useCurrencyConversion = useCurrencyConversion;
    terms.srcCurrencyId = srcCurrencyId;
    terms.acceptedExchangeRate = acceptedExchangeRate;
    // The record holds the precision as a signed number while the message field is unsigned.
    // fillSitDown casts it back, so the value sent is the one the caller passed.
    terms.acceptedPrecision = static_cast<std::int32_t>(acceptedPrecision);
    return terms;
}

// Sets the kind, the text and the colour; the other members of the record, if it has them, keep
// their initial values. The table and lobby chat both build their records here.
CChatMessageInfo chatRecord(std::int32_t messageType, const CStringUtf8& text, const CStringUtf8& colour)
{
    CChatMessageInfo record;
    record.m_messageType = messageType;
    record.m_message = text;
    record.m_color = colour;
    return record;
}

// Fast messages and seat emoji have only a number to send, while the chat record has only a text
// for it. This turns the one into the other.
CStringUtf8 unsignedText(std::uint32_t number)
{
    CStringUtf8 text;
    text << number;
    return text;
}

}  // namespace

// ---- Selecting, watching and leaving tables ----

void CClientDataModel::requestSelectTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          const CStringUtf8& password, void* requester)
{
    // The lambda passed to logged holds the parameters by reference, so it has to run before the
    // method returns. The same holds for the other methods here that are built this way.
    logged("requestSelectTable", {tableId},
           [&]
           {
               // Selecting uses the lookup that can create the server entry. The subscribe, leave,
               // seat and play methods use getServerForTableOrThrow instead and so need a server
               // to be known for the table already.
               const CServerRef server = m_gameServers.getOrCreateServerForTable(tableId);
               CRequestMessage request(kSelectTable);
               request.id("tableId", tableId).id("playerEntryIdx", playerEntryIdx).text("password", password);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
               // The state is asked for after the select has been handed over, for the same
               // requester. If a state request for this table is already pending, this call does
               // nothing and the select still stands.
               requestTableState(tableId, requester);
           });
}

// Sends the same three fields as requestSelectTable and then asks for the state as well, but under
// kSubscribeTable and only for a table that already has a server. Without one the lookup throws
// and neither request is made.
void CClientDataModel::requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const CStringUtf8& password, void* requester)
{
    logged("requestSubscribeTable", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kSubscribeTable);
               request.id("tableId", tableId).id("playerEntryIdx", playerEntryIdx).text("password", password);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
               requestTableState(tableId, requester);
           });
}

// Sends kLeaveTable for one entry of the player. When the connection is down it returns quietly:
// no request is registered, so the requester must not wait for an answer.
void CClientDataModel::requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                               std::int32_t tbtLeaveMethod, void* requester)
{
    logged("requestUnsubscribeTable", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               // Leaving a table whose connection is gone: the server has forgotten us already.
               if (!server->isConnected())
                   return;
               CRequestMessage request(kLeaveTable);
               // The leave method is cut to its low byte before it is written;
               // requestStandUpFromTable does the same, so both messages give the value in one
               // form.
               request.id("tableId", tableId)
                   .id("playerEntryIdx", playerEntryIdx)
                   .number("tbtLeaveMethod", lowByte(tbtLeaveMethod));
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Differs from requestUnsubscribeTable in the message type and in having no early return for a
// lost connection: here the request goes to registerAndSend whatever the state of the server.
void CClientDataModel::requestStandUpFromTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                               std::int32_t tbtLeaveMethod, void* requester)
{
    logged("requestStandUpFromTable", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kLeaveTableWithoutUnsubsribe);
               request.id("tableId", tableId)
                   .id("playerEntryIdx", playerEntryIdx)
                   .number("tbtLeaveMethod", lowByte(tbtLeaveMethod));
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Asks for the state of a table, with at most one such request pending per table. The server is
// the table's own if there is one, otherwise the application server, except for a known tournament
// table, where a missing server is an error. requestSelectTable and requestSubscribeTable both end
// with this call.
void CClientDataModel::requestTableState(std::uint32_t tableId, void* requester)
{
    // Filled by findPendingRequest, which needs somewhere to put it; only the yes or no answer
    // matters here.
    double seconds = 0;
    // A pending request matches by its type and the value of its "tableId" field, not by who
    // asked. A second requester is therefore not registered for the answer. The test comes before
    // logged, so a skipped call does not reach it.
    if (m_gameDispatcher->findPendingRequest(kGetTableState, tableId, "tableId", seconds))
        return;
    logged("requestTableState", {tableId},
           [&]
           {
               // Needed for two decisions below: whether the table is a real one, and whether the
               // application server may stand in for a missing server.
               const CTableInfoPermanent table = m_tables.getTablePermanent(tableId);
               // The record counts only if it carries the id that was asked for. Zero is ruled out
               // separately, because a record whose m_id is 0 would otherwise pass as a match for
               // table 0. A table that is not known is treated as a real one.
               const bool known = tableId != 0 && table.m_id == tableId;
               // A fast-fold pool is no real table: its state comes from the seat the server picks.
               const bool realTable = !(known && (table.m_flags & kFastFoldTableFlag) != 0);
               // This lookup does not throw, since a missing server is not yet a failure here:
               // there is a fallback below.
               CServerRef server = m_gameServers.getServerForTable(tableId);
               if (!server)
               {
                   // A known table with a non-zero m_tour belongs to a tournament, and its state
                   // is not asked of the application server. An unknown table cannot be tested
                   // this way and takes the fallback.
                   if (known && table.m_tour != 0)
                       throw zad::base::ELogicError("Server for tournament table not found");
                   // Throws in its turn when there is no application server, so from here on the
                   // reference can be used without another test.
                   server = m_gameServers.getAppServerOrThrow();
               }
               CRequestMessage request(kGetTableState);
               // The entry is fixed at 0, whichever entry the caller has just selected or
               // subscribed with.
               request.id("tableId", tableId).id("playerEntryIdx", 0).flag("isRealTable", realTable);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Only the table and the entry are sent. The caller names neither a seat nor an amount.
void CClientDataModel::requestTableSitDownBuyInRange(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                     void* requester)
{
    logged("requestTableSitDownBuyInRange", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kTableSitDownBuyInRangeRequest);
               request.id("tableId", tableId).id("playerEntryIdx", playerEntryIdx);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Addresses the request by tournament when there is one and by table otherwise, but sends both ids
// in either case.
void CClientDataModel::requestGetStoredOnTablePlayerCards(std::uint32_t tournamentId, std::uint32_t tableId,
                                                          std::uint32_t playerEntryIdx, void* requester)
{
    logged("requestGetStoredOnTablePlayerCards", {tableId, playerEntryIdx},
           [&]
           {
               // A tournamentId of 0 means no tournament. With tournamentId 0 and tableId 12 the
               // server of table 12 is asked; with tournamentId 7 the server of tournament 7 is
               // asked and the table id is just a field. Both lookups throw when they find
               // nothing.
               const CServerRef server = tournamentId != 0
                                             ? m_gameServers.getServerForTournamentOrThrow(tournamentId)
                                             : m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kGetStoredOnTablePlayerCards);
               request.id("tournamentId", tournamentId)
                   .id("tableId", tableId)
                   .id("playerEntryIdx", playerEntryIdx);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// ---- Seats and play ----

void CClientDataModel::requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt, std::int32_t seatIdx,
                                      std::int64_t cash, const CStringUtf8& password,
                                      bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                      std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision,
                                      bool returnAfterLeaveWithoutCalculation, std::uint32_t paymentClubId,
                                      const std::vector<std::uint32_t>& playerCommands, void* requester)
{
    // The steps run in a fixed order: position, server lookup, request, stored terms. If the
    // lookup throws, no seat is asked for and no conversion terms are stored, though
    // reportLocationForTable has already run.
    logged("requestSitDown", {tableId},
           [&]
           {
               // A table that needs the position has it before the seat is asked for.
               reportLocationForTable(tableId);
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CSitDownFields fields;
               fields.tableId = tableId;
               fields.seatIdx = seatIdx;
               fields.cash = cash;
               fields.password = password;
               fields.entryCnt = entryCnt;
               // The request always names entry 0, even when entryCnt asks for several. A
               // particular entry is named later, by requestAddSeatCash or requestSeatReconnect.
               fields.playerEntryIdx = 0;
               // Built once and used twice: in the request, and below as the terms kept for the
               // table. Both uses therefore agree.
               fields.conversion = conversionTerms(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate,
                                                   acceptedPrecision);
               fields.paymentClubId = paymentClubId;
               fields.returnAfterLeaveWithoutCalculation = returnAfterLeaveWithoutCalculation;
               fields.playerCommands = playerCommands;
               CRequestMessage request(kSitDown);
               fillSitDown(request, fields);
               // The terms are stored only after this call returns, so a send that throws leaves
               // the stored terms as they were. With an entryCnt of 1 nothing is stored; with 3,
               // requestSeatReconnect can read the terms back.
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
               // The seats of a multi-entry table are taken again later with the same terms.
               if (entryCnt > 1)
                   m_tables.setConversionTerms(tableId, fields.conversion);
           });
}

// Adding cash is another kSitDown, for a seat and entry given by the caller. The password, the
// payment club and the player commands stay at their defaults, and entryCnt stays 1. The
// conversion terms are used for this request only and are not stored in m_tables.
void CClientDataModel::requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          std::int32_t seatIdx, std::int64_t cash, void* requester,
                                          bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                          std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision)
{
    logged("requestAddSeatCash", {tableId},
           [&]
           {
               // Comes before the request for the same reason as in requestSitDown, because the
               // server receives the same message type.
               reportLocationForTable(tableId);
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CSitDownFields fields;
               fields.tableId = tableId;
               fields.seatIdx = seatIdx;
               fields.cash = cash;
               fields.playerEntryIdx = playerEntryIdx;
               fields.conversion = conversionTerms(useCurrencyConversion, srcCurrencyId, acceptedExchangeRate,
                                                   acceptedPrecision);
               CRequestMessage request(kSitDown);
               fillSitDown(request, fields);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Takes a seat again for one entry with kSitDown. No cash is set, so the amount sent is 0, which
// sets it apart from requestAddSeatCash; the password is sent, since this is a new entry to the
// table.
void CClientDataModel::requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            std::int32_t seatIdx, const CStringUtf8& password,
                                            void* requester, bool storedConversion)
{
    logged("requestSeatReconnect", {tableId},
           [&]
           {
               reportLocationForTable(tableId);
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CSitDownFields fields;
               fields.tableId = tableId;
               fields.seatIdx = seatIdx;
               fields.password = password;
               fields.playerEntryIdx = playerEntryIdx;
               // The stored terms are those requestSitDown kept for this table when it asked for
               // more than one entry. Without the flag the request carries the terms as
               // CSeatConversionTerms starts them.
               if (storedConversion)
                   m_tables.getConversionTerms(tableId, fields.conversion);
               CRequestMessage request(kSitDown);
               fillSitDown(request, fields);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Names a table and a seat only. Reserving takes no entry, cash or password; those belong to the
// later kSitDown.
void CClientDataModel::requestReserveSeat(std::uint32_t tableId, std::int32_t seatIdx, void* requester)
{
    logged("requestReserveSeat", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kReserveSeat);
               request.id("tableId", tableId).number("seatIdx", seatIdx);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Gives up a reservation by table alone. The seat index is not sent, so the caller need not
// remember which seat was reserved.
void CClientDataModel::requestUnreserve(std::uint32_t tableId, void* requester)
{
    logged("requestUnreserve", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kUnreserveSeat);
               request.id("tableId", tableId);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Joining and leaving the wait list are one message type, told apart by the "join" flag.
void CClientDataModel::requestJoinWaitList(std::uint32_t tableId, const CStringUtf8& password,
                                           void* requester)
{
    logged("requestJoinWaitList", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kJoinWaitList);
               request.id("tableId", tableId).flag("join", true).text("password", password);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// The counterpart of requestJoinWaitList, with "join" false. The password field is still written
// so that both forms have the same fields.
void CClientDataModel::requestLeaveWaitList(std::uint32_t tableId, void* requester)
{
    logged("requestLeaveWaitList", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kJoinWaitList);
               request.id("tableId", tableId).flag("join", false).text("password", CStringUtf8());
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Going away and coming back are two message types with the same fields, unlike the wait list with
// its flag. Nothing is noted in the data model here; only the request goes out.
void CClientDataModel::requestGotoAway(std::uint32_t tableId, std::uint32_t playerEntryIdx, void* requester)
{
    logged("requestGotoAway", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kGoToAway);
               request.id("tableId", tableId).id("playerEntryIdx", playerEntryIdx);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Undoes requestGotoAway for the same table and entry, so the caller has to pass the entry that
// went away.
void CClientDataModel::requestReturnFromAway(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             void* requester)
{
    logged("requestReturnFromAway", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kReturnFromAway);
               request.id("tableId", tableId).id("playerEntryIdx", playerEntryIdx);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Sends one move in a hand. The action number, the funds and the card indexes go out as the caller
// gives them; what an action means and which of the other two it needs is not decided here.
void CClientDataModel::requestPlayAction(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                         std::int32_t action, std::int64_t funds,
                                         const std::vector<std::int32_t>& cardIndexes, void* requester)
{
    logged("requestPlayAction", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kPlayEx);
               request.id("tableId", tableId)
                   .id("playerEntryIdx", playerEntryIdx)
                   .number("action", action)
                   .amount("funds", funds)
                   .numbers("cardIndexes", cardIndexes);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// The general form of kPlayerCommand, for commands that need no money. A command that carries
// amounts needs a method of its own, such as requestTableAutoTopUpEnable, because both amounts are
// fixed at 0 here.
void CClientDataModel::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::int32_t command,
                                                const std::vector<std::int32_t>& cardIndexes, void* requester)
{
    logged("requestPlayerGameCommand", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kPlayerCommand);
               request.id("tableId", tableId)
                   .number("command", command)
                   .id("playerEntryIdx", playerEntryIdx)
                   .numbers("cardIndexes", cardIndexes)
                   .amount("amount1", 0)
                   .amount("amount2", 0);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// For commands without cards. It passes an empty list to the form above, which does the logging,
// so the call is not logged a second time here.
void CClientDataModel::requestPlayerGameCommand(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::int32_t command, void* requester)
{
    requestPlayerGameCommand(tableId, playerEntryIdx, command, std::vector<std::int32_t>(), requester);
}

// Builds kPlayerCommand itself because requestPlayerGameCommand offers no way to pass the two
// amounts. The field names and their order are the same, so a change to the message has to be made
// in all three places.
void CClientDataModel::requestTableAutoTopUpEnable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                   std::int64_t amount1, std::int64_t amount2,
                                                   void* requester)
{
    logged("requestTableAutoTopUpEnable", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kPlayerCommand);
               request.id("tableId", tableId)
                   .number("command", kAutoTopUpEnableCommand)
                   .id("playerEntryIdx", playerEntryIdx)
                   .numbers("cardIndexes", {})
                   .amount("amount1", amount1)
                   .amount("amount2", amount2);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Sends what requestPlayerGameCommand would send for command 40 without cards, but hands logged
// its own name, so the two can be told apart there. The amounts mean nothing when switching off
// and are 0.
void CClientDataModel::requestTableAutoTopUpDisable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                    void* requester)
{
    logged("requestTableAutoTopUpDisable", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kPlayerCommand);
               request.id("tableId", tableId)
                   .number("command", kAutoTopUpDisableCommand)
                   .id("playerEntryIdx", playerEntryIdx)
                   .numbers("cardIndexes", {})
                   .amount("amount1", 0)
                   .amount("amount2", 0);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Covers a single pot, given by potIdx. A player who decides on two pots sends two requests, each
// with its own amounts and its own list of outs.
void CClientDataModel::requestInsuranceDecision(std::uint32_t tableId, std::uint32_t potIdx,
                                                std::int64_t insuranceAmount, std::int64_t subAmount,
                                                const std::vector<std::uint32_t>& outs, void* requester)
{
    logged("requestInsuranceDecision", {tableId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kInsuranceDecision);
               request.id("tableId", tableId)
                   .id("potIdx", potIdx)
                   .amount("insuranceAmount", insuranceAmount)
                   .amount("subAmount", subAmount)
                   .ids("outs", outs);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// The product and the time are handed to logged beside the table id, unlike most table requests,
// which give the table alone.
void CClientDataModel::requestActivateInsuranceTimeBank(std::uint32_t tableId, std::uint32_t productId,
                                                        std::int32_t time, void* requester)
{
    logged("requestActivateInsuranceTimeBank", {tableId, productId, time},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kActivateInsuranceTimeBank);
               request.id("tableId", tableId).id("productId", productId).number("time", time);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Like requestActivateInsuranceTimeBank, this names a product and a table but no entry of the
// player.
void CClientDataModel::requestActivateRabbitHunting(std::uint32_t tableId, std::uint32_t productId,
                                                    void* requester)
{
    logged("requestActivateRabbitHunting", {tableId, productId},
           [&]
           {
               const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
               CRequestMessage request(kActivateRabbitHunting);
               request.id("tableId", tableId).id("productId", productId);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

// Goes round the dispatcher, so no answer is matched to a requester; that is why the parameter has
// no name. It does not use logged either: if the table has no server, the exception goes straight
// to the caller.
void CClientDataModel::requestTableMoneyReturn(std::uint32_t playerId, std::uint32_t tableId,
                                               std::int64_t amount, void* /*requester*/)
{
    const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
    CRequestMessage request(kTableMoneyReturn);
    request.id("tableId", tableId).id("playerId", playerId).amount("amount", amount);
    // Sends the bare message on the server's connection. Switching to registerAndSend would make
    // this a request that is tracked for a reply.
    server->send(request.take());
}

// Names no table, so it goes to the application server and not to a table's server.
void CClientDataModel::requestPlayNow(const CStringUtf8& strategy, bool withSitdown, void* requester)
{
    // Without an application server nobody can answer: the caller hears of it, and so does the log
    // (the strategy, which may hold a password, is not part of either).
    CServerRef server;
    // Only the lookup is inside the try block. An exception from building or sending the request
    // below passes to the caller without logFailure, and so does any exception here that is not an
    // ELogicError.
    try
    {
        server = m_gameServers.getAppServerOrThrow();
    }
    catch (const zad::base::ELogicError& error)
    {
        // The list of ids is empty because there is no table or tournament to name.
        logFailure("requestPlayNow", {}, error);
        // A bare throw passes on the same exception object, so the caller still sees its real type
        // and text.
        throw;
    }
    CRequestMessage request(kClientPlayNowRequest);
    request.text("strategy", strategy).flag("withSitdown", withSitdown);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// ---- Chat and stickers ----

void CClientDataModel::requestTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                        const CChatMessageInfo& record, void* requester)
{
    // The common last step of the three methods that post at a table. It does not call logged,
    // because each of them already runs it inside logged; an exception from this lookup therefore
    // passes through their logging.
    const CServerRef server = m_gameServers.getServerForTableOrThrow(tableId);
    CRequestMessage request(kChat);
    // The history flag is false because this request posts a message.
    request.id("tableId", tableId)
        .flag("history", false)
        .records("chatMessage", record)
        .id("playerEntryIdx", playerEntryIdx);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// The text and the colour are the player's own. No flood control is asked here, unlike in
// requestLobbyChat.
void CClientDataModel::requestPostTableChat(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            const CStringUtf8& text, const CStringUtf8& colour,
                                            void* requester)
{
    logged("requestPostTableChat", {tableId},
           [&]
           { requestTableChat(tableId, playerEntryIdx, chatRecord(kTypedChat, text, colour), requester); });
}

// Posts a number in place of words: for number 5 the record has kind 28 and the text "5". The
// colour is left empty, as the caller has none to give.
void CClientDataModel::requestPostFastMessage(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                              std::uint32_t number, void* requester)
{
    logged("requestPostFastMessage", {tableId},
           [&]
           {
               requestTableChat(tableId, playerEntryIdx,
                                chatRecord(kFastMessageChat, unsignedText(number), CStringUtf8()), requester);
           });
}

// Works as requestPostFastMessage does, with kind 29. The number alone would be ambiguous, so the
// kind must be right for the receiver to read it as an emoji.
void CClientDataModel::requestPostSeatEmoji(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                            std::uint32_t number, void* requester)
{
    logged("requestPostSeatEmoji", {tableId},
           [&]
           {
               requestTableChat(tableId, playerEntryIdx,
                                chatRecord(kSeatEmojiChat, unsignedText(number), CStringUtf8()), requester);
           });
}

void CClientDataModel::requestLobbyChat(const CStringUtf8& text, const CStringUtf8& colour, void* requester)
{
    // The flood control's refusal is shown by the chat window from its own block time.
    if (!m_chatFloodControl.canPost())
        return;
    // The same kChat message as at a table, with 0 for both the table and the entry, and sent
    // through the lobby dispatcher to the lobby server.
    CRequestMessage request(kChat);
    request.id("tableId", 0)
        .flag("history", false)
        .records("chatMessage", chatRecord(kTypedChat, text, colour))
        .id("playerEntryIdx", 0);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
    // Counted only after registerAndSend has returned, so neither a refused post nor one whose
    // sending throws uses up the player's allowance.
    m_chatFloodControl.recordPost();
}

// Names a table but goes to the lobby server, so no game server has to be known for that table.
// Players are given by playerId here, not by entry.
void CClientDataModel::requestSticker(std::uint32_t tableId, std::uint32_t playerId,
                                      std::uint32_t stickerProductId, std::int32_t showTimeSeconds,
                                      void* requester)
{
    logged("requestSticker", {tableId, playerId, stickerProductId},
           [&]
           {
               CRequestMessage request(kSticker);
               request.id("tableId", tableId)
                   .id("playerId", playerId)
                   .id("stickerProductId", stickerProductId)
                   .number("showTimeSeconds", showTimeSeconds);
               registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
           });
}

}  // namespace Poker::cdm
