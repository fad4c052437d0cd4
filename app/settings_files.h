#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace zad::base::logging
{
class CLogger;
}

namespace Poker::cc
{

// The two INI files of the content folder: the client's language and server connection, and the
// loader's update address (read by the loader, loader/program/update_addresses.h).
constexpr const char* kClientIniName = "Client.ini";
constexpr const char* kLoaderIniName = "Loader.ini";
constexpr const char* kStringsFileName = "strings.txt";

constexpr const char* kLocaleKey = "Settings/locale";
constexpr const char* kDefaultLocale = "en";
constexpr const char* kEnableWebSocketsKey = "Connection/EnableWebSockets";
constexpr const char* kLobbyAddressKey = "Connection/LobbyAddress";
constexpr const char* kLobbyClientPortKey = "Connection/LobbyClientPort";
constexpr std::uint32_t kDefaultLobbyClientPort = 20001;
constexpr const char* kLobbyWsUriKey = "Connection/LobbyWsURI";

// The language codes of the skin layer's language table, in order; English first, as the empty
// code (plain keys).
std::vector<zad::base::CStringUtf8> defaultLanguageCodes();

// The strings language for the stored "Settings/locale" value: trimmed, cut to two characters,
// lower-cased and matched against the table ("ka" is the table's "ge", "en" its empty code); an
// unknown code keeps the current language when the table has it, otherwise English.
zad::base::CStringUtf8 chooseLocale(const zad::base::CStringUtf8& stored,
                                    const std::vector<zad::base::CStringUtf8>& codes,
                                    const zad::base::CStringUtf8& currentSuffix);

// Sets the global string bundle's language from the file's "Settings/locale" (default "en").
void loadLocale(const zad::base::CStringUtf8& clientIniPath, const std::vector<zad::base::CStringUtf8>& codes);
// Stores the global string bundle's language unchanged (English as the empty text).
void saveLocale(const zad::base::CStringUtf8& clientIniPath);
// Loads content folder + "strings.txt" into the global bundle under its lock, then the language
// from content folder + "Client.ini". File errors reach the caller.
void loadStrings(const zad::base::CStringUtf8& contentFolder, const std::vector<zad::base::CStringUtf8>& codes);

// Registers every font file below the resource folder (":/fonts" by default, sub-folders
// included): " loaded." at info, or " couldn't be loaded." at error in "CC.CoreSimpleAppManager"
// with an event report "Font couldn't be loaded" naming the font. Answers (font id, path) of the
// fonts added.
std::vector<std::pair<int, zad::base::CStringUtf8>> loadFonts(const char* resourceFolder = ":/fonts");

// "CC.CoreSimpleAppManager": the category of the manager and of its settings files.
zad::base::logging::CLogger& managerLogger();

}  // namespace Poker::cc
