#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "table/chat/chat_web_view_provider.h"

class CStringBundleHolder;

namespace Poker::gui
{
class CGameDataHelperBase;
class CGameOptionsHolder;
class CResLoader;
}  // namespace Poker::gui

namespace Poker::forms
{

// What the table window gives the table chat panels and the chat selector it creates: its skin
// (the panels live on the table skin) and layout orientation, the table's game data helper, its
// options (the dealer-chat option), the chat rows it keeps for the table and the text the player
// left unsent in the chat. The window owns all of it and outlives the panels. GUI thread.
class ITableChatOwner
{
public:
    virtual ~ITableChatOwner();

    virtual Poker::gui::CResLoader& chatResLoader() = 0;
    virtual CStringBundleHolder& chatSkinStrings() = 0;
    // 1 portrait, 2 landscape, anything else neither.
    virtual std::int32_t chatLayoutOrientation() const = 0;
    virtual Poker::gui::CGameDataHelperBase* chatGameData() = 0;
    virtual Poker::gui::CGameOptionsHolder* chatGameOptions() = 0;
    // The table's chat rows, oldest first; the panels read them and never change them.
    virtual Poker::utils::ChatHistory* chatHistory() = 0;
    // The text the player typed and did not send, kept across the panel's closing; may be null.
    virtual zad::base::CStringUtf8* unsentChatText() = 0;
    // Whose chat the player blocked: the application object's options (null without one).
    virtual const Poker::gui::CGameOptionsHolder* chatBlockList() const;
};

// The two skin variants of a chat node the table has, found once when a panel is made.
struct CChatNodeVariants
{
    bool chinese = false;
    bool rummy = false;
};

// The variants of `base` ("/tablechatpanel" or "/tablechatselectorpanel") for the table: Chinese
// with a poker helper laid out from a Chinese table node, rummy with a rummy helper likewise,
// each only when the skin has the node "_vertical_chinese" (portrait) or "_chinese"
// (landscape), resp. "_rummy", followed by "_xphone" in phone layout. No helper, or an
// orientation other than 1 and 2, gives none.
CChatNodeVariants chatNodeVariants(const Poker::gui::CGameDataHelperBase* helper, std::int32_t orientation,
                                   const Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& base);

// base + "_chinese", "_rummy", "_xphone" as set; in portrait (orientation 1) "_vertical" goes
// after the base when the skin has that node with the same suffixes.
zad::base::CStringUtf8 composeChatNodeName(const zad::base::CStringUtf8& base, std::int32_t orientation,
                                           const Poker::gui::CResLoader& loader, bool phoneLayout,
                                           bool chinese, bool rummy);

}  // namespace Poker::forms
