// The open-face Chinese drawing of the poker table scene: each seat's three rows with their
// combination marks and points, the cards a seat still places, the client's hand while he
// arranges it (the dragged card above everything), the discarded cards, the seat's grid and
// units text, the results panel at the end of a hand, and the panel of cards not yet seen.
//
// Rows, names, points and opponents come from the server: rows longer than their size are
// drawn as they are (each card an item, never past the bounded card list), names go out as
// plain text, and a number of opponents outside one to three shows no panel.
#include "table/scene/table_quick_scene.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "config/core/game_parameters.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "utils/skinned/text_rules.h"

namespace Poker::gui
{

using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

// These bits are tested one by one against a seat's flags. A seat counts as in the hand only when
// 0x2 is set and 0x8 is clear: flags 0x2 pass inHand(), flags 0xA don't.
constexpr std::uint32_t kPokerChinesePlaying = 0x2;
constexpr std::uint32_t kPokerChineseFolded = 0x8;
constexpr std::uint32_t kNoUnitsText = 0x80;
constexpr std::uint32_t kRowsFinished = 0x10000;
constexpr std::uint32_t kShowCombinations = 0x40000;
// The base layer of the panel of unseen cards: backgrounds lie exactly on it and the cards from
// 4001 upwards.
constexpr std::int32_t kLeavedCardsZ = 4000;
constexpr std::int32_t kUnitsTextZ = 7003;
// Indexes into the places of a seat's graphics record: 6 holds the cards still to be placed, 7 the
// discarded ones.
constexpr std::size_t kOpenFacePlace = 6;
constexpr std::size_t kDiscardPlace = 7;
constexpr std::int32_t kRanks = 13;
constexpr std::int32_t kSuits = 4;

// One name shared by the cards in the three rows, the cards still to place, the hand row and the
// dragged card. They are told apart by index alone, so each drawing method takes the first free
// index and returns the next one.
const char* const kMixedCards = "playersMixedCards";
const char* const kDiscarded = "seatChineseDiscardedCardImages";
// The names from here on are used both to set items and to remove them. A mark drawn under a new
// name must also be added to the list in removeChineseItems(), or it stays on the table when the
// seat's cards go.
const char* const kCombinationImages = "playerChineseCombinationImages";
const char* const kCombinationTexts = "playerChineseCombinationTexts";
const char* const kUnitsImages = "playerChineseCombinationUnitsImages";
const char* const kUnitsTexts = "playerChineseCombinationUnitsTexts";
const char* const kBonusImages = "playerChineseCombinationBonusUnitsImages";
const char* const kBonusTexts = "playerChineseCombinationBonusUnitsTexts";
const char* const kExtraImages = "playerChineseCombinationExtraUnitsImages";
const char* const kExtraTexts = "playerChineseCombinationExtraUnitsTexts";

// Sizes and positions are computed in 64 bits and brought back here, so a product too large for 32
// bits stops at the limit instead of wrapping round: 3000000000 becomes 2147483647.
std::int32_t clampInt(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool inHand(std::uint32_t flags)
{
    return (flags & kPokerChinesePlaying) != 0 && (flags & kPokerChineseFolded) == 0;
}

bool isAbsent(const CPosition& place)
{
    // Besides a null place, the lowest 32-bit value in either coordinate marks a place as not
    // given. One such coordinate is enough.
    return place.isNull() || place.x == INT32_MIN || place.y == INT32_MIN;
}

// The cell of a grid, or a null picture outside it.
CImage cell(const CImageList& grid, std::int32_t column, std::int32_t row)
{
    if (column < 0 || row < 0 || column >= grid.columns() || row >= grid.rows() || grid.isEmpty())
        return CImage();
    return grid.at(column, row);
}

// A card's face in a faces grid: the code -1 is the back (13, 0).
CImage faceOf(const CImageList& faces, std::int32_t code)
{
    // The back is tested first because its code is negative and would otherwise fall into the
    // range check below and give a null picture.
    if (code == CTableGraphicsDataBase::kNoCard)
        return cell(faces, 13, 0);
    if (code < 0 || code > CTableGraphicsData::kMaxCardCode)
        return CImage();
    // Codes run through the four suits of a rank before the next rank, so the column is the rank
    // and the row the suit: code 22 is column 5, row 2. The unseen cards panel builds its codes
    // the same way, as rank * 4 + suit.
    return cell(faces, code / 4, code % 4);
}

// Replaces every "%1" and "%2" in a pattern from the skin's or language's texts. When no second
// value is passed, it is empty and "%2" simply disappears from the result.
CStringUtf8 withArgs(const CStringUtf8& pattern, const std::string& first, const std::string& second = std::string())
{
    std::string s(pattern.c_str(), pattern.size());
    // The search goes on behind the inserted value, so a value that holds its own key can't be
    // expanded again and again: "%1 wins" with "a%1" gives "a%1 wins" and the loop ends.
    for (const auto& [key, value] : {std::pair<const char*, const std::string*>{"%1", &first}, {"%2", &second}})
        for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value->size()))
            s.replace(at, 2, *value);
    return CStringUtf8(s.c_str());
}

