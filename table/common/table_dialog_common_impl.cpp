/*
 * Builds the part of the table window shared by both back ends, from its controls to its first
 * drawn state. The constructor creates the controls; createGameData attaches the server handle and
 * rebuilds the helpers that read the game data; initDialog lets the base build the window and then
 * fills it. After that onTimer shares out the timers, and the text methods read the blinds and
 * level back from the labels. Much of this depends on the game data helper, which may be missing,
 * so most steps test it first. Work that may fail runs under callGuarded around the base calls,
 * not in place of them.
 */
#include "table/common/table_dialog_common_impl.h"

#include <memory>
#include <string_view>

#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/window.h"
#include "table/chat/chat_history.h"
#include "table/common/table_options_copy.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_info_text_builder.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"
#include "utils/skinned/lobby_chat_view.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// The rows come from the same macro list that creates the controls, so the two can't drift apart.
// They are built once, on the first call, and the returned reference stays valid for the rest of
// the program.
const std::vector<CCommonControlRow>& commonControlTable()
{
#define ZAD_TABLE_COMMON_CONTROL_ROW(kind, member, node, id) {#member, CommonControlKind::kind, node, id},
    static const std::vector<CCommonControlRow> rows = {
        ZAD_TABLE_COMMON_CONTROLS(ZAD_TABLE_COMMON_CONTROL_ROW)};
#undef ZAD_TABLE_COMMON_CONTROL_ROW
    return rows;
}

template <typename B>
CTableDialogCommonImpl<B>::CTableDialogCommonImpl(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* notificationSource,
                                                  const Poker::CTableInfo& tableInfo,
                                                  Poker::gui::CPokerDialogsHolder* dialogsHolder)
    : B(model, notificationSource, tableInfo, dialogsHolder), ITableDialogCommon(tableInfo)
{
    // The controls exist from construction on, because setupControls only binds them to skin nodes
    // and doesn't create them.
    createCommonControls();
}

// The call names its class because virtual calls don't reach derived classes from a destructor
// anyway. It is guarded because an exception leaving a destructor would end the program.
template <typename B>
CTableDialogCommonImpl<B>::~CTableDialogCommonImpl()
{
    // The controls go with the common logic's members, after the native window.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::~CTableDialogCommonImpl",
                           [&] { CTableDialogCommonImpl<B>::destroyWindow(); });
}

