#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/hand_builder.h"

namespace zad::test
{

// A fixture that cannot be read: what() is "<file>:<line>: <reason>".
class HandFixtureError : public std::runtime_error
{
public:
    HandFixtureError(const std::string& file, int line, const std::string& reason);
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_file;
    int m_line;
    std::string m_reason;
};

// Reads a hand fixture: one thing per line, words separated by blanks, '#' starts a comment,
// double quotes keep blanks inside a word. The lines drive a HandBuilder:
//   hand <name>                 game <letter>          pot-type <letter>
//   table <id>                  game-id <id>           tournament <id> <level>
//   seats <count>               blinds <small> <big>
//   seat <i> id=<player> nk=<nick> cash=<amount> [dn=.. pei=.. ec=.. lvl=.. avt=.. pr=.. ...]
//   client <i>                  button <i>             start
//   post <i> sb|bb|ante|bringin|straddle <amount>
//   deal <i> [up|down] <card>...                       turn <i>
//   act <i> fold|check|call|bet|raise|allin|sitout|showcards [<chips>]  collect
//   pots <main> <side>...       showdown
//   board <card>...             show <i>               muck <i>
//   win <i> <amount> [pot <index>]                     return <i> <amount>   (an uncalled bet)
//   place <i> <place> [<prize>]
//   finish                      join
//   wild-joker <card>           open-deck <card>       draw <i> closed <card> | draw <i> open
//   discard <i> <card>          declare <i> <card>
//   message <Type> [<field>=<value>...]                 (any catalogue message, value fields)
//   expect cash <i> <amount> | pot <amount> | board <card>... | table-state <n>
//          | winners <nick>... | place <player> <place> | cards <i> <card>... | open-deck <card>...
// Cards: "As", "Td", "10h", "Joker", "??" (unknown). Bad text throws HandFixtureError.
Hand parseHand(const std::string& text, const std::string& file);
// Reads and parses a file; an unreadable file throws HandFixtureError with line 0.
Hand loadHand(const std::string& path);

// The folder of the hand fixtures of the source tree, and its *.hand files, sorted.
std::string handFixturesDir();
std::vector<std::string> handFixtureFiles();

}  // namespace zad::test
