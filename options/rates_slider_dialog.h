#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/bet_presets.h"
#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The bet slider page of the options dialog (node "/options/rates-slider-panel"): whether the four
// bet preset buttons beside a table's bet slider show, what each does before and after the flop
// with its big-blind multiple or pot percentage, and the mouse wheel on the slider. Made only
// while the configuration's useChangeCashButtons is on; the options dialog offers it only to a
// logged-in player. Qt Widgets only.
class CRatesSliderDialog : public COptionsDialogPage,
                           public Poker::scl::IButtonEvents,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::IComboBoxEvents,
                           public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kShowButtonsId = 10002;
    static constexpr std::int32_t kPreKindFirstId = 10004;
    static constexpr std::int32_t kPostKindFirstId = 10008;
    static constexpr std::int32_t kPreValueFirstId = 10012;
    static constexpr std::int32_t kPercentFirstId = 10016;
    static constexpr std::int32_t kActivateWheelId = 10020;
    static constexpr std::int32_t kWheelStepBbId = 10021;
    static constexpr std::int32_t kWheelStepSbId = 10022;
    static constexpr std::int32_t kBigBlindsKind = 4;
    static constexpr std::int32_t kOneThirdKind = 5;
    static constexpr std::int32_t kPercentKind = 9;
    static constexpr std::size_t kButtons = Poker::gui::CBetPresets::kButtonCount;

    CRatesSliderDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& nodePath);
    ~CRatesSliderDialog() override;

    void initDialog() override;
    void setupControls() override;
    bool exchangeDialogData(bool save) override;
    void updateCaption() override;
    bool validate(std::int32_t result) override;
    bool applyOptions() override;

    void onClick(Poker::scl::IButton*) override {}
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    // Each "cbt.bb" button's typed multiple: a number up to 99.9, rounded to one decimal, above 0.
    bool checkBBValues();
    // Each "cbt.percent" button's percentage: a whole number from 1 to 2147483647.
    bool checkPercentValues();

    bool showButtons() const noexcept { return m_showButtons; }
    bool wheelActive() const noexcept { return m_wheelActive; }
    bool wheelStepIsBigBlind() const noexcept { return m_wheelStepBb; }
    const Poker::gui::CBetPresets& presets() const noexcept { return m_presets; }
    Poker::scl::CWidgetComboBox* preKindCombo(std::size_t button) const { return m_preKind[button].get(); }
    Poker::scl::CWidgetComboBox* postKindCombo(std::size_t button) const { return m_postKind[button].get(); }
    Poker::scl::CWidgetComboBox* preValueCombo(std::size_t button) const { return m_preValue[button].get(); }
    Poker::scl::CWidgetEdit* percentEdit(std::size_t button) const { return m_percent[button].get(); }
    Poker::scl::CWidgetCheckBox* checkBox(std::int32_t id) const;

private:
    void readOptions();
    void fillKindCombos();
    void loadPresetControls();
    void selectKind(Poker::scl::CWidgetComboBox& combo, const zad::base::CStringUtf8& key);
    void writeOptions();
    void applyOnClose() override;

    bool m_showButtons = true;
    bool m_wheelActive = true;
    bool m_wheelStepBb = true;
    Poker::gui::CBetPresets m_presets;

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkShowButtons;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkActivateWheel;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkWheelStepBb;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkWheelStepSb;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stHeader;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stComment;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stPreFlopHeader;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stPostFlopHeader;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stWheelStepCaption;
    std::array<std::unique_ptr<Poker::scl::CWidgetStatic>, kButtons> m_stButton;
    std::array<std::unique_ptr<Poker::scl::CWidgetStatic>, kButtons> m_stButtonPost;
    std::array<std::unique_ptr<Poker::scl::CWidgetComboBox>, kButtons> m_preKind;
    std::array<std::unique_ptr<Poker::scl::CWidgetComboBox>, kButtons> m_postKind;
    std::array<std::unique_ptr<Poker::scl::CWidgetComboBox>, kButtons> m_preValue;
    std::array<std::unique_ptr<Poker::scl::CWidgetEdit>, kButtons> m_percent;
};

}  // namespace Poker::forms
