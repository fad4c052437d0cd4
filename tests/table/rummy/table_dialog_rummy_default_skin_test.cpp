// The rummy table window over the default skin the program ships: every node its set-up reads is
// in the skin, and a hand split into groups draws with the add-here buttons over the groups the
// selection is not in, beside the practice points panel; the end of a deal shows the results with
// the winning line highlighted and the hands drawn, and at a pool table the split offer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skin_gaps.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/button.h"
#include "scl/graphics_text.h"
#include "scl/form.h"
#include "scl/position.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_discarded_cards_panel.h"
#include "table/rummy/table_rummy_game_progress_panel.h"
#include "table/rummy/table_rummy_manual_split_panel.h"
#include "table/rummy/table_rummy_practice_points_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "table/rummy/table_rummy_score_board_panel.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_rummy_default_skin_test
{

namespace
{

using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

// The colour of a button face of the shipped skin's bar buttons is far from the felt's: a pixel
// inside a shown add-here button is not the table's dark background.
bool looksLikeButton(const QImage& picture, const QPoint& point)
{
    if (!picture.rect().contains(point))
        return false;
    const QColor colour = picture.pixelColor(point);
    return colour.red() + colour.green() + colour.blue() > 90;
}

// The text a control shows; empty for a control without a live window.
std::string shownText(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    if (ITableDialogCommon::isLive(control))
        ITableDialogCommon::windowOf(control)->getText(text);
    return text.c_str();
}

struct WidgetsEnd
{
    using Window = Poker::forms::CWidgetTableDialogRummy;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = Poker::forms::CQuickTableDialogRummy;
    static constexpr const char* kName = "quick";
};
struct EndNames
{
    template <typename End>
    static std::string GetName(int)
    {
        return End::kName;
    }
};

template <typename End>
// The shipped skins and texts are loaded for each suite: the folder's other tests load the test
// skin into the same shared managers, and their texts, which the shipped ones would shadow, are
// given back afterwards.
class RummyTableDefaultSkinTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::ensureSceneApplication();
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            savedTexts() = global.bundle;
        }
        pokertabletest::loadShippedSkins(std::string(ZAD_CLIENT_CONTENT) + "/");
    }
    static void TearDownTestSuite()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle = savedTexts();
    }

private:
    static CStringBundle& savedTexts()
    {
        static CStringBundle texts;
        return texts;
    }
};
using Ends = testing::Types<WidgetsEnd, QuickEnd>;
// The seats' labels whose tool tip is not held hidden, by item name; empty when all are (and the
// seats have labels).
std::string uncoveredSeatTips(Poker::gui::CTableQuickSceneBase& scene, std::initializer_list<int> seats)
{
    std::string open;
    int labels = 0;
    for (const int seat : seats)
    {
        Poker::gui::CSceneItemsHolder* items = scene.seatItems(seat);
        if (items == nullptr)
            return "no seat " + std::to_string(seat);
        for (const Poker::gui::CSceneItemEntry& entry : items->entries())
        {
            auto* control = dynamic_cast<Poker::scl::IWindow*>(entry.item);
            QObject* item = control != nullptr ? control->object() : nullptr;
            if (item == nullptr || !item->property("toolTipCovered").isValid())
                continue;
            ++labels;
            if (!item->property("toolTipCovered").toBool())
                open += std::to_string(seat) + ":" + entry.name.c_str() + " ";
        }
    }
    return labels == 0 ? std::string("no seat labels") : open;
}

TYPED_TEST_SUITE(RummyTableDefaultSkinTest, Ends, EndNames);

// A pool deal in its drawing and discarding state, drawn by the window: the client's thirteen
// cards at seat 0, the rival's hidden ones at seat 3.
template <typename Window>
void dealToDraw(Window& window, const Poker::CTableInfo& info)
{
    // A state of the table's own seat count: another count rebuilds the layout.
    auto state = std::make_shared<Poker::CRummyClientGameState>(info.m_seats);
    state->tableId = info.m_id;
    state->gameId = 5;
    state->gameType = 'W';
    state->tableState = 1;
    state->rummyState = 2;
    state->clientIdx = 0;
    state->wildJoker = 20;
    state->openDeck.push_back({33, 3});
    for (const std::uint32_t seat : {0u, 3u})
    {
        Poker::CClientSeat& record = state->seats[seat];
        record.id = 70 + seat;
        record.nk = CStringUtf8(seat == 0 ? "me" : "rival");
        record.flags = Poker::CBaseSeat::kInHand;
        record.cash = 1000;
    }
    state->seats[0].cards = Poker::CCardsSet(std::vector<std::int32_t>{0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52});
    state->seats[3].cards = Poker::CCardsSet(std::vector<std::int32_t>(13, -1));
    window.gameData()->setGameState(state);
    window.parseGraphicData(true);
    window.onGameStateChanged(true, false);
}

