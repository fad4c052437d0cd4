// The lobby modes: which list, grid, filter panel, banner, labels and requests the lobby shows
// for the chosen tabs, and the switch that rebuilds the window around a new mode.
#include "lobby/main_lobby.h"

#include <string>

#include "datamodel/client_data_model.h"
#include "datamodel/server_cb.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/filters/filter_panel.h"
#include "lobby/shell/game_type_banner.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using Poker::gui::IPokerPanel;
using zad::base::CStringUtf8;

namespace
{

// False for a control the current skin does not place, so a caller can fall back to another
// control instead of touching one that was never made.
bool modesExists(const Poker::scl::IWindow& window)
{
    return window.isValid();
}

void showIfExists(Poker::scl::IWindow& window, bool show)
{
    if (window.isValid())
        window.showWindow(show);
}

// The filter panel slots in the lobby's order.
enum FilterSlot : std::int32_t
{
    kNoSlot = -1,
    // From here on the values are indexes into m_filterPanels, so a new slot has to match the
    // order in which the lobby fills that array. kNoSlot must be ruled out before indexing.
    kTablesSlot = 0,
    kTournamentsSlot = 1,
    kChineseSlot = 2,
    kSitAndGoSlot = 3,
    kLuckyHandSlot = 4,
    kFastFoldSlot = 5,
};

}  // namespace

// A skin without lobby type tabs counts as showing the poker lobby. Tabs that exist with nothing
// selected do not: the index is then negative, no lobby type matches, and computeLobbyMode gives
// None.
bool CMainLobby::isPokerLobbyShown() const
{
    return m_lobbyTypeTabs.isEmpty() || m_lobbyTypeTabs.selectedIndex() == 0;
}

bool CMainLobby::isPromoLobbyShown() const
{
    // The promo tab is the group's sixth slot.
    return !isPokerLobbyShown() && m_lobbyTypeTabs.selectedIndex() == 5;
}

// The poker test comes first because an empty tab group already means poker, whatever index it
// would report.
bool CMainLobby::isCasinoLobbyShown() const
{
    return !isPokerLobbyShown() && m_lobbyTypeTabs.selectedIndex() == 1;
}

bool CMainLobby::isSportsBookLobbyShown() const
{
    return !isPokerLobbyShown() && m_lobbyTypeTabs.selectedIndex() == 2;
}

// Turns the tab selection into a mode without storing it; switchLobbyMode puts the result into
// m_currentView, which the other methods here read. A game type tab's position is itself the mode.
std::int32_t CMainLobby::computeLobbyMode() const
{
    if (!isPokerLobbyShown())
        return LobbyMode::None;
    const std::int32_t selected = m_gameTypeTabs.selectedIndex();
    // Sit-and-gos can be reached as a sub-tab of the tournaments tab. With that sub-tab chosen the
    // position still says Tournaments, so the mode is replaced here; a skin without the sub-tabs
    // keeps the plain position.
    if (selected == LobbyMode::Tournaments && !m_scheduledTypeTabs.isEmpty() &&
        m_scheduledTypeTabs.selectedButton() == &m_btnScheduledTypeSng)
        return LobbyMode::SitAndGo;
    return selected < 0 ? LobbyMode::None : selected;
}

