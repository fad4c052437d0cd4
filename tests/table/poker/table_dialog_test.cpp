// The poker table window made by its factory over the test skin: the back end its node asks
// for, its own controls unbound until the skin binds them, deletion through its parts, and the card
// sort order.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_factory.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/test_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_test
{

namespace
{

using Poker::forms::ITableDialog;
using zad::base::CStringUtf8;

// Each test gets its own model and holder. A window returned by make() is a local of the test
// body, so it is destroyed before both of them; keep it that way, because the factory is handed
// their addresses.
class PokerTableDialogTest : public testing::Test
{
protected:
    // gtest runs this once before the suite's first test, so each window finds the skins already
    // loaded.
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }

    // Wraps the factory's raw pointer at once, so the caller owns the window and an early return
    // from a failed ASSERT still deletes it.
    std::unique_ptr<ITableDialog> make(const Poker::CTableInfo& info, std::uint32_t entry = 0)
    {
        // The model has the table under its id before the factory runs, and both receive the same
        // info.
        model.tables().setTablePermanent(info.m_id, info);
        return std::unique_ptr<ITableDialog>(ITableDialog::createInstance(&model, nullptr, info, entry, &holder));
    }

    // Members die in reverse order: the holder goes first, then the model.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

// The test skin's "/table" node has no "windowType": the window is the Qt Quick one.
TEST_F(PokerTableDialogTest, ANodeWithoutWindowTypeGivesTheQuickWindow)
{
    auto window = make(tablewindowtest::tableOf(116));
    ASSERT_NE(window, nullptr);
    // Both casts are needed: ITableDialog alone does not tell which back end was built, and the
    // second one shows that the object is not the widgets class as well.
    EXPECT_NE(dynamic_cast<Poker::forms::CQuickTableDialog*>(window.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Poker::forms::CWidgetTableDialog*>(window.get()), nullptr);
    // A cross cast from one base of the window to another; it gives null, not an error, when the
    // object has no IWindow part, hence the ASSERT before kind() is called.
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->kind(), Poker::scl::WindowKindQuick);
    // The helper already exists when the factory returns and carries the id of the table that was
    // asked for, here 116.
    EXPECT_EQ(window->gameDataHelper()->tableInfo().m_id, 116u);
}

TEST_F(PokerTableDialogTest, OwnControlsExistUnboundAndTheOtherMembersAreNull)
{
    auto window = make(tablewindowtest::tableOf(117));
    // Counts the entries of the control list, so an entry added or dropped must be matched by the
    // expected 35 below. It also keeps an emptied list from passing without a single check.
    int count = 0;
// Expanded once for each entry of ZAD_POKER_TABLE_CONTROLS. The parameter list must match the
// list's entries even though only member and node are used here; node names the failing control in
// the message. ASSERT_NE leaves the test at the first null member, so isLive() is asked only about
// controls that exist.
#define ZAD_CHECK_POKER_CONTROL(kind, member, node, id, text, style)                         \
    ++count;                                                                                  \
    ASSERT_NE(window->member, nullptr) << node;                                               \
    EXPECT_FALSE(Poker::forms::ITableDialogCommon::isLive(window->member.get())) << node;
    ZAD_POKER_TABLE_CONTROLS(ZAD_CHECK_POKER_CONTROL)
#undef ZAD_CHECK_POKER_CONTROL
    EXPECT_EQ(count, 35);
    // These members stay null after creation, unlike the listed controls, which exist but are not
    // live. Code that uses them has to allow for null.
    EXPECT_EQ(window->stakeControls, nullptr);
    EXPECT_EQ(window->betPresetButtons, nullptr);
    EXPECT_EQ(window->chineseHandsResultsPanel, nullptr);
    EXPECT_EQ(window->chineseCombinationsPanel, nullptr);
    EXPECT_EQ(window->jackpotContainerPanel, nullptr);
    EXPECT_EQ(window->insuranceStatusPanel, nullptr);
}

// The window made without a holder, never shown, leaves nothing registered when it goes through
// its dialog part.
TEST_F(PokerTableDialogTest, AWindowWithoutHolderIsDeletedThroughItsDialogPart)
{
    // Calls the factory directly because make() would pass the fixture's holder and register the
    // table in the model; here the info is a default one and the holder is null.
    ITableDialog* made = ITableDialog::createInstance(&model, nullptr, Poker::CTableInfo(), 0, nullptr);
    ASSERT_NE(made, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(made);
    ASSERT_NE(dialog, nullptr);
    // Deletes the whole window through one of its bases, which works only while IPokerDialog has a
    // virtual destructor. Afterwards made dangles too, since it points into the same object.
    delete dialog;
    EXPECT_TRUE(holder.registeredDialogs().empty());
}

TEST_F(PokerTableDialogTest, CardSortOrderCyclesOneTwoOneAndTheBoxesChooseTheirOrder)
{
    auto window = make(tablewindowtest::tableOf(118));
    auto* options = dynamic_cast<Poker::gui::ITableDialogBase*>(window.get());
    ASSERT_NE(options, nullptr);
    // Each row is the starting order and the one expected after a single step. From 0 the cycle
    // enters at 1 and then swaps between 1 and 2, so cycling does not lead back to 0; the None box
    // below does.
    const int cycle[][2] = {{0, 1}, {1, 2}, {2, 1}};
    for (const auto& row : cycle)
    {
        // Sets the start explicitly, so a row does not depend on where the one before it ended.
        options->setChinesePocketCardsSortOrder(row[0]);
        window->cycleCardSortOrder();
        EXPECT_EQ(options->chinesePocketCardsSortOrder(), row[1]) << "from " << row[0];
    }
    // The last cycle row leaves the order at 1. The boxes are clicked so that each moves it to
    // another value, 1 to 2 to 1 to 0, and a click without effect would fail.
    window->onSortCardsBoxClicked(window->m_chkSortCardsValue.get());
    EXPECT_EQ(options->chinesePocketCardsSortOrder(), 2);
    window->onSortCardsBoxClicked(window->m_chkSortCardsSuit.get());
    EXPECT_EQ(options->chinesePocketCardsSortOrder(), 1);
    window->onSortCardsBoxClicked(window->m_chkSortCardsNone.get());
    EXPECT_EQ(options->chinesePocketCardsSortOrder(), 0);
}

// The table's own table skin: a copy of the test skin whose "/table" node says `windowType`
// (none: the attribute left out; "-": no "/table" node at all).
class OwnTableSkin
{
public:
    // The constructor edits the private copy first and loads it afterwards, so the loaded skin has
    // the changed "/table" node. With nullptr neither edit runs and the copy is loaded as it is.
    OwnTableSkin(std::uint32_t tableId, const char* windowType) : m_owner(ownerOf(tableId))
    {
        // The null test has to come first, as a std::string must not be compared with a null
        // pointer. Wrapping "-" in std::string makes this a comparison of text and not of
        // addresses.
        if (windowType != nullptr && windowType == std::string("-"))
            zad::test::dropSkinNode(m_copy, "skins/table/base/res.xml", "/table");
        else if (windowType != nullptr)
            zad::test::setSkinAttribute(m_copy, "skins/table/base/res.xml", "/table", "windowType", windowType);
        // The skin is stored under the owner made from the table's id, which ties it to that one
        // table.
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(m_owner).loadSkin(
            CStringUtf8((m_copy.contentPath() + "skins/table/base").c_str()));
    }
    // Takes no owner, so it is not limited to this object's manager. The body runs before m_copy
    // is destroyed, so the managers go while the copied skin still exists.
    ~OwnTableSkin() { Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers(); }
    // A copy's destructor would remove the managers while the other object still counts on its
    // skin.
    OwnTableSkin(const OwnTableSkin&) = delete;
    OwnTableSkin& operator=(const OwnTableSkin&) = delete;

private:
    // The id itself is used as the address, for example 301 becomes 0x12d. It serves as a key only
    // and must not be dereferenced.
    static const void* ownerOf(std::uint32_t tableId)
    {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(tableId));
    }
    zad::test::TestSkinCopy m_copy;
    const void* m_owner;
};

TEST_F(PokerTableDialogTest, TheNodesWindowTypeChoosesTheBackEnd)
{
    struct Row
    {
        const char* windowType;
        std::int32_t kind;
    };
    // The expected kinds show that the match ignores case and accepts longer words: "Widgets-Only"
    // still means widgets. An unknown word such as "classic", a missing attribute and a missing
    // node all end as Quick.
    const Row rows[] = {
        {"widget", Poker::scl::WindowKindWidgets},   {"Widgets-Only", Poker::scl::WindowKindWidgets},
        {"quick", Poker::scl::WindowKindQuick},      {"SuperQUICKWindow", Poker::scl::WindowKindQuick},
        {"classic", Poker::scl::WindowKindQuick},    {nullptr, Poker::scl::WindowKindQuick},
        {"-", Poker::scl::WindowKindQuick},
    };
    std::uint32_t id = 300;
    for (const Row& row : rows)
    {
        // Each row takes a fresh id, from 301 on, so no row meets the skin of another. The skin is
        // declared before the window and therefore outlives it within the iteration.
        OwnTableSkin skin(++id, row.windowType);
        auto window = make(tablewindowtest::tableOf(id));
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->kind(), row.kind) << (row.windowType != nullptr ? row.windowType : "(none)");
        EXPECT_EQ(window->gameDataHelper()->tableInfo().m_id, id);
    }
}

// A failure after any step of the factory reaches the caller and leaves no window behind (the
// sanitizer's leak check sees what would be left).
TEST_F(PokerTableDialogTest, AFailureAtAnyStepOfTheFactoryLeavesNothing)
{
    using Step = Poker::forms::TableDialogCreationStep;
    // The table has to be one whose creation passes through all of these steps, because a step
    // that is not reached throws nothing and EXPECT_THROW fails for it.
    for (const Step failing : {Step::WidgetsBuilt, Step::WidgetsGameData, Step::WindowType, Step::QuickBuilt,
                               Step::QuickGameData})
    {
        // The hook is stored outside the test and stays set after the iteration, so the lambda
        // copies failing instead of referring to the loop variable. Setting it again replaces the
        // previous one.
        Poker::forms::setTableDialogCreationHook(
            [failing](Step step)
            {
                if (step == failing)
                    throw std::runtime_error("test.creation-failed");
            });
        const Poker::CTableInfo info = tablewindowtest::tableOf(400);
        model.tables().setTablePermanent(info.m_id, info);
        // The result can be ignored, because a call that throws returns no pointer to delete.
        EXPECT_THROW(ITableDialog::createInstance(&model, nullptr, info, 0, &holder), std::runtime_error)
            << static_cast<int>(failing);
        // The failed window must not stay in the holder, where its entry would point to a
        // destroyed object.
        EXPECT_TRUE(holder.registeredDialogs().empty());
    }
    // The hook would otherwise outlive this test and make the next Quick window throw. The checks
    // in the loop are EXPECTs and do not return early, so a failed one still lets the test get
    // here.
    Poker::forms::setTableDialogCreationHook(nullptr);
    auto window = make(tablewindowtest::tableOf(401));
    EXPECT_NE(window, nullptr);
}

// The seat option conditions on the window's drawn state: the client's seat (none, away, in the
// hand, an index past the seats from the server), the table's flags, game and letters.
TEST_F(PokerTableDialogTest, SeatOptionConditionsFollowTheSeatAndTheTable)
{
    // Bits of the seat's flag word that can be combined: the "away" row sets both, giving 0x3.
    constexpr std::uint32_t kAway = 0x1;
    constexpr std::uint32_t kInHand = 0x2;
    // The fields up to round are the input; the five bools are the expected answers, in the order
    // in which they are checked below.
    struct Row
    {
        const char* what;
        std::int32_t game;
        std::int32_t pot;
        std::int32_t secondLetter;
        std::uint32_t tableFlags;
        std::uint32_t tournament;
        // 255 stands for a client without a seat, while 40 is an index past the seats. Both must
        // give false for each condition.
        std::uint32_t clientIdx;
        std::uint32_t seatFlags;
        std::int32_t tableState;
        std::uint32_t round;
        bool insurance;
        bool runItTwice;
        bool straddle;
        bool muckHidden;
        bool autoDiscard;
    };
    // Read the rows against "seated, flags on". Changing the pot type to 'F' or the second letter
    // to '_' turns off run-it-twice alone, a tournament turns off the straddle alone, and being
    // away leaves the straddle alone. The two pineapple rows differ only in the round: auto
    // discard is offered at 2 and no longer at 3.
    const Row rows[] = {
        {"no seat", 'H', 'U', 'P', 0x4020, 0, 255, 0, 2, 0, false, false, false, false, false},
        {"seat outside the state", 'H', 'U', 'P', 0x4020, 0, 40, kInHand, 2, 0, false, false, false, false, false},
        {"seated, flags on", 'H', 'U', 'P', 0x4020, 0, 3, kInHand, 2, 0, true, true, true, true, false},
        {"away", 'H', 'U', 'P', 0x4020, 0, 3, kInHand | kAway, 2, 0, false, false, true, false, false},
        {"flags off", 'H', 'U', 'P', 0, 0, 3, kInHand, 1, 0, false, true, false, false, false},
        {"fixed limit", 'H', 'F', 'P', 0x4020, 0, 3, kInHand, 2, 0, true, false, true, true, false},
        {"second letter", 'H', 'U', '_', 0x4020, 0, 3, kInHand, 2, 0, true, false, true, true, false},
        {"tournament", 'H', 'U', 'P', 0x4020, 9, 3, kInHand, 2, 0, true, true, false, true, false},
        {"stud", 'S', 'U', 'P', 0x4020, 0, 3, kInHand, 2, 0, true, false, false, true, false},
        {"pineapple early", 'J', 'U', 'P', 0, 0, 3, kInHand, 1, 2, false, true, false, false, true},
        {"pineapple late", 'J', 'U', 'P', 0, 0, 3, kInHand, 1, 3, false, true, false, false, false},
    };
    std::uint32_t id = 500;
    for (const Row& row : rows)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = row.game;
        info.m_potType = row.pot;
        info.m_gameAnteType = row.secondLetter;
        info.m_flags = row.tableFlags;
        info.m_tour = row.tournament;
        auto window = make(info);
        // Sized from the table's seat count, which is the bound the next check uses.
        auto state = std::make_shared<Poker::CClientGameState>(info.m_seats);
        state->clientIdx = row.clientIdx;
        state->tableState = row.tableState;
        state->roundN = row.round;
        // Indexes 255 and 40 have no element in seats, so writing there would run past the vector;
        // for those rows only clientIdx says where the client is.
        if (row.clientIdx < state->seats.size())
        {
            state->seats[row.clientIdx].id = 77;
            state->seats[row.clientIdx].flags = row.seatFlags;
        }
        // The conditions read the state held by the helper, so it has to be set before they are
        // asked.
        window->gameDataHelper()->setGameState(state);
        EXPECT_EQ(window->canShowInsurance(), row.insurance) << row.what;
        EXPECT_EQ(window->canShowRunItTwice(), row.runItTwice) << row.what;
        EXPECT_EQ(window->canUseStraddle(), row.straddle) << row.what;
        EXPECT_EQ(window->canShowMuck(true), row.muckHidden) << row.what;
        EXPECT_EQ(window->canShowAutoDiscard(), row.autoDiscard) << row.what;
    }
}

}  // namespace

