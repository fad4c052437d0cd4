#pragma once

#include <QPointer>
#include <QWebEngineView>

#include <cstdint>
#include <memory>

#include "scl/web/qt_web_page.h"

class QKeyEvent;
class QTimer;

namespace Poker::scl
{

class IBanner;
class IForm;
class QtWebViewEventWatcher;

// What local pages may reach and whether plugins run: off unless the program's settings turn
// them on for a skin whose local pages need them.
struct CWebViewAccess
{
    bool localContentCanAccessRemoteUrls = false;
    bool localContentCanAccessFileUrls = false;
    bool pluginsEnabled = false;
};
void setWebViewAccess(const CWebViewAccess& access);
CWebViewAccess webViewAccess();

// How long a view stays hidden before its pages are frozen (the page's scripts and timers stop
// in the shared renderer until the view shows again); the program's is kHiddenPageFreezeMs.
constexpr int kHiddenPageFreezeMs = 30000;
void setHiddenPageFreezeMs(int ms);

// The Widgets view of a web banner: a Qt WebEngine view with the library's page and load
// watcher, the banner's settings (no built-in error page, no drops, a transparent page), no
// context menu of its own (the banner's receiver gets the point), and the banner's side of the
// page: commands through the banner, script dialogs as the owning form's message boxes.
class QtWebEngineView : public QWebEngineView, public IWebPageHost
{
    Q_OBJECT

public:
    QtWebEngineView(QWidget* parent, IBanner* banner, bool showScrollBars);
    ~QtWebEngineView() override;

    // The view's first page is made on first use: a banner that never shows a page never starts
    // the web engine (its processes and threads, some 100 MB). These hide QWebEngineView's own,
    // which would make a plain page of the default profile instead of the library's; page() is
    // the page shown (a pop-up page may have taken the first one's place).
    QtWebPage* webPage();
    QWebEnginePage* page();
    QWebEngineSettings* settings();
    void setUrl(const QUrl& url);
    void load(const QUrl& url);
    void setHtml(const QString& html, const QUrl& baseUrl = QUrl());
    // The page's address; empty (and no page made) while the view has shown none.
    QUrl url() const;
    QtWebViewEventWatcher* watcher() const { return m_watcher.get(); }
    // The form that answers the page's dialogs: the nearest form among the view's parents.
    IForm* owningForm() const;
    // Gives each sibling stacked above the view and overlapping it a native window of its own.
    // On X the engine's frames are composed over the whole window after its other widgets are
    // drawn, so a control over the page (a dialog's close button) would take clicks unseen; a
    // native window is stacked by the window system, over the view. Runs after each show and
    // after a sibling joins the parent, once the event loop turns.
    void liftOverlappingSiblings();

    bool webNavigationEnabled() const override;
    bool webHandleUrl(const zad::base::CStringUtf8& url, const CPageCommandOrigin& origin) override;
    void webCloseRequested(QWebEnginePage* page) override;
    void webAlert(const QString& title, const QString& message) override;
    bool webConfirm(const QString& title, const QString& message) override;
    void webNavigationAccepted(const QUrl& url) override;
    void webNavigationRefused(QWebEnginePage* page) override;
    void webShowPage(QWebEnginePage* page) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // QWebEngineView tells its page when the view is shown or hidden, making one if it has none.
    // A page left hidden keeps running in the renderer (a banner's tab left, its panel kept for
    // the next visit): after kHiddenPageFreezeMs it is frozen, and made active again at the show.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IBanner* liveBanner() const;
    // An Escape typed into the page, to the owning form when Escape closes it; true when the
    // form took it.
    bool passEscapeToForm(const QKeyEvent& key);
    void scheduleLift();
    // Every page of the view (the one shown and those kept for window.close()) to that state.
    void setPagesFrozen(bool frozen);

    IBanner* m_banner;
    std::uint64_t m_bannerSerial;
    bool m_showScrollBars;
    // What local pages may reach, as the settings said when the view was made.
    CWebViewAccess m_access;
    QPointer<QtWebPage> m_page;
    std::unique_ptr<QtWebViewEventWatcher> m_watcher;
    bool m_liftScheduled = false;
    QTimer* m_freezeTimer = nullptr;
};

}  // namespace Poker::scl
