/*
 * Runs a tabbed picker that shows one sub-panel at a time and reacts to how that sub-panel closes.
 * setupTabs lays out the buttons and opens the first tab through onClick, the same path a user's
 * click takes. onClick destroys the old sub-panel, creates the new one with this object as its
 * holder, and stores it in the slot of its kind. When a sub-panel closes by itself,
 * unregisterPokerDialog finds it by its slot and hides the picker, and for code 1 a living parent
 * panel too. The slots are plain pointers, so they are checked for life before use.
 */
#include "table/panels/chat/special_chat_features_panel.h"

#include <algorithm>
#include <vector>

#include "protocol/gamestate/client_game_state_base.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/fast_messages_panel.h"
#include "table/panels/chat/seat_emoji_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The window is tested as well as the pointer, because setupTabs skips a tab whose skin node is
// missing while its button object still exists.
bool isValidButton(Poker::scl::IButton* button)
{
    return button != nullptr && button->buttonWindow() != nullptr && button->buttonWindow()->isValid();
}

// The live panel's dialog, or null.
Poker::gui::IPokerDialog* specialFeaturesPanelDialogOf(Poker::gui::IPokerPanel* panel)
{
    // The slots do not own their panels, so isAlive has to approve the pointer before any call is
    // made through it.
    return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) ? panel->panelDialog() : nullptr;
}

}  // namespace

// All pointers are borrowed. The tab buttons stay null here and are created by the derived
// template, which knows the back end's kind.
ISpecialChatFeaturesPanel::ISpecialChatFeaturesPanel(Poker::gui::CResLoader* loader,
                                                     Poker::gui::CGameDataHelperBase* helper,
                                                     const CStringUtf8& nodePrefix, Poker::scl::IRichEdit* editor,
                                                     Poker::gui::IPokerPanel* parentPanel)
    : m_resLoader(loader), m_gameDataHelper(helper), m_targetEditor(editor), m_parentPanel(parentPanel),
      m_nodePrefix(nodePrefix)
{
}

// Sub-panels are destroyed in the derived destructor, since destroySubPanels needs pickerDialog(),
// which is pure virtual at this level.
ISpecialChatFeaturesPanel::~ISpecialChatFeaturesPanel() = default;

// A cross-cast from the dialog to the panel's interface; an empty slot or a dead panel gives null.
// The two getters below work the same way.
IEmoticonsPanel* ISpecialChatFeaturesPanel::emoticonsPanel() const
{
    return dynamic_cast<IEmoticonsPanel*>(specialFeaturesPanelDialogOf(m_emoticonsPanel));
}

ISeatEmojiPanel* ISpecialChatFeaturesPanel::seatEmojiPanel() const
{
    return dynamic_cast<ISeatEmojiPanel*>(specialFeaturesPanelDialogOf(m_seatEmojiPanel));
}

IFastMessagesPanel* ISpecialChatFeaturesPanel::fastMessagesPanel() const
{
    return dynamic_cast<IFastMessagesPanel*>(specialFeaturesPanelDialogOf(m_fastMessagesPanel));
}

