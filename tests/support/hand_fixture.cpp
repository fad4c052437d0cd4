/*
 * Turns the text of a poker or rummy hand script into a Hand that tests can replay and check.
 * loadHand reads the file within a size limit and passes its text to parseHand, which cuts each
 * line into words and gives them to a Reader. The Reader checks the words and makes the matching
 * call on one HandBuilder shared by the whole parse, so the order of lines is the order of builder
 * calls. Helpers report a problem without knowing where it is, and parseHand rethrows it as a
 * HandFixtureError with file and line. handFixtureFiles lists the scripts in the fixture directory
 * in sorted order.
 */
#include "tests/support/hand_fixture.h"

#include <dirent.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include "base/string_utf8.h"
#include "protocol/core/message.h"
#include "protocol/core/v_holder.h"
#include "tests/support/game_room.h"

namespace zad::test
{

namespace
{

// Fixtures are small: a longer file or line is a mistake, not a hand.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// The limit applies to the raw line, comment and blanks included: 4096 bytes pass, 4097 are
// refused.
constexpr std::size_t kMaxLineBytes = 4096;

// A problem on the current line; the parser adds file and line.
struct LineError : std::invalid_argument
{
    using std::invalid_argument::invalid_argument;
};

// Makes text from a fixture fit for an error message: bytes outside printable ASCII become \x and
// two hex digits, so a tab shows as \x09. The loop variable is unsigned because a negative char
// would fail the range test and then index kHex out of bounds.
std::string printable(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
    {
        if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else
        {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Words of a line: blanks separate, '#' outside quotes ends the line, quotes keep blanks.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line)
    {
        if (quoted)
        {
            if (c == '"')
                quoted = false;
            else
                word += c;
            continue;
        }
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r')
        {
            if (inWord)
                result.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        // Set even when the character is a quote, so a pair of quotes with nothing between them
        // still counts as an empty word. Quotes may also open inside a word: nk="A B" becomes the
        // single word nk=A B.
        inWord = true;
        if (c == '"')
            quoted = true;
        else
            word += c;
    }
    // A quote can't run on to the next line, since each line is split by itself.
    if (quoted)
        throw LineError("a quote is not closed");
    if (inWord)
        result.push_back(word);
    return result;
}

// Parses the whole word as a decimal number of type T, or throws a LineError that names the value
// by what. from_chars skips no blanks and takes no plus sign, and for an unsigned T it takes no
// minus either, so -1 as a seat is "not a number".
template <typename T>
T number(const std::string& word, const char* what)
{
    T value{};
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value, 10);
    // An empty word and an overflow are sorted out first, because each has its own message.
    if (word.empty() || ec == std::errc::result_out_of_range)
    {
        if (ec == std::errc::result_out_of_range)
            throw LineError(std::string(what) + " " + printable(word) + " is out of range");
        throw LineError(std::string("missing ") + what);
    }
    // from_chars stops at the first character it can't use and still reports success, so 12x would
    // parse as 12. Comparing ptr with end refuses such leftovers.
    if (ec != std::errc() || ptr != end)
        throw LineError(std::string(what) + " \"" + printable(word) + "\" is not a number");
    return value;
}

std::uint32_t seatNumber(const std::string& word)
{
    return number<std::uint32_t>(word, "seat");
}

std::int64_t amount(const std::string& word)
{
    return number<std::int64_t>(word, "amount");
}

// "name=value".
std::pair<std::string, std::string> assignment(const std::string& word)
{
    // Splits at the first equals sign, so a=b=c gives the field a and the value b=c. An empty name
    // is refused, while an empty value is let through for the caller to judge.
    const auto equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
        throw LineError("\"" + printable(word) + "\" is not <field>=<value>");
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Converts the words from index from onwards into card codes. Both a lone "-" and no words at all
// give an empty list, which lets a fixture state that no cards are expected.
std::vector<std::int32_t> cardCodes(const std::vector<std::string>& line, std::size_t from)
{
    std::vector<std::int32_t> codes;
    for (std::size_t i = from; i < line.size(); ++i)
    {
        if (line[i] == "-")
            continue;  // an empty list
        codes.push_back(handCardCode(line[i]));
    }
    return codes;
}

// Translates one split line at a time into builder calls. Apart from the builder, the only thing
// it remembers between lines is the seat count. It keeps a reference, so the builder has to
// outlive it.
class Reader
{
public:
    explicit Reader(HandBuilder& builder) : m_builder(builder) {}

    void line(const std::vector<std::string>& w)
    {
        // The caller must pass at least one word; parseHand skips lines that have none.
        const std::string& keyword = w[0];
        // The sizes given to need and atMost include the keyword itself, so need(2) asks for one
        // argument. They have to run before w is indexed, as nothing else guards the access.
        const auto need = [&](std::size_t least, const char* usage)
        {
            if (w.size() < least)
                throw LineError("\"" + keyword + "\" needs " + usage);
        };
        const auto atMost = [&](std::size_t most)
        {
            if (w.size() > most)
                throw LineError("too many words after \"" + keyword + "\"");
        };
        const auto letter = [&](const std::string& word)
        {
            if (word.size() != 1)
                throw LineError("\"" + printable(word) + "\" is not one letter");
            return word[0];
        };

        if (keyword == "hand")
        {
            need(2, "a name");
            std::string name = w[1];
            // Words are joined with one space each, so a run of blanks in the name shrinks to one
            // unless it was quoted.
            for (std::size_t i = 2; i < w.size(); ++i) name += " " + w[i];
            m_builder.name(name);
        }
        else if (keyword == "game")
        {
            need(2, "a game type letter"), atMost(2);
            m_builder.game(letter(w[1]));
        }
        else if (keyword == "pot-type")
        {
            need(2, "a pot type letter"), atMost(2);
            m_builder.potType(letter(w[1]));
        }
        else if (keyword == "table")
        {
            need(2, "a table id"), atMost(2);
            m_builder.table(number<std::uint32_t>(w[1], "table id"));
        }
        else if (keyword == "game-id")
        {
            need(2, "a game id"), atMost(2);
            m_builder.gameId(number<std::uint32_t>(w[1], "game id"));
        }
        else if (keyword == "tournament")
        {
            need(3, "a tournament id and a level"), atMost(3);
            m_builder.tournament(number<std::uint32_t>(w[1], "tournament id"),
                                 number<std::uint32_t>(w[2], "level"));
        }
        else if (keyword == "seats")
        {
            need(2, "a seat count"), atMost(2);
            // Kept here as well as in the builder so that expectedSeat can check its range. A
            // later "seats" line replaces it.
            m_seatCount = number<std::uint32_t>(w[1], "seat count");
            m_builder.seats(m_seatCount);
        }
        else if (keyword == "blinds")
        {
            need(3, "a small and a big blind"), atMost(3);
            m_builder.blinds(amount(w[1]), amount(w[2]));
        }
        else if (keyword == "seat")
            seat(w);
        else if (keyword == "client")
        {
            need(2, "a seat"), atMost(2);
            m_builder.client(seatNumber(w[1]));
        }
        else if (keyword == "button")
        {
            need(2, "a seat"), atMost(2);
            m_builder.button(seatNumber(w[1]));
        }
        else if (keyword == "start")
        {
            atMost(1);
            m_builder.start();
        }
        else if (keyword == "post")
        {
            need(4, "a seat, a kind and an amount"), atMost(4);
            m_builder.post(seatNumber(w[1]), w[2], amount(w[3]));
        }
        else if (keyword == "deal")
        {
            need(3, "a seat and cards");
            bool up = false;
            std::size_t first = 2;
            // The direction word is optional and cards are dealt down without it. When it is there
            // the cards start one word later, so the minimum length is checked again: "deal 2 up"
            // has three words but no card.
            if (w[2] == "up" || w[2] == "down")
            {
                up = w[2] == "up";
                first = 3;
                need(4, "a seat and cards");
            }
            m_builder.deal(seatNumber(w[1]),
                           std::vector<std::string>(w.begin() + static_cast<std::ptrdiff_t>(first), w.end()),
                           up);
        }
        else if (keyword == "turn")
        {
            need(2, "a seat"), atMost(2);
            m_builder.turn(seatNumber(w[1]));
        }
        else if (keyword == "act")
        {
            need(3, "a seat and an action"), atMost(4);
            // The amount may be left out for an action and is then passed as 0.
            m_builder.act(seatNumber(w[1]), w[2], w.size() > 3 ? amount(w[3]) : 0);
        }
        else if (keyword == "collect")
        {
            atMost(1);
            m_builder.collect();
        }
        else if (keyword == "pots")
        {
            need(2, "amounts");
            std::vector<std::int64_t> amounts;
            for (std::size_t i = 1; i < w.size(); ++i)
                amounts.push_back(amount(w[i]));
            m_builder.pots(amounts);
        }
        else if (keyword == "showdown")
        {
            atMost(1);
            m_builder.showdown();
        }
        else if (keyword == "board")
        {
            need(2, "cards");
            m_builder.board(std::vector<std::string>(w.begin() + 1, w.end()));
        }
        else if (keyword == "show")
        {
            need(2, "a seat"), atMost(2);
            m_builder.show(seatNumber(w[1]));
        }
        else if (keyword == "muck")
        {
            need(2, "a seat"), atMost(2);
            m_builder.muck(seatNumber(w[1]));
        }
        else if (keyword == "win")
        {
            need(3, "a seat and an amount"), atMost(5);
            std::uint32_t pot = 0;
            if (w.size() > 3)
            {
                // The pot clause must be complete: "win 3 500" goes to pot 0 and "win 3 500 pot 1"
                // to pot 1, while "win 3 500 pot" is refused.
                if (w[3] != "pot" || w.size() != 5)
                    throw LineError("\"win\" takes \"pot <index>\" after the amount");
                pot = number<std::uint32_t>(w[4], "pot");
            }
            m_builder.win(seatNumber(w[1]), amount(w[2]), pot);
        }
        else if (keyword == "return")
        {
            need(3, "a seat and an amount"), atMost(3);
            m_builder.returnBet(seatNumber(w[1]), amount(w[2]));
        }
        else if (keyword == "place")
        {
            need(3, "a seat and a place"), atMost(4);
            m_builder.place(seatNumber(w[1]), number<std::int32_t>(w[2], "place"),
                            w.size() > 3 ? amount(w[3]) : 0);
        }
        else if (keyword == "finish")
        {
            atMost(1);
            m_builder.finish();
        }
        else if (keyword == "join")
        {
            atMost(1);
            m_builder.join();
        }
        else if (keyword == "wild-joker")
        {
            need(2, "a card"), atMost(2);
            m_builder.wildJoker(w[1]);
        }
        else if (keyword == "open-deck")
        {
            need(2, "a card"), atMost(2);
            m_builder.openDeck(w[1]);
        }
        else if (keyword == "draw")
        {
            // Only the minimum is checked here, because the allowed length depends on the next
            // word: "open" takes no card and "closed" takes exactly one.
            need(3, "a seat and \"open\" or \"closed <card>\"");
            if (w[2] == "open")
            {
                atMost(3);
                m_builder.drawOpen(seatNumber(w[1]));
            }
            else if (w[2] == "closed")
            {
                need(4, "a card from the closed deck"), atMost(4);
                m_builder.drawClosed(seatNumber(w[1]), w[3]);
            }
            else
                throw LineError("\"draw\" takes \"open\" or \"closed <card>\"");
        }
        else if (keyword == "discard")
        {
            need(3, "a seat and a card"), atMost(3);
            m_builder.discard(seatNumber(w[1]), w[2]);
        }
        else if (keyword == "declare")
        {
            need(3, "a seat and a card"), atMost(3);
            m_builder.declare(seatNumber(w[1]), w[2]);
        }
        else if (keyword == "message")
            message(w);
        else if (keyword == "expect")
            expect(w);
        else
            throw LineError("unknown keyword \"" + printable(keyword) + "\"");
    }

private:
    // Reads the fields in any order, then seats the player and applies the remaining fields in the
    // order written. If id, nk or cash is repeated, the last one counts.
    void seat(const std::vector<std::string>& w)
    {
        if (w.size() < 2)
            throw LineError("\"seat\" needs a seat and id=, nk=, cash=");
        const std::uint32_t index = seatNumber(w[1]);
        std::string id;
        std::string nick;
        std::string cash;
        std::vector<std::pair<std::string, std::string>> others;
        for (std::size_t i = 2; i < w.size(); ++i)
        {
            auto [field, value] = assignment(w[i]);
            if (field == "id")
                id = value;
            else if (field == "nk")
                nick = value;
            else if (field == "cash")
                cash = value;
            else
                others.emplace_back(field, value);
        }
        // The values are still text here, so one test covers both a field that is absent and one
        // written with nothing after the equals sign. cash=0 passes, because its text is not
        // empty.
        if (id.empty() || nick.empty() || cash.empty())
            throw LineError("\"seat\" needs id=, nk= and cash=");
        m_builder.sit(index, number<std::uint32_t>(id, "player id"), nick, amount(cash));
        for (const auto& [field, value] : others) m_builder.seatField(index, field, value);
    }

    // The room's setter would cut a number to the field's width: the text is checked first.
    static void checkValue(Poker::CMessage& built, const std::string& field, const std::string& value)
    {
        // The holder's dynamic type tells how wide the field is. A holder of a type not listed
        // below passes without a check here.
        Poker::CHolder& holder = built.holder(built.descriptor().fieldIndex(field.c_str()));
        // The argument serves only to carry the type to parse as; its value is not used. For an
        // unsigned 32-bit field, 4294967295 passes and 4294967296 is out of range.
        const auto isNumber = [&](auto sample)
        {
            using T = decltype(sample);
            T parsed{};
            const char* end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, parsed, 10);
            if (ec == std::errc::result_out_of_range)
                throw LineError("\"" + printable(value) + "\" is out of range");
            if (value.empty() || ec != std::errc() || ptr != end)
                throw LineError("\"" + printable(value) + "\" is not a number");
        };
        if (dynamic_cast<Poker::CVHolder<unsigned int>*>(&holder) != nullptr)
            isNumber(std::uint32_t{});
        else if (dynamic_cast<Poker::CVHolder<int>*>(&holder) != nullptr)
            isNumber(std::int32_t{});
        else if (dynamic_cast<Poker::CVHolder<long long>*>(&holder) != nullptr)
            isNumber(std::int64_t{});
        else if (dynamic_cast<Poker::CVHolder<bool>*>(&holder) != nullptr && value != "0" && value != "1" &&
                 value != "true" && value != "false")
            throw LineError("\"" + printable(value) + "\" is not 0, 1, true or false");
    }

    // Builds a message of the named type, fills its fields in the order written, then hands
    // ownership to the builder.
    void message(const std::vector<std::string>& w)
    {
        if (w.size() < 2)
            throw LineError("\"message\" needs a message type");
        auto built = GameRoom::create(w[1]);
        for (std::size_t i = 2; i < w.size(); ++i)
        {
            const auto [field, value] = assignment(w[i]);
            try
            {
                checkValue(*built, field, value);
                GameRoom::setField(*built, field, value);
            }
            catch (const std::exception& error)
            {
                // Whatever checkValue or setField throws is reworded to name the field and the
                // message type; parseHand later puts file and line in front.
                throw LineError("field " + printable(field) + " of " + w[1] + ": " + error.what());
            }
        }
        m_builder.message(std::move(built));
    }

    // Unlike seatNumber, this also checks the range: with 6 seats, 0 to 5 pass. The count is 0
    // until a "seats" line is read, so expectations that name a seat must come after it.
    std::uint32_t expectedSeat(const std::string& word) const
    {
        const std::uint32_t index = seatNumber(word);
        if (index >= m_seatCount)
            throw LineError("seat " + word + " is out of range (" + std::to_string(m_seatCount) + " seats)");
        return index;
    }

    // Fills in the expectations held by the builder; they add up over several lines, and a
    // repeated one replaces the earlier value.
    void expect(const std::vector<std::string>& w)
    {
        if (w.size() < 2)
            throw LineError("\"expect\" needs what to expect");
        HandExpectations& e = m_builder.expect();
        const std::string& what = w[1];
        // The exact size counts "expect" and the word after it, hence the minus two in the
        // message: count(4) asks for two values.
        const auto count = [&](std::size_t exact)
        {
            if (w.size() != exact)
                throw LineError("\"expect " + what + "\" takes " + std::to_string(exact - 2) + " values");
        };
        if (what == "cash")
        {
            count(4);
            e.cash[expectedSeat(w[2])] = amount(w[3]);
        }
        else if (what == "pot")
        {
            count(3);
            e.pot = amount(w[2]);
        }
        else if (what == "board")
            e.board = cardCodes(w, 2);
        else if (what == "table-state")
        {
            count(3);
            e.tableState = number<std::int32_t>(w[2], "table state");
        }
        else if (what == "winners")
            e.winners = std::vector<std::string>(w.begin() + 2, w.end());
        else if (what == "place")
        {
            count(4);
            // Places are keyed by player id, not by seat, so the seat range does not apply.
            e.places[number<std::uint32_t>(w[2], "player id")] = number<std::int32_t>(w[3], "place");
        }
        else if (what == "cards")
        {
            if (w.size() < 3)
                throw LineError("\"expect cards\" needs a seat");
            // With no cards after the seat, the expectation is an empty hand, not a missing one.
            e.cards[expectedSeat(w[2])] = cardCodes(w, 3);
        }
        else if (what == "open-deck")
            e.openDeck = cardCodes(w, 2);
        else
            throw LineError("cannot expect \"" + printable(what) + "\"");
    }

    HandBuilder& m_builder;
    std::uint32_t m_seatCount = 0;
};

}  // namespace

HandFixtureError::HandFixtureError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason),
      m_file(file),
      m_line(line),
      m_reason(reason)
{
}

// Parses a complete script; file is used only for error messages and as the source of the hand.
// The first bad line ends the parse.
Hand parseHand(const std::string& text, const std::string& file)
{
    if (text.size() > kMaxFileBytes)
        throw HandFixtureError(file, 0,
                               "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    HandBuilder builder;
    Reader reader(builder);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool started = false;
    while (std::getline(lines, line))
    {
        // Counted before anything can skip the line, so blank and comment lines are included and
        // the first line is 1.
        ++number;
        try
        {
            if (line.size() > kMaxLineBytes)
                throw LineError("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
            const auto w = words(line);
            if (w.empty())
                continue;
            // Remembers that a "start" line was seen anywhere in the script; once set it stays
            // set.
            started = started || w[0] == "start";
            reader.line(w);
        }
        catch (const std::exception& error)
        {
            // Catches every standard exception, so a refusal thrown by the builder or by
            // handCardCode gets the same file and line as a LineError.
            throw HandFixtureError(file, number, error.what());
        }
    }
    // Can only be decided after the last line, so the error carries that line's number, or 0 for
    // an empty text.
    if (!started)
        throw HandFixtureError(file, number, "the hand never starts (no \"start\" line)");
    Hand hand = builder.build();
    hand.source = file;
    return hand;
}

Hand loadHand(const std::string& path)
{
    // Binary mode leaves the bytes as they are; a carriage return before the line end is treated
    // as a blank by words().
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw HandFixtureError(path, 0, "cannot open the file");
    std::string text;
    char buffer[8192];
    // The last read usually comes up short and fails although it delivered bytes, which is why
    // gcount is tested too. For 10000 bytes, the first read gives 8192, the second fails with
    // 1808, and the third gives 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so reading a huge file stops soon after the limit is passed.
        if (text.size() > kMaxFileBytes)
            throw HandFixtureError(path, 0,
                                   "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    return parseHand(text, path);
}

std::string handFixturesDir()
{
    return ZAD_HAND_FIXTURES_DIR;
}

std::vector<std::string> handFixtureFiles()
{
    std::vector<std::string> files;
    const std::string dir = handFixturesDir();
    DIR* folder = opendir(dir.c_str());
    // A directory that can't be opened gives an empty list, the same result as one without any
    // fixtures.
    if (folder == nullptr)
        return files;
    while (const dirent* entry = readdir(folder))
    {
        const std::string name = entry->d_name;
        // The length test keeps the subtraction from wrapping around and leaves out a file named
        // just .hand, so at least one character must come before the suffix.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".hand") == 0)
            files.push_back(dir + "/" + name);
    }
    closedir(folder);
    // readdir promises no order; sorting gives the same sequence on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace zad::test
