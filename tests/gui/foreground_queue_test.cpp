#include "gui/foreground_queue.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "scl/widget_form.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_foreground_queue_test
{

namespace
{

using Poker::gui::CForegroundQueue;

// A real Widgets table form that writes down what the queue asks of it. The desktop is taken to
// grant an activation at once: the window system's answer is delivered before the queue looks
// whether the form became the active window.
class QueuedForm : public Poker::scl::CWidgetForm
{
public:
    QueuedForm(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void bringToFront(bool force) override
    {
        m_log.push_back(m_name + (force ? " front" : " raise"));
        CWidgetForm::bringToFront(force && !refuseActivation);
        QCoreApplication::processEvents();
    }
    void flash(bool on) override
    {
        m_log.push_back(m_name + (on ? " flash" : " flash off"));
        CWidgetForm::flash(on);
    }
    void open()
    {
        createTopLevel(nullptr);
        setFormRect(100, 100, 320, 240);
        showWindow(true);
    }
    QWidget* widget() const { return qobject_cast<QWidget*>(object()); }

    // Stands for a window manager that keeps the focus where it is.
    bool refuseActivation = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class ForegroundQueueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"})
        {
            auto form = std::make_unique<QueuedForm>(name, log);
            form->open();
            forms[name] = std::move(form);
        }
        other.setWindowTitle("lobby");
        other.resize(200, 100);
        other.show();
        activate(&other);
        if (QApplication::activeWindow() != &other || QGuiApplication::applicationState() != Qt::ApplicationActive)
            GTEST_SKIP() << "the platform does not activate windows";
        log.clear();
    }
    void TearDown() override
    {
        for (auto& entry : forms)
            queue().remove(entry.second.get());
        queue().setActivateOnFront(true);
        forms.clear();
        QCoreApplication::processEvents();
    }

    static CForegroundQueue& queue() { return CForegroundQueue::instance(); }
    static void activate(QWidget* widget)
    {
        widget->activateWindow();
        QCoreApplication::processEvents();
    }
    // The name of the active window: a form's, "lobby", or "none".
    std::string activeName() const
    {
        const QWidget* active = QApplication::activeWindow();
        for (const auto& entry : forms)
            if (entry.second->widget() == active)
                return entry.first;
        return active == &other ? "lobby" : "none";
    }
    // Runs "push A", "remove B", "activate C", "activate lobby", "auto-open off".
    void run(const std::string& step)
    {
        std::istringstream words(step);
        std::string verb;
        std::string name;
        words >> verb >> name;
        if (verb == "auto-open")
        {
            queue().setActivateOnFront(name == "on");
            return;
        }
        if (verb == "activate")
        {
            activate(name == "lobby" ? &other : forms.at(name)->widget());
            return;
        }
        QueuedForm* form = forms.at(name).get();
        if (verb == "push")
            queue().push(form);
        else if (verb == "remove")
            queue().remove(form);
        else
            FAIL() << "unknown step " << step;
        QCoreApplication::processEvents();
    }
    std::string takeLog()
    {
        std::string text;
        for (const std::string& line : log)
            text += (text.empty() ? "" : "; ") + line;
        log.clear();
        return text;
    }

    std::vector<std::string> log;
    std::map<std::string, std::unique_ptr<QueuedForm>> forms;
    QWidget other;
};

TEST_F(ForegroundQueueTest, TablesWaitingForThePlayerComeForwardInTurn)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> steps;
        // What the forms were asked to do during the last step, and the active window after it.
        std::string lastLog;
        std::string active;
    };
    const Case cases[] = {
        {"neither table active: the first pushed comes forward", {"push A"}, "A front", "A"},
        {"the second finds the first active and only flashes", {"push A", "push B"}, "B flash", "A"},
        {"acting at the first brings the next forward", {"push A", "push B", "remove A"}, "B front", "B"},
        {"a lone queued table brings nothing forward when removed", {"push A", "remove A"}, "", "A"},
        {"after the last entry the first comes forward",
         {"push A", "push B", "push C", "activate C", "remove C"}, "A front", "A"},
        {"the middle entry hands over to the one after it",
         {"push A", "push B", "push C", "activate B", "remove B"}, "C front", "C"},
        {"removing a table that is not active hands the focus to nobody",
         {"push A", "push B", "remove B"}, "", "A"},
        {"a table removed while the player is elsewhere hands nothing over",
         {"push A", "push B", "activate lobby", "remove A"}, "", "lobby"},
        {"pushing the active table again does nothing", {"push A", "push A"}, "", "A"},
        {"an active table pushed for the first time does nothing", {"activate B", "push B"}, "", "B"},
        {"with AutoOpenTable off a table is raised without the focus and does not flash",
         {"auto-open off", "push A"}, "A raise", "lobby"},
        {"with AutoOpenTable off the next table is only raised",
         {"push A", "push B", "auto-open off", "remove A"}, "B raise", "A"},
        {"a queued table pushed again while the player is elsewhere comes forward",
         {"push A", "push B", "activate lobby", "push B"}, "B front", "B"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (std::size_t i = 0; i + 1 < c.steps.size(); ++i)
            run(c.steps[i]);
        takeLog();
        run(c.steps.back());
        EXPECT_EQ(takeLog(), c.lastLog);
        EXPECT_EQ(activeName(), c.active);
    }
}

TEST_F(ForegroundQueueTest, AForcedFrontThatIsRefusedFlashes)
{
    // A window manager that refuses the activation: the form stays inactive after being brought
    // forward, so it asks for attention.
    QueuedForm refused("R", log);
    refused.refuseActivation = true;
    refused.open();
    activate(&other);
    log.clear();
    queue().push(&refused);
    EXPECT_EQ(takeLog(), "R front; R flash");
    EXPECT_EQ(activeName(), "lobby");
    queue().remove(&refused);
}

TEST_F(ForegroundQueueTest, FormsWithoutAWindowAreNeitherQueuedNorBroughtForward)
{
    queue().push(nullptr);
    QueuedForm unopened("U", log);
    queue().push(&unopened);
    EXPECT_FALSE(queue().isQueued(&unopened));
    queue().remove(nullptr);
    queue().remove(&unopened);
    EXPECT_EQ(queue().size(), 0u);

    // A form whose window was destroyed after it was queued is never brought forward again.
    run("push A");
    run("push B");
    forms.at("A")->destroyWindow();
    takeLog();
    run("remove B");
    run("push C");
    EXPECT_EQ(takeLog(), "C front");
    EXPECT_FALSE(queue().isQueued(forms.at("A").get()));
}

TEST_F(ForegroundQueueTest, AFormDeletedWithoutLeavingTheQueueIsNeverTouched)
{
    run("push A");
    run("push B");
    forms.erase("A");
    takeLog();
    // Under the address sanitizer any call on the deleted form would end the test.
    run("activate lobby");
    run("push C");
    EXPECT_EQ(takeLog(), "C front");
    run("remove C");
    EXPECT_EQ(takeLog(), "B front");
    EXPECT_EQ(queue().size(), 1u);
}

TEST_F(ForegroundQueueTest, TheQueueIsOneObjectAndActivatesByDefault)
{
    EXPECT_EQ(&CForegroundQueue::instance(), &queue());
    EXPECT_TRUE(queue().activateOnFront());
    queue().setActivateOnFront(false);
    EXPECT_FALSE(CForegroundQueue::instance().activateOnFront());
}

// The player's turn comes at a table while the player holds a button of the lobby down (its Log
// out, say): the table comes forward once the button is released, and the button's click counts.
// Taking the focus between the press and the release would cancel the click.
TEST_F(ForegroundQueueTest, ATableWaitsForTheButtonHeldInAnotherWindow)
{
    QPushButton logout("Log out", &other);
    logout.setGeometry(10, 10, 120, 30);
    logout.show();
    int clicks = 0;
    QObject::connect(&logout, &QPushButton::clicked, [&clicks] { ++clicks; });
    QWindow* window = other.windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = logout.geometry().center();

    // Through the window system's path, as the pointer's button comes.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(logout.isDown());
    run("push A");
    EXPECT_EQ(activeName(), "lobby");
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(clicks, 1);
    // Released, the table comes forward.
    QElapsedTimer waited;
    waited.start();
    while (activeName() != "A" && waited.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_EQ(activeName(), "A");
    EXPECT_EQ(takeLog(), "A front");
}

// The player's turn comes at a table while a modal window of another one waits for an answer (a
// table's "leave the table?", a dialog of the lobby): the table only flashes, since raised over
// the window it would take the click meant for its buttons, and comes to the front once the
// window is answered. A table's own box stands over it and goes with it: it holds nothing back.
TEST_F(ForegroundQueueTest, ATableWaitsForAnotherWindowsModalBoxToBeAnswered)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> before;  // the steps before the box comes
        std::string owner;                // the window the box stands over: a form's name or "lobby"
        bool question;                    // a message box, else a modal dialog (a skinned box)
        std::vector<std::string> during;  // taken while the box stands
        std::string whileOpen;            // what the forms were asked meanwhile
        std::string afterAnswer;          // and once the box was answered
        std::string active;               // the active window then
    };
    const Case cases[] = {
        {"the turn comes while another table asks", {}, "B", true, {"push A"}, "A flash", "A front", "A"},
        {"the turn comes while the lobby asks", {}, "lobby", true, {"push A"}, "A flash", "A front", "A"},
        {"the turn comes while a dialog of the lobby is open", {}, "lobby", false, {"push A"}, "A flash",
         "A front", "A"},
        {"pushed again while it waits, it flashes once and comes once", {}, "lobby", true, {"push A", "push A"},
         "A flash", "A front", "A"},
        {"the next table after the one acted at waits as well", {"push A", "push B", "activate A"}, "lobby", false,
         {"remove A"}, "B flash", "B front", "B"},
        {"a table that leaves while it waits comes no more", {}, "lobby", true, {"push A", "remove A"}, "A flash",
         "", "lobby"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (const std::string& step : c.before)
            run(step);
        QWidget* owner = c.owner == "lobby" ? &other : forms.at(c.owner)->widget();
        std::unique_ptr<QDialog> box;
        if (c.question)
            box = std::make_unique<QMessageBox>(QMessageBox::Question, "Table", "Leave the table?",
                                                QMessageBox::Yes | QMessageBox::No, owner);
        else
            box = std::make_unique<QDialog>(owner);
        box->setWindowModality(Qt::WindowModal);
        box->show();
        activate(box.get());
        ASSERT_EQ(QGuiApplication::modalWindow(), box->windowHandle());
        takeLog();
        for (const std::string& step : c.during)
            run(step);
        QTest::qWait(200);
        EXPECT_EQ(takeLog(), c.whileOpen);
        EXPECT_EQ(activeName(), "none") << "the box lost the focus";

        box->done(QDialog::Rejected);
        box.reset();
        activate(owner);
        QElapsedTimer waited;
        waited.start();
        while (activeName() != c.active && waited.elapsed() < 3000)
            QTest::qWait(20);
        QTest::qWait(200);
        EXPECT_EQ(takeLog(), c.afterAnswer);
        EXPECT_EQ(activeName(), c.active);
    }
}

// A table's own box stands over it and goes with it: the table comes to the front with it.
TEST_F(ForegroundQueueTest, ATablesOwnBoxHoldsItNotBack)
{
    QueuedForm* form = forms.at("A").get();
    QMessageBox box(QMessageBox::Question, "Table", "Leave the table?", QMessageBox::Yes | QMessageBox::No,
                    form->widget());
    box.setWindowModality(Qt::WindowModal);
    box.show();
    activate(&other);
    takeLog();
    run("push A");
    EXPECT_EQ(takeLog().rfind("A front", 0), 0u);
    box.done(QMessageBox::No);
}

// A table that waited for the lobby's question and then made its window anew (its look went
// with the old window) comes forward at its next push once the question is answered.
TEST_F(ForegroundQueueTest, ATableWhoseWindowWasMadeAnewWhileItWaitedComesAtItsNextPush)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, "Lobby", "Log out?",
                                             QMessageBox::Yes | QMessageBox::No, &other);
    box->setWindowModality(Qt::WindowModal);
    box->show();
    activate(box.get());
    takeLog();
    run("push A");
    EXPECT_EQ(takeLog(), "A flash");
    forms.at("A")->destroyWindow();
    forms.at("A")->open();
    box->done(QMessageBox::No);
    box.reset();
    activate(&other);
    takeLog();
    run("push A");
    EXPECT_EQ(takeLog(), "A front");
    EXPECT_EQ(activeName(), "A");
}

}  // namespace

}  // namespace zad_foreground_queue_test
