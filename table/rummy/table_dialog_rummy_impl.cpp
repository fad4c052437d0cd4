// The rummy table window: its construction, the rummy helper, drawing data and scene, the
// controls of each skin set-up, the notifications it handles itself and its life cycle.

#include "table/rummy/table_dialog_rummy_impl.h"

#include <algorithm>
#include <vector>

#include <QPointer>

#include "app/app_manager_helper.h"
#include "app/core_app_manager.h"
#include "app/manager/app_manager.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_rummy_sit_out_panel.h"
#include "table/scene/table_quick_scene_rummy.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Wires the rummy parts into the common table window for both back ends. The constructor makes the
// fixed controls, the create functions give the common window its rummy objects, and
// setupTableControls ties the controls to skin nodes for each skin. Clicks change the hand held by
// the drawing data, then redraw it and send the arrangement on. Notifications pass through the
// rummy handling before the common one, and the stored arrangement asked for in initDialog comes
// back that way. Panels are reached through raw pointers, so onClose and the destructor must both
// see to their end.
constexpr std::uint32_t kStoredCardsRequest = 716;
constexpr std::uint32_t kStoredCardsReply = 717;
// Acted on only for a cash table, where the message's tableId must match this window's table; see
// handleNotification.
constexpr std::uint32_t kLeaveTableCallback = 234;
constexpr const char* kProductCaption = "Vantor Poker";

// Joins the liveness test and the window lookup, so a caller gets either a window it may use or
// null. onClose hides the add-here buttons through it, and the seat options use it to tell whether
// the auto-drop box counts.
Poker::scl::IWindow* dialogImplLiveWindow(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

}  // namespace

// Constructor and destructor are defined here and not in the header because the unique_ptr members
// need complete control types to destroy them. The header only forward-declares IButton, ICheckBox
// and IStatic; this file includes their definitions.
ITableDialogRummy::ITableDialogRummy() = default;
ITableDialogRummy::~ITableDialogRummy() = default;

template <typename B>
CTableDialogRummyImpl<B>::CTableDialogRummyImpl(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* notificationSource,
                                                const Poker::CTableInfo& tableInfo,
                                                Poker::gui::CPokerDialogsHolder* dialogsHolder)
    : B(model, notificationSource, tableInfo, dialogsHolder)
{
    // One clock reading serves both countdowns, so they start from the same instant.
    const std::int64_t now = zad::base::clock::monotonicMs();
    m_pauseCountdownStart = now;
    m_resultsCountdownStart = now;
    // By now the base B and the members of ITableDialogRummy are constructed, which the call
    // relies on: it asks B for its kind, hands out this object as the event receiver and fills the
    // control pointers.
    createRummyControls();
}

template <typename B>
CTableDialogRummyImpl<B>::~CTableDialogRummyImpl()
{
    // The scene holds Qt items of the window: it goes while the window's parts still exist.
    this->m_scene.reset();
    // A panel left to its deferred deletion (its window closed by its parent, not by the window's
    // own close) would read the window after it is gone.
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::~CTableDialogRummyImpl",
                           [&]
                           {
                               // The list is moved to a local before the loop, so a panel whose
                               // destruction leads back to m_madePanels cannot invalidate the
                               // iteration.
                               const std::vector<Poker::gui::IPokerPanel*> made = std::move(m_madePanels);
                               m_madePanels.clear();
                               for (Poker::gui::IPokerPanel* panel : made)
                                   this->destroyPanel(panel);
                           });
}

template <typename B>
void CTableDialogRummyImpl<B>::rememberPanel(Poker::gui::IPokerPanel* panel)
{
    // A null panel is ignored, so a caller may pass on the result of a failed creation unchecked.
    if (panel == nullptr)
        return;
    // Entries of panels that have ended are dropped on each call, which keeps the list from
    // growing as panels are opened and closed over a long session. The pointers are only passed to
    // isAlive here, not dereferenced.
    m_madePanels.erase(std::remove_if(m_madePanels.begin(), m_madePanels.end(),
                                      [](const Poker::gui::IPokerPanel* made) { return !Poker::gui::IPokerPanel::isAlive(made); }),
                       m_madePanels.end());
    // A pointer is stored once, so the destructor does not hand the same panel to destroyPanel
    // twice. This also covers a new panel that was given the address of an earlier one still in
    // the list.
    if (std::find(m_madePanels.begin(), m_madePanels.end(), panel) == m_madePanels.end())
        m_madePanels.push_back(panel);
}

