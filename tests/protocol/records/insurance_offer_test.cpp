#include "protocol/records/insurance_offer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/records/run_it_twice_offer.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_offer_test
{

namespace
{

using Poker::CInsuranceOffer;
using Poker::CRunItTwiceOffer;
using Poker::OfferSeat;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

constexpr std::uint32_t kVersion = 0xFFFFFFFFu;

std::vector<OfferSeat> twoSeats()
{
    OfferSeat first;
    first.idx = 3;
    first.win = 0.3f;
    first.outs = 2;
    OfferSeat second;
    second.idx = 5;
    second.win = 0.25f;
    second.outs = 7;
    return {first, second};
}

// Seat rows as they travel: idx, win as a double, outs.
const Bytes kSeatBytes = hex({0x02, 0x03, 0x00, 0x00, 0x00, 0x40, 0x33, 0x33, 0xD3, 0x3F, 0x02,
                              0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F, 0x07});

Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(InsuranceOffer, DefaultBytesAndText)
{
    const CInsuranceOffer offer;
    EXPECT_EQ(bytesOf(offer, kVersion),
              hex({0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}));
    EXPECT_EQ(str(offer.toString(kVersion)), "InsuranceOffer( favSeatIdx=255, potIdx=0, pot=0, timeout=0, turn=0, "
                                             "bet=0, maxPotPart=0, outs=, seats=[]");
}

TEST(InsuranceOffer, FullOfferBytesTextAndReadBack)
{
    CInsuranceOffer offer;
    offer.m_favSeatIdx = 3;
    offer.m_potIdx = 1;
    offer.m_pot = 1000;
    offer.m_timeout = 300;
    offer.m_turn = 100;
    offer.m_bet = -50;
    offer.m_maxPotPart = 0.5;
    offer.m_outs = {51, 48, -1};
    offer.m_seats = twoSeats();

    const Bytes expected = concat(hex({0x03, 0x01, 0x48, 0x1F, 0x00, 0xAC, 0x02, 0x44, 0x03, 0x00, 0x72, 0x01, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x03, 0x33, 0x30, 0xFF}),
                                  kSeatBytes);
    const Bytes bytes = bytesOf(offer, kVersion);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(str(offer.toString(kVersion)),
              "InsuranceOffer( favSeatIdx=3, potIdx=1, pot=1000, timeout=300, turn=100, bet=-50, maxPotPart=0.5, "
              "outs=As;Ac;##, seats=[( idx=3, win=0.3000000119209, outs=2) ( idx=5, win=0.25, outs=7) ]");

    // Reading replaces the lists the record held.
    CInsuranceOffer read;
    read.m_outs = {1, 2, 3, 4, 5};
    read.m_seats.resize(4);
    readAll(read, bytes, kVersion);
    EXPECT_EQ(read.m_favSeatIdx, 3u);
    EXPECT_EQ(read.m_potIdx, 1u);
    EXPECT_EQ(read.m_pot, 1000);
    EXPECT_EQ(read.m_timeout, 300u);
    EXPECT_EQ(read.m_turn, 100);
    EXPECT_EQ(read.m_bet, -50);
    EXPECT_EQ(read.m_maxPotPart, 0.5);
    EXPECT_EQ(read.m_outs, (std::vector<std::int32_t>{51, 48, -1}));
    ASSERT_EQ(read.m_seats.size(), 2u);
    EXPECT_EQ(read.m_seats[0].idx, 3u);
    EXPECT_EQ(read.m_seats[0].win, 0.3f);
    EXPECT_EQ(read.m_seats[1].outs, 7u);
    EXPECT_EQ(bytesOf(read, kVersion), bytes);
}

TEST(InsuranceOffer, NarrowedFieldsTravelAsTheirLowByte)
{
    CInsuranceOffer offer;
    offer.m_favSeatIdx = 0x1FF;
    offer.m_potIdx = 0x102;
    const Bytes bytes = bytesOf(offer, kVersion);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x02);
    CInsuranceOffer read;
    readAll(read, bytes, kVersion);
    EXPECT_EQ(read.m_favSeatIdx, 255u);
    EXPECT_EQ(read.m_potIdx, 2u);
}

TEST(InsuranceOffer, ShortStreamLeavesWhatWasRead)
{
    CInsuranceOffer offer;
    offer.m_outs = {51, 48, 47};
    offer.m_seats = twoSeats();
    Bytes bytes = bytesOf(offer, kVersion);
    // Cut inside the second seat row.
    bytes.resize(bytes.size() - 4);
    CInsuranceOffer read;
    Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
    read.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(read.m_outs.size(), 3u);
    EXPECT_EQ(read.m_seats.size(), 1u);

    // A count far beyond the data reads only what is there.
    const Bytes claims = hex({0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0xC8, 0x01, 0x02});
    CInsuranceOffer many;
    Poker::CInStream manyIn(claims.data(), claims.size(), kVersion);
    many.read(manyIn);
    EXPECT_TRUE(manyIn.failed());
    EXPECT_EQ(many.m_outs, (std::vector<std::int32_t>{1, 2}));
}

TEST(RunItTwiceOffer, BytesTextAndReadBack)
{
    const CRunItTwiceOffer empty;
    EXPECT_EQ(bytesOf(empty, kVersion), hex({0xFF, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(str(empty.toString(kVersion)), "RunItTwiceOffer( favSeatIdx=255, pot=0, timeout=0, outs=, seats=[]");

    CRunItTwiceOffer offer;
    offer.m_favSeatIdx = 3;
    offer.m_pot = -1000;
    offer.m_timeout = 300;
    offer.m_outs = {51, -1, 52};
    offer.m_seats = twoSeats();
    const Bytes expected = concat(hex({0x03, 0x68, 0x1F, 0x00, 0xAC, 0x02, 0x03, 0x33, 0xFF, 0x34}), kSeatBytes);
    const Bytes bytes = bytesOf(offer, kVersion);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(str(offer.toString(kVersion)),
              "RunItTwiceOffer( favSeatIdx=3, pot=-1000, timeout=300, outs=As;##;Joker, seats=[( idx=3, "
              "win=0.3000000119209, outs=2) ( idx=5, win=0.25, outs=7) ]");

    CRunItTwiceOffer read;
    readAll(read, bytes, kVersion);
    EXPECT_EQ(read.m_pot, -1000);
    EXPECT_EQ(read.m_outs, offer.m_outs);
    ASSERT_EQ(read.m_seats.size(), 2u);
    EXPECT_EQ(read.m_seats[1].win, 0.25f);
}

TEST(Offers, ListsBeyondOneByteAreRefused)
{
    for (std::size_t count : {std::size_t{255}, std::size_t{256}})
    {
        CInsuranceOffer outs;
        outs.m_outs.assign(count, 7);
        CInsuranceOffer seats;
        seats.m_seats.resize(count);
        CRunItTwiceOffer twiceOuts;
        twiceOuts.m_outs.assign(count, 7);
        CRunItTwiceOffer twiceSeats;
        twiceSeats.m_seats.resize(count);
        const Poker::ISerializable* records[] = {&outs, &seats, &twiceOuts, &twiceSeats};
        for (const Poker::ISerializable* record : records)
        {
            Bytes buffer(8192);
            Poker::COutStream out(buffer.data(), buffer.size(), kVersion);
            if (count == 255)
            {
                record->write(out);
                EXPECT_EQ(out.bytesWritten(), record->size(kVersion));
                continue;
            }
            // Refused whole: a cut count would make the peer misread the rest of the message.
            EXPECT_THROW(record->write(out), zad::base::ELogicError);
            EXPECT_EQ(out.bytesWritten(), 0u);
        }
    }
    CInsuranceOffer offer;
    offer.m_seats.resize(256);
    try
    {
        Bytes buffer(8192);
        Poker::COutStream out(buffer.data(), buffer.size(), kVersion);
        offer.write(out);
        ADD_FAILURE() << "256 seats written";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_STREQ(e.what(), "InsuranceOffer: 256 seats do not fit a one-byte count");
    }
}

TEST(InsuranceOffer, Rounding)
{
    struct Case
    {
        double value;
        bool roundUp;
        std::int64_t expected;
    };
    const Case cases[] = {
        {10.1, true, 10},  // the fraction of 10.1 as a double is just below 0.1
        {10.11, true, 11},
        {10.05, true, 10},
        {-3.7, true, -3},
        {10.9, false, 10},
        {0.0, true, 0},
        {250.0, true, 250},
        {std::numeric_limits<double>::quiet_NaN(), true, 0},
        {std::numeric_limits<double>::infinity(), true, 0},
        {-std::numeric_limits<double>::infinity(), true, 0},
        {1e19, true, 0},
        {-1e19, true, 0},
        {9.2233720368547748e18, false, 9223372036854774784},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CInsuranceOffer::roundInsuranceAmount(k.value, k.roundUp), k.expected) << k.value;
}

TEST(InsuranceOffer, AmountOperations)
{
    CInsuranceOffer offer;
    offer.m_pot = 1000;
    offer.m_maxPotPart = 0.5;
    offer.m_turn = 100;
    offer.m_bet = 50;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    EXPECT_EQ(offer.maxInsuranceAmount(4), 250);
    EXPECT_EQ(offer.maxInsuranceAmount(2), 400);
    EXPECT_EQ(offer.maxInsuranceAmount(3), 334);

    EXPECT_EQ(offer.mandatoryInsuranceAmount(true, 4, 0), 25);
    EXPECT_EQ(offer.mandatoryInsuranceAmount(false, 4, 2), 38);  // 3 * 100 / 4 / 2 = 37.5

    EXPECT_EQ(offer.betCoverAmount(3), 17);
    EXPECT_EQ(offer.betCoverAmount(5), 10);

    EXPECT_EQ(offer.coverAmount(true, 500, 2), 0);
    EXPECT_EQ(offer.coverAmount(false, 50, 3), 50);
    EXPECT_EQ(offer.coverAmount(false, 51, 3), 51);  // 50.33 rounds up

    // Odds from settings that are no odds give 0, never a converted infinity.
    for (double odds : {0.0, -2.0, nan, inf, -inf})
    {
        EXPECT_EQ(offer.maxInsuranceAmount(odds), 0) << odds;
        EXPECT_EQ(offer.mandatoryInsuranceAmount(true, odds, 2), 0) << odds;
        EXPECT_EQ(offer.mandatoryInsuranceAmount(false, 2, odds), 0) << odds;
        EXPECT_EQ(offer.betCoverAmount(odds), 0) << odds;
        EXPECT_EQ(offer.coverAmount(false, 10, odds), 0) << odds;
    }
    // Quotients beyond the amount range give 0 as well.
    CInsuranceOffer huge;
    huge.m_pot = std::numeric_limits<std::int64_t>::max();
    huge.m_maxPotPart = 1.0;
    huge.m_bet = std::numeric_limits<std::int64_t>::max();
    huge.m_turn = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(huge.betCoverAmount(1e-300), 0);
    EXPECT_EQ(huge.coverAmount(false, std::numeric_limits<std::int64_t>::max(), 1e-3), 0);
    EXPECT_EQ(huge.mandatoryInsuranceAmount(true, 1e-300, 0), 0);
    CInsuranceOffer share;
    share.m_pot = 1000;
    share.m_maxPotPart = nan;
    EXPECT_EQ(share.maxInsuranceAmount(4), 250);
    share.m_maxPotPart = -inf;
    EXPECT_EQ(share.maxInsuranceAmount(4), 0);
}

}  // namespace

}  // namespace zad_insurance_offer_test
