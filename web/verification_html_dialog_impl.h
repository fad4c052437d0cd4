#pragma once

#include <string>

#include "app/ui_idiom.h"
#include "web/bannered_form_impl.h"
#include "web/verification_html_dialog.h"

namespace Poker::forms
{

// The verification dialog on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>.
template <typename T>
class CVerificationHTMLDialogImpl : public T, public IVerificationHTMLDialog
{
public:
    static constexpr const char* kNode = "/user-verification";
    static constexpr const char* kWidgetType = "user-verification";

    CVerificationHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : T(model, pump, kNode, zad::base::CStringUtf8(), nullptr, kWidgetType, nullptr)
    {
        // Its opener runs it and deletes it.
        this->setAutoDelete(false);
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        zad::base::CStringUtf8 node = T::getSkinNodeName();
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
        return node;
    }

    bool onCustomCommand(Poker::scl::IBanner* banner, const zad::base::CStringUtf8& command) override
    {
        // Only the page with its query reports the verification; the bare name is no event here.
        if (banner != nullptr && banner == this->banner() &&
            std::string(command.c_str(), command.size()).rfind("on-user-verified/?", 0) == 0)
        {
            this->onCloseRequested(banner);
            return true;
        }
        return T::onCustomCommand(banner, command);
    }
};

}  // namespace Poker::forms
