#pragma once

#include <cstdint>
#include <type_traits>

#include <QDateTime>
#include <QString>

#include "base/str_format.h"
#include "base/string_utf8.h"
#include "config/core/string_bundle.h"

namespace Poker::scl
{
class CGrid;
}

namespace Poker::gui
{

class CSkinsManagerBase;

// Texts of a window: the skin's strings first, then the global strings, then the key itself.
// Templates are filled by substituteArgs ("%1".."%3", "%x" gives "x", a final "%" goes). The
// date-time texts turn the server's UTC "yyyy-MM-dd HH:mm:ss" into local time with formats from
// the skin, in the field order of the default QLocale. Nothing is cached: a reload or a change
// of language is seen at once. Each look-up holds its holder's lock only while it runs.
class CSkinLS
{
public:
    virtual ~CSkinLS() = default;
    virtual CStringBundleHolder& getSkinStrings() const = 0;

    zad::base::CStringUtf8 getString(const zad::base::CStringUtf8& key) const;
    bool hasString(const zad::base::CStringUtf8& key) const;
    // Copies the text of the key into `text` when a holder has it; false, `text` untouched, when
    // not (and no gap is reported): one look-up where hasString followed by getString takes two.
    bool findString(const zad::base::CStringUtf8& key, zad::base::CStringUtf8& text) const;
    // The text of the key when a holder has it, else the fallback.
    zad::base::CStringUtf8 stringOr(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& fallback) const;

    zad::base::CStringUtf8 getStringWithArg(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& arg) const
    {
        return zad::base::strFormat(getString(key), arg);
    }
    // A number argument in decimal (int or unsigned; a negative one with its "-").
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    zad::base::CStringUtf8 getStringWithArg(const zad::base::CStringUtf8& key, T arg) const
    {
        return zad::base::strFormat(getString(key), arg);
    }
    zad::base::CStringUtf8 getStringWithArgs(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& a,
                                             const zad::base::CStringUtf8& b) const;
    zad::base::CStringUtf8 getStringWithArgs(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& a,
                                             const zad::base::CStringUtf8& b, const zad::base::CStringUtf8& c) const;
    zad::base::CStringUtf8 getStringWithArgs(const zad::base::CStringUtf8& key, std::uint32_t a, std::uint32_t b,
                                             const zad::base::CStringUtf8& c) const;
    zad::base::CStringUtf8 format2(const zad::base::CStringUtf8& key, std::uint32_t a, std::uint32_t b) const;
    zad::base::CStringUtf8 formatText2(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& a,
                                       std::int32_t b) const;

    // Every column of the grid, in order, takes the text of prefix + its name as caption.
    void localizeGridCaptions(const zad::base::CStringUtf8& prefix, Poker::scl::CGrid& grid) const;

    // An input that is no date-time comes back as it is.
    zad::base::CStringUtf8 formatDateTime(const zad::base::CStringUtf8& utc, const QString& dateFormat) const;
    zad::base::CStringUtf8 formatDateTimeWithFormats(const zad::base::CStringUtf8& utc, const QString& dateFormat,
                                                     const QString& timeFormat) const;
    zad::base::CStringUtf8 formatTime(const zad::base::CStringUtf8& utc, const QString& timeFormat) const;
    // Empty for "" and "0000-00-00 00:00:00" (not set); formats from the "common-format." keys.
    zad::base::CStringUtf8 formatSpecialDateTime(const zad::base::CStringUtf8& utc) const;
    zad::base::CStringUtf8 formatSpecialTime(const zad::base::CStringUtf8& utc) const;

    // "MMMM" replaced by the skin's month name in quotes when it shares a letter with the
    // locale's month name.
    QString substituteMonthName(const QString& format, const QDateTime& time) const;
};

// A CSkinLS over a skins manager's strings (not owned; the managers outlive their users).
class CSkinLSImpl : public CSkinLS
{
public:
    explicit CSkinLSImpl(CSkinsManagerBase* manager) : m_manager(manager) {}
    CStringBundleHolder& getSkinStrings() const override;

private:
    CSkinsManagerBase* m_manager;
};

// The locale's date format with the requested day name, month and year widths.
QString adaptDateFormat(const QString& requested);
// The locale's short time format, or its long one when the request is empty or shows seconds;
// time-zone letters removed.
QString adaptTimeFormat(const QString& requested);
QString joinDateTimeFormats(const QString& date, const QString& time);
// The local time of a server UTC text; invalid when the text is no date-time.
QDateTime parseUtcDateTime(const zad::base::CStringUtf8& utc);

}  // namespace Poker::gui
