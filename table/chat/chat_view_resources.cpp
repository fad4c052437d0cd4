/*
 * Reads the chat page's templates and script out of the compiled-in Qt resources and keeps the
 * script file on disk equal to the compiled-in one. loadChatViewTemplates drives the work: it
 * refills the shared Templates instance behind the four accessors, then compares the script file
 * byte by byte and rewrites it when it differs. Resource reads go through readChatViewResource,
 * which registers the bundle first. A failed write is caught inside writeScript and becomes a
 * report and a log line, so the templates already read stay usable.
 */
#include "table/chat/chat_view_resources.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QMessageLogger>
#include <QTextStream>

#include <cstring>
#include <exception>

#include "app/core_simple_app_manager.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/system/file.h"

// The resource bundle's initialiser lives in the global namespace.
static void initChatViewResources()
{
    Q_INIT_RESOURCE(chat_view);
}

namespace Poker::utils
{
namespace
{

using zad::base::CStringUtf8;

const char kScriptName[] = "ChatViewScript.js";

zad::base::logging::CLogger g_viewResourcesLogger("Client.Table.WebChat");

struct Templates
{
    CStringUtf8 page;
    CStringUtf8 body;
    CStringUtf8 row;
    CStringUtf8 scrollBar;
};

// One instance serves the whole process, so a reference taken from an accessor stays valid across
// reloads while the text behind it changes.
Templates& templates()
{
    static Templates instance;
    return instance;
}

void initResources()
{
    static const bool done = [] {
        initChatViewResources();
        return true;
    }();
    (void)done;
}

CStringUtf8 fromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The file's bytes when it holds at most `limit` bytes; false when it cannot be read or is longer.
bool readSmallFile(const QString& path, qint64 limit, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than the limit is requested, which reveals a longer file without reading it
    // all: with limit 10, a 5000-byte file yields 11 bytes and fails the test below.
    content = file.read(limit + 1);
    return content.size() <= limit;
}

void writeScript(const CStringUtf8& path, const CStringUtf8& script)
{
    try
    {
        // A file left by an earlier version or altered since keeps its own permissions when
        // truncated: start from a new, owner-only file.
        QFile::remove(QString::fromUtf8(path.c_str(), static_cast<int>(path.size())));
        zad::base::system::CFile file;
        // Binary mode keeps line ends as they stand in the script; translated ones would make the
        // byte comparison in chatViewScriptIsCurrent fail.
        file.open(path,
                  zad::base::system::CFile::kWriteOnly | zad::base::system::CFile::kCreate |
                      zad::base::system::CFile::kTruncate | zad::base::system::CFile::kBinary |
                      zad::base::system::CFile::kNoFollow,
                  zad::base::system::CFile::kPermRead | zad::base::system::CFile::kPermWrite |
                      zad::base::system::CFile::kPermOwnerOnly);
        std::size_t written = 0;
        // A write may take fewer bytes than offered, so the loop resumes after the accepted part;
        // a step of zero raises, because the loop would otherwise not end.
        while (written < script.size())
        {
            const std::size_t step = file.write(script.c_str() + written, script.size() - written);
            if (step == 0)
                throw zad::base::EOSError("Short write");
            written += step;
        }
        file.close();
    }
    catch (const std::exception& e)
    {
        {
            zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
            report.message() += "Error writing";
            addCrashReportField(addCrashReportField(report, "Filename", path), "error", e.what());
        }
        if (g_viewResourcesLogger.level() <= zad::base::logging::kLevelError)
        {
            CStringUtf8 line("Error writing ");
            line += path;
            line.append(", error: ");
            line.append(e.what());
            g_viewResourcesLogger.log(zad::base::logging::kLevelError, line.c_str());
        }
    }
}

}  // namespace

const CStringUtf8& chatViewPageTemplate()
{
    return templates().page;
}

const CStringUtf8& chatViewBodyStyleTemplate()
{
    return templates().body;
}

const CStringUtf8& chatViewRowStyleTemplate()
{
    return templates().row;
}

const CStringUtf8& chatViewScrollBarStyleTemplate()
{
    return templates().scrollBar;
}

CStringUtf8 readChatViewResource(const char* name)
{
    initResources();
    QFile file(QStringLiteral(":/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        QMessageLogger().debug("could not open %s", name);
        return CStringUtf8();
    }
    QTextStream stream(&file);
    // Without an explicit codec the stream could decode by the system locale and garble non-ASCII
    // text.
    stream.setCodec("UTF-8");
    return fromQString(stream.readAll());
}

CStringUtf8 chatViewScriptPath()
{
    // No separator is inserted here, so the folder path has to end with one already.
    CStringUtf8 path = Poker::cc::getAppDataPath();
    path.append(kScriptName);
    return path;
}

bool chatViewScriptIsCurrent()
{
    const CStringUtf8 script = readChatViewResource(kScriptName);
    const CStringUtf8 path = chatViewScriptPath();
    QByteArray content;
    if (!readSmallFile(QString::fromUtf8(path.c_str(), static_cast<int>(path.size())),
                       static_cast<qint64>(script.size()), content))
        return false;
    // The sizes are compared first because readSmallFile also accepts shorter files, and memcmp
    // must not read past their content.
    return static_cast<std::size_t>(content.size()) == script.size() &&
           std::memcmp(script.c_str(), content.constData(), script.size()) == 0;
}

void loadChatViewTemplates()
{
    Templates& texts = templates();
    texts.page = readChatViewResource("ChatViewTemplate.html");
    texts.body = readChatViewResource("ChatViewBodyStyleTemplate.css");
    texts.row = readChatViewResource("ChatViewMessageItemStyleTemplate.css");
    texts.scrollBar = readChatViewResource("ChatViewMobileScrollBarStyleTemplate.css");

    if (chatViewScriptIsCurrent())
        return;
    const CStringUtf8 script = readChatViewResource(kScriptName);
    // The text is empty when the resource could not be opened; a script file already on disk is
    // then left as it is.
    if (script.empty())
        return;
    writeScript(chatViewScriptPath(), script);
}

}  // namespace Poker::utils
