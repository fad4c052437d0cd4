// The club game results window's panel: tabs, period, the two result lists, their details and
// the lobby's answers.

#include "history/game_results_panel.h"

#include <algorithm>
#include <limits>

#include <QDateTime>
#include <QString>

#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "gui/res_loader.h"
#include "history/game_results_cells.h"
#include "history/game_results_details_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_static.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Lists club results for a chosen period, tables and tournaments on separate tabs, and opens one
// record's details under its row in each list. requestTotals sends the period; applyMessage copies
// the answers into the vectors that the grids read back through getRowCount and getCellText.
// requestDetails fills a map per kind, first with the summary and later with the full answer. An
// Expansion per list links the open panel to its row and the extra rows it covers. It must be
// reset before that panel is closed, because closing calls back into unregisterPokerDialog.
constexpr std::uint32_t kGameResultsPanelButtonFlags = 11;
// These numbers are the request kinds asked about through isRequestPending; the one for totals
// keeps the Request button disabled while its answer is awaited.
constexpr std::uint32_t kTotalsRequest = 681;
constexpr std::uint32_t kTableDetailsRequest = 683;
constexpr std::uint32_t kTournamentDetailsRequest = 685;
constexpr std::int32_t kGameResultsPanelAtLobby = 1;

using TableList = Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTable>::Holder;
using GameResultsPanelTournamentList = Poker::CVectorFieldDescriptor<Poker::CClubOwnerHistoryInfoForTournament>::Holder;

// Capped at the largest 32-bit signed value, since the grid cannot count further and a plain cast
// could turn negative.
std::int32_t gameResultsPanelRowCount(std::size_t size)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// An exact match, not a prefix test, which is why applyMessage has to name both
// "ClubOwnerHistoryStep1Total" and "ClubOwnerHistory".
bool gameResultsPanelNamed(const Poker::CMessage& message, const char* name)
{
    return message.descriptor().name().compare(name) == 0;
}

// The height of the list's first row, else the list's row height.
std::int32_t firstRowHeight(const Poker::scl::CGrid& list)
{
    // A row that exists is measured in the view, as the details panel has to cover rows at the
    // height they really have on screen.
    Poker::scl::QtCustomTableView* view = list.tableView();
    if (view != nullptr && list.model() != nullptr && list.model()->rowCount() > 0)
        return view->rowHeight(0);
    return list.rowHeight() > 0 ? list.rowHeight() : list.defaultRowHeight();
}

// Gives the open details only if they are of the wanted kind. The liveness test comes before
// dynamic_cast, because casting a pointer to a destroyed panel is undefined.
template <class Details>
Details* openDetails(const CGameResultsPanel::Expansion& e)
{
    if (!e.expanded || e.panel == nullptr || !Poker::gui::IPokerPanel::isAlive(e.panel))
        return nullptr;
    return dynamic_cast<Details*>(e.panel);
}

// Takes a panel down in two steps: its form is closed with -1 if it still has a window, then the
// object is deleted. Null and already destroyed panels are accepted and ignored.
void disposePanel(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return;
    if (Poker::scl::IWindow* window = panel->panelWindow(); window != nullptr && window->isValid())
        panel->panelForm()->close(-1);
    // Asked a second time because closing the form may already have destroyed the panel; deleting
    // it again would be a double delete.
    if (Poker::gui::IPokerPanel::isAlive(panel))
        delete panel;
}

}  // namespace

