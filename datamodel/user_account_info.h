#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cdm
{

// The logged-in player's account record, filled from UserDetails (same field names) and by the
// registration dialog before requestRegister. The player state keeps it; readers take a copy.
struct CUserAccountInfo
{
    zad::base::CStringUtf8 nickName;
    zad::base::CStringUtf8 firstName;
    zad::base::CStringUtf8 familyName;
    zad::base::CStringUtf8 middleName;
    std::uint32_t countryId = 0;
    zad::base::CStringUtf8 state;
    zad::base::CStringUtf8 zipCode;
    zad::base::CStringUtf8 city;
    zad::base::CStringUtf8 phoneNumber;
    zad::base::CStringUtf8 eMail;
    zad::base::CStringUtf8 address;
    std::int32_t gender = ' ';
    std::int32_t avatar = 0;
    zad::base::CStringUtf8 bonusCode;
    zad::base::CStringUtf8 referredBy;
    zad::base::CStringUtf8 tag;
    zad::base::CStringUtf8 pre;
    zad::base::CStringUtf8 dob;
    std::uint32_t playerLevel = 0;
    bool needApprove = true;
    bool affiliate = false;
    bool pro = false;
    std::int32_t proColor = 0xFF0000;
    zad::base::CStringUtf8 displayName;
    zad::base::CStringUtf8 notes;
    zad::base::CStringUtf8 pendedEmail;
    bool verified = false;
    zad::base::CStringUtf8 notificationLang;
    bool sendSystemNotifications = true;
    bool sendInfoNotifications = true;
    std::int32_t playerRateFloor = 0;
    std::uint32_t preferedCurrencyId = 0;
    std::int32_t tfaType = '_';
    std::int32_t tfaFlags = 0;
    std::int32_t tfaAttemptsNumber = 0;
    std::int32_t numRemainingRegistrationSteps = 0;
};

}  // namespace Poker::cdm
