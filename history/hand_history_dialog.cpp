// The hand-history window: the single top-level dialog around its panel.

#include "history/hand_history_dialog.h"

#include "base/logging/call_guarded.h"
#include "history/hand_history_panel.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kClosedByButton = 7;

CHandHistoryDialog* g_handHistory = nullptr;

}  // namespace

CHandHistoryDialog* CHandHistoryDialog::current()
{
    return g_handHistory;
}

CHandHistoryDialog* CHandHistoryDialog::instance(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump)
{
    CHandHistoryDialog* dialog = g_handHistory;
    if (dialog == nullptr)
    {
        dialog = new CHandHistoryDialog(model, pump);
        dialog->setCloseOnEscape(true);
    }
    const Poker::scl::IWindow* window = dialog->formWindow();
    if (window == nullptr || !window->isValid())
        dialog->createTopLevel(nullptr);
    if (!dialog->isValid())
        return nullptr;
    return dialog;
}

CHandHistoryDialog::CHandHistoryDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true)
{
    g_handHistory = this;
}

CHandHistoryDialog::~CHandHistoryDialog()
{
    if (g_handHistory == this)
        g_handHistory = nullptr;
    destroyHostedPanel();
}

CStringUtf8 CHandHistoryDialog::getCaptionText() const
{
    return getString("dlg.hands-history.caption");
}

void CHandHistoryDialog::initDialog()
{
    initDialogReportingErrors([&] { CWidgetPokerDialog::initDialog(); });
}

void CHandHistoryDialog::destroyHostedPanel()
{
    m_panel = nullptr;
    if (m_hostedPanel != nullptr)
        destroyPanel(m_hostedPanel);
}

void CHandHistoryDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.hands-history.caption"));
    destroyHostedPanel();
    // A skin may give the panel a node of its own below the window's; else it reads the window's.
    const bool ownNode = hasSkinNode(kPanelNode, nullptr);
    const CStringUtf8 node = ownNode ? CStringUtf8(kNode) + kPanelNode : CStringUtf8();
    CHandHistoryPanel* made = nullptr;
    m_hostedPanel = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            made = new CHandHistoryPanel(sink().dataModel(), sink().pump(), this, node, ownNode ? this : nullptr);
            return made;
        },
        true, true);
    if (m_hostedPanel == nullptr)
        return;
    m_panel = made;
    m_hostedPanel->panelWindow()->showWindow(true);
}

void CHandHistoryDialog::updateCaption()
{
    if (m_panel != nullptr && m_panel->isValid())
        m_panel->updateCaption();
    CWidgetPokerDialog::updateCaption();
}

void CHandHistoryDialog::onClose(std::int32_t result)
{
    destroyHostedPanel();
    if (g_handHistory == this)
        g_handHistory = nullptr;
    CWidgetPokerDialog::onClose(result);
}

void CHandHistoryDialog::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
                                               std::int32_t result)
{
    // The panel went away on its own (its Close without a handler, or its start-up failed).
    if (m_hostedPanel != nullptr && dialog == m_hostedPanel->panelDialog())
    {
        m_hostedPanel = nullptr;
        m_panel = nullptr;
        postClose(kClosedByButton);
    }
    CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void CHandHistoryDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CHandHistoryDialog::onClick", [&] {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
        if (window != nullptr && window->controlId() == 0)
            postClose(kClosedByButton);
    });
}

}  // namespace Poker::forms
