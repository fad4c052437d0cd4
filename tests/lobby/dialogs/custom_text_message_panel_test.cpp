/*
 * Exercises the server text panel without a server: the parsing of its link commands, its choice
 * of skin node, its painted frame, its countdown and slides, and the waits that its links queue.
 * Most tests create a host window, place a panel in it through the host's createPanel, then run
 * the event loop until a condition holds or a limit passes. Painted results are read from pixels
 * of the host's picture, with widgets and Qt Quick going through shared check templates. The last
 * part gives the panel a table window's skin, found by an owner pointer that serves as the key.
 */
#include "lobby/dialogs/custom_text_message_panel.h"

#include <QColor>
#include <QImage>
#include <QQuickWindow>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/tables_cache.h"
#include "lobby/dialogs/custom_text_message_panel_impl.h"
#include "scl/banner.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/resize_policy.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "scl/quick_window.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_custom_text_message_panel_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CTextLinkCommand;
using Poker::forms::ICustomTextMessagePanel;
using Kind = CTextLinkCommand::Kind;

// A table of commands against the parsed kind and numbers. Keywords match in any case, a missing
// number reads as 0, and a number that does not fit or is not a number makes the command ignored.
// An unknown keyword is different from an ignored command: it is reported as not taken, so that
// someone else may have it.
TEST(TextLinkCommand, CommandsAreCutIntoTheirNumbers)
{
    struct Case
    {
        const char* command;
        Kind kind;
        std::uint32_t tournament;
        std::uint32_t table;
        std::uint32_t gameType;
    };
    // The limits differ by field: a tournament id stops at 2147483647, while a game type may reach
    // 4294967295. For a table, a tournament other than 0 wins, so "table/33/9/5" waits for
    // tournament 9 and drops the 5; with tournament 0 or empty the game type decides, and with
    // both at 0 the command is ignored. Extra text after "cashier" is accepted, but "tables/33" is
    // not read as "table".
    const Case cases[] = {
        {"tournament/15", Kind::kTournamentLobby, 15, 0, 0},
        {"TOURNAMENT/15", Kind::kTournamentLobby, 15, 0, 0},
        {"tournament/15/7", Kind::kTournamentLobby, 15, 0, 0},
        {"tournament/abc", Kind::kIgnored, 0, 0, 0},
        {"tournament/99999999999", Kind::kIgnored, 0, 0, 0},
        {"tournament/2147483648", Kind::kIgnored, 0, 0, 0},
        {"tournament/2147483647", Kind::kTournamentLobby, 2147483647u, 0, 0},
        {"tournament/-5", Kind::kIgnored, 0, 0, 0},
        {"tournament/", Kind::kIgnored, 0, 0, 0},
        {"table/33", Kind::kIgnored, 0, 33, 0},
        {"table/33/0/0", Kind::kIgnored, 0, 33, 0},
        {"table/33/9", Kind::kTournamentTable, 9, 33, 0},
        {"table/33/9/5", Kind::kTournamentTable, 9, 33, 0},
        {"Table/33/0/5", Kind::kGameTypeTable, 0, 33, 5},
        {"table/33//5", Kind::kGameTypeTable, 0, 33, 5},
        {"table/33/0/4294967295", Kind::kGameTypeTable, 0, 33, 4294967295u},
        {"table/33/0/4294967296", Kind::kIgnored, 0, 33, 0},
        {"table/33/0/-5", Kind::kIgnored, 0, 33, 0},
        {"table/0/9", Kind::kIgnored, 0, 0, 0},
        {"table//9", Kind::kIgnored, 0, 0, 0},
        {"cashier", Kind::kCashier, 0, 0, 0},
        {"Cashier-anything", Kind::kCashier, 0, 0, 0},
        {"lobby", Kind::kNotTaken, 0, 0, 0},
        {"tables/33", Kind::kNotTaken, 0, 0, 0},
        {"", Kind::kNotTaken, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const CTextLinkCommand parsed = Poker::forms::parseTextLinkCommand(c.command);
        EXPECT_EQ(parsed.kind, c.kind) << c.command;
        EXPECT_EQ(parsed.tournamentId, c.tournament) << c.command;
        // For an ignored command the table id is left unchecked; the other two numbers must still
        // be 0.
        if (c.kind != Kind::kIgnored)
        {
            EXPECT_EQ(parsed.tableId, c.table) << c.command;
        }
        EXPECT_EQ(parsed.gameType, c.gameType) << c.command;
    }
}

// The window the panels are placed in; it holds them and gives them its orientation.
template <typename Base>
class Host : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    // Hosts are local variables in the tests, so deleting themselves on close is switched off.
    Host() : Base(nullptr, nullptr, nullptr, false) { Base::setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "text panel host"; }
};

