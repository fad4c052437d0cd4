/*
 * Builds a skin's preview picture from its folder, falling back from the description to plain
 * picture files. One loader, local to the call, serves both the preview and the logo. Small
 * wrappers turn the loader's exceptions into false, so the steps after them only test results. The
 * logo comes last because its centred place is worked out from the size of the finished preview.
 */
#include "utils/skinned/skin_preview.h"

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/size.h"

namespace Poker::utils
{

using Poker::scl::CImage;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using zad::base::CStringUtf8;

namespace
{

// On a phone "/logo-image" becomes "/logo-image_xphone"; the plain node is not tried as a second
// choice there.
CStringUtf8 idiomNode(const char* node)
{
    CStringUtf8 path(node);
    if (Poker::cc::isPhoneIdiom())
        path.append("_xphone");
    return path;
}

// Skins come from the disk: a description that does not parse, or a number in it that does not
// convert, counts as a node that is not there.
bool hasNode(const Poker::gui::CResLoader& loader, const CStringUtf8& path)
{
    try
    {
        return loader.isLoaded() && loader.hasNode(path);
    }
    catch (const zad::base::EException&)
    {
        return false;
    }
}

bool loadPosition(const Poker::gui::CResLoader& loader, const CStringUtf8& path, CPosition& position)
{
    try
    {
        return loader.loadPosition(path, position);
    }
    catch (const zad::base::EException&)
    {
        return false;
    }
}

bool loadNodeImage(const Poker::gui::CResLoader& loader, const CStringUtf8& path, CImage& image)
{
    try
    {
        // A load that reports success but leaves a null picture counts as a failure too.
        return loader.loadImage(path, image) && !image.isNull();
    }
    catch (const zad::base::EException&)
    {
        // drawLogo ignores the result and tests the picture, so it must be null here for logo.png
        // to be tried.
        image.clear();
        return false;
    }
}

bool loadPreview(Poker::gui::CResLoader& loader, std::int32_t width, std::int32_t height, CImage& image)
{
    const CStringUtf8 path = idiomNode("/preview-image");
    if (!hasNode(loader, path))
        return false;
    CPosition design;
    // The sizes must be set before the picture is loaded. Without a readable "/img" position the
    // loader keeps the sizes it has.
    if (hasNode(loader, path + "/img") && loadPosition(loader, path + "/img", design))
        loader.setScreenSizes(design.size(), CSize(width, height));
    return loadNodeImage(loader, path, image);
}

void drawLogo(Poker::gui::CResLoader& loader, const CStringUtf8& folder, CImage& preview)
{
    const CStringUtf8 path = idiomNode("/logo-image");
    const bool hasLogoNode = hasNode(loader, path);
    CImage logo;
    if (hasLogoNode)
        loadNodeImage(loader, path, logo);
    if (logo.isNull() && !logo.load(Poker::gui::joinPaths(folder, "logo.png")))
        logo.load(Poker::gui::joinPaths(folder, "../logo.png"));
    if (logo.isNull())
        return;
    CPosition place;
    if (!(hasLogoNode && loadPosition(loader, path, place)))
    {
        // A failed read may have left values behind, so placing starts again from a default
        // position.
        place = CPosition();
        if (preview.size() != logo.size())
        {
            // A 200x100 preview with an 80x40 logo gives (60, 30). A logo 2 or 3 pixels larger
            // both ways gives (-1, -1), since the division truncates towards zero.
            place.x = (preview.width() - logo.width()) / 2;
            place.y = (preview.height() - logo.height()) / 2;
            // (-1, -1) is the picture copy's "clear the target first"; the skins' previews were
            // drawn with the logo one pixel further left instead.
            if (place.x == -1 && place.y == -1)
                place.x = -2;
        }
    }
    // One unusable dimension discards both: a place of 50x0 falls back to the logo's full own
    // size.
    if (place.width <= 0 || place.height <= 0)
    {
        place.width = logo.width();
        place.height = logo.height();
    }
    if (place.size() != logo.size())
    {
        CImage resized;
        logo.scaled(place.width, place.height, resized);
        logo = resized;
    }
    logo.drawTo(place.x, place.y, preview, 255);
}

}  // namespace

bool loadSkinPreviewImage(const CStringUtf8& folder, std::int32_t width, std::int32_t height, CImage& image)
{
    image.clear();
    Poker::gui::CResFSDataProvider provider;
    provider.setRoot(folder);
    Poker::gui::CResLoader loader(&provider, nullptr);
    try
    {
        loader.load(Poker::gui::joinPaths(folder, "res.xml"));
    }
    catch (const zad::base::EException&)
    {
        // No description: the folder's own pictures still serve.
    }
    if (!loadPreview(loader, width, height, image))
    {
        // The failed attempt may have left something in the picture, so it is emptied before the
        // file is tried.
        image.clear();
        if (!image.load(Poker::gui::joinPaths(folder, "preview.png")))
        {
            image.clear();
            return false;
        }
    }
    // A skin without a logo leaves the preview as it is, and the result is still true.
    drawLogo(loader, folder, image);
    return true;
}

}  // namespace Poker::utils
