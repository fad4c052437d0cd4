#include "base/logging/rollup_file_appender.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/system/dir.h"
#include "base/system/paths.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

namespace zad::base::logging
{

namespace
{
constexpr std::int64_t kMinimumPeriodMs = 60000;

// "YYYY-MM-DD hh:mm:ss" of UTC seconds since 1970 (64-bit, so rolling goes on past 2038).
CStringUtf8 dateTimeText(std::int64_t seconds)
{
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (::gmtime_r(&value, &fields) == nullptr)
        return zeroDateTime();
    return formatDateTime(fields);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "2024-05-02_00-00-00": digits with "-", "_", "-" and "-" between them.
bool isFileTimestamp(const char* p)
{
    static const char kShape[] = "dddd-dd-dd_dd-dd-dd";
    for (int i = 0; i < 19; ++i)
    {
        if (kShape[i] == 'd' ? !isDigit(p[i]) : p[i] != kShape[i])
            return false;
    }
    return true;
}
}  // namespace

CRollupFileAppender::CRollupFileAppender(const CStringUtf8& name, std::int32_t level, const CStringUtf8& baseFolder)
    : CFileAppender(name, level, baseFolder)
{
}

CRollupFileAppender::~CRollupFileAppender() = default;

std::int64_t CRollupFileAppender::parsePeriod(const CStringUtf8& value, const char* attribute)
{
    const CStringUtf8 trimmed = value.trim();
    auto invalid = [&]() {
        CStringUtf8 message(256);
        message.append("CRollupFileAppender: '").append(value.c_str()).append("' is invalid ");
        message.append(attribute).append(" param");
        return ELoggingException(message);
    };
    if (trimmed.empty() || !trimmed.isAscii())
        throw invalid();
    double unitMs = 0;
    switch (trimmed.c_str()[trimmed.size() - 1])
    {
    case 'd':
        unitMs = 86400000.0;
        break;
    case 'h':
        unitMs = 3600000.0;
        break;
    case 'm':
        unitMs = 60000.0;
        break;
    default:
        throw invalid();
    }
    const std::uint32_t count = CStringUtf8(trimmed.c_str(), trimmed.size() - 1).toUInt32(10);
    const std::int64_t period = static_cast<std::int64_t>(count * (unitMs / 1000.0) * 1000.0);
    if (period < kMinimumPeriodMs)
        throw invalid();
    return period;
}

CStringUtf8 CRollupFileAppender::formatPattern(const CStringUtf8& pattern, const CStringUtf8& dateTime)
{
    const CStringUtf8 stamp = dateTime.replace(' ', '_').replace(':', '-');
    CStringUtf8 result(pattern.size() + stamp.size() + 1);
    const char* p = pattern.begin();
    const char* const end = pattern.end();
    while (p < end)
    {
        if (*p != '%')
        {
            result.appendUtf8Char(p);
            const int length = utf8LeadLength(static_cast<unsigned char>(*p));
            p += length > 0 ? length : 1;
            continue;
        }
        ++p;
        if (p == end)
            break;
        if (*p == '1')
        {
            result += stamp;
            ++p;
            continue;
        }
        result.appendUtf8Char(p);
        const int length = utf8LeadLength(static_cast<unsigned char>(*p));
        p += length > 0 ? length : 1;
    }
    return result;
}

bool CRollupFileAppender::matchPattern(const CStringUtf8& pattern, const CStringUtf8& name, CStringUtf8& timestamp)
{
    const char* n = name.c_str();
    const std::size_t size = name.size();
    std::size_t position = 0;
    bool marked = false;
    bool percentSeen = false;
    for (const char* p = pattern.begin(); p < pattern.end(); ++p)
    {
        if (!marked && *p == '%')
        {
            marked = true;
            percentSeen = true;
            continue;
        }
        if (marked && *p == '1')
        {
            marked = false;
            if (size - position < 19 || !isFileTimestamp(n + position))
                return false;
            // As a date-time text: the digits in their places, the separators of the form.
            char text[20];
            for (int i = 0; i < 19; ++i)
                text[i] = n[position + i];
            text[10] = ' ';
            text[13] = ':';
            text[16] = ':';
            text[19] = '\0';
            timestamp = CStringUtf8(text);
            position += 19;
            continue;
        }
        marked = false;
        if (position >= size || n[position] != *p)
            return false;
        ++position;
    }
    return position == size && percentSeen;
}

void CRollupFileAppender::setEvery(const CStringUtf8& value)
{
    m_period = parsePeriod(value, "every");
    m_every = value.trim();
    const std::int64_t periodSeconds = m_period / 1000;
    const std::int64_t now = clock::utcNowSeconds();
    m_nextRolloverSeconds = (floorDiv(now, periodSeconds) + 1) * periodSeconds;
    m_nextRollover = dateTimeText(m_nextRolloverSeconds);
}

void CRollupFileAppender::configure(const xml::CXmlElem& element)
{
    readCommonAttributes(element);
    setEvery(element.attribute("every").value());
    if (element.hasAttribute("logs-cleanup-period"))
    {
        const CStringUtf8 value = element.attribute("logs-cleanup-period").value();
        m_cleanupPeriod = parsePeriod(value, "logsCleanupPeriod");
        m_cleanupText = value.trim();
        m_cleanupEnabled = true;
    }
    else
    {
        m_cleanupEnabled = false;
    }
    const CStringUtf8 path = element.attribute("file-name").value();
    CStringUtf8 pattern;
    m_folder = system::splitPath(path, pattern);
    m_fileName = pattern;
    if (m_fileName.find("%1") == m_fileName.end())
        throw ELoggingException("Rollup file name must contains template part '%1' for timestamp.");
    openPath(joinFolder(formatPattern(m_fileName, dateTimeText(clock::utcNowSeconds()))));
}

void CRollupFileAppender::setDefaults()
{
    CCriticalSectionLock lock(m_lock);
    m_fileName.clear();
    closeFile();
    setEvery("1d");
    m_cleanupEnabled = false;
}

void CRollupFileAppender::writeConfig(xml::CXmlWriter& writer)
{
    writeCommonConfig(writer);
    writer.writeAttribute("every", m_every);
    if (m_cleanupEnabled)
        writer.writeAttribute("logs-cleanup-period", m_cleanupText);
}

void CRollupFileAppender::cleanup(std::int64_t nowSeconds)
{
    CStringUtf8 folder = m_folder;
    if (folder.startsWith("."))
        folder = system::makeAbsolute(folder);
    const system::CDir dir(folder);
    std::vector<CStringUtf8> expired;
    for (system::CDirIterator it = dir.begin(); it != dir.end(); it.next())
    {
        CStringUtf8 timestamp;
        if (!matchPattern(m_fileName, it.name(), timestamp))
            continue;
        std::int64_t stampSeconds = 0;
        try
        {
            std::tm fields = parseDateTime(timestamp);
            stampSeconds = static_cast<std::int64_t>(::timegm(&fields));
        }
        catch (const EException&)
        {
            // A name of the pattern whose date is not real (month 13) is not one of ours.
            continue;
        }
        if ((nowSeconds - stampSeconds) * 1000 >= m_cleanupPeriod)
            expired.push_back(it.name());
    }
    for (const CStringUtf8& name : expired)
        dir.deleteFile(name);
}

void CRollupFileAppender::rollOver(std::int64_t nowSeconds)
{
    // Without a pattern (set to defaults) there is no file to roll to.
    const std::int64_t periodSeconds = m_fileName.empty() ? 0 : m_period / 1000;
    while (periodSeconds > 0 && nowSeconds >= m_nextRolloverSeconds)
    {
        if (m_cleanupEnabled)
            cleanup(nowSeconds);
        openPath(joinFolder(formatPattern(m_fileName, m_nextRollover)));
        m_nextRolloverSeconds += periodSeconds;
        m_nextRollover = dateTimeText(m_nextRolloverSeconds);
    }
}

void CRollupFileAppender::write(const char* text, std::uint32_t length)
{
    CCriticalSectionLock lock(m_lock);
    try
    {
        rollOver(clock::utcNowSeconds());
    }
    catch (const EOSError& e)
    {
        // The next line tries again: the rollover time has not moved.
        std::fprintf(stderr, "%s\n%s\n", e.what(), text);
    }
    writeToFile(text, length);
}

std::unique_ptr<IAppender> CRollupFileAppenderFactory::create(const CStringUtf8& name, std::int32_t level,
                                                              const CStringUtf8& baseFolder)
{
    return std::make_unique<CRollupFileAppender>(name, level, baseFolder);
}

}  // namespace zad::base::logging
