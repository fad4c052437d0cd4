#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "scl/button.h"
#include "scl/window.h"
#include "tournaments/dialogs/my_tournaments_panel_base.h"

namespace Poker::forms
{

// What the three dialog shells of the player's tournament lists share: the hosted panel, the
// shell's node and the close codes its click handler posts. The interfaces of the shells derive
// from it; the process-wide pointer of each shell kind is its interface's.
class CTournamentsPanelHost : public Poker::scl::IButtonEvents, public Poker::gui::CPokerDialogsHolder
{
public:
    ~CTournamentsPanelHost() override = default;
    // The hosted panel, or null (before set-up, or when it could not be made).
    CMyTournamentsPanelBase* panel() const noexcept { return m_panel; }

protected:
    Poker::gui::IPokerPanel* m_hostedPanel = nullptr;
    CMyTournamentsPanelBase* m_panel = nullptr;
    zad::base::CStringUtf8 m_node;
};

// A top-level Qt Widgets dialog around one panel of the player's tournaments: the panel is made
// on the shell's node followed by `panelChild` when the skin has that node, else on the shell's
// node itself. The panel decides about closing; a shell whose panel could not be made closes
// freely, so that the player is never left with a window that cannot go. GUI thread.
template <class Host>
class CTournamentsPanelShell : public Poker::gui::CWidgetPokerDialog, public Host
{
public:
    using PanelMaker = std::function<CMyTournamentsPanelBase*(const zad::base::CStringUtf8& panelNode)>;

    CTournamentsPanelShell(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                           const char* defaultNode, const char* panelChild, std::initializer_list<std::int32_t> closeIds)
        : CWidgetPokerDialog(model, pump, holder, true),
          m_defaultNode(defaultNode),
          m_panelChild(panelChild),
          m_closeIds(closeIds)
    {
        Host::m_node = node;
        setCloseOnEscape(true);
    }
    ~CTournamentsPanelShell() override { destroyHostedPanel(); }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return Host::m_node.empty() ? zad::base::CStringUtf8(m_defaultNode) : Host::m_node;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void initDialog() override
    {
        initDialogReportingErrors([&] { CWidgetPokerDialog::initDialog(); });
    }
    void setupControls() override
    {
        CWidgetPokerDialog::setupControls();
        destroyHostedPanel();
        const zad::base::CStringUtf8 own = getSkinNodeName();
        const zad::base::CStringUtf8 child = own + m_panelChild;
        const zad::base::CStringUtf8 panelNode = getResLoader().hasNode(child) ? child : own;
        CMyTournamentsPanelBase* made = nullptr;
        Host::m_hostedPanel = createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                made = makePanel(panelNode);
                return made;
            },
            true, true);
        if (Host::m_hostedPanel == nullptr)
            return;
        Host::m_panel = made;
        Host::m_hostedPanel->panelWindow()->showWindow(true);
        setText(made->text());
    }
    bool canClose(std::int32_t result) override
    {
        bool allowed = true;
        zad::base::callGuarded("CTournamentsPanelShell::canClose", [&] {
            if (Host::m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(Host::m_hostedPanel))
                allowed = Host::m_panel->canClose(result);
        });
        return allowed;
    }
    void onClose(std::int32_t result) override
    {
        destroyHostedPanel();
        CWidgetPokerDialog::onClose(result);
    }
    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CTournamentsPanelShell::onClick", [&] {
            Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
            if (window == nullptr)
                return;
            for (const std::int32_t id : m_closeIds)
            {
                if (window->controlId() == id)
                {
                    postClose(id);
                    return;
                }
            }
        });
    }
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override
    {
        // The panel went away on its own (its start-up failed): the shell goes with it.
        if (Host::m_hostedPanel != nullptr && Poker::gui::IPokerPanel::isAlive(Host::m_hostedPanel) &&
            dialog == Host::m_hostedPanel->panelDialog())
        {
            Host::m_hostedPanel = nullptr;
            Host::m_panel = nullptr;
            postClose(0);
        }
        Poker::gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
    }

protected:
    virtual CMyTournamentsPanelBase* makePanel(const zad::base::CStringUtf8& panelNode) = 0;

    void destroyHostedPanel()
    {
        Host::m_panel = nullptr;
        if (Host::m_hostedPanel != nullptr)
            destroyPanel(Host::m_hostedPanel);
    }

private:
    const char* m_defaultNode;
    const char* m_panelChild;
    std::vector<std::int32_t> m_closeIds;
};

}  // namespace Poker::forms
