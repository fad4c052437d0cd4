/*
 * Filters the tournament lists through a chain of classes. TTFilterTournaments applies the shared
 * rules, then the scheduled kinds and, with the advanced options on, registration, state, buy-in
 * structure and satellite choices. The Sit&Go filter adds a type test, the player's filter adds a
 * set of tournament ids, and the Spin&Go filter replaces the matching altogether. Loading and
 * saving go down the same chain, with a class adding its own keys to those of its base.
 * Constructors and destructors call their own class's load or save, because virtual calls made
 * there do not reach a derived class.
 */
#include "utils/skinned/tt_filter_tournaments.h"

#include <cstring>

#include "base/date_time.h"
#include "base/exception.h"
#include "protocol/records/tournament_info.h"
#include "services/settings.h"
#include "utils/skinned/tt_filter_rules.h"

namespace Poker::utils
{

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kPrivate = 0x2;
// The regular and satellite masks hold two bits each, and one of the two is enough to match.
constexpr std::uint32_t kRegularMask = 0x8004;
constexpr std::uint32_t kSatelliteMask = 0x10040;
constexpr std::uint32_t kLateRegistration = 0x200;
constexpr std::uint32_t kRebuyMask = 0x3000;
constexpr std::uint32_t kAddOn = 0x4000;
// The rebuy bits and the add-on bit together (0x3000 | 0x4000); a tournament with none of them has
// the plain buy-in structure.
constexpr std::uint32_t kPlainMask = 0x7000;

// Only the letters A to Z of the name are lowered, which leaves the bytes of multi-byte UTF-8
// characters intact. The text passed in must already be lower case, or it could not match.
bool nameContains(const Poker::CTournamentInfo& tournament, const char* lowerText)
{
    std::string name(tournament.m_name.c_str(), tournament.m_name.size());
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name.find(lowerText) != std::string::npos;
}

// A knockout value counts only when the tournament uses knockouts. With buy-in and fee 0 but a
// knockout of 500 in use it is no freeroll here, although buyInClassOfSum still puts it into class
// 5.
bool isFreeroll(const Poker::CTournamentInfo& tournament)
{
    const std::int64_t knockout = tournament.m_bntyUseKnockout != 0 ? tournament.m_bntyKnockoutValue : 0;
    return tournament.m_buyIn == 0 && tournament.m_entryFee == 0 && knockout == 0;
}

// The kinds overlap: a private satellite answers to both kPrivate and kSatellite. kSpecial is not
// handled here and gives false; match() deals with it before asking.
bool isOfKind(const Poker::CTournamentInfo& tournament, std::int32_t kind)
{
    switch (kind)
    {
    case TTFilterTournaments::kRegular:
        return (tournament.m_flags & kRegularMask) != 0 && !isFreeroll(tournament) &&
               tournament.m_tournamentType == 'S';
    case TTFilterTournaments::kFreeroll:
        return isFreeroll(tournament);
    case TTFilterTournaments::kSitAndGo:
        return tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution != 'P';
    case TTFilterTournaments::kSatellite:
        return (tournament.m_flags & kSatelliteMask) != 0;
    case TTFilterTournaments::kMultiFlightQualifying:
        return tournament.m_mphTemplateTournamentId != 0;
    case TTFilterTournaments::kPrivate:
        return (tournament.m_flags & kPrivate) != 0;
    case TTFilterTournaments::kTimeCrunch:
        return tournament.m_playingTimeLimit != 0;
    case TTFilterTournaments::kScheduled:
        return tournament.m_tournamentType == 'S';
    default:
        return false;
    }
}

// State 'S' is enough on its own, while state 'R' also needs the late-registration flag.
bool isLateRegistrationOpen(const Poker::CTournamentInfo& tournament)
{
    return tournament.m_state == 'S' || (tournament.m_state == 'R' && (tournament.m_flags & kLateRegistration) != 0);
}

// Seconds until a scheduled tournament starts; false when its start is not known.
bool secondsToStart(const Poker::CTournamentInfo& tournament, std::int64_t& seconds)
{
    if (tournament.m_tournamentType != 'S' || tournament.m_start.empty() ||
        tournament.m_start == zad::base::zeroDateTime())
        return false;
    try
    {
        seconds = zad::base::timeDiff(tournament.m_start, zad::base::utcNowAsString());
        return true;
    }
    catch (const zad::base::EException&)
    {
        return false;
    }
}

bool passesStates(const TTFilter::IntSet& states, const Poker::CTournamentInfo& tournament)
{
    // This choice overrides the others: once it is in the set, no other chosen state is looked at.
    // The remaining states add up, and one match is enough.
    if (states.count(TTFilterTournaments::kStateNoPrizeSitAndGo) != 0)
        return tournament.m_tournamentType == 'G' && tournament.m_prizeDistribution != 'P';
    if (states.count(tournament.m_state) != 0)
        return true;
    if (states.count(TTFilterTournaments::kStateLateRegistration) != 0 && isLateRegistrationOpen(tournament))
        return true;
    std::int64_t seconds = 0;
    // The seconds stay 0 when the start is unknown, which would read as "starting now"; the tests
    // below therefore need the known flag too.
    const bool known = secondsToStart(tournament, seconds);
    // 3600 seconds is outside the hour but still within the day. A start in the past gives a
    // negative number and fails both tests.
    if (states.count(TTFilterTournaments::kStateWithinHour) != 0 && known && seconds >= 0 && seconds <= 3599)
        return true;
    return states.count(TTFilterTournaments::kStateWithinDay) != 0 && known && seconds >= 0 && seconds <= 86399;
}

}  // namespace

