// The hand-history window's panel: tabs, period, lists, requests and answers.

#include "history/hand_history_panel.h"

#include <algorithm>
#include <limits>

#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "history/hand_history_cash_tables_list_item_built_in_panel.h"
#include "history/hand_history_cells.h"
#include "history/hand_history_filter_combined_panel.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "history/replay_opening.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/cards_text.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/grid.h"
#include "scl/widget_button.h"
#include "scl/widget_date_time_picker.h"
#include "scl/widget_static.h"
#include "utils/hand_history_comparator.h"
#include "utils/skin_text_style.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Shows the player's past cash hands and tournaments for a chosen period and opens a report, a
// tournament lobby or a replay for the selected row. sendRequest clears the lists that are out of
// date and asks the data model; handleNotification matches the reply to its request and stores the
// records in vectors, which the grids read back through getRowCount, getCellText and sortRows.
// Selecting a tournament starts a short timer, and its expiry asks for that tournament's hands.
// Row panels and the filter bar are child panels that are taken down before the grids they belong
// to.
constexpr std::uint32_t kHandPanelButtonFlags = 11;
// The two request numbers serve only the tests for a pending request; replies are told apart by
// message name in handleNotification.
constexpr std::uint32_t kHandPanelGetHandsHistory = 138;
constexpr std::uint32_t kHistoryPlayerInTournamentReqest = 356;
constexpr std::int32_t kHandPanelAtLobby = 0;

using HandList = Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder;
using HandPanelTournamentList = Poker::CVectorFieldDescriptor<Poker::CHistoryPlayerInTournamentRec>::Holder;

// Clamps a vector's size to the grid's signed 32-bit row count: 3,000,000,000 rows are reported as
// 2,147,483,647 instead of turning negative.
std::int32_t handPanelRowCount(std::size_t size)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// Gives null for a negative row and for one past the end, so callers can pass a grid's selected
// row unchecked. The negative test comes first, as -1 cast to size_t would be a huge number. The
// pointer leads into the vector and holds only until that vector changes or is sorted.
template <class Row>
const Row* handPanelRowAt(const std::vector<Row>& rows, std::int32_t row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size())
        return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

// Falls back to the default height while the grid reports 0 or less. The text and the picture of a
// cards cell both measure with this value, so they agree on whether the cards can be drawn.
std::int32_t rowHeightOf(const Poker::scl::CGrid& list)
{
    return list.rowHeight() > 0 ? list.rowHeight() : list.defaultRowHeight();
}

bool handPanelNamed(const Poker::CMessage* message, const char* name)
{
    return message != nullptr && message->descriptor().name().compare(name) == 0;
}

}  // namespace

