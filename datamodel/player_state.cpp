#include "datamodel/player_state.h"

#include "base/date_time.h"
#include "protocol/records/default_permissions.h"

namespace Poker::cdm
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;

CPlayerState::CPlayerState()
{
    for (std::int32_t id : Poker::defaultPermissions(0))
        m_permissions.insert(id);
}

const CPlayerBalance* CPlayerState::findEntry(std::int32_t moneyType) const
{
    for (const CPlayerBalance& entry : m_balances)
    {
        if (entry.moneyType == moneyType)
            return &entry;
    }
    return nullptr;
}

CPlayerBalance& CPlayerState::entryOf(std::int32_t moneyType)
{
    for (CPlayerBalance& entry : m_balances)
    {
        if (entry.moneyType == moneyType)
            return entry;
    }
    CPlayerBalance entry;
    entry.moneyType = moneyType;
    entry.tableStacksTime = zad::base::zeroDateTime();
    m_balances.push_back(entry);
    return m_balances.back();
}

std::int64_t CPlayerState::getBalance(std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const CPlayerBalance* entry = findEntry(moneyType);
    return entry ? entry->balance : 0;
}

std::int64_t CPlayerState::getTableStacks(std::int32_t moneyType) const
{
    CCriticalSectionLock lock(m_lock);
    const CPlayerBalance* entry = findEntry(moneyType);
    return entry ? entry->tableStacks : 0;
}

void CPlayerState::setBalance(std::int32_t moneyType, std::int64_t amount)
{
    CCriticalSectionLock lock(m_lock);
    entryOf(moneyType).balance = amount;
}

void CPlayerState::setTableStacks(std::int32_t moneyType, std::int64_t amount)
{
    CStringUtf8 now = zad::base::utcNowAsString();
    CCriticalSectionLock lock(m_lock);
    CPlayerBalance& entry = entryOf(moneyType);
    entry.tableStacks = amount;
    entry.tableStacksTime = now;
}

std::vector<CPlayerBalance> CPlayerState::getBalances() const
{
    CCriticalSectionLock lock(m_lock);
    return m_balances;
}

bool CPlayerState::getFeature(char featureType, Poker::CPlayerFeatureInfo& out) const
{
    CCriticalSectionLock lock(m_lock);
    for (const Poker::CPlayerFeatureInfo& row : m_features)
    {
        if (row.m_FT == featureType)
        {
            out = row;
            return true;
        }
    }
    return false;
}

void CPlayerState::setFeature(const Poker::CPlayerFeatureInfo& row)
{
    CCriticalSectionLock lock(m_lock);
    for (Poker::CPlayerFeatureInfo& held : m_features)
    {
        if (held.m_FT == row.m_FT)
        {
            held = row;
            return;
        }
    }
    m_features.push_back(row);
}

void CPlayerState::setStatistic(const Poker::CPlayerStatisticInfo& row)
{
    CCriticalSectionLock lock(m_lock);
    // Both keys are one byte on the wire.
    auto gameType = static_cast<std::uint8_t>(row.m_GT);
    auto statisticType = static_cast<std::uint8_t>(row.m_statisticType);
    m_statistics[gameType][statisticType] = row;
}

bool CPlayerState::getStatistic(std::int32_t gameType, char statisticType, Poker::CPlayerStatisticInfo& out) const
{
    CCriticalSectionLock lock(m_lock);
    auto byGame = m_statistics.find(static_cast<std::uint8_t>(gameType));
    if (byGame == m_statistics.end())
        return false;
    auto row = byGame->second.find(static_cast<std::uint8_t>(statisticType));
    if (row == byGame->second.end())
        return false;
    out = row->second;
    return true;
}

bool CPlayerState::hasPermission(std::int32_t permission) const
{
    CCriticalSectionLock lock(m_lock);
    return m_permissions.count(permission) != 0;
}

void CPlayerState::setPermissions(const std::vector<std::int32_t>& permissions)
{
    CCriticalSectionLock lock(m_lock);
    m_permissions.clear();
    m_permissions.insert(permissions.begin(), permissions.end());
}

std::uint32_t CPlayerState::getPlayerId() const
{
    CCriticalSectionLock lock(m_lock);
    return m_playerId;
}

void CPlayerState::setPlayerId(std::uint32_t playerId)
{
    CCriticalSectionLock lock(m_lock);
    m_playerId = playerId;
}

CStringUtf8 CPlayerState::getIdentityProvider() const
{
    CCriticalSectionLock lock(m_lock);
    return m_identityProvider;
}

CStringUtf8 CPlayerState::getAccessToken() const
{
    CCriticalSectionLock lock(m_lock);
    return m_accessToken;
}

void CPlayerState::setSocialSignIn(const CStringUtf8& provider, const CStringUtf8& accessToken)
{
    CCriticalSectionLock lock(m_lock);
    m_identityProvider = provider;
    m_accessToken = accessToken;
}

std::int32_t CPlayerState::getPlayerRate() const
{
    CCriticalSectionLock lock(m_lock);
    return m_playerRate;
}

void CPlayerState::setPlayerRate(std::int32_t rate)
{
    CCriticalSectionLock lock(m_lock);
    m_playerRate = rate;
}

bool CPlayerState::isShopBlocked() const
{
    CCriticalSectionLock lock(m_lock);
    return m_shopBlocked;
}

void CPlayerState::setShopBlocked(bool blocked)
{
    CCriticalSectionLock lock(m_lock);
    m_shopBlocked = blocked;
}

bool CPlayerState::isGroupActivityAssigned() const
{
    CCriticalSectionLock lock(m_lock);
    return m_groupActivityAssigned;
}

void CPlayerState::setGroupActivityAssigned(bool assigned)
{
    CCriticalSectionLock lock(m_lock);
    m_groupActivityAssigned = assigned;
}

void CPlayerState::resetOnLogout()
{
    CCriticalSectionLock lock(m_lock);
    m_balances.clear();
    m_statistics.clear();
    m_features.clear();
    m_playerId = 0;
    m_identityProvider.clear();
    m_accessToken.clear();
    m_playerRate = 0;
    m_shopBlocked = false;
    m_groupActivityAssigned = false;
    m_account = CUserAccountInfo();
}

CUserAccountInfo CPlayerState::getAccountInfo() const
{
    CCriticalSectionLock lock(m_lock);
    return m_account;
}

void CPlayerState::setAccountInfo(const CUserAccountInfo& account)
{
    CCriticalSectionLock lock(m_lock);
    m_account = account;
}

}  // namespace Poker::cdm
