/*
 * Puts a Qt date and time editor behind a picker control: value changes go out to the control's
 * receiver, typing and clicks are steered between the parts of the date, and state pictures can
 * replace the frame. The editor also makes and owns the style of its drop-down calendar, which
 * goes back through the control to find the calendar and its month buttons. Editor and style each
 * hold the control's pointer, so detaching clears both; after that no change is reported and the
 * arrows come from the base style. One flag, m_movedOn, carries state from key press to key press.
 */
#include "scl/qt_custom_date_time_picker.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QToolButton>

#include "base/logging/call_guarded.h"
#include "scl/combo_box.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/widget_date_time_picker.h"

namespace Poker::scl
{

namespace
{

// The faint fill of a focused calendar cell that is not selected.
const QColor kFocusFill(127, 127, 127, 15);

// Drawn as text, so the arrows can take the font and colour of the button they stand on.
const QChar kPreviousGlyph(0x25C4);
const QChar kNextGlyph(0x25BA);

}  // namespace

void QtCustomCalendarProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                               QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameFocusRect || option == nullptr || painter == nullptr)
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A selected cell already stands out by its selection, so nothing is drawn for its focus.
    if ((option->state & State_Selected) != 0)
        return;
    // Inset by one pixel on each side: a 30 by 20 cell gets a 28 by 18 fill.
    painter->fillRect(option->rect.adjusted(1, 1, -1, -1), kFocusFill);
}

// Replaces only the two month arrows, and only for this picker's own calendar or a widget inside
// it. The glyph is painted into a pixmap; each unmet condition leaves the lambda with drawn still
// false, and the base style's icon is returned.
QIcon QtCustomCalendarProxyStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                               const QWidget* widget) const
{
    QIcon icon;
    bool drawn = false;
    zad::base::callGuarded("QtCustomCalendarProxyStyle::standardIcon", [&] {
        if (m_owner == nullptr || (standardIcon != SP_ArrowLeft && standardIcon != SP_ArrowRight) ||
            widget == nullptr)
            return;
        const QDateTimeEdit* editor = m_owner->editor();
        if (editor == nullptr || !editor->calendarPopup())
            return;
        // findChild only looks for a calendar that exists already, whereas calendarWidget() would
        // create one from inside a style query.
        const QCalendarWidget* calendar = editor->findChild<QCalendarWidget*>();
        if (calendar == nullptr || (calendar != widget && !calendar->isAncestorOf(widget)))
            return;
        // In a right-to-left layout the right arrow belongs to the previous month, so the button
        // to copy the look from depends on the direction as well as on the icon asked for.
        const bool leftToRight = widget->layoutDirection() == Qt::LeftToRight;
        const bool previous = (standardIcon == SP_ArrowLeft) == leftToRight;
        const QString buttonName =
            previous ? QStringLiteral("qt_calendar_prevmonth") : QStringLiteral("qt_calendar_nextmonth");
        const QString glyph(previous ? kPreviousGlyph : kNextGlyph);

        QFont font = m_owner->font().font();
        QColor colour = m_owner->font().color();
        QColor background = Qt::transparent;
        QSize iconSize;
        // Without the button the control's font and colour stay, on a transparent ground, and
        // iconSize stays at QSize's default of -1 by -1, so the glyph's own measurements decide
        // the size.
        if (const auto* button = calendar->findChild<QToolButton*>(buttonName))
        {
            font = button->font();
            colour = button->palette().color(QPalette::ButtonText);
            background = button->palette().color(QPalette::Window);
            iconSize = button->iconSize();
        }
        const QFontMetrics metrics(font);
        QSize size(metrics.horizontalAdvance(glyph), metrics.height());
        if (iconSize.width() > 0)
            size.setWidth(iconSize.width());
        if (iconSize.height() >= 1)
            size.setHeight(iconSize.height());
        if (size.width() <= 0 || size.height() <= 0)
            return;
        QPixmap pixmap(size);
        pixmap.fill(background);
        {
            // The inner block ends the painter before the pixmap is handed to the icon.
            QPainter painter(&pixmap);
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
        }
        icon = QIcon(pixmap);
        drawn = true;
    });
    if (drawn)
        return icon;
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

QtCustomDateTimePicker::QtCustomDateTimePicker(CWidgetDateTimePicker* owner, QWidget* parent)
    : QDateTimeEdit(parent), m_owner(owner)
{
    connect(this, &QDateTimeEdit::dateChanged, this, &QtCustomDateTimePicker::onDateChanged);
    connect(this, &QDateTimeEdit::timeChanged, this, &QtCustomDateTimePicker::onTimeChanged);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &QtCustomDateTimePicker::onDateTimeChanged);
}

QtCustomDateTimePicker::~QtCustomDateTimePicker()
{
    m_owner = nullptr;
    // From here on no change signal of the editor can reach the slots while the base classes are
    // torn down.
    disconnect(this, nullptr, this, nullptr);
    // The calendar goes back to the application's style before its own style goes.
    if (m_styledCalendar)
        m_styledCalendar->setStyle(nullptr);
    // setStyle() takes no ownership, so the style is deleted here; it is null when
    // applyCalendarStyle() never got as far as making one.
    delete m_calendarStyle;
}

