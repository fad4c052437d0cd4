/*
 * Runs the client's core from start to stop: it sets up the network libraries, builds the data
 * model with the pump and sink around it, and hands out the web services that depend on them.
 * startApp() builds these in order of need, and releaseDataModel() takes them down in reverse,
 * since several hold plain pointers to the model. Most changes to the model pass through the
 * replaceable m_link. The remaining methods build page addresses from the session and
 * configuration, and keep the table states behind the window frames.
 */
#include "app/core_app_manager.h"

#include <exception>
#include <string>
#include <mutex>
#include <thread>

#include <QFile>
#include <QObject>
#include <QTimer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtGlobal>

#include "app/address_resolver_events.h"
#include "app/core_geo_location_events.h"
#include "app/data_model_game_options_link.h"
#include "app/manager_web_events.h"
#include "app/hands_history_settings.h"
#include "app/notification_pump_base.h"
#include "app/room_authorities.h"
#include "app/session_auth_store.h"
#include "app/settings_files.h"
#include "app/ui_idiom.h"
#include "base/config/library_initializers.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/net/ssl_context.h"
#include "config/core/string_bundle.h"
#include "config/desktop/desktop_utils.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "services/avatar_cache_folder.h"
#include "services/avatar_downloader.h"
#include "services/club_purchasing_service.h"
#include "services/geo_location_processor.h"
#include "services/google_analytics.h"
#include "services/network_client.h"
#include "services/notification_sink_base.h"
#include "services/qt_app_state_watcher.h"
#include "services/settings.h"
#include "services/update_file_list.h"
#include "services/web_services_requestor.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr const char* kStartError = "CCoreAppManager::startApp(): error starting Poker subsystem: %s";
constexpr std::uint32_t kMaxPort = 65535;

void managerLogAt(std::int32_t level, const std::string& text)
{
    logging::CLogger& logger = managerLogger();
    // The logger's level is a lower bound: at level 3 a message of level 3 or 4 is written and one
    // of level 2 is dropped.
    if (logger.level() <= level)
        logger.log(static_cast<std::uint32_t>(level), text.c_str());
}

using Poker::common::fromQString;

// Guards g_clientKind, which belongs to the process and not to a manager: startClient() sets it
// through a static method before the manager starts.
std::mutex g_clientKindLock;
CStringUtf8 g_clientKind;

CStringUtf8 languageSuffix()
{
    return getLanguageCode();
}

CStringUtf8 clientIniPath(const CCoreSimpleAppManager& manager)
{
    // The name is appended with nothing in between, so any separator has to come from the two
    // parts themselves.
    CStringUtf8 path = manager.contentPath();
    path.append(kClientIniName);
    return path;
}

// The WebSocket switch of "Client.ini", written back into the configuration for the connections.
void readWebSocketSwitch(const CSettings& ini)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    // The present value serves as the default, so a file without the key leaves the switch as it
    // was.
    config->setEnableWebSocketFrameDistiler(ini.getBool(kEnableWebSocketsKey, config->enableWebSocketFrameDistiler()));
}

// Keeps only the host, in lower case, without scheme, port or path. An address with no host gives
// an empty text, which webStartParameters() leaves out of its list.
CStringUtf8 hostOf(const CStringUtf8& url)
{
    const QUrl parsed(QString::fromUtf8(url.c_str(), static_cast<int>(url.size())));
    return fromQString(parsed.host().toLower());
}

// Logs a start failure and passes it on, so the caller of startApp() still receives the exception.
// Only types derived from std::exception are logged; others pass through unlogged.
template <typename Body>
void reportingStartErrors(Body&& body)
{
    try
    {
        body();
    }
    catch (const std::exception& error)
    {
        qWarning(kStartError, error.what());
        throw;
    }
}

}  // namespace

