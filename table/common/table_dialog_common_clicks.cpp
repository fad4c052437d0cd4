// The table window's click dispatcher and the operations of its own buttons: the action
// buttons, coming back from away, adding money, the combinations help, the casino and the
// account panel.

#include <cstdint>
#include <vector>

#include "app/manager/app_manager.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/fast_messages_panel.h"
#include "table/panels/combinations/table_combinations_help_panel.h"
#include "table/panels/menu/table_menu_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The button ids of the dispatcher.
enum ButtonId : std::int32_t
{
    kSendChat = 11605,
    kGoto = 11612,
    kBack = 11613,
    kHome = 11614,
    kClicksTabChat = 11648,
    kClicksTabStat = 11649,
    kResetStat = 11651,
    kReplay = 11652,
    kClicksTabInfo = 11654,
    kJoinWaitList = 11657,
    kLeaveWaitList = 11658,
    kStandUp = 11680,
    kCombinationsHelp = 11684,
    kSitOut = 11706,
    kMenu = 11707,
    kExpandChat = 11710,
    kTableSkins = 11716,
    kClicksTabNotes = 11718,
    kEmoticons = 11719,
    kSpecialChatFeatures = 11720,
    // These two are the ends of a range that dispatchClick tests after its switch, so 11722
    // reaches onRebuyAddonButton as well, although it has no name here.
    kRebuyAddon1 = 11721,
    kRebuyAddon3 = 11723,
    kBackAnywhere = 11724,
    kTakeRandomSeat = 11729,
    kAccount = 11754,
    kWallet = 11755,
    kTournamentInfo = 11757,
    kResumeClub = 11760,
    kRabbitHunting = 11764,
    // switchChatArea compares the id it receives with its own constants of the same values, 11765
    // and 11766, so a change here has to be made there too.
    kExpandTableChat = 11765,
    kExpandLobbyChat = 11766,
    kAuthorizedToBuyIn = 11767,
    kGameResults = 11768,
    kShowMiniGames = 11771,
    kHideMiniGames = 11772,
    kTableInfo = 11774,
    kScoreBoard = 11775,
    kCasino = 11779,
    kSettings = 11783,
    kAddMoney = 41673,
    kRebuy = 41674,
    kReturnPoints = 41713,
    kRebuyDouble = 41720,
};

// The action buttons "/btnaction1" to "/btnaction36".
constexpr std::int32_t kFirstActionId = 11801;
// Both ends belong to the range: 11836 - 11801 + 1 gives the 36 buttons.
constexpr std::int32_t kLastActionId = 11836;

// The transient chat and menu panels go before any click is handled.
void hideTransientPanels(const std::vector<Poker::gui::IPokerPanel*>& open)
{
    // The loop walks a copy, so its iterators stay valid even if hiding a panel changes the
    // window's own list.
    const std::vector<Poker::gui::IPokerPanel*> panels = open;
    for (Poker::gui::IPokerPanel* panel : panels)
    {
        // An entry of the copy may have been destroyed while an earlier panel was being hidden.
        // The check has to come before the dynamic_cast, which reads the object itself.
        if (!Poker::gui::IPokerPanel::isAlive(panel))
            continue;
        // Panels are picked by the interface they implement, so the others, such as the
        // combinations help, stay open and can be toggled by their own buttons.
        if (dynamic_cast<ITableMenuPanel*>(panel) != nullptr || dynamic_cast<IFastMessagesPanel*>(panel) != nullptr ||
            dynamic_cast<IEmoticonsPanel*>(panel) != nullptr)
            panel->hidePanel(0);
    }
}

}  // namespace

// Finds the control id of the button, hides the transient panels and lets dispatchClick act on the
// id. A click that dispatchClick does not know goes on to the base class B.
template <typename B>
void CTableDialogCommonImpl<B>::onClick(Poker::scl::IButton* button)
{
    auto* control = button != nullptr ? button->buttonWindow() : nullptr;
    // The id -1 stands for a missing button or window. It matches no case and lies outside both id
    // ranges, so such a click ends up in B::onClick.
    const std::int32_t id = control != nullptr ? control->controlId() : -1;
    // Starts as true so that a guarded body that breaks off before dispatchClick returns does not
    // hand a half-handled click to the base class as well.
    bool handled = true;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onClick",
                           [&]
                           {
                               // Hiding must come before dispatching: the menu that kMenu opens
                               // would otherwise be closed again by the same click.
                               hideTransientPanels(m_panels);
                               handled = dispatchClick(button, id);
                           });
    if (!handled)
        B::onClick(button);
}

