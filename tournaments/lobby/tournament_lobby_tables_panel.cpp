/*
 * Fills and drives two grids: a tournament's tables, and the players at whichever table is
 * selected. Cached records are copied into tables and players, and the grids then pull rows,
 * texts, colours and icons from those copies through callbacks. Notifications rebuild the copies,
 * tables first, because the players are looked up through the selected table row. A selection
 * change stores selectedTableId and starts a short timer, and when that fires the server is asked
 * for the table's state. The go-to button and a double click both open the table held in
 * selectedTableId.
 */
#include "tournaments/lobby/tournament_lobby_tables_panel.h"

#include <algorithm>
#include <string>

#include "app/ui_idiom.h"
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
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/player_list_images.h"
#include "tournaments/lobby/tournament_lobby_app.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tables_list_sort_context.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

CStringUtf8 tournamentTablesPanelDecimal(std::uint64_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The 'T' money type makes the shared formatter treat the amount as tournament chips, not as a
// currency amount.
CStringUtf8 tablesPanelChipsText(std::int64_t amount)
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, 'T', true, true, false);
}

// The node's "color" when it gives a readable one, else the default.
std::uint32_t rowColor(Poker::gui::CResLoader& loader, const CStringUtf8& path, std::uint32_t fallback)
{
    if (!loader.hasNode(path))
        return fallback;
    const CStringUtf8 text = loader.getAttribute(path, "color");
    // Zero stands for "no colour" here, both for a missing attribute and for a text that parses to
    // 0. A skin colour whose parsed word is 0 therefore also gives the default.
    const std::uint32_t colour = text.empty() ? 0 : Poker::gui::parseSkinColor(text);
    return colour != 0 ? colour : fallback;
}

}  // namespace

// Hands back a raw pointer from new, so the caller takes ownership. It must be ready for null when
// the kind is neither 0 nor 1.
ITournamentLobbyTablesPanel* ITournamentLobbyTablesPanel::createInstance(std::int32_t kind,
                                                                         Poker::cdm::CClientDataModel* model,
                                                                         Poker::cc::INotificationFeed* pump,
                                                                         std::uint32_t tournamentId,
                                                                         const CStringUtf8& nodeName)
{
    switch (kind)
    {
    case 0:
        return new CTournamentLobbyTablesPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, tournamentId, nodeName);
    case 1:
        return new CTournamentLobbyTablesPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, tournamentId, nodeName);
    default:
        return nullptr;
    }
}

ITournamentLobbyTablesPanel::ITournamentLobbyTablesPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyTablesPanel::~ITournamentLobbyTablesPanel() = default;

// Must run while the derived object is still whole: window() is pure virtual here, and destroying
// a grid window can call back into the row methods. That is why the derived destructor calls it
// and the destructor of this class does not.
void ITournamentLobbyTablesPanel::releaseLists()
{
    window().killTimer(kSelectionTimerId);
    for (Poker::scl::CGrid* list : {&tablesList, &playersList})
    {
        // A grid that never got a window is skipped, so this also works for a panel destroyed
        // before its controls were set up.
        if (list->isValid())
            list->destroyWindow();
    }
}

// Gives the root of every skin path used in this panel, and also its dialog id. An explicit node
// name wins; only an empty one falls back to the phone or the desktop default.
CStringUtf8 ITournamentLobbyTablesPanel::tablesNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamenttablespanel_xphone")
                                     : CStringUtf8("/tournamenttablespanel");
}

// Can be null, so callers test the result before use. It goes through the pure virtual dialog()
// and so cannot be called from this class's constructor or destructor.
Poker::cdm::CClientDataModel* ITournamentLobbyTablesPanel::model()
{
    return dialog().sink().dataModel();
}

// ---- Set-up

