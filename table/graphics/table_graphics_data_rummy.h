#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <QPoint>

#include "base/string_utf8.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/position.h"
#include "table/graphics/table_graphics_data_base.h"

namespace Poker
{
class CCardsSet;
class CRummyClientGameState;
}  // namespace Poker

namespace Poker::gui
{

class CSkinLS;

// One card of the client's rummy hand.
struct CRummyCardRecord
{
    // Position of the card in the hand as the server sent it (0-based).
    std::int32_t id = -1;
    std::int32_t code = -1;
    // Index of its group.
    std::int32_t group = 0;
    bool selected = false;
    // Where it is drawn.
    scl::CPosition rect;
};

// The drawing data of a rummy table window: the rummy table's places (decks, finish slot,
// new-group slot, wild joker), the practice hints and frames, and the client's hand as an ordered
// list of cards split into groups that the player arranges (selection, grouping, moving, one
// dragged card, sorting) and that survives a new hand from the server. The rummy table window
// calls the arrangement operations; the rummy scene draws the hand from `clientCards`.
//
// Invariants after every public operation but removeCard: the sizes in `groupSizes` add up to
// the number of records, records are ordered by group, and no group is empty. Hands from the
// server are trusted only as far as these hold: codes outside the deck are left out, parts are
// kept to the cards. GUI thread only.
class CTableGraphicsDataRummy : public CTableGraphicsDataBase
{
public:
    static constexpr std::int32_t kMaxGroups = 6;
    static constexpr std::int32_t kFirstJoker = 52;
    static constexpr std::int32_t kLastCode = 55;
    // Default skin keys of the texts.
    static constexpr const char* kFinishSlotLabelKey = "dlg.table.tablegraphics.rummy.finish-slot";
    static constexpr const char* kNewGroupLabelKey = "dlg.table.tablegraphics.rummy.new-group";
    static constexpr const char* kOpenedDeckLabelKey = "dlg.table.tablegraphics.rummy.opened-deck";
    static constexpr const char* kJokerHelpKey = "dlg.table.tablegraphics.rummy.practice.joker";
    static constexpr const char* kClosedDeckHelpKey = "dlg.table.tablegraphics.rummy.practice.closed-deck";
    static constexpr const char* kOpenedDeckHelpKey = "dlg.table.tablegraphics.rummy.practice.opened-deck";
    static constexpr const char* kFinishSlotHelpKey = "dlg.table.tablegraphics.rummy.practice.finish-slot";

    CTableGraphicsDataRummy(CGameDataHelperBase* helper, bool flag);
    ~CTableGraphicsDataRummy() override;

    void copyFrom(const CTableGraphicsDataBase& other) override;
    bool hasSelectedCards() const override;
    std::int32_t selectedCardsCount() const override;
    void clearSelectedCards() override;
    void resetDraggedCard() override;
    void dropCardAt(QPoint point) override;
    void sortCards() override;
    // Jokers (52 to 55) give `jokerImage`; the others as the base.
    const scl::CImage* cardImage(std::int32_t cardCode) const override;
    void updatePotStacks(bool forceRebuild) override;

    // ---- Card records ----
    std::int32_t groupCount() const { return static_cast<std::int32_t>(groupSizes.size()); }
    bool canAddGroup() const { return groupCount() < kMaxGroups; }
    bool hasSeveralGroups() const { return groupCount() >= 2; }
    // Indexes outside the hand are ignored.
    void selectCard(std::int32_t index);
    // The flag before; false for an index outside the hand.
    bool unselectCard(std::int32_t index);
    bool isCardSelectedAt(std::int32_t index) const;
    // Ids of the selected records; while a card is dragged only the dragged record's id.
    std::set<std::int32_t> selectedCards() const;
    std::set<std::int32_t> selectedGroups() const;
    // The record drawn on top at the point; false when no card holds it.
    bool cardAt(QPoint point, std::int32_t& index, scl::CPosition& rect) const;
    // Bounding rectangle of the group's cards; null for a group that is not there.
    scl::CPosition groupRect(std::int32_t group) const;
    // Codes in drawing order with -1 between groups.
    std::vector<std::int32_t> cardCodesWithBreaks() const;
    // Each card's name followed by ";", "| " between groups.
    zad::base::CStringUtf8 cardsText() const;

    // ---- Places ----
    bool isInClosedDeck(QPoint point) const;
    bool isInFinishSlot(QPoint point) const;
    bool isInOpenedDeck(QPoint point) const;

