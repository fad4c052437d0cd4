#pragma once

// What the cash table's source files share (cash_table.cpp, cash_table_seating.cpp,
// cash_table_betting.cpp, cash_table_showdown.cpp): the actions' codes and the small helpers.
// Included by those alone.

#include "devtools/local_room/cash_table.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "config/core/game_parameters.h"
#include "devtools/local_room/pots.h"
#include "devtools/local_room/run_it_twice.h"
#include "devtools/local_room/room_log.h"
#include "devtools/local_room/seat_rules.h"
#include "devtools/local_room/table_state_reply.h"
#include "devtools/local_room/showdown.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "base/date_time.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{
namespace
{

using zad::test::HandBuilder;
using zad::test::RoomResult;

// Player actions as PlayEx and the game states carry them.
enum : std::int32_t
{
    kFold = 1,
    kCheck = 2,
    kCall = 3,
    kBet = 8,
    kRaise = 9,
    kDrawCards = 18,
    kStandPat = 19,
    kAllIn = 28,
};

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

const char* const kScriptedNames[] = {"Ann", "Bert", "Cleo", "Dag", "Eve", "Finn", "Gus", "Hedy", "Ivo"};

inline std::vector<std::string> texts(const std::vector<std::int32_t>& codes)
{
    std::vector<std::string> out;
    for (const std::int32_t code : codes) out.push_back(zad::test::handCardText(code));
    return out;
}

// The game a table deals first: its own, or a mixed table's first of the rotation.
inline MixedGame firstGame(const CashTableConfig& config)
{
    if (config.gameType != '#')
        return {config.gameType, config.potType};
    if (config.rotation.empty())
        throw std::invalid_argument("a mixed table needs the games of its rotation");
    for (const MixedGame& game : config.rotation)
    {
        if (game.gameType == '#')
            throw std::invalid_argument("a mixed table's rotation holds no mixed game");
        gameRules(game.gameType);
    }
    return config.rotation.front();
}

}  // namespace

template <typename Step>
void CCashTable::each(Step&& step)
{
    if (m_view)
        step(*m_view);
    for (auto& view : m_clientViews) step(*view.second);
}
// Kept once for the program, not per file: the ids count on across every table.

inline std::uint32_t nextGameId()
{
    static std::uint32_t id = 7000;
    return ++id;
}

}  // namespace zad::localroom
