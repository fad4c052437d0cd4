/*
 * Checks how mixed-game lists are read from XML, looked up by name and written back. Each test
 * loads a document into a CMixedGamesConfig through configureFrom, then looks at the stored items,
 * the exception or the written text. Options that don't suit a game go back to their defaults with
 * a logged warning, while a missing required attribute or a negative restraddle count ends the
 * load with an exception. Item literals give type, pot, all-in or fold, straddle, number of
 * restraddles and run-it-twice mode, in that order, with the enumerations as character codes.
 */
#include "config/mixed_games_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/config/rule_config_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_mixed_games_config_test
{

using Poker::CMixedGameItem;
using Poker::CMixedGamesConfig;
using ruletest::configureFrom;
using ruletest::logMark;
using ruletest::logSince;
using ruletest::occurrences;
using ruletest::written;

namespace
{

class MixedGames : public ruletest::RuleTest
{
};

// The item read from one "game" element, with the warnings written meanwhile.
CMixedGameItem readOne(const std::string& game, std::string& log)
{
    CMixedGamesConfig config;
    // Taken just before the load, so that warnings logged by earlier cases are not counted for
    // this one.
    const auto mark = logMark();
    configureFrom(config, "<mixed-games><mixed-game name=\"M\">" + game + "</mixed-game></mixed-games>");
    log = logSince(mark);
    const std::vector<CMixedGameItem> games = config.games("M");
    // ASSERT macros can't be used in a function that returns a value, so a wrong size doesn't stop
    // here. The default item returned below keeps games[0] from being read out of an empty list.
    EXPECT_EQ(games.size(), 1u) << game;
    return games.empty() ? CMixedGameItem() : games[0];
}

// One correction can lead to the next: stud loses its straddle first, which leaves
// num-restraddle="2" without one, so a single element gives two warnings and ends with 0
// restraddles. The attribute's presence counts rather than its value, as num-restraddle="0" is
// reported too. "True" with a capital is not read as true, so that case gets the restraddle
// warning but no straddle warning.
TEST_F(MixedGames, UnsupportedOptionsAreCorrectedWithWarnings)
{
    struct Case
    {
        std::string game;
        CMixedGameItem expected;
        // In the order they are logged; empty when the options suit the game.
        std::vector<std::string> warnings;
    };
    // Run it twice depends on type and pot together: hold'em keeps 'A' with an unlimited pot and
    // falls back to '_' with a fixed one. An explicit rit.off equals the default '_', so badugi
    // takes it without a warning.
    const Case cases[] = {
        {R"(<game type="gt.stud" pot-type="pt.fixed" straddle="true" num-restraddle="2"/>)",
         {'S', 'F', false, false, 0, '_'},
         {"Straddle used for unsupported mixed game: type=gt.stud, pot=pt.fixed",
          "numRestraddle used without straddle: type=gt.stud, pot=pt.fixed"}},
        {R"(<game type="gt.holdem" pot-type="pt.fixed" run-it-twice="rit.always-on"/>)",
         {'H', 'F', false, false, 0, '_'},
         {"runItTwiceMode used for unsupported mixed game: type=gt.holdem, pot=pt.fixed"}},
        {R"(<game type="gt.holdem" pot-type="pt.unlimited" run-it-twice="rit.always-on"/>)",
         {'H', 'U', false, false, 0, 'A'},
         {}},
        {R"(<game type="gt.omaha" pot-type="pt.pot-limit" allin-or-fold="true"/>)",
         {'O', 'P', true, false, 0, '_'},
         {}},
        {R"(<game type="gt.omaha-hl" pot-type="pt.pot-limit" allin-or-fold="true"/>)",
         {'P', 'P', false, false, 0, '_'},
         {"Allin or fold used for unsupported mixed game: type=gt.omaha-hl, pot=pt.pot-limit"}},
        {R"(<game type="gt.holdem" pot-type="pt.unlimited" num-restraddle="0"/>)",
         {'H', 'U', false, false, 0, '_'},
         {"numRestraddle used without straddle: type=gt.holdem, pot=pt.unlimited"}},
        {R"(<game type="gt.holdem" pot-type="pt.unlimited" straddle="True" num-restraddle="3"/>)",
         {'H', 'U', false, false, 0, '_'},
         {"numRestraddle used without straddle: type=gt.holdem, pot=pt.unlimited"}},
        {R"(<game type="gt.badugi" pot-type="pt.fixed" straddle="true" num-restraddle="3" run-it-twice="rit.off"/>)",
         {'B', 'F', false, true, 3, '_'},
         {}},
        {R"(<game type="gt.omaha-6-hl" pot-type="pt.pot-limit" run-it-twice="rit.always-ask"/>)",
         {']', 'P', false, false, 0, 'S'},
         {}},
        // An unknown game type reads as 0; the game parameters report it and the load goes on.
        {R"(<game type="gt.bogus" pot-type="pt.unlimited" straddle="true"/>)",
         {0, 'U', false, false, 0, '_'},
         {"Straddle used for unsupported mixed game: type=gt.bogus, pot=pt.unlimited"}},
        // An unknown mode reads as 0 and goes through the same test.
        {R"(<game type="gt.stud" pot-type="pt.fixed" run-it-twice="rit.bogus"/>)",
         {'S', 'F', false, false, 0, '_'},
         {"runItTwiceMode used for unsupported mixed game: type=gt.stud, pot=pt.fixed"}},
        {R"(<game type="gt.holdem" pot-type="pt.pot-limit" run-it-twice="rit.bogus"/>)",
         {'H', 'P', false, false, 0, 0},
         {}},
    };
    for (const Case& c : cases)
    {
        std::string log;
        EXPECT_EQ(readOne(c.game, log), c.expected) << c.game;
        // Moves to the start of each warning found, so the next one must come later in the log.
        // After a miss it stays where it was, and the remaining warnings are still looked for.
        std::size_t at = 0;
        for (const std::string& warning : c.warnings)
        {
            const std::size_t found = log.find(warning, at);
            EXPECT_NE(found, std::string::npos) << c.game << "\n" << log;
            at = found == std::string::npos ? at : found;
        }
        // Every warning names the type and pot; no other line does.
        EXPECT_EQ(occurrences(log, ": type="), static_cast<int>(c.warnings.size())) << c.game << "\n" << log;
    }
}

// Mixed games with the same name are all stored, which makes three here, but a lookup returns the
// items of the first. The unknown element between them is skipped. Names are compared with case,
// and an unknown name gives the same empty list as a mixed game without items.
TEST_F(MixedGames, GamesByNameTakesTheFirst)
{
    CMixedGamesConfig config;
    configureFrom(config, R"(<m><mixed-game name="Mix"><game type="gt.holdem" pot-type="pt.unlimited"/>
        <game type="gt.omaha" pot-type="pt.pot-limit"/></mixed-game><other/>
        <mixed-game name="Mix"><game type="gt.razz" pot-type="pt.fixed"/></mixed-game>
        <mixed-game name="Empty"/></m>)");
    EXPECT_EQ(config.mixedGames().size(), 3u);
    const std::vector<CMixedGameItem> expected = {{'H', 'U', false, false, 0, '_'},
                                                  {'O', 'P', false, false, 0, '_'}};
    EXPECT_EQ(config.games("Mix"), expected);
    EXPECT_TRUE(config.games("Empty").empty());
    EXPECT_TRUE(config.games("mix").empty());
    config.setDefaults();
    EXPECT_TRUE(config.mixedGames().empty());
}

// The bad inputs lack a name, lack a pot type, or have a negative restraddle count. Each comes
// second, after a complete "A", to show that a half-read mixed game is not added and that the load
// doesn't roll back what it already stored.
TEST_F(MixedGames, FailuresKeepTheMixedGamesCompletedBefore)
{
    const std::string bad[] = {
        R"(<mixed-game><game type="gt.holdem" pot-type="pt.unlimited"/></mixed-game>)",
        R"(<mixed-game name="B"><game type="gt.holdem"/></mixed-game>)",
        R"(<mixed-game name="B"><game type="gt.holdem" pot-type="pt.unlimited" straddle="true" num-restraddle="-1"/></mixed-game>)",
    };
    for (const std::string& second : bad)
    {
        CMixedGamesConfig config;
        const std::string text = R"(<m><mixed-game name="A"><game type="gt.holdem" pot-type="pt.unlimited"/>)"
                                 R"(</mixed-game>)" +
                                 second + "</m>";
        EXPECT_THROW(configureFrom(config, text), zad::base::EException) << second;
        // Must be an ASSERT, because the next line reads element 0.
        ASSERT_EQ(config.mixedGames().size(), 1u) << second;
        EXPECT_EQ(config.mixedGames()[0].name, "A");
    }
}

// The first game spells out every default and is written with type and pot alone; the second
// differs in each option and keeps them all. The ampersand in the name has to be escaped again on
// the way out.
TEST_F(MixedGames, WriteLeavesDefaultsOutAndEndsWithTheExample)
{
    CMixedGamesConfig config;
    configureFrom(config,
                  R"(<m><mixed-game name="A &amp; B"><game type="gt.holdem" pot-type="pt.unlimited" )"
                  R"(allin-or-fold="false" straddle="false" num-restraddle="0" run-it-twice="rit.off"/>)"
                  R"(<game type="gt.holdem" pot-type="pt.pot-limit" allin-or-fold="true" straddle="true" )"
                  R"(num-restraddle="2" run-it-twice="rit.player-decision"/></mixed-game></m>)");
    EXPECT_EQ(
        written(config, "mixed-games"),
        "<mixed-games><mixed-game name=\"A &amp; B\"><game type=\"gt.holdem\" pot-type=\"pt.unlimited\"/>"
        "<game type=\"gt.holdem\" pot-type=\"pt.pot-limit\" allin-or-fold=\"true\" straddle=\"true\" "
        "num-restraddle=\"2\" run-it-twice=\"rit.player-decision\"/></mixed-game>"
        "<!-- <mixed-game name=\"Example\">\n"
        "      <game type=\"gt.holdem\" pot-type=\"pt.pot-limit\" allin-or-fold=\"false\" straddle=\"true\" "
        "num-restraddle=\"1\" run-it-twice=\"rit.always-on\"/>\n"
        "    </mixed-game>\n -->"
        "</mixed-games>");
}

}  // namespace

}  // namespace zad_mixed_games_config_test