// Makes the controls that live as long as the window; setupTableControls later binds them to the
// nodes of the current skin. The add-here buttons are left out because each skin set-up makes them
// anew.
template <typename B>
void CTableDialogRummyImpl<B>::createRummyControls()
{
    const auto kind = B::kind();
    auto* boxes = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    // The cast goes through ITableDialogBase to select the IButtonEvents part that belongs to it.
    // The add-here buttons in setupTableControls take the same route, so clicks of both kinds
    // arrive at the same onClick.
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(static_cast<Poker::gui::ITableDialogBase*>(this));
    auto makeButton = [&] { return std::unique_ptr<Poker::scl::IButton>(Poker::scl::IButton::createInstance(kind, buttons, false, false)); };
    // Labels get no event receiver, since nothing here reacts to them.
    auto makeStatic = [&] { return std::unique_ptr<Poker::scl::IStatic>(Poker::scl::IStatic::createInstance(kind, nullptr)); };
    m_btnSort = makeButton();
    m_btnGroup = makeButton();
    m_btnResult = makeButton();
    m_btnGameProgress = makeButton();
    m_chkAutoDrop.reset(Poker::scl::ICheckBox::createInstance(kind, boxes));
    m_lblPointValueCaption = makeStatic();
    m_lblPointValue = makeStatic();
    m_lblPrizeValueCaption = makeStatic();
    m_lblPrizeValue = makeStatic();
    m_lblPoolType = makeStatic();
    m_lblPracticeHint = makeStatic();
    m_lblDealsCounter = makeStatic();
}

template <typename B>
Poker::gui::CGameDataHelperRummy* CTableDialogRummyImpl<B>::gameDataHelper() const
{
    // The cast gives null both when there is no game data yet and when it is of another type, so
    // callers need a single null test. The accessors for the drawing data, the scene and the state
    // work the same way.
    return dynamic_cast<Poker::gui::CGameDataHelperRummy*>(Poker::gui::ITableDialogBase::gameData());
}

template <typename B>
Poker::gui::CTableGraphicsDataRummy* CTableDialogRummyImpl<B>::rummyGraphicsData() const
{
    return dynamic_cast<Poker::gui::CTableGraphicsDataRummy*>(Poker::gui::ITableDialogBase::graphicsData());
}

template <typename B>
Poker::gui::CTableQuickSceneRummy* CTableDialogRummyImpl<B>::rummyScene() const
{
    return dynamic_cast<Poker::gui::CTableQuickSceneRummy*>(Poker::gui::ITableDialogBase::scene());
}

template <typename B>
const Poker::CRummyClientGameState* CTableDialogRummyImpl<B>::rummyState() const
{
    return dynamic_cast<const Poker::CRummyClientGameState*>(this->drawnState());
}

