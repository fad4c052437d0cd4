/*
 * Turns the game state at the end of a deal into plain data for display: result rows, card
 * positions, text keys, the next-game offer and the split offer. Nothing is kept between calls,
 * and results depend on the arguments alone. The list and split functions read the game state,
 * while the column and offer functions work on small input structs that the caller fills. The
 * group sizes from cardGroupsOf have the form cardStripOf takes, and the header choice builds on
 * showTotals.
 */
#include "table/rummy/rummy_results_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms::rummy
{

namespace
{

// Adds two amounts and stops at the ends of the 64-bit range instead of overflowing. A sum can
// overflow only when both signs agree, so the sign of b alone tells which end was passed: the
// maximum plus 1 stays the maximum.
std::int64_t addHeld(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// Both types take the batch path in the totals, the header and the offer; every other value counts
// as a game without a batch.
bool batchGame(std::int32_t gameType)
{
    return gameType == 'V' || gameType == 'W';
}

}  // namespace

std::vector<CResultsRow> resultsRowsOf(const Poker::CRummyClientGameState& state)
{
    std::vector<CResultsRow> rows;
    if (state.handResults.empty())
        return rows;
    for (const auto& [seatIndex, result] : state.handResults.back().m_results)
    {
        // A result for a seat the state does not have names nobody.
        if (seatIndex >= state.seats.size())
            continue;
        // Name, cards and total are read from the seat as it is at the time of the call, while
        // score, money and kind come from the stored result.
        const Poker::CClientSeat& seat = state.seats[seatIndex];
        CResultsRow row;
        row.seatIndex = static_cast<std::int32_t>(seatIndex);
        row.score = result.score;
        row.won = result.won;
        row.funds = result.funds;
        row.type = result.type;
        row.lostBatch = result.lostBatch;
        row.name = Poker::utils::displayedPlayerName(seat.nk, seat.dn);
        row.cards = seat.cards;
        row.total = seat.points;
        rows.push_back(std::move(row));
    }
    // Rows equal in both kind and score keep the order of the result record. As (kind, score), the
    // rows (1, 20), (0, 0), (1, 5) become (0, 0), (1, 5), (1, 20).
    std::stable_sort(rows.begin(), rows.end(), [](const CResultsRow& a, const CResultsRow& b)
                     { return a.type != b.type ? a.type < b.type : a.score < b.score; });
    return rows;
}

const char* resultTextKey(std::int32_t type, std::int32_t gameType)
{
    switch (type)
    {
        case kResultWin:
        case kResultSplit:
            return "dlg.table-rummy-results.player-win";
        case kResultLost:
            return "dlg.table-rummy-results.player-lost";
        case 2:
            return "dlg.table-rummy-results.player-init-drop";
        case 3:
            return "dlg.table-rummy-results.player-wrong-declare";
        case 4:
            return "dlg.table-rummy-results.player-mid-drop";
        case kResultDrop:
            return gameType == 'V' ? "dlg.table-rummy-results.player-lost" : "dlg.table-rummy-results.player-drop";
        case 7:
            return "dlg.table-rummy-results.player-play";
        // An unknown kind gives an empty string, not null, so the result can be read as text in
        // every case.
        default:
            return "";
    }
}

std::vector<std::size_t> cardGroupsOf(const Poker::CCardsSet& cards)
{
    const std::size_t count = cards.cardCount();
    if (cards.partCount() < 2)
        return count > 0 ? std::vector<std::size_t>{count} : std::vector<std::size_t>{};
    std::vector<std::size_t> groups;
    std::size_t left = count;
    for (std::size_t i = 0; i < cards.partCount(); ++i)
    {
        const std::int32_t size = cards.partSizeOrZero(static_cast<std::int32_t>(i));
        // Each part takes at most what earlier parts left: 13 cards with parts 4, 5 and 6 give 4,
        // 5 and 4. A zero or negative part stays in the list as 0, and cardStripOf still reserves
        // a card's width for it.
        const std::size_t taken = std::min<std::size_t>(size > 0 ? static_cast<std::size_t>(size) : 0, left);
        groups.push_back(taken);
        left -= taken;
    }
    return groups;
}

CCardStrip cardStripOf(const std::vector<std::size_t>& groupSizes, std::int32_t width, std::int32_t height,
                       std::int32_t referenceWidth, std::int32_t referenceHeight)
{
    CCardStrip strip;
    if (referenceHeight <= 0 || referenceWidth <= 0 || height <= 0 || width <= 0)
        return strip;
    strip.cardWidth = static_cast<double>(height) * (static_cast<double>(referenceWidth) / referenceHeight);
    std::size_t n = 0;
    for (std::size_t size : groupSizes)
        n += size;
    // With no cards the card width is already set, but the list of edges stays empty.
    if (n == 0)
        return strip;
    const double cardW = strip.cardWidth;
    // The right limit is kept at 0 or above because std::clamp needs its lower bound not to exceed
    // the upper one.
    auto place = [&strip, width, cardW](double x)
    {
        // A hand too wide for the strip keeps its cards inside it.
        const double right = std::max(0.0, static_cast<double>(width) - cardW);
        strip.lefts.push_back(static_cast<std::int32_t>(std::clamp(x, 0.0, right)));
    };
    if (groupSizes.size() >= 2)
    {
        // Each group reserves one card width and the rest is shared by n − 1 steps. Width 400,
        // card width 40 and groups of 3 and 2 give a step of (400 − 80) ÷ 4 = 80 and edges 0, 80,
        // 160, 280, 360, so the last card ends at 400.
        const double step =
            n > 1 ? (static_cast<double>(width) - static_cast<double>(groupSizes.size()) * cardW) / (n - 1) : 0.0;
        double x = 0.0;
        for (std::size_t size : groupSizes)
        {
            for (std::size_t i = 0; i < size; ++i)
            {
                place(x);
                x = std::trunc(x + step);
            }
            x = std::trunc(x + cardW);
        }
        return strip;
    }
    // One card has no step, which also avoids dividing by zero. Cutting each edge to a whole pixel
    // carries into the next: width 200, card width 40 and 4 cards give a step of 53.33 and edges
    // 0, 53, 106, 159.
    const double step = n > 1 ? (static_cast<double>(width) - cardW) / (n - 1) : 0.0;
    double x = 0.0;
    for (std::size_t i = 0; i < n; ++i)
    {
        place(x);
        x = std::trunc(x + step);
    }
    return strip;
}

bool showTotals(const CResultsColumns& columns)
{
    return batchGame(columns.gameType) && !columns.tournament && columns.deal == columns.deals;
}

CHeaderTexts thirdColumnHeader(const CResultsColumns& columns)
{
    if (showTotals(columns) && columns.hasTotalCaption)
        return {"dlg.table-rummy-results.list-view.hdr.total", "dlg.table-rummy-results.list-view.hdr.funds"};
    if (columns.tournament || (batchGame(columns.gameType) && columns.deal < columns.deals))
        return {"dlg.table-rummy-results.list-view.hdr.total", ""};
    // Reached by cash tables without a batch, and by the last deal of a cash batch when there is
    // no total caption.
    return {"dlg.table-rummy-results.list-view.hdr.funds", ""};
}

MoneyPlace moneyPlace(const CResultsColumns& columns)
{
    // Tested first, so this game type shows the money as the second line even in a tournament and
    // whatever the deal numbers are.
    if (columns.gameType == 'A')
        return MoneyPlace::SubText;
    if (columns.tournament || columns.deal < columns.deals)
        return MoneyPlace::None;
    return MoneyPlace::RightText;
}

COffer nextGameOffer(const COfferInput& input)
{
    COffer offer;
    if (!input.seated || input.tournament || !input.hasRow)
        return offer;
    // A loss is not subtracted: balance 500 and seat money 20 give 520 with funds of −80, but 600
    // with funds of 80.
    offer.available = addHeld(addHeld(input.balance, input.funds > 0 ? input.funds : 0), input.seatMoney);
    offer.needed = input.needed;
    // Outside a batch the offer can only warn of missing money; otherwise its kind stays None,
    // with both amounts filled in.
    if (!batchGame(input.gameType))
    {
        if (offer.available < offer.needed)
            offer.kind = OfferKind::NotEnoughMoney;
        return offer;
    }
    if (!input.mayGoOn)
    {
        if (input.lostBatch)
            offer.kind = OfferKind::LostBatch;
        return offer;
    }
    // The winnings are part of the available money already: a winner is held to it as well.
    if (offer.available < offer.needed)
        offer.kind = OfferKind::NotEnoughMoney;
    else if (input.type == kResultSplit)
        offer.kind = OfferKind::PlayAgainSplit;
    else if (input.funds > 0)
        offer.kind = OfferKind::PlayAgainWinner;
    else
        offer.kind = OfferKind::PlayAgainLoser;
    return offer;
}

std::vector<CSplitRow> splitRowsOf(const Poker::CRummyClientGameState& state, bool* ownAnswered)
{
    std::vector<CSplitRow> rows;
    bool answered = false;
    // Shares and seats are matched by index, so the shorter list sets the limit for both.
    const std::size_t count = std::min(state.sharedPrizes.size(), state.seats.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (state.sharedPrizes[i] <= 0)
            continue;
        const Poker::CClientSeat& seat = state.seats[i];
        CSplitRow row;
        row.seatIndex = static_cast<std::int32_t>(i);
        row.name = seat.nk;
        row.prize = state.sharedPrizes[i];
        row.answered = (seat.flags & kSplitAnsweredSeatFlag) != 0;
        row.accepted = (seat.flags & kSplitAcceptedSeatFlag) != 0;
        // Seats without a positive share are skipped before this point, so a client without one is
        // reported as not having answered.
        if (i == state.clientIdx)
            answered = row.answered;
        rows.push_back(std::move(row));
    }
    if (ownAnswered != nullptr)
        *ownAnswered = answered;
    return rows;
}

std::int64_t clientSharedPrize(const Poker::CRummyClientGameState& state)
{
    // A client seat past the list has no share.
    if (state.clientIdx >= state.sharedPrizes.size() || state.clientIdx >= state.seats.size())
        return 0;
    return state.sharedPrizes[state.clientIdx];
}

}  // namespace Poker::forms::rummy
