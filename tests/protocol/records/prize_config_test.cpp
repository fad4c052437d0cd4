/*
 * Checks the prize configuration: a list of scheme names plus a map from name to scheme, where a
 * scheme holds tournament types, place ranges, size ranges and a table of shares. The built-in
 * scheme is pinned by size, text and the sum of its shares. Further tests put names and schemes
 * out of step, which the reader accepts but the writer may refuse, and feed counts far larger than
 * the data. Helpers build raw schemes byte by byte so that the reader is tested independently of
 * the writer.
 */
#include "protocol/records/prize_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_prize_config_test
{

namespace
{

using Poker::CPrizeConfig;
using Poker::PrizeScheme;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Shifts the value out low byte first, so 1 becomes 01 00 00 00 whatever the byte order of the
// machine.
void appendU32(Bytes& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A scheme on the wire: name, one tournament type, one place range, no size range, one row.
void appendScheme(Bytes& bytes, char name, std::uint32_t type)
{
    bytes.insert(bytes.end(), {1, 0, static_cast<std::uint8_t>(name)});
    appendU32(bytes, 1);
    appendU32(bytes, type);
    appendU32(bytes, 1);
    appendU32(bytes, 0);
    appendU32(bytes, 0xFFFFFFFFu);
    appendU32(bytes, 0);
    appendU32(bytes, 1);
    // The row has its own count of values in front, here one, so the two counts before the number
    // are rows and then values in the row.
    appendU32(bytes, 1);
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});  // 1.0
}

// Returns the message of the logic error, or "written" if the write succeeds. The buffer has room
// for the 2897 bytes of the built-in scheme, so lack of space doesn't blur the result.
std::string writeError(const CPrizeConfig& config)
{
    Bytes buffer(4096);
    Poker::COutStream out(buffer.data(), buffer.size(), 248);
    try
    {
        config.write(out);
    }
    catch (const zad::base::ELogicError& e)
    {
        return e.what();
    }
    return "written";
}

TEST(PrizeConfigTest, BuiltInSchemeWireSizeAndText)
{
    const CPrizeConfig config;
    // The parts are 4 for the scheme count, 9 for the name, 4 for the empty type list, 4 + 21 * 8
    // for the place ranges, 4 + 15 * 8 for the size ranges, and 4 + 15 * (4 + 21 * 8) for the
    // shares: 2897 in all.
    EXPECT_EQ(config.size(248), 2897u);
    const Bytes bytes = bytesOf(config, 248);
    EXPECT_EQ(bytes.size(), 2897u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 17),
              hex({1, 0, 0, 0, 7, 0, 'D', 'e', 'f', 'a', 'u', 'l', 't', 0, 0, 0, 0}));
    EXPECT_EQ(str(config.toString(248)),
              "CPrizeConfig((Default placeRanges=21, sizeRanges=15, tournamentTypes=0))");

    CPrizeConfig back;
    // A new config already holds the built-in scheme, so it is emptied and given a junk name. The
    // read must then bring in the scheme and replace the old names instead of adding to them.
    back.m_schemes.clear();
    back.m_schemeNames = {"junk"};
    readAll(back, bytes, 248);
    ASSERT_EQ(back.m_schemeNames.size(), 1u);
    const PrizeScheme& scheme = back.m_schemes.at("Default");
    EXPECT_EQ(scheme.placeRanges, config.m_schemes.at("Default").placeRanges);
    EXPECT_EQ(scheme.sizeRanges, config.m_schemes.at("Default").sizeRanges);
    EXPECT_EQ(scheme.shares, config.m_schemes.at("Default").shares);
}

// Each size range pays out the whole pool once every value counts once per place of its range.
TEST(PrizeConfigTest, BuiltInSharesSumToOnePerFieldSize)
{
    const CPrizeConfig config;
    const PrizeScheme& scheme = config.m_schemes.at("Default");
    ASSERT_EQ(scheme.placeRanges.size(), 21u);
    ASSERT_EQ(scheme.sizeRanges.size(), 15u);
    ASSERT_EQ(scheme.shares.size(), 15u);
    EXPECT_EQ(scheme.placeRanges.back(), PrizeScheme::Range(150, 0xFFFFFFFFu));
    EXPECT_EQ(scheme.sizeRanges[2], PrizeScheme::Range(8, 20));
    EXPECT_EQ(scheme.shares[6][10], 0.012);
    for (std::size_t size = 0; size < scheme.shares.size(); ++size)
    {
        ASSERT_EQ(scheme.shares[size].size(), 21u);
        double total = 0;
        // Stops before the last place range, which is open-ended and must have a share of 0.
        // Ranges include both ends, hence the + 1: places 8 to 20 would count as 13.
        for (std::size_t place = 0; place + 1 < scheme.placeRanges.size(); ++place)
        {
            const auto& range = scheme.placeRanges[place];
            total += scheme.shares[size][place] * (range.second - range.first + 1);
        }
        EXPECT_NEAR(total, 1.0, 1e-9) << "size range " << size;
        EXPECT_EQ(scheme.shares[size].back(), 0.0);
    }
}

