#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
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

// The emoticons picker: one button per emoticon of the table skin; a click puts the emoticon's
// code into a chat input at its cursor. Its node is the opener's node followed by
// "/emoticons_panel"; the emoticon set is the element "emoticons" beside it (under the opener's
// node): an image matrix and one child per emoticon with "id" (the code), "imgIndex" (its row in
// the matrix) and a "pos" child. Opened by the table chat panel's emoticons button and by the
// table window for its own chat input (both hide it after a click), and as the smiles tab of the
// special chat features picker (which it leaves through postClose). It lives on the table's
// skin. GUI thread.
class IEmoticonsPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseButtonId = 7;
    static constexpr std::int32_t kFirstEmoticonId = 1000;

    // Kind 0 the Qt Widgets picker, 1 the Qt Quick one, any other kind null. The holder, the
    // helper and the editor may be null; the editor is used only while its window lives.
    static IEmoticonsPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, Poker::gui::CPokerDialogsHolder* holder,
                                           Poker::gui::CGameDataHelperBase* helper,
                                           const zad::base::CStringUtf8& nodePrefix, Poker::scl::IRichEdit* editor,
                                           bool closeThroughPostClose);
    IEmoticonsPanel(Poker::gui::CGameDataHelperBase* helper, const zad::base::CStringUtf8& nodePrefix,
                    Poker::scl::IRichEdit* editor, bool closeThroughPostClose);
    ~IEmoticonsPanel() override;

    // 7 closes; 1000 + n puts emoticon n's code into the editor at its cursor and focuses it;
    // then a picker with a holder leaves (postClose(1) or hidePanel(1)).
    void onClick(Poker::scl::IButton* button) override;

    // Emoticon number to code, and the buttons in the same order.
    const std::map<std::int32_t, zad::base::CStringUtf8>& codes() const noexcept { return m_codes; }
    const std::vector<std::unique_ptr<Poker::scl::IButton>>& emoticonButtons() const noexcept { return m_buttons; }
    Poker::scl::IButton* closeButton() const noexcept { return m_closeButton.get(); }
    bool closesThroughPostClose() const noexcept { return m_closeThroughPostClose; }

    // The picker as a dialog and as a panel.
    virtual Poker::gui::IPokerDialog& pickerDialog() = 0;
    virtual Poker::gui::IPokerPanel& pickerPanel() = 0;

protected:
    // The table panels' click sound, while the player's Sound option is on.
    virtual void playButtonSound() = 0;
    // The set-up after the framework's: the emoticon buttons from the set beside the node, then
    // the close button.
    void setupEmoticons(Poker::scl::IWindow* form, std::int32_t kind, Poker::gui::CResLoader& loader,
                        const zad::base::CStringUtf8& node);
    void deleteEmoticons();
    // A press on the picker's own area: a picker with a holder leaves without a choice.
    void onOwnAreaPressed();
    // Leaves with `result` as the opener asked: postClose or hidePanel.
    void leave(std::int32_t result);

    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    zad::base::CStringUtf8 m_nodePrefix;
    std::map<std::int32_t, zad::base::CStringUtf8> m_codes;
    Poker::scl::IRichEdit* m_targetEditor;
    // The editor's window, to tell whether the editor still lives.
    QPointer<QObject> m_targetEditorObject;
    std::unique_ptr<Poker::scl::IButton> m_closeButton;
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_buttons;
    bool m_closeThroughPostClose;
};

// The picker on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CEmoticonsPanelImpl : public B, public IEmoticonsPanel
{
public:
    CEmoticonsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::CPokerDialogsHolder* holder, Poker::gui::CGameDataHelperBase* helper,
                        const zad::base::CStringUtf8& nodePrefix, Poker::scl::IRichEdit* editor,
                        bool closeThroughPostClose)
        : B(model, pump, holder, true), IEmoticonsPanel(helper, nodePrefix, editor, closeThroughPostClose)
    {
        m_closeButton.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }
    ~CEmoticonsPanelImpl() override { deleteEmoticons(); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodePrefix + "/emoticons_panel"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::CResLoader& getResLoader() override
    {
        if (Poker::gui::CTableSkinsManager* skins = pickerTableSkins(m_gameDataHelper))
            return skins->getResLoader();
        return B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        if (Poker::gui::CTableSkinsManager* skins = pickerTableSkins(m_gameDataHelper))
            return skins->getSkinStrings();
        return B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        setupEmoticons(this, B::kind(), getResLoader(), getSkinNodeName());
    }
    void onClose(std::int32_t result) override
    {
        deleteEmoticons();
        B::onClose(result);
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        B::onMouseDown(pos, left, right);
        onOwnAreaPressed();
    }

    Poker::gui::IPokerDialog& pickerDialog() override { return *this; }
    Poker::gui::IPokerPanel& pickerPanel() override { return *this; }

protected:
    void playButtonSound() override { B::playClickSound(); }
};

}  // namespace Poker::forms
