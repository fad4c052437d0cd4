#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A player's request to register for a club tournament, with its review state
// (ClubTournamentRegistrationRequestList). Same wire form at every protocol version; the entry
// index travels as one byte.
class CClubTournamentRegistrationRequestInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubTournamentRegistrationRequestInfo( id=0,clubId=0,playerId=0,...,playerAvatarId=0 )";
    // the tournament id does not print.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_clubId = 0;
    std::uint32_t m_tournamentId = 0;
    std::uint32_t m_playerId = 0;
    std::uint32_t m_playerEntryIdx = 0;  // u8 on the wire
    bool m_reviewed = false;
    bool m_accepted = false;
    zad::base::CStringUtf8 m_requestTimestamp;
    zad::base::CStringUtf8 m_decisionTimestamp;
    zad::base::CStringUtf8 m_playerNick;
    std::uint32_t m_playerAvatarId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
