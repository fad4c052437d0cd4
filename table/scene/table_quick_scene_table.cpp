// Table-wide elements of the table scene: the full redraw, pot and rake, board cards, chip
// stacks, table texts, dealer chip, dealer balloon, congratulation, common time bar and the
// coloured frames.
#include "table/scene/table_quick_scene_base.h"

#include <QPainter>
#include <QQuickItem>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "base/logging/logger.h"
#include "gui/poker_dialog.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/control.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/quick_control.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/time_bar.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_scene_services.h"

namespace Poker::gui
{

using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger& sceneLogger()
{
    // A function-local static, so the logger is built at the first call and every later call
    // shares it.
    static zad::base::logging::CLogger logger("Client.TableQuickSceneBase");
    return logger;
}

// Marks a coordinate that was never given. Zero can't serve for this, because it is a valid
// position.
constexpr std::int32_t kTableUnset = INT32_MIN;
// The dealer chip stays 500 below the first congratulation layer. That block goes up to
// kCongratulationZ + 3, so neither range may be moved without looking at the other.
constexpr std::int32_t kTableDealerChipZ = INT_MAX - 1500;
constexpr std::int32_t kCongratulationZ = INT_MAX - 1000;
// Player actions that move the own bet to the seat's second place: Bet, and Show Cards (10)
// with every action after it.
constexpr std::int32_t kBetAction = 8;
// A lower bound, not a single action: drawBetChips() looks for any available action from this
// number up, so the numeric order of the actions matters here.
constexpr std::int32_t kFirstActionOfSecondPlace = 10;

// Table texts, 0-based.
constexpr std::size_t kTableInfoText = 0;
// These values index tableTexts directly, while the picture slots below need one taken off first.
constexpr std::size_t kTournamentInfoText = 1;
constexpr std::size_t kPotLabelText = 2;
constexpr std::size_t kPotValueText = 3;
constexpr std::size_t kRakeLabelText = 4;
constexpr std::size_t kRakeValueText = 5;
constexpr std::size_t kGameTypeText = 7;
constexpr std::size_t kTournamentGameTypeText = 8;
constexpr std::size_t kTableNameText = 9;
constexpr std::size_t kClubNameText = 10;
constexpr std::size_t kStakesText = 11;
constexpr std::size_t kPlacePlayerText = 12;
constexpr std::size_t kPlayersAndPrizesText = 13;
constexpr std::size_t kRestrictionText = 14;

// Table picture slots, 1-based as the skin counts them.
constexpr std::size_t kRakeBackgroundSlot = 7;
// Slot 10 is read as tableImages[9]; each use subtracts 1.
constexpr std::size_t kPotBackgroundSlot = 10;
constexpr std::size_t kCongratulationSlot = 11;

// A place counts as set only when both coordinates were given; one missing coordinate is enough to
// leave the element out.
bool tableIsPlaceSet(const CPosition& place)
{
    return place.x != kTableUnset && place.y != kTableUnset;
}

// Puts arg in place of each "%1" in the pattern. With "Rake %1" and "25" the result is "Rake 25";
// a pattern without the mark comes back with its text unchanged.
CStringUtf8 tableWithArg(const CStringUtf8& pattern, const CStringUtf8& arg)
{
    std::string s(pattern.c_str(), pattern.size());
    const std::string a(arg.c_str(), arg.size());
    // The search goes on after the inserted text, so an argument that itself contains "%1" is not
    // expanded again and the loop ends.
    for (std::size_t at = s.find("%1"); at != std::string::npos; at = s.find("%1", at + a.size()))
        s.replace(at, 2, a);
    return CStringUtf8(s.c_str());
}

// The lines a text takes in a font at a width.
int lineCount(const CStringUtf8& text, const Poker::scl::CFontDescription& font, int width)
{
    QString shown = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    // QTextLayout doesn't break at a newline character, only at the Unicode line separator, so the
    // newlines are swapped before counting.
    shown.replace(QLatin1Char('\n'), QChar(0x2028));
    QTextLayout layout(shown, font.font());
    layout.beginLayout();
    int lines = 0;
    // The cap of 1000 lines bounds the work for a very long text in a very narrow place.
    for (QTextLine line = layout.createLine(); line.isValid() && lines < 1000; line = layout.createLine())
    {
        // Each line must get its width before the next one is created, since the width decides
        // where the next line begins. At least 1 keeps a zero or negative width from reaching the
        // layout.
        line.setLineWidth(std::max(1, width));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

// ---- The full redraw ----

void CTableQuickSceneBase::redrawAll()
{
    // Without graphics data or a table holder there is nothing to draw from or into. The
    // individual draw methods repeat this check because they can also be called on their own.
    if (m_graphicsData == nullptr || !m_tableItems)
        return;
    CTableGraphicsDataBase& d = *m_graphicsData;
    const CGameDataHelperBase* helper = d.helper();

    // Stacking comes from the z value given with each item, so an element's layer is changed there
    // and not by moving its call.
    m_tableItems->setImageItem("widowImage", d.widowImage, kSeatImageZ, 255);
    drawPotBackground();
    // Needs both the helper's consent and a picture in the skin. Otherwise the item is removed, so
    // that one left by an earlier redraw doesn't stay on the table.
    if (helper != nullptr && helper->isSharePrizeAvailable() && !d.sharePrizeBackground.isNull())
        m_tableItems->setImageItem("sharePrizeBgImage", d.sharePrizeBackground, 1998, 255);
    else
        m_tableItems->removeItem("sharePrizeBgImage");
    drawRakeInfo();
    drawTableCards();
    drawPotTexts();
    drawCommonTimeBar();
    drawBetChips();
    drawAnteChips();

    drawAllSeatCards(false);
    for (int seat = 0; seat < d.seatCount(); ++seat)
        drawSeatAvatar(seat, false);

    refreshPlayerInfos();
    drawAllSeatImages(false);
    for (int seat = 0; seat < d.seatCount(); ++seat)
        drawSeat(seat, false);

    drawDealerChip();
    drawDealerChatPopup();
    drawCongratulation();

    // The tooltips run over the seats of the state, while the drawing loops above run over
    // seatCount() of the graphics data. With no state the tooltips are left alone.
    const CClientGameStateBase* state = drawnState();
    if (state != nullptr)
        for (std::size_t i = 0; i < state->seats.size(); ++i)
            updateSeatTooltip(static_cast<int>(i));
}

// ---- Pot and rake ----

bool CTableQuickSceneBase::isPotShown() const
{
    // The one test for the pot texts, the pot background and the rake, so that they appear and
    // vanish together. Any pot other than zero counts as shown.
    const CClientGameStateBase* state = drawnState();
    return state != nullptr && state->desk.pot() != 0;
}

// Draws the two texts just as they stand in tableTexts. The amount is not formatted here, so the
// value text has to be filled in before this runs.
void CTableQuickSceneBase::drawPotTexts()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    if (isPotShown())
    {
        setSceneText(*m_tableItems, "potSizeCaptionText", m_graphicsData->tableTexts[kPotLabelText], kPotTextZ);
        setSceneText(*m_tableItems, "potSizeText", m_graphicsData->tableTexts[kPotValueText], kPotTextZ);
    }
    else
    {
        m_tableItems->removeItem("potSizeCaptionText");
        m_tableItems->removeItem("potSizeText");
    }
}

// Fits the width of the pot picture to the caption and value that lie on it, keeping its left edge
// at imageX and its height unchanged. It returns the picture as it is when no fitting applies, and
// a null image when the computed width is not positive.
CImage CTableQuickSceneBase::potBackgroundImage(const CImage& image, std::int32_t imageX, const CGraphicsText& caption,
                                                const CGraphicsText& value)
{
    const CPosition& a = caption.currentPosition;
    const CPosition& b = value.currentPosition;
    // A picture at least twice as high as the caption (28 or more for a caption of 14), or a value
    // text with a width fixed by the design, keeps its own width.
    if (image.height() >= 2 * a.height || value.designPosition.widthGiven)
        return image;
    // The margin left of the texts is repeated on the right. With the picture at 100 and texts
    // reaching from 110 to 200, the width is 200 + 110 - 200 = 110, so the picture ends at 210
    // with 10 free on both sides. The sum is taken in 64 bits so that extreme coordinates can't
    // overflow.
    const std::int64_t width = static_cast<std::int64_t>(std::max(a.right(), b.right())) +
                               std::min(a.left(), b.left()) - 2 * static_cast<std::int64_t>(imageX);
    if (width <= 0)
        return CImage();
    // The upper bound makes the narrowing to 32 bits lossless and limits the size of the pixmap
    // allocated below.
    const std::int32_t newWidth = static_cast<std::int32_t>(std::min<std::int64_t>(width, CPosition::kMaxWidgetExtent));
    const std::int32_t oldWidth = image.width();
    const std::int32_t height = image.height();
    if (newWidth == oldWidth)
        return image;
    // Three slices: the left and right ends kept, the middle band stretched across the gap.
    const std::int32_t m = std::min(oldWidth, newWidth);
    CImage out(newWidth, height);
    // When the pixmap can't be created, the unfitted picture is used instead of none.
    if (out.isNull())
        return image;
    QPainter painter(&out.canvas());
    const QPixmap& source = image.pixmap();
    // The two ends together take m pixels, and for an odd m the right one gets the extra pixel:
    // 101 splits into 50 and 51. When shrinking from 100 to 60, the source columns 0-29 and 70-99
    // are joined and the middle 40 are dropped.
    painter.drawPixmap(QRect(0, 0, m / 2, height), source, QRect(0, 0, m / 2, height));
    painter.drawPixmap(QRect(newWidth - (m - m / 2), 0, m - m / 2, height), source,
                       QRect(oldWidth - (m - m / 2), 0, m - m / 2, height));
    if (newWidth > oldWidth)
    {
        // From 100 to 160 the gap is 60 and is filled with source columns 20-79, one to one. From
        // 100 to 260 the gap is 160, wider than the source, so bandX is held at 0 and all 100
        // columns are stretched over it.
        const std::int32_t gap = newWidth - m;
        const std::int32_t bandX = std::max(0, (oldWidth - gap) / 2);
        const std::int32_t bandWidth = std::min(gap, oldWidth);
        painter.drawPixmap(QRect(m / 2, 0, gap, height), source, QRect(bandX, 0, std::max(1, bandWidth), height));
    }
    return out;
}

// Shows the background only for a pot other than zero and only if the skin has a picture, and
// removes the item in the other cases. The fitting itself is done by potBackgroundImage().
void CTableQuickSceneBase::drawPotBackground()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CImageWithPoint& background = m_graphicsData->tableImages[kPotBackgroundSlot - 1];
    if (!isPotShown() || background.isNull())
    {
        m_tableItems->removeItem("potBgImage");
        return;
    }
    const CGraphicsText& caption = m_graphicsData->tableTexts[kPotLabelText];
    const CGraphicsText& value = m_graphicsData->tableTexts[kPotValueText];
    const CPosition& a = caption.currentPosition;
    const CPosition& b = value.currentPosition;
    // The key names every input that potBackgroundImage() reads: the picture, its x, the edges of
    // both texts, the caption height and the fixed-width flag. If that method starts to depend on
    // another value, the value must be added here, or a picture made for other inputs would be
    // taken.
    const std::string key = "pot:" + pictureKey(background) + ":" + std::to_string(background.x) + ":" +
                            std::to_string(a.left()) + ":" + std::to_string(a.right()) + ":" + std::to_string(a.height) +
                            ":" + std::to_string(b.left()) + ":" + std::to_string(b.right()) + ":" +
                            std::to_string(value.designPosition.widthGiven);
    const CImage& fitted =
        derivedImage(key, [&] { return potBackgroundImage(background, background.x, caption, value); });
    // Only the width was fitted, so the picture keeps the skin's own point.
    m_tableItems->setImageItem("potBgImage", CImageWithPoint(background.point(), fitted), 1998, 255);
}

// With a pot but no rake, the background and caption are drawn without a value; with no pot all
// three items go. The figure comes from the drawn state, not from a text prepared in the graphics
// data.
void CTableQuickSceneBase::drawRakeInfo()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    if (m_services != nullptr && m_services->isRakeDisplayOff())
        return;
    const CClientGameStateBase* state = drawnState();
    // isPotShown() already implies a state; the second test guards the dereference below should
    // that ever change.
    if (!isPotShown() || state == nullptr)
    {
        m_tableItems->removeItem("rakeInfoBgImage");
        m_tableItems->removeItem("rakeSizeCaptionText");
        m_tableItems->removeItem("rakeSizeText");
        return;
    }
    const std::int64_t rake = state->desk.rake();
    Poker::scl::IStatic* bg = m_tableItems->setImageItem(
        "rakeInfoBgImage", m_graphicsData->tableImages[kRakeBackgroundSlot - 1], 1999, 255);
    // The cast gives null both for a missing item and for one that is no control, and then the
    // tooltip is skipped.
    if (auto* control = dynamic_cast<Poker::scl::IControl*>(bg))
    {
        // An empty tip clears the one left from an earlier hand, when there was rake to explain.
        const CStringUtf8 tip = rake > 0 ? tableWithArg(text("dlg.table.tablegraphics.rake-info"), fundsText(rake)) : CStringUtf8();
        // Set only on a change, so redraws with the same rake don't touch the control.
        if (control->toolTip() != tip)
            control->setToolTip(tip);
    }
    setSceneText(*m_tableItems, "rakeSizeCaptionText", m_graphicsData->tableTexts[kRakeLabelText], 2001);
    if (rake != 0)
    {
        // Works on a copy, so the text in the graphics data keeps its design content.
        CGraphicsText value = m_graphicsData->tableTexts[kRakeValueText];
        value.setText(fundsText(rake));
        setSceneText(*m_tableItems, "rakeSizeText", value, 2002);
    }
    else
    {
        m_tableItems->removeItem("rakeSizeText");
    }
}

