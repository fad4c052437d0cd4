#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}

namespace Poker::forms
{

// The message box whose whole look comes from a skin node the caller names (Qt Widgets only): a
// message label, OK, and, where the node has them, Cancel and a do-not-show-again check box.
// With a settings key, OK with the box ticked is remembered in the per-user store and later boxes
// with that key answer at once without a window. The table window and the application manager
// use it. GUI thread only.
class CSkinnableMessageBoxDialog : public Poker::gui::CWidgetPokerDialog,
                                   public Poker::scl::IButtonEvents,
                                   public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kMessageId = 12601;
    static constexpr std::int32_t kCheckBoxId = 12602;

    // Runs the box modally over the owner: true when the remembered answer is in force (nothing
    // is shown) or the player answered OK.
    static bool showModal(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                          Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNode,
                          const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption, bool noActivate,
                          const zad::base::CStringUtf8& settingsKey = {},
                          const zad::base::CStringUtf8& checkBoxText = {});
    // Shows the box without blocking; the callback (which may be empty) gets the result and the
    // check box state, or (1, true) at once when the remembered answer is in force. The box owns
    // itself while shown.
    static void showAsync(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                          Poker::cc::INotificationFeed* pump, const zad::base::CStringUtf8& skinNode,
                          const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                          Poker::scl::FormFinishedCallback callback, bool noActivate,
                          const zad::base::CStringUtf8& settingsKey = {},
                          const zad::base::CStringUtf8& checkBoxText = {});

    // Reads the remembered answer under a non-empty key; on the phone idiom the node takes
    // "_xphone" when the skin has that node.
    CSkinnableMessageBoxDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               const zad::base::CStringUtf8& skinNode, const zad::base::CStringUtf8& settingsKey,
                               const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                               const zad::base::CStringUtf8& checkBoxText);
    ~CSkinnableMessageBoxDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_skinNode; }
    zad::base::CStringUtf8 getDialogId() const override { return m_skinNode; }
    void initDialog() override;
    void setupControls() override;
    bool exchangeDialogData(bool save) override;
    void onClose(std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    bool dontShowAgain() const noexcept { return m_dontShowAgain; }
    Poker::scl::CWidgetStatic* messageLabel() const noexcept { return m_message.get(); }
    Poker::scl::CWidgetCheckBox* checkBox() const noexcept { return m_checkBox.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_ok.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancel.get(); }

private:
    std::unique_ptr<Poker::scl::CWidgetStatic> m_message;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_checkBox;
    std::unique_ptr<Poker::scl::CWidgetButton> m_ok;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancel;
    bool m_dontShowAgain = false;
    zad::base::CStringUtf8 m_skinNode;
    zad::base::CStringUtf8 m_settingsKey;
    zad::base::CStringUtf8 m_text;
    zad::base::CStringUtf8 m_caption;
    zad::base::CStringUtf8 m_checkBoxText;
};

// The skinned box of a tournament prize over the owner ("/tourskinmsgbox", "_xphone" on phones
// where the skin has it), shown without blocking; what a program's table window services give
// the application manager.
void showTournamentPrizeBox(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& text);

}  // namespace Poker::forms