// Adds the buttons once, while the group is empty, but reads the remembered indexes again on every
// call. A button inserted in the middle of the list shifts each later one and so breaks the match
// with the LobbyMode values: counted from 0, m_btnGtTourn stands at 35 and m_btnGtSitNGo at 36.
void CMainLobby::fillGameTypeGroup()
{
    if (m_gameTypeTabs.isEmpty())
    {
        // In position order: the positions are the lobby modes.
        m_gameTypeTabs.addButtons(
            {&m_btnGtAll,          &m_btnGtHoldem,      &m_btnGtOmaha,         &m_btnGtOmahaHl,
             &m_btnGtOmaha5,       &m_btnGtOmaha5Hl,    &m_btnGtOmaha6,        &m_btnGtOmaha6Hl,
             &m_btnGtCourchevel,   &m_btnGtStud7,       &m_btnGtStud7Hl,       &m_btnGtRazz,
             &m_btnGtTelesina,     &m_btnGtTelesinaVela, &m_btnGt7ATelesina,   &m_btnGt7ATelesinaVela,
             &m_btnGtChinese,      &m_btnGtChineseF,    &m_btnGtChineseU,      &m_btnGtChineseI,
             &m_btnGtChineseL,     &m_btnGtChineseM,    &m_btnGt27td,          &m_btnGtBadugi,
             &m_btnGtBadeucy,      &m_btnGtBadacey,     &m_btnGt7ADraw,        &m_btnGtPineapple,
             &m_btnGtMixed,        &m_btnGtSixPlus,     &m_btnGtShortDeck,     &m_btnGtTurkish,
             &m_btnGtRummyPoints,  &m_btnGtRummyDeals,  &m_btnGtRummyPool,     &m_btnGtTourn,
             &m_btnGtSitNGo,       &m_btnGtSpins,       &m_btnGtMyTourns,      &m_btnGtLuckyHand,
             &m_btnGtExtra40,      &m_btnGtRapid,       &m_btnGtOmahaFamily,   &m_btnOmahaMenu,
             &m_btnGtStudFamily,   &m_btnStudMenu,      &m_btnGtChineseFamily, &m_btnGtDrawFamily,
             &m_btnLowballMenu,    &m_btnCashGamesMenu, &m_btnGtExtra50,       &m_btnGtPromo,
             &m_btnGtRewards,      &m_btnGtExtra53,     &m_btnGtExtra54,       &m_btnGtExtra55});
    }
    m_idxAll = m_gameTypeTabs.indexOf(&m_btnGtAll);
    m_idxMixed = m_gameTypeTabs.indexOf(&m_btnGtMixed);
    m_idxSpins = m_gameTypeTabs.indexOf(&m_btnGtSpins);
    m_idxExtra40 = m_gameTypeTabs.indexOf(&m_btnGtExtra40);
    m_idxRapid = m_gameTypeTabs.indexOf(&m_btnGtRapid);
    m_idxOmahaFamily = m_gameTypeTabs.indexOf(&m_btnGtOmahaFamily);
    m_idxOmahaMenu = m_gameTypeTabs.indexOf(&m_btnOmahaMenu);
    m_idxStudFamily = m_gameTypeTabs.indexOf(&m_btnGtStudFamily);
    m_idxStudMenu = m_gameTypeTabs.indexOf(&m_btnStudMenu);
    m_idxChineseFamily = m_gameTypeTabs.indexOf(&m_btnGtChineseFamily);
    m_idxDrawFamily = m_gameTypeTabs.indexOf(&m_btnGtDrawFamily);
    m_idxLowballMenu = m_gameTypeTabs.indexOf(&m_btnLowballMenu);
    m_idxCashGamesMenu = m_gameTypeTabs.indexOf(&m_btnCashGamesMenu);
    m_idxExtra50 = m_gameTypeTabs.indexOf(&m_btnGtExtra50);
    m_idxPromo = m_gameTypeTabs.indexOf(&m_btnGtPromo);
    m_idxRewards = m_gameTypeTabs.indexOf(&m_btnGtRewards);
    m_idxExtra53 = m_gameTypeTabs.indexOf(&m_btnGtExtra53);
    m_idxExtra54 = m_gameTypeTabs.indexOf(&m_btnGtExtra54);
    m_idxExtra55 = m_gameTypeTabs.indexOf(&m_btnGtExtra55);
}

