#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QPoint>

#include "base/string_utf8.h"
#include "scl/web_navigation.h"

class QTimer;

namespace Poker::scl
{

class IBanner;
class CImage;
class CPosition;
class CTimersHolder;
class IWindow;

// What a web banner reports to its form (and what the application object receives as the
// default receiver of page commands). Every slot has a neutral default.
class IBannerEvents
{
public:
    // The page closed its window (window.close()).
    virtual void onCloseRequested(IBanner* banner);
    // A "poker" command other than the clipboard commands: percent-decoded, in the letter case
    // the page wrote it, without trailing "/", with any argument after "/" and query after "?".
    // True when handled.
    virtual bool onCustomCommand(IBanner* banner, const zad::base::CStringUtf8& command);
    // A context menu was asked for at the point, in the view's coordinates.
    virtual void onContextMenu(IBanner* banner, const QPoint& point);

protected:
    ~IBannerEvents() = default;
};

// The page bridge of a web banner: the client side of "poker://" commands that the room's pages
// (and "poker" links of rich texts, without a banner) send, and scripts run in the page. The
// back ends build the view around it.
class IBanner
{
public:
    IBanner();
    virtual ~IBanner();
    IBanner(const IBanner&) = delete;
    IBanner& operator=(const IBanner&) = delete;

    // Kind 0 makes a Widgets banner, kind 1 a Qt Quick one, any other kind gives null. The
    // caller owns it, sets `events` and the addresses, then calls create. Defined by the web
    // view library (zad_scl_web), which the banner's users link.
    static IBanner* createInstance(std::int32_t kind);

    // Builds (or re-creates, keeping enabled, hidden, the page state and the snapshot) the web
    // view under the form. This part takes the scroll-bar flag, style bit kStyleScrollBars.
    static constexpr std::uint32_t kStyleScrollBars = 0x400;
    virtual void create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id);
    // The real page is shown (isShowingPage) and has finished loading.
    virtual bool isPageReady() { return isShowingPage(); }
    // A picture of the page; the image is left alone when the page cannot be grabbed.
    virtual void grabPage(CImage& image) = 0;
    // A still picture of the page stands in for the view while the form animates; show and hide
    // requests go to it meanwhile.
    virtual void setSnapshotMode(bool on) { m_snapshotMode = on; }
    bool snapshotMode() const { return m_snapshotMode; }
    // A dialog of the same window lies over the view: its still picture stands in for it until
    // no dialog covers it any more (the view would otherwise paint over the dialog).
    virtual void setOverlapped(bool overlapped)
    {
        m_overlapped = overlapped;
        setSnapshotMode(overlapped);
    }
    bool isOverlapped() const { return m_overlapped; }