int textWidth(const CStringUtf8& text, const Poker::scl::CFontDescription& font)
{
    // This is the advance width, the distance to where a following text would start, which is what
    // the results panel needs to set a suffix right behind a name.
    return QFontMetrics(font.font()).horizontalAdvance(QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
}

// A one-line text in a line of the panel, vertically centred in it: starting at x, or ending at
// x with `fromRight`; the label takes the text's own size.
CGraphicsText lineText(const CStringUtf8& string, const Poker::scl::CFontDescription& font, std::int32_t x,
                       bool fromRight, std::int32_t lineTop, std::int32_t lineHeight)
{
    // The place has no size of its own, only an anchor point: the vertical one is the middle of
    // the line, so a line at 10 with height 15 is centred on 17, the half pixel being dropped.
    CGraphicsText text(CPosition(x, lineTop + lineHeight / 2, 0, 0,
                                 fromRight ? CPosition::kAnchorEnd : CPosition::kAnchorStart, CPosition::kAnchorCentre));
    text.setFont(font);
    text.setText(string);
    return text;
}

std::string signedText(std::int64_t value)
{
    // Only a positive value needs its sign added, since a negative one brings its own: 5 gives
    // "+5", -3 gives "-3" and 0 stays "0".
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// Sets a text item only if something about it changed since the last call. A signature of what is
// drawn is kept for each holder, name and index, and when it matches the existing item is returned
// as it is, which spares the work of setting it again on each redraw.
Poker::scl::IStatic* CTableQuickScene::setIndexedText(CSceneItemsHolder& holder, const char* name, std::int32_t index,
                                                     const CGraphicsText& text, std::int32_t z)
{
    constexpr std::size_t kMaxTexts = 4096;
    CStringUtf8 string;
    text.getText(string);
    const CPosition& p = text.currentPosition;
    const Poker::scl::CFontDescription& f = text.font();
    std::string signature(string.c_str(), string.size());
    // Everything that affects the picture has to be in the signature: string, place, anchors,
    // font, colour and layer. A property left out would change without the item on the table being
    // updated.
    signature += "|" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.width) + "," +
                 std::to_string(p.height) + "," + std::to_string(p.hAnchor) + "," + std::to_string(p.vAnchor) + "|" +
                 f.font().toString().toStdString() + "|" + std::to_string(f.color().rgba()) + "|" + std::to_string(z);
    // The holder's address is part of the key because different seats use the same names and
    // indexes in holders of their own.
    const std::string key =
        std::to_string(reinterpret_cast<std::uintptr_t>(&holder)) + "|" + name + "|" + std::to_string(index);
    // The item itself is looked up before the signature is trusted. Other methods remove items
    // straight from the holder and leave the signature behind, so a matching signature alone
    // doesn't prove that the text is still on the table.
    Poker::scl::IStatic* existing = holder.item(CStringUtf8(name), index);
    if (existing != nullptr)
    {
        const auto it = m_indexedTexts.find(key);
        if (it != m_indexedTexts.end() && it->second == signature)
            return existing;
    }
    Poker::scl::IStatic* item = holder.setTextItem(CStringUtf8(name), index, text, z);
    if (item == nullptr)
    {
        // Without an item the stored signature would describe nothing, so it is dropped together
        // with the failed attempt.
        m_indexedTexts.erase(key);
        return nullptr;
    }
    // The store is bounded by emptying it whole. That loses no text on the table; each one is
    // merely set again the next time it is drawn.
    if (m_indexedTexts.size() >= kMaxTexts)
        m_indexedTexts.clear();
    m_indexedTexts[key] = std::move(signature);
    return item;
}

// Takes a text laid out relative to a panel and shifts it to the panel's corner. The shift is made
// on a copy, and it happens before the signature is built, so a moved panel also updates its
// texts.
Poker::scl::IStatic* CTableQuickScene::setIndexedText(CSceneItemsHolder& holder, const char* name, std::uint32_t index,
                                                     const CPoint& offset, const CGraphicsText& text, std::int32_t z)
{
    CGraphicsText moved(text);
    // The design position and the current position move by the same amount, which keeps the
    // distance between them unchanged.
    moved.designPosition.x += offset.x;
    moved.designPosition.y += offset.y;
    moved.currentPosition.x += offset.x;
    moved.currentPosition.y += offset.y;
    moved.updatePosition();
    // Unsigned and signed indexes name the same item.
    return setIndexedText(holder, name, static_cast<std::int32_t>(std::min<std::uint32_t>(index, INT32_MAX)), moved, z);
}

// Measuring text is comparatively slow and the results panel asks for the same strings at each
// redraw, so widths are remembered by font and string. The colour is no part of the key, since it
// doesn't affect the width.
int CTableQuickScene::measuredWidth(const CStringUtf8& string, const Poker::scl::CFontDescription& font)
{
    constexpr std::size_t kMaxWidths = 1024;
    std::string key = font.font().key().toStdString();
    key += '|';
    key.append(string.c_str(), string.size());
    const auto it = m_textWidths.find(key);
    if (it != m_textWidths.end())
        return it->second;
    // Emptied whole at 1024 entries, which bounds the memory that changing names and points can
    // take up. The widths still needed are measured again.
    if (m_textWidths.size() >= kMaxWidths)
        m_textWidths.clear();
    const int width = textWidth(string, font);
    m_textWidths.emplace(std::move(key), width);
    return width;
}

std::int32_t CTableQuickScene::rowSize(int row) const
{
    const CGameDataHelper* helper = pokerHelper();
    // Without a game helper each row has size 0. Callers have to cope with that: cardsPerPlayer()
    // falls back to 13, and drawChineseRows() then fills no row from the cards still to place.
    return helper != nullptr ? helper->gameParameters().rowSize(row) : 0;
}

std::int32_t CTableQuickScene::cardsPerPlayer() const
{
    const std::int32_t sum = rowSize(0) + rowSize(1) + rowSize(2);
    // Rows of 3, 5 and 5 give 13, and 13 also stands in when the sizes aren't known. The number is
    // used to lift marks and points above a seat's cards, so it must not drop to zero.
    return sum > 0 ? sum : 13;
}

// Decides whether the client's seat is drawn from his local arrangement or from the server's
// cards. It holds only while the client has a seat, it is his turn, his rows aren't finished and
// the construction flag is off. drawArrangedHand() and drawChineseGrid() both ask it, so the cards
// and the active grid switch together.
bool CTableQuickScene::isHandBeingArranged() const
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || graphicsData() == nullptr || pokerData().constructionFlag)
        return false;
    // The client's index is compared with the no-seat value before it is converted to int, so that
    // value never reaches the seat lookup.
    const CClientSeat* client =
        state->clientIdx != CClientGameStateBase::kNoSeat ? seatOf(static_cast<int>(state->clientIdx)) : nullptr;
    return client != nullptr && (client->flags & kRowsFinished) == 0 && state->activeIdx == state->clientIdx;
}

// Clears a seat's cards, combination marks, points and discarded cards. The grid, the units text
// and the results panel have names outside this list and stay.
void CTableQuickScene::removeChineseItems(int seat)
{
    CSceneItemsHolder* holder = seatItems(seat);
    if (holder == nullptr)
        return;
    for (const char* name : {kMixedCards, kCombinationImages, kCombinationTexts, kUnitsImages, kUnitsTexts, kBonusImages,
                             kBonusTexts, kExtraImages, kExtraTexts, kDiscarded})
        holder->removeItems(name);
}

// ---- The cards not yet seen ----