// Only the control objects are made here. They live as long as the panel, so grid, button and
// picker return a non-null pointer for a known id; whether the control also has a window depends
// on the skin, and that is what exists tests.
CHandHistoryPanel::CHandHistoryPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& nodeName,
                                     Poker::scl::IButtonEvents* closeHandler)
    : CWidgetPokerPanel(model, pump, holder, false),
      m_nodeName(nodeName),
      m_closeHandler(closeHandler),
      m_cashTab(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_scheduledTab(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_sitAndGoTab(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_lblFrom(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_lblTo(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_pickerFrom(std::make_unique<Poker::scl::CWidgetDateTimePicker>(this, Poker::scl::IDateTimePicker::ModeDate)),
      m_pickerTo(std::make_unique<Poker::scl::CWidgetDateTimePicker>(this, Poker::scl::IDateTimePicker::ModeDate)),
      m_btnRequest(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_cashList(std::make_unique<Poker::scl::CGrid>(this)),
      m_scheduledList(std::make_unique<Poker::scl::CGrid>(this)),
      m_sitAndGoList(std::make_unique<Poker::scl::CGrid>(this)),
      m_tournamentHandsList(std::make_unique<Poker::scl::CGrid>(this)),
      m_btnView(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_btnReplay(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_btnClose(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Row panels sit in grid cells and their callbacks capture this panel, as do the filter bar's, so
// both go before the grids. After onClose has run, the maps are already empty and these calls find
// nothing to do.
CHandHistoryPanel::~CHandHistoryPanel()
{
    destroyRowPanels(kCashList);
    destroyRowPanels(kTournamentHandsList);
    destroyFilterBar();
    // The controls' windows go before the members that their events reach.
    for (Poker::scl::CGrid* list : {m_cashList.get(), m_scheduledList.get(), m_sitAndGoList.get(),
                                    m_tournamentHandsList.get()})
    {
        if (list->isValid())
            list->destroyWindow();
    }
    if (m_pickerFrom->pickerWindow()->isValid())
        m_pickerFrom->pickerWindow()->destroyWindow();
    if (m_pickerTo->pickerWindow()->isValid())
        m_pickerTo->pickerWindow()->destroyWindow();
}

CStringUtf8 CHandHistoryPanel::getSkinNodeName() const
{
    return m_nodeName.empty() ? CStringUtf8(kNode) : m_nodeName;
}

// A control counts as present only when its window is valid, not merely because its object was
// made. Null is accepted and gives false, so results of grid and currentList can be passed
// straight in.
bool CHandHistoryPanel::exists(const Poker::scl::IWindow* window) const
{
    return window != nullptr && window->isValid();
}

// An unknown id gives null, which redraw and replayable leave to exists to catch.
Poker::scl::CGrid* CHandHistoryPanel::grid(std::int32_t id) const
{
    switch (id)
    {
    case kCashList:
        return m_cashList.get();
    case kScheduledList:
        return m_scheduledList.get();
    case kSitAndGoList:
        return m_sitAndGoList.get();
    case kTournamentHandsList:
        return m_tournamentHandsList.get();
    default:
        return nullptr;
    }
}

Poker::scl::CWidgetButton* CHandHistoryPanel::button(std::int32_t id) const
{
    switch (id)
    {
    case kCashTab:
        return m_cashTab.get();
    case kScheduledTab:
        return m_scheduledTab.get();
    case kSitAndGoTab:
        return m_sitAndGoTab.get();
    case kRequest:
        return m_btnRequest.get();
    case kView:
        return m_btnView.get();
    case kReplay:
        return m_btnReplay.get();
    case kClose:
        return m_btnClose.get();
    default:
        return nullptr;
    }
}

Poker::scl::CWidgetDateTimePicker* CHandHistoryPanel::picker(std::int32_t id) const
{
    return id == kDateFrom ? m_pickerFrom.get() : id == kDateTo ? m_pickerTo.get() : nullptr;
}

Poker::scl::CWidgetStatic* CHandHistoryPanel::periodLabel(bool from) const
{
    return from ? m_lblFrom.get() : m_lblTo.get();
}

// Sets up just those controls whose nodes the skin has. The filter bar is made before the lists
// but expanded only after them, because its resize callback moves the cash list, which must have
// its window and position by then.
void CHandHistoryPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    setText(getString("dlg.hands-history.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();

    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* path;
        const char* key;
    } tabs[] = {
        {m_cashTab.get(), kCashTab, "/history_type_tabs/cash-tables", "dlg.hands-history.tab.cash-tables"},
        {m_scheduledTab.get(), kScheduledTab, "/history_type_tabs/scheduled", "dlg.hands-history.tab.scheduled"},
        {m_sitAndGoTab.get(), kSitAndGoTab, "/history_type_tabs/sng", "dlg.hands-history.tab.sng"},
    };
    // Starts from an empty group, so that a repeated setup does not add the same buttons twice.
    m_tabGroup = Poker::scl::CButtonGroup();
    for (const auto& tab : tabs)
    {
        if (hasSkinNode(tab.path, tab.button))
        {
            loader.applyButtonProperties(this, tab.id, node + tab.path, kHandPanelButtonFlags, getString(tab.key), *tab.button,
                                         CStringUtf8(), true);
            m_tabGroup.addButtons({tab.button});
        }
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
        {m_pickerFrom.get(), m_lblFrom.get(), kDateFrom, "/date_from", "/lbl_from", "dlg.hands-history.lbl-from"},
        {m_pickerTo.get(), m_lblTo.get(), kDateTo, "/date_to", "/lbl_to", "dlg.hands-history.lbl-to"},
    };
    bool anyPicker = false;
    for (const auto& p : period)
    {
        // The picker comes before its label: the label's text needs the picker's date format, and
        // its visibility depends on the picker's window. A format such as dd.MM.yyyy is written
        // DD.MM.YYYY in the label.
        if (hasSkinNode(p.path, p.picker->pickerWindow()))
        {
            loader.applyDateTimePickerProperties(this, p.id, node + p.path, 0, *p.picker);
            anyPicker = true;
        }
        if (hasSkinNode(p.labelPath, p.label))
        {
            // "%1" is the picker's own short date format, so that the player sees how to type it.
            loader.applyStaticProperties(this, -1, node + p.labelPath, 0,
                                         getStringWithArg(p.key, p.picker->dateFormat().toUpper()), *p.label);
            // A label without a picker would announce a date that cannot be entered, so it is
            // hidden.
            if (!exists(p.picker->pickerWindow()))
                p.label->showWindow(false);
        }
    }
    // The request button is set up only beside at least one picker. When it has no window,
    // switchTab sends a tab's first request itself.
    if (anyPicker && hasSkinNode("/btn_request", m_btnRequest.get()))
        loader.applyButtonProperties(this, kRequest, node + "/btn_request", kHandPanelButtonFlags,
                                     getString("dlg.hands-history.btn-request"), *m_btnRequest, CStringUtf8(), true);
    else if (exists(m_btnRequest.get()))
        m_btnRequest->showWindow(false);

    makeFilterBar();

    // Emptied first, so that a skin without the cards node leaves no old sheet behind. With an
    // empty sheet getCellIcons returns nothing and the cards cell shows its text.
    m_cardImages.clear();
    if (hasSkinNode("/cards", nullptr))
        loader.loadImageMatrix(node, m_cardImages, "cards");

    const struct
    {
        Poker::scl::CGrid* list;
        std::int32_t id;
        const char* path;
        const char* prefix;
    } lists[] = {
        {m_cashList.get(), kCashList, "/lst_cash_tables", "dlg.hands-history.lst-report.hdr."},
        {m_scheduledList.get(), kScheduledList, "/lst_scheduled", "dlg.hands-history.lst-report-scheduled.hdr."},
        {m_sitAndGoList.get(), kSitAndGoList, "/lst_sng", "dlg.hands-history.lst-report-sng.hdr."},
        {m_tournamentHandsList.get(), kTournamentHandsList, "/lst_tourn_tables", "dlg.hands-history.lst-report.hdr."},
    };
    // The cash list and the tournament hands list take their captions from the same key prefix,
    // since both show hands.
    for (const auto& l : lists)
    {
        if (!hasSkinNode(l.path, l.list))
            continue;
        loader.applyListProperties(this, l.id, node + l.path, 0, *l.list);
        localizeGridCaptions(l.prefix, *l.list);
    }

    // The bar opens as the player left it, at once: the cash list follows through the callback.
    if (m_filterBar != nullptr)
    {
        // Toggles only when the stored state differs from the present one, as a toggle on equal
        // states would turn the bar the wrong way. Stored as expanded while the bar is collapsed
        // gives true != false, hence one toggle.
        if (m_filterBar->loadVisibility() != m_filterBar->isSectionExpanded())
            m_filterBar->toggleSection(false);
        if (Poker::scl::IWindow* window = m_filterPanel->panelWindow(); exists(window))
            window->showWindow(true);
    }

    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* path;
        const char* key;
    } actions[] = {
        {m_btnView.get(), kView, "/btn_view", "common-string.button.view"},
        {m_btnReplay.get(), kReplay, "/btn_replay", "dlg.hands-history.button.replay"},
        {m_btnClose.get(), kClose, "/btn_close", "common-string.button.close"},
    };
    for (const auto& a : actions)
    {
        if (hasSkinNode(a.path, a.button))
            loader.applyButtonProperties(this, a.id, node + a.path, kHandPanelButtonFlags, getString(a.key), *a.button,
                                         CStringUtf8(), true);
    }
}

// Applies the default sorting, the period and the first tab once the base's start has succeeded.
// Sorting and dates come before switchTab, because switchTab may send the first request, and
// sendRequest reads its dates from the pickers.
void CHandHistoryPanel::initDialog()
{
    // Becomes true only if the base call returns, so an error reported from it leaves this false.
    // The window is tested as well, since it may have gone during the start.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerPanel::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    zad::base::callGuarded("CHandHistoryPanel::initDialog", [&] {
        // Newest first everywhere.
        for (const auto& [id, column] : {std::pair<std::int32_t, const char*>{kCashList, "game_stamp"},
                                         {kScheduledList, "start"},
                                         {kSitAndGoList, "start"},
                                         {kTournamentHandsList, "game_stamp"}})
        {
            if (exists(grid(id)))
                grid(id)->setSortColumn(column, false);
        }
        // The period opens as the last 30 days: from the local date of 30 days back to today's,
        // so that the hands just played are in the first list asked for.
        const CStringUtf8 now = zad::base::utcNowAsString();
        // Both ends of the period are derived from the one clock reading above, so the span
        // between them does not depend on how long the setup takes.
        if (exists(m_pickerFrom->pickerWindow()))
            m_pickerFrom->setUtcDate(zad::base::addSeconds(now, -kDefaultPeriodSeconds));
        if (exists(m_pickerTo->pickerWindow()))
            m_pickerTo->setUtcDate(now);
        if (m_tabGroup.hasValidButton())
        {
            // Takes the first tab the skin has, in this order: without a cash tab the window opens
            // on the scheduled one. The break keeps the later tabs from being switched to in turn.
            for (std::int32_t tab : {kCashTab, kScheduledTab, kSitAndGoTab})
            {
                if (exists(button(tab)))
                {
                    switchTab(tab);
                    break;
                }
            }
        }
        if (exists(m_btnRequest.get()))
            m_btnRequest->setFocus();
        else if (Poker::scl::CGrid* list = currentList(); exists(list))
            list->setFocus();
    });
}

// Gives 0 when no button is selected; currentList and currentTournaments meet such a value in
// their default branch and return null.
std::int32_t CHandHistoryPanel::currentTab() const
{
    return m_tabGroup.selectedButton() != nullptr ? m_tabGroup.selectedId() : 0;
}

Poker::scl::CGrid* CHandHistoryPanel::currentList() const
{
    switch (currentTab())
    {
    case kCashTab:
        return m_cashList.get();
    case kScheduledTab:
        return m_scheduledList.get();
    case kSitAndGoTab:
        return m_sitAndGoList.get();
    default:
        return nullptr;
    }
}

// Null on the cash tab, which is how tournamentSelected and viewRow learn that there are no
// tournament rows to index.
const std::vector<Poker::CHistoryPlayerInTournamentRec>* CHandHistoryPanel::currentTournaments() const
{
    switch (currentTab())
    {
    case kScheduledTab:
        return &m_scheduledTournaments;
    case kSitAndGoTab:
        return &m_sitAndGoTournaments;
    default:
        return nullptr;
    }
}

// Looks for the timer before killing it, so it can be called whether or not a request is waiting.
void CHandHistoryPanel::stopTournamentHandsTimer()
{
    if (timer(kTournamentHandsTimer) != nullptr)
        killTimer(kTournamentHandsTimer);
}

// The button group is changed first, because currentTab, currentList and sendRequest all read the
// tab from it. Returning early for the current tab keeps a second click from emptying the
// tournament hands.
void CHandHistoryPanel::switchTab(std::int32_t tab)
{
    if (tab == currentTab())
        return;
    m_tabGroup.selectById(tab);
    // A waiting hands request belongs to the tab being left. Stopping the timer keeps it from
    // being sent, and zeroing the id makes handleNotification drop a reply that is already on its
    // way.
    stopTournamentHandsTimer();
    m_selectedTournamentId = 0;

    const bool cash = tab == kCashTab;
    const bool tournaments = tab == kScheduledTab || tab == kSitAndGoTab;
    const bool handsList = exists(m_tournamentHandsList.get());
    if (exists(m_cashList.get()))
        m_cashList->showWindow(cash);
    if (exists(m_scheduledList.get()))
        m_scheduledList->showWindow(tab == kScheduledTab);
    if (exists(m_sitAndGoList.get()))
        m_sitAndGoList->showWindow(tab == kSitAndGoTab);
    // On a tournament tab the replayed hand comes from the hands list, so the button is shown
    // there only when the skin has that list.
    if (exists(m_btnReplay.get()))
        m_btnReplay->showWindow(cash || (tournaments && handsList));
    m_tournamentHands.clear();
    if (handsList)
    {
        m_tournamentHandsList->showWindow(tournaments);
        redraw(kTournamentHandsList);
    }

    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a request button the tab loads itself, but only while it has no rows and no request
    // of its kind is pending. One reply fills both tournament tabs, so the test looks at
    // m_allTournaments: a filled one stops a second request even if this tab's own list has no
    // rows.
    if (!exists(m_btnRequest.get()) && model != nullptr)
    {
        if (cash && m_shownCashHands.empty() && !model->isRequestPendingFor(kHandPanelGetHandsHistory, 0, "tableId", kHandPanelAtLobby))
            sendRequest();
        else if (tournaments && m_allTournaments.empty() &&
                 !model->isRequestPending(kHistoryPlayerInTournamentReqest, kHandPanelAtLobby))
            sendRequest();
    }
    if (tournaments && handsList)
    {
        // The tournament id was zeroed above, so a row still selected in this tab counts as new
        // and its hands are asked for again.
        if (Poker::scl::CGrid* list = currentList(); exists(list) && list->selectedRow() >= 0)
            tournamentSelected(list->selectedRow());
    }
    expireRefreshClock();
}

// Uses resort rather than a bare repaint, so that changed rows also come under the grid's sort
// order. A list that the skin left out is passed over.
void CHandHistoryPanel::redraw(std::int32_t id)
{
    Poker::scl::CGrid* list = grid(id);
    if (exists(list))
        list->resort();
}

// Clears what the new request makes out of date: the current tab's rows each time, the other
// kind's only when the period changed. Asking again on the cash tab with the same dates empties
// just the cash hands; with new dates the tournaments go too, so that they do not stand under a
// period they were not asked for.
void CHandHistoryPanel::sendRequest()
{
    // A picker without a window contributes an empty date, and two empty dates compare as
    // unchanged.
    const CStringUtf8 dateFrom =
        exists(m_pickerFrom->pickerWindow()) ? m_pickerFrom->dateTime() : CStringUtf8();
    const CStringUtf8 dateTo = exists(m_pickerTo->pickerWindow()) ? m_pickerTo->dateTime() : CStringUtf8();
    const bool changed = dateFrom.compare(m_lastDateFrom) != 0 || dateTo.compare(m_lastDateTo) != 0;
    m_lastDateFrom = dateFrom;
    m_lastDateTo = dateTo;
    const bool cash = currentTab() == kCashTab;
    if (changed || cash)
    {
        m_shownCashHands.clear();
        redraw(kCashList);
    }
    if (changed || !cash)
    {
        m_allTournaments.clear();
        m_scheduledTournaments.clear();
        m_sitAndGoTournaments.clear();
        redraw(kScheduledList);
        redraw(kSitAndGoList);
        m_tournamentHands.clear();
        redraw(kTournamentHandsList);
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a data model the lists stay empty, as they were cleared above.
    if (model == nullptr)
        return;
    // The first argument is the tournament id. The 0 sent here is read back from the request in
    // handleNotification and marks the answer as cash hands.
    if (cash)
        model->requestHandsHistory(0, 0, dateFrom, dateTo, requester());
    else
        model->requestHistoryPlayerInTournament(dateFrom, dateTo, requester());
}

// Takes replies to this panel's own requests and leaves the rest to the base, including a reply
// that lacks its message or request. updateCaption follows each reply taken here, whatever its
// kind, so that the Request button can be enabled again.
void CHandHistoryPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    if (notification.type() == Poker::cdm::NTRequestReply && notification.requester() == requester() &&
        notification.message() != nullptr && notification.request() != nullptr)
    {
        // Every field is read before a list changes: a reply of the wrong form leaves them all.
        zad::base::callGuarded("CHandHistoryPanel::handleNotification", [&] {
            const Poker::CMessage& request = *notification.request();
            const Poker::CMessage& reply = *notification.message();
            if (handPanelNamed(&request, "GetHandsHistory") && handPanelNamed(&reply, "HandsHistory"))
            {
                const std::vector<Poker::CHandHistoryRec>& recs = reply.holderAs<HandList>("recs").values();
                const std::uint32_t tournamentId = request.uintHolder("tournamentId").value();
                // Cash hands are accepted only while the cash tab is in front, and tournament
                // hands only for the tournament still selected. If tournament 7 is selected and
                // then 9, the late reply for 7 fails the comparison 7 == 9 and is dropped.
                if (currentTab() == kCashTab)
                {
                    if (tournamentId == 0)
                        setCashHands(recs);
                }
                else if (exists(m_tournamentHandsList.get()) && tournamentId != 0 &&
                         tournamentId == m_selectedTournamentId)
                {
                    setTournamentHands(recs);
                }
            }
            else if (handPanelNamed(&request, "HistoryPlayerInTournamentReqest") &&
                     handPanelNamed(&reply, "HistoryPlayerInTournamentResponse"))
            {
                // Accepted on whichever tab is in front, since the records are split between both
                // tournament lists.
                setTournaments(reply.holderAs<HandPanelTournamentList>("items").values());
            }
            else if (handPanelNamed(&request, "GetLobbyTournamentInfo") && handPanelNamed(&reply, "LobbyTournamentInfo"))
            {
                // Completes viewRow on a tournament row: the lobby opens only now that its
                // description has arrived. If the application services are not a CAppManager,
                // nothing opens.
                const Poker::CTournamentInfoEx& info =
                    reply.holderAs<Poker::CSelfHolder<Poker::CTournamentInfoEx>>("info").value();
                if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
                    app->openTournamentLobby(info.m_id, static_cast<std::uint32_t>(info.m_playerRegistered));
            }
        });
        updateCaption();
        return;
    }
    CWidgetPokerPanel::handleNotification(notification);
}

// Selects the first row only when there are rows and none is selected, so a selection that
// survived the resort stays. The hands lists use it; setTournaments does the same work itself,
// because a first selection there must also lead to a request for hands.
void CHandHistoryPanel::refillList(Poker::scl::CGrid& list, std::size_t rows)
{
    if (!list.isValid())
        return;
    list.resort();
    if (rows > 0 && list.selectedRow() < 0)
    {
        list.selectRow(0);
        list.scrollToRow(0);
    }
}

void CHandHistoryPanel::setCashHands(const std::vector<Poker::CHandHistoryRec>& hands)
{
    // The full answer is kept beside the shown rows, so that a change of the filter can be applied
    // without asking again.
    m_allCashHands = hands;
    m_shownCashHands.clear();
    applyFilter();
}

// Rebuilds the shown hands from m_allCashHands, both for a new answer and from the filter bar's
// callback. Emptying the shown rows first keeps repeated calls from adding the same hands again.
// Without a bar every hand is shown.
void CHandHistoryPanel::applyFilter()
{
    if (m_filterBar != nullptr)
    {
        // Each hand is offered as the description of its table.
        const CHandHistoryFilter& filter = m_filterBar->handHistoryFilter();
        const Poker::utils::CSkinTextStyle style;
        m_shownCashHands.clear();
        for (const Poker::CHandHistoryRec& hand : m_allCashHands)
        {
            // The filter sees only the fields copied here. A new test in
            // CHandHistoryFilter::matchText needs its field added as well, or it would judge the
            // record's initial value instead of the hand's.
            Poker::CTableInfo table;
            table.m_id = hand.m_tableId;
            table.m_name = hand.m_tableName;
            table.m_tour = hand.m_tournamentId;
            table.m_gameType = hand.m_gameType;
            table.m_potType = hand.m_potType;
            table.m_moneyType = hand.m_moneyType;
            table.m_blinds = hand.m_blinds;
            if (filter.matchText(table, style))
                m_shownCashHands.push_back(hand);
        }
    }
    else
    {
        m_shownCashHands = m_allCashHands;
    }
    refillList(*m_cashList, m_shownCashHands.size());
    expireRefreshClock();
}

void CHandHistoryPanel::setTournamentHands(const std::vector<Poker::CHandHistoryRec>& hands)
{
    m_tournamentHands = hands;
    refillList(*m_tournamentHandsList, m_tournamentHands.size());
    expireRefreshClock();
}

// Spreads one reply over both tournament lists. Each list that has rows but no selection gets its
// first row selected, so that View and the hands list have something to work on.
void CHandHistoryPanel::setTournaments(const std::vector<Poker::CHistoryPlayerInTournamentRec>& tournaments)
{
    m_allTournaments.clear();
    m_scheduledTournaments.clear();
    m_sitAndGoTournaments.clear();
    for (const Poker::CHistoryPlayerInTournamentRec& t : tournaments)
    {
        m_allTournaments.push_back(t);
        // Type 'S' goes to the scheduled tab and 'G' to the other tournament tab. A record of
        // another type appears in neither list, yet still counts in m_allTournaments, where
        // switchTab looks to see whether anything was loaded.
        if (t.m_tournamentType == 'S')
            m_scheduledTournaments.push_back(t);
        else if (t.m_tournamentType == 'G')
            m_sitAndGoTournaments.push_back(t);
    }
    for (const auto& [list, rows] : {std::pair<Poker::scl::CGrid*, std::size_t>{m_scheduledList.get(),
                                                                                m_scheduledTournaments.size()},
                                     {m_sitAndGoList.get(), m_sitAndGoTournaments.size()}})
    {
        if (!exists(list))
            continue;
        list->resort();
        if (rows > 0 && list->selectedRow() < 0)
        {
            list->selectRow(0);
            // Only the list in front passes its first row on, because the hands list serves the
            // visible tab. The other tab's selected row is taken up by switchTab when that tab is
            // opened.
            if (list == currentList())
                tournamentSelected(0);
            list->scrollToRow(0);
        }
    }
    expireRefreshClock();
}

// Turns a selected row into a delayed request. The old hands go at once, while the new ones are
// asked for when the timer fires, and onTimer then reads whichever id is selected at that moment,
// so moving quickly through the rows need not cost a request for each. A repeated call for the
// tournament already selected leaves its hands and timer alone.
void CHandHistoryPanel::tournamentSelected(std::int32_t row)
{
    const std::vector<Poker::CHistoryPlayerInTournamentRec>* rows = currentTournaments();
    if (rows == nullptr || !exists(m_tournamentHandsList.get()))
        return;
    if (const Poker::CHistoryPlayerInTournamentRec* t = handPanelRowAt(*rows, row))
    {
        if (t->m_tournamentId != m_selectedTournamentId)
        {
            m_selectedTournamentId = t->m_tournamentId;
            m_tournamentHands.clear();
            redraw(kTournamentHandsList);
            setTimer(kTournamentHandsTimer, kTournamentHandsDelayMs, false);
        }
    }
    else if (m_selectedTournamentId != 0)
    {
        // A row out of range, such as -1, ends the selection. Timer, id and hands are reset
        // together: with the id left in place, a late reply would fill the list for a tournament
        // that is no longer selected.
        stopTournamentHandsTimer();
        m_selectedTournamentId = 0;
        m_tournamentHands.clear();
        redraw(kTournamentHandsList);
    }
    expireRefreshClock();
}

// Sends the request that tournamentSelected prepared. Its start date is a fixed span back from the
// present time, not the date in the From picker, and the end date is passed empty. The base
// receives the timer event in either case.
void CHandHistoryPanel::onTimer(Poker::scl::CTimer* timer)
{
    zad::base::callGuarded("CHandHistoryPanel::onTimer", [&] {
        // An id of 0 means that the selection went away before the timer fired; nothing is asked
        // for then, as 0 would mark the request as one for cash hands.
        if (timer != nullptr && timer->id() == kTournamentHandsTimer && m_selectedTournamentId != 0)
        {
            if (Poker::cdm::CClientDataModel* model = sink().dataModel())
                model->requestHandsHistory(
                    m_selectedTournamentId, 0,
                    zad::base::addSeconds(zad::base::utcNowAsString(), -kTournamentHandsSpanSeconds), CStringUtf8(),
                    requester());
        }
    });
    CWidgetPokerPanel::onTimer(timer);
}

// Finds the button by comparing pointers with the panel's own controls. A null or foreign button
// leaves the id at -1, which falls through to the default branch.
void CHandHistoryPanel::onClick(Poker::scl::IButton* pressed)
{
    std::int32_t id = -1;
    for (std::int32_t candidate : {kCashTab, kScheduledTab, kSitAndGoTab, kRequest, kView, kReplay, kClose})
    {
        if (pressed != nullptr && pressed == button(candidate))
            id = candidate;
    }
    zad::base::callGuarded("CHandHistoryPanel::onClick", [&] {
        switch (id)
        {
        case kCashTab:
        case kScheduledTab:
        case kSitAndGoTab:
            switchTab(id);
            break;
        case kClose:
            // A handler given at construction decides how the surrounding window closes; without
            // one the panel closes itself with result 0.
            if (m_closeHandler != nullptr)
                m_closeHandler->onClick(pressed);
            else
                postClose(0);
            break;
        case kView:
            if (Poker::scl::CGrid* list = currentList(); exists(list) && list->selectedRow() >= 0)
                viewRow(list->selectedRow());
            break;
        case kReplay:
        {
            // Replay needs a hand, so on a tournament tab it reads the selection of the hands list
            // and not that of the tournament list. An unselected list gives a negative row, for
            // which handPanelRowAt returns null.
            const bool cash = currentTab() == kCashTab;
            Poker::scl::CGrid* list = cash ? m_cashList.get() : m_tournamentHandsList.get();
            if (!exists(list))
                break;
            if (const Poker::CHandHistoryRec* hand =
                    handPanelRowAt(cash ? m_shownCashHands : m_tournamentHands, list->selectedRow()))
                replayHand(*hand);
            break;
        }
        case kRequest:
            sendRequest();
            expireRefreshClock();
            break;
        default:
            break;
        }
    });
}

// On the cash tab this asks for the game's report. On the other tabs it asks for the tournament's
// lobby information, and handleNotification opens the lobby when the reply comes. The row is
// looked up in the current tab's vector, so it must come from the list in front.
void CHandHistoryPanel::viewRow(std::int32_t row)
{
    if (row < 0)
        return;
    if (currentTab() == kCashTab)
    {
        const Poker::CHandHistoryRec* hand = handPanelRowAt(m_shownCashHands, row);
        if (hand != nullptr && sink().dataModel() != nullptr)
            sink().dataModel()->requestGameReport(hand->m_gameId, requester());
        return;
    }
    const std::vector<Poker::CHistoryPlayerInTournamentRec>* rows = currentTournaments();
    const Poker::CHistoryPlayerInTournamentRec* t = rows != nullptr ? handPanelRowAt(*rows, row) : nullptr;
    if (t == nullptr)
        return;
    // The application manager is asked first, and the data model serves when the services are of
    // another type. Both calls pass requester(), by which handleNotification recognises its own
    // replies.
    if (auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices()))
        app->requestTournamentLobbyInfo(t->m_tournamentId, requester());
    else if (sink().dataModel() != nullptr)
        sink().dataModel()->requestLobbyTournamentInfo(t->m_tournamentId, requester());
}

// Opens the replay directly when the table is known, the application manager is at hand and the
// games cache does not report the game as having no started state. If one of these fails, the
// replay is requested through the data model instead.
void CHandHistoryPanel::replayHand(const Poker::CHandHistoryRec& hand)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTableInfo table = model->tables().getTableInfo(hand.m_tableId);
    // The lookup yields a record rather than a pointer, so its contents must show whether the
    // table was found. For table 40, a record with another id or with game type 0 counts as
    // unknown.
    const bool tableKnown = table.m_id == hand.m_tableId && table.m_gameType != 0;
    auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    if (tableKnown && app != nullptr && !model->games().hasNoStartedState(hand.m_gameId))
        app->openReplay(hand.m_tableId, 0, hand.m_gameId);
    else
        model->requestGameReplay(hand.m_gameId, requester());
}

// Decides whether Replay is enabled for the list's selected hand. A hand marked ready passes
// without a look at the model; otherwise the games cache is asked the same question as in
// replayHand. No list, no selection or a row past the end gives false.
bool CHandHistoryPanel::replayable(const std::vector<Poker::CHandHistoryRec>& hands, std::int32_t id) const
{
    const Poker::scl::CGrid* list = grid(id);
    if (!exists(list))
        return false;
    const Poker::CHandHistoryRec* hand = handPanelRowAt(hands, list->selectedRow());
    if (hand == nullptr)
        return false;
    if (hand->m_replayReady)
        return true;
    // The cast is needed to call sink() from a const method; the model is only read through the
    // pointer.
    const Poker::cdm::CClientDataModel* model = const_cast<CHandHistoryPanel*>(this)->sink().dataModel();
    return model != nullptr && !model->games().hasNoStartedState(hand->m_gameId);
}

// Works out the enabled state of View, Replay and Request anew from the selection, the rows and
// the pending requests. It remembers nothing between calls, so it may run after any change.
void CHandHistoryPanel::updateCaption()
{
    CWidgetPokerPanel::updateCaption();
    const bool cash = currentTab() == kCashTab;
    if (exists(m_btnView.get()))
    {
        const Poker::scl::CGrid* list = currentList();
        // The selected row must also lie within the present rows: row 5 selected over 3 remaining
        // rows gives 5 < 3, and View stays disabled. The presence test comes first, since
        // currentList may be null.
        const bool selected = exists(list) && list->selectedRow() >= 0 && list->selectedRow() < getRowCount(*grid(
                                  cash ? kCashList : currentTab() == kScheduledTab ? kScheduledList : kSitAndGoList));
        m_btnView->setEnabled(selected);
    }
    if (exists(m_btnReplay.get()))
        m_btnReplay->setEnabled(cash ? replayable(m_shownCashHands, kCashList)
                                     : replayable(m_tournamentHands, kTournamentHandsList));
    if (exists(m_btnRequest.get()))
    {
        const Poker::cdm::CClientDataModel* model = sink().dataModel();
        bool pending = false;
        // Each kind of tab looks at its own request, so a pending tournament request does not
        // disable the button on the cash tab.
        if (model != nullptr)
            pending = cash ? model->isRequestPendingFor(kHandPanelGetHandsHistory, 0, "tableId", kHandPanelAtLobby)
                           : model->isRequestPending(kHistoryPlayerInTournamentReqest, kHandPanelAtLobby);
        m_btnRequest->setEnabled(!pending);
    }
}

// Row panels are built from skin nodes, so they are removed and getCellText makes new ones when
// the control cells are next read. The rows themselves are requested again.
void CHandHistoryPanel::reloadSkin(bool relayout)
{
    (void)relayout;
    zad::base::callGuarded("CHandHistoryPanel::reloadSkin", [&] {
        destroyRowPanels(kCashList);
        destroyRowPanels(kTournamentHandsList);
        sendRequest();
    });
}

// Keeps the start of the period from lying after its end by moving the picker that was not
// touched. With To on the 1st, setting From to the 10th of the same month moves To to the 10th.
// Equal ends take neither branch. With only one picker there is nothing to keep in step.
void CHandHistoryPanel::onDateChanged(Poker::scl::IDateTimePicker* changed)
{
    if (!exists(m_pickerFrom->pickerWindow()) || !exists(m_pickerTo->pickerWindow()))
        return;
    zad::base::callGuarded("CHandHistoryPanel::onDateChanged", [&] {
        const CStringUtf8 from = m_pickerFrom->dateTime();
        const CStringUtf8 to = m_pickerTo->dateTime();
        // Comparing the dates as text works because year, month, day and time stand in that order
        // with fixed widths, so alphabetical order is also order in time.
        if (changed == m_pickerFrom.get() && from.compare(to) > 0)
            m_pickerTo->setDateTime(QDateTime::fromString(QString::fromUtf8(from.c_str()), "yyyy-MM-dd HH:mm:ss"));
        else if (changed == m_pickerTo.get() && to.compare(from) < 0)
            m_pickerFrom->setDateTime(QDateTime::fromString(QString::fromUtf8(to.c_str()), "yyyy-MM-dd HH:mm:ss"));
    });
}

// The cash list counts the filtered hands, the same vector from which getCellText, handAt and
// viewRow take their rows. These must stay in step, or a row number would point to a different
// hand.
std::int32_t CHandHistoryPanel::getRowCount(Poker::scl::CGrid& list)
{
    switch (list.controlId())
    {
    case kCashList:
        return handPanelRowCount(m_shownCashHands.size());
    case kScheduledList:
        return handPanelRowCount(m_scheduledTournaments.size());
    case kSitAndGoList:
        return handPanelRowCount(m_sitAndGoTournaments.size());
    case kTournamentHandsList:
        return handPanelRowCount(m_tournamentHands.size());
    default:
        return 0;
    }
}

CStringUtf8 CHandHistoryPanel::getCellText(Poker::scl::CGrid& list, std::int32_t row, const CStringUtf8& column)
{
    // Declared outside the guarded call, so that an error while the cell is being read leaves it
    // empty.
    CStringUtf8 text;
    zad::base::callGuarded("CHandHistoryPanel::getCellText", [&] {
        switch (list.controlId())
        {
        case kCashList:
        case kTournamentHandsList:
            if (column.compare("control") == 0)
            {
                // Reading this column has a side effect: the row's replay panel is made and placed
                // in the cell. The text stays empty.
                ensureRowPanel(list, row);
                break;
            }
            // The last argument repeats the test that getCellIcons makes, with the same sheet,
            // cards and row height, so a cell shows its cards either as a picture or as text.
            if (const Poker::CHandHistoryRec* hand =
                    handPanelRowAt(list.controlId() == kCashList ? m_shownCashHands : m_tournamentHands, row))
                text = handCellText(*hand, column, *this,
                                    handCardsDrawable(m_cardImages, hand->m_handCards.cards(), rowHeightOf(list)));
            break;
        case kScheduledList:
        case kSitAndGoList:
            if (const Poker::CHistoryPlayerInTournamentRec* t =
                    handPanelRowAt(list.controlId() == kScheduledList ? m_scheduledTournaments : m_sitAndGoTournaments, row))
                text = tournamentCellText(*t, column, *this);
            break;
        default:
            break;
        }
    });
    return text;
}

bool CHandHistoryPanel::isSortEnabled(Poker::scl::CGrid&)
{
    return true;
}

// Reorders the vectors behind the grid, so a row number means another record afterwards, and
// pointers from handPanelRowAt must not be kept across a sort. std::sort does not promise to keep
// equal rows in their former order.
void CHandHistoryPanel::sortRows(Poker::scl::CGrid& list, const CStringUtf8& column, bool ascending)
{
    zad::base::callGuarded("CHandHistoryPanel::sortRows", [&] {
        switch (list.controlId())
        {
        case kCashList:
        {
            // The full list is sorted along with the shown one, because applyFilter copies
            // matching hands in the order of m_allCashHands.
            const Poker::utils::HandHistoryOrder order = Poker::utils::handHistoryOrder(column, ascending);
            std::sort(m_allCashHands.begin(), m_allCashHands.end(), order);
            std::sort(m_shownCashHands.begin(), m_shownCashHands.end(), order);
            break;
        }
        case kTournamentHandsList:
            std::sort(m_tournamentHands.begin(), m_tournamentHands.end(),
                      Poker::utils::handHistoryOrder(column, ascending));
            break;
        case kScheduledList:
        case kSitAndGoList:
        {
            auto& rows = list.controlId() == kScheduledList ? m_scheduledTournaments : m_sitAndGoTournaments;
            std::sort(rows.begin(), rows.end(), Poker::utils::historyPlayerInTournamentOrder(column, ascending));
            break;
        }
        default:
            break;
        }
    });
}

// A tournament is taken up only from the list in front. A change in the hidden tournament list,
// such as its first row being selected after a reply, must not replace the hands that belong to
// the visible tab.
void CHandHistoryPanel::onSelChange(Poker::scl::CGrid& list, std::int32_t newRow, std::int32_t oldRow)
{
    (void)oldRow;
    zad::base::callGuarded("CHandHistoryPanel::onSelChange", [&] {
        if ((list.controlId() == kScheduledList || list.controlId() == kSitAndGoList) && &list == currentList())
            tournamentSelected(newRow);
        else
            expireRefreshClock();
    });
}

void CHandHistoryPanel::onCellDoubleClick(Poker::scl::CGrid& list, std::int32_t row, std::int32_t column)
{
    (void)column;
    zad::base::callGuarded("CHandHistoryPanel::onCellDoubleClick", [&] {
        switch (list.controlId())
        {
        case kCashList:
            // With a control column the cash list is laid out for replaying, so a double click
            // replays the hand. Without one it does the same as the View button.
            if (list.columnIndex("control") >= 0)
            {
                if (const Poker::CHandHistoryRec* hand = handPanelRowAt(m_shownCashHands, row))
                    replayHand(*hand);
            }
            else
            {
                viewRow(row);
            }
            break;
        case kTournamentHandsList:
            // The row is one of this list's hands whatever its columns: it is replayed.
            if (const Poker::CHandHistoryRec* hand = handPanelRowAt(m_tournamentHands, row))
                replayHand(*hand);
            break;
        case kScheduledList:
        case kSitAndGoList:
            viewRow(row);
            break;
        default:
            break;
        }
    });
}

// Gives null for the two tournament lists, whose rows are not hands, as well as for a row out of
// range. Callers need no test of the list's id before asking.
const Poker::CHandHistoryRec* CHandHistoryPanel::handAt(const Poker::scl::CGrid& list, std::int32_t row) const
{
    if (list.controlId() == kCashList)
        return handPanelRowAt(m_shownCashHands, row);
    if (list.controlId() == kTournamentHandsList)
        return handPanelRowAt(m_tournamentHands, row);
    return nullptr;
}

// Announces that the cell has a picture without drawing it. The entry carries a name and the
// cards' text, and adjustCellIcon fills in the image, so the name must be the same in both
// methods. An empty result leaves the cell to its text.
std::vector<Poker::scl::CGridCellData> CHandHistoryPanel::getCellIcons(Poker::scl::CGrid& list, std::int32_t row,
                                                                       const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> icons;
    if (m_cardImages.isEmpty() || column.compare("hand_cards") != 0)
        return icons;
    zad::base::callGuarded("CHandHistoryPanel::getCellIcons", [&] {
        const Poker::CHandHistoryRec* hand = handAt(list, row);
        if (hand == nullptr || !handCardsDrawable(m_cardImages, hand->m_handCards.cards(), rowHeightOf(list)))
            return;
        Poker::scl::CGridCellData icon;
        icon.name = "hand_cards";
        icon.text = Poker::cardsText(hand->m_handCards.cards());
        icons.push_back(std::move(icon));
    });
    return icons;
}

// Draws the picture announced by getCellIcons, at the list's present row height and icon spacing.
// Icons of other names or columns are left as they are, and so is one whose row no longer has a
// hand.
void CHandHistoryPanel::adjustCellIcon(Poker::scl::CGrid& list, std::int32_t row, const CStringUtf8& column,
                                       Poker::scl::CGridCellData& icon)
{
    if (icon.name.compare("hand_cards") != 0 || column.compare("hand_cards") != 0)
        return;
    zad::base::callGuarded("CHandHistoryPanel::adjustCellIcon", [&] {
        if (const Poker::CHandHistoryRec* hand = handAt(list, row))
            icon.image = handCardsPicture(m_cardImages, hand->m_handCards.cards(), rowHeightOf(list),
                                          list.spaceBetweenIcons());
    });
}

// A negative column index means that the skin's list has no such column; only lists that have it
// carry row panels.
bool CHandHistoryPanel::hasControlColumn(const Poker::scl::CGrid* list) const
{
    return exists(list) && list->columnIndex("control") >= 0;
}

// Panels are found by game id and not by row, since sorting and filtering move the rows. Any list
// id other than the cash list's means the tournament hands.
Poker::gui::IPokerPanel* CHandHistoryPanel::rowPanel(std::int32_t list, std::uint32_t gameId) const
{
    const auto& panels = list == kCashList ? m_cashRowPanels : m_tournamentRowPanels;
    const auto found = panels.find(gameId);
    return found != panels.end() ? found->second : nullptr;
}

// Makes at most one panel for each game in a list. It runs whenever a control cell is read, so the
// early return for a known game keeps repeated reads from building panels again.
void CHandHistoryPanel::ensureRowPanel(Poker::scl::CGrid& list, std::int32_t row)
{
    const std::int32_t id = list.controlId();
    const Poker::CHandHistoryRec* hand = handAt(list, row);
    if (hand == nullptr)
        return;
    auto& panels = id == kCashList ? m_cashRowPanels : m_tournamentRowPanels;
    const std::uint32_t gameId = hand->m_gameId;
    if (panels.count(gameId) != 0)
        return;
    const CStringUtf8 node = getSkinNodeName() + (id == kCashList ? "/cash_tables_replay_button_panel"
                                                                   : "/tourn_tables_replay_button_panel");
    Poker::gui::IPokerPanel* made = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            // The callback holds the list's id and receives a game id, not a row or a pointer to
            // the hand, because either could be out of date by the time the button is pressed.
            // replayFromRow looks the hand up anew.
            return new CHandHistoryCashTablesListItemBuiltInPanel(
                sink().dataModel(), sink().pump(), this, node, gameId,
                [this, id](std::uint32_t game) { replayFromRow(id, game); });
        },
        true, false);
    // Nothing is stored after a failure, so the next read of the cell tries again.
    if (made == nullptr)
        return;
    // Stored before it is placed, so that a panel that cannot be put into its cell is still found
    // and removed by destroyRowPanels.
    panels.emplace(gameId, made);
    // A new panel is still the panel's child: it goes into the row's cell. A game listed twice
    // keeps its panel in the first cell.
    Poker::scl::IWindow* window = made->panelWindow();
    Poker::scl::QtCustomTableView* view = list.tableView();
    const std::int32_t column = list.columnIndex("control");
    if (window == nullptr || !window->isValid() || view == nullptr || list.model() == nullptr || column < 0 ||
        window->parentWindow(true) != static_cast<Poker::scl::IWindow*>(this))
        return;
    // A Qt view takes ownership of a widget set for an index and may delete it with the cell,
    // which is one reason why stored panels are tested with isAlive before they are disposed of.
    if (auto* widget = qobject_cast<QWidget*>(window->object()))
        view->setIndexWidget(list.model()->index(row, column), widget);
}

// Liveness is asked of m_filterPanel, the pointer that createPanel returned; m_filterBar is the
// same panel under its own type and is handed out only when that test succeeds.
CHandHistoryFilterCombinedPanel* CHandHistoryPanel::filterBar() const
{
    return m_filterPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_filterPanel) ? m_filterBar : nullptr;
}

// Removes an earlier bar first, so a repeated setup ends with one. If the skin has no node for it,
// m_filterBar stays null and applyFilter shows every hand.
void CHandHistoryPanel::makeFilterBar()
{
    destroyFilterBar();
    const CStringUtf8 barNode = getSkinNodeName() + "/handhistory_filter_panel";
    if (!getResLoader().hasNode(barNode))
        return;
    // Catches the typed pointer inside the factory, as createPanel returns only the general panel
    // type.
    CHandHistoryFilterCombinedPanel* bar = nullptr;
    m_filterPanel = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            bar = new CHandHistoryFilterCombinedPanel(
                sink().dataModel(), sink().pump(),
                [this](Poker::utils::TTFilter*) {
                    zad::base::callGuarded("CHandHistoryPanel::applyFilter", [this] { applyFilter(); });
                },
                [this](IFilterPanel* changed) { onFilterBarResized(changed); }, barNode);
            return bar;
        },
        false, true);
    // The factory may have set the pointer although createPanel then returned null, so it is kept
    // only together with a panel that was really made.
    m_filterBar = m_filterPanel != nullptr ? bar : nullptr;
}

