/*
 * Drives CInfoPanel inside a host window on the test skin and checks when it closes, what it draws
 * and where its links go. The fixture opens the host in SetUp; place() then has the host create
 * the panel, shows it and waits for its slide to end. Tests send synthetic pointer events, fire
 * the close timer by hand or click the close button, then read closedCalls and alive(). Closing is
 * checked in two steps: the callback is already counted when the trigger returns, while the panel
 * itself goes later, so tests spin the event loop until alive() turns false.
 */
#include "lobby/dialogs/info_panel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "gui/poker_dialogs_holder.h"
#include "lobby/shell/shell_services.h"
#include "gui/poker_panel.h"
#include "scl/banner.h"
#include "scl/timer.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_info_panel_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CInfoPanel;

// The window the panels are placed in.
class Host : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    // Auto-delete is off because the fixture's unique_ptr owns the host; a window that deleted
    // itself on destroyWindow() would be freed a second time by reset().
    Host() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "info panel host"; }
};

// The receiver of the commands nobody else takes.
class DefaultReceiver : public Poker::scl::IBannerEvents
{
public:
    bool onCustomCommand(Poker::scl::IBanner*, const CStringUtf8& command) override
    {
        commands.push_back(str(command));
        // True reports the command as taken.
        return true;
    }
    std::vector<std::string> commands;
};

// Stands in for the system browser.
class Opened : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this slot by its name, "open", so the class needs Q_OBJECT and the
    // .moc include at the end.
    void open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }

public:
    std::vector<std::string> urls;
};

class InfoPanelTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        m_host = std::make_unique<Host>();
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // The panel goes first, while the host that created it still exists; then the host's
        // window, then the host object, and only then the skin and idiom set-up of the base
        // fixture.
        m_host->destroyPanel(shown);
        m_host->destroyWindow();
        m_host.reset();
        DialogsTest::TearDown();
    }

    // Returns null if the created panel is not a CInfoPanel, so callers assert on it first. The
    // idiom must be set before this call, since placeOf() reads it while waiting.
    CInfoPanel* place(const char* node, bool pinned)
    {
        Host& host = *m_host;
        shown = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                return new CInfoPanel(nullptr, nullptr, &host, node, "dlg.chest-of-money-key-info-panel.caption",
                                      "dlg.chest-of-money-key-info-panel.info", [this] { ++closedCalls; }, pinned);
            },
            false, false);
        auto* panel = dynamic_cast<CInfoPanel*>(shown);
        if (panel != nullptr)
        {
            shown->showPanel();
            // Shown once its slide has brought it to its place.
            auto* widget = qobject_cast<QWidget*>(panel->object());
            spinUntil([panel, widget] { return !panel->isHidden() && widget->pos() == placeOf(widget); });
        }
        return panel;
    }
    // Where the skin puts the panel: (20, 20) in the host, (0, 0) on phones.
    static QPoint placeOf(QWidget*)
    {
        return Poker::cc::isPhoneIdiom() ? QPoint(0, 0) : QPoint(20, 20);
    }
    // `shown` is not reset when the panel closes, so it may hold the address of a panel that is
    // gone; ask here before using it.
    bool alive() const { return Poker::gui::IPokerPanel::isAlive(shown); }
    static void enter(CInfoPanel& panel)
    {
        // Local (5, 5) is (25, 25) in the host, as the panel sits at (20, 20). sendEvent delivers
        // at once, so the timer can be checked on the next line.
        QEnterEvent event(QPointF(5, 5), QPointF(25, 25), QPointF(25, 25));
        QCoreApplication::sendEvent(panel.object(), &event);
    }
    static void leave(CInfoPanel& panel)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(panel.object(), &event);
    }
    // Null means that no close is pending; the tests rely on that as much as on the timer itself.
    static Poker::scl::CTimer* closeTimer(CInfoPanel& panel) { return panel.timer(CInfoPanel::kCloseTimerId); }

    std::unique_ptr<Host> m_host;
    Poker::gui::IPokerPanel* shown = nullptr;
    int closedCalls = 0;
};

TEST_F(InfoPanelTest, ThePointerComingBackWithinTheSecondKeepsThePanelStayingOutClosesItOnce)
{
    CInfoPanel* panel = place("/chest_of_money_key_info_panel", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(closeTimer(*panel), nullptr) << "a panel the pointer never entered stays";
    enter(*panel);
    leave(*panel);
    ASSERT_NE(closeTimer(*panel), nullptr);
    EXPECT_FALSE(closeTimer(*panel)->isRepeat());
    // Back in before the timer fires: it goes, and the panel stays.
    enter(*panel);
    EXPECT_EQ(closeTimer(*panel), nullptr);
    EXPECT_TRUE(alive());
    // Out again, and the second passes.
    leave(*panel);
    ASSERT_NE(closeTimer(*panel), nullptr);
    // Firing by hand spares the test the real one-second wait.
    closeTimer(*panel)->fire();
    EXPECT_EQ(closedCalls, 1);
    // The close button asking again while the panel hides tells the owner nothing more.
    panel->onClick(static_cast<Poker::scl::IButton*>(panel->closeButton()));
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(spinUntil([this] { return !alive(); }));
}

TEST_F(InfoPanelTest, APinnedPanelIgnoresThePointerShowsACheckedButtonAndStillClosesOnIt)
{
    CInfoPanel* panel = place("/chest_of_money_key_info_panel", true);
    ASSERT_NE(panel, nullptr);
    // Leaving is tried both without and after an enter, as neither may start the timer on a pinned
    // panel.
    leave(*panel);
    EXPECT_EQ(closeTimer(*panel), nullptr);
    enter(*panel);
    leave(*panel);
    EXPECT_EQ(closeTimer(*panel), nullptr);
    QPushButton* button = panel->closeButton()->button();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(panel->closeButton()->controlId(), CInfoPanel::kCloseId);
    // The panel at (20, 20) in the host; its close button at (200, 6) shows the checked row.
    const QImage image = qobject_cast<QWidget*>(m_host->object())->grab().toImage();
    // The variable is put straight before the file name, so it must end in a separator: "/tmp/"
    // gives "/tmp/info_panel_pinned.png". When unset, the picture lands in the working directory.
    image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "info_panel_pinned.png");
    // Host pixel (222, 28) lies 2 pixels right of and below the button's corner at (220, 26).
    EXPECT_EQ(image.pixelColor(20 + 202, 20 + 8).name(), QString("#2060c0")) << "checked close button";
    EXPECT_EQ(image.pixelColor(20 + 4, 20 + 95).name(), QString("#fff8e0")) << "panel background";
    EXPECT_EQ(image.pixelColor(20 + 12, 20 + 12).name(), QString("#123456")) << "the icon";
    EXPECT_EQ(str(panel->textLabel()->text()), "Open the chest with <a href=\"poker://cashier\">the key</a>.");
    panel->closeButton()->click();
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(spinUntil([this] { return !alive(); }));
}

