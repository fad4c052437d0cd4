/*
 * Answers account requests on the lobby by rules that `install` hands to the room, keeping what
 * players send in maps in memory. A login goes through `loginRefusal` first, and the name it
 * refuses is what a later ChangePassword on the same connection falls back on. Changed addresses
 * are stored by player number and come back to the client when `writeAddress` copies them into a
 * details message. One mutex guards the maps, the guest counter and the two account flags, and the
 * handlers release it before they log or call the room's callbacks.
 */
#include "devtools/local_room/account_desk.h"

#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "devtools/local_room/refusal_text.h"
#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

namespace
{

using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;

// The request's id goes into `srcMsgId`, which ties the answer to the request it belongs to. Both
// codes are passed to `setField` as decimal text, so an extended code of -1 is handed over as
// "-1".
std::unique_ptr<Poker::CMessage> result(std::uint32_t requestId, const RoomResult& value)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    GameRoom::setField(*message, "resultCode", std::to_string(value.code));
    GameRoom::setField(*message, "resultCodeExt", std::to_string(value.extendedCode));
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(resultText(value.code, value.text).c_str());
    return message;
}

// A braced list would copy its elements, which a `unique_ptr` does not allow, so the one message
// is moved in.
std::vector<std::unique_ptr<Poker::CMessage>> only(std::unique_ptr<Poker::CMessage> message)
{
    std::vector<std::unique_ptr<Poker::CMessage>> out;
    out.push_back(std::move(message));
    return out;
}

// A zip code the post could read: letters, digits, spaces and hyphens, with a letter or a digit;
// none at all is left to the client's own check.
bool readableZipCode(const std::string& zip)
{
    // Tells "12-345" (accepted) from "--" (refused): both hold allowed characters only, but the
    // second never sets this flag. "12_345" is refused at the underscore, and so is any accented
    // letter, whose bytes lie outside the three ranges.
    bool alphanumeric = false;
    for (const char c : zip)
    {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != ' ' && c != '-')
            return false;
        alphanumeric = alphanumeric || letterOrDigit;
    }
    return zip.empty() || alphanumeric;
}

}  // namespace

std::optional<RoomResult> CAccountDesk::loginRefusal(std::size_t connection, const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (name == kExpiredName && !m_expiredChanged)
    {
        m_refusedLogins[connection] = name;
        return RoomResult{15, -1, "The password of this account has expired: choose a new one."};
    }
    if (name == kInactiveName && !m_inactiveActivated)
    {
        m_refusedLogins[connection] = name;
        return RoomResult{7, -1, "This account is not activated yet."};
    }
    // A login the desk lets through clears the connection's earlier refusal. Otherwise a
    // ChangePassword sent there with nobody logged in would still act for the old name.
    m_refusedLogins.erase(connection);
    return std::nullopt;
}

void CAccountDesk::writeAddress(std::uint32_t player, Poker::CMessage& details) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looked up before the address, because the return below leaves early for a player who has
    // sent an e-mail address but no postal one.
    const auto email = m_emails.find(player);
    if (email != m_emails.end())
        GameRoom::setField(details, "eMail", email->second);
    const auto found = m_addresses.find(player);
    if (found == m_addresses.end())
        return;
    const Address& a = found->second;
    // The pairs point into the stored address instead of copying it, which holds only while the
    // lock is kept. The stored `lastName` is written under the details' name for it, `familyName`.
    const std::pair<const char*, const std::string*> fields[] = {
        {"firstName", &a.firstName}, {"familyName", &a.lastName}, {"address", &a.address},
        {"city", &a.city},           {"zipCode", &a.zipCode},     {"state", &a.state},
        {"phoneNumber", &a.phoneNumber}, {"countryId", &a.countryId}};
    for (const auto& [name, value] : fields)
        GameRoom::setField(details, name, *value);
}

