#pragma once

#include "base/string_utf8.h"

namespace Poker::scl
{

// The style sheets of the thin skinned scroll bars the Widgets back end draws in place of the
// platform's, one per direction. The scroll-bar code fills "%1" with the scroll bar's object
// name, "%2" with the track's colour ("transparent" or a "#" colour) and, vertical only, "%3"
// with the top margin in pixels. The texts stand as the skins were tuned against, odd spaces and
// the "0 px" of the last rule included.
extern const zad::base::CStringUtf8 kHorizontalScrollBarStyle;
extern const zad::base::CStringUtf8 kVerticalScrollBarStyle;

}  // namespace Poker::scl
