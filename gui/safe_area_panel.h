#pragma once

namespace Poker::gui
{

// A window embedded in another one that still keeps the screen's safe area clear: a panel whose
// skin node sets "ignore-safe-area". The skin reader shifts its controls by the insets like those
// of a top-level window; any other embedded window is left alone.
class ISafeAreaPanel
{
public:
    virtual ~ISafeAreaPanel() = default;
    virtual bool ignoresSafeArea() const = 0;
};

}  // namespace Poker::gui
