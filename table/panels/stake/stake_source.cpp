#include "table/panels/stake/stake_source.h"

namespace Poker::forms
{

IStakeSource::~IStakeSource() = default;

}  // namespace Poker::forms
