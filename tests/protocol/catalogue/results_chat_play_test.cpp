#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/protocol_version.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_results_chat_play_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
namespace catalogue = Poker::catalogue;

using UIntListHolder = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
using IntListHolder = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kUnusedType = 70;

class ResultsChatPlay : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string sizeAt(std::uint32_t type, std::uint32_t version)
{
    const auto message = cattest::create(type);
    return std::to_string(cattest::bytesOf(*message, version).size());
}

// The body after the type and the id.
std::string fieldBytes(const CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

// A small group of its own, registered into a second registry: a removed field next to a kept
// one, and a list of animation events.
constexpr catalogue::CMessageRow kProbeMessages[] = {{kUnusedType, "Probe", 3}};
constexpr catalogue::CFieldRow kProbeFields[] = {
    catalogue::field(catalogue::kUInt, "gone").removedSince(204),
    catalogue::field(catalogue::kUInt, "kept").byDefault(7),
    catalogue::field(catalogue::kRecordList<Poker::CAnimationEvent>, "events"),
};
constexpr catalogue::CCatalogueGroup kProbeGroup{"probe", kProbeMessages, 1, kProbeFields, 3, ""};

// PlayEx with a card index list whose count says `count` and whose elements are all there.
Bytes playExWithIndexes(std::uint32_t count)
{
    Bytes bytes = {0x33, 0x01, 1, 0, 0, 0, 9, 0, 0, 0, 0x05, 0x00};
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    for (std::uint32_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(i & 0xFF), 0, 0, 0});
    bytes.insert(bytes.end(), {2, 0, 0, 0});
    return bytes;
}

std::string readOutcome(const Bytes& bytes, std::uint32_t version)
{
    std::string error;
    const auto message = cattest::readBack(bytes, bytes.size(), version, &error);
    if (message == nullptr)
        return error;
    return "read, " + std::to_string(message->holderAs<IntListHolder>("cardIndexes").count()) + " indexes";
}