// The members are public because the check templates outside the class call them, one of them
// through a member pointer.
class TextPanelTest : public dialogstest::DialogsTest
{
public:
    void SetUp() override
    {
        DialogsTest::SetUp();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }
    void TearDown() override
    {
        // The opener is static and a test may have set a lambda that refers to its own locals, so
        // it is cleared before the next test can reach it.
        ICustomTextMessagePanel::setCashierOpener(nullptr);
        // Panels that were closed but wait for deletion go now, before the model they may have
        // been given.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_model.reset();
        DialogsTest::TearDown();
    }

    // Places a panel of the host's own back end: host.kind() is passed to the factory, so a Quick
    // host gets a Quick panel. The model stays null unless withModel is set, which the links test
    // does.
    template <typename HostT>
    ICustomTextMessagePanel* place(HostT& host, const char* text, std::int32_t seconds, bool animated,
                                   bool withModel = false)
    {
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                // The factory returns the text panel interface while createPanel wants the general
                // panel interface, so the object is cast across on the way in and back again on
                // the way out.
                return dynamic_cast<Poker::gui::IPokerPanel*>(ICustomTextMessagePanel::createInstance(
                    host.kind(), withModel ? m_model.get() : nullptr, nullptr, &host, nullptr, text, seconds,
                    animated));
            },
            false, false);
        return dynamic_cast<ICustomTextMessagePanel*>(made);
    }
    static Poker::gui::IPokerPanel* asPanel(ICustomTextMessagePanel* panel)
    {
        return dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    }
    static Poker::scl::IWindow* labelOf(ICustomTextMessagePanel* panel)
    {
        return panel->messageLabel()->staticWindow();
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
};

TEST_F(TextPanelTest, TheFactoryMakesOnePanelPerBackEndAndShortTimesBecomeThirtySeconds)
{
    // Kinds 0 and 1 are the two back ends; for another kind the factory gives null.
    EXPECT_EQ(ICustomTextMessagePanel::createInstance(2, nullptr, nullptr, nullptr, nullptr, "x", 5, false), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // Zero and negative times turn into 30, while 1 is the smallest time kept as given.
        for (const auto& [given, kept] : {std::pair{0, 30}, std::pair{-7, 30}, std::pair{1, 1}, std::pair{90, 90}})
        {
            // No host holds these panels, so the test owns and deletes them itself.
            std::unique_ptr<ICustomTextMessagePanel> panel(
                ICustomTextMessagePanel::createInstance(kind, nullptr, nullptr, nullptr, nullptr, "x", given, false));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->remainingSeconds(), kept) << given;
            EXPECT_EQ(labelOf(panel.get())->kind(), kind);
            // These are the colours before a skin node has been read: opaque white inside and an
            // opaque black frame, with alpha in the top byte. The test with unreadable colours
            // expects the same pair on screen.
            EXPECT_EQ(panel->backgroundColor(), 0xFFFFFFFFu);
            EXPECT_EQ(panel->frameColor(), 0xFF000000u);
        }
    }
}

TEST_F(TextPanelTest, TheNodeTakesAnimatedVerticalAndPhoneWhereTheSkinHasThem)
{
    struct Case
    {
        int idiom;
        bool animated;
        std::int32_t orientation;
        const char* node;
    };
    // Suffixes are added in the order animated, vertical, phone. Orientation 1 asks for the
    // vertical node and 2 for the plain one. A missing combination drops the animated part first:
    // an animated vertical panel on the phone reads "_vertical_xphone".
    const Case cases[] = {
        {Poker::cc::kIdiomDesktop, false, 2, "/customtextmessagepanel"},
        {Poker::cc::kIdiomDesktop, true, 2, "/customtextmessagepanel_animated"},
        {Poker::cc::kIdiomDesktop, false, 1, "/customtextmessagepanel_vertical"},
        {Poker::cc::kIdiomDesktop, true, 1, "/customtextmessagepanel_animated_vertical"},
        // No "_animated_xphone": the panel still slides but reads the plain phone node.
        {Poker::cc::kIdiomPhone, true, 1, "/customtextmessagepanel_vertical_xphone"},
        {Poker::cc::kIdiomPhone, true, 2, "/customtextmessagepanel_xphone"},
        {Poker::cc::kIdiomPhone, false, 2, "/customtextmessagepanel_xphone"},
    };
    Host<Poker::gui::CWidgetPokerDialog> host;
    for (const Case& c : cases)
    {
        Poker::cc::setUiIdiom(c.idiom);
        // The panel has no orientation of its own here; it takes the one of the host it is given,
        // so this comes before the panel is made.
        host.setOrientation(c.orientation);
        std::unique_ptr<ICustomTextMessagePanel> panel(
            ICustomTextMessagePanel::createInstance(0, nullptr, nullptr, &host, nullptr, "x", 5, c.animated));
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel.get())->getSkinNodeName()), c.node)
            << c.idiom << " " << c.animated << " " << c.orientation;
    }
}

