// The player's tournament lists at the scripted room: which tournaments each list shows, the
// server's colour marks and row styles with their badges, the unregister buttons, the
// unregister-from-all batch with late and failing answers, and the unregister list's Yes.
#include "tournaments/dialogs/my_tournaments_dialogs.h"
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/tournaments/registration/registration_room_fixture.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "lobby/shell/main_lobby_tournament_details_panel.h"
#include "scl/button.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_my_tournaments_room_test
{

namespace
{

using Poker::forms::CMyTournamentsPanelBase;
using Poker::forms::IMySpinTournamentsDialog;
using Poker::forms::IMyTournamentsDialog;
using Poker::forms::IUnregisterFromTournamentsDialog;
using dialogstest::spinFor;
using dialogstest::spinUntil;
using dialogstest::str;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;
using zad::test::ScriptTournament;
using zad::test::ScriptTournamentPlayer;

// The id under which cache() files tournaments, registering() and giveEntries() write entries, and
// the tests without a room set as the current player. The lists look for the current player's
// tournaments, so these have to stay one and the same id.
constexpr std::uint32_t kAlice = 1001;

// Answers the message boxes as they show, in order, and keeps "caption: text" of each.
class BoxAnswerer
{
public:
    // Once the application object exists: a timer needs its event loop.
    void start()
    {
        // The connection needs no context object: it ends with m_timer, which is a member and so
        // cannot outlive the captured this.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerShown(); });
        // A modal box blocks the call that showed it but runs an event loop of its own, and the
        // timer keeps firing in that loop. That is how a box is answered while the test's own line
        // is still waiting for it.
        m_timer.start(10);
    }
    void answerShown()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            // A box can still be visible on the next tick after its click, so the property keeps
            // it from being recorded and clicked twice.
            if (box == nullptr || !box->isVisible() || box->property("answered").toBool())
                continue;
            // Marked before the click, because the click may run handlers and nested event loops
            // in which this method is entered again.
            box->setProperty("answered", true);
            seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            // Without a queued answer a box gets Yes if it offers it, otherwise Ok. A box shown in
            // these tests therefore needs one of the two, or a button that matches the queue.
            QMessageBox::StandardButton answer = box->button(QMessageBox::Yes) != nullptr ? QMessageBox::Yes
                                                                                          : QMessageBox::Ok;
            // A queued answer is used up only by a box that has that button. A box without it
            // takes the default, and the answer stays at the front for a later box.
            if (!answers.empty() && box->button(answers.front()) != nullptr)
            {
                answer = answers.front();
                answers.pop_front();
            }
            box->button(answer)->click();
        }
    }

    // One entry for each box answered, so its size doubles as the count of questions and warnings
    // the player has met so far.
    std::vector<std::string> seen;
    std::deque<QMessageBox::StandardButton> answers;

private:
    // Declared last and so destroyed first: the timer is gone before the two containers its
    // handler uses.
    QTimer m_timer;
};

// Any money type but 'P' is named "Euro". Both kinds get two decimals, so only the type and the
// flags set them apart.
Poker::CCurrencyInfo currency(std::uint32_t id, std::int32_t moneyType, std::uint32_t flags)
{
    Poker::CCurrencyInfo c;
    c.setId(id);
    c.setMt(moneyType);
    c.setName(moneyType == 'P' ? "Chips" : "Euro");
    c.setPrec(2);
    c.setPrecShow(2);
    c.setFlags(flags);
    return c;
}

// The base record of the cache tests: registered, real money, with a game type that can be
// displayed. A case then changes a single field, so a list that leaves the row out does so because
// of that field.
Poker::CTournamentInfo record(std::uint32_t id, std::int32_t state)
{
    Poker::CTournamentInfo t;
    t.m_id = id;
    t.m_name = CStringUtf8(("T" + std::to_string(id)).c_str());
    t.m_state = state;
    t.m_gameType = 'H';
    t.m_moneyType = 'R';
    t.m_tournamentType = 'S';
    t.m_buyIn = 1000;
    t.m_entryFee = 100;
    t.m_start = "2030-01-01 18:00:00";
    t.m_playerRegistered = 1;
    return t;
}

// A tournament of the room, registering, in which alice holds `entries` entries.
ScriptTournament registering(std::uint32_t id, std::uint32_t entries)
{
    ScriptTournament t;
    t.id = id;
    t.name = "Cup " + std::to_string(id);
    t.state = 'G';
    t.playerRegistered = true;
    // Several entries are the same player repeated with a rising index from 0: registering(801, 2)
    // yields alice with entry 0 and alice with entry 1.
    for (std::uint32_t entry = 0; entry < entries; ++entry)
    {
        ScriptTournamentPlayer alice;
        alice.id = kAlice;
        alice.nick = "alice";
        alice.chips = 1500;
        alice.entry = entry;
        t.players.push_back(alice);
    }
    return t;
}

