#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialogs_holder.h"
#include "options/options_dialog_page.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/list_box_events.h"

namespace Poker::scl
{
class CListBox;
class IProgressBar;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The table themes page of the options dialog: the table skin and felt (numbered radio boxes),
// the table background, card faces and card backs (numbered buttons that pop up a one-kind
// chooser, or an embedded chooser where the skin has no first button), the five picks layered in
// a preview, whether they apply to the owner table only or to all tables, two table display
// options, and the installed client skins with the current and the incomplete ones marked. One
// page lives per owner table (0: none); OK loads the picks and tells the tables (notification 5).
// Qt Widgets only; GUI thread.
class CSkinsManagerDialog : public COptionsDialogPage,
                            public Poker::scl::IButtonEvents,
                            public Poker::scl::IListBoxEvents,
                            public Poker::scl::ICheckBoxEvents,
                            public Poker::gui::CPokerDialogsHolder
{
public:
    // The five kinds in the page's order; each has its controls, registry, list and key.
    enum Kind : std::int32_t
    {
        kTable = 0,
        kFelt = 1,
        kBackground = 2,
        kCardFace = 3,
        kCardBack = 4,
        kKindCount = 5,
    };
    static constexpr std::int32_t kFirstTableId = 46201;
    static constexpr std::int32_t kFirstFeltId = 46301;
    static constexpr std::int32_t kFirstBackgroundId = 46401;
    static constexpr std::int32_t kFirstCardFaceId = 46501;
    static constexpr std::int32_t kFirstCardBackId = 46601;
    static constexpr std::int32_t kClientSkinsListId = 46091;
    static constexpr std::int32_t kApplyToThisTableId = 46108;
    static constexpr std::int32_t kApplyToAllTablesId = 46109;
    static constexpr std::int32_t kCardsWithoutOverlappingId = 46110;
    static constexpr std::int32_t kHideAvatarsId = 46111;
    // Controls of one kind; the skin numbers them from 1.
    static constexpr std::int32_t kMaxKindControls = 100;
    // The data-model notification of changed skins and its "several table skin kinds" value.
    static constexpr std::int32_t kSkinsChangedNotification = 5;
    static constexpr std::int32_t kSeveralTableSkinsChanged = 2;
    // The icon cells of the client skins list.
    static constexpr std::int32_t kIconPlain = 0;
    static constexpr std::int32_t kIconCurrent = 1;
    static constexpr std::int32_t kIconIncomplete = 2;

    CSkinsManagerDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::uint32_t owner,
                        const zad::base::CStringUtf8& nodePath);
    ~CSkinsManagerDialog() override;

    // The live page of the owner, or null.
    static CSkinsManagerDialog* find(std::uint32_t owner);

    void setupControls() override;
    bool applyOptions() override;
    void onClose(std::int32_t result) override;
    void formActivated(bool active, bool isActiveForm) override;
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override;
    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    void onSelChange(Poker::scl::CListBox* listBox, std::int32_t row) override;
    void onRowClick(Poker::scl::CListBox* listBox, std::int32_t row) override;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    // Stores the two options, loads the picks into the target's managers (or every manager),
    // marks the list again and tells the tables; the picks of all tables are stored too.
    void applySkins();
    // The chooser's report: the kind's buttons show the chosen one.
    void onSkinSelected(std::int32_t skinType, std::int32_t index);
    // Every kind's pick drawn in its preview; a kind without a valid pick shows none.
    void refreshPreviews();
    void fillClientSkinsList();
    // 1 the current client skin, 2 a skin folder without "res.xml", else 0.
    std::int32_t clientSkinIconState(std::int32_t row) const;
    void uncheckChooserButtons();

    // The pick of a kind: an index into its list, or -1.
    std::int32_t selectedIndex(Kind kind) const;
    std::int32_t selectedTableSkin() const { return selectedIndex(kTable); }
    std::int32_t selectedFeltSkin() const { return selectedIndex(kFelt); }
    std::int32_t selectedBackground() const { return selectedIndex(kBackground); }
    std::int32_t selectedCardFace() const { return selectedIndex(kCardFace); }
    std::int32_t selectedCardBack() const { return selectedIndex(kCardBack); }

