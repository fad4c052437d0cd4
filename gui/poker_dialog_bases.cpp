#include "gui/poker_dialog_bases.h"

#include <QQuickItem>

#include "scl/static.h"
#include "scl/window.h"

namespace Poker::gui
{

void CQuickPokerDialog::initDialog()
{
    CPokerDialogImpl<Poker::scl::CQuickForm>::initDialog();
    Poker::scl::IStatic* background = backgroundStatic();
    Poker::scl::IWindow* window = background != nullptr ? background->staticWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return;
    if (auto* item = qobject_cast<QQuickItem*>(window->object()))
        item->setZ(-1.0);
}

}  // namespace Poker::gui
