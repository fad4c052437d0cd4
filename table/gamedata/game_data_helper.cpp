/*
 * Evaluates the hands in a poker table's state and turns its game, stakes and hand data into
 * texts, skin node names and yes/no answers for drawing. setGameState drives it: the base takes
 * the state, then recomputeCombinations fills the client's, the best and the per-seat combinations
 * that the card lookups search. Other queries read the state, the game parameters and the table
 * info when called. Game types are single characters tested against sets of letters. Code that
 * indexes the state's seats first passes the number through checkedSeat and stops at
 * kGameDataHelperNoSeat.
 */
#include "table/gamedata/game_data_helper.h"

#include <cstring>
#include <limits>
#include <string>

#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/gamestate/client_game_state.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kGameDataHelperNoSeat = CClientGameStateBase::kNoSeat;
// The highest card code a deck holds (jokers included).
constexpr std::int32_t kMaxCardCode = 55;
// Seat flags of Chinese poker: the player's rows are being placed.
constexpr std::uint32_t kChinesePlacementFlags = 0x400000 | 0x800000 | 0x1000000;
constexpr std::uint32_t kDrawPendingFlag = 0x4;

// The range test has to come before strchr. A 0 would match the string's terminator, and strchr
// narrows its argument to a char, so 322 (256 + 66) would pass for 'B'.
bool oneOf(const char* letters, std::int32_t gameType)
{
    return gameType > 0 && gameType < 128 && std::strchr(letters, gameType) != nullptr;
}

bool isLowballGame(std::int32_t gameType)
{
    return oneOf("BCDER^", gameType);
}

// Holds every letter of the lowball and stud sets, plus K and Q. A letter added to one of those
// sets is needed here too if its combination is to show without board cards. The double backslash
// is one letter.
bool showsBeforeBoard(std::int32_t gameType)
{
    return oneOf("BCDEKQRST\\^_`a", gameType);
}

bool isStudGame(std::int32_t gameType)
{
    return oneOf("RST\\_`a", gameType);
}

bool isValidCard(std::int32_t card)
{
    return card >= 0 && card <= kMaxCardCode;
}

// The board cards a deck can hold; the server's others are left out.
std::vector<std::int32_t> validCards(const std::vector<std::int32_t>& cards)
{
    std::vector<std::int32_t> out;
    for (const std::int32_t card : cards)
    {
        if (isValidCard(card))
            out.push_back(card);
    }
    return out;
}

// A sum can overflow only when both operands have the same sign, so the sign of b alone picks the
// limit: the maximum plus 1 stays the maximum, the minimum plus -1 stays the minimum.
std::int64_t helperSaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return sum;
}

bool anyContains(const CGameDataHelper::Combinations& list, std::int32_t card)
{
    for (const CPokerCombination& c : list)
    {
        if (c.containsCard(card))
            return true;
    }
    return false;
}

// Without a seat, the card is looked for in all the tied best hands; with one, only in that seat's
// own combination, whether or not it is the best. The seat number is the index into the list, and
// the size test also covers a list that has not been filled yet.
bool cardInBest(const CGameDataHelper::Combinations& best, const CGameDataHelper::Combinations& seats,
                std::int32_t card, std::uint32_t seat)
{
    // -1 stands for no card here and is turned away before any combination is asked.
    if (card == -1)
        return false;
    if (seat == kGameDataHelperNoSeat)
        return anyContains(best, card);
    return seat < seats.size() && seats[seat].containsCard(card);
}

}  // namespace

bool CGameDataHelper::isChineseGameType(std::int32_t gameType)
{
    return oneOf("FILMNU", gameType);
}

CGameDataHelper::CGameDataHelper(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                                 cdm::CClientDataModel* dataModel, bool isReplay, bool isPreview)
    : CGameDataHelperBase(tableInfo, playerEntryIdx, dataModel, isReplay, isPreview),
      m_clientHighCombination(tableInfo.m_gameType),
      m_clientLowCombination(tableInfo.m_gameType)
{
    // The initializers use the table info's game type; this replaces them with empty combinations
    // of the game parameters' type, and gives each best list its first entry.
    resetClientAndBest();
}

CGameDataHelper::~CGameDataHelper() = default;