// The typed pointer is cleared before the panel goes, so that a resize reported during the
// destruction finds no bar and changes nothing. Both pointers end as null, which lets onClose and
// the destructor call this one after the other.
void CHandHistoryPanel::destroyFilterBar()
{
    m_filterBar = nullptr;
    if (m_filterPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_filterPanel))
        destroyPanel(m_filterPanel);
    m_filterPanel = nullptr;
}

// Moves the top edge of the cash list and keeps its bottom in place. With an offset of 60, a list
// at y 100 and height 400 goes to 160 and 340 when the bar expands, the bottom staying at 500, and
// back to 100 and 400 when it collapses. The shift starts from the present position, so it belongs
// to one change of state; a second call for the same state would shift the list again.
void CHandHistoryPanel::onFilterBarResized(IFilterPanel*)
{
    zad::base::callGuarded("CHandHistoryPanel::onFilterBarResized", [this] {
        if (m_filterBar == nullptr || !exists(m_cashList.get()))
            return;
        const std::int32_t d = m_filterBar->sectionOffset();
        Poker::scl::CPosition rect = m_cashList->currentPosition;
        if (m_filterBar->isSectionExpanded())
        {
            rect.y += d;
            // Stops at 0, so that a bar taller than the list does not give it a negative height.
            rect.height = std::max(0, rect.height - d);
        }
        else
        {
            rect.y -= d;
            rect.height += d;
        }
        m_cashList->setWindowRect(rect);
    });
}

