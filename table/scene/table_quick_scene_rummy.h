#pragma once

#include <cstdint>
#include <vector>

#include "table/scene/table_quick_scene_base.h"

namespace Poker
{
class CRummyClientGameState;
}

namespace Poker::gui
{

class CTableGraphicsDataRummy;

// The table scene of a rummy table window: the scene base with the closed deck, the opened deck
// and its top card, the finish slot, the wild joker lying turned by a quarter turn, frames that
// pulse where the client may act, practice hints, the client's hand drawn group by group with
// the new-group slot and the card he drags, the validity marks of his groups, the seats' points,
// and the card flights of a rummy hand (deal, draws from either deck, discards, finishing).
//
// The rummy window creates it with new and deletes it; the window and the drawing data are
// borrowed. GUI thread only.
class CTableQuickSceneRummy : public CTableQuickSceneBase
{
public:
    // Table flag bits: wild jokers carry their mark; practice hints and group marks.
    static constexpr std::uint32_t kWildJokerMarkFlag = 0x40000u;
    static constexpr std::uint32_t kPracticeFlag = 0x100000u;
    // Rummy states the scene tells apart.
    static constexpr std::int32_t kDealState = 6;
    static constexpr std::int32_t kHandEndState = 4;
    // Player actions that light the frames.
    static constexpr std::int32_t kActionDiscard = 31;
    static constexpr std::int32_t kActionDrawFromOpened = 33;
    static constexpr std::int32_t kActionDrawFromClosed = 34;
    static constexpr std::int32_t kActionFinish = 35;
    static constexpr std::int32_t kDeckZ = 4000;
    static constexpr std::int32_t kWildJokerZ = 3999;
    static constexpr std::int32_t kFrameZ = 4002;
    static constexpr std::int32_t kPulseMs = 1500;
    static constexpr std::int32_t kWildJokerTurnMs = 500;
    static constexpr std::uint8_t kDraggedOpacity = 160;
    static constexpr std::uint8_t kDraggedPlaceOpacity = 144;

    CTableQuickSceneRummy(IPokerDialog* dialog, CTableGraphicsDataRummy* data);
    ~CTableQuickSceneRummy() override;

    void drawSeatTexts(int seat, bool animate) override;
    // The client's own cards are the hand of `drawClientHand`: the seat's card rows are drawn for
    // the other seats only.
    void drawSeatCards(int seat, bool withTooltip) override;
    void drawMixedCards(int seat, const std::vector<std::int32_t>& cards) override;
    void finishAnimationGroup() override;
    std::uint8_t cardAlpha(int seat, int card) const override;
    void playAnimationEvent(const Poker::CAnimationEvent& event) override;
    void redrawAll() override;
    void drawSeatOn(int seat) override;

    void drawDeckAndSlots();
    void drawDraggedCard();
    void drawClientHand();
    // Fades the item in from transparent every 1.5 s for as long as it lives.
    void pulseItem(Poker::scl::IStatic* item);
    // The card's picture, with the wild-joker mark where the table marks wild jokers.
    Poker::scl::CImage rummyCardImage(std::int32_t code);

    void animateDeal();
    void animateCardsFromClosedDeck(const Poker::CAnimationEvent& event);
    void animateCardFromOpenDeck(const Poker::CAnimationEvent& event);
    void animateCardToFinishSlot(const Poker::CAnimationEvent& event);
    void animateCardToOpenDeck(const Poker::CAnimationEvent& event);
    void animateWildJoker(const Poker::CAnimationEvent& event);

    bool dealShown() const { return m_dealShown; }
    CTableGraphicsDataRummy* rummyData() const { return m_rummyData; }

private:
    // The drawn state as a rummy state, or null.
    const Poker::CRummyClientGameState* rummyState() const;
    std::int32_t rummyTableState() const;
    std::uint32_t tableFlags() const;
    int clientSeatIndex() const;
    // Where a card flying to the seat's hand lands.
    Poker::scl::CPosition handTarget(int seat) const;
    // Flight time and easing of a card from the closed deck: dealt cards share the deal time.
    void dealTiming(int baseMs, int& durationMs, int& easing) const;
    std::int32_t flightZ() const;
    void animateCardToPlace(const Poker::CAnimationEvent& event, const char* name, const Poker::scl::CImage& place,
                            bool fromClosedDeck);

    CTableGraphicsDataRummy* m_rummyData;
    bool m_dealShown = false;
};

}  // namespace Poker::gui
