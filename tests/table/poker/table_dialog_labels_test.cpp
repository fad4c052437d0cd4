// The poker table window's labels and seat buttons on both back ends over the test skin: the
// draws label at draw games with its plural forms, the stand-pat box once no draw is left, the
// Chinese-poker confirm-playing, stand-up and sit-out buttons, the jackpot and insurance labels,
// and the sit-in that unticks the sit-out box; a grab of the labels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include "base/xml/xml_document.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/small_caches.h"
#include "gui/foreground_queue.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/window/table_dialog_impl_window.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_labels_test
{

namespace
{

using Poker::forms::ITableDialog;
using Poker::forms::ITableDialogCommon;
using zad::base::CStringUtf8;

using pokertabletest::live;
using pokertabletest::shown;
using pokertabletest::textOf;

template <typename B>
class LabelsWindow : public B
{
public:
    using B::B;
    void flash(bool on) override
    {
        if (on)
            ++flashes;
    }
    int flashes = 0;
};

struct WidgetsEnd
{
    using Window = LabelsWindow<Poker::forms::CWidgetTableDialog>;
    static constexpr const char* kName = "widgets";
};
struct QuickEnd
{
    using Window = LabelsWindow<Poker::forms::CQuickTableDialog>;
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
class PokerTableLabelsTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override { model.loginState().setLoggedIn(true); }

    std::unique_ptr<Window> open(std::int32_t gameType, std::uint32_t flags = 0)
    {
        if (Poker::gui::CGameDataHelper::isChineseGameType(gameType) && chineseSkin == nullptr)
            chineseSkin = std::make_unique<pokertabletest::SkinWithout>("table_chinese");
        Poker::CTableInfo info = tablewindowtest::tableOf(++id);
        info.m_gameType = gameType;
        info.m_flags |= flags;
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        EXPECT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        return window;
    }
    // A hand of the window's table: the client at seat 0 (255: watching) with its flags, another
    // player at seat 3; each seat in the hand holds `cards` cards.
    void setState(Window& window, std::int32_t tableState, std::uint32_t round, std::uint32_t client,
                  std::uint32_t clientFlags, std::size_t cards = 4, std::uint32_t gameId = 70)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->tableId = window.gameData()->tableInfo().m_id;
        state->gameId = gameId;
        state->roundN = round;
        state->gameType = window.gameData()->tableInfo().m_gameType;
        state->tableState = tableState;
        state->clientIdx = client;
        std::vector<std::int32_t> hand;
        for (std::size_t i = 0; i < cards; ++i) hand.push_back(static_cast<std::int32_t>(4 * i + 1));
        state->seats[0].id = 42;
        state->seats[0].flags = clientFlags;
        state->seats[0].cash = 1000;
        state->seats[0].cards.assign(hand);
        state->seats[3].id = 43;
        state->seats[3].flags = 0x2;
        state->seats[3].cash = 1000;
        state->seats[3].cards.assign(std::vector<std::int32_t>(cards, -1));
        window.gameData()->setGameState(state);
        window.onGameStateChanged(false, false);
    }

    std::unique_ptr<pokertabletest::SkinWithout> chineseSkin;
    std::uint32_t id = 6000;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
};

using BothEnds = testing::Types<WidgetsEnd, QuickEnd>;
TYPED_TEST_SUITE(PokerTableLabelsTest, BothEnds, EndNames);

// The draws text takes the plural form of the language for n: "en" one form for 1 and one for
// the rest, "ru" a third one for 2 to 4; n goes in as an integer.
TYPED_TEST(PokerTableLabelsTest, TheDrawsTextTakesThePluralFormOfTheLanguage)
{
    auto window = this->open('B');
    struct Row
    {
        const char* language;
        std::int32_t n;
        const char* text;
    };
    const Row rows[] = {
        {"en", 0, "Left: 0"}, {"en", 1, "One: 1"}, {"en", 2, "Left: 2"}, {"en", 5, "Left: 5"},
        {"ru", 0, "Left: 0"}, {"ru", 1, "One: 1"}, {"ru", 2, "Few: 2"},  {"ru", 5, "Left: 5"},
        {"ru", 21, "One: 21"}, {"ru", 12, "Left: 12"},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(ITableDialog::drawsRemainText(*window, CStringUtf8(row.language), row.n).c_str(),
                  std::string(row.text))
            << row.language << " " << row.n;
    }
}

// Badugi: three draws left in the first betting round, two in round 3, none after the last
// draw (the stand-pat box then goes, unticked); the label shows only while a hand runs with the
// client seated; at Pineapple it stays hidden and its text is left alone.
TYPED_TEST(PokerTableLabelsTest, TheDrawsLabelCountsTheDrawsLeft)
{
    auto window = this->open('B');
    Poker::scl::IStatic* label = window->m_lblDrawsRemained.get();
    ASSERT_TRUE(live(label));
    const CStringUtf8 language = Poker::gui::currentLanguageTag();
    struct Row
    {
        std::int32_t tableState;
        std::uint32_t round;
        std::uint32_t client;
        bool visible;
        std::int32_t n;
    };
    const Row rows[] = {
        {1, 1, 0, true, 3}, {1, 3, 0, true, 2}, {1, 1, 255, false, 3}, {0, 1, 0, false, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.tableState) + " round " + std::to_string(row.round) + " client " +
                     std::to_string(row.client));
        this->setState(*window, row.tableState, row.round, row.client, 0x2);
        EXPECT_EQ(shown(label), row.visible);
        EXPECT_EQ(textOf(label), ITableDialog::drawsRemainText(*window, language, row.n).c_str());
        EXPECT_NE(textOf(label).find(std::to_string(row.n)), std::string::npos) << textOf(label);
    }
    if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
    {
        this->setState(*window, 1, 1, 0, 0x2);
        pokertabletest::grabTableWindow(*window).save(QString::fromUtf8(dir) + "/draws-" + TypeParam::kName + ".png");
    }

    // No draw left: the stand-pat box goes unticked.
    Poker::scl::ICheckBox* standPat = window->m_chkStandPat.get();
    ASSERT_TRUE(live(standPat));
    ITableDialogCommon::windowOf(standPat)->setVisible(true);
    standPat->setChecked(true, false);
    this->setState(*window, 1, 7, 0, 0x2);
    EXPECT_FALSE(shown(standPat));
    EXPECT_FALSE(standPat->isChecked());

    auto pineapple = this->open('J');
    Poker::scl::IStatic* hidden = pineapple->m_lblDrawsRemained.get();
    if (live(hidden))
    {
        ITableDialogCommon::windowOf(hidden)->setText(CStringUtf8("untouched"));
        this->setState(*pineapple, 1, 1, 0, 0x2, 3);
        EXPECT_FALSE(shown(hidden));
        EXPECT_EQ(textOf(hidden), "untouched");
    }
}