void ITournamentLobbyTablesPanel::setupTablesControls()
{
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* form = &window();
    const CStringUtf8 node = tablesNodeName();
    // Sets up one static control if the skin has a node for it. The cast gives null for a control
    // that was not created, so a missing control and a missing node both simply skip the label.
    auto label = [&](std::unique_ptr<Poker::scl::IStatic>& control, const char* name, const CStringUtf8& text) {
        auto* asWindow = dynamic_cast<Poker::scl::IWindow*>(control.get());
        if (asWindow == nullptr || !dialog().controlHasSkinNode(name, asWindow))
            return;
        Poker::scl::IStatic* shown = control.get();
        loader.setupStatic(form, -1, node + name, 0, text, shown);
    };
    label(tablesBackground, "/lsttables_bg", CStringUtf8());
    label(tablesCaption, "/lblcaptableslist", dialog().getString("dlg.tournament-lobby.lbl-tables-list"));
    loader.applyListProperties(form, kTablesListId, node + "/lsttables", 0, tablesList);
    dialog().localizeGridCaptions("dlg.tournament-lobby.lsttables.hdr.", tablesList);
    // Colour for tables whose window is already open; getCellTextColor picks it per row.
    activatedColor = rowColor(loader, node + "/lsttables/activated-item", kDefaultActivatedColor);

    label(playersBackground, "/lstdetails_bg", CStringUtf8());
    label(playersCaption, "/lblcapplayerslist", dialog().getString("dlg.tournament-lobby.lbl-players-list"));
    loader.applyListProperties(form, kPlayersListId, node + "/lstdetails", 0, playersList);
    dialog().localizeGridCaptions("dlg.tournament-lobby.lstdetails.hdr.", playersList);
    userColor = rowColor(loader, node + "/lstdetails/user-item", kDefaultUserColor);

    if (goToButton != nullptr)
        loader.applyButtonProperties(form, kGoToButtonId, node + "/btn_goto", 11,
                                     dialog().getString("dlg.tournament-lobby.btn-go-to"), *goToButton, CStringUtf8(),
                                     true);
    // The players start out sorted by chips, the value updateTablePlayers copies from the
    // tournament entry.
    playersList.setSortColumn("cash", false);
}

// Keeps the map of player ids that have a mark image. getCellText and getCellIcons both look ids
// up in it, so the room left before a name and the icon drawn there depend on the same test.
void ITournamentLobbyTablesPanel::registerListImages()
{
    m_marks = registerPlayerListImages(dialog(), model(), tablesNodeName(), {&playersList});
}

void ITournamentLobbyTablesPanel::initTables()
{
    // The images are registered before the lists are filled, so that the first rows drawn already
    // find their marks.
    registerListImages();
    updateTablesList();
    updateTablePlayers();
    if (!tablesList.isValid())
        return;
    tablesList.setFocus();
    const std::int32_t row = tablesList.selectedRow();
    // Reports the initial row by hand so that selectedTableId, the timer and the button are set
    // even if the grid did not report it. If it did, onSelChange sees the same table id and
    // returns at once.
    if (row >= 0)
        onSelChange(tablesList, row, -1);
}

// ---- Lists

void ITournamentLobbyTablesPanel::updateTablesList()
{
    Poker::cdm::CClientDataModel* data = model();
    // Taken before the clear, because it tells a first arrival from a refresh. Going from 0 to 5
    // tables selects row 0; going from 5 to 6 leaves the selection to the grid.
    const std::size_t before = tables.records().size();
    tables.clear();
    if (data != nullptr)
    {
        for (std::uint32_t tableId : data->tournaments().getTournamentTableIds(tournamentId))
        {
            const Poker::CTableInfo record = data->tables().getTableInfo(tableId);
            // A table the cache does not know comes back as a default record.
            if (record.m_id == 0)
                continue;
            tables.records().push_back(record);
            // The view holds indexes into records, so each new entry is the index of the record
            // just added: 0 for the first, 1 for the second.
            tables.view().push_back(static_cast<std::uint32_t>(tables.records().size() - 1));
            const Poker::utils::CSkinTextStyle style(record.m_style);
            // Styles are stored by table id and not by row, so sorting the records does not detach
            // them. Tables without a valid style get no entry.
            if (style.m_valid)
                tables.styles()[record.m_id] = style;
        }
    }
    tablesList.resort();
    if (before == 0 && !tables.records().empty())
        tablesList.selectRow(0);
}

