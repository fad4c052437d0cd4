// The selected row of the lobby's lists: which table or tournament is selected, its summary in
// the labels beside the lists (name, stakes or buy-in line, guaranteed prize) and the delayed
// request for its details.
#include "lobby/main_lobby.h"

#include <initializer_list>
#include <vector>

#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/records/amount_math.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// applyListSelection kills the timer before starting it again, so moving through the rows at
// intervals shorter than this keeps putting off the request until the player stays on a row.
constexpr std::int32_t kSelectionSelectionDelayMs = 500;

// The money text of the summary lines: in the display currency, with the currency's pattern,
// the integer part always shown and a zero fraction left out.
CStringUtf8 selectionMoney(std::int64_t amount, std::int32_t moneyType)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// "%1" to "%9" become the arguments; "%" followed by any other character (a number past the
// arguments included) yields that character.
CStringUtf8 fillArgs(const CStringUtf8& templ, std::initializer_list<CStringUtf8> args)
{
    const std::vector<CStringUtf8> values(args);
    const char* text = templ.c_str();
    const std::size_t size = templ.size();
    CStringUtf8 out;
    std::size_t run = 0;  // start of the text not copied yet
    // Stops one short of the end, so text[i + 1] is always inside the text. A single "%" at the
    // very end is never treated as a placeholder and is copied by the last append; an empty
    // template skips the loop.
    for (std::size_t i = 0; i + 1 < size; ++i)
    {
        if (text[i] != '%')
            continue;
        out.append(text + run, text + i);
        const char next = text[i + 1];
        if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < values.size())
        {
            out += values[static_cast<std::size_t>(next - '1')];
            run = i + 2;
        }
        else
        {
            // With two arguments, "%3" yields "3" and "%%" yields "%".
            run = i + 1;  // the character after the "%" is kept, whatever it is
        }
        // Steps over the character after the "%", so the second half of "%%" does not start a
        // placeholder of its own.
        ++i;
    }
    out.append(text + run, text + size);
    return out;
}

// Game type 'N' is left out on purpose of the callers: they test it first and give it a text with
// the pot kind, which the types listed here do not get.
bool isOpenFaceGameType(std::int32_t gameType)
{
    return gameType == 'F' || gameType == 'U' || gameType == 'I' || gameType == 'L' || gameType == 'M';
}

// A tournament costs nothing to enter: no buy-in, no fee and no knockout stake.
bool isFreeroll(const Poker::CTournamentInfo& tournament)
{
    // The knockout value counts only while knockout is switched on: with no buy-in and no fee, a
    // value of 500 makes the tournament paid if the flag is set and leaves it free if not.
    return tournament.m_buyIn == 0 && tournament.m_entryFee == 0 &&
           (tournament.m_bntyUseKnockout == 0 || tournament.m_bntyKnockoutValue == 0);
}

CStringUtf8 potTypeText(std::int32_t potType)
{
    return ::PotType.item(potType).text;
}

}  // namespace

void CMainLobby::refreshGrid(Poker::scl::CGrid& grid)
{
    if (grid.isValid())
        grid.resort();
}

// m_refreshingTables marks the grid whose next selection change comes from a list refresh. It is
// cleared before rowKeptByRefresh runs, so a change raised from inside that method is handled as
// an ordinary one instead of being corrected again.
void CMainLobby::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    if (m_refreshingTables == &grid)
    {
        m_refreshingTables = nullptr;
        newRow = rowKeptByRefresh(grid, newRow);
    }
    applyListSelection(grid, newRow, oldRow, false);
}

// After a refresh the grid keeps its row number, but the selected table may have moved. If table
// 77 was selected in row 4 and now stands in row 6, the grid reports 4, rowOfTable answers 6, and
// row 6 is selected and returned.
std::int32_t CMainLobby::rowKeptByRefresh(Poker::scl::CGrid& grid, std::int32_t keptRow)
{
    const std::uint32_t selected = selectedObjectId();
    // Without a kept row or a selected table there is nothing to follow, and the grid's answer
    // stands.
    if (keptRow < 0 || selected == 0)
        return keptRow;
    const std::int32_t row = m_tableList.rowOfTable(selected);
    if (row == keptRow)
        return row;
    if (row < 0)
    {
        // The selected table has left the list. Either the row is kept, and applyListSelection
        // then selects whichever table stands there now, or the selection is cleared and -1 makes
        // it empty the labels.
        if (m_keepRowOfLostTable)
            return keptRow;
        grid.clearSelection();
        return -1;
    }
    grid.selectRow(row);
    return row;
}

