/*
 * Holds what every filter bar shares: its link to the filter model, and the helpers the plain bars
 * use to skin their controls, choose a currency selector, run pop-ups and name their remembered
 * state. A model or game-type list comes in through a setter and ends in the bar's own
 * updateFromFilter; an edit goes out through saveAndReportFilter. The free functions keep no
 * state: the bar passes in its pop-up and currency panel pointers, by reference where a helper may
 * replace them. Skin nodes decide which controls appear, and a panel pointer is tested for life
 * before it is used.
 */
#include "lobby/filters/filter_panel.h"

#include <string>
#include <utility>

#include <QWidget>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converter.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "lobby/filters/currency_filter_panel.h"
#include "lobby/filters/tables_filter_panel.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "scl/window.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

namespace
{
bool barWindowExists(const Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}
}  // namespace

IFilterPanel::IFilterPanel(FilterChanged onFilterChanged) : m_onFilterChanged(std::move(onFilterChanged)) {}

IFilterPanel::~IFilterPanel() = default;

void IFilterPanel::setFilter(Poker::utils::TTFilter* filter)
{
    // Stored before the refresh, because updateFromFilter reads the model back through filter().
    // Null is stored too and still refreshes, so every bar's updateFromFilter must cope with
    // having no model.
    m_filter = filter;
    updateFromFilter();
}

void IFilterPanel::setGameTypes(const std::vector<std::int32_t>* gameTypes)
{
    // Only the address is kept, so the vector has to outlive its use here or be replaced first.
    m_gameTypes = gameTypes;
    updateFromFilter();
}

void IFilterPanel::saveAndReportFilter(Poker::utils::TTFilter* model)
{
    if (model == nullptr)
        return;
    // The flag is renewed before the save so that the stored model carries it, and the callback
    // comes last so that its receiver finds the model already flagged and saved.
    model->m_useAdvancedOptions = model->anyCriterionSet();
    model->save();
    // Calling an empty std::function throws, so a bar made without a callback stops after the
    // save.
    if (m_onFilterChanged)
        m_onFilterChanged(model);
}

Poker::utils::TTFilterTables* IFilterPanel::tablesFilter() const
{
    // A dynamic_cast of null gives null, so a missing model and a model of another kind look the
    // same to the caller.
    return dynamic_cast<Poker::utils::TTFilterTables*>(m_filter);
}

Poker::utils::TTFilterTournaments* IFilterPanel::tournamentsFilter() const
{
    return dynamic_cast<Poker::utils::TTFilterTournaments*>(m_filter);
}

Poker::utils::TTFilterSitAngGoTournaments* IFilterPanel::sitAndGoFilter() const
{
    return dynamic_cast<Poker::utils::TTFilterSitAngGoTournaments*>(m_filter);
}

zad::base::CStringUtf8 joinNumbers(const std::set<std::uint32_t>& values, const zad::base::CStringUtf8& separator)
{
    // The set orders by number, not by text: 2, 6 and 10 joined with "," give "2,6,10", where
    // sorted texts would put 10 first.
    return joinMappedTexts<std::uint32_t>(
        values, [](std::uint32_t value) { return zad::base::CStringUtf8(std::to_string(value).c_str()); },
        separator);
}

zad::base::CStringUtf8 joinConverterTexts(const std::set<std::int32_t>& values, const CValueTextConverter& converter,
                                          const zad::base::CStringUtf8& separator)
{
    // Fetched once, as the mark of an unknown value. An unknown value in the middle keeps its
    // separators: "A", unknown, "B" joined with "/" give "A//B", while an unknown first value adds
    // nothing.
    const CValueTextConverterItem unknown = converter.defaultItem();
    return joinMappedTexts<std::int32_t>(
        values,
        [&](std::int32_t value) {
            const CValueTextConverterItem item = converter.item(value);
            // The converter answers its default item for a value it lacks.
            if (item.value != value || (item.key == unknown.key && item.text == unknown.text))
                return zad::base::CStringUtf8();
            return item.text;
        },
        separator);
}

