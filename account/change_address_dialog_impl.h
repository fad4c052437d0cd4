/*
 * Runs the change-address dialog on the back end given as B: it takes the account's address from
 * the data model, shows it and collects what the player adds. `values` is the working copy,
 * `m_stored` the copy from construction that decides which edits are locked. Text fields travel
 * through exchangeDialogData, while country and state are written as their combo boxes change. A
 * close with 1 first reads the edits and then validates, and a missing field keeps the dialog
 * open. Controls without a skin node are not set up, which is why isLive guards the edits and
 * combo boxes.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <QtGlobal>

#include "account/change_address_dialog.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "datamodel/player_state.h"
#include "datamodel/user_account_info.h"
#include "gui/guarded_init_dialog.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "protocol/records/country_info.h"
#include "utils/skinned/widget_helpers.h"

namespace Poker::forms
{

namespace changeaddr
{
constexpr std::uint32_t kPlainFlags = 0;
// The buttons' look: the skin's pictures with the caption drawn over them.
constexpr std::uint32_t kButtonFlags = 3;

// False both for a control that has no window object and for one whose window is not valid, such
// as a control that setupControls passed over.
inline bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}
}  // namespace changeaddr

// The change-address dialog on a back end: B is Poker::gui::CWidgetPokerDialog or
// Poker::gui::CQuickPokerDialog.
template <typename B>
class CChangeAddressDialogImpl : public B, public IChangeAddressDialog
{
public:
    CChangeAddressDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : B(model, pump, nullptr, true)
    {
        // The opener owns the dialog and deletes it after its modal run.
        B::setAutoDelete(false);
        // Without a model the values stay empty and the country 0, so nothing counts as known and
        // no edit is locked.
        if (model != nullptr)
        {
            const Poker::cdm::CUserAccountInfo account = model->playerState().getAccountInfo();
            values.firstName = account.firstName;
            values.lastName = account.familyName;
            values.address = account.address;
            values.city = account.city;
            values.zipCode = account.zipCode;
            values.countryId = account.countryId;
            values.state = account.state;
            values.phoneNumber = account.phoneNumber;
        }
        // Taken before the player can change anything. Later code compares with this copy, so it
        // must stay as the account had it.
        m_stored = values;
        // The controls must be of the same back end as the dialog, so each is created with the
        // kind that B reports.
        const std::int32_t kind = static_cast<std::int32_t>(B::kind());
        auto* buttons = static_cast<Poker::scl::IButtonEvents*>(this);
        auto* edits = static_cast<Poker::scl::IEditEvents*>(this);
        auto* combos = static_cast<Poker::scl::IComboBoxEvents*>(this);
        okButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        cancelButton.reset(Poker::scl::IButton::createInstance(kind, buttons, false, false));
        for (auto* label : {&firstNameLabel, &lastNameLabel, &streetLabel, &cityLabel, &stateLabel, &zipLabel,
                            &countryLabel, &phoneLabel, &countryInfoLabel})
            label->reset(Poker::scl::IStatic::createInstance(kind, nullptr));
        stateCombo.reset(Poker::scl::IComboBox::createInstance(kind, combos));
        countryCombo.reset(Poker::scl::IComboBox::createInstance(kind, combos));
        for (auto* edit : {&firstNameEdit, &lastNameEdit, &streetEdit, &cityEdit, &zipEdit, &phoneEdit})
            edit->reset(Poker::scl::IEdit::createInstance(kind, edits, false));
    }
    ~CChangeAddressDialogImpl() override
    {
        // The window goes here, in the derived destructor, because the controls in
        // IChangeAddressDialog are destroyed right after this body and before B. A dialog that is
        // no longer valid has no window left to destroy.
        if (B::isValid())
            B::destroyWindow();
    }

    Poker::gui::IPokerDialog* pokerDialog() override { return this; }
    Poker::scl::IForm* form() override { return this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return changeAddressNodeName(); }
    // The id follows the node name, so the phone layout and the other one have different dialog
    // ids.
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override { return B::getString("dlg.change-address.caption"); }

    void setupControls() override
    {
        B::setupControls();
        B::setText(getCaptionText());
        // Each control's path is this node plus its own name, for example "/change_address" and
        // "/street" give "/change_address/street".
        const zad::base::CStringUtf8 node = getSkinNodeName();
        Poker::gui::CResLoader& loader = B::getResLoader();
        using changeaddr::kPlainFlags;
        // A control whose node the skin lacks is left out.
        const auto label = [&](const char* name, const char* key, Poker::scl::IStatic& control) {
            if (B::controlHasSkinNode(name, control.staticWindow()))
                loader.applyStaticProperties(this, -1, node + name, kPlainFlags, B::getString(key), control);
        };
        const auto combo = [&](std::int32_t id, const char* name, Poker::scl::IComboBox& control) {
            if (B::controlHasSkinNode(name, control.comboWindow()))
                loader.applyComboBoxProperties(this, id, node + name, kPlainFlags, control);
        };
        const auto edit = [&](std::int32_t id, const char* name, Poker::scl::IEdit& control) {
            if (B::controlHasSkinNode(name, control.editWindow()))
                loader.applyEditProperties(this, id, node + name, kPlainFlags, zad::base::CStringUtf8(), control);
        };
        const auto button = [&](std::int32_t id, const char* name, const char* key, Poker::scl::IButton& control) {
            if (B::controlHasSkinNode(name, control.buttonWindow()))
                loader.applyButtonProperties(this, id, node + name, changeaddr::kButtonFlags, B::getString(key),
                                             control, zad::base::CStringUtf8(), true);
        };
        // Labels get the id -1, as nothing looks them up or answers to them; the combo boxes,
        // edits and buttons below get ids of their own.
        label("/label_first_name", "dlg.change-address.lbl-first-name", *firstNameLabel);
        label("/label_last_name", "dlg.change-address.lbl-last-name", *lastNameLabel);
        label("/label-street", "dlg.change-address.lbl-street", *streetLabel);
        label("/label_city", "dlg.change-address.lbl-city", *cityLabel);
        label("/label_state", "dlg.change-address.lbl-state", *stateLabel);
        label("/label_zip", "dlg.change-address.lbl-zip", *zipLabel);
        label("/label_country", "dlg.change-address.lbl-country", *countryLabel);
        label("/label_phone", "dlg.change-address.lbl-phone", *phoneLabel);
        combo(kStateId, "/state", *stateCombo);
        label("/label_country_info", "dlg.change-address.lbl-country-info", *countryInfoLabel);
        combo(kCountryId, "/country", *countryCombo);
        edit(kFirstNameId, "/first_name", *firstNameEdit);
        edit(kLastNameId, "/last_name", *lastNameEdit);
        edit(kStreetId, "/street", *streetEdit);
        edit(kCityId, "/city", *cityEdit);
        edit(kZipId, "/zip", *zipEdit);
        edit(kPhoneId, "/phone", *phoneEdit);
        // These ids become the dialog's result: canClose validates on 1 and lets any other result
        // through to B unchecked.
        button(1, "/btn_ok", "common-string.button.ok", *okButton);
        button(0, "/btn_cancel", "common-string.button.cancel", *cancelButton);
    }

    void initDialog() override
    {
        // The base initialisation comes first because start works on the controls' windows. If it
        // leaves the dialog without a valid window, there is nothing to fill and start is skipped.
        Poker::gui::guardedInitDialog(*this, [this] { B::initDialog(); });
        if (!B::isValid())
            return;
        zad::base::callGuarded("CChangeAddressDialogImpl::initDialog", [this] { start(); });
    }

    // With `save` false the values go into the edits, with true the unlocked edits go back into
    // the values. Country and state are not handled here; onSelChange and selectCountry keep them
    // current.
    bool exchangeDialogData(bool save) override
    {
        for (const EditField& pair : editFields())
        {
            // An edit that was left out is skipped in both directions, so its field keeps the
            // value it had.
            Poker::scl::IWindow* window = pair.edit->editWindow();
            if (!changeaddr::isLive(window))
                continue;
            // A stored city of 40 characters shows only 33 in the edit. Being locked, it is not
            // read back, and `values` keeps all 40.
            if (!save)
                window->setText(*pair.field);
            // A value the room already holds is locked and goes back as it was stored: the
            // edit's limit may have cut a longer one.
            else if (!pair.locked)
                *pair.field = window->text();
        }
        return true;
    }

    bool canClose(std::int32_t result) override
    {
        if (result != 1)
            return B::canClose(result);
        // validateAddress looks at `values` and not at the edits, so the typed text has to be read
        // first; otherwise the check would judge the state before the player's last input.
        exchangeDialogData(true);
        if (!validateAddress())
            return false;
        return B::canClose(result);
    }

    bool validateAddress() override
    {
        // The country can be demanded only where the player has a box to choose it in. Without
        // one, an address with country 0 still passes.
        const bool countryChoice = changeaddr::isLive(countryCombo->comboWindow());
        const MissingAddressField missing = missingAddressField(values, minimumFieldsOnly(), countryChoice);
        const char* fieldKey = nullptr;
        Poker::scl::IWindow* focus = nullptr;
        // Every case but None sets both the text key and the control to focus, so `fieldKey` is
        // not null when the message is built below.
        switch (missing)
        {
        case MissingAddressField::None:
            return true;
        case MissingAddressField::Street:
            fieldKey = "dlg.new-account.msg-street-address";
            focus = streetEdit->editWindow();
            break;
        case MissingAddressField::Zip:
            fieldKey = "dlg.new-account.msg-zip";
            focus = zipEdit->editWindow();
            break;
        case MissingAddressField::City:
            fieldKey = "dlg.new-account.msg-city";
            focus = cityEdit->editWindow();
            break;
        case MissingAddressField::Country:
            fieldKey = "dlg.new-account.msg-country";
            focus = countryCombo->comboWindow();
            break;
        }
        if (changeaddr::isLive(focus))
            focus->setFocus();
        // This text has a place for the field's name. If formatting throws, the assignment does
        // not happen and the unfilled text is what the warning shows.
        zad::base::CStringUtf8 text = B::getString("dlg.new-account.msg-required-field");
        try
        {
            text = zad::base::strFormat(text, B::getString(fieldKey));
        }
        catch (const std::exception&)
        {
            // A skin text that is no UTF-8 is shown as it stands.
        }
        B::showWarning(text, B::getString("dlg.change-address.caption"));
        return false;
    }

    void onSelChange(Poker::scl::IComboBox* combo, std::int32_t index) override
    {
        zad::base::callGuarded("CChangeAddressDialogImpl::onSelChange", [&] {
            // The country is handled first because it decides the list of states. For the state
            // box an index outside the list, such as -1 for no selection, leaves the held state
            // alone.
            if (combo == countryCombo.get())
                selectCountry(index);
            else if (combo == stateCombo.get() && index >= 0 && index < combo->count())
                values.state = combo->itemText(index);
        });
    }

    // The framework's modal protocol takes the buttons' ids 1 and 0.
    void onClick(Poker::scl::IButton*) override {}

private:
    // Ties an edit to the field it fills. Both pointers are borrowed from the dialog, so an entry
    // must not outlive it.
    struct EditField
    {
        Poker::scl::IEdit* edit;
        zad::base::CStringUtf8* field;
        bool locked;
    };
    // Built afresh on each call. The lock depends on `m_stored` and not on `values`: a city typed
    // here and saved by a refused confirmation is still unlocked, so a later correction is read as
    // well.
    std::vector<EditField> editFields()
    {
        return {{firstNameEdit.get(), &values.firstName, !m_stored.firstName.empty()},
                {lastNameEdit.get(), &values.lastName, !m_stored.lastName.empty()},
                {cityEdit.get(), &values.city, !m_stored.city.empty()},
                {streetEdit.get(), &values.address, !m_stored.address.empty()},
                {zipEdit.get(), &values.zipCode, !m_stored.zipCode.empty()},
                {phoneEdit.get(), &values.phoneNumber, !m_stored.phoneNumber.empty()}};
    }

    bool minimumFieldsOnly()
    {
        // Without a model the answer is false, which selects the stricter check that includes the
        // zip code.
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        return model != nullptr && model->miniConfig().get(&CMiniConfigValues::RegistrationRequireMinimumFields);
    }

    void start()
    {
        Poker::cdm::CClientDataModel* model = B::sink().dataModel();
        // The list is filled only when there are countries and a box to show them. Otherwise
        // selectCountry is not called, and the stored country and state stay as they are.
        if (model != nullptr && !model->countries().isEmpty() && changeaddr::isLive(countryCombo->comboWindow()))
        {
            // The box is filled from this same sorted vector, so the index found in it is also the
            // box's index. Adding or leaving out an item in only one of them would select the
            // wrong country.
            const std::vector<Poker::CCountryInfo> countries = countriesById(model->countries().getCountries());
            countryCombo->clear();
            for (const Poker::CCountryInfo& country : countries)
                countryCombo->addItem(country.m_name, static_cast<std::int64_t>(country.m_id));
            // A stored id that is not in the list gives -1, which selects nothing and makes
            // selectCountry set the country to 0.
            const std::int32_t index = indexOfCountry(countries, values.countryId);
            countryCombo->setCurrentIndex(index);
            selectCountry(index);
        }
        // Street and phone share the limit of 128 with the names; the city takes 33 characters and
        // the zip code 7.
        const std::pair<Poker::scl::IEdit*, std::int32_t> limits[] = {
            {firstNameEdit.get(), kNameLimit}, {lastNameEdit.get(), kNameLimit}, {streetEdit.get(), kNameLimit},
            {cityEdit.get(), kCityLimit},      {zipEdit.get(), kZipLimit},       {phoneEdit.get(), kNameLimit}};
        for (const auto& [edit, limit] : limits)
        {
            if (changeaddr::isLive(edit->editWindow()))
                edit->setMaxLength(limit);
        }
        // The marks go on the four fields that missingAddressField can report, and only while the
        // room asks for more than the minimum.
        if (!minimumFieldsOnly())
        {
            for (Poker::scl::IStatic* label : {streetLabel.get(), cityLabel.get(), zipLabel.get(), countryLabel.get()})
                Poker::utils::appendRequiredMark(label->staticWindow());
        }
        // What is known is locked; a state list the country step left disabled stays so.
        if (!values.state.empty())
            enableIfLive(stateCombo->comboWindow(), false);
        // This must follow selectCountry. A stored country missing from the list is 0 by now, so
        // the box stays open for a new choice.
        if (values.countryId != 0)
            enableIfLive(countryCombo->comboWindow(), false);
        // A field that has a value is disabled and an empty one is open for input.
        for (const EditField& pair : editFields())
            enableIfLive(pair.edit->editWindow(), pair.field->empty());
        Poker::scl::IWindow* first = firstNameEdit->editWindow();
        // The first name takes the focus only if it was left open above; a known name is disabled
        // and cannot be typed into.
        if (changeaddr::isLive(first) && first->isEnabled())
        {
            first->setFocus();
            firstNameEdit->selectAll();
        }
    }

    // The country chosen at `index` gives the state list of the skin, or no state.
    void selectCountry(std::int32_t index)
    {
        // The item data holds the country's id. With the sorted ids 3, 7, 12, index 1 gives
        // country 7, while -1 or 3 gives 0, meaning none.
        values.countryId = index >= 0 && index < countryCombo->count()
                               ? static_cast<std::uint32_t>(countryCombo->itemData(index))
                               : 0;
        Poker::scl::IWindow* stateWindow = stateCombo->comboWindow();
        // The old country's states are removed before the new list is known, so that none of them
        // remain when the new country has no list.
        if (changeaddr::isLive(stateWindow))
            stateCombo->clear();
        std::vector<zad::base::CStringUtf8> states;
        if (values.countryId != 0)
            states = stateList(values.countryId);
        if (!states.empty())
        {
            // Stays -1 when the held state is not among the names, which leaves the box without a
            // selection. The comparison is exact.
            std::int32_t selected = -1;
            if (changeaddr::isLive(stateWindow))
            {
                for (std::size_t i = 0; i < states.size(); ++i)
                {
                    stateCombo->addItem(states[i], 0);
                    if (states[i] == values.state)
                        selected = static_cast<std::int32_t>(i);
                }
                stateCombo->setCurrentIndex(selected);
            }
            enableIfLive(stateWindow, true);
            enableIfLive(stateLabel->staticWindow(), true);
            return;
        }
        enableIfLive(stateWindow, false);
        enableIfLive(stateLabel->staticWindow(), false);
        // The state the room holds for the account's own country stays: only a country chosen
        // here without a list of states leaves none.
        const bool storedCountry = values.countryId != 0 && values.countryId == m_stored.countryId;
        // Country 0 does not count as the stored one, even when the account has none either. If
        // start selects the stored country and the skin has no list for it, the account's state is
        // put back here.
        values.state = storedCountry ? m_stored.state : zad::base::CStringUtf8();
    }

    // Gives the state names the skin lists for a country, or an empty vector, which selectCountry
    // takes to mean that there is no state to choose. For id 36 the path is
    // "/texts/text[type=states_36]".
    std::vector<zad::base::CStringUtf8> stateList(std::uint32_t countryId)
    {
        const zad::base::CStringUtf8 path =
            zad::base::CStringUtf8("/texts/text[type=states_") + std::to_string(countryId).c_str() + "]";
        Poker::gui::CResLoader& loader = B::getResLoader();
        if (!loader.hasNode(path))
            return {};
        try
        {
            // loadTextLines needs this argument, but only the returned lines are used.
            zad::base::CStringUtf8 main;
            return loader.loadTextLines(path, main);
        }
        catch (const std::exception& error)
        {
            // A list the skin names but cannot give is no list.
            qWarning("CChangeAddressDialog: no state list for country %u: %s", static_cast<unsigned>(countryId),
                     error.what());
            return {};
        }
    }

    // Lets callers enable or disable a control without asking whether the skin has it.
    static void enableIfLive(Poker::scl::IWindow* window, bool enabled)
    {
        if (changeaddr::isLive(window))
            window->setEnabled(enabled);
    }

    // The account's address as read in the constructor, not changed afterwards. It decides which
    // edits are locked and supplies the state of the stored country.
    CMailingAddress m_stored;
};

}  // namespace Poker::forms
