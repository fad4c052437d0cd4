/*
 * Keeps the client's rummy hand for drawing as one flat list of records plus a list of group
 * sizes, and edits the two in step. A hand enters through updateClientCards, which either rebuilds
 * it from the sent parts or merges it into the player's arrangement. layoutClientCards then sets
 * the rectangles that hit tests and drop tests read, so it has to run after a change and before
 * points are tested. A drag goes through startDrag, moveDraggedCardTo and dropCardAt, with a
 * snapshot for going back. Record ids are positions in the server's list while indexes are
 * positions in clientCards; the two must not be mixed.
 */
#include "table/graphics/table_graphics_data_rummy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "config/core/game_parameters.h"
#include "gui/skin_ls.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/cards_text.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::gui
{

using scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

using Records = std::vector<CRummyCardRecord>;
using Groups = std::vector<std::int32_t>;

constexpr std::int32_t kDefaultHandSize = 13;

// Jokers count as deck codes, so 0 to 55 pass; -1, which marks a group break elsewhere, does not.
bool isDeckCode(std::int32_t code)
{
    return code >= 0 && code <= CTableGraphicsDataRummy::kLastCode;
}

// Lowers the size only. A group that reaches 0 stays in the list, so the other group indexes hold
// until removeEmptyGroups runs. An index outside the list is ignored.
void shrinkGroup(Groups& groups, std::int32_t group)
{
    if (group >= 0 && static_cast<std::size_t>(group) < groups.size())
        --groups[static_cast<std::size_t>(group)];
}

// Erases every empty group, lowering the group index of the cards after it.
void removeEmptyGroups(Records& records, Groups& groups)
{
    // Walks from the last group down, so erasing one does not shift those still to be visited.
    // Sizes {2, 0, 3} become {2, 3}, and the cards of group 2 are relabelled 1. The order of the
    // records does not change.
    for (std::size_t g = groups.size(); g-- > 0;)
    {
        if (groups[g] > 0)
            continue;
        for (CRummyCardRecord& r : records)
            if (r.group > static_cast<std::int32_t>(g))
                --r.group;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(g));
    }
}

// Takes the selected records out of the hand in hand order; their groups shrink.
Records takeSelected(Records& records, Groups& groups)
{
    Records taken;
    Records kept;
    kept.reserve(records.size());
    for (const CRummyCardRecord& r : records)
    {
        if (r.selected)
        {
            taken.push_back(r);
            shrinkGroup(groups, r.group);
        }
        else
        {
            kept.push_back(r);
        }
    }
    records.swap(kept);
    return taken;
}

// Stable, so two cards with the same code keep their order in the hand.
void sortByCode(Records::iterator first, Records::iterator last)
{
    std::stable_sort(first, last,
                     [](const CRummyCardRecord& a, const CRummyCardRecord& b) { return a.code < b.code; });
}

// Index of the group's first record, found by adding the sizes before it: with {3, 4, 2}, group 2
// starts at 7. It holds only while records are ordered by group and the sizes match them.
std::int32_t groupStart(const Groups& groups, std::int32_t group)
{
    std::int64_t start = 0;
    for (std::int32_t g = 0; g < group && static_cast<std::size_t>(g) < groups.size(); ++g)
        start += std::max(0, groups[static_cast<std::size_t>(g)]);
    return static_cast<std::int32_t>(start);
}

