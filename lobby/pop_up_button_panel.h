#pragma once

namespace Poker::forms
{

// What a window asks of a button panel that opens a pop-up (the lobby's language and info
// buttons): the open pop-up closes without applying anything. The button panels implement it
// beside their panel base; the lobby finds it with a cast. GUI thread only.
class IPopUpButtonPanel
{
public:
    // True when a pop-up was open.
    virtual bool hideSelectionPanel() = 0;

protected:
    ~IPopUpButtonPanel() = default;
};

}  // namespace Poker::forms
