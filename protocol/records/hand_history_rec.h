#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/cards_set.h"

namespace Poker
{

// One hand the player took part in, a row of HandsHistory: the hand history panel lists and
// sorts these, and the data model remembers each hand's table. Letter codes are held in ints
// and travel as one byte (read sign-extended). tablePot travels from 232, tableFlags from 235.
class CHandHistoryRec : public ISerializable
{
public:
    static constexpr std::uint32_t kTablePotSince = 232;
    static constexpr std::uint32_t kTableFlagsSince = 235;

    // A card set of more than 255 cards raises ELogicError "vector size too long" before its
    // count is written (the fields before it are already in the stream).
    void write(COutStream& out) const override;
    // Reads the winners one at a time: a count larger than the data ends with the stream failed.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CHandHistoryRec( gameId=..., ..., blinds=1/2[, tableFlags=...], winners=[A,B])"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_gameId = 0;
    std::uint32_t m_tableId = 0;
    zad::base::CStringUtf8 m_tableName;
    zad::base::CStringUtf8 m_gameEnd;
    zad::base::CStringUtf8 m_result;
    zad::base::CStringUtf8 m_gameStart;
    std::int64_t m_playerPot = 0;
    std::int64_t m_tablePot = 0;  // since 232
    bool m_replayReady = false;
    CCardsSet m_tableCards;
    CCardsSet m_handCards;
    std::uint32_t m_tournamentId = 0;
    std::int32_t m_gameType = 0;
    std::int32_t m_potType = 0;
    std::int32_t m_moneyType = '_';
    std::array<std::int64_t, 2> m_blinds{0, 0};
    std::uint32_t m_tableFlags = 0;  // since 235
    std::vector<zad::base::CStringUtf8> m_winners;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
