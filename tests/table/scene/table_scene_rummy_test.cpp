// The rummy table scene on both back ends: decks, finish slot, wild joker, frames, practice
// hints and group marks, the client's hand and the dragged card, and the rummy card flights,
// stepped on the manual animation clock, on the points-rummy hand of tests/fixtures/hands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEasingCurve>
#include <QMetaObject>
#include <QQmlListReference>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_rummy.h"
#include "tests/support/hand_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_rummy_test
{

namespace
{

using Poker::CAnimationEvent;
using Poker::CRummyClientGameState;
using Poker::gui::CTableGraphicsDataRummy;
using Poker::gui::CTableQuickSceneRummy;
using zad::base::CStringUtf8;

const QSize kSize(zad::test::kTableWidth, zad::test::kTableHeight);

void addRummyTexts()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    for (const auto& [key, value] : std::map<const char*, const char*>{
             {"dlg.table.tablegraphics.rummy.practice.invalid-group", "Invalid"},
             {"dlg.table.tablegraphics.rummy.practice.valid-pure-seq", "Pure"},
             {"dlg.table.tablegraphics.rummy.practice.valid-impure-seq", "Impure"},
             {"dlg.table.tablegraphics.rummy.practice.valid-set", "Set"}})
        holder.bundle.addEntry(CStringUtf8(key), CStringUtf8(value));
}

// The state of the points-rummy fixture once the cards are dealt and the first card lies on the
// opened deck: the client (seat 0) sees his 13 cards, the other seat 13 hidden ones.
std::shared_ptr<CRummyClientGameState> dealtFixtureState()
{
    const zad::test::Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/rummy_points.hand");
    std::shared_ptr<CRummyClientGameState> state;
    std::map<std::size_t, std::vector<std::int32_t>> cards;
    for (const auto& message : hand.messages)
    {
        if (std::string(message->descriptor().name().c_str()) != "RummyGameState")
            continue;
        const CRummyClientGameState& step =
            message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value();
        for (std::size_t s = 0; s < step.seats.size(); ++s)
            if (step.seats[s].cards.cardCount() > 0)
                cards[s] = step.seats[s].cards.cards();
        state = std::make_shared<CRummyClientGameState>(step);
        if (!step.openDeck.empty())
            break;
    }
    if (state == nullptr)
        return state;
    for (const auto& [seat, list] : cards)
        state->seats[seat].cards.assign(list);
    state->seats[0].points = 37;
    state->seats[1].points = -5;
    return state;
}

struct RummyScene
{
    explicit RummyScene(bool quick, std::uint32_t tableFlags = 0) : model(CStringUtf8(), CStringUtf8())
    {
        zad::test::ensureSceneApplication();
        addRummyTexts();
        state = dealtFixtureState();
        Poker::CTableInfoPermanent info;
        info.m_id = 505;
        info.m_gameType = 'A';
        info.m_seats = 2;
        info.m_blinds = {5, 5};
        info.m_flags = tableFlags;
        helper = std::make_unique<Poker::gui::CGameDataHelperRummy>(info, 0, &model, false, false);
        if (state == nullptr)
            state = std::make_shared<CRummyClientGameState>(2);
        state->rummyState = 2;
        helper->setGameState(state);
        data = std::make_unique<CTableGraphicsDataRummy>(helper.get(), false);
        zad::test::fillTenSeatLayout(*data);
        zad::test::fillRummyLayout(*data);
        data->tableImages[0] = Poker::scl::CImageWithPoint(Poker::scl::CPoint(0, 0), picture("table_bg.png"));
        if (quick)
            host = std::make_unique<zad::test::CQuickSceneHost>(kSize);
        else
            host = std::make_unique<zad::test::CWidgetSceneHost>(kSize);
        opened = zad::test::openHost(*form(), kSize);
        data->updateClientCards(state->seats[0].cards);
        scene = std::make_unique<CTableQuickSceneRummy>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()), data.get());
        scene->initScene();
    }
    ~RummyScene()
    {
        scene.reset();
        if (Poker::scl::IWindow* window = form()->formWindow())
            window->destroyWindow();
        // The window and its items go on the deferred deletions; delivered here, so that the
        // frames' endless pulses stop with the test instead of keeping Qt's animation timer running
        // under the tests that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static Poker::scl::CImage picture(const char* file)
    {
        Poker::scl::CImage image;
        image.load(CStringUtf8(zad::test::tableGraphicsPicturePath(file).c_str()));
        return image;
    }
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(host.get()); }
    std::vector<zad::test::CSceneReport>& reports()
    {
        if (auto* q = dynamic_cast<zad::test::CQuickSceneHost*>(host.get()))
            return q->reports;
        return dynamic_cast<zad::test::CWidgetSceneHost*>(host.get())->reports;
    }
    void apply()
    {
        helper->setGameState(state);
        scene->redrawAll();
    }
    Poker::gui::CSceneItemsHolder& client() { return *scene->seatItems(0); }
    Poker::gui::CSceneItemsHolder& table() { return *scene->tableItems(); }
    // The dump line of the item, or empty.
    static std::string line(const Poker::gui::CSceneItemsHolder& holder, const std::string& key)
    {
        for (const std::string& l : zad::test::dumpHolder(holder))
            if (l.compare(0, key.size() + 1, key + " ") == 0)
                return l;
        return std::string();
    }
    static QQuickItem* quick(Poker::gui::CSceneItemsHolder& holder, const char* name, int index = -1)
    {
        Poker::scl::IStatic* item = index < 0 ? holder.item(CStringUtf8(name))
                                              : holder.item(CStringUtf8(name), static_cast<std::uint32_t>(index));
        auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
        return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
    }
    // Steps the manual clock until the scene reports the end of its group (bounded).
    bool stepUntilFinished(zad::test::ManualClock& clock, int stepMs = 50, int maxSteps = 200)
    {
        const std::size_t before = finishes();
        for (int i = 0; i < maxSteps; ++i)
        {
            QCoreApplication::processEvents();
            if (finishes() > before)
                return true;
            clock.advance(stepMs);
            QCoreApplication::processEvents();
        }
        return finishes() > before;
    }
    std::size_t finishes()
    {
        std::size_t n = 0;
        for (const auto& r : reports())
            n += r.started ? 0 : 1;
        return n;
    }
    void moveMouseTo(QPoint scenePoint)
    {
        const QPoint origin = scene->mapFromGlobalPos(QPoint(0, 0));
        QCursor::setPos(scenePoint - origin);
    }

    Poker::cdm::CClientDataModel model;
    std::shared_ptr<CRummyClientGameState> state;
    std::unique_ptr<Poker::gui::CGameDataHelperRummy> helper;
    std::unique_ptr<CTableGraphicsDataRummy> data;
    std::unique_ptr<Poker::gui::ITableQuickSceneEvents> host;
    std::unique_ptr<CTableQuickSceneRummy> scene;
    bool opened = false;
};

