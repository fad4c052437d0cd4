#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
class IWindow;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The client's three file-open dialogs (media upload, avatar picture, sound file) through the
// widget platform (widget_platform.h). The media and avatar dialogs start in the folder of the
// last file chosen with them this run. GUI thread.

// Files beyond this are never read, whatever the caller's limit.
constexpr std::uint64_t kMediaFileCap = 64u * 1024u * 1024u;

// What chooseMediaFile fills. `size` is set as soon as the file opens, so that a refusal can
// show it; the others only when the file was read.
struct MediaFileChoice
{
    zad::base::CStringUtf8 path;
    std::uint64_t size = 0;
    // The bytes, when asked for (wantData).
    std::unique_ptr<std::uint8_t[]> data;
    // The bytes in Base64, when asked for (wantBase64).
    zad::base::CStringUtf8 base64;
};

struct MediaFileRequest
{
    zad::base::CStringUtf8 caption;
    // Put into the global text "dlg.file-dialog.media-files-filter" for "%1".
    zad::base::CStringUtf8 extensions;
    // Follows the media filter.
    zad::base::CStringUtf8 allFilesFilter;
    // "video" or "image" in it chooses the movies or pictures folder for the first dialog.
    zad::base::CStringUtf8 mediaKind;
    // 0: no limit of the caller's (kMediaFileCap still holds).
    std::uint64_t maximumSize = 0;
    bool wantData = false;
    bool wantBase64 = false;
};

// True when a file was chosen and read: not empty and within the limit. A cancelled dialog, a
// file that does not open, is empty or too large gives false.
bool chooseMediaFile(Poker::scl::IWindow* parent, const MediaFileRequest& request, MediaFileChoice& choice);
// False only when the chosen file does not load as a picture; a cancelled dialog leaves the image.
bool chooseAvatarImage(Poker::scl::IWindow* parent, const Poker::gui::CSkinLS& texts, Poker::scl::CImage& image);
// The chosen sound file, empty when cancelled; the dialog starts at the current path.
zad::base::CStringUtf8 chooseSoundFile(Poker::scl::IWindow* parent, const Poker::gui::CSkinLS& texts,
                                       const zad::base::CStringUtf8& currentPath);

// The remembered media and avatar folders of this run.
zad::base::CStringUtf8 mediaFolder();
zad::base::CStringUtf8 avatarFolder();
void resetRememberedFolders();

}  // namespace Poker::utils
