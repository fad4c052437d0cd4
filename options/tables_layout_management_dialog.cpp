/*
 * Lists the saved table layouts in a grid with a radio box on each row, and applies, renames or
 * deletes the chosen one. A row number indexes both m_layoutNames and m_radioButtons, so after the
 * names are reloaded or sorted the boxes have to be rebuilt, which onRefreshEnd does. A choice
 * made through a box or through the grid ends in onSelChange, which sets the boxes and enables the
 * action buttons. Those buttons take the name from the selected row, work through m_edits, and
 * reload the list after a successful rename or removal.
 */
#include "options/tables_layout_management_dialog.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include "app/table_layout_edits.h"
#include "app/table_layouts.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "options/tables_layout_name_dialog.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kLayoutManagementButtonFlags = 11;
constexpr std::uint32_t kLayoutManagementRadioFlags = 256;

// UTF-8 texts in the order of their bytes.
bool bytesBefore(const CStringUtf8& a, const CStringUtf8& b)
{
    // The shared length is compared first and the size only breaks a tie: "ab" comes before "abc".
    // Bytes compare as unsigned numbers, so "B" (0x42) precedes "a" (0x61), and non-ASCII letters
    // follow all ASCII ones.
    const std::size_t common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.c_str(), b.c_str(), common);
    return order != 0 ? order < 0 : a.size() < b.size();
}

}  // namespace

// The names are loaded during construction, so the grid finds its rows ready when it first asks
// for them. The edits object belongs to the opener and is shared, not copied, by the work done
// here.
CTablesLayoutManagementDialog::CTablesLayoutManagementDialog(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             Poker::gui::CPokerDialogsHolder* holder,
                                                             Poker::cc::CTableLayoutEdits& layouts)
    : CWidgetPokerDialog(model, pump, holder, true),
      m_edits(layouts),
      m_layoutNames(layouts.layouts().loadTablesLayouts()),
      m_layoutsGrid(std::make_unique<Poker::scl::CGrid>(this)),
      m_applyButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_renameButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_deleteButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_closeButton(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The opener owns the dialog: it lives on the opener's stack.
    setAutoDelete(false);
}

CTablesLayoutManagementDialog::~CTablesLayoutManagementDialog()
{
    // The boxes live in the grid's cells: they go before the grid's window.
    m_radioButtons.clear();
    if (m_layoutsGrid->isValid())
        m_layoutsGrid->destroyWindow();
}

CStringUtf8 CTablesLayoutManagementDialog::getCaptionText() const
{
    return getString("dlg.tables-layout-management.caption");
}

void CTablesLayoutManagementDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getCaptionText());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    struct Button
    {
        Poker::scl::CWidgetButton& button;
        std::int32_t id;
        const char* node;
        const char* text;
    };
    // The ids given here are the ones onClick switches on, and each node is a suffix to the
    // dialog's own skin node.
    const Button buttons[] = {
        {*m_closeButton, kCloseId, "/button-close", "common-string.button.close"},
        {*m_applyButton, kApplyId, "/button-apply", "dlg.tables-layout-management.btn-apply"},
        {*m_renameButton, kRenameId, "/button-rename", "dlg.tables-layout-management.btn-rename"},
        {*m_deleteButton, kDeleteId, "/button-delete", "dlg.tables-layout-management.btn-delete"},
    };
    for (const Button& button : buttons)
        loader.applyButtonProperties(this, button.id, node + button.node, kLayoutManagementButtonFlags, getString(button.text),
                                     button.button, CStringUtf8(), true);
    loader.applyListProperties(this, kGridId, node + "/grid-layouts", 0, *m_layoutsGrid);
    localizeGridCaptions("dlg.tables-layout-management.grid-layouts.hdr.", *m_layoutsGrid);
    // Names are the only column sortRows can order by, so the list starts with them, ascending.
    m_layoutsGrid->setSortColumn("name", true);
}

