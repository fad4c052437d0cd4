#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/rich_edit.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "table/chat/chat_web_view_provider.h"
#include "table/panels/chat/table_chat_owner.h"

namespace Poker
{
class CChatMessageInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The chat of one table: the web chat view of the table's rows, an input line with inline
// emoticons, send, dealer-chat, emoticons, special features and close controls. Kind 0 is the
// players' chat, 1 the table's system chat. Made by the table window (kind 0, when its skin has
// no chat selector) or by the chat selector (one of each kind, as its tabs). It shows the rows
// of its table and entry as they come (rows of players whose chat the player blocked left out)
// and posts the typed text as the table's Chat request; a close request only hides it, its
// creator destroys it with -1. It is the holder of its two pickers. GUI thread.
class ITableChatPanel : public Poker::gui::CPokerDialogsHolder,
                        public Poker::utils::CChatWebViewProvider,
                        public Poker::scl::IButtonEvents,
                        public Poker::scl::ICheckBoxEvents
{
public:
    static constexpr std::int32_t kPlayerChat = 0;
    static constexpr std::int32_t kSystemChat = 1;
    static constexpr std::int32_t kInputId = 11604;
    static constexpr std::int32_t kSendId = 11605;
    static constexpr std::int32_t kDealerChatId = 11631;
    static constexpr std::int32_t kEmoticonsId = 11719;
    static constexpr std::int32_t kSpecialFeaturesId = 11720;
    static constexpr std::int32_t kCloseId = 7;
    // One and a half times the view's limit: this many rows added since the last rebuild make
    // the view start again from the table's rows.
    static constexpr std::uint32_t kRebuildAfterRows = 1500;
    static constexpr std::int32_t kDefaultMaxChatLength = 127;

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one, any other kind null. The holder may be
    // null (the chat selector passes none), the node empty (composed from the skin) and the
    // parent panel null.
    static ITableChatPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump,
                                           Poker::gui::CPokerDialogsHolder* holder, ITableChatOwner& owner,
                                           const zad::base::CStringUtf8& node,
                                           Poker::gui::IPokerPanel* parentPanel, std::int32_t chatKind);
    ITableChatPanel(ITableChatOwner& owner, const zad::base::CStringUtf8& node,
                    Poker::gui::IPokerPanel* parentPanel, std::int32_t chatKind);
    ~ITableChatPanel() override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // A picker closed: forgotten; a special features picker that closed with 1 (something was
    // posted) hides the chat with it.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    const Poker::gui::CGameDataHelperBase* gameData() const override { return m_gameData; }
    const Poker::gui::CGameOptionsHolder* gameOptions() const override { return m_options; }

    // The table window's answer to a change of the dealer-chat option: the box shows it (no
    // change event) and the view is rebuilt.
    void setDealerChatDisabled(bool disabled);
    bool inputHasFocus() const;
    // Focuses the input when it is valid, enabled and visible; whether it did.
    bool focusInput();

    std::int32_t chatKind() const noexcept { return m_chatKind; }
    bool isChineseVariant() const noexcept { return m_variants.chinese; }
    bool isRummyVariant() const noexcept { return m_variants.rummy; }
    bool hidesParentExpandButton() const noexcept { return m_hideParentExpandButton; }
    bool isHostedInSelector() const noexcept { return m_hostedInSelector; }
    void setHostedInSelector(bool hosted) noexcept { m_hostedInSelector = hosted; }
    // A rebuild waits for the table's next notification 28 or 31.
    bool isRebuildDeferred() const noexcept { return m_rebuildDeferred; }
    Poker::scl::IRichEdit* input() const noexcept { return m_input.get(); }
    Poker::scl::IButton* sendButton() const noexcept { return m_sendButton.get(); }
    Poker::scl::ICheckBox* dealerChatBox() const noexcept { return m_dealerBox.get(); }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    Poker::scl::IButton* emoticonsButton() const noexcept { return m_emoticonsButton.get(); }
    Poker::scl::IButton* specialFeaturesButton() const noexcept { return m_featuresButton.get(); }
    Poker::gui::IPokerPanel* emoticonsPicker() const noexcept { return m_emoticonsPanel; }
    Poker::gui::IPokerPanel* specialFeaturesPicker() const noexcept { return m_featuresPanel; }
    Poker::gui::IPokerPanel* parentPanel() const noexcept { return m_parentPanel; }

