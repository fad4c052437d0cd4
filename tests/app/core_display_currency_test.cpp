#include "tests/app/core_reactions_fixture.h"

#include <gtest/gtest.h>

#include "app/lobby_filter_money_types.h"
#include "config/currency_cache.h"
#include "datamodel/user_account_info.h"
#include "protocol/records/currency_info.h"
#include "tests/app/stand_in_money_type_filter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_display_currency_test
{

namespace
{

using namespace coretest;
using Poker::cc::IMoneyTypeFilter;
using Poker::cc::LobbyMoneyTypeFilters;
using Info = Poker::CCurrencyInfo;
using zad::test::StandInFilter;

// A helper that forbids one money type.
class ForbiddingHelper : public RecordingHelper
{
public:
    bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel*, std::int32_t moneyType) override
    {
        // With the initial value 0, a letter such as 'R' is allowed, so the helper forbids nothing
        // the tests use until one is set.
        return moneyType != forbidden;
    }
    int forbidden = 0;
};

class CoreDisplayCurrencyTest : public CoreReactionsTest, public zad::test::StandInLobbyFilters
{
protected:
    void SetUp() override
    {
        CoreReactionsTest::SetUp();
        clubs = CPokerConfiguration::instance()->useClubsParadigm();
    }
    void TearDown() override
    {
        CPokerConfiguration::instance()->setUseClubsParadigm(clubs);
        CoreReactionsTest::TearDown();
    }

    // Needs the manager that offlineManager() creates. The active flag is added to whatever the
    // caller passes, so each currency here counts as active.
    void addCurrency(std::uint32_t id, char moneyType, std::uint32_t flags)
    {
        Info info;
        info.setId(id);
        info.setMt(moneyType);
        info.setFlags(flags | Info::kActive);
        manager->dataModel()->currencies().updateCurrency(info);
    }

    // Empties the whole queue and counts only types 64 to 66; other notifications are dropped. A
    // second call in a row therefore returns 0, and tests also call it just to discard what their
    // setup posted.
    std::size_t filterNotificationsPosted()
    {
        std::size_t count = 0;
        while (auto notification = manager->dataModel()->notifications().take())
            if (notification->type() >= 64 && notification->type() <= 66)
                ++count;
        return count;
    }

    bool clubs = false;
};

TEST_F(CoreDisplayCurrencyTest, APreferredCurrencyForTournamentsOnlyLeavesTheTableFilters)
{
    RecordingManager& m = offlineManager();
    // The preferred currency, id 1, allows tournaments but not tables. The three table filters
    // listed first must keep 'P', while the four tournament filters after them move to 'R'.
    addCurrency(1, 'R', Info::kAllowTournamentCreation | Info::kRealMoney);
    addCurrency(2, 'P', Info::kAllowTableCreation | Info::kAllowTournamentCreation);
    Poker::cdm::CUserAccountInfo account;
    account.preferedCurrencyId = 1;
    m.dataModel()->playerState().setAccountInfo(account);
    m.dataModel()->loginState().setLoggedIn(true);
    filterNotificationsPosted();

    EXPECT_TRUE(m.applyPreferredCurrencyToFilters(filters()));
    EXPECT_EQ(states(), (std::vector<std::string>{"on:P", "on:P", "off:P", "on:R", "on:R", "on:R", "on:R"}));
    EXPECT_EQ(filterNotificationsPosted(), 3u);
    // Selecting what is selected changes nothing.
    EXPECT_FALSE(m.applyPreferredCurrencyToFilters(filters()));
    EXPECT_EQ(filterNotificationsPosted(), 0u);

    // After the first details of the login nothing is selected again.
    m.handleNotification(CNotification(Poker::cdm::NTPlayerDetails));
    // The filter is set back by hand to a type other than the preferred 'R'. A further selection
    // would turn it to 'R' again, so "on:P" shows that none took place.
    tournament[0].type = 'P';
    EXPECT_FALSE(m.applyPreferredCurrencyToFilters(filters()));
    EXPECT_EQ(tournament[0].state(), "on:P");
}

TEST_F(CoreDisplayCurrencyTest, ACurrencyListRepairsTheFilters)
{
    RecordingManager& m = offlineManager();
    // No money type allows table creation: the selected table filters go off.
    addCurrency(1, 'R', Info::kAllowTournamentCreation);
    // 'X' belongs to no currency added here, so each filter holding it needs repair. With no table
    // currency to fall back on, the table filters end as "off:_".
    table[0].type = 'X';
    table[1].type = 'X';
    table[2].type = 'X';
    tournament[0].type = 'X';   // unknown: takes the tournament default
    tournament[1].type = 'R';   // still allowed: kept
    tournament[2].type = '_';   // none: nothing happens
    tournament[3].selected = false;
    tournament[3].type = 'X';   // repaired, but no change recorded while off
    filterNotificationsPosted();
    EXPECT_TRUE(m.repairFiltersForCurrencies(filters()));
    EXPECT_EQ(states(), (std::vector<std::string>{"off:_", "off:_", "off:_", "on:R", "on:R", "on:_", "off:R"}));
    // The notifications are fewer than the filters touched: four selected filters changed, yet
    // three notifications are posted.
    EXPECT_EQ(filterNotificationsPosted(), 3u);
    EXPECT_EQ(tournament[1].notified, 0);
    // The first call left nothing to repair, so a second one reports no change.
    EXPECT_FALSE(m.repairFiltersForCurrencies(filters()));

    // A money type the interface forbids is no default.
    ForbiddingHelper forbidding;
    forbidding.forbidden = 'R';
    m.setAppManagerHelper(&forbidding);
    // Two currencies now allow tournaments, 'R' and 'S'. Since the helper refuses 'R', the unknown
    // type in the first tournament filter must become 'S'.
    addCurrency(2, 'S', Info::kAllowTournamentCreation);
    tournament[0].type = 'X';
    m.repairFiltersForCurrencies(filters());
    EXPECT_EQ(tournament[0].state(), "on:S");
    // The local helper dies at the end of this test, but the manager lives until TearDown, so it
    // gets the fixture's helper back.
    m.setAppManagerHelper(&helper);
}

TEST_F(CoreDisplayCurrencyTest, TheRegistrationPageNeverOpensTwice)
{
    RecordingManager& m = offlineManager();
    class ReenteringHelper : public RecordingHelper
    {
    public:
        void showRegistrationCompletionPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                            Poker::gui::IPokerDialog*) override
        {
            // Counted before the nested call, so the nested call cannot recurse without end even
            // if the page did open again: the second opening finds 2 and returns.
            ++opened;
            // A nested event loop would deliver the next details while the page runs.
            if (opened == 1)
                manager->applyPreferredCurrencyToFilters(*filters);
        }
        Poker::cc::CCoreAppManager* manager = nullptr;
        const LobbyMoneyTypeFilters* filters = nullptr;
        int opened = 0;
    } reentering;
    // Kept in a named variable because the helper stores its address and uses it from inside the
    // page.
    const LobbyMoneyTypeFilters all = filters();
    reentering.manager = &m;
    reentering.filters = &all;
    m.setAppManagerHelper(&reentering);
    Poker::cdm::CUserAccountInfo account;
    account.numRemainingRegistrationSteps = 2;
    m.dataModel()->playerState().setAccountInfo(account);
    m.dataModel()->loginState().setLoggedIn(true);
    m.applyPreferredCurrencyToFilters(all);
    // The nested call ran while the page was open, and the count is still 1.
    EXPECT_EQ(reentering.opened, 1);
    EXPECT_FALSE(m.registrationInProgress());
    m.applyPreferredCurrencyToFilters(all);  // once it has closed it may open again
    EXPECT_EQ(reentering.opened, 2);
    m.setAppManagerHelper(&helper);
}

}  // namespace

}  // namespace zad_core_display_currency_test
