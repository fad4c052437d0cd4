/*
 * Prepares an installation for use: it settles the application, data and content folders, brings
 * the content copy up to date and loads strings, locale and fonts. startApp() runs these steps in
 * a fixed order, after checking that no other client is running. updateLocalContent() chooses a
 * copy mode by comparing version serials, and checkAndInstallFolder() applies it through the whole
 * folder tree. Folder paths end in a slash, and file names are appended to them directly.
 */
#include "app/core_simple_app_manager.h"

#include <exception>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include "app/instance_hand_over.h"
#include "app/settings_files.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/system/paths.h"
#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "services/settings.h"
#include "services/update_file_list.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

void logInfo(const char* text)
{
    if (managerLogger().level() <= logging::kLevelInfo)
        managerLogger().log(logging::kLevelInfo, text);
}

QString coreSimpleManagerQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

using Poker::common::fromQString;

CStringUtf8 withSlash(CStringUtf8 path)
{
    // The size is tested first, since the index of the last character would wrap around for an
    // empty text. "/opt/app" becomes "/opt/app/", a path that already ends in a slash is
    // unchanged, and an empty one becomes "/".
    if (path.size() == 0 || path.c_str()[path.size() - 1] != '/')
        path.append("/");
    return path;
}

std::uint32_t revisionNumber(const QString& text)
{
    bool ok = false;
    const std::uint32_t value = text.trimmed().toUInt(&ok);
    // Text that is no number counts as revision 0, the same as a revision never stored.
    return ok ? value : 0;
}

void ensureFolder(const CStringUtf8& path)
{
    if (!zad::base::system::createDirectories(path))
    {
        CStringUtf8 message("Cannot create ");
        message += path;
        throw zad::base::EOSError(message);
    }
}

}  // namespace

void CCoreSimpleAppManager::ensureDataFolder() const
{
    const CStringUtf8 data = appDataPath();
    // Without a data location of its own the program keeps its files in its own folder, which
    // it did not make for them and leaves as it is.
    if (data == m_applicationDir)
    {
        ensureFolder(data);
        return;
    }
    // The data folder holds the crash records, their archives and the logs: it is the owner's
    // alone, and one an older version made is tightened.
    if (!zad::base::system::createPrivateDirectory(data))
    {
        CStringUtf8 message("Cannot create ");
        message += data;
        throw zad::base::EOSError(message);
    }
    zad::base::system::tightenPrivateDirectory(data);
}

CCoreSimpleAppManager::CCoreSimpleAppManager(const CStringUtf8& applicationDir, const QString& runtimeFolder)
    : m_guard(runtimeFolder)
{
    // Both names go into the path that QStandardPaths builds, so they have to be set before
    // appDataPath() is first called; otherwise it would name a different folder.
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationName));
    QCoreApplication::setOrganizationName(QString::fromUtf8(kOrganizationName));
    // Stored with its slash, so that ensureDataFolder() can compare it directly with the result of
    // appDataPath().
    m_applicationDir = withSlash(applicationDir.size() != 0 ? applicationDir
                                                            : fromQString(QCoreApplication::applicationDirPath()));
}

CCoreSimpleAppManager::~CCoreSimpleAppManager() = default;

CStringUtf8 CCoreSimpleAppManager::appDataPath() const
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return withSlash(location.isEmpty() ? m_applicationDir : fromQString(location));
}

// Follows the same rule as the member appDataPath(), but falls back to the folder reported by Qt.
// The two differ if the manager was given another application folder and there is no data
// location.
CStringUtf8 getAppDataPath()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return withSlash(fromQString(location.isEmpty() ? QCoreApplication::applicationDirPath() : location));
}

CStringUtf8 getTempImagePath()
{
    CStringUtf8 path = getAppDataPath();
    path.append("tmp-image.jpeg");
    return path;
}

