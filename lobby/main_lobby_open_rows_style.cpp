// How the lobby's grids draw their rows: tables whose window is open, high stakes, registered
// tournaments, scheduled starts, the server's colour marks and row styles, pro players and the
// wait-list title. The grid asks for every cell while it paints.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "app/manager/app_manager.h"
#include "base/date_time.h"
#include "config/text_utils.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/poker_panel.h"
#include "gui/skin_color.h"
#include "lobby/shell/tables_list_item_built_in_panel.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"
#include "services/table_window_key.h"
#include "utils/tt_filter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kOpenRowsStyleLateRegistrationFlag = 1u << 9;
// One hour. The comparison in getCellTextColor has no lower bound, so a zero or negative
// difference counts as soon too.
constexpr std::int32_t kStartingSoonSeconds = 3600;

// The range test comes first, so a column of -1 or one past the end gives false instead of reading
// outside the vector.
bool columnIs(const Poker::scl::CGrid& grid, std::int32_t column, const char* key)
{
    const std::vector<Poker::scl::CGridColumn>& columns = grid.columns();
    return column >= 0 && static_cast<std::size_t>(column) < columns.size() &&
           columns[static_cast<std::size_t>(column)].name == key;
}

// A grid with a "style" column opts out of the server's row styles. The colour and font methods
// below ask this before they apply one.
bool openRowsStyleHasColumn(const Poker::scl::CGrid& grid, const char* key)
{
    return grid.columnIndex(CStringUtf8(key)) >= 0;
}

// The small blind alone decides the class, and class 1 is the one treated as high stakes.
bool isHighStakes(const Poker::CTableInfo& table)
{
    return Poker::utils::TTFilter::stakeClassOfSmallBlind(table.m_blinds[0]) == 1;
}

// The colour of a mark "<font bits>#<colour>": a '#' and six or eight hexadecimal digits; zero
// when the mark names none.
std::uint32_t markColor(const CStringUtf8& mark, bool& found)
{
    // In "3#FF8000" the '#' is at index 1 and the colour is "#FF8000", seven characters with the
    // '#'. "3#FF80" leaves five and is refused. The found flag tells a missing colour from a valid
    // colour whose value is zero.
    const std::string text = mark.c_str();
    const std::size_t hash = text.find('#');
    found = false;
    if (hash == std::string::npos)
        return 0;
    const std::string colour = text.substr(hash);
    if (colour.size() != 7 && colour.size() != 9)
        return 0;
    for (std::size_t i = 1; i < colour.size(); ++i)
    {
        // The cast is needed because isxdigit has undefined behaviour for a negative char, which a
        // byte above 127 can be.
        if (std::isxdigit(static_cast<unsigned char>(colour[i])) == 0)
            return 0;
    }
    found = true;
    return Poker::gui::parseSkinColor(CStringUtf8(colour.c_str()));
}

// The font bits before the mark's '#' (bit 0 bold, bit 1 italic); false when there is no such
// decimal number (no '#', nothing before it, another character, or too large).
bool markFontBits(const CStringUtf8& mark, std::uint32_t& bits)
{
    const std::string text = mark.c_str();
    const std::size_t hash = text.find('#');
    // The index of '#' equals the number of digits before it. At most nine are allowed, so the
    // largest value is 999999999, which fits in 32 bits.
    if (hash == std::string::npos || hash == 0 || hash > 9)
        return false;
    bits = 0;
    for (std::size_t i = 0; i < hash; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        // The output is built in place and may hold a partial value when a later character is
        // refused, so callers use it only after true.
        bits = bits * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return true;
}

// The font comes by value, so the caller's default is untouched. A false flag leaves the setting
// as it is: a default that is already bold stays bold.
Poker::scl::CFontDescription styledFont(Poker::scl::CFontDescription font, bool bold, bool italic)
{
    if (bold)
        font.setBold(true);
    if (italic)
        font.setItalic(true);
    return font;
}

}  // namespace

// The pointer leads into a font owned by the shared row panel's button and lasts no longer than
// that button. getCellFont copies the font at once; do not store the pointer. Null means the
// panel, its type or its button is missing.
const Poker::scl::CFontDescription* CMainLobby::tableRowButtonFont()
{
    if (m_tablesListBuiltInPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(m_tablesListBuiltInPanel))
        return nullptr;
    auto* panel = dynamic_cast<CTablesListItemBuiltInPanel*>(m_tablesListBuiltInPanel);
    const Poker::scl::CWidgetButton* button = panel != nullptr ? panel->playButton() : nullptr;
    return button != nullptr ? &button->font() : nullptr;
}

