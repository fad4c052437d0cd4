/*
 * Finds standard folders, hands web addresses to the browser and finds the screen an object is on,
 * all through Qt. Opening an address runs in a fixed order: secrets are cut out, what remains must
 * be valid and http or https, and then the busy cursor goes up and the desktop is asked. The
 * returned value tells the caller the outcome, and two further functions supply the words and
 * caption for a browser that did not start. The screen look-up tries several sources and ends at
 * the primary screen.
 */
#include "config/desktop/desktop_utils.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "base/logging/logger.h"
#include "config/client_utils.h"
#include "config/core/string_bundle.h"
#include "config/url_secrets.h"

using zad::base::CStringUtf8;

namespace
{
zad::base::logging::CLogger g_logger("Poker.Config.ClientUtils");

constexpr int kBusyCursorMs = 1000;

// The property may hold the screen as a QScreen* or as a plain QObject*. A missing property, a
// null pointer or an object that is not a screen gives null, and the caller then tries other
// sources. The object itself must not be null.
QScreen* screenOfProperty(const QObject* object)
{
    const QVariant value = object->property("ownerScreen");
    if (!value.isValid())
        return nullptr;
    if (value.canConvert<QScreen*>())
    {
        if (QScreen* screen = value.value<QScreen*>())
            return screen;
    }
    if (value.canConvert<QObject*>())
        return qobject_cast<QScreen*>(value.value<QObject*>());
    return nullptr;
}

QScreen* screenOf(const QObject* object)
{
    // The property comes first, so an object can name a screen other than the one its window is
    // on.
    if (QScreen* screen = screenOfProperty(object))
        return screen;
    if (const auto* window = qobject_cast<const QWindow*>(object))
        return window->screen();
    if (const auto* item = qobject_cast<const QQuickItem*>(object))
        return item->window() != nullptr ? item->window()->screen() : nullptr;
    if (const auto* widget = qobject_cast<const QWidget*>(object))
    {
        // The outermost top-level window with a handle wins.
        QScreen* screen = nullptr;
        // Each turn jumps to the top-level window of w, and the loop step goes on to that window's
        // parent. For a button in a dialog owned by a main window, the first turn takes the
        // dialog's screen and the second replaces it with the main window's; a window without a
        // handle changes nothing.
        for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        {
            const QWidget* topLevel = w->window();
            if (topLevel->windowHandle() != nullptr)
                screen = topLevel->windowHandle()->screen();
            w = topLevel;
        }
        return screen;
    }
    return nullptr;
}

void logIgnored(const QUrl& address)
{
    if (g_logger.level() <= zad::base::logging::kLevelWarn)
    {
        const QByteArray text = address.toString().toUtf8();
        CStringUtf8 message(256);
        message.append("openExternalUrl: ignored an address that is not http or https: ");
        message.append(
            Poker::cc::redactUrlForLog(CStringUtf8(text.constData(), static_cast<std::size_t>(text.size()))).c_str());
        g_logger.log(zad::base::logging::kLevelWarn, message.c_str());
    }
}

// The desktop's browser is outside the client: its history, other programs and whoever is sent
// the address would hold the player's session. Secrets are left out, and the log says so.
QUrl withoutSecrets(const QUrl& address)
{
    // Works on the encoded form and parses the result back as encoded, so that percent escapes in
    // the rest of the address are not encoded a second time.
    const QByteArray text = address.toEncoded();
    const CStringUtf8 encoded(text.constData(), static_cast<std::size_t>(text.size()));
    if (!Poker::cc::hasUrlSecrets(encoded))
        return address;
    // The level decides about the log line alone; the secrets are cut out either way.
    if (g_logger.level() <= zad::base::logging::kLevelWarn)
    {
        CStringUtf8 message(256);
        message.append("openExternalUrl: the secrets are left out of an address for the browser: ");
        message.append(Poker::cc::redactUrlForLog(encoded).c_str());
        g_logger.log(zad::base::logging::kLevelWarn, message.c_str());
    }
    const CStringUtf8 kept = Poker::cc::withoutUrlSecrets(encoded);
    return QUrl::fromEncoded(QByteArray(kept.c_str(), static_cast<int>(kept.size())), QUrl::TolerantMode);
}
}  // namespace

bool documentsLocation(QString& path)
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (locations.isEmpty())
        return false;
    path = locations.first();
    return true;
}

bool documentsLocation(CStringUtf8& path)
{
    // A local keeps the caller's path untouched when there is no folder.
    QString location;
    if (!documentsLocation(location))
        return false;
    const QByteArray bytes = location.toUtf8();
    path = CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

bool picturesLocation(QString& path)
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
    if (locations.isEmpty())
        return false;
    path = locations.last();
    return true;
}

BrowserOpening openExternalUrl(const QUrl& given)
{
    // Only web pages: an address from a server or a page must not open files or run handlers.
    const QUrl address = withoutSecrets(given);
    const QByteArray text = address.toString().toUtf8();
    const CStringUtf8 scheme = urlScheme(CStringUtf8(text.constData(), static_cast<std::size_t>(text.size())));
    if (!address.isValid() || (scheme != "http" && scheme != "https"))
    {
        logIgnored(address);
        return BrowserOpening::Refused;
    }
    // Null when there is no application object or it is not a GUI one; the address is then opened
    // without a cursor or timer.
    QGuiApplication* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return QDesktopServices::openUrl(address) ? BrowserOpening::Opened : BrowserOpening::NoBrowser;
    // Override cursors form a stack, so this push needs exactly one restore. The timer gives it
    // whether or not the browser started, and two quick calls push twice and restore twice. A
    // refused address has returned before this point and leaves no cursor behind.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool opened = QDesktopServices::openUrl(address);
    // Restored later rather than blocking the GUI thread.
    QTimer::singleShot(kBusyCursorMs, application, [] { QGuiApplication::restoreOverrideCursor(); });
    return opened ? BrowserOpening::Opened : BrowserOpening::NoBrowser;
}

BrowserOpening openExternalUrl(const CStringUtf8& address)
{
    return openExternalUrl(QUrl(QString::fromUtf8(address.c_str(), static_cast<int>(address.size()))));
}

CStringUtf8 browserNotStartedText(const CStringUtf8& address)
{
    const QUrl page = QUrl(QString::fromUtf8(address.c_str(), static_cast<int>(address.size())))
                          .adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    // The page goes in wherever the text has "%1"; a text without that marker comes out unchanged.
    const QString words = QString::fromUtf8(CStringBundle::getGlobalText("error-message.browser-not-started").c_str())
                              .replace(QLatin1String("%1"), page.toString());
    const QByteArray bytes = words.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CStringUtf8 browserNotStartedCaption()
{
    return CStringBundle::getGlobalText("dlg.browser-not-started.caption");
}

QSize ownerScreenSize(const QObject* object)
{
    QScreen* screen = object != nullptr ? screenOf(object) : nullptr;
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // A default QSize is -1 by -1, so a caller can tell with isValid() that there was no screen at
    // all.
    return screen != nullptr ? screen->geometry().size() : QSize();
}
