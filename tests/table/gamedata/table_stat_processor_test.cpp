// A table window's statistics panel: the rows of the list, their templates and colours, and the
// rich text variant.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/font_description.h"
#include "scl/qt_touched_list_view.h"
#include "scl/rich_edit.h"
#include "scl/touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/widget_window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_stat_processor.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_builder.h"
#include "tests/table/chat/chat_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_stat_processor_test
{

namespace
{

using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelperBase;
using Poker::scl::ITouchedListView;
using Poker::utils::CStatRow;
using Poker::utils::CTableStatProcessor;
using zad::base::CStringUtf8;

// play() and description() share this id, which ties the hands played to the table whose panel is
// tested. A table with another id has no statistics.
constexpr std::uint32_t kTable = 88;
constexpr std::uint32_t kTournament = 500;
constexpr std::uint32_t kOwnId = 1001;
// Opaque black, the colour expected wherever the skin names none.
constexpr std::uint32_t kBlack = 0xff000000u;

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// A row as "layout|colour|left|right".
std::string show(const CStatRow& row)
{
    return text(row.layout) + "|" + text(row.colorKey) + "|" + text(row.leftText) + "|" + text(row.rightText);
}

// Comparing the rows as strings lets a failed check print the whole list in readable form.
std::vector<std::string> show(const std::vector<CStatRow>& rows)
{
    std::vector<std::string> out;
    for (const CStatRow& row : rows) out.push_back(show(row));
    return out;
}

class TableStatProcessorTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        chattest::ensureWidgetsApp();
        FormatterTest::SetUp();
        initValueTextConverters();
        model->playerState().setPlayerId(kOwnId);
        list.reset(ITouchedListView::createInstance(0, nullptr, false));
        // The processor needs a view that exists, so the list and the rich edit are both created
        // here and the tests choose which to hand over. Passing null for the other tests one
        // variant alone.
        list->create(nullptr, Poker::scl::CPosition(0, 0, 300, 400), Poker::scl::CFontDescription(), 0, 7);
        edit.reset(Poker::scl::IRichEdit::createInstance(0, nullptr));
        edit->create(nullptr, Poker::scl::CPosition(0, 0, 300, 200), "", Poker::scl::CFontDescription(), 0,
                     1);
        for (std::uint32_t colour : {0xff0000ffu, 0xff00ff00u, 0xffff0000u}) edit->addTextColor(colour);
    }

    // A hand of the table in which the client sits in the big blind and folds.
    void play(std::uint32_t gameId)
    {
        Poker::CTableInfo table;
        table.m_id = kTable;
        table.m_gameType = 'H';
        // The table is made known before its hand is processed. Repeating this for later hands
        // applies the same record again.
        model->tables().applyTableInfo(table);
        zad::test::HandBuilder b;
        b.table(kTable)
            .gameId(gameId)
            .seats(6)
            .blinds(5, 10)
            .sit(0, 11, "ann", 1000)
            .sit(2, kOwnId, "bob", 1000);
        b.button(0).client(2);
        // The client posts 10 and ann 5. Ann calls 5 more, the client folds, and ann wins the 20.
        // The client thus sees no flop, wins no pot and loses 10 in each hand played, which are
        // the figures the tests below expect.
        b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"});
        b.act(0, "call", 5).act(2, "fold").collect().win(0, 20).finish();
        // The hand goes in state by state with its events, in order, as the model gathers its
        // statistics from the course of play.
        for (auto& m : gamestest::gameStates(b.build())) model->processGameState(*m.state, m.events);
    }

    // An ante type of 'D' makes the table ante-only, and a nonzero tour makes it a tournament
    // table. The money type 'T' has to match the one used for the expected balance.
    static CTableInfoPermanent description(std::int32_t gameType = 'H', std::int32_t anteType = '_',
                                           std::uint32_t tour = 0)
    {
        CTableInfoPermanent info;
        info.m_id = kTable;
        info.m_seats = 6;
        info.m_gameType = gameType;
        info.m_gameAnteType = anteType;
        info.m_tour = tour;
        info.m_moneyType = 'T';
        info.m_blinds = {5, 10};
        return info;
    }

    // The processor takes the helper by reference, so the caller has to keep the returned pointer
    // for as long as the processor is used. The game id becomes the statistics key once
    // refreshForCurrentGameState() is called; a plain refresh() leaves the key as it is.
    std::unique_ptr<CGameDataHelperBase> helper(const CTableInfoPermanent& info, std::uint32_t gameId = 0)
    {
        auto made = std::make_unique<CGameDataHelperBase>(info, 0, model.get(), false, false);
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->gameId = gameId;
        made->setGameState(state);
        return made;
    }

    // Declared first and so destroyed last. The helpers hold a raw pointer to it.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    std::unique_ptr<ITouchedListView> list;
    std::unique_ptr<Poker::scl::IRichEdit> edit;
    // Only the place text contains a tab, the sign at which a tournament line is split into its
    // left and right part.
    formattertest::TestSkin texts{{
        "dlg.table.stat.still-collecting:=Collecting",
        "dlg.table.stat.caption:=Stats %1",
        "dlg.table.stat.total-hands.subcaption:=Hands",
        "dlg.table.stat.total-hands:=%1 played",
        "dlg.table.stat.holdem-family.subcaption:=Flops",
        "dlg.table.stat.holdem-family.flops.total:=all %1/%2",
        "dlg.table.stat.won-pots.subcaption:=Pots",
        "dlg.table.stat.won-pots.shown-cards:=shown %1",
        "dlg.table.stat.won-pots.hidden-cards:=hidden %1",
        "dlg.table.stat.won-pots.total:=won %1",
        "dlg.tournament.stat.caption:=Tournament",
        "dlg.tournament.stat.player-place:=Place\t%1",
    }};
};