// Removes the record of that id (its group may be left empty); higher ids move down. The index
// it had, or -1 when no record has the id.
std::int32_t removeById(Records& records, Groups& groups, std::int32_t id, CRummyCardRecord* removed)
{
    std::int32_t at = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        if (records[i].id == id)
        {
            at = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (at < 0)
        return -1;
    // Copied before the erase and the renumbering, so the caller gets the id the card had in the
    // server's list.
    if (removed != nullptr)
        *removed = records[static_cast<std::size_t>(at)];
    shrinkGroup(groups, records[static_cast<std::size_t>(at)].group);
    records.erase(records.begin() + at);
    // Closes the gap in the numbering: after id 3 goes, the card with id 4 becomes 3, as in a
    // server list without that card.
    for (CRummyCardRecord& r : records)
        if (r.id > id)
            --r.id;
    return at;
}

// Keeps the arrangement of the records for the cards of the new list that stay; new cards are
// appended. Returns, for every old record index, its new index or -1.
std::vector<std::int32_t> mergeHand(Records& records, Groups& groups, const std::vector<std::int32_t>& cards,
                                    std::int32_t handSize, std::int32_t removedId)
{
    // Each new card can be claimed once, so equal codes are paired one to one. With old codes 5,
    // 5, 9 and new codes 9, 5, 7, the first 5 takes position 1, the second finds none and goes,
    // and 9 takes position 0. The result is {0, -1, 1}, and 7 is appended with id 2.
    std::vector<bool> claimed(cards.size(), false);
    std::vector<std::int32_t> moved(records.size(), -1);
    Records kept;
    kept.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        CRummyCardRecord r = records[i];
        std::size_t j = 0;
        while (j < cards.size() && (claimed[j] || cards[j] != r.code))
            ++j;
        if (j == cards.size())
        {
            shrinkGroup(groups, r.group);
            continue;
        }
        claimed[j] = true;
        // The id follows the card's position in the new list, while its place in the arrangement
        // stays with the record order.
        r.id = static_cast<std::int32_t>(j);
        moved[i] = static_cast<std::int32_t>(kept.size());
        kept.push_back(r);
    }
    records.swap(kept);
    // Has to come before the groups are counted below, or an appended card could get an index that
    // shifts later. It moves no record, so the indexes in moved stay valid.
    removeEmptyGroups(records, groups);

    // More cards than a hand holds between turns means one was drawn: with a hand size of 13, a
    // list of 14. With two groups the new card then opens group 2; with six it joins group 5. An
    // empty arrangement gets its first group in either case.
    const bool drawn = static_cast<std::int64_t>(cards.size()) > handSize;
    const auto count = static_cast<std::int32_t>(groups.size());
    // A drawn card opens a group of its own while there is room; every other appended card joins
    // the last group, whose size counts it (a group index of 0 would only agree with one group).
    const bool newGroup = (drawn && count < CTableGraphicsDataRummy::kMaxGroups) || count == 0;
    const std::int32_t group = newGroup ? count : count - 1;
    std::int32_t appended = 0;
    for (std::size_t j = 0; j < cards.size(); ++j)
    {
        // A list that still holds the discarded card would bring it back, so its position is
        // skipped. Codes outside the deck get no record either, but they keep their position, so
        // the ids after them still match the list.
        if (claimed[j] || static_cast<std::int32_t>(j) == removedId || !isDeckCode(cards[j]))
            continue;
        CRummyCardRecord r;
        r.id = static_cast<std::int32_t>(j);
        r.code = cards[j];
        r.group = group;
        records.push_back(r);
        ++appended;
    }
    // The size is entered only when something was appended; otherwise a new group would stand
    // empty.
    if (appended > 0)
    {
        if (newGroup)
            groups.push_back(appended);
        else
            groups.back() += appended;
    }
    return moved;
}

}  // namespace

CTableGraphicsDataRummy::CTableGraphicsDataRummy(CGameDataHelperBase* helper, bool flag)
    : CTableGraphicsDataBase(helper, flag)
{
}

CTableGraphicsDataRummy::~CTableGraphicsDataRummy() = default;

// Both the base's dragged card and a valid index are required, because callers use dragIndex on
// clientCards without a further check.
bool CTableGraphicsDataRummy::isDragging() const
{
    return draggedCard != kNoCard && dragIndex >= 0 && static_cast<std::size_t>(dragIndex) < clientCards.size();
}

// ---- Overrides ----

void CTableGraphicsDataRummy::copyFrom(const CTableGraphicsDataBase& other)
{
    CTableGraphicsDataBase::copyFrom(other);
    const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&other);
    // A source of another type gives only its base part, and copying from itself ends here.
    if (rummy == nullptr || rummy == this)
        return;
    clientCards = rummy->clientCards;
    groupSizes = rummy->groupSizes;
    lastDragIndex = rummy->dragIndex;
}

