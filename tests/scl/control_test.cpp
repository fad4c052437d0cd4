#include "scl/control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QImage>
#include <QColor>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scl/form_layout.h"
#include "scl/quick_control.h"
#include "scl/widget_control.h"
#include "tests/support/http_server.h"
#include "utils/css_color.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_control_test
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

class Controls : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ~Controls() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// A control kind with a value of its own, kept in front of the base values across a
// re-creation, and a content size.
template <typename Base>
class CTestKind : public Base
{
public:
    CStateList saveState(std::uint32_t style) override
    {
        const bool had = this->isValid();
        CStateList state = Base::saveState(style);
        if (had)
            state.pushFront<int>(ownValue);
        return state;
    }
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        if (!state.empty())
            restoredValue = state.takeFront<int>().value_or(-1);
        Base::attachControl(object, id, state);
    }
    bool contentSize(CSize& size) override
    {
        ++contentCalls;
        if (!hasContent)
            return false;
        size = content;
        return true;
    }
    void fitToParent() override { ++fitCalls; }

    int ownValue = 0;
    int restoredValue = 0;
    bool hasContent = false;
    CSize content{120, 30};
    int contentCalls = 0;
    int fitCalls = 0;
};

class CTestWidgetKind : public CTestKind<CWidgetControl>
{
public:
    // `focus` stands for a widget that is a tab stop of its own.
    void create(QWidget* parent, std::uint32_t style, std::int32_t id, const char* ownText = nullptr,
                Qt::FocusPolicy focus = Qt::NoFocus)
    {
        CStateList state = saveState(style);
        auto* widget = new QWidget(parent);
        widget->setFocusPolicy(focus);
        if (ownText != nullptr)
            widget->setWindowTitle(QString::fromUtf8(ownText));
        attachControl(widget, id, state);
    }
};

// Items keep their text in a property of their own.
class CTestQuickKind : public CTestKind<CQuickControl>
{
public:
    void getText(CStringUtf8& out) const override
    {
        out = object() != nullptr ? CStringUtf8(object()->property("text").toString().toUtf8().constData())
                                  : CStringUtf8();
    }
    void setText(const CStringUtf8& text) override
    {
        if (object() != nullptr)
            object()->setProperty("text", QString::fromUtf8(text.c_str()));
    }
    void create(QQuickItem* parent, std::uint32_t style, std::int32_t id, const char* ownText = nullptr,
                bool tabStop = false)
    {
        CStateList state = saveState(style);
        auto* item = new QQuickItem(parent);
        item->setActiveFocusOnTab(tabStop);
        item->setZ(5);
        if (ownText != nullptr)
            item->setProperty("text", QString::fromUtf8(ownText));
        attachControl(item, id, state);
    }
};

// A form as a control sees it.
class CTestForm : public CWidgetWindow, public IFormLayout
{
public:
    CTestForm(QWidget* widget, CSize design, CSize layout)
        : CWidgetWindow(widget, false), design(design), layout(layout)
    {
    }
    CSize designSize() const override { return design; }
    CSize fittedBackgroundSize() const override { return layout; }
    bool useAltResizePolicy() const override { return alt; }

    CSize design;
    CSize layout;
    bool alt = false;
};

