#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CResLoader;
class CSkinLS;
}  // namespace Poker::gui

namespace Poker::scl
{
class IRichEdit;
}

namespace Poker::utils
{

struct StatRow;

// One row of the statistics list: the cell template's name, the key of its colour and the texts
// of its two sides.
struct CStatRow
{
    zad::base::CStringUtf8 layout;
    zad::base::CStringUtf8 colorKey;
    zad::base::CStringUtf8 leftText;
    zad::base::CStringUtf8 rightText;
};

// Fills a table window's statistics panel, a touched list or a rich text: at a cash table the
// player's own figures at that table (hands, flops or streets, pots won, balance), at a
// tournament table the tournament's status lines. The table window owns one and makes a new one
// with each new game data helper; the helper, the texts and the controls are borrowed and
// outlive it. The processor is its list's events receiver while it lives. GUI thread.
class CTableStatProcessor : public Poker::scl::ITouchedListViewEvents
{
public:
    CTableStatProcessor(const Poker::gui::CGameDataHelperBase& helper, const Poker::gui::CSkinLS& texts,
                        Poker::scl::IRichEdit* richEdit, Poker::scl::ITouchedListView* listView);
    ~CTableStatProcessor() override;
    CTableStatProcessor(const CTableStatProcessor&) = delete;
    CTableStatProcessor& operator=(const CTableStatProcessor&) = delete;

    // "caption", "flop" and "pot", all opaque black.
    void resetColors();
    // The colours of the node's "colorset" attributes of those keys; the rest stay black, and so
    // does everything when the node or its "colorset" is missing.
    void loadColorSet(const Poker::gui::CResLoader& resLoader, const zad::base::CStringUtf8& nodePath);
    // False for the draw games and the Chinese poker family, whose panels stay as they are.
    bool isStatisticsSupported() const;
    // Rewrites the rich text and rebuilds the list's rows (each when it is created).
    void refresh();
    // From the drawn game on: the cash figures count from the current game.
    void refreshForCurrentGameState();

    std::uint32_t statisticsKey() const noexcept { return m_statisticsKey; }
    const std::vector<CStatRow>& rows() const noexcept { return m_rows; }
    // The list's template for a row layout: the layout itself, else without "-bold", else without
    // "tourn-" (and then without "-bold"), else "value", else the empty name (the first template).
    static zad::base::CStringUtf8 cellTemplateFor(const Poker::scl::ITouchedListView& list,
                                                  const zad::base::CStringUtf8& layout);
    // Opaque black for a key without a colour.
    std::uint32_t color(const zad::base::CStringUtf8& key) const;

    // The list's questions; another list gets nothing.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    // The rows are not selectable.
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;

private:
    struct CashFigures;
    bool cashFigures(CashFigures& figures) const;
    std::vector<StatRow> tournamentLines() const;
    zad::base::CStringUtf8 cashCaption() const;
    void rebuildRows();
    void addLineGroup(const std::vector<StatRow>& lines);
    void rewriteRichText();
    void appendRich(std::uint32_t colour, bool bold, const zad::base::CStringUtf8& text);

    const Poker::gui::CGameDataHelperBase& m_helper;
    const Poker::gui::CSkinLS& m_texts;
    std::uint32_t m_statisticsKey = 0;
    std::unordered_map<zad::base::CStringUtf8, std::uint32_t> m_colors;
    std::vector<CStatRow> m_rows;
    Poker::scl::IRichEdit* m_richEdit;
    Poker::scl::ITouchedListView* m_listView;
};

}  // namespace Poker::utils
