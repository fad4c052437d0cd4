/*
 * Holds one process-wide message-box form factory and, after a Qt Quick dialog's base start-up,
 * lowers its background in the stacking order.
 */
#include "gui/poker_dialog_bases.h"

#include <QQuickItem>

namespace Poker::gui
{

namespace
{

MessageBoxFormFactory& boxFactory()
{
    // Constructed on first call, so even another file's static initialiser can install a factory.
    static MessageBoxFormFactory factory;
    return factory;
}

}  // namespace

void setMessageBoxFormFactory(MessageBoxFormFactory factory)
{
    boxFactory() = std::move(factory);
}

const MessageBoxFormFactory& messageBoxFormFactory()
{
    return boxFactory();
}

void CQuickPokerDialog::initDialog()
{
    CPokerDialogImpl<Poker::scl::CQuickForm>::initDialog();
    Poker::scl::IStatic* background = backgroundStatic();
    Poker::scl::IWindow* window = background != nullptr ? background->staticWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return;
    // Items default to z 0, so -1 draws beneath such siblings whatever their creation order.
    if (auto* item = qobject_cast<QQuickItem*>(window->object()))
        item->setZ(-1.0);
}

}  // namespace Poker::gui
