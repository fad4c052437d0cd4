#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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
class CImage;
class IBanner;
class IForm;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerPanel;
}

namespace Poker::forms
{

// What the shell panels read of the application object: the state of the player's details,
// the avatar flag option and the country flags. GUI thread.
class IShellAppServices
{
public:
    virtual ~IShellAppServices() = default;
    // The player-details notification was handled since the last player change.
    virtual bool playerDetailsSeen() const = 0;
    // The "DisplayFlagOnAvatar" game option.
    virtual bool displayFlagOnAvatar() const = 0;
    // The shared flag picture of a country code; null when there is none.
    virtual std::shared_ptr<Poker::scl::CImage> countryFlag(const zad::base::CStringUtf8& code) = 0;
    // Gives the banner its address (the banner place with the bonus code); nothing by default.
    virtual void prepareBanner(Poker::scl::IBanner* banner) { (void)banner; }
    // The table windows open; none by default.
    virtual std::uint32_t countTableDialogs() const { return 0; }
};

// The services installed with setShellAppServices, else the program's application object (the
// dialogs' application services), else null. Not owned.
IShellAppServices* shellAppServices();
void setShellAppServices(IShellAppServices* services) noexcept;

// Makers of windows that other parts of the client provide; each is installed by the program
// and answers null until then.

// The small information panel (an icon, a caption and a text with a close button) on `node`,
// registered with `holder`.
using InfoPanelFactory = std::function<Poker::gui::IPokerPanel*(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
    const zad::base::CStringUtf8& node, const zad::base::CStringUtf8& captionKey,
    const zad::base::CStringUtf8& infoKey)>;
void setInfoPanelFactory(InfoPanelFactory factory);
const InfoPanelFactory& infoPanelFactory();

// Shows the single cashier web dialog (page 0 keeps the page of one already open) and answers
// its form, which the caller does not own.
using CashierOpener = std::function<Poker::scl::IForm*(std::int32_t page, const zad::base::CStringUtf8& parameters)>;
void setCashierOpener(CashierOpener opener);
const CashierOpener& cashierOpener();

// A new avatar manager web dialog, run modally and deleted by the caller.
using AvatarManagerFactory = std::function<std::unique_ptr<Poker::scl::IForm>(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::scl::IForm* parent)>;
void setAvatarManagerFactory(AvatarManagerFactory factory);
const AvatarManagerFactory& avatarManagerFactory();

}  // namespace Poker::forms
