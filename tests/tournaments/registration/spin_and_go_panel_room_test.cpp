// The lobby's Spin&Go panel at the scripted room: the levels the room's Spin&Go tournaments make,
// the rows the skin lays out for them, the number of games, and the registration's answers.
#include "tournaments/registration/spin_and_go_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/tournaments/registration/registration_room_fixture.h"
#include "tournaments/registration/registration_app.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_spin_and_go_panel_room_test
{

namespace
{

using Panel = Poker::forms::CSpinAndGoPanel;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::ScriptTournament;

// Drives the Spin&Go panel against a scripted room and reads the results from its widgets, its
// callback count and the messages the room received. openPanel takes a test from the room's script
// through login and the tournament list to a placed panel; the test then reads the rows or calls
// onClick. Tests that need a registration answered add their rule to the room before openPanel,
// and registerAndAnswer clicks, dismisses the box that follows and returns its text.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window == nullptr ? nullptr : qobject_cast<QWidget*>(window->object());
}

// The setter drops its value, so fast registration stays on for the whole test whatever the panel
// stores, and no cashier opens.
class FastRegistration final : public Poker::forms::IRegistrationApp
{
public:
    bool fastRegistration() const override { return true; }
    void setFastRegistration(bool) override {}
    bool openCashier(Poker::gui::IPokerDialog*) override { return false; }
};

// A Spin&Go level of the room: its tournament, registering, in real money.
ScriptTournament spin(std::uint32_t id, std::int64_t buyIn, std::int64_t fee, const char* prizeTable,
                      char state = 'G')
{
    ScriptTournament t;
    t.id = id;
    t.name = "Spin " + std::to_string(id);
    t.tournamentType = 'G';
    t.prizeDistribution = 'P';
    // The default counts as open for registration; the levels test passes 'R' for a running
    // tournament, which must make no level.
    t.state = state;
    t.buyIn = buyIn;
    t.entryFee = fee;
    t.prizeTableName = prizeTable;
    t.maxPlayers = 3;
    t.tableSize = 3;
    return t;
}

// The room's answer to a Spin&Go registration.
std::unique_ptr<Poker::CMessage> answer(std::uint32_t requestId, bool success, const std::vector<unsigned int>& ids,
                                        const char* text)
{
    auto reply = GameRoom::create("RegisterInSpinTournamentsResponse");
    // The reply carries the id of the request it answers, so the rules pass on the id of the
    // message they received.
    reply->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*reply, "success", success ? "1" : "0");
    GameRoom::setField(*reply, "text", text);
    using IdList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    // The ids are set through the typed list holder, while the plain fields above are set from
    // text.
    reply->holderAs<IdList>("tournamentIdxs").setValues(ids);
    return reply;
}

// The panel is placed on the main window as the lobby places it.
class SpinAndGoPanelRoomTest : public registrationtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure is
        // checked here before going on.
        if (HasFatalFailure())
            return;
        Poker::forms::setRegistrationApp(&fast);
    }
    void TearDown() override
    {
        // The registered object is a member of this fixture, so the global pointer is cleared
        // before the fixture dies.
        Poker::forms::setRegistrationApp(nullptr);
        // The panel was given pointers to the data model and the pump, which belong to the manager
        // that the base TearDown destroys, so it has to go first.
        panel.reset();
        RoomFixture::TearDown();
    }

    // The room with these Spin&Go tournaments and prize tables, the player logged in, the
    // tournaments listed, and the panel placed.
    void openPanel(std::vector<ScriptTournament> tournaments,
                   std::vector<std::pair<std::string, std::uint32_t>> prizeTables = {{"Spin3", 10}})
    {
        RoomScriptOptions options;
        options.tournaments = std::move(tournaments);
        options.spinPrizeTables = std::move(prizeTables);
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // An assertion that fails here leaves only openPanel, not the test that called it; a
        // caller that would go on to use the panel can check HasFatalFailure().
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
        // The count is read back from the script because the tournaments argument was moved from
        // above.
        const std::size_t listed = script->options().tournaments.size();
        model().requestTournamentsList(-1, nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().tournaments().getAll().size() == listed; }, 5000));

        panel = std::make_unique<Panel>(&model(), manager->notificationPump(), [this] { ++registered; });
        // The unique_ptr owns the panel, so the panel must not delete itself as well.
        panel->setAutoDelete(false);
        main->getResLoader().applyPanelProperties(main.get(), -1, 0, *panel);
        ASSERT_TRUE(panel->isValid());
        dialogstest::spinFor(100);
    }

    // The texts come in row order and include the fee: a buy-in of 1000 with a fee of 100 reads
    // "$11".
    std::vector<std::string> buyIns() const
    {
        std::vector<std::string> out;
        for (const auto& row : panel->rows())
            out.push_back(str(row->buyIn->text()));
        return out;
    }

    // Registers through the panel's button and answers the box the room's reply brings;
    // returns the box's text.
    std::string registerAndAnswer()
    {
        std::string shown;
        QTimer boxes;
        // The timer is running before the click, so the box is found even if it blocks inside
        // onClick with an event loop of its own. Hidden boxes are passed over.
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
                {
                    // The text is copied before the click on OK, which may end the box.
                    shown = box->text().toStdString();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        boxes.start(20);
        panel->onClick(panel->registerButton());
        // If no box comes within 8 seconds the returned text is empty, and the caller's comparison
        // fails.
        spinUntil([&] { return !shown.empty(); }, 8000);
        boxes.stop();
        return shown;
    }

    std::unique_ptr<Panel> panel;
    FastRegistration fast;
    // Counts the calls of the panel's callback over the whole test; nothing resets it between
    // registrations.
    int registered = 0;
};

