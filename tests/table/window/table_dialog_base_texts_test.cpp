// The table-level texts of a table window built from the test skin: captions and window titles
// of cash, tournament, mixed, Chinese and phone tables, the background names, the pause texts
// of every pause letter with and without the skin's strings, the countdown, the table id text
// and the window buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QWidget>

#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "protocol/core/in_stream.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/support/manual_clock.h"
#include "tests/table/window/table_dialog_impl_window.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_base_texts_test
{

namespace
{

using Poker::gui::ITableDialogBase;
using zad::base::CStringUtf8;
using namespace tablewindowtest;

using Window = ImplWindow<Poker::gui::CWidgetPokerDialog>;

class TableDialogBaseTextsTest : public TableDialogBaseImplTest<Poker::gui::CWidgetPokerDialog>
{
protected:
    void SetUp() override
    {
        TableDialogBaseImplTest::SetUp();
        CStringBundleHolder& holder = strings();
        zad::base::CCriticalSectionLock lock(holder.lock);
        saved = holder.bundle;
        idiom = Poker::cc::getUiIdiom();
    }
    void TearDown() override
    {
        Poker::cc::setUiIdiom(idiom);
        CStringBundleHolder& holder = strings();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle = saved;
    }
    static CStringBundleHolder& strings()
    {
        return Poker::gui::CClientTableSkinsManager::instance().get(nullptr).getSkinStrings();
    }
    // The skin's strings as loaded: a key added again does not replace the first text.
    void resetStrings()
    {
        CStringBundleHolder& holder = strings();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle = saved;
    }
    static void addString(const char* key, const char* text)
    {
        CStringBundleHolder& holder = strings();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.addEntry(CStringUtf8(key), CStringUtf8(text));
    }
    // The drawn state of the window: the table's seats, the game id and the pause.
    static void drawState(Window& window, std::uint32_t gameId, std::int32_t pauseType = 'N',
                          std::int32_t pausedSec = -1, bool rabbitHunt = false)
    {
        auto state = std::make_shared<Poker::CClientGameState>();
        state->seats.resize(window.gameData()->tableInfo().m_seats);
        state->tableId = window.gameData()->tableInfo().m_id;
        state->gameId = gameId;
        state->tablePauseType = pauseType;
        state->pausedSec = pausedSec;
        if (rabbitHunt)
        {
            // The desk as the server sends it: empty boards (u8 counts), pot and rake 0 (one
            // compact byte each), then the rabbit-hunt mark.
            const std::uint8_t desk[] = {0, 0, 0, 0, 1};
            Poker::CInStream in(desk, sizeof desk, 0);
            state->desk.read(in);
        }
        window.gameData()->setGameState(state);
    }
    static CStringUtf8 title(Window& window)
    {
        CStringUtf8 out;
        window.getText(out);
        return out;
    }
    static std::string gameAndLimit(std::int32_t game, std::int32_t pot)
    {
        return std::string(::GameType.item(game).text.c_str()) + " " + ::PotType.item(pot).text.c_str();
    }

    CStringBundle saved;
    int idiom = 0;
};

// Cash captions: the base with the name and "game limit", the hand number below it (its string
// with or without "%1"), the stakes line; the title one line.
TEST_F(TableDialogBaseTextsTest, CashCaptionsAndTitles)
{
    Poker::CTableInfo info = tableOf(116);
    info.m_potType = 'U';
    auto window = open(info);
    ASSERT_TRUE(window->isValid());
    const std::string base = "Ten - " + gameAndLimit('H', 'U');
    window->updateTableCaption();
    EXPECT_EQ(std::string(title(*window).c_str()), base);

    drawState(*window, 7001);
    addString("dlg.table.tablegraphics.hand", "Hand #%1");
    window->updateTableCaption();
    EXPECT_EQ(std::string(title(*window).c_str()), base + " Hand #7001");
    // The drawing data's captions keep the line feed.
    EXPECT_EQ(std::string(window->data().tableTexts[0].text().c_str()), base + "\nHand #7001");

    resetStrings();
    addString("dlg.table.tablegraphics.hand", "Hand");
    addString("dlg.table.window-caption.base.stakes", "Stakes: %1");
    window->updateTableCaption();
    const std::string stakes = window->gameData()->stakesText(*window).c_str();
    EXPECT_EQ(std::string(title(*window).c_str()), base + " Hand 7001 Stakes: " + stakes);
}

// A title that did not change is not set again.
TEST_F(TableDialogBaseTextsTest, AnUnchangedTitleIsNotSetAgain)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    auto* widget = qobject_cast<QWidget*>(window->object());
    ASSERT_NE(widget, nullptr);
    int changes = 0;
    QObject::connect(widget, &QWidget::windowTitleChanged, [&changes] { ++changes; });
    addString("dlg.table.tablegraphics.hand", "Hand #%1");
    drawState(*window, 9);
    window->updateTableCaption();
    window->updateTableCaption();
    window->updateTableCaption();
    EXPECT_EQ(changes, 1);
}

// Mixed and Chinese games show only the game (the classic Chinese table's pot letter as much as
// an open-face one's); on a phone with the mixed-only string, a table that is not mixed has no
// caption.
TEST_F(TableDialogBaseTextsTest, MixedChineseAndPhoneCaptions)
{
    std::uint32_t id = 117;
    for (const char game : {'N', 'F'})
    {
        SCOPED_TRACE(game);
        Poker::CTableInfo chinese = tableOf(++id);
        chinese.m_gameType = game;
        chinese.m_potType = 'F';
        auto chineseWindow = open(chinese);
        ASSERT_TRUE(chineseWindow->isValid());
        EXPECT_EQ(std::string(chineseWindow->makeCaptionBase().c_str()),
                  std::string("Ten - ") + ::GameType.item(game).text.c_str());
    }

    Poker::CTableInfo mixed = tableOf(++id);
    mixed.m_mixedGameTypeName = "HORSE";
    auto mixedWindow = open(mixed);
    auto plainWindow = open(tableOf(++id));
    addString("dlg.table.window-caption.base.mixed-cash-table", "Mixed %1: %2");
    EXPECT_EQ(std::string(mixedWindow->makeCaptionBase().c_str()), "Mixed Ten: " + gameAndLimit('H', 'U'));

    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    resetStrings();
    addString("dlg.table.window-caption.use-only-mixed-table", "Only %1 (%2)");
    EXPECT_EQ(std::string(mixedWindow->makeCaptionBase().c_str()),
              "Only Ten (" + gameAndLimit('H', 'U') + ")");
    EXPECT_EQ(plainWindow->makeCaptionBase(), "");
}

// The tournament caption of the new form replaces every placeholder, the big blind for
// "{big-blind}".
TEST_F(TableDialogBaseTextsTest, TournamentCaption)
{
    Poker::CTableInfo info = tableOf(121);
    info.m_tour = 55;
    Poker::CTournamentInfoEx tournament;
    tournament.m_id = 55;
    tournament.m_name = "Sunday";
    model.tournaments().applyTournamentInfo(tournament);
    auto window = open(info);
    ASSERT_TRUE(window->isValid());
    Poker::cdm::CTournamentStateBlock block;
    block.currentBlind = 100;
    block.currentBigBlind = 200;
    block.currentAnte = 25;
    window->gameData()->setTournamentState(block);
    drawState(*window, 42);
    addString("dlg.table.window-caption.tournament-table.new",
              "{tournament-name} #{hand-id} {big-blind}/{big-blind} ante {ante} [{table-id}]");
    window->updateTableCaption();
    const std::string big = Poker::utils::formatAmountInCurrentCurrency(200, 'T', true, true, false).c_str();
    const std::string ante = Poker::utils::formatAmountInCurrentCurrency(25, 'T', true, true, false).c_str();
    EXPECT_EQ(std::string(title(*window).c_str()),
              std::string(Poker::utils::tournamentDisplayName(tournament).c_str()) + " #42 " + big + "/" +
                  big + " ante " + ante + " [121]");
    EXPECT_EQ(window->getBackgroundName(), "background_tournament");
    EXPECT_EQ(window->getBackgroundImagePath(), "/table/img[name=background_tournament]");
}

// A tournament table's window picture by the tournament's kind: a Spin&Go is type 'P', or a
// Sit&Go ('G') whose prize is drawn (distribution 'P'), as the room deals them; a Sit&Go with a
// fixed prize keeps the tournament picture.
TEST_F(TableDialogBaseTextsTest, TheBackgroundFollowsTheTournamentsKind)
{
    const struct
    {
        char type;
        char distribution;
        const char* background;
    } cases[] = {
        {'P', 'N', "background_spin_and_go"},
        {'G', 'P', "background_spin_and_go"},
        {'G', 'N', "background_tournament"},
        {'M', 'N', "background_tournament"},
    };
    std::uint32_t id = 140;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.type) + c.distribution);
        ++id;
        Poker::CTournamentInfoEx tournament;
        tournament.m_id = 70 + id;
        tournament.m_tournamentType = c.type;
        tournament.m_prizeDistribution = c.distribution;
        model.tournaments().applyTournamentInfo(tournament);
        Poker::CTableInfo info = tableOf(id);
        info.m_tour = tournament.m_id;
        auto window = open(info);
        ASSERT_TRUE(window->isValid());
        EXPECT_EQ(window->getBackgroundName(), c.background);
    }
    auto cash = open(tableOf(++id));
    EXPECT_EQ(cash->getBackgroundName(), "background");
}

