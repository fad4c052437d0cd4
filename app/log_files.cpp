/*
 * Sets up the file log in the user's data folder and keeps the logs of earlier runs. initLogging
 * builds the folder path; configureFileLogging prepares the folder, registers the logging manager
 * and applies a generated XML text. rotateLogFiles has to run before that: the configuration
 * empties log.txt on opening, and the last run's log would be lost.
 */
#include "app/log_files.h"

#include <sys/stat.h>

#include <exception>

#include <QFile>
#include <QString>
#include <QtGlobal>

#include "app/core_simple_app_manager.h"
#include "base/config/configurator.h"
#include "base/exception.h"
#include "base/logging/logging_manager.h"
#include "base/system/paths.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

QString logFilesQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

zad::base::config::CConfigurator& getConfigurator()
{
    return zad::base::config::CConfigurator::instance();
}

CStringUtf8 crashFilesFolder(const CCoreSimpleAppManager& manager)
{
    return manager.appDataPath();
}

// The name is appended as it is, so `filesFolder` has to end with "/".
CStringUtf8 logFolderPath(const CStringUtf8& filesFolder)
{
    CStringUtf8 path(filesFolder);
    path.append(kLogFolderName);
    return path;
}

CStringUtf8 logFilePath(const CStringUtf8& logFolder, const char* suffix)
{
    CStringUtf8 path(logFolder);
    path.append("/log");
    path.append(suffix);
    path.append(".txt");
    return path;
}

void rotateLogFiles(const CStringUtf8& logFolder)
{
    static const char* const kSuffixes[] = {"3", "2", "1", ""};
    // Works from the oldest down, so each file has moved on before its name is needed: log2 to
    // log3, log1 to log2, then log to log1. The other order would carry the newest log through all
    // the names. The bound stops one short because each step also reads the next suffix.
    for (std::size_t i = 0; i + 1 < sizeof kSuffixes / sizeof kSuffixes[0]; ++i)
    {
        const QString target = logFilesQt(logFilePath(logFolder, kSuffixes[i]));
        const QString source = logFilesQt(logFilePath(logFolder, kSuffixes[i + 1]));
        // QFile::rename does not overwrite, so the target has to go first; it goes even when there
        // is no source to replace it.
        if (QFile::exists(target))
            QFile::remove(target);
        if (QFile::exists(source) && !QFile::rename(source, target))
            QFile::copy(source, target);
        // Logs of older versions were open to every user; kept ones are the owner's alone.
        if (QFile::exists(target))
            ::chmod(QFile::encodeName(target).constData(), 0600);
    }
}

CStringUtf8 loggingConfigText(const CStringUtf8& logFile)
{
    // The "logging" element under the root corresponds to kLoggingItemPath, and the appender's
    // name has to match the "appenders" attribute.
    zad::base::xml::CXmlWriter writer;
    writer.writeStartElement("config");
    writer.writeStartElement("logging");
    writer.writeAttribute("level", "info");
    writer.writeAttribute("appenders", "main");
    writer.writeStartElement("appender");
    writer.writeAttribute("name", "main");
    writer.writeAttribute("type", "file");
    writer.writeAttribute("file-name", logFile);
    writer.writeAttribute("truncate", "true");
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndElement();
    return writer.text();
}

void configureFileLogging(const CStringUtf8& logFolder)
{
    // The logs are the owner's alone, and so is their folder (one an older version made is
    // tightened).
    if (!zad::base::system::createPrivateDirectory(logFolder))
    {
        CStringUtf8 message("Cannot create ");
        message += logFolder;
        throw zad::base::EOSError(message);
    }
    zad::base::system::tightenPrivateDirectory(logFolder);
    auto& configurator = getConfigurator();
    auto& manager = zad::base::logging::CLoggingManager::instance();
    bool registered = false;
    // Items are matched by address, so a second call configures again without registering the
    // manager twice.
    for (const auto& item : configurator.items())
        registered = registered || item.item == &manager;
    if (!registered)
        configurator.addItem(kLoggingItemName, kLoggingItemPath, &manager, false, false);
    zad::base::xml::CXmlDocument document;
    document.parse(loggingConfigText(logFilePath(logFolder, "")));
    configurator.configure(document.root());
}

void CCoreSimpleAppManager::initLogging()
{
    // A std::exception ends here as a warning, so a log that cannot be set up does not stop the
    // start.
    try
    {
        configureFileLogging(logFolderPath(crashFilesFolder(*this)));
    }
    catch (const std::exception& error)
    {
        qWarning("CAppManager::initLogging(): error configuring logging subsystem: %s", error.what());
    }
}

}  // namespace Poker::cc
