#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "services/qt_app_state_watcher.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_qt_app_state_watcher_test
{

namespace logging = zad::base::logging;
using Poker::cc::QtAppStateWatcher;
using zad::base::CStringUtf8;

namespace
{

// The executable's application is a GUI one: its state changes come from the window system.
QGuiApplication& application()
{
    auto* app = qobject_cast<QGuiApplication*>(&zad::test::application());
    if (app == nullptr)
    {
        ADD_FAILURE() << "the test process's application is not a GUI application";
        std::abort();
    }
    return *app;
}

// Appender type "qt_app_state_watcher_buffer" (this file's own name: the logging manager's types are
// the whole process's): a buffer appender whose text the test reads.
logging::CBufferAppender* g_buffer = nullptr;

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

class AppStateWatcherTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        application();
        // Once per process: the suite may run again in the same process (repeated, shuffled runs).
        static const bool registered = [] {
            logging::CLoggingManager::instance().registerFactory("qt_app_state_watcher_buffer", std::make_unique<BufferFactory>());
            return true;
        }();
        (void)registered;
    }

    // Every line goes to one buffer; the watcher's category at the given level.
    void configure(const char* watcherLevel)
    {
        std::string text =
            "<logging appenders='b' level='debug'><appender name='b' type='qt_app_state_watcher_buffer'/>"
            "<logger prefix='CC.AppStateWatcher' appenders='b' level='";
        text += watcherLevel;
        text += "'/></logging>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        logging::CLoggingManager::instance().configure(document.root());
        ASSERT_NE(g_buffer, nullptr);
        g_buffer->take();
    }

    static std::string logged() { return g_buffer->take().c_str(); }

    static void changeState(Qt::ApplicationState state) { emit application().applicationStateChanged(state); }
};

TEST_F(AppStateWatcherTest, RecordsLeavingAndComingBack)
{
    configure("info");
    QtAppStateWatcher watcher;
    changeState(Qt::ApplicationInactive);
    const std::string away = logged();
    EXPECT_NE(away.find("[CC.AppStateWatcher] Application state changed: 2\n"), std::string::npos) << away;
    EXPECT_NE(away.find("-INFO :"), std::string::npos) << away;

    changeState(Qt::ApplicationActive);
    const std::string back = logged();
    EXPECT_NE(back.find("[CC.AppStateWatcher] Application state changed: 4\n"), std::string::npos) << back;
    EXPECT_EQ(back.find("changed: 2"), std::string::npos) << back;

    changeState(Qt::ApplicationHidden);
    changeState(Qt::ApplicationSuspended);
    const std::string both = logged();
    EXPECT_LT(both.find("changed: 1"), both.find("changed: 0")) << both;
}

TEST_F(AppStateWatcherTest, QuietWhenTheCategoryIsAboveInformation)
{
    configure("warn");
    QtAppStateWatcher watcher;
    changeState(Qt::ApplicationInactive);
    changeState(Qt::ApplicationActive);
    EXPECT_EQ(logged(), "");
}

TEST_F(AppStateWatcherTest, GoneWatcherHearsNothing)
{
    configure("debug");
    {
        QtAppStateWatcher watcher;
    }
    changeState(Qt::ApplicationInactive);
    EXPECT_EQ(logged(), "");
    // Each watcher writes one record per change.
    QtAppStateWatcher first;
    changeState(Qt::ApplicationActive);
    const std::string text = logged();
    EXPECT_EQ(text.find("changed: 4"), text.rfind("changed: 4")) << text;
}

}  // namespace

}  // namespace zad_qt_app_state_watcher_test
