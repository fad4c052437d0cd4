#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::cc
{

class CSettings;

// What the hands-history export is told at start: on or off, the folder and the days of files
// it keeps.
struct HandsHistorySettings
{
    bool save = false;
    zad::base::CStringUtf8 folder;
    std::int32_t days = -1;
};

// The per-user keys the options dialog shares.
constexpr const char* kHandsHistoryDirKey = "HandsHistoryDir";
constexpr const char* kHandsHistoryDaysKey = "HandsHistoryDays";
constexpr const char* kSaveHandsHistoryKey = "SaveHandsHistory";
constexpr std::int32_t kDefaultHandsHistoryDays = 30;

// The default folder: documents + "/" when missing + product name + "/" + the localised folder
// name + "/"; empty without documents or when saving is not on by default.
zad::base::CStringUtf8 defaultHandsHistoryFolder(bool saveByDefault, const zad::base::CStringUtf8& documents,
                                                 const zad::base::CStringUtf8& productName,
                                                 const zad::base::CStringUtf8& folderName);

// The decision of the start: disabled gives (false, "", -1) whatever is stored; otherwise the
// stored folder (default: the default folder) and days (default 30), and the save switch only
// when there is a folder (default: saveByDefault).
HandsHistorySettings decideHandsHistory(bool disabled, bool saveByDefault, const zad::base::CStringUtf8& defaultFolder,
                                        const CSettings& settings);

// Whether files can be written in the folder: it exists (made with its parents when missing)
// and a file can be created in it.
bool isWritableFolder(const zad::base::CStringUtf8& folder);

}  // namespace Poker::cc
