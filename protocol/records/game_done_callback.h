#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

// One participant of a finished game as callbacks report it: the room's player id and the
// player's id in an external system. Carried inside CGameDoneCallback. Same wire form at every
// protocol version.
class CGameDoneCallbackParticipation : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "playerId=1, externalId=x, ..., highComb=51;50, cards=3;4" (no label, no parentheses;
    // the two card sets come last, unlike on the wire).
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_externalId;
    zad::base::CStringUtf8 m_externalSystemCode;
    std::int64_t m_bet = 0;
    std::int64_t m_pot = 0;
    std::int64_t m_rake = 0;
    bool m_isOut = false;
    std::uint32_t m_outRound = 0;  // one byte on the wire
    bool m_isWin = false;
    CCardsSet m_highComb;
    bool m_isAway = false;
    bool m_isSB = false;
    bool m_isBB = false;
    CCardsSet m_cards;
    std::int64_t m_shb = 0;
    std::int64_t m_she = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// A finished game (one hand) in the form sent to callbacks: game, table, tournament, rake,
// times, cards and its participants. The list travels in the GameDoneCallback message; the
// client only carries it. Same wire form at every protocol version.
class CGameDoneCallback : public ISerializable
{
public:
    // The participation count travels as one signed byte.
    static constexpr std::size_t kMaxParticipations = 127;

    // More than kMaxParticipations participations raise zad::base::ELogicError and write
    // nothing: the count byte could not say them.
    void write(COutStream& out) const override;
    // A count byte of 128 or more (a negative count) is damaged data: the list is emptied and the
    // stream fails. Participations are read one at a time.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CGameDoneCallback gameId=1, ..., [start - end], participations=2\n[0] (...)\n[1] (...)\n"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_gameId = 0;
    std::uint32_t m_tableId = 0;
    std::uint32_t m_tournamentId = 0;
    std::int64_t m_totalRake = 0;
    zad::base::CStringUtf8 m_gameStart;
    zad::base::CStringUtf8 m_gameEnd;
    CCardsSet m_cards;
    CCardsSet m_cards2;  // carried, never printed
    double m_rakePart = 0.0;
    std::int64_t m_rakeCap = 0;
    std::vector<CGameDoneCallbackParticipation> m_participations;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
