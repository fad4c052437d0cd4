#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_tables_history_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CHandHistoryRec;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
using IntListHolder = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kTournamentState = 132;
constexpr std::uint32_t kGetHandsHistory = 138;
constexpr std::uint32_t kHandsHistory = 139;
constexpr std::uint32_t kTransactions = 143;
constexpr std::uint32_t kRulesConfig = 154;
constexpr std::uint32_t kRulesConfigRequest = 300;
constexpr std::uint32_t kRndBlockResponse = 156;
constexpr std::uint32_t kPlayerCommand = 161;

class PlayerTablesHistory : public ::testing::Test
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

std::unique_ptr<CMessage> playerCommand()
{
    auto message = cattest::create(kPlayerCommand);
    message->uintHolder("tableId").setValue(7);
    message->valueHolder<int>("command").setValue('B');
    message->holderAs<IntListHolder>("cardIndexes").setValues({1});
    message->valueHolder<long long>("amount1").setValue(5);
    message->valueHolder<long long>("amount2").setValue(-3);
    return message;
}

CHandHistoryRec handRow(std::uint32_t gameId)
{
    CHandHistoryRec row;
    row.m_gameId = gameId;
    row.m_tableId = 12;
    row.m_tableName = "Oak";
    row.m_tablePot = 900;
    row.m_tableFlags = 5;
    row.m_handCards.assign({48, 49});
    row.m_gameType = 'H';
    row.m_potType = 'P';
    row.m_winners = {"A", "B"};
    return row;
}

TEST_F(PlayerTablesHistory, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::playerTablesHistoryGroup();
    EXPECT_EQ(group.messageCount, 55u);
    EXPECT_EQ(group.fieldCount, 175u);
    EXPECT_EQ(group.messages[0].type, kTournamentState);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 171u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), "63cfcc0a5c8af559969b11dd924f7a4692044463") << listing;
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest);
}

