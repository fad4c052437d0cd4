/*
 * Serialises the entries of an installation into one bounded binary file and parses them back,
 * refusing the whole file at the first irregularity. Writing composes every byte in memory before
 * it touches the disk, then goes through a temporary file, a sync, a rename and a sync of the
 * folder. Reading hands its entries out only once the end mark has matched. No state is kept
 * between calls: each one finds the file from the folder it is given.
 */
#include "services/update_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "base/exception.h"
#include "base/string_utf8.h"
#include "services/update_file_list.h"

namespace Poker::cc
{
namespace
{

using zad::base::CStringUtf8;

constexpr char kMagic[] = "VPJOURN1";
constexpr char kEnd[] = "VPJEND\n\n";
// Both marks are arrays of nine characters, counting the terminating NUL; taking eight keeps that
// NUL out of the file.
constexpr std::size_t kMarkBytes = 8;

[[noreturn]] void fail(const std::string& text)
{
    throw zad::base::ELogicError(CStringUtf8(text.c_str(), text.size()));
}

// Low byte first whatever the byte order of the machine: 300 (0x12C) goes out as 2C 01 00 00.
void putCount(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A rename or unlink changes the folder and not the file, so the folder needs its own fsync to
// make the change last. This is best effort: errors are not reported to the caller.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// A single write may take only part of the bytes, hence the loop. An interrupted call is repeated;
// a result of 0 counts as failure, so the loop cannot spin. On an error errno is left for the
// caller.
bool updateJournalWriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Reads the bytes of the journal one at a time from its text, never past its end.
class Reader
{
public:
    // Holds a reference only: the string must outlive the reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool take(std::size_t count, std::string& out)
    {
        // m_at never passes the size, so the subtraction cannot wrap, whereas m_at + count might
        // overflow for a huge count.
        if (count > m_bytes.size() - m_at)
            return false;
        out.assign(m_bytes, m_at, count);
        m_at += count;
        return true;
    }
    bool byte(std::uint8_t& out)
    {
        if (m_at == m_bytes.size())
            return false;
        out = static_cast<std::uint8_t>(m_bytes[m_at++]);
        return true;
    }
    bool count(std::uint32_t& out)
    {
        out = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            std::uint8_t next = 0;
            if (!byte(next))
                return false;
            // The inverse of putCount: 2C 01 00 00 gives 300. The cast comes before the shift so
            // that a high last byte does not land in the sign bit of an int.
            out |= static_cast<std::uint32_t>(next) << shift;
        }
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const std::string& m_bytes;
    std::size_t m_at = 0;
};

bool isSafeName(const std::string& name)
{
    try
    {
        return CUpdateFileList::isSafeEntryName(CStringUtf8(name.c_str(), name.size()));
    }
    catch (const std::exception&)
    {
        return false;  // not UTF-8: no name of an update list
    }
}

}  // namespace

std::string CUpdateJournal::pathIn(const std::string& appData)
{
    return appData + kFileName;
}

bool CUpdateJournal::stands(const std::string& appData)
{
    // lstat looks at the name itself, so even a symbolic link with no target counts as standing.
    struct stat status = {};
    return ::lstat(pathIn(appData).c_str(), &status) == 0;
}

void CUpdateJournal::write(const std::string& appData, const std::vector<Entry>& entries)
{
    const std::string path = pathIn(appData);
    if (entries.size() > kMaxEntries)
        fail("Cannot write " + path + ": the installation has more files than the limit");
    std::string bytes(kMagic, kMarkBytes);
    putCount(bytes, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& entry : entries)
    {
        if (entry.name.size() > kMaxNameBytes || !isSafeName(entry.name))
            fail("Cannot write " + path + ": a name is not one of an update list");
        bytes += static_cast<char>(entry.folder);
        bytes += static_cast<char>(entry.staging);
        putCount(bytes, static_cast<std::uint32_t>(entry.name.size()));
        bytes += entry.name;
        // Checked after each entry, so the text stops growing soon after the limit is passed.
        if (bytes.size() > kMaxBytes)
            fail("Cannot write " + path + ": the installation's names are longer than the limit");
    }
    bytes.append(kEnd, kMarkBytes);

    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL insists on a fresh file, which is why a leftover of an earlier write is unlinked
    // first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        fail("Cannot write " + temporary + ": " + std::strerror(errno));
    // The contents are synced before the rename; otherwise a crash could leave the final name on
    // incomplete data.
    const bool written = updateJournalWriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved here because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        const int cause = written ? errno : error;
        ::unlink(temporary.c_str());
        fail("Cannot write " + path + ": " + std::strerror(cause));
    }
    syncFolder(appData);
}

bool CUpdateJournal::read(const std::string& appData, std::vector<Entry>& entries, std::string& why)
{
    entries.clear();
    const std::string path = pathIn(appData);
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the S_ISREG test below
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
    {
        why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return false;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > kMaxBytes)
    {
        ::close(fd);
        why = "not a file of at most " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            break;
        // The limit is tested again because the file can grow after fstat.
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > kMaxBytes)
        {
            why = got < 0 ? std::strerror(errno) : "longer than the limit";
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    Reader reader(bytes);
    std::string mark;
    std::uint32_t count = 0;
    if (!reader.take(kMarkBytes, mark) || mark != std::string(kMagic, kMarkBytes) || !reader.count(count) ||
        count > kMaxEntries)
    {
        why = "no journal of an installation";
        return false;
    }
    // Collected aside, so that a refusal halfway leaves the caller's list empty.
    std::vector<Entry> found;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint8_t folder = 0;
        std::uint8_t staging = 0;
        std::uint32_t length = 0;
        Entry entry;
        if (!reader.byte(folder) || !reader.byte(staging) || !reader.count(length) || length > kMaxNameBytes ||
            !reader.take(length, entry.name))
        {
            why = "cut short";
            return false;
        }
        // The raw bytes are range-checked before they are cast to the enums: a folder byte of 2 or
        // a staging byte of 3 is refused.
        if (folder > static_cast<std::uint8_t>(Folder::kApplication) ||
            staging > static_cast<std::uint8_t>(Staging::kRemoved) || !isSafeName(entry.name))
        {
            why = "an entry outside the installation";
            return false;
        }
        entry.folder = static_cast<Folder>(folder);
        entry.staging = static_cast<Staging>(staging);
        found.push_back(std::move(entry));
    }
    if (!reader.take(kMarkBytes, mark) || mark != std::string(kEnd, kMarkBytes) || !reader.atEnd())
    {
        why = "cut short";
        return false;
    }
    entries = std::move(found);
    return true;
}

void CUpdateJournal::remove(const std::string& appData)
{
    const std::string path = pathIn(appData);
    ::unlink((path + ".tmp").c_str());
    // A journal that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        fail("Cannot remove " + path + ": " + std::strerror(errno));
    syncFolder(appData);
}

}  // namespace Poker::cc
