#pragma once

#include "base/string_utf8.h"
#include "scl/button.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
}

namespace Poker::forms
{

// The window one casino game runs in (node "/casino-game" of the default table skin, widget
// "casino-game"): the game page with the game id, the player's money type and the demo flag as
// items of its address, and the table window's view-lobby, leave, orientation and tables-layout
// buttons. The application object opens it (one per game id, keyed by casinoGameDialogId) and
// counts it, places it and arranges it with the table windows. GUI thread only.
class ICasinoGameHTMLDialog : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kViewLobbyButtonId = 5000;
    static constexpr std::int32_t kToggleOrientationButtonId = 5001;
    static constexpr std::int32_t kLeaveButtonId = 7;

    ~ICasinoGameHTMLDialog() override = default;

    // A changed flag reloads the page (when it has a window) with the new "isDemo" item.
    virtual void setDemo(bool isDemo) = 0;
    // Loads the page again with the game's items.
    virtual void applyGameParameters() = 0;
    virtual const zad::base::CStringUtf8& gameId() const = 0;
    virtual const zad::base::CStringUtf8& title() const = 0;
    virtual bool isDemo() const = 0;
};

// "casino_%1_t" with the game id: the window's dialog id and its key in the application's holder.
zad::base::CStringUtf8 casinoGameDialogId(const zad::base::CStringUtf8& gameId);

// The Qt Widgets window, or the Qt Quick one when the table skin's node says "quick"; registered
// with `holder` once its form is made, after which its close path deletes it.
ICasinoGameHTMLDialog* createCasinoGameHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  Poker::gui::CPokerDialogsHolder* holder,
                                                  const zad::base::CStringUtf8& gameId,
                                                  const zad::base::CStringUtf8& title, bool isDemo);

// The application object's maker of a game window (ITableWindowServices::createCasinoWindow): the
// dialog with its form made as a top-level window without owner, registered with `holder`; null,
// and nothing left behind, when no window could be made.
Poker::gui::IPokerDialog* makeCasinoGameWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder,
                                               const zad::base::CStringUtf8& gameId,
                                               const zad::base::CStringUtf8& title, bool isDemo);

}  // namespace Poker::forms
