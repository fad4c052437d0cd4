/*
 * Checks the Qt widget date and time picker by driving its setters and reading back ISO texts,
 * recorded events, the Qt editor and painted pixels. The Pickers fixture owns a parent widget and
 * a form around it, and makePicker() creates a picker on that form in date, time or combined mode.
 * The time zone and the default locale belong to the whole process, so the fixture resets both
 * after each test. A test that depends on a zone calls setZone() before it makes its picker,
 * because creation already takes the current time.
 */
#include "scl/date_time_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_custom_date_time_picker.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_date_time_picker_test
{
namespace
{

using zad::base::CStringUtf8;

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Copies by size and not up to the first null byte, so a stray null inside the text would make a
// comparison fail.
std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// Keeps the names in order of arrival, so a test can compare the whole sequence and not just how
// many calls came.
class CRecordingEvents : public IDateTimePickerEvents
{
public:
    void onDateTimeChanged(IDateTimePicker*) override { order.push_back("datetime"); }
    void onDateChanged(IDateTimePicker*) override { order.push_back("date"); }
    void onTimeChanged(IDateTimePicker*) override { order.push_back("time"); }
    std::vector<std::string> order;
};

class Pickers : public testing::Test
{
protected:
    // Runs before the first fixture object is built. The fixture has a QWidget member, and Qt
    // needs its application object before any widget exists.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    Pickers()
    {
        // The text is copied because the pointer from getenv() may go stale once setenv() changes
        // the variable.
        if (const char* tz = std::getenv("TZ"))
            m_savedTz = std::string(tz);
        parent.resize(400, 300);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The body runs before form and parent are destroyed, while the pickers local to a test are
    // already gone. Deletions they left to the event loop are carried out here, with the parent
    // still alive.
    ~Pickers() override
    {
        if (m_savedTz)
            setenv("TZ", m_savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // setenv() changes the environment alone; the C library takes up the new zone at tzset().
        tzset();
        // This sets the C locale whatever the default was before the test.
        QLocale::setDefault(QLocale::c());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void setZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    // The receiver goes in at construction, so creation already reports to it. The picker must be
    // destroyed before form, which holds for a local of the test body.
    std::unique_ptr<CWidgetDateTimePicker> makePicker(std::int32_t mode, IDateTimePickerEvents* events = nullptr)
    {
        auto picker = std::make_unique<CWidgetDateTimePicker>(events, mode);
        picker->create(&form, given(10, 10, 200, 24), CFontDescription(), 0, 3);
        return picker;
    }

    QWidget parent;
    // Declared after parent, whose address it takes, and therefore destroyed before it.
    CWidgetWindow form{&parent, false};

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable and does
    // not set it to an empty text.
    std::optional<std::string> m_savedTz;
};

TEST_F(Pickers, IsoTextsWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto picker = makePicker(IDateTimePicker::ModeDate);
    EXPECT_EQ(str(picker->dateFormat()), QLocale().dateFormat(QLocale::ShortFormat).toStdString());
    picker->setDate(QDate(2024, 3, 7));
    EXPECT_EQ(str(picker->date()), "2024-03-07");
    EXPECT_EQ(str(picker->formattedDate()), "07.03.24");
    // A later default locale leaves the picker's formats alone.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The German short format was taken while that locale was the default. The time picker made
    // below comes after the switch and so has the US format.
    EXPECT_EQ(str(picker->dateFormat()), "dd.MM.yy");
    EXPECT_TRUE(picker->editor()->calendarPopup());
    auto times = makePicker(IDateTimePicker::ModeTime);
    EXPECT_FALSE(times->editor()->calendarPopup());
    EXPECT_EQ(times->editor()->displayFormat(), QLocale().timeFormat(QLocale::LongFormat));
}

TEST_F(Pickers, UtcTextsShownInLocalTime)
{
    // Zone names of this form have their sign reversed: Etc/GMT-2 is two hours ahead of UTC, so
    // 22:30 UTC is 00:30 on the next day. It has no summer time, so the offset is the same for
    // each date used.
    setZone("Etc/GMT-2");
    // Each row starts at 2000-01-01 12:00:00, so a column with that date or time shows a half that
    // was left alone. Date mode takes just the date, time mode just the time, and a refused text
    // changes neither. An offset in the text counts: 23:30+01:00 is 22:30 UTC, shown as 00:30.
    const struct
    {
        std::int32_t mode;
        const char* text;
        bool accepted;
        const char* date;
        const char* time;
    } cases[] = {
        {IDateTimePicker::ModeDate, "2024-03-07 22:30:00", true, "2024-03-08", "12:00:00"},
        {IDateTimePicker::ModeTime, "2024-03-07 22:30:00", true, "2000-01-01", "00:30:00"},
        {IDateTimePicker::ModeDateTime, "2024-03-07T22:30:00Z", true, "2024-03-08", "00:30:00"},
        {IDateTimePicker::ModeDateTime, "2024-03-07T23:30:00+01:00", true, "2024-03-08", "00:30:00"},
        {IDateTimePicker::ModeDateTime, "yesterday", false, "2000-01-01", "12:00:00"},
        {IDateTimePicker::ModeDateTime, "2024-13-40 00:00:00", false, "2000-01-01", "12:00:00"},
        {IDateTimePicker::ModeDateTime, "", false, "2000-01-01", "12:00:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.text);
        auto picker = makePicker(c.mode);
        picker->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)));
        EXPECT_EQ(picker->setUtcDateTime(c.text), c.accepted);
        EXPECT_EQ(str(picker->date()), c.date);
        EXPECT_EQ(str(picker->time()), c.time);
    }
    auto picker = makePicker(IDateTimePicker::ModeDateTime);
    ASSERT_TRUE(picker->setUtcDateTime("2024-03-07 22:30:00"));
    EXPECT_EQ(str(picker->dateTime()), "2024-03-08 00:30:00");
    EXPECT_EQ(str(picker->utcDateTime()), "2024-03-07 22:30:00");
    ASSERT_TRUE(picker->setUtcDate("2024-12-31 23:00:00"));
    // 23:00 UTC on 31 December is 01:00 on 1 January here. The date moves to the new year, but the
    // time stays at the earlier 00:30.
    EXPECT_EQ(str(picker->dateTime()), "2025-01-01 00:30:00");
    EXPECT_FALSE(picker->setUtcDate("31/12/2024"));
    EXPECT_EQ(str(picker->dateTime()), "2025-01-01 00:30:00");
}

TEST_F(Pickers, SingleTimeFields)
{
    // A zone with summer time is needed for the missing hour tested below.
    setZone("Europe/Berlin");
    auto dates = makePicker(IDateTimePicker::ModeDate);
    // These values are in range; they are refused because a date picker has no time fields.
    EXPECT_FALSE(dates->setHour(23));
    EXPECT_FALSE(dates->setMinute(59));
    EXPECT_FALSE(dates->setSecond(59));

    auto picker = makePicker(IDateTimePicker::ModeDateTime);
    picker->setDateTime(QDateTime(QDate(2024, 3, 7), QTime(10, 20, 30)));
    EXPECT_TRUE(picker->setHour(23));
    EXPECT_TRUE(picker->setMinute(59));
    EXPECT_TRUE(picker->setSecond(59));
    EXPECT_EQ(str(picker->dateTime()), "2024-03-07 23:59:59");
    EXPECT_FALSE(picker->setHour(24));
    EXPECT_FALSE(picker->setMinute(-1));
    EXPECT_EQ(str(picker->dateTime()), "2024-03-07 23:59:59");
    // 02:30 does not exist on the morning the clocks go forward.
    picker->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(1, 30, 0)));
    // On this day Berlin goes from 02:00 straight to 03:00. Hour 2 with the present minute 30
    // would be such a missing time, so the call fails and 01:30 stays.
    EXPECT_FALSE(picker->setHour(2));
    EXPECT_EQ(str(picker->dateTime()), "2024-03-31 01:30:00");

    auto times = makePicker(IDateTimePicker::ModeTime);
    times->setTime(QTime(8, 5, 9));
    EXPECT_TRUE(times->setMinute(45));
    EXPECT_EQ(str(times->time()), "08:45:09");
}

TEST_F(Pickers, EveryChangeIsReportedInTheEditorsOrder)
{
    CRecordingEvents events;
    auto picker = makePicker(IDateTimePicker::ModeDateTime, &events);
    // Creation sets the current time.
    EXPECT_FALSE(events.order.empty());
    // Drops what creation reported, so the next comparison sees the calls of one setter.
    events.order.clear();
    picker->setDateTime(QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(events.order, (std::vector<std::string>{"datetime", "date", "time"}));
    events.order.clear();
    picker->setTime(QTime(1, 2, 3));
    // The date is the same as before, so no date event comes between the two.
    EXPECT_EQ(events.order, (std::vector<std::string>{"datetime", "time"}));
    // Without a receiver nothing is reported and nothing breaks.
    picker->setEvents(nullptr);
    picker->setDate(QDate(2022, 1, 1));
}

TEST_F(Pickers, RecreationKeepsTheValue)
{
    for (const char* zone : {"Etc/GMT-2", "America/New_York", "UTC"})
    {
        SCOPED_TRACE(zone);
        setZone(zone);
        auto picker = makePicker(IDateTimePicker::ModeDateTime);
        // In New York 01:30:15 comes twice on this day, as the clocks go back at 02:00. Comparing
        // UTC texts reveals a value that slipped by an hour on the way, which the local text would
        // hide.
        picker->setDateTime(QDateTime(QDate(2023, 11, 5), QTime(1, 30, 15)));
        const std::string before = str(picker->utcDateTime());
        QDateTimeEdit* old = picker->editor();
        picker->create(&form, given(10, 10, 200, 24), CFontDescription(), 0, 3);
        // Compares addresses and nothing more; the old editor must not be used after create().
        ASSERT_NE(picker->editor(), old);
        EXPECT_EQ(str(picker->utcDateTime()), before);
    }
    // A new picker shows about now.
    setZone("UTC");
    auto fresh = makePicker(IDateTimePicker::ModeDateTime);
    // The UTC text is parsed as local time, which is the same here because the zone was set to
    // UTC. The limit of 120 seconds leaves room for a slow run.
    const QDateTime shown = QDateTime::fromString(QString::fromStdString(str(fresh->utcDateTime())), "yyyy-MM-dd HH:mm:ss");
    EXPECT_LT(std::abs(shown.secsTo(QDateTime::currentDateTimeUtc().toTimeSpec(Qt::LocalTime))), 120);
}

TEST_F(Pickers, CalendarStyleSheetAndGrid)
{
    auto picker = makePicker(IDateTimePicker::ModeDate);
    QCalendarWidget* calendar = picker->editor()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    // Qt gives the table inside its calendar this object name; the picker does not choose it.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(view, nullptr);
    picker->setCalendarStyleSheet("QTableView { gridline-color: red; }");
    // The grid follows the sheet: it is on when the sheet names a gridline colour and off when a
    // sheet does not.
    EXPECT_TRUE(view->showGrid());
    picker->setCalendarStyleSheet("QTableView { color: red; }");
    EXPECT_FALSE(view->showGrid());
    // Switched on by hand first, so that an empty sheet turning the grid off would be noticed.
    view->setShowGrid(true);
    picker->setCalendarStyleSheet("");
    EXPECT_TRUE(calendar->styleSheet().isEmpty());
    EXPECT_TRUE(view->showGrid());
    // Without the popup (time mode) nothing happens.
    auto times = makePicker(IDateTimePicker::ModeTime);
    times->setCalendarStyleSheet("QTableView { gridline-color: red; }");
    // Looks through existing children, because asking for calendarWidget() may itself create a
    // calendar.
    EXPECT_EQ(times->editor()->findChild<QCalendarWidget*>(), nullptr);
}

TEST_F(Pickers, CalendarArrowsAreGlyphs)
{
    CFontDescription font;
    font.setColor(QColor(0, 0, 255));
    auto picker = std::make_unique<CWidgetDateTimePicker>(nullptr, IDateTimePicker::ModeDate);
    picker->create(&form, given(10, 10, 200, 24), font, 0, 3);
    QCalendarWidget* calendar = picker->editor()->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    picker->setCalendarStyleSheet("QToolButton { color: rgb(255, 0, 0); }");
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
    {
        SCOPED_TRACE(name);
        auto* button = calendar->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        const QImage icon = button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(icon.size(), button->iconSize());
        // The expected colour is read from the button, so the arrow is compared with whatever text
        // colour the button ended up with.
        const QColor text = button->palette().color(QPalette::ButtonText);
        // Counts exact matches of the colour. QColor built from a pixel drops its alpha, so a
        // partly covered edge pixel counts as well.
        int textPixels = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (QColor(icon.pixel(x, y)) == text)
                    ++textPixels;
        EXPECT_GT(textPixels, 0);
    }
}

TEST_F(Pickers, FocusFrameOfCalendarCells)
{
    QtCustomCalendarProxyStyle style(nullptr);
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStyleOptionFocusRect option;
    option.rect = QRect(0, 0, 10, 10);
    // A selected cell without the focus must get no frame, so the image stays fully transparent.
    option.state = QStyle::State_Selected;
    {
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, nullptr);
    }
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    option.state = QStyle::State_HasFocus;
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, nullptr);
    }
    // The focused cell gets a very faint fill, 15 of 255, that leaves the corner pixel untouched.
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 15);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST_F(Pickers, DisabledPictureIsDimmed)
{
    // Two pictures of 60 by 20 stacked in one strip, red above green, so the colour tells which
    // one was drawn.
    QPixmap strip(60, 40);
    strip.fill(Qt::red);
    {
        QPainter painter(&strip);
        painter.fillRect(0, 20, 60, 20, Qt::green);
    }
    CImage picture;
    picture.setPixmap(strip);
    CWidgetDateTimePicker picker(nullptr, IDateTimePicker::ModeDate);
    picker.images().load(picture, 1, 2);
    picker.create(&form, given(0, 0, 60, 20), CFontDescription(), 0, 3);
    picker.setEnabled(false);
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without the window background keeps the image transparent behind the picker, so
    // the alpha of the dimmed picture can be measured.
    picker.editor()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor corner = image.pixelColor(0, 0);
    EXPECT_NEAR(corner.alpha(), 144, 2);
    // The image format stores colour apart from alpha, so the red stays strong although the
    // picture is drawn at 144 of 255. A green result would mean the lower picture was used.
    EXPECT_GT(corner.red(), 200);
}

}  // namespace
}  // namespace zad_date_time_picker_test

}  // namespace Poker::scl
