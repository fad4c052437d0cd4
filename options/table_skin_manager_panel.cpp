/*
 * Builds the skin manager's choosers, preview and close button and carries a pick from a chooser
 * to the table. Each pick lands in m_pending, keyed by kind, and goes to the preview and the host;
 * after that it waits, is applied at once, or closes the panel with result 1. That result joins
 * the two halves: popStack() or hidePanel() is given it, and removed() looks for it when the
 * window disappears and then applies. In this class picks reach the skin registries through
 * applyChoices() alone, which also sends the notifications.
 */
#include "options/table_skin_manager_panel.h"

#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "options/select_skin_panel.h"
#include "options/table_skin_kinds.h"
#include "options/table_skin_preview_panel.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kCloseFlags = 3;
// removed() applies the picks for this result alone; the close button uses 0 on a view stack and 7
// on a pop-up, so neither applies.
constexpr std::int32_t kConfirmed = 1;

bool tableSkinManagerPanelHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

void showPanelWindow(Poker::gui::IPokerPanel* panel)
{
    if (panel != nullptr && tableSkinManagerPanelHasWindow(panel->panelWindow()))
        panel->panelWindow()->showWindow(true);
}

}  // namespace

CTableSkinManagerPanel::CTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args) : m_args(args)
{
}

CTableSkinManagerPanel::~CTableSkinManagerPanel()
{
    // The back end is an earlier base of CTableSkinManagerPanelImpl, so its dialog still exists
    // here and the button goes first. The child panels cannot be destroyed here, because
    // managerDialog() has no override left by now; the derived destructor calls destroyPanels()
    // for that reason.
    m_close.reset();
}

const char* CTableSkinManagerPanel::chooserNode(std::int32_t skinType)
{
    switch (skinType)
    {
    case ISelectSkinPanel::kTableBackground:
        return "/table_bg_skin_panel";
    case ISelectSkinPanel::kFelt:
        return "/table_felt_skin_panel";
    case ISelectSkinPanel::kCardFaces:
        return "/card_face_skin_panel";
    case ISelectSkinPanel::kCardBacks:
        return "/card_back_skin_panel";
    default:
        return nullptr;
    }
}

CStringUtf8 CTableSkinManagerPanel::nodeName() const
{
    if (!m_args.nodePath.empty())
        return m_args.nodePath;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/table_skin_manager_xphone") : CStringUtf8("/table_skin_manager");
}

CTableSkinPreviewPanel* CTableSkinManagerPanel::preview() const
{
    return dynamic_cast<CTableSkinPreviewPanel*>(m_preview);
}

void CTableSkinManagerPanel::makeControls(std::int32_t kind)
{
    m_close.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
}

void CTableSkinManagerPanel::destroyPanels()
{
    Poker::gui::IPokerDialog& dialog = managerDialog();
    for (Poker::gui::IPokerPanel*& chooser : m_choosers)
        dialog.destroyPanel(chooser);
    m_choosers.clear();
    dialog.destroyPanel(m_preview);
}

// Destroys earlier panels first, so running it again does not double the choosers. A child is made
// only if the loaded skin has its node, so a panel may lack some choosers, the preview or a set-up
// close button.
void CTableSkinManagerPanel::setupPanels(std::int32_t kind)
{
    destroyPanels();
    Poker::gui::IPokerDialog& dialog = managerDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    auto* self = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const CStringUtf8 node = nodeName();
    for (std::int32_t skinType = ISelectSkinPanel::kTableBackground; skinType <= ISelectSkinPanel::kCardBacks;
         ++skinType)
    {
        // An empty set of kinds means no limit, not that none are wanted.
        if (!m_args.skinTypes.empty() && m_args.skinTypes.count(skinType) == 0)
            continue;
        const CStringUtf8 chooserPath = node + chooserNode(skinType);
        if (!loader.hasNode(chooserPath))
            continue;
        CSelectSkinPanelArgs args;
        args.kind = kind;
        args.dataModel = m_args.dataModel;
        args.notificationSource = m_args.notificationSource;
        // The callback holds a bare this, so a chooser must not outlive the manager;
        // destroyPanels() therefore runs on close and in the derived destructor.
        args.onChosen = [this](std::int32_t type, std::int32_t index) { onSkinSelected(type, index); };
        args.skinType = skinType;
        args.initialIndex = currentTableSideSkin(skinType, m_args.tableId);
        args.resLoader = &loader;
        args.skinStrings = &dialog.getSkinStrings();
        args.nodePath = chooserPath;
        Poker::gui::IPokerPanel* chooser =
            dialog.createPanel(self, [&args] { return makeSelectSkinPanel(args); }, false, true);
        if (chooser == nullptr)
            continue;
        m_choosers.push_back(chooser);
        showPanelWindow(chooser);
    }
    if (loader.hasNode(node + "/skin_preview_panel"))
    {
        CTableSkinPreviewPanelArgs args;
        args.kind = kind;
        args.dataModel = m_args.dataModel;
        args.notificationSource = m_args.notificationSource;
        args.nodePath = node + "/skin_preview_panel";
        args.onFinished = [this](ITableSkinPreviewPanel* sender, bool save) { onPreviewButton(sender, save); };
        args.tableId = m_args.tableId;
        args.resLoader = &loader;
        args.skinStrings = &dialog.getSkinStrings();
        m_preview = dialog.createPanel(self, [&args] { return makeTableSkinPreviewPanel(args); }, false, true);
        showPanelWindow(m_preview);
    }
    Poker::scl::IButton* close = m_close.get();
    if (dialog.controlHasSkinNode("/btn-close", close->buttonWindow()))
    {
        const char* key =
            dialog.hasString("dlg.table.skin-manager.btn-close") ? "dlg.table.skin-manager.btn-close" : "common-string.button.close";
        loader.applyButtonProperties(self, kCloseId, node + "/btn-close", kCloseFlags, dialog.getString(key), *close,
                                     CStringUtf8(), true);
    }
}

