#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One tournament of a player's tournament history (HistoryPlayerInTournamentResponse): start,
// name, kind, buy-in, prizes won, finishing places. Same wire form at every protocol version.
class CHistoryPlayerInTournamentRec : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CHistoryPlayerInTournamentRec(tournamentId=0,startDate=,...,isTicket=0,)": every value
    // followed by a comma, the letters as signed numbers.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tournamentId = 0;
    zad::base::CStringUtf8 m_startDate;
    zad::base::CStringUtf8 m_tournamentName;
    std::int32_t m_tournamentType = -1;  // char
    std::int32_t m_moneyType = '_';      // char
    std::int64_t m_totalBuyIn = 0;
    std::int64_t m_mainPrizeAmount = 0;
    std::int32_t m_secondPrizeMoneyType = '_';  // char
    std::int64_t m_secondPrizeAmount = 0;
    std::int32_t m_placeFrom = -1;
    std::int32_t m_placeTo = -1;
    bool m_isTicket = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