// Joins two sources: the table's seat list says who sits there, and the tournament's player list
// says who is still in and with how many chips. With no model or no selected table the list ends
// up empty.
void ITournamentLobbyTablesPanel::updateTablePlayers()
{
    players.clear();
    Poker::cdm::CClientDataModel* data = model();
    // The table comes from the grid's current row, not from selectedTableId, so the tables list
    // has to be up to date before this runs.
    const Poker::CTableInfo* table = tableAt(tablesList.selectedRow());
    if (data != nullptr && table != nullptr)
    {
        const std::vector<Poker::CPlayerInTournamentInfo> entries =
            data->tournaments().getTournamentPlayers(tournamentId);
        for (const Poker::CTablePlayerInfo& seated : data->tables().getTablePlayerList(table->m_id))
        {
            // A seat with no name to display gives no row.
            if (Poker::utils::displayedPlayerName(seated.m_playerNick, seated.m_displayName).empty())
                continue;
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                // Both parts are needed because one player can hold several entries. If player 7
                // has entries 0 and 1, a seat with entry 1 must take its chips from the second,
                // not from the first with the same id.
                return e.m_id == seated.m_playerId && e.m_plEntryIdx == seated.m_playerEntryIdx;
            });
            // Players out of the tournament, or unknown to it, are not listed.
            if (entry == entries.end() || entry->m_outLevel != -1)
                continue;
            Poker::utils::CTablePlayerInfoEx row(seated, 0);
            // Replaces the row's chip count with the one from the tournament entry, which the cash
            // column then shows.
            row.m_cash = entry->m_cash;
            players.push_back(row);
        }
    }
    playersList.resort();
}

// Lets a table notification be ignored when it concerns a table outside this tournament's list.
bool ITournamentLobbyTablesPanel::listsTable(std::uint32_t tableId) const
{
    return std::any_of(tables.records().begin(), tables.records().end(),
                       [tableId](const Poker::CTableInfo& t) { return t.m_id == tableId; });
}

// Finds the player's table in this tournament and selects its row. Nothing changes if the id is 0,
// if the player has no table here, or if that table is not in the list yet.
void ITournamentLobbyTablesPanel::selectPlayerTable(std::uint32_t playerId)
{
    Poker::cdm::CClientDataModel* data = model();
    if (data == nullptr || playerId == 0)
        return;
    std::uint32_t found = 0;
    for (const Poker::cdm::CPlayerTableEntries& entry : data->playerTables().getPlayerTables(playerId).tables)
    {
        const Poker::CTableInfo record = data->tables().getTableInfo(entry.tableId);
        // The player may also sit in other tournaments, hence the check on m_tour. The loop does
        // not stop at a match, so with tables 12 and 15 both in this tournament, in that order, 15
        // is selected.
        if (record.m_id != 0 && record.m_tour == tournamentId)
            found = record.m_id;
    }
    if (found == 0)
        return;
    for (std::size_t row = 0; row < tables.records().size(); ++row)
    {
        if (tables.records()[row].m_id == found)
        {
            // The position in records is the grid row, the same mapping that tableAt uses.
            tablesList.selectRow(static_cast<std::int32_t>(row));
            return;
        }
    }
}

void ITournamentLobbyTablesPanel::updateGoToButton()
{
    auto* button = dynamic_cast<Poker::scl::IWindow*>(goToButton.get());
    Poker::cdm::CClientDataModel* data = model();
    if (button == nullptr || !button->isValid() || data == nullptr)
        return;
    // Needs a selected table and no select-table request still pending; updateCaption in the
    // derived panel calls this again, which picks up a change in either.
    button->setEnabled(selectedTableId != 0 && !data->isRequestPending(kSelectTableRequest, 0));
}

// ---- Grid callbacks

const Poker::CTableInfo* ITournamentLobbyTablesPanel::tableAt(std::int32_t row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= tables.records().size())
        return nullptr;
    return &tables.records()[static_cast<std::size_t>(row)];
}

// Same contract as tableAt, for the players vector.
const Poker::utils::CTablePlayerInfoEx* ITournamentLobbyTablesPanel::playerAt(std::int32_t row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= players.size())
        return nullptr;
    return &players[static_cast<std::size_t>(row)];
}

