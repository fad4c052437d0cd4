#include "table/poker/table_dialog_impl.h"

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kNoPointsTableFlag = 0x400;
constexpr std::uint32_t kSeatNoReturnFlag = 0x80;

Poker::scl::IWindow* implLiveWindow(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

}  // namespace

template <typename B>
CTableDialogImpl<B>::CTableDialogImpl(Poker::cdm::CClientDataModel* model,
                                      Poker::cc::INotificationFeed* notificationSource,
                                      const Poker::CTableInfo& tableInfo,
                                      Poker::gui::CPokerDialogsHolder* dialogsHolder)
    : B(model, notificationSource, tableInfo, dialogsHolder)
{
    createOwnControls();
}

template <typename B>
CTableDialogImpl<B>::~CTableDialogImpl()
{
    // The offer panels ask the window for its skin until they go: they go while it is whole.
    destroyOfferPanels();
    // The scene holds Qt items of the window: it goes while the window's parts still exist.
    this->m_scene.reset();
}

template <typename B>
void CTableDialogImpl<B>::createOwnControls()
{
    const std::int32_t kind = B::kind();
    auto* boxes = static_cast<Poker::scl::ICheckBoxEvents*>(this);
    auto* buttons = static_cast<Poker::scl::IButtonEvents*>(static_cast<Poker::gui::ITableDialogBase*>(this));
    auto makeCheckBox = [&] { return Poker::scl::ICheckBox::createInstance(kind, boxes); };
    auto makeStatic = [&] { return Poker::scl::IStatic::createInstance(kind, nullptr); };
    auto makeButton = [&] { return Poker::scl::IButton::createInstance(kind, buttons, false, false); };
#define ZAD_CREATE_POKER_TABLE_CONTROL(controlKind, member, node, id, text, style) \
    member.reset(make##controlKind());
    ZAD_POKER_TABLE_CONTROLS(ZAD_CREATE_POKER_TABLE_CONTROL)
#undef ZAD_CREATE_POKER_TABLE_CONTROL
}

template <typename B>
std::unique_ptr<Poker::gui::CGameDataHelperBase> CTableDialogImpl<B>::createGameDataHelper(
    const Poker::CTableInfoPermanent& info, std::uint32_t playerEntryIdx, bool isReplay)
{
    return std::make_unique<Poker::gui::CGameDataHelper>(info, playerEntryIdx, B::sink().dataModel(), isReplay,
                                                         false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableGraphicsDataBase> CTableDialogImpl<B>::createGraphicsData()
{
    return std::make_unique<Poker::gui::CTableGraphicsData>(
        dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData()), false);
}

template <typename B>
std::unique_ptr<Poker::gui::CTableQuickSceneBase> CTableDialogImpl<B>::createScene()
{
    return std::make_unique<Poker::gui::CTableQuickScene>(
        this, dynamic_cast<Poker::gui::CTableGraphicsData*>(this->graphicsData()));
}

template <typename B>
void CTableDialogImpl<B>::createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                                         bool isReplay)
{
    B::createGameData(tableInfo, playerEntryIdx, isReplay);
    auto* helper = dynamic_cast<Poker::gui::CGameDataHelper*>(Poker::gui::ITableDialogBase::gameData());
    if (helper == nullptr)
        return;
    const Poker::gui::CResLoader& skin = this->getResLoader();
    const bool phone = Poker::cc::isPhoneIdiom();
    const bool chinese = Poker::gui::CGameDataHelper::isChineseGameType(helper->tableInfo().m_gameType);
    // No step clears a flag the table view base set.
    if (chinese && (skin.hasNode("/table_chinese") || (phone && skin.hasNode("/table_chinese_xphone"))))
        helper->setHasChineseSkin(true);
    if (phone && skin.hasNode(chinese ? "/table_chinese_xphone" : "/table_xphone"))
        helper->setPhoneLayout(true);
}

template <typename B>
void CTableDialogImpl<B>::initDialog()
{
    B::initDialog();
    if (!B::isValid())
        return;
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::initDialog",
                           [&] { applyStartStates(); });
}

template <typename B>
void CTableDialogImpl<B>::applyStartStates()
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    const Poker::cdm::CClientDataModel* model = data != nullptr ? data->dataModel() : nullptr;
    const auto& values = model != nullptr ? model->miniConfig().values() : CMiniConfigValues();
    const std::uint32_t flags = data != nullptr ? data->tableInfo().m_flags : 0;
    if (m_chkWaitBigBlind != nullptr)
        m_chkWaitBigBlind->setChecked(values.WaitBBActionEnabled && values.WaitBBCheckedByDefault, false);
    const bool autoPost = this->masterOptions().getAutoPostBlinds() || (flags & kNoPointsTableFlag) != 0;
    this->setAutoPostBlinds(autoPost);
    showWaitBigBlindHelp(autoPost ? "dlg.table.label-wait-bb-help.off" : "dlg.table.label-wait-bb-help.on");
    if (implLiveWindow(m_chkStraddle.get()) != nullptr)
        m_chkStraddle->setChecked(this->getAutoStraddle(), false);
    if (chineseHandsResultsPanel != nullptr)
        if (auto* panel = dynamic_cast<Poker::scl::IWindow*>(chineseHandsResultsPanel))
            panel->raise();
    if (chineseCombinationsPanel != nullptr)
        if (auto* panel = dynamic_cast<Poker::scl::IWindow*>(chineseCombinationsPanel))
            panel->raise();
    if (data != nullptr && data->tableInfo().m_club != 0 && implLiveWindow(m_chkAutoConfirm.get()) != nullptr)
        m_chkAutoConfirm->setChecked(false, false);
    if (implLiveWindow(this->m_chkInsurance.get()) != nullptr)
        this->m_chkInsurance->setChecked(values.IsInsuranceActiveByDefault, false);
}

