/*
 * Decides once per process whether the forms are laid out for desktop, tablet or phone, and
 * answers questions about the screen's orientation and the UTC offset. getUiIdiom feeds the
 * command line and the primary screen's metrics into decideUiIdiom and keeps the answer in one
 * atomic, which setUiIdiom can fill beforehand. The screen functions fall back to fixed answers
 * when there is no GUI application or screen.
 */
#include "app/ui_idiom.h"

#include <atomic>
#include <cmath>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/desktop/desktop_utils.h"

namespace Poker::cc
{

namespace
{

std::atomic<int> g_uiIdiom{kIdiomUndecided};

zad::base::logging::CLogger& idiomLogger()
{
    // Built on the first call, so it is ready whichever static initializer asks for it first.
    static zad::base::logging::CLogger logger("CC.CoreSimpleAppManager");
    return logger;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_idiomLogger = idiomLogger();

std::optional<ScreenMetrics> primaryScreenMetrics()
{
    // The cast yields null both without an application and with a plain QCoreApplication, which
    // has no screens to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return std::nullopt;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    // QScreen::size is in device-independent pixels: 1280x720 at ratio 1.5 becomes 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return ScreenMetrics{size.width(), size.height(), screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY()};
}

}  // namespace

int decideUiIdiom(const QStringList& arguments, const std::optional<ScreenMetrics>& screen)
{
    static const QString prefix = QStringLiteral("ui_idiom=");
    for (const QString& argument : arguments)
    {
        // The prefix must match in case; only the value is lowered. An unknown value such as
        // "ui_idiom=tv" ends the search and leaves the decision to the screen.
        if (!argument.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const QString value = argument.mid(prefix.size()).toLower();
        if (value == QLatin1String("phone"))
            return kIdiomPhone;
        if (value == QLatin1String("pad") || value == QLatin1String("tablet"))
            return kIdiomTablet;
        if (value == QLatin1String("desktop"))
            return kIdiomDesktop;
        break;  // only the first such argument counts
    }
    if (!screen || screen->dotsPerInchX <= 0 || screen->dotsPerInchY <= 0)
        return kIdiomTablet;
    const double width = screen->widthPixels / screen->dotsPerInchX;
    const double height = screen->heightPixels / screen->dotsPerInchY;
    // 1280x720 pixels at 240 dots per inch are 5.33 by 3 inches, a diagonal of about 6.1: a phone.
    // At 160 dots per inch it is about 9.2: a tablet.
    const double diagonal = std::sqrt(width * width + height * height);
    return diagonal < kPhoneDiagonalInches ? kIdiomPhone : kIdiomTablet;
}

int getUiIdiom()
{
    int idiom = g_uiIdiom.load();
    if (idiom != kIdiomUndecided)
        return idiom;
    const QStringList arguments =
        QCoreApplication::instance() != nullptr ? QCoreApplication::arguments() : QStringList();
    idiom = decideUiIdiom(arguments, primaryScreenMetrics());
    // When the exchange fails, it loads the value already stored into expected, so every racing
    // caller returns the same idiom. A setUiIdiom that comes in between wins too.
    int expected = kIdiomUndecided;
    // A concurrent first use may have decided already: keep the one decision.
    return g_uiIdiom.compare_exchange_strong(expected, idiom) ? idiom : expected;
}

void setUiIdiom(int idiom)
{
    // Overwrites a decided idiom as well; storing kIdiomUndecided makes the next getUiIdiom decide
    // afresh.
    g_uiIdiom.store(idiom);
}

bool isDesktopIdiom()
{
    return getUiIdiom() == kIdiomDesktop;
}

bool isTabletIdiom()
{
    return getUiIdiom() == kIdiomTablet;
}

bool isPhoneIdiom()
{
    return getUiIdiom() == kIdiomPhone;
}

int orientationOf(Qt::ScreenOrientation orientation)
{
    // Everything else, Qt::PrimaryOrientation included, counts as landscape.
    return orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation
               ? kOrientationPortrait
               : kOrientationLandscape;
}

bool isRotated(Qt::ScreenOrientation orientation)
{
    return orientation == Qt::InvertedPortraitOrientation || orientation == Qt::InvertedLandscapeOrientation;
}

int getScreenOrientation()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return kOrientationLandscape;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? orientationOf(screen->orientation()) : kOrientationLandscape;
}

bool isScreenRotated()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && isRotated(screen->orientation());
}

void openUrl(const zad::base::CStringUtf8& address)
{
    ::openExternalUrl(address);
}

void openLocationPrivacySettings()
{
    if (idiomLogger().level() <= zad::base::logging::kLevelInfo)
        idiomLogger().log(zad::base::logging::kLevelInfo,
                          "Location privacy settings are not available on this desktop.");
}

int utcOffsetMinutesAt(std::time_t moment)
{
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr)
        return 0;
    // The local date and time read again as if they were UTC.
    const std::time_t asUtc = ::timegm(&local);
    // Two hours east of UTC, moment 0 reads 02:00 locally, which gives 7200 as UTC and so 120
    // minutes. Daylight saving counts as it stood at that moment.
    return static_cast<int>((asUtc - moment) / 60);
}

int getUtcOffsetMinutes()
{
    return utcOffsetMinutesAt(std::time(nullptr));
}

}  // namespace Poker::cc