TEST_F(TableStatProcessorTest, ACashTableWithoutHandsShowsOnlyTheCollectingRow)
{
    const auto table = helper(description());
    CTableStatProcessor processor(*table, texts, nullptr, list.get());
    // The constructor has already registered the processor as the list's event receiver; no
    // further call is needed.
    EXPECT_EQ(list->events(), &processor);
    processor.refresh();
    EXPECT_EQ(show(processor.rows()), std::vector<std::string>{"collecting|flop|Collecting|"});
    EXPECT_EQ(processor.getCellCount(list.get()), 1);
    // The processor answers for its own list only and reports no rows to any other.
    EXPECT_EQ(processor.getCellCount(nullptr), 0) << "another list";
}

TEST_F(TableStatProcessorTest, CashRowsFromTheStatisticsKeyOn)
{
    // Five hands with the ids 1 to 5, while the helper below stands at game 3.
    for (std::uint32_t game = 1; game <= 5; ++game) play(game);
    // An ante-only table: the flop group is its subcaption and total, two lines in one head row;
    // the won pots' four lines make a head row and two value rows.
    const auto table = helper(description('H', 'D'), 3);
    CTableStatProcessor processor(*table, texts, nullptr, list.get());
    processor.refresh();
    ASSERT_GE(processor.rows().size(), 3u);
    EXPECT_EQ(show(processor.rows()[1]), "subcaption|flop|Hands|5 played") << "statisticsKey 0: every game";

    // From here the count starts at the current game: of the games 1 to 5 only 3, 4 and 5 remain,
    // hence "3 played" instead of 5.
    processor.refreshForCurrentGameState();
    EXPECT_EQ(processor.statisticsKey(), 3u);
    const std::string game = text(::GameType.item('H').text);
    // The first line of a group goes to the right of its subcaption, the following ones get rows
    // of their own, and the last of those is bold. A break row closes the group. "all 0/3" means
    // no flop seen in three hands, since the client folds before it.
    const std::vector<std::string> expected = {
        "caption|caption|Stats " + game + "|",
        "subcaption|flop|Hands|3 played",
        "break|flop||",
        "subcaption|flop|Flops|all 0/3",
        "break|flop||",
        "subcaption|flop|Pots|shown 0",
        "value|flop||hidden 0",
        "value-bold|flop||won 0",
        "break|flop||",
    };
    EXPECT_EQ(show(processor.rows()), expected);

    // Without the total-hands key there is no such row; the caption is the game's.
    texts.set({"dlg.table.stat.caption:="});
    processor.refresh();
    ASSERT_FALSE(processor.rows().empty());
    EXPECT_EQ(text(processor.rows()[0].layout), "subcaption") << "an empty caption gives no caption row";
}

