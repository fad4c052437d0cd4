/*
 * Keeps one vector of a tournament's players and presents it through three grids: registered
 * players, results, and results with bounties. A refresh copies the tournament record and players
 * from the data model, recomputes ranks, picks the grid that fits the tournament state, sorts it
 * and updates the caption. The grid callbacks then answer for text, colours, icons and tool tips
 * by using the row number as an index into that vector. Selecting a row starts a short timer that
 * requests the player's tables; a double click requests them at once and opens the matching table
 * when the reply arrives.
 */
#include "tournaments/lobby/tournament_lobby_players_panel.h"

#include <memory>

#include <QString>

#include "app/reply_fields.h"
#include "app/ui_idiom.h"
#include "config/mini_config.h"
#include "config/text_utils.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/game_servers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/small_caches.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "protocol/core/message.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/table_info.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"
#include "tournaments/lobby/player_list_images.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// This pair of message types is matched in handlePlayersNotification, where a prize distribution
// reply triggers a list refresh.
constexpr std::uint32_t kPlayersPanelPrizeDistributionRequest = 195;
constexpr std::uint32_t kPlayersPanelPrizeDistributionResponse = 196;
constexpr std::uint32_t kShowInitialFunds = Poker::cdm::CTournamentEntryRanking::kFlagShowInitialFunds;

// An out level of -1 marks a player who is still in; any other value, 0 included, counts as out.
// This decides between chips and prize text, between current and won bounty, and whether the
// inactive row colour applies.
bool tournamentPlayersPanelIsOut(const Poker::CPlayerInTournamentInfo& player)
{
    return player.m_outLevel != -1;
}

// Needs both the flag and state 'G' or 'S'. When true it moves the players from the registered
// list to the results list and makes the prize column show m_initialFundsForShow instead of
// m_cash.
bool showsInitialFunds(const Poker::CTournamentInfoEx& record)
{
    return (record.m_flags & kShowInitialFunds) != 0 && (record.m_state == 'G' || record.m_state == 'S');
}

CStringUtf8 tournamentPlayersPanelDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

CStringUtf8 playersPanelChipsText(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

// A skin colour of the node's "color", kept only when the node gives a readable one.
void readRowColor(Poker::gui::CResLoader& loader, const CStringUtf8& path, std::int32_t id,
                  std::map<std::int32_t, std::uint32_t>& colors)
{
    // A missing node, a missing attribute or a parsed value of 0 leaves no entry in the map, and
    // getCellTextColor then falls back to its default constant for that list.
    if (!loader.hasNode(path))
        return;
    const CStringUtf8 text = loader.getAttribute(path, "color");
    if (text.empty())
        return;
    const std::uint32_t colour = Poker::gui::parseSkinColor(text);
    if (colour != 0)
        colors[id] = colour;
}

}  // namespace

// Builds the panel on one of two window base classes chosen by kind. A kind other than 0 or 1
// gives nullptr, so the result must be tested before use.
ITournamentLobbyPlayersPanel* ITournamentLobbyPlayersPanel::createInstance(std::int32_t kind,
                                                                           Poker::cdm::CClientDataModel* model,
                                                                           Poker::cc::INotificationFeed* pump,
                                                                           std::uint32_t tournamentId,
                                                                           const CStringUtf8& nodeName)
{
    switch (kind)
    {
    case 0:
        return new CTournamentLobbyPlayersPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, tournamentId, nodeName);
    case 1:
        return new CTournamentLobbyPlayersPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, tournamentId, nodeName);
    default:
        return nullptr;
    }
}

ITournamentLobbyPlayersPanel::ITournamentLobbyPlayersPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyPlayersPanel::~ITournamentLobbyPlayersPanel() = default;

// The selection timer goes first, so that no tick asks for player tables while the grids are being
// torn down. Each grid is tested because the bounty list is set up only when the skin has a node
// for it.
void ITournamentLobbyPlayersPanel::releaseLists()
{
    window().killTimer(kSelectionTimerId);
    for (Poker::scl::CGrid* list : {&registeredList, &resultsList, &bountyList})
    {
        if (list->isValid())
            list->destroyWindow();
    }
}

// A node name given at construction wins over the built-in ones. Every skin path for the lists and
// the caption starts from this result.
CStringUtf8 ITournamentLobbyPlayersPanel::playersNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentplayerspanel_xphone")
                                     : CStringUtf8("/tournamentplayerspanel");
}