void CTableQuickScene::drawLeavedCards()
{
    const CClientGameStateBase* state = drawnState();
    const CGameDataHelper* helper = pokerHelper();
    if (state == nullptr || tableItems() == nullptr || graphicsData() == nullptr)
        return;
    const CTableGraphicsData& d = pokerData();
    if (state->seats.size() == 4 && d.hideLeavedCardsOnFourSeatsTable)
        return;
    if (gameType() == 'N' || (helper != nullptr && helper->isReplay()))
        return;
    CSceneItemsHolder& items = *tableItems();
    // The panel is made up of these four item names, and this is where it is taken down: when it
    // is switched off, or while the table state is 0.
    if (d.showLeavedCards == 0 || state->tableState == 0)
    {
        items.removeItem("chineseLeavedCardsBgImage");
        items.removeItems("chineseLeavedCardsBgImages");
        items.removeItem("chineseLeavedCardsSuitBgImage");
        items.removeItems("chineseLeavedCardsImages");
        return;
    }
    if (!d.leavedCardsBackground.isNull())
    {
        items.setImageItem("chineseLeavedCardsBgImage", d.leavedCardsBackground, kLeavedCardsZ, 255);
    }
    else
    {
        // Without a single background picture the panel is tiled from a grid, one cell for each of
        // the 52 cards, so the single picture has to go first.
        items.removeItem("chineseLeavedCardsBgImage");
        const CImageList& grid = d.leavedCardsMatrixAlt;
        if (!grid.isEmpty())
        {
            // The size is filled in before the corner is asked for, because a place anchored at
            // its centre or end needs its width and height to know where its left and top are.
            CPosition place = d.leavedCardsMatrixPosition;
            place.width = clampInt(std::int64_t{grid.cellWidth()} * grid.columns());
            place.height = clampInt(std::int64_t{grid.cellHeight()} * grid.rows());
            for (std::int32_t suit = 0; suit < kSuits; ++suit)
                for (std::int32_t rank = 0; rank < kRanks; ++rank)
                    items.setImageItem("chineseLeavedCardsBgImages", rank * 4 + suit,
                                       CPoint(clampInt(std::int64_t{place.left()} + std::int64_t{rank} * grid.cellWidth()),
                                              clampInt(std::int64_t{place.top()} + std::int64_t{suit} * grid.cellHeight())),
                                       cell(grid, rank, suit), kLeavedCardsZ, 255);
        }
    }
    if (!d.leavedCardsSuitBackground.isNull())
        items.setImageItem("chineseLeavedCardsSuitBgImage", d.leavedCardsSuitBackground, kLeavedCardsZ, 255);
    else
        items.removeItem("chineseLeavedCardsSuitBgImage");

    const CImageList& grid = d.leavedCardsMatrix;
    CPosition place = d.leavedCardsPosition;
    place.width = clampInt(std::int64_t{grid.cellWidth()} * grid.columns());
    place.height = clampInt(std::int64_t{grid.cellHeight()} * grid.rows());
    for (std::int32_t suit = 0; suit < kSuits; ++suit)
    {
        for (std::int32_t rank = 0; rank < kRanks; ++rank)
        {
            // Ranks run across and suits down, and the code doubles as the item's index. Rank 5 of
            // suit 2 is code 22 and stands five cell widths right and two cell heights below the
            // panel's corner.
            const std::int32_t code = rank * 4 + suit;
            // Only unseen cards stay in the panel. A card that has been seen loses its item but
            // not its cell: the others keep their places and a gap shows what is gone.
            if (d.isSeenCard(code))
            {
                items.removeItem("chineseLeavedCardsImages", code);
                continue;
            }
            // Each card gets a layer of its own, from 4001 for rank 0 of suit 0 to 4001 + 12 + 39
            // = 4052 for the last one, so the stacking is fixed whatever order the items were made
            // in.
            items.setImageItem("chineseLeavedCardsImages", code,
                               CPoint(clampInt(std::int64_t{place.left()} + std::int64_t{rank} * grid.cellWidth()),
                                      clampInt(std::int64_t{place.top()} + std::int64_t{suit} * grid.cellHeight())),
                               cell(grid, rank, suit), kLeavedCardsZ + 1 + rank + kRanks * suit, 255);
        }
    }
}

// ---- Discarded cards ----

void CTableQuickScene::drawDiscardedCards()
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || graphicsData() == nullptr)
        return;
    const CTableGraphicsData& d = pokerData();
    // Goes over all seats, not only the one being drawn, although drawSeatRows() calls it for a
    // single seat. Calling it again does no harm, since the items are set by index.
    for (std::size_t i = 0; i < state->seats.size(); ++i)
    {
        const int seat = static_cast<int>(i);
        CSceneItemsHolder* holder = seatOf(seat) != nullptr ? seatItems(seat) : nullptr;
        const CSeatGraphicsData* record = d.seatRecordOf(seat);
        if (holder == nullptr || record == nullptr)
            continue;
        const bool own = isClientSeat(seat);
        CPosition place = record->places[kDiscardPlace];
        std::uint8_t alpha = 255;
        // Only the client's own seat has a fallback: with no place in its record the cards go to
        // the common discard position, drawn with the combination alpha. Another seat without a
        // place shows no discarded cards.
        if (own && isAbsent(place))
        {
            place = d.discardPosition;
            alpha = d.combinationAlpha;
        }
        const std::vector<std::int32_t>& discarded = state->seats[i].secondCards.cards();
        // An empty list also comes through here, so that cards left from an earlier draw
        // disappear.
        if (discarded.empty() || isAbsent(place))
        {
            holder->removeItems(kDiscarded);
            continue;
        }
        const CImageList& faces = d.faces(own);
        // The width covers the whole row before left() is asked, so an anchored row is placed as
        // one block: three cards of 40 make a row of 120.
        place.width = clampInt(std::int64_t{faces.cellWidth()} * static_cast<std::int64_t>(discarded.size()));
        place.height = faces.cellHeight();
        std::int64_t x = place.left();
        for (std::size_t j = 0; j < discarded.size(); ++j, x += faces.cellWidth())
            setCardItem(*holder, kDiscarded, static_cast<int>(j), CPoint(clampInt(x), place.top()),
                        faceOf(faces, discarded[j]), alpha, cardsZ() + 2);
        // The cards above were updated in place, so only the surplus goes: after three cards, a
        // list of one removes the items from index 1 on.
        removeItemsFrom(*holder, kDiscarded, static_cast<int>(discarded.size()));
    }
}

// ---- The client's hand while he arranges it ----

