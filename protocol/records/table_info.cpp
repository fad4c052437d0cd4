/*
 * Turns a lobby table's description into wire bytes and back, counts those bytes and prints the
 * description as text. Each part has a template walk that lists its fields once; write, read and
 * size run it with a writer, a reader or a sizer, so the order of calls in a walk is the wire
 * format. The permanent and the state part can travel alone behind the table id, while CTableInfo
 * joins both with the group activities behind a single id and an update flag. Fields that depend
 * on the protocol version are gated inside the walks.
 */
#include "protocol/records/table_info.h"

#include <algorithm>
#include <cstdint>

#include "base/date_time.h"
#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/record_text.h"
#include "protocol/records/attribute_list_wire.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// The first protocol version that carries each field or encoding. The numbers do not follow the
// wire order, so a version can have a late field and lack an earlier one: at 190 the vpip pair is
// present, but the watchers chat mode, which stands before it, is not. Both ends must agree on
// these numbers, or every byte after the gated field is read at the wrong place.
constexpr std::uint32_t kWatchersChatModeSince = 204;
constexpr std::uint32_t kVpipSince = 186;
constexpr std::uint32_t kNumOfTablesSince = 206;
constexpr std::uint32_t kTableStateSince = 187;
constexpr std::uint32_t kVarPlayersSince = 241;

// Pairs each letter code with its bits in the flag word. J covers five bits, the other rows one
// bit each. kFlagAnonymous and kFlagAllInOrFold have no row, so those bits get no letter.
const CFlagLetters kTableFlagLetters[] = {
    {"P", CTableInfoPermanent::kFlagPrivate},
    {"M", CTableInfoPermanent::kFlagM},
    {"J", CTableInfoPermanent::kFlagJMask},
    {"S", CTableInfoPermanent::kFlagStraddle},
    {"F", CTableInfoPermanent::kFlagF},
    {"Rj", CTableInfoPermanent::kFlagRj},
    {"T", CTableInfoPermanent::kFlagTimeLimited},
    {"V", CTableInfoPermanent::kFlagV},
    {"Sa", CTableInfoPermanent::kFlagSa},
    {"Cp", CTableInfoPermanent::kFlagCp},
};

// Kept apart from the append methods of the parts, which leave the id out, so that CTableInfo can
// print it once for all of them.
void appendIdText(CStringUtf8& text, std::uint32_t id)
{
    text.append("Table[");
    text << id;
    text.append("]");
}

// The table texts print amounts as the table's money shows them.
void appendMoney(CStringUtf8& text, std::int64_t amount, std::int32_t moneyType)
{
    text += formatMoney(amount, moneyType, true, true, false);
}

}  // namespace

// ---- CTableInfoBase

void CTableInfoBase::write(COutStream& out) const
{
    CRecordWriter w(out);
    w.u32(m_id);
}

void CTableInfoBase::read(CInStream& in)
{
    CRecordReader r(in);
    r.u32(m_id);
}

std::uint32_t CTableInfoBase::size(std::uint32_t) const
{
    // The single u32 that write sends, the same at every version; the two have to change together.
    return 4;
}

CStringUtf8 CTableInfoBase::toString(std::uint32_t) const
{
    CStringUtf8 text(16);
    appendIdText(text, m_id);
    return text;
}

// ---- CTableInfoPermanent

