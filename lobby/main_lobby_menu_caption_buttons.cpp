// The caption pass's list-dependent part: the go-to, wait-list, registration and Spin&Go buttons,
// the use-filter box, the list captions, the connection picture and the balance labels' cursor.
#include <QCursor>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/tournament_player_status.h"
#include "gui/poker_panel.h"
#include "lobby/main_lobby.h"
#include "lobby/shell/connection_state_indicator.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Message types whose pending requests disable a context button.
constexpr std::uint32_t kSelectTable = 9;
constexpr std::uint32_t kJoinWaitList = 12;
constexpr std::uint32_t kRegisterInTournament = 45;
constexpr std::uint32_t kUnregisterInTournament = 46;

// Tournament flag word: late registration, re-entry (rather than multi-entry), and the bit that
// keeps the register button off.
constexpr std::uint32_t kMenuCaptionButtonsLateRegistrationFlag = 1u << 9;
constexpr std::uint32_t kReEntryFlag = 1u << 21;
constexpr std::uint32_t kNoRegistrationFlag = 1u << 30;

constexpr std::int32_t kPointingHand = Qt::PointingHandCursor;

// Hiding alone would leave the enabled state behind, and other code reads it:
// updateTableListButtons consults isEnabled() on the wait-list button. Both are therefore cleared
// together. A button the lobby was set up without is left alone.
void hideAndDisable(Poker::scl::CWidgetButton& button)
{
    if (!button.isValid())
        return;
    button.setVisible(false);
    button.setEnabled(false);
}

// Changes visibility and leaves the enabled state to the caller, so a button can be shown greyed
// out.
void showIfValid(Poker::scl::CWidgetButton& button, bool visible)
{
    if (button.isValid())
        button.setVisible(visible);
}

}  // namespace

// Two cases are told apart by the lobby shown. In the poker lobby the view index decides, and
// promo and rewards are the views without lists. Outside it, the casino, the sports book or a
// selected promo tab count. A non-poker lobby that is none of these returns false and is treated
// as having lists.
bool CMainLobby::isContentWithoutLists() const
{
    if (!isPokerLobbyShown())
        return isCasinoLobbyShown() || isSportsBookLobbyShown() ||
               (m_btnLobbyTypePromo.isValid() && m_lobbyTypeTabs.selectedButton() == &m_btnLobbyTypePromo);
    return m_currentView == m_idxPromo || m_currentView == m_idxRewards;
}

// Works in two passes. Visibility of the go-to buttons is settled first, then exactly one of three
// branches sets the enabled states: no lists, table list or tournament list. updateMySpinButton
// has to run after this method, because it hides buttons that are shown again here.
void CMainLobby::updateContextButtons(bool connected, bool online)
{
    const std::int32_t view = m_currentView;
    const bool tournamentList = isTournamentMode(view);
    if (m_btnSpinAndGoRules.isValid())
        m_btnSpinAndGoRules.setVisible(isSpinAndGoMode(view));

    // Which go-to button serves the list: with a tournament-lobby button or the selected
    // tournament's panel, the plain one stays with the table lists.
    const bool tournamentGoto = m_btnGotoTournamentLobby.isValid() || m_selectedTournamentInfoPanel != nullptr;
    // Outside the poker lobby both go-to buttons are hidden even if isContentWithoutLists returns
    // false; the list branches below may still set their enabled state, which has no visible
    // effect then.
    if (!isPokerLobbyShown() || view == m_idxPromo || view == m_idxRewards)
    {
        showIfValid(m_btnGoto, false);
        showIfValid(m_btnGotoTournamentLobby, false);
    }
    else
    {
        // The plain button gives way when a tournament list is shown and something else serves as
        // the way into a tournament. Without a lobby button and without the selected tournament's
        // panel it stays visible in both kinds of list, and the list branches change its caption.
        showIfValid(m_btnGoto, !(tournamentGoto && tournamentList));
        showIfValid(m_btnGotoTournamentLobby, tournamentList);
    }

    const bool withoutLists = isContentWithoutLists();
    if (withoutLists)
    {
        if (m_btnGoto.isValid())
            m_btnGoto.setEnabled(false);
        if (m_btnGotoTournamentLobby.isValid())
            m_btnGotoTournamentLobby.setEnabled(false);
        hideAndDisable(m_btnWaitList);
        // The register button stands for the whole group: when it is missing, the unregister and
        // re-entry buttons are not touched here.
        if (m_btnRegisterForTournament.isValid())
        {
            hideAndDisable(m_btnRegisterForTournament);
            hideAndDisable(m_btnUnregisterFromTournament);
            hideAndDisable(m_btnReentryForTournament);
        }
    }
    else if (!tournamentList)
    {
        updateTableListButtons(connected, online);
    }
    else
    {
        updateTournamentListButtons(online);
    }

    // The box can be ticked when the filter behind the current view has at least one criterion
    // set; with an empty filter there is nothing to apply.
    if (m_chkUseFilter.isValid())
        m_chkUseFilter.setEnabled(!withoutLists && useFilterModelOfView(view).anyCriterionSet());
}