TEST_F(PlayerTablesHistory, VersionGates)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const std::string levels = std::to_string(Poker::CLevelsConfig().size(248));
    const Case cases[] = {
        {"PlayerCommand at 209", [] { return sizeAt(kPlayerCommand, 209); }, "17"},
        {"PlayerCommand at 210", [] { return sizeAt(kPlayerCommand, 210); }, "18"},
        {"PlayerCommand at 211", [] { return sizeAt(kPlayerCommand, 211); }, "19"},
        {"PlayerCommand fields at 209, no amounts", [] { return fieldBytes(*playerCommand(), 209); },
         "07 00 00 00 42 00 00 00 00 01 00 01 00 00 00"},
        {"PlayerCommand fields at 210, amount1", [] { return fieldBytes(*playerCommand(), 210); },
         "07 00 00 00 42 00 00 00 00 01 00 01 00 00 00 05"},
        {"PlayerCommand fields at 211, both amounts", [] { return fieldBytes(*playerCommand(), 211); },
         "07 00 00 00 42 00 00 00 00 01 00 01 00 00 00 05 23"},
        {"TournamentState", [] { return sizeAt(kTournamentState, 248); }, "35"},
        {"GetHandsHistory", [] { return sizeAt(kGetHandsHistory, 248); }, "18"},
        {"HandsHistory without rows", [] { return sizeAt(kHandsHistory, 248); }, "12"},
        {"RulesConfigRequest has no fields", [] { return sizeAt(kRulesConfigRequest, 0); }, "6"},
        {"RulesConfig carries the built-in records", [] { return sizeAt(kRulesConfig, 248); },
         std::to_string(6 + 2897 + Poker::CLevelsConfig().size(248))},
        {"RndBlockResponse without blocks", [] { return sizeAt(kRndBlockResponse, 248); }, "8"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A peer of 210 sends amount1 but not amount2, which a new message keeps at 0.
TEST_F(PlayerTablesHistory, PlayerCommandFromAnOlderPeer)
{
    const Bytes bytes = cattest::bytesOf(*playerCommand(), 210);
    const auto back = cattest::readBack(bytes, bytes.size(), 210);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->valueHolder<long long>("amount1").value(), 5);
    EXPECT_EQ(back->valueHolder<long long>("amount2").value(), 0);
}

// Hand rows travel whole inside HandsHistory, each by its own version gates.
TEST_F(PlayerTablesHistory, HandsHistoryRoundTrip)
{
    for (std::uint32_t version : {231u, 234u, 235u, 248u})
    {
        SCOPED_TRACE(version);
        auto message = cattest::create(kHandsHistory);
        message->uintHolder("srcMsgId").setValue(99);
        auto& recs = message->holderAs<RecordListHolder<CHandHistoryRec>>("recs");
        recs.append(handRow(1));
        recs.append(handRow(2));
        const Bytes bytes = cattest::bytesOf(*message, version);
        const auto back = cattest::readBack(bytes, bytes.size(), version);
        ASSERT_NE(back, nullptr);
        const auto& rows = back->holderAs<RecordListHolder<CHandHistoryRec>>("recs");
        ASSERT_EQ(rows.count(), 2u);
        EXPECT_EQ(rows.at(1).m_gameId, 2u);
        EXPECT_EQ(rows.at(1).m_tablePot, version >= 232 ? 900 : 0);
        EXPECT_EQ(rows.at(1).m_tableFlags, version >= 235 ? 5u : 0u);
        CHandHistoryRec expected = handRow(1);
        expected.m_tablePot = version >= 232 ? 900 : 0;
        expected.m_tableFlags = version >= 235 ? 5 : 0;
        EXPECT_EQ(str(rows.at(0).toString(version)), str(expected.toString(version)));
    }
}

// A row whose winner count runs past the data makes the whole message refused.
TEST_F(PlayerTablesHistory, HandsHistoryWithAHugeWinnerCountIsRefused)
{
    auto message = cattest::create(kHandsHistory);
    message->holderAs<RecordListHolder<CHandHistoryRec>>("recs").append(CHandHistoryRec());
    Bytes bytes = cattest::bytesOf(*message, 248);
    bytes.pop_back();
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x01, 0x00, 'Z'});
    std::string error;
    EXPECT_EQ(cattest::readBack(bytes, bytes.size(), 248, &error), nullptr);
    EXPECT_EQ(error, "stream failed");
}

TEST_F(PlayerTablesHistory, RulesConfigCarriesBothRecords)
{
    auto message = cattest::create(kRulesConfig);
    Poker::CLevelsConfig levels;
    levels.m_tables.push_back({"Turbo", {{10, 1}}});
    message->holderAs<Poker::CSelfHolder<Poker::CLevelsConfig>>("levelsConfig").setValue(levels);
    const Bytes bytes = cattest::bytesOf(*message, 248);
    const auto back = cattest::readBack(bytes, bytes.size(), 248);
    ASSERT_NE(back, nullptr);
    const auto& readLevels = back->holderAs<Poker::CSelfHolder<Poker::CLevelsConfig>>("levelsConfig").value();
    ASSERT_EQ(readLevels.m_tables.size(), 2u);
    EXPECT_EQ(readLevels.levelsForTable("Turbo").at(0), (Poker::LevelStakes{10, 1}));
    const std::string text = str(back->toString(248));
    EXPECT_NE(text.find("CPrizeConfig((Default placeRanges=21, sizeRanges=15, tournamentTypes=0))"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("CLevelsConfig( numberOfLevelTables=2)"), std::string::npos) << text;
}

// The transaction list prints each row; an odd kind byte prints as an escape.
TEST_F(PlayerTablesHistory, TransactionsText)
{
    auto message = cattest::create(kTransactions);
    Poker::CTransHistoryRec row;
    row.m_type = -23;
    message->holderAs<RecordListHolder<Poker::CTransHistoryRec>>("recs").append(row);
    const std::string text = str(message->toString(248));
    EXPECT_NE(text.find("type=\\xE9, subType=0"), std::string::npos) << text;
}

}  // namespace

}  // namespace zad_player_tables_history_test
