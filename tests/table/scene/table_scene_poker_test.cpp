// The poker table scene: the insurance notice, fee panel, shields (with the three-second shield
// run on the manual clock) and claims, the run-it-twice mark, pot chips, the board rows of a
// hand run twice, show-down marking, and the open-face Chinese drawing (leaved cards, discards,
// the hand being arranged, rows and points, the results panel).
#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QVariant>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/money_format.h"
#include "scl/graphics_text.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/table_funds.h"
#include "table/scene/table_quick_scene.h"
#include "tests/support/manual_clock.h"
#include "tests/table/scene/table_scene_test_table.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_poker_test
{

namespace
{

using Poker::gui::CTableGraphicsData;
using Poker::gui::CTableQuickScene;
using Poker::scl::CGraphicsText;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using scenetest::SceneTable;
using scenetest::solid;
using zad::base::CStringUtf8;

// The two shield colours are far apart, so one pixel probe tells whether the static or the
// animated shield is on screen.
const QColor kShieldColour(0x20, 0x40, 0xe0);
const QColor kAnimShieldColour(0xf0, 0x90, 0x10);
// This is the value 2 placed from bit 5 upwards, so 2 << 5 = 64 and bit 6 alone is set. A seat
// whose clientFlags hold it is expected to show a shield.
constexpr std::uint32_t kInsuredFlags = 2u << 5;

// Puts the texts that the expected strings below are built from into the process-wide bundle. "vs
// %1" becomes "vs ann" in the results panel, for example, so a change here has to be matched in
// the tests. Each PokerTable calls this again, with the same keys and values.
void addPokerTexts()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    // The bundle is shared by the whole process, so its lock is held until all the entries are in.
    zad::base::CCriticalSectionLock lock(holder.lock);
    // The map is keyed by pointer, so the entries go in by address and not in the order written.
    // Nothing here depends on that order.
    for (const auto& [key, value] : std::map<const char*, const char*>{
             {"dlg.table.tablegraphics.run-it-twice-info", "Ran it twice"},
             {"dlg.table.chinese-p2p-result-right", "%1%2"},
             {"dlg.table.chinese-p2p-result-left", "vs %1"},
             {"dlg.table.chinese-total-result-left", "%1"},
             {"dlg.table.chinese-total-result-right", "%1"},
             {"dlg.table.chinese-win-text", "Won"},
             {"dlg.table.chinese-lose-text", "Lost"}})
        holder.bundle.addEntry(CStringUtf8(key), CStringUtf8(value));
}

// The scene table of the seat tests with the poker scene in place of the base.
struct PokerTable : SceneTable
{
    // Lets the base build a complete table, then swaps its scene for the poker scene over the same
    // host and drawing data. After that it adds the poker pictures and places that the tests look
    // for. The tests may therefore use poker() as soon as construction is over.
    explicit PokerTable(bool quick = true, std::int32_t gameType = 'P', std::uint32_t tournament = 0)
        : SceneTable(quick, gameType, tournament)
    {
        addPokerTexts();
        // The old scene is destroyed before the new one is built. Assigning straight from
        // make_unique would construct the second scene while the first was still alive on the same
        // host and data.
        scene.reset();
        scene = std::make_unique<CTableQuickScene>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()), data.get());
        // The services are set on the scene object itself, so the replacement needs its own call.
        scene->setServices(&services);
        for (auto& [id, tpl] : data->seatTemplates)
        {
            (void)id;
            // Both variants get the same pictures, so a test sees the same thing whether a seat is
            // drawn as the client's own or as another player's.
            for (Poker::gui::CSeatTemplateVariant* v : {&tpl.own, &tpl.others})
            {
                v->insuranceShieldImage = solid(16, 16, kShieldColour);
                v->insuranceShieldAnimImage = solid(16, 16, kAnimShieldColour);
                v->runItTwiceImage = solid(10, 10, Qt::cyan);
            }
        }
        // Places are set relative to each seat's centre and are equal in both variants. A probe
        // can then be worked out from the seat number alone.
        for (std::int32_t p = 0; p < zad::test::kLayoutSeats; ++p)
        {
            const QPoint centre = zad::test::seatCentre(p);
            for (Poker::gui::CSeatPlaceVariant* v : {&data->seats[static_cast<std::size_t>(p)].own,
                                                     &data->seats[static_cast<std::size_t>(p)].others})
            {
                // The top left corner of the 16 x 16 shield. shieldProbe() depends on this offset
                // and on the picture's size, so the three have to change together.
                v->chinesePlaces[8] = CPosition(centre.x() + 30, centre.y() - 40, 0, 0);
                v->chinesePlaces[9] = CPosition(centre.x() - 40, centre.y() + 30, 80, 14);
                v->playerPlaces[10] = CPosition(centre.x() - 50, centre.y() - 40, 0, 0);
            }
        }
    }
    // The unchecked cast holds because the constructor put a CTableQuickScene into scene. A test
    // that stored another kind of scene there would make every call through poker() undefined.
    CTableQuickScene& poker() { return static_cast<CTableQuickScene&>(*scene); }
    CTableGraphicsData& pd() { return *data; }
    // The middle of a seat's shield: its corner is at (+30, -40) from the seat centre and half of
    // 16 is 8, which gives (+38, -32).
    QPoint shieldProbe(int seat) const
    {
        const QPoint centre = zad::test::seatCentre(seat);
        return QPoint(centre.x() + 38, centre.y() - 32);
    }
};

QString textOf(QQuickItem* item)
{
    return item != nullptr ? item->property("text").toString() : QString("<none>");
}

// The event that starts a seat's shield run. The seat goes in unchecked, which lets a test pass
// numbers outside the table such as 40 or 255.
Poker::CAnimationEvent lostFavor(std::uint32_t seat)
{
    Poker::CAnimationEvent event(CTableQuickScene::kInsuranceLostFavorEvent);
    event.m_seatIdx = seat;
    return event;
}

// An all-in with insurance on a ten-seat table: the client at 0 paid a fee, seats 1 and 2 are
// insured, seat 2 claims 150.
void insuredAllIn(PokerTable& t)
{
    // Works in the order the tests share: seat the players, edit the state and drawing data, then
    // apply(). Drawing is left to the caller, who follows with initScene() or redrawAll(). A test
    // that edits the state afterwards applies and redraws again.
    const char* nicks[] = {"me", "ann", "bo", "cy"};
    for (int seat = 0; seat < 4; ++seat)
        t.sit(seat, 100 + static_cast<std::uint32_t>(seat), nicks[seat]);
    t.state->clientIdx = 0;
    t.state->seats[0].insFee = 150;
    // Seats 1 and 2 both carry the flag but seat 2 alone has a claim, so the tests can tell the
    // shield and the claim text apart.
    t.state->seats[1].clientFlags = kInsuredFlags;
    t.state->seats[2].clientFlags = kInsuredFlags;
    t.state->seats[2].insClaim = 150;
    // An explicit claim of 0 on a seat without the flag is the negative case: neither a shield nor
    // a claim text may appear there.
    t.state->seats[3].insClaim = 0;
    t.pd().insuranceBackground = CImageWithPoint(CPoint(20, 500), solid(120, 30, Qt::darkCyan));
    t.pd().insuranceLabel = CGraphicsText(CStringUtf8("Insurance"), CPosition(24, 502, 60, 12));
    // Just a place is given here, without words. The scene has to fill in the amount from the
    // client's fee, which is what the insuranceSizeText check looks at.
    t.pd().insuranceValue = CGraphicsText(CPosition(24, 516, 100, 12));
    t.pd().tableInsuranceText = CGraphicsText(CStringUtf8("Insurance offered"), CPosition(300, 80, 200, 14));
    t.apply();
}

