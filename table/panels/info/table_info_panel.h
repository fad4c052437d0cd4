#pragma once

#include <cstdint>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/touched_list_view.h"
#include "table/panels/info/info_rows.h"

namespace Poker::forms
{

class IInfoPanelOwner;

// The table's rules as label and value rows: its name, a mixed game's games, the game and its
// limit, the rake with a link to the room's rake page, the buy-in limits and stakes (or the point
// cost and limit of Chinese poker and rummy tables), run it twice, straddle and rabbit hunting.
// Values are read when the list fills a cell; which rows exist changes only at a rebuild. Its
// skin is the table skin of its table. GUI thread.
class ITableInfoPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static ITableInfoPanel* createInstance(IInfoPanelOwner* owner);

    explicit ITableInfoPanel(IInfoPanelOwner* owner);
    ~ITableInfoPanel() override;

    void rebuildRows();
    std::vector<zad::base::CStringUtf8> rowKeys() const;
    // The row's cell as the list would show it: the row's template prepared, then filled.
    Poker::scl::CTouchedListViewCellData cellOf(std::int32_t row);

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    // The row's click, then the selection cleared.
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    // The close button hides the panel.
    void onClick(Poker::scl::IButton* button) override;

    zad::base::CStringUtf8 skinNode();
    Poker::scl::ITouchedListView* list() const { return m_controls.list.get(); }
    Poker::scl::IStatic* textBackground() const { return m_controls.textBg.get(); }
    Poker::scl::IButton* closeButton() const { return m_controls.closeButton.get(); }
    Poker::gui::CResLoader* tableResLoader() const;
    CStringBundleHolder* tableSkinStrings() const;

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    // A press outside the text background hides the panel.
    bool handlePress(const Poker::scl::CPoint& point);

    IInfoPanelOwner* m_owner;
    CInfoPanelControls m_controls;
    std::vector<CInfoRow> m_rows;

private:
    void appendMixedRows(const zad::base::CStringUtf8& name);
    zad::base::CStringUtf8 text(const char* key);
    bool has(const char* key);
    zad::base::CStringUtf8 amount(std::int64_t value);
    void openRakePage();
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableInfoPanelImpl : public B, public ITableInfoPanel
{
public:
    CTableInfoPanelImpl(IInfoPanelOwner* owner, Poker::cdm::CClientDataModel* model,
                        Poker::cc::INotificationFeed* feed, Poker::gui::CPokerDialogsHolder* holder)
        : B(model, feed, holder, true), ITableInfoPanel(owner)
    {
        m_controls.create(B::kind(), this, this);
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CTableInfoPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "table_info_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table.table-info.label-text");
    }
    Poker::gui::CResLoader& getResLoader() override
    {
        Poker::gui::CResLoader* loader = tableResLoader();
        return loader != nullptr ? *loader : B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        CStringBundleHolder* strings = tableSkinStrings();
        return strings != nullptr ? *strings : B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        m_controls.setup(*this, skinNode(), true, B::m_captionStatic);
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITableInfoPanel::updateCaption",
                               [&]
                               {
                                   rebuildRows();
                                   m_controls.refreshList();
                               });
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        if (!handlePress(point))
            B::onMouseDown(point, left, right);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
};

}  // namespace Poker::forms