// A cast across the dialog's bases, from the panel host to the form. It gives null for a null
// dialog or one that is no form, which open() checks.
Poker::scl::IForm* formOf(Poker::forms::CTournamentsPanelHost* dialog)
{
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

// The tests come in two kinds. Some fill the model by cache() and need no connection, but must set
// the player id themselves; the others call connect() and let the scripted room supply the
// tournaments. Both open their windows through open(), and boxes answers whatever message box
// appears meanwhile.
class MyTournamentsTest : public registrationtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // rest would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        boxes.start();
        // The formatter's model is a global setting. TearDown sets it back to null so that it does
        // not point at this test's model afterwards.
        Poker::utils::setFormatterModel(&model());
        // Only 'R' and 'P' get a currency. The acceptance cases with 'T' and 'X' run without one,
        // and 'T' is still expected in the lists.
        model().currencies().updateCurrency(currency(1, 'R', Poker::CCurrencyInfo::kActive));
        model().currencies().updateCurrency(
            currency(2, 'P', Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kPlayMoney));
    }
    void TearDown() override
    {
        // The casts bring three unrelated pointer types to their common base, which the braced
        // list needs. A dialog that is not open gives null and stays null through the cast.
        for (Poker::forms::CTournamentsPanelHost* open :
             {static_cast<Poker::forms::CTournamentsPanelHost*>(IMyTournamentsDialog::current()),
              static_cast<Poker::forms::CTournamentsPanelHost*>(IMySpinTournamentsDialog::current()),
              static_cast<Poker::forms::CTournamentsPanelHost*>(IUnregisterFromTournamentsDialog::current())})
        {
            if (open != nullptr)
                delete dynamic_cast<Poker::gui::IPokerDialog*>(open);
        }
        // Objects given to deleteLater() are destroyed here, while the model and the room still
        // exist, and not in the event loop of a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first test switches this setting on. It is restored for every test, so that hidden
        // real money does not empty the lists of the tests that follow.
        config()->setCheckBonusCodeToHideRealMoney(hideRealMoney);
        Poker::utils::setFormatterModel(nullptr);
        RoomFixture::TearDown();
    }

    // Puts the tournaments in the cache as the player's own.
    void cache(const std::vector<Poker::CTournamentInfo>& tournaments)
    {
        // Two steps for each record: the tournament itself, then its id in alice's own list. The
        // cache keeps the two apart, and a list of the player's tournaments draws on both.
        for (const Poker::CTournamentInfo& t : tournaments)
        {
            model().tournaments().applyTournamentInfo(t);
            model().tournaments().addPlayerTournament(kAlice, t.m_id);
        }
    }

    // A window of the lists made and shown on the node; its panel.
    template <typename Dialog>
    CMyTournamentsPanelBase& open(Dialog* made)
    {
        // Expectations and not assertions: ASSERT_* returns without a value, which a function
        // returning a reference cannot do.
        Poker::scl::IForm* form = formOf(made);
        EXPECT_NE(form, nullptr);
        form->createTopLevel(nullptr);
        form->formWindow()->showWindow(true);
        // A short turn of the event loop lets the events posted by showing the window be handled
        // before a test reads rows or geometry.
        spinFor(20);
        EXPECT_NE(made->panel(), nullptr);
        return *made->panel();
    }
    CMyTournamentsPanelBase& openMyTournaments(const char* node = "/dlg-mytournaments")
    {
        return open(IMyTournamentsDialog::createInstance(&model(), manager->notificationPump(), nullptr,
                                                         CStringUtf8(node)));
    }

    static std::set<std::uint32_t> listed(const CMyTournamentsPanelBase& panel)
    {
        // A set, so the row order does not matter. It would also hide a row listed twice, which is
        // why tests check the row count or the caption as well.
        std::set<std::uint32_t> ids;
        for (std::size_t row = 0; row < panel.rowCount(); ++row)
            ids.insert(panel.list().at(row).m_id);
        return ids;
    }

    // The room's lobby, alice logged in with her tournaments listed.
    void connect(std::vector<ScriptTournament> tournaments)
    {
        // The assertions below only leave this helper when they fail. A caller has to test
        // HasFatalFailure() right after it, or it goes on with a client that is not logged in.
        RoomScriptOptions options;
        options.tournaments = std::move(tournaments);
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        // Both sets of answers are installed before the client connects, so that its first
        // messages already find them.
        script->installLogin();
        script->installLobbyLists();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // Login waits until the client is configured. The room's last messages are printed on
        // failure, as a timeout alone would not show which step was missing.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000)) << room.lastMessagesText();
    }

    // UnregisterInTournament of the tournament's entry answered after `delay` with the code.
    void answerUnregister(std::uint32_t id, std::uint32_t entry, int delay, std::int32_t code)
    {
        // The id and the index become strings because the room's message fields are compared as
        // text. The rule keeps copies, since it is matched long after this helper has returned.
        const std::string tournament = std::to_string(id);
        const std::string index = std::to_string(entry);
        // Both fields must match, so each entry can have its own delay and code. Code 0 accepts
        // with an empty text; another code refuses with a text such as "refused 802", which the
        // batch test expects not to reach the player.
        room.addRule(RoomRule::on("UnregisterInTournament",
                                  [tournament, index](const RoomMessage& r) {
                                      return r.field("tournamentId") == tournament && r.field("playerEntryIdx") == index;
                                  })
                         .late(delay)
                         .withResult(RoomResult{code, -1, code == 0 ? "" : "refused " + tournament}));
    }
    // The unregister requests the room heard, "<tournament>/<entry>" in order.
    std::vector<std::string> unregisters() const
    {
        // Taken from what the room received and not from what the client meant to send, so a
        // request still on its way is missing. Tests therefore wait on the size first.
        std::vector<std::string> out;
        for (const RoomMessage& m : room.messages())
            if (m.typeName == "UnregisterInTournament")
                out.push_back(m.field("tournamentId") + "/" + m.field("playerEntryIdx"));
        return out;
    }
    std::size_t heard(const char* type) const
    {
        // Kept in a local so that begin() and end() belong to the same container.
        const std::vector<RoomMessage> all = room.messages();
        return static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [type](const RoomMessage& m) { return m.typeName == type; }));
    }
    // Alice's entries as the tournament's player list shows them.
    void giveEntries(std::uint32_t id, std::uint32_t count)
    {
        // Hands the entries straight to the model, with indexes 0 to count - 1, so a test need not
        // wait for the room to send a player list. The panel then knows how many entries there are
        // to unregister.
        std::vector<Poker::CPlayerInTournamentInfo> players;
        for (std::uint32_t entry = 0; entry < count; ++entry)
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = kAlice;
            row.m_plEntryIdx = entry;
            players.push_back(row);
        }
        model().applyTournamentPlayers(id, players);
    }

    BoxAnswerer boxes;
    // Read when the fixture is constructed, before SetUp and the test body can change it, so it is
    // the value TearDown has to put back.
    bool hideRealMoney = config()->checkBonusCodeToHideRealMoney();
};

