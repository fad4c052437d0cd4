/*
 * Builds one table's chat from the skin, posts what the player types and feeds incoming rows to
 * the web view inherited from CChatWebViewProvider. The back-end template drives it: its
 * constructor makes the controls, setupControls creates the processor and then applies the skin,
 * and initDialog opens the chat. Later, notifications are filtered by table and entry, and they
 * also decide when the view is rebuilt from the table's rows. The two pickers are raw panel
 * pointers that double as "is open" flags and are cleared when the picker's dialog unregisters
 * here. A close with any code but -1 merely hides the panel, so its state must survive being
 * hidden and shown again.
 */
#include "table/panels/chat/table_chat_panel.h"

#include <QString>

#include <algorithm>
#include <climits>

#include "app/game_options_holder.h"
#include "app/manager/app_manager.h"
#include "app/reply_fields.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/chat_message_info.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/panels/chat/emoticons_panel.h"
#include "table/panels/chat/special_chat_features_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// One type serves two cases below: the request this panel posted, seen again beside its reply, and
// the rows pushed for the table. The reply itself has kResultMessageType.
constexpr std::int32_t kPanelChatMessageType = 0;
constexpr std::int32_t kResultMessageType = 1;
// Qt's key codes and modifiers.
constexpr std::int32_t kKeyReturn = 0x01000004;
// handleKey takes this code only together with kKeypadModifier, while kKeyReturn needs no
// modifier.
constexpr std::int32_t kKeyEnter = 0x01000005;
constexpr std::int32_t kShiftModifier = 0x02000000;
constexpr std::int32_t kControlModifier = 0x04000000;
constexpr std::int32_t kAltModifier = 0x08000000;
constexpr std::int32_t kMetaModifier = 0x10000000;
// Left out of the mask that makes handleKey back off, because the keypad's Enter arrives with this
// bit set.
constexpr std::int32_t kKeypadModifier = 0x20000000;

// The control interfaces are cross-cast to IWindow. An empty pointer, a control that is no window
// and a window that is not valid all give null, so callers need one test before touching a control
// the skin may not have.
template <typename T>
Poker::scl::IWindow* panelValidWindow(const std::unique_ptr<T>& control)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(control.get());
    return window != nullptr && window->isValid() ? window : nullptr;
}

// Looks at the first UTF-16 unit alone: "a1" passes, "1a" and an empty text do not. A letter
// outside the basic plane starts with a surrogate and counts as no letter.
bool isLetter(const CStringUtf8& text)
{
    const QString typed = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    return !typed.isEmpty() && typed.at(0).isLetter();
}

// The pickers are held as raw pointers, so isAlive is asked before the panel is called.
Poker::gui::IPokerDialog* panelDialogOf(Poker::gui::IPokerPanel* panel)
{
    return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) ? panel->panelDialog() : nullptr;
}

}  // namespace

// ---- The owner and the node ----

ITableChatOwner::~ITableChatOwner() = default;

