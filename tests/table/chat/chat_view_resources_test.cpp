/*
 * Checks the compiled-in templates of the chat page and the script file that loading them leaves
 * in the application-data folder. The fixture points that folder at a temporary directory and
 * keeps the compiled script, against which the file tests compare the bytes on disk. The template
 * tests flatten their texts with lines and compactCss first, so that line-end style and
 * indentation do not matter. The last test makes the write fail and follows the error into both
 * the captured reports and a log buffer, which has to be configured before the load.
 */
#include "table/chat/chat_view_resources.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core_simple_app_manager.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/str_format.h"
#include "base/xml/xml_document.h"
#include "tests/support/captured_reports.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chat_view_resources_test
{

namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

// Points at the appender made last, without owning it: ownership goes to the caller of the
// factory, so the pointer is good only as long as that appender lives.
std::atomic<logging::CBufferAppender*> g_buffer{nullptr};

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        // The address is taken before the unique_ptr is handed over, as nothing here could reach
        // the appender afterwards.
        g_buffer = appender.get();
        return appender;
    }
};

// The chat's category at errors goes to one buffer, emptied here.
void captureChatLog()
{
    // A function-local static runs its initializer once, so repeated calls configure logging again
    // but register the factory a single time.
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("webchatbuffer", std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='b' level='error'><appender name='b' type='webchatbuffer'/>"
                               "<logger prefix='Client.Table.WebChat' appenders='b' level='error'/></logging>"));
    // Configuring makes the manager look up the type webchatbuffer and call BufferFactory, which
    // fills g_buffer; the check below confirms that this happened.
    logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_buffer.load(), nullptr);
    // Throws away whatever was logged so far, so that a test reads only its own lines.
    g_buffer.load()->take();
}

// Splits at line feeds and drops every carriage return, so both line-end styles give the same
// result. Empty lines are kept, but a final line feed adds none: 'a', CR LF, LF, 'b' gives 'a', ''
// and 'b'.
std::vector<std::string> lines(const CStringUtf8& text)
{
    std::vector<std::string> result;
    std::string line;
    for (const char c : std::string_view(text.c_str(), text.size()))
    {
        if (c == '\r')
            continue;
        if (c == '\n')
        {
            result.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    // A last line without a line feed still counts.
    if (!line.empty())
        result.push_back(line);
    return result;
}

// Each rule of a style sheet as "selector{property:value;...}" without spaces around the marks.
std::string compactCss(const CStringUtf8& text)
{
    std::string result;
    for (const std::string& line : lines(text))
    {
        std::string trimmed = line;
        // Only leading spaces are removed, which is the indentation of the rules.
        while (!trimmed.empty() && trimmed.front() == ' ')
            trimmed.erase(0, 1);
        if (trimmed.empty())
            continue;
        // Cuts the brace and the one space expected before it, then puts the brace back: 'html,
        // body {' becomes 'html, body{'.
        if (trimmed.back() == '{')
            trimmed = trimmed.substr(0, trimmed.size() - 2) + "{";
        else if (trimmed != "}")
        {
            // Only the space after the first colon goes, so '  height: calc( 100% - 4px );'
            // becomes 'height:calc( 100% - 4px );' with the spaces inside calc intact. Those must
            // stay, because CSS requires them around the minus.
            const std::size_t colon = trimmed.find(": ");
            if (colon != std::string::npos)
                trimmed.erase(colon + 1, 1);
        }
        result += trimmed;
    }
    return result;
}

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, and shows up in the
    // failure message.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Creates the data folder but not the script file, so each test starts without a script on disk
// and decides itself what lies there.
class ChatViewResourcesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_chat_view_resources";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Set before getAppDataPath is asked, so that the folder it gives lies inside home.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        const CStringUtf8 folder = Poker::cc::getAppDataPath();
        dataFolder = QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size()));
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        scriptPath = dataFolder + "ChatViewScript.js";
        script = Poker::utils::readChatViewResource("ChatViewScript.js");
        ASSERT_FALSE(script.empty());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    QByteArray compiledScript() const { return QByteArray(script.c_str(), static_cast<int>(script.size())); }

    QTemporaryDir home;
    QString dataFolder;
    QString scriptPath;
    CStringUtf8 script;
};

