/*
 * Exercises the per-player state holder and the country look-up cache on plain in-memory data,
 * without a server. The player tests write rows through setters and read them back through getters
 * that return a value, or fill an out parameter and report whether a row was found. The country
 * tests share a fixture that loads the same five rows before each test, so a test may replace the
 * list without touching its neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/date_time.h"
#include "datamodel/countries_cache.h"
#include "datamodel/player_state.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_player_state_test
{
namespace
{

using zad::base::CStringUtf8;

TEST(PlayerStateTest, BalancesKeepOneEntryPerMoneyTypeInOrderOfFirstAppearance)
{
    CPlayerState state;
    EXPECT_EQ(state.getBalance('R'), 0);
    EXPECT_EQ(state.getTableStacks('R'), 0);

    state.setBalance('R', 1500);
    state.setTableStacks('P', 700);  // a new type through the table stacks: balance 0
    state.setBalance('R', -25);      // the same entry again
    state.setTableStacks('R', 300);

    EXPECT_EQ(state.getBalance('R'), -25);
    EXPECT_EQ(state.getTableStacks('R'), 300);
    EXPECT_EQ(state.getBalance('P'), 0);
    EXPECT_EQ(state.getTableStacks('P'), 700);

    // R was written first, so it stays at index 0 although it was changed again after P appeared.
    // The four writes make two entries.
    std::vector<CPlayerBalance> balances = state.getBalances();
    ASSERT_EQ(balances.size(), 2u);
    EXPECT_EQ(balances[0].moneyType, 'R');
    EXPECT_EQ(balances[1].moneyType, 'P');
    // P's entry came from setTableStacks, which stamps the time. The C entry below is made by
    // setBalance alone and keeps the zero time.
    EXPECT_NE(balances[1].tableStacksTime, zad::base::zeroDateTime());

    state.setBalance('C', 5);
    EXPECT_EQ(state.getBalances().back().tableStacksTime, zad::base::zeroDateTime());
}

TEST(PlayerStateTest, AFeatureRowIsReplacedWholeAndTheListDoesNotGrow)
{
    CPlayerState state;
    Poker::CPlayerFeatureInfo out;
    EXPECT_FALSE(state.getFeature('V', out));

    Poker::CPlayerFeatureInfo vip;
    vip.m_FT = 'V';
    vip.m_on = true;
    vip.m_icon = "gold.png";
    vip.m_param = 3;
    state.setFeature(vip);
    Poker::CPlayerFeatureInfo other;
    other.m_FT = 'B';
    state.setFeature(other);

    // The replacement carries an empty icon on purpose: a merge that skipped empty values would
    // leave "gold.png" behind.
    Poker::CPlayerFeatureInfo replacement;
    replacement.m_FT = 'V';
    replacement.m_on = false;
    replacement.m_icon = "";
    replacement.m_param = 9;
    state.setFeature(replacement);

    ASSERT_TRUE(state.getFeature('V', out));
    EXPECT_FALSE(out.m_on);
    EXPECT_EQ(out.m_icon, CStringUtf8(""));
    EXPECT_EQ(out.m_param, 9u);
    ASSERT_TRUE(state.getFeature('B', out));
    EXPECT_EQ(out.m_FT, 'B');
}

TEST(PlayerStateTest, StatisticsAreKeptByGameTypeAndStatisticType)
{
    CPlayerState state;
    Poker::CPlayerStatisticInfo row;
    row.m_GT = 'H';
    row.m_statisticType = 'A';
    row.m_numHands = 10;
    state.setStatistic(row);
    // One row object serves all three writes, so the values read below hold only because
    // setStatistic keeps its own copy: H/A ends at 30 and H/M at 20.
    row.m_statisticType = 'M';
    row.m_numHands = 20;
    state.setStatistic(row);
    row.m_statisticType = 'A';
    row.m_numHands = 30;  // replaces the first
    state.setStatistic(row);

    Poker::CPlayerStatisticInfo out;
    ASSERT_TRUE(state.getStatistic('H', 'A', out));
    EXPECT_EQ(out.m_numHands, 30u);
    ASSERT_TRUE(state.getStatistic('H', 'M', out));
    EXPECT_EQ(out.m_numHands, 20u);
    // Both parts of the key must match: H/A exists, but O/A is a miss.
    EXPECT_FALSE(state.getStatistic('O', 'A', out));
}

TEST(PlayerStateTest, PermissionsStartAsThoseOfANewAccountAndAreReplacedWhole)
{
    CPlayerState state;
    for (std::int32_t id : {1, 2, 3, 4, 5, 31, 33, 34, 35, 91})
        EXPECT_TRUE(state.hasPermission(id)) << id;
    EXPECT_FALSE(state.hasPermission(6));
    EXPECT_FALSE(state.hasPermission(0));

    state.setPermissions({6, 7});
    EXPECT_TRUE(state.hasPermission(6));
    EXPECT_FALSE(state.hasPermission(31));
    // An empty list is a valid replacement: permission 6, granted just before, is gone.
    state.setPermissions({});
    EXPECT_FALSE(state.hasPermission(6));
}

TEST(PlayerStateTest, LogoutEmptiesEverythingButThePermissions)
{
    CPlayerState state;
    state.setPlayerId(77);
    state.setBalance('R', 100);
    Poker::CPlayerFeatureInfo feature;
    feature.m_FT = 'V';
    state.setFeature(feature);
    state.setSocialSignIn("provider", "token");
    state.setPlayerRate(4);
    state.setShopBlocked(true);
    state.setGroupActivityAssigned(true);
    // Permission 6 is not in the starting set, so finding it after the logout shows the list was
    // kept and not put back to its start.
    state.setPermissions({6});

    state.resetOnLogout();

    Poker::CPlayerFeatureInfo out;
    EXPECT_EQ(state.getPlayerId(), 0u);
    EXPECT_TRUE(state.getBalances().empty());
    EXPECT_FALSE(state.getFeature('V', out));
    EXPECT_TRUE(state.getIdentityProvider().empty());
    EXPECT_TRUE(state.getAccessToken().empty());
    EXPECT_EQ(state.getPlayerRate(), 0);
    EXPECT_FALSE(state.isShopBlocked());
    EXPECT_FALSE(state.isGroupActivityAssigned());
    EXPECT_TRUE(state.hasPermission(6));
}

Poker::CCountryInfo country(std::uint32_t id, const char* code, const char* name, std::uint32_t minAge = 18)
{
    Poker::CCountryInfo info;
    info.m_id = id;
    info.m_isoCode = code;
    info.m_name = name;
    info.m_minAgeToPlay = minAge;
    return info;
}

class CountriesCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two rows are complete. Row 900 has no code, row 5 has no name, and France's code is held
        // in lower case.
        cache.setCountries({country(40, "AT", "Austria"), country(276, "DE", "Germany", 21),
                            country(900, "", "Nowhere"), country(5, "XX", ""), country(250, "fr", "France")});
    }
    CCountriesCache cache;
};

TEST_F(CountriesCacheTest, LookUpsByIdCodeAndName)
{
    struct Case
    {
        const char* how;
        Poker::CCountryInfo found;
        std::uint32_t id;
    };
    // A look-up that finds nothing returns an info with id 0, so 0 is the expected id of every
    // miss.
    const Case cases[] = {
        {"id", cache.getCountryInfo(276), 276},
        {"upper code", cache.getCountryByCode("DE"), 276},
        {"lower code", cache.getCountryByCode("at"), 40},
        {"code held in lower case", cache.getCountryByCode("FR"), 250},
        {"name any case", cache.getCountryByName("gErMaNy"), 276},
        {"code-less by id", cache.getCountryInfo(900), 900},
        {"code-less by code", cache.getCountryByCode(""), 0},
        {"code-less by name", cache.getCountryByName("Nowhere"), 0},
        {"name-less skipped", cache.getCountryInfo(5), 0},
        {"name-less code", cache.getCountryByCode("XX"), 0},
        {"unknown code", cache.getCountryByCode("ZZ"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found.m_id, c.id) << c.how;
    EXPECT_EQ(cache.getCountryInfo(276).m_minAgeToPlay, 21u);
    // A miss still carries an age limit of 18, so a caller that ignores the id reads a usable
    // value.
    EXPECT_EQ(cache.getCountryByCode("ZZ").m_minAgeToPlay, 18u);

    std::vector<Poker::CCountryInfo> all = cache.getCountries();
    std::vector<std::uint32_t> ids;
    for (const Poker::CCountryInfo& c : all)
        ids.push_back(c.m_id);
    // Loaded as 40, 276, 900, 5, 250 and returned as 40, 250, 276, 900, which is both id and name
    // order here.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{40, 250, 276, 900}));
}

TEST_F(CountriesCacheTest, ChooserOrderPutsZeroThenUnknownIdsThenNames)
{
    std::vector<std::uint32_t> ids{276, 900, 0, 12, 40, 3, 250};
    std::sort(ids.begin(), ids.end(), [this](std::uint32_t a, std::uint32_t b) { return cache.lessByName(a, b); });
    // 0 leads, 3 and 12 are not in the cache and go by id, then come Austria, France, Germany and
    // Nowhere.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0, 3, 12, 40, 250, 276, 900}));
    // std::sort needs a strict order, so an id must not come before itself.
    EXPECT_FALSE(cache.lessByName(40, 40));
    EXPECT_FALSE(cache.lessByName(40, 0));
}

TEST_F(CountriesCacheTest, AnEmptyListEmptiesTheCache)
{
    EXPECT_FALSE(cache.isEmpty());
    cache.setCountries({});
    EXPECT_TRUE(cache.isEmpty());
    EXPECT_EQ(cache.getCountryByCode("DE").m_id, 0u);
}

}  // namespace
}  // namespace Poker::cdm::zad_player_state_test
