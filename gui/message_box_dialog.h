#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/message_box.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}

namespace Poker::gui
{

// The skinned message box (Qt Widgets only): caption, text, icon, an optional check box and OK,
// or Yes and No. The skin gives a column of equally tall rows; the rows the text does not need
// fold away with the dialog's collapsible section. It answers 1 (OK), 5 (Yes), 6 (No), or 0 when
// it could not be set up; the check box's last state stays readable through isChecked. A box with
// a further button (extraText) shows OK and that button in the places of Yes and No; the further
// button answers Poker::scl::kBoxResultExtra.
class CMessageBoxDialog : public CWidgetPokerDialog,
                          public Poker::scl::CMessageBoxFormData,
                          public Poker::scl::IButtonEvents,
                          public Poker::scl::ICheckBoxEvents
{
public:
    // More rows are never read, whatever the skin holds.
    static constexpr std::int32_t kMaxRows = 100;
    static constexpr std::int32_t kResultOk = 1;
    static constexpr std::int32_t kResultYes = 5;
    static constexpr std::int32_t kResultNo = 6;

    // Information icon, no texts, OK mode, not checked.
    CMessageBoxDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump);
    CMessageBoxDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::int32_t icon,
                      const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption, bool isQuestion,
                      const zad::base::CStringUtf8& checkText, bool checked, const zad::base::CStringUtf8& okText,
                      const zad::base::CStringUtf8& noText);
    ~CMessageBoxDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    virtual void setupButton(Poker::scl::IButton* button);

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // The rows a text of that height needs in rows of that height (rounded up).
    static std::int32_t rowsNeeded(std::int32_t textHeight, std::int32_t rowHeight);

    const std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>>& rows() const noexcept { return m_rows; }
    Poker::scl::CWidgetStatic* topLabel() const noexcept { return m_top.get(); }
    Poker::scl::CWidgetStatic* bottomLabel() const noexcept { return m_bottom.get(); }
    Poker::scl::CWidgetStatic* textLabel() const noexcept { return m_text.get(); }
    Poker::scl::CWidgetCheckBox* checkBox() const noexcept { return m_checkBox.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_ok.get(); }
    Poker::scl::CWidgetButton* yesButton() const noexcept { return m_yes.get(); }
    Poker::scl::CWidgetButton* noButton() const noexcept { return m_no.get(); }
    Poker::scl::CWidgetStatic* iconLabel() const noexcept { return m_icon.get(); }

private:
    // A question, or a box with a further button: two buttons in the places of Yes and No.
    bool usesButtonPair() const;
    // Folds away the rows the text does not need (and the check box when it has no text).
    void collapseUnusedRows();

    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_rows;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_top;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_bottom;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_text;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_checkBox;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_yes;
    std::unique_ptr<Poker::scl::CWidgetButton> m_no;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_icon;
};

// Makes the dialogs' skinned message boxes message-box dialogs (the client's start-up switch
// turns skinned boxes on; the loader keeps Qt boxes).
void installMessageBoxDialogFactory();

}  // namespace Poker::gui
