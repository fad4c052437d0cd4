// The played-games selector dialog.

#include "history/table_game_selector_dialog.h"

#include <algorithm>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "history/replay_opening.h"
#include "protocol/core/message.h"
#include "scl/grid.h"
#include "scl/widget_button.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Shows the played games of one table in a grid and opens the chosen one as a replay when the
// dialog closes with the show result. CTableGameSelectorData holds the rows; the grid asks for
// their count, texts and order through the callbacks at the end. Notifications reload the data and
// then refresh the grid, in that order, since refresh only sorts and redraws. Buttons and double
// clicks merely post a close: canClose checks the selection and onClose acts on it. One static
// pointer names the open dialog, and show re-targets that dialog while it is set.
constexpr std::uint32_t kTableGameSelectorDialogGetHandsHistory = 138;
constexpr std::uint32_t kTableGameSelectorDialogButtonFlags = 11;
const char* const kProductName = "Vantor Poker";

CTableGameSelectorDialog* g_selector = nullptr;

}  // namespace

CTableGameSelectorDialog* CTableGameSelectorDialog::instance()
{
    return g_selector;
}

CTableGameSelectorDialog* CTableGameSelectorDialog::show(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump, std::uint32_t table,
                                                         std::uint32_t entryKey, std::int32_t seatShift)
{
    // For an open dialog, `model` and `pump` are not used; it keeps those it was built with.
    if (g_selector != nullptr)
    {
        g_selector->retarget(table, entryKey, seatShift);
        return g_selector;
    }
    auto* dialog = new CTableGameSelectorDialog(model, pump, table, entryKey, seatShift);
    const Poker::scl::IWindow* window = dialog->formWindow();
    if (window == nullptr || !window->isValid())
        dialog->createTopLevel(nullptr);
    if (!dialog->isValid())
        return nullptr;
    return dialog;
}

CTableGameSelectorDialog::CTableGameSelectorDialog(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump, std::uint32_t table,
                                                   std::uint32_t entryKey, std::int32_t seatShift)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_data(model, table, entryKey, seatShift),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_chineseGrid(std::make_unique<Poker::scl::CGrid>(this)),
      m_show(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
    // The highest game id comes first, matching the sort column that initDialog later gives the
    // grid.
    m_data.sort("game_id", false);
    g_selector = this;
}

CTableGameSelectorDialog::~CTableGameSelectorDialog()
{
    // After onClose the pointer may already name a newer dialog, which must stay registered.
    if (g_selector == this)
        g_selector = nullptr;
    // The grids were given this object at construction, so their windows are destroyed here,
    // before its members go.
    for (auto* grid : {m_grid.get(), m_chineseGrid.get()})
        if (grid->isValid())
            grid->destroyWindow();
}

Poker::scl::CGrid* CTableGameSelectorDialog::grid() const
{
    // The flag alone picks the grid. setupControls clears it when the Chinese grid cannot be
    // built, and callers then get the ordinary one.
    return m_data.chineseGame() ? m_chineseGrid.get() : m_grid.get();
}

void* CTableGameSelectorDialog::requester()
{
    // A void pointer carries no type, so the cast fixes which base's address is handed out.
    // handleNotification compares a reply's requester with this same address; a cast to another
    // base could give a different one and the reply would be missed.
    return static_cast<Poker::gui::IPokerDialog*>(this);
}

CStringUtf8 CTableGameSelectorDialog::getCaptionText() const
{
    return getString("dlg.table-game-selector.caption");
}

void CTableGameSelectorDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.table-game-selector.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    if (m_data.chineseGame())
    {
        // A skin without its Chinese grid shows the ordinary one.
        try
        {
            loader.applyListProperties(this, kGridId, node + "/list-view-chinese", 0, *m_chineseGrid);
            localizeGridCaptions(kHeaderPrefix, *m_chineseGrid);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            // The error may come after the grid's window was made, so a half-built one is removed
            // before the ordinary grid takes the same control id.
            if (m_chineseGrid->isValid())
                m_chineseGrid->destroyWindow();
            m_data.setChineseGame(false);
        }
    }
    // This is a second test and not an else, because the handler above may just have cleared the
    // flag; the ordinary grid is then built in the same pass.
    if (!m_data.chineseGame())
    {
        loader.applyListProperties(this, kGridId, node + "/list-view", 0, *m_grid);
        localizeGridCaptions(kHeaderPrefix, *m_grid);
    }
    loader.applyButtonProperties(this, kShowId, node + "/button-show", kTableGameSelectorDialogButtonFlags,
                                 getString("common-string.button.view"), *m_show, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCloseId, node + "/button-cancel", kTableGameSelectorDialogButtonFlags,
                                 getString("common-string.button.close"), *m_close, CStringUtf8(), true);
}

void CTableGameSelectorDialog::initDialog()
{
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        // Reached only when the base call did not throw; otherwise the flag stays false and the
        // steps below are skipped.
        built = true;
    });
    if (!built || !isValid())
        return;
    try
    {
        Poker::scl::CGrid* list = grid();
        // Set before refresh, which sorts by the grid's current column.
        list->setSortColumn("game_id", false);
        refresh();
        if (list->isValid())
            list->setFocus();
        updateCaption();
        // The list already shows what the store holds; the server's answer reloads it through
        // handleNotification.
        requestHistory();
    }
    catch (const std::exception& error)
    {
        zad::base::callGuarded("CTableGameSelectorDialog::initDialog", [&] {
            // The exception's text serves as the key of the string to show.
            showErrorAsync(getString(CStringUtf8(error.what())), kProductName, nullptr);
            postClose(0);
        });
    }
}

void CTableGameSelectorDialog::requestHistory()
{
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->requestTableHandsHistory(m_data.table(), requester());
}

void CTableGameSelectorDialog::retarget(std::uint32_t table, std::uint32_t entryKey, std::int32_t seatShift)
{
    // The data takes the new table first, since requestHistory reads the table from it.
    m_data.retarget(table, entryKey, seatShift);
    refresh();
    if (isValid())
        requestHistory();
}

void CTableGameSelectorDialog::refresh()
{
    Poker::scl::CGrid* list = grid();
    // The grid sorts through sortRows and reloads its rows; without a view the list is sorted
    // here.
    if (list->isValid())
        list->resort();
    else if (!list->sortColumn().empty())
        m_data.sort(list->sortColumn(), list->sortAscending());
    if (isValid())
        updateCaption();
}

void CTableGameSelectorDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    const Poker::scl::CGrid* list = grid();
    // The row is checked against the list as well, because a load can shorten it: with three games
    // left, a selected row of 3 counts as no selection.
    const bool selected = list->isValid() && list->selectedRow() >= 0 &&
                          static_cast<std::size_t>(list->selectedRow()) < m_data.games().size();
    if (m_show->isValid() && m_show->isEnabled() != selected)
        m_show->setEnabled(selected);
}

void CTableGameSelectorDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    zad::base::callGuarded("CTableGameSelectorDialog::handleNotification", [&] {
        const std::int32_t type = notification.type();
        if (type == Poker::cdm::NTPlayerChanged)
        {
            // No load is needed here: the choice of games does not depend on the player, but
            // unitsText does.
            refresh();
        }
        else if ((type == Poker::cdm::NTGameAction1 || type == Poker::cdm::NTGameAction8) &&
                 notification.objectId() == m_data.table())
        {
            // These two notifications concern the list only when they name its own table.
            m_data.load();
            refresh();
        }
        else if (type == Poker::cdm::NTRequestReply && notification.requester() == requester() &&
                 notification.request() != nullptr && notification.request()->type() == kTableGameSelectorDialogGetHandsHistory)
        {
            // Type, requester and request type must all match, so answers to other windows'
            // requests do not reload this list.
            m_data.load();
            refresh();
        }
    });
    // Validity is tested again, because the work above ran since the first test.
    if (isValid())
        CWidgetPokerDialog::handleNotification(notification);
}

