#include "app/manager/app_manager.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "gui/poker_dialog.h"
#include "scl/banner.h"
#include "services/notification_sink_host.h"

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// A temporary home for the manager's folders; nothing installed by a manager outlives a test.
class AppManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "app_manager_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        QDir(home.path()).mkpath("run");
        QDir(home.path()).mkpath("program");
    }
    void TearDown() override
    {
        EXPECT_EQ(Poker::scl::IBanner::defaultEventsHandler(), nullptr);
        EXPECT_EQ(Poker::gui::IPokerDialog::appServices(), nullptr);
        EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(), nullptr);
    }

    std::unique_ptr<CAppManager> makeManager()
    {
        return std::make_unique<CAppManager>(nullptr, utf8(home.path() + "/program/"), home.path() + "/run");
    }

    QTemporaryDir home;
};

TEST_F(AppManagerTest, ABuiltManagerServesTheDialogsAndPagesUntilItGoes)
{
    auto manager = makeManager();
    EXPECT_EQ(Poker::scl::IBanner::defaultEventsHandler(), static_cast<Poker::scl::IBannerEvents*>(manager.get()));
    EXPECT_EQ(Poker::gui::IPokerDialog::appServices(),
              static_cast<Poker::gui::IDialogAppServices*>(manager.get()));
    // Only a started manager serves the sinks.
    EXPECT_EQ(Poker::cc::INotificationSinkHost::installed(), nullptr);
    EXPECT_EQ(manager->helper(), nullptr);
    EXPECT_EQ(manager->sessionDurationManager(), nullptr);
    EXPECT_EQ(manager->dataModel(), nullptr);
    EXPECT_EQ(manager->dialogCount(), 0u);
    EXPECT_EQ(manager->getMaxTableDialogs(), CAppManager::kNoTableDialogLimit);
    manager.reset();
}

}  // namespace
