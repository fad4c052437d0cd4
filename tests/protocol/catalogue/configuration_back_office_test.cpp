#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_configuration_back_office_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CInterserverTableListCacheStickerInfo;
using Poker::CListenerInfo;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
using UIntListHolder = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
using FundsListHolder = Poker::CVecHolder<long long, Poker::CListSpecificSerializer<long long>>;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kConfigureGameServer = 80;
constexpr std::uint32_t kStartTable = 81;
constexpr std::uint32_t kGetUsersMoneyBalance = 116;
constexpr std::uint32_t kUsersMoneyBalanceResult = 121;

class ConfigurationBackOffice : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string sizeAt(std::uint32_t type, std::uint32_t version)
{
    return std::to_string(cattest::bytesOf(*cattest::create(type), version).size());
}

std::string fieldBytes(const CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

std::unique_ptr<CMessage> balanceRequest()
{
    auto message = cattest::create(kGetUsersMoneyBalance);
    message->holderAs<UIntListHolder>("ids").setValues({1, 2});
    message->valueHolder<int>("moneyType").setValue('R');
    return message;
}

std::unique_ptr<CMessage> startTableWithSticker()
{
    auto message = cattest::create(kStartTable);
    CInterserverTableListCacheStickerInfo sticker;
    sticker.m_id = 3;
    message->holderAs<RecordListHolder<CInterserverTableListCacheStickerInfo>>("stickers").append(sticker);
    return message;
}

TEST_F(ConfigurationBackOffice, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::configurationBackOfficeGroup();
    EXPECT_EQ(group.messageCount, 48u);
    EXPECT_EQ(group.fieldCount, 198u);
    EXPECT_EQ(group.messages[0].type, 6u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 131u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

TEST_F(ConfigurationBackOffice, VersionGates)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"Ping", [] { return sizeAt(8, 0); }, "6"},
        {"ClientPing", [] { return sizeAt(277, 248); }, "6"},
        {"PlayerChangedAvatar", [] { return sizeAt(49, 248); }, "6"},
        {"GetUsersMoneyBalance at 203: id, moneyType", [] { return fieldBytes(*balanceRequest(), 203); },
         "00 00 00 00 52 00 00 00"},
        {"GetUsersMoneyBalance at 204: ids, moneyType", [] { return fieldBytes(*balanceRequest(), 204); },
         "02 00 01 00 00 00 02 00 00 00 52 00 00 00"},
        {"UsersMoneyBalanceResult at 203", [] { return sizeAt(kUsersMoneyBalanceResult, 203); }, "11"},
        {"UsersMoneyBalanceResult at 204", [] { return sizeAt(kUsersMoneyBalanceResult, 204); }, "14"},
        {"ConfigureGameServer at 198", [] { return sizeAt(kConfigureGameServer, 198); }, "38"},
        {"ConfigureGameServer at 199", [] { return sizeAt(kConfigureGameServer, 199); }, "40"},
        {"UpdateServerConfiguration at 215", [] { return sizeAt(82, 215); }, "14"},
        {"UpdateServerConfiguration at 216", [] { return sizeAt(82, 216); }, "16"},
        {"SrvChangeDetails 208 over 207",
         [] { return std::to_string(std::stoi(sizeAt(119, 208)) - std::stoi(sizeAt(119, 207))); }, "4"},
        {"Start Table sticker at 242",
         [] {
             return std::to_string(cattest::bytesOf(*startTableWithSticker(), 242).size() -
                                   cattest::bytesOf(*cattest::create(kStartTable), 242).size());
         },
         "0"},
        {"Start Table sticker at 243",
         [] {
             return std::to_string(cattest::bytesOf(*startTableWithSticker(), 243).size() -
                                   cattest::bytesOf(*cattest::create(kStartTable), 242).size());
         },
         "29"},
        {"GetUsersMoneyBalance.id by name",
         [] { return cattest::errorOf([] { cattest::create(kGetUsersMoneyBalance)->uintHolder("id"); }); },
         "ERROR: deleted field: GetUsersMoneyBalance.id"},
        {"UsersMoneyBalanceResult.amount by name",
         [] {
             return cattest::errorOf(
                 [] { cattest::create(kUsersMoneyBalanceResult)->valueHolder<long long>("amount"); });
         },
         "ERROR: deleted field: UsersMoneyBalanceResult.amount"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

// The removed id travels from an old peer and reads back as the field's default elsewhere.
TEST_F(ConfigurationBackOffice, BalanceRequestFromBothSidesOf204)
{
    const Bytes old = {116, 0, 1, 0, 0, 0, 9, 0, 0, 0, 'R', 0, 0, 0};
    std::string error;
    auto message = cattest::readBack(old, old.size(), 203, &error);
    ASSERT_NE(message, nullptr) << error;
    EXPECT_EQ(message->valueHolder<int>("moneyType").value(), 'R');
    EXPECT_EQ(message->holderAs<UIntListHolder>("ids").count(), 0u);
    EXPECT_EQ(old.size(), 14u);

    const Bytes current = cattest::bytesOf(*balanceRequest(), 204);
    message = cattest::readBack(current, current.size(), 204, &error);
    ASSERT_NE(message, nullptr) << error;
    EXPECT_EQ(message->holderAs<UIntListHolder>("ids").count(), 2u);

    auto result = cattest::create(kUsersMoneyBalanceResult);
    result->holderAs<FundsListHolder>("amounts").setValues({5, -7});
    result->holderAs<UIntListHolder>("ids").setValues({1, 2});
    const Bytes bytes = cattest::bytesOf(*result, 204);
    const auto copy = cattest::readBack(bytes, bytes.size(), 204, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<FundsListHolder>("amounts").at(1), -7);
}

// Listener settings travel with their certificate data; the message's text only says whether
// it is there.
TEST_F(ConfigurationBackOffice, ConfigureGameServerListeners)
{
    auto message = cattest::create(kConfigureGameServer);
    CListenerInfo listener;
    listener.m_channel = "gs";
    listener.m_port = 7000;
    listener.m_listenPort = 7000;
    listener.m_socket = "SSL";
    listener.m_wsUri = "/ws";
    listener.m_certData = "-----BEGIN PRIVATE KEY-----\nc2VjcmV0\n-----END PRIVATE KEY-----\n";
    message->holderAs<RecordListHolder<CListenerInfo>>("listeners").append(listener);
    message->valueHolder<CStringUtf8>("securityXML").setValue("<security/>");
    for (std::uint32_t version : {198u, 245u, 246u})
    {
        SCOPED_TRACE(version);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, version, &fits);
        ASSERT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& got = copy->holderAs<RecordListHolder<CListenerInfo>>("listeners");
        ASSERT_EQ(got.count(), 1u);
        EXPECT_EQ(got.at(0).m_certData, listener.m_certData);
        EXPECT_EQ(str(got.at(0).m_wsUri), version >= 246 ? "/ws" : "");
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("securityXML").value()), version >= 199 ? "<security/>" : "");
        const std::string text = str(copy->toString(version));
        EXPECT_EQ(text.find("PRIVATE KEY"), std::string::npos) << text;
        EXPECT_NE(text.find("cert-data=Yes, ca-data=No "), std::string::npos) << text;
    }
}

// Table, authorisation and manager secrets print as "***" whatever their length and travel
// unchanged.
TEST_F(ConfigurationBackOffice, SecretsAreMasked)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {kStartTable, "password"}, {112, "auth"}, {58, "auth"}, {127, "davPassword"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        auto message = cattest::create(c.first);
        auto shortOne = cattest::create(c.first);
        message->valueHolder<CStringUtf8>(c.second).setValue("s3cr3t-Value-QZ");
        shortOne->valueHolder<CStringUtf8>(c.second).setValue("x");
        const std::string text = str(message->toString(248));
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\n  ") + c.second + "=***"), std::string::npos) << text;
        const std::string other = str(shortOne->toString(248));
        EXPECT_EQ(text.substr(text.find('\n')), other.substr(other.find('\n')));

        const Bytes bytes = cattest::bytesOf(*message, 248);
        const auto copy = cattest::readBack(bytes, bytes.size(), 248);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>(c.second).value()), "s3cr3t-Value-QZ");
    }
}

}  // namespace

}  // namespace zad_configuration_back_office_test
