// The lobby's table list filled from the tables cache and trimmed to the mode, the filter
// models written from the lobby's tabs and boxes, the money type shared among the cash-table
// filters, and the extended tournament records the tournament lists read.
#include "lobby/main_lobby.h"

#include <algorithm>

#include "datamodel/client_data_model.h"
#include "datamodel/notification_queue.h"
#include "gui/poker_panel.h"
#include "lobby/filters/filter_panel.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using Poker::gui::IPokerPanel;
using Poker::utils::TTFilter;
using zad::base::CStringUtf8;

namespace
{

// Notification the lobby re-filters its cash list on.
constexpr std::int32_t kFiltersChanged = 64;

// The filter panel slots in the lobby's order.
constexpr std::size_t kMainListsTablesSlot = 0;
constexpr std::size_t kMainListsTournamentsSlot = 1;
constexpr std::size_t kMainListsChineseSlot = 2;
constexpr std::size_t kMainListsSitAndGoSlot = 3;
constexpr std::size_t kMainListsLuckyHandSlot = 4;
constexpr std::size_t kMainListsFastFoldSlot = 5;

bool listsIsRummyGameType(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

// fillTablesList compares this with listsIsRummyGameType for each table, so a new rummy type or
// mode must be added to both functions or its tables are listed nowhere.
bool isRummyMode(std::int32_t mode)
{
    return (mode >= LobbyMode::FirstRummy && mode <= LobbyMode::LastGameType) || mode == LobbyMode::RummyTables;
}

// The lobby's tab choices as the filter models take them.
struct TabValues
{
    // The defaults stand for "no tab chosen": zero or an empty set where the group has no created
    // button. With `useMoneyType` false the money type is carried along but not meant to filter.
    bool useMoneyType = true;
    std::int32_t moneyType = TTFilter::kNoMoneyType;
    std::int32_t potType = 0;
    std::int32_t scheduledType = 0;
    // Filled only by the scheduled tabs at positions 6 to 10; `scheduledType` stays 0 for those.
    std::vector<std::int32_t> states;
    std::int32_t sngType = 0;
    std::int32_t specialTournType = 0;
    TTFilter::IntSet stakes;
    std::int32_t groupActivity = 0;
    std::int32_t privateType = 0;
};

// The game types a mode's list holds that the menus' display order does not: the mode's tab chose
// them, so the filter's game-type choice, made from the menus, admits them.
TTFilter::IntSet tabOnlyGameTypes(std::int32_t mode)
{
    TTFilter::IntSet types;
    const std::int32_t single = gameTypeOfMode(mode);
    const std::vector<std::int32_t>* family = gameTypesOfFamily(familyOfMode(mode));
    // A mode's single game type takes precedence over its family's list. A mode with neither gives
    // an empty set.
    const std::vector<std::int32_t> listed =
        single != 0 ? std::vector<std::int32_t>{single} : family != nullptr ? *family : std::vector<std::int32_t>();
    for (const std::int32_t gameType : listed)
        if (!Poker::utils::isDisplayedGameType(gameType))
            types.insert(gameType);
    return types;
}

// The selected position of a group that has a created button; -1 otherwise.
std::int32_t selectedOf(const Poker::scl::CButtonGroup& group)
{
    return group.hasValidButton() ? group.selectedIndex() : -1;
}

}  // namespace

// Type 0 drops every count. Any other type is set to zero under each tab that already has an entry
// for it; no entries are added or removed.
void CMainLobby::resetTabCounts(std::int32_t gameType)
{
    if (gameType == 0)
    {
        m_tabCounts.clear();
        return;
    }
    for (auto& entry : m_tabCounts)
    {
        const auto it = entry.second.find(gameType);
        if (it != entry.second.end())
            it->second = 0;
    }
}

// Takes one game type out of the records and its tab counts. A record with id 0 is left in place
// even when the type matches.
void CMainLobby::removeTablesOfGameType(std::int32_t gameType)
{
    resetTabCounts(gameType);
    std::vector<Poker::CTableInfo>& records = m_tableList.records();
    // Walks from the end, because a removal shifts only the records behind it, which have been
    // visited. Removing index 3 of 5 moves index 4 to 3, and the loop goes on with 2. The test
    // comes before the decrement, so the unsigned index does not wrap, and an empty list makes no
    // pass.
    for (std::size_t i = records.size(); i-- > 0;)
    {
        if (records[i].m_gameType == gameType && records[i].m_id != 0)
            m_tableList.removeAt(i);  // its style and view entries go with it
    }
    updateGameTypeTabCounts();
}

// Appends the cached tables that the mode lists, then filters and sorts the view. Callers must
// have removed the old records of this game type, as onTablesList does, because duplicates are not
// looked for. Without a data model nothing is added, but the filter and the tab captions are still
// brought up to date.
void CMainLobby::fillTablesList(std::int32_t gameType)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    const std::vector<Poker::CTableInfo> tables =
        model != nullptr ? model->tables().getCashTables(gameType) : std::vector<Poker::CTableInfo>();
    const std::int32_t mode = m_currentView;
    const std::int32_t modeGameType = gameTypeOfMode(mode);
    // When the mode names one game type, the family is set to Any and the comparison with
    // `modeGameType` does the narrowing.
    const GameTypeFamily family = modeGameType != 0 ? GameTypeFamily::Any : familyOfMode(mode);
    const std::vector<std::int32_t>* familyTypes = gameTypesOfFamily(family);
    const bool fastFoldMode = mode == LobbyMode::FastFold;
    // The loop below counts every table again, so without this reset each refill would add to the
    // previous counts.
    resetTabCounts(gameType);