TYPED_TEST(RummyTableDefaultSkinTest, AHandInGroupsDrawsWithItsAddHereButtons)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::gui::clearSkinGaps();
    Poker::CTableInfo info = tablewindowtest::tableOf(8801);
    info.m_gameType = 'W';
    info.m_flags |= 0x100000;
    model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
    window->setAutoDelete(false);
    window->createGameData(info, 0, false);
    window->setAnimation(false);
    ASSERT_TRUE(zad::test::openHost(*window, QSize(800, 600)));
    QCoreApplication::processEvents();
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
    ASSERT_EQ(window->m_btnAddHere.size(), 6u);

    dealToDraw(*window, info);
    // Leaving while the hand is played asks in the skin's words, not by the text's key.
    EXPECT_EQ(std::string(window->confirmLeave().c_str()),
              "Your hand is being played. Leaving the table now counts as a drop. Leave anyway?");

    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->clientCards.size(), 13u);
    // Three groups: the first four cards, the next four, the rest.
    for (std::int32_t i = 0; i < 4; ++i)
        hand->selectCard(i);
    window->onClick(window->m_btnGroup.get());
    for (std::int32_t i = 0; i < 4; ++i)
        hand->selectCard(i);
    window->onClick(window->m_btnGroup.get());
    ASSERT_EQ(hand->groupCount(), 3);
    hand->selectCard(12);
    window->redrawClientCards();
    window->updateCardButtons();
    QCoreApplication::processEvents();

    // A practice table: the points panel shows beside the hand.
    ASSERT_NE(window->m_practicePointsPanel, nullptr);
    EXPECT_FALSE(window->m_practicePointsPanel->panelWindow()->isHidden());
    const std::set<std::int32_t> chosen = hand->selectedGroups();
    ASSERT_EQ(chosen.size(), 1u);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/rummy_table_default_skin_" + TypeParam::kName + ".png");
    // The skin has every text the window shows: no key stands on the table.
    for (Poker::scl::CControlBitmap* control :
         {static_cast<Poker::scl::CControlBitmap*>(window->m_btnSort.get()),
          static_cast<Poker::scl::CControlBitmap*>(window->m_btnGroup.get()),
          static_cast<Poker::scl::CControlBitmap*>(window->m_btnAddHere[0].get()),
          static_cast<Poker::scl::CControlBitmap*>(window->m_chkAutoDrop.get()),
          static_cast<Poker::scl::CControlBitmap*>(window->m_lblPoolType.get())})
    {
        const std::string text = shownText(control);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("dlg."), std::string::npos) << text;
    }
    for (std::int32_t group = 0; group < 6; ++group)
    {
        Poker::scl::CControlBitmap* button = window->m_btnAddHere[static_cast<std::size_t>(group)].get();
        const bool expected = group < 3 && chosen.count(group) == 0;
        ASSERT_TRUE(ITableDialogCommon::isLive(button));
        Poker::scl::IWindow* control = ITableDialogCommon::windowOf(button);
        EXPECT_EQ(!control->isHidden(), expected) << group;
        if (!expected)
            continue;
        // Centred over its group, and drawn there.
        const Poker::scl::CPosition place = control->windowRect();
        const Poker::scl::CPosition cards = hand->groupRect(group);
        EXPECT_NEAR(place.centerX(), cards.centerX(), 1) << group << " " << cards.left() << "-" << cards.right();
        EXPECT_TRUE(looksLikeButton(picture, place.center())) << group;
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window of that table over the shipped skin, built at 800 × 600.
template <typename Window>
std::unique_ptr<Window> openShipped(Poker::cdm::CClientDataModel& model, Poker::gui::CPokerDialogsHolder& holder,
                                    const Poker::CTableInfo& info)
{
    model.tables().setTablePermanent(info.m_id, info);
    auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
    window->setAutoDelete(false);
    window->createGameData(info, 0, false);
    window->setAnimation(false);
    EXPECT_TRUE(zad::test::openHost(*window, QSize(800, 600)));
    QCoreApplication::processEvents();
    return window;
}

// A pool table of that id over the shipped skin, a practice table or not, dealt to its drawing and
// discarding state.
template <typename Window>
std::unique_ptr<Window> openDealt(Poker::cdm::CClientDataModel& model, Poker::gui::CPokerDialogsHolder& holder,
                                  std::uint32_t id, bool practice)
{
    Poker::CTableInfo info = tablewindowtest::tableOf(id);
    info.m_gameType = 'W';
    if (practice)
        info.m_flags |= 0x100000;
    auto window = openShipped<Window>(model, holder, info);
    dealToDraw(*window, info);
    return window;
}

// Five one-card groups beside the rest of the hand, a card of the last chosen: each add-here
// button over a small group stands over its own group's centre and none lies over another (every
// other one a row up), each drawn.
TYPED_TEST(RummyTableDefaultSkinTest, AddHereButtonsOverSmallNeighbouringGroupsStayApart)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8804, false);
    ASSERT_EQ(window->m_btnAddHere.size(), 6u);
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->clientCards.size(), 13u);
    hand->setArrangement({0, -1, 1, -1, 2, -1, 3, -1, 4, -1, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_EQ(hand->groupCount(), 6);
    hand->selectCard(12);
    window->redrawClientCards();
    window->updateCardButtons();
    QCoreApplication::processEvents();
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/rummy_table_add_here_" + TypeParam::kName + ".png");

    std::vector<Poker::scl::CPosition> places;
    for (std::int32_t group = 0; group < 5; ++group)
    {
        Poker::scl::CControlBitmap* button = window->m_btnAddHere[static_cast<std::size_t>(group)].get();
        ASSERT_TRUE(ITableDialogCommon::isLive(button));
        Poker::scl::IWindow* control = ITableDialogCommon::windowOf(button);
        ASSERT_FALSE(control->isHidden()) << group;
        places.push_back(control->windowRect());
        EXPECT_TRUE(looksLikeButton(picture, places.back().center())) << group;
    }
    Poker::scl::IWindow* unused = ITableDialogCommon::windowOf(window->m_btnAddHere[5].get());
    EXPECT_TRUE(unused->isHidden());
    // Each over its own group, none over another.
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_NEAR(places[i].centerX(), hand->groupRect(static_cast<std::int32_t>(i)).centerX(), 1) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(places[i].toRect().intersects(places[j].toRect()))
                << "the add-here buttons " << j << " and " << i << " lie over one another";
    }
    // The skin's place, where the unused button stays, is kept where a button lies clear of the
    // others: the first one's.
    EXPECT_EQ(places[0].top(), unused->windowRect().top());
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each rummy turn's buttons of the shipped skin show the actions' texts whole, as the room names
// them in its converters (the room sends the built-in texts): at 11 points bold the draw, "Draw
// from closed" and "Draw from opened", was cut to "Draw from cl…" in its button.
TYPED_TEST(RummyTableDefaultSkinTest, TheTurnsActionButtonsShowTheActionsTextsWhole)
{
    using Window = typename TypeParam::Window;
    initValueTextConverters();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8807, false);
    // The turn's three steps: draw or drop, discard or finish, declare; the buttons shown (discard
    // and finish share one, which the discard takes).
    struct Step
    {
        std::vector<std::int32_t> offered;
        std::vector<std::int32_t> shown;
    };
    for (const Step& step : {Step{{32, 34, 33}, {32, 33, 34}}, Step{{31, 35}, {31}}, Step{{30}, {30}}})
    {
        const std::vector<std::int32_t>& offered = step.offered;
        auto state = std::make_shared<Poker::CRummyClientGameState>(
            *std::dynamic_pointer_cast<const Poker::CRummyClientGameState>(window->gameData()->gameState()));
        state->activeIdx = 0;
        state->available = std::set<std::int32_t>(offered.begin(), offered.end());
        window->gameData()->setGameState(state);
        window->SetActionControls(true);
        QCoreApplication::processEvents();
        std::vector<std::int32_t> shown;
        for (const std::unique_ptr<Poker::gui::IActionButton>& action : window->m_actionButtons)
        {
            auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
            Poker::scl::IWindow* control = button != nullptr ? button->buttonWindow() : nullptr;
            if (control == nullptr || !control->isValid() || control->isHidden() || action->currentAction() == 0)
                continue;
            shown.push_back(action->currentAction());
            CStringUtf8 caption;
            control->getText(caption);
            const QString text = QString::fromUtf8(caption.c_str()).trimmed();
            EXPECT_EQ(text.toStdString(), ::PlayerAction.item(action->currentAction()).text.c_str());
            const int room = button->textRect(QRect()).width();
            EXPECT_LE(QFontMetrics(control->font().font()).horizontalAdvance(text), room)
                << "\"" << text.toStdString() << "\" takes "
                << QFontMetrics(control->font().font()).horizontalAdvance(text) << " px of the button's " << room;
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, step.shown);
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another player's draw shows on his seat in the room's words, whole: "Draw from closed" was cut to
// "Draw from clos…" in the seat's action line at 10 points bold.
TYPED_TEST(RummyTableDefaultSkinTest, ASeatShowsADrawsTextWhole)
{
    using Window = typename TypeParam::Window;
    initValueTextConverters();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8809, false);
    ASSERT_NE(window->scene(), nullptr);
    for (const std::int32_t action : {34, 33, 32, 30})
    {
        window->showSeatAction(3, action);
        window->scene()->drawAllSeatActions(false);
        QCoreApplication::processEvents();
        Poker::gui::CSceneItemsHolder* items = window->scene()->seatItems(3);
        ASSERT_NE(items, nullptr);
        auto* text = dynamic_cast<Poker::scl::IWindow*>(items->item(CStringUtf8("seatActionText")));
        ASSERT_NE(text, nullptr) << action;
        CStringUtf8 shown;
        text->getText(shown);
        EXPECT_EQ(std::string(shown.c_str()), ::PlayerAction.item(action).text.c_str());
        const int width = QFontMetrics(text->font().font()).horizontalAdvance(QString::fromUtf8(shown.c_str()));
        EXPECT_LE(width, text->windowRect().width)
            << "\"" << shown.c_str() << "\" takes " << width << " px of the seat's " << text->windowRect().width;
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()))
                .save(QString::fromUtf8(keep) + "/rummy_seat_action_" + QString::number(action) + "_" + TypeParam::kName +
                      ".png");
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The card drawn into a hand of five groups stays within the skin's hand place: the hand's last
// card ran 12 px past it, under the seat box at its right, and a click on its lower part went to
// the seat.
TYPED_TEST(RummyTableDefaultSkinTest, AHandOfFiveGroupsAndTheCardDrawnStaysInItsPlace)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8811, false);
    auto drawn = std::make_shared<Poker::CRummyClientGameState>(
        *std::dynamic_pointer_cast<const Poker::CRummyClientGameState>(window->gameData()->gameState()));
    drawn->seats[0].cards =
        Poker::CCardsSet(std::vector<std::int32_t>{0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52, 11});
    window->gameData()->setGameState(drawn);
    window->parseGraphicData(true);
    window->onGameStateChanged(true, false);
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->clientCards.size(), 14u);
    ASSERT_GT(hand->handWidthLimit, 0);
    // Four groups of the dealt cards and the card drawn at the end of the last.
    hand->setArrangement({0, 1, 2, 3, -1, 4, 5, 6, -1, 7, 8, -1, 9, 10, -1, 11, 12, 13});
    ASSERT_EQ(hand->groupCount(), 5);
    window->redrawClientCards();
    QCoreApplication::processEvents();
    const Poker::scl::CPosition& area = hand->handArea;
    EXPECT_LE(area.width, hand->handWidthLimit);
    // The place is centred where the hand is.
    const std::int32_t centre = area.left() + area.width / 2;
    const std::int32_t half = (hand->handWidthLimit + 1) / 2;
    for (const Poker::gui::CRummyCardRecord& card : hand->clientCards)
    {
        EXPECT_GE(card.rect.left(), centre - half) << card.code;
        EXPECT_LE(card.rect.right(), centre + half) << "the card " << card.code << " runs past the hand's place";
    }
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(window.get()))
            .save(QString::fromUtf8(keep) + "/rummy_hand_of_five_groups_" + TypeParam::kName + ".png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// At a practice table each group of the hand has its mark with the group's kind under it: every
// text whole, the longest (a pure sequence's) too, neighbouring texts apart and the marks of
// neighbouring groups of three apart.
TYPED_TEST(RummyTableDefaultSkinTest, TheGroupMarksShowTheirKindsWhole)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8805, true);
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->clientCards.size(), 13u);
    // 2-3-4 of clubs and 8-9-10 of hearts (pure), jack to king of spades with the joker and the
    // wild seven of diamonds (a sequence), then the five and six of diamonds (neither).
    hand->setArrangement({0, 1, 2, -1, 6, 7, 8, -1, 9, 10, 11, 12, 5, -1, 3, 4});
    window->redrawClientCards();
    QCoreApplication::processEvents();
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    const QImage picture = pokertabletest::grabTableWindow(*native);
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/rummy_table_group_marks_" + TypeParam::kName + ".png");
    ASSERT_NE(window->scene(), nullptr);
    Poker::gui::CSceneItemsHolder* items = window->scene()->tableItems();
    ASSERT_NE(items, nullptr);
    const std::vector<std::string> kinds{"Pure seq.", "Pure seq.", "Sequence", "Invalid"};
    std::vector<Poker::scl::CPosition> marks;
    std::vector<Poker::scl::CPosition> texts;
    for (std::uint32_t g = 0; g < kinds.size(); ++g)
    {
        auto* text = dynamic_cast<Poker::scl::IWindow*>(items->item(CStringUtf8("cardGroupsValidityText"), g));
        auto* mark = dynamic_cast<Poker::scl::IWindow*>(items->item(CStringUtf8("cardGroupsValidityBgImage"), g));
        ASSERT_NE(text, nullptr) << g;
        ASSERT_NE(mark, nullptr) << g;
        CStringUtf8 shown;
        text->getText(shown);
        EXPECT_EQ(std::string(shown.c_str()), kinds[g]) << g;
        Poker::scl::CGraphicsText whole(kinds[g] == "Invalid" ? hand->invalidGroupText : hand->validGroupText);
        whole.setText(shown);
        Poker::scl::CSize size(0, 0);
        whole.contentSize(size);
        EXPECT_GE(text->windowRect().width, size.width) << "the mark's text \"" << kinds[g] << "\" is cut";
        marks.push_back(mark->windowRect());
        texts.push_back(text->windowRect());
    }
    EXPECT_LE(marks[0].right(), marks[1].left()) << "the marks of two groups of three lie over one another";
    for (std::size_t g = 1; g < texts.size(); ++g)
        EXPECT_FALSE(texts[g].toRect().intersects(texts[g - 1].toRect())) << "the texts of the marks " << g - 1
                                                                          << " and " << g << " lie over one another";
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The practice points panel, full and mini, lights a label once the hand holds its group: each
// label's text fits its place in the lit font too (bold, "Second sequence" and "Ready to finish"
// ran past their places, and the panel has no room to grow beside the seat box).
TYPED_TEST(RummyTableDefaultSkinTest, ThePracticePanelsLabelsFitTheirPlacesWhenLit)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8806, true);
    for (const bool mini : {false, true})
    {
        window->setPracticePanelVariant(mini);
        QCoreApplication::processEvents();
        auto* panel = dynamic_cast<Poker::forms::ITableRummyPracticePointsPanel*>(window->m_practicePointsPanel);
        ASSERT_NE(panel, nullptr) << mini;
        ASSERT_EQ(panel->isMini(), mini);
        const QFontMetrics lit(panel->activeLabelFont().font());
        std::vector<Poker::scl::IStatic*> labels{panel->finishLabel()};
        for (std::size_t i = 0; i < 4; ++i)
            labels.push_back(panel->label(i));
        int checked = 0;
        for (Poker::scl::IStatic* label : labels)
        {
            if (!ITableDialogCommon::isLive(label))
                continue;
            Poker::scl::IWindow* control = ITableDialogCommon::windowOf(label);
            CStringUtf8 text;
            control->getText(text);
            ++checked;
            EXPECT_LE(lit.horizontalAdvance(QString::fromUtf8(text.c_str())), control->windowRect().width)
                << (mini ? "mini: " : "full: ") << text.c_str();
        }
        EXPECT_EQ(checked, mini ? 1 : 5);
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The practice points panel, full and mini, stands clear of the table's chat tabs under it (the
// full panel and the mini one ran 6 px into the row of Chat, Notes, Stats, Info and More), and
// shows whole on the table.
TYPED_TEST(RummyTableDefaultSkinTest, ThePracticePanelsStandClearOfTheChatTabs)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8808, true);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    const QRect table = native->clientRect().toRect();
    for (const bool mini : {false, true})
    {
        window->setPracticePanelVariant(mini);
        QCoreApplication::processEvents();
        ASSERT_NE(window->m_practicePointsPanel, nullptr) << mini;
        Poker::scl::IWindow* panel = window->m_practicePointsPanel->panelWindow();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->isHidden()) << mini;
        const QRect place = panel->windowRect().toRect();
        EXPECT_TRUE(table.contains(place)) << mini;
        int tabs = 0;
        for (Poker::scl::CControlBitmap* tab :
             {static_cast<Poker::scl::CControlBitmap*>(window->m_btnTabChat.get()),
              static_cast<Poker::scl::CControlBitmap*>(window->m_btnTabNotes.get()),
              static_cast<Poker::scl::CControlBitmap*>(window->m_btnTabStat.get()),
              static_cast<Poker::scl::CControlBitmap*>(window->m_btnTabInfo.get()),
              static_cast<Poker::scl::CControlBitmap*>(window->m_btnExpandChat.get())})
        {
            if (!ITableDialogCommon::isLive(tab))
                continue;
            ++tabs;
            const QRect button = ITableDialogCommon::windowOf(tab)->windowRect().toRect();
            EXPECT_FALSE(place.intersects(button))
                << (mini ? "mini: " : "full: ") << "the panel " << place.top() << "-" << place.bottom()
                << " lies over the chat tab " << shownText(tab) << " at " << button.top() << "-" << button.bottom();
        }
        EXPECT_EQ(tabs, 5);
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            pokertabletest::grabTableWindow(*native).save(QString::fromUtf8(keep) + "/rummy_practice_panel_" +
                                                         (mini ? "mini_" : "full_") + TypeParam::kName + ".png");
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The last deal of a deals batch ends: the results panel of the shipped skin shows both seats,
// the winner's line in the highlight colour and his hand drawn in the cards cell; at a pool table
// with shares the split offer opens over it. Every node the panels read is in the skin and no
// text key stands on screen.
TYPED_TEST(RummyTableDefaultSkinTest, TheEndOfADealShowsItsResultsAndTheSplitOffer)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    for (const std::int32_t game : {'V', 'W'})
    {
        Poker::gui::clearSkinGaps();
        Poker::CTableInfo info = tablewindowtest::tableOf(game == 'V' ? 8802 : 8803);
        info.m_gameType = game;
        auto window = openShipped<Window>(model, holder, info);

        auto state = std::make_shared<Poker::CRummyClientGameState>(info.m_seats);
        state->tableId = info.m_id;
        state->gameId = 6;
        state->gameType = game;
        state->tableState = 1;
        state->rummyState = 4;
        state->clientIdx = 0;
        state->wildJoker = 20;
        state->pausedSec = 10;
        state->batchIndex = 2;
        state->batchCount = 2;
        Poker::CRummyHandResults deal(2);
        for (const std::uint32_t seat : {0u, 3u})
        {
            Poker::CClientSeat& record = state->seats[seat];
            record.id = 70 + seat;
            record.nk = CStringUtf8(seat == 0 ? "me" : "rival");
            record.flags = Poker::CBaseSeat::kInHand;
            record.cash = 1000;
            Poker::CCardsSet cards(std::vector<std::int32_t>{0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52});
            cards.addPart(4);
            cards.addPart(4);
            cards.addPart(5);
            record.cards = cards;
            deal.m_results[seat].type = seat == 0 ? (game == 'W' ? 6 : 0) : 1;
            deal.m_results[seat].score = seat == 0 ? 0 : 45;
            deal.m_results[seat].funds = seat == 0 ? 900 : -900;
        }
        state->handResults.push_back(deal);
        if (game == 'W')
            state->sharedPrizes = {500, 0, 0, 400, 0, 0};
        window->gameData()->setGameState(state);
        window->parseGraphicData(true);
        window->onGameStateChanged(true, false);
        QCoreApplication::processEvents();

        auto* results = dynamic_cast<Poker::forms::ITableRummyResultsPanel*>(window->m_resultsPanel);
        ASSERT_NE(results, nullptr) << char(game);
        ASSERT_EQ(results->rows().size(), 2u);
        // The seats under the results hide their tool tips: the tip of the seat the pointer rested
        // on stayed over the panel and after it.
        ASSERT_NE(window->scene(), nullptr);
        EXPECT_EQ(uncoveredSeatTips(*window->scene(), {0, 3}), "");
        EXPECT_EQ(shownText(results->nextGameLabel()), "Next game in 10 sec");
        EXPECT_EQ(results->splitPanel() != nullptr, game == 'W');
        for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
            EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
        const QImage picture = pokertabletest::grabTableWindow(*native);
        ASSERT_FALSE(picture.isNull());
        if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
            picture.save(QString::fromUtf8(keep) + "/rummy_results_default_skin_" + char(game) + "_" + TypeParam::kName +
                         ".png");
        if (game == 'V')
        {
            // The list stands at (40, 114) of the table; its caption line is 36 high, a line 48.
            // The winner's line: the highlight beside the name, a card face in the cards cell.
            const QColor line = picture.pixelColor(270, 196);
            EXPECT_GT(line.red(), 180) << line.name().toStdString();
            EXPECT_LT(line.blue(), 130) << line.name().toStdString();
            const QColor face = picture.pixelColor(287, 175);
            EXPECT_GT(face.red() + face.green() + face.blue(), 600) << face.name().toStdString();
            // The hand's last card, the printed joker, is drawn from the face sheet as well (the
            // skin has no joker picture of its own).
            const QColor joker = picture.pixelColor(498, 190);
            EXPECT_GT(joker.red() + joker.green() + joker.blue(), 600) << joker.name().toStdString();
            // The loser's line keeps the list's own colours.
            EXPECT_LT(picture.pixelColor(270, 244).red(), 100);
        }
        else
        {
            auto* split = dynamic_cast<Poker::forms::ITableRummyManualSplitPanel*>(results->splitPanel());
            ASSERT_NE(split, nullptr);
            EXPECT_EQ(split->rows().size(), 2u);
            EXPECT_EQ(shownText(split->yesButton()), "Yes");
        }
        for (Poker::scl::CControlBitmap* control :
             {static_cast<Poker::scl::CControlBitmap*>(results->nextGameLabel()),
              static_cast<Poker::scl::CControlBitmap*>(results->cancelButton()),
              static_cast<Poker::scl::CControlBitmap*>(game == 'V' ? results->leaveButton() : results->splitButton())})
        {
            const std::string text = shownText(control);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("dlg."), std::string::npos) << text;
        }
        window->closeResultsPanel();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->m_resultsPanel, nullptr);
        EXPECT_EQ(uncoveredSeatTips(*window->scene(), {0, 3}), "");
        dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window's game progress button opens the shipped skin's progress panel on its discarded
