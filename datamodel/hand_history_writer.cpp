/*
 * Writes a played hand as English text into a history file, in two halves: the start up to the
 * deal, and the rest once the hand ends or the player's seat changes hands. The handler set at the
 * end of the code calls writeHand(), which compares the last two stored steps to see which half is
 * due. buildText() replays the stored steps from the beginning for either half, with its running
 * state in a Walk, and the lines are appended to the file. Progress is kept in the games cache,
 * because every call uses a new writer.
 */
#include "datamodel/hand_history_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <limits>
#include <string_view>
#include <typeinfo>

#include <sys/stat.h>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "base/system/dir.h"
#include "base/system/file.h"
#include "base/system/paths.h"
#include "config/core/value_text_converter.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/module_statics.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/records/money_format.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr const char* kRoomName = "VantorPoker";
constexpr std::uint32_t kHandHistoryWriterNoSeat = CClientGameStateBase::kNoSeat;
constexpr std::int32_t kSeparateEntriesFlag = 0x200000;

// One-pass "%1".."%n" filling: argument texts are never scanned again, so a nickname holding
// "%1" or "%%" is written as it stands.
CStringUtf8 fill(const CStringUtf8& templ, std::initializer_list<CStringUtf8> args)
{
    // A template has at most the nine places "%1" to "%9", so further arguments are dropped. The
    // views point into the argument strings, which live until the call returns.
    std::string_view views[9];
    std::size_t n = 0;
    for (const CStringUtf8& arg : args)
    {
        if (n == 9)
            break;
        views[n++] = std::string_view(arg.c_str(), arg.size());
    }
    return zad::base::substituteArgs(templ, views, n);
}

CStringUtf8 dec(std::int64_t value)
{
    return CStringUtf8::fromInt64(value);
}

bool isExportedGameType(std::int32_t type)
{
    // writeHand() leaves at once for a type not listed here. Having a text in gameTypes() is not
    // enough: 'S' has one and is still not exported.
    static const char kTypes[] = {'H', 'O', 'P', 'X', 'G', 'Y', 'J', '6', 'Z', '[', ']'};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool inHandNotFolded(const CClientSeat& seat)
{
    return (seat.flags & CBaseSeat::kInHand) != 0 && (seat.flags & CBaseSeat::kFolded) == 0;
}

// A reserved seat counts as free, so tableEvents() reports a join only when the seat is held by a
// player without the reservation flag.
bool occupied(const CClientSeat& seat)
{
    return !seat.isBlank() && (seat.flags & CBaseSeat::kReserved) == 0;
}

std::size_t seatsInHand(const CClientGameStateBase& state)
{
    return static_cast<std::size_t>(std::count_if(state.seats.begin(), state.seats.end(), [](const CClientSeat& s) {
        return (s.flags & CBaseSeat::kInHand) != 0;
    }));
}

// -1 stands for a card that is not known yet. Only the last card is tested, and an empty set
// counts as not known.
bool lastCardKnown(const CCardsSet& cards)
{
    return !cards.cards().empty() && cards.cards().back() != -1;
}

// Signed overflow is undefined in C++, so the limits are tested before adding. The largest value
// plus 1 stays the largest value, and the smallest minus 1 stays the smallest.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

CStringUtf8 typeName(const std::exception& e)
{
    int status = 0;
    // The demangled name comes from malloc and has to be released with free(), which also accepts
    // the null pointer of a failed call. In that case the raw type name is used.
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const CStringUtf8 text(status == 0 && name != nullptr ? name : typeid(e).name());
    std::free(name);
    return text;
}

void reportCastFailure()
{
    constexpr const char* kText = "Casting to CClientGameState failed";
    logging::CLogger& logger = handHistoryLogger();
    if (logger.level() <= logging::kLevelError)
        logger.log(logging::kLevelError, kText);
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += CStringUtf8(kText);
}

void handHistoryWriterLogError(const CStringUtf8& text)
{
    logging::CLogger& logger = handHistoryLogger();
    if (logger.level() <= logging::kLevelError)
        logger.log(logging::kLevelError, text.c_str());
}

void logDebug(const CStringUtf8& text)
{
    logging::CLogger& logger = handHistoryLogger();
    if (logger.level() <= logging::kLevelDebug)
        logger.log(logging::kLevelDebug, text.c_str());
}

// The hand-history file names: "HH", eight digits of the date, then a space.
bool hasOwnDatePrefix(const CStringUtf8& name, CStringUtf8& date)
{
    // Recognises names made by fileName() and returns their date in a form timeDiff() can be
    // given: "HH20240131 x.txt" has its space at index 10 and yields "2024-01-31 00:00:00". Only
    // digits are checked here, not whether such a day exists. A change to the start of fileName()
    // has to be matched here, or cleanup will no longer find the files.
    if (!name.startsWith("HH") || !name.endsWith(".txt"))
        return false;
    const char* space = name.findChar(' ');
    if (space == name.end() || space - name.begin() != 10)
        return false;
    for (const char* p = name.begin() + 2; p != space; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
    }
    date = name.mid(2, 4) + "-" + name.mid(6, 2) + "-" + name.mid(8, 2) + " 00:00:00";
    return true;
}

}  // namespace

// ---- Texts ----

namespace hhtext
{

// A code is rank times 4 plus suit: 0 gives "2c", and 51 gives rank 12 and suit 3, so "As". -1 is
// a hidden card. From 52 up the rank is left out and only a suit letter is written.
CStringUtf8 cardText(std::int32_t code)
{
    if (code == -1)
        return "##";
    static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"};
    static const char kSuits[] = {'c', 'd', 'h', 's'};
    CStringUtf8 text;
    const std::int32_t rank = code / 4;
    if (code >= 0 && rank < 13)
        text.append(kRanks[rank]);
    // A negative code other than -1 still gets a suit letter of its remainder's size.
    text.appendAscii(kSuits[((code % 4) + 4) % 4]);
    return text;
}

CStringUtf8 cardsText(const std::vector<std::int32_t>& cards)
{
    CStringUtf8 text("[");
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        if (i != 0)
            text.appendAscii(' ');
        text += cardText(cards[i]);
    }
    text.append("]");
    return text;
}

