// The wait list, the way back to the lobby, the replay of the last hand, rabbit hunting, the club
// table's resume and buy-in confirmation, and the two hot keys that arrange every table window.

#include <cstdint>

#include <QKeySequence>
#include <QString>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/table_hot_keys.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/exit/table_exit_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kJoinWaitListButtonId = 11657;
// ActivateRabbitHunting, pending for the table by its "tableId".
constexpr std::uint32_t kRabbitHuntingRequestType = 637;
// The second flag word's bit of a seat that may hunt without buying.
constexpr std::uint32_t kFreeRabbitHuntingSeatFlag = 0x10;

// Compares parsed key sequences and not their text. An empty setting, or one that parses to
// nothing, never matches, so a hot key left unset can't fire.
bool sameKeySequence(const CStringUtf8& setting, const QKeySequence& pressed)
{
    if (setting.empty())
        return false;
    // Portable text is Qt's locale-independent form, such as "Ctrl+T". The pressed sequence is
    // parsed in the same form in onHotKey(), which makes the two comparable.
    const QKeySequence wanted(QString::fromUtf8(setting.c_str()), QKeySequence::PortableText);
    return !wanted.isEmpty() && wanted == pressed;
}

}  // namespace

// Settles login first and password second, then leaves the sending to joinWaitListWith(). Each
// stage may end the call and carry on later from a callback.
template <typename B>
void CTableDialogCommonImpl<B>::joinWaitList()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour != 0)
        return;
    if (!model->loginState().isLoggedIn())
    {
        // Once logged in, the join button's click runs again by itself.
        if (requestLogin())
            this->setPendingAction(
                [this]
                {
                    // By the time this runs the button may be gone, so it is tested again. Without
                    // it the method starts over from the top and repeats its checks, the login
                    // included.
                    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::joinWaitList",
                                           [this]
                                           {
                                               if (isLive(m_btnJoinWaitList.get()))
                                                   this->onClick(m_btnJoinWaitList.get());
                                               else
                                                   joinWaitList();
                                           });
                });
        return;
    }
    // A table without a password goes straight on with an empty one.
    if ((helper->tableInfo().m_flags & kPasswordTableFlag) == 0)
    {
        joinWaitListWith(CStringUtf8());
        return;
    }
    // The prompt is supplied from outside and may not be installed. The join is then dropped with
    // a warning, because the password can't be asked for.
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    if (dialogs == nullptr)
    {
        commonLogger().log(zad::base::logging::kLevelWarn, "joinWaitList(): no table password prompt");
        return;
    }
    // The answer may come after the window has gone.
    const std::weak_ptr<bool> alive = m_antiBotAlive.flag;
    dialogs->askTablePassword(static_cast<Poker::gui::IPokerDialog*>(this), helper->tableInfo(),
                              [this, alive](bool ok, const CStringUtf8& password)
                              {
                                  // Both the flag object and its value must still be good before
                                  // any member is touched, as the captured this may point to a
                                  // window already destroyed. A cancelled prompt, with ok false,
                                  // ends here as well.
                                  const std::shared_ptr<bool> live = alive.lock();
                                  if (!ok || !live || !*live)
                                      return;
                                  zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::joinWaitList",
                                                         [&] { joinWaitListWith(password); });
                              });
}

// The last step of both the open and the password path. The wait list is checked here, right
// before sending, because login or the prompt may have taken a while; a player already on the list
// sends no second request.
template <typename B>
void CTableDialogCommonImpl<B>::joinWaitListWith(const CStringUtf8& password)
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model == nullptr)
        return;
    if (model->tables().isPlayerInWaitList(tableKey(), model->currentPlayerId()))
        return;
    model->requestJoinWaitList(tableKey(), password, static_cast<Poker::gui::IPokerDialog*>(this));
    this->expireRefreshClock();
}

// The counterpart of joinWaitListWith(), with the list test reversed: only a player who is on the
// list sends a request. A player who isn't logged in is not asked to log in, the call simply ends.
template <typename B>
void CTableDialogCommonImpl<B>::leaveWaitList()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->tableInfo().m_tour != 0 || !model->loginState().isLoggedIn())
        return;
    if (!model->tables().isPlayerInWaitList(tableKey(), model->currentPlayerId()))
        return;
    model->requestLeaveWaitList(tableKey(), static_cast<Poker::gui::IPokerDialog*>(this));
    this->expireRefreshClock();
}