// Groups inside another are bare animation groups: their lists are read directly.
QObject* childAt(QObject* group, int i)
{
    QQmlListReference animations(group, "animations");
    return animations.isValid() && i >= 0 && i < animations.count() ? animations.at(i) : nullptr;
}

int childCount(QObject* group)
{
    QQmlListReference animations(group, "animations");
    return animations.isValid() ? animations.count() : 0;
}

// Every animator under the group.
void leaves(QObject* object, std::vector<QObject*>& out)
{
    if (object == nullptr)
        return;
    const QString name = object->objectName();
    if (name == QLatin1String("parallelAnimation") || name == QLatin1String("sequentialAnimation"))
    {
        for (int i = 0; i < childCount(object); ++i)
            leaves(childAt(object, i), out);
        return;
    }
    out.push_back(object);
}

class TableSceneRummyTest : public testing::TestWithParam<bool>
{
protected:
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

// The opened deck shows its picture and label while empty, the newest card once a card lies on
// it; a huge deck draws only its newest card and codes past the deck draw nothing.
TEST_P(TableSceneRummyTest, TheOpenedDeckShowsItsNewestCard)
{
    RummyScene s(GetParam());
    ASSERT_TRUE(s.opened);
    s.state->openDeck.clear();
    s.apply();
    EXPECT_NE(RummyScene::line(s.table(), "openedCardImage|").find("z 4000 opacity 1 shown scale 1 image 20x28"), std::string::npos)
        << RummyScene::line(s.table(), "openedCardImage|");
    EXPECT_NE(RummyScene::line(s.table(), "openedDeckText|").find("z 4001"), std::string::npos);
    EXPECT_NE(RummyScene::line(s.table(), "openedDeckText|").find("text \"Opened\""), std::string::npos);
    const QPoint deck = zad::test::rummyOpenedDeckPoint() + QPoint(10, 14);
    EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*s.scene), deck, zad::test::kRummyOpenedDeckColour));

    // A discard of the nine of diamonds (code 29).
    s.state->openDeck.emplace_back(29, 1);
    s.apply();
    EXPECT_EQ(RummyScene::line(s.table(), "openedDeckText|"), "");
    EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*s.scene), deck, zad::test::cardSheetColour(29)));

    for (int i = 0; i < 1000; ++i)
        s.state->openDeck.emplace_back(i % 52, 0);
    s.state->openDeck.emplace_back(44, 0);
    s.apply();
    EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*s.scene), deck, zad::test::cardSheetColour(44)));
    EXPECT_EQ(s.table().items("openedCardImage").size(), 1u);

    s.state->openDeck.emplace_back(99, 0);
    s.state->finishSeat = 7;
    s.state->finishSlot = 120;
    s.apply();
    EXPECT_EQ(RummyScene::line(s.table(), "openedCardImage|"), "");
    EXPECT_EQ(RummyScene::line(s.table(), "finishSlotImage|"), "");
    // The end of the hand shows the empty places again.
    s.state->rummyState = CTableQuickSceneRummy::kHandEndState;
    s.apply();
    EXPECT_NE(RummyScene::line(s.table(), "openedDeckText|"), "");
    EXPECT_NE(RummyScene::line(s.table(), "finishSlotText|"), "");
    EXPECT_EQ(RummyScene::line(s.table(), "wildJokerCardImage|"), "");
}

