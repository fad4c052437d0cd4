/*
 * Pins down the decisions taken from update lists: whether a ping answer counts, whether versions
 * and serials allow an update, which files to fetch, and which names, signed lines and signatures
 * are accepted. Most tests are tables of cases run through one function. sections() builds the
 * input maps and flat() turns result maps into sets of strings. The disk is replaced by a set of
 * names behind a callback, while the signature test signs a real list through an UpdateTree.
 */
#include "loader/update_decisions.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "loader/signed_file_list.h"
#include "loader/update_signature.h"
#include "tests/support/update_tree.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_update_decisions_test
{
namespace
{

using zad::base::CStringUtf8;

// A pair of section and name given twice keeps the last number, because the assignment overwrites
// the first.
UpdateSectionMap sections(const std::vector<std::tuple<std::string, std::string, int>>& entries)
{
    UpdateSectionMap map;
    for (const auto& [section, name, number] : entries)
        map[CStringUtf8(section.c_str())][CStringUtf8(name.c_str())] = number;
    return map;
}

// Each entry becomes "section/name=number". Since the result is a set, the comparisons do not
// depend on the order of the map.
std::set<std::string> flat(const UpdateSectionMap& map)
{
    std::set<std::string> out;
    for (const auto& [section, entries] : map)
    {
        for (const auto& [name, number] : entries)
            out.insert(std::string(section.c_str()) + "/" + name.c_str() + "=" + std::to_string(number));
    }
    return out;
}

TEST(UpdateDecisionsTest, PingAnswers)
{
    // Two forms are accepted. Plain text, with outer blanks and letter case ignored, may be "ok"
    // alone or go on with code 0 as in "OK:0:Success"; "okay" and "ok:1:success" fail. Otherwise
    // the body must be a complete JSON object whose own "code" is the number 0. A code in a nested
    // object, inside a string value, in quotes or in an array does not count, 0.5 is not cut down
    // to 0, and 01 is not valid JSON.
    const struct
    {
        const char* body;
        bool accepted;
    } cases[] = {
        {" OK:0:Success ", true},
        {"\t\r\nok\n", true},
        {"OK", true},
        {"okay", false},
        {"ok:1:success", false},
        {"", false},
        {"{\"a\":1,\"code\":0}", true},
        {" {\"code\": 0} ", true},
        {"{\"code\":01}", false},
        {"{\"code\":1,\"m\":\"\\\"code\\\":0\"}", false},
        {"{\"inner\":{\"code\":0}}", false},
        {"{\"code\":\"0\"}", false},
        {"{\"code\":0.5}", false},
        {"[{\"code\":0}]", false},
        {"{\"code\":0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update::isAcceptedPingAnswer(QByteArray(c.body)), c.accepted) << c.body;
    // A large body is judged like any other.
    EXPECT_FALSE(update::isAcceptedPingAnswer(QByteArray(64 * 1024, 'x')));
}

TEST(UpdateDecisionsTest, MajorVersions)
{
    // A remote list without a major version passes whatever the local one holds. Once the remote
    // states one, the local list must have one at least as large, and a missing section or entry
    // fails. Both spellings are read, but "Major" wins: in the last case 2 is compared with 2 and
    // passes, while taking the 9 from "major" would fail.
    const struct
    {
        const char* what;
        UpdateSectionMap remote;
        UpdateSectionMap local;
        bool passes;
    } cases[] = {
        {"no remote section", {}, sections({{"Version", "Major", 1}}), true},
        {"remote without major", sections({{"Version", "Minor", 9}}), {}, true},
        {"local lacks the section", sections({{"Version", "Major", 1}}), {}, false},
        {"local without major", sections({{"Version", "Major", 1}}), sections({{"Version", "Minor", 1}}),
         false},
        {"equal", sections({{"Version", "Major", 3}}), sections({{"Version", "Major", 3}}), true},
        {"local newer", sections({{"Version", "Major", 3}}), sections({{"Version", "major", 4}}), true},
        {"remote newer", sections({{"Version", "major", 4}}), sections({{"Version", "Major", 3}}), false},
        {"signed", sections({{"Version", "Major", -1}}), sections({{"Version", "Major", -2}}), false},
        {"Major before major", sections({{"Version", "Major", 2}, {"Version", "major", 9}}),
         sections({{"Version", "Major", 2}}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update::passesMajorVersion(c.remote, c.local, CStringUtf8("Version")), c.passes) << c.what;
}

TEST(UpdateDecisionsTest, OlderListBySerial)
{
    // The first list is judged against the second. An equal serial is not older, so the same list
    // can be taken again.
    EXPECT_FALSE(
        update::isOlderList(sections({{"Version", "Serial", 5}}), sections({{"Version", "Serial", 5}})));
    EXPECT_FALSE(
        update::isOlderList(sections({{"Version", "Serial", 6}}), sections({{"Version", "Serial", 5}})));
    EXPECT_TRUE(
        update::isOlderList(sections({{"Version", "Serial", 4}}), sections({{"Version", "Serial", 5}})));
    // A list without a serial counts as older once the other list has one, so leaving the serial
    // out does not get round the check.
    EXPECT_TRUE(
        update::isOlderList(sections({{"Version", "Major", 4}}), sections({{"Version", "Serial", 5}})));
    // With no serial to compare against, nothing is older.
    EXPECT_FALSE(update::isOlderList(sections({{"Version", "Serial", 1}}), {}));
}

TEST(UpdateDecisionsTest, FilesToFetch)
{
    // "App/pack" is the folder that stands for the package "pack.zip"; no entry carries the
    // archive's own name.
    const std::set<std::string> onDisk = {"Content/same.txt", "App/pack", "App/bin"};
    // The name goes through presenceName() first, so "pack.zip" is looked up as "App/pack" and
    // found.
    const auto present = [&](const CStringUtf8& section, const CStringUtf8& name)
    { return onDisk.count(std::string(section.c_str()) + "/" + update::presenceName(name).c_str()) != 0; };
    // A file is fetched when the local list lacks it, when the remote number is higher, or when it
    // is not on disk even though the numbers agree. A lower remote number fetches nothing while
    // the file is there. In the first case both files are on disk and are still fetched, because
    // an empty local list vouches for neither. The result carries the remote numbers.
    const struct
    {
        const char* what;
        UpdateSectionMap remote;
        UpdateSectionMap local;
        std::set<std::string> expected;
    } cases[] = {
        {"no local list: everything",
         sections({{"Content", "same.txt", 1}, {"App", "bin", 2}}),
         {},
         {"Content/same.txt=1", "App/bin=2"}},
        {"same numbers, on disk",
         sections({{"Content", "same.txt", 1}}),
         sections({{"Content", "same.txt", 1}}),
         {}},
        {"newer remote",
         sections({{"Content", "same.txt", 2}}),
         sections({{"Content", "same.txt", 1}}),
         {"Content/same.txt=2"}},
        {"older remote, on disk",
         sections({{"Content", "same.txt", 1}}),
         sections({{"Content", "same.txt", 2}}),
         {}},
        {"same number, gone from disk",
         sections({{"Content", "gone.txt", 1}}),
         sections({{"Content", "gone.txt", 1}}),
         {"Content/gone.txt=1"}},
        {"package tested as its folder",
         sections({{"App", "pack.zip", 1}, {"App", "lost.ZIP", 1}}),
         sections({{"App", "pack.zip", 1}, {"App", "lost.ZIP", 1}}),
         {"App/lost.ZIP=1"}},
        {"local lacks the name",
         sections({{"App", "new", -3}}),
         sections({{"App", "bin", 1}}),
         {"App/new=-3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(flat(update::computeFilesToFetch(c.remote, c.local, present)), c.expected) << c.what;
}

TEST(UpdateDecisionsTest, NamesNormalised)
{
    UpdateSectionMap map = sections({{"Content", "skins\\base\\res.xml", 1}});
    CStringUtf8 bad;
    // The names are rewritten inside the map itself, backslashes becoming slashes.
    ASSERT_TRUE(update::normaliseNames(map, bad));
    EXPECT_EQ(flat(map), std::set<std::string>{"Content/skins/base/res.xml=1"});
    // Names that step upwards, start at the root, or contain an empty or "." part are refused,
    // with either kind of slash.
    for (const char* name : {"..\\evil", "a\\..\\..\\b", "\\root", "/abs", "a\\\\b", "a/", ".", "x\\."})
    {
        UpdateSectionMap hostile = sections({{"App", name, 1}});
        EXPECT_FALSE(update::normaliseNames(hostile, bad)) << name;
    }
    // These are two keys before the rewrite and one after it. The list is refused rather than
    // letting 1 or 2 win for "App/a/b".
    UpdateSectionMap twice = sections({{"App", "a\\b", 1}, {"App", "a/b", 2}});
    EXPECT_FALSE(update::normaliseNames(twice, bad));
}

TEST(UpdateDecisionsTest, SignedFileLines)
{
    // Sixty-four lower-case hex digits are the length of a SHA-256 hash; the hash cases change one
    // property of it at a time.
    const std::string hash(64, 'a');
    // A good line is "section/path=hash size mode". Blanks around the equals sign, trailing blanks
    // and CRLF endings are tolerated, and a path may contain a space. The last case passes
    // although "not a line" could not be parsed, because a second [Files] section is not read.
    const struct
    {
        const char* what;
        std::string text;
        bool good;
    } cases[] = {
        {"plain", "[Files]\nApp/bin=" + hash + " 12 755\n", true},
        {"other sections ignored", "[App]\nx=1\n[Files]\r\nContent/a b.txt = " + hash + " 0 644 \r\n", true},
        {"upper-case hash", "[Files]\nApp/bin=" + std::string(64, 'A') + " 1 644\n", false},
        {"short hash", "[Files]\nApp/bin=" + hash.substr(1) + " 1 644\n", false},
        {"huge size", "[Files]\nApp/bin=" + hash + " 99999999999999999999999 644\n", false},
        {"mode not octal", "[Files]\nApp/bin=" + hash + " 1 9\n", false},
        {"missing mode", "[Files]\nApp/bin=" + hash + " 1\n", false},
        {"repeated", "[Files]\nApp/bin=" + hash + " 1 644\nApp/bin=" + hash + " 1 644\n", false},
        {"second header ignored", "[Files]\n[Files]\nnot a line\n", true},
    };
    for (const auto& c : cases)
    {
        // A new list for each case keeps entries of an earlier one from counting as repeats.
        CSignedFileList list;
        std::string error;
        EXPECT_EQ(list.read(c.text, 10, error), c.good) << c.what << ": " << error;
    }
    CSignedFileList list;
    std::string error;
    ASSERT_TRUE(list.read("[Files]\nApp/bin=" + hash + " 12 4777\n", 10, error));
    ASSERT_NE(list.find("App", "bin"), nullptr);
    EXPECT_EQ(list.find("App", "bin")->size, 12u);
    // Masking 04777 with 0755 drops the set-user-id bit and the write bits of group and others,
    // leaving 0755. The line is accepted with the reduced mode, not refused.
    EXPECT_EQ(list.find("App", "bin")->mode, 0755u) << "no set-id or group-write bits";
    EXPECT_EQ(list.find("Content", "bin"), nullptr);
    std::string many = "[Files]\n";
    // Eleven distinct and otherwise good lines against a limit of 10, so only their number can
    // cause the refusal.
    for (int i = 0; i < 11; ++i) many += "App/f" + std::to_string(i) + "=" + hash + " 1 644\n";
    EXPECT_FALSE(list.read(many, 10, error));
}

TEST(UpdateDecisionsTest, SignatureChecks)
{
    zad::test::UpdateTree tree;
    const std::string list = "[Content]\nLoader.ini=1\n";
    const std::string signature = tree.sign(list);
    EXPECT_TRUE(CUpdateSignature::verify(tree.publicKey(), list, signature));
    EXPECT_FALSE(CUpdateSignature::verify(tree.publicKey(), list + " ", signature));
    std::string flipped = signature;
    // One flipped bit keeps the length right, so this reaches the signature check itself; the
    // shortened signature below covers a wrong length.
    flipped[10] ^= 1;
    EXPECT_FALSE(CUpdateSignature::verify(tree.publicKey(), list, flipped));
    EXPECT_FALSE(CUpdateSignature::verify(tree.publicKey(), list, signature.substr(1)));
    // A second tree has its own key, which must not accept the first tree's signature.
    EXPECT_FALSE(CUpdateSignature::verify(zad::test::UpdateTree().publicKey(), list, signature));
    EXPECT_FALSE(CUpdateSignature::verify(std::string(), list, signature));
    EXPECT_EQ(CUpdateSignature::sha256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two hex digits make one byte, so 64 digits give 32 bytes of 0xFF. An odd count of 63 or the
    // letter g gives an empty string instead of a partial key.
    EXPECT_EQ(CUpdateSignature::keyFromHex(std::string(64, 'f')), std::string(32, '\xff'));
    EXPECT_EQ(CUpdateSignature::keyFromHex(std::string(63, 'f')), std::string());
    EXPECT_EQ(CUpdateSignature::keyFromHex(std::string(64, 'g')), std::string());
}

}  // namespace
}  // namespace zad_update_decisions_test

}  // namespace Poker::cc
