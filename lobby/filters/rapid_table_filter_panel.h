#pragma once

#include <memory>

#include "lobby/filters/tables_filter_panel.h"

namespace Poker::forms
{

// The filter bar above the rapid (fast-fold) table list: the cash-table bar's blinds, buy-in and
// currency choices and hide boxes, with a game-type button (its pop-up the game-type check
// boxes) in place of the players button and without the hide-play-money box, whatever the skin
// has. Its currency list is of kind 1. A tick is saved and reported to the lobby but posts
// nothing, and the bar follows no notification. Qt Widgets only; GUI thread.
class CRapidTableFilterPanel : public CTablesFilterPanel
{
public:
    CRapidTableFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                           FilterChanged onFilterChanged);
    ~CRapidTableFilterPanel() override;

    // "/rapid_tables_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void onClick(Poker::scl::IButton* button) override;

    // The selected game types' converter texts in code order, the "any" text for none, no template.
    zad::base::CStringUtf8 gameTypeButtonCaption() const;
    Poker::scl::CWidgetButton* gameTypeButton() const noexcept { return m_gameType.get(); }

protected:
    void renewCaptions() override;

private:
    std::unique_ptr<Poker::scl::CWidgetButton> m_gameType;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_gameTypeLabel;
};

}  // namespace Poker::forms