TEST(TableScenePoker, AnInsuredAllInShowsPanelShieldsAndClaims)
{
    // Everything runs once on each back end with a fresh table, and the trace names the back end
    // in any failure message.
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Widgets");
        PokerTable t(quick);
        ASSERT_TRUE(t.opened);
        insuredAllIn(t);
        t.scene->initScene();
        t.scene->drawTableInfo();

        ASSERT_NE(t.tableItem("tableInsuranceEnableText"), nullptr);
        EXPECT_EQ(textOf(t.tableItem("tableInsuranceEnableText")), QString("Insurance offered"));
        EXPECT_EQ(t.tableItem("tableInsuranceEnableText")->z(), 1000);
        QQuickItem* bg = t.seatItem(0, "insuranceBgImage");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->z(), 1998);
        EXPECT_EQ(bg->position(), QPointF(20, 500));
        EXPECT_EQ(textOf(t.seatItem(0, "insuranceSizeCaptionText")), QString("Insurance"));
        EXPECT_EQ(t.seatItem(0, "insuranceSizeCaptionText")->z(), 2001);
        // The expected string comes from the program's own formatter. The check is therefore that
        // the fee of 150 reaches the item through that formatter, and a change of money format
        // does not break it.
        const CStringUtf8 fee = Poker::gui::formatTableFunds(150, t.helper->tableInfo(), 0, true);
        EXPECT_EQ(textOf(t.seatItem(0, "insuranceSizeText")), QString::fromUtf8(fee.c_str()));
        EXPECT_EQ(t.seatItem(0, "insuranceSizeText")->z(), 2002);

        for (int seat : {1, 2})
        {
            QQuickItem* shield = t.seatItem(seat, "seatInsuranceShieldImage");
            ASSERT_NE(shield, nullptr) << seat;
            EXPECT_EQ(shield->z(), 7100);
            // No event has been played yet, so the animated shield must be absent. Static and
            // animated shields share a place and a z of 7100.
            EXPECT_EQ(t.seatItem(seat, "seatInsuranceAnimShieldImage"), nullptr);
        }
        // Seat 0 paid the fee but has no insured flag, so paying alone brings the panel and no
        // shield.
        EXPECT_EQ(t.seatItem(0, "seatInsuranceShieldImage"), nullptr);
        EXPECT_EQ(t.seatItem(3, "seatInsuranceShieldImage"), nullptr);

        // The plus sign is put in front separately, and the remaining arguments must match those
        // the scene passes, or the strings differ though the amount is right.
        const CStringUtf8 claim =
            CStringUtf8("+") + formatMoney(150, t.helper->tableInfo().m_moneyType, true, true, false, '_');
        EXPECT_EQ(textOf(t.seatItem(2, "seatInsuranceClaimText")), QString::fromUtf8(claim.c_str()));
        EXPECT_EQ(t.seatItem(2, "seatInsuranceClaimText")->z(), 7003);
        EXPECT_EQ(t.seatItem(1, "seatInsuranceClaimText"), nullptr);
        EXPECT_EQ(t.seatItem(3, "seatInsuranceClaimText"), nullptr);

        const QImage picture = zad::test::grabScene(*t.scene);
        // With the variable set, even to an empty value, the picture is also written out for a
        // person to look at. The result of save() is ignored, so an unwritable folder does not
        // fail the test.
        if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
            picture.save(QString("/tmp/poker119_insured_%1.png").arg(quick ? "quick" : "widgets"));
        // The items were checked above by name and z. The pixel probes add that the shields really
        // reach the picture and are not covered by something else.
        EXPECT_TRUE(zad::test::pixelNear(picture, t.shieldProbe(1), kShieldColour));
        EXPECT_TRUE(zad::test::pixelNear(picture, t.shieldProbe(2), kShieldColour));

        // An empty notice removes its item.
        t.pd().tableInsuranceText.setText(CStringUtf8());
        t.scene->drawTableInfo();
        EXPECT_EQ(t.tableItem("tableInsuranceEnableText"), nullptr);
    }
}

TEST(TableScenePoker, AFeeOfZeroShowsNoInsurancePanelOnAnySeat)
{
    PokerTable t;
    ASSERT_TRUE(t.opened);
    insuredAllIn(t);
    t.scene->initScene();
    // The panel must exist first. Otherwise the checks for null further down would pass even if it
    // had never been drawn.
    ASSERT_NE(t.seatItem(0, "insuranceBgImage"), nullptr);
    t.state->seats[0].insFee = 0;
    t.apply();
    t.scene->redrawAll();
    // Looks at every seat, not just the client's, so a panel that moved to a wrong seat would be
    // caught as well.
    for (int seat = 0; seat < zad::test::kLayoutSeats; ++seat)
        for (const char* name : {"insuranceBgImage", "insuranceSizeCaptionText", "insuranceSizeText"})
            EXPECT_EQ(t.seatItem(seat, name), nullptr) << seat << name;

    // No client seat: nothing either.
    t.state->seats[0].insFee = 150;
    // The fee is back at 150, so the missing client seat is the one reason left for the panel to
    // stay away.
    t.state->clientIdx = Poker::CClientGameStateBase::kNoSeat;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(0, "insuranceBgImage"), nullptr);
}

// The animated shield for 3000 ms on the manual clock, then the static one again; runs end in
// the order they started, a repeated run of a seat keeps the animation to its own end, and a
// seat outside the table is skipped.
TEST(TableScenePoker, TheShieldAnimatesForThreeSecondsThenTurnsStaticAgain)
{
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Widgets");
        // Declared before the table, so the clock is in place when the scene is built and, as
        // locals are destroyed in reverse order, outlives it.
        zad::test::ManualClock clock;
        PokerTable t(quick);
        ASSERT_TRUE(t.opened);
        insuredAllIn(t);
        t.scene->initScene();

        // Starts the first run at 0 ms. The static shield's item goes and the animated one takes
        // its place at once, without waiting for a redraw.
        t.poker().playAnimationEvent(lostFavor(1));
        EXPECT_EQ(t.seatItem(1, "seatInsuranceShieldImage"), nullptr);
        ASSERT_NE(t.seatItem(1, "seatInsuranceAnimShieldImage"), nullptr);
        EXPECT_EQ(t.seatItem(1, "seatInsuranceAnimShieldImage")->z(), 7100);
        const QImage animated = zad::test::grabScene(*t.scene);
        if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
            animated.save(QString("/tmp/poker119_shield_run_%1.png").arg(quick ? "quick" : "widgets"));
        EXPECT_TRUE(zad::test::pixelNear(animated, t.shieldProbe(1), kAnimShieldColour));
        // A redraw during the run keeps the static shield back.
        t.scene->redrawAll();
        EXPECT_EQ(t.seatItem(1, "seatInsuranceShieldImage"), nullptr);

        // The three runs start at 0, 1000 and 2000 ms and last 3000 ms each, so they end at 3000,
        // 4000 and 5000 ms. The steps below stop at those moments.
        clock.advance(1000);
        t.poker().playAnimationEvent(lostFavor(2));
        clock.advance(1000);
        t.poker().playAnimationEvent(lostFavor(1));  // the same seat again, 2000 ms into its run
        // The queue holds one entry per run and not per seat, so seat 1 is in it twice. That
        // second entry is what keeps its animation alive when the first run ends.
        EXPECT_EQ(t.poker().insuranceShieldSeats(), (std::deque<int>{1, 2, 1}));

        clock.advance(999);  // 2999 ms into the first run
        // The handler is called by hand after each step of the clock. It has to check the elapsed
        // time itself: at 2999 ms it must leave all three runs in the queue.
        t.poker().onSeatInsuranceShieldTimerFinished();
        EXPECT_EQ(t.poker().insuranceShieldSeats().size(), 3u);
        clock.advance(1);  // the first run ends; the second run of seat 1 keeps its animation
        t.poker().onSeatInsuranceShieldTimerFinished();
        // At 3000 ms the front entry goes. Seat 1 is still in the queue through its later run, so
        // its static shield must not come back yet.
        EXPECT_EQ(t.poker().insuranceShieldSeats(), (std::deque<int>{2, 1}));
        EXPECT_NE(t.seatItem(1, "seatInsuranceAnimShieldImage"), nullptr);
        clock.advance(1000);  // seat 2's run ends
        t.poker().onSeatInsuranceShieldTimerFinished();
        // At 4000 ms seat 2 has no entry left, so it changes back to the static shield while seat
        // 1 goes on.
        EXPECT_EQ(t.seatItem(2, "seatInsuranceAnimShieldImage"), nullptr);
        EXPECT_NE(t.seatItem(2, "seatInsuranceShieldImage"), nullptr);
        EXPECT_NE(t.seatItem(1, "seatInsuranceAnimShieldImage"), nullptr);
        clock.advance(1000);  // seat 1's second run ends
        t.poker().onSeatInsuranceShieldTimerFinished();
        EXPECT_TRUE(t.poker().insuranceShieldSeats().empty());
        EXPECT_EQ(t.seatItem(1, "seatInsuranceAnimShieldImage"), nullptr);
        EXPECT_NE(t.seatItem(1, "seatInsuranceShieldImage"), nullptr);
        // The picture is probed again at the end, since the static shield has to be visible and
        // not merely present among the items.
        EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*t.scene), t.shieldProbe(1), kShieldColour));

        // Nothing left: a late timeout does nothing; seats outside the table are skipped.
        t.poker().onSeatInsuranceShieldTimerFinished();
        t.poker().playAnimationEvent(lostFavor(40));
        t.poker().playAnimationEvent(lostFavor(255));
        EXPECT_TRUE(t.poker().insuranceShieldSeats().empty());
    }
}

