#include "gui/skin_ls.h"

#include <QLocale>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/critical_section.h"
#include "gui/skin_gaps.h"
#include "gui/skins_manager.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

QString skinLsToQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 skinLsFromQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool holderHas(CStringBundleHolder& holder, const CStringUtf8& key)
{
    zad::base::CCriticalSectionLock lock(holder.lock);
    return holder.bundle.hasText(key, holder.suffix);
}

// Copies the held text of the key into `out`; false, `out` untouched, when the holder lacks it.
bool holderFind(CStringBundleHolder& holder, const CStringUtf8& key, CStringUtf8& out)
{
    zad::base::CCriticalSectionLock lock(holder.lock);
    const CStringUtf8* text = holder.bundle.findText(key, holder.suffix);
    if (text == nullptr)
        return false;
    out = *text;
    return true;
}

// Reads the zone again (tzset) when TZ changed or a second has passed since the last read on
// the monotonic clock, so that a change of the machine's zone shows within a second.
void refreshZoneWhenDue()
{
    using Clock = std::chrono::steady_clock;
    thread_local bool read = false;
    thread_local Clock::time_point readAt;
    thread_local std::string readTz;
    thread_local bool readHadTz = false;
    const char* tz = std::getenv("TZ");
    const Clock::time_point now = Clock::now();
    const bool tzChanged = (tz != nullptr) != readHadTz || (tz != nullptr && readTz != tz);
    if (read && !tzChanged && now - readAt < std::chrono::seconds(1))
        return;
    tzset();
    read = true;
    readAt = now;
    readHadTz = tz != nullptr;
    readTz = tz != nullptr ? tz : "";
}

// Replaces the run of `from` letters `c` by `to` of them; nothing when there is no run.
void replaceRun(QString& format, QChar c, int from, int to)
{
    if (from <= 0)
        return;
    format.replace(QString(from, c), QString(to, c));
}

void collapseDoubleSpaces(QString& text)
{
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

// The locale's text of the time in the format, its digits always the ASCII ones: the locale picks
// the order of the fields and their names, never the digits of a number.
template <typename Time>
QString printTime(const QLocale& locale, const Time& time, const QString& format)
{
    QString text = locale.toString(time, format);
    const ushort zero = locale.zeroDigit().unicode();
    if (zero == '0')
        return text;
    for (QChar& c : text)
    {
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            c = QChar(static_cast<ushort>('0' + (c.unicode() - zero)));
    }
    return text;
}

// Cuts trailing white space, "," and "."; the first character always stays.
QString cutTrailing(QString text)
{
    int end = text.size();
    while (end > 1)
    {
        const QChar c = text.at(end - 1);
        const ushort u = c.unicode();
        if (u == 9 || u == 10 || u == 11 || u == 13 || u == 32 || u == ',' || u == '.')
            --end;
        else
            break;
    }
    text.truncate(end);
    return text;
}

bool isUnset(const CStringUtf8& utc)
{
    return utc.empty() || utc == "0000-00-00 00:00:00";
}

}  // namespace

