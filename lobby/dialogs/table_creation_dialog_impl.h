/*
 * Hosts the table form in a dialog window. Each control set-up discards the earlier panels, builds
 * a new form and puts it either straight into the dialog or, when the skin names a panel area,
 * into a scrollable container. Create, Cancel, back and close requests all end in one of two
 * paths: submitting the form, which leaves the dialog open, or closing with 0. m_panelOwned tells
 * which panel the dialog must destroy itself, and removePanels follows it before a new set-up, on
 * close and in the destructor.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/scrollable_content_container_panel.h"
#include "lobby/dialogs/table_creation_desktop_panel.h"
#include "lobby/dialogs/table_creation_dialog.h"
#include "scl/button.h"

namespace Poker::forms
{

// The private table dialog on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog. The form inside is the Qt Widgets panel on both.
template <typename B>
class CTableCreationDialogImpl : public B, public ITableCreationDialog, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCreateId = 1;
    static constexpr std::int32_t kCancelId = 0;
    static constexpr std::uint32_t kButtonStyle = 11;

    CTableCreationDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             std::int32_t gameType)
        : B(model, pump, nullptr, true), ITableCreationDialog(gameType)
    {
        // The opener owns the dialog and deletes it through the interface.
        B::setAutoDelete(false);
        // The back end's kind selects the button implementation, and the dialog passes itself as
        // the events receiver, so both buttons report to onClick below.
        const auto kind = static_cast<std::int32_t>(B::kind());
        auto* events = static_cast<Poker::scl::IButtonEvents*>(this);
        m_createButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
        m_cancelButton.reset(Poker::scl::IButton::createInstance(kind, events, false, false));
    }
    // The panels go here because destroyPanel belongs to B, which is still whole while this body
    // runs. After onClose the pointers are already null and the call does nothing.
    ~CTableCreationDialogImpl() override { removePanels(); }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return Poker::cc::isPhoneIdiom() ? zad::base::CStringUtf8("/createtabledialog_xphone")
                                         : zad::base::CStringUtf8("/createtabledialog");
    }
    zad::base::CStringUtf8 getDialogId() const override { return "/createtabledialog"; }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.modify-table.caption"); }

    void initDialog() override
    {
        // The qualified B:: call keeps the lambda from entering this override again.
        this->initDialogReportingErrors([this] { B::initDialog(); });
    }

    void setupControls() override
    {
        B::setupControls();
        // Panels of an earlier set-up must go first, since the assignments below overwrite the
        // only pointers to them.
        removePanels();
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        auto* panel = new CTableCreationDesktopPanel(B::sink().dataModel(), B::sink().pump(), this, m_gameType);
        m_creationPanel = panel;
        m_panelOwned = true;
        if (loader.hasNode(node + "/panel-area"))
        {
            // From here on the container counts as the holder, so removePanels destroys the
            // container alone.
            m_panelOwned = false;
            const zad::base::CStringUtf8 area = node + "/panel-area";
            // Captured by reference, so that after createPanel returns it still tells whether a
            // container was made at all, which decides who has to delete the form.
            IScrollableContentContainerPanel* made = nullptr;
            Poker::gui::IPokerPanel* container = B::createPanel(
                this,
                [&]() -> Poker::gui::IPokerPanel* {
                    made = IScrollableContentContainerPanel::createInstance(
                        static_cast<std::int32_t>(B::kind()), B::sink().dataModel(), B::sink().pump(), area);
                    if (made == nullptr)
                        return nullptr;
                    made->setContentPanel(panel);
                    return dynamic_cast<Poker::gui::IPokerPanel*>(made);
                },
                false, true);
            if (container == nullptr)
            {
                // The creation panel went with the failed container, or was never taken.
                if (made == nullptr && Poker::gui::IPokerPanel::isAlive(panel))
                    delete panel;
                // With both pointers null, livePanel returns null and a later Create click does
                // nothing.
                m_creationPanel = nullptr;
                m_containerPanel = nullptr;
            }
            else
            {
                m_containerPanel = made;
                container->panelWindow()->showWindow(true);
            }
        }
        else
        {
            loader.applyPanelProperties(this, -1, 0, *panel);
            panel->checkForScrollable(false);
            panel->showWindow(true);
        }
        // The id given here is what onClick compares. A skin without the node simply leaves the
        // button out of the dialog.
        if (loader.hasNode(node + "/btn-create"))
            loader.applyButtonProperties(this, kCreateId, node + "/btn-create", kButtonStyle,
                                         B::getString("dlg.modify-table.btn-create"), *m_createButton,
                                         zad::base::CStringUtf8(), true);
        if (loader.hasNode(node + "/btn-cancel"))
            loader.applyButtonProperties(this, kCancelId, node + "/btn-cancel", kButtonStyle,
                                         B::getString("dlg.modify-table.btn-close"), *m_cancelButton,
                                         zad::base::CStringUtf8(), true);
        B::setText(getCaptionText());
    }

    // A close with 1, from the Create button or anywhere else, submits the form and closes nothing.
    bool canClose(std::int32_t result) override
    {
        // Any other result, such as 0 from Cancel, is left to the back end to allow or refuse.
        if (result != kCreateId)
            return B::canClose(result);
        zad::base::callGuarded("CTableCreationDialog::canClose", [&] {
            if (auto* panel = livePanel())
                panel->onClick(m_createButton.get());
        });
        // The answer is false even when no live panel took the click, so a close with 1 never goes
        // through.
        return false;
    }

    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("CTableCreationDialog::onClose", [&] { removePanels(); });
        B::onClose(result);
    }

    bool onBackRequested() override
    {
        cancel();
        return true;
    }

    void onClick(Poker::scl::IButton* button) override
    {
        zad::base::callGuarded("CTableCreationDialog::onClick", [&] {
            // The control id is read through the window interface; a button without one is
            // ignored.
            auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
            if (window == nullptr)
                return;
            // Create calls canClose for its effect and drops the answer, so the button and a close
            // with 1 share one way to submit.
            if (window->controlId() == kCreateId)
                canClose(kCreateId);
            else if (window->controlId() == kCancelId)
                cancel();
        });
    }

private:
    void cancel()
    {
        // A modal dialog has to leave its modal loop with the result; otherwise the close is only
        // posted.
        if (B::isValid() && B::isModal())
            B::endModal(kCancelId);
        else
            B::postClose(kCancelId);
    }
    // The creation panel while it lives.
    ITableCreationPanelBase* livePanel() const
    {
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(m_creationPanel);
        return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) ? m_creationPanel : nullptr;
    }
    // The creation panel when the dialog holds it, then the container (which holds it otherwise).
    void removePanels()
    {
        if (m_panelOwned && m_creationPanel != nullptr)
        {
            auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(m_creationPanel);
            B::destroyPanel(panel);
        }
        // When the container holds the form, only the pointer is dropped here: destroying the form
        // as well would delete it twice.
        m_creationPanel = nullptr;
        if (m_containerPanel != nullptr)
        {
            auto* container = dynamic_cast<Poker::gui::IPokerPanel*>(m_containerPanel);
            B::destroyPanel(container);
        }
        m_containerPanel = nullptr;
        // Back to the starting state, which makes a second call harmless.
        m_panelOwned = true;
    }
};

}  // namespace Poker::forms