// The handlers keep `this` and their own copies of the callbacks, so the desk must outlive the
// rules it adds to the room.
void CAccountDesk::install(GameRoom& room, std::function<std::uint32_t(std::size_t connection)> playerOf,
                           std::function<std::string(std::uint32_t player)> nameOf,
                           std::function<std::unique_ptr<Poker::CMessage>(const std::string& name)> detailsOf)
{
    // Read once here: a later change of `answerMs` does not reach rules already added.
    const int late = answerMs;
    const auto addRule = [&room, late](RoomRule& rule) {
        rule.delayMs = late;
        room.addRule(std::move(rule));
    };
    // The social sign-in's guest: registered without a session, under a nick of the room's.
    addRule(RoomRule::on("Register").at("lobby").withReplies([this](const RoomMessage& request) {
        if (request.field("nickName") != "guest")
        {
            roomLog("Register refused: only the guest registers here");
            return only(result(request.id, {1, -1, "Only guests register here."}));
        }
        // The number is copied out under the lock, so the log line and the answer name the same
        // guest even when two register at once. The first one is guest1.
        std::uint32_t number = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            number = ++m_guests;
        }
        roomLog("guest" + std::to_string(number) + " registered");
        return only(result(request.id, {0, -1, "Registered guest" + std::to_string(number)}));
    }));
    // A player logged in, or one whose login was just refused for an expired password.
    addRule(RoomRule::on("ChangePassword").at("lobby").withReplies([this, playerOf, nameOf](const RoomMessage& request) {
        // The callbacks are called before the mutex is taken. It is not recursive, so a callback
        // that came back into the desk would lock it twice.
        const std::uint32_t player = playerOf(request.connection);
        std::string name = player != 0 ? nameOf(player) : std::string();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The logged-in player's name wins; the refused login counts only when there is none.
            // If neither exists, the name stays empty and the request is refused below.
            if (name.empty())
            {
                const auto refused = m_refusedLogins.find(request.connection);
                if (refused != m_refusedLogins.end())
                    name = refused->second;
            }
            if (name == kExpiredName)
                m_expiredChanged = true;
        }
        if (name.empty())
            return only(result(request.id, {1, -1, "Log in first."}));
        if (request.message->valueHolder<zad::base::CStringUtf8>("newPassword").value().empty())
            return only(result(request.id, {1, -1, "The new password is empty."}));
        roomLog("password of \"" + name + "\" changed");
        return only(result(request.id, {0, -1, ""}));
    }));
    addRule(
        RoomRule::on("ChangeMailingAddress").at("lobby").withReplies([this, playerOf, nameOf, detailsOf](const RoomMessage& request) {
            const std::uint32_t player = playerOf(request.connection);
            if (player == 0)
                return only(result(request.id, {1, -1, "Log in first."}));
            // Checked before anything is stored, so a refused request leaves the player's previous
            // address as it was.
            if (!readableZipCode(request.field("zipCode")))
                return only(result(request.id, {1, -1,
                                                "A zip code takes letters, digits, spaces and hyphens only. Correct the "
                                                "zip code and send the address again."}));
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Creates the record at the first change. Later ones overwrite every field, so a
                // field sent empty clears the earlier value.
                Address& a = m_addresses[player];
                a.firstName = request.field("firstName");
                a.lastName = request.field("lastName");
                a.address = request.field("address");
                a.city = request.field("city");
                a.zipCode = request.field("zipCode");
                // An empty country is kept as "0", so `writeAddress` never passes an empty text
                // for `countryId`.
                a.countryId = request.field("countryId").empty() ? "0" : request.field("countryId");
                a.state = request.field("state");
                a.phoneNumber = request.field("phoneNumber");
            }
            const std::string name = nameOf(player);
            roomLog("mailing address of \"" + name + "\" changed");
            // The details carry the address back, so that the client's account shows it.
            std::vector<std::unique_ptr<Poker::CMessage>> out;
            // Built after the lock is released and the address stored: `detailsOf` can then reach
            // `writeAddress`, which takes the same mutex, and find the new values. The details go
            // ahead of the result in the reply. A player without a name gets the result alone.
            if (!name.empty())
                out.push_back(detailsOf(name));
            out.push_back(result(request.id, {0, -1, ""}));
            return out;
        }));
    addRule(RoomRule::on("ChangeEMail").at("lobby").withReplies([this, playerOf, nameOf, detailsOf](const RoomMessage& request) {
        const std::uint32_t player = playerOf(request.connection);
        if (player == 0)
            return only(result(request.id, {1, -1, "Log in first."}));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Kept apart from the postal address, so changing one leaves the other alone; the last
            // one sent wins.
            m_emails[player] = request.field("eMail");
        }
        const std::string name = nameOf(player);
        roomLog("e-mail address of \"" + name + "\" changed");
        std::vector<std::unique_ptr<Poker::CMessage>> out;
        if (!name.empty())
            out.push_back(detailsOf(name));
        out.push_back(result(request.id, {0, -1, ""}));
        return out;
    }));
    addRule(RoomRule::on("ActivateAccountByNick").at("lobby").withReplies([this](const RoomMessage& request) {
        const std::string nick = request.field("nick");
        // Starts as a success; the checks below replace it, and only the branch that passes both
        // sets the flag.
        RoomResult answer{0, -1, ""};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::string code(request.message->valueHolder<zad::base::CStringUtf8>("activationCode").value().c_str());
            // The name is checked before the code, so a second activation of the same account gets
            // this answer even with the right code.
            if (nick != kInactiveName || m_inactiveActivated)
                answer = {1, -1, "There is no account waiting for activation under this name."};
            else if (code != kActivationCode)
                answer = {1, -1, "The activation code is wrong."};
            else
                m_inactiveActivated = true;
        }
        roomLog("activation of \"" + nick + "\"" + (answer.code == 0 ? std::string() : " refused: " + answer.text));
        return only(result(request.id, answer));
    }));
    // Captures nothing, since no state of the desk is read or changed: any nick gets result 0.
    addRule(RoomRule::on("ResendActivationCode").at("lobby").withReplies([](const RoomMessage& request) {
        roomLog("activation code of \"" + request.field("nick") + "\" sent again");
        return only(result(request.id, {0, -1, ""}));
    }));
}

}  // namespace zad::localroom