// ---- Board ----

void CTableQuickSceneBase::removeItemsFrom(CSceneItemsHolder& holder, const CStringUtf8& name, int count)
{
    // Drops the items of one name whose index is at or past count. With count 3 and suffixes "0"
    // to "4", "3" and "4" go; count 0 clears the name entirely, and items of other names are
    // untouched.
    for (const CSceneItemEntry& entry : holder.entries())
    {
        if (entry.name != name)
            continue;
        // Suffixes are the holder's own decimal indexes; anything else goes as well.
        bool numeric = !entry.suffix.empty() && entry.suffix.size() < 10;
        // At most nine digits get this far, so the index can't exceed 999999999 and fits even a
        // 32-bit long.
        long index = 0;
        for (std::size_t i = 0; numeric && i < entry.suffix.size(); ++i)
        {
            const char c = entry.suffix.c_str()[i];
            numeric = c >= '0' && c <= '9';
            // A character that is no digit spoils the index here, but numeric is then false, which
            // ends the loop and removes the entry without using the index.
            index = index * 10 + (c - '0');
        }
        if (!numeric || index >= count)
            holder.removeItem(entry.name, entry.suffix);
    }
}

// Draws one or two boards around cardSelectorPoint. Both are first cut to the board size of the
// game, then surplus items of a longer earlier board are removed, and drawCardRow() places what is
// left.
void CTableQuickSceneBase::drawTableCards()
{
    const CClientGameStateBase* state = drawnState();
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CGameDataHelperBase* helper = d.helper();
    // No helper or a negative count means a board of zero cards, so both rows come out empty and
    // their old items are removed below.
    const std::int64_t count = helper != nullptr ? std::max(helper->gameParameters().boardCards(), 0) : 0;
    // A board is never wider than the game's: the cards past it would run off the felt (a game
    // without a board draws none). They are logged, once for each state.
    const auto fitting = [count](const std::vector<std::int32_t>& cards)
    { return std::vector<std::int32_t>(cards.begin(), cards.begin() + std::min<std::int64_t>(count, static_cast<std::int64_t>(cards.size()))); };
    const std::vector<std::int32_t> first = state != nullptr ? fitting(state->desk.board()) : std::vector<std::int32_t>();
    const std::vector<std::int32_t> second =
        state != nullptr ? fitting(state->desk.secondBoard()) : std::vector<std::int32_t>();
    // The state's address is remembered, so repeated redraws of the same state log a single
    // warning.
    if (state != nullptr && state != m_boardOverflowLogged &&
        (first.size() < state->desk.board().size() || second.size() < state->desk.secondBoard().size()))
    {
        m_boardOverflowLogged = state;
        const std::string line = "drawTableCards(): a board of " + std::to_string(state->desk.board().size()) + " and " +
                                 std::to_string(state->desk.secondBoard().size()) + " cards on a game of " +
                                 std::to_string(count) + " board cards; the cards past it are not drawn";
        if (sceneLogger().level() <= zad::base::logging::kLevelWarn)
            sceneLogger().log(zad::base::logging::kLevelWarn, line.c_str());
    }
    removeItemsFrom(*m_tableItems, "tableCardImages", static_cast<int>(first.size()));
    removeItemsFrom(*m_tableItems, "lowerRowTableCardImages", static_cast<int>(second.size()));
    std::int32_t width = d.cardSet.cellWidth();
    std::int32_t height = d.cardSet.cellHeight();
    // Card sizes come from the common sheet if there is one, otherwise from the first picture of
    // the first suit, which stands for all the others.
    if (d.cardSet.isEmpty() && !d.suitImages.empty() && !d.suitImages.front().empty())
    {
        width = d.suitImages.front().front().width();
        height = d.suitImages.front().front().height();
    }
    // The row is measured for the full board, not for the cards dealt so far, so cards already
    // lying there don't move when the next one comes. Five cards of 50 with a space of 4 take 250
    // + 16 = 266, and the first starts 133 left of the centre.
    const std::int64_t rowWidth = count * width + std::max<std::int64_t>(count - 1, 0) * d.tableCardSpace;
    const QPoint origin(static_cast<int>(d.cardSelectorPoint.x() - rowWidth / 2), d.cardSelectorPoint.y());
    // Each row is handed the other one as well, because a card's height depends on whether the
    // other board has the same card at that index.
    drawCardRow(origin, width, height, first, second, false, "tableCardImages");
    drawCardRow(origin, width, height, second, first, true, "lowerRowTableCardImages");
}

