#pragma once

#include "base/string_utf8.h"
#include "lobby/shell/main_menu_windows.h"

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

namespace Poker::forms
{
struct CLobbyPanelFactories;
}

namespace Poker::main
{

// The account dialogs behind the lobby's and the main menu's account commands: the
// change-password and change-address dialogs of the account folder, run modally by the opener,
// which sends what they collected. The e-mail change has no dialog in this client (null).
Poker::forms::AccountDialogFactory programAccountDialogFactory();

// The expired-password variant the application object opens after a login refused for an
// expired password: run over `parent` with the refused login's name; a confirmed run sends
// ChangePassword with the application object's sink as requester.
void runExpiredPasswordChange(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& login,
                              void* requester);

// The activation form over `parent` (its widget when a Qt Widgets window) with the data model's
// last login name and password, run with exec and deleted.
void runAccountActivation(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                          Poker::gui::IPokerDialog* parent);

// The account information of the lobby's account menu: the one dialog of the account folder,
// which the lobby makes top-level and brings to the front; it deletes itself when closed.
void addAccountInformationMaker(Poker::forms::CLobbyPanelFactories& factories);

}  // namespace Poker::main