// Picks the grid from the mode alone and always returns a reference, even to a grid the skin
// lacks, so callers have to ask isValid() before using it. Cash modes are split by single values
// and ranges, tournament modes by their order.
Poker::scl::CGrid& CMainLobby::gridForMode(std::int32_t mode)
{
    if (isCashMode(mode))
    {
        if (mode == LobbyMode::Chinese)
            return m_gridChineseTables;
        if (isChineseOpenFaceMode(mode))
            return m_gridOpenFaceTables;
        if (mode == LobbyMode::Mixed)
            return m_gridMixedTables;
        if ((mode >= LobbyMode::FirstRummy && mode <= LobbyMode::LastGameType) || mode == LobbyMode::RummyTables)
            return m_gridRummyTables;
        if (mode == LobbyMode::FastFold)
            return m_gridTablesExtra;  // "/game-tables-rapid-grid", where a skin has it
        if (mode == LobbyMode::AllGames)
            return m_gridAllTables;
        // These modes list several kinds of tables at once, so they share the all-tables grid and
        // drop back to the ordinary one in a skin that does not have it.
        if (mode == LobbyMode::OmahaGames || mode == LobbyMode::StudGames || mode == LobbyMode::DrawGames ||
            mode == LobbyMode::PrivateTables || mode == LobbyMode::AllInTables)
            return modesExists(m_gridAllTables) ? m_gridAllTables : m_gridGameTables;
        return m_gridGameTables;
    }
    // The tests run from the highest mode down, and each relies on the ones above having failed.
    // Mode 37, the spins tab, is not above MyTournaments (38) nor above SpinAndGo (37), but is
    // above SitAndGo (36), so it gets the spin-and-go grid. Asked in the opposite order, the first
    // test would catch nearly all of them.
    if (isTournamentMode(mode))
    {
        if (mode > LobbyMode::MyTournaments)
            return m_gridLuckyHand;
        if (mode > LobbyMode::SpinAndGo)
            return m_gridMyTournaments;
        if (mode > LobbyMode::SitAndGo)
            return m_gridSpinAndGo;
        if (mode > LobbyMode::Tournaments)
            return m_gridSitAndGo;
        return m_gridTournaments;
    }
    // Modes that are neither cash nor tournament, such as None, still need some grid to refer to.
    return m_gridGameTables;
}

// Gives the type name that selects the banner's skin node. It reads m_currentView and not the
// tabs, so the new mode must be stored before the banner is updated.
CStringUtf8 CMainLobby::bannerTypeForMode() const
{
    const std::int32_t mode = m_currentView;
    if (isModeAt(mode, LobbyMode::Promo))
        return "promo";
    if (isModeAt(mode, LobbyMode::Rewards))
        return "rewards";
    // The particular tournament kinds are asked before the general isTournamentMode; the other way
    // round, a spin-and-go would be given "mtt".
    if (isLuckyHandMode(mode))
        return "luckyhand";
    if (isMyTournamentsMode(mode))
        return "mytourns";
    if (isSpinAndGoMode(mode))
        return "spins";
    if (isSitAndGoMode(mode))
        return "sng";
    if (isTournamentMode(mode))
        return "mtt";
    if (isModeAt(mode, LobbyMode::FastFold))
        return "rapid";
    if (isModeAt(mode, LobbyMode::Chinese) || isChineseOpenFaceMode(mode))
        return "chinese";
    return "cash";
}

// Chooses at most one filter bar and hides the others. It changes visibility only:
// applyModeFilterPanel loads the bar's filter and splits the modes into slots in the same way, so
// a change to one split belongs in both.
void CMainLobby::showFilterPanelForMode(std::int32_t mode)
{
    std::int32_t shown = kNoSlot;
    if (isCashMode(mode))
    {
        if (mode == LobbyMode::Chinese || isChineseOpenFaceMode(mode))
            shown = kChineseSlot;
        else if (mode == LobbyMode::FastFold)
            shown = kFastFoldSlot;
        else
            shown = kTablesSlot;
    }
    else if (isTournamentMode(mode))
    {
        if (mode > LobbyMode::MyTournaments)
            shown = kLuckyHandSlot;
        else if (mode > LobbyMode::SitAndGo)
            shown = kNoSlot;
        else if (mode > LobbyMode::Tournaments)
            shown = kSitAndGoSlot;
        else
            shown = kTournamentsSlot;
    }
    // Hidden first, so that the filter row never holds two bars at once.
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(m_filterPanels.size()); ++slot)
    {
        IPokerPanel* panel = m_filterPanels[static_cast<std::size_t>(slot)];
        if (slot != shown && panel != nullptr && IPokerPanel::isAlive(panel))
            showFilterPanel(panel, false);
    }
    // kNoSlot is -1, and as a std::size_t it would become a huge index, so it has to be excluded
    // before the array is read.
    if (shown != kNoSlot)
    {
        IPokerPanel* panel = m_filterPanels[static_cast<std::size_t>(shown)];
        if (panel != nullptr && IPokerPanel::isAlive(panel))
            showFilterPanel(panel, true);
    }
}

