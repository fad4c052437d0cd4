// The table window's context menu as the window sees it: built from its table, its state for
// the seat under the pointer, and the commands its entries and the player menu deliver.

#include <algorithm>

#include <QAction>
#include <QPoint>

#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "app/manager/lobby_menu_layout.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/player_level_info.h"
#include "scl/combo_box.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/rich_edit.h"
#include "services/settings.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/player_menu/table_player_menu_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/skinned/avatar_backlight_colors.h"
#include "utils/skinned/tournament_texts.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace cmd = TableMenuCommand;

namespace
{

// Connects the context menu to the live table window. buildPlayerContextMenu gathers facts from
// the game data, the drawing data and the skin, and fills the menu. updateContextMenu takes a
// snapshot for the seat under a point and applies it to the entries. A chosen entry comes back
// through onMenuCommand, which reads the seat from the item's data and lets runMenuCommand
// dispatch it, with the base class as fallback. Two numberings run through the code, drawn
// positions and game-state seats, and seatIndexAt turns the first into the second.
constexpr std::uint32_t kMenuCommandsNoSeatActionsFlag = 0x40;
// Must stay the same bit as the one the menu build tests, or the count-and-exit entry and its
// state would no longer go together.
constexpr std::uint32_t kCommandsTimeBasedFlag = 0x200000;
constexpr std::uint32_t kMenuCommandsStandUpRequestType = 227;
constexpr std::int32_t kNotesTab = 11718;
constexpr std::int32_t kLeaveCounted = 'C';
// The open-face (Chinese) poker games: no seat choice there.
constexpr char kChineseGames[] = "NFUILM";

// Compares the game type with character codes, so 78, the code of 'N', matches. The loop stops at
// the terminator before comparing it, so type 0 is not a match.
bool isChineseGame(std::int32_t gameType)
{
    for (const char* letter = kChineseGames; *letter != '\0'; ++letter)
        if (gameType == *letter)
            return true;
    return false;
}

// The chair a tournament table turns the client to when no favourite is set.
std::uint32_t defaultTournamentChair(std::uint32_t seats)
{
    // Chairs count from 0, like clientIdx. For other table sizes kNoSeat tells the caller to leave
    // the seats unshifted.
    if (seats == 6)
        return 2;
    if (seats == 9)
        return 4;
    return ITableDialogCommon::kNoSeat;
}

}  // namespace

// Without game data or drawing data the facts keep their defaults and the menu is still built. A
// null m_menu is the one case where nothing happens.
template <typename B>
void CTableDialogCommonImpl<B>::buildPlayerContextMenu()
{
    if (m_menu == nullptr)
        return;
    CTableMenuFacts facts;
    if (const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData())
    {
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        facts.tournament = table.m_tour != 0;
        facts.tableFlags = table.m_flags;
        // The price texts need the tournament's details, so they are made for tournament tables
        // alone. The last argument, 1 or 2, separates the single rebuy from the double one.
        if (facts.tournament)
        {
            const Poker::CTournamentInfoEx tournament = helper->getTournamentInfo();
            const auto& skin = static_cast<const Poker::gui::CSkinLS&>(*static_cast<Poker::gui::IPokerDialog*>(this));
            facts.rebuyPrice = Poker::utils::rebuyAddonFeeTipRows(tournament, skin, 1);
            facts.doubleRebuyPrice = Poker::utils::rebuyAddonFeeTipRows(tournament, skin, 2);
        }
    }
    if (const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData())
        facts.clientChair = drawing->clientSeatId;
    // The bet amounts entry appears only if the lobby menu's layout also contains that command.
    facts.betAmountsCommand = std::find(Poker::cc::kLobbyMenuLayout.begin(), Poker::cc::kLobbyMenuLayout.end(),
                                        cmd::kBetAmounts) != Poker::cc::kLobbyMenuLayout.end();
    auto* dialog = static_cast<Poker::gui::IPokerDialog*>(this);
    // The callback lives until this call ends, which is long enough because the build uses it only
    // while filling the menu.
    buildTableContextMenu(*m_menu, static_cast<std::int32_t>(B::kind()), facts,
                          [dialog](const CStringUtf8& key, CStringUtf8& text) { return dialog->findString(key, text); });
    dialog->setupMenu(m_menu.get());
    m_menu->setEvents(static_cast<Poker::scl::IForm*>(this));
}

