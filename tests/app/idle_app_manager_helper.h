#pragma once

#include <cstdint>
#include <vector>

#include "app/app_manager_helper.h"
#include "base/string_utf8.h"

namespace zad::test
{

// The user-interface layer of tests that build no windows: it opens nothing, shows nothing,
// refuses what it is asked to confirm and allows every money type. A test's own double overrides
// only what that test records.
class IdleAppManagerHelper : public Poker::cc::IAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        const Poker::CTableInfo&, const void*, Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    Poker::gui::IPokerDialog* openTournamentLobby(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                                  std::uint32_t, std::uint32_t,
                                                  Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    void findTournamentLobbies(std::vector<Poker::gui::IPokerDialog*>&, std::uint32_t,
                               Poker::gui::CPokerDialogsHolder*) override
    {
    }
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        return false;
    }
    bool confirmTournamentRegistration(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                       const Poker::CTournamentInfo&, std::int32_t) override
    {
        return false;
    }
    void showActivateAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                   Poker::gui::IPokerDialog*) override
    {
    }
    void showNewAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                              Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&, const zad::base::CStringUtf8&,
                              const zad::base::CStringUtf8&, const zad::base::CStringUtf8&,
                              const zad::base::CStringUtf8&, bool) override
    {
    }
    void showTableCreationDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, std::int32_t) override
    {
    }
    bool isTfaDialogMissing(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*) override { return false; }
    bool showLoginTfaStep(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                          Poker::gui::IPokerDialog*) override
    {
        return false;
    }
    bool isMoneyTypeAllowed(Poker::cdm::CClientDataModel*, std::int32_t) override { return true; }
    void showRestorePasswordPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&, bool) override
    {
    }
    void showChangePasswordDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                  Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&) override
    {
    }
    void showRegistrationCompletionPage(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                        Poker::gui::IPokerDialog*) override
    {
    }
    void openCashier(Poker::cdm::CClientDataModel*) override {}
};

}  // namespace zad::test