TEST_F(TableStatProcessorTest, TournamentLinesSplitAtTheirFirstTab)
{
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    model->tournaments().applyTournamentInfoEx(record);
    // The client is the only player listed, which gives the place 1 expected below.
    Poker::CPlayerInTournamentInfo own;
    own.m_id = kOwnId;
    own.m_tournamentId = kTournament;
    own.m_cash = 100;
    model->tournaments().applyTournamentPlayers(kTournament, {own});

    const auto table = helper(description('H', '_', kTournament));
    CTableStatProcessor processor(*table, texts, nullptr, list.get());
    processor.refresh();
    const std::vector<std::string> rows = show(processor.rows());
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front(), "tourn-caption|caption|Tournament|");
    // "Place\t1" is cut at the tab: "Place" goes to the left cell and "1" to the right.
    EXPECT_EQ(rows[1], "tourn-value|flop|Place|1");
    EXPECT_EQ(rows.back(), "break|flop||");
    // A line without a tab: all of it on the right.
    bool untabbed = false;
    // The test on the start of the name takes in "tourn-value-bold" as well, so the untabbed line
    // may be in either style.
    for (const CStatRow& row : processor.rows())
        untabbed = untabbed ||
                   (row.leftText.empty() && !row.rightText.empty() && row.layout.startsWith("tourn-value"));
    EXPECT_TRUE(untabbed);
}

TEST_F(TableStatProcessorTest, CellTemplatesFallBack)
{
    struct Case
    {
        std::vector<const char*> templates;
        const char* layout;
        const char* expected;
    };
    // For a bold tournament value the first template present wins, in the order
    // "tourn-value-bold", "tourn-value", "value-bold", "value". So the tournament style is kept
    // before the bold one. A tournament caption falls back to "caption" and a collecting row to
    // "value", while a break row takes no other template and gets an empty name.
    const Case cases[] = {
        {{"tourn-value-bold", "tourn-value", "value-bold", "value"}, "tourn-value-bold", "tourn-value-bold"},
        {{"tourn-value", "value-bold", "value"}, "tourn-value-bold", "tourn-value"},
        {{"value-bold", "value"}, "tourn-value-bold", "value-bold"},
        {{"value", "caption"}, "tourn-value-bold", "value"},
        {{"value", "caption"}, "tourn-caption", "caption"},
        {{"caption"}, "break", ""},
        {{"value"}, "collecting", "value"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.layout);
        // A new list per case, because cellLayout() adds the named template to the list and those
        // of an earlier case would otherwise still be found.
        std::unique_ptr<ITouchedListView> own(ITouchedListView::createInstance(0, nullptr, false));
        for (const char* name : c.templates) own->cellLayout(name);
        EXPECT_EQ(text(CTableStatProcessor::cellTemplateFor(*own, c.layout)), c.expected);
    }
    // Through the list's question: a tournament line row of the tournament's status.
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    model->tournaments().applyTournamentInfoEx(record);
    const auto table = helper(description('H', '_', kTournament));
    // The only template of the list. The row itself keeps the layout "tourn-value", and the
    // fallback happens when the list asks for the name.
    list->cellLayout("value");
    {
        // The inner scope ends this processor before the next one attaches to the same list.
        CTableStatProcessor processor(*table, texts, nullptr, list.get());
        processor.refresh();
        ASSERT_GE(processor.rows().size(), 2u);
        EXPECT_EQ(text(processor.rows()[1].layout), "tourn-value");
        EXPECT_EQ(text(processor.getCellLayoutName(list.get(), 1, 0)), "value");
    }
    // Beyond the rows: the first template, never a throw into the list.
    CTableStatProcessor processor(*table, texts, nullptr, list.get());
    EXPECT_EQ(text(processor.getCellLayoutName(list.get(), 99, 0)), "");
}

