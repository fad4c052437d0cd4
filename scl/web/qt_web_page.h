#pragma once

#include <QPointer>
#include <QWebEnginePage>

#include "base/string_utf8.h"
#include "scl/web_navigation.h"

namespace Poker::scl
{

// What a web page asks of the control that shows it (the Widgets banner, or a test): the
// navigation flag, the page-command handler, closing, script dialogs and load tracking.
class IWebPageHost
{
public:
    virtual bool webNavigationEnabled() const = 0;
    // True when the address was a page command (served or refused): the navigation is refused.
    virtual bool webHandleUrl(const zad::base::CStringUtf8& url, const CPageCommandOrigin& origin) = 0;
    // Goes to the desktop's browser (http and https only).
    virtual void webOpenExternal(const QUrl& url);
    // The page's script closed its window.
    virtual void webCloseRequested(QWebEnginePage* page) = 0;
    // Script dialogs, answered by the owning form's message boxes; texts are plain.
    virtual void webAlert(const QString& title, const QString& message) = 0;
    virtual bool webConfirm(const QString& title, const QString& message) = 0;
    // The page accepted a navigation to the address: the load that follows is judged against it.
    virtual void webNavigationAccepted(const QUrl& url) = 0;
    // The page refused a main-frame navigation (a command, the desktop's, a refused address):
    // the engine ends it as a failed load of the page it leaves in place.
    virtual void webNavigationRefused(QWebEnginePage* page);
    // A pop-up page of a banner that lets its page navigate takes the view's place.
    virtual void webShowPage(QWebEnginePage* page);

protected:
    ~IWebPageHost() = default;
};

// The page of a Widgets web view: every navigation request goes through decideNavigation, page
// commands to the host, links the banner keeps out of its view to the desktop. Unknown schemes
// reach it (so that script navigations to "poker" commands arrive); decideNavigation refuses
// every scheme but the web's own, so none is handed to the system. Certificate errors
// are refused (the load fails and the error page shows). A page made for a new window serves its
// first request and, unless the host lets its page navigate, is deleted afterwards.
class QtWebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    QtWebPage(IWebPageHost* host, QObject* parent, bool openedForNewWindow);
    ~QtWebPage() override;

    // The host is gone (the banner destroyed its view): every request is refused from now on.
    void detachHost() { m_host = nullptr; }
    // The page the view shows; null when it has no view.
    void setViewPage(QPointer<QWebEnginePage> current) { m_viewPage = current; }
    bool openedForNewWindow() const { return m_openedForNewWindow; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
    bool certificateError(const QWebEngineCertificateError& error) override;

private slots:
    void onWindowCloseRequested();

private:
    IWebPageHost* m_host;
    QPointer<QWebEnginePage> m_viewPage;
    bool m_openedForNewWindow;
};

// Turns the engine's navigation type into the library's.
WebNavigationType webNavigationType(QWebEnginePage::NavigationType type);

}  // namespace Poker::scl