// ---- Which tournaments each list shows ----

struct AcceptCase
{
    const char* what;
    Poker::CTournamentInfo tournament;
    // The three flags are the expected presence in the list of the player's tournaments, the
    // Spin&Go list and the unregister list, in that order.
    bool mine;
    bool spin;
    bool unregister;
};

// Works on its own copy, so the base record stays as it was. The change is a plain function
// pointer, which a lambda converts to only if it captures nothing.
Poker::CTournamentInfo with(Poker::CTournamentInfo t, void (*change)(Poker::CTournamentInfo&))
{
    change(t);
    return t;
}

// As the cases show, the main list takes registering, seating and running tournaments; the Spin&Go
// list takes those with prize distribution 'P'; the unregister list takes only those still
// registering. Record 704 meets all three conditions, while 702 is seating and so appears in the
// main list alone.
TEST_F(MyTournamentsTest, EachListShowsTheRegisteredTournamentsOfItsStatesAndAVisibleMoneyType)
{
    // There is no login in this test, so the player is set by hand. It has to be the id cache()
    // files the tournaments under.
    model().playerState().setPlayerId(kAlice);
    const std::vector<AcceptCase> cases = {
        {"registering", record(701, 'G'), true, false, true},
        {"seating", record(702, 'S'), true, false, false},
        {"running Spin&Go", with(record(703, 'R'), [](Poker::CTournamentInfo& t) { t.m_prizeDistribution = 'P'; }),
         true, true, false},
        {"registering Spin&Go", with(record(704, 'G'), [](Poker::CTournamentInfo& t) { t.m_prizeDistribution = 'P'; }),
         true, true, true},
        {"cancelled", record(705, 'C'), false, false, false},
        {"done", record(706, 'D'), false, false, false},
        {"announced", record(707, 'A'), false, false, false},
        {"flag bit 2", with(record(708, 'G'), [](Poker::CTournamentInfo& t) { t.m_flags = 1u << 2; }), false, false,
         false},
        {"flag bit 3", with(record(709, 'G'), [](Poker::CTournamentInfo& t) { t.m_flags = 1u << 3; }), false, false,
         false},
        {"not registered", with(record(710, 'G'), [](Poker::CTournamentInfo& t) { t.m_playerRegistered = 0; }), false,
         false, false},
        {"no display game type", with(record(711, 'G'), [](Poker::CTournamentInfo& t) { t.m_gameType = 'Z'; }), false,
         false, false},
        {"unknown money type", with(record(712, 'G'), [](Poker::CTournamentInfo& t) { t.m_moneyType = 'X'; }), false,
         false, false},
        {"tournament money", with(record(713, 'G'), [](Poker::CTournamentInfo& t) { t.m_moneyType = 'T'; }), true,
         false, true},
        {"play money", with(record(714, 'G'), [](Poker::CTournamentInfo& t) { t.m_moneyType = 'P'; }), true, false,
         true},
    };
    std::vector<Poker::CTournamentInfo> all;
    for (const AcceptCase& c : cases)
        all.push_back(c.tournament);
    cache(all);

    // The three windows are open together on one cache, so a difference between them comes from
    // their own filters and not from the data.
    CMyTournamentsPanelBase& mine = openMyTournaments();
    CMyTournamentsPanelBase& spin = open(IMySpinTournamentsDialog::createInstance(
        &model(), nullptr, nullptr, CStringUtf8("/dlg_my_spin_tournaments")));
    CMyTournamentsPanelBase& leaving = open(IUnregisterFromTournamentsDialog::createInstance(
        &model(), nullptr, nullptr, 0, CStringUtf8("/dlg_unregister_from_tournaments")));
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(mine).count(c.tournament.m_id), c.mine ? 1u : 0u);
        EXPECT_EQ(listed(spin).count(c.tournament.m_id), c.spin ? 1u : 0u);
        EXPECT_EQ(listed(leaving).count(c.tournament.m_id), c.unregister ? 1u : 0u);
    }
    // The caption counts the rows.
    EXPECT_EQ(str(mine.getCaptionText()), "6 tournaments");

    // Real money hidden from a player of the mobile application: only play money is listed.
    config()->setCheckBonusCodeToHideRealMoney(true);
    // The setting belongs to the configuration and not to the tournament data, so the test asks
    // for the list to be filtered again.
    mine.refreshList();
    // The tournament-money record 713 goes together with the real-money ones; only 714, of type
    // 'P', remains.
    EXPECT_EQ(listed(mine), (std::set<std::uint32_t>{714}));
    EXPECT_EQ(str(mine.getCaptionText()), "1 tournaments");
}

