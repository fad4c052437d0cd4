#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_registration_account_cash_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
namespace catalogue = Poker::catalogue;

template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
template <class R>
using RecordHolder = Poker::CSelfHolder<R>;

class RegistrationAccountCash : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::size_t sizeAt(std::uint32_t type, std::uint32_t version)
{
    return cattest::bytesOf(*cattest::create(type), version).size();
}

TEST_F(RegistrationAccountCash, GroupFollowsTheTablesAndItsDigest)
{
    const catalogue::CCatalogueGroup& group = catalogue::registrationAccountCashGroup();
    EXPECT_EQ(group.messageCount, 40u);
    EXPECT_EQ(group.fieldCount, 215u);
    EXPECT_STREQ(group.listingDigest, "60d959841aaa65e90e403e9d3d595bcb77a28460");
    EXPECT_EQ(cattest::sha1Hex(cattest::listingOf(CMessageFactory::instance(), group)), group.listingDigest);
    // Registration order: right after the results, chat and play group, from Register to
    // DisableLobbyChat.
    ASSERT_GE(catalogue::groupCount(), 2u);
    EXPECT_EQ(&catalogue::group(1), &group);
    EXPECT_EQ(group.messages[0].type, 36u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 99u);

    // Defaults other than 0 and the field kinds a reviewer would look for.
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    for (const char* row :
         {"  gender|int|i8|32|0|0|\n", "  tfaType|int|i8|95|0|0|\n", "  password|PasswordString|str||0|0|\n",
          "  game|CGameInfo|-|-|0|0|\n", "  insurances|CInsuranceHistoryList|-|-|0|0|\n",
          "  playerFeatures|CPlayerFeatureInfoList|-|-|0|0|\n", "  event|CTableEvent|-|-|0|0|\n",
          "  externalSCode|string|str||208|0|\n", "  clockLimit|int|i32|0|0|0|Expiration of blocking\n"})
        EXPECT_NE(listing.find(row), std::string::npos) << row;
}

TEST_F(RegistrationAccountCash, VersionCases)
{
    struct Case
    {
        const char* what;
        std::uint32_t type;
        std::uint32_t version;
        std::size_t size;
    };
    const Case cases[] = {
        {"ReturnCash without recoverySlotId", 61, 217, 26},
        {"ReturnCash with recoverySlotId", 61, 218, 28},
        {"ReturnCash without sumBetAmount", 61, 226, 28},
        {"ReturnCash with sumBetAmount", 61, 227, 29},
        {"UserDetails without the external ids", 51, 207, 149},
        {"UserDetails with the external ids", 51, 208, 153},
        {"TableClosed without recoverySlotId", 62, 217, 18},
        {"TableClosed with recoverySlotId", 62, 218, 20},
        {"GameDone without recoverySlotId", 63, 217, 57},
        {"GameDone with recoverySlotId", 63, 218, 59},
        {"Register", 36, 248, 85},
        {"TableEvent", 26, 248, 14},
        {"GetBalance", 37, 248, 6},
        {"DisableLobbyChat", 99, 0, 6},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(sizeAt(c.type, c.version), c.size) << c.what;
        const auto message = cattest::create(c.type);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, c.version, &fits);
        EXPECT_TRUE(fits) << c.what;
        EXPECT_NE(cattest::readBack(bytes, bytes.size(), c.version), nullptr) << c.what;
    }
    // The removed-at and added-at boundary of ReturnCash on the wire: the slot text sits
    // before the amount.
    auto returnCash = cattest::create(61);
    returnCash->valueHolder<CStringUtf8>("recoverySlotId").setValue("s1");
    returnCash->valueHolder<long long>("sumBetAmount").setValue(5);
    const Bytes at227 = cattest::bytesOf(*returnCash, 227);
    EXPECT_EQ(cattest::hex(Bytes(at227.end() - 5, at227.end())), "02 00 73 31 05");
    const Bytes at217 = cattest::bytesOf(*returnCash, 217);
    EXPECT_EQ(at217.size(), 26u);

    // Register's defaults on the wire: gender a space, tfaType an underscore.
    const Bytes reg = cattest::bytesOf(*cattest::create(36), 248);
    EXPECT_EQ(reg[6 + 2 * 5 + 4 + 2 * 6], 0x20);
}

struct CSecretCase
{
    std::uint32_t type;
    std::vector<std::pair<const char*, const char*>> secrets;
};

// Passwords and activation codes print as "***" whatever their length; the wire carries them.
TEST_F(RegistrationAccountCash, SecretsNeverShowInTexts)
{
    const CSecretCase cases[] = {
        {36, {{"password", "reg-pass-77"}}},
        {113, {{"password", "create-pass-QZ"}}},
        {114, {{"activationCode", "ACT-9911"}}},
        {248, {{"activationCode", "NICK-ACT-55"}}},
        {274, {{"password", "resend-pw-1"}}},
        {51, {{"activationCode", "DETAILS-ACT-3"}}},
        {18, {{"password", "table-pw-AB"}}},
        {39, {{"oldPassword", "old-pw-123"}, {"newPassword", "new-pw-456"}}},
        {65, {{"password", "created-pw-XY"}}},
    };
    for (const CSecretCase& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type));
        auto message = cattest::create(c.type);
        auto shortSecrets = cattest::create(c.type);
        for (const auto& secret : c.secrets)
        {
            message->valueHolder<CStringUtf8>(secret.first).setValue(secret.second);
            shortSecrets->valueHolder<CStringUtf8>(secret.first).setValue("x");
        }
        const std::string text = str(message->toString(248));
        for (const auto& secret : c.secrets)
        {
            EXPECT_EQ(text.find(secret.second), std::string::npos) << text;
            EXPECT_NE(text.find(std::string("\n  ") + secret.first + "=***"), std::string::npos) << text;
        }
        std::string longer = text.substr(text.find('\n'));
        std::string shorter = str(shortSecrets->toString(248));
        shorter = shorter.substr(shorter.find('\n'));
        EXPECT_EQ(longer, shorter);

        const Bytes bytes = cattest::bytesOf(*message, 248);
        const auto copy = cattest::readBack(bytes, bytes.size(), 248);
        ASSERT_NE(copy, nullptr);
        for (const auto& secret : c.secrets)
            EXPECT_EQ(copy->valueHolder<CStringUtf8>(secret.first).value(), secret.second);
    }
}

