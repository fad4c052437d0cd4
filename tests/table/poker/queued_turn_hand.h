#pragma once

// The hand of the client's turn behind queued steps, shared by the turn tests at the scripted room
// and the turn-delay benchmark: a six-seat no-limit Hold'em hand of blinds 5/10 played to the flop,
// where the client (seat 0, big blind) may fold, check or raise 10 to 990 with ten minutes on its
// clock. Blinds, the deal, a round of calls, the flop and two checks come before the turn.

#include <cstdint>

// A hand holds its messages: their type is complete wherever one is made or dropped.
#include "protocol/core/message.h"
#include "tests/support/hand_builder.h"

namespace turnhand
{

inline zad::test::Hand queuedFlopTurn(std::uint32_t table, std::uint32_t client)
{
    constexpr std::int32_t kFold = 1;
    constexpr std::int32_t kCheck = 2;
    constexpr std::int32_t kRaise = 9;
    zad::test::HandBuilder b;
    b.table(table).potType('U');
    b.seats(6)
        .blinds(5, 10)
        .sit(0, client, "alice", 1000)
        .sit(1, 11, "bea", 1000)
        .sit(2, 12, "bob", 1000)
        .sit(3, 13, "cy", 1000)
        .sit(4, 14, "dee", 1000)
        .sit(5, 15, "ed", 1000)
        .client(0)
        .button(3)
        .start();
    b.post(4, "sb", 5).post(5, "bb", 10);
    b.deal(4, {"3c", "3d"}).deal(5, {"4c", "4d"}).deal(0, {"As", "Kd"});
    b.deal(1, {"5c", "5d"}).deal(2, {"6c", "6d"}).deal(3, {"8c", "8d"});
    b.act(1, "call", 10).act(2, "fold").act(3, "call", 10).act(4, "call", 5).act(5, "check");
    b.collect().board({"2c", "7h", "9s"});
    b.act(4, "check").act(5, "check");
    zad::test::HandBuilder::TurnBounds bounds;
    bounds.call = 0;
    bounds.minRaise = 10;
    bounds.maxRaise = 990;
    bounds.seconds = 600;
    bounds.actions = {kFold, kCheck, kRaise};
    b.turn(0, bounds);
    return b.build();
}

}  // namespace turnhand