Poker::cdm::CClientDataModel* ITournamentLobbyPlayersPanel::model()
{
    return dialog().sink().dataModel();
}

// Returns a copy, or a default record when there is no data model. Methods that make several
// decisions fetch it once and pass it on, so that all of them rest on the same state.
Poker::CTournamentInfoEx ITournamentLobbyPlayersPanel::tournament()
{
    Poker::cdm::CClientDataModel* data = model();
    return data != nullptr ? data->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
}

// Feeds the rank calculation in updatePlayersList and sortRows, which must use the same setting.
// Without a data model the answer is false.
bool ITournamentLobbyPlayersPanel::useDisplayName()
{
    Poker::cdm::CClientDataModel* data = model();
    return data != nullptr && data->miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

// Grids are recognised by address, not by content or id. The callbacks use this to turn away a
// grid that is not one of the three lists before they touch the shared player vector.
bool ITournamentLobbyPlayersPanel::isOwnList(const Poker::scl::CGrid& grid) const
{
    return &grid == &registeredList || &grid == &resultsList || &grid == &bountyList;
}

// ---- Modes

bool ITournamentLobbyPlayersPanel::hasPrizeWinners(const Poker::CTournamentInfoEx& record) const
{
    // For state 'C' the answer depends on the player vector, so players must be up to date before
    // any mode is read. One player with a main or second prize above zero is enough.
    if (record.m_state != 'C')
        return false;
    for (const Poker::CPlayerInTournamentInfo& player : players)
    {
        if (player.m_mainPrizeAmount > 0 || player.m_secondPrizeAmount > 0)
            return true;
    }
    return false;
}

// Four ways lead to the results view: state 'R', state 'D', state 'C' with at least one prize, or
// initial funds on show. For example, state 'G' counts as results with the initial funds flag set
// and as registration without it.
bool ITournamentLobbyPlayersPanel::isResultsMode(const Poker::CTournamentInfoEx& record) const
{
    return record.m_state == 'R' || record.m_state == 'D' || hasPrizeWinners(record) || showsInitialFunds(record);
}

// Initial funds on show do not count here. A bounty tournament in state 'G' with that flag
// therefore uses the plain results list, not the bounty list.
bool ITournamentLobbyPlayersPanel::isBountyResultsMode(const Poker::CTournamentInfoEx& record) const
{
    const bool played = record.m_state == 'R' || record.m_state == 'D' || hasPrizeWinners(record);
    return played && (record.m_bntyUseKnockout != 0 || record.m_bntyUseBounty != 0 || record.m_bntyUseBountyPro != 0);
}

// The skin may have no bounty list; the tournament then falls back to the plain results list,
// because every choice between the two goes through this test.
bool ITournamentLobbyPlayersPanel::bountyListInUse(const Poker::CTournamentInfoEx& record) const
{
    return bountyList.isValid() && isBountyResultsMode(record);
}

bool ITournamentLobbyPlayersPanel::hasPrizeWinners() const
{
    // The cast is needed because tournament() is not declared const. The overloads without a
    // record fetch a fresh one on each call, so code that already holds a record should pass it
    // instead.
    return hasPrizeWinners(const_cast<ITournamentLobbyPlayersPanel*>(this)->tournament());
}

bool ITournamentLobbyPlayersPanel::isResultsMode() const
{
    return isResultsMode(const_cast<ITournamentLobbyPlayersPanel*>(this)->tournament());
}

bool ITournamentLobbyPlayersPanel::isBountyResultsMode() const
{
    return isBountyResultsMode(const_cast<ITournamentLobbyPlayersPanel*>(this)->tournament());
}

// ---- Set-up

void ITournamentLobbyPlayersPanel::setupPlayersControls()
{
    // The caption gets its skin properties only if the skin has a node for it. The lists are
    // prepared after that, each with its own id, which later also selects its row colours.
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* form = &window();
    const CStringUtf8 node = playersNodeName();

    auto* label = dynamic_cast<Poker::scl::IWindow*>(caption.get());
    if (label != nullptr && dialog().controlHasSkinNode("/lblcapresultslist", label))
    {
        Poker::scl::IStatic* shown = caption.get();
        loader.setupStatic(form, -1, node + "/lblcapresultslist", 0, CStringUtf8(), shown);
    }

    // Both maps are emptied first; otherwise a repeated set-up with a skin that lacks a colour
    // would keep the one from the earlier skin.
    userRowColors.clear();
    inactiveRowColors.clear();
    auto setupList = [&](Poker::scl::CGrid& grid, std::int32_t id, const char* name, const char* prefix) {
        const CStringUtf8 path = node + name;
        loader.applyListProperties(form, id, path, 64, grid);
        dialog().localizeGridCaptions(prefix, grid);
        readRowColor(loader, path + "/user-item", id, userRowColors);
        readRowColor(loader, path + "/inactive-item", id, inactiveRowColors);
    };
    setupList(registeredList, kRegisteredListId, "/lstplayers", "dlg.tournament-lobby.lstplayers.hdr.");
    setupList(resultsList, kResultsListId, "/lstprize", "dlg.tournament-lobby.lstprize.hdr.");
    // The bounty list is optional in the skin. It shares the header texts of the plain results
    // list, so a caption changed under that prefix changes in both.
    if (loader.hasNode(node + "/lstprizebounty"))
        setupList(bountyList, kBountyListId, "/lstprizebounty", "dlg.tournament-lobby.lstprize.hdr.");

    resultsList.setSortColumn("prize", false);
    if (bountyList.isValid())
        bountyList.setSortColumn("prize", false);
}

void ITournamentLobbyPlayersPanel::registerListImages()
{
    // The returned marks are looked up by player id in isMarked, which decides on the extra icon
    // and the text offset in the player column.
    m_marks = registerPlayerListImages(dialog(), model(), playersNodeName(), {&registeredList, &resultsList, &bountyList});
}

// ---- Refresh

void ITournamentLobbyPlayersPanel::updatePlayersList()
{
    const Poker::CTournamentInfoEx record = tournament();
    Poker::cdm::CClientDataModel* data = model();
    // An announced tournament lists nobody: its vector stays as it was. The copy is taken before
    // the modes are read, so that the first prize of a cancelled tournament shows the results at
    // once.
    if (record.m_state != 'A' && data != nullptr)
    {
        players = data->tournaments().getTournamentPlayers(tournamentId);
        m_ranks = tournamentPlayerRanks(players, record, useDisplayName());
    }
    // The order of tests below has to match updateListsVisibility: bounty first, then results,
    // then registered. Sorting is needed on each refresh because the assignment above has replaced
    // the vector along with any order the user had chosen.
    updateListsVisibility(record);
    if (bountyListInUse(record))
        bountyList.resort();
    else if (isResultsMode(record))
        resultsList.resort();
    else if (record.m_state != 'A')
        registeredList.resort();
    updateCaptionText(record);
}

// At most one list ends up visible. With state 'A' none does, since no results mode accepts that
// state and the registered list excludes it. A list is enabled before it is shown and hidden
// before it is disabled.
void ITournamentLobbyPlayersPanel::updateListsVisibility(const Poker::CTournamentInfoEx& record)
{
    auto show = [](Poker::scl::CGrid& list, bool visible) {
        if (!list.isValid())
            return;
        if (visible)
        {
            list.setEnabled(true);
            list.setVisible(true);
        }
        else
        {
            list.setVisible(false);
            list.setEnabled(false);
        }
    };
    const bool bounty = bountyListInUse(record);
    const bool results = !bounty && isResultsMode(record);
    const bool registered = !bounty && !results && record.m_state != 'A';
    show(registeredList, registered);
    show(resultsList, results);
    show(bountyList, bounty);
}

// The text follows the state letter alone, not the list on show. States 'R' and 'S' report
// m_plrs[0], the other states with a number report m_plrs[1], and 'A' shows a text without a
// number.
void ITournamentLobbyPlayersPanel::updateCaptionText(const Poker::CTournamentInfoEx& record)
{
    auto* label = dynamic_cast<Poker::scl::IWindow*>(caption.get());
    if (label == nullptr || !label->isValid())
        return;
    CStringUtf8 text;
    switch (record.m_state)
    {
    case 'A':
        text = dialog().getString("dlg.tournament-lobby.lbl-registered-players-list.announced");
        break;
    case 'C':
    case 'G':
        text = dialog().getStringWithArg("dlg.tournament-lobby.lbl-registered-players-list.registering",
                                         record.m_plrs[1]);
        break;
    case 'R':
    case 'S':
        text = dialog().getStringWithArg("dlg.tournament-lobby.lbl-registered-players-list.playing", record.m_plrs[0]);
        break;
    default:
        text = dialog().getStringWithArg("dlg.tournament-lobby.lbl-results-list.total", record.m_plrs[1]);
        break;
    }
    label->setText(text);
}

// ---- Grid callbacks

const Poker::CPlayerInTournamentInfo* ITournamentLobbyPlayersPanel::playerAt(std::int32_t row) const
{
    // The pointer refers into the players vector, so it must not be kept across updatePlayersList
    // or sortRows, which replace or reorder the elements. A row outside the vector gives nullptr,
    // which callers treat as no player.
    if (row < 0 || static_cast<std::size_t>(row) >= players.size())
        return nullptr;
    return &players[static_cast<std::size_t>(row)];
}

std::int32_t ITournamentLobbyPlayersPanel::getRowCount(Poker::scl::CGrid& grid)
{
    if (!isOwnList(grid))
        return 0;
    const Poker::CTournamentInfoEx record = tournament();
    // The size is capped at the largest 32-bit signed value so that the conversion cannot produce
    // a negative row count.
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(players.size(), 0x7FFFFFFF));
    const bool bounty = bountyListInUse(record);
    const bool results = isResultsMode(record);
    // All three grids look at the same vector, so the ones not in use must report zero rows. In
    // state 'R' with 40 players and no bounty, the results list reports 40 and the other two
    // report 0.
    if (&grid == &registeredList)
        return results || record.m_state == 'A' ? 0 : count;
    if (&grid == &resultsList)
        return results && !bounty ? count : 0;
    return bounty ? count : 0;
}

