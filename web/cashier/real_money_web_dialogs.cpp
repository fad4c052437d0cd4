/*
 * Builds the cash-in and cash-out windows on one shared base, which adds a skin-described close
 * button to the bannered dialog. The two windows differ in their skin node, and cash-in also
 * answers one page command itself. Closing by the button and closing for support both go through
 * onCloseRequested, the latter after the support dialog has been queued on the event loop.
 */
#include "web/cashier/real_money_web_dialogs.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/support_dialog.h"
#include "scl/widget_button.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

CRealMoneyWebDialog::CRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         const CStringUtf8& node, const CStringUtf8& url)
    : CWidgetBanneredDialog(model, pump, node, url, nullptr, CStringUtf8(), nullptr),
      m_dialogCloseButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Defined here, where CWidgetButton is complete; the header only declares it, and the unique_ptr
// needs the full type to delete the button.
CRealMoneyWebDialog::~CRealMoneyWebDialog() = default;

CStringUtf8 CRealMoneyWebDialog::getSkinNodeName() const
{
    // The suffix also moves the nodes below it: with "/cash-in" as the base node, a phone looks
    // for its button at "/cash-in_xphone/btn-close".
    CStringUtf8 node = skinNodeName();
    if (Poker::cc::isPhoneIdiom())
        node.append("_xphone");
    return node;
}

void CRealMoneyWebDialog::setupControls()
{
    CWidgetBanneredDialog::setupControls();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getSkinNodeName() + "/btn-close";
    // Without this node the button object still exists, so dialogCloseButton() stays valid, but it
    // gets no properties from the skin.
    if (!loader.hasNode(path))
        return;
    // A close button of id 7 takes the place of the base's (its deferred check drops that one).
    loader.applyButtonProperties(this, kCloseButtonId, path, kCloseButtonFlags,
                                 getString("common-string.button.close"), *m_dialogCloseButton, CStringUtf8(), true);
}

void CRealMoneyWebDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CRealMoneyWebDialog::onClick", [&] {
        // Other buttons are ignored here and not passed to the base.
        if (button == m_dialogCloseButton.get())
            onCloseRequested(banner());
    });
}

CBuyRealMoneyWebDialog::CBuyRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               const CStringUtf8& url)
    : CRealMoneyWebDialog(model, pump, "/cash-in", url)
{
}

bool CBuyRealMoneyWebDialog::onCustomCommand(Poker::scl::IBanner* view, const CStringUtf8& command)
{
    // The exact event only: with a query it is the application's.
    if (view == nullptr || view != banner() || command != CStringUtf8("open-client-support"))
        return CRealMoneyWebDialog::onCustomCommand(view, command);
    // The support dialog lives on its own over the main window, after this window has gone.
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Both pointers are fetched now and captured by value. The queued call must not capture this,
    // since the dialog may be destroyed before it runs.
    Poker::cc::INotificationFeed* pump = sink().pump();
    // A zero delay runs the call from the event loop, after the current command handler has
    // returned. The application object as context drops the call if that object is destroyed
    // first.
    QTimer::singleShot(0, QCoreApplication::instance(), [model, pump] {
        zad::base::callGuarded("CBuyRealMoneyWebDialog::showSupport", [&] {
            auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
            // Looked up when the call runs, not when it is queued; without an application object
            // the owner passed on is null.
            auto* main = app != nullptr ? dynamic_cast<Poker::scl::IForm*>(app->mainDialog()) : nullptr;
            auto* support = new CSupportDialog(model, pump);
            support->showDialog(main, nullptr, true);
        });
    });
    // The lines below still use this object, so the close request must not delete it before
    // returning.
    onCloseRequested(view);
    // The cashier that opened this window goes with it.
    if (auto* owner = dynamic_cast<Poker::gui::IPokerDialog*>(parentWindow(true)))
        owner->postClose(0);
    return true;
}

COutRealMoneyWebDialog::COutRealMoneyWebDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               const CStringUtf8& url)
    : CRealMoneyWebDialog(model, pump, "/cash-out", url)
{
}

}  // namespace Poker::forms