// Turns a card code into a picture: code / 4 is the column and code % 4 the row, so code 51 is
// column 12, row 3. Codes outside 0 to 55 show the card back, and so does any code for which the
// skin has no picture.
CImage CTableQuickSceneBase::tableCardImage(std::int32_t code) const
{
    if (m_graphicsData == nullptr)
        return CImage();
    const CTableGraphicsDataBase& d = *m_graphicsData;
    CImage image;
    if (code < 0 || code > 55)
    {
        image = d.cardBack;
    }
    else if (!d.cardSet.isEmpty())
    {
        // The sheet has priority. If it lacks the cell, the suit pictures are not tried and the
        // back is used.
        if (code / 4 < d.cardSet.columns() && d.cardSet.rows() > code % 4)
            image = d.cardSet.at(code / 4, code % 4);
    }
    else if (static_cast<std::size_t>(code % 4) < d.suitImages.size() &&
             static_cast<std::size_t>(code / 4) < d.suitImages[static_cast<std::size_t>(code % 4)].size())
    {
        // Here the order is reversed against the sheet: the outer index is code % 4 and the inner
        // one code / 4.
        image = d.suitImages[static_cast<std::size_t>(code % 4)][static_cast<std::size_t>(code / 4)];
    }
    if (image.isNull())
        image = d.cardBack;
    return image;
}

