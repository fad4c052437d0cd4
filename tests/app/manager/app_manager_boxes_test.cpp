#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "scl/message_box.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"
#include "scl/widget_form.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_app_manager_boxes_test
{

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;
using namespace managertest;

// A Widgets dialog: the lobby or a table in these tests.
class FormDialog : public Poker::scl::CWidgetForm, public Poker::gui::IPokerDialog
{
public:
    explicit FormDialog(Poker::gui::CPokerDialogsHolder* holder) : IPokerDialog(nullptr, nullptr, holder, false) {}
    CStringUtf8 getSkinNodeName() const override { return "/form"; }
    CStringUtf8 getDialogId() const override { return "form"; }
};

class AppManagerBoxesTest : public AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        // A manager of another test that was never stopped leaves skinned boxes on.
        Poker::scl::setSkinnedMessageBoxes(false);
        manager = std::make_unique<CAppManager>(nullptr, programPath(), runPath());
    }
    void TearDown() override
    {
        closeBoxes();
        manager.reset();
    }

    static void onePass()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::vector<QMessageBox*> visibleBoxes()
    {
        std::vector<QMessageBox*> boxes;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
                boxes.push_back(box);
        }
        return boxes;
    }
    static void closeBoxes()
    {
        for (QMessageBox* box : visibleBoxes())
            box->reject();
        onePass();
    }

    std::unique_ptr<CAppManager> manager;
};

enum class Kind
{
    Information,
    Warning,
    Error,
    Question,
};

struct BoxCase
{
    Kind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton pressed;
    bool answer;
};

const BoxCase kBoxCases[] = {
    {Kind::Information, QMessageBox::Information, QMessageBox::Ok, false},
    {Kind::Warning, QMessageBox::Warning, QMessageBox::Ok, false},
    {Kind::Error, QMessageBox::Critical, QMessageBox::Ok, false},
    {Kind::Question, QMessageBox::Question, QMessageBox::Yes, true},
    {Kind::Question, QMessageBox::Question, QMessageBox::No, false},
};

void show(CAppManager& manager, Kind kind, Poker::cc::CCoreAppManager::MessageCallback callback, bool useMain)
{
    const CStringUtf8 text("Leave the table?");
    const CStringUtf8 caption("Vantor Poker");
    switch (kind)
    {
    case Kind::Information:
        manager.showInformationMessage(text, caption, std::move(callback), useMain);
        break;
    case Kind::Warning:
        manager.showWarningMessage(text, caption, std::move(callback), useMain);
        break;
    case Kind::Error:
        manager.showErrorMessage(text, caption, std::move(callback), useMain);
        break;
    case Kind::Question:
        manager.showQuestionMessage(text, caption, std::move(callback), useMain);
        break;
    }
}

TEST_F(AppManagerBoxesTest, WithoutAnyWindowTheBoxesStillAskAndAnswer)
{
    for (const BoxCase& c : kBoxCases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<bool> answers;
        show(*manager, c.kind, [&answers](bool yes) { answers.push_back(yes); }, true);
        const auto boxes = visibleBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->text(), QStringLiteral("Leave the table?"));
        EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Vantor Poker"));
        EXPECT_EQ(boxes[0]->icon(), c.icon);
        // Non-modal: the rest of the client goes on.
        EXPECT_EQ(boxes[0]->windowModality(), Qt::NonModal);
        ASSERT_NE(boxes[0]->button(c.pressed), nullptr);
        boxes[0]->button(c.pressed)->click();
        onePass();
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_TRUE(visibleBoxes().empty());
    }
}

