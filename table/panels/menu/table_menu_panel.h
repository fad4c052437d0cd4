#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/check_box.h"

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
class CPokerDialogsHolder;
class CTableSkinsManager;
}  // namespace Poker::gui

namespace Poker::scl
{
class IMenu;
class IWindow;
}  // namespace Poker::scl

namespace Poker::forms
{

class ITableSkinPreviewPanel;

// One control of the table menu: its node below the menu's node, its command id (the id of the
// table window's menu item or control that does the same), its text key and how the text is
// made, its style and when it exists at all.
struct CTableMenuControlRow
{
    enum class Kind
    {
        CheckBox,
        Button,
        Tab,
    };
    enum class Text
    {
        Menu,   // the key's text without its first "&"
        Plain,  // the key's text
        Icon,   // shown only when the node asks for text ("useText")
    };
    enum class Condition
    {
        Always,
        Insurance,      // flags bit 0x4000
        ReturnMoney,    // flags bit 0x400, not a time-based table of rake schema 'W'
        Tournament,     // a tournament table
        CountAndExit,   // a time-based table of rake schema 'W'
    };
    const char* node;
    Kind kind;
    std::int32_t id;
    const char* key;
    Text text;
    std::uint32_t style;
    Condition condition;
};

// The table menu's controls in their set-up order.
const std::vector<CTableMenuControlRow>& tableMenuControls();

// The pop-up menu of a table window, a panel over the table sized for touch: the general
// options, the seat options at this table, the money and seat commands and the skin choices,
// under up to three tabs. It holds no option and sends no request: every control carries the
// command id of the table window's menu item or control that does the same, and a click is
// passed on to the table window (its menu first, then its control). After every notification it
// reads every control's state back from the table window. The table window creates it from its
// menu button ("/popupmenu") and its settings button ("/popupsettingsmenu"); its skin is the
// table's skin. CTableMenuPanelImpl puts it on a back end. GUI thread only.
class ITableMenuPanel : public Poker::scl::ICheckBoxEvents, public Poker::scl::IButtonEvents
{
public:
    // Tabs.
    static constexpr std::int32_t kSettingsTab = 81201;
    static constexpr std::int32_t kTableThemesTab = 81202;
    static constexpr std::int32_t kCardThemesTab = 81203;
    // The tag of a control that stays hidden whatever the tab.
    static constexpr const char* kHiddenTag = "H";
    // The request whose reply ends a stand-up ("LeaveTableWithoutUnsubsribe").
    static constexpr std::uint32_t kStandUpRequest = 227;
    // The notification that announces new table-side skins, and its intParams.
    static constexpr std::int32_t kSkinsNotification = 5;
    static constexpr std::int32_t kSeveralSkinsChanged = 2;
    static constexpr std::int32_t kCardFacesChanged = 5;

    // Kind 1 the Qt Quick panel, 0 the Qt Widgets one; null for any other. The table window
    // passes its data model and notification source, itself (the holder of the menu and the
    // receiver of the clicks passed on), its game data, its own menu and the base node.
    static ITableMenuPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                           Poker::cc::INotificationFeed* notificationSource,
                                           Poker::gui::CPokerDialogsHolder* tableWindow,
                                           Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::scl::IMenu* tableMenu,
                                           const zad::base::CStringUtf8& baseNodeName);

    ITableMenuPanel(Poker::gui::CPokerDialogsHolder* tableWindow, Poker::gui::CGameDataHelperBase* gameDataHelper,
                    Poker::scl::IMenu* tableMenu, const zad::base::CStringUtf8& baseNodeName);
    ~ITableMenuPanel() override;
    ITableMenuPanel(const ITableMenuPanel&) = delete;
    ITableMenuPanel& operator=(const ITableMenuPanel&) = delete;

    // ---- Commands and mirroring (table_menu_commands.cpp) ----
    // A toggle: the table window's menu item, else its check box (which then runs its handler),
    // else the menu's own orientation lock; then the refresh. The menu stays open.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // A click: the tabs select; every other button is passed on and closes the menu (result 0).
    void onClick(Poker::scl::IButton* button) override;
    // Every control with a window in step with the table window.
    void refreshControls();

    // ---- Tabs (table_menu_panel.cpp) ----
    // Selects the tab with the command id (-1: the first valid one) and shows what belongs to it.
    void selectTab(std::int32_t id);

    // ---- Skin choices (table_menu_skins.cpp) ----
    void ensureTableSkinPanel(bool updateSizes);
    void ensureCardsSkinPanel(bool updateSizes);
    void ensurePreviewPanel(bool updateSizes);
    // A pick in the card-face chooser or one of the skin panels.
    void onSkinChosen(std::int32_t skinType, std::int32_t index);
    // The preview's verdict.
    void onPreviewFinished(ITableSkinPreviewPanel* preview, bool accepted);
    // Loads and announces the picks; run when the menu's view went with result 1.
    void applySkinChoices();

    // ---- State ----
    // The node the menu is built from: the base, "_vertical" in portrait when the skin has it,
    // "_chinese" and "_xphone" as the table asks.
    zad::base::CStringUtf8 menuNodeName();
    bool chineseLayout() const noexcept { return m_chineseLayout; }
    std::int32_t chosenCardFace() const noexcept { return m_chosenCardFace; }
    const zad::base::CStringUtf8& baseNodeName() const noexcept { return m_baseNodeName; }
    // The control with the command id (null when the menu has none of that kind).
    Poker::scl::ICheckBox* checkBox(std::int32_t id) const;
    Poker::scl::IButton* button(std::int32_t id) const;
    const Poker::scl::CButtonGroup& tabGroup() const noexcept { return m_tabGroup; }
    Poker::gui::IPokerPanel* cardFaceChooser() const noexcept { return m_cardFaceChooser; }
    Poker::gui::IPokerPanel* tableSkinPanel() const noexcept { return m_tableSkinPanel; }
    Poker::gui::IPokerPanel* cardsSkinPanel() const noexcept { return m_cardsSkinPanel; }
    Poker::gui::IPokerPanel* previewPanel() const noexcept { return m_previewPanel; }
    const std::vector<Poker::scl::IWindow*>& settingsTabControls() const noexcept { return m_settingsControls; }