TTFilterTournaments::TTFilterTournaments(const CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                                         bool hidePlayMoney, bool showReg)
    : TTListFilter(listName, useMoneyType, moneyType, hidePlayMoney), m_showReg(showReg)
{
    // For a named list the stored "ShowReg" replaces the value given to the constructor.
    TTFilterTournaments::load();
}

TTFilterTournaments::~TTFilterTournaments()
{
    TTFilterTournaments::save();
}

bool TTFilterTournaments::isProDuel(const Poker::CTournamentInfo& tournament)
{
    return nameContains(tournament, "pro duel");
}

bool TTFilterTournaments::isZorvicTournament(const Poker::CTournamentInfo& tournament)
{
    return nameContains(tournament, "zorvic");
}

bool TTFilterTournaments::isSpecialTournament(const Poker::CTournamentInfo& tournament)
{
    return isProDuel(tournament) || isZorvicTournament(tournament);
}

// Type 0 accepts both special series, 1 and 2 one of them each; any other stored number accepts
// none.
bool TTFilterTournaments::isChosenSpecialTournament(const Poker::CTournamentInfo& tournament) const
{
    switch (m_specialTournType)
    {
    case 0:
        return isSpecialTournament(tournament);
    case 1:
        return isProDuel(tournament);
    case 2:
        return isZorvicTournament(tournament);
    default:
        return false;
    }
}

bool TTFilterTournaments::match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const
{
    if (!matchTournamentRules(*this, tournament, style))
        return false;
    if (!m_scheduledTypes.empty())
    {
        // The special kind takes precedence: with it chosen, the other chosen kinds are ignored
        // and only special tournaments can pass.
        if (hasScheduledType(kSpecial))
        {
            if (!isChosenSpecialTournament(tournament))
                return false;
        }
        else
        {
            // Once kinds are chosen without the special one, special tournaments are hidden even
            // if they fit a chosen kind. With no kinds chosen at all they stay in the list.
            if (isSpecialTournament(tournament))
                return false;
            bool ofKind = false;
            for (std::int32_t kind : {kRegular, kFreeroll, kSitAndGo, kSatellite, kMultiFlightQualifying, kPrivate,
                                      kTimeCrunch, kScheduled})
            {
                if (hasScheduledType(kind) && isOfKind(tournament, kind))
                {
                    ofKind = true;
                    break;
                }
            }
            if (!ofKind)
                return false;
        }
    }
    if (!m_useAdvancedOptions)
        return true;
    // Passes state 'G' and whatever isLateRegistrationOpen accepts.
    if (m_showReg && !(tournament.m_state == 'G' || isLateRegistrationOpen(tournament)))
        return false;
    if (!m_tournamentStates.empty() && !passesStates(m_tournamentStates, tournament))
        return false;
    if (!m_buyInTypes.empty())
    {
        const std::uint32_t flags = tournament.m_flags;
        // The chosen structures add up. Flags 0x5000 contain a rebuy bit and the add-on bit, so
        // such a tournament passes for choice 2 or 3 but not for 1.
        const bool structure = (hasBuyInType(1) && (flags & kPlainMask) == 0) ||
                               (hasBuyInType(2) && (flags & kRebuyMask) != 0) ||
                               (hasBuyInType(3) && (flags & kAddOn) != 0);
        if (!structure)
            return false;
    }
    switch (m_satelliteType)
    {
    case 0:
        return true;
    case 1:
        return (tournament.m_flags & kSatelliteMask) == 0;
    case 2:
        return (tournament.m_flags & kSatelliteMask) != 0;
    // An unknown stored satellite type hides every tournament, though only while the advanced
    // options are on.
    default:
        return false;
    }
}

