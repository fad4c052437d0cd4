#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/image.h"

namespace Poker::gui::chips
{

class CChipStack;
struct CChipStackStyle;

// A row of chip stacks, one per pot, composed into one picture with dividers between them and
// an optional background ("pot-chips" of the skin). The composed picture is kept until the
// stacks change. GUI thread only.
class CMultiPotStacks
{
public:
    CMultiPotStacks();
    CMultiPotStacks(const CMultiPotStacks&) = delete;
    CMultiPotStacks& operator=(const CMultiPotStacks&) = delete;
    ~CMultiPotStacks();

    // The skin defaults, no stacks, nothing composed.
    void reset();
    void append(std::unique_ptr<CChipStack> stack);
    // Replaces the stack at i (std::out_of_range when there is none).
    void replace(std::int32_t i, std::unique_ptr<CChipStack> stack);
    // Null when i is outside the row.
    CChipStack* stack(std::int32_t i) const;
    std::size_t size() const { return stacks.size(); }
    void removeLast();
    void clear();
    // A stack drawn with the row's chip switch; without chip backgrounds the style's text
    // background is left out.
    std::unique_ptr<CChipStack> makeStack(std::int64_t amount, std::int32_t moneyType, std::int64_t blinds,
                                          const zad::base::CStringUtf8& amountText, const CChipStackStyle& style,
                                          bool showAmount, std::int32_t textPlacement) const;
    // The row composed once, then kept until a change; null when no stack has a picture.
    const scl::CImage& composedImage();

    // Stacks one above the other instead of side by side.
    bool vertical = false;
    bool useChipBackgrounds = false;
    bool drawChips = true;
    scl::CImage background;
    scl::CFontDescription font;
    zad::base::CStringUtf8 divider{"|"};
    std::int32_t spacing = 5;
    // 0 left, 1 centre, 2 right; likewise top, middle, bottom.
    std::int32_t align = 1;
    std::int32_t valign = 1;
    scl::CImage composed;
    std::vector<std::unique_ptr<CChipStack>> stacks;
};

}  // namespace Poker::gui::chips
