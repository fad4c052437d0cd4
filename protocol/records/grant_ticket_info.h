#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A ticket granted to the player: its value, money type, expiry and status letter. The lobby
// shows the player's tickets. The wire form is the same at every protocol version.
class CGrantTicketInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CGrantTicketInfo( id=..., status=95, ... )": status and moneyType as the letter's code.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_name;
    std::int32_t m_status = '_';  // char
    zad::base::CStringUtf8 m_expirationDate{"0000-00-00 00:00:00"};
    std::int64_t m_amount = 0;
    std::int32_t m_moneyType = '_';  // char
    bool m_isConvertible = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