bool ITournamentLobbyPlayersPanel::isMarked(std::uint32_t playerId) const
{
    return m_marks.count(playerId) != 0;
}

CStringUtf8 ITournamentLobbyPlayersPanel::playerCellText(const Poker::CPlayerInTournamentInfo& player,
                                                         std::int32_t row, const CStringUtf8& column)
{
    // The entry number is added only for players with more than one entry. The stored index starts
    // at 0, so index 1 out of 3 entries is shown as 2 and 3; widening before the addition keeps
    // the largest index from wrapping to 0.
    if (column == "player")
    {
        const CStringUtf8 name = Poker::utils::displayedPlayerName(player.m_nick, player.m_displayName);
        if (player.m_entryCnt <= 1)
            return name;
        return dialog().getStringWithArgs("dlg.tournament-lobby.players.nick-with-entry", name,
                                          tournamentPlayersPanelDecimal(std::uint64_t{player.m_plEntryIdx} + 1), tournamentPlayersPanelDecimal(player.m_entryCnt));
    }
    if (column == "rank")
    {
        // m_ranks runs parallel to players, so the row is valid for both as long as they are
        // updated together. A rank of 0 means there is none to show, and the cell stays empty.
        if (static_cast<std::size_t>(row) < m_ranks.size() && m_ranks[static_cast<std::size_t>(row)] != 0)
            return tournamentPlayersPanelDecimal(m_ranks[static_cast<std::size_t>(row)]);
        return CStringUtf8();
    }
    return CStringUtf8();
}

