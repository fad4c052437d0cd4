#pragma once

#include <cstdint>
#include <exception>

#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::cc
{

// The one error of CArchive: its text names the archive or file concerned and the cause.
class CArchiveException : public std::exception
{
public:
    explicit CArchiveException(const zad::base::CStringUtf8& message) : m_message(message) {}
    CArchiveException(const CArchiveException&) = default;
    CArchiveException& operator=(const CArchiveException&) = default;
    ~CArchiveException() override;

    const char* what() const noexcept override { return m_message.c_str(); }
    const zad::base::CStringUtf8& message() const noexcept { return m_message; }

private:
    zad::base::CStringUtf8 m_message;
};

// A zip archive opened for reading or created for writing, for the crash-dump upload (which packs
// the dump and the last log) and the content update (which unpacks downloaded packages). Paths are
// UTF-8; no passwords. Reading operations on a written archive, and the other way round, fail.
class CArchive : private zad::base::NoCopy
{
public:
    enum OpenMode : std::int32_t
    {
        kRead = 1,
        kWrite = 2,
    };

    // What the archive's directory says of an entry; both come from the archive and are only
    // claims until the entry is extracted.
    struct ItemSizes
    {
        std::uint64_t declared = 0;    // the entry's size once unpacked
        std::uint64_t compressed = 0;  // its size inside the archive
    };

    // Mode 1 opens the archive at path, mode 2 creates it anew (an existing file is replaced). A
    // created archive is readable by its owner only: it packs crash records and logs.
    // Another mode raises "Wrong archive openMode"; an archive that cannot be opened raises
    // "<path>: Error opening file.".
    CArchive(std::int32_t openMode, const zad::base::CStringUtf8& path);
    ~CArchive();

    // Writes the central directory of a created archive; harmless when already closed. A failure
    // to finish a created archive raises (the destructor swallows it).
    void close();

    // Adds the file at path as an entry named after its last path element (no folders).
    void addFile(const zad::base::CStringUtf8& path);

    // Entries of an archive opened for reading.
    std::uint32_t itemCount() const;
    // The entry's name as UTF-8 (bytes that are not UTF-8 are read as Latin-1). A name that would
    // leave the folder it is unpacked into (absolute, a drive, a ".." element) raises.
    zad::base::CStringUtf8 itemName(std::uint32_t index) const;
    ItemSizes itemSizes(std::uint32_t index) const;
    // Writes the entry's bytes to the file at path (replaced); a damaged entry, or one whose
    // bytes differ in number from its declared size (data going on past it included), leaves no
    // file. Only stored and deflated entries are read. Every error's text begins with the path.
    void extractItem(std::uint32_t index, const zad::base::CStringUtf8& path) const;

    std::int32_t openMode() const noexcept { return m_openMode; }
    bool isOpen() const noexcept { return m_reader != nullptr || m_writer != nullptr; }

    // The text for a result code of the zip library (and of this class's own mode code).
    static const char* resultText(int code) noexcept;
    // True when an entry name stays inside the folder it is unpacked into.
    static bool isSafeItemName(const zad::base::CStringUtf8& name) noexcept;

private:
    void goToItem(std::uint32_t index) const;
    void requireReader() const;

    std::int32_t m_openMode = 0;
    zad::base::CStringUtf8 m_path;
    void* m_reader = nullptr;
    void* m_writer = nullptr;
    // The entry the reader stands on, when known.
    mutable std::uint32_t m_position = 0;
    mutable bool m_positioned = false;
};

}  // namespace Poker::cc