const Poker::gui::CGameOptionsHolder* ITableChatOwner::chatBlockList() const
{
    // Null when the application services are absent or of another type; handleChatNotification
    // then treats nobody as blocked.
    return dynamic_cast<const Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

CChatNodeVariants chatNodeVariants(const Poker::gui::CGameDataHelperBase* helper, std::int32_t orientation,
                                   const Poker::gui::CResLoader& loader, const CStringUtf8& base)
{
    CChatNodeVariants variants;
    // The else makes the two flags exclusive. A null helper fails both casts and leaves both
    // false.
    if (const auto* poker = dynamic_cast<const Poker::gui::CGameDataHelper*>(helper))
        variants.chinese = poker->hasChineseVariant(orientation, loader, base);
    else if (const auto* rummy = dynamic_cast<const Poker::gui::CGameDataHelperRummy*>(helper))
        variants.rummy = rummy->hasRummyVariant(orientation, loader, base);
    return variants;
}

CStringUtf8 composeChatNodeName(const CStringUtf8& base, std::int32_t orientation,
                                const Poker::gui::CResLoader& loader, bool phoneLayout, bool chinese,
                                bool rummy)
{
    // The order of the suffixes is fixed, since the result has to match a node name in the skin
    // letter by letter.
    CStringUtf8 suffix;
    if (chinese)
        suffix += "_chinese";
    if (rummy)
        suffix += "_rummy";
    if (phoneLayout)
        suffix += "_xphone";
    // For "/tablechatpanel" in portrait with Chinese and phone layout this looks for
    // "/tablechatpanel_vertical_chinese_xphone" and, when the skin lacks it, falls back to
    // "/tablechatpanel_chinese_xphone". The fallback is returned without a lookup.
    if (orientation == 1 && loader.hasNode(base + "_vertical" + suffix))
        return base + "_vertical" + suffix;
    return base + suffix;
}

// ---- Life ----

ITableChatPanel* ITableChatPanel::createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump,
                                                 Poker::gui::CPokerDialogsHolder* holder,
                                                 ITableChatOwner& owner, const CStringUtf8& node,
                                                 Poker::gui::IPokerPanel* parentPanel, std::int32_t chatKind)
{
    switch (kind)
    {
        case 0:
            return new CTableChatPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump, holder, owner, node,
                                                                          parentPanel, chatKind);
        case 1:
            return new CTableChatPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump, holder, owner, node,
                                                                         parentPanel, chatKind);
        default:
            return nullptr;
    }
}

// The base is built before the members, so it takes the history from the parameter and not through
// m_owner. The owner's pointers are read once here and kept. m_variants stays false until the
// back-end constructor fills it, because that needs the orientation of the back-end form.
ITableChatPanel::ITableChatPanel(ITableChatOwner& owner, const CStringUtf8& node,
                                 Poker::gui::IPokerPanel* parentPanel, std::int32_t chatKind)
    : CChatWebViewProvider(owner.chatHistory(), false),
      m_owner(owner),
      m_resLoader(&owner.chatResLoader()),
      m_skinStrings(&owner.chatSkinStrings()),
      m_node(node),
      m_gameData(owner.chatGameData()),
      m_options(owner.chatGameOptions()),
      m_unsentText(owner.unsentChatText()),
      m_chatKind(chatKind),
      m_parentPanel(parentPanel)
{
}

ITableChatPanel::~ITableChatPanel() = default;

// Runs in the back-end constructor, which knows the kind. All seven controls are made whatever the
// skin holds; setupChatControls then applies properties to those that have a node. Buttons and the
// check box report to this object, while the background and the input get no listener.
void ITableChatPanel::createChatControls(std::int32_t kind)
{
    m_sendButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_closeButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_featuresButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_emoticonsButton.reset(Poker::scl::IButton::createInstance(kind, this, false, false));
    m_dealerBox.reset(Poker::scl::ICheckBox::createInstance(kind, this));
    m_background.reset(Poker::scl::IStatic::createInstance(kind, nullptr));
    m_input.reset(Poker::scl::IRichEdit::createInstance(kind, nullptr));
}

CStringUtf8 ITableChatPanel::chatNodeName() const
{
    if (!m_node.empty())
        return m_node;
    // This class is no form itself; the back end beside it in the final object is, hence the
    // cross-cast. Without a form the orientation is 0, and no "_vertical" node is tried.
    const auto* form = dynamic_cast<const Poker::scl::IForm*>(this);
    const std::int32_t orientation = form != nullptr ? form->orientation() : 0;
    return composeChatNodeName(
        m_chatKind == kSystemChat ? "/tablesystemchatpanel" : "/tablechatpanel", orientation, *m_resLoader,
        m_gameData != nullptr && m_gameData->isPhoneLayout(), m_variants.chinese, m_variants.rummy);
}

// ---- Building and opening ----

