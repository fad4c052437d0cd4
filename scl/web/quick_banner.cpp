/*
 * Connects the banner interface to a Qt Quick web view: create() builds the helper and its QML
 * item, and the other methods find that helper through webView() and forward to it. Before
 * create(), or after it failed to make an item, there is no helper, so scripts give an empty
 * result and navigation does nothing.
 */
#include "scl/web/quick_banner.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include <memory>

#include "config/qt_text.h"
#include "scl/web/qt_quick_web_engine_view.h"

namespace Poker::scl
{

using Poker::common::toQString;
using zad::base::CStringUtf8;

CQuickBanner::CQuickBanner() = default;

CQuickBanner::~CQuickBanner() = default;

QtQuickWebEngineView* CQuickBanner::webView() const
{
    // Null when no helper is set or it is of another type; callers check for it.
    return qobject_cast<QtQuickWebEngineView*>(helper());
}

void CQuickBanner::create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id)
{
    IBanner::create(parentForm, position, style, id);
    // The state is saved before the new helper is set and handed to attachControl() once the new
    // item exists.
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickWebEngineView>(this);
    // The raw pointer is taken before the move, which empties the unique_ptr.
    QtQuickWebEngineView* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    // The direct call applies the setting before finishCreate(). The argument is a QVariant
    // because functions written in QML take their untyped parameters that way, while loadHtml
    // below is the engine's own and takes typed ones.
    QMetaObject::invokeMethod(created->item(), "setShowScrollBar", Qt::DirectConnection,
                              Q_ARG(QVariant, QVariant(scrollBars)));
    finishCreate(position);
}

bool CQuickBanner::isPageReady()
{
    const QtQuickWebEngineView* view = webView();
    return isShowingPage() && view != nullptr && view->isPageLoaded();
}

void CQuickBanner::setHtml(const CStringUtf8& html, const CStringUtf8& baseUrl)
{
    const QtQuickWebEngineView* view = webView();
    if (view == nullptr || view->item() == nullptr)
        return;
    QMetaObject::invokeMethod(view->item(), "loadHtml", Qt::DirectConnection, Q_ARG(QString, toQString(html)),
                              Q_ARG(QUrl, QUrl(toQString(baseUrl))));
}

CStringUtf8 CQuickBanner::runJavaScript(const CStringUtf8& script, bool noWait)
{
    QtQuickWebEngineView* view = webView();
    return view != nullptr ? view->runJavaScript(script, noWait) : CStringUtf8();
}

bool CQuickBanner::runJavaScriptAsync(const CStringUtf8& script, ScriptAnswer answer)
{
    QtQuickWebEngineView* view = webView();
    if (view == nullptr || !answer)
        return false;
    // The answer may come after this banner is destroyed, so the serial is taken now and checked
    // with the pointer before anything is called.
    return view->runJavaScriptAsync(script, [this, id = serial(), answer](const CStringUtf8& result) {
        if (IBanner::isAlive(this, id))
            answer(result);
    });
}

void CQuickBanner::navigate(const CStringUtf8& address)
{
    // The check comes first, so a rejected address never reaches the view.
    if (!checkLocalFile(address))
        return;
    if (QtQuickWebEngineView* view = webView())
        view->navigate(address);
}

void CQuickBanner::grabPage(CImage& image)
{
    grab(image, CPoint(0, 0));
}

}  // namespace Poker::scl
