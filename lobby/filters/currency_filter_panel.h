#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/poker_dialog_bases.h"
#include "lobby/filters/filter_panel.h"
#include "scl/button.h"
#include "scl/button_group.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

// The row of currency buttons a filter bar embeds: one button per active currency of the room
// that the bar's skin places, ids 77801 on in the order of the fixed money-type list, each
// tagged with its money-type letter. A click switches the attached filter (the tables filter
// before the tournaments filter) to that money type at once, saves it and tells the bar. The bar
// creates the panel on itself, attaches its filter at each refresh and destroys the panel at its
// next set-up or when it closes. Qt Widgets only; GUI thread.
class CCurrencyFilterPanel : public Poker::gui::CWidgetPokerPanel, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kFirstButtonId = 77801;
    static constexpr std::int32_t kLastButtonId = 77901;

    CCurrencyFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         IFilterPanel::FilterChanged onFilterChanged, const zad::base::CStringUtf8& barNode);
    ~CCurrencyFilterPanel() override;

    // The bar's node and "/currency_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    // A failed start-up is shown in an error box and closes the panel with 0.
    void initDialog() override;
    void setupControls() override;

    // Nothing while no filter is attached.
    void onClick(Poker::scl::IButton* button) override;

    // Attach a filter and select the button of its money type; a money type without a button
    // takes the first button's, and the filter is saved with it.
    void setTablesFilter(Poker::utils::TTFilterTables* filter);
    void setTournamentsFilter(Poker::utils::TTFilterTournaments* filter);

    // Makes the buttons again from the currency cache; a rebuild after the set-up lays the
    // panel out again. No button is selected afterwards.
    void buildCurrencyButtons(bool rebuild);
    // Whether the button is a money button; when it is and not yet selected, it is selected and
    // the attached filter takes its money type, is saved and reported.
    bool chooseCurrency(Poker::scl::IButton* button);

    std::size_t buttonCount() const noexcept { return m_buttons.size(); }
    Poker::scl::CWidgetButton* button(std::size_t index) const;
    const Poker::scl::CButtonGroup& group() const noexcept { return m_group; }

protected:
    // 64 and 65 select the attached filter's money type without writing it; 79 rebuilds.
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    Poker::utils::TTFilter* target() const;
    // The index of the first button tagged with the letter, or -1.
    std::int32_t buttonOf(std::int32_t moneyType) const;
    void attach(Poker::utils::TTFilter* filter);

    Poker::utils::TTFilterTables* m_tables = nullptr;
    Poker::utils::TTFilterTournaments* m_tournaments = nullptr;
    IFilterPanel::FilterChanged m_onFilterChanged;
    zad::base::CStringUtf8 m_barNode;
    std::vector<std::unique_ptr<Poker::scl::CWidgetButton>> m_buttons;
    Poker::scl::CButtonGroup m_group;
};

// The money-type letter a button's tag names: its first character, or '_' for no tag.
std::int32_t moneyTypeOfTag(const zad::base::CStringUtf8& tag);

}  // namespace Poker::forms
