/*
 * Collects the addresses the loader tries for an update. loadUpdateAddresses reads the plain
 * address from "Loader.ini" and the enciphered "InfoData" from the user's settings, and
 * buildUpdateAddresses turns both into one ordered list. Whatever goes wrong with the enciphered
 * part, the list still holds the first address.
 */
#include "loader/program/update_addresses.h"

#include <cstring>
#include <memory>
#include <string>

#include "loader/update_decisions.h"
#include "services/settings.h"
#include "services/string_cipher.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Skips the first seven characters of the section name, so a section "VersionX" would give
// "UpdateX/URL"; the section must therefore begin with "Version". This string must stay defined
// above kLoaderUpdateAddressKey, which points into it.
const std::string kKey = std::string("Update") + (Poker::cc::update::kPlatformVersionSection + std::strlen("Version")) + "/URL";

}  // namespace

const char* const kLoaderUpdateAddressKey = kKey.c_str();

std::vector<UpdateAddress> buildUpdateAddresses(const CStringUtf8& loaderIniAddress, const QByteArray& infoData,
                                                const QByteArray& passPhrase, const QByteArray& salt)
{
    std::vector<UpdateAddress> list;
    list.push_back(UpdateAddress{loaderIniAddress, CStringUtf8()});
    if (infoData.isEmpty())
        return list;
    Poker::cc::CStringCipher cipher;
    if (!cipher.init(passPhrase.constData(), salt.constData()))
        return list;
    const std::unique_ptr<char[]> plain =
        cipher.decrypt(infoData.constData(), static_cast<std::size_t>(infoData.size()));
    if (!plain)
        return list;
    const std::string text(plain.get());
    if (!CStringUtf8::isValidUtf8(text.data(), text.size()))
        return list;
    // Every piece counts, the empty one after the writer's final "|" included.
    std::size_t begin = 0;
    // For example, "a\nb|c|" adds three entries: update a with ping b, update c without a ping,
    // and an empty one. Only the first line feed in a piece splits it; later ones stay in the ping
    // address.
    for (;;)
    {
        const std::size_t bar = text.find('|', begin);
        const std::string piece = text.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin);
        const std::size_t feed = piece.find('\n');
        if (feed == std::string::npos)
            list.push_back(UpdateAddress{CStringUtf8(piece.c_str()), CStringUtf8()});
        else
            list.push_back(UpdateAddress{CStringUtf8(piece.substr(0, feed).c_str()),
                                         CStringUtf8(piece.substr(feed + 1).c_str())});
        if (bar == std::string::npos)
            break;
        begin = bar + 1;
    }
    return list;
}

std::vector<UpdateAddress> loadUpdateAddresses(const CStringUtf8& contentPath, const QByteArray& passPhrase,
                                               const QByteArray& salt)
{
    CStringUtf8 iniPath(contentPath);
    // The name is appended without a separator, so contentPath has to end with one.
    iniPath += CStringUtf8("Loader.ini");
    CStringUtf8 address;
    {
        const Poker::cc::CSettings ini(iniPath);
        address = ini.getString(CStringUtf8(kLoaderUpdateAddressKey), CStringUtf8(kDefaultUpdateAddress));
    }
    const Poker::cc::CSettings store;
    return buildUpdateAddresses(address, store.getBytes(CStringUtf8("InfoData")), passPhrase, salt);
}

}  // namespace Poker::forms
