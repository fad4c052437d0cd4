#include "base/system/dir.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>

#include "base/system/paths.h"

namespace zad::base::system
{

struct CDirIterator::Search
{
    explicit Search(DIR* handle) : dir(handle) {}
    ~Search() { ::closedir(dir); }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    DIR* dir;
};

CDirIterator::CDirIterator(std::shared_ptr<Search> search) : m_search(std::move(search))
{
    next();
}

CDirIterator& CDirIterator::next()
{
    while (m_search)
    {
        const dirent* entry = ::readdir(m_search->dir);
        if (!entry)
            break;
        const std::size_t length = std::strlen(entry->d_name);
        if (length > 0 && CStringUtf8::isValidUtf8(entry->d_name, length))
        {
            m_name = CStringUtf8(entry->d_name, length);
            return *this;
        }
    }
    m_name.clear();
    m_search.reset();
    return *this;
}

CStringUtf8 CDir::folder() const
{
    return m_path.empty() ? moduleFolder() : m_path;
}

CDirIterator CDir::begin() const
{
    const CStringUtf8 path = folder();
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return CDirIterator::end();
    return CDirIterator(std::make_shared<CDirIterator::Search>(dir));
}

void CDir::deleteFile(const CStringUtf8& name) const
{
    CStringUtf8 path = folder();
    path += pathSeparator();
    path += name;
    ::unlink(path.c_str());
}

}  // namespace zad::base::system
