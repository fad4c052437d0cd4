// Seat drawing of the table scene: the holder's mode, backgrounds, frame, turn mark and
// disconnected text by player state, stacking values, the cards' layout (spaces, fans,
// rotation, ledges), the texts and actions, the tool tip with every inserted text escaped, the
// hostile nick on screen, stickers, chat balloons and opacity.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datamodel/countries_cache.h"
#include "protocol/records/table_player_info.h"
#include "scl/control.h"
#include "scl/image_list.h"
#include "scl/window.h"
#include "table/scene/scene_items_holder.h"
#include "table/graphics/time_bar.h"
#include "table/scene/table_scene_services.h"
#include "tests/support/spin_until.h"
#include "tests/table/scene/table_scene_test_table.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_seats_test
{

namespace
{

using scenetest::SceneTable;
using scenetest::solid;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

constexpr std::uint32_t kDisconnectedBits = 0x20000100;

// The seat's background is the template picture of the player's state; frame, turn mark and
// the disconnected text follow the same table.
TEST(TableSceneSeats, BackgroundFrameAndTurnMarkFollowThePlayerState)
{
    struct Case
    {
        const char* what;
        std::uint32_t flags;
        bool active;
        bool tournament;
        int background;
        bool turnMark;
        const char* disconnectedText;
    };
    const Case cases[] = {
        {"disconnected at a cash table", 0x2 | kDisconnectedBits, false, false, scenetest::kDisconnectedWidth, false,
         "Disconnected"},
        {"disconnected at a tournament", 0x2 | kDisconnectedBits, false, true, scenetest::kDisconnectedWidth, false, "Away"},
        {"only 0x100: still connected", 0x2 | 0x100, false, false, scenetest::kActiveWidth, false, nullptr},
        {"folded", 0x2 | 0x8, false, false, scenetest::kFoldedWidth, false, nullptr},
        {"not dealt in", 0x0, false, false, scenetest::kFoldedWidth, false, nullptr},
        {"in the hand, on turn with the frame", 0x2, true, false, scenetest::kActiveHighlightedWidth, true, nullptr},
        {"in the hand, waiting", 0x2, false, false, scenetest::kActiveWidth, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneTable t(true, 'P', c.tournament ? 5 : 0);
        ASSERT_TRUE(t.opened);
        t.data->timeBarShown = true;
        t.sit(3, 33, "carol").flags = c.flags;
        t.state->activeIdx = c.active ? 3 : 255;
        t.apply();
        t.scene->initScene();
        QQuickItem* bg = t.seatItem(3, "seatBgImage");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->width(), c.background);
        EXPECT_EQ(bg->z(), 6999);
        QQuickItem* frame = t.seatItem(3, "seatFrameImage");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->z(), 5402);
        EXPECT_EQ(t.seatItem(3, "seatTurnMarkImage") != nullptr, c.turnMark);
        QQuickItem* text = t.seatItem(3, "seatDisconnectedText");
        EXPECT_EQ(text != nullptr, c.disconnectedText != nullptr);
        if (text != nullptr)
        {
            EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(c.disconnectedText));
            EXPECT_EQ(text->z(), 5400);
        }
        // A disconnected player at a cash table has no avatar; at a tournament he keeps it.
        t.data->seats[3].pictureA = solid(30, 30, Qt::white);
        t.scene->redrawAll();
        const bool avatar = !(c.flags == (0x2 | kDisconnectedBits) && !c.tournament);
        EXPECT_EQ(t.seatItem(3, "playersAvatarImage") != nullptr, avatar);
    }
}

