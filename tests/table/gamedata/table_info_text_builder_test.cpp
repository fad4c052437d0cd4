// The information view of a table window: tournament lines, the cash table's skin text with its
// marker, and the games of a mixed game.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/str_format.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/font_description.h"
#include "scl/rich_edit.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_info_text_builder.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/table/chat/chat_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_info_text_builder_test
{

namespace
{

using Poker::CTableInfoPermanent;
using Poker::CTournamentInfoEx;
using Poker::gui::CGameDataHelperBase;
using Poker::utils::CTableInfoTextBuilder;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTournament = 500;
// The client's own player id. seatPlayers() lists it second by chips, which is where the expected
// place 2 comes from.
constexpr std::uint32_t kOwnId = 1001;
// The fixed present of these tests. The received moments of the levels are given relative to it,
// so countdowns come out exact.
constexpr std::int64_t kNow = 1700000000;

// Passes the size along, so the copy does not depend on a terminating zero.
std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// Expected amounts go through the same money formatter as the view's lines, so the cases do not
// depend on how chips are written.
std::string chips(std::int64_t amount)
{
    return text(Poker::utils::moneyText(amount, 'T'));
}

// The local QFile closes on return, which flushes the bytes before loadSkin() has the skin read
// them. ASSERT_TRUE needs a function returning void, and on failure it leaves this function only,
// not its caller.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TableInfoTextBuilderTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        // The view below is a widget, so the widgets application has to exist before it, and
        // before the base fixture's setup.
        chattest::ensureWidgetsApp();
        FormatterTest::SetUp();
        // With the clock held at kNow, a level of 120 seconds received 30 seconds ago has exactly
        // 90 left, however long the test runs.
        zad::base::clock::setUtcClockForTests([] { return kNow; });
        model->playerState().setPlayerId(kOwnId);
        edit.reset(Poker::scl::IRichEdit::createInstance(0, nullptr));
        edit->create(nullptr, Poker::scl::CPosition(0, 0, 300, 200), "", Poker::scl::CFontDescription(), 0,
                     1);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The replaced clock is shared by the whole process, so it is taken out again or later
        // tests would run at kNow.
        zad::base::clock::setUtcClockForTests({});
        FormatterTest::TearDown();
    }

    // A skin with the cash table's text "info.txt" under the marker (no "main" when null).
    void loadSkin(const char* marker, const QByteArray& lines, bool withNode = true)
    {
        // The skin holds an unrelated node, and below a text of another type, ahead of the wanted
        // ones. A lookup that took the first child instead of matching name and type would end up
        // with other.txt, which is not written.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><skin><other/>";
        if (withNode)
        {
            xml +=
                "<texts><text type=\"other\" text=\"other.txt\"/><text type=\"table-info\" text=\"info.txt\"";
            // With a null marker the attribute is absent, not empty.
            if (marker != nullptr)
                xml += QByteArray(" main=\"") + marker + "\"";
            xml += "/></texts>";
        }
        xml += "</skin>";
        // Both files are written before the load. A second call in the same test overwrites them
        // and loads the same skin object again.
        writeFile(folder.filePath("res.xml"), xml);
        writeFile(folder.filePath("info.txt"), lines);
        provider.setRoot(CStringUtf8(QDir::toNativeSeparators(folder.path()).toUtf8().constData()));
        skin.load(CStringUtf8(folder.filePath("res.xml").toUtf8().constData()));
    }

    void setMixedGames()
    {
        zad::base::xml::CXmlDocument document;
        // One mixed game, "HO", with hold'em first and omaha second. The expected lists keep this
        // order.
        document.parse(CStringUtf8(R"(<mini-config><custom-options/><rate-table/><mixed-games>)"
                                   R"(<mixed-game name="HO"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
                                   R"(<game type="gt.omaha" pot-type="pt.pot-limit"/></mixed-game>)"
                                   R"(</mixed-games></mini-config>)"));
        model->miniConfig().load(document.root());
    }

    // Runs the builder and returns what the view then shows. The view is shared by successive
    // calls in a test and the results are mostly compared whole, so a build has to replace the
    // earlier text and not add to it. Seat 255 is the value the watching case uses for a client
    // without a seat.
    std::string build(const CTableInfoPermanent& description, std::uint32_t clientSeat = 255)
    {
        CGameDataHelperBase helper(description, 0, model.get(), false, false);
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->clientIdx = clientSeat;
        helper.setGameState(state);
        CTableInfoTextBuilder builder(helper, skin, texts, *edit);
        builder.build();
        CStringUtf8 out;
        edit->plainText(out);
        // The document's plain text leaves out its final line feed; every line here ends in one.
        return out.empty() ? std::string() : text(out) + "\n";
    }

    // The nonzero m_tour makes this a tournament table. The cash tests take the same record and
    // set it to 0.
    static CTableInfoPermanent tournamentTable(std::int32_t gameType = 'H', std::int32_t anteType = '_')
    {
        CTableInfoPermanent info;
        info.m_id = 77;
        info.m_seats = 6;
        info.m_tour = kTournament;
        info.m_gameType = gameType;
        info.m_gameAnteType = anteType;
        info.m_blinds = {5, 10};
        return info;
    }

    void addTournament(std::int32_t state, const char* mixedGame = "")
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_state = state;
        record.m_playerRegistered = 1;
        // The 4 is the total in "Place 2 of 4". It comes from the record, since seatPlayers()
        // lists only three players.
        record.m_plrs = {4, 6, 0};
        record.m_mixedGameTypeName = mixedGame;
        model->tournaments().applyTournamentInfoEx(record);
    }

    void seatPlayers()
    {
        std::vector<Poker::CPlayerInTournamentInfo> rows;
        // By chips the order is 3100, 1500, 900, so the client's 1500 gives place 2.
        for (const auto& [id, cash] :
             std::vector<std::pair<std::uint32_t, std::int64_t>>{{2002, 3100}, {kOwnId, 1500}, {3003, 900}})
        {
            Poker::CPlayerInTournamentInfo row;
            row.m_id = id;
            row.m_tournamentId = kTournament;
            row.m_nick = "p";
            row.m_cash = cash;
            rows.push_back(row);
        }
        model->tournaments().applyTournamentPlayers(kTournament, rows);
    }

    // The ante is the same for both levels while the blinds differ, 100/200 now and 150/300 next,
    // so a mix-up of the two levels shows in the text.
    void setLevel(std::int64_t ante, std::int32_t levelTime, std::int64_t receivedAt)
    {
        Poker::cdm::CTournamentStateBlock block;
        block.currentBlind = 100;
        block.currentBigBlind = 200;
        block.currentAnte = ante;
        block.nextBlind = 150;
        block.nextBigBlind = 300;
        block.nextAnte = ante;
        block.levelTime = levelTime;
        block.receivedAt = receivedAt;
        model->tournaments().setTournamentStateBlock(kTournament, block);
    }

    std::string duration(std::int32_t seconds) const
    {
        return text(Poker::utils::formatDuration(seconds, texts));
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
    std::unique_ptr<Poker::scl::IRichEdit> edit;
    QTemporaryDir folder;
    // Has to come before the skin, which keeps a pointer to it and is destroyed first.
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader skin{&provider, nullptr};
    // The additional-time text ends in a lone percent sign, which the formatter drops: "Extra %1 s
    // 100%" with 5 gives "Extra 5 s 100". There is no line format for the mixed games here, so
    // their list uses the built-in one.
    formattertest::TestSkin texts{{
        "dlg.table.info.tourn-curr-stakes:=Stakes %1",
        "dlg.table.info.tourn-curr-unit-cost:=Unit %1",
        "dlg.table.info.tourn-curr-place:=Place %1 of %2",
        "common-string.table.additional-time:=Extra %1 s 100%",
        "dlg.table.info.tourn-next-level-blinds:=Next in %1: %2",
        "dlg.table.info.tourn-next-level-unit-cost:=Next unit in %1: %2",
        "dlg.table.info.tourn-seating:=Seating",
        "dlg.table.info.tourn-additional-info-is-in-lobby:=More in the lobby",
        "common-string.tournament.blinds-no-ante-fmt:=%1/%2",
        "common-string.tournament.blinds-fmt:=%1/%2 ante %3",
        "common-string.tournament.stakes-ante-only-fmt:=stake %1 ante %2",
        "common-string.tournament.stakes-ante-only-no-ante-fmt:=stake %1",
        "common-string.table-stakes-chinese-fmt-ext:=unit %1",
        "common-string.seconds.short:=%1 s",
        "dlg.table.info.mixed-game-type-list-title:=Games of %1:",
    }};
};