// Places one board from left to right. Where both boards hold the same card at an index, both rows
// draw it at the same spot, so it looks like one shared card; where they differ, the first row
// moves up and the lower row down.
void CTableQuickSceneBase::drawCardRow(QPoint origin, int cardWidth, int cardHeight,
                                       const std::vector<std::int32_t>& cards,
                                       const std::vector<std::int32_t>& otherRowCards, bool lowerRow,
                                       const CStringUtf8& name)
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    std::int64_t x = origin.x();
    // Half of a card height plus the vertical space. With 70 and 6 the shift is 38, so the two
    // cards lie 76 apart and leave a gap of 6.
    const std::int32_t shift = (cardHeight + d.tableCardSpaceV) / 2;
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        std::int32_t y = origin.y();
        // An index the other row doesn't reach is not shifted, so a single board stays on the
        // middle line.
        if (i < otherRowCards.size() && otherRowCards[i] != cards[i])
            y += lowerRow ? shift : -shift;
        const CImage image = tableCardImage(cards[i]);
        // x is carried in 64 bits and clamped only here, so a large spacing can't wrap round to
        // the opposite side.
        m_tableItems->setImageItem(name, static_cast<std::int32_t>(i),
                                   CPoint(static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)), y),
                                   image, kTableCardZ, 255);
        x += cardWidth + d.tableCardSpace;
    }
}

