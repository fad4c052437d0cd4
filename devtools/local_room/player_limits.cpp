/*
 * Two lobby rules share one store of limits: the first looks a record up and sends it back, the
 * second changes it and answers with a Result. Each turns the connection into a player and refuses
 * when there is none. The store's lock is held only while a record is read or changed, and the
 * reply is built after it. The records are in memory alone and go when the rules that hold the
 * store go.
 */
#include "devtools/local_room/player_limits.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "devtools/local_room/refusal_text.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/player_limits_info.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

namespace
{

using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using LimitsHolder = Poker::CSelfHolder<Poker::CPlayerLimitsInfo>;

// The longest self-exclusion the room takes, in hours (ten years).
constexpr std::int64_t kMaxExclusionHours = 87600;

struct Store
{
    std::mutex mutex;
    // Keyed by player and money type, so one player's limits for two money types are changed
    // independently.
    std::map<std::pair<std::uint32_t, std::int32_t>, Poker::CPlayerLimitsInfo> limits;
};

// A refusal's text passes through resultText, which makes a sentence of it: "not logged in" with
// code 1 goes out as "Not logged in."
std::unique_ptr<Poker::CMessage> result(std::uint32_t requestId, int code, const char* text)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(code));
    GameRoom::setField(*message, "resultCodeExt", "-1");
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(resultText(code, text).c_str());
    return message;
}

// A number field as the room heard it; 0 when it does not read.
std::int64_t number(const RoomMessage& request, const char* name)
{
    try
    {
        return std::stoll(request.field(name));
    }
    catch (const std::exception&)
    {
        // Both text that is no number and a number too large for 64 bits end here. An operation
        // read as 0 matches no case in apply and is refused.
        return 0;
    }
}

// The change applied as the room's server does; false for what it refuses.
bool apply(Poker::CPlayerLimitsInfo& limits, std::int32_t operation, bool active, std::int64_t value)
{
    // This check comes before the switch, so a negative value is refused even when the limit is
    // being turned off.
    if (value < 0)
        return false;
    // Turning a limit off also clears its amount, whatever value came with the request.
    const std::int64_t amount = active ? value : 0;
    switch (operation)
    {
    case 1:
    {
        // The bound also keeps the seconds within 32 bits for the cast below: 87600 hours are
        // 315360000 seconds.
        if (active && value > kMaxExclusionHours)
            return false;
        limits.m_selfExcludeActive = active;
        if (active)
        {
            // The end is counted from the stored start, not from a second clock reading, so the
            // two differ by exactly the hours asked for.
            limits.m_selfExcludeStartDate = zad::base::utcNowAsString();
            limits.m_selfExcludeEndDate =
                zad::base::addSeconds(limits.m_selfExcludeStartDate, static_cast<std::int32_t>(value * 3600));
        }
        else
            limits.m_selfExcludeStartDate = limits.m_selfExcludeEndDate = zad::base::zeroDateTime();
        return true;
    }
    case 3:
        // One request sets both low bet limits, so they always change together.
        limits.m_lowBetLimitNLPLActive = limits.m_lowBetLimitFLActive = active;
        limits.m_lowBetLimitNLPLAmount = limits.m_lowBetLimitFLAmount = amount;
        return true;
    case 4:
        limits.m_mttBuyinLimitActive = active;
        limits.m_mttBuyinLimitAmount = amount;
        return true;
    case 5:
        limits.m_sngBuyinLimitActive = active;
        limits.m_sngBuyinLimitAmount = amount;
        return true;
    case 6:
        limits.m_weeklyDepositLimitActive = active;
        limits.m_weeklyDepositLimitAmount = amount;
        return true;
    default:
        return false;
    }
}

}  // namespace

void installPlayerLimits(GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf)
{
    // Both rules capture this pointer, which keeps the store alive after the function returns.
    auto store = std::make_shared<Store>();
    room.addRule(RoomRule::on("GetPlayerLimits").at("lobby").withReplies([store, playerOf](const RoomMessage& request) {
        std::vector<std::unique_ptr<Poker::CMessage>> out;
        const std::uint32_t player = playerOf(request.connection);
        const std::int32_t moneyType = static_cast<std::int32_t>(number(request, "moneyType"));
        if (player == 0)
        {
            out.push_back(result(request.id, 1, "not logged in"));
            return out;
        }
        Poker::CPlayerLimitsInfo limits;
        {
            // find adds no record for a player who only asks; the default-made limits then go out
            // as they are.
            std::lock_guard<std::mutex> lock(store->mutex);
            const auto found = store->limits.find({player, moneyType});
            if (found != store->limits.end())
                limits = found->second;
        }
        // apply never sets these two, so they are filled in on every reply.
        limits.m_playerId = player;
        limits.m_moneyType = moneyType;
        auto reply = GameRoom::create("PlayerLimits");
        reply->uintHolder("srcMsgId").setValue(request.id);
        reply->holderAs<LimitsHolder>("playerLimits").setValue(limits);
        GameRoom::setField(*reply, "moneyType", std::to_string(moneyType));
        out.push_back(std::move(reply));
        return out;
    }));
    room.addRule(
        RoomRule::on("ClientChangePlayerLimits").at("lobby").withReplies([store, playerOf](const RoomMessage& request) {
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            const std::uint32_t player = playerOf(request.connection);
            if (player == 0)
            {
                out.push_back(result(request.id, 1, "not logged in"));
                return out;
            }
            const auto operation = static_cast<std::int32_t>(number(request, "operation"));
            const bool active = number(request, "active") != 0;
            const std::int64_t value = number(request, "value");
            const auto moneyType = static_cast<std::int32_t>(number(request, "moneyType"));
            bool applied = false;
            {
                std::lock_guard<std::mutex> lock(store->mutex);
                // The change is made on a copy and written back only when accepted. The lock spans
                // both steps, so two changes at once cannot lose one another.
                Poker::CPlayerLimitsInfo changed = store->limits[{player, moneyType}];
                applied = apply(changed, operation, active, value);
                if (applied)
                    store->limits[{player, moneyType}] = changed;
            }
            out.push_back(applied ? result(request.id, 0, "") : result(request.id, 1, "limit change refused"));
            return out;
        }));
}

}  // namespace zad::localroom
