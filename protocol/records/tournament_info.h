#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/attribute_list.h"

namespace Poker
{

// The lobby's description of one tournament: kind, state, stakes, entries, bounties, re-entry
// rules, club and multi-phase settings. It travels in lobby messages (alone and in lists) with
// the partial-update mark, and the tournament cache and the lobby's tournament list keep it.
//
// Wire form: id u32, update flag (one character); when the flag is 2 nothing follows and
// reading leaves every other field as it was; otherwise the fields in their wire order and,
// from version 217, the attribute list.
class CTournamentInfo : public ISerializable, public CAttributesMixin
{
public:
    static constexpr std::int32_t kUpdateFull = 1;
    static constexpr std::int32_t kUpdateUnchanged = 2;

    // Tournament flag bits that the client acts on (the word travels whole).
    static constexpr std::uint32_t kFlagLateRegistration = 1u << 9;
    static constexpr std::uint32_t kFlagSeparateReEntryBuyIn = 1u << 21;
    static constexpr std::uint32_t kFlagShadowCopyPrizePool = 1u << 30;
    // Bit of the second flag word printed as "Cp".
    static constexpr std::uint32_t kFlag2Cp = 1u << 0;

    CTournamentInfo() = default;
    CTournamentInfo(const CTournamentInfo&) = default;
    CTournamentInfo(CTournamentInfo&&) = default;
    CTournamentInfo& operator=(const CTournamentInfo&) = default;
    CTournamentInfo& operator=(CTournamentInfo&&) = default;
    ~CTournamentInfo() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentInfo( " + fieldsToString() + " )"; the same at every version.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "id=... [UNCHANGED]" for the unchanged mark, else "id=... name=... [flag letters]".
    virtual zad::base::CStringUtf8 fieldsToString() const;

    // The prize pool from the base fields: 0 for the 'P' distribution, else entries (maxPl for a
    // sit-and-go) times the buy-in, with re-entries at their own buy-in when bit 21 asks for
    // it, and at least the guaranteed pool. Saturates instead of overflowing.
    std::int64_t prizePool() const;
    // Every field but the update flag and clubBuyinCommission.
    bool operator==(const CTournamentInfo& other) const;
    bool operator!=(const CTournamentInfo& other) const { return !(*this == other); }