// Practice mode: hints at the four places and a mark with its text under every group; without
// the flag, neither.
TEST_P(TableSceneRummyTest, PracticeHintsAndGroupMarksOnlyInPracticeMode)
{
    for (const bool practice : {true, false})
    {
        SCOPED_TRACE(practice ? "practice" : "not practice");
        RummyScene s(GetParam(), practice ? CTableQuickSceneRummy::kPracticeFlag : 0u);
        ASSERT_TRUE(s.opened);
        s.data->sortCards();
        s.apply();
        for (const char* key : {"wildJokerHelpBgImage|", "wildJokerHelpText|", "openedDeckHelpBgImage|",
                                "openedDeckHelpText|", "closedDeckHelpBgImage|", "closedDeckHelpText|",
                                "finishSlotHelpBgImage|", "finishSlotHelpText|"})
            EXPECT_EQ(RummyScene::line(s.table(), key).empty(), !practice) << key;
        const std::vector<std::int32_t> kinds = s.data->groupKinds();
        ASSERT_EQ(kinds.size(), 4u);
        const QImage frame = zad::test::grabScene(*s.scene);
        for (std::size_t g = 0; g < kinds.size(); ++g)
        {
            const std::string bg = RummyScene::line(s.table(), "cardGroupsValidityBgImage|" + std::to_string(g));
            const std::string text = RummyScene::line(s.table(), "cardGroupsValidityText|" + std::to_string(g));
            EXPECT_EQ(bg.empty(), !practice) << g;
            EXPECT_EQ(text.empty(), !practice) << g;
            if (!practice)
                continue;
            EXPECT_NE(bg.find("z 7000"), std::string::npos) << bg;
            EXPECT_NE(text.find(kinds[g] == 0 ? "\"Invalid\"" : "z 7001"), std::string::npos) << text;
            const Poker::scl::CPosition group = s.data->groupRect(static_cast<std::int32_t>(g));
            const QPoint mark(group.left() + group.width / 2, s.data->validGroupMarkPosition.top() + 1);
            EXPECT_TRUE(zad::test::pixelNear(frame, mark,
                                             kinds[g] != 0 ? zad::test::kRummyValidGroupColour
                                                           : zad::test::kRummyInvalidGroupColour))
                << "group " << g;
        }
    }
}

