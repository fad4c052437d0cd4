#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "scl/button.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

// The Replay button inside the "control" cell of a hand-history list row (Qt Widgets), one per
// game id. A click never acts at once: the owner's callback runs with the game id on the
// panel's deferred-call turn, and looks the hand up again (it may have left the list). Built by
// CHandHistoryPanel, registered with its dialogs holder as "<node>_<game id>". GUI thread.
class CHandHistoryCashTablesListItemBuiltInPanel : public Poker::gui::CWidgetPokerPanel,
                                                  public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kReplayId = 10801;
    static constexpr const char* kNode = "/hand_history_cash_tables_list_builtin_panel";
    static constexpr const char* kPhoneNode = "/hand_history_cash_tables_list_builtin_panel_xphone";

    CHandHistoryCashTablesListItemBuiltInPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                               Poker::gui::CPokerDialogsHolder* holder,
                                               const zad::base::CStringUtf8& nodeName, std::uint32_t value,
                                               std::function<void(std::uint32_t)> onReplay);
    ~CHandHistoryCashTablesListItemBuiltInPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override;
    // The owning holder's flag word is 0 while the panel is built from the skin.
    void initDialog() override;
    void setupControls() override;
    void onClick(Poker::scl::IButton* button) override;

    std::uint32_t value() const noexcept { return m_value; }
    Poker::scl::CWidgetButton* replayButton() const noexcept { return m_btnReplay.get(); }

private:
    zad::base::CStringUtf8 m_nodeName;
    std::uint32_t m_value;
    std::function<void(std::uint32_t)> m_onReplay;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnReplay;
};

}  // namespace Poker::forms
