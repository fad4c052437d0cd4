/*
 * Drives a QML web view item by property and method name, so the names used here must match those
 * in the QML. Requests go down through navigate and the two script calls, and the item reports
 * back through the invokable callbacks. Those that need the banner look it up anew through
 * liveBanner, as it may be gone by then. m_requested and m_requestPending tie navigate to
 * onLoadingChanged, while call numbers tie a script to its answer: positive for the one waiting
 * call, negative for those that do not wait.
 */
#include "scl/web/qt_quick_web_engine_view.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include "base/logging/call_guarded.h"
#include "config/desktop/desktop_utils.h"
#include "config/qt_text.h"
#include "scl/web/qt_web_engine_view.h"
#include "scl/web/quick_banner.h"
#include "scl/web/web_engine_processes.h"
#include "scl/web_navigation.h"
#include "scl/web_script_dialog.h"
#include "scl/window_kind.h"

// The resource bundle's initialiser lives in the global namespace.
static void initWebViewResources()
{
    Q_INIT_RESOURCE(web);
}

namespace Poker::scl
{

using Poker::common::toQString;
using zad::base::CStringUtf8;

namespace
{

CStringUtf8 utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CStringUtf8 utf8(const QUrl& url)
{
    const QByteArray bytes = url.toEncoded();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// WebEngineSettings.AllowAllUnknownUrlSchemes: script navigations to page commands must reach
// shouldNavigate, which refuses every scheme but the web's own.
constexpr int kAllowAllUnknownUrlSchemes = 3;

// What the view does with a decision other than loading: a page command reaches the banner, any
// other refusal is logged, a desktop address leaves for the system browser.
void carryOut(WebNavigationAction action, CQuickBanner* banner, const QUrl& url, const CPageCommandOrigin& origin,
              const char* where)
{
    if (action == WebNavigationAction::Desktop)
    {
        openExternalUrl(url);
        return;
    }
    if (banner != nullptr && isPageCommandAddress(utf8(url)))
        banner->handleUrl(utf8(url), origin);
    else
        qDebug().noquote() << QString::fromLatin1(where) + QStringLiteral(": refused ") + addressForLog(url);
}

}  // namespace

QtQuickWebEngineView::QtQuickWebEngineView(CQuickBanner* owner)
    : QtQuickControl(owner), m_banner(owner), m_bannerSerial(owner != nullptr ? owner->serial() : 0)
{
}

QtQuickWebEngineView::~QtQuickWebEngineView()
{
    // A call still waiting finds itself over.
    if (m_pending != nullptr)
        m_pending->done = true;
}

// The serial is checked along with the pointer, because a later banner could be created at the
// address of a destroyed one.
CQuickBanner* QtQuickWebEngineView::liveBanner() const
{
    return IBanner::isAlive(m_banner, m_bannerSerial) ? m_banner : nullptr;
}

bool QtQuickWebEngineView::createItem(QObject* parent)
{
    static const bool registered = (initWebViewResources(), true);
    (void)registered;
    prepareWebEngineProcesses();
    if (!createFromComponent(parent))
        return false;
    QQuickItem* view = item();
    if (auto* settings = view->property("settings").value<QObject*>())
    {
        const CWebViewAccess access = webViewAccess();
        settings->setProperty("localContentCanAccessRemoteUrls", access.localContentCanAccessRemoteUrls);
        settings->setProperty("localContentCanAccessFileUrls", access.localContentCanAccessFileUrls);
        settings->setProperty("pluginsEnabled", access.pluginsEnabled);
        settings->setProperty("unknownUrlSchemePolicy", kAllowAllUnknownUrlSchemes);
    }
    return true;
}

QUrl QtQuickWebEngineView::pageUrl() const
{
    const QQuickItem* view = item();
    return view != nullptr ? view->property("url").toUrl() : QUrl();
}

bool QtQuickWebEngineView::isPageLoaded() const
{
    const QQuickItem* view = item();
    return view != nullptr && view->property("webContentLoaded").toBool();
}

// Asking for A twice in a row starts one load. Asking for B while A loads moves m_requested to B
// and writes the new address without waiting for A to end.
void QtQuickWebEngineView::navigate(const CStringUtf8& address)
{
    QQuickItem* view = item();
    if (view == nullptr)
        return;
    const QUrl target(toQString(address));
    // The address asked for last and still loading is left alone.
    if (m_requestPending && target == m_requested)
        return;
    // This and m_requestPending are set before the property is written: the write may report a
    // load's start or end at once, and setting the flag afterwards would leave it true with no end
    // to clear it.
    m_requested = target;
    if (pageUrl() != target)
    {
        m_requestPending = true;
        view->setProperty("url", target);
        return;
    }
    // The same address again: a finished page loads again (the item ignores its own address),
    // one still loading (or failed) is left alone.
    if (isPageLoaded())
    {
        m_requestPending = true;
        QMetaObject::invokeMethod(view, "reload", Qt::DirectConnection);
    }
}

CStringUtf8 QtQuickWebEngineView::runJavaScript(const CStringUtf8& script, bool async)
{
    QQuickItem* view = item();
    // Other code may run during the wait and call in here again; it is turned away because
    // m_pending and m_call describe just one call.
    if (view == nullptr || m_pending != nullptr || view->property("loading").toBool())
        return CStringUtf8();
    auto state = std::make_shared<CScriptCallState>();
    const int call = ++m_call;
    m_pending = state;
    // The view can be destroyed during the call or the wait. The guard notices that, and the local
    // shared state outlives the view, whose destructor marks it done so the wait can end.
    const QPointer<QtQuickWebEngineView> guard(this);
    const bool invoked = QMetaObject::invokeMethod(view, "performJavaScript", Qt::DirectConnection,
                                                   Q_ARG(QVariant, QVariant(toQString(script))),
                                                   Q_ARG(QVariant, QVariant(async)), Q_ARG(QVariant, QVariant(call)));
    CStringUtf8 result;
    if (invoked && !async)
        result = waitForScriptResult(state, [&guard] { return guard != nullptr; });
    // Set through the local pointer, which is valid even when the view is gone; members may be
    // touched only after the guard check. Once m_pending is reset, a late answer finds no call to
    // fill.
    state->done = true;
    if (guard == nullptr)
        return CStringUtf8();
    m_pending.reset();
    return result;
}

bool QtQuickWebEngineView::runJavaScriptAsync(const CStringUtf8& script,
                                              std::function<void(const CStringUtf8&)> answer)
{
    QQuickItem* view = item();
    // With 63 answers outstanding one more call is accepted, with 64 it is refused. An empty
    // function is refused here, as calling it later would throw.
    if (view == nullptr || !answer || view->property("loading").toBool() || m_asyncAnswers.size() >= kMaxAsyncCalls)
        return false;
    // Numbers run -1, -2 and on to -1000000, then start at -1 again, so they stay negative and
    // cannot meet the positive numbers of waiting calls.
    m_asyncCall = m_asyncCall <= -1000000 ? -1 : m_asyncCall - 1;
    const int call = m_asyncCall;
    // Stored before the script is started, so that an answer delivered during the invocation finds
    // its entry; a failed invocation takes it out again.
    m_asyncAnswers[call] = std::move(answer);
    if (QMetaObject::invokeMethod(view, "performJavaScript", Qt::DirectConnection,
                                  Q_ARG(QVariant, QVariant(toQString(script))), Q_ARG(QVariant, QVariant(false)),
                                  Q_ARG(QVariant, QVariant(call))))
        return true;
    m_asyncAnswers.erase(call);
    return false;
}

void QtQuickWebEngineView::onJavaScriptFinished(int call, const QVariant& result)
{
    zad::base::callGuarded("QtQuickWebEngineView::onJavaScriptFinished", [&] {
        if (call < 0)
        {
            const auto found = m_asyncAnswers.find(call);
            if (found == m_asyncAnswers.end())
                return;
            // Moved out and erased before it is called: the function may start another script and
            // change the map, or destroy the view, so no member is used after it.
            const std::function<void(const CStringUtf8&)> answer = std::move(found->second);
            m_asyncAnswers.erase(found);
            answer(result.isValid() && !result.isNull() ? utf8(result.toString()) : CStringUtf8());
            return;
        }
        // If call 4 gave up and call 5 now waits, an answer numbered 4 differs from m_call and is
        // dropped instead of being taken for the result of 5.
        if (m_pending == nullptr || m_pending->done || call != m_call)
            return;
        m_pending->done = true;
        if (result.isValid() && !result.isNull())
            m_pending->result = utf8(result.toString());
    });
}

bool QtQuickWebEngineView::shouldNavigate(const QUrl& url, int type, bool isMainFrame)
{
    bool accept = false;
    zad::base::callGuarded("QtQuickWebEngineView::shouldNavigate", [&] {
        CQuickBanner* banner = liveBanner();
        CWebNavigationRequest request;
        request.url = url;
        request.type = static_cast<WebNavigationType>(type);
        request.mainFrame = isMainFrame;
        request.navigationEnabled = banner != nullptr && banner->navigationEnabled;
        request.viewAlive = banner != nullptr && banner->isValid();
        // The origin is the page now shown, the one making the request, not the address it wants
        // to reach.
        request.origin = CPageCommandOrigin::fromPage(pageUrl(), isMainFrame);
        request.backEnd = WebBackEnd::Quick;
        const WebNavigationAction action = decideNavigation(request);
        accept = action == WebNavigationAction::Load;
        if (!accept)
            carryOut(action, banner, url, request.origin, "QtQuickWebEngineView::shouldNavigate");
    });
    return accept;
}

void QtQuickWebEngineView::onNewWindow(const QUrl& url)
{
    zad::base::callGuarded("QtQuickWebEngineView::onNewWindow", [&] {
        CQuickBanner* banner = liveBanner();
        CWebNavigationRequest request;
        request.url = url;
        request.newWindow = true;
        request.navigationEnabled = banner != nullptr && banner->navigationEnabled;
        request.viewAlive = banner != nullptr && banner->isValid();
        request.origin = CPageCommandOrigin::fromPage(pageUrl(), true);
        request.backEnd = WebBackEnd::Quick;
        WebNavigationAction action = decideNavigation(request);
        if (action == WebNavigationAction::Load)  // never a second view
            action = WebNavigationAction::Desktop;
        carryOut(action, banner, url, request.origin, "QtQuickWebEngineView::onNewWindow");
    });
}

void QtQuickWebEngineView::closeBanner()
{
    zad::base::callGuarded("QtQuickWebEngineView::closeBanner", [&] {
        CQuickBanner* banner = liveBanner();
        // The handler may dispose of the banner, so the pointer is not used after this call.
        if (banner != nullptr && banner->events != nullptr)
            banner->events->onCloseRequested(banner);
    });
}

void QtQuickWebEngineView::onContextMenu(int x, int y)
{
    zad::base::callGuarded("QtQuickWebEngineView::onContextMenu", [&] {
        CQuickBanner* banner = liveBanner();
        if (banner != nullptr && banner->events != nullptr)
            banner->events->onContextMenu(banner, QPoint(x, y));
    });
}

bool QtQuickWebEngineView::onJavaScriptDialog(const QString& message, const QString& title, bool isConfirmation)
{
    // Without a live banner no box is shown and the answer stays false, which for a confirmation
    // means declined.
    bool answer = false;
    zad::base::callGuarded("QtQuickWebEngineView::onJavaScriptDialog", [&] {
        CQuickBanner* banner = liveBanner();
        if (banner == nullptr)
            return;
        // The engine gives script dialogs no title of their own: the page's tells who asks.
        QString caption = title;
        if (caption.isEmpty() && item() != nullptr)
            caption = item()->property("title").toString();
        answer = answerScriptDialog(scriptDialogOwner(banner), WindowKindQuick, isConfirmation, caption, message);
    });
    return answer;
}

bool QtQuickWebEngineView::onCertificateError(const QString& description)
{
    // Refused: a page whose server cannot prove who it is must not carry the player's session.
    qDebug().noquote() << QStringLiteral("WebEngineView::certificateError: ") + description;
    return false;
}

bool QtQuickWebEngineView::onLoadingChanged(bool started, bool ok, const QUrl& url, bool loaded)
{
    bool result = false;
    zad::base::callGuarded("QtQuickWebEngineView::onLoadingChanged", [&] {
        // A start answers false, so the page counts as not loaded meanwhile, and keeps the earlier
        // state. A loaded page whose link is refused goes from true to false at the start and back
        // to true at the failed end.
        if (started)
        {
            m_loadedBeforeStart = loaded;
            return;
        }
        // Any end of a main-frame load ends the wait (a redirected load ends at another address).
        m_requestPending = false;
        qDebug().noquote() << QStringLiteral("QtQuickWebEngineView::onLoadingChanged: ") + addressForLog(url) +
                                  (ok ? QStringLiteral(" ok") : QStringLiteral(" failed"));
        if (ok)
        {
            result = true;
            return;
        }
        // With A requested and a refused link to B, the failure names B, so the banner is not told
        // of an error.
        if (url != m_requested)
        {
            result = m_loadedBeforeStart;
            return;
        }
        // m_requestPending is already cleared, so a navigate made from within pageLoadFinished is
        // not mistaken for a repeat of a load still running.
        if (CQuickBanner* banner = liveBanner())
            banner->pageLoadFinished(false);
    });
    return result;
}

}  // namespace Poker::scl
