#include "services/avatar_cache_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <string>

#include "base/crc32.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/qt_text.h"

namespace Poker::cc
{

using Poker::common::fromQString;
using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger& cacheLogger()
{
    static zad::base::logging::CLogger logger("CC.AvatarCacheFolder");
    return logger;
}

using Poker::common::toQString;

// Names come from skins and windows as well as from player ids: one that is absolute or climbs
// with ".." would be joined into a path outside the cache.
bool leavesFolder(const CStringUtf8& name)
{
    const std::string text(name.c_str(), name.size());
    if (!text.empty() && text[0] == '/')
        return true;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void ensureFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return;
    CStringUtf8 message("Cannot create directory - ");
    message += fromQString(folder);
    throw zad::base::EOSError(message);
}

}  // namespace

CAvatarCacheFolder::CAvatarCacheFolder(const CStringUtf8& folder) : m_folder(folder)
{
    if (!QFileInfo(toQString(folder)).isDir())
    {
        CStringUtf8 message("Directory doesn't exist - '");
        message += folder;
        message.append("'");
        throw zad::base::EOSError(message);
    }
    if (!m_folder.empty() && m_folder.c_str()[m_folder.size() - 1] != '/')
        m_folder.append("/");
}

CStringUtf8 CAvatarCacheFolder::bucketOf(const CStringUtf8& name)
{
    const std::uint32_t crc = zad::base::CCrc32::compute(name.c_str(), name.size());
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(crc >> 26));
    return CStringUtf8(digits);
}

CStringUtf8 CAvatarCacheFolder::filePath(const CStringUtf8& name, bool mustExist) const
{
    if (leavesFolder(name))
    {
        if (cacheLogger().level() <= zad::base::logging::kLevelWarn)
        {
            CStringUtf8 message("Refused a cache file name outside the folder: ");
            message += name;
            cacheLogger().log(zad::base::logging::kLevelWarn, message.c_str());
        }
        return CStringUtf8();
    }

    // A folder part made only of dots and slashes ("./x", ".../x") counts as none.
    const QString qname = toQString(name);
    QString dir = QFileInfo(qname).path();
    dir.remove(QLatin1Char('.'));
    dir.remove(QLatin1Char('/'));

    CStringUtf8 path;
    if (dir.isEmpty())
    {
        CStringUtf8 bucket = m_folder;
        bucket += bucketOf(name);
        ensureFolder(toQString(bucket));
        path = bucket;
        path.append("/");
        path += name;
    }
    else
    {
        path = m_folder;
        path += name;
        ensureFolder(QFileInfo(toQString(path)).path());
    }
    if (mustExist && !QFile::exists(toQString(path)))
        return CStringUtf8();
    return path;
}

}  // namespace Poker::cc
