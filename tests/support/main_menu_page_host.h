#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/shell/main_menu_panel.h"

namespace zad::test
{

// A top-level window on the main menu's node holding one page of the menu, for the walks and the
// gallery: the page goes with its host, before the program's web profile (its banner is a web
// page). B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog; the caller creates
// the host's window, then places the page.
template <typename B>
class MainMenuPageHost : public B
{
public:
    MainMenuPageHost() : B(nullptr, nullptr, nullptr, false) { B::setAutoDelete(false); }
    ~MainMenuPageHost() override
    {
        if (page != nullptr && Poker::gui::IPokerPanel::isAlive(page))
            B::destroyPanel(page);
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/mainmenu"; }
    zad::base::CStringUtf8 getDialogId() const override { return "/mainmenu"; }

    // Places and shows the page of the back end `kind` over the model; false when none was made.
    bool placePage(std::int32_t kind, Poker::cdm::CClientDataModel* model, std::int32_t number,
                   const zad::base::CStringUtf8& node = zad::base::CStringUtf8())
    {
        page = B::createPanel(
            this,
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(Poker::forms::IMainMenuPanel::createInstance(
                    kind, model, nullptr, Poker::forms::IMainMenuPanel::MenuPage(number), nullptr, node));
            },
            false, false);
        if (page == nullptr)
            return false;
        page->panelWindow()->showWindow(true);
        return true;
    }

    Poker::gui::IPokerPanel* page = nullptr;
};

}  // namespace zad::test
