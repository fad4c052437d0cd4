#include "devtools/local_room/refusal_text.h"

namespace zad::localroom
{

std::string refusalSentence(std::string text)
{
    if (text.empty())
        return text;
    if (text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    const char last = text.back();
    if (last != '.' && last != '!' && last != '?')
        text.push_back('.');
    return text;
}

std::string resultText(int code, const std::string& text)
{
    // A login's answer (code 2) carries the player's id: a number, never a sentence.
    const bool words = !text.empty() && ((text.front() >= 'a' && text.front() <= 'z') ||
                                         (text.front() >= 'A' && text.front() <= 'Z'));
    return code != 0 && words ? refusalSentence(text) : text;
}

}  // namespace zad::localroom