void CTableQuickScene::drawArrangedHand()
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || graphicsData() == nullptr || state->clientIdx == CClientGameStateBase::kNoSeat)
        return;
    const int client = static_cast<int>(state->clientIdx);
    const CClientSeat* seat = seatOf(client);
    CSceneItemsHolder* holder = seat != nullptr ? seatItems(client) : nullptr;
    if (holder == nullptr)
        return;
    // Outside his own turn the client is drawn like anyone else, from the cards in the server's
    // state rather than from his local rows.
    if (!isHandBeingArranged())
    {
        drawSeatRows(client, seat->cards);
        return;
    }
    const CTableGraphicsData& d = pokerData();
    // With nothing in the hand and nothing placed there is no arrangement to show, so marks and
    // points go along with the cards.
    if (!d.hasHandCards() && d.placedCount() == 0)
    {
        removeChineseItems(client);
        return;
    }
    // The surplus is cut off before drawing and the rest updated in place. From here on the rows,
    // the hand and the dragged card take consecutive indexes, so `next` must be passed along in
    // this order or one part would overwrite the items of another.
    removeItemsFrom(*holder, kMixedCards, d.cardCount());
    int next = drawChineseRows(client, d.rowsAsCardSet());
    next = drawHandRow(d.rows[CTableGraphicsData::kHandRow], next);
    if (d.draggedCard != CTableGraphicsDataBase::kNoCard)
    {
        // Above everything, under the pointer where the card was taken.
        const QPoint at = mapFromGlobalPos(QCursor::pos()) - d.dragPoint;
        // The drag point is where inside the card it was taken. With the pointer at 300, 200 and a
        // drag point of 10, 15 the card's corner lies at 290, 185. It takes the index after the
        // hand row, since both the rows and the hand leave it out.
        setCardItem(*holder, kMixedCards, next, CPoint(at.x(), at.y()), faceOf(d.ownFaces, d.draggedCard), 255, kTopZ);
    }
}

// Lays the hand out in one of two ways: a place with a given width is filled line by line, while
// one without is a single line that closes up when it would exceed the maximum width. The result
// is the first index not used.
int CTableQuickScene::drawHandRow(const std::vector<std::int32_t>& cards, int firstIndex)
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || graphicsData() == nullptr || state->clientIdx == CClientGameStateBase::kNoSeat)
        return firstIndex;
    CSceneItemsHolder* holder = seatItems(static_cast<int>(state->clientIdx));
    if (holder == nullptr)
        return firstIndex;
    const CTableGraphicsData& d = pokerData();
    // Once all cards are placed, positions follow the remembered order instead of the list passed
    // in. Cards no longer in the list are skipped in the loop below but still take up their
    // position, so the others don't move.
    const std::vector<std::int32_t>& shown = d.allPlaced ? d.handShownOrder : cards;
    const CImageList& faces = d.ownFaces;
    const std::int64_t w = faces.cellWidth();
    const std::int64_t h = faces.cellHeight();
    const std::int64_t count = static_cast<std::int64_t>(shown.size());
    std::int64_t step = w;
    CPosition row = d.handRowPosition;
    const bool wrap = row.widthGiven;
    const bool fixedHeight = row.heightGiven;
    if (!wrap)
    {
        row.width = clampInt(w * count);
        // Cards overlap to fit. With 13 cards of 60 and a maximum of 600, the natural 780 is too
        // wide, so the step becomes (600 - 60) / 12 = 45 and the last card ends at 600. Fewer than
        // two cards are left out, since the division by count - 1 needs at least two.
        if (d.handRowMaxWidth > 0 && d.handRowMaxWidth < row.width && count >= 2)
        {
            row.width = d.handRowMaxWidth;
            step = (d.handRowMaxWidth - w) / (count - 1);
        }
    }
    if (!fixedHeight)
        row.height = clampInt(h);
    const std::int64_t left = row.left();
    const std::int64_t top = row.top();
    // Zero stands for a single line. When wrapping, at least one card goes on each line even if
    // the place is narrower than a card, and the test of the step keeps an empty faces grid with
    // cell width 0 from causing a division by zero.
    const std::int64_t perLine = wrap && step > 0 ? std::max<std::int64_t>(1, row.width / step) : 0;
    // A place of given height anchored at its bottom fills from the bottom line up. With top 100,
    // height 200 and cards of 80, the first line lies at 220 and the second at 140.
    const bool upwards = fixedHeight && row.vAnchor == CPosition::kAnchorEnd;
    int index = firstIndex;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const std::int32_t code = shown[static_cast<std::size_t>(i)];
        // The dragged card leaves its gap in the row.
        if (code == d.draggedCard || std::find(cards.begin(), cards.end(), code) == cards.end())
            continue;
        // The position comes from i and not from the item index: a skipped card advances i, which
        // leaves the gap, but uses no index, so the item numbers stay without holes.
        std::int64_t x = left + i * step;
        std::int64_t y = top;
        if (perLine > 0)
        {
            const std::int64_t line = i / perLine;
            x = left + (i - line * perLine) * step;
            y = upwards ? top + row.height - (line + 1) * h : top + line * h;
        }
        // A selected card is raised by the ledge after its line is known, so it stands out in
        // whichever line it lies.
        if (d.isCardSelected(code))
            y -= d.selectedCardsLedge;
        setCardItem(*holder, kMixedCards, index++, CPoint(clampInt(x), clampInt(y)), faceOf(faces, code), 255, cardsZ());
    }
    return index;
}

// ---- A seat's rows ----

void CTableQuickScene::drawSeatRows(int seat, const Poker::CCardsSet& cards)
{
    const CClientGameStateBase* state = drawnState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = s != nullptr ? seatItems(seat) : nullptr;
    const CSeatGraphicsData* record = graphicsData() != nullptr ? pokerData().seatRecordOf(seat) : nullptr;
    if (state == nullptr || holder == nullptr || record == nullptr)
        return;
    // Items numbered from the card count on belong to an earlier, longer set and are removed
    // first; the others are reused by index.
    removeItemsFrom(*holder, kMixedCards, static_cast<int>(std::min<std::size_t>(cards.cardCount(), INT32_MAX)));
    const int next = drawChineseRows(seat, cards);
    // From here on only the cards still to place are concerned. They aren't shown apart in a type
    // 'N' game, once the seat's rows are finished, or when the table state is above 1, where
    // drawChineseRows() may put them into the rows itself.
    if (gameType() == 'N' || (s->flags & kRowsFinished) != 0 || state->tableState > 1)
        return;
    const std::vector<std::int32_t> toPlace = cards.restCards();
    const auto known = [](const std::vector<std::int32_t>& list) {
        return std::any_of(list.begin(), list.end(), [](std::int32_t c) { return c != CTableGraphicsDataBase::kNoCard; });
    };
    // If every code is the back, there is no separate row to show. In that case drawChineseRows()
    // can already have filled the rows with the remaining cards.
    if (!known(toPlace) && !known(cards.cards()))
        return;
    // The client's own remaining cards are shown only if they fit into the bottom row's size. With
    // a size of 5, five cards are drawn here and thirteen are not.
    if (isClientSeat(seat) && rowSize(2) < static_cast<std::int64_t>(toPlace.size()))
        return;
    drawPlacementRow(seat, toPlace, record->places[kOpenFacePlace], next);
    drawDiscardedCards();
}

