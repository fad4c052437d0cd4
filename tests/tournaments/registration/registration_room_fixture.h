#pragma once

// The application object's data model at the scripted room, the test skin loaded and a main
// window shown, for the registration windows' room tests.

#include <QCoreApplication>
#include <QEvent>

#include <memory>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/screen_size.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

namespace registrationtest
{

// The program's main window of the test ("/textpanel_host" of the test skin).
class MainWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    MainWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        setAutoDelete(false);
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    zad::base::CStringUtf8 getDialogId() const override { return "main"; }
};

// The application object's data model on simple sockets, the main window shown as its main
// dialog, the pump released; the room with a lobby and "game1". A test makes its script.
class RoomFixture : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            zad::base::CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(zad::base::CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        main = std::make_unique<MainWindow>(manager->dataModel(), manager->notificationPump());
        main->createTopLevel(nullptr);
        main->showWindow(true);
        manager->setMainDialog(main.get());
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        if (main)
            main->destroyWindow();
        manager.reset();
        main.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<MainWindow> main;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

}  // namespace registrationtest
