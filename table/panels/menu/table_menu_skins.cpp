/*
 * Lets the player pick skins in panels embedded in the table menu, and loads and announces the
 * picks once the menu has closed with result 1. A pick arrives in onSkinChosen, which passes it to
 * the preview or, without a preview, closes the menu at once. The preview's verdict then either
 * closes the menu with result 1, after which applySkinChoices runs, or resets the picks. The
 * embedded panels share the dialog's resource loader and skin strings, and call back into the menu
 * through lambdas that hold its pointer, so they have to go before the menu does.
 */
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/core_simple_app_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/menu/skin_choice_panels.h"
#include "table/panels/menu/table_menu_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

bool skinsValid(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// The number is only carried in a pointer-sized key and is not dereferenced here. Owner 0 is what
// applySkinChoices uses for all tables; otherwise the owner is a table id.
const void* ownerKey(std::uint32_t owner)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner));
}

void show(Poker::gui::IPokerPanel* panel)
{
    if (panel != nullptr && skinsValid(panel->panelWindow()))
        panel->panelWindow()->showWindow(true);
}

}  // namespace

// Finds the owner's skin folder in the list of available card skins. The result is -1 when the
// owner has no manager. It counts in the same list as m_chosenCardFace, which is why
// applySkinChoices can compare the two directly.
std::int32_t ITableMenuPanel::currentCardFaceIndex(std::uint32_t owner) const
{
    Poker::gui::CCardsSkinsManager* manager = Poker::gui::CClientCardsSkinsManager::instance().findManager(ownerKey(owner));
    if (manager == nullptr)
        return -1;
    return Poker::gui::indexOfSkin(Poker::gui::CCardsSkinsManager::availableSkins(), manager->skinFolder());
}

void ITableMenuPanel::destroyEmbeddedPanels()
{
    // The chooser's window is listed as a raw pointer in m_settingsControls, so its entry has to
    // go while the panel still exists. Looking at the last entry is enough because
    // rebuildEmbeddedPanels appends it at the end; a list ending in another control is left as it
    // is.
    if (!m_settingsControls.empty() && m_cardFaceChooser != nullptr &&
        m_settingsControls.back() == m_cardFaceChooser->panelWindow())
        m_settingsControls.pop_back();
    Poker::gui::IPokerDialog& owner = dialog();
    owner.destroyPanel(m_cardFaceChooser);
    owner.destroyPanel(m_tableSkinPanel);
    owner.destroyPanel(m_cardsSkinPanel);
    owner.destroyPanel(m_previewPanel);
}

// Shared by the table-skin and card-skin panels, which differ just in the node suffix. Without
// game data the panel gets a null data model and table id 0.
Poker::gui::IPokerPanel* ITableMenuPanel::makeSkinManagerPanel(const char* node, bool updateSizes)
{
    Poker::gui::IPokerDialog& owner = dialog();
    CTableSkinManagerPanelArgs args;
    args.kind = windowKind();
    args.dataModel = m_gameDataHelper != nullptr ? m_gameDataHelper->dataModel() : nullptr;
    args.tableId = m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
    // The callback holds a bare pointer to the menu. It stays usable because destroyEmbeddedPanels
    // runs in onClose and again in the destructor of CTableMenuPanelImpl.
    args.onChosen = [this](std::int32_t type, std::int32_t index) { onSkinChosen(type, index); };
    args.resLoader = &owner.getResLoader();
    args.skinStrings = &owner.getSkinStrings();
    args.nodePath = owner.getSkinNodeName() + node;
    return owner.createPanel(
        menuWindow(), [args] { return createTableSkinManagerPanel(args); }, updateSizes, isTabValid());
}

// An existing panel is kept, and with it the picks made there, so going back to a tab does not
// lose them.
void ITableMenuPanel::ensureTableSkinPanel(bool updateSizes)
{
    if (m_tableSkinPanel == nullptr)
        m_tableSkinPanel = makeSkinManagerPanel("/table_skin_panel", updateSizes);
}

void ITableMenuPanel::ensureCardsSkinPanel(bool updateSizes)
{
    if (m_cardsSkinPanel == nullptr)
        m_cardsSkinPanel = makeSkinManagerPanel("/cards_skin_panel", updateSizes);
}

