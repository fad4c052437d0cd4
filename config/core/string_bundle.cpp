#include "config/core/string_bundle.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/exception.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "base/system/file.h"

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

logging::CLogger& stringBundleLogger()
{
    static logging::CLogger instance("Poker.Config.CStringBundle");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_stringBundleLogger = stringBundleLogger();

// Length of a byte-order mark at the start of the range: UTF-8, or either UTF-16 order. The rest
// of the file is read as UTF-8 whatever mark it begins with.
std::size_t byteOrderMarkLength(const char* begin, const char* end)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(begin);
    const std::size_t size = static_cast<std::size_t>(end - begin);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return 3;
    if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)))
        return 2;
    return 0;
}

// A key or value: well-formed UTF-8 without zero bytes (a zero would cut the stored text).
CStringUtf8 checkedText(const char* begin, const char* end)
{
    const std::size_t size = static_cast<std::size_t>(end - begin);
    if (std::memchr(begin, 0, size) != nullptr || !CStringUtf8::isValidUtf8(begin, size))
        throw zad::base::EUtf8EncodingException();
    return CStringUtf8(begin, size);
}

// The line for a log: valid sequences as they are, other bytes and control characters as "\xE9".
CStringUtf8 printable(const char* begin, const char* end)
{
    CStringUtf8 text(static_cast<std::size_t>(end - begin) + 1);
    for (const char* p = begin; p < end;)
    {
        const auto byte = static_cast<unsigned char>(*p);
        const int length = zad::base::utf8LeadLength(byte);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (!control && length > 0 && length <= end - p && CStringUtf8::isValidUtf8(p, static_cast<std::size_t>(length)))
        {
            text.append(p, p + length);
            p += length;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text.append(escaped);
        ++p;
    }
    return text;
}

void reportEncodingError(std::size_t lineNumber, const char* begin, const char* end)
{
    const CStringUtf8 text = printable(begin, end);
    if (stringBundleLogger().level() <= logging::kLevelError)
    {
        CStringUtf8 message(text.size() + 64);
        message.append("Encoding error at line ");
        message << static_cast<std::uint32_t>(lineNumber);
        message.append(": \"").append(text.c_str()).append("\"");
        stringBundleLogger().log(logging::kLevelError, message.c_str());
    }
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message().append("Encoding error");
    CStringUtf8 number;
    number << static_cast<std::uint32_t>(lineNumber);
    logging::addCrashReportField(logging::addCrashReportField(report, "line", number), "text", text);
}

// The stored form of a raw value (see the escape table of strings files).
CStringUtf8 unescape(const CStringUtf8& raw)
{
    // Most values hold no escape: they are stored as they stand.
    if (std::memchr(raw.c_str(), '\\', raw.size()) == nullptr)
        return raw;
    CStringUtf8 value(raw.size() + 1);
    const char* const end = raw.end();
    for (const char* p = raw.begin(); p < end;)
    {
        if (*p != '\\')
        {
            const int length = zad::base::utf8LeadLength(static_cast<unsigned char>(*p));
            const char* next = length > 0 && length <= end - p ? p + length : p + 1;
            value.append(p, next);
            p = next;
            continue;
        }
        ++p;
        if (p == end)
            break;  // a trailing backslash is dropped
        const auto escaped = static_cast<unsigned char>(*p);
        if (escaped >= 0x80)
            throw zad::base::EUtf8EncodingException();
        char stored;
        switch (escaped)
        {
        case 'n': stored = '\n'; break;
        case 'r': stored = '\r'; break;
        case 't': stored = '\t'; break;
        case 'v': stored = '\v'; break;
        default: stored = static_cast<char>(escaped); break;  // "\=", "\\" and any other ASCII
        }
        value.append(&stored, &stored + 1);
        ++p;
    }
    return value;
}

// The file's lines as raw bytes, split at line feeds and zero bytes, carriage returns dropped;
// a last line without a line end counts when it is not empty. Nothing is checked here: a line
// that is not UTF-8 must reach the parser, which skips and reports that line alone. Splitting
// by byte keeps a broken sequence from swallowing the line end after it.
std::vector<CStringUtf8> readRawLines(zad::base::system::CFile& file)
{
    std::vector<CStringUtf8> lines;
    CStringUtf8 line;
    std::vector<char> block(16384);
    for (;;)
    {
        const std::size_t count = file.read(block.data(), block.size());
        if (count == 0)
            break;
        const char* p = block.data();
        const char* const end = p + count;
        while (p < end)
        {
            const char* stop = p;
            while (stop < end && *stop != '\n' && *stop != '\0' && *stop != '\r')
                ++stop;
            line.append(p, stop);
            if (stop == end)
                break;
            if (*stop != '\r')
            {
                lines.push_back(line);
                line.clear();
            }
            p = stop + 1;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace

CStringBundle::CStringBundle() = default;

void CStringBundle::clear()
{
    m_entries.clear();
}

void CStringBundle::load(const CStringUtf8& path)
{
    if (stringBundleLogger().level() <= logging::kLevelInfo)
        stringBundleLogger().log(logging::kLevelInfo, ("Loading strings bundle from: " + path).c_str());
    clear();

    zad::base::system::CFile file;
    file.open(path, zad::base::system::CFile::kReadOnly | zad::base::system::CFile::kBinary);
    try
    {
        const std::vector<CStringUtf8> lines = readRawLines(file);
        if (!lines.empty())
            parse(lines);
    }
    catch (...)
    {
        clear();
        throw;  // the file closes quietly with its owner
    }
    if (stringBundleLogger().level() <= logging::kLevelInfo)
        stringBundleLogger().log(logging::kLevelInfo, ("Loaded strings bundle from: " + path).c_str());
    file.close();
}

void CStringBundle::parse(const std::vector<CStringUtf8>& lines)
{
    clear();
    for (std::size_t number = 0; number < lines.size(); ++number)
    {
        const CStringUtf8& line = lines[number];
        const char* begin = line.begin();
        const char* const end = line.end();
        if (number == 0)
            begin += byteOrderMarkLength(begin, end);
        if (begin == end)
            continue;

        // Split at the first ":="; nothing is trimmed.
        const char* separator = begin;
        while (separator + 1 < end && !(separator[0] == ':' && separator[1] == '='))
            ++separator;
        const bool hasSeparator = separator + 1 < end;
        const char* keyEnd = hasSeparator ? separator : end;
        const char* valueBegin = hasSeparator ? separator + 2 : end;
        try
        {
            addEntry(checkedText(begin, keyEnd), checkedText(valueBegin, end));
        }
        catch (const zad::base::EEncodingException&)
        {
            reportEncodingError(number, begin, end);
        }
    }
}

void CStringBundle::addEntry(const CStringUtf8& key, const CStringUtf8& rawValue)
{
    // One look-up for the test and the insertion: a skin's strings are thousands of keys.
    const auto [entry, added] = m_entries.try_emplace(key);
    if (!added)
    {
        if (stringBundleLogger().level() <= logging::kLevelWarn)
            stringBundleLogger().log(logging::kLevelWarn, ("Duplicate key in Strings bundle found; ignored: " + key).c_str());
        return;
    }
    try
    {
        entry->second = unescape(rawValue);
    }
    catch (...)
    {
        // A value that does not unescape leaves no entry.
        m_entries.erase(entry);
        throw;
    }
}

const CStringUtf8* CStringBundle::findText(const CStringUtf8& key, const CStringUtf8& subKey) const
{
    if (!subKey.empty())
    {
        // Reused per thread, so that a look-up with a language does not allocate.
        thread_local CStringUtf8 variant;
        variant.clear();
        variant += key;
        variant.append(".");
        variant += subKey;
        auto found = m_entries.find(variant);
        if (found != m_entries.end())
            return &found->second;
    }
    auto found = m_entries.find(key);
    return found != m_entries.end() ? &found->second : nullptr;
}

const CStringUtf8& CStringBundle::getText(const CStringUtf8& key, const CStringUtf8& subKey) const
{
    const CStringUtf8* text = findText(key, subKey);
    return text != nullptr ? *text : key;
}

bool CStringBundle::hasText(const CStringUtf8& key, const CStringUtf8& subKey) const
{
    if (m_entries.find(key) != m_entries.end())
        return true;
    if (subKey.empty())
        return false;
    return m_entries.find(key + "." + subKey) != m_entries.end();
}

CStringBundleHolder& CStringBundle::globalInstance()
{
    static CStringBundleHolder holder;
    return holder;
}

namespace
{

std::atomic<CStringBundle::MissingTextObserver> g_missingTextObserver{nullptr};

}  // namespace

void CStringBundle::setMissingTextObserver(MissingTextObserver observer)
{
    g_missingTextObserver.store(observer);
}

CStringUtf8 CStringBundle::getGlobalText(const CStringUtf8& key)
{
    CStringBundleHolder& holder = globalInstance();
    CStringUtf8 text;
    bool found = false;
    {
        CCriticalSectionLock lock(holder.lock);
        const CStringUtf8* held = holder.bundle.findText(key, holder.suffix);
        found = held != nullptr;
        text = found ? *held : key;
    }
    // Told after the lock is gone: the observer may log, and logging may look texts up.
    if (!found)
    {
        if (const MissingTextObserver observer = g_missingTextObserver.load())
            observer(key);
    }
    return text;
}

CStringUtf8 CStringBundle::globalTextWithArg(const CStringUtf8& key, const char* arg)
{
    const CStringUtf8 templ = getGlobalText(key);
    const std::string_view argument(arg != nullptr ? arg : "");
    return zad::base::substituteArgs(templ, &argument, 1);
}

bool hasString(const CStringUtf8& key)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    return holder.bundle.hasText(key, holder.suffix);
}

CStringUtf8 getStringWithArg(const CStringUtf8& key, const CStringUtf8& arg)
{
    // The look-up holds the lock; the substitution works on the copy.
    const CStringUtf8 templ = CStringBundle::getGlobalText(key);
    return zad::base::strFormat<CStringUtf8>(templ, arg);
}

CStringUtf8 getLanguageCode()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    return holder.suffix;
}
