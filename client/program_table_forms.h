#pragma once

#include "table/common/table_forms.h"

namespace Poker::main
{

// The forms the program gives its table windows: the server text panel on the window's table skin
// ("/customtextmessagepanel" and its variants), the jackpot container (IJackPotContainerPanel)
// and the skinned message box
// (CSkinnableMessageBoxDialog, Qt Widgets, over the window), the options dialog, the
// played-games selector and the Spin&Go prize slot machine. GUI thread.
class CProgramTableForms : public Poker::forms::ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage& message) override;
    Poker::gui::IPokerPanel* makeJackpotContainerPanel(const Poker::forms::CTableJackpotContainer& container) override;
    bool showMessageBox(Poker::gui::IPokerDialog& owner, const Poker::forms::CTableMessageBox& box) override;
    void showMessageBoxAsync(Poker::gui::IPokerDialog& owner, const Poker::forms::CTableMessageBox& box,
                             BoxDone done) override;
    void showAddonQuestion(Poker::gui::IPokerDialog& owner, std::uint32_t tournamentId,
                           std::uint32_t playerEntryIdx) override;
    // The wallet pop-up on the window's back end, from the node of the main dialog's skin.
    Poker::gui::IPokerPanel* makeWalletPanel(Poker::gui::IPokerDialog& table, Poker::gui::IPokerDialog& skinOwner,
                                             const zad::base::CStringUtf8& node) override;
    // The phone account menu (options/player_account_nav_controller_panel.h).
    Poker::gui::IPokerPanel* makeAccountPanel(Poker::gui::IPokerDialog& table, Poker::scl::IMenu* menu) override;
    // The Spin&Go slot machine on the window's back end, from the window's table skin.
    Poker::gui::IPokerPanel* makeSpinAndGoSlotMachinePanel(Poker::gui::IPokerDialog& table,
                                                           const Poker::forms::CSpinAndGoSlotMachineDraw& draw) override;
    // The casino mini games window (web/casino_mini_games_dialog.h) in the money type of the table's
    // game, the tournament's at a tournament table.
    Poker::gui::IPokerDialog* makeMiniGamesDialog(Poker::gui::IPokerDialog& table, std::uint32_t id) override;
    // The avatar manager (web/single_page_dialogs.h), run modally over the table window.
    void showAvatarManager(Poker::gui::IPokerDialog& owner) override;
    // The application's options dialog at its table themes page, in front.
    void showOptionsDialog(Poker::gui::IPokerDialog& table) override;
    // The single played-games selector (CTableGameSelectorDialog), re-targeted to the table; a
    // table window in the phone layout shows the selector's touch panel inside itself instead
    // (one at a time), a desktop dialog being out of place there.
    void showGameSelector(Poker::gui::IPokerDialog& owner, std::uint32_t tableId, std::uint32_t playerEntryIdx,
                          std::int32_t seatShift) override;
};

// Installs the program's table forms, and the tables layout dialogs of the layout menu, while it
// lives.
class CProgramTableFormsInstall
{
public:
    CProgramTableFormsInstall();
    ~CProgramTableFormsInstall();
    CProgramTableFormsInstall(const CProgramTableFormsInstall&) = delete;
    CProgramTableFormsInstall& operator=(const CProgramTableFormsInstall&) = delete;

private:
    CProgramTableForms m_forms;
};

}  // namespace Poker::main
