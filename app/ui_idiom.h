#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include <QStringList>
#include <Qt>

#include "base/string_utf8.h"

namespace Poker::cc
{

// Device idioms the forms are laid out for; 0 until decided.
constexpr int kIdiomUndecided = 0;
constexpr int kIdiomDesktop = 1;
constexpr int kIdiomTablet = 2;
constexpr int kIdiomPhone = 3;

// The back end a window is built on when its skin node names none ("windowType"): the desktop
// client draws with Qt Widgets (0); Qt Quick is 1.
constexpr std::int32_t kDefaultWindowKind = 0;

// Screen orientations, the same values as the layout orientation.
constexpr int kOrientationPortrait = 1;
constexpr int kOrientationLandscape = 2;

// Screens with a diagonal below this many inches are phones.
constexpr double kPhoneDiagonalInches = 6.99;

// What deciding the idiom needs to know of the primary screen.
struct ScreenMetrics
{
    int widthPixels = 0;
    int heightPixels = 0;
    double dotsPerInchX = 0;
    double dotsPerInchY = 0;
};

// The idiom for these command-line arguments (program path first) and primary screen: the first
// argument beginning with "ui_idiom=" decides when its value is "phone", "pad", "tablet" or
// "desktop" (any case); later ones are not looked at. Otherwise the screen's diagonal: below
// 6.99 inches a phone, else a tablet. No screen, or one without a usable density, gives tablet.
int decideUiIdiom(const QStringList& arguments, const std::optional<ScreenMetrics>& screen);

// The process-wide idiom, decided on first use from the application's arguments and primary
// screen unless set before (the client sets desktop at start).
int getUiIdiom();
void setUiIdiom(int idiom);
bool isDesktopIdiom();
bool isTabletIdiom();
bool isPhoneIdiom();

// 1 for portrait or inverted portrait, else 2; rotated for the two inverted orientations.
int orientationOf(Qt::ScreenOrientation orientation);
bool isRotated(Qt::ScreenOrientation orientation);
// The same for the primary screen: landscape and not rotated without one.
int getScreenOrientation();
bool isScreenRotated();

// Opens an http or https address with the desktop's default handler; others are refused.
void openUrl(const zad::base::CStringUtf8& address);
// The system's location privacy settings have no counterpart on this desktop: logged, nothing
// opened.
void openLocationPrivacySettings();

// Minutes by which local time is ahead of UTC at that moment (east of Greenwich positive).
int utcOffsetMinutesAt(std::time_t moment);
int getUtcOffsetMinutes();

}  // namespace Poker::cc
