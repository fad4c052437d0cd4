#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/touched_list_view.h"

namespace Poker
{
class CClientGameState;
}

namespace Poker::gui
{
class CGameDataHelperBase;
}

namespace Poker::forms
{

// The points of a Chinese-poker batch: collapsed, one row with each player's points in the latest
// hand whose results are known; expanded, one row per hand with the hand number first. Positive
// and negative points take the skin's colours. Made, placed and refreshed by the poker table
// window at Chinese-poker tables. GUI thread.
class ITableChineseHandsResultsPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kListId = 18001;
    static constexpr std::int32_t kExpandButtonId = 18002;
    static constexpr std::uint32_t kDefaultPositiveColor = 0xFF00FF00;
    static constexpr std::uint32_t kDefaultNegativeColor = 0xFF0000FF;

    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static ITableChineseHandsResultsPanel* create(Poker::gui::IPokerDialog& owner,
                                                  const Poker::gui::CGameDataHelperBase* gameData);

    ITableChineseHandsResultsPanel(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData);
    ~ITableChineseHandsResultsPanel() override;

    void refreshList();
    // Switches between the collapsed and the expanded layout (a node each).
    virtual void toggleExpanded() = 0;
    bool expanded() const noexcept { return m_expanded; }
    std::uint32_t positiveColor() const noexcept { return m_positiveColor; }
    std::uint32_t negativeColor() const noexcept { return m_negativeColor; }

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    std::int32_t getSubCellCount(Poker::scl::ITouchedListView* list) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t column, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t column,
                     const Poker::scl::CPoint& point) override;
    // The list stands under a header row naming the players of its columns.
    bool hasHeader(Poker::scl::ITouchedListView* list) override;
    void fillHeaderCell(Poker::scl::ITouchedListView* list, std::int32_t column,
                        Poker::scl::CTouchedListViewHeaderCellData& data) override;
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::ITouchedListView* resultsList() const { return m_resultsList.get(); }
    Poker::scl::IButton* expandButton() const { return m_btnExpand.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual bool panelHidden() = 0;
    zad::base::CStringUtf8 skinNode() const;
    void createControls(std::int32_t kind);
    void setupResultsControls();
    // The drawn state; null when the table has none of the poker kind.
    const Poker::CClientGameState* state() const;
    std::int32_t currentHand(const Poker::CClientGameState& state) const;
    // The flip and the re-placing from the new node; false (with the error shown and the panel
    // closed) when the new node could not be applied.
    void applyToggle(Poker::scl::IWindow* parent);

    Poker::gui::IPokerDialog& m_owner;
    const Poker::gui::CGameDataHelperBase* m_gameData;
    bool m_expanded = false;
    std::int32_t m_orientation = 0;
    std::unique_ptr<Poker::scl::ITouchedListView> m_resultsList;
    std::unique_ptr<Poker::scl::IButton> m_btnExpand;
    std::uint32_t m_positiveColor = kDefaultPositiveColor;
    std::uint32_t m_negativeColor = kDefaultNegativeColor;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableChineseHandsResultsPanelImpl : public B, public ITableChineseHandsResultsPanel
{
public:
    CTableChineseHandsResultsPanelImpl(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData)
        : B(owner.sink().dataModel(), owner.sink().pump(), owner.holder(), true),
          ITableChineseHandsResultsPanel(owner, gameData)
    {
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(&owner))
            m_orientation = form->orientation();
        createControls(B::kind());
    }
    ~CTableChineseHandsResultsPanelImpl() override
    {
        m_btnExpand.reset();
        m_resultsList.reset();
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "table_chinese_hands_results"; }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupResultsControls();
    }
    void toggleExpanded() override { applyToggle(this->parentWindow(false)); }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    bool panelHidden() override { return !this->isValid() || this->isHidden(); }
};

}  // namespace Poker::forms