void ITableChatPanel::setupChatControls()
{
    Poker::gui::IPokerDialog& dialog = chatDialog();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    Poker::gui::CResLoader& loader = *m_resLoader;
    const CStringUtf8 node = dialog.getSkinNodeName();

    if (dialog.hasSkinNode("/stbackground", panelValidWindow(m_background)))
        loader.applyStaticProperties(form, -1, node + "/stbackground", 0, CStringUtf8(), *m_background);
    if (dialog.hasSkinNode("/chatedit", panelValidWindow(m_input)))
    {
        // Emoticons defined under this panel's own special features node win over the general
        // "emoticons" set, which is taken without a lookup.
        m_input->iconSetName = loader.hasNode(node + "/special-chat-features-panel/emoticons")
                                   ? CStringUtf8("special-chat-features-panel/emoticons")
                                   : CStringUtf8("emoticons");
        Poker::scl::IRichEdit* edit = m_input.get();
        loader.setupRichEditPtr(form, kInputId, node + "/chatedit", 0, edit, nullptr);
        // The Widgets rich edit starts read-only, as the views want it: the input takes typing.
        m_input->setReadOnly(false);
        // The configured length replaces the default of 127 when there is a data model. It is
        // unsigned while maxLength is signed, so it is capped first: 4294967295 becomes 2147483647
        // instead of turning negative.
        std::uint32_t limit = kDefaultMaxChatLength;
        if (Poker::cdm::CClientDataModel* model = dialog.sink().dataModel())
            limit = model->miniConfig().customOptionUInt("MaxChatStringLength", kDefaultMaxChatLength);
        m_input->maxLength = static_cast<std::int32_t>(std::min<std::uint32_t>(limit, INT_MAX));
    }
    if (dialog.hasSkinNode("/btnsend", panelValidWindow(m_sendButton)))
        loader.applyButtonProperties(form, kSendId, node + "/btnsend", 3,
                                     dialog.getString("dlg.table.btn-send-chat"), *m_sendButton,
                                     CStringUtf8(), true);
    if (dialog.hasSkinNode("/chkdealerchat", panelValidWindow(m_dealerBox)))
        loader.applyCheckBoxProperties(form, kDealerChatId, node + "/chkdealerchat", 0,
                                       dialog.getString("dlg.table.chkdealerchat"), *m_dealerBox);
    if (dialog.hasSkinNode("/btn_emoticons", panelValidWindow(m_emoticonsButton)))
        loader.applyButtonProperties(form, kEmoticonsId, node + "/btn_emoticons", 3, CStringUtf8(),
                                     *m_emoticonsButton, CStringUtf8(), true);
    if (dialog.hasSkinNode("/btn-special-chat-features", panelValidWindow(m_featuresButton)))
        loader.applyButtonProperties(form, kSpecialFeaturesId, node + "/btn-special-chat-features", 3,
                                     CStringUtf8(), *m_featuresButton, CStringUtf8(), true);
    if (dialog.hasSkinNode("/btnclose", panelValidWindow(m_closeButton)))
        loader.applyButtonProperties(form, kCloseId, node + "/btnclose", 3,
                                     dialog.getString("common-string.button.close"), *m_closeButton,
                                     CStringUtf8(), true);

    // loadPage gets the first valid window among send button, input and background, or null when
    // none of them is valid.
    Poker::scl::IWindow* above = panelValidWindow(m_sendButton);
    if (above == nullptr)
        above = panelValidWindow(m_input);
    if (above == nullptr)
        above = panelValidWindow(m_background);
    loadPage(above);

    // Just "true" and "1" switch this on; other values, such as "yes", leave it off.
    const CStringUtf8 hide = loader.getAttribute(node, "hideParentExpandButton");
    m_hideParentExpandButton = hide == "true" || hide == "1";
}

void ITableChatPanel::openChat()
{
    // The option is stored as "disabled" and the box shows "enabled", hence the negation; without
    // options the box is checked. The false argument suppresses the change event, so opening does
    // not write the option back through onCheck.
    if (panelValidWindow(m_dealerBox) != nullptr)
        m_dealerBox->setChecked(m_options == nullptr || !m_options->getDisableDealerChatMessages(), false);
    if (Poker::scl::IWindow* input = panelValidWindow(m_input))
    {
        if (m_unsentText != nullptr && !m_unsentText->empty())
        {
            // The kept text is HTML, as keepUnsentText stored it, so it goes back through setHtml.
            // The caret is put at the end so that typing continues the old text.
            m_input->setHtml(*m_unsentText);
            m_input->setCursorPosition(m_input->length());
            m_input->scrollToBottom();
        }
        input->setFocus();
    }
    // The first fill of the view is posted as a deferred call instead of running inside the
    // opening.
    chatDialog().postDeferredCall([this] { rebuild(); }, true);
}

