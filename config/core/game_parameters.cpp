#include "config/core/game_parameters.h"

#include <cstring>
#include <iostream>
#include <limits>

#include "base/exception.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"

namespace Poker
{

namespace
{
zad::base::logging::CLogger g_logger("Poker.Common.Logic.CGameParameters");

constexpr int kTelesina = '\\';
constexpr int kTelesinaVela = '_';
constexpr int kSevenAceTelesina = '`';
constexpr int kSevenAceTelesinaVela = 'a';

bool isOneOf(int gameType, const char* letters)
{
    return gameType > 0 && gameType < 128 && std::strchr(letters, gameType) != nullptr;
}

// The game-type letter for an error text: "\0" for a zero code, an escape for a byte that is
// not printable ASCII.
zad::base::CStringUtf8 letterText(int gameType)
{
    zad::base::CStringUtf8 text;
    if (gameType == 0)
        return zad::base::CStringUtf8("\\0");
    if (gameType >= 32 && gameType < 127)
    {
        text.appendAscii(static_cast<char>(gameType));
        return text;
    }
    static const char kHex[] = "0123456789ABCDEF";
    text.append("\\x");
    const unsigned value = static_cast<unsigned>(gameType);
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4)
    {
        const unsigned digit = (value >> shift) & 0xF;
        if (digit != 0 || started || shift < 8)
        {
            started = true;
            text.appendAscii(kHex[digit]);
        }
    }
    return text;
}

std::int64_t doubled(std::int64_t value)
{
    if (value > std::numeric_limits<std::int64_t>::max() / 2)
        return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min() / 2)
        return std::numeric_limits<std::int64_t>::min();
    return value * 2;
}

// The constructors' answer to a failed initBy: logged, reported and written to the error
// stream; the caller keeps the partly set object.
void reportInitFailure(const zad::base::ELogicError& e)
{
    if (g_logger.level() <= zad::base::logging::kLevelError)
    {
        zad::base::CStringUtf8 text(256);
        text.append("Exception caught in CGameParameters::initBy(): ");
        text += e.message();
        g_logger.log(zad::base::logging::kLevelError, text.c_str());
    }
    {
        zad::base::logging::CEventReport report(2);
        report.message().append("Exception caught in CGameParameters::initBy()");
        zad::base::logging::addCrashReportField(report, "error", e.message());
    }
    std::cerr << "Exception caught in CGameParameters::initBy(): " << e.what() << std::endl;
}
}  // namespace

CGameParameters::CGameParameters(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake,
                                 std::int64_t ante)
{
    try
    {
        initBy(gameType, potType, lowStake, highStake, ante);
    }
    catch (const zad::base::ELogicError& e)
    {
        reportInitFailure(e);
    }
}

CGameParameters::CGameParameters(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake,
                                 std::int64_t ante, const CMixedGameSetup& mixedGame)
{
    try
    {
        initBy(gameType, potType, lowStake, highStake, ante, mixedGame);
    }
    catch (const zad::base::ELogicError& e)
    {
        reportInitFailure(e);
    }
}

CGameParameters CGameParameters::forGameType(int gameType)
{
    return CGameParameters(gameType, 'F', 100, 200, 0);
}

CGameParameters CGameParameters::forGameAndPotType(int gameType, int potType)
{
    return CGameParameters(gameType, potType, 100, 200, 0);
}

void CGameParameters::initByConvertedStakes(int gameType, int potType, std::int64_t lowStake,
                                            std::int64_t highStake, std::int64_t ante, bool quarterBlinds,
                                            bool lobbyStakes)
{
    if (lobbyStakes)
    {
        if (potType == 'F')
        {
            lowStake = doubled(lowStake);
            highStake = doubled(highStake);
        }
        else if (potType == 'P' || potType == 'U')
        {
            lowStake /= 2;
            highStake /= 2;
        }
    }
    else if (quarterBlinds && isBlindsGame(gameType) && (potType == 'P' || potType == 'U'))
    {
        lowStake /= 4;
        highStake /= 4;
    }
    initBy(gameType, potType, lowStake, highStake, ante);
}

