#include "scl/banner.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QTimer>

#include <unordered_map>

#include "base/logging/call_guarded.h"
#include "config/client_utils.h"
#include "scl/timer.h"
#include "scl/timers_holder.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

// Not owned: whoever sets it must clear it before the receiver goes away.
IBannerEvents* g_defaultReceiver = nullptr;
std::uint64_t g_nextSerial = 1;

// Built on first use, so a banner constructed during static initialisation still finds it. The map
// has no lock, so banners must be created, checked and destroyed on one thread.
std::unordered_map<const IBanner*, std::uint64_t>& liveBanners()
{
    static std::unordered_map<const IBanner*, std::uint64_t> banners;
    return banners;
}

CStringUtf8 toUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QClipboard* clipboard()
{
    // With a plain QCoreApplication, or no application at all, the cast fails and callers get
    // null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                    : nullptr;
}

QString clipboardText()
{
    QClipboard* board = clipboard();
    return board != nullptr ? board->text() : QString();
}

// Runs the body on the next turn of the event loop when the banner still exists then.
template <typename Body>
void laterForBanner(IBanner* banner, const char* where, Body body)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (banner == nullptr || app == nullptr)
        return;
    // The serial is read now, while the pointer is still good. If the banner with serial 7 dies
    // and a new one with serial 8 lands at the same address, the check for 7 fails and the body is
    // skipped.
    const std::uint64_t serial = banner->serial();
    QTimer::singleShot(0, app, [banner, serial, where, body]() {
        zad::base::callGuarded(where, [&] {
            if (IBanner::isAlive(banner, serial))
                body(banner);
        });
    });
}

bool startsWith(const QString& lowered, const char* command)
{
    return lowered.startsWith(QLatin1String(command));
}

}  // namespace

void IBannerEvents::onCloseRequested(IBanner*)
{
}

bool IBannerEvents::onCustomCommand(IBanner*, const CStringUtf8&)
{
    return false;
}

void IBannerEvents::onContextMenu(IBanner*, const QPoint&)
{
}

IBanner::IBanner() : m_serial(g_nextSerial++)
{
    liveBanners()[this] = m_serial;
}

IBanner::~IBanner()
{
    // A derived destructor may have called this already; erasing an absent key does nothing.
    markDestroyed();
    events = nullptr;
}

void IBanner::markDestroyed()
{
    liveBanners().erase(this);
}

void IBanner::create(IWindow*, const CPosition&, std::uint32_t style, std::int32_t)
{
    scrollBars = (style & kStyleScrollBars) != 0;
}

const char* const IBanner::kErrorHtmlPrefix =
    "<html><head/><body style = \"background: #000; color: #fff; margin: 0px; width: 100%; height: 100%; "
    "font-family: arial; font-size: 12px;\"><table width = \"100%\" height = \"100%\"><tr><td align = "
    "\"center\">404 Not found. Press ESC to close this window";
const char* const IBanner::kErrorHtmlSuffix = "</td></tr></table></body></html>";

void IBanner::startLoadTimer(int delayMs)
{
    m_loadDelayMs = delayMs;
    bannerTimers().setTimer(kLoadTimerId, delayMs, false);
}

void IBanner::loadUrl()
{
    // Returning here leaves the timer alone, so a load that was already pending still runs.
    if (::urlScheme(url).empty())
        return;
    url = webViewAddress(url);
    // While the default page shows, this replaces the longer limit that showDefaultPage had set on
    // the same timer.
    startLoadTimer(::Poker::scl::loadDelayMs(m_showingDefaultPage, loadedOnce));
}

bool IBanner::onBannerTimer(int id)
{
    if (id != kLoadTimerId)
        return false;
    // The flags are cleared before navigate because a missing local file can show an error page
    // from inside that call. Clearing them afterwards would wipe the state the error page had just
    // set, and a stale error flag would make checkLocalFile skip the configured page.
    m_showingDefaultPage = false;
    m_showingErrorPage = false;
    m_showingBuiltInErrorPage = false;
    bannerTimers().killTimer(kLoadTimerId);
    currentAddress = url;
    loadedOnce = true;
    navigate(url);
    return true;
}

void IBanner::setDefaultPage(const CStringUtf8& path)
{
    defaultPage = path;
    showDefaultPage();
}

void IBanner::setErrorPage(const CStringUtf8& path)
{
    if (path == errorPage)
        return;
    errorPage = path;
    if (m_showingErrorPage)
        showErrorPage();
}

void IBanner::showDefaultPage()
{
    // Set even when no default page is configured, so isShowingPage stays false until the load
    // timer fires.
    m_showingDefaultPage = true;
    m_showingErrorPage = false;
    m_showingBuiltInErrorPage = false;
    // The real page comes a minute later at the latest.
    if (!url.empty())
        startLoadTimer(kDefaultPageLimitMs);
    if (!defaultPage.empty())
    {
        currentAddress = pageAddress(defaultPage);
        navigate(currentAddress);
    }
}

void IBanner::showErrorPage()
{
    if (errorPage.empty())
    {
        showBuiltInErrorPage();
        return;
    }
    // The flags must be set before navigate: if the error page is itself a missing local file,
    // checkLocalFile sees m_showingErrorPage and falls back to the built-in text instead of coming
    // back here without end.
    m_showingDefaultPage = false;
    m_showingErrorPage = true;
    m_showingBuiltInErrorPage = false;
    currentAddress = pageAddress(errorPage);
    navigate(currentAddress);
}

