#include "scl/web/qt_web_view_event_watcher.h"

#include <QDebug>

#include <memory>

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
    m_loadFinished = false;
    if (page == nullptr)
        return;
    connect(page, &QWebEnginePage::loadStarted, this, &QtWebViewEventWatcher::onLoadStart);
    connect(page, &QWebEnginePage::loadFinished, this, &QtWebViewEventWatcher::onLoadFinish);
}

void QtWebViewEventWatcher::onLoadStart()
{
    m_loadFinished = false;
}

void QtWebViewEventWatcher::onLoadFinish(bool ok)
{
    zad::base::callGuarded("QtWebViewEventWatcher::onLoadFinish", [&] {
        if (m_page == nullptr)
            return;
        const QUrl requested = m_page->requestedUrl();
        const QUrl current = m_page->url();
        qDebug().noquote() << QStringLiteral("**** QtWebViewEventWatcher::onLoadFinish() for active URL: ") +
                                  addressForLog(m_activeUrl) + QStringLiteral(",\ncurrent requested: ") +
                                  addressForLog(requested) + QStringLiteral(",\ncurrent: ") + addressForLog(current);
        if (requested != m_activeUrl && current != m_activeUrl)
        {
            qDebug().noquote() << QStringLiteral("**** URLs not identical, ignore");
            return;
        }
        m_loadFinished = true;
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

}  // namespace Poker::scl
