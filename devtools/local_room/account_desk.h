#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace Poker
{
class CMessage;
}

namespace zad::test
{
class GameRoom;
struct RoomResult;
}  // namespace zad::test

namespace zad::localroom
{

// The lobby's account desk: password changes, postal addresses and the activation of a new
// account, so that the client's account dialogs work against the room. Two names are special:
// "expired" is refused at login for an expired password (result 15) until it changes its
// password, and "inactive" is refused as not yet activated (result 7) until it is activated with
// the code "123456" (ResendActivationCode is taken and changes nothing). Every other name logs in
// as the room's login rule says. Passwords and codes never reach the room's log. Thread-safe.
class CAccountDesk
{
public:
    static constexpr const char* kExpiredName = "expired";
    static constexpr const char* kInactiveName = "inactive";
    static constexpr const char* kActivationCode = "123456";

    // Every answer of the desk goes out this much after its request (a slow room); set before
    // install.
    int answerMs = 0;

    // The refusal of a login of `name` on that lobby connection, if the desk refuses it; the
    // name is kept as the connection's refused login, which a following ChangePassword names.
    std::optional<zad::test::RoomResult> loginRefusal(std::size_t connection, const std::string& name);
    // The address (and e-mail address) the player last sent, written into the player's details.
    void writeAddress(std::uint32_t player, Poker::CMessage& details) const;

    // The lobby's rules for ChangePassword, ChangeMailingAddress, ChangeEMail, ActivateAccountByNick,
    // ResendActivationCode and the guest's Register (nick "guest": "Registered guestN", each
    // time another N; any other nick is refused). `playerOf` names the logged-in player of a lobby connection (0:
    // nobody), `nameOf` that player's login name, `detailsOf` the player's details as the room
    // sends them (the address changes come back in them).
    void install(zad::test::GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf,
                 std::function<std::string(std::uint32_t player)> nameOf,
                 std::function<std::unique_ptr<Poker::CMessage>(const std::string& name)> detailsOf);

private:
    struct Address
    {
        std::string firstName, lastName, address, city, zipCode, state, phoneNumber;
        std::string countryId;
    };

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, Address> m_addresses;
    // The e-mail address each player last sent (ChangeEMail).
    std::map<std::uint32_t, std::string> m_emails;
    std::map<std::size_t, std::string> m_refusedLogins;
    bool m_expiredChanged = false;
    std::uint32_t m_guests = 0;
    bool m_inactiveActivated = false;
};

}  // namespace zad::localroom
