/*
 * Builds the Qt Widgets dialog first, because the window type is looked up through a dialog's own
 * resource loader and node name, and swaps it for a Quick one if the node asks for that.
 */
#include "web/verification_html_dialog.h"

#include <memory>

#include "gui/res_loader.h"
#include "scl/window_kind.h"
#include "web/verification_html_dialog_impl.h"

namespace Poker::forms
{

IVerificationHTMLDialog* createVerificationHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                      Poker::cc::INotificationFeed* pump)
{
    auto widgets = std::make_unique<CVerificationHTMLDialogImpl<CWidgetBanneredDialog>>(model, pump);
    if (Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                  Poker::scl::WindowKindWidgets) != Poker::scl::WindowKindQuick)
        return widgets.release();
    // Destroyed before its replacement is made, so the two never coexist.
    widgets.reset();
    return new CVerificationHTMLDialogImpl<CBanneredDialogImpl<Poker::gui::CQuickPokerDialog>>(model, pump);
}

}  // namespace Poker::forms