// cards tab, the pile of one seat drawn overlapping across the strip; the score board tab draws
// each seat's points in the column under its name.
TYPED_TEST(RummyTableDefaultSkinTest, TheGameProgressButtonOpensItsTabs)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::gui::clearSkinGaps();
    Poker::CTableInfo info = tablewindowtest::tableOf(8804);
    info.m_gameType = 'V';
    auto window = openShipped<Window>(model, holder, info);
    ASSERT_TRUE(ITableDialogCommon::isLive(window->m_btnGameProgress.get()));

    auto state = std::make_shared<Poker::CRummyClientGameState>(info.m_seats);
    state->tableId = info.m_id;
    state->gameId = 8;
    state->gameType = 'V';
    state->tableState = 1;
    state->rummyState = 2;
    state->clientIdx = 0;
    for (const std::uint32_t seat : {0u, 3u})
    {
        Poker::CClientSeat& record = state->seats[seat];
        record.id = 70 + seat;
        record.nk = CStringUtf8(seat == 0 ? "me" : "rival");
        record.flags = Poker::CBaseSeat::kInHand;
        record.cards = Poker::CCardsSet(std::vector<std::int32_t>(13, -1));
        state->seatsAtBatchStart[static_cast<std::uint8_t>(seat)] = record.nk;
    }
    for (std::int32_t card = 0; card < 24; ++card)
        state->openDeck.push_back({card * 2, card % 6 == 0 ? 0u : 3u});
    for (std::int32_t hand = 1; hand <= 2; ++hand)
    {
        Poker::CRummyHandResults results(hand);
        results.m_results[0].won = 10 * hand;
        results.m_results[3].won = 3 * hand;
        state->handResults.push_back(results);
    }
    window->gameData()->setGameState(state);
    window->parseGraphicData(true);
    window->onGameStateChanged(true, false);
    window->onClick(window->m_btnGameProgress.get());
    QCoreApplication::processEvents();
    auto* progress = dynamic_cast<Poker::forms::ITableRummyGameProgressPanel*>(window->m_gameProgressPanel);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->selectedTab(), 14001);
    for (const Poker::gui::SkinGap& gap : Poker::gui::takeSkinGaps())
        EXPECT_NE(gap.kind, Poker::gui::SkinGapKind::kNode) << "the default skin lacks the node " << gap.what.c_str();
    for (std::int32_t tab : {14001, 14002, 14003})
    {
        const std::string text = shownText(progress->tabButton(tab));
        EXPECT_FALSE(text.empty()) << tab;
        EXPECT_EQ(text.find("dlg."), std::string::npos) << text;
    }

    // The rival's twenty discards need more than the strip: they overlap up to its right end.
    auto* discards = dynamic_cast<Poker::forms::ITableRummyDiscardedCardsPanel*>(progress->tabPanel(14001));
    ASSERT_NE(discards, nullptr);
    ASSERT_EQ(discards->rows().size(), 2u);
    ASSERT_EQ(discards->rows()[1].cards.size(), 20u);
    const QImage strip = discards->rowImage(1).pixmap().toImage();
    ASSERT_FALSE(strip.isNull());
    EXPECT_GT(qAlpha(strip.pixel(2, strip.height() / 2)), 0);
    EXPECT_GT(qAlpha(strip.pixel(strip.width() - 3, strip.height() / 2)), 0);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    QImage picture = pokertabletest::grabTableWindow(*native);
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/rummy_discards_default_skin_" + TypeParam::kName + ".png");
    // The strip stands at x 40 + 10 + 156 of the table, the rival's line below the header and the
    // client's line (y 90 + 32 + 24 + 48 + 24).
    const QColor face = picture.pixelColor(40 + 156 + 3, 90 + 32 + 24 + 48 + 24);
    EXPECT_GT(face.red() + face.green() + face.blue(), 600) << face.name().toStdString();

    progress->onClick(progress->tabButton(14003));
    QCoreApplication::processEvents();
    auto* scores = dynamic_cast<Poker::forms::ITableRummyScoreBoardPanel*>(progress->tabPanel(14003));
    ASSERT_NE(scores, nullptr);
    ASSERT_EQ(scores->layoutSeats(), 2);
    Poker::scl::ITouchedListView* list = scores->listView();
    const Poker::scl::CTouchedListViewItemLayout* name =
        list->headerCellLayout("").item(CStringUtf8("seat2of2"));
    const Poker::scl::CTouchedListViewItemLayout* points = list->cellLayout("").item(CStringUtf8("seat2of2"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(name->position.x, points->position.x);
    picture = pokertabletest::grabTableWindow(*native);
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/rummy_scoreboard_default_skin_" + TypeParam::kName + ".png");
    // Light text in the rival's column of the header and of the first line.
    auto inked = [&picture](int left, int top, int width, int height)
    {
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += picture.pixelColor(x, y).lightness() > 110 ? 1 : 0;
        return count;
    };
    const int column = 40 + points->position.x;
    EXPECT_GT(inked(column, 90 + 32, 60, 24), 5);
    EXPECT_GT(inked(column, 90 + 32 + 24, 60, 24), 5);
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

}  // namespace zad_table_dialog_rummy_default_skin_test

namespace zad_table_dialog_rummy_default_skin_test
{
namespace
{

// At a practice table every hint and every group mark's text has a box at least a line of its
// font tall, inside the picture under it: a text box clips what it holds, and shorter boxes cut
// the descenders off ("Wild ioker", the tails of "Pure seq.").
TYPED_TEST(RummyTableDefaultSkinTest, ThePracticeTextsHaveALineOfTheirFontInsideTheirPictures)
{
    using Window = typename TypeParam::Window;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    auto window = openDealt<Window>(model, holder, 8807, true);
    const Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    ASSERT_NE(hand, nullptr);
    const struct
    {
        const char* name;
        const Poker::scl::CGraphicsText* text;
        // The picture under it, placed on the table (a hint's) or where its text's place counts
        // from (a group mark's).
        Poker::scl::CPosition picture;
    } cases[] = {
        {"wild joker hint", &hand->jokerHelpText,
         {hand->jokerHelpBg.x, hand->jokerHelpBg.y, hand->jokerHelpBg.width(), hand->jokerHelpBg.height()}},
        {"closed deck hint", &hand->closedDeckHelpText,
         {hand->closedDeckHelpBg.x, hand->closedDeckHelpBg.y, hand->closedDeckHelpBg.width(),
          hand->closedDeckHelpBg.height()}},
        {"open deck hint", &hand->openedDeckHelpText,
         {hand->openedDeckHelpBg.x, hand->openedDeckHelpBg.y, hand->openedDeckHelpBg.width(),
          hand->openedDeckHelpBg.height()}},
        {"finish slot hint", &hand->finishSlotHelpText,
         {hand->finishSlotHelpBg.x, hand->finishSlotHelpBg.y, hand->finishSlotHelpBg.width(),
          hand->finishSlotHelpBg.height()}},
        {"valid group mark", &hand->validGroupText,
         {0, 0, hand->validGroupImage.width(), hand->validGroupImage.height()}},
        {"invalid group mark", &hand->invalidGroupText,
         {0, 0, hand->invalidGroupImage.width(), hand->invalidGroupImage.height()}},
    };
    for (const auto& c : cases)
    {
        const Poker::scl::CPosition& box = c.text->currentPosition;
        const int line = QFontMetrics(c.text->font().font()).height();
        EXPECT_GE(box.height, line) << c.name << ": a box of " << box.height << " px for a line of " << line;
        EXPECT_GE(box.top(), c.picture.top()) << c.name;
        EXPECT_LE(box.bottom(), c.picture.bottom()) << c.name << ": the text runs below its picture";
    }
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace zad_table_dialog_rummy_default_skin_test
