#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/poker_dialog_bases.h"
#include "scl/check_box.h"

class QComboBox;

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::utils
{
class TTFilter;
}

namespace Poker::forms
{

// The common part of the panels inside the lobby's view-filter dialogs: the filter model they
// edit (not owned), their skin node path, the caption key and the apply step. A panel reads the
// model when it is set up and writes it back only when it closes with 1. Embedded in a dialog
// its delete-on-close flag is false and the dialog deletes it. Qt Widgets only; GUI thread.
class CViewFilterPanelBase : public Poker::gui::CWidgetPokerPanel, public Poker::scl::ICheckBoxEvents
{
public:
    // Style word of the control library: a radio button (siblings exclude each other).
    static constexpr std::uint32_t kRadioStyle = 0x100;

    CViewFilterPanelBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::utils::TTFilter* filter, const zad::base::CStringUtf8& node, bool deleteOnClose);

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    zad::base::CStringUtf8 getDialogId() const override { return m_node; }
    // The caption key's text.
    zad::base::CStringUtf8 getCaptionText() const override;

    virtual zad::base::CStringUtf8 captionKey() const = 0;
    // Writes the controls into the filter model.
    virtual void apply() = 0;

    // The framework's close of a panel, then, with 1, the apply step.
    void onClose(std::int32_t result) override;
    void onCheck(Poker::scl::ICheckBox*) override {}

    Poker::utils::TTFilter* filter() const noexcept { return m_filter; }

protected:
    // The framework's set-up (a failure shown and the panel closed with 0), then `steps`.
    void initPanel(const std::function<void()>& steps);

    // Each control from its node below the panel's node, only where the skin has it.
    void placeStatic(Poker::scl::CWidgetStatic& label, const char* name, const char* key);
    void placeCheckBox(Poker::scl::CWidgetCheckBox& box, const char* name, const char* key, std::uint32_t style);
    void placeComboBox(Poker::scl::CWidgetComboBox& combo, const char* name);

    // The Qt combo of a control that has a window, else null.
    static QComboBox* qtCombo(const Poker::scl::CWidgetComboBox& combo);
    // The value of the current item; 0 without a window or a current item.
    static std::int64_t selectedValue(const Poker::scl::CWidgetComboBox& combo);
    static bool isChecked(const Poker::scl::CWidgetCheckBox& box);
    // Sets the state without telling anyone, where the box has a window.
    static void setChecked(Poker::scl::CWidgetCheckBox& box, bool checked);

    // A radio button and the letter it stands for (0: the "any" or "none" choice).
    struct CRadioChoice
    {
        Poker::scl::CWidgetCheckBox* radio;
        std::int32_t letter;
    };
    // Checks the radio of the value's letter, else the first one, without telling anyone.
    static void checkLetter(const std::vector<CRadioChoice>& choices, std::int32_t value);
    // The letter of the first checked radio that has a window; 0 for none.
    static std::int32_t checkedLetter(const std::vector<CRadioChoice>& choices);

    // Posts the notification to the data model's queue (none without a data model).
    void post(std::int32_t type);

private:
    Poker::utils::TTFilter* m_filter;
    zad::base::CStringUtf8 m_node;
};

}  // namespace Poker::forms
