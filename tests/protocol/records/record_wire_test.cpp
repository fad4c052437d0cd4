/*
 * Checks the size, write and read walkers that carry records over the wire. The tests write one
 * busy table through a memory block and through a standard stream and expect equal bytes, then
 * narrow the block until the write has to stop part way. A record with a deliberately wrong size
 * shows that the writer alone decides the output. The list tests go the other way and feed
 * hand-built or written bytes to the reader to see which elements survive. Guard bytes of 0xCC
 * behind several buffers reveal a write past the end.
 */
#include "protocol/records/record_wire.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/records/table_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_record_wire_test
{

namespace
{

using Poker::CInStream;
using Poker::COutStream;
using Poker::CRecordReader;
using Poker::CRecordSizer;
using Poker::CRecordWriter;
using Poker::CTableInfo;
using Poker::ECountKind;
using recordtest::Bytes;
using recordtest::hex;
using zad::base::CStringUtf8;

constexpr std::uint32_t kVersion = 248;

// A table whose fields take every wire kind, a text long enough for the four-byte length and
// amounts of every compact width.
CTableInfo busyTable()
{
    // Fields not set here keep their defaults. Tests that need a variation change their own copy,
    // since each call builds a new table.
    CTableInfo t;
    t.m_id = 0x01020304;
    // 0x8005 characters is just above 0x7FFF, the largest value that fits in 15 bits.
    t.m_name = CStringUtf8(std::string(0x8000 + 5, 'n').c_str());
    t.m_tag = "caf\xC3\xA9";
    t.m_blinds = {-7, 1000};
    t.m_ante = 0x123456789LL;
    // The lowest 64-bit value has no positive counterpart, so code that simply negates an amount
    // to get its magnitude would overflow here.
    t.m_minBuyinAmount = INT64_MIN;
    t.m_rummyCardsOnHand = 300000;
    t.m_fixedRakePart = 0.25;
    t.m_plrs = 200;
    t.m_gactivities = {2, 9};
    t.attributeList().add("lang", "en");
    return t;
}

// Gives the reference bytes for the block tests. The stream has no fixed room, so the result does
// not depend on a size worked out beforehand.
Bytes throughStandardStream(const Poker::ISerializable& record, std::uint32_t version)
{
    std::ostringstream text;
    COutStream out(text, version);
    record.write(out);
    EXPECT_FALSE(out.failed());
    const std::string bytes = text.str();
    return Bytes(bytes.begin(), bytes.end());
}

// Both paths must agree at each listed version, because a reader cannot tell which of them
// produced the bytes.
TEST(RecordWireTest, BlockWriteGivesTheStreamBytesAtEveryVersion)
{
    const CTableInfo table = busyTable();
    for (std::uint32_t version : {0u, 186u, 204u, 217u, 241u, kVersion})
    {
        // A memory block takes the sized record whole; a standard stream goes field by field.
        EXPECT_EQ(recordtest::bytesOf(table, version), throughStandardStream(table, version)) << version;
    }
}

TEST(RecordWireTest, BlockWriteCopiesTextsOfEveryLength)
{
    // Short texts are copied by overlapping loads chosen by their length: every length class,
    // in a field with others behind it (the name) and in the record's last one (the last
    // attribute's value).
    for (std::size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 64, 100})
    {
        // The table is built anew for each length, so just one "note" follows "lang" and its value
        // stays the last attribute added.
        CTableInfo table = busyTable();
        std::string text;
        // The letters cycle from a to z, so neighbouring bytes differ and a chunk copied to the
        // wrong offset shows up in the comparison.
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        table.m_name = CStringUtf8(text.c_str());
        table.attributeList().add("note", CStringUtf8(text.c_str()));
        const Bytes expected = throughStandardStream(table, kVersion);
        // Eight spare bytes follow the record. The stream is told about them, so an overlong copy
        // would not fail the stream and is caught only by the 0xCC check below.
        Bytes buffer(expected.size() + 8, 0xCC);
        COutStream out(buffer.data(), buffer.size(), kVersion);
        table.write(out);
        ASSERT_FALSE(out.failed()) << length;
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + out.bytesWritten()), expected) << length;
        EXPECT_EQ(Bytes(buffer.begin() + expected.size(), buffer.end()), Bytes(8, 0xCC)) << "wrote past the record";
    }
}

