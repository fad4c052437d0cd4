#include "client/program_seat_money_dialogs.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "app/core_app_manager.h"
#include "app/notification_pump_base.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "protocol/records/table_info.h"
#include "table/common/table_dialog_common.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/seat_cash_dialog.h"
#include "table/dialogs/seat_cash_host.h"
#include "table/dialogs/seat_return_cash_dialog.h"
#include "table/window/table_dialog_base.h"

namespace Poker::main
{

using Poker::forms::CSeatCashDialog;
using Poker::forms::CSeatReturnCashDialog;
using zad::base::CStringUtf8;

namespace
{

Poker::scl::IForm* programSeatMoneyDialogsFormOf(Poker::gui::IPokerDialog* dialog)
{
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return nullptr;
    return dynamic_cast<Poker::scl::IForm*>(dialog);
}

void openCashierPage(std::int32_t page, const CStringUtf8& parameter)
{
    if (Poker::forms::ICashierDialogOpener* opener = Poker::forms::cashierDialogOpener())
        opener->openCashier(page, parameter);
    else
        qWarning("The cashier dialog does not exist in this client; nothing is shown");
}

}  // namespace

// What the buy-in dialog asks of its table window: the window as the holder, the window's own
// options, the application's options and the cashier.
class CProgramSeatMoneyDialogs::CWindowHost : public Poker::forms::ISeatCashHost
{
public:
    CWindowHost(Poker::forms::ITableDialogCommon& window, Poker::gui::CGameOptionsHolder& application)
        : m_window(window),
          m_windowDialog(dynamic_cast<Poker::gui::IPokerDialog*>(&window)),
          m_tableOptions(dynamic_cast<Poker::gui::ITableDialogBase*>(&window)),
          m_application(application)
    {
    }

    Poker::gui::CPokerDialogsHolder* seatDialogsHolder() override { return &m_window; }
    Poker::gui::CGameOptionsHolder& tableOptions() override
    {
        return m_tableOptions != nullptr ? *m_tableOptions : m_ownOptions;
    }
    Poker::gui::CGameOptionsHolder& applicationOptions() override { return m_application; }
    void openCashierHTMLDialog(std::int32_t page, const CStringUtf8& parameter) override
    {
        openCashierPage(page, parameter);
    }

