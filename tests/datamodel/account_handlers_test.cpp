#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"

namespace Poker::cdm
{
namespace
{

using zad::test::GameRoom;

// The lobby's player and money lists, fed by hand on the test thread.
class AccountHandlersTest : public cdmtest::ConnectionFixture
{
protected:
    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), message); }

    std::size_t countOf(std::int32_t type)
    {
        std::size_t count = 0;
        for (const auto& note : takeNotifications()) count += note->type() == type ? 1 : 0;
        return count;
    }
};

TEST_F(AccountHandlersTest, CountriesReplaceTheListAndAreAnnounced)
{
    for (const std::vector<std::uint32_t>& ids : {std::vector<std::uint32_t>{4, 9}, std::vector<std::uint32_t>{7}})
    {
        auto message = GameRoom::create("Countries");
        auto& list = message->holderAs<CVectorFieldDescriptor<CCountryInfo>::Holder>("countries");
        for (std::uint32_t id : ids)
        {
            CCountryInfo country;
            country.m_id = id;
            country.m_isoCode = ("C" + std::to_string(id)).c_str();
            country.m_name = ("Country " + std::to_string(id)).c_str();
            list.append(country);
        }
        takeNotifications();
        toLobby(*message);
        EXPECT_EQ(model.countries().getCountries().size(), ids.size());
        EXPECT_EQ(countOf(NTCountries), 1u);
    }
    EXPECT_EQ(model.countries().getCountryInfo(4).m_id, 0u);  // gone with the replaced list
    EXPECT_EQ(model.countries().getCountryInfo(7).m_id, 7u);
}

TEST_F(AccountHandlersTest, SecurityPermissionsReplaceTheDefaults)
{
    auto message = GameRoom::create("PlayerSecurityPermissions");
    GameRoom::setList(*message, "permissions", {"12", "-1"});
    toLobby(*message);
    EXPECT_TRUE(model.hasSecurityPermission(12));
    EXPECT_TRUE(model.hasSecurityPermission(-1));
    EXPECT_FALSE(model.hasSecurityPermission(CChatFloodControl::kChatPermission));
}

TEST_F(AccountHandlersTest, ExchangeRatesAreMergedIntoTheCacheAndAnnounced)
{
    auto message = GameRoom::create("CurrencyExchangeRateList");
    auto& list = message->holderAs<CVectorFieldDescriptor<CCurrencyExchangeRateInfo>::Holder>("currencyExchangeRates");
    CCurrencyExchangeRateInfo rate;
    rate.setCf(1);
    rate.setCt(2);
    rate.setEr(150);
    rate.setPrec(2);
    list.append(rate);
    takeNotifications();
    toLobby(*message);
    CCurrencyExchangeRateInfoEx held;
    ASSERT_TRUE(model.exchangeRates().getRate(1, 2, held));
    EXPECT_EQ(held.er(), 150);
    EXPECT_FALSE(model.exchangeRates().getRate(2, 1, held));
    EXPECT_EQ(countOf(NTExchangeRates), 1u);
}

}  // namespace
}  // namespace Poker::cdm
