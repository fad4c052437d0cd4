/*
 * Renders the lobby chat as an HTML table in m_html and keeps a rich edit control level with it. A
 * line is known by its position among all lines ever given; m_rows holds the position of each row
 * and m_rowStarts the offset where its HTML begins. refresh builds rows for the lines not yet
 * rendered, then gives the control just those through showNewRows or, where they do not fit on,
 * everything through showWholeTable. m_controlInStep records that the control shows the current
 * rows. After a new column layout, rebuild is needed to redo the existing rows.
 */
#include "utils/skinned/lobby_chat_view.h"

#include <tinyxml.h>

#include <string>
#include <utility>

#include <QByteArray>
#include <QString>

#include "app/game_options_holder.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/static_tables.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "services/settings.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

constexpr const char* kTableHeader = "<table width=\"100%\" cellspacing=\"5\">\n";
constexpr std::uint32_t kChatRequest = 0;
constexpr std::int32_t kEitherDispatcher = 0;

// Text for HTML content and attribute values: <, >, & and " as entities.
CStringUtf8 escaped(const CStringUtf8& text)
{
    const QByteArray bytes = Poker::common::toQString(text).toHtmlEscaped().toUtf8();
    return CStringUtf8(bytes.constData());
}

CStringUtf8 attributeOrEmpty(const CXmlElem& element, const char* name)
{
    return element.hasAttribute(name) ? element.attribute(name).value() : CStringUtf8();
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

CLobbyChatView::CLobbyChatView(Poker::gui::IPokerDialog* owner, Poker::scl::IRichEdit* control,
                               Poker::gui::CGameOptionsHolder& options)
    : m_owner(owner), m_control(control), m_options(options), m_html(256)
{
    // A refresh before the first rebuild still gives a whole table.
    startTable();
}

// Takes six or eight hex digits with or without a leading '#': "FF8800" and "#FF8800" both give
// "#FF8800", while "red" and "#F80" give an empty text. The result goes into a style attribute, so
// nothing but digits may pass.
CStringUtf8 CLobbyChatView::safeColorText(const CStringUtf8& text)
{
    const char* begin = text.c_str();
    std::size_t length = text.size();
    if (length > 0 && begin[0] == '#')
    {
        ++begin;
        --length;
    }
    if (length != 6 && length != 8)
        return CStringUtf8();
    for (std::size_t i = 0; i < length; ++i)
    {
        if (!isHexDigit(begin[i]))
            return CStringUtf8();
    }
    CStringUtf8 color("#");
    color.append(begin, begin + length);
    return color;
}

bool CLobbyChatView::hasControl() const
{
    return m_control != nullptr && m_control->richEditWindow() != nullptr && m_control->richEditWindow()->isValid();
}

void CLobbyChatView::loadColumnsLayout(const Poker::gui::CResLoader& resLoader, const CStringUtf8& nodePath)
{
    const CXmlElem node = resLoader.findNode(nodePath);
    m_columns.clear();
    // Rows built for other columns are not to be used again.
    m_rowStarts.clear();
    // A null node skips the loop and leaves no columns; rows built after that have no cells.
    for (const TiXmlElement* child = node.node() != nullptr ? node.node()->FirstChildElement("col") : nullptr;
         child != nullptr; child = child->NextSiblingElement("col"))
    {
        const CXmlElem col(child);
        m_columns.push_back({attributeOrEmpty(col, "id"), attributeOrEmpty(col, "width"),
                             attributeOrEmpty(col, "textColor"), attributeOrEmpty(col, "align")});
    }
}

void CLobbyChatView::startTable()
{
    // The closing table tag is never put into m_html, so that new rows can simply be appended at
    // its end.
    m_html = CStringUtf8(256);
    m_html.append(kTableHeader);
    m_rows.clear();
    m_rowStarts.clear();
}

void CLobbyChatView::rebuild()
{
    startTable();
    // Clearing the flag makes refresh hand over the whole table, and position 0 makes it ask for
    // all lines the list still has.
    m_controlInStep = false;
    m_rendered = 0;
    applyFontSettings();
    refresh();
}

void CLobbyChatView::applyFontSettings()
{
    if (!hasControl())
        return;
    const Poker::cc::CSettings settings;
    const double size = settings.getDouble("Settings/Chat/Player/TextSize", -1.0);
    const CStringUtf8 weight = settings.getString("Settings/Chat/Player/TextWeight", CStringUtf8("Normal"));
    Poker::scl::IWindow* window = m_control->richEditWindow();
    // Starting from the window's present font keeps whatever the settings do not name. The result
    // stays in m_font, where applyToControl takes it from; a size of -1 means none is set.
    m_font = window->font();
    if (size != -1.0)
        m_font.setPointSize(size);
    m_font.setStyle(weight);
    window->setFont(m_font);
}

void CLobbyChatView::refresh()
{
    Poker::cdm::CClientDataModel* model = m_owner != nullptr ? m_owner->sink().dataModel() : nullptr;
    if (model == nullptr)
        return;
    // Positions count every line the list was ever given: the list keeps only its newest lines,
    // and a count of the kept ones stops growing once it is full.
    Poker::cdm::CChatFloodControl::LinesSince since = model->chatFloodControl().linesSince(m_rendered);
    if (since.appended <= m_rendered)
        return;
    const std::size_t previous = m_rendered;
    std::vector<std::size_t> shownRows;
    // The rows built before, kept for the rows that stay when the table starts again.
    CStringUtf8 previousHtml;
    std::vector<std::size_t> previousRowStarts;
    if (since.appended > kMaxRows)
    {
        // Past 300 the HTML holds the last 300 again from the start; the control is only given
        // the new rows and loses the dropped ones (see showNewRows).
        shownRows.swap(m_rows);
        previousHtml = std::move(m_html);
        previousRowStarts.swap(m_rowStarts);
        startTable();
        // With 300 lines rendered and 305 now appended, the table restarts at position 5 and holds
        // 5 to 304, of which 300 to 304 are new to the control.
        m_rendered = since.appended - kMaxRows;
        if (m_rendered < since.first)
            since = model->chatFloodControl().linesSince(m_rendered);
    }
    else
        shownRows = m_rows;
    // Where the rows the control does not have yet begin, in m_rows and in m_html.
    std::size_t firstNewRow = std::string::npos;
    std::size_t newRowsAt = std::string::npos;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < since.lines.size(); ++i)
    {
        const std::size_t position = since.first + i;
        // Skips lines before the new start: with 1000 lines arriving at once, the first 700 are
        // passed over.
        if (position < m_rendered)
            continue;
        const Poker::CChatMessageInfo& message = since.lines[i];
        // Blocking is tested as a row is added, so earlier rows of a player blocked since stay
        // until the table starts again. Lines with author id 0 are exempt.
        if (message.m_authorId != 0 && m_options.isPlayerChatBlocked(message.m_authorId))
            continue;
        if (position >= previous && firstNewRow == std::string::npos)
        {
            // Taken before the row is added, so firstNewRow is also the number of old rows that
            // were kept.
            firstNewRow = m_rows.size();
            newRowsAt = m_html.size();
        }
        m_rows.push_back(position);
        m_rowStarts.push_back(m_html.size());
        // A row kept from the previous table is the same HTML again.
        while (kept < shownRows.size() && shownRows[kept] < position)
            ++kept;
        // Copying spares escaping and time formatting for each kept row. The sizes differ after
        // loadColumnsLayout has cleared the row starts, and the row is then built anew. Without a
        // control appendRow writes no HTML, so there would be nothing to copy.
        if (m_control != nullptr && previousRowStarts.size() == shownRows.size() && kept < shownRows.size() &&
            shownRows[kept] == position)
        {
            const char* const rows = previousHtml.c_str();
            // A row ends where the next one begins, and the last ends with the HTML itself.
            const std::size_t end = kept + 1 < previousRowStarts.size() ? previousRowStarts[kept + 1]
                                                                         : previousHtml.size();
            m_html.append(rows + previousRowStarts[kept], rows + end);
            m_lastMessageKind = message.m_level;
        }
        else
            appendRow(message);
    }
    // No new line was shown, for instance because their authors are blocked. Marks at the end let
    // showNewRows add nothing and still drop old rows.
    if (firstNewRow == std::string::npos)
    {
        firstNewRow = m_rows.size();
        newRowsAt = m_html.size();
    }
    m_rendered = since.appended;
    // Without a valid window the rows are still recorded, and the cleared flag makes the next
    // refresh that adds lines to a valid control send the whole table.
    if (!hasControl())
    {
        m_controlInStep = false;
        return;
    }
    if (!showNewRows(shownRows, firstNewRow, newRowsAt))
        showWholeTable();
    m_controlInStep = true;
}

