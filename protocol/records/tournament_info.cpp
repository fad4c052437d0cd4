#include "protocol/records/tournament_info.h"

#include <tuple>

#include "protocol/records/amount_math.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kPostAddonLvlTimeSince = 192;
constexpr std::uint32_t kMultiPhaseSince = 194;
constexpr std::uint32_t kPrizeTableNameSince = 215;
constexpr std::uint32_t kAttributesSince = 217;
constexpr std::uint32_t kSeparateReEntrySince = 221;
constexpr std::uint32_t kReEntriesSince = 224;
constexpr std::uint32_t kRetiredWordsUntil = 234;  // the multi-phase final fields replace them
constexpr std::uint32_t kHandForHandSince = 239;
constexpr std::uint32_t kTournamentTokenPrizeSince = 242;
constexpr std::uint32_t kFlags2Since = 245;

// Printed in this order, whatever the bit order.
const CFlagLetters kTournamentFlagLetters[] = {
    {"Pr", 1u << 1},  {"Br", 1u << 0},  {"Ba", 1u << 3},  {"Re", 1u << 2},  {"Ac", 1u << 4},  {"Ap", 1u << 5},
    {"Sa", 1u << 6},  {"Pa", 1u << 7},  {"So", 1u << 10}, {"Rb", 1u << 12}, {"R2", 1u << 13}, {"Ad", 1u << 14},
    {"Lr", 1u << 9},  {"Tc", 1u << 29}, {"Fm", 1u << 30}, {"Fr", 1u << 31},
};

template <class Walker>
void retiredWord(Walker& w)
{
    if (w.since(kMultiPhaseSince) && !w.since(kRetiredWordsUntil))
    {
        std::uint32_t placeholder = 0;
        w.u32(placeholder);
    }
}

}  // namespace