// Can run again: the buttons get their properties anew, but the group is filled once and an
// existing selection stays.
void ISpecialChatFeaturesPanel::setupTabs(Poker::gui::CResLoader& loader, const CStringUtf8& node)
{
    Poker::gui::IPokerDialog& dialog = pickerDialog();
    Poker::scl::IWindow* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    const struct
    {
        Poker::scl::IButton* button;
        const char* path;
        std::int32_t id;
        const char* key;
    } tabs[] = {
        {m_smilesTab.get(), "/btn-smiles", kSmilesTabId, "dlg.chat.smiles"},
        {m_emojiesTab.get(), "/btn-emojies", kEmojiesTabId, "dlg.chat.emojies"},
        {m_fastMessagesTab.get(), "/btn-fast-messages", kFastMessagesTabId, "dlg.chat.fast-messages"},
    };
    for (const auto& tab : tabs)
    {
        if (tab.button == nullptr || !loader.hasNode(node + tab.path))
            continue;
        const CStringUtf8 text = dialog.getString(tab.key);
        loader.applyButtonProperties(form, tab.id, node + tab.path, 11, text, *tab.button, text, true);
    }
    if (m_tabs.isEmpty())
        m_tabs.addButtons({m_smilesTab.get(), m_emojiesTab.get(), m_fastMessagesTab.get(), nullptr});
    // With a tab already selected, its open sub-panel is left alone.
    if (!m_tabs.hasValidButton() || m_tabs.selectedButton() != nullptr)
        return;
    // The left-most tab opens first; of tabs one above the other, the top-most.
    std::vector<Poker::scl::IButton*> valid;
    // Buttons without a valid window are filtered out first, because the comparison below calls
    // through buttonWindow() unchecked.
    for (std::int32_t i = 0; i < m_tabs.count(); ++i)
        if (isValidButton(m_tabs.buttonAt(i)))
            valid.push_back(m_tabs.buttonAt(i));
    // With tabs at left/top 10/40, 10/5 and 200/0, the second opens. Tabs at the same position
    // keep their group order.
    std::stable_sort(valid.begin(), valid.end(), [](Poker::scl::IButton* a, Poker::scl::IButton* b) {
        const Poker::scl::CPosition ra = a->buttonWindow()->windowRect();
        const Poker::scl::CPosition rb = b->buttonWindow()->windowRect();
        if (ra.left() != rb.left())
            return ra.left() < rb.left();
        return ra.top() < rb.top();
    });
    if (!valid.empty())
        onClick(valid.front());
}

void ISpecialChatFeaturesPanel::updateTabs()
{
    if (!isValidButton(m_emojiesTab.get()))
        return;
    // A missing helper or game state counts as not seated, which disables the tab.
    const auto& state = m_gameDataHelper != nullptr ? m_gameDataHelper->gameState() : nullptr;
    const bool seated = state != nullptr && state->clientIdx != Poker::CClientGameStateBase::kNoSeat;
    // Changes only the button. An emoji sub-panel that is already open stays, and checks the seat
    // itself on a tap.
    m_emojiesTab->buttonWindow()->setEnabled(seated);
}

// Called before a tab switch, on close and from the derived destructor, so it must cope with slots
// that are already empty.
void ISpecialChatFeaturesPanel::destroySubPanels()
{
    Poker::gui::IPokerDialog& dialog = pickerDialog();
    dialog.destroyPanel(m_emoticonsPanel);
    dialog.destroyPanel(m_seatEmojiPanel);
    dialog.destroyPanel(m_fastMessagesPanel);
}