// Handles the prize column and leaves the rest to playerCellText. A player still in shows chips:
// with m_outLevel -1 and m_cash 1500 the cell formats 1500, or the initial funds when those are on
// show. Once the player is out, the prize text takes that place.
CStringUtf8 ITournamentLobbyPlayersPanel::prizeCellText(const Poker::CTournamentInfoEx& record,
                                                        const Poker::CPlayerInTournamentInfo& player, std::int32_t row,
                                                        const CStringUtf8& column)
{
    if (column != "prize")
        return playerCellText(player, row, column);
    if (!tournamentPlayersPanelIsOut(player))
        return playersPanelChipsText(showsInitialFunds(record) ? player.m_initialFundsForShow : player.m_cash);
    return Poker::utils::playerPrizeText(record, player);
}

// Each extra amount needs both the tournament's switch and the player's own mark, and both may
// apply at once. With a knockout reward of 200, a bounty value of 500 and a pro value of 300, a
// player with both marks is worth 1000.
std::int64_t ITournamentLobbyPlayersPanel::currentBounty(const Poker::CTournamentInfoEx& record,
                                                         const Poker::CPlayerInTournamentInfo& player) const
{
    // Three server amounts: the sum saturates rather than wrapping.
    std::int64_t sum = player.m_bntyKnockoutReward;
    if (record.m_bntyUseBounty != 0 && player.m_bounty)
        sum = Poker::saturatingAdd(sum, record.m_bntyBountyValue);
    if (record.m_bntyUseBountyPro != 0 && player.m_pro)
        sum = Poker::saturatingAdd(sum, record.m_bntyBountyProValue);
    return sum;
}

CStringUtf8 ITournamentLobbyPlayersPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                      const CStringUtf8& column)
{
    const Poker::CPlayerInTournamentInfo* player = isOwnList(grid) ? playerAt(row) : nullptr;
    if (player == nullptr)
        return CStringUtf8();
    const Poker::CTournamentInfoEx record = tournament();
    CStringUtf8 text;
    if (&grid == &registeredList)
    {
        text = playerCellText(*player, row, column);
    }
    else if (&grid == &resultsList)
    {
        text = prizeCellText(record, *player, row, column);
    }
    else
    {
        // A player who is out shows the bounty won, one still in shows the current bounty on their
        // head. If the amount is not above zero, the bounty column passes through prizeCellText
        // and playerCellText, neither of which knows it, and the cell comes out empty.
        const std::int64_t bounty = tournamentPlayersPanelIsOut(*player) ? player->m_bntyPrize : currentBounty(record, *player);
        if (column == "bounty" && bounty > 0)
            text = Poker::utils::formatAmountInCurrentCurrency(bounty, record.m_bntyMoneyType, true, true, false);
        else
            text = prizeCellText(record, *player, row, column);
    }
    // A marked player also gets an icon from getCellIcons, and this prefix shifts the name to make
    // room for it. It is applied after the branches so that it works the same way in all three
    // lists.
    if (column == "player" && isMarked(player->m_id) &&
        dialog().hasString("dlg.tournament-lobby.player-label-icon-offset"))
        text = dialog().getString("dlg.tournament-lobby.player-label-icon-offset") + text;
    return text;
}

// Answers false for the panel's own lists, because their cells contain player names, which are to
// be shown as typed rather than read as formatting.
bool ITournamentLobbyPlayersPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    return !isOwnList(grid);
}

std::uint32_t ITournamentLobbyPlayersPanel::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row,
                                                             std::int32_t column, std::uint32_t defaultColor)
{
    (void)column;
    // The order of the tests sets the priority: the user's own row first, then players who are
    // out, then the pro colour. A pro who has been knocked out therefore gets the inactive colour,
    // and the user's row keeps its colour even after going out.
    const Poker::CPlayerInTournamentInfo* player = isOwnList(grid) ? playerAt(row) : nullptr;
    if (player == nullptr)
        return defaultColor;
    const std::int32_t id = &grid == &registeredList ? kRegisteredListId
                            : &grid == &resultsList  ? kResultsListId
                                                     : kBountyListId;
    Poker::cdm::CClientDataModel* data = model();
    // The zero test keeps a player without an id from being taken for the user when the current
    // player id is also 0.
    if (data != nullptr && player->m_id != 0 && player->m_id == data->currentPlayerId())
    {
        const auto found = userRowColors.find(id);
        return found != userRowColors.end() ? found->second : kDefaultUserColor;
    }
    if (tournamentPlayersPanelIsOut(*player))
    {
        const auto found = inactiveRowColors.find(id);
        return found != inactiveRowColors.end() ? found->second : kDefaultInactiveColor;
    }
    if (player->m_pro)
        return swapRedBlue(player->m_proColor);
    return defaultColor;
}

bool ITournamentLobbyPlayersPanel::isSortEnabled(Poker::scl::CGrid& grid)
{
    return isOwnList(grid);
}

void ITournamentLobbyPlayersPanel::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    Poker::cdm::CClientDataModel* data = model();
    if (!isOwnList(grid) || data == nullptr)
        return;
    const Poker::CTournamentInfoEx record = tournament();
    // Sorts the shared vector in place, so the new order applies to all three lists. The ranks are
    // indexed by row and must be computed again right after, or each would stand beside the wrong
    // player.
    sortTournamentPlayers(players, record, column, ascending, *data);
    m_ranks = tournamentPlayerRanks(players, record, useDisplayName());
}