// The player's id is read once, here, and goes with each later request; without a data model it is
// 0. The buttons, pickers and lists get this panel as their event receiver.
CGameResultsPanel::CGameResultsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& nodeName)
    : CWidgetPokerPanel(model, pump, holder, false),
      m_userId(model != nullptr ? model->currentPlayerId() : 0),
      m_nodeName(nodeName),
      m_tablesTab(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_tournamentsTab(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_pickerFrom(std::make_unique<Poker::scl::CWidgetDateTimePicker>(this, Poker::scl::IDateTimePicker::ModeDate)),
      m_lblFrom(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_pickerTo(std::make_unique<Poker::scl::CWidgetDateTimePicker>(this, Poker::scl::IDateTimePicker::ModeDate)),
      m_lblTo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_btnRequest(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_tablesList(std::make_unique<Poker::scl::CGrid>(this)),
      m_tournamentsList(std::make_unique<Poker::scl::CGrid>(this)),
      m_btnView(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_btnClose(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

CGameResultsPanel::~CGameResultsPanel()
{
    for (Expansion* e : {&m_tableExpansion, &m_tournamentExpansion})
    {
        // The Expansion is cleared before the panel is disposed of. Closing the panel comes back
        // through unregisterPokerDialog, which passes over a list with no panel, so no second,
        // deferred disposal is queued.
        Poker::gui::IPokerPanel* panel = e->panel;
        *e = Expansion();
        disposePanel(panel);
    }
    // The controls' windows go before the members that their events reach.
    for (Poker::scl::CGrid* list : {m_tablesList.get(), m_tournamentsList.get()})
    {
        if (list->isValid())
            list->destroyWindow();
    }
    if (m_pickerFrom->pickerWindow()->isValid())
        m_pickerFrom->pickerWindow()->destroyWindow();
    if (m_pickerTo->pickerWindow()->isValid())
        m_pickerTo->pickerWindow()->destroyWindow();
}

CStringUtf8 CGameResultsPanel::getSkinNodeName() const
{
    return m_nodeName.empty() ? CStringUtf8(kNode) : m_nodeName;
}

// The control objects live as long as the panel, but their windows depend on the skin and may be
// destroyed in setupControls. Code below therefore asks this before using a control, not merely
// whether the pointer is null.
bool CGameResultsPanel::exists(const Poker::scl::IWindow* window) const
{
    return window != nullptr && window->isValid();
}

// Null for an id that is neither list, so callers combine it with exists.
Poker::scl::CGrid* CGameResultsPanel::grid(std::int32_t id) const
{
    return id == kTablesList ? m_tablesList.get() : id == kTournamentsList ? m_tournamentsList.get() : nullptr;
}

// Gives the button object even when the skin made no window for it; callers that need the window
// still have to ask exists.
Poker::scl::CWidgetButton* CGameResultsPanel::button(std::int32_t id) const
{
    switch (id)
    {
    case kTablesTab:
        return m_tablesTab.get();
    case kTournamentsTab:
        return m_tournamentsTab.get();
    case kRequest:
        return m_btnRequest.get();
    case kView:
        return m_btnView.get();
    case kClose:
        return m_btnClose.get();
    default:
        return nullptr;
    }
}

Poker::scl::CWidgetDateTimePicker* CGameResultsPanel::picker(std::int32_t id) const
{
    return id == kDateFrom ? m_pickerFrom.get() : id == kDateTo ? m_pickerTo.get() : nullptr;
}

// Tabs, pickers, labels and the View and Close buttons are applied only if the skin has their
// nodes, while both lists are applied regardless. The Request button depends on the pickers
// instead of a node of its own: without a period to choose there is nothing to request by hand.
void CGameResultsPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setText(getString("dlg.game-results.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();

    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* path;
        const char* key;
    } tabs[] = {
        {m_tablesTab.get(), kTablesTab, "/gameresults_tabs/tables", "dlg.game-results.tab.tables"},
        {m_tournamentsTab.get(), kTournamentsTab, "/gameresults_tabs/tournaments",
         "dlg.game-results.tab.tournaments"},
    };
    for (const auto& tab : tabs)
    {
        if (hasSkinNode(tab.path, tab.button))
            loader.applyButtonProperties(this, tab.id, node + tab.path, kGameResultsPanelButtonFlags, getString(tab.key), *tab.button,
                                         CStringUtf8(), true);
    }

    const struct
    {
        Poker::scl::CWidgetDateTimePicker* picker;
        Poker::scl::CWidgetStatic* label;
        std::int32_t id;
        const char* path;
        const char* labelPath;
        const char* key;
    } period[] = {
        {m_pickerFrom.get(), m_lblFrom.get(), kDateFrom, "/date-from", "/lbl-from", "dlg.game-results.lbl-from"},
        {m_pickerTo.get(), m_lblTo.get(), kDateTo, "/date-to", "/lbl-to", "dlg.game-results.lbl-to"},
    };
    bool anyPicker = false;
    for (const auto& p : period)
    {
        // One picker is enough to keep the Request button; requestTotals sends an empty text for
        // the date that has no picker.
        if (hasSkinNode(p.path, p.picker->pickerWindow()))
        {
            loader.applyDateTimePickerProperties(this, p.id, node + p.path, 0, *p.picker);
            anyPicker = true;
        }
        // A label makes sense only beside its picker, so it is dropped when the picker has no
        // window, even if the skin has a node for the label.
        if (exists(p.picker->pickerWindow()) && hasSkinNode(p.labelPath, p.label))
            // "%1" is the picker's own short date format, so that the player sees how to type it.
            loader.applyStaticProperties(this, -1, node + p.labelPath, 0,
                                         getStringWithArg(p.key, p.picker->dateFormat().toUpper()), *p.label);
        else if (exists(p.label))
            p.label->destroyWindow();
    }
    if (anyPicker)
        loader.applyButtonProperties(this, kRequest, node + "/btn_request", kGameResultsPanelButtonFlags,
                                     getString("dlg.game-results.btn-request"), *m_btnRequest, CStringUtf8(), true);
    else if (exists(m_btnRequest.get()))
        m_btnRequest->destroyWindow();

    loader.applyListProperties(this, kTablesList, node + "/lst_tables", 0, *m_tablesList);
    loader.applyListProperties(this, kTournamentsList, node + "/lst_tournaments", 0, *m_tournamentsList);
    // The tables list starts visible, matching currentList, which answers with the tables list as
    // long as no tab is selected.
    m_tablesList->showWindow(true);
    m_tournamentsList->showWindow(false);

    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* path;
        const char* key;
    } actions[] = {
        {m_btnView.get(), kView, "/btn_view", "common-string.button.view"},
        {m_btnClose.get(), kClose, "/btn_close", "common-string.button.close"},
    };
    for (const auto& a : actions)
    {
        if (hasSkinNode(a.path, a.button))
            loader.applyButtonProperties(this, a.id, node + a.path, kGameResultsPanelButtonFlags, getString(a.key), *a.button,
                                         CStringUtf8(), true);
    }
    // Guards against adding the same two buttons to the group again if setup runs more than once.
    if (m_tabGroup.isEmpty())
        m_tabGroup.addButtons({m_tablesTab.get(), m_tournamentsTab.get()});
    localizeGridCaptions("dlg.game-results.lst-report-table.hdr.", *m_tablesList);
    localizeGridCaptions("dlg.game-results.lst-report-tournament.hdr.", *m_tournamentsList);
}

void CGameResultsPanel::initDialog()
{
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerPanel::initDialog();
        built = true;
    });
    // After a failed or abandoned build the controls may be incomplete, so no dates, tab or focus
    // are set.
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CGameResultsPanel::initDialog", [&] {
        // The period opens as the last 30 days: from the local date of 30 days back to today's.
        const CStringUtf8 now = zad::base::utcNowAsString();
        if (exists(m_pickerFrom->pickerWindow()))
            m_pickerFrom->setUtcDate(zad::base::addSeconds(now, -kDefaultPeriodSeconds));
        if (exists(m_pickerTo->pickerWindow()))
            m_pickerTo->setUtcDate(now);
        if (m_tabGroup.hasValidButton())
        {
            // Selects the first tab that has a window, tables before tournaments. currentTab is
            // still 0 at this point, so selectTab does not take its early return.
            for (std::int32_t tab : {kTablesTab, kTournamentsTab})
            {
                if (exists(button(tab)))
                {
                    selectTab(tab);
                    break;
                }
            }
        }
        // Focus goes to the Request button when there is one. Otherwise the visible list takes it,
        // but only if a tab has been selected.
        if (exists(m_btnRequest.get()))
            m_btnRequest->setFocus();
        else if (Poker::scl::CGrid* list = currentList(); exists(list) && currentTab() != 0)
            list->setFocus();
    });
}

// 0 stands for no tab selected; callers must not take it for a list id.
std::int32_t CGameResultsPanel::currentTab() const
{
    return m_tabGroup.selectedButton() != nullptr ? m_tabGroup.selectedId() : 0;
}

// Falls back to the tables list when no tab is selected, so a skin without tabs still has a
// working list.
Poker::scl::CGrid* CGameResultsPanel::currentList() const
{
    return currentTab() == kTournamentsTab ? m_tournamentsList.get() : m_tablesList.get();
}

void CGameResultsPanel::selectTab(std::int32_t tab)
{
    // Pressing the tab already shown changes nothing and sends no request.
    if (tab == currentTab())
        return;
    m_tabGroup.selectById(tab);
    // Exactly one list is visible after a switch. Records, selection and open details of the
    // hidden list are not touched here, so they are still there on return.
    if (exists(m_tablesList.get()))
        m_tablesList->showWindow(tab == kTablesTab);
    if (exists(m_tournamentsList.get()))
        m_tournamentsList->showWindow(tab == kTournamentsTab);
    // Without a Request button a tab loads its list when first shown.
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const bool tables = tab == kTablesTab;
    // Only the newly shown tab's own records count. A tab that already has rows is shown as it is,
    // with no new request.
    const bool empty = tables ? m_tables.empty() : m_tournaments.empty();
    if (empty && !exists(m_btnRequest.get()) && model != nullptr &&
        !model->isRequestPending(tables ? kTableDetailsRequest : kTournamentDetailsRequest, kGameResultsPanelAtLobby))
        requestTotals();
    expireRefreshClock();
}

void CGameResultsPanel::redraw(std::int32_t id)
{
    // The grid holds no records of its own; resort makes it read them again, so the vectors must
    // be up to date before this is called.
    if (Poker::scl::CGrid* list = grid(id); exists(list))
        list->resort();
}

// Asks for both lists at once for the pickers' period. Handlers that may have details open, such
// as the Request click and reloadSkin, collapse them first, since the records under them can be
// cleared here.
void CGameResultsPanel::requestTotals()
{
    const CStringUtf8 dateFrom = exists(m_pickerFrom->pickerWindow()) ? m_pickerFrom->dateTime() : CStringUtf8();
    const CStringUtf8 dateTo = exists(m_pickerTo->pickerWindow()) ? m_pickerTo->dateTime() : CStringUtf8();
    // With an unchanged period the old rows stay on screen until the answer replaces them. With a
    // new one they are dropped at once, so results of one period never stand under the dates of
    // another.
    const bool changed = dateFrom.compare(m_dateFrom) != 0 || dateTo.compare(m_dateTo) != 0;
    // The dates are remembered because requestDetails sends these and not the pickers' current
    // ones. If the player moves a picker without pressing Request, details opened from the old
    // rows are still asked for over the period those rows belong to.
    m_dateFrom = dateFrom;
    m_dateTo = dateTo;
    if (changed)
    {
        if (!m_tables.empty() && exists(m_tablesList.get()))
        {
            m_tables.clear();
            redraw(kTablesList);
        }
        if (!m_tournaments.empty() && exists(m_tournamentsList.get()))
        {
            m_tournaments.clear();
            redraw(kTournamentsList);
        }
    }
    // Cleared even when the period is the same, so the next opening of a record asks for its
    // details afresh instead of reusing the old answer.
    m_tableDetails.clear();
    m_tournamentDetails.clear();
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
        model->requestClubOwnerHistoryTotal(0, m_userId, dateFrom, dateTo, requester());
}

// The index is a position in the current tab's records, not a list row; the two differ below open
// details. An index past the end does nothing.
void CGameResultsPanel::requestDetails(std::size_t index)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    switch (currentTab())
    {
    case kTablesTab:
        if (index < m_tables.size())
        {
            // emplace inserts only if the id is new, and its flag decides about the request: the
            // first opening stores the summary and asks, a second one finds the entry and sends
            // nothing. The entry is made even without a data model, so expandDetails has something
            // to show.
            const Poker::CClubOwnerHistoryInfoForTable& t = m_tables[index];
            // The summary row stands in until the details arrive.
            if (m_tableDetails.emplace(t.m_tableId, t).second && model != nullptr)
                model->requestClubOwnerHistoryTableDetails(t.m_clubId, m_userId, t.m_tableId, m_dateFrom, m_dateTo,
                                                           requester());
        }
        break;
    case kTournamentsTab:
        if (index < m_tournaments.size())
        {
            const Poker::CClubOwnerHistoryInfoForTournament& t = m_tournaments[index];
            // Kept in its own map under the tournament id, so a table and a tournament with equal
            // ids do not collide.
            if (m_tournamentDetails.emplace(t.m_tournamentId, t).second && model != nullptr)
                model->requestClubOwnerHistoryTournamentDetails(t.m_clubId, m_userId, t.m_tournamentId, m_dateFrom,
                                                                m_dateTo, requester());
        }
        break;
    default:
        break;
    }
}