// Shows the captions, check boxes and buttons that belong to the mode. A mode that is neither cash
// nor tournament hides both sets, because both flags are then false.
void CMainLobby::showModeLabels(std::int32_t mode)
{
    const bool cash = isCashMode(mode);
    const bool tournament = isTournamentMode(mode);
    Poker::scl::CWidgetStatic* tournamentLabels[] = {&m_lblTournamentsList, &m_lblTournamentDetails,
                                                     &m_lblTournamentAnnouncements, &m_lblTournamentName,
                                                     &m_lblTournamentInfo, &m_lblTournamentGtdInfo};
    if (tournament)
    {
        // A skin without the tournament captions shows the table ones in their place.
        showIfExists(m_lblTablesList, !modesExists(m_lblTournamentsList));
        showIfExists(m_lblTableDetails, !modesExists(m_lblTournamentDetails));
        showIfExists(m_lblAnnouncements, !modesExists(m_lblTournamentAnnouncements));
        // When the details panel draws the name and info itself, the table captions must not stand
        // in for them, or the same text would appear twice.
        const bool ownLabels = tournamentDetailsDrawOwnLabels();
        showIfExists(m_lblTableName, !ownLabels && !modesExists(m_lblTournamentName));
        showIfExists(m_lblTableInfo, !ownLabels && !modesExists(m_lblTournamentInfo));
        for (Poker::scl::CWidgetStatic* label : tournamentLabels) showIfExists(*label, true);
    }
    else
    {
        for (Poker::scl::CWidgetStatic* label :
             {&m_lblTablesList, &m_lblTableDetails, &m_lblAnnouncements, &m_lblTableName, &m_lblTableInfo})
            showIfExists(*label, cash);
        for (Poker::scl::CWidgetStatic* label : tournamentLabels) showIfExists(*label, false);
    }

    showIfExists(m_chkHideFull, cash);
    showIfExists(m_chkHideEmpty, cash);
    showIfExists(m_chkShowReg, tournament);
    showIfExists(m_chkHidePlayMoney, false);
    showIfExists(m_btnCreateTable, cash);
    showIfExists(m_btnMyTournaments, tournament);
    showCommentCaption(tournament);
    showIfExists(m_lblComment, tournament);
    // The scheduled tournaments' filter bar may bring a name box of its own, which their list
    // then reads (filterForMode): the lobby's box stays hidden beside it.
    bool barSearches = false;
    if (mode == LobbyMode::Tournaments)
    {
        IPokerPanel* panel = m_filterPanels[kTournamentsSlot];
        // A missing or dead panel, or one that is no IFilterPanel, leaves bar null; the lobby's
        // own name box is then shown.
        const auto* bar = panel != nullptr && IPokerPanel::isAlive(panel) ? dynamic_cast<IFilterPanel*>(panel) : nullptr;
        barSearches = bar != nullptr && bar->hasSearchField();
    }
    showIfExists(m_edtNameFilter, tournament && !barSearches);
    showIfExists(m_btnCustMoney1, tournament);
}

// Decides from the text the comment label holds at this moment, so it has to run after that text
// is set or cleared. A comment of just "\r\n" has no character outside the blank set, the search
// yields npos, and the caption stays hidden.
void CMainLobby::showCommentCaption(bool tournament)
{
    // Over a tournament without a comment (or none selected) the caption named nothing beside it.
    CStringUtf8 comment;
    if (m_lblComment.isValid())
        comment = m_lblComment.text();
    const std::string text(comment.c_str(), comment.size());
    showIfExists(m_lblCapComment, tournament && text.find_first_not_of(" \t\r\n") != std::string::npos);
}

// The sign is the skin: a details dialog whose node has no "lst_info" child is taken to draw its
// own labels. Without a live panel or its dialog the answer is false, and the lobby's captions
// remain.
bool CMainLobby::tournamentDetailsDrawOwnLabels()
{
    Poker::gui::IPokerPanel* details = m_selectedTournamentInfoPanel;
    if (details == nullptr || !Poker::gui::IPokerPanel::isAlive(details))
        return false;
    const Poker::gui::IPokerDialog* dialog = details->panelDialog();
    return dialog != nullptr && !getResLoader().hasNode(dialog->getSkinNodeName() + "/lst_info");
}

