#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zad::test
{
class GameRoom;
}

namespace zad::localroom
{

// A player the room knows by nickname: the logged-in players and the scripted ones at its tables.
struct KnownPlayer
{
    std::uint32_t id = 0;
    std::string nick;
};

// The room's real money moved between players: the nickname search of the transfer dialog
// (GetPlayersByPartOfNick, a part of the nickname in any letter case, at most kMaxFound players)
// and RequestMoneyTransferToPlayer from the asking player's real-money balance to a player the
// room knows, kept while the room runs. Every transfer or refusal is one line of the room's log.
class CMoneyTransfers
{
public:
    static constexpr std::size_t kMaxFound = 20;
    // A refusal is a failed Result with the reason as its text (no such recipient, more than the
    // balance, to oneself, a bad amount or money type), which the client shows as it stands. The
    // other codes of a lobby Result speak of the session (2 is an accepted login, 3 to 5 end it).
    static constexpr std::int32_t kRefused = 1;
    static constexpr const char* kUnknownRecipientText = "There is no player with the nickname %1.";
    static constexpr const char* kNotEnoughMoneyText = "Your balance is too small for this transfer.";
    static constexpr const char* kToYourselfText = "You cannot transfer money to yourself.";
    static constexpr const char* kBadTransferText = "Only a positive amount of real money can be transferred.";

    // `startBalance`: every player's real money at login, in minor units.
    explicit CMoneyTransfers(std::int64_t startBalance) : m_startBalance(startBalance) {}

    // `playerOf` names the player of a lobby connection (0: none); `players` lists who the room
    // knows. Neither is called under this desk's lock.
    void install(zad::test::GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf,
                 std::function<std::vector<KnownPlayer>()> players);

    // What the player received less what he sent.
    std::int64_t moved(std::uint32_t player) const;
    std::int64_t balance(std::uint32_t player) const { return m_startBalance + moved(player); }

private:
    std::int64_t m_startBalance;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, std::int64_t> m_moved;
};

}  // namespace zad::localroom
