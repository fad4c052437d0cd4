#pragma once

#include "base/string_utf8.h"

namespace Poker::scl
{

class IWindow;
class CViewStackController;

// What a view stack knows of one view: the keys of its title, of the back button's text while a
// view above it is on top, and of the right-hand button's text while it is on top. An empty key
// gives the empty text.
struct CViewStackViewInfo
{
    zad::base::CStringUtf8 titleKey;
    zad::base::CStringUtf8 backTitleKey;
    zad::base::CStringUtf8 rightButtonKey;
};

// The before and after notifications of a view stack (panels implement it); every operation has
// an empty default. `info` is null for the single-panel operations.
class IViewStackControllerEvents
{
public:
    virtual ~IViewStackControllerEvents();
    virtual void viewWillAppear(CViewStackController* controller, IWindow* view, CViewStackViewInfo* info,
                                bool animated);
    virtual void viewWillDisappear(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewDidAppear(CViewStackController* controller, IWindow* view, CViewStackViewInfo* info,
                               bool animated);
    virtual void viewDidDisappear(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewWillResize(CViewStackController* controller, IWindow* view, bool animated);
    virtual void viewDidResize(CViewStackController* controller, IWindow* view, bool animated);
};

}  // namespace Poker::scl