TEST_F(AppManagerBoxesTest, TheMainWindowFlagPutsTheBoxOnTheLobbyAndTheShortcutsNeedNoCallback)
{
    FormDialog lobby(manager.get());
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);
    FormDialog table(manager.get());
    table.createTopLevel(nullptr);
    table.showWindow(true);
    QApplication::setActiveWindow(qobject_cast<QWidget*>(table.object()));
    manager->setMainDialog(&lobby);

    for (const BoxCase& c : kBoxCases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::vector<bool> answers;
        show(*manager, c.kind, [&answers](bool yes) { answers.push_back(yes); }, true);
        ASSERT_TRUE(lobby.hasMessageBoxes());
        EXPECT_FALSE(table.hasMessageBoxes());
        const auto boxes = visibleBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        boxes[0]->button(c.pressed)->click();
        onePass();
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_FALSE(lobby.hasMessageBoxes());
    }

    // The shortcuts: the same boxes without a callback.
    manager->showErrorMessage(CStringUtf8("Connection lost"), CStringUtf8("Vantor Poker"), true);
    ASSERT_TRUE(lobby.hasMessageBoxes());
    ASSERT_EQ(visibleBoxes().size(), 1u);
    EXPECT_EQ(visibleBoxes()[0]->icon(), QMessageBox::Critical);
    visibleBoxes()[0]->button(QMessageBox::Ok)->click();
    onePass();

    // The sinks' host: on the active dialog, or on the main window.
    manager->showInformationBox(CStringUtf8("Saved"), CStringUtf8("Vantor Poker"), false);
    EXPECT_TRUE(lobby.hasMessageBoxes());
    closeBoxes();
    lobby.closeMessageBoxes();
    onePass();
}

TEST_F(AppManagerBoxesTest, AnErrorWithAFurtherButtonRunsItsActionOnlyWhenThatButtonIsPressed)
{
    FormDialog lobby(manager.get());
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);
    struct Case
    {
        bool withLobby;
        bool pressFurther;
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}})
    {
        SCOPED_TRACE(std::to_string(c.withLobby) + std::to_string(c.pressFurther));
        manager->setMainDialog(c.withLobby ? &lobby : nullptr);
        int pressed = 0;
        manager->showErrorMessageWithButton(CStringUtf8("No location"), CStringUtf8("Vantor Poker"),
                                            CStringUtf8("Settings"), [&pressed] { ++pressed; }, true);
        EXPECT_EQ(lobby.hasMessageBoxes(), c.withLobby);
        const auto boxes = visibleBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->icon(), QMessageBox::Critical);
        QAbstractButton* further = nullptr;
        for (QAbstractButton* button : boxes[0]->buttons())
        {
            if (button->text() == QStringLiteral("Settings"))
                further = button;
        }
        ASSERT_NE(further, nullptr);
        (c.pressFurther ? further : boxes[0]->button(QMessageBox::Ok))->click();
        onePass();
        EXPECT_EQ(pressed, c.pressFurther ? 1 : 0);
        EXPECT_TRUE(visibleBoxes().empty());
    }
    manager->setMainDialog(nullptr);
}

TEST_F(AppManagerBoxesTest, TheBusyCursorGoesOnTheSinksWindowOrTheWholeApplication)
{
    // Opening a link elsewhere in this program leaves a wait cursor for a second.
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
    FormDialog table(manager.get());
    table.createTopLevel(nullptr);
    auto* widget = qobject_cast<QWidget*>(table.object());
    ASSERT_NE(widget, nullptr);
    manager->setBusyCursor(&table, true);
    EXPECT_EQ(widget->cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    manager->setBusyCursor(&table, false);
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);

    manager->setBusyCursor(nullptr, true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    manager->setBusyCursor(nullptr, false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

namespace
{

TEST_F(AppManagerBoxesTest, TheLayoutFollowsTheLobbyOnlyWhileItIsShownActiveAndTurnedAsTheScreen)
{
    EXPECT_FALSE(manager->isPortraitLayout());
    FormDialog lobby(manager.get());
    lobby.createTopLevel(nullptr);
    lobby.showWindow(true);
    QApplication::setActiveWindow(qobject_cast<QWidget*>(lobby.object()));
    manager->setMainDialog(&lobby);
    const int screen = Poker::cc::getScreenOrientation();

    lobby.setOrientation(screen);
    EXPECT_TRUE(manager->isPortraitLayout());
    lobby.setOrientation(screen == 1 ? 2 : 1);
    EXPECT_FALSE(manager->isPortraitLayout());
    lobby.setOrientation(screen);
    // A forced layout answers for itself.
    manager->setLayoutOverride(2);
    EXPECT_FALSE(manager->isPortraitLayout());
    manager->setLayoutOverride(1);
    EXPECT_TRUE(manager->isPortraitLayout());
    manager->setLayoutOverride(0);
    lobby.showWindow(false);
    EXPECT_FALSE(manager->isPortraitLayout());
}

}  // namespace

}  // namespace zad_app_manager_boxes_test