// The levels are the distinct (buy-in, fee, prize table) of the open Spin&Go tournaments of the
// money type, cheapest first; the skin lays rows out for one and for three levels, so two levels
// take the places of three and four levels show the three cheapest.
struct LevelCase
{
    const char* name;
    std::vector<ScriptTournament> tournaments;
    std::vector<std::string> buyIns;
    // Tells which layout was taken: 40 in the one for a single level, 10 in the one for three. The
    // 0 of the empty case is not compared.
    int firstCheckY;  // the first row's check box on the panel
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpinAndGoLevelsTest : public SpinAndGoPanelRoomTest, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(SpinAndGoLevelsTest, TakeTheSmallestLayoutThatHoldsThemElseTheLargest)
{
    const LevelCase& c = GetParam();
    openPanel(c.tournaments);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(buyIns(), c.buyIns);
    // The comparison above has already covered the case without levels; front() on an empty list
    // would be undefined.
    if (panel->rows().empty())
        return;
    const Poker::forms::CSpinAndGoRow& first = *panel->rows().front();
    EXPECT_TRUE(first.check->isChecked());
    ASSERT_NE(widgetOf(first.check.get()), nullptr);
    EXPECT_EQ(widgetOf(first.check.get())->y(), c.firstCheckY);
    // Only the first and cheapest level starts checked.
    for (std::size_t i = 1; i < panel->rows().size(); ++i)
        EXPECT_FALSE(panel->rows()[i]->check->isChecked()) << i;
    // Pictures are saved only when the variable names a folder; the row count in the file name
    // keeps the layouts apart.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        widgetOf(panel.get())->grab().save(QString::fromUtf8(folder) + "/spin_and_go_panel_" +
                                            QString::number(panel->rows().size()) + ".png");
}

// In the second case 301 and 302 share buy-in, fee and table and make one level, 303 differs only
// in its table and makes another, and 304 is running and left out although it is the cheapest. In
// the third the totals are 5500, 1100, 220 and 2200, so sorting gives $2.20, $11 and $22, and 5500
// finds no row.
INSTANTIATE_TEST_SUITE_P(
    Rooms, SpinAndGoLevelsTest,
    ::testing::Values(
        LevelCase{"one level", {spin(301, 1000, 100, "Spin3")}, {"$11"}, 40},
        LevelCase{"same level twice, a second prize table, a running one",
                  {spin(301, 1000, 100, "Spin3"), spin(302, 1000, 100, "Spin3"), spin(303, 1000, 100, "Other"),
                   spin(304, 50, 5, "Spin3", 'R')},
                  {"$11", "$11"},
                  10},
        LevelCase{"four levels",
                  {spin(301, 5000, 500, "Spin3"), spin(302, 1000, 100, "Spin3"), spin(303, 200, 20, "Spin3"),
                   spin(304, 2000, 200, "Spin3")},
                  {"$2.20", "$11", "$22"},
                  10},
        LevelCase{"none", {}, {}, 0}));

