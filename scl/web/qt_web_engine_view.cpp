#include "scl/web/qt_web_engine_view.h"

#include <algorithm>
#include <vector>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWebEngineSettings>

#include "base/logging/call_guarded.h"
#include "scl/banner.h"
#include "scl/form.h"
#include "scl/web/qt_web_view_event_watcher.h"
#include "scl/web_script_dialog.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

CWebViewAccess g_access;
int g_hiddenPageFreezeMs = kHiddenPageFreezeMs;

}  // namespace

void setHiddenPageFreezeMs(int ms)
{
    g_hiddenPageFreezeMs = ms;
}

void setWebViewAccess(const CWebViewAccess& access)
{
    g_access = access;
}

CWebViewAccess webViewAccess()
{
    return g_access;
}

QtWebEngineView::QtWebEngineView(QWidget* parent, IBanner* banner, bool showScrollBars)
    : QWebEngineView(parent),
      m_banner(banner),
      m_bannerSerial(banner != nullptr ? banner->serial() : 0),
      m_showScrollBars(showScrollBars),
      m_access(g_access),
      m_watcher(std::make_unique<QtWebViewEventWatcher>(banner, nullptr))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAcceptDrops(false);
    // The parents up to the window, and the controls beside the view and beside each parent: a
    // control joining, raised or shown there may now stand over the page.
    for (QWidget* at = parent; at != nullptr; at = at->isWindow() ? nullptr : at->parentWidget())
    {
        at->installEventFilter(this);
        for (QObject* child : at->children())
            if (child != this && child->isWidgetType())
                child->installEventFilter(this);
    }
}

bool QtWebEngineView::event(QEvent* event)
{
    // The engine's input widget (the focus proxy, made anew with each page's renderer view)
    // receives the keys typed into the page.
    if (event->type() == QEvent::ChildAdded)
    {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child != nullptr && child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool QtWebEngineView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this && watched->parent() == this)
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        {
            bool taken = false;
            zad::base::callGuarded("QtWebEngineView::passEscapeToForm",
                                   [&] { taken = passEscapeToForm(*static_cast<QKeyEvent*>(event)); });
            if (taken)
                return true;
        }
        return QWebEngineView::eventFilter(watched, event);
    }
    if (watched != this)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ChildAdded)
        {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child != nullptr && child != this && child->isWidgetType())
                child->installEventFilter(this);
        }
        if ((type == QEvent::ChildAdded || type == QEvent::ZOrderChange || type == QEvent::Show ||
             type == QEvent::Move || type == QEvent::Resize) &&
            isVisible())
            scheduleLift();
    }
    return QWebEngineView::eventFilter(watched, event);
}

void QtWebEngineView::scheduleLift()
{
    if (m_liftScheduled)
        return;
    m_liftScheduled = true;
    // A control joins its parent before it has its place and stacking: it is judged later.
    QTimer::singleShot(0, this, [this] {
        zad::base::callGuarded("QtWebEngineView::liftOverlappingSiblings", [this] {
            m_liftScheduled = false;
            liftOverlappingSiblings();
        });
    });
}

void QtWebEngineView::liftOverlappingSiblings()
{
    // Only the controls named here get windows. Left to itself Qt would give one to every
    // sibling of a native control and to its parents, and to each control that later joins
    // them: a list over the page would make a window for each button of each row it refreshes.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // The view may sit in a container: what stands above it are the later siblings of the view
    // and of each of its parents up to the window.
    for (QWidget* at = this; !at->isWindow() && at->parentWidget() != nullptr; at = at->parentWidget())
    {
        QWidget* parent = at->parentWidget();
        // The page, then each control lifted over it: a later control over a lifted one is
        // lifted too, or the lifted one would cover it.
        std::vector<QRect> covered{QRect(mapTo(parent, QPoint(0, 0)), size())};
        const QObjectList siblings = parent->children();
        const int own = siblings.indexOf(at);
        if (own < 0)
            continue;
        // The parent's children run from the bottom of the stack to its top.
        for (int i = own + 1; i < siblings.size(); ++i)
        {
            auto* sibling = qobject_cast<QWidget*>(siblings.at(i));
            if (sibling == nullptr || sibling->isWindow())
                continue;
            const QRect place = sibling->geometry();
            if (!std::any_of(covered.begin(), covered.end(), [&place](const QRect& r) { return r.intersects(place); }))
                continue;
            covered.push_back(place);
            if (sibling->testAttribute(Qt::WA_NativeWindow))
                continue;
            sibling->setAttribute(Qt::WA_DontCreateNativeAncestors);
            sibling->setAttribute(Qt::WA_NativeWindow);
        }
    }
}

