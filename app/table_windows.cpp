/*
 * Holds the rules for recognising, naming and announcing table windows, and picks the question
 * asked at a tournament's start. The functions work on their arguments alone and change no window:
 * callers use the keys to identify windows and send the notifications themselves.
 */
#include "app/table_windows.h"

#include "config/core/string_bundle.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

bool TableDialogFilter::matches(const TableWindowKind& window) const
{
    // A replay or preview turned away by liveTablesOnly is not refused yet: it falls through to
    // the casino test below.
    if (window.tableWindow && (!liveTablesOnly || window.live))
    {
        if (tournamentId != 0 && window.tournamentId != tournamentId)
            return false;
        // A tournament id combined with cashTablesOnly matches no table window: one of tournament
        // 7 passes the test above and fails here.
        return !(cashTablesOnly && window.tournamentId != 0);
    }
    return includeCasinoGames && tournamentId == 0 && window.casino;
}

CStringUtf8 makeCasinoWindowKey(std::uint32_t gameId)
{
    CStringUtf8 key("casino_");
    key << gameId;
    key.append("_t");
    return key;
}

// Must build the same text as the numeric overload: 12 and "12" both give "casino_12_t", so either
// form names the same window.
CStringUtf8 makeCasinoWindowKey(const CStringUtf8& gameId)
{
    CStringUtf8 key("casino_");
    key += gameId;
    key.append("_t");
    return key;
}

CStringUtf8 makeTournamentLobbyKey(std::uint32_t tournamentId)
{
    return CStringUtf8::fromUInt32(tournamentId);
}

std::unique_ptr<Poker::cdm::CNotification> makeTableWindowNotification(std::int32_t type, std::uint32_t tableId,
                                                                       std::uint32_t entryIndex, bool replay)
{
    auto notification = std::make_unique<Poker::cdm::CNotification>(type);
    notification->setObjectId(tableId);
    notification->setUIntParam(entryIndex);
    // A live table's notification goes without the parameter, so its presence is what marks a
    // replay.
    if (replay)
        notification->setParam("isReplay", "1");
    return notification;
}

std::unique_ptr<Poker::cdm::CNotification> makeCasinoWindowNotification(std::int32_t type, const CStringUtf8& key)
{
    auto notification = std::make_unique<Poker::cdm::CNotification>(type);
    notification->setParam("isCasino", "1");
    // No object id is set here; the key in the tag is what tells one casino window from another.
    notification->setTag(key);
    return notification;
}

CStringUtf8 tournamentStartQuestion(const TournamentStartEntry& entry)
{
    // Counts 0 and 1 both take the single-entry wording. The ticket texts receive no buy-in or
    // currency, and the several-entries texts receive the count right after the tournament id.
    const bool single = entry.count < 2;
    if (single && entry.ticket)
        return CStringBundle::getGlobalTextWithArgs("confirmation-message.tournament.play-registered-with-ticket",
                                                    entry.name, entry.tournamentId);
    if (single)
        return CStringBundle::getGlobalTextWithArgs("confirmation-message.tournament.play-registered", entry.name,
                                                    entry.tournamentId, entry.buyIn, entry.currency);
    if (entry.ticket)
        return CStringBundle::getGlobalTextWithArgs(
            "confirmation-message.tournament.play-registered-multy-entry-with-ticket", entry.name, entry.tournamentId,
            entry.count);
    return CStringBundle::getGlobalTextWithArgs("confirmation-message.tournament.play-registered-multy-entry",
                                                entry.name, entry.tournamentId, entry.count, entry.buyIn,
                                                entry.currency);
}

}  // namespace Poker::cc
