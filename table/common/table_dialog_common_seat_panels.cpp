// The panels over a seated table that the window looks after as they close: the Spin&Go prize
// slot machine, the chat panels and the casino mini-games window; and the slot machine's mark.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/attached_window.h"
#include "gui/poker_panel.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

namespace
{

constexpr std::int32_t kDialogSeatPanelsShowMiniGames = 11771;
constexpr std::int32_t kChatTab = 11648;
constexpr std::int32_t kSpinAndGoLetter = 'P';

}  // namespace

void ITableDialogCommon::setSlotMachineShown(bool shown)
{
    auto* table = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    if (Poker::gui::CGameDataHelperBase* helper = table != nullptr ? table->gameData() : nullptr)
        helper->setPrizePoolHidden(shown);
}

template <typename B>
void CTableDialogCommonImpl<B>::showSpinAndGoSlotMachine(const CSpinAndGoSlotMachineDraw& draw)
{
    ITableForms* forms = ITableForms::installed();
    if (forms == nullptr)
        return;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    Poker::gui::IPokerPanel* made = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [this, forms, form, &draw]() -> Poker::gui::IPokerPanel*
        {
            Poker::gui::IPokerPanel* panel = forms->makeSpinAndGoSlotMachinePanel(*this, draw);
            // The machine turns with the window.
            if (Poker::scl::IForm* own = panel != nullptr ? panel->panelForm() : nullptr)
                own->setOrientation(form->orientation());
            return panel;
        },
        true, true);
    if (made == nullptr)
        return;
    m_panels.push_back(made);
    made->showPanel();
    form->bringToFront(false);
}

template <typename B>
void CTableDialogCommonImpl<B>::setSpinPrizePools(const std::vector<std::int64_t>& pools)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || !this->isValid())
        return;
    setSlotMachineShown(true);
    // The drawn prize is the machine's to show: the table drawn so far printed it on the felt
    // (its information picture or label) before the reels came to rest. Drawn again from the
    // skin with the prize hidden, as the machine's closing draws it again with the prize.
    this->updateScreenSizes(static_cast<Poker::scl::IWindow*>(this));
    this->reloadSkin(true);
    setControlVisible(m_lblPrizePool.get(), false);
    showSpinAndGoSlotMachine(CSpinAndGoSlotMachineDraw{helper->getTournamentInfo().prizePool(), pools});
}

template <typename B>
void CTableDialogCommonImpl<B>::onPanelClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result)
{
    // A seat's tip that showed while the panel or box lay over the table stays hidden: the
    // pointer that closed it is not on the seat, and the seat's mouse area never saw it go.
    if (Poker::gui::CTableQuickSceneBase* drawn = Poker::gui::ITableDialogBase::scene())
        drawn->coverSeatTooltips();
    if (dialog != nullptr && dialog == m_miniGamesDialog)
    {
        m_miniGamesDialog = nullptr;
        updateMiniGamesButtons();
        return;
    }
    // Only a live dialog is asked what it is.
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (!Poker::gui::IPokerDialog::isAlive(dialog) || helper == nullptr)
        return;

    // The Spin&Go table is drawn again from its skin, now with its own background.
    if (dynamic_cast<ISpinAndGoSlotMachinePanel*>(dialog) != nullptr && helper->tableInfo().m_tour != 0 &&
        helper->getTournamentInfo().m_prizeDistribution == kSpinAndGoLetter)
    {
        setSlotMachineShown(false);
        this->updateScreenSizes(static_cast<Poker::scl::IWindow*>(this));
        this->reloadSkin(true);
        const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
        if (drawing == nullptr ||
            drawing->tableImages[Poker::gui::CTableGraphicsDataBase::kTableInfoSlot].isNull())
            setControlVisible(m_lblPrizePool.get(), true);
    }

    // The chat panels: the selector's tab chooses the chat area; a panel closed with any code
    // but -1 is only hidden and stays the window's chat panel.
    auto* selector = dynamic_cast<ITableChatSelectorPanel*>(dialog);
    if (selector != nullptr)
        switchChatArea(selector->tabs().selectedId());
    if (isLive(m_btnExpandChat.get()))
    {
        const bool hideForAction = m_hideTabsOnAction && helper->canClientAct();
        const bool chatPanel =
            selector != nullptr || (!m_chatSelectorMode && dynamic_cast<ITableChatPanel*>(dialog) != nullptr);
        if (chatPanel)
        {
            const std::int32_t tab = m_infoTabGroup.selectedId();
            if (hideForAction || (tab >= 0 && tab != kChatTab))
            {
                setControlVisible(m_btnExpandChat.get(), false);
                setControlVisible(m_btnExpandChatWithIndicator.get(), false);
            }
            else
            {
                setControlVisible(m_btnExpandChat.get(), true);
            }
            auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(dialog);
            if (result != -1 && panel != nullptr &&
                std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end())
                m_panels.push_back(panel);
            updateUnreadChatLabels();
        }
        if (hideForAction)
            onTabButtonClicked(-1);
    }

}