CPokerCombination CGameDataHelper::emptyCombination() const
{
    // Of the game the parameters describe, like every evaluated one: combinations of two game
    // types do not compare.
    return CPokerCombination(m_gameParameters.gameType());
}

// Each best list gets one empty combination instead of becoming empty, the same form computeBest
// leaves when no seat takes part.
void CGameDataHelper::resetClientAndBest()
{
    const CPokerCombination empty = emptyCombination();
    m_clientHighCombination = empty;
    m_clientLowCombination = empty;
    m_bestHigh.assign(1, empty);
    m_bestHighSecond.assign(1, empty);
    m_bestLow.assign(1, empty);
    m_bestLowSecond.assign(1, empty);
}

// Two conditions must hold: a table state of 0, 2 or 3, and either a game that shows combinations
// without a board or at least one board card.
bool CGameDataHelper::canShowCombination() const
{
    const std::int32_t tableState = m_gameState->tableState;
    if (tableState != 0 && tableState != 2 && tableState != 3)
        return false;
    return showsBeforeBoard(m_gameParameters.gameType()) || !m_gameState->desk.board().empty();
}

// The strict form adds to the base's answer that the client has a valid seat in the held state and
// has not folded.
bool CGameDataHelper::isClientInHand(const CClientGameStateBase& state, bool strict) const
{
    if (!CGameDataHelperBase::isClientInHand(state, strict))
        return false;
    if (!strict)
        return true;
    const std::uint32_t client = checkedSeat(*m_gameState, m_gameState->clientIdx);
    return client != kGameDataHelperNoSeat && (m_gameState->seats[client].flags & CBaseSeat::kFolded) == 0;
}

bool CGameDataHelper::updateTableInfo(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx)
{
    if (!CGameDataHelperBase::updateTableInfo(tableInfo, playerEntryIdx))
        return false;
    // Reached only when the base reports a change. The game type may be another one now, and the
    // old combinations would not compare with new ones.
    resetClientAndBest();
    return true;
}

void CGameDataHelper::setGameState(StatePtr state)
{
    // The base must take the state first, because recomputeCombinations reads it from m_gameState
    // and not from the argument, which has been moved from.
    CGameDataHelperBase::setGameState(std::move(state));
    recomputeCombinations();
}

// On false, high and low are left untouched, so callers may use them only after true. A seat is
// left out when it is not in the hand, has no cards, or holds even one unknown card: {12, -1} is
// not evaluated as a one-card hand.
bool CGameDataHelper::evaluateSeat(const CClientGameState& state, const CClientSeat& seat,
                                   const std::vector<std::int32_t>& board, CPokerCombination& high,
                                   CPokerCombination& low) const
{
    // Only known cards take part; a code no deck holds counts as unknown.
    const std::vector<std::int32_t>& cards = seat.cards.cards();
    if ((seat.flags & CBaseSeat::kInHand) == 0 || cards.empty())
        return false;
    for (const std::int32_t card : cards)
    {
        if (!isValidCard(card))
            return false;
    }
    const std::int32_t gameType = m_gameParameters.gameType();
    // Chinese poker evaluates the back row only.
    const std::vector<std::int32_t> hand =
        isChineseGameType(gameType) ? (seat.cards.partCount() >= 3 ? seat.cards.partCards(2) : std::vector<std::int32_t>())
                                    : cards;
    CHandEvaluator evaluator(gameType, hand, board, static_cast<std::uint32_t>(m_gameParameters.maxHoleCardsUsable()),
                             static_cast<std::uint32_t>(m_gameParameters.maxBoardCardsUsable()), state.lowerCard);
    high = evaluator.bestHigh();
    low = evaluator.bestLow();
    return true;
}

