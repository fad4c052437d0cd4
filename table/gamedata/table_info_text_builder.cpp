/*
 * Rewrites a table's information view from nothing on each build. A table with a nonzero m_tour
 * gets its lines from the tournament record and the client data model; another table gets them
 * from a skin text whose marker is replaced by the additional time. Either branch can leave a
 * mixed game name behind, and a non-empty one adds that mixed game's list. The scroll position is
 * saved before the view is cleared and restored after the last line, so new content has to be
 * appended between those two calls.
 */
#include "table/gamedata/table_info_text_builder.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/exception.h"
#include "base/str_format.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "config/mixed_games_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

bool infoTextBuilderIsCreated(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// While the game state's clientIdx holds this value, the line with the player's place is left out.
constexpr std::uint32_t kInfoTextBuilderNoSeat = 255;

// Seconds from now until `received + after`, never below 0 and never past the int range, whatever
// the level block holds.
std::int32_t secondsUntil(std::int64_t received, std::int64_t after, std::int64_t now)
{
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    // Both sides stay far inside 64 bits once clamped to the range a real clock can give.
    const std::int64_t at = std::clamp<std::int64_t>(received, -kLimit * 64, kLimit * 64) + after;
    // With received 1000 and after 600, a now of 1500 leaves 100 seconds; a now of 1700 gives
    // -100, which is raised to 0.
    const std::int64_t left = at - std::clamp<std::int64_t>(now, -kLimit * 64, kLimit * 64);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, kLimit));
}

bool contains(const CStringUtf8& text, const CStringUtf8& part)
{
    // Both a null pointer and a pointer to the end of the text are taken as "not found";
    // replaceFirst tests the same two cases.
    const char* at = text.find(part);
    return at != nullptr && at != text.c_str() + text.size();
}

// The text with the first occurrence of `marker` replaced by `value`.
CStringUtf8 replaceFirst(const CStringUtf8& text, const CStringUtf8& marker, const CStringUtf8& value)
{
    const char* at = text.find(marker);
    if (at == nullptr || at == text.c_str() + text.size())
        return text;
    // Joins the bytes before the match, the value and the bytes after the match: "a#b" with marker
    // "#" and value "30" becomes "a30b".
    std::string result(text.c_str(), static_cast<std::size_t>(at - text.c_str()));
    result.append(value.c_str(), value.size());
    result.append(at + marker.size(), text.c_str() + text.size());
    return CStringUtf8(result.c_str());
}

}  // namespace

// The members are references, so the helper, the loader, the texts and the view must all outlive
// the builder.
CTableInfoTextBuilder::CTableInfoTextBuilder(const Poker::gui::CGameDataHelperBase& helper,
                                             const Poker::gui::CResLoader& resLoader,
                                             const Poker::gui::CSkinLS& texts,
                                             Poker::scl::IRichEdit& infoView)
    : m_helper(helper), m_resLoader(resLoader), m_texts(texts), m_infoView(infoView)
{
}

void CTableInfoTextBuilder::build()
{
    if (!infoTextBuilderIsCreated(m_infoView.richEditWindow()))
        return;
    m_infoView.saveScrollPosition();
    m_infoView.clear();

    CStringUtf8 mixedGameName;
    if (m_helper.tableInfo().m_tour != 0)
    {
        const Poker::CTournamentInfoEx tournament = m_helper.getTournamentInfo();
        // A record with id 0 writes no lines and leaves the mixed game name empty, so the view
        // stays blank.
        if (tournament.m_id != 0)
        {
            appendTournamentLines(tournament);
            mixedGameName = tournament.m_mixedGameTypeName;
        }
    }
    else
    {
        mixedGameName = m_helper.tableInfo().m_mixedGameTypeName;
        appendCashLines();
    }
    if (!mixedGameName.empty())
        appendMixedGames(mixedGameName);

    m_infoView.restoreScrollPosition();
}