// ---- Colour marks and row styles ----

struct StyleCase
{
    const char* what;
    const char* mark;
    const char* style;
    // The "tournament" cell and another cell: text colour, bold, italic; the row's background.
    std::uint32_t nameColour;
    bool nameBold;
    bool nameItalic;
    std::uint32_t otherColour;
    bool otherBold;
    std::uint32_t background;
};

// The two defaults are handed to the panel and match no colour used in the cases, so getting one
// back proves that the panel left the cell alone.
constexpr std::uint32_t kDefaultText = 0xFF102030u;
constexpr std::uint32_t kDefaultBack = 0xFFF0F0F0u;
// Colour words hold red in the lowest byte.
constexpr std::uint32_t kRed = 0xFF0000FFu;
// The mark "#80FF0000" puts alpha first and then red. In the word, alpha stays on top and red
// moves to the lowest byte, which gives 0x800000FF.
constexpr std::uint32_t kHalfRed = 0x800000FFu;
// The style's "#FF00C000" reads the same either way, as its red and blue are both zero.
constexpr std::uint32_t kGreen = 0xFF00C000u;
// The style's "#FF0000C0" is blue C0, which lands in the third byte of the word: 0xFFC00000.
constexpr std::uint32_t kBlueBack = 0xFFC00000u;

void checkStyles(CMyTournamentsPanelBase& panel, const std::vector<StyleCase>& cases, bool styleColumn)
{
    Poker::scl::CGrid& grid = panel.grid();
    const std::int32_t name = grid.columnIndex("tournament");
    const std::int32_t other = grid.columnIndex("state");
    ASSERT_GE(name, 0);
    ASSERT_GE(other, 0);
    // Guards the premise of the whole check: if the node's layout gained or lost the column, the
    // expectations below would be the wrong ones.
    ASSERT_EQ(grid.columnIndex("style") >= 0, styleColumn);
    Poker::scl::CFontDescription plain;
    for (std::size_t row = 0; row < panel.rowCount(); ++row)
    {
        const auto r = static_cast<std::int32_t>(row);
        const std::uint32_t id = panel.list().at(row).m_id;
        // Ids run from 801 in the order of the cases, so the case is found by id whatever the
        // order of the rows: 803 is cases[2]. An id out of range throws instead of reading past
        // the end.
        const StyleCase& c = cases.at(id - 801);
        SCOPED_TRACE(std::string(c.what) + (styleColumn ? " with a style column" : " without a style column"));
        const Poker::scl::CFontDescription nameFont = panel.getCellFont(grid, r, name, plain);
        const Poker::scl::CFontDescription otherFont = panel.getCellFont(grid, r, other, plain);
        // Without a mark the name follows the row style, which a style column keeps to its badge.
        const bool plainName = styleColumn && std::string(c.mark).empty();
        // A mark decides the name's look in both layouts. For the case with a row style alone, the
        // name is green and bold without a style column, but default and plain with one.
        EXPECT_EQ(panel.getCellTextColor(grid, r, name, kDefaultText), plainName ? kDefaultText : c.nameColour);
        EXPECT_EQ(nameFont.bold(), plainName ? false : c.nameBold);
        EXPECT_EQ(nameFont.italic(), plainName ? false : c.nameItalic);
        if (styleColumn)
        {
            // The style shows only as a badge.
            EXPECT_EQ(panel.getCellTextColor(grid, r, other, kDefaultText), kDefaultText);
            EXPECT_FALSE(otherFont.bold());
            EXPECT_EQ(panel.getCellBackgroundColor(grid, r, other, kDefaultBack), kDefaultBack);
        }
        else
        {
            EXPECT_EQ(panel.getCellTextColor(grid, r, other, kDefaultText), c.otherColour);
            EXPECT_EQ(otherFont.bold(), c.otherBold);
            EXPECT_EQ(panel.getCellBackgroundColor(grid, r, other, kDefaultBack), c.background);
            // The row's background runs under the name cell too, even where a mark gives the name
            // its own text colour.
            EXPECT_EQ(panel.getCellBackgroundColor(grid, r, name, kDefaultBack), c.background);
        }
    }
}