// Takes the largest fitting digit again and again, with pairs such as CM and IV in the table so
// that no subtraction rule is needed: 1994 becomes M, CM, XC, IV. Zero and negative values give an
// empty text, and values above 3999 are written in decimal.
CStringUtf8 romanNumeral(std::int64_t value)
{
    if (value <= 0)
        return CStringUtf8();
    if (value > 3999)
        return dec(value);
    static const struct
    {
        int value;
        const char* text;
    } kDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                   {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    CStringUtf8 text;
    for (const auto& digit : kDigits)
    {
        while (value >= digit.value)
        {
            text.append(digit.text);
            value -= digit.value;
        }
    }
    return text;
}

CStringUtf8 ordinalSuffix(std::int64_t value)
{
    // The last two digits decide. 112 leaves 12, whose tens digit is 1, so it takes "th" and not
    // "nd"; 21 takes "st". The remainder is negated, not the value, because the smallest 64-bit
    // number has no positive counterpart.
    const std::int64_t v = value < 0 ? -(value % 100) : value % 100;
    if (v / 10 == 1)
        return "th";
    switch (v % 10)
    {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

// Makes a text usable as one part of a file name. Separators, the other listed characters and
// control bytes become "_", while bytes from 0x80 up pass through, so UTF-8 names stay intact. An
// empty result, "." and ".." become "_" because they name no file of their own.
CStringUtf8 fileNamePart(const CStringUtf8& text)
{
    static const char kForbidden[] = "\\/:*?'\"<>|";
    CStringUtf8 out(text.size() + 1);
    for (const char* p = text.begin(); p != text.end(); ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || std::string_view(kForbidden).find(static_cast<char>(c)) != std::string_view::npos)
            out.appendAscii('_');
        else
            out.append(p, p + 1);
    }
    if (out.empty() || out.compare(".") == 0 || out.compare("..") == 0)
        return "_";
    return out;
}

// The export is read line by line, so a line break inside a name would start a false line. Every
// control byte becomes one space; all other bytes are kept.
CStringUtf8 oneLine(const CStringUtf8& text)
{
    CStringUtf8 out(text.size() + 1);
    for (const char* p = text.begin(); p != text.end(); ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
            out.appendAscii(' ');
        else
            out.append(p, p + 1);
    }
    return out;
}

namespace
{

// The export writes the English texts whatever the client's language.
struct Converters
{
    CValueTextConverter money{"MoneyType", "unknown MT"};
    CValueTextConverter pot{"PotType", "unknown PT"};
    CValueTextConverter game{"GameType", "unknown GT"};
    CValueTextConverter action{"PlayerAction", "unknown PA"};

    Converters()
    {
        money.setItems({{'_', "mt.unknown", "Unknown"},
                        {'P', "mt.play-money", "Play Money"},
                        {'R', "mt.real-money", "Real Money", "$%1"},
                        {'A', "mt.custom1", "JQX"},
                        {'B', "mt.custom2", "Custom Money 2"},
                        {'E', "mt.custom5", "VZK"},
                        {'T', "mt.tour", "Tournament Money"}});
        pot.setItems({{'F', "pt.fixed", "Fixed Limit"},
                      {'P', "pt.pot-limit", "Pot Limit"},
                      {'U', "pt.unlimited", "No Limit"}});
        game.setItems({{'H', "gt.holdem", "Hold'em"},
                       {'O', "gt.omaha", "Omaha"},
                       {'P', "gt.omaha-hl", "Omaha H/L"},
                       {'X', "gt.omaha-5", "Omaha 5 Cards"},
                       {'G', "gt.omaha-5-hl", "Omaha 5 Cards H/L"},
                       {'Y', "gt.courchevel", "Courchevel"},
                       {'S', "gt.stud", "Stud"},
                       {'T', "gt.stud-hl", "Stud H/L"},
                       {'R', "gt.razz", "Razz"},
                       {'D', "gt.27td", "2-7 Triple Draw"},
                       {'B', "gt.badugi", "Badugi"},
                       {'E', "gt.badeucy", "Badeucy"},
                       {'C', "gt.badacey", "Badacey"},
                       {'J', "gt.pineapple-holdem", "Pineapple Hold'em"},
                       {'6', "gt.sixplus-holdem", "Short Deck Hold'em"},
                       {'#', "gt.mixed", "Mixed"}});
        // The keys are the action codes that actions() switches on. Codes without a case of their
        // own there, such as 18 or 28, are written with the text from this list.
        action.setItems({{0, "pa.none", "None"},
                         {1, "pa.fold", "Fold"},
                         {2, "pa.check", "Check"},
                         {3, "pa.call", "Call"},
                         {4, "pa.ante", "Ante"},
                         {5, "pa.bring-in", "Bring-In"},
                         {6, "pa.small-blind", "Small Blind"},
                         {7, "pa.big-blind", "Big Blind"},
                         {8, "pa.bet", "Bet"},
                         {9, "pa.raise", "Raise"},
                         {10, "pa.show-cards", "Show Cards"},
                         {11, "pa.muck", "Muck"},
                         {12, "pa.wait", "Wait"},
                         {13, "pa.sit-out", "Sit Out"},
                         {14, "pa.wait-bb", "Wait for BB"},
                         {15, "pa.time", "Time"},
                         {16, "pa.hide-winning", "Hide Winning"},
                         {17, "pa.fold-show", "Fold&Show"},
                         {18, "pa.draw-cards", "Discard Cards"},
                         {19, "pa.stand-pat", "Stand Pat"},
                         // A player's all-in is an action of its own on the wire.
                         {28, "pa.all-in", "All In"},
                         {29, "pa.pass", "Pass"}});
    }
};

const Converters& converters()
{
    // Built on the first call and shared from then on. C++ guarantees that only one thread runs
    // the construction, and the tables are const afterwards.
    static const Converters instance;
    return instance;
}

}  // namespace

const CValueTextConverter& moneyTypes()
{
    return converters().money;
}

const CValueTextConverter& potTypes()
{
    return converters().pot;
}

const CValueTextConverter& gameTypes()
{
    return converters().game;
}

const CValueTextConverter& playerActions()
{
    return converters().action;
}

}  // namespace hhtext


// ---- The writer ----

struct CHandHistoryWriter::Walk
{
    // 1 builds the part up to and including the deal, 0 the part after it. Both replay the hand
    // from its first step, because the second half needs the seat summaries and bets gathered
    // before the deal.
    int phase = 1;
    std::vector<CStringUtf8> header;
    std::vector<CStringUtf8> body;
    std::vector<CStringUtf8> seatLines;
    std::vector<CHandHistorySeatSummary> summaries;
    // The state of the step walked before this one. Its gameId stays 0 until a first step has been
    // taken in, which buildText() uses to recognise the beginning.
    CClientGameState previous;
    // Set once every hand holds its full number of hole cards, and never reset during a walk.
    bool dealt = false;
    // Lines of actions, pots and table events are kept for this step (the phase's half).
    bool linesOn = true;
    CStringUtf8 street;
    std::int64_t totalPot = 0;
    std::vector<std::int64_t> pots;
    std::vector<CGameStateHolder> steps;
    std::size_t stepIdx = 0;

    // For lines that belong to one half only. Street, showdown and summary lines go straight into
    // the body instead, as do the hole cards.
    void line(const CStringUtf8& text)
    {
        if (linesOn)
            body.push_back(text);
    }
    CHandHistorySeatSummary& summary(std::uint32_t seat) { return summaries.at(seat); }
    // Takes a seat out of the hand's text. With the summary text empty, summaryLines() skips the
    // seat, and the next action that counts would introduce it anew. The seat line exists in phase
    // 1 only.
    void clearSeat(std::uint32_t seat)
    {
        summary(seat).text.clear();
        if (phase == 1)
            seatLines.at(seat).clear();
    }
};

CHandHistoryWriter::CHandHistoryWriter(CClientDataModel& dataModel, const CTableInfoPermanent& tableInfo,
                                       const CTournamentInfoEx* tournamentInfo, std::uint32_t gameId)
    : m_model(dataModel),
      m_table(tableInfo),
      m_gameId(gameId),
      m_parameters(tableInfo.m_gameType, tableInfo.m_potType, tableInfo.m_blinds[0], tableInfo.m_blinds[1],
                   tableInfo.m_ante)
{
    if (tournamentInfo != nullptr)
        m_tournament = *tournamentInfo;
    m_useDisplayName = dataModel.miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
}

CHandHistoryWriter::~CHandHistoryWriter() = default;

bool CHandHistoryWriter::isSafeFolder(const CStringUtf8& folder)
{
    if (folder.empty())
        return false;
    // Refuses control bytes, which have no place in a path and would also disturb the log.
    for (const char* p = folder.begin(); p != folder.end(); ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    // Compares whole parts after turning backslashes into slashes: "a/../b" and "a\..\b" are
    // refused, while "a..b" is accepted because its dots belong to a longer name.
    for (const CStringUtf8& part : folder.replace('\\', '/').split("/"))
    {
        if (part.compare("..") == 0)
            return false;
    }
    return true;
}

CStringUtf8 CHandHistoryWriter::amount(std::int64_t value) const
{
    return formatMoney(value, m_table.m_moneyType, true, true, false, '_');
}

CStringUtf8 CHandHistoryWriter::playerName(const CClientSeat& seat) const
{
    // The display name is used only if it is switched on and the seat has one; otherwise the
    // nickname is. oneLine() keeps either from breaking the text apart.
    return hhtext::oneLine(m_useDisplayName && !seat.dn.empty() ? seat.dn : seat.nk);
}

// actions() calls a player all-in when the cash left is below this value. Where it is 1, only an
// empty stack counts. In the remaining games the currency sets the limit, so a small remainder can
// count as all-in too.
std::int64_t CHandHistoryWriter::allInThreshold() const
{
    static const char kUnitTypes[] = {'F', 'I', 'L', 'M', 'N', 'U'};
    if (isTournament() || (m_table.m_flags & CTableInfoPermanent::kFlagF) != 0 ||
        std::find(std::begin(kUnitTypes), std::end(kUnitTypes), m_table.m_gameType) != std::end(kUnitTypes))
        return 1;
    return m_model.currencies().noFundsThreshold(m_table.m_moneyType);
}

CStringUtf8 CHandHistoryWriter::describeHand(const CClientGameState& state, const CClientSeat& seat) const
{
    // Hidden cards are negative codes and are left out of both the hand and the board, so only
    // visible cards are evaluated. With none of the player's own cards visible the description is
    // empty.
    std::vector<std::int32_t> own;
    for (const std::int32_t card : seat.cards.cards())
    {
        if (card >= 0)
            own.push_back(card);
    }
    std::vector<std::int32_t> board;
    for (const std::int32_t card : state.desk.board())
    {
        if (card >= 0)
            board.push_back(card);
    }
    if (own.empty())
        return CStringUtf8();
    // The limits are raised to 0 before the cast, because a negative number would turn into a huge
    // unsigned one.
    CHandEvaluator evaluator(m_table.m_gameType, own, board,
                             static_cast<std::uint32_t>(std::max(m_parameters.maxHoleCardsUsable(), 0)),
                             static_cast<std::uint32_t>(std::max(m_parameters.maxBoardCardsUsable(), 0)), 0);
    return evaluator.bestHigh().description();
}

CStringUtf8 CHandHistoryWriter::fileName() const
{
    const CStringUtf8 now = zad::base::utcNow();
    const char* space = now.findChar(' ');
    // Takes the day out of the UTC time without its dashes: "2024-01-31 12:00:00" gives
    // "20240131". hasOwnDatePrefix() relies on these eight digits standing between "HH" and the
    // first space.
    CStringUtf8 date;
    for (const char* p = now.begin(); p != space; ++p)
    {
        if (*p != '-')
            date.append(p, p + 1);
    }
    // The split-pot games' texts hold a slash ("Omaha H/L"), which in a name would be a folder:
    // it is written "_" as in table names (the texts' apostrophes stay).
    const CStringUtf8 pot = hhtext::potTypes().item(m_table.m_potType).text.replace('/', '_');
    const CStringUtf8 game = hhtext::gameTypes().item(m_table.m_gameType).text.replace('/', '_');
    if (isTournament())
    {
        CStringUtf8 suffix;
        // Entries are counted from 0 but written from 1. Entry index 1 gives " (#2)" with the
        // separate-entries flag, or " (2_3)" in a tournament that allows three entries. With a
        // single entry the suffix stays empty.
        const std::int64_t entry = static_cast<std::int64_t>(m_entryIdx) + 1;
        if ((m_tournament.m_flags & kSeparateEntriesFlag) != 0)
            suffix = fill(" (#%1)", {dec(entry)});
        else if (m_tournament.m_maxEntries >= 2)
            // "entry/max" would put a separator into the name: the slash is written "_" as in
            // table names.
            suffix = fill(" (%1_%2)", {dec(entry), dec(m_tournament.m_maxEntries)});
        return fill("HH%1 T%2%3 %4 %5 ", {date, dec(m_table.m_tour), suffix, pot, game}) +
               fill("%1 + %2.txt", {hhtext::fileNamePart(amount(m_tournament.m_buyIn)),
                                    hhtext::fileNamePart(amount(m_tournament.m_entryFee))});
    }
    const CStringUtf8 first = fill("HH%1 %2 (#%3) - %4-%5",
                                   {date, hhtext::fileNamePart(m_table.m_name), dec(m_table.m_id),
                                    hhtext::fileNamePart(amount(m_table.m_blinds[0])),
                                    hhtext::fileNamePart(amount(m_table.m_blinds[1]))});
    return fill("%1 - %2 %3 %4.txt",
                {first, hhtext::moneyTypes().item(m_table.m_moneyType).text.replace('/', '_'), pot, game});
}

void CHandHistoryWriter::writeLinesToFile(const CStringUtf8& folder, const CStringUtf8& name,
                                          const std::vector<CStringUtf8>& lines, bool separate)
{
    namespace sys = zad::base::system;
    // A folder made here for the hands is the owner's alone.
    if (!sys::directoryExists(folder) && !sys::createPrivateDirectory(folder))
        throw zad::base::EOSError("Cannot create path: " + folder);
    // The name is one part inside the folder, whatever the server sent.
    if (name.empty() || name.findChar('/') != name.end() || name.compare(".") == 0 || name.compare("..") == 0)
        throw zad::base::EOSError("Unsafe file name: " + hhtext::oneLine(name));
    CStringUtf8 path = folder;
    if (!path.endsWith("/"))
        path.append("/");
    path += name;

    sys::CFile file;
    file.open(path, sys::CFile::kWriteOnly | sys::CFile::kAppend | sys::CFile::kCreate,
              sys::CFile::kPermRead | sys::CFile::kPermWrite);
    CStringUtf8 text;
    // Position 0 at the end means that the file is new or empty. Only then is the UTF-8 byte order
    // mark written, since in the middle of a file it would be stray bytes.
    if (file.seek(0, sys::CFile::kSeekEnd) == 0)
    {
        // The player's own cards: read and write for the owner only (the file's permissions
        // reach the group and others, less the umask).
        ::fchmod(file.descriptor(), S_IRUSR | S_IWUSR);
        text.append("\xEF\xBB\xBF");
    }
    else if (separate)
        text.append("\r\n\r\n");
    for (const CStringUtf8& line : lines)
    {
        text += line;
        text.append("\r\n");
    }
    const char* data = text.c_str();
    std::size_t left = text.size();
    // write() may take fewer bytes than offered, so the rest is offered again from where it
    // stopped. A result of 0 is an error, or the loop would never end.
    while (left > 0)
    {
        const std::size_t written = file.write(data, left);
        if (written == 0)
            throw zad::base::EOSError("Write to file");
        data += written;
        left -= written;
    }
    file.close();
}

void CHandHistoryWriter::cleanupHandHistories(const CStringUtf8& folder, std::int32_t keepDays)
{
    namespace sys = zad::base::system;
    const CStringUtf8 now = zad::base::utcNow();
    const sys::CDir dir(folder);
    // Names are gathered first and deleted after the loop, so the folder does not change while it
    // is being listed.
    std::vector<CStringUtf8> doomed;
    // Only names of the export's own pattern are ever deleted, even when every file is to go.
    for (auto it = dir.begin(); it != dir.end(); ++it)
    {
        const CStringUtf8& name = *it;
        CStringUtf8 date;
        if (!hasOwnDatePrefix(name, date))
            continue;
        // A negative number of days means that every file with a matching name goes, whatever its
        // date.
        if (keepDays < 0)
        {
            doomed.push_back(name);
            continue;
        }
        try
        {
            // Whole days since midnight of the file's date. With keepDays 30, a file 30 days and
            // 23 hours old counts as 30 and stays; from 31 days on it goes. With 0, today's file
            // stays and yesterday's goes.
            const std::int32_t days = zad::base::timeDiff(now, date) / 86400;
            if (keepDays < days)
                doomed.push_back(name);
        }
        catch (const std::exception& e)
        {
            // A date that cannot be worked out costs only this file its turn: it is kept, and the
            // others are still checked.
            logDebug("Hand history date of " + name + ": " + CStringUtf8(e.what()));
        }
    }
    for (const CStringUtf8& name : doomed)
        dir.deleteFile(name);
}

// Accepts a hand only if it was stored from its beginning: table state 1, round 0, no bets, an
// empty board and at least one seat without cards, with the client seated, in the hand and not
// folded. A hand joined midway would otherwise give a text with its start missing.
bool CHandHistoryWriter::eligibleStart(const CClientGameState& first) const
{
    if (first.tableState != 1 || first.allInGameSeatsHaveOneCard() || first.roundN != 0)
        return false;
    if (first.clientIdx == kHandHistoryWriterNoSeat || first.clientIdx >= first.seats.size())
        return false;
    const CClientSeat& own = first.seats[first.clientIdx];
    if ((own.flags & CBaseSeat::kInHand) == 0 || (own.flags & CBaseSeat::kFolded) != 0)
        return false;
    if (first.minCardsInHand() != 0 || !first.desk.board().empty())
        return false;
    return std::none_of(first.seats.begin(), first.seats.end(), [](const CClientSeat& s) { return s.bet > 0; });
}

void CHandHistoryWriter::writeHand(const CStringUtf8& folderText)
{
    // Nothing thrown below leaves this method, so a failed export ends in a log entry and does not
    // disturb the caller.
    try
    {
        if (!isExportedGameType(m_table.m_gameType))
            return;
        const CStringUtf8 folder = folderText.replace('\\', '/');
        if (!isSafeFolder(folder))
        {
            handHistoryWriterLogError("Hand history folder refused: " + hhtext::oneLine(folder));
            return;
        }
        CGamesCache& games = m_model.games();
        const std::vector<CGameStateHolder> steps = games.getSteps(m_gameId);
        if (steps.empty())
            return;
        const CClientGameState* first = nullptr;
        // Looks for the first step with a table state above 0. If there is none, `first` is the
        // last step's state, and eligibleStart() turns it down because its table state is not 1.
        for (const CGameStateHolder& step : steps)
        {
            const auto state = step.getGameState(true);
            first = dynamic_cast<const CClientGameState*>(state.get());
            if (first == nullptr)
            {
                reportCastFailure();
                return;
            }
            if (first->tableState > 0)
                break;
        }
        if (!eligibleStart(*first))
            return;

        const auto latestPtr = steps.back().getGameState(false);
        const auto* latest = dynamic_cast<const CClientGameState*>(latestPtr.get());
        // Stands in for the step before when only one is stored, so the comparisons below need no
        // special case.
        const CClientGameState empty;
        const CClientGameState* previous = &empty;
        std::shared_ptr<const CClientGameStateBase> previousPtr;
        if (steps.size() >= 2)
        {
            previousPtr = steps[steps.size() - 2].getGameState(false);
            previous = dynamic_cast<const CClientGameState*>(previousPtr.get());
        }
        if (latest == nullptr || previous == nullptr)
        {
            reportCastFailure();
            return;
        }
        if (!games.isKnown(m_gameId))
            return;
        const CGameRecordInfo info = games.getInfo(m_gameId);
        m_entryIdx = latest->playerEntryIdx;

        // The deal is the moment when the smallest hand at the table grows to the full count. With
        // two hole cards, a change from 1 to 2 triggers it, while 0 to 1 does not as long as the
        // game deals two at the start.
        const std::size_t before = previous->minCardsInHand();
        const std::size_t now = latest->minCardsInHand();
        const bool deal = latest->tableState == 1 && previous->tableState == 1 && before < now &&
                          (now == static_cast<std::size_t>(std::max(m_parameters.holeCards(), 0)) ||
                           now == static_cast<std::size_t>(std::max(m_parameters.cardsDealtAtStart(), 0)));
        if (deal)
        {
            // The mark in the games cache keeps the start from being written twice. It also stores
            // the folder, so that the second half can be sent to the same place.
            if (!info.historyStarted)
            {
                m_model.setHistoryStarted(m_gameId, folder);
                writeText(folder, 1);
            }
            return;
        }
        // Without a written start there is nothing to continue, and a finished hand must not be
        // appended again.
        if (!info.historyStarted || info.historyDone)
            return;
        const bool ended = latest->tableState == 3 && previous->tableState != 3;
        bool left = false;
        // The player has left when the seat held one step earlier now shows another id. Id 0
        // counts as nobody, so an empty seat cannot be left.
        const std::uint32_t idx = previous->clientIdx;
        if (idx != kHandHistoryWriterNoSeat && idx < previous->seats.size() && idx < latest->seats.size())
        {
            const std::uint32_t own = previous->seats[idx].id;
            left = own != 0 && latest->seats[idx].id != own;
        }
        if (ended || left)
        {
            // This is the folder remembered at the start, so both halves go to one folder even if
            // the player has chosen another in the meantime. The cleanup after it works on the
            // current folder.
            writeText(info.historyText, 0);
            m_model.finishHandHistory(m_gameId, folder);
        }
    }
    catch (const std::exception& e)
    {
        handHistoryWriterLogError(" Exception " + typeName(e) + " caught. Message: " + hhtext::oneLine(e.what()));
    }
    catch (...)
    {
        handHistoryWriterLogError(" Unknown exception caught.");
    }
}

void CHandHistoryWriter::buildHeader(Walk& walk, const CClientGameState& state)
{
    const CStringUtf8 game = hhtext::gameTypes().item(m_table.m_gameType).text;
    const CStringUtf8 pot = hhtext::potTypes().item(m_table.m_potType).text;
    CStringUtf8 first;
    if (isTournament())
    {
        first = fill("%1 Hand #%2: Tournament (%3)#%4",
                     {kRoomName, dec(m_gameId), hhtext::oneLine(m_tournament.m_name), dec(m_table.m_tour)});
        // The text so far goes in as argument %1. As fill() does not scan arguments again, a
        // tournament name containing "%2" is written unchanged.
        first = fill("%1, %2+%3 %4 %5 - Level %6",
                     {first, amount(m_tournament.m_buyIn), amount(m_tournament.m_entryFee), game, pot,
                      hhtext::romanNumeral(static_cast<std::int64_t>(state.tournLevel) + 1)});
    }
    else
    {
        first = fill("%1 Hand #%2:  %3 %4", {kRoomName, dec(m_gameId), game, pot});
    }
    CStringUtf8 date = m_model.games().getInfo(m_gameId).startTime.replace('-', '/');
    // Drops the leading zero of the hour: "2024/01/31 09:05:00" becomes "2024/01/31 9:05:00". Only
    // the first " 0" is looked for, and that is where the time begins.
    const char* zero = date.find(" 0");
    if (zero != date.end())
        date = date.left(static_cast<std::size_t>(zero - date.begin())) + " " +
               date.mid(static_cast<std::size_t>(zero - date.begin()) + 2);
    const std::int64_t step = state.stepFunds;
    // The second stake is twice the step, added with saturation so that an extreme value cannot
    // overflow.
    first = fill("%1 (%2/%3) - %4 UTC", {first, amount(step), amount(saturatingAdd(step, step)), date});
    walk.header.push_back(first);

    std::uint32_t dealer = state.dealerIdx;
    // The header is built from the first step walked, when the button may not have moved yet. The
    // steps after it are searched for the first dealer change while the table state is still 1,
    // and the dealer of that step is used. Without such an event the present dealer stays.
    if (state.tableState == 1)
    {
        bool found = false;
        for (std::size_t i = walk.stepIdx + 1; i < walk.steps.size() && !found; ++i)
        {
            const auto plain = walk.steps[i].getGameState(false);
            if (!plain || plain->tableState != 1)
                break;
            for (const CAnimationEvent& event : walk.steps[i].events)
            {
                if (event.m_type == CAnimationEvent::kChangeDealer)
                {
                    dealer = plain->dealerIdx;
                    found = true;
                    break;
                }
            }
        }
    }
    const CStringUtf8 button = dec(static_cast<std::int64_t>(dealer) + 1);
    if (isTournament())
    {
        // The table is numbered by its place in the tournament's list, starting at 1: the third
        // entry is written as 3. A table not in the list is written with its own id.
        const std::vector<std::uint32_t> tables = m_model.tournaments().getTournamentTableIds(m_table.m_tour);
        const auto it = std::find(tables.begin(), tables.end(), m_table.m_id);
        const std::int64_t number = it == tables.end() ? m_table.m_id : (it - tables.begin()) + 1;
        walk.header.push_back(fill("Table '%1 %2'(%3) %4-max Seat #%5 is the button",
                                   {dec(m_table.m_tour), dec(number), dec(m_table.m_id), dec(m_table.m_seats), button}));
    }
    else
    {
        walk.header.push_back(fill("Table '%1'(%2) %3-max (%4) Seat #%5 is the button",
                                   {hhtext::oneLine(m_table.m_name), dec(m_table.m_id), dec(m_table.m_seats),
                                    hhtext::moneyTypes().item(m_table.m_moneyType).text, button}));
    }
}

// Compares every seat with the step before and writes who left, joined, sat out or changed
// connection. At most one of these is written for a seat in each step, in that order of
// precedence. Seats beyond the shorter of the two lists are not compared.
void CHandHistoryWriter::tableEvents(Walk& walk, const CClientGameState& state, bool& stopped)
{
    const CClientGameState& previous = walk.previous;
    const std::size_t count = std::min(state.seats.size(), previous.seats.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const CClientSeat& p = previous.seats[i];
        const CClientSeat& s = state.seats[i];
        if (occupied(p) && (s.isBlank() || s.id != p.id))
        {
            walk.line(fill("%1 leaves the table", {playerName(p)}));
            // The client no longer has a seat, so what happens at the other seats is not reported;
            // buildText() ends its walk on the same condition.
            if (state.clientIdx == kHandHistoryWriterNoSeat)
                return;
        }
        else if (occupied(s) && (!occupied(p) || p.id != s.id))
        {
            walk.line(fill("%1 joins the table at seat #%2", {playerName(s), dec(static_cast<std::int64_t>(i) + 1)}));
        }
        else if (s.id == p.id && !s.isBlank() && !p.isBlank())
        {
            const bool disconnected = (s.flags & CBaseSeat::kDisconnected) != 0;
            const bool wasDisconnected = (p.flags & CBaseSeat::kDisconnected) != 0;
            if ((s.flags & CBaseSeat::kSittingOut) != 0 && (p.flags & CBaseSeat::kSittingOut) == 0)
            {
                // Sitting out before any bet means not taking part in this hand. For the client's
                // own seat the whole text is given up through `stopped`; for another player only
                // the seat's lines are removed. After a bet the player stays in the text and gets
                // a line.
                if (!walk.summary(static_cast<std::uint32_t>(i)).hasBet)
                {
                    if (i == previous.clientIdx)
                    {
                        stopped = true;
                        return;
                    }
                    walk.clearSeat(static_cast<std::uint32_t>(i));
                }
                else
                {
                    walk.line(fill("%1: sits out ", {playerName(s)}) +
                              (disconnected ? "while being disconnected" : ""));
                }
            }
            else if (disconnected && !wasDisconnected)
            {
                walk.line(fill("%1 is disconnected ", {playerName(s)}));
            }
            else if (wasDisconnected && !disconnected)
            {
                walk.line(fill("%1 is connected ", {playerName(s)}));
            }
        }
    }
}

// Writes one event's actions and updates each seat's summary. The state is that of the whole
// step's end, so cash and bet already include the payment. False means that the client is not
// playing this hand, and buildText() then drops the whole text.
bool CHandHistoryWriter::actions(Walk& walk, const CClientGameState& state, const CAnimationEvent& event)
{
    struct Item
    {
        std::int64_t action;
        std::int64_t seat;
        std::int64_t funds;
        bool timeOut;
    };
    // An event carries its first action in its own members and further ones in m_params, four
    // numbers each: action, seat, funds, timeout. An incomplete group is ignored: 9 parameters
    // give two more items and leave the ninth unread.
    std::vector<Item> items{{event.m_action, event.m_seatIdx, event.m_funds, event.isTimeOutAction()}};
    for (std::size_t i = 0; i + 3 < event.m_params.size(); i += 4)
        items.push_back({event.m_params[i], event.m_params[i + 1], event.m_params[i + 2], event.m_params[i + 3] != 0});

    const std::int64_t threshold = allInThreshold();
    for (const Item& item : items)
    {
        if (item.action == 0 || item.action == 36)
            continue;
        if (item.seat < 0 || static_cast<std::uint64_t>(item.seat) >= state.seats.size())
            throw std::out_of_range("invalid vector<T> subscript");
        const auto index = static_cast<std::uint32_t>(item.seat);
        const CClientSeat& seat = state.seats[index];
        CHandHistorySeatSummary& summary = walk.summary(index);
        const CStringUtf8 name = playerName(seat);
        const CStringUtf8 funds = amount(item.funds);
        // A seat's first action introduces it, so players who never act get no summary entry. This
        // happens before the switch, because the cases add words such as "(small blind) " to the
        // text.
        if (summary.text.empty())
        {
            summary.text = fill("Seat %1: %2 ", {dec(static_cast<std::int64_t>(index) + 1), name});
            if (index == state.dealerIdx)
                summary.text.append("(button) ");
            // The action's funds are added back to get the chips from before it: 990 left after a
            // blind of 10 is written as 1000. Players who have not acted by the deal get their
            // line from completeSeatLines().
            if (walk.phase == 1)
                walk.seatLines.at(index) = fill("Seat %1: %2 (%3 in chips)",
                                                {dec(static_cast<std::int64_t>(index) + 1), name,
                                                 amount(saturatingAdd(seat.cash, item.funds))});
        }
        if (item.timeOut)
        {
            walk.line(fill("%1 has timed out", {name}) +
                      ((seat.flags & CBaseSeat::kDisconnected) != 0 ? " while being disconnected" : ""));
        }
        const CStringUtf8 who = name + ":";
        const bool allIn = (seat.flags & CBaseSeat::kInHand) != 0 && seat.cash < threshold;
        const CStringUtf8 allInText = allIn ? " and is all-in" : "";
        const CStringUtf8 onStreet = walk.street.empty() ? CStringUtf8("before Flop ") : fill("on the %1 ", {walk.street});
        // Showing or mucking counts for the summary only against an opponent still in the hand.
        // Otherwise lastAction stays unset, and the summary just says what was collected.
        const bool moreThanOne = seatsInHand(state) > 1;
        switch (item.action)
        {
        case 1:
            walk.line(fill("%1 folds", {who}));
            summary.text += "folded " + onStreet + (summary.hasBet ? "" : "(didn't bet)");
            break;
        case 2:
            // A player without chips left has nothing to decide, so a check reported for one is
            // not written.
            if (!allIn)
                walk.line(fill("%1 checks", {who}));
            break;
        case 3:
            // A call of 0 gets no line but still marks the seat as having bet.
            if (item.funds > 0)
                walk.line(fill("%1 calls %2", {who, funds}) + allInText);
            summary.hasBet = true;
            break;
        case 4:
            walk.line(fill("%1 posts the ante %2", {who, funds}) + allInText);
            summary.hasBet = true;
            break;
        case 5:
            walk.line(fill("%1 brings in %2", {who, funds}) + allInText);
            summary.hasBet = true;
            break;
        case 6:
            walk.line(fill("%1 posts small blind %2", {who, funds}) + allInText);
            summary.text.append("(small blind) ");
            summary.hasBet = true;
            break;
        case 7:
            walk.line(fill("%1 posts big blind %2", {who, funds}) + allInText);
            summary.text.append("(big blind) ");
            summary.hasBet = true;
            break;
        case 8:
            walk.line(fill("%1 bets %2", {who, funds}) + allInText);
            summary.hasBet = true;
            break;
        case 9:
            // Gives both the chips added and the seat's resulting bet: a seat that had 10 in and
            // adds 30 is written as "raises 30 to 40".
            walk.line(fill("%1 raises %2 to %3", {who, funds, amount(seat.bet)}) + allInText);
            summary.hasBet = true;
            break;
        case 10: {
            const CStringUtf8 description = describeHand(state, seat);
            walk.line(fill("%1 shows %2 (%3)", {who, hhtext::cardsText(seat.cards.cards()), description}));
            summary.combination = description;
            if (moreThanOne)
                summary.lastAction = 10;
            break;
        }
        case 11:
            walk.line(fill("%1 mucks hand", {who}));
            if (moreThanOne)
                summary.lastAction = 11;
            break;
        case 12:
        case 13:
        case 14:
            // Waiting and sitting out take the seat out of the text. If it is the client's own
            // seat, there is no hand to export at all.
            walk.clearSeat(index);
            if (index == state.clientIdx)
                return false;
            break;
        case 15:
            walk.line(fill("%1 takes additional time", {who}));
            break;
        case 16:
            walk.line(fill("%1 doesn't show hand", {who}));
            if (moreThanOne)
                summary.lastAction = 16;
            break;
        case 17: {
            const CStringUtf8 cards = hhtext::cardsText(seat.cards.cards());
            const CStringUtf8 description = describeHand(state, seat);
            walk.line(fill("%1 folds and shows %2 (%3)", {who, cards, description}));
            summary.text += fill("folded and showed %1 (%2) ", {cards, description}) + onStreet +
                            (summary.hasBet ? "" : "(didn't bet)");
            break;
        }
        default:
            walk.line(fill("%1 %2 %3",
                           {who, hhtext::playerActions().item(static_cast<std::int32_t>(item.action)).text, funds}));
            break;
        }
    }
    return true;
}

void CHandHistoryWriter::pots(Walk& walk, const CAnimationEvent& event)
{
    struct Item
    {
        std::int64_t seat;
        std::int64_t funds;
        std::int64_t pot;
        bool uncalled;
    };
    // The same layout of four numbers as in actions(), but in another order: seat, funds, pot,
    // uncalled flag. For the first item the pot number comes from m_action.
    std::vector<Item> items{{event.m_seatIdx, event.m_funds, event.m_action, event.isUncalledBet()}};
    for (std::size_t i = 0; i + 3 < event.m_params.size(); i += 4)
        items.push_back({event.m_params[i], event.m_params[i + 1], event.m_params[i + 2], event.m_params[i + 3] != 0});
    const CClientGameState& previous = walk.previous;
    const std::size_t sidePots = previous.sidePots.size();
    for (const Item& item : items)
    {
        if (item.seat < 0 || static_cast<std::uint64_t>(item.seat) >= walk.summaries.size() ||
            static_cast<std::uint64_t>(item.seat) >= previous.seats.size())
            throw std::out_of_range("invalid vector<T> subscript");
        const auto index = static_cast<std::uint32_t>(item.seat);
        // Names are taken from the step before, so a winner who leaves in the same step is still
        // written correctly.
        const CStringUtf8 name = playerName(previous.seats[index]);
        const CStringUtf8 funds = amount(item.funds);
        // Returned chips were never won, so this skips the addition to `collected` below.
        if (item.uncalled)
        {
            walk.line(fill("Uncalled bet (%2) returned to %1", {name, funds}));
            continue;
        }
        // The wording follows the number of pots in the step before. One pot is just "pot"; with
        // two, number 0 is the main pot and the other "side pot"; from three on, the side pots
        // carry their number, such as "side pot-2".
        if (sidePots < 2)
            walk.line(fill("%1 collected %2 from pot", {name, funds}));
        else if (item.pot == 0)
            walk.line(fill("%1 collected %2 from main pot", {name, funds}));
        else if (sidePots < 3)
            walk.line(fill("%1 collected %2 from side pot", {name, funds}));
        else
            walk.line(fill("%1 collected %2 from side pot-%3", {name, funds, dec(item.pot)}));
        walk.summary(index).collected = saturatingAdd(walk.summary(index).collected, item.funds);
    }
}

void CHandHistoryWriter::streetLine(Walk& walk, const CClientGameState& state)
{
    const std::vector<std::int32_t>& board = state.desk.board();
    const std::size_t n = board.size();
    const std::size_t beforeFlop = static_cast<std::size_t>(std::max(m_parameters.boardCardsBeforeFlop(), 0));
    // Waits until the newest card is known. Board cards that the game lays before the flop do not
    // open a street.
    if (n <= beforeFlop || board.back() == -1)
        return;
    // The same number of cards with a known last card means that this street already has its line.
    // If the last card was hidden before and is known now, the line is still due.
    const std::vector<std::int32_t>& was = walk.previous.desk.board();
    if (was.size() == n && was.back() != -1)
        return;
    const std::size_t size = static_cast<std::size_t>(std::max(m_parameters.boardCards(), 0));
    // Streets are told by how many cards are missing. With a board of five, 3 cards are the flop,
    // 4 the turn and 5 the river. `street` also feeds the "folded on the ..." texts in actions().
    if (n + 2 == size)
    {
        walk.street = "Flop";
        // Filled in two rounds: the first puts in the street and turns "%%1" into "%1", which the
        // second replaces with the cards.
        walk.body.push_back(fill(fill("*** %1 *** %%1", {"FLOP"}), {hhtext::cardsText(board)}));
        return;
    }
    walk.street = n + 1 == size ? "Turn" : "River";
    const std::vector<std::int32_t> shown(board.begin(), board.end() - 1);
    walk.body.push_back(fill(fill("*** %1 *** %%1 %%2", {walk.street.toUpper()}),
                             {hhtext::cardsText(shown), hhtext::cardsText({board.back()})}));
}

void CHandHistoryWriter::finishingLines(Walk& walk)
{
    const std::vector<CPlayerInTournamentInfo> players = m_model.tournaments().getTournamentPlayers(m_table.m_tour);
    // buildText() stores the final state in walk.previous before calling this, so these are the
    // seats at the end of the hand.
    const CClientGameState& state = walk.previous;
    for (std::size_t i = 0; i < walk.summaries.size() && i < state.seats.size(); ++i)
    {
        if (!walk.summaries[i].hasBet)
            continue;
        const CClientSeat& seat = state.seats[i];
        for (const CPlayerInTournamentInfo& player : players)
        {
            // The entry number must match as well as the id, since a player may enter a tournament
            // more than once. A place of -1 means that none has been given yet.
            if (player.m_id != seat.id || player.m_plEntryIdx != seat.pei || player.m_place == -1)
                continue;
            CStringUtf8 text = fill("%1 finished the tournament in %2 place",
                                    {playerName(seat), dec(player.m_place) + hhtext::ordinalSuffix(player.m_place)});
            const std::int64_t prize = saturatingAdd(player.m_mainPrizeAmount, player.m_secondPrizeAmount);
            if (prize > 0)
                text += fill(" and received %1.", {amount(prize)});
            walk.body.push_back(text);
        }
    }
}

void CHandHistoryWriter::summaryLines(Walk& walk, const CClientGameState& state)
{
    walk.body.push_back("*** SUMMARY ***");
    // The pot can hold no less than the seats collected from it: a room that has paid the pot
    // out by the showdown's state shows an empty desk there.
    std::int64_t collected = 0;
    for (const CHandHistorySeatSummary& summary : walk.summaries)
        collected = saturatingAdd(collected, std::max<std::int64_t>(summary.collected, 0));
    CStringUtf8 pot = fill("Total pot %1 ", {amount(std::max(walk.totalPot, collected))});
    // Single pots are listed only if there are at least two. Pots of 300 and 120 give "Main pot"
    // and "Side pot"; a third one turns the side pots into "Side pot-1" and "Side pot-2".
    if (walk.pots.size() >= 2)
    {
        pot += fill("Main pot %1. ", {amount(walk.pots[0])});
        if (walk.pots.size() == 2)
            pot += fill("Side pot %1. ", {amount(walk.pots[1])});
        else
            for (std::size_t i = 1; i < walk.pots.size(); ++i)
                pot += fill("Side pot-%1 %2. ", {dec(static_cast<std::int64_t>(i)), amount(walk.pots[i])});
    }
    pot += fill("| Rake %1 ", {amount(state.desk.rake())});
    walk.body.push_back(pot);
    if (!state.desk.board().empty())
        walk.body.push_back(fill("Board %1", {hhtext::cardsText(state.desk.board())}));
    for (std::size_t i = 0; i < walk.summaries.size(); ++i)
    {
        const CHandHistorySeatSummary& summary = walk.summaries[i];
        // An empty text marks a seat that never acted or was cleared for sitting out.
        if (summary.text.empty())
            continue;
        CStringUtf8 cards;
        if (i < state.seats.size() && lastCardKnown(state.seats[i].cards))
            cards = " " + hhtext::cardsText(state.seats[i].cards.cards());
        CStringUtf8 text = summary.text;
        // The ending depends on the last showdown action: 10 showed, 16 won without showing, 11
        // mucked. Otherwise chips collected are mentioned if there are any, so a folded seat keeps
        // just its "folded" text.
        switch (summary.lastAction)
        {
        case 10:
            text += fill("showed%1 and ", {cards});
            text += summary.collected <= 0 ? CStringUtf8("lost ") : fill("won (%1) ", {amount(summary.collected)});
            text += fill("with %1", {summary.combination});
            break;
        case 16:
            text += fill("collected (%1)", {amount(summary.collected)});
            break;
        case 11:
            text += fill("mucked%1", {cards});
            break;
        default:
            if (summary.collected > 0)
                text += fill("collected (%1)", {amount(summary.collected)});
            break;
        }
        walk.body.push_back(text);
    }
}

// Adds seat lines for players still in the hand who had no action before the deal. They have paid
// nothing, so their cash is written as it stands. Lines made by actions() are kept.
void CHandHistoryWriter::completeSeatLines(Walk& walk, const CClientGameState& state)
{
    for (std::size_t i = 0; i < walk.seatLines.size() && i < state.seats.size(); ++i)
    {
        const CClientSeat& seat = state.seats[i];
        if (walk.seatLines[i].empty() && inHandNotFolded(seat))
            walk.seatLines[i] = fill("Seat %1: %2 (%3 in chips)",
                                     {dec(static_cast<std::int64_t>(i) + 1), playerName(seat), amount(seat.cash)});
    }
}

// The file is opened only after the text is complete, so a hand given up on the way leaves no
// trace in it.
bool CHandHistoryWriter::writeText(const CStringUtf8& folder, int phase)
{
    std::vector<CStringUtf8> lines;
    bool separate = false;
    if (!buildText(phase, lines, separate))
        return false;
    writeLinesToFile(folder, fileName(), lines, separate);
    return true;
}

// Replays the hand and collects the lines of one half. Phase 1 returns as soon as the cards are
// dealt, with header, seats and body. Phase 0 walks through to the end and returns the body alone.
// False means that nothing is to be written.
bool CHandHistoryWriter::buildText(int phase, std::vector<CStringUtf8>& out, bool& separate)
{
    Walk walk;
    walk.phase = phase;
    walk.steps = m_model.games().getSteps(m_gameId);
    bool first = true;
    const std::size_t holeCards = static_cast<std::size_t>(std::max(m_parameters.holeCards(), 0));
    // A hand is walked by its stored steps, each step's events in their order: the pictures
    // between two events of one step (a flop's first card alone) would read as streets.
    for (walk.stepIdx = 0; walk.stepIdx < walk.steps.size(); ++walk.stepIdx)
    {
        const CGameStateHolder& step = walk.steps[walk.stepIdx];
        const auto statePtr = step.getGameState(true);
        const auto* state = dynamic_cast<const CClientGameState*>(statePtr.get());
        if (state == nullptr)
        {
            reportCastFailure();
            continue;
        }
        // Skips idle states ahead of the hand. Once a step has been taken in, later ones are
        // walked whatever their table state.
        if (state->tableState <= 0 && walk.previous.gameId == 0)
            continue;
        if (first)
        {
            first = false;
            if (phase == 1)
                buildHeader(walk, *state);
            // Both lists are sized from the first step walked. Seats are looked up with at(), so
            // an index beyond that size throws and does not write outside the list.
            walk.summaries.assign(state->seats.size(), CHandHistorySeatSummary());
            walk.seatLines.assign(state->seats.size(), CStringUtf8());
            m_entryIdx = state->playerEntryIdx;
        }
        // Read before this step can set `dealt`, so the step with the deal still belongs to phase
        // 1. Phase 0 starts with the step after it, and no line appears in both halves.
        const bool dealtBefore = walk.dealt;
        walk.linesOn = phase == 1 ? !dealtBefore : dealtBefore;
        // False for the first step walked, because `previous` is still blank. Comparing seats
        // against it would report every player as joining.
        const bool sameGame = state->gameId == walk.previous.gameId;
        if (sameGame)
        {
            const std::size_t cards = state->minCardsInHand();
            if (cards > walk.previous.minCardsInHand() && cards == holeCards)
                walk.dealt = true;
            bool stopped = false;
            tableEvents(walk, *state, stopped);
            if (stopped)
                return false;
            if (state->clientIdx == kHandHistoryWriterNoSeat)
                break;
        }
        if (state->tableState == 2 && walk.previous.tableState != 2)
        {
            walk.body.push_back("*** SHOW DOWN ***");
            // The pots are noted on the step that enters the showdown and serve summaryLines()
            // later. A hand that ends without a showdown leaves them at 0 and empty, and the total
            // then comes from what the seats collected.
            walk.totalPot = state->desk.pot();
            walk.pots = state->sidePots;
        }
        // Events are handled in both phases even when their lines are switched off, because they
        // also fill the seat summaries needed at the end.
        for (const CAnimationEvent& event : step.events)
        {
            if (event.m_type == CAnimationEvent::kPlayerAction)
            {
                if (!actions(walk, *state, event))
                    return false;
            }
            else if (event.m_type == CAnimationEvent::kPotToPlayer)
            {
                pots(walk, event);
            }
        }
        if (phase == 1 && !dealtBefore && state->clientIdx != kHandHistoryWriterNoSeat)
        {
            const CClientSeat& own = state->clientSeat();
            // The client's cards are written once, on the step where the hand becomes complete and
            // readable. Before it there were fewer cards, or the last one was still hidden.
            const bool heldFewer = state->clientIdx >= walk.previous.seats.size() ||
                                   walk.previous.seats[state->clientIdx].cards.cardCount() < own.cards.cardCount() ||
                                   !lastCardKnown(walk.previous.seats[state->clientIdx].cards);
            if (own.cards.cardCount() == holeCards && lastCardKnown(own.cards) && heldFewer)
            {
                walk.body.push_back("*** HOLE CARDS ***");
                walk.body.push_back(fill("Dealt to %1 %2", {playerName(own), hhtext::cardsText(own.cards.cards())}));
            }
        }
        if (sameGame)
        {
            // Ends phase 1 at the deal. Seat lines are put between header and body only now, since
            // actions() keeps filling them until this step.
            if (phase == 1 && walk.dealt)
            {
                completeSeatLines(walk, *state);
                out = walk.header;
                for (const CStringUtf8& line : walk.seatLines)
                {
                    if (!line.empty())
                        out.push_back(line);
                }
                out.insert(out.end(), walk.body.begin(), walk.body.end());
                separate = true;
                return true;
            }
            streetLine(walk, *state);
        }
        // The end of the hand. `previous` is set first because finishingLines() reads the seats
        // from it, and the loop stops so that later steps add nothing after the summary.
        if (state->tableState == 3 && walk.previous.tableState != 3)
        {
            walk.previous = *state;
            if (isTournament())
                finishingLines(walk);
            summaryLines(walk, *state);
            break;
        }
        walk.previous = *state;
    }
    // A start that never reached the deal has no header to follow: nothing is written.
    if (phase == 1 || first)
        return false;
    out = std::move(walk.body);
    separate = false;
    return true;
}

// ---- The seam ----

void CClientDataModel::finishHandHistory(std::uint32_t gameId, const CStringUtf8& playerFolder)
{
    // Marked as done before the cleanup, so writeHand() does not append this hand again whatever
    // happens to the old files.
    m_games->setHistoryDone(gameId);
    cleanupHandHistories(playerFolder);
}

void CClientDataModel::cleanupHandHistories(const CStringUtf8& playerFolder)
{
    bool chosen = false;
    std::int32_t days = 0;
    {
        // The lock covers only the copying of the two settings. Listing and deleting files can
        // take long and runs without it.
        zad::base::CCriticalSectionLock lock(m_lock);
        chosen = !m_handHistoryFolder.empty();
        days = m_handHistoryDays;
    }
    const CStringUtf8 folder = playerFolder.replace('\\', '/');
    // Without a folder chosen by the player nothing is deleted, whatever folder is passed in.
    if (chosen && CHandHistoryWriter::isSafeFolder(folder))
        CHandHistoryWriter::cleanupHandHistories(folder, days);
}

void installHandHistoryExport(CClientDataModel& model, std::function<CStringUtf8()> playerFolder)
{
    // The handler keeps a reference to the model, which therefore has to outlive it, and owns its
    // copy of the folder function. The folder is asked for anew on each call; an empty one
    // switches the export off.
    model.setHandHistoryWriter([&model, playerFolder = std::move(playerFolder)](
                                   const CClientGameStateBase& state, const CTableInfoPermanent& table,
                                   const CTournamentInfoEx* tournament) {
        const CStringUtf8 folder = playerFolder ? playerFolder() : CStringUtf8();
        if (folder.empty())
            return;
        // The login name's folder below the chosen one is the program's own: one an older
        // version left open to others is made the owner's alone before the next hand goes in.
        // The chosen folder itself is the player's and keeps its mode.
        CStringUtf8 chosen = model.getHandHistoryFolder().replace('\\', '/');
        // The closing slash makes the comparison below work on whole folder names: "/a/hands/" is
        // no beginning of "/a/hands2/x".
        if (!chosen.endsWith("/"))
            chosen.append("/");
        const CStringUtf8 own = folder.replace('\\', '/');
        // With no folder chosen, `chosen` is just "/", which every absolute path begins with, so
        // that case is excluded. The folder must lie below the chosen one, and isSafeFolder()
        // rules out a ".." that would lead back out of it.
        if (chosen != "/" && own != chosen && own.startsWith(chosen) && CHandHistoryWriter::isSafeFolder(own))
            zad::base::system::tightenPrivateDirectory(own);
        CHandHistoryWriter(model, table, tournament, state.gameId).writeHand(folder);
    });
}

}  // namespace Poker::cdm