void CTableSkinManagerPanel::updatePreview(std::int32_t skinType, std::int32_t index)
{
    CTableSkinPreviewPanel* shown = preview();
    if (shown == nullptr)
        return;
    switch (skinType)
    {
    case ISelectSkinPanel::kTableBackground:
        shown->setTableBackgroundIndex(index);
        break;
    case ISelectSkinPanel::kFelt:
        shown->setFeltIndex(index);
        break;
    case ISelectSkinPanel::kCardFaces:
        shown->setCardFaceIndex(index);
        break;
    case ISelectSkinPanel::kCardBacks:
        shown->setCardBackIndex(index);
        break;
    default:
        break;
    }
}

bool CTableSkinManagerPanel::isTopOfStack()
{
    // False without a stack, so a true result also proves that popStack() may use viewStack, which
    // it does not check.
    if (m_args.viewStack == nullptr)
        return false;
    const std::vector<Poker::scl::IWindow*> views = m_args.viewStack->views();
    return !views.empty() && views.back() == dynamic_cast<Poker::scl::IWindow*>(&managerDialog());
}

void CTableSkinManagerPanel::popStack(bool confirm)
{
    // The result must be set before the pop, since removed() reads it once the view disappears.
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(&managerDialog()))
        form->setModalResult(confirm ? kConfirmed : 0);
    m_args.viewStack->pop(true);
}

void CTableSkinManagerPanel::onSkinSelected(std::int32_t skinType, std::int32_t index)
{
    // Recorded before the host is told, so that a host applying from its callback finds this pick.
    // A later pick of the same kind replaces the earlier one: felt 2 and then felt 5 leave only 5.
    m_pending[skinType] = index;
    updatePreview(skinType, index);
    if (m_args.onChosen)
        m_args.onChosen(skinType, index);
    if (CTableSkinPreviewPanel* shown = preview(); shown != nullptr && shown->hasVisibleSaveButton())
        return;
    if (m_args.viewStack != nullptr)
    {
        // On top of the stack the pop leads to removed(), which applies the picks. When another
        // view is on top, this panel stays in the stack and the picks are applied in place.
        if (isTopOfStack())
            popStack(true);
        else
            applySkins(m_args.tableId == 0);
        return;
    }
    // An embedded panel falls through here: the pick stays pending until its host calls
    // applyChoices().
    if (isPopup())
        managerPanel().hidePanel(kConfirmed);
}

void CTableSkinManagerPanel::applyChoices(std::vector<std::unique_ptr<Poker::cdm::CNotification>>& notifications,
                                          bool allTables, bool post)
{
    // 0 stands for all tables and is reached by the flag or by an owner of 0: owner 7 gives 7 with
    // allTables false and 0 with it true.
    const std::uint32_t target = allTables || m_args.tableId == 0 ? 0 : m_args.tableId;
    const CStringUtf8 content = applicationContentFolder();
    // Taken first: a skin that fails to load leaves no pick behind.
    const std::map<std::int32_t, std::int32_t> pending = std::move(m_pending);
    // A moved-from map is valid but not guaranteed to be empty.
    m_pending.clear();
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> made;
    for (const auto& [skinType, index] : pending)
    {
        // A slot beyond the kind's list, or the target's skin already, changes nothing.
        if (!applyTableSideSkin(skinType, index, target, content))
            continue;
        auto notification = std::make_unique<Poker::cdm::CNotification>(kSkinsChanged, target);
        notification->setIntParam(skinChangeParam(skinType));
        made.push_back(std::move(notification));
    }
    if (!post)
    {
        for (auto& notification : made)
            notifications.push_back(std::move(notification));
        return;
    }
    Poker::cdm::CClientDataModel* model = managerDialog().sink().dataModel();
    if (model == nullptr)
        model = m_args.dataModel;
    if (model == nullptr || made.empty())
        return;
    // A single change keeps its own value, such as 4 for felt. Felt and card backs together, 4 and
    // 6, are folded into one notification with 2, which lies outside the 3 to 6 of single kinds.
    if (made.size() == 1)
    {
        model->notifications().push(std::move(made.front()));
        return;
    }
    auto several = std::make_unique<Poker::cdm::CNotification>(kSkinsChanged, target);
    several->setIntParam(kSeveralKindsChanged);
    model->notifications().push(std::move(several));
}

