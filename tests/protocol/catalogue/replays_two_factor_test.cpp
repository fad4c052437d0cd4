#include <gtest/gtest.h>

#include <chrono>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_replays_two_factor_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kGameReplay = 458;
constexpr std::uint32_t kNameTranslations = 469;
constexpr std::uint32_t kBountyKnockoutList = 401;
constexpr std::uint32_t kTfaLoginCallback = 482;

class ReplaysTwoFactor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(ReplaysTwoFactor, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::replaysTwoFactorGroup();
    EXPECT_EQ(group.messageCount, 35u);
    EXPECT_EQ(group.fieldCount, 125u);
    EXPECT_EQ(group.messages[0].type, 457u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 485u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

Poker::CGameReplayInfo replayOf()
{
    Poker::CGameReplayInfo replay;
    replay.m_gameId = 99;
    Poker::CGameReplaySnapshot first;
    first.state = Poker::CClientGameState(2);
    first.animations.push_back(Poker::CAnimationEvent(Poker::CAnimationEvent::kPlayerAction));
    replay.m_snapshots.push_back(first);
    replay.m_snapshots.push_back(Poker::CGameReplaySnapshot{});
    return replay;
}

// A replay travels inside GameReplay as the record's own bytes at every version.
TEST_F(ReplaysTwoFactor, GameReplayRoundTrip)
{
    auto message = cattest::create(kGameReplay);
    message->uintHolder("srcMsgId").setValue(3);
    message->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").setValue(replayOf());
    for (std::uint32_t version : {205u, 248u})
    {
        SCOPED_TRACE(version);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, version, &fits);
        EXPECT_TRUE(fits);
        EXPECT_EQ(bytes.size(), 10u + replayOf().size(version));
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& replay = copy->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").value();
        EXPECT_EQ(replay.m_gameId, 99u);
        EXPECT_EQ(replay.m_snapshots.size(), 2u);
        EXPECT_EQ(cattest::bytesOf(*copy, version), bytes);
    }
}

// A GameReplay that claims 4,294,967,295 snapshots and ends is refused quickly.
TEST_F(ReplaysTwoFactor, HostileReplayIsRefused)
{
    auto message = cattest::create(kGameReplay);
    Bytes bytes = cattest::bytesOf(*message, 248);
    ASSERT_GE(bytes.size(), 4u);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        bytes[i] = 0xFF;
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_EQ(cattest::readBack(bytes, bytes.size(), 248, &error), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ReplaysTwoFactor, TranslationsAndKnockoutsRoundTrip)
{
    auto names = cattest::create(kNameTranslations);
    Poker::CNameTranslation name;
    name.m_skin = "s";
    name.m_lang = "en";
    name.m_text = "The \"Big\" One";
    names->holderAs<RecordListHolder<Poker::CNameTranslation>>("localNames").append(name);

    auto knockouts = cattest::create(kBountyKnockoutList);
    Poker::CBountyKnockoutInfo knockout;
    knockout.m_tournamentId = 4;
    knockout.m_moneyType = -23;
    knockouts->holderAs<RecordListHolder<Poker::CBountyKnockoutInfo>>("bountyKnockouts").append(knockout);

    for (const CMessage* message : {names.get(), knockouts.get()})
    {
        const Bytes bytes = cattest::bytesOf(*message, 248);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(cattest::bytesOf(*copy, 248), bytes);
        EXPECT_EQ(str(copy->toString(248)), str(message->toString(248)));
    }
    EXPECT_NE(str(names->toString(248)).find("text = \"The \"Big\" One\" )"), std::string::npos);
    EXPECT_NE(str(knockouts->toString(248)).find("moneyType=\\xE9 )"), std::string::npos);
}

// The two-factor answer prints as "***" whatever its length and travels unchanged.
TEST_F(ReplaysTwoFactor, TwoFactorAnswerIsMasked)
{
    auto message = cattest::create(kTfaLoginCallback);
    auto shortOne = cattest::create(kTfaLoginCallback);
    message->valueHolder<CStringUtf8>("auth").setValue("493817-code");
    shortOne->valueHolder<CStringUtf8>("auth").setValue("x");
    const std::string text = str(message->toString(248));
    EXPECT_EQ(text.find("493817"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  auth=***"), std::string::npos) << text;
    const std::string other = str(shortOne->toString(248));
    EXPECT_EQ(text.substr(text.find('\n')), other.substr(other.find('\n')));

    const Bytes bytes = cattest::bytesOf(*message, 248);
    const auto copy = cattest::readBack(bytes, bytes.size(), 248);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("auth").value()), "493817-code");
}

}  // namespace

}  // namespace zad_replays_two_factor_test
