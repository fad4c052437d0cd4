#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "options/host_skin_panel.h"
#include "scl/button.h"
#include "table/panels/menu/skin_choice_panels.h"

namespace Poker::forms
{

class CTableSkinPreviewPanel;

// The in-table skin manager: a one-kind chooser per skin kind its node describes (table
// background, felt, card faces, card backs; limited by the kinds asked for), a preview with reset
// and save where the skin has one, and a close button. Picks stay pending until applied, for the
// owner table alone (its own managers, nothing stored) or for all tables (every manager, the
// choice stored), and every application ends with notification 5. A table's menu embeds it for
// its table and decides when to apply; the main menu shows it for all tables in its view stack,
// where a pick (or Save) pops it and the pop applies. Both back ends; GUI thread.
class CTableSkinManagerPanel : public ITableSkinManagerPanel, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kSkinsChanged = 5;
    static constexpr std::int32_t kSeveralKindsChanged = 2;

    explicit CTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args);
    ~CTableSkinManagerPanel() override;

    // A chooser's pick: pending, previewed, told to the host; without a save button waiting it
    // goes on (pop, hide or apply, see the class comment).
    void onSkinSelected(std::int32_t skinType, std::int32_t index);
    // Applies the pending picks and clears them; the notifications are appended to the list, or
    // with `post` pushed to the data model (several kinds merged into one with "intParam" 2).
    void applyChoices(std::vector<std::unique_ptr<Poker::cdm::CNotification>>& notifications, bool allTables,
                      bool post) override;
    // Applies the pending picks and posts the notification.
    void applySkins(bool allTables);
    // Drops the pending picks; the choosers and the preview show the current skins again.
    void discardChoices() override;
    // Every chooser on its first skin, pending as such; the preview shows them.
    void resetSkins();
    // The preview's buttons: reset, or save (pop, hide, or apply at once).
    void onPreviewButton(ITableSkinPreviewPanel* sender, bool save);
    // The close button (7) closes without applying; other buttons do nothing.
    void onClick(Poker::scl::IButton* button) override;

    const std::map<std::int32_t, std::int32_t>& pendingChoices() const noexcept { return m_pending; }
    const std::vector<Poker::gui::IPokerPanel*>& choosers() const noexcept { return m_choosers; }
    CTableSkinPreviewPanel* preview() const;
    Poker::scl::IButton& closeButton() const { return *m_close; }
    std::uint32_t owner() const noexcept { return m_args.tableId; }
    bool isPopup() const noexcept { return m_args.dialogsHolder != nullptr; }
    Poker::scl::CViewStackController* viewStack() const noexcept { return m_args.viewStack; }

    // The chooser node of a kind below the panel's node ("/table_bg_skin_panel" ...); null for
    // another value.
    static const char* chooserNode(std::int32_t skinType);

    virtual Poker::gui::IPokerDialog& managerDialog() = 0;
    virtual Poker::gui::IPokerPanel& managerPanel() = 0;

protected:
    zad::base::CStringUtf8 nodeName() const;
    void makeControls(std::int32_t kind);
    void setupPanels(std::int32_t kind);
    void destroyPanels();
    // The panel left its view stack (or its pop-up hide ran): with result 1 the picks apply.
    void removed(Poker::scl::IWindow* view);
    // A press on a pop-up without view stack hides it with 7.
    void pressed();

private:
    void updatePreview(std::int32_t skinType, std::int32_t index);
    bool isTopOfStack();
    void popStack(bool confirm);

    CTableSkinManagerPanelArgs m_args;
    std::map<std::int32_t, std::int32_t> m_pending;
    std::unique_ptr<Poker::scl::IButton> m_close;
    std::vector<Poker::gui::IPokerPanel*> m_choosers;
    Poker::gui::IPokerPanel* m_preview = nullptr;
};

// The manager on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableSkinManagerPanelImpl : public CHostSkinPanel<B>, public CTableSkinManagerPanel
{
public:
    explicit CTableSkinManagerPanelImpl(const CTableSkinManagerPanelArgs& args)
        : CHostSkinPanel<B>(args.dataModel, args.notificationSource, args.dialogsHolder, args.resLoader,
                            args.skinStrings),
          CTableSkinManagerPanel(args)
    {
        B::setAutoDelete(args.dialogsHolder != nullptr);
        makeControls(static_cast<std::int32_t>(B::kind()));
        if (args.viewStack != nullptr)
            args.viewStack->addEventsHandler(this);
    }
    ~CTableSkinManagerPanelImpl() override
    {
        if (viewStack() != nullptr)
            viewStack()->removeEventsHandler(this);
        B::killAllTimers();
        // A manager deleted without its close takes its choosers and preview along.
        destroyPanels();
    }

    Poker::gui::IPokerDialog& managerDialog() override { return *this; }
    Poker::gui::IPokerPanel& managerPanel() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return nodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return nodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.table.skin-manager.caption"); }
    void setupControls() override
    {
        B::setupControls();
        setupPanels(static_cast<std::int32_t>(B::kind()));
    }
    void onClose(std::int32_t result) override
    {
        destroyPanels();
        B::onClose(result);
    }
    void onMouseDown(const Poker::scl::CPoint& pos, bool left, bool right) override
    {
        pressed();
        B::onMouseDown(pos, left, right);
    }
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override
    {
        removed(view);
        B::viewDidDisappear(controller, view, animated);
    }
};

// The manager of the back end (0 Qt Widgets, 1 Qt Quick; null for another), not yet built.
Poker::gui::IPokerPanel* makeTableSkinManagerPanel(const CTableSkinManagerPanelArgs& args);

}  // namespace Poker::forms
