#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/string_utf8.h"

namespace Poker::scl
{

// The rules every web view of the library applies to its page's navigation requests, kept apart
// from the engine so that both back ends follow one table: which request is a page command, which
// loads in place, which goes to the desktop's browser and which is refused.

// The engine's navigation types, by the numbers both Qt WebEngine back ends report.
enum class WebNavigationType
{
    LinkClicked = 0,
    Typed = 1,
    FormSubmitted = 2,
    BackForward = 3,
    Reload = 4,
    Other = 5,  // navigations a script started
    Redirect = 6,
};

enum class WebBackEnd
{
    Widgets,
    Quick,
};

enum class WebNavigationAction
{
    Command,  // a "poker" address from a trusted main frame: served, the navigation refused
    Load,     // the view loads it in place
    Desktop,  // opened by the desktop's browser, the navigation refused
    Refuse,   // refused and logged
};

// Where a page command came from. The client's own rich texts are local; a web page is trusted
// only in its main frame, from a local file or one of the room's web hosts.
struct CPageCommandOrigin
{
    bool local = true;
    bool mainFrame = true;
    QUrl page;

    static CPageCommandOrigin localText() { return {}; }
    static CPageCommandOrigin fromPage(const QUrl& page, bool mainFrame) { return {false, mainFrame, page}; }
};

struct CWebNavigationRequest
{
    QUrl url;
    WebNavigationType type = WebNavigationType::LinkClicked;
    bool mainFrame = true;
    bool navigationEnabled = false;
    // The first request of a page the engine made for a new window (Widgets), or any new-window
    // request of the Qt Quick view.
    bool newWindow = false;
    bool viewAlive = true;  // the view, its watcher and a valid banner still exist
    CPageCommandOrigin origin;
    WebBackEnd backEnd = WebBackEnd::Widgets;
};

WebNavigationAction decideNavigation(const CWebNavigationRequest& request);

// The room's web hosts whose pages may send commands (a host also covers its sub-domains); the
// program sets them from its configuration. Empty: no remote page may.
void setPageCommandHosts(const QStringList& hosts);
QStringList pageCommandHosts();
bool isTrustedCommandOrigin(const CPageCommandOrigin& origin);

// The "poker" command text of a page address: percent-decoded (bad UTF-8 becomes replacement
// characters), without "poker://" and without trailing "/"; an empty optional for another scheme
// or an address above kMaxPageCommandBytes.
constexpr std::size_t kMaxPageCommandBytes = 64 * 1024;
bool isPageCommandAddress(const zad::base::CStringUtf8& address);
bool decodePageCommand(const zad::base::CStringUtf8& address, QString& command);

// The script that hands the clipboard's text to the page, the text written as a JSON string.
QString clipboardTextScript(const QString& text);

// What may be logged of an address: scheme, host and path (queries carry the player's
// credentials). Never throws, whatever the text.
QString addressForLog(const zad::base::CStringUtf8& address);
QString addressForLog(const QUrl& address);

// Page addresses and load timing of a banner.
constexpr int kFirstLoadDelayMs = 100;
constexpr int kLaterLoadDelayMs = 2000;
constexpr int kAfterDefaultPageDelayMs = 500;
constexpr int kDefaultPageLimitMs = 60000;
// The address the view loads: "webview=true" added once, after "?" or "&".
zad::base::CStringUtf8 webViewAddress(const zad::base::CStringUtf8& url);
int loadDelayMs(bool showingDefaultPage, bool loadedOnce);
// A page with a scheme unchanged, a path as a "file://" address.
zad::base::CStringUtf8 pageAddress(const zad::base::CStringUtf8& page);
// True when the address names a local file that does not exist.
bool isMissingLocalFile(const zad::base::CStringUtf8& address);

}  // namespace Poker::scl