// Pot types count here because matchTournamentRules applies them only with the advanced options.
// The scheduled kinds work without those options and are not counted.
bool TTFilterTournaments::anyCriterionSet() const
{
    return TTFilter::anyCriterionSet() || m_showReg || !m_potTypes.empty() || !m_tournamentStates.empty() ||
           !m_buyInTypes.empty() || m_satelliteType != 0;
}

void TTFilterTournaments::clearSets()
{
    m_scheduledTypes.clear();
    m_tournamentStates.clear();
    m_buyInTypes.clear();
    m_specialTournType = 0;
    m_satelliteType = 0;
    TTFilter::clearSets();
}

void TTFilterTournaments::load()
{
    if (m_listName.empty())
        return;
    Poker::cc::CSettings settings;
    loadSharedKeys(settings);
    takeDefaultMoneyType(settings);
    loadTournamentKeys(settings);
}

void TTFilterTournaments::loadTournamentKeys(Poker::cc::CSettings& settings)
{
    m_showReg = settings.getBool(settingsKey("ShowReg"), false);
    m_specialTournType = settings.getInt(settingsKey("SpecialTournType"), 0);
    m_satelliteType = settings.getInt(settingsKey("SatelliteType"), 0);
    loadIntList(settings, "ScheduledTypes", "ScheduledType", m_scheduledTypes);
    loadIntList(settings, "TournamentStatesEx", "TournamentStateEx", m_tournamentStates, 'a');
    loadIntList(settings, "BuyInTypes", "BuyInType", m_buyInTypes);
    // Speeds from before the level-time bands are no band: the whole choice goes.
    for (std::uint32_t speed : m_baseTimeouts)
    {
        // An unknown speed would still produce a band: 60 would give 0 to 59 in isLevelTimeInBand.
        // A stored choice of 60 and 180 therefore loses both.
        if (speed != 180 && speed != 300 && speed != 480 && speed != 720 && speed != 900 && speed != 4294967295u)
        {
            m_baseTimeouts.clear();
            // Clearing the set invalidates the loop's iterator, so the loop has to end here.
            break;
        }
    }
}

void TTFilterTournaments::save()
{
    if (m_listName.empty())
        return;
    Poker::cc::CSettings settings;
    saveSharedKeys(settings);
    settings.setBool(settingsKey("ShowReg"), m_showReg);
    settings.setInt(settingsKey("SpecialTournType"), m_specialTournType);
    settings.setInt(settingsKey("SatelliteType"), m_satelliteType);
    saveIntList(settings, "ScheduledTypes", "ScheduledType", m_scheduledTypes);
    saveIntList(settings, "TournamentStatesEx", "TournamentStateEx", m_tournamentStates);
    saveIntList(settings, "BuyInTypes", "BuyInType", m_buyInTypes);
}

TTFilterSitAngGoTournaments::TTFilterSitAngGoTournaments(const CStringUtf8& listName, bool useMoneyType,
                                                         std::int32_t moneyType, bool hidePlayMoney, bool showReg)
    : TTFilterTournaments(listName, useMoneyType, moneyType, hidePlayMoney, showReg)
{
    // The base loaded with the tournaments' legacy stakes key; the Sit&Go keys come now.
    m_sngType = 0;
    // The base constructor could only run the base's load(), so this second load is what brings in
    // the Sit&Go type.
    TTFilterSitAngGoTournaments::load();
}

TTFilterSitAngGoTournaments::~TTFilterSitAngGoTournaments()
{
    // The Sit&Go type has to be saved here, since the base destructor that follows knows only the
    // base's keys.
    TTFilterSitAngGoTournaments::save();
}