void CTablesLayoutManagementDialog::initDialog()
{
    // The flag turns true only if the base initDialog ran to its end. After a reported error, or
    // when the window is already gone, the steps below would work on controls that may not exist.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    updateCaption();
    // The current layout is marked without selecting its row: the buttons wait for a choice.
    const CStringUtf8 current = m_edits.layouts().currentLayoutName();
    // The loop is bounded by both sizes because rebuildRadioButtons can return early and leave no
    // boxes at all. An empty current name marks no row.
    for (std::size_t row = 0; row < m_layoutNames.size() && row < m_radioButtons.size(); ++row)
        if (!current.empty() && m_layoutNames[row] == current && m_radioButtons[row]->isValid())
            m_radioButtons[row]->setChecked(true, false);
    if (m_layoutsGrid->isValid())
        m_layoutsGrid->setFocus();
}

void CTablesLayoutManagementDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    // Besides the caption this keeps the buttons in step with the selection, so it has to run
    // after each change of selection or rows. The close button is left out because it needs no
    // chosen layout.
    const bool selected = m_layoutsGrid->isValid() && m_layoutsGrid->selectedRow() >= 0;
    for (Poker::scl::CWidgetButton* button : {m_applyButton.get(), m_renameButton.get(), m_deleteButton.get()})
        if (button->isValid())
            button->setEnabled(selected);
}

void CTablesLayoutManagementDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    zad::base::callGuarded("CTablesLayoutManagementDialog::handleNotification", [&] {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // A player change that leaves nobody logged in closes the dialog with result 0. The close
        // is posted, so the base class below still receives this notification first.
        if (notification.type() == Poker::cdm::NTPlayerChanged && model != nullptr && !model->loginState().isLoggedIn())
            postClose(0);
    });
    CWidgetPokerDialog::handleNotification(notification);
}

void CTablesLayoutManagementDialog::onClose(std::int32_t result)
{
    // Released before the base class handles the close, in the same order as in the destructor.
    // radioButton() answers null for every row until boxes are built again.
    m_radioButtons.clear();
    CWidgetPokerDialog::onClose(result);
}

void CTablesLayoutManagementDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTablesLayoutManagementDialog::onClick", [&] {
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kApplyId:
            applyLayout();
            break;
        case kRenameId:
            renameLayout();
            break;
        case kDeleteId:
            deleteLayout();
            break;
        default:
            break;
        }
    });
}

void CTablesLayoutManagementDialog::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded("CTablesLayoutManagementDialog::onCheck", [&] {
        for (std::size_t row = 0; row < m_radioButtons.size(); ++row)
        {
            // The sender is recognised by its address, and its place in the vector is its row.
            if (m_radioButtons[row].get() != checkBox)
                continue;
            checkRadioButton(static_cast<std::int32_t>(row));
            // The grid tells nothing of a selection made here: the change runs as the user's.
            const std::int32_t old = m_layoutsGrid->selectedRow();
            // The former row was read first because this call replaces it. onSelChange then sets
            // the same boxes once more, which changes nothing, and enables the action buttons.
            m_layoutsGrid->selectRow(static_cast<std::int32_t>(row));
            onSelChange(*m_layoutsGrid, static_cast<std::int32_t>(row), old);
            return;
        }
    });
}

std::int32_t CTablesLayoutManagementDialog::getRowCount(Poker::scl::CGrid& grid)
{
    (void)grid;
    return static_cast<std::int32_t>(m_layoutNames.size());
}

CStringUtf8 CTablesLayoutManagementDialog::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                       const CStringUtf8& column)
{
    // The radio-button column gets an empty text too, since its cells are filled by widgets.
    if (grid.controlId() != kGridId || column != "name" || row < 0
        || static_cast<std::size_t>(row) >= m_layoutNames.size())
        return CStringUtf8();
    return m_layoutNames[static_cast<std::size_t>(row)];
}

bool CTablesLayoutManagementDialog::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    (void)grid;
    (void)row;
    (void)column;
    return false;
}