    // Runs a script in the page and gives its completion value as text; empty at once with
    // noWait, when no page is loaded, or after the time-out.
    virtual zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool noWait) = 0;
    // Runs a script in the page without waiting for it: `answer` gets its completion value as
    // text (empty when the page gave none) later, on the GUI thread, and never once the banner
    // has gone. False, and no answer, when no page is loaded or the back end has no such call.
    using ScriptAnswer = std::function<void(const zad::base::CStringUtf8& result)>;
    virtual bool runJavaScriptAsync(const zad::base::CStringUtf8& script, ScriptAnswer answer);

    // Serves a page command. True when the address had the scheme "poker", whatever became of
    // the command (the view then refuses the navigation); false for any other address. Commands
    // are served only from a trusted origin (isTrustedCommandOrigin); the rest are refused and
    // logged. `banner` and `receiver` may be null.
    static bool handleCustomUrl(IBanner* banner, const zad::base::CStringUtf8& url, IBannerEvents* receiver,
                                const CPageCommandOrigin& origin = CPageCommandOrigin::localText());
    bool handleUrl(const zad::base::CStringUtf8& url, const CPageCommandOrigin& origin)
    {
        return handleCustomUrl(this, url, events, origin);
    }

    // The process-wide receiver of commands nobody else handled; null clears it.
    static void setDefaultEventsHandler(IBannerEvents* receiver);
    static IBannerEvents* defaultEventsHandler();

    // True while the banner exists; deferred work holds the serial, not the pointer.
    static bool isAlive(const IBanner* banner, std::uint64_t serial);
    std::uint64_t serial() const { return m_serial; }

    // Runs the clipboard's text into the page as pokerWidgets.send( 'clipboard-text', … ).
    void sendClipboardText();

    // Pages around the real one: a local default page while it is still to come, an error page
    // when loading fails, and the delayed load of `url` on the banner's timer kLoadTimerId.
    static constexpr int kLoadTimerId = 10;
    static const char* const kErrorHtmlPrefix;
    static const char* const kErrorHtmlSuffix;

    // Shows an address (the back end's view); a missing local file shows the error instead.
    virtual void navigate(const zad::base::CStringUtf8& address) = 0;
    // Shows an HTML text whose relative references resolve against baseUrl.
    virtual void setHtml(const zad::base::CStringUtf8& html, const zad::base::CStringUtf8& baseUrl) = 0;

    // Adds "webview=true" to `url` once and starts the load timer; nothing for an address
    // without a scheme.
    void loadUrl();
    void setDefaultPage(const zad::base::CStringUtf8& path);
    void setErrorPage(const zad::base::CStringUtf8& path);
    void showDefaultPage();
    void showErrorPage();
    void showBuiltInErrorPage();
    // Neither the default nor the error page is shown and no load is pending.
    bool isShowingPage() const;
    // False (after showing the error) when the address names a missing local file.
    bool checkLocalFile(const zad::base::CStringUtf8& address);
    // The view's load of the banner's address ended; a failure shows the error page once.
    void pageLoadFinished(bool ok);
    // The banner's timer handler passes its ids here first: true for the load timer.
    bool onBannerTimer(int id);
    // The delay of the last start of the load timer.
    int loadDelayMs() const { return m_loadDelayMs; }

    zad::base::CStringUtf8 defaultPage;
    zad::base::CStringUtf8 errorPage;
    zad::base::CStringUtf8 url;
    zad::base::CStringUtf8 currentAddress;
    bool loadedOnce = false;
    bool navigationEnabled = false;
    IBannerEvents* events = nullptr;
    // What the application's address builder joins into `url`: the base address (or the
    // configuration key whose value is one), the page and its query parameters.
    zad::base::CStringUtf8 baseUrl;
    zad::base::CStringUtf8 pageUrl;
    zad::base::CStringUtf8 urlOptionsKey;
    std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> urlParameters;
    // The page shows scroll bars.
    bool scrollBars = false;

    // What the application object builds the banner's address from (prepareBanner): the address
    // the skin configured, an option path filled into it, the name of a server-configured
    // endpoint, and the page's own parameters.
    zad::base::CStringUtf8 configuredAddress;
    zad::base::CStringUtf8 optionPath;
    zad::base::CStringUtf8 endpointName;
    std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> parameters;

    bool showingDefaultPage() const { return m_showingDefaultPage; }
    bool showingErrorPage() const { return m_showingErrorPage; }

protected:
    // The banner's own timers (every window holds them).
    virtual CTimersHolder& bannerTimers() = 0;
    // Ends the banner's life for deferred work and its views before its parts are destroyed
    // (a view dying with the banner must find it gone).
    void markDestroyed();

    bool m_snapshotMode = false;
    bool m_overlapped = false;

    // Starts (or restarts) the load timer.
    void startLoadTimer(int delayMs);

private:

    std::uint64_t m_serial;
    bool m_showingDefaultPage = false;
    bool m_showingErrorPage = false;
    // The built-in error text shows (setHtml): no page of the room either.
    bool m_showingBuiltInErrorPage = false;
    int m_loadDelayMs = 0;
};

}  // namespace Poker::scl
