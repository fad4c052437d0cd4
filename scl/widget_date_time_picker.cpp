/*
 * Reads and sets a date and time through a QtCustomDateTimePicker, which holds the value. The
 * formatted getters follow the default locale and the control's formats, while the others give ISO
 * text that depends on neither. Without an editor the getters give an empty string and the date
 * and time setters do nothing. The calendar is there only while the popup is on, so
 * setDisplayFormat has to turn it on before setCalendarStyleSheet or setFont can reach it.
 */
#include "scl/widget_date_time_picker.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSizePolicy>
#include <QString>
#include <QTableView>
#include <QTime>

#include "config/qt_text.h"
#include "scl/font_description.h"
#include "scl/qt_custom_date_time_picker.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// "yyyy-MM-dd HH:mm:ss" of the date-time in its own time spec.
CStringUtf8 isoText(const QDateTime& dateTime)
{
    // Date and time are written separately to get a space between them, where Qt's own ISO form
    // has a T. The text names no time zone and drops milliseconds: seven minutes and two seconds
    // past nine ends in "09:07:02". An invalid value gives just the space.
    return fromQString(dateTime.date().toString(Qt::ISODate) + QLatin1Char(' ') +
                       dateTime.time().toString(Qt::ISODate));
}

}  // namespace

CWidgetDateTimePicker::CWidgetDateTimePicker(IDateTimePickerEvents* events, std::int32_t mode)
    : CDateTimePickerImpl<CWidgetControl>(events, mode)
{
}

CWidgetDateTimePicker::~CWidgetDateTimePicker()
{
    // The editor was given this object at creation and has to let go of it before the object is
    // gone.
    if (QtCustomDateTimePicker* e = customEditor())
        e->detachOwner();
}

QDateTimeEdit* CWidgetDateTimePicker::editor() const
{
    return qobject_cast<QDateTimeEdit*>(widget());
}

QtCustomDateTimePicker* CWidgetDateTimePicker::customEditor() const
{
    return qobject_cast<QtCustomDateTimePicker*>(widget());
}

void CWidgetDateTimePicker::create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                                   std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomDateTimePicker(this, parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The mode goes on before the font, because setFont hands the font to the calendar only if the
    // popup is already on.
    applyMode();
    setFont(font);
    setPosition(position);
}

CStringUtf8 CWidgetDateTimePicker::formattedDate() const
{
    const QDateTimeEdit* e = editor();
    // QLocale() is the default locale, so names of months and days in the format come out in its
    // language.
    return e != nullptr ? fromQString(QLocale().toString(e->date(), toQString(dateFormat()))) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::formattedTime() const
{
    const QDateTimeEdit* e = editor();
    return e != nullptr ? fromQString(QLocale().toString(e->time(), toQString(timeFormat()))) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::formattedDateTime() const
{
    const QDateTimeEdit* e = editor();
    return e != nullptr ? fromQString(QLocale().toString(e->dateTime(), toQString(dateTimeFormat()))) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::date() const
{
    const QDateTimeEdit* e = editor();
    return e != nullptr ? fromQString(e->date().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::time() const
{
    const QDateTimeEdit* e = editor();
    return e != nullptr ? fromQString(e->time().toString(Qt::ISODate)) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::dateTime() const
{
    const QDateTimeEdit* e = editor();
    return e != nullptr ? isoText(e->dateTime()) : CStringUtf8();
}

CStringUtf8 CWidgetDateTimePicker::utcDateTime() const
{
    const QDateTimeEdit* e = editor();
    if (e == nullptr)
        return CStringUtf8();
    const QDateTime local = e->dateTime();
    // The editor's date and time are read as local wall-clock time, whatever time spec the editor
    // gives them, and then converted. At two hours ahead of UTC, 01:30 on the 5th becomes 23:30 on
    // the 4th, so the date can change too.
    return isoText(QDateTime(local.date(), local.time(), Qt::LocalTime).toUTC());
}

void CWidgetDateTimePicker::setDate(const QDate& date)
{
    // Qt ignores an invalid date, so the editor then keeps the one it has.
    if (QDateTimeEdit* e = editor())
        e->setDate(date);
}

void CWidgetDateTimePicker::setTime(const QTime& time)
{
    if (QDateTimeEdit* e = editor())
        e->setTime(time);
}

void CWidgetDateTimePicker::setDateTime(const QDateTime& dateTime)
{
    if (QDateTimeEdit* e = editor())
        e->setDateTime(dateTime);
}

void CWidgetDateTimePicker::setDisplayFormat(bool calendarPopup, const CStringUtf8& format)
{
    QtCustomDateTimePicker* e = customEditor();
    if (e == nullptr)
        return;
    // Both settings come before calendarWidget() below: Qt returns a calendar only when the popup
    // is on and the format shows a part of the date. A format with only a time therefore gives
    // null.
    e->setCalendarPopup(calendarPopup);
    e->setDisplayFormat(toQString(format));
    if (!calendarPopup)
        return;
    const QCalendarWidget* calendar = e->calendarWidget();
    // A sheet set earlier stays on the calendar widget, so its presence there tells whether the
    // style has to be applied again.
    if (calendar != nullptr && !calendar->styleSheet().isEmpty())
        e->applyCalendarStyle();
}

void CWidgetDateTimePicker::setCalendarStyleSheet(const CStringUtf8& sheet)
{
    QtCustomDateTimePicker* e = customEditor();
    if (e == nullptr || !e->calendarPopup())
        return;
    QCalendarWidget* calendar = e->calendarWidget();
    if (calendar == nullptr)
        return;
    const QString text = toQString(sheet);
    calendar->setStyleSheet(text);
    // An empty sheet clears the old one and stops here; the grid keeps its present setting.
    if (text.isEmpty())
        return;
    // The view is found by the object name that Qt gives it inside the calendar; if there is no
    // such child, only the grid step is skipped. The test is plain text search, so the colon must
    // follow the property name directly.
    if (auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        view->setShowGrid(text.contains(QLatin1String("gridline-color:")));
    e->applyCalendarStyle();
}

void CWidgetDateTimePicker::setFont(const CFontDescription& font)
{
    CDateTimePickerImpl<CWidgetControl>::setFont(font);
    QDateTimeEdit* e = editor();
    if (e == nullptr || !e->calendarPopup())
        return;
    // The parameter hides the method of the same name, hence this->. The font is read back after
    // the base has taken it.
    if (QCalendarWidget* calendar = e->calendarWidget())
        calendar->setFont(this->font().font());
}

void CWidgetDateTimePicker::detach()
{
    // Done before the base detaches, while widget() still leads to the editor.
    if (QtCustomDateTimePicker* e = customEditor())
        e->detachOwner();
    CWidgetControl::detach();
}

}  // namespace Poker::scl
