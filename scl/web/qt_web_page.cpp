/*
 * Decides what each navigation of a web view's page becomes and passes the page's other needs
 * (pop-ups, script dialogs, closing) to its host. Every request is packed into a
 * CWebNavigationRequest, judged by decideNavigation, then refused, run as a command, sent to the
 * desktop or loaded. A pop-up page starts in createWindow, is judged on its first request and
 * either takes the view's place or deletes itself. The host pointer turns null once the view is
 * gone, and the shown page's pointer tells a pop-up from the page in view.
 */
#include "scl/web/qt_web_page.h"

#include <QDebug>
#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

#include "base/logging/call_guarded.h"
#include "config/desktop/desktop_utils.h"
#include "scl/web/web_engine_processes.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 toUtf8(const QUrl& url)
{
    const QByteArray bytes = url.toEncoded();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString pageName(const QWebEnginePage* page)
{
    // Hexadecimal address that ties the log lines of one page together; a pointer of 255 reads
    // 0xff.
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(page), 0, 16);
}

}  // namespace

void IWebPageHost::webOpenExternal(const QUrl& url)
{
    openExternalUrl(url);
}

// Empty by default: a host that does not override this leaves the pop-up page unshown.
void IWebPageHost::webShowPage(QWebEnginePage*)
{
}

void IWebPageHost::webNavigationRefused(QWebEnginePage*)
{
}

WebNavigationType webNavigationType(QWebEnginePage::NavigationType type)
{
    switch (type)
    {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeTyped: return WebNavigationType::Typed;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavigationType::Reload;
    case QWebEnginePage::NavigationTypeRedirect: return WebNavigationType::Redirect;
    default: return WebNavigationType::Other;
    }
}

// The comma expression runs prepareWebEngineProcesses() first and then yields parent as the base's
// argument; in the constructor's body the call would come too late.
QtWebPage::QtWebPage(IWebPageHost* host, QObject* parent, bool openedForNewWindow)
    // The engine reads its switches when its first page is made, in the base's constructor.
    : QWebEnginePage((prepareWebEngineProcesses(), parent)), m_host(host), m_openedForNewWindow(openedForNewWindow)
{
    // Qt's default policy lets unknown schemes through only after a user's gesture, so a command
    // started by script alone would not arrive.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(this, &QWebEnginePage::windowCloseRequested, this, &QtWebPage::onWindowCloseRequested);
}

QtWebPage::~QtWebPage()
{
    qDebug().noquote() << QStringLiteral("QtWebPage::~QtWebPage: ") + pageName(this);
}

