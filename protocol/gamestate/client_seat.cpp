/*
 * Moves one seat over the wire, fills it from a table player row, empties it and prints it. A seat
 * starts with a marker byte, and only the full marker is followed by data: the base fields, then
 * the client fields in the order set by walkClient(). write(), read() and size() have to agree on
 * that layout. The changed mark decides whether a seat that is not blank travels in full, so code
 * that alters fields directly must set it too.
 */
#include "protocol/gamestate/client_seat.h"

#include "protocol/gamestate/gamestate_wire.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace Poker
{

namespace
{

// A combination name travels only when its presence bit is set; a full seat without it has none.
template <class Walker, class Text>
void optionalText(Walker& w, std::uint32_t clientFlags, std::uint32_t bit, Text& text)
{
    // A name without its bit takes no bytes at all, not even an empty string. On reading it is
    // cleared, because the seat object may be a reused one that still holds the name from an
    // earlier state.
    if ((clientFlags & bit) != 0)
        w.str(text);
    else if constexpr (Walker::kReading)
        text.clear();
}

}  // namespace

// Fields 12 to 27 of the full seat, after the base fields.
template <class Self, class Walker>
void CClientSeat::walkClient(Self& self, Walker& w)
{
    // Has to come before the names, since the reader learns from these bits which of the four
    // follow. With only kHasHcnu set, one string is read and the other three become empty.
    w.u32(self.clientFlags);
    w.u32(self.id);
    w.str(self.nk);
    w.varu(self.avt);
    w.u32(self.pr);
    w.str(self.dn);
    w.u8(self.pei);
    w.u8(self.ec);
    if constexpr (Walker::kReading)
    {
        // The chance is a double on the wire and a float in the seat, so it is read through a
        // local. After a failed read wc keeps its value; storing the 0 would look like a real
        // chance, as toString() shows any value from 0 up.
        double wide = 0;
        w.f64(wide);
        if (!w.failed())
            self.wc = gamestate::narrowToFloat(wide);
    }
    else
    {
        w.f64(static_cast<double>(self.wc));
    }
    // The presence bits of the clientFlags just read (or about to be written).
    const std::uint32_t present = self.clientFlags;
    optionalText(w, present, kHasHcnu, self.hcnu);
    optionalText(w, present, kHasLcnu, self.lcnu);
    optionalText(w, present, kHasHcnl, self.hcnl);
    optionalText(w, present, kHasLcnl, self.lcnl);
    w.i64c(self.insFee);
    w.i64c(self.insClaim);
    w.u32(self.playerCountryId);
}

std::uint8_t CClientSeat::marker() const
{
    // Tested before the changed mark, so a blank seat goes out as empty even when it is marked
    // changed.
    if (isBlank())
        return kEmptyMarker;
    if (!isChanged())
        return kUnchangedMarker;
    return kFullMarker;
}

void CClientSeat::write(COutStream& out) const
{
    const std::uint8_t seatMarker = marker();
    out.writeByte(seatMarker);
    if (seatMarker != kFullMarker)
        return;
    CBaseSeat::write(out);
    CRecordWriter w(out);
    walkClient(*this, w);
}

void CClientSeat::read(CInStream& in)
{
    std::uint8_t seatMarker = 0;
    // With no marker to read, the seat is left untouched.
    if (in.failed() || !in.readByte(seatMarker))
        return;
    if (seatMarker == kFullMarker)
    {
        m_unchangedPlaceholder = false;
        CBaseSeat::read(in);
        CRecordReader r(in);
        walkClient(*this, r);
    }
    else if (seatMarker == kEmptyMarker)
    {
        m_unchangedPlaceholder = false;
        emptyOut();
    }
    else
    {
        // Unchanged: the receiver puts its previous seat here.
        id = kPlaceholderId;
        // Only the id and this mark change; the other fields keep what the object held. With the
        // placeholder id, a search by player id does not find the player here until the previous
        // seat is put back.
        m_unchangedPlaceholder = true;
    }
}

std::uint32_t CClientSeat::size(std::uint32_t version) const
{
    // Takes the same branch as write(): an empty or unchanged seat is the marker byte alone, and a
    // full one adds that byte to both groups of fields.
    if (marker() != kFullMarker)
        return 1;
    CRecordSizer s(version);
    walkClient(*this, s);
    return 1 + CBaseSeat::size(version) + s.total();
}

// Copies only what the row carries. The bet, the cards and the insurance amounts are not assigned
// here and stay as they were.
void CClientSeat::fillFromTablePlayer(const CTablePlayerInfo& row)
{
    id = row.m_playerId;
    pei = row.m_playerEntryIdx;
    nk = row.m_playerNick;
    cash = row.m_cash;
    pr = row.m_playerRate;
    avt = row.m_playerAvatar;
    lvl = row.m_playerLevel;
    // Sets or clears this one bit and leaves the other flags alone.
    flags = row.m_pro ? (flags | kProfessional) : (flags & ~kProfessional);
    dn = row.m_displayName;
    playerCountryId = row.m_playerCountryId;
    ec = row.m_entryCnt;
    flags = row.m_isSeatReserved ? (flags | kReserved) : (flags & ~kReserved);
    flags &= ~kFemale;
    // From here on the seat counts in numSeatsInGame() and the other in-hand queries of the game
    // state.
    flags |= kInHand;
    // The plain assignments above do not mark the seat. Without this call it could be written as
    // unchanged and the new player would not reach the receiver.
    markChanged();
    m_unchangedPlaceholder = false;
}

void CClientSeat::emptyOut()
{
    reset();
    // The presence bits go together with the four names below, so flags and texts stay in
    // agreement.
    clientFlags = 0;
    id = 0;
    pei = 0;
    ec = 0;
    avt = 0;
    pr = 0;
    nk.clear();
    dn.clear();
    hcnu.clear();
    lcnu.clear();
    hcnl.clear();
    lcnl.clear();
    insFee = 0;
    insClaim = 0;
}

CStringUtf8 CClientSeat::toString(std::uint32_t) const
{
    // Same order of tests as marker(), so the log names the form in which write() would send the
    // seat.
    if (isBlank())
        return CStringUtf8("--EMPTY--");
    if (!isChanged())
        return CStringUtf8("--UNCHANGED--");

    CStringUtf8 text(256);
    appendBaseText(text);
    text.append(" id=");
    text << id;
    text.append(" nk=");
    text += nk;
    text.append((flags & kFemale) != 0 ? " gnd=F" : " gnd=M");
    text.append(" avt=");
    text << avt;
    text.append(" lvl=");
    text << lvl;
    text.append(" pr=");
    text << pr;
    text.append(" dn=");
    text += dn;
    text.append(" pei=");
    text << pei;
    text.append(" ec=");
    text << ec;
    // Holds references to the seat's own strings, so nothing is copied. The bits are those that
    // decide what travels, and a name without its bit is not logged.
    const struct
    {
        const char* label;
        std::uint32_t bit;
        const CStringUtf8& value;
    } names[] = {
        {" hcnu=", kHasHcnu, hcnu},
        {" lcnu=", kHasLcnu, lcnu},
        {" hcnl=", kHasHcnl, hcnl},
        {" lcnl=", kHasLcnl, lcnl},
    };
    for (const auto& name : names)
    {
        if ((clientFlags & name.bit) != 0)
        {
            text.append(name.label);
            text += name.value;
        }
    }
    // A negative chance means there is none to show, while 0 is printed.
    if (wc >= 0)
    {
        text.append(" wc=");
        text += CStringUtf8::fromDouble(static_cast<double>(wc));
        text.append("%");
    }
    text.append(" insFee=");
    text << insFee;
    text.append(" insClaim=");
    text << insClaim;
    text.append(" playerCountryId=");
    text << playerCountryId;
    text.append(" [");
    text.append((clientFlags & kClientR) != 0 ? "R" : "_");
    text << insuranceState();
    text.append("]");
    return text;
}

}  // namespace Poker
