#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "base/string_utf8.h"
#include "scl/button.h"

class CValueTextConverter;

namespace Poker::scl
{
class IWindow;
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::gui
{
class IPokerDialog;
class IPokerPanel;
class CWidgetPokerPanel;
}  // namespace Poker::gui

namespace Poker::utils
{
class TTFilter;
class TTFilterTables;
class TTFilterTournaments;
class TTFilterSitAngGoTournaments;
}  // namespace Poker::utils

namespace Poker::forms
{

class CCurrencyFilterPanel;

// What the main lobby asks of every filter bar above its lists: the bar edits the filter model
// it is given (not owned: the models are process-wide), offers the game types it is given, says
// which choices it makes itself and reports each change through the callback it was made with.
// Every bar receives the clicks of its own buttons. GUI thread.
class IFilterPanel : public Poker::scl::IButtonEvents
{
public:
    using FilterChanged = std::function<void(Poker::utils::TTFilter*)>;

    explicit IFilterPanel(FilterChanged onFilterChanged);
    ~IFilterPanel() override;

    void onClick(Poker::scl::IButton* button) override = 0;
    // The choices the lobby leaves to the bar when it answers true.
    virtual bool hasStakesSelector() const { return false; }
    virtual bool hasScheduledTypeSelector() const { return false; }
    virtual bool hasSearchField() const { return false; }
    virtual bool hasCurrencySelector() const { return true; }
    // Brings every control of the bar to the state of the filter model.
    virtual void updateFromFilter() = 0;

    // Each stores, then brings the bar up to date.
    void setFilter(Poker::utils::TTFilter* filter);
    void setGameTypes(const std::vector<std::int32_t>* gameTypes);

    Poker::utils::TTFilter* filter() const noexcept { return m_filter; }
    const std::vector<std::int32_t>* gameTypes() const noexcept { return m_gameTypes; }
    // The model as that kind, or null when it is another kind or none.
    Poker::utils::TTFilterTables* tablesFilter() const;
    Poker::utils::TTFilterTournaments* tournamentsFilter() const;
    Poker::utils::TTFilterSitAngGoTournaments* sitAndGoFilter() const;
    bool isTablesFilter() const { return tablesFilter() != nullptr; }
    bool isTournamentsFilter() const { return tournamentsFilter() != nullptr; }

protected:
    // Sets the model's advanced flag from its criteria, saves it and reports it; no model, nothing.
    void saveAndReportFilter(Poker::utils::TTFilter* model);

    FilterChanged m_onFilterChanged;

private:
    Poker::utils::TTFilter* m_filter = nullptr;
    const std::vector<std::int32_t>* m_gameTypes = nullptr;
};

// Caption texts of the bars' buttons: the pieces of the values in ascending order, the
// separator between two pieces once the text has begun; an empty set gives an empty text.
zad::base::CStringUtf8 joinNumbers(const std::set<std::uint32_t>& values, const zad::base::CStringUtf8& separator);
template <typename T>
zad::base::CStringUtf8 joinMappedTexts(const std::set<T>& values,
                                       const std::function<zad::base::CStringUtf8(T)>& toText,
                                       const zad::base::CStringUtf8& separator)
{
    zad::base::CStringUtf8 result;
    for (const T& value : values)
    {
        const zad::base::CStringUtf8 piece = toText ? toText(value) : zad::base::CStringUtf8();
        result = result.empty() ? piece : result + separator + piece;
    }
    return result;
}
// Each value's text is the text of the converter's item for it; a value the converter does not
// know gives an empty piece.
zad::base::CStringUtf8 joinConverterTexts(const std::set<std::int32_t>& values, const CValueTextConverter& converter,
                                          const zad::base::CStringUtf8& separator);

// Whether a plain bar chooses its currency through the pop-up list behind its currency button:
// the skin has "/currency_filter_alternate_panel" ("_xphone" on phones) and the bar's node has
// both "/lbl_currencies" and "/btn_currencies". Otherwise it embeds a row of currency buttons.
bool useAlternateCurrencyPanel(Poker::gui::IPokerDialog& bar);
// A plain bar's answer to hasCurrencySelector: with the pop-up list, whether the currency
// button's window exists; else whether the embedded currency panel exists.
bool currencySelectorShown(bool alternatePanel, const Poker::scl::IWindow* currencyButton, bool embeddedPanelExists);

// What the plain bars (the cash-table and tournament bars and the bars built on them) share:
// their labels, buttons and check boxes, their currency choice and the pop-ups they open.
// A label (static, no id), a button (no text) or a check box of the bar, each where its node
// below the bar's node exists; `always` skins the button whatever the skin says, and
// `textOnlyWhenHeld` leaves the box's text empty where the texts lack `key`.
void applyBarLabel(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetStatic& label, const char* name,
                   const char* key);
void applyBarButton(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetButton& button, const char* name,
                    std::uint32_t style, bool always);
void applyBarCheckBox(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetCheckBox& box, const char* name,
                      std::uint32_t style, const char* key, bool textOnlyWhenHeld);
// The bar's currency choice made again: with the pop-up list its label and button, else the row
// of currency buttons embedded where the bar's node has "/currency_filter_panel" (or "_xphone"),
// shown and reporting through `onFilterChanged`. `currencyPanel` holds that row (the old one is
// destroyed first).
void setupBarCurrencyChoice(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& currencyPanel,
                            Poker::scl::CWidgetStatic& label, Poker::scl::CWidgetButton& button,
                            std::uint32_t buttonStyle, const IFilterPanel::FilterChanged& onFilterChanged);
// The embedded currency row while it lives, else null.
CCurrencyFilterPanel* liveCurrencyPanel(Poker::gui::IPokerPanel* currencyPanel);
// Shows or hides the embedded currency row with the bar.
void matchCurrencyPanelVisibility(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel* currencyPanel);
// True when `dialog` is the open pop-up's: the pop-up is then forgotten, it is going.
bool takeClosedPopup(const Poker::gui::IPokerDialog* dialog, Poker::gui::IPokerPanel*& popup);
// The window the bar stands in lost activation to another window of the client while no modal
// window is up (CTablesFilterPanel::activeWindows): the open pop-up closes.
void closePopupOnDeactivation(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel* popup);
// Destroys the open pop-up and the embedded currency row; on the bar's close, guarded and logged
// as `where`.
void destroyBarPanels(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& popup,
                      Poker::gui::IPokerPanel*& currencyPanel);
void closeBarPanels(const char* where, Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& popup,
                    Poker::gui::IPokerPanel*& currencyPanel);

// The part of a combined bar's node that names its remembered state: what follows the last "/",
// cut at its first "_" and then at its first "-", with "/" in front ("/tables_filter_combined_panel"
// and its "_xphone" twin give "/tables").
zad::base::CStringUtf8 filtersVisibilitySuffix(const zad::base::CStringUtf8& skinNode);
// "Lobby/FiltersVisibility" followed by that suffix.
zad::base::CStringUtf8 filtersVisibilityKey(const zad::base::CStringUtf8& skinNode);

}  // namespace Poker::forms
