#pragma once

#include <cstdint>

#include "scl/date_time_picker_impl.h"
#include "scl/widget_control.h"

class QDateTimeEdit;

namespace Poker::scl
{

class QtCustomDateTimePicker;

// The date-time picker of the Qt Widgets back end, over a QtCustomDateTimePicker. The editor's
// signals are never blocked: the receiver hears the program's changes too.
class CWidgetDateTimePicker : public CDateTimePickerImpl<CWidgetControl>
{
public:
    CWidgetDateTimePicker(IDateTimePickerEvents* events, std::int32_t mode);
    ~CWidgetDateTimePicker() override;

    void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font, std::uint32_t style,
                std::int32_t id) override;
    zad::base::CStringUtf8 formattedDate() const override;
    zad::base::CStringUtf8 formattedTime() const override;
    zad::base::CStringUtf8 formattedDateTime() const override;
    zad::base::CStringUtf8 date() const override;
    zad::base::CStringUtf8 time() const override;
    zad::base::CStringUtf8 dateTime() const override;
    zad::base::CStringUtf8 utcDateTime() const override;
    void setDate(const QDate& date) override;
    void setTime(const QTime& time) override;
    void setDateTime(const QDateTime& dateTime) override;
    void setDisplayFormat(bool calendarPopup, const zad::base::CStringUtf8& format) override;
    // The calendar's style sheet (a skin's); a grid shows exactly when it names a grid colour.
    // Nothing without the calendar popup.
    void setCalendarStyleSheet(const zad::base::CStringUtf8& sheet);

    // Also the calendar's font.
    void setFont(const CFontDescription& font) override;
    void detach() override;

    QDateTimeEdit* editor() const;

private:
    QtCustomDateTimePicker* customEditor() const;
};

}  // namespace Poker::scl