// Builds the stakes line by game type. 'N' gets one stake and the pot kind, the open-face types
// one stake alone, mixed and rummy games two stakes, and the rest two stakes and the pot kind.
// Each translated text has to number its arguments to match.
CStringUtf8 CMainLobby::tableStakesLine(const Poker::CTableInfo& table)
{
    const std::int32_t gameType = table.m_gameType;
    if (gameType == 'N')
    {
        const CStringUtf8 stakes = zad::base::formatArg1(getString(CStringUtf8("common-string.table-stakes-chinese-fmt-ext")),
                                                         selectionMoney(table.m_blinds[0], table.m_moneyType));
        return fillArgs(getString(CStringUtf8("dlg.mainlobby.selected-chinese-table-info-text")),
                        {stakes, potTypeText(table.m_potType)});
    }
    if (isOpenFaceGameType(gameType))
    {
        const CStringUtf8 stakes = getStringWithArg(CStringUtf8("common-string.table-stakes-chinese-fmt-ext"),
                                                    selectionMoney(table.m_blinds[0], table.m_moneyType));
        return fillArgs(getString(CStringUtf8("dlg.mainlobby.selected-chinese-of-table-info-text")), {stakes});
    }
    const CStringUtf8 small = selectionMoney(table.m_blinds[0], table.m_moneyType);
    const CStringUtf8 big = selectionMoney(table.m_blinds[1], table.m_moneyType);
    if (gameType == '#')
        return fillArgs(getString(CStringUtf8("dlg.mainlobby.selected-mixed-table-info-text")), {small, big});
    // The rummy games have no pot kind: their line is their stakes, as their list row shows them.
    if (Poker::CGameParameters::isRummyGame(gameType))
        return fillArgs(getString(CStringUtf8("common-string.table-stakes-fmt")), {small, big});
    return fillArgs(getString(CStringUtf8("dlg.mainlobby.selected-table-info-text")),
                    {small, big, potTypeText(table.m_potType)});
}