// Finds the winners in one pass over the seats. A better hand clears the list before it is added
// and an equal one is appended, so the list holds only ties. If the first two hands each beat what
// is there and the third equals the second, two entries remain. For high the larger compare result
// wins, for low the smaller.
void CGameDataHelper::computeBest(const CClientGameState& state, const std::vector<std::int32_t>& board, bool second,
                                  Combinations& high, Combinations& low) const
{
    // Seeds both lists so that front() exists for the first comparison; the seed goes as soon as a
    // seat's hand beats it.
    high.assign(1, emptyCombination());
    low.assign(1, emptyCombination());
    // Only the second board is skipped when empty. An empty first board is still evaluated, since
    // some games show combinations with no board at all.
    if (second && board.empty())
        return;
    CPokerCombination seatHigh = emptyCombination();
    CPokerCombination seatLow = emptyCombination();
    for (const CClientSeat& seat : state.seats)
    {
        if (!evaluateSeat(state, seat, board, seatHigh, seatLow))
            continue;
        const int byHigh = seatHigh.compare(high.front());
        if (byHigh >= 0)
        {
            if (byHigh > 0)
                high.clear();
            high.push_back(seatHigh);
        }
        const int byLow = seatLow.compare(low.front());
        if (byLow <= 0)
        {
            if (byLow < 0)
                low.clear();
            low.push_back(seatLow);
        }
    }
}

// Adds one entry per seat in seat order, with an empty combination for a seat that takes no part.
// Skipping such a seat would shift the later ones, and cardInBest would then read another player's
// hand. With an empty board, all the entries are empty.
void CGameDataHelper::computeSeats(const CClientGameState& state, const std::vector<std::int32_t>& board,
                                   Combinations& high, Combinations& low) const
{
    high.clear();
    low.clear();
    for (const CClientSeat& seat : state.seats)
    {
        CPokerCombination seatHigh = emptyCombination();
        CPokerCombination seatLow = emptyCombination();
        if (board.empty() || !evaluateSeat(state, seat, board, seatHigh, seatLow))
        {
            seatHigh = emptyCombination();
            seatLow = emptyCombination();
        }
        high.push_back(std::move(seatHigh));
        low.push_back(std::move(seatLow));
    }
}

void CGameDataHelper::recomputeCombinations()
{
    const auto* state = dynamic_cast<const CClientGameState*>(m_gameState.get());
    // A state of another type, or none, leaves the earlier combinations as they are.
    if (state == nullptr)
        return;
    const std::uint32_t client = checkedSeat(*state, state->clientIdx);
    // The client's own combinations are parsed from the server's mnemonics, not evaluated here,
    // and only while the client's seat holds cards; otherwise they are emptied so that the last
    // hand does not linger.
    if (client != kGameDataHelperNoSeat && !state->seats[client].cards.cards().empty())
    {
        m_clientHighCombination = CPokerCombination::fromMnemonic(state->highCMnemo);
        m_clientLowCombination = CPokerCombination::fromMnemonic(state->lowCMnemo);
    }
    else
    {
        m_clientHighCombination = emptyCombination();
        m_clientLowCombination = emptyCombination();
    }
    // An unknown board card is dropped and the rest still count: {12, -1, 60} becomes {12}. This
    // differs from a seat's cards, where one unknown code rules out the whole hand.
    const std::vector<std::int32_t> board = validCards(state->desk.board());
    const std::vector<std::int32_t> secondBoard = validCards(state->desk.secondBoard());
    computeBest(*state, board, false, m_bestHigh, m_bestLow);
    computeBest(*state, secondBoard, true, m_bestHighSecond, m_bestLowSecond);
    computeSeats(*state, board, m_seatHigh, m_seatLow);
    computeSeats(*state, secondBoard, m_seatHighSecond, m_seatLowSecond);
}

bool CGameDataHelper::isCardInBestHigh(std::int32_t card, std::uint32_t seat) const
{
    return cardInBest(m_bestHigh, m_seatHigh, card, seat);
}

bool CGameDataHelper::isCardInBestHighSecond(std::int32_t card, std::uint32_t seat) const
{
    return cardInBest(m_bestHighSecond, m_seatHighSecond, card, seat);
}

bool CGameDataHelper::isCardInBestLow(std::int32_t card, std::uint32_t seat) const
{
    return cardInBest(m_bestLow, m_seatLow, card, seat);
}

bool CGameDataHelper::isCardInBestLowSecond(std::int32_t card, std::uint32_t seat) const
{
    return cardInBest(m_bestLowSecond, m_seatLowSecond, card, seat);
}

// Only C and E are in both this set and the lowball set; combinationTexts treats them as games
// with two low halves.
bool CGameDataHelper::isHiLoGame() const
{
    return oneOf("CEGPT]", m_gameParameters.gameType());
}