template <typename B>
void CTableDialogCommonImpl<B>::createCommonControls()
{
    // The window's kind selects the back end in every factory below, so a Widgets window gets
    // Widgets controls and a Qt Quick window gets Qt Quick ones.
    const std::int32_t kind = B::kind();
    // Buttons report to the window's click dispatcher; the other receivers are the common
    // logic's. Only the tab buttons take the button factory's first flag.
    Poker::scl::IButtonEvents* buttons = static_cast<Poker::gui::ITableDialogBase*>(this);
    auto makeButtonButton = [&] { return Poker::scl::IButton::createInstance(kind, buttons, false, false); };
    auto makeTabButtonButton = [&]
    { return Poker::scl::IButton::createInstance(kind, buttons, true, false); };
    auto makeStatic = [&] { return Poker::scl::IStatic::createInstance(kind, nullptr); };
    auto makeRichEdit = [&]
    { return Poker::scl::IRichEdit::createInstance(kind, static_cast<Poker::scl::IRichEditEvents*>(this)); };
    auto makeCheckBox = [&]
    { return Poker::scl::ICheckBox::createInstance(kind, static_cast<Poker::scl::ICheckBoxEvents*>(this)); };
    auto makeComboBox = [&]
    { return Poker::scl::IComboBox::createInstance(kind, static_cast<Poker::scl::IComboBoxEvents*>(this)); };
    auto makeListView = [&] { return Poker::scl::ITouchedListView::createInstance(kind, nullptr, true); };

    m_tableLayoutMenu.reset();
    m_tableLayoutMenu = createTableLayoutMenuContainer(static_cast<Poker::gui::IPokerDialog*>(this));
    m_menu.reset(Poker::scl::IMenu::createInstance(kind, false));
// The empty reset comes first on purpose: with reset(new) alone the new control would be created
// while the old one still exists.
#define ZAD_CREATE_TABLE_COMMON_CONTROL(controlKind, member, node, id) \
    member.reset();                                                    \
    member.reset(ZAD_TABLE_COMMON_FACTORY_##controlKind());
// The kind in each row is pasted onto this prefix to pick the lambda. A new kind in the control
// list needs a define here and an #undef below, or the expansion doesn't compile.
#define ZAD_TABLE_COMMON_FACTORY_Button makeButtonButton
#define ZAD_TABLE_COMMON_FACTORY_TabButton makeTabButtonButton
#define ZAD_TABLE_COMMON_FACTORY_Static makeStatic
#define ZAD_TABLE_COMMON_FACTORY_RichEdit makeRichEdit
#define ZAD_TABLE_COMMON_FACTORY_CheckBox makeCheckBox
#define ZAD_TABLE_COMMON_FACTORY_ComboBox makeComboBox
#define ZAD_TABLE_COMMON_FACTORY_ListView makeListView
    ZAD_TABLE_COMMON_CONTROLS(ZAD_CREATE_TABLE_COMMON_CONTROL)
#undef ZAD_CREATE_TABLE_COMMON_CONTROL
#undef ZAD_TABLE_COMMON_FACTORY_Button
#undef ZAD_TABLE_COMMON_FACTORY_TabButton
#undef ZAD_TABLE_COMMON_FACTORY_Static
#undef ZAD_TABLE_COMMON_FACTORY_RichEdit
#undef ZAD_TABLE_COMMON_FACTORY_CheckBox
#undef ZAD_TABLE_COMMON_FACTORY_ComboBox
#undef ZAD_TABLE_COMMON_FACTORY_ListView

    // The statistics list draws as the Qt Quick list inside a Widgets window too.
    if (kind == Poker::scl::WindowKindWidgets)
    {
        if (auto* list = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(m_statListView.get()))
            list->setQuickListMode(true);
    }
    Poker::utils::CChatWebViewProvider::createControls();
    m_tableChatHistory = std::make_unique<Poker::utils::CChatHistory>();
    // Must come after the controls are created: the view is handed the chat window made by the
    // list above, and would otherwise get null or the control it replaced.
    m_chatHistory = std::make_unique<Poker::utils::CLobbyChatView>(static_cast<Poker::gui::IPokerDialog*>(this),
                                                                   m_chatWindow.get(), this->masterOptions());
}

// The validity test makes a second call harmless, which the destructor relies on when the window
// was destroyed earlier. The queue entry goes first, while the form it names is still whole.
template <typename B>
void CTableDialogCommonImpl<B>::destroyWindow()
{
    if (!B::isValid())
        return;
    Poker::gui::CForegroundQueue::instance().remove(static_cast<Poker::scl::IForm*>(this));
    B::destroyWindow();
}

// The grouped options are taken before the base builds the window, and a failure there doesn't
// stop the build. The rest of the set-up needs a native window, so it is skipped when the base
// left none.
template <typename B>
void CTableDialogCommonImpl<B>::initDialog()
{
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::initDialog", [&] { takeGroupedOptions(); });
    B::initDialog();
    if (!B::isValid())
        return;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::initDialog", [&] { setUpWindow(); });
}

template <typename B>
void CTableDialogCommonImpl<B>::setUpWindow()
{
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    // Without a configuration the change-cash buttons count as switched off.
    copyTableOptions(this->masterOptions(), *this,
                     configuration != nullptr && configuration->useChangeCashButtons());

    // Without game data only the options are copied: nothing is subscribed and the connection
    // timer isn't started.
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (table.m_tour != 0)
    {
        updateLevelLabels();
        if (model != nullptr)
        {
            // Paired with requestUnsubscribeTournament in leaveOnClose, which names the same
            // window as the subscriber.
            model->requestSubscribeTournament(table.m_tour, static_cast<Poker::gui::IPokerDialog*>(this));
            model->requestPlayerInTournamentStatus(table.m_tour, helper->playerEntryIdx(),
                                                   static_cast<Poker::gui::IPokerDialog*>(this));
        }
    }
    else if (m_infoWriter != nullptr)
    {
        m_infoWriter->build();
    }
    afterInitDialog();

    // The flag is up only around the first step, so code reached from it can tell the opening
    // state from a live one. The cursor is put on the latest state beforehand, so the window opens
    // on the present hand.
    m_initialising = true;
    helper->resetCursorToLatest();
    this->moveToNextStep(false);
    m_initialising = false;
    refreshDrawnGame();

    updateAccountButton();
    m_chatTabGroup.selectById(kTableChatTabId);
    updateUnreadChatLabels();
    if (m_chatHistory != nullptr && isLive(m_chatWindow.get()))
        m_chatHistory->rebuild();
    if (isLive(m_chatWindow.get()))
        m_chatWindow->scrollToBottom();
    if (isLive(m_btnExpandChat.get()))
        toggleChatPanel(true, true, false, -1);
    // The information area opens on the selected tab, named by its control id.
    onTabButtonClicked(m_infoTabGroup.selectedId());
    // A table window built for a replay lists the table's hands.
    if (helper->isReplay() && model != nullptr && model->loginState().isLoggedIn())
        model->requestTableHandsHistory(table.m_id, static_cast<Poker::gui::IPokerDialog*>(this));

    if (isLive(m_btnRabbitHunting.get()))
        windowOf(m_btnRabbitHunting.get())->setVisible(false);
    if ((table.m_flags & kNoReturnPointsFlag) != 0 && isLive(m_btnReturnPoints.get()))
        windowOf(m_btnReturnPoints.get())->setVisible(false);
    // The players asking to join a club table, for its creator or a manager of its union.
    if (table.m_club != 0 && model != nullptr)
    {
        // The id is tested against 0 first, so a table without a creator doesn't match a player id
        // of 0.
        const bool created = table.m_creatorId != 0 && table.m_creatorId == model->currentPlayerId();
        const bool unionTable = helper->clubUnionInfo().m_id != 0;
        // A creator asks for the list unless the table belongs to a union and carries flag
        // 0x10000. With m_flags 0x10400 and a union id set, being the creator is not enough and
        // isClubManagerTable decides.
        if ((created && (!unionTable || (table.m_flags & kClubUnionFlag) == 0)) ||
            helper->isClubManagerTable(true))
            model->requestClubTableParticipationRequestList(table.m_club, table.m_id,
                                                            static_cast<Poker::gui::IPokerDialog*>(this));
    }
    this->startTableTimer(kConnectionCheckTimer, kConnectionCheckMs, true);
}

// The chat page has the first claim on a timer, then this window's own ids, then the common ones.
// The base gets only what is left unhandled; a null timer has id 0.
template <typename B>
void CTableDialogCommonImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    if (Poker::utils::CChatWebViewProvider::onTimer(timer))
        return;
    const std::int32_t id = timer != nullptr ? timer->id() : 0;
    bool handled = false;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onTimer",
                           [&]
                           {
                               if (id == kConnectionCheckTimer)
                               {
                                   // Marked as handled after the check, so a check that fails
                                   // passes the timer on to the base. The seat timer below is
                                   // marked first and stays handled even when its work fails.
                                   onConnectionCheck();
                                   handled = true;
                                   return;
                               }
                               if (id == kTakeAnySeatTimer)
                               {
                                   handled = true;
                                   takeAnySeat(m_takeAnySeatAttempt);
                                   return;
                               }
                               handled = onCommonTimer(id);
                           });
    if (!handled)
        B::onTimer(timer);
}

