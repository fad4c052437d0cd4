// The club game results window: the single top-level dialog around its panel.

#include "history/game_results_dialog.h"

#include "base/logging/call_guarded.h"
#include "history/game_results_panel.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::int32_t kClosedByButton = 7;

CGameResultsDialog* g_gameResults = nullptr;

}  // namespace

CGameResultsDialog* CGameResultsDialog::current()
{
    return g_gameResults;
}

CGameResultsDialog* CGameResultsDialog::instance(Poker::cdm::CClientDataModel* model,
                                                 Poker::cc::INotificationFeed* pump)
{
    CGameResultsDialog* dialog = g_gameResults;
    if (dialog == nullptr)
    {
        dialog = new CGameResultsDialog(model, pump);
        dialog->setCloseOnEscape(true);
    }
    const Poker::scl::IWindow* window = dialog->formWindow();
    if (window == nullptr || !window->isValid())
        dialog->createTopLevel(nullptr);
    if (!dialog->isValid())
        return nullptr;
    return dialog;
}

CGameResultsDialog::CGameResultsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
    : CWidgetPokerDialog(model, pump, nullptr, true)
{
    g_gameResults = this;
}

CGameResultsDialog::~CGameResultsDialog()
{
    if (g_gameResults == this)
        g_gameResults = nullptr;
    destroyHostedPanel();
}

CStringUtf8 CGameResultsDialog::getCaptionText() const
{
    return getString("dlg.game-results.caption");
}

void CGameResultsDialog::initDialog()
{
    initDialogReportingErrors([&] { CWidgetPokerDialog::initDialog(); });
}

void CGameResultsDialog::destroyHostedPanel()
{
    m_panel = nullptr;
    if (m_hostedPanel != nullptr)
        destroyPanel(m_hostedPanel);
}

void CGameResultsDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.game-results.caption"));
    destroyHostedPanel();
    // A skin may give the panel a node of its own below the window's; else it reads the window's.
    const bool ownNode = hasSkinNode(kPanelNode, nullptr);
    const CStringUtf8 node = ownNode ? CStringUtf8(kNode) + kPanelNode : CStringUtf8();
    CGameResultsPanel* made = nullptr;
    m_hostedPanel = createPanel(
        this,
        [&]() -> Poker::gui::IPokerPanel* {
            made = new CGameResultsPanel(sink().dataModel(), sink().pump(), this, node);
            return made;
        },
        true, true);
    if (m_hostedPanel == nullptr)
        return;
    m_panel = made;
    m_hostedPanel->panelWindow()->showWindow(true);
}

void CGameResultsDialog::updateCaption()
{
    if (m_panel != nullptr && m_panel->isValid())
        m_panel->updateCaption();
    CWidgetPokerDialog::updateCaption();
}

void CGameResultsDialog::onClose(std::int32_t result)
{
    destroyHostedPanel();
    if (g_gameResults == this)
        g_gameResults = nullptr;
    CWidgetPokerDialog::onClose(result);
}

void CGameResultsDialog::unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const CStringUtf8& id,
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

void CGameResultsDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CGameResultsDialog::onClick", [&] {
        const auto* window = dynamic_cast<const Poker::scl::IWindow*>(button);
        if (window != nullptr && window->controlId() == 0)
            postClose(kClosedByButton);
    });
}

}  // namespace Poker::forms