// Chinese poker: a seat to confirm between hands shows the confirm button and shows stand-up and
// sit-out; other seat states hide what they must. Showing the confirm button draws the player's
// eye: with "AutoOpenTable" the table is queued to come forward, without it an inactive table
// flashes; a button already shown draws nothing more.
TYPED_TEST(PokerTableLabelsTest, ChineseSeatButtonsFollowTheSeat)
{
    auto window = this->open('F');
    Poker::scl::IButton* confirm = window->m_btnConfirmPlaying.get();
    Poker::scl::IButton* standUp = window->m_btnStandUp.get();
    Poker::scl::IButton* sitOut = window->m_btnSitOut.get();
    ASSERT_TRUE(live(confirm) && live(standUp) && live(sitOut));
    struct Row
    {
        const char* what;
        std::int32_t tableState;
        std::uint32_t client;
        std::uint32_t flags;
        bool confirmShown;
        bool seatButtons;
    };
    const Row rows[] = {
        {"to confirm", 0, 0, 0x2000000, true, true},
        {"to confirm with a short stack", 0, 0, 0x6000000, false, false},
        {"seated between hands", 0, 0, 0x0, false, true},
        {"in the hand", 1, 0, 0x2, false, false},
        {"folded during the hand", 1, 0, 0xA, false, true},
        {"away", 0, 0, 0x1, false, false},
        {"reserved", 0, 0, 0x80, false, false},
        {"watching", 0, 255, 0x0, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->setState(*window, row.tableState, 1, row.client, row.flags, 5);
        EXPECT_EQ(shown(confirm), row.confirmShown);
        EXPECT_EQ(shown(standUp), row.seatButtons);
        EXPECT_EQ(shown(sitOut), row.seatButtons);
    }

    auto* form = static_cast<Poker::scl::IForm*>(window.get());
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    this->setState(*window, 0, 1, 0, 0x2000000, 5);
    queue.remove(form);
    window->setAutoOpenTable(true);
    ITableDialogCommon::windowOf(confirm)->setVisible(false);
    window->updateStandUpButton();
    EXPECT_TRUE(shown(confirm));
    EXPECT_TRUE(queue.isQueued(form));
    queue.remove(form);
    window->updateStandUpButton();
    EXPECT_FALSE(queue.isQueued(form)) << "already shown";

    window->setAutoOpenTable(false);
    ITableDialogCommon::windowOf(confirm)->setVisible(false);
    window->flashes = 0;
    window->updateStandUpButton();
    EXPECT_FALSE(queue.isQueued(form));
    EXPECT_EQ(window->flashes, form->isActiveForm(false) ? 0 : 1);
}

// The jackpot label shows the room's jackpot as money of the configured jackpot money type.
TYPED_TEST(PokerTableLabelsTest, TheJackpotLabelShowsTheRoomsJackpot)
{
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<mini-config><property-str name=\"JackpotMoneyType\" value=\"mt.money-17\"/>"
                               "<custom-options/><rate-table/></mini-config>"));
    this->model.miniConfig().load(document.root());
    Poker::cdm::CLobbyStats stats;
    stats.jackpots[CStringUtf8("badBeatJackpot")] = 1234567;
    this->model.lobbySessionState().setLobbyStats(stats);
    auto window = this->open('H', 0x8);
    Poker::scl::IStatic* label = window->m_lblJackpot.get();
    ASSERT_TRUE(live(label));
    const std::int32_t moneyType = this->model.miniConfig().get(&CMiniConfigValues::JackpotMoneyType);
    EXPECT_EQ(moneyType, 'P');
    EXPECT_EQ(textOf(label), Poker::utils::formatAmountInCurrentCurrency(1234567, moneyType, true, true, false).c_str());
    EXPECT_NE(textOf(label), "");
    // Notification 14 fills it again with the new amount.
    stats.jackpots[CStringUtf8("badBeatJackpot")] = 7654321;
    this->model.lobbySessionState().setLobbyStats(stats);
    window->afterInitDialog();
    EXPECT_EQ(textOf(label), Poker::utils::formatAmountInCurrentCurrency(7654321, moneyType, true, true, false).c_str());
    if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
        pokertabletest::grabTableWindow(*window).save(QString::fromUtf8(dir) + "/jackpot-" + TypeParam::kName + ".png");
}

