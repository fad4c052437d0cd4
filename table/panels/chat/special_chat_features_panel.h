#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/rich_edit.h"
#include "table/panels/chat/chat_picker_skin.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CGameDataHelperBase;
}

namespace Poker::forms
{

class IEmoticonsPanel;
class IFastMessagesPanel;
class ISeatEmojiPanel;

// The special chat features picker: three tabs, each with one embedded sub-panel at a time:
// emoticons into a chat input (smiles), a seat emoji (emojies, enabled only while the player is
// seated) and a canned message (fast messages). A sub-panel that closed with 1 (something was
// chosen) hides the picker, and with it the panel that opened it. Opened by the table chat
// panel's special features button and by the table window for its own chat input; its node is
// the opener's node followed by "/special-chat-features-panel", and it is the holder of its
// sub-panels. GUI thread.
class ISpecialChatFeaturesPanel : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    static constexpr std::int32_t kSmilesTabId = 10001;
    static constexpr std::int32_t kEmojiesTabId = 10002;
    static constexpr std::int32_t kFastMessagesTabId = 10003;

    // Kind 0 the Qt Widgets picker, 1 the Qt Quick one, any other kind null. The editor and the
    // parent panel may be null.
    static ISpecialChatFeaturesPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                     Poker::cc::INotificationFeed* pump,
                                                     Poker::gui::CPokerDialogsHolder* holder,
                                                     Poker::gui::CResLoader* loader,
                                                     Poker::gui::CGameDataHelperBase* helper,
                                                     const zad::base::CStringUtf8& nodePrefix,
                                                     Poker::scl::IRichEdit* editor, Poker::gui::IPokerPanel* parentPanel);
    ISpecialChatFeaturesPanel(Poker::gui::CResLoader* loader, Poker::gui::CGameDataHelperBase* helper,
                              const zad::base::CStringUtf8& nodePrefix, Poker::scl::IRichEdit* editor,
                              Poker::gui::IPokerPanel* parentPanel);
    ~ISpecialChatFeaturesPanel() override;

    // A tab other than the selected one: selects it and replaces the sub-panel by its own.
    void onClick(Poker::scl::IButton* button) override;
    // A sub-panel closed: the picker forgets it; when one of its sub-panels closed, the picker
    // hides (and its parent panel with it when the code is 1).
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    Poker::scl::IButton* smilesTab() const noexcept { return m_smilesTab.get(); }
    Poker::scl::IButton* emojiesTab() const noexcept { return m_emojiesTab.get(); }
    Poker::scl::IButton* fastMessagesTab() const noexcept { return m_fastMessagesTab.get(); }
    const Poker::scl::CButtonGroup& tabs() const noexcept { return m_tabs; }
    IEmoticonsPanel* emoticonsPanel() const;
    ISeatEmojiPanel* seatEmojiPanel() const;
    IFastMessagesPanel* fastMessagesPanel() const;

    virtual Poker::gui::IPokerDialog& pickerDialog() = 0;
    virtual Poker::gui::IPokerPanel& pickerPanel() = 0;

protected:
    // The table panels' click sound, while the player's Sound option is on.
    virtual void playButtonSound() = 0;
    void setupTabs(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& node);
    // The emojies tab follows whether the client has a seat.
    void updateTabs();
    void destroySubPanels();

    Poker::gui::CResLoader* m_resLoader;
    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    Poker::scl::IRichEdit* m_targetEditor;
    std::unique_ptr<Poker::scl::IButton> m_smilesTab;
    std::unique_ptr<Poker::scl::IButton> m_emojiesTab;
    std::unique_ptr<Poker::scl::IButton> m_fastMessagesTab;
    Poker::scl::CButtonGroup m_tabs;
    Poker::gui::IPokerPanel* m_parentPanel;
    Poker::gui::IPokerPanel* m_fastMessagesPanel = nullptr;
    Poker::gui::IPokerPanel* m_seatEmojiPanel = nullptr;
    Poker::gui::IPokerPanel* m_emoticonsPanel = nullptr;
    zad::base::CStringUtf8 m_nodePrefix;
};

// The picker on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CSpecialChatFeaturesPanel : public B, public ISpecialChatFeaturesPanel
{
public:
    CSpecialChatFeaturesPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                              Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CResLoader* loader,
                              Poker::gui::CGameDataHelperBase* helper, const zad::base::CStringUtf8& nodePrefix,
                              Poker::scl::IRichEdit* editor, Poker::gui::IPokerPanel* parentPanel)
        : B(model, pump, holder, true), ISpecialChatFeaturesPanel(loader, helper, nodePrefix, editor, parentPanel)
    {
        m_smilesTab.reset(Poker::scl::IButton::createInstance(B::kind(), this, true, false));
        m_emojiesTab.reset(Poker::scl::IButton::createInstance(B::kind(), this, true, false));
        m_fastMessagesTab.reset(Poker::scl::IButton::createInstance(B::kind(), this, true, false));
    }
    ~CSpecialChatFeaturesPanel() override { destroySubPanels(); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePrefix + "/special-chat-features-panel"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        return m_resLoader != nullptr ? *m_resLoader : B::getResLoader();
    }
    // The texts of the table's skin, where its loader lives.
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = pickerTableSkins(m_gameDataHelper))
            return skins->getSkinStrings();
        return B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        setupTabs(getResLoader(), getSkinNodeName());
    }
    void updateCaption() override
    {
        B::updateCaption();
        updateTabs();
    }
    void onClose(std::int32_t result) override
    {
        destroySubPanels();
        B::onClose(result);
    }

    Poker::gui::IPokerDialog& pickerDialog() override { return *this; }
    Poker::gui::IPokerPanel& pickerPanel() override { return *this; }

protected:
    void playButtonSound() override { B::playClickSound(); }
};

}  // namespace Poker::forms