TEST_F(Controls, WidgetRecreationKeepsEnabledHiddenTextAndOwnValues)
{
    QWidget parent;
    CTestWidgetKind control;
    control.create(&parent, 0, 7);
    ASSERT_TRUE(control.isValid());
    EXPECT_EQ(control.controlId(), 7);
    QPointer<QObject> first = control.object();
    control.setEnabled(false);
    control.showWindow(false);
    control.setText("Fold");
    control.ownValue = 42;

    control.create(&parent, 0, 7);
    // The old object is out of sight at once and deleted from the event loop.
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(static_cast<QWidget*>(first.data())->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(control.isValid());
    EXPECT_FALSE(control.isEnabled());
    EXPECT_TRUE(control.isHidden());
    EXPECT_EQ(str(control.text()), "Fold");
    EXPECT_EQ(control.restoredValue, 42);

    // A new object with a text of its own keeps it; the hidden state still wins over the style.
    control.create(&parent, 0, 7, "Call");
    EXPECT_EQ(str(control.text()), "Call");
    EXPECT_TRUE(control.isHidden());
}

TEST_F(Controls, QuickRecreationKeepsEnabledHiddenTextAndOwnValues)
{
    QQuickItem parent;
    CTestQuickKind control;
    control.create(&parent, 0, 3);
    ASSERT_TRUE(control.isValid());
    EXPECT_EQ(qobject_cast<QQuickItem*>(control.object())->z(), 0.0);
    control.setEnabled(false);
    control.showWindow(false);
    control.setText("Raise");
    control.ownValue = 9;

    control.create(&parent, 0, 3);
    ASSERT_TRUE(control.isValid());
    EXPECT_FALSE(control.isEnabled());
    EXPECT_TRUE(control.isHidden());
    EXPECT_EQ(str(control.text()), "Raise");
    EXPECT_EQ(control.restoredValue, 9);
    EXPECT_EQ(parent.childItems().size(), 1);

    control.create(&parent, 0, 3, "Check");
    EXPECT_EQ(str(control.text()), "Check");
}

TEST_F(Controls, FirstCreationFollowsTheStyleWord)
{
    struct Case
    {
        std::uint32_t style;
        bool ownTabStop;
        bool hidden;
        bool tabStop;
    };
    const std::vector<Case> cases{
        {0, false, false, true},
        {0, true, false, true},
        {IControl::StyleHidden, false, true, true},
        {IControl::StyleNoTabStop, true, false, false},
        {IControl::StyleNoTabStop, false, false, false},
        {IControl::StyleHidden | IControl::StyleNoTabStop, true, true, false},
    };
    for (const Case& c : cases)
    {
        const std::string name = "style " + std::to_string(c.style) + (c.ownTabStop ? " own tab stop" : "");
        // Top-level widgets start hidden, so that "shown" is the control's doing.
        CTestWidgetKind widget;
        widget.create(nullptr, c.style, 1, nullptr, c.ownTabStop ? Qt::StrongFocus : Qt::NoFocus);
        EXPECT_EQ(widget.isHidden(), c.hidden) << name;
        EXPECT_EQ(widget.isTabStop(), c.tabStop) << name;
        EXPECT_EQ(widget.styleWord(), c.style) << name;
        widget.destroyWindow();

        QQuickItem parent;
        CTestQuickKind item;
        item.create(&parent, c.style, 1, nullptr, c.ownTabStop);
        EXPECT_EQ(item.isHidden(), c.hidden) << name;
        EXPECT_EQ(item.isTabStop(), c.tabStop) << name;
    }
}

TEST_F(Controls, InstancesByKind)
{
    for (const std::int32_t kind : {0, 1, 2, -1})
    {
        std::unique_ptr<IControl> control(
            createControlInstance<IControl, CTestWidgetKind, CTestQuickKind>(kind));
        if (kind == 0)
            EXPECT_NE(dynamic_cast<CTestWidgetKind*>(control.get()), nullptr);
        else if (kind == 1)
            EXPECT_NE(dynamic_cast<CTestQuickKind*>(control.get()), nullptr);
        else
            EXPECT_EQ(control, nullptr) << kind;
        if (control != nullptr)
        {
            EXPECT_FALSE(control->window()->isValid());
        }
    }
}

TEST_F(Controls, SaveStateWithoutObjectKeepsOnlyTheStyle)
{
    CTestWidgetKind control;
    CStateList state = control.saveState(IControl::StyleHasDisabledImage);
    EXPECT_TRUE(state.empty());
    EXPECT_EQ(control.styleWord(), IControl::StyleHasDisabledImage);
    EXPECT_FALSE(control.dimsWhenDisabled());
    EXPECT_TRUE(CTestWidgetKind().dimsWhenDisabled());
}

TEST_F(Controls, StateFlagsFollowEnabledAndPointer)
{
    QWidget top;
    top.setGeometry(100, 100, 300, 200);
    top.show();
    CTestWidgetKind widget;
    widget.create(&top, 0, 1);
    widget.setGeometry(10, 10, 50, 20);

    QCursor::setPos(130, 120);  // inside (20, 10) of the control
    if (QCursor::pos() != QPoint(130, 120))
        GTEST_SKIP() << "the platform does not move the pointer";
    EXPECT_EQ(widget.stateFlags(), 5);
    widget.setEnabled(false);
    EXPECT_EQ(widget.stateFlags(), 6);
    QCursor::setPos(400, 400);
    widget.setEnabled(true);
    EXPECT_EQ(widget.stateFlags(), 1);
    // The right edge is outside on Widgets.
    QCursor::setPos(110 + 50, 115);
    EXPECT_EQ(widget.stateFlags(), 1);

    // On Qt Quick the right and bottom edges count as inside.
    QQuickItem parent;
    CTestQuickKind item;
    item.create(&parent, 0, 1);
    auto* quickItem = qobject_cast<QQuickItem*>(item.object());
    quickItem->setPosition(QPointF(0, 0));
    quickItem->setSize(QSizeF(50, 20));
    struct Case
    {
        QPoint pointer;
        int flags;
    };
    for (const Case& c :
         std::vector<Case>{{{50, 10}, 5}, {{10, 20}, 5}, {{50, 20}, 5}, {{51, 10}, 1}, {{-1, 0}, 1}})
    {
        QCursor::setPos(c.pointer);
        EXPECT_EQ(item.stateFlags(), c.flags) << c.pointer.x() << ", " << c.pointer.y();
    }
}

TEST_F(Controls, WidgetToolTipIsColouredAndEscaped)
{
    QWidget parent;
    CTestWidgetKind control;
    control.create(&parent, 0, 1);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipText, QColor(10, 20, 30, 255));
    QToolTip::setPalette(palette);
    const std::string colour = str(Poker::utils::cssColor(0xFF1E140A, true));

    struct Case
    {
        const char* text;
        std::string stored;
    };
    const std::vector<Case> cases{
        {"abc", "<font color=\"" + colour + "\">abc</font>"},
        {"<img src=\"/etc/passwd\">",
         "<font color=\"" + colour + "\">&lt;img src=&quot;/etc/passwd&quot;&gt;</font>"},
        // Markup from a caller goes in as text too: it could name a picture.
        {"<b>big</b><img src=\"/tmp/a.png\">",
         "<font color=\"" + colour + "\">&lt;b&gt;big&lt;/b&gt;&lt;img src=&quot;/tmp/a.png&quot;&gt;</font>"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        control.setToolTip(c.text);
        EXPECT_EQ(str(control.toolTip()), c.stored) << c.text;
        EXPECT_EQ(static_cast<QWidget*>(control.object())->toolTip().toStdString(), c.stored) << c.text;
    }
}

// A tool tip may carry another player's text: the picture it names is neither fetched nor read.
TEST_F(Controls, AnImageInAToolTipLoadsNothing)
{
    zad::test::HttpServer server;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString local = dir.filePath(QStringLiteral("seat.png"));
    QImage red(60, 60, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(local));
    const std::string text = "<b>Seat</b><img src=\"" + local.toStdString() + "\"><img src=\"" +
                             server.url("/seat.png") + "\">";

    QWidget parent;
    parent.resize(100, 60);
    CTestWidgetKind control;
    control.create(&parent, 0, 1);
    auto* widget = static_cast<QWidget*>(control.object());
    widget->setGeometry(0, 0, 50, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    control.setToolTip(CStringUtf8(text.c_str()));
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &help);
    QWidget* tip = nullptr;
    for (int i = 0; i < 50 && tip == nullptr; ++i)
    {
        QTest::qWait(10);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = top;
    }
    ASSERT_NE(tip, nullptr);
    const QImage shown = tip->grab().toImage();
    QToolTip::hideText();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_NE(shown.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Controls, QuickToolTipIsTheItemProperty)
{
    QQuickItem parent;
    CTestQuickKind control;
    control.create(&parent, 0, 1);
    control.setToolTip("a<b");
    // In the tool tip's text colour as on Widgets; a plain text is escaped.
    const QColor c = QToolTip::palette().color(QPalette::ToolTipText);
    const std::string expected = "<font color=\"rgba( " + std::to_string(c.red()) + ", " + std::to_string(c.green()) +
                                 ", " + std::to_string(c.blue()) + ", 1 )\">a&lt;b</font>";
    EXPECT_EQ(control.object()->property("toolTip").toString().toStdString(), expected);
    EXPECT_EQ(str(control.toolTip()), expected);
    control.setToolTip("");
    EXPECT_EQ(control.object()->property("toolTip").toString(), QString());
    EXPECT_EQ(str(control.toolTip()), "");
}

// Stands for the driver object of a QML control.
class CBackgroundHelper : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void applyBackground() { ++calls; }
    int calls = 0;
};

TEST_F(Controls, QuickHelperRepaintsAndGoesWithTheWindow)
{
    QQuickItem parent;
    CTestQuickKind control;
    control.create(&parent, 0, 1);
    control.refresh();  // no helper yet
    auto owned = std::make_unique<CBackgroundHelper>();
    CBackgroundHelper* helper = owned.get();
    QPointer<QObject> watched = helper;
    control.setHelper(std::move(owned));
    control.refresh();
    EXPECT_EQ(helper->calls, 1);

    control.destroyWindow();
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(control.isValid());
    control.refresh();
}

TEST_F(Controls, Alignments)
{
    struct Case
    {
        int anchor;
        Qt::Alignment horizontal;
        Qt::Alignment vertical;
    };
    for (const Case& c : std::vector<Case>{{0, Qt::AlignLeft, Qt::AlignTop},
                                           {1, Qt::AlignHCenter, Qt::AlignVCenter},
                                           {2, Qt::AlignRight, Qt::AlignBottom},
                                           {7, Qt::AlignHCenter, Qt::AlignVCenter},
                                           {-1, Qt::AlignHCenter, Qt::AlignVCenter}})
    {
        EXPECT_EQ(toQtHorizontalAlignment(c.anchor), c.horizontal) << c.anchor;
        EXPECT_EQ(toQtVerticalAlignment(c.anchor), c.vertical) << c.anchor;
    }
    EXPECT_EQ(toQtAlignment(2, 0), Qt::AlignRight | Qt::AlignTop);
}

TEST_F(Controls, FormatInts)
{
    struct Case
    {
        const char* pattern;
        const char* result;
    };
    for (const Case& c : std::vector<Case>{{"w:%1px", "w:-3px"},
                                           {"%5%4%3%2%1", "5432-3"},
                                           {"%d and %%", "d and %"},
                                           {"tail %", "tail "},
                                           {"%6", "6"},
                                           {"%\xC3\xA9", "\xC3\xA9"},
                                           {"", ""}})
        EXPECT_EQ(str(formatInts(c.pattern, -3, 2, 3, 4, 5)), c.result) << c.pattern;
}

TEST_F(Controls, ResizerWithoutFormMapsToItself)
{
    CTestWidgetKind control;
    control.create(nullptr, 0, 1);
    CResizePolicy scaled(2, 2, 2, 2);
    control.setResizePolicy(scaled);
    control.setPosition(CPosition(5, 6, 70, 80));
    const CResizer resizer = control.createResizer();
    EXPECT_EQ(resizer.scaleX(33), 33);
    EXPECT_EQ(resizer.scaleWidth(33), 33);
    EXPECT_EQ(resizer.scaleHeight(79), 79);
    EXPECT_FALSE(control.isInScrollableForm());
}

TEST_F(Controls, ResizerAndScrollableFormFollowTheParentForm)
{
    QWidget formWidget;
    CTestForm form(&formWidget, {800, 600}, {1000, 600});
    auto* panel = new QWidget(&formWidget);
    CWidgetWindow panelWindow(panel, false);
    CTestWidgetKind direct;
    direct.create(&formWidget, 0, 1);
    CTestWidgetKind nested;
    nested.create(panel, 0, 2);

    direct.setResizePolicy(CResizePolicy(0, 0, 2, 0));
    direct.setAltResizePolicy(CResizePolicy(0, 0, 0, 0));
    EXPECT_EQ(direct.createResizer().scaleWidth(800), 1000);
    EXPECT_TRUE(direct.isInScrollableForm());
    EXPECT_TRUE(direct.isInScrollableForm(&form));
    EXPECT_FALSE(direct.isInScrollableForm(&panelWindow));

    form.alt = true;
    EXPECT_EQ(direct.createResizer().scaleWidth(800), 800);
    EXPECT_FALSE(direct.isInScrollableForm());
    form.alt = false;

    // A form at its design size scales nothing.
    form.layout = form.design;
    EXPECT_FALSE(direct.isInScrollableForm());
    form.layout = {1000, 600};

    // The walk goes up to the first form; the resizer only asks the direct parent.
    nested.setResizePolicy(CResizePolicy(0, 0, 2, 0));
    EXPECT_TRUE(nested.isInScrollableForm());
    EXPECT_EQ(nested.createResizer().scaleWidth(800), 800);
}

// A drawn-text stand-in: positioned from its text, no window.
class CTextElement : public CControlPosition<CTextElement>
{
public:
    bool contentSize(CSize& size) override
    {
        size = CSize(static_cast<std::int32_t>(text.size()) * 7, 16);
        return true;
    }
    void fitToParent() override { ++fitCalls; }

    std::string text;
    int fitCalls = 0;
};

TEST_F(Controls, MixinTakesMissingSidesFromTheContent)
{
    CTextElement element;
    element.text = "Blinds";
    CPosition given(10, 20, 100, 0, 1, 0);
    given.widthGiven = true;
    element.setPosition(given);
    EXPECT_EQ(element.currentPosition.width, 100);
    EXPECT_EQ(element.currentPosition.height, 16);
    EXPECT_EQ(element.designPosition.width, 100);
    EXPECT_EQ(element.designPosition.height, 16);
    EXPECT_EQ(element.designPosition.hAnchor, 1);
    EXPECT_EQ(element.fitCalls, 1);

    // Both sides given: the content is not asked.
    given.heightGiven = true;
    given.height = 40;
    element.setPosition(given);
    EXPECT_EQ(element.currentPosition.height, 40);
    EXPECT_EQ(element.fitCalls, 1);

    element.setDesignPosition(CPosition(1, 2, 3, 4));
    EXPECT_EQ(element.designPosition, CPosition(1, 2, 3, 4));
    EXPECT_EQ(element.currentPosition.height, 40);
}

TEST_F(Controls, MixinPolicies)
{
    CTextElement element;
    const CResizePolicy first(1, 1, 2, 2);
    const CResizePolicy second(0, 2, 0, 1);
    element.setResizePolicy(first);
    EXPECT_EQ(element.resizePolicy.heightMode, 2);
    EXPECT_EQ(element.altResizePolicy.heightMode, 2);
    element.setAltResizePolicy(second);
    EXPECT_EQ(element.resizePolicy.heightMode, 2);
    EXPECT_EQ(element.altResizePolicy.heightMode, 1);
}

TEST_F(Controls, ControlPlacesItsWindowByTheAnchors)
{
    QWidget parent;
    CTestWidgetKind control;
    control.create(&parent, 0, 1);
    control.hasContent = true;
    // Centred at x 200, width from the content.
    CPosition position(200, 50, 0, 24, 1, 0);
    position.heightGiven = true;
    control.setPosition(position);
    const QWidget* widget = static_cast<QWidget*>(control.object());
    EXPECT_EQ(widget->geometry(), QRect(140, 50, 120, 24));
    // The anchors of the stored position survive the geometry change.
    EXPECT_EQ(control.currentPosition, CPosition(200, 50, 120, 24, 1, 0));
    EXPECT_EQ(control.designPosition.width, 120);
    EXPECT_EQ(control.fitCalls, 1);

    // Moving the window through the window side stores its rectangle.
    control.setWindowRect(CPosition(1, 2, 30, 40));
    EXPECT_EQ(control.currentPosition, CPosition(1, 2, 30, 40));
    EXPECT_EQ(widget->geometry(), QRect(1, 2, 30, 40));

    // A new font re-places the control.
    const int before = control.contentCalls;
    control.setPosition(position);
    control.setFont(CFontDescription());
    EXPECT_GT(control.contentCalls, before + 1);
}

TEST_F(Controls, ContentSizeStaysOutOfTheDesignInAScaledForm)
{
    QWidget formWidget;
    CTestForm form(&formWidget, {800, 600}, {1000, 600});
    CTestWidgetKind control;
    control.create(&formWidget, 0, 1);
    control.hasContent = true;
    control.setResizePolicy(CResizePolicy(2, 2, 2, 2));
    control.setPosition(CPosition(10, 10, 0, 0));
    control.setDesignPosition(CPosition(10, 10, 0, 0));
    control.updatePosition();
    EXPECT_EQ(control.currentPosition.width, 120);
    EXPECT_EQ(control.designPosition.width, 0);

    form.layout = form.design;
    control.updatePosition();
    EXPECT_EQ(control.designPosition.width, 120);
}

TEST_F(Controls, MenuBarMovesOnlyWhenVisible)
{
    QMainWindow main;
    main.setMenuBar(new QMenuBar(&main));
    main.menuBar()->addMenu(QStringLiteral("Lobby"));
    main.resize(400, 300);
    main.show();
    CWidgetWindow mainWindow(&main, false);
    const int barHeight = main.menuWidget()->height();
    ASSERT_GT(barHeight, 0);

    CTextElement element;
    element.setPosition(CPosition(5, 10, 20, 20));
    element.adjustBelowMenuBar(&mainWindow);
    EXPECT_EQ(element.currentPosition.y, 10 + barHeight);
    EXPECT_EQ(element.designPosition.y, 10 + barHeight);

    main.menuWidget()->hide();
    element.setPosition(CPosition(5, 10, 20, 20));
    element.adjustBelowMenuBar(&mainWindow);
    EXPECT_EQ(element.currentPosition.y, 10);

    QWidget plain;
    CWidgetWindow plainWindow(&plain, false);
    element.adjustBelowMenuBar(&plainWindow);
    element.adjustBelowMenuBar(nullptr);
    EXPECT_EQ(element.currentPosition.y, 10);
}

}  // namespace
}  // namespace zad_control_test

}  // namespace Poker::scl

#include "control_test.moc"
