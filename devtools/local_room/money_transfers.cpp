/*
 * Two rules are installed on the room, one answering a nickname search and one moving money
 * between players. Both get their player list from the callbacks passed to install, and each
 * builds a single reply that carries the id of its request in srcMsgId. A transfer passes through
 * a chain of checks that either fills a refusal text or books the amount, and that text then
 * decides the result code. The bookings are net differences from a common start balance, guarded
 * by one mutex, and moved() reads them under the same mutex.
 */
#include "devtools/local_room/money_transfers.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "devtools/local_room/refusal_text.h"
#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_info_light.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

namespace
{

std::string lowered(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::unique_ptr<Poker::CMessage> result(std::uint32_t requestId, std::int32_t code, const std::string& text)
{
    auto reply = zad::test::GameRoom::create("Result");
    reply->uintHolder("srcMsgId").setValue(requestId);
    reply->valueHolder<int>("resultCode").setValue(code);
    reply->valueHolder<int>("resultCodeExt").setValue(-1);
    zad::test::GameRoom::setField(*reply, "text", resultText(code, text));
    return reply;
}

}  // namespace

// A player without an entry counts as 0, so balance() gives the plain start balance. This takes
// m_mutex, which is not recursive: code already holding the lock must read m_moved directly
// instead of calling moved() or balance().
std::int64_t CMoneyTransfers::moved(std::uint32_t player) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_moved.find(player);
    return found != m_moved.end() ? found->second : 0;
}

// The callbacks are copied into the rules, but the transfer rule also captures this, so the object
// must stay alive for as long as the room can run that rule.
void CMoneyTransfers::install(zad::test::GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf,
                              std::function<std::vector<KnownPlayer>()> players)
{
    room.addRule(zad::test::RoomRule::on("GetPlayersByPartOfNick").withReplies([players](const zad::test::RoomMessage& request) {
        const std::string pattern = lowered(request.field("pattern"));
        auto reply = zad::test::GameRoom::create("PlayerInfoLightList");
        reply->uintHolder("srcMsgId").setValue(request.id);
        auto& found = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CPlayerInfoLight>::Holder>("players");
        std::size_t count = 0;
        for (const KnownPlayer& known : players())
        {
            if (count == kMaxFound)
                break;
            // An empty pattern has to be excluded explicitly, since find("") succeeds at position
            // 0 and would match every nickname; such a search gets an empty list.
            if (pattern.empty() || lowered(known.nick).find(pattern) == std::string::npos)
                continue;
            Poker::CPlayerInfoLight player;
            player.m_id = known.id;
            player.m_nick = known.nick.c_str();
            found.append(player);
            ++count;
        }
        roomLog("nickname search for \"" + request.field("pattern") + "\": " + std::to_string(count) + " players");
        // The vector is filled with push_back because an initializer list would copy its elements,
        // and unique_ptr cannot be copied.
        std::vector<std::unique_ptr<Poker::CMessage>> out;
        out.push_back(std::move(reply));
        return out;
    }));
    room.addRule(zad::test::RoomRule::on("RequestMoneyTransferToPlayer")
                     .withReplies([this, playerOf, players](const zad::test::RoomMessage& request) {
                         const std::uint32_t sender = playerOf(request.connection);
                         const std::string nick = request.field("playerNick");
                         std::int64_t amount = 0;
                         // std::stoll throws both for text that is no number and for one out of
                         // range. Either ends as 0, which the amount check below refuses.
                         try
                         {
                             amount = std::stoll(request.field("amount"));
                         }
                         catch (const std::exception&)
                         {
                             amount = 0;
                         }
                         std::uint32_t recipient = 0;
                         for (const KnownPlayer& known : players())
                             if (lowered(known.nick) == lowered(nick))
                                 recipient = known.id;
                         // Empty means success: the log line and the result code at the end both
                         // depend on it, so every failing branch must set a text.
                         std::string refusal;
                         std::int64_t left = 0;
                         // std::to_string('R') takes the character as an int, so the field is
                         // compared with "82" and not with the letter.
                         if (sender == 0 || amount <= 0 || request.field("moneyType") != std::to_string('R'))
                             refusal = kBadTransferText;
                         else if (recipient == 0)
                         {
                             refusal = kUnknownRecipientText;
                             // The text must contain "%1": without it find returns npos and
                             // replace throws.
                             refusal.replace(refusal.find("%1"), 2, nick);
                         }
                         else if (recipient == sender)
                             refusal = kToYourselfText;
                         else
                         {
                             // The check and both bookings share one lock, so two requests cannot
                             // spend the same money. With a start balance of 1000 and 300 already
                             // sent, m_moved is -300: an amount of 800 is refused, while 700
                             // passes and leaves 0. operator[] starts a player's first entry at 0.
                             std::lock_guard<std::mutex> lock(m_mutex);
                             if (m_startBalance + m_moved[sender] < amount)
                                 refusal = kNotEnoughMoneyText;
                             else
                             {
                                 m_moved[sender] -= amount;
                                 m_moved[recipient] += amount;
                                 left = m_startBalance + m_moved[sender];
                             }
                         }
                         roomLog("money transfer of " + std::to_string(amount) + " from player " +
                                 std::to_string(sender) + " to \"" + nick + "\": " +
                                 (refusal.empty() ? "done, " + std::to_string(left) + " left" : "refused: " + refusal));
                         std::vector<std::unique_ptr<Poker::CMessage>> out;
                         out.push_back(result(request.id, refusal.empty() ? 0 : kRefused, refusal));
                         return out;
                     }));
}

}  // namespace zad::localroom