void ITableChatPanel::updateChatControlsState()
{
    // Needs the processor that setupControls creates; without one the controls are left as they
    // are.
    Poker::utils::CChatWebProcessor* chat = processor();
    if (chat == nullptr)
        return;
    // A picker's button stays off while its picker is open.
    chat->updateChatControls(m_input != nullptr ? m_input->richEditControl() : nullptr, m_sendButton.get(),
                             m_emoticonsPanel == nullptr ? m_emoticonsButton.get() : nullptr,
                             m_featuresPanel == nullptr ? m_featuresButton.get() : nullptr);
}

// ---- Sending and the rows ----

void ITableChatPanel::send()
{
    if (panelValidWindow(m_input) == nullptr || processor() == nullptr)
        return;
    // The input is not cleared here. That waits for a successful reply in handleChatNotification,
    // so a refused message stays in the line and can be sent again.
    if (processor()->postTypedMessage(m_input.get(), webView()))
        updateChatControlsState();
}

void ITableChatPanel::showRow(const Poker::CChatMessageInfo& row)
{
    receiveMessage(row);
}

void ITableChatPanel::handleChatNotification(const Poker::cdm::CNotification& notification)
{
    // Without game data there is no table id to match, so nothing is handled.
    if (m_gameData == nullptr)
        return;
    const std::uint32_t table = m_gameData->tableInfo().m_id;
    const std::int32_t type = notification.type();
    if (type == Poker::cdm::NTRequestReply)
    {
        // A selector can hold two panels for the same table, so the table id alone does not tell
        // whose reply this is; the requester must be this dialog. The cast selects the base whose
        // address is compared, as the bases of this object lie at different addresses.
        const Poker::CMessage* request = notification.request();
        if (request == nullptr || request->type() != kPanelChatMessageType ||
            notification.requester() != static_cast<Poker::cc::IQueuedNotificationSink*>(&chatDialog()) ||
            request->valueHolder<unsigned int>("tableId").value() != table)
            return;
        const Poker::CMessage* reply = notification.message();
        // Success needs an explicit 0: a reply without "resultCode" reads as -1 and keeps the
        // typed text.
        if (reply != nullptr && reply->type() == kResultMessageType &&
            Poker::cc::intField(*reply, "resultCode", -1) == 0 && panelValidWindow(m_input) != nullptr)
            m_input->clear();
        // Done before the focus step, which depends on whether the input is enabled.
        updateChatControlsState();
        Poker::scl::IWindow* input = panelValidWindow(m_input);
        if (input != nullptr && input->isEnabled() && !input->hasFocus())
            input->setFocus();
        return;
    }
    if (type == Poker::cdm::NTMessageReceived)
    {
        const Poker::CMessage* message = notification.message();
        // The entry index must match as well as the table, so rows for another entry of the player
        // at the same table are not shown here.
        if (message == nullptr || message->type() != kPanelChatMessageType ||
            message->valueHolder<unsigned int>("tableId").value() != table ||
            message->valueHolder<unsigned int>("playerEntryIdx").value() != m_gameData->playerEntryIdx())
            return;
        const auto& rows =
            message->holderAs<Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder>("chatMessage")
                .values();
        // Asked again for each message, so a change in the blocked players applies from the next
        // message on. Rows already in the view are not touched here.
        const Poker::gui::CGameOptionsHolder* blocked = m_owner.chatBlockList();
        for (const Poker::CChatMessageInfo& row : rows)
        {
            // Author id 0 is never looked up in the block list, so such rows are always shown.
            if (row.m_authorId != 0 && blocked != nullptr && blocked->isPlayerChatBlocked(row.m_authorId))
                continue;
            showRow(row);
        }
        // Tested once after the whole message, not per row: with 1498 rows shown, a message of 5
        // brings the count to 1503 and causes one rebuild.
        if (shownCount() < kRebuildAfterRows)
            return;
        const Poker::gui::CGameDataHelperBase::StatePtr& state = m_gameData->gameState();
        // A missing state counts as 0, which allows the rebuild at once. In states other than 0
        // and 3 the rebuild is only noted and waits for one of the two game actions handled below.
        const std::int32_t tableState = state != nullptr ? state->tableState : 0;
        if (tableState == 0 || tableState == 3)
        {
            m_rebuildDeferred = false;
            rebuild();
        }
        else
        {
            m_rebuildDeferred = true;
        }
        return;
    }
    if (type == Poker::cdm::NTGameAction5 || type == Poker::cdm::NTGameAction8)
    {
        // The game-state holder names the table; a notification meant for one helper names it.
        if (notification.objectId() != table ||
            (notification.requester() != nullptr && notification.requester() != m_gameData))
            return;
        // Serves both the rebuild put off above and one the view provider itself reports as
        // pending. The flag is dropped first, so one deferral leads to one rebuild.
        if (m_rebuildDeferred || isRebuildPending())
        {
            m_rebuildDeferred = false;
            rebuild();
        }
    }
}