// A seat switches between "On" and "Off", clearing its holder once per change; a redraw of the
// same mode keeps the items in place.
TEST(TableSceneSeats, TheHolderIsClearedOnceWhenTheSeatChangesMode)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.scene->initScene();
    EXPECT_EQ(t.scene->seatMode(4), CStringUtf8("Off"));
    QQuickItem* empty = t.seatItem(4, "seatBgImage");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->width(), scenetest::kEmptySeatWidth);
    ASSERT_NE(t.seatItem(4, "seatEmptyText"), nullptr);
    EXPECT_EQ(t.seatItem(4, "seatEmptyText")->property("text").toString(), QString("Sit here"));
    EXPECT_EQ(t.seatItem(4, "seatEmptyText")->z(), 7099);
    const std::int32_t clears = t.scene->seatModeClears();

    t.sit(4, 44, "dave");
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.scene->seatMode(4), CStringUtf8("On"));
    EXPECT_EQ(t.scene->seatModeClears(), clears + 1);
    EXPECT_EQ(t.seatItem(4, "seatEmptyText"), nullptr);
    QQuickItem* bg = t.seatItem(4, "seatBgImage");
    ASSERT_NE(bg, nullptr);
    QQuickItem* nick = t.seatItem(4, "seatNickText");
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->z(), 7003);

    t.scene->redrawAll();
    EXPECT_EQ(t.scene->seatModeClears(), clears + 1);
    EXPECT_EQ(t.seatItem(4, "seatBgImage"), bg);
    EXPECT_EQ(t.seatItem(4, "seatNickText"), nick);

    // The client seated: the empty seats show the seated client's picture and text.
    t.state->clientIdx = 4;
    t.apply();
    t.scene->redrawAll();
    ASSERT_NE(t.seatItem(5, "seatBgImage"), nullptr);
    EXPECT_EQ(t.seatItem(5, "seatBgImage")->width(), scenetest::kEmptySeatAltWidth);
    EXPECT_EQ(t.seatItem(5, "seatEmptyText")->property("text").toString(), QString("Free"));
}

// The card layers and the turn mark by the drawing data's card flags.
TEST(TableSceneSeats, CardLayersFollowTheCardFlags)
{
    struct Case
    {
        bool topOnSeat;
        bool shownTopOnSeat;
        bool divideHidden;
        std::int32_t cards;
        std::int32_t hidden;
        std::int32_t frame;
        std::int32_t turnMark;
    };
    for (const Case& c : {Case{true, false, true, 7110, 7110, 7002, 7000}, Case{false, true, true, 7110, 5500, 7002, 7000},
                          Case{false, false, true, 5510, 5500, 5402, 5400}, Case{false, true, false, 6510, 6500, 6402, 6400},
                          Case{false, false, false, 6510, 6500, 6402, 6400}})
    {
        SCOPED_TRACE(testing::Message() << c.topOnSeat << c.shownTopOnSeat << c.divideHidden);
        SceneTable t;
        t.data->topOnSeat = c.topOnSeat;
        t.data->shownTopOnSeat = c.shownTopOnSeat;
        t.data->divideHidden = c.divideHidden;
        EXPECT_EQ(t.scene->cardsZ(), c.cards);
        EXPECT_EQ(t.scene->hiddenCardsZ(), c.hidden);
        EXPECT_EQ(t.scene->seatFrameZ(), c.frame);
        EXPECT_EQ(t.scene->turnMarkZ(false), c.turnMark);
        EXPECT_EQ(t.scene->turnMarkZ(true), 7099);

        t.sit(2, 22, "bob").cards.assign({-1, 12, 13});
        t.apply();
        t.scene->initScene();
        const char* shown = c.divideHidden ? "playersShownCards" : "playersMixedCards";
        ASSERT_NE(t.seatItem(2, shown, c.divideHidden ? 0 : 1), nullptr);
        EXPECT_EQ(t.seatItem(2, shown, c.divideHidden ? 0 : 1)->z(), c.cards);
        if (c.divideHidden)
        {
            ASSERT_NE(t.seatItem(2, "playersHiddenCards", 0), nullptr);
            EXPECT_EQ(t.seatItem(2, "playersHiddenCards", 0)->z(), c.hidden);
            EXPECT_EQ(t.seatItem(2, "playersShownCards", 2), nullptr);
        }
    }
}

