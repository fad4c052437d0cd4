/*
 * Shows a table's statistics in up to two views, a rich text and a touch list, both fed from the
 * same data model figures. A refresh does nothing for unsupported game types and otherwise
 * rewrites each view whose window exists. The rich text is written at once, piece by piece. The
 * list works the other way round: m_rows is rebuilt first, then the list is told to refresh and
 * reads the rows through the cell callbacks. Rows carry colour keys, which are looked up in
 * m_colors when a cell is filled.
 */
#include "table/gamedata/table_stat_processor.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/str_format.h"
#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_record.h"
#include "datamodel/player_tournament_summary.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "gui/skin_ls.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/stat_rows.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

bool statProcessorIsCreated(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr const char* kCaptionColor = "caption";
constexpr const char* kFlopColor = "flop";
constexpr const char* kPotColor = "pot";
constexpr const char* kTotalHandsSubcaption = "dlg.table.stat.total-hands.subcaption";
constexpr const char* kBalance = "dlg.table.stat.balance";
constexpr const char* kCollecting = "dlg.table.stat.still-collecting";

// A trailing tab marks a caption whose value follows on the same line. The size test comes first
// because an empty text has no last character.
bool endsWithTab(const CStringUtf8& text)
{
    return text.size() != 0 && text.c_str()[text.size() - 1] == '\t';
}

CStringUtf8 withLineFeed(const CStringUtf8& text)
{
    CStringUtf8 line = text;
    line.append("\n");
    return line;
}

// The count must not exceed the text's size, or the unsigned subtraction wraps; the callers check
// endsWith before they cut.
CStringUtf8 withoutSuffix(const CStringUtf8& text, std::size_t bytes)
{
    return CStringUtf8(std::string(text.c_str(), text.size() - bytes).c_str());
}

// Adds in 64 bits and caps the result: 4,000,000,000 + 500,000,000 + 0 gives 4,294,967,295, where
// a 32-bit sum would wrap to 205,032,704.
std::uint32_t saturatingSum(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const std::uint64_t sum = static_cast<std::uint64_t>(a) + b + c;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

// Pairs the model's raw figures with the hand total that cashFigures derives from them, so both
// views print the same total.
struct CTableStatProcessor::CashFigures
{
    Poker::cdm::CTableSessionStats stats;
    std::uint32_t totalHands = 0;
};

// Either view pointer may be null; refresh then skips that view. A list that is given gets this
// object as its event receiver, which ties it to this object's lifetime until the destructor
// detaches it.
CTableStatProcessor::CTableStatProcessor(const Poker::gui::CGameDataHelperBase& helper,
                                         const Poker::gui::CSkinLS& texts, Poker::scl::IRichEdit* richEdit,
                                         Poker::scl::ITouchedListView* listView)
    : m_helper(helper), m_texts(texts), m_colors(8), m_richEdit(richEdit), m_listView(listView)
{
    m_colors.max_load_factor(1.0f);
    if (m_listView != nullptr)
        m_listView->setEvents(this);
}

// The comparison with this matters when a successor has already registered itself: its
// registration must stay.
CTableStatProcessor::~CTableStatProcessor()
{
    // The list may outlive its receiver until the window gives it the next one.
    if (m_listView != nullptr && m_listView->events() == this)
        m_listView->setEvents(nullptr);
}

// The keys entered here are also the full set that loadColorSet looks for, so a new colour has to
// be added here before a skin can set it.
void CTableStatProcessor::resetColors()
{
    m_colors.clear();
    m_colors.rehash(8);
    for (const char* key : {kCaptionColor, kFlopColor, kPotColor}) m_colors[CStringUtf8(key)] = kBlack;
}

void CTableStatProcessor::loadColorSet(const Poker::gui::CResLoader& resLoader, const CStringUtf8& nodePath)
{
    // Starting from black keeps colours of the previous skin from lingering where the new one has
    // no attribute for a key.
    resetColors();
    try
    {
        const zad::base::xml::CXmlElem colorSet = resLoader.findNode(nodePath).findChild("colorset");
        if (colorSet.isNull())
            return;
        // If a colour fails to parse with an exception, those already read stay and the remaining
        // keys keep black.
        for (auto& [key, colour] : m_colors)
        {
            if (colorSet.hasAttribute(key))
                colour = Poker::gui::parseSkinColor(colorSet.attribute(key).value());
        }
    }
    catch (const std::exception&)
    {
        // A skin without the node keeps the black it has.
    }
}

// Types outside 1 to 127 count as supported and must be sorted out before the search. strchr would
// find 0 at the string's terminator, and a cast to char could turn 322 into 'B'.
bool CTableStatProcessor::isStatisticsSupported() const
{
    static const char kUnsupported[] = "BCDEFIKLMNQU^";
    const std::int32_t gameType = m_helper.gameParameters().gameType();
    return gameType <= 0 || gameType > 127 ||
           std::strchr(kUnsupported, static_cast<char>(gameType)) == nullptr;
}

std::uint32_t CTableStatProcessor::color(const CStringUtf8& key) const
{
    // Uses find rather than the index operator, which would insert the unknown key and could not
    // be used in a const method.
    const auto found = m_colors.find(key);
    return found != m_colors.end() ? found->second : kBlack;
}

// Without a game state the previous key stays, so the refresh shows the figures of the last known
// game again.
void CTableStatProcessor::refreshForCurrentGameState()
{
    if (m_helper.gameState() != nullptr)
        m_statisticsKey = m_helper.gameState()->gameId;
    refresh();
}

void CTableStatProcessor::refresh()
{
    // Leaves the views as they are; nothing is cleared for an unsupported game.
    if (!isStatisticsSupported())
        return;
    if (m_richEdit != nullptr && statProcessorIsCreated(m_richEdit->richEditWindow()))
        rewriteRichText();
    if (m_listView != nullptr && statProcessorIsCreated(m_listView->listWindow()))
        rebuildRows();
}

bool CTableStatProcessor::cashFigures(CashFigures& figures) const
{
    Poker::cdm::CClientDataModel* model = m_helper.dataModel();
    if (model != nullptr)
        figures.stats = model->getTableStats(m_helper.tableInfo().m_id, m_statisticsKey);
    const Poker::cdm::CTableSessionStats& s = figures.stats;
    figures.totalHands = saturatingSum(s.smallBlindHands, s.bigBlindHands, s.otherHands);
    // The cast on the first operand makes the whole sum 64-bit. A 32-bit sum could wrap to 0 and
    // pass for "no street yet".
    const std::uint64_t streets =
        static_cast<std::uint64_t>(s.fourCards) + s.fiveCards + s.sixCards + s.sevenCards;
    // False while still collecting: no hand and no street yet.
    return figures.totalHands != 0 || streets != 0;
}

// Shared by both views. Without a data model the rows are made from a default-constructed summary.
std::vector<StatRow> CTableStatProcessor::tournamentLines() const
{
    std::vector<StatRow> lines;
    Poker::cdm::CClientDataModel* model = m_helper.dataModel();
    const Poker::cdm::CPlayerTournamentSummary status =
        model != nullptr
            ? model->getPlayerTournamentStatus(m_helper.tableInfo().m_tour, m_helper.playerEntryIdx())
            : Poker::cdm::CPlayerTournamentSummary();
    tournamentStatRows(m_texts, lines, status, m_helper.tableInfo().m_moneyType);
    return lines;
}

CStringUtf8 CTableStatProcessor::cashCaption() const
{
    return m_texts.getStringWithArg("dlg.table.stat.caption",
                                    ::GameType.item(m_helper.tableInfo().m_gameType).text);
}

// Needs a non-null m_listView, which refresh has checked. Each way out must end in the list's
// refresh, since the list otherwise does not learn that m_rows has changed.
void CTableStatProcessor::rebuildRows()
{
    // Covers a rebuild that comes before any colour set was loaded.
    if (m_colors.empty())
        resetColors();
    m_rows.clear();
    const CStringUtf8 none;
    const CStringUtf8 breakRow("break");
    if (m_helper.tableInfo().m_tour != 0)
    {
        const CStringUtf8 caption = m_texts.getString("dlg.tournament.stat.caption");
        if (!caption.empty())
            m_rows.push_back({"tourn-caption", kCaptionColor, caption, none});
        for (const StatRow& line : tournamentLines())
        {
            const char* tab = line.text.findChar('\t');
            // Starts as a row with the whole line on the right, which is what a line without a tab
            // keeps.
            CStatRow row{line.bold ? "tourn-value-bold" : "tourn-value", kFlopColor, none, line.text};
            if (tab != nullptr && tab != line.text.c_str() + line.text.size())
            {
                // Splits at the first tab: "Place\t5" gives "Place" on the left and "5" on the
                // right. Further tabs stay in the right part.
                row.leftText = CStringUtf8(std::string(line.text.c_str(), tab).c_str());
                row.rightText = CStringUtf8(tab + 1);
            }
            m_rows.push_back(row);
        }
        m_rows.push_back({breakRow, kFlopColor, none, none});
    }
    else
    {
        CashFigures figures;
        // While there is nothing to count, one row with the collecting text replaces the whole
        // list, and the early return has to refresh the list itself.
        if (!cashFigures(figures))
        {
            m_rows.push_back({"collecting", kFlopColor, m_texts.getString(kCollecting), none});
            m_listView->refresh();
            return;
        }
        const CStringUtf8 caption = cashCaption();
        if (!caption.empty())
            m_rows.push_back({"caption", kCaptionColor, caption, none});
        if (m_texts.hasString(kTotalHandsSubcaption))
        {
            m_rows.push_back({"subcaption", kFlopColor, m_texts.getString(kTotalHandsSubcaption),
                              m_texts.getStringWithArg("dlg.table.stat.total-hands", figures.totalHands)});
            m_rows.push_back({breakRow, kFlopColor, none, none});
        }
        std::vector<StatRow> lines;
        tableFlopStatRows(m_texts, lines, m_helper.gameParameters().isBlindsGame(),
                          m_helper.tableInfo().m_gameAnteType == 'D', figures.stats);
        addLineGroup(lines);
        tableWonPotsStatRows(m_texts, lines, figures.stats);
        addLineGroup(lines);
    }
    m_listView->refresh();
}

// The first two lines share one subcaption row, left and right; each later line gets a row of its
// own, and a break row closes the group. Five lines thus make five rows: one subcaption, three
// values, one break. A single line becomes a value row, and an empty group leaves just the break.
void CTableStatProcessor::addLineGroup(const std::vector<StatRow>& lines)
{
    const CStringUtf8 none;
    std::size_t next = 0;
    if (lines.size() >= 2)
    {
        m_rows.push_back({"subcaption", kFlopColor, lines[0].text, lines[1].text});
        next = 2;
    }
    for (; next < lines.size(); ++next)
        m_rows.push_back({lines[next].bold ? "value-bold" : "value", kFlopColor, none, lines[next].text});
    m_rows.push_back({"break", kFlopColor, none, none});
}

void CTableStatProcessor::appendRich(std::uint32_t colour, bool bold, const CStringUtf8& text)
{
    m_richEdit->selectTextColor(colour);
    m_richEdit->setBold(bold);
    m_richEdit->appendText(text);
}

// Needs a non-null m_richEdit, checked by refresh. There are three ways out, and each restores the
// scroll position saved here; a new early return must do so too.
void CTableStatProcessor::rewriteRichText()
{
    m_richEdit->saveScrollPosition();
    m_richEdit->clear();
    if (m_helper.tableInfo().m_tour != 0)
    {
        const CStringUtf8 caption = m_texts.getString("dlg.tournament.stat.caption");
        if (!caption.empty())
            appendRich(0, true, withLineFeed(caption));
        for (const StatRow& line : tournamentLines()) appendRich(1, line.bold, withLineFeed(line.text));
        appendRich(1, false, "\n");
        m_richEdit->restoreScrollPosition();
        return;
    }

    CashFigures figures;
    if (!cashFigures(figures))
    {
        appendRich(1, false, m_texts.getString(kCollecting));
        m_richEdit->restoreScrollPosition();
        return;
    }
    const CStringUtf8 caption = cashCaption();
    if (!caption.empty())
        appendRich(0, true, withLineFeed(caption));
    if (m_texts.hasString(kTotalHandsSubcaption))
    {
        // A subcaption ending in a tab keeps the total on its line.
        const CStringUtf8 subcaption = m_texts.getString(kTotalHandsSubcaption);
        const bool sameLine = endsWithTab(subcaption);
        appendRich(0, true, sameLine ? subcaption : withLineFeed(subcaption));
        appendRich(1, false,
                   withLineFeed(m_texts.getStringWithArg("dlg.table.stat.total-hands", figures.totalHands)));
        if (!sameLine)
            appendRich(1, false, "\n");
    }

    // Just the first line of a group may keep its trailing tab open for the next one; a later line
    // gets a line feed even if it ends in a tab.
    auto appendGroup = [this](const std::vector<StatRow>& lines, std::uint32_t colour)
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            const bool keepLine = i == 0 && endsWithTab(lines[i].text);
            appendRich(colour, lines[i].bold, keepLine ? lines[i].text : withLineFeed(lines[i].text));
        }
    };
    std::vector<StatRow> lines;
    tableFlopStatRows(m_texts, lines, m_helper.gameParameters().isBlindsGame(),
                      m_helper.tableInfo().m_gameAnteType == 'D', figures.stats);
    appendGroup(lines, 1);
    // A blank line separates the flop group from the won pots unless the flop group opens with a
    // tabbed caption. The empty test has to stand first, because lines[0] does not exist in an
    // empty group.
    if (lines.empty() || !endsWithTab(lines[0].text))
        appendRich(1, false, "\n");
    tableWonPotsStatRows(m_texts, lines, figures.stats);
    appendGroup(lines, 2);

    if (m_texts.hasString(kBalance))
    {
        appendRich(1, false, "\n");
        const CStringUtf8 amount = moneyText(figures.stats.balance, m_helper.tableInfo().m_moneyType);
        CStringUtf8 balance = m_texts.getString(kBalance);
        // The line feed is added to the pattern before the amount is filled in, and left out if
        // the pattern ends in a tab.
        if (!endsWithTab(balance))
            balance.append("\n");
        appendRich(1, true, zad::base::formatArg1(balance, amount));
    }
    m_richEdit->restoreScrollPosition();
}

