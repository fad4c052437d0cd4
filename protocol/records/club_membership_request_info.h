#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A player's request to join a club, with its review state (clubMembershipRequestList). Same
// wire form at every protocol version.
class CClubMembershipRequestInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubMembershipRequestInfo( id=0,clubId=0,...,agentAvatarId=0 )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_clubId = 0;
    std::uint32_t m_playerId = 0;
    bool m_reviewed = false;
    bool m_accepted = false;
    zad::base::CStringUtf8 m_requestTimestamp;
    zad::base::CStringUtf8 m_decisionTimestamp;
    zad::base::CStringUtf8 m_comment;
    zad::base::CStringUtf8 m_requestText;
    std::uint32_t m_agentPlayerId = 0;
    zad::base::CStringUtf8 m_playerNick;
    std::uint32_t m_playerAvatarId = 0;
    zad::base::CStringUtf8 m_agentNick;
    std::uint32_t m_agentAvatarId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