// Returns whether the click was consumed, not whether anything happened: a known id gives true
// even if its command finds nothing to do. The action range is tested first, then the single ids,
// then the rebuy and add-on range.
template <typename B>
bool CTableDialogCommonImpl<B>::dispatchClick(Poker::scl::IButton* button, std::int32_t id)
{
    if (id >= kFirstActionId && id <= kLastActionId)
    {
        // The action is taken as the click finds it: the button may carry another one by the time
        // the call runs.
        auto* actionButton = dynamic_cast<Poker::gui::IActionButton*>(button);
        // A button that is not an IActionButton gives action 0, which onActionButton treats as "no
        // action" and answers by tidying up the controls.
        const std::int32_t action = actionButton != nullptr ? actionButton->currentAction() : 0;
        // The lambda holds the action by value and no pointer to the button. It runs after the
        // guard of onClick has ended, so it sets up a guard of its own.
        this->postDeferredCall(
            [this, action]
            {
                zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onActionButton",
                                       [this, action] { onActionButton(action); });
            },
            true);
        return true;
    }
    // May be null. The stand-up case below tests it, and the methods called from here fetch their
    // own helper where they need one.
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    switch (id)
    {
    case kSendChat:
        sendChatMessage();
        return true;
    case kGoto:
        goToLobby(false);
        return true;
    case kHome:
        goToLobby(true);
        return true;
    // Both ids share one handler, which gets the id to tell a return to this table from a return
    // to all tables.
    case kBack:
    case kBackAnywhere:
        onBackButton(id);
        return true;
    case kClicksTabChat:
    case kClicksTabStat:
    case kClicksTabInfo:
    case kClicksTabNotes:
        onTabButtonPressed(button);
        return true;
    // Without a statistics processor the click is still consumed and does not reach the base
    // class.
    case kResetStat:
        if (m_statProcessor != nullptr)
            m_statProcessor->refreshForCurrentGameState();
        return true;
    case kReplay:
        this->postDeferredCall(
            [this]
            {
                zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::replayLastGame",
                                       [this] { replayLastGame(); });
            },
            true);
        return true;
    case kJoinWaitList:
        joinWaitList();
        return true;
    case kLeaveWaitList:
        leaveWaitList();
        return true;
    case kStandUp:
    {
        // The 'N' question needs both the time-based flag and the no-rake schema. A table with
        // that schema but without the flag gets 'C', and so does a window that has no helper yet.
        const bool noRake = helper != nullptr && (helper->tableInfo().m_flags & kTimeBasedTableFlag) != 0 &&
                            helper->tableInfo().m_tbtRakeSchema == kNoRakeLeaveSchema;
        confirmStandUp(noRake ? 'N' : 'C');
        return true;
    }
    case kCombinationsHelp:
        toggleCombinationsHelp();
        return true;
    case kSitOut:
        requestSitOutNow();
        return true;
    case kMenu:
        showTableMenu();
        return true;
    case kExpandChat:
        toggleChatPanel(false, true, false, -1);
        return true;
    case kTableSkins:
        showOptions();
        return true;
    case kEmoticons:
        // The option is read on each click and counts as on when it was never stored. When it is
        // off, the click is consumed and no panel opens.
        if (Poker::cc::CSettings().getBool("Settings/Chat/UseEmoticons", true))
            toggleEmoticonsPanel();
        return true;
    case kSpecialChatFeatures:
        showSpecialChatFeaturesPanel();
        return true;
    case kTakeRandomSeat:
        takeAnySeat(0);
        return true;
    case kAccount:
        showAccountPanel();
        return true;
    case kWallet:
        showWalletPanel();
        return true;
    case kTournamentInfo:
        showTournamentInfoPanel();
        return true;
    case kResumeClub:
        resumeClubTable();
        return true;
    case kRabbitHunting:
        activateRabbitHunting();
        return true;
    // The id is passed on because it tells switchChatArea which of the two chats to show.
    case kExpandTableChat:
    case kExpandLobbyChat:
        switchChatArea(id);
        return true;
    case kAuthorizedToBuyIn:
        onAuthorizedToBuyIn();
        return true;
    case kGameResults:
        return true;
    case kShowMiniGames:
    case kHideMiniGames:
        toggleMiniGames(id);
        return true;
    case kTableInfo:
        showTableInfoPanel();
        return true;
    case kScoreBoard:
        toggleScoreBoardPanel();
        return true;
    case kCasino:
        showCasino();
        return true;
    case kSettings:
        showPopupSettingsMenu();
        return true;
    case kAddMoney:
        getMoney();
        return true;
    case kRebuy:
        rebuy();
        return true;
    case kReturnPoints:
        returnMoney();
        return true;
    case kRebuyDouble:
        rebuyDouble();
        return true;
    default:
        break;
    }
    // Reached when no case matched. The button is passed instead of the id, and the neighbouring
    // 11724 (kBackAnywhere) lies outside the range and has its own case above.
    if (id >= kRebuyAddon1 && id <= kRebuyAddon3)
    {
        onRebuyAddonButton(button);
        return true;
    }
    return false;
}