// The working copy of the content in the data folder, which the program reads;
// installedContentPath() is the source it is filled from.
CStringUtf8 CCoreSimpleAppManager::contentPath() const
{
    CStringUtf8 path = appDataPath();
    path.append("content/");
    return path;
}

CStringUtf8 CCoreSimpleAppManager::installedContentPath() const
{
    CStringUtf8 path = m_applicationDir;
    path.append("content/");
    return path;
}

bool CCoreSimpleAppManager::isPortraitLayout() const
{
    // A forced layout wins over the measured one: override 2 with orientation 1 is not portrait.
    // With neither set, both are 0 and the answer is false.
    if (m_layoutOverride != 0)
        return m_layoutOverride == 1;
    return m_layoutOrientation == 1;
}

void CCoreSimpleAppManager::setLayoutOrientation(int orientation)
{
    if (orientation != m_layoutOrientation)
        m_layoutOrientation = orientation;
}

// False means only that another client is running; failures leave as exceptions. The order of the
// steps matters, because later ones read folders and files that earlier ones put in place.
bool CCoreSimpleAppManager::startApp(bool installContent, int /*dataModelFlag*/)
{
    // Another client runs: it has been asked to come forward, and this one ends with
    // kAnotherClientExitCode.
    if (handOverToRunningClient(m_guard) != 0)
        return false;
    try
    {
        ensureFolder(m_applicationDir);
        ensureDataFolder();
        finishInterruptedInstall();
        loadSoundSettings();
        // The parameter decides only whether content is copied. The check that the content is
        // complete runs in either case.
        if (installContent)
            updateLocalContent();
        initLogging();
        // Has to precede the content check, whose error message is taken from the string bundle.
        loadStrings();
        // The explicit this is needed because the bool parameter of the same name hides the
        // method.
        this->installContent();
        loadFonts();
        loadSkins();
        logInfo("The simple app manager has been started.");
        return true;
    }
    catch (const std::exception& error)
    {
        // Goes to Qt's warning output, since the failure may have happened before initLogging().
        qWarning("CCoreSimpleAppManager::startApp(): error starting Poker subsystem: %s", error.what());
        throw;
    }
}

void CCoreSimpleAppManager::stopApp()
{
    logInfo("The simple app manager is being stopped");
    m_fonts.clear();
}

void CCoreSimpleAppManager::registerRunningInstance(std::uint32_t windowId)
{
    // The mutex first: whoever reads the published window may take the client for running.
    m_guard.createMutex();
    m_guard.publishWindow(windowId);
}

void CCoreSimpleAppManager::loadLocale()
{
    CStringUtf8 ini = contentPath();
    ini.append(kClientIniName);
    // The qualified name picks the free function; a plain loadLocale would find this method first.
    // saveLocale() and loadFonts() do the same.
    Poker::cc::loadLocale(ini, defaultLanguageCodes());
}

void CCoreSimpleAppManager::saveLocale()
{
    CStringUtf8 ini = contentPath();
    ini.append(kClientIniName);
    Poker::cc::saveLocale(ini);
}

void CCoreSimpleAppManager::loadStrings()
{
    {
        ::CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        // The lock covers only the loading of the bundle; the inner block releases it before
        // loadLocale() runs.
        zad::base::CCriticalSectionLock lock(holder.lock);
        CStringUtf8 path = contentPath();
        path.append(kStringsFileName);
        holder.bundle.load(path);
    }
    loadLocale();
}

void CCoreSimpleAppManager::loadFonts()
{
    auto loaded = Poker::cc::loadFonts();
    // Appended, not replaced, so fonts already recorded stay in the list until stopApp() clears
    // it.
    m_fonts.insert(m_fonts.end(), loaded.begin(), loaded.end());
}

void CCoreSimpleAppManager::removeContentFolder()
{
    QDir content(coreSimpleManagerQt(contentPath()));
    if (content.exists())
        content.removeRecursively();
}