    // The table's skin: its own manager, else the default one; null without either.
    Poker::gui::CTableSkinsManager* tableSkins() const;

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::gui::IPokerPanel& panel() = 0;
    virtual std::int32_t windowKind() const = 0;

    // Construction steps that need the dialog: the controls and the Chinese layout.
    void createControls(std::int32_t kind);
    void readLayout();
    // The controls from the skin, the tab group and the embedded panels.
    void setupMenuControls();
    // The four embedded panels closed (in the order chooser, table skins, card skins, preview).
    void destroyEmbeddedPanels();
    // A press on the background, not on one of the controls.
    void onBackgroundPress(const Poker::scl::CPoint& point);

private:
    struct Control
    {
        const CTableMenuControlRow* row = nullptr;
        Poker::scl::ICheckBox* checkBox = nullptr;
        Poker::scl::IButton* button = nullptr;
    };
    Poker::scl::IWindow* tableWindowObject() const;
    Poker::scl::IWindow* menuWindow();
    bool conditionHolds(CTableMenuControlRow::Condition condition) const;
    zad::base::CStringUtf8 controlText(const CTableMenuControlRow& row);
    void rebuildEmbeddedPanels();
    Poker::gui::IPokerPanel* makeSkinManagerPanel(const char* node, bool updateSizes);
    std::int32_t currentCardFaceIndex(std::uint32_t owner) const;
    bool isTabValid() const;

    Poker::gui::CPokerDialogsHolder* m_tableWindow;
    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    Poker::scl::IMenu* m_tableMenu;
    zad::base::CStringUtf8 m_baseNodeName;
    bool m_chineseLayout = false;
    std::int32_t m_chosenCardFace = -1;
    std::vector<std::unique_ptr<Poker::scl::ICheckBox>> m_checkBoxes;
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_tabButtons;
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_buttons;
    std::vector<Control> m_controls;
    Poker::scl::CButtonGroup m_tabGroup;
    Poker::gui::IPokerPanel* m_cardFaceChooser = nullptr;
    Poker::gui::IPokerPanel* m_tableSkinPanel = nullptr;
    Poker::gui::IPokerPanel* m_cardsSkinPanel = nullptr;
    Poker::gui::IPokerPanel* m_previewPanel = nullptr;
    std::vector<Poker::scl::IWindow*> m_settingsControls;
    // Expires with the menu: a command passed on may destroy the table window and the menu.
    std::shared_ptr<int> m_lifeToken = std::make_shared<int>(0);
};

// The table window's menu button ("/popupmenu") and settings button ("/popupsettingsmenu"): when
// a table menu is among the window's open panels it is hidden (result 0) and null is returned;
// otherwise a new menu of the window's kind is built from the skin, added to `panels` and shown,
// with the click sound while the application's Sound option is on. Null too when the menu cannot
// be built (its skin errors shown by the window).
ITableMenuPanel* toggleTableMenu(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                 Poker::cc::INotificationFeed* notificationSource,
                                 Poker::gui::CPokerDialogsHolder* tableWindow,
                                 Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::scl::IMenu* tableMenu,
                                 const zad::base::CStringUtf8& baseNodeName,
                                 std::vector<Poker::gui::IPokerPanel*>& panels);

// The menu on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableMenuPanelImpl : public B, public ITableMenuPanel
{
public:
    CTableMenuPanelImpl(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationSource,
                        Poker::gui::CPokerDialogsHolder* tableWindow, Poker::gui::CGameDataHelperBase* gameDataHelper,
                        Poker::scl::IMenu* tableMenu, const zad::base::CStringUtf8& baseNodeName)
        : B(dataModel, notificationSource, tableWindow, true),
          ITableMenuPanel(tableWindow, gameDataHelper, tableMenu, baseNodeName)
    {
        createControls(B::kind());
        readLayout();
    }
    ~CTableMenuPanelImpl() override { destroyEmbeddedPanels(); }

    Poker::gui::CResLoader& getResLoader() override
    {
        Poker::gui::CTableSkinsManager* skins = tableSkins();
        return skins != nullptr ? skins->getResLoader() : B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        Poker::gui::CTableSkinsManager* skins = tableSkins();
        return skins != nullptr ? skins->getSkinStrings() : B::getSkinStrings();
    }
    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CTableMenuPanelImpl*>(this)->menuNodeName();
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override
    {
        B::setupControls();
        setupMenuControls();
    }
    void updateCaption() override
    {
        B::updateCaption();
        refreshControls();
    }
    void onClose(std::int32_t result) override
    {
        destroyEmbeddedPanels();
        B::onClose(result);
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        zad::base::callGuarded("ITableMenuPanel::onMouseDown", [&] { onBackgroundPress(pos); });
        B::onMouseDown(pos, left, right);
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override
    {
        if (controller != nullptr && controller == B::m_collapseAnimator.get() && view == this &&
            this->modalResult() == 1)
            zad::base::callGuarded("ITableMenuPanel::applySkinChoices", [&] { applySkinChoices(); });
        B::viewDidDisappear(controller, view, animated);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::gui::IPokerPanel& panel() override { return *this; }
    std::int32_t windowKind() const override { return static_cast<std::int32_t>(B::kind()); }
};

}  // namespace Poker::forms
