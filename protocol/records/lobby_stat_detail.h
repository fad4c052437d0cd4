#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One line of the lobby's statistics: tables, players and countries for a detail kind and a
// money type. Always 14 bytes on the wire.
class CLobbyStatDetail : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CLobbyStatDetail( " + fieldsToString() + " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "dt=0 mt=80 n_tables=... n_players=... n_countries=...": dt and mt as numbers.
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::int32_t m_dt = 0;        // char, the detail kind
    std::int32_t m_mt = 'P';      // char, money type
    std::uint32_t m_nTables = 0;
    std::uint32_t m_nPlayers = 0;
    std::uint32_t m_nCountries = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