// The ante, blinds and straddle boxes and the pre-action test, on the drawn state of a cash or
// tournament table: the client's seat (none, away, waiting, in the hand), the hand's stage and
// state, its flag word, the seats' cards and stacks, and the table's game and ante letters.
TEST_F(PokerTableDialogTest, AnteBlindsStraddleAndPreActionConditionsFollowTheHand)
{
    constexpr std::uint32_t kAway = 0x1;
    constexpr std::uint32_t kInHand = 0x2;
    constexpr std::uint32_t kFlagA = Poker::CClientGameStateBase::kFlagA;
    // Inputs first, then the six expected answers. Ante and blinds have two each, because
    // canShowAnte() and canShowPostBlinds() are asked once with true and once with false.
    struct Row
    {
        const char* what;
        std::int32_t game;
        std::int64_t ante;
        std::int32_t anteLetter;
        std::uint32_t tournament;
        std::uint32_t clientIdx;
        std::uint32_t seatFlags;
        std::int32_t tableState;
        std::uint32_t round;
        std::uint32_t stateFlags;
        int cards;             // each seat in the hand
        std::int64_t ownCash;  // the client's stack (big blind 2)
        // With the client in a running hand the answer for true is false while the one for false
        // stays true, as in "first stage". When the client waits, or the hand is over, both are
        // true.
        bool anteHidden;
        bool anteShown;
        bool blindsHidden;
        bool blindsShown;
        bool straddle;
        bool preselect;
    };
    // "later stage" is the reference for the pre-action test: clearing flag A, a stack of 1, fewer
    // than two cards or a finished hand each turn it off. At stage 0 it is off with ante letter
    // '_' but on with 'D'. Stud and chinese offer the ante even where the amount is 0, as "stud
    // without ante" shows, and never the blinds.
    const Row rows[] = {
        {"no seat", 'H', 5, '_', 0, 255, 0, 0, 0, 0, 2, 1000, false, false, false, false, false, false},
        {"away", 'H', 5, '_', 0, 3, kAway, 0, 0, 0, 2, 1000, false, false, false, false, false, false},
        {"waiting", 'H', 5, '_', 0, 3, 0, 1, 0, kFlagA, 2, 1000, true, true, true, true, true, false},
        {"no ante", 'H', 0, '_', 0, 3, 0, 0, 0, 0, 2, 1000, false, false, true, true, true, false},
        {"dealer ante", 'H', 5, 'D', 0, 3, 0, 0, 0, 0, 2, 1000, false, false, false, false, true, false},
        {"game K", 'K', 5, '_', 0, 3, 0, 0, 0, 0, 2, 1000, false, false, false, false, true, false},
        {"stud without ante", 'S', 0, '_', 0, 3, 0, 0, 0, 0, 2, 1000, true, true, false, false, false, false},
        {"chinese", 'F', 5, '_', 0, 3, 0, 0, 0, 0, 2, 1000, true, true, false, false, false, false},
        {"tournament", 'H', 5, '_', 9, 3, 0, 0, 0, 0, 2, 1000, false, false, false, false, false, false},
        {"first stage", 'H', 5, '_', 0, 3, kInHand, 1, 0, kFlagA, 2, 1000, false, true, false, true, true, false},
        {"later stage", 'H', 5, '_', 0, 3, kInHand, 1, 1, kFlagA, 2, 1000, false, true, false, true, true, true},
        {"later, flag A clear", 'H', 5, '_', 0, 3, kInHand, 1, 1, 0, 2, 1000, false, true, false, true, true, false},
        {"later, client short", 'H', 5, '_', 0, 3, kInHand, 1, 1, kFlagA, 2, 1, false, true, false, true, true, false},
        {"later, one card each", 'H', 5, '_', 0, 3, kInHand, 1, 1, kFlagA, 1, 1000, false, true, false, true, true,
         false},
        {"later, no cards", 'H', 5, '_', 0, 3, kInHand, 1, 1, kFlagA, 0, 1000, false, true, false, true, true, false},
        {"hand over", 'H', 5, '_', 0, 3, kInHand, 3, 1, kFlagA, 2, 1000, true, true, true, true, true, false},
        {"dealer ante, first stage", 'H', 5, 'D', 0, 3, kInHand, 1, 0, kFlagA, 2, 1000, false, false, false, false,
         true, true},
    };
    std::uint32_t id = 600;
    for (const Row& row : rows)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = row.game;
        info.m_ante = row.ante;
        info.m_gameAnteType = row.anteLetter;
        info.m_tour = row.tournament;
        info.m_flags = 0x20;
        // The big blind of 2 is what makes "client short" short: its stack is 1, against 1000 in
        // the other rows.
        info.m_blinds = {1, 2};
        auto window = make(info);
        auto state = std::make_shared<Poker::CClientGameState>(info.m_seats);
        state->clientIdx = row.clientIdx;
        state->tableState = row.tableState;
        state->roundN = row.round;
        state->flags = row.stateFlags;
        // Fills an opponent in seat 0 and the client's own seat. No row may put the client in seat
        // 0, as that seat would then be filled twice and get its cards twice.
        for (std::uint32_t seat : {0u, row.clientIdx})
        {
            // Without a seat the index is 255, so only the opponent is set up.
            if (seat >= state->seats.size())
                continue;
            state->seats[seat].id = 70 + seat;
            // The opponent is always in the hand with 1000, so differences between rows come from
            // the client's seat and the shared fields.
            state->seats[seat].flags = seat == row.clientIdx ? row.seatFlags : kInHand;
            state->seats[seat].cash = seat == row.clientIdx ? row.ownCash : 1000;
            // Four numbers are reserved for each seat, which keeps the cards distinct: seat 0 gets
            // 0 and 1, seat 3 gets 12 and 13.
            for (int card = 0; card < row.cards; ++card)
                state->seats[seat].addCard(static_cast<std::int32_t>(seat * 4 + card));
        }
        window->gameDataHelper()->setGameState(state);
        EXPECT_EQ(window->canShowAnte(true), row.anteHidden) << row.what;
        EXPECT_EQ(window->canShowAnte(false), row.anteShown) << row.what;
        EXPECT_EQ(window->canShowPostBlinds(true), row.blindsHidden) << row.what;
        EXPECT_EQ(window->canShowPostBlinds(false), row.blindsShown) << row.what;
        EXPECT_EQ(window->canShowStraddle(), row.straddle) << row.what;
        EXPECT_EQ(window->canPreselectActions(), row.preselect) << row.what;
    }
}

