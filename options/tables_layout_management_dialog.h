#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/grid_events.h"

namespace Poker::cc
{
class CTableLayoutEdits;
}

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetCheckBox;
}  // namespace Poker::scl

namespace Poker::forms
{

// The modal dialog that lists the player's saved tables layouts in a grid and applies, renames
// or deletes the selected one. Each row carries a radio box: the current layout's is checked when
// the dialog opens, and choosing a row checks only its box. The table window's layout menu builds
// it on its stack over the application's layouts and runs it over the table window. A rename that
// would replace another saved layout is asked first; a logout closes the dialog with 0. Qt
// Widgets only; GUI thread.
class CTablesLayoutManagementDialog : public Poker::gui::CWidgetPokerDialog,
                                      public Poker::scl::IButtonEvents,
                                      public Poker::scl::ICheckBoxEvents,
                                      public Poker::scl::IGridEvents
{
public:
    static constexpr std::int32_t kGridId = 11501;
    static constexpr std::int32_t kApplyId = 11502;
    static constexpr std::int32_t kRenameId = 11503;
    static constexpr std::int32_t kDeleteId = 11504;
    static constexpr std::int32_t kRadioId = 11505;
    static constexpr std::int32_t kCloseId = 0;
    static constexpr const char* kNode = "/tables_layout_management";

    // Lists the layouts at once.
    CTablesLayoutManagementDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  Poker::gui::CPokerDialogsHolder* holder, Poker::cc::CTableLayoutEdits& layouts);
    ~CTablesLayoutManagementDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void setupControls() override;
    void initDialog() override;
    // Apply, rename and delete are enabled exactly while a row is selected.
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onClose(std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override { (void)grid; return true; }
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    // Layout names are the player's own texts: never markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    // Loads the layout of the selected row and closes with 11502.
    void applyLayout();
    // Asks for the new name of the selected layout and renames it.
    void renameLayout();
    // Removes the selected layout at once.
    void deleteLayout();

    const std::vector<zad::base::CStringUtf8>& layoutNames() const noexcept { return m_layoutNames; }
    Poker::scl::CGrid* grid() const noexcept { return m_layoutsGrid.get(); }
    // The radio box of a row, null when there is none.
    Poker::scl::CWidgetCheckBox* radioButton(std::int32_t row) const;
    Poker::scl::CWidgetButton* applyButton() const noexcept { return m_applyButton.get(); }
    Poker::scl::CWidgetButton* renameButton() const noexcept { return m_renameButton.get(); }
    Poker::scl::CWidgetButton* deleteButton() const noexcept { return m_deleteButton.get(); }
    Poker::scl::CWidgetButton* closeButton() const noexcept { return m_closeButton.get(); }

protected:
    // The new name of a layout: the rename-mode name dialog over this one; false when cancelled.
    virtual bool askNewName(const zad::base::CStringUtf8& oldName, zad::base::CStringUtf8& newName);

private:
    void rebuildRadioButtons();
    void checkRadioButton(std::int32_t row);
    void reloadNames();
    zad::base::CStringUtf8 selectedName() const;

    Poker::cc::CTableLayoutEdits& m_edits;
    std::vector<zad::base::CStringUtf8> m_layoutNames;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_radioButtons;
    std::unique_ptr<Poker::scl::CGrid> m_layoutsGrid;
    std::unique_ptr<Poker::scl::CWidgetButton> m_applyButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_renameButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_deleteButton;
    std::unique_ptr<Poker::scl::CWidgetButton> m_closeButton;
};

}  // namespace Poker::forms