// The texts use the names the server sent, not the combinations computed here. Both stay empty for
// Chinese poker, for a state of another type, and when the client has no seat or no cards.
void CGameDataHelper::combinationTexts(CStringUtf8& outHigh, CStringUtf8& outLow) const
{
    outHigh.clear();
    outLow.clear();
    const auto* state = dynamic_cast<const CClientGameState*>(m_gameState.get());
    const std::int32_t gameType = m_gameParameters.gameType();
    if (state == nullptr || isChineseGameType(gameType))
        return;
    const std::uint32_t client = checkedSeat(*state, state->clientIdx);
    if (client == kGameDataHelperNoSeat || state->seats[client].cards.cards().empty())
        return;
    const auto text = [](const char* key, const CStringUtf8& name) {
        return CStringBundle::getGlobalTextWithArgs(CStringUtf8(key), name);
    };
    if (!isLowballGame(gameType))
    {
        outHigh = text("dlg.table.tablegraphics.high-combination", state->highCName);
        if (isHiLoGame())
            outLow = text("dlg.table.tablegraphics.low-combination", state->lowCName);
        return;
    }
    // In a lowball game the server's high name is the hand that plays, so it is shown with the low
    // wording.
    outHigh = text("dlg.table.tablegraphics.low-combination", state->highCName);
    if (!isHiLoGame())
        return;
    outLow = text("dlg.table.tablegraphics.low-combination", state->lowCName);
    // Split lowball games name the rule each half plays by.
    const CPokerCombination rules(gameType);
    // A rule other than B, D or R leaves the string alone, which is why the general low texts are
    // set before this runs.
    const auto byRule = [&text](int rule, const CStringUtf8& name, CStringUtf8& out) {
        if (rule == 'B')
            out = text("dlg.table.tablegraphics.low-combination-badugi", name);
        else if (rule == 'D')
            out = text("dlg.table.tablegraphics.low-combination-27tripledraw", name);
        else if (rule == 'R')
            out = text("dlg.table.tablegraphics.low-combination-razz", name);
    };
    byRule(rules.ruleForHalf(0), state->highCName, outHigh);
    byRule(rules.ruleForHalf(1), state->lowCName, outLow);
}

// True when the live state has no cards for the seat but stored ones exist. Outside stud games
// this is answered only for the client's own seat.
bool CGameDataHelper::hasStoredCardsOnly(std::uint32_t seat) const
{
    seat = checkedSeat(*m_gameState, seat);
    if (seat == kGameDataHelperNoSeat)
        return false;
    if (!isStudGame(m_gameParameters.gameType()) && seat != m_gameState->clientIdx)
        return false;
    return m_gameState->seats[seat].cards.cards().empty() && !storedSeatCards(seat).cards().empty();
}

// Applies only while the pointer is over the client's seat, and only once that seat has neither
// cards nor a part in the hand, so stored cards do not cover live ones.
bool CGameDataHelper::showsStoredCards(std::uint32_t seat) const
{
    if (isChineseGameType(m_gameParameters.gameType()) || !m_clientSeatHovered)
        return false;
    seat = checkedSeat(*m_gameState, seat);
    if (seat == kGameDataHelperNoSeat || seat != m_gameState->clientIdx)
        return false;
    const CClientSeat& place = m_gameState->seats[seat];
    return place.cards.cards().empty() && (place.flags & CBaseSeat::kInHand) == 0;
}

// N counts whatever the seat's flags, even without a client seat; the other Chinese games need one
// of the placement flags on the client's seat.
bool CGameDataHelper::hasChinesePlacementFlags() const
{
    const std::int32_t gameType = m_gameParameters.gameType();
    if (gameType == 'N')
        return true;
    if (!isChineseGameType(gameType))
        return false;
    const std::uint32_t client = checkedSeat(*m_gameState, m_gameState->clientIdx);
    return client != kGameDataHelperNoSeat && (m_gameState->seats[client].flags & kChinesePlacementFlags) != 0;
}

std::int32_t CGameDataHelper::drawsLeft() const
{
    // The round is unsigned, so it is capped before the cast; a huge value would otherwise turn
    // negative.
    const int round = static_cast<int>(std::min<std::uint32_t>(m_gameState->roundN, std::numeric_limits<int>::max()));
    int left = m_gameParameters.drawsLeft(round);
    // Leaving at 0 also keeps the decrement below from giving -1.
    if (left == 0 || !m_gameParameters.isDrawRound(round))
        return left;
    const std::uint32_t client = checkedSeat(*m_gameState, m_gameState->clientIdx);
    // The current draw stops counting once the flag is set on the client's seat, so 2 left becomes
    // 1. In game K it is taken off without the flag, but still only with a client seat.
    if (client != kGameDataHelperNoSeat &&
        ((m_gameState->seats[client].flags & kDrawPendingFlag) != 0 || m_gameState->gameType == 'K'))
        --left;
    return left;
}