TEST_F(TableInfoTextBuilderTest, RunningTournamentLines)
{
    struct Case
    {
        const char* name;
        std::int32_t gameType;
        std::int32_t anteType;
        std::int64_t ante;
        std::uint32_t clientSeat;
        std::uint32_t additional;
        std::int64_t receivedAt;
        std::string expected;
    };
    const std::string noAnte = chips(100) + "/" + chips(200);
    const std::string nextNoAnte = chips(150) + "/" + chips(300);
    // The time left is the level time minus the time since receipt, and never less than 0: 120 -
    // 30 = 90, while 120 - 5000 = -4880 shows as 0 s. With the smallest 64-bit value a plain
    // subtraction from the clock would overflow, and 0 s is still expected. The Chinese poker
    // lines use the small blind alone, and their doubled "Unit unit" is the line's word followed
    // by the stake format's.
    const Case cases[] = {
        {"hold'em without ante, watching", 'H', '_', 0, 255, 0, kNow - 30,
         "Stakes " + noAnte + "\nNext in " + duration(90) + ": " + nextNoAnte + "\nMore in the lobby\n"},
        {"seated: the place among the players left", 'H', '_', 0, 1, 0, kNow - 30,
         "Stakes " + noAnte + "\nPlace 2 of 4\nNext in " + duration(90) + ": " + nextNoAnte +
             "\nMore in the lobby\n"},
        {"ante-only with an ante, additional time", 'H', 'D', 25, 255, 5, kNow - 30,
         "Stakes stake " + chips(100) + " ante " + chips(25) + "\nExtra 5 s 100\nNext in " + duration(90) +
             ": stake " + chips(150) + " ante " + chips(25) + "\nMore in the lobby\n"},
        {"blinds with an ante", 'H', '_', 25, 255, 0, kNow - 30,
         "Stakes " + noAnte + " ante " + chips(25) + "\nNext in " + duration(90) + ": " + nextNoAnte +
             " ante " + chips(25) + "\nMore in the lobby\n"},
        {"a passed level never counts below 0 s", 'H', '_', 0, 255, 0, kNow - 5000,
         "Stakes " + noAnte + "\nNext in 0 s: " + nextNoAnte + "\nMore in the lobby\n"},
        {"a received moment far out of range", 'H', '_', 0, 255, 0, std::numeric_limits<std::int64_t>::min(),
         "Stakes " + noAnte + "\nNext in 0 s: " + nextNoAnte + "\nMore in the lobby\n"},
        {"Chinese poker", 'F', '_', 0, 255, 0, kNow - 30,
         "Unit unit " + chips(100) + "\nNext unit in " + duration(90) + ": unit " + chips(150) +
             "\nMore in the lobby\n"},
    };
    addTournament('R');
    // The player list is there for all the cases, so it is the client's seat that decides about
    // the place line: with 255 the line is missing although the client is listed.
    seatPlayers();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        setLevel(c.ante, 120, c.receivedAt);
        // Set for each case, zero included, so the 5 seconds of one case do not carry over to the
        // next.
        model->setAdditionalTime(c.additional);
        EXPECT_EQ(build(tournamentTable(c.gameType, c.anteType), c.clientSeat), c.expected);
    }
}