bool CTableGraphicsDataRummy::hasSelectedCards() const
{
    return std::any_of(clientCards.begin(), clientCards.end(), [](const CRummyCardRecord& r) { return r.selected; });
}

std::int32_t CTableGraphicsDataRummy::selectedCardsCount() const
{
    return static_cast<std::int32_t>(
        std::count_if(clientCards.begin(), clientCards.end(), [](const CRummyCardRecord& r) { return r.selected; }));
}

void CTableGraphicsDataRummy::clearSelectedCards()
{
    CTableGraphicsDataBase::clearSelectedCards();
    for (CRummyCardRecord& r : clientCards)
        r.selected = false;
}

// Ends the drag without restoring the hand: the snapshot is thrown away, so dropCardAt has to copy
// it back before calling this. removedWhileDragging is not touched and can still be read after the
// drag.
void CTableGraphicsDataRummy::resetDraggedCard()
{
    CTableGraphicsDataBase::resetDraggedCard();
    dragIndex = -1;
    dragStartIndex = -1;
    dragStartGroup = -1;
    dragStartCards.clear();
    dragStartGroups.clear();
}

const scl::CImage* CTableGraphicsDataRummy::cardImage(std::int32_t cardCode) const
{
    // Jokers are answered here, and codes above them give null, so the base is asked only for
    // codes below 52, negative ones included.
    if (cardCode >= kFirstJoker && cardCode <= kLastCode)
        return &jokerImage;
    if (cardCode > kLastCode)
        return nullptr;
    return CTableGraphicsDataBase::cardImage(cardCode);
}

void CTableGraphicsDataRummy::updatePotStacks(bool)
{
}

// ---- Records ----

void CTableGraphicsDataRummy::selectCard(std::int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < clientCards.size())
        clientCards[static_cast<std::size_t>(index)].selected = true;
}

bool CTableGraphicsDataRummy::unselectCard(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= clientCards.size())
        return false;
    CRummyCardRecord& r = clientCards[static_cast<std::size_t>(index)];
    const bool was = r.selected;
    r.selected = false;
    return was;
}

bool CTableGraphicsDataRummy::isCardSelectedAt(std::int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < clientCards.size() &&
           clientCards[static_cast<std::size_t>(index)].selected;
}

// A dragged card takes precedence over the selection, even when other cards are marked. The values
// are record ids, not the indexes that selectCard takes.
std::set<std::int32_t> CTableGraphicsDataRummy::selectedCards() const
{
    std::set<std::int32_t> ids;
    if (isDragging())
    {
        ids.insert(clientCards[static_cast<std::size_t>(dragIndex)].id);
        return ids;
    }
    for (const CRummyCardRecord& r : clientCards)
        if (r.selected)
            ids.insert(r.id);
    return ids;
}

std::set<std::int32_t> CTableGraphicsDataRummy::selectedGroups() const
{
    std::set<std::int32_t> groups;
    for (const CRummyCardRecord& r : clientCards)
        if (r.selected)
            groups.insert(r.group);
    return groups;
}

bool CTableGraphicsDataRummy::cardAt(QPoint point, std::int32_t& index, CPosition& rect) const
{
    // Searches from the last card back because neighbours overlap and the later card lies on top.
    // On a miss, index and rect keep the caller's values.
    for (std::size_t i = clientCards.size(); i-- > 0;)
    {
        if (clientCards[i].rect.contains(point))
        {
            index = static_cast<std::int32_t>(i);
            rect = clientCards[i].rect;
            return true;
        }
    }
    return false;
}

CPosition CTableGraphicsDataRummy::groupRect(std::int32_t group) const
{
    CPosition united;
    for (const CRummyCardRecord& r : clientCards)
        if (r.group == group)
            united = united.united(r.rect);
    return united;
}

// Two groups holding 3, 7 and 20 give 3, 7, -1, 20. setArrangement reads the same layout of breaks
// but expects record indexes instead of codes.
std::vector<std::int32_t> CTableGraphicsDataRummy::cardCodesWithBreaks() const
{
    std::vector<std::int32_t> codes;
    codes.reserve(clientCards.size() + groupSizes.size());
    for (std::size_t i = 0; i < clientCards.size(); ++i)
    {
        if (i > 0 && clientCards[i].group != clientCards[i - 1].group)
            codes.push_back(-1);
        codes.push_back(clientCards[i].code);
    }
    return codes;
}