// ---- Chips ----

void CTableQuickSceneBase::placeChipStacks(const CStringUtf8& name, const std::vector<const CImage*>& stacks,
                                           const std::vector<CPosition>& positions, std::int32_t z)
{
    // Runs over all seat holders, not over the stacks, so a seat past the end of either list, or
    // with a null picture, also loses the chips drawn for it before.
    for (std::size_t seat = 0; seat < m_seatItemSets.size(); ++seat)
    {
        CSceneItemsHolder& holder = *m_seatItemSets[seat];
        if (seat >= stacks.size() || seat >= positions.size() || stacks[seat] == nullptr || stacks[seat]->isNull())
        {
            holder.removeItem(name);
            continue;
        }
        CPosition place = positions[seat];
        // A place with no size at all takes the picture's size, since left() and top() may depend
        // on it through the anchor. A place with just one dimension given is used as it stands.
        if (place.width <= 0 && place.height <= 0)
        {
            place.width = stacks[seat]->width();
            place.height = stacks[seat]->height();
        }
        holder.setImageItem(name, CPoint(place.left(), place.top()), *stacks[seat], z, 255);
    }
}

void CTableQuickSceneBase::placeChipStacksInTable(const CStringUtf8& name, const std::vector<const CImage*>& stacks,
                                                  const std::vector<CPosition>& positions, std::int32_t z)
{
    if (!m_tableItems)
        return;
    // Only pairs of stack and position can be drawn, so the shorter list sets how many indexed
    // items survive.
    removeItemsFrom(*m_tableItems, name, static_cast<int>(std::min(stacks.size(), positions.size())));
    for (std::size_t i = 0; i < stacks.size() && i < positions.size(); ++i)
    {
        if (stacks[i] == nullptr || stacks[i]->isNull())
        {
            // An empty stack removes just its own index and leaves the others where they are, so
            // index i keeps belonging to entry i.
            m_tableItems->removeItem(name, static_cast<std::int32_t>(i));
            continue;
        }
        CPosition place = positions[i];
        if (place.width <= 0 && place.height <= 0)
        {
            place.width = stacks[i]->width();
            place.height = stacks[i]->height();
        }
        m_tableItems->setImageItem(name, static_cast<std::int32_t>(i), CPoint(place.left(), place.top()), *stacks[i], z,
                                   255);
    }
}

