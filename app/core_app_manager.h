#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/core_data_model_link.h"
#include "app/core_simple_app_manager.h"
#include "app/game_options_holder.h"
#include "app/persistent_game_options.h"
#include "app/web_address.h"
#include "base/config/initializer_list.h"
#include "base/string_utf8.h"
#include "datamodel/server_address.h"
#include "scl/timer_events.h"
#include "services/geo_location_processor.h"
#include "services/network_client.h"
#include "services/queued_notification_sink.h"
#include "services/update_file_list.h"
#include "services/web_services_requestor.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::cc
{

class CNotificationPumpBase;
class CNotificationSinkBase;
class CNetworkClient;
class CWebServicesRequestor;
class IWebAddressBuilder;
class QtAppStateWatcher;

// The client's application object below the user interface: it starts the libraries, builds the
// data model from "Client.ini" with the notification pump and the manager's own sink, sets up the
// hands-history export, follows language and display-currency changes, completes the room's web
// addresses, and takes it all down again at stop. The program's manager derives from it and adds
// the windows. GUI thread.
class CCoreAppManager : public CCoreSimpleAppManager,
                        public IQueuedNotificationSink,
                        public CPersistentGameOptions,
                        public INetworkClientEvents,
                        public IWebServicesRequestorEvents,
                        public IGeoLocationProcessorEvents,
                        public Poker::scl::ITimerEvents
{
public:
    static constexpr std::int32_t kNoTableDialogLimit = 2147483647;
    static constexpr const char* kDisplayMoneyTypeKey = "Lobby/DisplayMoneyType";
    static constexpr const char* kDefaultLobbyHost = "lobby.vantorpoker.com";
    static constexpr const char* kClientCertificateResource = ":/certs/client.crt";
    static constexpr const char* kCaCertificateResource = ":/certs/ca.crt";
    static constexpr std::chrono::milliseconds kClosingPause{500};

    // Appends the three library initialisers ("CSocketInitializer", "CSSLInitializer",
    // "CLegacyInit"). The arguments are those of CCoreSimpleAppManager.
    explicit CCoreAppManager(const zad::base::CStringUtf8& applicationDir = zad::base::CStringUtf8(),
                             const QString& runtimeFolder = CSingleInstanceGuard::defaultRuntimeFolder());
    // Releases whatever stopApp did not (a manager never stopped included), each once.
    ~CCoreAppManager() override;

    // The initialisers, the simple start, then the data model, the options, the player data and
    // the hands history. A failure is a Qt warning "CCoreAppManager::startApp(): error starting
    // Poker subsystem: " + its text and is raised again; false when another client runs.
    bool startApp(bool installContent, int dataModelFlag) override;
    // The closing announcement to the lobby, a 500 ms pause for it to go, the simple stop, the
    // pump and the data model deleted, the initialisers shut down in reverse.
    void stopApp() override;
    // The base's, then the pending update file list (update.filelist) is installed.
    void installContent() override;
    // The base's, then a notification 4 with the language and ClientVersion again.
    void saveLocale() override;
    // The base's, then every value-to-text converter takes the new strings' texts.
    void loadStrings() override;

    // Slots of the manager in their fixed order.
    virtual CNotificationPumpBase* createNotificationPump();
    // Strings again, skins, and the lobby address of "Client.ini": a changed one moves the model.
    virtual void reloadResources();
    void updateTableFrames() override {}
    virtual void initPlayerData() {}
    // Builds the data model (with the lobby address when withServerSettings), the pump, the sink,
    // and hands the model the last session's text.
    virtual void initDataModel(bool withServerSettings);
    // The player's options from the settings store (persistent_game_options.h).
    virtual void loadGameOptions();
    // The logged-in player's options; the login handler calls it.
    virtual void loadPlayerSpecificOptions();
    virtual void initHandsHistory();

    // The lobby address of "Client.ini" (host, port, WebSocket path); junk and ports beyond
    // 65535 take the defaults, with a warning.
    Poker::cdm::CServerAddress readConnectionSettings() const;
    // The whole text of a file or resource, up to its first NUL; empty when it cannot be read.
    static zad::base::CStringUtf8 readResourceText(const zad::base::CStringUtf8& path);
    // The global strings' language, then saveLocale.
    void setStringsSuffix(const zad::base::CStringUtf8& suffix);
    // The model's display money type, stored in "Lobby/DisplayMoneyType", then a notification 4.
    void setDisplayMoneyType(std::int32_t moneyType);

    // Web addresses of the room's pages with the start parameters (web_address.h).
    static zad::base::CStringUtf8 appendUrlParameters(const zad::base::CStringUtf8& url,
                                                      const zad::base::CStringUtf8& key,
                                                      const zad::base::CStringUtf8& value);
    zad::base::CStringUtf8 buildWebUrl(const zad::base::CStringUtf8& base, const WebUrlPairs& extra) const;
    zad::base::CStringUtf8 buildWebUrlDefault(const zad::base::CStringUtf8& base) const;
    void openWebUrl(const zad::base::CStringUtf8& base) const;
    void openWebUrl(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& key,
                    const zad::base::CStringUtf8& value) const;
    void openWebUrl(const zad::base::CStringUtf8& base, const WebUrlPairs& extra) const;
    // The parameters the next address would carry.
    WebStartParameters webStartParameters(const zad::base::CStringUtf8& base) const;
    // The room's own web hosts besides those of the server-sent endpoints: "auth" goes only there.
    void setRoomWebHosts(std::vector<zad::base::CStringUtf8> hosts) { m_roomWebHosts = std::move(hosts); }
    // The client kind the process entry records ("desktop"); pages receive it as "client".
    static void setClientKind(const zad::base::CStringUtf8& kind);
    static zad::base::CStringUtf8 clientKind();
    // The shared HTTP client, made on first use; https servers are verified against the
    // authorities of the CA certificate (setCertificatePaths).
    CNetworkClient* getNetworkClient();
    // The web API requestor of "webApiUrl", made on first use over the data model, its pump and
    // the shared HTTP client; null while there is no data model. It goes with the data model.
    CWebServicesRequestor* getWebServicesRequestor();

    // The limit on open table windows, from the server's "MaxTableDialogsNumber"; compared with
    // the number of open windows as unsigned.
    std::int32_t getMaxTableDialogs() const noexcept { return m_maxTableDialogs; }
    void setMaxTableDialogs(std::int32_t limit) noexcept { m_maxTableDialogs = limit; }
    void setActiveTable(Poker::gui::IPokerDialog* table, bool active);
    void setTableActionPending(Poker::gui::IPokerDialog* table, std::int32_t value);
    Poker::gui::IPokerDialog* activeTable() const noexcept { return m_activeTable; }
    const std::vector<std::pair<Poker::gui::IPokerDialog*, std::int32_t>>& tablesNeedingAction() const noexcept
    {
        return m_tablesNeedingAction;
    }

    // The manager's own sink: the reactions come with the notification handlers.
    void handleNotification(const Poker::cdm::CNotification&) override {}
    std::uint32_t getHandledMask() const override { return 0; }

    Poker::cdm::CClientDataModel* dataModel() const noexcept { return m_dataModel.get(); }
    CNotificationPumpBase* notificationPump() const noexcept { return m_notificationPump.get(); }
    CNotificationSinkBase* notificationSink() const noexcept { return m_notificationSink.get(); }
    QtAppStateWatcher* appStateWatcher() const noexcept { return m_appStateWatcher.get(); }
    zad::base::config::CInitializerList& initializers() noexcept { return *m_initializers; }

    // Set-up the program or a test changes before startApp: the certificate paths (the
    // compiled-in resources by default), the data-model link, the closing pause.
    void setCertificatePaths(zad::base::CStringUtf8 clientCertificate, zad::base::CStringUtf8 caCertificate);
    void setDataModelLink(std::unique_ptr<ICoreDataModelLink> link);
    ICoreDataModelLink& dataModelLink() noexcept { return *m_link; }
    void setClosingPause(std::chrono::milliseconds pause) noexcept { m_closingPause = pause; }
    // The pause before pending updates are installed (the monotonic clock by default).
    void setUpdateWait(CUpdateFileList::Wait wait) { m_updateWait = std::move(wait); }

    // ---- Events and the services started with the manager (core_app_manager_services.cpp) ----
    // The manager's timers; the session timers come with the session limits.
    void onTimer(Poker::scl::CTimer*) override {}
    // The manager's own HTTP requests and web API replies come with the services that send them.
    void requestDidFinish(CNetworkClient*, CNetworkRequest*, bool, const zad::base::CStringUtf8&) override {}
    void webServiceRequestDidFinish(CWebServicesRequestor*, int, int, bool, const CWebServicesDataItem&) override {}
    // The geo-location processor, made on first use over the web API requestor; null while there
    // is no data model. It goes before the requestor it uses.
    CGeoLocationProcessor* getGeoLocationProcessor();
    CGeoLocationProcessor* geoLocationProcessor() const noexcept { return m_geoLocation.get(); }
    // Non-modal message boxes; the program's manager shows them (on the main window with
    // useMainWindow). The callback hears true only for a question answered yes. The core
    // manager has no windows: nothing is shown and the callback is not called.
    using MessageCallback = std::function<void(bool)>;
    virtual void showInformationMessage(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, MessageCallback,
                                        bool)
    {
    }
    virtual void showWarningMessage(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, MessageCallback,
                                    bool)
    {
    }
    virtual void showErrorMessage(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, MessageCallback, bool)
    {
    }
    virtual void showQuestionMessage(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&, MessageCallback,
                                     bool)
    {
    }
    // The same boxes without a callback.
    void showInformationMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                bool useMainWindow)
    {
        showInformationMessage(text, caption, MessageCallback(), useMainWindow);
    }
    void showWarningMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool useMainWindow)
    {
        showWarningMessage(text, caption, MessageCallback(), useMainWindow);
    }
    void showErrorMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption, bool useMainWindow)
    {
        showErrorMessage(text, caption, MessageCallback(), useMainWindow);
    }
    // Where a processor made later finds positions (Qt Positioning by default).
    void setPositionSourceFactory(std::unique_ptr<IPositionSourceFactory> factory)
    {
        m_positionSourceFactory = std::move(factory);
    }