void CTablesLayoutManagementDialog::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    // Another column leaves the names in their present order; the indicator is hidden so that it
    // does not claim a sorting that never took place.
    if (column != "name")
    {
        grid.setSortIndicatorShown(false);
        grid.clearSelection();
        return;
    }
    grid.setSortIndicatorShown(true);
    // The rows change places: a selection kept by its row number would name another layout.
    grid.clearSelection();
    // Descending order swaps the arguments instead of negating the result: a negated comparison
    // would be true for equal names, which std::stable_sort does not allow. For the pair "b", "a"
    // the swapped call asks whether "a" is before "b", so "b" goes first. The boxes are not moved
    // along with the names.
    std::stable_sort(m_layoutNames.begin(), m_layoutNames.end(),
                     [ascending](const CStringUtf8& a, const CStringUtf8& b)
                     { return ascending ? bytesBefore(a, b) : bytesBefore(b, a); });
}

void CTablesLayoutManagementDialog::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    (void)grid;
    (void)oldRow;
    zad::base::callGuarded("CTablesLayoutManagementDialog::onSelChange", [&] {
        checkRadioButton(newRow);
        updateCaption();
    });
}

void CTablesLayoutManagementDialog::onRefreshEnd(Poker::scl::CGrid& grid)
{
    (void)grid;
    zad::base::callGuarded("CTablesLayoutManagementDialog::onRefreshEnd", [&] {
        // Boxes belong to rows, so a refresh calls for a new set. The buttons follow because the
        // selection may have been cleared on the way.
        rebuildRadioButtons();
        updateCaption();
    });
}

void CTablesLayoutManagementDialog::rebuildRadioButtons()
{
    // Emptied before the checks below, so an early return leaves no boxes that stand for former
    // rows.
    m_radioButtons.clear();
    Poker::scl::QtCustomTableView* view = m_layoutsGrid->tableView();
    const std::int32_t column = m_layoutsGrid->columnIndex("radio-button");
    if (view == nullptr || m_layoutsGrid->model() == nullptr)
        return;
    Poker::gui::CResLoader& loader = getResLoader();
    for (std::size_t row = 0; row < m_layoutNames.size(); ++row)
    {
        // A box is made and stored even when there is no radio-button column or inner button to
        // place, so the vector keeps one entry per name and its index stays equal to the row.
        auto box = std::make_unique<Poker::scl::CWidgetCheckBox>(this);
        loader.applyCheckBoxProperties(this, kRadioId, getSkinNodeName() + "/chk-radio-button", kLayoutManagementRadioFlags,
                                       CStringUtf8(), *box);
        QAbstractButton* button = box->button();
        if (button != nullptr && column >= 0)
        {
            // The cell's widget centres the box and keeps at least its picture's size.
            auto* cell = new QWidget();
            auto* layout = new QGridLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            // Held at its picture's size: a box that took the cell's width would draw at its left.
            button->setFixedSize(button->size());
            // The layout makes the cell the button's parent, and setIndexWidget gives the cell to
            // the view, so neither needs deleting here.
            layout->addWidget(button, 0, 0, Qt::AlignCenter);
            cell->setMinimumSize(button->size());
            view->setIndexWidget(m_layoutsGrid->model()->index(static_cast<int>(row), column), cell);
            // A box alone in its cell unchecks when clicked while checked (the current layout's):
            // the click still chooses its row, as a click on an unchecked box does.
            Poker::scl::ICheckBox* chosen = box.get();
            // The button is also the context object, so the connection ends with it. The raw
            // pointer stays good after the box is moved into the vector, because moving a
            // unique_ptr leaves its object in place. Clicking the checked box of row 2 arrives
            // with checked false, and onCheck checks it again and selects row 2.
            QObject::connect(button, &QAbstractButton::clicked, button, [this, chosen](bool checked) {
                if (!checked)
                    onCheck(chosen);
            });
        }
        m_radioButtons.push_back(std::move(box));
    }
}