    // The panel as a dialog and as a panel.
    virtual Poker::gui::IPokerDialog& chatDialog() = 0;
    virtual Poker::gui::IPokerPanel& chatPanel() = 0;

protected:
    // A row that passed the block list, into the view (or marked for the next rebuild).
    virtual void showRow(const Poker::CChatMessageInfo& row);
    // The node: the explicit one, else "/tablechatpanel" or "/tablesystemchatpanel" with the
    // table's suffixes.
    zad::base::CStringUtf8 chatNodeName() const;
    void createChatControls(std::int32_t kind);
    void setupChatControls();
    void openChat();
    void updateChatControlsState();
    void send();
    void handleChatNotification(const Poker::cdm::CNotification& notification);
    // Typing anywhere on the panel; true when taken.
    bool handleKey(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text);
    void handleMousePress(const Poker::scl::CPoint& point);
    // A close with any code but -1: hidden, the holder told, refused.
    void refuseClose(std::int32_t result);
    void keepUnsentText();
    void destroyPickers();

    ITableChatOwner& m_owner;
    Poker::gui::CResLoader* m_resLoader;
    CStringBundleHolder* m_skinStrings;
    zad::base::CStringUtf8 m_node;
    Poker::gui::CGameDataHelperBase* m_gameData;
    Poker::gui::CGameOptionsHolder* m_options;
    zad::base::CStringUtf8* m_unsentText;
    CChatNodeVariants m_variants;
    bool m_hideParentExpandButton = false;
    bool m_hostedInSelector = false;
    bool m_rebuildDeferred = false;
    std::int32_t m_chatKind;
    std::unique_ptr<Poker::scl::IStatic> m_background;
    std::unique_ptr<Poker::scl::IButton> m_sendButton;
    std::unique_ptr<Poker::scl::ICheckBox> m_dealerBox;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    std::unique_ptr<Poker::scl::IButton> m_featuresButton;
    Poker::gui::IPokerPanel* m_featuresPanel = nullptr;
    std::unique_ptr<Poker::scl::IRichEdit> m_input;
    std::unique_ptr<Poker::scl::IButton> m_emoticonsButton;
    Poker::gui::IPokerPanel* m_emoticonsPanel = nullptr;
    Poker::gui::IPokerPanel* m_parentPanel;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableChatPanelImpl : public B, public ITableChatPanel
{
public:
    CTableChatPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::CPokerDialogsHolder* holder, ITableChatOwner& owner,
                        const zad::base::CStringUtf8& node, Poker::gui::IPokerPanel* parentPanel,
                        std::int32_t chatKind)
        : B(model, pump, holder, false), ITableChatPanel(owner, node, parentPanel, chatKind)
    {
        B::setOrientation(owner.chatLayoutOrientation());
        if (m_node.empty())
            m_variants = chatNodeVariants(m_gameData, B::orientation(), *m_resLoader, "/tablechatpanel");
        createChatControls(B::kind());
        createControls();
    }
    ~CTableChatPanelImpl() override { destroyPickers(); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return chatNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return "tablechatpanel"; }
    Poker::gui::CResLoader& getResLoader() override { return *m_resLoader; }
    CStringBundleHolder& getSkinStrings() const override { return *m_skinStrings; }
    void setupControls() override
    {
        createProcessor();
        B::setupControls();
        setupChatControls();
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableChatPanel::initDialog", [&] { openChat(); });
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITableChatPanel::updateCaption", [&] { updateChatControlsState(); });
    }
    bool canClose(std::int32_t result) override
    {
        if (result == -1)
            return B::canClose(result);
        zad::base::callGuarded("ITableChatPanel::canClose", [&] { refuseClose(result); });
        return false;
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITableChatPanel::onClose",
                               [&]
                               {
                                   keepUnsentText();
                                   destroyPickers();
                               });
        B::onClose(result);
    }
    bool onKeyPressed(std::int32_t key, std::int32_t modifiers, const zad::base::CStringUtf8& text) override
    {
        bool handled = false;
        zad::base::callGuarded("ITableChatPanel::onKeyPressed",
                               [&] { handled = handleKey(key, modifiers, text); });
        return handled || B::onKeyPressed(key, modifiers, text);
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        B::onMouseDown(pos, left, right);
        zad::base::callGuarded("ITableChatPanel::onMouseDown", [&] { handleMousePress(pos); });
    }
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override
    {
        zad::base::callGuarded("ITableChatPanel::formSizeChanged", [&] { destroyPickers(); });
        B::formSizeChanged(oldSize, newSize);
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (!CChatWebViewProvider::onTimer(timer))
            B::onTimer(timer);
    }

    Poker::gui::IPokerDialog& chatDialog() override { return *this; }
    Poker::gui::IPokerPanel& chatPanel() override { return *this; }

    using ITableChatPanel::onClick;

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (B::isValid())
            zad::base::callGuarded("ITableChatPanel::handleNotification",
                                   [&] { handleChatNotification(notification); });
        if (B::isValid())
            B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