// The callbacks given to m_gameOptionsLink look up m_dataModel and m_link when they run, not now.
// No model exists yet at this point, and initDataModel() may replace it later, so a stored pointer
// would go stale.
CCoreAppManager::CCoreAppManager(const CStringUtf8& applicationDir, const QString& runtimeFolder)
    : CCoreSimpleAppManager(applicationDir, runtimeFolder),
      m_initializers(std::make_unique<zad::base::config::CInitializerList>()),
      m_link(std::make_unique<CCoreDataModelLink>()),
      m_gameOptionsLink(std::make_unique<CDataModelGameOptionsLink>(
          [this] { return m_dataModel.get(); },
          [this](Poker::cdm::CClientDataModel& model, std::int32_t moneyType) {
              m_link->setDisplayMoneyType(model, moneyType);
          },
          static_cast<IQueuedNotificationSink*>(this)))
{
    setGameOptionsLink(m_gameOptionsLink.get());
    registerClientCertificates();
    // These are only registered here; startApp() runs them.
    m_initializers->add(new zad::base::config::CSocketInitializer(), true);
    m_initializers->add(new zad::base::config::CSSLInitializer(), true);
    m_initializers->add(new zad::base::config::CLegacyInit(), true);
}

// Takes the parts down in order of dependence, without the closing request and pause of stopApp().
CCoreAppManager::~CCoreAppManager()
{
    releaseReactionState();
    m_appStateWatcher.reset();
    releaseDataModel();
    // Goes after releaseDataModel() because the web services requestor was given this client's
    // plain pointer.
    m_networkClient.reset();
    m_tablesNeedingAction.clear();
    m_activeTable = nullptr;
    // Last, so that the libraries set up at the start outlast the model and its connections.
    m_initializers.reset();
}

// Drops the users of the model before the model itself. The requestor was built with pointers to
// the model and the pump, and so was the sink, hence the order requestor, sink, pump, model. It is
// shared by the destructor, stopApp() and initDataModel(); resetting a pointer that is already
// empty does nothing.
void CCoreAppManager::releaseDataModel() noexcept
{
    m_geoLocation.reset();
    releaseModelServices();
    m_webServicesRequestor.reset();
    m_notificationSink.reset();
    m_notificationPump.reset();
    m_dataModel.reset();
}

// Starts the libraries, then the base class, then the model and what is loaded into it. A false
// from the base class ends the start before any model is built, and startClient() reports it as
// another running instance. Exceptions are logged and reach the caller with m_started not yet set.
bool CCoreAppManager::startApp(bool installContent, int dataModelFlag)
{
    reportingStartErrors([this] { m_initializers->initializeAll(); });
    if (!CCoreSimpleAppManager::startApp(installContent, dataModelFlag))
        return false;
    reportingStartErrors([this, dataModelFlag] {
        // The model has to come first: initHandsHistory() returns without doing anything when
        // there is none. A flag of 1, as startClient() passes, takes the lobby address from
        // "Client.ini"; 0 builds the model from the certificates alone.
        initDataModel(dataModelFlag != 0);
        loadGameOptions();
        initPlayerData();
        initHandsHistory();
    });
    managerLogAt(logging::kLevelInfo, "The app manager has been started.");
    startLocationServices();
    m_started = true;
    return true;
}

// Stops the services, announces the closing to the server, then releases everything. The model has
// to live until the request has gone out, so it is released only after the pause, which blocks the
// calling thread for m_closingPause.
void CCoreAppManager::stopApp()
{
    managerLogAt(logging::kLevelInfo, "The app manager is being stopped");
    m_appStateWatcher.reset();
    stopServices();
    m_notificationSink.reset();
    if (m_dataModel)
    {
        // A request that cannot be sent is logged and must not keep the client from closing.
        try
        {
            m_link->requestAppWillBeClosed(*m_dataModel, static_cast<IQueuedNotificationSink*>(this));
        }
        catch (const std::exception& error)
        {
            managerLogAt(logging::kLevelWarn, std::string("The closing request was not sent: ") + error.what());
        }
        // The worker sends it in its next pass.
        std::this_thread::sleep_for(m_closingPause);
    }
    CCoreSimpleAppManager::stopApp();
    releaseReactionState();
    m_tablesNeedingAction.clear();
    m_activeTable = nullptr;
    releaseDataModel();
    // The check lets stopApp() run on a manager whose libraries were never started or are already
    // shut down.
    if (m_initializers->isInitialized())
        m_initializers->shutdownAll();
    m_started = false;
}

void CCoreAppManager::installContent()
{
    CCoreSimpleAppManager::installContent();
    UpdateFolders folders;
    folders.appData = appDataPath();
    folders.content = contentPath();
    folders.application = applicationDirPath();
    CUpdateFileList(folders, m_updateWait).processUpdateFileList();
}

