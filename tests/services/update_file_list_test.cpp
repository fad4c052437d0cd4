/*
 * Runs CUpdateFileList on real files in a temporary folder. The list is a text of "[Section]"
 * headers and "name=number" lines; reading merges it into maps, and installing moves each download
 * "name.tmp" to "name", unpacks zip packages, drops finished entries and rewrites or deletes the
 * list. Start-up joins these steps and waits first if file entries are listed. The fixture builds
 * a new tree for every test, with an "outside" folder whose content shows whether a path escaped.
 * Unpacking reports its errors as Qt debug messages, which a handler installed for the whole
 * process collects in a global vector under a lock.
 */
#include "services/update_file_list.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <zip.h>
#include <zlib.h>

#include "base/exception.h"
#include "tests/support/captured_log.h"
#include "tests/support/manual_clock.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_update_file_list_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;

// Passes the size along so that bytes after a NUL are not cut off, which the entry name with a NUL
// relies on.
CStringUtf8 u(const std::string& text)
{
    return CStringUtf8(text.data(), text.size());
}

// Takes the size as well, for the same reason in the other direction.
std::string s(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A map as sorted "Section/name=number" texts; empty sections leave no trace.
std::vector<std::string> flat(const UpdateSectionMap& map)
{
    std::vector<std::string> out;
    for (const auto& [section, entries] : map)
    {
        // An empty section adds nothing here, so tests that care whether a section exists ask the
        // map itself with size() or count().
        for (const auto& [name, number] : entries)
            out.push_back(s(section) + "/" + s(name) + "=" + std::to_string(number));
    }
    // Expected lists have to be written in byte order: "Version-Linux/loader=4" comes before
    // "Version/client=12" because '-' sorts before '/'.
    std::sort(out.begin(), out.end());
    return out;
}

using Flat = std::vector<std::string>;

// Guards g_messages: one test runs the installation on a second thread, and Qt calls the handler
// on the thread that logs.
std::mutex g_messagesLock;
// Global because a Qt message handler is a plain function and cannot carry a pointer to the
// fixture.
std::vector<std::string> g_messages;

// Keeps debug messages only. Other types are dropped and not passed to the previous handler while
// a test runs.
void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        return;
    std::lock_guard<std::mutex> lock(g_messagesLock);
    g_messages.push_back(text.toStdString());
}


// A data folder with its content folder, an application folder and, beside them, a folder that
// nothing may touch. Qt's debug messages are captured.
class UpdateFileListTest : public ::testing::Test
{
protected:
    // One test calls TearDown() and SetUp() itself between its cases, so the two must work
    // repeatedly as a pair. SetUp() twice in a row would store captureMessage as the previous
    // handler and lose the real one.
    void SetUp() override
    {
        // mkdtemp() overwrites the six X in place, so the pattern has to be a writable string and
        // holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "zad-update-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "data" / "content");
        fs::create_directories(m_root / "app");
        fs::create_directories(m_root / "outside");
        // The witness file: a test that follows a link or climbs out of its folder would change it
        // or add something beside it.
        write("outside/secret", "secret");
        {
            // Emptied before the handler goes in, so messages of an earlier test do not count in
            // this one.
            std::lock_guard<std::mutex> lock(g_messagesLock);
            g_messages.clear();
        }
        m_previousHandler = qInstallMessageHandler(&captureMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        // One test takes the write permission away from "app"; without it remove_all() could not
        // delete what lies in there.
        fs::permissions(m_root / "app", fs::perms::owner_all);
        fs::remove_all(m_root);
    }

    std::string path(const std::string& name) const { return (m_root / name).string(); }
    // With the closing slash, the form in which the folders are handed to CUpdateFileList.
    std::string folder(const std::string& name) const { return path(name) + "/"; }

    UpdateFolders folders() const { return {u(folder("data")), u(folder("data/content")), u(folder("app"))}; }
    std::string listPath() const { return path("data/update.filelist"); }

    // Replaces an existing file, and follows a link in its place. The folder must already exist,
    // since a failed open goes unreported. The temporary stream closes at the end of its
    // statement, so the bytes are on disk when the path is returned.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    // A file that cannot be opened reads as "<missing>", so presence, absence and content are all
    // checked with the same comparison.
    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        if (!in)
            return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every file below the root outside "data" and "app", with its bytes.
    std::map<std::string, std::string> outsideFiles() const
    {
        // The keys are relative to the root, such as "outside/secret", the same names that write()
        // and read() take.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_root / "outside"))
        {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), m_root).string()] =
                    read(fs::relative(entry.path(), m_root).string());
        }
        return files;
    }

    // A zip written with the zip library, entries stored under any name.
    std::string zip(const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& entries) const
    {
        zipFile archive = zipOpen64(path(name).c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(archive, nullptr);
        // A name that ends in a slash with no bytes, such as "skin/", makes a folder entry.
        for (const auto& [entry, bytes] : entries)
        {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip(archive, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())),
                      ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(archive), ZIP_OK);
        }
        EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
        return path(name);
    }

    // One entry of a crafted zip: its stored bytes are the raw deflate form of `bytes`, and its
    // directory claims `declared` bytes with the checksum of `crcOf`.
    struct RawEntry
    {
        std::string name;
        std::string bytes;
        // Goes into the zip as the unpacked size and need not be the length of `bytes`.
        std::uint64_t declared;
        // Another text than `bytes` makes the checksum fail, or makes it fit only the part that
        // was declared.
        std::string crcOf;
    };

    static std::string rawDeflate(const std::string& bytes)
    {
        z_stream stream{};
        // Window bits of -15 give bare deflate data without the zlib header and trailer, the form
        // in which a zip stores an entry.
        EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        // deflateBound() is the worst case for this input, so a single deflate() call with
        // Z_FINISH is enough to reach Z_STREAM_END.
        std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
        // Cuts the string from the worst-case size to the bytes really produced.
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

    std::string rawZip(const std::string& name, const std::vector<RawEntry>& entries) const
    {
        zipFile archive = zipOpen64(path(name).c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(archive, nullptr);
        for (const RawEntry& entry : entries)
        {
            zip_fileinfo info{};
            const std::string stored = rawDeflate(entry.bytes);
            // The last two arguments ask for raw mode and 64-bit sizes. In raw mode the library
            // stores the bytes as they come and does no compression or checksum of its own.
            EXPECT_EQ(zipOpenNewFileInZip2_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                              Z_DEFLATED, Z_BEST_COMPRESSION, 1, 1),
                      ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(archive, stored.data(), static_cast<unsigned>(stored.size())), ZIP_OK);
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.crcOf.data()),
                                    static_cast<uInt>(entry.crcOf.size()));
            // Closing in raw mode takes size and checksum from the caller, which lets an entry of
            // one byte claim 3 GiB.
            EXPECT_EQ(zipCloseFileInZipRaw64(archive, entry.declared, crc), ZIP_OK);
        }
        EXPECT_EQ(zipClose(archive, nullptr), ZIP_OK);
        return path(name);
    }

    // An entry that tells the truth, used beside a false one to show that the good neighbour is
    // not installed either.
    RawEntry honest(const std::string& name, const std::string& bytes) const
    {
        return RawEntry{name, bytes, bytes.size(), bytes};
    }

    // Every file and folder below "app", with the bytes of the files.
    std::map<std::string, std::string> appTree() const
    {
        // Folders are listed too, so an empty folder left behind by a failed installation shows up
        // as a difference.
        std::map<std::string, std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(m_root / "app"))
        {
            const std::string name = fs::relative(entry.path(), m_root).string();
            tree[name] = entry.is_directory() ? "<folder>" : read(name);
        }
        return tree;
    }

    // Returns a copy made under the lock, so the caller can look at it while another thread logs.
    static std::vector<std::string> messages()
    {
        std::lock_guard<std::mutex> lock(g_messagesLock);
        return g_messages;
    }

    // Looks at a link itself, not its target, and leaves out the file type bits.
    static mode_t modeOf(const std::string& file)
    {
        struct stat status = {};
        EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
        return status.st_mode & 07777;
    }

    fs::path m_root;
    QtMessageHandler m_previousHandler = nullptr;
};