void CTableQuickSceneBase::drawBetChips()
{
    if (m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CStringUtf8 name("playersChipImage");
    // Holders exist for every seat of the drawn state before the chips are placed.
    for (int seat = 0; seat < d.seatCount(); ++seat)
        seatItems(seat);
    // While the player may bet, or may take any action from Show Cards on, the own bet goes to
    // the seat's second place ("sub-ownchips").
    const CClientGameStateBase* state = drawnState();
    // The actions are kept in order, so lower_bound finds the first one numbered 10 or higher.
    // With only 8 or only 12 available the own bet moves; with only 9 it stays at the first place.
    const bool ownAtSecondPlace =
        state != nullptr && (state->available.lower_bound(kFirstActionOfSecondPlace) != state->available.end() ||
                             state->isActionAvailable(kBetAction));
    std::vector<const CImage*> stacks;
    std::vector<CPosition> positions;
    for (int seat = 0; seat < d.seatCount(); ++seat)
    {
        const chips::CChipStack* stack =
            static_cast<std::size_t>(seat) < d.betStacks.size() ? d.betStacks[static_cast<std::size_t>(seat)].get() : nullptr;
        // The list borrows pointers to pictures the stacks own. They are used only until
        // placeChipStacks() returns.
        stacks.push_back(stack != nullptr && stack->image ? stack->image.get() : nullptr);
        // Every seat adds exactly one entry to both lists, even if empty, because
        // placeChipStacks() matches them to holders by index.
        const CSeatPlaceVariant* pv = placesOf(seat);
        if (pv == nullptr)
            positions.push_back(CPosition());
        else
            positions.push_back(isClientSeat(seat) && ownAtSecondPlace ? pv->chipsAlt : pv->chips);
    }
    placeChipStacks(name, stacks, positions, 6000);
}

// Works like drawBetChips(), but an ante has a single place per seat variant, whatever actions are
// available.
void CTableQuickSceneBase::drawAnteChips()
{
    if (m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    for (int seat = 0; seat < d.seatCount(); ++seat)
        seatItems(seat);
    std::vector<const CImage*> stacks;
    std::vector<CPosition> positions;
    for (int seat = 0; seat < d.seatCount(); ++seat)
    {
        const chips::CChipStack* stack =
            static_cast<std::size_t>(seat) < d.anteStacks.size() ? d.anteStacks[static_cast<std::size_t>(seat)].get() : nullptr;
        const CSeatPlaceVariant* pv = placesOf(seat);
        // The skin may leave out the ante place. The stack is then passed as null, which removes
        // the item instead of drawing it at an unset coordinate.
        const bool placed = pv != nullptr && tableIsPlaceSet(pv->anteChips);
        stacks.push_back(placed && stack != nullptr && stack->image ? stack->image.get() : nullptr);
        positions.push_back(placed ? pv->anteChips : CPosition());
    }
    placeChipStacks("playersAnteChipImage", stacks, positions, 6000);
}

// ---- Texts, dealer, popups ----

void CTableQuickSceneBase::drawTableInfo()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    // Without a helper the table is treated as no tournament.
    const bool tournament = d.helper() != nullptr && d.helper()->isTournamentTable();
    auto put = [&](const char* name, std::size_t index) { setSceneText(*m_tableItems, name, d.tableTexts[index], 1000); };
    if (tournament)
    {
        // The two kinds of table use separate item names for the same role, so each branch must
        // remove the names of the other, or both texts would show after a change of kind.
        m_tableItems->removeItem("tableInfoText");
        put("tableInfoTournamentText", kTournamentInfoText);
        m_tableItems->removeItem("tableGameTypeText");
        put("tableGameTypeTextTournament", kTournamentGameTypeText);
        put("tablePlacePlrsText", kPlacePlayerText);
        put("tableNumPlrsAndPrizesText", kPlayersAndPrizesText);
    }
    else
    {
        m_tableItems->removeItem("tableInfoTournamentText");
        put("tableInfoText", kTableInfoText);
        m_tableItems->removeItem("tableGameTypeTextTournament");
        put("tableGameTypeText", kGameTypeText);
        m_tableItems->removeItem("tablePlacePlrsText");
        m_tableItems->removeItem("tableNumPlrsAndPrizesText");
    }
    put("tableNameText", kTableNameText);
    put("clubNameText", kClubNameText);
    put("tableRestrictionText", kRestrictionText);
    put("tableStakesText", kStakesText);
}

// Gives the place of the dealer button for a seat, always with a size if the skin's button has
// one. A seat out of range or without a record falls back to the widow point, centred on it.
CPosition CTableQuickSceneBase::dealerChipPlace(const CClientGameStateBase& state, int seat) const
{
    if (m_graphicsData == nullptr)
        return CPosition();
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CSeatGraphicsData* record =
        seat >= 0 && static_cast<std::size_t>(seat) < state.seats.size() ? d.seatRecordOf(seat) : nullptr;
    if (record == nullptr)
    {
        // No dealer: the button lies where the cards are dealt from.
        return CPosition(d.widowPoint.x(), d.widowPoint.y(), d.dealerButton.width(), d.dealerButton.height(),
                         CPosition::kAnchorCentre, 0);
    }
    // The own seat has its own set of places in the skin, apart from the one used when somebody
    // else sits there.
    const CSeatPlaceVariant& pv = isClientSeat(seat) ? record->own : record->others;
    const bool empty = !state.seats[static_cast<std::size_t>(seat)].hasPlayer();
    // An occupied seat uses the active place. If the skin gives none, the plain one serves for
    // both cases.
    CPosition place = empty ? pv.dealerButton : pv.dealerButtonActive;
    if (place.isNull())
        place = pv.dealerButton;
    if (place.width <= 0 && place.height <= 0)
    {
        place.width = d.dealerButton.width();
        place.height = d.dealerButton.height();
    }
    return place;
}

void CTableQuickSceneBase::drawDealerChip()
{
    const CClientGameStateBase* state = drawnState();
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const int dealer = state != nullptr ? static_cast<int>(state->dealerIdx) : -1;
    // An index past the state's seats, or no state at all, yields no record, and the chip is
    // removed. The widow point fallback of dealerChipPlace() is thus not used for these cases.
    const CSeatGraphicsData* record = state != nullptr && dealer < static_cast<int>(state->seats.size())
                                          ? d.seatRecordOf(dealer)
                                          : nullptr;
    if (record == nullptr)
    {
        m_tableItems->removeItem("dealerChipImage");
        return;
    }
    const CPosition place = dealerChipPlace(*state, dealer);
    m_tableItems->setImageItem("dealerChipImage", CPoint(place.left(), place.top()), d.dealerButton, kTableDealerChipZ, 255);
}

// Picks the smallest balloon that holds the dealer's text, or -1 if there is no text or no
// balloon. The balloons must be ordered by capacity, as the one at index k is taken to hold k + 1
// lines.
int CTableQuickSceneBase::dealerPopupIndex() const
{
    if (m_graphicsData == nullptr)
        return -1;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    // A balloon is usable only with both a picture and a text position, so the shorter list
    // counts.
    const std::size_t popups = std::min(d.dealerPopupImages.size(), d.dealerPopupTextPositions.size());
    if (d.dealerPopupText.text.empty() || popups == 0)
        return -1;
    for (std::size_t k = 0; k < popups; ++k)
    {
        // The lines are counted anew for each balloon, since their widths may differ. A text that
        // takes 3 lines in the first and 2 in the second gets index 1, as 2 <= 1 + 1.
        const int lines = lineCount(d.dealerPopupText.text, d.dealerPopupFont,
                                    d.dealerPopupTextPositions[k].width > 0 ? d.dealerPopupTextPositions[k].width
                                                                            : d.dealerPopupImages[k].width());
        if (lines <= static_cast<int>(k) + 1)
            return static_cast<int>(k);
    }
    // When the text fits none, the last balloon is used all the same.
    return static_cast<int>(popups) - 1;
}

void CTableQuickSceneBase::drawDealerChatPopup()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    // Both popup items depend on this one index, so picture and text are drawn or removed
    // together.
    const int k = dealerPopupIndex();
    if (k < 0)
    {
        m_tableItems->removeItem("dealerChatMsgPopupImage");
        m_tableItems->removeItem("dealerChatMsgPopupText");
        return;
    }
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CImageWithPoint& popup = d.dealerPopupImages[static_cast<std::size_t>(k)];
    CPosition place = d.dealerPopupTextPositions[static_cast<std::size_t>(k)];
    // The same fallback as in dealerPopupIndex(): the text must wrap at the width it was measured
    // with, or it could take more lines than the balloon was chosen for.
    if (place.width <= 0)
        place.width = popup.width();
    if (place.height <= 0)
        place.height = popup.height();
    m_tableItems->setImageItem("dealerChatMsgPopupImage", popup, 7001, 255);
    CGraphicsText text(place);
    text.setFont(d.dealerPopupFont);
    text.setText(d.dealerPopupText.text);
    // The popup was chosen for the lines the text takes in its place: it is drawn in those lines.
    if (Poker::scl::IStatic* label = setSceneText(*m_tableItems, "dealerChatMsgPopupText", text, 7002))
        label->setWordWrap(true);
}