void CGameParameters::initBy(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake,
                             std::int64_t ante)
{
    if (lowStake < 0)
        throw zad::base::ELogicError("Not positive small blind");
    if (lowStake > highStake)
        throw zad::base::ELogicError("Small blind is greater than big blind");

    m_gameType = gameType;
    m_potType = potType;
    m_mixedGame.reset();
    const bool blinds = isBlindsGame(gameType);
    const bool stud = isStudGame(gameType);
    const bool chinese = isChineseGame(gameType);
    const bool rummy = isRummyGame(gameType);
    const bool mixed = gameType == '#';
    if (!blinds && !stud && !chinese && !rummy && !mixed)
    {
        zad::base::CStringUtf8 text("Unknown game type: ");
        text += letterText(gameType);
        throw zad::base::ELogicError(text);
    }

    m_count = 2;

    if (potType == 'F')
    {
        m_smallBet = highStake / 2;
        m_bigBet = highStake;
        m_smallBlind = lowStake / 2;
        m_bigBlind = highStake / 2;
        if (m_smallBet == 0)
            m_smallBet = 1;
        if (m_smallBlind == 0)
            m_smallBlind = 1;
        if (m_bigBlind == 0)
            m_bigBlind = 1;
    }
    else if (potType == 'O' || potType == 'T' || potType == 'W')
    {
        m_smallBet = lowStake;
        m_bigBet = lowStake;
    }
    else
    {
        m_smallBlind = lowStake;
        m_bigBlind = highStake;
        m_smallBet = highStake;
        m_bigBet = highStake;
    }

    if (blinds)
    {
        m_ante = ante > 0 ? ante : 0;
        m_bringIn = 0;
    }
    else if (stud)
    {
        m_smallBlind = 0;
        m_bigBlind = 0;
        m_ante = ante > 0 ? ante : m_smallBet / 5;
        if (m_ante < 1)
            m_ante = 1;
        m_bringIn = m_smallBet / 2;
        if (m_bringIn < 1)
            m_bringIn = 1;
    }
    else if (chinese)
    {
        m_smallBlind = 0;
        m_bigBlind = 0;
        m_ante = 0;
        m_bringIn = 0;
    }
    else if (rummy)
    {
        m_smallBlind = lowStake;
        m_bigBlind = lowStake;
        m_smallBet = lowStake;
        m_bigBet = lowStake;
        m_ante = 0;
        m_bringIn = 0;
    }

    m_cardsDiscarded = 0;
    m_rowSizes[0] = m_rowSizes[1] = m_rowSizes[2] = 0;
    m_faceUp.clear();

    // board, flop, before flop, board usable, hole, dealt at start, discarded, rows, hole usable,
    // face-up flags (count, first and last face-up position; -1 for none)
    switch (gameType)
    {
    case '6':
    case 'H':
    case 'Z':
        setCards(5, 3, 0, 5, 2, 2, 0, false, 2, 2, -1, -1);
        break;
    case 'J':
        setCards(5, 3, 0, 5, 2, 3, 1, false, 2, 3, -1, -1);
        break;
    case 'O':
    case 'P':
        setCards(5, 3, 0, 3, 4, 4, 0, false, 2, 4, -1, -1);
        break;
    case 'G':
    case 'X':
        setCards(5, 3, 0, 3, 5, 5, 0, false, 2, 5, -1, -1);
        break;
    case '[':
    case ']':
        setCards(5, 3, 0, 3, 6, 6, 0, false, 2, 6, -1, -1);
        break;
    case 'Y':
        setCards(5, 3, 1, 3, 5, 5, 0, false, 2, 5, -1, -1);
        break;
    case 'R':
    case 'S':
    case 'T':
        setCards(0, 0, 0, 1, 7, 3, 0, false, 7, 7, 2, 5);
        break;
    case 'C':
    case 'D':
    case 'E':
    case 'K':
    case 'Q':
    case '^':
        setCards(0, 0, 0, 0, 5, 5, 0, false, 5, 5, -1, -1);
        break;
    case 'B':
        setCards(0, 0, 0, 0, 4, 4, 0, false, 4, 4, -1, -1);
        break;
    case kTelesina:
    case kSevenAceTelesina:
        setCards(0, 0, 0, 0, 5, 2, 0, false, 5, 5, 1, 4);
        break;
    case kTelesinaVela:
    case kSevenAceTelesinaVela:
        setCards(1, 0, 0, 1, 5, 2, 0, false, 5, 5, 1, 4);
        break;
    case 'F':
    case 'U':
        setCards(0, 0, 0, 0, 13, 5, 0, true, 5, 13, 0, 12);
        break;
    case 'N':
        setCards(0, 0, 0, 0, 13, 13, 0, true, 5, 13, -1, -1);
        break;
    case 'I':
        setCards(0, 0, 0, 0, 13, 5, 1, true, 5, 14, 0, 4);
        break;
    case 'L':
        setCards(0, 0, 0, 0, 13, 5, 1, true, 5, 15, 0, 4);
        break;
    case 'M':
        setCards(0, 0, 0, 0, 13, 5, 1, true, 5, 17, 0, 4);
        break;
    case 'A':
    case 'V':
    case 'W':
        setCards(0, 0, 0, 0, 13, 13, 0, false, 13, 13, -1, -1);
        break;
    default:  // '#'
        setCards(0, 0, 0, 0, 0, 0, 0, false, 0, 0, -1, -1);
        m_smallBet = m_bigBet = m_smallBlind = m_bigBlind = m_ante = m_bringIn = 0;
        break;
    }

    buildRounds();
}