// The number before '#' acts as bits: 1 is bold, 2 italic, 3 both. Number and colour are judged
// apart: "2#12345" loses its five-digit colour but stays italic, and "x1#FF0000" loses its flags
// but stays red. A style that does not parse counts as no style.
TEST_F(MyTournamentsTest, ColourMarksStyleTheNameAndRowStylesTheRestOrTheBadge)
{
    model().playerState().setPlayerId(kAlice);
    const char* const rowStyle =
        R"({"background-color":"#FF0000C0","text-color":"#FF00C000","is-bold":true,"label":"NEW"})";
    const std::vector<StyleCase> cases = {
        {"bold and italic red", "3#FF0000", "", kRed, true, true, kDefaultText, false, kDefaultBack},
        {"red alone", "#FF0000", "", kRed, false, false, kDefaultText, false, kDefaultBack},
        {"colour of the wrong length", "2#12345", "", kDefaultText, false, true, kDefaultText, false, kDefaultBack},
        {"half-transparent red, bold", "1#80FF0000", "", kHalfRed, true, false, kDefaultText, false, kDefaultBack},
        {"flags that are no number", "x1#FF0000", "", kRed, false, false, kDefaultText, false, kDefaultBack},
        {"mark and row style", "1#FF0000", rowStyle, kRed, true, false, kGreen, true, kBlueBack},
        {"row style alone", "", rowStyle, kGreen, true, false, kGreen, true, kBlueBack},
        {"style text that is no JSON", "", "{broken", kDefaultText, false, false, kDefaultText, false, kDefaultBack},
    };
    std::vector<Poker::CTournamentInfo> all;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        Poker::CTournamentInfo t = record(static_cast<std::uint32_t>(801 + i), 'G');
        t.m_colorMark = cases[i].mark;
        t.m_style = cases[i].style;
        all.push_back(t);
    }
    cache(all);
    CMyTournamentsPanelBase& styled = openMyTournaments();
    ASSERT_EQ(styled.rowCount(), cases.size());
    checkStyles(styled, cases, true);
    // The first window is removed before the other layout is opened, so current() means the second
    // one from here on. The reference styled is dead after this line.
    delete dynamic_cast<Poker::gui::IPokerDialog*>(IMyTournamentsDialog::current());
    CMyTournamentsPanelBase& second = openMyTournaments("/dlg-mytournaments-plain");
    ASSERT_EQ(second.rowCount(), cases.size());
    checkStyles(second, cases, false);
}

TEST_F(MyTournamentsTest, BadgesAreRecolouredOncePerColourAndOnlyWithALabel)
{
    model().playerState().setPlayerId(kAlice);
    // The first two styles share a colour, the third has the picture's own colour, and the fourth
    // has a colour but no label.
    const char* const styles[] = {
        R"({"background-color":"#FF00A000","label":"NEW"})",
        R"({"background-color":"#FF00A000","label":"HOT"})",
        R"({"background-color":"#FF2030F0","label":"BASE"})",
        R"({"background-color":"#FFA00000"})",
    };
    std::vector<Poker::CTournamentInfo> all;
    for (std::size_t i = 0; i < 4; ++i)
    {
        Poker::CTournamentInfo t = record(static_cast<std::uint32_t>(901 + i), 'G');
        t.m_style = styles[i];
        all.push_back(t);
    }
    cache(all);
    CMyTournamentsPanelBase& panel = openMyTournaments();
    ASSERT_EQ(panel.rowCount(), 4u);
    ASSERT_FALSE(panel.labelLook().image.isNull());
    // This is the same colour as "#FF2030F0" in the third style: with red in the lowest byte, 20,
    // 30, F0 reads as F03020.
    EXPECT_EQ(panel.labelLook().baseColor, 0xFFF03020u);
    Poker::scl::CGrid& grid = panel.grid();
    // Takes the two steps of drawing a badge: getCellIcons() names the cell's item, then
    // adjustCellIcon() puts the final picture into a copy of it. The row without a label is
    // expected to have an item too; its picture just comes out null.
    const auto badge = [&](std::uint32_t id) {
        for (std::size_t row = 0; row < panel.rowCount(); ++row)
        {
            if (panel.list().at(row).m_id != id)
                continue;
            const std::vector<Poker::scl::CGridCellData> items =
                panel.getCellIcons(grid, static_cast<std::int32_t>(row), "style");
            EXPECT_EQ(items.size(), 1u) << id;
            if (items.empty())
                return std::shared_ptr<Poker::scl::CImage>();
            Poker::scl::CGridCellData item = items.front();
            panel.adjustCellIcon(grid, static_cast<std::int32_t>(row), "style", item);
            return item.image;
        }
        ADD_FAILURE() << id << " is not listed";
        return std::shared_ptr<Poker::scl::CImage>();
    };
    const std::shared_ptr<Poker::scl::CImage> fresh = badge(901);
    const std::shared_ptr<Poker::scl::CImage> again = badge(902);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(panel.cachedLabelCount(), 1u) << "two rows of one colour: one recoloured picture";
    const std::shared_ptr<Poker::scl::CImage> base = badge(903);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(panel.cachedLabelCount(), 1u) << "the base colour takes the picture itself";
    EXPECT_EQ(badge(904), nullptr) << "no label text, no badge";
    // A corner of the badge, away from its text: the label's colour, or the picture's own.
    EXPECT_EQ(QColor(fresh->pixmap().toImage().pixel(0, 0)), QColor(0, 0xA0, 0));
    EXPECT_EQ(QColor(base->pixmap().toImage().pixel(0, 0)), QColor(0x20, 0x30, 0xF0));
    // Saving a picture is optional and happens only when the environment variable names a folder;
    // the result of the save does not affect the test.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
    {
        auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(
                                                  formOf(IMyTournamentsDialog::current()))->object());
        widget->grab().save(QString::fromUtf8(folder) + "/my_tournaments_badges.png");
    }
}

