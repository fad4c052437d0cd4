#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace Poker::gui::chips
{

// The chip values, ascending; a chip's picture is the cell of its value's index.
inline constexpr std::array<std::int64_t, 14> kDenominations = {
    1, 5, 25, 50, 100, 500, 2000, 10000, 50000, 100000, 500000, 2500000, 10000000, 100000000};
// Two neighbouring columns are joined while they hold no more chips than this together.
inline constexpr std::int64_t kMaxJoinedChips = 1000;
// The joining stops at this many columns.
inline constexpr std::size_t kMaxColumns = 1;
// A column is drawn with at most this many chips: a server amount of 2^62 would otherwise ask
// for tens of billions of chip pictures.
inline constexpr std::int64_t kMaxDrawnChips = 1000;

// The skin's chip pictures and spacings ("chips"), one per table drawing data.
struct CChipSet
{
    // Vertical step between two chips of a column.
    std::int32_t chipVSpacing = 0;
    // Horizontal gap between columns.
    std::int32_t chipHSpacing = 0;
    // Vertical offset of the back row.
    std::int32_t colVSpacing = 0;
    // Room below the chips for the shadow.
    std::int32_t shadowVSpacing = 0;
    // One cell per denomination in row 0; the cell size is the chip size.
    scl::CImageList chipImages;
    // Drawn under every column.
    scl::CImage shadow;
};

// How one kind of stack looks (bet, ante, pot, rake, win chips).
struct CChipStackStyle
{
    // The drawing data's chip set; null until loaded (no chips are drawn then).
    const CChipSet* chipSet = nullptr;
    scl::CFontDescription font;
    // Behind the amount text; may be null.
    scl::CImage textBackground;
    // Between chips and text; may be negative (the text overlaps the chips).
    std::int32_t textGap = 0;
};

// `count` chips of one value, one above the other.
struct CChipRun
{
    std::int64_t value = 0;
    std::int64_t count = 0;
};
// A column of chips, bottom first, as runs of equal chips.
using CChipColumn = std::vector<CChipRun>;

std::int64_t chipCount(const CChipColumn& column);

// One amount of chips composed into one picture: columns of chips by denomination and the
// amount text beside or below them. Built once and not changed afterwards; the picture is
// shared with the scene. GUI thread only.
class CChipStack
{
public:
    // Splits and composes at once. A non-positive amount gives an empty stack.
    CChipStack(std::int64_t amount, std::int32_t moneyType, std::int64_t blinds,
               const zad::base::CStringUtf8& amountText, const CChipStackStyle& style, bool showAmount,
               std::int32_t textPlacement, bool drawChips);
    CChipStack(const CChipStack&) = delete;
    CChipStack& operator=(const CChipStack&) = delete;
    ~CChipStack();

    // No picture, or a null one.
    bool isEmpty() const;

    // Bottom chip first.
    std::vector<CChipColumn> columns;
    std::shared_ptr<scl::CImage> image;
    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;
    std::int64_t amount = 0;
    std::int32_t moneyType = 0;
    // The table's blinds when built (kept to decide reuse).
    std::int64_t blinds = 0;
    zad::base::CStringUtf8 amountText;
    bool showAmount = false;
    // 0 text left of the chips, 1 centred below, 2 right of the chips.
    std::int32_t textPlacement = 1;
    bool drawChips = true;
    std::int32_t chipsWidth = 0;
    std::int32_t chipsHeight = 0;

private:
    void compose(const CChipStackStyle& style);
};

// The columns of an amount: greedy over the denominations, largest first, one column per
// denomination used, then neighbouring small columns joined. Tournament chips ('T') count in
// hundredths; the product saturates.
std::vector<CChipColumn> splitAmount(std::int64_t amount, std::int32_t moneyType);

// The chips part of a stack: its size (zero without columns), and a transparent picture of
// that size with the columns' shadows and chips drawn (null without columns). With more than two
// columns they stand in two rows, the back row holding the extra column.
scl::CSize chipsPartSize(const std::vector<CChipColumn>& columns, const CChipSet& set);
scl::CImage composeChips(const std::vector<CChipColumn>& columns, const CChipSet& set);

// Puts every chip of column a, in order, on top of column b and removes column a. a must be
// below b (std::logic_error otherwise); an index outside the columns raises std::out_of_range.
void joinFromTo(CChipStack& stack, std::int32_t a, std::int32_t b);
void joinFromTo(std::vector<CChipColumn>& columns, std::int32_t a, std::int32_t b);

}  // namespace Poker::gui::chips
