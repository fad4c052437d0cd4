#pragma once

#include <memory>

#include "base/string_utf8.h"

namespace zad::base::system
{

// Walks the entries of one folder ("." and ".." included, in the system's order). Copies share
// the search; the last copy closes it. Iterators compare by name: a loop runs until the name
// is empty. Entries whose names are not UTF-8 are skipped.
class CDirIterator
{
public:
    // The end iterator: empty name, no search.
    CDirIterator() = default;

    CDirIterator& next();
    CDirIterator& operator++() { return next(); }
    const CStringUtf8& name() const noexcept { return m_name; }
    const CStringUtf8& operator*() const noexcept { return m_name; }

    static CDirIterator end() { return CDirIterator(); }

    bool operator==(const CDirIterator& other) const noexcept { return m_name == other.m_name; }
    bool operator!=(const CDirIterator& other) const noexcept { return !(m_name == other.m_name); }

private:
    friend class CDir;
    struct Search;

    explicit CDirIterator(std::shared_ptr<Search> search);

    CStringUtf8 m_name;
    std::shared_ptr<Search> m_search;
};

// One folder; the empty path means the folder of the program's executable.
class CDir
{
public:
    explicit CDir(const CStringUtf8& path = CStringUtf8()) : m_path(path) {}

    // The first entry; a folder that does not exist or cannot be read gives the end.
    CDirIterator begin() const;
    CDirIterator end() const { return CDirIterator::end(); }
    // Deletes the file inside the folder; a failure is not reported.
    void deleteFile(const CStringUtf8& name) const;

    const CStringUtf8& path() const noexcept { return m_path; }

private:
    CStringUtf8 folder() const;

    CStringUtf8 m_path;
};

}  // namespace zad::base::system