// Opens the details beneath the given list row, closing those already open in the same list. The
// other list keeps its own. Nothing happens for a negative row, a list without a window or the row
// that is already open.
void CGameResultsPanel::expandDetails(std::int32_t listId, std::int32_t row)
{
    Poker::scl::CGrid* list = grid(listId);
    if (!exists(list) || row < 0)
        return;
    Expansion& e = expansionOf(listId);
    if (e.expanded)
    {
        if (row == e.row)
            return;
        // Below open details, list rows no longer equal record positions. With record 2 open over
        // 5 rows, the panel covers rows 3 to 7 and row 8 is record 3. The translation has to
        // happen now, while the Expansion still holds those numbers; a negative result means the
        // row has no record.
        row = e.recordAt(row);
        if (row < 0)
            return;
    }
    const bool tables = listId == kTablesList;
    const std::size_t records = tables ? m_tables.size() : m_tournaments.size();
    if (static_cast<std::size_t>(row) >= records)
        return;
    // Only one panel per list can be open. Once it is collapsed, list rows and record positions
    // agree again, so row serves as both from here on.
    collapseDetails(listId);
    // Must come before the panel is created, because the factory below takes its record from the
    // map entry that this call makes.
    requestDetails(static_cast<std::size_t>(row));

    Poker::gui::IPokerPanel* made = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            if (tables)
            {
                // The map entry is used instead of the list record, as it may already hold the
                // full answer from an earlier opening.
                const Poker::CClubOwnerHistoryInfoForTable& t = m_tables[static_cast<std::size_t>(row)];
                return new CGameResultsTableDetailsPanel(sink().dataModel(), sink().pump(), this,
                                                         m_tableDetails[t.m_tableId], CStringUtf8());
            }
            const Poker::CClubOwnerHistoryInfoForTournament& t = m_tournaments[static_cast<std::size_t>(row)];
            return new CGameResultsTournamentDetailsPanel(sink().dataModel(), sink().pump(), this,
                                                          m_tournamentDetails[t.m_tournamentId], CStringUtf8());
        },
        true, true);
    if (made == nullptr)
        return;
    Poker::scl::IWindow* window = made->panelWindow();
    if (window == nullptr || !window->isValid())
        return;
    const Poker::scl::CPosition rect = window->windowRect();
    // Keeps the view from squeezing the panel below the size it was built with, which is also the
    // height the spanned rows are reckoned from.
    window->setMinimumSize(Poker::scl::CSize(rect.width, rect.height));

    e.expanded = true;
    // Rounded up so that the whole panel fits: a height of 250 over rows of 24 takes 11 rows, as
    // 10 would cover only 240.
    e.spannedRows = detailsSpannedRows(rect.height, firstRowHeight(*list));
    e.row = row;
    e.panel = made;
    // The Expansion has to be filled in before this, since getRowCount adds spannedRows from it.
    // The extra rows must exist before the widget is placed: under the last record, row + 1 would
    // otherwise be past the end of the model.
    list->resort();

    Poker::scl::QtCustomTableView* view = list->tableView();
    if (view == nullptr || list->model() == nullptr)
        return;
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
    {
        // The panel sits in the first cell below its record and is stretched over the extra rows
        // and the full width. For record 4 with 11 spanned rows that is a span from row 5 to row
        // 15. At least one column is asked for, even if the model reports none.
        view->setIndexWidget(list->model()->index(row + 1, 0), widget);
        view->setSpan(row + 1, 0, e.spannedRows, std::max(1, list->model()->columnCount()));
    }
}

