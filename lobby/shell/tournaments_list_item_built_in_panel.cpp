/*
 * Keeps one panel with a single button and reuses it for the rows of a tournament list, so a row
 * costs no window of its own. Drawing and clicking both go through visibleButtons, which sets the
 * button for the given row first, so the text and the hit test agree on what is there. A click
 * stores the row's tournament as the current one and then opens its lobby through a deferred call.
 * Notifications only refresh the button for that current tournament.
 */
#include "lobby/shell/tournaments_list_item_built_in_panel.h"

#include <utility>

#include "app/manager/app_manager.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "lobby/shell/list_item_panel_support.h"
#include "protocol/records/tournament_info.h"
#include "scl/form.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{
// Without the show bit: the button stays hidden until refreshButton shows it.
constexpr std::uint32_t kLobbyButtonFlags = 0xB;
}  // namespace

ITournamentsListItemBuiltInPanel* ITournamentsListItemBuiltInPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    Poker::gui::CPokerDialogsHolder* holder, const CStringUtf8& node, std::uint32_t tournamentId,
    RowSelection rowSelection)
{
    // The kind picks the panel base here and is also passed on to the button's factory, so panel
    // and button come from the same kind.
    if (kind == 0)
        return new CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CWidgetPokerPanel>(
            kind, model, pump, holder, node, tournamentId, std::move(rowSelection));
    if (kind == 1)
        return new CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CQuickPokerPanel>(
            kind, model, pump, holder, node, tournamentId, std::move(rowSelection));
    return nullptr;
}

ITournamentsListItemBuiltInPanel::ITournamentsListItemBuiltInPanel(std::int32_t kind, std::uint32_t tournamentId,
                                                                   RowSelection rowSelection)
    : m_currentTournamentId(tournamentId),
      m_rowSelection(std::move(rowSelection)),
      m_lobby(Poker::scl::IButton::createInstance(kind, this, false, false))
{
}

ITournamentsListItemBuiltInPanel::~ITournamentsListItemBuiltInPanel() = default;

CStringUtf8 ITournamentsListItemBuiltInPanel::delimiterTextKey() const
{
    return "dlg.tournaments-list-built-in-panel.delimiter";
}

CStringUtf8 ITournamentsListItemBuiltInPanel::defaultNode(const CStringUtf8& node) const
{
    if (!node.empty())
        return node;
    return Poker::cc::isPhoneIdiom() ? "/tournaments_list_builtin_panel_xphone" : "/tournaments_list_builtin_panel";
}

// Node "/tournaments_list_builtin_panel" with tournament 42 gives
// "/tournaments_list_builtin_panel_42". The id is read at each call, so the result follows the
// change clickAt makes.
CStringUtf8 ITournamentsListItemBuiltInPanel::dialogIdOf(const CStringUtf8& node) const
{
    return zad::base::strFormat<CStringUtf8, unsigned>("%1_%2", node, m_currentTournamentId);
}

void ITournamentsListItemBuiltInPanel::setupLobbyButton(Poker::scl::IWindow& form, const CStringUtf8& node)
{
    dialog().getResLoader().applyButtonProperties(&form, kLobbyId, node + "/btn-lobby", kLobbyButtonFlags,
                                                  dialog().getString("dlg.tournaments-list-built-in-panel.btn-lobby"),
                                                  *m_lobby, CStringUtf8(), true);
}

// The row is only tested for null; none of its fields are read. With no row, id 7 shows and
// enables the button, while id 0 hides and disables it.
void ITournamentsListItemBuiltInPanel::refreshButton(const Poker::CTournamentInfo* tournament)
{
    Poker::scl::IWindow* window = m_lobby->buttonWindow();
    if (window == nullptr || !window->isValid())
        return;
    const bool shown = tournament != nullptr || m_currentTournamentId != 0;
    window->showWindow(shown);
    window->setEnabled(shown);
}

