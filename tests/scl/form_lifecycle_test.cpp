#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <memory>

#include "form_support.h"
#include "scl/image.h"
#include "scl/qt_custom_dialog.h"
#include "scl/qt_form_event_watcher.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_form_lifecycle_test
{
namespace
{

using test::CRecordingForm;
using test::CTestCheckBox;

class FormLifecycle : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_form_lifecycle"); }

    ~FormLifecycle() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One pass of the event loop for zero-delay steps.
    static void onePass()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QDialog* dialogOf(const IForm& form) { return qobject_cast<QDialog*>(form.formWindow()->object()); }
};

TEST_F(FormLifecycle, EachKindMakesItsQtObject)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    auto* mainWindow = qobject_cast<QMainWindow*>(main.object());
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_NE(mainWindow->centralWidget(), nullptr);
    EXPECT_TRUE(mainWindow->centralWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(mainWindow->windowFlags().testFlag(Qt::MaximizeUsingFullscreenGeometryHint));
    EXPECT_TRUE(main.trackResize());
    EXPECT_NE(main.eventWatcher(), nullptr);
    // Without a background picture the labels' dark default text needs a light ground; a picture
    // covers the form, black shows only around it.
    EXPECT_NE(std::string(main.styleSheet().c_str()).find("background-color: palette(window); }"), std::string::npos);
    main.setBackgroundImage(CImage(8, 8));
    EXPECT_NE(std::string(main.styleSheet().c_str()).find("background-color: black; }"), std::string::npos);

    CRecordingForm dialog;
    dialog.createDialog(&main);
    auto* qtDialog = dynamic_cast<QtCustomDialog*>(dialogOf(dialog));
    ASSERT_NE(qtDialog, nullptr);
    EXPECT_EQ(qtDialog->parentWidget(), mainWindow);
    EXPECT_EQ(qtDialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog.isDialog());
    // The dialog's controls show the form's values as soon as it exists.
    EXPECT_EQ(dialog.log, std::vector<std::string>{"exchange load"});

    CRecordingForm panel;
    panel.createChild(&main);
    auto* box = qobject_cast<QGroupBox*>(panel.object());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isFlat());
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(box->parentWidget(), mainWindow);
    EXPECT_FALSE(panel.trackResize());
    EXPECT_NE(std::string(panel.styleSheet().c_str()).find("background-color: transparent; border: none; }"), std::string::npos);

    // A dialog over a panel belongs to the panel's window.
    CRecordingForm overPanel;
    overPanel.createDialog(&panel);
    EXPECT_EQ(dialogOf(overPanel)->parentWidget(), mainWindow);

    main.setBorderless();
    EXPECT_TRUE(main.isBorderless());
    EXPECT_NE(std::string(main.styleSheet().c_str()).find("background-color: transparent; }"), std::string::npos);
    EXPECT_EQ(main.windowFlags(), static_cast<std::int32_t>(Qt::Dialog | Qt::FramelessWindowHint));
    main.updateWindowButtons();
    EXPECT_EQ(main.windowFlags() & Qt::MSWindowsFixedSizeDialogHint, 0);
}

TEST_F(FormLifecycle, BackgroundSizesTheClientArea)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.setGeometry(0, 0, 300, 200);
    form.createBackground();
    // No picture leaves the size alone.
    EXPECT_EQ(form.clientRect().size(), CSize(300, 200));
    EXPECT_EQ(form.backgroundWidth(), 0);

    form.setBackgroundImage(CImage(800, 600, 0xFF336699u));
    EXPECT_EQ(form.clientRect().size(), CSize(800, 600));
    EXPECT_EQ(form.backgroundWidth(), 800);
    EXPECT_EQ(form.backgroundHeight(), 600);

    // The design aspect letter-boxes the client area; a fixed form answers its design size.
    form.setDesignSize(CSize(400, 300));
    form.setClientSize(1000, 900);
    EXPECT_EQ(form.fittedBackgroundSize(), CSize(1000, 750));
    form.setFixedSize(true);
    EXPECT_EQ(form.fittedBackgroundSize(), CSize(400, 300));
    form.setFixedSize(false);
    form.setDesignSize(CSize(0, 300));
    EXPECT_EQ(form.fittedBackgroundSize(), CSize(0, 300));
}