template <class Self, class Walker>
void CTableInfoPermanent::walkPermanent(Self& self, Walker& w)
{
    // The id is not part of this walk: the callers send it first, and CTableInfo puts its update
    // flag between the two. A new field needs a since gate wherever it is placed, because a peer
    // of an earlier version would take its bytes for the field that follows.
    w.u32(self.m_tour);
    w.chr(self.m_gameType);
    w.str(self.m_name);
    w.i64c(self.m_blinds[0]);
    w.i64c(self.m_blinds[1]);
    w.i64c(self.m_ante);
    w.chr(self.m_potType);
    w.chr(self.m_moneyType);
    w.u8(self.m_speed);
    w.u8(self.m_seats);
    w.u32(self.m_flags);
    w.str(self.m_tag);
    w.boolean(self.m_requirePlayerTag);
    w.u32(self.m_templateTableId);
    w.u32(self.m_numRestraddleAllowed);
    w.u32(self.m_creatorId);
    w.str(self.m_rakeTN);
    w.u8(self.m_decks);
    w.u8(self.m_ffMaxEntries);
    w.u8(self.m_ffOccupancy);
    w.u32(self.m_ffMinPlayers);
    w.boolean(self.m_useGroupActivityFilter);
    w.str(self.m_style);
    w.boolean(self.m_isClubTable);
    w.boolean(self.m_needClubOwnerConfirm);
    w.u32(self.m_club);
    w.u32(self.m_playTimeLimit);
    w.i64c(self.m_minBuyinAmount);
    w.i64c(self.m_maxBuyinAmount);
    w.str(self.m_mixedGameTypeName);
    w.str(self.m_cashTableName);
    w.chr(self.m_ipRestrictionMode);
    w.chr(self.m_gpsRestrictionMode);
    // Below 204 this character is not on the wire. oldPeer is given '_' for it, the same value a
    // new object starts with.
    if (w.since(kWatchersChatModeSince))
        w.chr(self.m_watchersWriteToChatMode);
    else
        w.oldPeer(self.m_watchersWriteToChatMode, '_');
    w.boolean(self.m_useFixedRake);
    w.f64(self.m_fixedRakePart);
    w.i64c(self.m_fixedRakeCap);
    w.chr(self.m_chineseContinuousPlay);
    w.str(self.m_expectingStopStamp);
    w.chr(self.m_isAutoResumedByNumPlayers);
    w.u8(self.m_autoResumedNumPlayers);
    w.chr(self.m_runItTwiceMode);
    w.chr(self.m_balancedMode);
    w.varu(self.m_rummyCardsOnHand);
    w.varu(self.m_rummyNumDeals);
    w.i64c(self.m_rabbitHuntingPrice);
    w.chr(self.m_rummyPoolType);
    w.chr(self.m_tbtRakeSchema);
    w.chr(self.m_gameAnteType);
    w.chr(self.m_trelloxJackpotType);
    w.u32(self.m_jackpotBankId);
    // The two vpip fields share one gate, so they are on the wire together or not at all. The
    // values for older peers equal the member initializers.
    if (w.since(kVpipSince))
    {
        w.f64(self.m_vpipMinValue);
        w.varu(self.m_vpipMinHands);
    }
    else
    {
        w.oldPeer(self.m_vpipMinValue, 0.0);
        w.oldPeer(self.m_vpipMinHands, 0u);
    }
    // The value for older peers is 1 and not 0, as in the member initializer, so a description
    // without the field still counts one table.
    if (w.since(kNumOfTablesSince))
        w.varu(self.m_numOfTables);
    else
        w.oldPeer(self.m_numOfTables, 1u);
}

void CTableInfoPermanent::write(COutStream& out) const
{
    CRecordWriter w(out);
    // Sent here and not in the walk: the id sits in a virtual base shared with the state part, and
    // CTableInfo would otherwise send it once for each part.
    w.u32(m_id);
    walkPermanent(*this, w);
}

void CTableInfoPermanent::read(CInStream& in)
{
    CRecordReader r(in);
    r.u32(m_id);
    walkPermanent(*this, r);
}

std::uint32_t CTableInfoPermanent::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    // Mirrors the id that write sends ahead of the walk; without it the size would be 4 bytes
    // short.
    s.u32(m_id);
    walkPermanent(*this, s);
    return s.total();
}

CStringUtf8 CTableInfoPermanent::toString(std::uint32_t version) const
{
    CStringUtf8 text(1024);
    appendIdText(text, m_id);
    appendPermanentText(text, version);
    return text;
}

