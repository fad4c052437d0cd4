#include "options/tables_layout_name_dialog.h"

#include "app/table_layouts.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
constexpr std::uint32_t kTablesLayoutNameDialogButtonFlags = 3;
}  // namespace

CTablesLayoutNameDialog::CTablesLayoutNameDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder, bool isRename)
    : CWidgetPokerDialog(model, pump, holder, true),
      m_isRename(isRename),
      m_promptLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_nameEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_okButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cancelButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The opener owns the dialog: it lives on the opener's stack.
    setAutoDelete(false);
}

CTablesLayoutNameDialog::~CTablesLayoutNameDialog() = default;

CStringUtf8 CTablesLayoutNameDialog::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tables_layout_name_xphone") : CStringUtf8("/tables_layout_name");
}

CStringUtf8 CTablesLayoutNameDialog::title() const
{
    return getString(m_isRename ? "dlg.tables-layout-name.rename-caption" : "dlg.tables-layout-name.save-caption");
}

void CTablesLayoutNameDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(title());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyStaticProperties(this, -1, node + "/st_enter_layout_name", 0,
                                 getString("dlg.tables-layout-name.st-enter-layout-name"), *m_promptLabel);
    loader.applyEditProperties(this, kNameEditId, node + "/layout_name", 0, m_layoutNameText, *m_nameEdit);
    m_nameEdit->setMaxLength(kMaxNameLength);
    loader.applyButtonProperties(this, 1, node + "/btn_ok", kTablesLayoutNameDialogButtonFlags, getString("dlg.tables-layout-name.btn-apply"),
                                 *m_okButton, CStringUtf8(), true);
    loader.applyButtonProperties(this, 0, node + "/btn_cancel", kTablesLayoutNameDialogButtonFlags, getString("common-string.button.cancel"),
                                 *m_cancelButton, CStringUtf8(), true);
}

void CTablesLayoutNameDialog::initDialog()
{
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (built && isValid())
        selectName();
}

void CTablesLayoutNameDialog::selectName()
{
    if (!m_nameEdit->isValid())
        return;
    m_nameEdit->setFocus();
    m_nameEdit->selectAll();
}

void CTablesLayoutNameDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    zad::base::callGuarded("CTablesLayoutNameDialog::handleNotification", [&] {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (notification.type() == Poker::cdm::NTPlayerChanged && model != nullptr && !model->loginState().isLoggedIn())
            postClose(0);
    });
    CWidgetPokerDialog::handleNotification(notification);
}

bool CTablesLayoutNameDialog::exchangeDialogData(bool save)
{
    if (!m_nameEdit->isValid())
        return true;
    if (!save)
    {
        m_nameEdit->setText(m_layoutNameText);
        return true;
    }
    m_layoutNameText = m_nameEdit->text();
    const CStringUtf8 name = layoutName();
    if (Poker::cc::CTableLayouts::isValidLayoutName(name))
        return true;
    // A name with a key separator would land in another group of the settings, and a reserved one
    // would be hidden or replaced by the current-layout key.
    showWarning(getString(name.empty() ? "dlg.tables-layout-name.msg-empty-layout-name"
                                       : "dlg.tables-layout-name.msg-invalid-layout-name"),
                title());
    selectName();
    return false;
}

}  // namespace Poker::forms
