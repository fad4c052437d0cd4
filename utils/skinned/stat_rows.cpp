/*
 * Turns table and tournament counters into lists of finished text rows, each with a bold flag. The
 * public functions share one pattern: clear the caller's vector, build each skin string key from a
 * prefix and a short name, and push the formatted rows in display order. The wording comes from
 * the skin, while the code decides which rows appear and which figures they receive. Nothing is
 * kept between calls, so a caller passes the current figures each time and gets a complete new
 * list.
 */
#include "utils/skinned/stat_rows.h"

#include <limits>
#include <utility>

#include "config/text_utils.h"
#include "datamodel/game_record.h"
#include "datamodel/player_tournament_summary.h"
#include "gui/skin_ls.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// Stands in for a figure that has no value: no place, no paid places or no time to the next level.
constexpr const char* kStatRowsNoneValue = "common-string.none-value";

// The prefix brings its own final dot: "dlg.table.stat.won-pots." and "total" give
// "dlg.table.stat.won-pots.total".
CStringUtf8 key(const char* prefix, const char* name)
{
    CStringUtf8 text(prefix);
    text.append(name);
    return text;
}

// Counters are 32 bits; a sum of three cannot wrap into a small number.
std::uint32_t saturatingSum(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    // Widening the first operand is enough, because the additions run left to right in 64 bits.
    // 4294967295 + 1 + 0 then exceeds the limit and comes back as 4294967295 instead of 0.
    const std::uint64_t sum = static_cast<std::uint64_t>(a) + b + c;
    return sum > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                           : static_cast<std::uint32_t>(sum);
}

// The skin's text receives three arguments in this order: the part, the whole and the percentage.
// A whole of zero is handed to formatPercent as it is.
void ratioRow(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows, const CStringUtf8& rowKey,
              std::uint32_t part, std::uint32_t whole, bool bold)
{
    rows.push_back({skin.getStringWithArgs(rowKey, part, whole, formatPercent(part, whole)), bold});
}

}  // namespace

// The blinds family gets a caption and ratio rows, the other family a caption and four street
// counts. anteOnly matters only in the first case.
void tableFlopStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows, bool blindsFamily,
                       bool anteOnly, const Poker::cdm::CTableSessionStats& figures)
{
    rows.clear();
    if (blindsFamily)
    {
        constexpr const char* kPrefix = "dlg.table.stat.holdem-family.";
        rows.push_back({skin.getString(key(kPrefix, "subcaption")), true});
        // An ante-only game loses the three rows by position, but the total below still adds up
        // all three pairs of counters.
        if (!anteOnly)
        {
            ratioRow(skin, rows, key(kPrefix, "flops.big-blind"), figures.bigBlindSeen, figures.bigBlindHands, false);
            ratioRow(skin, rows, key(kPrefix, "flops.small-blind"), figures.smallBlindSeen, figures.smallBlindHands,
                     false);
            ratioRow(skin, rows, key(kPrefix, "flops.other"), figures.otherSeen, figures.otherHands, false);
        }
        // Seen counts of 4, 3 and 10 from 10, 10 and 60 hands give 17 of 80.
        ratioRow(skin, rows, key(kPrefix, "flops.total"),
                 saturatingSum(figures.bigBlindSeen, figures.smallBlindSeen, figures.otherSeen),
                 saturatingSum(figures.bigBlindHands, figures.smallBlindHands, figures.otherHands), true);
        return;
    }
    constexpr const char* kPrefix = "dlg.table.stat.stud-family.";
    rows.push_back({skin.getString(key(kPrefix, "subcaption")), true});
    // The street rows carry a bare count, with no whole and no percentage.
    rows.push_back({skin.getStringWithArg(key(kPrefix, "street.forth"), figures.fourCards), false});
    rows.push_back({skin.getStringWithArg(key(kPrefix, "street.fifth"), figures.fiveCards), false});
    rows.push_back({skin.getStringWithArg(key(kPrefix, "street.sixth"), figures.sixCards), false});
    rows.push_back({skin.getStringWithArg(key(kPrefix, "street.other"), figures.sevenCards), false});
}

void tableWonPotsStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows,
                          const Poker::cdm::CTableSessionStats& figures)
{
    rows.clear();
    constexpr const char* kPrefix = "dlg.table.stat.won-pots.";
    const std::uint32_t won = figures.wonPots;
    const std::uint32_t shown = figures.wonPotsShown;
    // The server's counters: more shown than won must not wrap into billions.
    const std::uint32_t hidden = won > shown ? won - shown : 0;
    rows.push_back({skin.getString(key(kPrefix, "subcaption")), true});
    ratioRow(skin, rows, key(kPrefix, "shown-cards"), shown, won, false);
    // 7 pots won with 2 shown give 5 hidden; 2 won with 3 shown give 0.
    ratioRow(skin, rows, key(kPrefix, "hidden-cards"), hidden, won, false);
    // The whole changes here: the rows above are shares of the pots won, this one is the share of
    // hands that were won. With 7 pots in 80 hands it gets 7 and 80.
    ratioRow(skin, rows, key(kPrefix, "total"), won,
             saturatingSum(figures.bigBlindHands, figures.smallBlindHands, figures.otherHands), true);
}

