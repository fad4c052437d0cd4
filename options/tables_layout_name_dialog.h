#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The modal dialog that asks for a tables layout's name: in save mode for the table window's
// layout menu, in rename mode for the layouts management dialog. The opener builds it on its
// stack, runs it over its window and reads `layoutName` after a run that ended with 1. OK refuses
// a blank name, a name with "/" or "\" and the names the layouts keep for themselves. A logout
// closes it with 0. Qt Widgets only; GUI thread.
class CTablesLayoutNameDialog : public Poker::gui::CWidgetPokerDialog,
                                public Poker::scl::IButtonEvents,
                                public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kNameEditId = 10601;
    static constexpr std::int32_t kMaxNameLength = 30;

    CTablesLayoutNameDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                            Poker::gui::CPokerDialogsHolder* holder, bool isRename);
    ~CTablesLayoutNameDialog() override;

    // "/tables_layout_name", "_xphone" on phones.
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return title(); }
    void setupControls() override;
    void initDialog() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    // Save copies the edit into the name and refuses what cannot be a layout name.
    bool exchangeDialogData(bool save) override;

    void onClick(Poker::scl::IButton* button) override { (void)button; }

    // The entered name without the white space around it.
    zad::base::CStringUtf8 layoutName() const { return m_layoutNameText.trim(); }
    // The text the edit shows when the dialog is built.
    void setLayoutName(const zad::base::CStringUtf8& name) { m_layoutNameText = name; }
    bool isRename() const noexcept { return m_isRename; }
    Poker::scl::CWidgetEdit* nameEdit() const noexcept { return m_nameEdit.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }

private:
    // The rename or save caption.
    zad::base::CStringUtf8 title() const;
    void selectName();

    bool m_isRename;
    zad::base::CStringUtf8 m_layoutNameText;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_promptLabel;
    std::unique_ptr<Poker::scl::CWidgetEdit> m_nameEdit;
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
};

}  // namespace Poker::forms
