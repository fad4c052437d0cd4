/*
 * Lets tests open the options dialog in-process and read what it stores and asks. SetUp swaps
 * process-wide state (idiom, screen size, configuration flags, application object) and joins an
 * options holder, a data model and the link between them; TearDown undoes this, unhooking the link
 * before it is destroyed. A test opens the dialog through the fixture and wraps a call that may
 * block in a modal box in answeringBoxes, whose timer keeps firing inside that box's own event
 * loop. The spin helpers give posted events and timers their turn in between.
 */
#pragma once

// The options dialog on the client test skin: the skin and global strings loaded, a per-test
// settings store and options file, the desktop idiom, an installed application object over a
// real options holder and data model, and helpers that answer the boxes a modal run shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/data_model_game_options_link.h"
#include "app/persistent_game_options.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "gui/skins_manager.h"
#include "options/options_application.h"
#include "options/options_dialog.h"
#include "options/options_opener.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_application.h"
#include "tests/support/test_skin.h"

namespace optionstest
{

using zad::base::CStringUtf8;

inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns true without
    // handling an event. processEvents does not wait on an empty queue, so the loop polls until
    // the limit has passed.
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
    // The condition never holds, so the wait runs its full time and the false it returns is
    // expected.
    spinUntil([] { return false; }, milliseconds);
}

// The application object of the tests: a real options holder writing to the test's file, over
// the test's data model; the default table skins' loads are counted.
class TestApplication : public Poker::forms::IOptionsApplication
{
public:
    Poker::cc::CPersistentGameOptions& gameOptions() override { return options; }
    std::unique_ptr<Poker::cc::CSettings> openSettings() override
    {
        return std::make_unique<Poker::cc::CSettings>(CStringUtf8(path.c_str()));
    }
    Poker::cdm::CClientDataModel* dataModel() override { return model; }
    Poker::cc::INotificationFeed* notificationPump() override { return nullptr; }
    void loadDefaultTableSkins() override { ++skinLoads; }

    Poker::cc::CPersistentGameOptions options;
    // The file the options holder was given.
    std::string path;
    // Not owned: SetUp points it at the fixture's model, which must exist for as long as the
    // dialog may ask for it.
    Poker::cdm::CClientDataModel* model = nullptr;
    int skinLoads = 0;
};

// What the boxes of a run said: (caption, text), each answered with `answer`.
struct BoxLog
{
    std::vector<std::pair<std::string, std::string>> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};

class OptionsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        zad::test::application();
        UserStoreTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the set-up would go on without its settings store.
        if (HasFatalFailure())
            return;
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is shared by the whole process, so it is loaded under its own lock; the
            // inner block releases the lock before the rest of the set-up runs.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_changeCash = config->useChangeCashButtons();
        m_fundsInBb = config->useTableFundsToBbConversion();
        config->setUseChangeCashButtons(true);
        // Called from SetUp and not from a constructor, so that a derived fixture's override of
        // makeModel() is the one that runs.
        model = makeModel();
        application.model = model.get();
        iniPath = m_folder.path().toStdString() + "/options.ini";
        // The holder and openSettings() are given the same path, so both work on one file in the
        // test's own folder.
        application.options.setGameOptionsSettingsPath(iniPath.c_str());
        application.path = iniPath;
        link = std::make_unique<Poker::cc::CDataModelGameOptionsLink>([this] { return model.get(); },
                                                                      Poker::cc::CDataModelGameOptionsLink::MoneyTypeSetter(),
                                                                      &requester);
        application.options.setGameOptionsLink(link.get());
        Poker::forms::setOptionsApplication(&application);
    }
    void TearDown() override
    {
        // A box the test left open would be found by the next test's box answering.
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->isVisible())
            {
                ADD_FAILURE() << "a message box is left open: " << box->windowTitle().toStdString() << ": "
                              << box->text().toStdString();
                box->done(0);
            }
        }
        Poker::forms::destroyOptionsDialog();
        // Carries out pending deleteLater calls now, while the application object, the link and
        // the model are still there for destructors to use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setOptionsApplication(nullptr);
        // The holder lives as long as the fixture, longer than the link, so it must let go of the
        // pointer before the link is destroyed.
        application.options.setGameOptionsLink(nullptr);
        link.reset();
        model.reset();
        auto* config = Poker::common::CPokerConfiguration::instance();
        config->setUseChangeCashButtons(m_changeCash);
        config->setUseTableFundsToBbConversion(m_fundsInBb);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    // An unconnected model; the room tests connect theirs.
    virtual std::unique_ptr<Poker::cdm::CClientDataModel> makeModel()
    {
        return std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
    }

    void logIn(bool on)
    {
        // Logging out clears the flag alone: after logIn(true) and logIn(false) the model still
        // has player id 4242.
        if (on)
            model->playerState().setPlayerId(4242);
        model->loginState().setLoggedIn(on);
    }

    // The dialog shown at the start page.
    Poker::forms::COptionsDialog* open(std::int32_t startPage = 0)
    {
        Poker::forms::COptionsDialog* dialog = Poker::forms::showOptionsDialog(startPage);
        if (dialog != nullptr)
            dialog->bringToFront(true);
        spinFor(30);
        return dialog;
    }

    // Answers every message box that shows while `run` runs (and shortly after), noting it.
    static BoxLog answeringBoxes(const std::function<void()>& run, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        BoxLog log;
        log.answer = answer;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&log] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible())
                    continue;
                log.boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
                QAbstractButton* button = box->button(log.answer);
                // A box without the wanted button is answered with Ok, and one with neither is
                // closed with result 0, so run() cannot stay blocked in it. For example, a plain
                // notice with just an Ok button is still answered when the answer is Yes.
                if (button == nullptr)
                    button = box->button(QMessageBox::Ok);
                if (button != nullptr)
                    button->click();
                else
                    box->done(0);
            }
        });
        timer.start();
        run();
        // Gives boxes opened by events that run() left queued about four more timer ticks (20 ms
        // at 5 ms each) to be answered.
        spinFor(20);
        timer.stop();
        return log;
    }

    TestApplication application;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<Poker::cc::CDataModelGameOptionsLink> link;
    std::string iniPath;
    int requester = 0;

private:
    int m_idiom = 0;
    bool m_changeCash = false;
    bool m_fundsInBb = false;
};

}  // namespace optionstest
