#pragma once

#include <cstdint>
#include <exception>

#include "account/web/account_page_dialog.h"
#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "scl/form.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

// The account dialog on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>.
template <typename T>
class CAccountDialogImpl : public T, public IAccountPageDialog
{
public:
    static constexpr std::int32_t kCloseId = 0;

    CAccountDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& nodePrefix)
        : T(model, pump, nodePrefix + IAccountPageDialog::dialogNodeName(), zad::base::CStringUtf8(), nullptr,
            zad::base::CStringUtf8(), nullptr),
          IAccountPageDialog(static_cast<std::int32_t>(T::kind()), nodePrefix)
    {
        // Its opener runs it and deletes it.
        this->setAutoDelete(false);
    }
    ~CAccountDialogImpl() override
    {
        // The window goes first: the close button is a child of it.
        if (T::isValid())
            T::destroyWindow();
    }

    Poker::scl::IForm* form() override { return this; }

    // A failing set-up of the page shows the error and leaves the dialog open with its close
    // button.
    void setupControls() override
    {
        try
        {
            T::setupControls();
        }
        catch (const std::exception& error)
        {
            zad::base::callGuarded("CAccountDialogImpl::setupControls", [&] {
                this->showError(T::getString(zad::base::CStringUtf8(error.what())), "Vantor Poker");
            });
        }
        if (!T::isValid())
            return;
        Poker::scl::IWindow* window = closeButton().buttonWindow();
        if (T::controlHasSkinNode("/btn-close", window))
            // The button says what it does: a skin picture alone left it blank.
            T::getResLoader().applyButtonProperties(this, kCloseId, T::getSkinNodeName() + "/btn-close", 0,
                                                    T::getString("common-string.button.close"), closeButton(),
                                                    zad::base::CStringUtf8(), true);
    }
};

}  // namespace Poker::forms
