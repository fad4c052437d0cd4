/*
 * Exercises the file class on real files in a temporary folder: line reading, positioning, open
 * flags, error messages and descriptor ownership. Two helpers read a file whole with readLines or
 * call by call with readLine, so one table of cases can hold both to the same rules. Other tests
 * mix line reads with raw reads and seeks on one open file, which works only if each call leaves
 * the position exactly after what it consumed.
 */
#include "base/system/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include <string>
#include <vector>

#include "base/exception.h"
#include "tests/base/system/temp_folder.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::system::zad_file_test
{
namespace
{

using FileTest = zad::test::TempFolderTest;

std::vector<std::string> readLinesOf(const std::string& path, std::uint32_t mode = CFile::kBinary)
{
    CFile file;
    file.open(CStringUtf8(path.c_str()), CFile::kReadOnly | mode);
    // The stale entry shows that readLines replaces the list and does not add to it.
    std::vector<CStringUtf8> lines{CStringUtf8("stale")};
    const std::size_t count = file.readLines(lines);
    EXPECT_EQ(count, lines.size());
    file.close();
    std::vector<std::string> out;
    for (const CStringUtf8& line : lines)
        out.emplace_back(line.c_str(), line.size());
    return out;
}

// The caller sets the number of calls, because readLine returns an empty string both for an empty
// line and at the end of the file.
std::vector<std::string> readLineByLine(const std::string& path, std::size_t calls,
                                        std::uint32_t mode = CFile::kBinary)
{
    CFile file;
    file.open(CStringUtf8(path.c_str()), CFile::kReadOnly | mode);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < calls; ++i)
    {
        const CStringUtf8 line = file.readLine();
        out.emplace_back(line.c_str(), line.size());
    }
    file.close();
    return out;
}

using Lines = std::vector<std::string>;

TEST_F(FileTest, ReadsLinesDroppingCarriageReturns)
{
    struct Case
    {
        const char* label;
        std::string bytes;
        Lines lines;  // what readLines gives
    };
    // These lengths put a character across a power-of-two offset: after 127 bytes, é occupies
    // offsets 127 and 128. With 16383 bytes in front it straddles 16384, and in the third text the
    // euro sign covers 126 to 128.
    const std::string cut128 = std::string(127, 'x') + "\xC3\xA9";
    const std::string cut16k = std::string(16383, 'y') + "\xC3\xA9";
    const std::string euro = std::string(126, 'z') + "\xE2\x82\xAC" + std::string(16256, 'w') + "\xF0\x9F\x98\x80";
    // Carriage returns vanish wherever they stand, and a zero byte ends a line just as a line feed
    // does. Text after the last terminator is a line of its own, but an empty rest is not.
    const Case cases[] = {
        {"CR LF without final LF", "a\r\nb", {"a", "b"}},
        {"final LF", "a\nb\n", {"a", "b"}},
        {"empty lines kept, last empty dropped", "\n\na\n\n", {"", "", "a", ""}},
        {"CR inside a line", "a\rb\r\n", {"ab"}},
        {"zero byte ends a line", std::string("a\0b\n", 4), {"a", "b"}},
        {"2-byte character across 128", cut128 + "\nnext", {cut128, "next"}},
        {"2-byte character across 16384", cut16k + "\r\nnext\r\n", {cut16k, "next"}},
        {"3- and 4-byte characters", euro + "\n" + euro, {euro, euro}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string file = writeFile("lines.txt", c.bytes);
        EXPECT_EQ(readLinesOf(file), c.lines);
        // Text mode must make no difference to the result.
        EXPECT_EQ(readLinesOf(file, CFile::kText), c.lines);
        Lines expected = c.lines;
        expected.push_back("");  // at end of file readLine gives what it collected: nothing
        EXPECT_EQ(readLineByLine(file, expected.size()), expected);
        EXPECT_EQ(readLineByLine(file, expected.size(), CFile::kText), expected);
    }
}

TEST_F(FileTest, ReadLineLeavesThePositionAfterTheTerminator)
{
    const std::string file = writeFile("pos.txt", "first\r\nsecond line\nthird");
    CFile reader;
    reader.open(CStringUtf8(file.c_str()), CFile::kReadOnly | CFile::kBinary);
    EXPECT_EQ(reader.readLine(), "first");
    // "first" and its two terminator bytes make 7, however far ahead the reader may have looked.
    EXPECT_EQ(reader.tell(), 7);
    // One byte more than is read, so the zero left at the end terminates the text for the
    // comparison.
    char rest[7] = {};
    EXPECT_EQ(reader.read(rest, 6), 6u);
    EXPECT_STREQ(rest, "second");
    // The line read resumes in the middle of a line, right after the raw read.
    EXPECT_EQ(reader.readLine(), " line");
    std::vector<CStringUtf8> lines;
    EXPECT_EQ(reader.readLines(lines), 1u);
    EXPECT_EQ(lines[0], "third");
    EXPECT_TRUE(reader.eof());
    reader.close();
}

TEST_F(FileTest, LinesThatAreNotUtf8Raise)
{
    // The first line ends in a lead byte without its continuation bytes, the third in a three-byte
    // sequence lacking its last byte, and the file itself in the middle of a sequence.
    const std::string file = writeFile("bad.txt", "caf\xE9\nok\n\xE2\x82\nend\n\xC3");
    CFile reader;
    reader.open(CStringUtf8(file.c_str()), CFile::kReadOnly);
    EXPECT_THROW(reader.readLine(), EUtf8EncodingException);
    // The failed call had already consumed its line with the terminator, so a caller can catch the
    // error and carry on.
    EXPECT_EQ(reader.readLine(), "ok");
    // A cut sequence does not swallow the line feed after it.
    EXPECT_THROW(reader.readLine(), EUtf8EncodingException);
    EXPECT_EQ(reader.readLine(), "end");
    EXPECT_THROW(reader.readLine(), EUtf8EncodingException);
    reader.seek(0, CFile::kSeekStart);
    std::vector<CStringUtf8> lines;
    // A single bad line makes the whole call raise, although valid lines follow.
    EXPECT_THROW(reader.readLines(lines), EUtf8EncodingException);
    reader.close();
}

TEST_F(FileTest, BoundedReadLineDropsOverlongLinesAndKeepsTheRest)
{
    // Lines at the limit stay, lines past it go (to their terminator, whatever they hold), and
    // the reading goes on after them.
    const std::string atLimit(16, 'a');
    // 317 bytes, far beyond the limit of 16 used below.
    const std::string past(17 + 300, 'b');
    // The first line has 16 letters plus a carriage return and still passes, so the carriage
    // return does not count towards the limit. The stray 0xE9 sits in an overlong line and raises
    // nothing, because that line is dropped. The zero byte ends that line, and the last one ends
    // with the file.
    const std::string file = writeFile("long.txt", atLimit + "\r\n" + past + "\xE9" + std::string(1, '\0') +
                                                       "short\n" + past + "\nx\r\n" + past);
    CFile reader;
    reader.open(CStringUtf8(file.c_str()), CFile::kReadOnly);
    struct Expected
    {
        std::string line;
        bool overlong;
    };
    const std::vector<Expected> expected = {{atLimit, false}, {"", true},   {"short", false},
                                            {"", true},       {"x", false}, {"", true}};
    for (const Expected& e : expected)
    {
        // Starts as the opposite of the expected value, so the call has to set the flag in both
        // cases.
        bool overlong = !e.overlong;
        const CStringUtf8 line = reader.readLine(16, overlong);
        EXPECT_EQ(std::string(line.c_str(), line.size()), e.line);
        EXPECT_EQ(overlong, e.overlong) << e.line;
    }
    EXPECT_TRUE(reader.eof());
    reader.close();
}

TEST_F(FileTest, NoFollowRefusesASymbolicLink)
{
    const std::string target = writeFile("target.txt", "kept");
    ASSERT_EQ(::symlink(target.c_str(), path("link.txt").c_str()), 0);
    CFile file;
    EXPECT_THROW(file.open(CStringUtf8(path("link.txt").c_str()),
                           CFile::kWriteOnly | CFile::kTruncate | CFile::kNoFollow),
                 EOSError);
    // The open asked for truncation, so the intact content shows that the link was refused before
    // its target was touched.
    EXPECT_EQ(readFile("target.txt"), "kept");
    // On a regular file the flag changes nothing.
    file.open(CStringUtf8(target.c_str()), CFile::kReadOnly | CFile::kNoFollow);
    file.close();
}

TEST_F(FileTest, WritesAndSeeks)
{
    const CStringUtf8 name(path("out.txt").c_str());
    CFile writer;
    writer.open(name, CFile::kWriteOnly | CFile::kCreate | CFile::kTruncate | CFile::kBinary);
    writer.writeLine(CStringUtf8("h\xC3\xA9llo"));
    EXPECT_EQ(writer.write("abc", 3), 3u);
    // "héllo" takes 6 bytes, the line feed 1 and "abc" 3.
    EXPECT_EQ(writer.tell(), 10);
    writer.close();
    EXPECT_EQ(readFile("out.txt"), "h\xC3\xA9llo\nabc");

    // The same object can be opened again after close. Appending continues directly behind "abc",
    // since write adds no line feed.
    writer.open(name, CFile::kWriteOnly | CFile::kCreate | CFile::kAppend | CFile::kText);
    writer.writeLine(CStringUtf8("more"));
    writer.close();
    EXPECT_EQ(readFile("out.txt"), "h\xC3\xA9llo\nabcmore\n");

    CFile reader;
    reader.open(name, CFile::kReadOnly);
    EXPECT_FALSE(reader.eof());
    // The file has 15 bytes, so 5 before the end is offset 10, where "more" begins.
    EXPECT_EQ(reader.seek(-5, CFile::kSeekEnd), 10);
    EXPECT_EQ(reader.readLine(), "more");
    // True as soon as the position reaches the end, without a failed read first.
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.seek(2, CFile::kSeekStart), 2);
    EXPECT_EQ(reader.seek(1, CFile::kSeekCurrent), 3);
    char byte = 0;
    EXPECT_EQ(reader.read(&byte, 1), 1u);
    // Offset 3 follows h and the two bytes of é, so it holds the first l.
    EXPECT_EQ(byte, 'l');
    reader.close();
}

// Returns the message of an EOSError, or a fixed text that matches no expected prefix. Other
// exceptions pass through and fail the test.
std::string errorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const EOSError& e)
    {
        return e.what();
    }
    return "no error";
}