void CGameParameters::initBy(int gameType, int potType, std::int64_t lowStake, std::int64_t highStake,
                             std::int64_t ante, const CMixedGameSetup& mixedGame)
{
    initBy(gameType, potType, lowStake, highStake, ante);
    m_mixedGame = mixedGame;
}

void CGameParameters::setCards(int board, int flop, int beforeFlop, int boardUsable, int hole, int dealtAtStart,
                               int discarded, bool rows, int holeUsable, int flagCount, int firstUp, int lastUp)
{
    m_boardCards = board;
    m_flopCards = flop;
    m_boardCardsBeforeFlop = beforeFlop;
    m_maxBoardCardsUsable = boardUsable;
    m_holeCards = hole;
    m_cardsDealtAtStart = dealtAtStart;
    m_cardsDiscarded = discarded;
    if (rows)
    {
        m_rowSizes[0] = 3;
        m_rowSizes[1] = 5;
        m_rowSizes[2] = 5;
    }
    m_maxHoleCardsUsable = holeUsable;
    m_faceUp.assign(static_cast<std::size_t>(flagCount), false);
    for (int i = firstUp; i >= 0 && i <= lastUp && i < flagCount; ++i)
        m_faceUp[static_cast<std::size_t>(i)] = true;
}

void CGameParameters::buildRounds()
{
    const int gameType = m_gameType;
    m_rounds.clear();
    if (gameType == '#')
    {
        m_closingRoundIndex = 0;
        return;
    }
    if (isBlindsGame(gameType))
    {
        if (gameType == 'K' || gameType == 'Q')
        {
            m_rounds = {"round-name.bring-in", "round-name.draw1", "round-name.river", "round-name.show-down",
                        "round-name.finished"};
            m_closingRoundIndex = 4;
        }
        else
        {
            const bool draw = isDrawGame(gameType);
            m_rounds.emplace_back("round-name.blinds");
            m_rounds.emplace_back("round-name.bring-in");
            if (draw)
                m_rounds.emplace_back("round-name.draw1");
            m_rounds.emplace_back("round-name.flop");
            if (draw)
                m_rounds.emplace_back("round-name.draw2");
            m_rounds.emplace_back("round-name.turn");
            if (draw)
                m_rounds.emplace_back("round-name.draw3");
            m_rounds.emplace_back("round-name.river");
            m_closingRoundIndex = static_cast<int>(m_rounds.size());
            m_rounds.emplace_back("round-name.show-down");
            m_rounds.emplace_back("round-name.finished");
        }
        m_hasRounds = true;
    }
    else if (isTelesinaGame(gameType))
    {
        m_rounds = {"round-name.ante",         "round-name.flop",      "round-name.third-street",
                    "round-name.fourth-street", "round-name.fifth-street", "round-name.show-down",
                    "round-name.finished"};
        m_closingRoundIndex = 6;
        m_hasRounds = true;
    }
    else if (isStudGame(gameType))
    {
        m_rounds = {"round-name.ante",          "round-name.bring-in",      "round-name.fourth-street",
                    "round-name.fifth-street",  "round-name.sixth-street",  "round-name.seventh-street",
                    "round-name.show-down",     "round-name.finished"};
        m_closingRoundIndex = 6;
        m_hasRounds = false;
    }
    else if (isChineseGame(gameType))
    {
        int turns = 1;
        if (gameType == 'F')
            turns = 9;
        else if (gameType == 'U')
            turns = 3;
        else if (isPineappleChinese(gameType))
            turns = 5;
        for (int i = 0; i < turns; ++i)
            m_rounds.emplace_back("round-name.turn");
        m_rounds.emplace_back("round-name.show-down");
        m_rounds.emplace_back("round-name.finished");
        m_closingRoundIndex = turns;
        m_hasRounds = true;
    }
    else if (isRummyGame(gameType))
    {
        m_closingRoundIndex = 0;
        m_hasRounds = true;
    }
}

