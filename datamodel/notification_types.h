/*
 * Fixes the integers that tell a sink what a CNotification reports and, in the notes beside them,
 * which parameters go with it. A producer passes one to the constructor or to
 * CNotificationQueue::post(), and a sink compares type() with it. They are plain integers, so the
 * compiler does not reject a wrong or unknown value. A parameter that was not set reads as 0 or as
 * the empty text, so a sink cannot rely on an error to notice a missing one.
 */
#pragma once

#include <cstdint>

namespace Poker::cdm
{

// The type codes of CNotification: what happened. Producers on the worker thread are message
// handlers and connections; producers on the GUI thread are windows and the application core.
// Codes 0, 8, 47 and 71 are never posted.
constexpr std::int32_t NTConnecting = 1;            // "referenceCount", "tag"
// "referenceCount" has no accessor of its own in CNotification, so it is read by name through
// intValue() or uintValue(); "tag" has tag().
constexpr std::int32_t NTConnected = 2;             // as NTConnecting
// On later losses "firstDisconnect" is absent, and a numeric read of it then gives 0.
constexpr std::int32_t NTDisconnected = 3;          // as NTConnecting, "firstDisconnect" on the first loss
constexpr std::int32_t NTTextsChanged = 4;          // "tag" = language suffix
constexpr std::int32_t NTViewSettingsChanged = 5;   // "intParam" = setting group
constexpr std::int32_t NTClientConfigured = 6;
constexpr std::int32_t NTGameServersChanged = 7;
// Pushed before the handler runs, so in the first-in first-out queue it comes ahead of whatever
// that handler pushes for the same message.
constexpr std::int32_t NTMessageReceived = 9;       // every received message, before its handler
// The reply is read through message() and the request through request(). Both belong to the
// notification, so a sink must not keep the pointers after releasing it.
constexpr std::int32_t NTRequestReply = 10;         // reply and request copies, requester
// The requester is a bare pointer that keeps nothing alive. A sink can compare it with its own
// address to see whether the event concerns it.
constexpr std::int32_t NTBusyBegin = 11;            // requester
constexpr std::int32_t NTBusyEnd = 12;              // requester
constexpr std::int32_t NTRulesConfig = 13;
constexpr std::int32_t NTLobbyState = 14;
constexpr std::int32_t NTPlayerChanged = 15;
constexpr std::int32_t NTPlayerDetails = 16;
constexpr std::int32_t NTTableChanged = 17;
constexpr std::int32_t NTGameStateChanged = 18;
constexpr std::int32_t NTGoToTable = 19;
constexpr std::int32_t NTTablesListChanged = 20;
constexpr std::int32_t NTSeatReserved = 21;
constexpr std::int32_t NTReserveSeatResult = 22;
constexpr std::int32_t NTGameEvent = 23;
// The eight codes are contiguous, so a range test from NTGameAction1 to NTGameAction8 covers them
// and the difference from the first gives an index: 27 - 24 = 3, the fourth kind. A code inserted
// between them would break both.
constexpr std::int32_t NTGameAction1 = 24;          // 24 to 31: one code per kind of live action
constexpr std::int32_t NTGameAction2 = 25;
constexpr std::int32_t NTGameAction3 = 26;
constexpr std::int32_t NTGameAction4 = 27;
constexpr std::int32_t NTGameAction5 = 28;
constexpr std::int32_t NTGameAction6 = 29;
constexpr std::int32_t NTGameAction7 = 30;
constexpr std::int32_t NTGameAction8 = 31;
constexpr std::int32_t NTTournamentChanged = 32;
constexpr std::int32_t NTTableOrTournamentClosed = 33;
constexpr std::int32_t NTTournamentStarted = 34;
constexpr std::int32_t NTTournamentInvite = 35;
constexpr std::int32_t NTTournamentsListChanged = 36;
constexpr std::int32_t NTSatelliteTournaments = 37;
constexpr std::int32_t NTTournamentSitDown = 38;
constexpr std::int32_t NTTournamentState = 39;
constexpr std::int32_t NTPlayerInTournamentStatus = 40;
constexpr std::int32_t NTTournamentServerResolved = 41;
constexpr std::int32_t NTRebuySucceeded = 42;       // "uintParam" = entry, "intParam" = type, "tag" = text
// The 78 is a cause of refusal and has nothing to do with the notification code 78 further down.
// Refusals with that cause arrive as NTRebuyRefused, so a sink interested in all refusals has to
// handle both codes.
constexpr std::int32_t NTRebuyResult = 43;          // a refusal other than cause 78
constexpr std::int32_t NTTournamentCommandDone = 44;
constexpr std::int32_t NTTournamentCommandFailed = 45;
constexpr std::int32_t NTServerInfo = 46;
// The tag does not say which of the two it holds, so a sink has to allow for both.
constexpr std::int32_t NTServerError = 48;          // "tag" = text or localisation key
constexpr std::int32_t NTCertificateViolation = 49;
constexpr std::int32_t NTPlayerTables = 50;
constexpr std::int32_t NTSeated = 51;
constexpr std::int32_t NTJackpotAwarded = 52;
constexpr std::int32_t NTLateRegistrationResult = 53;
constexpr std::int32_t NTTournamentResults = 54;
constexpr std::int32_t NTPrizeDistribution = 55;
constexpr std::int32_t NTTournamentInfo = 56;
// Carries "uintParam", "intParam" and "tag" with the meanings given at NTRebuySucceeded, so both
// can be read by the same code.
constexpr std::int32_t NTRebuyRefused = 57;         // refused with cause 78; parameters as 42
constexpr std::int32_t NTAvatarRequired = 58;
constexpr std::int32_t NTAvatarLoaded = 59;
// The id travels as decimal text and comes back through objectId(), where an id of 0 looks the
// same as none.
constexpr std::int32_t NTAvatarFailed = 60;         // "objectId" = avatar id, "tag" = error text
constexpr std::int32_t NTPlayerTournaments = 61;
constexpr std::int32_t NTPlayerNoteChanged = 62;
constexpr std::int32_t NTWaitListConfirmation = 63;
constexpr std::int32_t NTTablesFilterChanged = 64;
constexpr std::int32_t NTTournamentsFilterChanged = 65;
constexpr std::int32_t NTLobbyFiltersChanged = 66;
constexpr std::int32_t NTTableWindowOpened = 67;
constexpr std::int32_t NTTableWindowClosed = 68;
constexpr std::int32_t NTDialogWillShow = 69;
constexpr std::int32_t NTDialogWillHide = 70;
constexpr std::int32_t NTPlayersAwaitingRebuy = 72;
constexpr std::int32_t NTLobbyCustomText = 73;
constexpr std::int32_t NTCustomText = 74;
constexpr std::int32_t NTTableViewEvent = 75;
constexpr std::int32_t NTGameOptionsChanged = 76;
constexpr std::int32_t NTSoundOptionsChanged = 77;
// A flag of 0 cannot be told from a missing one through intParam().
constexpr std::int32_t NTAddressResolver = 78;      // "intParam" = flag, "tag" = text
constexpr std::int32_t NTCurrencyList = 79;
constexpr std::int32_t NTExchangeRates = 80;
constexpr std::int32_t NTCountries = 81;
constexpr std::int32_t NTGameReplay = 82;
constexpr std::int32_t NTGameReplayLoaded = 83;
constexpr std::int32_t NTClubTablesChanged = 84;
constexpr std::int32_t NTClubsChanged = 85;
constexpr std::int32_t NTClubMembers = 86;
constexpr std::int32_t NTClubMembershipRequests = 87;
constexpr std::int32_t NTClubTables = 88;
constexpr std::int32_t NTClubTableParticipation = 89;
constexpr std::int32_t NTClubTournaments = 90;
constexpr std::int32_t NTClubTournamentRegistrations = 91;
constexpr std::int32_t NTClubBalance = 92;
constexpr std::int32_t NTClubPlayerBalance = 93;
constexpr std::int32_t NTClubUnionBalance = 94;
constexpr std::int32_t NTTableMenuAction = 95;
constexpr std::int32_t NTUnionMembershipRequests = 96;
constexpr std::int32_t NTUnionMembers = 97;
constexpr std::int32_t NTUnions = 98;
constexpr std::int32_t NTUnionMembershipDecision = 99;
constexpr std::int32_t NTLocalNotification = 100;
constexpr std::int32_t NTClubGameDone = 101;
constexpr std::int32_t NTClubCashToTable = 102;
constexpr std::int32_t NTClubCashFromTable = 103;
constexpr std::int32_t NTReferrals = 104;
constexpr std::int32_t NTUnionJackpotBalance = 105;
constexpr std::int32_t NTFavoriteTablesChanged = 106;
constexpr std::int32_t NTWebRequestFinished = 107;
// The highest code defined here; a new one can continue at 109 without touching the existing
// values.
constexpr std::int32_t NTPlayerEndTournamentResult = 108;

}  // namespace Poker::cdm
