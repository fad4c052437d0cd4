#pragma once

#include <map>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QString>

#include "app/core_app_manager.h"
#include "app/lobby_filter_money_types.h"
#include "protocol/records/tournament_info_ex.h"
#include "app/table_layouts.h"
#include "app/table_windows.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/banner.h"
#include "services/notification_sink_host.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cdm
{
class CNotification;
}

namespace Poker::gui
{
class IAvatarStore;
}

namespace Poker::cc
{

class IAppManagerHelper;
class IPageDialogServices;
class ITableWindowServices;
struct TablesState;
struct CTableSeatOptions;
class ISessionDurationHost;
class CSessionDurationManager;
class CCountryIcons;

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
    // Closes and deletes the table windows still reporting to the model, stops being the dialogs'
    // services and the default banner receiver, forgets the helper and drops the
    // session-duration manager before the core goes.
    ~CAppManager() override;
    CAppManager(const CAppManager&) = delete;
    CAppManager& operator=(const CAppManager&) = delete;

    // The core start, then the session-duration manager when responsible gaming is configured;
    // the manager serves the notification sinks from here on.
    bool startApp(bool installContent, int dataModelFlag) override;
    // The windows left open go first (closeWindowsLeftOpen), then the session-duration manager,
    // the sinks' host and the core stop.
    void stopApp() override;
    // The core's model, which the texts of the lists and dialogs then read (its display money
    // type, clock offset and caches) until the stop.
    void initDataModel(bool withServerSettings) override;
    // The client's pump, which holds table messages until their window is registered.
    CNotificationPumpBase* createNotificationPump() override;

    IAppManagerHelper* helper() const noexcept { return m_helper; }
    CSessionDurationManager* sessionDurationManager() const noexcept { return m_sessionDuration.get(); }
    // What the session-duration manager asks of the windows; set before startApp. Not owned.
    // Without one the manager's own serves: the main dialog, its texts and boxes, no table windows.
    void setSessionDurationHost(ISessionDurationHost* host) noexcept { m_sessionDurationHost = host; }
    // A re-entry tournament: the re-entry bit (21) of its flag word with a re-entry time limit
    // that is not 0; the tournament sit-down keeps one window per entry by it.
    static bool isTournamentFlagged(const Poker::CTournamentInfo& tournament) noexcept;
    // The session-duration limit is reached: a manager exists, its limit is above 0 and the
    // seconds played today have reached it.
    bool isSessionDurationLimitReached() const;
    // The manager's limit in seconds, -1 without a manager.
    std::int32_t sessionDurationLimit() const;

    // Starts the login as the core does and remembers whether it is the social sign-in's (no
    // login name, the provider set in the player state) in socialSignIn; nothing changes while a
    // player is logged in.
    void login(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& password,
               const zad::base::CStringUtf8& tfaCode, std::int32_t tfaType, void* requester) override;
    // The current login was made through social (OAuth) sign-in.
    bool socialSignIn() const noexcept { return m_socialSignIn; }
    // Signs the player out of the social account after a logout that names it: (main window,
    // provider, access token). The program installs the sign-in dialog's; none does nothing.
    using SocialSignOut = std::function<void(Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&,
                                             const zad::base::CStringUtf8&)>;
    void setSocialSignOut(SocialSignOut signOut) { m_socialSignOut = std::move(signOut); }

    // IDialogAppServices
    bool useGoogleAnalytics() const override;
    void reportScreenView(const zad::base::CStringUtf8& name) override;

    // ---- Options and the main dialog (app_manager_options.cpp) ----
    // Whether the menus and option panels offer the command (the program's fixed command set).
    static bool isKnownActionCode(std::int32_t code);
    // The core load, then the sounds-off switch, the foreground queue's activation switch
    // (AutoOpenTable) and the display options the menus decide.
    void loadGameOptions() override;
    // Stored and passed on to the open windows; the sound providers fall silent when off.
    void setSound(bool value) override;
    // Stored and passed on to the open windows; the foreground queue activates the tables it
    // brings forward only while on.
    void setAutoOpenTable(bool value) override;
    // The dialog that parents message boxes asked for on the main window (the lobby); null
    // forgets it.
    void setMainDialog(Poker::gui::IPokerDialog* dialog) noexcept { m_mainDialog = dialog; }
    // The main dialog while it is alive, else null.
    Poker::gui::IPokerDialog* mainDialog() const override;
    // The option holders of the registered dialogs in the order of their text IDs.
    std::vector<Poker::gui::CGameOptionsHolder*> openOptionHolders() const;