template <typename B>
void CTableDialogImpl<B>::showWaitBigBlindHelp(const char* key)
{
    m_waitBigBlindHelpKey = key;
    if (Poker::scl::IWindow* help = implLiveWindow(m_lblWaitBigBlindHelp.get()))
        help->setText(this->getString(CStringUtf8(key)));
}

template <typename B>
void CTableDialogImpl<B>::reloadSkin(bool relayout)
{
    B::reloadSkin(relayout);
    if (m_waitBigBlindHelpKey != nullptr)
        showWaitBigBlindHelp(m_waitBigBlindHelpKey);
    for (Poker::gui::IPokerPanel* owned : {chineseHandsResultsPanel, chineseCombinationsPanel})
    {
        if (auto* panel = dynamic_cast<Poker::scl::IWindow*>(owned))
            panel->raise();
    }
}

template <typename B>
void CTableDialogImpl<B>::updateCaption()
{
    // The common pass writes the caption at every call and refreshes its controls, restarting the
    // refresh clock, at most every 500 ms; the poker controls follow in that same pass.
    if (m_keepCaption)
        return;
    const bool due = this->millisecondsSinceRefresh() >= kRefreshMs;
    B::updateCaption();
    if (!due)
        return;
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::updateCaption",
                           [&] { refreshPokerControls(); });
}

template <typename B>
void CTableDialogImpl<B>::refreshPokerControls()
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    if (data == nullptr)
        return;
    if (Poker::scl::IWindow* straddle = implLiveWindow(m_chkStraddle.get()))
    {
        (void)straddle;
        if (m_chkStraddle->isChecked() != this->getAutoStraddle())
            m_chkStraddle->setChecked(this->getAutoStraddle(), false);
    }
    const Poker::CClientGameStateBase* state = data->gameState().get();
    if (Poker::scl::IWindow* confirm = implLiveWindow(m_chkAutoConfirm.get()))
    {
        const bool running = state != nullptr && state->tableState != 0;
        confirm->setText(this->getString(CStringUtf8(running ? "dlg.table.chk-auto-continue"
                                                             : "dlg.table.chk-auto-ready")));
    }
    if (Poker::scl::IWindow* points = implLiveWindow(this->m_btnReturnPoints.get()))
    {
        // The seat is the server's: one outside the seats is none.
        const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
        const bool shown = (data->tableInfo().m_flags & kNoPointsTableFlag) != 0 && seat != nullptr &&
                           (seat->flags & kSeatNoReturnFlag) == 0;
        points->setVisible(shown);
        points->setEnabled(this->canReturnMoney());
    }
    if (Poker::gui::CGameDataHelper::isChineseGameType(data->tableInfo().m_gameType))
    {
        updateChineseRowControls();
        updateCombinationButtons();
        refreshCombinationsPanel();
    }
}

template <typename B>
void CTableDialogImpl<B>::onTimer(Poker::scl::CTimer* timer)
{
    if (timer != nullptr && timer->id() == kBankUpDisplayTimer)
    {
        zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onTimer",
                               [&] { onBankUpDisplayTimer(); });
        return;
    }
    B::onTimer(timer);
}

template <typename B>
void CTableDialogImpl<B>::onClick(Poker::scl::IButton* button)
{
    bool own = false;
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::onClick",
                           [&]
                           {
                               if (button == nullptr)
                                   return;
                               own = true;
                               if (button == m_btnClearFront.get() || button == m_btnClearMiddle.get() ||
                                   button == m_btnClearBack.get())
                                   onTableButtonClicked(button);
                               else if (button == m_btnToggleSortCards.get())
                                   cycleCardSortOrder();
                               else if (button == m_btnBankUpInfo.get())
                                   showBankUpInfo();
                               else if (button == m_btnShowChineseCombinations.get())
                                   showChineseCombinations(true);
                               else if (button == m_btnHideChineseCombinations.get())
                                   showChineseCombinations(false);
                               else
                                   own = false;
                           });
    if (!own)
        B::onClick(button);
}

template <typename B>
void CTableDialogImpl<B>::switchEntry(std::uint32_t entryIndex)
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::switchEntry",
                           [&] { this->onTournamentTableChanged(entryIndex); });
}

template <typename B>
void CTableDialogImpl<B>::showTournamentResult(const CStringUtf8& text, bool withPrize)
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::showTournamentResult",
                           [&]
                           {
                               // A running bank-up display holds the prize message until it ends.
                               if (withPrize)
                                   this->deliverTournamentMessage(text);
                               else
                                   this->deliverTournamentMessageNow(text);
                           });
}

template <typename B>
void CTableDialogImpl<B>::tickSitOut()
{
    if (m_chkSitOutNextBigBlind != nullptr)
        m_chkSitOutNextBigBlind->setChecked(true, false);
}

template <typename B>
void CTableDialogImpl<B>::tickAutoOption()
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::tickAutoOption",
                           [&] { onSitOutNextBigBlindClicked(true); });
}

template <typename B>
void CTableDialogImpl<B>::clearAutoOptions()
{
    zad::base::callGuarded(ITableDialogCommon::tableImplLogger(), "CTableDialogImpl::clearAutoOptions",
                           [&] { onSitOutNextBigBlindClicked(false); });
}

template class CTableDialogImpl<CWidgetTableDialogCommon>;
template class CTableDialogImpl<CQuickTableDialogCommon>;

}  // namespace Poker::forms
