/*
 * Extends the lobby tournament record with a second block of fields, and extends that again with
 * four strings, all on one stream: base record, extension, strings. One field walk serves writing,
 * reading and sizing of the extension, so the three cannot drift apart in order or version rules.
 * At both levels the parent's part runs first and the unchanged mark is tested next, because an
 * unchanged record ends with the base part. The remaining code turns records into text, compares
 * them, and derives the prize pool and chip total from inherited and added fields together.
 */
#include "protocol/records/tournament_info_ex.h"

#include <tuple>

#include "protocol/records/amount_math.h"
#include "protocol/records/record_text.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// Works the other way round from the three versions below: here a field leaves this block instead
// of joining it. At 214 the string sits between m_ticketPrice and m_specialPrizeDescription; at
// 215 those two are neighbours.
constexpr std::uint32_t kPrizeTableNameInBaseSince = 215;
constexpr std::uint32_t kStandingSince = 223;
constexpr std::uint32_t kCarried18Since = 237;
constexpr std::uint32_t kSngCancelDateSince = 244;

}  // namespace

// The order of calls is the wire layout, so moving, inserting or retyping one shifts everything
// after it for peers at the same version. A new field needs a version test with an oldPeer branch,
// and an entry in infoExComparedFields, or equality will not see it. Self is deduced const for
// writing and sizing, non-const for reading. The body sits in this source file, so other source
// files cannot instantiate it.
template <class Self, class Walker>
void CTournamentInfoEx::walkEx(Self& self, Walker& w)
{
    w.u8(self.m_lvl);
    w.str(self.m_le);
    w.u32(self.m_seatTime);
    w.u32(self.m_playTime);
    w.u32(self.m_brTime);
    w.u32(self.m_regPeriod);
    w.u32(self.m_minPlrs);
    w.i64c(self.m_startFunds);
    w.str(self.m_regDate);
    if (w.since(kSngCancelDateSince))
        w.str(self.m_sngCancelDate);
    else
        w.oldPeer(self.m_sngCancelDate, CStringUtf8());
    w.u32(self.m_carriedEx11);
    w.u16(self.m_carriedEx12);
    w.u32(self.m_carriedEx13);
    w.varu(self.m_carriedEx14);
    w.chr(self.m_carriedEx15);
    w.i64c(self.m_carriedEx16);
    w.u32(self.m_carriedEx17);
    if (w.since(kCarried18Since))
        w.u32(self.m_carriedEx18);
    else
        w.oldPeer(self.m_carriedEx18, 0u);
    w.str(self.m_carriedEx19);
    w.chr(self.m_carriedEx20);
    w.chr(self.m_requirePlayerTag);
    w.str(self.m_tag);
    w.i64c(self.m_levelChangeAmount);
    w.u32(self.m_levelChangeCount);
    w.u32(self.m_numRebuyAllowed);
    w.u32(self.m_rebuyTimeLimit);
    w.i64c(self.m_rebuyHiChipsAmountThreshold);
    w.i64c(self.m_rebuyChipsAmount);
    w.i64c(self.m_rebuyChipsCost);
    w.u32(self.m_addonTimeLimit);
    w.i64c(self.m_addonChipsAmount);
    w.i64c(self.m_addonChipsCost);
    w.i64c(self.m_extraBuyIn);
    w.i64c(self.m_virtualPrizePool);
    w.u32(self.m_numberOfRebuyMade);
    w.u32(self.m_numberOfAddonMade);
    w.u32(self.m_lateRegistrationTimeLimit);
    w.chr(self.m_ticketDistribution);
    w.i64c(self.m_ticketPrice);
    // Older peers send the lobby record's prize table name here.
    if (!w.since(kPrizeTableNameInBaseSince))
        w.str(self.m_prizeTableName);
    w.str(self.m_specialPrizeDescription);
    w.chr(self.m_sharedPrizeType);
    w.chr(self.m_playingTimeoutPrizeType);
    w.u32(self.m_ownerId);
    w.u32(self.m_ownerGuaranteedPrizeTransactionId);
    w.u32(self.m_ownerPrize2TransactionId);
    w.chr(self.m_finishLRAfterFPLT);
    w.chr(self.m_finishLRAfterBubble);
    w.u32(self.m_templateTournamentId);
    w.str(self.m_lstBegDate);
    w.i32(self.m_lstEndDuration);
    w.i32(self.m_lstCancelDuration);
    w.i64c(self.m_shadowCopyPrizePool);
    w.i64c(self.m_spinTotalPrizeAmount);
    w.i32(self.m_spinSelectedPrizeItemIndex);
    w.i64c(self.m_rebuyFee);
    w.i64c(self.m_addonFee);
    w.str(self.m_levelTableName);
    w.i64c(self.m_bountyPrizePool);
    w.u32(self.m_rummyCardsOnHand);
    w.u32(self.m_rummyNumDeals);
    w.u32(self.m_numDecks);
    w.varu(self.m_shootoutRoundNumber);
    // These eight values come and go as one group: at 222 none of them is on the wire, at 223 all
    // are. The places use the signed form because -1 is a legal value for them, while the table
    // and entry counts use the unsigned one.
    if (w.since(kStandingSince))
    {
        w.i64c(self.m_minCash);
        w.i64c(self.m_maxCash);
        w.i64c(self.m_avgCash);
        w.varu(self.m_numTables);
        w.vars(self.m_playerPlace[0]);
        w.vars(self.m_playerPlace[1]);
        w.vars(self.m_playerExpectedPlace);
        w.varu(self.m_playerEntryCnt);
    }
    else
    {
        // Cash amounts and counts fall back to 0, places to -1, so a missing place stays distinct
        // from place 0. Both branches must name the same eight fields.
        w.oldPeer(self.m_minCash, 0);
        w.oldPeer(self.m_maxCash, 0);
        w.oldPeer(self.m_avgCash, 0);
        w.oldPeer(self.m_numTables, 0u);
        w.oldPeer(self.m_playerPlace[0], -1);
        w.oldPeer(self.m_playerPlace[1], -1);
        w.oldPeer(self.m_playerExpectedPlace, -1);
        w.oldPeer(self.m_playerEntryCnt, 0u);
    }
}