template <class Self, class Walker>
void CTournamentInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.chr(self.m_updateFlag);
    // The unchanged mark is the id and the flag alone; the reader keeps what it held.
    if (self.m_updateFlag == kUpdateUnchanged)
        return;
    w.str(self.m_name);
    w.chr(self.m_state);
    w.str(self.m_start);
    w.i64c(self.m_buyIn);
    w.i64c(self.m_entryFee);
    w.u32(self.m_plrs[1]);
    if (w.since(kReEntriesSince))
        w.u32(self.m_plrs[2]);
    else
        w.oldPeer(self.m_plrs[2], 0u);
    w.u32(self.m_plrs[0]);
    w.chr(self.m_gameType);
    w.chr(self.m_moneyType);
    w.u8(self.m_carried13);
    w.chr(self.m_potType);
    w.chr(self.m_tournamentType);
    w.u32(self.m_maxPl);
    w.u32(self.m_flags);
    if (w.since(kFlags2Since))
        w.u32(self.m_flags2);
    else
        w.oldPeer(self.m_flags2, 0u);
    w.i64c(self.m_guaranteedPrizePool);
    w.u32(self.m_tblSize);
    w.u32(self.m_numPlayersWithTickets);
    w.u32(self.m_numPlayersNotParticipated);
    w.u32(self.m_numPlayersKicked);
    w.chr(self.m_prizeDistribution);
    w.chr(self.m_carried25);
    w.u32(self.m_carried26);
    w.chr(self.m_playerRegistered);
    w.chr(self.m_playerReEntryPossible);
    w.str(self.m_grantTicketTName);
    w.chr(self.m_entryMethod);
    w.str(self.m_colorMark);
    w.u32(self.m_grantTicketTId);
    w.u32(self.m_lvlTime);
    if (w.since(kPostAddonLvlTimeSince))
        w.u32(self.m_postAddonLvlTime);
    else
        w.oldPeer(self.m_postAddonLvlTime, 0u);
    w.str(self.m_style);
    w.chr(self.m_bntyUseKnockout);
    w.i64c(self.m_bntyKnockoutValue);
    w.chr(self.m_bntyUseProgressiveKnockout);
    w.f64(self.m_bntyProgressiveKnockoutPart);
    w.chr(self.m_bntyUseBounty);
    w.i64c(self.m_bntyBountyValue);
    w.chr(self.m_bntyUseBountyPro);
    w.i64c(self.m_bntyBountyProValue);
    w.chr(self.m_bntyMoneyType);
    w.u32(self.m_maxEntries);
    w.u32(self.m_entryUnionNumPlayers);
    w.u32(self.m_fastFoldOccupancy);
    w.u32(self.m_fastFoldMinPlayers);
    w.u32(self.m_fastFoldFinalStageNumPlayers);
    w.u32(self.m_reEntryTimeLimit);
    if (w.since(kSeparateReEntrySince))
    {
        w.boolean(self.m_useSeparateBuyInForReEntry);
        w.i64c(self.m_reEntryBuyIn);
        w.boolean(self.m_useSeparateEntryFeeForReEntry);
        w.i64c(self.m_reEntryEntryFee);
    }
    else
    {
        w.oldPeer(self.m_useSeparateBuyInForReEntry, false);
        w.oldPeer(self.m_reEntryBuyIn, 0);
        w.oldPeer(self.m_useSeparateEntryFeeForReEntry, false);
        w.oldPeer(self.m_reEntryEntryFee, 0);
    }
    w.u32(self.m_gameServerId);
    w.list(ECountKind::varu, self.m_groupActivities, [](auto& walker, auto& id) { walker.varu(id); });
    w.str(self.m_mixedGameTypeName);
    w.chr(self.m_ipRestrictionMode);
    w.chr(self.m_gpsRestrictionMode);
    w.chr(self.m_chineseContinuousPlay);
    if (w.since(kHandForHandSince))
        w.chr(self.m_handForHandMode);
    else
        w.oldPeer(self.m_handForHandMode, '_');
    w.boolean(self.m_needClubOwnerConfirm);
    w.u32(self.m_club);
    w.i64c(self.m_clubBuyinCommission);
    w.u32(self.m_playingTimeLimit);
    w.chr(self.m_gameAnteType);
    if (w.since(kMultiPhaseSince))
    {
        w.u32(self.m_mphTemplateTournamentId);
        retiredWord(w);
        w.u32(self.m_mphPeriodBetweenSubphases);
        w.u32(self.m_mphPhaseNumber);
        w.u32(self.m_mphSubphaseNumber);
        w.u32(self.m_mphNumSubphases);
        w.u32(self.m_mphLimitNumLevels);
        retiredWord(w);
    }
    else
    {
        w.oldPeer(self.m_mphTemplateTournamentId, 0u);
        w.oldPeer(self.m_mphPeriodBetweenSubphases, 0u);
        w.oldPeer(self.m_mphPhaseNumber, 0u);
        w.oldPeer(self.m_mphSubphaseNumber, 0u);
        w.oldPeer(self.m_mphNumSubphases, 0u);
        w.oldPeer(self.m_mphLimitNumLevels, 0u);
    }
    if (w.since(kRetiredWordsUntil))
    {
        w.u32(self.m_mphFinalTournamentId);
        w.str(self.m_mphSubphasesFinalDate);
    }
    else
    {
        w.oldPeer(self.m_mphFinalTournamentId, 0u);
        w.oldPeer(self.m_mphSubphasesFinalDate, CStringUtf8());
    }
    // Older peers send the prize table's name in the extended record; a plain record from them
    // names the default table.
    if (w.since(kPrizeTableNameSince))
        w.str(self.m_prizeTableName);
    else
        w.oldPeer(self.m_prizeTableName, CStringUtf8("Default"));
    if (w.since(kTournamentTokenPrizeSince))
    {
        w.chr(self.m_tokenPrizeMoneyType);
        w.i64c(self.m_tokenPrizeAmount);
        w.i64c(self.m_tokenPrizeTicketPrice);
    }
    else
    {
        w.oldPeer(self.m_tokenPrizeMoneyType, '_');
        w.oldPeer(self.m_tokenPrizeAmount, 0);
        w.oldPeer(self.m_tokenPrizeTicketPrice, 0);
    }
    if (w.since(kAttributesSince))
        walkAttributeList(self.m_attributeList, w);
}

void CTournamentInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CTournamentInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CTournamentInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTournamentInfo::toString(std::uint32_t) const
{
    CStringUtf8 text("CTournamentInfo( ");
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CTournamentInfo::fieldsToString() const
{
    CStringUtf8 text(2048);
    appendLabelledNumber(text, "id=", m_id);
    if (isUnchangedMark())
    {
        text.append(" [UNCHANGED]");
        return text;
    }
    appendLabelledText(text, " name=", m_name);
    appendLabelledCode(text, " state=", m_state);
    appendLabelledNumber(text, " plrs=", m_plrs[0]);
    appendLabelledNumber(text, "/", m_plrs[1]);
    appendLabelledNumber(text, "/", m_plrs[2]);
    appendLabelledNumber(text, " gameServerId=", m_gameServerId);
    appendLabelledNumber(text, " numPlayersWithTickets=", m_numPlayersWithTickets);
    appendLabelledNumber(text, " numPlayersNotParticipated=", m_numPlayersNotParticipated);
    appendLabelledNumber(text, " numPlayersKicked=", m_numPlayersKicked);
    appendLabelledCode(text, " TT=", m_tournamentType);
    appendLabelledCode(text, " GT=", m_gameType);
    appendLabelledCode(text, " PT=", m_potType);
    appendLabelledCode(text, " MT=", m_moneyType);
    appendLabelledNumber(text, " maxPl=", m_maxPl);
    appendLabelledText(text, " start=", m_start);
    appendLabelledNumber(text, " tblSize=", m_tblSize);
    // These two print as the letter's code.
    appendLabelledNumber(text, " prizeDistribution=", m_prizeDistribution);
    appendLabelledNumber(text, " playerRegistered=", m_playerRegistered);
    appendLabelledNumber(text, " playerReEntryPossible=", m_playerReEntryPossible);
    appendLabelledText(text, " grantTicketTName=", m_grantTicketTName);
    appendLabelledNumber(text, " entryMethod=", m_entryMethod);
    appendLabelledText(text, " colorMark=", m_colorMark);
    appendLabelledNumber(text, " grantTicketTId=", m_grantTicketTId);
    appendLabelledNumber(text, " lvlTime=", m_lvlTime);
    appendLabelledNumber(text, " postAddonLvlTime=", m_postAddonLvlTime);
    appendLabelledText(text, " style=", m_style);
    appendLabelledNumber(text, " bnty_useKnockout=", m_bntyUseKnockout);
    appendLabelledNumber(text, " bnty_knockoutValue=", m_bntyKnockoutValue);
    appendLabelledNumber(text, " bnty_useProgressiveKnockout=", m_bntyUseProgressiveKnockout);
    appendLabelledText(text, " bnty_progressiveKnockoutPart=", CStringUtf8::fromDouble(m_bntyProgressiveKnockoutPart));
    appendLabelledNumber(text, " bnty_useBounty=", m_bntyUseBounty);
    appendLabelledNumber(text, " bnty_bountyValue=", m_bntyBountyValue);
    appendLabelledNumber(text, " bnty_useBountyPro=", m_bntyUseBountyPro);
    appendLabelledNumber(text, " bnty_bountyProValue=", m_bntyBountyProValue);
    appendLabelledCode(text, " bnty_MoneyType=", m_bntyMoneyType);
    appendLabelledNumber(text, " maxEntries=", m_maxEntries);
    appendLabelledNumber(text, " entryUnionNumPlayers=", m_entryUnionNumPlayers);
    appendLabelledNumber(text, " fastFoldOccupancy=", m_fastFoldOccupancy);
    appendLabelledNumber(text, " fastFoldMinPlayers=", m_fastFoldMinPlayers);
    appendLabelledNumber(text, " fastFoldFinalStageNumPlayers=", m_fastFoldFinalStageNumPlayers);
    appendLabelledNumber(text, " reEntryTimeLimit=", m_reEntryTimeLimit);
    text.append(" useSeparateBuyInForReEntry=");
    appendBool10(text, m_useSeparateBuyInForReEntry);
    appendLabelledNumber(text, " reEntryBuyIn=", m_reEntryBuyIn);
    text.append(" useSeparateEntryFeeForReEntry=");
    appendBool10(text, m_useSeparateEntryFeeForReEntry);
    appendLabelledNumber(text, " reEntryEntryFee=", m_reEntryEntryFee);
    appendLabelledText(text, " mixedGameTypeName=", m_mixedGameTypeName);
    appendLabelledCode(text, " ipRestrictionMode=", m_ipRestrictionMode);
    appendLabelledCode(text, " gpsRestrictionMode=", m_gpsRestrictionMode);
    appendLabelledCode(text, " chineseContinuousPlay=", m_chineseContinuousPlay);
    appendLabelledCode(text, " handForHandMode=", m_handForHandMode);
    text.append(" needClubOwnerConfirm=");
    appendBool10(text, m_needClubOwnerConfirm);
    appendLabelledNumber(text, " club=", m_club);
    appendLabelledNumber(text, " clubBuyinCommission=", m_clubBuyinCommission);
    appendLabelledNumber(text, " playingTimeLimit=", m_playingTimeLimit);
    appendLabelledCode(text, " gameAnteType=", m_gameAnteType);
    appendLabelledNumber(text, " mphTemplateTournamentId=", m_mphTemplateTournamentId);
    appendLabelledNumber(text, " mphPeriodBetweenSubphases=", m_mphPeriodBetweenSubphases);
    appendLabelledNumber(text, " mphPhaseNumber=", m_mphPhaseNumber);
    appendLabelledNumber(text, " mphSubphaseNumber=", m_mphSubphaseNumber);
    appendLabelledNumber(text, " mphNumSubphases=", m_mphNumSubphases);
    appendLabelledNumber(text, " mphLimitNumLevels=", m_mphLimitNumLevels);
    appendLabelledNumber(text, " mphFinalTournamentId=", m_mphFinalTournamentId);
    appendLabelledText(text, " mphSubphasesFinalDate=", m_mphSubphasesFinalDate);
    appendLabelledText(text, " prizeTableName=", m_prizeTableName);
    appendLabelledCode(text, " tokenPrizeMoneyType=", m_tokenPrizeMoneyType);
    appendLabelledNumber(text, " tokenPrizeAmount=", m_tokenPrizeAmount);
    appendLabelledNumber(text, " tokenPrizeTicketPrice=", m_tokenPrizeTicketPrice);
    text.append(" groupActivities=");
    bool first = true;
    for (std::uint32_t id : m_groupActivities)
    {
        if (!first)
            text.append(",");
        first = false;
        text << id;
    }
    appendLabelledText(text, " attributes=", m_attributeList.listText());
    // The letters of the first flag word, then "Cp" from the second, in one bracket.
    text.append(" [");
    for (const CFlagLetters& group : kTournamentFlagLetters)
        text.append((m_flags & group.mask) != 0 ? group.letters : "_");
    text.append((m_flags2 & kFlag2Cp) != 0 ? "Cp" : "_");
    text.append("]");
    return text;
}

std::uint32_t CTournamentInfo::entriesForPool() const
{
    return m_tournamentType == 'G' ? m_maxPl : m_plrs[1];
}

std::int64_t CTournamentInfo::prizePool() const
{
    if (m_prizeDistribution == 'P')
        return 0;
    const std::uint32_t entries = entriesForPool();
    std::int64_t pool = saturatingMul(entries, m_buyIn);
    if ((m_flags & kFlagSeparateReEntryBuyIn) != 0 && m_useSeparateBuyInForReEntry)
    {
        // Entries and re-entries are unsigned counts: a peer's re-entries above its entries wrap.
        const std::uint32_t firstEntries = entries - m_plrs[2];
        pool = saturatingAdd(saturatingMul(firstEntries, m_buyIn), saturatingMul(m_plrs[2], m_reEntryBuyIn));
    }
    return pool > m_guaranteedPrizePool ? pool : m_guaranteedPrizePool;
}

namespace
{

// The fields that equality compares: all but the update flag and clubBuyinCommission.
auto infoComparedFields(const CTournamentInfo& t)
{
    return std::tie(t.m_id, t.m_name, t.m_state, t.m_start, t.m_buyIn, t.m_entryFee, t.m_plrs, t.m_gameType,
                    t.m_moneyType, t.m_carried13, t.m_potType, t.m_tournamentType, t.m_maxPl, t.m_flags, t.m_flags2,
                    t.m_guaranteedPrizePool, t.m_tblSize, t.m_numPlayersWithTickets, t.m_numPlayersNotParticipated,
                    t.m_numPlayersKicked, t.m_prizeDistribution, t.m_carried25, t.m_carried26, t.m_playerRegistered,
                    t.m_playerReEntryPossible, t.m_grantTicketTName, t.m_entryMethod, t.m_colorMark,
                    t.m_grantTicketTId, t.m_lvlTime, t.m_postAddonLvlTime, t.m_style, t.m_bntyUseKnockout,
                    t.m_bntyKnockoutValue, t.m_bntyUseProgressiveKnockout, t.m_bntyProgressiveKnockoutPart,
                    t.m_bntyUseBounty, t.m_bntyBountyValue, t.m_bntyUseBountyPro, t.m_bntyBountyProValue,
                    t.m_bntyMoneyType, t.m_maxEntries, t.m_entryUnionNumPlayers, t.m_fastFoldOccupancy,
                    t.m_fastFoldMinPlayers, t.m_fastFoldFinalStageNumPlayers, t.m_reEntryTimeLimit,
                    t.m_useSeparateBuyInForReEntry, t.m_reEntryBuyIn, t.m_useSeparateEntryFeeForReEntry,
                    t.m_reEntryEntryFee, t.m_gameServerId, t.m_groupActivities, t.m_mixedGameTypeName,
                    t.m_ipRestrictionMode, t.m_gpsRestrictionMode, t.m_chineseContinuousPlay, t.m_handForHandMode,
                    t.m_needClubOwnerConfirm, t.m_club, t.m_playingTimeLimit, t.m_gameAnteType,
                    t.m_mphTemplateTournamentId, t.m_mphPeriodBetweenSubphases, t.m_mphPhaseNumber,
                    t.m_mphSubphaseNumber, t.m_mphNumSubphases, t.m_mphLimitNumLevels, t.m_mphFinalTournamentId,
                    t.m_mphSubphasesFinalDate, t.m_prizeTableName, t.m_tokenPrizeMoneyType, t.m_tokenPrizeAmount,
                    t.m_tokenPrizeTicketPrice);
}

}  // namespace

bool CTournamentInfo::operator==(const CTournamentInfo& other) const
{
    return infoComparedFields(*this) == infoComparedFields(other) && m_attributeList == other.m_attributeList;
}

}  // namespace Poker