bool CLobbyChatView::showNewRows(const std::vector<std::size_t>& shownRows, std::size_t firstNewRow,
                                 std::size_t newRowsAt)
{
    // The control shows shownRows; the rows kept from them must be its last ones, in order (a
    // player blocked since, or an emptied table, takes the whole HTML again).
    if (!m_controlInStep || shownRows.empty() || firstNewRow == 0 || firstNewRow > shownRows.size() ||
        newRowsAt > m_html.size())
        return false;
    // In the example above, 300 shown rows and 295 kept ones give 5 to drop from the top. The loop
    // then checks that the shown positions from 5 on are the very ones that now begin m_rows; one
    // row missing in between shifts the rest and fails the check.
    const std::size_t dropped = shownRows.size() - firstNewRow;
    for (std::size_t i = 0; i < firstNewRow; ++i)
    {
        if (shownRows[dropped + i] != m_rows[i])
            return false;
    }
    // Nothing to add and nothing to drop leaves the control alone and counts as success.
    if (firstNewRow == m_rows.size() && dropped == 0)
        return true;
    // m_html has its table header only at the very start, so the new rows get a header and an end
    // tag of their own.
    CStringUtf8 rows(kTableHeader);
    rows.append(m_html.c_str() + newRowsAt, m_html.c_str() + m_html.size());
    rows.append("</table>");
    return m_control->appendTableRows(rows, static_cast<std::int32_t>(dropped));
}

