#pragma once

#include <vector>

#include "protocol/evaluator/poker_combination.h"
#include "table/gamedata/game_data_helper_base.h"

namespace Poker::gui
{

// The game data helper of poker table windows, the hand replay and the table preview. Besides
// the base it keeps the hand combinations of the drawn state ready for the window and the
// drawing data, recomputed on every setGameState: the client's own as the server named them,
// the best at the table per board (ties kept) and every seat's per board. It also gives the
// combination texts, the Chinese and mixed-game table texts, the draws left and the pot with a
// call, and rebuilds a mixed table's game parameters when the game changes.
class CGameDataHelper : public CGameDataHelperBase
{
public:
    using Combinations = std::vector<CPokerCombination>;

    CGameDataHelper(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                    cdm::CClientDataModel* dataModel, bool isReplay, bool isPreview);
    ~CGameDataHelper() override;

    bool canShowCombination() const override;
    bool isClientInHand(const CClientGameStateBase& state, bool strict) const override;
    void combinationTexts(zad::base::CStringUtf8& outHigh, zad::base::CStringUtf8& outLow) const override;
    zad::base::CStringUtf8 stakesText(const CSkinLS& skin) const override;
    zad::base::CStringUtf8 windowCaption(const CSkinLS& skin, const zad::base::CStringUtf8& name) const override;
    zad::base::CStringUtf8 handNumberText(const CSkinLS& skin) const override;
    bool updateTableInfo(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx) override;
    void setGameState(StatePtr state) override;

    void recomputeCombinations();
    bool isCardInBestHigh(std::int32_t card, std::uint32_t seat) const;
    bool isCardInBestHighSecond(std::int32_t card, std::uint32_t seat) const;
    bool isCardInBestLow(std::int32_t card, std::uint32_t seat) const;
    bool isCardInBestLowSecond(std::int32_t card, std::uint32_t seat) const;
    bool isHiLoGame() const;
    bool hasStoredCardsOnly(std::uint32_t seat) const;
    bool showsStoredCards(std::uint32_t seat) const;
    bool hasChinesePlacementFlags() const;
    std::int32_t drawsLeft() const;
    std::int64_t potWithCall() const;
    // The animated state of the step about to be drawn names the game a mixed table plays now;
    // true when the game parameters were rebuilt for it (for a named mixed game with its line-up's
    // set-up, read from the server's configuration).
    bool updateGameForMixedTable();
    bool loadClientGameState(std::shared_ptr<CClientGameStateBase>& state) const;
    bool loadClientGameStateOf(std::shared_ptr<CClientGameStateBase>& state, std::uint32_t gameId) const;
    bool hasChineseVariant(std::int32_t orientation, const CResLoader& skin, const zad::base::CStringUtf8& basePath) const;

    bool hasChineseSkin() const { return m_hasChineseSkin; }
    void setHasChineseSkin(bool on) { m_hasChineseSkin = on; }
    const CPokerCombination& clientHighCombination() const { return m_clientHighCombination; }
    const CPokerCombination& clientLowCombination() const { return m_clientLowCombination; }
    const Combinations& bestHigh() const { return m_bestHigh; }
    const Combinations& bestHighSecond() const { return m_bestHighSecond; }
    const Combinations& bestLow() const { return m_bestLow; }
    const Combinations& bestLowSecond() const { return m_bestLowSecond; }
    const Combinations& seatHigh() const { return m_seatHigh; }
    const Combinations& seatHighSecond() const { return m_seatHighSecond; }
    const Combinations& seatLow() const { return m_seatLow; }
    const Combinations& seatLowSecond() const { return m_seatLowSecond; }

    static bool isChineseGameType(std::int32_t gameType);

protected:
    zad::base::CStringUtf8 tableNodeSuffix() const override;
    zad::base::CStringUtf8 layoutNode() const override;

private:
    CPokerCombination emptyCombination() const;
    CMixedGameSetup mixedGameSetup() const;
    void resetClientAndBest();
    // The seat's cards evaluated on the board; false when the seat does not take part.
    bool evaluateSeat(const CClientGameState& state, const CClientSeat& seat, const std::vector<std::int32_t>& board,
                      CPokerCombination& high, CPokerCombination& low) const;
    void computeBest(const CClientGameState& state, const std::vector<std::int32_t>& board, bool second,
                     Combinations& high, Combinations& low) const;
    void computeSeats(const CClientGameState& state, const std::vector<std::int32_t>& board, Combinations& high,
                      Combinations& low) const;

    bool m_hasChineseSkin = false;
    CPokerCombination m_clientHighCombination;
    CPokerCombination m_clientLowCombination;
    Combinations m_bestHigh;
    Combinations m_bestHighSecond;
    Combinations m_bestLow;
    Combinations m_bestLowSecond;
    Combinations m_seatHigh;
    Combinations m_seatHighSecond;
    Combinations m_seatLow;
    Combinations m_seatLowSecond;
};

}  // namespace Poker::gui
