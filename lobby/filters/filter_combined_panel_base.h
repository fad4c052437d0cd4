#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "gui/poker_dialog_bases.h"
#include "lobby/filters/filter_panel.h"
#include "scl/image_list.h"
#include "scl/touched_list_view.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
class CWidgetTouchedListView;
}  // namespace Poker::scl

namespace Poker::forms
{

// The base of the expandable filter bars (cash tables, tournaments, hand history): a game-type
// list and a stakes list drawn as check-box rows, which the player folds away with the collapse
// button and back with the expand button; the expanded state is remembered under
// "Lobby/FiltersVisibility/<first word of the node>". A click on a row edits the filter model,
// saves it, posts notification 64 (cash tables) or 65 (tournaments) and reports the change to the
// lobby as a deferred call; a fold or unfold ends with the size-changed callback. The lobby
// supplies both callbacks. Qt Widgets only; GUI thread.
class CFilterCombinedPanelBase : public IFilterPanel,
                                 public Poker::gui::CWidgetPokerPanel,
                                 public Poker::scl::ITouchedListViewEvents
{
public:
    using SizeChanged = std::function<void(IFilterPanel*)>;

    static constexpr std::int32_t kGameTypeListId = 10001;
    static constexpr std::int32_t kStakesListId = 10002;

    CFilterCombinedPanelBase(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             FilterChanged onFilterChanged, SizeChanged onSizeChanged);
    ~CFilterCombinedPanelBase() override;

    // The remembered expanded state; true when nothing is kept.
    bool loadVisibility() const;

    // "dlg.tournaments-filter-panel." for a tournaments model, else "dlg.tables-filter-panel.";
    // the stakes list's "dlg.tournament-buy-in-panel." or "dlg.table-blinds-panel.". Decided
    // from the model at each call.
    zad::base::CStringUtf8 keyPrefix() const;
    zad::base::CStringUtf8 stakesKeyPrefix() const;

    // The value a row of either list stands for (0 the all row); -1 past the end.
    std::int32_t gameTypeOfRow(std::int32_t row) const;
    static std::int32_t stakeClassOfRow(std::int32_t row);

    // IPokerDialog
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    void onSectionToggled(bool collapsed) override;

    // IFilterPanel
    void updateFromFilter() override;
    void onClick(Poker::scl::IButton* button) override;

    // ITouchedListViewEvents
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

    Poker::scl::CWidgetButton* expandButton() const noexcept { return m_expand.get(); }
    Poker::scl::CWidgetButton* collapseButton() const noexcept { return m_collapse.get(); }
    Poker::scl::CWidgetStatic* gameTypeCaption() const noexcept { return m_gameTypeCaption.get(); }
    Poker::scl::CWidgetTouchedListView* gameTypeList() const noexcept { return m_gameTypeList.get(); }
    Poker::scl::CWidgetStatic* stakesCaption() const noexcept { return m_stakesCaption.get(); }
    Poker::scl::CWidgetTouchedListView* stakesList() const noexcept { return m_stakesList.get(); }
    Poker::scl::CWidgetStatic* bottomAnchor() const noexcept { return m_bottomAnchor.get(); }
    const Poker::scl::CImageList& checkImages() const noexcept { return m_checkImages; }

protected:
    // A list that folds with the section and the caption above it (names below the bar's node).
    struct CFoldingList
    {
        Poker::scl::CWidgetTouchedListView* list;
        std::int32_t id;
        const char* listName;
        Poker::scl::CWidgetStatic* caption;
        const char* captionName;
        zad::base::CStringUtf8 captionKey;
    };
    using ListSkinned = std::function<void(Poker::scl::CWidgetTouchedListView*)>;
    // Skins the list where its node exists (then tells `listSkinned`), and its caption while the
    // list has a window; a caption without its list goes.
    void skinFoldingList(const CFoldingList& part, const ListSkinned& listSkinned = ListSkinned());
    // Adds the caption (where it folds) and the list (where it has a window) to the section;
    // true when either went in.
    bool addFoldingList(const CFoldingList& part);
    // A bar's own lists after the base's: skinned, added, and the section, where they went in,
    // anchored again above the bottom anchor with its offset renewed.
    void setupFoldingLists(std::initializer_list<CFoldingList> parts,
                           const ListSkinned& listSkinned = ListSkinned());
    // Repaints every row of each list that has a window.
    static void refreshLists(std::initializer_list<Poker::scl::CWidgetTouchedListView*> lists);
    // Shows each caption while its list has a window and is shown.
    static void showCaptionsWithLists(
        std::initializer_list<std::pair<Poker::scl::CWidgetStatic*, Poker::scl::CWidgetTouchedListView*>> pairs);

    // Marks a row's text and check picture; used by the bars' own lists too.
    void markRow(Poker::scl::ITouchedListView* list, bool marked, Poker::scl::CTouchedListViewCellData& data) const;
    // Saves the model with its advanced flag, reports it (deferred) and posts 64 or 65.
    void commitFilterChange();

    SizeChanged m_onSizeChanged;

    // A list's caption stands below the collapse button (or there is none): it folds too.
    bool captionFolds(Poker::scl::IWindow* caption) const;

private:
    std::int32_t gameTypeRowCount() const;

    std::unique_ptr<Poker::scl::CWidgetButton> m_expand;
    std::unique_ptr<Poker::scl::CWidgetButton> m_collapse;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameTypeCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_gameTypeList;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_stakesCaption;
    std::unique_ptr<Poker::scl::CWidgetTouchedListView> m_stakesList;
    Poker::scl::CImageList m_checkImages;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_bottomAnchor;
};

}  // namespace Poker::forms