// Returns a new object that the caller owns; initDataModel() puts it into m_notificationPump. The
// model must already be set, because the pump is given its pointer.
CNotificationPumpBase* CCoreAppManager::createNotificationPump()
{
    return new CNotificationPumpBase(m_dataModel.get(), false);
}

// Reads a whole text file, up to its first NUL byte if it has one. A file that is missing or
// cannot be opened gives an empty text, which the callers treat as "no certificate".
CStringUtf8 CCoreAppManager::readResourceText(const CStringUtf8& path)
{
    QFile file(QString::fromUtf8(path.c_str(), static_cast<int>(path.size())));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return CStringUtf8();
    const QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    // For the bytes A, B, NUL, C the index is 2 and "AB" is returned; with no NUL the index is -1
    // and the full size is used.
    const int length = nul < 0 ? bytes.size() : nul;
    return CStringUtf8(bytes.constData(), bytes.constData() + length);
}

Poker::cdm::CServerAddress CCoreAppManager::readConnectionSettings() const
{
    const CSettings ini(clientIniPath(*this));
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    Poker::cdm::CServerAddress address;
    address.host = ini.getString(kLobbyAddressKey, CStringUtf8(kDefaultLobbyHost));
    // The default passed above may cover only a missing key; a key with an empty value gets the
    // default host here.
    if (address.host.empty())
        address.host = CStringUtf8(kDefaultLobbyHost);
    address.port = kDefaultLobbyClientPort;
    // A missing port keeps the default silently; only a port that is present but unusable is
    // logged.
    const QVariant port = ini.getValue(kLobbyClientPortKey);
    if (port.isValid())
    {
        bool ok = false;
        const qulonglong value = port.toString().trimmed().toULongLong(&ok);
        // The range is checked on the 64-bit number before it is narrowed. " 7000 " is trimmed and
        // accepted, while "0", "70000" and "abc" keep the default; without the check 4294967297
        // would be narrowed to 1.
        if (ok && value > 0 && value <= kMaxPort)
            address.port = static_cast<std::uint32_t>(value);
        else
            managerLogAt(logging::kLevelWarn, std::string("Client.ini: \"") + kLobbyClientPortKey +
                                           "\" is no port number; the default is used");
    }
    address.wsURI = ini.getString(kLobbyWsUriKey, fromQString(config->lobbyWsURI()));
    return address;
}

// Builds a new model with its pump and sink, replacing any earlier set. The certificates are
// tested before the old model is released, so a damaged one throws while the old model is still in
// place.
void CCoreAppManager::initDataModel(bool withServerSettings)
{
    {
        const CSettings ini(clientIniPath(*this));
        // Read before the model is built, so its connections find the switch already set.
        readWebSocketSwitch(ini);
    }
    const CStringUtf8 ca = readResourceText(m_caCertificatePath);
    const CStringUtf8 certificate = readResourceText(m_clientCertificatePath);
    // A damaged certificate would only fail on the worker thread at every connection attempt:
    // it stops the start here, with the TLS library's text.
    if (!certificate.empty() || !ca.empty())
    {
        // This context serves only the test and is dropped at the end of the block. Either text
        // may be empty, and an empty one is not tested.
        zad::base::net::CSSLContext probe(false, CStringUtf8("TLSv1_2"));
        if (!certificate.empty())
            probe.setCertificate(certificate);
        if (!ca.empty())
            probe.addCACertificates(ca);
    }
    // The pump and the sink hold the model: they go before it is replaced.
    releaseDataModel();
    if (withServerSettings)
        m_dataModel = std::make_unique<Poker::cdm::CClientDataModel>(readConnectionSettings(), certificate, ca);
    else
        m_dataModel = std::make_unique<Poker::cdm::CClientDataModel>(certificate, ca);

    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (config->useServersPing())
        m_link->enableServerPings(*m_dataModel, static_cast<std::int32_t>(config->serversPingIntervalSecs()));

    // The pump is built from the model and the sink from both, so these lines cannot change
    // places.
    m_notificationPump.reset(createNotificationPump());
    m_notificationSink = std::make_unique<CNotificationSinkBase>(m_dataModel.get(), m_notificationPump.get(), true);
    m_notificationSink->setSink(this);

    m_link->setSessionAuth(*m_dataModel, CSessionAuthStore(appDataPath()).load());
    m_appStateWatcher = std::make_unique<QtAppStateWatcher>();
}