void CCoreSimpleAppManager::installContent()
{
    // Copies nothing, despite the name: the version list serves as the mark of usable content. If
    // it is missing, the start ends with a text asking for a new installation.
    if (!QFileInfo(coreSimpleManagerQt(contentPath()) + QString::fromUtf8(kLoaderIniName)).isFile())
    {
        const CStringUtf8 message = ::CStringBundle::getGlobalTextWithArgs<CStringUtf8>(
            "common-string.ask-install-new-version", CStringUtf8(kApplicationName));
        throw zad::base::EIncorrectVersionError(message);
    }
}

// Must run after the data folder exists and before installContent(), which checks the result. A
// missing source folder gives only a warning here, so on a first start it is that later check that
// fails.
void CCoreSimpleAppManager::updateLocalContent()
{
    const QString data = coreSimpleManagerQt(appDataPath());
    // Stray pages directly in the data folder go at every start.
    const QFileInfoList entries = QDir(data).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
    {
        // Lower case lets "PAGE.HTML" match too. The suffix is the part after the last dot, so
        // "a.min.js" is removed as well. Subfolders are not searched.
        const QString suffix = entry.suffix().toLower();
        if (suffix == QLatin1String("html") || suffix == QLatin1String("js"))
            QFile::remove(entry.absoluteFilePath());
    }
    const bool contentExisted = QFileInfo(coreSimpleManagerQt(contentPath())).isDir();

    const std::uint32_t build = revisionNumber(QString::fromUtf8(kBuildRevision));
    CSettings store;
    // On a first start nothing is stored, so the value is 0 and differs from the build.
    const std::uint32_t last = revisionNumber(coreSimpleManagerQt(store.getString(kLastRunningRevisionKey, "0")));
    // Any difference counts, a step back to a lower revision included. The fonts folder is then
    // dropped once, and the stored revision keeps the next start from doing it again.
    if (build != last)
    {
        store.setString(kLastRunningRevisionKey, kBuildRevision);
        QDir fonts(data + QStringLiteral("fonts/"));
        if (fonts.exists())
            fonts.removeRecursively();
    }
    if (!contentExisted)
        ensureFolder(contentPath());
    // An installed update is never undone by the older copies that came with the program, nor
    // mixed with them: the version lists decide, not the files' dates.
    checkAndInstallFolder(installedContentPath(), contentPath(), contentCopyFor(installedContentPath(), contentPath()));
}

// With serial 130 installed and 125 in the content folder the result is kAll. With 120 or 125
// installed against 125 it is kMissing, so an equal serial keeps the existing files.
CCoreSimpleAppManager::ContentCopy CCoreSimpleAppManager::contentCopyFor(const CStringUtf8& installedContent,
                                                                        const CStringUtf8& content)
{
    // Reads "Serial" from the "Version" section of a folder's list. It returns false if the file,
    // the section or the entry is absent, and the serial is then not used.
    const auto serialOf = [](const CStringUtf8& folder, std::int32_t& serial)
    {
        UpdateSectionMap files;
        UpdateSectionMap versions;
        CStringUtf8 path(folder);
        path.append(kLoaderIniName);
        if (!QFileInfo(coreSimpleManagerQt(path)).isFile() || !CUpdateFileList::readUpdateFileList(path, files, versions))
            return false;
        const auto section = versions.find(CStringUtf8("Version"));
        if (section == versions.end())
            return false;
        const auto found = section->second.find(CStringUtf8("Serial"));
        if (found == section->second.end())
            return false;
        serial = found->second;
        return true;
    };
    std::int32_t installed = 0;
    std::int32_t current = 0;
    // One unreadable serial is enough to fall back to file dates. An empty content folder on a
    // first start ends here too, which does no harm: a missing file is copied in any mode.
    if (!serialOf(installedContent, installed) || !serialOf(content, current))
        return ContentCopy::kOlder;
    return current >= installed ? ContentCopy::kMissing : ContentCopy::kAll;
}

