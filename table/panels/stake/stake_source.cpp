/*
 * Defines both interfaces' virtual destructors out of line; the destructors of implementing
 * classes call them.
 */
#include "table/panels/stake/stake_source.h"

namespace Poker::forms
{

IStakeSource::~IStakeSource() = default;

}  // namespace Poker::forms

#include "table/panels/stake/stake_controls_owner.h"

namespace Poker::forms
{

IStakeControlsOwner::~IStakeControlsOwner() = default;

}  // namespace Poker::forms
