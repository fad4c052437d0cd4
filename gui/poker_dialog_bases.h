#pragma once

#include "gui/poker_dialog_impl.h"
#include "scl/quick_form.h"
#include "scl/widget_form.h"

namespace Poker::gui
{

// The dialog base of the client on Qt Widgets.
class CWidgetPokerDialog : public CPokerDialogImpl<Poker::scl::CWidgetForm>
{
public:
    using CPokerDialogImpl<Poker::scl::CWidgetForm>::CPokerDialogImpl;
};

// The dialog base on Qt Quick: the background item lies below every other item of the form.
class CQuickPokerDialog : public CPokerDialogImpl<Poker::scl::CQuickForm>
{
public:
    using CPokerDialogImpl<Poker::scl::CQuickForm>::CPokerDialogImpl;
    void initDialog() override;
};

}  // namespace Poker::gui
