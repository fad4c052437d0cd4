#pragma once

#include <cstdint>

#include "base/string_utf8.h"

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
class IPokerPanel;
}

namespace Poker::forms
{

// A skinned panel that hosts one other panel, its content, and lets the content scroll when it
// is larger than the container. The private table dialog hosts its creation panel in one; owners
// that have no panel of their own get a default content panel (node + "/content_panel" when the
// skin has it, else the container's node) and create their rows inside it. The container owns
// its content and is deleted by its owner (destroyPanel), never by its own close.
// GUI thread only; the window parts are in scrollable_content_container_panel_impl.h.
class IScrollableContentContainerPanel
{
public:
    // Kind 0 makes the Qt Widgets container, kind 1 the Qt Quick one, any other kind null. The
    // caller places it with its createPanel (the container's node is `nodeName` as given).
    static IScrollableContentContainerPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            const zad::base::CStringUtf8& nodeName);

    explicit IScrollableContentContainerPanel(const zad::base::CStringUtf8& nodeName) : m_nodeName(nodeName) {}
    virtual ~IScrollableContentContainerPanel() = default;
    IScrollableContentContainerPanel(const IScrollableContentContainerPanel&) = delete;
    IScrollableContentContainerPanel& operator=(const IScrollableContentContainerPanel&) = delete;

    const zad::base::CStringUtf8& nodeName() const noexcept { return m_nodeName; }
    // The hosted panel, or null; owner code creates its rows inside it.
    Poker::gui::IPokerPanel* contentPanel() const noexcept { return m_contentPanel; }
    // Hosts a panel the owner made: the current one is destroyed first (unless it is the same),
    // a panel of another parent moves to the container's origin; null only removes the content.
    virtual void setContentPanel(Poker::gui::IPokerPanel* panel) = 0;

protected:
    zad::base::CStringUtf8 m_nodeName;
    Poker::gui::IPokerPanel* m_contentPanel = nullptr;
};

}  // namespace Poker::forms