// A finished game with its records travels whole and prints.
TEST_F(RegistrationAccountCash, GameDoneRoundTrip)
{
    auto message = cattest::create(63);
    Poker::CGameInfo game;
    game.m_id = 12;
    game.m_cards1 = {51, -1};
    message->holderAs<RecordHolder<Poker::CGameInfo>>("game").setValue(game);
    Poker::CParticipationInfo p;
    p.m_plId = 3;
    p.m_governmentFee = 40;
    p.m_cards = Poker::CCardsSet({0, 1});
    message->holderAs<RecordListHolder<Poker::CParticipationInfo>>("participations").append(p);
    Poker::CInsuranceHistoryInfo insurance;
    insurance.m_odds = 2.5;
    message->holderAs<RecordListHolder<Poker::CInsuranceHistoryInfo>>("insurances").append(insurance);
    Poker::CJackpotGameInfo jackpot;
    jackpot.m_gameId = 12;
    message->holderAs<RecordHolder<Poker::CJackpotGameInfo>>("jackpotGameInfo").setValue(jackpot);

    for (std::uint32_t version : {199u, 248u})
    {
        SCOPED_TRACE(version);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, version, &fits);
        ASSERT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& parts = copy->holderAs<RecordListHolder<Poker::CParticipationInfo>>("participations");
        ASSERT_EQ(parts.count(), 1u);
        EXPECT_EQ(parts.at(0).m_governmentFee, version >= 200 ? 40 : 0);
        EXPECT_EQ(copy->holderAs<RecordHolder<Poker::CGameInfo>>("game").value().m_cards1, game.m_cards1);
        const std::string text = str(copy->toString(version));
        EXPECT_NE(text.find("odds=2.5"), std::string::npos) << text;
        EXPECT_NE(text.find("{As ##}"), std::string::npos) << text;
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(cattest::readBack(bytes, length, version), nullptr) << length;
    }
}

// Counts from the peer: a list count above 10,000 is refused, a large count with nothing
// behind it ends with the data, element by element.
TEST_F(RegistrationAccountCash, HostileListCounts)
{
    const Bytes plain = cattest::bytesOf(*cattest::create(63), 248);
    // The participations count follows the header (6 bytes) and the default game (31 bytes).
    const std::size_t countAt = 6 + 31;
    ASSERT_EQ(plain[countAt], 0);
    struct Case
    {
        std::uint16_t count;
        std::string outcome;
    };
    const Case cases[] = {
        {10001, "ERROR: The maximum length of serialized vector exceed"},
        {0xFFFF, "ERROR: The maximum length of serialized vector exceed"},
        {10000, "stream failed"},
        {2, "stream failed"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = plain;
        bytes[countAt] = static_cast<std::uint8_t>(c.count & 0xFF);
        bytes[countAt + 1] = static_cast<std::uint8_t>(c.count >> 8);
        std::string error;
        EXPECT_EQ(cattest::readBack(bytes, bytes.size(), 248, &error), nullptr) << c.count;
        EXPECT_EQ(error, c.outcome) << c.count;
    }

    // A card list count of 255 inside the game record with two codes behind it.
    Bytes cards(plain.begin(), plain.begin() + 6 + 17);
    cards.insert(cards.end(), {255, 4, 5});
    std::string error;
    EXPECT_EQ(cattest::readBack(cards, cards.size(), 248, &error), nullptr);
    EXPECT_EQ(error, "stream failed");
}

// Letter bytes above 127 from the peer print as escapes; the text never throws.
TEST_F(RegistrationAccountCash, OddLetterBytesPrintEscaped)
{
    auto details = cattest::create(51);
    Poker::CPlayerStatisticInfo row;
    row.m_statisticType = static_cast<char>(0xE9);
    row.m_GT = -23;
    details->holderAs<RecordListHolder<Poker::CPlayerStatisticInfo>>("playerStatisticsByGameTypes")
        .append(row);
    Poker::CCashInfo cash;
    cash.m_mt = -1;
    details->holderAs<RecordListHolder<Poker::CCashInfo>>("cashInfoList").append(cash);
    const Bytes bytes = cattest::bytesOf(*details, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    std::string text;
    ASSERT_NO_THROW(text = str(copy->toString(248)));
    EXPECT_NE(text.find("statisticType=\\xE9"), std::string::npos) << text;
    EXPECT_NE(text.find("GT=default"), std::string::npos) << text;
    EXPECT_NE(text.find("cashInfo( mt=default, ma=0 )"), std::string::npos) << text;
}

}  // namespace

}  // namespace zad_registration_account_cash_test