// Closes the list's details and gives back the rows they took. Harmless when nothing is open, so
// callers need not check first.
void CGameResultsPanel::collapseDetails(std::int32_t listId)
{
    Expansion& e = expansionOf(listId);
    // The old state is copied and the member cleared before the panel is destroyed, so
    // unregisterPokerDialog, reached through the closing, finds no panel to handle.
    const Expansion was = e;
    e = Expansion();
    if (!was.expanded)
        return;
    Poker::scl::CGrid* list = grid(listId);
    // The panel's window goes first: the view forgets a cell widget that is destroyed.
    Poker::gui::IPokerPanel* panel = was.panel;
    destroyPanel(panel);
    // A span of one by one takes the merged cell away. Otherwise, once the extra rows are gone,
    // the records that move up into their place would stay hidden under it.
    if (exists(list) && list->tableView() != nullptr)
        list->tableView()->setSpan(was.row + 1, 0, 1, 1);
    if (exists(list))
        list->resort();
}

// Reached when a dialog held by this panel closes. Details taken down by collapseDetails or the
// destructor have already been cleared from their Expansion, so the loop acts only on details
// closed by their own Close button or otherwise from within.
void CGameResultsPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                              std::int32_t result)
{
    for (std::int32_t listId : {kTablesList, kTournamentsList})
    {
        Expansion& e = expansionOf(listId);
        Poker::gui::IPokerPanel* panel = e.panel;
        if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel) || panel->panelDialog() != dialog)
            continue;
        // The details closed themselves: the list forgets them, and they go once their closing
        // has returned.
        const std::int32_t row = e.row;
        // Cleared before the list is redrawn, so getRowCount no longer counts the rows of the
        // closed details; the row was saved above because the span still has to be removed.
        e = Expansion();
        zad::base::callGuarded("CGameResultsPanel::unregisterPokerDialog", [&] {
            Poker::scl::CGrid* list = grid(listId);
            if (exists(list) && list->tableView() != nullptr)
                list->tableView()->setSpan(row + 1, 0, 1, 1);
            if (exists(list))
                list->resort();
        });
        // Deleting the panel here would destroy it while its own closing is still running. The
        // deferred call holds only the pointer, and disposePanel checks that the panel is still
        // alive by then.
        postDeferredCall([panel] { disposePanel(panel); }, false);
    }
    // The base class is told about each dialog, whether or not it was one of the details.
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void CGameResultsPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (isValid() && notification.type() == Poker::cdm::NTMessageReceived && notification.message() != nullptr)
    {
        // A field of the wrong form leaves everything as it was.
        zad::base::callGuarded("CGameResultsPanel::handleNotification",
                               [&] { applyMessage(*notification.message()); });
    }
    // Passed on in any case, including messages already applied here.
    CWidgetPokerPanel::handleNotification(notification);
}