// Follows the same rule as the table version, but reaches the font through the button's window,
// which may be missing as well.
const Poker::scl::CFontDescription* CMainLobby::tournamentRowButtonFont()
{
    if (m_tournamentsListBuiltInPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(m_tournamentsListBuiltInPanel))
        return nullptr;
    auto* panel = dynamic_cast<ITournamentsListItemBuiltInPanel*>(m_tournamentsListBuiltInPanel);
    Poker::scl::IButton* button = panel != nullptr ? panel->lobbyButton() : nullptr;
    const Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    return window != nullptr ? &window->font() : nullptr;
}

bool CMainLobby::isTableWindowOpen(const Poker::CTableInfo& table)
{
    Poker::cc::CAppManager* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    // A table with no entries counts as not open, whichever kind it is.
    if (app == nullptr || table.m_ffMaxEntries == 0)
        return false;
    // An ordinary table has a single window key, so one lookup settles it.
    if ((table.m_flags & Poker::CTableInfoPermanent::kFlagF) == 0)
        return app->findPokerDialog(Poker::gui::makeTableWindowKey(false, table.m_id, false, 0), false) != nullptr;
    // A fast-fold table is open when a window of one of its entries is ("<id>_e_<entry>"). The
    // list asks for every cell while it paints: the few windows registered under the table's
    // keys are read instead of trying each of up to 255 entries.
    const CStringUtf8 first = Poker::gui::makeTableWindowKey(true, table.m_id, false, 0);
    // Entry 0 ends the key in a single digit, so cutting one character leaves the part shared by
    // the table's entries: "57_e_0" becomes "57_e_".
    const CStringUtf8 prefix(first.c_str(), first.size() - 1);
    // At most 255 entries: the count is one byte on the wire.
    const std::uint32_t entries = std::min<std::uint32_t>(table.m_ffMaxEntries, 255);
    for (const CStringUtf8& id : app->idsStartingWith(prefix))
    {
        const std::string entry(id.c_str() + prefix.size(), id.size() - prefix.size());
        // The rest of the key must be a plain number: "12" passes, while "", "012", "1234" and
        // "1x" are skipped. With one to three digits guaranteed, the std::stoul below cannot
        // throw.
        if (entry.empty() || entry.size() > 3 || (entry.size() > 1 && entry[0] == '0') ||
            entry.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Entries count from 0, so with 4 entries "3" is accepted and "4" is not. The lookup then
        // confirms that the id still leads to a dialog.
        if (static_cast<std::uint32_t>(std::stoul(entry)) < entries &&
            app->findPokerDialog(id, false) != nullptr)
            return true;
    }
    return false;
}

// The record's registration mark counts only during a login, so the row loses its registered look
// once the player is logged out.
bool CMainLobby::isRegisteredTournament(const Poker::CTournamentInfo& tournament)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return tournament.m_playerRegistered != 0 && model != nullptr && model->loginState().isLoggedIn();
}

// Decides whether a server style may touch a cell. A "style" column rules it out for the whole
// grid. An "icons" column limits it to the "tournament" column, and with neither the style covers
// the row.
bool CMainLobby::tournamentStyleApplies(Poker::scl::CGrid& grid, std::int32_t column) const
{
    return !openRowsStyleHasColumn(grid, "style") && (!openRowsStyleHasColumn(grid, "icons") || columnIs(grid, column, "tournament"));
}

