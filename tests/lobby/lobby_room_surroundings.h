#pragma once

// What a lobby test at the scripted room sets up around the lobby, and gives back afterwards:
// the application (made once per process), a desktop idiom on a 1920x1080 screen, the plain
// socket, the user settings in the test's own folder and the test skin's lobby skin.

#include <string>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "app/ui_idiom.h"
#include "base/string_utf8.h"
#include "config/poker_configuration.h"
#include "gui/skins_manager.h"
#include "scl/screen_size.h"
#include "tests/support/test_skin.h"

namespace lobbytest
{

struct SavedSurroundings
{
    int idiom = 0;
    bool simpleSocket = false;
};

inline SavedSurroundings enterLobbyRoomSurroundings(const char* programName, const QTemporaryDir& dir)
{
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    static int argc = 1;
    if (QCoreApplication::instance() == nullptr)
    {
        name = programName;
        argv[0] = name.data();
        new QApplication(argc, argv);
    }
    SavedSurroundings saved;
    saved.idiom = Poker::cc::getUiIdiom();
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    auto* config = Poker::common::CPokerConfiguration::instance();
    saved.simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/settings");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/settings");
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    return saved;
}

inline void leaveLobbyRoomSurroundings(const SavedSurroundings& saved)
{
    Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(saved.simpleSocket);
    Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    Poker::cc::setUiIdiom(saved.idiom);
}

}  // namespace lobbytest