// Three known cards with "upcardspace" 23 lie 23 apart; a fan of 5 degrees with alignment 1
// turns them by the seat angle + 90 - 5, + 0, + 5 in squares of 4 x the larger side; above
// "upcards-max-for-rotation" nothing turns; fewer cards remove the items beyond them.
TEST(TableSceneSeats, ShownCardsUseTheSkinsSpacesFansAndRotationLimit)
{
    SceneTable t(true, 'O');
    ASSERT_TRUE(t.opened);
    t.data->upCardSpace = 23;
    t.data->upCardsMaxForRotation = 10;
    t.sit(6, 66, "frank").cards.assign({0, 5, 10});
    t.apply();
    t.scene->initScene();
    const int cardWidth = zad::test::kCardWidth;
    const int shownHeight = zad::test::kCardHeight / 2;
    const QPoint anchor = zad::test::shownCardsAnchor(6, false);
    for (int i = 0; i < 3; ++i)
    {
        QQuickItem* card = t.seatItem(6, "playersShownCards", i);
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->x(), anchor.x() - (2 * 23 + cardWidth) / 2 + 23 * i) << i;
        EXPECT_EQ(card->y(), anchor.y()) << i;
        EXPECT_EQ(card->height(), shownHeight) << i;
        EXPECT_EQ(card->z(), 5510) << i;
        // Seat angle -90 + 90: upright.
        EXPECT_EQ(card->rotation(), 0) << i;
    }
    t.data->seats[6].upCardAngle = -60;
    t.scene->redrawAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.seatItem(6, "playersShownCards", i)->rotation(), 30) << i;

    t.data->upCardAngleBetween = 5;
    t.data->cardsAngleAlignment = 1;
    t.data->seats[6].upCardAngle = -90;
    t.scene->redrawAll();
    const double side = 4.0 * std::max(cardWidth, shownHeight);
    for (int i = 0; i < 3; ++i)
    {
        QQuickItem* card = t.seatItem(6, "playersShownCards", i);
        ASSERT_NE(card, nullptr);
        EXPECT_DOUBLE_EQ(card->rotation(), i == 1 ? 0.0 : -5.0 + 5.0 * i) << i;
    }
    QQuickItem* first = t.seatItem(6, "playersShownCards", 0);
    EXPECT_EQ(first->width(), side);
    EXPECT_EQ(first->height(), side);
    EXPECT_EQ(first->x() + side / 2, anchor.x() - (2 * 23 + cardWidth) / 2 + cardWidth / 2.0);

    // Omaha deals four: a limit of 2 turns no card.
    t.data->upCardsMaxForRotation = 2;
    t.scene->redrawAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.seatItem(6, "playersShownCards", i)->rotation(), 0) << i;
    EXPECT_EQ(t.seatItem(6, "playersShownCards", 0)->width(), cardWidth);

    t.state->seats[6].cards.assign({0});
    t.apply();
    t.scene->redrawAll();
    EXPECT_NE(t.seatItem(6, "playersShownCards", 0), nullptr);
    EXPECT_EQ(t.seatItem(6, "playersShownCards", 1), nullptr);
    EXPECT_EQ(t.seatItem(6, "playersShownCards", 2), nullptr);
}

// A selected card of the client's seat rises by "selected-cards-ledge" and shows that much more
// of its face.
TEST(TableSceneSeats, ASelectedOwnCardIsRaised)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->selectedCardsLedge = 6;
    t.sit(0, 1, "me").cards.assign({8, 9});
    t.state->clientIdx = 0;
    t.apply();
    t.data->selectCard(9);
    t.scene->initScene();
    QQuickItem* plain = t.seatItem(0, "playersShownCards", 0);
    QQuickItem* raised = t.seatItem(0, "playersShownCards", 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->y(), plain->y() - 6);
    EXPECT_EQ(raised->height(), plain->height() + 6);
    EXPECT_EQ(raised->x() - plain->x(), zad::test::kLayoutOwnUpCardSpace);
}