bool CGameParameters::isFaceUp(int position) const
{
    return position >= 0 && static_cast<std::size_t>(position) < m_faceUp.size() &&
           m_faceUp[static_cast<std::size_t>(position)];
}

int CGameParameters::maxPlayers() const
{
    const int gameType = m_gameType;
    if (isOneOf(gameType, "GRSTX"))
        return 8;
    if (gameType == '[' || gameType == ']')
        return 7;
    if (isTelesinaGame(gameType) || isDrawGame(gameType))
        return 6;
    if (isChineseGame(gameType))
        return isPineappleChinese(gameType) ? 3 : 4;
    if (isBlindsGame(gameType))
        return m_cardsDealtAtStart > 0 ? (52 - m_boardCards) / m_cardsDealtAtStart : 0;
    if (isRummyGame(gameType))
        return 6;
    return 0;
}

int CGameParameters::maxDrawCards() const
{
    switch (m_gameType)
    {
    case 'J':
        return 1;
    case 'K':
        return 4;
    case 'E':
        return 5;
    default:
        return isDrawGame(m_gameType) ? m_holeCards : 0;
    }
}

bool CGameParameters::isDrawRound(int round) const
{
    return isDrawGame(m_gameType) && (round == 2 || round == 4 || round == 6);
}

bool CGameParameters::isDrawPending(int round, bool flag) const
{
    if (!flag)
        return false;
    if (isTripleDrawGame(m_gameType))
        return round >= 0 && round <= 6;
    if (isSingleDrawGame(m_gameType))
        return round >= 0 && round <= 2;
    return false;
}

int CGameParameters::drawsLeft(int round) const
{
    if (isTripleDrawGame(m_gameType))
    {
        if (round < 3)
            return 3;
        if (round <= 4)
            return 2;
        if (round <= 6)
            return 1;
        return 0;
    }
    if (isSingleDrawGame(m_gameType))
        return round < 3 ? 1 : 0;
    return 0;
}

bool CGameParameters::isBlindsGame(int gameType)
{
    return isOneOf(gameType, "6BCDEGHJKOPQXYZ[]^");
}

bool CGameParameters::isDrawGame(int gameType)
{
    return isOneOf(gameType, "BCDEKQ^");
}

bool CGameParameters::isTripleDrawGame(int gameType)
{
    return isOneOf(gameType, "BCDE");
}

bool CGameParameters::isSingleDrawGame(int gameType)
{
    return isOneOf(gameType, "KQ^");
}

bool CGameParameters::isSevenAceDrawGame(int gameType)
{
    return gameType == 'K' || gameType == 'Q';
}

bool CGameParameters::isStudGame(int gameType)
{
    return isOneOf(gameType, "RST") || isTelesinaGame(gameType);
}

bool CGameParameters::isTelesinaGame(int gameType)
{
    return gameType == kTelesina || gameType == kTelesinaVela || gameType == kSevenAceTelesina ||
           gameType == kSevenAceTelesinaVela;
}

bool CGameParameters::isChineseGame(int gameType)
{
    return isOneOf(gameType, "FILMNU");
}

bool CGameParameters::isOpenFaceChineseGame(int gameType)
{
    return isOneOf(gameType, "FILMU");
}

bool CGameParameters::isPineappleChinese(int gameType)
{
    return isOneOf(gameType, "ILM");
}

bool CGameParameters::isRummyGame(int gameType)
{
    return isOneOf(gameType, "AVW");
}

int CGameParameters::ruleForHalf(int half) const
{
    if (m_gameType == 'E')
        return half == 0 ? 'B' : 'D';
    if (m_gameType == 'C')
        return half == 0 ? 'B' : 'R';
    return m_gameType;
}

bool CGameParameters::usesDeuceToSevenLow(int half) const
{
    return m_gameType == 'D' || m_gameType == '^' || (m_gameType == 'E' && half == 1);
}

bool CGameParameters::usesAceLow(bool lowHalf) const
{
    if (isOneOf(m_gameType, "BCR"))
        return true;
    return lowHalf && isOneOf(m_gameType, "GPT]");
}

}  // namespace Poker