void ITournamentLobbyPlayersPanel::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    (void)oldRow;
    if (isOwnList(grid))
    {
        const Poker::CPlayerInTournamentInfo* player = playerAt(newRow);
        // Selection is compared by player id and entry index, since one player can hold several
        // rows. If a sort or refresh merely moves the selected player to another row, nothing is
        // requested again.
        if (player != nullptr && player->m_id == selectedPlayerId && player->m_plEntryIdx == selectedEntryIndex)
            return;
        if (player == nullptr && selectedPlayerId == 0)
            return;
        // Each real change stops the previous wait and starts a new one, so moving quickly through
        // the rows leads to one request for the row where the selection rests, not one per row.
        window().killTimer(kSelectionTimerId);
        if (player != nullptr)
        {
            selectedPlayerId = player->m_id;
            selectedEntryIndex = player->m_plEntryIdx;
            window().setTimer(kSelectionTimerId, kSelectionPauseMs, true);
        }
        else
        {
            selectedPlayerId = 0;
            selectedEntryIndex = 0;
        }
    }
    dialog().expireRefreshClock();
}

void ITournamentLobbyPlayersPanel::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    (void)row;
    (void)column;
    // Works from the selection stored by onSelChange, not from the clicked row, so the selection
    // must have been recorded before the double click is handled.
    if (!isOwnList(grid) || selectedPlayerId == 0)
        return;
    requestSelectedPlayerTables(true);
    // The waiting timer has to be stopped here. If it fired later, it would send a second request
    // with open set to false, which would overwrite openOnReply and keep the table from opening.
    window().killTimer(kSelectionTimerId);
}

std::vector<Poker::scl::CGridCellData> ITournamentLobbyPlayersPanel::getCellIcons(Poker::scl::CGrid& grid,
                                                                                std::int32_t row,
                                                                                const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> items;
    const Poker::CPlayerInTournamentInfo* player = isOwnList(grid) ? playerAt(row) : nullptr;
    Poker::cdm::CClientDataModel* data = model();
    if (player == nullptr || data == nullptr)
        return items;
    if (column == "player")
    {
        const Poker::CTournamentInfoEx record = tournament();
        std::int64_t amount = 0;
        // One icon is shown per player, and the bounty takes precedence over the pro amount. A
        // player with both marks and values of 500 and 300 shows 500 here, while currentBounty
        // adds them together.
        if (record.m_bntyUseBounty != 0 && player->m_bounty)
            amount = record.m_bntyBountyValue;
        else if (record.m_bntyUseBountyPro != 0 && player->m_pro)
            amount = record.m_bntyBountyProValue;
        // The user's own row gets no knockout icon, because the icon stands for what others can
        // win by knocking that player out.
        if (amount > 0 && player->m_id != data->currentPlayerId())
        {
            const CStringUtf8 money =
                Poker::utils::formatAmountInCurrentCurrency(amount, record.m_bntyMoneyType, true, true, false);
            items.push_back(Poker::scl::CGridCellData{
                "knockout", nullptr, dialog().getStringWithArg("dlg.tournament-lobby.bounty-player-info", money)});
        }
        if (isMarked(player->m_id))
            items.push_back(Poker::scl::CGridCellData{CStringUtf8("player-") + tournamentPlayersPanelDecimal(player->m_id), nullptr, {}});
    }
    else if (column == "country-flag")
    {
        const Poker::CCountryInfo country = data->countries().getCountryInfo(player->m_playerCountryId);
        const bool known = country.m_id != 0 && !country.m_isoCode.empty();
        items.push_back(Poker::scl::CGridCellData{known ? country.m_isoCode : CStringUtf8("??"), nullptr, {}});
    }
    return items;
}

CStringUtf8 ITournamentLobbyPlayersPanel::getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                                         const CStringUtf8& column)
{
    // Foreign grids, rows without a player and a missing data model all go to the default handling
    // of the base class.
    const Poker::CPlayerInTournamentInfo* player = isOwnList(grid) ? playerAt(row) : nullptr;
    Poker::cdm::CClientDataModel* data = model();
    if (player == nullptr || data == nullptr)
        return IGridEvents::getCellToolTip(grid, row, column);
    if (column == "country-flag")
    {
        const Poker::CCountryInfo country = data->countries().getCountryInfo(player->m_playerCountryId);
        return country.m_id != 0 ? country.m_name : CStringUtf8();
    }
    // The tool tip gives both figures, the current bounty and the bounty won, whereas the cell
    // shows one of them depending on whether the player is out.
    if (&grid == &bountyList && column == "bounty")
    {
        const Poker::CTournamentInfoEx record = tournament();
        const std::int32_t moneyType = record.m_bntyMoneyType;
        return dialog().getStringWithArgs(
            "dlg.tournament-lobby.bounty-column-tooltip",
            Poker::utils::formatAmountInCurrentCurrency(currentBounty(record, *player), moneyType, true, true, false),
            Poker::utils::formatAmountInCurrentCurrency(player->m_bntyPrize, moneyType, true, true, false));
    }
    // The grid shows tool tips as plain text, so a nick with markup stays a nick.
    return getCellText(grid, row, column);
}

