#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class IPokerDialog;
class CPokerDialogsHolder;
}

namespace Poker::cc
{

class CNotificationPumpBase;

// The extra record the application object hands to openTable for a table window: the opening's
// mode and the player's entry at the table (the window registers under the entry's key).
struct CTableOpenExtra
{
    std::int32_t mode = 0;
    std::uint32_t entryIndex = 0;
};

// What the application core asks of the user-interface layer, which builds the windows: the
// core decides that a table, a tournament lobby or an account dialog must appear, the helper
// makes it. The application manager receives it at construction and keeps it for its life.
// Operations in their fixed slot order; GUI thread.
class IAppManagerHelper
{
public:
    virtual ~IAppManagerHelper() = default;

    // The table's window (rummy or poker by the table's game), or null.
    virtual Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                                const Poker::CTableInfo& table, const void* extra,
                                                Poker::gui::CPokerDialogsHolder* holder) = 0;
    virtual Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel* model,
                                                          CNotificationPumpBase* pump, std::uint32_t tournamentId,
                                                          std::uint32_t unused,
                                                          Poker::gui::CPokerDialogsHolder* holder) = 0;
    // Every open tournament lobby of the tournament (0 = any), in the windows' stacking order.
    virtual void findTournamentLobbies(std::vector<Poker::gui::IPokerDialog*>& lobbies, std::uint32_t tournamentId,
                                       Poker::gui::CPokerDialogsHolder* holder) = 0;
    virtual bool showLoginDialog(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                 Poker::gui::IPokerDialog* parent) = 0;
    virtual bool confirmTournamentRegistration(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                               const Poker::CTournamentInfo& tournament, std::int32_t value) = 0;
    virtual void showActivateAccountDialog(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                           Poker::gui::IPokerDialog* parent) = 0;
    virtual void showNewAccountDialog(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                      Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& text1,
                                      const zad::base::CStringUtf8& text2, const zad::base::CStringUtf8& text3,
                                      const zad::base::CStringUtf8& text4, const zad::base::CStringUtf8& text5,
                                      bool phoneVariant) = 0;
    virtual void showTableCreationDialog(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                         Poker::gui::IPokerDialog* parent, std::int32_t context) = 0;
    virtual bool isTfaDialogMissing(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump) = 0;
    virtual bool showLoginTfaStep(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                  Poker::gui::IPokerDialog* parent) = 0;
    virtual bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel* model, std::int32_t moneyType) = 0;
    virtual void showRestorePasswordPage(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                         Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& login,
                                         bool mode) = 0;
    virtual void showChangePasswordDialog(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                          Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& login) = 0;
    virtual void showRegistrationCompletionPage(Poker::cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                                Poker::gui::IPokerDialog* parent) = 0;
    virtual void openCashier(Poker::cdm::CClientDataModel* model) = 0;
    virtual void reserved1() {}
    virtual void reserved2() {}
    // Whether tournament registrations may be sent from this client: always in the desktop client.
    virtual bool isDesktopApplication() { return true; }
};

}  // namespace Poker::cc
