#pragma once

#include <functional>

namespace Poker::gui
{

class IPokerDialog;

// The start-up that the small modal dialogs share in their initDialog override: runs `frameworkInit`
// (the base class's initDialog); a std::exception it throws is shown in a modal error box captioned
// "Vantor Poker" whose text is the exception's message looked up as a key in the dialog's strings,
// after which the dialog closes with 0. Nothing escapes. GUI thread.
//   void initDialog() override { guardedInitDialog(*this, [this] { CWidgetPokerDialog::initDialog(); }); }
void guardedInitDialog(IPokerDialog& dialog, const std::function<void()>& frameworkInit);

}  // namespace Poker::gui
