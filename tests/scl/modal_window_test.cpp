#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

#include <memory>
#include <string>

#include "form_support.h"
#include "scl/modal_window.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_modal_window_test
{
namespace
{

using test::CRecordingForm;

// Two shown table forms, A and B, and a plain window standing for the lobby; a modal window
// over one of them decides whether A must wait for it.
TEST(ModalWindowTest, AFormWaitsForAModalWindowOfAnotherFormAlone)
{
    zad::test::application();
    struct Case
    {
        const char* what;
        std::string owner;  // "A", "B", "lobby" or "" (a window of no owner)
        bool modal;
        bool overDialog;    // the window stands over a dialog of the owner in turn
        bool aWaits;
    };
    const Case cases[] = {
        {"no modal window", "B", false, false, false},
        {"A's own question", "A", true, false, false},
        {"a box over A's own dialog", "A", true, true, false},
        {"another table's question", "B", true, false, true},
        {"a box over another table's dialog", "B", true, true, true},
        {"a dialog of the lobby", "lobby", true, false, true},
        {"a window of no owner", "", true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingForm a;
        CRecordingForm b;
        for (CRecordingForm* form : {&a, &b})
        {
            form->createTopLevel(nullptr);
            form->setFormRect(100, 100, 320, 240);
            form->showWindow(true);
        }
        QWidget lobby;
        lobby.show();
        QWidget* owner = c.owner == "A"       ? qobject_cast<QWidget*>(a.object())
                         : c.owner == "B"     ? qobject_cast<QWidget*>(b.object())
                         : c.owner == "lobby" ? &lobby
                                              : nullptr;
        std::unique_ptr<QDialog> between;
        if (c.overDialog)
        {
            between = std::make_unique<QDialog>(owner);
            between->show();
            owner = between.get();
        }
        QMessageBox box(QMessageBox::Question, "Table", "Leave the table?", QMessageBox::Yes | QMessageBox::No, owner);
        // A message box is modal unless told otherwise.
        box.setWindowModality(!c.modal ? Qt::NonModal : owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
        box.show();
        QApplication::processEvents();
        EXPECT_EQ(otherFormModalStands(&a), c.aWaits);
        box.hide();
    }
    EXPECT_FALSE(otherFormModalStands(nullptr));
}

}  // namespace
}  // namespace zad_modal_window_test
}  // namespace Poker::scl
