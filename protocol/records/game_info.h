#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One finished game (hand) of a table as the servers report it in GameDone: number, table,
// times, rake, three card lists, game and pot type. The client only carries it. Same wire form
// at every protocol version.
class CGameInfo : public ISerializable
{
public:
    // A card list of more than 255 codes raises zad::base::ELogicError "vector size too long"
    // and writes nothing.
    void write(COutStream& out) const override;
    // Each card list is read one code at a time, as many as its count byte says.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CGameInfo( id=1, tabId=2, ffRealTabId=0, gameType=gt.holdem, potType=pt.fixed, rake=1.50,
    // {As Kd}, {}, {}, [start - end] )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    std::uint32_t m_tabId = 0;
    std::uint32_t m_ffRealTabId = 0;
    zad::base::CStringUtf8 m_gameStart;
    zad::base::CStringUtf8 m_gameEnd;
    std::int64_t m_rake = 0;
    std::vector<std::int32_t> m_cards1;  // card codes, one signed byte each on the wire
    std::vector<std::int32_t> m_cards2;
    std::vector<std::int32_t> m_cards3;
    std::int32_t m_gameType = 'H';  // one byte on the wire
    std::int32_t m_potType = 'F';   // one byte on the wire
    double m_rakePart = 0.0;
    std::int64_t m_rakeCap = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