// ---- Controls ----

void ITableChatPanel::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded(
        "ITableChatPanel::onClick",
        [&]
        {
            if (button == nullptr)
                return;
            Poker::gui::IPokerDialog& dialog = chatDialog();
            auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog);
            Poker::scl::IWindow* buttonWindow = button->buttonWindow();
            // Buttons are told apart by the control ids that setupChatControls gave them, not by
            // pointer.
            const std::int32_t id = buttonWindow != nullptr ? buttonWindow->controlId() : 0;
            const std::int32_t kind = window != nullptr ? window->kind() : -1;
            switch (id)
            {
                case kSendId:
                    send();
                    return;
                case kEmoticonsId:
                    // A set pointer means the picker is open, so a second click closes it. The
                    // pointer is not reset here; unregisterPokerDialog does that when the picker's
                    // dialog reports its closing.
                    if (m_emoticonsPanel != nullptr)
                    {
                        if (Poker::gui::IPokerPanel::isAlive(m_emoticonsPanel))
                            m_emoticonsPanel->hidePanel(0);
                        button->buttonWindow()->setEnabled(true);
                        return;
                    }
                    if (window == nullptr)
                        return;
                    // This panel is passed as the picker's holder, which is what brings the
                    // picker's closing back to unregisterPokerDialog. The picker uses the same
                    // back-end kind as this window. If creation fails the pointer stays null and
                    // the button stays enabled.
                    m_emoticonsPanel = dialog.createPanel(
                        window,
                        [&]() -> Poker::gui::IPokerPanel*
                        {
                            IEmoticonsPanel* panel = IEmoticonsPanel::createInstance(
                                kind, dialog.sink().dataModel(), dialog.sink().pump(), this, m_gameData,
                                dialog.getSkinNodeName(), m_input.get(), false);
                            return panel != nullptr ? &panel->pickerPanel() : nullptr;
                        },
                        true, true);
                    if (m_emoticonsPanel != nullptr)
                    {
                        m_emoticonsPanel->showPanel();
                        button->buttonWindow()->setEnabled(false);
                    }
                    return;
                case kSpecialFeaturesId:
                    if (m_featuresPanel != nullptr)
                    {
                        // The code must not be 1 here: unregisterPokerDialog reads 1 from this
                        // picker as a reason to hide the chat too.
                        if (Poker::gui::IPokerPanel::isAlive(m_featuresPanel))
                            m_featuresPanel->hidePanel(0);
                        button->buttonWindow()->setEnabled(true);
                        return;
                    }
                    if (window == nullptr)
                        return;
                    // Same scheme as the emoticons picker, but this one also gets the resource
                    // loader and the parent panel.
                    m_featuresPanel = dialog.createPanel(
                        window,
                        [&]() -> Poker::gui::IPokerPanel*
                        {
                            ISpecialChatFeaturesPanel* panel = ISpecialChatFeaturesPanel::createInstance(
                                kind, dialog.sink().dataModel(), dialog.sink().pump(), this, m_resLoader,
                                m_gameData, dialog.getSkinNodeName(), m_input.get(), m_parentPanel);
                            return panel != nullptr ? &panel->pickerPanel() : nullptr;
                        },
                        true, true);
                    if (m_featuresPanel != nullptr)
                    {
                        m_featuresPanel->showPanel();
                        button->buttonWindow()->setEnabled(false);
                    }
                    return;
                case kCloseId:
                    // Inside a parent the close button hides the whole parent, not just this
                    // panel. Otherwise code 1 reaches canClose, which refuses it and leaves the
                    // panel hidden but alive.
                    if (m_parentPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_parentPanel))
                        m_parentPanel->hidePanel(1);
                    else
                        chatPanel().hidePanel(1);
                    return;
                default:
                {
                    CStringUtf8 caption;
                    buttonWindow->getText(caption);
                    if (Poker::scl::IForm* form = chatPanel().panelForm())
                        form->showError(CStringUtf8("Not implemented yet!"), caption);
                    return;
                }
            }
        });
}