void CTableInfoPermanent::appendPermanentText(CStringUtf8& text, std::uint32_t version) const
{
    // Begins with a comma because the caller has already put the id into the text. The label order
    // is not the wire order: the name stands before the game type here and after it in
    // walkPermanent.
    text.append(", tour=");
    text << m_tour;
    text.append(", name=");
    text += m_name;
    text.append(", GT=");
    appendConverterKey(text, ::GameType, m_gameType);
    text.append(", PType=");
    appendConverterKey(text, ::PotType, m_potType);
    text.append(", MT=");
    appendConverterKey(text, ::MoneyType, m_moneyType);
    text.append(", blinds=");
    // The blinds are formatted for the table's money type, while the ante, the buy-in limits, the
    // rake cap and the rabbit hunting price below are printed as the stored integers.
    appendMoney(text, m_blinds[0], m_moneyType);
    text.append("/");
    appendMoney(text, m_blinds[1], m_moneyType);
    text.append(", speed=");
    appendConverterKey(text, ::GameSpeed, static_cast<std::int32_t>(m_speed));
    text.append(", seats=");
    text << m_seats;

    // From here on a space alone separates the labels, without the comma used above, so a search
    // in this text has to allow for both forms.
    text.append(" ante=");
    text << m_ante;
    text.append(" decks=");
    text << m_decks;
    text.append(" tag=");
    text += m_tag;
    text.append(" requirePlayerTag=");
    appendBool10(text, m_requirePlayerTag);
    text.append(" templateTableId=");
    text << m_templateTableId;
    text.append(" numRestraddleAllowed=");
    text << m_numRestraddleAllowed;
    text.append(" creatorId=");
    text << m_creatorId;
    text.append(" rakeTN=");
    text += m_rakeTN;
    text.append(" ffMaxEntries=");
    text << m_ffMaxEntries;
    text.append(" ffOccupancy=");
    text << m_ffOccupancy;
    text.append(" ffMinPlayers=");
    text << m_ffMinPlayers;
    text.append(" useGroupActivityFilter=");
    appendBool10(text, m_useGroupActivityFilter);
    text.append(" style=");
    text += m_style;
    text.append(" isClubTable=");
    appendBool10(text, m_isClubTable);
    text.append(" needClubOwnerConfirm=");
    appendBool10(text, m_needClubOwnerConfirm);
    text.append(" club=");
    text << m_club;
    text.append(" playTimeLimit=");
    text << m_playTimeLimit;
    text.append(" minBuyinAmount=");
    text << m_minBuyinAmount;
    text.append(" maxBuyinAmount=");
    text << m_maxBuyinAmount;
    text.append(" mixedGameTypeName=");
    text += m_mixedGameTypeName;
    text.append(" cashTableName=");
    text += m_cashTableName;
    text.append(" ipRestrictionMode=");
    appendCode(text, m_ipRestrictionMode);
    text.append(" gpsRestrictionMode=");
    appendCode(text, m_gpsRestrictionMode);
    text.append(" chineseContinuousPlay=");
    appendCode(text, m_chineseContinuousPlay);
    text.append(" watchersWriteToChatMode=");
    appendCode(text, m_watchersWriteToChatMode);
    text.append(" useFixedRake=");
    appendBool10(text, m_useFixedRake);
    text.append(" fixedRakePart=");
    text += CStringUtf8::fromDouble(m_fixedRakePart);
    text.append(" fixedRakeCap=");
    text << m_fixedRakeCap;
    text.append(" expectingStopStamp=");
    text += m_expectingStopStamp;
    text.append(" isAutoResumedByNumPlayers=");
    text << m_isAutoResumedByNumPlayers;
    text.append(" autoResumedNumPlayers=");
    text << m_autoResumedNumPlayers;
    text.append(" runItTwiceMode=");
    appendCode(text, m_runItTwiceMode);
    text.append(" balancedMode=");
    appendCode(text, m_balancedMode);
    text.append(" rummyCardsOnHand=");
    text << m_rummyCardsOnHand;
    text.append(" rummyNumDeals=");
    text << m_rummyNumDeals;
    text.append(" rummyPoolType=");
    // Printed as a number because this character field holds a small number and not a letter code
    // like the modes around it.
    text << m_rummyPoolType;
    text.append(" rabbitHuntingPrice=");
    text << m_rabbitHuntingPrice;
    text.append(" tbtRakeSchema=");
    appendCode(text, m_tbtRakeSchema);
    text.append(" gameAnteType=");
    appendCode(text, m_gameAnteType);
    text.append(" trelloxJackpotType=");
    appendCode(text, m_trelloxJackpotType);
    text.append(" jackpotBankId=");
    text << m_jackpotBankId;
    // The version asked for decides, not what the object holds: at 185 the vpip values are left
    // out even when they are set. The watchers chat mode above has no such test and is printed at
    // every version.
    if (version >= kVpipSince)
    {
        text.append(" vpipMinValue=");
        text += CStringUtf8::fromDouble(m_vpipMinValue);
        text.append(" vpipMinHands=");
        text << m_vpipMinHands;
    }
    if (version >= kNumOfTablesSince)
    {
        text.append(" numOfTables=");
        text << m_numOfTables;
    }
    appendFlagLetters(text, m_flags, kTableFlagLetters);
}

// ---- CTableInfoState

