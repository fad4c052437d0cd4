#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/combo_box.h"
#include "scl/edit.h"
#include "scl/static.h"

namespace Poker
{
class CCountryInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::forms
{

// The postal address the room keeps for the account, as the change-address dialog edits it.
struct CMailingAddress
{
    zad::base::CStringUtf8 firstName;
    zad::base::CStringUtf8 lastName;
    zad::base::CStringUtf8 address;
    zad::base::CStringUtf8 city;
    zad::base::CStringUtf8 zipCode;
    zad::base::CStringUtf8 state;
    zad::base::CStringUtf8 phoneNumber;
    std::uint32_t countryId = 0;
};

// The change-address dialog: a skinned modal dialog that shows the account's address, lets the
// player fill in what the room does not know yet (a known value is locked) and checks the
// required fields. It only collects: its opener runs it, reads the address after a run that
// ended with 1, sends ChangeMailingAddress itself and deletes the dialog. GUI thread only.
class IChangeAddressDialog : public Poker::scl::IButtonEvents,
                             public Poker::scl::IEditEvents,
                             public Poker::scl::IComboBoxEvents
{
public:
    static constexpr std::int32_t kStreetId = 10501;
    static constexpr std::int32_t kCityId = 10502;
    static constexpr std::int32_t kStateId = 10503;
    static constexpr std::int32_t kZipId = 10504;
    static constexpr std::int32_t kCountryId = 10505;
    static constexpr std::int32_t kFirstNameId = 10507;
    static constexpr std::int32_t kLastNameId = 10508;
    static constexpr std::int32_t kPhoneId = 10509;
    // The edits' limits in characters.
    static constexpr std::int32_t kNameLimit = 128;
    static constexpr std::int32_t kCityLimit = 33;
    static constexpr std::int32_t kZipLimit = 7;

    IChangeAddressDialog() = default;
    ~IChangeAddressDialog() override;
    IChangeAddressDialog(const IChangeAddressDialog&) = delete;
    IChangeAddressDialog& operator=(const IChangeAddressDialog&) = delete;

    virtual Poker::gui::IPokerDialog* pokerDialog() = 0;
    virtual Poker::scl::IForm* form() = 0;
    // The required fields in order; the first missing one is named in a warning, its control
    // focused, and the check answers false.
    virtual bool validateAddress() = 0;

    // The values the dialog holds (after a run with 1: what the opener sends).
    CMailingAddress values;

    std::unique_ptr<Poker::scl::IButton> okButton;
    std::unique_ptr<Poker::scl::IButton> cancelButton;
    std::unique_ptr<Poker::scl::IStatic> firstNameLabel;
    std::unique_ptr<Poker::scl::IStatic> lastNameLabel;
    std::unique_ptr<Poker::scl::IStatic> streetLabel;
    std::unique_ptr<Poker::scl::IStatic> cityLabel;
    std::unique_ptr<Poker::scl::IStatic> stateLabel;
    std::unique_ptr<Poker::scl::IStatic> zipLabel;
    std::unique_ptr<Poker::scl::IStatic> countryLabel;
    std::unique_ptr<Poker::scl::IStatic> phoneLabel;
    std::unique_ptr<Poker::scl::IStatic> countryInfoLabel;
    std::unique_ptr<Poker::scl::IComboBox> stateCombo;
    std::unique_ptr<Poker::scl::IComboBox> countryCombo;
    std::unique_ptr<Poker::scl::IEdit> firstNameEdit;
    std::unique_ptr<Poker::scl::IEdit> lastNameEdit;
    std::unique_ptr<Poker::scl::IEdit> streetEdit;
    std::unique_ptr<Poker::scl::IEdit> cityEdit;
    std::unique_ptr<Poker::scl::IEdit> zipEdit;
    std::unique_ptr<Poker::scl::IEdit> phoneEdit;
};

// Which required field an address lacks first.
enum class MissingAddressField
{
    None,
    Street,
    Zip,
    City,
    Country,
};

// Street, then the zip code (only while the room does not settle for the minimum fields), city,
// then the country (only where the player can choose one).
MissingAddressField missingAddressField(const CMailingAddress& address, bool minimumFieldsOnly,
                                        bool countryChoice);

// The countries in ascending order of id (equal ids keep their order); and the index of the last
// one with `id` in that order, -1 when none.
std::vector<Poker::CCountryInfo> countriesById(std::vector<Poker::CCountryInfo> countries);
std::int32_t indexOfCountry(const std::vector<Poker::CCountryInfo>& sorted, std::uint32_t id);

// "/change_address", or "/change_address_xphone" on the phone idiom.
zad::base::CStringUtf8 changeAddressNodeName();

// The Qt Widgets dialog, or the Qt Quick one when its node's "windowType" (else the client's
// default back end) says so. Owned by the caller; made without a dialogs holder.
IChangeAddressDialog* createChangeAddressDialog(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump);

}  // namespace Poker::forms
