#pragma once

// The lobby dialogs on the client test skin: the skins manager and the global strings loaded from
// the test skin, a per-test settings store, the desktop idiom, and helpers that find the box a
// modal run shows and spin the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <functional>
#include <string>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "scl/screen_size.h"
#include "scl/window.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"

namespace dialogstest
{

using zad::base::CStringUtf8;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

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

inline void spinFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The first visible top-level window whose form is a T, or null.
template <typename T>
T* shownForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!widget->isVisible())
            continue;
        if (auto* form = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)))
            return form;
    }
    return nullptr;
}

// Every top-level window whose form is a T, shown or not.
template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

class DialogsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

private:
    int m_idiom = 0;
};

}  // namespace dialogstest