// The pause static for every pause letter, with and without the optional strings.
TEST_F(TableDialogBaseTextsTest, PauseTextsForEveryLetter)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* pause = window->pauseStatic()->staticWindow();
    ASSERT_TRUE(pause->isValid());
    const char* keys[][2] = {
        {"info-message.table.paused.pre-tournament-break", "pre-tournament"},
        {"info-message.table.paused.tournament-destroy-break", "destroy"},
        {"info-message.table.paused.tournament-sync-hand-break", "sync-hand"},
        {"info-message.table.paused.insurance-offer", "insurance"},
        {"info-message.table.paused.pre-union-stage-break", "union"},
        {"info-message.table.paused.shootout-break", "shootout"},
        {"info-message.table.paused.pre-synchronized-break", "synchronized"},
        {"info-message.table.paused.pre-rapid-final-stage-break", "rapid"},
    };
    for (const auto& k : keys) addString(k[0], k[1]);
    struct Case
    {
        std::int32_t letter;
        std::int32_t seconds;
        bool rabbitHunt;
        std::string text;
        bool visible;
    };
    const std::string breaking = std::string("Break: ") + Poker::utils::formatDuration(0, *window).c_str();
    const std::vector<Case> withoutOptional = {
        {'B', -1, false, "pre-tournament", true},
        {'D', -1, false, "destroy", true},
        {'H', -1, false, "sync-hand", true},
        {'I', -1, false, "insurance", true},
        {'M', -1, false, "union", true},
        {'O', -1, false, "shootout", true},
        {'P', -1, false, "pre-tournament", true},
        {'R', -1, false, "synchronized", true},
        {'U', -1, false, "rapid", true},
        {'r', -1, false, "", false},
        {'r', -1, true, "", false},
        {'A', -1, false, "Paused by the administrator", true},
        {'W', 0, false, breaking, true},
    };
    auto check = [&](const std::vector<Case>& cases, const char* label)
    {
        for (const Case& c : cases)
        {
            drawState(*window, 1, c.letter, c.seconds, c.rabbitHunt);
            window->updatePauseInfo();
            const std::string what = std::string(label) + " " + char(c.letter) + (c.rabbitHunt ? " rh" : "");
            EXPECT_EQ(std::string(textOf(pause).c_str()), c.text) << what;
            EXPECT_EQ(!pause->isHidden(), c.visible) << what;
        }
    };
    check(withoutOptional, "without");

    addString("info-message.table.paused.pre-addon-break", "pre-addon");
    addString("info-message.table.paused.rabbit-hunting-break", "rabbit");
    addString("info-message.table.paused.run-it-twice-break", "twice %1");
    const std::string twice = std::string("twice ") + Poker::utils::formatDuration(0, *window).c_str();
    // With the desk's rabbit-hunt mark set the rabbit-hunt break shows nothing.
    check({{'B', -1, false, "pre-addon", true},
           {'r', -1, false, "rabbit", true},
           {'r', -1, true, "", false},
           {'W', 0, false, twice, true}},
          "with");

    // Not paused: hidden and empty, also at a fast-fold table's running letters.
    check({{'N', -1, false, "", false}, {'x', -1, false, "", false}}, "running");
}