TEST_F(SpinAndGoPanelRoomTest, TopPrizeIsTheTotalTimesTheLargestMultiplierAndZeroForAnUnknownTable)
{
    // The total is 1000 + 100 = 1100, and 1100 * 25 = 27500 shows as $275. The second tournament's
    // table is not among those the room sends, so its prize is 0.
    openPanel({spin(301, 1000, 100, "Spin3"), spin(302, 1000, 100, "Unknown")}, {{"Spin3", 25}});
    ASSERT_EQ(panel->rows().size(), 2u);
    std::vector<std::string> prizes;
    for (const auto& row : panel->rows())
        prizes.push_back(str(row->kind.prizeTableName) + " " + str(row->prize->text()));
    // Both levels cost the same, so the lines are sorted to keep the check independent of which
    // row comes first.
    std::sort(prizes.begin(), prizes.end());
    EXPECT_EQ(prizes, (std::vector<std::string>{"Spin3 $275", "Unknown $0"}));
}

TEST_F(SpinAndGoPanelRoomTest, NumberOfGamesStaysBetweenOneAndFive)
{
    openPanel({spin(301, 1000, 100, "Spin3")});
    ASSERT_TRUE(panel->numberOfGamesEdit()->isValid());
    // An empty text and 0 are corrected to 1 and 7 to 5. A "-2" ends at the upper bound, not the
    // lower one, and "x" counts as 1 while its text stays as typed.
    const struct
    {
        const char* typed;
        std::uint32_t games;
        const char* shown;
    } cases[] = {{"", 1, "1"}, {"0", 1, "1"}, {"3", 3, "3"}, {"7", 5, "5"}, {"-2", 5, "5"}, {"x", 1, "x"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        panel->numberOfGamesEdit()->setText(CStringUtf8(c.typed));
        EXPECT_EQ(panel->numberOfGames(), c.games);
        EXPECT_EQ(str(panel->numberOfGamesEdit()->text()), c.shown);
    }

    // The buttons step within the range and say where the number stands.
    panel->numberOfGamesEdit()->setText(CStringUtf8("4"));
    // The steps build on each other, starting from 4: up to 5, a second step up that stays at 5,
    // then down to 4. The flags are the state of the two buttons after each step.
    const struct
    {
        Poker::scl::CWidgetButton* button;
        const char* shown;
        bool up;
        bool down;
    } steps[] = {{panel->incrementButton(), "5", false, true},
                 {panel->incrementButton(), "5", false, true},
                 {panel->decrementButton(), "4", true, true}};
    for (const auto& s : steps)
    {
        // The handler is called directly, so it runs even for a disabled button; the second step
        // up shows that the handler itself keeps the limit.
        panel->onClick(s.button);
        EXPECT_EQ(str(panel->numberOfGamesEdit()->text()), s.shown);
        EXPECT_EQ(panel->incrementButton()->isEnabled(), s.up);
        EXPECT_EQ(panel->decrementButton()->isEnabled(), s.down);
    }
    // The same at the lower end: a step down from 1 stays at 1 and only the increment button is
    // left enabled.
    panel->numberOfGamesEdit()->setText(CStringUtf8("1"));
    panel->onClick(panel->decrementButton());
    EXPECT_EQ(str(panel->numberOfGamesEdit()->text()), "1");
    EXPECT_FALSE(panel->decrementButton()->isEnabled());
    EXPECT_TRUE(panel->incrementButton()->isEnabled());
}

// The room's answers: a refusal shows the room's text and asks no new lists; a success without
// tournaments shows the failure text, one with tournaments counts them; both ask for new lists.
TEST_F(SpinAndGoPanelRoomTest, RegistrationAnswersShowTheirBoxes)
{
    struct Reply
    {
        bool success;
        std::vector<unsigned int> ids;
        const char* text;
    };
    const struct
    {
        Reply reply;
        const char* shown;
        // A running total over the cases, since the counter is not reset: the refusal adds nothing
        // and each success adds one.
        int registered;
    } cases[] = {
        {{false, {}, "Not enough money"}, "Not enough money", 0},
        {{true, {}, ""}, "No tournament could be found for you. Please try again.", 1},
        {{true, {301, 302, 303}, ""}, "You are registered in 3 tournaments.", 2},
    };
    // The replies and the position are shared with the rule, which the room keeps after this
    // function's locals are gone.
    auto replies = std::make_shared<std::vector<Reply>>();
    for (const auto& c : cases)
        replies->push_back(c.reply);
    auto next = std::make_shared<std::size_t>(0);
    room.addRule(RoomRule::on("RegisterInSpinTournamentsRequest").withReply([replies, next](const RoomMessage& m) {
        // A request beyond the list gets the last reply again instead of reading past the end; the
        // count at the end of the test would show it.
        const Reply& r = (*replies)[std::min(*next, replies->size() - 1)];
        ++*next;
        return answer(m.id, r.success, r.ids, r.text);
    }));
    openPanel({spin(301, 1000, 100, "Spin3")});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(registerAndAnswer(), c.shown) << room.lastMessagesText();
        EXPECT_EQ(registered, c.registered);
    }
    std::size_t sent = 0;
    for (const RoomMessage& m : room.messages())
        sent += m.typeName == "RegisterInSpinTournamentsRequest" ? 1 : 0;
    // One request for each click: three cases, three messages.
    EXPECT_EQ(sent, std::size(cases));
}

