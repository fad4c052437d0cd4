#include "app/hands_history_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include "base/system/paths.h"
#include "services/settings.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

CStringUtf8 defaultHandsHistoryFolder(bool saveByDefault, const CStringUtf8& documents, const CStringUtf8& productName,
                                      const CStringUtf8& folderName)
{
    if (!saveByDefault || documents.empty())
        return CStringUtf8();
    CStringUtf8 folder = documents;
    if (folder.c_str()[folder.size() - 1] != '/')
        folder.append("/");
    folder += productName;
    folder.append("/");
    folder += folderName;
    folder.append("/");
    return folder;
}

HandsHistorySettings decideHandsHistory(bool disabled, bool saveByDefault, const CStringUtf8& defaultFolder,
                                        const CSettings& settings)
{
    HandsHistorySettings result;
    if (disabled)
        return result;
    result.folder = settings.getString(kHandsHistoryDirKey, defaultFolder);
    result.days = settings.getInt(kHandsHistoryDaysKey, kDefaultHandsHistoryDays);
    result.save = !result.folder.empty() && settings.getBool(kSaveHandsHistoryKey, saveByDefault);
    return result;
}

bool isWritableFolder(const CStringUtf8& folder)
{
    const QString path = QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size()));
    // A folder made here for the hand histories is the owner's alone; a chosen one that exists
    // keeps its mode.
    if (!zad::base::system::createPrivateDirectory(folder) || !QFileInfo(path).isDir())
        return false;
    // The permission bits do not tell everything (a read-only mount, another owner): try.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}

}  // namespace Poker::cc