    std::uint32_t owner() const noexcept { return m_owner; }
    const std::vector<std::unique_ptr<Poker::scl::ICheckBox>>& tableCheckBoxes() const { return m_tableBoxes; }
    const std::vector<std::unique_ptr<Poker::scl::ICheckBox>>& feltCheckBoxes() const { return m_feltBoxes; }
    // The buttons of the background, card-face or card-back kind.
    const std::vector<std::unique_ptr<Poker::scl::IButton>>& chooserButtons(Kind kind) const;
    const std::vector<std::pair<std::int32_t, std::int32_t>>& tableDefaults() const { return m_tableDefaults; }
    Poker::scl::IStatic& preview(Kind kind) const;
    Poker::scl::CListBox& clientSkinsList() const { return *m_clientSkins; }
    Poker::scl::ICheckBox& applyToThisTable() const { return *m_applyToThisTable; }
    Poker::scl::ICheckBox& applyToAllTables() const { return *m_applyToAllTables; }
    Poker::scl::ICheckBox& cardsWithoutOverlapping() const { return *m_cardsWithoutOverlapping; }
    Poker::scl::ICheckBox& hideAvatars() const { return *m_hideAvatars; }
    // The embedded chooser of a button kind, or null.
    Poker::gui::IPokerPanel* embeddedChooser(Kind kind) const;
    Poker::gui::IPokerPanel* popupChooser() const noexcept { return m_popup; }

private:
    struct KindSpec;
    static const KindSpec& spec(Kind kind);

    // The skin-kind controls and embedded choosers of an earlier set-up gone.
    void discardKindControls();
    void setupCheckBoxes(Kind kind, std::int32_t current);
    void setupButtons(Kind kind, std::int32_t current);
    void setupFixedControls();
    // The owner's current skin of a kind, as an index into its list (-1: not listed).
    std::int32_t currentIndex(Kind kind) const;
    Poker::gui::IPokerPanel* createSkinChooser(std::int32_t skinType, std::int32_t index, bool popup);
    // Hides an open pop-up (it closes itself) and unchecks the chooser buttons.
    void hidePopup();
    void showOnlyButton(Kind kind, std::int32_t index);
    void applyTableDefaults(std::size_t tableBox);
    void resetListIcons();
    void bringOwnerToFront();
    // The error box of a handler's failure; the page stays.
    void reportError(const std::exception& error);

    std::uint32_t m_owner;
    std::int32_t m_savedClientRow = -1;
    std::unique_ptr<Poker::scl::ICheckBox> m_applyToThisTable;
    std::unique_ptr<Poker::scl::ICheckBox> m_applyToAllTables;
    std::unique_ptr<Poker::scl::ICheckBox> m_cardsWithoutOverlapping;
    std::unique_ptr<Poker::scl::ICheckBox> m_hideAvatars;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_tableBoxes;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_feltBoxes;
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_buttons[3];
    std::vector<std::pair<std::int32_t, std::int32_t>> m_tableDefaults;
    std::unique_ptr<Poker::scl::IStatic> m_previews[kKindCount];
    std::unique_ptr<Poker::scl::IStatic> m_comment;
    std::unique_ptr<Poker::scl::IStatic> m_status;
    std::unique_ptr<Poker::scl::IStatic> m_progressBackground;
    std::unique_ptr<Poker::scl::CListBox> m_clientSkins;
    std::unique_ptr<Poker::scl::IProgressBar> m_progress;
    std::vector<std::unique_ptr<Poker::scl::IStatic>> m_captions;
    Poker::gui::IPokerPanel* m_popup = nullptr;
    Poker::gui::IPokerPanel* m_embedded[3] = {nullptr, nullptr, nullptr};
};

// The page of the owner table (0: none), made on first use with the application's data model and
// pump on the node path; `parent` is not used. The caller places and shows it.
CSkinsManagerDialog* getSkinsManagerDialog(Poker::scl::IWindow* parent, std::uint32_t owner,
                                           const zad::base::CStringUtf8& nodePath);

}  // namespace Poker::forms
