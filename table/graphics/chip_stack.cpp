/*
 * Builds the picture of a chip stack with its amount text. The CChipStack constructor runs
 * compose, which measures the text, has splitAmount turn the amount into columns of chips, works
 * out the size of the whole picture and then paints chips and text into it. Each of these steps
 * uses fields that the earlier ones filled, so their order matters. The size of the chips part and
 * its painting both rest on layoutChips, which keeps the columns inside the picture made for them.
 * Positions are mostly worked out in 64 bits and clamped to int when they reach the painting
 * calls.
 */
#include "table/graphics/chip_stack.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <QPainter>

#include "config/qt_text.h"
#include "scl/graphics_text.h"
#include "scl/int_clamp.h"
#include "table/graphics/picture_paint.h"
#include "table/graphics/stretch_image.h"

namespace Poker::gui::chips
{

namespace
{

using scl::clampToInt;

constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int64_t>::max();

// Tournament chips are counted in hundredths; a product past the range stays at its end.
std::int64_t chipUnits(std::int64_t amount, std::int32_t moneyType)
{
    if (moneyType != 'T')
        return amount;
    // The bound is tested by division because a signed product that overflows is already undefined
    // behaviour. An amount equal to the bound still fits after the multiplication.
    if (amount > kMaxAmount / 100)
        return kMaxAmount;
    if (amount < std::numeric_limits<std::int64_t>::min() / 100)
        return std::numeric_limits<std::int64_t>::min();
    return amount * 100;
}

// The same cap serves the height in layoutChips and the painting loop in paintChips; with
// different caps a tall column would leave its picture.
std::int64_t drawnChips(const CChipColumn& column)
{
    return std::min(chipCount(column), kMaxDrawnChips);
}

// The index of a value in the denomination table; -1 for a value that is none.
std::int32_t denominationIndex(std::int64_t value)
{
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        if (kDenominations[i] == value)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Each round merges the column with the fewest chips into a neighbour and so removes one column,
// until kMaxColumns is met. The first of equally small columns is taken.
void joinSmallColumns(std::vector<CChipColumn>& columns)
{
    while (columns.size() > kMaxColumns)
    {
        const std::size_t n = columns.size();
        std::size_t low = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (chipCount(columns[i]) < chipCount(columns[low]))
                low = i;
        std::size_t partner = 0;
        // An end column has one neighbour; an inner one joins the neighbour with fewer chips, the
        // left one on a tie. Counts 5, 2, 3 give low = 1 and partner = 2.
        if (low == 0)
            partner = 1;
        else if (low == n - 1)
            partner = n - 2;
        else
            partner = chipCount(columns[low + 1]) < chipCount(columns[low - 1]) ? low + 1 : low - 1;
        // A join that would grow too tall ends the whole loop, so more than kMaxColumns columns
        // can remain.
        if (chipCount(columns[low]) + chipCount(columns[partner]) > kMaxJoinedChips)
            break;
        joinFromTo(columns, static_cast<std::int32_t>(std::min(low, partner)),
                   static_cast<std::int32_t>(std::max(low, partner)));
    }
}

// The size the font gives a text, as the drawn texts measure it.
scl::CSize measure(const scl::CFontDescription& font, const zad::base::CStringUtf8& text)
{
    scl::CGraphicsText measurer;
    scl::CSize size;
    measurer.measureText(size, text, 0, &font);
    return size;
}

// The geometry of a stack's chips part.
struct ChipsLayout
{
    std::int32_t chipWidth = 0;
    std::int32_t chipHeight = 0;
    std::int32_t shadowWidth = 0;
    std::int32_t shadowHeight = 0;
    std::int64_t count = 0;    // columns
    std::int64_t perRow = 0;   // columns of the back row (all of them in one row)
    std::int64_t offset = 0;   // the front row's shift
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Up to two columns stand in one row; more are split into a back and a front row. Without a set or
// columns, width and height stay 0.
ChipsLayout layoutChips(const std::vector<CChipColumn>& columns, const CChipSet* set)
{
    ChipsLayout l;
    if (set == nullptr)
        return l;
    if (set->chipImages.isValid())
    {
        l.chipWidth = set->chipImages.cellWidth();
        l.chipHeight = set->chipImages.cellHeight();
    }
    if (!set->shadow.isNull())
    {
        l.shadowWidth = set->shadow.width();
        l.shadowHeight = set->shadow.height();
    }
    l.count = static_cast<std::int64_t>(columns.size());
    if (l.count == 0)
        return l;
    const std::int64_t step = std::int64_t{set->chipHSpacing} + l.chipWidth;
    l.perRow = l.count;
    if (l.count > 2)
    {
        // The back row gets the odd column: 5 columns give 3 behind and 2 in front. The shifted
        // front row then ends inside the back row, while with 4 columns (2 and 2) it sticks out by
        // half a step, hence the offset for even counts.
        l.perRow = l.count - l.count / 2;
        if (l.count % 2 == 0)
            l.offset = step / 2;
    }
    // A shadow wider than the chip adds its overhang once, since neighbouring columns overlap it
    // elsewhere.
    l.width = l.perRow * l.chipWidth + l.offset + (l.perRow - 1) * set->chipHSpacing +
              std::max(0, l.shadowWidth - l.chipWidth);
    std::int64_t tallest = 0;
    for (const CChipColumn& column : columns)
        tallest = std::max(tallest, drawnChips(column));
    // The lowest chip shows its full height and each further one adds a vertical step: height 20,
    // step 4 and 5 chips give 20 + 4 * 4 = 36.
    const std::int64_t chips = std::int64_t{l.chipHeight} + std::int64_t{set->chipVSpacing} * (tallest - 1);
    if (l.count > 2)
        l.height = std::max(set->colVSpacing + chips, std::int64_t{l.shadowHeight} + set->colVSpacing);
    else
        l.height = std::max(chips, std::int64_t{l.shadowHeight});
    l.height += set->shadowVSpacing;
    return l;
}

// Shadows, then the columns tallest first (back row, then the front row half a step to the
// right), each chip one vertical step above the one below it.
void paintChips(QPainter& painter, const std::vector<CChipColumn>& columns, const CChipSet& set,
                const ChipsLayout& l, std::int32_t partHeight)
{
    const std::int64_t x = 0;
    const std::int64_t y = 0;
    const std::int64_t step = std::int64_t{set.chipHSpacing} + l.chipWidth;
    // The narrower of chip and shadow is centred on the wider one, so at most one of the two
    // shifts is above 0. A chip of 20 on a shadow of 26 moves 3 to the right.
    const std::int64_t chipShift = l.shadowWidth > l.chipWidth ? (l.shadowWidth - l.chipWidth) / 2 : 0;
    const std::int64_t shadowShift = l.chipWidth > l.shadowWidth ? (l.chipWidth - l.shadowWidth) / 2 : 0;
    const bool twoRows = l.count > 2;
    const std::int64_t frontShift = twoRows ? step / 2 : 0;
    const std::int64_t backCount = twoRows ? l.perRow : 0;
    const std::int64_t frontCount = l.count - backCount;

    if (!set.shadow.isNull())
    {
        for (std::int64_t j = 0; j < backCount; ++j)
            paintPicture(painter, set.shadow, clampToInt(x + j * step + shadowShift),
                         clampToInt(y + partHeight - set.colVSpacing - l.shadowHeight));
        for (std::int64_t j = 0; j < frontCount; ++j)
            paintPicture(painter, set.shadow, clampToInt(x + frontShift + j * step + shadowShift),
                         clampToInt(y + partHeight - l.shadowHeight));
    }

    std::vector<std::size_t> order(columns.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Tallest first puts the highest columns into the back row, where shorter front ones hide less
    // of them. layoutChips counts on it too, adding the back row's raise to the tallest column.
    // Columns of equal count keep their order.
    std::stable_sort(order.begin(), order.end(), [&columns](std::size_t a, std::size_t b) {
        return chipCount(columns[a]) > chipCount(columns[b]);
    });

    for (std::size_t placed = 0; placed < order.size(); ++placed)
    {
        const std::int64_t p = static_cast<std::int64_t>(placed);
        const bool back = p < backCount;
        const std::int64_t slot = back ? p : p - backCount;
        const std::int64_t left = x + (back ? 0 : frontShift) + slot * step + chipShift;
        const std::int64_t bottom =
            y + partHeight - set.shadowVSpacing - (back ? set.colVSpacing : 0) - l.chipHeight;
        const CChipColumn& column = columns[order[placed]];
        std::int64_t drawn = 0;
        const std::int64_t limit = drawnChips(column);
        for (const CChipRun& run : column)
        {
            const std::int32_t index = denominationIndex(run.value);
            // A skin grid with fewer cells than denominations leaves those chips out.
            const bool hasCell = index >= 0 && index < set.chipImages.columns() && set.chipImages.isValid();
            // The drawn count runs on across the runs of a column, so a joined column is one pile.
            // It also advances for a chip without a cell, which leaves a gap instead of lowering
            // the chips above.
            for (std::int64_t n = 0; n < run.count && drawn < limit; ++n, ++drawn)
                if (hasCell)
                    paintPicture(painter, set.chipImages.at(index, 0), clampToInt(left),
                                 clampToInt(bottom - drawn * set.chipVSpacing));
            if (drawn >= limit)
                break;
        }
    }
}

}  // namespace

scl::CSize chipsPartSize(const std::vector<CChipColumn>& columns, const CChipSet& set)
{
    const ChipsLayout l = layoutChips(columns, &set);
    return scl::CSize(clampToInt(std::max<std::int64_t>(l.width, 0)), clampToInt(std::max<std::int64_t>(l.height, 0)));
}

scl::CImage composeChips(const std::vector<CChipColumn>& columns, const CChipSet& set)
{
    const ChipsLayout l = layoutChips(columns, &set);
    scl::CImage part = transparentPicture(clampToInt(l.width), clampToInt(l.height));
    if (part.isNull() || part.canvas().isNull())
        return part;
    QPainter painter(&part.canvas());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintChips(painter, columns, set, l, part.height());
    return part;
}

std::int64_t chipCount(const CChipColumn& column)
{
    std::int64_t total = 0;
    // Comparing with the room left keeps the sum from overflowing; the total stops at kMaxAmount.
    // Negative counts add nothing.
    for (const CChipRun& run : column)
        total = run.count > kMaxAmount - total ? kMaxAmount : total + std::max<std::int64_t>(run.count, 0);
    return total;
}

// Gives one column for each denomination used, highest value on the left, before small columns are
// joined. An amount of zero or less gives no columns.
std::vector<CChipColumn> splitAmount(std::int64_t amount, std::int32_t moneyType)
{
    std::vector<CChipColumn> columns;
    std::int64_t rest = chipUnits(amount, moneyType);
    if (rest <= 0)
        return columns;
    // Walking from the table's end takes big chips first as long as the table ascends. If it held
    // 1, 5 and 25, a rest of 57 would become 2 of 25, 1 of 5 and 2 of 1. A remainder below the
    // smallest value gets no chip.
    for (auto it = kDenominations.rbegin(); it != kDenominations.rend(); ++it)
    {
        if (rest < *it)
            continue;
        const std::int64_t count = rest / *it;
        columns.push_back(CChipColumn{CChipRun{*it, count}});
        rest -= count * *it;
    }
    joinSmallColumns(columns);
    return columns;
}

// Puts the runs of column a on top of column b and removes a, so the joined column ends up at
// index b - 1. It needs a < b; an index outside the columns raises std::out_of_range before
// anything is changed.
void joinFromTo(std::vector<CChipColumn>& columns, std::int32_t a, std::int32_t b)
{
    if (a >= b)
        throw std::logic_error("internal error in chips::joinFromTo");
    if (a < 0)
        throw std::out_of_range("chips::joinFromTo: no such column");
    CChipColumn& from = columns.at(static_cast<std::size_t>(a));
    CChipColumn& to = columns.at(static_cast<std::size_t>(b));
    for (const CChipRun& run : from)
    {
        // Equal values that meet at the seam become one run.
        if (!to.empty() && to.back().value == run.value)
            to.back().count += run.count;
        else
            to.push_back(run);
    }
    columns.erase(columns.begin() + a);
}

// Changes the columns alone; the picture and the stored sizes stay as compose left them. A later
// compose splits the amount anew and replaces joined columns.
void joinFromTo(CChipStack& stack, std::int32_t a, std::int32_t b)
{
    joinFromTo(stack.columns, a, b);
}

// A stack without chips shows its amount whatever showAmountText says, as it would otherwise have
// nothing to paint.
CChipStack::CChipStack(std::int64_t amountValue, std::int32_t moneyTypeValue, std::int64_t blindsValue,
                       const zad::base::CStringUtf8& text, const CChipStackStyle& style, bool showAmountText,
                       std::int32_t placement, bool withChips)
    : image(std::make_shared<scl::CImage>()),
      amount(amountValue),
      moneyType(moneyTypeValue),
      blinds(blindsValue),
      amountText(text),
      showAmount(showAmountText || !withChips),
      textPlacement(placement),
      drawChips(withChips)
{
    compose(style);
}

CChipStack::~CChipStack() = default;

bool CChipStack::isEmpty() const
{
    return image == nullptr || image->isNull();
}

// The text is measured before the amount is checked, so a stack of zero or less has text sizes but
// gets no columns and no new picture.
void CChipStack::compose(const CChipStackStyle& style)
{
    if (showAmount)
    {
        const scl::CSize text = measure(style.font, amountText);
        textWidth = clampToInt(std::int64_t{text.width} + 1);
        textHeight = clampToInt(std::int64_t{text.height} + 1);
        if (!style.textBackground.isNull())
        {
            // The background leaves the width of one "0" free on both sides of the text. A text
            // width of 41 and a zero of 8 give 57, or the background's own width if that is
            // larger.
            const scl::CSize zero = measure(style.font, zad::base::CStringUtf8("0"));
            textWidth = clampToInt(
                std::max(std::int64_t{textWidth} + 2 * std::int64_t{zero.width}, std::int64_t{style.textBackground.width()}));
            textHeight = std::max(textHeight, style.textBackground.height());
        }
    }
    if (amount <= 0)
        return;

    columns = splitAmount(amount, moneyType);
    // Placements other than the three known ones are drawn centred below.
    const std::int32_t placement = textPlacement == 0 || textPlacement == 2 ? textPlacement : 1;
    const CChipSet* set = drawChips ? style.chipSet : nullptr;
    const scl::CSize part = set != nullptr ? chipsPartSize(columns, *set) : scl::CSize();
    // Kept apart because chipsHeight may be raised below to the height of the whole area, while
    // centring the chips needs their own height.
    const std::int32_t partHeight = part.height;
    chipsWidth = part.width;
    chipsHeight = partHeight;

    const std::int64_t gap = style.textGap;
    std::int64_t width = chipsWidth;
    std::int64_t height = chipsHeight;
    if (showAmount)
    {
        if (placement == 1)
            width = std::max(textWidth, chipsWidth);
        else
            width = std::int64_t{chipsWidth} + textWidth + (drawChips ? gap : 0);
        if (!drawChips)
        {
            height = textHeight;
        }
        else if (placement == 1)
        {
            // A negative gap lets the text overlap the chips: gap -10, text 20 and chips 50 give a
            // height of 60. With gap -30 the text ends inside the chips and the height stays 50.
            if (gap >= 0)
                height = gap + textHeight + chipsHeight;
            else if (-gap <= chipsHeight)
                height = std::max<std::int64_t>(chipsHeight, gap + textHeight + chipsHeight);
            else
            {
                // The gap reaches above the chips here, so their area is enlarged to match. Gap
                // -60 with chips 50 makes chipsHeight 60, and the text's top below becomes 60 - 60
                // = 0 instead of negative.
                chipsHeight = clampToInt(-gap);
                height = std::max<std::int64_t>(-gap, textHeight);
            }
        }
        else
        {
            height = std::max(textHeight, chipsHeight);
            // With the full height stored, a shorter text can be centred against it: text 20
            // beside chips 50 starts at 15.
            chipsHeight = clampToInt(height);
        }
    }

    *image = transparentPicture(clampToInt(width), clampToInt(height));
    if (image->isNull() || image->canvas().isNull())
        return;
    const std::int32_t w = image->width();
    QPainter painter(&image->canvas());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    if (set != nullptr && !columns.empty())
    {
        // Beside the text the chips stand at the text's side and are centred on a taller text;
        // above it they are centred at the top.
        std::int64_t x = 0;
        std::int64_t y = 0;
        if (!showAmount || placement == 1)
            x = (std::int64_t{w} - chipsWidth) / 2;
        else if (placement == 0)
            x = std::int64_t{w} - chipsWidth;
        if (showAmount && placement != 1 && textHeight > partHeight)
            y = (std::int64_t{textHeight} - partHeight) / 2;
        // The chips are painted as a picture of their own, so paintChips can work from 0, 0
        // whatever the placement.
        paintPicture(painter, composeChips(columns, *set), clampToInt(x), clampToInt(y));
    }

    if (!showAmount)
        return;
    std::int64_t left = 0;
    std::int64_t top = 0;
    if (placement == 1)
    {
        left = (std::int64_t{w} - textWidth) / 2;
        // Without chips the gap is left out, since the height calculated above does not contain it
        // either.
        top = std::int64_t{chipsHeight} + (drawChips ? gap : 0);
    }
    else
    {
        left = placement == 0 ? 0 : std::int64_t{w} - textWidth;
        top = textHeight < chipsHeight ? (std::int64_t{chipsHeight} - textHeight) / 2 : 0;
    }
    QRect box(clampToInt(left), clampToInt(top), textWidth, textHeight);
    if (!style.textBackground.isNull())
    {
        // Stretching works on a copy because the style is const and its background is also the
        // source. Only a background narrower than the text area is stretched, and its height is
        // kept.
        scl::CImage background = style.textBackground;
        if (background.width() < textWidth)
            stretchImage(textWidth, background.height(), style.textBackground, background, true);
        paintPicture(painter, background, box.x(), box.y());
        // The text is centred on the background's height, which can be less than textHeight.
        box.setHeight(background.height());
    }
    painter.setFont(style.font.font());
    painter.setPen(style.font.color());
    painter.drawText(box, Qt::AlignCenter, common::toQString(amountText));
}

}  // namespace Poker::gui::chips
