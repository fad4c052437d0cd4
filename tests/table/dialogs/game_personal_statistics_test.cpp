// The personal game statistics: the text written from hands recorded in the real data model, the
// refresh on game-state notifications, the panel's place in the dialog and the close button, on
// both back ends.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QQuickWindow>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextEdit>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/rich_edit.h"
#include "scl/screen_size.h"
#include "scl/window.h"
#include "table/dialogs/game_personal_statistics_dialog.h"
#include "table/dialogs/game_personal_statistics_panel.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_builder.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_personal_statistics_test
{

namespace
{

using Poker::forms::IGamePersonalStatisticsDialog;
using Poker::forms::IGamePersonalStatisticsPanel;
using zad::base::CStringUtf8;

// The player's id in both the model and the hands that play() builds. The two must agree for seat
// 2 to be counted as the player.
constexpr std::uint32_t kOwnId = 1001;

std::string text(const CStringUtf8& value)
{
    // Passing the size keeps the whole value even if it holds a zero byte, and std::string lets
    // gtest print a readable difference.
    return std::string(value.c_str(), value.size());
}

void setGlobalStrings(const std::vector<CStringUtf8>& lines)
{
    // Replaces the process-wide texts under their lock instead of adding to them, so a key absent
    // from lines is really absent. An empty list, as in TearDown, leaves nothing behind for other
    // suites.
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// Each line is key:=text. The doubled percent sign comes out as one, so "%1 of %2 (%3%%)" with 3,
// 7 and 42.8 reads "3 of 7 (42.8%)". The expected texts in the tests are built from these lines,
// so a change here must be repeated there.
const std::vector<CStringUtf8> kStrings = {
    "dlg.game-personal-statistic.caption:=My statistics",
    "dlg.game-personal-statistic.stat.caption.holdem:=Hold'em games",
    "dlg.game-personal-statistic.stat.caption.stud:=Stud games",
    "dlg.table.stat.holdem-family.subcaption:=Flops seen",
    "dlg.table.stat.holdem-family.flops.big-blind:=Big blind: %1 of %2 (%3%%)",
    "dlg.table.stat.holdem-family.flops.small-blind:=Small blind: %1 of %2 (%3%%)",
    "dlg.table.stat.holdem-family.flops.other:=Other: %1 of %2 (%3%%)",
    "dlg.table.stat.holdem-family.flops.total:=Total: %1 of %2 (%3%%)",
    "dlg.table.stat.stud-family.subcaption:=Streets reached",
    "dlg.table.stat.stud-family.street.forth:=Fourth: %1",
    "dlg.table.stat.stud-family.street.fifth:=Fifth: %1",
    "dlg.table.stat.stud-family.street.sixth:=Sixth: %1",
    "dlg.table.stat.stud-family.street.other:=Seventh: %1",
    "dlg.table.stat.won-pots.subcaption:=Pots won",
    "dlg.table.stat.won-pots.shown-cards:=Shown: %1 of %2 (%3%%)",
    "dlg.table.stat.won-pots.hidden-cards:=Hidden: %1 of %2 (%3%%)",
    "dlg.table.stat.won-pots.total:=Won: %1 of %2 (%3%%)",
    "dlg.player.stat:=No hands yet",
    "dlg.table.stat.still-collecting:=Still collecting",
    "common-string.button.close:=Close",
};

// One recorded hand of the player: its table's game type, whether he sees the flop (or, in stud,
// fourth street) and whether he wins the pot.
struct Hand
{
    // 'H' and 'O' count as hold'em and 'S' as stud; 'D' and 'B' appear in neither block.
    char gameType;
    bool seesMore;
    // Has an effect only when seesMore is true: a hand the player leaves early goes to seat 0
    // whatever this says.
    bool wins;
};

class GamePersonalStatisticsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Static because QApplication refers to these variables for as long as it lives.
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        // A fixed screen size keeps the layout independent of the machine's display. The skin, the
        // texts and the player's id follow, all before a test opens a dialog that needs them.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        setGlobalStrings(kStrings);
        model->playerState().setPlayerId(kOwnId);
    }
    void TearDown() override
    {
        setGlobalStrings({});
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    // Each hand on a table of its own game type (one table per game type).
    void play(const Hand& hand)
    {
        // The id comes from the letter: 'H' is 72, so hold'em hands run on table 172, and 'S' is
        // 83, so stud runs on 183. The notification test computes the same number.
        const std::uint32_t tableId = 100 + static_cast<std::uint32_t>(hand.gameType);
        Poker::CTableInfo table;
        table.m_id = tableId;
        table.m_gameType = hand.gameType;
        // The table's record goes into the model before the hand, because it carries the game type
        // the hand belongs to.
        model->tables().applyTableInfo(table);
        zad::test::HandBuilder b;
        // The counter is raised first, so the hands are numbered from 5001 and no two in a test
        // share an id, even when the model is replaced in between.
        b.game(hand.gameType).table(tableId).gameId(++m_gameId).seats(6).blinds(5, 10);
        b.sit(0, 11, "ann", 1000).sit(2, kOwnId, "bob", 1000);
        // With two players and the button on seat 0, seat 0 posts the small blind and the player
        // in seat 2 the big blind. That is why the small blind and other rows stay at 0 of 0 in
        // the expected texts.
        b.button(0).client(2);
        b.start();
        const std::uint32_t winner = hand.wins ? 2 : 0;
        if (hand.gameType == 'S')
        {
            // The pot is 5 + 5 in antes plus the bet of 10, so 20 when the player folds and 30
            // when he calls.
            b.post(0, "ante", 5).post(2, "ante", 5);
            b.deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"}).deal(0, {"Ah"}, true).deal(2, {"3h"}, true);
            b.act(0, "bet", 10);
            if (!hand.seesMore)
            {
                b.act(2, "fold").collect().win(0, 20).finish();
            }
            else
            {
                // The hand ends right after the fourth card, so it counts for fourth street while
                // the later streets stay at 0.
                b.act(2, "call", 10).collect().deal(0, {"Kc"}, true).deal(2, {"4h"}, true);
                b.win(winner, 30).finish();
            }
        }
        else
        {
            // Every type except 'S' takes this branch, draw games included. The pot is 5 + 10 + 5
            // = 20 on both paths.
            b.post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"});
            b.act(0, "call", 5);
            if (!hand.seesMore)
            {
                b.act(2, "fold").collect().win(0, 20).finish();
            }
            else
            {
                // The hand ends on the flop with no cards shown, so a win here is counted as a
                // hidden one.
                b.act(2, "check").collect().board({"2c", "3d", "4h"}).win(winner, 20).finish();
            }
        }
        // The states are fed straight into the model. An open panel does not rewrite its text from
        // this alone; the tests send the notification themselves.
        for (auto& m : gamestest::gameStates(b.build())) model->processGameState(*m.state, m.events);
    }

    // Some tests replace the model in a loop. The dialog there is local to the loop body, so it is
    // gone before the model it was given is destroyed.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();

private:
    std::uint32_t m_gameId = 5000;
};

// The panel's whole text through the interface both back ends share, so the same expectation
// serves Widgets and Quick.
std::string plain(const IGamePersonalStatisticsPanel& panel)
{
    CStringUtf8 out;
    const Poker::scl::IRichEdit* edit = panel.richEdit();
    edit->getText(out, 0, edit->length());
    // Paragraph ends read back as the line breaks that were written.
    QString lines = QString::fromUtf8(out.c_str(), static_cast<int>(out.size()));
    // U+2029 separates paragraphs and U+2028 separates lines inside one; both become a plain line
    // feed for the comparison.
    lines.replace(QChar(0x2029), QChar('\n'));
    lines.replace(QChar(0x2028), QChar('\n'));
    return lines.toStdString();
}

// The texts of a Widgets panel's lines with a "*" before each bold one.
std::string marked(const IGamePersonalStatisticsPanel& panel)
{
    // The cast yields null when the view is not a QTextEdit. The words returned then make the
    // comparison fail readably instead of crashing.
    auto* edit = qobject_cast<QTextEdit*>(panel.richEdit()->richEditWindow()->object());
    if (edit == nullptr)
        return "no text view";
    std::string out;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
    {
        // An empty block has no fragment whose format could be read, so it is handled first. The
        // block after the last line break is empty too, which is why the marked text ends in two
        // line feeds where plain() has one.
        if (block.text().isEmpty())
        {
            out += "\n";
            continue;
        }
        // The first fragment stands for the whole line; a line that turns bold halfway would not
        // be marked.
        const bool bold = block.begin().fragment().charFormat().fontWeight() > QFont::Normal;
        out += (bold ? "*" : "") + block.text().toStdString() + "\n";
    }
    return out;
}

// A dialog built top-level on its skin node.
struct OpenDialog
{
    explicit OpenDialog(Poker::cdm::CClientDataModel* model, const char* node = "")
        : dialog(IGamePersonalStatisticsDialog::createInstance(model, nullptr, nullptr, node))
    {
        auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
        // This struct owns the dialog and deletes it in its destructor, so closing the form must
        // not delete it as well. It also lets a test question the dialog after it has closed.
        form->setAutoDelete(false);
        form->createTopLevel(nullptr);
    }
    // The interfaces are reached from one another by dynamic_cast, here to the one the object is
    // deleted through.
    ~OpenDialog() { delete dynamic_cast<Poker::gui::IPokerDialog*>(dialog); }
    Poker::scl::IWindow* window() const { return dynamic_cast<Poker::scl::IWindow*>(dialog); }
    IGamePersonalStatisticsDialog* dialog;
};

const std::string kNoHoldem = "Hold'em games\nNo hands yet\n";
// The leading line feed is the empty line between the two blocks, so the constants can be joined
// as they are.
const std::string kNoStud = "\nStud games\nNo hands yet\n";

TEST_F(GamePersonalStatisticsTest, TheTextSumsTheFamiliesOfTheRecordedHands)
{
    struct Case
    {
        const char* name;
        std::vector<Hand> hands;
        std::string expected;
    };
    // Five 'H' and two 'O' hands are summed as one family: the first three see the flop and one of
    // those is won.
    const std::vector<Hand> sevenBigBlinds = {{'H', true, true},   {'H', true, false},  {'O', true, false},
                                              {'H', false, false}, {'H', false, false}, {'O', false, false},
                                              {'H', false, false}};
    // Percentages are cut to one decimal, not rounded: 3 of 7 is 42.857 and shows as 42.8, and 1
    // of 7 is 14.285 and shows as 14.2.
    const std::string holdemBlock =
        "Hold'em games\nFlops seen\nBig blind: 3 of 7 (42.8%)\n"
        "Small blind: 0 of 0 (0.0%)\nOther: 0 of 0 (0.0%)\nTotal: 3 of 7 (42.8%)\n";
    // The first two cases also show that the block of won pots is left out when neither family has
    // a hand.
    const std::vector<Case> cases = {
        {"none", {}, kNoHoldem + kNoStud},
        {"draw games only", {{'D', true, true}, {'B', true, true}}, kNoHoldem + kNoStud},
        {"hold'em only", sevenBigBlinds,
         holdemBlock + kNoStud +
             "\nPots won\nShown: 0 of 1 (0.0%)\nHidden: 1 of 1 (100.0%)\nWon: 1 of 7 (14.2%)\n"},
        {"stud only",
         {{'S', true, true}, {'S', false, false}},
         kNoHoldem + "\nStud games\nStreets reached\nFourth: 1\nFifth: 0\nSixth: 0\nSeventh: 0\n"
                     "\nPots won\nShown: 0 of 1 (0.0%)\nHidden: 1 of 1 (100.0%)\nWon: 1 of 2 (50.0%)\n"},
    };
    for (const Case& c : cases)
    {
        // A fresh model keeps the hands of one case out of the next. The id set in SetUp belonged
        // to the old model, so it is set again.
        model = gamestest::makeModel();
        model->playerState().setPlayerId(kOwnId);
        for (const Hand& hand : c.hands) play(hand);
        // The dialog opens after the hands are recorded, so this checks the text written at
        // creation, without a notification.
        OpenDialog open(model.get());
        IGamePersonalStatisticsPanel* panel = open.dialog->panel();
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_EQ(plain(*panel), c.expected) << c.name;
    }
}

TEST_F(GamePersonalStatisticsTest, BothFamiliesAndBoldLinesShowAsTheyAreMarked)
{
    // Two hold'em hands, one of them with a flop, and one won stud hand. The pots row adds both
    // families, hence 1 of 3 (33.3%).
    for (const Hand& hand : std::vector<Hand>{{'H', true, false}, {'H', false, false}, {'S', true, true}})
        play(hand);
    OpenDialog open(model.get());
    ASSERT_NE(open.dialog->panel(), nullptr);
    EXPECT_EQ(marked(*open.dialog->panel()),
              "*Hold'em games\n*Flops seen\nBig blind: 1 of 2 (50.0%)\nSmall blind: 0 of 0 (0.0%)\n"
              "Other: 0 of 0 (0.0%)\n*Total: 1 of 2 (50.0%)\n\n*Stud games\n*Streets reached\nFourth: 1\n"
              "Fifth: 0\nSixth: 0\nSeventh: 0\n\n*Pots won\nShown: 0 of 1 (0.0%)\nHidden: 1 of 1 (100.0%)\n"
              "*Won: 1 of 3 (33.3%)\n\n");

    auto* widget = qobject_cast<QWidget*>(open.window()->object());
    ASSERT_NE(widget, nullptr);
    widget->show();
    const QImage picture = widget->grab().toImage();
    EXPECT_EQ(picture.width(), 360);
    EXPECT_EQ(picture.height(), 300);
    // With ZAD_PICTURES naming a directory, the picture is also saved there for viewing; the test
    // result does not depend on it.
    if (const char* dir = std::getenv("ZAD_PICTURES"))
        picture.save(QString::fromUtf8(dir) + "/game_personal_statistics.png");

    // A refresh keeps the place the player scrolled to.
    auto* view = qobject_cast<QTextEdit*>(open.dialog->panel()->richEdit()->richEditWindow()->object());
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    // A scroll bar clamps its value to the maximum, so with a shorter text setValue(20) would not
    // reach 20 and the final check would fail for the wrong reason.
    ASSERT_GT(bar->maximum(), 20) << "the text is taller than its view";
    EXPECT_EQ(bar->value(), 0) << "the player starts at the top";
    bar->setValue(20);
    // The third hold'em hand also sees the flop, which moves the total from 1 of 2 to 2 of 3.
    play({'H', true, true});
    dynamic_cast<Poker::gui::IPokerDialog*>(open.dialog->panel())
        ->handleNotification(Poker::cdm::CNotification(24));
    // This proves that the text was really rewritten; without it, an unchanged scroll position
    // would say nothing about a refresh.
    EXPECT_NE(plain(*open.dialog->panel()).find("Total: 2 of 3"), std::string::npos);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(GamePersonalStatisticsTest, WithoutThePlayerStatKeyTheStillCollectingLineShows)
{
    std::vector<CStringUtf8> strings;
    for (const CStringUtf8& line : kStrings)
    {
        // rfind with position 0 matches at the very start only, so this drops the one line with
        // that key and keeps the rest.
        if (text(line).rfind("dlg.player.stat:", 0) != 0)
            strings.push_back(line);
    }
    // The texts are exchanged before the dialog opens, since its text is written then. No hand is
    // played, so both families have to show the fallback line.
    setGlobalStrings(strings);
    OpenDialog open(model.get());
    ASSERT_NE(open.dialog->panel(), nullptr);
    EXPECT_EQ(plain(*open.dialog->panel()),
              "Hold'em games\nStill collecting\n\nStud games\nStill collecting\n");
}

TEST_F(GamePersonalStatisticsTest, GameStateNotificationsRefreshWhileThePanelLives)
{
    // The empty name opens the Widgets dialog and "/stat_quick" the Qt Quick one.
    for (const char* node : {"", "/stat_quick"})
    {
        model = gamestest::makeModel();
        model->playerState().setPlayerId(kOwnId);
        OpenDialog open(model.get(), node);
        IGamePersonalStatisticsPanel* panel = open.dialog->panel();
        ASSERT_NE(panel, nullptr) << node;
        EXPECT_EQ(plain(*panel), kNoHoldem + kNoStud) << node;
        // Recorded while the panel is open, so the following check shows that neither the hand
        // itself nor a notification of type 3000 touches the text.
        play({'H', true, false});
        auto* asDialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
        asDialog->handleNotification(Poker::cdm::CNotification(3000));
        EXPECT_EQ(plain(*panel), kNoHoldem + kNoStud) << node << ": another notification changes nothing";
        // Types 24 and 28 must each refresh. Every round adds a hand folded before the flop, so
        // the flops seen stay at 1 while the hands go to 2 and then 3.
        for (std::int32_t type : {24, 28})
        {
            play({'H', false, false});
            // 100 + 'H' is 172, the id of the table play() uses for hold'em.
            asDialog->handleNotification(Poker::cdm::CNotification(type, 100u + 'H'));
            EXPECT_NE(plain(*panel).find(type == 24 ? "Total: 1 of 2" : "Total: 1 of 3"), std::string::npos)
                << node << " " << type;
        }
        // The cast is null for the Widgets window, so the picture is taken on the Quick pass
        // alone.
        if (auto* quick = qobject_cast<QQuickWindow*>(open.window()->object()))
        {
            open.window()->showWindow(true);
            // A Quick window has to be exposed before it renders normally. The wait is bounded at
            // 300 passes and its outcome is not asserted; the grab below is what gets checked.
            for (int n = 0; n < 300 && !quick->isExposed(); ++n)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            const QImage picture = Poker::scl::grabQuickWindow(*quick);
            EXPECT_FALSE(picture.isNull()) << node;
            if (const char* dir = std::getenv("ZAD_PICTURES"))
                picture.save(QString::fromUtf8(dir) + "/game_personal_statistics_quick.png");
        }
    }

    // A panel without a window ignores them.
    std::unique_ptr<IGamePersonalStatisticsPanel> loose(
        IGamePersonalStatisticsPanel::createInstance(0, model.get(), nullptr, nullptr, ""));
    ASSERT_NE(loose, nullptr);
    // The model is valid and the type is one that refreshes an open panel, so the missing window
    // is what keeps the text empty.
    dynamic_cast<Poker::gui::IPokerDialog*>(loose.get())->handleNotification(Poker::cdm::CNotification(24));
    EXPECT_EQ(plain(*loose), "");
}

TEST_F(GamePersonalStatisticsTest, TheBackEndAndThePanelNodeComeFromTheSkin)
{
    struct Case
    {
        const char* node;
        std::int32_t kind;
        const char* panelNode;
    };
    // With no node given, the dialog falls back to its own default one and the panel is a child of
    // it. In "/stat_flat" the panel takes the dialog's node itself.
    const Case cases[] = {
        {"", 0, "/dlg-game-personal-statistic/game-personal-statistic"},
        {"/stat_quick", 1, "/stat_quick/game-personal-statistic"},
        {"/stat_flat", 0, "/stat_flat"},
    };
    for (const Case& c : cases)
    {
        OpenDialog open(model.get(), c.node);
        EXPECT_EQ(open.window()->kind(), c.kind) << c.node;
        EXPECT_EQ(text(open.window()->text()), "My statistics") << c.node;
        IGamePersonalStatisticsPanel* panel = open.dialog->panel();
        ASSERT_NE(panel, nullptr) << c.node;
        auto* panelDialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
        EXPECT_EQ(text(panelDialog->getSkinNodeName()), c.panelNode);
        // The panel must use the same back end as its dialog: 0 is Widgets and 1 is Qt Quick.
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(panel)->kind(), c.kind);
        EXPECT_TRUE(panel->richEdit()->isReadOnly()) << c.node;
        Poker::scl::IButton* close = open.dialog->closeButton();
        ASSERT_NE(close, nullptr);
        auto* closeWindow = dynamic_cast<Poker::scl::IWindow*>(close);
        // Both conditions share one assertion so that isValid() is not called on a null pointer.
        ASSERT_TRUE(closeWindow != nullptr && closeWindow->isValid()) << c.node;
        EXPECT_EQ(text(closeWindow->text()), "Close") << c.node;
    }
    // There is no back end of kind 2, and the factory answers with null, which a caller has to
    // check.
    EXPECT_EQ(IGamePersonalStatisticsPanel::createInstance(2, model.get(), nullptr, nullptr, ""), nullptr);
}

TEST_F(GamePersonalStatisticsTest, TheCloseButtonClosesTheDialogOnBothBackEnds)
{
    for (const char* node : {"", "/stat_quick"})
    {
        OpenDialog open(model.get(), node);
        open.window()->showWindow(true);
        ASSERT_NE(open.dialog->panel(), nullptr);
        // The handler is called directly with the button as sender, so no mouse event or button
        // position is involved.
        open.dialog->onClick(open.dialog->closeButton());
        // Closing may need several passes of the event loop; the loop stops once the window is no
        // longer valid, or after 50 passes.
        for (int n = 0; n < 50 && open.window()->isValid(); ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(open.window()->isValid()) << node;
        EXPECT_EQ(dynamic_cast<Poker::scl::IForm*>(open.dialog)->modalResult(), 0) << node;
        // The dialog object is still alive here because auto-delete is off, so it can be asked for
        // its panel and must answer null, not a stale pointer.
        EXPECT_EQ(open.dialog->panel(), nullptr) << node << ": the panel went with the dialog";
    }
}

}  // namespace

}  // namespace zad_game_personal_statistics_test