TEST_F(InfoPanelTest, WithoutACloseNodeNeitherButtonNorTimerCloseAndNoIconIsNoFault)
{
    CInfoPanel* panel = place("/info_panel_bare", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->closeButton()->isValid());
    EXPECT_FALSE(panel->iconLabel()->isValid()) << "no \"/st_icon\": set-up went on";
    EXPECT_TRUE(panel->textLabel()->isValid());
    // An unpinned panel starts its timer on a leave even with no enter before it, and even with no
    // close node; the timer firing is what has no effect here.
    leave(*panel);
    ASSERT_NE(closeTimer(*panel), nullptr);
    closeTimer(*panel)->fire();
    panel->onClick(static_cast<Poker::scl::IButton*>(panel->closeButton()));
    // Closing finishes in the event loop, so alive() straight after the click would prove nothing;
    // 400 ms gives a wrongly started hide time to end.
    dialogstest::spinFor(400);
    EXPECT_TRUE(alive());
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(InfoPanelTest, OnPhonesThePanelReadsTheXphoneNode)
{
    // Set after SetUp, which chose the desktop idiom, and before place(), so that the panel is
    // built as a phone panel. TearDown puts the earlier idiom back.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CInfoPanel* panel = place("/chest_of_money_key_info_panel", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(panel->getSkinNodeName()), "/chest_of_money_key_info_panel_xphone");
    EXPECT_EQ(qobject_cast<QWidget*>(panel->closeButton()->object())->geometry(), QRect(170, 4, 24, 24));
    EXPECT_EQ(str(panel->getCaptionText()), "Chest key");
}

TEST_F(InfoPanelTest, TheShellsMakerBuildsAnUnpinnedPanelThatTheHolderKeeps)
{
    // The lobby shell's seam takes the maker as it is.
    const Poker::forms::InfoPanelFactory factory = &Poker::forms::makeInfoPanel;
    Host& host = *m_host;
    shown = host.createPanel(
        &host,
        [&] {
            // The maker takes neither a closed callback nor a pinned flag, so closedCalls stays
            // out of this test and the close is seen through alive() alone.
            return factory(nullptr, nullptr, &host, "/chest_of_money_key_info_panel",
                           "dlg.chest-of-money-key-info-panel.caption", "dlg.chest-of-money-key-info-panel.info");
        },
        false, false);
    auto* panel = dynamic_cast<CInfoPanel*>(shown);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->pinned());
    EXPECT_EQ(panel->holder(), &host);
    shown->showPanel();
    panel->closeButton()->click();
    EXPECT_TRUE(spinUntil([this] { return !alive(); }));
}

TEST_F(InfoPanelTest, ClientLinksGoToTheCommandHandlerOthersToTheDesktop)
{
    DefaultReceiver fallback;
    Poker::scl::IBanner::setDefaultEventsHandler(&fallback);
    Opened opened;
    QDesktopServices::setUrlHandler("https", &opened, "open");
    CInfoPanel* panel = place("/chest_of_money_key_info_panel", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->onLinkClicked(panel->textLabel(), "poker://cashier"));
    EXPECT_FALSE(panel->onLinkClicked(panel->iconLabel(), "poker://cashier")) << "only the text label's links";
    // False leaves the link to the label. This direct call opens nothing itself, which is why the
    // address appears only once in opened.urls below.
    EXPECT_FALSE(panel->onLinkClicked(panel->textLabel(), "https://room.example.net/keys"));
    // The label opens what the panel leaves.
    auto* label = qobject_cast<QLabel*>(panel->textLabel()->object());
    ASSERT_NE(label, nullptr);
    // Emitting the signal takes the whole route of a click, from the label through the panel to
    // either the command handler or the desktop.
    emit label->linkActivated("https://room.example.net/keys");
    emit label->linkActivated("poker://lobby");
    EXPECT_EQ(fallback.commands, (std::vector<std::string>{"cashier", "lobby"}));
    EXPECT_EQ(opened.urls, std::vector<std::string>{"https://room.example.net/keys"});
    // Both receivers are locals of this test, so neither may stay registered once it ends.
    QDesktopServices::unsetUrlHandler("https");
    Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
}

}  // namespace

}  // namespace zad_info_panel_test

#include "info_panel_test.moc"
