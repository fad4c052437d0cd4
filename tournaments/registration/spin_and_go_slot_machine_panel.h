#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QParallelAnimationGroup>
#include <QPointer>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/picture_font.h"
#include "scl/static.h"
#include "table/common/spin_slot_machine_panel.h"
#include "tournaments/registration/spin_and_go_slot_machine_animation.h"

namespace Poker::gui
{
class CGameDataHelperBase;
class CTableSkinsManager;
}  // namespace Poker::gui

namespace Poker::forms
{

// The Spin&Go prize slot machine over a Spin&Go table: one reel of prize amounts in a view area,
// the drawn prize on top and the other values below it in ascending order, which spins and comes
// to rest on the drawn prize, after which the panel closes itself with 7. Drawn from the table's
// skin (the Chinese table skins for the open-face games when they are loaded), node
// slotMachineNodeName; the amounts drawn with the skin's "/characters" picture font when it has
// one. The table window makes it through its forms, stops and hides it on a press elsewhere and
// draws the table again when it closes. GUI thread.
//
// CSpinAndGoSlotMachineReelState is what both back ends share; CSpinAndGoSlotMachinePanelImpl
// joins it to a panel base; CSpinAndGoSlotMachineWidgetPanel and CSpinAndGoSlotMachineQuickPanel
// add their animation (spin_and_go_slot_machine_animation.h).
class CSpinAndGoSlotMachineReelState
{
public:
    static constexpr std::int32_t kClosedResult = 7;

    CSpinAndGoSlotMachineReelState(std::int32_t kind, const Poker::gui::CGameDataHelperBase* helper,
                                   const CSpinAndGoSlotMachineDraw& draw);
    ~CSpinAndGoSlotMachineReelState();
    CSpinAndGoSlotMachineReelState(const CSpinAndGoSlotMachineReelState&) = delete;
    CSpinAndGoSlotMachineReelState& operator=(const CSpinAndGoSlotMachineReelState&) = delete;

    std::int64_t drawnPrize() const noexcept { return m_drawnPrize; }
    const std::vector<std::int64_t>& prizeValues() const noexcept { return m_prizeValues; }
    std::int32_t reelHeight() const noexcept { return m_reelHeight; }
    const std::vector<std::unique_ptr<Poker::scl::IStatic>>& cells() const noexcept { return m_cells; }
    Poker::scl::IStatic* viewArea() const { return m_viewArea.get(); }
    // Whether the cells draw with the skin's character pictures.
    bool hasPictureFont() const { return !m_pictureFont.isEmpty(); }
    // The table skin's manager the panel draws from; null when there is none.
    Poker::gui::CTableSkinsManager* tableSkins() const;
    // The view area's height (0 without its window).
    std::int32_t viewHeight() const;

protected:
    // The picture font, the view area and one cell per prize value from the node, stacked in one
    // column, the view area below the form's background.
    void buildReel(Poker::gui::IPokerDialog& self, const zad::base::CStringUtf8& node,
                   Poker::scl::IStatic* background);
    void deleteCells();

private:
    std::int32_t m_kind;
    std::int64_t m_drawnPrize;
    std::vector<std::int64_t> m_prizeValues;
    std::int32_t m_reelHeight = 0;
    const Poker::gui::CGameDataHelperBase* m_helper;
    Poker::scl::CPictureFont m_pictureFont;
    std::unique_ptr<Poker::scl::IStatic> m_viewArea;
    std::vector<std::unique_ptr<Poker::scl::IStatic>> m_cells;
};

// The panel over a back end's panel base B (Poker::gui::CWidgetPokerPanel or CQuickPokerPanel).
template <typename B>
class CSpinAndGoSlotMachinePanelImpl : public B,
                                       public ISpinAndGoSlotMachinePanel,
                                       public CSpinAndGoSlotMachineReelState
{
public:
    CSpinAndGoSlotMachinePanelImpl(Poker::gui::IPokerDialog& table, const Poker::gui::CGameDataHelperBase* helper,
                                   const CSpinAndGoSlotMachineDraw& draw)
        : B(table.sink().dataModel(), table.sink().pump(), dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&table),
            true),
          CSpinAndGoSlotMachineReelState(B::kind(), helper, draw)
    {
    }

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::CTableSkinsManager* skins = tableSkins())
            return skinsLoader(*skins);
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = tableSkins())
            return skinsStrings(*skins);
        return B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        buildReel(*this, getSkinNodeName(), B::backgroundStatic());
        start();
    }
    // The spin stops first, so that nothing of it reports to a closing panel.
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CSpinAndGoSlotMachinePanelImpl::onClose", [this] { endSpin(); });
        B::onClose(result);
    }
    void destroyWindow() override
    {
        deleteCells();
        B::destroyWindow();
    }

protected:
    // Before the panel closes: the back end's spin ends without reporting.
    virtual void endSpin() = 0;
    // Closes the panel later with 7 while it is alive and has its window.
    void closeLater()
    {
        if (B::isValid())
            B::postClose(kClosedResult);
    }

private:
    static Poker::gui::CResLoader& skinsLoader(Poker::gui::CTableSkinsManager& skins);
    static CStringBundleHolder& skinsStrings(Poker::gui::CTableSkinsManager& skins);
};

// Qt Widgets: one parallel group of per-cell position animations, each cell blurred while it moves.
class CSpinAndGoSlotMachineWidgetPanel : public CSpinAndGoSlotMachinePanelImpl<Poker::gui::CWidgetPokerPanel>
{
public:
    static constexpr std::int32_t kSpinMs = 8000;
    static constexpr std::int32_t kTurns = 3;

    using CSpinAndGoSlotMachinePanelImpl::CSpinAndGoSlotMachinePanelImpl;
    ~CSpinAndGoSlotMachineWidgetPanel() override;

    void start() override;
    void stop() override;
    QParallelAnimationGroup* group() const { return m_group.data(); }
    std::uint32_t finishedCells() const noexcept { return m_finished; }

protected:
    void endSpin() override;

private:
    void cellStopped();

    std::uint32_t m_finished = 0;
    std::uint32_t m_moving = 0;
    bool m_closing = false;
    QPointer<QParallelAnimationGroup> m_group;
    // Held by the cells' stop reports: a group that outlives the panel reports to nobody.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Qt Quick: the two-phase animator.
class CSpinAndGoSlotMachineQuickPanel : public CSpinAndGoSlotMachinePanelImpl<Poker::gui::CQuickPokerPanel>
{
public:
    using CSpinAndGoSlotMachinePanelImpl::CSpinAndGoSlotMachinePanelImpl;
    ~CSpinAndGoSlotMachineQuickPanel() override;

    void start() override;
    void stop() override;
    CSpinAndGoSlotMachineQuickAnimator* animator() const { return m_animator.data(); }

protected:
    void endSpin() override;

private:
    QPointer<CSpinAndGoSlotMachineQuickAnimator> m_animator;
};

// The slot machine over `table` on back end `kind` (0 Qt Widgets, 1 Qt Quick; null for any other),
// registered with the table window as its holder; not yet placed. `helper` is the table's and
// outlives the panel.
Poker::gui::IPokerPanel* createSpinAndGoSlotMachinePanel(std::int32_t kind, Poker::gui::IPokerDialog& table,
                                                         const Poker::gui::CGameDataHelperBase* helper,
                                                         const CSpinAndGoSlotMachineDraw& draw);

}  // namespace Poker::forms