    std::uint32_t m_id = 0;
    std::int32_t m_updateFlag = kUpdateFull;
    zad::base::CStringUtf8 m_name;
    std::int32_t m_state = 'A';           // TournamentState letter
    zad::base::CStringUtf8 m_start;       // date-time
    std::int64_t m_buyIn = 0;             // added to the prize pool per entry
    std::int64_t m_entryFee = -1;
    // A player count, the registered entries (re-entries included) and the re-entries (since 224).
    std::array<std::uint32_t, 3> m_plrs{0, 0, 0};
    std::int32_t m_gameType = 'H';        // GT
    std::int32_t m_moneyType = 'P';       // MT, of buy-in and prizes
    std::uint32_t m_carried13 = 5;        // u8, carried as received
    std::int32_t m_potType = 'F';         // PT
    std::int32_t m_tournamentType = 'S';  // TT: 'S' scheduled, 'G' sit-and-go, 'M' manual
    std::uint32_t m_maxPl = 0;
    std::uint32_t m_flags = 0;
    std::uint32_t m_flags2 = 0;           // since 245
    std::int64_t m_guaranteedPrizePool = 0;
    std::uint32_t m_tblSize = 6;
    std::uint32_t m_numPlayersWithTickets = 0;
    std::uint32_t m_numPlayersNotParticipated = 0;
    std::uint32_t m_numPlayersKicked = 0;
    std::int32_t m_prizeDistribution = 'T';
    std::int32_t m_carried25 = 'P';       // char, carried as received
    std::uint32_t m_carried26 = 0;        // u32, carried as received
    std::int32_t m_playerRegistered = 0;  // char, 0 or 1
    std::int32_t m_playerReEntryPossible = 0;  // char, 0 or 1
    zad::base::CStringUtf8 m_grantTicketTName;
    std::int32_t m_entryMethod = 'M';     // 'T' when the entry is paid with a ticket
    zad::base::CStringUtf8 m_colorMark;
    std::uint32_t m_grantTicketTId = 0;
    std::uint32_t m_lvlTime = 300;
    std::uint32_t m_postAddonLvlTime = 0;  // since 192
    zad::base::CStringUtf8 m_style;
    std::int32_t m_bntyUseKnockout = 0;   // char, 0 or 1
    std::int64_t m_bntyKnockoutValue = 0;
    std::int32_t m_bntyUseProgressiveKnockout = 0;  // char, 0 or 1
    double m_bntyProgressiveKnockoutPart = 0.0;
    std::int32_t m_bntyUseBounty = 0;     // char, 0 or 1
    std::int64_t m_bntyBountyValue = 0;
    std::int32_t m_bntyUseBountyPro = 0;  // char, 0 or 1
    std::int64_t m_bntyBountyProValue = 0;
    std::int32_t m_bntyMoneyType = 'P';
    std::uint32_t m_maxEntries = 1;
    std::uint32_t m_entryUnionNumPlayers = 18;
    std::uint32_t m_fastFoldOccupancy = 10;
    std::uint32_t m_fastFoldMinPlayers = 2;
    std::uint32_t m_fastFoldFinalStageNumPlayers = 18;
    std::uint32_t m_reEntryTimeLimit = 0;
    bool m_useSeparateBuyInForReEntry = false;  // since 221
    std::int64_t m_reEntryBuyIn = 0;            // since 221
    bool m_useSeparateEntryFeeForReEntry = false;  // since 221
    std::int64_t m_reEntryEntryFee = 0;         // since 221
    std::uint32_t m_gameServerId = 0;
    std::set<std::uint32_t> m_groupActivities;  // ascending, no duplicates
    zad::base::CStringUtf8 m_mixedGameTypeName;
    std::int32_t m_ipRestrictionMode = '_';
    std::int32_t m_gpsRestrictionMode = '_';
    std::int32_t m_chineseContinuousPlay = '_';
    std::int32_t m_handForHandMode = '_';       // since 239
    bool m_needClubOwnerConfirm = false;
    std::uint32_t m_club = 0;                   // 0 when none
    std::int64_t m_clubBuyinCommission = 0;
    std::uint32_t m_playingTimeLimit = 0;
    std::int32_t m_gameAnteType = '_';
    // Multi-phase tournaments, since 194 (the final id and date since 234).
    std::uint32_t m_mphTemplateTournamentId = 0;
    std::uint32_t m_mphPeriodBetweenSubphases = 0;
    std::uint32_t m_mphPhaseNumber = 0;
    std::uint32_t m_mphSubphaseNumber = 0;
    std::uint32_t m_mphNumSubphases = 0;
    std::uint32_t m_mphLimitNumLevels = 0;
    std::uint32_t m_mphFinalTournamentId = 0;
    zad::base::CStringUtf8 m_mphSubphasesFinalDate;
    // Travels here from 215; older peers send it in the extended record.
    zad::base::CStringUtf8 m_prizeTableName{"Default"};
    std::int32_t m_tokenPrizeMoneyType = '_';   // since 242
    std::int64_t m_tokenPrizeAmount = 0;        // since 242
    std::int64_t m_tokenPrizeTicketPrice = 0;   // since 242

protected:
    bool isUnchangedMark() const { return m_updateFlag == kUpdateUnchanged; }
    // maxPl for a sit-and-go ('G'), else the registered entries.
    std::uint32_t entriesForPool() const;

private:
    // The id, the flag and, unless the record is the unchanged mark, the fields and the
    // attribute list.
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
