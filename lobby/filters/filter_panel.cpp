#include "lobby/filters/filter_panel.h"

#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "config/core/value_text_converter.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/window.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

IFilterPanel::IFilterPanel(FilterChanged onFilterChanged) : m_onFilterChanged(std::move(onFilterChanged)) {}

IFilterPanel::~IFilterPanel() = default;

void IFilterPanel::setFilter(Poker::utils::TTFilter* filter)
{
    m_filter = filter;
    updateFromFilter();
}

void IFilterPanel::setGameTypes(const std::vector<std::int32_t>* gameTypes)
{
    m_gameTypes = gameTypes;
    updateFromFilter();
}

Poker::utils::TTFilterTables* IFilterPanel::tablesFilter() const
{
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
    return joinMappedTexts<std::uint32_t>(
        values, [](std::uint32_t value) { return zad::base::CStringUtf8(std::to_string(value).c_str()); },
        separator);
}

zad::base::CStringUtf8 joinConverterTexts(const std::set<std::int32_t>& values, const CValueTextConverter& converter,
                                          const zad::base::CStringUtf8& separator)
{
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
    return loader.hasNode(panel) && loader.hasNode(node + "/lbl_currencies") && loader.hasNode(node + "/btn_currencies");
}

bool currencySelectorShown(bool alternatePanel, const Poker::scl::IWindow* currencyButton, bool embeddedPanelExists)
{
    if (alternatePanel)
        return currencyButton != nullptr && currencyButton->isValid();
    return embeddedPanelExists;
}

zad::base::CStringUtf8 filtersVisibilitySuffix(const zad::base::CStringUtf8& skinNode)
{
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
