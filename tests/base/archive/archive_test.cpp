#include "base/archive/archive.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zip.h>

namespace Poker::cc
{
namespace
{

namespace fs = std::filesystem;
using zad::base::CStringUtf8;

CStringUtf8 u(const std::string& text)
{
    return CStringUtf8(text.c_str());
}

class ArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zad-archive-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // An archive written straight with the zip library, entries stored under any name.
    std::string rawArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        zipFile zip = zipOpen64(path(name).c_str(), APPEND_STATUS_CREATE);
        EXPECT_NE(zip, nullptr);
        for (const auto& [entry, bytes] : entries)
        {
            zip_fileinfo info{};
            EXPECT_EQ(zipOpenNewFileInZip(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
            EXPECT_EQ(zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
            EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
        return path(name);
    }

    static std::string errorOf(const std::function<void()>& body)
    {
        try
        {
            body();
        }
        catch (const CArchiveException& error)
        {
            return error.what();
        }
        return "(no error)";
    }

    fs::path m_dir;
};

TEST_F(ArchiveTest, RoundTripOfThreeFilesKeepsBareNamesAndBytes)
{
    fs::create_directories(m_dir / "dumps" / "deep");
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 3);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"dumps/x.dmp", std::string("MDMP\0\x01\x02", 7)},
        {"dumps/deep/log1.txt", "line one\nline two\n"},
        {"empty.txt", ""},
    };
    const std::string archivePath = path("DUMP.zip");
    {
        CArchive archive(CArchive::kWrite, u(archivePath));
        for (const auto& [name, bytes] : files)
            archive.addFile(u(write(name, bytes)));
        archive.close();
        archive.close();  // twice is harmless
    }
    CArchive archive(CArchive::kRead, u(archivePath));
    ASSERT_EQ(archive.itemCount(), 3u);
    const char* names[] = {"x.dmp", "log1.txt", "empty.txt"};
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(std::string(archive.itemName(i).c_str()), names[i]);
        const std::string out = path(std::string("out-") + names[i]);
        archive.extractItem(i, u(out));
        EXPECT_EQ(read(out), files[i].second);
    }

    // A larger file goes through in several blocks.
    {
        CArchive writer(CArchive::kWrite, u(path("big.zip")));
        writer.addFile(u(write("big.bin", big)));
    }
    CArchive reader(CArchive::kRead, u(path("big.zip")));
    reader.extractItem(0, u(path("big.out")));
    EXPECT_EQ(read(path("big.out")), big);
}

TEST_F(ArchiveTest, EntriesAreReachedInAnyOrderAndLargeDirectoriesInLinearTime)
{
    rawArchive("order.zip", {{"a", "A"}, {"b", "BB"}, {"c", "CCC"}});
    CArchive archive(CArchive::kRead, u(path("order.zip")));
    const std::uint32_t order[] = {2, 0, 1, 1, 2, 0};
    for (const std::uint32_t index : order)
    {
        const std::string name = std::string(1, static_cast<char>('a' + index));
        EXPECT_EQ(std::string(archive.itemName(index).c_str()), name);
        archive.extractItem(index, u(path("out-" + name)));
        EXPECT_EQ(read(path("out-" + name)), std::string(index + 1, static_cast<char>('A' + index)));
    }
    EXPECT_THROW(archive.itemName(3), CArchiveException);
    EXPECT_EQ(std::string(archive.itemName(1).c_str()), "b");

    // Walking every entry from the first one each time took minutes for this many.
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 20000; ++i)
        many.emplace_back("f" + std::to_string(i), "");
    rawArchive("many.zip", many);
    CArchive large(CArchive::kRead, u(path("many.zip")));
    ASSERT_EQ(large.itemCount(), 20000u);
    for (std::uint32_t i = 0; i < 20000; ++i)
        ASSERT_EQ(std::string(large.itemName(i).c_str()), many[i].first);
}