// The tool tip: the name (line feed as a space), the country, the stack and the note, every
// inserted text escaped; it goes on every item but the bounty pictures.
TEST(TableSceneSeats, TheSeatToolTipEscapesEveryInsertedText)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    Poker::CCountryInfo country;
    country.m_id = 7;
    country.m_name = CStringUtf8("Trinidad & <Tobago>");
    t.model.countries().setCountries({country});
    Poker::CTablePlayerInfo row;
    row.m_playerId = 55;
    row.m_playerCountryId = 7;
    t.model.tables().setSeatedPlayers(116, {row});
    t.services.notes[55] = CStringUtf8("calls <i>light</i>\r\nbluffs\nrarely");
    t.sit(5, 55, "a<b>\nc", 1500);
    t.apply();
    t.scene->initScene();
    const CStringUtf8 tip = t.scene->seatTooltip(5);
    // The stack's text is the table's funds format; the rest is fixed.
    EXPECT_TRUE(tip.startsWith(CStringUtf8("<b>a&lt;b&gt; c (Trinidad &amp; &lt;Tobago&gt;)</b><br>Stack: "))) << tip.c_str();
    EXPECT_TRUE(tip.endsWith(CStringUtf8("<br><br>calls &lt;i&gt;light&lt;/i&gt;<br>bluffs<br>rarely"))) << tip.c_str();

    auto* bg = dynamic_cast<Poker::scl::IControl*>(t.seatHolder(5).item(CStringUtf8("seatBgImage")));
    ASSERT_NE(bg, nullptr);
    EXPECT_STREQ(bg->toolTip().c_str(), tip.c_str());

    // The client's own seat and an anonymous table show no note; alias mode names by alias.
    t.services.alias = true;
    t.state->seats[5].dn = CStringUtf8("The <Alias>");
    EXPECT_TRUE(t.scene->seatTooltip(5).startsWith(CStringUtf8("<b>The &lt;Alias&gt; (Trinidad"))) << t.scene->seatTooltip(5).c_str();
    t.state->clientIdx = 5;
    EXPECT_EQ(std::string(t.scene->seatTooltip(5).c_str()).find("calls"), std::string::npos);
}

// Whether any item of the seat shows its tool tip: the label's attached ToolTip object (a child
// of the label) is visible.
bool seatTipShown(SceneTable& t, int seat)
{
    for (const Poker::gui::CSceneItemEntry& entry : t.seatHolder(seat).entries())
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(entry.item);
        QObject* item = window != nullptr ? window->object() : nullptr;
        if (item == nullptr)
            continue;
        for (QObject* child : item->children())
            if (std::string(child->metaObject()->className()) == "QQuickToolTipAttached" &&
                child->property("visible").toBool())
                return true;
    }
    return false;
}

void movePointer(QQuickWindow& window, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, to, window.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    QCoreApplication::processEvents();
}

// The pointer resting on a seat shows its tool tip. A panel laid over the seats hides it, and it
// stays hidden while the seat's mouse area still holds the hover it had (the pointer moving on
// over the panel), until the pointer has left the seat and come back: the tip ("Player: alice /
// Stack: 345") stayed on the table over and after the rummy panels. The tips' delay (twice the
// press-and-hold interval) is cut short.
TEST(TableSceneSeats, APanelOverTheSeatsHidesTheirToolTipsUntilThePointerComesBack)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mousePressAndHoldInterval();
    hints->setMousePressAndHoldInterval(5);
    {
        SceneTable t;
        ASSERT_TRUE(t.opened);
        t.sit(5, 55, "alice", 345);
        t.apply();
        t.scene->initScene();
        QQuickItem* bg = t.seatItem(5, "seatBgImage");
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->window(), nullptr);
        QQuickWindow& window = *bg->window();
        const QPoint inside = bg->mapToScene(QPointF(bg->width() / 2, bg->height() / 2)).toPoint();
        const QPoint away(2, 2);
        ASSERT_FALSE(bg->contains(bg->mapFromScene(QPointF(away))));
        const auto shown = [&t] { return seatTipShown(t, 5); };
        const auto hidden = [&t] { return !seatTipShown(t, 5); };
        movePointer(window, inside);
        ASSERT_TRUE(zad::test::spinUntil(shown, 3000)) << "no tool tip shows under the pointer";

        t.scene->coverSeatTooltips();
        EXPECT_TRUE(zad::test::spinUntil(hidden, 3000));
        // A redraw sets the same tip again; the pointer moves on over the seat's place. Well past
        // the delay the tip is still hidden.
        t.scene->updateSeatTooltip(5);
        movePointer(window, inside + QPoint(1, 1));
        EXPECT_FALSE(zad::test::spinUntil(shown, 200));

        movePointer(window, away);
        movePointer(window, inside);
        EXPECT_TRUE(zad::test::spinUntil(shown, 3000)) << "the tip does not come back with the pointer";
        movePointer(window, away);
        EXPECT_TRUE(zad::test::spinUntil(hidden, 3000));
    }
    hints->setMousePressAndHoldInterval(interval);
}