bool TTFilterSitAngGoTournaments::matchSngType(const Poker::CTournamentInfo& tournament) const
{
    // Comes before the exclusion below, which would otherwise refuse the very tournaments this
    // type asks for.
    if (m_sngType == 5)
        return isChosenSpecialTournament(tournament);
    // Special tournaments are hidden for every type other than 5, including 0. This is stricter
    // than the scheduled kinds, where an empty choice keeps them.
    if (isSpecialTournament(tournament))
        return false;
    switch (m_sngType)
    {
    case 0:
        return true;
    case 1:
        // Up to 9 players with tables of 9 is a single table, up to 18 is several. A tournament
        // for 2 passes here as well as under type 3.
        return tournament.m_maxPl <= tournament.m_tblSize;
    case 2:
        return tournament.m_maxPl > tournament.m_tblSize;
    case 3:
        return tournament.m_maxPl == 2;
    case 4:
        return (tournament.m_flags & kSatelliteMask) != 0;
    default:
        return false;
    }
}

bool TTFilterSitAngGoTournaments::match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const
{
    return TTFilterTournaments::match(tournament, style) && matchSngType(tournament);
}

void TTFilterSitAngGoTournaments::load()
{
    if (m_listName.empty())
        return;
    // Named by class, because a plain load() would call this override again without end.
    TTFilterTournaments::load();
    Poker::cc::CSettings settings;
    m_sngType = settings.getInt(settingsKey("SngType"), 0);
}

void TTFilterSitAngGoTournaments::save()
{
    if (m_listName.empty())
        return;
    TTFilterTournaments::save();
    Poker::cc::CSettings settings;
    settings.setInt(settingsKey("SngType"), m_sngType);
}

void TTFilterSitAngGoTournaments::clearSets()
{
    // Only the type is reset here; the base call clears the other tournament choices.
    m_sngType = 0;
    TTFilterTournaments::clearSets();
}

TTFilterPlayerTournaments::TTFilterPlayerTournaments(const CStringUtf8& listName, bool useMoneyType,
                                                     std::int32_t moneyType, bool hidePlayMoney, bool showReg)
    : TTFilterSitAngGoTournaments(listName, useMoneyType, moneyType, hidePlayMoney, showReg)
{
    // The loads of the bases took the currencies' default money type; this list keeps its own.
    m_useMoneyType = useMoneyType;
    m_moneyType = moneyType;
    m_sngType = 0;
    TTFilterPlayerTournaments::load();
    // The ids are not stored in the settings. Until setTournamentIds is called the set is empty
    // and the list shows nothing.
    m_tournamentIds.clear();
}

bool TTFilterPlayerTournaments::match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle& style) const
{
    // Calls the tournaments' rule and not the Sit&Go one, so that the Sit&Go type below restricts
    // only tournaments of type 'G'. Scheduled ones in the same list are unaffected by it.
    if (!TTFilterTournaments::match(tournament, style))
        return false;
    if (tournament.m_tournamentType == 'G' && !matchSngType(tournament))
        return false;
    return m_tournamentIds.count(tournament.m_id) != 0;
}

void TTFilterPlayerTournaments::load()
{
    if (m_listName.empty())
        return;
    {
        Poker::cc::CSettings settings;
        loadSharedKeys(settings);
    }
    const bool useMoneyType = m_useMoneyType;
    const std::int32_t moneyType = m_moneyType;
    // This load takes the default money type over the list's own; the copies made just before undo
    // that.
    TTFilterSitAngGoTournaments::load();
    m_useMoneyType = useMoneyType;
    m_moneyType = moneyType;
}

// Replaces the whole set, so ids missing from the new list no longer match, and an empty list
// hides every tournament.
void TTFilterPlayerTournaments::setTournamentIds(const std::vector<std::uint32_t>& ids)
{
    m_tournamentIds.clear();
    m_tournamentIds.insert(ids.begin(), ids.end());
}

bool TTFilterSpinAndGoTournaments::match(const Poker::CTournamentInfo& tournament, const CSkinTextStyle&) const
{
    // None of the shared rules runs: money type, search text and the other choices have no effect
    // on which rows this list shows.
    return tournament.m_state == 'R' || tournament.m_playerRegistered != 0;
}

}  // namespace Poker::utils
