/*
 * Makes and shows the lobby's single-page web dialogs. For the two lucky-spin pages and the
 * context banner, a show function takes the registered dialog or makes one with the app manager's
 * data model and pump, and showAlone opens it if it has no window yet. The lucky-spin constructors
 * write themselves into globals and their destructors clear them, so the next show after a close
 * starts afresh. Dialogs that exist on two back ends are made through makeOnBackEnd.
 */
#include "web/single_page_dialogs.h"

#include <functional>
#include <memory>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog_bases.h"
#include "scl/form.h"
#include "scl/window_kind.h"
#include "web/single_page_dialogs_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// None of the three owns its dialog; each is null while no dialog is registered.
// contextBannerInstance lends out the third by reference, so that its callers can set it.
CLuckySpinDialog* g_luckySpin = nullptr;
CLuckySpinLightDialog* g_luckySpinLight = nullptr;
IContextBannerDialog* g_contextBanner = nullptr;

Poker::cc::CAppManager* singlePageDialogsAppManager()
{
    // Null when there are no services or they are not a CAppManager; callers must check.
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// The start address of a mini-config service, with the session's start parameters.
CStringUtf8 servicePage(Poker::cdm::CClientDataModel* model, const char* service)
{
    Poker::cc::CAppManager* app = singlePageDialogsAppManager();
    // The address is then empty, and the lucky-spin dialog is made all the same.
    if (app == nullptr || model == nullptr)
        return CStringUtf8();
    return app->buildWebUrlDefault(model->miniConfig().httpEndpointUrl(CStringUtf8(service)));
}

// The Qt Widgets dialog first; the Qt Quick one when the node's "windowType" says so.
template <template <typename> class Impl, typename Interface, typename... Args>
Interface* makeOnBackEnd(const Args&... args)
{
    // The first dialog also tells which kind is wanted, through its own loader and node name. The
    // arguments are taken by const reference because they may be needed twice.
    auto widgets = std::make_unique<Impl<CWidgetBanneredDialog>>(args...);
    if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), Poker::scl::WindowKindWidgets) !=
        Poker::scl::WindowKindQuick)
        return widgets.release();
    widgets.reset();
    return new Impl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(args...);
}

// Shows a single dialog without modality when its window does not exist yet; it goes with its
// window.
Poker::gui::IPokerDialog* showAlone(Poker::gui::IPokerDialog* dialog, Poker::gui::IPokerDialog* owner)
{
    auto* form = dynamic_cast<Poker::scl::IForm*>(dialog);
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(form);
    // A dialog whose window is already up is left as it is and only returned. A null dialog passes
    // through the casts as null and comes back as null.
    if (form != nullptr && window != nullptr && !window->isValid())
    {
        form->setAutoDelete(true);
        // A null owner gives a null parent form; the empty callback drops the dialog's result.
        form->showDialog(dynamic_cast<Poker::scl::IForm*>(owner), [](std::int32_t, bool) {}, false);
    }
    return dialog;
}

template <typename Dialog>
Poker::gui::IPokerDialog* showLuckySpin(Dialog* instance, Poker::gui::IPokerDialog* owner)
{
    if (instance == nullptr)
    {
        Poker::cc::CAppManager* app = singlePageDialogsAppManager();
        // instance is a local copy of the global; the constructor is what registers the new
        // dialog. Without an app manager both arguments are null, and servicePage then gives an
        // empty address.
        instance = new Dialog(app != nullptr ? app->dataModel() : nullptr,
                              app != nullptr ? app->notificationPump() : nullptr);
    }
    return showAlone(instance, owner);
}

}  // namespace

IContextBannerDialog*& contextBannerInstance()
{
    return g_contextBanner;
}

CLuckySpinDialog::CLuckySpinDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetBanneredDialog(model, pump, "/lucky-spin", servicePage(model, "LuckySpinLotteryURL"), nullptr,
                            CStringUtf8(), nullptr)
{
    g_luckySpin = this;
}

CLuckySpinDialog::~CLuckySpinDialog()
{
    // Only the registered dialog clears the pointer, so the end of an older one leaves a newer one
    // in place.
    if (g_luckySpin == this)
        g_luckySpin = nullptr;
}

CLuckySpinDialog* CLuckySpinDialog::instance()
{
    return g_luckySpin;
}

CLuckySpinLightDialog::CLuckySpinLightDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetBanneredDialog(model, pump, "/lucky-spin-light", servicePage(model, "LuckySpinLiteURL"), nullptr,
                            CStringUtf8(), nullptr)
{
    g_luckySpinLight = this;
}

CLuckySpinLightDialog::~CLuckySpinLightDialog()
{
    if (g_luckySpinLight == this)
        g_luckySpinLight = nullptr;
}

CLuckySpinLightDialog* CLuckySpinLightDialog::instance()
{
    return g_luckySpinLight;
}

IAvatarManagerHTMLDialog* createAvatarManagerHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump, std::uint32_t clubId)
{
    return makeOnBackEnd<CAvatarManagerHTMLDialogImpl, IAvatarManagerHTMLDialog>(model, pump, clubId);
}

IReferralProgramHTMLDialog* createReferralProgramHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump)
{
    return makeOnBackEnd<CReferralProgramHTMLDialogImpl, IReferralProgramHTMLDialog>(model, pump);
}

IContextBannerDialog* createContextBannerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                const CStringUtf8& url)
{
    return makeOnBackEnd<CContextBannerDialogImpl, IContextBannerDialog>(model, pump, url);
}

Poker::gui::IPokerDialog* showLuckySpinDialog(Poker::gui::IPokerDialog* owner)
{
    return showLuckySpin(g_luckySpin, owner);
}

Poker::gui::IPokerDialog* showLuckySpinLightDialog(Poker::gui::IPokerDialog* owner)
{
    return showLuckySpin(g_luckySpinLight, owner);
}

Poker::gui::IPokerDialog* showContextBanner(Poker::gui::IPokerDialog* owner, const CStringUtf8& url)
{
    // url counts only when a new banner is made; a registered one keeps the page it has.
    if (g_contextBanner == nullptr)
    {
        Poker::cc::CAppManager* app = singlePageDialogsAppManager();
        // The result is not kept: the line below reads g_contextBanner, so making the dialog has
        // to set it, through contextBannerInstance.
        createContextBannerDialog(app != nullptr ? app->dataModel() : nullptr,
                                  app != nullptr ? app->notificationPump() : nullptr, url);
    }
    return showAlone(dynamic_cast<Poker::gui::IPokerDialog*>(g_contextBanner), owner);
}

}  // namespace Poker::forms
