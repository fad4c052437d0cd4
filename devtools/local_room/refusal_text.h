#pragma once

#include <string>

namespace zad::localroom
{

// A refusal's text as the client shows it to the player, in a box of its own: a sentence, its
// first letter a capital and a full stop at its end. The room's rules word their refusals short
// ("the seat is taken", "no tournament 12345"); an empty text stays empty.
std::string refusalSentence(std::string text);

// The text a Result of that code carries: refusals (any code but 0, worded) as sentences; the
// text of an accepted request, and a login's player id (code 2), as they are.
std::string resultText(int code, const std::string& text);

}  // namespace zad::localroom