// The closed deck's frame pulses (1.5 s, for ever, fading in) while drawing from it is offered and
// is gone once it is not; a redraw does not add a second pulse.
TEST_P(TableSceneRummyTest, TheClosedDeckFramePulsesWhileDrawingIsAvailable)
{
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    {
        RummyScene s(GetParam());
        ASSERT_TRUE(s.opened);
        s.state->available = {CTableQuickSceneRummy::kActionDrawFromClosed};
        s.apply();
        s.apply();
        QQuickItem* frameItem = RummyScene::quick(s.table(), "closedDeckFrameImage");
        ASSERT_NE(frameItem, nullptr);
        EXPECT_EQ(RummyScene::quick(s.table(), "openedDeckFrameImage"), nullptr);
        EXPECT_EQ(RummyScene::quick(s.table(), "finishSlotFrameImage"), nullptr);
        EXPECT_EQ(frameItem->z(), CTableQuickSceneRummy::kFrameZ);
        std::vector<QObject*> pulses;
        for (QObject* child : frameItem->children())
            if (child->objectName() == QLatin1String("rummyPulse"))
                pulses.push_back(child);
        ASSERT_EQ(pulses.size(), 1u);
        EXPECT_EQ(pulses[0]->property("duration").toInt(), 1500);
        EXPECT_EQ(pulses[0]->property("loops").toInt(), -1);
        EXPECT_EQ(pulses[0]->property("easing").value<QEasingCurve>().type(), QEasingCurve::OutQuad);

        // Animators start at the next frame of the scene: render, then step to 1.4 s of the 1.5.
        QCoreApplication::processEvents();
        (void)zad::test::grabScene(*s.scene);
        clock.advance(0);
        for (int i = 0; i < 7; ++i)
        {
            clock.advance(200);
            QCoreApplication::processEvents();
            (void)zad::test::grabScene(*s.scene);
        }
        const QPoint border = zad::test::rummyClosedDeckPoint() + QPoint(-10, 14);
        EXPECT_TRUE(zad::test::pixelNear(zad::test::grabScene(*s.scene), border, zad::test::kRummyClosedFrameColour, 24))
            << backEnd();

        s.state->available = {CTableQuickSceneRummy::kActionDiscard};
        s.apply();
        EXPECT_EQ(RummyScene::quick(s.table(), "closedDeckFrameImage"), nullptr);
        EXPECT_NE(RummyScene::quick(s.table(), "openedDeckFrameImage"), nullptr);
        clock.advance(1400);
        QCoreApplication::processEvents();
        const QImage after = zad::test::grabScene(*s.scene);
        EXPECT_FALSE(zad::test::pixelNear(after, border, zad::test::kRummyClosedFrameColour, 24));
    }
    driver.uninstall();
}

// A drag in progress: the dragged card follows the mouse over everything at 160/255, its place
// in the hand shows it at 144/255, the new-group slot appears; then the hand is drawn at 255.
TEST_P(TableSceneRummyTest, TheDraggedCardIsDrawnOverEverything)
{
    RummyScene s(GetParam());
    ASSERT_TRUE(s.opened);
    s.apply();
    ASSERT_EQ(s.data->clientCards.size(), 13u);
    const Poker::scl::CPosition start = s.data->clientCards[2].rect;
    s.data->startDrag(2, QPoint(4, 4));
    // Over the opened deck: no drop place there, the card stays at index 2.
    const QPoint mouse = zad::test::rummyOpenedDeckPoint() + QPoint(6, 6);
    s.moveMouseTo(mouse);
    s.apply();
    const QPoint cursor = s.scene->mapFromGlobalPos(QCursor::pos());
    const std::string dragged = RummyScene::line(s.client(), "draggedCard|");
    ASSERT_NE(dragged, "");
    EXPECT_NE(dragged.find(" z 2.14748e+09 opacity 0.627451 shown"), std::string::npos) << dragged;
    EXPECT_NE(RummyScene::line(s.client(), "playersMixedCards|2").find("opacity 0.564706"), std::string::npos);
    EXPECT_NE(RummyScene::line(s.client(), "playersMixedCards|3").find("opacity 1 "), std::string::npos);
    EXPECT_NE(RummyScene::line(s.client(), "newGroupImage|"), "");
    const QImage frame = zad::test::grabScene(*s.scene);
    const QColor face = zad::test::cardSheetColour(s.data->clientCards[2].code);
    const QColor deck = zad::test::cardSheetColour(s.state->openDeck.back().first);
    QColor blended;
    blended.setRgbF(deck.redF() + (face.redF() - deck.redF()) * 160 / 255,
                    deck.greenF() + (face.greenF() - deck.greenF()) * 160 / 255,
                    deck.blueF() + (face.blueF() - deck.blueF()) * 160 / 255);
    // The dragged card's top-left is the mouse less the grab point, over the opened deck's card.
    EXPECT_TRUE(zad::test::pixelNear(frame, cursor - QPoint(4, 4) + QPoint(10, 12), blended, 12)) << backEnd();
    (void)start;

    // Dropped nowhere: the hand is back, drawn at full opacity.
    s.data->dropCardAt(QPoint(-100, -100));
    s.apply();
    EXPECT_EQ(RummyScene::line(s.client(), "draggedCard|"), "");
    EXPECT_EQ(RummyScene::line(s.client(), "newGroupImage|"), "");
    EXPECT_NE(RummyScene::line(s.client(), "playersMixedCards|2").find("opacity 1 "), std::string::npos);
    EXPECT_EQ(s.scene->cardAlpha(1, 5), 255);
}