TEST_F(ResultsChatPlay, VersionGatesAndErrors)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"Result, empty text, peer 232", [] { return sizeAt(1, 232); }, "13"},
        {"Result, empty text, peer 233", [] { return sizeAt(1, 233); }, "17"},
        {"Result fields at 232", [] { return fieldBytes(*cattest::create(1), 232); }, "00 00 00 00 00 00 00"},
        {"Result fields at 233", [] { return fieldBytes(*cattest::create(1), 233); },
         "00 00 00 00 00 FF FF FF FF 00 00"},
        {"SitDown at 228, no playerCommands", [] { return sizeAt(11, 228); }, "40"},
        {"SitDown at 229, playerCommands", [] { return sizeAt(11, 229); }, "42"},
        {"GetTablesList at 235", [] { return sizeAt(15, 235); }, "7"},
        {"GetTablesList at 236", [] { return sizeAt(15, 236); }, "8"},
        {"Logout", [] { return sizeAt(5, 248); }, "6"},
        {"GameServerSoftLogout", [] { return sizeAt(638, 0); }, "6"},
        {"unknown field",
         [] { return cattest::errorOf([] { cattest::create(1)->uintHolder("nope"); }); },
         "ERROR: unknown field: Result.nope"},
        {"deleted field",
         [] {
             CMessageFactory registry;
             catalogue::registerGroup(registry, kProbeGroup);
             return cattest::errorOf([&] { registry.createMessage(nullptr, kUnusedType)->uintHolder("gone"); });
         },
         "ERROR: deleted field: Probe.gone"},
        {"type registered twice",
         [] {
             CMessageFactory registry;
             return cattest::errorOf([&] { catalogue::registerGroup(registry, catalogue::resultsChatPlayGroup()); });
         },
         "ERROR: Message type already exists!!!"},
        {"unused type 70", [] { return cattest::errorOf([] { cattest::create(kUnusedType); }); },
         "ERROR: Trying create message of unknown type"},
        {"list of 10,000", [] { return readOutcome(playExWithIndexes(10000), 248); }, "read, 10000 indexes"},
        {"list of 10,001", [] { return readOutcome(playExWithIndexes(10001), 248); },
         "ERROR: The maximum length of serialized vector exceed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A removed field travels to older peers only; a default from the table reaches new messages.
TEST_F(ResultsChatPlay, RemovedFieldTravelsBelowItsVersion)
{
    CMessageFactory registry;
    catalogue::registerGroup(registry, kProbeGroup);
    const auto probe = registry.createMessage(nullptr, kUnusedType);
    EXPECT_EQ(fieldBytes(*probe, 203), "00 00 00 00 07 00 00 00 00 00");
    EXPECT_EQ(fieldBytes(*probe, 204), "07 00 00 00 00 00");
}

// A type-15 event keeps its table message through a copy made over the wire.
TEST_F(ResultsChatPlay, CloneKeepsTheTableMessageOfAnEvent)
{
    CMessageFactory registry;
    catalogue::registerGroup(registry, kProbeGroup);
    const auto probe = registry.createMessage(nullptr, kUnusedType);
    Poker::CAnimationEvent event(Poker::CAnimationEvent::kTableMessage);
    event.m_tableMessage = "Hand #7 starts";
    probe->holderAs<RecordListHolder<Poker::CAnimationEvent>>("events").append(event);

    const auto copy = probe->clone();
    const auto& events = copy->holderAs<RecordListHolder<Poker::CAnimationEvent>>("events");
    ASSERT_EQ(events.count(), 1u);
    EXPECT_EQ(events.at(0).m_tableMessage, "Hand #7 starts");
    EXPECT_EQ(events.at(0).m_type, Poker::CAnimationEvent::kTableMessage);
}

// A game state with its events, copied through the wire (as a message clone is) and read back
// at 248: the table message of a type-15 event and the mnemonics of a pot event survive.
TEST_F(ResultsChatPlay, GameStateWithEventsSurvivesCloneAndWire)
{
    auto message = cattest::create(22);
    Poker::CClientGameState state(6);
    state.gameId = 77;
    state.tableId = 5;
    message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").setValue(state);
    Poker::CAnimationEvent announce(Poker::CAnimationEvent::kTableMessage);
    announce.m_tableMessage = "Hand #7 starts";
    Poker::CAnimationEvent pot(Poker::CAnimationEvent::kPotToPlayer);
    pot.m_seatIdx = 2;
    pot.m_funds = 500;
    pot.m_highCMnemoU = "UB";
    auto& events = message->holderAs<RecordListHolder<Poker::CAnimationEvent>>("events");
    events.append(announce);
    events.append(pot);
    message->uintHolder("fastFoldRealTableId").setValue(9);

    const auto clone = message->clone();
    bool fits = false;
    const Bytes bytes = cattest::bytesOf(*message, 248, &fits);
    ASSERT_TRUE(fits);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    for (const CMessage* result : {clone.get(), copy.get()})
    {
        const auto& got = result->holderAs<RecordListHolder<Poker::CAnimationEvent>>("events");
        ASSERT_EQ(got.count(), 2u);
        EXPECT_EQ(got.at(0).m_tableMessage, "Hand #7 starts");
        EXPECT_TRUE(got.at(1).isUncalledBet());
        EXPECT_EQ(got.at(1).m_funds, 500);
        EXPECT_EQ(result->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value().gameId, 77u);
        EXPECT_EQ(result->uintHolder("fastFoldRealTableId").value(), 9u);
        EXPECT_NO_THROW(result->toString(248));
    }
    EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, 248)), cattest::hex(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(cattest::readBack(bytes, length, 248), nullptr) << length;
}

struct CSecretCase
{
    std::uint32_t type;
    std::vector<std::pair<const char*, const char*>> secrets;
};