template <typename B>
void CTableDialogCommonImpl<B>::toggleMiniGames(std::int32_t id)
{
    if (id != kDialogSeatPanelsShowMiniGames)
    {
        Poker::gui::IPokerDialog* open = miniGamesDialog();
        m_miniGamesDialog = nullptr;
        if (auto* form = dynamic_cast<Poker::scl::IForm*>(open))
            form->close(0);
        updateMiniGamesButtons();
        return;
    }
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (model == nullptr || helper == nullptr)
        return;
    if (!model->loginState().isLoggedIn())
    {
        if (requestLogin())
            this->setPendingAction(
                [this]
                {
                    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::toggleMiniGames",
                                           [this] { toggleMiniGames(kDialogSeatPanelsShowMiniGames); });
                });
        return;
    }
    // One window at a time: an open one is brought back.
    if (Poker::gui::IPokerDialog* open = miniGamesDialog())
    {
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(open); window != nullptr && window->isValid())
            window->showWindow(true);
        updateMiniGamesButtons();
        return;
    }
    ITableForms* forms = ITableForms::installed();
    if (forms == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // At a tournament table the tournament's (its record's, the table's own mark while the
    // record is not known yet).
    std::uint32_t gamesId = table.m_id;
    if (table.m_tour != 0)
    {
        const std::uint32_t recorded = helper->getTournamentInfo().m_id;
        gamesId = recorded != 0 ? recorded : table.m_tour;
    }
    this->updateScreenSizes(static_cast<Poker::scl::IWindow*>(this));
    Poker::gui::IPokerDialog* made = forms->makeMiniGamesDialog(*this, gamesId);
    if (made == nullptr)
        return;
    made->relayout(nullptr);
    auto* window = dynamic_cast<Poker::scl::IWindow*>(made);
    if (window == nullptr || !window->isValid())
    {
        delete made;
        return;
    }
    // An attached window places itself against the table before it shows.
    if (auto* attached = dynamic_cast<Poker::gui::IAttachedWindow*>(made))
        attached->showAttached();
    else
        window->showWindow(true);
    if (!Poker::gui::IPokerDialog::isAlive(made))
        return;
    m_miniGamesDialog = made;
    updateMiniGamesButtons();
}

template <typename B>
Poker::gui::IPokerDialog* CTableDialogCommonImpl<B>::miniGamesDialog() const
{
    return Poker::gui::IPokerDialog::isAlive(m_miniGamesDialog) ? m_miniGamesDialog : nullptr;
}

#define ZAD_TABLE_COMMON_SEAT_PANELS(B)                                                                         \
    template void CTableDialogCommonImpl<B>::showSpinAndGoSlotMachine(const CSpinAndGoSlotMachineDraw&);        \
    template void CTableDialogCommonImpl<B>::setSpinPrizePools(const std::vector<std::int64_t>&);                \
    template void CTableDialogCommonImpl<B>::onPanelClosed(Poker::gui::IPokerDialog*, std::int32_t);            \
    template void CTableDialogCommonImpl<B>::toggleMiniGames(std::int32_t);                                     \
    template Poker::gui::IPokerDialog* CTableDialogCommonImpl<B>::miniGamesDialog() const;

ZAD_TABLE_COMMON_SEAT_PANELS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_SEAT_PANELS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_SEAT_PANELS

}  // namespace Poker::forms
