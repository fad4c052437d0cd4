/*
 * Feeds hand-built lobby messages to the data model and checks what it then holds and which
 * notifications it queued. A test creates a message by name, fills its fields or record list, and
 * sends it through the lobby dispatcher or, for the balance reply, straight to the handler along
 * with the request it answers. Reading the notification queue also empties it, so several tests
 * drain it just before the step they measure. Where a list has to replace the old one rather than
 * merge with it, two messages with different ids are sent in turn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_level_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/versioned_messages.h"
#include "tests/datamodel/login_test_support.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_account_handlers_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;

CCashInfo cash(std::int32_t moneyType, std::int64_t amount)
{
    CCashInfo info;
    info.m_mt = moneyType;
    info.m_ma = amount;
    return info;
}

// The lobby's player and money lists, fed by hand on the test thread.
class AccountHandlersTest : public cdmtest::VersionedHandlersFixture
{
protected:
    // The message goes through atVersion first, so one test body serves each protocol version the
    // suite is instantiated with. The handler has finished when this returns, and the tests read
    // the model on the very next line.
    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *atVersion(message)); }

    // Takes the whole queue and keeps just the notes of one type; the others are destroyed here. A
    // second call therefore sees only what was queued since, and two types from one step cannot be
    // asked for one after the other.
    std::vector<std::unique_ptr<CNotification>> notesOf(std::int32_t type)
    {
        std::vector<std::unique_ptr<CNotification>> found;
        for (auto& note : takeNotifications())
        {
            if (note->type() == type)
                found.push_back(std::move(note));
        }
        return found;
    }

    // Empties the queue just as notesOf does, so a count covers the time since the last read,
    // whichever of the two did it.
    std::size_t countOf(std::int32_t type)
    {
        std::size_t count = 0;
        for (const auto& note : takeNotifications()) count += note->type() == type ? 1 : 0;
        return count;
    }
};

TEST_P(AccountHandlersTest, CountriesReplaceTheListAndAreAnnounced)
{
    // Two rounds, ids 4 and 9 and then 7 alone. A handler that merged would hold three countries
    // after the second round, while the size check wants one.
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
        // Drops whatever is still queued, so that the count below belongs to this round's message.
        takeNotifications();
        toLobby(*message);
        EXPECT_EQ(model.countries().getCountries().size(), ids.size());
        EXPECT_EQ(countOf(NTCountries), 1u);
    }
    // A lookup of an unknown id is no failure: it gives a record whose id is 0.
    EXPECT_EQ(model.countries().getCountryInfo(4).m_id, 0u);  // gone with the replaced list
    EXPECT_EQ(model.countries().getCountryInfo(7).m_id, 7u);
}

TEST_P(AccountHandlersTest, SecurityPermissionsReplaceTheDefaults)
{
    auto message = GameRoom::create("PlayerSecurityPermissions");
    // Negative numbers are ordinary permission ids here. kChatPermission is left out of the list,
    // and a permission the list does not name must not be held afterwards.
    GameRoom::setList(*message, "permissions", {"12", "-1"});
    toLobby(*message);
    EXPECT_TRUE(model.hasSecurityPermission(12));
    EXPECT_TRUE(model.hasSecurityPermission(-1));
    EXPECT_FALSE(model.hasSecurityPermission(CChatFloodControl::kChatPermission));
}

TEST_P(AccountHandlersTest, ExchangeRatesAreMergedIntoTheCacheAndAnnounced)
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
    // Fatal on failure, because held is filled by this lookup and the next line reads it.
    ASSERT_TRUE(model.exchangeRates().getRate(1, 2, held));
    EXPECT_EQ(held.er(), 150);
    // A rate has a direction: storing 1 to 2 gives no answer for 2 to 1, and no inverse is worked
    // out.
    EXPECT_FALSE(model.exchangeRates().getRate(2, 1, held));
    EXPECT_EQ(countOf(NTExchangeRates), 1u);
}

TEST_P(AccountHandlersTest, UserDetailsStoreTheAccountAndSayOncePerLoginThatTheyAreNew)
{
    model.loginState().setLoginName("alice");
    logintest::setMiniConfigFlags(model, {"UseEmailAsLoginAtAuthentication"});
    auto details = GameRoom::create("UserDetails");
    GameRoom::setField(*details, "nickName", "alice");
    GameRoom::setField(*details, "eMail", "alice@example.org");
    GameRoom::setField(*details, "playerRate", "7");
    GameRoom::setField(*details, "lobbyShopActionBlocked", "1");
    auto& list = details->holderAs<CVectorFieldDescriptor<CCashInfo>::Holder>("cashInfoList");
    list.append(cash('R', 1500));
    list.append(cash('P', 20));
    takeNotifications();
    // The same message is sent twice. Its notification carries 1 the first time and 0 the second,
    // so a listener can tell the first details of a login from a mere update.
    for (const std::int32_t expected : {1, 0})
    {
        toLobby(*details);
        const auto notes = notesOf(NTPlayerDetails);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->intParam(), expected);
    }
    EXPECT_EQ(model.playerState().getAccountInfo().nickName, CStringUtf8("alice"));
    EXPECT_EQ(model.playerState().getBalance('R'), 1500);
    EXPECT_EQ(model.playerState().getBalance('P'), 20);
    EXPECT_EQ(model.playerState().getPlayerRate(), 7);
    EXPECT_TRUE(model.playerState().isShopBlocked());
    EXPECT_EQ(model.loginState().loginName(), CStringUtf8("alice@example.org"));
}

TEST_P(AccountHandlersTest, BalanceWithTableStacksKeepsTheSessionsFirstAmount)
{
    auto request = GameRoom::create("GetPlayerBalanceWithTableStacks");
    // The money type is set on the request, not on the reply, which is why the handler is given
    // both. The balance of 1000 and the stacks of 250 are then booked under 'R'.
    GameRoom::setField(*request, "moneyType", std::to_string('R'));
    auto reply = GameRoom::create("PlayerBalanceWithTableStacks");
    GameRoom::setField(*reply, "balance", "1000");
    GameRoom::setField(*reply, "tableStacks", "250");
    reply->holderAs<CVectorFieldDescriptor<CCashInfo>::Holder>("cashInfoList").append(cash('P', 40));
    takeNotifications();
    handlers::onPlayerBalanceWithTableStacksReply(model, model.lobbyServer(), *request, *atVersion(*reply), nullptr);
    EXPECT_EQ(model.playerState().getBalance('R'), 1000);
    EXPECT_EQ(model.playerState().getTableStacks('R'), 250);
    // The 40 from the reply's cash list counts as table stacks of 'P', beside the 250 that came in
    // the reply's own field for 'R'.
    EXPECT_EQ(model.playerState().getTableStacks('P'), 40);
    // The session's first amount is balance plus stacks: 1000 + 250 = 1250.
    EXPECT_EQ(model.lobbySessionState().initialBalance('R'), 1250);
    const auto notes = notesOf(NTPlayerDetails);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->tag(), CStringUtf8("tableStacks"));

    // Later answers move the balance, not the session's start; another reply kind changes nothing.
    GameRoom::setField(*reply, "balance", "9223372036854775807");
    // The balance is now the largest 64-bit value and tableStacks is still 250, so their sum would
    // no longer fit. The first amount has to stay at 1250 whatever this reply holds.
    handlers::onPlayerBalanceWithTableStacksReply(model, model.lobbyServer(), *request, *atVersion(*reply), nullptr);
    EXPECT_EQ(model.lobbySessionState().initialBalance('R'), 1250);
    auto failed = GameRoom::create("Result");
    handlers::onPlayerBalanceWithTableStacksReply(model, model.lobbyServer(), *request, *atVersion(*failed), nullptr);
    EXPECT_EQ(model.playerState().getBalance('R'), 9223372036854775807LL);
    // One note from the second balance reply and none from the Result; the first reply's note was
    // already taken by notesOf above.
    EXPECT_EQ(countOf(NTPlayerDetails), 1u);
}

TEST_P(AccountHandlersTest, CurrencyListReplacesTheMoneyTypesWithTournamentChipsLast)
{
    // The money type table is global and this test overwrites it. The destructor rebuilds the
    // converters however the test is left, so later tests in the same process don't see the euro
    // entry.
    struct Restore
    {
        ~Restore() { initValueTextConverters(); }
    } restore;
    // A list without any currency still leaves 'T' in the table, with its fixed key and a bare
    // number format.
    auto empty = GameRoom::create("CurrencyList");
    toLobby(*empty);
    EXPECT_EQ(::MoneyType.item('T').key, CStringUtf8("mt.tour"));
    EXPECT_EQ(::MoneyType.item('T').format, CStringUtf8("%1"));
    EXPECT_EQ(countOf(NTCurrencyList), 1u);

    auto list = GameRoom::create("CurrencyList");
    CCurrencyInfo euro = logintest::currency(5, 'E', CCurrencyInfo::kActive, "Euro", "%1 EUR");
    // The alias becomes the entry's key, while the name becomes its text and the pattern its
    // format.
    euro.setAlias("mt.euro");
    list->holderAs<CVectorFieldDescriptor<CCurrencyInfo>::Holder>("currencies").append(euro);
    toLobby(*list);
    EXPECT_EQ(::MoneyType.item('E').key, CStringUtf8("mt.euro"));
    EXPECT_EQ(::MoneyType.item('E').text, CStringUtf8("Euro"));
    EXPECT_EQ(::MoneyType.item('E').format, CStringUtf8("%1 EUR"));
    // Tournament chips must survive a list that does not mention them, and be found by key as well
    // as by value.
    EXPECT_EQ(::MoneyType.itemByKey("mt.tour").value, 'T');
    EXPECT_EQ(model.currencies().currencyById(5).id(), 5u);
}

TEST_P(AccountHandlersTest, PlayerLevelsReplaceTheTable)
{
    // Level 3 comes first and level 4 after it. If the table were merged, id 3 would still be
    // found below; instead the lookup gives an empty record with id 0.
    for (const std::uint32_t id : {3u, 4u})
    {
        auto message = GameRoom::create("PlayerLevels");
        CPlayerLevelInfo level;
        level.m_id = id;
        level.m_name = "Gold";
        message->holderAs<CVectorFieldDescriptor<CPlayerLevelInfo>::Holder>("levels").append(level);
        toLobby(*message);
    }
    EXPECT_EQ(model.getPlayerLevelInfoById(3).m_id, 0u);
    EXPECT_EQ(model.getPlayerLevelInfoById(4).m_name, CStringUtf8("Gold"));
}

// A TEST_P body runs only for the parameter values its suite is instantiated with, so the tests
// above depend on this line.
CDMTEST_AT_EACH_PROTOCOL(AccountHandlersTest);

}  // namespace
}  // namespace Poker::cdm::zad_account_handlers_test