// Returns a reference to a shared filter instance, so a change made through it reaches every other
// user of that instance. It must pick the filter that matches the list shown, as
// updateContextButtons enables the use-filter box from it.
Poker::utils::TTFilter& CMainLobby::useFilterModelOfView(std::int32_t view) const
{
    if (isTournamentMode(view))
    {
        // The first match wins, so the specific modes are tested before the general tournament
        // filter. Lucky hand comes ahead of the player's tournaments and shares the filter of the
        // sit-and-go lists.
        if (isLuckyHandMode(view))
            return Poker::utils::TTFilterSitAngGoTournaments::instance();
        if (isMyTournamentsMode(view))
            return Poker::utils::TTFilterPlayerTournaments::instance();
        if (isSitAndGoMode(view))
            return Poker::utils::TTFilterSitAngGoTournaments::instance();
        return Poker::utils::TTFilterTournaments::instance();
    }
    // The Chinese and open-face indices count as such while the poker lobby is shown. Elsewhere
    // the same number falls through to the common table filter.
    if (isPokerLobbyShown() && view == LobbyMode::Chinese)
        return Poker::utils::TTFilterTables::chineseInstance();
    if (isPokerLobbyShown() && view >= LobbyMode::FirstOpenFace && view <= LobbyMode::LastOpenFace)
        return Poker::utils::TTFilterTables::chineseOFInstance();
    return Poker::utils::TTFilterTables::instance();
}

// Derives the go-to and wait-list states from the selected row, the table record behind it and the
// pending requests, then hides the tournament buttons that the previous view may have left
// visible.
void CMainLobby::updateTableListButtons(bool connected, bool online)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a data model no request counts as pending, so this test alone does not disable a
    // button.
    auto pending = [model](std::uint32_t type) { return model != nullptr && model->isRequestPending(type, 0); };
    // The grid's selection and the list's view can disagree for a moment. With row 5 selected and
    // 5 records left in the view, the index is out of range and table stays null, so every use of
    // the record below has to test for that.
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    const std::int32_t row = grid.isValid() ? grid.selectedRow() : -1;
    // The row's record, when the view still has it.
    const Poker::CTableInfo* table =
        row >= 0 && static_cast<std::size_t>(row) < m_tableList.view().size()
            ? &m_tableList.at(static_cast<std::size_t>(row))
            : nullptr;

    if (m_btnGoto.isValid())
    {
        // One button for both kinds of list: it takes the caption of the list shown.
        if (!m_btnGotoTournamentLobby.isValid() && m_selectedTournamentInfoPanel == nullptr)
            m_btnGoto.setText(getString(CStringUtf8("dlg.mainlobby.btn-goto")));
        // The selection is enough here, while the wait-list button also needs the record behind
        // the row. The pending test blocks a second request while the first one is unanswered.
        m_btnGoto.setEnabled(!pending(kSelectTable) && row >= 0);
    }
    // The null tests come first because the record's id is read in the last operand. The result
    // being true implies that both table and model exist, and the wait-list code below relies on
    // this.
    const bool serverConnected =
        table != nullptr && model != nullptr && model->gameServers().isTableServerConnected(table->m_id);
    if (m_btnWaitList.isValid())
    {
        // A wait list makes sense for a table without a free seat: 6 players on 6 seats is full, 5
        // on 6 is not.
        const bool full = table != nullptr && table->m_plrs == table->m_seats;
        // The character '_' marks a table without a balanced mode; any other value rules the wait
        // list out.
        const bool balanced = table != nullptr && table->m_balancedMode != '_';
        m_btnWaitList.setEnabled(!pending(kJoinWaitList) && connected && serverConnected && online && full &&
                                 !balanced);
        // An enabled button implies serverConnected, hence a non-null table and model, which is
        // what permits the dereferences in the second operand. Keep isEnabled() first. A disabled
        // button falls back to the join caption, even if the player is waiting.
        const bool waiting = m_btnWaitList.isEnabled() &&
                             model->tables().isPlayerInWaitList(table->m_id, model->currentPlayerId());
        m_btnWaitList.setText(
            getString(CStringUtf8(waiting ? "dlg.mainlobby.btn-leave-wait-list" : "dlg.mainlobby.btn-join-wait-list")));
    }
    if (m_btnRegisterForTournament.isValid())
    {
        m_btnRegisterForTournament.setVisible(false);
        showIfValid(m_btnUnregisterFromTournament, false);
        showIfValid(m_btnReentryForTournament, false);
    }
    // Undoes the hiding done for tournament lists and pages without lists. The button stays
    // visible when it is disabled.
    showIfValid(m_btnWaitList, true);
}

