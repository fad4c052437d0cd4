/*
 * Runs the room's payment page inside a bannered dialog and joins it to the data model, on either
 * back end. Page events arrive in onCustomCommand, clicks in onClick and the room's answers in
 * handleNotification; scripts carry page switches, refreshes and ticket updates back to the page.
 * Verification, cash-in and cash-out are put off with postDeferredCall, while ticket events are
 * handled at once. m_pendingTicket links these paths: redeeming and using a ticket both need it
 * free, and the reply, the closed ticket dialog or a failed request frees it again.
 */
#pragma once

#include <cstdint>
#include <functional>

#include <QDebug>

#include "account/transfer_real_money_dialog.h"
#include "account/vip_status_dialog.h"
#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "app/ui_idiom.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_steps.h"
#include "gui/res_loader.h"
#include "protocol/core/message.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/window.h"
#include "tournaments/dialogs/select_ticket_tournament_dialog.h"
#include "tournaments/dialogs/ticket_redemption_result_dialog.h"
#include "web/bannered_form_impl.h"
#include "web/cashier/cashier_html_dialog.h"
#include "web/cashier/cashier_page.h"
#include "web/verification_html_dialog.h"

namespace Poker::forms
{

// Each cashier's number: a late callback finds its own cashier by it, never by an address a
// later cashier may reuse.
std::uint64_t nextCashierSerial() noexcept;
// The serial of the single cashier, 0 when none.
std::uint64_t currentCashierSerial() noexcept;

// The web cashier on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>.
template <typename T>
class CCashierHTMLDialogImpl : public T, public ICashierHTMLDialog
{
public:
    static constexpr std::uint32_t kButtonFlags = 10;
    // The constructor hands this plain node to T, since the phone's suffix is added only in
    // getSkinNodeName. getDialogId is not overridden here and so does not take the suffix.
    static constexpr const char* kNode = "/web-cashier";