// Both objects are built on the game data helper, so the old ones are freed before anything else,
// even when there is no new helper. The information writer also needs the information window, so
// it can be null while the processor exists, and its users have to test it.
template <typename B>
void CTableDialogCommonImpl<B>::onGameDataReplaced()
{
    m_statProcessor.reset();
    m_infoWriter.reset();
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    const Poker::gui::CSkinLS& texts = *this;
    m_statProcessor = std::make_unique<Poker::utils::CTableStatProcessor>(*helper, texts, m_statWindow.get(),
                                                                          m_statListView.get());
    if (m_infoWindow != nullptr)
        m_infoWriter = std::make_unique<Poker::utils::CTableInfoTextBuilder>(*helper, B::getResLoader(),
                                                                             texts, *m_infoWindow);
}

template <typename B>
void CTableDialogCommonImpl<B>::createGameData(const Poker::CTableInfoPermanent& tableInfo,
                                               std::uint32_t playerEntryIdx, bool isReplay)
{
    Poker::gui::ITableDialogBase::createGameData(tableInfo, playerEntryIdx, isReplay);
    // The base has just replaced the helper, so the objects built on the old one must be renewed
    // before anything below uses them.
    onGameDataReplaced();
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    if (Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel())
    {
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        // The handle follows the tournament where there is one. Tournament 5021 attaches with
        // (5021, 1), and cash table 77 with (77, 0).
        if (table.m_tour != 0)
            m_serverRef.attach(*model, table.m_tour, 1);
        else
            m_serverRef.attach(*model, table.m_id, 0);
    }
    resetAntiBotClock();
    if (m_tableChatHistory != nullptr)
        m_tableChatHistory->setMessageFormat(this->getString("dlg.table.chat-history-one-message-format"));
    updateTournamentBlindsBlock(true);
}

namespace
{

// Gives an empty text for a missing control or one without a native window, so a skin lacking some
// labels still gets a complete argument list.
CStringUtf8 controlText(Poker::scl::CControlBitmap* control)
{
    CStringUtf8 text;
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
    if (window != nullptr && window->isValid())
        window->getText(text);
    return text;
}

// The view borrows the text's memory, so the string must be a named object that outlives it. That
// is why the callers keep their texts in locals or arrays.
std::string_view implViewOf(const CStringUtf8& text)
{
    return std::string_view(text.c_str(), text.size());
}

}  // namespace

