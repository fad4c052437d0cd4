#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "protocol/evaluator/poker_combination.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CTableGraphicsDataBase;
}  // namespace Poker::gui

namespace Poker::forms
{

// The ranking of poker hands over a table window: ten rows from royal flush to high card, each
// with the combination's name and a picture of one or two example hands whose cards outside the
// combination are faded. Empty at Chinese-poker, rummy and draw-lowball tables. Opened and
// closed by the window's combinations-help toggle; a press outside its text or its close button
// hides it. Skin, texts and card pictures are the owner window's. GUI thread.
class ITableCombinationsHelpPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    // One row: its text key and its example hands.
    struct CRow
    {
        zad::base::CStringUtf8 key;
        std::vector<CPokerCombination> examples;
    };

    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other. The
    // owner, its game data and its drawing data outlive the panel.
    static ITableCombinationsHelpPanel* createInstance(Poker::gui::IPokerDialog& owner,
                                                       const Poker::gui::CGameDataHelperBase* gameData,
                                                       const Poker::gui::CTableGraphicsDataBase* drawing);

    ITableCombinationsHelpPanel(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
                                const Poker::gui::CTableGraphicsDataBase* drawing);
    ~ITableCombinationsHelpPanel() override;

    void buildRows();
    const std::vector<CRow>& rows() const { return m_rows; }
    // The example hands' picture of a row as fillCell draws it, for the given template.
    Poker::scl::CImage rowPicture(std::size_t row, const Poker::scl::CTouchedListViewSubCell& layout) const;

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    // Any button hides the panel with its control id.
    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::ITouchedListView* list() const { return m_list.get(); }
    Poker::scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    Poker::scl::IButton* closeButton() const { return m_btnClose.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    zad::base::CStringUtf8 skinNode() const;
    void createControls(std::int32_t kind);
    void setupHelpControls(Poker::scl::IStatic* caption);
    // A press outside the text background hides the panel with 0; true when handled.
    bool handlePress(const Poker::scl::CPoint& point);

    Poker::gui::IPokerDialog& m_owner;
    const Poker::gui::CGameDataHelperBase* m_gameData;
    const Poker::gui::CTableGraphicsDataBase* m_drawing;
    std::vector<CRow> m_rows;
    std::unique_ptr<Poker::scl::IStatic> m_stTextBg;
    std::unique_ptr<Poker::scl::ITouchedListView> m_list;
    std::unique_ptr<Poker::scl::IButton> m_btnClose;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableCombinationsHelpPanelImpl : public B, public ITableCombinationsHelpPanel
{
public:
    CTableCombinationsHelpPanelImpl(Poker::gui::IPokerDialog& owner, const Poker::gui::CGameDataHelperBase* gameData,
                                    const Poker::gui::CTableGraphicsDataBase* drawing)
        : B(owner.sink().dataModel(), owner.sink().pump(), dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner),
            true),
          ITableCombinationsHelpPanel(owner, gameData, drawing)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "table_combinations_help_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table.combinations-help.caption");
    }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupHelpControls(B::m_captionStatic);
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableCombinationsHelpPanel::initDialog", [&] { buildRows(); });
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
