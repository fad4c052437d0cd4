#include "web/verification_html_dialog.h"

#include <memory>
#include <string>

#include "app/ui_idiom.h"
#include "gui/res_loader.h"
#include "scl/window_kind.h"
#include "web/bannered_form_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const char* const kNode = "/user-verification";
const char* const kWidgetType = "user-verification";

// The dialog on one back end: T is CWidgetBanneredDialog or
// CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>.
template <typename T>
class CVerificationHTMLDialogImpl : public T, public IVerificationHTMLDialog
{
public:
    CVerificationHTMLDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : T(model, pump, kNode, CStringUtf8(), nullptr, kWidgetType, nullptr)
    {
        // Its opener runs it and deletes it.
        this->setAutoDelete(false);
    }

    CStringUtf8 getSkinNodeName() const override
    {
        CStringUtf8 node = T::getSkinNodeName();
        if (Poker::cc::isPhoneIdiom())
            node.append("_xphone");
        return node;
    }

    bool onCustomCommand(Poker::scl::IBanner* banner, const CStringUtf8& command) override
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

}  // namespace

IVerificationHTMLDialog* createVerificationHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                      Poker::cc::INotificationFeed* pump)
{
    auto widgets = std::make_unique<CVerificationHTMLDialogImpl<CWidgetBanneredDialog>>(model, pump);
    if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                  Poker::scl::WindowKindWidgets) != Poker::scl::WindowKindQuick)
        return widgets.release();
    widgets.reset();
    return new CVerificationHTMLDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(model, pump);
}

}  // namespace Poker::forms