    // ---- Message boxes, the busy cursor and the active form (app_manager_boxes.cpp) ----
    using CCoreAppManager::showErrorMessage;
    using CCoreAppManager::showInformationMessage;
    using CCoreAppManager::showWarningMessage;
    // Non-modal, on the active form, or on the main dialog's with useMainWindow; without any
    // form on a box of their own. Information, warning and error boxes call back false.
    void showInformationMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                MessageCallback callback, bool useMainWindow) override;
    void showWarningMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            MessageCallback callback, bool useMainWindow) override;
    void showErrorMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                          MessageCallback callback, bool useMainWindow) override;
    // The yes and no texts are not shown yet: the form's question has the standard buttons.
    void showQuestionMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             MessageCallback callback, bool useMainWindow,
                             const zad::base::CStringUtf8& yesText = zad::base::CStringUtf8(),
                             const zad::base::CStringUtf8& noText = zad::base::CStringUtf8()) override;
    // A non-modal error box as showErrorMessage, with a further button of that text beside OK
    // whose press runs onButton.
    virtual void showErrorMessageWithButton(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                                            const zad::base::CStringUtf8& buttonText, std::function<void()> onButton,
                                            bool useMainWindow);
    // The form of the application's active window, else the main dialog's; brought to the front.
    // Null when neither exists.
    Poker::scl::IForm* activeForm() const;

    // ---- Table frames (app_manager_frames.cpp) ----
    // With coloured frames on in the table hot keys: the active table's windows take the active
    // colour, the first other table needing action the next colour, the rest of that queue the
    // waiting colour; every other table window (and every one with the switch off) takes 0.
    // Tables are told apart by their table id, so all entries at one table share a colour.
    void updateTableFrames() override;

    // ---- Skins, sounds and language (app_manager_skins.cpp) ----
    // The seven skin catalogues scan the content folder; the client, client background and the
    // default table-side managers load their selected skins in the strings' language. The
    // application-wide sounds reload with every client skin.
    void loadSkins() override;
    // "Sounds/MasterVolume" into the master volume, "Sound" into the sounds-off switch.
    void loadSoundSettings() override;
    // The skins take the language first, then the core saves and announces it.
    void saveLocale() override;
    // The skins again, then the core's reload.
    void reloadResources() override;
    // Whether the Chinese-poker table skins are loaded too (off unless the program says so).
    static void setChinesePokerEnabled(bool enabled) noexcept;
    static bool chinesePokerEnabled() noexcept;

    // ---- Commands of the room's pages (app_manager_page_commands.cpp) ----
    // The "poker://" commands no banner handled (the banner has checked where they came from):
    // links, the page storage, confirmations and alerts, quitting. True when handled.
    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override;
    // The settings key of a page's storage entry ("WebStorage/<key>/<name>"); the key is
    // percent-encoded so that a "/" in it cannot reach another entry.
    static zad::base::CStringUtf8 webStorageKey(const zad::base::CStringUtf8& key, const char* name);
    // A text as a JavaScript string literal (double quotes), safe inside a page's script.
    static zad::base::CStringUtf8 scriptStringLiteral(const zad::base::CStringUtf8& text);
    // The dialogs the page commands open (page_dialog_services.h); not owned. Without them the lucky-spin,
    // support, web-page and tickets commands are refused and logged.
    void setPageDialogServices(IPageDialogServices* services) noexcept { m_pageDialogs = services; }

    // ---- Notifications and small services (app_manager_notifications.cpp) ----
    // The core's mask with the application's own types (country icons, sounds, tournaments).
    std::uint32_t getHandledMask() const override;
    // The application's reaction to the notification's type, then the core's, always.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // The country flags of the client skin's "/country-flags", made on first use; a new country
    // list or a screen change drops them. Null without a data model.
    CCountryIcons* getCountryIcons();
    CCountryIcons* countryIcons() const noexcept { return m_countryIcons.get(); }
    // The picture of the player logged in could not be had (notification 60): its cached file and
    // every image-cache entry of that file go, so that the next request downloads it again.
    // Nothing without a player logged in or for another player.
    void onOwnAvatarFailed(std::uint32_t playerId);
    // The player's file in the installed avatar store and the image-cache entries of its path.
    static void dropPlayerAvatar(std::uint32_t playerId);
    // The base answer when a layout is forced or it is portrait; otherwise portrait exactly when
    // the main dialog is shown, turned as the primary screen, and is (or holds) the active window.
    bool isPortraitLayout() const override;

    // The address a banner loads: the configured address when it has a scheme, else the
    // server's endpoint of its name ("BannerPlaceURL" without one), else the configured address
    // with its option path; with the page's parameters, the configured bonus code and the start
    // parameters. An unchanged address leaves the banner alone; a banner without one shows its
    // default page (app_manager_banner.cpp). While pages wait for the login dialog the banner
    // is prepared once the dialog is shown.
    void prepareBanner(Poker::scl::IBanner* banner);

    // INotificationSinkHost
    void setBusyCursor(IQueuedNotificationSink* window, bool on) override;
    void showInformationBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool onActiveDialog) override;
    void showErrorMessageBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             bool onActiveDialog) override;
    void reportAnalyticsException(const zad::base::CStringUtf8& text, bool fatal) override;

    // The session options of a read option list go to the session-duration manager.
    void onPlayerOptionsRead(const std::vector<Poker::CPlayerOptionInfo>& options) override;

    // ---- The lobby filters' money types (app_manager_filters.cpp) ----
    // The lobby registers its list filters when it makes them and registers an empty set before
    // they go; the player's details (16) and a currency list (79) keep their money types ones
    // the player may use. Not owned; null filters are skipped.
    void setLobbyMoneyTypeFilters(const LobbyMoneyTypeFilters& filters) noexcept { m_lobbyFilters = filters; }
    const LobbyMoneyTypeFilters& lobbyMoneyTypeFilters() const noexcept { return m_lobbyFilters; }
    // Logged in: the main dialog's context banner a moment later, the preferred currency selected
    // in the registered filters at the first details of a login, then the registration-completion
    // page when the account asks for it.
    void onNTPlayerDetails(const Poker::cdm::CNotification& notification);
    // Every registered filter repaired against the new currencies.
    void onNTCurrencyList(const Poker::cdm::CNotification& notification);

    // ---- Location checks for the login (app_manager_location.cpp) ----
    // A refused region (with the check for the login configured) logs out; when that ran, the
    // lobby warns later with the region's text.
    void onRegionChecked(CGeoLocationProcessor* processor, double latitude, double longitude, bool validRegion,
                         const zad::base::CStringUtf8& region) override;
    // With the check or the start at login configured and a lobby: the lobby later logs out and,
    // when that ran, shows the reason as an error.
    void onGeoLocationError(CGeoLocationProcessor* processor, const zad::base::CStringUtf8& reason,
                            bool accessDenied) override;

    // ---- Table windows: opening, counting and layouts (app_manager_tables.cpp) ----
    static constexpr std::uint32_t kNoSeat = 255;
    // The lobby's way to a table window: an open window of the table comes forward, then the tag,
    // the window limit, play-now and password checks; true when the opening went ahead. A null
    // parent is the default table parent.
    bool openTable(const Poker::CTableInfo& table, std::uint32_t entryIndex, Poker::gui::IPokerDialog* parent,
                   bool goToTable);
    // The table's window, opened through the helper when it is not open yet: shown, placed,
    // announced (67), the pump told, the seat taken at a cash table. Null when none results.
    Poker::gui::IPokerDialog* openTableWindow(const Poker::CTableInfo& table, std::uint32_t entryIndex,
                                              bool activate, std::uint32_t seatIndex = kNoSeat,
                                              const QRect* placement = nullptr, const std::uint32_t* extra = nullptr,
                                              std::int32_t mode = 0);
    // The registered windows the filter takes, in their windows' stacking order.
    void findPokerDialogs(std::vector<Poker::gui::IPokerDialog*>& list, const TableDialogFilter& filter) const;
    std::uint32_t countOpenCasinoGames() const;
    std::uint32_t countOpenCashTables() const;
    std::uint32_t countTableDialogs(bool withoutCasino) const;
    // A closing table, replay or casino window leaves the layout check and is announced (68).
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    // The replay window of the table and entry replaying the hand; a table not cached or a hand
    // id of 0 opens nothing ("error-message.replay.invalid-info").
    Poker::gui::IPokerDialog* openReplay(std::uint32_t tableId, std::uint32_t entryIndex, std::uint32_t handId);
    // At most one replay window, announced with 67 and 68; off after construction.
    void setSingleReplayMode(bool on);
    // The helper's tournament lobby of the tournament.
    Poker::gui::IPokerDialog* openTournamentLobby(std::uint32_t tournamentId, std::uint32_t flag);
    // Tables the lobby is waiting to open; the window limit drops a refused one.
    void addWaitingTable(std::uint32_t tableId);
    bool isWaitingTable(std::uint32_t tableId) const;
    // The arrangements of the table windows (table_layouts.h).
    CTableLayouts& tableLayouts();
    void arrangeTablesTile() { tableLayouts().arrangeTablesTile(); }
    void arrangeTablesCascade() { tableLayouts().arrangeTablesCascade(); }
    bool saveTableLayout(const zad::base::CStringUtf8& name) { return tableLayouts().saveTableLayout(name); }
    bool loadTablePlacement(const zad::base::CStringUtf8& name) { return tableLayouts().loadTablePlacement(name); }
    std::vector<zad::base::CStringUtf8> loadTablesLayouts() { return tableLayouts().loadTablesLayouts(); }
    void placeNewTableInLayout(Poker::gui::IPokerDialog* dialog);
    void checkLayoutIntact(Poker::gui::IPokerDialog* leftOut);
    void onLogoutLayouts() { tableLayouts().onLogoutLayouts(); }
    // The message boxes and dialogs the openings show, and the table skin's sizes; not owned.
    void setTableWindowServices(ITableWindowServices* services);
    ITableWindowServices* tableWindowServices() const;
    // Where layouts are stored: the per-user store unless a test names an INI file. Set first.
    void setTableLayoutsSettingsPath(const zad::base::CStringUtf8& path);
    // A casino game's window: one per game ("casino_<game>_t"), within the window limit shared with
    // the cash tables, shown, placed in the layout and announced (67). An open one comes forward
    // and takes the demo flag. Null without a logged-in player, past the limit (a warning on the
    // main dialog) or when no window results.
    Poker::gui::IPokerDialog* openCasinoGame(const zad::base::CStringUtf8& gameId, const zad::base::CStringUtf8& title,
                                             bool isDemo);

    // ---- Questions about the open table windows (app_manager_table_queries.cpp) ----
    // "Seated": the window's table has the player's own seat. "Busy": seated and sitting out, or
    // one of the seat's two boxes ticked.
    // The tournament's table windows and its lobby windows.
    std::uint32_t countDialogsFor(std::uint32_t tournamentId) const;
    // One busy window (`one`), else at least two.
    bool hasOpenTableDialogs(bool one) const;
    bool isSitOutTickedAnywhere() const;
    // A seated window where the player is not sitting out.
    bool isActiveAtAnyTable() const;
    // With a logged-in player: every seated cash-table window ticks its sit-out box and sends the
    // sit-out command.
    void sitOutAtAllTables();
    void tickAutoOptionAtAllTables();
    void clearAutoOptionsAtAllTables();
    // With a logged-in player: the open tables whose cached players hold the player (tournament
    // tables only when asked), each once.
    std::vector<std::uint32_t> tablesWithPlayer(bool withTournaments) const;
    // The logout's view of the windows: a window where the player is seated, every table, replay
    // and casino window closing with the code, the layout forgotten when none is arranged.
    bool isPlayingAtAnyTable() const override;
    void closeAllTableWindows(std::int32_t closeCode) override;
    void forgetTableLayout() override { onLogoutLayouts(); }
    // The session-duration count stores its seconds and stops at logout; the next login's options
    // start it again.
    void stopSessionTiming() override;
    // The logout question, modal, over the dialog's form brought to the front (a form of its own
    // without one); true only for yes while the player is still logged in and no logout is
    // pending (app_manager_logout.cpp).
    bool confirmLogout(Poker::gui::IPokerDialog* dialog) override;
    // The account and table-creation dialogs through the helper, over the parent or the main
    // dialog (nothing without either).
    void openNewAccountDialog(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& text1,
                              const zad::base::CStringUtf8& text2, const zad::base::CStringUtf8& text3,
                              const zad::base::CStringUtf8& text4, const zad::base::CStringUtf8& text5,
                              bool phoneVariant);
    bool newAccountRequested() const noexcept { return m_newAccountRequested; }
    void openCreateTableDialog(Poker::gui::IPokerDialog* parent, std::int32_t context);
    // The lobby chat: a dialog given is remembered, null shows the remembered one (nothing without
    // one); its window is made when it has none, then it comes to the front. Its closing forgets it.
    void showLobbyChatDialog(Poker::gui::IPokerDialog* dialog);
    // The remembered lobby chat (it may have gone since; ask IPokerDialog::isAlive), or null.
    Poker::gui::IPokerDialog* lobbyChatDialog() const noexcept { return m_lobbyChatDialog; }
    // Closes the first registered dialog (code 7) until none is left; false when a close left the
    // number of registered dialogs as it was (that dialog refused or cannot close).
    bool closeAllDialogs();
    // The windows still registered when the client stops (a close the program ordered or a quit
    // ends the loop without the player's close), but the main dialog, close as closeAllDialogs
    // closes them (tables leave without asking) and delete themselves, while the data model and
    // the pump they use are still there; then every window closed outside the event loop is
    // deleted (finishClosedWindows), registered or not. Called by the stop.
    void closeWindowsLeftOpen();
    // Gives windows closed outside the event loop the passes in which they delete themselves.
    static void finishClosedWindows();
    // With context banners configured, a dialog whose skin names a "context-banner" page shows it
    // for the first banner place the page's address holds; each place serves one dialog a run.
    void showContextBanner(Poker::gui::IPokerDialog* dialog);

    // ---- Tournament registration (app_manager_registration.cpp) ----
    // The player's next entry in the tournament, while it has entries left: paid in the player's
    // currency when the data model offers a rate, by the tournament's club for a club tournament,
    // with the password asked first for a protected tournament. The requester hears the reply
    // (the manager when null).
    void registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId, Poker::gui::IPokerDialog* requester);
    // One entry registered after the player chose how to pay (ticket or 0, the currency choice).
    void registerInTournamentWith(const Poker::CTournamentInfo& tournament, std::uint32_t entryIndex,
                                  std::uint32_t grantTicketId, Poker::gui::IPokerDialog* requester,
                                  bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                  std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision);
    // An accepted registration in a tournament that seats or runs already waits for the question
    // whether to play now, asked when the tournament's players arrive.
    void onTournamentRegistrationReply(const Poker::cdm::CNotification& notification);

    // ---- Seating reactions (app_manager_seating.cpp) ----
    // The table windows' part of the notification routing: a logout (15), go-to-table (19), tables list (20),
    // seat reserved (21), tournament details (32), tournament sit-down (38), player tables (50),
    // player seated (51), wait-list answer (63), replies (10: play-now, table selection), the
    // late-registration result (9 with 273) and replays asked for (82).
    void handleTableNotification(const Poker::cdm::CNotification& notification);
    // The server sends the player to a table: its window opens with the seat offered, within the
    // window limit; a seat remembered for the table is taken too.
    void onNTGoToTable(const Poker::cdm::CNotification& notification);
    // The player sat down at a window: its options go to the game server.
    void onNTPlayerSeated(const Poker::cdm::CNotification& notification);
    // A tables list arrived: remembered seats of tables now known are taken or their tables opened.
    void onNTTablesList();
    // The play-now answer (a reply to this manager's ClientPlayNowRequest): a refusal is shown (low
    // cash offers the cashier); offered seats are taken in open windows, or remembered and their
    // tables opened, or the tables lists of the strategy's game types asked for.
    void onPlayNowReply(const Poker::cdm::CNotification& notification);
    // A refused SelectTable closes the table's window (-1) and its waiting window (7).
    void onSelectTableReply(const Poker::cdm::CNotification& notification);
    // A wait-list seat is held: an open window takes it, else the player is asked.
    void onNTSeatReserved(const Poker::cdm::CNotification& notification);
    // The player's answer to the wait-list seat: take it (or select the table), or leave the list.
    void onNTWaitListAnswer(const Poker::cdm::CNotification& notification);
    // The player's tables after login (the answer to the pending request): cash tables reopen
    // within the tag check and the window limit; tournament tables wait for their details.
    void onNTPlayerTablesInfo(const Poker::cdm::CNotification& notification);
    // A tournament's details: its tables kept since login reopen while it seats or runs, with its
    // lobby unless the player switched that off or it is a Spin&Go.
    void onNTTournamentDetails(const Poker::cdm::CNotification& notification);
    // The server seats an entry at a tournament table: one window per entry stays, the new one
    // on the old one's place; a re-entry at the same table switches and re-keys the window.
    void onNTTournamentSitDown(const Poker::cdm::CNotification& notification);
    // The entry's seat in the table's last game state: a seat kept for a lost connection is
    // reconnected (true: the window of the table left must not send the leave command), an away
    // player returns.
    bool resumeTournamentSeat(std::uint32_t tableId, std::uint32_t entry);
    // A tournament result after late registration (server message 273): shown by the entry's
    // window, else over the tournament's lobby or the main dialog.
    void onTournamentResultMessage(const Poker::cdm::CNotification& notification);
    // A tournament the player entered waits for its start: its record is kept until the first
    // start notice of that tournament (a second record of the same tournament replaces it).
    void addPendingTournamentStart(const Poker::CTournamentInfoEx& tournament);
    bool hasPendingTournamentStart(std::uint32_t tournamentId) const;
    // The start notice of a pending tournament asks the player, over the tournament's lobby or
    // the main dialog, whether to play now; on yes the lobby opens and every entry without a table
    // asks the server for its seat.
    void onTournamentStarting(std::uint32_t tournamentId);
    // The player-tables request sent after login; 0 when none is pending.
    void setPendingPlayerTablesRequest(std::uint32_t requestId);
    // Logged out: no remembered seats, no tournament tables to reopen.
    void forgetSeatsAtLogout();
    // Seats to take once the table's window is open (255: open it without a seat).
    void setPendingSeat(std::uint32_t tableId, std::int32_t seat);
    bool hasPendingSeat(std::uint32_t tableId) const;
    void clearPendingSeats();
    // The table each tournament entry of the player sits at (table id, entry-keyed window).
    bool tournamentEntryTable(std::uint32_t tournamentId, std::uint32_t entryIndex, std::uint32_t& tableId) const;
    // Whether the lobby opened the login by itself after the first client configuration; set
    // once and never cleared, so that a reconnect does not open it again.
    bool loginDialogShown() const noexcept { return m_loginDialogShown; }
    void setLoginDialogShown(bool shown) noexcept { m_loginDialogShown = shown; }

    // ---- Closing every table at once ----
    // Raised by the exit path while the tables close: a seated table asked to close meanwhile
    // refuses without a question. The counter holds the tables' close questions open now.
    bool closingApplication() const noexcept { return m_closingApplication; }
    void setClosingApplication(bool on) noexcept { m_closingApplication = on; }
    std::int32_t openTableQuestions() const noexcept { return m_openTableQuestions; }
    void addOpenTableQuestions(std::int32_t delta) noexcept { m_openTableQuestions += delta; }