TEST(TableScenePoker, TheRunItTwiceMarkKeepsItsOwnToolTip)
{
    PokerTable t;
    ASSERT_TRUE(t.opened);
    t.sit(0, 100, "me");
    // sit() hands back the seat, so the flag is set in place. Value 4 in flags2 brings the mark,
    // and the apply() that follows comes before the first drawing.
    t.sit(1, 101, "ann").flags2 = 4;
    t.apply();
    t.scene->initScene();
    QQuickItem* mark = t.seatItem(1, "seatRunItTwiceImage");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->z(), 7109);
    // The tool tip is compared by part, so any formatting around the words does not matter.
    EXPECT_TRUE(mark->property("toolTip").toString().contains("Ran it twice"));
    // The seat's own tool tip goes to its other items only.
    EXPECT_TRUE(t.seatItem(1, "seatBgImage")->property("toolTip").toString().contains("ann"));
    EXPECT_FALSE(mark->property("toolTip").toString().contains("ann"));
    EXPECT_EQ(t.seatItem(0, "seatRunItTwiceImage"), nullptr);

    // Clearing the flag and redrawing must remove the existing item. It is not enough that a new
    // scene would leave it out.
    t.state->seats[1].flags2 = 0;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(1, "seatRunItTwiceImage"), nullptr);
}

// With the two-board flag a card with no counterpart in the other row counts as changed and goes
// to its own row; without it it stays in the single row.
TEST(TableScenePoker, BoardCardsOfAHandRunTwiceLandInTheirOwnRow)
{
    PokerTable t;
    ASSERT_TRUE(t.opened);
    t.data->tableCardSpace = 3;
    t.data->tableCardSpaceV = 4;
    for (std::int32_t code : {0, 5, 10})
        t.state->addBoardCard(code);
    t.apply();
    t.scene->initScene();
    const int top = t.data->cardSelectorPoint.y();
    // Half the distance between two rows: card height plus the vertical gap of 4, halved. A card
    // 56 high would give (56 + 4) / 2 = 30, so the upper row would rise by 30 and the lower one
    // sink by 30.
    const int shift = (zad::test::kCardHeight + 4) / 2;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.tableItem("tableCardImages", i)->y(), top) << i;

    t.state->flags |= Poker::CClientGameStateBase::kRunTwice;
    // The second board gets just card 0, which equals the first board's card. Position 0 therefore
    // keeps both cards at the single row's height, while positions 1 and 2 have no counterpart and
    // move up.
    t.state->addSecondBoardCard(0);
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("tableCardImages", 0)->y(), top);
    EXPECT_EQ(t.tableItem("lowerRowTableCardImages", 0)->y(), top);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(t.tableItem("tableCardImages", i)->y(), top - shift) << i;

    // The lower row's own cards go down by a row less the half row.
    auto second = std::make_shared<Poker::CClientGameState>(*t.state);
    // The copy keeps the run-twice flag. Emptying the desk first lets both boards be dealt from
    // the start, as adding to the copied desk would put the cards after the old ones.
    second->desk = Poker::CDesk();
    for (std::int32_t code : {0, 5, 10})
        second->addBoardCard(code);
    // Positions 0 to 2 agree with the first board and stay at the common height. Position 3 exists
    // in this board alone, so it is the one that goes to the lower row.
    for (std::int32_t code : {0, 5, 10, 15, 24})
        second->addSecondBoardCard(code);
    t.state = second;
    t.apply();
    t.scene->redrawAll();
    // The upper row's place plus one whole row: top - shift + 4 + card height.
    EXPECT_EQ(t.tableItem("lowerRowTableCardImages", 3)->y(), top - shift + 4 + zad::test::kCardHeight);
    EXPECT_EQ(t.tableItem("lowerRowTableCardImages", 2)->y(), top);
}

// Dealing the turn of a hand run twice, one card to each board: the poker scene hands the
// two-board flag of the state after the step to the deal, so the first board's card flies to a
// place raised by half a row and the second's to one lowered; without the flag they share one.
TEST(TableScenePoker, TheBoardDealOfAHandRunTwiceSplitsTheRows)
{
    // Builds a fresh table for each value of the flag, prepares the same deal and returns the
    // heights the cards fly to. The check inside is an EXPECT because the lambda returns a value,
    // and a fatal gtest assertion needs a function that returns void.
    auto flightTargets = [](bool twice) {
        PokerTable t;
        EXPECT_TRUE(t.opened);
        t.apply();
        t.scene->initScene();
        t.scene->setControlTimeout(120000);
        Poker::CClientGameState before = *t.state;
        // Both boards start with the same three cards, so the turn is the first place where they
        // differ: 15 on one, 24 on the other.
        for (std::int32_t code : {0, 5, 10})
        {
            before.addBoardCard(code);
            before.addSecondBoardCard(code);
        }
        // Set before the state is copied to after, so that both states of the step carry the flag.
        if (twice)
            before.flags |= Poker::CClientGameStateBase::kRunTwice;
        Poker::CClientGameState after = before;
        after.addBoardCard(15);
        after.addSecondBoardCard(24);
        Poker::CAnimationEvent turn(Poker::CAnimationEvent::kCardToTable);
        turn.m_action = 0;
        turn.m_params = {1};
        t.beginStep(before, before, after);
        // The animation group is prepared and read but not played, so no clock is needed here.
        t.scene->prepareAnimationGroup(turn);
        // The y targets of the face-down flights, first board first.
        std::vector<int> ys;
        // The targets are read from the text dump of the group. A line counts if it names both a
        // YAnimator and hiddenCardToTable, and the number is taken right after " to ", which is
        // four characters long. The parsing depends on the wording of that dump.
        std::istringstream dump(scenetest::animationGroupDump(*t.scene, t.scene->currentGroup()));
        for (std::string line; std::getline(dump, line);)
        {
            if (line.find("YAnimator") == std::string::npos || line.find("hiddenCardToTable") == std::string::npos)
                continue;
            ys.push_back(std::stoi(line.substr(line.find(" to ") + 4)));
        }
        t.scene->stopAnimation();
        return ys;
    };
    const std::vector<int> once = flightTargets(false);
    const std::vector<int> twice = flightTargets(true);
    // The sizes are asserted before any element is read, since indexing an empty vector would be
    // undefined.
    ASSERT_EQ(once.size(), 2u);
    ASSERT_EQ(twice.size(), 2u);
    // A smaller y is higher on the screen. The checks compare the two deals and not fixed pixels:
    // the first card goes higher than without the flag, and the distance to the second grows.
    EXPECT_LT(twice[0], once[0]);
    EXPECT_GT(twice[1] - twice[0], once[1] - once[0]);
}

