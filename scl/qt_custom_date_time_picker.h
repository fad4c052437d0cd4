#pragma once

#include <QDateTimeEdit>
#include <QPointer>
#include <QProxyStyle>

class QCalendarWidget;

namespace Poker::scl
{

class CWidgetDateTimePicker;

// The style of a picker's drop-down calendar: a selected cell shows no focus frame, another
// focused cell a faint grey fill, and the month arrows are triangle glyphs in the navigation
// buttons' font and colours.
class QtCustomCalendarProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit QtCustomCalendarProxyStyle(CWidgetDateTimePicker* owner) : m_owner(owner) {}

    void detachOwner() { m_owner = nullptr; }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override;

private:
    CWidgetDateTimePicker* m_owner;
};

// The QDateTimeEdit behind every picker: reports the editor's changes to the picker's receiver
// and, with state pictures, paints the picture of the state instead of the spin-box frame (the
// text stays the editor's). Without owner (after the picker detached) it is a plain editor.
// A date is typed as it is written: a click selects the part of the date under it, typing over
// the whole text starts at its first part, and the separator typed after a part that the editor
// already left for the next one (a month "4" cannot take a second digit) is not taken as a step
// over that next part too.
class QtCustomDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    QtCustomDateTimePicker(CWidgetDateTimePicker* owner, QWidget* parent);
    ~QtCustomDateTimePicker() override;

    void detachOwner();
    // Gives the calendar (when the popup is on) the custom style, made on first use.
    void applyCalendarStyle();

public slots:
    void onDateChanged(const QDate& date);
    void onTimeChanged(const QTime& time);
    void onDateTimeChanged(const QDateTime& dateTime);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CWidgetDateTimePicker* m_owner;
    // The last key typed moved the editor on to the next part by itself.
    bool m_movedOn = false;
    QtCustomCalendarProxyStyle* m_calendarStyle = nullptr;
    QPointer<QCalendarWidget> m_styledCalendar;
};

}  // namespace Poker::scl