// Finds the hand by its game id among the rows shown now. If the game has left the list since the
// panel was made, the press has no effect.
void CHandHistoryPanel::replayFromRow(std::int32_t list, std::uint32_t gameId)
{
    const std::vector<Poker::CHandHistoryRec>& hands = list == kCashList ? m_shownCashHands : m_tournamentHands;
    for (const Poker::CHandHistoryRec& hand : hands)
    {
        if (hand.m_gameId == gameId)
        {
            replayHand(hand);
            return;
        }
    }
}

namespace
{

// Closes a row panel's window and then deletes the panel if it still exists. Null and panels
// already gone are accepted, because the deferred call from unregisterPokerDialog may come after
// another disposal of the same panel.
void disposeRowPanel(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return;
    if (Poker::scl::IWindow* window = panel->panelWindow(); window != nullptr && window->isValid())
        panel->panelForm()->close(-1);
    // Closing may already have removed the panel, so its liveness is asked again; deleting on the
    // strength of the first test could free it twice.
    if (Poker::gui::IPokerPanel::isAlive(panel))
        delete panel;
}

}  // namespace

// The pointers are copied and the map is emptied before any panel closes. Closing a panel leads to
// unregisterPokerDialog, which searches and erases in the same maps: a loop over the map itself
// could lose its iterator, and the panel would be queued for a second disposal.
void CHandHistoryPanel::destroyRowPanels(std::int32_t list)
{
    auto& panels = list == kCashList ? m_cashRowPanels : m_tournamentRowPanels;
    std::vector<Poker::gui::IPokerPanel*> going;
    for (const auto& entry : panels) going.push_back(entry.second);
    panels.clear();
    for (Poker::gui::IPokerPanel* panel : going) disposeRowPanel(panel);
}

