#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/string_utf8.h"
#include "scl/qt_quick_control.h"
#include "scl/script_wait.h"

namespace Poker::scl
{

class CQuickBanner;

// The driver of a Qt Quick web banner's item ("QtQuickWebEngineView.qml", a QML WebEngineView):
// it decides every navigation by the rules of decideNavigation (a new window never opens a
// second view), serves page commands through the banner, answers script dialogs with the
// owning form's boxes, refuses certificate errors, and runs scripts whose result it waits for.
class QtQuickWebEngineView : public QtQuickControl
{
    Q_OBJECT

public:
    explicit QtQuickWebEngineView(CQuickBanner* owner);
    ~QtQuickWebEngineView() override;

    bool createItem(QObject* parent) override;

    // Loads the address; the same address again only once its load has succeeded.
    void navigate(const zad::base::CStringUtf8& address);
    // Empty at once while a waiting call is pending or the page loads; with `async` the script
    // runs and the answer is empty; else the script's value after at most 250 rounds of 20 ms.
    zad::base::CStringUtf8 runJavaScript(const zad::base::CStringUtf8& script, bool async);
    // Runs the script without waiting: `answer` gets its value (empty for none) when the page has
    // run it. False while the page loads, or with kMaxAsyncCalls calls still unanswered.
    static constexpr std::size_t kMaxAsyncCalls = 64;
    bool runJavaScriptAsync(const zad::base::CStringUtf8& script, std::function<void(const zad::base::CStringUtf8&)> answer);
    bool isPageLoaded() const;
    bool scriptPending() const { return m_pending != nullptr; }

    Q_INVOKABLE bool shouldNavigate(const QUrl& url, int type, bool isMainFrame);
    Q_INVOKABLE void closeBanner();
    Q_INVOKABLE void onNewWindow(const QUrl& url);
    Q_INVOKABLE void onContextMenu(int x, int y);
    // A result belongs to the call of its number only: a late answer of a call that gave up is
    // dropped.
    Q_INVOKABLE void onJavaScriptFinished(int call, const QVariant& result);
    Q_INVOKABLE bool onJavaScriptDialog(const QString& message, const QString& title, bool isConfirmation);
    Q_INVOKABLE bool onCertificateError(const QString& description);
    // A load started or ended; answers whether the page shown has finished loading. A failed
    // load of the address the banner asked for shows its error page (once); the end of any other
    // navigation that did not succeed (a refused command or link) leaves the page as it was.
    Q_INVOKABLE bool onLoadingChanged(bool started, bool ok, const QUrl& url, bool loaded);

public slots:
    void applyBackground() override {}

private:
    CQuickBanner* liveBanner() const;
    QUrl pageUrl() const;

    CQuickBanner* m_banner;
    std::uint64_t m_bannerSerial;
    std::shared_ptr<CScriptCallState> m_pending;
    int m_call = 0;
    // Calls that do not wait count down from -1, apart from the waiting ones.
    std::map<int, std::function<void(const zad::base::CStringUtf8&)>> m_asyncAnswers;
    int m_asyncCall = 0;
    QUrl m_requested;
    // A load this view asked for has not reported its end yet (the item's own address and
    // loading state follow the engine's process, later than the request).
    bool m_requestPending = false;
    bool m_loadedBeforeStart = false;
};

}  // namespace Poker::scl
