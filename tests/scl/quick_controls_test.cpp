/*
 * Drives the QML-backed buttons, labels and check boxes inside a real, exposed window and checks
 * what their items hold, what gets painted and what their receivers are told. The fixture owns the
 * window, a form built on it and a click counter; its helpers create controls on that form. Tests
 * then call the controls directly or send simulated mouse input. Results are read from the
 * properties of the QML item, from pixels of a grabbed picture, or from counters. Deletions and
 * modal endings are deferred, so a test has to run the posted events itself before it looks for
 * their effect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlExpression>
#include <QStyleHints>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scl/button.h"
#include "scl/dialog_form.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/picture_font.h"
#include "scl/qt_quick_button.h"
#include "scl/qt_quick_image_provider.h"
#include "scl/qt_quick_label.h"
#include "scl/quick_check_box.h"
#include "scl/quick_button.h"
#include "scl/quick_static.h"
#include "scl/static.h"
#include "scl/widget_window.h"
#include "tests/support/http_server.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_controls_test
{
namespace
{

using zad::base::CStringUtf8;

// Builds a position with both size flags raised by hand, so that every place used in these tests
// carries an explicit width and height whatever the constructor does with them.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// One column, one colour per row.
CImage strip(const std::vector<QColor>& rows, int width, int height)
{
    // The rows are stacked downwards: three colours at 40 by 20 make a 40 by 60 pixmap, with row i
    // covering y from i * 20 to i * 20 + 19.
    QPixmap pixmap(width, height * static_cast<int>(rows.size()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * height, width, height, rows[i]);
    // The painter is closed before the pixmap is passed on, so that what is shared is a finished
    // pixmap with no painter still open on it.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Every colour differs, so one pixel tells which row of a strip was drawn. Tests take the first n
// of them by iterator; a style needing more than five rows would run past the end, and the list
// would have to grow first.
const std::vector<QColor> kRowColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

// Receiver of button clicks that only counts them. The fixture holds one for all buttons of a
// test, so a test with several cases sets the count back to 0 between them.
class CCountingEvents : public IButtonEvents
{
public:
    void onClick(IButton*) override { ++clicks; }
    int clicks = 0;
};

// A QML form that may run modally; it records how its run ended.
class CDialogHost : public CQuickWindow, public IDialogForm
{
public:
    using CQuickWindow::CQuickWindow;
    // Read from a plain field, so one form can serve both as a modal dialog and as an ordinary
    // form within a single test.
    bool isDialog() const override { return dialog; }
    void endModal(std::int32_t result) override
    {
        // The result goes into the host's own list and, if one is set, into the outside list too.
        // The second copy can still be read after the host has been destroyed.
        ended.push_back(result);
        if (sink != nullptr)
            sink->push_back(result);
    }
    bool dialog = true;
    std::vector<std::int32_t> ended;
    // Not owned. The vector it points to has to outlive the host, or a late endModal would write
    // into freed memory.
    std::vector<std::int32_t>* sink = nullptr;
};

// Collects the debug output of the library while it lives.
class CLogCapture
{
public:
    // Starting a capture empties the shared list, so counts cover this capture only. Two captures
    // alive at once would clear and mix each other's lines.
    CLogCapture()
    {
        lines().clear();
        // qInstallMessageHandler returns the handler it replaces; it is kept so that the
        // destructor can put it back.
        m_previous = qInstallMessageHandler(&CLogCapture::handle);
    }
    ~CLogCapture() { qInstallMessageHandler(m_previous); }
    // The list is static because Qt calls the message handler as a plain function, with no object
    // through which it could reach a member.
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    static int count(const std::string& part)
    {
        int n = 0;
        for (const std::string& line : lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    // Messages are stored and not passed to the previous handler, so while a capture lives they do
    // not show in the test's own output.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        lines().push_back(text.toStdString());
    }
    QtMessageHandler m_previous = nullptr;
};

// A kind whose QML file is missing from the resources.
class QtQuickBroken : public QtQuickControl
{
    Q_OBJECT

public:
    using QtQuickControl::QtQuickControl;
    // Goes straight to the shared component loading, which is the step expected to fail for this
    // type.
    bool createItem(QObject* parent) override { return createFromComponent(parent); }

public slots:
    // Left empty because no item is ever built for this type, so there is nothing to give a
    // background to.
    void applyBackground() override {}
};

// Adds nothing to its base; it exists so that the broken helper has a control to be constructed
// with.
class CBrokenControl : public CQuickControl
{
};

// Each test gets a fresh window, form and counter. Controls are locals of the test body, so they
// are gone before the members below are destroyed.
class QuickControls : public testing::Test
{
protected:
    // Runs once, before the first fixture is constructed. The order matters because the window is
    // a member, and a QQuickWindow needs the application object to exist already.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    QuickControls()
    {
        window.resize(300, 200);
        window.show();
        // Grabbing and mouse input need a window that is really on screen. EXPECT is used because
        // the ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The body runs before the members are destroyed, so items that controls left for deferred
    // deletion go while the window and the form still exist.
    ~QuickControls() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Creates a button on the fixture's form that reports to the fixture's counter. The strip has
    // to hold as many rows as stateImageCount gives for the style, since that number is used to
    // divide it.
    std::unique_ptr<CQuickButton> makeButton(const CPosition& position, std::uint32_t style, std::int32_t id,
                                             const CImage& images = CImage(), bool earlyClick = false)
    {
        auto button = std::make_unique<CQuickButton>(&events, earlyClick, false);
        // The pictures are loaded before create, so the button has its rows when its item is first
        // built. A null image skips the load and gives a button without pictures.
        if (!images.isNull())
            button->images().load(images, 1, stateImageCount(style));
        button->create(&form, position, CStringUtf8(), CFontDescription(), style, id, nullptr, nullptr);
        return button;
    }

    // Creates a plain label with style 0 and id 7. The picture font is passed as a bare pointer,
    // so callers keep it alive longer than the label.
    std::unique_ptr<CQuickStatic> makeLabel(const CPosition& position, const char* text,
                                            const CPictureFont* pictureFont = nullptr)
    {
        auto label = std::make_unique<CQuickStatic>(pictureFont);
        label->create(&form, position, CStringUtf8(text), CFontDescription(), 0, 7);
        return label;
    }

    // The window's content as the scene graph renders it (software backend).
    QImage grab()
    {
        // Wraps the window's content item in a temporary object just for the grab. The fixed pixel
        // format lets two grabs or parts of one be compared directly, and keeps the alpha channel
        // that the opacity test reads.
        CQuickWindow content(window.contentItem(), false);
        CImage shot;
        EXPECT_TRUE(content.grab(shot, CPoint(0, 0)));
        return shot.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Declared first because the form below takes its address. Members are destroyed in reverse
    // order, so the form goes before the window it stands on.
    QQuickWindow window;
    CDialogHost form{&window, false};
    CCountingEvents events;
};

// Type registration is shared by all labels, while each label has its own QML context and its own
// image provider.
TEST_F(QuickControls, OneRegistrationAndComponentTwoContextsAndProviders)
{
    auto first = makeLabel(given(0, 0, 50, 20), "one");
    auto second = makeLabel(given(0, 30, 50, 20), "two");
    ASSERT_TRUE(first->isValid());
    ASSERT_TRUE(second->isValid());
    EXPECT_EQ(QtQuickControl::registeredTypeNames().count(QStringLiteral("QtQuickLabel")), 1);

    QtQuickLabel* a = first->quickLabel();
    QtQuickLabel* b = second->quickLabel();
    EXPECT_NE(a->context(), b->context());
    // The context property "sclControl" is how the QML side finds its helper. With one shared
    // context, the second label would replace the first one's helper.
    EXPECT_EQ(a->context()->contextProperty(QStringLiteral("sclControl")).value<QObject*>(), a);
    ASSERT_NE(a->imageProvider(), nullptr);
    ASSERT_NE(b->imageProvider(), nullptr);
    EXPECT_NE(a->imageProvider()->name(), b->imageProvider()->name());
    // A host name: letters, digits and "-" only.
    for (const QChar c : a->imageProvider()->name())
        EXPECT_TRUE(c.isLetterOrNumber() || c == QLatin1Char('-')) << a->imageProvider()->name().toStdString();
    // The name ends in the control's address in upper-case hex, so address 0x7f3a gives "-7F3A".
    // The cast to IWindow is needed: with several base classes, the address of that part of the
    // object may differ from the address of the object itself. Two living controls cannot share
    // it, which keeps the names apart.
    EXPECT_TRUE(a->imageProvider()->name().endsWith(
        QLatin1Char('-') + QString::number(reinterpret_cast<quintptr>(static_cast<IWindow*>(first.get())), 16).toUpper()));
    EXPECT_EQ(first->item()->parentItem(), window.contentItem());
    EXPECT_TRUE(first->item()->clip());
}

// Calling create on a control that already has an item replaces everything behind it, and the two
// halves of the old state go at different times: the helper at once, the item and its context
// later.
TEST_F(QuickControls, RecreationDropsTheOldHelperItemContextAndProvider)
{
    auto button = makeButton(given(0, 0, 40, 20), 0, 3);
    // QPointer turns null when its object is destroyed, so the checks below can ask about the old
    // objects without touching freed memory.
    QPointer<QObject> oldHelper = button->helper();
    QPointer<QQuickItem> oldItem = button->item();
    QPointer<QQmlContext> oldContext = button->quickButton()->context();
    const QString name = button->quickButton()->imageProvider()->name();
    QQmlEngine* engine = QtQuickControl::engine();
    ASSERT_NE(engine->imageProvider(name), nullptr);

    button->create(&form, given(0, 0, 40, 20), CStringUtf8("again"), CFontDescription(), 0, 3, nullptr, nullptr);
    EXPECT_TRUE(oldHelper.isNull());
    // The old item leaves the scene at once; it and its context are deleted from the event loop.
    ASSERT_FALSE(oldItem.isNull());
    EXPECT_EQ(oldItem->parentItem(), nullptr);
    // No event loop runs in the test body, so the deferred deletions are delivered by hand here;
    // without this call the old item and context would still be alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldItem.isNull());
    EXPECT_TRUE(oldContext.isNull());
    ASSERT_TRUE(button->isValid());
    // The name depends on the control and not on the helper, so it stays the same over a second
    // create. The engine must then hold the new provider under it: removing the old one after
    // adding the new one would leave the name empty.
    EXPECT_EQ(button->quickButton()->imageProvider()->name(), name);
    EXPECT_EQ(engine->imageProvider(name), button->quickButton()->imageProvider());

    // Gone with the control.
    button.reset();
    // An entry left in the engine could later be met by another control that happens to be
    // allocated at the same address and so gets the same name.
    EXPECT_EQ(engine->imageProvider(name), nullptr);
}

// Two attempts are made to show that a failed load is tried, and logged, afresh each time. A
// remembered failure that stayed silent would give a count of 1.
TEST_F(QuickControls, ABrokenComponentIsLoggedAndBuiltAgainNextTime)
{
    CLogCapture log;
    CBrokenControl control;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // The helper is built inside the loop, so the second attempt starts with a new object and
        // shares only what the library keeps between helpers.
        QtQuickBroken helper(&control);
        EXPECT_FALSE(helper.createItem(window.contentItem()));
        EXPECT_EQ(helper.item(), nullptr);
    }
    EXPECT_EQ(CLogCapture::count("QtQuickBroken::createItem failed: "), 2);
}

TEST_F(QuickControls, ImagesGoToQmlOncePerPixmapAndAreServedOnce)
{
    auto label = makeLabel(given(0, 0, 10, 10), "");
    QtQuickLabel* helper = label->quickLabel();
    QtQuickImageProvider* provider = helper->imageProvider();
    // A bare item has no "source" property, so writing one creates a dynamic property. It can be
    // read back like a real one, and each change sends an event that the spy below can see.
    QQuickItem image;
    const CImage red = strip({Qt::red}, 10, 10);
    const CImage blue = strip({Qt::blue}, 10, 10);

    helper->setImageSource(&image, red, QStringLiteral("bg"));
    const QString expected = QStringLiteral("image://%1/bg").arg(provider->name());
    EXPECT_EQ(image.property("source").toUrl(), QUrl(expected));
    EXPECT_TRUE(provider->hasImage(QStringLiteral("bg")));

    // QML fetches it once; the entry goes with the fetch.
    QSize size;
    // The provider also reports the picture's real size through the pointer, here 10 by 10. The
    // empty requested size asks for no scaling.
    const QPixmap served = provider->requestPixmap(QStringLiteral("bg"), &size, QSize());
    EXPECT_EQ(size, QSize(10, 10));
    EXPECT_EQ(served.toImage().pixelColor(5, 5), QColor(Qt::red));
    // The first fetch took the entry out, so the same id now answers with a null pixmap. An
    // unknown id does the same and accepts a null size pointer.
    EXPECT_TRUE(provider->requestPixmap(QStringLiteral("bg"), &size, QSize()).isNull());
    EXPECT_TRUE(provider->requestPixmap(QStringLiteral("nowhere"), nullptr, QSize()).isNull());

    // The same pixmap again changes nothing and stores nothing.
    helper->setImageSource(&image, red, QStringLiteral("bg"));
    // Storing it again would leave a pixmap that nobody fetches, because the unchanged address
    // causes no new request.
    EXPECT_FALSE(provider->hasImage(QStringLiteral("bg")));

    // Another one passes through an empty source first.
    image.setProperty("source", QUrl(QStringLiteral("image://x/old")));
    std::vector<QString> seen;
    // Writes down the value of "source" after every dynamic property change. It returns false so
    // that the event carries on to the item as usual.
    class CSourceSpy : public QObject
    {
    public:
        std::vector<QString>* seen = nullptr;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::DynamicPropertyChange)
                seen->push_back(watched->property("source").toUrl().toString());
            return false;
        }
    } spy;
    spy.seen = &seen;
    image.installEventFilter(&spy);
    helper->setImageSource(&image, blue, QStringLiteral("bg"));
    image.removeEventFilter(&spy);
    // Both pictures use the id "bg", so the address before and after is the same text. An Image
    // does not reload when its source is set to the value it already has; the step through an
    // empty source is what makes it ask for the new pixmap.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), QString()) != seen.end());
    EXPECT_EQ(QUrl(seen.back()), QUrl(expected));

    // A null picture clears the source and leaves the stored one alone.
    helper->setImageSource(&image, CImage(), QStringLiteral("bg"));
    // Nothing has fetched the blue picture yet, so it is still waiting in the provider after the
    // source was emptied.
    EXPECT_TRUE(image.property("source").toUrl().isEmpty());
    EXPECT_TRUE(provider->hasImage(QStringLiteral("bg")));
}

// Runs the whole way from a loaded strip through the provider to painted pixels, with the engine
// making the request instead of the test.
TEST_F(QuickControls, ImageItemsFetchThroughTheEngine)
{
    const std::vector<QColor> rows(kRowColours.begin(), kRowColours.begin() + 3);
    auto button = makeButton(given(10, 10, 40, 20), IControl::StyleHasHoverImage, 3, strip(rows, 40, 20));
    ASSERT_TRUE(button->isValid());
    QQuickItem* background = button->quickButton()->background();
    ASSERT_NE(background, nullptr);
    // The status is already ready directly after create, without any pass of the event loop.
    EXPECT_EQ(background->property("status").toInt(), 1) << "Image.Ready";
    EXPECT_FALSE(button->quickButton()->imageProvider()->hasImage(QStringLiteral("0")));
    const QImage shot = grab();
    // The button covers x 10 to 49 and y 10 to 29, so (15, 15) lies inside it, and an idle button
    // shows its first row, which is red.
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(Qt::red));
}

// A button type whose name is longer than a host name's label may be (63 characters), as the
// table's action buttons are (a template over the button).
class CAButtonTypeWhoseNameIsLongerThanAnImageAddressHostMayBeAtAll : public CQuickButton
{
public:
    using CQuickButton::CQuickButton;
};

TEST_F(QuickControls, AControlOfALongTypeNameStillGetsItsPicturesThroughTheEngine)
{
    const std::vector<QColor> rows(kRowColours.begin(), kRowColours.begin() + 3);
    auto button = std::make_unique<CAButtonTypeWhoseNameIsLongerThanAnImageAddressHostMayBeAtAll>(&events, false, false);
    button->images().load(strip(rows, 40, 20), 1, stateImageCount(IControl::StyleHasHoverImage));
    button->create(&form, given(10, 10, 40, 20), CStringUtf8(), CFontDescription(), IControl::StyleHasHoverImage, 3,
                   nullptr, nullptr);
    ASSERT_TRUE(button->isValid());
    const QString name = button->quickButton()->imageProvider()->name();
    // A host label in a URL may have 63 characters at most; a longer one makes the address
    // invalid, and the picture would not load.
    EXPECT_LE(name.size(), 63) << name.toStdString();
    // When the name has to be shortened, the type part is what may give way. The address at the
    // end must stay whole, because it alone tells two controls of one type apart.
    EXPECT_TRUE(name.endsWith(QLatin1Char('-') +
                              QString::number(reinterpret_cast<quintptr>(static_cast<IWindow*>(button.get())), 16)
                                  .toUpper()));
    QQuickItem* background = button->quickButton()->background();
    ASSERT_NE(background, nullptr);
    const QUrl source = background->property("source").toUrl();
    EXPECT_TRUE(source.isValid()) << source.toString().toStdString();
    // Follows the address back to its provider as QML would. QUrl keeps a host in lower case while
    // the name has upper-case hex digits, so the lookup also relies on the engine ignoring case in
    // provider ids.
    EXPECT_EQ(QtQuickControl::engine()->imageProvider(source.host()), button->quickButton()->imageProvider());
    EXPECT_EQ(background->property("status").toInt(), 1) << "Image.Ready";
    EXPECT_EQ(grab().pixelColor(15, 15), QColor(Qt::red));
}

// Checks how a text is prepared for a QML Text item: doubled ampersands, line ends, markup,
// wrapping and cutting to the width.
TEST_F(QuickControls, LabelTextsForQml)
{
    CFontDescription font;
    font.setPointSize(9);
    struct Case
    {
        const char* text;
        int width;
        bool withFont;
        const char* shown;
        // Null means that the wrap mode is not checked for this case.
        const char* wrap;
    };
    // "R&&D" loses one ampersand. A final line end is dropped, so "one\ntwo\n" keeps two lines.
    // Text with markup gets <br> for its line end. The long line at width 40 stays whole because
    // no font is passed to measure it with.
    const Case cases[] = {
        {"R&&D", 500, true, "R&D", "NoWrap"},
        {"one\ntwo\n", 500, false, "one\ntwo", "Wrap"},
        {"<b>one</b>\ntwo", 500, false, "<b>one</b><br>two", "Wrap"},
        {"a rather long single line of text", 40, false, "a rather long single line of text", "NoWrap"},
        {"", 40, true, "", nullptr},
    };
    QQmlComponent component(QtQuickControl::engine());
    component.setData("import QtQuick 2.12\nText { width: 100 }", QUrl());
    for (const Case& c : cases)
    {
        // A new item for each case, so that the wrap mode set for one text cannot be mistaken for
        // the result of the next.
        std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(text, nullptr);
        // The width is set first, since the text is fitted to the width the item has at the time
        // of the call.
        text->setWidth(c.width);
        QtQuickControl::setLabelText(text.get(), QString::fromUtf8(c.text), c.withFont ? &font : nullptr);
        EXPECT_EQ(text->property("text").toString().toStdString(), c.shown) << c.text;
        if (c.wrap != nullptr)
        {
            // In QML, Text.Wrap has the value 4 and Text.NoWrap the value 0.
            EXPECT_EQ(text->property("wrapMode").toInt(), std::string(c.wrap) == "Wrap" ? 4 : 0) << c.text;
        }
    }

    // A single line wider than the item is elided with the font; several lines never are.
    std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
    text->setWidth(40);
    QtQuickControl::setLabelText(text.get(), QStringLiteral("a rather long single line"), &font);
    const QString elided = text->property("text").toString();
    // 0x2026 is the single character "…", which ends a shortened text.
    EXPECT_TRUE(elided.endsWith(QChar(0x2026))) << elided.toStdString();
    QtQuickControl::setLabelText(text.get(), QStringLiteral("a rather long line\nand another"), &font);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("a rather long line\nand another"));

    // A name that cannot be found returns false and must leave the property as it was: the 4 read
    // below still comes from the two-line text set just before.
    EXPECT_FALSE(QtQuickControl::setEnumProperty(text.get(), "wrapMode", "NoSuchEnum", "Wrap"));
    EXPECT_FALSE(QtQuickControl::setEnumProperty(text.get(), "wrapMode", "WrapMode", "NoSuchKey"));
    EXPECT_EQ(text->property("wrapMode").toInt(), 4);
    EXPECT_FALSE(QtQuickControl::setEnumProperty(nullptr, "wrapMode", "WrapMode", "Wrap"));
}

// Pointer properties read straight through the meta-object answer as QObject::property does.
TEST_F(QuickControls, ObjectPropertiesReadAsQObjectPropertyReadsThem)
{
    QQmlComponent component(QtQuickControl::engine());
    component.setData("import QtQuick 2.12\n"
                      "Item {\n"
                      "  property Item background: inner\n"
                      "  property QtObject nothing: null\n"
                      "  Image { id: inner; objectName: \"inner\"; anchors.centerIn: parent }\n"
                      "}",
                      QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QObject* inner = root->findChild<QObject*>(QStringLiteral("inner"));
    ASSERT_NE(inner, nullptr);
    // The anchors of an item are an object of their own that can be held by pointer, which makes
    // them a good example of a pointer property declared in C++.
    QObject* anchors = qvariant_cast<QObject*>(inner->property("anchors"));
    ASSERT_NE(anchors, nullptr);
    // A plain QObject whose only property of interest is dynamic and so unknown to its
    // meta-object; reading through the meta-object alone would miss it.
    QObject dynamic;
    dynamic.setProperty("held", QVariant::fromValue<QObject*>(inner));
    struct Case
    {
        QObject* object;
        const char* name;
        QObject* expected;
    };
    const Case cases[] = {
        {root.get(), "background", inner},  // declared in QML
        {root.get(), "nothing", nullptr},
        {inner, "anchors", anchors},  // a C++ property of the item
        {anchors, "centerIn", root.get()},
        {anchors, "fill", nullptr},
        {root.get(), "width", nullptr},  // not a pointer
        {root.get(), "noSuchProperty", nullptr},
        {&dynamic, "held", inner},  // a dynamic property
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(QtQuickControl::objectProperty(c.object, c.name), c.expected) << c.name;
        // The second comparison uses the ordinary property read as the measure, so the quick read
        // must agree even where the answer is null: a number, a missing name, an unset pointer.
        EXPECT_EQ(QtQuickControl::objectProperty(c.object, c.name), qvariant_cast<QObject*>(c.object->property(c.name)))
            << c.name;
    }
    EXPECT_EQ(QtQuickControl::objectProperty(nullptr, "anchors"), nullptr);

    // Ints and enumerations, and the others as QVariant::toInt reads them.
    QQmlComponent textComponent(QtQuickControl::engine());
    // Mixes property kinds on purpose: an int, a string of digits that converts to 42,
    // enumerations, a real, and a font that does not convert and gives 0.
    textComponent.setData("import QtQuick 2.12\n"
                          "Text { property int count: 7; property string digits: \"42\"; textFormat: Text.RichText;"
                          " wrapMode: Text.WordWrap; font.bold: true }",
                          QUrl());
    std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(textComponent.create()));
    ASSERT_NE(text, nullptr) << textComponent.errorString().toStdString();
    for (const char* name : {"count", "digits", "textFormat", "wrapMode", "horizontalAlignment", "width", "font",
                             "noSuchProperty"})
        EXPECT_EQ(QtQuickControl::intProperty(text.get(), name), text->property(name).toInt()) << name;
    // Fixed values are checked as well, because two reads that were both wrong in the same way
    // would still agree with each other.
    EXPECT_EQ(QtQuickControl::intProperty(text.get(), "textFormat"), 1);
    EXPECT_EQ(QtQuickControl::intProperty(text.get(), "count"), 7);
    EXPECT_EQ(QtQuickControl::intProperty(nullptr, "count"), 0);
}

// Rows and opacity as on Widgets: state × style → colour and opacity of the item.
TEST_F(QuickControls, ButtonRowsAndOpacity)
{
    struct Case
    {
        std::uint32_t style;
        bool enabled;
        QColor colour;
        double opacity;
    };
    // With no row for the disabled state, the first row is dimmed to 144 / 255, about 0.56. With
    // one, that row is drawn at full opacity: the third (blue), or the fourth (yellow) when a
    // hover row comes before it. StyleNoStateImages keeps the first row undimmed.
    const Case cases[] = {
        {0, true, Qt::red, 1.0},
        {0, false, Qt::red, 144.0 / 255.0},
        {IControl::StyleHasDisabledImage, false, Qt::blue, 1.0},
        {IControl::StyleHasHoverImage | IControl::StyleHasDisabledImage, false, Qt::yellow, 1.0},
        {IControl::StyleNoStateImages, false, Qt::red, 1.0},
    };
    for (const Case& c : cases)
    {
        // Exactly as many colours as the style asks for, so the row heights in the strip match the
        // button's 20 pixels.
        const std::vector<QColor> rows(kRowColours.begin(), kRowColours.begin() + stateImageCount(c.style));
        auto button = makeButton(given(10, 10, 40, 20), c.style, 3, strip(rows, 40, 20));
        ASSERT_TRUE(button->isValid());
        button->setEnabled(c.enabled);
        button->refresh();
        EXPECT_DOUBLE_EQ(button->item()->opacity(), c.opacity) << c.style;
        const QImage shot = grab();
        // The window has no background: the dimmed picture shows in the alpha channel.
        const QColor seen = shot.pixelColor(12, 12);
        // QColor::rgb leaves out the alpha, so the colour is compared here and the opacity by
        // itself in the next check. The tolerance of 0.02 allows for rounding to 8 bits.
        EXPECT_EQ(seen.rgb(), c.colour.rgb()) << c.style << " " << c.enabled;
        EXPECT_NEAR(seen.alphaF(), c.opacity, 0.02) << c.style;
    }

    // A strip shorter than the style word says falls back instead of reading past it.
    const CImage two = strip({Qt::red, Qt::green}, 40, 20);
    // The trailing underscore is there because "short" is a keyword.
    auto short_ = std::make_unique<CQuickButton>(&events, false, false);
    // Only two rows are loaded, although the style below names both a hover and a disabled
    // picture. The disabled button then draws green, the last row the strip has.
    short_->images().load(two, 1, 2);
    short_->create(&form, given(10, 10, 40, 20), CStringUtf8(), CFontDescription(),
                   IControl::StyleHasHoverImage | IControl::StyleHasDisabledImage, 3, nullptr, nullptr);
    short_->setEnabled(false);
    short_->refresh();
    EXPECT_EQ(grab().pixelColor(12, 12), QColor(Qt::green));
}

TEST_F(QuickControls, ButtonPaddingsAndText)
{
    auto wide = makeButton(given(0, 0, 200, 20), 0, 3);
    // The default side padding depends on the width: 5 on a button 200 wide, 0 on one only 10
    // wide, where 5 on each side would leave no room for text.
    EXPECT_EQ(wide->item()->property("leftPadding").toInt(), 5);
    EXPECT_EQ(wide->item()->property("rightPadding").toInt(), 5);
    auto narrow = makeButton(given(0, 30, 10, 20), 0, 4);
    EXPECT_EQ(narrow->item()->property("leftPadding").toInt(), 0);
    auto margins = makeButton(given(0, 60, 40, 20), 0, 5);
    // The first value becomes the left padding and the fourth the bottom one; margins set this way
    // replace the default paddings.
    margins->setTextMargins(1, 2, 3, 4);
    margins->applyTextColor();
    EXPECT_EQ(margins->item()->property("leftPadding").toInt(), 1);
    EXPECT_EQ(margins->item()->property("bottomPadding").toInt(), 4);

    wide->setText(CStringUtf8("Fold && go"));
    CStringUtf8 text;
    wide->getText(text);
    // The control gives back the text as it was set, with both ampersands. Only the item inside
    // shows the reduced form, so a text read and set again does not lose characters.
    EXPECT_STREQ(text.c_str(), "Fold && go");
    auto* content = wide->item()->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->property("text").toString(), QStringLiteral("Fold & go"));
    EXPECT_EQ(content->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignHCenter));
}

// A control's create gives it its fonts before it is placed: the item shows the font and the
// colour of its state, the paddings of its final size and the picture of its row, and a font set
// afterwards takes effect at once.
TEST_F(QuickControls, ANewControlShowsItsStatesFontAndAFontSetLaterAppliesAtOnce)
{
    const auto fontOf = [](double points, const QColor& colour) {
        CFontDescription font;
        font.setPointSize(points);
        font.setColor(colour);
        return font;
    };
    // Each font has its own size and colour, so a wrong choice among them shows up in either
    // value.
    const CFontDescription normal = fontOf(11, Qt::darkRed);
    const CFontDescription alt = fontOf(13, Qt::darkBlue);
    const CFontDescription hover = fontOf(15, Qt::darkGreen);
    const CFontDescription later = fontOf(17, Qt::darkCyan);
    const auto colourOf = [](const QQuickItem* item) { return item->property("color").value<QColor>().rgb(); };
    const auto pixelsOf = [](const QQuickItem* item) { return item->property("font").value<QFont>().pixelSize(); };

    auto button = std::make_unique<CQuickButton>(&events, false, false);
    button->images().load(strip({Qt::red, Qt::green, Qt::blue}, 60, 20), 1, 3);
    button->create(&form, given(10, 10, 60, 20), CStringUtf8("Call"), normal, 0, 3, &alt, &hover);
    ASSERT_TRUE(button->isValid());
    QQuickItem* item = button->item();
    // The colour is checked on the button and again on its content item, because the content item
    // is the one that draws the text.
    EXPECT_EQ(colourOf(item), QColor(Qt::darkRed).rgb());
    EXPECT_EQ(pixelsOf(item), normal.font().pixelSize());
    EXPECT_EQ(item->property("leftPadding").toInt(), 5);
    auto* content = item->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(colourOf(content), QColor(Qt::darkRed).rgb());
    EXPECT_EQ(grab().pixelColor(12, 12), QColor(Qt::red));
    // A caption as wide as the placed button stays whole (the table's tabs).
    const QString caption = QStringLiteral("Stats");
    // The caption's own width plus 12. With paddings of 5 on each side, 2 pixels are left over, so
    // the caption fits. If it were fitted before the item had its final size, it would come out
    // shortened.
    const int tabWidth = QFontMetrics(normal.font()).horizontalAdvance(caption) + 12;
    auto tab = std::make_unique<CQuickButton>(&events, false, false);
    tab->images().load(strip({Qt::red, Qt::green, Qt::blue}, tabWidth, 20), 1, 3);
    tab->create(&form, given(100, 10, tabWidth, 20), CStringUtf8("Stats"), normal, 0, 4, nullptr, nullptr);
    ASSERT_TRUE(tab->isValid());
    auto* tabContent = tab->item()->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(tabContent, nullptr);
    EXPECT_EQ(tabContent->property("text").toString(), caption);
    // No refresh follows, on purpose: setting the font must update both the item and its content
    // by itself.
    button->setFont(later);
    EXPECT_EQ(colourOf(item), QColor(Qt::darkCyan).rgb());
    EXPECT_EQ(colourOf(content), QColor(Qt::darkCyan).rgb());
    EXPECT_EQ(pixelsOf(item), later.font().pixelSize());

    auto label = std::make_unique<CQuickStatic>(nullptr);
    // The margins are set before there is an item, so create has to remember them and apply them
    // when it builds one.
    label->setTextMargins(2, 3, 4, 5);
    label->create(&form, given(10, 40, 80, 20), CStringUtf8("Pot"), normal, 0, 7);
    ASSERT_TRUE(label->isValid());
    EXPECT_EQ(colourOf(label->item()), QColor(Qt::darkRed).rgb());
    EXPECT_EQ(label->item()->property("bottomPadding").toInt(), 5);
    EXPECT_EQ(label->item()->width(), 80);
    label->setFont(later);
    EXPECT_EQ(colourOf(label->item()), QColor(Qt::darkCyan).rgb());
    EXPECT_EQ(pixelsOf(label->item()), later.font().pixelSize());
}

// Receiver for check boxes that counts notices only; it does not look at the new state.
class CCountingChecks : public ICheckBoxEvents
{
public:
    void onCheck(ICheckBox*) override { ++checks; }
    int checks = 0;
};

// The window's picture in a rectangle of it.
QImage part(const QImage& shot, const CPosition& place)
{
    // Window coordinates are used directly as pixel coordinates of the grabbed picture.
    return shot.copy(place.left(), place.top(), place.width, place.height);
}

// Carries over only the corner and the size; anchors or other settings of the given position are
// not kept.
CPosition below(const CPosition& place, std::int32_t dy)
{
    CPosition moved = given(place.left(), place.top() + dy, place.width, place.height);
    return moved;
}

// A button or check box made hidden stands in a bare item until it is first shown: what it is
// given meanwhile shows then exactly as on one made shown and hidden at once, given the same.
TEST_F(QuickControls, AControlMadeHiddenShowsAtItsFirstShowWhatItWasGivenMeanwhile)
{
    CCountingChecks checks;
    const std::vector<QColor> rows(kRowColours.begin(), kRowColours.begin() + 3);
    CFontDescription font;
    font.setPointSize(10);
    font.setColor(Qt::darkBlue);
    struct Case
    {
        const char* name;
        bool checkBox;
        bool pictures;
        const char* caption;
        // Receives the same control twice, as a window and as a control, because the calls the
        // cases need are spread over the two interfaces.
        std::function<void(IWindow&, IControl&)> meanwhile;
    };
    const auto nothing = [](IWindow&, IControl&) {};
    const Case cases[] = {
        {"a button's caption of its create", false, true, "Call 1,250", nothing},
        {"a caption too long for the button", false, false, "Raise to 1,250,000 and more", nothing},
        {"a caption given while hidden", false, true, "",
         [](IWindow& w, IControl&) { w.setText(CStringUtf8("All-in && more")); }},
        {"disabled while hidden", false, true, "Fold", [](IWindow& w, IControl&) { w.setEnabled(false); }},
        {"disabled and enabled again", false, false, "Check",
         [](IWindow& w, IControl&) {
             w.setEnabled(false);
             w.setEnabled(true);
         }},
        {"moved and given a tip", false, true, "Bet",
         [](IWindow&, IControl& c) {
             c.setPosition(below(c.currentPosition, 40));
             c.setToolTip(CStringUtf8("Bet the pot"));
         }},
        {"a new font", false, false, "Sit out",
         [](IWindow& w, IControl&) {
             CFontDescription larger;
             larger.setPointSize(14);
             larger.setColor(Qt::darkGreen);
             w.setFont(larger);
         }},
        {"a check box's caption of its create", true, false, "Post blinds", nothing},
        {"checked silently", true, false, "Auto muck",
         [](IWindow&, IControl& c) { dynamic_cast<ICheckBox&>(c).setChecked(true, false); }},
        {"checked with its notice", true, true, "Sit out next hand",
         [](IWindow&, IControl& c) { dynamic_cast<ICheckBox&>(c).setChecked(true, true); }},
        {"a check box disabled with a new caption", true, false, "",
         [](IWindow& w, IControl&) {
             w.setEnabled(false);
             w.setText(CStringUtf8("Fold to any bet"));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        checks.checks = 0;
        const auto make = [&](const CPosition& place, std::uint32_t style) -> std::unique_ptr<CQuickControl> {
            if (c.checkBox)
            {
                auto box = std::make_unique<CQuickCheckBox>(&checks);
                if (c.pictures)
                    box->images().load(strip({Qt::red, Qt::green}, 16, 16), 1, 2);
                box->create(&form, place, CStringUtf8(c.caption), font, style, 9, nullptr);
                return box;
            }
            auto button = std::make_unique<CQuickButton>(&events, false, false);
            if (c.pictures)
                button->images().load(strip(rows, place.width, place.height), 1, 3);
            button->create(&form, place, CStringUtf8(c.caption), font, style, 8, nullptr, nullptr);
            return button;
        };
        const CPosition left = given(10, 10, 120, 24);
        const CPosition right = given(150, 10, 120, 24);
        std::unique_ptr<CQuickControl> standIn = make(left, IControl::StyleHidden);
        std::unique_ptr<CQuickControl> made = make(right, 0);
        ASSERT_TRUE(standIn->isValid());
        ASSERT_TRUE(made->isValid());
        // This one was created visible, so it has its full item; hiding it now puts both controls
        // in the same outward state before the orders are given.
        made->showWindow(false);
        EXPECT_TRUE(standIn->isStandIn());
        EXPECT_STREQ(standIn->object()->metaObject()->className(), "QQuickItem");
        EXPECT_TRUE(standIn->isHidden());
        c.meanwhile(*standIn, *standIn);
        c.meanwhile(*made, *made);
        const int noticesWhileHidden = checks.checks;
        EXPECT_TRUE(standIn->isStandIn() || c.checkBox);

        CStringUtf8 textOfStandIn;
        CStringUtf8 textOfMade;
        standIn->getText(textOfStandIn);
        made->getText(textOfMade);
        EXPECT_STREQ(textOfStandIn.c_str(), textOfMade.c_str());

        standIn->showWindow(true);
        made->showWindow(true);
        EXPECT_FALSE(standIn->isStandIn());
        EXPECT_TRUE(standIn->isVisible());
        EXPECT_EQ(standIn->controlId(), made->controlId());
        // Showing replaces the bare item by the full one, so object() now returns something else.
        // The way back from object to control has to follow, or events on the new item would find
        // no control.
        EXPECT_EQ(IWindow::fromObject(standIn->object()), standIn.get());
        EXPECT_EQ(standIn->isEnabled(), made->isEnabled());
        EXPECT_STREQ(standIn->toolTip().c_str(), made->toolTip().c_str());
        standIn->getText(textOfStandIn);
        made->getText(textOfMade);
        EXPECT_STREQ(textOfStandIn.c_str(), textOfMade.c_str());
        if (c.checkBox)
        {
            EXPECT_EQ(dynamic_cast<ICheckBox&>(*standIn).isChecked(), dynamic_cast<ICheckBox&>(*made).isChecked());
        }
        EXPECT_EQ(checks.checks, noticesWhileHidden);
        const CPosition a = standIn->windowRect();
        const CPosition b = made->windowRect();
        // The left edges differ by design, 10 and 150, so only the top and the size are compared.
        // In the moved case both stand at y 50.
        EXPECT_EQ(a.top(), b.top());
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        // One list serves both kinds of control: a property that the item lacks, such as
        // checkState on a button, reads as an invalid QVariant on both sides, and these are equal.
        for (const char* name : {"text", "leftPadding", "topPadding", "rightPadding", "checkState", "opacity"})
            EXPECT_EQ(standIn->item()->property(name), made->item()->property(name)) << name;
        const auto* contentA = standIn->item()->property("contentItem").value<QQuickItem*>();
        const auto* contentB = made->item()->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(contentA, nullptr);
        ASSERT_NE(contentB, nullptr);
        EXPECT_EQ(contentA->property("text"), contentB->property("text"));
        const QImage shot = grab();
        // The last word is the painted result, which also covers fonts, colours and pictures that
        // no property above names.
        EXPECT_TRUE(part(shot, a) == part(shot, b)) << "the two controls are drawn differently";
        // Two empty areas would also be equal. An area with nothing drawn is all grey, so a
        // control created with a caption has to show some colour here; cases with an empty caption
        // skip this.
        EXPECT_FALSE(part(shot, a).allGray() && c.caption[0] != '\0') << "nothing drawn";
    }
}

// The stand-in holds the control's place among the form's items: shown, the control is drawn
// under a control made after it, as one made shown is.
TEST_F(QuickControls, AControlMadeHiddenIsDrawnUnderTheControlsMadeAfterIt)
{
    const std::uint32_t style = IControl::StyleHidden;
    const std::int32_t rows = stateImageCount(style);
    // Every row of a strip has the same colour, so the pixel tells which button is on top and not
    // which state it is in.
    auto under = makeButton(given(10, 10, 40, 20), style, 3,
                            strip(std::vector<QColor>(static_cast<std::size_t>(rows), Qt::red), 40, 20));
    auto over = makeButton(given(30, 10, 40, 20), 0, 4,
                           strip(std::vector<QColor>(static_cast<std::size_t>(rows), Qt::blue), 40, 20));
    ASSERT_TRUE(under->isStandIn());
    under->showWindow(true);
    ASSERT_FALSE(under->isStandIn());
    const QImage shot = grab();
    EXPECT_EQ(shot.pixelColor(15, 15).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(shot.pixelColor(40, 15).rgb(), QColor(Qt::blue).rgb());
}

// A hidden button's click and a hidden check box's noticed check reach their receivers as from
// a control made shown; a radio button made hidden is made whole at once, in its group.
TEST_F(QuickControls, HiddenControlsStillClickAndARadioButtonIsNeverAStandIn)
{
    auto button = makeButton(given(10, 10, 40, 20), IControl::StyleHidden, 3);
    ASSERT_TRUE(button->isStandIn());
    // A click made from the program is reported while the button is hidden, and it must not make
    // the button visible.
    button->click();
    EXPECT_EQ(events.clicks, 1);
    EXPECT_TRUE(button->isHidden());

    CCountingChecks checks;
    CQuickCheckBox box(&checks);
    box.create(&form, given(10, 40, 80, 20), CStringUtf8("Muck"), CFontDescription(), IControl::StyleHidden, 5,
               nullptr);
    ASSERT_TRUE(box.isStandIn());
    // The second argument asks for the receiver to be told; the state and the notice both have to
    // work before the full item is shown.
    box.setChecked(true, true);
    EXPECT_EQ(checks.checks, 1);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(box.isHidden());

    CQuickCheckBox radio(&checks);
    radio.create(&form, given(10, 70, 80, 20), CStringUtf8("Left"), CFontDescription(),
                 IControl::StyleHidden | ICheckBox::StyleRadioGroupStart, 6, nullptr);
    EXPECT_FALSE(radio.isStandIn());
    EXPECT_TRUE(radio.isHidden());
}

// With early clicks, holding the mouse down is enough after a delay, and a quick release clicks at
// once. Either way, one press makes one click.
TEST_F(QuickControls, EarlyClickTiming)
{
    // The middle of a button at (10, 10) of size 40 by 20: 10 + 20 and 10 + 10.
    const QPoint centre(30, 20);
    {
        auto button = makeButton(given(10, 10, 40, 20), 0, 3, CImage(), true);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
        // Within the delay: no fixed wait, which a busy machine stretches past the 200 ms.
        QCoreApplication::processEvents();
        EXPECT_EQ(events.clicks, 0);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(events.clicks, 1);
        // Waits beyond the 200 ms delay: a timer still running after the release would add a
        // second click here.
        QTest::qWait(250);
        EXPECT_EQ(events.clicks, 1);
    }
    events.clicks = 0;
    {
        auto button = makeButton(given(10, 10, 40, 20), 0, 3, CImage(), true);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, centre);
        // Waits up to about 3 seconds in steps of 10 ms but stops at the first click, so a slow
        // machine does not fail the test and a fast one does not lose time.
        for (int i = 0; i < 300 && events.clicks == 0; ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        EXPECT_EQ(events.clicks, 1);
        // The click was already given during the hold, so the release must not add another one.
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(50);
        EXPECT_EQ(events.clicks, 1);
    }
    events.clicks = 0;
    {
        // Without early clicks the release clicks.
        auto button = makeButton(given(10, 10, 40, 20), 0, 3);
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(events.clicks, 1);
        button->setEnabled(false);
        // A click made from the program respects the disabled state just as the mouse does.
        button->click();
        EXPECT_EQ(events.clicks, 1);
        button->setEnabled(true);
        button->click();
        EXPECT_EQ(events.clicks, 2);
    }
}

// Two clicks in a row, the second within the double-click interval (a player checking on one turn
// and the next at the same place): the window system reports the second press as a double click
// too, and each click counts.
TEST_F(QuickControls, AClickRightAfterAnotherIsAClickToo)
{
    const QPoint centre(30, 20);
    // Both click modes run through the same steps, because each decides in its own way when a
    // press counts.
    for (const bool early : {false, true})
    {
        SCOPED_TRACE(early ? "early click" : "click on release");
        events.clicks = 0;
        auto button = makeButton(given(10, 10, 40, 20), 0, 3, CImage(), early);
        // Sends a complete double click at the button. The wait after it is longer than the
        // early-click delay, so late clicks are counted too.
        QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(250);
        EXPECT_EQ(events.clicks, 2);
        // A plain click after them is one click.
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(250);
        EXPECT_EQ(events.clicks, 3);
    }

    // Inside this test the local type hides the one of the same name declared further up in the
    // file.
    struct CCountingChecks : ICheckBoxEvents
    {
        void onCheck(ICheckBox*) override { ++checks; }
        int checks = 0;
    } checks;
    CQuickCheckBox box(&checks);
    box.create(&form, given(10, 60, 60, 20), CStringUtf8("box"), CFontDescription(), 0, 4, nullptr);
    ASSERT_TRUE(box.isValid());
    // The box shows what the program was told: ticked and unticked again, each told.
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 70));
    QCoreApplication::processEvents();
    // Two notices and an unticked box at the end belong together: a swallowed second press would
    // leave one notice and a ticked box.
    EXPECT_EQ(checks.checks, 2);
    EXPECT_FALSE(box.isChecked());
}

TEST_F(QuickControls, DialogIdsEndTheModalRunOnTheNextPass)
{
    const QPoint centre(30, 20);
    struct Case
    {
        std::int32_t id;
        bool dialog;
        bool ends;
    };
    // On a dialog, the ids 0, 1, 5 and 6 end the modal run and id 2 is an ordinary button. The
    // last case uses id 1 on a form that is no dialog, where it is an ordinary click too.
    const Case cases[] = {{0, true, true}, {1, true, true}, {5, true, true}, {6, true, true},
                          {2, true, false}, {1, false, false}};
    for (const Case& c : cases)
    {
        form.ended.clear();
        events.clicks = 0;
        form.dialog = c.dialog;
        auto button = makeButton(given(10, 10, 40, 20), 0, c.id);
        button->click();
        // The ending is queued and not made inside click(), so the button's own call has finished
        // before the form reacts.
        EXPECT_TRUE(form.ended.empty()) << "not before the loop comes back";
        QCoreApplication::processEvents();
        EXPECT_EQ(form.ended, c.ends ? std::vector<std::int32_t>{c.id} : std::vector<std::int32_t>{}) << c.id;
        // A click goes to one place only: if it ends the dialog, the button's receiver is not
        // told.
        EXPECT_EQ(events.clicks, c.ends ? 0 : 1) << c.id;
    }

    // The mouse takes the same road.
    form.ended.clear();
    form.dialog = true;
    auto accept = makeButton(given(10, 10, 40, 20), 0, 1);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ended, std::vector<std::int32_t>{1});
}

TEST_F(QuickControls, AFormDeletedBeforeTheDeferredCallIsNotReached)
{
    // Uses its own window and host instead of the fixture's, because both have to go away in the
    // middle of the test.
    auto* dialogWindow = new QQuickWindow();
    dialogWindow->resize(100, 100);
    dialogWindow->show();
    auto host = std::make_unique<CDialogHost>(dialogWindow, true);
    std::vector<std::int32_t> ended;
    // The results are collected outside the host, since its own list disappears with it.
    host->sink = &ended;
    auto button = std::make_unique<CQuickButton>(&events, false, false);
    button->create(host.get(), given(10, 10, 40, 20), CStringUtf8(), CFontDescription(), 0, 1, nullptr, nullptr);
    ASSERT_TRUE(button->isValid());
    button->click();
    // The order is the point of the test: the ending has been queued by click(), and the form is
    // destroyed before the event loop gets to it. The queued call must notice this and do nothing.
    host.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(events.clicks, 0);
    // The button outlives its form's window quietly.
    button->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended.empty());
}

TEST_F(QuickControls, LabelAlignmentFollowsTheAnchors)
{
    CPosition right = given(290, 0, 80, 20);
    // Anchoring a label to the far edge also aligns its text to the right, so the text keeps to
    // the edge that the label follows.
    right.hAnchor = CPosition::kAnchorEnd;
    auto label = makeLabel(right, "right");
    EXPECT_EQ(label->item()->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignRight));
    auto left = makeLabel(given(0, 0, 80, 20), "left");
    EXPECT_EQ(left->item()->property("horizontalAlignment").toInt(), static_cast<int>(Qt::AlignLeft));
    // Server texts stay plain.
    EXPECT_EQ(left->item()->property("textFormat").toInt(), 0);
    EXPECT_FALSE(left->textFormat());
}

TEST_F(QuickControls, LabelTextsElideWrapAndHideForPictureFonts)
{
    // The text is wider than 40 pixels and has no line end, so it is shortened with an ellipsis.
    auto label = makeLabel(given(0, 0, 40, 20), "a long text that does not fit");
    const QString shown = label->item()->property("text").toString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    label->setText(CStringUtf8("two\nlines"));
    // The line end in the text is enough to turn wrapping on; nobody asked for it.
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->item()->property("text").toString(), QStringLiteral("two\nlines"));

    // Declared before the label that uses it, so it is destroyed after that label.
    CPictureFont pictureFont;
    pictureFont.setGlyph(CStringUtf8("1"), CImage(10, 20, 0xff00ff00u));
    auto picture = makeLabel(given(0, 30, 40, 20), "1", &pictureFont);
    picture->setText(CStringUtf8("11"));
    // With a picture font the item's own text stays empty; otherwise plain characters would be
    // drawn along with the glyph pictures.
    EXPECT_EQ(picture->item()->property("text").toString(), QString());
}

// A label asked to wrap (the table's dealer pop-up) shows its one line whole, in lines of its
// width, and keeps wrapping when it is placed again; asked no more, it elides again. The wrap
// was undone by the next placement of the text, which came out cut to the label's width.
TEST_F(QuickControls, ALabelAskedToWrapShowsItsLineWholeInLines)
{
    const QString line = QStringLiteral("Hand 7283 begins, 6 players.");
    // A width of 60 is too narrow for the line, while the height of 80 leaves room for several
    // lines once it wraps.
    auto label = makeLabel(given(0, 0, 60, 80), line.toUtf8().constData());
    QQuickItem* item = label->item();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->property("text").toString().endsWith(QChar(0x2026)));
    label->setWordWrap(true);
    // Three things have to hold together: the text is complete, it takes more than one line, and
    // no line is wider than the item.
    const auto wrapsWhole = [&]
    {
        return item->property("text").toString() == line && item->property("lineCount").toInt() > 1 &&
               item->property("contentWidth").toReal() <= item->width();
    };
    EXPECT_TRUE(wrapsWhole()) << item->property("text").toString().toStdString();
    EXPECT_TRUE(label->wordWrap());
    // Only the left edge changes, but the move places the text again, which is where the request
    // to wrap has to be remembered.
    label->setWindowRect(given(10, 0, 60, 80));
    EXPECT_TRUE(wrapsWhole()) << item->property("text").toString().toStdString();
    label->setWordWrap(false);
    EXPECT_TRUE(item->property("text").toString().endsWith(QChar(0x2026)));
    EXPECT_EQ(item->property("lineCount").toInt(), 1);
}

TEST_F(QuickControls, LabelShowsAnSvgThroughItsFileOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("badge.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
               "<rect width=\"20\" height=\"20\" fill=\"#00ff00\"/></svg>");
    // Closing writes out what is still buffered, so the load below reads the whole file.
    file.close();
    CImage svg;
    ASSERT_TRUE(svg.load(CStringUtf8(path.toUtf8().constData())));
    ASSERT_TRUE(svg.isSvg());

    auto label = std::make_unique<CQuickStatic>(nullptr);
    label->images().load(svg, 1, 1);
    label->create(&form, given(0, 0, 20, 20), CStringUtf8(), CFontDescription(), 0, 7);
    auto* animated = label->item()->property("animatedBackground").value<QQuickItem*>();
    ASSERT_NE(animated, nullptr);
    // An SVG goes to a separate item by its file address and not through the image provider; the
    // ordinary background is hidden meanwhile.
    EXPECT_EQ(animated->property("source").toUrl(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(animated->isVisible());
    EXPECT_EQ(animated->parentItem(), label->item());
    EXPECT_FALSE(label->quickLabel()->background()->isVisible());

    // The same file again leaves the item alone (no reload through an empty source).
    QSignalSpy sourceChanges(animated, SIGNAL(sourceChanged(QUrl)));
    // Even a change to empty and back would be counted by the spy, so a count of 0 shows that the
    // source was not touched at all.
    label->refresh();
    EXPECT_EQ(sourceChanges.count(), 0);
    EXPECT_EQ(animated->property("source").toUrl(), QUrl::fromLocalFile(path));

    // A picture of the resources is shown through its "qrc:" address.
    registerControlLibraryResources();
    CImage bundled;
    ASSERT_TRUE(bundled.load(CStringUtf8(":/private/images/circle-arrow.svg")));
    label->images().load(bundled, 1, 1);
    label->refresh();
    // The image was loaded by its resource path ":/…", while QML needs a URL; the same path
    // therefore appears with "qrc:" in front.
    EXPECT_EQ(animated->property("source").toUrl(), QUrl(QStringLiteral("qrc:/private/images/circle-arrow.svg")));

    // A raster picture replaces it.
    label->images().load(CImage(20, 20, 0xffff0000u), 1, 1);
    label->refresh();
    // The two items take turns: whichever kind of picture is current, the other item has to be
    // hidden or both would be drawn on top of each other.
    EXPECT_FALSE(animated->isVisible());
    EXPECT_TRUE(label->quickLabel()->background()->isVisible());

    // An emptied list shows no picture any more.
    label->images().clear();
    label->updateImage();
    EXPECT_FALSE(label->quickLabel()->background()->isVisible());
    EXPECT_FALSE(animated->isVisible());
}

// Takes the links the desktop would open.
class CLinkCatcher : public QObject
{
    Q_OBJECT

public slots:
    // Has to be a slot taking a QUrl, because QDesktopServices calls the handler by its name.
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

public:
    std::vector<std::string> opened;
};

// Records clicks and links. The return value of the link call says whether the link has been dealt
// with, and a test sets it through the handle field.
class CLinkEvents : public IStaticEvents
{
public:
    void onClick(IStatic*) override { ++clicks; }
    bool onLinkClicked(IStatic*, const CStringUtf8& link) override
    {
        // The text is copied into a std::string, so the record does not depend on the argument
        // after the call returns.
        links.emplace_back(link.c_str());
        return handle;
    }
    int clicks = 0;
    bool handle = false;
    std::vector<std::string> links;
};

TEST_F(QuickControls, LabelLinksGoToTheReceiverElseToTheDesktop)
{
    CLinkCatcher catcher;
    // Sends links of both schemes to the catcher, so that no browser starts and an opened file
    // link would be seen.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    CLinkEvents receiver;
    auto label = makeLabel(given(0, 0, 100, 20), "rules");
    QtQuickLabel* helper = label->quickLabel();

    helper->onLinkClicked(QStringLiteral("https://example.com/a"));
    label->setEvents(&receiver);
    helper->onLinkClicked(QStringLiteral("https://example.com/b"));
    receiver.handle = true;
    helper->onLinkClicked(QStringLiteral("https://example.com/c"));
    // Without a receiver, a web link would go to the desktop, as the first one did; this file link
    // goes nowhere and appears in neither list.
    label->setEvents(nullptr);
    helper->onLinkClicked(QStringLiteral("file:///etc/passwd"));
    // The handlers are taken away before the catcher goes out of scope, since QDesktopServices
    // holds on to it until then.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(receiver.links, (std::vector<std::string>{"https://example.com/b", "https://example.com/c"}));
    // Link a had no receiver and went to the desktop. Link b was offered to the receiver, which
    // returned false, so it appears in both lists. Link c was handled and stops at the receiver.
    EXPECT_EQ(catcher.opened, (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));

    // A press on the item reaches the receiver.
    label->setEvents(&receiver);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(receiver.clicks, 1);
}

// The attached tool tip of a control's item, read in its QML file's own context (which imports
// the controls): its text, and whether it is asked to show.
struct CQuickToolTipState
{
    // The initial values are also the answer when the tip cannot be read: no text, not visible.
    QString text;
    bool visible = false;
    int delay = 0;
    int timeout = 0;
};

CQuickToolTipState quickToolTipOf(QQuickItem* item)
{
    CQuickToolTipState state;
    // The context is taken from the last child, which belongs to the item's own QML file, so that
    // the name ToolTip can be resolved through that file's imports.
    QQuickItem* inner = item->childItems().isEmpty() ? nullptr : item->childItems().constLast();
    QQmlContext* context = inner != nullptr ? qmlContext(inner) : nullptr;
    if (context == nullptr)
        return state;
    const auto read = [&](const char* expression) {
        // The item is the scope object of the expression, so the attached ToolTip read is the
        // item's own and not the child's.
        QQmlExpression e(context, item, QString::fromLatin1(expression));
        const QVariant value = e.evaluate();
        EXPECT_FALSE(e.hasError()) << expression << " " << e.error().toString().toStdString();
        return value;
    };
    state.text = read("ToolTip.text").toString();
    state.visible = read("ToolTip.visible").toBool();
    state.delay = read("ToolTip.delay").toInt();
    state.timeout = read("ToolTip.timeout").toInt();
    return state;
}

// Whether the tip shows within the time given (it shows after its delay, from the event loop).
bool quickToolTipShownWithin(QQuickItem* item, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The tip is looked at before the clock, so one that is already showing counts at once. The
    // short wait inside the loop runs the events that make it appear.
    while (!quickToolTipOf(item).visible)
    {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

TEST_F(QuickControls, ToolTipsShowUnderTheMouseOnceGiven)
{
    // A tip shows after twice the press-and-hold interval: a short one keeps the test short.
    QStyleHints* hints = QGuiApplication::styleHints();
    // The interval belongs to the whole application, so the old value is kept and given back for
    // the tests that follow.
    const int interval = hints->mousePressAndHoldInterval();
    hints->setMousePressAndHoldInterval(10);
    struct CIntervalBack
    {
        QStyleHints* hints;
        int interval;
        // Done in a destructor because a failing ASSERT leaves the test early, and a plain
        // statement at the end would then be skipped.
        ~CIntervalBack() { hints->setMousePressAndHoldInterval(interval); }
    } back{hints, interval};

    auto label = makeLabel(given(0, 0, 60, 20), "label");
    auto button = makeButton(given(0, 40, 60, 20), 0, 3);
    CQuickCheckBox box(nullptr);
    box.create(&form, given(0, 80, 60, 20), CStringUtf8("box"), CFontDescription(), 0, 4, nullptr);
    struct Case
    {
        const char* kind;
        CQuickControl* control;
        QPoint inside;
    };
    const Case cases[] = {{"label", label.get(), QPoint(30, 10)},
                          {"button", button.get(), QPoint(30, 50)},
                          {"check box", &box, QPoint(30, 90)}};
    // Inside the 300 by 200 window but away from all three controls, so moving here makes the
    // mouse leave any of them.
    const QPoint outside(250, 150);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(c.control->isValid());
        QQuickItem* item = qobject_cast<QQuickItem*>(c.control->object());
        ASSERT_NE(item, nullptr);
        // Without a tip nothing shows under the mouse, however long it stays.
        QTest::mouseMove(&window, c.inside);
        QTest::qWait(100);
        EXPECT_FALSE(quickToolTipOf(item).visible);
        // The mouse has to be away before the tip is given, or the check that it is not yet
        // visible would depend on timing.
        QTest::mouseMove(&window, outside);

        c.control->setToolTip(CStringUtf8("first tip"));
        const QString tip = item->property("toolTip").toString();
        // Looks for the words inside the property instead of comparing the whole, so anything
        // added around the tip's text does not matter.
        ASSERT_TRUE(tip.contains(QStringLiteral("first tip")));
        CQuickToolTipState state = quickToolTipOf(item);
        EXPECT_EQ(state.text, tip);
        EXPECT_FALSE(state.visible);
        // Twice the interval of 10 ms set above.
        EXPECT_EQ(state.delay, 20);
        EXPECT_EQ(state.timeout, 5000);
        QTest::mouseMove(&window, c.inside);
        EXPECT_TRUE(quickToolTipShownWithin(item, 2000));
        // A new tip is the one shown; none hides it; the mouse leaving hides it.
        c.control->setToolTip(CStringUtf8("second tip"));
        state = quickToolTipOf(item);
        EXPECT_TRUE(state.text.contains(QStringLiteral("second tip")));
        EXPECT_TRUE(state.visible);
        // An empty tip takes the visible one down while the mouse is still over the control; the
        // next tip given there has to appear without the mouse moving again.
        c.control->setToolTip(CStringUtf8());
        EXPECT_FALSE(quickToolTipOf(item).visible);
        c.control->setToolTip(CStringUtf8("third tip"));
        EXPECT_TRUE(quickToolTipShownWithin(item, 2000));
        QTest::mouseMove(&window, outside);
        EXPECT_FALSE(quickToolTipOf(item).visible);
    }
}

// Rich text may name pictures on a server. The label has to show the markup without asking the
// server for them.
TEST_F(QuickControls, ARemoteImageTagInALabelFetchesNothing)
{
    zad::test::HttpServer server;
    const std::string address = server.url("/picture.png");
    const QString markup = QStringLiteral("<p>hi <img src=\"%1\"/></p>").arg(QString::fromStdString(address));

    // A plain engine would fetch it: the check below can see a request.
    {
        // Declared before the component and the text, so both are destroyed before the engine they
        // came from.
        QQmlEngine plain;
        QQmlComponent component(&plain);
        component.setData("import QtQuick 2.12\nText { textFormat: Text.RichText }", QUrl());
        std::unique_ptr<QQuickItem> text(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(text, nullptr);
        text->setParentItem(window.contentItem());
        text->setProperty("text", markup);
        for (int i = 0; i < 50 && server.requests().empty(); ++i)
            QTest::qWait(20);
        // Exactly one request has to arrive here, and that number is the base for the last check.
        ASSERT_EQ(server.requests().size(), 1u);
    }

    auto label = std::make_unique<CQuickStatic>(nullptr);
    // Set before create, so that the first text the item receives is already treated as rich text.
    label->setRichText(true);
    label->create(&form, given(0, 0, 200, 40), CStringUtf8(markup.toUtf8().constData()), CFontDescription(), 0, 7);
    ASSERT_TRUE(label->isValid());
    EXPECT_EQ(label->item()->property("textFormat").toInt(), 1);
    // A request would be made from the event loop, so it gets time to appear, and the grab then
    // has the label really painted.
    QTest::qWait(300);
    grab();
    // Still the single request of the plain engine; the label has added none.
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace zad_quick_controls_test

}  // namespace Poker::scl

#include "quick_controls_test.moc"