// A grid that is neither of the two has no rows. The count is capped at the largest signed 32-bit
// value before the cast, so it cannot turn negative.
std::int32_t ITournamentLobbyTablesPanel::getRowCount(Poker::scl::CGrid& grid)
{
    const std::size_t count = &grid == &tablesList ? tables.records().size()
                              : &grid == &playersList ? players.size()
                                                      : 0;
    return static_cast<std::int32_t>(std::min<std::size_t>(count, 0x7FFFFFFF));
}

CStringUtf8 ITournamentLobbyTablesPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                     const CStringUtf8& column)
{
    if (&grid == &tablesList)
    {
        const Poker::CTableInfo* table = tableAt(row);
        // The grid may ask for a row that has just gone from the list; it then gets an empty text.
        if (table == nullptr)
            return CStringUtf8();
        if (column == "id")
            return tournamentTablesPanelDecimal(table->m_id);
        if (column == "players")
            return dialog().format2("common-string.table-players-fmt", table->m_plrs, table->m_seats);
        // m_cash[1] is shown as the largest stack and m_cash[0] as the smallest.
        if (column == "max_cash")
            return tablesPanelChipsText(table->m_cash[1]);
        if (column == "min_cash")
            return tablesPanelChipsText(table->m_cash[0]);
        return CStringUtf8();
    }
    const Poker::utils::CTablePlayerInfoEx* player = &grid == &playersList ? playerAt(row) : nullptr;
    if (player == nullptr)
        return CStringUtf8();
    if (column == "player")
    {
        const CStringUtf8 name = Poker::utils::displayedPlayerName(player->m_playerNick, player->m_displayName);
        CStringUtf8 text = name;
        // The entry number is added only for players with more than one entry. The index counts
        // from zero, so index 1 of 3 entries is shown as 2 and 3.
        if (player->m_entryCnt > 1)
            text = dialog().getStringWithArgs("dlg.tournament-lobby.players.nick-with-entry", name,
                                              tournamentTablesPanelDecimal(std::uint64_t{player->m_playerEntryIdx} + 1),
                                              tournamentTablesPanelDecimal(player->m_entryCnt));
        // Marked players get a prefix from the skin texts, ahead of the name and the entry number,
        // to go with the mark icon from getCellIcons.
        if (m_marks.count(player->m_playerId) != 0 &&
            dialog().hasString("dlg.tournament-lobby.player-label-icon-offset"))
            text = dialog().getString("dlg.tournament-lobby.player-label-icon-offset") + text;
        return text;
    }
    if (column == "cash")
        return tablesPanelChipsText(player->m_cash);
    return CStringUtf8();
}

bool ITournamentLobbyTablesPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    return &grid != &playersList;
}

std::uint32_t ITournamentLobbyTablesPanel::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row,
                                                            std::int32_t column, std::uint32_t defaultColor)
{
    (void)column;
    if (&grid == &tablesList)
    {
        const Poker::CTableInfo* table = tableAt(row);
        ITournamentLobbyApp* app = tournamentLobbyApp();
        // Without the lobby app nobody can tell whether the table is open, so the default colour
        // stays.
        return table != nullptr && app != nullptr && app->isTableWindowOpen(*table) ? activatedColor : defaultColor;
    }
    const Poker::utils::CTablePlayerInfoEx* player = &grid == &playersList ? playerAt(row) : nullptr;
    Poker::cdm::CClientDataModel* data = model();
    if (player == nullptr || data == nullptr)
        return defaultColor;
    // The user's own row is tested before the pro colour, so a pro sees their own row in the user
    // colour. The test for 0 keeps a row without a player id from matching a user id that is still
    // 0.
    if (player->m_playerId != 0 && player->m_playerId == data->currentPlayerId())
        return userColor;
    if (player->m_pro)
        return swapRedBlue(static_cast<std::uint32_t>(player->m_proColor));
    return defaultColor;
}

bool ITournamentLobbyTablesPanel::isSortEnabled(Poker::scl::CGrid& grid)
{
    return &grid == &tablesList || &grid == &playersList;
}

