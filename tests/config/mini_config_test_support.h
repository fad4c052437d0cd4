#pragma once

// Helpers shared by the tests of the client configuration store.

#include <gtest/gtest.h>

#include <QList>

#include <string>

#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "tests/config/rule_config_test_support.h"

namespace minitest
{

// The two elements every document needs; everything else keeps its default.
constexpr char kRequired[] = "<custom-options/><rate-table/>";

inline std::string document(const std::string& body)
{
    return "<mini-config>" + body + "</mini-config>";
}

inline void load(CMiniConfig& config, const std::string& text)
{
    ruletest::Xml xml(text);
    config.load(xml.root());
}

// Restores the program configuration that a test changes.
class ProgramConfigurationGuard
{
public:
    ProgramConfigurationGuard()
        : m_program(*Poker::common::CPokerConfiguration::instance()),
          m_clubs(m_program.useClubsParadigm()),
          m_caption(m_program.useHardcodedAppCaption()),
          m_buyInsInBb(m_program.clubTableAllowedBuyInsInBb()),
          m_playTime(m_program.clubGameAllowedPlayTimeSeconds()),
          m_buyIns(m_program.clubTournamentAllowedBuyIns()),
          m_chips(m_program.clubTournamentAllowedChips()),
          m_levelTime(m_program.clubTournamentAllowedLevelTimeSeconds()),
          m_levelsBeforeBreak(m_program.clubTournamentAllowedLevelsBeforeBreak()),
          m_clubMaxPlayers(m_program.clubTournamentAllowedMaxPlayers()),
          m_maxPlayers(m_program.tournamentAllowedMaxPlayers())
    {
    }

    ~ProgramConfigurationGuard()
    {
        m_program.setUseClubsParadigm(m_clubs);
        m_program.setUseHardcodedAppCaption(m_caption);
        m_program.setClubTableAllowedBuyInsInBb(m_buyInsInBb);
        m_program.setClubGameAllowedPlayTimeSeconds(m_playTime);
        m_program.setClubTournamentAllowedBuyIns(m_buyIns);
        m_program.setClubTournamentAllowedChips(m_chips);
        m_program.setClubTournamentAllowedLevelTimeSeconds(m_levelTime);
        m_program.setClubTournamentAllowedLevelsBeforeBreak(m_levelsBeforeBreak);
        m_program.setClubTournamentAllowedMaxPlayers(m_clubMaxPlayers);
        m_program.setTournamentAllowedMaxPlayers(m_maxPlayers);
    }

    Poker::common::CPokerConfiguration& program() { return m_program; }

private:
    Poker::common::CPokerConfiguration& m_program;
    bool m_clubs;
    bool m_caption;
    QList<int> m_buyInsInBb;
    QList<int> m_playTime;
    QList<int> m_buyIns;
    QList<int> m_chips;
    QList<int> m_levelTime;
    QList<int> m_levelsBeforeBreak;
    QList<int> m_clubMaxPlayers;
    QList<int> m_maxPlayers;
};

// Built-in converter tables (they give the enumeration keys) and a program configuration that
// each test may change: neither club lists nor a fixed title unless the test asks.
class MiniConfigTest : public ruletest::RuleTest
{
protected:
    void SetUp() override
    {
        ruletest::RuleTest::SetUp();
        program().setUseClubsParadigm(false);
        program().setUseHardcodedAppCaption(false);
    }

    Poker::common::CPokerConfiguration& program() { return m_guard.program(); }

private:
    ProgramConfigurationGuard m_guard;
};

}  // namespace minitest