std::vector<Poker::scl::IButton*> ITournamentsListItemBuiltInPanel::visibleButtons(
    const Poker::CTournamentInfo* tournament)
{
    // Must come before the isHidden test, which would otherwise see the state left by the previous
    // row or notification.
    refreshButton(tournament);
    Poker::scl::IWindow* window = m_lobby->buttonWindow();
    if (window != nullptr && window->isValid() && !window->isHidden())
        return {m_lobby.get()};
    return {};
}

CStringUtf8 ITournamentsListItemBuiltInPanel::rowText(const Poker::CTournamentInfo& tournament, const QPoint& point)
{
    return buildRowHtml(*this, visibleButtons(&tournament), point);
}

// The point has to be in the coordinates of the button's windowRect. The window needs no null
// check, since visibleButtons returns only buttons with a valid window.
void ITournamentsListItemBuiltInPanel::clickAt(const Poker::CTournamentInfo& tournament, const QPoint& point)
{
    for (Poker::scl::IButton* button : visibleButtons(&tournament))
    {
        Poker::scl::IWindow* window = button->buttonWindow();
        if (!window->windowRect().contains(point))
            continue;
        if (window->isEnabled())
        {
            // Set before onClick, because openLobby takes no argument and reads the tournament
            // from this member.
            m_currentTournamentId = tournament.m_id;
            onClick(button);
        }
        // A hit on a disabled button ends the search too, without any action.
        return;
    }
}

void ITournamentsListItemBuiltInPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window != nullptr && window->controlId() == kLobbyId)
    {
        // The guard sits inside the posted lambda because one around the post would be over by the
        // time openLobby runs. The id is not captured but read at that later moment.
        dialog().postDeferredCall(
            [this] { zad::base::callGuarded("ITournamentsListItemBuiltInPanel::openLobby", [this] { openLobby(); }); },
            true);
        return;
    }
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(&dialog()))
        form->showInformationAsync("Not implemented yet!", window != nullptr ? window->text() : CStringUtf8(), nullptr);
}

void ITournamentsListItemBuiltInPanel::openLobby()
{
    if (m_currentTournamentId == 0)
        return;
    // An empty std::function throws when called, so the callback is optional only through this
    // test.
    if (m_rowSelection)
        m_rowSelection(m_currentTournamentId);
    if (Poker::cc::CAppManager* app = rowPanelAppManager())
        app->openTournamentLobby(m_currentTournamentId, 0);
}

// With current tournament 7, type 32 counts only for object 7, whereas type 36 counts whatever its
// object id.
bool ITournamentsListItemBuiltInPanel::concerns(const Poker::cdm::CNotification& notification) const
{
    return notification.type() == kTournamentsListChanged ||
           (notification.type() == kTournamentChanged && notification.objectId() == m_currentTournamentId);
}

template <typename Base>
void CTournamentsListItemsBuiltInPanelImpl<Base>::initDialog()
{
    {
        // The inner block ends the hold before refreshButton runs.
        CHolderFlagHold hold(Base::holder());
        Base::initDialog();
    }
    refreshButton(nullptr);
}

template <typename Base>
void CTournamentsListItemsBuiltInPanelImpl<Base>::close(std::int32_t result)
{
    CHolderFlagHold hold(Base::holder());
    Base::close(result);
}

template <typename Base>
void CTournamentsListItemsBuiltInPanelImpl<Base>::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!Poker::gui::IPokerDialog::isAlive(this) || !Base::isValid())
        return;
    zad::base::callGuarded("ITournamentsListItemBuiltInPanel::handleNotification", [&] {
        if (concerns(notification))
            refreshButton(nullptr);
    });
    // Tested again because the guarded code above ran in between; the base gets the notification
    // only while the panel is still alive and valid.
    if (Poker::gui::IPokerDialog::isAlive(this) && Base::isValid())
        Base::handleNotification(notification);
}

// The template's longer members are defined in this source file, so a further panel base needs its
// own instantiation here as well as a branch in createInstance.
template class CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CWidgetPokerPanel>;
template class CTournamentsListItemsBuiltInPanelImpl<Poker::gui::CQuickPokerPanel>;

}  // namespace Poker::forms