TEST_F(TableInfoTextBuilderTest, AnUnknownPlaceShowsNoPlaceLine)
{
    // The client sits, but the tournament's players do not list it: its place is not known.
    addTournament('R');
    setLevel(0, 0, kNow);
    EXPECT_EQ(build(tournamentTable(), 1).find("Place"), std::string::npos);
}

TEST_F(TableInfoTextBuilderTest, OtherTournamentStates)
{
    addTournament('S');
    EXPECT_EQ(build(tournamentTable(), 1), "Seating\nMore in the lobby\n");
    addTournament('A');
    EXPECT_EQ(build(tournamentTable(), 1), "More in the lobby\n");
    // A tournament the data model does not know: nothing at all.
    CTableInfoPermanent unknown = tournamentTable();
    // Not 0, so the table still counts as a tournament table and must not fall back to the cash
    // text.
    unknown.m_tour = 999;
    EXPECT_EQ(build(unknown), "");
}

TEST_F(TableInfoTextBuilderTest, CashTextLinesWithTheMarker)
{
    loadSkin("@T@", "Welcome\nTake @T@ more seconds, @T@ at most\nBye\n");
    CTableInfoPermanent cash = tournamentTable();
    cash.m_tour = 0;
    model->setAdditionalTime(0);
    // At 0 seconds a line with the marker is dropped whole, and the lines around it close up.
    EXPECT_EQ(build(cash), "Welcome\nBye\n");
    model->setAdditionalTime(5);
    // Only the first marker of a line is replaced. The second one stays as written.
    EXPECT_EQ(build(cash), "Welcome\nTake 5 more seconds, @T@ at most\nBye\n");

    // Without a marker every line stands as it is.
    loadSkin(nullptr, "Take @T@\n");
    EXPECT_EQ(build(cash), "Take @T@\n");
}

