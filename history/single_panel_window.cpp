// The history library's single top-level windows around one panel.

#include "history/single_panel_window.h"

#include "base/logging/call_guarded.h"
#include "gui/poker_panel.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Hosts one panel in a top-level window and keeps the window kind's slot pointing at the open
// instance. setupControls removes a panel left from an earlier run, picks the skin node and gets
// the new panel from the derived kind through makePanel. The panel pointer and its dialog pointer
// are set and dropped together, whether the window closes or the panel goes away first. onClose
// frees the slot before the base close, so a later openOne builds a new window.
constexpr std::int32_t kClosedByButton = 7;

}  // namespace

CSinglePanelWindow::CSinglePanelWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       const Names& names, CSinglePanelWindow*& current)
    : CWidgetPokerDialog(model, pump, nullptr, true), m_names(names), m_current(current)
{
    m_current = this;
}

CSinglePanelWindow::~CSinglePanelWindow()
{
    // onClose may have freed the slot already and a newer window may have taken it, so it is
    // cleared only while it names this window.
    if (m_current == this)
        m_current = nullptr;
    destroyHostedPanel();
}

CSinglePanelWindow* CSinglePanelWindow::shown()
{
    setCloseOnEscape(true);
    const Poker::scl::IWindow* window = formWindow();
    if (window == nullptr || !window->isValid())
        createTopLevel(nullptr);
    return isValid() ? this : nullptr;
}

CStringUtf8 CSinglePanelWindow::getCaptionText() const
{
    return getString(m_names.captionKey);
}

void CSinglePanelWindow::initDialog()
{
    initDialogReportingErrors([&] { CWidgetPokerDialog::initDialog(); });
}

void CSinglePanelWindow::destroyHostedPanel()
{
    // Dropped before the panel is destroyed, so hostedDialog() gives null while that runs.
    m_hostedDialog = nullptr;
    if (m_hostedPanel != nullptr)
        destroyPanel(m_hostedPanel);
}

void CSinglePanelWindow::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString(m_names.captionKey));
    destroyHostedPanel();
    // A skin may give the panel a node of its own below the window's; else it reads the window's.
    const bool ownNode = hasSkinNode(m_names.panelNode, nullptr);
    // The two names are joined without a separator, so panelNode has to bring its own: "a" and
    // "/b" give "a/b".
    const CStringUtf8 node = ownNode ? CStringUtf8(m_names.node) + m_names.panelNode : CStringUtf8();
    m_hostedPanel = createPanel(
        this, [&]() -> Poker::gui::IPokerPanel* { return makePanel(node, ownNode); }, true, true);
    if (m_hostedPanel == nullptr)
        return;
    m_hostedDialog = m_hostedPanel->panelDialog();
    m_hostedPanel->panelWindow()->showWindow(true);
}

void CSinglePanelWindow::updateCaption()
{
    if (m_hostedPanel != nullptr && m_hostedDialog != nullptr && m_hostedPanel->panelWindow()->isValid())
        m_hostedDialog->updateCaption();
    CWidgetPokerDialog::updateCaption();
}

void CSinglePanelWindow::onClose(std::int32_t result)
{
    destroyHostedPanel();
    if (m_current == this)
        m_current = nullptr;
    CWidgetPokerDialog::onClose(result);
}

void CSinglePanelWindow::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                               std::int32_t result)
{
    // The panel went away on its own (its Close without a handler, or its start-up failed).
    if (m_hostedPanel != nullptr && dialog == m_hostedPanel->panelDialog())
    {
        // The panel is already going away, so it is only forgotten here; onClose then finds
        // nothing to destroy a second time.
        m_hostedPanel = nullptr;
        m_hostedDialog = nullptr;
        postClose(kClosedByButton);
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void CSinglePanelWindow::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CSinglePanelWindow::onClick", [&] {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
        // A button that is no IWindow, or whose control id is not 0, does nothing.
        if (window != nullptr && window->controlId() == 0)
            postClose(kClosedByButton);
    });
}

}  // namespace Poker::forms
