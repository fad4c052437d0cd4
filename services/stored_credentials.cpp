/*
 * Carries remembered logins between runs: load fills the record from the settings store and save
 * writes it back. Two accounts sit side by side: the player's own, whose values are ruled by the
 * four flags, and a guest account ruled only by whether its nick is empty. A password goes through
 * CStringCipher with its nick as pass phrase, so the nick has to be known before the password can
 * be read or written.
 */
#include "services/stored_credentials.h"

#include <QByteArray>

#include <cstddef>

#include "base/exception.h"
#include "services/settings.h"
#include "services/string_cipher.h"

using zad::base::CStringUtf8;

namespace Poker::cc
{
namespace
{

// The password stored for `nick`, empty when there is none or it cannot be read back.
CStringUtf8 readPassword(const CSettings& settings, const char* key, const CStringUtf8& nick)
{
    // Each failure below ends in the same empty text, so a caller cannot tell a missing password
    // from an unreadable one.
    const QByteArray bytes = settings.getBytes(key);
    if (bytes.isEmpty())
        return CStringUtf8();
    CStringCipher cipher;
    // Has to be the same pair as in writePassword: a value written for "Ann" fails the cipher's
    // tag check when read for "Bob".
    if (!cipher.init(nick.c_str(), CStringCipher::kSavedPasswordUse))
        return CStringUtf8();
    const std::unique_ptr<char[]> text =
        cipher.decrypt(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (text == nullptr)
        return CStringUtf8();
    try
    {
        // The text ends at its first NUL, as every text handed to the cipher does.
        return CStringUtf8(text.get());
    }
    catch (const zad::base::EUtf8EncodingException&)
    {
        return CStringUtf8();
    }
}

// Stores the password enciphered for `nick`; a failing cipher leaves the stored value as it was.
void writePassword(CSettings& settings, const char* key, const CStringUtf8& nick, const CStringUtf8& password)
{
    CStringCipher cipher;
    if (!cipher.init(nick.c_str(), CStringCipher::kSavedPasswordUse))
        return;
    // The enciphered bytes may contain zeros, so their length comes from the cipher and is not
    // measured from the data.
    std::size_t length = 0;
    const std::unique_ptr<unsigned char[]> data = cipher.encrypt(password.c_str(), length);
    if (data != nullptr)
        settings.setBytes(key, data.get(), static_cast<int>(length));
}

void keepOrRemove(CSettings& settings, const char* key, bool keep, const CStringUtf8& value)
{
    // Removing the key makes a flag that was switched off also wipe the value an earlier save left
    // behind.
    if (keep)
        settings.setString(key, value);
    else
        settings.remove(key);
}

}  // namespace

CStoredCredentials::CStoredCredentials()
    : m_saveAlphaCode(false), m_saveNumericCode(false), m_savePassword(false), m_saveUser(false)
{
}

void CStoredCredentials::load()
{
    const CSettings settings;
    // Cleared first, so a second load does not keep values whose flag has since been switched off.
    m_alphaCode.clear();
    m_numericCode.clear();
    m_nick.clear();
    m_password.clear();
    m_saveAlphaCode = settings.getBool("SaveAlphaCode", false);
    m_saveNumericCode = settings.getBool("SaveNumericCode", false);
    m_saveUser = settings.getBool("SaveUser", false);
    m_savePassword = settings.getBool("SavePwd", false);
    if (m_saveAlphaCode)
        m_alphaCode = settings.getString("UserAlphaCode", CStringUtf8());
    if (m_saveNumericCode)
        m_numericCode = settings.getString("UserNumericCode", CStringUtf8());
    if (m_saveUser)
        m_nick = settings.getString("UserNick", CStringUtf8());
    // Relies on m_nick having been read just above; with "SaveUser" off the nick is empty and the
    // password is not tried.
    if (m_savePassword && !m_nick.empty())
        m_password = readPassword(settings, "UserPwd", m_nick);

    m_guestNick = settings.getString("GuestUserNick", CStringUtf8());
    m_guestPassword.clear();
    if (!m_guestNick.empty())
        m_guestPassword = readPassword(settings, "GuestUserPwd", m_guestNick);
}

void CStoredCredentials::save() const
{
    CSettings settings;
    settings.setBool("SaveAlphaCode", m_saveAlphaCode);
    settings.setBool("SaveNumericCode", m_saveNumericCode);
    settings.setBool("SaveUser", m_saveUser);
    settings.setBool("SavePwd", m_savePassword);
    keepOrRemove(settings, "UserAlphaCode", m_saveAlphaCode, m_alphaCode);
    keepOrRemove(settings, "UserNumericCode", m_saveNumericCode, m_numericCode);
    keepOrRemove(settings, "UserNick", m_saveUser, m_nick);
    if (m_savePassword && !m_nick.empty())
        writePassword(settings, "UserPwd", m_nick, m_password);
    else
        settings.remove("UserPwd");
    // An empty guest nick means no guest account, so both of its keys go together.
    if (m_guestNick.empty())
    {
        settings.remove("GuestUserNick");
        settings.remove("GuestUserPwd");
    }
    else
    {
        settings.setString("GuestUserNick", m_guestNick);
        writePassword(settings, "GuestUserPwd", m_guestNick, m_guestPassword);
    }
}

}  // namespace Poker::cc