// At show-down with marking on, the winner's board cards rise by the ledge and the others are
// drawn at the combination alpha; without marking all lie flat and opaque.
TEST(TableScenePoker, ShowdownMarkingRaisesTheWinningBoardCardsAndDimsTheOthers)
{
    PokerTable t(true, 'H');
    ASSERT_TRUE(t.opened);
    // Card codes are rank times four plus suit, counted from the two, so 48 and 49 are aces. With
    // 50 on the board seat 0 has three aces, while seat 1's 1 and 6 pair the two and the three and
    // lose.
    t.sit(0, 100, "me").cards.assign({48, 49});
    t.sit(1, 101, "ann").cards.assign({1, 6});
    t.state->clientIdx = 0;
    t.state->tableState = 2;
    for (std::int32_t code : {0, 5, 10, 20, 50})
        t.state->addBoardCard(code);
    t.data->winningCombinationCardsLedge = 6;
    t.apply();
    t.scene->initScene();
    const int top = t.data->cardSelectorPoint.y();
    // The colours of the unmarked cards are kept as the baseline for the dimming check. They have
    // to be sampled before marking is turned on.
    std::vector<QColor> flat;
    const QImage before = zad::test::grabScene(*t.scene);
    for (int i = 0; i < 5; ++i)
    {
        QQuickItem* card = t.tableItem("tableCardImages", i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->y(), top) << i;
        flat.push_back(before.pixelColor(QPoint(static_cast<int>(card->x()) + 10, top + 20)));
    }

    // Marking needs the switch, a winner's seat and a show-down state. The check of
    // shouldMarkCombination() makes sure these are met before single cards are looked at.
    t.data->markCombination = true;
    t.scene->setWinnerSeat(0);
    t.scene->redrawAll();
    ASSERT_TRUE(t.data->shouldMarkCombination());
    // Three aces with the seven and the four: the two and the three stay out.
    const std::vector<bool> winning = {false, false, true, true, true};
    const QImage after = zad::test::grabScene(*t.scene);
    if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
        after.save("/tmp/poker119_showdown_marking.png");
    for (int i = 0; i < 5; ++i)
    {
        QQuickItem* card = t.tableItem("tableCardImages", i);
        ASSERT_NE(card, nullptr);
        const int code = std::vector<int>{0, 5, 10, 20, 50}[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.data->isCardInCombination(code, 0), winning[static_cast<std::size_t>(i)]) << i;
        // The ledge of 6 is subtracted, as y grows downwards. The two and the three keep the row's
        // height.
        EXPECT_EQ(card->y(), winning[static_cast<std::size_t>(i)] ? top - 6 : top) << i;
        EXPECT_EQ(t.poker().isCardLifted(0, code), winning[static_cast<std::size_t>(i)]) << i;
        // A winning card is opaque at 255. The others get the combination alpha, here 95, which
        // this test does not set itself.
        EXPECT_EQ(t.poker().cardAlpha(0, code), winning[static_cast<std::size_t>(i)] ? 255 : 95) << i;
        if (!winning[static_cast<std::size_t>(i)])
        {
            // 95/255 of the card over the felt: darker or lighter than the card, never the card.
            const QColor dimmed = after.pixelColor(QPoint(static_cast<int>(card->x()) + 10, top + 20));
            EXPECT_FALSE(zad::test::pixelNear(after, QPoint(static_cast<int>(card->x()) + 10, top + 20),
                                              flat[static_cast<std::size_t>(i)], 4))
                << i << " " << dimmed.name().toStdString();
        }
    }
}

TEST(TableScenePoker, CardDealDivisorIsThreeOnlyForNAndSpeedsItsDeal)
{
    // Each game type gets its own table. The divisor is checked directly and then through the deal
    // it changes, so a divisor that is right but unused would still fail.
    for (const auto& [type, divisor] : std::vector<std::pair<std::int32_t, int>>{
             {'N', 3}, {'F', 1}, {'I', 1}, {'L', 1}, {'M', 1}, {'U', 1}, {'P', 1}})
    {
        PokerTable t(true, type);
        EXPECT_EQ(t.poker().cardDealDivisor(), divisor) << static_cast<char>(type);
        // The deal to the players takes it: a third of the time, linear, at 'N' tables.
        t.apply();
        t.scene->initScene();
        t.scene->setControlTimeout(120000);
        Poker::CAnimationEvent deal(Poker::CAnimationEvent::kCardToPlayer);
        deal.m_seatIdx = 0;
        deal.m_params = {0};
        // The states around the step are all the same, so what the group contains comes from the
        // event and not from a change of cards.
        t.beginStep(*t.state, *t.state, *t.state);
        t.scene->prepareAnimationGroup(deal);
        const std::string dump = scenetest::animationGroupDump(*t.scene, t.scene->currentGroup());
        EXPECT_NE(dump.find("cardToPlayer_0"), std::string::npos) << dump;
        // The plain deal takes 300 ms with an OutSine curve. Divided by 3 it takes 100 ms and runs
        // linearly.
        EXPECT_NE(dump.find(divisor == 3 ? "100ms Linear" : "300ms OutSine"), std::string::npos)
            << static_cast<char>(type) << "\n" << dump;
        t.scene->stopAnimation();
    }
}

// One row of the table below: the game and the state of the hand, and whether the pot is expected
// to show.
struct PotCase
{
    std::int32_t gameType;
    std::uint32_t tournament;
    std::uint32_t batchIndex;
    std::uint32_t batchCount;
    std::int32_t tableState;
    std::int64_t pot;
    bool shown;
};

TEST(TableScenePoker, IsPotShownFollowsTournamentBatchTableStateAndPot)
{
    // 'P' shows its pot even with tournament 7 and batch 1 of 2. 'F' shows it at batch 2 of 2 in
    // table states 2 and 3, but not at batch 1 of 2, in state 1, or with tournament 9. An empty
    // pot stays hidden for both 'P' and 'N'.
    const PotCase cases[] = {
        {'P', 0, 0, 0, 1, 100, true},  {'P', 7, 1, 2, 1, 100, true},  {'P', 0, 0, 0, 1, 0, false},
        {'F', 0, 2, 2, 2, 100, true},  {'F', 0, 2, 2, 3, 100, true},  {'F', 0, 1, 2, 2, 100, false},
        {'F', 9, 2, 2, 2, 100, false}, {'F', 0, 2, 2, 1, 100, false}, {'N', 0, 0, 0, 2, 100, true},
        {'N', 0, 0, 0, 2, 0, false},   {'U', 0, 0, 0, 0, 100, false},
    };
    for (const PotCase& c : cases)
    {
        PokerTable t(true, c.gameType, c.tournament);
        t.state->chineseBatchIndex = c.batchIndex;
        t.state->chineseBatchCount = c.batchCount;
        t.state->tableState = c.tableState;
        // For an amount of 0 nothing is added, so the desk is left as it was made and does not get
        // an entry of zero.
        if (c.pot != 0)
            t.state->desk.addFundsToPot(c.pot);
        t.apply();
        EXPECT_EQ(t.poker().isPotShown(), c.shown)
            << static_cast<char>(c.gameType) << " tour " << c.tournament << " batch " << c.batchIndex << "/"
            << c.batchCount << " state " << c.tableState << " pot " << c.pot;
    }
}