TEST_F(TableInfoTextBuilderTest, AMissingCashTextStillListsTheMixedGames)
{
    initValueTextConverters();
    setMixedGames();
    CTableInfoPermanent cash = tournamentTable();
    cash.m_tour = 0;
    cash.m_mixedGameTypeName = "HO";
    // This skin has no texts node at all. The builder has to carry on past the missing cash text
    // to the list of games.
    loadSkin(nullptr, "", false);
    const std::string holdem = text(::GameType.item('H').text);
    const std::string omaha = text(::GameType.item('O').text);
    const std::string unlimited = text(::PotType.item('U').text);
    const std::string potLimit = text(::PotType.item('P').text);
    EXPECT_EQ(build(cash),
              "Games of HO:\n  - " + holdem + " " + unlimited + "\n  - " + omaha + " " + potLimit + "\n");

    // The skin's own line format, and a name the configuration does not know: the title alone.
    texts.set({"dlg.table.info.mixed-game-type-list-title:=Games of %1:",
               "dlg.table.info.mixed-game-type:=* %2 %1"});
    // In the line format %1 is the game and %2 the pot type. The swapped template shows that the
    // order comes from the skin and not from the code.
    EXPECT_EQ(build(cash),
              "Games of HO:\n* " + unlimited + " " + holdem + "\n* " + potLimit + " " + omaha + "\n");
    cash.m_mixedGameTypeName = "XYZ";
    EXPECT_EQ(build(cash), "Games of XYZ:\n");
}

TEST_F(TableInfoTextBuilderTest, TheMixedGamesOfATournamentAreItalic)
{
    initValueTextConverters();
    setMixedGames();
    addTournament('A', "HO");
    // The plain text is of no use here because it carries no slant, so the result is ignored and
    // the view's HTML is read instead.
    build(tournamentTable());
    CStringUtf8 html;
    edit->getHtml(html);
    // The title is upright, the games slanted, and the view's italic is off again.
    const std::string page = text(html);
    EXPECT_NE(page.find("italic"), std::string::npos);
    // Left on, the italic would also slant text added to the view later.
    EXPECT_FALSE(edit->isItalic());
}

TEST_F(TableInfoTextBuilderTest, AViewNotCreatedStaysAsItIs)
{
    // Made but never given create(), unlike the fixture's view. The seating state has lines to
    // write, so the builder does reach the view and has to leave it alone.
    std::unique_ptr<Poker::scl::IRichEdit> bare(Poker::scl::IRichEdit::createInstance(0, nullptr));
    addTournament('S');
    CGameDataHelperBase helper(tournamentTable(), 0, model.get(), false, false);
    CTableInfoTextBuilder builder(helper, skin, texts, *bare);
    EXPECT_NO_THROW(builder.build());
}

TEST(PlaceholderRule, PercentSigns)
{
    struct Case
    {
        const char* templ;
        const char* expected;
    };
    // The arguments are one signed and one unsigned number. A doubled percent sign gives one, and
    // a lone one at the end vanishes. Before anything that is not an available argument only the
    // sign is dropped: "%3" with two arguments leaves "3".
    const Case cases[] = {
        {"%1 of %2", "-3 of 7"},
        {"100%% sure", "100% sure"},
        {"ends in %", "ends in "},
        {"%3 stays", "3 stays"},
        {"%x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(zad::base::strFormat(CStringUtf8(c.templ), -3, 7u)), c.expected) << c.templ;
}

}  // namespace

}  // namespace zad_table_info_text_builder_test