void CGameResultsPanel::applyMessage(const Poker::CMessage& message)
{
    if (gameResultsPanelNamed(message, "ClubOwnerHistoryStep1Total") || gameResultsPanelNamed(message, "ClubOwnerHistory"))
    {
        // Both fields are fetched before either vector is assigned. If the second one fails, the
        // first list has not changed either, and the two lists never mix two answers.
        const auto& tables = message.holderAs<TableList>("tables").values();
        const auto& tournaments = message.holderAs<GameResultsPanelTournamentList>("tournaments").values();
        m_tables = tables;
        m_tournaments = tournaments;
        redraw(kTablesList);
        redraw(kTournamentsList);
        expireRefreshClock();
    }
    else if (gameResultsPanelNamed(message, "ClubOwnerHistoryStep2TableDetails"))
    {
        const auto& table = message.holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTable>>("table").value();
        // Only ids that were asked for since the last requestTotals have an entry. A late answer
        // for an older request finds none and is ignored.
        if (auto found = m_tableDetails.find(table.m_tableId); found != m_tableDetails.end())
        {
            // Stored even if these details have been closed meanwhile, so opening them again shows
            // the full record without another request.
            found->second = table;
            // The open details may have been built after this answer went round the windows.
            if (auto* open = openDetails<CGameResultsTableDetailsPanel>(m_tableExpansion);
                open != nullptr && open->record().m_tableId == table.m_tableId)
                open->show(table);
        }
    }
    else if (gameResultsPanelNamed(message, "ClubOwnerHistoryStep2TournamentDetails"))
    {
        const auto& tournament =
            message.holderAs<Poker::CSelfHolder<Poker::CClubOwnerHistoryInfoForTournament>>("tournament").value();
        if (auto found = m_tournamentDetails.find(tournament.m_tournamentId); found != m_tournamentDetails.end())
        {
            found->second = tournament;
            // The id is compared because the player may have opened another tournament since the
            // request; its panel must not be overwritten with this answer.
            if (auto* open = openDetails<CGameResultsTournamentDetailsPanel>(m_tournamentExpansion);
                open != nullptr && open->record().m_tournamentId == tournament.m_tournamentId)
                open->show(tournament);
        }
    }
}

