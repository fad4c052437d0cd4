/*
 * Turns the local room's tournament figures into protocol messages: the prize table, an entry's
 * rebuy and add-on status, and the blind level's state. The functions keep nothing between calls
 * and hand the new message to the caller. The first two carry the request's id back in srcMsgId,
 * while the level state carries just the tournament's id. Prize shares go out as text made with
 * integer arithmetic.
 */
#include "devtools/local_room/tournament_replies.h"

#include <algorithm>
#include <limits>

#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

using zad::test::GameRoom;

// Writes a share with at most two decimals and no trailing zeros: 1 of 3 gives "33.33", 1 of 8
// "12.5" and 1 of 20 "5". A share below half a hundredth of a percent comes out as "0".
std::string percentText(std::int64_t part, std::int64_t whole)
{
    if (whole <= 0 || part <= 0)
        return "0";
    // Hundredths of a percent, rounded. A share is never above the whole, and amounts too large
    // for the product are scaled down together first.
    if (part > whole)
        part = whole;
    // The sum below is at most whole * 10000 plus half of whole, so dividing by 10001 leaves room
    // for the rounding term too.
    const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10001;
    if (whole > limit)
    {
        const std::int64_t scale = whole / limit + 1;
        part /= scale;
        whole /= scale;
    }
    // Adding half the divisor rounds to nearest: 2 of 3 is (20000 + 1) / 3 = 6667, or "66.67".
    const std::int64_t hundredths = (part * 10000 + whole / 2) / whole;
    std::string text = std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0)
    {
        // The tens digit is written even when it is 0, so 5 hundredths read "0.05" and not "0.5".
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::unique_ptr<Poker::CMessage> prizeDistributionResponse(std::uint32_t requestId,
                                                           const std::vector<std::int64_t>& prizes)
{
    std::int64_t pool = 0;
    // Counts the same prizes that get a row below, so the percentages are shares of what is
    // listed. Each is rounded by itself: three equal prizes show 33.33 each, 99.99 together.
    for (const std::int64_t prize : prizes) pool += prize > 0 ? prize : 0;
    using Rows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    auto message = GameRoom::create("TournamentPrizeDistributionResponse");
    message->uintHolder("srcMsgId").setValue(requestId);
    std::vector<Poker::CTournamentPrizeDistribution> rows;
    // Places count from 0 on the wire: the first place is row 0-0.
    std::uint32_t place = 0;
    for (const std::int64_t prize : prizes)
    {
        if (prize <= 0)
        {
            // A place without a prize gets no row but still counts. Prizes 500, 0, 300 give row
            // 0-0 with "62.5" and row 2-2 with "37.5".
            ++place;
            continue;
        }
        Poker::CTournamentPrizeDistribution row;
        row.m_placeFrom = place;
        row.m_placeTo = place;
        row.m_mainPrizeAmount = prize;
        row.m_mainPrizePercent = percentText(prize, pool).c_str();
        rows.push_back(row);
        ++place;
    }
    message->holderAs<Rows>("distributionTable").setValues(rows);
    return message;
}

// Copies the status as the caller worked it out, apart from the remaining rebuys, which are
// derived here and stop at 0 once the taken ones reach the allowed.
std::unique_ptr<Poker::CMessage> playerStatusNotification(std::uint32_t requestId, std::uint32_t tournamentId,
                                                          std::uint32_t entry, const EntryStatus& status)
{
    auto message = GameRoom::create("PlayerInTournamentStatusNotification");
    message->uintHolder("srcMsgId").setValue(requestId);
    message->uintHolder("tournamentId").setValue(tournamentId);
    message->uintHolder("playerEntryIdx").setValue(entry);
    message->valueHolder<bool>("isRebuyPeriodActive").setValue(status.rebuyPeriod);
    message->valueHolder<bool>("isAddonPeriodActive").setValue(status.addonPeriod);
    message->valueHolder<bool>("rebuyAllowedPersonal").setValue(status.rebuyAllowed);
    message->valueHolder<bool>("addonAllowedPersonal").setValue(status.addonAllowed);
    // The rebuys this entry may still buy, as the table's rebuy figure and its double-rebuy offer read it.
    message->uintHolder("numberOfRebuyAllowed")
        .setValue(status.rebuysAllowed > status.rebuysTaken ? status.rebuysAllowed - status.rebuysTaken : 0);
    // With 3 rebuys allowed and 1 taken, the message says 2 allowed and 1 consumed.
    message->uintHolder("numberOfRebuyConsumed").setValue(status.rebuysTaken);
    // No late registration: the client counts nothing down.
    message->valueHolder<bool>("enableCountDownSecondsToLRE").setValue(false);
    message->uintHolder("finalTournamentTableId").setValue(status.finalTableId);
    message->valueHolder<bool>("awaitingPlayerRebuyAddonDecision").setValue(status.awaitingDecision);
    return message;
}

std::unique_ptr<Poker::CMessage> tournamentState(std::uint32_t tournamentId, std::int32_t level,
                                                 std::int64_t currentBlind, std::int64_t nextBlind,
                                                 std::int32_t levelSeconds, std::int32_t breakSeconds,
                                                 std::int32_t resumeSeconds)
{
    auto message = GameRoom::create("TournamentState");
    message->uintHolder("tournamentId").setValue(tournamentId);
    GameRoom::setField(*message, "level", std::to_string(level));
    GameRoom::setField(*message, "currentBlind", std::to_string(currentBlind));
    GameRoom::setField(*message, "nextBlind", std::to_string(nextBlind));
    GameRoom::setField(*message, "levelTime", std::to_string(levelSeconds));
    // A time already past may come in negative and is sent as 0; the level, blinds and level time
    // go out as given.
    GameRoom::setField(*message, "breakTime", std::to_string(std::max(breakSeconds, 0)));
    GameRoom::setField(*message, "resumeTime", std::to_string(std::max(resumeSeconds, 0)));
    return message;
}

}  // namespace zad::localroom
