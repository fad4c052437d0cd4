#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/table_hot_keys.h"
#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/edit.h"

namespace Poker::scl
{
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The hot keys page of the options dialog (node "/options/hot-keys-panel"): table hot keys on or
// off, the auto-bet switch, and the key of each table action, of the bet amount up and down, of
// tiling and cascading the tables and, when the skin has its edit, of the extra entry. No two
// keys may be the same. The options dialog offers it only to a logged-in player. One page exists
// at a time (createHotKeysPage). Qt Widgets only.
class CHotKeysDialog : public COptionsDialogPage,
                       public Poker::scl::IButtonEvents,
                       public Poker::scl::ICheckBoxEvents,
                       public Poker::scl::IEditEvents
{
public:
    static constexpr std::int32_t kUseHotKeysId = 13001;
    static constexpr std::int32_t kUseAutoBetId = 13002;
    static constexpr std::int32_t kCheckKeyId = 13003;
    static constexpr std::int32_t kFoldKeyId = 13004;
    static constexpr std::int32_t kBetKeyId = 13005;
    static constexpr std::int32_t kCallKeyId = 13006;
    static constexpr std::int32_t kAllInKeyId = 13007;
    static constexpr std::int32_t kIncrementKeyId = 13008;
    static constexpr std::int32_t kDecrementKeyId = 13009;
    static constexpr std::int32_t kTileKeyId = 13010;
    static constexpr std::int32_t kCascadeKeyId = 13011;
    static constexpr std::int32_t kExtraEntryKeyId = 13013;
    // The capture mode's option words: the bet amount keys also take the arrow keys' repeat.
    static constexpr std::int32_t kKeyClasses = 18;
    static constexpr std::int32_t kBetAmountKeyClasses = 26;

    CHotKeysDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                   const zad::base::CStringUtf8& nodePath);
    ~CHotKeysDialog() override;

    // The one page, or null.
    static CHotKeysDialog* instance() noexcept;

    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    bool exchangeDialogData(bool save) override;
    void updateCaption() override;
    bool applyOptions() override;

    void onClick(Poker::scl::IButton*) override {}
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onChange(Poker::scl::IEdit* edit) override;

    // Every pair of key edits compared in list order, byte for byte; at the first equal pair
    // (two empty edits too) an error box, the focus on the later edit, and false.
    bool checkDuplicateKeys();

    const Poker::gui::CTableHotKeys& workingCopy() const noexcept { return m_hotKeys; }
    Poker::scl::CWidgetEdit* keyEdit(std::int32_t id) const;
    Poker::scl::CWidgetCheckBox* checkBox(std::int32_t id) const;
    // The key edits in the order they are compared.
    const std::vector<Poker::scl::CWidgetEdit*>& keyEdits() const noexcept { return m_keyEdits; }

protected:
    void applyOnClose() override;

private:
    zad::base::CStringUtf8* keyField(std::int32_t id);
    // The application's current record with this page's fields in place of its own.
    Poker::gui::CTableHotKeys mergedRecord() const;
    void writeOptions();

    Poker::gui::CTableHotKeys m_hotKeys;
    std::vector<Poker::scl::CWidgetEdit*> m_keyEdits;
    // While the page fills its edits, their changes are not checked.
    bool m_filling = false;

    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkUseHotKeys;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_chkUseAutoBet;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_labels;
    std::vector<std::unique_ptr<Poker::scl::CWidgetStatic>> m_dividers;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stExtraEntry;
    // 13003 to 13011, then 13013.
    std::vector<std::unique_ptr<Poker::scl::CWidgetEdit>> m_edits;
};

// The existing hot keys page, or a new one with the application object's data model and pump.
CHotKeysDialog* createHotKeysPage(const zad::base::CStringUtf8& nodePath);

}  // namespace Poker::forms