// Reads strings, skins and connection settings again while keeping the model. The WebSocket switch
// is set before connectToLobby(), so the new connection is made under the new setting.
void CCoreAppManager::reloadResources()
{
    CCoreSimpleAppManager::loadStrings();
    loadSkins();
    const CSettings ini(clientIniPath(*this));
    readWebSocketSwitch(ini);
    if (m_dataModel)
        m_dataModel->connectToLobby(readConnectionSettings());
}

// Queues a notification that texts have changed, tagged with the current language code. Without a
// model there is no queue and nothing happens.
void CCoreAppManager::postTextsChanged()
{
    if (!m_dataModel)
        return;
    auto notification = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTTextsChanged);
    notification->setTag(languageSuffix());
    m_dataModel->notifications().push(std::move(notification));
}

void CCoreAppManager::saveLocale()
{
    CCoreSimpleAppManager::saveLocale();
    postTextsChanged();
    if (m_dataModel)
        m_link->resendClientVersion(*m_dataModel);
}

void CCoreAppManager::setStringsSuffix(const CStringUtf8& suffix)
{
    {
        // The inner block releases the bundle's lock before saveLocale() does its saving and
        // notifying.
        CStringBundleHolder& holder = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.suffix = suffix;
    }
    saveLocale();
}

void CCoreAppManager::loadGameOptions()
{
    loadStartupGameOptions();
}

void CCoreAppManager::loadPlayerSpecificOptions()
{
    loadPlayerGameOptions();
}

void CCoreAppManager::setDisplayMoneyType(std::int32_t moneyType)
{
    if (!m_dataModel)
        return;
    // The link returns the type it actually stored, and that one is saved rather than the one
    // asked for, so settings and model agree. Without a model nothing is saved.
    const std::int32_t stored = m_link->setDisplayMoneyType(*m_dataModel, moneyType);
    CSettings().setInt(kDisplayMoneyTypeKey, stored);
    postTextsChanged();
}

// Decides whether, where and for how long played hands are saved, and gives the result to the
// model. The configuration's switch comes first: when it disables local history, the player's
// stored choice is not consulted.
void CCoreAppManager::initHandsHistory()
{
    if (!m_dataModel)
        return;
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    if (config->disableLocalHandsHistory())
    {
        m_link->setHandHistoryOptions(*m_dataModel, false, CStringUtf8(), -1);
        return;
    }
    CStringUtf8 documents;
    // A failed lookup may have left something in the variable, so it is cleared before the default
    // folder is worked out.
    if (!::documentsLocation(documents))
        documents = CStringUtf8();
    const CStringUtf8 defaultFolder =
        defaultHandsHistoryFolder(config->saveHandsHistoryByDefault(), documents, CStringUtf8(kApplicationName),
                                  CStringBundle::getGlobalText("dlg.hands-history-options.default-folder-name"));
    HandsHistorySettings settings = decideHandsHistory(false, config->saveHandsHistoryByDefault(), defaultFolder,
                                                       CSettings());
    // A folder that cannot take files would fail every hand: the export stays off and says why
    // once; the stored choice is kept for when the folder is fixed.
    if (settings.save && !isWritableFolder(settings.folder))
    {
        managerLogAt(logging::kLevelWarn, std::string("The hands history folder cannot be written; hands are not saved: ") +
                                       settings.folder.c_str());
        // Changes only the local copy; the folder and the days still go to the model.
        settings.save = false;
    }
    m_link->setHandHistoryOptions(*m_dataModel, settings.save, settings.folder, settings.days);
}

CStringUtf8 CCoreAppManager::appendUrlParameters(const CStringUtf8& url, const CStringUtf8& key,
                                                 const CStringUtf8& value)
{
    // The qualified name is needed: inside the class the plain name would find this method again,
    // not the free function.
    return Poker::cc::appendUrlParameters(url, key, value);
}