template <typename B>
std::unique_ptr<Poker::gui::CGameDataHelperBase> CTableDialogRummyImpl<B>::createGameDataHelper(
    const Poker::CTableInfoPermanent& info, std::uint32_t playerEntryIdx, bool isReplay)
{
    return std::make_unique<Poker::gui::CGameDataHelperRummy>(info, playerEntryIdx, B::sink().dataModel(), isReplay,
                                                              false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableGraphicsDataBase> CTableDialogRummyImpl<B>::createGraphicsData()
{
    // The drawing data is built on the window's current game data, so createGameDataHelper must
    // have done its work before this runs.
    return std::make_unique<Poker::gui::CTableGraphicsDataRummy>(Poker::gui::ITableDialogBase::gameData(), false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableQuickSceneBase> CTableDialogRummyImpl<B>::createScene()
{
    // The scene takes the rummy drawing data as it is at this moment; called before
    // createGraphicsData has supplied it, this would pass null.
    return std::make_unique<Poker::gui::CTableQuickSceneRummy>(this, rummyGraphicsData());
}

template <typename B>
void CTableDialogRummyImpl<B>::initDialog()
{
    B::initDialog();
    // The common build can leave the window invalid; no request is sent for such a window.
    if (!B::isValid())
        return;
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::initDialog",
                           [&]
                           {
                               const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
                               Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
                               if (model == nullptr)
                                   return;
                               // The window names itself as requester through its IPokerDialog
                               // part. handleNotification compares the reply's requester with the
                               // same cast, so both places must use the same base for the pointers
                               // to match.
                               model->requestGetStoredOnTablePlayerCards(
                                   helper->tableInfo().m_tour, helper->tableInfo().m_id, helper->playerEntryIdx(),
                                   static_cast<Poker::gui::IPokerDialog*>(this));
                           });
}

template <typename B>
void CTableDialogRummyImpl<B>::reloadSkin(bool relayout)
{
    B::reloadSkin(relayout);
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::reloadSkin",
                           [&]
                           {
                               // The cards are laid out again after the common reload, so their
                               // places follow the new skin and not the former one.
                               if (Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData())
                                   hand->layoutClientCards();
                               // Raising comes last, so an open results panel ends above what the
                               // reload has placed. The cast of a null pointer gives null, which
                               // skips a closed panel.
                               if (auto* panel = dynamic_cast<Poker::scl::IWindow*>(m_resultsPanel))
                                   panel->raise();
                           });
}

template <typename B>
void CTableDialogRummyImpl<B>::setupTableControls()
{
    B::setupTableControls();
    Poker::gui::CGameDataHelperRummy* helper = gameDataHelper();
    // Without rummy game data only the common controls are set up, and m_cardInteraction keeps its
    // earlier value.
    if (helper == nullptr)
        return;
    Poker::gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 root = this->getSkinNodeName();
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = table.m_gameType;
    // Node names are given relative to the window's skin node, with a leading slash. Optional
    // controls are tested with this first, so a skin may leave them out.
    auto hasNode = [&](const char* node) { return loader.hasNode(root + node); };
    auto button = [&](Poker::scl::IButton* control, const char* node, std::int32_t id, std::uint32_t flags,
                      const char* text)
    {
        // An empty text means a button without a caption and avoids looking up an empty string
        // key.
        const CStringUtf8 caption = *text != '\0' ? this->getString(CStringUtf8(text)) : CStringUtf8();
        loader.setupButton(form, id, root + node, flags, caption, control, CStringUtf8(), 1);
    };
    auto label = [&](Poker::scl::IStatic* control, const char* node, std::uint32_t flags, const CStringUtf8& text)
    { loader.setupStatic(form, -1, root + node, flags, text, control); };
    auto amountText = [&](const char* key, std::int64_t amount, std::int32_t moneyType)
    {
        return this->getStringWithArg(
            CStringUtf8(key), Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false));
    };

    m_cardInteraction = true;
    button(m_btnSort.get(), "/btnrummysort", kSortButtonId, 65, "dlg.table.btn-sort-cards");
    button(m_btnGroup.get(), "/btnrummygroup", kGroupButtonId, 65, "dlg.table.btn-group-cards");
    // The results and progress buttons are optional in a skin, while sort and group above are set
    // up without a test.
    if (hasNode("/btnrummyresult"))
        button(m_btnResult.get(), "/btnrummyresult", kResultsButtonId, 1, "");
    if (hasNode("/btnrummy-gameprogress"))
        button(m_btnGameProgress.get(), "/btnrummy-gameprogress", kGameProgressButtonId, 1, "");
    // Deals rummy has no automatic drop.
    if (game != 'V' && hasNode("/chk-drop"))
    {
        Poker::scl::ICheckBox* box = m_chkAutoDrop.get();
        loader.setupCheckBox(form, kAutoDropBoxId, root + "/chk-drop", 64,
                             this->getString(CStringUtf8("dlg.table.auto-drop")), box);
    }

    const bool tournament = table.m_tour != 0;
    // The tournament record is fetched only for a tournament table; a cash table gets a default
    // one, which the branches below do not read.
    const Poker::CTournamentInfoEx tournamentInfo = tournament ? helper->getTournamentInfo() : Poker::CTournamentInfoEx();
    // The amount depends on the table: a tournament shows the whole entry price, so a buy-in of
    // 100 with an extra 10 gives 110 in the tournament's money type. A cash table of type 'A'
    // shows its first blind. For other cash tables the amount stays 0 and neither the value nor
    // its caption is set up.
    if (hasNode("/point-value"))
    {
        std::int64_t amount = 0;
        std::int32_t money = table.m_moneyType;
        if (tournament)
        {
            amount = tournamentInfo.m_buyIn + tournamentInfo.m_extraBuyIn;
            money = tournamentInfo.m_moneyType;
        }
        else if (game == 'A')
        {
            amount = table.m_blinds[0];
        }
        if (amount > 0)
        {
            label(m_lblPointValue.get(), "/point-value", 0, amountText("dlg.table.lbl-point-value", amount, money));
            if (hasNode("/point-value-cap"))
                label(m_lblPointValueCaption.get(), "/point-value-cap", 0, CStringUtf8());
        }
    }
    if (game == 'W' && hasNode("/pool-type"))
    {
        std::int32_t poolType = table.m_rummyPoolType;
        if (Poker::cdm::CClientDataModel* model = helper->dataModel())
        {
            const Poker::CTableInfo lobbyRecord = model->tables().getTableInfo(table.m_id);
            // The lobby's record takes precedence over the table's own pool type, but only if its
            // id matches. Otherwise the lookup did not yield this table, and the value from the
            // permanent info stands.
            if (lobbyRecord.m_id == table.m_id)
                poolType = lobbyRecord.m_rummyPoolType;
        }
        label(m_lblPoolType.get(), "/pool-type", 0,
              this->getStringWithArg(CStringUtf8("dlg.table.lbl-pool-type"),
                                                      CStringUtf8(rummy::poolTypeText(poolType))));
    }
    // Works like the point value with other sources: the prize pool for a tournament, the lobby
    // record's rummy prize pool for a cash table other than 'A'. A cash table of type 'A', or a
    // missing data model, leaves 0 and no label.
    if (hasNode("/prize-value"))
    {
        std::int64_t amount = 0;
        std::int32_t money = table.m_moneyType;
        if (tournament)
        {
            amount = tournamentInfo.prizePool();
            money = tournamentInfo.m_moneyType;
        }
        else if (game != 'A')
        {
            Poker::cdm::CClientDataModel* model = helper->dataModel();
            if (model != nullptr)
                amount = model->tables().getTableInfo(table.m_id).m_rummyPrizePool;
        }
        if (amount > 0)
        {
            label(m_lblPrizeValue.get(), "/prize-value", 0, amountText("dlg.table.lbl-prize-value", amount, money));
            if (hasNode("/prize-value-cap"))
                label(m_lblPrizeValueCaption.get(), "/prize-value-cap", 0, CStringUtf8());
        }
    }
    // The counter is placed with an empty text here; only its position and style come from this
    // step.
    if (game == 'V' && hasNode("/rummy-num-deals"))
        label(m_lblDealsCounter.get(), "/rummy-num-deals", 0, CStringUtf8());

    // The former buttons are destroyed before the node test, so changing to a skin without the
    // node leaves none behind.
    m_btnAddHere.clear();
    if (hasNode("/btnrummyaddhere"))
    {
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(static_cast<Poker::gui::ITableDialogBase*>(this));
        for (std::int32_t i = 0; i < kAddHereButtons; ++i)
        {
            m_btnAddHere.emplace_back(Poker::scl::IButton::createInstance(B::kind(), buttons, false, false));
            // Ids run from 13100 to 13105, and the offset from the first id is the group the
            // button stands for. onClick subtracts it again, so the ids must stay consecutive and
            // in group order. All six start from one skin node.
            button(m_btnAddHere.back().get(), "/btnrummyaddhere", kFirstAddHereId + i, 65, "dlg.table.btn-add-here");
        }
    }
    if (m_gameProgressPanel != nullptr)
        this->destroyPanel(m_gameProgressPanel);
    if (isPracticeTable())
    {
        setPracticePanelVariant(false);
        if (hasNode("/practice-popup-info"))
            label(m_lblPracticeHint.get(), "/practice-popup-info", 64, CStringUtf8());
    }
    // The panel's node name depends on orientation and phone layout, so the answer is worked out
    // again at each skin set-up and not kept from the first.
    m_sitOutPanelAvailable = loader.hasNode(ITableRummySitOutPanel::skinNodeFor(
        loader, static_cast<Poker::scl::IForm*>(this)->orientation(), helper->isPhoneLayout()));
}

template <typename B>
void CTableDialogRummyImpl<B>::onClose(std::int32_t result)
{
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onClose",
                           [&]
                           {
                               // Set before any panel is destroyed and before the common close
                               // runs, so that steps drawn during either already see the window as
                               // closing.
                               m_closing = true;
                               for (auto& addHere : m_btnAddHere)
                                   if (Poker::scl::IWindow* window = dialogImplLiveWindow(addHere.get()))
                                       window->setVisible(false);
                               // The loop goes over the addresses of the members and not their
                               // values, so each member itself can be set to null after its panel
                               // is destroyed.
                               for (Poker::gui::IPokerPanel** panel :
                                    {&m_resultsPanel, &m_gameProgressPanel, &m_practicePointsPanel, &m_sitOutPanel})
                               {
                                   if (*panel != nullptr)
                                       this->destroyPanel(*panel);
                                   *panel = nullptr;
                               }
                           });
    B::onClose(result);
}

