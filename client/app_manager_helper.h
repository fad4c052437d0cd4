#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/web_address.h"
#include "base/string_utf8.h"
#include "utils/skinned/login_drivers.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::main
{

// The windows the helper cannot build itself yet, and the steps a test replaces. An empty maker
// is a window that does not exist in this client yet: the operation tells the player so in a box,
// logs it and answers none.
struct AppManagerHelperWindows
{
    // The table window of the table (poker or rummy by its game); null when none is made.
    std::function<Poker::gui::IPokerDialog*(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                            const Poker::CTableInfo&, const void* extra,
                                            Poker::gui::CPokerDialogsHolder*)>
        makeTable;
    // The combined skinned tournament lobby (the default is ITournamentLobbyCombinedDialog's
    // factory); the widget lobby is used when its skin node is missing.
    std::function<std::unique_ptr<Poker::gui::IPokerDialog>(Poker::cdm::CClientDataModel*,
                                                            Poker::cc::CNotificationPumpBase*,
                                                            Poker::gui::CPokerDialogsHolder*, std::uint32_t)>
        makeCombinedTournamentLobby;
    // The widget lobby of the tournament; the default is CTournamentLobby.
    std::function<std::unique_ptr<Poker::gui::IPokerDialog>(Poker::cdm::CClientDataModel*,
                                                            Poker::cc::CNotificationPumpBase*, std::uint32_t,
                                                            Poker::gui::CPokerDialogsHolder*)>
        makeWidgetTournamentLobby;
    // Whether the dialog's own skin node exists; the default asks the dialog's skin resources.
    std::function<bool(Poker::gui::IPokerDialog&)> hasOwnSkinNode;
    // The bannered page dialog shown without blocking over the parent: its page name, address
    // and parameters.
    std::function<void(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& page,
                       const zad::base::CStringUtf8& url, const Poker::cc::WebUrlPairs& parameters)>
        showPage;
    // The bannered page of the page name and key run modally over the parent; its result.
    std::function<std::int32_t(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& page,
                               const zad::base::CStringUtf8& key)>
        runBanneredPage;
    // Whether the parent's skin has the node; the default asks the parent's skin resources.
    std::function<bool(Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& node)> parentHasNode;
    // Tells the player that a window this client does not have yet cannot be shown (its text
    // names it); the default is the application object's information box on the active window.
    std::function<void(const zad::base::CStringUtf8& text)> showUnavailable;
};

// The client's user-interface helper: it builds the window that the application object asks for
// (tables, tournament lobbies, table creation, account pages), choosing the skinned window or the
// older widget form, and runs the modal ones. Stateless apart from its makers and the
// application object it logs out through. One lives on the main routine's stack. GUI thread.
class CAppManagerHelper : public Poker::utils::CLoginAppManagerHelper
{
public:
    // The login windows and the makers outlive nothing: both are kept.
    CAppManagerHelper(Poker::utils::ILoginWindows& loginWindows, AppManagerHelperWindows windows);

    // The application object, once built (it is built with its helper).
    void setAppManager(Poker::cc::CAppManager* manager);

    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model,
                                        Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void* extra,
                                        Poker::gui::CPokerDialogsHolder* holder) override;
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::CNotificationPumpBase* pump,
                                                  std::uint32_t tournamentId, std::uint32_t unused,
                                                  Poker::gui::CPokerDialogsHolder* holder) override;
    void findTournamentLobbies(std::vector<Poker::gui::IPokerDialog*>& lobbies, std::uint32_t tournamentId,
                               Poker::gui::CPokerDialogsHolder* holder) override;
    bool confirmTournamentRegistration(Poker::cdm::CClientDataModel* model,
                                       Poker::cc::CNotificationPumpBase* pump,
                                       const Poker::CTournamentInfo& tournament, std::int32_t value) override;
    void showActivateAccountDialog(Poker::cdm::CClientDataModel* model,
                                   Poker::cc::CNotificationPumpBase* pump,
                                   Poker::gui::IPokerDialog* parent) override;
    void showNewAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                              Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& text1,
                              const zad::base::CStringUtf8& text2, const zad::base::CStringUtf8& text3,
                              const zad::base::CStringUtf8& text4, const zad::base::CStringUtf8& text5,
                              bool phoneVariant) override;
    void showTableCreationDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                 Poker::gui::IPokerDialog* parent, std::int32_t context) override;
    bool isTfaDialogMissing(Poker::cdm::CClientDataModel* model,
                            Poker::cc::CNotificationPumpBase* pump) override;
    bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel* model, std::int32_t moneyType) override;
    void showRestorePasswordPage(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                 Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& login,
                                 bool mode) override;
    void showChangePasswordDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                  Poker::gui::IPokerDialog* parent,
                                  const zad::base::CStringUtf8& login) override;
    void showRegistrationCompletionPage(Poker::cdm::CClientDataModel* model,
                                        Poker::cc::CNotificationPumpBase* pump,
                                        Poker::gui::IPokerDialog* parent) override;
    void openCashier(Poker::cdm::CClientDataModel* model) override;

    // The restore-password page's parameters in their order: "lang", "aff", then the login name
    // and the mode only when given.
    static Poker::cc::WebUrlPairs restorePasswordParameters(const zad::base::CStringUtf8& language,
                                                            const zad::base::CStringUtf8& bonusCode,
                                                            const zad::base::CStringUtf8& login, bool mode);

    // The table window of the table, poker or rummy ('A', 'V', 'W'), built for the entry of the
    // application's opening record, set up and registered with the holder; null when none is made.
    Poker::gui::IPokerDialog* makePokerTable(Poker::cdm::CClientDataModel* model,
                                             Poker::cc::CNotificationPumpBase* pump, const Poker::CTableInfo& table,
                                             const void* extra, Poker::gui::CPokerDialogsHolder* holder);

private:
    // Builds the form of a table window (registering it with its holder) and hands it over.
    template <typename Window>
    Poker::gui::IPokerDialog* showTableWindow(std::unique_ptr<Window> window);
    // The box and the log line of a window this client does not have yet.
    void reportUnavailable(const char* what);

    AppManagerHelperWindows m_windows;
    Poker::cc::CAppManager* m_manager = nullptr;
};

}  // namespace Poker::main