// Row panels are fixed to cells, while a refresh may put other hands into those cells. They are
// all removed here, and getCellText makes those needed again as the control column is read.
void CHandHistoryPanel::onRefreshBegin(Poker::scl::CGrid& list)
{
    zad::base::callGuarded("CHandHistoryPanel::onRefreshBegin", [&] {
        if ((list.controlId() == kCashList || list.controlId() == kTournamentHandsList) && hasControlColumn(&list))
            destroyRowPanels(list.controlId());
    });
}

// Covers a row panel that closes by its own doing. Its entry is dropped at once, so that the game
// can get a new panel, while the object itself is disposed of later. Both maps are searched, and
// the base is told about every dialog, whether or not it was a row panel.
void CHandHistoryPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                              std::int32_t result)
{
    for (auto* panels : {&m_cashRowPanels, &m_tournamentRowPanels})
    {
        for (auto it = panels->begin(); it != panels->end(); ++it)
        {
            Poker::gui::IPokerPanel* panel = it->second;
            if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel) || panel->panelDialog() != dialog)
                continue;
            // Erasing invalidates the iterator, so the inner loop must end right after it; the
            // panel's pointer was copied beforehand for the deferred call.
            panels->erase(it);
            // The panel is inside its own closing: it goes once that has returned.
            postDeferredCall([panel] { disposeRowPanel(panel); }, false);
            break;
        }
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

