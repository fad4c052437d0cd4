#pragma once

#include "base/string_utf8.h"

namespace Poker::cc
{

// The login data the player asked to remember, kept in the per-user settings store. The login
// dialog and the application core load it to prefill or repeat a login and save it after a login
// or a password change. Passwords are stored enciphered (CStringCipher) and bound to their nick.
struct CStoredCredentials
{
    CStoredCredentials();

    // Reads the record; values that do not decipher, or decipher to invalid UTF-8, leave their
    // password empty. Never reads "UserPwd" unless "SavePwd" is set and a nick was kept.
    void load();
    // Writes the four flags first, then each value its flag keeps, removing the others.
    void save() const;

    zad::base::CStringUtf8 m_alphaCode;
    zad::base::CStringUtf8 m_numericCode;
    zad::base::CStringUtf8 m_nick;
    zad::base::CStringUtf8 m_password;
    bool m_saveAlphaCode;
    bool m_saveNumericCode;
    bool m_savePassword;
    bool m_saveUser;
    zad::base::CStringUtf8 m_guestNick;
    zad::base::CStringUtf8 m_guestPassword;
};

}  // namespace Poker::cc
