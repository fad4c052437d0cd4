/*
 * Shows the table creation dialog with a test skin and checks where its form is placed, how it
 * closes and what it returns. The fixture makes a data model, show() builds the dialog on it and
 * shows it without blocking, and the result callback writes to a member that the tests wait on. On
 * the desktop the form sits in a scrolling container, on a phone directly in the dialog. Closing
 * with 1 submits the form and keeps the dialog open, while the cancel button and a back request
 * end it with 0. The idiom or a changed skin has to be set before the dialog is created.
 */
#include "lobby/dialogs/table_creation_dialog.h"

#include <QColor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "lobby/dialogs/scrollable_content_container_panel.h"
#include "lobby/dialogs/table_creation_desktop_panel.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/widget_edit.h"
#include "scl/window.h"
#include "gui/skins_manager.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_creation_dialog_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinFor;
using dialogstest::str;
using Poker::forms::CTableCreationDesktopPanel;
using Poker::forms::ITableCreationDialog;

class TableCreationDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        initValueTextConverters();
        m_model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }
    void TearDown() override
    {
        // The dialog was built with a raw pointer to the model, so it goes first. The deferred
        // deletions are then carried out while the model is still there.
        m_dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_model.reset();
        DialogsTest::TearDown();
    }

    // The dialog shown without blocking; `finished` gets its result.
    ITableCreationDialog& show()
    {
        // The 'H' given here is what gameType() returns later. Any dialog from an earlier call is
        // deleted by the reset.
        m_dialog.reset(ITableCreationDialog::createInstance(m_model.get(), nullptr, 'H', 0));
        // The callback writes into the fixture, so a test can see from the changed value that the
        // dialog has ended.
        form()->showDialog(nullptr, [this](std::int32_t result, bool) { finished = result; }, false);
        spinFor(50);
        return *m_dialog;
    }
    // The dialog's other interfaces are reached by casting across the same object. Each cast gives
    // null when the dialog doesn't have that interface.
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(m_dialog.get()); }
    Poker::gui::IPokerDialog* dialog() const { return dynamic_cast<Poker::gui::IPokerDialog*>(m_dialog.get()); }
    // Asked of the dialog anew on each call, because a reload replaces the panel and a kept
    // pointer would be out of date.
    CTableCreationDesktopPanel* panel() const
    {
        return dynamic_cast<CTableCreationDesktopPanel*>(m_dialog->creationPanel());
    }
    QWidget* widget() const { return qobject_cast<QWidget*>(dynamic_cast<Poker::scl::IWindow*>(m_dialog.get())->object()); }
    // Pictures are written only when the variable names a folder; the checks don't depend on them.
    static void save(const QImage& image, const char* name)
    {
        const QByteArray folder = qgetenv("ZAD_DIALOG_GRABS");
        if (!folder.isEmpty())
            image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    }

    std::unique_ptr<Poker::cdm::CClientDataModel> m_model;
    std::unique_ptr<ITableCreationDialog> m_dialog;
    // The starting value means "not ended yet". It differs from 0, the result the tests expect
    // from a cancelled dialog.
    int finished = -100;
};

TEST_F(TableCreationDialogTest, ThePanelAreaHoldsTheFormInAScrollingContainer)
{
    ITableCreationDialog& made = show();
    EXPECT_EQ(static_cast<int>(dynamic_cast<Poker::scl::IWindow*>(&made)->kind()), 0);
    EXPECT_EQ(str(dialog()->getSkinNodeName()), "/createtabledialog");
    EXPECT_EQ(widget()->windowTitle(), QString("Create table"));
    ASSERT_NE(made.containerPanel(), nullptr);
    ASSERT_NE(panel(), nullptr);
    // The container holds the form here, so the dialog doesn't own it. The phone test expects the
    // opposite.
    EXPECT_FALSE(made.panelOwned());
    EXPECT_EQ(made.containerPanel()->contentPanel(), static_cast<Poker::gui::IPokerPanel*>(panel()));
    auto* container = dynamic_cast<Poker::gui::IPokerPanel*>(made.containerPanel());
    auto* area = qobject_cast<QWidget*>(container->panelWindow()->object());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isAncestorOf(qobject_cast<QWidget*>(panel()->object())));
    bool visibleBar = false;
    // A bar counts only if it is vertical, visible and has a maximum above 0, that is, if there is
    // something to scroll.
    for (QScrollBar* bar : area->findChildren<QScrollBar*>())
        visibleBar = visibleBar || (bar->orientation() == Qt::Vertical && bar->isVisible() && bar->maximum() > 0);
    EXPECT_TRUE(visibleBar) << "the 520 pixel form in a 350 pixel area";
    EXPECT_EQ(str(made.createButton()->buttonWindow()->text()), "Create");
    EXPECT_EQ(str(made.cancelButton()->buttonWindow()->text()), "Close");

    const QImage shot = widget()->grab().toImage();
    save(shot, "table_creation_dialog");
    // The points are pixels of the grabbed image, which match widget coordinates at a display
    // scale of 1.
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor("#D8E0E8")) << "the dialog";
    EXPECT_EQ(QColor(shot.pixel(14, 300)), QColor("#F4F0E4")) << "the form inside the area";
    EXPECT_EQ(QColor(shot.pixel(250, 370)), QColor("#D8E0E8")) << "below the area";
}

