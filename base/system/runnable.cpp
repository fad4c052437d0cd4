/*
 * Gives the runnable interface's virtual destructor its single out-of-line definition.
 */
#include "base/system/runnable.h"

namespace zad::base::system
{

IRunnable::~IRunnable() = default;

}  // namespace zad::base::system
