// The poker game data helper: the combinations of the drawn state, their texts, and the
// mixed table's game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "table/gamedata/game_data_helper.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_builder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_data_helper_test
{

namespace
{

using namespace gamestest;
using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelper;
using zad::base::CStringUtf8;
using zad::test::handCardCode;

constexpr std::uint32_t kTable = 77;
constexpr std::uint32_t kNoSeat = CClientGameStateBase::kNoSeat;

std::vector<std::int32_t> cards(const std::vector<std::string>& texts)
{
    std::vector<std::int32_t> out;
    for (const auto& t : texts) out.push_back(handCardCode(t));
    return out;
}

// Describes a cash table with blinds 5 and 10. The game type matters most here, since the helper
// chooses its rules by it.
CTableInfoPermanent description(std::int32_t gameType, std::uint32_t seats = 6)
{
    CTableInfoPermanent info;
    info.m_id = kTable;
    info.m_gameType = gameType;
    info.m_seats = seats;
    info.m_blinds = {5, 10};
    return info;
}

// A state of the game type with the seats' cards, the client at seat 0, at show-down.
std::shared_ptr<CClientGameState> showdown(std::int32_t gameType, const std::vector<std::vector<std::string>>& hands,
                                           const std::vector<std::string>& board,
                                           const std::vector<std::string>& secondBoard = {})
{
    auto state = std::make_shared<CClientGameState>(6);
    state->gameType = gameType;
    state->gameId = 5;
    state->tableId = kTable;
    // Table state 2 is the show-down. Tests that need a hand still being played set it to 1
    // afterwards.
    state->tableState = 2;
    state->clientIdx = 0;
    // The index of a hand is its seat, so no more than six hands fit. Seats without a hand stay in
    // the state as they were made, and an empty hand still gives its seat a player id and the
    // in-hand flag.
    for (std::size_t i = 0; i < hands.size(); ++i)
    {
        Poker::CClientSeat& seat = state->seats[i];
        seat.id = static_cast<std::uint32_t>(11 + i);
        seat.flags = Poker::CBaseSeat::kInHand;
        seat.cards.assign(cards(hands[i]));
    }
    // An empty second list means that the hand is played on one board.
    state->desk.setBoards(cards(board), cards(secondBoard));
    return state;
}

class GameDataHelperTest : public ::testing::Test
{
protected:
    // The bundle is global, so texts loaded by one test would otherwise reach the next one.
    ~GameDataHelperTest() override { setGlobalStrings({}); }
    static void setGlobalStrings(const std::vector<CStringUtf8>& lines)
    {
        // The lock is held over both steps, so nobody who takes it can see the bundle cleared and
        // not yet filled.
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.clear();
        holder.bundle.parse(lines);
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

TEST_F(GameDataHelperTest, TiedWinnersAreAllBestAndTheirCardsMarked)
{
    CGameDataHelper helper(description('H'), 0, model.get(), false, false);
    // Both make the ace-high straight; the third seat's cards are hidden and take no part.
    helper.setGameState(showdown('H', {{"Qs", "Jc"}, {"Qd", "Jd"}, {"??", "??"}}, {"Ah", "Kh", "Tc", "4d", "2s"}));
    // Ace, king and ten of the board with either queen and jack make the same straight, so the
    // list of best hands has two entries and not one chosen winner.
    ASSERT_EQ(helper.bestHigh().size(), 2u);
    // With kNoSeat a card counts if it belongs to any of the best hands: Qs comes from seat 0 and
    // Jd from seat 1. The 2s of the board is in neither straight.
    EXPECT_TRUE(helper.isCardInBestHigh(handCardCode("Qs"), kNoSeat));
    EXPECT_TRUE(helper.isCardInBestHigh(handCardCode("Jd"), kNoSeat));
    EXPECT_FALSE(helper.isCardInBestHigh(handCardCode("2s"), kNoSeat));
    EXPECT_FALSE(helper.isCardInBestHigh(-1, kNoSeat));
    // With a seat given the card must be in the best hand of that seat: Qs is in that of seat 0,
    // while seat 1 plays Qd. Seat 2 has hidden cards and 200 is past the seats, so even the shared
    // ace is refused for them.
    EXPECT_TRUE(helper.isCardInBestHigh(handCardCode("Qs"), 0));
    EXPECT_FALSE(helper.isCardInBestHigh(handCardCode("Qs"), 1));
    EXPECT_FALSE(helper.isCardInBestHigh(handCardCode("Ah"), 2));
    EXPECT_FALSE(helper.isCardInBestHigh(handCardCode("Ah"), 200));
    // The seat lists are indexed by seat and have an entry for all six, including seats without a
    // player; the best lists have one entry per winner.
    ASSERT_EQ(helper.seatHigh().size(), 6u);
    EXPECT_TRUE(helper.seatHigh()[2].isEmpty());

    // Without a second board its best lists hold one empty combination, its seat lists one
    // empty entry per seat.
    ASSERT_EQ(helper.bestHighSecond().size(), 1u);
    EXPECT_TRUE(helper.bestHighSecond()[0].isEmpty());
    ASSERT_EQ(helper.seatHighSecond().size(), 6u);
    ASSERT_EQ(helper.seatLowSecond().size(), 6u);
    EXPECT_TRUE(helper.seatHighSecond()[0].isEmpty());
    EXPECT_FALSE(helper.isCardInBestHighSecond(handCardCode("Qs"), kNoSeat));
}

TEST_F(GameDataHelperTest, HiLoSplitOnTwoBoards)
{
    CGameDataHelper helper(description('P'), 0, model.get(), false, false);
    EXPECT_TRUE(helper.isHiLoGame());
    // In this game a hand is two hole cards and three from the board. On the first board seat 1
    // has three kings against the kings and nines of seat 0. For the low, seat 0 plays 8-5-3-2-A,
    // which beats the 8-7-5-4-2 of seat 1.
    helper.setGameState(showdown('P', {{"Ah", "3h", "9s", "9d"}, {"Kd", "Qs", "4d", "7c"}},
                                 {"2c", "5d", "8h", "Kc", "Ks"}, {"9c", "Jh", "Js", "6c", "Td"}));
    // First board: the kings win high, ace-three the low.
    ASSERT_EQ(helper.bestHigh().size(), 1u);
    EXPECT_TRUE(helper.isCardInBestHigh(handCardCode("Kd"), kNoSeat));
    EXPECT_FALSE(helper.isCardInBestHigh(handCardCode("9s"), kNoSeat));
    ASSERT_EQ(helper.bestLow().size(), 1u);
    EXPECT_TRUE(helper.isCardInBestLow(handCardCode("3h"), kNoSeat));
    EXPECT_TRUE(helper.isCardInBestLow(handCardCode("Ah"), 0));
    // 4d belongs to the losing low of seat 1, so it must not be marked although that low is a
    // valid one.
    EXPECT_FALSE(helper.isCardInBestLow(handCardCode("4d"), kNoSeat));
    // Second board: the nines make a full house.
    ASSERT_EQ(helper.bestHighSecond().size(), 1u);
    EXPECT_TRUE(helper.isCardInBestHighSecond(handCardCode("9s"), kNoSeat));
    // 9s and 9d with 9c and the two jacks make nines full of jacks. That beats the king-high
    // straight of seat 1, so the second board has another high winner than the first.
    EXPECT_TRUE(helper.isCardInBestHighSecond(handCardCode("9d"), 0));
    EXPECT_FALSE(helper.isCardInBestHighSecond(handCardCode("Kd"), kNoSeat));
}

TEST_F(GameDataHelperTest, ServerCardsNoDeckHoldsTakeNoPart)
{
    CGameDataHelper helper(description('H'), 0, model.get(), false, false);
    auto state = showdown('H', {{"As", "Ad"}, {"Kc", "Kd"}}, {"2c", "7h", "Jd"});
    // Code 60 leaves seat 0 with one usable card and so without a combination, while code 99 takes
    // one card from the board. Seat 1 still wins with its kings and the two board cards that are
    // left.
    state->seats[0].cards.assign({handCardCode("As"), 60});
    state->desk.setBoards({handCardCode("2c"), 99, handCardCode("Jd")}, {});
    ASSERT_NO_THROW(helper.setGameState(state));
    ASSERT_EQ(helper.bestHigh().size(), 1u);
    EXPECT_TRUE(helper.isCardInBestHigh(handCardCode("Kc"), kNoSeat));
    EXPECT_TRUE(helper.seatHigh()[0].isEmpty());

    // More cards than any hand brings: the evaluator's own error.
    auto many = showdown('H', {{"As", "Ad"}}, {"2c", "7h", "Jd"});
    // All sixteen are real cards, so none is dropped as in the case above. The combinations are
    // evaluated inside setGameState, which is why the error comes out of that call.
    many->seats[0].cards.assign(cards({"2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d", "Td", "Qd", "Kd", "2h", "3h",
                                       "4h", "5h", "6h"}));
    EXPECT_THROW(helper.setGameState(many), zad::base::EInvalidArgument);
}

TEST_F(GameDataHelperTest, CombinationTextsFollowTheGameAndItsRules)
{
    setGlobalStrings({"dlg.table.tablegraphics.high-combination:=high %1",
                      "dlg.table.tablegraphics.low-combination:=low %1",
                      "dlg.table.tablegraphics.low-combination-badugi:=badugi %1",
                      "dlg.table.tablegraphics.low-combination-27tripledraw:=27 %1",
                      "dlg.table.tablegraphics.low-combination-razz:=razz %1"});
    // Gives the expected texts when the state names its combinations H and L. The game decides
    // which format each name goes into: 'D' puts the high name into the low text, 'C' and 'E'
    // share the badugi text but differ in the low one, and 'F' shows nothing.
    struct Case
    {
        std::int32_t gameType;
        const char* high;
        const char* low;
    };
    for (const Case& c : {Case{'H', "high H", ""}, Case{'P', "high H", "low L"}, Case{'D', "low H", ""},
                          Case{'C', "badugi H", "razz L"}, Case{'E', "badugi H", "27 L"}, Case{'F', "", ""}})
    {
        SCOPED_TRACE(static_cast<char>(c.gameType));
        CGameDataHelper helper(description(c.gameType), 0, model.get(), false, false);
        auto state = std::make_shared<CClientGameState>(6);
        state->gameType = c.gameType;
        state->clientIdx = 0;
        state->seats[0].id = 11;
        // Two hidden cards are enough for the client to count as having cards; the names come from
        // the state and are not worked out from them.
        state->seats[0].cards.assign({-1, -1});
        state->highCName = "H";
        state->lowCName = "L";
        helper.setGameState(state);
        // Both start as "x", so an output that the call left untouched would fail wherever an
        // empty text is expected.
        CStringUtf8 high("x");
        CStringUtf8 low("x");
        helper.combinationTexts(high, low);
        EXPECT_EQ(high, CStringUtf8(c.high));
        EXPECT_EQ(low, CStringUtf8(c.low));

        // A client without cards has no combination to name.
        auto empty = std::make_shared<CClientGameState>(*state);
        empty->seats[0].cards.assign({});
        helper.setGameState(empty);
        helper.combinationTexts(high, low);
        EXPECT_TRUE(high.empty());
        EXPECT_TRUE(low.empty());
    }
}

TEST_F(GameDataHelperTest, AMixedTableTakesTheGameOfTheStepAboutToBeDrawn)
{
    auto omaha = std::make_shared<CClientGameState>(table(5, kTable));
    omaha->gameType = 'O';
    omaha->potType = 'P';
    // The Omaha game goes into the model, from where the helper's cursor steps through it; it is
    // not handed over with setGameState.
    model->processGameState(*omaha, {});
    takeAll(*model);

    CTableInfoPermanent mixed = description('#');
    CGameDataHelper helper(mixed, 0, model.get(), false, false);
    EXPECT_FALSE(helper.updateGameForMixedTable());  // an empty step names no game
    // The order matters: the cursor is set to game 5, moved to its first step, and then the game
    // can be taken from that step. Before this the update had nothing to read and returned false.
    helper.resetCursorToGame(5);
    ASSERT_TRUE(helper.moveToNextStep());
    EXPECT_TRUE(helper.updateGameForMixedTable());
    EXPECT_EQ(helper.tableInfo().m_gameType, 'O');
    // The table description and the game parameters must change together, or the two would answer
    // for different games.
    EXPECT_EQ(helper.gameParameters().gameType(), 'O');
    EXPECT_EQ(helper.gameParameters().potType(), 'P');
    EXPECT_FALSE(helper.updateGameForMixedTable());  // already that game
}

TEST_F(GameDataHelperTest, ANamedMixedGameSetsUpItsGameFromTheServersLineUp)
{
    // Done before the configuration is loaded, since that gives its game and pot types as text
    // such as gt.omaha.
    initValueTextConverters();
    zad::base::xml::CXmlDocument document;
    // The two line-ups share their first two games and differ in the third: HOF ends in open-face
    // Chinese, HO in plain Chinese. This one entry decides hasOpenFaceChinese below.
    document.parse(CStringUtf8(
        R"(<mini-config><custom-options/><rate-table/><mixed-games>)"
        R"(<mixed-game name="HOF"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
        R"(<game type="gt.omaha" pot-type="pt.pot-limit"/><game type="gt.chinese-of" pot-type="pt.scoring-1-6"/>)"
        R"(</mixed-game>)"
        R"(<mixed-game name="HO"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
        R"(<game type="gt.omaha" pot-type="pt.pot-limit"/><game type="gt.chinese" pot-type="pt.scoring-1-6"/>)"
        R"(</mixed-game></mixed-games></mini-config>)"));
    model->miniConfig().load(document.root());

    auto omaha = std::make_shared<CClientGameState>(table(5, kTable));
    omaha->gameType = 'O';
    omaha->potType = 'P';
    model->processGameState(*omaha, {});
    takeAll(*model);

    struct Case
    {
        const char* name;
        std::int32_t gameType;  // of the description
        std::uint32_t tour;
        bool mixedSetup;
        bool openFace;
    };
    // A name makes a mixed setup even when the line-up is unknown, as with Nowhere, or when the
    // description says 'H' instead of '#'. In the unknown line-up no open-face game is found. An
    // empty name gives no setup, though the table still changes to Omaha.
    for (const Case& c : {Case{"HOF", '#', 0, true, true}, Case{"HOF", '#', 9, true, true},
                          Case{"HO", '#', 0, true, false}, Case{"HO", 'H', 9, true, false},
                          Case{"Nowhere", '#', 0, true, false}, Case{"", '#', 9, false, false}})
    {
        SCOPED_TRACE(std::string(c.name) + " tour " + std::to_string(c.tour));
        CTableInfoPermanent mixed = description(c.gameType);
        mixed.m_mixedGameTypeName = CStringUtf8(c.name);
        mixed.m_tour = c.tour;
        // These blinds differ from the 5 and 10 of description, so finding 20 and 40 after the
        // change shows that the new parameters took them from the table.
        mixed.m_blinds = {20, 40};
        // A new helper for each case starts again from the mixed description with a cursor of its
        // own, while all cases read the same game from the model.
        CGameDataHelper helper(mixed, 0, model.get(), false, false);
        helper.resetCursorToGame(5);
        ASSERT_TRUE(helper.moveToNextStep());
        ASSERT_TRUE(helper.updateGameForMixedTable());

        const Poker::CGameParameters& parameters = helper.gameParameters();
        EXPECT_EQ(helper.tableInfo().m_gameType, 'O');
        EXPECT_EQ(helper.tableInfo().m_potType, 'P');
        EXPECT_EQ(parameters.gameType(), 'O');
        EXPECT_EQ(parameters.potType(), 'P');
        EXPECT_EQ(parameters.smallBlind(), 20);
        EXPECT_EQ(parameters.bigBlind(), 40);
        EXPECT_EQ(parameters.holeCards(), 4);
        // Stops the test on a mismatch, because the setup is dereferenced below when one is
        // expected.
        ASSERT_EQ(parameters.mixedGameSetup().has_value(), c.mixedSetup);
        if (c.mixedSetup)
        {
            EXPECT_EQ(parameters.mixedGameSetup()->hasOpenFaceChinese, c.openFace);
            // Follows the tour id: 9 makes a tournament table, 0 does not.
            EXPECT_EQ(parameters.mixedGameSetup()->tournamentTable, c.tour != 0);
        }
        EXPECT_FALSE(helper.updateGameForMixedTable());  // already that game
    }
}

TEST_F(GameDataHelperTest, PotWithCallAndDraws)
{
    CGameDataHelper helper(description('H'), 0, model.get(), false, false);
    auto state = showdown('H', {{"As", "Ad"}, {"Kc", "Kd"}}, {});
    state->seats[0].bet = 20;
    state->seats[1].bet = 40;
    state->desk.addFundsToPot(100);
    state->callFunds = 20;
    helper.setGameState(state);
    // The pot of 100, the bets of 20 and 40 and the call of 20 add up to 180.
    EXPECT_EQ(helper.potWithCall(), 180);
    // With one bet at the 64-bit maximum any further amount would overflow; the sum is held at
    // that maximum and does not turn negative.
    state->seats[1].bet = std::numeric_limits<std::int64_t>::max();
    helper.setGameState(state);
    EXPECT_EQ(helper.potWithCall(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(helper.drawsLeft(), 0);
}

TEST_F(GameDataHelperTest, StoredCardsPlacementAndWhenACombinationShows)
{
    CGameDataHelper holdem(description('H'), 0, model.get(), false, false);
    // Seats 0 and 2 have no cards in hand and get stored ones below, while seat 1 has hidden cards
    // and nothing stored. So seat 1 must fail the test for stored cards only.
    auto state = showdown('H', {{}, {"??", "??"}, {}}, {});
    state->seats[0].secondCards.assign(cards({"As", "Kd"}));
    state->seats[2].secondCards.assign(cards({"2c", "3c"}));
    state->seats[0].flags = 0;
    holdem.setGameState(state);
    EXPECT_TRUE(holdem.hasStoredCardsOnly(0));    // the client's seat
    EXPECT_FALSE(holdem.hasStoredCardsOnly(2));   // another seat, outside stud
    EXPECT_FALSE(holdem.hasStoredCardsOnly(1));
    EXPECT_FALSE(holdem.hasStoredCardsOnly(kNoSeat));
    EXPECT_FALSE(holdem.hasStoredCardsOnly(90));
    EXPECT_FALSE(holdem.showsStoredCards(0));
    // Stored cards are there before this but not shown. Hovering shows those of the client's own
    // seat, and seat 2 stays covered.
    holdem.setClientSeatHovered(true);
    EXPECT_TRUE(holdem.showsStoredCards(0));
    EXPECT_FALSE(holdem.showsStoredCards(2));
    EXPECT_FALSE(holdem.showsStoredCards(90));

    CGameDataHelper stud(description('S'), 0, model.get(), false, false);
    // The state still says 'H', yet the helper follows the 'S' of its description, so the same
    // stored cards at seat 2 now count.
    stud.setGameState(state);
    EXPECT_TRUE(stud.hasStoredCardsOnly(2));

    // Combinations show at show-down once the board has a card, before it in draw and stud games.
    EXPECT_FALSE(holdem.canShowCombination());
    EXPECT_TRUE(stud.canShowCombination());
    auto flop = showdown('H', {{"As", "Ad"}}, {"2c", "7h", "Jd"});
    holdem.setGameState(flop);
    EXPECT_TRUE(holdem.canShowCombination());
    // The three board cards stay, so it is the missing show-down that stops a hold'em combination
    // from showing here.
    flop->tableState = 1;
    holdem.setGameState(std::make_shared<CClientGameState>(*flop));
    EXPECT_FALSE(holdem.canShowCombination());

    // Chinese poker: 'N' always places rows; the others while the client's seat says so.
    CGameDataHelper pineapple(description('I'), 0, model.get(), false, false);
    auto chinese = showdown('I', {{"As"}}, {});
    pineapple.setGameState(chinese);
    EXPECT_FALSE(pineapple.hasChinesePlacementFlags());
    EXPECT_FALSE(pineapple.showsStoredCards(0));
    // The rest of the state is unchanged, so this one flag on the client's seat turns the answer
    // for 'I' from false to true.
    chinese->seats[0].flags |= 0x800000;
    pineapple.setGameState(std::make_shared<CClientGameState>(*chinese));
    EXPECT_TRUE(pineapple.hasChinesePlacementFlags());
    CGameDataHelper progressive(description('N'), 0, model.get(), false, false);
    // No state has been set on this helper, so for 'N' the answer comes from the game type alone.
    EXPECT_TRUE(progressive.hasChinesePlacementFlags());
    EXPECT_FALSE(holdem.hasChinesePlacementFlags());
}

TEST_F(GameDataHelperTest, TheStrictHandTestWantsTheClientNotFolded)
{
    CGameDataHelper helper(description('H'), 0, model.get(), false, false);
    auto state = showdown('H', {{"As", "Ad"}}, {});
    // The builder gives a show-down; the value 1 puts the client into a hand that is still being
    // played.
    state->tableState = 1;
    helper.setGameState(state);
    EXPECT_TRUE(helper.isClientInCurrentHand(true));
    auto folded = std::make_shared<CClientGameState>(*state);
    // The in-hand flag stays set beside the folded one. That is why the two forms differ: with
    // true a folded client is out, with false being dealt in is enough.
    folded->seats[0].flags |= Poker::CBaseSeat::kFolded;
    helper.setGameState(folded);
    EXPECT_FALSE(helper.isClientInCurrentHand(true));
    EXPECT_TRUE(helper.isClientInCurrentHand(false));
}

}  // namespace

}  // namespace zad_game_data_helper_test
