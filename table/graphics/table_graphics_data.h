#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "protocol/records/cards_set.h"
#include "table/graphics/table_graphics_data_base.h"

namespace Poker::gui
{

class CGameDataHelper;

// The Chinese points texts of a seat in one variant: its font and colours, then six blocks of a
// picture with its font and position (positive and negative hand, bonus and extra points).
struct CChinesePlayerTemplateVariant
{
    scl::CFontDescription font;
    // Colour words as the skin's colour parser packs them: opaque green and opaque red.
    std::uint32_t positiveColor = 0xff00ff00u;
    std::uint32_t negativeColor = 0xff0000ffu;
    std::array<std::pair<scl::CImage, scl::CFontDescription>, 6> texts;
    // The place of each block of `texts`; zero until the skin gives it.
    std::array<scl::CPosition, 6> textPositions{};
};

// The Chinese points styles of the skin's player description, by template id.
struct CChinesePlayerTemplate
{
    CChinesePlayerTemplateVariant others;
    CChinesePlayerTemplateVariant own;
};

// The drawing data of a poker table window. Besides the base: open-face Chinese poker (the
// client's cards in the front, middle and back rows and the hand of cards still to place, placed
// by click, by drag or automatically; the cards seen in the hand), the pot stacks (one per pot,
// or a row of them with "multi-pot"), the insurance texts, and the high/low marking of the cards
// of a combination.
//
// The rows mirror the client's card list of the drawn state: its parts 0 to 2 are the rows the
// server confirmed, the rest the hand. Cards the client places are "new" until the server
// confirms them. Server lists are checked where they enter: unknown codes and cards past a row's
// capacity are skipped. Created and owned by the poker table window; GUI thread only.
class CTableGraphicsData : public CTableGraphicsDataBase
{
public:
    static constexpr std::int32_t kFrontRow = 0;
    static constexpr std::int32_t kMiddleRow = 1;
    static constexpr std::int32_t kBackRow = 2;
    static constexpr std::int32_t kHandRow = 3;
    static constexpr std::int32_t kMaxCardCode = 55;

    CTableGraphicsData(CGameDataHelper* helper, bool flag);
    ~CTableGraphicsData() override;

    void copyFrom(const CTableGraphicsDataBase& other) override;
    bool toggleCardAt(QPoint point, std::int32_t maxSelected) override;
    void dropCardAt(QPoint point) override;
    void sortCards() override;
    void updatePotStacks(bool forceRebuild) override;

    CGameDataHelper* pokerHelper() const { return m_pokerHelper; }

    // ---- Rows ----
    // Cards in rows 0 to 2; in rows 0 to 3.
    std::int32_t placedCount() const;
    std::int32_t cardCount() const;
    void clearRows();
    bool hasHandCards() const { return !rows[kHandRow].empty(); }
    bool isSeenCard(std::int32_t code) const;
    // True when there were seen cards.
    bool clearSeenCards();
    // Rows 0 to 3 in turn, with a part after each of rows 0, 1 and 2.
    CCardsSet rowsAsCardSet() const;
    // The card is not among the cards the drawn state confirms for the client.
    bool isNewCard(std::int32_t code) const;
    // Rows 0 to 2; false for any other row.
    bool rowHasNewCards(std::int32_t row) const;
    // Every new card of the row goes back to the hand; confirmed ones stay.
    void clearRow(std::int32_t row);
    void setAllPlaced(bool flag);
    // For rows 0, 1 and 2 in turn, the position in the client's card list of each new card of the
    // row, with -1 after rows 0 and 1: what the play action sends.
    std::vector<std::int32_t> newPlacementList() const;
    // A row's capacity from the game's rules (0 outside the rows).
    std::int32_t rowCapacity(std::int32_t row) const;

    // ---- Hit tests ----
    // 0, 1, 2 or -1.
    std::int32_t rowAt(QPoint point) const;
    // The card of the row cell under the point (and its rectangle), or -1.
    std::int32_t rowCellAt(QPoint point, QRect* rect) const;
    // The hand card under the point (and its rectangle), or -1 (also without a client seat).
    std::int32_t handCardAt(QPoint point, QRect* rect) const;
    // The rectangle of a row; empty outside rows 0 to 2 or without a client seat.
    QRect rowRect(std::int32_t row) const;

