#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CMessage;
class CHolder;
}

namespace Poker::cc
{

// Reading fields of received messages by name, whatever holder the catalogue gave them: a field
// the message type lacks, or of another kind, reads as absent (false), never as an exception.
const Poker::CHolder* findField(const Poker::CMessage& message, const char* name);
bool readIntField(const Poker::CMessage& message, const char* name, std::int64_t& out);
bool readTextField(const Poker::CMessage& message, const char* name, zad::base::CStringUtf8& out);
// Absent or of another kind: empty text, or 0.
zad::base::CStringUtf8 textField(const Poker::CMessage& message, const char* name);
std::int64_t intField(const Poker::CMessage& message, const char* name, std::int64_t absent = 0);
bool readFundsList(const Poker::CMessage& message, const char* name, std::vector<std::int64_t>& out);

}  // namespace Poker::cc