// The labels come from the caller and the blinds from the window's own controls. With "%1 %2; %3
// %4", labels "Blinds" and "Next" and controls showing 50/100 and 100/200, the result is "Blinds
// 50/100; Next 100/200".
template <typename B>
CStringUtf8 CTableDialogCommonImpl<B>::blindLevelsText(const CStringUtf8& format,
                                                       const CStringUtf8& currentLabel,
                                                       const CStringUtf8& nextLabel) const
{
    const CStringUtf8 current = controlText(m_lblCurBlind.get());
    const CStringUtf8 next = controlText(m_lblNextBlind.get());
    const std::string_view args[] = {implViewOf(currentLabel), implViewOf(current), implViewOf(nextLabel), implViewOf(next)};
    return zad::base::substituteArgs(format, args, 4);
}

template <typename B>
CStringUtf8 CTableDialogCommonImpl<B>::appendGameInfo(const CStringUtf8& text) const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::scl::IWindow* levelTitle = windowOf(m_lblLevelTitle.get());
    if (helper == nullptr || helper->tableInfo().m_tour == 0 || levelTitle == nullptr ||
        !levelTitle->isValid() || levelTitle->isHidden())
        return text;
    // The order is a rule for the code below: each title has an even index and its value the next
    // odd one. Indexes 0 to 5 hold level, level time and break time, 6 and 7 the current blinds, 8
    // and 9 the next.
    const CStringUtf8 texts[] = {
        controlText(m_lblLevelTitle.get()),     controlText(m_lblLevel.get()),
        controlText(m_lblLevelTimeTitle.get()), controlText(m_lblLevelTime.get()),
        controlText(m_lblBreakTimeTitle.get()), controlText(m_lblBreakTime.get()),
        controlText(m_lblCurBlindTitle.get()),  controlText(m_lblCurBlind.get()),
        controlText(m_lblNextBlindTitle.get()), controlText(m_lblNextBlind.get()),
    };
    CStringUtf8 result = text;
    CStringUtf8 format;
    if (this->findString("dlg.table-game.info-fmt", format))
    {
        // Each title directly followed by its value.
        CStringUtf8 pairs[5];
        // These views point into `pairs`, so the joined strings have to stay in that array until
        // the final substitution.
        std::string_view pairViews[5];
        for (std::size_t i = 0; i < 5; ++i)
        {
            const std::string_view pair[] = {implViewOf(texts[2 * i]), implViewOf(texts[2 * i + 1])};
            // For i = 3 this joins texts[6] and texts[7], the current blinds title and its value,
            // into the format's "%4".
            pairs[i] = zad::base::substituteArgs("%1%2", pair, 2);
            pairViews[i] = implViewOf(pairs[i]);
        }
        result.append(zad::base::substituteArgs(format, pairViews, 5).c_str());
        return result;
    }
    // Without the skin's format, the first six texts make the level line. The blinds line needs
    // only the titles 6 and 8 passed in, since blindLevelsText reads the two values itself.
    std::string_view levels[6];
    for (std::size_t i = 0; i < 6; ++i) levels[i] = implViewOf(texts[i]);
    result.append(zad::base::substituteArgs("\n%1 %2; %3 %4; %5 %6", levels, 6).c_str());
    result.append(blindLevelsText("\n%1 %2; %3 %4", texts[6], texts[8]).c_str());
    return result;
}

// The open panels are searched only at a table with the insurance flag. A null entry in the list
// is harmless, as the cast of a null pointer gives null.
template <typename B>
bool CTableDialogCommonImpl<B>::getAnimation() const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper != nullptr && (helper->tableInfo().m_flags & kInsuranceFlag) != 0)
    {
        for (Poker::gui::IPokerPanel* panel : m_panels)
            if (dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr)
                return false;
    }
    return Poker::gui::ITableDialogBase::getAnimation();
}

// Matches the extern declarations in the header and emits the members defined in this source.
// Members defined in the other sources are instantiated there, next to their definitions.
template class CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>>;
template class CTableDialogCommonImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>>;

CWidgetTableDialogCommon::CWidgetTableDialogCommon(Poker::cdm::CClientDataModel* model,
                                                   Poker::cc::INotificationFeed* notificationSource,
                                                   const Poker::CTableInfo& tableInfo,
                                                   Poker::gui::CPokerDialogsHolder* dialogsHolder)
    : Base(model, notificationSource, tableInfo, dialogsHolder)
{
}

// There is nothing of its own to free: the template's destructor takes down the native window and
// the controls.
CWidgetTableDialogCommon::~CWidgetTableDialogCommon() = default;

}  // namespace Poker::forms