bool useAlternateCurrencyPanel(Poker::gui::IPokerDialog& bar)
{
    Poker::gui::CResLoader& loader = bar.getResLoader();
    const zad::base::CStringUtf8 panel =
        Poker::cc::isPhoneIdiom() ? "/currency_filter_alternate_panel_xphone" : "/currency_filter_alternate_panel";
    const zad::base::CStringUtf8 node = bar.getSkinNodeName();
    // All three nodes are needed; a skin lacking just the label falls back to the embedded row.
    // The panel's path starts at the skin's root, the other two below the bar's node.
    return loader.hasNode(panel) && loader.hasNode(node + "/lbl_currencies") && loader.hasNode(node + "/btn_currencies");
}

bool currencySelectorShown(bool alternatePanel, const Poker::scl::IWindow* currencyButton, bool embeddedPanelExists)
{
    // The window is tested, not just the pointer, since a button whose node is missing is never
    // skinned by applyBarButton.
    if (alternatePanel)
        return currencyButton != nullptr && currencyButton->isValid();
    return embeddedPanelExists;
}

void applyBarLabel(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetStatic& label, const char* name,
                   const char* key)
{
    const zad::base::CStringUtf8 path = bar.getSkinNodeName() + name;
    if (bar.getResLoader().hasNode(path))
        bar.getResLoader().applyStaticProperties(&bar, -1, path, 0, bar.getString(key), label);
}

void applyBarButton(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetButton& button, const char* name,
                    std::uint32_t style, bool always)
{
    const zad::base::CStringUtf8 path = bar.getSkinNodeName() + name;
    if (always || bar.getResLoader().hasNode(path))
        bar.getResLoader().applyButtonProperties(&bar, -1, path, style, zad::base::CStringUtf8(), button,
                                                 zad::base::CStringUtf8(), true);
}

void applyBarCheckBox(Poker::gui::CWidgetPokerPanel& bar, Poker::scl::CWidgetCheckBox& box, const char* name,
                      std::uint32_t style, const char* key, bool textOnlyWhenHeld)
{
    const zad::base::CStringUtf8 path = bar.getSkinNodeName() + name;
    if (!bar.getResLoader().hasNode(path))
        return;
    // The condition groups as (!textOnlyWhenHeld || hasString) before the "?", so hasString is
    // asked only when textOnlyWhenHeld is true.
    const zad::base::CStringUtf8 text =
        !textOnlyWhenHeld || bar.hasString(key) ? bar.getString(key) : zad::base::CStringUtf8();
    bar.getResLoader().applyCheckBoxProperties(&bar, -1, path, style, text, box);
}

void setupBarCurrencyChoice(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& currencyPanel,
                            Poker::scl::CWidgetStatic& label, Poker::scl::CWidgetButton& button,
                            std::uint32_t buttonStyle, const IFilterPanel::FilterChanged& onFilterChanged)
{
    // Done before the choice, so a skin that now uses the pop-up list doesn't keep the old
    // embedded row.
    bar.destroyPanel(currencyPanel);
    Poker::gui::CResLoader& loader = bar.getResLoader();
    const zad::base::CStringUtf8 node = bar.getSkinNodeName();
    // The pop-up list wins when the skin offers both forms; with neither, no currency control is
    // set up.
    if (useAlternateCurrencyPanel(bar))
    {
        applyBarLabel(bar, label, "/lbl_currencies", "dlg.tables-filter-panel.lbl-currencies");
        applyBarButton(bar, button, "/btn_currencies", buttonStyle, false);
    }
    else if (loader.hasNode(node + "/currency_filter_panel") || loader.hasNode(node + "/currency_filter_panel_xphone"))
    {
        Poker::cdm::CClientDataModel* data = bar.sink().dataModel();
        Poker::cc::INotificationFeed* pump = bar.sink().pump();
        const IFilterPanel::FilterChanged callback = onFilterChanged;
        // The lambda refers to this function's locals, so it must run before the function returns.
        currencyPanel = bar.createPanel(
            &bar, [&]() -> Poker::gui::IPokerPanel* { return new CCurrencyFilterPanel(data, pump, callback, node); },
            true, true);
        if (currencyPanel != nullptr)
            currencyPanel->panelWindow()->showWindow(true);
    }
}