template <typename B>
void CTableDialogRummyImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    // A null timer gets id 0, which matches none of the rummy timers and so falls through to the
    // common handling.
    const std::int32_t id = timer != nullptr ? timer->id() : 0;
    if (id == kPauseCountdownTimer || id == kResultsCountdownTimer)
    {
        zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onTimer",
                               [&] { id == kPauseCountdownTimer ? onPauseCountdown() : onResultsCountdown(); });
        // The two countdown timers belong to the rummy window alone and are not passed on to B.
        return;
    }
    if (id == kMessageTimer)
    {
        // The common handling hides the message and stops the timer; the state messages follow.
        B::onTimer(timer);
        zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onTimer",
                               [&]
                               {
                                   // The message record is emptied before the state is evaluated
                                   // again, so onGameStateChanged starts from no message shown and
                                   // the expired one does not stand in its way.
                                   m_messageShown = false;
                                   m_messageKey = CStringUtf8();
                                   onGameStateChanged(false, false);
                                   updatePracticeHint();
                               });
        return;
    }
    B::onTimer(timer);
}

template <typename B>
void CTableDialogRummyImpl<B>::onClick(Poker::scl::IButton* button)
{
    B::onClick(button);
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onClick",
                           [&]
                           {
                               if (button == nullptr)
                                   return;
                               Poker::scl::IWindow* control = button->buttonWindow();
                               // A button without a window gets -1, which matches no id below.
                               const std::int32_t id = control != nullptr ? control->controlId() : -1;
                               Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
                               if (hand == nullptr)
                                   return;
                               if (id == kGameProgressButtonId)
                               {
                                   showGameProgressPanel();
                                   return;
                               }
                               if (id == kSortButtonId || id == kGroupButtonId)
                               {
                                   if (id == kSortButtonId)
                                       hand->sortCards();
                                   else
                                       hand->groupSelectedCards();
                                   // The hand has changed at this point, and the steps after it
                                   // read it: the drawing, the practice panel, the arrangement for
                                   // the server and the buttons. They must stay behind the sort or
                                   // grouping, or they would work with the old order.
                                   redrawClientCards();
                                   updatePracticePanel();
                                   syncCardArrangement();
                                   this->expireRefreshClock();
                                   updateCardButtons();
                               }
                               else if (id >= kFirstAddHereId && id <= kLastAddHereClickId)
                               {
                                   // The id gives the target group: 13102 - 13100 moves the
                                   // selected cards to group 2.
                                   hand->moveSelectedCardsToGroup(id - kFirstAddHereId);
                                   redrawClientCards();
                                   updatePracticePanel();
                                   syncCardArrangement();
                                   updateCardButtons();
                               }
                           });
}

