// The poker table window's panels rebuilt at each skin load: the insurance status, the jackpot
// container (or its two labels), the Chinese-poker hands results and combinations with their
// show and hide buttons, the stake controls and the bet preset buttons. The old panel of each
// kind goes before the next is built; the combinations keep their shown state and an amount
// being typed keeps its value and slider range.

#include <memory>
#include <utility>

#include "config/core/game_parameters.h"
#include "config/poker_configuration.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/combinations/table_chinese_combinations_panel.h"
#include "table/panels/combinations/table_chinese_hands_results_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "table/scene/table_quick_scene.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// One set bit of this mask is enough for a table to count, as the test is a non-zero AND.
constexpr std::uint32_t kJackpotTableFlags = 0x5001808;
// This bit is also part of the mask above (0x8 within 0x1808), so a table with it set passes the
// mask test as well.
constexpr std::uint32_t kFallbackJackpotFlag = 0x8;

bool windowValid(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Only the window goes. The label object still belongs to its member, so setupJackpotDisplay can
// hand the same object to setupStatic afterwards. One pass may come here twice for a label, which
// the live test allows for.
void destroyLabel(Poker::scl::IStatic* label)
{
    if (ITableDialogCommon::isLive(label))
        ITableDialogCommon::windowOf(label)->destroyWindow();
}

// A panel closed with `result` and deleted unless it went with its close.
void closeAndDelete(Poker::gui::IPokerPanel* panel, std::int32_t result)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return;
    // The form is touched only while the window is valid; a panel without one goes straight to the
    // delete.
    if (windowValid(panel->panelWindow()))
        panel->panelForm()->close(result);
    // Closing the form may already have deleted the panel, so it is asked again; deleting without
    // this test could free it twice.
    if (Poker::gui::IPokerPanel::isAlive(panel))
        delete panel;
}

}  // namespace

// The caller owns the returned panel. Null means no owner, no game data, or nothing usable was
// made.
Poker::gui::IPokerPanel* ITableDialog::createChineseHandsResultsPanel()
{
    Poker::gui::IPokerDialog* owner = pokerDialog();
    if (owner == nullptr || gameDataHelper() == nullptr)
        return nullptr;
    ITableChineseHandsResultsPanel* made = ITableChineseHandsResultsPanel::create(*owner, gameDataHelper());
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    // An object that is not also an IPokerPanel is deleted through its own interface, or nobody
    // would hold it. If nothing was made, the delete of null does nothing.
    if (panel == nullptr)
        delete made;
    return panel;
}

Poker::gui::IPokerPanel* ITableDialog::createChineseCombinationsPanel()
{
    Poker::gui::IPokerDialog* owner = pokerDialog();
    if (owner == nullptr || gameDataHelper() == nullptr)
        return nullptr;
    // The graphics cast may give null and is passed on as such. The callback holds this table, so
    // the panel must not call it once the table is gone.
    ITableChineseCombinationsPanel* made = createTableChineseCombinationsPanel(
        *owner, gameDataHelper(), dynamic_cast<Poker::gui::CTableGraphicsData*>(tableGraphicsData()),
        [this] { redrawOwnChineseCards(); });
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
    if (panel == nullptr)
        delete made;
    return panel;
}

void ITableDialog::redrawOwnChineseCards()
{
    // The scene of the moment: a skin reload may have made a new one.
    auto* scene = dynamic_cast<Poker::gui::CTableQuickScene*>(tableScene());
    // Without a scene, or with one of another type, there is nothing to redraw.
    if (scene == nullptr)
        return;
    scene->drawArrangedHand();
    scene->drawDiscardedCards();
}

// The old panel goes first, so a skin without a fitting node leaves the table with none.
template <typename B>
void CTableDialogImpl<B>::setupInsuranceStatusPanel(Poker::gui::CResLoader& loader)
{
    this->destroyPanel(insuranceStatusPanel);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // A node of its own, not under the table node.
    const CStringUtf8 ending = helper != nullptr && helper->isPhoneLayout() ? CStringUtf8("_xphone") : CStringUtf8();
    CStringUtf8 node = "/insurance_status_panel";
    // The ending is added only for the lookups and never stored in node. Example: kind 1 on a
    // phone layout looks for "/insurance_status_panel_vertical_xphone" first and, if that is
    // missing, falls back to "/insurance_status_panel_xphone".
    if (B::kind() == 1 && loader.hasNode(node + "_vertical" + ending))
        node = node + "_vertical";
    if (!loader.hasNode(node + ending))
        return;
    insuranceStatusPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this), [this] { return createInsuranceStatusPanel(); }, true, true);
    // A fresh panel starts hidden, whatever the one before it showed.
    if (insuranceStatusPanel != nullptr && windowValid(insuranceStatusPanel->panelWindow()))
        insuranceStatusPanel->panelWindow()->setVisible(false);
}

