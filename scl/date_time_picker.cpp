/*
 * Converts the server's UTC texts and edits of single time fields into local values and hands them
 * to the setters a subclass supplies. Input is parsed and checked before a setter runs, so refused
 * input leaves the value as it was. The mode, fixed at construction, decides which setter a UTC
 * text reaches and which format applyMode picks. The value itself is not kept here: setTimeField
 * reads it back from the subclass as text, replaces one part and sets the whole again.
 */
#include "scl/date_time_picker.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

#include "config/qt_text.h"
#include "scl/window.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// A server's UTC text in local time; invalid when it does not read as a date-time.
QDateTime localFromUtcText(const CStringUtf8& text)
{
    QString iso = toQString(text).trimmed();
    // A bare "yyyy-MM-dd" has exactly 10 characters and so no index 10; only a longer text can
    // have a separator there to change.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODate);
    if (!parsed.isValid())
        return QDateTime();
    // Without an offset of its own the text is UTC.
    const QDateTime utc =
        parsed.timeSpec() == Qt::LocalTime ? QDateTime(parsed.date(), parsed.time(), Qt::UTC) : parsed.toUTC();
    // The day can change here: 23:30 UTC is 01:30 on the next day where local time is two hours
    // ahead.
    return utc.toLocalTime();
}

// Reads the picker's own dateTime() text, which is already local, so unlike localFromUtcText it
// shifts nothing.
QDateTime readLocal(const CStringUtf8& text)
{
    QString iso = toQString(text);
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(iso, Qt::ISODate);
}

enum TimeField
{
    kHour,
    kMinute,
    kSecond,
};

}  // namespace

IDateTimePickerEvents::~IDateTimePickerEvents() = default;

void IDateTimePickerEvents::onDateTimeChanged(IDateTimePicker* picker)
{
    (void)picker;
}

void IDateTimePickerEvents::onDateChanged(IDateTimePicker* picker)
{
    (void)picker;
}

void IDateTimePickerEvents::onTimeChanged(IDateTimePicker* picker)
{
    (void)picker;
}

IDateTimePicker::IDateTimePicker(IDateTimePickerEvents* events, std::int32_t mode) : m_mode(mode), m_events(events)
{
    const QLocale locale;
    m_dateFormat = Poker::common::fromQString(locale.dateFormat(QLocale::ShortFormat));
    m_timeFormat = Poker::common::fromQString(locale.timeFormat(QLocale::LongFormat));
    m_dateTimeFormat = m_dateFormat;
    m_dateTimeFormat += " ";
    m_dateTimeFormat += m_timeFormat;
}

IDateTimePicker::~IDateTimePicker()
{
    m_events = nullptr;
}

bool IDateTimePicker::setUtcDate(const CStringUtf8& text)
{
    const QDateTime local = localFromUtcText(text);
    if (!local.isValid())
        return false;
    // The day is taken after the conversion, as the local day can differ from the UTC one, and is
    // set whatever the mode is.
    setDate(local.date());
    return true;
}

bool IDateTimePicker::setUtcDateTime(const CStringUtf8& text)
{
    const QDateTime local = localFromUtcText(text);
    if (!local.isValid())
        return false;
    // A mode outside the three constants is handled as date and time here, while setTimeField
    // refuses it.
    if (m_mode == ModeDate)
        setDate(local.date());
    else if (m_mode == ModeTime)
        setTime(local.time());
    else
        setDateTime(local);
    return true;
}

bool IDateTimePicker::setTimeField(std::int32_t field, std::int32_t value)
{
    if (m_mode != ModeTime && m_mode != ModeDateTime)
        return false;
    QDateTime current;
    QTime time;
    if (m_mode == ModeTime)
    {
        time = QTime::fromString(toQString(this->time()), Qt::ISODate);
    }
    else
    {
        current = readLocal(dateTime());
        time = current.time();
    }
    if (!time.isValid())
        return false;
    const int hour = field == kHour ? value : time.hour();
    const int minute = field == kMinute ? value : time.minute();
    const int second = field == kSecond ? value : time.second();
    // QTime does the range check: hour 24, minute 60 or a negative value gives an invalid time,
    // and no setter is reached.
    const QTime changed(hour, minute, second, 0);
    if (!changed.isValid())
        return false;
    if (m_mode == ModeTime)
    {
        setTime(changed);
        return true;
    }
    const QDateTime moved(current.date(), changed, Qt::LocalTime);
    // A local time inside a clock change does not exist.
    if (!moved.isValid())
        return false;
    setDateTime(moved);
    return true;
}

bool IDateTimePicker::setHour(std::int32_t hour)
{
    return setTimeField(kHour, hour);
}

bool IDateTimePicker::setMinute(std::int32_t minute)
{
    return setTimeField(kMinute, minute);
}

bool IDateTimePicker::setSecond(std::int32_t second)
{
    return setTimeField(kSecond, second);
}

// Does nothing until the window is valid, so a call made before the editor exists has to be
// repeated afterwards, as attachControl does.
void IDateTimePicker::applyMode()
{
    IWindow* w = pickerWindow();
    if (w == nullptr || !w->isValid())
        return;
    switch (m_mode)
    {
    case ModeTime:
        setDisplayFormat(false, m_timeFormat);
        break;
    case ModeDate:
        setDisplayFormat(true, m_dateFormat);
        break;
    case ModeDateTime:
        setDisplayFormat(true, m_dateTimeFormat);
        break;
    default:
        setDisplayFormat(true, CStringUtf8());
        break;
    }
}

}  // namespace Poker::scl