// Unlike the two skin panels, the preview depends on its node being in the skin. Where the node is
// absent m_previewPanel stays null, and onSkinChosen then takes the first pick as final.
void ITableMenuPanel::ensurePreviewPanel(bool updateSizes)
{
    Poker::gui::IPokerDialog& owner = dialog();
    const CStringUtf8 node = owner.getSkinNodeName() + "/skin_preview_panel";
    if (m_previewPanel != nullptr || !owner.getResLoader().hasNode(node))
        return;
    CTableSkinPreviewPanelArgs args;
    args.kind = windowKind();
    args.dataModel = m_gameDataHelper != nullptr ? m_gameDataHelper->dataModel() : nullptr;
    args.nodePath = node;
    args.onFinished = [this](ITableSkinPreviewPanel* preview, bool accepted) { onPreviewFinished(preview, accepted); };
    args.tableId = m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
    args.chinese = m_gameDataHelper != nullptr &&
                   Poker::gui::CGameDataHelper::isChineseGameType(m_gameDataHelper->tableInfo().m_gameType);
    args.resLoader = &owner.getResLoader();
    args.skinStrings = &owner.getSkinStrings();
    m_previewPanel =
        owner.createPanel(menuWindow(), [args] { return createTableSkinPreviewPanel(args); }, updateSizes, true);
}

void ITableMenuPanel::rebuildEmbeddedPanels()
{
    // The ensure methods build nothing while their pointer is set, so the old panels must be
    // destroyed and their pointers cleared before anything is made anew.
    destroyEmbeddedPanels();
    const bool tabs = isTabValid();
    if (tabs && m_tabGroup.selectedButton() == nullptr)
        selectTab(-1);
    // Read after selectTab, which may just have changed the selection. Without tabs the value is
    // -1 and the conditions below build the panels of both themes together.
    const std::int32_t selected = tabs ? m_tabGroup.selectedId() : -1;
    if (!tabs || selected == kTableThemesTab)
    {
        ensureTableSkinPanel(false);
        show(m_tableSkinPanel);
    }
    if (!tabs || selected == kCardThemesTab)
    {
        ensureCardsSkinPanel(false);
        show(m_cardsSkinPanel);
    }
    // The preview belongs to both theme tabs. The test for a selected button matters because an
    // empty selection would also differ from kSettingsTab and would otherwise bring up the
    // preview.
    if (!tabs || (m_tabGroup.selectedButton() != nullptr && selected != kSettingsTab))
    {
        ensurePreviewPanel(false);
        show(m_previewPanel);
    }
    Poker::gui::IPokerDialog& owner = dialog();
    const CStringUtf8 node = owner.getSkinNodeName() + "/select_card_face_skin_panel";
    if (!owner.getResLoader().hasNode(node))
        return;
    CSelectSkinPanelArgs args;
    args.kind = windowKind();
    args.dataModel = m_gameDataHelper != nullptr ? m_gameDataHelper->dataModel() : nullptr;
    args.onChosen = [this](std::int32_t type, std::int32_t index) { onSkinChosen(type, index); };
    args.skinType = ISelectSkinPanel::kCardFaces;
    args.initialIndex = currentCardFaceIndex(m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0);
    args.resLoader = &owner.getResLoader();
    args.skinStrings = &owner.getSkinStrings();
    args.nodePath = node;
    m_cardFaceChooser = owner.createPanel(menuWindow(), [args] { return createSelectSkinPanel(args); }, false, true);
    if (m_cardFaceChooser != nullptr)
    {
        // Appended last, which is the place where destroyEmbeddedPanels looks for it.
        m_settingsControls.push_back(m_cardFaceChooser->panelWindow());
        show(m_cardFaceChooser);
        // Off the settings tab the chooser hides with the other settings.
        if (tabs && selected != kSettingsTab && skinsValid(m_cardFaceChooser->panelWindow()))
            m_cardFaceChooser->panelWindow()->setVisible(false);
    }
}

void ITableMenuPanel::onSkinChosen(std::int32_t skinType, std::int32_t index)
{
    zad::base::callGuarded("ITableMenuPanel::onSkinChosen",
                           [&]
                           {
                               // Only a card-face pick is remembered in the menu itself, and it
                               // must be stored before hidePanel below, since the closing leads to
                               // applySkinChoices. Picks made in the skin panels are fetched from
                               // those panels through applyChoices.
                               if (skinType == ISelectSkinPanel::kCardFaces)
                                   m_chosenCardFace = index;
                               auto* preview = dynamic_cast<ITableSkinPreviewPanel*>(m_previewPanel);
                               // The cast gives null for a missing panel too. With nothing to
                               // confirm the pick, the menu closes with result 1, the value that
                               // viewDidDisappear requires before it applies the picks.
                               if (preview == nullptr)
                               {
                                   panel().hidePanel(1);
                                   return;
                               }
                               switch (skinType)
                               {
                                   case ISelectSkinPanel::kTableBackground: preview->setTableBackgroundIndex(index); break;
                                   case ISelectSkinPanel::kFelt: preview->setFeltIndex(index); break;
                                   case ISelectSkinPanel::kCardFaces: preview->setCardFaceIndex(index); break;
                                   case ISelectSkinPanel::kCardBacks: preview->setCardBackIndex(index); break;
                                   default: break;
                               }
                           });
}