// ---- At the room ----

TEST_F(MyTournamentsTest, TheListAsksForThePlayersTournamentsAndARowButtonUnregistersEveryEntryDownToZero)
{
    connect({registering(801, 2), registering(802, 1)});
    if (HasFatalFailure())
        return;
    // Success at once for both entries of 801. Tournament 802 gets no such rule, as no request for
    // it is expected in this test.
    answerUnregister(801, 1, 0, 0);
    answerUnregister(801, 0, 0, 0);
    CMyTournamentsPanelBase& panel = openMyTournaments();
    ASSERT_TRUE(spinUntil([&] { return panel.rowCount() == 2; }, 5000)) << room.lastMessagesText();
    // At least one, not exactly one: other parts of the client may ask for the same lists.
    EXPECT_GE(heard("GetPlayerTournaments"), 1u);
    EXPECT_GE(heard("GetTournamentsList"), 1u);
    giveEntries(801, 2);

    // The rows' buttons sit centred in their cells.
    ASSERT_EQ(panel.unregisterButtons().size(), 2u);
    Poker::scl::CGrid& grid = panel.grid();
    for (std::size_t row = 0; row < 2; ++row)
    {
        auto* button = qobject_cast<QWidget*>(panel.unregisterButtons()[row]->object());
        ASSERT_NE(button, nullptr);
        // visualRect() is in the viewport's coordinates, so the button's centre is mapped into the
        // viewport before the two are compared. One pixel of difference is allowed, since the
        // centre of an even size is rounded.
        const QRect cell = grid.tableView()->visualRect(
            grid.model()->index(static_cast<int>(row), grid.columnIndex("unregister-button")));
        const QPoint centre = button->mapTo(grid.tableView()->viewport(), button->rect().center());
        EXPECT_LE(std::abs(centre.x() - cell.center().x()), 1) << row;
        EXPECT_LE(std::abs(centre.y() - cell.center().y()), 1) << row;
    }

    // The order of the two rows is not assumed.
    std::size_t row801 = panel.list().at(0).m_id == 801 ? 0 : 1;
    panel.onClick(panel.unregisterButtons()[row801].get());
    ASSERT_TRUE(spinUntil([&] { return unregisters().size() == 2; }, 3000)) << room.lastMessagesText();
    // Entries leave from the highest index down to 0, so index 0 is sent too and is the last.
    EXPECT_EQ(unregisters(), (std::vector<std::string>{"801/1", "801/0"}));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_NE(boxes.seen[0].find("Unregister all 2 entries of Cup 801"), std::string::npos) << boxes.seen[0];
    // A single unregister is no batch: a later close still asks.
    spinFor(200);
    EXPECT_FALSE(panel.batchFinished());
    EXPECT_FALSE(panel.batchRunning());

    // A tournament whose entries the cache knows to be none: asked, nothing sent.
    Poker::CTournamentInfoEx none = model().tournaments().getTournamentInfo(802);
    model().tournaments().applyTournamentInfoEx(none);
    model().applyTournamentPlayers(802, {});
    const std::size_t sent = unregisters().size();
    for (std::size_t row = 0; row < panel.rowCount(); ++row)
        if (panel.list().at(row).m_id == 802)
            panel.onClick(panel.unregisterButtons()[row].get());
    // Time for a wrongly sent request to reach the room; comparing the counts at once would prove
    // nothing.
    spinFor(200);
    // The question was asked and answered with Yes, yet no request followed, because there was no
    // entry to send one for.
    EXPECT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(unregisters().size(), sent);
}

