#include "base/configurable.h"

namespace zad::base::config
{

IConfigurable::~IConfigurable() = default;

IInitializable::~IInitializable() = default;

}  // namespace zad::base::config