// --- Reading ---------------------------------------------------------------------------------

TEST_F(UpdateFileListTest, ReadsTheFiveSectionsLineByLine)
{
    // `files` and `versions` are the flattened forms of the two maps after reading; the expected
    // number is the parsed one, not the text of the line.
    struct Case
    {
        const char* what;
        std::string text;
        Flat files;
        Flat versions;
    };
    // The largest number wins, not the last: 3 then 5 and 5 then 3 both give 5. A number must fill
    // the rest of the line and fit 32 bits, so "7a" and 2147483648 are dropped, not cut or
    // clamped. The line is split at its first '=', which leaves "b=1" as the number of "a=b=1". A
    // repeated header switches reading off until the next known one: b=3 lands in neither App nor
    // Content. Carriage returns go before parsing, so "1\r2" is 12. The 14 keeps the text after
    // the NUL.
    const std::vector<Case> cases = {
        {"the larger number wins", "[App]\na=3\na=5\nb=5\nb=3\n", {"App/a=5", "App/b=5"}, {}},
        {"a letter after the digits", "[App]\nx=7a\ny=2\nz=\n", {"App/y=2"}, {}},
        {"an empty name", "[Content]\n=7\n", {"Content/=7"}, {}},
        {"only the first header counts",
         "[App]\na=1\n[Content]\nc=2\n[App]\nb=3\n",
         {"App/a=1", "Content/c=2"},
         {}},
        {"letter case of the header", "[content]\nx=1\n[APP]\ny=1\n", {}, {}},
        {"version sections",
         "[Version]\nclient=12\n[Version-Linux]\nloader=4\n[App-Linux]\nw.dll=9\n",
         {"App-Linux/w.dll=9"},
         {"Version-Linux/loader=4", "Version/client=12"}},
        {"carriage returns anywhere",
         "[Ver\rsion]\r\r\nclient=1\r2\r\n[Content]\r\nLoader.ini = 3 \r\n",
         {"Content/Loader.ini=3"},
         {"Version/client=12"}},
        {"a NUL ends a line", std::string("[App]\na=1\0b=2\n", 14), {"App/a=1", "App/b=2"}, {}},
        {"comments, blanks and lines without =",
         "  ; [App]\n\t[App-Linux] \n sp ace\t= -4\nnoequals\n; a=1\n\n",
         {"App-Linux/sp ace=-4"},
         {}},
        {"32-bit numbers",
         "[App]\nbig=2147483648\nok=2147483647\nneg=-2147483648\nlow=-2147483649\nplus=+6\n",
         {"App/neg=-2147483648", "App/ok=2147483647", "App/plus=6"},
         {}},
        {"bytes that are not UTF-8", "[App]\n\xff\xfe=1\nok=1\n\xc3", {"App/ok=1"}, {}},
        {"a name with = keeps the rest for the number", "[App]\na=b=1\nc==2\n", {}, {}},
        {"a header with blanks inside", "[ App ]\na=1\n", {}, {}},
    };
    for (const Case& c : cases)
    {
        write("data/update.filelist", c.text);
        // New maps for each case, because reading merges into what they already hold.
        UpdateSectionMap files;
        UpdateSectionMap versions;
        ASSERT_TRUE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions)) << c.what;
        EXPECT_EQ(flat(files), c.files) << c.what;
        EXPECT_EQ(flat(versions), c.versions) << c.what;
        // The five sections exist afterwards, each in its own map.
        EXPECT_EQ(files.size(), 3u) << c.what;
        // File sections are App, App-Linux and Content, version sections Version and
        // Version-Linux. They are made even when the list lacks them.
        EXPECT_EQ(versions.size(), 2u) << c.what;
        EXPECT_EQ(files.count(u("App-Linux")), 1u) << c.what;
        EXPECT_EQ(versions.count(u("Version-Linux")), 1u) << c.what;
    }
}