TEST(TableSceneSeats, BountyPicturesKeepTheirOwnToolTip)
{
    SceneTable t(true, 'P', 40);
    ASSERT_TRUE(t.opened);
    Poker::CTournamentInfoEx tournament;
    tournament.m_id = 40;
    tournament.m_bntyUseBounty = 1;
    t.model.tournaments().applyTournamentInfoEx(tournament);
    Poker::CTablePlayerInfo row;
    row.m_playerId = 12;
    row.m_bounty = true;
    row.m_bntyKnockoutReward = 300;
    t.model.tables().setSeatedPlayers(116, {row});
    for (auto& [id, tpl] : t.data->seatTemplates)
    {
        (void)id;
        tpl.others.bountyImage = solid(10, 10, Qt::red);
        tpl.others.bountyBgImage = solid(14, 14, Qt::black);
    }
    t.data->seats[1].others.playerPlaces[7] = CPosition(100, 100, 0, 0);
    t.data->seats[1].others.playerPlaces[8] = CPosition(98, 98, 0, 0);
    t.sit(1, 12, "bounty");
    t.apply();
    t.scene->initScene();
    ASSERT_TRUE(t.helper->hasBounty(12));
    auto* bounty = dynamic_cast<Poker::scl::IControl*>(t.seatHolder(1).item(CStringUtf8("seatBountyImage")));
    ASSERT_NE(bounty, nullptr);
    EXPECT_EQ(bounty->toolTip(), t.helper->bountyText(12));
    EXPECT_NE(bounty->toolTip(), t.scene->seatTooltip(1));
    EXPECT_EQ(t.seatItem(1, "seatBountyImage")->z(), 7109);
    EXPECT_EQ(t.seatItem(1, "seatBountyBgImage")->z(), 7108);
}

// A nick with markup shows its characters: the label is plain text and fetches nothing.
TEST(TableSceneSeats, AHostileNickShowsItsCharacters)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    const char* nick = "<b>x</b><img src=\"http://127.0.0.1:9/x\">";
    t.data->seats[7].others.namedPlaces["nick"] = CPosition(100, 100, 600, 20);
    t.sit(7, 77, nick);
    t.apply();
    t.scene->initScene();
    QQuickItem* label = t.seatItem(7, "seatNickText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(nick));
    EXPECT_EQ(label->property("textFormat").toInt(), 0);  // Text.PlainText
    EXPECT_TRUE(t.scene->seatTooltip(7).startsWith(CStringUtf8("<b>&lt;b&gt;x&lt;/b&gt;&lt;img src=&quot;")));
}

// Action 18 counts the cards still to draw; unknown codes take the default picture.
TEST(TableSceneSeats, ActionsShowTheirPictureAndText)
{
    SceneTable t(true, 'D');
    ASSERT_TRUE(t.opened);
    t.data->balloons[0] = solid(20, 10, Qt::cyan);
    t.data->balloons[3] = solid(22, 10, Qt::blue);
    t.data->seats[8].others.namedPlaces["action"] = CPosition(300, 300, 60, 14);
    t.sit(8, 88, "gina").cards.assign({-1, -1, -1});
    t.apply();
    const int pocket = t.helper->gameParameters().holeCards();
    t.data->setSeatTextAndValue(Poker::gui::ESeatCodedText::Action, 8, 18, CStringUtf8("Draw"));
    t.scene->initScene();
    QQuickItem* text = t.seatItem(8, "seatActionText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->z(), 7102);
    EXPECT_EQ(text->property("text").toString(), QString("Draws %1").arg(pocket - 3));
    ASSERT_NE(t.seatItem(8, "seatActionImage"), nullptr);
    EXPECT_EQ(t.seatItem(8, "seatActionImage")->width(), 20);

    t.data->setSeatTextAndValue(Poker::gui::ESeatCodedText::Action, 8, 3, CStringUtf8("Call"));
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(8, "seatActionImage")->width(), 22);
    EXPECT_EQ(t.seatItem(8, "seatActionText")->property("text").toString(), QString("Call"));

    t.data->setSeatTextAndValue(Poker::gui::ESeatCodedText::Action, 8, 999, CStringUtf8());
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(8, "seatActionImage"), nullptr);
    EXPECT_EQ(t.seatItem(8, "seatActionText"), nullptr);
}