// What the host shows now, panels included.
QImage grabHost(Poker::scl::IWindow& host)
{
    if (auto* window = qobject_cast<QQuickWindow*>(host.object()))
    {
        // A Quick window is grabbed after it has been exposed; before that there may be no
        // rendered frame to read.
        spinUntil([window] { return window->isExposed(); });
        return Poker::scl::grabQuickWindow(*window);
    }
    if (auto* widget = qobject_cast<QWidget*>(host.object()))
        return widget->grab().toImage();
    // Neither kind of window gives a null image, on which the colour checks fail.
    return QImage();
}

// Shows one panel and compares pixels on both sides of its edge. HostBase is named by the caller,
// which fixes the type of placeFn and so picks the matching instance of the place template.
template <typename HostBase>
void checkBackground(TextPanelTest& test, ICustomTextMessagePanel* (TextPanelTest::*placeFn)(Host<HostBase>&, const char*,
                                                                                           std::int32_t, bool, bool),
                     bool animated, const QColor& fill, const QColor& frame, const char* picture)
{
    Host<HostBase> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    // Default arguments are not available through a member pointer, so the last one, withModel, is
    // written out.
    ICustomTextMessagePanel* panel = (test.*placeFn)(host, "Welcome to the <b>room</b>", 60, animated, false);
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerPanel* shown = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    shown->showPanel();
    auto* dialog = dynamic_cast<Poker::scl::IWindow*>(panel);
    // An animated panel is ready for the picture only when its animator exists as well; a plain
    // one needs just to be shown.
    spinUntil([&] { return !dialog->isHidden() && (animated ? panel->messageAnimator() != nullptr : true); });
    // Leaves time for the appearance and a slide to finish, so that the picture shows the final
    // state.
    dialogstest::spinFor(600);
    const QImage image = grabHost(host);
    image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + picture);
    // The panel stands at (20, 20), 300 x 60.
    EXPECT_EQ(image.pixelColor(20, 20).name(), frame.name()) << "top-left frame";
    // The last pixel inside the panel: 20 + 300 - 1 = 319 across and 20 + 60 - 1 = 79 down.
    EXPECT_EQ(image.pixelColor(319, 79).name(), frame.name()) << "bottom-right frame";
    EXPECT_EQ(image.pixelColor(170, 21).name(), fill.name()) << "inside, top";
    EXPECT_EQ(image.pixelColor(15, 15).name(), QColor("#808080").name()) << "the host outside";
    EXPECT_EQ(image.pixelColor(321, 50).name(), QColor("#808080").name()) << "the host outside";
    // The label's text is the given one with a line break added at its end; the markup is kept as
    // it came.
    EXPECT_EQ(str(panel->messageLabel()->staticWindow()->text()), "Welcome to the <b>room</b>\n");
    Poker::gui::IPokerPanel* owned = shown;
    // The panel is destroyed while the host that holds it still has its window.
    host.destroyPanel(owned);
    host.destroyWindow();
}

TEST_F(TextPanelTest, TheBackgroundIsFramedInTheSkinsColoursOnWidgets)
{
    checkBackground<Poker::gui::CWidgetPokerDialog>(*this, &TextPanelTest::place, false, QColor("#203040"),
                                                    QColor("#FF8000"), "text_panel_widgets.png");
}

TEST_F(TextPanelTest, TheBackgroundIsFramedInTheSkinsColoursOnQuick)
{
    checkBackground<Poker::gui::CQuickPokerDialog>(*this, &TextPanelTest::place, false, QColor("#203040"),
                                                   QColor("#FF8000"), "text_panel_quick.png");
}

TEST_F(TextPanelTest, ColoursThatDoNotParseKeepWhiteAndBlack)
{
    // The animated flag is what selects the other node, the one whose colours cannot be read.
    checkBackground<Poker::gui::CWidgetPokerDialog>(*this, &TextPanelTest::place, true, QColor("#FFFFFF"),
                                                    QColor("#000000"), "text_panel_defaults.png");
}