// Draws the cards in a single line, going on from the given index, and returns the next free one.
// It reads the graphics data directly, so the caller must have made sure that it exists, as
// drawSeatRows() does through the seat's record.
int CTableQuickScene::drawPlacementRow(int seat, const std::vector<std::int32_t>& cards, const CPosition& place,
                                       int firstIndex)
{
    CSceneItemsHolder* holder = seatOf(seat) != nullptr ? seatItems(seat) : nullptr;
    if (cards.empty() || holder == nullptr)
        return firstIndex;
    const CImageList& faces = pokerData().faces(isClientSeat(seat));
    CPosition row = place;
    // The width used for anchoring stops at the bottom row's size, yet every card is drawn. With a
    // size of 5 and cards of 50, seven cards are placed as a row of 250 and the last two run past
    // its right end.
    row.width = clampInt(std::int64_t{faces.cellWidth()} *
                         std::min<std::int64_t>(static_cast<std::int64_t>(cards.size()), rowSize(2)));
    row.height = faces.cellHeight();
    std::int64_t x = row.left();
    int index = firstIndex;
    for (std::int32_t code : cards)
    {
        setCardItem(*holder, kMixedCards, index++, CPoint(clampInt(x), row.top()), faceOf(faces, code), 255, cardsZ());
        x += faces.cellWidth();
    }
    return index;
}