// A short block must hold an exact prefix of the full record, filled to its last byte, with the
// stream marked as failed. The rooms run from nothing to one byte too few.
TEST(RecordWireTest, ShortBlockStoresWhatFitsAndFails)
{
    const CTableInfo table = busyTable();
    const Bytes whole = recordtest::bytesOf(table, kVersion);
    for (std::size_t room : {std::size_t{0}, std::size_t{3}, whole.size() / 2, whole.size() - 1})
    {
        // The extra byte lies outside the room given to the stream and acts as the guard. It also
        // keeps buffer[room] a valid index when room is 0.
        Bytes buffer(room + 1, 0xCC);
        COutStream out(buffer.data(), room, kVersion);
        table.write(out);
        EXPECT_TRUE(out.failed()) << room;
        EXPECT_EQ(out.bytesWritten(), room);
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + room), Bytes(whole.begin(), whole.begin() + room)) << room;
        EXPECT_EQ(buffer[room], 0xCC) << "wrote past the block";
    }
}

// A record whose sizer disagrees with its writer by `skew` bytes: the stream still gets exactly
// the writer's bytes.
template <int skew>
struct CSkewedRecord : Poker::ISerializable
{
    // One walk serves both passes, and the branch on the walker's type makes them disagree. With
    // skew 3 the sizer counts 4 + 2 + 2 + 3 = 11 bytes while the writer stores 8; with skew -2 the
    // sizer counts 8 and the writer stores 10.
    template <class Walker>
    static void walk(const CSkewedRecord& self, Walker& w)
    {
        w.u32(self.m_value);
        w.str(self.m_text);
        if constexpr (std::is_same_v<Walker, CRecordSizer>)
        {
            // A negative skew never enters this loop, and a positive one never enters the loop in
            // the other branch, so only one side gets extra bytes.
            for (int i = 0; i < skew; ++i)
                w.u8(0);
        }
        else
        {
            for (int i = 0; i < -skew; ++i)
                w.u8(0xEE);
        }
    }
    // The lambda is generic because walk has to accept more than one walker type.
    void write(COutStream& out) const override { Poker::writeRecord(*this, out, [](const auto& s, auto& w) { walk(s, w); }); }
    void read(CInStream&) override {}
    // A constant 0 would trip the size check in bytesOf, so the test below writes this record
    // straight to a stream.
    std::uint32_t size(std::uint32_t) const override { return 0; }
    CStringUtf8 toString(std::uint32_t) const override { return CStringUtf8(); }

    std::uint32_t m_value = 0xA1B2C3D4;
    CStringUtf8 m_text{"xy"};
};

TEST(RecordWireTest, WrittenBytesAreTheWritersWhateverTheSizer)
{
    // The value goes lowest byte first, then a two-byte length of 2, then the letters.
    const Bytes plain = hex({0xD4, 0xC3, 0xB2, 0xA1, 0x02, 0x00, 'x', 'y'});
    Bytes longer = plain;
    longer.insert(longer.end(), {0xEE, 0xEE});
    struct Case
    {
        // Held by reference, so the records must outlive the cases; they are named locals declared
        // before the loop.
        const Poker::ISerializable& record;
        Bytes expected;
    };
    const CSkewedRecord<3> sizedTooLarge;
    const CSkewedRecord<-2> sizedTooSmall;
    for (const Case& c : {Case{sizedTooLarge, plain}, Case{sizedTooSmall, longer}})
    {
        Bytes buffer(64, 0);
        COutStream out(buffer.data(), buffer.size(), kVersion);
        c.record.write(out);
        EXPECT_FALSE(out.failed());
        buffer.resize(out.bytesWritten());
        EXPECT_EQ(buffer, c.expected);
    }
}

