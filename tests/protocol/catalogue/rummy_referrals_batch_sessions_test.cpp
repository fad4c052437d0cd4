#include <gtest/gtest.h>

#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_referrals_batch_sessions_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CBatchTransactionItem;
using Poker::CMessageFactory;
using Poker::CTbtHistoryInfoForTable;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
using UIntListHolder = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;

constexpr std::uint32_t kEntityGroupUpdated = 671;
constexpr std::uint32_t kTbtTablesHistory = 621;
constexpr std::uint32_t kBatchResponse = 633;

class RummyReferralsBatchSessions : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string fieldBytesOf(const Poker::CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

TEST_F(RummyReferralsBatchSessions, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::rummyReferralsBatchSessionsGroup();
    EXPECT_EQ(group.messageCount, 34u);
    EXPECT_EQ(group.fieldCount, 107u);
    EXPECT_EQ(group.messages[0].type, 611u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 671u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

// The id lists of EntityGroupUpdatedCallback travel from 199.
TEST_F(RummyReferralsBatchSessions, EntityGroupListsFrom199)
{
    auto message = cattest::create(kEntityGroupUpdated);
    message->uintHolder("entityGroupId").setValue(3);
    message->holderAs<UIntListHolder>("addedItemIds").append(7);
    message->holderAs<UIntListHolder>("deletedItemIds").append(9);
    const struct
    {
        std::uint32_t version;
        const char* bytes;
    } cases[] = {
        {198, "03 00 00 00 00 00 00 00"},
        {199, "03 00 00 00 00 00 00 00 01 00 07 00 00 00 01 00 09 00 00 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(fieldBytesOf(*message, c.version), c.bytes);
        const Bytes bytes = cattest::bytesOf(*message, c.version);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), c.version, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(copy->holderAs<UIntListHolder>("addedItemIds").count(), c.version >= 199 ? 1u : 0u);
        EXPECT_EQ(copy->holderAs<UIntListHolder>("deletedItemIds").count(), c.version >= 199 ? 1u : 0u);
    }
}

// Time-based summaries and batch items travel whole inside their messages.
TEST_F(RummyReferralsBatchSessions, RecordsTravelWhole)
{
    CTbtHistoryInfoForTable table;
    table.m_tableId = 12;
    table.m_sumInsuranceFee = 4;
    table.m_playersInfo.resize(2);
    table.m_playersInfo[1].m_playerNick = "bob";
    auto history = cattest::create(kTbtTablesHistory);
    history->holderAs<RecordListHolder<CTbtHistoryInfoForTable>>("tables").append(table);
    for (std::uint32_t version : {201u, 202u})
    {
        const Bytes bytes = cattest::bytesOf(*history, version);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& tables = copy->holderAs<RecordListHolder<CTbtHistoryInfoForTable>>("tables");
        ASSERT_EQ(tables.count(), 1u);
        ASSERT_EQ(tables.at(0).m_playersInfo.size(), 2u);
        EXPECT_EQ(str(tables.at(0).m_playersInfo[1].m_playerNick), "bob");
        EXPECT_EQ(tables.at(0).m_sumInsuranceFee, version >= 202 ? 4 : 0);
    }

    CBatchTransactionItem item;
    item.m_playerId = 5;
    item.m_amount = -1;
    auto response = cattest::create(kBatchResponse);
    response->holderAs<RecordListHolder<CBatchTransactionItem>>("items").append(item);
    const Bytes bytes = cattest::bytesOf(*response, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<RecordListHolder<CBatchTransactionItem>>("items").at(0).m_amount, -1);
    EXPECT_NE(str(copy->toString(248)).find("CBatchTransactionItem( playerId=5, moneyType=80, amount=-1,"),
              std::string::npos);
}

// Game-server session tokens print as "***" and travel unchanged.
TEST_F(RummyReferralsBatchSessions, SessionTokensAreMasked)
{
    for (std::uint32_t type : {650u, 651u})
    {
        SCOPED_TRACE(type);
        auto message = cattest::create(type);
        message->valueHolder<CStringUtf8>("sessionAuth").setValue("tok-9f8e7d6c");
        const std::string text = str(message->toString(248));
        EXPECT_EQ(text.find("tok-9f8e"), std::string::npos) << text;
        EXPECT_NE(text.find("\n  sessionAuth=***"), std::string::npos) << text;
        const Bytes bytes = cattest::bytesOf(*message, 248);
        const auto copy = cattest::readBack(bytes, bytes.size(), 248);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("sessionAuth").value()), "tok-9f8e7d6c");
    }
}

}  // namespace

}  // namespace zad_rummy_referrals_batch_sessions_test
