// The redeemed ticket's confirmation.
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"

#include <QString>

#include "app/ui_idiom.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
// Fills four skinned controls (the ticket's name, its value with expiry, a message and OK) from
// copies of the ticket and the message taken at construction. setupControls picks the skin node
// for the device, composes the value line through ticketInfoText and hands each text to the
// resource loader together with its control. Neither copy is changed afterwards, so the dialog
// keeps showing the ticket as it was when it was passed in.
constexpr std::uint32_t kOkButtonFlags = 3;
}

CTicketRedemptionResultDialog::CTicketRedemptionResultDialog(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             const Poker::CGrantTicketInfo& ticket,
                                                             const CStringUtf8& message)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_ok(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_name(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_info(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_messageStatic(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_ticket(ticket),
      m_message(message)
{
    setCloseOnEscape(true);
}

CTicketRedemptionResultDialog::~CTicketRedemptionResultDialog() = default;

CStringUtf8 CTicketRedemptionResultDialog::getSkinNodeName() const
{
    // getDialogId returns this name too, so the phone and the desktop dialog differ in their id as
    // well as in their skin node.
    return Poker::cc::isPhoneIdiom() ? "/ticket-redemption-result-xphone" : "/ticket-redemption-result";
}

void CTicketRedemptionResultDialog::initDialog()
{
    initDialogReportingErrors([this] { CWidgetPokerDialog::initDialog(); });
}

CStringUtf8 CTicketRedemptionResultDialog::ticketInfoText() const
{
    // Amount first, expiry second: the bundle's text has to expect its arguments in this order.
    const CStringUtf8 amount =
        Poker::utils::formatAmountInCurrentCurrency(m_ticket.m_amount, m_ticket.m_moneyType, true, true, false);
    return getStringWithArgs("dlg.ticket-redemption-result.ticket-info", amount,
                             formatDateTime(m_ticket.m_expirationDate, QString()));
}

void CTicketRedemptionResultDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.ticket-redemption-result.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // The ticket's name and the opener's text come from the room: shown as they stand.
    m_name->setPlainTextOnly(true);
    // Both statics are switched to plain text before the loader puts their texts in, so markup in
    // a ticket name or a message appears as typed characters.
    m_messageStatic->setPlainTextOnly(true);
    loader.applyStaticProperties(this, -1, node + "/st-ticket-name", 0, m_ticket.m_name, *m_name);
    loader.applyStaticProperties(this, -1, node + "/st-ticket-info", 0, ticketInfoText(), *m_info);
    loader.applyStaticProperties(this, -1, node + "/st-message", 0, m_message, *m_messageStatic);
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kOkButtonFlags, getString("common-string.button.ok"), *m_ok,
                                 CStringUtf8(), true);
}

}  // namespace Poker::forms
