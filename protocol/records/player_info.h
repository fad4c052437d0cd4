#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One player account as the servers exchange it (login replies, player lists, play-now
// requests): names, nick and city, chat and blocking state, avatar, level and rate, marks, tags,
// country, preferred currency, skin and registration steps. The client only carries it: its
// message layer reads, writes and prints every message. Same wire form at every version.
class CPlayerInfo : public ISerializable
{
public:
    static constexpr std::int32_t kDefaultProColor = 0xFF0000;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerInfo( id=..., name=<first[ family][ middle]>, ... )"; unprintedText never shows,
    // and a letter byte above 127 prints as an escape ("\xE9").
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_nick;
    zad::base::CStringUtf8 m_firstName;
    zad::base::CStringUtf8 m_familyName;
    zad::base::CStringUtf8 m_middleName;
    zad::base::CStringUtf8 m_city;
    zad::base::CStringUtf8 m_unprintedText;
    bool m_chatDisabled = false;
    bool m_blocked = false;
    std::uint32_t m_upTime = 0;
    std::uint32_t m_avatar = 0;  // varu
    char m_gender = ' ';         // u8, a letter
    std::uint32_t m_lvl = 0;     // varu
    bool m_needApprove = false;
    std::uint32_t m_rate = 0;
    bool m_chatBanned = false;
    zad::base::CStringUtf8 m_chatBanningLimit;
    bool m_affiliate = false;
    zad::base::CStringUtf8 m_tag;
    bool m_pro = false;
    std::int32_t m_proColor = kDefaultProColor;  // 0xRRGGBB, sent as u32
    zad::base::CStringUtf8 m_displayName;
    char m_blockingReason = ' ';  // u8, a letter
    zad::base::CStringUtf8 m_tag2;
    std::uint32_t m_preferedCurrencyId = 0;
    bool m_isRabbitHuntingPurchased = false;
    std::uint32_t m_skinId = 0;
    std::uint32_t m_playerCountryId = 0;
    std::uint32_t m_numRegSteps = 0;  // varu

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
