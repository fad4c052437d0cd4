#pragma once

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::utils
{

class CSkinTextStyle;

// The lobby's filter model: decides, row by row, which tables and tournaments a lobby list
// shows. The indexed lobby lists call rebuildMinBuyInRanges once before each filter pass and
// then one of the two tests per record; none of them changes the list. The base filter has
// nothing to prepare and accepts every row; the table and tournament filters override the
// tests with their rules.
class TTFilter
{
public:
    TTFilter() = default;
    TTFilter(const TTFilter&) = default;
    TTFilter& operator=(const TTFilter&) = default;
    virtual ~TTFilter();

    // The tournament test: true when the tournament is to be shown.
    virtual bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const;
    // The table test: true when the table is to be shown.
    virtual bool matchText(const Poker::CTableInfo& table, const CSkinTextStyle& style) const;
    // Derived state that the tests read, brought up to date before a filter pass.
    virtual void rebuildMinBuyInRanges();
};

}  // namespace Poker::utils