void CTablesLayoutManagementDialog::checkRadioButton(std::int32_t row)
{
    // Goes over all boxes so that at most one stays checked: row 1 of three gives off, on, off. A
    // row of -1 matches none and unchecks them all.
    for (std::size_t index = 0; index < m_radioButtons.size(); ++index)
        if (m_radioButtons[index]->isValid())
            m_radioButtons[index]->setChecked(static_cast<std::int32_t>(index) == row, false);
}

Poker::scl::CWidgetCheckBox* CTablesLayoutManagementDialog::radioButton(std::int32_t row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_radioButtons.size())
        return nullptr;
    return m_radioButtons[static_cast<std::size_t>(row)].get();
}

CStringUtf8 CTablesLayoutManagementDialog::selectedName() const
{
    // The empty text stands for "no choice", and the three actions return on it. The range check
    // covers a selection that lies beyond the present names.
    const std::int32_t row = m_layoutsGrid->isValid() ? m_layoutsGrid->selectedRow() : -1;
    if (row < 0 || static_cast<std::size_t>(row) >= m_layoutNames.size())
        return CStringUtf8();
    return m_layoutNames[static_cast<std::size_t>(row)];
}

void CTablesLayoutManagementDialog::reloadNames()
{
    // Loading replaces the sorted names with the stored sequence, hence the resort. The selection
    // is dropped first because its row number may now mean another layout, and updateCaption then
    // disables the action buttons.
    m_layoutNames = m_edits.layouts().loadTablesLayouts();
    m_layoutsGrid->clearSelection();
    m_layoutsGrid->resort();
    updateCaption();
}

void CTablesLayoutManagementDialog::applyLayout()
{
    const CStringUtf8 name = selectedName();
    if (name.empty())
        return;
    m_edits.layouts().loadTablePlacement(name);
    // Closing comes after the placement has been loaded, with the button's id as the dialog's
    // result.
    postClose(kApplyId);
}

bool CTablesLayoutManagementDialog::askNewName(const CStringUtf8& oldName, CStringUtf8& newName)
{
    CTablesLayoutNameDialog dialog(sink().dataModel(), sink().pump(), holder(), true);
    dialog.setLayoutName(oldName);
    // Only 1 counts as confirmed; otherwise newName is left as it was. The old name is filled in
    // beforehand so the player can edit it.
    if (dialog.runModal(this, true) != 1)
        return false;
    newName = dialog.layoutName();
    return true;
}

void CTablesLayoutManagementDialog::renameLayout()
{
    const CStringUtf8 oldName = selectedName();
    // oldName is a copy taken before the prompt, so later changes to the rows cannot switch the
    // layout being renamed. The stored list is read afresh, and if it is empty there is nothing to
    // rename.
    if (oldName.empty() || m_edits.layouts().loadTablesLayouts().empty())
        return;
    CStringUtf8 newName;
    // The window is tested again after the prompt because it may have closed while the modal
    // dialog ran, for example through the logout handling in handleNotification.
    if (!askNewName(oldName, newName) || !isValid())
        return;
    // The unchanged name is no rename; another saved layout is replaced only when the player says so.
    if (newName == oldName)
        return;
    if (m_edits.hasTableLayout(newName)
        && !askQuestion(getString("dlg.tables-layout-management.msg-replace-layout"), getCaptionText()))
        return;
    // When the rename does not succeed, the list and the selection stay as they are.
    if (m_edits.renameTableLayout(oldName, newName))
        reloadNames();
}

void CTablesLayoutManagementDialog::deleteLayout()
{
    const CStringUtf8 name = selectedName();
    if (name.empty())
        return;
    // The name is taken out of the store first and the grid is reloaded from there, so the rows
    // show what is really saved; a failed removal changes nothing on screen.
    if (m_edits.removeTableLayout(name))
        reloadNames();
}

}  // namespace Poker::forms
