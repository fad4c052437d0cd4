/*
 * Loads what the client needs before it can show text: the strings, their language and the fonts.
 * loadStrings fills the global string bundle and then calls loadLocale, which passes the stored
 * setting through chooseLocale and puts the result in the bundle's suffix; saveLocale writes the
 * language back. The bundle is shared, so its loading and its suffix change happen under the
 * holder's lock. loadFonts works on its own and reports through the same logger.
 */
#include "app/settings_files.h"

#include <algorithm>

#include <QDirIterator>
#include <QFontDatabase>
#include <QString>

#include "base/critical_section.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/core/string_bundle.h"
#include "services/settings.h"

namespace Poker::cc
{

using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

logging::CLogger& managerLogger()
{
    // A function-local static is built on the first call, so code running before main in another
    // source file also gets a finished logger.
    static logging::CLogger logger("CC.CoreSimpleAppManager");
    return logger;
}

namespace
{

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const logging::CLogger& g_managerLogger = managerLogger();

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Changes A to Z only, independent of the process locale; bytes of multi-byte characters pass
// through unchanged.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::vector<CStringUtf8> defaultLanguageCodes()
{
    // The order matters: chooseLocale takes the first match and falls back to the first entry,
    // which is the empty code for English.
    return {"", "ru", "ge", "cz", "de", "es", "it", "pt", "ms", "zh", "fa", "tr"};
}

// With the default table, " DE-at " is trimmed to "DE-at", cut to "DE", lower-cased to "de" and
// matched; "ka_GE" becomes "ka" and answers "ge"; "en-US" answers the empty code. "xx" keeps the
// current suffix if the table has it.
CStringUtf8 chooseLocale(const CStringUtf8& stored, const std::vector<CStringUtf8>& codes,
                         const CStringUtf8& currentSuffix)
{
    std::string value(stored.c_str(), stored.size());
    const auto first = std::find_if_not(value.begin(), value.end(), isSpace);
    const auto last = std::find_if_not(value.rbegin(), value.rend(), isSpace).base();
    // For a text of spaces alone, first is the end and last the beginning, so the comparison
    // yields an empty value instead of an inverted range.
    value = first < last ? std::string(first, last) : std::string();
    if (value.size() >= 3)
        value.resize(2);
    value = lowerAscii(value);

    // An empty setting skips the matching and stays empty, which means English, not the current
    // language.
    if (!value.empty())
    {
        bool matched = false;
        for (const CStringUtf8& code : codes)
        {
            const std::string lower = lowerAscii(std::string(code.c_str(), code.size()));
            if (lower == value || (lower.empty() && value == "en") || (lower == "ge" && value == "ka"))
            {
                // The table's own spelling is taken, because the final check compares exactly,
                // including case.
                value.assign(code.c_str(), code.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            value.assign(currentSuffix.c_str(), currentSuffix.size());
    }
    // The current suffix may itself be "en"; it is turned into the empty code before the table is
    // checked.
    if (value == "en")
        value.clear();
    // This catches a current suffix that the table lacks. An empty table gives the empty code.
    const bool known = std::any_of(codes.begin(), codes.end(),
                                   [&value](const CStringUtf8& code) { return value == code.c_str(); });
    if (!known)
        value = codes.empty() ? std::string() : std::string(codes.front().c_str(), codes.front().size());
    return CStringUtf8(value.c_str());
}

void loadLocale(const CStringUtf8& clientIniPath, const std::vector<CStringUtf8>& codes)
{
    // The setting is read before the lock is taken, so other users of the bundle do not wait for
    // the file.
    CStringUtf8 stored;
    {
        Poker::cc::CSettings settings(clientIniPath);
        stored = settings.getString(kLocaleKey, kDefaultLocale);
    }
    ::CStringBundleHolder& holder = ::CStringBundle::globalInstance();
    CCriticalSectionLock lock(holder.lock);
    // The old suffix is an input to the choice, so reading and replacing it must share one lock.
    holder.suffix = chooseLocale(stored, codes, holder.suffix);
}

void saveLocale(const CStringUtf8& clientIniPath)
{
    // English is stored as the empty text, which chooseLocale reads back as English just like
    // "en".
    const CStringUtf8 suffix = getLanguageCode();
    Poker::cc::CSettings settings(clientIniPath);
    settings.setString(kLocaleKey, suffix);
}

void loadStrings(const CStringUtf8& contentFolder, const std::vector<CStringUtf8>& codes)
{
    {
        ::CStringBundleHolder& holder = ::CStringBundle::globalInstance();
        // Held only to the end of this block, since loadLocale below takes the same lock itself.
        CCriticalSectionLock lock(holder.lock);
        CStringUtf8 path = contentFolder;
        path.append(kStringsFileName);
        holder.bundle.load(path);
    }
    CStringUtf8 ini = contentFolder;
    ini.append(kClientIniName);
    loadLocale(ini, codes);
}

std::vector<std::pair<int, CStringUtf8>> loadFonts(const char* resourceFolder)
{
    std::vector<std::pair<int, CStringUtf8>> loaded;
    QDirIterator it(QString::fromUtf8(resourceFolder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".")) || path.endsWith(QLatin1String("..")))
            continue;
        const QByteArray utf8 = path.toUtf8();
        const CStringUtf8 name(utf8.constData());
        // Qt's font database needs the QGuiApplication to exist. A negative id marks a font it
        // refused; the loop reports it and goes on with the others.
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
        {
            if (managerLogger().level() <= logging::kLevelError)
            {
                CStringUtf8 line = name;
                line.append(" couldn't be loaded.");
                managerLogger().log(logging::kLevelError, line.c_str());
            }
            // The report is made whatever the log level is, unlike the line above.
            logging::CEventReport report(logging::reporter::kLevelError);
            report.message() += "Font couldn't be loaded";
            logging::addCrashReportField(report, "fontName", name);
            continue;
        }
        if (managerLogger().level() <= logging::kLevelInfo)
        {
            CStringUtf8 line = name;
            line.append(" loaded.");
            managerLogger().log(logging::kLevelInfo, line.c_str());
        }
        loaded.emplace_back(id, name);
    }
    return loaded;
}

}  // namespace Poker::cc