// Adds the pot, each seat's bet and the call: a pot of 100, bets of 20 and 40 and a call of 20
// give 180. Each step saturates, so huge amounts stay at the limit instead of wrapping.
std::int64_t CGameDataHelper::potWithCall() const
{
    std::int64_t total = m_gameState->desk.pot();
    for (const CClientSeat& seat : m_gameState->seats) total = helperSaturatingAdd(total, seat.bet);
    const auto* state = dynamic_cast<const CClientGameState*>(m_gameState.get());
    if (state != nullptr)
        total = helperSaturatingAdd(total, state->callFunds);
    return total;
}

// Works from the step's animated state, not from m_gameState. It rebuilds the parameters but not
// the combinations; those keep the earlier game type until the next recompute.
bool CGameDataHelper::updateGameForMixedTable()
{
    if (!m_step.during)
        return false;
    const std::int32_t game = m_step.during->gameType;
    if (game == 0)
        return false;
    if (m_tableInfo.m_gameType == '#' || !m_tableInfo.m_mixedGameTypeName.empty())
    {
        m_tableInfo.m_gameType = game;
        m_tableInfo.m_potType = m_step.during->potType;
    }
    // Without a concrete game there is nothing to build, and parameters that already match are
    // kept, so a true result means a real change.
    if (m_tableInfo.m_gameType == '#' || (m_tableInfo.m_gameType == m_gameParameters.gameType() &&
                                          m_tableInfo.m_potType == m_gameParameters.potType()))
        return false;
    if (m_tableInfo.m_mixedGameTypeName.empty())
        m_gameParameters = CGameParameters(m_tableInfo.m_gameType, m_tableInfo.m_potType, m_tableInfo.m_blinds[0],
                                           m_tableInfo.m_blinds[1], m_tableInfo.m_ante);
    else
        m_gameParameters = CGameParameters(m_tableInfo.m_gameType, m_tableInfo.m_potType, m_tableInfo.m_blinds[0],
                                           m_tableInfo.m_blinds[1], m_tableInfo.m_ante, mixedGameSetup());
    return true;
}

// Without a data model only the tournament flag is filled in. One game of type F in the line-up is
// enough to set the open-face flag.
CMixedGameSetup CGameDataHelper::mixedGameSetup() const
{
    CMixedGameSetup setup;
    setup.tournamentTable = m_tableInfo.m_tour != 0;
    if (m_dataModel == nullptr)
        return setup;
    // A copy: the worker thread may load the server's next configuration meanwhile. A name the
    // configuration does not know has no games.
    const CMixedGamesConfig mixedGames = m_dataModel->miniConfig().get(&CMiniConfigValues::mixedGames);
    for (const CMixedGameItem& game : mixedGames.games(m_tableInfo.m_mixedGameTypeName))
    {
        if (game.gameType == 'F')
            setup.hasOpenFaceChinese = true;
    }
    return setup;
}

// On false the pointer may still hold a state of another type, so callers must test the result and
// not the pointer. A true result is what allows handNumberText its static_cast.
bool CGameDataHelper::loadClientGameState(std::shared_ptr<CClientGameStateBase>& state) const
{
    return loadGameState(state) && dynamic_cast<CClientGameState*>(state.get()) != nullptr;
}

bool CGameDataHelper::loadClientGameStateOf(std::shared_ptr<CClientGameStateBase>& state, std::uint32_t gameId) const
{
    return loadGameStateOf(state, gameId) && dynamic_cast<CClientGameState*>(state.get()) != nullptr;
}

// "_chinese" comes before the phone suffix, so the vertical node reads
// "/table_vertical_chinese_xphone", the order hasChineseVariant builds as well.
CStringUtf8 CGameDataHelper::tableNodeSuffix() const
{
    CStringUtf8 suffix(m_hasChineseSkin ? "_chinese" : "");
    suffix += CGameDataHelperBase::tableNodeSuffix();
    return suffix;
}

