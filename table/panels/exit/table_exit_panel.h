#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/static.h"

namespace Poker::forms
{

// The small panel a table window opens on its "go to lobby" button: view the lobby and keep the
// seat (11612), leave the table (7) or cancel (0). The panel only hands the choice back: the
// lobby and leave buttons reach the owner's click handler after the click has returned, with the
// panel already hidden. A press outside the text background hides it too. Made by the table
// window, which keeps it in its panel list; its skin is the table window's. GUI thread.
class ITableExitPanel : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kLobbyId = 11612;
    static constexpr std::int32_t kLeaveId = 7;
    static constexpr std::int32_t kCancelId = 0;
    static constexpr const char* kNode = "/table_exit_panel";

    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    // `ownerButtons` (the table window's click handler, may be null) outlives the panel.
    static ITableExitPanel* createInstance(Poker::gui::IPokerDialog& owner, Poker::scl::IButtonEvents* ownerButtons);

    ITableExitPanel(Poker::gui::IPokerDialog& owner, Poker::scl::IButtonEvents* ownerButtons);
    ~ITableExitPanel() override;

    // The skin node of the current idiom: "_xphone" appended on phones.
    static zad::base::CStringUtf8 skinNode();

    void onClick(Poker::scl::IButton* button) override;

    Poker::scl::IStatic* textBackground() const { return m_textBackground.get(); }
    Poker::scl::IButton* lobbyButton() const { return m_btnLobby.get(); }
    Poker::scl::IButton* leaveButton() const { return m_btnLeave.get(); }
    Poker::scl::IButton* cancelButton() const { return m_btnCancel.get(); }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    void createControls(std::int32_t kind);
    void setupExitControls();
    // A press outside the text background hides the panel; true when the panel has one.
    bool handlePress(const Poker::scl::CPoint& point);

    Poker::gui::IPokerDialog& m_owner;
    Poker::scl::IButtonEvents* m_ownerButtons;
    std::unique_ptr<Poker::scl::IStatic> m_textBackground;
    std::unique_ptr<Poker::scl::IButton> m_btnLobby;
    std::unique_ptr<Poker::scl::IButton> m_btnLeave;
    std::unique_ptr<Poker::scl::IButton> m_btnCancel;
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableExitPanelImpl : public B, public ITableExitPanel
{
public:
    CTableExitPanelImpl(Poker::gui::IPokerDialog& owner, Poker::scl::IButtonEvents* ownerButtons)
        : B(owner.sink().dataModel(), owner.sink().pump(), dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner),
            true),
          ITableExitPanel(owner, ownerButtons)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override { return skinNode(); }
    zad::base::CStringUtf8 getDialogId() const override { return "table_exit_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override { return this->getString("dlg.table-exit-panel.caption"); }
    Poker::gui::CResLoader& getResLoader() override { return m_owner.getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return m_owner.getSkinStrings(); }
    void setupControls() override
    {
        B::setupControls();
        setupExitControls();
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        if (!handlePress(point))
            B::onMouseDown(point, left, right);
    }

protected:
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
};

}  // namespace Poker::forms