// Collects what a page is told about the client. The result includes the session's authorisation,
// so a caller that builds an address for use outside the client has to clear it, as openWebUrl()
// does. Without a model the authorisation, player and service addresses keep their initial values.
WebStartParameters CCoreAppManager::webStartParameters(const CStringUtf8&) const
{
    WebStartParameters parameters;
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    parameters.utcOffsetMinutes = getUtcOffsetMinutes();
    parameters.skin = fromQString(config->clientSkinKey());
    parameters.locale = languageSuffix();
    parameters.clientKind = clientKind();
    parameters.design = CStringUtf8(isPhoneIdiom() ? "phone" : (isTabletIdiom() ? "tablet" : "desktop"));
    parameters.roomHosts = m_roomWebHosts;
    if (m_dataModel)
    {
        parameters.auth = m_link->sessionAuth(*m_dataModel);
        parameters.playerId = m_dataModel->currentPlayerId();
        parameters.servicesUrl = m_dataModel->miniConfig().httpEndpointUrl(CStringUtf8("ServicesURL"));
        parameters.webApiUrl = m_dataModel->miniConfig().httpEndpointUrl(CStringUtf8("webApiUrl"));
        for (const CStringUtf8& url : {parameters.servicesUrl, parameters.webApiUrl})
        {
            // Hosts of the configured services join the fixed list. Duplicates are not filtered:
            // two addresses on one host add it twice.
            const CStringUtf8 host = hostOf(url);
            if (!host.empty())
                parameters.roomHosts.push_back(host);
        }
    }
    return parameters;
}

// The address carries the session's authorisation and is meant for pages inside the client;
// openWebUrl() takes its own path for the outside browser.
CStringUtf8 CCoreAppManager::buildWebUrl(const CStringUtf8& base, const WebUrlPairs& extra) const
{
    return Poker::cc::buildWebUrl(base, webStartParameters(base), extra);
}

CStringUtf8 CCoreAppManager::buildWebUrlDefault(const CStringUtf8& base) const
{
    return buildWebUrl(base, WebUrlPairs());
}

void CCoreAppManager::openWebUrl(const CStringUtf8& base) const
{
    openWebUrl(base, WebUrlPairs{{CStringUtf8(), CStringUtf8()}});
}

void CCoreAppManager::openWebUrl(const CStringUtf8& base, const CStringUtf8& key, const CStringUtf8& value) const
{
    openWebUrl(base, WebUrlPairs{{key, value}});
}

void CCoreAppManager::openWebUrl(const CStringUtf8& base, const WebUrlPairs& extra) const
{
    // The desktop's browser is outside the client: the page gets the start parameters but not the
    // session's authorisation, which only the client's own web views carry.
    WebStartParameters parameters = webStartParameters(base);
    parameters.auth = CStringUtf8();
    const CStringUtf8 address = Poker::cc::buildWebUrl(base, parameters, extra);
    if (address.empty())
    {
        // Addresses are shortened by redactUrlForLog() before logging, since their parameters can
        // hold session data.
        managerLogAt(logging::kLevelWarn, std::string("The page address is empty or relative; nothing is opened: \"") +
                                       redactUrlForLog(base).c_str() + "\"");
        return;
    }
    // openExternalUrl shows the busy cursor while the desktop starts the browser.
    if (::openExternalUrl(address) != ::BrowserOpening::NoBrowser)
        return;
    managerLogAt(logging::kLevelWarn, std::string("No browser took the page \"") + redactUrlForLog(address).c_str() +
                                          "\"");
    // The player asked for the page: without a word the click would seem lost.
    const_cast<CCoreAppManager*>(this)->showWarningMessage(::browserNotStartedText(address), ::browserNotStartedCaption(),
                                                           true);
}

void CCoreAppManager::setClientKind(const CStringUtf8& kind)
{
    std::lock_guard<std::mutex> lock(g_clientKindLock);
    g_clientKind = kind;
}

CStringUtf8 CCoreAppManager::clientKind()
{
    std::lock_guard<std::mutex> lock(g_clientKindLock);
    return g_clientKind;
}

// Remembers which table window is in front and refreshes the frames only when that changes.
// Switching from A to B may report B active before A inactive; the late call for A no longer
// matches m_activeTable and is ignored, so B stays active.
void CCoreAppManager::setActiveTable(Poker::gui::IPokerDialog* table, bool active)
{
    if (table == m_activeTable && !active)
    {
        m_activeTable = nullptr;
        updateTableFrames();
    }
    else if (table != m_activeTable && active)
    {
        m_activeTable = table;
        updateTableFrames();
    }
}