// Brings the two state-dependent buttons in line: View needs a selected row in the visible list,
// and Request needs no totals request under way.
void CGameResultsPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    if (exists(m_btnView.get()))
    {
        const Poker::scl::CGrid* list = currentList();
        m_btnView->setEnabled(exists(list) && list->selectedRow() >= 0);
    }
    if (exists(m_btnRequest.get()))
    {
        const Poker::cdm::CClientDataModel* model = sink().dataModel();
        // Without a data model no request can be pending, so the button stays enabled.
        m_btnRequest->setEnabled(model == nullptr || !model->isRequestPending(kTotalsRequest, kGameResultsPanelAtLobby));
    }
}

void CGameResultsPanel::emptyLists()
{
    for (auto [id, empty] : {std::pair<std::int32_t, bool>{kTablesList, m_tables.empty()},
                             {kTournamentsList, m_tournaments.empty()}})
    {
        // A list that is already empty is passed over, which spares it a needless redraw.
        if (empty)
            continue;
        if (id == kTablesList)
            m_tables.clear();
        else
            m_tournaments.clear();
        redraw(id);
    }
}

void CGameResultsPanel::reloadSkin(bool)
{
    zad::base::callGuarded("CGameResultsPanel::reloadSkin", [&] {
        // The details would stand under rows that are gone.
        collapseDetails(kTablesList);
        collapseDetails(kTournamentsList);
        // Done explicitly because requestTotals clears the records only when the period has
        // changed, and a skin reload leaves the dates alone.
        emptyLists();
        requestTotals();
    });
}