    for (const Poker::CTableInfo& table : tables)
    {
        const Poker::utils::CSkinTextStyle style(table.m_style);
        // Counted before the mode's tests, so the tabs also get the numbers of tables that the
        // current list leaves out.
        countTableForTabs(table, style);

        const bool fastFold = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        // Rummy tables are listed under the rummy tabs only, and nothing else is.
        if (fastFold != fastFoldMode || listsIsRummyGameType(table.m_gameType) != isRummyMode(mode))
            continue;
        if (modeGameType != 0 && table.m_gameType != modeGameType)
            continue;
        if (family == GameTypeFamily::Nothing)
            continue;
        // No list for the family means no restriction by family.
        if (familyTypes != nullptr &&
            std::find(familyTypes->begin(), familyTypes->end(), table.m_gameType) == familyTypes->end())
            continue;

        m_tableList.records().push_back(table);
        // A table without a valid style also loses any style stored earlier under its id, so it is
        // not drawn with the old one.
        if (style.m_valid)
            m_tableList.styles().emplace(table.m_id, style);
        else
            m_tableList.styles().erase(table.m_id);
    }

    // The filter decides which records are in view, so it runs before the grid is sorted. It may
    // be null when the mode has no filter.
    m_tableList.applyFilter(filterForMode(mode));
    Poker::scl::CGrid& grid = gridForMode(mode);
    if (grid.isValid())
        grid.resort();
    updateGameTypeTabCounts();
}