bool CTableGameSelectorDialog::canClose(std::int32_t result)
{
    // Only the show result needs a selected row; any other result may close the dialog at once.
    if (result != kShowId)
        return true;
    const Poker::scl::CGrid* list = grid();
    return list->isValid() && list->selectedRow() >= 0 &&
           static_cast<std::size_t>(list->selectedRow()) < m_data.games().size();
}

void CTableGameSelectorDialog::onClose(std::int32_t result)
{
    zad::base::callGuarded("CTableGameSelectorDialog::onClose", [&] {
        const Poker::scl::CGrid* list = grid();
        // The selection is read before the base close, while the grid can still be asked for it.
        const std::int32_t row = list->isValid() ? list->selectedRow() : -1;
        // This return leaves only the guarded function; clearing the pointer and the base close
        // still follow.
        if (result != kShowId || row < 0 || static_cast<std::size_t>(row) >= m_data.games().size())
            return;
        const std::uint32_t gameId = m_data.games()[static_cast<std::size_t>(row)].gameId;
        m_chosenGame = gameId;
        auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        // This request needs only the model, while the other branch needs the application object.
        // With neither available, the dialog closes without opening anything.
        if (model != nullptr && model->games().hasNoStartedState(gameId))
            // The answer opens the replay through the application object.
            model->requestGameReplay(gameId, requester());
        else if (app != nullptr)
            openOrRequestReplay(*app, requester(), m_data.table(), m_data.entryKey(), gameId, m_data.seatShift());
    });
    // Cleared before the base close, so a call of show from here on builds a new dialog.
    if (g_selector == this)
        g_selector = nullptr;
    CWidgetPokerDialog::onClose(result);
}

void CTableGameSelectorDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTableGameSelectorDialog::onClick", [&] {
        if (button == m_show.get())
            postClose(kShowId);
        else if (button == m_close.get())
            postClose(kCloseId);
    });
}

std::int32_t CTableGameSelectorDialog::getRowCount(Poker::scl::CGrid& grid)
{
    (void)grid;
    // The size is capped at 2147483647, the largest value the signed result can hold, before it is
    // narrowed.
    return static_cast<std::int32_t>(std::min<std::size_t>(m_data.games().size(), 0x7FFFFFFF));
}

CStringUtf8 CTableGameSelectorDialog::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    (void)grid;
    // Answered before the cast, which would turn -1 into a huge index.
    if (row < 0)
        return {};
    return m_data.cellText(static_cast<std::size_t>(row), column, *this);
}

bool CTableGameSelectorDialog::isSortEnabled(Poker::scl::CGrid& grid)
{
    (void)grid;
    return true;
}

void CTableGameSelectorDialog::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    (void)grid;
    // Ordering the data is enough, since getCellText reads each cell from it by row number.
    zad::base::callGuarded("CTableGameSelectorDialog::sortRows", [&] { m_data.sort(column, ascending); });
}

void CTableGameSelectorDialog::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    (void)grid;
    (void)newRow;
    (void)oldRow;
    // A new selection can switch the show button on or off, which updateCaption does.
    zad::base::callGuarded("CTableGameSelectorDialog::onSelChange", [&] { updateCaption(); });
}

void CTableGameSelectorDialog::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    (void)column;
    (void)row;
    zad::base::callGuarded("CTableGameSelectorDialog::onCellDoubleClick", [&] {
        // The selection decides and not the clicked row, because canClose and onClose read the
        // selection too.
        if (grid.isValid() && grid.selectedRow() >= 0)
            postClose(kShowId);
    });
}

bool CTableGameSelectorDialog::isCellMarkup(Poker::scl::CGrid&, std::int32_t, const CStringUtf8&)
{
    return false;
}

}  // namespace Poker::forms