TEST_F(TableCreationDialogTest, OnAPhoneTheFormStandsInTheDialogItself)
{
    // Set before show(), as the skin node and the layout follow from the idiom when the dialog is
    // built.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    ITableCreationDialog& made = show();
    EXPECT_EQ(str(dialog()->getSkinNodeName()), "/createtabledialog_xphone");
    EXPECT_EQ(made.containerPanel(), nullptr);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(made.panelOwned());
    EXPECT_EQ(str(panel()->getSkinNodeName()), "/createtable_xphone");
    EXPECT_EQ(qobject_cast<QWidget*>(panel()->object())->parentWidget(), widget());
    EXPECT_FALSE(made.createButton()->buttonWindow()->isValid()) << "the phone dialog has no Create of its own";
    EXPECT_FALSE(panel()->passwordEdit()->isValid()) << "no password on this form";
    const QImage shot = widget()->grab().toImage();
    save(shot, "table_creation_dialog_phone");
    EXPECT_EQ(QColor(shot.pixel(455, 300)), QColor("#F0F4E4"));
}

TEST_F(TableCreationDialogTest, ACloseWithOneSubmitsTheFormAndLeavesTheDialogOpen)
{
    ITableCreationDialog& made = show();
    ASSERT_NE(panel(), nullptr);
    // An invalid form: the form's own warning, and the dialog stays.
    QTimer closer;
    std::string boxText;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // The dialog under test can itself be the active modal widget, so it is left out;
        // otherwise the timer would close it instead of the warning.
        if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box != widget())
        {
            // Collects every non-empty "text" property below the box, joined by "|", so the
            // warning is found whichever widget class shows it.
            for (QObject* child : box->findChildren<QObject*>())
                if (child->property("text").isValid() && !child->property("text").toString().isEmpty())
                    boxText += child->property("text").toString().toStdString() + "|";
            if (auto* boxDialog = qobject_cast<QDialog*>(box))
                boxDialog->reject();
            else
                box->close();
        }
    });
    closer.start(20);
    // With the name still empty the form refuses. The warning must appear, the dialog must stay
    // visible and no result may arrive.
    form()->close(1);
    spinFor(100);
    EXPECT_NE(boxText.find("The name needs at least 6 letters."), std::string::npos) << boxText;
    EXPECT_TRUE(widget()->isVisible());
    EXPECT_EQ(finished, -100);
    made.createButton()->click();
    spinFor(100);
    EXPECT_TRUE(widget()->isVisible()) << "Create never closes the dialog itself";
    closer.stop();

    // A reload builds the form again from its defaults: what was typed is gone.
    panel()->nameEdit()->setText("Typed name");
    // Kept as a plain address for comparison only, since the panel behind it may be deleted by the
    // reload.
    const void* before = panel();
    dialog()->setupControls();
    ASSERT_NE(panel(), nullptr);
    EXPECT_NE(static_cast<const void*>(panel()), before);
    EXPECT_EQ(str(panel()->nameEdit()->text()), "");
    EXPECT_EQ(str(panel()->tableInfo().m_name), "");

    made.cancelButton()->click();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return finished != -100; }));
    EXPECT_EQ(finished, 0);
}

TEST_F(TableCreationDialogTest, CancelAndBackEndAModalRunWithZero)
{
    for (bool back : {false, true})
    {
        m_dialog.reset(ITableCreationDialog::createInstance(m_model.get(), nullptr, 'O', 0));
        // Set up before runModal(), which doesn't return until the dialog ends. The timer fires
        // inside its event loop and closes the dialog, by the button in the first round and by the
        // back request in the second.
        QTimer::singleShot(50, [&] {
            if (back)
                form()->onBackRequested();
            else
                m_dialog->cancelButton()->click();
        });
        EXPECT_EQ(form()->runModal(nullptr, false), 0) << back;
        EXPECT_EQ(m_dialog->gameType(), 'O');
    }
}

}  // namespace

namespace
{

TEST_F(TableCreationDialogTest, ASkinThatAsksForQtQuickStillGetsTheWidgetsDialogWithTheFormInside)
{
    // The skin file is changed in a copy, so the shared test skin stays as it is.
    zad::test::TestSkinCopy copy;
    const std::string res = copy.contentPath() + "skins/client/base/res.xml";
    QFile file(QString::fromStdString(res));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    // The pattern includes both angle brackets, so it hits neither the closing tag nor the phone
    // dialog's longer tag name.
    xml.replace("<createtabledialog>", "<createtabledialog windowType=\"quick\">");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();
    // Loaded after the file is written and before show(), so the dialog is built from the changed
    // skin.
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    ITableCreationDialog& made = show();
    // A Widgets form in a Qt Quick window came up as a window of its own.
    EXPECT_EQ(static_cast<int>(dynamic_cast<Poker::scl::IWindow*>(&made)->kind()), 0);
    EXPECT_EQ(m_dialog->gameType(), 'H');
    spinFor(100);
    int shown = 0;
    // Counts the visible top-level windows. A form that came up in its own window would make it 2.
    for (QWidget* top : QApplication::topLevelWidgets())
        shown += top->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "the dialog alone";
    EXPECT_TRUE(widget()->isAncestorOf(qobject_cast<QWidget*>(panel()->object())));
    made.cancelButton()->click();
    ASSERT_TRUE(dialogstest::spinUntil([&] { return finished != -100; }));
    EXPECT_EQ(finished, 0);
    // The skins manager is one shared instance, so the usual skin is loaded again for the tests
    // that follow. The dialog built from the copy is deleted first.
    m_dialog.reset();
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

}  // namespace

}  // namespace zad_table_creation_dialog_test