// Hands the mode's filter and game types to the bar of its slot and brings the "use filter" box in
// line with that filter. In tournament modes it also drops the selected tournament, and it does so
// even when the mode has not changed.
void CMainLobby::applyModeFilterPanel(std::int32_t mode)
{
    // Yields null for an empty slot, a dead panel or another kind of panel, so each use below
    // needs just one test. The slot must be a real one, as it is used as an index unchecked.
    const auto panelIn = [this](std::int32_t slot) -> IFilterPanel*
    {
        IPokerPanel* panel = m_filterPanels[static_cast<std::size_t>(slot)];
        if (panel == nullptr || !IPokerPanel::isAlive(panel))
            return nullptr;
        return dynamic_cast<IFilterPanel*>(panel);
    };
    const auto setUseFilter = [this](const Poker::utils::TTFilter& filter)
    {
        if (m_chkUseFilter.isValid())
            m_chkUseFilter.setChecked(filter.m_useAdvancedOptions, false);
    };
    // Bound as a reference because the bars are given the address of this list; a local copy would
    // be gone once the method returns. The lookup is dereferenced at once, so this family must
    // have a list.
    const std::vector<std::int32_t>& displayOrder = *gameTypesOfFamily(GameTypeFamily::DisplayOrder);

    if (isCashMode(mode))
    {
        const bool chinese = mode == LobbyMode::Chinese || isChineseOpenFaceMode(mode);
        if (mode == LobbyMode::Chinese)
            setUseFilter(Poker::utils::TTFilterTables::chineseInstance());
        else if (isChineseOpenFaceMode(mode))
            setUseFilter(Poker::utils::TTFilterTables::chineseOFInstance());
        else if (!m_tablesFilterForcedByFastFold || mode == LobbyMode::FastFold)
            setUseFilter(Poker::utils::TTFilterTables::instance());
        // Else the tables' filter was last made for the fast-fold list, whose bar filters it
        // always: that is no choice of the player's, so the box keeps what the player left it at.
        if (chinese)
        {
            if (IFilterPanel* panel = panelIn(kChineseSlot))
                panel->setFilter(filterForMode(mode));
        }
        else if (mode == LobbyMode::FastFold)
        {
            if (IFilterPanel* panel = panelIn(kFastFoldSlot))
            {
                panel->setFilter(filterForMode(mode));
                panel->setGameTypes(&displayOrder);
            }
        }
        else if (IFilterPanel* panel = panelIn(kTablesSlot))
        {
            panel->setFilter(filterForMode(mode));
            // The ordinary tables bar is offered the list for any game type where the mode's
            // family is fast fold; other families bring their own list.
            panel->setGameTypes(gameTypesOfFamily(familyOfMode(mode) == GameTypeFamily::FastFold
                                                      ? GameTypeFamily::Any
                                                      : familyOfMode(mode)));
        }
        // Cash modes stop here and leave the tournament selection and prize distribution below as
        // they were.
        return;
    }
    if (!isTournamentMode(mode))
        return;

    std::int32_t slot = kTournamentsSlot;
    if (mode > LobbyMode::MyTournaments)
        slot = kLuckyHandSlot;
    else if (mode > LobbyMode::SitAndGo)
        slot = kNoSlot;
    else if (mode > LobbyMode::Tournaments)
        slot = kSitAndGoSlot;
    // Spin-and-go and the player's own tournaments have no bar to load, but they still go through
    // the reset and the check box step that follow.
    if (slot != kNoSlot)
    {
        if (IFilterPanel* panel = panelIn(slot))
        {
            panel->setFilter(filterForMode(mode));
            panel->setGameTypes(&displayOrder);
        }
    }
    m_selectedTournament = Poker::CTournamentInfoEx();
    m_prizeDistribution.clear();
    // Lucky hand modes lie above MyTournaments and so share the player tournaments' filter.
    // Spin-and-go matches no branch, and the box keeps its state.
    if (mode == LobbyMode::SitAndGo)
        setUseFilter(Poker::utils::TTFilterSitAngGoTournaments::instance());
    else if (mode >= LobbyMode::MyTournaments)
        setUseFilter(Poker::utils::TTFilterPlayerTournaments::instance());
    else if (mode != LobbyMode::SpinAndGo)
        setUseFilter(Poker::utils::TTFilterTournaments::instance());
}