TEST_F(FormLifecycle, AspectRatioKeepsTheLargestFittingSize)
{
    CRecordingForm form;
    const struct
    {
        CSize in;
        CSize aspect;
        CSize out;
    } cases[] = {
        {{1000, 900}, {800, 600}, {1000, 750}},
        {{1000, 600}, {800, 600}, {800, 600}},
        {{801, 601}, {800, 600}, {801, 601}},
        // A design side of 0 changes nothing.
        {{500, 400}, {0, 600}, {500, 400}},
        {{500, 400}, {800, 0}, {500, 400}},
    };
    for (const auto& c : cases)
    {
        CSize size = c.in;
        form.keepAspectRatio(size, c.aspect);
        EXPECT_EQ(size, c.out) << c.in.width << "x" << c.in.height;
    }
}

TEST_F(FormLifecycle, ShowDialogDeliversOnceAndDestroysOnTheNextPass)
{
    bool destroyed = false;
    auto* form = new CRecordingForm(&destroyed);
    form->setAutoDelete(true);
    CTestCheckBox* hidden = nullptr;
    CTestCheckBox* shown = nullptr;
    form->createDialog(nullptr);
    hidden = new CTestCheckBox(form, false, true);
    shown = new CTestCheckBox(form, true, false);
    std::unique_ptr<CTestCheckBox> keepHidden(hidden);
    std::unique_ptr<CTestCheckBox> keepShown(shown);

    std::vector<std::pair<int, bool>> results;
    form->showDialog(nullptr, [&](std::int32_t result, bool checked) { results.emplace_back(result, checked); }, false);
    QPointer<QDialog> dialog = dialogOf(*form);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_ShowModal));

    form->endModal(3);
    // The first visible check box is the one read.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(3, true));
    EXPECT_FALSE(dialog.isNull());
    EXPECT_FALSE(destroyed);
    onePass();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(results.size(), 1u);
}

// A dialog shown without a callback (the about box) is released when it ends, as one with a
// callback is; before, it stayed hidden and alive for the rest of the run.
TEST_F(FormLifecycle, ADialogShownWithoutACallbackGoesWhenItEnds)
{
    bool destroyed = false;
    auto* form = new CRecordingForm(&destroyed);
    form->setAutoDelete(true);
    form->showDialog(nullptr, nullptr, false);
    QPointer<QDialog> dialog = dialogOf(*form);
    ASSERT_FALSE(dialog.isNull());
    dialog->close();
    onePass();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(destroyed);

    CRecordingForm kept;
    kept.showDialog(nullptr, nullptr, false);
    QPointer<QDialog> keptDialog = dialogOf(kept);
    kept.endModal(1);
    onePass();
    EXPECT_TRUE(keptDialog.isNull());
    EXPECT_FALSE(kept.isValid());
}