// Works through one folder level and calls itself for subfolders with the same mode. Files that
// exist only in the target are never visited and so stay, even with kAll.
void CCoreSimpleAppManager::checkAndInstallFolder(const CStringUtf8& source, const CStringUtf8& target,
                                                  ContentCopy copy)
{
    const QString sourcePath = coreSimpleManagerQt(source);
    const QString targetPath = coreSimpleManagerQt(target);
    // Only a warning, so the caller goes on with the content it already has.
    if (!QFileInfo(sourcePath).isDir())
    {
        qWarning("CAppManager::checkAndInstallFolder(): source content path does not exist (%s)", source.c_str());
        return;
    }
    // Links are neither followed in the source nor written through in the target: content stays
    // inside its folders.
    const QFileInfoList entries =
        QDir(sourcePath).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        const QString to = targetPath + name;
        const QFileInfo existing(to);
        // The link itself is removed, not what it points to, and a real file or folder takes its
        // place below.
        if (existing.isSymLink())
            QFile::remove(to);
        if (entry.isDir())
        {
            if (!QFileInfo(to).isDir())
                ensureFolder(fromQString(to));
            // The slashes are added because the next level joins its names directly to the target
            // path.
            checkAndInstallFolder(fromQString(entry.absoluteFilePath() + QLatin1Char('/')), fromQString(to + QLatin1Char('/')), copy);
            continue;
        }
        // Looked up afresh, because the link that "existing" described may just have been removed.
        const QFileInfo current(to);
        if (current.exists() && copy == ContentCopy::kMissing)
            continue;
        if (current.exists() && copy == ContentCopy::kAll)
        {
            // QFile::copy() does not overwrite, so the old file has to go first; the same holds
            // for the removal below.
            QFile::remove(to);
        }
        else if (current.exists())
        {
            // Times are compared in whole seconds: a source at 12:00:05.900 and a target at
            // 12:00:05.000 count as equal, and the target stays. It also stays when either time is
            // invalid.
            const QDateTime sourceTime = entry.lastModified();
            const QDateTime targetTime = current.lastModified();
            if (!sourceTime.isValid() || !targetTime.isValid() ||
                targetTime.toSecsSinceEpoch() >= sourceTime.toSecsSinceEpoch())
                continue;
            QFile::remove(to);
        }
        // One failed copy ends the whole run with an exception, and files copied before it remain
        // in place.
        if (!QFile::copy(entry.absoluteFilePath(), to))
        {
            qWarning("CAppManager::checkAndInstallFolder: cannot copy!");
            CStringUtf8 message("Cannot copy ");
            message += fromQString(entry.absoluteFilePath());
            message.append(" to\n");
            message += fromQString(to);
            throw zad::base::EOSError(message);
        }
        // The copy takes over the source's time. If it kept the time of copying, it could look
        // newer than a source file delivered later, and kOlder would then skip that file.
        changeFileModificationTime(fromQString(to), entry.lastModified());
    }
}

void CCoreSimpleAppManager::changeFileModificationTime(const CStringUtf8& path, const QDateTime& time)
{
    if (!time.isValid())
    {
        qWarning("CCoreSimpleAppManager::changeFileModificationTime: cannot change file time of %s: src time is "
                 "invalid!",
                 path.c_str());
        return;
    }
    const QFileInfo info(coreSimpleManagerQt(path));
    const QDateTime current = info.lastModified();
    // When the second already matches, the file is not opened at all.
    if (!current.isValid() || current.toSecsSinceEpoch() == time.toSecsSinceEpoch())
        return;
    // The times can be set only on an open file, hence the opening for writing although no content
    // changes.
    QFile file(coreSimpleManagerQt(path));
    // The access time is set to the same moment.
    const bool done = file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime) &&
                      file.setFileTime(time, QFileDevice::FileAccessTime);
    // A wrong time does not spoil the copied content, so this is a warning and not an exception.
    if (!done)
        qWarning("CCoreSimpleAppManager::changeFileModificationTime: cannot change file time of %s", path.c_str());
}

}  // namespace Poker::cc