void ISpecialChatFeaturesPanel::onClick(Poker::scl::IButton* button)
{
    // A click on the selected tab is dropped, as it would tear down and rebuild the sub-panel that
    // is already showing.
    if (!isValidButton(button) || m_tabs.selectedButton() == button)
        return;
    const std::int32_t id = button->buttonWindow()->controlId();
    // Tested before the sound, the selection and the teardown, so a foreign button changes
    // nothing. It also means the default case below can only be the fast messages tab.
    if (id != kSmilesTabId && id != kEmojiesTabId && id != kFastMessagesTabId)
        return;
    playButtonSound();
    m_tabs.select(button);
    destroySubPanels();

    Poker::gui::IPokerDialog& dialog = pickerDialog();
    Poker::scl::IWindow* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    // -1 is no known back end, so ISeatEmojiPanel::createInstance answers it with null.
    const std::int32_t kind = window != nullptr ? window->kind() : -1;
    Poker::cdm::CClientDataModel* model = dialog.sink().dataModel();
    Poker::cc::INotificationFeed* pump = dialog.sink().pump();
    // Becomes the sub-panel's prefix: if the opener's node is "a", the seat emoji set is sought at
    // "a/special-chat-features-panel/seat_emoji".
    const CStringUtf8 node = dialog.getSkinNodeName();
    Poker::gui::IPokerPanel** slot = nullptr;
    Poker::gui::IPokerDialog::PanelFactory factory;
    switch (id)
    {
        case kSmilesTabId:
            slot = &m_emoticonsPanel;
            // The factories capture locals by reference, so they may run only while this function
            // is still active.
            factory = [&]() -> Poker::gui::IPokerPanel* {
                IEmoticonsPanel* panel = IEmoticonsPanel::createInstance(kind, model, pump, this, m_gameDataHelper,
                                                                         node, m_targetEditor, true);
                return panel != nullptr ? &panel->pickerPanel() : nullptr;
            };
            break;
        case kEmojiesTabId:
            slot = &m_seatEmojiPanel;
            factory = [&]() -> Poker::gui::IPokerPanel* {
                // ISeatEmojiPanel is not itself an IPokerPanel; the cast works because the
                // concrete template derives from both. A null from createInstance stays null.
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    ISeatEmojiPanel::createInstance(kind, model, pump, this, m_resLoader, m_gameDataHelper, node));
            };
            break;
        default:
            slot = &m_fastMessagesPanel;
            factory = [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    IFastMessagesPanel::createInstance(kind, model, pump, this, m_resLoader, m_gameDataHelper, node));
            };
            break;
    }
    // May give null; the tab then stays selected with an empty slot and no sub-panel.
    Poker::gui::IPokerPanel* made = dialog.createPanel(window, factory, true, true);
    *slot = made;
    if (made != nullptr && made->panelWindow() != nullptr)
        made->panelWindow()->showWindow(true);
}

// Other dialogs can register with this holder too, so the picker hides only when the closing
// dialog matches one of its slots.
void ISpecialChatFeaturesPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                                      std::int32_t result)
{
    bool subPanel = false;
    for (Poker::gui::IPokerPanel** slot : {&m_emoticonsPanel, &m_seatEmojiPanel, &m_fastMessagesPanel})
    {
        // A panel taken away by destroyPanel was cleared before it closed: it counts no more.
        if (dialog != nullptr && specialFeaturesPanelDialogOf(*slot) == dialog)
        {
            *slot = nullptr;
            subPanel = true;
        }
    }
    // The base class is told about every dialog, and before the picker starts to hide.
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    if (!subPanel)
        return;
    Poker::gui::IPokerPanel& self = pickerPanel();
    if (m_parentPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_parentPanel))
    {
        // With a living parent, code 1 hides the picker with 0 and the parent with 1. Code 2 hides
        // just the picker, with 1, and code 0 hides it with 0.
        if (result == 1)
        {
            self.hidePanel(0);
            m_parentPanel->hidePanel(1);
        }
        else
        {
            self.hidePanel(result != 0 ? 1 : 0);
        }
        return;
    }
    // Without a living parent the picker passes the outcome on itself, with any code but 0 reduced
    // to 1.
    self.hidePanel(result != 0 ? 1 : 0);
}

// The holder given here is the picker's own; its sub-panels get the picker as theirs. The caller
// takes over the new object.
ISpecialChatFeaturesPanel* ISpecialChatFeaturesPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
    const CStringUtf8& nodePrefix, Poker::scl::IRichEdit* editor, Poker::gui::IPokerPanel* parentPanel)
{
    switch (kind)
    {
        case 0:
            return new CSpecialChatFeaturesPanel<Poker::gui::CWidgetPokerPanel>(model, pump, holder, loader, helper,
                                                                                nodePrefix, editor, parentPanel);
        case 1:
            return new CSpecialChatFeaturesPanel<Poker::gui::CQuickPokerPanel>(model, pump, holder, loader, helper,
                                                                               nodePrefix, editor, parentPanel);
        default:
            return nullptr;
    }
}

}  // namespace Poker::forms
