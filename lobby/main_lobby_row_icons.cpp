// The small pictures of the lobby's list cells: what a table or a tournament offers (all-in,
// fast fold, knockout, re-entry...), the coloured label the server attached to a row, and the
// player's country flag. The grid looks each name up in its own picture list, so a skin shows
// the pictures it defines and nothing for the others.
#include "lobby/main_lobby.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "scl/graphics_text.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using Poker::scl::CGridCellData;
using zad::base::CStringUtf8;

namespace
{

// Table flag bits shown as pictures.
constexpr std::uint32_t kTablePassword = 0x1;
constexpr std::uint32_t kTableRakeFree = 0x10;
constexpr std::uint32_t kTableStraddle = 0x20;
constexpr std::uint32_t kTableAnonymous = 0x40;
constexpr std::uint32_t kTableFastFold = 0x100;
constexpr std::uint32_t kTableAllIn = 0x400;
// Five bits in one mask. The test is for a non-zero AND, so a table with just one of them gets the
// picture.
constexpr std::uint32_t kTableJackpot = 0x05001808;
constexpr std::uint32_t kTableInsurance = 0x4000;
constexpr std::uint32_t kTableRabbitHunting = 0x20000;
constexpr std::uint32_t kTableVpipLimit = 0x8000000;

// Tournament flag bits shown as pictures.
constexpr std::uint32_t kTournamentPrivate = 0x2;
constexpr std::uint32_t kTournamentShootout = 0x400;
// Either of the two bits is enough for the rebuy picture.
constexpr std::uint32_t kTournamentRebuy = 0x1000 | 0x2000;
constexpr std::uint32_t kTournamentRapid = 0x100000;
// Registration tests the same bit to treat a tournament as single-entry. Here it decides whether
// m_maxEntries is shown as multi-entry or as re-entry.
constexpr std::uint32_t kTournamentReEntry = 0x200000;
constexpr std::uint32_t kTournamentFlightFinal = 0x40000000;

// Drawn labels kept at most; a server sending ever new styles starts the set again.
constexpr std::size_t kMostDrawnLabels = 512;

// Adds an item by name alone: the picture stays null, and the grid finds it under that name.
void add(std::vector<CGridCellData>& items, const char* name, CStringUtf8 toolTip = CStringUtf8())
{
    items.push_back(CGridCellData{CStringUtf8(name), nullptr, std::move(toolTip)});
}

bool rowIconsHasColumn(const Poker::scl::CGrid& grid, const char* key)
{
    return grid.columnIndex(CStringUtf8(key)) >= 0;
}

// A share of an amount, truncated toward zero and held inside the 64-bit range.
std::int64_t amountPart(std::int64_t amount, double part)
{
    const double product = static_cast<double>(amount) * part;
    // A NaN compares false with everything, so it would slip past both range tests below, and
    // converting it to an integer is undefined.
    if (std::isnan(product))
        return 0;
    // 2^63 is exact in a double; anything at or beyond it is the end of the range.
    constexpr double kLimit = 9223372036854775808.0;
    // Converting a double outside the 64-bit range is undefined, so both ends are cut off first.
    // The largest 64-bit integer has no exact double and would round up to 2^63, which is why the
    // test is against 2^63 with "or equal".
    if (product >= kLimit)
        return std::numeric_limits<std::int64_t>::max();
    if (product <= -kLimit)
        return std::numeric_limits<std::int64_t>::min();
    // 999 at 0.5 is 499.5 and gives 499; -999 gives -499. The two shares of an odd amount can
    // therefore add up to one less than the whole.
    return static_cast<std::int64_t>(product);
}

// "#AARRGGBB" of a colour word (red in the lowest byte).
CStringUtf8 colourKey(std::uint32_t colour)
{
    // Room for "#", eight hex digits and the terminating zero.
    char text[10];
    // The bytes are reordered: 0xFF0000FF, opaque red, becomes "#FFFF0000". The fixed width gives
    // different colour words different texts, which the picture caches rely on when they use it as
    // a key.
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (colour >> 24) & 0xFFu, colour & 0xFFu,
                  (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return CStringUtf8(text);
}

}  // namespace

// Sorts a level length into classes 1 (shortest) to 6. A bound belongs to the class it closes: 180
// seconds give 1, 181 give 2, 900 give 5, and 901 pass every bound and give 6. The result becomes
// part of a picture name, so a new class needs a picture in the skin.
std::uint32_t CMainLobby::speedClass(std::uint32_t levelSeconds)
{
    // Has to stay in ascending order, because the first bound that is not exceeded decides the
    // class.
    static constexpr std::uint32_t kBounds[] = {180, 300, 480, 720, 900};
    std::uint32_t speed = 1;
    for (const std::uint32_t bound : kBounds)
    {
        if (levelSeconds <= bound)
            return speed;
        ++speed;
    }
    return speed;
}

// The order of the tests is the order of the pictures in the result. The tests are independent of
// each other, so one table can collect many pictures or none.
std::vector<CGridCellData> CMainLobby::tableIcons(const Poker::CTableInfo& table) const
{
    std::vector<CGridCellData> items;
    const std::uint32_t flags = table.m_flags;
    if ((flags & kTableAllIn) != 0)
        add(items, "allin");
    if ((flags & kTableFastFold) != 0)
        add(items, "fastfold");
    if ((flags & kTablePassword) != 0)
        add(items, "protect");
    if ((flags & kTableJackpot) != 0)
        add(items, "jackpot");
    if ((flags & kTableAnonymous) != 0)
        add(items, "anonymous");
    // Every mode but '_' gets the picture, a value unknown to this code included.
    if (table.m_runItTwiceMode != '_')
        add(items, "run-it-twice");
    if ((flags & kTableRakeFree) != 0)
        add(items, "rake-free");
    if (table.m_ante > 0)
        add(items, "ante");
    // Independent of the amount tested above: a table with an ante over 0 and type 'D' gets both
    // pictures.
    if (table.m_gameAnteType == 'D')
        add(items, "ante-only");
    if ((flags & kTableRabbitHunting) != 0)
        add(items, "rabbit-hunting");
    // The cash table's own picture goes by its name.
    if (!table.m_cashTableName.empty())
        items.push_back(CGridCellData{table.m_cashTableName, nullptr, CStringUtf8()});
    if ((flags & kTableVpipLimit) != 0)
        add(items, "vpip-limit");
    if ((flags & kTableInsurance) != 0)
        add(items, "insurance");
    if ((flags & kTableStraddle) != 0)
        add(items, "straddle");
    return items;
}

// Table size and speed come first and without a condition, so the result is never empty. Their
// names are built from numbers: 9 seats in m_tblSize and an m_lvlTime of 600 give "table-size-9"
// and "speed-4".
std::vector<CGridCellData> CMainLobby::tournamentIcons(const Poker::CTournamentInfo& tournament)
{
    std::vector<CGridCellData> items;
    const std::uint32_t flags = tournament.m_flags;
    // The tool tip amounts are in the bounty's money type, which is a separate field from the
    // tournament's own.
    const auto money = [&tournament](std::int64_t amount) {
        return Poker::utils::formatAmountInCurrentCurrency(amount, tournament.m_bntyMoneyType, true, true, false);
    };
    items.push_back(
        CGridCellData{CStringUtf8("table-size-") + CStringUtf8::fromUInt32(tournament.m_tblSize), nullptr, {}});
    items.push_back(
        CGridCellData{CStringUtf8("speed-") + CStringUtf8::fromUInt32(speedClass(tournament.m_lvlTime)), nullptr, {}});
    if ((flags & kTournamentShootout) != 0)
        add(items, "shootout");
    // The same rule as isFreeroll in the selection code, where it picks the guaranteed-prize text.
    // Change both together, or the list and the summary will disagree. A knockout that is switched
    // on with a value of 0 still counts as free.
    if (tournament.m_buyIn == 0 && tournament.m_entryFee == 0 &&
        (tournament.m_bntyUseKnockout == 0 || tournament.m_bntyKnockoutValue == 0))
        add(items, "freeroll");
    if ((flags & kTournamentRebuy) != 0)
        add(items, "rebuy");
    if (tournament.m_bntyUseKnockout != 0)
    {
        const CStringUtf8 header = getString(CStringUtf8("icon-tooltip-knockout-header"));
        if (tournament.m_bntyUseProgressiveKnockout != 0)
        {
            // The first amount is this share of the knockout value and the second is the rest:
            // 1000 at 0.25 gives 250 and 750. The translated text has to use its arguments in that
            // order.
            const double part = tournament.m_bntyProgressiveKnockoutPart;
            add(items, "knockout-prog",
                header + getStringWithArgs(CStringUtf8("icon-tooltip-knockout-prog-info"),
                                           money(amountPart(tournament.m_bntyKnockoutValue, part)),
                                           money(amountPart(tournament.m_bntyKnockoutValue, 1.0 - part))));
        }
        else
        {
            add(items, "knockout",
                header + getStringWithArg(CStringUtf8("icon-tooltip-knockout-info"),
                                          money(tournament.m_bntyKnockoutValue)));
        }
    }
    if (tournament.m_bntyUseBounty != 0)
        add(items, "bounty",
            getString(CStringUtf8("icon-tooltip-bounty-header")) +
                getStringWithArg(CStringUtf8("icon-tooltip-bounty-info"), money(tournament.m_bntyBountyValue)));
    if (tournament.m_bntyUseBountyPro != 0)
        add(items, "pro-bounty",
            getString(CStringUtf8("icon-tooltip-pro-bounty-header")) +
                getStringWithArg(CStringUtf8("icon-tooltip-bounty-pro-info"), money(tournament.m_bntyBountyProValue)));
    if ((flags & kTournamentPrivate) != 0)
        add(items, "private");
    if (tournament.m_playingTimeLimit != 0)
    {
        // The limit is unsigned but is passed on as a signed 32-bit number, so larger values are
        // held at the maximum instead of turning negative.
        const auto seconds = static_cast<std::int32_t>(
            std::min<std::uint32_t>(tournament.m_playingTimeLimit, std::numeric_limits<std::int32_t>::max()));
        add(items, "time-limit",
            getStringWithArg(CStringUtf8("icon-tooltip-time-limit"),
                             Poker::utils::formatDateTimePeriod(*this, seconds, false)));
    }
    if (tournament.m_prizeDistribution == 'F')
        add(items, "fifty-fifty");
    if (tournament.m_prizeDistribution == 'D')
        add(items, "double-or-nothing");
    // The final's flag takes precedence: a final that also names a template tournament gets only
    // the final picture.
    if ((flags & kTournamentFlightFinal) != 0)
        add(items, "multi-flight-final");
    else if (tournament.m_mphTemplateTournamentId != 0)
        add(items, "multi-flight-qualifying");
    if ((flags & kTournamentRapid) != 0)
        add(items, "rapid");
    // At most one of this picture and the next is added. An m_maxEntries of 3 reads as
    // "multi-entry" with 3 when the flag is clear, and as "re-entry" with 2 when it is set.
    if (tournament.m_maxEntries > 1 && (flags & kTournamentReEntry) == 0)
        add(items, "multi-entry", getStringWithArg(CStringUtf8("icon-tooltip-multi-entry"), tournament.m_maxEntries));
    // The entries beyond the first; a count of 0 wraps as the server's unsigned number does.
    if ((flags & kTournamentReEntry) != 0)
        add(items, "re-entry", getStringWithArg(CStringUtf8("icon-tooltip-re-entry"), tournament.m_maxEntries - 1u));
    if (tournament.m_gameAnteType == 'D')
        add(items, "ante-only");
    return items;
}

// Picks the pictures of one cell from the kind of grid and the column key. A row that has no
// record behind it, or a column not handled here, gives an empty list.
std::vector<CGridCellData> CMainLobby::getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                    const CStringUtf8& column)
{
    std::vector<CGridCellData> items;
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        if (table == nullptr)
            break;
        // A skin without an "icons" column gets these pictures in the name column instead; with
        // one, the name cell carries none.
        if (column == "icons" || (column == "name" && !rowIconsHasColumn(grid, "icons")))
            return tableIcons(*table);
        // Only puts the name "label" into the cell. adjustCellIcon recognises that name and swaps
        // in the picture drawn for the row, so the name has to match in both methods.
        if (column == "style" && !m_tableLabelStyle.image.isNull() && m_tableList.styleFor(table->m_id).m_valid)
            add(items, "label");
        break;
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        if (tournament == nullptr)
            break;
        if (column == "icons" || (column == "tournament" && !rowIconsHasColumn(grid, "icons")))
            return tournamentIcons(*tournament);
        if (column == "style" && !m_tournamentLabelStyle.image.isNull() &&
            m_tournamentList.styleFor(tournament->m_id).m_valid)
            add(items, "label");
        break;
    }
    case LobbyGridKind::Players:
    {
        // The player rows have no view in between: after the range check the grid row indexes
        // m_playerRows directly.
        if (column != "country-flag" || row < 0 || static_cast<std::size_t>(row) >= m_playerRows.size())
            break;
        const Poker::utils::CTablePlayerInfoEx& player = m_playerRows[static_cast<std::size_t>(row)];
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        if (player.m_playerId == 0 || model == nullptr)
            break;
        const Poker::CCountryInfo country = model->countries().getCountryInfo(player.m_playerCountryId);
        items.push_back(CGridCellData{country.m_id != 0 ? country.m_isoCode : CStringUtf8("??"), nullptr, {}});
        break;
    }
    case LobbyGridKind::None:
        break;
    }
    return items;
}

