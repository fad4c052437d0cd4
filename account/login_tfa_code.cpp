/*
 * Builds the two-factor code dialog and the code panel on the Qt Widgets or Qt Quick back end,
 * keeps track of the live panel and brings it forward on request. The panel's base constructor and
 * destructor set and clear g_codePanel, which the lookup and the activation read. That pointer has
 * no lock, so all of this belongs on one thread.
 */
#include "account/login_tfa_code.h"

#include <memory>

#include "account/login_tfa_code_impl.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "scl/form.h"

namespace Poker::forms
{

namespace
{
// The one code panel; null when none lives.
ILoginTfaCodePanel* g_codePanel = nullptr;
}  // namespace

ILoginTfaCodeDialog::~ILoginTfaCodeDialog() = default;

ILoginTfaCodePanel::ILoginTfaCodePanel(bool table, const zad::base::CStringUtf8& node)
    : isTable(table), panelNodeName(node)
{
    g_codePanel = this;
}

ILoginTfaCodePanel::~ILoginTfaCodePanel()
{
    // Only the registered panel clears the pointer: if a newer panel has registered since, the end
    // of the older one must not hide it.
    if (g_codePanel == this)
        g_codePanel = nullptr;
}

ILoginTfaCodePanel* loginTfaCodePanel()
{
    return g_codePanel;
}

ILoginTfaCodeDialog* createLoginTfaCodeDialog(Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* source, bool isTable)
{
    // The window kind is looked up with a dialog's own resource loader and node name, so a Widgets
    // dialog is made first and dropped again when the answer is 1.
    auto widgets = std::make_unique<CLoginTfaCodeDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, source, isTable);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                                        Poker::cc::kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    widgets.reset();
    return new CLoginTfaCodeDialogImpl<Poker::gui::CQuickPokerDialog>(model, source, isTable);
}

Poker::gui::IPokerPanel* createLoginTfaCodePanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* source, bool isTable,
                                                 const zad::base::CStringUtf8& node)
{
    if (kind == 0)
        return new CLoginTfaCodePanelImpl<Poker::gui::CWidgetPokerPanel>(model, source, isTable, node);
    if (kind == 1)
        return new CLoginTfaCodePanelImpl<Poker::gui::CQuickPokerPanel>(model, source, isTable, node);
    return nullptr;
}

void activateLoginTfaCodePanel()
{
    ILoginTfaCodePanel* panel = g_codePanel;
    if (panel == nullptr)
        return;
    Poker::gui::IPokerDialog* dialog = panel->pokerDialog();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(dialog);
    if (window == nullptr || !window->isValid())
        return;
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(dialog))
    {
        if (Poker::scl::IForm* outer = form->topLevelForm())
            outer->bringToFront(true);
    }
    window->raise();
    Poker::scl::IEdit* edit = panel->codeEdit();
    // The edit may have no window, or one that is no longer valid; the panel is then still raised,
    // but focus and selection are left alone.
    if (edit != nullptr && edit->editWindow() != nullptr && edit->editWindow()->isValid())
    {
        edit->editWindow()->setFocus();
        edit->selectAll();
    }
}

const char* tfaTypeKey(std::int32_t type)
{
    switch (type)
    {
    case 'E':
        return "dlg.login.tfa-type.email";
    case 'G':
        return "dlg.login.tfa-type.ga";
    case 'S':
        return "dlg.login.tfa-type.sms";
    default:
        return "dlg.login.tfa-type.unknown";
    }
}

}  // namespace Poker::forms