// Returns true only when a new panel was made and shown. False tells goToLobby() to carry on
// without one.
template <typename B>
bool CTableDialogCommonImpl<B>::showExitPanel()
{
    // A live exit panel already on screen gives false, so a second press for the lobby goes
    // through instead of stacking another panel. The list may hold panels that have gone, hence
    // the isAlive() test before the cast.
    for (Poker::gui::IPokerPanel* panel : m_panels)
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<ITableExitPanel*>(panel) != nullptr)
            return false;
    // The panel's node is the idiom's; without it in the table skin the player goes straight on.
    if (!this->getResLoader().hasNode(ITableExitPanel::skinNode()))
        return false;
    Poker::gui::IPokerPanel* made = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [this]() -> Poker::gui::IPokerPanel*
        {
            return dynamic_cast<Poker::gui::IPokerPanel*>(
                ITableExitPanel::createInstance(*this, static_cast<Poker::scl::IButtonEvents*>(this)));
        },
        true, true);
    // If no panel could be made, the player isn't held at the table: false lets the way to the
    // lobby go on.
    if (made == nullptr)
        return false;
    // Listed before it is shown, so that the search at the top finds it on the next call.
    m_panels.push_back(made);
    made->showPanel();
    return true;
}

// With straight set the exit panel is skipped. Otherwise a panel that was just shown ends the
// call, and nothing is opened yet.
template <typename B>
void CTableDialogCommonImpl<B>::goToLobby(bool straight)
{
    if (!straight && showExitPanel())
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cc::CAppManager* app = appObject();
    if (helper == nullptr || app == nullptr)
        return;
    const std::uint32_t tournament = helper->tableInfo().m_tour;
    if (tournament != 0)
    {
        const auto drawn = helper->gameState();
        // A window that hasn't drawn a state counts as not seated, and the tournament lobby is
        // then opened with 0 instead of 1.
        const bool seated = drawn != nullptr && drawn->clientIdx != kNoSeat;
        app->openTournamentLobby(tournament, seated ? 1 : 0);
        return;
    }
    // For a table outside a tournament the application's main window is brought forward. If there
    // is none, or it isn't a form, nothing happens.
    if (auto* lobby = dynamic_cast<Poker::scl::IForm*>(app->mainDialog()))
        lobby->bringToFront(true);
}

// Ends in one of three ways: no last hand known opens the game selector, a hand whose replay isn't
// ready is requested, and a ready one is opened in its own window.
template <typename B>
void CTableDialogCommonImpl<B>::replayLastGame()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr)
        return;
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    // Without graphics data the seats count as unturned, with a shift of 0. The selector and the
    // replay window both get this value.
    const std::int32_t shift = drawing != nullptr ? drawing->seatShift : 0;
    const std::uint32_t gameId = helper->lastHandGameId();
    if (gameId == 0)
    {
        if (ITableForms* forms = ITableForms::installed())
            forms->showGameSelector(*this, tableKey(), helper->playerEntryIdx(), shift);
        return;
    }
    if (!model->games().isReplayReady(gameId))
    {
        // This call opens nothing once it has asked for the replay; the hand has to be ready in
        // the games cache before the branch below is reached.
        model->requestGameReplay(gameId, static_cast<Poker::gui::IPokerDialog*>(this));
        return;
    }
    Poker::cc::CAppManager* app = appObject();
    if (app == nullptr)
        return;
    // The replay shows the seats turned the way this window shows them; the application hands
    // back any table-like window, so the shift goes through the interface every one of them has.
    if (auto* replay = dynamic_cast<Poker::cc::ITableWindow*>(
            app->openReplay(tableKey(), helper->playerEntryIdx(), gameId)))
        replay->setSeatShift(shift, false);
}

// Sends the request either with a product id, which buys the hunt, or with 0 for a free seat or
// when fast purchasing doesn't apply. The player must have a seat in the drawn state.
template <typename B>
void CTableDialogCommonImpl<B>::activateRabbitHunting()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr || helper->gameState() == nullptr)
        return;
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    // The range test follows the kNoSeat test because the index is used on the seat list just
    // below.
    if (drawn.clientIdx == kNoSeat || drawn.clientIdx >= drawn.seats.size())
        return;
    const bool freeSeat = (drawn.seats[drawn.clientIdx].flags2 & kFreeRabbitHuntingSeatFlag) != 0;
    const std::uint32_t product = rabbitHuntingProductId();
    auto* self = static_cast<Poker::gui::IPokerDialog*>(this);
    // Any one of the three conditions is enough for a request with product 0. A seat without the
    // free flag, with the setting on and product 12, goes past this block and sends 12.
    if (freeSeat || !model->miniConfig().values().UseRabbitHuntingFastPurchasing || product == 0)
    {
        // A request already under way for this table isn't repeated. The test matches the request
        // type and the "tableId" value, so one pending for another table doesn't block this one.
        if (model->isRequestPendingFor(kRabbitHuntingRequestType, tableKey(), "tableId", 0))
            return;
        // Hiding the button before the request goes out takes away the means to click it again.
        setControlVisible(m_btnRabbitHunting.get(), false);
        model->requestActivateRabbitHunting(tableKey(), 0, self);
        return;
    }
    model->requestActivateRabbitHunting(tableKey(), product, self);
    setControlVisible(m_btnRabbitHunting.get(), false);
}

