#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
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
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/player_limits_info.h"
#include "services/queued_notification_sink.h"
#include "services/update_file_list.h"
#include "services/web_services_requestor.h"

namespace Poker
{
class CMessage;
class CPlayerOptionInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerDialog;
}

class QObject;
class QTimer;

namespace Poker::cc
{

class CNotificationPumpBase;
class CNotificationSinkBase;
class CNetworkClient;
class CWebServicesRequestor;
class CGoogleAnalytics;
class IAppManagerHelper;
class CAddressResolverEvents;
class CAvatarCacheFolder;
class CClubPurchasingService;
class CSessionDurationManager;
class CGeoLocationProcessor;
class CManagerGeoEvents;
class IMoneyTypeFilter;
struct LobbyMoneyTypeFilters;
class CManagerWebEvents;
class CWebServicesDataItem;
class CAvatarDownloader;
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
    // The base's, then the value-to-text converters' built-in tables in the new strings' texts.
    void loadStrings() override;

    // Slots of the manager in their fixed order.
    virtual CNotificationPumpBase* createNotificationPump();
    // Strings again, skins, and the lobby address of "Client.ini": a changed one moves the model.
    virtual void reloadResources();
    void updateTableFrames() override {}
    virtual void initPlayerData();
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
    // openWebUrl: the address with the start parameters but never "auth", in the desktop's browser.
    void openWebUrl(const zad::base::CStringUtf8& base) const;
    void openWebUrl(const zad::base::CStringUtf8& base, const zad::base::CStringUtf8& key,
                    const zad::base::CStringUtf8& value) const;
    void openWebUrl(const zad::base::CStringUtf8& base, const WebUrlPairs& extra) const;
    // The parameters the next address would carry.
    WebStartParameters webStartParameters(const zad::base::CStringUtf8& base) const;
    // The room's own web hosts besides those of the server-sent endpoints: "auth" goes only there.
    void setRoomWebHosts(std::vector<zad::base::CStringUtf8> hosts) { m_roomWebHosts = std::move(hosts); }
    const std::vector<zad::base::CStringUtf8>& roomWebHosts() const noexcept { return m_roomWebHosts; }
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
    // The turn time left at a table where the player is on turn: 1 or more adds or updates the
    // table, less removes it; a change re-arranges the table windows. Table id 0 is ignored.
    void setTableTurnTime(std::uint32_t tableId, std::int32_t value);
    const std::vector<std::pair<std::uint32_t, std::int32_t>>& tableTurnTimes() const noexcept { return m_tableTurnTimes; }
    Poker::gui::IPokerDialog* activeTable() const noexcept { return m_activeTable; }
    const std::vector<std::pair<Poker::gui::IPokerDialog*, std::int32_t>>& tablesNeedingAction() const noexcept
    {
        return m_tablesNeedingAction;
    }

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
    // The geo-location processor, made on first use over the web API requestor when the client
    // checks or reports its position; null otherwise and while there is no data model. It goes
    // before the requestor it uses.
    CGeoLocationProcessor* getGeoLocationProcessor();
    CGeoLocationProcessor* geoLocationProcessor() const noexcept { return m_geoLocation.get(); }
    // Non-modal message boxes (declared with the reactions below); the program's manager shows
    // them (on the main window with useMainWindow). The callback hears true only for a question
    // answered yes. The core manager has no windows: it logs the text and never calls back.
    using MessageCallback = std::function<void(bool)>;
    // The boxes without a callback.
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
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_tableTurnTimes;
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
    // ---- Reactions to the data model's notifications, the login replies and the player data
    // (core_notification_reactions.cpp, core_login_replies.cpp, core_player_data.cpp). GUI thread.
public:
    // A message box's completion: true for the positive answer of a question, else false.
    using MessageBoxCallback = std::function<void(bool)>;
    static constexpr std::int32_t kConfirmedNotice = 4;
    static constexpr std::int64_t kMaxClockDifferenceSeconds = 900;
    static constexpr std::chrono::milliseconds kNoticeDelay{1000};
    static constexpr const char* kInfoDataKey = "InfoData";
    static constexpr const char* kAddressResolverEndpoint = "AddressResolverURL";
    static constexpr const char* kPlayerNotesFileName = "PlayerNotes.xml";