// A tournament of the room in its money: the list's buy-in reads the fee in that money too (it read
// "11 (10 + 100)", the fee in play chips), and the details panel's Lobby button shows its
// picture's first state whole, without a band of the next one at its foot.
TEST_F(MyTournamentsTest, TheBuyInReadsTheFeeInTheTournamentsMoneyAndTheLobbyButtonOneState)
{
    connect({registering(801, 1)});
    if (HasFatalFailure())
        return;
    CMyTournamentsPanelBase& panel = openMyTournaments();
    ASSERT_TRUE(spinUntil([&] { return panel.rowCount() == 1; }, 5000)) << room.lastMessagesText();
    const Poker::CTournamentInfo& row = panel.list().at(0);
    ASSERT_EQ(row.m_moneyType, 'R');
    // The expected text is put together with moneyText(), so the test fixes the money type and the
    // sum, 1000 + 100 = 1100, but not how an amount is written.
    const std::string expected = std::string(Poker::utils::moneyText(1100, 'R').c_str()) + " (" +
                                 Poker::utils::moneyText(1000, 'R').c_str() + " + " +
                                 Poker::utils::moneyText(100, 'R').c_str() + ")";
    EXPECT_EQ(str(Poker::utils::CTournamentListCellFormatter(&row, CStringUtf8("buy-in"), panel).text()), expected);

    ASSERT_NE(panel.detailsPanel(), nullptr);
    Poker::scl::IButton* lobby = panel.detailsPanel()->button(Poker::forms::CMainLobbyTournamentDetailsPanel::kLobby);
    ASSERT_NE(lobby, nullptr);
    auto* widget = qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(lobby)->object());
    ASSERT_NE(widget, nullptr);
    // A picture is taken only once the button is visible, because the details panel may fill in
    // after the row has appeared.
    ASSERT_TRUE(spinUntil([&] { return widget->isVisible(); }, 3000));
    const QImage shown = widget->grab().toImage();
    // With at least four rows, the rows compared below, 1 and height - 2, are different ones; in a
    // height of three both would be row 1.
    ASSERT_GE(shown.height(), 4);
    // The picture's rows are flat colours: its first state fills the button from top to foot.
    EXPECT_EQ(QColor(shown.pixel(2, 1)).name().toStdString(),
              QColor(shown.pixel(2, shown.height() - 2)).name().toStdString());
}

struct BatchCase
{
    const char* what;
    // Delays and codes of 801/1, 801/0, 802/1, 802/0.
    int delays[4];
    // 0 accepts the entry and any other code refuses it, as in answerUnregister().
    std::int32_t codes[4];
    // True if the window should close by itself after the last answer; false if it should warn and
    // stay.
    bool closes;
};

// The fixture already brings in ::testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class MyTournamentsBatchTest : public MyTournamentsTest, public ::testing::WithParamInterface<BatchCase>
{
};

TEST_P(MyTournamentsBatchTest, UnregisterFromAllWaitsForEveryEntryAndReportsAnyFailureOnce)
{
    const BatchCase& c = GetParam();
    connect({registering(801, 2), registering(802, 2)});
    if (HasFatalFailure())
        return;
    // The same order as the delays and codes of BatchCase, which the loop below pairs up by index.
    const std::pair<std::uint32_t, std::uint32_t> entries[] = {{801, 1}, {801, 0}, {802, 1}, {802, 0}};
    for (int i = 0; i < 4; ++i)
        answerUnregister(entries[i].first, entries[i].second, c.delays[i], c.codes[i]);
    CMyTournamentsPanelBase& panel = openMyTournaments();
    ASSERT_TRUE(spinUntil([&] { return panel.rowCount() == 2; }, 5000)) << room.lastMessagesText();
    giveEntries(801, 2);
    giveEntries(802, 2);
    Poker::scl::IForm* form = formOf(IMyTournamentsDialog::current());

    // Escape never unregisters: with the box checked the close would ask first.
    panel.unregisterAllCheckBox().setChecked(true, false);
    EXPECT_TRUE(panel.canClose(0));
    EXPECT_TRUE(boxes.seen.empty());

    form->close(7);
    // All four requests are out while their answers are still pending, so the batch does not wait
    // for one entry before it sends the next.
    ASSERT_TRUE(spinUntil([&] { return unregisters().size() == 4; }, 3000)) << room.lastMessagesText();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], "Unregister from all: Unregister from all of them?");
    std::vector<std::string> sent = unregisters();
    // Sorted because the order between the two tournaments is not part of what is tested here.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"801/0", "801/1", "802/0", "802/1"}));
    // While the slowest entry is pending the window stays, whatever came before it.
    const int slowest = *std::max_element(std::begin(c.delays), std::end(c.delays));
    // The slowest answer takes 900 ms in each case, so this waits min(450, 600) = 450 ms. The
    // early answers, a refusal at 200 ms among them, are in by then, and no warning may have been
    // shown yet.
    spinFor(std::min(450, slowest - 300));
    EXPECT_EQ(IMyTournamentsDialog::current() != nullptr, true);
    EXPECT_TRUE(panel.batchRunning());
    EXPECT_EQ(boxes.seen.size(), 1u) << boxes.seen.back();

    if (c.closes)
    {
        // The window goes by itself, and panel with it, so the test returns without touching panel
        // again.
        ASSERT_TRUE(spinUntil([] { return IMyTournamentsDialog::current() == nullptr; }, 3000));
        EXPECT_EQ(boxes.seen.size(), 1u);
        return;
    }
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 2; }, 3000));
    // One warning for the batch; the refused entry's own text is not shown.
    EXPECT_EQ(boxes.seen[1], "Unregister from all: Some unregistrations failed.");
    // Leaves time for a second warning, to show that the refusal is reported once.
    spinFor(200);
    EXPECT_EQ(boxes.seen.size(), 2u);
    ASSERT_NE(IMyTournamentsDialog::current(), nullptr);
    // The next close goes through without a question.
    form->close(7);
    ASSERT_TRUE(spinUntil([] { return IMyTournamentsDialog::current() == nullptr; }, 3000));
    EXPECT_EQ(boxes.seen.size(), 2u);
    // The second close sends nothing more, even though the box for unregistering from all was
    // checked.
    EXPECT_EQ(unregisters().size(), 4u);
}