TEST(PrizeConfigTest, NamesOutOfStepWithTheSchemes)
{
    Bytes twice;
    appendU32(twice, 2);
    appendScheme(twice, 'A', 7);
    appendScheme(twice, 'A', 8);
    CPrizeConfig config;
    readAll(config, twice, 248);
    // The second "A" is read but doesn't replace the first, so type 7 stays. Its name is still
    // listed, which leaves two names for one scheme.
    ASSERT_EQ(config.m_schemes.size(), 1u);
    EXPECT_EQ(config.m_schemes.at("A").tournamentTypes, std::vector<std::uint32_t>{7});
    EXPECT_EQ(config.m_schemeNames.size(), 2u);
    EXPECT_EQ(str(config.toString(248)), "CPrizeConfig((A placeRanges=1, sizeRanges=0, tournamentTypes=1))");
    // The results here fit a comparison of the listed names that have a scheme with the number of
    // schemes: "A" twice gives 2 against 1, the unlisted "B" gives 1 against 2, and "ghost" leaves
    // 1 against 1 and is written.
    EXPECT_EQ(writeError(config), "CPrizeConfig::write elements count mismatch");

    CPrizeConfig unlisted;
    unlisted.m_schemes["B"] = PrizeScheme();
    EXPECT_EQ(writeError(unlisted), "CPrizeConfig::write elements count mismatch");
    // A listed name without a scheme writes nothing for that name.
    CPrizeConfig extraName;
    extraName.m_schemeNames.push_back("ghost");
    EXPECT_EQ(writeError(extraName), "written");
    EXPECT_EQ(bytesOf(extraName, 248).size(), 2897u);

    // A scheme built by hand writes as the reader expects it.
    CPrizeConfig built;
    built.m_schemes.clear();
    built.m_schemeNames = {"A"};
    PrizeScheme& a = built.m_schemes["A"];
    a.tournamentTypes = {7};
    a.placeRanges = {{0, 0xFFFFFFFFu}};
    a.shares = {{1.0}};
    Bytes one;
    appendU32(one, 1);
    appendScheme(one, 'A', 7);
    EXPECT_EQ(bytesOf(built, 248), one);
}

// Counts of 4,294,967,295 end at the data's end without sizing anything by them.
TEST(PrizeConfigTest, HugeCountsStopAtTheData)
{
    Bytes schemes;
    appendU32(schemes, 0xFFFFFFFFu);
    appendScheme(schemes, 'A', 1);
    Bytes values;
    appendU32(values, 1);
    values.insert(values.end(), {1, 0, 'A'});
    // Empty type, place and size lists, then one row that claims 4,294,967,295 values with a
    // single one behind it. Reserving room for that many doubles would take about 34 GB.
    for (std::uint32_t count : {0u, 0u, 0u, 1u, 0xFFFFFFFFu}) appendU32(values, count);
    values.insert(values.end(), {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    const Bytes cases[] = {hex({0xFF, 0xFF, 0xFF, 0xFF}), schemes, values};
    const auto start = std::chrono::steady_clock::now();
    for (const Bytes& bytes : cases)
    {
        CPrizeConfig config;
        Poker::CInStream in(bytes.data(), bytes.size(), 248);
        config.read(in);
        EXPECT_TRUE(in.failed());
        EXPECT_LE(config.m_schemes.size(), 1u);
        // Names and schemes must stay in step even when the read breaks off partway.
        EXPECT_EQ(config.m_schemeNames.size(), config.m_schemes.size());
    }
    // The time limit catches a loop that keeps counting after the stream has failed; the steady
    // clock isn't affected by changes to the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace

}  // namespace zad_prize_config_test
