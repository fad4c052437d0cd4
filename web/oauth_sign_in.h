#pragma once

#include <cstdint>
#include <optional>

#include "base/string_utf8.h"

namespace Poker::forms
{

// The social sign-in dialog's texts as rules: the guest account's password and the nick the room
// gives it. No state; any thread.

// A guest password: capital letters 'A' to 'Z' from the system's random source, 16 of them, or
// the room's largest password length when that is smaller (0 is no limit).
zad::base::CStringUtf8 makeGuestPassword(std::uint32_t maxPasswordLength);

// The nick of a guest registration's answer "word nick": the text after its first space;
// nullopt when the text has no space.
std::optional<zad::base::CStringUtf8> guestNickOfReply(const zad::base::CStringUtf8& text);

}  // namespace Poker::forms
