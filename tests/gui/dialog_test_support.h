#pragma once

// Shared pieces of the dialog framework tests: an event loop runner and the client test skin on a
// full HD screen with the test's application services installed for the dialogs.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include "gui/poker_dialog.h"
#include "scl/screen_size.h"
#include "test_skin_loader.h"

namespace skin_test
{

// Runs the event loop until `done` answers true or the time is up.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class DialogSkinTest : public ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::IPokerDialog::setAppServices(&appServices());
    }
    void TearDown() override
    {
        Poker::gui::IPokerDialog::setAppServices(nullptr);
        afterAppServicesCleared();
        ClientSkinTest::TearDown();
    }

    // The services the dialogs of a test use.
    virtual Poker::gui::IDialogAppServices& appServices() = 0;
    // Resets what a test installed beyond the services, before the skin is let go.
    virtual void afterAppServicesCleared() {}
};

}  // namespace skin_test