void QtCustomDateTimePicker::detachOwner()
{
    // The style keeps its own copy of the pointer, so clearing only this one would leave the style
    // using a control that may be gone.
    m_owner = nullptr;
    if (m_calendarStyle != nullptr)
        m_calendarStyle->detachOwner();
}

void QtCustomDateTimePicker::applyCalendarStyle()
{
    if (!calendarPopup())
        return;
    // Creates the calendar on first use, and gives null when the display format has no date part.
    QCalendarWidget* calendar = calendarWidget();
    if (calendar == nullptr)
        return;
    // Made once and used again on later calls.
    if (m_calendarStyle == nullptr)
        m_calendarStyle = new QtCustomCalendarProxyStyle(m_owner);
    calendar->setStyle(m_calendarStyle);
    m_styledCalendar = calendar;
    calendar->ensurePolished();
    // The calendar sets its arrow icons again on a direction change.
    QEvent changed(QEvent::LayoutDirectionChange);
    // Sent synchronously, so standardIcon() runs before this returns. The control's editor() must
    // already give the editor that holds this calendar, or the base arrows are set instead.
    QCoreApplication::sendEvent(calendar, &changed);
}

void QtCustomDateTimePicker::onDateChanged(const QDate& date)
{
    (void)date;
    // The new date is not passed on; the receiver gets only the control. A changed date also
    // raises dateTimeChanged, so the receiver is called for both.
    zad::base::callGuarded("QtCustomDateTimePicker::onDateChanged", [&] {
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onDateChanged(m_owner);
    });
}

void QtCustomDateTimePicker::onTimeChanged(const QTime& time)
{
    (void)time;
    zad::base::callGuarded("QtCustomDateTimePicker::onTimeChanged", [&] {
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onTimeChanged(m_owner);
    });
}

void QtCustomDateTimePicker::onDateTimeChanged(const QDateTime& dateTime)
{
    (void)dateTime;
    zad::base::callGuarded("QtCustomDateTimePicker::onDateTimeChanged", [&] {
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onDateTimeChanged(m_owner);
    });
}

// Example with the format MM/dd/yyyy: "4" fills the month and the editor goes on to the day by
// itself, so m_movedOn is set and the "/" typed next is swallowed. After "1" the editor waits in
// the month for a second digit, so "/" goes through and makes the step.
void QtCustomDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.at(0).isPrint();
    if (!character || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
    {
        // Arrows, Tab, Backspace and shortcuts may move the cursor or change the text, so the
        // earlier automatic move no longer counts.
        m_movedOn = false;
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    const QChar key = typed.at(0);
    if (!key.isLetterOrNumber() && m_movedOn && displayFormat().contains(key))
    {
        // Only one separator is swallowed; a second one reaches the editor as usual.
        m_movedOn = false;
        event->accept();
        return;
    }
    // Over the whole text (select all) the first character goes into the first part.
    QLineEdit* line = lineEdit();
    if (line != nullptr && sectionCount() > 0 && line->hasSelectedText() &&
        line->selectedText().size() == line->text().size())
    {
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
    }
    // Read after the jump to the first part, so that this jump is not mistaken for the editor
    // moving on.
    const int before = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(event);
    m_movedOn = key.isLetterOrNumber() && currentSectionIndex() != before;
}

void QtCustomDateTimePicker::mousePressEvent(QMouseEvent* event)
{
    // With the calendar pop-up the editor hit-tests a combo box, whose text field shares its
    // code with a spin box's down button: a click on the text would step the date back. The
    // press is handled without steps; the calendar's arrow still opens the calendar.
    const ButtonSymbols symbols = buttonSymbols();
    if (calendarPopup())
        setButtonSymbols(NoButtons);
    QDateTimeEdit::mousePressEvent(event);
    if (calendarPopup())
        setButtonSymbols(symbols);
    // The user has now placed the cursor, so a separator typed next must reach the editor.
    m_movedOn = false;
    // A click on the text picks the part of the date under it, so that what is typed replaces it.
    if (event->button() == Qt::LeftButton && sectionCount() > 0 && currentSection() != NoSection &&
        (calendarWidget() == nullptr || !calendarWidget()->isVisible()))
        setSelectedSection(currentSection());
}

void QtCustomDateTimePicker::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty())
    {
        QDateTimeEdit::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtCustomDateTimePicker::paintEvent", [&] {
        const CFieldLook look = fieldLook(m_owner->styleWord(), m_owner->stateFlags());
        const CImageList& strip = m_owner->images();
        QPainter painter(this);
        painter.setOpacity(painter.opacity() * look.opacity);
        const QRect r = rect();
        // A strip with fewer rows than the look asks for falls back to its first row: row 3 of a
        // two-row strip draws row 0.
        CImage picture = strip.at(0, look.row < strip.rows() ? look.row : 0);
        picture.draw(painter, CPosition(r.x(), r.y(), r.width(), r.height()));
    });
    // Goes past QDateTimeEdit's own painting, which would draw the frame over the picture.
    QWidget::paintEvent(event);
}

}  // namespace Poker::scl