// The count is separate from the texts so that a test can announce more elements than it supplies.
// Each length gets a zero high byte, so a text must be shorter than 256 bytes.
Bytes textList(std::uint32_t count, const std::vector<std::string>& texts)
{
    Bytes bytes = hex({int(count & 0xFF), int((count >> 8) & 0xFF), int((count >> 16) & 0xFF), int(count >> 24)});
    for (const std::string& t : texts)
    {
        bytes.push_back(static_cast<std::uint8_t>(t.size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), t.begin(), t.end());
    }
    return bytes;
}

// Results go out through references so that the caller still sees the elements read before an
// exception. In that case `failed` keeps the value it had.
void readTexts(const Bytes& bytes, std::vector<CStringUtf8>& texts, bool& failed)
{
    CInStream in(bytes.data(), bytes.size(), kVersion);
    CRecordReader r(in);
    r.list(ECountKind::u32, texts, [](auto& walker, CStringUtf8& t) { walker.str(t); });
    failed = in.failed();
}

TEST(RecordWireTest, ListsKeepOnlyWholeElements)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::size_t kept;
        bool failed;
    };
    // The full list is 4 + 3 * 4 = 16 bytes. Without the last one, the third text announces two
    // bytes and finds one, so two elements remain.
    Bytes cut = textList(3, {"ab", "cd", "ef"});
    cut.pop_back();
    const Case cases[] = {
        {"whole", textList(3, {"ab", "cd", "ef"}), 3, false},
        {"data ends inside the third", cut, 2, true},
        {"count far above the data", textList(0xFFFFFFFFu, {"ab"}), 1, true},
    };
    for (const Case& c : cases)
    {
        // An element already in the list must not survive the read: the whole case expects 3
        // elements, not 4.
        std::vector<CStringUtf8> texts{CStringUtf8("old")};
        bool failed = false;
        readTexts(c.bytes, texts, failed);
        EXPECT_EQ(texts.size(), c.kept) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
        // Room follows the bytes there, never the received count.
        EXPECT_LE(texts.capacity(), c.bytes.size()) << c.name;
    }
}

// The byte 0xFF never occurs in UTF-8. The third text is complete by its length, so the read ends
// in an exception, and the two texts before it must stay in the list.
TEST(RecordWireTest, TextThatIsNoUtf8LeavesTheWholeElementsBefore)
{
    std::vector<CStringUtf8> texts;
    bool failed = false;
    EXPECT_THROW(readTexts(textList(3, {"ab", "cd", "\xFF"}), texts, failed), zad::base::EUtf8EncodingException);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "cd");
}

TEST(RecordWireTest, TableListReadsBackWhole)
{
    std::vector<CTableInfo> tables(3, busyTable());
    tables[1].m_id = 7;
    // The loop over full bytes below stops before this table; only its id and update flag are
    // compared after the read.
    tables[2].m_updateFlag = CTableInfo::kUpdateUnchanged;
    CRecordSizer s(kVersion);
    s.list(ECountKind::u32, tables, [](auto& w, const CTableInfo& t) { w.record(t); });
    // The buffer has exactly the size the sizer counted: too low a total would fail the stream,
    // and too high a one would differ from bytesWritten().
    Bytes bytes(s.total());
    COutStream out(bytes.data(), bytes.size(), kVersion);
    CRecordWriter w(out);
    w.list(ECountKind::u32, tables, [](auto& walker, const CTableInfo& t) { walker.record(t); });
    ASSERT_FALSE(out.failed());
    ASSERT_EQ(out.bytesWritten(), bytes.size());

    std::vector<CTableInfo> back;
    CInStream in(bytes.data(), bytes.size(), kVersion);
    CRecordReader r(in);
    r.list(ECountKind::u32, back, [](auto& walker, CTableInfo& t) { walker.record(t); });
    ASSERT_FALSE(in.failed());
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(recordtest::bytesOf(back[i], kVersion), recordtest::bytesOf(tables[i], kVersion)) << i;
    EXPECT_EQ(back[2].m_id, tables[2].m_id);
    EXPECT_EQ(back[2].m_updateFlag, CTableInfo::kUpdateUnchanged);
}

}  // namespace

}  // namespace zad_record_wire_test