// The rules are tried in order and the first that yields a colour wins, so moving one changes
// which mark the player sees. A row without a record gets the default.
std::uint32_t CMainLobby::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                           std::uint32_t defaultColor)
{
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        if (table == nullptr)
            return defaultColor;
        // An open window outranks high stakes, and high stakes outrank the server's style.
        if (isTableWindowOpen(*table))
            return m_clrActivatedItem;
        // A zero colour switches the rule off, and the row goes on to the server's style.
        if (m_clrHighStakesItem != 0 && isHighStakes(*table))
            return m_clrHighStakesItem;
        const Poker::utils::CSkinTextStyle& style = m_tableList.styleFor(table->m_id);
        // The top byte is the opacity, and zero there means no colour was given: 0x00FF0000 is
        // ignored and 0xFFFF0000 is used.
        if (!openRowsStyleHasColumn(grid, "style") && style.m_valid && (style.m_textColor >> 24) != 0)
            return style.m_textColor;
        return defaultColor;
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        if (tournament == nullptr)
            return defaultColor;
        // The start column is judged before registration, so a start colour shows even on a row
        // the player is registered for.
        if (tournament->m_tournamentType == 'S' && !tournament->m_start.empty() &&
            tournament->m_start != zad::base::zeroDateTime() && columnIs(grid, column, "start"))
        {
            std::uint32_t colour = 0;
            if (tournament->m_state == 'S' || tournament->m_state == 'R')
            {
                colour = (tournament->m_flags & kOpenRowsStyleLateRegistrationFlag) != 0 ? m_clrStartDateLateReg
                                                                            : m_clrStartDateNoLateReg;
            }
            else if (tournament->m_state == 'A' || tournament->m_state == 'G')
            {
                // A start the server wrote badly skips this rule.
                try
                {
                    // Both times must be parsed on the way, and a failure there would otherwise
                    // escape into the grid's painting.
                    if (zad::base::timeDiff(tournament->m_start, zad::base::utcNowAsString()) < kStartingSoonSeconds)
                        colour = m_clrStartDateShortPeriod;
                }
                catch (const std::exception&)
                {
                    colour = 0;
                }
            }
            // Zero means that no start rule matched or that its colour is not set. The cell then
            // falls through to the rules below.
            if (colour != 0)
                return colour;
        }
        // In the my-tournaments grid registration adds no colour, which leaves room for the mark
        // and the server's style.
        if (&grid != &m_gridMyTournaments && isRegisteredTournament(*tournament))
            return m_clrUserTournamentItem;
        // A mark settles this cell. If its colour cannot be read the default is used, not the
        // server's style.
        if (!tournament->m_colorMark.empty() && columnIs(grid, column, "tournament"))
        {
            bool found = false;
            const std::uint32_t colour = markColor(tournament->m_colorMark, found);
            return found ? colour : defaultColor;
        }
        const Poker::utils::CSkinTextStyle& style = m_tournamentList.styleFor(tournament->m_id);
        if (tournamentStyleApplies(grid, column) && style.m_valid && (style.m_textColor >> 24) != 0)
            return style.m_textColor;
        return defaultColor;
    }
    case LobbyGridKind::Players:
    {
        // The players grid is indexed straight into m_playerRows, so a row beyond its end must
        // stop here.
        if (row < 0 || static_cast<std::size_t>(row) >= m_playerRows.size())
            return defaultColor;
        const Poker::utils::CTablePlayerInfoEx& player = m_playerRows[static_cast<std::size_t>(row)];
        if (!player.m_pro)
            return defaultColor;
        // The mask drops whatever the top byte held, and the final OR sets it to 0xFF so the
        // colour is fully opaque.
        return ::swapRedBlue(static_cast<std::uint32_t>(player.m_proColor) & 0xFFFFFFu) | 0xFF000000u;
    }
    case LobbyGridKind::None:
        break;
    }
    return defaultColor;
}

