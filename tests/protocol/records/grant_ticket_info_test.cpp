#include "protocol/records/grant_ticket_info.h"

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_grant_ticket_info_test
{

namespace
{

using Poker::CGrantTicketInfo;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(GrantTicketInfoTest, DefaultBytesAndText)
{
    const CGrantTicketInfo t;
    auto expected = hex({0, 0, 0, 0, 0, 0, '_', 19, 0});
    for (char c : std::string("0000-00-00 00:00:00"))
        expected.push_back(static_cast<std::uint8_t>(c));
    for (int b : {0, int{'_'}, 0})
        expected.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(bytesOf(t, 248), expected);
    EXPECT_EQ(bytesOf(t, 185), expected);
    EXPECT_EQ(str(t.toString(248)), "CGrantTicketInfo( id=0, name=, status=95, expirationDate=0000-00-00 00:00:00, "
                                    "amount=0, moneyType=95, isConvertible=0 )");
}

TEST(GrantTicketInfoTest, RoundTrip)
{
    CGrantTicketInfo t;
    t.m_id = 77;
    t.m_name = "Weekly \xE2\x82\xAC";
    t.m_status = 'A';
    t.m_expirationDate = "2025-01-31 23:59:59";
    t.m_amount = -1234567890123LL;
    t.m_moneyType = 'R';
    t.m_isConvertible = true;
    CGrantTicketInfo back;
    readAll(back, bytesOf(t, 248), 248);
    EXPECT_EQ(str(back.toString(248)),
              "CGrantTicketInfo( id=77, name=Weekly \xE2\x82\xAC, status=65, expirationDate=2025-01-31 23:59:59, "
              "amount=-1234567890123, moneyType=82, isConvertible=1 )");
}

TEST(GrantTicketInfoTest, InvalidUtf8RaisesAndShortDataFails)
{
    auto bytes = hex({1, 0, 0, 0, 2, 0, 0xC3, 0x28});
    CGrantTicketInfo back;
    Poker::CInStream bad(bytes.data(), bytes.size(), 248);
    EXPECT_THROW(back.read(bad), zad::base::EUtf8EncodingException);

    const auto full = bytesOf(CGrantTicketInfo(), 248);
    Poker::CInStream shortIn(full.data(), full.size() - 1, 248);
    back.read(shortIn);
    EXPECT_TRUE(shortIn.failed());
}

}  // namespace

}  // namespace zad_grant_ticket_info_test
