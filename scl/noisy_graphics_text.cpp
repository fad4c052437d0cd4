#include "scl/noisy_graphics_text.h"

namespace Poker::scl
{

INoisyGraphicsText::~INoisyGraphicsText() = default;

}  // namespace Poker::scl
