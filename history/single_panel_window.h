#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/button.h"

namespace Poker::gui
{
class IPokerPanel;
}

namespace Poker::forms
{

// A top-level window of the history library (Qt Widgets), at most one of its kind per process,
// that hosts one panel holding all its controls. Escape closes it with 0; the Close button and
// the panel closing on its own close it with 7. It deletes itself through its close path. The
// window kind gives its nodes, its caption key and the panel. GUI thread.
class CSinglePanelWindow : public Poker::gui::CWidgetPokerDialog,
                           public Poker::gui::CPokerDialogsHolder,
                           public Poker::scl::IButtonEvents
{
public:
    // The window's node, the optional node of its panel below it, and its caption's key.
    struct Names
    {
        const char* node;
        const char* panelNode;
        const char* captionKey;
    };

    ~CSinglePanelWindow() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_names.node; }
    zad::base::CStringUtf8 getDialogId() const override { return m_names.node; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    void updateCaption() override;
    void onClose(std::int32_t result) override;
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;
    void onClick(Poker::scl::IButton* button) override;

protected:
    // `current` is the kind's slot of its one open window: set here, cleared at the close.
    CSinglePanelWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, const Names& names,
                       CSinglePanelWindow*& current);

    // The window of the kind: the open one, else a new one; built and shown (no owner). Null when
    // its window cannot be made.
    template <class Window>
    static Window* openOne(CSinglePanelWindow*& current, Poker::cdm::CClientDataModel* model,
                           Poker::cc::INotificationFeed* pump)
    {
        CSinglePanelWindow* window = current != nullptr ? current : new Window(model, pump);
        return static_cast<Window*>(window->shown());
    }

    // The panel on its node (empty: the window's own node); `ownNode` when the skin gives the
    // panel a node of its own. Null when it cannot be made.
    virtual Poker::gui::IPokerPanel* makePanel(const zad::base::CStringUtf8& node, bool ownNode) = 0;
    // The hosted panel while it lives, else null.
    Poker::gui::IPokerDialog* hostedDialog() const noexcept { return m_hostedDialog; }

private:
    CSinglePanelWindow* shown();
    void destroyHostedPanel();

    Names m_names;
    CSinglePanelWindow*& m_current;
    Poker::gui::IPokerPanel* m_hostedPanel = nullptr;
    Poker::gui::IPokerDialog* m_hostedDialog = nullptr;
};

}  // namespace Poker::forms
