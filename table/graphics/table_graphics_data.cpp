#include "table/graphics/table_graphics_data.h"

#include <algorithm>
#include <limits>

#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"

namespace Poker::gui
{

namespace
{

constexpr std::size_t kDataTemplateBuckets = 8;
// Seat flags under which the client places its cards against the number it holds rather than
// against the first deal.
constexpr std::uint32_t kPlacingFlags = 0x1C00000;

bool isValidCode(std::int32_t code)
{
    return code >= 0 && code <= CTableGraphicsData::kMaxCardCode;
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

bool removeCode(std::vector<std::int32_t>& list, std::int32_t code)
{
    const auto it = std::find(list.begin(), list.end(), code);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

std::int32_t indexOf(const std::vector<std::int32_t>& list, std::int32_t code)
{
    const auto it = std::find(list.begin(), list.end(), code);
    return it == list.end() ? -1 : static_cast<std::int32_t>(it - list.begin());
}

std::int32_t dataClampToInt(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

CTableGraphicsData::CTableGraphicsData(CGameDataHelper* helper, bool flag)
    : CTableGraphicsDataBase(helper, flag), m_pokerHelper(helper)
{
    chinesePlayerTemplates.max_load_factor(1.0f);
    chinesePlayerTemplates.rehash(kDataTemplateBuckets);
}

CTableGraphicsData::~CTableGraphicsData() = default;

bool CTableGraphicsData::isChineseGame() const
{
    const CClientGameStateBase* state = drawnState();
    const std::int32_t gameType =
        state != nullptr ? state->gameType : (m_helper != nullptr ? m_helper->tableInfo().m_gameType : 0);
    return CGameDataHelper::isChineseGameType(gameType);
}

const CCardsSet* CTableGraphicsData::clientCards() const
{
    const std::int32_t seat = clientSeat();
    return seat < 0 ? nullptr : &drawnState()->seats[static_cast<std::size_t>(seat)].cards;
}

std::uint32_t CTableGraphicsData::clientSeatFlags() const
{
    const std::int32_t seat = clientSeat();
    return seat < 0 ? 0 : drawnState()->seats[static_cast<std::size_t>(seat)].flags;
}

std::int32_t CTableGraphicsData::extraCount() const
{
    return m_helper != nullptr ? std::max(0, m_helper->gameParameters().cardsDiscarded()) : 0;
}

std::int32_t CTableGraphicsData::placeLimit() const
{
    return m_helper != nullptr ? std::max(0, m_helper->gameParameters().cardsDealtAtStart()) : 0;
}

std::int32_t CTableGraphicsData::rowCapacity(std::int32_t row) const
{
    if (m_helper == nullptr || row < kFrontRow || row > kBackRow)
        return 0;
    return std::max(0, m_helper->gameParameters().rowSize(row));
}

// ---- Rows ----

std::int32_t CTableGraphicsData::placedCount() const
{
    return static_cast<std::int32_t>(rows[0].size() + rows[1].size() + rows[2].size());
}

std::int32_t CTableGraphicsData::cardCount() const
{
    return placedCount() + static_cast<std::int32_t>(rows[kHandRow].size());
}

void CTableGraphicsData::clearRows()
{
    for (auto& row : rows) row.clear();
}

bool CTableGraphicsData::isSeenCard(std::int32_t code) const
{
    return contains(seenCards, code);
}

bool CTableGraphicsData::clearSeenCards()
{
    const bool had = !seenCards.empty();
    seenCards.clear();
    return had;
}

CCardsSet CTableGraphicsData::rowsAsCardSet() const
{
    CCardsSet set;
    for (std::int32_t r = 0; r < 4; ++r)
    {
        set.appendCards(rows[static_cast<std::size_t>(r)]);
        if (r < kHandRow)
            set.addPart(static_cast<std::int32_t>(rows[static_cast<std::size_t>(r)].size()));
    }
    return set;
}

bool CTableGraphicsData::isNewCard(std::int32_t code) const
{
    const CCardsSet* cards = clientCards();
    if (cards == nullptr)
        return true;
    const std::int32_t index = indexOf(cards->cards(), code);
    return index < 0 || index >= cards->arrangedCount();
}

bool CTableGraphicsData::rowHasNewCards(std::int32_t row) const
{
    if (row < kFrontRow || row > kBackRow)
        return false;
    const auto& cards = rows[static_cast<std::size_t>(row)];
    return std::any_of(cards.begin(), cards.end(), [this](std::int32_t code) { return isNewCard(code); });
}

void CTableGraphicsData::clearRow(std::int32_t row)
{
    if (row < kFrontRow || row > kBackRow)
        return;
    const std::vector<std::int32_t> cards = rows[static_cast<std::size_t>(row)];
    for (std::int32_t code : cards)
        if (isNewCard(code))
            returnCardToHand(code);
}

void CTableGraphicsData::setAllPlaced(bool flag)
{
    if (handShownOrder.empty() && !rows[kHandRow].empty())
        handShownOrder = rows[kHandRow];
    if (flag == allPlaced)
        return;
    allPlaced = flag;
    if (!flag)
        handShownOrder = rows[kHandRow];
}

void CTableGraphicsData::recomputeAllPlaced()
{
    const CCardsSet* cards = clientCards();
    if (cards == nullptr)
    {
        setAllPlaced(false);
        return;
    }
    // Later deals place every card but the ones to discard; the first deal places its cards.
    if (cards->hasParts() || (clientSeatFlags() & kPlacingFlags) != 0)
        setAllPlaced(static_cast<std::int32_t>(rows[kHandRow].size()) <= extraCount());
    else
        setAllPlaced(placedCount() >= placeLimit());
}

std::vector<std::int32_t> CTableGraphicsData::newPlacementList() const
{
    std::vector<std::int32_t> out;
    const CCardsSet* cards = clientCards();
    for (std::int32_t r = kFrontRow; r <= kBackRow; ++r)
    {
        if (cards != nullptr)
            for (std::int32_t code : rows[static_cast<std::size_t>(r)])
            {
                const std::int32_t index = indexOf(cards->cards(), code);
                if (index >= 0 && index >= cards->arrangedCount())
                    out.push_back(index);
            }
        if (r < kBackRow)
            out.push_back(-1);
    }
    return out;
}

// ---- Hit tests ----

QRect CTableGraphicsData::rowRect(std::int32_t row) const
{
    const std::int32_t seat = clientSeat();
    if (seat < 0 || row < kFrontRow || row > kBackRow)
        return QRect();
    const std::int64_t w = ownFaces.cellWidth();
    const std::int64_t h = ownFaces.cellHeight();
    if (w <= 0 || h <= 0)
        return QRect();
    const std::int64_t back = rowCapacity(kBackRow);
    const std::int64_t capacity = rowCapacity(row);
    scl::CPosition anchor = seatRecordOf(seat)->own.shownCards;
    anchor.width = dataClampToInt(back * w);
    anchor.height = dataClampToInt(3 * h);
    const std::int64_t left = anchor.left() + w * ((back - capacity) / 2);
    const std::int64_t top = anchor.top() + row * h;
    return QRect(dataClampToInt(left), dataClampToInt(top), dataClampToInt(capacity * w), dataClampToInt(h));
}

std::int32_t CTableGraphicsData::rowAt(QPoint point) const
{
    for (std::int32_t r = kFrontRow; r <= kBackRow; ++r)
        if (rowRect(r).contains(point))
            return r;
    return -1;
}

std::int32_t CTableGraphicsData::rowCellAt(QPoint point, QRect* rect) const
{
    const std::int32_t r = rowAt(point);
    if (r < 0)
        return -1;
    const QRect area = rowRect(r);
    const std::int32_t w = ownFaces.cellWidth();
    const auto cell = static_cast<std::size_t>((point.x() - area.left()) / w);
    const auto& cards = rows[static_cast<std::size_t>(r)];
    if (cell >= cards.size())
        return -1;
    if (rect != nullptr)
        *rect = QRect(area.left() + static_cast<std::int32_t>(cell) * w, area.top(), w, area.height());
    return cards[cell];
}

std::int32_t CTableGraphicsData::handCardAt(QPoint point, QRect* rect) const
{
    if (clientSeat() < 0)
        return -1;
    const std::vector<std::int32_t>& shown = allPlaced ? handShownOrder : rows[kHandRow];
    const std::int64_t w = ownFaces.cellWidth();
    const std::int64_t h = ownFaces.cellHeight();
    const auto count = static_cast<std::int64_t>(shown.size());
    if (w <= 0 || h <= 0 || count == 0)
        return -1;
    const bool wraps = handRowPosition.widthGiven;
    const bool tall = handRowPosition.heightGiven;
    std::int64_t step = w;
    std::int64_t width = w * count;
    std::int64_t perLine = count;
    if (!wraps)
    {
        if (handRowMaxWidth > 0 && handRowMaxWidth < width && count >= 2)
        {
            width = handRowMaxWidth;
            step = (handRowMaxWidth - w) / (count - 1);
        }
    }
    else
    {
        width = handRowPosition.width;
        perLine = std::max<std::int64_t>(1, width / step);
    }
    const std::int64_t height = tall ? handRowPosition.height : h;
    scl::CPosition anchor = handRowPosition;
    anchor.width = dataClampToInt(width);
    anchor.height = dataClampToInt(height);
    const std::int64_t left = anchor.left();
    const std::int64_t top = anchor.top();
    const bool upwards = tall && handRowPosition.vAnchor == scl::CPosition::kAnchorEnd;
    for (std::int64_t k = 0; k < count; ++k)
    {
        const std::int64_t column = wraps ? k % perLine : k;
        const std::int64_t line = wraps ? k / perLine : 0;
        const std::int64_t x = left + column * step;
        std::int64_t y = upwards ? top + height - (line + 1) * h : top + line * h;
        const std::int32_t code = shown[static_cast<std::size_t>(k)];
        if (isCardSelected(code))
            y -= selectedCardsLedge;
        const QRect cardRect(dataClampToInt(x), dataClampToInt(y), dataClampToInt(k + 1 == count ? w : step), dataClampToInt(h));
        if (!cardRect.contains(point))
            continue;
        if (!contains(rows[kHandRow], code))
            return -1;
        if (rect != nullptr)
            *rect = cardRect;
        return code;
    }
    return -1;
}

// ---- Clicks and drags ----

bool CTableGraphicsData::toggleCardAt(QPoint point, std::int32_t maxSelected)
{
    if (!isChineseGame())
        return CTableGraphicsDataBase::toggleCardAt(point, maxSelected);
    const CCardsSet* cards = clientCards();
    const std::uint32_t flags = clientSeatFlags();
    if (cards == nullptr || (flags & CBaseSeat::kInHand) == 0 || (flags & CBaseSeat::kFolded) != 0 ||
        cards->cardCount() == 0)
        return false;
    const std::int32_t code = handCardAt(point, nullptr);
    if (code < 0)
        return false;
    if (selectedCards.erase(code) != 0)
        return true;
    if (maxSelected == 1)
        selectedCards.clear();
    const std::int64_t taken = static_cast<std::int64_t>(placedCount()) + static_cast<std::int64_t>(selectedCards.size());
    if (cards->hasParts() || (flags & kPlacingFlags) != 0)
    {
        if (taken + extraCount() >= static_cast<std::int64_t>(cards->cardCount()))
            return false;
    }
    else if (taken >= placeLimit())
        return false;
    selectedCards.insert(code);
    return true;
}

void CTableGraphicsData::dropCardAt(QPoint point)
{
    const std::int32_t code = draggedCard;
    if (code == kNoCard)
        return;
    if (clientSeat() >= 0)
    {
        for (std::int32_t r = kBackRow; r >= kFrontRow; --r)
        {
            if (!rowRect(r).contains(point))
                continue;
            auto& row = rows[static_cast<std::size_t>(r)];
            if (static_cast<std::int32_t>(row.size()) < rowCapacity(r) && !contains(row, code))
            {
                for (std::int32_t other = kFrontRow; other <= kBackRow; ++other)
                    if (contains(rows[static_cast<std::size_t>(other)], code))
                        returnCardToHand(code);
                placeCardInRow(code, r);
                recomputeAllPlaced();
            }
            resetDraggedCard();
            return;
        }
    }
    for (std::int32_t r = kFrontRow; r <= kBackRow; ++r)
        if (contains(rows[static_cast<std::size_t>(r)], code))
        {
            returnCardToHand(code);
            break;
        }
    resetDraggedCard();
}

bool CTableGraphicsData::placeCardInRow(std::int32_t code, std::int32_t row)
{
    if (row < kFrontRow || row > kBackRow)
        return false;
    auto& cards = rows[static_cast<std::size_t>(row)];
    if (static_cast<std::int32_t>(cards.size()) >= rowCapacity(row) || !contains(rows[kHandRow], code))
        return false;
    removeCode(rows[kHandRow], code);
    cards.push_back(code);
    std::sort(cards.begin(), cards.end());
    clearSelectedCards();
    recomputeAllPlaced();
    return true;
}

void CTableGraphicsData::autoPlaceCard(std::int32_t code)
{
    for (std::int32_t r = kBackRow; r >= kFrontRow; --r)
        if (placeCardInRow(code, r))
            return;
}

void CTableGraphicsData::returnCardToHand(std::int32_t code)
{
    if (!isValidCode(code))
        return;
    if (!contains(handShownOrder, code))
    {
        handShownOrder.push_back(code);
        allPlaced = false;
    }
    for (std::int32_t r = kFrontRow; r <= kBackRow; ++r)
        if (removeCode(rows[static_cast<std::size_t>(r)], code))
            break;
    if (!contains(rows[kHandRow], code))
        rows[kHandRow].push_back(code);
    clearSelectedCards();
    sortCards();
}

void CTableGraphicsData::sortCards()
{
    if (rows[kHandRow].empty())
        return;
    const CCardsSet* cards = clientCards();
    const auto sortHand = [this, cards](std::vector<std::int32_t>& hand) {
        switch (cardOrderMode)
        {
        case 1:
            std::stable_sort(hand.begin(), hand.end(), [](std::int32_t a, std::int32_t b) {
                if (a % 4 != b % 4)
                    return a % 4 < b % 4;
                return a / 4 > b / 4;
            });
            break;
        case 2: std::stable_sort(hand.begin(), hand.end()); break;
        default:
        {
            // Cards the list does not hold go last.
            const auto order = [cards](std::int32_t code) {
                const std::int32_t index = cards != nullptr ? indexOf(cards->cards(), code) : -1;
                return index < 0 ? std::numeric_limits<std::int32_t>::max() : index;
            };
            std::stable_sort(hand.begin(), hand.end(),
                             [&order](std::int32_t a, std::int32_t b) { return order(a) < order(b); });
            break;
        }
        }
    };
    sortHand(rows[kHandRow]);
    sortHand(handShownOrder);
}

// ---- Steps ----

bool CTableGraphicsData::syncRows(const CCardsSet& clientCards)
{
    std::array<std::vector<std::int32_t>, 4> server;
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::int32_t capacity = rowCapacity(static_cast<std::int32_t>(k));
        for (std::int32_t code : clientCards.partCards(k))
            if (isValidCode(code) && static_cast<std::int32_t>(server[k].size()) < capacity && !contains(server[k], code))
                server[k].push_back(code);
    }
    for (std::int32_t code : clientCards.restCards())
        if (isValidCode(code) && !contains(server[kHandRow], code))
            server[kHandRow].push_back(code);

    // The rows show the list as the server has it: as many cards, all of them the list's, each
    // confirmed row within its row and the rest in the hand.
    bool same = static_cast<std::size_t>(cardCount()) == clientCards.cardCount();
    for (std::size_t k = 0; same && k < 4; ++k)
        for (std::int32_t code : rows[k])
            same = same && clientCards.contains(code);
    for (std::size_t k = 0; same && k < 4; ++k)
        for (std::int32_t code : server[k])
            same = same && contains(rows[k], code);
    if (same)
        return false;
    rows = server;
    return true;
}

bool CTableGraphicsData::onClientCardsChanged()
{
    const CCardsSet* cards = clientCards();
    const bool changed = syncRows(cards != nullptr ? *cards : CCardsSet());
    if (changed)
    {
        clearSelectedCards();
        allPlaced = false;
        handShownOrder = rows[kHandRow];
        if (cardOrderMode != 0)
            sortCards();
    }
    return changed;
}

bool CTableGraphicsData::collectSeenCards(std::uint32_t handId)
{
    if (handId != seenCardsHand)
    {
        seenCards.clear();
        seenCardsHand = handId;
    }
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr)
        return false;
    bool added = false;
    const auto take = [this, &added](std::int32_t code) {
        if (isValidCode(code) && !contains(seenCards, code))
        {
            seenCards.push_back(code);
            added = true;
        }
    };
    for (std::int32_t code : state->desk.board()) take(code);
    for (std::int32_t code : state->desk.secondBoard()) take(code);
    for (const CClientSeat& seat : state->seats)
        for (std::int32_t code : seat.cards.cards()) take(code);
    return added;
}

void CTableGraphicsData::copyFrom(const CTableGraphicsDataBase& other)
{
    CTableGraphicsDataBase::copyFrom(other);
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(&other);
    if (poker == nullptr || poker == this)
        return;
    syncRows(poker->rowsAsCardSet());
    seenCards = poker->seenCards;
    handShownOrder = poker->handShownOrder;
    setAllPlaced(poker->allPlaced);
}

// ---- Combinations, texts, templates ----

bool CTableGraphicsData::isCardInCombination(std::int32_t code, std::int32_t seat) const
{
    // The helper's look-ups in its order: best high, best high of the second board, best low,
    // best low of the second board.
    if (m_pokerHelper == nullptr || seat < 0)
        return false;
    const auto s = static_cast<std::uint32_t>(seat);
    if (m_pokerHelper->isCardInBestHigh(code, s))
        return true;
    const CClientGameStateBase* state = drawnState();
    const std::int32_t potType = state != nullptr ? state->potType : m_helper->tableInfo().m_potType;
    const bool hiLo = potType != '_' && m_pokerHelper->isHiLoGame();
    if (hiLo && m_pokerHelper->isCardInBestHighSecond(code, s))
        return true;
    static const std::vector<std::int32_t> lowGames = {'C', 'E', 'G', 'P', 'T', ']'};
    const std::int32_t gameType = state != nullptr ? state->gameType : m_helper->tableInfo().m_gameType;
    if (contains(lowGames, gameType) && m_pokerHelper->isCardInBestLow(code, s))
        return true;
    // The second low exists only where a second board was dealt.
    const bool secondBoard = state != nullptr && !state->desk.secondBoard().empty();
    return hiLo && secondBoard && m_pokerHelper->isCardInBestLowSecond(code, s);
}

void CTableGraphicsData::setTableInsuranceText(const zad::base::CStringUtf8& text)
{
    const scl::CPosition& position = tableInsuranceText.currentPosition;
    if (position.x >= 0 && position.y >= 0)
        tableInsuranceText.setText(text);
}

const CChinesePlayerTemplate& CTableGraphicsData::chinesePlayerTemplate(std::int32_t id) const
{
    static const CChinesePlayerTemplate empty;
    const auto it = chinesePlayerTemplates.find(id);
    return it != chinesePlayerTemplates.end() ? it->second : empty;
}

// ---- Pots ----

void CTableGraphicsData::updatePotStacks(bool forceRebuild)
{
    const auto* state = dynamic_cast<const CClientGameState*>(drawnState());
    const std::vector<std::int64_t> noPots;
    const std::vector<std::int64_t>& pots = state != nullptr ? state->sidePots : noPots;
    for (std::size_t i = 0; i < pots.size(); ++i)
    {
        const std::int32_t placement = i < potTextPlacements.size() ? potTextPlacements[i] : 1;
        if (i >= potStacks.size())
            potStacks.emplace_back();
        refreshStack(potStacks[i], pots[i], potChipsStyle, placement, forceRebuild);
    }
    if (potStacks.size() > pots.size())
        potStacks.resize(pots.size());
    if (!multiPot)
        return;
    for (std::size_t i = 0; i < pots.size(); ++i)
    {
        const auto index = static_cast<std::int32_t>(i);
        if (!forceRebuild && stackIsCurrent(potRow.stack(index), pots[i]))
            continue;
        const std::int32_t placement = i < potTextPlacements.size() ? potTextPlacements[i] : 1;
        ++m_stacksBuilt;
        auto stack = potRow.makeStack(pots[i], tableMoneyType(), tableBlinds(), fundsText(pots[i]), potChipsStyle,
                                      showChipAmounts, placement);
        if (i < potRow.size())
            potRow.replace(index, std::move(stack));
        else
            potRow.append(std::move(stack));
    }
    while (potRow.size() > pots.size()) potRow.removeLast();
}

}  // namespace Poker::gui