template <typename B>
void CTableDialogRummyImpl<B>::handleNotification(const Poker::cdm::CNotification& notification)
{
    this->runNotificationLayer(
        "CTableDialogRummyImpl::handleNotification",
        [&]
        {
            const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
            const Poker::CMessage* message = notification.message();
            // A return in this lambda ends only the rummy part of the handling; the common part is
            // the separate second lambda.
            if (helper == nullptr || message == nullptr)
                return;
            if (notification.type() == Poker::cdm::NTMessageReceived && message->type() == kLeaveTableCallback &&
                helper->tableInfo().m_tour == 0 && message->uintHolder("tableId").value() == helper->tableInfo().m_id)
            {
                // The message box is answered later, when the window may already have been
                // destroyed. QPointer turns null once its QObject is gone, so the callback, which
                // holds a plain this, must test it before touching the window.
                const QPointer<QObject> guard = B::object();
                // The next game's question of the results panel has no one left to answer it.
                if (auto* results = dynamic_cast<Poker::scl::IForm*>(m_resultsPanel))
                    results->closeMessageBoxes();
                auto* form = static_cast<Poker::scl::IForm*>(this);
                form->showInformationAsync(
                    this->getString("info-message.you-removed-from-table"), CStringUtf8(kProductCaption),
                    [this, guard](std::int32_t, bool)
                    {
                        if (guard.isNull())
                            return;
                        zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::removed",
                                               [&]
                                               {
                                                   // The lobby is brought to the front before this
                                                   // window is asked to close, so the player is taken
                                                   // back to it. A missing application or main dialog
                                                   // skips that step, but the close is still posted.
                                                   if (Poker::cc::CAppManager* app = this->appObject())
                                                       if (auto* lobby = dynamic_cast<Poker::scl::IForm*>(app->mainDialog()))
                                                           lobby->bringToFront(true);
                                                   static_cast<Poker::gui::IPokerDialog*>(this)->postClose(7);
                                               });
                    });
                return;
            }
            // A reply is taken only if this window asked for it and both message types fit. With
            // several tables open, the requester test keeps another table's stored cards out of
            // this hand.
            if (notification.type() == Poker::cdm::NTRequestReply &&
                notification.requester() == static_cast<Poker::gui::IPokerDialog*>(this) &&
                notification.request() != nullptr && notification.request()->type() == kStoredCardsRequest &&
                message->type() == kStoredCardsReply)
                restoreStoredCards(*message);
        },
        [&] { B::handleNotification(notification); });
}

