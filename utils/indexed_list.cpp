/*
 * Holds the one shared style that styleFor returns by reference for unstyled ids.
 */
#include "utils/indexed_list.h"

namespace Poker
{

const utils::CSkinTextStyle& defaultRowStyle()
{
    static const utils::CSkinTextStyle style;
    return style;
}

}  // namespace Poker