// Stickers from the store, the default for a missing id, none beyond the places.
TEST(TableSceneSeats, StickersFallBackToTheDefaultPicture)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    t.data->defaultPlayerSticker = solid(9, 9, Qt::gray);
    t.services.stickers[1] = solid(11, 11, Qt::green);
    for (int k = 1; k <= 2; ++k)
        t.data->seats[9].others.namedPlaces["sticker-" + std::to_string(k)] = CPosition(500 + 20 * k, 100, 0, 0);
    Poker::CTablePlayerInfo row;
    row.m_playerId = 99;
    row.m_stickers = {1, 404, 5};
    t.model.tables().setSeatedPlayers(116, {row});
    t.sit(9, 99, "ivy");
    t.apply();
    t.scene->initScene();
    ASSERT_NE(t.seatItem(9, "seatPlayerStickerImage1"), nullptr);
    EXPECT_EQ(t.seatItem(9, "seatPlayerStickerImage1")->width(), 11);
    EXPECT_EQ(t.seatItem(9, "seatPlayerStickerImage1")->z(), 7109);
    ASSERT_NE(t.seatItem(9, "seatPlayerStickerImage2"), nullptr);
    EXPECT_EQ(t.seatItem(9, "seatPlayerStickerImage2")->width(), 9);
    EXPECT_EQ(t.seatItem(9, "seatPlayerStickerImage3"), nullptr);

    t.model.tables().setSeatedPlayers(116, {});
    t.scene->showWinnerPopups(false);
    EXPECT_EQ(t.seatItem(9, "seatPlayerStickerImage1"), nullptr);
}

// The balloon text shrinks by quarter points until it fits; the balloon is the one of its line
// count; a hidden chat or a muted sender shows none.
TEST(TableSceneSeats, ChatBalloonsShrinkTheFontUntilTheTextFits)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    Poker::gui::CSeatTemplateGraphicsData& tpl = t.data->seatTemplates[zad::test::kTemplatePlain];
    tpl.chatPopupImages = {solid(80, 20, Qt::white), solid(80, 34, Qt::white)};
    tpl.chatPopupFont.setPointSize(12);
    Poker::gui::CSeatGraphicsData& seat = t.data->seats[3];
    seat.chatImagePositions = {CPosition(200, 200, 0, 0), CPosition(200, 190, 0, 0)};
    seat.chatTextPositions = {CPosition(204, 202, 72, 16), CPosition(204, 192, 72, 30)};
    t.sit(3, 31, "talker");
    t.apply();
    t.scene->initScene();
    t.scene->setPlayerChatText(3, CStringUtf8("hi\n"));
    t.scene->drawPlayerChatPopup(3);
    ASSERT_NE(t.seatItem(3, "playerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupImage")->height(), 20);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupText")->z(), 2147483647.0);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupImage")->z(), 2147483646.0);

    t.scene->setPlayerChatText(3, CStringUtf8("a rather long line of chat that needs\nmore lines than one"));
    t.scene->drawPlayerChatPopup(3);
    ASSERT_NE(t.seatItem(3, "playerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupImage")->height(), 34);
    const QFont font = t.seatItem(3, "playerChatMsgPopupText")->property("font").value<QFont>();
    EXPECT_LT(font.pointSizeF(), 12.0);
    EXPECT_EQ(std::fmod(font.pointSizeF() * 4, 1.0), 0.0);

    t.services.muted.insert(31);
    t.scene->drawPlayerChatPopup(3);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupImage"), nullptr);
    EXPECT_EQ(t.seatItem(3, "playerChatMsgPopupText"), nullptr);
}

