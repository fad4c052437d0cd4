#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/lobby_stat_detail.h"

// The small stores of the data model that handlers fill on the worker thread and windows read on
// the GUI thread: exchange rates, the lobby chat and its posting limiter, player-table look-ups,
// tournament subscribers and the lobby session state. Answers are copies.
namespace Poker::cdm
{

// An exchange rate as the server sent it, with its text form.
class CCurrencyExchangeRateInfoEx : public Poker::CCurrencyExchangeRateInfo
{
public:
    CCurrencyExchangeRateInfoEx() = default;
    explicit CCurrencyExchangeRateInfoEx(const Poker::CCurrencyExchangeRateInfo& rate)
        : Poker::CCurrencyExchangeRateInfo(rate)
    {
    }
    // "er" as an amount of precision "prec" when "prec" is below 19, else its decimal digits.
    zad::base::CStringUtf8 rateText() const;
};

class CExchangeRatesCache : private zad::base::NoCopy
{
public:
    // Inserts or replaces the rate of ("cf", "ct").
    void setRate(const Poker::CCurrencyExchangeRateInfo& rate);
    // The rate from source to target; false (out unchanged) when not held that way round.
    bool getRate(std::uint32_t sourceId, std::uint32_t targetId, CCurrencyExchangeRateInfoEx& out) const;

private:
    using Targets = std::unordered_map<std::uint32_t, CCurrencyExchangeRateInfoEx, CIdHash>;
    mutable zad::base::CCriticalSection m_lock;
    std::unordered_map<std::uint32_t, Targets, CIdHash> m_rates;
};

// The lobby chat and the limiter of the player's own lobby posts.
class CChatFloodControl : private zad::base::NoCopy
{
public:
    // The lines kept; older ones are dropped first.
    static constexpr std::size_t kMaxMessages = 1000;
    static constexpr std::int32_t kChatPermission = 91;
    static constexpr std::size_t kPostWindow = 4;
    static constexpr double kPostWindowSeconds = 8.0;
    static constexpr double kBlockSeconds = 900.0;

    // playerId: the logged-in player's id (0 when none); hasPermission: whether the player holds a
    // security permission. Both are read through the player state.
    CChatFloodControl(std::function<std::uint32_t()> playerId,
                      std::function<bool(std::int32_t)> hasPermission);

    // Appends a line unless it is older than the last one or repeats it; lines of other players
    // raise the unread count.
    void addMessage(const Poker::CChatMessageInfo& message);
    std::size_t messageCount() const;
    // A default line when out of range.
    Poker::CChatMessageInfo messageAt(std::size_t index) const;
    std::vector<Poker::CChatMessageInfo> messagesFrom(std::size_t index) const;
    // The lines counted from the first ever appended, the dropped ones included, so that a reader
    // that remembers where it stopped finds the newer lines once the oldest have gone.
    struct LinesSince
    {
        std::size_t dropped = 0;   // lines gone from the front: list index = position - dropped
        std::size_t appended = 0;  // every line appended so far
        std::size_t first = 0;     // the position of lines[0]
        std::vector<Poker::CChatMessageInfo> lines;
    };
    // The kept lines from that position on (from the oldest kept when it is gone), in one look.
    LinesSince linesSince(std::size_t position) const;
    std::size_t droppedCount() const;
    std::uint32_t getCount() const;
    void reset();

    // The posting limiter, GUI thread only: four posts within 8 s block posting for 900 s after
    // the fourth. canPost also needs the chat permission.
    bool canPost() const;
    std::uint32_t remainingBlockSeconds() const;
    void recordPost();

private:
    mutable zad::base::CCriticalSection m_lock;
    std::function<std::uint32_t()> m_playerId;
    std::function<bool(std::int32_t)> m_hasPermission;
    std::deque<Poker::CChatMessageInfo> m_messages;
    std::size_t m_dropped = 0;
    std::uint32_t m_unreadCount = 0;
    std::deque<std::int64_t> m_postTimes;
};

struct CPlayerTableEntries
{
    std::uint32_t tableId = 0;
    std::vector<std::uint32_t> entries;
};

struct CPlayerTablesEntry
{
    std::uint32_t playerId = 0;
    std::vector<CPlayerTableEntries> tables;
    std::uint32_t requestId = 0;