TEST_F(TableStatProcessorTest, UnsupportedGamesLeaveThePanelAsItIs)
{
    for (const std::int32_t gameType : {'N', 'D'})
    {
        const auto table = helper(description(gameType));
        CTableStatProcessor processor(*table, texts, edit.get(), list.get());
        // The view is shared by both rounds, so it is emptied before the marker text goes in.
        edit->clear();
        edit->appendText("before");
        EXPECT_FALSE(processor.isStatisticsSupported());
        processor.refresh();
        EXPECT_TRUE(processor.rows().empty());
        CStringUtf8 out;
        edit->plainText(out);
        // A refresh that cleared the view before looking at the game would lose this text. For an
        // unsupported game nothing may be touched.
        EXPECT_EQ(text(out), "before");
    }
    const auto holdem = helper(description('H'));
    // The answer depends on the game alone, so it is available without any view.
    EXPECT_TRUE(CTableStatProcessor(*holdem, texts, nullptr, nullptr).isStatisticsSupported());
}

TEST_F(TableStatProcessorTest, AColourSetWithOnlyACaption)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        // The scope closes the file, and so flushes it, before the skin reads it.
        QFile file(folder.filePath("res.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The colour set names the caption only, and the bare node has no colour set at all. These
        // are the two ways in which a colour can be missing.
        file.write(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><statlistview><colorset caption=\"#102030\"/>"
            "</statlistview><bare/></skin>");
    }
    Poker::gui::CResFSDataProvider provider;
    provider.setRoot(CStringUtf8(folder.path().toUtf8().constData()));
    Poker::gui::CResLoader skin{&provider, nullptr};
    skin.load(CStringUtf8(folder.filePath("res.xml").toUtf8().constData()));

    const auto table = helper(description());
    CTableStatProcessor processor(*table, texts, nullptr, list.get());
    processor.loadColorSet(skin, "/statlistview");
    const std::uint32_t caption = Poker::gui::parseSkinColor("#102030");
    // An attribute that is missing does not spoil the others: the caption keeps its colour while
    // flop and pot fall back to black.
    EXPECT_EQ(processor.color("caption"), caption);
    EXPECT_EQ(processor.color("flop"), kBlack);
    EXPECT_EQ(processor.color("pot"), kBlack);

    play(1);
    processor.refresh();
    ASSERT_GE(processor.rows().size(), 2u);
    Poker::scl::CTouchedListViewCellData data;
    // The list's items are recognised by name. They start with colour 0, which differs from opaque
    // black (0xff000000), so the black checked below has to have been written by fillCell().
    data.items = {{"leftText", {}, {}, 0}, {"rightText", {}, {}, 0}};
    processor.fillCell(list.get(), 0, 0, false, data);
    EXPECT_EQ(data.items[0].color, caption);
    EXPECT_EQ(text(data.items[0].text), "Stats " + text(::GameType.item('H').text));
    // The same cell data is used again for row 1, so the texts and colours left over from the
    // caption row have to be overwritten.
    processor.fillCell(list.get(), 1, 0, false, data);
    EXPECT_EQ(data.items[1].color, kBlack);
    EXPECT_EQ(text(data.items[1].text), "1 played");

    // No node, or no colour set: black all over.
    processor.loadColorSet(skin, "/missing");
    // The caption had a colour from the earlier load. Loading from a node that does not exist has
    // to reset it and not keep the old one.
    EXPECT_EQ(processor.color("caption"), kBlack);
    processor.loadColorSet(skin, "/bare");
    EXPECT_EQ(processor.color("caption"), kBlack);
}