// Returns the game-state seat and, on request, the drawn position. The position is written before
// the checks that can fail, so a caller may get a real position together with kNoSeat as the seat,
// for instance when there is no drawing data.
template <typename B>
std::uint32_t CTableDialogCommonImpl<B>::seatIndexAt(const Poker::scl::CPoint& point, std::uint32_t* position) const
{
    const std::uint32_t drawn = this->seatAtPoint(QPoint(point.x, point.y));
    if (position != nullptr)
        *position = drawn;
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (drawn == kNoSeat || drawing == nullptr)
        return kNoSeat;
    const std::int32_t seat = drawing->viewSeatIndex(static_cast<std::int32_t>(drawn));
    // Checked while still signed: with 6 seats, both -1 and 6 give kNoSeat, and a negative index
    // is never turned into a large unsigned one.
    return seat >= 0 && seat < drawing->seatCount() ? static_cast<std::uint32_t>(seat) : kNoSeat;
}

// Returns 0 for a missing state or a seat beyond the list. Callers treat 0 as "no player" and do
// nothing.
template <typename B>
std::uint32_t CTableDialogCommonImpl<B>::seatPlayerId(std::uint32_t seat) const
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state == nullptr || seat >= state->seats.size())
        return 0;
    return state->seats[seat].id;
}

// Fills the snapshot from general to specific: first what holds for the whole table, then what
// depends on the point. Each early return leaves the remaining fields at their defaults, so a new
// field belongs above the return whose condition it does not need.
template <typename B>
CContextMenuState CTableDialogCommonImpl<B>::contextMenuState(const Poker::scl::CPoint& point)
{
    CContextMenuState s;
    s.canGetMoney = canGetMoney();
    s.canReturnMoney = canReturnMoney();
    s.canRebuy = canRebuy();
    s.canRebuyDouble = canRebuyDouble();
    const Poker::gui::CGameOptionsHolder& own = *static_cast<Poker::gui::ITableDialogBase*>(this);
    // The stored options, not what the window makes of them while minimised or in the background.
    s.animation = own.Poker::gui::CGameOptionsHolder::getAnimation();
    // Naming the class in the call bypasses any override, which is what gives the stored value.
    s.sound = own.Poker::gui::CGameOptionsHolder::getSound();
    s.autoOpenTable = own.getAutoOpenTable();
    s.dealerChatDisabled = own.getDisableDealerChatMessages();
    s.clientSeated = this->isClientSeated();
    // With an application object the two entries speak for all tables, so their state comes from
    // there and not from this table's client.
    if (Poker::cc::CAppManager* app = appObject())
    {
        s.sitOutAllTables = app->isActiveAtAnyTable();
        s.sitInAllTables = app->hasOpenTableDialogs(true);
    }
    else
    {
        // A window of its own: the sit-out and sit-in of this table alone.
        s.sitOutAllTables = s.clientSeated && !isClientAway();
        // For a seated client exactly one of the two is true; for one not seated both are false.
        s.sitInAllTables = s.clientSeated && isClientAway();
    }
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model != nullptr)
    {
        s.loggedIn = model->loginState().isLoggedIn();
        s.mayChangeAvatar =
            (model->getPlayerLevelInfo().m_permissionFlags & Poker::CPlayerLevelInfo::kAllowChangeAvatar) != 0;
    }
    std::uint32_t seatCount = 0;
    if (helper != nullptr)
    {
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        s.noSeatActions = (table.m_flags & kMenuCommandsNoSeatActionsFlag) != 0;
        s.chinese = isChineseGame(table.m_gameType);
        s.timeBased = (table.m_flags & kCommandsTimeBasedFlag) != 0;
        // The pending request is looked up with this table's id, so a stand-up at another table
        // does not count.
        s.standUpPending = model != nullptr && model->isRequestPendingFor(kMenuCommandsStandUpRequestType, table.m_id, "tableId", 0);
        seatCount = table.m_seats;
    }
    // Both numberings are taken from one call, so they describe the same point.
    s.seat = seatIndexAt(point, &s.position);
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (s.position == kNoSeat)
        return s;
    // The favourite is looked up by table size and compared with the drawn position, not with the
    // seat index.
    if (const Poker::cc::CCoreAppManager* app = this->appManager())
        s.favorite = app->favoriteSeats().seatFor(static_cast<std::int32_t>(seatCount)) == s.position;
    // A valid position does not guarantee a valid seat, and seats can be missing from the state,
    // so the index is checked before it is used.
    if (state == nullptr || s.seat >= state->seats.size())
        return s;
    const Poker::CClientSeat& seat = state->seats[s.seat];
    s.occupied = !seat.isBlank();
    s.ownSeat = s.seat == state->clientIdx;
    s.hasAvatar = seat.avt != 0;
    const Poker::gui::CGameOptionsHolder& options = this->masterOptions();
    // These choices are stored under the player's id, so they follow the player and not the chair.
    // They are read from the master options, the place where the toggles below write them.
    s.avatarHidden = options.isPlayerAvatarHidden(seat.id);
    s.chatBlocked = options.isPlayerChatBlocked(seat.id);
    s.popupsHidden = options.isPlayerPopupChatHidden(seat.id);
    s.reportLocked = isReportLocked(s.seat);
    const Poker::utils::CAvatarBacklightColors colors(seat.id, this->getResLoader(), this->getSkinNodeName(),
                                                      this->masterOptions());
    s.hasBacklight = colors.storedColor(&s.backlightColor);
    s.backlightCommand = colors.currentCommand();
    // The map is keyed by command id because the state step looks a colour up by the id of its
    // menu item.
    for (std::int32_t id = Poker::utils::CAvatarBacklightColors::kFirstCommand;
         id <= Poker::utils::CAvatarBacklightColors::kLastCommand; ++id)
        s.colors[id] = colors.avatarBacklightColor(id);
    return s;
}