// The owner places a shown panel again at another size: the drawn background covers the new
// size and becomes what the panel's form lays out against, following the panel's own rule when
// the form is resized afterwards.
template <typename HostBase>
void checkReplacedBackground(TextPanelTest& test, const char* picture)
{
    using Poker::scl::CResizePolicy;
    Host<HostBase> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = test.place(host, "Moved", 60, false);
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerPanel* shown = TextPanelTest::asPanel(panel);
    // The first two modes keep their values and the last two scale; the last two are the width and
    // height modes checked on the background further down.
    const CResizePolicy rule(CResizePolicy::kModeKeep, CResizePolicy::kModeKeep, CResizePolicy::kModeFactor,
                             CResizePolicy::kModeFactor);
    shown->setResizePolicy(rule);
    shown->showPanel();
    auto* dialog = dynamic_cast<Poker::scl::IWindow*>(panel);
    spinUntil([&] { return !dialog->isHidden(); });
    dialogstest::spinFor(600);

    Poker::scl::CPosition moved(20, 20, 450, 90);
    // The flags mark width and height as part of the placement, along with the position.
    moved.widthGiven = true;
    moved.heightGiven = true;
    shown->setPosition(moved);
    dialogstest::spinFor(200);

    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    ASSERT_NE(form, nullptr);
    // The form's layout base has moved from the first 300 x 60 to the new size; later resizing is
    // measured from here.
    EXPECT_EQ(form->designSize(), Poker::scl::CSize(450, 90));
    auto* control = dynamic_cast<Poker::scl::IControl*>(form->backgroundStatic());
    ASSERT_NE(control, nullptr);
    // The drawn background must carry the panel's own rule, otherwise it would not grow with the
    // form in the last step.
    EXPECT_EQ(control->resizePolicy.widthMode, CResizePolicy::kModeFactor);
    EXPECT_EQ(control->resizePolicy.heightMode, CResizePolicy::kModeFactor);
    // This pointer is used again after the form is resized, so the check there is on the same
    // background window.
    Poker::scl::IWindow* background = form->backgroundStatic()->staticWindow();
    EXPECT_EQ(background->windowRect().size(), Poker::scl::CSize(450, 90));

    const QImage image = grabHost(host);
    image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + picture);
    const QColor frame("#FF8000");
    const QColor fill("#203040");
    EXPECT_EQ(image.pixelColor(20, 20).name(), frame.name()) << "top-left frame";
    // The new last pixel: 20 + 450 - 1 = 469 and 20 + 90 - 1 = 109.
    EXPECT_EQ(image.pixelColor(469, 109).name(), frame.name()) << "bottom-right frame";
    EXPECT_EQ(image.pixelColor(469, 60).name(), frame.name()) << "right frame";
    // The first size ended at (319, 79), so fill colour at (400, 100) can only come from a
    // background drawn again at the new size.
    EXPECT_EQ(image.pixelColor(400, 100).name(), fill.name()) << "inside, past the first size";
    EXPECT_EQ(image.pixelColor(471, 60).name(), QColor("#808080").name()) << "the host outside";

    // The form made larger without a new placement: the background follows the panel's rule.
    dialog->setGeometry(20, 20, 600, 120);
    dialogstest::spinFor(200);
    EXPECT_EQ(background->windowRect().size(), Poker::scl::CSize(600, 120));

    Poker::gui::IPokerPanel* owned = shown;
    host.destroyPanel(owned);
    host.destroyWindow();
}

TEST_F(TextPanelTest, APanelPlacedAgainRedrawsItsBackgroundAndLaysOutAgainstIt)
{
    checkReplacedBackground<Poker::gui::CWidgetPokerDialog>(*this, "text_panel_moved_widgets.png");
    checkReplacedBackground<Poker::gui::CQuickPokerDialog>(*this, "text_panel_moved_quick.png");
}

using WidgetPanel = Poker::forms::CCustomTextMessagePanelImpl<Poker::gui::CWidgetPokerPanel>;

// Follows the countdown of a panel without animation. Its label and its timer are there as soon as
// it has been placed, before showPanel, and the timer repeats until the seconds are used up.
TEST_F(TextPanelTest, APlainPanelShowsItsLabelAtOnceAndClosesAfterItsSeconds)
{
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = place(host, "Short", 2, false);
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerPanel* shown = asPanel(panel);
    // The interface does not give access to the timers, so the test goes to the concrete widget
    // class; the cast fits because the host is a widget one.
    auto* widget = dynamic_cast<WidgetPanel*>(panel);
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(labelOf(panel)->isHidden()) << "shown at initDialog";
    ASSERT_NE(widget->timer(ICustomTextMessagePanel::kTimerId), nullptr);
    EXPECT_TRUE(widget->timer(ICustomTextMessagePanel::kTimerId)->isRepeat());
    shown->showPanel();
    // The limit lies between the first tick at about one second and the second at about two, so
    // the value 1 is seen before it is gone.
    ASSERT_TRUE(spinUntil([&] { return panel->remainingSeconds() == 1; }, 1800));
    EXPECT_TRUE(Poker::gui::IPokerPanel::isAlive(shown));
    // The second tick reaches 0: the panel hides and closes itself.
    EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(shown); }, 4000));
    host.destroyPanel(shown);
    host.destroyWindow();
}

