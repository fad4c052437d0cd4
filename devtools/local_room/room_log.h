#pragma once

#include <string>

namespace zad::localroom
{

// One line of the room's log on standard error, stamped with the time; odd bytes are escaped.
// Thread-safe. Passwords never reach it: the room logs names, ids and message types only.
void roomLog(const std::string& line);

}  // namespace zad::localroom