// Works out the whole state anew on each call; an empty or missing menu is left alone before any
// of that work is done.
template <typename B>
void CTableDialogCommonImpl<B>::updateContextMenu(const Poker::scl::CPoint& point)
{
    if (m_menu == nullptr || m_menu->isEmpty())
        return;
    applyContextMenuState(*m_menu, contextMenuState(point));
}

// Runs inside callGuarded. Commands that runMenuCommand does not know go on to the base class with
// the original item, not with the seat worked out here.
template <typename B>
void CTableDialogCommonImpl<B>::onMenuCommand(Poker::scl::IMenu* menu, Poker::scl::IMenuItem* item, std::int32_t id)
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onMenuCommand",
                           [&]
                           {
                               // The item's data is the seat the menu opened over; anything
                               // outside a seat's range counts as none.
                               const std::int64_t data = item != nullptr ? item->data() : kNoSeat;
                               // The range is tested on the 64-bit value before narrowing.
                               // Otherwise a large number could be cut down to one that looks like
                               // a real seat.
                               const std::uint32_t seat =
                                   data >= 0 && data < kNoSeat ? static_cast<std::uint32_t>(data) : kNoSeat;
                               if (!runMenuCommand(id, seat))
                                   B::onMenuCommand(menu, item, id);
                           });
}

