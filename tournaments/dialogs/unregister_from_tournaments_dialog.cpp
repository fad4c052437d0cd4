// The list of registering tournaments shown before a logout or the client's close.
#include "tournaments/dialogs/unregister_from_tournaments_dialog.h"

#include <QTimer>

#include "gui/res_loader.h"
#include "scl/grid.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tournaments/dialogs/my_tournaments_dialogs.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Passed for both the Yes and the No button, so the skin properties of the two are applied alike.
constexpr std::uint32_t kUnregisterFromDialogApplyButtonFlags = 11;

// Set by the interface's constructor and cleared by its destructor; createInstance() and current()
// read it. It has no lock because the dialogs live on the GUI thread.
IUnregisterFromTournamentsDialog* g_unregisterDialog = nullptr;

}  // namespace

// The three controls exist from construction on, so the accessors that dereference them are valid
// before setupControls() gives them their place and text.
CUnregisterFromTournamentsPanel::CUnregisterFromTournamentsPanel(Poker::cdm::CClientDataModel* model,
                                                                 Poker::cc::INotificationFeed* pump,
                                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                                 const CStringUtf8& node, std::int32_t mode,
                                                                 Poker::scl::IButtonEvents* fallback)
    : CMyTournamentsPanelBase(model, pump, holder, fallback),
      m_mode(mode),
      m_node(node),
      m_confirmation(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_yes(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_no(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Defined here because the header only forward-declares the widget classes, and destroying the
// unique_ptr members needs the complete types.
CUnregisterFromTournamentsPanel::~CUnregisterFromTournamentsPanel() = default;

bool CUnregisterFromTournamentsPanel::acceptsTournament(const Poker::CTournamentInfo& tournament) const
{
    return isListedInUnregisterDialog(tournament);
}

// Mode 1 gives the close-app text and every other value the log-out text. setupControls() also
// makes it the panel's own text, which the shell then copies to its window.
CStringUtf8 CUnregisterFromTournamentsPanel::unregisterAllCaption() const
{
    return getString(m_mode == kClosingMode ? "dlg.unregister-from-tournaments.close-app.caption"
                                            : "dlg.unregister-from-tournaments.log-out.caption");
}

CStringUtf8 CUnregisterFromTournamentsPanel::getSkinNodeName() const
{
    return m_node.empty() ? CStringUtf8("/unregister_from_tournaments") : m_node;
}

void CUnregisterFromTournamentsPanel::onPlayerTournamentsChanged(const Poker::cdm::CNotification& notification)
{
    CMyTournamentsPanelBase::onPlayerTournamentsChanged(notification);
    // The base has handled the notification by now, so Yes is released only after that. The check
    // covers a notification that comes while the button does not exist.
    if (exists(m_yes.get()))
        m_yes->setEnabled(true);
}

// The base set-up runs first because the grid used further down belongs to it.
void CUnregisterFromTournamentsPanel::setupControls()
{
    CMyTournamentsPanelBase::setupControls();
    setText(unregisterAllCaption());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    loader.applyStaticProperties(this, -1, node + "/st-confirmation", 0,
                                 getString(m_mode == kClosingMode
                                               ? "dlg.unregister-from-tournaments.st-close-app-confirmation"
                                               : "dlg.unregister-from-tournaments.st-log-out-confirmation"),
                                 *m_confirmation);
    localizeGridCaptions("dlg.unregister-from-tournaments.tournaments-grid.hdr.", grid());
    loader.applyButtonProperties(this, kYesId, node + "/button-ok", kUnregisterFromDialogApplyButtonFlags,
                                 getString("common-string.button.yes"), *m_yes, CStringUtf8(), true);
    // Locked until onPlayerTournamentsChanged() runs, so the player cannot confirm before the list
    // has arrived. No stays usable meanwhile.
    m_yes->setEnabled(false);
    loader.applyButtonProperties(this, kNoId, node + "/button-cancel", kUnregisterFromDialogApplyButtonFlags,
                                 getString("common-string.button.no"), *m_no, CStringUtf8(), true);
    if (exists(&grid()))
        grid().setSortColumn("tournament", true);
}

IUnregisterFromTournamentsDialog::IUnregisterFromTournamentsDialog()
{
    // Runs before the constructor body of the implementation, so current() already returns the
    // dialog while it is still being built.
    g_unregisterDialog = this;
}

IUnregisterFromTournamentsDialog::~IUnregisterFromTournamentsDialog()
{
    // Only the registered instance clears the pointer; another one going away leaves the
    // registration intact.
    if (g_unregisterDialog == this)
        g_unregisterDialog = nullptr;
}

IUnregisterFromTournamentsDialog* IUnregisterFromTournamentsDialog::current() noexcept
{
    return g_unregisterDialog;
}

IUnregisterFromTournamentsDialog* IUnregisterFromTournamentsDialog::createInstance(
    Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
    std::int32_t mode, const CStringUtf8& node)
{
    // An open dialog is returned as it is and the arguments are ignored: with one open in mode 0,
    // a call with mode 1 still gets the mode 0 dialog.
    if (g_unregisterDialog != nullptr)
        return g_unregisterDialog;
    return new CUnregisterFromTournamentsDialogImpl(model, pump, holder, mode, node);
}

// A click on a button whose id is in the braced list closes the shell with that id as the result,
// so Yes ends the run with 1 and No with 0.
CUnregisterFromTournamentsDialogImpl::CUnregisterFromTournamentsDialogImpl(Poker::cdm::CClientDataModel* model,
                                                                           Poker::cc::INotificationFeed* pump,
                                                                           Poker::gui::CPokerDialogsHolder* holder,
                                                                           std::int32_t mode, const CStringUtf8& node)
    : CTournamentsPanelShell(model, pump, holder, node, "/dlg_unregister_from_tournaments",
                             "/unregister_from_tournaments",
                             {7, CUnregisterFromTournamentsPanel::kNoId, CUnregisterFromTournamentsPanel::kYesId})
{
    // The mode belongs to the interface base, so it is assigned here. That is early enough, as
    // makePanel() reads it only during setupControls().
    m_mode = mode;
}

CMyTournamentsPanelBase* CUnregisterFromTournamentsDialogImpl::makePanel(const CStringUtf8& panelNode)
{
    // The shell passes itself twice: as holder, to hear when the panel goes away by itself, and as
    // fallback for button events, which leads to its onClick().
    return new CUnregisterFromTournamentsPanel(sink().dataModel(), sink().pump(), this, panelNode, m_mode, this);
}

void CUnregisterFromTournamentsDialogImpl::destroyWindow()
{
    CTournamentsPanelShell::destroyWindow();
    // Without auto-delete the dialog's lifetime is left to its owner.
    if (!autoDelete())
        return;
    // The modal run returns to its caller first; nothing of the dialog is touched after that.
    Poker::gui::IPokerDialog* self = this;
    // Only a raw pointer is captured, so the dialog may already be gone when the timer fires;
    // isAlive() prevents a second delete.
    QTimer::singleShot(0, [self] {
        if (Poker::gui::IPokerDialog::isAlive(self))
            delete self;
    });
}

}  // namespace Poker::forms