TEST_F(TextPanelTest, OneSecondClosesAtTheFirstTickAndTheCloseButtonAtOnce)
{
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    {
        ICustomTextMessagePanel* panel = place(host, "Short", 1, false);
        Poker::gui::IPokerPanel* shown = asPanel(panel);
        shown->showPanel();
        // With one second the first tick already reaches 0; there is no tick at which the panel
        // stays.
        EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(shown); }, 2500));
        host.destroyPanel(shown);
    }
    {
        ICustomTextMessagePanel* panel = place(host, "Closed", 60, false);
        Poker::gui::IPokerPanel* shown = asPanel(panel);
        shown->showPanel();
        // Calls the click handler directly with the panel's own button. The panel has 60 seconds,
        // so going within the two allowed below cannot be the countdown.
        static_cast<Poker::scl::IButtonEvents*>(panel)->onClick(panel->closeButton());
        EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(shown); }, 2000));
        host.destroyPanel(shown);
    }
    host.destroyWindow();
}

// Walks through the order of an animated panel: hidden label, slide-in, countdown, slide-out,
// close. The countdown's timer does not exist until the slide-in is over, so the slide takes
// nothing from the time the text can be read.
TEST_F(TextPanelTest, AnAnimatedPanelSlidesInCountsSlidesOutAndCloses)
{
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = place(host, "Ticker", 1, true);
    Poker::gui::IPokerPanel* shown = asPanel(panel);
    auto* widget = dynamic_cast<WidgetPanel*>(panel);
    EXPECT_TRUE(labelOf(panel)->isHidden()) << "nothing before the panel has appeared";
    EXPECT_EQ(widget->timer(ICustomTextMessagePanel::kTimerId), nullptr);
    shown->showPanel();
    ASSERT_TRUE(spinUntil([&] { return panel->messageAnimator() != nullptr; }));
    // Kept for comparison: when the timer appears, the animator must still be this one, which
    // shows that no second slide was started in between.
    Poker::scl::CViewStackController* slideIn = panel->messageAnimator();
    ASSERT_TRUE(spinUntil([&] { return widget->timer(ICustomTextMessagePanel::kTimerId) != nullptr; }));
    EXPECT_FALSE(labelOf(panel)->isHidden());
    EXPECT_EQ(panel->messageAnimator(), slideIn) << "counting starts after the slide-in";
    // At 0 a new animator slides the label out, then the panel goes.
    ASSERT_TRUE(spinUntil([&] { return panel->remainingSeconds() <= 0; }, 2500));
    EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(shown); }, 4000));
    host.destroyPanel(shown);
    host.destroyWindow();
}

// The window is torn down and built again while the label is still sliding in. The slide is not
// repeated: the label stands at once, the timer runs, and the full time is still left.
TEST_F(TextPanelTest, ReCreatingTheWindowMidSlideShowsTheLabelAndCountsOnWithoutAnimation)
{
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = place(host, "Ticker", 5, true);
    Poker::gui::IPokerPanel* shown = asPanel(panel);
    auto* widget = dynamic_cast<WidgetPanel*>(panel);
    shown->showPanel();
    // Having an animator is not enough, since it stays after its slide has ended; isAnimating
    // makes sure the window is re-created in the middle.
    ASSERT_TRUE(spinUntil([&] { return panel->messageAnimator() != nullptr && panel->messageAnimator()->isAnimating(); }));
    widget->recreateWindow();
    ASSERT_TRUE(widget->isValid());
    EXPECT_EQ(panel->messageAnimator(), nullptr);
    EXPECT_FALSE(labelOf(panel)->isHidden());
    ASSERT_NE(widget->timer(ICustomTextMessagePanel::kTimerId), nullptr);
    // No second was used, because counting had not begun during the slide-in.
    EXPECT_EQ(panel->remainingSeconds(), 5);
    // The drop from 5 to 4 proves that the new window's timer really ticks and is not merely
    // present.
    ASSERT_TRUE(spinUntil([&] { return panel->remainingSeconds() == 4; }, 1800));
    EXPECT_EQ(panel->messageAnimator(), nullptr) << "no slide while counting";
    host.destroyPanel(shown);
    host.destroyWindow();
}