// Sets the go-to button from the grid's selection but the register group from
// m_selectedTournamentId and the cached record, two sources that may be briefly out of step.
void CMainLobby::updateTournamentListButtons(bool online)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    auto pending = [model](std::uint32_t type) { return model != nullptr && model->isRequestPending(type, 0); };
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    const bool rowSelected = grid.isValid() && grid.selectedRow() >= 0;
    // One button serves both lists here, so the plain one takes the tournament caption;
    // updateTableListButtons sets it back under the same condition. With the panel present but no
    // lobby button neither branch applies, and updateContextButtons has already hidden the plain
    // button.
    if (!m_btnGotoTournamentLobby.isValid() && m_selectedTournamentInfoPanel == nullptr)
    {
        if (m_btnGoto.isValid())
        {
            m_btnGoto.setEnabled(rowSelected);
            m_btnGoto.setText(getString(CStringUtf8("dlg.mainlobby.btn-goto-tournament-lobby")));
        }
    }
    else if (m_btnGotoTournamentLobby.isValid())
    {
        m_btnGotoTournamentLobby.setEnabled(rowSelected);
    }
    hideAndDisable(m_btnWaitList);

    if (!m_btnRegisterForTournament.isValid())
        return;
    const auto id = static_cast<std::uint32_t>(m_selectedTournamentId);
    // Offline counts as not registered, so the register button is the one shown then. A true value
    // also implies a non-null model, which the re-entry branch relies on.
    const bool registered = online && model != nullptr && model->isRegisteredInTournament(id);
    const Poker::CTournamentInfoEx& selected = m_selectedTournament;
    // The cached record may still describe the previous selection. An id of 0 means that nothing
    // is selected and must not match a blank record.
    const bool current = id != 0 && selected.m_id == id;

    // A running re-entry tournament offers the player's next entry instead.
    if (registered && current && (selected.m_flags & kReEntryFlag) != 0 && selected.m_state == 'R' &&
        m_btnReentryForTournament.isValid())
    {
        const std::uint32_t entries = model->getPlayerTournamentNumber(id);
        // Entries are counted from 1 and their statuses are indexed from 0: after two entries the
        // status at index 1 is asked for. The zero test has to come first, since 0 - 1 would wrap
        // around in unsigned arithmetic.
        if (entries != 0 && model->tournaments().getPlayerStatus(id, entries - 1).reEntryAllowedPersonal)
        {
            showIfValid(m_btnRegisterForTournament, false);
            showIfValid(m_btnUnregisterFromTournament, false);
            m_btnReentryForTournament.setVisible(true);
            m_btnRegisterForTournament.setEnabled(false);
            if (m_btnUnregisterFromTournament.isValid())
                m_btnUnregisterFromTournament.setEnabled(false);
            m_btnReentryForTournament.setEnabled(true);
            return;
        }
    }

    // Register and unregister share one state and exclude each other; re-entry is hidden unless
    // the branch above has returned.
    m_btnRegisterForTournament.setVisible(!registered);
    showIfValid(m_btnUnregisterFromTournament, registered);
    showIfValid(m_btnReentryForTournament, false);
    const bool scheduled = selected.m_tournamentType == 'S';
    // Three ways to be open: state 'G' for any type, state 'S' for type 'S', and state 'R' for
    // type 'S' when late registration has both a non-zero limit and its flag. A type 'S'
    // tournament in state 'R' with limit 10 is open if bit 9 is set and closed if it is not.
    const bool open = selected.m_state == 'G' || (selected.m_state == 'S' && scheduled) ||
                      (selected.m_state == 'R' && scheduled && selected.m_lateRegistrationTimeLimit != 0 &&
                       (selected.m_flags & kMenuCaptionButtonsLateRegistrationFlag) != 0);
    m_btnRegisterForTournament.setEnabled(current && !registered && (selected.m_flags & kNoRegistrationFlag) == 0 &&
                                          !pending(kRegisterInTournament) && open);
    // The record's id is not compared here: a lagging record still lets the player leave.
    if (m_btnUnregisterFromTournament.isValid())
        m_btnUnregisterFromTournament.setEnabled(id != 0 && registered && !pending(kUnregisterInTournament) &&
                                                 selected.m_state == 'G');
    if (m_btnReentryForTournament.isValid())
        m_btnReentryForTournament.setEnabled(false);
}

