/*
 * Keeps what a poker table window draws and works out card rectangles, seat marks, texts, frames
 * and chip stacks from it. The constructor sizes the per-seat vectors from the helper's table
 * info, and setters fill them by seat number. The `seats` records are kept by drawn position
 * instead, so a lookup there first goes through the seat shift. Live cards, bets and flags are not
 * stored here: they are read from the helper's current game state on each call, and without a
 * state most queries give an empty result. Chip stacks and coloured frames are cached and rebuilt
 * only when their inputs change or a rebuild is forced.
 */
#include "table/graphics/table_graphics_data_base.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <QColor>
#include <QPainter>

#include "gui/skin_ls.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/colour_word.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/picture_paint.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/time_bar.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

namespace
{

// Nobody seats more players at one table; a larger count from a record is not a table.
constexpr std::uint32_t kMaxSeats = 255;
// Bucket count the constructor asks for up front; with a load factor of 1 the map takes at least
// eight templates before it has to rehash.
constexpr std::size_t kDataBaseTemplateBuckets = 8;

// Runs in the constructor's initializer list, so an impossible count throws before any per-seat
// vector is allocated. Without a helper the table has no seats and the per-seat vectors stay
// empty.
std::int32_t seatCountOf(const CGameDataHelperBase* helper)
{
    if (helper == nullptr)
        return 0;
    const std::uint32_t n = helper->tableInfo().m_seats;
    if (n > kMaxSeats)
        throw std::length_error("CTableGraphicsDataBase: seat count out of range");
    return static_cast<std::int32_t>(n);
}

// x reduced into 0..n-1 by adding or subtracting n as often as needed (a shift may be any int).
std::int32_t wrapSeat(std::int64_t x, std::int32_t n)
{
    // Guards the remainder below against division by zero when the table has no seats.
    if (n <= 0)
        return 0;
    std::int64_t r = x % n;
    // The remainder takes the sign of x in C++: with n = 6, x = -1 gives -1, which becomes seat 5
    // here, while x = 8 gives 2 directly.
    if (r < 0)
        r += n;
    return static_cast<std::int32_t>(r);
}

// Geometry is summed in 64 bits and narrowed here, so extreme skin values stop at the int limits
// instead of wrapping round.
std::int32_t dataBaseClampToInt(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Dealt into the hand and not folded; both conditions must hold.
bool isPlaying(std::uint32_t flags)
{
    return (flags & CBaseSeat::kInHand) != 0 && (flags & CBaseSeat::kFolded) == 0;
}

// Both coordinates must hold the smallest int; a position with just one of them set counts as
// given.
bool isUnsetPosition(const scl::CPosition& p)
{
    return p.x == std::numeric_limits<std::int32_t>::min() && p.y == std::numeric_limits<std::int32_t>::min();
}

bool isGameTypeOf(std::int32_t gameType, std::string_view letters)
{
    // The range test comes before the narrowing to char: 334 would otherwise become 78 and match
    // 'N'.
    return gameType > 0 && gameType < 128 && letters.find(static_cast<char>(gameType)) != std::string_view::npos;
}

// One function-local object, built on first use, so callers can hold the returned reference
// without owning anything.
const CSeatTemplateGraphicsData& emptyTemplate()
{
    static const CSeatTemplateGraphicsData empty;
    return empty;
}

}  // namespace

std::size_t CTemplateIdHash::operator()(std::int32_t id) const noexcept
{
    // FNV-1a over the four bytes of the id, lowest byte first. Shifting the value rather than
    // reading its memory gives the same hash whatever the byte order of the machine.
    std::uint32_t hash = 2166136261u;
    const auto value = static_cast<std::uint32_t>(id);
    for (int i = 0; i < 4; ++i)
    {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

// Both rotation limits start at the largest int, so they hold nothing back until something sets
// them lower.
CTableGraphicsDataBase::CTableGraphicsDataBase(CGameDataHelperBase* helper, bool flag)
    : constructionFlag(flag),
      upCardsMaxForRotation(std::numeric_limits<std::int32_t>::max()),
      ownUpCardsMaxForRotation(std::numeric_limits<std::int32_t>::max()),
      m_helper(helper),
      m_seatCount(seatCountOf(helper))
{
    if (helper != nullptr)
    {
        // The seat shift is animated unless the game type is one of these letters or the table
        // carries the 0x100 flag; without a helper the member keeps its default.
        animateSeatShift = !isGameTypeOf(helper->tableInfo().m_gameType, "AFILMNUVW") &&
                           (helper->tableInfo().m_flags & 0x100u) == 0;
    }
    // The per-seat vectors all get this one length. Code that checks a seat against one of them
    // and then indexes another relies on that.
    const auto n = static_cast<std::size_t>(m_seatCount);
    winnerMarks.assign(n, false);
    seatNickTexts.resize(n);
    seatSecondTexts.resize(n);
    seatMoneyTexts.resize(n);
    seatChineseScoreTexts.resize(n);
    seatActionTexts.resize(n);
    seatActionLabels.resize(n);
    seatStatusTexts.resize(n);
    seatStackInBlindsTexts.resize(n);
    seatBountyTexts.resize(n);
    seatFurtherTexts.resize(n);
    seatEmojiImages.resize(n);
    seatFramePictures.resize(n);
    seatFrameColours.assign(n, 0);
    seats.resize(n);
    // Four suits of thirteen pictures exist from the start, so suitImages[0][0] can be read for a
    // card size even before a picture is loaded.
    suitImages.assign(4, std::vector<scl::CImage>(13));
    seatTemplates.max_load_factor(1.0f);
    seatTemplates.rehash(kDataBaseTemplateBuckets);
    // Each style points at this object's own chip set, so a style must not be used after this
    // object is gone.
    for (auto* style : {&betChipsStyle, &anteChipsStyle, &potChipsStyle, &rakeChipsStyle, &winChipsStyle})
        style->chipSet = &chipSet;
}

CTableGraphicsDataBase::~CTableGraphicsDataBase() = default;

// ---- Rotation ----

std::int32_t CTableGraphicsDataBase::drawnPosition(std::int32_t seat) const
{
    // The sum is made in 64 bits because the shift may be any int. With 9 seats and a shift of 4,
    // seat 7 is drawn at 11 - 9 = position 2.
    return wrapSeat(static_cast<std::int64_t>(seat) + seatShift, m_seatCount);
}

// The inverse of drawnPosition(): with 9 seats and a shift of 4, position 2 gives -2, which wraps
// back to seat 7.
std::int32_t CTableGraphicsDataBase::viewSeatIndex(std::int32_t position) const
{
    return wrapSeat(static_cast<std::int64_t>(position) - seatShift, m_seatCount);
}

// `seats` is indexed by drawn position, unlike the text, mark and frame vectors, which are indexed
// by seat. Going through this lookup keeps the two from being mixed up. An invalid seat gives
// null.
const CSeatGraphicsData* CTableGraphicsDataBase::seatRecordOf(std::int32_t seat) const
{
    if (!isValidSeat(seat))
        return nullptr;
    return &seats[static_cast<std::size_t>(drawnPosition(seat))];
}

// ---- Drawn state ----

const CClientGameStateBase* CTableGraphicsDataBase::drawnState() const
{
    // The pointer is borrowed from the helper. Callers fetch it afresh on each use rather than
    // storing it.
    return m_helper != nullptr ? m_helper->gameState().get() : nullptr;
}

std::int32_t CTableGraphicsDataBase::clientSeat() const
{
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return -1;
    const std::uint32_t idx = state->clientIdx;
    // The index must fit both the state's seat list and this table's count, as the two can differ.
    // Callers may then use a non-negative result as an index into either without another check.
    if (idx >= state->seats.size() || idx >= static_cast<std::uint32_t>(m_seatCount))
        return -1;
    return static_cast<std::int32_t>(idx);
}

bool CTableGraphicsDataBase::isOwnSeat(std::int32_t seat) const
{
    // Without a client seat clientSeat() is -1, so the sign test keeps a seat argument of -1 from
    // passing as the client's own.
    return seat >= 0 && seat == clientSeat();
}

// ---- Selection ----

void CTableGraphicsDataBase::copyFrom(const CTableGraphicsDataBase& other)
{
    // Of this class's data only the rotation and the selected cards are carried over; pictures,
    // texts and stacks stay as they are.
    seatShift = other.seatShift;
    if (&other != this)
        selectedCards = other.selectedCards;
}

bool CTableGraphicsDataBase::hasSelectedCards() const
{
    return !selectedCards.empty();
}

std::int32_t CTableGraphicsDataBase::selectedCardsCount() const
{
    return static_cast<std::int32_t>(selectedCards.size());
}

void CTableGraphicsDataBase::clearSelectedCards()
{
    selectedCards.clear();
}

// Returns true only when the selection changed. A click that hits no card, or a new card when the
// limit is reached, gives false.
bool CTableGraphicsDataBase::toggleCardAt(QPoint point, std::int32_t maxSelected)
{
    const std::int32_t own = clientSeat();
    if (own < 0)
        return false;
    const CClientSeat& seat = drawnState()->seats[static_cast<std::size_t>(own)];
    // The client must be in the hand and hold cards; a folded seat is not turned away by this
    // test.
    if ((seat.flags & CBaseSeat::kInHand) == 0 || seat.cards.cardCount() == 0)
        return false;
    const std::vector<std::int32_t>& cards = seat.cards.cards();
    // The last card is drawn on top: it takes the click.
    for (std::size_t i = cards.size(); i-- > 0;)
    {
        // cardRect() already raises a selected card by its ledge, so the clickable area follows
        // the card as it is drawn.
        if (!cardRect(own, static_cast<std::int32_t>(i)).contains(point))
            continue;
        const std::int32_t code = cards[i];
        // Deselecting comes before the limit test, so a selected card can be put back even when
        // the selection is full.
        if (selectedCards.erase(code) != 0)
            return true;
        // A limit of zero or less lets no card in, since even an empty selection fails this
        // comparison.
        if (static_cast<std::int64_t>(selectedCards.size()) < maxSelected)
        {
            selectedCards.insert(code);
            return true;
        }
        // The topmost card under the point takes the click even when it is refused; the search
        // does not go on to the card beneath it.
        return false;
    }
    return false;
}

void CTableGraphicsDataBase::resetDraggedCard()
{
    draggedCard = kNoCard;
}

// Does nothing by default; the open-face Chinese table data overrides it to act on a dropped card.
void CTableGraphicsDataBase::dropCardAt(QPoint)
{
}

void CTableGraphicsDataBase::sortCards()
{
}

// A drag and a selection do not coexist: starting the first drops the second.
void CTableGraphicsDataBase::startCardDrag(std::int32_t cardCode, QPoint point)
{
    draggedCard = cardCode;
    dragPoint = point;
    clearSelectedCards();
}

const scl::CImage* CTableGraphicsDataBase::cardImage(std::int32_t cardCode) const
{
    // Tested before the range checks, so the "no card" code gives the back picture and not null.
    if (cardCode == kNoCard)
        return &cardBack;
    if (cardCode < 0)
        return nullptr;
    // Codes run through the four suits of a rank before the next rank: code 51 is column 12, row
    // 3, and code 5 is column 1, row 1. A code past the loaded grid gives null, so callers must
    // test the result.
    const std::int32_t column = cardCode / 4;
    const std::int32_t row = cardCode % 4;
    if (column >= ownFaces.columns() || row >= ownFaces.rows() || ownFaces.isEmpty())
        return nullptr;
    return &ownFaces.at(column, row);
}

const scl::CImage& CTableGraphicsDataBase::hiddenCardImage() const
{
    // The table's own back picture is used only with both switches on; otherwise the hidden card
    // comes from the small card grid.
    if (divideHidden && useTableHiddenCard)
        return cardBack;
    if (smallFaces.isEmpty() || smallFaces.columns() <= 0 || smallFaces.rows() <= 0)
    {
        static const scl::CImage none;
        return none;
    }
    // The hidden card sits in the last column of the top row. The emptiness test above keeps the
    // index from becoming -1.
    return smallFaces.at(smallFaces.columns() - 1, 0);
}

bool CTableGraphicsDataBase::shouldMarkCombination() const
{
    return markCombination && m_helper != nullptr && m_helper->canShowCombination();
}

// ---- Card geometry ----

QSize CTableGraphicsDataBase::cardGroupSize(const std::vector<std::int32_t>& cards, std::int32_t seat) const
{
    const bool own = isOwnSeat(seat);
    const std::int64_t c = static_cast<std::int64_t>(cards.size());
    // An empty group returns the default QSize, which Qt treats as invalid, rather than a size of
    // one card.
    if (c == 0)
        return QSize();
    const scl::CImageList& grid = faces(own);
    const std::int64_t stepX = own ? ownUpCardSpace : upCardSpace;
    const std::int64_t stepY = own ? ownUpCardSpaceV : upCardSpaceV;
    const std::int64_t angle = own ? ownUpCardAngleBetween : upCardAngleBetween;
    // Cards overlap by the step, and only the last one shows its full width: three cards with a
    // step of 20 and a cell of 70 take 2 * 20 + 70 = 110.
    const std::int64_t width = stepX * (c - 1) + grid.cellWidth();
    std::int64_t height = grid.cellHeight();
    // The vertical step adds to the height only when the cards are not fanned by an angle.
    if (angle == 0)
        height += stepY * (c - 1);
    // Halving comes last, so it covers the vertical steps as well as the card itself.
    if (!drawFullHeight)
        height /= 2;
    return QSize(dataBaseClampToInt(width), dataBaseClampToInt(height));
}

QRect CTableGraphicsDataBase::cardRect(std::int32_t seat, std::int32_t i) const
{
    const CClientGameStateBase* state = drawnState();
    // The seat is checked against the table and against the state, whose seat lists may differ in
    // length; a failed check gives an empty rectangle that contains no point.
    if (state == nullptr || !isValidSeat(seat) || static_cast<std::size_t>(seat) >= state->seats.size() || i < 0)
        return QRect();
    const std::vector<std::int32_t>& cards = state->seats[static_cast<std::size_t>(seat)].cards.cards();
    if (static_cast<std::size_t>(i) >= cards.size())
        return QRect();
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = *seatRecordOf(seat);
    const scl::CImageList& grid = faces(own);
    const std::int32_t cardHeight = grid.cellHeight();
    const std::int64_t stepX = own ? ownUpCardSpace : upCardSpace;
    const std::int64_t stepY = own ? ownUpCardSpaceV : upCardSpaceV;
    const QSize group = cardGroupSize(cards, seat);
    // A copy of the skin's position: the group size is set on it before left() and top() are read,
    // and the stored record stays unchanged.
    scl::CPosition anchor = own ? record.own.shownCards : record.others.shownCards;
    anchor.width = group.width();
    anchor.height = group.height();
    std::int64_t left = static_cast<std::int64_t>(anchor.left()) + i * stepX;
    std::int64_t top = static_cast<std::int64_t>(anchor.top()) + i * stepY;
    std::int32_t height = group.height();
    // A selected card moves up by the ledge and its height is capped at one card. With a card
    // height of 100 and two vertical steps of 10, the group height of 120 becomes 100.
    if (isCardSelected(cards[static_cast<std::size_t>(i)]))
    {
        top -= selectedCardsLedge;
        height = std::min(cardHeight, height);
    }
    return QRect(dataBaseClampToInt(left), dataBaseClampToInt(top), grid.cellWidth(), height);
}

// Finds the corner of hidden card i by measuring the whole group, setting that size on the seat's
// anchor and stepping right from its left edge. The index is not checked against the number of
// cards.
QPoint CTableGraphicsDataBase::hiddenCardPoint(std::int32_t seat, std::int32_t i) const
{
    const CClientGameStateBase* state = drawnState();
    if (!isValidSeat(seat))
        return QPoint();
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& record = *seatRecordOf(seat);
    const scl::CImage& hidden = hiddenCardImage();
    // Stays empty when there is no state or the state lacks the seat; the group is then measured
    // as a single hidden card.
    std::vector<std::int32_t> cards;
    if (state != nullptr && static_cast<std::size_t>(seat) < state->seats.size())
        cards = state->seats[static_cast<std::size_t>(seat)].cards.cards();
    std::int64_t width = 0;
    std::int64_t height = 0;
    const std::int32_t gameType = m_helper != nullptr ? m_helper->tableInfo().m_gameType : 0;
    const bool chinese = isGameTypeOf(gameType, "FILMNU");
    // In these cases the anchor is given the size of one hidden card, however many cards the seat
    // holds.
    if (chinese || studCardsAtShownPos || cards.empty())
    {
        width = hidden.width();
        height = hidden.height();
    }
    else
    {
        const std::int64_t upSpace = own ? ownUpCardSpace : upCardSpace;
        for (std::int32_t code : cards)
        {
            // Each card, the last included, adds its step, and shown cards count only when they
            // are drawn in one group with the hidden ones.
            if (code == kNoCard)
                width += downCardSpace;
            else if (!divideHidden)
                width += upSpace;
        }
        if (cards.back() == kNoCard)
        {
            // The last card's picture is added on top of the steps: two hidden cards with a step
            // of 15 and a picture 50 wide give 15 + 15 + 50 = 80.
            width += hidden.width();
            height = hidden.height();
        }
        else if (divideHidden)
        {
            // The card size comes from the card grid when one is loaded, and from the separate
            // suit pictures otherwise.
            if (cardSet.isEmpty())
            {
                width += suitImages[0][0].width();
                height = suitImages[0][0].height();
            }
            else
            {
                width += cardSet.cellWidth();
                height = cardSet.cellHeight();
            }
        }
    }
    scl::CPosition anchor = own ? record.own.hiddenCards : record.others.hiddenCards;
    anchor.width = dataBaseClampToInt(width);
    anchor.height = dataBaseClampToInt(height);
    std::int64_t step = downCardSpace;
    // A step of zero or less would put the cards on top of each other, so the table card spacing
    // is used instead, then 8. The fallback affects the offset of card i, not the width measured
    // above.
    if (step <= 0)
        step = tableCardSpace > 0 ? tableCardSpace : 8;
    return QPoint(dataBaseClampToInt(anchor.left() + static_cast<std::int64_t>(i) * step), anchor.top());
}

QPoint CTableGraphicsDataBase::undistributedCardPoint(std::int32_t k, bool secondList) const
{
    // A full board's worth of cards sets the centring, so the row does not move as cards are
    // dealt. The lower bound of zero keeps the width from going negative.
    const std::int64_t c = m_helper != nullptr ? std::max(0, m_helper->gameParameters().boardCards()) : 0;
    const std::int64_t w = cardSet.isEmpty() ? suitImages[0][0].width() : cardSet.cellWidth();
    // Centres the full row on the selector point: five cards of 60 with gaps of 5 are 320 wide, so
    // the row starts 160 to the left of it.
    const std::int64_t left = cardSelectorPoint.x() - (w * c + tableCardSpace * std::max<std::int64_t>(c - 1, 0)) / 2;
    std::int64_t index = k;
    // Cards already on the chosen board take the first places. With three of them and the sizes
    // above, k = 0 lands at index 3, which is 195 from the left edge.
    if (const CClientGameStateBase* state = drawnState())
        index += static_cast<std::int64_t>(secondList ? state->desk.secondBoard().size() : state->desk.board().size());
    return QPoint(dataBaseClampToInt(left + index * (w + tableCardSpace)), cardSelectorPoint.y());
}

// ---- Seat state ----

bool CTableGraphicsDataBase::isSeatActing(const CClientGameStateBase& state, std::int32_t seat) const
{
    if (seat < 0 || static_cast<std::size_t>(seat) >= state.seats.size())
        return false;
    if (state.activeIdx == static_cast<std::uint32_t>(seat))
        return true;
    // In the one betting round of this game every player places cards at once.
    if (state.gameType == 'N' && state.roundN == 1)
    {
        const CClientSeat& s = state.seats[static_cast<std::size_t>(seat)];
        // In that round a seat stops counting as acting once the lowest bit of flags2 is set.
        return isPlaying(s.flags) && (s.flags2 & 0x1u) == 0;
    }
    return false;
}

bool CTableGraphicsDataBase::isSeatFrameOn(const CClientGameStateBase& state, std::int32_t seat) const
{
    const CSeatGraphicsData* record = seatRecordOf(seat);
    if (record == nullptr || static_cast<std::size_t>(seat) >= state.seats.size())
        return false;
    const bool own = state.clientIdx == static_cast<std::uint32_t>(seat);
    // The running turn lights the frame only while the time bar is shown, and for the client's own
    // seat only when showOwnSeatActive allows it.
    if (isPlaying(state.seats[static_cast<std::size_t>(seat)].flags) && timeBarShown && isSeatActing(state, seat) &&
        (showOwnSeatActive || !own))
        return true;
    // A highlighted seat falls back on its template, and the frame counts as on only if that
    // template has an active-frame picture for this side.
    if (record->highlighted)
    {
        const CSeatTemplateGraphicsData& t = seatTemplate(record->templateId);
        return !(own ? t.own.activeFrame : t.others.activeFrame).isNull();
    }
    return false;
}

bool CTableGraphicsDataBase::isSeatTurnOn(const CClientGameStateBase& state, std::int32_t seat) const
{
    const CSeatGraphicsData* record = seatRecordOf(seat);
    if (record == nullptr)
        return false;
    const bool own = state.clientIdx == static_cast<std::uint32_t>(seat);
    // Unlike isSeatFrameOn(), this does not depend on the time bar or on the in-hand flags; a
    // marked seat counts even when it is not its turn.
    if (isSeatActing(state, seat) && (!own || showOwnSeatActive))
        return true;
    return record->marked;
}

// ---- Texts ----

CStringUtf8 CTableGraphicsDataBase::allInText(const CSkinLS& skin) const
{
    return skin.getString(allInTextKey);
}

CStringUtf8 CTableGraphicsDataBase::noCashText(const CSkinLS& skin) const
{
    return skin.getString(noCashTextKey);
}

namespace
{

// Bounds-checked access that gives null instead of reading past the end. The deduced pointer is
// const when the vector is, so one template serves setters and getters alike.
template <class V>
auto* entryOf(V& vector, std::int32_t seat)
{
    return seat >= 0 && static_cast<std::size_t>(seat) < vector.size() ? &vector[static_cast<std::size_t>(seat)]
                                                                       : nullptr;
}

}  // namespace

bool CTableGraphicsDataBase::setSeatText(ESeatText which, std::int32_t seat, const CStringUtf8& text)
{
    // The enum value is the index into this list, so the order must follow ESeatText, and
    // seatText() must list the same vectors in the same order.
    std::vector<CStringUtf8>* vectors[] = {&seatNickTexts, &seatSecondTexts, &seatStatusTexts, &seatBountyTexts,
                                           &seatFurtherTexts};
    const auto index = static_cast<std::size_t>(which);
    if (index >= std::size(vectors))
        return false;
    CStringUtf8* entry = entryOf(*vectors[index], seat);
    if (entry == nullptr)
        return false;
    *entry = text;
    return true;
}

const CStringUtf8& CTableGraphicsDataBase::seatText(ESeatText which, std::int32_t seat) const
{
    // A bad seat or kind yields a reference to this shared empty string, so hasSeatText() can ask
    // without checking the seat first.
    static const CStringUtf8 none;
    const std::vector<CStringUtf8>* vectors[] = {&seatNickTexts, &seatSecondTexts, &seatStatusTexts,
                                                 &seatBountyTexts, &seatFurtherTexts};
    const auto index = static_cast<std::size_t>(which);
    if (index >= std::size(vectors))
        return none;
    const CStringUtf8* entry = entryOf(*vectors[index], seat);
    return entry != nullptr ? *entry : none;
}

bool CTableGraphicsDataBase::hasSeatText(ESeatText which, std::int32_t seat) const
{
    return !seatText(which, seat).empty();
}

namespace
{

std::vector<CSeatColouredText>* colouredVector(CTableGraphicsDataBase& data, ESeatColouredText which)
{
    switch (which)
    {
    case ESeatColouredText::Money: return &data.seatMoneyTexts;
    case ESeatColouredText::ChineseScore: return &data.seatChineseScoreTexts;
    case ESeatColouredText::StackInBlinds: return &data.seatStackInBlindsTexts;
    }
    // Reached only by a value outside the enumerators; callers test for null.
    return nullptr;
}

}  // namespace

bool CTableGraphicsDataBase::setSeatColouredText(ESeatColouredText which, std::int32_t seat, const CStringUtf8& text)
{
    std::vector<CSeatColouredText>* vector = colouredVector(*this, which);
    CSeatColouredText* entry = vector != nullptr ? entryOf(*vector, seat) : nullptr;
    if (entry == nullptr)
        return false;
    // The colour is left alone here, just as setSeatTextColour() leaves the text alone, so the two
    // may be called in either order.
    entry->text = text;
    return true;
}

bool CTableGraphicsDataBase::setSeatTextColour(ESeatColouredText which, std::int32_t seat, std::uint32_t colour)
{
    std::vector<CSeatColouredText>* vector = colouredVector(*this, which);
    CSeatColouredText* entry = vector != nullptr ? entryOf(*vector, seat) : nullptr;
    if (entry == nullptr)
        return false;
    entry->colour = colour;
    return true;
}

const CSeatColouredText& CTableGraphicsDataBase::seatColouredText(ESeatColouredText which, std::int32_t seat) const
{
    static const CSeatColouredText none;
    // The shared lookup takes a non-const object, hence the cast. The result is held as a pointer
    // to const, so nothing is written through it.
    const std::vector<CSeatColouredText>* vector =
        colouredVector(const_cast<CTableGraphicsDataBase&>(*this), which);
    const CSeatColouredText* entry = vector != nullptr ? entryOf(*vector, seat) : nullptr;
    return entry != nullptr ? *entry : none;
}

bool CTableGraphicsDataBase::setSeatTextAndValue(ESeatCodedText which, std::int32_t seat, std::int32_t code,
                                                 const CStringUtf8& text)
{
    std::vector<CSeatCodedText>& vector = which == ESeatCodedText::Action ? seatActionTexts : seatActionLabels;
    CSeatCodedText* entry = entryOf(vector, seat);
    if (entry == nullptr)
        return false;
    entry->code = code;
    entry->text = text;
    // A new action text replaces the seat's status text, while an empty one leaves the status
    // standing. The seat was checked against seatActionTexts, which the constructor gives the same
    // length as seatStatusTexts.
    if (which == ESeatCodedText::Action && !text.empty())
        seatStatusTexts[static_cast<std::size_t>(seat)].clear();
    return true;
}

// Returns a copy, so unlike seatText() the result does not follow later changes.
CSeatCodedText CTableGraphicsDataBase::seatCodedText(ESeatCodedText which, std::int32_t seat) const
{
    const std::vector<CSeatCodedText>& vector = which == ESeatCodedText::Action ? seatActionTexts : seatActionLabels;
    const CSeatCodedText* entry = entryOf(vector, seat);
    return entry != nullptr ? *entry : CSeatCodedText();
}

bool CTableGraphicsDataBase::setSeatImage(std::int32_t seat, const scl::CImage& image)
{
    scl::CImage* entry = entryOf(seatEmojiImages, seat);
    if (entry == nullptr)
        return false;
    *entry = image;
    return true;
}

// Writes a text only if the skin gave it a place. The index must be a valid slot of tableTexts, as
// it is not checked here.
void CTableGraphicsDataBase::setPlacedText(std::int32_t index, const CStringUtf8& text)
{
    scl::CGraphicsText& element = tableTexts[static_cast<std::size_t>(index)];
    const scl::CPosition& position = element.currentPosition;
    // A negative coordinate means the text has no place, and its previous content is then kept
    // rather than cleared.
    if (position.x >= 0 && position.y >= 0)
        element.setText(text);
}

void CTableGraphicsDataBase::setTableInfoText(const CStringUtf8& text)
{
    // These slots are shared with setTableCaptionTexts() (0 and 1) and setTableGameTypeText() (7
    // and 8), so whichever is called last decides what they show.
    for (std::int32_t index : {0, 1, 7, 8})
        setPlacedText(index, text);
}

void CTableGraphicsDataBase::setTableNameText(const CStringUtf8& text) { setPlacedText(9, text); }
void CTableGraphicsDataBase::setClubNameText(const CStringUtf8& text) { setPlacedText(10, text); }
void CTableGraphicsDataBase::setTableStakesText(const CStringUtf8& text) { setPlacedText(11, text); }
void CTableGraphicsDataBase::setTablePlacePlayerText(const CStringUtf8& text) { setPlacedText(12, text); }
void CTableGraphicsDataBase::setTablePlayersAndPrizesText(const CStringUtf8& text) { setPlacedText(13, text); }
void CTableGraphicsDataBase::setTableRestrictionText(const CStringUtf8& text) { setPlacedText(14, text); }

void CTableGraphicsDataBase::setTableCaptionTexts(const CStringUtf8& caption, const CStringUtf8& second)
{
    setPlacedText(0, caption);
    setPlacedText(1, second);
}

void CTableGraphicsDataBase::setTableGameTypeText(const CStringUtf8& text)
{
    setPlacedText(7, text);
    setPlacedText(8, text);
}

void CTableGraphicsDataBase::setDealerPopupText(const CStringUtf8& text)
{
    dealerPopupText.text = text;
}

// ---- Pots ----

void CTableGraphicsDataBase::addPot(const scl::CPosition& position, std::int32_t textPlacement)
{
    // Entry i of both vectors describes the same pot, so they must grow together.
    potPositions.push_back(position);
    potTextPlacements.push_back(textPlacement);
}

void CTableGraphicsDataBase::setPotValue(std::int64_t amount)
{
    // Slot 3 is written without the position test of setPlacedText().
    tableTexts[3].setText(fundsText(amount));
}

// ---- Marks ----

void CTableGraphicsDataBase::setSeatMarksEnabled(bool on)
{
    seatMarksEnabled = on;
    // Switching off wipes the marks and their count; switching on again does not bring them back.
    if (!on)
    {
        std::fill(winnerMarks.begin(), winnerMarks.end(), false);
        seatMarkCount = 0;
    }
}

// Marks are kept by seat, not by drawn position, so a change of the seat shift does not move them
// to another player.
bool CTableGraphicsDataBase::setWinnerMark(std::int32_t seat, bool on)
{
    if (!isValidSeat(seat))
        return false;
    winnerMarks[static_cast<std::size_t>(seat)] = on;
    return true;
}

// ---- Templates and frames ----

const CSeatTemplateGraphicsData& CTableGraphicsDataBase::seatTemplate(std::int32_t templateId) const
{
    // A plain find, so asking for an unknown id does not add an entry to the map.
    const auto it = seatTemplates.find(templateId);
    return it != seatTemplates.end() ? it->second : emptyTemplate();
}

void CTableGraphicsDataBase::clearSeatPictures(std::int32_t seat)
{
    if (!isValidSeat(seat))
        return;
    // Indexed by hand because seatRecordOf() hands out only a const record.
    CSeatGraphicsData& record = seats[static_cast<std::size_t>(drawnPosition(seat))];
    record.pictureA = scl::CImage();
    record.pictureB = scl::CImage();
}

void CTableGraphicsDataBase::setSeatFrameColour(std::int32_t seat, std::uint32_t colour)
{
    if (!isValidSeat(seat))
        return;
    const auto s = static_cast<std::size_t>(seat);
    scl::CImage& picture = seatFramePictures[s];
    // The colour alone decides whether the cached frame is reused. A null picture is never taken
    // as cached, so a seat without a usable frame goes through the steps below on each call.
    if (seatFrameColours[s] == colour && !picture.isNull())
        return;
    seatFrameColours[s] = colour;
    const CSeatTemplateGraphicsData& t = seatTemplate(seatRecordOf(seat)->templateId);
    // Counts each pass beyond the cache check, including those that only copy the plain frame or
    // end with a null picture.
    ++m_frameCompositions;
    // Colour 0 means no tint: the template's ready-made plain frame is used for the client's seat
    // or for the others.
    if (colour == 0)
    {
        picture = isOwnSeat(seat) ? t.own.plainFrame : t.others.plainFrame;
        return;
    }
    if (t.frame.isNull() || t.frame.width() <= 0 || t.frame.height() <= 0)
    {
        picture = scl::CImage();
        return;
    }
    scl::CImage composed = transparentPicture(t.frame.width(), t.frame.height());
    if (composed.isNull())
    {
        picture = scl::CImage();
        return;
    }
    {
        // The inner scope ends the painter before the picture is copied below; a QPainter must be
        // finished before its target is used elsewhere.
        QPainter painter(&composed.canvas());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        paintPicture(painter, t.frame, 0, 0);
        painter.setPen(Qt::NoPen);
        // SourceIn keeps the frame's alpha and replaces its colour, so the fill takes the frame's
        // shape: a half-transparent edge pixel stays half transparent in the new colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(0, 0, t.frame.width(), t.frame.height()), scl::colourFromWord(colour));
        if (!t.frameOverlay.isNull())
        {
            // SourceAtop paints the overlay only where the frame already has coverage, so it
            // cannot spill outside the outline. The overlay is stretched to the frame's size.
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            paintPictureRegion(painter, t.frameOverlay, QRect(0, 0, t.frameOverlay.width(), t.frameOverlay.height()),
                               QRect(0, 0, t.frame.width(), t.frame.height()));
        }
    }
    picture = composed;
}

// ---- Chips ----

std::int64_t CTableGraphicsDataBase::tableBlinds() const
{
    return m_helper != nullptr ? m_helper->tableInfo().m_blinds[1] : 0;
}

std::int32_t CTableGraphicsDataBase::tableMoneyType() const
{
    return m_helper != nullptr ? m_helper->tableInfo().m_moneyType : 0;
}

CStringUtf8 CTableGraphicsDataBase::fundsText(std::int64_t amount) const
{
    if (m_helper == nullptr)
        return CStringUtf8();
    return formatTableFunds(amount, m_helper->tableInfo(), m_helper->bigBlind(), true);
}

// Compares the values a stack was built from. Style and text placement are not among them, so a
// change to those shows only after a forced rebuild. A null stack is never current.
bool CTableGraphicsDataBase::stackIsCurrent(const chips::CChipStack* stack, std::int64_t amount) const
{
    return stack != nullptr && stack->amount == amount && stack->moneyType == tableMoneyType() &&
           stack->blinds == tableBlinds() && stack->showAmount == showChipAmounts;
}

std::unique_ptr<chips::CChipStack> CTableGraphicsDataBase::makeStack(std::int64_t amount,
                                                                     const chips::CChipStackStyle& style,
                                                                     std::int32_t textPlacement)
{
    // Counts stacks built for the cached slots; composeStack() builds the same kind of stack from
    // a const object and leaves the count alone.
    ++m_stacksBuilt;
    return std::make_unique<chips::CChipStack>(amount, tableMoneyType(), tableBlinds(), fundsText(amount), style,
                                               showChipAmounts, textPlacement, true);
}

std::unique_ptr<chips::CChipStack> CTableGraphicsDataBase::composeStack(std::int64_t amount,
                                                                        const chips::CChipStackStyle& style,
                                                                        std::int32_t textPlacement) const
{
    return std::make_unique<chips::CChipStack>(amount, tableMoneyType(), tableBlinds(), fundsText(amount), style,
                                               showChipAmounts, textPlacement, true);
}

// Replaces the whole stack instead of changing it, so pointers taken from the slot earlier become
// invalid. An empty slot is filled even for an amount of zero.
void CTableGraphicsDataBase::refreshStack(std::unique_ptr<chips::CChipStack>& slot, std::int64_t amount,
                                          const chips::CChipStackStyle& style, std::int32_t textPlacement,
                                          bool forceRebuild)
{
    if (!forceRebuild && stackIsCurrent(slot.get(), amount))
        return;
    slot = makeStack(amount, style, textPlacement);
}

bool CTableGraphicsDataBase::separateAntesApply() const
{
    // Antes are kept apart only when m_tour is zero and the game type is in the list below;
    // without a helper they never are.
    if (m_helper == nullptr || m_helper->tableInfo().m_tour != 0)
        return false;
    return isGameTypeOf(m_helper->tableInfo().m_gameType, "HOPD^BECXG[]YJ6ZKQ");
}

void CTableGraphicsDataBase::rebuildChipStacks(bool forceRebuild)
{
    // Clearing comes before the state is looked up: a forced rebuild without a state leaves no
    // stacks, while an unforced one keeps the old ones.
    if (forceRebuild)
        clearChipStacks();
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return;
    refreshStack(rakeStack, state->desk.rake(), rakeChipsStyle, rakeTextPlacement, forceRebuild);
    // A virtual call: it does nothing in this class, and the derived table data builds the pot
    // stacks in its override.
    updatePotStacks(forceRebuild);

    // Seats past the table's count (a state of another size) are not drawn.
    const std::size_t count = std::min(state->seats.size(), static_cast<std::size_t>(m_seatCount));
    const bool separateAntes = separateAntesApply();
    // Grows only, so the stacks already built stay in place and refreshStack() can compare them
    // with the new amounts.
    if (betStacks.size() < count)
        betStacks.resize(count);
    if (!separateAntes)
        anteStacks.clear();
    else if (anteStacks.size() < count)
        anteStacks.resize(count);
    for (std::size_t s = 0; s < count; ++s)
    {
        const CClientSeat& seat = state->seats[s];
        const auto seatIndex = static_cast<std::int32_t>(s);
        // The loop bound is capped at m_seatCount, so each index is a seat of this table and its
        // record can be dereferenced.
        const CSeatGraphicsData& record = *seatRecordOf(seatIndex);
        const CSeatPlaceVariant& places = isOwnSeat(seatIndex) ? record.own : record.others;
        // With no place given for the ante chips, the ante is shown as part of the bet: a bet of
        // 500 and an ante of 50 become one stack of 550.
        const bool anteJoinsBet = separateAntes && isUnsetPosition(places.anteChips);
        std::int64_t bet = seat.bet;
        // The room left is compared before adding, as signed overflow is undefined; a sum that
        // does not fit becomes the largest 64-bit value.
        if (anteJoinsBet && seat.ante > 0)
            bet = seat.ante > std::numeric_limits<std::int64_t>::max() - bet ? std::numeric_limits<std::int64_t>::max()
                                                                             : bet + seat.ante;
        refreshStack(betStacks[s], bet, betChipsStyle, places.betTextPlacement, forceRebuild);
        if (!separateAntes)
            continue;
        // Each ante stack stays at its seat index, also where an earlier seat has no ante place.
        if (anteJoinsBet)
            anteStacks[s].reset();
        else
            refreshStack(anteStacks[s], seat.ante, anteChipsStyle, places.anteTextPlacement, forceRebuild);
    }
}

// Releases the stacks and empties the pot row with them; the pot positions and text placements
// added by addPot() stay for the next build.
void CTableGraphicsDataBase::clearChipStacks()
{
    rakeStack.reset();
    potStacks.clear();
    betStacks.clear();
    anteStacks.clear();
    potRow.clear();
}

void CTableGraphicsDataBase::updatePotStacks(bool)
{
}

}  // namespace Poker::gui