CStringUtf8 CTableGraphicsDataRummy::cardsText() const
{
    CStringUtf8 text;
    for (std::size_t i = 0; i < clientCards.size(); ++i)
    {
        if (i > 0 && clientCards[i].group != clientCards[i - 1].group)
            text += "| ";
        text += Poker::cardText(clientCards[i].code);
        text += ";";
    }
    return text;
}

// ---- Places ----

bool CTableGraphicsDataRummy::isInClosedDeck(QPoint point) const
{
    return closedDeckPosition.contains(point);
}

bool CTableGraphicsDataRummy::isInFinishSlot(QPoint point) const
{
    return CPosition(finishSlot.x, finishSlot.y, finishSlot.width(), finishSlot.height()).contains(point);
}

bool CTableGraphicsDataRummy::isInOpenedDeck(QPoint point) const
{
    return CPosition(openedDeck.x, openedDeck.y, openedDeck.width(), openedDeck.height()).contains(point);
}

// ---- Arrangement ----

void CTableGraphicsDataRummy::groupSelectedCards()
{
    Records taken = takeSelected(clientCards, groupSizes);
    // Runs before groupCount is read, so the new group's index is final. With sizes {3, 2},
    // selecting one card of the first group and both of the second leaves {2}, and the three cards
    // become group 1.
    removeEmptyGroups(clientCards, groupSizes);
    if (taken.empty())
        return;
    sortByCode(taken.begin(), taken.end());
    const std::int32_t group = groupCount();
    for (CRummyCardRecord& r : taken)
    {
        r.selected = false;
        r.group = group;
        clientCards.push_back(r);
    }
    groupSizes.push_back(static_cast<std::int32_t>(taken.size()));
}

void CTableGraphicsDataRummy::moveSelectedCardsToGroup(std::int32_t group)
{
    if (group < 0 || group >= groupCount())
        return;
    // Groups emptied here are kept until the end, so the target index stays right even when its
    // own cards were all selected. Taking one card from group 0 of {3, 4} for group 1 leaves {2,
    // 4}; it goes in at index 2, and indexes 2 to 6 are then sorted.
    Records taken = takeSelected(clientCards, groupSizes);
    const std::int32_t start = std::min<std::int32_t>(groupStart(groupSizes, group),
                                                      static_cast<std::int32_t>(clientCards.size()));
    for (CRummyCardRecord& r : taken)
    {
        r.group = group;
        r.selected = false;
        ++groupSizes[static_cast<std::size_t>(group)];
    }
    clientCards.insert(clientCards.begin() + start, taken.begin(), taken.end());
    const std::int32_t end = std::min<std::int32_t>(start + groupSizes[static_cast<std::size_t>(group)],
                                                    static_cast<std::int32_t>(clientCards.size()));
    // The whole target group is sorted, not just the arrivals, and this happens even when no card
    // was selected.
    sortByCode(clientCards.begin() + start, clientCards.begin() + end);
    removeEmptyGroups(clientCards, groupSizes);
}

void CTableGraphicsDataRummy::sortCards()
{
    // One bucket for each remainder of the code by 4, and a fifth for jokers, which are tested
    // first because 52 would otherwise fall into bucket 0. Adding 4 keeps a negative code's index
    // in range: -1 goes to bucket 3.
    Records buckets[5];
    for (const CRummyCardRecord& r : clientCards)
        buckets[r.code >= kFirstJoker ? 4 : ((r.code % 4) + 4) % 4].push_back(r);
    clientCards.clear();
    groupSizes.clear();
    for (Records& bucket : buckets)
    {
        // Empty buckets are passed over before the index is taken, so groups are numbered without
        // gaps. The player's own grouping is lost; the selected flags are kept.
        if (bucket.empty())
            continue;
        sortByCode(bucket.begin(), bucket.end());
        const std::int32_t group = groupCount();
        for (CRummyCardRecord& r : bucket)
        {
            r.group = group;
            clientCards.push_back(r);
        }
        groupSizes.push_back(static_cast<std::int32_t>(bucket.size()));
    }
    // The sort changes the indexes, so dragIndex and the snapshot no longer fit the hand.
    if (dragIndex >= 0)
        resetDraggedCard();
}