void CTableQuickSceneBase::drawCongratulation()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    // No helper counts as no win and clears the four items.
    const std::int64_t amount = d.helper() != nullptr ? d.helper()->congratulationAmount() : 0;
    if (amount <= 0)
    {
        for (const char* name : {"congratulationImage", "congratulationText", "congratulationPotBgImage",
                                 "congratulationPotText"})
            m_tableItems->removeItem(name);
        return;
    }
    // Shown once and kept while the win lasts.
    if (m_tableItems->item("congratulationImage") != nullptr)
        return;
    // The layers, from the bottom up, are the picture, its text, the pot background and the pot
    // text, at offsets 0 to 3 from kCongratulationZ.
    const CImageWithPoint& image = d.tableImages[kCongratulationSlot - 1];
    m_tableItems->setImageItem("congratulationImage", image, kCongratulationZ, 255);
    // A skin without this place, or a language without this text, shows the picture alone.
    if (tableIsPlaceSet(d.congratulationText.currentPosition) && hasText("dlg.table.tablegraphics.player.congratulation"))
    {
        CGraphicsText t = d.congratulationText;
        t.setText(text("dlg.table.tablegraphics.player.congratulation"));
        setSceneText(*m_tableItems, "congratulationText", t, kCongratulationZ + 1);
    }
    CGraphicsText potText = d.congratulationPotText;
    const bool potPlaced = tableIsPlaceSet(d.congratulationPotText.currentPosition);
    if (potPlaced)
    {
        const CStringUtf8 funds = fundsText(amount);
        // Without a translated pattern the bare amount is shown.
        potText.setText(hasText("dlg.table.tablegraphics.player.win")
                            ? tableWithArg(text("dlg.table.tablegraphics.player.win"), funds)
                            : funds);
        setSceneText(*m_tableItems, "congratulationPotText", potText, kCongratulationZ + 3);
    }
    if (!d.congratulationPotBackground.isNull())
    {
        CImageWithPoint bg = d.congratulationPotBackground;
        const CPosition& t = potText.currentPosition;
        // The background only ever grows, and only for a placed text that is larger than it.
        const std::int32_t growX = potPlaced ? std::max(0, t.width - bg.width()) : 0;
        const std::int32_t growY = potPlaced ? std::max(0, t.height - bg.height()) : 0;
        if (growX > 0 || growY > 0)
        {
            CImage rescaled;
            bg.scaled(bg.width() + growX, bg.height() + growY, rescaled);
            // Half of the growth goes to each side, which keeps the centre. A background 200 wide
            // at x 50 under a text 260 wide grows by 60 and moves to x 20.
            bg = CImageWithPoint(CPoint(bg.x - growX / 2, bg.y - growY / 2), rescaled);
        }
        if (!image.isNull())
        {
            // With a congratulation picture present, the background's point is taken as an offset
            // from that picture's corner; without one it is a table position. This comes after the
            // resize, so the centring shift is kept.
            bg.x += image.x;
            bg.y += image.y;
        }
        m_tableItems->setImageItem("congratulationPotBgImage", bg, kCongratulationZ + 2, 255);
    }
}