// Moves the lobby to the mode the tabs now give. It also runs with the mode unchanged, for example
// after the client is configured: labels, filters and rows are then refreshed, while timers,
// details, the server request and the banner are left alone.
void CMainLobby::switchLobbyMode()
{
    const std::int32_t previous = m_currentView;
    const std::int32_t mode = computeLobbyMode();
    // Stored before anything else happens, since the request, the refresh timer and the banner
    // below all take the mode from this member.
    m_currentView = mode;
    m_selectedTournamentId = 0;
    const bool changed = mode != previous;

    if (changed)
    {
        // The old mode's timers stop before its data is cleared, and startListRefreshTimer arms
        // the list timer again with the period of the new mode.
        killTimer(m_timerSelectionRefresh);
        killTimer(m_timerListRefresh);
        m_listRefreshArmed = false;

        m_tableList.clear();
        m_playerRows.clear();
        m_tournamentList.clear();
        m_tournamentDetails.clear();
        // The table chosen in the mode left is no longer listed: its preview goes with it (it
        // stayed over the tournament tabs' details).
        hideTablePreview();

        for (Poker::scl::CGrid* grid :
             {&m_gridGameTables, &m_gridChineseTables, &m_gridOpenFaceTables, &m_gridTournaments, &m_gridSitAndGo,
              &m_gridSpinAndGo, &m_gridLuckyHand, &m_gridMyTournaments, &m_gridTableInfo, &m_gridAllTables,
              &m_gridMixedTables, &m_gridRummyTables, &m_gridTablesExtra})
        {
            if (grid->isValid())
                grid->resort();
        }
        // Called once the tournament details are cleared, so that the panel does not redraw those
        // of the mode just left.
        updateTournamentInfoPanel();
        // Blanked before showModeLabels runs: it reads the comment label's text to decide on the
        // caption, and an old comment would keep that caption visible.
        for (Poker::scl::CWidgetStatic* label : {&m_lblTableName, &m_lblTableInfo, &m_lblTournamentName,
                                                 &m_lblTournamentInfo, &m_lblTournamentGtdInfo, &m_lblComment})
        {
            if (label->isValid())
                label->setText(CStringUtf8());
        }
    }

    showModeLabels(mode);
    applyModeFilterPanel(mode);
    if (changed)
    {
        // With both arguments false the request is not held back by the connection state, and
        // child tables are not asked for.
        requestListForMode(false, false);
        startListRefreshTimer();
    }
    showFilterPanelForMode(mode);
    if (changed)
    {
        updateGameTypeBanner(!getResLoader().needsScaling());
        updatePlayerInfo();
    }

    if (isPokerLobbyShown() && isTournamentMode(mode))
    {
        rebuildTournamentList();
    }
    else if (isPokerLobbyShown())
    {
        // The filter is passed on before the list is filled, so the rows are chosen by the money
        // type now in force.
        propagateMoneyTypeFilter(filterForMode(mode));
        const std::int32_t gameType = gameTypeOfMode(mode);
        // A changed mode has already emptied the list above. Otherwise the rows about to be added
        // again are taken out first, or they would be listed twice. Game type 0 stands for all
        // types, so then the whole list goes, together with the tab counts.
        if (!changed)
        {
            // The list is refilled with what it holds already.
            if (gameType != 0)
            {
                removeTablesOfGameType(gameType);
            }
            else
            {
                m_tableList.clear();
                m_tabCounts.clear();
            }
        }
        fillTablesList(gameType);
    }
    showConnectionStates(nullptr);
    expireRefreshClock();
}

