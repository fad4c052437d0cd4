#include "scl/web/qt_web_view_event_watcher.h"

#include <QDebug>

#include <memory>
#include <utility>

#include "base/logging/call_guarded.h"
#include "scl/banner.h"
#include "scl/script_wait.h"
#include "scl/web_navigation.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

QtWebViewEventWatcher::QtWebViewEventWatcher(IBanner* banner, QWebEnginePage* page)
    : m_banner(banner), m_bannerSerial(banner != nullptr ? banner->serial() : 0)
{
    watch(page);
}

QtWebViewEventWatcher::~QtWebViewEventWatcher()
{
    if (m_page != nullptr)
        disconnect(m_page, nullptr, this, nullptr);
}

void QtWebViewEventWatcher::watch(QWebEnginePage* page)
{
    if (m_page != nullptr)
        disconnect(m_page, nullptr, this, nullptr);
    m_page = page;
    // A page that comes back (a pop-up closed) is as loaded as it was.
    m_loadFinished = page != nullptr && page->property(kLoadedProperty).toBool();
    m_finishedBeforeStart = m_loadFinished;
    m_refused = false;
    m_awaiting = false;
    m_acceptedSinceFinish = 0;
    if (page == nullptr)
        return;
    connect(page, &QWebEnginePage::loadStarted, this, &QtWebViewEventWatcher::onLoadStart);
    connect(page, &QWebEnginePage::loadFinished, this, &QtWebViewEventWatcher::onLoadFinish);
}

void QtWebViewEventWatcher::navigationAccepted(const QUrl& url)
{
    setActiveUrl(url);
    m_awaiting = true;
    m_urlAtAccept = m_page != nullptr ? m_page->url() : QUrl();
    ++m_acceptedSinceFinish;
}

void QtWebViewEventWatcher::setLoadFinished(bool finished)
{
    m_loadFinished = finished;
    if (m_page != nullptr)
        m_page->setProperty(kLoadedProperty, finished);
}

void QtWebViewEventWatcher::loadAsked()
{
    m_askedWhileFinished = m_askedWhileFinished || m_loadFinished;
    setLoadFinished(false);
}

void QtWebViewEventWatcher::onLoadStart()
{
    m_finishedBeforeStart = m_loadFinished || m_askedWhileFinished;
    m_askedWhileFinished = false;
    setLoadFinished(false);
}

void QtWebViewEventWatcher::onLoadFinish(bool ok)
{
    zad::base::callGuarded("QtWebViewEventWatcher::onLoadFinish", [&] {
        if (m_page == nullptr)
            return;
        const QUrl requested = m_page->requestedUrl();
        const QUrl current = m_page->url();
        // The engine reports one end for the navigations it takes in while a load runs.
        const int accepted = std::exchange(m_acceptedSinceFinish, 0);
        qDebug().noquote() << QStringLiteral("**** QtWebViewEventWatcher::onLoadFinish() for active URL: ") +
                                  addressForLog(m_activeUrl) + QStringLiteral(",\ncurrent requested: ") +
                                  addressForLog(requested) + QStringLiteral(",\ncurrent: ") + addressForLog(current);
        if (m_refused)
        {
            m_refused = false;
            if (!ok)
            {
                // The end of a refused navigation: the page shown is still the one it was.
                setLoadFinished(m_finishedBeforeStart);
                return;
            }
        }
        // Without the engine's error page a failed load leaves the page's addresses at the page
        // before: the failure of an accepted navigation still counts as that address's.
        const bool failedInPlace = !ok && m_awaiting && current == m_urlAtAccept;
        if (requested != m_activeUrl && current != m_activeUrl && !failedInPlace)
        {
            qDebug().noquote() << QStringLiteral("**** URLs not identical, ignore");
            if (m_awaiting && accepted >= 2 && !m_activeUrl.isEmpty())
            {
                // The accepted address came while the page before was still loading, and this is
                // that page's end: the engine reports nothing more for the address, which has not
                // been shown yet. Its load starts again, and is reported.
                qDebug().noquote() << QStringLiteral("**** loading the active URL again: ") +
                                          addressForLog(m_activeUrl);
                m_page->load(m_activeUrl);
            }
            return;
        }
        m_awaiting = false;
        setLoadFinished(true);
        m_finishedBeforeStart = true;
        if (IBanner::isAlive(m_banner, m_bannerSerial))
            m_banner->pageLoadFinished(ok);
    });
}

CStringUtf8 runPageScript(QWebEnginePage* page, const CStringUtf8& script, bool noWait,
                          const std::function<bool()>& alive)
{
    if (page == nullptr)
        return CStringUtf8();
    auto state = std::make_shared<CScriptCallState>();
    QPointer<QWebEnginePage> guard(page);
    page->runJavaScript(QString::fromUtf8(script.c_str(), static_cast<int>(script.size())), [state](const QVariant& value) {
        zad::base::callGuarded("runPageScript", [&] {
            if (state->done)
                return;
            state->done = true;
            if (!value.isValid() || value.isNull())
                return;
            const QByteArray text = value.toString().toUtf8();
            state->result = CStringUtf8(text.constData(), static_cast<std::size_t>(text.size()));
        });
    });
    if (noWait)
    {
        state->done = true;
        return CStringUtf8();
    }
    return waitForScriptResult(state, [&] { return guard != nullptr && alive(); });
}

bool runPageScriptAsync(QWebEnginePage* page, const CStringUtf8& script,
                        std::function<void(const CStringUtf8&)> answer)
{
    if (page == nullptr)
        return false;
    QPointer<QWebEnginePage> guard(page);
    page->runJavaScript(QString::fromUtf8(script.c_str(), static_cast<int>(script.size())),
                        [guard, answer = std::move(answer)](const QVariant& value) {
                            // The engine answers pending calls of a page being destroyed as well.
                            if (guard == nullptr)
                                return;
                            zad::base::callGuarded("runPageScriptAsync", [&] {
                                CStringUtf8 result;
                                if (value.isValid() && !value.isNull())
                                {
                                    const QByteArray text = value.toString().toUtf8();
                                    result = CStringUtf8(text.constData(), static_cast<std::size_t>(text.size()));
                                }
                                answer(result);
                            });
                        });
    return true;
}

}  // namespace Poker::scl
