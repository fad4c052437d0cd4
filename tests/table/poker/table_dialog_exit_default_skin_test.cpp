// The exit panel over the poker table window on the skin the program ships: "go to lobby" opens it
// from the default skin's node with its three buttons and their texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/panels/exit/table_exit_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/shipped_skin.h"
#include "tests/table/window/table_dialog_impl_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_exit_default_skin_test
{

namespace
{

using zad::base::CStringUtf8;

// Drives one real table window from creation to close and reads the exit panel's captions off its
// live buttons. A single owning pointer holds the window, and each step reaches the interface it
// needs by dynamic_cast from it: the form to host it, the common dialog to ask for the lobby, the
// table window to close it.
TEST(PokerTableExitDefaultSkinTest, GoToLobbyShowsTheShippedExitPanel)
{
    zad::test::ensureSceneApplication();
    pokertabletest::loadShippedSkins(ZAD_CLIENT_CONTENT "/");

    // The window keeps company with pointers to the model and the holder, so both are declared
    // before it and, destroyed in reverse order, outlive it.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    const Poker::CTableInfo info = tablewindowtest::tableOf(117);
    model.tables().setTablePermanent(info.m_id, info);
    std::unique_ptr<Poker::forms::ITableDialog> window(
        Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder));
    auto* form = dynamic_cast<Poker::scl::IForm*>(window.get());
    ASSERT_NE(form, nullptr);
    // The unique_ptr owns the window; a form that also deleted itself on closing would be freed
    // twice.
    form->setAutoDelete(false);
    ASSERT_TRUE(zad::test::openHost(*form, QSize(800, 600)));
    QCoreApplication::processEvents();
    auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(window.get());
    ASSERT_NE(common, nullptr);
    common->goToLobby(false);
    // Stays null when no panel in the list is an exit panel, and the assertion then stops the test
    // before the buttons are read.
    Poker::forms::ITableExitPanel* exit = nullptr;
    for (Poker::gui::IPokerPanel* panel : common->panels())
        if (auto* found = dynamic_cast<Poker::forms::ITableExitPanel*>(panel))
            exit = found;
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(std::string(exit->lobbyButton()->buttonWindow()->text().c_str()), "View lobby");
    EXPECT_EQ(std::string(exit->leaveButton()->buttonWindow()->text().c_str()), "Leave table");
    EXPECT_EQ(std::string(exit->cancelButton()->buttonWindow()->text().c_str()), "Cancel");
    // Keeps events running for at least 400 ms before the grab, in slices capped at 10 ms so the
    // clock is checked often.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window.get());
    const QImage picture = pokertabletest::grabTableWindow(*native);
    ASSERT_FALSE(picture.isNull());
    if (const char* keep = std::getenv("ZAD_KEEP_PICTURES"))
        picture.save(QString::fromUtf8(keep) + "/poker_table_exit_default_skin.png");
    dynamic_cast<Poker::cc::ITableWindow*>(window.get())->closeTableWindow(-1);
    // Deferred deletes wait for an event loop that a test body never returns to, so they are
    // delivered here by hand, while the model and the holder still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

}  // namespace zad_table_dialog_exit_default_skin_test