void CTableGraphicsDataRummy::updateClientCards(const CCardsSet& cards)
{
    const std::vector<std::int32_t>& codes = cards.cards();
    // Negative sizes count as nothing. Parts that add up to 0 are treated like no parts, which
    // sends the hand to the merge below instead of replacing the arrangement.
    std::int64_t partsTotal = 0;
    for (std::int32_t size : cards.parts())
        partsTotal += std::max(0, size);
    if (cards.partCount() > 0 && partsTotal > 0)
    {
        // The server's grouping: parts are kept to the cards, cards past the parts make a last
        // group, codes outside the deck are left out.
        clientCards.clear();
        groupSizes.clear();
        std::size_t next = 0;
        auto addGroup = [&](std::size_t count) {
            std::int32_t added = 0;
            const std::int32_t group = groupCount();
            // Skipped codes still use up their share of the part and their id. With parts {3, 2}
            // and seven valid codes the groups are 3, 2 and, from the rest, 2. The records are
            // new, so a selection does not survive this branch.
            for (std::size_t k = 0; k < count && next < codes.size(); ++k, ++next)
            {
                if (!isDeckCode(codes[next]))
                    continue;
                CRummyCardRecord r;
                r.id = static_cast<std::int32_t>(next);
                r.code = codes[next];
                r.group = group;
                clientCards.push_back(r);
                ++added;
            }
            // A part with no usable card adds no group, so the next one takes the same index.
            if (added > 0)
                groupSizes.push_back(added);
        };
        for (std::int32_t size : cards.parts())
            addGroup(static_cast<std::size_t>(std::max(0, size)));
        if (next < codes.size())
            addGroup(codes.size() - next);
        if (dragIndex >= 0 || draggedCard != kNoCard)
            resetDraggedCard();
    }
    else
    {
        const std::vector<std::int32_t> moved = mergeHand(clientCards, groupSizes, codes, handSize(), removedCard.id);
        if (dragIndex >= 0)
        {
            const std::int32_t was = dragIndex;
            // The dragged card may sit at another index after the merge. An index of -1 means it
            // is no longer in the hand, and the drag ends.
            dragIndex = static_cast<std::size_t>(was) < moved.size() ? moved[static_cast<std::size_t>(was)] : -1;
            if (dragIndex < 0)
            {
                resetDraggedCard();
            }
            else
            {
                // The arrangement a failed drop goes back to follows the same hand.
                const std::vector<std::int32_t> startMoved =
                    mergeHand(dragStartCards, dragStartGroups, codes, handSize(), removedCard.id);
                if (dragStartIndex >= 0 && static_cast<std::size_t>(dragStartIndex) < startMoved.size())
                    dragStartIndex = startMoved[static_cast<std::size_t>(dragStartIndex)];
            }
        }
    }
    // A list of exactly the hand size no longer carries the discarded card, so its position stops
    // being skipped. Kept longer, the id would hide a card of a later hand at that position.
    if (static_cast<std::int64_t>(codes.size()) == handSize())
        removedCard.id = -1;
}

void CTableGraphicsDataRummy::clearClientCards()
{
    clientCards.clear();
    groupSizes.clear();
    if (dragIndex >= 0)
        resetDraggedCard();
}

