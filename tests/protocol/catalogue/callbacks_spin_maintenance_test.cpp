/*
 * Compares four groups of catalogue messages with fixed expectations: their counts, type ranges
 * and listing digests, the bytes of default messages on both sides of version gates, and messages
 * that travel out and back. A test creates a message by its type number, fills fields through
 * typed holders, writes it for a chosen protocol version and reads the bytes back; a null result
 * means that the reader refused them. The byte checks compare hex text with the part before the
 * fields cut off. The value text converters are set up once, before the first test of the suite
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_callbacks_spin_maintenance_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CGameDoneCallback;
using Poker::CGameDoneCallbackParticipation;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
// The holder type that holderAs must be given for a list of records R; a seat list uses another
// serializer and so has its own alias.
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
using SeatListHolder = Poker::CVecHolder<Poker::CClientSeat, Poker::CSerializerAsNonObject>;

constexpr std::uint32_t kGameDoneCallback = 201;
constexpr std::uint32_t kClientSeatsForReplay = 231;

class CallbacksSpinMaintenance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Drops the first six bytes, which precede the fields, so a message without fields gives an empty
// string. Every field keeps its default, so the result depends only on the type and the version.
std::string fieldBytesOf(std::uint32_t type, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(*cattest::create(type), version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

// zeros(3) gives "00 00 00", in the same spacing as the expected strings written by hand.
std::string zeros(std::size_t count)
{
    return cattest::hex(Bytes(count, 0));
}

std::string join(std::initializer_list<std::string> pieces)
{
    std::string text;
    for (const std::string& piece : pieces)
    {
        // An empty piece, such as zeros(0), is skipped; otherwise it would leave a doubled or
        // leading space and the comparison would fail.
        if (piece.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += piece;
    }
    return text;
}

TEST_F(CallbacksSpinMaintenance, GroupsMatchTheirTables)
{
    struct Case
    {
        const Poker::catalogue::CCatalogueGroup& group;
        std::size_t messages;
        std::size_t fields;
        std::uint32_t firstType;
        std::uint32_t lastType;
    };
    const Case cases[] = {
        {Poker::catalogue::rebuysServerListsCallbacksGroup(), 51, 220, 176, 231},
        {Poker::catalogue::gameSeatCallbacksCouponsGroup(), 49, 185, 201, 273},
        {Poker::catalogue::cooperativeBlocksSpinTournamentsGroup(), 39, 159, 344, 409},
        {Poker::catalogue::maintenanceLimitsCurrenciesGroup(), 45, 97, 394, 456},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group.title);
        // The counts and end types point quickly to a message added or lost; the digest below also
        // catches a change that leaves them all the same, such as a renamed field. On a mismatch
        // the whole listing is printed for comparison.
        EXPECT_EQ(c.group.messageCount, c.messages);
        EXPECT_EQ(c.group.fieldCount, c.fields);
        EXPECT_EQ(c.group.messages[0].type, c.firstType);
        EXPECT_EQ(c.group.messages[c.group.messageCount - 1].type, c.lastType);
        const std::string listing = cattest::listingOf(CMessageFactory::instance(), c.group);
        EXPECT_EQ(cattest::sha1Hex(listing), c.group.listingDigest) << listing;
    }
}

// The body bytes of default messages on both sides of each gate: which fields travel, and the
// defaults that they carry.
TEST_F(CallbacksSpinMaintenance, VersionGatesAndDefaults)
{
    // A 32-bit -1, which is how the cause codes start out; any other default would show as
    // different bytes.
    const std::string minusOne = "FF FF FF FF";
    struct Case
    {
        const char* what;
        std::uint32_t type;
        std::uint32_t version;
        std::string expected;
    };
    // Cases come mostly in pairs around a gate, and the lengths tell what joined.
    // RebuyNotification grows from 17 to 23 bytes at 233: two more zeros for an empty string's
    // length and four bytes of -1. In GetExtraChipsResult the code sits in the middle, 11 + 4 +
    // 10. ClientPlayNowRequest shrinks from 6 bytes to 3 at 187, and version 0 still gives the
    // old, longer form. 5F is the character '_'.
    const Case cases[] = {
        {"RebuyNotification without the cash cause", 177, 232, zeros(17)},
        {"RebuyNotification: getCashCause, getCashCauseCode -1", 177, 233, join({zeros(19), minusOne})},
        {"GetExtraChipsResult without causeCode", 179, 232, zeros(21)},
        {"GetExtraChipsResult: causeCode -1", 179, 233, join({zeros(11), minusOne, zeros(10)})},
        {"ExternalMoneyGetCashResult without causeCode", 251, 232, zeros(7)},
        {"ExternalMoneyGetCashResult: causeCode -1", 251, 233, join({zeros(7), minusOne})},
        {"PlayerInTournamentStatusNotification before the count-down flag", 182, 247, zeros(50)},
        {"PlayerInTournamentStatusNotification: count-down on by default", 182, 248,
         join({zeros(39), "01", zeros(11)})},
        {"TableSitDownBuyInRangeRequest without the entry", 191, 230, zeros(4)},
        {"TableSitDownBuyInRangeRequest with playerEntryIdx", 191, 231, zeros(8)},
        {"PlayerUnregisteredFromTournamentCallback without external ids", 317, 212, zeros(12)},
        {"PlayerUnregisteredFromTournamentCallback with external ids", 317, 213, zeros(16)},
        {"TournamentPlayerRegisterResultCallback at 212", 257, 212, zeros(15)},
        {"TournamentPlayerRegisterResultCallback at 225", 257, 225, zeros(19)},
        {"TournamentPlayerRegisterResultCallback: registeringType '_'", 257, 226, join({zeros(19), "5F", zeros(4)})},
        {"PlayerWinInTournamentCallback at 225", 255, 225, zeros(19)},
        {"PlayerWinInTournamentCallback: external ids and wonTicket", 255, 226, zeros(24)},
        {"PlayerLeaveTableCallback at 227", 234, 227, zeros(13)},
        {"PlayerLeaveTableCallback with external ids", 234, 228, zeros(17)},
        {"PlayerSeatedDownCallback at 227", 269, 227, zeros(12)},
        {"PlayerSeatedDownCallback with external ids", 269, 228, zeros(16)},
        {"RegisterInSpinTournamentsRequest at 214", 364, 214, zeros(7)},
        {"RegisterInSpinTournamentsRequest: prizeTableName", 364, 215, zeros(9)},
        {"RegisterInSpinTournamentsRequest at 221", 364, 221, zeros(9)},
        {"RegisterInSpinTournamentsRequest: conversion, rate 100000, precision 5", 364, 222,
         join({zeros(9), "00", zeros(4), "40 35 0C", "05 00 00 00"})},
        {"ClientPlayNowRequest before the version is known", 267, 0, zeros(6)},
        {"ClientPlayNowRequest at 186", 267, 186, zeros(6)},
        {"ClientPlayNowRequest: strategy and withSitdown only", 267, 187, zeros(3)},
        {"LobbySessionDisconnectedCallback", 456, 248, zeros(8)},
        {"MaintenanceCheck has no fields", 394, 248, ""},
    };
    // Expectations and not assertions, so one failing row does not hide the others; the text names
    // the row.
    for (const Case& c : cases)
        EXPECT_EQ(fieldBytesOf(c.type, c.version), c.expected) << c.what;
}

// A play-now request read from an old peer keeps the three removed fields, which cannot be
// addressed by name.
TEST_F(CallbacksSpinMaintenance, PlayNowRemovedFields)
{
    auto message = cattest::create(267);
    // Asking for a removed field by name raises an error that says it was deleted, not merely that
    // it is unknown.
    for (const char* name : {"gameType", "moneyType", "cashAmount"})
        EXPECT_EQ(cattest::errorOf([&] { message->descriptor().fieldIndex(name); }),
                  std::string("ERROR: deleted field: ClientPlayNowRequest.") + name);
    message->valueHolder<CStringUtf8>("strategy").setValue("fast");
    message->valueHolder<bool>("withSitdown").setValue(true);
    const Bytes at187 = cattest::bytesOf(*message, 187);
    // A two-byte length with the low byte first (04 00), the four letters of "fast", then 01 for
    // true: nothing of the removed fields is written at 187.
    EXPECT_EQ(cattest::hex(Bytes(at187.begin() + 6, at187.end())), "04 00 66 61 73 74 01");
    std::string error;
    const auto copy = cattest::readBack(at187, at187.size(), 187, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("strategy").value()), "fast");
    // A reader at 186 still expects the removed fields, so the same bytes are refused; writer and
    // reader must agree on the version.
    EXPECT_EQ(cattest::readBack(at187, at187.size(), 186), nullptr);
}

// Activation codes and session tokens print as "***" whatever their length.
TEST_F(CallbacksSpinMaintenance, SecretsAreMasked)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {249, "activationCode"}, {275, "activationCode"}, {326, "activationCode"}, {382, "auth"}, {456, "auth"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " " + c.second);
        // The one-character secret shows that the mask does not follow the length. It also means
        // that the printed text may not contain an "x" anywhere, so a message with that letter in
        // its name or in another field would not fit this table.
        for (const char* secret : {"A7-QZ-s3cr3t-9", "x"})
        {
            auto message = cattest::create(c.first);
            message->valueHolder<CStringUtf8>(c.second).setValue(secret);
            const std::string text = str(message->toString(248));
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
            // The line break and indent in front tie the match to the start of a field line, so a
            // longer name that merely ends the same way does not count.
            EXPECT_NE(text.find(std::string("\n  ") + c.second + "=***"), std::string::npos) << text;

            // The value itself travels unchanged.
            const Bytes bytes = cattest::bytesOf(*message, 248);
            std::string error;
            const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
            ASSERT_NE(copy, nullptr) << error;
            EXPECT_EQ(str(copy->valueHolder<CStringUtf8>(c.second).value()), secret);
        }
    }
}

TEST_F(CallbacksSpinMaintenance, NameRegisteredTwiceFindsTheLaterType)
{
    const CMessageFactory& factory = CMessageFactory::instance();
    // Types 210 and 371 share this name. The lookup by name gives 371, recognised by its email
    // field, while 210 can be reached only by its number.
    const Poker::CMessageDescriptor* byName = factory.findDescriptor(CStringUtf8("GetPlayerIdByNick"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type(), 371u);
    EXPECT_TRUE(byName->hasField("email"));
    const Poker::CMessageDescriptor* older = factory.findDescriptor(210);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(str(older->name()), "GetPlayerIdByNick");
    EXPECT_TRUE(older->hasField("playerNick"));
    EXPECT_FALSE(older->hasField("email"));
}

// Finished games with their participants travel whole in GameDoneCallback; a damaged
// participation count refuses the message.
TEST_F(CallbacksSpinMaintenance, GameDoneCallbackCarriesGames)
{
    auto message = cattest::create(kGameDoneCallback);
    CGameDoneCallback game;
    game.m_gameId = 31;
    // A quarter is exact in binary, so it prints as 0.25 without rounding digits.
    game.m_rakePart = 0.25;
    CGameDoneCallbackParticipation participant;
    participant.m_playerId = 77;
    participant.m_externalId = "ext-77";
    game.m_participations.push_back(participant);
    // The same participant twice: two records of equal size, which the offset computed further
    // down depends on.
    game.m_participations.push_back(participant);
    message->holderAs<RecordListHolder<CGameDoneCallback>>("games").append(game);

    const Bytes bytes = cattest::bytesOf(*message, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    const auto& games = copy->holderAs<RecordListHolder<CGameDoneCallback>>("games");
    ASSERT_EQ(games.count(), 1u);
    ASSERT_EQ(games.at(0).m_participations.size(), 2u);
    EXPECT_EQ(str(games.at(0).m_participations[1].m_externalId), "ext-77");
    const std::string text = str(copy->toString(248));
    EXPECT_NE(text.find("CGameDoneCallback gameId=31,"), std::string::npos) << text;
    EXPECT_NE(text.find("rakePart=0.25,"), std::string::npos) << text;
    // The nested list prints its count first and then each record on a line of its own, with its
    // index.
    EXPECT_NE(text.find("participations=2\n[0] (playerId=77, externalId=ext-77,"), std::string::npos) << text;

    // The count byte of the game sits right before the first participation.
    Bytes damaged = bytes;
    // The game is the last thing in the message and its participations are the last thing in the
    // game. Going back from the end over two records and one more byte lands on the count.
    const std::size_t countAt = bytes.size() - 2 * participant.size(248) - 1;
    // Proves that the offset is right before the byte is changed; if a field were added after the
    // participations, the test would stop here instead of damaging some other byte.
    ASSERT_EQ(damaged[countAt], 2);
    // Only this byte changes and the length stays the same, so the refusal comes from the count
    // and not from cut-off data.
    damaged[countAt] = 0x80;
    EXPECT_EQ(cattest::readBack(damaged, damaged.size(), 248), nullptr);
}

// Client seats for a replay travel as a list of seats, each with its marker.
TEST_F(CallbacksSpinMaintenance, SeatsForReplay)
{
    auto message = cattest::create(kClientSeatsForReplay);
    const auto* field = message->descriptor().fields().at(message->descriptor().fieldIndex("seats"));
    // typeName gives a C string, so the text is compared and not the pointer.
    EXPECT_STREQ(field->typeName(), "CClientSeatList");
    auto& seats = message->holderAs<SeatListHolder>("seats");
    seats.append(Poker::CClientSeat());
    seats.append(Poker::CClientSeat());
    const Bytes bytes = cattest::bytesOf(*message, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<SeatListHolder>("seats").count(), 2u);
    // Writing the copy again must give the same bytes, which covers everything that a seat writes
    // without naming its fields.
    EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, 248)), cattest::hex(bytes));
}

}  // namespace

}  // namespace zad_callbacks_spin_maintenance_test
