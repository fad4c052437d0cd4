#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/button.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

class IBanneredFormBase;

// What the cashier's page asks of its buttons and events that outlives any one back end: the
// cash-in and cash-out windows it opens beside itself.
class CCashierButtonEventProcessor : public Poker::scl::IButtonEvents
{
public:
    ~CCashierButtonEventProcessor() override = default;
    void onClick(Poker::scl::IButton*) override {}

    // The cash-in window on the room's "DepositURL" page, a top-level window owned by `owner`,
    // shown without blocking; it lives until its own close.
    static void openCashInWindow(Poker::scl::IForm& owner, Poker::cdm::CClientDataModel* model,
                                 Poker::cc::INotificationFeed* pump);
    // The cash-out window on the "WithdrawalURL" page for a verified account; otherwise the
    // verification dialog, run modally over `owner`.
    static void openCashOutWindow(Poker::scl::IForm& owner, Poker::cdm::CClientDataModel* model,
                                  Poker::cc::INotificationFeed* pump);
};

// The web cashier: the room's payment page (deposits, cash-outs, transfers, exchange, history,
// redeem codes, tickets) in one bannered dialog, at most one per process. Every opener goes
// through openCashierHTMLDialog; the page asks, through its events, for the cash-in and
// cash-out windows, the verification dialog, the ticket dialogs, a ticket's redemption and
// analytics screens, and hears of changed tickets. GUI thread only.
class ICashierHTMLDialog : public CCashierButtonEventProcessor
{
public:
    // Pages: 0 none (keeps the page shown), 1 status to 7 redeem codes (cashier_page_names.h).
    static constexpr std::int32_t kExitButtonId = 0;
    static constexpr std::int32_t kRefreshButtonId = 10444;
    // Optional: where the skin has it, the transfer of money to another player.
    static constexpr std::int32_t kTransferMoneyButtonId = 10445;
    // Optional: where the skin has it, the player's VIP status, run modally over the cashier.
    static constexpr std::int32_t kVipStatusButtonId = 10446;

    ~ICashierHTMLDialog() override = default;

    // Before the page exists the page and its parameter go into its first address; after, a
    // page other than 0 is shown through the page's call.
    virtual void switchPage(std::int32_t page, const zad::base::CStringUtf8& pageParameter) = 0;

    virtual Poker::scl::IForm& cashierForm() = 0;
    virtual IBanneredFormBase& cashierPage() = 0;
    // The ticket of a redemption or use in progress; id 0 when none.
    virtual const Poker::CGrantTicketInfo& pendingTicket() const = 0;
    virtual std::int32_t page() const = 0;
    virtual const zad::base::CStringUtf8& pageParameter() const = 0;
};

// The single cashier: made on first use (the Qt Quick one when its node says "quick"), its
// window created top-level without owner on a page; an open cashier is switched to `page`
// unless that is 0. The caller brings its form to the front.
ICashierHTMLDialog* openCashierHTMLDialog(std::int32_t page, const zad::base::CStringUtf8& pageParameter);
// Closes the cashier's window with -1 and deletes it; the program's shutdown runs it.
void closeCashierHTMLDialog();
// The single cashier, or null.
ICashierHTMLDialog* cashierHTMLDialog() noexcept;

}  // namespace Poker::forms
