#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QString>

#include "app/single_instance_guard.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"

namespace Poker::cc
{

// The innermost base of the application managers of the client and the loader: the single-
// instance check, the Qt names that decide where settings live, the application, data and
// content folders, the copy of the installed content, the strings, the locale and the fonts.
// Everything runs on the GUI thread during start-up and shutdown.
class CCoreSimpleAppManager : private zad::base::NoCopy
{
public:
    static constexpr const char* kApplicationName = "Vantor Poker";
    static constexpr const char* kOrganizationName = "VantorPoker";
    static constexpr const char* kBuildRevision = "158317";
    static constexpr const char* kLastRunningRevisionKey = "LastRunningRevision";

    // Sets the Qt application and organisation names. An empty application folder means the
    // program's own; an empty runtime folder the user's (both given by tests).
    explicit CCoreSimpleAppManager(const zad::base::CStringUtf8& applicationDir = zad::base::CStringUtf8(),
                                   const QString& runtimeFolder = CSingleInstanceGuard::defaultRuntimeFolder());
    virtual ~CCoreSimpleAppManager();

    virtual bool isPortraitLayout() const;
    // False, with nothing created, when another client runs (its window is asked to come
    // forward). Folder and content failures raise EOSError; a missing "Loader.ini" in the content
    // raises EIncorrectVersionError. The second argument is for the derived managers.
    virtual bool startApp(bool installContent, int dataModelFlag);
    virtual void stopApp();
    virtual void registerRunningInstance(std::uint32_t windowId);
    virtual void loadLocale();
    virtual void saveLocale();
    virtual void removeContentFolder();
    virtual void installContent();
    // Run by startApp once the data folder exists, before anything else of the installation is
    // read: the loader finishes an installation that was cut short there; the client, which
    // never starts on one (startClient), does nothing.
    virtual void finishInterruptedInstall() {}
    virtual void loadSoundSettings() {}
    // Logs to "logs/log.txt" of the crash files folder (log_files.h); a failure is a Qt warning.
    virtual void initLogging();
    virtual void loadStrings();
    virtual void loadFonts();
    virtual void loadSkins() {}

    void setLayoutOrientation(int orientation);
    // 1 portrait, 2 landscape; 0 before the first layout.
    int layoutOrientation() const noexcept { return m_layoutOrientation; }
    void setLayoutOverride(int layoutOverride) { m_layoutOverride = layoutOverride; }
    // 1 portrait, 2 landscape forced; 0 when the layout follows the windows.
    int layoutOverride() const noexcept { return m_layoutOverride; }

    // Deletes stray pages in the data folder, drops "fonts/" once per new build and copies the
    // installed content into the content folder.
    void updateLocalContent();
    // Which of the target's files a content copy replaces: those older than the source's, none
    // (only missing files are added), or all.
    enum class ContentCopy
    {
        kOlder,
        kMissing,
        kAll,
    };
    // Copies the source tree into the target where the target's file is missing or, by `copy`,
    // replaced.
    void checkAndInstallFolder(const zad::base::CStringUtf8& source, const zad::base::CStringUtf8& target,
                               ContentCopy copy = ContentCopy::kOlder);
    // How the installed content goes into the content folder. Where both version lists
    // ("Loader.ini") carry a "Serial" of "Version", the serials decide, never the files' dates: an
    // update of the same or a higher serial keeps every file of its own (only what is missing is
    // added), and a program installed with a higher serial replaces the whole content. Otherwise
    // the newer file wins.
    static ContentCopy contentCopyFor(const zad::base::CStringUtf8& installedContent,
                                      const zad::base::CStringUtf8& content);
    static void changeFileModificationTime(const zad::base::CStringUtf8& path, const QDateTime& time);

    // Folders, each ending in "/".
    zad::base::CStringUtf8 applicationDirPath() const { return m_applicationDir; }
    zad::base::CStringUtf8 appDataPath() const;
    zad::base::CStringUtf8 contentPath() const;
    zad::base::CStringUtf8 installedContentPath() const;

    CSingleInstanceGuard& instanceGuard() noexcept { return m_guard; }
    const std::vector<std::pair<int, zad::base::CStringUtf8>>& loadedFonts() const noexcept { return m_fonts; }

private:
    // Makes the data folder (the owner's alone when it is not the program's folder); raises
    // EOSError "Cannot create <folder>".
    void ensureDataFolder() const;

    zad::base::CStringUtf8 m_applicationDir;
    int m_layoutOrientation = 0;
    int m_layoutOverride = 0;
    std::vector<std::pair<int, zad::base::CStringUtf8>> m_fonts;
    CSingleInstanceGuard m_guard;
};

// The per-user data folder ("/" at the end): Qt's local application-data folder for the
// application and organisation names, or the program's folder when there is none.
zad::base::CStringUtf8 getAppDataPath();
// Data folder + "tmp-image.jpeg".
zad::base::CStringUtf8 getTempImagePath();

}  // namespace Poker::cc