    // ---- Placing ----
    // False when the row is full or the card is not in the hand.
    bool placeCardInRow(std::int32_t code, std::int32_t row);
    // Back row first, then middle, then front.
    void autoPlaceCard(std::int32_t code);
    void returnCardToHand(std::int32_t code);

    // ---- Steps ----
    // False when the rows already show the list as the server has it; else all four rows are
    // taken from its parts (true).
    bool syncRows(const CCardsSet& clientCards);
    bool onClientCardsChanged();
    bool collectSeenCards(std::uint32_t handId);

    bool isCardInCombination(std::int32_t code, std::int32_t seat) const;
    void setTableInsuranceText(const zad::base::CStringUtf8& text);
    // A shared empty template for an id the skin never gave.
    const CChinesePlayerTemplate& chinesePlayerTemplate(std::int32_t id) const;

    std::int32_t showLeavedCards = 0;
    // Its width and height flags: the row wraps in the given width; the lines take the given
    // height (growing upwards when bottom-anchored).
    scl::CPosition handRowPosition;
    scl::CPosition discardPosition;
    std::int32_t handRowMaxWidth = 0;
    scl::CFontDescription chineseCombinationFont;
    scl::CFontDescription chinesePairResultFont;
    scl::CFontDescription chineseWonResultFont;
    scl::CFontDescription chineseLostResultFont;
    scl::CPosition leavedCardsPosition;
    scl::CPosition leavedCardsMatrixPosition;
    scl::CImageWithPoint leavedCardsBackground;
    scl::CImageWithPoint leavedCardsSuitBackground;
    scl::CImageList leavedCardsMatrix;
    scl::CImageList leavedCardsMatrixAlt;
    std::array<std::vector<std::int32_t>, 4> rows;
    std::vector<std::int32_t> handShownOrder;
    std::vector<std::int32_t> seenCards;
    std::uint32_t seenCardsHand = 0;
    // Card indexes the scene draws marked among the shown and mixed cards; the window clears them
    // when a hand with an id is drawn.
    std::vector<std::int32_t> markedCards;
    bool allPlaced = false;
    // grid, grid-inactive, combination, own combination, results for one, two and three
    // opponents, then the opponents' grid and the three grids of the 27-card game (the client's,
    // the opponents', inactive).
    static constexpr std::size_t kGridSlot = 0;
    static constexpr std::size_t kGridInactiveSlot = 1;
    static constexpr std::size_t kCombinationSlot = 2;
    static constexpr std::size_t kOwnCombinationSlot = 3;
    static constexpr std::size_t kResults1OpponentSlot = 4;
    static constexpr std::size_t kResults2OpponentsSlot = 5;
    static constexpr std::size_t kResults3OpponentsSlot = 6;
    static constexpr std::size_t kOpponentGridSlot = 7;
    static constexpr std::size_t kGrid27Slot = 8;
    static constexpr std::size_t kOpponentGrid27Slot = 9;
    static constexpr std::size_t kGridInactive27Slot = 10;
    std::array<scl::CImage, 11> chineseImages;
    std::array<std::int32_t, 2> chineseResultsMargin{0, 0};
    scl::CImageWithPoint insuranceBackground;
    scl::CGraphicsText insuranceLabel;
    scl::CGraphicsText insuranceValue;
    scl::CGraphicsText tableInsuranceText;
    std::unordered_map<std::int32_t, CChinesePlayerTemplate, CTemplateIdHash> chinesePlayerTemplates;

private:
    bool isChineseGame() const;
    // The client's cards in the drawn state; null without a client seat.
    const CCardsSet* clientCards() const;
    std::uint32_t clientSeatFlags() const;
    void recomputeAllPlaced();
    std::int32_t extraCount() const;
    std::int32_t placeLimit() const;

    CGameDataHelper* m_pokerHelper;
};

}  // namespace Poker::gui
