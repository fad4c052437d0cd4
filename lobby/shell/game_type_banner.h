#pragma once

#include "base/string_utf8.h"

namespace Poker::forms
{

// What the lobby tells the banner of a game-type tab: the tab's panel type and the jackpot
// amount in decimal. The web banner panel implements it; the lobby reaches it through its
// maker's answer. GUI thread.
class IGameTypeBanner
{
public:
    virtual void setPanelType(const zad::base::CStringUtf8& type) = 0;
    virtual void setJackPot(const zad::base::CStringUtf8& amount) = 0;

protected:
    ~IGameTypeBanner() = default;
};

}  // namespace Poker::forms
