/*
 * Runs one tournament from registration through play to its end. While registering, enter and
 * withdraw edit the entrant list and the fill countdown; startIfDue then fills the free places
 * with scripted players, builds the table and seats everyone. During play, offerFor works out what
 * a player may buy from the table's level and chips, and buy applies it and records it. The state
 * only moves forward, and update closes the tournament once the table reports it is over.
 */
#include "devtools/local_room/sit_and_go.h"

#include <algorithm>
#include <utility>

#include "devtools/local_room/room_log.h"

namespace zad::localroom
{

using zad::test::RoomResult;

CSitAndGo::CSitAndGo(SitAndGoConfig config, std::uint32_t seed) : m_config(std::move(config)), m_seed(seed)
{
    // The configured number is dropped because startIfDue works out the scripted players from the
    // places left, in its own copy of the table settings.
    m_config.table.scriptedPlayers = 0;
}

CSitAndGo::~CSitAndGo() = default;

// Appends a human entrant only when every check passes; a refusal leaves the list untouched.
RoomResult addEntry(std::vector<SitAndGoEntrant>& entrants, bool registering, std::uint32_t playerId,
                    const std::string& nick, std::size_t places)
{
    if (!registering)
        return {1, -1, "the tournament is under way"};
    if (std::any_of(entrants.begin(), entrants.end(),
                    [&](const SitAndGoEntrant& each) { return each.playerId == playerId; }))
        return {1, -1, "already registered"};
    if (entrants.size() >= places)
        return {1, -1, "the tournament is full"};
    entrants.push_back({playerId, nick, false});
    return {0, -1, ""};
}

// Allowed only before the start, because startIfDue seats the table from this list. The other
// entrants keep their order.
RoomResult removeEntry(std::vector<SitAndGoEntrant>& entrants, bool registering, std::uint32_t playerId)
{
    if (!registering)
        return {1, -1, "the tournament is under way"};
    const auto found = std::find_if(entrants.begin(), entrants.end(),
                                    [&](const SitAndGoEntrant& each) { return each.playerId == playerId; });
    if (found == entrants.end())
        return {1, -1, "not registered"};
    entrants.erase(found);
    return {0, -1, ""};
}

RoomResult CSitAndGo::enter(std::uint32_t playerId, const std::string& nick, Clock::time_point now)
{
    const RoomResult entered = addEntry(m_entrants, m_state == State::Registering, playerId, nick, m_config.table.seats);
    if (entered.code != 0)
        return entered;
    // Only the first entry starts the countdown; later ones don't push it back. With a delay of
    // 5000 ms, entries at 0 and 3 seconds still give a start at 5 seconds.
    if (!m_filling)
    {
        m_filling = true;
        m_fillAt = now + std::chrono::milliseconds(m_config.fillDelayMs);
    }
    return {0, -1, ""};
}

RoomResult CSitAndGo::withdraw(std::uint32_t playerId)
{
    const RoomResult withdrawn = removeEntry(m_entrants, m_state == State::Registering, playerId);
    if (withdrawn.code != 0)
        return withdrawn;
    // The countdown goes on with its old end while a human is left. When the last one withdraws it
    // stops, and the next entry starts a full new delay.
    m_filling = std::any_of(m_entrants.begin(), m_entrants.end(),
                            [](const SitAndGoEntrant& each) { return !each.scripted; });
    return {0, -1, ""};
}

// Meant to be called repeatedly: it returns true once, on the call that starts the tournament, and
// false before and after. `connectionOf` gives the connection to seat a player id with.
bool CSitAndGo::startIfDue(Clock::time_point now, const std::function<int(std::uint32_t)>& connectionOf)
{
    if (m_state != State::Registering)
        return false;
    // A fixed start time overrides the fill countdown and needs no entrants; without one, somebody
    // must have entered and the delay must have run out.
    if (m_config.startAt ? now < *m_config.startAt : (!m_filling || now < m_fillAt))
        return false;
    // The scripted players take the places left; the scripted table seats them first.
    const auto places = m_config.table.seats;
    // The subtraction can't wrap, as addEntry refuses entrants beyond the same number of seats.
    // Six seats and two entrants give four scripted players. It must be taken before scripted
    // entries are appended below.
    const auto scripted = static_cast<std::uint32_t>(places - m_entrants.size());
    CashTableConfig table = m_config.table;
    table.scriptedPlayers = scripted;
    table.scriptedStack = m_config.chips;
    if (m_config.rebuyLevels != 0)
    {
        // The table asks while it is being made, before m_table holds it: a player is out only
        // once a hand was played.
        table.rebuyDecisionMs = m_config.rebuyDecisionMs;
        // The callback reads the level and the rebuys taken at the moment the table asks, so it
        // holds `this`, and the tournament must stay at its address while the table lives.
        table.mayRebuyWhenOut = [this](std::uint32_t playerId) {
            if (!m_table || m_table->level() >= m_config.rebuyLevels)
                return false;
            const auto taken = m_rebuys.find(playerId);
            return (taken != m_rebuys.end() ? taken->second : 0) < m_config.rebuysAllowed;
        };
    }
    m_table = std::make_unique<CCashTable>(table, m_seed);
    // The loop walks a copy, so it stays valid even if `connectionOf` leads to a change of
    // m_entrants.
    for (const SitAndGoEntrant& entrant : std::vector<SitAndGoEntrant>(m_entrants))
    {
        const RoomResult seated = m_table->seatEntrant(connectionOf(entrant.playerId), entrant.playerId,
                                                       entrant.nick, m_config.chips);
        // A refused seat doesn't stop the start; it is logged and the entrant stays listed.
        if (seated.code != 0)
            roomLog("tournament " + std::to_string(table.tournamentId) + ": player " +
                    std::to_string(entrant.playerId) + " not seated: " + seated.text);
    }
    // The scripted places are the players the table seated for them, with their ids and nicks,
    // so that the tournament's players list them as its table shows them.
    std::uint32_t named = 0;
    for (const auto& [id, nick] : m_table->scriptedPlayers())
    {
        if (named == scripted)
            break;
        m_entrants.push_back({id, nick, true});
        ++named;
    }
    // If the table names fewer players than expected, blank entries with id 0 make up the count,
    // so the list still matches the number of places.
    for (; named < scripted; ++named) m_entrants.push_back({0, "", true});
    m_state = State::Playing;
    roomLog("tournament " + std::to_string(table.tournamentId) + " starts with " + std::to_string(places) +
            " players, " + std::to_string(scripted) + " of them scripted");
    return true;
}

// A default offer goes to anyone who isn't a human entrant of a running tournament, and to
// everyone when no rebuy levels are set, which closes the add-on too.
EntryOffer CSitAndGo::offerFor(std::uint32_t playerId) const
{
    EntryOffer offer;
    const bool entered = std::any_of(m_entrants.begin(), m_entrants.end(), [&](const SitAndGoEntrant& each)
                                     { return !each.scripted && each.playerId == playerId; });
    if (m_state != State::Playing || !m_table || !entered || m_config.rebuyLevels == 0)
        return offer;
    const std::size_t level = m_table->level();
    const std::int64_t chips = m_table->chipsOf(playerId);
    const auto taken = m_rebuys.find(playerId);
    offer.rebuysAllowed = m_config.rebuysAllowed;
    offer.rebuysTaken = taken != m_rebuys.end() ? taken->second : 0;
    offer.rebuyPeriod = level < m_config.rebuyLevels;
    // The add-on belongs to the last rebuy level: with rebuyLevels at 4, rebuys are open while the
    // level is below 4 and the add-on only at level 3.
    offer.addonPeriod = level + 1 == m_config.rebuyLevels;
    offer.awaitingDecision = m_table->awaitsRebuy(playerId);
    // With starting chips of 1000, a player holding 1 to 1000 may rebuy and one with 1001 may not.
    // At zero, the table must still be waiting for the player's decision.
    offer.rebuyAllowed = offer.rebuyPeriod && (chips > 0 || offer.awaitingDecision) && chips <= m_config.chips &&
                         offer.rebuysTaken < offer.rebuysAllowed;
    offer.addonAllowed = offer.addonPeriod && chips > 0 && m_addons.count(playerId) == 0;
    return offer;
}

// A double rebuy counts as two; add-ons are not included.
std::uint32_t CSitAndGo::rebuysMade() const
{
    std::uint32_t made = 0;
    for (const auto& [player, count] : m_rebuys) made += count;
    return made;
}

// 'R' is one rebuy, '2' a double one and 'A' the add-on. `price` is what the caller has to charge,
// and it is zero after any refusal.
RoomResult CSitAndGo::buy(std::uint32_t playerId, char kind, std::int64_t& price)
{
    price = 0;
    if (m_state != State::Playing || !m_table)
        return {1, -1, "the tournament is not under way"};
    const EntryOffer offer = offerFor(playerId);
    if (m_table->chipsOf(playerId) <= 0 && !offer.awaitingDecision)
        return {1, -1, "not playing"};
    std::int64_t chips = 0;
    if (kind == 'R' || kind == '2')
    {
        const std::uint32_t count = kind == '2' ? 2 : 1;
        if (!offer.rebuyPeriod)
            return {1, -1, "no rebuys now"};
        // A double rebuy needs two left: with 3 allowed and 2 taken, '2' is refused here while 'R'
        // goes on.
        if (offer.rebuysTaken + count > offer.rebuysAllowed)
            return {1, -1, "no rebuys left"};
        // The period, the count and the player's presence have been checked by now, so only too
        // many chips can fail this.
        if (!offer.rebuyAllowed)
            return {1, -1, "chips above the rebuy threshold"};
        chips = m_config.chips * count;
        price = m_config.rebuyPrice * count;
    }
    else if (kind == 'A')
    {
        if (!offer.addonPeriod)
            return {1, -1, "no add-on now"};
        if (!offer.addonAllowed)
            return {1, -1, "the add-on is taken"};
        chips = m_config.addonChips;
        price = m_config.addonPrice;
    }
    else
        return {1, -1, std::string("no rebuy of kind ") + std::to_string(static_cast<int>(kind))};
    // The purchase is recorded only after the table has taken the chips, so a refusal uses up
    // neither a rebuy nor the add-on.
    const RoomResult added = m_table->addChips(playerId, chips);
    if (added.code != 0)
    {
        price = 0;
        return added;
    }
    if (kind == 'A')
        m_addons.insert(playerId);
    else
        m_rebuys[playerId] += kind == '2' ? 2 : 1;
    roomLog("tournament " + std::to_string(m_config.table.tournamentId) + ": player " + std::to_string(playerId) +
            (kind == 'A' ? " takes the add-on of " : " rebuys ") + std::to_string(chips) + " chips");
    return {0, -1, ""};
}

void CSitAndGo::update()
{
    // Requiring Playing makes the change and its log line happen once, however often this is
    // called.
    if (m_state == State::Playing && m_table && m_table->over())
    {
        m_state = State::Finished;
        roomLog("tournament " + std::to_string(m_config.table.tournamentId) + " is over");
    }
}

}  // namespace zad::localroom