// Chosen by the table's game type, not by the Chinese skin flag that sets the suffix.
CStringUtf8 CGameDataHelper::layoutNode() const
{
    const char* table = isChineseGameType(m_tableInfo.m_gameType) ? "table_chinese" : "table";
    return CStringUtf8(
        ("/tablegraphics/tables/" + std::string(table) + "[seats=" + std::to_string(m_tableInfo.m_seats) + "]").c_str());
}

bool CGameDataHelper::hasChineseVariant(std::int32_t orientation, const CResLoader& skin,
                                        const CStringUtf8& basePath) const
{
    if (!m_hasChineseSkin || (orientation != 1 && orientation != 2))
        return false;
    CStringUtf8 node = basePath;
    node += orientation == 1 ? "_vertical_chinese" : "_chinese";
    // The base's suffix is called by name; this class's own would add "_chinese" a second time.
    node += CGameDataHelperBase::tableNodeSuffix();
    return skin.hasNode(node);
}

CStringUtf8 CGameDataHelper::stakesText(const CSkinLS& skin) const
{
    if (!isChineseGameType(m_tableInfo.m_gameType))
        return CGameDataHelperBase::stakesText(skin);
    const std::int64_t smallBlind = m_tableInfo.m_blinds[0];
    CStringUtf8 text = CStringBundle::getGlobalTextWithArgs(
        CStringUtf8("common-string.table-stakes-chinese-fmt-ext"),
        Poker::utils::formatAmountInCurrentCurrency(smallBlind, m_tableInfo.m_moneyType, true, true, false));
    // The unit limit divides the table's stake by its small blind: a table whose small blind
    // is 0 has none to show.
    if (smallBlind == 0 || m_dataModel == nullptr)
        return text;
    const std::int64_t stake = m_dataModel->tables().getBuyInRange(m_tableInfo.m_id).first;
    // The minimum divided by -1 does not fit in 64 bits and is undefined in C++, so the stake is
    // returned unchanged there. Otherwise the division drops the remainder: a stake of 1005 with a
    // small blind of 10 gives 100 units.
    const std::int64_t units =
        (stake == std::numeric_limits<std::int64_t>::min() && smallBlind == -1) ? stake : stake / smallBlind;
    text += CStringBundle::getGlobalTextWithArgs(CStringUtf8("dlg.table.window-caption.chinese-unit-limit"),
                                                 CStringUtf8(std::to_string(units).c_str()));
    return text;
}

// The format is filled in the order name, stakes, batch index, batch count; the last two are 0
// when the state is of another type.
CStringUtf8 CGameDataHelper::windowCaption(const CSkinLS& skin, const CStringUtf8& name) const
{
    const auto* state = dynamic_cast<const CClientGameState*>(m_gameState.get());
    const std::uint32_t index = state != nullptr ? state->mixedBatchIndex : 0;
    const std::uint32_t count = state != nullptr ? state->mixedBatchCount : 0;
    return zad::base::strFormat(skin.getString(CStringUtf8("dlg.table.window-caption.base.mixed-table")), name,
                                stakesText(skin), index, count);
}

CStringUtf8 CGameDataHelper::handNumberText(const CSkinLS& skin) const
{
    CStringUtf8 text = CGameDataHelperBase::handNumberText(skin);
    if (!isChineseGameType(m_tableInfo.m_gameType))
        return text;
    // Declared outside the branch because state may point into it until the text is built. The
    // loaded state is preferred to the drawn one, which serves only when loading fails.
    std::shared_ptr<CClientGameStateBase> latest;
    const CClientGameState* state = nullptr;
    if (loadClientGameState(latest))
        state = static_cast<const CClientGameState*>(latest.get());
    else
        state = dynamic_cast<const CClientGameState*>(m_gameState.get());
    // An index of 0 means no batch to show; index 2 of 3 appends " (2/3)" to the hand number.
    if (state == nullptr || state->chineseBatchIndex == 0)
        return text;
    return CStringUtf8((std::string(text.c_str()) + " (" + std::to_string(state->chineseBatchIndex) + "/" +
                        std::to_string(state->chineseBatchCount) + ")")
                           .c_str());
}

}  // namespace Poker::gui