void CGameResultsPanel::onClose(std::int32_t result)
{
    zad::base::callGuarded("CGameResultsPanel::onClose", [&] {
        // The details are taken down while the lists they sit in are still there; the base class
        // closes the panel only afterwards.
        collapseDetails(kTablesList);
        collapseDetails(kTournamentsList);
        emptyLists();
    });
    CWidgetPokerPanel::onClose(result);
}

void CGameResultsPanel::onClick(Poker::scl::IButton* pressed)
{
    std::int32_t id = -1;
    // Turns the pressed button into its id. A null or unknown button leaves -1, which matches no
    // case below.
    for (std::int32_t candidate : {kTablesTab, kTournamentsTab, kRequest, kView, kClose})
    {
        if (pressed != nullptr && pressed == button(candidate))
            id = candidate;
    }
    zad::base::callGuarded("CGameResultsPanel::onClick", [&] {
        switch (id)
        {
        case kTablesTab:
        case kTournamentsTab:
            selectTab(id);
            break;
        case kClose:
            postClose(0);
            break;
        case kView:
            // The selected list row is passed on as it is; expandDetails itself turns it into a
            // record position when details are open above it.
            if (Poker::scl::CGrid* list = currentList(); exists(list) && list->selectedRow() >= 0)
                expandDetails(list->controlId(), list->selectedRow());
            break;
        case kRequest:
            // Both lists are collapsed, not just the visible one, because the request concerns
            // both and may clear the records under either panel.
            collapseDetails(kTablesList);
            collapseDetails(kTournamentsList);
            requestTotals();
            expireRefreshClock();
            break;
        default:
            break;
        }
    });
}