// Runs from the deferred call with the action saved at click time. A non-zero action is played; 0
// refreshes the seat check boxes and hides the action buttons.
template <typename B>
void CTableDialogCommonImpl<B>::onActionButton(std::int32_t action)
{
    if (action != 0)
    {
        doPlayerAction(action, true, false);
        return;
    }
    updateSeatCheckBoxes();
    hideActionButtons();
}

// Ends the player's away state, at this table or at all of them, depending on which button was
// pressed.
template <typename B>
void CTableDialogCommonImpl<B>::onBackButton(std::int32_t id)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // While a return request for this table and player entry is pending, another click sends
    // nothing. The test stands before the branch, so it holds back the return to all tables too.
    if (helper == nullptr || model == nullptr ||
        model->isTableEntryRequestPending(kReturnFromAwayRequestType, tableKey(), helper->playerEntryIdx()))
        return;
    if (id == kBackAnywhere)
    {
        sitInAllTables();
        return;
    }
    model->requestReturnFromAway(tableKey(), helper->playerEntryIdx(), static_cast<Poker::gui::IPokerDialog*>(this));
}

// Opens the add-money dialog for the player's own entry, or shows a warning if money can't be
// added now. A missing helper gives the same warning, since there is no entry to open the dialog
// for.
template <typename B>
void CTableDialogCommonImpl<B>::getMoney()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (!canGetMoney() || helper == nullptr)
    {
        this->showWarning(this->getString("error-message.table.maynot-get-money-out"), this->getCaptionText());
        return;
    }
    // Set before the dialog is opened, so that code running during the opening already sees it.
    // The failure branch below takes it back; otherwise the window would go on waiting for a
    // dialog that does not exist.
    m_cashDialogPending = true;
    m_sitDownPending = false;
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    // No range: the add-money dialog takes the table's own limits.
    if (dialogs == nullptr ||
        dialogs->openSeatCash(*this, tableKey(), helper->playerEntryIdx(), CSeatBuyInRange(), false) == nullptr)
    {
        m_cashDialogPending = false;
        commonLogger().log(zad::base::logging::kLevelError, "getMoney(): no add-money dialog");
    }
}

template <typename B>
void CTableDialogCommonImpl<B>::toggleCombinationsHelp()
{
    // The pointer is not cleared when the panel is hidden, so it may be stale here. isOpenPanel
    // checks it before it is used.
    if (isOpenPanel(m_combinationsHelpPanel))
    {
        m_combinationsHelpPanel->hidePanel(0);
        return;
    }
    Poker::gui::IPokerPanel* made = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this), [this] { return createCombinationsHelpPanel(); }, true, true);
    // The pointer and the list are left as they were, so the next click tries again.
    if (made == nullptr)
        return;
    // Both steps are needed: isOpenPanel also looks in m_panels, and without the entry the next
    // click would create a second panel instead of hiding this one.
    m_combinationsHelpPanel = made;
    m_panels.push_back(made);
    made->showPanel();
}