// Second step for a "label" cell: replaces its picture with one showing the row's own colour and
// text. If the row has no record, no valid style or nothing that can be drawn, icon.image stays as
// it came in.
void CMainLobby::adjustCellIcon(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column,
                                CGridCellData& icon)
{
    if (column != "style" || icon.name != "label")
        return;
    const Poker::utils::CSkinTextStyle* style = nullptr;
    const LabelStyle* label = nullptr;
    std::unordered_map<CStringUtf8, Poker::scl::CImage>* cache = nullptr;
    const char* kindKey = nullptr;
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
        if (const Poker::CTableInfo* table = listRecordAt(m_tableList, row))
        {
            style = &m_tableList.styleFor(table->m_id);
            label = &m_tableLabelStyle;
            cache = &m_tableLabelImageCache;
            kindKey = "T";
        }
        break;
    case LobbyGridKind::Tournaments:
        if (const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row))
        {
            style = &m_tournamentList.styleFor(tournament->m_id);
            label = &m_tournamentLabelStyle;
            cache = &m_tournamentLabelImageCache;
            kindKey = "S";
        }
        break;
    case LobbyGridKind::Players:
    case LobbyGridKind::None:
        break;
    }
    // The four pointers are set together or not at all, so testing style also covers label, cache
    // and kindKey.
    if (style == nullptr || !style->m_valid || label->image.isNull())
        return;
    // The grid paints every visible cell on every repaint: the label drawn for a colour and a
    // text is kept, and the picture the grid lent (its own list entry, shared) is never drawn on.
    const CStringUtf8 key = CStringUtf8(kindKey) + colourKey(style->m_backgroundColor) + "|" + style->m_label;
    // A table label "VIP" on opaque red has the key "T#FFFF0000|VIP". The leading T or S keeps the
    // two lists apart, since each has its own picture, position and font.
    auto drawn = m_drawnRowLabels.find(key);
    if (drawn == m_drawnRowLabels.end())
    {
        auto image = std::make_shared<Poker::scl::CImage>();
        // A label that cannot be drawn is stored as null, so the attempt is not repeated on every
        // repaint.
        if (!renderRowLabel(*label, *style, *image, *cache))
            image.reset();
        // Emptied before the insertion, so that the iterator taken next refers to a live entry.
        // Shared ownership keeps a picture alive for a cell that still holds it.
        if (m_drawnRowLabels.size() >= kMostDrawnLabels)
            m_drawnRowLabels.clear();
        drawn = m_drawnRowLabels.emplace(key, std::move(image)).first;
    }
    if (drawn->second != nullptr)
        icon.image = drawn->second;
}

