// The my tournaments and my Spin&Go tournaments windows and their panels.
#include "tournaments/dialogs/my_tournaments_dialogs.h"

#include "gui/res_loader.h"
#include "protocol/records/tournament_info.h"
#include "scl/grid.h"
#include "scl/widget_button.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Bits 2 and 3 together make 12. With m_flags 5 the test 5 & 12 gives 4 and the tournament is
// hidden; with m_flags 3 it gives 0 and the tournament passes.
constexpr std::uint32_t kHiddenFlags = (1u << 2) | (1u << 3);
constexpr std::uint32_t kMyApplyButtonFlags = 11;

// These pointers own nothing. The interface constructors fill them and the destructors empty them,
// so each holds the living window of its kind or null.
IMyTournamentsDialog* g_myTournaments = nullptr;
IMySpinTournamentsDialog* g_mySpinTournaments = nullptr;

// The condition shared by the three lists: the Spin&Go test reaches it through
// isListedInMyTournaments, so a change here affects all of them.
bool listable(const Poker::CTournamentInfo& tournament)
{
    return (tournament.m_flags & kHiddenFlags) == 0 && tournament.m_playerRegistered != 0;
}

}  // namespace

bool isListedInMyTournaments(const Poker::CTournamentInfo& tournament)
{
    // The state is a character code kept as a number, which is why it is compared with letters.
    const std::int32_t state = tournament.m_state;
    return listable(tournament) && (state == 'G' || state == 'S' || state == 'R');
}

// It narrows the general test, so a Spin&Go row also belongs to the general list: a registered
// tournament in state 'R' with distribution 'P' passes both.
bool isListedInMySpinTournaments(const Poker::CTournamentInfo& tournament)
{
    return isListedInMyTournaments(tournament) && tournament.m_prizeDistribution == 'P';
}

// Stricter than the my tournaments list: a registered tournament in state 'S' or 'R' is listed
// there but not here.
bool isListedInUnregisterDialog(const Poker::CTournamentInfo& tournament)
{
    return listable(tournament) && tournament.m_state == 'G';
}

// ---- Panels ----

CMyTournamentsPanel::CMyTournamentsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node,
                                         Poker::scl::IButtonEvents* fallback)
    : CMyTournamentsPanelBase(model, pump, holder, fallback),
      m_view(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_node(node)
{
}

// Defaulted here because the header merely forward-declares CWidgetButton, and the unique_ptr
// members need the complete type to delete their buttons.
CMyTournamentsPanel::~CMyTournamentsPanel() = default;

bool CMyTournamentsPanel::acceptsTournament(const Poker::CTournamentInfo& tournament) const
{
    return isListedInMyTournaments(tournament);
}

bool CMySpinTournamentsPanel::acceptsTournament(const Poker::CTournamentInfo& tournament) const
{
    return isListedInMySpinTournaments(tournament);
}

// The base class uses this as the title of both the unregister-from-all question and the warning
// shown when that batch fails.
CStringUtf8 CMyTournamentsPanel::unregisterAllCaption() const
{
    return getString("dlg.my-tournaments.unregister-from-all-tournaments-caption");
}

// The result is the prefix of the skin paths of the controls, so with an empty stored node the
// View button is looked up at "/mytournaments/btn_view".
CStringUtf8 CMyTournamentsPanel::getSkinNodeName() const
{
    return m_node.empty() ? CStringUtf8("/mytournaments") : m_node;
}

CStringUtf8 CMySpinTournamentsPanel::getSkinNodeName() const
{
    return storedNode().empty() ? CStringUtf8("/my_spin_tournaments") : storedNode();
}

// The base set-up runs first because it applies the grid and the details panel; the captions, sort
// column and button state below build on that.
void CMyTournamentsPanel::setupControls()
{
    CMyTournamentsPanelBase::setupControls();
    setText(getString("dlg.my-tournaments.caption"));
    localizeGridCaptions("dlg.mainlobby.tournaments-grid.hdr.", grid());
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // One row per button keeps control id, skin path and text key together; a further button needs
    // just another row here.
    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* path;
        const char* key;
    } buttons[] = {
        {m_view.get(), kViewId, "/btn_view", "common-string.button.view"},
        {m_close.get(), kCloseId, "/btn_close", "common-string.button.close"},
    };
    for (const auto& b : buttons)
    {
        // A button whose node the skin lacks is left without properties, unless buttonsAlways()
        // answers true, in which case the skin is not asked.
        if (buttonsAlways() || hasSkinNode(b.path, b.button))
            loader.applyButtonProperties(this, b.id, node + b.path, kMyApplyButtonFlags, getString(b.key), *b.button,
                                         CStringUtf8(), true);
    }
    // A skin without a usable grid skips the initial sort, which is ascending by the "start"
    // column.
    if (exists(&grid()))
        grid().setSortColumn("start", true);
    updateCaption();
}

