/*
 * Pins the wire form and the text of a country record, first with its defaults and then after a
 * round trip, because the two list the fields in different orders.
 */
#include "protocol/records/country_info.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_country_info_test
{

namespace
{

using Poker::CCountryInfo;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(CountryInfoTest, DefaultBytesAndText)
{
    const CCountryInfo country;
    // Four id bytes, three empty texts of two length bytes, two flags, then 18 and 0 as four-byte
    // numbers, low byte first: 20 in total.
    EXPECT_EQ(bytesOf(country, 248), hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(country.size(0), 20u);
    EXPECT_EQ(str(country.toString(248)),
              "CCountryInfo( id = 0, name = , isoCode = , phoneFormat = , registrationEnabled = 0, "
              "loginEnabled = 0, minAgeToPlay = 18, dialCode = 0 )");
}

TEST(CountryInfoTest, RoundTripAndTextOrder)
{
    CCountryInfo country;
    country.m_id = 4000000001u;
    country.m_isoCode = "DE";
    country.m_phoneFormat = "+49 ### #######";
    country.m_name = "Deutschland";
    country.m_registrationEnabled = true;
    country.m_minAgeToPlay = 21;
    country.m_dialCode = 49;
    const recordtest::Bytes bytes = bytesOf(country, 248);
    // 14 bytes are fixed (id 4, flags 2, two numbers 8); the texts take 2 length bytes plus their
    // content: 2 + 2, 2 + 15 and 2 + 11.
    EXPECT_EQ(bytes.size(), 14u + 4u + 17u + 13u);
    // The name follows the ISO code and the phone format on the wire.
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[6], 'D');

    CCountryInfo back;
    // Set to true so that the false on the wire has to overwrite it.
    back.m_loginEnabled = true;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_id, country.m_id);
    EXPECT_EQ(str(back.m_isoCode), "DE");
    EXPECT_EQ(str(back.m_phoneFormat), "+49 ### #######");
    EXPECT_EQ(str(back.m_name), "Deutschland");
    EXPECT_TRUE(back.m_registrationEnabled);
    EXPECT_FALSE(back.m_loginEnabled);
    EXPECT_EQ(back.m_minAgeToPlay, 21u);
    EXPECT_EQ(back.m_dialCode, 49u);
    EXPECT_EQ(
        str(back.toString(0)),
        "CCountryInfo( id = 4000000001, name = Deutschland, isoCode = DE, phoneFormat = +49 ### #######, "
        "registrationEnabled = 1, loginEnabled = 0, minAgeToPlay = 21, dialCode = 49 )");
}

}  // namespace

}  // namespace zad_country_info_test
