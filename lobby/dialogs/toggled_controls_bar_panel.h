#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"
#include "scl/position.h"

namespace Poker::scl
{
class CWidgetButton;
class IControl;
}

namespace Poker::forms
{

// The main lobby's more/less games bar: it holds two sets of controls that the lobby hands
// over, the set shown while the bar is collapsed and the set shown while it is expanded. More
// switches to the expanded set and Less back, sliding the leaving controls out and the arriving
// ones in; the lobby switches without sliding when a selected game's button lies in the hidden
// set. The controls stay the lobby's. The bar is collapsed exactly while More is shown; a bar
// without controls in the expanded set neither shows More by itself nor expands.
// Qt Widgets only; GUI thread only.
class CToggledControlsBarPanel : public Poker::gui::CWidgetPokerPanel, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kMoreId = 10801;
    static constexpr std::int32_t kLessId = 10802;
    static constexpr std::uint32_t kButtonStyle = 73;
    // View-stack edges: 1 the left, 2 the right.
    static constexpr std::int32_t kLeftEdge = 1;
    static constexpr std::int32_t kRightEdge = 2;

    CToggledControlsBarPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             const zad::base::CStringUtf8& node);
    ~CToggledControlsBarPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    zad::base::CStringUtf8 getDialogId() const override { return m_node; }
    void initDialog() override;
    void setupControls() override;

    // Takes the control into the bar's window at the same place on screen and into one set.
    void addControl(Poker::scl::IControl* control, bool shownWhenCollapsed);
    void expand(bool animated);
    void collapse(bool animated);
    bool isCollapsed() const;
    bool isInCollapsedSet(const Poker::scl::IControl* control) const;
    bool isInExpandedSet(const Poker::scl::IControl* control) const;
    // Forgets the controls; they stay where and as they are.
    void clearControls() { m_entries.clear(); }

    void onClick(Poker::scl::IButton* button) override;
    // A view finished sliding out: it goes back to its place, ready for the next slide in.
    void viewDidDisappear(Poker::scl::CViewStackController* controller, Poker::scl::IWindow* view,
                          bool animated) override;

    Poker::scl::CWidgetButton* moreButton() const noexcept { return m_more.get(); }
    Poker::scl::CWidgetButton* lessButton() const noexcept { return m_less.get(); }
    // The switch's animator while one runs.
    Poker::scl::CViewStackController* switchAnimator() const noexcept { return m_collapseAnimator.get(); }

private:
    struct CEntry
    {
        Poker::scl::IControl* control;
        bool shownWhenCollapsed;
        Poker::scl::CPosition position;
    };

    // Shows (or hides) the controls of one set, More and Less at once.
    void switchAtOnce(bool expanded);
    void slide(bool expanding);
    // Whether any control waits in the expanded set.
    bool hasExpandedSet() const;
    bool switching() const;

    zad::base::CStringUtf8 m_node;
    std::vector<CEntry> m_entries;
    Poker::scl::CPosition m_morePosition;
    Poker::scl::CPosition m_lessPosition;
    std::unique_ptr<Poker::scl::CWidgetButton> m_more;
    std::unique_ptr<Poker::scl::CWidgetButton> m_less;
};

}  // namespace Poker::forms
