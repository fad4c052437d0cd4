/*
 * Keeps one skin index per layer, turns the indices into pictures on five stacked static controls,
 * and passes reset and save clicks to the host's callback. The constructor looks up the starting
 * indices from the owner's present skins; makeControls creates the controls, setupPreview places
 * them by their skin nodes and refreshPreview draws them, in that order, since each step uses what
 * the one before it made. Later index changes go through setLayerIndex, which redraws only while
 * the dialog has a window. An index means a place in the list layerList returns, so both must keep
 * to the same list.
 */
#include "options/table_skin_preview_panel.h"

#include "base/logging/call_guarded.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "options/show_skin_preview.h"
#include "options/table_skin_kinds.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kLayerFlags = 0;
constexpr std::uint32_t kTableSkinPreviewPanelCheckBoxFlags = 0;
constexpr std::uint32_t kTableSkinPreviewPanelButtonFlags = 3;

bool tableSkinPreviewPanelHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The list each layer draws from.
const Poker::gui::CSkinsList& layerList(CTableSkinPreviewPanel::Layer layer)
{
    // The default branch serves kCardFaceLayer and would take any other value too, so a new layer
    // needs a case of its own here or it would draw card faces.
    switch (layer)
    {
    case CTableSkinPreviewPanel::kBackgroundLayer:
        return *tableSideSkins(ISelectSkinPanel::kTableBackground);
    case CTableSkinPreviewPanel::kFeltLayer:
        return *tableSideSkins(ISelectSkinPanel::kFelt);
    case CTableSkinPreviewPanel::kTableLayer:
        return Poker::gui::CTableSkinsManager::availableSkins();
    case CTableSkinPreviewPanel::kCardBackLayer:
        return *tableSideSkins(ISelectSkinPanel::kCardBacks);
    default:
        return *tableSideSkins(ISelectSkinPanel::kCardFaces);
    }
}

// The owner's table skin: the Chinese registry for an open-face table while the application keeps
// skins of its own for those; a table without its own manager starts from the default one.
std::int32_t currentTableSkin(std::uint32_t owner, bool chinese)
{
    Poker::gui::CClientTableSkinsManager& regular = Poker::gui::CClientTableSkinsManager::instance();
    Poker::gui::CClientTableSkinsManager& open = Poker::gui::CClientTableSkinsManager::chineseInstance();
    Poker::gui::CClientTableSkinsManager& registry = chinese && open.findManager(nullptr) != nullptr ? open : regular;
    // The table id is widened to pointer size and serves purely as a lookup key. Id 0 becomes the
    // null key, the same one the line above asks for.
    const Poker::gui::CTableSkinsManager* manager =
        registry.find(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner)));
    // The folder becomes a position in availableSkins, the list layerList gives for the table
    // layer. The -1 of a missing manager makes refreshPreview clear that layer.
    return manager != nullptr ? Poker::gui::indexOfSkin(Poker::gui::CTableSkinsManager::availableSkins(),
                                                        manager->skinFolder())
                              : -1;
}

}  // namespace

CTableSkinPreviewPanel::CTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args) : m_args(args)
{
    // m_positions has no initializer, so a new layer must be given its index here as well.
    // kTableLayer has no public setter and keeps the value found now.
    m_positions[kBackgroundLayer] = currentTableSideSkin(ISelectSkinPanel::kTableBackground, args.tableId);
    m_positions[kFeltLayer] = currentTableSideSkin(ISelectSkinPanel::kFelt, args.tableId);
    m_positions[kTableLayer] = currentTableSkin(args.tableId, args.chinese);
    m_positions[kCardBackLayer] = currentTableSideSkin(ISelectSkinPanel::kCardBacks, args.tableId);
    m_positions[kCardFaceLayer] = currentTableSideSkin(ISelectSkinPanel::kCardFaces, args.tableId);
}

CTableSkinPreviewPanel::~CTableSkinPreviewPanel()
{
    // As the second base of CTableSkinPreviewPanelImpl, this part is destroyed before the dialog
    // base, so the controls go while their form still exists. The derived part is already gone:
    // nothing reached from here may call previewDialog(), which is pure virtual at this level.
    m_save.reset();
    m_reset.reset();
    m_applyToAll.reset();
    for (auto& layer : m_layers)
        layer.reset();
}