// The client's cards are drawn once, by the hand layout: no row of them at his seat behind the
// hand, whether the table splits hidden and known cards or draws them in one row; the other seat
// keeps its card backs.
TEST_P(TableSceneRummyTest, TheClientsCardsAreDrawnOnceAsTheHand)
{
    for (const bool divided : {true, false})
    {
        RummyScene s(GetParam());
        ASSERT_TRUE(s.opened);
        s.data->setDivideHidden(divided);
        s.apply();
        s.scene->drawAllSeatCards(false);
        ASSERT_EQ(s.data->clientCards.size(), 13u);
        EXPECT_TRUE(s.client().items("playersShownCards").empty()) << divided;
        EXPECT_TRUE(s.client().items("playersHiddenCards").empty()) << divided;
        ASSERT_EQ(s.client().items("playersMixedCards").size(), 13u) << divided;
        for (std::uint32_t i = 0; i < 13; ++i)
        {
            const Poker::scl::CPosition& place = s.data->clientCards[i].rect;
            const std::string key = "playersMixedCards|" + std::to_string(i);
            const std::string at = " at " + std::to_string(place.left()) + "," + std::to_string(place.top()) + " ";
            EXPECT_NE(RummyScene::line(s.client(), key).find(at), std::string::npos)
                << divided << " " << RummyScene::line(s.client(), key);
        }
        Poker::gui::CSceneItemsHolder& other = *s.scene->seatItems(1);
        const std::size_t backs = (divided ? other.items("playersHiddenCards") : other.items("playersMixedCards")).size();
        EXPECT_EQ(backs, 13u) << divided;
    }
}

// At a deal's end the hands are the results': the other seat's thirteen cards laid down are drawn
// nowhere at his seat (its small shown-cards place would lay them in a row over its card backs),
// whether the table splits hidden and known cards or not. Where it splits them, the dealer
// selection's one card a seat is drawn there.
TEST_P(TableSceneRummyTest, AtTheResultsTheOtherSeatShowsNoHand)
{
    for (const bool divided : {true, false})
    {
        RummyScene s(GetParam());
        ASSERT_TRUE(s.opened);
        s.data->setDivideHidden(divided);
        s.state->rummyState = 4;
        s.state->seats[1].cards = Poker::CCardsSet(std::vector<std::int32_t>{1, 5, 9, 14, 18, 22, 27, 31, 35, 40, 44, 48, 53});
        s.apply();
        s.scene->drawAllSeatCards(false);
        Poker::gui::CSceneItemsHolder& other = *s.scene->seatItems(1);
        for (const char* name : {"playersShownCards", "playersHiddenCards", "playersMixedCards"})
            EXPECT_TRUE(other.items(name).empty()) << divided << " " << name;

        if (!divided)
            continue;
        s.state->seats[1].cards = Poker::CCardsSet(std::vector<std::int32_t>{1});
        s.apply();
        s.scene->drawAllSeatCards(false);
        EXPECT_EQ(other.items("playersShownCards").size(), 1u) << "the dealer selection's card";
    }
}

