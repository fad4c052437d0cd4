#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/check_box.h"
#include "scl/combo_box.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetComboBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The chat page of the options dialog (tab 10002, node "/options/chat-settings-panel"): for each
// kind of chat text (player, dealer, admin, action, author) its size, weight and colour, stored
// the moment they are picked and previewed in "AaBbCc"; and five switches (no pop-up chat, no
// dealer chat, message times, emoticons, hide players' messages) stored by OK. The chat views of
// the lobby and tables read what it stores. Qt Widgets only; GUI thread.
class CChatSettingsPanel : public COptionsDialogPage,
                           public Poker::scl::ICheckBoxEvents,
                           public Poker::scl::IButtonEvents,
                           public Poker::scl::IComboBoxEvents,
                           public Poker::scl::IEditEvents
{
public:
    // The kinds in the order of their lists and previews; the tabs run player, dealer, action,
    // author, admin.
    enum Kind
    {
        kPlayer,
        kDealer,
        kAdmin,
        kAction,
        kAuthor,
        kKindCount
    };
    static constexpr std::int32_t kPlayerTabId = 11001;
    static constexpr std::int32_t kDisablePopUpId = 40173;
    static constexpr std::int32_t kSwitchId = 40174;
    static constexpr std::uint32_t kBlack = 0xFF000000u;

    CChatSettingsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                       const zad::base::CStringUtf8& nodePath);
    ~CChatSettingsPanel() override;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    bool applyOptions() override;

    void onCheck(Poker::scl::ICheckBox*) override {}
    void onClick(Poker::scl::IButton* button) override;
    void onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index) override;

    // The list text of a value: the skin's text under "dlg.options.chat-settings." + prefix + the
    // value in lower case with blanks as "-", else the value itself.
    zad::base::CStringUtf8 localizedItemText(const zad::base::CStringUtf8& value,
                                             const zad::base::CStringUtf8& prefix) const;
    // Selects the tab and shows that kind's lists and preview only.
    void showTab(std::int32_t id);

    Poker::scl::CWidgetComboBox& sizeList(Kind kind) const { return *m_sizeLists[kind]; }
    Poker::scl::CWidgetComboBox& weightList(Kind kind) const { return *m_weightLists[kind]; }
    Poker::scl::CWidgetComboBox& colorList(Kind kind) const { return *m_colorLists[kind]; }
    Poker::scl::CWidgetEdit& preview(Kind kind) const { return *m_previews[kind]; }
    Poker::scl::CWidgetButton& tab(Kind kind) const { return *m_tabButtons[kind]; }
    Poker::scl::CWidgetStatic& label(Kind kind) const { return *m_labels[kind]; }
    // 0 pop-up, 1 dealer, 2 message times, 3 emoticons, 4 hide players' messages.
    Poker::scl::CWidgetCheckBox& switchBox(int index) const { return *m_switches[index]; }
    Poker::scl::CButtonGroup& tabs() noexcept { return m_tabGroup; }

private:
    void setupSelectColorItem(Kind kind);
    void loadMessageStyle(Kind kind);
    void applyTextSize(Kind kind, std::int64_t size);
    void applyTextWeight(Kind kind, std::int64_t weight);
    void onColorSelected(Kind kind, std::int32_t index);
    void applyColor(Kind kind, std::uint32_t colour);
    void chooseCustomColor(Kind kind, std::int32_t index);
    // The stored colour of a kind: its key, or the player's colour to the game options.
    void storeColor(Kind kind, std::uint32_t colour);
    // The preview's font changed by `change`, given back, and the sample text written again.
    template <typename Change>
    void updatePreview(Kind kind, Change change);
    bool colorsAllowed();

    std::map<std::int32_t, zad::base::CStringUtf8> m_sizes;
    std::map<std::int32_t, zad::base::CStringUtf8> m_weights;
    std::map<std::uint32_t, zad::base::CStringUtf8> m_colors;
    zad::base::CStringUtf8 m_sample;

    std::unique_ptr<Poker::scl::CWidgetStatic> m_customLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_labels[kKindCount];
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_switches[5];
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_sizeLists[kKindCount];
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_weightLists[kKindCount];
    std::unique_ptr<Poker::scl::CWidgetComboBox> m_colorLists[kKindCount];
    std::unique_ptr<Poker::scl::CWidgetEdit> m_previews[kKindCount];
    std::unique_ptr<Poker::scl::CWidgetButton> m_tabButtons[kKindCount];
    Poker::scl::CButtonGroup m_tabGroup;
};

}  // namespace Poker::forms