template <typename B>
Poker::gui::IPokerPanel* CTableDialogImpl<B>::createJackpotContainerPanel()
{
    ITableForms* forms = ITableForms::installed();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (forms == nullptr || helper == nullptr)
        return nullptr;
    CTableJackpotContainer container;
    container.kind = B::kind();
    container.model = this->sink().dataModel();
    container.pump = this->sink().pump();
    container.skinOwner = B::skinOwner();
    container.node = this->getSkinNodeName() + "/jackpot-container-panel";
    container.kinds = jackpotKinds(helper->tableInfo().m_flags);
    // The unique_ptr holds the panel during the checks, so both early returns below delete it.
    std::unique_ptr<Poker::gui::IPokerPanel> panel(forms->makeJackpotContainerPanel(container));
    if (!panel)
        return nullptr;
    // The node is looked up through the panel's own dialog and loader, not through the table's
    // loader.
    Poker::gui::IPokerDialog* dialog = panel->panelDialog();
    if (dialog == nullptr || !dialog->getResLoader().hasNode(dialog->getSkinNodeName()))
        return nullptr;
    // Ownership passes to the caller here; in setupJackpotDisplay that is createPanel.
    return panel.release();
}

// There are three outcomes. A table that does not qualify loses container and labels; a container
// that gets made replaces the labels; a container that fails leaves the labels, but only with the
// fallback bit. Example: with m_tour 0, flags 0x8 can end in labels, while flags 0x800 end in a
// container or nothing.
template <typename B>
void CTableDialogImpl<B>::setupJackpotDisplay(Poker::gui::CResLoader& loader, const CStringUtf8& root)
{
    this->destroyPanel(jackpotContainerPanel);
    updateInsuranceStatus();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const std::uint32_t flags = helper != nullptr ? helper->tableInfo().m_flags : 0;
    // Both conditions are needed: a non-zero m_tour rules the table out whatever its flags say.
    const bool jackpotTable = helper != nullptr && helper->tableInfo().m_tour == 0 && (flags & kJackpotTableFlags) != 0;
    // Only the first jackpot kind has the two labels to fall back on.
    const bool fallback = jackpotTable && (flags & kFallbackJackpotFlag) != 0;
    if (!fallback)
    {
        // Labels from an earlier load go at once when they cannot be used, even though the
        // container is still to be tried.
        destroyLabel(m_lblJackpot.get());
        destroyLabel(m_lblJackpotBackground.get());
        if (!jackpotTable)
            return;
    }
    jackpotContainerPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this), [this] { return createJackpotContainerPanel(); }, false, true);
    if (jackpotContainerPanel != nullptr)
    {
        destroyLabel(m_lblJackpot.get());
        destroyLabel(m_lblJackpotBackground.get());
        return;
    }
    // Reached only when no container was made; without the fallback bit the labels are already
    // gone.
    if (!fallback)
        return;
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    Poker::scl::IStatic* background = m_lblJackpotBackground.get();
    Poker::scl::IStatic* label = m_lblJackpot.get();
    loader.setupStatic(form, 11678, root + "/jackpot-background", 0, CStringUtf8(), background);
    loader.setupStatic(form, 11679, root + "/jackpot-label", 0, CStringUtf8(), label);
}

