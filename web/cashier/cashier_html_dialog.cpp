/*
 * Keeps the process's one web cashier and opens the cash-in, cash-out and verification windows for
 * it. openCashierHTMLDialog picks the back end from the skin and records the new cashier with its
 * serial; later calls reuse that object. The cashier's destructor clears both records, whoever
 * deletes it, so the pointer does not outlive the object. No lock guards these globals.
 */
#include "web/cashier/cashier_html_dialog.h"

#include <memory>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "scl/window_kind.h"
#include "web/cashier/cashier_html_dialog_impl.h"
#include "web/cashier/real_money_web_dialogs.h"
#include "web/verification_html_dialog.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

using WidgetCashier = CCashierHTMLDialogImpl<CWidgetBanneredDialog>;
using QuickCashier = CCashierHTMLDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>;

// The pointer and its serial are set and cleared together. g_lastSerial only grows, so a new
// cashier does not get the number of a deleted one.
ICashierHTMLDialog* g_cashier = nullptr;
std::uint64_t g_cashierSerial = 0;
std::uint64_t g_lastSerial = 0;

Poker::cc::CAppManager* appManager()
{
    // Null when there are no services or they are of another type, so callers test the result.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The page address of a configured endpoint with the session's start parameters.
CStringUtf8 endpointPage(Poker::cdm::CClientDataModel* model, const char* endpoint)
{
    Poker::cc::CAppManager* app = appManager();
    if (app == nullptr || model == nullptr)
        return CStringUtf8();
    return app->buildWebUrlDefault(model->miniConfig().httpEndpointUrl(endpoint));
}

// A window beside the cashier, owned by its form, living until its own close.
void showBeside(Poker::scl::IForm& owner, std::unique_ptr<CWidgetBanneredDialog> dialog)
{
    dialog->createTopLevel(&owner);
    // Without a valid window the dialog is still held by the smart pointer and is deleted on
    // return. Past this test it is released, and nothing here deletes it any more.
    Poker::scl::IWindow* window = dialog->formWindow();
    if (window == nullptr || !window->isValid())
        return;
    CWidgetBanneredDialog* shown = dialog.release();
    shown->formWindow()->showWindow(true);
}

template <typename Cashier>
void forget(Cashier* cashier)
{
    // A cashier that never became the single one, such as the trial object in
    // openCashierHTMLDialog, must leave the records alone.
    if (g_cashier == cashier)
    {
        g_cashier = nullptr;
        g_cashierSerial = 0;
    }
}

// The cashier of one back end that clears the single pointer as it goes.
template <typename Base>
class CSingleCashier final : public Base
{
public:
    using Base::Base;
    ~CSingleCashier() override { forget(static_cast<ICashierHTMLDialog*>(this)); }
};

}  // namespace

std::uint64_t nextCashierSerial() noexcept
{
    // Incremented before it is returned, so the first serial is 1 and 0 stays free to mean no
    // cashier.
    return ++g_lastSerial;
}

std::uint64_t currentCashierSerial() noexcept
{
    return g_cashierSerial;
}

void CCashierButtonEventProcessor::openCashInWindow(Poker::scl::IForm& owner, Poker::cdm::CClientDataModel* model,
                                                    Poker::cc::INotificationFeed* pump)
{
    showBeside(owner, std::make_unique<CBuyRealMoneyWebDialog>(model, pump, endpointPage(model, "DepositURL")));
}

void CCashierButtonEventProcessor::openCashOutWindow(Poker::scl::IForm& owner, Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump)
{
    // A missing model counts as not verified and leads to the verification dialog.
    const bool verified = model != nullptr && model->playerState().getAccountInfo().verified;
    if (verified)
    {
        showBeside(owner,
                   std::make_unique<COutRealMoneyWebDialog>(model, pump, endpointPage(model, "WithdrawalURL")));
        return;
    }
    std::unique_ptr<IVerificationHTMLDialog> verification(createVerificationHTMLDialog(model, pump));
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(verification.get()))
        form->runModal(&owner, true);
}

ICashierHTMLDialog* openCashierHTMLDialog(std::int32_t page, const CStringUtf8& pageParameter)
{
    if (g_cashier == nullptr)
    {
        Poker::cc::CAppManager* app = appManager();
        Poker::cdm::CClientDataModel* model = app != nullptr ? app->dataModel() : nullptr;
        Poker::cc::INotificationFeed* pump = app != nullptr ? app->notificationPump() : nullptr;
        // The window type is looked up through a cashier's own loader and node name, so a Qt
        // Widgets one is built first. It uses up a serial: if the first call ends in a Qt Quick
        // cashier, the trial object took 1 and the kept one has 2.
        auto widgets = std::make_unique<CSingleCashier<WidgetCashier>>(model, pump, page, pageParameter);
        ICashierHTMLDialog* made = nullptr;
        std::uint64_t serial = 0;
        if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                      Poker::scl::WindowKindWidgets) == Poker::scl::WindowKindQuick)
        {
            widgets.reset();
            auto* quick = new CSingleCashier<QuickCashier>(model, pump, page, pageParameter);
            serial = quick->serial();
            made = quick;
        }
        else
        {
            // ICashierHTMLDialog has no serial(), so the number is read while the concrete type is
            // still at hand.
            serial = widgets->serial();
            made = widgets.release();
        }
        // Recorded before the window is created, so code that runs during the creation already
        // finds this cashier. The return reads the global again: should the cashier be deleted
        // meanwhile, forget has cleared it and the caller gets null.
        g_cashier = made;
        g_cashierSerial = serial;
        made->cashierForm().createTopLevel(nullptr);
        return g_cashier;
    }
    Poker::scl::IForm& form = g_cashier->cashierForm();
    const Poker::scl::IWindow* window = form.formWindow();
    if (window == nullptr || !window->isValid())
        form.createTopLevel(nullptr);
    else if (page != 0)
        g_cashier->switchPage(page, pageParameter);
    return g_cashier;
}

void closeCashierHTMLDialog()
{
    ICashierHTMLDialog* cashier = g_cashier;
    if (cashier == nullptr)
        return;
    Poker::scl::IForm& form = cashier->cashierForm();
    // Closing must not delete it under us: the deletion is ours.
    form.setAutoDelete(false);
    if (const Poker::scl::IWindow* window = form.formWindow(); window != nullptr && window->isValid())
        form.close(-1);
    // If the cashier was deleted during the closing after all, its destructor has cleared
    // g_cashier and a second delete is avoided. Otherwise this delete clears both records through
    // forget.
    if (g_cashier == cashier)
        delete cashier;
}

ICashierHTMLDialog* cashierHTMLDialog() noexcept
{
    return g_cashier;
}

}  // namespace Poker::forms
