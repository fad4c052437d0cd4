#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"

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
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

class IAccountInformationPanel;

// The account information dialog: the window around the account information panel, with a
// close button; when the panel asks for a favourite-hand card it opens the deck cards panel
// beside it and hands the choice back. One exists at a time. GUI thread only.
class IAccountInformationDialog : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr std::int32_t kCloseId = 100001;

    IAccountInformationDialog() = default;
    ~IAccountInformationDialog() override;
    IAccountInformationDialog(const IAccountInformationDialog&) = delete;
    IAccountInformationDialog& operator=(const IAccountInformationDialog&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;
    // The embedded panel's side (null while there is none).
    IAccountInformationPanel* accountPanel() const;
    // Replaces any card picker by one for favourite-hand card `index`, which holds `card`.
    virtual void openDeckCardsPanel(std::int32_t index, std::int32_t card) = 0;

    std::uint32_t playerId = 0;
    std::int32_t avatarId = 0;
    zad::base::CStringUtf8 levelCode;
    // Trimmed; empty: the name of the profile reply.
    zad::base::CStringUtf8 playerName;
    Poker::gui::IPokerPanel* panel = nullptr;
    Poker::gui::IPokerPanel* deckCardsPanel = nullptr;
    std::unique_ptr<Poker::scl::IButton> closeButton;
};

// The open dialog, or a new one for the player (0: the logged-in user) built on the back end
// that "/account-information-dialog" asks for; the arguments of a later call while one is open
// are ignored. The caller shows it; it deletes itself when closed.
IAccountInformationDialog* showAccountInformationDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                                        std::int32_t avatarId,
                                                        const zad::base::CStringUtf8& levelCode,
                                                        const zad::base::CStringUtf8& playerName);
// The same on a back end chosen by the caller (0 Qt Widgets, 1 Qt Quick; any other: none), for the
// walks and pictures of both; the open dialog when there is one.
IAccountInformationDialog* showAccountInformationDialogOn(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                                          std::int32_t avatarId,
                                                          const zad::base::CStringUtf8& levelCode,
                                                          const zad::base::CStringUtf8& playerName);
// The open dialog, or null.
IAccountInformationDialog* openAccountInformationDialog();

}  // namespace Poker::forms
