#pragma once

// A shown host form on the table test skin and a panel placed in it by the host's framework, as
// the table window places its side panels.

#include <memory>

#include "gui/poker_panel.h"
#include "tests/table/panels/insurance/insurance_test_support.h"

namespace paneltest
{

template <typename HostBase>
std::unique_ptr<insurancetest::HostDialog<HostBase>> shownHost(insurancetest::SkinAccess skin)
{
    auto made = std::make_unique<insurancetest::HostDialog<HostBase>>(skin);
    made->createTopLevel(nullptr);
    made->showWindow(true);
    return made;
}

// `make` returns the panel's interface; null when the framework did not keep the panel.
template <typename Panel, typename Host, typename Make>
Panel* placedPanel(Host& owner, Make make)
{
    Poker::gui::IPokerPanel* made = owner.createPanel(
        &owner, [&]() -> Poker::gui::IPokerPanel* { return dynamic_cast<Poker::gui::IPokerPanel*>(make()); }, false,
        false);
    if (made == nullptr)
        return nullptr;
    made->showPanel();
    return dynamic_cast<Panel*>(made);
}

}  // namespace paneltest