// Sorts the stored vectors themselves, so afterwards row n is simply element n, as tableAt and
// playerAt expect. Pointers obtained from those two before the sort may then lead to another
// record.
void ITournamentLobbyTablesPanel::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    // Without a sort column the rows keep their order.
    if (column.empty())
        return;
    if (&grid == &tablesList)
    {
        const Poker::utils::CTablesListSortContext order(column, ascending, dialog());
        // std::sort requires a strict ordering: lessThan must give false for two equal rows in
        // both directions of the sort.
        std::sort(tables.records().begin(), tables.records().end(),
                  [&order](const Poker::CTableInfo& a, const Poker::CTableInfo& b) { return order.lessThan(a, b); });
        return;
    }
    Poker::cdm::CClientDataModel* data = model();
    if (&grid != &playersList || data == nullptr)
        return;
    const Poker::cdm::CCountriesCache& countries = data->countries();
    std::sort(players.begin(), players.end(), [&](const auto& a, const auto& b) {
        return Poker::utils::playerRowLess(a, b, column, ascending, countries);
    });
}

// For the tables list, it refreshes the players and restarts the pause before the server request.
// A selection in the players list only reaches the last two calls.
void ITournamentLobbyTablesPanel::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    (void)oldRow;
    if (&grid == &tablesList)
    {
        const Poker::CTableInfo* table = tableAt(newRow);
        // A refresh or a sort can report the same table again, perhaps at another row. Comparing
        // ids and not rows avoids a needless reload and a second request.
        if (table != nullptr && table->m_id == selectedTableId)
            return;
        if (table == nullptr && selectedTableId == 0)
            return;
        updateTablePlayers();
        // Restarting the timer means that stepping quickly through the rows sends one request.
        // With a step every 200 ms the 500 ms pause never runs out until the user stops.
        window().killTimer(kSelectionTimerId);
        selectedTableId = table != nullptr ? table->m_id : 0;
        if (table != nullptr)
            window().setTimer(kSelectionTimerId, kSelectionPauseMs, true);
    }
    dialog().expireRefreshClock();
    updateGoToButton();
}

void ITournamentLobbyTablesPanel::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    (void)row;
    (void)column;
    // Takes the button's path, which opens the table in selectedTableId; the clicked row is not
    // used. With no button, onClick gets null and returns.
    if (&grid == &tablesList)
        onClick(goToButton.get());
}

std::vector<Poker::scl::CGridCellData> ITournamentLobbyTablesPanel::getCellIcons(Poker::scl::CGrid& grid,
                                                                               std::int32_t row,
                                                                               const CStringUtf8& column)
{
    std::vector<Poker::scl::CGridCellData> items;
    const Poker::utils::CTablePlayerInfoEx* player = &grid == &playersList ? playerAt(row) : nullptr;
    Poker::cdm::CClientDataModel* data = model();
    if (player == nullptr || data == nullptr)
        return items;
    if (column == "player")
    {
        const Poker::CTournamentInfoEx record = data->tournaments().getTournamentInfo(tournamentId);
        std::int64_t amount = 0;
        // The general bounty goes first and the pro bounty applies only if the first case did not
        // match, so a pro who also carries a general bounty shows one amount, m_bntyBountyValue.
        if (record.m_bntyUseBounty != 0 && player->m_bounty)
            amount = record.m_bntyBountyValue;
        else if (record.m_bntyUseBountyPro != 0 && player->m_pro)
            amount = record.m_bntyBountyProValue;
        // No knockout icon without a positive amount, nor on the user's own row.
        if (amount > 0 && player->m_playerId != data->currentPlayerId())
        {
            const CStringUtf8 money =
                Poker::utils::formatAmountInCurrentCurrency(amount, record.m_bntyMoneyType, true, true, false);
            items.push_back(Poker::scl::CGridCellData{
                "knockout", nullptr, dialog().getStringWithArg("dlg.tournament-lobby.bounty-player-info", money)});
        }
        if (m_marks.count(player->m_playerId) != 0)
            items.push_back(
                Poker::scl::CGridCellData{CStringUtf8("player-") + tournamentTablesPanelDecimal(player->m_playerId), nullptr, {}});
    }
    else if (column == "country-flag")
    {
        const Poker::CCountryInfo country = data->countries().getCountryInfo(player->m_playerCountryId);
        const bool known = country.m_id != 0 && !country.m_isoCode.empty();
        items.push_back(Poker::scl::CGridCellData{known ? country.m_isoCode : CStringUtf8("??"), nullptr, {}});
    }
    return items;
}