void CTableGraphicsDataRummy::setArrangement(const std::vector<std::int32_t>& list)
{
    Records records;
    Groups groups;
    std::vector<bool> used(clientCards.size(), false);
    std::int32_t open = 0;
    auto close = [&] {
        // Breaks at the start, at the end or in a row add no empty group. The list {2, 0, -1, -1,
        // 1} gives groups of 2 and 1.
        if (open > 0)
            groups.push_back(open);
        open = 0;
    };
    for (std::int32_t index : list)
    {
        if (index == -1)
        {
            close();
            continue;
        }
        // A card is listed once: a repeated index would deal it twice.
        if (index < 0 || static_cast<std::size_t>(index) >= clientCards.size() || used[static_cast<std::size_t>(index)])
            continue;
        used[static_cast<std::size_t>(index)] = true;
        CRummyCardRecord r = clientCards[static_cast<std::size_t>(index)];
        // The open group is not in groups yet, so the current count is its index.
        r.group = static_cast<std::int32_t>(groups.size());
        records.push_back(r);
        ++open;
    }
    close();
    // Cards the list does not name leave the hand here; the listed ones keep their id and selected
    // flag.
    clientCards.swap(records);
    groupSizes.swap(groups);
    if (dragIndex >= 0)
        resetDraggedCard();
}

void CTableGraphicsDataRummy::removeCard(std::int32_t id)
{
    CRummyCardRecord removed;
    const std::int32_t at = removeById(clientCards, groupSizes, id, &removed);
    if (at < 0)
        return;
    // Remembered for updateClientCards, which passes the id to the merge so that a list still
    // holding this card does not add it again.
    removedCard = removed;
    // Has to be read before the drag is reset below.
    removedWhileDragging = draggedCard != kNoCard;
    if (dragIndex < 0)
        return;
    if (at == dragIndex)
    {
        // The dragged card itself went (dropped on a deck): the drag is over.
        resetDraggedCard();
        return;
    }
    // The cards after the removed one move down: with index 5 dragged and index 2 removed, the
    // dragged card is now at 4.
    if (at < dragIndex)
        --dragIndex;
    // A failed drop must not bring the discarded card back.
    const std::int32_t startAt = removeById(dragStartCards, dragStartGroups, id, nullptr);
    removeEmptyGroups(dragStartCards, dragStartGroups);
    if (startAt >= 0 && startAt < dragStartIndex)
        --dragStartIndex;
}

// ---- Drag ----

void CTableGraphicsDataRummy::startDrag(std::int32_t index, QPoint point)
{
    if (index < 0 || static_cast<std::size_t>(index) >= clientCards.size())
        return;
    const CRummyCardRecord& r = clientCards[static_cast<std::size_t>(index)];
    startCardDrag(r.code, point);
    dragIndex = index;
    removedWhileDragging = false;
    // Taken before the first move, because moveDraggedCardTo edits the live hand while the card is
    // still held.
    dragStartCards = clientCards;
    dragStartGroups = groupSizes;
    dragStartIndex = index;
    dragStartGroup = clientCards[static_cast<std::size_t>(index)].group;
}

// Position is an insertion point counted with the dragged card still in the list, so it may equal
// the card count. It has to lie within or at the edge of the given group, as findDropPlace returns
// it: nothing here sorts the records by group again.
std::int32_t CTableGraphicsDataRummy::moveDraggedCardTo(std::int32_t position, std::int32_t group)
{
    if (!isDragging() || position == -1 || group == -1 || groupSizes.empty())
        return -1;
    const auto size = static_cast<std::int32_t>(clientCards.size());
    position = std::clamp(position, 0, size);
    group = std::clamp(group, 0, groupCount() - 1);
    const std::int32_t from = dragIndex;
    CRummyCardRecord card = clientCards[static_cast<std::size_t>(from)];
    if (position == from && group == card.group)
        return -1;
    shrinkGroup(groupSizes, card.group);
    ++groupSizes[static_cast<std::size_t>(group)];
    card.group = group;
    std::int32_t to = from;
    // At a border between groups the card can change its group without changing its index.
    if (position == from)
    {
        clientCards[static_cast<std::size_t>(from)] = card;
    }
    else
    {
        clientCards.insert(clientCards.begin() + position, card);
        // Inserting first shifts the old copy by one if it lies behind. From 5 to position 2, the
        // old copy is at 6 and the card ends at 2; from 2 to position 5, the copy stays at 2 and
        // the card ends at 4.
        const std::int32_t old = position < from ? from + 1 : from;
        clientCards.erase(clientCards.begin() + old);
        to = position < from ? position : position - 1;
    }
    // Comes after the move so that the clamped group index stays valid until then; it relabels
    // groups but leaves the returned index right.
    removeEmptyGroups(clientCards, groupSizes);
    return to;
}

