#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "lobby/filters/check_box_filter_panels.h"
#include "protocol/records/currency_info.h"

namespace Poker::forms
{

// One row of the pop-up currency list: a money-type letter and its currency ('_' and an empty
// record for the row of any money type).
using CurrencyRow = std::pair<std::int32_t, Poker::CCurrencyInfo>;

// The order of the rows: the other currencies by descending name (bytes unsigned), then the
// room's default currency, then the player's, then the row of any money type last. '_' for the
// player's or the default money type means there is none. A strict weak order whatever the rows
// hold: rows of one rank and one name go by letter, rows of one letter by name.
bool currencyRowBefore(const CurrencyRow& x, const CurrencyRow& y, std::int32_t playerMoneyType,
                       std::int32_t defaultMoneyType);
void sortCurrencyRows(std::vector<CurrencyRow>& rows, std::int32_t playerMoneyType, std::int32_t defaultMoneyType);

// The pop-up list behind a bar's currency button: one radio box per currency that the tables
// (list kinds 0 and 1) or the tournaments (2 and 3) the client knows are played in, and a row
// for any money type. A choice writes the bar's filter, saves it and closes the list; the bar
// reports the change when the list leaves its dialogs holder. Closed like the check-box pop-ups
// by its close button or a press outside its background. Qt Widgets only; GUI thread.
class CCurrencyFilterAlternatePanel : public CCheckBoxFilterPanel
{
public:
    CCurrencyFilterAlternatePanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  Poker::gui::CPokerDialogsHolder* holder, Poker::utils::TTFilter* filter,
                                  const zad::base::CStringUtf8& caption, std::int32_t listKind);
    ~CCurrencyFilterAlternatePanel() override;

    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // The rows as the last set-up ordered them.
    const std::vector<CurrencyRow>& rows() const noexcept { return m_rows; }
    std::size_t boxCount() const noexcept { return m_boxes.size(); }
    Poker::scl::CWidgetCheckBox* box(std::size_t index) const;
    std::int32_t listKind() const noexcept { return m_listKind; }

    // Fills the rows from the caches and orders them.
    void collectCurrencies();

protected:
    zad::base::CStringUtf8 baseNode() const override { return "/currency_filter_alternate_panel"; }
    void setupStatics() override;
    void setupBoxes() override;

private:
    void addCurrencyCheckBox(std::size_t number, const CurrencyRow& row);

    Poker::utils::TTFilter* m_filter;
    std::int32_t m_listKind;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_sliding;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_notSliding;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_row;
    std::vector<CurrencyRow> m_rows;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_boxes;
};

}  // namespace Poker::forms
