/*
 * Replaces the image of a static with a skin's preview, loaded for the size of its client area, or
 * empties it.
 */
#include "options/show_skin_preview.h"

#include "gui/skins_manager.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/static.h"
#include "scl/window.h"
#include "utils/skinned/skin_preview.h"

namespace Poker::forms
{

void clearSkinPreview(Poker::scl::IStatic& label)
{
    label.images().clear();
    if (label.staticWindow() != nullptr && label.staticWindow()->isValid())
        label.updateImage();
}

void showSkinPreview(const Poker::gui::CSkinInfo& record, Poker::scl::IStatic& label)
{
    // The old picture goes before the window check, so a static without a valid window does not
    // keep another skin's preview.
    label.images().clear();
    Poker::scl::IWindow* window = label.staticWindow();
    if (window == nullptr || !window->isValid())
        return;
    const Poker::scl::CPosition area = window->clientRect();
    Poker::scl::CImage picture;
    if (area.width > 0 && area.height > 0 &&
        Poker::utils::loadSkinPreviewImage(record.path, area.width, area.height, picture))
        label.images().load(picture, 1, 1);
    // Updated even when nothing was loaded, so that the emptied static shows.
    label.updateImage();
}

}  // namespace Poker::forms
