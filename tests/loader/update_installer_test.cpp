// The journal of an installation as written and read back, and the loader's finish of an
// interrupted installation over journals it must refuse.
#include "loader/update_installer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/exception.h"
#include "services/update_journal.h"
#include "tests/support/captured_log.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_update_installer_test
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;
using Journal = CUpdateJournal;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and the
// file closed before the caller goes on.
void writeFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The test's own encoder of the journal's layout.
std::string le32(std::uint32_t value)
{
    // Shifting the value out byte by byte gives the lowest byte first on any host: 12 becomes 0C
    // 00 00 00. The braces build the string from the four characters, so zero bytes are kept.
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
}

// Plain bytes instead of the journal's enums, so a test can write values that no enumerator has,
// such as folder 2 or staging 7.
struct Raw
{
    std::uint8_t folder;
    std::uint8_t staging;
    std::string name;
};

// Layout: an 8-byte mark, the entry count, then for each entry a folder byte, a staging byte, the
// name's length in bytes and the name, and last an 8-byte end mark. The count is a separate
// argument so that it can disagree with the entries that follow.
std::string encode(const std::vector<Raw>& entries, std::uint32_t count)
{
    std::string bytes = "VPJOURN1" + le32(count);
    // Braces matter here: they make a string of these two characters, while parentheses would take
    // the first as a repeat count.
    for (const Raw& entry : entries)
        bytes += std::string{static_cast<char>(entry.folder), static_cast<char>(entry.staging)} +
                 le32(static_cast<std::uint32_t>(entry.name.size())) + entry.name;
    return bytes + "VPJEND\n\n";
}

std::string encode(const std::vector<Raw>& entries)
{
    return encode(entries, static_cast<std::uint32_t>(entries.size()));
}

class UpdateInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_dir.path().toStdString() + "/";
        fs::create_directories(content());
        fs::create_directories(application());
        fs::create_directories(outside());
    }

    // Each folder path ends in a slash, so file names are appended directly. The outside folder is
    // a sibling of app/, which puts it within reach of a name such as "../outside/victim".
    std::string appData() const { return m_root + "data/"; }
    std::string content() const { return m_root + "data/content/"; }
    std::string application() const { return m_root + "app/"; }
    std::string outside() const { return m_root + "outside/"; }

    UpdateFolders folders() const
    {
        return UpdateFolders{CStringUtf8(appData().c_str()), CStringUtf8(content().c_str()),
                             CStringUtf8(application().c_str())};
    }

    // Every entry below the root, the journal aside: files with their bytes, links with their
    // targets, folders by name.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_root))
        {
            const std::string path = entry.path().string();
            // The installer is expected to remove the journal, so it would make every comparison
            // before and after differ.
            if (path == Journal::pathIn(appData()))
                continue;
            // Links are tested first because is_directory() follows them; a link to a folder would
            // otherwise be recorded as a plain folder. The iterator does not descend into linked
            // folders either.
            if (entry.is_symlink())
                found[path] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_directory())
                found[path] = "<folder>";
            else
                found[path] = readFile(path);
        }
        return found;
    }

    // Removes the whole tree when the fixture is destroyed, links and planted files included.
    QTemporaryDir m_dir;
    std::string m_root;
};

TEST_F(UpdateInstallerTest, TheJournalIsWrittenInItsLayoutAndReadBack)
{
    // A name with a space, "=" and a letter beyond ASCII: nothing in it separates anything.
    const std::vector<Journal::Entry> entries = {
        {Journal::Folder::kApplication, "lib/libzad café=1.so", Journal::Staging::kStaged},
        {Journal::Folder::kContent, "Loader.ini", Journal::Staging::kTmp},
    };
    Journal::write(appData(), entries);
    // Comparing with the separate encoder catches a layout mistake that write() and read() share,
    // which the round trip below would miss. The application folder is byte 1 and content 0;
    // kStaged is 1 and kTmp is 0.
    EXPECT_EQ(readFile(Journal::pathIn(appData())),
              encode({{1, 1, "lib/libzad café=1.so"}, {0, 0, "Loader.ini"}}));
    // No temporary file may be left next to the finished journal.
    EXPECT_FALSE(fs::exists(Journal::pathIn(appData()) + ".tmp"));
    std::vector<Journal::Entry> read;
    std::string why;
    ASSERT_TRUE(Journal::read(appData(), read, why)) << why;
    EXPECT_EQ(read, entries);
    Journal::remove(appData());
    EXPECT_FALSE(Journal::stands(appData()));
    // A name no update list can carry is never written.
    const std::vector<Journal::Entry> hostile = {{Journal::Folder::kContent, "../x", Journal::Staging::kTmp}};
    // The refusal must come without leaving a journal behind, as the next check shows.
    EXPECT_THROW(Journal::write(appData(), hostile), zad::base::ELogicError);
    EXPECT_FALSE(Journal::stands(appData()));
}

