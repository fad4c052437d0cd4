/*
 * Decides whether a confirmed e-mail address may be taken, names the dialog's skin node and builds
 * the dialog on the back end that node asks for. The check needs no window, so the dialog passes
 * in the room's settings.
 */
#include "account/change_email_dialog.h"

#include <QString>

#include <memory>

#include "account/change_email_dialog_impl.h"
#include "app/ui_idiom.h"
#include "config/qt_text.h"
#include "gui/poker_dialog.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

IChangeEmailDialog::~IChangeEmailDialog() = default;

EmailRefusal checkNewEmail(const zad::base::CStringUtf8& email, bool minimumFields, bool requireEmail)
{
    // With minimum fields on, an empty address passes if `requireEmail` is false and is Required
    // if it is true; with them off it is Required either way.
    if (email.empty())
        return minimumFields && !requireEmail ? EmailRefusal::None : EmailRefusal::Required;
    // UCS-4 counts code points, so a character that takes two UTF-16 units counts once.
    if (Poker::common::toQString(email).toUcs4().size() > IChangeEmailDialog::kEmailLimit)
        return EmailRefusal::Incorrect;
    return Poker::utils::isValidEmail(email) ? EmailRefusal::None : EmailRefusal::Incorrect;
}

zad::base::CStringUtf8 changeEmailNodeName()
{
    return Poker::cc::isPhoneIdiom() ? "/change_email_xphone" : "/change_email";
}

IChangeEmailDialog* createChangeEmailDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    auto widgets = std::make_unique<CChangeEmailDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                                        Poker::cc::kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // The Widgets dialog served only to read the window type and goes before the Qt Quick one is
    // made.
    widgets.reset();
    return new CChangeEmailDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump);
}

}  // namespace Poker::forms
