#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/string_utf8.h"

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
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IMenu;
}

namespace Poker::forms
{

struct CSpinAndGoSlotMachineDraw;

// A server text a table window shows in a panel (LobbyCustomTextMessage): the window kind of the
// panel (0 Qt Widgets, 1 Qt Quick), the window's data model, pump and dialogs holder, the owner of
// the window's table skin, the text, its seconds and whether it slides in.
struct CTableTextMessage
{
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* model = nullptr;
    Poker::cc::INotificationFeed* pump = nullptr;
    Poker::gui::CPokerDialogsHolder* holder = nullptr;
    const void* skinOwner = nullptr;
    zad::base::CStringUtf8 text;
    std::int32_t seconds = 0;
    bool animated = false;
};

// The jackpot container a table window shows: the window kind of the panel (0 Qt Widgets, 1 Qt
// Quick), the window's data model and pump, the owner of the window's table skin, the panel's node
// in that skin and the jackpot kinds it lists, in their order.
struct CTableJackpotContainer
{
    std::int32_t kind = 0;
    Poker::cdm::CClientDataModel* model = nullptr;
    Poker::cc::INotificationFeed* pump = nullptr;
    const void* skinOwner = nullptr;
    zad::base::CStringUtf8 node;
    std::vector<std::int32_t> kinds;
};

// A skinned message box a table window asks for: its skin node, text and caption; with a
// settings key, a ticked don't-show-again box (labelled checkBoxText) is remembered under it.
struct CTableMessageBox
{
    zad::base::CStringUtf8 skinNode;
    zad::base::CStringUtf8 text;
    zad::base::CStringUtf8 caption;
    zad::base::CStringUtf8 settingsKey;
    zad::base::CStringUtf8 checkBoxText;
    bool noActivate = false;
};

// The forms of the table windows that are built over the windows' layer: the server text panel,
// the jackpot container and the skinned message box. The program installs its forms at start-up; tests install
// stand-ins. Without any, a table window shows no text panel and its boxes answer Cancel. GUI
// thread.
class ITableForms
{
public:
    // The box's result (1 OK) and whether its don't-show-again box was ticked.
    using BoxDone = std::function<void(std::int32_t result, bool checked)>;

    virtual ~ITableForms() = default;

    // The text's panel, not yet placed; null when the window's skin has no node for it.
    virtual Poker::gui::IPokerPanel* makeTextMessagePanel(const CTableTextMessage& message) = 0;
    // The jackpot container, not yet placed; null where the program has none.
    virtual Poker::gui::IPokerPanel* makeJackpotContainerPanel(const CTableJackpotContainer& container)
    {
        (void)container;
        return nullptr;
    }
    // The box over the window, modal: true for OK (or a remembered OK).
    virtual bool showMessageBox(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box) = 0;
    // The box over the window without blocking; `done` (may be empty) gets the answer.
    virtual void showMessageBoxAsync(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box,
                                     BoxDone done) = 0;

    // The add-on question for the tournament entry, over the window without blocking; nothing
    // where the program has no such dialog.
    virtual void showAddonQuestion(Poker::gui::IPokerDialog& owner, std::uint32_t tournamentId,
                                   std::uint32_t playerEntryIdx)
    {
        (void)owner;
        (void)tournamentId;
        (void)playerEntryIdx;
    }

    // The played-games selector of the table and entry, its seats turned by `seatShift`, shown
    // over the window and brought to the front; nothing where the program has none.
    virtual void showGameSelector(Poker::gui::IPokerDialog& owner, std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                  std::int32_t seatShift)
    {
        (void)owner;
        (void)tableId;
        (void)playerEntryIdx;
        (void)seatShift;
    }

    // The avatar manager page, modal over the window; nothing where the program has none.
    virtual void showAvatarManager(Poker::gui::IPokerDialog& owner) { (void)owner; }

    // A side panel of the window's information area by its kind (ITableDialogCommon::
    // InfoAreaPanel), not yet placed; null where the program has none.
    virtual Poker::gui::IPokerPanel* makeInfoAreaPanel(Poker::gui::IPokerDialog& table, std::int32_t kind)
    {
        (void)table;
        (void)kind;
        return nullptr;
    }
    // The wallet panel of the table from the node of the main dialog's skin, not yet placed.
    virtual Poker::gui::IPokerPanel* makeWalletPanel(Poker::gui::IPokerDialog& table, Poker::gui::IPokerDialog& skinOwner,
                                                     const zad::base::CStringUtf8& node)
    {
        (void)table;
        (void)skinOwner;
        (void)node;
        return nullptr;
    }
    // The phone account menu over the table window, its entries mirroring the window's controls
    // and the items of its context menu `menu`; not yet placed. Null where the program has none.
    virtual Poker::gui::IPokerPanel* makeAccountPanel(Poker::gui::IPokerDialog& table, Poker::scl::IMenu* menu)
    {
        (void)table;
        (void)menu;
        return nullptr;
    }
    // The application's single options dialog for the table, brought to the front.
    virtual void showOptionsDialog(Poker::gui::IPokerDialog& table) { (void)table; }

    // The Spin&Go prize slot machine over the table, not yet placed; the panel is an
    // ISpinAndGoSlotMachinePanel and registers with the window as its holder. Null where the
    // program has none.
    virtual Poker::gui::IPokerPanel* makeSpinAndGoSlotMachinePanel(Poker::gui::IPokerDialog& table,
                                                                   const CSpinAndGoSlotMachineDraw& draw)
    {
        (void)table;
        (void)draw;
        return nullptr;
    }
    // The casino mini-games window of the table (or tournament) id, not yet shown, registered with
    // the window as its holder. Null where the program has none.
    virtual Poker::gui::IPokerDialog* makeMiniGamesDialog(Poker::gui::IPokerDialog& table, std::uint32_t id)
    {
        (void)table;
        (void)id;
        return nullptr;
    }

    // The forms installed for every table window; null until the program installs them.
    static ITableForms* installed() noexcept;
    static void install(ITableForms* forms) noexcept;
};

// The window's answer without installed forms: a box answers Cancel at once.
bool showTableMessageBox(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box);
void showTableMessageBoxAsync(Poker::gui::IPokerDialog& owner, const CTableMessageBox& box,
                              ITableForms::BoxDone done);

}  // namespace Poker::forms
