#pragma once

namespace Poker::scl
{
class IStatic;
}

namespace Poker::gui
{
struct CSkinInfo;
}

namespace Poker::forms
{

// Shows a skin's preview picture (Poker::utils::loadSkinPreviewImage at the static's client size)
// as the static's single image cell; a skin without one leaves the static empty. The skins page
// and the table skin preview draw their layers with it. GUI thread.
void showSkinPreview(const Poker::gui::CSkinInfo& record, Poker::scl::IStatic& label);

// The static emptied: the preview of a kind without a valid choice.
void clearSkinPreview(Poker::scl::IStatic& label);

}  // namespace Poker::forms