QtWebPage* QtWebEngineView::webPage()
{
    if (m_page != nullptr)
        return m_page;
    m_page = new QtWebPage(this, this, false);
    m_watcher->watch(m_page);
    QWebEngineView::setPage(m_page);
    m_page->setViewPage(m_page.data());
    m_page->setBackgroundColor(Qt::transparent);
    QWebEngineSettings* s = m_page->settings();
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, m_access.localContentCanAccessRemoteUrls);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, m_access.localContentCanAccessFileUrls);
    s->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, m_access.pluginsEnabled);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, true);
    s->setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, true);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, m_showScrollBars);
    return m_page;
}

QWebEnginePage* QtWebEngineView::page()
{
    webPage();
    return QWebEngineView::page();
}

QWebEngineSettings* QtWebEngineView::settings()
{
    return page()->settings();
}

void QtWebEngineView::setUrl(const QUrl& url)
{
    page()->setUrl(url);
}

void QtWebEngineView::load(const QUrl& url)
{
    page()->load(url);
}

void QtWebEngineView::setHtml(const QString& html, const QUrl& baseUrl)
{
    page()->setHtml(html, baseUrl);
}

QUrl QtWebEngineView::url() const
{
    // The page shown: a pop-up page may have taken the first one's place.
    return m_page != nullptr ? QWebEngineView::url() : QUrl();
}

void QtWebEngineView::showEvent(QShowEvent* event)
{
    scheduleLift();
    if (m_freezeTimer != nullptr)
        m_freezeTimer->stop();
    if (m_page != nullptr)
    {
        // Active before the view tells the page it is seen: a frozen page would not draw.
        setPagesFrozen(false);
        QWebEngineView::showEvent(event);
    }
    else
        QWidget::showEvent(event);
}

void QtWebEngineView::hideEvent(QHideEvent* event)
{
    if (m_page == nullptr)
    {
        QWidget::hideEvent(event);
        return;
    }
    QWebEngineView::hideEvent(event);
    if (m_freezeTimer == nullptr)
    {
        m_freezeTimer = new QTimer(this);
        m_freezeTimer->setSingleShot(true);
        connect(m_freezeTimer, &QTimer::timeout, this, [this] {
            zad::base::callGuarded("QtWebEngineView::freezeHiddenPages", [this] {
                // Hidden, or its window minimised (the view then stays visible to Qt): the page
                // is not seen. One shown again meanwhile is left alone.
                if (!isVisible() || window()->isMinimized())
                    setPagesFrozen(true);
            });
        });
    }
    m_freezeTimer->start(g_hiddenPageFreezeMs);
}

void QtWebEngineView::setPagesFrozen(bool frozen)
{
    const QWebEnginePage::LifecycleState state =
        frozen ? QWebEnginePage::LifecycleState::Frozen : QWebEnginePage::LifecycleState::Active;
    for (QtWebPage* page : findChildren<QtWebPage*>(QString(), Qt::FindDirectChildrenOnly))
    {
        // A discarded page (the engine's own choice) comes back through its own reload.
        if (page->lifecycleState() != state && page->lifecycleState() != QWebEnginePage::LifecycleState::Discarded)
            page->setLifecycleState(state);
    }
}

void QtWebEngineView::closeEvent(QCloseEvent* event)
{
    if (m_page != nullptr)
        QWebEngineView::closeEvent(event);
    else
        QWidget::closeEvent(event);
}

QtWebEngineView::~QtWebEngineView()
{
    // Pages still alive (children) must not call back into a half-destroyed view.
    for (QtWebPage* page : findChildren<QtWebPage*>())
        page->detachHost();
}

