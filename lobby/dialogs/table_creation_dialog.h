#pragma once

#include <cstdint>
#include <memory>

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class IButton;
}

namespace Poker::forms
{

class IScrollableContentContainerPanel;
class ITableCreationPanelBase;

// The window in which the private table form is shown ("/createtabledialog", "_xphone" on
// phones). The application helper creates it with the lobby's game type, runs it modally over the
// lobby and deletes it. It places the form (inside a scrollable container when the skin has
// "/panel-area"), hands its Create button to the form and closes with 7 when the form has created
// a table, with 0 on Cancel or back; a close with 1 from anywhere submits the form instead.
// GUI thread only; the window classes are in table_creation_dialog_impl.h.
class ITableCreationDialog
{
public:
    // The Qt Widgets dialog; a node that asks for Qt Quick gets it too (the form inside is a
    // Widgets panel, which a Qt Quick window cannot hold). `reserved` is not used. Owned by the
    // caller; deleting it through this interface deletes the window.
    static ITableCreationDialog* createInstance(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                                std::int32_t gameType, std::int32_t reserved);

    explicit ITableCreationDialog(std::int32_t gameType) : m_gameType(gameType) {}
    virtual ~ITableCreationDialog();
    ITableCreationDialog(const ITableCreationDialog&) = delete;
    ITableCreationDialog& operator=(const ITableCreationDialog&) = delete;

    std::int32_t gameType() const noexcept { return m_gameType; }
    bool panelOwned() const noexcept { return m_panelOwned; }
    IScrollableContentContainerPanel* containerPanel() const noexcept { return m_containerPanel; }
    ITableCreationPanelBase* creationPanel() const noexcept { return m_creationPanel; }
    Poker::scl::IButton* createButton() const noexcept { return m_createButton.get(); }
    Poker::scl::IButton* cancelButton() const noexcept { return m_cancelButton.get(); }

protected:
    std::int32_t m_gameType = 0;
    bool m_panelOwned = true;
    IScrollableContentContainerPanel* m_containerPanel = nullptr;
    ITableCreationPanelBase* m_creationPanel = nullptr;
    std::unique_ptr<Poker::scl::IButton> m_createButton;
    std::unique_ptr<Poker::scl::IButton> m_cancelButton;
};

}  // namespace Poker::forms