TEST_F(FileTest, FailuresNameTheOperationAndTheSystemError)
{
    const std::string missing = path("missing/file.txt");
    // rfind with position 0 can match only at the very start, so this is a prefix test. The
    // system's own wording after the code is left open. Code 2 is ENOENT.
    EXPECT_EQ(errorOf([&] {
                  CFile file;
                  file.open(CStringUtf8(missing.c_str()), CFile::kReadOnly);
              }).rfind("Open file '" + missing + "': [errorCode=2] ", 0),
              0u);

    CFile file;
    // Code 9 is EBADF, expected from each operation on a file that was never opened.
    const std::string closed = "[errorCode=9] ";
    EXPECT_EQ(errorOf([&] { file.close(); }).rfind("Close file: " + closed, 0), 0u);
    char byte;
    EXPECT_EQ(errorOf([&] { file.read(&byte, 1); }).rfind("Read from file: " + closed, 0), 0u);
    EXPECT_EQ(errorOf([&] { file.readLine(); }).rfind("Read from file: " + closed, 0), 0u);
    EXPECT_EQ(errorOf([&] { file.write("x", 1); }).rfind("Write to file: " + closed, 0), 0u);
    EXPECT_EQ(errorOf([&] { file.seek(0, CFile::kSeekStart); }).rfind("File seek: " + closed, 0), 0u);
    EXPECT_EQ(errorOf([&] { file.tell(); }).rfind("File tell: " + closed, 0), 0u);
    EXPECT_EQ(errorOf([&] { file.eof(); }).rfind("EOF check: " + closed, 0), 0u);

    // Writing to a file opened for reading only.
    const std::string existing = writeFile("ro.txt", "x");
    file.open(CStringUtf8(existing.c_str()), CFile::kReadOnly);
    EXPECT_EQ(errorOf([&] { file.writeLine(CStringUtf8("y")); }).rfind("Write to file: ", 0), 0u);
    file.close();
}

TEST_F(FileTest, AFileStillOpenIsClosedWhenDestroyed)
{
    const std::string existing = writeFile("x.txt", "x");
    int descriptor = -1;
    {
        CFile file;
        file.open(CStringUtf8(existing.c_str()), CFile::kReadOnly);
        descriptor = file.descriptor();
        // The move hands over the descriptor. The source must forget it, or it would be closed
        // twice at the end of the block.
        CFile moved(std::move(file));
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(moved.descriptor(), descriptor);
    }
    // Asking for the flags of a closed descriptor fails with -1. The check comes directly after
    // the block, before another open could reuse the number.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
}

}  // namespace
}  // namespace zad::base::system::zad_file_test