// ---- Timer, requests and replies

bool ITournamentLobbyPlayersPanel::onPanelTimer(int id)
{
    // Returning false tells the caller that the timer id is not this panel's. The timer is stopped
    // on its first tick, which makes it a single delay per selection.
    if (id != kSelectionTimerId)
        return false;
    window().killTimer(kSelectionTimerId);
    if (selectedPlayerId != 0)
        requestSelectedPlayerTables(false);
    return true;
}

// Without a connection to the tournament's server nothing is sent and the fields of the earlier
// request stay as they are.
void ITournamentLobbyPlayersPanel::requestSelectedPlayerTables(bool open)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr || !data->gameServers().isTournamentServerConnected(tournamentId))
        return;
    // The entry index is copied because the user may select another row before the reply arrives.
    // A newer request replaces the pending id, so replies to older ones no longer match.
    requestedEntryIndex = selectedEntryIndex;
    pendingRequestId = data->requestPlayerTables(tournamentId, selectedPlayerId, &dialog());
    openOnReply = open;
}

void ITournamentLobbyPlayersPanel::openSelectedPlayerTable(const Poker::cdm::CNotification& notification)
{
    Poker::cdm::CClientDataModel* data = model();
    // Replies to requests made by the selection timer stop here because openOnReply is false; for
    // those the panel opens nothing.
    if (data == nullptr || pendingRequestId == 0 || notification.objectId() != pendingRequestId || !openOnReply)
        return;
    const Poker::cdm::CPlayerTablesEntry result = data->playerTables().getRequestEntry(pendingRequestId);
    for (const Poker::cdm::CPlayerTableEntries& table : result.tables)
    {
        const Poker::CTableInfo info = data->tables().getTableInfo(table.tableId);
        // Skips tables the data model has no record of and tables that belong to a different
        // tournament.
        if (info.m_id == 0 || info.m_tour != tournamentId)
            continue;
        // The player may sit at several tables with different entries, so the table is chosen by
        // the entry that was selected. With entry 1 requested and tables holding entries 0 and 1,
        // the second one opens, and the search ends at the first match.
        for (std::uint32_t entry : table.entries)
        {
            if (entry != requestedEntryIndex)
                continue;
            if (ITournamentLobbyApp* app = tournamentLobbyApp())
                app->openTable(info, entry, &dialog(), true);
            return;
        }
    }
}

void ITournamentLobbyPlayersPanel::handlePlayersNotification(const Poker::cdm::CNotification& notification)
{
    using namespace Poker::cdm;
    switch (notification.type())
    {
    case NTTournamentChanged:
    case NTTableOrTournamentClosed:
    case NTTournamentResults:
        if (notification.objectId() == tournamentId)
            updatePlayersList();
        break;
    // This notification is not tied to a tournament id, so the list is refreshed without comparing
    // one.
    case NTRulesConfig:
        updatePlayersList();
        break;
    case NTRequestReply:
    {
        const Poker::CMessage* request = notification.request();
        const Poker::CMessage* reply = notification.message();
        std::int64_t id = 0;
        // The tournament id is read from the request, which ties the reply to this panel's
        // tournament. The comparison is made in 64 bits, so a large field value cannot be cut down
        // to a matching id.
        if (request != nullptr && reply != nullptr && request->type() == kPlayersPanelPrizeDistributionRequest &&
            reply->type() == kPlayersPanelPrizeDistributionResponse && Poker::cc::readIntField(*request, "tournamentId", id) &&
            id == static_cast<std::int64_t>(tournamentId))
            updatePlayersList();
        break;
    }
    case NTPlayerTables:
        openSelectedPlayerTable(notification);
        break;
    default:
        break;
    }
}

}  // namespace Poker::forms
