#pragma once

#include "base/string_utf8.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CPokerDialogsHolder;
class IPokerDialog;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IRichEdit;
}

namespace Poker::forms
{

// What a window that opens the chat pickers for its own chat input gives them (the table
// window): itself as the dialog they are placed in and the holder they register with, the
// table's game data helper, its chat input and the skin node the pickers' nodes follow. The
// pickers post their requests themselves; the posted seat emoji comes back to the window as a
// chat row of type 29, which the window shows over the seat. GUI thread.
class IChatPickerOwner
{
public:
    virtual ~IChatPickerOwner() = default;
    virtual Poker::gui::IPokerDialog& pickerHost() = 0;
    virtual Poker::gui::CPokerDialogsHolder* pickerHolder() = 0;
    virtual Poker::gui::CGameDataHelperBase* pickerGameData() = 0;
    // Null when the window has no chat input.
    virtual Poker::scl::IRichEdit* pickerChatInput() = 0;
    virtual zad::base::CStringUtf8 pickerNodePrefix() const = 0;
};

// The emoticons picker for the owner's chat input, placed from its node inside the owner's
// window and shown; it hides after a choice. Null when it could not be made.
Poker::gui::IPokerPanel* openEmoticonsPicker(IChatPickerOwner& owner);
// The special chat features picker for the owner's chat input, placed and shown; `parent` is
// the panel to hide with it after a choice (null: none). Null when it could not be made.
Poker::gui::IPokerPanel* openSpecialChatFeaturesPicker(IChatPickerOwner& owner, Poker::gui::IPokerPanel* parent);

}  // namespace Poker::forms
