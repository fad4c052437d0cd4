#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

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
class CViewStackController;
class IForm;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class CResLoader;
class CSkinLS;
class IPokerPanel;
}

namespace Poker::forms
{

// Makers of the windows that the main menu's rows open and that other parts of the client
// provide (the skin panels, the account and web dialogs, the about box, the bannered panel).
// The program installs each; until then a maker answers null and its row shows or does nothing.
// GUI thread.

// The table skin manager on `node` (empty: its own default node) for the skin categories.
using TableSkinManagerFactory = std::function<Poker::gui::IPokerPanel*(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder* holder,
    Poker::gui::CResLoader& loader, const Poker::gui::CSkinLS& strings, const zad::base::CStringUtf8& node,
    Poker::scl::CViewStackController* stack, const std::set<std::int32_t>& categories)>;
void setTableSkinManagerFactory(TableSkinManagerFactory factory);
const TableSkinManagerFactory& tableSkinManagerFactory();

// The skin chooser: skin kind 0 table skins, 1 card skins; `inTable` when shown in a table.
using SkinSelectionFactory = std::function<Poker::gui::IPokerPanel*(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::gui::CPokerDialogsHolder* holder, bool inTable,
    std::int32_t skinKind, Poker::scl::CViewStackController* stack)>;
void setSkinSelectionFactory(SkinSelectionFactory factory);
const SkinSelectionFactory& skinSelectionFactory();

// The about box, not yet created on screen; it closes and deletes itself.
using AboutBoxFactory =
    std::function<Poker::scl::IForm*(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)>;
void setAboutBoxFactory(AboutBoxFactory factory);
const AboutBoxFactory& aboutBoxFactory();

// What an account dialog collected after a run with result 1; a dialog fills its own fields.
// The passwords are secrets: nothing prints this record.
struct CAccountChange
{
    zad::base::CStringUtf8 oldPassword;
    zad::base::CStringUtf8 newPassword;
    zad::base::CStringUtf8 firstName;
    zad::base::CStringUtf8 lastName;
    zad::base::CStringUtf8 address;
    zad::base::CStringUtf8 city;
    zad::base::CStringUtf8 zipCode;
    std::uint32_t countryId = 0;
    zad::base::CStringUtf8 state;
    zad::base::CStringUtf8 phoneNumber;
    zad::base::CStringUtf8 eMail;
};

enum class AccountDialogKind
{
    ChangePassword,
    ChangeAddress,
    ChangeEmail,
};

// An account dialog run modally by its opener and deleted by it.
class IAccountDialog
{
public:
    virtual ~IAccountDialog() = default;
    // Runs over the owner form (or none); 1 when the player confirmed.
    virtual std::int32_t runModal(Poker::scl::IForm* owner) = 0;
    virtual CAccountChange collected() const = 0;
};

using AccountDialogFactory = std::function<std::unique_ptr<IAccountDialog>(
    AccountDialogKind dialog, std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)>;
void setAccountDialogFactory(AccountDialogFactory factory);
const AccountDialogFactory& accountDialogFactory();

// The web dialogs of the account page ("/user-verification", "/referral_program"), run modally
// and deleted by the caller.
enum class AccountWebDialog
{
    Verification,
    ReferralProgram,
};
using AccountWebDialogFactory = std::function<std::unique_ptr<Poker::scl::IForm>(
    AccountWebDialog dialog, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)>;
void setAccountWebDialogFactory(AccountWebDialogFactory factory);
const AccountWebDialogFactory& accountWebDialogFactory();

// A panel hosting the web page that the skin node's banner describes.
using BanneredPanelFactory = std::function<Poker::gui::IPokerPanel*(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    const zad::base::CStringUtf8& node)>;
void setBanneredPanelFactory(BanneredPanelFactory factory);
const BanneredPanelFactory& banneredPanelFactory();

}  // namespace Poker::forms
