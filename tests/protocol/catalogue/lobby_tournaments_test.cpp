#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_tournaments_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessage;
using Poker::CMessageFactory;
using Poker::CPlayerInTournamentInfo;
using Poker::CTournamentShootoutRoundInfo;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kGetTournamentPlayers = 20;
constexpr std::uint32_t kTournamentPlayers = 28;
constexpr std::uint32_t kTournamentServer = 56;
constexpr std::uint32_t kTournamentStarted = 55;
constexpr std::uint32_t kTournamentInvite = 30;
constexpr std::uint32_t kLobbyTournamentInfo = 57;

class LobbyTournaments : public ::testing::Test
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

// How many more bytes the message takes at a version once wsURI holds "wss://t/7".
std::string wsUriBytes(std::uint32_t type, std::uint32_t version)
{
    auto message = cattest::create(type);
    const std::size_t before = cattest::bytesOf(*message, version).size();
    message->valueHolder<CStringUtf8>("wsURI").setValue("wss://t/7");
    return std::to_string(cattest::bytesOf(*message, version).size() - before);
}

TEST_F(LobbyTournaments, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::lobbyTournamentsGroup();
    EXPECT_EQ(group.messageCount, 36u);
    EXPECT_EQ(group.fieldCount, 117u);
    EXPECT_EQ(group.messages[0].type, 42u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 79u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

TEST_F(LobbyTournaments, VersionGates)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"GetLobbyState has no fields", [] { return sizeAt(42, 248); }, "6"},
        {"GetTournamentPlayers at 229", [] { return fieldBytes(*cattest::create(kGetTournamentPlayers), 229); },
         "00 00 00 00"},
        {"GetTournamentPlayers at 230", [] { return fieldBytes(*cattest::create(kGetTournamentPlayers), 230); },
         "00 00 00 00 00 00 00 00 FF FF FF FF 00 00"},
        {"TournamentPlayers at 229", [] { return sizeAt(kTournamentPlayers, 229); }, "16"},
        {"TournamentPlayers at 230", [] { return sizeAt(kTournamentPlayers, 230); }, "26"},
        {"TournamentServer at 245", [] { return sizeAt(kTournamentServer, 245); }, "20"},
        {"TournamentServer at 246", [] { return sizeAt(kTournamentServer, 246); }, "22"},
        {"TournamentServer wsURI at 245", [] { return wsUriBytes(kTournamentServer, 245); }, "0"},
        {"TournamentServer wsURI at 246", [] { return wsUriBytes(kTournamentServer, 246); }, "9"},
        {"TournamentStarted wsURI at 245", [] { return wsUriBytes(kTournamentStarted, 245); }, "0"},
        {"TournamentStarted wsURI at 246", [] { return wsUriBytes(kTournamentStarted, 246); }, "9"},
        {"TournamentInvite wsURI at 245", [] { return wsUriBytes(kTournamentInvite, 245); }, "0"},
        {"TournamentInvite wsURI at 246", [] { return wsUriBytes(kTournamentInvite, 246); }, "9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A request from a peer of 229 carries only the tournament: the paging fields keep their
// defaults and count as set.
TEST_F(LobbyTournaments, PagingFieldsFromAnOldPeer)
{
    const Bytes bytes = {20, 0, 9, 0, 0, 0, 0x84, 0x03, 0, 0};
    std::string error;
    const auto message = cattest::readBack(bytes, bytes.size(), 229, &error);
    ASSERT_NE(message, nullptr) << error;
    EXPECT_EQ(message->uintHolder("tournamentId").value(), 900u);
    EXPECT_EQ(message->valueHolder<int>("offset").value(), 0);
    EXPECT_EQ(message->valueHolder<int>("amount").value(), -1);
    EXPECT_EQ(str(message->valueHolder<CStringUtf8>("sortBy").value()), "");
    for (const char* name : {"tournamentId", "offset", "amount", "sortBy"})
        EXPECT_TRUE(message->holder(message->descriptor().fieldIndex(name)).isSet()) << name;
}

CPlayerInTournamentInfo entry(std::uint32_t id, std::int32_t kind = 1)
{
    CPlayerInTournamentInfo p;
    p.m_id = id;
    p.m_tournamentId = 900;
    p.m_updateKind = kind;
    p.m_nick = "nick";
    p.m_cash = 1500;
    p.m_initialFundsForShow = 3000;
    return p;
}

CTournamentShootoutRoundInfo roundOf(std::uint32_t roundId, std::int32_t kind)
{
    CTournamentShootoutRoundInfo r;
    r.m_updateKind = kind;
    r.m_roundId = roundId;
    r.m_tournamentId = 900;
    r.m_tables.resize(2);
    r.m_tables[1].m_players.resize(3);
    return r;
}

// The tournament lobby's description with whole and short player entries and whole and marker
// rounds travels whole at 248; every shorter body is refused.
TEST_F(LobbyTournaments, LobbyTournamentInfoRoundTrip)
{
    auto message = cattest::create(kLobbyTournamentInfo);
    auto& players = message->holderAs<RecordListHolder<CPlayerInTournamentInfo>>("players");
    players.append(entry(7));
    players.append(entry(8, 2));
    auto& rounds = message->holderAs<RecordListHolder<CTournamentShootoutRoundInfo>>("rounds");
    rounds.append(roundOf(1, 1));
    rounds.append(roundOf(2, 2));

    bool fits = false;
    const Bytes bytes = cattest::bytesOf(*message, 248, &fits);
    ASSERT_TRUE(fits);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, 248)), cattest::hex(bytes));
    const std::string text = str(copy->toString(248));
    EXPECT_EQ(text, str(message->toString(248)));
    EXPECT_NE(text.find("CPlayerInTournamentInfo( id=8, plEntryIdx=0 [UNCHANGED] )"), std::string::npos) << text;
    EXPECT_NE(text.find("CTournamentShootoutRoundInfo(roundId=2 [UNCHANGED])"), std::string::npos) << text;
    const auto& gotRounds = copy->holderAs<RecordListHolder<CTournamentShootoutRoundInfo>>("rounds");
    ASSERT_EQ(gotRounds.count(), 2u);
    EXPECT_EQ(gotRounds.at(0).m_tables.size(), 2u);
    EXPECT_EQ(gotRounds.at(0).m_tables[1].m_players.size(), 3u);
    EXPECT_TRUE(gotRounds.at(1).isUnchanged());
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(cattest::readBack(bytes, length, 248), nullptr) << length;
}