void ITableChatPanel::onCheck(Poker::scl::ICheckBox* checkBox)
{
    zad::base::callGuarded(
        "ITableChatPanel::onCheck",
        [&]
        {
            // The box means "show dealer chat" and the option means "disable" it, hence the
            // negation. The view is not rebuilt here; setDealerChatDisabled does that when the
            // window answers the change.
            if (checkBox != nullptr && checkBox == m_dealerBox.get() && m_options != nullptr)
                m_options->setDisableDealerChatMessages(!checkBox->isChecked());
        });
}

void ITableChatPanel::setDealerChatDisabled(bool disabled)
{
    // Set without a change event, otherwise onCheck would write the option again while its change
    // is still being handled.
    if (panelValidWindow(m_dealerBox) != nullptr)
        m_dealerBox->setChecked(!disabled, false);
    rebuild();
}

bool ITableChatPanel::inputHasFocus() const
{
    const Poker::scl::IWindow* input = panelValidWindow(m_input);
    return input != nullptr && input->hasFocus();
}

bool ITableChatPanel::focusInput()
{
    Poker::scl::IWindow* input = panelValidWindow(m_input);
    if (input == nullptr || !input->isEnabled() || !input->isVisible())
        return false;
    input->setFocus();
    return true;
}

// ---- Pickers, keys, presses and closing ----

void ITableChatPanel::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                            std::int32_t result)
{
    bool hide = false;
    // The null test matters: panelDialogOf gives null for a closed picker, so a null dialog would
    // otherwise match it.
    if (dialog != nullptr && dialog == panelDialogOf(m_emoticonsPanel))
    {
        // With the pointer cleared, updateChatControlsState passes the emoticons button to the
        // processor again, so it can be enabled.
        m_emoticonsPanel = nullptr;
        chatDialog().expireRefreshClock();
    }
    else if (dialog != nullptr && dialog == panelDialogOf(m_featuresPanel))
    {
        m_featuresPanel = nullptr;
        chatDialog().expireRefreshClock();
        hide = result == 1;
    }
    // The base forgets the picker before the chat is hidden, because hidePanel can start another
    // round of unregistering, this time for the chat itself.
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    if (hide)
        chatPanel().hidePanel(1);
}

bool ITableChatPanel::handleKey(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    // Shift counts too: Shift+Enter does not send from here, and a capital typed with Shift
    // outside the input does not move the focus. Such keys go on to the back end.
    if ((modifiers & (kShiftModifier | kControlModifier | kAltModifier | kMetaModifier)) != 0)
        return false;
    Poker::scl::IWindow* input = panelValidWindow(m_input);
    if (input == nullptr)
        return false;
    // A letter typed while the focus is elsewhere is added at the end of the input, which then
    // takes the focus. Returning true keeps the back end from handling the same key again. With
    // the focus already in the input, the letter is left to the edit control.
    if (isLetter(text) && !input->hasFocus() && input->isEnabled())
    {
        m_input->insertText(m_input->length(), text);
        m_input->setCursorPosition(m_input->length());
        input->setFocus();
        return true;
    }
    const bool enter = key == kKeyReturn || (key == kKeyEnter && (modifiers & kKeypadModifier) != 0);
    if (enter && input->hasFocus())
    {
        // Enter takes the same path as a click when the skin has a send button; a skin without one
        // can still send by key.
        if (panelValidWindow(m_sendButton) != nullptr)
            m_sendButton->click();
        else
            send();
        return true;
    }
    return false;
}

