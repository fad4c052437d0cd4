#pragma once

#include <array>
#include <cstdint>
#include <set>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/attribute_list.h"

namespace Poker
{

// The table id, shared (as a virtual base) by the permanent and the state part of a table
// description. Wire form: the id as u32; text "Table[" id "]".
class CTableInfoBase : public ISerializable
{
public:
    CTableInfoBase() = default;
    explicit CTableInfoBase(std::uint32_t id) : m_id(id) {}

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
};

// What a lobby table plays and at which stakes: the part of a table description that changes
// rarely. Wire form: the id, then the permanent fields.
class CTableInfoPermanent : public virtual CTableInfoBase
{
public:
    // Table flag bits (the flag word travels whole; these are the ones the client names).
    static constexpr std::uint32_t kFlagPrivate = 1u << 0;
    static constexpr std::uint32_t kFlagM = 1u << 1;
    static constexpr std::uint32_t kFlagJMask = 0x5001808u;  // bits 3, 11, 12, 24, 26
    static constexpr std::uint32_t kFlagStraddle = 1u << 5;
    static constexpr std::uint32_t kFlagAnonymous = 1u << 6;
    static constexpr std::uint32_t kFlagF = 1u << 8;
    static constexpr std::uint32_t kFlagAllInOrFold = 1u << 10;
    static constexpr std::uint32_t kFlagRj = 1u << 18;
    static constexpr std::uint32_t kFlagTimeLimited = 1u << 21;
    static constexpr std::uint32_t kFlagV = 1u << 27;
    static constexpr std::uint32_t kFlagSa = 1u << 28;
    static constexpr std::uint32_t kFlagCp = 1u << 29;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "Table[id]" + permanentText(version).
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // ", tour=..., name=..., GT=<key>, ... [P_J_F_Rj____]"; the vpip fields from 186 and
    // numOfTables from 206 on.
    void appendPermanentText(zad::base::CStringUtf8& text, std::uint32_t version) const;

    std::uint32_t m_tour = 0;  // tournament id, 0 for a cash table
    std::int32_t m_gameType = 'H';
    zad::base::CStringUtf8 m_name{"Unnamed table"};
    std::array<std::int64_t, 2> m_blinds{1, 2};  // small, big
    std::int64_t m_ante = 0;
    std::int32_t m_potType = 'F';
    std::int32_t m_moneyType = 'P';
    std::uint32_t m_speed = 5;  // u8
    std::uint32_t m_seats = 6;  // u8
    std::uint32_t m_flags = kFlagRj;
    zad::base::CStringUtf8 m_tag;
    bool m_requirePlayerTag = false;
    std::uint32_t m_templateTableId = 0;
    std::uint32_t m_numRestraddleAllowed = 0;
    std::uint32_t m_creatorId = 0;
    zad::base::CStringUtf8 m_rakeTN;
    std::uint32_t m_decks = 1;          // u8
    std::uint32_t m_ffMaxEntries = 4;   // u8
    std::uint32_t m_ffOccupancy = 50;   // u8
    std::uint32_t m_ffMinPlayers = 2;
    bool m_useGroupActivityFilter = false;
    zad::base::CStringUtf8 m_style;
    bool m_isClubTable = false;
    bool m_needClubOwnerConfirm = false;
    std::uint32_t m_club = 0;
    std::uint32_t m_playTimeLimit = 0;  // seconds, for a time-limited table
    std::int64_t m_minBuyinAmount = 0;
    std::int64_t m_maxBuyinAmount = 0;
    zad::base::CStringUtf8 m_mixedGameTypeName;
    zad::base::CStringUtf8 m_cashTableName;
    std::int32_t m_ipRestrictionMode = '_';
    std::int32_t m_gpsRestrictionMode = '_';
    std::int32_t m_watchersWriteToChatMode = '_';  // since 204
    bool m_useFixedRake = false;
    double m_fixedRakePart = 0.0;
    std::int64_t m_fixedRakeCap = 0;
    std::int32_t m_chineseContinuousPlay = '_';
    zad::base::CStringUtf8 m_expectingStopStamp{"0000-00-00 00:00:00"};
    std::int32_t m_isAutoResumedByNumPlayers = 0;  // char, 0 or 1
    std::uint32_t m_autoResumedNumPlayers = 0;     // u8
    std::int32_t m_runItTwiceMode = '_';
    std::int32_t m_balancedMode = '_';
    std::uint32_t m_rummyCardsOnHand = 13;
    std::uint32_t m_rummyNumDeals = 1;
    std::int64_t m_rabbitHuntingPrice = 0;
    std::int32_t m_rummyPoolType = 1;  // char, a small number
    std::int32_t m_tbtRakeSchema = '_';
    std::int32_t m_gameAnteType = '_';
    std::int32_t m_trelloxJackpotType = '_';
    std::uint32_t m_jackpotBankId = 0;
    double m_vpipMinValue = 0.0;        // since 186
    std::uint32_t m_vpipMinHands = 0;   // since 186
    std::uint32_t m_numOfTables = 1;    // since 206

protected:
    template <class Self, class Walker>
    static void walkPermanent(Self& self, Walker& w);
};

// How busy a lobby table is now: the part that changes with every hand, also sent alone for
// many tables. Wire form: the id, then the state fields.
class CTableInfoState : public virtual CTableInfoBase
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "Table[id]" + stateText(version).
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // ", plrs=..., cash=min-max-avg, ..."; tableState and numRemainingBatch from 187 on.
    void appendStateText(zad::base::CStringUtf8& text, std::uint32_t version) const;

