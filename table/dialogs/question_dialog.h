#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The question a tournament table asks after an add-on was refused for lack of money: OK asks
// for the add-on again (RebuyRequest 'A'), Cancel declines it (tournament player command 6),
// both with the table window as requester. Shown without modality over the table window, among
// whose open boxes it counts until it closes (Qt Widgets only). GUI thread.
class CQuestionDialog : public Poker::gui::CWidgetPokerDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCommentId = 100;
    // The rebuy type of an add-on and the player command that declines it.
    static constexpr std::int32_t kAddOnType = 'A';
    static constexpr std::uint32_t kDeclineAddOnCommand = 6;

    // The node: "/addon_with_not_enough_money", then "_vertical" in portrait when the skin has
    // the vertical node with the phone suffix (or without one off the phone), then "_xphone" on
    // the phone when the skin has the name so far with it.
    static zad::base::CStringUtf8 skinNodeFor(bool phone, bool portrait,
                                              const std::function<bool(const zad::base::CStringUtf8&)>& hasNode);

    // Makes the question over the owner and shows it without modality; null when its window
    // could not be made (the dialog is then gone).
    static CQuestionDialog* open(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                                 std::uint32_t tournamentId, std::uint32_t entryIndex,
                                 Poker::gui::IPokerDialog* owner);

    CQuestionDialog(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* pump,
                    std::uint32_t tournamentId, std::uint32_t entryIndex, Poker::gui::IPokerDialog* owner);
    ~CQuestionDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void onClose(std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::CWidgetStatic* commentLabel() const noexcept { return m_comment.get(); }
    Poker::scl::CWidgetButton* okButton() const noexcept { return m_okButton.get(); }
    Poker::scl::CWidgetButton* cancelButton() const noexcept { return m_cancelButton.get(); }

private:
    // The owner's form while the owner lives.
    Poker::scl::IForm* ownerForm() const;

    std::uint32_t m_tournamentId;
    std::uint32_t m_entryIndex;
    Poker::gui::IPokerDialog* m_owner;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_comment;
    std::unique_ptr<Poker::scl::CWidgetButton> m_okButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_cancelButton;
    // The window registered with the owner's open boxes.
    QObject* m_registeredBox = nullptr;
};

}  // namespace Poker::forms
