/*
 * Checks the orderings used to sort hand history rows and tournament history rows by a named
 * column in either direction. Two seeded generators produce rows full of ties, and property tests
 * run over them: each ordering must be a strict weak order, descending must mirror ascending, and
 * text columns must follow their displayed texts. The named cases then sort small hand-made sets
 * and compare the resulting ids, which pins down the tie-breaking rules. The comparators are
 * obtained by column name, so the two column tables at the top decide what the property tests
 * cover.
 */
#include "utils/hand_history_comparator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "protocol/records/cards_text.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/history_player_in_tournament_rec.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_comparator_test
{

namespace
{

using Poker::CHandHistoryRec;
using Poker::CHistoryPlayerInTournamentRec;
using Poker::utils::handHistoryOrder;
using Poker::utils::historyPlayerInTournamentOrder;

// The last entry is no real column; it reaches the fall-back used for unknown names, which orders
// by game number alone.
const char* const kHandColumns[] = {"table_name", "game_stamp", "result", "hand_cards",
                                    "winners",    "pot",        "table_id", "anything"};
const char* const kTournamentColumns[] = {"start", "buy-in", "place", "prize", "tournament", "name"};

// Rows drawn from few values per field, so that most pairs tie on some field and every fall-back
// is reached; names include bytes above 0x7F, which compare unsigned.
std::vector<CHandHistoryRec> generatedHands(unsigned seed, int count)
{
    static const char* const kNames[] = {"Alpha", "alpha", "Beta", "\xC3\xA9t\xC3\xA9", ""};
    static const char* const kTexts[] = {"", "2024-01-01 10:00:00", "2024-01-02 09:00:00", "+5", "-5"};
    static const char* const kWinners[] = {"Ann", "Bob", "Ann, Bob", "\xE2\x82\xAC"};
    // The standard fixes the output of mt19937 for a given seed, so a failing row index can be
    // reproduced on any platform. Adding, removing or reordering pick calls changes all rows that
    // follow.
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<CHandHistoryRec> rows;
    for (int i = 0; i < count; ++i)
    {
        CHandHistoryRec r;
        // The possible ids are 0, 0x40000000, 0x80000000 and 0xC0000000. A signed comparison would
        // put the last two before the first two.
        r.m_gameId = static_cast<std::uint32_t>(pick(4)) * 0x40000000u;  // above 2^31 compares unsigned
        r.m_tableId = static_cast<std::uint32_t>(pick(3));
        r.m_tableName = kNames[pick(5)];
        r.m_gameEnd = kTexts[pick(3)];
        r.m_result = kTexts[pick(5)];
        // Gives -1, 0 or 1, so negative amounts and equal amounts both turn up often.
        r.m_playerPot = pick(3) - 1;
        r.m_moneyType = pick(2) == 0 ? 'R' : -2;
        std::vector<std::int32_t> cards;
        // pick(3) is evaluated once, as the start value, and gives zero to two cards. The codes
        // are -1, 12, 25 or 38, so a code below the deck is mixed with ordinary ones.
        for (int c = pick(3); c > 0; --c) cards.push_back(pick(4) * 13 - 1);
        r.m_handCards.assign(cards);
        for (int w = pick(3); w > 0; --w) r.m_winners.emplace_back(kWinners[pick(4)]);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<CHistoryPlayerInTournamentRec> generatedTournaments(unsigned seed, int count)
{
    static const char* const kNames[] = {"Sunday", "sunday", "\xC3\x89t\xC3\xA9", ""};
    static const char* const kDates[] = {"", "2024-01-01 10:00:00", "2024-02-01 10:00:00"};
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<CHistoryPlayerInTournamentRec> rows;
    for (int i = 0; i < count; ++i)
    {
        CHistoryPlayerInTournamentRec r;
        // The ids are 0, 0x70000000 and 0xE0000000; the last lies above the signed range. With
        // only three ids for 60 rows, many rows share an id and some comparisons run through to
        // the last fall-back.
        r.m_tournamentId = static_cast<std::uint32_t>(pick(3)) * 0x70000000u;
        r.m_tournamentName = kNames[pick(4)];
        r.m_startDate = kDates[pick(3)];
        r.m_moneyType = pick(2) == 0 ? 'R' : 'P';
        r.m_totalBuyIn = pick(3) * 100;
        r.m_mainPrizeAmount = pick(2) == 0 ? 0 : -7;
        r.m_secondPrizeAmount = pick(2);
        r.m_placeFrom = pick(3) - 1;
        r.m_isTicket = pick(2) == 0;
        rows.push_back(r);
    }
    return rows;
}

// Irreflexive, asymmetric and transitive over every pair and triple, and transitive in its
// incomparability (what std::sort needs besides the first three).
template <class Row, class Order>
void expectStrictWeakOrder(const std::vector<Row>& rows, const Order& before, const std::string& what)
{
    const std::size_t n = rows.size();
    // The comparator runs once per ordered pair and the loops below only read the table. For 60
    // rows that is 3,600 comparisons instead of several for each of 216,000 triples.
    std::vector<std::vector<bool>> lt(n, std::vector<bool>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) lt[i][j] = before(rows[i], rows[j]);
    for (std::size_t i = 0; i < n; ++i)
    {
        // A failed ASSERT leaves only this function, which is why it returns void. The caller goes
        // on with the next column, and the text in what tells which one failed.
        ASSERT_FALSE(lt[i][i]) << what << ": row " << i << " before itself";
        for (std::size_t j = 0; j < n; ++j)
        {
            ASSERT_FALSE(lt[i][j] && lt[j][i]) << what << ": rows " << i << " and " << j << " before each other";
            for (std::size_t k = 0; k < n; ++k)
            {
                if (lt[i][j] && lt[j][k])
                {
                    ASSERT_TRUE(lt[i][k]) << what << ": " << i << " < " << j << " < " << k;
                }
                // Two rows tie when neither comes before the other. If ties were not transitive,
                // rows could not be split into groups of equals, and std::sort would have
                // undefined behaviour.
                const bool ijTie = !lt[i][j] && !lt[j][i];
                const bool jkTie = !lt[j][k] && !lt[k][j];
                if (ijTie && jkTie)
                {
                    ASSERT_TRUE(!lt[i][k] && !lt[k][i]) << what << ": ties " << i << ", " << j << ", " << k;
                }
            }
        }
    }
}

TEST(HandHistoryComparatorTest, EveryColumnAndDirectionIsAStrictWeakOrder)
{
    // Each seed checks 14 columns in both directions, 28 orders over 60 rows. The number of
    // triples grows with the cube of the row count, so raising it gets expensive quickly.
    for (unsigned seed : {1u, 2u, 3u})
    {
        const std::vector<CHandHistoryRec> hands = generatedHands(seed, 60);
        const std::vector<CHistoryPlayerInTournamentRec> tournaments = generatedTournaments(seed, 60);
        for (bool ascending : {true, false})
        {
            for (const char* column : kHandColumns)
                expectStrictWeakOrder(hands, handHistoryOrder(column, ascending),
                                      std::string("hands ") + column + (ascending ? " up" : " down"));
            for (const char* column : kTournamentColumns)
                expectStrictWeakOrder(tournaments, historyPlayerInTournamentOrder(column, ascending),
                                      std::string("tournaments ") + column + (ascending ? " up" : " down"));
        }
    }
}

// Each column's descending order is its ascending order reversed.
TEST(HandHistoryComparatorTest, DescendingReversesAscendingForDistinctRows)
{
    const std::vector<CHandHistoryRec> hands = generatedHands(7, 40);
    for (const char* column : kHandColumns)
    {
        const auto up = handHistoryOrder(column, true);
        const auto down = handHistoryOrder(column, false);
        for (const CHandHistoryRec& a : hands)
        {
            for (const CHandHistoryRec& b : hands)
            {
                // Pairs that tie in the ascending order are skipped; only a pair with a definite
                // order has something to reverse.
                if (up(a, b))
                {
                    EXPECT_TRUE(down(b, a)) << column;
                }
            }
        }
    }
}

// "winners" and "hand_cards" compare the texts the cells show, without building them: wherever
// the texts differ, the order is theirs.
TEST(HandHistoryComparatorTest, WinnersAndCardsFollowTheirTexts)
{
    // Builds the reference text the slow way, with ", " between names and none before the first.
    // Comparing std::string values treats bytes as unsigned, which is the order the comparator has
    // to match.
    const auto joined = [](const CHandHistoryRec& row) {
        std::string text;
        for (std::size_t i = 0; i < row.m_winners.size(); ++i) text += (i != 0 ? ", " : "") + std::string(row.m_winners[i].c_str());
        return text;
    };
    const auto cards = [](const CHandHistoryRec& row) { return std::string(Poker::cardsText(row.m_handCards.cards()).c_str()); };
    std::vector<CHandHistoryRec> hands = generatedHands(11, 40);
    // Replaces the generated cards of one row with a mix of codes inside and outside the deck; the
    // generator itself never goes above 38.
    hands[0].m_handCards.assign({-1, 55, 9});
    hands[1].m_handCards.assign({70});  // outside the deck: still ordered by its text
    for (bool ascending : {true, false})
    {
        const auto byWinners = handHistoryOrder("winners", ascending);
        const auto byCards = handHistoryOrder("hand_cards", ascending);
        for (const CHandHistoryRec& a : hands)
        {
            for (const CHandHistoryRec& b : hands)
            {
                // Rows with equal texts are left out, because their order comes from the later
                // fall-backs and not from the text.
                if (joined(a) != joined(b))
                {
                    EXPECT_EQ(byWinners(a, b), ascending ? joined(a) < joined(b) : joined(a) > joined(b))
                        << joined(a) << " | " << joined(b);
                }
                if (cards(a) != cards(b))
                {
                    EXPECT_EQ(byCards(a, b), ascending ? cards(a) < cards(b) : cards(a) > cards(b))
                        << cards(a) << " | " << cards(b);
                }
            }
        }
    }
}

// Takes the rows by value, so the caller's list keeps its order for the next sort. std::sort is
// not stable, so an exact expected list is only valid if the comparator separates all rows, here
// in the end by their distinct game numbers.
std::vector<std::uint32_t> gameIdsSorted(std::vector<CHandHistoryRec> rows, const char* column, bool ascending)
{
    std::sort(rows.begin(), rows.end(), handHistoryOrder(column, ascending));
    std::vector<std::uint32_t> ids;
    for (const CHandHistoryRec& r : rows) ids.push_back(r.m_gameId);
    return ids;
}

CHandHistoryRec hand(std::uint32_t gameId, const char* table, std::uint32_t tableId)
{
    CHandHistoryRec r;
    r.m_gameId = gameId;
    r.m_tableName = table;
    r.m_tableId = tableId;
    return r;
}

TEST(HandHistoryComparatorTest, NamedCases)
{
    // One table's hands stay grouped by table id, then by game number, both in the direction.
    std::vector<CHandHistoryRec> rows = {hand(5, "B", 2), hand(1, "B", 1), hand(4, "A", 9),
                                         hand(3, "B", 2), hand(2, "B", 1), hand(0x80000000u, "A", 9)};
    // Table "A" comes first with 4 before 0x80000000, then "B" with table id 1 (games 1, 2) and
    // table id 2 (games 3, 5). The descending list is the exact reverse.
    EXPECT_EQ(gameIdsSorted(rows, "table_name", true), (std::vector<std::uint32_t>{4, 0x80000000u, 1, 2, 3, 5}));
    EXPECT_EQ(gameIdsSorted(rows, "table_name", false), (std::vector<std::uint32_t>{5, 3, 2, 1, 0x80000000u, 4}));
    // Any other column is the game number alone (unsigned).
    EXPECT_EQ(gameIdsSorted(rows, "table_id", true), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 0x80000000u}));

    // "pot" is the money letter first, then the amount; equal ones go by game number.
    std::vector<CHandHistoryRec> pots = {hand(1, "T", 1), hand(2, "T", 1), hand(3, "T", 1), hand(4, "T", 1)};
    // 'P' sorts before 'R', so the 900 of game 2 comes ahead of the -10 of game 1. Games 3 and 4
    // are equal in both fields and show the fall-back to the game number.
    pots[0].m_moneyType = 'R';
    pots[0].m_playerPot = -10;
    pots[1].m_moneyType = 'P';
    pots[1].m_playerPot = 900;
    pots[2].m_moneyType = 'R';
    pots[2].m_playerPot = 5;
    pots[3].m_moneyType = 'R';
    pots[3].m_playerPot = 5;
    EXPECT_EQ(gameIdsSorted(pots, "pot", true), (std::vector<std::uint32_t>{2, 1, 3, 4}));
    EXPECT_EQ(gameIdsSorted(pots, "pot", false), (std::vector<std::uint32_t>{4, 3, 1, 2}));

    // "winners" compares the names joined with ", "; bytes compare unsigned.
    std::vector<CHandHistoryRec> winners = {hand(1, "T", 1), hand(2, "T", 1), hand(3, "T", 1), hand(4, "T", 1)};
    // "Ann, Zed" and "Ann,Zed" differ first after the comma, where the space (0x20) is lower than
    // 'Z', so game 2 precedes game 3. The lead byte 0xC3 would come first if bytes were compared
    // signed.
    winners[0].m_winners = {"Bob"};
    winners[1].m_winners = {"Ann", "Zed"};
    winners[2].m_winners = {"Ann,Zed"};
    winners[3].m_winners = {"\xC3\xA9"};
    EXPECT_EQ(gameIdsSorted(winners, "winners", true), (std::vector<std::uint32_t>{2, 3, 1, 4}));

    // "hand_cards" compares the cards' texts; equal texts fall to the table name and id.
    std::vector<CHandHistoryRec> cards = {hand(1, "B", 1), hand(2, "A", 1), hand(3, "A", 1)};
    cards[0].m_handCards.assign({48});  // "Ac"
    cards[1].m_handCards.assign({0});   // "2c"
    cards[2].m_handCards.assign({48});
    EXPECT_EQ(gameIdsSorted(cards, "hand_cards", true).front(), 2u);
    // Both rows show "Ac", so table "A" wins over "B" although its game number, 3, is the higher
    // one. The next line checks that the reverse comparison is false.
    EXPECT_TRUE(handHistoryOrder("hand_cards", true)(cards[2], cards[0]));
    EXPECT_FALSE(handHistoryOrder("hand_cards", true)(cards[0], cards[2]));
}

std::vector<std::uint32_t> tournamentIdsSorted(std::vector<CHistoryPlayerInTournamentRec> rows, const char* column,
                                               bool ascending)
{
    // As with the hands, the exact lists rely on distinct ids as the final tie-break, since
    // std::sort may reorder equal rows.
    std::sort(rows.begin(), rows.end(), historyPlayerInTournamentOrder(column, ascending));
    std::vector<std::uint32_t> ids;
    for (const CHistoryPlayerInTournamentRec& r : rows) ids.push_back(r.m_tournamentId);
    return ids;
}

TEST(HistoryPlayerInTournamentComparatorTest, NamedCases)
{
    std::vector<CHistoryPlayerInTournamentRec> rows(4);
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        rows[i].m_tournamentId = i + 1;
        rows[i].m_tournamentName = "Same";
        rows[i].m_mainPrizeAmount = 100;
    }
    // Rows 1 and 3 are tickets, row 2 is not, and all three have a main prize of 100 and no second
    // prize. Row 4 differs by its second prize of 1, which places it above the others.
    rows[0].m_isTicket = true;
    rows[2].m_isTicket = true;
    rows[3].m_secondPrizeAmount = 1;
    // Equal prizes: the non-ticket first when ascending, the ticket first when descending; then ids.
    EXPECT_EQ(tournamentIdsSorted(rows, "prize", true), (std::vector<std::uint32_t>{2, 1, 3, 4}));
    EXPECT_EQ(tournamentIdsSorted(rows, "prize", false), (std::vector<std::uint32_t>{4, 3, 1, 2}));
    // Same name: by tournament id.
    EXPECT_EQ(tournamentIdsSorted(rows, "tournament", true), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(tournamentIdsSorted(rows, "tournament", false), (std::vector<std::uint32_t>{4, 3, 2, 1}));

    // "place" is signed (-1, no place, first); "buy-in" the money letter then the amount.
    rows[0].m_placeFrom = 3;
    rows[1].m_placeFrom = -1;
    rows[2].m_placeFrom = 0;
    rows[3].m_placeFrom = 3;
    EXPECT_EQ(tournamentIdsSorted(rows, "place", true), (std::vector<std::uint32_t>{2, 3, 1, 4}));
    // Again 'P' goes before 'R' whatever the amount, so row 2 with 500 leads. Among the 'R' rows
    // -3 precedes 1, and rows 1 and 4 tie and go by id.
    rows[0].m_moneyType = 'R';
    rows[0].m_totalBuyIn = 1;
    rows[1].m_moneyType = 'P';
    rows[1].m_totalBuyIn = 500;
    rows[2].m_moneyType = 'R';
    rows[2].m_totalBuyIn = -3;
    rows[3].m_moneyType = 'R';
    rows[3].m_totalBuyIn = 1;
    EXPECT_EQ(tournamentIdsSorted(rows, "buy-in", true), (std::vector<std::uint32_t>{2, 3, 1, 4}));
    EXPECT_EQ(tournamentIdsSorted(rows, "buy-in", false), (std::vector<std::uint32_t>{4, 1, 3, 2}));
}

}  // namespace

}  // namespace zad_hand_history_comparator_test
