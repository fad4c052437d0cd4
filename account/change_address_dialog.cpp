/*
 * Holds the parts of the change-address dialog that need no window: which required field is
 * missing, how countries are ordered and found, which skin node applies, and which back end gets
 * built. The dialog template calls the first of these while it runs; the country index holds only
 * for the sorted list it was looked up in.
 */
#include "account/change_address_dialog.h"

#include <algorithm>
#include <memory>

#include "account/change_address_dialog_impl.h"
#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"

namespace Poker::forms
{

IChangeAddressDialog::~IChangeAddressDialog() = default;

MissingAddressField missingAddressField(const CMailingAddress& address, bool minimumFieldsOnly, bool countryChoice)
{
    if (address.address.empty())
        return MissingAddressField::Street;
    if (!minimumFieldsOnly && address.zipCode.empty())
        return MissingAddressField::Zip;
    if (address.city.empty())
        return MissingAddressField::City;
    // Id 0 stands for no country. It is refused under the minimum fields too, unlike an empty zip
    // code.
    if (countryChoice && address.countryId == 0)
        return MissingAddressField::Country;
    return MissingAddressField::None;
}

std::vector<Poker::CCountryInfo> countriesById(std::vector<Poker::CCountryInfo> countries)
{
    std::stable_sort(countries.begin(), countries.end(),
                     [](const Poker::CCountryInfo& a, const Poker::CCountryInfo& b) { return a.m_id < b.m_id; });
    return countries;
}

std::int32_t indexOfCountry(const std::vector<Poker::CCountryInfo>& sorted, std::uint32_t id)
{
    std::int32_t found = -1;
    for (std::size_t i = 0; i < sorted.size(); ++i)
    {
        // The loop runs on after a match, so ids 1, 5, 5 give index 2 for id 5.
        if (sorted[i].m_id == id)
            found = static_cast<std::int32_t>(i);
    }
    return found;
}

zad::base::CStringUtf8 changeAddressNodeName()
{
    return Poker::cc::isPhoneIdiom() ? "/change_address_xphone" : "/change_address";
}

IChangeAddressDialog* createChangeAddressDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
{
    // The window type is read through a dialog's own loader and node name, so the Widgets dialog
    // is built first and given up again when the type is 1.
    auto widgets = std::make_unique<CChangeAddressDialogImpl<Poker::gui::CWidgetPokerDialog>>(model, pump);
    const std::int32_t kind = Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(),
                                                        Poker::cc::kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    widgets.reset();
    return new CChangeAddressDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump);
}

}  // namespace Poker::forms
