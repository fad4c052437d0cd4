#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "options/host_skin_panel.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/static.h"
#include "table/panels/menu/skin_choice_panels.h"

namespace Poker::forms
{

// The table drawn with a combination of skins: five pictures stacked at "/skin-preview" (table
// background, felt, table, card backs, card faces), each the preview of the skin chosen for that
// layer, with reset and save buttons and, for a preview of one table, the "all tables" check box.
// It loads and stores nothing: the buttons report to the host's callback (save true, reset
// false) and the host sets the positions it shows. The table layer keeps the owner's table skin.
// Both back ends; GUI thread.
class CTableSkinPreviewPanel : public ITableSkinPreviewPanel,
                               public Poker::scl::ICheckBoxEvents,
                               public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kApplyToAllTablesId = 82001;
    static constexpr std::int32_t kResetId = 82002;
    static constexpr std::int32_t kSaveId = 82003;

    // The layers from the bottom.
    enum Layer : std::int32_t
    {
        kBackgroundLayer = 0,
        kFeltLayer = 1,
        kTableLayer = 2,
        kCardBackLayer = 3,
        kCardFaceLayer = 4,
        kLayerCount = 5,
    };

    explicit CTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args);
    ~CTableSkinPreviewPanel() override;

    // The check box's state while it has a window; true without one (no owner, or no node).
    bool appliesToAllTables() const override;
    void setTableBackgroundIndex(std::int32_t index) override { setLayerIndex(kBackgroundLayer, index); }
    void setFeltIndex(std::int32_t index) override { setLayerIndex(kFeltLayer, index); }
    void setCardFaceIndex(std::int32_t index) override { setLayerIndex(kCardFaceLayer, index); }
    void setCardBackIndex(std::int32_t index) override { setLayerIndex(kCardBackLayer, index); }

    // The save button has a window that is not hidden.
    bool hasVisibleSaveButton() const;
    // Every layer drawn from its position; a position outside its kind's list leaves the layer
    // empty (the others are still drawn).
    void refreshPreview();

    // The check box is read when needed.
    void onCheck(Poker::scl::ICheckBox*) override {}
    // Reset (82002) and save (82003) report to the callback; other buttons do nothing.
    void onClick(Poker::scl::IButton* button) override;

    std::int32_t layerIndex(Layer layer) const { return m_positions[layer]; }
    // How often the layers were drawn.
    std::int32_t redrawCount() const noexcept { return m_redraws; }
    Poker::scl::IStatic& layer(Layer layer) const { return *m_layers[layer]; }
    Poker::scl::ICheckBox& applyToAllTables() const { return *m_applyToAll; }
    Poker::scl::IButton& resetButton() const { return *m_reset; }
    Poker::scl::IButton& saveButton() const { return *m_save; }
    std::uint32_t owner() const noexcept { return m_args.tableId; }

    virtual Poker::gui::IPokerDialog& previewDialog() = 0;

protected:
    const zad::base::CStringUtf8& nodeName() const noexcept { return m_args.nodePath; }
    void makeControls(std::int32_t kind);
    void setupPreview();

private:
    void setLayerIndex(Layer layer, std::int32_t index);

    CTableSkinPreviewPanelArgs m_args;
    std::int32_t m_positions[kLayerCount];
    std::int32_t m_redraws = 0;
    std::unique_ptr<Poker::scl::IStatic> m_layers[kLayerCount];
    std::unique_ptr<Poker::scl::ICheckBox> m_applyToAll;
    std::unique_ptr<Poker::scl::IButton> m_reset;
    std::unique_ptr<Poker::scl::IButton> m_save;
};

// The preview on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableSkinPreviewPanelImpl : public CHostSkinPanel<B>, public CTableSkinPreviewPanel
{
public:
    explicit CTableSkinPreviewPanelImpl(const CTableSkinPreviewPanelArgs& args)
        : CHostSkinPanel<B>(args.dataModel, args.notificationSource, nullptr, args.resLoader, args.skinStrings),
          CTableSkinPreviewPanel(args)
    {
        B::setAutoDelete(false);
        makeControls(static_cast<std::int32_t>(B::kind()));
    }
    ~CTableSkinPreviewPanelImpl() override { B::killAllTimers(); }

    Poker::gui::IPokerDialog& previewDialog() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return nodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.table.skin-preview.caption"); }
    void setupControls() override
    {
        B::setupControls();
        setupPreview();
    }
    void initDialog() override
    {
        B::initDialog();
        refreshPreview();
    }
};

// The preview of the back end (0 Qt Widgets, 1 Qt Quick; null for another), not yet built.
Poker::gui::IPokerPanel* makeTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args);

}  // namespace Poker::forms
