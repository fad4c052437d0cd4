#pragma once

#include <cstdint>
#include <vector>

namespace Poker::forms
{

// The prize draw of a Spin&Go table as its slot machine shows it: the prize drawn and the prizes
// the reel may show.
struct CSpinAndGoSlotMachineDraw
{
    std::int64_t drawnPrize = 0;
    std::vector<std::int64_t> values;
};

// The Spin&Go prize slot machine, a panel over a table window: the window tells it apart from its
// other open panels by this interface, stops its spin when the player presses elsewhere, and
// draws its Spin&Go table again once it closes. The panel itself comes from the table forms
// (ITableForms::makeSpinAndGoSlotMachinePanel). GUI thread.
class ISpinAndGoSlotMachinePanel
{
public:
    virtual ~ISpinAndGoSlotMachinePanel() = default;
    // The reel starts turning, or comes to rest on the drawn prize at once.
    virtual void start() = 0;
    virtual void stop() = 0;
};

}  // namespace Poker::forms
