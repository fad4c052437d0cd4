/*
 * Asks the widget platform for a file to open and hands back its bytes, a loaded picture or just
 * its path. The media and avatar choosers follow one pattern: fill an empty remembered folder with
 * a default, show the dialog, and store the folder of the choice before the file itself is
 * examined, so a refused file still moves the next dialog's start. The remembered folders are two
 * plain globals without a lock, which is why calls must stay on one thread.
 */
#include "utils/skinned/file_dialogs.h"

#include <cstring>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "gui/skin_ls.h"
#include "scl/image.h"
#include "scl/window.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::utils
{

using Poker::common::fromQString;
using Poker::common::toQString;
using zad::base::CStringUtf8;

namespace
{

QString g_mediaFolder;
QString g_avatarFolder;

// qobject_cast gives null for an object that is no widget, and the dialog then gets no parent.
QWidget* parentWidget(Poker::scl::IWindow* parent)
{
    return parent != nullptr ? qobject_cast<QWidget*>(parent->object()) : nullptr;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

}  // namespace

bool chooseMediaFile(Poker::scl::IWindow* parent, const MediaFileRequest& request, MediaFileChoice& choice)
{
    const QString mediaFilter =
        toQString(::getStringWithArg(CStringUtf8("dlg.file-dialog.media-files-filter"), request.extensions));
    const QString filter = mediaFilter + toQString(request.allFilesFilter);
    if (g_mediaFolder.isEmpty())
    {
        // "video" is tested first and wins when both words occur. A kind with neither leaves the
        // folder empty, so the next call comes through here again.
        const QString kind = toQString(request.mediaKind).toLower();
        if (kind.contains(QLatin1String("video")))
            g_mediaFolder = widgetPlatform().moviesFolder();
        else if (kind.contains(QLatin1String("image")))
            g_mediaFolder = widgetPlatform().picturesFolder();
    }
    QString selected = mediaFilter;
    const QString chosen = widgetPlatform().getOpenFileName(parentWidget(parent), toQString(request.caption),
                                                            g_mediaFolder, filter, &selected);
    if (chosen.isEmpty())
        return false;
    g_mediaFolder = folderOf(chosen);

    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    choice.size = fileSize > 0 ? static_cast<std::uint64_t>(fileSize) : 0;
    // A maximum of 0 gives the 64 MiB cap, 10 MiB gives 10 MiB, and 100 MiB gives the cap again.
    const std::uint64_t limit =
        request.maximumSize != 0 && request.maximumSize < kMediaFileCap ? request.maximumSize : kMediaFileCap;
    // Refuses by the measured size before anything is read; choice.path has not been written at
    // this point.
    if (choice.size == 0 || choice.size > limit)
        return false;
    // One byte beyond the limit tells a file that grew since it was measured.
    const QByteArray bytes = file.read(static_cast<qint64>(limit) + 1);
    file.close();
    choice.path = fromQString(chosen);
    // From here the size is that of the bytes really read, since the file may have changed after
    // it was measured. A failed read gives an empty array and is refused as size 0.
    choice.size = static_cast<std::uint64_t>(bytes.size());
    if (choice.size == 0 || choice.size > limit)
        return false;
    if (request.wantData)
    {
        choice.data = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(bytes.size()));
        std::memcpy(choice.data.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    // Base64 text holds no null byte, so building the string from a plain C pointer takes it
    // whole.
    if (request.wantBase64)
        choice.base64 = CStringUtf8(bytes.toBase64().constData());
    return true;
}

bool chooseAvatarImage(Poker::scl::IWindow* parent, const Poker::gui::CSkinLS& texts, Poker::scl::CImage& image)
{
    const QString imageFilter = toQString(texts.getString("dlg.avatar-mngr.file-dialog.image-files-filter"));
    const QString filter = imageFilter + toQString(texts.getString("dlg.avatar-mngr.file-dialog.all-files-filter"));
    if (g_avatarFolder.isEmpty())
        g_avatarFolder = widgetPlatform().picturesFolder();
    QString selected = imageFilter;
    const QString chosen = widgetPlatform().getOpenFileName(
        parentWidget(parent), toQString(texts.getString("dlg.avatar-mngr.file-dialog.caption")), g_avatarFolder,
        filter, &selected);
    // The return value alone does not tell a cancelled dialog from a loaded picture.
    if (chosen.isEmpty())
        return true;
    g_avatarFolder = folderOf(chosen);
    return image.load(fromQString(chosen));
}

// Neither opens the file nor remembers its folder; the caller's current path is the only starting
// point.
CStringUtf8 chooseSoundFile(Poker::scl::IWindow* parent, const Poker::gui::CSkinLS& texts,
                            const CStringUtf8& currentPath)
{
    const QString soundFilter = toQString(texts.getString("dlg.options.sound.file-dialog.sound-files-filter"));
    const QString filter =
        soundFilter + toQString(texts.getString("dlg.options.sound.file-dialog.all-files-filter"));
    QString selected = soundFilter;
    const QString chosen = widgetPlatform().getOpenFileName(
        parentWidget(parent), toQString(texts.getString("dlg.options.sound.file-dialog.caption")),
        toQString(currentPath), filter, &selected);
    return fromQString(chosen);
}

CStringUtf8 mediaFolder()
{
    return fromQString(g_mediaFolder);
}

CStringUtf8 avatarFolder()
{
    return fromQString(g_avatarFolder);
}

void resetRememberedFolders()
{
    g_mediaFolder.clear();
    g_avatarFolder.clear();
}

}  // namespace Poker::utils