// The deal: every card of both seats flies from the closed deck (indexes j + 100 s), 1 s each;
// the hand shows only when the group ends, each card at its computed place.
TEST_P(TableSceneRummyTest, TheDealFliesEveryCardThenShowsTheHand)
{
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    {
        RummyScene s(GetParam(), CTableQuickSceneRummy::kWildJokerMarkFlag);
        ASSERT_TRUE(s.opened);
        s.state->rummyState = CTableQuickSceneRummy::kDealState;
        s.apply();
        EXPECT_TRUE(s.client().items("playersMixedCards").empty());
        s.scene->prepareAnimationGroup(CAnimationEvent(CAnimationEvent::kCardToPlayer));
        ASSERT_NE(s.scene->currentGroup(), nullptr);
        ASSERT_NE(s.scene->movingItems(), nullptr);
        for (int seat = 0; seat < 2; ++seat)
            for (int j = 0; j < 13; ++j)
                EXPECT_NE(s.scene->movingItems()->item("cardFromClosedDeck", 100 * seat + j), nullptr) << seat << " " << j;
        EXPECT_EQ(s.scene->movingItems()->items("cardFromClosedDeck").size(), 26u);
        std::vector<QObject*> animators;
        leaves(s.scene->currentGroup(), animators);
        ASSERT_FALSE(animators.empty());
        for (QObject* a : animators)
        {
            EXPECT_EQ(a->property("duration").toInt(), 1000);
            EXPECT_EQ(a->property("easing").value<QEasingCurve>().type(), QEasingCurve::OutSine);
        }
        s.scene->redrawAll();
        EXPECT_TRUE(s.client().items("playersMixedCards").empty());
        EXPECT_FALSE(s.scene->dealShown());

        ASSERT_TRUE(s.stepUntilFinished(clock));
        EXPECT_TRUE(s.scene->dealShown());
        EXPECT_EQ(s.client().items("playersMixedCards").size(), 13u);
        const QImage frame = zad::test::grabScene(*s.scene);
        for (const Poker::gui::CRummyCardRecord& r : s.data->clientCards)
        {
            const bool wild = CRummyClientGameState::cardsMatchRank(r.code, s.state->wildJoker);
            EXPECT_TRUE(zad::test::pixelNear(frame, QPoint(r.rect.left() + 3, r.rect.top() + 18),
                                             zad::test::cardSheetColour(r.code)))
                << backEnd() << " card " << r.code;
            // Wild cards carry the mark at their top-left corner.
            EXPECT_EQ(zad::test::pixelNear(frame, QPoint(r.rect.left() + 2, r.rect.top() + 2),
                                           zad::test::kRummyWildMarkColour),
                      wild)
                << "card " << r.code;
        }
        // Leaving the deal state clears the flag.
        s.state->rummyState = 2;
        s.apply();
        EXPECT_FALSE(s.scene->dealShown());
        EXPECT_EQ(s.client().items("playersMixedCards").size(), 13u);
    }
    driver.uninstall();
}

// The wild joker turns from 0 to -90 degrees in 500 ms inside the step's group and ends inside a
// box turned by a quarter; drawn without the animation it lies turned the same way.
TEST_P(TableSceneRummyTest, TheWildJokerTurnsAQuarter)
{
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    {
        RummyScene s(GetParam());
        ASSERT_TRUE(s.opened);
        ASSERT_NE(s.state->wildJoker, -1);
        s.state->rummyState = 1;
        s.apply();
        CAnimationEvent turn(CAnimationEvent::kCardToWildJoker);
        s.scene->prepareAnimationGroup(turn);
        ASSERT_NE(s.scene->currentGroup(), nullptr);
        std::vector<QObject*> animators;
        leaves(s.scene->currentGroup(), animators);
        ASSERT_EQ(animators.size(), 1u);
        EXPECT_EQ(animators[0]->objectName(), QLatin1String("rotationAnimator"));
        EXPECT_EQ(animators[0]->property("duration").toInt(), 500);
        EXPECT_EQ(animators[0]->property("from").toDouble(), 0.0);
        EXPECT_EQ(animators[0]->property("to").toDouble(), -90.0);
        EXPECT_EQ(animators[0]->property("easing").value<QEasingCurve>().type(), QEasingCurve::Linear);
        ASSERT_TRUE(s.stepUntilFinished(clock));
        QQuickItem* joker = RummyScene::quick(s.table(), "wildJokerCardImage");
        ASSERT_NE(joker, nullptr);
        EXPECT_DOUBLE_EQ(joker->rotation(), -90.0);

        const QColor colour = zad::test::cardSheetColour(s.state->wildJoker);
        const QPoint centre = zad::test::rummyWildJokerPoint() + QPoint(zad::test::kCardWidth / 2, zad::test::kCardHeight / 2);
        auto probe = [&](const char* when) {
            const QImage frame = zad::test::grabScene(*s.scene);
            // Turned, the card is 28 wide and 20 high: 13 px left of its centre is card, 12 px
            // above is not.
            EXPECT_TRUE(zad::test::pixelNear(frame, centre + QPoint(-13, 0), colour)) << backEnd() << " " << when;
            EXPECT_FALSE(zad::test::pixelNear(frame, centre + QPoint(-4, -12), colour)) << backEnd() << " " << when;
        };
        probe("after the turn");
        s.state->rummyState = 2;
        s.apply();
        probe("redrawn");
    }
    driver.uninstall();
}