    // The dispatcher over the notification's type; unknown types are ignored.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // The four non-modal boxes. Here they only log: the program's manager shows them. Texts are
    // plain, server texts included: a box never renders them as markup.
    virtual void showInformationMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                        MessageBoxCallback done, bool onMainDialog);
    virtual void showWarningMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                    MessageBoxCallback done, bool onMainDialog);
    virtual void showErrorMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                  MessageBoxCallback done, bool onMainDialog);
    virtual void showQuestionMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                     MessageBoxCallback done, bool onMainDialog,
                                     const zad::base::CStringUtf8& yesText = zad::base::CStringUtf8(),
                                     const zad::base::CStringUtf8& noText = zad::base::CStringUtf8());
    // Ends the event loop (the program's manager closes its windows first).
    virtual void quitApplication();
    // The room's site, for a client too old to log in (a deployment value).
    static constexpr const char* kProductWebSite = "https://www.vantorpoker.com";
    virtual void openProductWebSite();
    void setProductWebSite(const zad::base::CStringUtf8& address) { m_productWebSite = address; }
    // ---- Login replies and logout (core_login_replies.cpp).
    // The login refusals the manager recognises (the phone-prefix pair only with a prefix).
    std::uint32_t getHandledMask() const override;
    bool isLoginFailed(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedActivationRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedTfaRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedPasswordResetRequired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification& notification) override;
    bool isLoginFailedRegistrationRequired(const Poker::cdm::CNotification& notification) override;
    // A refused phone-number login: retried once with the prefix, then the refusal is shown.
    void onLoginFailed(const Poker::cdm::CNotification& notification) override;
    // A login refused as not yet activated opens the activation form; one refused for an expired
    // password the expired variant of the change-password dialog.
    void onLoginFailedActivationRequired(const Poker::cdm::CNotification& notification) override;
    void onLoginFailedPasswordValidityExpired(const Poker::cdm::CNotification& notification) override;
    // The other refusals the application object claims: the two-factor step, the restore-password
    // page and the new-account dialog.
    void onLoginFailedTfaRequired(const Poker::cdm::CNotification& notification) override;
    void onLoginFailedPasswordResetRequired(const Poker::cdm::CNotification& notification) override;
    void onLoginFailedRegistrationRequired(const Poker::cdm::CNotification& notification) override;

    // The account steps a refused login asks for, through the user-interface helper; the
    // application object's handlers call them.
    void onActivateAccountRequested(const Poker::cdm::CNotification& notification);
    void onTwoFactorStep(const Poker::cdm::CNotification& notification);
    void onRestorePasswordRequested(const Poker::cdm::CNotification& notification);
    void onChangePasswordRequested(const Poker::cdm::CNotification& notification);
    void onRegistrationCompletionRequested(const Poker::cdm::CNotification& notification);
    // Runs the login dialog; false without a helper. Work held for the login (below) is let go
    // when the dialog closes.
    bool requestLogin(Poker::gui::IPokerDialog* parent);
    // Work that waits for the login dialog the program opens by itself at start: the lobby's web
    // pages, whose engine (its processes and threads, some 160 MB) would start behind the dialog,
    // where no page is seen while the player types, and hold up its building. From
    // holdUntilLoginShown until the dialog has closed, or limitMs when none is up then,
    // deferUntilLoginShown keeps the calls it is given (true) and runs them then, in the order
    // given; without a hold it keeps nothing (false). releaseHeldForLogin lets them go at once,
    // unless the dialog is up.
    static constexpr int kLoginHoldLimitMs = 10000;
    void holdUntilLoginShown(int limitMs = kLoginHoldLimitMs);
    bool deferUntilLoginShown(std::function<void()> call);
    void releaseHeldForLogin();
    bool isHoldingForLogin() const noexcept { return m_holdingForLogin; }
    // Closes the tables and logs out; asks first when askFirst and a table is in play. False
    // when nobody is logged in, a logout is pending or the player said no.
    bool logout(Poker::gui::IPokerDialog* dialog, bool askFirst);

    // The main dialog (none in the core), the open table windows' count and their closing.
    virtual Poker::gui::IPokerDialog* mainDialog() const { return nullptr; }
    // Whether an open table window has the player in play (asked before a logout).
    virtual bool isPlayingAtAnyTable() const { return false; }
    virtual void closeAllTableWindows(std::int32_t /*closeCode*/) {}
    // Asked before a logout with a table in play: the program's manager asks modally; true
    // logs out.
    virtual bool confirmLogout(Poker::gui::IPokerDialog* dialog);
    // The current table layout forgotten at logout when none is arranged (the windows' part).
    virtual void forgetTableLayout() {}
    // The session-duration timing ended at logout, its seconds stored (the program's manager owns it).
    virtual void stopSessionTiming() {}
    // Shows a refused login's text the usual way (the manager's sink).
    virtual void showGenericLoginFailure(const Poker::cdm::CNotification& notification);

    // The user-interface helper (not owned); null until the program's manager sets it.
    void setAppManagerHelper(IAppManagerHelper* helper) noexcept { m_appHelper = helper; }
    IAppManagerHelper* appManagerHelper() const noexcept { return m_appHelper; }

    // Session state the reactions keep.
    bool registrationPending() const noexcept { return m_registrationPending; }
    void setRegistrationPending(bool value) noexcept { m_registrationPending = value; }
    bool showLoginMessage() const noexcept { return m_showLoginMessage; }
    void setShowLoginMessage(bool value) noexcept { m_showLoginMessage = value; }
    bool playerDetailsSeen() const noexcept { return m_playerDetailsSeen; }
    std::int32_t tfaType() const noexcept { return m_tfaType; }
    // Set whenever the login drivers offer a login dialog; the lobby reads it.
    bool loginOffered() const noexcept { return m_loginOffered; }
    void setLoginOffered(bool offered) noexcept { m_loginOffered = offered; }
    const zad::base::CStringUtf8& tfaInfoText() const noexcept { return m_tfaInfoText; }
    // The two-factor details handed to the one code panel that shows them: the type and the text
    // as they stand, after which the manager holds '_' and an empty text until the server sends
    // new details.
    void takeTfaDetails(std::int32_t& type, zad::base::CStringUtf8& infoText)
    {
        type = m_tfaType;
        infoText = m_tfaInfoText;
        m_tfaType = '_';
        m_tfaInfoText = zad::base::CStringUtf8();
    }
    std::int32_t playerCustomSubRate() const noexcept { return m_playerCustomSubRate; }
    const std::map<std::uint32_t, std::vector<std::int64_t>>& spinPrizePools() const noexcept
    {
        return m_spinPrizePools;
    }
    // The player-tables request sent at login, answered by notification 50; 0 when none is pending.
    std::uint32_t pendingPlayerTablesRequestId() const noexcept { return m_pendingPlayerTablesRequestId; }
    void setPendingPlayerTablesRequestId(std::uint32_t requestId) noexcept { m_pendingPlayerTablesRequestId = requestId; }
    const std::unordered_map<std::int32_t, Poker::CPlayerLimitsInfo>& playerLimits() const noexcept
    {
        return m_playerLimits;
    }
    // Overwrites the limits of the record's money type (the reply to a limits request).
    void updatePlayerLimits(std::int32_t moneyType, const Poker::CPlayerLimitsInfo& limits);
    // A confirmed ClientChangePlayerLimits applied to the kept limits (responsible gaming only).
    void applyPlayerLimitChange(const Poker::CMessage& change);
    // A copy of the kept limits, or a default record of that money type.
    Poker::CPlayerLimitsInfo getPlayerLimits(std::int32_t moneyType) const;
    // The login name the pending phone retry will use; empty when none is pending.
    const zad::base::CStringUtf8& pendingPhoneLoginName() const noexcept { return m_phoneRetryName; }
    // Whether the certificate failure box was shown in this process.
    static bool certificateViolationShown();
    static void resetCertificateViolationShown();
    // The update addresses the loader reads from "InfoData": "address\nsecond|" per entry.
    zad::base::CStringUtf8 buildUpdateAddressList() const;
    // The stored note on that player, or null.
    CPlayerNote* findPlayerNote(std::uint32_t playerId) const;
    // Where the notes of an older client are read: the file in the per-user data folder.
    zad::base::CStringUtf8 playerNotesFilePath() const;
    // The notes not yet on the server go there as player options (login); a loaded file that
    // held none is deleted.
    void uploadPlayerNotes();
    // The answer to a player-option upload: notes confirmed, the file deleted once all are.
    void confirmPlayerNotes(const Poker::CMessage& request, std::int32_t resultCode);
    // Notes of a received option list replace the local ones.
    void receivePlayerNote(const zad::base::CStringUtf8& value);
    const zad::base::CStringUtf8& avatarsFolder() const noexcept { return m_avatarsFolder; }

    // ---- Server-kept player options (core_server_options.cpp).
    // A received option list over the options: booleans true only for "1", colours "#RRGGBB",
    // "#AARRGGBB" or a hexadecimal number (anything else keeps the colour), the presets and hot
    // keys stored only when one of theirs arrived; notification 76 at the end.
    void applyPlayerOptions(const std::vector<Poker::CPlayerOptionInfo>& options);
    // A Result to an 'I' upload: on code 0 the local copies of the uploaded options go (exact
    // names only); notes and backlights confirmed; notification 76 at the end.
    void confirmPlayerOptions(const Poker::CMessage& request, std::int32_t resultCode);
    static bool parseOptionBool(const zad::base::CStringUtf8& value);
    // False, with `color` untouched, for a text that is no colour.
    static bool parseOptionColor(const zad::base::CStringUtf8& value, std::uint32_t& color);

    // ---- Session options and the exchange-rate timer (core_session_options.cpp).
    static constexpr std::chrono::milliseconds kExchangeRateTick{10000};
    // The session figures of a received option list into the session-duration manager (under
    // responsible gaming, when there is one): junk and out-of-range values are skipped one by
    // one; without a valid start the kept one, else now, is stored on the server; then the
    // session timing starts.
    void applySessionOptions(const std::vector<Poker::CPlayerOptionInfo>& options, CSessionDurationManager* sessions);
    // A read option list of the manager's own request, before the server-kept options take it:
    // the program's manager feeds its session-duration manager from it.
    virtual void onPlayerOptionsRead(const std::vector<Poker::CPlayerOptionInfo>& options) { (void)options; }
    // At login, with a configured period: the 10 s tick, made once.
    void startExchangeRateTimer();
    // One tick: the currencies and the rates again once the period has passed; true when asked.
    bool onExchangeRateTimer();
    const zad::base::CStringUtf8& lastExchangeRateTime() const noexcept { return m_lastExchangeRateTime; }
    bool exchangeRateTimerRunning() const noexcept { return m_exchangeRateTimer != nullptr; }

    // ---- Responsible-gaming limit changes (core_limit_changes.cpp). The client only asks: the
    // server must enforce the limits itself.
    struct LimitChange
    {
        bool active = false;
        std::int32_t moneyType = 0;
        // An amount, or the self exclusion's period in seconds.
        std::int64_t value = 0;
        // The page's sink; null: the manager's own.
        void* requester = nullptr;
    };
    // True when a ClientChangePlayerLimits went: never while logged out, without responsible
    // gaming, or when the kept limits already say so.
    bool changeNlplLowBetLimit(const LimitChange& change);
    bool changeMttBuyinLimit(const LimitChange& change);
    bool changeSngBuyinLimit(const LimitChange& change);
    bool changeWeeklyDepositLimit(const LimitChange& change);
    // The period goes in whole hours.
    bool changeSelfExclusion(const LimitChange& change);
    // 0 done (or already so); negative: minus the seconds still to wait; 86400: scheduled for
    // then; 3363100: a change is already scheduled; kSessionLimitUnavailable: no session-duration
    // manager or no login, nothing changed. A new limit below 300 s becomes 300; a first or
    // tighter one applies at once and drops a scheduled loosening.
    static constexpr std::int32_t kSessionLimitUnavailable = INT32_MIN;
    std::int32_t changeSessionDurationLimit(std::int32_t limit, CSessionDurationManager* sessions);

    // ---- The lobby filters' money types (core_display_currency.cpp, lobby_filter_money_types.h).
    // Selects the type in the filter unless it holds it already; true when it changed.
    bool selectFilterMoneyType(IMoneyTypeFilter& filter, int moneyType);
    // A filter whose type no longer allows creating tables (tournaments) takes the default;
    // selected with '_' it is switched off. True when a selected filter changed.
    bool repairFilterMoneyType(IMoneyTypeFilter& filter, int defaultMoneyType, bool forTables);
    // Player details: the preferred currency selected in the filters at the first details of a
    // login (or after a registration), notifications 64, 65, 66 when any changed; then the
    // registration-completion page when the account asks for it, never twice at once.
    bool applyPreferredCurrencyToFilters(const LobbyMoneyTypeFilters& filters);
    // A currency list: every filter repaired with the table or tournament default (with clubs,
    // the club money table's type of kind 'C'); 64, 65, 66 when any changed.
    bool repairFiltersForCurrencies(const LobbyMoneyTypeFilters& filters);
    bool registrationInProgress() const noexcept { return m_registrationInProgress; }

    // ---- Geo-location (core_geo_location.cpp; the processor is declared with the services).
    // A new position: into the data model, and reported to the lobby when the reporting
    // interval has passed (every time with an interval of 0); true when reported.
    bool geoPositionUpdated(double latitude, double longitude);

    // ---- Services the manager drives (core_services.cpp).
    static constexpr int kBannerPlacesRequest = 35;
    static constexpr int kCasinoCategoriesRequest = 41;
    static constexpr std::int32_t kLocalNotification = 100;
    static constexpr std::int32_t kCasinoCategoriesNotification = 107;
    using TextPairs = std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>;
    // The web API's casino categories ("all" first when the room sends none) and banner places.
    void requestCasinoGameCategories();
    // Asked once per run, whatever the answer.
    void requestBannerPlaces();
    const TextPairs& casinoCategories() const noexcept { return m_casinoCategories; }
    const std::vector<zad::base::CStringUtf8>& bannerPlaces() const noexcept { return m_bannerPlaces; }
    // A finished request of the manager's own web API requestor.
    void webServiceRequestFinished(int type, int requestId, bool ok, const CWebServicesDataItem& result);
    // Made on first use over the data model; null without one.
    CClubPurchasingService* getClubPurchasingService();
    // Starts a login unless a player is logged in.
    virtual void login(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& password,
               const zad::base::CStringUtf8& tfaCode, std::int32_t tfaType, void* requester);
    // A notification 100 with the parameters; nothing for none.
    void postLocalNotification(const TextPairs& parameters);
    // The tournament's lobby data and prizes from the lobby, unless such a request is pending
    // (always when the tables' refresh interval is 0).
    void requestTournamentLobbyInfo(std::uint32_t tournamentId, void* requester);
    void requestTournamentPrizes(std::uint32_t tournamentId, void* requester);
    // out becomes the player's entries in the tournament as the tournaments cache knows them (left
    // as it was without a data model or when the tournament or the player is unknown).
    void fillTournamentData(std::uint32_t tournamentId, std::uint32_t playerId,
                            std::vector<Poker::CPlayerInTournamentInfo>& out) const;
    // Analytics hits while a reporter exists (the player ones only while logged in).
    void reportCashierClick();
    void reportChatSent();
    void reportOpenAccountClick();
    void reportSitToTableClick();
    void reportScreenView(const zad::base::CStringUtf8& screenName);
    CAvatarDownloader* avatarDownloader() const noexcept { return m_avatarDownloader.get(); }
    // The avatars' cache folder of the player data; null before initPlayerData and after stop.
    CAvatarCacheFolder* avatarCacheFolder() const noexcept { return m_avatarCache.get(); }