// Keeps the period from running backwards by moving the picker that the player did not touch.
// Needs both pickers; with only one there is nothing to compare.
void CGameResultsPanel::onDateChanged(Poker::scl::IDateTimePicker* changed)
{
    if (!exists(m_pickerFrom->pickerWindow()) || !exists(m_pickerTo->pickerWindow()))
        return;
    zad::base::callGuarded("CGameResultsPanel::onDateChanged", [&] {
        const CStringUtf8 from = m_pickerFrom->dateTime();
        const CStringUtf8 to = m_pickerTo->dateTime();
        // The texts have the form "yyyy-MM-dd HH:mm:ss", whose byte order is also the order in
        // time, so a plain string comparison is enough. Equal dates are left alone.
        if (changed == m_pickerFrom.get() && from.compare(to) > 0)
            m_pickerTo->setDate(QDateTime::fromString(QString::fromUtf8(from.c_str()), "yyyy-MM-dd HH:mm:ss").date());
        else if (changed == m_pickerTo.get() && to.compare(from) < 0)
            m_pickerFrom->setDate(QDateTime::fromString(QString::fromUtf8(to.c_str()), "yyyy-MM-dd HH:mm:ss").date());
    });
}

std::int32_t CGameResultsPanel::getRowCount(Poker::scl::CGrid& list)
{
    const std::int32_t id = list.controlId();
    if (id != kTablesList && id != kTournamentsList)
        return 0;
    const std::size_t records = id == kTablesList ? m_tables.size() : m_tournaments.size();
    const Expansion& e = expansion(id);
    // The rows covered by open details are counted on top of the records: 20 records with details
    // over 6 rows give 26. A closed Expansion adds nothing.
    return gameResultsPanelRowCount(records + (e.expanded ? static_cast<std::size_t>(e.spannedRows) : 0));
}

CStringUtf8 CGameResultsPanel::getCellText(Poker::scl::CGrid& list, std::int32_t row, const CStringUtf8& column)
{
    CStringUtf8 text;
    zad::base::callGuarded("CGameResultsPanel::getCellText", [&] {
        const std::int32_t id = list.controlId();
        if (id != kTablesList && id != kTournamentsList)
            return;
        // Translates the list row into a record position, allowing for open details. A negative
        // result means a row without a record, and its cells stay empty.
        const std::int32_t record = expansion(id).recordAt(row);
        if (record < 0)
            return;
        // Checked against the size as well, because the records can be replaced by a shorter
        // answer while the grid still asks for old rows.
        const auto index = static_cast<std::size_t>(record);
        if (id == kTablesList && index < m_tables.size())
            text = tableResultCellText(m_tables[index], column, *this);
        else if (id == kTournamentsList && index < m_tournaments.size())
            text = tournamentResultCellText(m_tournaments[index], column, *this);
    });
    return text;
}

void CGameResultsPanel::onSelChange(Poker::scl::CGrid&, std::int32_t newRow, std::int32_t)
{
    // A negative row means that nothing is selected.
    if (newRow >= 0)
        expireRefreshClock();
}

void CGameResultsPanel::onCellDoubleClick(Poker::scl::CGrid& list, std::int32_t row, std::int32_t)
{
    zad::base::callGuarded("CGameResultsPanel::onCellDoubleClick", [&] {
        // Opens the same way as the View button, but for the row that was hit and not the selected
        // one.
        if ((list.controlId() == kTablesList || list.controlId() == kTournamentsList) && row >= 0)
            expandDetails(list.controlId(), row);
    });
}

}  // namespace Poker::forms