protected:
    // Seams of the table windows: the data model's queue, the client pump's window keys and the
    // parent an opening takes when none is given.
    virtual void postTableNotification(std::unique_ptr<Poker::cdm::CNotification> notification);
    virtual void noteTableWindowOpened(const zad::base::CStringUtf8& key);
    virtual Poker::gui::IPokerDialog* defaultTableParent() const { return mainDialog(); }
    // Asks the lobby data of a tournament whose tables reopen when its details arrive.
    virtual void requestTournamentDetailsForReopen(std::uint32_t tournamentId);
    // The Settings button of a refused location check: the system's location privacy settings.
    virtual void openLocationSettings();

private:
    // Closes quietly (-1) and deletes the registered table windows still reporting to this
    // manager's model or pump (a table a late notification opened after the lobby closed the
    // others): they must not outlive them. A window that does not delete itself on close is left
    // to its owner, closed.
    void releaseModelDialogs() noexcept;
    // The window-limit error of a refused table, in its tournament's words when the strings have them.
    void showTableLimitError(const Poker::CTableInfo& table, std::uint32_t limit);
    // The sit-down's window of a tournament entry without a seat: on the replaced window's place
    // with the replaced window's seat options when the window is new, or new, with the prize pools
    // when it is a Spin&Go's and no lobby of the tournament is open.
    void openTournamentTableWindow(const Poker::CTableInfo& table, std::uint32_t entry, bool spinAndGo,
                                   const QRect* placement, const CTableSeatOptions* seatOptions = nullptr);
    bool continueTableOpening(const Poker::CTableInfo& table, std::uint32_t entryIndex,
                              Poker::gui::IPokerDialog* parent, bool goToTable, const zad::base::CStringUtf8& password);
    TablesState& tables() const;
    // Shared so that the state's type stays private to the tables' source.
    mutable std::shared_ptr<TablesState> m_tables;

    enum class BoxKind
    {
        Information,
        Warning,
        Error,
        Question,
    };
    // A tournament's start confirmation: opens its lobby when the player wants one, then sends
    // the confirmation with the lobby (or the manager) as requester.
    void confirmTournament(std::uint32_t tournamentId, std::uint32_t entry);
    // With extraText the box has a further button of that text beside OK, whose press runs
    // onExtra before the callback.
    void showBox(BoxKind kind, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                 MessageCallback callback, bool useMainWindow,
                 const zad::base::CStringUtf8& extraText = zad::base::CStringUtf8(),
                 std::function<void()> onExtra = nullptr);

    bool m_newAccountRequested = false;
    bool m_socialSignIn = false;
    SocialSignOut m_socialSignOut;
    Poker::gui::IPokerDialog* m_lobbyChatDialog = nullptr;
    // Tournaments waiting for the player's start confirmation, by id.
    std::map<std::uint32_t, Poker::CTournamentInfoEx> m_pendingTournamentStarts;
    void confirmTournamentStart(std::uint32_t tournamentId);
    IAppManagerHelper* m_helper;
    IPageDialogServices* m_pageDialogs = nullptr;
    Poker::gui::IPokerDialog* m_mainDialog = nullptr;
    ISessionDurationHost* m_sessionDurationHost = nullptr;
    std::unique_ptr<CCountryIcons> m_countryIcons;
    std::unique_ptr<ISessionDurationHost> m_ownSessionDurationHost;
    std::unique_ptr<CSessionDurationManager> m_sessionDuration;
    // The avatar store over the player data's cache folder, installed for the gui while started.
    std::unique_ptr<Poker::gui::IAvatarStore> m_avatarStore;
    void releaseAvatarStore() noexcept;
    LobbyMoneyTypeFilters m_lobbyFilters;
    // The skinned boxes shown without any window, by their window's object: they read the data
    // model and the pump, so the stop closes those still open.
    std::vector<QPointer<QObject>> m_windowlessBoxes;
    void closeWindowlessBoxes() noexcept;
    // What a page's command puts off until the page's own callback has returned; the calls die
    // with it at the stop.
    std::unique_ptr<QObject> m_pageCallContext;
    bool m_closingApplication = false;
    std::int32_t m_openTableQuestions = 0;
    bool m_loginDialogShown = false;
};

}  // namespace Poker::cc
