/*
 * Exercises one table seat: its wire bytes at several protocol versions, its text, its money and
 * card operations, and its blank, in-play and reset rules. Many tests start from playerSeat(),
 * whose full encoding is spelled out in kHead, kSecondCards, kCode and kTail, so a change to the
 * layout or to a default has to be made in those pieces too. The first wire byte picks the form: 0
 * is an empty seat, 1 a full one, and the other values tried here mean unchanged. Blankness is
 * decided before the changed mark, so only a non-blank, changed seat is written in full.
 */
#include "protocol/gamestate/client_seat.h"

#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "protocol/core/protocol_version.h"
#include "protocol/records/table_player_info.h"
#include "tests/protocol/gamestate/gamestate_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_client_seat_test
{

using namespace gamestatetest;
using Poker::CBaseSeat;
using Poker::CClientSeat;

namespace
{

// A player at the seat, marked changed: the smallest seat that travels in full.
CClientSeat playerSeat(std::uint32_t id = 77)
{
    // Fields not set here keep their defaults, and the expected bytes rely on that: wc stays -1.0,
    // the other numbers stay 0 and dn stays empty.
    CClientSeat seat;
    // Together the two bits are 0x8002, which is the 02 80 00 00 in kHead, low byte first.
    seat.flags = CBaseSeat::kChanged | CBaseSeat::kInHand;
    seat.cash = 7;
    // A card number is rank * 4 + suit, with ranks counted from the two and suits in the order c,
    // d, h, s. So 34 is 8 * 4 + 2, the 10h, and 51 is 12 * 4 + 3, the As.
    seat.cards.assign({51, 34});
    seat.code = 'Q';
    seat.id = id;
    seat.nk = "Bob";
    return seat;
}

// Its bytes, split where the version-gated fields go.
const Bytes kHead = hex({0x01,                    // full seat
                         0x02, 0x80, 0x00, 0x00,  // flags: D and the changed mark
                         0x00, 0x00, 0x00, 0x00,  // flags2
                         0x07, 0x00, 0x00,        // cash, bet, ante
                         0x00, 0x00, 0x00, 0x00,  // points, spentSec
                         0x00,                    // lvl
                         0x02, 0x33, 0x22, 0x00});  // cards As 10h, no parts
// An empty card set still takes two bytes, a zero card count and a zero part count. They appear
// from version 191 on.
const Bytes kSecondCards = hex({0x00, 0x00});
// One byte, present from version 225 on.
const Bytes kCode = hex({'Q'});
// Present at every tested version. wc travels as an eight-byte double although the seat keeps a
// float. No combination names are included, because clientFlags is 0.
const Bytes kTail = hex({0x00, 0x00, 0x00, 0x00,                          // clientFlags
                         0x4D, 0x00, 0x00, 0x00,                          // id 77
                         0x03, 0x00, 'B', 'o', 'b',                       // nk
                         0x00,                                            // avt
                         0x00, 0x00, 0x00, 0x00,                          // pr
                         0x00, 0x00,                                      // dn
                         0x00, 0x00,                                      // pei, ec
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF,  // wc -1.0
                         0x00, 0x00,                                      // insFee, insClaim
                         0x00, 0x00, 0x00, 0x00});                        // playerCountryId

// Both version gates are covered from either side: 190 and 191 for the second cards, 224 and 225
// for the code.
constexpr std::uint32_t kVersions[] = {0, 190, 191, 224, 225, 248, Poker::kNewestProtocolVersion};

TEST(ClientSeat, NewSeatIsEmptyOnTheWireAndInText)
{
    // An empty seat is one byte whatever the version, so the version gates don't touch it.
    const CClientSeat seat;
    EXPECT_TRUE(seat.isBlank());
    EXPECT_FALSE(seat.isChanged());
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(seat, version), hex({0x00})) << version;
    EXPECT_EQ(str(seat.toString(248)), "--EMPTY--");
}

TEST(ClientSeat, PlayerWithoutChangedMarkIsUnchanged)
{
    CClientSeat seat = playerSeat();
    // The id still makes the seat non-blank, so it goes out as 2 and not as 0. None of its fields
    // travel, and the receiver learns only that nothing changed.
    seat.flags &= ~CBaseSeat::kChanged;
    for (std::uint32_t version : kVersions)
        EXPECT_EQ(bytesOf(seat, version), hex({0x02})) << version;
    EXPECT_EQ(str(seat.toString(248)), "--UNCHANGED--");
}

TEST(ClientSeat, SeatHoldingOnlyAnAnteIsBlank)
{
    CClientSeat seat;
    // The 25 doesn't travel: a reader of the single 0 byte gets an empty seat.
    seat.addAnte(25);  // also sets the changed mark, which blankness ignores
    EXPECT_TRUE(seat.isBlank());
    EXPECT_EQ(bytesOf(seat, 248), hex({0x00}));
    EXPECT_EQ(str(seat.toString(248)), "--EMPTY--");
}

// The bytes are compared with a hand-built layout before they are read back. A round trip alone
// would still pass if writer and reader were changed in the same way.
TEST(ClientSeat, FullSeatBytesByVersion)
{
    struct Case
    {
        std::uint32_t version;
        bool secondCards;
        bool code;
    };
    const Case cases[] = {
        {0, false, false},   {190, false, false}, {191, true, false},
        {224, true, false},  {225, true, true},   {248, true, true},
        {Poker::kNewestProtocolVersion, true, true},
    };
    CClientSeat seat = playerSeat();
    seat.secondCards.assign({5});  // travels only from 191
    for (const Case& c : cases)
    {
        // One card, its number 5, then no parts.
        const Bytes second = c.secondCards ? hex({0x01, 0x05, 0x00}) : Bytes();
        const Bytes expected = join({kHead, second, c.code ? kCode : Bytes(), kTail});
        const Bytes bytes = bytesOf(seat, c.version);
        EXPECT_EQ(bytes, expected) << c.version;

        CClientSeat back;
        // Values that were never sent. Below 225 the read has to put the code back to '_', and
        // below 191 it has to empty the second cards, or a reused seat would keep data from an
        // earlier message.
        back.code = 'Z';
        back.secondCards.assign({9});
        readAll(back, bytes, c.version);
        EXPECT_EQ(back.id, 77u);
        EXPECT_EQ(str(back.nk), "Bob");
        EXPECT_EQ(back.cards.cards(), seat.cards.cards());
        EXPECT_EQ(back.flags, seat.flags);
        EXPECT_FLOAT_EQ(back.wc, -1.0f);
        EXPECT_EQ(back.code, c.code ? 'Q' : '_') << c.version;
        EXPECT_EQ(back.secondCards.cards(), c.secondCards ? std::vector<std::int32_t>{5} : std::vector<std::int32_t>{})
            << c.version;
        EXPECT_FALSE(back.isUnchangedPlaceholder());
    }
    // The plain seat at 248, spelled out once.
    EXPECT_EQ(bytesOf(playerSeat(), 248), join({kHead, kSecondCards, kCode, kTail}));
}

TEST(ClientSeat, CombinationNamesTravelOnlyWithTheirPresenceBits)
{
    struct Case
    {
        std::uint32_t bit;
        const char* name;
    };
    const Case cases[] = {
        {CClientSeat::kHasHcnu, "hcnu"},
        {CClientSeat::kHasLcnu, "lcnu"},
        {CClientSeat::kHasHcnl, "hcnl"},
        {CClientSeat::kHasLcnl, "lcnl"},
    };
    // The size with no presence bit set, used as the base for the four bytes that one name adds.
    const std::uint32_t plainSize = playerSeat().size(248);
    for (const Case& c : cases)
    {
        CClientSeat seat = playerSeat();
        // All four names are filled in each case but only one bit is set, so a name without its
        // bit must stay out of both the bytes and the text.
        seat.hcnu = "HU";
        seat.lcnu = "LU";
        seat.hcnl = "HL";
        seat.lcnl = "LL";
        // Assigning a name doesn't set its bit. Code that fills a name has to set the matching bit
        // too, or the name isn't sent.
        seat.clientFlags = c.bit;
        const Bytes bytes = bytesOf(seat, 248);
        // One text of two bytes with its two-byte length.
        EXPECT_EQ(bytes.size(), plainSize + 4u) << c.name;

        CClientSeat back;
        // In the three cases without the hcnu bit, the read must replace this old text with an
        // empty one.
        back.hcnu = "stale";
        readAll(back, bytes, 248);
        const std::string expected[] = {
            c.bit == CClientSeat::kHasHcnu ? "HU" : "",
            c.bit == CClientSeat::kHasLcnu ? "LU" : "",
            c.bit == CClientSeat::kHasHcnl ? "HL" : "",
            c.bit == CClientSeat::kHasLcnl ? "LL" : "",
        };
        EXPECT_EQ(str(back.hcnu), expected[0]) << c.name;
        EXPECT_EQ(str(back.lcnu), expected[1]) << c.name;
        EXPECT_EQ(str(back.hcnl), expected[2]) << c.name;
        EXPECT_EQ(str(back.lcnl), expected[3]) << c.name;

        // The text shows only the present one.
        const std::string text = str(seat.toString(248));
        // The leading space and the '=' limit the search to the field's label, so the same letters
        // inside a value can't match.
        EXPECT_NE(text.find(std::string(" ") + c.name + "="), std::string::npos) << text;
        for (const Case& other : cases)
        {
            if (other.bit != c.bit)
            {
                EXPECT_EQ(text.find(std::string(" ") + other.name + "="), std::string::npos) << text;
            }
        }
    }
}

TEST(ClientSeat, UnchangedMarkerGivesAPlaceholder)
{
    // The writer sends 2. The other values show that the reader doesn't insist on it.
    for (int marker : {0x02, 0x03, 0x7F, 0xFF})
    {
        CClientSeat seat;
        readAll(seat, hex({marker}), 248);
        // The placeholder id makes the seat non-blank while its flags stay 0. That is why writing
        // it again gives the unchanged byte and not the empty one.
        EXPECT_EQ(seat.id, CClientSeat::kPlaceholderId) << marker;
        EXPECT_TRUE(seat.isUnchangedPlaceholder()) << marker;
        // Everything else keeps its default.
        EXPECT_EQ(seat.flags, 0u);
        EXPECT_EQ(seat.cash, 0);
        EXPECT_EQ(seat.code, '_');
        EXPECT_TRUE(seat.nk.empty());
        EXPECT_FLOAT_EQ(seat.wc, -1.0f);
        EXPECT_EQ(seat.cards.cardCount(), 0u);
        // And it goes out again as unchanged.
        EXPECT_EQ(bytesOf(seat, 248), hex({0x02}));
    }
}

TEST(ClientSeat, RealPlayerWithIdOneIsNotAPlaceholder)
{
    // A seat that arrived in full is real data even with an id as low as 1, so a small id alone
    // must not mark it as a placeholder.
    const Bytes bytes = bytesOf(playerSeat(1), 248);
    CClientSeat seat;
    readAll(seat, bytes, 248);
    EXPECT_EQ(seat.id, 1u);
    EXPECT_FALSE(seat.isUnchangedPlaceholder());
}

TEST(ClientSeat, EmptyMarkerClearsTheSeat)
{
    CClientSeat seat = playerSeat();
    // Values that differ from the defaults, so that a field the read clears can be told from one
    // it leaves alone.
    seat.lvl = 4;
    seat.wc = 12.5f;
    seat.playerCountryId = 33;
    seat.insFee = 9;
    seat.dn = "Robert";
    seat.secondCards.assign({3});
    seat.clientFlags = CClientSeat::kHasHcnu;
    seat.hcnu = "Pair";
    readAll(seat, hex({0x00}), 248);
    // Blank although lvl is still 4, because isBlank() doesn't look at the level.
    EXPECT_TRUE(seat.isBlank());
    EXPECT_EQ(seat.id, 0u);
    EXPECT_EQ(seat.flags, 0u);
    EXPECT_EQ(seat.code, '_');
    EXPECT_EQ(seat.cards.cardCount(), 0u);
    EXPECT_EQ(seat.secondCards.cardCount(), 0u);
    EXPECT_TRUE(seat.nk.empty());
    EXPECT_TRUE(seat.dn.empty());
    EXPECT_TRUE(seat.hcnu.empty());
    EXPECT_EQ(seat.clientFlags, 0u);
    EXPECT_EQ(seat.insFee, 0);
    // Left as they were.
    EXPECT_EQ(seat.lvl, 4u);
    EXPECT_FLOAT_EQ(seat.wc, 12.5f);
    EXPECT_EQ(seat.playerCountryId, 33u);
}

TEST(ClientSeat, ShortFullSeatFailsTheStream)
{
    const Bytes bytes = bytesOf(playerSeat(), 248);
    // Tries each proper prefix, from no bytes at all to one byte short, so a cut inside any field
    // has to show up in failed(). The seat's own contents are not checked, as a failed read may
    // leave it partly filled.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClientSeat seat;
        Poker::CInStream in(bytes.data(), length, 248);
        seat.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

TEST(ClientSeat, ReceivedWinChanceBeyondFloatRangeIsInfinite)
{
    CClientSeat seat = playerSeat();
    Bytes bytes = bytesOf(seat, 248);
    // insFee, insClaim (1 byte each) and playerCountryId (4) follow the 8 bytes of wc.
    const std::size_t wcAt = bytes.size() - 6 - 8;
    // Fits a double but not a float, whose largest value is about 3.4e38.
    const double huge = 1e300;
    // Copies the host's byte order, which matches the wire's low-byte-first order on a
    // little-endian machine.
    std::memcpy(&bytes[wcAt], &huge, sizeof huge);
    CClientSeat back;
    readAll(back, bytes, 248);
    // C++ leaves an out-of-range conversion from double to float undefined, so the reader needs a
    // defined result for it.
    EXPECT_EQ(back.wc, std::numeric_limits<float>::infinity());
}

TEST(ClientSeat, FullText)
{
    CClientSeat seat;
    // The changed mark has no letter in the text, but it has to be set or the whole text would be
    // --UNCHANGED--.
    seat.flags = CBaseSeat::kChanged | CBaseSeat::kSittingOut | CBaseSeat::kInHand | CBaseSeat::kFolded |
                 CBaseSeat::kFemale;
    seat.flags2 = CBaseSeat::kSittingOutInPlay;
    seat.lvl = 3;
    seat.cash = 5000;
    seat.bet = 200;
    seat.ante = 10;
    seat.cards.assign({51, 34});
    // The second cards appear after a '*', and only when there are some. The other expected texts,
    // with an empty set, have no such part.
    seat.secondCards.assign({0});
    seat.code = 'Q';
    seat.points = -2;
    seat.spentSec = 4;
    seat.id = 77;
    seat.nk = "Bob";
    seat.avt = 5;
    seat.pr = 6;
    seat.dn = "Bobby";
    seat.pei = 1;
    seat.ec = 2;
    // The insurance state sits in clientFlags from bit 5 up. The 2 placed there is what
    // insuranceState() returns as kInsured and what the text shows after the R in [R2].
    seat.clientFlags = CClientSeat::kHasHcnu | CClientSeat::kClientR | (2u << 5);
    seat.hcnu = "Pair";
    seat.wc = 37.5f;
    seat.insFee = 3;
    seat.insClaim = 4;
    seat.playerCountryId = 9;
    EXPECT_EQ(seat.insuranceState(), CClientSeat::kInsured);
    // The letters take 22 fixed columns, with '_' for each absent one. Level, cash, bet and ante
    // follow, then cards, code, points and spentSec.
    EXPECT_EQ(str(seat.toString(248)),
              "[AD______________F___s_ 3    5000     200 10 {As 10h} *{2c} Q -2 4]"
              " id=77 nk=Bob gnd=F avt=5 lvl=3 pr=6 dn=Bobby pei=1 ec=2 hcnu=Pair wc=37.5%"
              " insFee=3 insClaim=4 playerCountryId=9 [R2]");
}

TEST(ClientSeat, TextLettersAndOddValues)
{
    struct Case
    {
        std::uint32_t flags;
        std::uint32_t flags2;
        std::int32_t code;
        float wc;
        const char* expected;
    };
    // The flags of every case include 0x8000, the changed mark, since without it the text would be
    // --UNCHANGED-- instead.
    const Case cases[] = {
        // Every letter of both words, in the text's order.
        {0x7FFFFFFF, 0x199, '_', -1.0f,
         "[ADBPRTWXSCHOIUYLFZapsr 0       0       0 0 {} _ 0 0] id=5 nk= gnd=F avt=0 lvl=0 pr=0 dn= pei=0 ec=0"
         " insFee=0 insClaim=0 playerCountryId=0 [_0]"},
        // Each bit of the L field shows the letter alone.
        {0x8000 | 0x400000, 0, '_', -1.0f,
         "[_______________L______ 0       0       0 0 {} _ 0 0] id=5 nk= gnd=M avt=0 lvl=0 pr=0 dn= pei=0 ec=0"
         " insFee=0 insClaim=0 playerCountryId=0 [_0]"},
        // A code of 0, a win chance of 0.
        {0x8000, 0, 0, 0.0f,
         "[______________________ 0       0       0 0 {} \\0 0 0] id=5 nk= gnd=M avt=0 lvl=0 pr=0 dn= pei=0 ec=0"
         " wc=0% insFee=0 insClaim=0 playerCountryId=0 [_0]"},
        // A code above 127 as the server sends it (sign-extended): an escape, never an exception.
        {0x8000, 0, -23, -0.5f,
         "[______________________ 0       0       0 0 {} \\xE9 0 0] id=5 nk= gnd=M avt=0 lvl=0 pr=0 dn= pei=0"
         " ec=0 insFee=0 insClaim=0 playerCountryId=0 [_0]"},
    };
    for (const Case& c : cases)
    {
        CClientSeat seat;
        // Needed by the cases that set only the changed mark: without a player they would be blank
        // and print --EMPTY--.
        seat.id = 5;
        seat.flags = c.flags;
        seat.flags2 = c.flags2;
        // The text shows the low byte of a code outside plain ASCII: for -23 that is 256 - 23 =
        // 233, printed as \xE9. A code of 0 prints as \0.
        seat.code = c.code;
        // Both -1 and -0.5 leave wc out while 0 prints wc=0%, so the sign decides and not a
        // comparison with the default.
        seat.wc = c.wc;
        EXPECT_EQ(str(seat.toString(248)), c.expected);
    }
}

TEST(ClientSeat, PaddedMoneyGrowsPastSevenCharacters)
{
    CClientSeat seat;
    seat.id = 5;
    seat.flags = CBaseSeat::kChanged;
    seat.cash = 123456789;
    seat.bet = -4;
    seat.ante = -1;
    const std::string text = str(seat.toString(248));
    // Cash and bet are padded on the left to seven characters, the ante is not. The nine digits of
    // cash are kept whole and push the rest along, and the minus sign of -4 counts towards its
    // width, leaving five spaces of padding after the separator.
    const std::string head = "[______________________ 0 123456789      -4 -1 {} ";
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST(ClientSeat, OperationsSetTheChangedMark)
{
    // The mark records that an operation was called, not that a value differs. addCash(-5) leaves
    // the cash alone, and takeBet(5) finds a bet of 0, yet both have to set it.
    const std::pair<const char*, std::function<void(CClientSeat&)>> operations[] = {
        {"addCard", [](CClientSeat& s) { s.addCard(3); }},
        {"addBet", [](CClientSeat& s) { s.addBet(5); }},
        {"addAnte", [](CClientSeat& s) { s.addAnte(5); }},
        {"addCash", [](CClientSeat& s) { s.addCash(5); }},
        {"addCash(-5)", [](CClientSeat& s) { s.addCash(-5); }},
        {"subtractCash", [](CClientSeat& s) { s.subtractCash(5); }},
        {"takeBet", [](CClientSeat& s) { s.takeBet(5); }},
        {"clearBet", [](CClientSeat& s) { s.clearBet(); }},
        {"clearAnte", [](CClientSeat& s) { s.clearAnte(); }},
        {"removeCardAt", [](CClientSeat& s) { s.removeCardAt(0); }},
        {"setCards", [](CClientSeat& s) { s.setCards(Poker::CCardsSet({1, 2})); }},
    };
    for (const auto& [name, operation] : operations)
    {
        CClientSeat seat = playerSeat();
        // playerSeat() comes already marked, so the mark is removed first to show that the
        // operation itself sets it.
        seat.flags &= ~CBaseSeat::kChanged;
        operation(seat);
        EXPECT_TRUE(seat.isChanged()) << name;
        // The full marker also needs a non-blank seat, which the player's id guarantees here.
        EXPECT_EQ(seat.marker(), CClientSeat::kFullMarker) << name;
    }
}

TEST(ClientSeat, MoneyOperations)
{
    CClientSeat seat = playerSeat();
    seat.bet = 200;
    // takeBet() returns what it really took, the smaller of the request and the bet. Callers
    // should credit the returned amount, not the requested one.
    EXPECT_EQ(seat.takeBet(500), 200);
    EXPECT_EQ(seat.bet, 0);

    seat.bet = 200;
    EXPECT_EQ(seat.takeBet(50), 50);
    EXPECT_EQ(seat.bet, 150);

    seat.cash = 1000;
    // A negative amount is ignored by addCash(), unlike addAnte() and subtractCash() below, which
    // accept one.
    seat.addCash(-5);
    EXPECT_EQ(seat.cash, 1000);
    seat.addCash(5);
    seat.subtractCash(300);
    // 1000 + 5 - 300.
    EXPECT_EQ(seat.cash, 705);

    // Received amounts at the ends of the range stop there.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    seat.bet = kMax;
    // A plain signed sum would overflow here, which is undefined in C++, so the operations have to
    // clamp.
    seat.addBet(kMax);
    EXPECT_EQ(seat.bet, kMax);
    seat.ante = kMin;
    seat.addAnte(-1);
    EXPECT_EQ(seat.ante, kMin);
    seat.cash = 5;
    // Subtracting a negative amount adds: 5 - kMin lies above the range, so the result stops at
    // kMax.
    seat.subtractCash(kMin);
    EXPECT_EQ(seat.cash, kMax);
    seat.bet = kMin;
    // The smaller of the two is the negative bet itself, so all of it is taken and 0 is left.
    EXPECT_EQ(seat.takeBet(kMax), kMin);
    EXPECT_EQ(seat.bet, 0);
    seat.bet = 1;
    // A negative request is smaller than the bet and is therefore taken as it stands. The bet
    // grows by it, and 1 - kMin stops at kMax.
    EXPECT_EQ(seat.takeBet(kMin), kMin);
    EXPECT_EQ(seat.bet, kMax);
}

TEST(ClientSeat, CardOperations)
{
    CClientSeat seat;
    seat.addCard(51);
    // -1 is a card whose face isn't known. It is stored like any other and takes up a position.
    seat.addCard(-1);
    EXPECT_EQ(seat.cards.cards(), (std::vector<std::int32_t>{51, -1}));
    seat.removeCardAt(1);
    EXPECT_EQ(seat.cards.cards(), (std::vector<std::int32_t>{51}));
    // Only one card is left, so position 5 doesn't exist. Callers have to stay within the card
    // count or handle the exception.
    EXPECT_THROW(seat.removeCardAt(5), std::out_of_range);

    Poker::CCardsSet rows({1, 2, 3});
    rows.addPart(1);
    rows.addPart(2);
    // setCards() takes over the parts along with the card numbers.
    seat.setCards(rows);
    EXPECT_EQ(seat.cards.parts(), (std::vector<std::int32_t>{1, 2}));
}

TEST(ClientSeat, IsInPlay)
{
    struct Case
    {
        const char* name;
        std::uint32_t id;
        std::uint32_t flags;
        std::uint32_t flags2;
        std::int64_t cash;
        std::int64_t bet;
        std::int64_t ante;
        bool card;
        bool countSittingOut;
        bool expected;
    };
    // A player needs the minimum cash, or else a bet, an ante or a card already at stake. Sitting
    // out rules a seat out unless the flags2 bit or the caller's argument lifts that. Reserved and
    // W still rule it out when the argument is true, and W even with the flags2 bit set as well.
    const Case cases[] = {
        {"player with money", 9, 0, 0, 5000, 0, 0, false, false, true},
        {"nobody", 0, 0, 0, 5000, 0, 0, false, false, false},
        {"cash exactly the minimum", 9, 0, 0, 1000, 0, 0, false, false, true},
        {"short of cash", 9, 0, 0, 999, 0, 0, false, false, false},
        {"short of cash with a bet", 9, 0, 0, 0, 1, 0, false, false, true},
        {"short of cash with an ante", 9, 0, 0, 0, 0, 1, false, false, true},
        {"short of cash with a card", 9, 0, 0, 0, 0, 0, true, false, true},
        {"sitting out", 9, CBaseSeat::kSittingOut, 0, 5000, 0, 0, false, false, false},
        {"sitting out, flags2 bit 3", 9, CBaseSeat::kSittingOut, CBaseSeat::kSittingOutInPlay, 5000, 0, 0, false,
         false, true},
        {"sitting out, counted", 9, CBaseSeat::kSittingOut, 0, 5000, 0, 0, false, true, true},
        {"reserved", 9, CBaseSeat::kReserved, 0, 5000, 0, 0, false, true, false},
        {"W", 9, CBaseSeat::kNeverInPlay, CBaseSeat::kSittingOutInPlay, 5000, 0, 0, false, true, false},
    };
    for (const Case& c : cases)
    {
        CClientSeat seat;
        seat.id = c.id;
        seat.flags = c.flags;
        seat.flags2 = c.flags2;
        seat.cash = c.cash;
        seat.bet = c.bet;
        seat.ante = c.ante;
        if (c.card)
            seat.cards.assign({-1});
        // With a minimum of 1000, a cash of 1000 passes and 999 fails.
        EXPECT_EQ(seat.isInPlay(c.countSittingOut, 1000), c.expected) << c.name;
    }
}

TEST(ClientSeat, BlankAndKnownCards)
{
    struct Case
    {
        const char* name;
        std::function<void(CClientSeat&)> change;
        bool blank;
    };
    // The id, the flags apart from the changed mark, cash, bet and cards each make a seat
    // non-blank. Ante, second cards and level do not. The cash of -1 shows that the check is for
    // non-zero, not for positive.
    const Case cases[] = {
        {"new", [](CClientSeat&) {}, true},
        {"changed mark only", [](CClientSeat& s) { s.flags = CBaseSeat::kChanged; }, true},
        {"ante and second cards", [](CClientSeat& s) { s.ante = 4; s.secondCards.assign({1}); s.lvl = 3; }, true},
        {"player", [](CClientSeat& s) { s.id = 3; }, false},
        {"a flag", [](CClientSeat& s) { s.flags = CBaseSeat::kReserved; }, false},
        {"cash", [](CClientSeat& s) { s.cash = -1; }, false},
        {"bet", [](CClientSeat& s) { s.bet = 1; }, false},
        {"card", [](CClientSeat& s) { s.cards.assign({-1}); }, false},
    };
    for (const Case& c : cases)
    {
        CClientSeat seat;
        c.change(seat);
        EXPECT_EQ(seat.isBlank(), c.blank) << c.name;
    }

    CClientSeat seat;
    seat.cards.assign({4, 5});
    EXPECT_FALSE(seat.allCardsKnown());  // not in the hand
    seat.flags = CBaseSeat::kInHand;
    EXPECT_TRUE(seat.allCardsKnown());
    seat.cards.assign({4, -1});
    EXPECT_FALSE(seat.allCardsKnown());
    // An empty hand is not a known one, even with the in-hand flag set.
    seat.cards.clear();
    EXPECT_FALSE(seat.allCardsKnown());
}

TEST(ClientSeat, FillFromTablePlayer)
{
    // The numbers all differ, so two fields copied into each other's place would be noticed.
    Poker::CTablePlayerInfo row;
    row.m_playerId = 4242;
    row.m_playerEntryIdx = 2;
    row.m_playerNick = "Ann";
    row.m_cash = 12345;
    row.m_playerRate = 8;
    row.m_playerAvatar = 31;
    row.m_playerLevel = 6;
    row.m_pro = true;
    row.m_displayName = "Ann B.";
    row.m_playerCountryId = 44;
    row.m_entryCnt = 3;
    row.m_isSeatReserved = true;

    CClientSeat seat;
    // One flag the fill must clear for this row and one it must keep.
    seat.flags = CBaseSeat::kFemale | CBaseSeat::kSittingOut;
    seat.fillFromTablePlayer(row);
    EXPECT_EQ(seat.id, 4242u);
    EXPECT_EQ(seat.pei, 2u);
    EXPECT_EQ(str(seat.nk), "Ann");
    EXPECT_EQ(seat.cash, 12345);
    EXPECT_EQ(seat.pr, 8u);
    EXPECT_EQ(seat.avt, 31u);
    EXPECT_EQ(seat.lvl, 6u);
    EXPECT_EQ(str(seat.dn), "Ann B.");
    EXPECT_EQ(seat.playerCountryId, 44u);
    EXPECT_EQ(seat.ec, 3u);
    // The fill works on single bits and doesn't replace the word. It also adds the in-hand and
    // changed bits, which don't come from the values set in the row above.
    EXPECT_EQ(seat.flags, CBaseSeat::kSittingOut | CBaseSeat::kProfessional | CBaseSeat::kReserved |
                              CBaseSeat::kInHand | CBaseSeat::kChanged);

    // A plain row clears the pro and reserved bits again.
    row.m_pro = false;
    row.m_isSeatReserved = false;
    // The same seat is filled again, so the bits have to be written in both directions and not
    // only set.
    seat.fillFromTablePlayer(row);
    EXPECT_EQ(seat.flags, CBaseSeat::kSittingOut | CBaseSeat::kInHand | CBaseSeat::kChanged);
    EXPECT_EQ(seat.marker(), CClientSeat::kFullMarker);
}

TEST(ClientSeat, ResetKeepsLevelAndPlayer)
{
    CClientSeat seat = playerSeat();
    seat.lvl = 8;
    seat.secondCards.assign({1});
    seat.points = 5;
    seat.reset();
    // The changed mark goes too. With the id kept the seat isn't blank, so it would be written as
    // unchanged until something marks it again.
    EXPECT_EQ(seat.flags, 0u);
    EXPECT_EQ(seat.cash, 0);
    EXPECT_EQ(seat.points, 0);
    EXPECT_EQ(seat.code, '_');
    EXPECT_EQ(seat.cards.cardCount(), 0u);
    EXPECT_EQ(seat.secondCards.cardCount(), 0u);
    EXPECT_EQ(seat.lvl, 8u);
    // This is where reset() differs from reading an empty marker, which sets the id to 0.
    EXPECT_EQ(seat.id, 77u);
}

}  // namespace

}  // namespace zad_client_seat_test
