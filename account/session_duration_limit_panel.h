#pragma once

#include <cstdint>
#include <memory>

#include "account/responsible_gaming_dialog_page.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetComboBox;
}  // namespace Poker::scl

namespace Poker::forms
{

// The session page of the responsible gaming dialog (node "/session-duration-limit-panel"): the
// longest a playing session may last. It has no money type and sends no limits request: the
// application object's session-duration manager keeps the limit, and the page tells the player
// whether the change applied, was scheduled or must wait. GUI thread.
class CSessionDurationLimitPanel : public CResponsibleGamingDialogPage,
                                   public Poker::scl::IComboBoxEvents,
                                   public Poker::scl::ICheckBoxEvents
{
public:
    // changeSessionDurationLimit's answers above it: a loosening was already scheduled.
    static constexpr std::int32_t kAlreadyScheduled = 3276700;

    CSessionDurationLimitPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                               const zad::base::CStringUtf8& nodePath);
    ~CSessionDurationLimitPanel() override;

    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.responsible-gaming.session-duration-limit."; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void updateCaption() override;
    bool hasChanges() const override;
    std::int32_t applyChanges() override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    // Seconds, -1 for no limit.
    std::int32_t chosenLimit() const noexcept { return m_chosen; }
    Poker::scl::CWidgetCheckBox* limitCheck() const noexcept { return m_check.get(); }
    Poker::scl::CWidgetComboBox* limitCombo() const noexcept { return m_combo.get(); }

private:
    static std::int32_t currentLimit();

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_check;
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_combo;
    std::int32_t m_chosen = -1;
};

}  // namespace Poker::forms