TEST_F(TableStatProcessorTest, RichTextTotalOnTheSubcaptionsLine)
{
    play(1);
    const auto table = helper(description('H', 'D'));
    // The rich edit is given and the list is null, so the statistics are written as text.
    CTableStatProcessor processor(*table, texts, edit.get(), nullptr);
    processor.refresh();
    CStringUtf8 out;
    edit->plainText(out);
    const std::string game = text(::GameType.item('H').text);
    EXPECT_EQ(text(out),
              "Stats " + game + "\nHands\n1 played\n\nFlops\nall 0/1\n\nPots\nshown 0\nhidden 0\nwon 0")
        << "the plain text leaves out the final line feed";

    // A subcaption ending in a tab draws its total onto the same line, "Hands\t1 played", and the
    // blank line after that group goes too. "Pots" has no tab and keeps its separate lines and its
    // blank line. The balance text is new in this set and adds the last line.
    texts.set({"dlg.table.stat.caption:=Stats %1", "dlg.table.stat.total-hands.subcaption:=Hands\t",
               "dlg.table.stat.total-hands:=%1 played", "dlg.table.stat.holdem-family.subcaption:=Flops\t",
               "dlg.table.stat.holdem-family.flops.total:=all %1/%2",
               "dlg.table.stat.won-pots.subcaption:=Pots", "dlg.table.stat.won-pots.shown-cards:=shown %1",
               "dlg.table.stat.won-pots.hidden-cards:=hidden %1", "dlg.table.stat.won-pots.total:=won %1",
               "dlg.table.stat.balance:=Balance\t%1"});
    processor.refresh();
    edit->plainText(out);
    // The balance is -10: the big blind the client posted and then folded in the one hand played.
    EXPECT_EQ(text(out),
              "Stats " + game +
                  "\nHands\t1 played\nFlops\tall 0/1\nPots\nshown 0\nhidden 0\nwon 0\n\nBalance\t" +
                  text(Poker::utils::moneyText(-10, 'T')));

    // Still collecting: the one text, no line feed.
    Poker::CTableInfoPermanent other = description();
    // No hand was played at table 99, so its panel is still collecting although the model has
    // statistics for the other table. The view still holds the earlier text, which has to be
    // replaced.
    other.m_id = 99;
    const auto fresh = helper(other);
    CTableStatProcessor collecting(*fresh, texts, edit.get(), nullptr);
    texts.set({"dlg.table.stat.still-collecting:=Collecting"});
    collecting.refresh();
    edit->plainText(out);
    EXPECT_EQ(text(out), "Collecting");
}

