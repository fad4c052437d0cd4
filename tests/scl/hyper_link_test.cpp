/*
 * Runs one set of checks on hyperlink labels against two back ends, widgets and Qt Quick, covering
 * the markup built from text and address, click routing, hover styling and sizing. The fixture
 * owns a form for both back ends and picks one by the test parameter; its helpers cross-cast from
 * IHyperLink to read the stored markup or deliver a click. A click goes to CLinkEvents first and,
 * if declined there, to QDesktopServices, where CLinkCatcher records the address in place of the
 * desktop. So a catcher has to be alive before a click that may open something. The last tests
 * address one back end's classes directly.
 */
#include "scl/hyper_link.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QDesktopServices>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "scl/font_description.h"
#include "scl/hyper_link_impl.h"
#include "scl/qt_custom_label.h"
#include "scl/qt_quick_label.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hyper_link_test
{
namespace
{

using zad::base::CStringUtf8;

// Takes the links the desktop would open.
class CLinkCatcher : public QObject
{
    Q_OBJECT

public:
    CLinkCatcher()
    {
        // QDesktopServices finds the slot by the name "open", so renaming it breaks the catcher
        // without a compile error. The file scheme is taken too, so that a file address let
        // through by mistake is recorded here and not opened.
        for (const char* scheme : {"http", "https", "file", ""})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~CLinkCatcher() override
    {
        // Handlers are registered for the whole process. The list must match the constructor's, or
        // a later test would still be routed to this catcher.
        for (const char* scheme : {"http", "https", "file", ""})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

public slots:
    // toString() decodes most percent escapes, so an entry can differ from what url() of the link
    // returns.
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

public:
    std::vector<std::string> opened;
};

class CLinkEvents : public IHyperLinkEvents
{
public:
    // The result decides what happens next: true ends the click here, false lets the address go on
    // to the desktop. The click is counted either way.
    bool onHyperLinkClicked(IHyperLink*) override
    {
        ++clicks;
        return handle;
    }
    int clicks = 0;
    bool handle = false;
};

// Tests compare the stored markup whole, so every space counts. Both rules describe the default
// font, opaque black without underline; the widgets one also sets a transparent background.
const char* const kWidgetsRule = "<style type=text/css>a { background-color: transparent;color: rgba( 0, 0, 0, 1 );"
                                 "text-decoration: none; }</style>";
const char* const kQuickRule = "<style type=text/css>a { color: rgba( 0, 0, 0, 1 );text-decoration: none; }</style>";

class HyperLinks : public testing::TestWithParam<std::int32_t>
{
protected:
    static void SetUpTestSuite()
    {
        // The fixture has a QWidget member, which needs the application object to exist before the
        // first fixture is constructed.
        zad::test::application();
    }

    HyperLinks()
    {
        // The fallback is a static setting shared by all links, so it is cleared before and after
        // a test to keep one test from changing the next.
        IHyperLink::setInvalidAddressFallback(QString());
        widgetParent.resize(300, 200);
        quickParent.resize(300, 200);
    }
    ~HyperLinks() override
    {
        IHyperLink::setInvalidAddressFallback(QString());
        // Runs deletions queued with deleteLater() now, since no event loop does it here. The
        // forms and their parents are members and still exist at this point.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    bool widgets() const { return GetParam() == WindowKindWidgets; }
    // The two arms have different pointer types, so one needs the cast to give the conditional a
    // common type.
    IWindow* form() { return widgets() ? static_cast<IWindow*>(&widgetForm) : &quickForm; }
    std::string rule() const { return widgets() ? kWidgetsRule : kQuickRule; }

    // The default position has zero width and height, which leaves the size to the link. The
    // events object is passed as a raw pointer and should outlive the link.
    std::unique_ptr<IHyperLink> makeLink(const char* text, const char* address, IHyperLinkEvents* events = nullptr,
                                         const CPosition& position = CPosition(10, 10, 0, 0))
    {
        std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(GetParam(), events));
        link->create(form(), position, CStringUtf8(text), CStringUtf8(address), CFontDescription(), CFontDescription(),
                     0, 4);
        return link;
    }

    static std::string stored(IHyperLink* link)
    {
        // Includes the style rule in front of the anchor, unlike visible(), which yields the text
        // a reader sees, with no-break spaces kept as U+00A0.
        return dynamic_cast<IStatic*>(link)->shownText().c_str();
    }
    static std::string visible(IHyperLink* link)
    {
        CStringUtf8 text;
        dynamic_cast<IWindow*>(link)->getText(text);
        return text.c_str();
    }

    // The label's link click as each back end delivers it.
    void clickLink(IHyperLink* link)
    {
        // Calls the label's handler directly, without mouse events. The argument carries no
        // address, so whatever opens must come from the link's own stored one.
        if (widgets())
            static_cast<QtCustomLabel*>(dynamic_cast<CWidgetHyperLink*>(link)->label())->onLinkClicked(QString());
        else
            dynamic_cast<CQuickHyperLink*>(link)->quickLabel()->onLinkClicked(QString());
    }

    // Members are destroyed in reverse order, so each form goes before the parent it points to.
    // Keep a parent declared ahead of its form.
    QWidget widgetParent;
    CWidgetWindow widgetForm{&widgetParent, false};
    QQuickWindow quickParent;
    CQuickWindow quickForm{&quickParent, false};
};

TEST_P(HyperLinks, ContentBecomesOneAnchor)
{
    // A null shown or url means that value is not checked for the row.
    struct Case
    {
        const char* text;
        const char* address;
        const char* anchor;
        const char* shown;
        const char* url;
    };
    // Spaces in the text become &nbsp;, and the single trailing one in "end " becomes two. Markup
    // characters in the text are escaped, while a quote in the address turns into %22 and so
    // cannot close the href attribute. The lobby row uses its text as address too; the row after
    // it uses the address as text.
    const Case cases[] = {
        {"Help", "https://example.com/help?q=a b", "<a href=\"https://example.com/help?q=a%20b\">Help</a>", "Help",
         "https://example.com/help?q=a%20b"},
        {"Read the rules", "https://example.com/", "<a href=\"https://example.com/\">Read&nbsp;the&nbsp;rules</a>",
         "Read\u00a0the\u00a0rules", "https://example.com/"},
        {"end ", "https://example.com/", "<a href=\"https://example.com/\">end&nbsp;&nbsp;</a>", nullptr, nullptr},
        {"<b>&co", "https://example.com/", "<a href=\"https://example.com/\">&lt;b&gt;&amp;co</a>", "<b>&co", nullptr},
        {"lobby", "", "<a href=\"lobby\">lobby</a>", "lobby", "lobby"},
        {"", "https://example.com/x", "<a href=\"https://example.com/x\">https://example.com/x</a>", nullptr, nullptr},
        {"Quote", "https://example.com/\"><b>", "<a href=\"https://example.com/%22%3E%3Cb%3E\">Quote</a>", "Quote",
         nullptr},
        // An anchor given as text is kept as it is.
        {"<a href=\"https://example.com/a\">A</a>", "", "<a href=\"https://example.com/a\">A</a>", "A",
         "https://example.com/a"},
    };
    for (const Case& c : cases)
    {
        auto link = makeLink("", "");
        // The content replaces that of a link already created, so this exercises the update path
        // as well as creation.
        link->setContent(CStringUtf8(c.text), CStringUtf8(c.address));
        EXPECT_EQ(stored(link.get()), rule() + c.anchor) << c.text;
        if (c.shown != nullptr)
        {
            EXPECT_EQ(visible(link.get()), c.shown) << c.text;
        }
        if (c.url != nullptr)
        {
            EXPECT_STREQ(link->url().c_str(), c.url) << c.text;
        }
    }
}

TEST_P(HyperLinks, AnInvalidAddressLeadsToTheConfiguredFallbackOrNowhere)
{
    CLinkCatcher catcher;
    // The IPv6 bracket is never closed, which makes the address invalid for QUrl. Without a
    // fallback the href stays empty and a click opens nothing.
    auto link = makeLink("Bad", "http://[::1");
    EXPECT_EQ(stored(link.get()), rule() + "<a href=\"\">Bad</a>");
    clickLink(link.get());
    EXPECT_TRUE(catcher.opened.empty());

    IHyperLink::setInvalidAddressFallback(QStringLiteral("https://help.example.org/"));
    // The bad address is set again after the fallback changes, so the test does not depend on an
    // existing link noticing the change.
    link->setUrl(CStringUtf8("http://[::1"));
    EXPECT_STREQ(link->url().c_str(), "https://help.example.org/");
    clickLink(link.get());
    EXPECT_EQ(catcher.opened, std::vector<std::string>{"https://help.example.org/"});
}

TEST_P(HyperLinks, TextAndAddressChangeApart)
{
    auto link = makeLink("Cashier", "https://example.com/cash");
    dynamic_cast<IWindow*>(link.get())->setText(CStringUtf8("Cash desk"));
    EXPECT_STREQ(link->url().c_str(), "https://example.com/cash");
    EXPECT_EQ(visible(link.get()), "Cash\u00a0desk");
    link->setUrl(CStringUtf8("https://example.com/other"));
    EXPECT_EQ(visible(link.get()), "Cash\u00a0desk");
    EXPECT_STREQ(link->url().c_str(), "https://example.com/other");

    // Re-creation keeps the address.
    link->create(form(), CPosition(10, 10, 0, 0), CStringUtf8(), CStringUtf8(), CFontDescription(),
                 CFontDescription(), 0, 4);
    // The create() call above passed an empty address, which must not wipe the one already held.
    EXPECT_STREQ(link->url().c_str(), "https://example.com/other");
}

TEST_P(HyperLinks, ClicksGoToTheFormFirst)
{
    CLinkCatcher catcher;
    // Declared before the link, so it is destroyed after it.
    CLinkEvents events;
    auto link = makeLink("Rules", "https://example.com/rules", &events);
    events.handle = true;
    clickLink(link.get());
    EXPECT_EQ(events.clicks, 1);
    EXPECT_TRUE(catcher.opened.empty());
    events.handle = false;
    clickLink(link.get());
    EXPECT_EQ(events.clicks, 2);
    EXPECT_EQ(catcher.opened, std::vector<std::string>{"https://example.com/rules"});

    // Only web addresses leave for the desktop.
    link->setUrl(CStringUtf8("file:///etc/passwd"));
    // The handler still declines, so it is the scheme that stops this click. The catcher also
    // takes file addresses, so a leak would show as a second entry.
    clickLink(link.get());
    EXPECT_EQ(catcher.opened.size(), 1u);
}

TEST_P(HyperLinks, AnUnderlinedFontKeepsTheUnderline)
{
    CFontDescription underlined;
    underlined.setUnderline(true);
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(GetParam(), nullptr));
    // Both the normal and the hover font are underlined, so the pointer's position cannot affect
    // the result.
    link->create(form(), CPosition(10, 10, 0, 0), CStringUtf8("Go"), CStringUtf8("https://example.com/"), underlined,
                 underlined, 0, 4);
    // The underline comes from leaving text-decoration out of the rule, since rich text underlines
    // anchors by default.
    EXPECT_EQ(stored(link.get()).find("text-decoration"), std::string::npos) << stored(link.get());
    EXPECT_NE(stored(link.get()).find("rgba( 0, 0, 0, 1 )"), std::string::npos);
}

TEST_P(HyperLinks, TheSizeHoldsTheLargerOfBothFonts)
{
    CFontDescription small;
    small.setPointSize(8);
    CFontDescription large;
    large.setPointSize(16);
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(GetParam(), nullptr));
    // The larger font is the hover one, so the box must already fit the text before the pointer
    // arrives.
    link->create(form(), CPosition(10, 10, 0, 0), CStringUtf8("Lobby"), CStringUtf8("https://example.com/"), small,
                 large, 0, 4);
    auto* window = dynamic_cast<IWindow*>(link.get());
    CSize big;
    window->measureText(big, CStringUtf8("Lobby"), 0, &large);
    const CPosition placed = dynamic_cast<IControl*>(link.get())->currentPosition;
    EXPECT_EQ(placed.width, big.width);
    EXPECT_EQ(placed.height, big.height);
}

TEST_P(HyperLinks, UnderlinedOnlyWhileThePointerIsOver)
{
    widgetParent.show();
    quickParent.show();
    CFontDescription hover;
    hover.setUnderline(true);
    hover.setColor(QColor(0, 0, 255));
    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(GetParam(), nullptr));
    link->create(form(), CPosition(10, 10, 0, 0), CStringUtf8("Go"), CStringUtf8("https://example.com/"),
                 CFontDescription(), hover, 0, 4);
    auto* window = dynamic_cast<IWindow*>(link.get());
    // Starts from a known state with the pointer off the link. updateHoverState() is called by
    // hand after each move, so no timer or event is awaited.
    QCursor::setPos(QPoint(-100, -100));
    link->updateHoverState();
    EXPECT_NE(stored(link.get()).find("text-decoration: none;"), std::string::npos);
    // A point just inside the link's own top left corner, turned into screen coordinates for
    // QCursor.
    const CPoint inside = window->mapToGlobal(CPoint(2, 2));
    QCursor::setPos(QPoint(inside.x, inside.y));
    link->updateHoverState();
    EXPECT_EQ(stored(link.get()).find("text-decoration"), std::string::npos) << stored(link.get());
    EXPECT_NE(stored(link.get()).find("rgba( 0, 0, 255, 1 )"), std::string::npos);
    QCursor::setPos(QPoint(-100, -100));
    link->updateHoverState();
    EXPECT_NE(stored(link.get()).find("text-decoration: none;"), std::string::npos);
    EXPECT_STREQ(link->url().c_str(), "https://example.com/");
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, HyperLinks, testing::Values(WindowKindWidgets, WindowKindQuick));

// TEST_F supplies no parameter, so these tests must not use form(), rule(), makeLink() or
// clickLink(), which call GetParam(). The separate class also keeps TEST_F and TEST_P out of one
// suite.
class HyperLinkBackEnd : public HyperLinks
{
};

TEST_F(HyperLinkBackEnd, WidgetsRightAnchorAlignsRightAndLinksAreClickable)
{
    CWidgetWindow& form = widgetForm;
    CPosition right(200, 10, 0, 0);
    right.hAnchor = CPosition::kAnchorEnd;
    CWidgetHyperLink link(nullptr);
    link.create(&form, right, CStringUtf8("Help"), CStringUtf8("https://example.com/"), CFontDescription(),
                CFontDescription(), 0, 4);
    QLabel* label = link.label();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_EQ(label->textInteractionFlags(), Qt::LinksAccessibleByMouse);
    // If QLabel opened links itself, the form would not get the first say on a click.
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_EQ(link.styleWord() & 0x0004u, 0x0004u);
    EXPECT_STREQ(link.buildStyleSheet().c_str(),
                 "background-color: transparent;color: rgba( 0, 0, 0, 1 );text-decoration: none;");
}

TEST_F(HyperLinkBackEnd, QuickItemShowsRichText)
{
    CQuickWindow& form = quickForm;
    CQuickHyperLink link(nullptr);
    link.create(&form, CPosition(10, 10, 0, 0), CStringUtf8("Help"), CStringUtf8("https://example.com/"),
                CFontDescription(), CFontDescription(), 0, 4);
    ASSERT_TRUE(link.isValid());
    EXPECT_TRUE(link.quickLabel()->isHyperLink());
    // 1 is the value of Qt::RichText, read through the item's property as a plain int.
    EXPECT_EQ(link.item()->property("textFormat").toInt(), 1);
    EXPECT_EQ(link.item()->property("text").toString().toStdString(),
              std::string(kQuickRule) + "<a href=\"https://example.com/\">Help</a>");
}

}  // namespace
}  // namespace zad_hyper_link_test

}  // namespace Poker::scl

#include "hyper_link_test.moc"