// Returns true for each command it recognises, even if the seat has become invalid and nothing was
// done. Returning false there would hand the command to the base class as if it were unknown.
template <typename B>
bool CTableDialogCommonImpl<B>::runMenuCommand(std::int32_t id, std::uint32_t seat)
{
    // The seat was read when the menu opened: the game state may have changed since.
    const Poker::CClientGameStateBase* state = this->drawnState();
    const bool seatValid = state != nullptr && seat < state->seats.size();
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    // Used for the two entries whose data is a drawn position, so the limit is the drawing's seat
    // count and not the state's list. The max keeps a negative count from becoming a huge unsigned
    // limit.
    const bool positionValid = drawing != nullptr && seat < static_cast<std::uint32_t>(std::max(0, drawing->seatCount()));
    switch (id)
    {
    case cmd::kAnimation:
    case cmd::kSound:
    case cmd::kBetAmounts:
    case cmd::kAutoOpenTable:
        toggleTableOption(id);
        // Refreshes the ticks after the change. No pointer position is at hand, so the seat
        // entries describe whatever lies at (0, 0) until the next update with a real point.
        updateContextMenu(Poker::scl::CPoint{0, 0});
        return true;
    case cmd::kDealerChatOff:
        setDisableDealerChatMessages(!static_cast<Poker::gui::ITableDialogBase*>(this)->getDisableDealerChatMessages());
        updateContextMenu(Poker::scl::CPoint{0, 0});
        return true;
    case cmd::kCashier:
        if (seatValid)
            openPlayerCashier(seat);
        return true;
    case cmd::kGetMoney:
        getMoney();
        return true;
    case cmd::kRebuy:
        rebuy();
        return true;
    case cmd::kChangeAvatar:
        showAvatarManager();
        return true;
    case cmd::kPlayerNote:
        if (seatValid)
            showPlayerNote(seat);
        return true;
    case cmd::kReplay:
        replayLastGame();
        return true;
    case cmd::kSitDownHere:
        if (positionValid)
            rotateSeatsTo(seat);
        return true;
    case cmd::kFavoriteSeat:
        if (positionValid)
            toggleFavoriteSeat(seat);
        return true;
    case cmd::kSitOutAll:
        sitOutAllTables();
        return true;
    case cmd::kSitInAll:
        sitInAllTables();
        return true;
    case cmd::kAboutStatistics:
        openAboutStatistics();
        return true;
    case cmd::kDisableStatistics:
        disableStatistics();
        return true;
    case cmd::kHideAvatar:
        if (seatValid)
            toggleHideAvatar(seat);
        return true;
    case cmd::kBacklightOff:
        if (seatValid)
            disableAvatarBacklight(seat);
        return true;
    case cmd::kBacklightChoose:
        if (seatValid)
            chooseAvatarBacklight(seat);
        return true;
    case cmd::kHidePopupChat:
        if (seatValid)
            toggleHidePlayerPopupChat(seat);
        return true;
    case cmd::kBlockChat:
        if (seatValid)
            toggleBlockPlayerChat(seat);
        return true;
    case cmd::kReportChat:
        if (seatValid)
            reportPlayerChat(seat);
        return true;
    case cmd::kReturnMoney:
        returnMoney();
        return true;
    case cmd::kRebuyDouble:
        rebuyDouble();
        return true;
    case cmd::kCountAndExit:
        confirmStandUp(kLeaveCounted);
        return true;
    default:
        break;
    }
    // The colours are a range of ids and not single cases. The base id itself is outside it, since
    // colour numbers begin at 1.
    if (id > cmd::kBacklightColorBase && id <= cmd::kBacklightColorBase + cmd::kBacklightColors)
    {
        // The colour is stored for a player, so the seat is turned into an id first; an empty or
        // outdated seat gives 0 and the command ends without effect.
        const std::uint32_t player = seatValid ? seatPlayerId(seat) : 0;
        if (player != 0)
            Poker::utils::CAvatarBacklightColors(player, this->getResLoader(), this->getSkinNodeName(),
                                                 this->masterOptions())
                .applyCommand(id);
        return true;
    }
    return false;
}

// The new value is the opposite of the one stored in the master options, the same source the
// menu's tick uses. The check for 0 keeps a choice from being saved for an empty seat.
template <typename B>
void CTableDialogCommonImpl<B>::toggleHidePlayerPopupChat(std::uint32_t seat)
{
    const std::uint32_t player = seatPlayerId(seat);
    if (player == 0)
        return;
    Poker::gui::CGameOptionsHolder& options = this->masterOptions();
    options.setPlayerPopupChatHidden(player, !options.isPlayerPopupChatHidden(player));
}

template <typename B>
void CTableDialogCommonImpl<B>::toggleHideAvatar(std::uint32_t seat)
{
    const std::uint32_t player = seatPlayerId(seat);
    if (player == 0)
        return;
    Poker::gui::CGameOptionsHolder& options = this->masterOptions();
    options.setPlayerAvatarHidden(player, !options.isPlayerAvatarHidden(player));
}