TEST_F(FormLifecycle, FormWithoutAutoDeleteCanBeShownAgain)
{
    CRecordingForm form;
    int calls = 0;
    form.showDialog(nullptr, [&](std::int32_t result, bool checked) {
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(checked);
        ++calls;
    }, false);
    ASSERT_TRUE(form.isValid());
    // The window's close control rejects the dialog.
    dialogOf(form)->close();
    EXPECT_EQ(calls, 1);
    onePass();
    EXPECT_FALSE(form.isValid());

    form.showDialog(nullptr, [&](std::int32_t, bool) { ++calls; }, false);
    ASSERT_TRUE(form.isValid());
    form.endModal(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(FormLifecycle, RefusedDataOrCloseKeepsTheDialogOpenWithNothingDelivered)
{
    CRecordingForm form;
    int calls = 0;
    form.showDialog(nullptr, [&](std::int32_t, bool) { ++calls; }, false);
    form.dataValid = false;
    form.endModal(1);
    EXPECT_TRUE(dialogOf(form)->isVisible());
    EXPECT_EQ(form.count("canClose"), 0u);

    form.dataValid = true;
    form.allowClose = false;
    form.endModal(1);
    dialogOf(form)->close();
    EXPECT_TRUE(dialogOf(form)->isVisible());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(form.count("onClose"), 0u);

    form.allowClose = true;
    form.endModal(6);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(form.log.back(), "onClose 6");
}

TEST_F(FormLifecycle, ADialogDestroyedByAFinishedHandlerDeliversNothing)
{
    CRecordingForm form;
    int calls = 0;
    form.showDialog(nullptr, [&](std::int32_t, bool) { ++calls; }, false);
    QDialog* dialog = dialogOf(form);
    QObject::connect(dialog, &QDialog::finished, [dialog] { delete dialog; });
    form.endModal(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(form.isValid());
}

TEST_F(FormLifecycle, CloseOfAHiddenDialogDestroysItWithoutDelivery)
{
    CRecordingForm form;
    int calls = 0;
    form.createDialog(nullptr);
    form.showDialog(nullptr, [&](std::int32_t, bool) { ++calls; }, false);
    form.showWindow(false);
    QPointer<QObject> object = form.object();
    form.close(5);
    EXPECT_FALSE(form.isValid());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(calls, 0);
}

TEST_F(FormLifecycle, RunModalAnswersTheResultAndNestedRunsEndInOrder)
{
    CRecordingForm outer;
    CRecordingForm inner;
    std::int32_t innerResult = -100;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(10, [&] { inner.close(7); });
        innerResult = inner.runModal(&outer, false);
        // The outer run goes on until its own form ends.
        EXPECT_TRUE(outer.isVisible());
        outer.close(5);
    });
    EXPECT_EQ(outer.runModal(nullptr, false), 5);
    EXPECT_EQ(innerResult, 7);
    EXPECT_FALSE(outer.isValid());
    EXPECT_FALSE(inner.isValid());

    // The close control ends a run with 0.
    CRecordingForm closed;
    QTimer::singleShot(0, [&] { dialogOf(closed)->close(); });
    EXPECT_EQ(closed.runModal(nullptr, false), 0);
}

TEST_F(FormLifecycle, RunModalSurvivesItsFormGoingDuringTheRun)
{
    auto* form = new CRecordingForm();
    QTimer::singleShot(0, [form] { delete form; });
    EXPECT_EQ(form->runModal(nullptr, false), 0);
}

TEST_F(FormLifecycle, RefusedCloseOfAMainWindowClearsTheResult)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);
    form.allowClose = false;
    form.close(3);
    ASSERT_TRUE(form.isValid());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.object()->property("sclDlgModalResult").isValid());
    EXPECT_EQ(form.modalResult(), 0);

    form.allowClose = true;
    form.close(4);
    EXPECT_FALSE(form.isValid());
    EXPECT_EQ(form.count("onClose 4"), 1u);
}

TEST_F(FormLifecycle, PanelsCloseThroughCanCloseAndWithTheirParent)
{
    CRecordingForm main;
    main.createTopLevel(nullptr);
    CRecordingForm panel;
    panel.createChild(&main);
    EXPECT_EQ(panel.topLevelForm(), &main);

    panel.allowClose = false;
    panel.close(2);
    EXPECT_TRUE(panel.isValid());
    panel.allowClose = true;

    CRecordingForm second;
    second.createChild(&main);
    // The parent's window takes its panels along, closing them with -1.
    main.destroyWindow();
    EXPECT_FALSE(panel.isValid());
    EXPECT_EQ(panel.log.back(), "onClose -1");
    EXPECT_EQ(second.log.back(), "onClose -1");
}