// The larger number wins between map and list as well: the held 8 beats 3 and 5 from the list,
// while the held 1 gives way to 4. A section that reading does not know, such as Other, stays as
// it was.
TEST_F(UpdateFileListTest, ReadingMergesWithWhatTheMapsHold)
{
    write("data/update.filelist", "[App]\na=3\na=5\nb=4\n[Version]\nv=1\n");
    UpdateSectionMap files{{u("App"), {{u("a"), 8}, {u("b"), 1}}}, {u("Other"), {{u("o"), 2}}}};
    UpdateSectionMap versions{{u("Version"), {{u("v"), 2}}}};
    ASSERT_TRUE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions));
    EXPECT_EQ(flat(files), (Flat{"App/a=8", "App/b=4", "Other/o=2"}));
    EXPECT_EQ(flat(versions), (Flat{"Version/v=2"}));
}

TEST_F(UpdateFileListTest, AMissingOrUnreadableListAnswersFalse)
{
    UpdateSectionMap files{{u("App"), {{u("a"), 8}}}};
    UpdateSectionMap versions;
    EXPECT_FALSE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions));
    // A missing file leaves both maps untouched.
    EXPECT_EQ(files.size(), 1u);
    EXPECT_TRUE(versions.empty());

    // A folder in the list's place exists but cannot be read as a file, a different way to fail
    // than a missing one.
    fs::create_directory(listPath());
    EXPECT_FALSE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions));
    // Compared through flat(), which leaves open whether empty sections were added before the
    // failure.
    EXPECT_EQ(flat(files), (Flat{"App/a=8"}));
}

TEST_F(UpdateFileListTest, AListOverItsLimitsIsRefusedWhole)
{
    // The names f0, f1 and so on are all different, so no two lines merge and the count is exact.
    const auto entries = [](std::size_t count) {
        std::string text = "[App]\n";
        for (std::size_t i = 0; i < count; ++i)
            text += "f" + std::to_string(i) + "=1\n";
        return text;
    };
    // Exactly as long as a line may be: two bytes fewer of 'x' leave room for "=1". With one more
    // digit it is a byte too long.
    const std::string longest = std::string(CUpdateFileList::kMaxLineBytes - 2, 'x') + "=1";
    const std::string tooMany = "Update list refused, it has more than 10000 entries: " + listPath();
    const std::string tooLong = "Update list refused, a line is longer than 4096 bytes: " + listPath();
    struct Case
    {
        const char* what;
        std::string text;
        std::string refusal;  // the log line of a refused list, empty for an accepted one
    };
    // The limits count different things. 20000 blank lines pass, as they are no entries, but a
    // long comment is refused although it would add nothing, because length is checked whatever
    // the line means. An error late in the list also discards the good lines before it.
    const std::vector<Case> cases = {
        {"the most entries", entries(CUpdateFileList::kMaxEntries), ""},
        {"one entry too many", entries(CUpdateFileList::kMaxEntries + 1), tooMany},
        {"blank lines are no entries", "[App]\n" + std::string(20000, '\n') + "a=1\n", ""},
        {"a line of the longest length", "[App]\n" + longest + "\n", ""},
        {"a longer line after good ones", "[App]\na=1\n" + longest + "0\nb=2\n", tooLong},
        {"a long comment", "; " + std::string(5000, 'c') + "\n[App]\na=1\n", tooLong},
    };
    const zad::test::CapturedLog log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        write("data/update.filelist", c.text);
        UpdateSectionMap files{{u("App"), {{u("kept"), 1}}}};
        UpdateSectionMap versions;
        // An empty refusal text marks an accepted list, so it doubles as the expected answer.
        EXPECT_EQ(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions), c.refusal.empty());
        const std::string logged = log.take();
        if (c.refusal.empty())
        {
            EXPECT_EQ(logged.find("Update list refused"), std::string::npos) << logged;
            continue;
        }
        EXPECT_NE(logged.find(c.refusal), std::string::npos) << logged;
        // Nothing of a refused list reaches the maps.
        EXPECT_EQ(flat(files), (Flat{"App/kept=1"}));
        EXPECT_TRUE(versions.empty());
    }

    // At start a refused list installs nothing and stays for the loader to replace.
    write("app/a.tmp", "new");
    // The full number of entries plus "a=1" is one too many. Had the list been accepted, a.tmp
    // would have become a.
    write("data/update.filelist", entries(CUpdateFileList::kMaxEntries) + "a=1\n");
    // The second argument replaces the wait at start, here with nothing, so the test does not take
    // real time.
    CUpdateFileList(folders(), [](std::int64_t) {}).processUpdateFileList();
    EXPECT_EQ(read("app/a"), "<missing>");
    EXPECT_EQ(read("app/a.tmp"), "new");
    EXPECT_TRUE(fs::exists(listPath()));
}

// --- Writing ---------------------------------------------------------------------------------

