#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"

namespace Poker::scl
{

class IBanner;

// Follows the loads of a banner's page: which address the page last accepted (the load that
// follows is judged against it; a late signal of an earlier load changes nothing), whether it
// finished, and the banner's error page after a failure.
class QtWebViewEventWatcher : public QObject
{
    Q_OBJECT

public:
    QtWebViewEventWatcher(IBanner* banner, QWebEnginePage* page);
    ~QtWebViewEventWatcher() override;

    // Watches another page (a pop-up page took the view's place).
    void watch(QWebEnginePage* page);
    QWebEnginePage* page() const { return m_page; }
    void setActiveUrl(const QUrl& url)
    {
        m_activeUrl = url;
        m_refused = false;
    }
    // The page accepted a main-frame navigation to the address: the next load is its.
    void navigationAccepted(const QUrl& url);
    // The page refused a navigation: the failed load the engine reports for it leaves the page
    // as it was.
    void navigationRefused() { m_refused = true; }
    const QUrl& activeUrl() const { return m_activeUrl; }
    bool loadFinished() const { return m_loadFinished; }
    // The view was asked to load another page: the page shown goes once the engine starts it, so
    // scripts wait for the new one from now on (a refused load leaves the page as it was).
    void loadAsked();

public slots:
    void onLoadStart();
    void onLoadFinish(bool ok);

private:
    static constexpr const char* kLoadedProperty = "sclLoadFinished";
    void setLoadFinished(bool finished);

    IBanner* m_banner;
    std::uint64_t m_bannerSerial;
    QPointer<QWebEnginePage> m_page;
    QUrl m_activeUrl;
    bool m_loadFinished = false;
    bool m_finishedBeforeStart = false;
    // A load was asked of a finished page and the engine has not started it yet.
    bool m_askedWhileFinished = false;
    bool m_refused = false;
    bool m_awaiting = false;
    QUrl m_urlAtAccept;
    // Main-frame navigations accepted since the last load's end.
    int m_acceptedSinceFinish = 0;
};

// Runs a script in the page: empty at once with noWait, else its completion value as text after
// at most 250 rounds of 20 ms; empty when the page or the banner (`alive`) went away meanwhile.
zad::base::CStringUtf8 runPageScript(QWebEnginePage* page, const zad::base::CStringUtf8& script, bool noWait,
                                     const std::function<bool()>& alive);
// Runs a script in the page and returns at once: `answer` gets the completion value as text
// (empty for none) when the page has run it, unless the page went first. False without a page.
bool runPageScriptAsync(QWebEnginePage* page, const zad::base::CStringUtf8& script,
                        std::function<void(const zad::base::CStringUtf8&)> answer);

}  // namespace Poker::scl