// Shows the clock that belongs to no seat. All the conditions must hold together, and as soon as
// one fails, time run out included, the three items are removed.
void CTableQuickSceneBase::drawCommonTimeBar()
{
    if (!m_tableItems || m_graphicsData == nullptr)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    const CGameDataHelperBase* helper = d.helper();
    const CClientGameStateBase* state = drawnState();
    const std::int32_t remaining = helper != nullptr ? helper->remainingTurnMs(CClientGameStateBase::kNoSeat) : 0;
    const bool shown = helper != nullptr && helper->tableInfo().m_gameType == 'N' && state != nullptr &&
                       state->tableState == 1 && remaining > 0 && d.commonTimeBar && m_dialog != nullptr;
    if (!shown)
    {
        m_tableItems->removeItem("commonTimeBarImage");
        m_tableItems->removeItem("commonTimeBarTextImage");
        m_tableItems->removeItem("commonTimeBarText");
        return;
    }
    // The bar takes its times from these fields, so they must be set before render(). The graphics
    // data is const here, but the bar it points to is not.
    d.commonTimeBar->remainingMs = remaining;
    d.commonTimeBar->totalMs = helper->turnDurationMs();
    CImageWithPoint bar;
    CImageWithPoint textImage;
    CGraphicsText barText;
    // Fills the three local objects, with the text before the text picture; the drawing below uses
    // them in a different order.
    d.commonTimeBar->render(*m_dialog, bar, barText, textImage);
    m_tableItems->setImageItem("commonTimeBarImage", bar, 5001, 255);
    m_tableItems->setImageItem("commonTimeBarTextImage", textImage, 5002, 255);
    setSceneText(*m_tableItems, "commonTimeBarText", barText, 5003);
}

void CTableQuickSceneBase::drawColoredFrames(std::uint32_t colour)
{
    // The frames are painted anew only on a change of colour, so repeated calls with the same one
    // cost nothing.
    if (colour == m_framesColour)
        return;
    m_framesColour = colour;
    if (!m_tableItems || m_graphicsData == nullptr || m_graphicsData->coloredFrameImages.empty())
        return;
    m_tableItems->removeItems("coloredFrameImages");
    // Zero means no frames: the old ones have just been removed and nothing replaces them.
    if (colour == 0)
        return;
    const std::vector<CImageWithPoint>& frames = m_graphicsData->coloredFrameImages;
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        CImage painted(frames[i].width(), frames[i].height());
        // A frame that gets no canvas, such as one of zero size, is left out; the others keep
        // their own indexes.
        if (painted.isNull())
            continue;
        {
            // The inner block ends the painter before the picture is handed to the holder, as a
            // pixmap should not be copied while it is being painted on.
            QPainter painter(&painted.canvas());
            painter.drawPixmap(0, 0, frames[i].pixmap());
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            // SourceIn keeps the frame's shape and replaces its colour: the fill shows only where
            // the frame has alpha. A half transparent pixel stays half transparent under an opaque
            // colour, and a fully transparent one stays empty.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // fromRgba() keeps the alpha of the value; the plain QColor constructor would ignore
            // it and make the fill opaque.
            painter.setBrush(QColor::fromRgba(colour));
            painter.drawRect(painted.canvas().rect());
        }
        m_tableItems->setImageItem("coloredFrameImages", static_cast<std::int32_t>(i), frames[i].point(), painted, 10, 255);
    }
}

void CTableQuickSceneBase::resizeSceneView(QSize size)
{
    if (sceneItem() == nullptr || !m_tableItems || !m_sceneControl)
        return;
    m_tableItems->scaleItem(m_sceneControl.get(), size.width(), size.height());
    // Recorded only after the scaling was done, so a call that returned early leaves the earlier
    // size in place.
    m_fittedSize = size;
}

}  // namespace Poker::gui