void CTableInfoTextBuilder::appendTournamentLines(const Poker::CTournamentInfoEx& tournament)
{
    // The model may be null. The place and additional-time lines then drop out, while both stakes
    // lines are still written, from a default-constructed level block.
    Poker::cdm::CClientDataModel* model = m_helper.dataModel();
    const bool chinese = m_helper.gameParameters().isChineseGame();
    if (tournament.m_state == 'R')
    {
        const Poker::cdm::CTournamentStateBlock level =
            model != nullptr ? model->tournaments().getTournamentStateBlock(tournament.m_id)
                             : Poker::cdm::CTournamentStateBlock();
        appendLine(m_texts.getStringWithArg(
            chinese ? "dlg.table.info.tourn-curr-unit-cost" : "dlg.table.info.tourn-curr-stakes",
            stakesText(level.currentBlind, level.currentBigBlind, level.currentAnte)));

        const auto& state = m_helper.gameState();
        if (model != nullptr && state != nullptr && state->clientIdx != kInfoTextBuilderNoSeat)
        {
            const Poker::cdm::CPlayerTournamentSummary status =
                model->getPlayerTournamentStatus(tournament.m_id, m_helper.playerEntryIdx());
            // The server sends -1 for a place or a count it does not know yet: such a line
            // would read as a huge number.
            if (status.playerPlace > 0 && status.playersLeft > 0)
                appendLine(zad::base::strFormat(m_texts.getString("dlg.table.info.tourn-curr-place"),
                                                static_cast<unsigned>(status.playerPlace),
                                                static_cast<unsigned>(status.playersLeft)));
        }

        const std::uint32_t additional = model != nullptr ? model->additionalTime() : 0;
        if (additional != 0)
            appendLine(zad::base::strFormat(m_texts.getString("common-string.table.additional-time"),
                                            static_cast<unsigned>(additional)));

        // levelTime counts from receivedAt, not from now: a block received 40 seconds ago with a
        // levelTime of 100 gives 60 seconds to the next level.
        const std::int32_t toNextLevel =
            secondsUntil(level.receivedAt, level.levelTime, zad::base::clock::utcNowSeconds());
        appendLine(m_texts.getStringWithArgs(
            chinese ? "dlg.table.info.tourn-next-level-unit-cost" : "dlg.table.info.tourn-next-level-blinds",
            formatDuration(toNextLevel, m_texts),
            stakesText(level.nextBlind, level.nextBigBlind, level.nextAnte)));
    }
    if (tournament.m_state == 'S')
        appendLine(m_texts.getString("dlg.table.info.tourn-seating"));
    // Written in every state, so a tournament that is neither running ('R') nor seating ('S')
    // shows this line alone.
    appendLine(m_texts.getString("dlg.table.info.tourn-additional-info-is-in-lobby"));
}

void CTableInfoTextBuilder::appendCashLines()
{
    Poker::cdm::CClientDataModel* model = m_helper.dataModel();
    const std::uint32_t additional = model != nullptr ? model->additionalTime() : 0;
    // The try spans the loop as well as the loading. An exception on a later line ends the text
    // there and keeps the lines already appended.
    try
    {
        CStringUtf8 marker;
        const std::vector<CStringUtf8> lines =
            m_resLoader.loadTextLines("/texts/text[type=table-info]", marker);
        for (const CStringUtf8& line : lines)
        {
            CStringUtf8 text = line;
            text.append("\n");
            // With an empty marker no line counts as one about the additional time, so all of them
            // are shown unchanged, even when that time is 0.
            if (!marker.empty() && contains(text, marker))
            {
                // A line about the additional time says nothing while there is none.
                if (additional == 0)
                    continue;
                CStringUtf8 value;
                zad::base::uintToString(value, additional);
                text = replaceFirst(text, marker, value);
            }
            // The line feed was added above, so this goes straight to the view; appendLine would
            // add a second one.
            m_infoView.appendText(text);
        }
    }
    catch (const std::exception&)
    {
        // A skin without the text (or its file) has no cash table information.
    }
}

void CTableInfoTextBuilder::appendMixedGames(const CStringUtf8& name)
{
    Poker::cdm::CClientDataModel* model = m_helper.dataModel();
    // A copy: the worker thread may load the server's next configuration meanwhile.
    const CMixedGamesConfig config =
        model != nullptr ? model->miniConfig().get(&CMiniConfigValues::mixedGames) : CMixedGamesConfig();
    appendLine(m_texts.getStringWithArg("dlg.table.info.mixed-game-type-list-title", name));
    // Asked once for the whole list. A skin without this string gets the built-in pattern, which
    // turns the texts A and B into "  - A B".
    const bool skinFormat = m_texts.hasString("dlg.table.info.mixed-game-type");
    // Switched on after the title and off again after the loop, so that the games alone are in
    // italics.
    m_infoView.setItalic(true);
    for (const CMixedGameItem& game : config.games(name))
    {
        const CStringUtf8 gameText = ::GameType.item(game.gameType).text;
        const CStringUtf8 potText = ::PotType.item(game.potType).text;
        appendLine(skinFormat ? m_texts.getStringWithArgs("dlg.table.info.mixed-game-type", gameText, potText)
                              : zad::base::strFormat(CStringUtf8("  - %1 %2"), gameText, potText));
    }
    m_infoView.setItalic(false);
}

// Either condition is enough for the ante-only form: an ante type of 'D' in the table info, or
// game type 'K' in the game parameters. The current and the next level both pass through here, so
// their stakes are formatted alike.
CStringUtf8 CTableInfoTextBuilder::stakesText(std::int64_t first, std::int64_t second,
                                              std::int64_t ante) const
{
    const std::int32_t gameType = m_helper.gameParameters().gameType();
    const bool anteOnly = m_helper.tableInfo().m_gameAnteType == 'D' || gameType == 'K';
    return tournamentLevelStakesText(first, second, ante, m_helper.gameParameters().isChineseGame(), anteOnly,
                                     m_texts);
}

// Works on a copy because the line feed must not reach the caller's text.
void CTableInfoTextBuilder::appendLine(const CStringUtf8& text)
{
    CStringUtf8 line = text;
    line.append("\n");
    m_infoView.appendText(line);
}

}  // namespace Poker::utils
