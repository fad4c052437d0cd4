/*
 * Implements the scrollable container once, as a template over the back end's panel class,
 * together with the bare panel it hosts when no other content was set. setupControls creates that
 * default content or applies the skin's properties to content set beforehand, and setContentPanel
 * swaps it at any time. Placing, closing and the saving and restoring of visibility are passed on
 * to the content after a check that it is still there. Closing the container only closes the
 * content's form; the content itself is destroyed by setContentPanel or the destructor.
 */
#pragma once

#include <cstdint>
#include <deque>

#include "base/exception.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/scrollable_content_container_panel.h"

namespace Poker::forms
{

namespace scrollable
{
// Whether the window is there and alive.
inline bool windowValid(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}
inline bool panelValid(Poker::gui::IPokerPanel* panel)
{
    // The order matters: isAlive is asked about the pointer before any method is called through
    // it.
    return panel != nullptr && Poker::gui::IPokerPanel::isAlive(panel) && windowValid(panel->panelWindow());
}
}  // namespace scrollable

// The default content of a container: a bare panel built from the container's
// "/content_panel" node when the skin has it, else from the container's own node.
template <typename B>
class CContentPanel : public B
{
public:
    CContentPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                  Poker::gui::IPokerPanel* container, const zad::base::CStringUtf8& containerNode)
        : B(model, pump, nullptr, true), m_container(container), m_containerNode(containerNode)
    {
        // The container destroys this panel itself, so a close must not delete it.
        B::setAutoDelete(false);
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        // For a container node "/box" this looks for "/box/content_panel" and falls back to
        // "/box". The lookup is repeated on each call.
        const zad::base::CStringUtf8 own = m_containerNode + "/content_panel";
        auto* self = const_cast<CContentPanel*>(this);
        return self->getResLoader().hasNode(own) ? own : m_containerNode;
    }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    Poker::gui::IPokerPanel* container() const noexcept { return m_container; }

private:
    // A plain back pointer that this class neither owns nor dereferences.
    Poker::gui::IPokerPanel* m_container;
    zad::base::CStringUtf8 m_containerNode;
};

// The container on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CScrollableContentContainerPanelImpl : public B, public IScrollableContentContainerPanel
{
public:
    CScrollableContentContainerPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         const zad::base::CStringUtf8& nodeName)
        : B(model, pump, nullptr, true), IScrollableContentContainerPanel(nodeName)
    {
        B::setAutoDelete(false);
    }
    // The body runs before B's destructor, so the content goes while the container's panel part
    // still exists.
    ~CScrollableContentContainerPanelImpl() override { B::destroyPanel(m_contentPanel); }

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_nodeName; }
    zad::base::CStringUtf8 getDialogId() const override { return m_nodeName; }

    void setupControls() override
    {
        B::setupControls();
        // Content handed over before the container's window was built is kept; a missing or dead
        // one is replaced by the default panel.
        if (m_contentPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(m_contentPanel))
        {
            // Cleared first, so that an exception from createPanel leaves null in the member and
            // not a dead pointer for the destructor to destroy.
            m_contentPanel = nullptr;
            m_contentPanel = B::createPanel(
                this,
                [this]() -> Poker::gui::IPokerPanel* {
                    // The content must use the same back end as the container that hosts it.
                    const std::int32_t kind = static_cast<std::int32_t>(B::kind());
                    if (kind == 0)
                        return new CContentPanel<Poker::gui::CWidgetPokerPanel>(
                            B::sink().dataModel(), B::sink().pump(), this, m_nodeName);
                    if (kind == 1)
                        return new CContentPanel<Poker::gui::CQuickPokerPanel>(
                            B::sink().dataModel(), B::sink().pump(), this, m_nodeName);
                    return nullptr;
                },
                false, true);
            if (m_contentPanel == nullptr)
                throw zad::base::xml::EXmlException(m_nodeName + "Error loading content panel!");
        }
        else
        {
            try
            {
                B::getResLoader().applyPanelProperties(this, -1, 0, *m_contentPanel);
            }
            catch (const zad::base::xml::EXmlException&)
            {
                // The form is closed before the error goes on; the panel object stays in the
                // member for the destructor.
                if (scrollable::panelValid(m_contentPanel))
                    m_contentPanel->panelForm()->close(-1);
                throw;
            }
        }
        if (scrollable::panelValid(m_contentPanel))
            m_contentPanel->panelWindow()->showWindow(true);
    }

    void setContentPanel(Poker::gui::IPokerPanel* panel) override
    {
        // Without this test, setting the current panel again would destroy it and then keep the
        // dead pointer.
        if (panel == m_contentPanel)
            return;
        B::destroyPanel(m_contentPanel);
        // Stored even if the container has no window yet: setupControls finds it later and
        // finishes the hosting.
        m_contentPanel = panel;
        if (panel == nullptr || !B::isValid() || !scrollable::panelValid(panel))
            return;
        Poker::scl::IWindow* window = panel->panelWindow();
        if (window->parentWindow(false) != static_cast<Poker::scl::IWindow*>(this))
        {
            // The left-top corner lands on the container's origin; size and anchors stay.
            Poker::scl::CPosition moved = panel->currentPosition;
            // Subtracting the edge, not writing 0, also works when x is not the left edge itself:
            // x 50 with left() 40 becomes 10.
            moved.x -= moved.left();
            moved.y -= moved.top();
            window->setParentWindow(this);
            panel->setPosition(moved);
        }
        panel->panelForm()->checkForScrollable(true);
        window->showWindow(true);
    }

    void onPlaced() override
    {
        B::onPlaced();
        // Scroll bars follow the container's new size.
        if (scrollable::panelValid(m_contentPanel))
            m_contentPanel->panelForm()->checkForScrollable(true);
    }

    void onClose(std::int32_t result) override
    {
        if (scrollable::panelValid(m_contentPanel))
            m_contentPanel->panelForm()->close(-1);
        B::onClose(result);
    }

    // The content's states follow the container's own entry: a flag whether the content pushed,
    // then the content's entries (themselves nested when the content is a container).
    void pushVisibility(std::deque<bool>& list) override
    {
        // If container and content add one entry each, a shown container with hidden content gives
        // true, true, false. popVisibility must take entries in this same order.
        B::pushVisibility(list);
        const bool nested = scrollable::panelValid(m_contentPanel);
        list.push_back(nested);
        if (nested)
            m_contentPanel->pushVisibility(list);
    }
    void popVisibility(std::deque<bool>& list) override
    {
        B::popVisibility(list);
        // A list that ends here carries no flag for the content, which then keeps its state.
        if (list.empty())
            return;
        const bool nested = list.front();
        list.pop_front();
        if (!nested)
            return;
        // When the content has gone since the push, one entry is taken off in its place.
        if (m_contentPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_contentPanel))
            m_contentPanel->popVisibility(list);
        else if (!list.empty())
            list.pop_front();
    }
};

}  // namespace Poker::forms
