#pragma once

#include <QByteArray>

#include <vector>

#include "base/string_utf8.h"

namespace Poker::forms
{

// One place the loader can update from: the update address and the address it pings first
// (empty: no ping).
struct UpdateAddress
{
    zad::base::CStringUtf8 update;
    zad::base::CStringUtf8 ping;
};

// The key of the update address in the content folder's "Loader.ini".
extern const char* const kLoaderUpdateAddressKey;
// The address used when "Loader.ini" names none.
constexpr const char* kDefaultUpdateAddress = "http://";

// The update addresses in the order they are tried: the one of "Loader.ini" (given), then the
// entries of the client's enciphered "InfoData" ("update\nping|" each). A value that does not
// decipher under the pass phrase and salt, or is no UTF-8, adds nothing; it is never logged.
std::vector<UpdateAddress> buildUpdateAddresses(const zad::base::CStringUtf8& loaderIniAddress,
                                                const QByteArray& infoData, const QByteArray& passPhrase,
                                                const QByteArray& salt);

// The same read from the content folder's "Loader.ini" and the per-user settings store.
std::vector<UpdateAddress> loadUpdateAddresses(const zad::base::CStringUtf8& contentPath,
                                               const QByteArray& passPhrase, const QByteArray& salt);

}  // namespace Poker::forms
