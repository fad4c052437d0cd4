#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A player's request to sit at a club table with a buy-in, with its review state
// (clubTableParticipationRequestList, clubTableParticipationRequestNotify). Same wire form at
// every protocol version.
class CClubTableParticipationRequestInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    // Leaves m_tableId as it was: it does not travel.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubTableParticipationRequestInfo( id=0,clubId=0,...,playerAvatarId=0 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_clubId = 0;
    std::uint32_t m_playerId = 0;
    bool m_reviewed = false;
    bool m_accepted = false;
    zad::base::CStringUtf8 m_requestTimestamp;
    zad::base::CStringUtf8 m_decisionTimestamp;
    std::int64_t m_buyIn = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::uint32_t m_playerAvatarId = 0;
    // The table asked for; set by the receiver from the message, neither sent nor printed.
    std::uint32_t m_tableId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