// Another list is told 0 rows. The cap keeps the count within the signed 32-bit result.
std::int32_t CTableStatProcessor::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list != m_listView)
        return 0;
    return static_cast<std::int32_t>(
        std::min<std::size_t>(m_rows.size(), std::numeric_limits<std::int32_t>::max()));
}

CStringUtf8 CTableStatProcessor::getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                                   std::int32_t /*subCell*/)
{
    // The list asks only for its rows; anything else gets the first template.
    if (list != m_listView || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return CStringUtf8();
    return cellTemplateFor(*list, m_rows[static_cast<std::size_t>(row)].layout);
}

// Goes from the most specific template to the most general. For "tourn-value-bold" it tries that
// name, then "tourn-value", "value-bold" and "value". A "break" row without its own template also
// ends at "value", and an empty name is returned if the list lacks even that.
CStringUtf8 CTableStatProcessor::cellTemplateFor(const Poker::scl::ITouchedListView& list,
                                                 const CStringUtf8& layout)
{
    if (list.hasCellLayout(layout))
        return layout;
    static const CStringUtf8 kBold("-bold");
    static const CStringUtf8 kTourn("tourn-");
    if (layout.endsWith(kBold))
    {
        const CStringUtf8 plain = withoutSuffix(layout, kBold.size());
        if (list.hasCellLayout(plain))
            return plain;
    }
    if (layout.startsWith(kTourn))
    {
        const CStringUtf8 shorter(layout.c_str() + kTourn.size());
        if (list.hasCellLayout(shorter))
            return shorter;
        if (shorter.endsWith(kBold))
        {
            const CStringUtf8 plain = withoutSuffix(shorter, kBold.size());
            if (list.hasCellLayout(plain))
                return plain;
        }
    }
    return list.hasCellLayout("value") ? CStringUtf8("value") : CStringUtf8();
}

// The negative test must precede the cast to size_t, which would turn -1 into a huge index.
void CTableStatProcessor::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row,
                                   std::int32_t /*subCell*/, bool /*selected*/,
                                   Poker::scl::CTouchedListViewCellData& data)
{
    if (list != m_listView || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    const CStatRow& statRow = m_rows[static_cast<std::size_t>(row)];
    const std::uint32_t colour = color(statRow.colorKey);
    // A template may lack either item; that half of the row is then simply not filled.
    if (Poker::scl::CTouchedListViewCellItem* left = data.item("leftText"))
    {
        left->text = statRow.leftText;
        left->color = colour;
    }
    if (Poker::scl::CTouchedListViewCellItem* right = data.item("rightText"))
    {
        right->text = statRow.rightText;
        right->color = colour;
    }
}

// Clicking a row has no action of its own, so the selection it made is removed. The null test is
// needed because a null list equals m_listView when no list was given.
void CTableStatProcessor::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t /*row*/,
                                      std::int32_t /*subCell*/, const Poker::scl::CPoint& /*point*/)
{
    if (list == m_listView && list != nullptr)
        list->clearSelection();
}

}  // namespace Poker::utils