template <class Self, class Walker>
void CTableInfoState::walkState(Self& self, Walker& w)
{
    // This gate changes the width, not the presence. Below 241 the count has one byte and so
    // reaches at most 255 on the wire; from 241 on it is a varu. The field is carried either way,
    // so no oldPeer value is needed.
    if (w.since(kVarPlayersSince))
        w.varu(self.m_plrs);
    else
        w.u8(self.m_plrs);
    w.i64c(self.m_cash[0]);
    w.i64c(self.m_cash[1]);
    w.i64c(self.m_cash[2]);
    w.boolean(self.m_chDisabled);
    w.boolean(self.m_paused);
    w.boolean(self.m_adminPaused);
    w.u8(self.m_handsPerHour);
    w.i64c(self.m_avgPot);
    w.i32(self.m_numAwaitingPlrs);
    w.u32(self.m_gameServerId);
    w.boolean(self.m_doneAutoResumeByNumPlayers);
    w.boolean(self.m_doneManualResume);
    w.str(self.m_resumeStamp);
    w.i64c(self.m_rummyPrizePool);
    // These two end the state part, so below 187 it stops after the prize pool. In CTableInfo the
    // group activities follow directly, which means this gate also decides where they begin.
    if (w.since(kTableStateSince))
    {
        w.u8(self.m_tableState);
        w.u8(self.m_numRemainingBatch);
    }
    else
    {
        w.oldPeer(self.m_tableState, 0u);
        w.oldPeer(self.m_numRemainingBatch, 0u);
    }
}

void CTableInfoState::write(COutStream& out) const
{
    CRecordWriter w(out);
    // A state sent alone is the id and then the state fields, with no update flag, so its bytes
    // cannot be read as a CTableInfo.
    w.u32(m_id);
    walkState(*this, w);
}

void CTableInfoState::read(CInStream& in)
{
    CRecordReader r(in);
    r.u32(m_id);
    walkState(*this, r);
}

std::uint32_t CTableInfoState::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    s.u32(m_id);
    walkState(*this, s);
    return s.total();
}

CStringUtf8 CTableInfoState::toString(std::uint32_t version) const
{
    CStringUtf8 text(512);
    appendIdText(text, m_id);
    appendStateText(text, version);
    return text;
}

void CTableInfoState::appendStateText(CStringUtf8& text, std::uint32_t version) const
{
    text.append(", plrs=");
    text << m_plrs;
    text.append(", cash=");
    text << m_cash[0];
    text.append("-");
    text << m_cash[1];
    text.append("-");
    text << m_cash[2];
    text.append(", chDisabled=");
    appendTrueFalse(text, m_chDisabled);
    text.append(", paused=");
    appendTrueFalse(text, m_paused);
    text.append(", adminPaused=");
    appendTrueFalse(text, m_adminPaused);
    text.append(", H/hr=");
    text << m_handsPerHour;
    text.append(", avgPot=");
    text << m_avgPot;
    text.append(", numAwaitingPlrs=");
    text << m_numAwaitingPlrs;
    text.append(", gameServerId=");
    text << m_gameServerId;
    text.append(", doneAutoResumeByNumPlayers=");
    appendBool10(text, m_doneAutoResumeByNumPlayers);
    text.append(", doneManualResume=");
    appendBool10(text, m_doneManualResume);
    text.append(", resumeStamp=");
    text += m_resumeStamp;
    text.append(", rummyPrizePool=");
    text << m_rummyPrizePool;
    // The same gate as in walkState, so the text shows these two fields just for the versions that
    // carry them.
    if (version >= kTableStateSince)
    {
        text.append(", tableState=");
        text << m_tableState;
        text.append(", numRemainingBatch=");
        text << m_numRemainingBatch;
    }
}

// ---- CTableInfoGroupActivity

template <class Self, class Walker>
void CTableInfoGroupActivity::walkGroupActivity(Self& self, Walker& w)
{
    w.u32(self.m_gaFlags);
    // With three ids the part takes 4 bytes of flags, 4 of count and 12 of ids, 20 in all. The ids
    // live in a std::set, so a repeated id in the input is kept once, and writing the record again
    // can give fewer bytes than were read.
    w.list(ECountKind::u32, self.m_gactivities, [](auto& walker, auto& id) { walker.u32(id); });
}

void CTableInfoGroupActivity::write(COutStream& out) const
{
    CRecordWriter w(out);
    walkGroupActivity(*this, w);
}

void CTableInfoGroupActivity::read(CInStream& in)
{
    CRecordReader r(in);
    walkGroupActivity(*this, r);
}