void ITableMenuPanel::onPreviewFinished(ITableSkinPreviewPanel* preview, bool accepted)
{
    zad::base::callGuarded(
        "ITableMenuPanel::onPreviewFinished",
        [&]
        {
            // A verdict counts only when it comes from the preview the menu holds now; one from
            // another panel, or a null one, changes nothing.
            auto* own = dynamic_cast<ITableSkinPreviewPanel*>(m_previewPanel);
            if (preview == nullptr || preview != own)
                return;
            if (accepted)
            {
                panel().hidePanel(1);
                return;
            }
            // Nothing stays chosen: the chooser shows the table's card face again, so that a
            // later confirmation of another kind of pick loads no card face.
            m_chosenCardFace = -1;
            if (auto* chooser = dynamic_cast<ISelectSkinPanel*>(m_cardFaceChooser))
                chooser->selectIndex(
                    currentCardFaceIndex(m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0));
            if (auto* skins = dynamic_cast<ITableSkinManagerPanel*>(m_tableSkinPanel))
                skins->discardChoices();
            if (auto* skins = dynamic_cast<ITableSkinManagerPanel*>(m_cardsSkinPanel))
                skins->discardChoices();
            own->setTableBackgroundIndex(0);
            own->setFeltIndex(0);
            own->setCardFaceIndex(0);
            own->setCardBackIndex(0);
        });
}

void ITableMenuPanel::applySkinChoices()
{
    auto* preview = dynamic_cast<ITableSkinPreviewPanel*>(m_previewPanel);
    // Without a preview there is nobody to ask, so the picks go to all tables under owner 0. When
    // the preview limits them to this table, for example table 812, the owner is 812.
    const bool allTables = preview == nullptr || preview->appliesToAllTables();
    const std::uint32_t tableId = m_gameDataHelper != nullptr ? m_gameDataHelper->tableInfo().m_id : 0;
    const std::uint32_t owner = allTables ? 0 : tableId;
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> notifications;

    // A pick equal to the owner's present card face is skipped. An owner without a manager has
    // index -1, so a real pick always differs from it and is loaded.
    if (m_chosenCardFace != -1 && m_cardFaceChooser != nullptr && m_chosenCardFace != currentCardFaceIndex(owner))
    {
        const std::vector<Poker::gui::CSkinInfo>& skins = Poker::gui::CCardsSkinsManager::availableSkins().skins();
        // The index is checked again here because the list is read afresh, and an index outside it
        // would read past the vector.
        if (m_chosenCardFace >= 0 && static_cast<std::size_t>(m_chosenCardFace) < skins.size())
        {
            Poker::gui::CClientCardsSkinsManager& registry = Poker::gui::CClientCardsSkinsManager::instance();
            registry.loadSkinForAll(skins[static_cast<std::size_t>(m_chosenCardFace)].path);
            if (Poker::gui::CCardsSkinsManager* manager = registry.findManager(ownerKey(owner)))
            {
                if (auto* app = dynamic_cast<Poker::cc::CCoreSimpleAppManager*>(Poker::gui::IPokerDialog::appServices()))
                    manager->saveSelectedSkin(app->contentPath());
            }
            auto notification = std::make_unique<Poker::cdm::CNotification>(kSkinsNotification, owner);
            notification->setIntParam(kCardFacesChanged);
            notifications.push_back(std::move(notification));
        }
    }
    for (Poker::gui::IPokerPanel* embedded : {m_tableSkinPanel, m_cardsSkinPanel})
        if (auto* skins = dynamic_cast<ITableSkinManagerPanel*>(embedded))
            skins->applyChoices(notifications, allTables, false);

    // The picks above are already applied at this point; without a data model they merely go
    // unannounced.
    Poker::cdm::CClientDataModel* model = m_gameDataHelper != nullptr ? m_gameDataHelper->dataModel() : nullptr;
    if (model == nullptr || notifications.empty())
        return;
    if (notifications.size() == 1)
    {
        model->notifications().push(std::move(notifications.front()));
        return;
    }
    // Several changes are reported as one notification. A new card face together with one entry
    // from a skin panel makes two entries; both are dropped and a single notification with
    // kSeveralSkinsChanged is pushed for the same owner.
    auto several = std::make_unique<Poker::cdm::CNotification>(kSkinsNotification, owner);
    several->setIntParam(kSeveralSkinsChanged);
    model->notifications().push(std::move(several));
}

}  // namespace Poker::forms