// Follows the order of getCellTextColor for tables but leaves out the start-date and mark rules,
// so those change the text and not the background.
std::uint32_t CMainLobby::getCellBackgroundColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                                 std::uint32_t defaultColor)
{
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        // These three grids keep their default background, though their text can still be
        // coloured.
        if (&grid == &m_gridMixedTables || &grid == &m_gridRummyTables || &grid == &m_gridTablesExtra ||
            openRowsStyleHasColumn(grid, "style"))
            return defaultColor;
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        if (table == nullptr)
            return defaultColor;
        // An open table ends the search even when its background is not set: it gets the default
        // and not the high-stakes background.
        if (isTableWindowOpen(*table))
            return m_clrActivatedItemBg != 0 ? m_clrActivatedItemBg : defaultColor;
        if (m_clrHighStakesItemBg != 0 && isHighStakes(*table))
            return m_clrHighStakesItemBg;
        const Poker::utils::CSkinTextStyle& style = m_tableList.styleFor(table->m_id);
        if (style.m_valid && (style.m_backgroundColor >> 24) != 0)
            return style.m_backgroundColor;
        return defaultColor;
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        if (tournament == nullptr)
            return defaultColor;
        // Registration also ends the search. In the my-tournaments grid such a row keeps the
        // default background, so a server style's background does not show on it, although its
        // text colour can.
        if (isRegisteredTournament(*tournament))
        {
            if (&grid == &m_gridMyTournaments)
                return defaultColor;
            return m_clrUserTournamentItemBg != 0 ? m_clrUserTournamentItemBg : defaultColor;
        }
        const Poker::utils::CSkinTextStyle& style = m_tournamentList.styleFor(tournament->m_id);
        if (tournamentStyleApplies(grid, column) && style.m_valid && (style.m_backgroundColor >> 24) != 0)
            return style.m_backgroundColor;
        return defaultColor;
    }
    // Pro players stand out by text colour alone, so player rows keep the default background.
    case LobbyGridKind::Players:
    case LobbyGridKind::None:
        break;
    }
    return defaultColor;
}

// The font is returned by value because the sources differ in lifetime: the grid's default, a
// shared panel's button or a local copy.
Poker::scl::CFontDescription CMainLobby::getCellFont(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                                     const Poker::scl::CFontDescription& defaultFont)
{
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        // The row buttons' cell takes the shared row panel's font.
        if (columnIs(grid, column, "control"))
        {
            const Poker::scl::CFontDescription* font = tableRowButtonFont();
            return font != nullptr ? *font : defaultFont;
        }
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        if (table == nullptr || openRowsStyleHasColumn(grid, "style"))
            return defaultFont;
        const Poker::utils::CSkinTextStyle& style = m_tableList.styleFor(table->m_id);
        // A valid style with neither flag set changes nothing, and one with a flag can only add to
        // the default font.
        if (style.m_valid && (style.m_isBold || style.m_isItalic))
            return styledFont(defaultFont, style.m_isBold, style.m_isItalic);
        return defaultFont;
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        if (tournament == nullptr)
            return defaultFont;
        // A registered row is settled in this block, so neither its mark nor a server style alters
        // its font outside the my-tournaments grid.
        if (&grid != &m_gridMyTournaments && isRegisteredTournament(*tournament))
        {
            // A registered row's buttons take the shared row panel's font.
            const bool rowButtons =
                &grid == &m_gridTournaments || &grid == &m_gridSitAndGo || &grid == &m_gridLuckyHand;
            // The pointer stays null for other grids, for other columns and when the shared panel
            // is missing. All three cases fall back to the default font.
            const Poker::scl::CFontDescription* font =
                rowButtons && columnIs(grid, column, "control") ? tournamentRowButtonFont() : nullptr;
            return font != nullptr ? *font : defaultFont;
        }
        if (!tournament->m_colorMark.empty() && columnIs(grid, column, "tournament"))
        {
            // A prefix that is not a number (or is too large) keeps the default font.
            std::uint32_t bits = 0;
            if (!markFontBits(tournament->m_colorMark, bits))
                return defaultFont;
            Poker::scl::CFontDescription font = defaultFont;
            // Both settings are written, so unlike styledFont a mark can also remove bold or
            // italic from the default. A prefix of 2 gives italic without bold. A prefix of 5 is
            // binary 101 and gives bold only, because the higher bit is ignored.
            font.setBold((bits & 1u) != 0);
            font.setItalic((bits & 2u) != 0);
            return font;
        }
        const Poker::utils::CSkinTextStyle& style = m_tournamentList.styleFor(tournament->m_id);
        if (tournamentStyleApplies(grid, column) && style.m_valid && (style.m_isBold || style.m_isItalic))
            return styledFont(defaultFont, style.m_isBold, style.m_isItalic);
        return defaultFont;
    }
    case LobbyGridKind::Players:
    {
        // Short-circuiting makes the range test guard the row access. Rows of kind 2 are bold in
        // every column.
        if (row >= 0 && static_cast<std::size_t>(row) < m_playerRows.size() &&
            m_playerRows[static_cast<std::size_t>(row)].rowKind == 2)
            return styledFont(defaultFont, true, false);
        return defaultFont;
    }
    case LobbyGridKind::None:
        break;
    }
    return defaultFont;
}

}  // namespace Poker::forms
