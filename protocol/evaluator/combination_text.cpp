// Descriptions, mnemonic texts and card views of a combination.

#include <algorithm>
#include <cstring>

#include "base/str_format.h"
#include "config/core/game_parameters.h"
#include "protocol/evaluator/combination_cards.h"
#include "protocol/evaluator/combination_mnemonic.h"
#include "protocol/evaluator/poker_combination.h"
#include "protocol/records/card_names.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/cards_text.h"

namespace Poker
{

using namespace combination;
using zad::base::CStringUtf8;

namespace
{

struct CKindLetter
{
    std::int32_t kind;
    char letter;
};

// Searched from the top in both directions, so a kind or letter entered twice would be found only
// at its first row. '0' must stay out of the table, as mnemonicLetter returns it for an unknown
// kind.
constexpr CKindLetter kKindLetters[] = {
    {9, 'A'},    {8, 'B'},    {7, 'C'},    {6, 'D'},    {5, 'E'},    {4, 'F'},    {3, 'G'},    {2, 'H'},
    {1, 'I'},    {0, 'J'},    {-1, 'K'},   {-2, 'L'},   {-3, 'M'},   {-4, 'N'},   {-79, '1'},  {-86, 'Z'},
    {-87, 'Y'},  {-88, 'X'},  {-89, 'W'},  {-111, 'P'}, {-110, '2'}, {-109, '3'}, {-108, '4'}, {-107, 'Q'},
    {-106, '5'}, {-105, '6'}, {-104, '7'}, {-103, 'R'}, {-102, 'S'}, {-101, '8'}, {-100, 'T'}, {-99, '9'},
    {-98, '@'},  {-97, '#'},  {-96, '+'},  {-95, '&'},  {-94, 'U'},  {-93, 'V'},
};

// The highest card code a peer may send: the last joker.
constexpr std::int32_t kLastCardCode = 55;

// A missing card has rank -1, which the cast to unsigned would turn into a huge number, so
// negative ranks give an empty text instead.
CStringUtf8 singularName(int rank)
{
    return rank < 0 ? CStringUtf8() : rankName(static_cast<std::uint32_t>(rank));
}

CStringUtf8 pluralName(int rank)
{
    return rank < 0 ? CStringUtf8() : rankNamePlural(static_cast<std::uint32_t>(rank));
}

// Each text has one place, %1, which description fills. Kinds without a case, the named lows among
// them, read as "high card".
const char* kindText(std::int32_t kind)
{
    switch (kind)
    {
    case CPokerCombination::kRoyalFlush:
        return "a royal flush, %1";
    case CPokerCombination::kStraightFlush:
        return "a straight flush, %1";
    case CPokerCombination::kFourOfAKind:
        return "four of a kind, %1";
    case CPokerCombination::kFullHouse:
        return "a full house, %1";
    case CPokerCombination::kFlush:
        return "a flush, %1";
    case CPokerCombination::kStraight:
        return "a straight, %1";
    case CPokerCombination::kThreeOfAKind:
        return "three of a kind, %1";
    case CPokerCombination::kTwoPair:
        return "two pair, %1";
    case CPokerCombination::kOnePair:
        return "a pair of %1";
    default:
        return "high card %1";
    }
}

// Plain comparisons accept a char of any sign and do not depend on the locale, unlike
// std::isspace, so bytes of a multi-byte character never count as blanks.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isKnownGameType(std::int32_t gameType)
{
    return CGameParameters::isBlindsGame(gameType) || CGameParameters::isStudGame(gameType) ||
           CGameParameters::isChineseGame(gameType) || CGameParameters::isRummyGame(gameType) || gameType == '#';
}

// Moves the element at `from` to `to`, the others keeping their order.
void moveCard(std::vector<std::int32_t>& list, std::size_t from, std::size_t to)
{
    // A position outside the list leaves it unchanged, which also covers size() - 1 of an empty
    // list.
    if (from >= list.size() || to >= list.size() || from == to)
        return;
    const std::int32_t code = list[from];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // `to` is the position after the erase: moving 0 to 2 in {a, b, c} leaves {b, c} and inserts
    // at its end, giving {b, c, a}.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), code);
}

}  // namespace

// Builds one argument from the ranks and puts it into the text of the kind. The fixed positions
// rely on the cards standing from high to low.
CStringUtf8 CPokerCombination::description() const
{
    CStringUtf8 argument;
    switch (m_kind)
    {
    case kOnePair:
    case kThreeOfAKind:
    case kFourOfAKind:
        argument = pluralName(firstPairRank());
        break;
    case kTwoPair:
        argument = zad::base::strFormat<CStringUtf8, CStringUtf8>("%1 and %2", pluralName(firstPairRank()),
                                                                  pluralName(secondPairRank()));
        break;
    case kStraight:
    case kStraightFlush:
    {
        // Ranks 12, 3, 2, 1, 0 would read as 0 to 12; with a lowest card of rank 0 the ace becomes
        // the bottom and the second card, rank 3, the top.
        int bottom = rankOf(m_cards[4]);
        int top = rankOf(m_cards[0]);
        if (rankOf(m_cards[0]) == kAceRank && rankOf(m_cards[4]) == rankOf(m_lowestCard))
        {
            bottom = kAceRank;
            top = rankOf(m_cards[1]);
        }
        argument = zad::base::strFormat<CStringUtf8, CStringUtf8>("%1 to %2", singularName(bottom), singularName(top));
        break;
    }
    case kFlush:
        argument = zad::base::formatArg1("%1 high", singularName(rankOf(m_cards[0])));
        break;
    case kFullHouse:
    {
        // The three always covers card 2. In K-K-4-4-4 cards 0 and 2 differ, so the pair is the
        // kings at card 0; in K-K-K-4-4 it starts at card 3.
        const int pair = rankOf(m_cards[0]) == rankOf(m_cards[2]) ? rankOf(m_cards[3]) : rankOf(m_cards[0]);
        argument = zad::base::strFormat<CStringUtf8, CStringUtf8>("%1 full of %2", pluralName(rankOf(m_cards[2])),
                                                                  pluralName(pair));
        break;
    }
    case kRoyalFlush:
        break;
    default:
    {
        // Lows name their top card; an ace that plays low is passed over.
        int index = 0;
        // A-6-4-3-2 moves on to index 1 and names the six. The step needs a present card behind
        // the ace, so a hand of aces alone still names the ace, and one without a first card gives
        // "#".
        if (isAceLow(half()) && isPresent(m_cards[0]))
        {
            while (index < kCardCount - 1 && rankOf(m_cards[static_cast<std::size_t>(index)]) == kAceRank &&
                   isPresent(m_cards[static_cast<std::size_t>(index + 1)]))
                ++index;
        }
        const std::int32_t code = m_cards[static_cast<std::size_t>(index)];
        argument = isPresent(code) ? singularName(rankOf(code)) : CStringUtf8("#");
        break;
    }
    }
    return zad::base::formatArg1(kindText(m_kind), argument);
}

char CPokerCombination::mnemonicLetter(std::int32_t kind)
{
    for (const CKindLetter& entry : kKindLetters)
    {
        if (entry.kind == kind)
            return entry.letter;
    }
    return '0';
}

// An unknown letter gives the same kind as a real high card would, so a caller that must tell them
// apart has to check the letter itself, as fromMnemonic does with 'J'.
std::int32_t CPokerCombination::kindFromMnemonicLetter(int letter)
{
    for (const CKindLetter& entry : kKindLetters)
    {
        if (entry.letter == letter)
            return entry.kind;
    }
    return kHighCard;
}

// "K.48,24,12,8,4.P.L" gives kind -1, separator '.', and the word "48,24,12,8,4.P.L"; its first
// separator ends the card list, 'P' becomes the game type and the final 'L' sets the low half. A
// text that ends early keeps the defaults for the parts it lacks.
CMnemonic parseMnemonic(const CStringUtf8& text)
{
    CMnemonic result;
    const char* p = text.begin();
    const char* const end = text.end();
    const auto skipBlanks = [&p, end] {
        while (p < end && isBlank(*p))
            ++p;
    };

    skipBlanks();
    if (p == end)
        return result;
    result.kind = CPokerCombination::kindFromMnemonicLetter(static_cast<unsigned char>(*p++));
    skipBlanks();
    if (p == end)
        return result;
    // Whatever character stands here serves as the separator for the rest of the text; that it is
    // a dot is checked only by fromMnemonic.
    const char separator = *p++;
    skipBlanks();
    const char* wordEnd = p;
    while (wordEnd < end && !isBlank(*wordEnd))
        ++wordEnd;
    // A view into the caller's text; the card part is copied into a string of its own before it is
    // parsed.
    const std::string_view word(p, static_cast<std::size_t>(wordEnd - p));

    std::string_view cardList = word;
    const std::size_t first = word.find(separator);
    if (first != std::string_view::npos)
    {
        if (first + 1 < word.size())
        {
            result.gameType = static_cast<unsigned char>(word[first + 1]);
            // The half letter follows the next separator, searched from the game type letter on.
            const std::size_t second = word.find(separator, first + 1);
            if (second != std::string_view::npos && second + 1 < word.size())
                result.lowHalf = word[second + 1] == 'L';
        }
        cardList = word.substr(0, first);
    }
    parseIntList(CStringUtf8(cardList.data(), cardList.size()), result.cards);
    return result;
}

// Malformed text gives a plain 'H' combination without cards instead of an error, so callers get a
// usable object either way.
CPokerCombination CPokerCombination::fromMnemonic(const CStringUtf8& text)
{
    const char* bytes = text.c_str();
    // The length is tested before any byte is read; six characters is the size of a text like
    // "J.48.P". 'J' is tested by name because its kind is 0, the value that otherwise stands for
    // an unknown letter here.
    const bool wellFormed = text.size() >= 6 && bytes[1] == '.' &&
                            (bytes[0] == 'J' || kindFromMnemonicLetter(static_cast<unsigned char>(bytes[0])) != 0);
    if (!wellFormed)
        return CPokerCombination('H');
    const CMnemonic parts = parseMnemonic(text);
    // The text comes from the server: a game type that the rules do not know or a card code
    // outside the deck makes it malformed as a whole.
    if (!isKnownGameType(parts.gameType))
        return CPokerCombination('H');
    for (std::int32_t code : parts.cards)
    {
        // -1 is allowed as the code of a missing card.
        if (code < -1 || code > kLastCardCode)
            return CPokerCombination('H');
    }
    CPokerCombination combination(parts.gameType, 0);
    combination.m_lowHalf = parts.lowHalf;
    combination.setCards(parts.cards, parts.kind);
    return combination;
}

bool CPokerCombination::containsCard(std::int32_t card) const
{
    // Empty places in m_cards hold -1 too, so searching for it would report a card that is not
    // there.
    if (card == -1)
        return false;
    return std::find(m_cards.begin(), m_cards.end(), card) != m_cards.end();
}

std::vector<std::int32_t> CPokerCombination::cardsOfHalf() const
{
    const int count = m_lowHalf ? lowCardCount() : highCardCount();
    // The clamp keeps the end of the copied range inside m_cards whatever count the rules give.
    const std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(kCardCount)));
    return std::vector<std::int32_t>(m_cards.begin(), m_cards.begin() + static_cast<std::ptrdiff_t>(n));
}