// A stack with a plain picture in place of chips.
std::unique_ptr<Poker::gui::chips::CChipStack> plainStack(const Poker::gui::chips::CChipStackStyle& style, int width)
{
    // The image is replaced after construction, so the stack's size is known exactly and does not
    // depend on chip pictures. The caller owns the stack and hands it on to the drawing data.
    auto stack = std::make_unique<Poker::gui::chips::CChipStack>(0, 'P', 10, CStringUtf8(), style, false, 1, false);
    stack->image = std::make_shared<Poker::scl::CImage>(solid(width, 20, Qt::yellow));
    return stack;
}

TEST(TableScenePoker, PotChipsAreSeparateStacksOrOneComposedRow)
{
    PokerTable t;
    ASSERT_TRUE(t.opened);
    t.sit(0, 100, "me");
    t.state->desk.addFundsToPot(1000);
    t.data->potPositions = {CPosition(380, 300, 0, 0), CPosition(430, 300, 0, 0)};
    t.apply();
    t.data->potStacks.push_back(plainStack(t.data->potChipsStyle, 30));
    t.data->potStacks.push_back(plainStack(t.data->potChipsStyle, 30));
    t.scene->initScene();
    for (int i = 0; i < 2; ++i)
    {
        QQuickItem* stack = t.tableItem("potsChipImages", i);
        ASSERT_NE(stack, nullptr) << i;
        EXPECT_EQ(stack->z(), 5000);
        // Stack i takes place i of potPositions, so the list must have a place for each stack.
        EXPECT_EQ(stack->position(), QPointF(i == 0 ? 380 : 430, 300));
    }
    EXPECT_EQ(t.tableItem("multiPotChipsImage"), nullptr);

    // Turning the row on must also remove the separate stacks from the last drawing. The two
    // stacks are still in potStacks, so it is multiPot that keeps them away.
    t.data->multiPot = true;
    t.data->potRow.append(plainStack(t.data->potChipsStyle, 30));
    t.data->potRow.append(plainStack(t.data->potChipsStyle, 40));
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("potsChipImages", 0), nullptr);
    // Asserted first, because the width below is compared with this image's own width.
    ASSERT_FALSE(t.data->potRow.composedImage().isNull());
    QQuickItem* row = t.tableItem("multiPotChipsImage");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->z(), 5000);
    // The whole row starts at the first pot's place. The second place, at 430, is not used for it.
    EXPECT_EQ(row->position(), QPointF(380, 300));
    EXPECT_EQ(row->width(), t.data->potRow.composedImage().width());
    // An empty row has nothing to compose, so its item must go although multiPot is still on.
    t.data->potRow.clear();
    t.scene->redrawAll();
    EXPECT_EQ(t.tableItem("multiPotChipsImage"), nullptr);

    // Open-face games draw no pot texts and no chips of their own.
    PokerTable f(true, 'F');
    ASSERT_TRUE(f.opened);
    f.sit(0, 100, "me");
    // Pot, place and chip set are all supplied, so the missing items come from the rule for the
    // game type and not from missing data.
    f.state->tableState = 2;
    f.state->desk.addFundsToPot(1000);
    f.data->potPositions = {CPosition(380, 300, 0, 0)};
    // The style keeps a plain pointer to a set inside the same drawing data. It is filled in
    // before rebuildChipStacks() makes stacks in that style.
    f.data->potChipsStyle.chipSet = &f.data->chipSet;
    f.apply();
    f.data->rebuildChipStacks(true);
    f.scene->initScene();
    EXPECT_EQ(f.tableItem("potsChipImages", 0), nullptr);
    EXPECT_EQ(f.tableItem("potSizeText"), nullptr);
    EXPECT_EQ(f.tableItem("multiPotChipsImage"), nullptr);
}

// ---- Open-face Chinese poker ----

// An open-face table: the client at 0 and players at 1 and 2, all in the hand.
void openFace(PokerTable& t, std::int32_t tableState)
{
    // The third name contains markup on purpose: it has to appear letter for letter wherever names
    // are drawn.
    t.sit(0, 100, "me");
    t.sit(1, 101, "ann");
    t.sit(2, 102, "<b>bo</b>");
    t.state->clientIdx = 0;
    t.state->tableState = tableState;
    t.apply();
}

// Seat 1's rows of the given sizes (cards 0, 1, ... in order) at the end of a hand, each named
// `name` on a 100 x 12 bar, drawn.
void showRowsWithName(PokerTable& t, std::initializer_list<int> parts, const char* name)
{
    // All cards are assigned first and then divided by addPart(), so the sizes must add up to the
    // number of cards. {3, 5, 5} gives cards 0 to 12 in rows of three, five and five.
    openFace(t, 3);
    std::vector<std::int32_t> cards;
    int count = 0;
    for (int part : parts)
        count += part;
    for (int k = 0; k < count; ++k)
        cards.push_back(k);
    t.state->seats[1].cards.assign(cards);
    for (int part : parts)
        t.state->seats[1].cards.addPart(part);
    t.state->highCName = CStringUtf8(name);
    // The bar's width of 100 is the limit that the test of a long name measures against.
    t.data->chineseImages[CTableGraphicsData::kCombinationSlot] = solid(100, 12, Qt::black);
    t.apply();
    t.scene->initScene();
}

// Counts the items of one name whatever their index, where seatItem() and tableItem() look up a
// single one. A result of 0 shows that no stale item is left.
int countItems(Poker::gui::CSceneItemsHolder& holder, const char* name)
{
    int n = 0;
    for (const auto& entry : holder.entries())
        n += entry.name == CStringUtf8(name) ? 1 : 0;
    return n;
}

TEST(TableScenePokerChinese, TheLeavedCardsPanelShowsTheCardsNotYetSeen)
{
    PokerTable t(true, 'F');
    ASSERT_TRUE(t.opened);
    openFace(t, 1);
    t.data->showLeavedCards = 1;
    t.data->leavedCardsMatrix = t.data->ownFaces;
    t.data->leavedCardsMatrixAlt = t.data->smallFaces;
    t.data->leavedCardsPosition = CPosition(500, 20, 0, 0);
    t.data->leavedCardsMatrixPosition = CPosition(500, 20, 0, 0);
    // Ten of the 52 cards are seen, so 42 faces are expected, while all 52 backgrounds stay.
    t.data->seenCards = {0, 1, 2, 3, 17, 22, 30, 41, 50, 51};
    t.scene->initScene();
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsImages"), 42);
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsBgImages"), 52);
    // The item's index is the card code itself, so a seen card leaves a hole and the codes after
    // it keep their numbers.
    EXPECT_EQ(t.tableItem("chineseLeavedCardsImages", 17), nullptr);
    // Code 25: rank 6, suit 1; lines by suit, columns by rank.
    QQuickItem* card = t.tableItem("chineseLeavedCardsImages", 25);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->position(), QPointF(500 + 6 * zad::test::kCardWidth, 20 + 1 * zad::test::kCardHeight));
    // The z grows along each line and then from line to line: 4001 + 6 + 13 * 1 = 4020 for this
    // card. No two cards of the panel share a z.
    EXPECT_EQ(card->z(), 4001 + 6 + 13 * 1);
    const QImage picture = zad::test::grabScene(*t.scene);
    EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(500 + 6 * zad::test::kCardWidth + 10, 20 + zad::test::kCardHeight + 14),
                                     zad::test::cardSheetColour(25)));

    // Off: everything goes.
    t.data->showLeavedCards = 0;
    t.scene->redrawAll();
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsImages"), 0);
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsBgImages"), 0);

    // A four-seat table hides the panel by default; 'N' never shows it.
    t.data->showLeavedCards = 1;
    // The seen cards live in the drawing data and not in the state, so the count is again 42 once
    // the four-seat rule is switched off.
    auto four = std::make_shared<Poker::CClientGameState>(4);
    four->gameType = 'F';
    four->tableState = 1;
    t.state = four;
    t.apply();
    t.poker().drawLeavedCards();
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsImages"), 0);
    t.data->hideLeavedCardsOnFourSeatsTable = false;
    t.poker().drawLeavedCards();
    EXPECT_EQ(countItems(*t.scene->tableItems(), "chineseLeavedCardsImages"), 42);

    PokerTable n(true, 'N');
    ASSERT_TRUE(n.opened);
    openFace(n, 1);
    // The switch is on and the matrix is set, so it is the game type that keeps the panel away.
    n.data->showLeavedCards = 1;
    n.data->leavedCardsMatrix = n.data->ownFaces;
    n.scene->initScene();
    EXPECT_EQ(countItems(*n.scene->tableItems(), "chineseLeavedCardsImages"), 0);
}

