#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "table/scene/table_quick_scene_base.h"

namespace Poker::scl
{
class CFontDescription;
}

namespace Poker
{
class CClientGameState;
class CCardsSet;
}

namespace Poker::gui
{

class CGameDataHelper;
class CTableGraphicsData;

// The table scene of every poker table-like window (live table, hand replay, table preview): the
// scene base with what poker adds to it. All-in insurance (the table's notice, the client's fee
// panel, the shields of insured seats with their three-second animation when an insured player
// loses the lead, the claims), run-it-twice (the seat mark, the second board row), multi-pot
// chips, the raising and dimming of cards at show-down, and the open-face Chinese family: rows,
// the hand being arranged, discarded cards, the seat's grid and units, the results panel and
// the panel of cards not yet seen (table_quick_scene_poker_chinese.cpp).
//
// Created by the window with new, borrowing the window and its poker drawing data; GUI thread
// only. Seat numbers are the game state's: a seat outside the drawn state or the drawing data's
// seat records draws nothing (the drawing never throws into the window's event handling).
class CTableQuickScene : public CTableQuickSceneBase
{
    Q_OBJECT

public:
    // The animation type of an insured player losing the lead ("at.insurance.lost-favor").
    static constexpr std::int32_t kInsuranceLostFavorEvent = 39;
    static constexpr int kInsuranceShieldMs = 3000;
    static constexpr std::int32_t kShieldZ = 7100;
    static constexpr std::int32_t kClaimTextZ = 7003;
    static constexpr std::int32_t kRunItTwiceZ = 7109;
    static constexpr std::int32_t kResultsZ = 8000;
    static constexpr std::int32_t kResultsTotalZ = 8010;

    CTableQuickScene(IPokerDialog* dialog, CTableGraphicsData* data);
    ~CTableQuickScene() override;

    // True for the open-face Chinese game types 'F', 'I', 'L', 'M', 'N', 'U'.
    static bool isOpenFaceFamily(std::int32_t gameType);

    // ---- Overrides (table_quick_scene_poker.cpp) ----
    void drawTableInfo() override;
    // Also the seat's open-face results panel: the base draws a seat's texts exactly when it
    // draws a seat that holds a player.
    void drawSeatTexts(int seat, bool animate) override;
    void drawSeatCards(int seat, bool withTooltip) override;
    int cardDealDivisor() const override;
    bool isPotShown() const override;
    std::uint8_t cardAlpha(int seat, int card) const override;
    bool isCardLifted(int seat, int card) const override;
    std::vector<zad::base::CStringUtf8> tooltipExcludedItemNames() const override;
    void playAnimationEvent(const Poker::CAnimationEvent& event) override;
    // A hand run twice deals each board into its own row.
    void animateCardsToTable(const Poker::CAnimationEvent& event) override;
    void redrawAll() override;
    void drawPotTexts() override;
    void drawCardRow(QPoint origin, int cardWidth, int cardHeight, const std::vector<std::int32_t>& cards,
                     const std::vector<std::int32_t>& otherRowCards, bool lowerRow,
                     const zad::base::CStringUtf8& name) override;
    void drawSeatOn(int seat) override;

    // The animated shield of the event's seat for kInsuranceShieldMs; the static one waits.
    virtual void animateInsuranceShield(const Poker::CAnimationEvent& event);
    // Seats whose shield animation runs, oldest first (one entry per started animation).
    const std::deque<int>& insuranceShieldSeats() const { return m_insuranceShieldSeats; }

    // ---- Open-face Chinese drawing (table_quick_scene_poker_chinese.cpp) ----
    void drawLeavedCards();
    void drawDiscardedCards();
    void drawArrangedHand();
    int drawHandRow(const std::vector<std::int32_t>& cards, int firstIndex);
    void drawSeatRows(int seat, const Poker::CCardsSet& cards);
    int drawChineseRows(int seat, const Poker::CCardsSet& cards);
    int drawPlacementRow(int seat, const std::vector<std::int32_t>& cards, const Poker::scl::CPosition& place,
                         int firstIndex);
    void drawChineseResults(int seat);
    void drawChineseGrid(int seat);
    void drawChineseUnitsText(int seat);
    void removeChineseItems(int seat);
    // The client's hand is arranged now: no construction, the client's seat without 0x10000
    // and on turn.
    bool isHandBeingArranged() const;

public slots:
    // Ends every run whose time is up on the monotonic clock (oldest first) and shows the still
    // insured seat's static shield again; the timer is set again for the next run.
    void onSeatInsuranceShieldTimerFinished();

private:
    CTableGraphicsData& pokerData() const;
    const Poker::CClientGameState* pokerState() const;
    const CGameDataHelper* pokerHelper() const;
    std::int32_t gameType() const;
    bool isOpenFace() const { return isOpenFaceFamily(gameType()); }
    void drawInsurancePanel();
    std::int32_t rowSize(int row) const;
    int measuredWidth(const zad::base::CStringUtf8& text, const Poker::scl::CFontDescription& font);
    // An indexed text item set only when its text, place or font changed (moved by the offset
    // first); null when the text is empty.
    Poker::scl::IStatic* setIndexedText(CSceneItemsHolder& holder, const char* name, std::int32_t index,
                                        const Poker::scl::CGraphicsText& text, std::int32_t z);
    Poker::scl::IStatic* setIndexedText(CSceneItemsHolder& holder, const char* name, std::uint32_t index,
                                        const Poker::scl::CPoint& offset, const Poker::scl::CGraphicsText& text,
                                        std::int32_t z);
    std::int32_t cardsPerPlayer() const;

    std::deque<int> m_insuranceShieldSeats;
    // The monotonic end of each run in m_insuranceShieldSeats.
    std::deque<std::int64_t> m_shieldDeadlines;
    QTimer m_shieldTimer;
    // Widths of measured texts by font and text (the results panel measures its lines at every
    // redraw).
    std::unordered_map<std::string, int> m_textWidths;
    // What each indexed text item of the open-face drawing shows, by holder, name and index.
    std::unordered_map<std::string, std::string> m_indexedTexts;
};

}  // namespace Poker::gui