protected:
    // The reactions of the types the manager knows.
    void onDisconnected(const Poker::cdm::CNotification& notification);
    void onClientConfigured(const Poker::cdm::CNotification& notification);
    void onServerMessage(const Poker::cdm::CNotification& notification);
    void onRequestReply(const Poker::cdm::CNotification& notification);
    void onPlayerChanged(const Poker::cdm::CNotification& notification);
    void onPlayerDetails(const Poker::cdm::CNotification& notification);
    void onNewVersionRequired(const Poker::cdm::CNotification& notification);
    void onCertificateViolation(const Poker::cdm::CNotification& notification);
    void onAddressResolve(const Poker::cdm::CNotification& notification);
    // The reply to the manager's own option requests (the server-kept options).
    virtual void onPlayerOptionsReply(const Poker::cdm::CNotification& notification);
    void onRequestSucceeded(const Poker::cdm::CNotification& notification);
    void sendPlayerOption(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value);
    void reportAnalyticsException(const zad::base::CStringUtf8& text, bool fatal);
    void runPhoneLoginRetry();
    // The analytics reporter and the deferred calls go before the HTTP client and the model.
    void releaseReactionState() noexcept;

private:
    IAppManagerHelper* m_appHelper = nullptr;
    bool m_registrationPending = false;
    bool m_showLoginMessage = true;
    bool m_playerDetailsSeen = false;
    bool m_crashReportPending = false;
    std::int32_t m_tfaType = '_';
    bool m_loginOffered = false;
    zad::base::CStringUtf8 m_tfaInfoText;
    std::int32_t m_playerCustomSubRate = -1;
    std::uint32_t m_pendingPlayerTablesRequestId = 0;
    std::map<std::uint32_t, std::vector<std::int64_t>> m_spinPrizePools;
    std::unordered_map<std::int32_t, Poker::CPlayerLimitsInfo> m_playerLimits;
    zad::base::CStringUtf8 m_analyticsUserId;
    std::unique_ptr<CGoogleAnalytics> m_analytics;
    // The phone-number retry: the name to try and the requester, called only while it is a
    // registered sink; the name last retried is never retried again.
    zad::base::CStringUtf8 m_phoneRetryName;
    zad::base::CStringUtf8 m_lastPhoneRetryName;
    void* m_phoneRetryRequester = nullptr;
    // The context of the manager's deferred calls: they die with it.
    std::unique_ptr<QObject> m_reactionContext;
    bool m_holdingForLogin = false;
    // The login dialog's loops that run (requestLogin): while one does, the held work stays held.
    int m_loginDialogsRunning = 0;
    std::vector<std::function<void()>> m_heldForLogin;
    std::unique_ptr<CAddressResolverEvents> m_addressResolverEvents;
    zad::base::CStringUtf8 m_avatarsFolder;
    std::unique_ptr<CAvatarCacheFolder> m_avatarCache;
    std::unique_ptr<CAvatarDownloader> m_avatarDownloader;
    zad::base::CStringUtf8 m_productWebSite{kProductWebSite};
    TextPairs m_casinoCategories;
    std::unique_ptr<QTimer> m_exchangeRateTimer;
    zad::base::CStringUtf8 m_lastExchangeRateTime;
    std::vector<zad::base::CStringUtf8> m_bannerPlaces;
    bool m_bannerPlacesRequested = false;
    std::unique_ptr<CManagerWebEvents> m_webEvents;
    CWebServicesRequestor* m_listenedRequestor = nullptr;
    std::unique_ptr<CClubPurchasingService> m_clubPurchasing;
    bool mayChangeLimits() const;
    void startGeoLocationIfIdle();
    std::unique_ptr<CManagerGeoEvents> m_geoEvents;
    std::int64_t m_lastGeoReportMs = -1;
    void postFilterNotifications();
    bool m_registrationInProgress = false;
    bool changeAmountLimit(std::int32_t operation, const LimitChange& change);
    bool sendLimitChange(std::int32_t operation, const LimitChange& change, std::int64_t value);
    // Before the data model and the requestor they hold go.
    void releaseModelServices() noexcept;
    // The requestor with the manager listening; null without a data model.
    CWebServicesRequestor* listenedRequestor();
};

}  // namespace Poker::cc