    std::uint32_t m_plrs = 0;  // varu since 241, u8 before
    std::array<std::int64_t, 3> m_cash{0, 0, 0};  // minimum, maximum, average
    bool m_chDisabled = false;
    bool m_paused = false;
    bool m_adminPaused = false;
    std::uint32_t m_handsPerHour = 0;  // u8
    std::int64_t m_avgPot = 0;
    std::int32_t m_numAwaitingPlrs = 0;
    std::uint32_t m_gameServerId = 0;
    bool m_doneAutoResumeByNumPlayers = false;
    bool m_doneManualResume = false;
    zad::base::CStringUtf8 m_resumeStamp{"0000-00-00 00:00:00"};
    std::int64_t m_rummyPrizePool = 0;
    std::uint32_t m_tableState = 0;         // u8, since 187
    std::uint32_t m_numRemainingBatch = 0;  // u8, since 187

protected:
    template <class Self, class Walker>
    static void walkState(Self& self, Walker& w);
};

// The group activities a table takes part in. Not a record of its own: the table record
// writes, reads, sizes and prints it. Wire form: gaFlags u32, count u32, the ids as u32 in
// ascending order.
class CTableInfoGroupActivity
{
public:
    void write(COutStream& out) const;
    // A short stream ends the ids with those read whole; the count never reserves memory.
    void read(CInStream& in);
    std::uint32_t size(std::uint32_t version) const;
    // ", gaFlags=..., gactivities=count" and, when there are ids, a line per id.
    void appendGroupActivityText(zad::base::CStringUtf8& text) const;

    // Bit n (taken modulo 32) of gaFlags.
    bool hasGroupActivityFlag(std::uint32_t bit) const { return ((m_gaFlags >> (bit % 32)) & 1u) != 0; }

    std::uint32_t m_gaFlags = 0;
    std::set<std::uint32_t> m_gactivities;  // kept and sent ascending, without duplicates

protected:
    template <class Self, class Walker>
    static void walkGroupActivity(Self& self, Walker& w);
};

// The lobby's description of one table: permanent part, state part, group activities and
// attributes, or only its id and the unchanged mark. Wire form: id u32, update flag (one
// character); when the flag is 2 nothing follows and reading leaves every other field as it
// was; otherwise the three parts and, from version 217, the attribute list.
class CTableInfo : public CTableInfoPermanent,
                   public CTableInfoState,
                   public CTableInfoGroupActivity,
                   public CAttributesMixin
{
public:
    static constexpr std::int32_t kUpdateFull = 1;
    static constexpr std::int32_t kUpdateUnchanged = 2;
    static constexpr std::uint32_t kAttributesSince = 217;

    CTableInfo() = default;
    CTableInfo(const CTableInfo&) = default;
    CTableInfo& operator=(const CTableInfo&) = default;
    // Lists of tables grow and take read tables by moving them: without these every string,
    // activity set and attribute list would be copied.
    CTableInfo(CTableInfo&&) noexcept = default;
    CTableInfo& operator=(CTableInfo&&) noexcept = default;
    ~CTableInfo() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "Table[id] [UNCHANGED]", or the three parts' texts and ", attributes=[...]".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Seconds of play left on a time-limited table (flag T and a play time limit), counted from
    // resumeStamp to the current UTC time; -1 when the table is not time-limited. Raises the
    // date-time error of timeDiff for a resumeStamp that is no date-time.
    std::int32_t remainingPlayTime() const;

    std::int32_t m_updateFlag = kUpdateFull;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