CCurrencyFilterPanel* liveCurrencyPanel(Poker::gui::IPokerPanel* currencyPanel)
{
    // Life is checked before the cast, because dynamic_cast reads the object itself.
    if (currencyPanel == nullptr || !Poker::gui::IPokerPanel::isAlive(currencyPanel))
        return nullptr;
    return dynamic_cast<CCurrencyFilterPanel*>(currencyPanel);
}

void matchCurrencyPanelVisibility(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel* currencyPanel)
{
    if (CCurrencyFilterPanel* panel = liveCurrencyPanel(currencyPanel); barWindowExists(panel) && bar.isValid())
    {
        // Acts only on a difference, so a row already matching the bar gets no further showWindow
        // call.
        if (panel->isHidden() != bar.isHidden())
            panel->showWindow(!bar.isHidden());
    }
}

bool takeClosedPopup(const Poker::gui::IPokerDialog* dialog, Poker::gui::IPokerPanel*& popup)
{
    // isAlive must come before panelDialog, which is called on the pop-up itself. On false the
    // caller's pointer stays as it was.
    if (dialog == nullptr || popup == nullptr || !Poker::gui::IPokerPanel::isAlive(popup) ||
        dialog != popup->panelDialog())
        return false;
    popup = nullptr;
    return true;
}

void closePopupOnDeactivation(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel* popup)
{
    if (popup == nullptr || !Poker::gui::IPokerPanel::isAlive(popup))
        return;
    const CActiveWindows windows = CTablesFilterPanel::activeWindows();
    auto* own = qobject_cast<QWidget*>(bar.object());
    QWidget* ownWindow = own != nullptr ? own->window() : nullptr;
    // No active client window leaves the pop-up open. A bar without a QWidget has a null
    // ownWindow, so any active window then counts as another. The caller's pointer is not cleared
    // here; takeClosedPopup does that.
    if (windows.modal == nullptr && windows.active != nullptr && windows.active != ownWindow)
        popup->hidePanel(0);
}

void destroyBarPanels(Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& popup,
                      Poker::gui::IPokerPanel*& currencyPanel)
{
    bar.destroyPanel(popup);
    bar.destroyPanel(currencyPanel);
}

void closeBarPanels(const char* where, Poker::gui::CWidgetPokerPanel& bar, Poker::gui::IPokerPanel*& popup,
                    Poker::gui::IPokerPanel*& currencyPanel)
{
    zad::base::callGuarded(where, [&] { destroyBarPanels(bar, popup, currencyPanel); });
}

zad::base::CStringUtf8 filtersVisibilitySuffix(const zad::base::CStringUtf8& skinNode)
{
    // Traced for "/x/hand-history_bar": after the slash "hand-history_bar", after the underscore
    // cut "hand-history", after the dash cut "hand", so the result is "/hand". Nodes sharing that
    // first word share one remembered state.
    std::string name(skinNode.c_str(), skinNode.size());
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (const std::size_t underscore = name.find('_'); underscore != std::string::npos)
        name.resize(underscore);
    if (const std::size_t dash = name.find('-'); dash != std::string::npos)
        name.resize(dash);
    return zad::base::CStringUtf8(("/" + name).c_str());
}

zad::base::CStringUtf8 filtersVisibilityKey(const zad::base::CStringUtf8& skinNode)
{
    return zad::base::CStringUtf8("Lobby/FiltersVisibility") + filtersVisibilitySuffix(skinNode);
}

}  // namespace Poker::forms