// The same interruption during the slide-out, when the seconds are already at 0. The label comes
// back into view and a timer is needed even so, because its next tick is what starts the slide-out
// again and lets the panel close.
TEST_F(TextPanelTest, ReCreatingTheWindowMidSlideOutShowsTheLabelAndTheNextTickSlidesItOutAgain)
{
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = place(host, "Ticker", 1, true);
    Poker::gui::IPokerPanel* shown = asPanel(panel);
    auto* widget = dynamic_cast<WidgetPanel*>(panel);
    shown->showPanel();
    ASSERT_TRUE(spinUntil(
        [&] {
            // The remaining seconds tell the two slides apart: during the slide-in they are still
            // 1.
            return panel->remainingSeconds() <= 0 && panel->messageAnimator() != nullptr &&
                   panel->messageAnimator()->isAnimating();
        },
        4000));
    widget->recreateWindow();
    ASSERT_TRUE(widget->isValid());
    // The old animator went with the old window, so an animator seen later must belong to the new
    // slide-out.
    EXPECT_EQ(panel->messageAnimator(), nullptr);
    EXPECT_FALSE(labelOf(panel)->isHidden()) << "on view again";
    ASSERT_NE(widget->timer(ICustomTextMessagePanel::kTimerId), nullptr);
    // The seconds are spent: the next tick slides the label out anew, then the panel goes.
    ASSERT_TRUE(spinUntil([&] { return panel->messageAnimator() != nullptr; }, 2500));
    EXPECT_TRUE(spinUntil([&] { return !Poker::gui::IPokerPanel::isAlive(shown); }, 4000));
    host.destroyPanel(shown);
    host.destroyWindow();
}

// The receiver of the commands nobody else takes.
class DefaultReceiver : public Poker::scl::IBannerEvents
{
public:
    // Returning true marks the command as taken, and the stored text shows what reached this
    // receiver.
    bool onCustomCommand(Poker::scl::IBanner*, const CStringUtf8& command) override
    {
        commands.push_back(str(command));
        return true;
    }
    std::vector<std::string> commands;
};

// Sends twelve links through one panel and checks where each ended: in a queue, at the cashier
// opener, at the default receiver, or nowhere. The panel has a model but no server connection, so
// the waits stay until a notification or closing ends them.
TEST_F(TextPanelTest, LinksQueueTheirWaitsHoldTheirServersAndClosingLetsGo)
{
    DefaultReceiver fallback;
    // The handler is static and points to a local object, so it is reset to null at the end of the
    // test.
    Poker::scl::IBanner::setDefaultEventsHandler(&fallback);
    int cashierOpened = 0;
    // The opener gets page 0 and empty parameters even for "cashier-anything": the extra text is
    // not passed on. Returning null means that no form was opened.
    ICustomTextMessagePanel::setCashierOpener([&](std::int32_t page, const CStringUtf8& parameters) -> Poker::scl::IForm* {
        EXPECT_EQ(page, 0);
        EXPECT_TRUE(parameters.empty());
        ++cashierOpened;
        return nullptr;
    });
    Host<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.showWindow(true);
    ICustomTextMessagePanel* panel = place(host, "Links", 60, false, true);
    ASSERT_NE(panel, nullptr);
    // The panel answers true to all of them, also to the malformed ones that it ignores and to
    // "lobby", which it passes on.
    for (const char* link : {"poker://tournament/15", "poker://TOURNAMENT/15/", "poker://tournament/abc",
                             "poker://tournament/99999999999", "poker://table/33", "poker://table/33/0/0",
                             "poker://table/33/9", "poker://table/34/0/5", "poker://table/35//5",
                             "poker://cashier", "poker://cashier-anything", "poker://lobby"})
        EXPECT_TRUE(panel->onLinkClicked(panel->messageLabel(), link)) << link;
    // Only the two well-formed tournament links are queued, and equal ids stay as separate waits,
    // in order.
    EXPECT_EQ(panel->pendingTournamentLobbies(), (std::vector<std::uint32_t>{15, 15}));
    using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    // The pair holds the tournament first and the table second: "table/33/9" becomes {9, 33}.
    EXPECT_EQ(panel->pendingTournamentTables(), (Pairs{{9, 33}}));
    // Here the table comes first and the game type second, so "table/34/0/5" becomes {34, 5}.
    EXPECT_EQ(panel->pendingGameTypeTables(), (Pairs{{34, 5}, {35, 5}}));
    // Matches the three table links that wait; the links that were ignored hold nothing.
    EXPECT_EQ(panel->heldServerCount(), 3u);
    EXPECT_EQ(cashierOpened, 2);
    EXPECT_EQ(fallback.commands, std::vector<std::string>{"lobby"});

    // A list of another game type leaves the waits; the list of type 5 ends them, listed or not.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    Poker::cdm::CNotification other(20);
    // The parameter of this notification is the game type of the list; 7 matches neither wait.
    other.setIntParam(7);
    dialog->handleNotification(other);
    EXPECT_EQ(panel->pendingGameTypeTables().size(), 2u);
    Poker::cdm::CNotification listed(20);
    listed.setIntParam(5);
    dialog->handleNotification(listed);
    // Neither table 34 nor 35 is known to the model, and both waits end all the same, so a link to
    // a table that is gone does not wait for ever.
    EXPECT_TRUE(panel->pendingGameTypeTables().empty());
    // Details of a tournament the cache does not know change nothing.
    dialog->handleNotification(Poker::cdm::CNotification(32, 15u));
    EXPECT_EQ(panel->pendingTournamentLobbies().size(), 2u);

    Poker::gui::IPokerPanel* shown = asPanel(panel);
    // Closing releases the servers at once while the object itself lives on until the event loop
    // runs, so the count can still be read.
    dynamic_cast<Poker::scl::IForm*>(panel)->close(0);
    ASSERT_TRUE(Poker::gui::IPokerPanel::isAlive(shown)) << "deleted later, from the event loop";
    EXPECT_EQ(panel->heldServerCount(), 0u);
    host.destroyPanel(shown);
    host.destroyWindow();
    Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
}