// The number is the row count of the list's view. Tournament lists prefer their own label and
// borrow the table label when there is none. Views that are neither tournament nor cash lists keep
// the caption they had.
void CMainLobby::updateListCaption()
{
    const std::int32_t view = m_currentView;
    if (isTournamentMode(view))
    {
        const CStringUtf8 text = getStringWithArg(CStringUtf8("dlg.mainlobby.lbltournamentslist"),
                                                  static_cast<unsigned>(m_tournamentList.view().size()));
        if (m_lblTournamentsList.isValid())
            m_lblTournamentsList.setText(text);
        else if (m_lblTablesList.isValid())
            m_lblTablesList.setText(text);
    }
    else if (isCashMode(view) && m_lblTablesList.isValid())
    {
        m_lblTablesList.setText(getStringWithArg(CStringUtf8("dlg.mainlobby.lbltableslist"),
                                                 static_cast<unsigned>(m_tableList.view().size())));
    }
}

// The image and position are refreshed even without a model or with a level out of range, so the
// picture keeps up with changes made elsewhere.
void CMainLobby::updateConnectionPicture()
{
    if (!m_stConnectionState.isValid())
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr)
    {
        // Levels run from 0 (best) to 4; another value leaves the cell shown.
        const std::uint32_t level = model->connectionIndicator().level();
        if (level <= 4)
            showConnectionLevel(m_stConnectionState, level);
    }
    m_stConnectionState.updateImage();
    m_stConnectionState.updatePosition();
}

// The hand cursor is given when a balance page is configured. Nothing here takes it away again, so
// a label keeps it once set.
void CMainLobby::updateBalanceCursors()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr || model->miniConfig().httpEndpointUrl(CStringUtf8("BalanceURL")).empty())
        return;
    std::vector<Poker::scl::CWidgetStatic*> labels = {&m_lblCapRealMoney, &m_lblRealMoney, &m_lblPlayMoney,
                                                      &m_lblCapPlayMoney};
    // The caption label stands for the pair; the loop still checks each label by itself before
    // touching it.
    if (m_lblCapFilteredMoney.isValid())
    {
        labels.push_back(&m_lblCapFilteredMoney);
        labels.push_back(&m_lblFilteredMoney);
    }
    for (Poker::scl::CWidgetStatic* label : labels)
    {
        // The set-up binds the first four; a lobby set up without them has nothing to point at.
        if (label->isValid() && label->cursor().shape() != kPointingHand)
            label->setCursor(QCursor(Qt::PointingHandCursor));
    }
}

// Replaces the go-to and registration buttons with a single one while the Spin&Go panel's window
// exists. It touches visibility only, so the enabled states set by updateContextButtons stay as
// they were.
void CMainLobby::updateMySpinButton()
{
    const bool panelShown = m_spinAndGoPanel != nullptr && m_spinAndGoPanel->panelWindow() != nullptr &&
                            m_spinAndGoPanel->panelWindow()->isValid();
    if (!panelShown || !m_btnMySpinTournament.isValid())
        return;
    const std::int32_t view = m_currentView;
    // Tested before the Spin&Go mode so that a view matching both gets no button.
    if (isLuckyHandMode(view))
    {
        m_btnMySpinTournament.setVisible(false);
    }
    else if (isSpinAndGoMode(view))
    {
        // The Spin&Go list and the player's tournaments take their own button instead.
        if (m_btnRegisterForTournament.isValid())
        {
            m_btnRegisterForTournament.setVisible(false);
            showIfValid(m_btnUnregisterFromTournament, false);
        }
        showIfValid(m_btnReentryForTournament, false);
        showIfValid(m_btnGotoTournamentLobby, false);
        showIfValid(m_btnGoto, false);
        m_btnMySpinTournament.setVisible(true);
    }
    else
    {
        m_btnMySpinTournament.setVisible(false);
    }
}

}  // namespace Poker::forms