void CTableSkinManagerPanel::applySkins(bool allTables)
{
    // Only fills the parameter: with post set, applyChoices() returns without touching the list.
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> none;
    applyChoices(none, allTables, true);
}

void CTableSkinManagerPanel::discardChoices()
{
    m_pending.clear();
    for (Poker::gui::IPokerPanel* panel : m_choosers)
    {
        auto* chooser = dynamic_cast<CSelectSkinPanel*>(panel);
        if (chooser == nullptr)
            continue;
        // Read from the registries, which pending picks have not reached, so the choosers and
        // preview go back to what the table really uses.
        const std::int32_t current = currentTableSideSkin(chooser->skinType(), m_args.tableId);
        chooser->selectIndex(current);
        updatePreview(chooser->skinType(), current);
    }
}

void CTableSkinManagerPanel::resetSkins()
{
    m_pending.clear();
    for (Poker::gui::IPokerPanel* panel : m_choosers)
    {
        if (auto* chooser = dynamic_cast<CSelectSkinPanel*>(panel))
        {
            // Position 0 is only a pick here and loads nothing yet. For a kind already on its
            // first skin, applying it later does nothing and sends no notification.
            m_pending[chooser->skinType()] = 0;
            chooser->selectIndex(0);
        }
    }
    for (std::int32_t skinType :
         {ISelectSkinPanel::kTableBackground, ISelectSkinPanel::kFelt, ISelectSkinPanel::kCardFaces,
          ISelectSkinPanel::kCardBacks})
        updatePreview(skinType, 0);
}

void CTableSkinManagerPanel::onPreviewButton(ITableSkinPreviewPanel* sender, bool save)
{
    CTableSkinPreviewPanel* shown = preview();
    // Without a preview, shown is null and no sender matches, so shown can be used below without
    // another check.
    if (sender == nullptr || sender != static_cast<ITableSkinPreviewPanel*>(shown))
        return;
    if (!save)
    {
        resetSkins();
        return;
    }
    // The first two ways out close with result 1 and leave the applying to removed(). The last
    // serves an embedded panel, or a stacked one that is not on top, and keeps the panel open.
    if (isTopOfStack())
        popStack(true);
    else if (m_args.viewStack == nullptr && isPopup())
        managerPanel().hidePanel(kConfirmed);
    else
        applySkins(m_args.tableId == 0 || shown->appliesToAllTables());
}

void CTableSkinManagerPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CTableSkinManagerPanel::onClick", [&] {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (!tableSkinManagerPanelHasWindow(window) || window->controlId() != kCloseId)
            return;
        // Closing never applies the pending picks.
        if (m_args.viewStack != nullptr)
        {
            if (isTopOfStack())
                popStack(false);
            return;
        }
        if (isPopup())
        {
            managerPanel().hidePanel(kCloseId);
            return;
        }
        // An embedded manager closes its parent dialog instead of itself: a parent that is
        // embedded too is hidden as a panel, another one gets postClose(). Without a parent dialog
        // the click has no effect.
        auto* self = dynamic_cast<Poker::scl::IWindow*>(&managerDialog());
        Poker::scl::IWindow* parentWindow = self != nullptr ? self->parentWindow(true) : nullptr;
        auto* parent = dynamic_cast<Poker::gui::IPokerDialog*>(parentWindow);
        if (parent == nullptr)
            return;
        auto* parentPanel = dynamic_cast<Poker::gui::IPokerPanel*>(parent);
        if (tableSkinManagerPanelHasWindow(parentWindow) && parent->isEmbedded() && parentPanel != nullptr)
            parentPanel->hidePanel(kCloseId);
        else
            parent->postClose(kCloseId);
    });
}

void CTableSkinManagerPanel::removed(Poker::scl::IWindow* view)
{
    zad::base::callGuarded("CTableSkinManagerPanel::viewDidDisappear", [&] {
        auto* self = dynamic_cast<Poker::scl::IWindow*>(&managerDialog());
        auto* form = dynamic_cast<Poker::scl::IForm*>(&managerDialog());
        // The view reported may be another one, hence the comparison with the own window. An
        // embedded panel is left out, as its host decides when to apply.
        if (view == nullptr || view != self || form == nullptr || (m_args.viewStack == nullptr && !isPopup()))
            return;
        if (form->modalResult() == kConfirmed)
            applySkins(m_args.tableId == 0);
    });
}

void CTableSkinManagerPanel::pressed()
{
    if (isPopup() && m_args.viewStack == nullptr)
        zad::base::callGuarded("CTableSkinManagerPanel::onMouseDown", [this] { managerPanel().hidePanel(kCloseId); });
}

// The panel comes back as a raw pointer. Given a dialogsHolder, its constructor turns auto delete
// on; otherwise whoever holds the pointer must see to its destruction.
Poker::gui::IPokerPanel* makeTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args)
{
    switch (args.kind)
    {
    case 0:
        return new CTableSkinManagerPanelImpl<Poker::gui::CWidgetPokerPanel>(args);
    case 1:
        return new CTableSkinManagerPanelImpl<Poker::gui::CQuickPokerPanel>(args);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