    // The address and the banner's event receiver are left empty; the page to open comes in
    // through pageAddressItems instead. T is complete before the members are made, so kind() can
    // already tell the buttons which back end they belong to. The cast selects the
    // ICashierHTMLDialog part of this object, whose onClick is overridden below, as the receiver
    // of the clicks.
    CCashierHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           std::int32_t page, const zad::base::CStringUtf8& pageParameter)
        : T(model, pump, kNode, zad::base::CStringUtf8(), nullptr, kCashierWidgetType, nullptr),
          m_page(page),
          m_pageParameter(pageParameter),
          m_serial(nextCashierSerial()),
          m_exitButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()),
                                                           static_cast<ICashierHTMLDialog*>(this), false, false)),
          m_refreshButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()),
                                                              static_cast<ICashierHTMLDialog*>(this), false, false)),
          m_transferButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()),
                                                               static_cast<ICashierHTMLDialog*>(this), false, false)),
          m_vipButton(Poker::scl::IButton::createInstance(static_cast<std::int32_t>(this->kind()),
                                                          static_cast<ICashierHTMLDialog*>(this), false, false))
    {
        this->setCloseOnEscape(true);
    }
    // The resets make the buttons go in the order of their declaration; left alone, members are
    // destroyed in reverse. All four are gone before T's destructor releases the banner and the
    // form.
    ~CCashierHTMLDialogImpl() override
    {
        m_exitButton.reset();
        m_refreshButton.reset();
        m_transferButton.reset();
        m_vipButton.reset();
    }

    // Stays the same for the object's whole life, so it can be compared with currentCashierSerial
    // to tell whether this cashier is still the single one.
    std::uint64_t serial() const noexcept { return m_serial; }

    // ---- ICashierHTMLDialog ----
    Poker::scl::IForm& cashierForm() override { return *this; }
    IBanneredFormBase& cashierPage() override { return *this; }
    const Poker::CGrantTicketInfo& pendingTicket() const override { return m_pendingTicket; }
    std::int32_t page() const override { return m_page; }
    const zad::base::CStringUtf8& pageParameter() const override { return m_pageParameter; }

    void switchPage(std::int32_t page, const zad::base::CStringUtf8& pageParameter) override
    {
        // Until the banner window exists there is no page to call, so the wish is only stored and
        // pageAddressItems puts it into the address.
        if (!this->bannerWindowExists())
        {
            m_page = page;
            m_pageParameter = pageParameter;
            return;
        }
        const zad::base::CStringUtf8 script = cashierSwitchPageScript(page, pageParameter);
        // An empty text means there is no call to make for this page, and the page shown stays.
        if (!script.empty())
            this->runScriptText(script, {}, true);
    }

    // ---- The dialog framework ----
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        // Gives "/web-cashier", or "/web-cashier_xphone" on a phone. The buttons' nodes are built
        // from this name, so a phone skin needs its own button nodes under the longer one.
        zad::base::CStringUtf8 node(kNode);
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
        return node;
    }

    void setupControls() override
    {
        // The base goes first, as it prepares the form and may build the banner. Caption and
        // buttons are then put on the form's window, and without a window there is nothing to put
        // them on.
        T::setupControls();
        Poker::scl::IWindow* formWindow = this->formWindow();
        if (formWindow == nullptr)
            return;
        formWindow->setText(this->getString("dlg.cashier.caption"));
        Poker::gui::CResLoader& loader = this->getResLoader();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        // The control id given here is what onClick later switches on, so the two places must use
        // the same constants. A skin without the node simply has no such button.
        if (m_exitButton && loader.hasNode(node + "/btn-exit-cashier"))
            loader.applyButtonProperties(formWindow, kExitButtonId, node + "/btn-exit-cashier", kButtonFlags,
                                         this->getString("dlg.cashier.button.leave-cashier"), *m_exitButton,
                                         zad::base::CStringUtf8(), true);
        // The cast comes before the null test on purpose of no harm: a dynamic_cast of a null
        // pointer yields null, and the condition below tests the button itself before asking for
        // its node.
        auto* refresh = dynamic_cast<Poker::scl::IWindow*>(m_refreshButton.get());
        if (m_refreshButton && this->controlHasSkinNode("/btn-refresh-content", refresh))
            loader.applyButtonProperties(formWindow, kRefreshButtonId, node + "/btn-refresh-content", kButtonFlags,
                                         this->getString("dlg.cashier.button.refresh"), *m_refreshButton,
                                         zad::base::CStringUtf8(), true);
        auto* transfer = dynamic_cast<Poker::scl::IWindow*>(m_transferButton.get());
        if (m_transferButton && this->controlHasSkinNode("/btn-transfer-money", transfer))
            loader.applyButtonProperties(formWindow, kTransferMoneyButtonId, node + "/btn-transfer-money",
                                         kButtonFlags, this->getString("dlg.cashier.button.transfer-money"),
                                         *m_transferButton, zad::base::CStringUtf8(), true);
        auto* vip = dynamic_cast<Poker::scl::IWindow*>(m_vipButton.get());
        if (m_vipButton && this->controlHasSkinNode("/btn-vip-status", vip))
            loader.applyButtonProperties(formWindow, kVipStatusButtonId, node + "/btn-vip-status", kButtonFlags,
                                         this->getString("dlg.cashier.button.vip-status"), *m_vipButton,
                                         zad::base::CStringUtf8(), true);
    }

    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        // The cashier's own handling needs a valid window, but the base gets the notification
        // either way. An exception from onRedemptionReply travels up to this callGuarded.
        if (this->isValid())
            zad::base::callGuarded("CCashierHTMLDialogImpl::handleNotification",
                                   [&] { onCashierNotification(notification); });
        T::handleNotification(notification);
    }

    // ---- Buttons ----
    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CCashierHTMLDialogImpl::onClick", [&] {
            // The control id belongs to IWindow, not IButton. A null button, or one that is no
            // window, gives null here and the click is ignored.
            const auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
            if (window == nullptr)
                return;
            switch (window->controlId())
            {
            case kExitButtonId:
                // The closing is posted, not done on the spot, because this code still runs inside
                // the click of a button that the cashier owns.
                this->postClose(0);
                break;
            case kRefreshButtonId:
                this->runScript("refreshContent", {});
                break;
            case kTransferMoneyButtonId:
                runTransferRealMoneyDialog(this, this->sink().dataModel(), this->sink().pump());
                break;
            case kVipStatusButtonId:
                runVipStatusDialog(this, this->sink().dataModel(), this->sink().pump());
                break;
            default:
                CCashierButtonEventProcessor::onClick(button);
                break;
            }
        });
    }

    // ---- Page events ----
    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override
    {
        // Only the cashier's own page speaks for it.
        if (banner == nullptr || banner != this->banner())
            return T::onCustomCommand(banner, command);
        // Each event recognised from here on returns true and does not reach T; whatever is left
        // over goes to T at the end.
        if (isPageEvent(command, "show-verification"))
        {
            // runVerification blocks in a modal dialog. Deferred, it runs after this handler has
            // returned to the banner, not in the middle of the page's own call.
            this->postDeferredCall(
                [this] {
                    zad::base::callGuarded("CCashierHTMLDialogImpl::showVerification", [this] { runVerification(); });
                },
                true);
            return true;
        }
        if (isPageEvent(command, "redeem-ticket"))
        {
            // No window opens on this path: the ticket is noted and a request is sent, and the
            // outcome comes later through onReply. That is why it needs no deferral.
            redeemTicket(command);
            return true;
        }
        if (isPageEvent(command, "use-ticket"))
        {
            useTicket(command);
            return true;
        }
        if (isPageEvent(command, "analytics-send"))
        {
            reportScreen(command);
            return true;
        }
        if (isPageEvent(command, "opendepositwindow"))
        {
            // As with the verification, the new window is created only after the page's call has
            // returned. The model and the feed are fetched when the deferred call runs, not
            // captured now.
            this->postDeferredCall(
                [this] {
                    zad::base::callGuarded("CCashierHTMLDialogImpl::openCashIn", [this] {
                        openCashInWindow(*this, this->sink().dataModel(), this->sink().pump());
                    });
                },
                true);
            return true;
        }
        if (isPageEvent(command, "opencashoutwindow"))
        {
            // Whether the account is verified is also decided when the deferred call runs, so a
            // change between the page's event and that moment counts.
            this->postDeferredCall(
                [this] {
                    zad::base::callGuarded("CCashierHTMLDialogImpl::openCashOut", [this] {
                        openCashOutWindow(*this, this->sink().dataModel(), this->sink().pump());
                    });
                },
                true);
            return true;
        }
        return T::onCustomCommand(banner, command);
    }

