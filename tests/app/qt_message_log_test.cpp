// Qt's messages in the program's log: their level, their text with the addresses masked, and
// the handler that takes them off the process's output.
#include "app/qt_message_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

#include "base/log_levels.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_qt_message_log_test
{
namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

TEST(QtMessageLogText, MasksWhatAddressesCarryAndNamesTheCategory)
{
    struct Case
    {
        const char* category;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"default", "plain text", "plain text"},
        {nullptr, "no category", "no category"},
        {"", "empty category", "empty category"},
        {"qt.qpa.xcb", "QXcbConnection: XCB error: 3 (BadWindow)", "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)"},
        {"js", "Error at https://room.example/rules?auth=room-auth-0001&lang=en:12",
         "js: Error at https://room.example/rules?***"},
        {"default", "load https://alice:Kp7-secret@room.example:8443/a/b#code=991 failed",
         "load https://room.example:8443/a/b#*** failed"},
        {"default", "user only https://token@room.example/page", "user only https://room.example/page"},
        {"default", "\"http://x.example/?pwd=1\" and 'wss://y.example/s?session=2'",
         "\"http://x.example/?***\" and 'wss://y.example/s?***'"},
        {"default", "poker://on-promo-selected?id=17&name=Summer", "poker://on-promo-selected?***"},
        {"default", "file:///home/alice/page.html?x=1", "file:///home/alice/page.html?***"},
        {"default", "an @ sign https://host.example/path/with@at keeps its path",
         "an @ sign https://host.example/path/with@at keeps its path"},
        {"default", "no scheme ://host/?q=1 and the end ://", "no scheme ://host/?q=1 and the end ://"},
        {"default", "https://", "https://"},
        {"default", "two https://a.example/?s=1 https://b.example/p?t=2#f", "two https://a.example/?*** https://b.example/p?***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtMessageLogText(c.category, QString::fromUtf8(c.text)).toStdString(), c.expected) << c.text;
}

TEST(QtMessageLogText, KeepsTheLevelOfEachType)
{
    EXPECT_EQ(qtMessageLevel(QtDebugMsg), logging::kLevelDebug);
    EXPECT_EQ(qtMessageLevel(QtInfoMsg), logging::kLevelInfo);
    EXPECT_EQ(qtMessageLevel(QtWarningMsg), logging::kLevelWarn);
    EXPECT_EQ(qtMessageLevel(QtCriticalMsg), logging::kLevelError);
    EXPECT_EQ(qtMessageLevel(QtFatalMsg), logging::kLevelFatal);
}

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

Q_LOGGING_CATEGORY(lcTestCategory, "zad.test.category", QtDebugMsg)

// The messages of Qt and of the program reach the logger "Qt" at their level; the logger's level
// drops what lies below it, as for every other logger.
TEST(QtMessageLog, QtsMessagesGoToTheLogAtTheirLevel)
{
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("qt-test-buffer", std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='b' level='info'><appender name='b' type='qt-test-buffer'/></logging>"));
    logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_buffer, nullptr);
    g_buffer->take();

    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    installQtMessageLog();
    qDebug("a debug line");
    qCDebug(lcTestCategory) << "a category's debug line";
    qInfo("an info line");
    qCWarning(lcTestCategory, "a warning of https://room.example/page?auth=room-auth-0001");
    qCritical("a critical line");
    qInstallMessageHandler(previous);
    const std::string lines = g_buffer->take().c_str();
    logging::CLoggingManager::instance().setDefaults();

    // "-<level>:<*thread> <time> [Qt] <text>", one line each.
    const auto lineWith = [&lines](const char* text) {
        const std::size_t at = lines.find(text);
        if (at == std::string::npos)
            return std::string();
        const std::size_t start = lines.rfind('\n', at);
        return lines.substr(start == std::string::npos ? 0 : start + 1, lines.find('\n', at) - (start == std::string::npos ? 0 : start + 1));
    };
    EXPECT_EQ(lines.find("debug line"), std::string::npos) << lines;
    const struct
    {
        const char* text;
        const char* level;
    } kept[] = {
        {"] an info line", "-INFO :"},
        {"] zad.test.category: a warning of https://room.example/page?***", "-WARN :"},
        {"] a critical line", "-ERROR:"},
    };
    for (const auto& k : kept)
    {
        const std::string line = lineWith(k.text);
        EXPECT_EQ(line.rfind(k.level, 0), 0u) << k.text << "\n" << lines;
        EXPECT_NE(line.find(std::string("[") + kQtLoggerName + "]"), std::string::npos) << line;
    }
    EXPECT_EQ(lines.find("room-auth-0001"), std::string::npos) << lines;
}

}  // namespace
}  // namespace zad_qt_message_log_test

}  // namespace Poker::cc
