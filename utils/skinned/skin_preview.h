#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::utils
{

// The preview picture of a skin folder at the wanted size, with the skin's logo drawn on it: the
// description's "/preview-image" (scaled from its design size), else "preview.png"; the logo of
// "/logo-image", else "logo.png" of the folder or of the folder above, placed where its "pos"
// says, else centred (at the origin when it has the preview's size). "_xphone" nodes on phones.
// False, with the image empty, when no preview picture is found. GUI thread.
bool loadSkinPreviewImage(const zad::base::CStringUtf8& folder, std::int32_t width, std::int32_t height,
                          Poker::scl::CImage& image);

}  // namespace Poker::utils