// Collects the tab choices once, then writes them into the filter model of the mode and returns
// it. The models are shared instances that the caller must not delete, and they keep their values
// between calls, so whatever a branch does not write stays as the filter panel or an earlier call
// left it. The branches test cash modes first, then the special tournament modes, and the
// scheduled tournaments take what remains.
TTFilter* CMainLobby::filterForMode(std::int32_t mode)
{
    // Without a chosen tab nothing is listed, so there is nothing to filter either.
    if (!isListMode(mode) || mode == LobbyMode::None)
        return nullptr;
    Poker::cdm::CClientDataModel* model = sink().dataModel();

    TabValues tabs;
    // Three sources set the money type and the last one wins: the model's default, then the
    // custom-money button in tournament modes, then a chosen money tab. With that button selected
    // and tab 0 chosen, the result is 'P'.
    tabs.moneyType = model != nullptr ? model->currencies().defaultMoneyType() : TTFilter::kNoMoneyType;
    const bool tournament = isTournamentMode(mode);
    if (tournament && m_btnCustMoney1.isValid() && m_btnCustMoney1.isSelected())
        tabs.moneyType = 'A';
    switch (selectedOf(m_moneyTypeTabs))
    {
    case 0:
        tabs.moneyType = 'P';
        break;
    case 1:
        tabs.moneyType = 'R';
        break;
    case 2:
        tabs.moneyType = 'A';
        break;
    case 3:
        // Position 3 switches the money criterion off instead of choosing a type.
        tabs.useMoneyType = false;
        break;
    default:
        break;
    }
    switch (selectedOf(m_potTypeTabs))
    {
    case 0:
        tabs.potType = 'F';
        break;
    case 1:
        tabs.potType = 'P';
        break;
    case 2:
        tabs.potType = 'U';
        break;
    default:
        break;
    }
    // Positions 6 to 10 choose tournament states instead of a kind.
    bool stateTabSelected = true;
    switch (selectedOf(m_scheduledTypeTabs))
    {
    case 6:
        tabs.states = {'D'};
        break;
    case 7:
        tabs.states = {'R', 'S', 'l'};
        break;
    case 8:
        tabs.states = {'d'};
        break;
    case 9:
        tabs.states = {'h'};
        break;
    case 10:
        tabs.states = {'l'};
        break;
    default:
    {
        stateTabSelected = false;
        // Maps a tab position to a kind: position 3 gives 4 and position 11 gives 8. The entries
        // for 6 to 10 are never read, since the cases above take those positions, but they keep 11
        // and 12 in their places. An unselected group gives -1, which fails the range test and
        // leaves the kind at 0.
        static constexpr std::int32_t kKinds[] = {0, 1, 2, 4, 5, 0, 0, 0, 0, 0, 0, 8, 9};
        const std::int32_t at = selectedOf(m_scheduledTypeTabs);
        if (at >= 0 && at < static_cast<std::int32_t>(std::size(kKinds)))
            tabs.scheduledType = kKinds[at];
        break;
    }
    }
    // A group without a selection gives -1, which becomes 0 and so counts as its first tab.
    tabs.sngType = std::max(0, selectedOf(m_sngTypeTabs));
    tabs.specialTournType = std::max(0, selectedOf(m_specialTournTypeTabs));
    // Only positions 1 to 4 name a stake level; position 0 and an unselected group leave the set
    // empty.
    if (const std::int32_t stakes = selectedOf(m_stakesTabs); stakes >= 1 && stakes <= 4)
        tabs.stakes.insert(stakes);
    tabs.groupActivity = std::max(0, selectedOf(m_groupActivityTabs));
    tabs.privateType = std::max(0, selectedOf(m_privateTypeTabs));

    // Gives the filter panel in a slot, or null when the slot is empty, the panel is gone or it is
    // of another kind. The slots hold plain pointers, so isAlive must be asked before the cast
    // touches the object.
    const auto panelIn = [this](std::size_t slot) -> IFilterPanel*
    {
        IPokerPanel* panel = m_filterPanels[slot];
        if (panel == nullptr || !IPokerPanel::isAlive(panel))
            return nullptr;
        return dynamic_cast<IFilterPanel*>(panel);
    };
    // A panel with its own currency selector has the say over the money type; the lobby's tabs
    // write it only when there is no such selector.
    const auto takeMoney = [&tabs](Poker::utils::TTListFilter& filter, const IFilterPanel* panel)
    {
        if (panel == nullptr || !panel->hasCurrencySelector())
            filter.setMoneyTypeSelection(tabs.useMoneyType, tabs.moneyType);
    };
    // Without the checkbox the answer comes from the filter's own criteria, so this has to be
    // called after the branch has written them.
    const auto useFilterOr = [this](const TTFilter& filter)
    { return m_chkUseFilter.isValid() ? m_chkUseFilter.isChecked() : filter.anyCriterionSet(); };
    const auto searchText = [this]
    {
        CStringUtf8 text;
        m_edtNameFilter.getText(text);
        return text;
    };
    // The Sit&Go kinds without stakes: all, satellites and specials.
    const auto sngStakes = [&tabs]
    {
        return tabs.sngType == 0 || tabs.sngType == 4 || tabs.sngType == 5 ? TTFilter::IntSet() : tabs.stakes;
    };

    if (!tournament)
    {
        const bool chinese = mode == LobbyMode::Chinese || isChineseOpenFaceMode(mode);
        // Chinese and open-face modes have a filter model each but share one panel slot.
        Poker::utils::TTFilterTables& filter = mode == LobbyMode::Chinese ? Poker::utils::TTFilterTables::chineseInstance()
                                               : isChineseOpenFaceMode(mode)
                                                   ? Poker::utils::TTFilterTables::chineseOFInstance()
                                                   : Poker::utils::TTFilterTables::instance();
        IFilterPanel* panel = panelIn(chinese ? kMainListsChineseSlot : kMainListsTablesSlot);
        takeMoney(filter, panel);
        // The stakes tabs overrule the panel whenever one of their buttons exists. With neither
        // tabs nor panel, the set is written empty, so no earlier stake choice remains.
        if (panel == nullptr || m_stakesTabs.hasValidButton())
            filter.m_stakeTypes = tabs.stakes;
        // The pot-type tabs belong to the lists of the flop games with a pot-type choice.
        const std::int32_t current = m_currentView;
        const bool potTabsApply = current == 0 || current == 1 || current == 27 || current == 29 || current == 30 ||
                                  current == 31;
        if (potTabsApply && tabs.potType != 0)
        {
            filter.setPotType(tabs.potType);
            filter.m_potTypeAdvancedOption = 0;
        }
        else
        {
            // Clears a choice made under another tab, which would otherwise go on filtering games
            // that have no pot-type tabs.
            filter.m_potTypes.clear();
        }
        filter.m_privateMode = tabs.privateType;
        filter.m_tabGameTypes = tabOnlyGameTypes(mode);
        filter.m_groupActivity = static_cast<std::uint32_t>(tabs.groupActivity);
        // A box that the skin lacks leaves the filter's stored setting alone; the other boxes in
        // this function follow the same rule.
        if (m_chkHideFull.isValid())
            filter.m_hideFull = m_chkHideFull.isChecked();
        if (m_chkHideEmpty.isValid())
            filter.m_hideEmpty = m_chkHideEmpty.isChecked();
        if (m_chkHidePlayMoney.isValid())
            filter.m_hidePlayMoney = m_chkHidePlayMoney.isChecked();
        IPokerPanel* fastFold = m_filterPanels[kMainListsFastFoldSlot];
        Poker::scl::IWindow* fastFoldWindow =
            fastFold != nullptr && IPokerPanel::isAlive(fastFold) ? fastFold->panelWindow() : nullptr;
        // While the fast-fold panel is visible its criteria must apply, so the advanced options
        // are turned on whatever the use-filter box says. The member records that the setting was
        // forced and not chosen.
        m_tablesFilterForcedByFastFold =
            fastFoldWindow != nullptr && fastFoldWindow->isValid() && !fastFoldWindow->isHidden();
        if (m_tablesFilterForcedByFastFold)
            filter.m_useAdvancedOptions = true;
        else
            filter.m_useAdvancedOptions = useFilterOr(filter);
        return &filter;
    }

    // Every tournament mode numbered above MyTournaments ends up here, so a new mode placed in
    // that range would use the lucky-hand filter.
    if (mode > LobbyMode::MyTournaments)
    {
        Poker::utils::TTFilterSitAngGoTournaments& filter = Poker::utils::TTFilterSitAngGoTournaments::luckyHandInstance();
        IFilterPanel* panel = panelIn(kMainListsLuckyHandSlot);
        takeMoney(filter, panel);
        filter.m_scheduledTypes.clear();
        filter.m_sngType = tabs.sngType;
        filter.m_specialTournType = 0;
        // As with the money type, a panel that offers a stakes selector keeps its own choice.
        if (panel == nullptr || !panel->hasStakesSelector())
            filter.m_stakeTypes = sngStakes();
        if (m_chkShowReg.isValid())
            filter.m_showReg = m_chkShowReg.isChecked();
        if (m_edtNameFilter.isValid())
            filter.m_searchText = searchText();
        filter.m_privateMode = tabs.privateType;
        filter.m_useAdvancedOptions = useFilterOr(filter);
        return &filter;
    }
    if (mode == LobbyMode::MyTournaments)
    {
        Poker::utils::TTFilterPlayerTournaments& filter = Poker::utils::TTFilterPlayerTournaments::instance();
        filter.setMoneyTypeSelection(tabs.useMoneyType, tabs.moneyType);
        if (m_chkShowReg.isValid())
            filter.m_showReg = m_chkShowReg.isChecked();
        if (m_chkHidePlayMoney.isValid())
            filter.m_hidePlayMoney = m_chkHidePlayMoney.isChecked();
        // The ids are fetched again on each call, so the list follows the player's registrations.
        // Without a data model the set is empty.
        filter.setTournamentIds(model != nullptr
                                    ? model->tournaments().getPlayerTournamentIds(model->currentPlayerId())
                                    : std::vector<std::uint32_t>());
        if (m_edtNameFilter.isValid())
            filter.m_searchText = searchText();
        filter.m_privateMode = tabs.privateType;
        filter.m_useAdvancedOptions = useFilterOr(filter);
        return &filter;
    }
    if (mode == LobbyMode::SpinAndGo)
    {
        Poker::utils::TTFilterSpinAndGoTournaments& filter = Poker::utils::TTFilterSpinAndGoTournaments::instance();
        // Only the money type is taken from the tabs here, and it is set only when it differs from
        // what the filter holds.
        if (filter.m_useMoneyType != tabs.useMoneyType || filter.m_moneyType != tabs.moneyType)
            filter.setMoneyTypeSelection(tabs.useMoneyType, tabs.moneyType);
        return &filter;
    }
    if (mode == LobbyMode::SitAndGo)
    {
        Poker::utils::TTFilterSitAngGoTournaments& filter = Poker::utils::TTFilterSitAngGoTournaments::instance();
        IFilterPanel* panel = panelIn(kMainListsSitAndGoSlot);
        takeMoney(filter, panel);
        filter.m_scheduledTypes.clear();
        filter.m_sngType = tabs.sngType;
        filter.m_specialTournType = tabs.specialTournType;
        if (panel == nullptr || !panel->hasStakesSelector())
            filter.m_stakeTypes = sngStakes();
        if (m_chkShowReg.isValid())
            filter.m_showReg = m_chkShowReg.isChecked();
        if (m_edtNameFilter.isValid())
            filter.m_searchText = searchText();
        filter.m_privateMode = tabs.privateType;
        filter.m_useAdvancedOptions = useFilterOr(filter);
        return &filter;
    }

    Poker::utils::TTFilterTournaments& filter = Poker::utils::TTFilterTournaments::instance();
    IFilterPanel* panel = panelIn(kMainListsTournamentsSlot);
    takeMoney(filter, panel);
    // A panel with its own scheduled-type selector governs both the kinds and the states, so the
    // tabs then write neither.
    if (panel == nullptr || !panel->hasScheduledTypeSelector())
    {
        filter.setScheduledType(tabs.scheduledType);
        // Without a freeroll tab on screen, the regular tab shows the freerolls too.
        if (tabs.scheduledType == Poker::utils::TTFilterTournaments::kRegular)
        {
            bool freerollShown = false;
            if (m_btnScheduledTypeFreeroll.isValid())
            {
                // A button can exist and still lie outside the lobby's client area, so being valid
                // is not enough. In a client area 800 wide, a button placed at 900 has no overlap,
                // and the regular tab then includes the freerolls.
                const Poker::scl::CPosition overlap =
                    m_btnScheduledTypeFreeroll.windowRect().intersected(clientRect());
                freerollShown = overlap.width > 0 && overlap.height > 0;
            }
            if (!freerollShown)
                filter.addScheduledType(Poker::utils::TTFilterTournaments::kFreeroll);
        }
        // States are added one by one, so the old ones go first. Changing from position 7 to
        // position 10 must leave 'l' alone, not 'R', 'S' and 'l'.
        filter.m_tournamentStates.clear();
        for (const std::int32_t state : tabs.states) filter.addTournamentState(state);
    }
    filter.m_specialTournType = tabs.specialTournType;
    if (panel == nullptr || !panel->hasStakesSelector())
    {
        // The state tabs leave the kind at 0, so they drop the stakes as well. Position 1 gives
        // kind 1, which keeps them.
        const bool noStakes = tabs.scheduledType == 0 || tabs.scheduledType == 2 || tabs.scheduledType == 5;
        filter.m_stakeTypes = noStakes ? TTFilter::IntSet() : tabs.stakes;
    }
    if (m_chkShowReg.isValid())
        filter.m_showReg = m_chkShowReg.isChecked();
    if (m_edtNameFilter.isValid() && (panel == nullptr || !panel->hasSearchField()))
        filter.m_searchText = searchText();
    filter.m_privateMode = tabs.privateType;
    // A state tab turns the advanced options on even when the use-filter box is clear; the other
    // tabs leave the decision to the box or the criteria.
    filter.m_useAdvancedOptions = stateTabSelected ? true : useFilterOr(filter);
    return &filter;
}