// Looks for a text in a fixed order: the one for knockout or for plain buy-in if it is defined,
// otherwise the general one. Each passes a different argument list, so a number such as "%3" means
// something else in each.
CStringUtf8 CMainLobby::tournamentInfoLine(const Poker::CTournamentInfo& tournament)
{
    using Poker::saturatingAdd;
    const std::int32_t mt = tournament.m_moneyType;
    // The record carries no money type of its own for the fee: it is paid in the tournament's.
    const std::int32_t feeType = mt;
    const std::int32_t bountyType = tournament.m_bntyMoneyType;
    const std::int64_t b = tournament.m_buyIn;
    const std::int64_t f = tournament.m_entryFee;
    const std::int64_t k = tournament.m_bntyKnockoutValue;
    const bool knockout = tournament.m_bntyUseKnockout != 0;

    // Used by the general text only. Open-face and mixed games leave it empty, so its placeholder
    // there yields nothing.
    CStringUtf8 potText;
    const std::int32_t gameType = tournament.m_gameType;
    if (gameType == 'N')
        potText = getStringWithArg(CStringUtf8("dlg.mainlobby.selected-tourn-pot-text-chinese"),
                                   potTypeText(tournament.m_potType));
    else if (!isOpenFaceGameType(gameType) && gameType != '#')
        potText = getStringWithArg(CStringUtf8("dlg.mainlobby.selected-tourn-pot-text"), potTypeText(tournament.m_potType));

    const CStringUtf8 withKnockoutKey("dlg.mainlobby.selected-tournament-info-text.buy-in-with-knockout");
    const CStringUtf8 buyInKey("dlg.mainlobby.selected-tournament-info-text.buy-in");
    if (knockout && hasString(withKnockoutKey))
    {
        // %1 to %3 are the single amounts, %4 all three together, %5 buy-in and fee, %6 buy-in and
        // knockout, %7 fee and knockout. With 1000, 100 and 500 the sums are 1600, 1100, 1500 and
        // 600. Only %3 is shown in the bounty's money type; the sums use the tournament's.
        return fillArgs(getString(withKnockoutKey),
                        {selectionMoney(b, mt), selectionMoney(f, feeType), selectionMoney(k, bountyType),
                         selectionMoney(saturatingAdd(saturatingAdd(b, f), k), mt), selectionMoney(saturatingAdd(b, f), mt),
                         selectionMoney(saturatingAdd(b, k), mt), selectionMoney(saturatingAdd(f, k), mt)});
    }
    if (!knockout && hasString(buyInKey))
        return fillArgs(getString(buyInKey), {selectionMoney(b, mt), selectionMoney(f, feeType), selectionMoney(saturatingAdd(b, f), mt)});

    // With knockout on, this point is reached only if the knockout text is not defined, so the
    // stake is appended to an amount instead.
    CStringUtf8 suffix;
    if (knockout)
    {
        suffix = CStringUtf8(" + ");
        suffix += selectionMoney(k, bountyType);
    }
    const CStringUtf8 key("dlg.mainlobby.selected-tournament-info-text");
    // The global text decides the argument layout, while getString supplies the text that is
    // filled. A "+" means %1 buy-in, %2 fee, %3 pot kind; without one it is %1 total, %2 pot kind.
    // The text from getString has to follow the same numbering.
    const CStringUtf8 global = CStringBundle::getGlobalText(key);
    const bool split = std::string(global.c_str(), global.size()).find('+') != std::string::npos;
    if (split)
    {
        // The knockout stake joins the last amount. For 10, 1 and 5 the split layout passes "10"
        // and "1 + 5", and the joined one below passes "11 + 5", currency pattern aside.
        CStringUtf8 fee = selectionMoney(f, mt);
        fee += suffix;
        return fillArgs(getString(key), {selectionMoney(b, mt), fee, potText});
    }
    CStringUtf8 total = selectionMoney(saturatingAdd(b, f), mt);
    total += suffix;
    return fillArgs(getString(key), {total, potText});
}

CStringUtf8 CMainLobby::tournamentGuaranteedLine(const Poker::CTournamentInfo& tournament)
{
    // The empty text matters to the caller, which puts it in the label and so removes the previous
    // tournament's guarantee.
    if (tournament.m_guaranteedPrizePool <= 0 || tournament.m_state != 'G')
        return CStringUtf8();
    CStringUtf8 key("common-string.guaranteed");
    const CStringUtf8 freeroll("common-string.freeroll");
    // The freeroll text is used only where it is defined; both texts receive the prize as %1.
    if (isFreeroll(tournament) && hasString(freeroll))
        key = freeroll;
    return fillArgs(getString(key), {selectionMoney(tournament.m_guaranteedPrizePool, tournament.m_moneyType)});
}