template <typename B>
Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createCombinationsHelpPanel()
{
    return dynamic_cast<Poker::gui::IPokerPanel*>(ITableCombinationsHelpPanel::createInstance(
        *this, Poker::gui::ITableDialogBase::gameData(), this->graphicsData()));
}

template <typename B>
void CTableDialogCommonImpl<B>::showCasino()
{
    this->showWarningAsync(CStringUtf8("Not implmented yet!"), CStringUtf8("Vantor Poker"), nullptr);
}

// Toggles the account panel for a logged-in player. The login check is handed this same method, so
// a call made after login starts from the top and repeats all the checks.
template <typename B>
void CTableDialogCommonImpl<B>::showAccountPanel()
{
    if (!loggedInOrAfterLogin("CTableDialogCommonImpl::showAccountPanel", &CTableDialogCommonImpl::showAccountPanel))
        return;
    if (isOpenPanel(m_accountPanel))
    {
        m_accountPanel->hidePanel(0);
        return;
    }
    // Done before the panel is made, because the fallback below passes m_menu to the new panel.
    updateContextMenu(Poker::scl::CPoint{0, 0});
    // A window of its own kind makes its panel; the others take the program's account menu.
    Poker::gui::IPokerPanel* made = createMainDialogPanel([this](Poker::gui::IPokerDialog&) -> Poker::gui::IPokerPanel* {
        // The window's own panel wins. The installed forms are asked when there is none, and if
        // they are not installed either, the result is null and nothing opens.
        if (Poker::gui::IPokerPanel* own = createAccountPanel())
            return own;
        ITableForms* forms = ITableForms::installed();
        return forms != nullptr ? forms->makeAccountPanel(*this, m_menu.get()) : nullptr;
    });
    if (made == nullptr)
        return;
    m_accountPanel = made;
    m_panels.push_back(made);
    made->showPanel();
}

// Open means alive and listed in m_panels of this window. The liveness test comes first, so a kept
// pointer to a destroyed panel gives false.
bool ITableDialogCommon::isOpenPanel(Poker::gui::IPokerPanel* panel) const
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return false;
    for (Poker::gui::IPokerPanel* open : m_panels)
        if (open == panel)
            return true;
    return false;
}

// Hands the prepared panel over once: the field is cleared, so a second call returns null until
// another panel is stored.
Poker::gui::IPokerPanel* ITableDialogCommon::takePreparedPanel()
{
    Poker::gui::IPokerPanel* panel = m_preparedPanel;
    m_preparedPanel = nullptr;
    return panel;
}

// The template members are defined in a .cpp, so other units can link to them because they are
// instantiated here. A new template member needs a line in this list; isOpenPanel and
// takePreparedPanel are ordinary members and need none.
#define ZAD_TABLE_COMMON_CLICKS(B)                                                         \
    template void CTableDialogCommonImpl<B>::onClick(Poker::scl::IButton*);                \
    template bool CTableDialogCommonImpl<B>::dispatchClick(Poker::scl::IButton*, std::int32_t); \
    template void CTableDialogCommonImpl<B>::onActionButton(std::int32_t);                 \
    template void CTableDialogCommonImpl<B>::onBackButton(std::int32_t);                   \
    template void CTableDialogCommonImpl<B>::getMoney();                                   \
    template void CTableDialogCommonImpl<B>::toggleCombinationsHelp();                     \
    template Poker::gui::IPokerPanel* CTableDialogCommonImpl<B>::createCombinationsHelpPanel(); \
    template void CTableDialogCommonImpl<B>::showCasino();                                 \
    template void CTableDialogCommonImpl<B>::showAccountPanel();

// One use for each base the common logic is built on. Another base class would need its own line,
// or its window would not link.
ZAD_TABLE_COMMON_CLICKS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_CLICKS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_CLICKS

}  // namespace Poker::forms
