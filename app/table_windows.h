#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::cc
{

// What the application object knows of an open window when it counts, arranges and announces
// table windows: whether it is a table window (live, replay or preview), a live one, a casino
// game, and its table's place.
struct TableWindowKind
{
    bool tableWindow = false;  // live table, replay or preview
    bool live = false;         // a live poker or rummy table
    bool casino = false;       // a casino game window
    std::uint32_t tournamentId = 0;
};

// Which open windows an enumeration of table windows takes. "Live only" and "cash only" restrict
// table windows alone: with casino games included and no tournament, every casino window matches.
struct TableDialogFilter
{
    bool includeCasinoGames = false;
    std::uint32_t tournamentId = 0;
    bool liveTablesOnly = false;
    bool cashTablesOnly = false;

    bool matches(const TableWindowKind& window) const;
};

// "casino_%1_t" with the game id.
zad::base::CStringUtf8 makeCasinoWindowKey(std::uint32_t gameId);
// The same with the game id as the casino's pages name it.
zad::base::CStringUtf8 makeCasinoWindowKey(const zad::base::CStringUtf8& gameId);
// The tournament id in decimal.
zad::base::CStringUtf8 makeTournamentLobbyKey(std::uint32_t tournamentId);

// The announcements of table windows that opened (67) or closed (68): a live table or replay with
// "objectId" and "uintParam" (and "isReplay" = "1" for a replay), a casino window with
// "isCasino" = "1" and its key as "tag".
std::unique_ptr<Poker::cdm::CNotification> makeTableWindowNotification(std::int32_t type, std::uint32_t tableId,
                                                                       std::uint32_t entryIndex, bool replay);
std::unique_ptr<Poker::cdm::CNotification> makeCasinoWindowNotification(std::int32_t type,
                                                                        const zad::base::CStringUtf8& key);

// The question asked when a tournament the player entered is about to start, by ticket or paid
// entry and single or several entries (count below 2 is single).
struct TournamentStartEntry
{
    zad::base::CStringUtf8 name;
    std::uint32_t tournamentId = 0;
    std::uint32_t count = 0;
    bool ticket = false;
    zad::base::CStringUtf8 buyIn;
    zad::base::CStringUtf8 currency;
};
zad::base::CStringUtf8 tournamentStartQuestion(const TournamentStartEntry& entry);
inline constexpr const char* kTournamentStartCaptionKey = "dlg.messagebox-caption.tournament-start";

}  // namespace Poker::cc