protected:
    // Requests are sent with this pointer and replies are matched against it. With several base
    // classes the address of the sink part can differ from that of the whole object, so comparing
    // a reply's requester with a plain "this" turned into void* could fail.
    Poker::cc::IQueuedNotificationSink* requester() { return this; }

    IBanneredFormBase::Parameters pageAddressItems() const override
    {
        // Built from the stored page and parameter at the time of the call, so a switchPage made
        // before the banner window exists is taken into account.
        IBanneredFormBase::Parameters items;
        for (auto& item : cashierAddressItems(m_page, m_pageParameter))
            items.push_back(std::move(item));
        return items;
    }

private:
    static Poker::cc::CAppManager* appManager()
    {
        return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    }

    void runVerification()
    {
        // The smart pointer keeps the dialog until runModal has returned and then deletes it. If
        // the object is not a form, nothing is shown.
        std::unique_ptr<IVerificationHTMLDialog> dialog(
            createVerificationHTMLDialog(this->sink().dataModel(), this->sink().pump()));
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog.get()))
            form->runModal(this, true);
    }

    void redeemTicket(const zad::base::CStringUtf8& command)
    {
        // One redemption at a time: a second click while the first is answered sends nothing.
        if (m_pendingTicket.m_id != 0)
            return;
        const Poker::CGrantTicketInfo ticket = ticketFromPageEvent(command);
        Poker::cdm::CClientDataModel* model = this->sink().dataModel();
        // The page's word is not enough to send a request: the ticket needs an id and must be
        // convertible, and there must be a model to send through.
        if (ticket.m_id == 0 || !ticket.m_isConvertible || model == nullptr)
            return;
        // Noted before the request goes out, so that a reply arriving at any time after the
        // sending finds the ticket it belongs to.
        m_pendingTicket = ticket;
        try
        {
            model->requestConvertGrantTicketToMoney(ticket.m_id, requester());
        }
        catch (...)
        {
            // Without this reset a request that failed to go out would leave the ticket pending
            // with no reply to free it, and later redeem and use events would all be turned away.
            m_pendingTicket = Poker::CGrantTicketInfo();
            throw;
        }
    }

    void useTicket(const zad::base::CStringUtf8& command)
    {
        // Shares the gate with redeemTicket: while one ticket is being redeemed, none can be used,
        // and the other way round. Unlike there, the ticket need not be convertible.
        if (m_pendingTicket.m_id != 0)
            return;
        const Poker::CGrantTicketInfo ticket = ticketFromPageEvent(command);
        if (ticket.m_id == 0)
            return;
        // The dialog has to exist before it can be asked for its skin node, so it is made first
        // and deleted again when the skin lacks that node.
        auto* dialog = new CSelectTicketTournamentDialog(this->sink().dataModel(), this->sink().pump(), ticket);
        if (!this->getResLoader().hasNode(dialog->getSkinNodeName()))
        {
            // Nothing can be shown: the ticket stays free for the page's next event.
            delete dialog;
            return;
        }
        m_pendingTicket = ticket;
        // Copied into the callback because the dialog may finish after this cashier is gone, when
        // reading m_serial would touch a deleted object.
        const std::uint64_t serial = m_serial;
        dialog->showDialog(
            this,
            [this, serial](std::int32_t, bool) {
                // Compared before any member is used. If cashier 1 was deleted and cashier 2
                // opened meanwhile, 2 differs from 1 and nothing is touched; with no cashier at
                // all the current serial is 0 and differs too. The dialog's result plays no part:
                // the ticket is freed either way.
                if (currentCashierSerial() == serial)
                    m_pendingTicket = Poker::CGrantTicketInfo();
            },
            true);
    }

    void reportScreen(const zad::base::CStringUtf8& command)
    {
        Poker::cc::CAppManager* app = appManager();
        // Screens are reported only while the application has analytics switched on; an event that
        // yields no screen name is dropped below.
        if (app == nullptr || !app->useGoogleAnalytics())
            return;
        const zad::base::CStringUtf8 screen = analyticsScreenName(command);
        if (!screen.empty())
            app->reportScreenView(screen);
    }

    void onCashierNotification(const Poker::cdm::CNotification& notification)
    {
        if (notification.type() == Poker::cdm::NTRequestReply)
            onReply(notification);
        else if (notification.type() == Poker::cdm::NTPlayerChanged)
        {
            Poker::cdm::CClientDataModel* model = this->sink().dataModel();
            // A change of player while still logged in leaves the cashier open; it closes once
            // nobody is logged in or the model is gone.
            if (model == nullptr || !model->loginState().isLoggedIn())
                this->postClose(0);
        }
    }

    void onReply(const Poker::cdm::CNotification& notification)
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        // Replies are told apart by the request they answer, so one without its request cannot be
        // placed.
        if (request == nullptr)
            return;
        // True only with a reply present, so the code behind this flag may dereference the pointer
        // without testing it again.
        const bool isResult = reply != nullptr && reply->type() == Poker::cdm::requests::kResult;
        // The requester must be this cashier, because other parts of the program may redeem
        // tickets too. A failed answer also enters this branch, since it has to free the ticket.
        if (request->type() == Poker::cdm::requests::kConvertGrantTicketToMoney &&
            notification.requester() == static_cast<void*>(requester()))
        {
            onRedemptionReply(reply, isResult);
            return;
        }
        // Here the requester does not matter: a registration made anywhere can use up or return a
        // ticket. The fallback -1 makes a result without a "resultCode" count as failed, so the
        // page is updated only after a confirmed success and once it is loaded.
        if ((request->type() == Poker::cdm::requests::kRegisterInTournament ||
             request->type() == Poker::cdm::requests::kUnregisterInTournament) &&
            isResult && Poker::cc::intField(*reply, "resultCode", -1) == 0 && this->isPageLoaded())
            this->runScriptText(kUpdateTicketsScript, {}, true);
    }

    void onRedemptionReply(const Poker::CMessage* reply, bool isResult)
    {
        // Whatever the answer (a time-out's made-up one included), the ticket is free again and
        // the page shows the tickets as the room now has them.
        const Poker::CGrantTicketInfo redeemed = m_pendingTicket;
        // Cleared before anything below can return or throw, so no outcome leaves the ticket
        // blocked. The copy taken above still feeds the result dialog.
        m_pendingTicket = Poker::CGrantTicketInfo();
        this->runScriptText(kUpdateTicketsScript, {}, true);
        if (!isResult)
        {
            // The reply may be null here and is then logged as type 0.
            qWarning("CCashierHTMLDialogImpl: the ticket's redemption was answered with a message of type %u",
                     reply != nullptr ? static_cast<unsigned>(reply->type()) : 0u);
            return;
        }
        std::int64_t code = 0;
        // A result without the field is treated as an error, not as a refusal. By now the ticket
        // is free and the update script has been issued, so the exception costs only the success
        // message.
        if (!Poker::cc::readIntField(*reply, "resultCode", code))
            throw zad::base::ELogicError("Wrong holder type:resultCode");
        const char* const key = "dlg.ticket-redemption-result.success-message";
        // A code other than 0 shows no message here; neither does a success for which there is no
        // text.
        if (code != 0 || !this->hasString(key))
            return;
        const zad::base::CStringUtf8 text = this->getString(key);
        auto* dialog =
            new CTicketRedemptionResultDialog(this->sink().dataModel(), this->sink().pump(), redeemed, text);
        if (this->getResLoader().hasNode(dialog->getSkinNodeName()))
        {
            dialog->showDialog(this, nullptr, true);
            return;
        }
        // The text is a local string, not part of the dialog, so it can still be shown in the
        // plain message after the delete.
        delete dialog;
        this->showInformationAsync(text, "Vantor Poker", nullptr);
    }

    // The page and parameter for the address; switchPage writes them only while there is no banner
    // window.
    std::int32_t m_page;
    zad::base::CStringUtf8 m_pageParameter;
    std::uint64_t m_serial;
    // The ticket being redeemed or used. Id 0 means free, which is also the state of a new
    // cashier.
    Poker::CGrantTicketInfo m_pendingTicket;
    // Owned here, while their clicks come back to this object. A pointer may be null, so
    // setupControls tests each one before use.
    std::unique_ptr<Poker::scl::IButton> m_exitButton;
    std::unique_ptr<Poker::scl::IButton> m_refreshButton;
    std::unique_ptr<Poker::scl::IButton> m_transferButton;
    std::unique_ptr<Poker::scl::IButton> m_vipButton;
};

}  // namespace Poker::forms
