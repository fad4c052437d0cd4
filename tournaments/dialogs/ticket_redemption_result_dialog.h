#pragma once

#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// Confirms a ticket redeemed for money: the ticket's name, its value and expiry, and the
// opener's message. No requests of its own; OK (id 1) closes it. The tickets dialog runs it
// modally; the cashier shows it without blocking. Qt Widgets, GUI thread.
class CTicketRedemptionResultDialog : public Poker::gui::CWidgetPokerDialog, public Poker::scl::IButtonEvents
{
public:
    CTicketRedemptionResultDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  const Poker::CGrantTicketInfo& ticket, const zad::base::CStringUtf8& message);
    ~CTicketRedemptionResultDialog() override;

    // "-xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void onClick(Poker::scl::IButton*) override {}

    // The ticket's value and expiry as the info static shows them.
    zad::base::CStringUtf8 ticketInfoText() const;

    const Poker::CGrantTicketInfo& ticket() const noexcept { return m_ticket; }
    const zad::base::CStringUtf8& message() const noexcept { return m_message; }
    Poker::scl::CWidgetStatic& nameStatic() const { return *m_name; }
    Poker::scl::CWidgetStatic& infoStatic() const { return *m_info; }
    Poker::scl::CWidgetStatic& messageStatic() const { return *m_messageStatic; }
    Poker::scl::CWidgetButton& okButton() const { return *m_ok; }

private:
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_name;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_info;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_messageStatic;
    Poker::CGrantTicketInfo m_ticket;
    zad::base::CStringUtf8 m_message;
};

}  // namespace Poker::forms
