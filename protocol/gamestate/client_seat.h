#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/gamestate/base_seat.h"

namespace Poker
{

class CTablePlayerInfo;

// One chair of a table in the client's game state: the base seat plus who sits there and what
// the table window shows beside the player. On the wire a seat starts with a marker: 0 empty
// (a blank seat), 2 unchanged since the previous state (a seat without the changed mark), 1 the
// full seat (the base fields, then the client fields; the combination names only when their
// presence bits in clientFlags are set).
//
// A seat read as unchanged is a placeholder that the owner of the previous state replaces by its
// own seat at the same index. The placeholder keeps id 1 as on the wire, but a real player may
// have id 1 too: owners test isUnchangedPlaceholder(), a mark that does not travel.
class CClientSeat : public CBaseSeat
{
public:
    // Seat markers.
    static constexpr std::uint8_t kEmptyMarker = 0;
    static constexpr std::uint8_t kFullMarker = 1;
    static constexpr std::uint8_t kUnchangedMarker = 2;

    // clientFlags: presence bits of hcnu, lcnu, hcnl, lcnl; letter R; insurance state (2 bits).
    static constexpr std::uint32_t kHasHcnu = 0x1;
    static constexpr std::uint32_t kHasLcnu = 0x2;
    static constexpr std::uint32_t kHasHcnl = 0x4;
    static constexpr std::uint32_t kHasLcnl = 0x8;
    static constexpr std::uint32_t kClientR = 0x10;
    static constexpr std::uint32_t kInsuranceMask = 0x60;
    static constexpr unsigned kInsuranceShift = 5;
    // Insurance state 2: insured (the table window shows the shield).
    static constexpr std::uint32_t kInsured = 2;

    // The id of a placeholder for an unchanged seat, as the wire form has it.
    static constexpr std::uint32_t kPlaceholderId = 1;

    CClientSeat() = default;

    // The marker, and the full seat when it is 1.
    void write(COutStream& out) const override;
    // By marker: 1 reads the full seat; 0 empties the seat; any other value only sets id 1 and
    // the placeholder mark. The stream fails when the data ends early (the seat is partly read).
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "--EMPTY--", "--UNCHANGED--", or the base text followed by the client text. Never throws.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    bool hasPlayer() const override { return id != 0; }

    // Seats the player of a lobby row (the table preview builds its state this way): identity,
    // cash, rating, avatar, level, entries, the pro and reserved bits; male, in the hand, changed.
    void fillFromTablePlayer(const CTablePlayerInfo& row);

    // The marker that write() sends.
    std::uint8_t marker() const;
    // Insurance state 0 to 3 (bits 5 and 6 of clientFlags).
    std::uint32_t insuranceState() const { return (clientFlags & kInsuranceMask) >> kInsuranceShift; }
    // True for a seat that arrived as unchanged and still waits for the previous state's seat.
    bool isUnchangedPlaceholder() const { return m_unchangedPlaceholder; }

    std::uint32_t clientFlags = 0;
    std::uint32_t id = 0;   // 0: nobody sits here
    std::uint32_t pei = 0;  // u8 on the wire
    std::uint32_t ec = 0;   // u8 on the wire
    zad::base::CStringUtf8 nk;
    std::uint32_t avt = 0;
    std::uint32_t pr = 0;
    zad::base::CStringUtf8 dn;
    std::uint32_t playerCountryId = 0;
    std::int64_t insFee = 0;
    std::int64_t insClaim = 0;
    zad::base::CStringUtf8 hcnu;
    zad::base::CStringUtf8 lcnu;
    zad::base::CStringUtf8 hcnl;
    zad::base::CStringUtf8 lcnl;
    float wc = -1.0f;  // win chance in percent; negative: not known

private:
    template <class Self, class Walker>
    static void walkClient(Self& self, Walker& w);
    void emptyOut();

    bool m_unchangedPlaceholder = false;
};

}  // namespace Poker