// Opens the player menu first and looks whether a live player menu panel now exists. If so, that
// panel is enough; if not, the notes tab of the window is used.
template <typename B>
void CTableDialogCommonImpl<B>::showPlayerNote(std::uint32_t seat)
{
    showPlayerMenu(seat);
    // isAlive has to come before the cast, because dynamic_cast on a destroyed object is undefined
    // behaviour.
    for (Poker::gui::IPokerPanel* panel : m_panels)
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<ITablePlayerMenuPanel*>(panel) != nullptr)
            return;
    openPlayerNote(seat);
}

// Brings up the notes tab with the given player selected. Nothing changes, not even the tab, if
// the seat has no player or the note window is not live.
template <typename B>
void CTableDialogCommonImpl<B>::openPlayerNote(std::uint32_t seat)
{
    const std::uint32_t player = seatPlayerId(seat);
    if (player == 0 || !isLive(m_noteWindow.get()))
        return;
    m_infoTabGroup.selectById(kNotesTab);
    onTabButtonClicked(kNotesTab);
    // The list is refilled before the search so that it reflects the players now at the table. If
    // the player is still not found, the tab stays open without a new selection.
    fillPlayersComboBox();
    if (isLive(m_cmbPlayers.get()))
    {
        for (std::int32_t index = 0; index < m_cmbPlayers->count(); ++index)
        {
            if (m_cmbPlayers->itemData(index) != player)
                continue;
            m_cmbPlayers->setCurrentIndex(index);
            // The handler is called directly, so the switch to this player does not depend on the
            // combo box reporting a change made by code.
            onSelChange(m_cmbPlayers.get(), index);
            break;
        }
    }
    // Focus goes to the note last, after the tab and selection changes.
    windowOf(m_noteWindow.get())->setFocus();
}

// Goes straight to the notes tab without trying the player menu. The double-click flag is set
// before any check, so it is set even when the function returns false.
template <typename B>
bool CTableDialogCommonImpl<B>::onSceneDoubleClick(const Poker::scl::CPoint& point)
{
    m_doubleClickFlag = true;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (helper == nullptr || state == nullptr || (helper->tableInfo().m_flags & kMenuCommandsNoSeatActionsFlag) != 0)
        return false;
    const std::uint32_t seat = seatIndexAt(point, nullptr);
    // The range test comes first, since the later conditions index the list with this seat. The
    // client's own seat and seats without a player are refused.
    if (seat >= state->seats.size() || seat == state->clientIdx || !state->seats[seat].hasPlayer() ||
        !isLive(m_noteWindow.get()))
        return false;
    openPlayerNote(seat);
    return true;
}

// Choosing the present favourite again clears it; choosing another chair replaces it. Either way
// the table is then turned so that the client's seat is drawn where the new setting asks.
template <typename B>
void CTableDialogCommonImpl<B>::toggleFavoriteSeat(std::uint32_t position)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = this->drawnState();
    // The last condition also means the seat list is not empty, so the division by count further
    // down cannot be by zero.
    if (helper == nullptr || state == nullptr || !this->isClientSeated() || state->clientIdx >= state->seats.size())
        return;
    const auto seats = static_cast<std::uint32_t>(state->seats.size());
    Poker::cc::CCoreAppManager* app = this->appManager();
    const std::uint32_t current = app != nullptr ? app->favoriteSeats().seatFor(static_cast<std::int32_t>(seats))
                                                 : kNoSeat;
    // With chair 3 as favourite, choosing 3 gives kNoSeat and choosing 5 gives 5.
    const std::uint32_t favorite = position == current ? kNoSeat : position;
    if (app != nullptr)
        app->setFavoriteSeat(static_cast<std::int32_t>(helper->tableInfo().m_seats), favorite);
    // Stays 0 when the favourite was cleared on a table that is not a tournament, or on a
    // tournament size without a default chair.
    std::int64_t shift = 0;
    if (favorite != kNoSeat)
        shift = static_cast<std::int64_t>(favorite) - state->clientIdx;
    else if (helper->tableInfo().m_tour != 0)
    {
        const std::uint32_t chair = defaultTournamentChair(seats);
        if (chair != kNoSeat)
            shift = static_cast<std::int64_t>(chair) - state->clientIdx;
    }
    const std::int64_t count = seats;
    m_seatRotationChosen = true;
    // In C++ the remainder keeps the sign of the dividend, so count is added before the second
    // remainder. With 6 seats, favourite 1 and clientIdx 4 the shift is -3, which becomes 3.
    this->setSeatShift(static_cast<std::int32_t>(((shift % count) + count) % count), true);
    Poker::gui::CTableQuickSceneBase* scene = this->scene();
    // Winner popups are shown again after the turn, but not while an animation is running.
    if (scene != nullptr && !scene->animationRunning())
        scene->showWinnerPopups(true);
    updateSeatCheckBoxes();
}