TEST_F(TextPanelTest, AnOwnerWithoutTableSkinsReadsTheClientSkin)
{
    // No table skins manager is registered for this owner, and the panel is held by no dialog.
    const int owner = 0;
    // The owner is just an address to look skins up by; its value does not matter.
    std::unique_ptr<ICustomTextMessagePanel> panel(
        ICustomTextMessagePanel::createInstance(0, nullptr, nullptr, nullptr, &owner, "x", 5, false));
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel.get());
    // Compares addresses: the panel must hand out the client skin's own loader, not another one
    // with equal contents.
    EXPECT_EQ(&dialog->getResLoader(), &Poker::gui::CClientSkinsManager::instance().getResLoader());
    EXPECT_EQ(&dialog->getSkinStrings(), &Poker::gui::CClientSkinsManager::instance().getSkinStrings());
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/customtextmessagepanel");
}

// A table window as the text panel's holder: once its window stands (drawn from the client skin,
// which has the window's node), its skin is the one of the table skin's owner.
template <typename Base>
class TableHost : public Host<Base>
{
public:
    // Looks the table skin up once, so the owner's skin has to be loaded before the host is built.
    explicit TableHost(const void* owner) : m_skins(Poker::gui::CClientTableSkinsManager::instance().find(owner)) {}
    // A separate switch, because the host's window is created from the client skin and only
    // afterwards answers with the table's.
    void readTableSkin() { m_tableSkin = true; }
    Poker::gui::CResLoader& getResLoader() override
    {
        // The panel asks its holder for resources, so this choice decides which skin the panel is
        // drawn from.
        return m_tableSkin ? m_skins->getResLoader() : Host<Base>::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        return m_tableSkin ? m_skins->getSkinStrings() : Host<Base>::getSkinStrings();
    }

private:
    // Belongs to the skins registry, not to the host, and is used once the switch is on.
    Poker::gui::CTableSkinsManager* m_skins;
    bool m_tableSkin = false;
};

// The table skins of the test, for one owner, gone with the object.
class TableSkinOwner
{
public:
    // The object's own address is the key of the skin. A copy would have another address and no
    // skin of its own, which is why copying is ruled out.
    explicit TableSkinOwner(const char* skin)
    {
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(this).loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/table/" + skin).c_str()));
    }
    ~TableSkinOwner() { Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers(); }
    TableSkinOwner(const TableSkinOwner&) = delete;
    TableSkinOwner& operator=(const TableSkinOwner&) = delete;
};