    // Adds the entry index to the table's list unless present; an unknown table is appended.
    void addTableEntry(std::uint32_t tableId, std::uint32_t entryIndex);
};

class CPlayerTablesLookups : private zad::base::NoCopy
{
public:
    void addRequest(std::uint32_t requestId);
    // The first entry of that request takes the player and the (table, entry index) pairs; an
    // unknown request changes nothing.
    void setResult(std::uint32_t requestId, std::uint32_t playerId,
                   const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);
    // The tables of every answer about that player, merged in order; requestId 0.
    CPlayerTablesEntry getPlayerTables(std::uint32_t playerId) const;
    // The entry of that request, or an all-empty one.
    CPlayerTablesEntry getRequestEntry(std::uint32_t requestId) const;

private:
    mutable zad::base::CCriticalSection m_lock;
    std::list<CPlayerTablesEntry> m_entries;
};

// The windows subscribed to each tournament, and those whose subscription is still on its way.
// Written from the GUI thread (requests) and the worker (the subscription reply), so it has a
// lock of its own.
class CTournamentSubscribers : private zad::base::NoCopy
{
public:
    // Subscribed: the server sends the tournament's updates.
    bool contains(std::uint32_t tournamentId) const;
    // Subscribed or asked for: leaving the tournament now would leave it behind someone's back.
    bool followed(std::uint32_t tournamentId) const;
    // Creates the key when needed; a requester is held once.
    void add(std::uint32_t tournamentId, void* requester);
    // A subscription request of the requester is on its way.
    void addPending(std::uint32_t tournamentId, void* requester);
    // The reply to the requester's request: on success it is subscribed, unless it gave the
    // tournament up while the request was on its way.
    void settle(std::uint32_t tournamentId, void* requester, bool subscribed);
    // Subscribed or asked for, the requester goes; the key goes with its last requester.
    void remove(std::uint32_t tournamentId, void* requester);
    std::set<void*> requesters(std::uint32_t tournamentId) const;

private:
    mutable zad::base::CCriticalSection m_lock;
    std::map<std::uint32_t, std::set<void*>> m_subscribers;
    std::map<std::uint32_t, std::set<void*>> m_pending;
};

// The figures of the last LobbyState.
struct CLobbyStats
{
    std::int32_t upTime = 0;
    // The counts the lobby shows are unsigned on the wire's 32 bits, whatever the server sends.
    std::uint32_t sessions = 0;
    std::int32_t activePlayers = 0;
    std::int32_t activeTables = 0;
    std::int32_t activeTournaments = 0;
    bool softPaused = false;
    bool chatDisabled = false;
    // Jackpot amounts by the message's field name.
    std::map<zad::base::CStringUtf8, std::int64_t> jackpots;
    std::uint32_t playingPlayersEffective = 0;
    std::vector<Poker::CLobbyStatDetail> lobbyStatDetails;
    std::uint32_t tablesNonEmpty = 0;
    std::uint32_t tablesEffective = 0;
    std::uint32_t sessionsEffective = 0;

    void clear();
};

class CLobbySessionState : private zad::base::NoCopy
{
public:
    CLobbySessionState();

    // The flag off and the lobby figures cleared (the lobby connection was lost).
    void reset();
    // The session started: the counter to 0 and the start time, unless already set.
    void markSessionStarted();
    bool isSessionStarted() const;
    zad::base::CStringUtf8 sessionStart() const;
    bool hasInitialBalance(std::int32_t moneyType) const;
    void setInitialBalance(std::int32_t moneyType, std::int64_t amount);
    std::int64_t initialBalance(std::int32_t moneyType) const;
    bool flag() const;
    void setFlag(bool value);
    std::uint32_t counter() const;
    void setCounter(std::uint32_t value);
    CLobbyStats lobbyStats() const;
    // Written by the LobbyState handler; the arrival time is taken now.
    void setLobbyStats(const CLobbyStats& stats);
    zad::base::CStringUtf8 lastLobbyUpdate() const;

private:
    mutable zad::base::CCriticalSection m_lock;
    bool m_flag = false;
    bool m_sessionStarted = false;
    zad::base::CStringUtf8 m_sessionStart;
    std::map<std::int32_t, std::int64_t> m_initialBalances;
    CLobbyStats m_lobbyStats;
    zad::base::CStringUtf8 m_lastLobbyUpdate;
    std::uint32_t m_counter = 0;
};

}  // namespace Poker::cdm
