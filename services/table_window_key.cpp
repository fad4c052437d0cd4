#include "services/table_window_key.h"

namespace Poker::gui
{

zad::base::CStringUtf8 makeTableWindowKey(bool fastFold, std::uint32_t tableId, bool replay,
                                          std::uint32_t playerEntryIdx)
{
    zad::base::CStringUtf8 key = zad::base::CStringUtf8::fromUInt32(tableId);
    if (replay)
        key.append("_p");
    key.append("_e");
    if (fastFold)
        key.append("_").append(zad::base::CStringUtf8::fromUInt32(playerEntryIdx).c_str());
    return key;
}

}  // namespace Poker::gui
