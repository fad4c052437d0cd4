#pragma once

#include "base/string_utf8.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::cc
{

// The dialogs the room's pages open through the application object's page commands: the
// lucky-spin dialogs, the support dialog, web-page dialogs and the tournament tickets; and the
// hand reports the room sends. The
// program installs the windows' implementation (CAppManager::setPageDialogServices); without
// one the commands that need a dialog are refused and logged. GUI thread.
class IPageDialogServices
{
public:
    virtual ~IPageDialogServices() = default;
    // The lucky-spin dialog (its light kind with `lite`) over the owner, its form brought to the
    // front; false when none could be shown.
    virtual bool showLuckySpin(Poker::gui::IPokerDialog* owner, bool lite) = 0;
    // The support dialog, run modally over the parent.
    virtual void runSupportDialog(Poker::gui::IPokerDialog* parent) = 0;
    // A web-page dialog of the page ("/zorvic", "/cash-out-confirmation") loading the address,
    // shown window-modal over the owner; false when none could be shown.
    virtual bool showBanneredDialog(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& page,
                                    const zad::base::CStringUtf8& url) = 0;
    // The tournament tickets dialog, shown window-modal over the owner; false when none could be
    // shown.
    virtual bool showTicketsDialog(Poker::gui::IPokerDialog* owner) = 0;
    // The text report of a played hand (the room's "GameReport"), a window of its own with no
    // owner; false when none could be shown (none here). A report whose page is no text throws.
    virtual bool showGameReport(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                const Poker::CMessage& report);
};

}  // namespace Poker::cc