// Only sends the request; the table's pause and the window's controls are left as they are here.
template <typename B>
void CTableDialogCommonImpl<B>::resumeClubTable()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (helper == nullptr || model == nullptr)
        return;
    model->requestResumeClubTableByOwner(helper->tableInfo().m_club, tableKey(),
                                         static_cast<Poker::gui::IPokerDialog*>(this));
}

// Flips the owner confirmation setting and sends the whole table description with it. Since the
// cache keeps its old value until the answer comes, two calls in quick succession both send the
// same flipped value.
template <typename B>
void CTableDialogCommonImpl<B>::updateClubTableInfo()
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model == nullptr)
        return;
    // A copy: the cached description changes only when the server answers.
    Poker::CTableInfo copy = model->tables().getTableInfo(tableKey());
    // A different id means the cache has no description of this table, and a blank record must not
    // be sent as its update.
    if (copy.m_id != tableKey())
        return;
    copy.m_needClubOwnerConfirm = !copy.m_needClubOwnerConfirm;
    model->requestUpdateTableForClub(copy, static_cast<Poker::gui::IPokerDialog*>(this));
}

// True means the key was used up. Tiling is tested before cascading, so if both are set to the
// same keys the tables are tiled. A match counts as used even when there is no application object
// to do the work.
template <typename B>
bool CTableDialogCommonImpl<B>::onHotKey(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text,
                                         std::int32_t nativeKey, const CStringUtf8& sequence)
{
    // Text that yields no sequence leaves this empty; both comparisons are then skipped and the
    // key goes on to the common handler.
    const QKeySequence pressed(QString::fromUtf8(sequence.c_str()), QKeySequence::PortableText);
    const Poker::gui::CTableHotKeys& hotKeys = static_cast<Poker::gui::ITableDialogBase*>(this)->tableHotKeys();
    Poker::cc::CAppManager* app = appObject();
    if (!pressed.isEmpty() && sameKeySequence(hotKeys.m_tableTile, pressed))
    {
        if (app != nullptr)
            app->arrangeTablesTile();
        return true;
    }
    if (!pressed.isEmpty() && sameKeySequence(hotKeys.m_tableCascade, pressed))
    {
        if (app != nullptr)
            app->arrangeTablesCascade();
        return true;
    }
    // The class name in the call matters: it picks that version directly, where a plain call would
    // come back into this method without end.
    return ITableDialogCommon::onHotKey(key, modifiers, text, nativeKey, sequence);
}

// Does nothing for a control without a valid window, so callers such as activateRabbitHunting()
// can pass a button without testing it first.
void ITableDialogCommon::setControlVisible(Poker::scl::CControlBitmap* control, bool visible)
{
    if (Poker::scl::IWindow* window = windowOf(control); window != nullptr && window->isValid())
        window->setVisible(visible);
}

// Makes these members available to other sources for a given base, as their bodies are defined
// only here. The signatures must follow any change made to the definitions above.
#define ZAD_TABLE_COMMON_WAITLIST(B)                                                                      \
    template void CTableDialogCommonImpl<B>::joinWaitList();                                              \
    template void CTableDialogCommonImpl<B>::joinWaitListWith(const CStringUtf8&);                        \
    template void CTableDialogCommonImpl<B>::leaveWaitList();                                             \
    template bool CTableDialogCommonImpl<B>::showExitPanel();                                             \
    template void CTableDialogCommonImpl<B>::goToLobby(bool);                                             \
    template void CTableDialogCommonImpl<B>::replayLastGame();                                            \
    template void CTableDialogCommonImpl<B>::activateRabbitHunting();                                     \
    template void CTableDialogCommonImpl<B>::resumeClubTable();                                           \
    template void CTableDialogCommonImpl<B>::updateClubTableInfo();                                       \
    template bool CTableDialogCommonImpl<B>::onHotKey(std::int32_t, std::int32_t, const CStringUtf8&,     \
                                                      std::int32_t, const CStringUtf8&);

// Both window bases are covered, and the macro is removed afterwards so that its name doesn't
// reach further.
ZAD_TABLE_COMMON_WAITLIST(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_WAITLIST(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_WAITLIST

}  // namespace Poker::forms