    // ---- Arrangement ----
    void groupSelectedCards();
    void moveSelectedCardsToGroup(std::int32_t group);
    // The hand the game state gives for the client: its parts replace the arrangement; without
    // parts the arrangement is kept for the cards that stay.
    void updateClientCards(const CCardsSet& cards);
    void clearClientCards();
    // Record indexes with -1 between groups.
    void setArrangement(const std::vector<std::int32_t>& list);
    // The client discarded the card of that id.
    void removeCard(std::int32_t id);

    // ---- Drag ----
    void startDrag(std::int32_t index, QPoint point);
    // The dragged card's new index; -1 when nothing moved.
    std::int32_t moveDraggedCardTo(std::int32_t position, std::int32_t group);
    bool findDropPlace(QPoint point, std::int32_t& position, std::int32_t& group) const;

    // ---- Layout ----
    void layoutClientCards();

    // ---- Evaluation ----
    // What the client's hand costs as arranged; 0 without a client seat or a rummy state.
    std::int32_t handPoints() const;
    // Per group: 0 invalid, 1 pure sequence, 2 impure sequence, 3 set.
    std::vector<std::int32_t> groupKinds() const;
    static zad::base::CStringUtf8 groupKindText(const CSkinLS& skin, std::int32_t kind);
    // The drawn state as a rummy state, or null.
    const CRummyClientGameState* rummyState() const;
    // How many cards the client holds between turns (a hand with more has drawn one).
    std::int32_t handSize() const;

    // ---- Places of the skin ----
    scl::CPosition wildJokerPosition;
    scl::CPosition closedDeckPosition;
    // The client's hand: widthGiven limits its width, heightGiven keeps its own height. Its width
    // is the hand's as last laid out.
    scl::CPosition handArea;
    // The skin's limit of the hand's width, -1 for none: the loader sets it with handArea, so a
    // narrow hand laid out once does not narrow every later one.
    std::int32_t handWidthLimit = -1;
    // Where the validity marks of the groups go (vertically and by horizontal anchor).
    scl::CPosition validGroupMarkPosition;
    scl::CPosition invalidGroupMarkPosition;
    scl::CImageWithPoint finishSlot;
    scl::CImageWithPoint openedDeck;
    scl::CImage newGroupSlotImage;
    // Drawn for every joker (codes 52 to 55): the cards element's "jokercard", or the player's
    // face sheet's cell after the aces when the skin has none (and no back cell there).
    scl::CImage jokerImage;
    // Painted over a wild joker's card where the table marks wild jokers: "jokermask".
    scl::CImage wildJokerMarkImage;

    // ---- Texts ----
    scl::CGraphicsText finishSlotLabel;
    scl::CGraphicsText newGroupLabel;
    scl::CGraphicsText openedDeckLabel;
    scl::CGraphicsText jokerHelpText;
    scl::CGraphicsText closedDeckHelpText;
    scl::CGraphicsText openedDeckHelpText;
    scl::CGraphicsText finishSlotHelpText;
    scl::CGraphicsText validGroupText;
    scl::CGraphicsText invalidGroupText;

    // ---- Practice hints and frames ----
    scl::CImageWithPoint jokerHelpBg;
    scl::CImageWithPoint closedDeckHelpBg;
    scl::CImageWithPoint openedDeckHelpBg;
    scl::CImageWithPoint finishSlotHelpBg;
    scl::CImage validGroupImage;
    scl::CImage invalidGroupImage;
    scl::CImageWithPoint closedDeckFrame;
    scl::CImageWithPoint openedDeckFrame;
    scl::CImageWithPoint finishSlotFrame;

    // ---- The client's hand ----
    std::vector<CRummyCardRecord> clientCards;
    std::vector<std::int32_t> groupSizes;
    std::int32_t lastDragIndex = -1;
    // The card last taken out by removeCard; id -1 when none.
    CRummyCardRecord removedCard;
    bool removedWhileDragging = false;
    // The drop area that opens a new group (layoutClientCards).
    scl::CPosition newGroupSlot;
    std::int32_t dragIndex = -1;
    std::vector<CRummyCardRecord> dragStartCards;
    std::vector<std::int32_t> dragStartGroups;
    std::int32_t dragStartIndex = -1;
    std::int32_t dragStartGroup = -1;

private:
    bool isDragging() const;
};

}  // namespace Poker::gui