IBanner* QtWebEngineView::liveBanner() const
{
    return IBanner::isAlive(m_banner, m_bannerSerial) ? m_banner : nullptr;
}

bool QtWebEngineView::passEscapeToForm(const QKeyEvent& key)
{
    // The engine keeps every Escape typed into a page (unlike the other keys, it never comes back
    // to the view's parent as one the page left alone), so the form would not see it. A form that
    // Escape closes takes it before the page, as from its own window; other forms' pages keep it.
    if (liveBanner() == nullptr)
        return false;
    IForm* form = owningForm();
    IWindow* window = form != nullptr ? form->formWindow() : nullptr;
    QObject* target = window != nullptr && window->isValid() ? window->object() : nullptr;
    if (target == nullptr || !form->closesOnEscape())
        return false;
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                   key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(target, &copy);
    // Accepted by the form's key handling; a form that left it alone ignored it.
    return copy.isAccepted();
}

IForm* QtWebEngineView::owningForm() const
{
    // The banner's window: its parent form, else its outermost form.
    if (IWindow* window = IWindow::fromObject(this))
        return scriptDialogOwner(window);
    for (QObject* object = parent(); object != nullptr; object = object->parent())
    {
        if (IForm* form = IForm::fromWindow(IWindow::fromObject(object)))
            return form;
    }
    return nullptr;
}

bool QtWebEngineView::webNavigationEnabled() const
{
    IBanner* banner = liveBanner();
    return banner != nullptr && banner->navigationEnabled;
}

bool QtWebEngineView::webHandleUrl(const CStringUtf8& url, const CPageCommandOrigin& origin)
{
    IBanner* banner = liveBanner();
    return banner != nullptr ? banner->handleUrl(url, origin) : isPageCommandAddress(url);
}

void QtWebEngineView::webCloseRequested(QWebEnginePage* closing)
{
    const QList<QtWebPage*> pages = findChildren<QtWebPage*>(QString(), Qt::FindDirectChildrenOnly);
    if (pages.size() >= 2)
    {
        // A pop-up page that took the view's place closes: the first page comes back.
        if (page() == closing)
        {
            QtWebPage* first = pages.first() != closing ? pages.first() : pages.at(1);
            setPage(first);
            for (QtWebPage* child : pages)
                child->setViewPage(first);
            m_watcher->watch(first);
            m_watcher->setActiveUrl(first->url());
        }
        closing->deleteLater();
        return;
    }
    IBanner* banner = liveBanner();
    if (banner != nullptr && banner->events != nullptr)
        banner->events->onCloseRequested(banner);
}

void QtWebEngineView::webAlert(const QString& title, const QString& message)
{
    if (liveBanner() == nullptr)
        return;
    answerScriptDialog(owningForm(), WindowKindWidgets, false, title, message);
}

bool QtWebEngineView::webConfirm(const QString& title, const QString& message)
{
    if (liveBanner() == nullptr)
        return false;
    return answerScriptDialog(owningForm(), WindowKindWidgets, true, title, message);
}

void QtWebEngineView::webNavigationAccepted(const QUrl& url)
{
    m_watcher->navigationAccepted(url);
}

void QtWebEngineView::webNavigationRefused(QWebEnginePage* refusing)
{
    if (refusing == m_watcher->page())
        m_watcher->navigationRefused();
}

void QtWebEngineView::webShowPage(QWebEnginePage* page)
{
    // The page it replaces stays alive as a child of the view, for window.close() to go back to.
    auto* webPage = qobject_cast<QtWebPage*>(page);
    if (webPage == nullptr)
        return;
    setPage(webPage);
    for (QtWebPage* child : findChildren<QtWebPage*>())
        child->setViewPage(webPage);
    m_watcher->watch(webPage);
}

void QtWebEngineView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    zad::base::callGuarded("QtWebEngineView::contextMenuEvent", [&] {
        IBanner* banner = liveBanner();
        if (banner != nullptr && banner->events != nullptr)
            banner->events->onContextMenu(banner, event->pos());
    });
}

}  // namespace Poker::scl
