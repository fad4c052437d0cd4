// The tournament lobby window: registered under the decimal tournament id, hosting the tabbed
// panel with the window's ticket (also after a reload), and its two ways to close.
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"

#include <functional>
#include <memory>

#include <QElapsedTimer>

#include "app/ui_idiom.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/tournaments/lobby/tab_fixture.h"
#include "tournaments/lobby/tournament_lobby_combined_panel.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_combined_dialog_test
{

namespace
{

using namespace tabtest;
using Poker::forms::ITournamentLobbyCombinedDialog;
using Poker::forms::ITournamentLobbyCombinedPanel;

// Runs the Qt event loop in slices of at most 10 ms until done() holds, and gives up with false
// after about 3 s. The condition is tested before the time, so one that already holds returns true
// without handling an event. Tests need it because closing a window finishes in later events, not
// inside the click.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > 3000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class LobbyDialog : public TabFixture
{
public:
    // alive() has to be asked before m_dialog is touched, since after a close that pointer
    // dangles.
    void TearDown() override
    {
        // A closed window deleted itself.
        if (alive())
            delete m_dialog;
        m_dialog = nullptr;
        // Qt runs posted deletions only under certain loop conditions, so they are flushed here,
        // while the model and the holder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TabFixture::TearDown();
    }
    // Puts the tournament into the cache first, then creates the window and shows it. The returned
    // reference is good only until the window closes.
    ITournamentLobbyCombinedDialog& open()
    {
        Poker::CTournamentInfoEx info;
        info.m_id = kTournament;
        info.m_name = "Sunday Special";
        info.m_state = 'G';
        info.m_tournamentType = 'S';
        model->tournaments().applyTournamentInfoEx(info);
        m_dialog = ITournamentLobbyCombinedDialog::createInstance(model.get(), nullptr, &holder, kTournament);
        // Taken while the window surely exists: alive() needs this address after a close, when
        // asking m_dialog for it would read a deleted object.
        m_asDialog = &m_dialog->dialog();
        auto* form = dynamic_cast<Poker::scl::IForm*>(m_dialog);
        EXPECT_NE(form, nullptr);
        form->createTopLevel(nullptr);
        dynamic_cast<Poker::scl::IWindow*>(m_dialog)->showWindow(true);
        return *m_dialog;
    }
    bool alive() const { return m_asDialog != nullptr && Poker::gui::IPokerDialog::isAlive(m_asDialog); }
    static ITournamentLobbyCombinedPanel* panelOf(ITournamentLobbyCombinedDialog& dialog)
    {
        return dynamic_cast<ITournamentLobbyCombinedPanel*>(dialog.lobbyPanel);
    }

    Poker::gui::CPokerDialogsHolder holder;
    ITournamentLobbyCombinedDialog* m_dialog = nullptr;
    Poker::gui::IPokerDialog* m_asDialog = nullptr;
};

TEST_F(LobbyDialog, RegistersUnderTheIdHostsThePanelAndCarriesTheTicketAcrossAReload)
{
    ITournamentLobbyCombinedDialog& dialog = open();
    // The key is kTournament written in decimal, 500.
    EXPECT_EQ(holder.findPokerDialog("500", false), &dialog.dialog());
    ASSERT_NE(panelOf(dialog), nullptr);
    EXPECT_EQ(str(panelOf(dialog)->lobbyNodeName()), "/tournamentlobbydialog/lobby-panel");
    EXPECT_EQ(str(dialog.dialog().getCaptionText()), str(panelOf(dialog)->lobbyCaptionText()));
    EXPECT_TRUE(dialog.closeButton->buttonWindow()->isValid());

    Poker::CGrantTicketInfo ticket;
    ticket.m_id = 31;
    dialog.setGrantTicket(ticket);
    EXPECT_EQ(panelOf(dialog)->grantTicket.m_id, 31u);

    // Kept only to compare addresses; after the reload it must not be dereferenced.
    ITournamentLobbyCombinedPanel* before = panelOf(dialog);
    dialog.dialog().reloadSkin(true);
    ASSERT_NE(panelOf(dialog), nullptr);
    EXPECT_NE(panelOf(dialog), before);
    EXPECT_EQ(panelOf(dialog)->grantTicket.m_id, 31u);
}

TEST_F(LobbyDialog, TheCloseButtonClosesWithSevenAndOtherButtonsDoNothing)
{
    ITournamentLobbyCombinedDialog& dialog = open();
    ASSERT_NE(panelOf(dialog), nullptr);
    // A button of the panel, not the window's own closeButton, so the window must stay. Events are
    // run before the check, to let a wrongly started close take effect.
    dialog.onClick(panelOf(dialog)->button(ITournamentLobbyCombinedPanel::kMainLobby));
    QCoreApplication::processEvents();
    EXPECT_NE(holder.findPokerDialog("500", false), nullptr);
    dialog.onClick(dialog.closeButton.get());
    ASSERT_TRUE(spinUntil([&] { return holder.findPokerDialog("500", false) == nullptr; }));
    // Leaving the holder and being deleted are two separate steps, so each gets its own wait.
    EXPECT_TRUE(spinUntil([&] { return !alive(); }));
}

TEST_F(LobbyDialog, OnPhonesTheWindowTakesItsNodeAndACloseButtonUnderTheOtherSpelling)
{
    // A skin that has only "/btn-close" gets its button configured from that node, not from a
    // missing "/btn_close".
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    ITournamentLobbyCombinedDialog& dialog = open();
    // The idiom was set before open(), and the suffix "_xphone" then shows both in the window's
    // node and in the panel's node built below it.
    EXPECT_EQ(str(dialog.dialog().getSkinNodeName()), "/tournamentlobbydialog_xphone");
    ASSERT_NE(panelOf(dialog), nullptr);
    EXPECT_EQ(str(panelOf(dialog)->lobbyNodeName()), "/tournamentlobbydialog_xphone/lobby-panel");
    ASSERT_TRUE(dialog.closeButton->buttonWindow()->isValid());
    // A valid window alone would not show which settings the button took; the control id 7 does.
    EXPECT_EQ(dialog.closeButton->buttonWindow()->controlId(), 7);
    dialog.onClick(dialog.closeButton.get());
    ASSERT_TRUE(spinUntil([&] { return holder.findPokerDialog("500", false) == nullptr; }));
}

TEST_F(LobbyDialog, ThePanelsCloseRequestClosesTheWindow)
{
    ITournamentLobbyCombinedDialog& dialog = open();
    ASSERT_NE(panelOf(dialog), nullptr);
    panelOf(dialog)->onCloseRequest();
    ASSERT_TRUE(spinUntil([&] { return holder.findPokerDialog("500", false) == nullptr; }));
}

}  // namespace

}  // namespace zad_tournament_lobby_combined_dialog_test