bool CTableGraphicsDataRummy::findDropPlace(QPoint point, std::int32_t& position, std::int32_t& group) const
{
    if (clientCards.empty())
        return false;
    // A strip one card wide to the left of the hand, so a card can be put before the first one.
    CPosition before = clientCards.front().rect;
    before.x -= before.width;
    if (before.contains(point))
    {
        position = 0;
        group = 0;
        return true;
    }
    for (std::size_t k = clientCards.size(); k-- > 0;)
    {
        const CRummyCardRecord& r = clientCards[k];
        // Reaches half a card above and below: a card with top 400 and height 100 accepts points
        // from 350 to 550. Cards are tried from the last back, so the topmost one wins where they
        // overlap.
        const CPosition grown(r.rect.left(), r.rect.top() - r.rect.height / 2, r.rect.width, r.rect.height * 2);
        if (!grown.contains(point))
            continue;
        position = static_cast<std::int32_t>(k);
        group = r.group;
        // Between groups one index can belong to either side. The right half of a group's last
        // card means after it but still in that group; elsewhere the place is before the card
        // under the point.
        const bool lastOfGroup = k + 1 == clientCards.size() || clientCards[k + 1].group != r.group;
        if (lastOfGroup && point.x() >= grown.left() + grown.width / 2)
            position = static_cast<std::int32_t>(k + 1);
        return true;
    }
    return false;
}

void CTableGraphicsDataRummy::dropCardAt(QPoint point)
{
    if (isDragging())
    {
        std::int32_t position = 0;
        std::int32_t group = 0;
        // Tested before the hand. With six groups already there the slot is not considered, and
        // the point is judged like any other.
        if (canAddGroup() && newGroupSlot.contains(point))
        {
            CRummyCardRecord card = clientCards[static_cast<std::size_t>(dragIndex)];
            shrinkGroup(groupSizes, card.group);
            clientCards.erase(clientCards.begin() + dragIndex);
            // The new group goes to the end before the old one can vanish. A lone card dragged out
            // of {1, 4} gives {0, 4, 1} with group 2, and the cleanup turns that into {4, 1} with
            // group 1.
            groupSizes.push_back(1);
            card.group = groupCount() - 1;
            clientCards.push_back(card);
            removeEmptyGroups(clientCards, groupSizes);
        }
        else if (!findDropPlace(point, position, group))
        {
            clientCards = dragStartCards;
            groupSizes = dragStartGroups;
        }
    }
    resetDraggedCard();
}

// ---- Layout ----

void CTableGraphicsDataRummy::layoutClientCards()
{
    const std::int64_t w = ownFaces.cellWidth();
    const std::int64_t h = ownFaces.cellHeight();
    const std::int64_t groups = static_cast<std::int64_t>(groupSizes.size());
    const std::int64_t cards = static_cast<std::int64_t>(clientCards.size());
    // Each card shows half its width, and each group adds an offset for its fully shown last card
    // and a gap. With a cell 80 wide the step is 40, the gap 20 and the offset 60, so 13 cards in
    // 3 groups take 180 + 520 = 700, one gap after the last group included.
    std::int64_t step = w / 2;
    std::int64_t gap = w / 4;
    const std::int64_t offset = gap + w - step;
    std::int64_t width = groups * offset + cards * step;
    if (handWidthLimit >= 0 && handWidthLimit < width && cards > 0)
    {
        // A hand wider than the area overlaps its cards more. Each card's step shrinks, and the
        // gaps between groups with it (a group's offset stays), so the width shrinks by the
        // cards' count alone: by what the area asks, rounded up. A step below one pixel would
        // stack them, so such a hand runs past the area.
        const std::int64_t r = std::min<std::int64_t>((width - handWidthLimit + cards - 1) / cards, step - 1);
        step -= std::max<std::int64_t>(0, r);
        gap = std::max<std::int64_t>(0, gap - std::max<std::int64_t>(0, r));
        width = groups * offset + cards * step;
    }
    constexpr std::int64_t kMax = CPosition::kMaxWidgetExtent;
    handArea.width = static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, kMax));
    if (!handArea.heightGiven)
        handArea.height = static_cast<std::int32_t>(h);
    const std::int64_t x0 = handArea.left();
    const std::int64_t y0 = handArea.top();
    for (std::size_t i = 0; i < clientCards.size(); ++i)
    {
        CRummyCardRecord& r = clientCards[i];
        // Counted in 64 bits and clamped before narrowing, so a large hand or a far-off area
        // cannot overflow the coordinates.
        const std::int64_t x = x0 + std::max(0, r.group) * offset + static_cast<std::int64_t>(i) * step;
        // Selecting a card only sets its flag; the card is raised when the layout runs again.
        const std::int64_t y = y0 - (r.selected ? selectedCardsLedge : 0);
        r.rect = CPosition(static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -kMax, kMax)),
                           static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -kMax, kMax)),
                           static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
    }
    // One gap to the right of the hand, so the slot moves as cards come and go and dropCardAt
    // tests the place last laid out.
    newGroupSlot = CPosition(static_cast<std::int32_t>(std::clamp<std::int64_t>(handArea.right() + gap, -kMax, kMax)),
                             handArea.top(), static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
}