// Draws one seat's three rows from the given set, then its combination marks and points. The
// client's seat may pass his local arrangement here, other seats the server's cards. The result is
// the next free card index, which the caller needs for the hand or the cards still to place; it is
// 0 when the seat can't be drawn.
int CTableQuickScene::drawChineseRows(int seat, const Poker::CCardsSet& cards)
{
    const Poker::CClientGameState* state = pokerState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = s != nullptr ? seatItems(seat) : nullptr;
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatGraphicsData* record = graphicsData() != nullptr ? pokerData().seatRecordOf(seat) : nullptr;
    if (state == nullptr || holder == nullptr || pv == nullptr || record == nullptr)
        return 0;
    const CTableGraphicsData& d = pokerData();
    const CGameDataHelper* helper = pokerHelper();
    const bool own = isClientSeat(seat);
    const CImageList& faces = d.faces(own);
    const std::int64_t w = faces.cellWidth();
    const std::int64_t h = faces.cellHeight();
    CPosition area = pv->shownCards;
    // The area is always as wide as the bottom row and three cards high, even if the rows hold
    // fewer cards, so the rows don't move while they fill up.
    area.width = clampInt(w * rowSize(2));
    area.height = clampInt(3 * h);
    const std::int64_t left = area.left();
    const std::int64_t top = area.top();
    // Combination marks appear for all seats once the table state is above 1, and earlier for a
    // seat whose flag asks for them.
    const bool marks = state->tableState > 1 || (s->flags & kShowCombinations) != 0;
    const CImage& markImage =
        d.chineseImages[own ? CTableGraphicsData::kOwnCombinationSlot : CTableGraphicsData::kCombinationSlot];
    const bool clientActive =
        state->clientIdx != CClientGameStateBase::kNoSeat && state->activeIdx == state->clientIdx;
    const std::vector<std::int32_t> toPlace = cards.restCards();
    const bool anyKnown = std::any_of(cards.cards().begin(), cards.cards().end(),
                                      [](std::int32_t c) { return c != CTableGraphicsDataBase::kNoCard; });
    // The selector picture is laid over cards only while the client can act and has arranged at
    // least one card.
    const bool selectable = own && helper != nullptr && helper->canClientAct() && !d.selectorImage.isNull() &&
                            cards.arrangedCount() > 0;
    const std::int32_t perPlayer = cardsPerPlayer();
    // Counted across all three rows, so each remaining card is handed out once: a card used to
    // fill one row isn't used again in the next.
    std::size_t nextToPlace = 0;
    int index = 0;
    // The rows run from the bottom one up, so the remaining cards fill the bottom row first. If it
    // lacks two cards and four remain, it takes two and the middle row gets the others, as far as
    // it has room.
    for (int r = 2; r >= 0; --r)
    {
        std::vector<std::int32_t> row = cards.partCards(static_cast<std::size_t>(r));
        const std::size_t size = static_cast<std::size_t>(std::max(rowSize(r), 0));
        // A short row is filled up whenever marks are shown. Otherwise never for the client on his
        // turn outside construction, as his missing cards are still his to place. In the remaining
        // cases it takes a type 'N' game, a set without a known face, or the client's own seat in
        // construction with more cards left than the bottom row holds.
        const bool fill =
            row.size() < size &&
            (marks || (!(own && !d.constructionFlag && clientActive) &&
                       (gameType() == 'N' || !anyKnown ||
                        (own && d.constructionFlag && static_cast<std::int64_t>(toPlace.size()) > rowSize(2)))));
        // The client's own unplaced cards go in as backs, so the row doesn't suggest that he has
        // put them there; for other seats the code from the server is kept.
        for (; fill && row.size() < size && nextToPlace < toPlace.size(); ++nextToPlace)
            row.push_back(own ? CTableGraphicsDataBase::kNoCard : toPlace[nextToPlace]);
        const std::int64_t y = top + r * h;
        // The top row starts one card further right. With a bottom row of five and a top row of
        // three this leaves one card's width free on either side.
        std::int64_t x = left + (r == 0 ? w : 0);
        for (std::int32_t code : row)
        {
            // The test for the back is needed because the dragged card has that same value when
            // nothing is dragged; without it all of the client's backs would be left out. A
            // dragged card still takes its width, so its gap stays in the row.
            if (own && code != CTableGraphicsDataBase::kNoCard && code == d.draggedCard)
            {
                x += w;
                continue;
            }
            CImage image = faceOf(faces, code);
            // Only cards that also stand in the remembered hand order get the selector.
            if (selectable && !image.isNull() &&
                std::find(d.handShownOrder.begin(), d.handShownOrder.end(), code) != d.handShownOrder.end())
            {
                const CImage& selector = d.selectorImage;
                // The combined picture is requested under a key built from both source pictures,
                // and the function passed along makes it by painting the selector over the face.
                // The face itself is left as it is.
                image = derivedImage("selector:" + pictureKey(image) + ":" + pictureKey(selector), [&] {
                    CImage out(image.width(), image.height());
                    // A painter can't work on a null picture, so an empty result is returned
                    // unpainted.
                    if (!out.isNull())
                    {
                        QPainter painter(&out.canvas());
                        painter.drawPixmap(0, 0, image.pixmap());
                        // The selector is centred on the card: a picture 40 wide on a card of 60
                        // starts at 10. A larger one starts at a negative offset and is cut off at
                        // the card's edges.
                        painter.drawPixmap((image.width() - selector.width()) / 2,
                                           (image.height() - selector.height()) / 2, selector.pixmap());
                    }
                    return out;
                });
            }
            setCardItem(*holder, kMixedCards, index++, CPoint(clampInt(x), clampInt(y)), image, 255, cardsZ());
            x += w;
        }
        if (!marks)
            continue;
        const CStringUtf8 name = state->seatCombinationName(static_cast<std::size_t>(seat), static_cast<std::size_t>(r));
        if (name.empty() || markImage.isNull())
        {
            holder->removeItems(kCombinationImages);
            holder->removeItems(kCombinationTexts);
            continue;
        }
        // Lifted by a full hand of cards, so the bar and its name lie above the row's cards. The
        // points come ten layers higher still.
        const std::int32_t z = cardsZ() + perPlayer;
        // The bar stands on the row's lower edge. For a row at 100 with cards of 80 and a bar 20
        // high it covers 160 to 180, and the name is centred on 170.
        holder->setImageItem(kCombinationImages, static_cast<std::int32_t>(r),
                             CPoint(clampInt(left), clampInt(y + h - markImage.height())), markImage, z, 255);
        CPosition namePlace(clampInt(left + area.width / 2), clampInt(y + h - markImage.height() / 2),
                            markImage.width(), markImage.height(), CPosition::kAnchorCentre,
                            CPosition::kAnchorCentre);
        // The name keeps the bar's size: a longer one is cut short rather than run over the
        // neighbouring rows and seats.
        namePlace.widthGiven = true;
        namePlace.heightGiven = true;
        CGraphicsText text(namePlace);
        text.setFont(d.chineseCombinationFont);
        text.setText(name);
        setIndexedText(*holder, kCombinationTexts, static_cast<std::int32_t>(r), text, z);
    }
    if (!marks)
    {
        holder->removeItems(kCombinationImages);
        holder->removeItems(kCombinationTexts);
    }

    // Points.
    const auto removeAll = [&](const char* image, const char* text) {
        holder->removeItems(image);
        holder->removeItems(text);
    };
    // Points belong to the end of the hand. Before table state 2 the ones left from the previous
    // hand are removed, while the card index is still returned to the caller.
    if (state->tableState < 2)
    {
        removeAll(kUnitsImages, kUnitsTexts);
        removeAll(kBonusImages, kBonusTexts);
        removeAll(kExtraImages, kExtraTexts);
        return index;
    }
    // Each template has a variant for the client's own seat and one for the others, with their own
    // pictures, fonts and text positions.
    const CChinesePlayerTemplate& tpl = d.chinesePlayerTemplate(record->templateId);
    const CChinesePlayerTemplateVariant& tv = own ? tpl.own : tpl.others;
    const Poker::CChinesePlayerHandResults results = state->playerHandResultsOf(static_cast<std::size_t>(seat));
    // One picture and text: the block of the points' sign at a place.
    const auto setPoints = [&](const char* imageName, const char* textName, std::int32_t index2, std::size_t block,
                               std::int64_t points, const CPosition& place, std::int32_t z) {
        // Blocks come in pairs, first the one for a gain, then the one for everything else, so
        // zero would take the second: 0 and 1 are the units, 2 and 3 the bonus, 4 and 5 the extra
        // points.
        const std::size_t b = points > 0 ? block : block + 1;
        const CImage& image = tv.texts[b].first;
        const CImageWithPoint at(CPoint(place.left(), place.top()), image);
        holder->setImageItem(imageName, index2, at, z, 255);
        // The text's place is given relative to its picture and moved by the picture's point: 12
        // in the template and a picture at 200 make 212.
        CPosition textPlace = tv.textPositions[b];
        textPlace.x = clampInt(std::int64_t{textPlace.x} + at.x);
        textPlace.y = clampInt(std::int64_t{textPlace.y} + at.y);
        CGraphicsText text(textPlace);
        text.setFont(tv.texts[b].second);
        text.setText(CStringUtf8(signedText(points).c_str()));
        setIndexedText(*holder, textName, index2, text, z);
    };
    // The first pass draws the rows' points, the second their bonus points; both follow the same
    // rules with different names, blocks and places.
    for (int kind = 0; kind < 2; ++kind)
    {
        const std::size_t block = static_cast<std::size_t>(kind) * 2;
        // Both pictures of the pair have to exist, since the sign of the points decides which one
        // is used.
        if (tv.texts[block].first.isNull() || tv.texts[block + 1].first.isNull())
            continue;
        const char* imageName = kind == 0 ? kUnitsImages : kBonusImages;
        const char* textName = kind == 0 ? kUnitsTexts : kBonusTexts;
        std::array<std::int32_t, 3> points{};
        int lastZero = -1;
        for (int r = 0; r < 3; ++r)
        {
            const auto row = static_cast<std::size_t>(r);
            // A row that the results don't contain counts as zero points and so has the same
            // effect as a row that won nothing.
            points[row] = row < results.rows.size() ? (kind == 0 ? results.rows[row].points : results.rows[row].bonusPoints) : 0;
            if (points[row] == 0)
                lastZero = r;
        }
        // A row without points takes the whole column of marks away, those of the rows before it
        // included: only the rows after the last such row keep theirs. Items that stay are
        // updated in place rather than made again.
        for (int r = 0; r < 3; ++r)
        {
            // With points 3, 0 and 5 the last zero is in row 1, so rows 0 and 1 lose their marks
            // and only row 2 keeps its 5.
            if (r <= lastZero)
            {
                holder->removeItem(imageName, static_cast<std::int32_t>(r));
                holder->removeItem(textName, static_cast<std::int32_t>(r));
                continue;
            }
            // The places hold three rows of units followed by three rows of bonus, so the bonus of
            // row 1 is at index 4.
            setPoints(imageName, textName, r, block, points[static_cast<std::size_t>(r)],
                      pv->chinesePlaces[static_cast<std::size_t>(kind * 3 + r)], cardsZ() + r + perPlayer + 10);
        }
    }
    if (!tv.texts[4].first.isNull() && !tv.texts[5].first.isNull())
    {
        // There is a single mark for the extra points, not one per row, so it takes the index -1
        // and a layer above those of the three rows.
        if (results.extraPoints != 0)
            setPoints(kExtraImages, kExtraTexts, -1, 4, results.extraPoints, pv->chineseExtraPoints,
                      cardsZ() + 3 + perPlayer + 10);
        else
            removeAll(kExtraImages, kExtraTexts);
    }
    return index;
}