// Keeps one turn time per table; a value below 1 removes the entry. For table 7, a first call with
// 15 adds it, a second 15 returns without refreshing the frames, 0 erases it, and another 0 again
// returns early. Table id 0 is ignored.
void CCoreAppManager::setTableTurnTime(std::uint32_t tableId, std::int32_t value)
{
    if (tableId == 0)
        return;
    auto it = m_tableTurnTimes.begin();
    while (it != m_tableTurnTimes.end() && it->first != tableId)
        ++it;
    if (value >= 1)
    {
        if (it == m_tableTurnTimes.end())
            m_tableTurnTimes.emplace_back(tableId, value);
        else if (it->second != value)
            it->second = value;
        else
            return;
    }
    else
    {
        if (it == m_tableTurnTimes.end())
            return;
        m_tableTurnTimes.erase(it);
    }
    updateTableFrames();
}

// Stores a positive value for a table and removes the entry for a value below 1. Unlike
// setTableTurnTime(), it refreshes the frames even when nothing changed. The list holds plain
// pointers it does not own, so an entry stays until such a call removes it or the manager stops.
void CCoreAppManager::setTableActionPending(Poker::gui::IPokerDialog* table, std::int32_t value)
{
    if (table == nullptr)
        return;
    auto it = m_tablesNeedingAction.begin();
    while (it != m_tablesNeedingAction.end() && it->first != table)
        ++it;
    if (it != m_tablesNeedingAction.end())
    {
        if (value < 1)
            m_tablesNeedingAction.erase(it);
        else
            it->second = value;
    }
    else if (value > 0)
    {
        m_tablesNeedingAction.emplace_back(table, value);
    }
    updateTableFrames();
}

// Only stores the paths. The files are read by initDataModel() and by the first
// getNetworkClient(), so new paths do not affect a model or network client that already exists.
void CCoreAppManager::setCertificatePaths(CStringUtf8 clientCertificate, CStringUtf8 caCertificate)
{
    m_clientCertificatePath = std::move(clientCertificate);
    m_caCertificatePath = std::move(caCertificate);
}

void CCoreAppManager::setDataModelLink(std::unique_ptr<ICoreDataModelLink> link)
{
    // A null link is ignored, because the other methods use m_link without checking it.
    if (link)
        m_link = std::move(link);
}

}  // namespace Poker::cc

namespace Poker::cc
{

namespace
{

// The requestor's view of the manager's address rules.
class CManagerWebAddresses : public IWebAddressBuilder
{
public:
    explicit CManagerWebAddresses(const CCoreAppManager& manager) : m_manager(manager) {}
    ~CManagerWebAddresses() override = default;

    // Addresses built this way include the session's authorisation.
    CStringUtf8 buildWebUrlDefault(const CStringUtf8& url) const override { return m_manager.buildWebUrlDefault(url); }
    CStringUtf8 appendUrlParameters(const CStringUtf8& url, const CStringUtf8& key,
                                    const CStringUtf8& value) const override
    {
        return CCoreAppManager::appendUrlParameters(url, key, value);
    }

private:
    // The manager owns this object through m_webAddresses, which is why a plain reference is
    // enough.
    const CCoreAppManager& m_manager;
};

}  // namespace

// Creates the client on first use and returns the same one afterwards; the manager keeps
// ownership. It does not depend on the model, so releaseDataModel() leaves it alone. An empty CA
// text gives it an empty certificate list.
CNetworkClient* CCoreAppManager::getNetworkClient()
{
    if (!m_networkClient)
    {
        const CStringUtf8 ca = readResourceText(m_caCertificatePath);
        m_networkClient = std::make_unique<CNetworkClient>(
            QSslCertificate::fromData(QByteArray(ca.c_str(), static_cast<int>(ca.size())), QSsl::Pem));
    }
    return m_networkClient.get();
}

// Returns null while there is no model. The requestor is built on first use and dropped by
// releaseDataModel(), so callers should ask again instead of keeping the pointer; the next call
// builds one around the new model and pump.
CWebServicesRequestor* CCoreAppManager::getWebServicesRequestor()
{
    if (!m_webServicesRequestor && m_dataModel)
    {
        // Refers only to the manager, so it can be reused when the requestor is rebuilt for
        // another model.
        if (!m_webAddresses)
            m_webAddresses = std::make_unique<CManagerWebAddresses>(*this);
        m_webServicesRequestor = std::make_unique<CWebServicesRequestor>(
            m_dataModel.get(), m_notificationPump.get(), getNetworkClient(), CWebServicesRequestor::kWebApiKey,
            m_webAddresses.get());
    }
    return m_webServicesRequestor.get();
}

}  // namespace Poker::cc