// The client's discard without a seat place goes to the table's place at 95/255 over the felt;
// another seat's discard at its own place, opaque.
TEST(TableScenePokerChinese, DiscardedCardsGoToTheirPlaceAndTheClientsIsBlended)
{
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Widgets");
        PokerTable t(quick, 'F');
        ASSERT_TRUE(t.opened);
        openFace(t, 1);
        t.data->discardPosition = CPosition(600, 300, 0, 0);
        t.scene->initScene();
        const QPoint probe(610, 314);
        // The felt's colour has to be taken before the discard lies on it, as it is one half of
        // the blend worked out below. The probe is 10 right and 14 down from the card's corner.
        const QColor under = zad::test::grabScene(*t.scene).pixelColor(probe);

        t.state->seats[0].secondCards.assign({7});
        t.state->seats[1].secondCards.assign({9, 13});
        // Seat 1 gets a discard place of its own. Seat 0 is left without one, so its card falls
        // back to discardPosition.
        t.data->seats[1].places[7] = CPosition(200, 300, 0, 0);
        t.apply();
        t.scene->redrawAll();
        QQuickItem* own = t.seatItem(0, "seatChineseDiscardedCardImages", 0);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->position(), QPointF(600, 300));
        EXPECT_EQ(own->z(), t.scene->cardsZ() + 2);
        ASSERT_NE(t.seatItem(1, "seatChineseDiscardedCardImages", 1), nullptr);
        EXPECT_EQ(t.seatItem(1, "seatChineseDiscardedCardImages", 1)->position(),
                  QPointF(200 + zad::test::kCardWidth, 300));

        const QImage picture = zad::test::grabScene(*t.scene);
        if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
            picture.save(QString("/tmp/poker119_discards_%1.png").arg(quick ? "quick" : "widgets"));
        const QColor card = zad::test::cardSheetColour(7);
        // Each channel is mixed by hand and rounded by adding 0.5. With a of about 0.373, a
        // channel of 200 over 100 gives 74.5 + 62.7 + 0.5, cut to 137. The probe allows a
        // difference of 6 per comparison, as the back ends may round differently.
        const double a = 95 / 255.0;
        const QColor blended(static_cast<int>(card.red() * a + under.red() * (1 - a) + 0.5),
                             static_cast<int>(card.green() * a + under.green() * (1 - a) + 0.5),
                             static_cast<int>(card.blue() * a + under.blue() * (1 - a) + 0.5));
        EXPECT_TRUE(zad::test::pixelNear(picture, probe, blended, 6));
        EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(200 + zad::test::kCardWidth + 10, 314),
                                         zad::test::cardSheetColour(13)));

        // One discard fewer: the item at index 1 from the last drawing must be removed, not left
        // lying.
        t.state->seats[1].secondCards.assign({9});
        t.apply();
        t.scene->redrawAll();
        EXPECT_EQ(t.seatItem(1, "seatChineseDiscardedCardImages", 1), nullptr);
    }
}

// With the maximum width 200, W 40 and 7 cards the hand row's cards are 26 px apart; the dragged
// card leaves its gap and goes on top.
TEST(TableScenePokerChinese, TheHandBeingArrangedLeavesAGapForTheDraggedCard)
{
    PokerTable t(true, 'F');
    ASSERT_TRUE(t.opened);
    openFace(t, 1);
    // The client's seat has to be on turn, otherwise the hand does not count as being arranged.
    t.state->activeIdx = 0;
    t.apply();
    t.data->ownFaces.resize(40, 56);
    t.data->handRowPosition = CPosition(100, 450, 0, 0);
    // Seven cards have six steps between them: (200 - 40) / 6 = 26 in whole pixels. The row then
    // ends at 6 * 26 + 40 = 196, within the 200 allowed.
    t.data->handRowMaxWidth = 200;
    // The dragged card 8 stays in the row's list. It is the third entry, so column 2 becomes the
    // gap.
    t.data->rows[CTableGraphicsData::kHandRow] = {0, 4, 8, 12, 16, 20, 24};
    t.data->draggedCard = 8;
    t.scene->initScene();
    ASSERT_TRUE(t.poker().isHandBeingArranged());
    // The items are numbered without the gap but placed with it, so item 2 stands in column 3.
    const std::vector<int> columns = {0, 1, 3, 4, 5, 6};
    for (std::size_t k = 0; k < columns.size(); ++k)
    {
        QQuickItem* card = t.seatItem(0, "playersMixedCards", static_cast<int>(k));
        ASSERT_NE(card, nullptr) << k;
        EXPECT_EQ(card->position(), QPointF(100 + columns[k] * 26, 450)) << k;
        EXPECT_EQ(card->z(), t.scene->cardsZ());
    }
    // The dragged card is drawn last and gets the last index, 6. Its z is the largest 32-bit
    // signed value, which puts it above the other cards.
    QQuickItem* dragged = t.seatItem(0, "playersMixedCards", 6);
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->z(), 2147483647.0);
    EXPECT_EQ(t.seatItem(0, "playersMixedCards", 7), nullptr);

    // Dropped: seven cards, no gap.
    t.data->draggedCard = -1;
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(0, "playersMixedCards", 6)->position(), QPointF(100 + 6 * 26, 450));
    EXPECT_EQ(t.seatItem(0, "playersMixedCards", 7), nullptr);
}

// In 'N' another seat's rows are filled with its remaining cards before the results: back row
// first, the front row one card to the right.
TEST(TableScenePokerChinese, InNAnotherSeatsRowsAreFilledBeforeTheResults)
{
    for (bool quick : {true, false})
    {
        SCOPED_TRACE(quick ? "Qt Quick" : "Widgets");
        PokerTable t(quick, 'N');
        ASSERT_TRUE(t.opened);
        openFace(t, 1);
        // Thirteen cards fill the rows exactly: five, five and three.
        const std::vector<std::int32_t> hand = {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 49, 2, 7};
        t.state->seats[1].cards.assign(hand);
        // The three rows exist but are empty, so all thirteen cards count as remaining and are
        // drawn into them.
        t.state->seats[1].cards.addPart(0);
        t.state->seats[1].cards.addPart(0);
        t.state->seats[1].cards.addPart(0);
        // Clear of the seat's picture, which stacks above the cards.
        t.data->seats[1].others.shownCards = CPosition(300, 200, 0, 0);
        t.apply();
        t.scene->initScene();
        CPosition area = t.data->seats[1].others.shownCards;
        area.width = 5 * zad::test::kCardWidth;
        const int left = area.left();
        const int top = area.top();
        const int w = zad::test::kCardWidth;
        const int h = zad::test::kCardHeight;
        const QImage picture = zad::test::grabScene(*t.scene);
        if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
            picture.save(QString("/tmp/poker119_n_rows_%1.png").arg(quick ? "quick" : "widgets"));
        for (int k = 0; k < 13; ++k)
        {
            // Row 0 is the front row at the top and row 2 the back row at the bottom. Card 3 goes
            // to row 2, column 3, card 7 to row 1, column 2, and card 11 to row 0, column 2,
            // because of the front row's shift by one.
            const int row = k < 5 ? 2 : (k < 10 ? 1 : 0);
            const int col = k < 5 ? k : (k < 10 ? k - 5 : k - 10 + 1);
            QQuickItem* card = t.seatItem(1, "playersMixedCards", k);
            ASSERT_NE(card, nullptr) << k;
            EXPECT_EQ(card->position(), QPointF(left + col * w, top + row * h)) << k;
            EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(left + col * w + w / 2, top + row * h + h / 2),
                                             zad::test::cardSheetColour(hand[static_cast<std::size_t>(k)])))
                << k;
        }
        EXPECT_EQ(t.seatItem(1, "playersMixedCards", 13), nullptr);

        // 'F' keeps the rows empty and lays the cards out to be placed instead.
        PokerTable f(quick, 'F');
        ASSERT_TRUE(f.opened);
        openFace(f, 1);
        // No parts are added here, so the five cards are still to be placed and lie side by side
        // from places[6].
        f.state->seats[1].cards.assign({1, 6, 11, 16, 21});
        f.data->seats[1].places[6] = CPosition(250, 250, 0, 0);
        f.apply();
        f.scene->initScene();
        ASSERT_NE(f.seatItem(1, "playersMixedCards", 4), nullptr);
        EXPECT_EQ(f.seatItem(1, "playersMixedCards", 0)->position(), QPointF(250, 250));
        EXPECT_EQ(f.seatItem(1, "playersMixedCards", 4)->position(), QPointF(250 + 4 * w, 250));
    }
}