TEST_F(UpdateFileListTest, WritesSectionsInByteOrderOwnerOnly)
{
    // Given out of order on purpose. Byte order puts capitals before small letters, so [Version]
    // comes before [b] and Loader.ini before a.png. The section without entries gets no header.
    const UpdateSectionMap map{
        {u("b"), {{u("z"), 1}}},
        {u("Content"), {{u("skin/b.xml"), 3}, {u("Loader.ini"), 1}, {u("a.png"), -2}}},
        {u("Empty"), {}},
        {u("App"), {{u("client"), 2147483647}}},
        {u("Version"), {{u("client"), 7}}},
    };
    // An older list open to others is replaced and tightened.
    write("data/update.filelist",
          "old text that is longer than the new one ......................................"
          "...........................................................................");
    ::chmod(listPath().c_str(), 0644);
    EXPECT_TRUE(CUpdateFileList::writeUpdateFileList(u(listPath()), map));
    // The exact comparison also shows that nothing of the longer old text is left after the new
    // one.
    EXPECT_EQ(read("data/update.filelist"),
              "[App]\nclient=2147483647\n"
              "[Content]\nLoader.ini=1\na.png=-2\nskin/b.xml=3\n"
              "[Version]\nclient=7\n"
              "[b]\nz=1\n");
    EXPECT_EQ(modeOf(listPath()), 0600u);

    ::unlink(listPath().c_str());
    // Once more with no old file, where the mode comes from creating the file and not from
    // tightening it.
    EXPECT_TRUE(CUpdateFileList::writeUpdateFileList(u(listPath()), map));
    EXPECT_EQ(modeOf(listPath()), 0600u);

    // What was written reads back the same.
    UpdateSectionMap files;
    UpdateSectionMap versions;
    ASSERT_TRUE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions));
    // Section b was written but is not one of the five that reading knows, so it does not come
    // back.
    EXPECT_EQ(flat(files), (Flat{"App/client=2147483647", "Content/Loader.ini=1", "Content/a.png=-2",
                                 "Content/skin/b.xml=3"}));
    EXPECT_EQ(flat(versions), (Flat{"Version/client=7"}));
}

// A failed write throws and does not answer false. The missing folder is not created either.
TEST_F(UpdateFileListTest, WriteErrorsReachTheCaller)
{
    const UpdateSectionMap map{{u("App"), {{u("a"), 1}}}};
    EXPECT_THROW(CUpdateFileList::writeUpdateFileList(u(path("missing/update.filelist")), map),
                 zad::base::EOSError);
    // A link in the list's place is not followed.
    ASSERT_EQ(::symlink(path("outside/secret").c_str(), listPath().c_str()), 0);
    // Opening the list through this link would overwrite the file outside, so the write has to
    // fail instead.
    EXPECT_THROW(CUpdateFileList::writeUpdateFileList(u(listPath()), map), zad::base::EOSError);
    EXPECT_EQ(read("outside/secret"), "secret");
}

// --- Installing ------------------------------------------------------------------------------