// ---- Grid, units text and results ----

void CTableQuickScene::drawChineseGrid(int seat)
{
    CSceneItemsHolder* holder = seatOf(seat) != nullptr ? seatItems(seat) : nullptr;
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (holder == nullptr || pv == nullptr)
        return;
    const CTableGraphicsData& d = pokerData();
    // Game type 'L' has its own set of grids; the choice between opponent, active and inactive is
    // the same for both sets.
    const bool l = gameType() == 'L';
    std::size_t slot = l ? CTableGraphicsData::kOpponentGrid27Slot : CTableGraphicsData::kOpponentGridSlot;
    if (isClientSeat(seat))
    {
        // The active grid shows only while the client can arrange his cards, by the same test that
        // decides how drawArrangedHand() draws them.
        if (isHandBeingArranged())
            slot = l ? CTableGraphicsData::kGrid27Slot : CTableGraphicsData::kGridSlot;
        else
            slot = l ? CTableGraphicsData::kGridInactive27Slot : CTableGraphicsData::kGridInactiveSlot;
    }
    const CImage& image = d.chineseImages[slot];
    // The place only supplies the anchor, the size comes from the picture chosen above. So grids
    // of different sizes still line up at the same anchor.
    CPosition place = pv->grid;
    place.width = image.width();
    place.height = image.height();
    // One layer below the cards, so that the cards cover their cells.
    holder->setImageItem("seatChineseGridImage", CPoint(place.left(), place.top()), image, cardsZ() - 1, 255);
}

void CTableQuickScene::drawChineseUnitsText(int seat)
{
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = s != nullptr ? seatItems(seat) : nullptr;
    const CSeatPlaceVariant* pv = placesOf(seat);
    const CSeatGraphicsData* record = graphicsData() != nullptr ? pokerData().seatRecordOf(seat) : nullptr;
    if (holder == nullptr || pv == nullptr || record == nullptr || !s->hasPlayer())
        return;
    // The flag takes the text away altogether, so a score drawn earlier doesn't stay beside the
    // seat.
    if ((s->flags & kNoUnitsText) != 0)
    {
        holder->removeItem("seatChineseUnitsText");
        return;
    }
    const CTableGraphicsData& d = pokerData();
    const CChinesePlayerTemplate& tpl = d.chinesePlayerTemplate(record->templateId);
    // A copy, because the colour may be changed below and the template's font is shared by other
    // seats.
    Poker::scl::CFontDescription font = (isClientSeat(seat) ? tpl.own : tpl.others).font;
    const CSeatColouredText& units = d.seatColouredText(ESeatColouredText::ChineseScore, seat);
    // Colour 0 means that no colour was given, and the template's own is kept.
    if (units.colour != 0)
    {
        // Colour words are packed as the skin's colour parser packs them: 0xAABBGGRR.
        const std::uint32_t c = units.colour;
        // The lowest byte is red and the highest alpha: 0xFF0000FF gives alpha 255, red 255, green
        // and blue 0, an opaque red.
        font.setColor(QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                             static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 24) & 0xff)));
    }
    CGraphicsText text(pv->chineseSpare);
    text.setFont(font);
    text.setText(units.text);
    setSceneText(*holder, "seatChineseUnitsText", text, kUnitsTextZ);
}

