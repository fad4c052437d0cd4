/*
 * Lets a starting client see that it was started moments ago, by passing a time text on the
 * command line. createLaunchToken enciphers the current UTC time and encodes it; findLaunchToken
 * picks such values out of the arguments, and checkLaunchToken reverses the steps and checks the
 * age. Both sides must keep the same cipher use and time format. When no token is accepted,
 * startLoader can hand the start to the loader instead.
 */
#include "app/launch_token.h"

#include <cstdint>
#include <cstring>
#include <exception>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "app/core_simple_app_manager.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/built_in_texts.h"
#include "config/core/string_bundle.h"
#include "services/string_cipher.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

bool acceptToken(const CStringUtf8& token)
{
    if (token.empty())
        return false;
    // With this option one illegal character fails the whole decoding; without it Qt would skip
    // the character and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray(token.c_str(), static_cast<int>(token.size())), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return false;
    CStringCipher cipher;
    if (!cipher.init(CStringCipher::kStartTokenUse, nullptr))
        return false;
    const auto plain =
        cipher.decrypt(decoded.decoded.constData(), static_cast<std::size_t>(decoded.decoded.size()));
    if (!plain)
        return false;
    // A time text that is not UTF-8 raises here and is rejected by the caller.
    const CStringUtf8 time(plain.get(), std::strlen(plain.get()));
    if (time.empty())
        return false;
    const CStringUtf8 now = zad::base::utcNowAsString64();
    // Compares only the lengths, so a shorter text such as a bare date is refused before the time
    // difference is taken.
    if (now.size() != time.size())
        return false;
    // A token from the future is as unusable as an old one.
    const std::int64_t age = zad::base::timeDiff64(now, time);
    // Both ends count: a token made at 12:00:00 passes at 12:10:00 (600) and fails at 12:10:01
    // (601) or 11:59:59 (-1).
    return age >= 0 && age <= kLaunchTokenLifetimeSeconds;
}

}  // namespace

CStringUtf8 loaderStartFailedText()
{
    // Told before the strings are loaded: the built-in texts stand in for them.
    CStringUtf8 text = Poker::common::textOrBuiltIn("error-message.operation-failed");
    text.append("\n");
    text += zad::base::strFormat<CStringUtf8>(Poker::common::textOrBuiltIn("common-string.ask-install-new-version"),
                                              CStringUtf8(CCoreSimpleAppManager::kApplicationName));
    return text;
}

CStringUtf8 createLaunchToken()
{
    const CStringUtf8 now = zad::base::utcNowAsString64();
    CStringCipher cipher;
    std::size_t length = 0;
    std::unique_ptr<unsigned char[]> sealed;
    if (cipher.init(CStringCipher::kStartTokenUse, nullptr))
        sealed = cipher.encrypt(now.c_str(), length);
    // A failed init leaves `sealed` null, so this one test covers both a cipher not set up and an
    // encryption without output.
    if (!sealed || length == 0)
        throw zad::base::EIncorrectVersionError(loaderStartFailedText());
    const QByteArray encoded =
        QByteArray(reinterpret_cast<const char*>(sealed.get()), static_cast<int>(length)).toBase64();
    return CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

bool checkLaunchToken(const CStringUtf8& token) noexcept
{
    try
    {
        return acceptToken(token);
    }
    catch (...)
    {
        return false;
    }
}

void startLoader(CCoreSimpleAppManager& manager)
{
    manager.instanceGuard().close();
    const CStringUtf8 folder = manager.applicationDirPath();
    // The name is joined without a separator, so the folder text has to end with one.
    const QString program = QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size())) +
                            QString::fromUtf8(kLoaderProgramName);
    if (!QProcess::startDetached(program, QStringList()))
        throw zad::base::EIncorrectVersionError(loaderStartFailedText());
}

bool findLaunchToken(int count, const char* const* arguments, bool startLoader, CCoreSimpleAppManager& manager)
{
    const std::size_t prefixLength = std::strlen(kLaunchTokenArgument);
    for (int i = 1; i < count && arguments != nullptr; ++i)
    {
        const char* argument = arguments[i];
        if (argument == nullptr || std::strncmp(argument, kLaunchTokenArgument, prefixLength) != 0)
            continue;
        bool valid = false;
        try
        {
            // The string is built before checkLaunchToken is entered, so the catch in there cannot
            // cover a raise from here. A bare "-s=" gives an empty token, which is refused.
            valid = checkLaunchToken(CStringUtf8(argument + prefixLength, std::strlen(argument + prefixLength)));
        }
        catch (const std::exception&)
        {
            valid = false;  // an argument that is not UTF-8
        }
        if (valid)
            return true;
    }
    // The parameter hides the function of the same name, hence the qualified call.
    if (startLoader)
        Poker::cc::startLoader(manager);
    return false;
}

}  // namespace Poker::cc