CStringUtf8 ITournamentLobbyTablesPanel::getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const CStringUtf8& column)
{
    const Poker::utils::CTablePlayerInfoEx* player = &grid == &playersList ? playerAt(row) : nullptr;
    Poker::cdm::CClientDataModel* data = model();
    // The flag cell has no text of its own, so its tip is the country name, or empty for an
    // unknown country. Other cells repeat their own text.
    if (player != nullptr && data != nullptr && column == "country-flag")
    {
        const Poker::CCountryInfo country = data->countries().getCountryInfo(player->m_playerCountryId);
        return country.m_id != 0 ? country.m_name : CStringUtf8();
    }
    // The grid shows tool tips as plain text.
    return getCellText(grid, row, column);
}

// ---- Going to a table

void ITournamentLobbyTablesPanel::onClick(Poker::scl::IButton* button)
{
    if (button == nullptr || button != goToButton.get())
        return;
    goToSelectedTable();
}

// Opens the selected table once for each of the user's entries seated there, or once as an
// observer if there are none.
void ITournamentLobbyTablesPanel::goToSelectedTable()
{
    Poker::cdm::CClientDataModel* data = model();
    ITournamentLobbyApp* app = tournamentLobbyApp();
    if (selectedTableId == 0 || data == nullptr || app == nullptr)
        return;
    const auto found = std::find_if(tables.records().begin(), tables.records().end(),
                                    [this](const Poker::CTableInfo& t) { return t.m_id == selectedTableId; });
    // The selected table may have left the list since it was selected; then nothing is opened.
    if (found == tables.records().end())
        return;
    // A copy, since openTable is called several times and a rebuild or sort of the list in between
    // would invalidate the iterator.
    const Poker::CTableInfo table = *found;
    bool seated = false;
    for (const Poker::CPlayerInTournamentInfo& entry : app->playerEntries(tournamentId, data->currentPlayerId()))
    {
        if (entry.m_tableId != table.m_id)
            continue;
        seated = true;
        // The entry index tells the table which of the user's entries to open: entries 0 and 2 at
        // the same table lead to two calls.
        app->openTable(table, entry.m_plEntryIdx, &dialog(), true);
    }
    // Not one of the user's tables: opened to watch.
    if (!seated)
        app->openTable(table, 0, &dialog(), true);
}

// ---- Timer and notifications

bool ITournamentLobbyTablesPanel::onPanelTimer(int id)
{
    if (id != kSelectionTimerId)
        return false;
    // Stopped first, so one selection leads to one round of requests.
    window().killTimer(kSelectionTimerId);
    Poker::cdm::CClientDataModel* data = model();
    // The table state is requested only while the tournament's server is connected; the lobby info
    // below is requested either way.
    if (data != nullptr && selectedTableId != 0 && data->gameServers().isTournamentServerConnected(tournamentId))
        data->requestTableState(selectedTableId, &dialog());
    if (ITournamentLobbyApp* app = tournamentLobbyApp())
        app->requestTournamentLobbyInfo(tournamentId, &dialog());
    return true;
}

// Each refresh updates the tables before the players, since the selected row must point into the
// new list when the players are looked up.
void ITournamentLobbyTablesPanel::handleTablesNotification(const Poker::cdm::CNotification& notification)
{
    using namespace Poker::cdm;
    switch (notification.type())
    {
    case NTTournamentChanged:
    case NTTableOrTournamentClosed:
        if (notification.objectId() != tournamentId)
            break;
        updateTablesList();
        updateTablePlayers();
        break;
    case NTTableChanged:
        // Table changes arrive for tables of other tournaments too; those not listed here cost no
        // rebuild.
        if (!listsTable(notification.objectId()))
            break;
        updateTablesList();
        updateTablePlayers();
        break;
    case NTTablesListChanged:
        updateTablesList();
        updateTablePlayers();
        break;
    case NTPlayerTables:
        selectPlayerTable(notification.uintValue("playerId"));
        break;
    default:
        break;
    }
}

}  // namespace Poker::forms