// Points per row: a signed text on the positive or negative picture; one row of 0 points takes
// every units item of the seat away.
TEST(TableScenePokerChinese, RowPointsShowAndAZeroRowRemovesEveryUnitsItem)
{
    PokerTable t(true, 'F');
    ASSERT_TRUE(t.opened);
    openFace(t, 2);
    // Both templates and both variants are filled, so the test does not depend on which of them
    // seat 1 uses.
    for (std::int32_t id : {zad::test::kTemplateWithOverlay, zad::test::kTemplatePlain})
    {
        Poker::gui::CChinesePlayerTemplate& tpl = t.data->chinesePlayerTemplates[id];
        for (Poker::gui::CChinesePlayerTemplateVariant* v : {&tpl.own, &tpl.others})
        {
            // The first picture is for positive points and the second for negative ones. Green and
            // red let the probe below tell them apart.
            v->texts[0].first = solid(24, 14, Qt::green);
            v->texts[1].first = solid(24, 14, Qt::red);
            v->textPositions[0] = CPosition(2, 1, 20, 12);
            v->textPositions[1] = CPosition(2, 1, 20, 12);
        }
    }
    for (int r = 0; r < 3; ++r)
        t.data->seats[1].others.chinesePlaces[static_cast<std::size_t>(r)] = CPosition(300, 100 + 20 * r, 0, 0);
    // Results are matched by player id and not by seat: 101 is the player whom openFace() puts at
    // seat 1.
    Poker::CChinesePlayerHandResults results(101);
    results.rows[0].points = 2;
    results.rows[1].points = -4;
    // The largest signed 16-bit value, to see that a long number is still written out in full.
    results.rows[2].points = 32767;
    t.state->playerHandResults.push_back(results);
    t.apply();
    t.scene->initScene();
    if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
        zad::test::grabScene(*t.scene).save("/tmp/poker119_units.png");
    const QStringList expected = {"+2", "-4", "+32767"};
    for (int r = 0; r < 3; ++r)
    {
        QQuickItem* image = t.seatItem(1, "playerChineseCombinationUnitsImages", r);
        ASSERT_NE(image, nullptr) << r;
        EXPECT_EQ(image->position(), QPointF(300, 100 + 20 * r));
        EXPECT_EQ(image->z(), t.scene->cardsZ() + r + 13 + 10);
        EXPECT_EQ(textOf(t.seatItem(1, "playerChineseCombinationUnitsTexts", r)), expected[r]);
    }
    // Row 1's picture starts at (300, 120) and its text two pixels further right, so this point
    // shows the red picture itself.
    EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*t.scene), QPoint(301, 121), QColor(Qt::red)));

    // The rows are taken from front to back, and a row of 0 removes what the rows before it have
    // put up. As this is the last row, +2 and -4 go and nothing is drawn after them.
    t.state->playerHandResults[0].rows[2].points = 0;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(countItems(t.seatHolder(1), "playerChineseCombinationUnitsImages"), 0);
    EXPECT_EQ(countItems(t.seatHolder(1), "playerChineseCombinationUnitsTexts"), 0);

    // A zero front row takes the marks set before it; the rows after it show theirs.
    t.state->playerHandResults[0].rows[0].points = 0;
    t.state->playerHandResults[0].rows[2].points = 4;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(1, "playerChineseCombinationUnitsImages", 0), nullptr);
    EXPECT_EQ(textOf(t.seatItem(1, "playerChineseCombinationUnitsTexts", 1)), QString("-4"));
    EXPECT_EQ(textOf(t.seatItem(1, "playerChineseCombinationUnitsTexts", 2)), QString("+4"));

    // Before the show-down no points show.
    t.state->playerHandResults[0].rows[2].points = 5;
    t.state->tableState = 1;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(countItems(t.seatHolder(1), "playerChineseCombinationUnitsImages"), 0);
}

// The results panel: n + 1 lines for n opponents in the panel's height less the margins, the
// remainder to the first lines; no panel for any other number of opponents.
TEST(TableScenePokerChinese, TheResultsPanelHasALinePerOpponentAndTheTotals)
{
    // Runs from no opponent to four, one beyond each end of the range that has a panel.
    for (int opponents = 0; opponents <= 4; ++opponents)
    {
        SCOPED_TRACE(opponents);
        PokerTable t(true, 'F');
        ASSERT_TRUE(t.opened);
        const char* nicks[] = {"me", "ann", "<b>bo</b>", "cy", "di"};
        for (int seat = 0; seat <= opponents; ++seat)
            t.sit(seat, 100 + static_cast<std::uint32_t>(seat), nicks[seat]);
        t.state->clientIdx = 0;
        t.state->tableState = 3;
        // Both pair results are there in every round, even when player 102 is not seated. The
        // total further down is therefore 5 - 3 = 2 each time.
        t.state->p2pResults.emplace_back(100, 101, 5);
        t.state->p2pResults.emplace_back(100, 102, -3);
        // The backgrounds for one, two and three opponents lie in slots that follow each other, so
        // the first slot plus an offset reaches all three.
        for (int slot = 0; slot < 3; ++slot)
            t.data->chineseImages[CTableGraphicsData::kResults1OpponentSlot + static_cast<std::size_t>(slot)] =
                solid(200, 100, Qt::darkGray);
        t.data->chineseResultsMargin = {8, 5};
        t.data->seats[0].own.chineseResults = CPosition(300, 200, 0, 0);
        t.apply();
        t.scene->initScene();
        QQuickItem* bg = t.seatItem(0, "seatChineseP2PResultsBgImage");
        if (opponents < 1 || opponents > 3)
        {
            EXPECT_EQ(bg, nullptr);
            EXPECT_EQ(t.seatItem(0, "seatChineseP2PResultsTotalLeft"), nullptr);
            EXPECT_EQ(t.seatItem(0, "seatChineseP2PResultsRight", 0), nullptr);
            continue;
        }
        ASSERT_NE(bg, nullptr);
        if (qEnvironmentVariableIsSet("ZAD_SCENE_PICTURES"))
            zad::test::grabScene(*t.scene).save(QString("/tmp/poker119_results_%1.png").arg(opponents));
        EXPECT_EQ(bg->position(), QPointF(300, 200));
        EXPECT_EQ(bg->z(), 8000);
        const int lines = opponents + 1;
        // The picture is 100 high with a margin of 5 above and below, which leaves 90. Three
        // opponents make four lines: 22 each with 2 left over, so the heights are 23, 23, 22 and
        // 22.
        const int height = 90 / lines;
        const int remainder = 90 % lines;
        for (int k = 0; k < lines; ++k)
        {
            // min(k, remainder) counts the lines above that got an extra pixel. With four lines
            // the tops are 205, 228, 251 and 273, and the last line ends at 295, the lower margin.
            const int lineTop = 200 + 5 + k * height + std::min(k, remainder);
            const int lineHeight = height + (k < remainder ? 1 : 0);
            // The line after the last opponent is the total, which has its own item name.
            QQuickItem* right = k < opponents ? t.seatItem(0, "seatChineseP2PResultsRight", k)
                                              : t.seatItem(0, "seatChineseP2PResultsTotalRight");
            ASSERT_NE(right, nullptr) << k;
            // The centre is compared and not the top, so the test does not depend on the height of
            // the text. One pixel is allowed for rounding.
            EXPECT_NEAR(right->y() + right->height() / 2, lineTop + lineHeight / 2.0, 1.0) << k;
            // The right-hand texts end at 300 + 200 - 8 = 492, whatever their width.
            EXPECT_NEAR(right->x() + right->width(), 300 + 200 - 8, 1.0) << k;
            EXPECT_EQ(right->z(), k < opponents ? 8000 + k : 8010);
        }
        EXPECT_EQ(t.seatItem(0, "seatChineseP2PResultsRight", opponents), nullptr);
        EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsRight", 0)), QString("+5"));
        EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsLeft", 0)), QString("vs ann"));
        if (opponents >= 2)
        {
            EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsRight", 1)), QString("-3"));
            // Markup in a name is text.
            EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsLeft", 1)), QString("vs <b>bo</b>"));
        }
        const int total = 2;  // every pair result of the seat counts
        EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsTotalLeft")), QString("Won"));
        EXPECT_EQ(textOf(t.seatItem(0, "seatChineseP2PResultsTotalRight")), QString::number(total));
    }
}

