#include <cstdint>
#include <exception>
#include <string>

#include "app/core_app_manager.h"
#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "services/session_duration_manager.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kSelfExclusion = 1;
constexpr std::int32_t kLowBetNlpl = 3;
constexpr std::int32_t kMttBuyin = 4;
constexpr std::int32_t kSngBuyin = 5;
constexpr std::int32_t kWeeklyDeposit = 6;
constexpr std::uint32_t kLooseningPause = 604800;  // one loosening a week
constexpr std::int32_t kLooseningDelay = 86400;    // a loosening takes effect a day later
constexpr std::int32_t kAlreadyScheduled = 3276700;

bool isSetDate(const CStringUtf8& text)
{
    return !text.empty() && text != zad::base::zeroDateTime();
}

}  // namespace

bool CCoreAppManager::mayChangeLimits() const
{
    return Poker::common::CPokerConfiguration::instance()->useResponsibleGaming() && dataModel() != nullptr &&
           dataModel()->loginState().isLoggedIn();
}

bool CCoreAppManager::sendLimitChange(std::int32_t operation, const LimitChange& change, std::int64_t value)
{
    void* requester =
        change.requester != nullptr ? change.requester : static_cast<void*>(static_cast<IQueuedNotificationSink*>(this));
    dataModel()->requestChangePlayerLimits(operation, change.active, change.moneyType, value, requester);
    return true;
}

bool CCoreAppManager::changeAmountLimit(std::int32_t operation, const LimitChange& change)
{
    if (!mayChangeLimits())
        return false;
    const auto found = m_playerLimits.find(change.moneyType);
    if (found != m_playerLimits.end())
    {
        const Poker::CPlayerLimitsInfo& limits = found->second;
        bool active = false;
        std::int64_t amount = 0;
        switch (operation)
        {
        case kLowBetNlpl:
            active = limits.m_lowBetLimitNLPLActive;
            amount = limits.m_lowBetLimitNLPLAmount;
            break;
        case kMttBuyin:
            active = limits.m_mttBuyinLimitActive;
            amount = limits.m_mttBuyinLimitAmount;
            break;
        case kSngBuyin:
            active = limits.m_sngBuyinLimitActive;
            amount = limits.m_sngBuyinLimitAmount;
            break;
        default:
            active = limits.m_weeklyDepositLimitActive;
            amount = limits.m_weeklyDepositLimitAmount;
            break;
        }
        if (active == change.active && (!active || amount == change.value))
            return false;
    }
    return sendLimitChange(operation, change, change.value);
}

bool CCoreAppManager::changeNlplLowBetLimit(const LimitChange& change)
{
    return changeAmountLimit(kLowBetNlpl, change);
}

bool CCoreAppManager::changeMttBuyinLimit(const LimitChange& change)
{
    return changeAmountLimit(kMttBuyin, change);
}

bool CCoreAppManager::changeSngBuyinLimit(const LimitChange& change)
{
    return changeAmountLimit(kSngBuyin, change);
}

bool CCoreAppManager::changeWeeklyDepositLimit(const LimitChange& change)
{
    return changeAmountLimit(kWeeklyDeposit, change);
}

bool CCoreAppManager::changeSelfExclusion(const LimitChange& change)
{
    if (!mayChangeLimits())
        return false;
    const auto found = m_playerLimits.find(change.moneyType);
    if (found != m_playerLimits.end())
    {
        const Poker::CPlayerLimitsInfo& limits = found->second;
        std::int64_t period = 0;
        if (limits.m_selfExcludeActive && isSetDate(limits.m_selfExcludeStartDate) &&
            isSetDate(limits.m_selfExcludeEndDate))
        {
            try
            {
                period = zad::base::timeDiff(limits.m_selfExcludeEndDate, limits.m_selfExcludeStartDate);
            }
            catch (const std::exception&)
            {
                period = -1;  // dates beyond the clock's range compare unequal to any request
            }
        }
        if (limits.m_selfExcludeActive == change.active && (!change.active || period == change.value))
            return false;
    }
    // Whole hours, toward zero.
    return sendLimitChange(kSelfExclusion, change, change.value / 3600);
}

std::int32_t CCoreAppManager::changeSessionDurationLimit(std::int32_t limit, CSessionDurationManager* sessions)
{
    // Without the manager or a login nothing can change: the page must not report success.
    if (sessions == nullptr || dataModel() == nullptr || !dataModel()->loginState().isLoggedIn())
        return kSessionLimitUnavailable;
    const std::int32_t current = sessions->maxSessionSeconds();
    if (limit == current)
        return 0;
    if (current > 0 && (limit > current || limit <= 0))
    {
        const std::uint32_t elapsed = sessions->secondsSinceLimitChange();
        // A full week since the last change allows the next loosening.
        if (elapsed < kLooseningPause)
            return static_cast<std::int32_t>(elapsed) - static_cast<std::int32_t>(kLooseningPause);
        if (sessions->hasScheduledChange())
            return kLooseningDelay + kAlreadyScheduled;
        sessions->scheduleMaxSessionSeconds(limit);
        return kLooseningDelay;
    }
    // A first or tighter limit takes effect at once, also over a scheduled loosening: the
    // scheduled value is dropped (publishing would otherwise put the looser one in force).
    if (sessions->hasScheduledChange())
        sessions->dropScheduledChange();
    sessions->setMaxSessionSeconds(limit);
    sessions->publishLimit();
    return 0;
}

}  // namespace Poker::cc