// Copies the money type of one cash-table filter to the others and saves each one changed. A
// filter that already agrees is skipped, which spares a save and a panel refresh. The given filter
// is not saved here.
void CMainLobby::propagateMoneyTypeFilter(TTFilter* filter)
{
    if (filter == nullptr)
        return;
    bool panelRefreshed = false;
    for (Poker::utils::TTFilterTables* other : Poker::utils::tableFilters())
    {
        if (other == nullptr || other == filter)
            continue;
        if (other->m_useMoneyType == filter->m_useMoneyType && other->m_moneyType == filter->m_moneyType)
            continue;
        other->setMoneyTypeSelection(filter->m_useMoneyType, filter->m_moneyType);
        other->save();
        for (const std::size_t slot : {kMainListsTablesSlot, kMainListsChineseSlot, kMainListsFastFoldSlot})
        {
            IPokerPanel* held = m_filterPanels[slot];
            if (held == nullptr || !IPokerPanel::isAlive(held))
                continue;
            auto* panel = dynamic_cast<IFilterPanel*>(held);
            if (panel != nullptr && panel->filter() == other)
            {
                // The panel already shows this filter; setting it again makes the panel take up
                // the changed money type.
                panel->setFilter(other);
                panelRefreshed = true;
            }
        }
    }
    // Posted once after the loop, however many panels were refreshed, and not at all when only
    // filter models without a panel changed.
    if (panelRefreshed)
    {
        if (Poker::cdm::CClientDataModel* model = sink().dataModel())
            model->notifications().post(kFiltersChanged);
    }
}

