#include "app/manager/app_manager.h"

#include <unordered_set>
#include <vector>

#include <QStringList>

#include "app/manager/table_window_of.h"
#include "app/notification_pump.h"
#include "base/logging/call_guarded.h"
#include "gui/avatars.h"
#include "gui/disconnect_panel.h"
#include "gui/message_box_dialog.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "scl/message_box.h"
#include "scl/window.h"
#include "scl/web_navigation.h"
#include "services/skinned/country_icons.h"
#include "config/poker_configuration.h"
#include "services/session_duration_host.h"
#include "services/session_duration_manager.h"
#include "datamodel/client_data_model.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// The session-duration manager's view of the windows when the program gives none: the main
// dialog with its texts and boxes; the table windows come with the table windows' registry.
class CMainDialogSessionHost : public ISessionDurationHost
{
public:
    explicit CMainDialogSessionHost(CAppManager& manager) : m_manager(manager) {}
    std::vector<CTableWindow> openTableWindows() override { return {}; }
    void closeTableWindow(void*) override {}
    void* mainWindow() override { return m_manager.mainDialog(); }
    CStringUtf8 mainWindowText(const CStringUtf8& key) override
    {
        Poker::gui::IPokerDialog* dialog = m_manager.mainDialog();
        return dialog != nullptr ? dialog->getString(key) : key;
    }
    CStringUtf8 formatPeriod(std::int32_t seconds) override
    {
        // The main dialog's texts are the client skin's; they serve while the dialog is away.
        if (Poker::gui::IPokerDialog* dialog = m_manager.mainDialog())
            return Poker::utils::formatDateTimePeriod(*dialog, seconds, false);
        const Poker::gui::CSkinLSImpl clientSkin(&Poker::gui::CClientSkinsManager::instance());
        return Poker::utils::formatDateTimePeriod(clientSkin, seconds, false);
    }
    void showInformation(const CStringUtf8& text) override
    {
        m_manager.showInformationMessage(text, CStringUtf8("Vantor Poker"), true);
    }

private:
    CAppManager& m_manager;
};

}  // namespace

CAppManager::CAppManager(IAppManagerHelper* helper, const CStringUtf8& applicationDir, const QString& runtimeFolder)
    : CCoreAppManager(applicationDir, runtimeFolder), m_helper(helper)
{
    // The core's reactions (login dialogs, money types the interface allows, the registration
    // page) ask the same helper.
    setAppManagerHelper(helper);
    setOpenOptionHolders([this] { return openOptionHolders(); });
    Poker::scl::IBanner::setDefaultEventsHandler(this);
    Poker::gui::IPokerDialog::setAppServices(this);
}

CAppManager::~CAppManager()
{
    releaseModelDialogs();
    // Only what this manager installed is taken back: a second manager in a test may have
    // replaced it.
    if (Poker::scl::IBanner::defaultEventsHandler() == this)
        Poker::scl::IBanner::setDefaultEventsHandler(nullptr);
    if (Poker::gui::IPokerDialog::appServices() == this)
        Poker::gui::IPokerDialog::setAppServices(nullptr);
    if (INotificationSinkHost::installed() == this)
        INotificationSinkHost::install(nullptr);
    if (Poker::utils::formatterModel() == dataModel())
        Poker::utils::setFormatterModel(nullptr);
    m_helper = nullptr;
    setAppManagerHelper(nullptr);
    m_mainDialog = nullptr;
    setOpenOptionHolders(nullptr);
    m_sessionDuration.reset();
    releaseAvatarStore();
}

void CAppManager::releaseModelDialogs() noexcept
{
    const Poker::cdm::CClientDataModel* model = dataModel();
    const CNotificationPumpBase* pump = notificationPump();
    if (model == nullptr && pump == nullptr)
        return;
    // The table windows the manager opened own themselves (they delete themselves once closed).
    const auto reportsHere = [&](Poker::gui::IPokerDialog& dialog)
    {
        if (tableWindowOf(&dialog) == nullptr)
            return false;
        const Poker::cc::CNotificationSink& sink = dialog.sink();
        return (model != nullptr && sink.dataModel() == model) ||
               (pump != nullptr && sink.pump() == static_cast<const INotificationFeed*>(pump));
    };
    // One dialog a pass, looked up again each time: a closing window may close or open others
    // (a tournament's tables). Each is tried once.
    constexpr std::size_t kMaxPasses = 4096;
    std::unordered_set<const Poker::gui::IPokerDialog*> tried;
    for (std::size_t pass = 0; pass < kMaxPasses; ++pass)
    {
        Poker::gui::IPokerDialog* next = nullptr;
        for (Poker::gui::IPokerDialog* dialog : registeredDialogs())
        {
            if (tried.count(dialog) == 0 && Poker::gui::IPokerDialog::isAlive(dialog) && reportsHere(*dialog))
            {
                next = dialog;
                break;
            }
        }
        if (next == nullptr)
            return;
        tried.insert(next);
        zad::base::callGuarded("CAppManager::releaseModelDialogs",
                               [next]
                               {
                                   auto* form = dynamic_cast<Poker::scl::IForm*>(next);
                                   if (form == nullptr)
                                       return;
                                   const Poker::scl::IWindow* window = form->formWindow();
                                   if (window != nullptr && window->isValid())
                                       form->close(-1);
                                   // Its own deletion waits for a loop turn that comes after the model.
                                   if (Poker::gui::IPokerDialog::isAlive(next) && form->autoDelete())
                                       delete next;
                               });
    }
}

