#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One entry of one player in one tournament (a re-entering player has one per entry, told
// apart by m_plEntryIdx). Tournament lists and player updates carry it; with m_updateKind 2 it
// travels in the short form that holds only its key and leaves the receiver's entry as it was.
class CPlayerInTournamentInfo : public ISerializable
{
public:
    static constexpr std::int32_t kUpdateWhole = 1;
    static constexpr std::int32_t kUpdateUnchanged = 2;

    // The first six fields always; the rest unless m_updateKind is 2. wonTokenPrize travels
    // from 242, endingFunds and subphaseWin from 194, initialFundsForShow from 238.
    void write(COutStream& out) const override;
    // A short record changes only the first six fields; a whole one resets the fields that an
    // older peer does not send.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerInTournamentInfo( id=..., ... )" with every field whatever the version, or
    // "CPlayerInTournamentInfo( id=7, plEntryIdx=0 [UNCHANGED] )" for the short form.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    bool isUnchanged() const { return m_updateKind == kUpdateUnchanged; }

    std::uint32_t m_headerWord = 0;  // carried and written back unchanged
    std::uint32_t m_id = 0;
    std::uint32_t m_tournamentId = 0;
    std::uint32_t m_plEntryIdx = 0;  // one byte on the wire
    std::uint32_t m_entryCnt = 0;    // one byte on the wire
    std::int32_t m_updateKind = kUpdateWhole;
    zad::base::CStringUtf8 m_nick;
    std::uint32_t m_level = 0;
    std::int32_t m_outLevel = -1;  // -1 while in play
    std::int64_t m_cash = 0;
    std::int32_t m_place = -1;  // two bytes on the wire, as are the other places
    std::int32_t m_placeTo = -1;
    bool m_participated = false;
    std::uint32_t m_playerRate = 0;
    std::uint32_t m_tableId = 0;
    std::int64_t m_mainPrizeAmount = 0;
    std::int64_t m_secondPrizeAmount = 0;
    std::int64_t m_extraBuyIn = 0;
    std::int64_t m_rebuyFee = 0;
    std::int64_t m_addonFee = 0;
    std::uint32_t m_numberRebuy = 0;
    std::uint32_t m_numberAddon = 0;
    std::int32_t m_expectedPlace = -1;
    std::int32_t m_expectedPlaceTo = -1;
    bool m_withTicket = false;
    bool m_pro = false;
    std::uint32_t m_proColor = 0xFF0000;
    std::uint32_t m_satelliteId = 0;
    zad::base::CStringUtf8 m_displayName;
    std::uint32_t m_playerCountryId = 0;
    zad::base::CStringUtf8 m_playerName;
    zad::base::CStringUtf8 m_playerFamilyName;
    zad::base::CStringUtf8 m_tag2;
    std::uint32_t m_tableIdAtLeavingTournament = 0;
    bool m_wonTicket = false;
    std::uint32_t m_avatar = 0;
    std::int32_t m_gender = ' ';  // one letter, sign-extended from its byte
    std::uint32_t m_entryFeeTransactionId = 0;
    std::uint32_t m_secondEntryFeeTransactionId = 0;
    bool m_wonGrantTicket = false;
    bool m_wonTokenPrize = false;  // since 242
    bool m_bounty = false;
    bool m_tournamentKnockout = false;
    std::int64_t m_bntyKnockoutReward = 0;
    std::int64_t m_bntyPrize = 0;
    bool m_isRabbitHuntingPurchased = false;
    std::uint32_t m_shootoutRound = 0;
    std::int64_t m_endingFunds = 0;         // since 194
    bool m_subphaseWin = false;             // since 194
    std::int64_t m_initialFundsForShow = 0;  // since 238

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

// Applies a received entry to a tournament's stored entries: a whole record replaces, field for
// field, the first stored entry with the same tournament, player and entry index; a short record
// is not applied and an entry that is not stored is not added. True when an entry was replaced.
bool replacePlayerInTournamentEntry(std::vector<CPlayerInTournamentInfo>& entries,
                                    const CPlayerInTournamentInfo& received);

}  // namespace Poker