void CTableQuickScene::drawChineseResults(int seat)
{
    const Poker::CClientGameState* state = pokerState();
    const CClientSeat* s = seatOf(seat);
    CSceneItemsHolder* holder = s != nullptr ? seatItems(seat) : nullptr;
    const CSeatPlaceVariant* pv = placesOf(seat);
    if (state == nullptr || holder == nullptr || pv == nullptr)
        return;
    // A line per other seat at most: removed by index, without walking the holder's items.
    const auto removeLines = [&](std::size_t from) {
        for (const char* name : {"seatChineseP2PResultsRight", "seatChineseP2PResultsLeft", "seatChineseP2PResultsLeftSuffix"})
            for (std::size_t k = from; k < state->seats.size(); ++k)
                holder->removeItem(CStringUtf8(name), static_cast<std::uint32_t>(k));
    };
    const auto removePanel = [&] {
        removeLines(0);
        holder->removeItem("seatChineseP2PResultsBgImage");
        holder->removeItem("seatChineseP2PResultsTotalLeft");
        holder->removeItem("seatChineseP2PResultsTotalRight");
    };
    // The panel exists only after the end of the hand and only for a seat that took part to the
    // end; in any other case it is removed completely.
    if (state->tableState <= 1 || !inHand(s->flags))
    {
        removePanel();
        return;
    }
    std::vector<std::size_t> opponents;
    // Opponents are kept in seat order, and a line's number is the position in this list, not the
    // seat. When someone drops out, the lines below move up and are updated under their new index.
    for (std::size_t i = 0; i < state->seats.size(); ++i)
        if (static_cast<int>(i) != seat && state->seats[i].hasPlayer() && inHand(state->seats[i].flags))
            opponents.push_back(i);
    const CTableGraphicsData& d = pokerData();
    const std::size_t n = opponents.size();
    // The pictures for one, two and three opponents must lie in consecutive slots, since two
    // opponents take the first slot plus one. Any other number leaves the picture null, and the
    // panel is removed just below.
    const CImage background =
        n >= 1 && n <= 3 ? d.chineseImages[CTableGraphicsData::kResults1OpponentSlot + n - 1] : CImage();
    if (background.isNull())
    {
        removePanel();
        return;
    }
    CPosition place = pv->chineseResults;
    place.width = background.width();
    place.height = background.height();
    // All texts below are laid out from the panel's own corner and moved by this offset when they
    // are set.
    const CPoint offset(place.left(), place.top());
    holder->setImageItem("seatChineseP2PResultsBgImage", offset, background, kResultsZ, 255);

    const std::int32_t marginH = d.chineseResultsMargin[0];
    const std::int32_t marginV = d.chineseResultsMargin[1];
    // One line for each opponent and one more for the total.
    const std::int32_t lines = static_cast<std::int32_t>(n) + 1;
    // The height left between the margins is shared out to the pixel, the first lines taking one
    // more each. A picture 102 high with margin 5 and two opponents has 92 for three lines: they
    // start at 5, 36 and 67 with heights 31, 31 and 30 and end at 97, exactly at the lower margin.
    const std::int32_t inner = std::max(0, background.height() - 2 * marginV);
    const std::int32_t lineHeight = inner / lines;
    const std::int32_t remainder = inner % lines;
    const auto lineTop = [&](std::int32_t k) { return marginV + k * lineHeight + std::min(k, remainder); };
    const auto heightOf = [&](std::int32_t k) { return lineHeight + (k < remainder ? 1 : 0); };
    const std::int32_t rightEdge = background.width() - marginH;
    const CStringUtf8 suffix = text("dlg.table.chinese-p2p-result-left-suffix");
    // The suffix is optional: it is drawn only if the text exists and isn't empty, and its width
    // is taken from the name's room only then.
    const bool withSuffix = hasText("dlg.table.chinese-p2p-result-left-suffix") && !suffix.empty();
    const Poker::scl::CFontDescription& pairFont = d.chinesePairResultFont;
    for (std::size_t k = 0; k < n; ++k)
    {
        const std::int32_t line = static_cast<std::int32_t>(k);
        const std::size_t opponent = opponents[k];
        const std::int64_t points = state->p2pResult(static_cast<std::size_t>(seat), opponent).points;
        // Sign and amount are passed separately so that the text can arrange them as it likes. A
        // result of zero is shown with a plus.
        const CStringUtf8 right = withArgs(text("dlg.table.chinese-p2p-result-right"), points < 0 ? "-" : "+",
                                           std::to_string(std::llabs(points)));
        // The right text is measured first because it is never shortened; the name on the left
        // gets what remains.
        const int rightWidth = measuredWidth(right, pairFont);
        setIndexedText(*holder, "seatChineseP2PResultsRight", static_cast<std::uint32_t>(k), offset,
                            lineText(right, pairFont, rightEdge, true, lineTop(line), heightOf(line)),
                            kResultsZ + line);
        const Poker::CClientSeat& other = state->seats[opponent];
        const CStringUtf8 name = Poker::utils::displayedPlayerName(other.nk, other.dn);
        CStringUtf8 left = withArgs(text("dlg.table.chinese-p2p-result-left"), std::string(name.c_str(), name.size()));
        const int suffixWidth = withSuffix ? measuredWidth(suffix, pairFont) : 0;
        // With a right edge of 190, a right text of 40, a margin of 10 and a suffix of 16, the
        // name has 190 - 40 - 10 - 20 = 120. The extra 4 keep the suffix off the points, and a
        // negative rest counts as 0.
        const int room = std::max(0, rightEdge - rightWidth - marginH - (withSuffix ? suffixWidth + 4 : 0));
        int leftWidth = measuredWidth(left, pairFont);
        if (leftWidth > room)
        {
            // Cut to the room before the right text (and the suffix).
            const QString elided = QFontMetrics(pairFont.font())
                                       .elidedText(QString::fromUtf8(left.c_str(), static_cast<int>(left.size())),
                                                   Qt::ElideRight, std::max(room, 1));
            left = CStringUtf8(elided.toUtf8().constData());
            // The shortened text can still be wider than a very small room, so its width is
            // limited for placing the suffix, which would otherwise run into the points.
            leftWidth = std::min(measuredWidth(left, pairFont), room);
        }
        setIndexedText(*holder, "seatChineseP2PResultsLeft", static_cast<std::uint32_t>(k), offset,
                            lineText(left, pairFont, marginH, false, lineTop(line), heightOf(line)), kResultsZ + line);
        if (withSuffix)
            setIndexedText(*holder, "seatChineseP2PResultsLeftSuffix", static_cast<std::uint32_t>(k), offset,
                                lineText(suffix, pairFont, marginH + leftWidth, false, lineTop(line), heightOf(line)),
                                kResultsZ + line);
    }
    // Lines of opponents no longer in the hand go; the others were updated in place.
    removeLines(n);
    // If the suffix is no longer in use, those drawn earlier for the lines still shown have to be
    // removed too, as the call above only covers the lines after them.
    if (!withSuffix)
        for (std::size_t k = 0; k < n; ++k)
            holder->removeItem(CStringUtf8("seatChineseP2PResultsLeftSuffix"), static_cast<std::uint32_t>(k));
    const std::int64_t total = state->seatPoints(static_cast<std::size_t>(seat)).points;
    // Three fonts for the three outcomes: lost, won, and the ordinary line font for a total of
    // exactly zero.
    const Poker::scl::CFontDescription& totalFont =
        total < 0 ? d.chineseLostResultFont : (total > 0 ? d.chineseWonResultFont : pairFont);
    // A total of zero also takes the winning text; only its font differs from that of a win.
    const CStringUtf8 verdict = text(total < 0 ? "dlg.table.chinese-lose-text" : "dlg.table.chinese-win-text");
    const CStringUtf8 totalLeft =
        withArgs(text("dlg.table.chinese-total-result-left"), std::string(verdict.c_str(), verdict.size()));
    // The amount goes out without a sign, since the verdict on the left already says whether it
    // was won or lost.
    const CStringUtf8 totalRight = withArgs(text("dlg.table.chinese-total-result-right"), std::to_string(std::llabs(total)));
    // The total stands on the line after the last opponent, the one counted in addition above.
    const std::int32_t last = static_cast<std::int32_t>(n);
    setSceneText(*holder, "seatChineseP2PResultsTotalLeft", offset,
                 lineText(totalLeft, totalFont, marginH, false, lineTop(last), heightOf(last)),
                 kResultsTotalZ);
    setSceneText(*holder, "seatChineseP2PResultsTotalRight", offset,
                 lineText(totalRight, totalFont, rightEdge, true, lineTop(last), heightOf(last)),
                 kResultsTotalZ);
}

}  // namespace Poker::gui