TEST_F(UpdateInstallerTest, AJournalThatIsNotWholeOrLeavesTheInstallationIsRefusedAndRenamesNothing)
{
    // The program's new version is staged and would be renamed in by a sound journal.
    writeFile(application() + "poker", "old program");
    writeFile(application() + "poker.tmp", "new program");
    writeFile(outside() + "victim", "the player's");
    // Gives an escaping entry something to rename: if "../outside/victim" were followed, the
    // planted bytes would replace the player's file and the snapshot would show it.
    writeFile(outside() + "victim.tmp", "planted");
    // Folder 1 with staging 0 means that "poker.tmp" in the application folder is to be renamed to
    // "poker". The journal is 31 bytes long: 8 for the mark, 4 for the count, 11 for the entry and
    // 8 for the end.
    const std::string good = encode({{1, 0, "poker"}});
    struct Case
    {
        const char* name;
        std::string journal;
        std::function<void()> arrange;
    };
    const std::string outsideName = outside() + "victim";
    // Many cases put the sound "poker" entry before the bad one, so an installer that checked and
    // renamed entry by entry would already have replaced the program. The whole journal has to be
    // judged before the first rename. Staging byte 2 marks a removal, which must obey the same
    // limits on its path. Cutting 11 of the 31 bytes leaves 20, which ends after two of the five
    // letters of "poker"; cutting one byte only damages the end mark.
    const Case cases[] = {
        {"a name with ..", encode({{1, 0, "poker"}, {1, 0, "../outside/victim"}}), nullptr},
        {"an absolute name", encode({{1, 0, "poker"}, {1, 0, outsideName}}), nullptr},
        {"a folder byte of no folder", encode({{1, 0, "poker"}, {2, 0, "victim"}}), nullptr},
        {"a staging byte of no suffix", encode({{1, 0, "poker"}, {1, 7, "poker"}}), nullptr},
        {"a NUL in a name", encode({{1, 0, std::string("poker\0x", 7)}}), nullptr},
        {"a name that is not UTF-8", encode({{1, 0, "pok\xFF"}}), nullptr},
        {"a folder on the way that is a link",
         encode({{1, 0, "poker"}, {1, 0, "lib/victim"}}),
         [this] { fs::create_directory_symlink(outside(), application() + "lib"); }},
        {"a removal on a way through a link",
         encode({{1, 0, "poker"}, {1, 2, "lib/victim"}}),
         [this] { fs::create_directory_symlink(outside(), application() + "lib"); }},
        {"a removal that leaves its folder", encode({{1, 0, "poker"}, {1, 2, "../outside/victim"}}), nullptr},
        {"a staged file that is a link", encode({{1, 0, "poker"}, {1, 0, "evil"}}),
         [this] { fs::create_symlink(outside() + "victim", application() + "evil.tmp"); }},
        {"cut short in an entry", good.substr(0, good.size() - 11), nullptr},
        {"cut short before its end", good.substr(0, good.size() - 1), nullptr},
        {"bytes after its end", good + "x", nullptr},
        {"more entries than the limit", encode({}, 0xFFFFFFFFu), nullptr},
        {"a name longer than the limit", encode({{1, 0, std::string(5000, 'a')}}), nullptr},
        {"no journal's mark", "update journal\n" + good, nullptr},
        {"empty", "", nullptr},
        {"the journal is a link to a sound one",
         "",
         [this, good]
         {
             writeFile(outside() + "journal", good);
             // The loop has already written an ordinary file at this path, and create_symlink
             // fails when something exists there.
             fs::remove(Journal::pathIn(appData()));
             fs::create_symlink(outside() + "journal", Journal::pathIn(appData()));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Written anew each time, because the refusal in the previous round removed the journal.
        writeFile(Journal::pathIn(appData()), c.journal);
        // A null arrange becomes an empty std::function, and calling one throws.
        if (c.arrange)
            c.arrange();
        // Taken after arrange(), so the planted links belong to the expected state.
        const auto before = snapshot();
        zad::test::CapturedLog log;
        CUpdateInstaller installer(folders());
        installer.finishInterruptedCommit();
        EXPECT_EQ(snapshot(), before) << "nothing renamed, inside or outside";
        EXPECT_FALSE(Journal::stands(appData())) << "the refused journal goes";
        EXPECT_NE(log.take().find("journal of an interrupted installation is refused"), std::string::npos);
        // Removes the link itself, not its target, and does nothing when there is none. Left in
        // place, it would make the next create_directory_symlink fail.
        fs::remove(application() + "lib");
        fs::remove(application() + "evil.tmp");
    }
    EXPECT_EQ(readFile(outside() + "victim"), "the player's");
    // Only the link to this file was removed; the sound journal it pointed to is unchanged.
    EXPECT_EQ(readFile(outside() + "journal"), good);

    // The same files under a sound journal: the program is renamed in.
    writeFile(Journal::pathIn(appData()), good);
    // The counterpart to the refusals: with the same files and a sound journal the rename does
    // happen, so the unchanged snapshots above were not due to the setup.
    CUpdateInstaller(folders()).finishInterruptedCommit();
    EXPECT_EQ(readFile(application() + "poker"), "new program");
    EXPECT_FALSE(fs::exists(application() + "poker.tmp"));
    EXPECT_FALSE(Journal::stands(appData()));
}

}  // namespace
}  // namespace zad_update_installer_test

}  // namespace Poker::cc