bool QtWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The flag is good for one request: it is cleared before anything is decided, so a later
    // request of the same page is judged as an ordinary one.
    const bool newWindow = m_openedForNewWindow;
    m_openedForNewWindow = false;
    bool accept = false;
    zad::base::callGuarded("QtWebPage::acceptNavigationRequest", [&] {
        CWebNavigationRequest request;
        request.url = url;
        request.type = webNavigationType(type);
        request.mainFrame = isMainFrame;
        request.newWindow = newWindow;
        // The Desktop and Load cases below use m_host unchecked, so decideNavigation must give
        // neither answer when viewAlive is false.
        request.viewAlive = m_host != nullptr;
        request.navigationEnabled = m_host != nullptr && m_host->webNavigationEnabled();
        // A new-window page has no address of its own yet: its opener was a view page.
        const QUrl origin = newWindow && m_viewPage != nullptr ? m_viewPage->url() : this->url();
        request.origin = CPageCommandOrigin::fromPage(origin, isMainFrame);
        request.backEnd = WebBackEnd::Widgets;
        // False for a page without a view page as well, so such a page is not deleted here as an
        // unshown pop-up.
        const bool notShown = m_viewPage != nullptr && m_viewPage != this;
        switch (decideNavigation(request))
        {
        case WebNavigationAction::Command:
        case WebNavigationAction::Refuse:
            // Told before the command runs: the watcher drops its refused mark when a navigation
            // is accepted, so a command that itself navigates must come after the mark, not before
            // it. A new window's request is left out because it does not end a load of the page in
            // view.
            if (m_host != nullptr && isMainFrame && !newWindow)
                m_host->webNavigationRefused(this);
            if (m_host != nullptr && isPageCommandAddress(toUtf8(url)))
                m_host->webHandleUrl(toUtf8(url), request.origin);
            else
                qDebug().noquote() << QStringLiteral("QtWebPage::acceptNavigationRequest: refused ") +
                                          addressForLog(url);
            // Deletion is deferred because the engine is still inside this page's call.
            if (newWindow || notShown)
                deleteLater();
            return;
        case WebNavigationAction::Desktop:
            qDebug().noquote() << QStringLiteral("QtWebPage::acceptNavigationRequest: page = ") + pageName(this) +
                                      QStringLiteral(", URL = ") + addressForLog(url);
            if (isMainFrame && !newWindow)
                m_host->webNavigationRefused(this);
            m_host->webOpenExternal(url);
            if (newWindow)
                deleteLater();
            return;
        case WebNavigationAction::Load:
            qDebug().noquote() << QStringLiteral("QtWebPage::acceptNavigationRequest: page = ") + pageName(this) +
                                      QStringLiteral(", URL = ") + addressForLog(url);
            // Only the main frame's load is the page's: a frame of its own would leave the page
            // waiting for a load that never ends.
            if (isMainFrame)
                m_host->webNavigationAccepted(url);
            // A pop-up made while navigation was enabled carries no new-window flag, so its first
            // accepted request lands here and the page replaces the one in view.
            if (notShown && request.navigationEnabled)
            {
                qDebug().noquote()
                    << QStringLiteral("QtWebPage::acceptNavigationRequest: changing of the Web View page!");
                m_host->webShowPage(this);
            }
            // Set last: every path that leaves earlier returns false and the engine drops the
            // navigation.
            accept = true;
            return;
        }
    });
    return accept;
}

// With no host the page returns itself, and the request that follows is judged with viewAlive
// false.
QWebEnginePage* QtWebPage::createWindow(WebWindowType)
{
    QWebEnginePage* created = this;
    zad::base::callGuarded("QtWebPage::createWindow", [&] {
        if (m_host == nullptr)
            return;
        // The new page is flagged only when the host keeps its page from navigating. For a link
        // then sent to the desktop, the first request has newWindow true, takes the opener's
        // address as origin, opens outside and deletes the page. The opener's parent owns it, so
        // it does not depend on the opener's life.
        auto* page = new QtWebPage(m_host, parent(), !m_host->webNavigationEnabled());
        // A pop-up opened by a pop-up inherits the view's page, not its opener, so notShown
        // compares with what the view displays.
        page->setViewPage(m_viewPage != nullptr ? m_viewPage : QPointer<QWebEnginePage>(this));
        qDebug().noquote() << QStringLiteral("QtWebPage::createWindow: curr = ") + pageName(this) +
                                  QStringLiteral(", new = ") + pageName(page);
        created = page;
    });
    return created;
}

void QtWebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    zad::base::callGuarded("QtWebPage::javaScriptAlert", [&] {
        if (m_host != nullptr)
            m_host->webAlert(title(), message);
    });
}

bool QtWebPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    // Without a host the script gets the same answer as a pressed Cancel.
    bool yes = false;
    zad::base::callGuarded("QtWebPage::javaScriptConfirm", [&] {
        if (m_host != nullptr)
            yes = m_host->webConfirm(title(), message);
    });
    return yes;
}

// Errors the engine would let a user override are refused too, as the error's kind is not looked
// at.
bool QtWebPage::certificateError(const QWebEngineCertificateError& error)
{
    // Refused: a page whose server cannot prove who it is must not carry the player's session.
    qDebug().noquote() << QStringLiteral("QtWebPage::certificateError: ") + error.errorDescription();
    return false;
}

void QtWebPage::onWindowCloseRequested()
{
    zad::base::callGuarded("QtWebPage::onWindowCloseRequested", [&] {
        if (m_viewPage != nullptr && m_viewPage != this)
        {
            // A pop-up page the view does not show closing itself.
            deleteLater();
            return;
        }
        // Only the page in view, or one with no view page set, asks the host; what closing means
        // is the host's choice.
        if (m_host != nullptr)
            m_host->webCloseRequested(this);
    });
}

}  // namespace Poker::scl