// Puts the cards that make the kind in front and the kickers behind them; combinationCards cuts
// the list by relying on this order.
std::vector<std::int32_t> CPokerCombination::winningCardsOrder() const
{
    std::vector<std::int32_t> list = cardsOfHalf();
    const std::size_t size = list.size();
    switch (m_kind)
    {
    case kOnePair:
    {
        const int i = firstPairIndex();
        if (size > 2 && i > 0 && static_cast<std::size_t>(i) + 1 < size)
        {
            // K-9-9-5-2 has its pair at 1: the first move gives 9-K-9-5-2, the second 9-9-K-5-2.
            // The first move shifts only cards before i + 1, so the second nine is still found
            // there.
            moveCard(list, static_cast<std::size_t>(i), 0);
            moveCard(list, static_cast<std::size_t>(i) + 1, 1);
        }
        break;
    }
    case kTwoPair:
    {
        if (size <= 4)
            break;
        int i1 = firstPairIndex();
        int i2 = secondPairIndex();
        if (i1 < 0 && i2 < 0)
            break;
        // When only one pair is known, its index stands in for the other, so the tests below
        // simply repeat.
        if (i1 < 0)
            i1 = i2;
        if (i2 < 0)
            i2 = i1;
        // Stops at the first card outside both pairs, the kicker. In 9-9-5-3-3 that is position 2,
        // before the second pair at 3, so the five goes to the end; a kicker behind both pairs
        // stays.
        for (int j = 0; j < static_cast<int>(size); ++j)
        {
            if (j == i1 || j == i1 + 1 || j == i2 || j == i2 + 1)
                continue;
            if (j < i1 || j < i2)
                moveCard(list, static_cast<std::size_t>(j), size - 1);
            break;
        }
        break;
    }
    case kThreeOfAKind:
    case kFullHouse:
    {
        if (size <= 3)
            break;
        int rank = -1;
        bool found = false;
        // Starts 0 to 2 are all the places where three neighbours fit among five cards.
        for (int start = 0; start <= 2 && !found; ++start)
        {
            const std::int32_t code = m_cards[static_cast<std::size_t>(start)];
            if (isPresent(code) && rankOf(code) == rankOf(m_cards[static_cast<std::size_t>(start + 1)]) &&
                rankOf(code) == rankOf(m_cards[static_cast<std::size_t>(start + 2)]))
            {
                rank = rankOf(code);
                found = true;
            }
        }
        if (!found)
            break;
        // K-K-4-4-4 becomes 4-4-4-K-K. A card moves only forward, to a place at or before i, so
        // the cards still to be visited keep their positions.
        std::size_t next = 0;
        for (std::size_t i = 0; i < size; ++i)
        {
            if (isPresent(list[i]) && rankOf(list[i]) == rank)
                moveCard(list, i, next++);
        }
        break;
    }
    case kStraight:
    case kStraightFlush:
        // The ace of A-5-4-3-2 goes behind the deuce, giving 5-4-3-2-A. The size test comes first
        // because front and back need a non-empty list.
        if (size > 0 && rankOf(list.front()) == kAceRank && rankOf(list.back()) == rankOf(m_lowestCard))
            moveCard(list, 0, size - 1);
        break;
    case kFourOfAKind:
        // A first index above 0 means that the odd card leads: K-8-8-8-8 becomes 8-8-8-8-K.
        if (size > 4 && firstPairIndex() > 0)
            moveCard(list, 0, size - 1);
        break;
    default:
        break;
    }
    return list;
}

