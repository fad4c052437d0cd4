#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/position.h"

class QDate;
class QDateTime;
class QTime;

namespace Poker::scl
{

class CFontDescription;
class IControl;
class IDateTimePicker;
class IWindow;

// What a date-time picker reports to its owner: every change of its value, by the user or by
// the program, in the order the editor reports them. Receivers read the value from the picker.
class IDateTimePickerEvents
{
public:
    virtual ~IDateTimePickerEvents();
    virtual void onDateTimeChanged(IDateTimePicker* picker);
    virtual void onDateChanged(IDateTimePicker* picker);
    virtual void onTimeChanged(IDateTimePicker* picker);
};

// The field for a date, a time of day or both, with a drop-down calendar for dates (the hand
// history and the financial history use it for the days of a period). Its values are local
// times; the UTC forms are the server's "yyyy-MM-dd HH:mm:ss" texts. Qt Widgets only: a form holds
// a CWidgetDateTimePicker and calls create.
class IDateTimePicker : public CControlBitmap
{
public:
    static constexpr std::int32_t ModeTime = 0;
    static constexpr std::int32_t ModeDate = 1;
    static constexpr std::int32_t ModeDateTime = 2;

    // The formats come from the default locale as it is now. The receiver is borrowed (null:
    // nothing is reported).
    IDateTimePicker(IDateTimePickerEvents* events, std::int32_t mode);
    ~IDateTimePicker() override;
    IDateTimePicker(const IDateTimePicker&) = delete;
    IDateTimePicker& operator=(const IDateTimePicker&) = delete;

    // Builds (or re-creates, keeping the value) the editor under the form; a new picker shows
    // the current time.
    virtual void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                        std::uint32_t style, std::int32_t id) = 0;
    // In the locale's formats.
    virtual zad::base::CStringUtf8 formattedDate() const = 0;
    virtual zad::base::CStringUtf8 formattedTime() const = 0;
    virtual zad::base::CStringUtf8 formattedDateTime() const = 0;
    // "yyyy-MM-dd", "HH:mm:ss" and "yyyy-MM-dd HH:mm:ss" (local time), whatever the locale.
    virtual zad::base::CStringUtf8 date() const = 0;
    virtual zad::base::CStringUtf8 time() const = 0;
    virtual zad::base::CStringUtf8 dateTime() const = 0;
    // The value taken as local time, in UTC: "yyyy-MM-dd HH:mm:ss".
    virtual zad::base::CStringUtf8 utcDateTime() const = 0;
    virtual void setDate(const QDate& date) = 0;
    virtual void setTime(const QTime& time) = 0;
    virtual void setDateTime(const QDateTime& dateTime) = 0;
    virtual void setDisplayFormat(bool calendarPopup, const zad::base::CStringUtf8& format) = 0;

    // A UTC date-time text ("T" or a space between date and time) shown in local time: the date
    // part, or by the mode the time, the date or both. False, and nothing changed, for a text
    // that does not read as a date-time.
    bool setUtcDate(const zad::base::CStringUtf8& text);
    bool setUtcDateTime(const zad::base::CStringUtf8& text);
    // One field of the time, the others kept and milliseconds 0. False, and nothing changed, in
    // date mode, for a value out of range or a local time that does not exist (a clock change).
    bool setHour(std::int32_t hour);
    bool setMinute(std::int32_t minute);
    bool setSecond(std::int32_t second);
    // The display format and calendar popup of the mode.
    void applyMode();

    std::int32_t mode() const { return m_mode; }
    IDateTimePickerEvents* events() const { return m_events; }
    void setEvents(IDateTimePickerEvents* events) { m_events = events; }
    const zad::base::CStringUtf8& dateFormat() const { return m_dateFormat; }
    const zad::base::CStringUtf8& timeFormat() const { return m_timeFormat; }
    const zad::base::CStringUtf8& dateTimeFormat() const { return m_dateTimeFormat; }

    // The window and control sides.
    virtual IWindow* pickerWindow() = 0;
    virtual IControl* pickerControl() = 0;

private:
    bool setTimeField(std::int32_t field, std::int32_t value);

    std::int32_t m_mode;
    IDateTimePickerEvents* m_events;
    zad::base::CStringUtf8 m_dateFormat;
    zad::base::CStringUtf8 m_timeFormat;
    zad::base::CStringUtf8 m_dateTimeFormat;
};

}  // namespace Poker::scl