template <typename B>
void CTableDialogRummyImpl<B>::onNewGameStarted(const Poker::cdm::CNotification& notification)
{
    // The automatic choices are cleared before the common handling of the start, so one ticked for
    // the last game cannot act in the new one.
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onNewGameStarted",
                           [&] { clearAutoActionCheckboxes(); });
    B::onNewGameStarted(notification);
}

template <typename B>
void CTableDialogRummyImpl<B>::onNewRoundStarted(const Poker::cdm::CNotification& notification)
{
    // Unlike the common handling, a new round keeps the automatic drop.
    (void)notification;
    // B::onNewRoundStarted is not called; refreshing the seats is all a new round does here.
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onNewRoundStarted",
                           [&] { this->refreshSeats(false, false); });
}

template <typename B>
void CTableDialogRummyImpl<B>::saveSeatOptions(CTableSeatOptions& options)
{
    B::saveSeatOptions(options);
    // If the box is not live, autoDrop keeps the value it had in the options, and
    // restoreSeatOptions likewise leaves the box alone.
    if (dialogImplLiveWindow(m_chkAutoDrop.get()) != nullptr)
        options.autoDrop = m_chkAutoDrop->isChecked();
}

template <typename B>
void CTableDialogRummyImpl<B>::restoreSeatOptions(const CTableSeatOptions& options)
{
    B::restoreSeatOptions(options);
    if (dialogImplLiveWindow(m_chkAutoDrop.get()) != nullptr)
        m_chkAutoDrop->setChecked(options.autoDrop, false);
}

template <typename B>
void CTableDialogRummyImpl<B>::onBuyInRange(const Poker::cdm::CNotification& reply)
{
    (void)reply;
    openCashier();
}

template <typename B>
void CTableDialogRummyImpl<B>::openCashier()
{
    Poker::cc::CAppManager* app = this->appObject();
    Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    // The tests run from left to right, so app is known to be non-null before its helper is asked
    // for. If anything is missing, the call does nothing.
    if (app == nullptr || helper == nullptr || app->appManagerHelper() == nullptr)
        return;
    app->appManagerHelper()->openCashier(helper->dataModel());
}

// Instantiates the members defined in this file for both back ends, matching the extern template
// lines in the header. A member defined in another source file needs its own instantiation there,
// and a further back end needs a line here as well.
template class CTableDialogRummyImpl<CWidgetTableDialogCommon>;
template class CTableDialogRummyImpl<CQuickTableDialogCommon>;

}  // namespace Poker::forms
