#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker
{
class CPlayerInTournamentInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The order of the tournament lobby's player list by its "rank" column; the lobby implements it.
class ITournamentRankOrder
{
public:
    virtual ~ITournamentRankOrder() = default;
    virtual void sortByRank(const Poker::CTournamentInfoEx& tournament,
                            std::vector<Poker::CPlayerInTournamentInfo>& entries) const = 0;
};

// One tournament's facts as the rows of a two-column table (label, value) for the tournament
// lobby and the main lobby's details panel. Values are computed anew on each call from the
// records the last refresh read, the data model and the owner's skin texts, so a grid redrawn on
// a timer shows running clocks. GUI thread.
class CTournamentInfoTableHelper
{
public:
    using TextPair = std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>;

    // Without a rank order the data model's own ranking places the player.
    CTournamentInfoTableHelper(const Poker::gui::CSkinLS& texts, Poker::cdm::CClientDataModel& model,
                               std::uint32_t tournamentId, const ITournamentRankOrder* rankOrder = nullptr);

    // Re-reads the tournament and rebuilds the rows when the layout or the record changed. A
    // tournament the data model does not know keeps the rows and makes rowCount 0. Never throws.
    void refresh();
    int rowCount() const;
    // The first row whose main or second kind is `kind`, else -1.
    int rowIndexOf(std::int32_t kind) const;
    // For an index beyond the rows: 0 or empty texts; a negative index raises std::out_of_range.
    std::int32_t rowType(int index) const;
    TextPair rowLabel(int index) const;
    // The main kind's value and the second kind's (empty without one).
    TextPair rowValue(int index) const;
    // The label and the note (only the prize pool of a multi-phase tournament has one).
    TextPair labelFor(std::int32_t kind) const;

    // The value text of one row kind (1 to 48); other kinds give an empty text. Never throws.
    zad::base::CStringUtf8 valueFor(std::int32_t kind) const;
    zad::base::CStringUtf8 dateTimeText(const zad::base::CStringUtf8& date) const;
    // The period from the server's now to `date`; empty for an unset date.
    zad::base::CStringUtf8 timeToText(const zad::base::CStringUtf8& date, bool wrap, bool round) const;
    zad::base::CStringUtf8 periodText(std::int64_t seconds, bool wrap, bool round) const;

    std::int32_t layoutKind() const noexcept { return m_layoutKind; }

protected:
    // Re-reads the tournament's records from the data model.
    void readRecords();
    struct Row
    {
        std::int32_t main = 0;
        std::int32_t second = 0;
    };

    std::int32_t chooseLayoutKind() const;
    void appendRows(std::int32_t layout);
    void appendRebuyAndAddonRows();
    void appendBountyRows();
    void appendTimedRows(bool withEnd);
    const Row* rowAt(int index) const;
    zad::base::CStringUtf8 valueOrThrow(std::int32_t kind) const;
    zad::base::CStringUtf8 lateRegistrationValue() const;
    zad::base::CStringUtf8 positionValue() const;
    zad::base::CStringUtf8 stacksValue() const;
    zad::base::CStringUtf8 levelStakesText(std::int64_t first, std::int64_t second, std::int64_t ante) const;
    zad::base::CStringUtf8 priceRowText(std::int64_t cost, std::int64_t fee, std::int64_t chips,
                                        const zad::base::CStringUtf8& key) const;
    zad::base::CStringUtf8 none() const;
    zad::base::CStringUtf8 text(const char* key) const;
    zad::base::CStringUtf8 serverNow() const;
    bool hasFlag(std::uint32_t bit) const noexcept { return (m_info.m_flags & bit) != 0; }

    const Poker::gui::CSkinLS& m_texts;
    Poker::cdm::CClientDataModel& m_model;
    const ITournamentRankOrder* m_rankOrder;
    std::uint32_t m_tournamentId;
    std::int32_t m_layoutKind = 0;
    Poker::CTournamentInfoEx m_info;
    Poker::CTournamentInfoEx m_finalInfo;
    Poker::cdm::CTournamentStateBlock m_levelBlock;
    std::vector<Poker::cdm::CPlayerTournamentStatus> m_entryRecords;
    std::vector<Row> m_rows;
};

}  // namespace Poker::utils