namespace
{

// The combination texts under the seats: the game (high-low or not), the hand's state and flag
// word, whether every card of the seat is shown and which of its four texts the server sent.
TEST_F(PokerTableDialogTest, CombinationTextsFollowTheGameAndTheSeatsTexts)
{
    constexpr std::uint32_t kInHand = 0x2;
    constexpr std::uint32_t kChances = Poker::CClientGameStateBase::kShowWinChance;
    // high and low are the texts of the first board, high2 and low2 those of the second; mode and
    // text are the expected results.
    struct Row
    {
        const char* what;
        std::int32_t game;
        std::int32_t tableState;
        std::uint32_t stateFlags;
        bool hiddenCard;
        const char* high;
        const char* low;
        const char* high2;
        const char* low2;
        // 0 shows nothing, 1 a high text, 2 high and low, 3 two high texts, 4 high and low for two
        // boards.
        std::int32_t mode;
        const char* text;
    };
    // A high-low game needs both texts of a board. With "Flush" but no second low it falls back
    // from mode 4 to 2 and drops "Flush", and without the first low it shows nothing, not even
    // "Pair". A running hand shows texts only when the chances flag is set.
    const Row rows[] = {
        {"high", 'H', 2, 0, false, "Pair", "", "", "", 1, "Pair"},
        {"high, hand over", 'H', 3, 0, false, "Pair", "", "", "", 1, "Pair"},
        {"running hand", 'H', 1, 0, false, "Pair", "", "", "", 0, ""},
        {"running hand, chances shown", 'H', 1, kChances, false, "Pair", "", "", "", 1, "Pair"},
        {"hidden card", 'H', 2, 0, true, "Pair", "", "", "", 0, ""},
        {"two boards", 'H', 2, 0, false, "Pair", "", "Flush", "", 3, "Pair / Flush"},
        {"no high text", 'H', 2, 0, false, "", "Eight low", "", "", 0, ""},
        {"high-low", 'P', 2, 0, false, "Pair", "Eight low", "", "", 2, "Hi: Pair, Lo: Eight low"},
        {"high-low, two boards", 'P', 2, 0, false, "Pair", "Eight low", "Flush", "Seven low", 4,
         "Hi: Pair, Lo: Eight low / Hi: Flush, Lo: Seven low"},
        {"high-low, one second text", 'P', 2, 0, false, "Pair", "Eight low", "Flush", "", 2,
         "Hi: Pair, Lo: Eight low"},
        {"high-low without low", 'P', 2, 0, false, "Pair", "", "", "", 0, ""},
    };
    std::uint32_t id = 700;
    for (const Row& row : rows)
    {
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = row.game;
        auto window = make(info);
        auto state = std::make_shared<Poker::CClientGameState>(info.m_seats);
        // The game type is set in the state as well as in the table info, so the two agree
        // whichever one is read.
        state->gameType = row.game;
        state->tableState = row.tableState;
        state->flags = row.stateFlags;
        // Seats 1 and 4 are written without a bounds check, so the table needs at least five
        // seats.
        for (std::uint32_t seat : {1u, 4u})
        {
            state->seats[seat].id = 80 + seat;
            state->seats[seat].flags = kInHand;
            state->seats[seat].addCard(static_cast<std::int32_t>(seat * 4));
            // A card of -1 is the hidden one. It goes to seat 1 only, which is the seat whose text
            // is checked.
            state->seats[seat].addCard(seat == 1 && row.hiddenCard ? -1 : static_cast<std::int32_t>(seat * 4 + 1));
        }
        // A reference into the state's own vector, so the texts land in the state that is handed
        // to the helper below.
        Poker::CClientSeat& seat = state->seats[1];
        seat.hcnu = row.high;
        seat.lcnu = row.low;
        seat.hcnl = row.high2;
        seat.lcnl = row.low2;
        window->gameDataHelper()->setGameState(state);
        // Called explicitly after the state is set, since the mode and texts checked next are its
        // results.
        window->updateCombinationTexts();
        EXPECT_EQ(window->combinationTextMode, row.mode) << row.what;
        // A list too short to reach seat 1 counts as an empty text, so rows that expect nothing do
        // not depend on the list's length.
        const std::string text = window->combinationTexts.size() > 1 ? std::string(window->combinationTexts[1].c_str()) : std::string();
        EXPECT_EQ(text, row.text) << row.what;
        // Seat 4 has cards but no texts; the empty seats none.
        if (window->combinationTexts.size() > 4)
        {
            EXPECT_TRUE(window->combinationTexts[4].empty()) << row.what;
        }
    }
}

}  // namespace

}  // namespace zad_table_dialog_test
