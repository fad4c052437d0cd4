#include "scl/web/widget_banner.h"

#include <QImage>
#include <QPixmap>
#include <QQuickWidget>
#include <QUrl>
#include <QWidget>

#include "config/qt_text.h"
#include "scl/web/qt_web_engine_view.h"
#include "scl/web/qt_web_view_event_watcher.h"

namespace Poker::scl
{

using Poker::common::toQString;
using zad::base::CStringUtf8;

CWidgetBanner::CWidgetBanner() = default;

CWidgetBanner::~CWidgetBanner() = default;

QtWebEngineView* CWidgetBanner::view() const
{
    return qobject_cast<QtWebEngineView*>(widget());
}

void CWidgetBanner::create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id)
{
    IBanner::create(parentForm, position, style, id);
    CStateList state = saveState(style);
    QWidget* parentWidget = parentForm != nullptr ? qobject_cast<QWidget*>(parentForm->object()) : nullptr;
    // The view draws through a Qt Quick scene graph of its own, which its first page makes: the
    // scene graph is chosen then (by the page), so that a window with a banner comes up without
    // waiting for the OpenGL test.
    auto* created = new QtWebEngineView(parentWidget, this, scrollBars);
    attachControl(created, id, state);
    finishCreate(position);
}

bool CWidgetBanner::isPageReady()
{
    const QtWebEngineView* v = view();
    return isShowingPage() && v != nullptr && v->watcher() != nullptr && v->watcher()->loadFinished();
}

void CWidgetBanner::setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl)
{
    if (QtWebEngineView* v = view())
        v->setHtml(toQString(html), QUrl(toQString(baseUrl)));
}

CStringUtf8 CWidgetBanner::runJavaScript(const CStringUtf8& script, bool noWait)
{
    QtWebEngineView* v = view();
    if (v == nullptr || v->watcher() == nullptr || !v->watcher()->loadFinished())
        return CStringUtf8();
    const std::uint64_t id = serial();
    return runPageScript(v->page(), script, noWait, [this, id] { return IBanner::isAlive(this, id); });
}

bool CWidgetBanner::runJavaScriptAsync(const CStringUtf8& script, ScriptAnswer answer)
{
    QtWebEngineView* v = view();
    if (v == nullptr || v->watcher() == nullptr || !v->watcher()->loadFinished() || !answer)
        return false;
    return runPageScriptAsync(v->page(), script, [this, id = serial(), answer](const CStringUtf8& result) {
        if (IBanner::isAlive(this, id))
            answer(result);
    });
}

void CWidgetBanner::navigate(const CStringUtf8& address)
{
    if (!checkLocalFile(address))
        return;
    QtWebEngineView* v = view();
    if (v == nullptr || v->watcher() == nullptr)
        return;
    const QUrl target(toQString(address));
    QtWebViewEventWatcher* watcher = v->watcher();
    if (v->url().isEmpty())
    {
        watcher->setActiveUrl(target);
        watcher->loadAsked();
        v->setUrl(target);
    }
    else if (watcher->loadFinished() || watcher->activeUrl() != target)
    {
        watcher->setActiveUrl(target);
        // Until the engine starts the load the page before still answers scripts.
        watcher->loadAsked();
        v->load(target);
    }
    // Otherwise the same address is still loading.
}

void CWidgetBanner::grabPage(CImage& image)
{
    QtWebEngineView* v = view();
    if (v == nullptr)
        return;
    auto* surface = v->findChild<QQuickWidget*>();
    if (surface == nullptr)
        return;
    QImage picture = surface->grabFramebuffer();
    if (picture.isNull())
        return;
    if (picture.format() != QImage::Format_ARGB32)
    {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        // Without an alpha channel the page's transparent background came out black.
        for (int y = 0; y < picture.height(); ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
            {
                if ((line[x] & 0x00FFFFFFu) == 0)
                    line[x] = 0;
            }
        }
    }
    image.setPixmap(QPixmap::fromImage(picture));
}

}  // namespace Poker::scl
