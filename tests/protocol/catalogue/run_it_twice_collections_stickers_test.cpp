/*
 * Checks one catalogue group: its table totals and listing digest, a flag that starts at version
 * 240, a list of records, and password masking. The tests set fields by name on a fresh message
 * and write it at a chosen protocol version, or print it as text, then read the bytes back into a
 * second message and compare. Creating, writing and reading go through the cattest helpers. The
 * suite runs initValueTextConverters once before its first test.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/catalogue/secret_text_list_field_descriptor.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_run_it_twice_collections_stickers_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessageFactory;
using Poker::CSpinTournamentBankInfo;
using zad::base::CStringUtf8;
// The typename is required because Holder depends on R. Taking the type from the descriptor keeps
// the holderAs cast in step with what that descriptor creates.
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
using SecretListHolder = Poker::CVecHolder<CStringUtf8, Poker::CSecretTextElementSerializer>;

constexpr std::uint32_t kEndTournament = 699;
constexpr std::uint32_t kPrivateByPassword = 701;
constexpr std::uint32_t kTablesForServer = 704;
constexpr std::uint32_t kSpinBankOperation = 688;

class RunItTwiceCollectionsStickers : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(RunItTwiceCollectionsStickers, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::runItTwiceCollectionsStickersGroup();
    EXPECT_EQ(group.messageCount, 33u);
    EXPECT_EQ(group.fieldCount, 85u);
    // Types 674 to 717 span 44 numbers for 33 messages, so a type number can't serve as an index
    // into the table.
    EXPECT_EQ(group.messages[0].type, 674u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 717u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

// proposeRematch travels from 240: one byte more, read back only there.
TEST_F(RunItTwiceCollectionsStickers, RematchFrom240)
{
    auto message = cattest::create(kEndTournament);
    message->valueHolder<bool>("proposeRematch").setValue(true);
    // The size at 239 is the baseline without the flag: the loop expects the same size at 239 and
    // one byte more at 240.
    const std::size_t at239 = cattest::bytesOf(*message, 239).size();
    for (std::uint32_t version : {239u, 240u})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = cattest::bytesOf(*message, version);
        EXPECT_EQ(bytes.size(), at239 + (version >= 240 ? 1 : 0));
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        // At 239 the flag was not written, so the copy holds false although the source holds true.
        EXPECT_EQ(copy->valueHolder<bool>("proposeRematch").value(), version >= 240);
    }
}

TEST_F(RunItTwiceCollectionsStickers, SpinBanksTravelWhole)
{
    CSpinTournamentBankInfo bank;
    bank.m_id = 3;
    bank.m_pool = 1000;
    auto message = cattest::create(kSpinBankOperation);
    message->holderAs<RecordListHolder<CSpinTournamentBankInfo>>("spinBanks").append(bank);
    const Bytes bytes = cattest::bytesOf(*message, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<RecordListHolder<CSpinTournamentBankInfo>>("spinBanks").at(0).m_pool, 1000);
    // Only m_id and m_pool were set above, so moneyType and prizeTable in this text come from the
    // record's own defaults.
    EXPECT_NE(
        str(copy->toString(248)).find("CSpinTournamentBankInfo( id=3, moneyType=95, prizeTable=Default"),
        std::string::npos);
}

// The private tournament password and every table password of the server list print as "***"
// (an empty one as nothing) and travel unchanged.
TEST_F(RunItTwiceCollectionsStickers, PasswordsAreMasked)
{
    auto request = cattest::create(kPrivateByPassword);
    request->valueHolder<CStringUtf8>("password").setValue("s3cr3t-Value-QZ");
    const std::string requestText = str(request->toString(248));
    EXPECT_EQ(requestText.find("s3cr3t"), std::string::npos) << requestText;
    EXPECT_NE(requestText.find("\n  password=***"), std::string::npos) << requestText;

    auto tables = cattest::create(kTablesForServer);
    auto& passwords = tables->holderAs<SecretListHolder>("passwords");
    passwords.append(CStringUtf8("first-s3cr3t"));
    // The empty entry in the middle prints nothing after its arrow, yet it still counts towards
    // the three elements.
    passwords.append(CStringUtf8(""));
    passwords.append(CStringUtf8("x"));
    const std::string text = str(tables->toString(248));
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    EXPECT_NE(text.find("array[ 3 ]\n      [0] => ***\n      [1] => \n      [2] => ***"), std::string::npos)
        << text;

    const Bytes bytes = cattest::bytesOf(*tables, 248);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    const auto& back = copy->holderAs<SecretListHolder>("passwords");
    ASSERT_EQ(back.count(), 3u);
    EXPECT_EQ(str(back.at(0)), "first-s3cr3t");
    EXPECT_EQ(str(back.at(2)), "x");
    // Element 1 is not compared by value. Equal texts cover it, because a nonempty entry would
    // print as three asterisks.
    EXPECT_EQ(str(copy->toString(248)), text);
}

}  // namespace

}  // namespace zad_run_it_twice_collections_stickers_test