// The table window's maker through the framework's createPanel, as the window runs it on a server
// text: the panel on the table skin, on both back ends.
template <typename HostBase>
void checkTablePanel(std::int32_t kind, const char* picture)
{
    // Declared before the host, so it is destroyed after it; the host keeps a pointer to this
    // owner's skins.
    const TableSkinOwner owner("base");
    TableHost<HostBase> host(&owner);
    host.createTopLevel(nullptr);
    host.showWindow(true);
    // Has to stand between showing the window and making the panel: earlier the window would not
    // find its node, later the panel would read the client skin.
    host.readTableSkin();
    Poker::gui::IPokerPanel* made = host.createPanel(
        &host,
        [&] {
            return Poker::forms::makeTableTextMessagePanel(kind, nullptr, nullptr, &host, &owner,
                                                           "Seat open at <b>table 33</b>", 45, false);
        },
        false, false);
    ASSERT_NE(made, nullptr);
    auto* panel = dynamic_cast<ICustomTextMessagePanel*>(made);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->owner(), &owner);
    EXPECT_EQ(panel->remainingSeconds(), 45);
    EXPECT_FALSE(panel->animated());
    // A colour from the table skin, which shows that the panel did not read the client skin's
    // #203040.
    EXPECT_EQ(panel->backgroundColor(), Poker::gui::parseSkinColor("#402020"));
    made->showPanel();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(panel);
    spinUntil([&] { return !window->isHidden(); });
    dialogstest::spinFor(600);
    const QImage image = grabHost(host);
    image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + picture);
    // The table skin's panel stands at (40, 30), 260 x 50, framed in its light blue.
    const QColor frame("#00C0FF");
    EXPECT_EQ(image.pixelColor(40, 30).name(), frame.name()) << "top-left frame";
    // The last pixel again follows from place and size: 40 + 260 - 1 = 299 and 30 + 50 - 1 = 79.
    EXPECT_EQ(image.pixelColor(299, 79).name(), frame.name()) << "bottom-right frame";
    EXPECT_EQ(image.pixelColor(150, 31).name(), QColor("#402020").name()) << "inside, top";
    EXPECT_EQ(image.pixelColor(30, 30).name(), QColor("#808080").name()) << "the window outside";
    EXPECT_EQ(str(panel->messageLabel()->staticWindow()->text()), "Seat open at <b>table 33</b>\n");
    host.destroyPanel(made);
    host.destroyWindow();
}

TEST_F(TextPanelTest, TheTableMakerGivesThePanelOnTheTableSkinOnWidgets)
{
    // The kind number must agree with the host's base class: 0 goes with widgets, and 1 with Quick
    // in the next test.
    checkTablePanel<Poker::gui::CWidgetPokerDialog>(0, "text_panel_table_widgets.png");
}

TEST_F(TextPanelTest, TheTableMakerGivesThePanelOnTheTableSkinOnQuick)
{
    checkTablePanel<Poker::gui::CQuickPokerDialog>(1, "text_panel_table_quick.png");
}

// Covers the three outcomes of the maker: a panel when the skin has the node, null without a log
// entry for an unknown kind, and null with a log entry when the node is missing.
TEST_F(TextPanelTest, TheTableMakerLogsAndDropsAPanelWhoseSkinLacksItsNode)
{
    zad::test::CapturedLog log("debug");
    ASSERT_TRUE(log.capturing());
    {
        // The table skin of this owner has the node: the panel is kept, held by no dialog.
        const TableSkinOwner owner("base");
        std::unique_ptr<Poker::gui::IPokerPanel> kept(
            Poker::forms::makeTableTextMessagePanel(0, nullptr, nullptr, nullptr, &owner, "x", 5, true));
        EXPECT_NE(kept, nullptr);
        // The skin is in order here, so null comes from the kind alone, and the check on the log
        // below covers this call too.
        EXPECT_EQ(Poker::forms::makeTableTextMessagePanel(2, nullptr, nullptr, nullptr, &owner, "x", 5, false),
                  nullptr)
            << "no such window kind";
        EXPECT_EQ(log.take().find("LobbyCustomTextMessage"), std::string::npos);
    }
    // The green table skin has no text panel: nothing is made, and the server's text is logged,
    // its first 256 bytes only; a character cut there shows as escapes.
    const TableSkinOwner owner("green");
    // Built so that the limit falls inside a character. "Win " is 4 bytes and 125 two-byte letters
    // add 250, which makes 254.
    std::string text = "Win ";
    for (int i = 0; i < 125; ++i)
        text += "\u00e9";
    // This sign takes three bytes in UTF-8, E2 82 AC, at places 255 to 257. The cut after 256
    // keeps the first two and drops the third with the rest of the text.
    text += "\u20ac and more";
    for (std::int32_t kind : {0, 1})
    {
        EXPECT_EQ(Poker::forms::makeTableTextMessagePanel(kind, nullptr, nullptr, nullptr, &owner,
                                                          CStringUtf8(text.c_str()), 5, false),
                  nullptr);
        const std::string logged = log.take();
        // The 254 whole bytes appear unchanged, and the two left of the cut character follow as
        // \xE2\x82 before the closing quote.
        const std::string expected = "Table: LobbyCustomTextMessage received but there is no "
                                     "<customtextmessagepanel> node in res.xml!!! Message: \"" +
                                     text.substr(0, 254) + "\\xE2\\x82\"";
        EXPECT_NE(logged.find(expected), std::string::npos) << logged;
        // Looks for the tail separately, since finding the expected part alone would not exclude
        // the full text elsewhere in the log.
        EXPECT_EQ(logged.find("and more"), std::string::npos) << "cut";
    }
}

}  // namespace

}  // namespace zad_custom_text_message_panel_test
