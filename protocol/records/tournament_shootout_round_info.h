#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player at one table of a shoot-out round.
struct CTournamentShootoutRoundPlayerInfo : public ISerializable
{
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "Player {pid=1,idx=0,cash=-5,status=2}".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_pid = 0;
    std::uint32_t m_idx = 0;     // one byte on the wire
    std::int64_t m_cash = 0;
    std::uint32_t m_status = 0;  // one byte on the wire

    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// One table of a shoot-out round, in its batch of tables that start together.
struct CTournamentShootoutRoundTableInfo : public ISerializable
{
    CTournamentShootoutRoundTableInfo();

    // The players list is replaced by the players read, one at a time while the stream holds.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "Table {tableId=3, batch=1/2, started=..., ended=..., players=[Player {...} ]}".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::uint32_t m_batch = 0;
    std::uint32_t m_batchCount = 0;
    zad::base::CStringUtf8 m_started;  // date-time text
    zad::base::CStringUtf8 m_ended;
    std::vector<CTournamentShootoutRoundPlayerInfo> m_players;

    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// One round of a shoot-out tournament as the tournament lobby receives it: whole (update kind
// 1) or as the marker of a round that has not changed (2), which carries only the round id.
struct CTournamentShootoutRoundInfo : public ISerializable
{
    static constexpr std::int32_t kUpdateWhole = 1;
    static constexpr std::int32_t kUpdateUnchanged = 2;

    void write(COutStream& out) const override;
    // A marker changes only m_updateKind and m_roundId. A whole round replaces the tables by
    // those read, one at a time while the stream holds: a received count reserves nothing.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentShootoutRoundInfo(roundId=4 [UNCHANGED])" or the round with one line per table.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    bool isUnchanged() const { return m_updateKind == kUpdateUnchanged; }

    std::int32_t m_updateKind = kUpdateWhole;
    std::uint32_t m_roundId = 0;
    std::uint32_t m_tournamentId = 0;
    std::uint32_t m_roundNum = 0;
    std::uint32_t m_roundTime = 0;
    std::uint32_t m_numPlayers = 0;
    std::uint32_t m_numTables = 0;
    std::uint32_t m_numWinners = 0;
    std::vector<CTournamentShootoutRoundTableInfo> m_tables;

    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// Applies a tournament's received rounds to the rounds kept for it: a kept round whose id comes
// whole replaces it, one whose id comes as a marker stays, one whose id does not come is removed
// (the others keep their order); then each whole round with an id not kept before is appended.
// A marker for an unknown round is dropped.
void mergeShootoutRounds(std::vector<CTournamentShootoutRoundInfo>& kept,
                         const std::vector<CTournamentShootoutRoundInfo>& received);

}  // namespace Poker