// Makes a grid row the lobby's selection: stores its id, fills the labels and starts the delayed
// request. m_selectedTournamentId holds a table's id while the grid is a table list, despite its
// name. With force, a tournament that is already selected is applied again; for tables force
// changes nothing.
void CMainLobby::applyListSelection(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t previousRow, bool force)
{
    static_cast<void>(previousRow);
    // These two grids count as no list, so a change of row in them leaves the selection alone and
    // only expires the refresh clock.
    const LobbyGridKind kind = &grid == &m_gridTableInfo || &grid == &m_gridPlayers ? LobbyGridKind::None
                                                                                   : gridKind(grid);
    const std::uint32_t selected = selectedObjectId();
    if (kind == LobbyGridKind::Tables)
    {
        const Poker::CTableInfo* table =
            row >= 0 && static_cast<std::size_t>(row) < m_tableList.view().size() ? &m_tableList.at(static_cast<std::size_t>(row))
                                                                                   : nullptr;
        if (row >= 0 && table == nullptr)
            row = -1;  // a row outside the list reads as none
        // Returning before the timer is killed lets a wait already running for the same table
        // finish, so repeated reports of the same row do not put it off.
        if ((row < 0 && selected == 0) || (table != nullptr && table->m_id == selected))
            return;
        // Stopped for an empty selection too, so that a wait begun for the previous table does not
        // run out after it was left.
        killTimer(m_timerSelectionRefresh);
        if (table == nullptr)
        {
            m_selectedTournamentId = 0;
            for (Poker::scl::CWidgetStatic* label : {&m_lblTableName, &m_lblTableInfo})
            {
                if (label->isValid())
                    label->setText(CStringUtf8());
            }
        }
        else
        {
            m_selectedTournamentId = static_cast<std::int32_t>(table->m_id);
            if (m_lblTableName.isValid())
            {
                m_lblTableName.setPlainTextOnly(true);
                m_lblTableName.setText(Poker::utils::tableName(*table));
            }
            if (m_lblTableInfo.isValid())
                m_lblTableInfo.setText(tableStakesLine(*table));
            setTimer(m_timerSelectionRefresh, kSelectionSelectionDelayMs, false);
        }
        refreshPlayerList(false);
    }
    else if (kind == LobbyGridKind::Tournaments)
    {
        const Poker::CTournamentInfo* tournament =
            row >= 0 && static_cast<std::size_t>(row) < m_tournamentList.view().size()
                ? &m_tournamentList.at(static_cast<std::size_t>(row))
                : nullptr;
        if (row >= 0 && tournament == nullptr)
            row = -1;
        if (row < 0 && selected == 0)
            return;
        if (tournament != nullptr && selected != 0 && tournament->m_id == selected && !force)
            return;
        killTimer(m_timerSelectionRefresh);
        if (m_lblComment.isValid())
            m_lblComment.setText(CStringUtf8());
        showCommentCaption(isTournamentMode(m_currentView));

        // Without its own labels the tournament borrows the table's, unless the details panel
        // shows the tournament in its own list.
        Poker::gui::IPokerPanel* details = m_selectedTournamentInfoPanel;
        // Liveness is checked before the stored panel pointer is followed, since the panel may
        // have been destroyed in the meantime.
        Poker::gui::IPokerDialog* detailsDialog =
            details != nullptr && Poker::gui::IPokerPanel::isAlive(details) ? details->panelDialog() : nullptr;
        const bool detailsList =
            detailsDialog != nullptr && getResLoader().hasNode(detailsDialog->getSkinNodeName() + "/lst_info");
        Poker::scl::CWidgetStatic* nameTarget =
            m_lblTournamentName.isValid() ? &m_lblTournamentName : (detailsList ? nullptr : &m_lblTableName);
        Poker::scl::CWidgetStatic* infoTarget =
            m_lblTournamentInfo.isValid() ? &m_lblTournamentInfo : (detailsList ? nullptr : &m_lblTableInfo);
        // Accepts a null target, which is what the choice above gives when the details panel has
        // its own list, and skips labels that are not valid.
        const auto put = [](Poker::scl::CWidgetStatic* label, const CStringUtf8& text)
        {
            if (label != nullptr && label->isValid())
                label->setText(text);
        };
        if (tournament == nullptr)
        {
            m_selectedTournamentId = 0;
            put(nameTarget, CStringUtf8());
            put(infoTarget, CStringUtf8());
            put(&m_lblTournamentGtdInfo, CStringUtf8());
        }
        else
        {
            m_selectedTournamentId = static_cast<std::int32_t>(tournament->m_id);
            // The name is the server's text: drawn as it stands.
            if (nameTarget != nullptr)
                nameTarget->setPlainTextOnly(true);
            put(nameTarget, Poker::utils::tournamentDisplayName(*tournament));
            put(infoTarget, tournamentInfoLine(*tournament));
            put(&m_lblTournamentGtdInfo, tournamentGuaranteedLine(*tournament));
            setTimer(m_timerSelectionRefresh, kSelectionSelectionDelayMs, false);
        }
        // The previous tournament's details and prizes are dropped before the panel is updated, so
        // that it does not show them under the new selection.
        m_selectedTournament = Poker::CTournamentInfoEx();
        m_prizeDistribution.clear();
        updateTournamentInfoPanel();
    }
    expireRefreshClock();
}

}  // namespace Poker::forms
