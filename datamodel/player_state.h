#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/id_hash.h"
#include "datamodel/user_account_info.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_statistic_info.h"

namespace Poker::cdm
{

// One money type's balance of the logged-in player and the money of that type on tables.
struct CPlayerBalance
{
    std::int32_t moneyType = 0;
    std::int64_t balance = 0;
    std::int64_t tableStacks = 0;
    zad::base::CStringUtf8 tableStacksTime;
};

// What the client knows about the logged-in player: balances, feature rows, security
// permissions, statistics and the login's own values. Handlers write it on the worker thread,
// windows read copies on the GUI thread; every operation takes the one lock.
class CPlayerState : private zad::base::NoCopy
{
public:
    // Empty, except the permissions: those of a new account (type 0).
    CPlayerState();

    std::int64_t getBalance(std::int32_t moneyType) const;
    std::int64_t getTableStacks(std::int32_t moneyType) const;
    // A money type not held yet gets its entry at the end of the list.
    void setBalance(std::int32_t moneyType, std::int64_t amount);
    // Also stamps the entry with the current time.
    void setTableStacks(std::int32_t moneyType, std::int64_t amount);
    // The balance entries in the order their money types first appeared.
    std::vector<CPlayerBalance> getBalances() const;

    // Copies the row of that feature type into out; false (out untouched) when there is none.
    bool getFeature(char featureType, Poker::CPlayerFeatureInfo& out) const;
    // Replaces the row of the same feature type whole, or appends the row.
    void setFeature(const Poker::CPlayerFeatureInfo& row);

    // Stores the row under its game type and statistic type.
    void setStatistic(const Poker::CPlayerStatisticInfo& row);
    // The row of that game type and statistic type; false (out untouched) when there is none.
    bool getStatistic(std::int32_t gameType, char statisticType, Poker::CPlayerStatisticInfo& out) const;

    bool hasPermission(std::int32_t permission) const;
    // The set becomes exactly the listed ids.
    void setPermissions(const std::vector<std::int32_t>& permissions);

    // 0 when no player is logged in.
    std::uint32_t getPlayerId() const;
    void setPlayerId(std::uint32_t playerId);
    zad::base::CStringUtf8 getIdentityProvider() const;
    // The access token is a secret: it is held for the session and never printed.
    zad::base::CStringUtf8 getAccessToken() const;
    void setSocialSignIn(const zad::base::CStringUtf8& provider, const zad::base::CStringUtf8& accessToken);
    std::int32_t getPlayerRate() const;
    void setPlayerRate(std::int32_t rate);
    bool isShopBlocked() const;
    void setShopBlocked(bool blocked);
    bool isGroupActivityAssigned() const;
    void setGroupActivityAssigned(bool assigned);

    // A copy of the logged-in player's account record (defaults when nobody is logged in).
    CUserAccountInfo getAccountInfo() const;
    void setAccountInfo(const CUserAccountInfo& account);

    // The player logged out: everything but the permissions returns to empty or zero, the
    // account record to its defaults.
    void resetOnLogout();

private:
    CPlayerBalance& entryOf(std::int32_t moneyType);
    const CPlayerBalance* findEntry(std::int32_t moneyType) const;

    using Statistics = std::unordered_map<std::uint32_t, Poker::CPlayerStatisticInfo, CIdHash>;

    mutable zad::base::CCriticalSection m_lock;
    std::vector<CPlayerBalance> m_balances;
    std::unordered_map<std::uint32_t, Statistics, CIdHash> m_statistics;
    std::vector<Poker::CPlayerFeatureInfo> m_features;
    std::unordered_set<std::int32_t> m_permissions;
    std::uint32_t m_playerId = 0;
    zad::base::CStringUtf8 m_identityProvider;
    zad::base::CStringUtf8 m_accessToken;
    std::int32_t m_playerRate = 0;
    bool m_shopBlocked = false;
    bool m_groupActivityAssigned = false;
    CUserAccountInfo m_account;
};

}  // namespace Poker::cdm
