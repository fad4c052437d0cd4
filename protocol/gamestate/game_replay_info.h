#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/table_info.h"

namespace Poker
{

// One step of a replayed game: the game state and the animations that lead to it. Not
// serializable by itself: the replay writes and reads its two members.
struct CGameReplaySnapshot
{
    CClientGameState state;
    std::vector<CAnimationEvent> animations;
};

// The replay of one finished hand (GameReplay): the game number, the table it was played at and
// the game states first to last, each with its animations. The data model turns the snapshots
// into the steps of the hand-replay window.
//
// Wire form: u32 gameId, the table, u32 snapshot count, then per snapshot the state, a u32
// animation count and the animations. The stream's version goes on to the nested records.
class CGameReplayInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    // Appends the snapshots read to those already held (a fresh replay starts empty). Both
    // counts come from the peer: elements are read one by one while the stream holds, and a
    // snapshot cut short by the end of the data is dropped.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // Multi-line: "CGameReplayInfo( gameId=7\ntableInfo = ...\nsnapshots = array[2]\n[0] ===...";
    // animation indexes restart for every snapshot; no closing parenthesis.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_gameId = 0;
    CTableInfo m_tableInfo;
    std::list<CGameReplaySnapshot> m_snapshots;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