// Draws a row's label into image in two stages: the template in the style's colour, then the text.
// The cache passed in keeps the recoloured template per colour, while m_drawnRowLabels keeps
// finished labels per colour and text, so several texts on one colour need a single recolouring.
bool CMainLobby::renderRowLabel(const LabelStyle& label, const Poker::utils::CSkinTextStyle& style,
                                Poker::scl::CImage& image,
                                std::unordered_map<CStringUtf8, Poker::scl::CImage>& cache)
{
    // False tells the caller that there is nothing to show; image has not been touched yet.
    if (style.m_label.empty() || label.image.isNull())
        return false;
    if (style.hasBackgroundColor() && style.m_backgroundColor != label.baseColor)
    {
        const CStringUtf8 key = colourKey(style.m_backgroundColor);
        auto found = cache.find(key);
        if (found == cache.end())
        {
            Poker::scl::CImage recoloured;
            label.image.recolor(recoloured, label.baseColor, style.m_backgroundColor, false);
            found = cache.emplace(key, recoloured).first;
        }
        // The text is drawn on image and not on the cache entry, which has to stay without text
        // for the other labels of that colour.
        image = found->second;
    }
    else
    {
        image = label.image;
    }
    Poker::scl::CGraphicsText text(style.m_label, label.position);
    text.setFont(label.font);
    // The label comes from the server: shown as it stands.
    text.drawOn(image, false);
    return true;
}

}  // namespace Poker::forms
