#pragma once

#include <cstdint>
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
    // What the session-duration manager asks of the windows; set before startApp. Not owned.
    // Without one the manager's own serves: the main dialog, its texts and boxes, no table windows.
    void setSessionDurationHost(ISessionDurationHost* host) noexcept { m_sessionDurationHost = host; }
    // The session-duration limit is reached: a manager exists, its limit is above 0 and the
    // seconds played today have reached it.
    bool isSessionDurationLimitReached() const;
    // The manager's limit in seconds, -1 without a manager.
    std::int32_t sessionDurationLimit() const;

    // IDialogAppServices
    bool useGoogleAnalytics() const override;
    void reportScreenView(const zad::base::CStringUtf8& name) override;

    // ---- Options and the main dialog (app_manager_options.cpp) ----
    // Whether the menus and option panels offer the command (the program's fixed command set).
    static bool isKnownActionCode(std::int32_t code);
    // The core load, then the sounds-off switch and the display options the menus decide.
    void loadGameOptions() override;
    // Stored and passed on to the open windows; the sound providers fall silent when off.
    void setSound(bool value) override;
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
    // The form of the application's active window, else the main dialog's; brought to the front.
    // Null when neither exists.
    Poker::scl::IForm* activeForm() const;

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

    // ---- Notifications and small services (app_manager_notifications.cpp) ----
    // The core's mask with the application's own types (country icons, sounds, tournaments).
    std::uint32_t getHandledMask() const override;
    // The application's reaction to the notification's type, then the core's, always.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // The country flags of the client skin's "/country-flags", made on first use; a new country
    // list or a screen change drops them. Null without a data model.
    CCountryIcons* getCountryIcons();
    CCountryIcons* countryIcons() const noexcept { return m_countryIcons.get(); }
    // The base answer when a layout is forced or it is portrait; otherwise portrait exactly when
    // the main dialog is shown, turned as the primary screen, and is (or holds) the active window.
    bool isPortraitLayout() const override;

    // The address a banner loads: the configured address when it has a scheme, else the
    // server's endpoint of its name ("BannerPlaceURL" without one), else the configured address
    // with its option path; with the page's parameters, the configured bonus code and the start
    // parameters. An unchanged address leaves the banner alone; a banner without one shows its
    // default page (app_manager_banner.cpp).
    void prepareBanner(Poker::scl::IBanner* banner);

    // INotificationSinkHost
    void setBusyCursor(IQueuedNotificationSink* window, bool on) override;
    void showInformationBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool onActiveDialog) override;
    void showErrorMessageBox(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             bool onActiveDialog) override;
    void reportAnalyticsException(const zad::base::CStringUtf8& text, bool fatal) override;

private:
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
    void showBox(BoxKind kind, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                 MessageCallback callback, bool useMainWindow);

    IAppManagerHelper* m_helper;
    Poker::gui::IPokerDialog* m_mainDialog = nullptr;
    ISessionDurationHost* m_sessionDurationHost = nullptr;
    std::unique_ptr<CCountryIcons> m_countryIcons;
    std::unique_ptr<ISessionDurationHost> m_ownSessionDurationHost;
    std::unique_ptr<CSessionDurationManager> m_sessionDuration;
};

}  // namespace Poker::cc
