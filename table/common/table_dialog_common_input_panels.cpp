// The side panels over the table scene as the pointer meets them: the chat panel and the
// emoticons picker opened and closed, a click outside the panels closing them, and the end of
// a card drag.

#include <algorithm>
#include <cstdlib>
#include <exception>

#include <QGuiApplication>
#include <QStyleHints>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/poker_panel.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "services/settings.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"
#include "table/panels/insurance/insurance_mini_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// An open panel: alive, with a window that is shown, and not on its way out. A panel that was
// told to hide stays shown while it fades or slides away and until its close is posted; a
// press and release on the table there (the seat under a wallet just closed) are the table's.
Poker::scl::IWindow* openWindowOf(Poker::gui::IPokerPanel* panel)
{
    // The order matters: a panel that is no longer alive is ruled out before its hiding member is
    // read.
    if (!Poker::gui::IPokerPanel::isAlive(panel) || panel->hiding)
        return nullptr;
    Poker::scl::IWindow* window = panel->panelWindow();
    return window != nullptr && window->isValid() && !window->isHidden() ? window : nullptr;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: x 300 with a
// width of 200 holds 300 to 499. A rectangle without width or height holds no point.
bool contains(const Poker::scl::CPosition& rect, const Poker::scl::CPoint& point)
{
    return point.x >= rect.x && point.y >= rect.y && point.x - rect.x < rect.width && point.y - rect.y < rect.height;
}

}  // namespace

// With alsoDragStart, a panel also counts when the drag began over it, wherever the pointer is
// now. After finishCardDrag the drag point is -1, -1, which only a panel reaching past the
// window's left and top edges would hold.
bool ITableDialogCommon::hitOpenPanel(const Poker::scl::CPoint& point, bool alsoDragStart) const
{
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        Poker::scl::IWindow* window = openWindowOf(panel);
        if (window == nullptr)
            continue;
        const Poker::scl::CPosition rect = window->windowRect();
        if (contains(rect, point) || (alsoDragStart && contains(rect, m_dragPoint)))
            return true;
    }
    return false;
}

// Each axis is measured by itself, not the diagonal. With a start distance of 10, a move of 10
// right and 0 down counts, while 9 right and 9 down does not.
bool ITableDialogCommon::isDragDistanceReached(const Poker::scl::CPoint& point) const
{
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    // Widened before the subtraction, so the difference of two 32-bit coordinates cannot overflow.
    return std::abs(static_cast<long long>(point.x) - m_dragPoint.x) >= distance ||
           std::abs(static_cast<long long>(point.y) - m_dragPoint.y) >= distance;
}

bool ITableDialogCommon::useEmoticons()
{
    // The second argument is the default: emoticons are on unless the setting says otherwise.
    return Poker::cc::CSettings().getBool("Settings/Chat/UseEmoticons", true);
}

// Reaches the dialog, window and table sides of the same object by cross casts, since this base
// class is none of them. If one is missing the result is null, which toggleEmoticonsPanel takes as
// no picker to show.
Poker::gui::IPokerPanel* ITableDialogCommon::createEmoticonsPanel()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(this);
    const auto* base = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    if (dialog == nullptr || window == nullptr || base == nullptr)
        return nullptr;
    // The picker gets the chat edit as a plain pointer; m_chatEdit goes on owning it.
    return dynamic_cast<Poker::gui::IPokerPanel*>(IEmoticonsPanel::createInstance(
        window->kind(), dialog->sink().dataModel(), dialog->sink().pump(), this, base->gameData(),
        dialog->getSkinNodeName(), m_chatEdit.get(), false));
}

bool ITableDialogCommon::isKeptOverlayPanel(Poker::gui::IPokerPanel* panel) const
{
    return dynamic_cast<IInsuranceMiniPanel*>(panel) != nullptr;
}

// Hides the open panels that the point misses and tells whether the press belongs to a panel. The
// loop does not stop at a hit, so pressing one panel still closes the others.
template <typename B>
bool CTableDialogCommonImpl<B>::closeSceneOverlays(const Poker::scl::CPoint& point)
{
    bool inside = false;
    // Hiding a panel may take it out of the list.
    const std::vector<Poker::gui::IPokerPanel*> panels = m_panels;
    for (Poker::gui::IPokerPanel* panel : panels)
    {
        Poker::scl::IWindow* window = openWindowOf(panel);
        if (window == nullptr)
            continue;
        if (contains(window->windowRect(), point) || isKeptOverlayPanel(panel))
        {
            // Also set for a kept panel that lies away from the point. While one is open,
            // handleMousePress therefore passes no press on to the scene.
            inside = true;
            continue;
        }
        if (auto* slotMachine = dynamic_cast<ISpinAndGoSlotMachinePanel*>(panel))
            slotMachine->stop();
        panel->hidePanel(0);
    }
    return inside;
}

