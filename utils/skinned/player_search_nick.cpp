/*
 * Keeps one nick text, created empty on the first call.
 */
#include "utils/skinned/player_search_nick.h"

namespace Poker::utils
{

zad::base::CStringUtf8& playerSearchNick()
{
    static zad::base::CStringUtf8 nick;
    return nick;
}

}  // namespace Poker::utils
