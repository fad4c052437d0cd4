#include "app/manager/app_manager.h"

#include "app/notification_pump.h"
#include "config/poker_configuration.h"
#include "services/session_duration_manager.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

CAppManager::CAppManager(IAppManagerHelper* helper, const CStringUtf8& applicationDir, const QString& runtimeFolder)
    : CCoreAppManager(applicationDir, runtimeFolder), m_helper(helper)
{
    setOpenOptionHolders([this] { return openOptionHolders(); });
    Poker::scl::IBanner::setDefaultEventsHandler(this);
    Poker::gui::IPokerDialog::setAppServices(this);
}

CAppManager::~CAppManager()
{
    // Only what this manager installed is taken back: a second manager in a test may have
    // replaced it.
    if (Poker::scl::IBanner::defaultEventsHandler() == this)
        Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
    if (Poker::gui::IPokerDialog::appServices() == this)
        Poker::gui::IPokerDialog::setAppServices(nullptr);
    if (INotificationSinkHost::installed() == this)
        INotificationSinkHost::install(nullptr);
    m_helper = nullptr;
    m_mainDialog = nullptr;
    setOpenOptionHolders(nullptr);
    m_sessionDuration.reset();
}

bool CAppManager::startApp(bool installContent, int dataModelFlag)
{
    if (!CCoreAppManager::startApp(installContent, dataModelFlag))
        return false;
    INotificationSinkHost::install(this);
    if (Poker::common::CPokerConfiguration::instance()->useResponsibleGaming())
    {
        m_sessionDuration.reset();
        m_sessionDuration = std::make_unique<CSessionDurationManager>(dataModel(), m_sessionDurationHost);
    }
    return true;
}

void CAppManager::stopApp()
{
    m_sessionDuration.reset();
    if (INotificationSinkHost::installed() == this)
        INotificationSinkHost::install(nullptr);
    CCoreAppManager::stopApp();
}

CNotificationPumpBase* CAppManager::createNotificationPump()
{
    return new CNotificationPump(dataModel(), false);
}

bool CAppManager::useGoogleAnalytics() const
{
    return Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics();
}

void CAppManager::reportScreenView(const CStringUtf8&)
{
}

void CAppManager::reportAnalyticsException(const CStringUtf8&, bool)
{
}

}  // namespace Poker::cc
