#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{

// What the line-up of a mixed game tells the parameters of the game the table plays now.
struct CMixedGameSetup
{
    // One of the mixed game's games is open-face Chinese ('F').
    bool hasOpenFaceChinese = false;
    bool tournamentTable = false;
};

// How one game type is dealt and bet at given stakes: blinds, bets, ante and bring-in derived
// from the table's two stakes and pot type, card counts, face-up dealing positions, the most
// seats and the round list with its "round-name." keys. A plain value built on demand by the
// lobby, the table windows, the hand-history writer, the hand evaluation and the mini-config.
class CGameParameters
{
public:
    // Never throws: a failure of initBy is logged and reported, and the object stays partly set.
    CGameParameters(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake, std::int64_t ante);
    // The same for one game of a named mixed game, built by the mixed-game initBy.
    CGameParameters(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake, std::int64_t ante,
                    const CMixedGameSetup& mixedGame);

    // (Re)initialises every field; bad stakes or an unknown game type raise zad::base::ELogicError.
    void initBy(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake, std::int64_t ante);
    // The set-up of one game of a named mixed game: the fields as above, and the mixed game's
    // set-up kept with them (mixedGameSetup()).
    void initBy(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake, std::int64_t ante,
                const CMixedGameSetup& mixedGame);
    // Converts lobby or quarter-blind stakes to table stakes first.
    void initByConvertedStakes(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake,
                               std::int64_t ante, bool quarterBlinds, bool lobbyStakes);

    // Pot type 'F', stakes 100 and 200, no ante: for when only the game's structure matters.
    static CGameParameters forGameType(int gameType);
    static CGameParameters forGameAndPotType(int gameType, int potType);

    // Set only by the mixed-game initBy; the plain one clears it.
    const std::optional<CMixedGameSetup>& mixedGameSetup() const { return m_mixedGame; }
    int gameType() const { return m_gameType; }
    int potType() const { return m_potType; }
    // Set to 2 for every accepted game type.
    int count() const { return m_count; }
    std::int64_t smallBet() const { return m_smallBet; }
    std::int64_t bigBet() const { return m_bigBet; }
    std::int64_t smallBlind() const { return m_smallBlind; }
    std::int64_t bigBlind() const { return m_bigBlind; }
    std::int64_t ante() const { return m_ante; }
    std::int64_t bringIn() const { return m_bringIn; }

    int boardCards() const { return m_boardCards; }
    int flopCards() const { return m_flopCards; }
    int boardCardsBeforeFlop() const { return m_boardCardsBeforeFlop; }
    int maxBoardCardsUsable() const { return m_maxBoardCardsUsable; }
    int holeCards() const { return m_holeCards; }
    int cardsDealtAtStart() const { return m_cardsDealtAtStart; }
    int cardsDiscarded() const { return m_cardsDiscarded; }
    // Open-face rows: 0 top, 1 middle, 2 bottom; 0 outside the open-face games.
    int rowSize(int row) const { return row >= 0 && row < 3 ? m_rowSizes[row] : 0; }
    int maxHoleCardsUsable() const { return m_maxHoleCardsUsable; }
    // One flag per dealing position of a player's cards.
    const std::vector<bool>& faceUpFlags() const { return m_faceUp; }
    bool isFaceUp(int position) const;
    bool hasRounds() const { return m_hasRounds; }
    const std::vector<zad::base::CStringUtf8>& rounds() const { return m_rounds; }
    int closingRoundIndex() const { return m_closingRoundIndex; }

    int maxPlayers() const;
    int maxDrawCards() const;
    bool isDrawRound(int round) const;
    bool isDrawPending(int round, bool flag) const;
    int drawsLeft(int round) const;

    // Families of game-type letters.
    static bool isBlindsGame(int gameType);
    static bool isDrawGame(int gameType);
    static bool isTripleDrawGame(int gameType);
    static bool isSingleDrawGame(int gameType);
    static bool isSevenAceDrawGame(int gameType);
    static bool isStudGame(int gameType);
    static bool isTelesinaGame(int gameType);
    static bool isChineseGame(int gameType);
    static bool isOpenFaceChineseGame(int gameType);
    static bool isPineappleChinese(int gameType);
    static bool isRummyGame(int gameType);
    bool isBlindsGame() const { return isBlindsGame(m_gameType); }
    bool isDrawGame() const { return isDrawGame(m_gameType); }
    bool isSevenAceDrawGame() const { return isSevenAceDrawGame(m_gameType); }
    bool isStudGame() const { return isStudGame(m_gameType); }
    bool isTelesinaGame() const { return isTelesinaGame(m_gameType); }
    bool isChineseGame() const { return isChineseGame(m_gameType); }
    bool isOpenFaceChineseGame() const { return isOpenFaceChineseGame(m_gameType); }
    bool isPineappleChinese() const { return isPineappleChinese(m_gameType); }
    bool isRummyGame() const { return isRummyGame(m_gameType); }

    // Hand-ranking rules per half of a split game (half 0 high or first, half 1 low or second),
    // read by the hand combination record that begins with a copy of these parameters.
    int ruleForHalf(int half) const;
    bool usesDeuceToSevenLow(int half) const;
    bool usesAceLow(bool lowHalf) const;

private:
    void setCards(int board, int flop, int beforeFlop, int boardUsable, int hole, int dealtAtStart, int discarded,
                  bool rows, int holeUsable, int flagCount, int firstUp, int lastUp);
    void buildRounds();

    int m_gameType = 0;
    int m_potType = 0;
    int m_count = 0;
    std::int64_t m_smallBet = 0;
    std::int64_t m_bigBet = 0;
    std::int64_t m_smallBlind = 0;
    std::int64_t m_bigBlind = 0;
    std::int64_t m_ante = 0;
    std::int64_t m_bringIn = 0;
    int m_boardCards = 0;
    int m_flopCards = 0;
    int m_boardCardsBeforeFlop = 0;
    int m_maxBoardCardsUsable = 0;
    int m_holeCards = 0;
    int m_cardsDealtAtStart = 0;
    int m_cardsDiscarded = 0;
    int m_rowSizes[3] = {0, 0, 0};
    int m_maxHoleCardsUsable = 0;
    std::vector<bool> m_faceUp;
    bool m_hasRounds = false;
    std::vector<zad::base::CStringUtf8> m_rounds;
    int m_closingRoundIndex = 0;
    std::optional<CMixedGameSetup> m_mixedGame;
};

}  // namespace Poker