// Both ends of a drag come through here: a cancelled one resets the card, any other drops it at
// the point. Without graphics data only the drag state is cleared.
template <typename B>
void CTableDialogCommonImpl<B>::finishCardDrag(bool cancel, const Poker::scl::CPoint& point)
{
    if (Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData())
    {
        if (cancel)
            drawing->resetDraggedCard();
        else
            drawing->dropCardAt(QPoint(point.x, point.y));
    }
    // The point -1, -1 stands for no drag. The press point is reset along with it, so the press
    // that began the drag is not taken for the start of a click on the table.
    m_dragPoint = Poker::scl::CPoint{-1, -1};
    m_leftPressPoint = Poker::scl::CPoint{-1, -1};
    SetActionControls(true);
    this->expireRefreshClock();
}

template <typename B>
void CTableDialogCommonImpl<B>::hideActionButtons()
{
    for (const std::unique_ptr<Poker::gui::IActionButton>& action : m_actionButtons)
    {
        // An action that is not a button, or whose window is gone, is passed over.
        auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window != nullptr && window->isValid())
            window->setVisible(false);
    }
    // The tab handler runs for the tab that is already selected, after the buttons have gone.
    if (m_hideTabsOnAction)
        onTabButtonClicked(m_infoTabGroup.selectedId());
}

// Does one of three things. With recreate it closes the present panel and at most notes that a new
// one is due. Otherwise it hides a panel that is on view, or shows the panel, making it first if
// there is none.
template <typename B>
void CTableDialogCommonImpl<B>::toggleChatPanel(bool recreate, bool notify, bool selector, std::int32_t tab)
{
    Poker::gui::IPokerPanel* chat = nullptr;
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (!Poker::gui::IPokerPanel::isAlive(panel))
            continue;
        // The mode decides which of the two kinds is looked for; a live panel of the other kind is
        // ignored.
        const bool kind = m_chatSelectorMode ? dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr
                                             : dynamic_cast<ITableChatPanel*>(panel) != nullptr;
        if (kind)
        {
            chat = panel;
            break;
        }
    }
    if (chat != nullptr && recreate)
    {
        if (Poker::scl::IForm* form = chat->panelForm())
            form->close(-1);
        chat = nullptr;
    }
    if (recreate)
    {
        // A hidden chat panel is made at its first show, not with every window: it draws nothing
        // and its rows are the window's. The option a selector sets when it is made is set now.
        if (m_chatSelectorMode && ITableChatSelectorPanel::splitsDealerRows(*this) &&
            !this->getDisableDealerChatMessages())
            this->setDisableDealerChatMessages(true);
        m_chatPanelDeferred = m_chatSelectorMode;
        return;
    }
    if (chat != nullptr)
    {
        Poker::scl::IWindow* window = chat->panelWindow();
        Poker::gui::IPokerDialog* dialog = chat->panelDialog();
        // A collapsed section does not count as on view, so the toggle goes on to show the panel
        // instead of hiding it.
        const bool collapsed = dialog != nullptr && !dialog->isSectionExpanded();
        if (window != nullptr && window->isValid() && window->isVisible() && !collapsed)
        {
            chat->hidePanel(0);
            return;
        }
    }
    auto* self = static_cast<Poker::scl::IWindow*>(this);
    bool created = false;
    // The panel kept hidden since it was deferred shows on its first tab, as it was made.
    const bool deferred = m_chatPanelDeferred;
    if (chat == nullptr)
    {
        chat = Poker::gui::IPokerDialog::createPanel(
            self, [this, selector, tab]() { return chatPanelFactory(selector, tab); }, true, true);
        // Nothing has been changed yet: m_chatPanelDeferred keeps its value, and the next toggle
        // tries again.
        if (chat == nullptr)
            return;
        m_panels.push_back(chat);
        // The copy taken above still holds the old value, which the next line needs. A deferred
        // panel does not count as created, so the tab selection and unread count further down are
        // skipped for it.
        m_chatPanelDeferred = false;
        created = !deferred;
    }
    Poker::scl::IWindow* window = chat->panelWindow();
    Poker::scl::IWindow* expand = windowOf(m_btnExpandChat.get());
    if (expand != nullptr && expand->isValid())
        expand->setVisible(true);
    if (Poker::scl::IWindow* indicator = windowOf(m_btnExpandChatWithIndicator.get());
        indicator != nullptr && indicator->isValid() && !indicator->tag().empty())
    {
        // Clearing the tag and hiding the indicator go together; an indicator without a tag is
        // left alone at the next opening.
        indicator->setTag(CStringUtf8());
        indicator->setVisible(false);
    }
    if (expand != nullptr && expand->isValid() && window != nullptr && window->isValid())
    {
        // The button stays above the panel, unless the selector lays the chat out itself.
        if (m_chatSelectorMode)
            window->raise();
        else
        {
            // The button is raised first, so that placing the panel right under it also lifts the
            // panel over the window's other controls.
            expand->raise();
            window->stackUnder(expand);
        }
    }
    if (created && m_chatSelectorMode)
        if (auto* chooser = dynamic_cast<ITableChatSelectorPanel*>(chat))
        {
            chooser->selectTab(m_chatTabGroup.selectedId());
            // A negative count is taken as zero before the cast, which would turn -1 into
            // 4294967295.
            chooser->setTableUnreadCount(
                static_cast<std::uint32_t>(std::max<std::int32_t>(m_unreadTableChatCount, 0)));
        }
    // Without notify the window is only made visible and showPanel is not run.
    if (notify)
        chat->showPanel();
    else if (window != nullptr && window->isValid())
        window->setVisible(true);
}