template <typename B>
void CTableDialogImpl<B>::setupChinesePanels(Poker::gui::CResLoader& loader, const CStringUtf8& root)
{
    auto* form = static_cast<Poker::scl::IWindow*>(this);
    // The old pointer is kept aside because the member is overwritten before the old panel is
    // closed.
    Poker::gui::IPokerPanel* previous = chineseHandsResultsPanel;
    chineseHandsResultsPanel = createChineseHandsResultsPanel();
    closeAndDelete(previous, 0);
    if (chineseHandsResultsPanel != nullptr)
    {
        Poker::gui::IPokerDialog* dialog = chineseHandsResultsPanel->panelDialog();
        if (dialog != nullptr && loader.hasNode(dialog->getSkinNodeName()))
        {
            loader.applyPanelProperties(form, -1, 0, *chineseHandsResultsPanel);
        }
        else
        {
            // The member must be cleared with the delete, or the next skin load would take a dead
            // pointer as the previous panel.
            delete chineseHandsResultsPanel;
            chineseHandsResultsPanel = nullptr;
        }
    }

    // The combinations come back as the player left them, or as the hand asks for them.
    bool show = false;
    Poker::gui::IPokerPanel* current = chineseCombinationsPanel;
    // The state has to be read before destroyPanel below. A panel in the middle of hiding counts
    // as not shown, and then the hand decides: it shows only if the combinations are wanted and
    // there are cards to place.
    if (current != nullptr && Poker::gui::IPokerPanel::isAlive(current) && windowValid(current->panelWindow()) &&
        !current->panelWindow()->isHidden() && !current->hiding)
        show = true;
    else
        show = combinationsWanted() && hasCardsToPlace();
    this->destroyPanel(chineseCombinationsPanel);
    // The panel is made ahead of createPanel so that its skin node can be checked first; until the
    // hand-over it belongs to this method.
    Poker::gui::IPokerPanel* built = createChineseCombinationsPanel();
    if (built != nullptr)
    {
        Poker::gui::IPokerDialog* dialog = built->panelDialog();
        if (dialog != nullptr && loader.hasNode(dialog->getSkinNodeName()))
        {
            Poker::gui::IPokerPanel* handOver = built;
            chineseCombinationsPanel = this->createPanel(
                form,
                [&handOver]
                {
                    // Taking the panel clears handOver, which records that ownership has moved to
                    // createPanel.
                    Poker::gui::IPokerPanel* taken = handOver;
                    handOver = nullptr;
                    return taken;
                },
                false, true);
            // This is null if the factory ran, and still the panel if it never did, so the delete
            // further down cannot hit a panel that was handed over.
            built = handOver;
            if (chineseCombinationsPanel != nullptr && show)
                chineseCombinationsPanel->showPanel();
        }
        // This catches a panel whose skin node is missing as well as one that was never taken.
        if (built != nullptr && Poker::gui::IPokerPanel::isAlive(built))
            delete built;
    }

    Poker::scl::IButton* showButton = m_btnShowChineseCombinations.get();
    Poker::scl::IButton* hideButton = m_btnHideChineseCombinations.get();
    // The old button windows go before the check for a panel, so a load that ends without
    // combinations leaves no buttons behind.
    for (Poker::scl::IButton* button : {showButton, hideButton})
        if (ITableDialogCommon::isLive(button))
            ITableDialogCommon::windowOf(button)->destroyWindow();
    if (chineseCombinationsPanel == nullptr)
        return;
    // At most one of the two starts visible.
    if (showButton != nullptr && loader.hasNode(root + "/btn-show-chinese-comb"))
        loader.setupButton(form, 11762, root + "/btn-show-chinese-comb", show ? 0x41 : 0x01, CStringUtf8(), showButton,
                           this->getString(CStringUtf8("dlg.table.btn-show-chinese-comb")), 1);
    if (hideButton != nullptr && loader.hasNode(root + "/btn-hide-chinese-comb"))
        loader.setupButton(form, 11763, root + "/btn-hide-chinese-comb", show ? 0x01 : 0x41, CStringUtf8(), hideButton,
                           this->getString(CStringUtf8("dlg.table.btn-hide-chinese-comb")), 1);
}