bool CAppManager::startApp(bool installContent, int dataModelFlag)
{
    if (!CCoreAppManager::startApp(installContent, dataModelFlag))
        return false;
    INotificationSinkHost::install(this);
    // The client's dialogs show their boxes and their connection-lost panel from the skin; the
    // loader, which has no application object, keeps Qt's boxes.
    Poker::forms::installDisconnectPanelFactory();
    Poker::gui::installMessageBoxDialogFactory();
    Poker::scl::setSkinnedMessageBoxes(true);
    if (CAvatarCacheFolder* folder = avatarCacheFolder())
    {
        m_avatarStore = std::make_unique<Poker::gui::CAvatarCacheStore>(*folder);
        Poker::gui::setAvatarStore(m_avatarStore.get());
    }
    // Only pages of the room's own hosts may send commands to the client.
    QStringList hosts;
    for (const CStringUtf8& host : roomWebHosts())
        if (!host.empty())
            hosts.append(QString::fromUtf8(host.c_str(), static_cast<int>(host.size())));
    Poker::scl::setPageCommandHosts(hosts);
    if (Poker::common::CPokerConfiguration::instance()->useResponsibleGaming())
    {
        m_sessionDuration.reset();
        ISessionDurationHost* host = m_sessionDurationHost;
        if (host == nullptr)
        {
            if (!m_ownSessionDurationHost)
                m_ownSessionDurationHost = std::make_unique<CMainDialogSessionHost>(*this);
            host = m_ownSessionDurationHost.get();
        }
        m_sessionDuration = std::make_unique<CSessionDurationManager>(dataModel(), host);
    }
    return true;
}

void CAppManager::releaseAvatarStore() noexcept
{
    // The store reads the core's cache folder, which goes with the core's stop.
    if (m_avatarStore && Poker::gui::avatarStore() == m_avatarStore.get())
        Poker::gui::setAvatarStore(nullptr);
    m_avatarStore.reset();
}

void CAppManager::initDataModel(bool withServerSettings)
{
    CCoreAppManager::initDataModel(withServerSettings);
    Poker::utils::setFormatterModel(dataModel());
}

void CAppManager::stopApp()
{
    closeWindowsLeftOpen();
    m_pageCallContext.reset();
    closeWindowlessBoxes();
    releaseAvatarStore();
    m_sessionDuration.reset();
    Poker::scl::setSkinnedMessageBoxes(false);
    if (INotificationSinkHost::installed() == this)
        INotificationSinkHost::install(nullptr);
    if (Poker::utils::formatterModel() == dataModel())
        Poker::utils::setFormatterModel(nullptr);
    CCoreAppManager::stopApp();
}

CNotificationPumpBase* CAppManager::createNotificationPump()
{
    return new CNotificationPump(dataModel(), false);
}

bool CAppManager::isTournamentFlagged(const Poker::CTournamentInfo& tournament) noexcept
{
    return (tournament.m_flags & Poker::CTournamentInfo::kFlagSeparateReEntryBuyIn) != 0 &&
           tournament.m_reEntryTimeLimit != 0;
}

bool CAppManager::isSessionDurationLimitReached() const
{
    return m_sessionDuration && m_sessionDuration->maxSessionSeconds() > 0 &&
           m_sessionDuration->sessionSeconds() >= m_sessionDuration->maxSessionSeconds();
}

std::int32_t CAppManager::sessionDurationLimit() const
{
    return m_sessionDuration ? m_sessionDuration->maxSessionSeconds() : -1;
}

void CAppManager::stopSessionTiming()
{
    if (m_sessionDuration)
        m_sessionDuration->endSession();
}

void CAppManager::onPlayerOptionsRead(const std::vector<Poker::CPlayerOptionInfo>& options)
{
    applySessionOptions(options, m_sessionDuration.get());
}

void CAppManager::login(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& password,
                        const zad::base::CStringUtf8& tfaCode, std::int32_t tfaType, void* requester)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    // The social sign-in names the account's provider in the player state and logs in with the
    // room's token and no login name; every other login names the player.
    if (model != nullptr && !model->loginState().isLoggedIn())
        m_socialSignIn = name.empty() && !model->playerState().getIdentityProvider().empty();
    CCoreAppManager::login(name, password, tfaCode, tfaType, requester);
}

bool CAppManager::useGoogleAnalytics() const
{
    return Poker::common::CPokerConfiguration::instance()->useGoogleAnalytics();
}

void CAppManager::reportScreenView(const CStringUtf8& name)
{
    CCoreAppManager::reportScreenView(name);
}

void CAppManager::reportAnalyticsException(const CStringUtf8& text, bool fatal)
{
    CCoreAppManager::reportAnalyticsException(text, fatal);
}

}  // namespace Poker::cc