private:
    // The geo-location processor with the manager as its listener when the client checks or
    // reports the position.
    void startLocationServices();
    // The stop of the services the manager started, before its sink and data model go.
    void stopServices() noexcept;

    void postTextsChanged();
    // Deletes the sink, the pump and the data model in that order (the pump stops its passes
    // before the model goes).
    void releaseDataModel() noexcept;

    std::unique_ptr<zad::base::config::CInitializerList> m_initializers;
    std::unique_ptr<ICoreDataModelLink> m_link;
    std::unique_ptr<IGameOptionsLink> m_gameOptionsLink;
    std::unique_ptr<Poker::cdm::CClientDataModel> m_dataModel;
    std::unique_ptr<CNotificationPumpBase> m_notificationPump;
    std::unique_ptr<CNotificationSinkBase> m_notificationSink;
    std::unique_ptr<QtAppStateWatcher> m_appStateWatcher;
    std::int32_t m_maxTableDialogs = kNoTableDialogLimit;
    std::vector<std::pair<Poker::gui::IPokerDialog*, std::int32_t>> m_tablesNeedingAction;
    Poker::gui::IPokerDialog* m_activeTable = nullptr;
    std::vector<zad::base::CStringUtf8> m_roomWebHosts;
    zad::base::CStringUtf8 m_clientCertificatePath{kClientCertificateResource};
    zad::base::CStringUtf8 m_caCertificatePath{kCaCertificateResource};
    std::chrono::milliseconds m_closingPause = kClosingPause;
    CUpdateFileList::Wait m_updateWait;
    bool m_started = false;

    // The HTTP client and the web API requestor with its view of the manager's web addresses.
    std::unique_ptr<CNetworkClient> m_networkClient;
    std::unique_ptr<IWebAddressBuilder> m_webAddresses;
    std::unique_ptr<CWebServicesRequestor> m_webServicesRequestor;

    // Declared after the requestor, which it uses: it goes first.
    std::unique_ptr<IPositionSourceFactory> m_positionSourceFactory;
    std::unique_ptr<CGeoLocationProcessor> m_geoLocation;
};

}  // namespace Poker::cc
