// Pictures from the network (avatars, product icons): any bytes load as a picture or are refused,
// without crashing or decoding anything larger than the picture limit. A loaded picture is also
// materialised, scaled and cut into a grid, as a control does with it.

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "scl/image.h"
#include "scl/image_list.h"

using Poker::scl::CImage;
using Poker::scl::CImageList;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "zad_fuzz_picture";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CImage image;
    if (!image.loadFromData(reinterpret_cast<const char*>(data), size))
    {
        if (!image.isNull())
            zad::fuzz::finding("a refused picture is not null");
        return 0;
    }
    if (image.isAnimated())
        return 0;
    const QPixmap& pixmap = image.pixmap();
    if (!image.isSvg() && (pixmap.width() > CImage::kMaxSide || pixmap.height() > CImage::kMaxSide))
        zad::fuzz::finding("a picture above the limit was decoded",
                           std::to_string(pixmap.width()) + "x" + std::to_string(pixmap.height()));
    CImage scaled;
    image.scaled(17, 9, scaled);
    CImageList list;
    list.load(image, 3, 2);
    list.preload();
    return 0;
}
