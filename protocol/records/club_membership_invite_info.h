#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One membership invitation of a club with its review state (clubMembershipInviteList). Same
// wire form at every protocol version: 14 fixed bytes and three texts.
class CClubMembershipInviteInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "ClubMembershipInviteInfo( id=0,clubId=0,...,decisionTimestamp= )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_clubId = 0;
    std::uint32_t m_playerId = 0;
    bool m_reviewed = false;
    bool m_accepted = false;
    zad::base::CStringUtf8 m_comment;
    zad::base::CStringUtf8 m_inviteTimestamp;
    zad::base::CStringUtf8 m_decisionTimestamp;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