// Has two layouts, a short one that returns early and a full one. The full one grows with the
// state of play: two rows at first, five more for a known current level, and three stack rows
// while in play.
void tournamentStatRows(const Poker::gui::CSkinLS& skin, std::vector<StatRow>& rows,
                        const Poker::cdm::CPlayerTournamentSummary& figures, std::int32_t moneyType)
{
    rows.clear();
    constexpr const char* kPrefix = "dlg.tournament.stat.";
    // A negative value would wrap, -1 into 4294967295, so the place is tested for its sign before
    // it is converted.
    const auto unsignedOf = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    const auto add = [&rows](CStringUtf8 text) { rows.push_back({std::move(text), false}); };
    const auto money = [moneyType](std::int64_t amount) { return moneyText(amount, moneyType); };
    const auto stackRow = [&](const char* name, std::int64_t amount) {
        add(skin.getStringWithArg(key(kPrefix, name), money(amount)));
    };
    const auto placeRow = [&]() {
        // Out of the tournament (no place): the none-value text rather than 4294967295.
        if (figures.playerPlace < 0)
            return skin.getStringWithArg(key(kPrefix, "player-place"), skin.getString(kStatRowsNoneValue));
        return skin.getStringWithArg(key(kPrefix, "player-place"), unsignedOf(figures.playerPlace));
    };

    // Whether the skin has this string selects the layout: a skin without it gets the five short
    // rows and none of the level rows.
    if (!skin.hasString(key(kPrefix, "places-paid")))
    {
        add(placeRow());
        stackRow("avg-stack", figures.averageChips);
        stackRow("min-stack", figures.minChips);
        stackRow("max-stack", figures.maxChips);
        add(skin.format2(key(kPrefix, "num-players"), unsignedOf(figures.playersLeft),
                         unsignedOf(figures.totalEntries)));
        return;
    }

    // The "player-place" text gets two arguments here, the place and the players left, but only
    // one in the short layout. A player who is not registered or has no place gets the
    // "num-players" row instead.
    if (figures.isRegistered && figures.playerPlace >= 0)
        add(skin.format2(key(kPrefix, "player-place"), unsignedOf(figures.playerPlace),
                         unsignedOf(figures.playersLeft)));
    else
        add(skin.format2(key(kPrefix, "num-players"), unsignedOf(figures.playersLeft),
                         unsignedOf(figures.totalEntries)));
    if (figures.paidPlaces != 0)
        add(skin.getStringWithArg(key(kPrefix, "places-paid"), unsignedOf(figures.paidPlaces)));
    else
        add(skin.getStringWithArg(key(kPrefix, "places-paid"), skin.getString(kStatRowsNoneValue)));

    if (figures.isInPlay && figures.currentLevel >= 0)
    {
        // Chinese poker is tested first and wins if both flags are set. The choice for the next
        // level must keep the same order, or the two rows would name different kinds of stakes.
        const char* stakes = figures.isChinesePoker ? "unit-cost" : figures.isBlindsGame ? "blinds" : "stakes";
        const char* nextStakes = figures.isChinesePoker ? "next-level.unit-cost"
                                 : figures.isBlindsGame ? "next-level.blinds"
                                                        : "next-level.stakes";
        // The next level's number counted from 1; the index is at most 2^31 - 1.
        const std::int32_t nextLevel = figures.currentLevel > std::numeric_limits<std::int32_t>::max() - 2
                                           ? std::numeric_limits<std::int32_t>::max()
                                           : figures.currentLevel + 2;
        add(skin.getStringWithArgs(key(kPrefix, stakes), money(figures.currentBlind), money(figures.bigBlind)));
        add(skin.getStringWithArg(key(kPrefix, "ante"), money(figures.currentAnte)));
        // Index 0 is the first level, so the row shows level 2. An index of 2147483646 would
        // overflow with 2 added and shows 2147483647.
        add(skin.formatText2(key(kPrefix, nextStakes), money(figures.nextBlind), nextLevel));
        add(skin.formatText2(key(kPrefix, "next-level.ante"), money(figures.nextAnte), nextLevel));
        // Zero seconds still count as a time and are formatted; only a negative value gives the
        // none-value text.
        add(skin.getStringWithArg(key(kPrefix, "next-level.starts"),
                                  figures.levelSecondsLeft >= 0
                                      ? formatDateTimePeriod(skin, figures.levelSecondsLeft, false)
                                      : skin.getString(kStatRowsNoneValue)));
    }
    // Tested apart from the level, so the stacks appear even when the current level is negative.
    if (figures.isInPlay)
    {
        stackRow("max-stack", figures.maxChips);
        stackRow("min-stack", figures.minChips);
        stackRow("avg-stack", figures.averageChips);
    }
}

}  // namespace Poker::utils
