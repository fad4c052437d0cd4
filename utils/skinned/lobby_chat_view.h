#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"

namespace Poker
{
class CChatMessageInfo;
}

namespace Poker::scl
{
class IRichEdit;
}

namespace Poker::gui
{
class CGameOptionsHolder;
class CResLoader;
class IPokerDialog;
}

namespace Poker::utils
{

// The lobby chat as an HTML table inside a rich edit, and the player's lobby chat posts. The lobby
// chat window and the table windows each own one over their rich edit. The messages stay in the
// data model's list: the view renders only those it has not rendered yet (at most the last 300),
// hands the control only the new rows and drops the oldest from it (a whole new table only after
// rebuild, applyToControl or when the two cannot be matched),
// skips blocked authors and remembers the message of each row, so that a click on a row finds its
// author. Authors, texts and colours come from other players: they are escaped, and a colour is
// taken only in hex form. GUI thread; owner, control and options are borrowed.
class CLobbyChatView
{
public:
    static constexpr std::size_t kMaxRows = 300;

    // One column of the skin's "col" children; every text is escaped before it reaches the HTML.
    struct Column
    {
        zad::base::CStringUtf8 id;
        zad::base::CStringUtf8 width;
        zad::base::CStringUtf8 textColor;
        zad::base::CStringUtf8 align;
    };

    // `options`: the application's table options (blocked authors and the player's chat colour).
    CLobbyChatView(Poker::gui::IPokerDialog* owner, Poker::scl::IRichEdit* control,
                   Poker::gui::CGameOptionsHolder& options);

    // The "col" children of the node; a missing node raises the description reader's exception.
    void loadColumnsLayout(const Poker::gui::CResLoader& resLoader, const zad::base::CStringUtf8& nodePath);
    // The HTML from the start, the font settings applied, every message rendered again.
    void rebuild();
    // "Settings/Chat/Player/TextSize" (-1 keeps the control's size) and ".../TextWeight".
    void applyFontSettings();
    // Renders the messages that arrived since the last call.
    void refresh();
    void applyToControl();
    // The index in the data model's list of a rendered row's message; -1 outside the rows and for
    // a line the list has dropped since.
    std::int32_t messageIndexAtRow(std::int32_t row) const;
    bool canPost() const;
    // Nothing for an empty text.
    void postMessage(const zad::base::CStringUtf8& text);

    const zad::base::CStringUtf8& html() const noexcept { return m_html; }
    const std::vector<Column>& columns() const noexcept { return m_columns; }
    std::size_t rowCount() const noexcept { return m_rows.size(); }
    std::size_t renderedCount() const noexcept { return m_rendered; }
    std::int32_t lastMessageKind() const noexcept { return m_lastMessageKind; }

    // An author's colour text as it may enter a style: six or eight hex digits with an optional
    // "#", given back with the "#"; empty for anything else.
    static zad::base::CStringUtf8 safeColorText(const zad::base::CStringUtf8& text);

private:
    bool hasControl() const;
    void startTable();
    void appendRow(const Poker::CChatMessageInfo& message);
    // Brings the control from shownRows to m_rows by appending the rows from m_rows[firstNewRow]
    // (their HTML starts at m_html[newRowsAt]) and dropping the oldest; false when it cannot,
    // and the caller shows the whole table.
    bool showNewRows(const std::vector<std::size_t>& shownRows, std::size_t firstNewRow, std::size_t newRowsAt);
    // The whole HTML into the control, as rows it can add to and drop from.
    void showWholeTable();

    Poker::gui::IPokerDialog* m_owner;
    Poker::scl::IRichEdit* m_control;
    Poker::gui::CGameOptionsHolder& m_options;
    Poker::scl::CFontDescription m_font;
    std::vector<Column> m_columns;
    zad::base::CStringUtf8 m_html;
    std::int32_t m_lastMessageKind = 0;
    // Positions among every line the list was ever given (see CChatFloodControl::linesSince).
    std::size_t m_rendered = 0;
    std::vector<std::size_t> m_rows;
    // Where each row of m_rows begins in m_html.
    std::vector<std::size_t> m_rowStarts;
    // Whether the control shows m_html: only then can a refresh give it just the new rows.
    bool m_controlInStep = false;
};

}  // namespace Poker::utils