// Opacities: folded, sitting out and disconnected pairs for other players; an empty tournament
// seat takes "empty-tournament", an empty cash seat stays opaque.
TEST(TableSceneSeats, SeatOpacityFollowsTheStateAndTheTableKind)
{
    for (const bool tournament : {false, true})
    {
        SCOPED_TRACE(tournament ? "tournament" : "cash");
        SceneTable t(true, 'P', tournament ? 9 : 0);
        ASSERT_TRUE(t.opened);
        t.data->opacities = {0.5, 0.55, 0.6, 0.65, 1.0, 1.0, 0.7, 0.75, 0.3};
        t.sit(1, 11, "folder").flags = 0x2 | 0x8;
        t.sit(2, 12, "sleeper").flags = 0x1;
        t.sit(3, 13, "gone").flags = 0x2 | kDisconnectedBits;
        t.sit(4, 14, "me").flags = 0x2 | 0x8;
        t.state->clientIdx = 4;
        for (int s : {1, 2, 3, 4})
            t.data->seats[static_cast<std::size_t>(s)].pictureA = solid(30, 30, Qt::white);
        t.apply();
        t.scene->initScene();
        EXPECT_DOUBLE_EQ(t.seatItem(1, "seatBgImage")->opacity(), 0.5);
        EXPECT_DOUBLE_EQ(t.seatItem(1, "playersAvatarImage")->opacity(), 0.55);
        EXPECT_DOUBLE_EQ(t.seatItem(2, "seatBgImage")->opacity(), 0.6);
        EXPECT_DOUBLE_EQ(t.seatItem(3, "seatBgImage")->opacity(), 0.7);
        EXPECT_DOUBLE_EQ(t.seatItem(4, "seatBgImage")->opacity(), 1.0);
        EXPECT_DOUBLE_EQ(t.seatItem(0, "seatBgImage")->opacity(), tournament ? 0.3 : 1.0);
    }
}

}  // namespace