CCardsSet CPokerCombination::combinationCards() const
{
    std::vector<std::int32_t> list = winningCardsOrder();
    std::size_t keep = list.size();
    switch (m_kind)
    {
    case kHighCard:
        keep = 1;
        break;
    case kOnePair:
        keep = 2;
        break;
    case kTwoPair:
    case kFourOfAKind:
        keep = 4;
        break;
    case kThreeOfAKind:
        keep = 3;
        break;
    default:
        break;
    }
    // Only ever shortens: resizing a shorter list would fill it with zeros, and 0 is a real card
    // code.
    if (list.size() > keep)
        list.resize(keep);
    return CCardsSet(list);
}

std::vector<std::int32_t> CPokerCombination::displayCards() const
{
    std::vector<std::int32_t> list;
    for (std::int32_t code : cardsOfHalf())
    {
        if (isPresent(code))
            list.push_back(code);
    }
    // Where aces play low, A-6-4-3-2 is shown as 6-4-3-2-A. Missing cards are already gone, so the
    // front card is a real one.
    if (isAceLow(half()))
    {
        // Each leading ace in turn goes to the end; a hand of aces only stops after one round.
        for (std::size_t moved = 0; moved < list.size() && rankOf(list.front()) == kAceRank; ++moved)
            moveCard(list, 0, list.size() - 1);
    }
    return list;
}

}  // namespace Poker
