#pragma once

#include <QString>

namespace Poker::scl
{

class IForm;
class IWindow;

// The form that answers a web view's script dialogs: the banner's parent window when it is a
// form, else its outermost window when that is one; null otherwise.
IForm* scriptDialogOwner(IWindow* banner);

// Shows a page's alert (an information box with Ok) or confirm (a question with Yes and No,
// true for Yes) with the page title as caption. Texts are plain. Without an owning form a
// temporary form of the given back-end kind (0 Widgets, 1 Qt Quick) hosts the box without owner.
bool answerScriptDialog(IForm* owner, int kind, bool confirm, const QString& title, const QString& message);

}  // namespace Poker::scl