namespace
{

// "name z" per item of the seat, with the width of pictures and the text of labels, sorted.
std::vector<std::string> dumpSeat(SceneTable& t, int seat)
{
    std::vector<std::string> lines;
    for (const Poker::gui::CSceneItemEntry& e : t.seatHolder(seat).entries())
    {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(e.item);
        auto* quick = window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
        std::string line = std::string(e.name.c_str()) + (e.suffix.empty() ? "" : "/" + std::string(e.suffix.c_str()));
        if (quick == nullptr)
        {
            lines.push_back(line + " ?");
            continue;
        }
        line += " z" + std::to_string(static_cast<long long>(quick->z()));
        const QString text = quick->property("text").toString();
        line += text.isEmpty() ? " w" + std::to_string(static_cast<int>(quick->width())) : " \"" + text.toStdString() + "\"";
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Whole seats of fixture states, entry by entry.
TEST(TableSceneSeatDumps, FixtureStatesDrawTheItemsThePlayerStateAsks)
{
    struct Case
    {
        const char* what;
        std::uint32_t tournament;
        std::uint32_t flags;  // 0: an empty seat
        bool clientSeated;
        std::vector<std::string> expected;
    };
    const std::string frame = "seatFrameImage z5402 w";
    const std::vector<Case> cases = {
        {"empty, client not seated", 0, 0, false, {"seatBgImage z6999 w85", "seatEmptyText z7099 \"Sit here\""}},
        {"empty, client seated", 0, 0, true, {"seatBgImage z6999 w86", "seatEmptyText z7099 \"Free\""}},
        {"empty at a tournament, client not seated", 3, 0, false,
         {"seatBgImage z6999 w85", "seatEmptyText z7099 \"Free\""}},
        {"sitting out", 0, 0x1, false,
         {"playersAvatarImage z5400 w30", frame, "seatBgImage z6999 w82", "seatNickText z7003 \"zed\"",
          "seatSittingOutText z7102 \"Sitting out\""}},
        {"disconnected at a cash table", 0, 0x2 | kDisconnectedBits, false,
         {"seatBgImage z6999 w81", "seatDisconnectedText z5400 \"Disconnected\"", frame, "seatNickText z7003 \"zed\""}},
        {"disconnected at a tournament", 3, 0x2 | kDisconnectedBits, false,
         {"playersAvatarImage z5400 w30", "seatBgImage z6999 w81", "seatDisconnectedText z5400 \"Away\"", frame,
          "seatNickText z7003 \"zed\""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneTable t(true, 'P', c.tournament);
        ASSERT_TRUE(t.opened);
        if (c.clientSeated)
        {
            t.sit(0, 1, "me");
            t.state->clientIdx = 0;
        }
        if (c.flags != 0)
        {
            t.sit(2, 20, "zed").flags = c.flags;
            if (c.flags == 0x1)
                t.data->setSeatText(Poker::gui::ESeatText::Status, 2, CStringUtf8("Sitting out"));
            t.data->seats[2].others.namedPlaces["sitting-out"] = CPosition(300, 300, 80, 16);
            t.data->seats[2].pictureA = solid(30, 30, Qt::white);
        }
        t.apply();
        t.scene->initScene();
        std::vector<std::string> expected = c.expected;
        for (std::string& line : expected)
            if (line == frame)
                line += std::to_string(t.data->seatFramePictures[2].width());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(dumpSeat(t, 2), expected);
    }
}

}  // namespace

namespace
{

// While the seat's turn time runs the bar takes the nick's place; then the nick comes back.
TEST(TableSceneSeats, TheTimeBarTakesTheNicksPlaceWhileTheTurnRuns)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    auto bar = std::make_shared<Poker::gui::CTimeBar>();
    Poker::scl::CImageList cells;
    cells.load(solid(60, 8, Qt::green), 1, 1);
    bar->barImages = cells;
    bar->barPosition = CPosition(300, 60, 60, 8);
    bar->showText = true;
    bar->textPosition = CPosition(300, 70, 60, 14);
    t.data->seats[5].others.timeBar = bar;
    t.sit(5, 55, "eve");
    t.state->activeIdx = 5;
    t.apply();
    t.helper->setTurnDurationMs(30000);
    t.helper->startTurnClock();
    t.helper->updateTurnCountdown();
    t.scene->initScene();
    ASSERT_NE(t.seatItem(5, "seatTimeBarImage"), nullptr);
    EXPECT_EQ(t.seatItem(5, "seatTimeBarImage")->z(), 7000);
    ASSERT_NE(t.seatItem(5, "seatTimeBarText"), nullptr);
    EXPECT_EQ(t.seatItem(5, "seatNickText"), nullptr);

    t.state->activeIdx = 6;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(5, "seatTimeBarImage"), nullptr);
    EXPECT_EQ(t.seatItem(5, "seatTimeBarText"), nullptr);
    ASSERT_NE(t.seatItem(5, "seatNickText"), nullptr);
    EXPECT_EQ(t.seatItem(5, "seatNickText")->property("text").toString(), QString("eve"));
}

// Ratings without a picture and seats without an emoji draw nothing; the emoji takes its
// place's size on top of everything.
TEST(TableSceneSeats, RatingAndEmojiFollowThePlayer)
{
    SceneTable t;
    ASSERT_TRUE(t.opened);
    for (auto& [id, tpl] : t.data->seatTemplates)
    {
        (void)id;
        tpl.others.ratingImages.images().load(solid(3 * 12, 12, Qt::yellow), 3, 1);
    }
    t.data->seats[2].others.playerPlaces[2] = CPosition(250, 250, 0, 0);
    t.data->seats[2].others.chinesePlaces[12] = CPosition(260, 200, 24, 24);
    t.sit(2, 21, "rita").pr = 2;
    t.apply();
    t.scene->initScene();
    ASSERT_NE(t.seatItem(2, "seatRatingImage"), nullptr);
    EXPECT_EQ(t.seatItem(2, "seatRatingImage")->width(), 12);
    EXPECT_EQ(t.seatItem(2, "seatRatingImage")->z(), 7000);
    EXPECT_EQ(t.seatItem(2, "seatEmojiAnimation"), nullptr);

    t.data->seatEmojiImages[2] = solid(48, 48, Qt::red);
    t.state->seats[2].pr = 0;
    t.apply();
    t.scene->redrawAll();
    EXPECT_EQ(t.seatItem(2, "seatRatingImage"), nullptr);
    QQuickItem* emoji = t.seatItem(2, "seatEmojiAnimation");
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->width(), 24);
    EXPECT_EQ(emoji->height(), 24);
    EXPECT_EQ(emoji->z(), 2147483647.0);
}

}  // namespace

}  // namespace zad_table_scene_seats_test