// Drawn offscreen: a caption row in the skin's caption colour, a value row in its flop colour.
// The texts are solid blocks, so the probe meets text colour and not the edges of letters.
TEST_F(TableStatProcessorTest, TheListDrawsItsRowsInTheSkinsColours)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile file(folder.filePath("res.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><statlistview>"
            "<colorset caption=\"#FF0000\" flop=\"#0000FF\" pot=\"#00FF00\"/></statlistview></skin>");
    }
    Poker::gui::CResFSDataProvider provider;
    provider.setRoot(CStringUtf8(folder.path().toUtf8().constData()));
    Poker::gui::CResLoader skin{&provider, nullptr};
    skin.load(CStringUtf8(folder.filePath("res.xml").toUtf8().constData()));

    QWidget parent;
    // The list needs a real window to be drawn in. The form is declared before the list, so the
    // list is destroyed first.
    Poker::scl::CWidgetWindow form{&parent, false};
    std::unique_ptr<ITouchedListView> shown(ITouchedListView::createInstance(0, nullptr, false));
    for (const char* name : {"caption", "subcaption", "value", "value-bold", "break"})
    {
        Poker::scl::CTouchedListViewSubCell& cell = shown->cellLayout(name);
        // Cells are 40 pixels high, so row 0 covers y 0 to 39 and row 1 covers 40 to 79. countIn()
        // looks at bands of the same height, so the two have to be changed together.
        cell.size = Poker::scl::CSize(300, 40);
        cell.items.clear();
        // The items need these names, as fillCell() finds them by name. They split the 300 pixels
        // into a left half from 0 and a right half from 150.
        for (const auto& [item, x] :
             std::vector<std::pair<const char*, int>>{{"leftText", 0}, {"rightText", 150}})
        {
            Poker::scl::CTouchedListViewItemLayout layout;
            layout.name = item;
            layout.position = Poker::scl::CPosition(x, 0, 150, 40);
            layout.font.setPointSize(24);
            cell.setItem(layout);
        }
    }
    texts.set({"dlg.table.stat.caption:=\u2588\u2588\u2588\u2588",
               "dlg.table.stat.total-hands.subcaption:=\u2588\u2588\u2588\u2588",
               "dlg.table.stat.total-hands:=\u2588\u2588\u2588\u2588"});
    play(1);
    const auto table = helper(description());
    CTableStatProcessor processor(*table, texts, nullptr, shown.get());
    shown->create(&form, Poker::scl::CPosition(0, 0, 300, 400), Poker::scl::CFontDescription(), 0, 7);
    parent.resize(300, 400);
    parent.show();
    // The colours are loaded before the refresh, so the rows drawn afterwards already use them.
    processor.loadColorSet(skin, "/statlistview");
    processor.refresh();
    // These checks stop the test before the rows are indexed, and they make sure that the two
    // bands measured below really are the caption and the total-hands row.
    ASSERT_GE(processor.rows().size(), 2u);
    ASSERT_EQ(text(processor.rows()[0].layout), "caption");
    ASSERT_EQ(text(processor.rows()[1].layout), "subcaption");

    // The interface offers no access to the drawn widget, so the cast to the widget class is
    // needed for view(). It gives null for any other implementation, which ends the test on the
    // next line.
    auto* widgetList = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(shown.get());
    ASSERT_NE(widgetList, nullptr);
    // Lets events still waiting after show() and refresh() run before the picture is taken.
    QCoreApplication::processEvents();
    const QImage shot = widgetList->view()->grab().toImage();
    // The list blends its cells a little over the window: a pixel counts when its colour is
    // plainly the one asked for.
    auto countIn = [&shot](int top, const QColor& colour)
    {
        int count = 0;
        // The band is cut off at the picture's lower edge, since pixelColor() needs a position
        // inside the image.
        for (int y = top; y < top + 40 && y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
            {
                const QColor pixel = shot.pixelColor(x, y);
                // Each channel may be off by up to 31. A red of (230, 20, 20) counts as (255, 0,
                // 0), with differences of 25, 20 and 20, while blue misses by the full 255 in two
                // channels.
                count += std::abs(pixel.red() - colour.red()) < 32 &&
                                 std::abs(pixel.green() - colour.green()) < 32 &&
                                 std::abs(pixel.blue() - colour.blue()) < 32
                             ? 1
                             : 0;
            }
        return count;
    };
    // More than 20 pixels rules out a few stray ones. The zero expected for the other row's colour
    // shows that caption and flop are not swapped or mixed.
    EXPECT_GT(countIn(0, QColor(255, 0, 0)), 20) << "the caption row";
    EXPECT_EQ(countIn(0, QColor(0, 0, 255)), 0);
    EXPECT_GT(countIn(40, QColor(0, 0, 255)), 20) << "the total-hands row";
    EXPECT_EQ(countIn(40, QColor(255, 0, 0)), 0);
}

}  // namespace

}  // namespace zad_table_stat_processor_test