// A live picker is hidden and the call ends there; otherwise a new one is made, laid out, listed
// and shown, in that order.
template <typename B>
void CTableDialogCommonImpl<B>::toggleEmoticonsPanel()
{
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (Poker::gui::IPokerPanel::isAlive(panel) && dynamic_cast<IEmoticonsPanel*>(panel) != nullptr)
        {
            panel->hidePanel(0);
            return;
        }
    }
    // The picker is built around the chat edit, so none is made without a live one.
    if (!isLive(m_chatEdit.get()))
        return;
    auto* self = static_cast<Poker::scl::IWindow*>(this);
    // Declared outside the try block so that the handler can reach a picker made before the
    // failure. It is still null if the creation itself threw.
    Poker::gui::IPokerPanel* panel = nullptr;
    try
    {
        this->updateScreenSizes(self);
        panel = createEmoticonsPanel();
        if (panel == nullptr)
            return;
        this->getResLoader().applyPanelProperties(self, 0, 0, *panel);
        this->relayout(self);
        m_panels.push_back(panel);
        panel->showPanel();
    }
    catch (const std::exception& error)
    {
        // Run again here because the failure may have come before the layout above was reached or
        // finished.
        this->relayout(self);
        // The picker is in no list yet: closing it alone would leave it to no one.
        this->destroyPanel(panel);
        this->showError(this->getString(CStringUtf8(error.what())), this->getCaptionText());
    }
}

// An empty tag clears whatever info is up. Any other clears only the info that carries it, so a
// late caller cannot remove a newer one. The clearing itself is the timer's handler, run at once.
template <typename B>
void CTableDialogCommonImpl<B>::clearPopupInfo(const CStringUtf8& tag)
{
    if (tag.empty() || tag == m_popupInfoTag)
        onPopupInfoTimer();
}

// Keeps the two buttons opposite: the one for hiding is visible while the games window is shown,
// the other one at other times. If the show button is missing, neither is touched.
template <typename B>
void CTableDialogCommonImpl<B>::updateMiniGamesButtons()
{
    Poker::scl::IWindow* show = windowOf(m_btnShowMiniGames.get());
    if (show == nullptr || !show->isValid())
        return;
    Poker::cdm::CClientDataModel* model = static_cast<Poker::gui::IPokerDialog*>(this)->sink().dataModel();
    Poker::gui::IPokerDialog* games = miniGamesDialog();
    auto* gamesWindow = dynamic_cast<Poker::scl::IWindow*>(games);
    // A logged-out client counts as having no games shown, even if the games window exists and is
    // not hidden.
    const bool shown = model != nullptr && model->loginState().isLoggedIn() && gamesWindow != nullptr &&
                       gamesWindow->isValid() && !gamesWindow->isHidden();
    show->setVisible(!shown);
    if (Poker::scl::IWindow* hide = windowOf(m_btnHideMiniGames.get()); hide != nullptr && hide->isValid())
        hide->setVisible(shown);
}

// Lists the template methods defined above, which other sources can link to only through these
// lines. The ITableDialogCommon functions are ordinary members and do not belong here.
#define ZAD_TABLE_COMMON_INPUT_PANELS(B)                                                               \
    template bool CTableDialogCommonImpl<B>::closeSceneOverlays(const Poker::scl::CPoint&);           \
    template void CTableDialogCommonImpl<B>::finishCardDrag(bool, const Poker::scl::CPoint&);         \
    template void CTableDialogCommonImpl<B>::hideActionButtons();                                     \
    template void CTableDialogCommonImpl<B>::toggleChatPanel(bool, bool, bool, std::int32_t);         \
    template void CTableDialogCommonImpl<B>::toggleEmoticonsPanel();                                \
    template void CTableDialogCommonImpl<B>::clearPopupInfo(const CStringUtf8&);                   \
    template void CTableDialogCommonImpl<B>::updateMiniGamesButtons();

// The same two dialog bases as for the table's other input methods; each needs its own
// instantiation.
ZAD_TABLE_COMMON_INPUT_PANELS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_INPUT_PANELS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_INPUT_PANELS

}  // namespace Poker::forms