void IBanner::showBuiltInErrorPage()
{
    // Not the real page: its scripts are not there. A later failed load still shows the
    // configured error page.
    m_showingBuiltInErrorPage = true;
    // currentAddress and the other two flags keep their values, so the address still names the
    // page that failed.
    CStringUtf8 html(kErrorHtmlPrefix);
    html.append(kErrorHtmlSuffix);
    setHtml(html, CStringUtf8());
}

bool IBanner::isShowingPage() const
{
    if (m_showingDefaultPage || m_showingErrorPage || m_showingBuiltInErrorPage)
        return false;
    // The cast is needed because bannerTimers is not const; the timer is only looked up here.
    auto& timers = const_cast<IBanner*>(this)->bannerTimers();
    const CTimer* timer = timers.timer(kLoadTimerId);
    // A banner that never started a load has no flags set and no timer, so it also counts as
    // showing its page.
    return timer == nullptr || !timer->isRunning();
}

bool IBanner::checkLocalFile(const CStringUtf8& address)
{
    if (!isMissingLocalFile(address))
        return true;
    qDebug().noquote() << QStringLiteral("IBanner::checkLocalFile: missing ") + addressForLog(address);
    if (m_showingErrorPage || errorPage.empty())
        showBuiltInErrorPage();
    else
        showErrorPage();
    return false;
}

void IBanner::pageLoadFinished(bool ok)
{
    // A failing error page does not loop.
    if (!ok && !m_showingErrorPage)
        showErrorPage();
}

bool IBanner::isAlive(const IBanner* banner, std::uint64_t serial)
{
    // The pointer serves only as a key and is never dereferenced, so it may be dangling.
    const auto found = liveBanners().find(banner);
    return found != liveBanners().end() && found->second == serial;
}

void IBanner::setDefaultEventsHandler(IBannerEvents* receiver)
{
    g_defaultReceiver = receiver;
}

IBannerEvents* IBanner::defaultEventsHandler()
{
    return g_defaultReceiver;
}

bool IBanner::runJavaScriptAsync(const zad::base::CStringUtf8&, ScriptAnswer)
{
    return false;
}

void IBanner::sendClipboardText()
{
    // Read afresh, since the clipboard may have been emptied between the page's request and this
    // later turn.
    const QString text = clipboardText();
    if (text.isEmpty())
        return;
    runJavaScript(toUtf8(clipboardTextScript(text)), false);
}

bool IBanner::handleCustomUrl(IBanner* banner, const CStringUtf8& url, IBannerEvents* receiver,
                              const CPageCommandOrigin& origin)
{
    if (!isPageCommandAddress(url))
        return false;
    qDebug().noquote() << QStringLiteral("IBanner::handleCustomUrl: ") + addressForLog(url);
    if (!isTrustedCommandOrigin(origin))
    {
        qWarning().noquote() << QStringLiteral("IBanner::handleCustomUrl: refused from ") +
                                    (origin.mainFrame ? QString() : QStringLiteral("a sub-frame of ")) +
                                    addressForLog(origin.page);
        // Still true: the address was a page command, so the view must not navigate to it even
        // though it was refused.
        return true;
    }
    QString command;
    if (!decodePageCommand(url, command))
    {
        qWarning().noquote() << QStringLiteral("IBanner::handleCustomUrl: command too long, refused");
        return true;
    }
    // Used for matching only; arguments are cut from the original so they keep their letter case.
    const QString lowered = command.toLower();
    if (startsWith(lowered, "copy-to-clipboard"))
    {
        // For "copy-to-clipboard/Hello" the slash is at 17 and the text from 18 on, "Hello", is
        // copied. Later slashes stay in the text, and an empty argument leaves the clipboard as it
        // was.
        const int slash = command.indexOf(QLatin1Char('/'));
        QClipboard* board = clipboard();
        if (slash >= 0 && slash + 1 < command.size() && board != nullptr)
            board->setText(command.mid(slash + 1));
        return true;
    }
    if (startsWith(lowered, "paste-from-clipboard"))
    {
        // Without a banner laterForBanner does nothing, so a link outside a page is accepted and
        // ignored.
        if (!clipboardText().isEmpty())
            laterForBanner(banner, "IBanner::pasteFromClipboard", [](IBanner* b) {
                b->runJavaScript(CStringUtf8("document.execCommand( \"paste\" );"), false);
            });
        return true;
    }
    if (startsWith(lowered, "get-clipboard-text"))
    {
        if (!clipboardText().isEmpty())
            laterForBanner(banner, "IBanner::sendClipboardText", [](IBanner* b) { b->sendClipboardText(); });
        return true;
    }
    const CStringUtf8 text = toUtf8(command);
    if (receiver != nullptr && receiver->onCustomCommand(banner, text))
        return true;
    // The result is not needed, because the address counts as served either way.
    if (g_defaultReceiver != nullptr)
        g_defaultReceiver->onCustomCommand(banner, text);
    return true;
}

}  // namespace Poker::scl
