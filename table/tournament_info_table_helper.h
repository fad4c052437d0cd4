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

    // The value text of one row kind (1 to 48); other kinds give an empty text. Never throws.
    zad::base::CStringUtf8 valueFor(std::int32_t kind) const;
    zad::base::CStringUtf8 dateTimeText(const zad::base::CStringUtf8& date) const;
    // The period from the server's now to `date`; empty for an unset date.
    zad::base::CStringUtf8 timeToText(const zad::base::CStringUtf8& date, bool wrap, bool round) const;
    zad::base::CStringUtf8 periodText(std::int64_t seconds, bool wrap, bool round) const;

    // Re-reads the tournament's records from the data model.
    void readRecords();
    std::int32_t layoutKind() const noexcept { return m_layoutKind; }

protected:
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
};

}  // namespace Poker::utils
