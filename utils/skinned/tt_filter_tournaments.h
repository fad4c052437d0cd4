#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "utils/skinned/tt_list_filter.h"

namespace Poker::utils
{

// The filter of a tournament list: the shared choices (stake classes are buy-in classes, speeds
// are level-time bounds) plus registration, kinds, states, buy-in structures and satellites.
// Loads its choices when made and saves them when it goes. GUI thread.
class TTFilterTournaments : public TTListFilter
{
public:
    // The kinds of scheduledTypes.
    enum Kind : std::int32_t
    {
        kRegular = 1,
        kFreeroll = 2,
        kSitAndGo = 3,
        kSatellite = 4,
        kSpecial = 5,
        kTimeCrunch = 6,
        kScheduled = 7,
        kMultiFlightQualifying = 8,
        kPrivate = 9,
    };
    // Pseudo-states of tournamentStates besides the state letters.
    static constexpr std::int32_t kStateNoPrizeSitAndGo = 'N';
    static constexpr std::int32_t kStateLateRegistration = 'l';
    static constexpr std::int32_t kStateWithinHour = 'h';
    static constexpr std::int32_t kStateWithinDay = 'd';

    TTFilterTournaments(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                        bool hidePlayMoney, bool showReg);
    ~TTFilterTournaments() override;

    // The list "Tournaments".
    static TTFilterTournaments& instance();

    bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const override;
    bool anyCriterionSet() const override;
    void load() override;
    void save() override;
    void clearSets() override;

    void addScheduledType(std::int32_t value) { addFilterValue(m_scheduledTypes, value); }
    void removeScheduledType(std::int32_t value) { removeFilterValue(m_scheduledTypes, value); }
    void setScheduledType(std::int32_t value) { setFilterValue(m_scheduledTypes, value); }
    bool hasScheduledType(std::int32_t value) const { return m_scheduledTypes.count(value) != 0; }
    void addTournamentState(std::int32_t value) { addFilterValue(m_tournamentStates, value); }
    void removeTournamentState(std::int32_t value) { removeFilterValue(m_tournamentStates, value); }
    void setTournamentState(std::int32_t value) { setFilterValue(m_tournamentStates, value); }
    bool hasTournamentState(std::int32_t value) const { return m_tournamentStates.count(value) != 0; }
    void addBuyInType(std::int32_t value) { addFilterValue(m_buyInTypes, value); }
    void removeBuyInType(std::int32_t value) { removeFilterValue(m_buyInTypes, value); }
    bool hasBuyInType(std::int32_t value) const { return m_buyInTypes.count(value) != 0; }

    // Special tournaments by their name, in any letter case: "pro duel" or "zorvic".
    static bool isProDuel(const Poker::CTournamentInfo& tournament);
    static bool isZorvicTournament(const Poker::CTournamentInfo& tournament);
    static bool isSpecialTournament(const Poker::CTournamentInfo& tournament);
    // The special tournaments that specialTournType admits.
    bool isChosenSpecialTournament(const Poker::CTournamentInfo& tournament) const;

    bool m_showReg = false;
    IntSet m_scheduledTypes;
    std::int32_t m_specialTournType = 0;  // 0 both, 1 "pro duel", 2 "zorvic", other: none
    IntSet m_tournamentStates;
    IntSet m_buyInTypes;                  // 1 plain, 2 rebuy, 3 add-on
    std::int32_t m_satelliteType = 0;     // 0 all, 1 no satellites, 2 satellites only

protected:
    const char* legacyStakesKey() const override { return "ScheduledStakesType"; }
    // The tournament part of load, after the shared keys.
    void loadTournamentKeys(Poker::cc::CSettings& settings);
};

// The Sit&Go list filter: the tournament rules, then the Sit&Go kind.
class TTFilterSitAngGoTournaments : public TTFilterTournaments
{
public:
    TTFilterSitAngGoTournaments(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                                bool hidePlayMoney, bool showReg);
    ~TTFilterSitAngGoTournaments() override;

    // The lists "SitAndGoTournaments" and "LuckyHandTournaments".
    static TTFilterSitAngGoTournaments& instance();
    static TTFilterSitAngGoTournaments& luckyHandInstance();

    bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const override;
    void load() override;
    void save() override;
    void clearSets() override;

    // The sngType rule alone.
    bool matchSngType(const Poker::CTournamentInfo& tournament) const;

    std::int32_t m_sngType = 0;  // 0 all, 1 single-table, 2 multi-table, 3 heads-up, 4 satellite, 5 special

protected:
    const char* legacyStakesKey() const override { return "SngStakesType"; }
};

// The filter of the player's own tournaments: the tournament rules (with the Sit&Go kind for
// Sit&Go rows) over the tournaments of the player's list. Its money type is its own: the
// currencies' default does not apply.
class TTFilterPlayerTournaments : public TTFilterSitAngGoTournaments
{
public:
    TTFilterPlayerTournaments(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                              bool hidePlayMoney, bool showReg);

    // The list "PlayerTournaments".
    static TTFilterPlayerTournaments& instance();

    bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const override;
    void load() override;

    void setTournamentIds(const std::vector<std::uint32_t>& ids);

    std::unordered_set<std::uint32_t> m_tournamentIds;
};

// The Spin&Go list filter: running tournaments and those the player is in, whatever is chosen.
class TTFilterSpinAndGoTournaments : public TTFilterTournaments
{
public:
    using TTFilterTournaments::TTFilterTournaments;

    // The list "SpinAndGoTournaments".
    static TTFilterSpinAndGoTournaments& instance();

    bool match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const override;
};

}  // namespace Poker::utils
