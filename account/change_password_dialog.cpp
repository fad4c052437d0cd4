/*
 * Names the first password rule a choice breaks, picks the skin node and builds the dialog or the
 * panel on one of two GUI back ends. The rule check touches no window: the panel fills a
 * CPasswordChoice from its fields and turns the returned key into a warning. The dialog factory
 * asks a first instance which back end the skin wants, while the panel factory is told the kind by
 * the dialog that embeds it.
 */
#include "account/change_password_dialog.h"

#include <cstring>
#include <memory>

#include "account/change_password_dialog_impl.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"

namespace Poker::forms
{

IChangePasswordDialog::~IChangePasswordDialog() = default;
IChangePasswordPanel::~IChangePasswordPanel() = default;

std::size_t codePointCount(const zad::base::CStringUtf8& text)
{
    std::size_t count = 0;
    for (const char* p = text.begin(); p != text.end(); ++p)
    {
        // Continuation bytes have the form 10xxxxxx, so the mask yields 0x80 for them alone: the
        // bytes 61 C3 A9 count as 2.
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

const char* brokenPasswordRule(const CPasswordChoice& choice)
{
    if (choice.currentPassword.empty())
        return "dlg.change-password.need-current-password";
    // The minimum is in code points, not bytes: with minLength 5, four two-byte letters fail
    // although they fill 8 bytes.
    if (codePointCount(choice.newPassword) < choice.minLength)
        return "dlg.change-password.need-long-password";
    // Byte for byte: a spelling that differs only in case is another password.
    if (choice.newPassword == choice.userId)
        return "dlg.change-password.need-nologin-password";
    if (choice.confirmPassword != choice.newPassword)
        return "dlg.change-password.need-password-dont-much";
    if (choice.newPassword == choice.currentPassword)
        return "dlg.change-password.need-other-password";
    return nullptr;
}

zad::base::CStringUtf8 changePasswordNodeName(bool isExpired)
{
    zad::base::CStringUtf8 name(isExpired ? "/change_expired_password" : "/change_password");
    if (Poker::cc::isPhoneIdiom())
        name += "_xphone";
    return name;
}

IChangePasswordDialog* createChangePasswordDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump, bool isExpired,
                                                  const zad::base::CStringUtf8& defaultUserId)
{
    auto widgets = std::make_unique<CChangePasswordDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump, isExpired,
                                                                                               defaultUserId);
    // Reading the window type takes a resource loader and a node name, so a Qt Widgets dialog is
    // built first just to ask through it.
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                                        Poker::cc::kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // The first dialog is destroyed before the Qt Quick one is made, so the two never exist
    // together.
    widgets.reset();
    return new CChangePasswordDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, isExpired, defaultUserId);
}

Poker::gui::IPokerPanel* createChangePasswordPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, bool isExpired,
                                                   const zad::base::CStringUtf8& defaultUserId, bool hasPanelNode)
{
    if (kind == 0)
        return new CChangePasswordPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, isExpired, defaultUserId,
                                                                           hasPanelNode);
    if (kind == 1)
        return new CChangePasswordPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, isExpired, defaultUserId,
                                                                          hasPanelNode);
    return nullptr;
}

}  // namespace Poker::forms
