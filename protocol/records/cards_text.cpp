/*
 * Writes cards in two families of text and parses the numeric one. cardText names a single card,
 * and cardsText, cardsSetText and cardTextsJoined string those names together. cardsCodeListText
 * writes plain codes and part sizes instead, which parseCardsCodeList turns back into a set. Both
 * parsers read numbers and separators in turn from a stream and stop when a read fails.
 */
#include "protocol/records/cards_text.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <string>

#include "protocol/records/card_names.h"
#include "protocol/records/cards_set.h"

namespace Poker
{
namespace
{

void appendInt(zad::base::CStringUtf8& text, std::int32_t value)
{
    text << value;
}

// Extraction ignores the process locale.
std::istringstream classicStream(const zad::base::CStringUtf8& text)
{
    std::istringstream stream(std::string(text.begin(), text.end()));
    // In the classic locale a comma does not group digits, so "1,234" reads as 1, a separator and
    // 234.
    stream.imbue(std::locale::classic());
    return stream;
}

}  // namespace

zad::base::CStringUtf8 cardText(std::int32_t code, bool hidden)
{
    if (code == -1)
        return "##";
    if (hidden)
        return "**";
    const std::int32_t rank = code >> 2;
    // Tested before the suit is added, since rankText(13) is "Joker" too and code 53 would
    // otherwise come out as "Jokerd".
    if (rank == 13)
        return "Joker";
    // Code 51 has rank 12 and suit 3, giving "As"; code 34 has rank 8 and suit 2, giving "10h".
    zad::base::CStringUtf8 text = rankText(static_cast<std::uint32_t>(rank));
    text += suitLetter(static_cast<std::uint32_t>(code & 3));
    return text;
}

zad::base::CStringUtf8 cardsText(const std::vector<std::int32_t>& cards)
{
    zad::base::CStringUtf8 text("{");
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (i != 0)
            text.append(" ");
        text += cardText(cards[i]);
    }
    text.append("}");
    return text;
}

zad::base::CStringUtf8 cardsSetText(const CCardsSet& set, bool hidden)
{
    zad::base::CStringUtf8 text("{");
    const std::vector<std::int32_t>& cards = set.cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (i != 0)
            text.append(" ");
        text += cardText(cards[i], hidden);
    }
    // Rows without a part print as 0: sizes 3 and 5 give (f=3 m=5 b=0). Four parts take the other
    // branch, as in (3 5 5 2 ).
    if (set.hasParts())
    {
        text.append(" (f=");
        appendInt(text, set.partSizeOrZero(0));
        text.append(" m=");
        appendInt(text, set.partSizeOrZero(1));
        text.append(" b=");
        appendInt(text, set.partSizeOrZero(2));
        text.append(")");
    }
    else if (set.partCount() != 0)
    {
        text.append(" (");
        for (std::int32_t size : set.parts())
        {
            appendInt(text, size);
            text.append(" ");
        }
        text.append(")");
    }
    text.append("}");
    return text;
}

// Holds names rather than codes, so parseCardsCodeList does not get the same cards back from it.
zad::base::CStringUtf8 cardTextsJoined(const std::vector<std::int32_t>& cards)
{
    zad::base::CStringUtf8 text;
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (i != 0)
            text.append(";");
        text += cardText(cards[i]);
    }
    return text;
}

zad::base::CStringUtf8 cardsCodeListText(const CCardsSet& set)
{
    zad::base::CStringUtf8 text;
    const std::vector<std::int32_t>& cards = set.cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (i != 0)
            text.append(";");
        appendInt(text, cards[i]);
    }
    // A card of -1 stays distinct from a part size because it follows a ';': "51;34;-1-2-1" is
    // cards 51, 34, -1 and parts 2, 1.
    for (std::int32_t size : set.parts())
    {
        text.append("-");
        appendInt(text, size);
    }
    return text;
}

void parseCardsCodeList(const zad::base::CStringUtf8& text, CCardsSet& set)
{
    // Cleared before anything is parsed, so text without a leading number leaves an empty set.
    set.clear();
    std::istringstream stream = classicStream(text);
    std::int32_t value = 0;
    char separator = 0;
    // Cards separated by any character up to the first '-'; a card of -1 is read as a number.
    if (!(stream >> value))
        return;
    std::vector<std::int32_t> cards{value};
    while (stream >> separator && separator != '-')
    {
        if (!(stream >> value))
            break;
        cards.push_back(value);
    }
    // Reached also when the loop broke off at a bad number, so the cards before it are kept.
    set.appendCards(cards);
    // At the end of the text the failed read leaves separator as it was, 0 after a single card, so
    // just a '-' that was really read leads on to the part sizes.
    if (separator != '-')
        return;
    // From the first '-' on: a part size after each '-'.
    do
    {
        if (!(stream >> value))
            return;
        set.addPart(value);
    } while (stream >> separator && separator == '-');
}

// "1,2;3" gives 1, 2, 3. Reading the separator skips spaces, so "1, 2" works too, and a separator
// at the end adds nothing.
void parseIntList(const zad::base::CStringUtf8& text, std::vector<std::int32_t>& values)
{
    values.clear();
    std::istringstream stream = classicStream(text);
    std::int32_t value = 0;
    char separator = 0;
    while (stream >> value)
    {
        values.push_back(value);
        if (!(stream >> separator))
            break;
    }
}

void sortCardsByRank(std::vector<std::int32_t>::iterator first, std::vector<std::int32_t>::iterator last,
                     bool aceLow)
{
    // Key -1 puts the ace ahead of rank 0: with aceLow, codes 47, 0, 51 have keys 11, 0, -1 and
    // sort as 51, 0, 47. An unknown card also has key -1 and comes first.
    auto key = [aceLow](std::int32_t code) {
        const std::int32_t rank = code >> 2;
        return aceLow && rank == 12 ? -1 : rank;
    };
    std::sort(first, last, [&key](std::int32_t a, std::int32_t b) { return key(a) < key(b); });
}

}  // namespace Poker
