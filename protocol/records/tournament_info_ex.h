#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/records/tournament_info.h"

namespace Poker
{

// A tournament as its own lobby shows it: the lobby record plus the structure of play (levels,
// registration dates, rebuys and add-ons, tickets, owner, spin prizes, rummy settings, the
// player's own standing). Kept by the tournament cache like the lobby record.
//
// Wire form: the whole lobby record (attribute list included), then, unless the record is the
// unchanged mark, the fields below in their wire order; peers below 215 send the prize table's
// name after ticketPrice here instead of in the lobby record.
class CTournamentInfoEx : public CTournamentInfo
{
public:
    CTournamentInfoEx() = default;
    CTournamentInfoEx(const CTournamentInfoEx&) = default;
    CTournamentInfoEx(CTournamentInfoEx&&) = default;
    CTournamentInfoEx& operator=(const CTournamentInfoEx&) = default;
    CTournamentInfoEx& operator=(CTournamentInfoEx&&) = default;
    ~CTournamentInfoEx() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentInfoEx( " + fieldsToString() + " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // The lobby record's text, then, unless the record is the unchanged mark, " lvl=..." and
    // the other extended fields.
    zad::base::CStringUtf8 fieldsToString() const override;

    // The prize pool with the extended rules: the spin prize for the 'P' distribution; paying
    // entries (without kicked, absent and ticket players) times the buy-in less the club's
    // commission, re-entries at their own buy-in (bit 21), or the shadow copy (bit 30, or
    // tickets distributed 'G' once a sit-and-go is full); never below 0 before extraBuyIn is
    // added; at least the guaranteed pool less a bounty pool of the same money. Saturates
    // instead of overflowing.
    std::int64_t prizePool() const;
    // startFunds times the entries (maxPl for a sit-and-go); saturates.
    std::int64_t totalChips() const;
    // 'C' when a level change is set (amount or count not 0), else 'T'.
    std::int32_t levelChange() const { return m_levelChangeAmount != 0 || m_levelChangeCount != 0 ? 'C' : 'T'; }

    // The lobby record's equality, then every extended field.
    bool operator==(const CTournamentInfoEx& other) const;
    bool operator!=(const CTournamentInfoEx& other) const { return !(*this == other); }

    std::uint32_t m_lvl = 0;  // u8
    zad::base::CStringUtf8 m_le;
    std::uint32_t m_seatTime = 90;
    std::uint32_t m_playTime = 1800;
    std::uint32_t m_brTime = 240;
    std::uint32_t m_regPeriod = 0;
    std::uint32_t m_minPlrs = 2;
    std::int64_t m_startFunds = 100000;  // starting chips
    zad::base::CStringUtf8 m_regDate;
    zad::base::CStringUtf8 m_sngCancelDate;  // since 244
    // Carried as received; the client does not show them.
    std::uint32_t m_carriedEx11 = 0;
    std::uint32_t m_carriedEx12 = 1;   // u16
    std::uint32_t m_carriedEx13 = 0;
    std::uint32_t m_carriedEx14 = 0;   // varu
    std::int32_t m_carriedEx15 = 'P';  // char, the money type when built
    std::int64_t m_carriedEx16 = 0;
    std::uint32_t m_carriedEx17 = 0;
    std::uint32_t m_carriedEx18 = 0;   // since 237
    zad::base::CStringUtf8 m_carriedEx19;
    std::int32_t m_carriedEx20 = 'S';  // char
    std::int32_t m_requirePlayerTag = 0;  // char, 0 or 1
    zad::base::CStringUtf8 m_tag;
    std::int64_t m_levelChangeAmount = 0;
    std::uint32_t m_levelChangeCount = 0;
    std::uint32_t m_numRebuyAllowed = 0;
    std::uint32_t m_rebuyTimeLimit = 0;
    std::int64_t m_rebuyHiChipsAmountThreshold = 0;
    std::int64_t m_rebuyChipsAmount = 0;
    std::int64_t m_rebuyChipsCost = 0;
    std::uint32_t m_addonTimeLimit = 0;
    std::int64_t m_addonChipsAmount = 0;
    std::int64_t m_addonChipsCost = 0;
    std::int64_t m_extraBuyIn = 0;  // added to the prize pool
    std::int64_t m_virtualPrizePool = 0;
    std::uint32_t m_numberOfRebuyMade = 0;
    std::uint32_t m_numberOfAddonMade = 0;
    std::uint32_t m_lateRegistrationTimeLimit = 0;
    std::int32_t m_ticketDistribution = ' ';
    std::int64_t m_ticketPrice = 0;
    zad::base::CStringUtf8 m_specialPrizeDescription;
    std::int32_t m_sharedPrizeType = '_';  // 'E' equal, 'I' ICM, '_' none
    std::int32_t m_playingTimeoutPrizeType = '_';
    std::uint32_t m_ownerId = 0;
    std::uint32_t m_ownerGuaranteedPrizeTransactionId = 0;
    std::uint32_t m_ownerPrize2TransactionId = 0;
    std::int32_t m_finishLRAfterFPLT = 1;    // char, 0 or 1
    std::int32_t m_finishLRAfterBubble = 0;  // char, 0 or 1
    std::uint32_t m_templateTournamentId = 0;
    zad::base::CStringUtf8 m_lstBegDate;
    std::int32_t m_lstEndDuration = 0;
    std::int32_t m_lstCancelDuration = 0;
    std::int64_t m_shadowCopyPrizePool = 0;
    std::int64_t m_spinTotalPrizeAmount = 0;
    std::int32_t m_spinSelectedPrizeItemIndex = -1;
    std::int64_t m_rebuyFee = 0;
    std::int64_t m_addonFee = 0;
    zad::base::CStringUtf8 m_levelTableName{"Default"};
    std::int64_t m_bountyPrizePool = 0;
    std::uint32_t m_rummyCardsOnHand = 13;
    std::uint32_t m_rummyNumDeals = 1;
    std::uint32_t m_numDecks = 1;
    std::uint32_t m_shootoutRoundNumber = 0;  // varu
    // The player's standing, since 223.
    std::int64_t m_minCash = 0;
    std::int64_t m_maxCash = 0;
    std::int64_t m_avgCash = 0;
    std::uint32_t m_numTables = 0;
    std::int32_t m_playerPlace[2] = {-1, -1};
    std::int32_t m_playerExpectedPlace = -1;
    std::uint32_t m_playerEntryCnt = 0;

private:
    template <class Self, class Walker>
    static void walkEx(Self& self, Walker& w);
};

// The server-side cache form of the extended record: four more texts, which the client only
// stores and prints. Wire form: the extended record, then, unless the record is the unchanged
// mark, the four texts.
class CInterserverTournamentsCacheTournamentInfoEx : public CTournamentInfoEx
{
public:
    CInterserverTournamentsCacheTournamentInfoEx() = default;
    CInterserverTournamentsCacheTournamentInfoEx(const CInterserverTournamentsCacheTournamentInfoEx&) = default;
    CInterserverTournamentsCacheTournamentInfoEx(CInterserverTournamentsCacheTournamentInfoEx&&) = default;
    CInterserverTournamentsCacheTournamentInfoEx& operator=(const CInterserverTournamentsCacheTournamentInfoEx&) =
        default;
    CInterserverTournamentsCacheTournamentInfoEx& operator=(CInterserverTournamentsCacheTournamentInfoEx&&) = default;
    ~CInterserverTournamentsCacheTournamentInfoEx() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // The extended text, then " originalStartDate =..." and the other three texts.
    zad::base::CStringUtf8 fieldsToString() const override;

    zad::base::CStringUtf8 m_originalStartDate;
    zad::base::CStringUtf8 m_originalCreatedStamp;
    zad::base::CStringUtf8 m_originalStartedStamp;
    zad::base::CStringUtf8 m_originalEndedStamp;
};

}  // namespace Poker