// Filled login and seat requests print every secret as "***", whatever its length, while the
// wire carries the values and the fields keep their type names.
TEST_F(ResultsChatPlay, SecretsNeverShowInTexts)
{
    const CSecretCase cases[] = {
        {4, {{"password", "hunter22"}, {"oldAuth", "old-token-QX"}, {"tfaAuth", "482913"}}},
        {71, {{"clientAuth", "session-auth-ZK"}}},
        {72, {{"clientAuth", "failed-auth-WV"}}},
        {59, {{"clientAuth", "verify-auth-JM"}, {"password", "pa55word"}, {"oldAuth", "verify-old-RT"}}},
        {11, {{"password", "tablepass9"}}},
        {9, {{"password", "selectpw"}}},
        {668, {{"password", "subscribepw"}}},
        {12, {{"password", "waitlistpw"}}},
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
            const auto* field = message->descriptor().fields()[message->descriptor().fieldIndex(secret.first)];
            EXPECT_TRUE(str(field->typeName()) == "string" || str(field->typeName()) == "PasswordString");
        }
        const std::string text = str(message->toString(248));
        for (const auto& secret : c.secrets)
        {
            EXPECT_EQ(text.find(secret.second), std::string::npos) << text;
            EXPECT_NE(text.find(std::string("\n  ") + secret.first + "=***"), std::string::npos) << text;
        }
        // No length either: a one-character secret prints the same (the size in the header aside).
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

TEST_F(ResultsChatPlay, EmptySecretPrintsEmpty)
{
    const auto login = cattest::create(4);
    const std::string text = str(login->toString(248));
    EXPECT_NE(text.find("\n  password=\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  oldAuth=\n"), std::string::npos) << text;
}

// Filled messages with lists and records travel whole at 248 and print.
TEST_F(ResultsChatPlay, FilledMessagesRoundTrip)
{
    auto chat = cattest::create(0);
    chat->uintHolder("tableId").setValue(77);
    Poker::CChatMessageInfo line;
    line.m_author = "Ann";
    line.m_message = "gl all";
    line.m_messageType = 3;
    chat->holderAs<RecordListHolder<Poker::CChatMessageInfo>>("chatMessage").append(line);
    chat->holderAs<RecordListHolder<Poker::CChatMessageInfo>>("chatMessage").append(line);

    auto sitDown = cattest::create(11);
    sitDown->holderAs<UIntListHolder>("playerCommands").setValues({3, 4, 5});
    sitDown->valueHolder<long long>("cash").setValue(123456789);

    auto verified = cattest::create(71);
    Poker::CPlayerInfo player;
    player.m_id = 42;
    player.m_nick = "ace";
    player.m_avatar = 300;
    verified->holderAs<Poker::CSelfHolder<Poker::CPlayerInfo>>("info").setValue(player);

    auto tables = cattest::create(24);
    Poker::CTableInfo table;
    table.m_id = 5;
    tables->holderAs<RecordListHolder<Poker::CTableInfo>>("tables").append(table);

    auto state = cattest::create(23);
    Poker::CTablePlayerInfo seat;
    seat.m_playerNick = "bob";
    state->holderAs<RecordListHolder<Poker::CTablePlayerInfo>>("seats").append(seat);

    auto server = cattest::create(50);
    Poker::CServerInfo info;
    info.m_host = "game.example";
    info.m_gameTypes = {'H', 'O'};
    server->holderAs<Poker::CSelfHolder<Poker::CServerInfo>>("info").setValue(info);

    for (const auto* message : {chat.get(), sitDown.get(), verified.get(), tables.get(), state.get(), server.get()})
    {
        SCOPED_TRACE(str(message->descriptor().name()));
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, 248, &fits);
        ASSERT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, 248)), cattest::hex(bytes));
        EXPECT_EQ(str(copy->toString(248)), str(message->toString(248)));
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(cattest::readBack(bytes, length, 248), nullptr) << length;
    }
}

// Counts and lengths that promise more than the body holds fail the stream without reserving
// what they promise; text that is not UTF-8 is refused.
TEST_F(ResultsChatPlay, LyingCountsAndBadTextAreRefused)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"TablesList promising 10,000 tables", {0x18, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 1, 2, 3}, "stream failed"},
        {"Chat promising 9,999 lines", {0x00, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x27, 0}, "stream failed"},
        {"Result text longer than the body", {0x01, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 'a'}, "stream failed"},
        {"Result text not UTF-8", {0x01, 0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00, 0xC3, 0x28},
         "invalid"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(cattest::readBack(c.bytes, c.bytes.size(), 0, &error), nullptr) << c.what;
        if (c.expected == "invalid")
            EXPECT_FALSE(error.empty()) << c.what;
        else
            EXPECT_EQ(error, c.expected) << c.what;
    }
}

}  // namespace

}  // namespace zad_results_chat_play_test