// The countdown: the pause clock and timer 76936 run while seconds remain; at 0 both stop.
TEST_F(TableDialogBaseTextsTest, PauseCountdownStopsAtZero)
{
    zad::test::ManualClock clock;
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    Poker::scl::IWindow* pause = window->pauseStatic()->staticWindow();
    drawState(*window, 1, 'W', 3);
    window->updatePauseInfo();
    EXPECT_NE(window->timer(ITableDialogBase::kPauseTimer), nullptr);
    EXPECT_EQ(std::string(textOf(pause).c_str()),
              std::string("Break: ") + Poker::utils::formatDuration(3, *window).c_str());
    clock.advance(1000);
    window->onTimer(window->timer(ITableDialogBase::kPauseTimer));
    EXPECT_EQ(std::string(textOf(pause).c_str()),
              std::string("Break: ") + Poker::utils::formatDuration(2, *window).c_str());
    clock.advance(2000);
    window->onTimer(window->timer(ITableDialogBase::kPauseTimer));
    EXPECT_EQ(window->timer(ITableDialogBase::kPauseTimer), nullptr);
}

// The table id text from the global strings; a tournament pause text by the tournament's state.
TEST_F(TableDialogBaseTextsTest, TableIdAndTournamentPauseTexts)
{
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.tableid-current"),
                               CStringUtf8("Table #%1"));
    }
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->updateTableIdText();
    EXPECT_EQ(textOf(window->tableIdStatic()->staticWindow()), "Table #116");

    Poker::CTableInfo info = tableOf(122);
    info.m_tour = 56;
    auto tournament = open(info);
    addString("info-message.table.paused.tournament.sitting", "Sitting %1");
    addString("info-message.table.paused.addon", "Add-on %1");
    const std::string d = Poker::utils::formatDuration(5, *tournament).c_str();
    EXPECT_EQ(std::string(tournament->pauseText('X', 5).c_str()), "Add-on " + d);
    EXPECT_EQ(std::string(tournament->pauseText('S', 5).c_str()), "Sitting " + d);
    EXPECT_EQ(std::string(tournament->pauseText('Q', 5).c_str()), "Tournament break: " + d);
}

// The leave button closes the window later.
TEST_F(TableDialogBaseTextsTest, LeaveButtonClosesLater)
{
    auto window = open(tableOf(116));
    ASSERT_TRUE(window->isValid());
    window->onClick(window->leaveButton());
    EXPECT_TRUE(window->isValid());
    for (int i = 0; i < 50 && window->isValid(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(window->isValid());
}

}  // namespace

}  // namespace zad_table_dialog_base_texts_test