// Takes down the timer and the child panels while the lists still exist, and only then lets the
// base close the window. Once the timer has stopped, no waiting request for tournament hands goes
// out from a closing panel.
void CHandHistoryPanel::onClose(std::int32_t result)
{
    zad::base::callGuarded("CHandHistoryPanel::onClose", [&] {
        stopTournamentHandsTimer();
        destroyRowPanels(kCashList);
        destroyRowPanels(kTournamentHandsList);
        destroyFilterBar();
        // With the rows gone, a control cell that is read during the rest of the closing finds no
        // hand, and ensureRowPanel makes no new panel. Lists without that column keep their rows,
        // as reading them creates nothing.
        if (hasControlColumn(m_cashList.get()))
            m_shownCashHands.clear();
        if (hasControlColumn(m_tournamentHandsList.get()))
            m_tournamentHands.clear();
    });
    CWidgetPokerPanel::onClose(result);
}

CStringUtf8 CHandHistoryPanel::getColumnToolTip(Poker::scl::CGrid& list, const CStringUtf8& column)
{
    if ((list.controlId() == kScheduledList || list.controlId() == kSitAndGoList) && column.compare("buy-in") == 0)
        return getString("dlg.hands-history.buy-in-tip");
    return IGridEvents::getColumnToolTip(list, column);
}

// Cell texts are shown literally, so a table name that contains angle brackets appears with them
// and is not taken as formatting.
bool CHandHistoryPanel::isCellMarkup(Poker::scl::CGrid&, std::int32_t, const CStringUtf8&)
{
    return false;
}

}  // namespace Poker::forms