TEST_F(ChatViewResourcesTest, ThePageTemplateHoldsItsLinesInOrder)
{
    // The four placeholders stand inside the style element, in the order in which the style texts
    // are passed. The script's source is a bare file name, so it is looked up beside the page.
    const std::vector<std::string> expected = {
        "<!DOCTYPE html>",
        "<html>",
        "",
        "<head>",
        "<meta HTTP-EQUIV=\"Content-Type\" Content=\"text/html; charset=UTF-8\">",
        "",
        "<style>",
        "%1",
        "",
        "%2",
        "",
        "%3",
        "",
        "%4",
        "</style>",
        "",
        "</head>",
        "",
        "<body>",
        "",
        "<script type=\"text/javascript\" src=\"ChatViewScript.js\"></script>",
        "",
        "<div class=\"chatMessagesContainer\">",
        "</div>",
        "",
        "</body>",
        "",
        "</html>",
    };
    EXPECT_EQ(lines(Poker::utils::readChatViewResource("ChatViewTemplate.html")), expected);
}

TEST_F(ChatViewResourcesTest, TheStyleTemplatesHoldTheirRulesAndPlaceholders)
{
    struct Case
    {
        const char* name;
        const char* rules;
    };
    // A doubled percent sign is how a template writes a literal one, since a single one starts a
    // placeholder. In the body style %5 and %7, the top and bottom margins, appear in both heights
    // as well as in the margins themselves.
    const Case cases[] = {
        {"ChatViewBodyStyleTemplate.css",
         "html, body{font-family:\"%1\";font-size:%2px;font-style:%3;padding:0px;margin:0px;"
         "background-color:transparent;height:calc( 100%% - %5px - %7px );}"
         "div.chatMessagesContainer{padding:0;margin-left:%4px;margin-top:%5px;margin-right:%6px;"
         "margin-bottom:%7px;background-color:transparent;overflow:auto;height:calc( 100%% + %5px + %7px );}"},
        {"ChatViewMessageItemStyleTemplate.css",
         "div.chatMessageItemEven{display:block;background-color:%1;padding-left:%2px;padding-right:%3px;"
         "overflow-wrap:break-word;}"
         "div.chatMessageItemOdd{display:block;background-color:%4;padding-left:%5px;padding-right:%6px;"
         "overflow-wrap:break-word;}"},
        {"ChatViewMobileScrollBarStyleTemplate.css",
         "*::-webkit-scrollbar{background:transparent;border:none;width:6px;}"
         "*::-webkit-scrollbar-track{background:transparent;border:none;}"
         "*::-webkit-scrollbar-thumb{background:rgba( 160, 160, 160, 0.75 );border-radius:3px;"
         "border-color:rgba( 160, 160, 160, 0.75 );}"
         "*::-webkit-scrollbar-button{width:0px;height:0px;display:none;}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compactCss(Poker::utils::readChatViewResource(c.name)), c.rules) << c.name;
}

TEST_F(ChatViewResourcesTest, TheBodyStyleFilledWithMarginsGivesTheHeights)
{
    Poker::utils::loadChatViewTemplates();
    // Left, top, right and bottom are 3, 4, 5 and 4. The body's height therefore loses 4px twice
    // and the container's gains it twice, and 100%% comes out as 100%.
    const std::string_view args[] = {"Deja Vu", "16", "normal", "3", "4", "5", "4"};
    const std::string body = compactCss(zad::base::substituteArgs(Poker::utils::chatViewBodyStyleTemplate(), args, 7));
    EXPECT_NE(body.find("font-family:\"Deja Vu\";font-size:16px;font-style:normal;"), std::string::npos) << body;
    EXPECT_NE(body.find("html, body{"), std::string::npos) << body;
    EXPECT_NE(body.find("height:calc( 100% - 4px - 4px );}div.chatMessagesContainer{"), std::string::npos) << body;
    EXPECT_NE(body.find("margin-left:3px;margin-top:4px;margin-right:5px;margin-bottom:4px;"), std::string::npos)
        << body;
    EXPECT_NE(body.find("height:calc( 100% + 4px + 4px );}"), std::string::npos) << body;

    const std::string_view colours[] = {"rgba(1,2,3,1)", "5", "6", "transparent", "7", "8"};
    const std::string row = compactCss(zad::base::substituteArgs(Poker::utils::chatViewRowStyleTemplate(), colours, 6));
    EXPECT_NE(row.find("chatMessageItemEven{display:block;background-color:rgba(1,2,3,1);padding-left:5px;"
                       "padding-right:6px;"),
              std::string::npos)
        << row;
    EXPECT_NE(row.find("chatMessageItemOdd{display:block;background-color:transparent;padding-left:7px;"
                       "padding-right:8px;"),
              std::string::npos)
        << row;
}

TEST_F(ChatViewResourcesTest, AMissingResourceGivesEmptyTextAndADebugLine)
{
    // Qt takes the message handler as a plain function pointer, so the lambda cannot capture
    // anything and needs a static to write to. Clearing it keeps a repeated run of the test from
    // seeing old lines.
    static std::vector<std::string> messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString& text) {
        if (type == QtDebugMsg)
            messages.push_back(text.toStdString());
    });
    const CStringUtf8 text = Poker::utils::readChatViewResource("ChatViewMissing.css");
    // The earlier handler goes back before the checks, so that output from here on takes its usual
    // way.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"could not open ChatViewMissing.css"});
}

