/*
 * Answers a lobby player's questions about past hands and tournaments from the hand archive, and
 * writes the HTML page for a single hand. Three rules are added to the room; each reads its fields
 * from the request, asks `playerOf` who is on the connection and passes that player to the
 * archive. The first two hand back the archive's message as it is. The report rule searches the
 * player's hands for the number, then has gameReportPage build the page and wraps it in a reply.
 */
#include "devtools/local_room/hands_history_rules.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cards_text.h"
#include "protocol/records/hand_history_rec.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"

namespace zad::localroom
{

namespace
{

// A number field of the request; a missing or unreadable one reads 0.
std::uint32_t uintOf(const zad::test::RoomMessage& request, const char* name)
{
    const std::string text = request.field(name);
    // Ten digits at most keep std::stoull from overflowing and throwing; signs, spaces and letters
    // are turned away by the digit check.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const unsigned long long value = std::stoull(text);
    // Ten digits can still exceed 32 bits: 4294967295 is kept, 4294967296 reads 0.
    return value > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(value);
}

std::string text(const zad::base::CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

}  // namespace

std::string escapeHtml(const std::string& raw)
{
    // Goes over the raw text once, character by character, so the ampersands it writes itself are
    // not escaped again. Escaping a text twice would show the references to the reader, so callers
    // do it once, where the text enters the page.
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string gameReportPage(std::uint32_t gameId, const Poker::CHandHistoryRec* hand,
                           const std::vector<std::string>& actions)
{
    const std::string id = std::to_string(gameId);
    std::string page = "<html><head><meta charset=\"utf-8\"><title>Hand #" + id + "</title></head><body>";
    page += "<h3>Hand #" + id + "</h3>";
    // Ends here for an unknown hand, so the code below can use `hand` without further checks;
    // `actions` is then ignored.
    if (hand == nullptr)
        return page + "<p>This hand is not known here.</p></body></html>";
    std::string winners;
    // Names are escaped one at a time and then joined, which makes `winners` finished HTML that
    // goes into its row unchanged.
    for (const zad::base::CStringUtf8& winner : hand->m_winners)
        winners += (winners.empty() ? "" : ", ") + escapeHtml(text(winner));
    // Values in `rows` are already HTML, since the loop that writes the table does not escape
    // them; a new row with free text has to escape it here. The names are kept as bare pointers,
    // so they should be string literals.
    std::vector<std::pair<const char*, std::string>> rows = {
        {"Table", escapeHtml(text(hand->m_tableName))},
        {"Started", escapeHtml(text(hand->m_gameStart))},
        {"Ended", escapeHtml(text(hand->m_gameEnd))},
    };
    // What the kept hand tells: the asking player's cards, the board and winners where known.
    if (!hand->m_handCards.cards().empty())
        rows.emplace_back("Your cards", escapeHtml(text(Poker::cardsText(hand->m_handCards.cards()))));
    if (!hand->m_tableCards.cards().empty())
        rows.emplace_back("Board", escapeHtml(text(Poker::cardsText(hand->m_tableCards.cards()))));
    // Shown for any known hand, unlike the cards, result and winners, whose rows are left out when
    // empty. Being a number, it needs no escaping.
    rows.emplace_back("Pot", std::to_string(hand->m_playerPot));
    if (!hand->m_result.empty())
        rows.emplace_back("Your result", escapeHtml(text(hand->m_result)));
    if (!winners.empty())
        rows.emplace_back("Winners", winners);
    page += "<table>";
    for (const auto& [name, value] : rows)
        page += std::string("<tr><th>") + name + "</th><td>" + value + "</td></tr>";
    page += "</table>";
    if (!actions.empty())
    {
        page += "<h4>Actions</h4><ol>";
        for (const std::string& line : actions)
            page += "<li>" + escapeHtml(line) + "</li>";
        page += "</ol>";
    }
    return page + "</body></html>";
}

void installPlayerHandsHistory(zad::test::GameRoom& room, const zad::test::HandArchive& archive,
                               std::function<std::uint32_t(std::size_t connection)> playerOf,
                               std::uint32_t sitAndGoId)
{
    using zad::test::RoomMessage;
    using zad::test::RoomRule;
    // The rules capture this pointer, not a copy, so the archive has to outlive the room's use of
    // them. `playerOf` is copied into each rule.
    const zad::test::HandArchive* kept = &archive;
    // A missing table id reads 0 and matches as well; a request naming a table falls through to
    // other rules.
    room.addRule(RoomRule::on("GetHandsHistory", [](const RoomMessage& request) { return uintOf(request, "tableId") == 0; })
                     .at("lobby")
                     .withReply([kept, playerOf](const RoomMessage& request) {
                         return kept->playerHandsHistory(request.id, playerOf(request.connection),
                                                         uintOf(request, "tournamentId"), request.field("dateFrom"),
                                                         request.field("dateTo"));
                     }));
    room.addRule(RoomRule::on("HistoryPlayerInTournamentReqest")
                     .at("lobby")
                     .withReply([kept, playerOf, sitAndGoId](const RoomMessage& request) {
                         return kept->playerTournaments(
                             request.id, playerOf(request.connection), request.field("dateFrom"),
                             request.field("dateTo"),
                             [sitAndGoId](std::uint32_t id) { return id == sitAndGoId ? 'G' : 'S'; });
                     }));
    // The report of any kept hand, by its number, as the asking player saw it (every table).
    room.addRule(RoomRule::on("GetGameReport").at("lobby").withReply([kept, playerOf](const RoomMessage& request) {
        // A missing or unreadable number becomes 0, which the search below refuses to match, so
        // the player gets the page for an unknown hand.
        const std::uint32_t gameId = uintOf(request, "gameId");
        // Asked for on behalf of the requesting player, so the rows are that player's view.
        // `found` points at one of them, so `all` has to live until the page is built.
        const std::unique_ptr<Poker::CMessage> all = kept->handsHistory(0, 0, playerOf(request.connection));
        const Poker::CHandHistoryRec* found = nullptr;
        for (const Poker::CHandHistoryRec& row :
             all->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").values())
            if (row.m_gameId == gameId && gameId != 0)
                found = &row;
        auto reply = zad::test::GameRoom::create("GameReport");
        reply->uintHolder("srcMsgId").setValue(request.id);
        // The actions are fetched only for a hand found among the player's own rows; otherwise the
        // page gets an empty list.
        const std::string page =
            gameReportPage(gameId, found, found != nullptr ? kept->actions(gameId, playerOf(request.connection))
                                                           : std::vector<std::string>());
        reply->valueHolder<zad::base::CStringUtf8>("html").setValue(zad::base::CStringUtf8(page.c_str(), page.size()));
        return reply;
    }));
}

}  // namespace zad::localroom
