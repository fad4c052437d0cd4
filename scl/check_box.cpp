#include "scl/check_box.h"

namespace Poker::scl
{

ICheckBoxEvents::~ICheckBoxEvents() = default;
ICheckBox::~ICheckBox() = default;

}  // namespace Poker::scl
