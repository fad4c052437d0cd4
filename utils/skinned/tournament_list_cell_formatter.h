#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"

namespace Poker
{
class CTournamentInfo;
class CTournamentInfoEx;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// Extended tournament records by tournament id, which a list of plain records may hand to its
// cells and sorts for the prize columns.
using TournamentInfoExMap = std::map<std::uint32_t, Poker::CTournamentInfoEx>;

// The text of one tournament in one column of the lobby's tournament lists (scheduled, Sit&Go and
// the player's own): "tournament", "state", "game-type", "prize", "buy-in", "start" ... Built by
// the list for one cell and dropped; holds the key and pointers (the row may be null, for an
// empty cell; the map may be null). A row's extended record is the row itself when it is one,
// else the map's entry. Texts come from the skin texts given, amounts in the display currency.
// GUI thread.
class CTournamentListCellFormatter
{
public:
    CTournamentListCellFormatter(const Poker::CTournamentInfo* row, const zad::base::CStringUtf8& key,
                                 const Poker::gui::CSkinLS& skin, const TournamentInfoExMap* extended = nullptr)
        : m_row(row), m_key(key), m_skin(skin), m_extended(extended)
    {
    }

    zad::base::CStringUtf8 text() const;

private:
    const Poker::CTournamentInfo* m_row;
    // A copy: a key made from a literal for one cell would not outlive the statement.
    zad::base::CStringUtf8 m_key;
    const Poker::gui::CSkinLS& m_skin;
    const TournamentInfoExMap* m_extended;
};

// The state's text under the key prefix: the prefix's "late-registration" text (else the global
// "pokerformatter.late-registration") while a running tournament takes late registrations; else
// the prefix + the state's converter key filled with the state's name, or that name alone.
zad::base::CStringUtf8 tournamentStateText(const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                                           const zad::base::CStringUtf8& prefix);
// The buy-in in parts for a skin key whose text holds "+": buy-in, knockout value and fee joined
// by " + ", after their sum in parentheses when the text holds "%3". False, with `text` as it was,
// when there is neither fee nor knockout value or the key's text has no "+".
bool tournamentBuyInPartsText(const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                              const zad::base::CStringUtf8& key, zad::base::CStringUtf8& text);

// The prize pool of the extended record when there is one, else of the row; the summarised
// prize adds the extended record's bounty pool.
std::int64_t tournamentListPrize(const Poker::CTournamentInfo& tournament, const TournamentInfoExMap* extended);
std::int64_t tournamentListSummarizedPrize(const Poker::CTournamentInfo& tournament,
                                           const TournamentInfoExMap* extended);

}  // namespace Poker::utils
