/*
 * Lists card faces or table backgrounds in a grid and puts the clicked one into use. One position
 * serves as index into the skin list, as row of the skin images and as the index that is applied.
 * A click only records the position and posts a deferred call to onSelectionDone. That either pops
 * the panel off its view stack, after which removed applies the choice, or applies it at once.
 * applySelection then changes and stores the skins and pushes a notification for what changed.
 */
#include "options/skin_selection_panel.h"

#include <algorithm>
#include <vector>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "options/table_skin_kinds.h"
#include "table/panels/menu/skin_choice_panels.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

const Poker::gui::CSkinsList& listedSkins(bool cards)
{
    return *tableSideSkins(cards ? ISelectSkinPanel::kCardFaces : ISelectSkinPanel::kTableBackground);
}

// Must choose the same kind as listedSkins, because positions in that list are passed on together
// with this kind.
std::int32_t listedKind(bool cards)
{
    return cards ? ISelectSkinPanel::kCardFaces : ISelectSkinPanel::kTableBackground;
}

bool skinSelectionPanelHasWindow(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Without a model the skin change still stands, but no notification goes out.
void pushSkinsChanged(Poker::cdm::CClientDataModel* model, std::int32_t what)
{
    if (model == nullptr)
        return;
    auto notification = std::make_unique<Poker::cdm::CNotification>(ISkinSelectionPanel::kSkinsChanged);
    notification->setIntParam(what);
    model->notifications().push(std::move(notification));
}

}  // namespace

// The selection starts at the skin now in use, so that one is marked when the list first fills.
ISkinSelectionPanel::ISkinSelectionPanel(bool tableFlag, bool cardsFlag, Poker::scl::CViewStackController* viewStack)
    : m_table(tableFlag),
      m_cards(cardsFlag),
      m_selected(currentTableSideSkin(listedKind(cardsFlag), 0)),
      m_viewStack(viewStack)
{
}

ISkinSelectionPanel::~ISkinSelectionPanel()
{
    m_checkImages.clear();
    m_skinImages.clear();
    m_list.reset();
}

// With both flags on a phone the result is "/skin_cards_selection_table_panel_xphone"; with
// neither, on another device, "/skin_selection_panel".
CStringUtf8 ISkinSelectionPanel::nodeFor(bool tableFlag, bool cardsFlag)
{
    CStringUtf8 node("/skin_");
    if (cardsFlag)
        node.append("cards_");
    node.append("selection");
    if (tableFlag)
        node.append("_table");
    node.append("_panel");
    if (Poker::cc::isPhoneIdiom())
        node.append("_xphone");
    return node;
}

void ISkinSelectionPanel::makeList(std::int32_t kind)
{
    m_list.reset(Poker::scl::ITouchedListView::createInstance(kind, this, false));
}

// Call makeList first: without a list only the images are loaded. Both matrices are cleared and
// reloaded, and fillCell draws from them.
void ISkinSelectionPanel::setupList()
{
    Poker::gui::IPokerDialog& dialog = selectionDialog();
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    const CStringUtf8 node = nodeName();
    m_skinImages.clear();
    m_checkImages.clear();
    loader.loadImageMatrix(node + "/skin-images", m_skinImages, "imgm");
    loader.loadImageMatrix(node + "/item-checkbox", m_checkImages, "imgm");
    if (m_list != nullptr)
        loader.applyTouchedListViewProperties(dynamic_cast<Poker::scl::IWindow*>(&dialog), -1, node + "/list", 0,
                                              *m_list);
}

std::int32_t ISkinSelectionPanel::skinCount() const
{
    // The cap keeps the cast from turning a huge size into a negative count.
    return static_cast<std::int32_t>(std::min<std::size_t>(listedSkins(m_cards).skins().size(), 0x7fffffff));
}

std::int32_t ISkinSelectionPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    return list != nullptr && skinSelectionPanelHasWindow(list->listWindow()) ? skinCount() : 0;
}

// As many whole cells as fit the width: 700 with cells of 200 gives 3, and 150 still gives 1. The
// result is at least 1, also while a width is unknown, so position can multiply by it.
std::int32_t ISkinSelectionPanel::getSubCellCount(Poker::scl::ITouchedListView* list)
{
    if (list == nullptr || !skinSelectionPanelHasWindow(list->listWindow()))
        return 1;
    const std::int32_t cellWidth = list->findCellLayout(CStringUtf8()).size.width;
    const std::int32_t width = list->listWindow()->clientRect().width;
    return cellWidth > 0 && width > 0 ? std::max(1, width / cellWidth) : 1;
}

std::int32_t ISkinSelectionPanel::position(Poker::scl::ITouchedListView* list, std::int32_t row,
                                           std::int32_t subCell)
{
    if (row < 0 || subCell < 0)
        return -1;
    // Cells count row by row: with 3 to a row, row 2 and sub-cell 1 give 7, which is valid from 8
    // skins on and otherwise becomes -1. The product is formed in 64 bits so that a large row
    // cannot overflow it.
    const std::int64_t index = std::int64_t{getSubCellCount(list)} * row + subCell;
    return index < skinCount() ? static_cast<std::int32_t>(index) : -1;
}

void ISkinSelectionPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool,
                                   Poker::scl::CTouchedListViewCellData& data)
{
    const std::int32_t p = position(list, row, subCell);
    // A cell past the last skin stays empty.
    if (p < 0)
        return;
    const bool chosen = p == m_selected;
    if (Poker::scl::CTouchedListViewCellItem* left = data.item("leftImage"))
    {
        // Column 1 holds the picture of a chosen skin. A matrix with a single column shows the
        // same picture either way, and a skin without an image row leaves the item's image
        // untouched.
        const std::int32_t column = chosen && m_skinImages.columns() >= 2 ? 1 : 0;
        if (column < m_skinImages.columns() && p < m_skinImages.rows())
            left->image = m_skinImages.at(column, p);
    }
    if (Poker::scl::CTouchedListViewCellItem* right = data.item("rightImage"))
    {
        // Here the state picks the row instead: 0 for unchosen, 1 for chosen.
        const std::int32_t checkRow = chosen ? 1 : 0;
        if (m_checkImages.columns() > 0 && checkRow < m_checkImages.rows())
            right->image = m_checkImages.at(0, checkRow);
    }
    if (m_cards)
    {
        if (Poker::scl::CTouchedListViewCellItem* text = data.item("leftText"))
            text->text = listedSkins(true).skins()[static_cast<std::size_t>(p)].title;
    }
}

void ISkinSelectionPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                      const Poker::scl::CPoint&)
{
    zad::base::callGuarded("ISkinSelectionPanel::onCellClick", [&] {
        const std::int32_t p = position(list, row, subCell);
        if (p < 0 || list == nullptr)
            return;
        // A click on the current choice just drops the list's own highlight; the panel stays open
        // and nothing is applied.
        if (p == m_selected)
        {
            list->clearSelection();
            return;
        }
        // Set before the refresh, because fillCell compares against it to move the mark.
        m_selected = p;
        list->refresh();
        list->clearSelectionAnimated(-1);
        // Deferred so that the panel is not popped or closed inside its list's click call. The
        // lambda has a guard of its own since the outer one has ended by the time it runs.
        selectionDialog().postDeferredCall(
            [this] { zad::base::callGuarded("ISkinSelectionPanel::onSelectionDone", [this] { onSelectionDone(); }); },
            true);
    });
}

void ISkinSelectionPanel::onSelectionDone()
{
    // Shown beside a stack (not on it), the list goes on as without one.
    if (m_viewStack != nullptr)
    {
        const std::vector<Poker::scl::IWindow*> views = m_viewStack->views();
        // Popping takes the top view, so this is done only when the top view is this panel;
        // otherwise another view would go.
        if (!views.empty() && views.back() == dynamic_cast<Poker::scl::IWindow*>(&selectionDialog()))
        {
            // Returns without applying, as removed does that once the view has left the stack.
            m_viewStack->pop(true);
            return;
        }
    }
    applySelection();
    // On a tablet the panel stays open for further choices.
    if (!Poker::cc::isTabletIdiom())
        selectionDialog().postClose(0);
}

void ISkinSelectionPanel::removed(Poker::scl::IWindow* view)
{
    zad::base::callGuarded("ISkinSelectionPanel::viewDidDisappear", [&] {
        // The null test on the view matters: a null view would otherwise equal a failed cast. If
        // no new skin was picked, applySelection finds the current one selected and stops.
        if (m_viewStack != nullptr && view != nullptr && view == dynamic_cast<Poker::scl::IWindow*>(&selectionDialog()))
            applySelection();
    });
}

void ISkinSelectionPanel::applySelection()
{
    const std::int32_t kind = listedKind(m_cards);
    // An index outside the list or a skin already in use ends here, before the lobby background is
    // touched, so nothing is stored or announced.
    if (m_selected < 0 || m_selected >= skinCount() || currentTableSideSkin(kind, 0) == m_selected)
        return;
    const CStringUtf8 content = applicationContentFolder();
    Poker::cdm::CClientDataModel* model = selectionDialog().sink().dataModel();
    if (!m_cards)
    {
        // The lobby background follows to the same position, or its last one.
        Poker::gui::CClientBackgroundSkinsManager& lobby = Poker::gui::CClientBackgroundSkinsManager::instance();
        const Poker::gui::CSkinsList& lobbyList = Poker::gui::CClientBackgroundSkinsManager::availableSkins();
        if (lobby.isLoaded() && !lobbyList.skins().empty())
        {
            // With position 5 chosen and 4 lobby backgrounds, last is 3 and so is the target.
            const std::int32_t last = static_cast<std::int32_t>(lobbyList.skins().size()) - 1;
            const std::int32_t target = std::min(m_selected, last);
            // A lobby that already shows the target is neither reloaded nor announced.
            if (target != Poker::gui::indexOfSkin(lobbyList, lobby.skinFolder()))
            {
                // Loading comes before storing, because storeSelectedSkin is given the manager and
                // not the new path.
                lobby.loadSkin(lobbyList.skins()[static_cast<std::size_t>(target)].path);
                storeSelectedSkin(lobby, content);
                pushSkinsChanged(model, kLobbyBackgroundChanged);
            }
        }
    }
    // Announced only when applying succeeded. A background choice can thus push two notifications,
    // the lobby's first.
    if (applyTableSideSkin(kind, m_selected, 0, content))
        pushSkinsChanged(model, m_cards ? kCardFacesChanged : kTableBackgroundChanged);
}

// Another kind than 0 or 1 gives null, which the lambda in installSkinPanelFactories passes on as
// a null panel.
ISkinSelectionPanel* createSkinSelectionPanel(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                              Poker::cc::INotificationFeed* pump, bool tableFlag, bool cardsFlag,
                                              Poker::scl::CViewStackController* viewStack)
{
    switch (kind)
    {
    case 0:
        return new CSkinSelectionPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, tableFlag, cardsFlag,
                                                                          viewStack);
    case 1:
        return new CSkinSelectionPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, tableFlag, cardsFlag,
                                                                         viewStack);
    default:
        return nullptr;
    }
}

}  // namespace Poker::forms
