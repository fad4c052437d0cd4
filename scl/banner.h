#pragma once

#include <cstdint>

#include <QPoint>

#include "base/string_utf8.h"
#include "scl/web_navigation.h"

namespace Poker::scl
{

class IBanner;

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

    // Runs a script in the page and gives its completion value as text; empty at once with
    // noWait, when no page is loaded, or after the time-out.
    virtual zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool noWait) = 0;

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

    IBannerEvents* events = nullptr;

private:
    std::uint64_t m_serial;
};

}  // namespace Poker::scl