TEST_F(FormLifecycle, ShowDialogThatCannotBeCreatedReportsZero)
{
    // A form whose back end makes no window.
    class CBrokenForm : public CRecordingForm
    {
    public:
        QObject* createWindow(IWindow*) override { return nullptr; }
    };
    CBrokenForm form;
    int calls = 0;
    form.showDialog(nullptr, [&](std::int32_t result, bool checked) {
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(checked);
        ++calls;
    }, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(form.runModal(nullptr, false), 0);
}

TEST_F(FormLifecycle, DeferredDeletionDestroysWindowAndForm)
{
    CRecordingForm owner;
    owner.createTopLevel(nullptr);
    bool destroyed = false;
    auto* form = new CRecordingForm(&destroyed);
    form->createDialog(&owner);
    QPointer<QObject> object = form->object();
    owner.eventWatcher()->deleteFormLater(form);
    EXPECT_FALSE(destroyed);
    onePass();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(object.isNull());
}

TEST_F(FormLifecycle, ReportInvalidValueFocusesTheControlAndWarns)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.setText(zad::base::CStringUtf8("Cashier"));
    CTestCheckBox control(&form, false, false);
    form.showWindow(true);
    QApplication::setActiveWindow(qobject_cast<QWidget*>(form.object()));

    form.reportInvalidValue(40);
    EXPECT_TRUE(control.hasFocus());
    ASSERT_TRUE(form.hasMessageBoxes());
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate != nullptr && candidate->isVisible())
            box = candidate;
    }
    ASSERT_NE(box, nullptr);
    // Without a string bundle the key itself shows.
    EXPECT_EQ(box->text(), QStringLiteral("error-message.dialog-data.incorrect-value-entered"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Cashier"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    box->button(QMessageBox::Ok)->click();
    onePass();
    EXPECT_FALSE(form.hasMessageBoxes());
}

TEST_F(FormLifecycle, MessageBoxAnswersAndClosing)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);

    const struct
    {
        bool question;
        QMessageBox::StandardButton pressed;
        int answer;
    } cases[] = {{true, QMessageBox::Yes, 5}, {true, QMessageBox::No, 6}, {false, QMessageBox::Ok, 1}};
    for (const auto& c : cases)
    {
        std::vector<std::pair<int, bool>> answers;
        form.messageBoxAsync(4, zad::base::CStringUtf8("Leave the table?"), zad::base::CStringUtf8("Table"), c.question,
                             false, zad::base::CStringUtf8("Do not ask again"), true,
                             [&](std::int32_t answer, bool checked) { answers.emplace_back(answer, checked); },
                             zad::base::CStringUtf8(), zad::base::CStringUtf8());
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate != nullptr && candidate->isVisible())
                box = candidate;
        }
        ASSERT_NE(box, nullptr);
        box->button(c.pressed)->click();
        onePass();
        ASSERT_EQ(answers.size(), 1u) << c.answer;
        EXPECT_EQ(answers[0], std::make_pair(c.answer, true));
    }

    // Closing calls each pending callback once with (0, false), never again on the box's finish.
    std::vector<std::pair<int, bool>> answers;
    for (int i = 0; i < 2; ++i)
        form.messageBoxAsync(1, zad::base::CStringUtf8("Info"), zad::base::CStringUtf8(), false, false,
                             zad::base::CStringUtf8(), false,
                             [&](std::int32_t answer, bool checked) { answers.emplace_back(answer, checked); },
                             zad::base::CStringUtf8(), zad::base::CStringUtf8());
    form.closeMessageBoxes();
    onePass();
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{0, false}, {0, false}}));
    EXPECT_FALSE(form.hasMessageBoxes());
}

}  // namespace
}  // namespace zad_form_lifecycle_test

}  // namespace Poker::scl