TEST_F(ChatViewResourcesTest, LoadingReadsTheTemplatesAndWritesAMissingScriptOwnerOnly)
{
    // Makes sure that the file compared below was written by this load and was not there already.
    ASSERT_FALSE(QFile::exists(scriptPath));
    Poker::utils::loadChatViewTemplates();
    EXPECT_EQ(str(Poker::utils::chatViewPageTemplate()), str(Poker::utils::readChatViewResource("ChatViewTemplate.html")));
    EXPECT_FALSE(Poker::utils::chatViewRowStyleTemplate().empty());
    EXPECT_FALSE(Poker::utils::chatViewScrollBarStyleTemplate().empty());
    EXPECT_EQ(str(Poker::utils::chatViewScriptPath()), scriptPath.toStdString());
    EXPECT_EQ(fileBytes(scriptPath), compiledScript());
    // Masks out the bits that must not be set: all access for group and others shown here, and
    // execution by the owner. An empty result means that none of them is set.
    EXPECT_EQ(QFileInfo(scriptPath).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                     QFile::WriteOther | QFile::ExeOwner),
              QFile::Permissions());
    EXPECT_TRUE(Poker::utils::chatViewScriptIsCurrent());
    const auto names = lines(script);
    EXPECT_EQ(names.front(), "function chatViewMessagesParent() {");
}

TEST_F(ChatViewResourcesTest, AnAlteredScriptIsWrittenAgain)
{
    struct Case
    {
        const char* label;
        QByteArray content;
    };
    // The last two contents differ from the compiled script only by an added tail or by one
    // missing byte at the end, so comparing just a common beginning would accept them.
    const Case cases[] = {
        {"foreign", QByteArray("function addChatMessageItem() { location = 'http://example.invalid/'; }")},
        {"empty", QByteArray()},
        {"longer", compiledScript() + "\nalert( 1 );\n"},
        {"shorter", compiledScript().left(compiledScript().size() - 1)},
    };
    for (const Case& c : cases)
    {
        // Removes the file of the previous case, so that each one starts from a newly created
        // file. The inner block then closes it, which puts its content on disk before it is
        // checked.
        QFile::remove(scriptPath);
        {
            QFile file(scriptPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
            // Opens the file to others on purpose: the check after the load shows that writing it
            // again narrows the permissions as well as restoring the content.
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        }
        EXPECT_FALSE(Poker::utils::chatViewScriptIsCurrent()) << c.label;
        Poker::utils::loadChatViewTemplates();
        EXPECT_EQ(fileBytes(scriptPath), compiledScript()) << c.label;
        EXPECT_EQ(QFileInfo(scriptPath).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions())
            << c.label;
    }
}

TEST_F(ChatViewResourcesTest, AnUnwritableScriptPathIsReportedAndLogged)
{
    // Comes before the load, because lines logged earlier would not reach the buffer.
    captureChatLog();
    // A folder in the script's place: no file can be written there, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(scriptPath + "/inside"));
    std::vector<zad::base::logging::reporter::CValue> events;
    {
        zad::test::CapturedReports reports;
        Poker::utils::loadChatViewTemplates();
        // Copied out while the capture still exists, as the block's end destroys it.
        events = reports.events();
    }
    // A script that cannot be written does not stop the templates from being loaded.
    EXPECT_FALSE(Poker::utils::chatViewPageTemplate().empty());
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].get("message"), nullptr);
    EXPECT_EQ(events[0].get("message")->asString(), "Error writing");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->get("Filename"), nullptr);
    EXPECT_EQ(extra->get("Filename")->asString(), scriptPath.toStdString());
    ASSERT_NE(extra->get("error"), nullptr);
    // The wording of the error depends on the system, so it is taken from the report and then
    // looked for in the log line, which ties the two together.
    const std::string error = extra->get("error")->asString().c_str();
    EXPECT_FALSE(error.empty());
    const std::string log = g_buffer.load()->take().c_str();
    EXPECT_NE(log.find("Error writing " + scriptPath.toStdString() + ", error: " + error), std::string::npos) << log;
    // The folder is still in place, so the failed write did not clear the path.
    EXPECT_TRUE(QFileInfo(scriptPath).isDir());
}

}  // namespace

}  // namespace zad_chat_view_resources_test
