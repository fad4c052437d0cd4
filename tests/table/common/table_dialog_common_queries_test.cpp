// The table window's seat options, tournament stakes repair, own-row queries and the small
// queries of the common logic, on both back ends over the test skin's "/table" node.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/manager/table_window.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/action_button.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_player_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "tests/table/common/table_common_window.h"

namespace commontest
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_queries_test
{
namespace
{

// Window under test for either back end. It keeps the common behaviour but makes
// updateTournamentBlindsBlock callable from the tests, and it turns two hooks into records: calls
// holds names in call order, antiBotAsked the number passed with each code request.
template <typename End>
class QueriesWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    using Poker::forms::ITableDialogCommon::updateTournamentBlindsBlock;
    // Records without forwarding to the base, so a test sees that the handler was reached and
    // nothing else follows from it here.
    void onSharePrizeChecked() override { this->calls.push_back("onSharePrizeChecked"); }
    // Unlike the hook above, this one still runs the base version. The entry is pushed first, so
    // it stands before any entry the base call may add.
    void setSound(bool value) override
    {
        this->calls.push_back(std::string("setSound ") + (value ? "on" : "off"));
        CommonTestWindow<End>::setSound(value);
    }
    // Replaces the request itself, so the list's length is the number of requests and its values
    // are the attempts passed.
    void showAntiBotCode(std::int32_t attempts) override { antiBotAsked.push_back(attempts); }
    std::vector<std::int32_t> antiBotAsked;
    // The box gets a window from `node` of "/table" and the id.
    void makeBox(Poker::scl::ICheckBox* box, const char* node, std::int32_t id)
    {
        // The node is appended to the window's own skin node, so "/chksitout" under "/table" is
        // read from "/table/chksitout". The box object must already exist in the window; this call
        // only fills it in.
        this->getResLoader().applyCheckBoxProperties(static_cast<Poker::scl::IWindow*>(this), id,
                                                     this->getSkinNodeName() + node, 0, CStringUtf8(), *box);
    }
};

// Fixture that opens a QueriesWindow over the shared model. The windows hold raw pointers to the
// model and the holder, so each test keeps its window in a local, which is destroyed before the
// fixture's members.
template <typename End>
class TableDialogCommonQueriesTest : public CommonWindowTest<End>
{
protected:
    using Window = QueriesWindow<End>;
    std::unique_ptr<Window> openQueries(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        // The table record goes into the cache before the window is built, so the window can
        // already find its table by id while it is being constructed and opened.
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        // Runs the events queued by opening, so that late start-up work does not mix with what a
        // test does next.
        QCoreApplication::processEvents();
        return window;
    }
};

TYPED_TEST_SUITE(TableDialogCommonQueriesTest, BothEnds, EndNames);

// An amount outside the range is pulled to the nearer bound only if it misses by less than one
// shown unit, which is 10^(precision - shown) stored units. With 4 and 2 the unit is 100: 9950
// misses 10000 by 50 and becomes 10000, while 9900 misses by exactly 100 and is refused.
TEST(TableDialogCommonSnap, AmountsWithinAShownUnitOfABoundBecomeTheBound)
{
    using Poker::forms::ITableDialogCommon;
    // The distance between these two limits does not fit in 64 signed bits, so the last two cases
    // would overflow if the check simply subtracted amount and bound.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case
    {
        const char* name;
        std::int64_t amount;
        std::int64_t lowest;
        std::int64_t highest;
        std::int32_t precision;
        std::int32_t shown;
        bool allowed;
        // The amount after the call. For a refused amount it equals the input, since a refusal
        // must not alter the caller's value.
        std::int64_t result;
    };
    // With precision and shown both 2 the unit is 1, so 99 already misses 100 by a whole unit.
    // With precision 0 and shown 2 no stored amount is hidden by the display, so 201 is refused
    // too. With 18 and 0 the unit is 10^18, still far smaller than the gap between the limits.
    const Case cases[] = {
        {"inside", 150, 100, 200, 4, 2, true, 150},
        {"on the bounds", 100, 100, 200, 4, 2, true, 100},
        {"half a shown unit below", 9950, 10000, 20000, 4, 2, true, 10000},
        {"one stored unit below", 9999, 10000, 20000, 4, 2, true, 10000},
        {"one shown unit below", 9900, 10000, 20000, 4, 2, false, 9900},
        {"a fraction above", 20099, 10000, 20000, 4, 2, true, 20000},
        {"one shown unit above", 20100, 10000, 20000, 4, 2, false, 20100},
        {"every unit shown", 99, 100, 200, 2, 2, false, 99},
        {"finer display than storage", 201, 100, 200, 0, 2, false, 201},
        {"far outside without overflow", kMin, kMax, kMax, 18, 0, false, kMin},
        {"far above without overflow", kMax, kMin, kMin, 18, 0, false, kMax},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A mutable copy, because the function writes the snapped amount back through its first
        // argument.
        std::int64_t amount = c.amount;
        EXPECT_EQ(ITableDialogCommon::snapAmountToRange(amount, c.lowest, c.highest, c.precision, c.shown),
                  c.allowed);
        EXPECT_EQ(amount, c.result);
    }
}

TEST(TableDialogCommonChips, ChipActionsAreTheOnesThatPutMoneyIn)
{
    std::vector<std::int32_t> chips;
    // The sweep runs past both ends of the accepted values and includes a negative one, so
    // comparing the whole list also proves which actions are rejected.
    for (std::int32_t action = -1; action <= 40; ++action)
        if (Poker::forms::ITableDialogCommon::isChipAction(action))
            chips.push_back(action);
    EXPECT_EQ(chips, (std::vector<std::int32_t>{3, 4, 5, 6, 7, 8, 9, 24, 25}));
}

// Bit i of the mask stands for entry i. The first left entry is the lowest set bit that is below
// both the entry count and 8; the row itself is found by the model's player id.
TYPED_TEST(TableDialogCommonQueriesTest, TheOwnRowGivesTheExtraEntryAndTheFirstLeftEntry)
{
    auto window = this->openQueries(commonTable(301, 900));
    ASSERT_TRUE(window->isValid());
    this->model.playerState().setPlayerId(42);
    struct Case
    {
        const char* name;
        std::uint32_t player;
        std::uint32_t entries;
        std::uint32_t mask;
        bool found;
        std::uint32_t left;
    };
    // In 0b110 bits 1 and 2 are set, so the answer is 1. With 3 entries the valid bits are 0 to 2,
    // so 0b1000 finds nothing. With 12 entries 0x100 is bit 8, within the count but past the eight
    // bits that are looked at.
    const Case cases[] = {
        {"third entry left", 42, 3, 0b100, true, 2},
        {"the lowest left entry wins", 42, 3, 0b110, true, 1},
        {"a bit at the count is no entry", 42, 3, 0b1000, false, 0},
        {"no entries", 42, 0, 0b1, false, 0},
        {"bits from 8 up count as clear", 42, 12, 0x100, false, 0},
        {"another player's row", 43, 3, 0b1, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This row comes first and has entry 0 left. A query that took the first row instead of
        // the player's own would report 0 and fail the cases.
        Poker::CTablePlayerInfo other;
        other.m_playerId = 7;
        other.m_entryCnt = 3;
        other.m_leavedEntriesMask = 0b1;
        Poker::CTablePlayerInfo row;
        row.m_playerId = c.player;
        row.m_entryCnt = c.entries;
        row.m_extraEntryIdx = 5;
        row.m_leavedEntriesMask = c.mask;
        this->model.tables().setSeatedPlayers(301, {other, row});
        // 99 is no possible answer here, so it shows whether the output was written. When nothing
        // is found the caller's value must stay as it was.
        std::uint32_t left = 99;
        EXPECT_EQ(window->ownFirstLeftEntry(left), c.found);
        EXPECT_EQ(left, c.found ? c.left : 99u);
        std::uint32_t extra = 99;
        // The extra entry needs only the player's own row, not a usable mask: the case without
        // entries still gives 5.
        EXPECT_EQ(window->ownExtraEntryIndex(extra), c.player == 42);
        EXPECT_EQ(extra, c.player == 42 ? 5u : 99u);
    }
}

// Saves the options of one window into a record and restores them in another with a different set
// of extra boxes. It covers which fields are written, which box an id selects and the order of the
// follow-up calls.
TYPED_TEST(TableDialogCommonQueriesTest, SeatOptionsRoundTripBetweenTwoWindows)
{
    CommonWindowOptions options;
    auto first = this->openQueries(commonTable(301, 900), options);
    auto second = this->openQueries(commonTable(302, 900), options);
    ASSERT_TRUE(first->isValid());
    ASSERT_TRUE(second->isValid());
    // Both windows get the same six boxes. The box behind autoRebuy2x is left without a window in
    // both, for the untouched-field check below.
    for (auto* window : {first.get(), second.get()})
    {
        window->makeBox(window->m_chkDealerChat.get(), "/chkdealerchat", 11631);
        window->makeBox(window->m_chkSitOut.get(), "/chksitout", 11602);
        window->makeBox(window->m_chkAutoRebuy.get(), "/chk-auto-rebuy", 11660);
        window->makeBox(window->m_chkAutoAddon.get(), "/chk-auto-addon", 11662);
        window->makeBox(window->m_chkSound.get(), "/chk-sound", 11681);
        window->makeBox(window->m_chkSharePrize.get(), "/chk-share-prize", 11711);
    }
    // The first window has the second extra box; the second window has all four.
    first->makeBox(first->m_chkExtra2.get(), "/chksitout", 11780);
    // The first window gets the third extra box as well, so two of its extra boxes have windows.
    // The saved record is expected to carry the lower id, 11780.
    first->makeBox(first->m_chkExtra3.get(), "/chksitout", 11781);
    second->makeBox(second->m_chkExtra1.get(), "/chksitout", 11779);
    second->makeBox(second->m_chkExtra2.get(), "/chksitout", 11780);
    second->makeBox(second->m_chkExtra3.get(), "/chksitout", 11781);
    second->makeBox(second->m_chkExtra4.get(), "/chksitout", 11782);

    first->m_chkDealerChat->setChecked(true, false);
    first->m_chkSitOut->setChecked(false, false);
    first->m_chkAutoRebuy->setChecked(true, false);
    first->m_chkAutoAddon->setChecked(false, false);
    first->m_chkSound->setChecked(false, false);
    first->m_chkSharePrize->setChecked(true, false);

    Poker::forms::CTableSeatOptions record;
    // A box without a window leaves its field as the caller set it.
    record.autoRebuy2x = true;
    // Preset to the opposite of the unticked box, so the check after saving proves that a cleared
    // box is written as false and not merely skipped.
    record.sitOut = true;
    first->saveSeatOptions(record);
    EXPECT_TRUE(record.dealerChat);
    EXPECT_FALSE(record.sitOut);
    EXPECT_TRUE(record.autoRebuy);
    EXPECT_TRUE(record.autoRebuy2x);
    EXPECT_FALSE(record.autoAddon);
    EXPECT_FALSE(record.sound);
    EXPECT_TRUE(record.sharePrize);
    // The test ticks no extra box in the first window, so the expected id does not depend on a
    // tick made here.
    EXPECT_EQ(record.extraCheckBoxId, 11780);

    // Both boxes start opposite to the record, so restoring has to change each of them in its own
    // direction.
    second->m_chkDealerChat->setChecked(false, false);
    second->m_chkSitOut->setChecked(true, false);
    // Drops the calls recorded while the window was opened and set up, leaving only those made by
    // the restore.
    second->calls.clear();
    second->restoreSeatOptions(record);
    EXPECT_TRUE(second->m_chkDealerChat->isChecked());
    EXPECT_FALSE(second->m_chkSitOut->isChecked());
    EXPECT_TRUE(second->m_chkAutoRebuy->isChecked());
    EXPECT_FALSE(second->m_chkAutoAddon->isChecked());
    EXPECT_TRUE(second->m_chkSharePrize->isChecked());
    // Only the second extra box is ticked.
    EXPECT_FALSE(second->m_chkExtra1->isChecked());
    EXPECT_TRUE(second->m_chkExtra2->isChecked());
    EXPECT_FALSE(second->m_chkExtra3->isChecked());
    EXPECT_FALSE(second->m_chkExtra4->isChecked());
    std::vector<std::string> order;
    // Other recorded calls are passed over, so the check fixes only the relative order of these
    // two. rfind with position 0 is a prefix test and accepts both "setSound on" and "setSound
    // off".
    for (const std::string& call : second->calls)
        if (call.rfind("setSound", 0) == 0 || call == "onSharePrizeChecked")
            order.push_back(call);
    EXPECT_EQ(order, (std::vector<std::string>{"setSound off", "onSharePrizeChecked"}));
    // Restoring sends no box click of its own.
    EXPECT_EQ(std::count(second->calls.begin(), second->calls.end(), "onCheckBox"), 0);

    // Id 0 ticks no extra box.
    second->m_chkExtra2->setChecked(false, false);
    // The box was unticked just before, since the tick left by the earlier restore would otherwise
    // look like one made by this call.
    record.extraCheckBoxId = 0;
    second->restoreSeatOptions(record);
    EXPECT_FALSE(second->m_chkExtra2->isChecked());
    // One past 11782, the last extra box. An id that matches no box must leave the fourth one
    // unticked rather than fall back to it.
    record.extraCheckBoxId = 11783;
    second->restoreSeatOptions(record);
    EXPECT_FALSE(second->m_chkExtra4->isChecked());
}

// Missing stakes are filled in two steps: an empty current level takes the table's blinds, and an
// empty next level takes the current one. Whether this happens at all depends on the game type and
// the ante type.
TYPED_TEST(TableDialogCommonQueriesTest, TournamentStakesAreRepairedByTheGameAndAnteType)
{
    struct Case
    {
        const char* name;
        std::int32_t gameType;
        std::int32_t anteType;
        Poker::cdm::CTournamentStateBlock block;
        // Current and next blinds after the repair.
        std::int64_t x, y, nextX, nextY;
    };
    // Level 3 and a non-zero stamp mark each block as a loaded one, so the level check at the end
    // shows that the repair changed stakes only.
    auto block = [](std::int64_t x, std::int64_t y, std::int64_t nx, std::int64_t ny)
    {
        Poker::cdm::CTournamentStateBlock b;
        b.level = 3;
        b.currentBlind = x;
        b.currentBigBlind = y;
        b.nextBlind = nx;
        b.nextBigBlind = ny;
        b.receivedAt = 1700000000;
        return b;
    };
    // With next blinds 0 and 0, a current 10/20 is repeated as the next level. With all zeros the
    // table's 1/2 fills both levels. Ante type 'D' and game 'K' keep their zeros. A next blind of
    // 5 under a current 10 stays, because only missing values are replaced, not unusual ones.
    const Case cases[] = {
        {"complete block", 'H', '_', block(10, 20, 15, 30), 10, 20, 15, 30},
        {"next level missing", 'H', '_', block(10, 20, 0, 0), 10, 20, 10, 20},
        {"all zero: the table's blinds", 'H', '_', block(0, 0, 0, 0), 1, 2, 1, 2},
        {"ante-only table keeps zeros", 'H', 'D', block(0, 0, 0, 0), 0, 0, 0, 0},
        {"a game not repaired", 'K', '_', block(10, 20, 0, 0), 10, 20, 0, 0},
        {"all positive: left as it is", 'O', '_', block(10, 20, 5, 40), 10, 20, 5, 40},
    };
    // Each case gets its own table and tournament, the first being 311 and 1211, so no block or
    // window data is carried over between cases.
    std::uint32_t table = 310;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ++table;
        Poker::CTableInfo info = commonTable(table, 900 + table);
        info.m_gameType = c.gameType;
        info.m_gameAnteType = c.anteType;
        info.m_blinds = {1, 2};
        this->model.tournaments().setTournamentStateBlock(900 + table, c.block);
        auto window = this->openQueries(info);
        ASSERT_TRUE(window->isValid());
        // Forced, so the block is copied and repaired here whatever the window already took while
        // opening.
        window->updateTournamentBlindsBlock(true);
        const Poker::cdm::CTournamentStateBlock& got = window->gameData()->tournamentState();
        EXPECT_EQ(got.currentBlind, c.x);
        EXPECT_EQ(got.currentBigBlind, c.y);
        EXPECT_EQ(got.nextBlind, c.nextX);
        EXPECT_EQ(got.nextBigBlind, c.nextY);
        EXPECT_EQ(got.level, 3);
    }
}

// The window holds its own copy of the cached block. An unforced update replaces it only while the
// held copy has stamp 0; a forced one replaces it regardless. The level in the game data follows a
// separate rule and is filled only while unknown.
TYPED_TEST(TableDialogCommonQueriesTest, TheBlockIsCopiedAgainOnlyWhenForcedOrNotYetLoaded)
{
    Poker::CTableInfo info = commonTable(330, 930);
    Poker::cdm::CTournamentStateBlock block;
    block.level = 1;
    block.currentBlind = 10;
    block.currentBigBlind = 20;
    block.nextBlind = 20;
    block.nextBigBlind = 40;
    block.receivedAt = 0;
    this->model.tournaments().setTournamentStateBlock(930, block);
    auto window = this->openQueries(info);
    ASSERT_TRUE(window->isValid());
    // The window's game data took the level of the first block it copied.
    EXPECT_EQ(window->gameData()->currentLevel(), 1);
    // Stamp 0: the copy counts as not loaded and is taken again each time.
    window->updateTournamentBlindsBlock(false);
    // The new block carries a stamp. It is still copied without force, because what counts is the
    // stamp of the copy held so far, which is 0.
    block.receivedAt = 1700000000;
    block.level = 2;
    this->model.tournaments().setTournamentStateBlock(930, block);
    window->updateTournamentBlindsBlock(false);
    EXPECT_EQ(window->gameData()->tournamentState().level, 2);
    block.level = 3;
    this->model.tournaments().setTournamentStateBlock(930, block);
    // The held copy is now stamped, so the cached level 3 is ignored until the forced call below.
    window->updateTournamentBlindsBlock(false);
    EXPECT_EQ(window->gameData()->tournamentState().level, 2);
    window->updateTournamentBlindsBlock(true);
    EXPECT_EQ(window->gameData()->tournamentState().level, 3);
    // Later blocks leave a known level alone; an unknown one is taken from the block.
    EXPECT_EQ(window->gameData()->currentLevel(), 1);
    // -1 stands for an unknown level. The unforced update that follows copies no block, yet it
    // still fills the level from the held copy, giving 3.
    window->gameData()->setCurrentLevel(-1);
    window->updateTournamentBlindsBlock(false);
    EXPECT_EQ(window->gameData()->currentLevel(), 3);
    // An unknown tournament gives a cleared block (repaired from the table's stakes).
    this->model.tournaments().setTournamentStateBlock(930, Poker::cdm::CTournamentStateBlock());
    window->updateTournamentBlindsBlock(true);
    EXPECT_EQ(window->gameData()->tournamentState().level, 0);
}

// Looks buttons up by control id and by the action they currently carry. A lookup that matches
// nothing returns null, so callers must check the result.
TYPED_TEST(TableDialogCommonQueriesTest, ActionButtonsAreFoundByIdAndByCurrentAction)
{
    CommonWindowOptions options;
    options.commonBinding = true;
    options.skinNode = "/table_bind_rows";
    auto window = this->openQueries(commonTable(301), options);
    ASSERT_TRUE(window->isValid());
    ASSERT_EQ(window->m_actionButtons.size(), 7u);
    // The button at index 2 has id 11803, and 11800 belongs to no action button.
    EXPECT_EQ(window->findActionButton(11803), window->m_actionButtons[2].get());
    EXPECT_EQ(window->findActionButton(11800), nullptr);
    EXPECT_EQ(window->findActionButtonByAction(3), nullptr);
    // The action lookup follows the button's current action, so the same button becomes findable
    // by 8 only after this call.
    window->m_actionButtons[4]->setCurrentAction(8);
    EXPECT_EQ(window->findActionButtonByAction(8), window->m_actionButtons[4].get());
    EXPECT_FALSE(window->isSitOutTicked());
    EXPECT_FALSE(window->isClientAway());
}

// The watch starts with the first state that has the client in the hand, and asks for the code
// once 60000 ms have passed. The clock is advanced by hand, so the test never waits.
TYPED_TEST(TableDialogCommonQueriesTest, SixtySecondsInAHandWithoutTheTurnAskForTheCodeOnce)
{
    // The accepted mark is shared by the whole process, so it is cleared first in case an earlier
    // test left it set.
    Poker::forms::ITableDialogCommon::setAntiBotCodeAccepted(false);
    const Poker::CTableInfo info = commonTable(340);
    auto window = this->openQueries(info);
    ASSERT_TRUE(window->isValid());
    // Draws a fresh state with the client at seat 2. The active seat passed is 5 throughout, so it
    // is never the client's turn. Queued events run before returning, so a request is visible to
    // the next check.
    auto inHand = [&](std::uint32_t seatFlags, std::uint32_t active)
    {
        auto state = std::make_shared<Poker::CClientGameState>();
        state->seats.resize(info.m_seats);
        state->tableState = 1;
        state->clientIdx = 2;
        state->activeIdx = active;
        state->seats[2].flags = seatFlags;
        window->gameData()->setGameState(state);
        window->onGameStateChanged();
        QCoreApplication::processEvents();
    };
    const std::uint32_t dealt = Poker::CBaseSeat::kInHand;
    // Zero means that no watch is running, so the next state in the hand stores the current time.
    window->m_antiBotClock = 0;
    // The first state in the hand starts the watch.
    inHand(dealt, 5);
    EXPECT_EQ(window->m_antiBotClock, this->clock.monotonicMs());
    // One millisecond short of the limit, to fix the boundary exactly.
    this->clock.advance(59999);
    inHand(dealt, 5);
    EXPECT_TRUE(window->antiBotAsked.empty());
    // Folded or out of the hand: no watch.
    this->clock.advance(1);
    inHand(dealt | Poker::CBaseSeat::kFolded, 5);
    inHand(0, 5);
    EXPECT_TRUE(window->antiBotAsked.empty());
    // The folded and undealt states neither asked nor restarted the clock: this state sees 59999 +
    // 1 = 60000 ms and asks at once, passing 3.
    inHand(dealt, 5);
    EXPECT_EQ(window->antiBotAsked, std::vector<std::int32_t>{3});
    // Asking uses up the attempts, which is why another full minute below brings no second
    // request.
    EXPECT_EQ(window->m_antiBotAttempts, 0);
    this->clock.advance(60000);
    inHand(dealt, 5);
    EXPECT_EQ(window->antiBotAsked, std::vector<std::int32_t>{3});

    // With attempts left again, an accepted code elsewhere in the process stops the watch.
    window->m_antiBotAttempts = 2;
    Poker::forms::ITableDialogCommon::setAntiBotCodeAccepted(true);
    inHand(dealt, 5);
    EXPECT_EQ(window->antiBotAsked, std::vector<std::int32_t>{3});
    Poker::forms::ITableDialogCommon::setAntiBotCodeAccepted(false);
    // The time had already run out while the mark was set, so clearing it is enough for the next
    // state to ask, now with the 2 attempts left.
    inHand(dealt, 5);
    EXPECT_EQ(window->antiBotAsked, (std::vector<std::int32_t>{3, 2}));
}

TYPED_TEST(TableDialogCommonQueriesTest, ATableChangeTakesTheNewEntryAndCountsAddOnAndRebuyAsDone)
{
    auto window = this->openQueries(commonTable(350, 950));
    ASSERT_TRUE(window->isValid());
    // All four flags start opposite to what the change must leave, so each check proves that the
    // flag was written.
    window->m_addonDone = false;
    window->m_rebuyDone = false;
    window->m_reentryAsked = true;
    window->m_closedDuringReentry = true;
    // The application moves the seat through the table window interface.
    static_cast<Poker::cc::ITableWindow*>(window.get())->switchEntry(3);
    EXPECT_EQ(window->gameData()->playerEntryIdx(), 3u);
    EXPECT_TRUE(window->m_addonDone);
    EXPECT_TRUE(window->m_rebuyDone);
    EXPECT_FALSE(window->m_reentryAsked);
    EXPECT_FALSE(window->m_closedDuringReentry);
}

// Saving needs the running note timer and the note controls. Each case lacks one of them, and the
// notification queue shows that no note went out.
TYPED_TEST(TableDialogCommonQueriesTest, NoNoteIsSavedWithoutTheNoteTimerOrTheNoteControls)
{
    auto window = this->openQueries(commonTable(351));
    ASSERT_TRUE(window->isValid());
    auto notesPosted = [&]
    {
        int count = 0;
        // take() removes what it returns and gives null once the queue is empty, so each call
        // counts only notifications of type 62 posted since the last one.
        while (std::unique_ptr<Poker::cdm::CNotification> n = this->model.notifications().take())
            count += n->type() == 62 ? 1 : 0;
        return count;
    };
    // Empties the queue of whatever opening the window posted; the result is not needed.
    notesPosted();
    // Not running: nothing happens, and nothing is posted.
    window->saveNoteOnTimer();
    EXPECT_EQ(notesPosted(), 0);
    // Running but without the note editor: the timer stops and no note is saved.
    window->setTimer(9083, 5000, true);
    // Called directly instead of waiting for the 5000 ms. The timer must be gone afterwards even
    // though no note could be saved.
    window->saveNoteOnTimer();
    EXPECT_EQ(window->timerOf(9083), nullptr);
    EXPECT_EQ(notesPosted(), 0);
}

}  // namespace

}  // namespace zad_table_dialog_common_queries_test
}  // namespace commontest
