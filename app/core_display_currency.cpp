#include <functional>
#include <set>

#include "app/app_manager_helper.h"
#include "app/core_app_manager.h"
#include "app/lobby_filter_money_types.h"
#include "config/currency_cache.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"

namespace Poker::cc
{

namespace
{

constexpr int kNoMoneyType = '_';
constexpr int kClubMoneyKind = 'C';
// The lobby lists re-filter on these.
constexpr std::int32_t kFilterNotifications[] = {64, 65, 66};

using Info = Poker::CCurrencyInfo;

std::uint32_t creationFlag(bool forTables)
{
    return forTables ? Info::kAllowTableCreation : Info::kAllowTournamentCreation;
}

void forEachTournamentFilter(const LobbyMoneyTypeFilters& filters, bool withSpin,
                             const std::function<void(IMoneyTypeFilter&)>& visit)
{
    for (IMoneyTypeFilter* filter :
         {filters.tournaments, filters.sitAndGo, withSpin ? filters.spinAndGo : nullptr, filters.playerTournaments})
        if (filter != nullptr)
            visit(*filter);
}

void forEachTableFilter(const LobbyMoneyTypeFilters& filters, const std::function<void(IMoneyTypeFilter&)>& visit)
{
    for (IMoneyTypeFilter* filter : filters.tables)
        if (filter != nullptr)
            visit(*filter);
}

}  // namespace

bool CCoreAppManager::selectFilterMoneyType(IMoneyTypeFilter& filter, int moneyType)
{
    if (filter.isMoneyTypeSelected() && filter.moneyType() == moneyType)
        return false;
    filter.setMoneyTypeSelection(true, moneyType);
    filter.notifyChanged();
    return true;
}

bool CCoreAppManager::repairFilterMoneyType(IMoneyTypeFilter& filter, int defaultMoneyType, bool forTables)
{
    const int current = filter.moneyType();
    if (current == kNoMoneyType || dataModel() == nullptr)
        return false;
    const Info currency = dataModel()->currencies().currencyByMoneyType(current);
    if (currency.mt() == current && currency.hasFlag(creationFlag(forTables)))
        return false;
    const bool wasSelected = filter.isMoneyTypeSelected();
    filter.setMoneyTypeSelection(wasSelected && defaultMoneyType != kNoMoneyType, defaultMoneyType);
    filter.notifyChanged();
    return wasSelected;
}

void CCoreAppManager::postFilterNotifications()
{
    if (dataModel() == nullptr)
        return;
    for (const std::int32_t type : kFilterNotifications)
        dataModel()->notifications().post(type);
}

bool CCoreAppManager::applyPreferredCurrencyToFilters(const LobbyMoneyTypeFilters& filters)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->loginState().isLoggedIn())
        return false;
    bool changed = false;
    const std::uint32_t currencyId = model->getPlayerCurrencyId();
    if (currencyId != 0 && (registrationPending() || !playerDetailsSeen()))
    {
        const Info currency = model->currencies().currencyById(currencyId);
        const int moneyType = currency.mt();
        if (currency.hasFlag(Info::kActive) && moneyType != kNoMoneyType &&
            (m_appHelper == nullptr || m_appHelper->isMoneyTypeAllowed(model, moneyType)))
        {
            if (currency.hasFlag(Info::kAllowTableCreation))
                forEachTableFilter(filters, [&](IMoneyTypeFilter& f) { changed = selectFilterMoneyType(f, moneyType) || changed; });
            if (currency.hasFlag(Info::kAllowTournamentCreation))
                forEachTournamentFilter(filters, true,
                                        [&](IMoneyTypeFilter& f) { changed = selectFilterMoneyType(f, moneyType) || changed; });
            if (changed)
                postFilterNotifications();
        }
    }
    // The registration-completion page, never twice at once.
    if (model->playerState().getAccountInfo().numRemainingRegistrationSteps > 0 && !m_registrationInProgress &&
        m_appHelper != nullptr)
    {
        m_registrationInProgress = true;
        struct Guard
        {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{m_registrationInProgress};
        m_appHelper->showRegistrationCompletionPage(model, notificationPump(), mainDialog());
    }
    return changed;
}

bool CCoreAppManager::repairFiltersForCurrencies(const LobbyMoneyTypeFilters& filters)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return false;
    std::set<int> known;
    model->currencies().forEachCurrency([&known](const Info& currency) { known.insert(currency.mt()); });
    auto allowed = [&](int moneyType, bool forTables) {
        if (known.count(moneyType) == 0)
            return false;
        const Info currency = model->currencies().currencyByMoneyType(moneyType);
        return currency.hasFlag(creationFlag(forTables)) &&
               (m_appHelper == nullptr || m_appHelper->isMoneyTypeAllowed(model, moneyType));
    };
    auto defaultFor = [&](bool forTables) {
        const int kept = model->currencies().defaultMoneyTypeForCreation(forTables);
        if (allowed(kept, forTables))
            return kept;
        for (const int moneyType : known)
            if (allowed(moneyType, forTables))
                return moneyType;
        return kNoMoneyType;
    };
    const int tableDefault = defaultFor(true);
    const int tournamentDefault = defaultFor(false);
    bool changed = false;
    if (!Poker::common::CPokerConfiguration::instance()->useClubsParadigm())
    {
        forEachTableFilter(filters,
                           [&](IMoneyTypeFilter& f) { changed = repairFilterMoneyType(f, tableDefault, true) || changed; });
        forEachTournamentFilter(filters, true, [&](IMoneyTypeFilter& f) {
            changed = repairFilterMoneyType(f, tournamentDefault, false) || changed;
        });
    }
    else
    {
        const int clubMoneyType = model->miniConfig().get(&CMiniConfigValues::clubMoneyTable).moneyTypeOf(kClubMoneyKind);
        auto takeClubType = [&](IMoneyTypeFilter& f) {
            const bool differs = f.moneyType() != clubMoneyType;
            f.setMoneyTypeSelection(clubMoneyType != kNoMoneyType, clubMoneyType);
            f.notifyChanged();
            changed = differs || changed;
        };
        forEachTableFilter(filters, takeClubType);
        forEachTournamentFilter(filters, false, takeClubType);
        if (filters.spinAndGo != nullptr)
            changed = repairFilterMoneyType(*filters.spinAndGo, tournamentDefault, false) || changed;
    }
    if (changed)
        postFilterNotifications();
    return changed;
}

}  // namespace Poker::cc
