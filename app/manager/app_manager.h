#pragma once

#include <memory>

#include <QString>

#include "app/core_app_manager.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/banner.h"
#include "services/notification_sink_host.h"

namespace Poker::cc
{

class IAppManagerHelper;
class ISessionDurationHost;
class CSessionDurationManager;

// The client program's application object: the core manager with the windows' dialogs holder and
// the banner events. Exactly one exists, built by the process entry; it keeps the user-interface
// helper it is given, serves the dialogs (IPokerDialog::setAppServices), the notification sinks
// (INotificationSinkHost, while started) and the page commands no banner handled (the default
// banner events), and owns the session-duration manager while started. GUI thread.
class CAppManager : public CCoreAppManager,
                    public Poker::gui::CPokerDialogsHolder,
                    public Poker::scl::IBannerEvents,
                    public Poker::gui::IDialogAppServices,
                    public INotificationSinkHost
{
public:
    // The helper is not owned and outlives the manager; it may be null in tests. The other
    // arguments are those of CCoreAppManager.
    explicit CAppManager(IAppManagerHelper* helper,
                         const zad::base::CStringUtf8& applicationDir = zad::base::CStringUtf8(),
                         const QString& runtimeFolder = CSingleInstanceGuard::defaultRuntimeFolder());
    // Stops being the dialogs' services and the default banner receiver, forgets the helper and
    // drops the session-duration manager before the core goes.
    ~CAppManager() override;
    CAppManager(const CAppManager&) = delete;
    CAppManager& operator=(const CAppManager&) = delete;

    // The core start, then the session-duration manager when responsible gaming is configured;
    // the manager serves the notification sinks from here on.
    bool startApp(bool installContent, int dataModelFlag) override;
    // The session-duration manager goes first, then the sinks' host, then the core stop.
    void stopApp() override;
    // The client's pump, which holds table messages until their window is registered.
    CNotificationPumpBase* createNotificationPump() override;

    IAppManagerHelper* helper() const noexcept { return m_helper; }
    CSessionDurationManager* sessionDurationManager() const noexcept { return m_sessionDuration.get(); }
    // What the session-duration manager asks of the windows (the main lobby gives it); set before
    // startApp. Not owned.
    void setSessionDurationHost(ISessionDurationHost* host) noexcept { m_sessionDurationHost = host; }

    // IDialogAppServices
    bool useGoogleAnalytics() const override;
    void reportScreenView(const zad::base::CStringUtf8& name) override;

    // INotificationSinkHost
    void setBusyCursor(IQueuedNotificationSink* window, bool on) override;
    void showInformationBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool onActiveDialog) override;
    void showErrorMessageBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             bool onActiveDialog) override;
    void reportAnalyticsException(const zad::base::CStringUtf8& text, bool fatal) override;

private:
    IAppManagerHelper* m_helper;
    ISessionDurationHost* m_sessionDurationHost = nullptr;
    std::unique_ptr<CSessionDurationManager> m_sessionDuration;
};

}  // namespace Poker::cc