TEST_F(UpdateFileListTest, InstallsPendingFilesAndRewritesTheList)
{
    // Kept as a string because the folder tree is removed and rebuilt before every case.
    const std::string zipBytes = [this]
    {
        const std::string made = zip("made.zip", {{"one.txt", "1"}, {"skin/", ""}, {"skin/two.txt", "22"}});
        std::string bytes = read("made.zip");
        ::unlink(made.c_str());
        return bytes;
    }();
    struct Case
    {
        const char* what;
        std::string list;
        std::map<std::string, std::string> before;  // files below the root
        bool addLoaderIni;
        // What is left in the caller's map after the call: the entries still to be installed.
        Flat pending;
        std::string listAfter;                     // "<same>": byte for byte as before
        std::map<std::string, std::string> after;  // "<missing>" for a file that must not be there
    };
    // A finished entry leaves the map; one without a download, or blocked by a folder, stays and
    // is written back. A failed package or an apk also stays, but then the list on disk is not
    // rewritten: it still names client=2 although the map has dropped it. Downloads are renamed
    // before unpacking, so bad.zip.tmp remains as bad.zip. ".ZIP" counts as a package in any
    // letter case. The loader flag adds Content/Loader.ini=1 when it is not listed, and without a
    // download that entry remains.
    const std::vector<Case> cases = {
        {"every download in place",
         "[App]\nclient=2\n[Content]\nskin/a.xml=3\n",
         {{"app/client", "old"}, {"app/client.tmp", "new"}, {"data/content/skin/a.xml.tmp", "<a/>"}},
         false,
         {},
         "<missing>",
         {{"app/client", "new"}, {"app/client.tmp", "<missing>"}, {"data/content/skin/a.xml", "<a/>"}}},
        {"a missing download stays listed",
         "[App]\nclient=2\nlib=5\n",
         {{"app/client", "old"}, {"app/client.tmp", "new"}, {"app/lib", "old lib"}},
         false,
         {"App/lib=5"},
         "[App]\nlib=5\n",
         {{"app/client", "new"}, {"app/lib", "old lib"}}},
        {"a folder in the way stays listed",
         "[App]\nplugins=1\n",
         {{"app/plugins/inside", "x"}, {"app/plugins.tmp", "new"}},
         false,
         {"App/plugins=1"},
         "[App]\nplugins=1\n",
         {{"app/plugins/inside", "x"}, {"app/plugins.tmp", "new"}}},
        {"a package is unpacked beside itself and deleted",
         "[Content]\npack.ZIP=4\n",
         {{"data/content/pack.ZIP.tmp", zipBytes}, {"data/content/one.txt", "old"}},
         false,
         {},
         "<missing>",
         {{"data/content/one.txt", "1"},
          {"data/content/skin/two.txt", "22"},
          {"data/content/pack.ZIP", "<missing>"},
          {"data/content/pack.ZIP.tmp", "<missing>"}}},
        {"a package that fails stays, and so does the list",
         "[App]\nclient=2\n[Content]\nbad.zip=4\n",
         {{"app/client.tmp", "new"}, {"data/content/bad.zip.tmp", "not a zip"}},
         false,
         {"Content/bad.zip=4"},
         "<same>",
         {{"app/client", "new"}, {"data/content/bad.zip", "not a zip"}}},
        {"an apk stays listed and the list as it was",
         "[App]\ngame.apk=1\nclient=2\n",
         {{"app/game.apk.tmp", "apk"}, {"app/client.tmp", "new"}},
         false,
         {"App/game.apk=1"},
         "<same>",
         {{"app/game.apk", "apk"}, {"app/client", "new"}}},
        {"the loader adds Loader.ini and tries it",
         "[App]\nclient=2\n",
         {{"app/client.tmp", "new"}},
         true,
         {"Content/Loader.ini=1"},
         "[Content]\nLoader.ini=1\n",
         {{"app/client", "new"}}},
        {"the loader's Loader.ini in place",
         "[Content]\nLoader.ini=6\n",
         {{"data/content/Loader.ini.tmp", "[Version]\nclient=6\n"}},
         true,
         {},
         "<missing>",
         {{"data/content/Loader.ini", "[Version]\nclient=6\n"}}},
        {"any letter case of Content is the content folder",
         "[content]\nx=1\n",
         {{"data/content/x.tmp", "x"}},
         false,
         {},
         "<missing>",
         {{"data/content/x", "x"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp(), so the teardown comes first. Each case then
        // starts from an empty tree.
        TearDown();
        SetUp();
        for (const auto& [name, bytes] : c.before)
        {
            // write() does not make folders, so those for names like "skin/a.xml.tmp" are made
            // here.
            fs::create_directories(fs::path(path(name)).parent_path());
            write(name, bytes);
        }
        write("data/update.filelist", c.list);
        const CUpdateFileList list(folders());
        UpdateSectionMap files;
        UpdateSectionMap versions;
        // The list is read as the client reads it, except for the section in other letters.
        ASSERT_TRUE(CUpdateFileList::readUpdateFileList(u(listPath()), files, versions));
        // Reading ignores a header in other letters, so the map is filled by hand to bring that
        // spelling to the installation.
        if (c.list.rfind("[content]", 0) == 0)
            files = {{u("content"), {{u("x"), 1}}}};
        list.installPendingFiles(files, c.addLoaderIni);
        EXPECT_EQ(flat(files), c.pending);
        EXPECT_EQ(read("data/update.filelist"), c.listAfter == "<same>" ? c.list : c.listAfter);
        for (const auto& [name, bytes] : c.after) EXPECT_EQ(read(name), bytes)
            << name;
        EXPECT_EQ(outsideFiles(), (std::map<std::string, std::string>{{"outside/secret", "secret"}}));
    }
}

TEST_F(UpdateFileListTest, AnUnwritableFolderKeepsTheEntry)
{
    write("app/client", "old");
    write("app/client.tmp", "new");
    // Renaming needs write permission on the folder, not on the files, so this blocks the
    // replacement while the download stays readable.
    fs::permissions(m_root / "app", fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not stop root, and then there is nothing to test. TearDown() still runs
    // after a skip and restores the folder.
    if (::access(folder("app").c_str(), W_OK) == 0)
        GTEST_SKIP() << "the folder stays writable for this user (root)";
    UpdateSectionMap files{{u("App"), {{u("client"), 2}}}};
    CUpdateFileList(folders()).installPendingFiles(files, false);
    EXPECT_EQ(flat(files), (Flat{"App/client=2"}));
    // No list existed before; it is written because an entry is left, and its folder "data" is
    // still writable.
    EXPECT_EQ(read("data/update.filelist"), "[App]\nclient=2\n");
    EXPECT_EQ(read("app/client"), "old");
}

// The bits of the file being replaced win over those of the download: 0750 stays although
// client.tmp has 0644. A new file has no older bits to take over and keeps the 0640 of its
// download.
TEST_F(UpdateFileListTest, AReplacedProgramKeepsItsPermissionBits)
{
    write("app/client", "old");
    ::chmod(path("app/client").c_str(), 0750);
    write("app/client.tmp", "new");
    ::chmod(path("app/client.tmp").c_str(), 0644);
    write("app/fresh.tmp", "fresh");
    ::chmod(path("app/fresh.tmp").c_str(), 0640);
    UpdateSectionMap files{{u("App"), {{u("client"), 2}, {u("fresh"), 1}}}};
    CUpdateFileList(folders()).installPendingFiles(files, false);
    // The map itself is empty, so a section goes together with its last entry.
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(read("app/client"), "new");
    EXPECT_EQ(modeOf(path("app/client")), 0750u);
    EXPECT_EQ(modeOf(path("app/fresh")), 0640u);
}

// A refused name is dropped and not kept for another try, unlike a download that is merely
// missing, since it would be refused at every start.
TEST_F(UpdateFileListTest, HostileListEntriesAreRefused)
{
    ::symlink(path("outside").c_str(), path("app/linked").c_str());
    // With ".tmp" added, a name that got through, such as "../outside/x", would find this file as
    // its download and move it.
    write("outside/x.tmp", "evil");
    struct Case
    {
        const char* what;
        CStringUtf8 name;
        // Runs just before the installation, for the one case that needs a link in place.
        std::function<void()> prepare;
    };
    // The 18 keeps the bytes after the NUL, so the name is longer than the "x" that a C string
    // function would see. "linked/x" contains no dots at all and leaves the folder only through
    // the link made above.
    const std::vector<Case> cases = {
        {"climbing", u("../outside/x"), [] {}},
        {"absolute", u(path("outside/x")), [] {}},
        {"backslashes", u("a\\..\\..\\outside\\x"), [] {}},
        {"a NUL", u(std::string("x\0/../../outside/x", 18)), [] {}},
        {"a line feed", u("x\n[App]"), [] {}},
        {"the folder itself", u(""), [] {}},
        {"a dot element", u("./x"), [] {}},
        {"a trailing slash", u("x/"), [] {}},
        {"through a linked folder", u("linked/x"), [] {}},
        {"a download that is a link", u("x"),
         [this] { ::symlink(path("outside/secret").c_str(), path("app/x.tmp").c_str()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Gives the call a list to delete. Its entry does not matter, as the map passed in decides
        // what is pending.
        write("data/update.filelist", "[App]\nbefore=1\n");
        UpdateSectionMap files{{u("App"), {{c.name, 1}}}};
        CUpdateFileList(folders()).installPendingFiles(files, false);
        // Refused names are not kept: the list goes with nothing left in it.
        EXPECT_TRUE(files.empty());
        EXPECT_EQ(read("data/update.filelist"), "<missing>");
        EXPECT_EQ(outsideFiles(), (std::map<std::string, std::string>{{"outside/secret", "secret"},
                                                                      {"outside/x.tmp", "evil"}}));
        ::unlink(path("app/x.tmp").c_str());
        // symlink_status() does not follow links, so a link moved to app/x would be found even if
        // it pointed nowhere.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path("app/x"))));
    }
}

// The download takes the place of the link itself. Writing through the link would have changed the
// file outside and left the link standing.
TEST_F(UpdateFileListTest, ALinkInTheTargetsPlaceIsReplacedNotFollowed)
{
    ::symlink(path("outside/secret").c_str(), path("app/client").c_str());
    write("app/client.tmp", "new");
    UpdateSectionMap files{{u("App"), {{u("client"), 2}}}};
    CUpdateFileList(folders()).installPendingFiles(files, false);
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(fs::is_symlink(path("app/client")));
    EXPECT_EQ(read("app/client"), "new");
    EXPECT_EQ(read("outside/secret"), "secret");
}

// --- Unpacking -------------------------------------------------------------------------------

TEST_F(UpdateFileListTest, UnpacksBesideThePackageWithTheSuffix)
{
    // The suffix goes after the whole entry name, and the folders "deep/er" are made on the way.
    const std::string package = zip("app/pack.zip", {{"a.txt", "A"}, {"deep/er/b.txt", "B"}});
    const std::vector<CStringUtf8> paths = CUpdateFileList::unpackPackage(u(package), u(".tmp"));
    ASSERT_EQ(paths.size(), 2u);
    // The paths come back absolute and in the order of the entries in the package.
    EXPECT_EQ(s(paths[0]), path("app/a.txt.tmp"));
    EXPECT_EQ(s(paths[1]), path("app/deep/er/b.txt.tmp"));
    EXPECT_EQ(read("app/a.txt.tmp"), "A");
    EXPECT_EQ(read("app/deep/er/b.txt.tmp"), "B");
    // A package is deleted once everything in it has been unpacked, and success logs no debug
    // message.
    EXPECT_FALSE(fs::exists(package));
    EXPECT_TRUE(messages().empty());

    // A relative path is taken from the current folder.
    zip("app/rel.zip", {{"r.txt", "R"}});
    // The current folder belongs to the whole process, so it is put back directly after the call
    // and before any check can end the test.
    const fs::path before = fs::current_path();
    fs::current_path(m_root);
    const std::vector<CStringUtf8> relative = CUpdateFileList::unpackPackage(u("app/rel.zip"), CStringUtf8());
    fs::current_path(before);
    ASSERT_EQ(relative.size(), 1u);
    // The temporary folder may itself be reached through a link, while the current folder is
    // reported with links resolved, hence canonical().
    EXPECT_EQ(fs::path(s(relative[0])), fs::canonical(m_root) / "app/r.txt");
    EXPECT_EQ(read("app/r.txt"), "R");
}

TEST_F(UpdateFileListTest, ADamagedEntryLeavesTheInstalledFile)
{
    write("app/lib.so", "installed");
    ::chmod(path("app/lib.so").c_str(), 0755);
    write("app/plain.txt", "old");
    const std::string text(4000, 'q');
    // Stored without compression: one changed byte of the second entry fails only its checksum.
    zipFile archive = zipOpen64(path("app/pack.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(archive, nullptr);
    // The good entry comes first, so it has been read without error by the time the damaged one
    // fails.
    for (const auto& [entry, bytes] :
         {std::make_pair("plain.txt", std::string("new")), std::make_pair("lib.so", text)})
    {
        zip_fileinfo info{};
        // Method 0 stores the bytes uncompressed, which makes the text findable in the finished
        // zip.
        ASSERT_EQ(zipOpenNewFileInZip(archive, entry, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
    }
    ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
    const std::string intact = read("app/pack.zip");
    std::string damaged = intact;
    // Changes one 'q' inside the stored text. The entry keeps its 4000 bytes and can still be
    // read, so nothing but the checksum gives it away.
    damaged[damaged.find(text) + 100] = 'r';
    write("app/pack.zip", damaged);

    EXPECT_TRUE(CUpdateFileList::unpackPackage(u(path("app/pack.zip")), CStringUtf8()).empty());
    EXPECT_EQ(read("app/lib.so"), "installed");
    // Entries are written under the name plus ".staged" before they replace anything; a failure
    // must remove that file too.
    EXPECT_EQ(read("app/lib.so.staged"), "<missing>");
    EXPECT_EQ(read("app/pack.zip"), damaged);

    // The intact package replaces both, the program keeping its permission bits.
    write("app/pack.zip", intact);
    EXPECT_EQ(CUpdateFileList::unpackPackage(u(path("app/pack.zip")), CStringUtf8()).size(), 2u);
    EXPECT_EQ(read("app/lib.so"), text);
    EXPECT_EQ(read("app/plain.txt"), "new");
    // The 0755 was set on the old library; the new one takes it over.
    EXPECT_EQ(modeOf(path("app/lib.so")), 0755u);
}

TEST_F(UpdateFileListTest, APackageThatFailsStaysAndIsReported)
{
    // The text starts with the mark of a zip entry but has no directory at its end, so the package
    // already fails when it is opened.
    const std::string damaged = write("app/damaged.zip", "PK\x03\x04 but nothing after");
    EXPECT_TRUE(CUpdateFileList::unpackPackage(u(damaged), CStringUtf8()).empty());
    EXPECT_TRUE(fs::exists(damaged));
    ASSERT_EQ(messages().size(), 1u);
    // rfind() with position 0 asks whether the message starts with this text. The path appears
    // twice, once from the report and once from the error inside it; the reason after it is left
    // open.
    EXPECT_EQ(messages()[0].rfind("Error unpacking " + damaged + ": " + damaged + ": ", 0), 0u)
        << messages()[0];

    EXPECT_TRUE(CUpdateFileList::unpackPackage(u(path("app/none.zip")), CStringUtf8()).empty());
    ASSERT_EQ(messages().size(), 2u);
    // For a missing package the whole message is fixed, including the reason.
    EXPECT_EQ(messages()[1], "Error unpacking " + path("app/none.zip") + ": " + path("app/none.zip") +
                                 ": Error opening file.");
}

TEST_F(UpdateFileListTest, HostileZipEntriesAreRefused)
{
    ::symlink(path("outside").c_str(), path("app/linked").c_str());
    ::symlink(path("outside/secret").c_str(), path("app/secret").c_str());
    struct Case
    {
        const char* what;
        std::string entry;
    };
    // "secret" is an ordinary name, but in "app" a link of that name already points outside.
    const std::vector<Case> cases = {
        {"climbing", "../outside/x"},
        {"absolute", path("outside/x")},
        {"backslashes", "a\\..\\..\\outside\\x"},
        {"through a linked folder", "linked/x"},
        {"onto a link", "secret"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The first entry is harmless, so the package must fail as a whole because of the second.
        // The zip is created anew over the one that stayed from the case before.
        const std::string package = zip("app/hostile.zip", {{"first.txt", "1"}, {c.entry, "evil"}});
        EXPECT_TRUE(CUpdateFileList::unpackPackage(u(package), CStringUtf8()).empty());
        EXPECT_TRUE(fs::exists(package));
        EXPECT_EQ(outsideFiles(), (std::map<std::string, std::string>{{"outside/secret", "secret"}}));
        // Ends the test here if there is no message, since back() on an empty vector is undefined.
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().rfind("Error unpacking " + package + ": ", 0), 0u);
        ::unlink(path("app/first.txt").c_str());
    }
}

TEST_F(UpdateFileListTest, PackagesOverTheSizeLimitsWriteNothing)
{
    const std::string zeros(1 << 20, '\0');
    const std::string text = "installed and running";
    struct Case
    {
        const char* what;
        std::vector<RawEntry> entries;
        // A part of the message that must appear, so a package refused for another reason does not
        // pass.
        std::string reason;
    };
    // 1073741824 + 1073741825 is one byte over the limit of 2147483648, though neither entry is
    // over it alone. more.bin declares 1000 bytes and brings 1048576. In the next case the
    // checksum fits the first 21 bytes, exactly those declared, so only counting the bytes can
    // reveal the rest. less.bin declares 100000 for 21 bytes, and the reason expected is its
    // shortness, not its ratio.
    const std::vector<Case> cases = {
        {"an entry that claims 3 GiB",
         {honest("first.txt", "1"), RawEntry{"bomb.bin", "x", std::uint64_t(3) << 30, "x"}},
         "The package unpacks to more than the limit of 2147483648 bytes (entry bomb.bin declares 3221225472)."},
        {"entries that pass the ceiling together",
         {RawEntry{"a.bin", "a", std::uint64_t(1) << 30, "a"},
          RawEntry{"b.bin", "b", (std::uint64_t(1) << 30) + 1, "b"}},
         "The package unpacks to more than the limit of 2147483648 bytes (entry b.bin declares 1073741825)."},
        {"an entry compressed beyond 200:1", {honest("first.txt", "1"), honest("zeros.bin", zeros + zeros)},
         "The entry zeros.bin is compressed beyond the limit of 200:1."},
        {"an entry that brings more than it claims",
         {honest("first.txt", "1"), RawEntry{"more.bin", zeros, 1000, zeros}},
         "more.bin.staged: The entry is longer than its declared size."},
        {"one that brings more, its checksum of what it claims",
         {honest("first.txt", "1"), RawEntry{"more.bin", text + "and more", text.size(), text}},
         "more.bin.staged: The entry is longer than its declared size."},
        {"an entry that brings less than it claims",
         {honest("first.txt", "1"), RawEntry{"less.bin", text, 100000, text}},
         "less.bin.staged: The entry is shorter than its declared size."},
    };
    // If the good first entry were installed, this text would change to "1".
    write("app/first.txt", "old");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string package = rawZip("app/pack.zip", c.entries);
        // Taken after the package is written, so the comparison also shows that the package stays
        // and that no staged file is left.
        const auto before = appTree();
        const std::vector<CStringUtf8> paths = CUpdateFileList::unpackPackage(u(package), CStringUtf8());
        EXPECT_TRUE(paths.empty());
        EXPECT_EQ(appTree(), before);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().rfind("Error unpacking " + package + ": ", 0), 0u) << messages().back();
        EXPECT_NE(messages().back().find(c.reason), std::string::npos) << messages().back();
    }
}

TEST_F(UpdateFileListTest, APackageInstallsWholeOrNotAtAll)
{
    write("app/a.txt", "old a");
    write("app/b.txt", "old b");
    write("app/c.txt", "old c");
    ::chmod(path("app/c.txt").c_str(), 0755);
    // The order matters: a.txt and sub/d.txt come before b.txt, so there is already work to undo
    // when b.txt fails.
    const std::vector<RawEntry> good = {honest("a.txt", "new a"), honest("sub/d.txt", "new d"),
                                        honest("b.txt", "new b"), honest("c.txt", "new c")};
    std::vector<RawEntry> bad = good;
    bad[2].crcOf = "something else";  // its checksum fails once its bytes are written
    // The state to which every failed attempt below has to return.
    const auto installed = appTree();

    // The bad package through the start-up step: every file stays the old one, the folder
    // made for the new file goes again, and the entry and the list stay for the next start.
    rawZip("app/pack.zip.tmp", bad);
    write("data/update.filelist", "[App]\npack.zip=4\n");
    CUpdateFileList(folders(), [](std::int64_t) {}).processUpdateFileList();
    auto expected = installed;
    // The one lasting change: the download pack.zip.tmp now bears its final name, as it is renamed
    // before it is unpacked.
    expected["app/pack.zip"] = read("app/pack.zip");
    EXPECT_EQ(appTree(), expected);
    EXPECT_EQ(read("data/update.filelist"), "[App]\npack.zip=4\n");

    // A failure while the files are being renamed into place puts back the ones already
    // replaced: here the second file's old copy cannot be set aside.
    fs::create_directories(m_root / "app/b.txt.replaced/full");
    ::unlink(path("app/pack.zip").c_str());
    // The old b.txt would be set aside as b.txt.replaced, but a folder that is not empty holds
    // that name and a rename cannot overwrite it. The list from the round before still names
    // pack.zip, so this new download is picked up.
    rawZip("app/pack.zip.tmp", good);
    CUpdateFileList(folders(), [](std::int64_t) {}).processUpdateFileList();
    expected = installed;
    expected["app/pack.zip"] = read("app/pack.zip");
    // The blocking folder was put there by the test and must survive as well.
    expected["app/b.txt.replaced"] = "<folder>";
    expected["app/b.txt.replaced/full"] = "<folder>";
    EXPECT_EQ(appTree(), expected);
    EXPECT_EQ(read("data/update.filelist"), "[App]\npack.zip=4\n");
    fs::remove_all(m_root / "app/b.txt.replaced");

    // A folder where the package has a file is left alone, and so is everything else.
    fs::create_directories(m_root / "app/e.txt/inside");
    const std::string other = rawZip("app/other.zip", {honest("a.txt", "newer a"), honest("e.txt", "file")});
    // Taken with other.zip in place, so the comparison also covers the package that stays.
    expected = appTree();
    EXPECT_TRUE(CUpdateFileList::unpackPackage(u(other), CStringUtf8()).empty());
    EXPECT_EQ(appTree(), expected);
    fs::remove_all(m_root / "app/e.txt");
    ::unlink(other.c_str());

    // The next start with a good download installs all of it.
    ::unlink(path("app/pack.zip").c_str());
    rawZip("app/pack.zip.tmp", good);
    CUpdateFileList(folders(), [](std::int64_t) {}).processUpdateFileList();
    // Comparing the whole tree shows that no package, ".staged" or ".replaced" file remains.
    EXPECT_EQ(appTree(), (std::map<std::string, std::string>{{"app/a.txt", "new a"},
                                                              {"app/b.txt", "new b"},
                                                              {"app/c.txt", "new c"},
                                                              {"app/sub", "<folder>"},
                                                              {"app/sub/d.txt", "new d"}}));
    // c.txt had 0755 before the update, and this survived the failed rounds and the final
    // replacement.
    EXPECT_EQ(modeOf(path("app/c.txt")), 0755u);
    EXPECT_EQ(read("data/update.filelist"), "<missing>");
}

// --- Start-up --------------------------------------------------------------------------------

TEST_F(UpdateFileListTest, StartWaitsTwoSecondsOnTheClockOnlyForFileEntries)
{
    write("app/client.tmp", "new");
    write("data/update.filelist", "[Version]\nclient=3\n[App]\nclient=3\n");
    // Stands in for the real time, so the wait ends only when the test moves the clock.
    zad::test::ManualClock clock;
    const CUpdateFileList list(folders());
    // Runs on another thread because the call blocks until the clock has been advanced far enough.
    auto done = std::async(std::launch::async, [&list] { list.processUpdateFileList(); });
    // A short real wait shows that the call is still blocked. It also gives the thread time to
    // read the list and begin waiting before the clock moves.
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    // One millisecond short of the full wait, so nothing may be installed yet; the advance(1)
    // below completes it.
    clock.advance(CUpdateFileList::kStartWaitMs - 1);
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    EXPECT_EQ(read("app/client"), "<missing>");
    clock.advance(1);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Passes on an exception thrown on the other thread, which would otherwise go unnoticed.
    done.get();
    EXPECT_EQ(read("app/client"), "new");
    EXPECT_EQ(read("data/update.filelist"), "<missing>");
}

// Only entries in the file sections cause the wait. A list with nothing but version numbers is
// deleted at once.
TEST_F(UpdateFileListTest, StartWithoutFileEntriesDoesNotWait)
{
    struct Case
    {
        const char* what;
        const char* list;  // null: no list file
        std::string after;
    };
    const std::vector<Case> cases = {
        {"no list", nullptr, "<missing>"},
        {"empty sections", "[Version]\nclient=3\n[Content]\n[App]\n; nothing\n", "<missing>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::unlink(listPath().c_str());
        if (c.list != nullptr)
            write("data/update.filelist", c.list);
        std::vector<std::int64_t> waits;
        // Records each requested wait and returns at once, so an empty vector proves that no wait
        // was asked for.
        CUpdateFileList(folders(), [&waits](std::int64_t ms) { waits.push_back(ms); })
            .processUpdateFileList();
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(read("data/update.filelist"), c.after);
    }

    // A list that cannot be read is left for the next start.
    fs::create_directory(listPath());
    std::vector<std::int64_t> waits;
    CUpdateFileList(folders(), [&waits](std::int64_t ms) { waits.push_back(ms); }).processUpdateFileList();
    EXPECT_TRUE(waits.empty());
    // The folder in the list's place was neither removed nor replaced, so a start that cannot read
    // the list changes nothing.
    EXPECT_TRUE(fs::is_directory(listPath()));
}

}  // namespace
}  // namespace zad_update_file_list_test

}  // namespace Poker::cc