// The server's own form "yyyy-MM-dd HH:mm:ss" (or with 'T') read straight into a UTC time;
// invalid for any other text, which then goes through QDateTime's ISO reading. Reading it
// through QDateTime::fromString first makes a local time, which costs a zone look-up.
QDateTime parseServerStamp(const CStringUtf8& text)
{
    const char* p = text.c_str();
    if (text.size() != 19 || p[4] != '-' || p[7] != '-' || (p[10] != ' ' && p[10] != 'T') || p[13] != ':' ||
        p[16] != ':')
        return QDateTime();
    const auto number = [p](int at, int digits, int& value) {
        value = 0;
        for (int i = at; i < at + digits; ++i)
        {
            if (p[i] < '0' || p[i] > '9')
                return false;
            value = value * 10 + (p[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second))
        return QDateTime();
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

// QDateTime's own conversion to local time runs mktime, which reads the zone file again on every
// call: in a list of thousands of rows that was most of the cost of the date columns. The local
// time here carries the zone's offset at that instant, from localtime_r (which keeps the zone it
// read last: refreshZoneWhenDue reads it again when due).
QDateTime parseUtcDateTime(const CStringUtf8& utc)
{
    QDateTime time = parseServerStamp(utc);
    if (!time.isValid())
    {
        time = QDateTime::fromString(skinLsToQt(utc), Qt::ISODate);
        if (!time.isValid())
            return time;
        time.setTimeSpec(Qt::UTC);
    }
    refreshZoneWhenDue();
    const std::time_t seconds = static_cast<std::time_t>(time.toSecsSinceEpoch());
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return time.toLocalTime();
    return time.toOffsetFromUtc(static_cast<int>(local.tm_gmtoff));
}

QString adaptDateFormat(const QString& requested)
{
    if (!requested.isEmpty() && (!requested.contains(QLatin1Char('d')) || !requested.contains(QLatin1Char('M'))))
        return requested;
    const QLocale locale;
    if (requested.isEmpty())
        return locale.dateFormat(QLocale::ShortFormat);
    const int requestedMonths = requested.count(QLatin1Char('M'));
    QString base = locale.dateFormat(requestedMonths <= 2 ? QLocale::ShortFormat : QLocale::LongFormat);

    for (const QString& dayName : {QStringLiteral("dddd"), QStringLiteral("ddd")})
    {
        const bool wanted = requested.contains(dayName);
        const bool present = base.contains(dayName);
        if (wanted && !present)
        {
            base = dayName + QLatin1Char(' ') + base;
        }
        else if (!wanted && present)
        {
            base.remove(dayName);
            base = base.trimmed();
            collapseDoubleSpaces(base);
            if (base.endsWith(QLatin1String(", ")))
                base.chop(2);
            else if (base.startsWith(QLatin1String(", ")))
                base.remove(0, 2);
        }
    }

    const int requestedYears = requested.count(QLatin1Char('y'));
    const int baseYears = base.count(QLatin1Char('y'));
    if (requestedYears < 4 && baseYears >= 4)
    {
        replaceRun(base, QLatin1Char('y'), baseYears, 2);
    }
    else if (requestedYears >= 4 && baseYears < 4 && baseYears > 0)
    {
        replaceRun(base, QLatin1Char('y'), baseYears, requestedYears);
        base.replace(QStringLiteral("yyyyy"), QStringLiteral("yyyy"));
    }

    const int baseMonths = base.count(QLatin1Char('M'));
    if (baseMonths != requestedMonths)
        replaceRun(base, QLatin1Char('M'), baseMonths, requestedMonths);

    if (requestedYears == 0 && base.contains(QLatin1Char('y')))
    {
        base.remove(QLatin1Char('y'));
        base = base.trimmed();
        const int firstQuote = base.indexOf(QLatin1Char('\''));
        if (firstQuote >= 0)
        {
            const int lastQuote = base.lastIndexOf(QLatin1Char('\''));
            base.remove(firstQuote, lastQuote - firstQuote + 1);
            base = base.trimmed();
        }
        collapseDoubleSpaces(base);
        if (base.endsWith(QLatin1Char('.')))
            base.chop(1);
        else if (base.startsWith(QLatin1Char('.')))
            base.remove(0, 1);
        else if (base.endsWith(QLatin1Char('/')))
            base.chop(1);
    }
    return base;
}

QString adaptTimeFormat(const QString& requested)
{
    const bool shortForm = !requested.isEmpty() && !requested.contains(QLatin1String("ss"));
    QString format = QLocale().timeFormat(shortForm ? QLocale::ShortFormat : QLocale::LongFormat);
    if (format.contains(QLatin1Char('t')))
    {
        format.replace(QLatin1Char('t'), QLatin1Char(' '));
        format = format.trimmed();
    }
    return format;
}

QString joinDateTimeFormats(const QString& date, const QString& time)
{
    return skinLsToQt(zad::base::strFormat(CStringUtf8("%1 %2"), skinLsFromQt(adaptDateFormat(date)), skinLsFromQt(adaptTimeFormat(time))));
}

CStringUtf8 CSkinLS::getString(const CStringUtf8& key) const
{
    CStringUtf8 text;
    if (findString(key, text))
        return text;
    // A text that is no key passes through as it stands; a key that neither holder knows shows
    // itself, and the skin author learns of it once.
    if (looksLikeStringKey(key))
        reportSkinGap(SkinGapKind::kString, key);
    return key;
}

bool CSkinLS::findString(const CStringUtf8& key, CStringUtf8& text) const
{
    return holderFind(getSkinStrings(), key, text) || holderFind(CStringBundle::globalInstance(), key, text);
}

CStringUtf8 CSkinLS::stringOr(const CStringUtf8& key, const CStringUtf8& fallback) const
{
    CStringUtf8 text;
    return findString(key, text) ? text : fallback;
}

bool CSkinLS::hasString(const CStringUtf8& key) const
{
    return holderHas(getSkinStrings(), key) || holderHas(CStringBundle::globalInstance(), key);
}

CStringUtf8 CSkinLS::getStringWithArgs(const CStringUtf8& key, const CStringUtf8& a, const CStringUtf8& b) const
{
    return zad::base::strFormat(getString(key), a, b);
}

CStringUtf8 CSkinLS::getStringWithArgs(const CStringUtf8& key, const CStringUtf8& a, const CStringUtf8& b,
                                       const CStringUtf8& c) const
{
    return zad::base::strFormat(getString(key), a, b, c);
}

CStringUtf8 CSkinLS::getStringWithArgs(const CStringUtf8& key, std::uint32_t a, std::uint32_t b,
                                       const CStringUtf8& c) const
{
    return zad::base::strFormat(getString(key), static_cast<unsigned>(a), static_cast<unsigned>(b), c);
}

CStringUtf8 CSkinLS::format2(const CStringUtf8& key, std::uint32_t a, std::uint32_t b) const
{
    return zad::base::strFormat(getString(key), static_cast<unsigned>(a), static_cast<unsigned>(b));
}

CStringUtf8 CSkinLS::formatText2(const CStringUtf8& key, const CStringUtf8& a, std::int32_t b) const
{
    return zad::base::strFormat(getString(key), a, static_cast<int>(b));
}

QString CSkinLS::substituteMonthName(const QString& format, const QDateTime& time) const
{
    const int at = format.indexOf(QLatin1String("MMMM"));
    if (at < 0)
        return format;
    CStringUtf8 key("common-format.month.full.");
    key += skinLsFromQt(time.toString(QStringLiteral("M")));
    if (!hasString(key))
        return format;
    const QString name = skinLsToQt(getString(key));
    const QString localeName = QLocale().monthName(time.date().month(), QLocale::LongFormat);
    bool shared = false;
    for (const QChar c : name)
        if (localeName.contains(c))
        {
            shared = true;
            break;
        }
    if (!shared)
        return format;
    // A quote inside the name is doubled so that the format stays literal text.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString result = format;
    result.replace(at, 4, QLatin1Char('\'') + quoted + QLatin1Char('\''));
    return result;
}

CStringUtf8 CSkinLS::formatDateTime(const CStringUtf8& utc, const QString& dateFormat) const
{
    const QDateTime time = parseUtcDateTime(utc);
    if (!time.isValid())
        return utc;
    const QString format = substituteMonthName(adaptDateFormat(dateFormat), time);
    return skinLsFromQt(cutTrailing(printTime(QLocale(), time, format)));
}

CStringUtf8 CSkinLS::formatDateTimeWithFormats(const CStringUtf8& utc, const QString& dateFormat,
                                               const QString& timeFormat) const
{
    const QDateTime time = parseUtcDateTime(utc);
    if (!time.isValid())
        return utc;
    const QString format = substituteMonthName(joinDateTimeFormats(dateFormat, timeFormat), time);
    return skinLsFromQt(printTime(QLocale(), time, format));
}

CStringUtf8 CSkinLS::formatTime(const CStringUtf8& utc, const QString& timeFormat) const
{
    const QDateTime time = parseUtcDateTime(utc);
    if (!time.isValid())
        return utc;
    return skinLsFromQt(cutTrailing(printTime(QLocale(), time, adaptTimeFormat(timeFormat))));
}

CStringUtf8 CSkinLS::formatSpecialDateTime(const CStringUtf8& utc) const
{
    if (isUnset(utc))
        return CStringUtf8();
    const QDateTime time = parseUtcDateTime(utc);
    if (!time.isValid())
        return utc;
    CStringUtf8 text;
    if (findString("common-format.date-time.special", text))
    {
        const QString format = skinLsToQt(text);
        const QLocale locale;
        // A format with AM/PM on a locale without designators prints them in English.
        if (format.toLower().contains(QLatin1String("ap")) && locale.toString(time, QStringLiteral("ap")).isEmpty())
            return skinLsFromQt(printTime(QLocale(QLocale::English, QLocale::UnitedStates), time, format));
        return skinLsFromQt(printTime(locale, time, format));
    }
    const QString date = findString("common-format.date.special", text) ? skinLsToQt(text) : QStringLiteral("d/MMM");
    const QString timeFormat =
        findString("common-format.time.special", text) ? skinLsToQt(text) : QStringLiteral("h:mm");
    return skinLsFromQt(printTime(QLocale(), time, joinDateTimeFormats(date, timeFormat)));
}

CStringUtf8 CSkinLS::formatSpecialTime(const CStringUtf8& utc) const
{
    if (isUnset(utc))
        return CStringUtf8();
    const QDateTime time = parseUtcDateTime(utc);
    if (!time.isValid())
        return utc;
    const QString format = hasString("common-format.time.special") ? skinLsToQt(getString("common-format.time.special"))
                                                                   : QStringLiteral("h:mm");
    return skinLsFromQt(printTime(QLocale(), time.time(), adaptTimeFormat(format)));
}

CStringBundleHolder& CSkinLSImpl::getSkinStrings() const
{
    return m_manager->getSkinStrings();
}

}  // namespace Poker::gui