void CMyTournamentsPanel::updateCaption()
{
    CMyTournamentsPanelBase::updateCaption();
    if (!exists(m_view.get()))
        return;
    // With no selection selectedRow() gives -1 and recordAt() gives null, so View is disabled; a
    // record with id 0 disables it too.
    const Poker::CTournamentInfo* selected = recordAt(selectedRow());
    m_view->setEnabled(selected != nullptr && selected->m_id != 0);
}

// View is handled here. Other buttons, Close among them, go to the base, which passes ids it does
// not know to the fallback handler.
void CMyTournamentsPanel::onClick(Poker::scl::IButton* button)
{
    if (button == m_view.get())
    {
        openSelectedLobby();
        return;
    }
    CMyTournamentsPanelBase::onClick(button);
}

// The base call stops the pending details timer before the lobby opens. The lobby is that of the
// selected row; the row argument is not consulted.
void CMyTournamentsPanel::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    CMyTournamentsPanelBase::onCellDoubleClick(grid, row, column);
    openSelectedLobby();
}

// ---- Dialogs ----

IMyTournamentsDialog::IMyTournamentsDialog()
{
    g_myTournaments = this;
}

IMyTournamentsDialog::~IMyTournamentsDialog()
{
    // The comparison keeps the destructor from clearing a pointer that meanwhile belongs to
    // another instance.
    if (g_myTournaments == this)
        g_myTournaments = nullptr;
}

IMyTournamentsDialog* IMyTournamentsDialog::current() noexcept
{
    return g_myTournaments;
}

IMyTournamentsDialog* IMyTournamentsDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           Poker::gui::CPokerDialogsHolder* holder,
                                                           const CStringUtf8& node)
{
    // When a window is alive the arguments, node included, are ignored. Otherwise the base
    // constructor of the new object registers it, so no assignment is needed here.
    if (g_myTournaments != nullptr)
        return g_myTournaments;
    return new CMyTournamentsDialogImpl(model, pump, holder, node);
}

IMySpinTournamentsDialog::IMySpinTournamentsDialog()
{
    g_mySpinTournaments = this;
}

IMySpinTournamentsDialog::~IMySpinTournamentsDialog()
{
    if (g_mySpinTournaments == this)
        g_mySpinTournaments = nullptr;
}

IMySpinTournamentsDialog* IMySpinTournamentsDialog::current() noexcept
{
    return g_mySpinTournaments;
}

IMySpinTournamentsDialog* IMySpinTournamentsDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                                   Poker::cc::INotificationFeed* pump,
                                                                   Poker::gui::CPokerDialogsHolder* holder,
                                                                   const CStringUtf8& node)
{
    // The same single-instance rule as for the general window, but with its own pointer, so both
    // kinds of window can be open together.
    if (g_mySpinTournaments != nullptr)
        return g_mySpinTournaments;
    return new CMySpinTournamentsDialogImpl(model, pump, holder, node);
}

CMyTournamentsDialogImpl::CMyTournamentsDialogImpl(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* pump,
                                                   Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node)
    : CTournamentsPanelShell(model, pump, holder, node, "/dlg-mytournaments", "/mytournaments",
                             {CMyTournamentsPanel::kCloseId, 0})
{
}

// The dialog passes itself twice: as the panel's dialog holder and as the fallback that receives
// clicks the panel does not handle, such as Close.
CMyTournamentsPanelBase* CMyTournamentsDialogImpl::makePanel(const CStringUtf8& panelNode)
{
    return new CMyTournamentsPanel(sink().dataModel(), sink().pump(), this, panelNode, this);
}

CMySpinTournamentsDialogImpl::CMySpinTournamentsDialogImpl(Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           Poker::gui::CPokerDialogsHolder* holder,
                                                           const CStringUtf8& node)
    : CTournamentsPanelShell(model, pump, holder, node, "/dlg_my_spin_tournaments", "/my_spin_tournaments",
                             {CMyTournamentsPanel::kCloseId, 0})
{
}

// Differs from the general dialog in the panel class alone, which brings its own filter, details
// timer id and default skin node.
CMyTournamentsPanelBase* CMySpinTournamentsDialogImpl::makePanel(const CStringUtf8& panelNode)
{
    return new CMySpinTournamentsPanel(sink().dataModel(), sink().pump(), this, panelNode, this);
}

}  // namespace Poker::forms