// Server rows longer than their size are drawn card by card; seats outside the table are
// skipped, never thrown through the scene.
TEST(TableScenePokerChinese, BadSeatsAndOverlongRowsAreSkippedOrDrawnAsTheyAre)
{
    PokerTable t(true, 'F');
    ASSERT_TRUE(t.opened);
    // Twenty cards in rows of 7, 7 and 6, so the last item has index 19. Nothing may be dropped
    // because a row is longer than the game allows.
    showRowsWithName(t, {7, 7, 6}, "<i>x</i>");
    EXPECT_NE(t.seatItem(1, "playersMixedCards", 19), nullptr);
    EXPECT_EQ(t.seatItem(1, "playersMixedCards", 20), nullptr);
    EXPECT_EQ(textOf(t.seatItem(1, "playerChineseCombinationTexts", 2)), QString("<i>x</i>"));

    // One below the first seat, the first number past the ten seats, and two far outside.
    for (int seat : {-1, 10, 255, 100000})
    {
        EXPECT_NO_THROW(t.poker().drawSeatCards(seat, true)) << seat;
        EXPECT_NO_THROW(t.poker().drawSeatTexts(seat, false)) << seat;
        EXPECT_NO_THROW(t.poker().drawSeatOn(seat)) << seat;
        EXPECT_NO_THROW(t.poker().drawChineseResults(seat)) << seat;
        EXPECT_NO_THROW(t.poker().drawSeatRows(seat, t.state->seats[1].cards)) << seat;
        // The return value is the number of cards handled, so for a bad seat it has to be 0.
        EXPECT_EQ(t.poker().drawChineseRows(seat, t.state->seats[1].cards), 0) << seat;
        // The last argument is the next free item index, and the call returns the one to go on
        // with. As nothing is drawn, 3 comes back unchanged.
        EXPECT_EQ(t.poker().drawPlacementRow(seat, {1, 2}, CPosition(10, 10, 0, 0), 3), 3) << seat;
        EXPECT_NO_THROW(t.poker().drawChineseGrid(seat)) << seat;
        EXPECT_NO_THROW(t.poker().drawChineseUnitsText(seat)) << seat;
    }
    // A client seat outside the table that is not kNoSeat either, so a check for kNoSeat alone
    // would let it through. The whole redraw has to get past it.
    t.state->clientIdx = 57;
    t.apply();
    EXPECT_NO_THROW(t.scene->redrawAll());
    EXPECT_NO_THROW(t.poker().drawArrangedHand());
}

// The client's placed rows and hand while arranging: the rows from the drawing data, the hand
// row after them; the front row starts one card to the right.
TEST(TableScenePokerChinese, TheArrangedHandDrawsThePlacedRowsThenTheHandRow)
{
    PokerTable t(true, 'F');
    ASSERT_TRUE(t.opened);
    openFace(t, 1);
    t.state->activeIdx = 0;
    t.data->seats[0].own.shownCards = CPosition(300, 200, 0, 0);
    t.data->handRowPosition = CPosition(100, 450, 0, 0);
    t.apply();
    // The middle row is left empty on purpose: it must neither make items nor use up an index.
    t.data->rows[CTableGraphicsData::kFrontRow] = {40};
    t.data->rows[CTableGraphicsData::kBackRow] = {44, 45};
    t.data->rows[CTableGraphicsData::kHandRow] = {0, 4};
    t.scene->initScene();
    const int w = zad::test::kCardWidth;
    const int h = zad::test::kCardHeight;
    // The index runs on through back row, front row and hand row. The two back cards lie two card
    // heights down, the single front card at the top and one card to the right, and the hand at
    // its own place.
    const std::vector<QPointF> expected = {QPointF(300, 200 + 2 * h), QPointF(300 + w, 200 + 2 * h), QPointF(300 + w, 200),
                                           QPointF(100, 450), QPointF(100 + w, 450)};
    for (std::size_t k = 0; k < expected.size(); ++k)
    {
        QQuickItem* card = t.seatItem(0, "playersMixedCards", static_cast<int>(k));
        ASSERT_NE(card, nullptr) << k;
        EXPECT_EQ(card->position(), expected[k]) << k;
    }
    EXPECT_EQ(t.seatItem(0, "playersMixedCards", 5), nullptr);

    // Nothing to place and nothing placed: the seat's Chinese items go.
    for (auto& row : t.data->rows)
        row.clear();
    // The rows are cleared in the drawing data alone, so no apply() is needed, just a redraw.
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(0, "playersMixedCards", 0), nullptr);
}

}  // namespace

// A row's name stays on its bar: a name longer than the bar is cut short with an ellipsis.
TEST(TableScenePokerChinese, ARowsNameLongerThanItsBarIsCutToTheBar)
{
    PokerTable t(true, 'N');
    ASSERT_TRUE(t.opened);
    // Thirteen cards in proper rows of three, five and five, with a name too long for the bar of
    // 100 pixels.
    showRowsWithName(t, {3, 5, 5}, "a full house, Eights full of Queens");
    QQuickItem* name = t.seatItem(1, "playerChineseCombinationTexts", 2);
    ASSERT_NE(name, nullptr);
    const QString shown = textOf(name);
    // U+2026 is the single ellipsis character. It is found in the item's own text, so the name is
    // shortened before it is drawn and not merely clipped.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(name->width(), 100.0);
    QQuickItem* bar = t.seatItem(1, "playerChineseCombinationImages", 2);
    ASSERT_NE(bar, nullptr);
    // The width alone would not be enough: a short text could still stick out on one side, so both
    // edges are compared with the bar's.
    EXPECT_GE(name->x(), bar->x());
    EXPECT_LE(name->x() + name->width(), bar->x() + bar->width());
}

}  // namespace zad_table_scene_poker_test