// ---- Evaluation ----

const CRummyClientGameState* CTableGraphicsDataRummy::rummyState() const
{
    return dynamic_cast<const CRummyClientGameState*>(drawnState());
}

// Falls back to the default without a helper or with a count that is not positive, so the test for
// a drawn card has a usable size.
std::int32_t CTableGraphicsDataRummy::handSize() const
{
    const std::int32_t cards = m_helper != nullptr ? m_helper->gameParameters().holeCards() : 0;
    return cards > 0 ? cards : kDefaultHandSize;
}

std::int32_t CTableGraphicsDataRummy::handPoints() const
{
    const CRummyClientGameState* state = rummyState();
    if (state == nullptr || clientSeat() < 0)
        return 0;
    CCardsSet hand;
    std::vector<std::int32_t> codes;
    codes.reserve(clientCards.size());
    for (const CRummyCardRecord& r : clientCards)
        codes.push_back(r.code);
    hand.assign(codes);
    // The parts carry the player's grouping, so the same cards can cost differently when arranged
    // another way.
    for (std::int32_t size : groupSizes)
        hand.addPart(size);
    try
    {
        return static_cast<std::int32_t>(CRummyClientGameState::handPoints(hand, state->wildJoker));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::vector<std::int32_t> CTableGraphicsDataRummy::groupKinds() const
{
    const CRummyClientGameState* state = rummyState();
    const std::int32_t wild = state != nullptr ? state->wildJoker : -1;
    std::vector<std::int32_t> kinds;
    std::size_t next = 0;
    // Cards are dealt out by the sizes, not by each record's group field, so the result is right
    // only while the records are ordered by group. There is one kind for each entry of groupSizes.
    for (std::int32_t size : groupSizes)
    {
        std::vector<std::int32_t> codes;
        for (std::int32_t k = 0; k < size && next < clientCards.size(); ++k, ++next)
            codes.push_back(clientCards[next].code);
        kinds.push_back(CRummyClientGameState::meldKind(codes, wild));
    }
    return kinds;
}

CStringUtf8 CTableGraphicsDataRummy::groupKindText(const CSkinLS& skin, std::int32_t kind)
{
    // Indexed by the kind that groupKinds returns, so the order has to match those values, and a
    // further kind needs both a key here and a wider range check. A kind outside 0 to 3 gives an
    // empty text.
    static const char* const kKeys[] = {
        "dlg.table.tablegraphics.rummy.practice.invalid-group",
        "dlg.table.tablegraphics.rummy.practice.valid-pure-seq",
        "dlg.table.tablegraphics.rummy.practice.valid-impure-seq",
        "dlg.table.tablegraphics.rummy.practice.valid-set",
    };
    if (kind < 0 || kind > 3)
        return CStringUtf8();
    return skin.getString(CStringUtf8(kKeys[kind]));
}

}  // namespace Poker::gui