// The order of the tests decides what one press does. The features picker closes on a press
// outside it and the handling goes on, while an open emoticons picker uses up the press, so the
// chat stays.
void ITableChatPanel::handleMousePress(const Poker::scl::CPoint& point)
{
    const QPoint at(point.x, point.y);
    if (m_featuresPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_featuresPanel))
    {
        Poker::scl::IWindow* picker = m_featuresPanel->panelWindow();
        if (picker != nullptr && picker->isValid() && !picker->windowRect().contains(at))
            m_featuresPanel->hidePanel(0);
    }
    // Inside a selector a press never dismisses the chat.
    if (m_hostedInSelector)
        return;
    if (m_emoticonsPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_emoticonsPanel))
    {
        m_emoticonsPanel->hidePanel(0);
        return;
    }
    // A panel without a valid close button is not dismissed by a press either.
    if (panelValidWindow(m_closeButton) == nullptr)
        return;
    auto* web = dynamic_cast<Poker::scl::IWindow*>(webView());
    // Presses on these controls keep the chat open. Entries may be null, as the skin can lack any
    // of them, and the loop skips those.
    Poker::scl::IWindow* spared[] = {panelValidWindow(m_input), panelValidWindow(m_sendButton),
                                     web != nullptr && web->isValid() ? web : nullptr,
                                     panelValidWindow(m_closeButton)};
    for (Poker::scl::IWindow* control : spared)
    {
        if (control != nullptr && control->windowRect().contains(at))
            return;
    }
    chatPanel().hidePanel(1);
}

void ITableChatPanel::refuseClose(std::int32_t result)
{
    Poker::gui::IPokerDialog& dialog = chatDialog();
    dialog.PostWillShowHide(false);
    // canClose returns false after this, so the close does not go through and the mark is taken
    // back by hand.
    chatPanel().hiding = false;
    if (Poker::scl::IWindow* window = chatPanel().panelWindow(); window != nullptr && window->isValid())
        window->showWindow(false);
    // The holder first hears of the closing with its result, then gets the dialog back under the
    // same id, because the hidden panel still exists. In the reverse order it would end up
    // unregistered. The chat selector passes no holder, and then there is nobody to tell.
    if (Poker::gui::CPokerDialogsHolder* holder = dialog.holder())
    {
        const CStringUtf8 id = dialog.getDialogId();
        holder->unregisterPokerDialog(&dialog, id, result);
        holder->registerPokerDialog(&dialog, id);
    }
}

// Called from onClose, so when the panel really goes away; a merely hidden panel still has the
// text in its input. With a disabled input the text kept earlier is left unchanged.
void ITableChatPanel::keepUnsentText()
{
    Poker::scl::IWindow* input = panelValidWindow(m_input);
    if (input == nullptr || !input->isEnabled() || m_unsentText == nullptr)
        return;
    // Only a typed text is kept: an empty input leaves nothing to bring back.
    if (!m_input->hasText())
    {
        m_unsentText->clear();
        return;
    }
    m_input->getHtml(*m_unsentText);
}

// Used on closing, on resizing and from the back-end destructor; pickers that are not open are
// skipped, so repeated calls do no harm. It must not move to ~ITableChatPanel: chatDialog() is
// pure virtual here, and its override is gone once the derived part has been destroyed.
void ITableChatPanel::destroyPickers()
{
    Poker::gui::IPokerDialog& dialog = chatDialog();
    if (m_emoticonsPanel != nullptr)
        dialog.destroyPanel(m_emoticonsPanel);
    if (m_featuresPanel != nullptr)
        dialog.destroyPanel(m_featuresPanel);
}

}  // namespace Poker::forms