// A round that claims 4,294,967,295 tables followed by one table: the message is refused once
// the data runs out, without sizing anything by the claim.
TEST_F(LobbyTournaments, RoundClaimingHugeTableCountIsRefused)
{
    Bytes bytes = cattest::bytesOf(*cattest::create(kLobbyTournamentInfo), 248);
    ASSERT_EQ(bytes[bytes.size() - 2], 0);  // the rounds count ends the message
    bytes.resize(bytes.size() - 2);
    // One round: kind 1, round 1, tournament 900, five zero counters, 4,294,967,295 tables.
    const Bytes round = {1, 0, 1, 1, 0, 0, 0, 0x84, 0x03, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    bytes.insert(bytes.end(), round.begin(), round.end());
    const Bytes table = {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), table.begin(), table.end());
    std::string error;
    EXPECT_EQ(cattest::readBack(bytes, bytes.size(), 248, &error), nullptr);
    EXPECT_EQ(error, "stream failed");
}

// Older peers: the player records follow the message's version (no initialFundsForShow at 237).
TEST_F(LobbyTournaments, TournamentPlayersAtOlderVersions)
{
    auto message = cattest::create(kTournamentPlayers);
    message->holderAs<RecordListHolder<CPlayerInTournamentInfo>>("players").append(entry(7));
    message->holderAs<RecordListHolder<CPlayerInTournamentInfo>>("ownPlayers").append(entry(7));
    for (std::uint32_t version : {193u, 229u, 237u, 238u, 248u})
    {
        SCOPED_TRACE(version);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, version, &fits);
        ASSERT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& got = copy->holderAs<RecordListHolder<CPlayerInTournamentInfo>>("players");
        ASSERT_EQ(got.count(), 1u);
        EXPECT_EQ(got.at(0).m_initialFundsForShow, version >= 238 ? 3000 : 0);
        EXPECT_EQ(copy->holderAs<RecordListHolder<CPlayerInTournamentInfo>>("ownPlayers").count(),
                  version >= 230 ? 1u : 0u);
    }
}

// Tournament passwords print as "***" whatever their length, and travel unchanged.
TEST_F(LobbyTournaments, PasswordsAreMasked)
{
    for (std::uint32_t type : {101u, 45u, 102u})
    {
        SCOPED_TRACE(type);
        auto message = cattest::create(type);
        auto shortOne = cattest::create(type);
        message->valueHolder<CStringUtf8>("password").setValue("letmein-2026");
        shortOne->valueHolder<CStringUtf8>("password").setValue("x");
        const std::string text = str(message->toString(248));
        EXPECT_EQ(text.find("letmein"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  password=***"), std::string::npos) << text;
        std::string other = str(shortOne->toString(248));
        EXPECT_EQ(text.substr(text.find('\n')), other.substr(other.find('\n')));
        EXPECT_NE((str(cattest::create(type)->toString(248)) + "\n").find("\n  password=\n"), std::string::npos);

        const Bytes bytes = cattest::bytesOf(*message, 248);
        const auto copy = cattest::readBack(bytes, bytes.size(), 248);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("password").value()), "letmein-2026");
        EXPECT_EQ(str(message->descriptor().fields()[message->descriptor().fieldIndex("password")]->typeName()),
                  "string");
    }
}

}  // namespace

}  // namespace zad_lobby_tournaments_test