// The entries answered first are 801/0 at 100 ms and 802/1 at 200 ms in the first two cases. The
// second case refuses an early answer whose tournament still has one pending until 900 ms; the
// third refuses the very last answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, MyTournamentsBatchTest,
    ::testing::Values(
        // The first answer of each tournament comes early: the batch still waits for the second.
        BatchCase{"all taken", {700, 100, 200, 900}, {0, 0, 0, 0}, true},
        BatchCase{"a tournament's first answer refused", {700, 100, 200, 900}, {0, 0, 1, 0}, false},
        BatchCase{"the last answer refused", {100, 200, 300, 900}, {0, 0, 0, 1}, false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "all
        // taken" becomes all_taken. The descriptions must stay different after this replacement.
        // The cast is needed because isalnum() is undefined for negative char values.
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST_F(MyTournamentsTest, TheUnregisterListEnablesYesWhenThePlayersTournamentsArriveAndShowsTheTextsOfItsMode)
{
    // The player's tournaments come late: the room holds them until the dialog has been looked at.
    room.addRule(RoomRule::on("GetPlayerTournaments")
                     .withReply([](const RoomMessage& request) {
                         // The reply carries the id of the request it answers, so it has to be
                         // built anew for each request.
                         auto reply = GameRoom::create("PlayerTournaments");
                         reply->uintHolder("srcMsgId").setValue(request.id);
                         reply->uintHolder("playerId").setValue(kAlice);
                         GameRoom::setList(*reply, "tournaments", {"801"});
                         return reply;
                     })
                     .hold());
    connect({registering(801, 1)});
    if (HasFatalFailure())
        return;
    // Both modes run on the one login, so the second dialog opens after the first has already
    // received the tournaments.
    for (const std::int32_t mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        auto* made = IUnregisterFromTournamentsDialog::createInstance(&model(), manager->notificationPump(), nullptr,
                                                                      mode, CStringUtf8("/dlg_unregister_from_tournaments"));
        // The second call asks for the other mode and an empty node, and still gets the open
        // dialog: while one exists, the arguments have no effect.
        EXPECT_EQ(IUnregisterFromTournamentsDialog::createInstance(&model(), nullptr, nullptr, 1 - mode, CStringUtf8()),
                  made)
            << "one at a time";
        Poker::scl::IForm* form = formOf(made);
        std::int32_t result = -1;
        bool yesWasDisabled = false;
        std::string texts;
        // runModal() below does not return until the dialog ends, so the checks are queued first
        // and run in its event loop. The locals captured by reference are still alive then, as
        // this function is waiting in that call.
        QTimer::singleShot(50, [&] {
            auto& panel = dynamic_cast<Poker::forms::CUnregisterFromTournamentsPanel&>(*made->panel());
            // Read before any held answer is released; afterwards Yes could already be enabled.
            yesWasDisabled = !panel.yesButton().isEnabled();
            texts = str(dynamic_cast<Poker::scl::IWindow*>(form)->text()) + " | " + str(panel.confirmation().text());
            EXPECT_TRUE(room.waitFor("lobby", "GetPlayerTournaments", {}, 5000));
            // The held answers go out until Yes is enabled: the request the wait saw may be one a
            // dialog before this made (a player change asks again), and this dialog's own may come
            // after a single release, held for good.
            const bool enabled = spinUntil(
                [&] {
                    room.releaseHeld();
                    return panel.yesButton().isEnabled();
                },
                5000);
            EXPECT_TRUE(enabled) << room.lastMessagesText();
            // Yes clicked while disabled would leave the dialog running for good.
            if (enabled)
                panel.yesButton().click();
            else
                form->endModal(-1);
        });
        // 1 comes from Yes. The failure path ends the dialog with -1, so a dialog that never got
        // its tournaments fails here instead of hanging.
        result = form->runModal(nullptr, false);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(yesWasDisabled);
        EXPECT_EQ(texts, mode == 1 ? "Closing | Close while registered?" : "Logging out | Log out while registered?");
        // The dialog is removed only after its run has returned, so the event loop gets a moment
        // for it. The next pass needs it gone to create a dialog in its own mode.
        spinFor(50);
        EXPECT_EQ(IUnregisterFromTournamentsDialog::current(), nullptr) << "the dialog goes after its run";
    }
    // Yes in this dialog is the whole confirmation: no message box follows it in either mode.
    EXPECT_TRUE(boxes.seen.empty());
}

}  // namespace

}  // namespace zad_my_tournaments_room_test