// Keeps one banner panel and rebuilds it only when the skin node it was made from no longer fits.
// A skin may have a banner per type or a "common" one. With only the common one, going from "cash"
// to "sng" keeps the panel and merely tells it the new type.
void CMainLobby::updateGameTypeBanner(bool scaled)
{
    // With no game type chosen, or outside the poker lobby, there is nothing to announce. The
    // remembered type is cleared along with the panel, so the two keep describing the same state.
    if (m_gameTypeTabs.selectedIndex() < 0 || !isPokerLobbyShown())
    {
        destroyPanel(m_gameTypeBannerPanel);
        m_gameTypeBannerType = CStringUtf8();
        return;
    }
    const CStringUtf8 type = bannerTypeForMode();
    CStringUtf8 node = "/gametype_banner[type=" + type + "]";
    Poker::gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(getSkinNodeName() + node))
    {
        if (m_gameTypeBannerPanel != nullptr && m_gameTypeBannerType != type)
            destroyPanel(m_gameTypeBannerPanel);
    }
    else
    {
        node = "/gametype_banner[type=common]";
        if (m_gameTypeBannerPanel != nullptr && m_gameTypeBannerType != "common")
            destroyPanel(m_gameTypeBannerPanel);
        if (!loader.hasNode(getSkinNodeName() + node))
        {
            m_gameTypeBannerType = CStringUtf8();
            return;
        }
    }
    // A panel that survived the checks above is reused; this counts on destroyPanel having set the
    // member to null when it did not.
    if (m_gameTypeBannerPanel == nullptr)
    {
        // The node is captured by value, so the factory holds its own copy of the path.
        m_gameTypeBannerPanel = createPanel(
            dynamic_cast<Poker::scl::IWindow*>(this), [this, node] { return makeGameTypeBannerPanel(node); },
            scaled, true);
        // Records which node was built, not which type was wanted, because the next update
        // compares against it to decide whether the panel can stay.
        m_gameTypeBannerType = node == "/gametype_banner[type=common]" ? CStringUtf8("common") : type;
    }
    if (m_gameTypeBannerPanel != nullptr)
    {
        Poker::scl::IWindow* window = m_gameTypeBannerPanel->panelWindow();
        if (window != nullptr && window->isValid() && window->isHidden())
            window->showWindow(true);
        // The common banner serves every type: its page learns which one it stands for.
        if (m_gameTypeBannerType == "common" && !type.empty())
        {
            if (auto* banner = dynamic_cast<IGameTypeBanner*>(m_gameTypeBannerPanel))
                banner->setPanelType(type);
        }
        // A banner made anew learns the jackpot known before it.
        pushJackpotToBanner();
    }
}

// Does nothing until both an amount and a banner exist. As updateGameTypeBanner calls it too, the
// order in which the two appear does not matter.
void CMainLobby::pushJackpotToBanner()
{
    if (m_jackpotAmount.empty() || m_gameTypeBannerPanel == nullptr)
        return;
    if (auto* banner = dynamic_cast<IGameTypeBanner*>(m_gameTypeBannerPanel))
        banner->setJackPot(m_jackpotAmount);
}

// Asks the data model for the list of m_currentView; modes without a list ask for nothing. With
// onlyWhenConnected set, tournaments need a configured login state and tables a connected game
// server. The child tables flag matters to table requests alone.
void CMainLobby::requestListForMode(bool onlyWhenConnected, bool withPlayNowChildTables)
{
    const std::int32_t mode = m_currentView;
    if (!isListMode(mode) || mode == LobbyMode::None)
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // Cast to IPokerDialog first because a base's address can differ from that of the whole
    // object. dispatchNotification compares the requester with a pointer cast the same way, so
    // both have to keep to the same base to recognise the lobby's own replies.
    void* requester = static_cast<Poker::gui::IPokerDialog*>(this);
    if (isTournamentMode(mode))
    {
        if (!onlyWhenConnected || model->loginState().isConfigured())
            model->requestTournamentsList(-1, requester);
        // My tournaments and the lucky hand modes above it also need the player's own list, which
        // is asked for by player id and therefore only after login.
        if (mode >= LobbyMode::MyTournaments && model->loginState().isLoggedIn())
            model->requestPlayerTournaments(model->currentPlayerId(), requester);
        return;
    }
    const Poker::cdm::CServerRef server = model->gameServers().getAppServer();
    if (!server || (onlyWhenConnected && !server->isConnected()))
        return;
    // The narrowing is lifted for the first count: on a single game's tab with m_tabCounts empty
    // the type becomes 0 and all tables are requested. Once counts exist, the tab's own type is
    // sent.
    std::int32_t gameType = gameTypeOfMode(mode);
    // While the captions count tables and nothing is counted yet, every game type is asked for.
    if (gameType != 0 && tabCountsShown() && m_tabCounts.empty())
        gameType = 0;
    model->requestTablesList(gameType, false, requester, withPlayNowChildTables);
}

// Tournament and table lists have separate periods, chosen by m_currentView, so the mode must be
// set before this is called.
void CMainLobby::startListRefreshTimer()
{
    const std::int32_t interval = isTournamentMode(m_currentView) ? m_tournamentsListPeriod : m_tablesListPeriod;
    setTimer(m_timerListRefresh, interval, true);
    m_listRefreshArmed = true;
}

// The skin's or language's texts decide: captions carry counts exactly when this string is
// defined.
bool CMainLobby::tabCountsShown()
{
    return hasString(CStringUtf8("dlg.mainlobby.btn-gt.count"));
}

}  // namespace Poker::forms