void CTournamentInfoEx::write(COutStream& out) const
{
    CTournamentInfo::write(out);
    // The base part has already written the id and flag, and a reader stops there for this mark;
    // extra bytes would be taken as the start of whatever follows.
    if (isUnchangedMark())
        return;
    CRecordWriter w(out);
    walkEx(*this, w);
}

void CTournamentInfoEx::read(CInStream& in)
{
    // Must come first: it sets the update flag that the next test looks at, and leaves the stream
    // at the first extension field.
    CTournamentInfo::read(in);
    // With the unchanged mark the extension fields keep their earlier values, just as the base
    // fields do. After a failed base read the position in the stream means nothing, so the
    // extension is not attempted.
    if (isUnchangedMark() || in.failed())
        return;
    CRecordReader r(in);
    walkEx(*this, r);
}

std::uint32_t CTournamentInfoEx::size(std::uint32_t version) const
{
    std::uint32_t total = CTournamentInfo::size(version);
    if (isUnchangedMark())
        return total;
    // Counts only the extension, for the version passed in; the parent's bytes are added below.
    // The result matches write() only when both use the same version.
    CRecordSizer s(version);
    walkEx(*this, s);
    return total + s.total();
}

CStringUtf8 CTournamentInfoEx::toString(std::uint32_t) const
{
    CStringUtf8 text("CTournamentInfoEx( ");
    // A virtual call, so a derived record's extra fields would appear inside these brackets too.
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CTournamentInfoEx::fieldsToString() const
{
    CStringUtf8 text = CTournamentInfo::fieldsToString();
    // The base text already ends in the unchanged marker, and the other fields were not part of
    // such a message, so they are not printed.
    if (isUnchangedMark())
        return text;
    // The text is not a full dump: the m_carriedEx fields are left out, and the level change
    // amount and count appear only through levelChange(). Two records that print alike may
    // therefore still compare unequal.
    appendLabelledNumber(text, " lvl=", m_lvl);
    appendLabelledText(text, " le=", m_le);
    appendLabelledNumber(text, " seatTime=", m_seatTime);
    appendLabelledNumber(text, " playTime=", m_playTime);
    appendLabelledNumber(text, " brTime=", m_brTime);
    appendLabelledNumber(text, " regPeriod=", m_regPeriod);
    appendLabelledNumber(text, " minPlrs=", m_minPlrs);
    appendLabelledNumber(text, " startFunds=", m_startFunds);
    appendLabelledText(text, " regDate=", m_regDate);
    appendLabelledText(text, " sngCancelDate=", m_sngCancelDate);
    appendLabelledText(text, " lstBegDate=", m_lstBegDate);
    appendLabelledNumber(text, " lstEndDuration=", m_lstEndDuration);
    appendLabelledNumber(text, " lstCancelDuration=", m_lstCancelDuration);
    appendLabelledText(text, " tag=", m_tag);
    appendLabelledNumber(text, " requirePlayerTag=", m_requirePlayerTag);
    // As the letter's code, like ticketDistribution.
    appendLabelledNumber(text, " levelChange=", levelChange());
    appendLabelledNumber(text, " numRebuyAllowed=", m_numRebuyAllowed);
    appendLabelledNumber(text, " rebuyTimeLimit=", m_rebuyTimeLimit);
    appendLabelledNumber(text, " rebuyHiChipsAmountThreshold=", m_rebuyHiChipsAmountThreshold);
    appendLabelledNumber(text, " rebuyChipsAmount=", m_rebuyChipsAmount);
    appendLabelledNumber(text, " rebuyChipsCost=", m_rebuyChipsCost);
    appendLabelledNumber(text, " addonTimeLimit=", m_addonTimeLimit);
    appendLabelledNumber(text, " addonChipsAmount=", m_addonChipsAmount);
    appendLabelledNumber(text, " addonChipsCost=", m_addonChipsCost);
    appendLabelledNumber(text, " extraBuyIn=", m_extraBuyIn);
    appendLabelledNumber(text, " virtualPrizePool=", m_virtualPrizePool);
    appendLabelledNumber(text, " numberOfRebuyMade=", m_numberOfRebuyMade);
    appendLabelledNumber(text, " numberOfAddonMade=", m_numberOfAddonMade);
    appendLabelledNumber(text, " lateRegistrationTimeLimit=", m_lateRegistrationTimeLimit);
    appendLabelledNumber(text, " ticketDistribution=", m_ticketDistribution);
    appendLabelledNumber(text, " ticketPrice=", m_ticketPrice);
    appendLabelledText(text, " levelTableName=", m_levelTableName);
    appendLabelledText(text, " specialPrizeDescription=", m_specialPrizeDescription);
    appendLabelledCode(text, " sharedPrizeType=", m_sharedPrizeType);
    appendLabelledCode(text, " playingTimeoutPrizeType=", m_playingTimeoutPrizeType);
    appendLabelledNumber(text, " ownerId=", m_ownerId);
    appendLabelledNumber(text, " ownerGuaranteedPrizeTransactionId=", m_ownerGuaranteedPrizeTransactionId);
    appendLabelledNumber(text, " ownerPrize2TransactionId=", m_ownerPrize2TransactionId);
    appendLabelledNumber(text, " finishLRAfterFPLT=", m_finishLRAfterFPLT);
    appendLabelledNumber(text, " finishLRAfterBubble=", m_finishLRAfterBubble);
    appendLabelledNumber(text, " templateTournamentId=", m_templateTournamentId);
    appendLabelledNumber(text, " shadowCopyPrizePool=", m_shadowCopyPrizePool);
    appendLabelledNumber(text, " spinTotalPrizeAmount=", m_spinTotalPrizeAmount);
    appendLabelledNumber(text, " spinSelectedPrizeItemIndex=", m_spinSelectedPrizeItemIndex);
    appendLabelledNumber(text, " rebuyFee=", m_rebuyFee);
    appendLabelledNumber(text, " addonFee=", m_addonFee);
    appendLabelledNumber(text, " bountyPrizePool=", m_bountyPrizePool);
    appendLabelledNumber(text, " numDecks=", m_numDecks);
    appendLabelledNumber(text, " rummyCardsOnHand=", m_rummyCardsOnHand);
    appendLabelledNumber(text, " rummyNumDeals=", m_rummyNumDeals);
    appendLabelledNumber(text, " shootoutRoundNumber=", m_shootoutRoundNumber);
    appendLabelledNumber(text, " minCash=", m_minCash);
    appendLabelledNumber(text, " maxCash=", m_maxCash);
    appendLabelledNumber(text, " avgCash=", m_avgCash);
    appendLabelledNumber(text, " numTables=", m_numTables);
    // The two places share one label, as in "playerPlace=3/7"; with the fallback for older peers
    // it reads "-1/-1".
    appendLabelledNumber(text, " playerPlace=", m_playerPlace[0]);
    appendLabelledNumber(text, "/", m_playerPlace[1]);
    appendLabelledNumber(text, " playerExpectedPlace=", m_playerExpectedPlace);
    appendLabelledNumber(text, " playerEntryCnt=", m_playerEntryCnt);
    return text;
}

// The base prizePool() is not virtual, so this version hides it: a call through a CTournamentInfo
// reference gets the simpler base calculation.
std::int64_t CTournamentInfoEx::prizePool() const
{
    // Here the spin total is the whole answer; commission, extra buy-in and guarantee play no
    // part.
    if (m_prizeDistribution == 'P')
        return m_spinTotalPrizeAmount;
    const std::uint32_t entries = entriesForPool();
    std::int64_t buy = m_buyIn;
    std::int64_t reBuy = m_reEntryBuyIn;
    // In a club tournament the commission comes off both prices before multiplying: a buy-in of
    // 1000 with commission 100 puts 900 per entry into the pool.
    if (m_club != 0)
    {
        buy = saturatingSub(buy, m_clubBuyinCommission);
        reBuy = saturatingSub(reBuy, m_clubBuyinCommission);
    }
    // Counts are unsigned: more absent players than entries wrap, as the server computes them.
    const std::uint32_t paying = entries - m_numPlayersKicked - m_numPlayersNotParticipated - m_numPlayersWithTickets;
    // With 100 entries, 2 kicked, 3 not participated and 5 on tickets, 90 pay; at 900 each the
    // pool is 81000.
    std::int64_t pool = saturatingMul(paying, buy);
    // Both the flag bit and the separate field must be set. If 20 of those 90 are re-entries at
    // 400, the pool is 70 * 900 + 20 * 400 = 71000.
    if ((m_flags & kFlagSeparateReEntryBuyIn) != 0 && m_useSeparateBuyInForReEntry)
        pool = saturatingAdd(saturatingMul(paying - m_plrs[2], buy), saturatingMul(m_plrs[2], reBuy));
    // Also true for every tournament that is not a sit-and-go, so the name fits only type 'G'. A
    // sit-and-go with 5 of 6 registered gives false and keeps the calculated pool.
    const bool sitAndGoFull = m_tournamentType != 'G' || m_plrs[1] >= m_maxPl;
    // The stored amount replaces the calculated pool instead of adding to it. The flag alone is
    // enough, whatever the ticket distribution.
    if ((m_flags & kFlagShadowCopyPrizePool) != 0 || (m_ticketDistribution == 'G' && sitAndGoFull))
        pool = m_shadowCopyPrizePool;
    // A commission above the buy-in makes the product negative. Clamping before the extra buy-in
    // is added keeps that shortfall from eating into it: -500 becomes 0, and an extra 200 then
    // gives 200.
    if (pool < 0)
        pool = 0;
    pool = saturatingAdd(pool, m_extraBuyIn);
    if (m_guaranteedPrizePool > 0)
    {
        // Bounties count toward the guarantee only when they are in the same money type as the
        // prizes; amounts in different money types cannot be added.
        const std::int64_t bounty =
            m_bountyPrizePool > 0 && m_bntyMoneyType == m_moneyType ? m_bountyPrizePool : 0;
        // The guarantee covers prizes and bounties together, so the bounty part is taken off the
        // result. With 10000 guaranteed, pool 6000 and bounty 1500, the sum 7500 falls short and
        // 8500 is returned; with pool 9000 the sum is 10500 and 9000 is returned.
        if (m_guaranteedPrizePool > saturatingAdd(pool, bounty))
            return m_guaranteedPrizePool - bounty;
    }
    return pool;
}

std::int64_t CTournamentInfoEx::totalChips() const
{
    // Unlike prizePool(), this does not subtract kicked, absent or ticket players, and rebuys and
    // add-ons are not included. A sit-and-go counts its full size from the start: 1500 chips with
    // maxPl 6 give 9000 even with 2 registered.
    return saturatingMul(m_startFunds, entriesForPool());
}

namespace
{

// Returns a tuple of references, so nothing is copied, but the result must not outlive the record
// it was made from.
auto infoExComparedFields(const CTournamentInfoEx& t)
{
    return std::tie(t.m_lvl, t.m_le, t.m_seatTime, t.m_playTime, t.m_brTime, t.m_regPeriod, t.m_minPlrs,
                    t.m_startFunds, t.m_regDate, t.m_sngCancelDate, t.m_carriedEx11, t.m_carriedEx12, t.m_carriedEx13,
                    t.m_carriedEx14, t.m_carriedEx15, t.m_carriedEx16, t.m_carriedEx17, t.m_carriedEx18,
                    t.m_carriedEx19, t.m_carriedEx20, t.m_requirePlayerTag, t.m_tag, t.m_levelChangeAmount,
                    t.m_levelChangeCount, t.m_numRebuyAllowed, t.m_rebuyTimeLimit, t.m_rebuyHiChipsAmountThreshold,
                    t.m_rebuyChipsAmount, t.m_rebuyChipsCost, t.m_addonTimeLimit, t.m_addonChipsAmount,
                    t.m_addonChipsCost, t.m_extraBuyIn, t.m_virtualPrizePool, t.m_numberOfRebuyMade,
                    t.m_numberOfAddonMade, t.m_lateRegistrationTimeLimit, t.m_ticketDistribution, t.m_ticketPrice,
                    t.m_specialPrizeDescription, t.m_sharedPrizeType, t.m_playingTimeoutPrizeType, t.m_ownerId,
                    t.m_ownerGuaranteedPrizeTransactionId, t.m_ownerPrize2TransactionId, t.m_finishLRAfterFPLT,
                    t.m_finishLRAfterBubble, t.m_templateTournamentId, t.m_lstBegDate, t.m_lstEndDuration,
                    t.m_lstCancelDuration, t.m_shadowCopyPrizePool, t.m_spinTotalPrizeAmount,
                    t.m_spinSelectedPrizeItemIndex, t.m_rebuyFee, t.m_addonFee, t.m_levelTableName,
                    t.m_bountyPrizePool, t.m_rummyCardsOnHand, t.m_rummyNumDeals, t.m_numDecks,
                    t.m_shootoutRoundNumber, t.m_minCash, t.m_maxCash, t.m_avgCash, t.m_numTables,
                    t.m_playerPlace[0], t.m_playerPlace[1], t.m_playerExpectedPlace, t.m_playerEntryCnt);
}

}  // namespace

bool CTournamentInfoEx::operator==(const CTournamentInfoEx& other) const
{
    // The base comparison goes first and skips the update flag and club commission, so those two
    // never make records unequal here either.
    return CTournamentInfo::operator==(other) && infoExComparedFields(*this) == infoExComparedFields(other);
}

// ---- CInterserverTournamentsCacheTournamentInfoEx

void CInterserverTournamentsCacheTournamentInfoEx::write(COutStream& out) const
{
    CTournamentInfoEx::write(out);
    if (isUnchangedMark())
        return;
    CRecordWriter w(out);
    // These four strings have no version test and are handled separately in write, read and size;
    // a change to their order or number must be made in all three.
    w.str(m_originalStartDate);
    w.str(m_originalCreatedStamp);
    w.str(m_originalStartedStamp);
    w.str(m_originalEndedStamp);
}

void CInterserverTournamentsCacheTournamentInfoEx::read(CInStream& in)
{
    CTournamentInfoEx::read(in);
    // The flag was filled in by the base read two levels up. On the mark or a failure the four
    // strings keep their previous values.
    if (isUnchangedMark() || in.failed())
        return;
    CRecordReader r(in);
    r.str(m_originalStartDate);
    r.str(m_originalCreatedStamp);
    r.str(m_originalStartedStamp);
    r.str(m_originalEndedStamp);
}

std::uint32_t CInterserverTournamentsCacheTournamentInfoEx::size(std::uint32_t version) const
{
    std::uint32_t total = CTournamentInfoEx::size(version);
    if (isUnchangedMark())
        return total;
    CRecordSizer s(version);
    s.str(m_originalStartDate);
    s.str(m_originalCreatedStamp);
    s.str(m_originalStartedStamp);
    s.str(m_originalEndedStamp);
    return total + s.total();
}

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::toString(std::uint32_t) const
{
    CStringUtf8 text("CInterserverTournamentsCacheTournamentInfoEx( ");
    text += fieldsToString();
    text.append(" )");
    return text;
}

CStringUtf8 CInterserverTournamentsCacheTournamentInfoEx::fieldsToString() const
{
    CStringUtf8 text = CTournamentInfoEx::fieldsToString();
    if (isUnchangedMark())
        return text;
    // These labels have a space before the equals sign, unlike those of the parent, which matters
    // to anyone searching the text.
    appendLabelledText(text, " originalStartDate =", m_originalStartDate);
    appendLabelledText(text, " originalCreatedStamp =", m_originalCreatedStamp);
    appendLabelledText(text, " originalStartedStamp =", m_originalStartedStamp);
    appendLabelledText(text, " originalEndedStamp =", m_originalEndedStamp);
    return text;
}

}  // namespace Poker
