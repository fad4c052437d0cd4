/*
 * Draws a random password for a guest account and cuts the guest's nick out of a registration
 * reply, in two independent functions.
 */
#include "web/oauth_sign_in.h"

#include <QRandomGenerator>

#include <algorithm>
#include <string>

namespace Poker::forms
{

using zad::base::CStringUtf8;

CStringUtf8 makeGuestPassword(std::uint32_t maxPasswordLength)
{
    constexpr std::uint32_t kLength = 16;
    // Limit 0 gives 16 letters, 8 gives 8 and 40 gives 16.
    const std::uint32_t length = maxPasswordLength == 0 ? kLength : std::min(kLength, maxPasswordLength);
    std::string password;
    for (std::uint32_t i = 0; i < length; ++i)
        password.push_back(static_cast<char>('A' + QRandomGenerator::system()->bounded(26)));
    return CStringUtf8(password.data(), password.size());
}

std::optional<CStringUtf8> guestNickOfReply(const CStringUtf8& text)
{
    const std::string reply(text.c_str(), text.size());
    const std::size_t space = reply.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    // Later spaces stay: "ok Big Fish" gives "Big Fish". A reply that ends at its first space
    // gives an empty nick, not nullopt.
    const std::string nick = reply.substr(space + 1);
    return CStringUtf8(nick.data(), nick.size());
}

}  // namespace Poker::forms