TEST_F(ArchiveTest, ACreatedArchiveIsTheOwnersAlone)
{
    const std::string source = write("record.dmp", "record");
    for (const bool existing : {false, true})
    {
        SCOPED_TRACE(existing ? "over an older archive open to others" : "a new archive");
        if (existing)
        {
            write("packed.zip", "older");
            ::chmod(path("packed.zip").c_str(), 0644);
        }
        else
            ::unlink(path("packed.zip").c_str());
        const mode_t savedMask = ::umask(022);
        {
            CArchive archive(CArchive::kWrite, CStringUtf8(path("packed.zip").c_str()));
            archive.addFile(CStringUtf8(source.c_str()));
            archive.close();
        }
        ::umask(savedMask);
        struct stat status = {};
        ASSERT_EQ(::stat(path("packed.zip").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        CArchive archive(CArchive::kRead, CStringUtf8(path("packed.zip").c_str()));
        EXPECT_EQ(archive.itemCount(), 1u);
    }
    // A link in the archive's place is not followed.
    const std::string outside = write("outside.txt", "outside");
    ::unlink(path("packed.zip").c_str());
    ASSERT_EQ(::symlink(outside.c_str(), path("packed.zip").c_str()), 0);
    EXPECT_THROW(CArchive(CArchive::kWrite, CStringUtf8(path("packed.zip").c_str())), CArchiveException);
    EXPECT_EQ(read(outside), "outside");
}

TEST_F(ArchiveTest, ErrorTexts)
{
    const std::string missing = path("missing.zip");
    const std::string notZip = write("plain.zip", "this is no archive");
    const std::string good = rawArchive("good.zip", {{"a.txt", "a"}});
    struct Case
    {
        const char* label;
        std::function<void()> body;
        std::string expected;
    };
    const Case cases[] = {
        {"mode 0", [] { CArchive(0, "x.zip"); }, "Wrong archive openMode"},
        {"mode 3", [] { CArchive(3, "x.zip"); }, "Wrong archive openMode"},
        {"missing for reading", [&] { CArchive(CArchive::kRead, u(missing)); }, missing + ": Error opening file."},
        {"not an archive", [&] { CArchive(CArchive::kRead, u(notZip)); }, notZip + ": Error opening file."},
        {"folder not there for writing", [&] { CArchive(CArchive::kWrite, u(path("no/such/x.zip"))); },
         path("no/such/x.zip") + ": Error opening file."},
        {"add a missing file", [&] { CArchive(CArchive::kWrite, u(path("w.zip"))).addFile(u(path("gone.dmp"))); },
         path("gone.dmp") + ": File error: No such file or directory"},
        {"add to a read archive", [&] { CArchive(CArchive::kRead, u(good)).addFile(u(notZip)); },
         notZip + ": Operation not allowed in this open mode."},
        {"count of a written archive", [&] { CArchive(CArchive::kWrite, u(path("w2.zip"))).itemCount(); },
         "Operation not allowed in this open mode."},
        {"index past the end", [&] { CArchive(CArchive::kRead, u(good)).itemName(1); }, "No such entry in the archive."},
        {"extract past the end", [&] { CArchive(CArchive::kRead, u(good)).extractItem(5, u(path("o"))); },
         path("o") + ": No such entry in the archive."},
        {"extract into a missing folder", [&] { CArchive(CArchive::kRead, u(good)).extractItem(0, u(path("no/o"))); },
         path("no/o") + ": File error: No such file or directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(errorOf(c.body), c.expected);
    }
}

TEST_F(ArchiveTest, EntriesThatClimbOutOfTheFolderAreRefused)
{
    const std::string archivePath = rawArchive("evil.zip", {{"../x", "1"},
                                                            {"/etc/x", "2"},
                                                            {"C:/x", "3"},
                                                            {"a/../../x", "4"},
                                                            {"..\\x", "5"},
                                                            {"ok/..x/y..", "6"}});
    CArchive archive(CArchive::kRead, u(archivePath));
    ASSERT_EQ(archive.itemCount(), 6u);
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NE(errorOf([&] { archive.itemName(i); }).find("Entry name outside"), std::string::npos);
        EXPECT_NE(errorOf([&] { archive.extractItem(i, u(path("out"))); }).find("Entry name outside"),
                  std::string::npos);
        EXPECT_FALSE(fs::exists(m_dir / "out"));
    }
    EXPECT_EQ(std::string(archive.itemName(5).c_str()), "ok/..x/y..");
}

TEST_F(ArchiveTest, DamagedEntryLeavesNoFile)
{
    const std::string text(4000, 'q');
    const std::string archivePath = rawArchive("damaged.zip", {{"a.txt", text}});
    std::string bytes = read(archivePath);
    // Stored without compression: change one byte of the entry's data, so only its checksum fails.
    const std::size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 100] = 'r';
    write("damaged.zip", bytes);
    CArchive archive(CArchive::kRead, u(archivePath));
    EXPECT_EQ(errorOf([&] { archive.extractItem(0, u(path("a.out"))); }),
              path("a.out") + ": Checksum error: the entry is damaged.");
    EXPECT_FALSE(fs::exists(m_dir / "a.out"));
}

TEST_F(ArchiveTest, AnEntryMustBringExactlyItsDeclaredSize)
{
    // Stored entries whose directory claims a size and a checksum of the writer's choosing.
    const std::string text = "installed and running";
    struct Case
    {
        const char* what;
        std::string bytes;
        std::uint64_t declared;
        std::string crcOf;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"as declared", text, text.size(), text, ""},
        {"more after the declared part, whose checksum is right", text + " and more", text.size(), text,
         "The entry is longer than its declared size."},
        {"one byte more", text + "!", text.size(), text, "The entry is longer than its declared size."},
        {"fewer than declared", text, text.size() + 1, text, "The entry is shorter than its declared size."},
    };
    const std::string archivePath = path("claims.zip");
    zipFile zip = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        zip_fileinfo info{};
        const std::string name = "e" + std::to_string(i);
        // Stored (method 0), written raw so that the sizes and checksum below stand.
        const int opened =
            zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, 0);
        EXPECT_EQ(opened, ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, c.bytes.data(), static_cast<unsigned>(c.bytes.size())), ZIP_OK);
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(c.crcOf.data()), static_cast<uInt>(c.crcOf.size()));
        EXPECT_EQ(zipCloseFileInZipRaw64(zip, c.declared, crc), ZIP_OK);
    }
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);

    CArchive archive(CArchive::kRead, u(archivePath));
    for (std::uint32_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string out = path("out" + std::to_string(i));
        const std::string error = errorOf([&] { archive.extractItem(i, u(out)); });
        if (c.error.empty())
        {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(read(out), text);
            continue;
        }
        EXPECT_EQ(error, out + ": " + c.error);
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace Poker::cc