void CLobbyChatView::appendRow(const Poker::CChatMessageInfo& message)
{
    if (m_control == nullptr)
        return;
    m_html.append("<tr>");
    // A column with an unknown id still gets its cell, only empty, so each row has as many cells
    // as there are columns.
    for (const Column& column : m_columns)
    {
        CStringUtf8 color;
        CStringUtf8 content;
        if (column.id == "nick")
        {
            color = column.textColor;
            content = escaped(message.m_author);
            content.append(":");
        }
        else if (column.id == "text")
        {
            // A line without an author takes text colour 1 of the control. Others take the colour
            // sent with them or, when safeColorText turns it away, text colour 0.
            if (message.m_authorId == 0)
                color = Poker::colorToHexString(m_control->textColorAt(1), false);
            else
            {
                color = safeColorText(message.m_color);
                if (color.empty())
                    color = Poker::colorToHexString(m_control->textColorAt(0), false);
            }
            content = escaped(message.m_message);
        }
        else if (column.id == "time")
        {
            color = column.textColor;
            if (m_owner != nullptr)
            {
                const CStringUtf8 format = CStringBundle::getGlobalText(CStringUtf8("dlg.lobby-chat.time-format"));
                content = escaped(m_owner->formatTime(message.m_creationTime, Poker::common::toQString(format)));
            }
        }
        // The content was escaped in its branch above and goes in as it is; the attribute values
        // are escaped here.
        m_html.append("<td width=\"");
        m_html += escaped(column.width);
        m_html.append("\" align=\"");
        m_html += escaped(column.align);
        m_html.append("\" style=\"color:");
        m_html += escaped(color);
        m_html.append("\">");
        m_html += content;
        m_html.append("</td>");
    }
    m_html.append("</tr>\n");
    m_lastMessageKind = message.m_level;
}

// Does not test the control itself: both callers check hasControl first.
void CLobbyChatView::showWholeTable()
{
    // One table per row in the control, so that the next line lays out only itself; a table with
    // no rows yet is no table to the control.
    if (!m_control->setTableRows(m_html))
        m_control->setHtml(m_html);
}

// Shows the rows built so far without asking the model for new lines. It sets the font last stored
// by applyFontSettings and does not read the settings again.
void CLobbyChatView::applyToControl()
{
    if (!hasControl())
        return;
    showWholeTable();
    m_controlInStep = true;
    m_control->richEditWindow()->setFont(m_font);
}

std::int32_t CLobbyChatView::messageIndexAtRow(std::int32_t row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return -1;
    // Rows and message indexes drift apart once lines are left out or dropped: a row at position
    // 310 with 12 lines dropped is message 298 of the list.
    const std::size_t position = m_rows[static_cast<std::size_t>(row)];
    Poker::cdm::CClientDataModel* model = m_owner != nullptr ? m_owner->sink().dataModel() : nullptr;
    const std::size_t dropped = model != nullptr ? model->chatFloodControl().droppedCount() : 0;
    // A row whose line the list has dropped since has no message any more.
    if (position < dropped || position - dropped > static_cast<std::size_t>(INT32_MAX))
        return -1;
    return static_cast<std::int32_t>(position - dropped);
}

// postMessage does not repeat these tests, so a caller asks here before it sends.
bool CLobbyChatView::canPost() const
{
    Poker::cdm::CClientDataModel* model = m_owner != nullptr ? m_owner->sink().dataModel() : nullptr;
    if (model == nullptr || !model->loginState().isLoggedIn() || !model->chatFloodControl().canPost() ||
        model->isRequestPending(kChatRequest, kEitherDispatcher))
        return false;
    return (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowUseChat) != 0;
}

void CLobbyChatView::postMessage(const CStringUtf8& text)
{
    Poker::cdm::CClientDataModel* model = m_owner != nullptr ? m_owner->sink().dataModel() : nullptr;
    if (text.empty() || model == nullptr)
        return;
    std::uint32_t color = 0;
    if (Poker::common::CPokerConfiguration::instance()->savePlayerChatColorOnServer())
        color = m_options.getPlayerChatColor();
    else
        color = Poker::cc::CSettings().getUInt("Settings/Chat/PlayerColor", 0);
    // A colour of 0 from either source is sent as an empty text, which safeColorText turns away on
    // display, so the line falls back to the control's own colour.
    const CStringUtf8 colorText = color == 0 ? CStringUtf8() : Poker::colorToHexString(color, false);
    model->requestLobbyChat(text, colorText, static_cast<void*>(m_owner));
}

}  // namespace Poker::utils
