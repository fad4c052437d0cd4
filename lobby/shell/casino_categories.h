#pragma once

#include "base/string_utf8.h"

namespace Poker::forms
{

// What the lobby's casino category tabs tell the casino games page: the selection the player
// picked ("-1" or "all" for every category, else the page's own list text) and the one it holds.
// The web panel implements it; the lobby reaches it through its maker's answer. GUI thread.
class ICasinoCategorySelection
{
public:
    virtual void setSelectedCategories(const zad::base::CStringUtf8& categories) = 0;
    virtual const zad::base::CStringUtf8& selectedCategories() const = 0;

protected:
    ~ICasinoCategorySelection() = default;
};

}  // namespace Poker::forms