void CMainLobby::onFilterEdited(TTFilter* filter)
{
    if (filter == nullptr)
        return;
    // The box is set before the list is refreshed, because filterForMode takes the filter's
    // advanced options from it. An edit that clears the last criterion also clears the box.
    if (m_chkUseFilter.isValid())
        m_chkUseFilter.setChecked(filter->anyCriterionSet(), false);
    // The money type is shared among the cash-table filters only, so an edit in a tournament mode
    // stays with its own filter.
    if (isPokerLobbyShown() && !isTournamentMode(m_currentView))
        propagateMoneyTypeFilter(filter);
    expireRefreshClock();
    refreshList();
}

// Rebuilds the map of detailed tournaments from the model's cache; without a model the map stays
// empty. Callers pass `resort` as false to keep the rows where they are, as onLobbyTournamentInfo
// does while a row is selected. The grid is sorted after the map is filled, so that the order can
// rest on the new details.
void CMainLobby::refreshTournamentDetails(bool resort)
{
    m_tournamentDetails.clear();
    if (Poker::cdm::CClientDataModel* model = sink().dataModel())
    {
        for (Poker::CTournamentInfoEx& tournament : model->tournaments().getAllDetailed())
            m_tournamentDetails[tournament.m_id] = std::move(tournament);
    }
    if (resort && isTournamentMode(m_currentView))
    {
        Poker::scl::CGrid& grid = gridForMode(m_currentView);
        if (grid.isValid())
            grid.resort();
    }
}

}  // namespace Poker::forms