    void made(Poker::gui::IPokerDialog* dialog) { m_dialogs.push_back(dialog); }
    // Neither the window nor a dialog it opened is alive: nothing can ask the host any more.
    bool unused()
    {
        m_dialogs.erase(std::remove_if(m_dialogs.begin(), m_dialogs.end(),
                                       [](Poker::gui::IPokerDialog* dialog)
                                       { return !Poker::gui::IPokerDialog::isAlive(dialog); }),
                        m_dialogs.end());
        return m_dialogs.empty() && !Poker::gui::IPokerDialog::isAlive(m_windowDialog);
    }

private:
    Poker::forms::ITableDialogCommon& m_window;
    Poker::gui::IPokerDialog* m_windowDialog;
    Poker::gui::CGameOptionsHolder* m_tableOptions;
    Poker::gui::CGameOptionsHolder& m_application;
    Poker::gui::CGameOptionsHolder m_ownOptions;
    std::vector<Poker::gui::IPokerDialog*> m_dialogs;
};

CProgramSeatMoneyDialogs::CProgramSeatMoneyDialogs(Poker::cdm::CClientDataModel* dataModel,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CGameOptionsHolder& applicationOptions)
    : CProgramSeatMoneyDialogs(Sources{[dataModel] { return dataModel; }, [pump] { return pump; }},
                               applicationOptions)
{
}

CProgramSeatMoneyDialogs::CProgramSeatMoneyDialogs(Sources sources,
                                                   Poker::gui::CGameOptionsHolder& applicationOptions)
    : m_sources(std::move(sources)), m_application(applicationOptions)
{
}

Poker::cdm::CClientDataModel* CProgramSeatMoneyDialogs::dataModel() const
{
    return m_sources.dataModel ? m_sources.dataModel() : nullptr;
}

Poker::cc::INotificationFeed* CProgramSeatMoneyDialogs::pump() const
{
    return m_sources.pump ? m_sources.pump() : nullptr;
}

CProgramSeatMoneyDialogs::~CProgramSeatMoneyDialogs() = default;

Poker::gui::IPokerDialog* CProgramSeatMoneyDialogs::openSeatCash(Poker::forms::ITableDialogCommon& window,
                                                                 std::uint32_t tableId,
                                                                 std::uint32_t playerEntryIdx,
                                                                 const Poker::forms::CSeatBuyInRange& range,
                                                                 bool sitDown)
{
    for (auto it = m_hosts.begin(); it != m_hosts.end();)
        it = it->first != &window && it->second->unused() ? m_hosts.erase(it) : std::next(it);
    std::unique_ptr<CWindowHost>& host = m_hosts[&window];
    if (!host)
        host = std::make_unique<CWindowHost>(window, m_application);

    const auto entry = static_cast<std::int32_t>(std::min<std::uint32_t>(playerEntryIdx, INT32_MAX));
    CSeatCashDialog* dialog = nullptr;
    if (sitDown)
    {
        // No upper limit: the dialog counts up to the table's maximum buy-in.
        Poker::forms::CSeatCashRange seatRange{range.minAmount, range.maxAmount, range.secondsRangeValid,
                                               range.receivedAt};
        if (range.maxAmount < 0)
            seatRange.secondsRangeValid = 0;
        dialog = new CSeatCashDialog(dataModel(), pump(), *host, tableId, entry, seatRange,
                                     Poker::forms::SeatCashMode::SitDown, range.receivedAt);
    }
    else
    {
        dialog = new CSeatCashDialog(dataModel(), pump(), *host, tableId, entry,
                                     Poker::forms::SeatCashMode::AddCash);
    }
    dialog->createDialog(programSeatMoneyDialogsFormOf(dynamic_cast<Poker::gui::IPokerDialog*>(&window)));
    if (!dialog->isValid())
    {
        qWarning("The buy-in dialog could not be made for table %u", tableId);
        delete dialog;
        return nullptr;
    }
    host->made(dialog);
    dialog->setWindowModality(false, false);
    dialog->showWindow(true);
    return dialog;
}

Poker::gui::IPokerDialog* CProgramSeatMoneyDialogs::openReturnCash(Poker::forms::ITableDialogCommon& window,
                                                                   std::uint32_t tableId)
{
    // The window is the dialog's holder: its close reaches the window's unregisterPokerDialog.
    auto* dialog = new CSeatReturnCashDialog(dataModel(), pump(), &window, tableId);
    dialog->createDialog(programSeatMoneyDialogsFormOf(dynamic_cast<Poker::gui::IPokerDialog*>(&window)));
    if (!dialog->isValid())
    {
        qWarning("The return-cash dialog could not be made for table %u", tableId);
        delete dialog;
        return nullptr;
    }
    dialog->setWindowModality(false, false);
    dialog->showWindow(true);
    return dialog;
}

bool CProgramSeatMoneyDialogs::seatCashChoice(Poker::gui::IPokerDialog* dialog,
                                              Poker::forms::CSeatCashChoice& choice)
{
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return false;
    const auto* buyIn = dynamic_cast<const CSeatCashDialog*>(dialog);
    if (buyIn == nullptr)
        return false;
    choice = Poker::forms::CSeatCashChoice();
    choice.amount = buyIn->amount();
    choice.useConversion = buyIn->useConversion();
    if (choice.useConversion)
    {
        const Poker::cdm::CCurrencyExchangeRateInfoEx& rate = buyIn->exchangeRate();
        choice.srcCurrencyId = rate.cf();
        choice.exchangeRate = rate.er();
        choice.precision = rate.prec();
    }
    choice.autoRebuy = buyIn->autoRebuyChecked();
    choice.autoRebuyMinLimitInBb = buyIn->autoRebuyMinLimitInBb();
    choice.autoRebuyAmountInBb = buyIn->autoRebuyAmountInBb();
    return true;
}

bool CProgramSeatMoneyDialogs::returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount)
{
    if (dialog == nullptr || !Poker::gui::IPokerDialog::isAlive(dialog))
        return false;
    const auto* returned = dynamic_cast<const CSeatReturnCashDialog*>(dialog);
    if (returned == nullptr)
        return false;
    amount = returned->amount();
    return true;
}

void CProgramSeatMoneyDialogs::askTablePassword(Poker::gui::IPokerDialog* parent,
                                                const Poker::CTableInfoPermanent& table, PasswordDone done)
{
    if (!done)
        return;
    Poker::CTableInfo info;
    static_cast<Poker::CTableInfoPermanent&>(info) = table;
    Poker::forms::CPasswordDialog::askTablePassword(
        dataModel(), pump(), info, programSeatMoneyDialogsFormOf(parent),
        [done = std::move(done)](bool confirmed, const CStringUtf8& password, const Poker::CTableInfo&)
        { done(confirmed, password); });
}

void CProgramSeatMoneyDialogs::openCashier(Poker::gui::IPokerDialog*, std::int32_t kind,
                                           const CStringUtf8& parameter)
{
    openCashierPage(kind, parameter);
}

CProgramSeatMoneyDialogsInstall::CProgramSeatMoneyDialogsInstall(Poker::cc::CCoreAppManager& manager)
    : m_dialogs(CProgramSeatMoneyDialogs::Sources{[&manager] { return manager.dataModel(); },
                        [&manager]() -> Poker::cc::INotificationFeed* { return manager.notificationPump(); }},
                manager)
{
    Poker::forms::ISeatMoneyDialogs::install(&m_dialogs);
}

CProgramSeatMoneyDialogsInstall::~CProgramSeatMoneyDialogsInstall()
{
    if (Poker::forms::ISeatMoneyDialogs::installed() == &m_dialogs)
        Poker::forms::ISeatMoneyDialogs::install(nullptr);
}

}  // namespace Poker::main