// Each option is written to three places: the saved settings, the master options and this window's
// own options. The menu reads its tick from the window's own copy, so leaving that one out would
// show the old state.
template <typename B>
void CTableDialogCommonImpl<B>::toggleTableOption(std::int32_t command)
{
    Poker::gui::CGameOptionsHolder& own = *static_cast<Poker::gui::ITableDialogBase*>(this);
    Poker::gui::CGameOptionsHolder& master = this->masterOptions();
    Poker::cc::CSettings settings;
    switch (command)
    {
    case cmd::kAnimation:
    {
        // Inverts the stored value, the same one the tick shows. An overridden getter might report
        // something else for a window in the background, and the toggle would then go the wrong
        // way.
        const bool value = !own.Poker::gui::CGameOptionsHolder::getAnimation();
        settings.setBool("Animation", value);
        master.setAnimation(value);
        own.setAnimation(value);
        break;
    }
    case cmd::kSound:
    {
        const bool value = !own.Poker::gui::CGameOptionsHolder::getSound();
        settings.setBool("Sound", value);
        master.setSound(value);
        own.setSound(value);
        break;
    }
    case cmd::kAutoOpenTable:
    {
        const bool value = !own.getAutoOpenTable();
        settings.setBool("AutoOpenTable", value);
        master.setAutoOpenTable(value);
        own.setAutoOpenTable(value);
        break;
    }
    default:
        break;
    }
}

// The template bodies are in a source file, so other files can link to them only if they are
// instantiated here. A member added above and used elsewhere needs its own line in this list.
#define ZAD_TABLE_COMMON_MENU_COMMANDS(B)                                                                     \
    template void CTableDialogCommonImpl<B>::buildPlayerContextMenu();                                        \
    template std::uint32_t CTableDialogCommonImpl<B>::seatIndexAt(const Poker::scl::CPoint&, std::uint32_t*) \
        const;                                                                                                \
    template std::uint32_t CTableDialogCommonImpl<B>::seatPlayerId(std::uint32_t) const;                     \
    template CContextMenuState CTableDialogCommonImpl<B>::contextMenuState(const Poker::scl::CPoint&);        \
    template void CTableDialogCommonImpl<B>::updateContextMenu(const Poker::scl::CPoint&);                    \
    template void CTableDialogCommonImpl<B>::onMenuCommand(Poker::scl::IMenu*, Poker::scl::IMenuItem*,        \
                                                           std::int32_t);                                     \
    template bool CTableDialogCommonImpl<B>::runMenuCommand(std::int32_t, std::uint32_t);                     \
    template void CTableDialogCommonImpl<B>::toggleHidePlayerPopupChat(std::uint32_t);                        \
    template void CTableDialogCommonImpl<B>::toggleHideAvatar(std::uint32_t);                                 \
    template void CTableDialogCommonImpl<B>::showPlayerNote(std::uint32_t);                                   \
    template void CTableDialogCommonImpl<B>::openPlayerNote(std::uint32_t);                                   \
    template bool CTableDialogCommonImpl<B>::onSceneDoubleClick(const Poker::scl::CPoint&);                   \
    template void CTableDialogCommonImpl<B>::toggleFavoriteSeat(std::uint32_t);                               \
    template void CTableDialogCommonImpl<B>::toggleTableOption(std::int32_t);

// One set of instantiations for each dialog base, the widget one and the quick one.
ZAD_TABLE_COMMON_MENU_COMMANDS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_MENU_COMMANDS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_MENU_COMMANDS

}  // namespace Poker::forms
