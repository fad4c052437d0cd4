// The events of the controls the common logic owns: the chat tabs of the info area, the player
// notes editor with its players selector, and the panels kept after the skin is bound again.

#include <cstdint>
#include <memory>

#include "app/core_app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "scl/combo_box.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "services/player_note.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/window/table_dialog_base.h"

namespace Poker::forms
{

namespace
{

// These equal kExpandTableChat and kExpandLobbyChat of the click dispatcher, whose id arrives here
// unchanged.
constexpr std::int32_t kDialogClicksControlsTableChatTab = 11765;
constexpr std::int32_t kDialogClicksControlsLobbyChatTab = 11766;
constexpr std::int32_t kNoteEditorId = 11759;

}  // namespace

// Shows one of two chats in the same area: the web view for the table or m_chatWindow for the
// lobby. Another id changes the tab selection and the labels but leaves both views as they are.
void ITableDialogCommon::switchChatArea(std::int32_t id)
{
    m_chatTabGroup.selectById(id);
    if (id == kDialogClicksControlsTableChatTab)
    {
        // Cleared before the labels are updated at the end, so that they are drawn from the new
        // count.
        m_unreadTableChatCount = 0;
        Poker::utils::CChatWebViewProvider::setVisible(true);
        if (isLive(m_chatWindow.get()))
            windowOf(m_chatWindow.get())->setVisible(false);
    }
    else if (id == kDialogClicksControlsLobbyChatTab)
    {
        const Poker::gui::CGameDataHelperBase* helper = gameData();
        Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
        // Without a model the flood control and the notification are skipped, but the views still
        // switch.
        if (model != nullptr)
        {
            model->chatFloodControl().reset();
            // Every table window refreshes its unread labels on it.
            model->notifications().push(std::make_unique<Poker::cdm::CNotification>(kLobbyChatOpenedNotification));
        }
        Poker::utils::CChatWebViewProvider::setVisible(false);
        if (isLive(m_chatWindow.get()))
        {
            windowOf(m_chatWindow.get())->setVisible(true);
            // Scrolled after the window has been made visible, so the newest messages are in view.
            m_chatWindow->scrollToBottom();
        }
    }
    updateUnreadChatLabels();
}

// Replaces the editor's text with the note about the chosen player. m_fillingNote is raised around
// each change made here, and onChange ignores changes while it is set.
template <typename B>
void CTableDialogCommonImpl<B>::onSelChange(Poker::scl::IComboBox* comboBox, std::int32_t index)
{
    zad::base::callGuarded(
        commonLogger(), "CTableDialogCommonImpl::onSelChange",
        [&]
        {
            if (!isLive(m_noteWindow.get()))
                return;
            Poker::scl::IRichEdit* editor = m_noteWindow.get();
            // Saved before clear(), which drops the text the position belongs to, and restored
            // once the new text is in.
            editor->saveScrollPosition();
            // The editor is filled, not typed into: no save starts.
            m_fillingNote = true;
            editor->clear();
            m_fillingNote = false;
            // Nothing is selected: the editor stays empty and there is no position worth
            // restoring.
            if (index == -1)
                return;
            // The index must lie within the list: with three entries, 0 to 2 pass, and 3 leaves
            // the editor empty.
            if (comboBox != nullptr && comboBox == m_cmbPlayers.get() && index >= 0 && index < comboBox->count())
            {
                // The item data carries the player id, which is the key the note is looked up by.
                const auto player = static_cast<std::uint32_t>(comboBox->itemData(index));
                Poker::cc::CCoreAppManager* app = this->appManager();
                const Poker::cc::CPlayerNote* note = app != nullptr ? app->findPlayerNote(player) : nullptr;
                if (note != nullptr)
                {
                    m_fillingNote = true;
                    editor->appendText(note->note());
                    m_fillingNote = false;
                }
            }
            editor->restoreScrollPosition();
        });
    // Repeated outside the guard: if the filling breaks off half-way, a flag left set would make
    // onChange ignore what the player types from then on.
    m_fillingNote = false;
}

// The list is filled just before it drops down, so it shows the players known at that moment.
template <typename B>
void CTableDialogCommonImpl<B>::onPopupWillShow(Poker::scl::IComboBox* comboBox)
{
    (void)comboBox;
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onPopupWillShow",
                           [&] { fillPlayersComboBox(); });
}

template <typename B>
void CTableDialogCommonImpl<B>::onChange(Poker::scl::IRichEdit* edit)
{
    const auto* window = dynamic_cast<const Poker::scl::IWindow*>(edit);
    // Drops changes made by onSelChange and those of editors other than the note editor. A null
    // edit leaves window null and is dropped too.
    if (m_fillingNote || window == nullptr || window->controlId() != kNoteEditorId)
        return;
    // Saved five seconds after the last change.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::onChange",
                           [&] { this->startTableTimer(kNoteSaveTimer, kNoteSaveMs, false); });
}

// Takes back a custom text message panel after the skin is bound again. False means the panel is
// of another kind and was not touched.
template <typename B>
bool CTableDialogCommonImpl<B>::reattachPanel(Poker::gui::IPokerPanel* panel)
{
    if (!isCustomTextMessagePanel(panel))
        return false;
    this->getResLoader().applyPanelProperties(static_cast<Poker::scl::IWindow*>(this), -1, 0, *panel);
    Poker::scl::IWindow* window = panel->panelWindow();
    if (window != nullptr && window->isValid())
    {
        bool listed = false;
        // The panel may still be listed from before, and a second entry would make loops over
        // m_panels visit it twice.
        for (Poker::gui::IPokerPanel* open : m_panels) listed = listed || open == panel;
        if (!listed)
            m_panels.push_back(panel);
    }
    return true;
}

#define ZAD_TABLE_COMMON_CONTROL_EVENTS(B)                                                         \
    template void CTableDialogCommonImpl<B>::onSelChange(Poker::scl::IComboBox*, std::int32_t);   \
    template void CTableDialogCommonImpl<B>::onPopupWillShow(Poker::scl::IComboBox*);             \
    template void CTableDialogCommonImpl<B>::onChange(Poker::scl::IRichEdit*);                    \
    template bool CTableDialogCommonImpl<B>::reattachPanel(Poker::gui::IPokerPanel*);

// Instantiates the template members above for both window bases, as they are defined in this .cpp.
ZAD_TABLE_COMMON_CONTROL_EVENTS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_CONTROL_EVENTS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_CONTROL_EVENTS

}  // namespace Poker::forms
