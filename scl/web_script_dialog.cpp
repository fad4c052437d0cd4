/*
 * Finds the form that hosts a web page's alert or confirm box and shows the box through it. A null
 * from scriptDialogOwner can go straight to answerScriptDialog, which then makes a form for that
 * one call.
 */
#include "scl/web_script_dialog.h"

#include <memory>

#include "config/qt_text.h"
#include "scl/form.h"
#include "scl/quick_form.h"
#include "scl/widget_form.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

namespace
{

zad::base::CStringUtf8 webScriptDialogUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return zad::base::CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

IForm* scriptDialogOwner(IWindow* banner)
{
    if (banner == nullptr)
        return nullptr;
    if (IForm* form = IForm::fromWindow(banner->parentWindow(true)))
        return form;
    return IForm::fromWindow(banner->rootWindow(true));
}

bool answerScriptDialog(IForm* owner, int kind, bool confirm, const QString& title, const QString& message)
{
    // A form without a window shows its boxes without an owner.
    std::unique_ptr<IForm> temporary;
    if (owner == nullptr)
    {
        if (kind == WindowKindQuick)
            temporary = std::make_unique<CQuickForm>();
        else
            temporary = std::make_unique<CWidgetForm>();
        // `temporary` keeps the ownership until the function returns, so the borrowed pointer
        // holds through either call below.
        owner = temporary.get();
    }
    if (confirm)
        return owner->askQuestion(webScriptDialogUtf8(message), webScriptDialogUtf8(title));
    owner->showInformation(webScriptDialogUtf8(message), webScriptDialogUtf8(title));
    // An alert asks nothing, so its answer is true however it was closed.
    return true;
}

}  // namespace Poker::scl
