#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "table/common/seat_money_dialogs.h"

namespace Poker::cc
{
class CCoreAppManager;
class INotificationFeed;
}  // namespace Poker::cc

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CGameOptionsHolder;
}

namespace Poker::main
{

// The seat money dialogs the program installs for its table windows: the table dialogs' buy-in
// (add-money) and return-cash dialogs, their password dialog, and the cashier through the lobby's
// cashier opener. Each table window gets a small host the buy-in dialog asks for the window's
// holder and options; the hosts live as long as these dialogs. GUI thread.
class CProgramSeatMoneyDialogs : public Poker::forms::ISeatMoneyDialogs
{
public:
    // Where a dialog finds the data model and the pump as it opens: the program installs these
    // dialogs before its manager makes them, and the manager makes them again on a reload.
    struct Sources
    {
        std::function<Poker::cdm::CClientDataModel*()> dataModel;
        std::function<Poker::cc::INotificationFeed*()> pump;
    };

    // The data model, the pump and the application's options (the manager's) outlive the dialogs.
    CProgramSeatMoneyDialogs(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                             Poker::gui::CGameOptionsHolder& applicationOptions);
    CProgramSeatMoneyDialogs(Sources sources, Poker::gui::CGameOptionsHolder& applicationOptions);
    ~CProgramSeatMoneyDialogs() override;

    Poker::gui::IPokerDialog* openSeatCash(Poker::forms::ITableDialogCommon& window, std::uint32_t tableId,
                                           std::uint32_t playerEntryIdx,
                                           const Poker::forms::CSeatBuyInRange& range, bool sitDown) override;
    Poker::gui::IPokerDialog* openReturnCash(Poker::forms::ITableDialogCommon& window,
                                             std::uint32_t tableId) override;
    bool seatCashChoice(Poker::gui::IPokerDialog* dialog, Poker::forms::CSeatCashChoice& choice) override;
    bool returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount) override;
    void askTablePassword(Poker::gui::IPokerDialog* parent, const Poker::CTableInfoPermanent& table,
                          PasswordDone done) override;
    void openCashier(Poker::gui::IPokerDialog* parent, std::int32_t kind,
                     const zad::base::CStringUtf8& parameter) override;

private:
    class CWindowHost;

    Poker::cdm::CClientDataModel* dataModel() const;
    Poker::cc::INotificationFeed* pump() const;

    Sources m_sources;
    Poker::gui::CGameOptionsHolder& m_application;
    std::map<const Poker::forms::ITableDialogCommon*, std::unique_ptr<CWindowHost>> m_hosts;
};

// Installs the program's seat money dialogs for the table windows while it lives.
class CProgramSeatMoneyDialogsInstall
{
public:
    explicit CProgramSeatMoneyDialogsInstall(Poker::cc::CCoreAppManager& manager);
    ~CProgramSeatMoneyDialogsInstall();
    CProgramSeatMoneyDialogsInstall(const CProgramSeatMoneyDialogsInstall&) = delete;
    CProgramSeatMoneyDialogsInstall& operator=(const CProgramSeatMoneyDialogsInstall&) = delete;

private:
    CProgramSeatMoneyDialogs m_dialogs;
};

}  // namespace Poker::main