// Counts over everything the room has received so far, so a test interested in one step takes the
// difference of two calls.
std::size_t sentOf(const GameRoom& room, const char* typeName)
{
    std::size_t sent = 0;
    for (const RoomMessage& m : room.messages())
        sent += m.typeName == typeName ? 1 : 0;
    return sent;
}

// With no level to check, Register stays disabled and a click on it sends nothing: no
// registration with a buy-in of 0 and no prize table.
TEST_F(SpinAndGoPanelRoomTest, WithoutALevelRegisterSendsNothing)
{
    openPanel({});
    ASSERT_TRUE(panel->rows().empty());
    ASSERT_TRUE(panel->registerButton()->isValid());
    EXPECT_FALSE(panel->registerButton()->isEnabled());
    // Calling the handler goes round the disabled button, so this checks the panel's own refusal
    // to send.
    panel->onClick(panel->registerButton());
    // A message that must not come can only be waited for: 300 ms leaves a wrongly sent request
    // time to reach the room.
    dialogstest::spinFor(300);
    EXPECT_EQ(sentOf(room, "RegisterInSpinTournamentsRequest"), 0u) << room.lastMessagesText();
    EXPECT_FALSE(panel->hasCheckedLevel());
}

// A success listing far more tournaments than the games asked for: the lobby information is asked
// for the games asked, no more.
TEST_F(SpinAndGoPanelRoomTest, ASuccessAsksForTheGamesAskedForAtMost)
{
    // 300 ids, 9000 to 9299, none of them the room's own tournament 301. The box still counts all
    // 300, while the requests that follow are held to the 2 games typed.
    std::vector<unsigned int> many;
    for (unsigned int id = 9000; id < 9300; ++id)
        many.push_back(id);
    room.addRule(RoomRule::on("RegisterInSpinTournamentsRequest").withReply([many](const RoomMessage& m) {
        return answer(m.id, true, many, "");
    }));
    openPanel({spin(301, 1000, 100, "Spin3")});
    EXPECT_TRUE(panel->registerButton()->isEnabled());
    panel->numberOfGamesEdit()->setText(CStringUtf8("2"));
    // Taken before the click, so requests made while the panel was opened do not count.
    const std::size_t before = sentOf(room, "GetLobbyTournamentInfo");
    EXPECT_EQ(registerAndAnswer(), "You are registered in 300 tournaments.") << room.lastMessagesText();
    // Time for requests beyond the expected two to arrive, which would make the difference too
    // large.
    dialogstest::spinFor(300);
    EXPECT_EQ(sentOf(room, "GetLobbyTournamentInfo") - before, 2u) << room.lastMessagesText(10);
}

// A percent sign drops out and the character after it stays, so "%%" gives one sign, "%2" gives
// "2" and a sign at the very end leaves nothing. The accented case has a two-byte UTF-8 character
// after the sign, and both bytes must survive.
TEST(SpinRegistrationText, PercentOneIsTheCountOtherEscapesTheirCharacter)
{
    const struct
    {
        const char* pattern;
        const char* text;
    } cases[] = {{"%1 of %1", "3 of 3"}, {"100%% sure", "100% sure"}, {"ends %", "ends "},
                 {"%\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, {"%2 stays", "2 stays"}};
    for (const auto& c : cases)
        EXPECT_EQ(str(Poker::forms::spinRegistrationText(CStringUtf8(c.pattern), 3)), c.text) << c.pattern;
}

}  // namespace

}  // namespace zad_spin_and_go_panel_room_test