// Draws, discards and finishing fly the right cards; the client's own card dropped on the deck
// does not fly; seats out of range fly nothing.
TEST_P(TableSceneRummyTest, DrawAndDiscardFlights)
{
    RummyScene s(GetParam());
    ASSERT_TRUE(s.opened);
    s.state->rummyState = 2;
    s.apply();
    auto flights = [&](const CAnimationEvent& event) {
        s.scene->stopAnimation();
        s.scene->prepareAnimationGroup(event);
        std::vector<std::string> names;
        if (s.scene->movingItems() != nullptr)
            for (const auto& e : s.scene->movingItems()->entries())
                names.push_back(std::string(e.name.c_str()) + "|" + e.suffix.c_str());
        std::sort(names.begin(), names.end());
        return names;
    };
    using V = std::vector<std::string>;
    CAnimationEvent fromOpen(CAnimationEvent::kCardFromOpenDeck);
    fromOpen.m_seatIdx = 1;
    fromOpen.m_extraFunds = 33;
    EXPECT_EQ(flights(fromOpen), V{"cardFromOpenDeck|1"});
    fromOpen.m_seatIdx = 255;
    EXPECT_EQ(flights(fromOpen), V{});
    fromOpen.m_seatIdx = 9;
    EXPECT_EQ(flights(fromOpen), V{});

    CAnimationEvent fromClosed(CAnimationEvent::kCardToPlayer);
    fromClosed.m_seatIdx = 0;
    fromClosed.m_params = {1, 200, -3};
    EXPECT_EQ(flights(fromClosed), (V{"cardFromClosedDeck|0", "cardFromClosedDeck|1"}));

    CAnimationEvent toFinish(CAnimationEvent::kCardToFinishSlot);
    toFinish.m_seatIdx = 1;
    toFinish.m_extraFunds = 14;
    EXPECT_EQ(flights(toFinish), V{"cardToFinishSlot|1"});

    // The client discards through the button: the card flies from its place in the hand.
    s.data->layoutClientCards();
    const Poker::scl::CPosition place = s.data->clientCards[4].rect;
    s.data->removeCard(s.data->clientCards[4].id);
    CAnimationEvent toOpen(CAnimationEvent::kCardToOpenDeck);
    toOpen.m_seatIdx = 0;
    EXPECT_EQ(flights(toOpen), V{"cardToOpenDeck|0"});
    QQuickItem* flying = RummyScene::quick(*s.scene->movingItems(), "cardToOpenDeck", 0);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(QPoint(static_cast<int>(flying->x()), static_cast<int>(flying->y())), QPoint(place.left(), place.top()));

    // Dropped on the deck by dragging: no flight.
    s.data->startDrag(3, QPoint());
    s.data->removeCard(s.data->clientCards[3].id);
    EXPECT_TRUE(s.data->removedWhileDragging);
    EXPECT_EQ(flights(toOpen), V{});
    EXPECT_EQ(s.scene->currentGroup(), nullptr);
    // A card from the closed deck (seat 255) to the opened deck flies.
    toOpen.m_seatIdx = 255;
    toOpen.m_extraFunds = 7;
    EXPECT_EQ(flights(toOpen), V{"cardToOpenDeck|255"});
    s.scene->stopAnimation();
}

// The seats' points and their background.
TEST_P(TableSceneRummyTest, SeatsShowTheirPoints)
{
    RummyScene s(GetParam());
    ASSERT_TRUE(s.opened);
    s.apply();
    EXPECT_NE(RummyScene::line(*s.scene->seatItems(0), "seatRummyUnitsText|").find("text \"37\""), std::string::npos);
    EXPECT_NE(RummyScene::line(*s.scene->seatItems(1), "seatRummyUnitsText|").find("text \"-5\""), std::string::npos);
    EXPECT_NE(RummyScene::line(*s.scene->seatItems(1), "seatRummyUnitsBgImage|").find("z 7000"), std::string::npos);
    s.state->seats[1].id = 0;
    s.apply();
    EXPECT_EQ(RummyScene::line(*s.scene->seatItems(1), "seatRummyUnitsText|"), "");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableSceneRummyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_scene_rummy_test