void CTableSkinPreviewPanel::makeControls(std::int32_t kind)
{
    // Called from the derived constructor, which knows the back end; kind must match the dialog
    // that will hold the controls. setupPreview dereferences all of them, so it cannot run
    // earlier.
    for (auto& layer : m_layers)
        layer.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_applyToAll.reset(Poker::scl::ICheckBox::createInstance(kind, this));
    m_reset.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_save.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void CTableSkinPreviewPanel::setupPreview()
{
    Poker::gui::IPokerDialog& dialog = previewDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const CStringUtf8 node = nodeName();
    // Each later layer lies above the earlier ones.
    for (auto& layer : m_layers)
        loader.applyStaticProperties(form, -1, node + "/skin-preview", kLayerFlags, CStringUtf8(), *layer);
    auto* box = m_applyToAll.get();
    // With tableId 0 or without the node, the box gets no properties and no window, and
    // appliesToAllTables then answers true.
    if (m_args.tableId != 0 &&
        dialog.controlHasSkinNode("/chk-apply-skins-to-all-tables", dynamic_cast<Poker::scl::IWindow*>(box)))
        loader.applyCheckBoxProperties(form, kApplyToAllTablesId, node + "/chk-apply-skins-to-all-tables",
                                       kTableSkinPreviewPanelCheckBoxFlags,
                                       dialog.getString("dlg.table.skin-preview.chk-apply-skins-to-all-tables"), *box);
    const struct
    {
        Poker::scl::IButton* button;
        std::int32_t id;
        const char* node;
        const char* text;
    } buttons[] = {{m_reset.get(), kResetId, "/btn-reset-skins", "dlg.table.skin-preview.btn-reset-skins"},
                   {m_save.get(), kSaveId, "/btn-save-skins", "dlg.table.skin-preview.btn-save-skins"}};
    // The node is looked up by its short name but applied with the full path below nodeName(). A
    // button without a node stays without a window, which onClick and hasVisibleSaveButton both
    // test for.
    for (const auto& entry : buttons)
    {
        Poker::scl::IButton* button = entry.button;
        if (dialog.controlHasSkinNode(entry.node, button->buttonWindow()))
            loader.applyButtonProperties(form, entry.id, node + entry.node, kTableSkinPreviewPanelButtonFlags,
                                         dialog.getString(entry.text), *button, CStringUtf8(), true);
    }
}

bool CTableSkinPreviewPanel::appliesToAllTables() const
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(m_applyToAll.get());
    return !tableSkinPreviewPanelHasWindow(window) || m_applyToAll->isChecked();
}

bool CTableSkinPreviewPanel::hasVisibleSaveButton() const
{
    Poker::scl::IWindow* window = m_save->buttonWindow();
    return tableSkinPreviewPanelHasWindow(window) && !window->isHidden();
}

void CTableSkinPreviewPanel::setLayerIndex(Layer layer, std::int32_t index)
{
    // An unchanged index costs no redraw. Before the window exists a new index is just stored:
    // felt going from 2 to 5 then leaves m_redraws alone, and initDialog later draws 5.
    if (m_positions[layer] == index)
        return;
    m_positions[layer] = index;
    if (tableSkinPreviewPanelHasWindow(dynamic_cast<Poker::scl::IWindow*>(&previewDialog())))
        refreshPreview();
}

void CTableSkinPreviewPanel::refreshPreview()
{
    // Counts passes over the layers, not single pictures: one call adds 1 although five layers are
    // handled.
    ++m_redraws;
    for (Layer layer : {kBackgroundLayer, kFeltLayer, kTableLayer, kCardFaceLayer, kCardBackLayer})
    {
        const Poker::gui::CSkinsList& list = layerList(layer);
        // Checked against the list as it is in this pass: with 4 skins, index 3 is drawn, while 4
        // and -1 clear the layer.
        const std::int32_t index = m_positions[layer];
        // A skin no longer among the available ones (-1) shows no layer; the others still draw.
        if (index >= 0 && static_cast<std::size_t>(index) < list.skins().size())
            showSkinPreview(list.skins()[static_cast<std::size_t>(index)], *m_layers[layer]);
        else
            clearSkinPreview(*m_layers[layer]);
    }
}

void CTableSkinPreviewPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTableSkinPreviewPanel::onClick", [&] {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        // Tested before controlId() is read, since a null button yields a null window; without a
        // callback there is nobody to report to.
        if (!tableSkinPreviewPanelHasWindow(window) || !m_args.onFinished)
            return;
        if (window->controlId() == kResetId)
            m_args.onFinished(this, false);
        else if (window->controlId() == kSaveId)
            m_args.onFinished(this, true);
    });
}

Poker::gui::IPokerPanel* makeTableSkinPreviewPanel(const CTableSkinPreviewPanelArgs& args)
{
    // The Impl constructor turns auto-delete off, so the returned panel is the caller's to delete.
    switch (args.kind)
    {
    case 0:
        return new CTableSkinPreviewPanelImpl<Poker::gui::CWidgetPokerPanel>(args);
    case 1:
        return new CTableSkinPreviewPanelImpl<Poker::gui::CQuickPokerPanel>(args);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