// What the player was typing is read first, then the old controls go, new ones are chosen and
// loaded, and the saved amount is put back last, since it needs controls to go into.
template <typename B>
void CTableDialogImpl<B>::setupStakeControls(Poker::gui::CResLoader& loader, const CStringUtf8& root)
{
    std::int64_t savedAmount = 0;
    std::pair<std::int32_t, std::int32_t> savedRange{0, 0};
    if (stakeControls != nullptr)
    {
        // Controls that are hidden or not in use save nothing; the amount stays 0 and the restore
        // at the end is skipped.
        if (stakeControls->isShown() && stakeControls->inUse())
        {
            savedAmount = stakeControls->currentAmount();
            savedRange = stakeControls->sliderRange();
        }
        Poker::gui::IPokerPanel* panel = stakeControls->panel();
        // The pop-up is closed while its controls still exist; the reset below then drops them.
        if (stakeControls->inPanel() && panel != nullptr && windowValid(panel->panelWindow()))
            panel->panelForm()->close(7);
        stakeControls.reset();
    }
    std::unique_ptr<ITableStakePanel> made = createStakeControls(0);
    // The first object, made with 0, is asked which skin nodes exist. It gives way to one made
    // with 1 if there is a node and either a vertical form or kind 0. Example: kind 1 with a node
    // but no vertical form keeps the first object.
    if (made != nullptr)
    {
        bool hasNode = false;
        bool hasVertical = false;
        made->stakeNode(B::kind(), hasNode, hasVertical);
        if (hasNode && (hasVertical || B::kind() == 0))
        {
            // If the second kind cannot be made, the first stays in use.
            if (std::unique_ptr<ITableStakePanel> own = createStakeControls(1))
                made = std::move(own);
        }
    }
    stakeControls = std::move(made);

    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool presets = config != nullptr && config->useChangeCashButtons();
    if (presets && config->useChangeCashButtonsOnTable())
    {
        if (std::unique_ptr<ITableBetPresetGroup> group = createBetPresetGroup())
        {
            // The group loads its buttons before it replaces the one held so far.
            group->loadBetPresetButtons(loader, root);
            betPresetButtons = std::move(group);
        }
    }
    // The preset group is set up above this return, so it does not depend on stake controls having
    // been made.
    if (stakeControls == nullptr)
        return;
    Poker::gui::IPokerPanel* panel = stakeControls->panel();
    if (stakeControls->inPanel())
    {
        // Most windows never show the pop-up (a table watched, or waited at): it is placed, and
        // its controls made, at the first turn that uses it.
        if (panel != nullptr)
            stakeControls->placeWhenFirstUsed();
    }
    else
    {
        stakeControls->loadStakeControls(loader, root);
    }
    // The settings are applied after the controls were loaded or their placing was put off, and
    // before a saved amount goes back in.
    if (presets)
        stakeControls->applyBetPresetSettings();
    // An amount of 0 is no amount being typed.
    if (savedAmount == 0)
        return;
    // The amount and the range are both put back before the slider is synced, so that the slider
    // position is worked out from the restored pair and not from the new controls' defaults.
    stakeControls->setAmountText(savedAmount, 0);
    stakeControls->setSliderRange(savedRange);
    stakeControls->syncSliderToAmount();
    stakeControls->setControlsVisible(true);
    // The amount put back placed the pop-up.
    panel = stakeControls->panel();
    if (stakeControls->inPanel() && panel != nullptr && windowValid(panel->panelWindow()))
    {
        panel->panelWindow()->showWindow(true);
        // Kind 1 needs this further step, and only once its window has been shown.
        if (B::kind() == 1)
            stakeControls->finishQuickStakePanel();
    }
}

// These bodies are compiled only in this file, so each needs an instantiation per base to be
// linkable elsewhere. The ITableDialog methods above are no templates and need none.
#define ZAD_INSTANTIATE_POKER_TABLE_PANELS(B)                                                              \
    template void CTableDialogImpl<B>::setupInsuranceStatusPanel(Poker::gui::CResLoader&);                 \
    template void CTableDialogImpl<B>::setupJackpotDisplay(Poker::gui::CResLoader&, const CStringUtf8&);   \
    template void CTableDialogImpl<B>::setupChinesePanels(Poker::gui::CResLoader&, const CStringUtf8&);    \
    template void CTableDialogImpl<B>::setupStakeControls(Poker::gui::CResLoader&, const CStringUtf8&);   \
    template Poker::gui::IPokerPanel* CTableDialogImpl<B>::createJackpotContainerPanel();
ZAD_INSTANTIATE_POKER_TABLE_PANELS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_PANELS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_PANELS

}  // namespace Poker::forms
