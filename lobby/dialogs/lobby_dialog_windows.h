#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

// The windows that the player search and the lobby chat open but that are built above this
// folder (the tournament invitation, the cashier's web dialog, the options dialog). The program
// installs one object of each kind at start-up; tests install recording ones. None installed:
// the command does nothing. GUI thread only; the objects are borrowed.

// Runs the tournament invitation of a player modally over `owner` and destroys it.
class IInvitePlayerDialogFactory
{
public:
    virtual ~IInvitePlayerDialogFactory() = default;
    virtual void runInvitePlayerDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                       const zad::base::CStringUtf8& nick) = 0;
};

// Opens the cashier's web dialog at a page (4: money transfer) for a player and brings it forward.
class ICashierDialogOpener
{
public:
    static constexpr std::int32_t kTransferPage = 4;
    virtual ~ICashierDialogOpener() = default;
    virtual void openCashier(std::int32_t page, const zad::base::CStringUtf8& nick) = 0;
};

// Shows the options dialog in front with the page of that page button selected (10002: chat).
class IOptionsDialogOpener
{
public:
    static constexpr std::int32_t kChatPageButton = 10002;
    virtual ~IOptionsDialogOpener() = default;
    virtual void showOptionsDialog(std::int32_t pageButtonId) = 0;
};

void setInvitePlayerDialogFactory(IInvitePlayerDialogFactory* factory) noexcept;
IInvitePlayerDialogFactory* invitePlayerDialogFactory() noexcept;
void setCashierDialogOpener(ICashierDialogOpener* opener) noexcept;
ICashierDialogOpener* cashierDialogOpener() noexcept;
void setOptionsDialogOpener(IOptionsDialogOpener* opener) noexcept;
IOptionsDialogOpener* optionsDialogOpener() noexcept;

}  // namespace Poker::forms