std::uint32_t CTableInfoGroupActivity::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walkGroupActivity(*this, s);
    return s.total();
}

void CTableInfoGroupActivity::appendGroupActivityText(CStringUtf8& text) const
{
    text.append(", gaFlags=");
    text << m_gaFlags;
    text.append(", gactivities=");
    text << static_cast<std::uint32_t>(m_gactivities.size());
    // Without ids the text ends at the count, with no line break. Ids 7 and 9 give "gactivities=2"
    // and then the lines "[0] (7)" and "[1] (9)"; the number in square brackets is counted here
    // and is not part of the record.
    if (m_gactivities.empty())
        return;
    text.append("\n");
    std::uint32_t position = 0;
    for (std::uint32_t id : m_gactivities)
    {
        text.append("[");
        text << position++;
        text.append("] (");
        text << id;
        text.append(")\n");
    }
}

// ---- CTableInfo

template <class Self, class Walker>
void CTableInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    // Has to come before the test below: when reading, the test must see the flag that has just
    // arrived and not the one the object held before. An unchanged table is 5 bytes long, 4 for
    // the id and 1 for the flag.
    w.chr(self.m_updateFlag);
    // An unchanged table is its id and the mark alone; the reader keeps what it held.
    if (self.m_updateFlag == kUpdateUnchanged)
        return;
    // Every flag other than 2 leads here, so an unknown value is handled as a full description.
    // The parts follow in this fixed order without ids of their own.
    walkPermanent(self, w);
    walkState(self, w);
    walkGroupActivity(self, w);
    // The attributes stand last, so an older record simply ends before them. When reading such a
    // record, the attributes the object already held stay in place.
    if (!w.since(kAttributesSince))
        return;
    // A short stream leaves the list as it was, which the list's own reader sees to.
    if constexpr (Walker::kReading)
        walkAttributeList(self.m_attributeList, w);
    else
        walkAttributes(self.m_attributeList.attributes(), w);
}

// The whole walk inside this one function (flatten): the block writer then keeps its place and
// end in registers, where a call that takes the writer's address has them read back from memory
// after every byte stored (a byte store may change any object).
__attribute__((flatten)) void CTableInfo::write(COutStream& out) const
{
    // The lambda takes the writer as auto, which leaves the choice of its type to writeRecord, and
    // it may call the private walk because it is written inside a member.
    writeRecord(*this, out, [](const CTableInfo& self, auto& w) { walk(self, w); });
}

void CTableInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

__attribute__((flatten)) std::uint32_t CTableInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CTableInfo::toString(std::uint32_t version) const
{
    CStringUtf8 text(2048);
    appendIdText(text, m_id);
    // The other fields of an unchanged table may still be defaults or values from an earlier read,
    // so none of them are printed.
    if (m_updateFlag == kUpdateUnchanged)
    {
        text.append(" [UNCHANGED]");
        return text;
    }
    appendPermanentText(text, version);
    appendStateText(text, version);
    appendGroupActivityText(text);
    // The attributes are printed at every version, although the wire carries them from 217 on.
    // When there are group activities, their text ends with a line break, so this comma starts a
    // new line.
    text.append(", ");
    text += m_attributeList.toString();
    return text;
}

std::int32_t CTableInfo::remainingPlayTime() const
{
    // Both the flag and a limit are needed: the flag with a limit of 0 counts as not limited, and
    // so does a limit without the flag.
    if ((m_flags & kFlagTimeLimited) == 0 || m_playTimeLimit == 0)
        return -1;
    // With a zero stamp the clock has not started: the whole limit is left and the stamp never
    // reaches timeDiff. The min is needed because the limit is unsigned, and a value above
    // 2147483647 would not fit the signed result.
    if (m_resumeStamp == zad::base::zeroDateTime())
        return static_cast<std::int32_t>(std::min<std::uint32_t>(m_playTimeLimit, INT32_MAX));
    const std::int64_t played = zad::base::timeDiff(zad::base::utcNowAsString(), m_resumeStamp);
    // Calculated in 64 bits because the limit is unsigned and the time played can be larger. A
    // limit of 3600 with 600 seconds played leaves 3000; with 4000 played it gives -400. The
    // result is not held at zero, so callers must expect negative values for a table past its
    // limit.
    const std::int64_t left = static_cast<std::int64_t>(m_playTimeLimit) - played;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

}  // namespace Poker
