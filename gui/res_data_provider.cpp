/*
 * Reads skin files and images below a root folder, with variants that try a language-specific file
 * before the plain one. Relative names are joined to the root, and image lookups go through
 * existence tests that can be cached. The cache is shared by the whole process and works only
 * while its enable counter is above zero. The language tag is fetched on every call, so a language
 * change takes effect at the next lookup.
 */
#include "gui/res_data_provider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <limits>
#include <unordered_map>

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "scl/image.h"
#include "scl/size.h"

namespace Poker::gui
{

namespace
{

QString resDataProviderToQt(const zad::base::CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

zad::base::CStringUtf8 resDataProviderFromQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool resDataProviderIsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Files and folders need separate maps because one path can have different answers: a plain file
// exists for the first question but not for the second.
struct ExistenceCaches
{
    std::unordered_map<zad::base::CStringUtf8, bool> files;
    std::unordered_map<zad::base::CStringUtf8, bool> folders;
    int counter = 0;
};

ExistenceCaches& caches()
{
    static ExistenceCaches instance;
    return instance;
}

// While caching is off the map is neither read nor filled. While it is on, negative answers are
// kept too, so a file created later stays "missing" until the caches are cleared.
template <typename Probe>
bool cachedAnswer(std::unordered_map<zad::base::CStringUtf8, bool>& cache, const zad::base::CStringUtf8& path,
                  Probe probe)
{
    if (caches().counter <= 0)
        return probe();
    const auto found = cache.find(path);
    if (found != cache.end())
        return found->second;
    const bool answer = probe();
    cache.emplace(path, answer);
    return answer;
}

}  // namespace

// "skin" and "a.png" give "skin/a.png". A slash is added only if the folder is not empty and
// neither side brings one. Backslashes become slashes, so both spellings of a path share one cache
// key.
zad::base::CStringUtf8 joinPaths(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& name)
{
    const QString first = resDataProviderToQt(folder);
    const QString second = resDataProviderToQt(name);
    QString joined = first;
    if (!first.isEmpty() && !resDataProviderIsSeparator(first.back()) && !(second.size() > 0 && resDataProviderIsSeparator(second.front())))
        joined += QLatin1Char('/');
    joined += second;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return resDataProviderFromQt(joined);
}

bool fileExists(const zad::base::CStringUtf8& path)
{
    return cachedAnswer(caches().files, path, [&] { return QFileInfo::exists(resDataProviderToQt(path)); });
}

bool dirExists(const zad::base::CStringUtf8& path)
{
    return cachedAnswer(caches().folders, path, [&] { return QDir(resDataProviderToQt(path)).exists(); });
}

// Calls nest: two enables need two disables. Surplus disables count below zero, so after one of
// them from 0 the next enable only returns to 0 and caching stays off.
void setFileExistsCacheEnabled(bool enabled)
{
    ExistenceCaches& state = caches();
    const bool wasOn = state.counter > 0;
    if (enabled)
    {
        // The limit checks avoid signed overflow, which is undefined behaviour.
        if (state.counter < std::numeric_limits<int>::max())
            ++state.counter;
    }
    else if (state.counter > std::numeric_limits<int>::min())
    {
        --state.counter;
    }
    // Clearing happens only when caching really switches on or off. Going from 1 to 2 keeps the
    // answers collected so far.
    if (wasOn != (state.counter > 0))
        clearFileExistsCaches();
}

void clearFileExistsCaches()
{
    caches().files.clear();
    caches().folders.clear();
}

zad::base::CStringUtf8 currentLanguageTag()
{
    return getLanguageCode();
}

// The tag goes before the last dot: "logo.png" with "de" gives "logo.de.png", and "logo" gives
// "logo.de". Without a tag the path comes back unchanged, which callers use to detect that there
// is no variant.
zad::base::CStringUtf8 taggedFileName(const zad::base::CStringUtf8& path, const zad::base::CStringUtf8& tag)
{
    if (tag.empty())
        return path;
    const std::string_view text(path.c_str(), path.size());
    const std::size_t dot = text.rfind('.');
    zad::base::CStringUtf8 result;
    if (dot == std::string_view::npos)
    {
        result = path;
        result.appendAscii('.');
        result += tag;
        return result;
    }
    result.append(path.begin(), path.begin() + dot);
    result.appendAscii('.');
    result += tag;
    result.append(path.begin() + dot, path.end());
    return result;
}

zad::base::CStringUtf8 CResFSDataProvider::fullPath(const zad::base::CStringUtf8& relative) const
{
    return joinPaths(m_root, relative);
}

std::int32_t CResFSDataProvider::fileSize(const zad::base::CStringUtf8& relative) const
{
    const QFileInfo info(resDataProviderToQt(fullPath(relative)));
    if (!info.exists() || !info.isFile())
        return -1;
    const qint64 size = info.size();
    // An empty file counts as -1 here, just like a missing one, a folder or one too large for the
    // return type.
    if (size <= 0 || size > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(size);
}

// Unlike fileSize, this accepts an empty file and returns true with an empty buffer. If opening
// fails, the buffer is left as it was.
bool CResFSDataProvider::readFile(const zad::base::CStringUtf8& relative, std::vector<char>& buffer) const
{
    QFile file(resDataProviderToQt(fullPath(relative)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
        return false;
    // Read by pieces: the file may shrink under us, so nothing is reserved beyond what arrives.
    buffer.clear();
    char piece[65536];
    qint64 total = 0;
    while (total < size)
    {
        // The read is capped at the size seen at the start, so bytes appended meanwhile are
        // ignored.
        const qint64 got = file.read(piece, std::min<qint64>(sizeof piece, size - total));
        if (got <= 0)
            break;
        buffer.insert(buffer.end(), piece, piece + got);
        total += got;
    }
    // False if the file ended early; the buffer then holds the part that arrived, so callers must
    // check the result before using it.
    return total == size;
}

bool CResFSDataProvider::loadImage(const zad::base::CStringUtf8& relative, Poker::scl::CImage& image) const
{
    const zad::base::CStringUtf8 path = fullPath(relative);
    // The cached test makes the frequent miss of a language variant cheap, before any decoding is
    // tried.
    if (!fileExists(path))
        return false;
    return image.load(path);
}

bool CResFSDataProvider::imageSize(const zad::base::CStringUtf8& relative, Poker::scl::CSize& size) const
{
    const zad::base::CStringUtf8 path = fullPath(relative);
    // `size` is written on every path, 0 by 0 for a missing file, so no old value of the caller
    // survives a failure.
    size = fileExists(path) ? Poker::scl::CImage::imageFileSize(path) : Poker::scl::CSize(0, 0);
    return size.width >= 1 && size.height >= 1;
}

std::int32_t CResFSDataProviderWithNLS::fileSize(const zad::base::CStringUtf8& relative) const
{
    const std::int32_t tagged = CResFSDataProvider::fileSize(taggedFileName(relative, currentLanguageTag()));
    // -1 is the base class's only failure value, so it alone triggers the fallback to the untagged
    // file.
    return tagged != -1 ? tagged : CResFSDataProvider::fileSize(relative);
}

bool CResFSDataProviderWithNLS::readFile(const zad::base::CStringUtf8& relative, std::vector<char>& buffer) const
{
    const zad::base::CStringUtf8 tagged = taggedFileName(relative, currentLanguageTag());
    // A tagged file that exists but cannot be read completely also falls through to the plain one.
    // The second read clears the buffer once its file is open, so the two contents never mix.
    if (fileExists(fullPath(tagged)) && CResFSDataProvider::readFile(tagged, buffer))
        return true;
    return CResFSDataProvider::readFile(relative, buffer);
}

bool CResFSDataProviderWithNLS::loadImage(const zad::base::CStringUtf8& relative, Poker::scl::CImage& image) const
{
    const zad::base::CStringUtf8 tagged = taggedFileName(relative, currentLanguageTag());
    if (CResFSDataProvider::loadImage(tagged, image))
        return true;
    // With no language tag both names are equal, and the comparison saves repeating the attempt
    // that has just failed.
    return tagged != relative && CResFSDataProvider::loadImage(relative, image);
}

bool CResFSDataProviderWithNLS::imageSize(const zad::base::CStringUtf8& relative, Poker::scl::CSize& size) const
{
    const zad::base::CStringUtf8 tagged = taggedFileName(relative, currentLanguageTag());
    if (CResFSDataProvider::imageSize(tagged, size))
        return true;
    return tagged != relative && CResFSDataProvider::imageSize(relative, size);
}

zad::base::CStringUtf8 CNLSTagProvider::languageTag() const
{
    return currentLanguageTag();
}

// The tag is appended at the very end, whatever dots the name has: "title.main" with "de" gives
// "title.main.de", where taggedFileName would give "title.de.main".
zad::base::CStringUtf8 CNLSTagProvider::taggedName(const zad::base::CStringUtf8& name) const
{
    const zad::base::CStringUtf8 tag = currentLanguageTag();
    if (tag.empty())
        return name;
    zad::base::CStringUtf8 result = name;
    result.appendAscii('.');
    result += tag;
    return result;
}

}  // namespace Poker::gui