// At an insurance table the drawing data's insurance text is written only where it has a place.
TYPED_TEST(PokerTableLabelsTest, TheInsuranceTextNeedsAPlace)
{
    for (bool placed : {true, false})
    {
        SCOPED_TRACE(placed ? "placed" : "no place");
        auto window = this->open('H', ITableDialog::kInsuranceTableFlag);
        auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(window->graphicsData());
        ASSERT_NE(graphics, nullptr);
        graphics->insuranceLabel.setText(CStringUtf8("before"));
        graphics->insuranceLabel.setPosition(placed ? Poker::scl::CPosition(12, 30, 100, 20)
                                                    : Poker::scl::CPosition(-1, 30, 100, 20));
        this->setState(*window, 1, 1, 0, 0x2);
        window->updateTableCaption();
        EXPECT_EQ(std::string(graphics->insuranceLabel.text().c_str()), placed ? "Insurance table" : "before");
    }
    // Not an insurance table: left alone.
    auto plain = this->open('H');
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(plain->graphicsData());
    ASSERT_NE(graphics, nullptr);
    graphics->insuranceLabel.setText(CStringUtf8("before"));
    graphics->insuranceLabel.setPosition(Poker::scl::CPosition(12, 30, 100, 20));
    this->setState(*plain, 1, 1, 0, 0x2);
    plain->updateTableCaption();
    EXPECT_EQ(std::string(graphics->insuranceLabel.text().c_str()), "before");
}

// The marked cards last while no hand has an id, and go with the first state of a hand that has.
TYPED_TEST(PokerTableLabelsTest, AHandWithAnIdClearsTheMarkedCards)
{
    auto window = this->open('H');
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(window->graphicsData());
    ASSERT_NE(graphics, nullptr);
    graphics->markedCards = {1, 3};
    this->setState(*window, 0, 0, 0, 0x2, 2, 0);
    EXPECT_EQ(graphics->markedCards, (std::vector<std::int32_t>{1, 3}));
    this->setState(*window, 1, 1, 0, 0x2, 2, 71);
    EXPECT_TRUE(graphics->markedCards.empty());
    // Marks made during the hand go with the next state too: nothing keeps a hand's marks.
    graphics->markedCards = {0};
    this->setState(*window, 1, 2, 0, 0x2, 2, 71);
    EXPECT_TRUE(graphics->markedCards.empty());
}

// Sitting in unticks the sit-out-next-big-blind box without its click.
TYPED_TEST(PokerTableLabelsTest, SittingInUnticksTheSitOutBox)
{
    auto window = this->open('H');
    Poker::scl::ICheckBox* box = window->m_chkSitOutNextBigBlind.get();
    ASSERT_TRUE(live(box));
    box->setChecked(true, false);
    this->setState(*window, 0, 1, 0, 0x1);
    window->sitIn();
    EXPECT_FALSE(box->isChecked());
}

}  // namespace

}  // namespace zad_table_dialog_labels_test
