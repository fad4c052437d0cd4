// Writes the seed inputs of every fuzz target from the project's own data: a default message of
// every registered type at each version where its bytes change, framed plainly and inside
// WebSocket frames; the test fixtures of the configuration documents; every converter table and
// mini-config key at its built-in value; and a few texts of each parser.
//
//     zad_fuzz_seeds <output folder> <tests/fixtures folder>
//
// Each target gets a folder of the same name; the seeds are small and never committed.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/archive/archive.h"
#include "base/exception.h"
#include "base/string_utf8.h"
#include "base/xml/xml_writer.h"
#include "config/allin_or_fold_table_cash_config.h"
#include "config/chinese_table_cash_config.h"
#include "config/chinese_table_cash_table_config.h"
#include "config/client_add_money_limist_config.h"
#include "config/club_money_table_config.h"
#include "config/club_table_auto_resume_config.h"
#include "config/club_transfer_options_config.h"
#include "config/custom_options_config.h"
#include "config/fixed_rake_config.h"
#include "config/insurance_odds.h"
#include "config/insurance_players_config.h"
#include "config/insurance_slider_steps_config.h"
#include "config/mini_config_keys.h"
#include "config/mini_config_values.h"
#include "config/mixed_games_config.h"
#include "config/table_cash_config.h"
#include "config/table_cash_table_config.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converter_tables.h"
#include "config/core/value_text_converters.h"
#include "fuzz/message_bytes.h"
#include "fuzz/rule_records.h"
#include "protocol/catalogue/catalogue_group.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/protocol_version.h"

namespace fs = std::filesystem;
using zad::base::CStringUtf8;

namespace
{

using Bytes = std::string;

// Set once by main before any seed is written; seed and archiveSeeds build their paths from it.
fs::path g_out;
// Counts calls to seed that succeeded, for the closing line main prints.
std::size_t g_written = 0;

// Writes one input file into the target's folder, creating the folder on first use. Names must be
// unique within a target: a repeated name replaces the earlier file but is still counted. A failed
// write throws, which main turns into exit code 1.
void seed(const char* target, const std::string& name, const Bytes& bytes)
{
    const fs::path folder = g_out / target;
    fs::create_directories(folder);
    // Binary mode matters because seeds hold NULs, bare line feeds and carriage returns that must
    // reach the target unchanged.
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + (folder / name).string());
    ++g_written;
}

// Returns the whole file byte for byte. A file that cannot be opened throws instead of giving an
// empty text, so a wrong fixtures folder stops the run.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The search resumes after the inserted text, so a replacement may contain what it replaces: "aa"
// with "a" to "ab" gives "abab". The searched text must not be empty, since an empty one matches
// at every position.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Works character by character, so the ampersand of an entity it has just added is not escaped
// again: a<b&c becomes a&lt;b&amp;c. The apostrophe stays as it is because the callers put
// attribute values in double quotes.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// Passes the length explicitly, so a text with a NUL inside is not cut short.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Lowest byte first, whatever the byte order of the host: 0x400001 becomes 01 00 40 00. Used for
// frame lengths, BMP fields and the date seeds' offsets.
std::string le32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// Goes through messageBytes, so a message that does not write the size it announces is already
// reported while seeds are generated.
std::string wireOf(const Poker::CMessage& message, std::uint32_t version)
{
    const std::vector<std::uint8_t> bytes = zad::fuzz::messageBytes(message, version);
    return std::string(bytes.begin(), bytes.end());
}

// An unmasked server frame (FIN set) with the shortest length form.
std::string wsFrame(std::uint8_t opcode, const std::string& payload, bool fin = true)
{
    // The first byte joins the FIN bit and the opcode: a final binary frame is 0x82, and the
    // opening piece of a fragmented one is 0x02.
    std::string frame(1, static_cast<char>((fin ? 0x80 : 0x00) | opcode));
    const std::uint64_t n = payload.size();
    // Lengths up to 125 fit in the second byte itself. The values 126 and 127 there announce a
    // 2-byte or 8-byte length, so 300 is written as 126, 01, 2C. The top bit of this byte, the
    // mask flag, stays clear in all three forms.
    if (n < 126)
    {
        frame += static_cast<char>(n);
    }
    else if (n <= 0xFFFF)
    {
        frame += static_cast<char>(126);
        frame += static_cast<char>(n >> 8);
        frame += static_cast<char>(n & 0xFF);
    }
    else
    {
        frame += static_cast<char>(127);
        // Highest byte first, the opposite of le32: 70000 gives 00 00 00 00 00 01 11 70.
        for (int i = 7; i >= 0; --i)
            frame += static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    return frame + payload;
}

// Lists the types in catalogue order, group by group. messageSeeds takes the front one for its
// framing cases, so the catalogue must hold at least one message.
std::vector<std::uint32_t> registeredTypes()
{
    std::vector<std::uint32_t> types;
    for (std::size_t g = 0; g < Poker::catalogue::groupCount(); ++g)
    {
        const Poker::catalogue::CCatalogueGroup& group = Poker::catalogue::group(g);
        for (std::size_t m = 0; m < group.messageCount; ++m)
            types.push_back(group.messages[m].type);
    }
    return types;
}

// Writes the seeds of three targets in one pass over the catalogue: bare messages for message,
// length-prefixed frames for raw_framer, and the same frames inside WebSocket frames for
// ws_framer. The hand-made framing cases follow.
void messageSeeds()
{
    // Also written as the version byte of the framer seeds. The raw framer target takes that byte
    // modulo this value plus one, so 248 stays 248.
    const std::uint32_t newest = Poker::kClientProtocolVersion;
    // The @ACCEPT@ mark goes into the handshake seeds as it stands; only handshake-wrong-accept
    // puts a fixed value in its place.
    const char kHandshake[] =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: @ACCEPT@\r\n\r\n";
    for (std::size_t g = 0; g < Poker::catalogue::groupCount(); ++g)
    {
        const Poker::catalogue::CCatalogueGroup& group = Poker::catalogue::group(g);
        std::string rawStream;
        std::string wsStream;
        for (std::size_t m = 0; m < group.messageCount; ++m)
        {
            const std::uint32_t type = group.messages[m].type;
            const std::unique_ptr<Poker::CMessage> message =
                Poker::CMessageFactory::instance().createMessage(nullptr, type);
            // Each version where the message's bytes change.
            std::set<std::string> forms;
            // A version gets a seed only when its bytes were not seen at any earlier version of
            // this message. If the bytes are A for versions 0 to 9, B for 10 to 19 and A again
            // from 20, only v0 and v10 are written.
            for (std::uint32_t version = 0; version <= newest; ++version)
            {
                const std::string wire = wireOf(*message, version);
                if (!forms.insert(wire).second)
                    continue;
                // The version byte comes first, then the message as it travels, which is the order
                // the message target reads.
                seed("message", "t" + std::to_string(type) + "-v" + std::to_string(version),
                     std::string(1, static_cast<char>(version)) + wire);
            }
            // The length prefix counts the message alone, not its own four bytes: a message of 6
            // bytes gives 06 00 00 00 and then those 6 bytes.
            const std::string frame = le32(static_cast<std::uint32_t>(wireOf(*message, newest).size())) +
                                      wireOf(*message, newest);
            // The second byte is the chunk size, and zero delivers everything at once. It is added
            // as a character because a "\0" string literal would append nothing.
            seed("raw_framer", "t" + std::to_string(type), std::string(1, static_cast<char>(newest)) + '\0' + frame);
            rawStream += frame;
            // Each WebSocket frame carries one complete plain frame, length prefix included.
            wsStream += wsFrame(0x2, frame);
        }
        const std::string name = std::string("group-") + group.title;
        // The whole group in one stream, delivered in small chunks.
        seed("raw_framer", name, std::string(1, static_cast<char>(newest)) + '\x07' + rawStream);
        // The ws_framer seeds have three leading bytes, one more than raw_framer. The second is 1
        // in the seeds that begin directly with frames, like this one, and 0 in those that begin
        // with a handshake.
        seed("ws_framer", name, std::string(1, static_cast<char>(newest)) + '\x01' + '\0' + wsStream);
    }

    // The framers' own edge cases: lengths that lose the framing, control and odd frames.
    const std::string v(1, static_cast<char>(newest));
    // Only the length prefix follows the two leading bytes, with no message behind it.
    seed("raw_framer", "zero-length", v + '\0' + le32(0));
    // 0x400001 is 4194305, one more than 4 MiB. No body follows, so the length alone has to be
    // enough to decide.
    seed("raw_framer", "too-long", v + '\0' + le32(0x400001));
    // The prefix matches the six bytes that follow, so the framing itself holds and the message
    // type is what gets tested. The explicit size keeps the NULs, which would otherwise end the
    // literal early.
    seed("raw_framer", "unknown-type", v + '\0' + le32(6) + std::string("\xFF\x7F\x01\x00\x00\x00", 6));
    const std::unique_ptr<Poker::CMessage> first =
        Poker::CMessageFactory::instance().createMessage(nullptr, registeredTypes().front());
    // One plain frame shared by the WebSocket cases below, so they differ in wrapping and not in
    // content.
    const std::string firstFrame = le32(static_cast<std::uint32_t>(wireOf(*first, newest).size())) + wireOf(*first, newest);
    seed("ws_framer", "handshake-then-frame", v + '\0' + '\0' + kHandshake + wsFrame(0x2, firstFrame));
    // Same stream as the previous seed; only the third leading byte differs, 5 instead of 0.
    seed("ws_framer", "handshake-split", v + '\0' + '\x05' + kHandshake + wsFrame(0x2, firstFrame));
    seed("ws_framer", "handshake-wrong-accept",
         v + '\0' + '\0' + replaced(kHandshake, "@ACCEPT@", "AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
    seed("ws_framer", "handshake-no-accept", v + '\0' + '\0' + "HTTP/1.1 101 Switching Protocols\r\n\r\n");
    // A close payload starts with a 2-byte status, highest byte first: 03 E8 is 1000, the normal
    // closure, followed by the reason text.
    seed("ws_framer", "ping-close", v + '\x01' + '\0' + wsFrame(0x9, "ping") + wsFrame(0x8, std::string("\x03\xE8", 2) + "bye"));
    // A pong with an empty payload, then a plain frame sent under the text opcode instead of the
    // binary one.
    seed("ws_framer", "pong-text", v + '\x01' + '\0' + wsFrame(0xA, "") + wsFrame(0x1, firstFrame));
    // The cut after 3 bytes falls inside the 4-byte length prefix, so neither piece holds a
    // complete length. The rest comes as a continuation, opcode 0, with FIN set.
    seed("ws_framer", "fragmented",
         v + '\x01' + '\0' + wsFrame(0x2, firstFrame.substr(0, 3), false) + wsFrame(0x0, firstFrame.substr(3)));
    // Built by hand because wsFrame never sets the mask bit: 0x84 is that bit plus length 4, and
    // the four key bytes follow. The payload is a separate literal since "\x04abcd" would be read
    // as one long hex escape.
    seed("ws_framer", "masked", v + '\x01' + '\0' + std::string("\x82\x84\x01\x02\x03\x04", 6) + "abcd");
    // 300 bytes need the 2-byte length form.
    seed("ws_framer", "long-length", v + '\x01' + '\0' + wsFrame(0x2, std::string(300, 'x')));
    // Message boundaries need not match WebSocket frame boundaries: here one payload holds two
    // plain frames.
    seed("ws_framer", "two-frames-in-one-payload", v + '\x01' + '\0' + wsFrame(0x2, firstFrame + firstFrame));
}

// The element each rule record writes into, then samples of what the server sends.
template <class Record>
std::string writtenDefault(const char* element)
{
    // A default-constructed record written with the same writer settings as the rule-record target
    // uses, so the seed looks like text the target itself produces. Converters must be initialised
    // by then.
    Record record;
    zad::base::xml::CXmlWriter writer;
    writer.setFormatting(false, ' ', 0);
    writer.writeStartElement(element);
    record.write(writer);
    writer.writeEndElement();
    return str(writer.text());
}

// Two inputs per record, its defaults and a hand-written sample. Both arrays are indexed by the
// record number the target reads, so their order must match kRuleRecordElements and the target's
// switch.
void ruleRecordSeeds()
{
    using namespace Poker;
    const std::string defaults[] = {
        writtenDefault<CClubMoneyTableConfig>(zad::fuzz::kRuleRecordElements[0]),
        writtenDefault<CClubTransferOptionsConfig>(zad::fuzz::kRuleRecordElements[1]),
        writtenDefault<CClubTableAutoResumeConfig>(zad::fuzz::kRuleRecordElements[2]),
        writtenDefault<CTableCashConfig>(zad::fuzz::kRuleRecordElements[3]),
        writtenDefault<CTableCashTableConfig>(zad::fuzz::kRuleRecordElements[4]),
        writtenDefault<CChineseTableCashConfig>(zad::fuzz::kRuleRecordElements[5]),
        writtenDefault<CChineseTableCashTableConfig>(zad::fuzz::kRuleRecordElements[6]),
        writtenDefault<CAllinOrFoldTableCashConfig>(zad::fuzz::kRuleRecordElements[7]),
        writtenDefault<CMixedGamesConfig>(zad::fuzz::kRuleRecordElements[8]),
        writtenDefault<CInsuranceOdds>(zad::fuzz::kRuleRecordElements[9]),
        writtenDefault<CInsurancePlayersConfig>(zad::fuzz::kRuleRecordElements[10]),
        writtenDefault<CInsuranceSliderStepsConfig>(zad::fuzz::kRuleRecordElements[11]),
        writtenDefault<CClientAddMoneyLimistConfig>(zad::fuzz::kRuleRecordElements[12]),
        writtenDefault<CCustomOptionsConfig>(zad::fuzz::kRuleRecordElements[13]),
        writtenDefault<CFixedRakeConfig>(zad::fuzz::kRuleRecordElements[14]),
    };
    // The size of defaults comes from its entries, so a forgotten one is caught here. The samples
    // array is declared with the full count instead: too few entries there would compile and leave
    // null pointers at the end.
    static_assert(sizeof defaults / sizeof defaults[0] == zad::fuzz::kRuleRecordCount);
    // What the server sends for each record, one sample that sets every attribute it reads.
    const char* const samples[zad::fuzz::kRuleRecordCount] = {
        R"(<t><club-money-entry money-type="mt.money-20" club-money-type="cmt.club-chips" club-creation="false" )"
        R"(club-creation-amount="4294967295" union-creation="true" union-creation-amount="0"/></t>)",
        R"(<t><option-entry option-type="cto.option-20" direction="ctd.claimback"/>)"
        R"(<option-entry option-type="cto.unknown" direction="ctd.transfer"/></t>)",
        R"(<a><players from="5" to="9"><resume value="4294967295"/></players><players from="2" to="2"/></a>)",
        R"(<table-cash-item default-min-rate="20" default-max-rate="100" name="Fast"><cash-entry )"
        R"(pot-type="pt.unlimited" bb-from="-9223372036854775808" bb-to="9223372036854775807" min-rate="0.1" )"
        R"(max-rate="123.456789"/></table-cash-item>)",
        R"(<t><table-cash-item default-min-rate="20" default-max-rate="100" name="Default"><cash-entry )"
        R"(pot-type="pt.unlimited" bb-from="1" bb-to="2" min-rate="0.1" max-rate="1"/></table-cash-item>)"
        R"(<table-cash-item default-min-rate="1e-05" default-max-rate="-1" name="Fast"/></t>)",
        R"(<chinese-table-cash-item default-min-units="80" default-max-units="-1"><cash-entry unit-cost-from="1" )"
        R"(unit-cost-to="10" min-units="50" max-units="500"/></chinese-table-cash-item>)",
        R"(<t><chinese-table-cash-item default-min-units="80" default-max-units="-1" name="Default"><cash-entry )"
        R"(unit-cost-from="1" unit-cost-to="10" min-units="50" max-units="500"/></chinese-table-cash-item></t>)",
        R"(<a default-rate="12.5"><cash-entry pot-type="pt.none" bb-from="1" bb-to="2" rate="0.3333333333333"/></a>)",
        R"(<m><mixed-game name="HORSE"><game type="gt.holdem" pot-type="pt.fixed"/><game type="gt.omaha" )"
        R"(pot-type="pt.unlimited" allin-or-fold="true" straddle="true" num-restraddle="4294967295" )"
        R"(run-it-twice="rit.always-ask"/></mixed-game><mixed-game name=""/></m>)",
        R"(<o><odds game-type="gt.holdem" allin-or-fold="true"><item outs="1" odds="0.1"/><item outs="20" )"
        R"(odds="31.25"/></odds><odds game-type="gt.omaha"/></o>)",
        R"(<p><players num="9"><property-uint name="MaxAllowedPots" value="3"/></players></p>)",
        R"(<s><item min="-5" max="5" step="1"/></s>)",
        R"(<l><item money-type="mt.money-19" amount-from="0" amount-limit="1" amount-step="2" )"
        R"(use-time-limitation="true"/></l>)",
        R"(<c><option name="A" value="1" endpoint="lobby" use-in-client="true"/><option name="B" value="&lt;2&gt;"/>)"
        R"(<skin name="Dark"><option name="B" value="3"/></skin><skin name="light"><option name="C" value="4"/></skin></c>)",
        R"(<f default-rake-part="0.035" default-cap-part="2.5"><cap-entry low-bet-min="1" low-bet-max="2" )"
        R"(cap-part="0.5"/><rake-entry players-min="2" players-max="4294967295" rake-part="0.1"/></f>)",
    };
    for (std::size_t i = 0; i < zad::fuzz::kRuleRecordCount; ++i)
    {
        // The index is below kRuleRecordCount, so the target's remainder leaves it unchanged and
        // picks this same record.
        const std::string choice(1, static_cast<char>(i));
        const std::string element = zad::fuzz::kRuleRecordElements[i];
        seed("rule_records", element + "-default", choice + defaults[i]);
        seed("rule_records", element + "-sample", choice + samples[i]);
        // The XML target gets the sample without the choice byte, as a plain document.
        seed("xml", "rule-" + element, samples[i]);
    }
}

// Every key of the mini-config at its built-in value, in the loader's element kinds.
std::string fullMiniConfig()
{
    using namespace MiniConfigKeys;
    // Every value is read from this one object through the member pointer in each key entry, so a
    // key added to the tables appears here without further change.
    const CMiniConfigValues defaults;
    std::string text = "<mini-config>\n";
    for (const auto& k : flags())
        text += std::string("  <property-bool name=\"") + k.key + "\" value=\"" + (defaults.*k.member ? "true" : "false") + "\"/>\n";
    for (const auto& k : counts())
        text += std::string("  <property-uint name=\"") + k.key + "\" value=\"" + std::to_string(defaults.*k.member) + "\"/>\n";
    // Counts and amounts sit in separate tables but share the property-uint element; so do their
    // lists further down.
    for (const auto& k : amounts())
        text += std::string("  <property-uint name=\"") + k.key + "\" value=\"" + std::to_string(defaults.*k.member) + "\"/>\n";
    for (const auto& k : numbers())
        text += std::string("  <property-float name=\"") + k.key + "\" value=\"" + str(CStringUtf8::fromDouble(defaults.*k.member)) + "\"/>\n";
    // Texts are the one scalar kind that can hold markup characters, so only they are escaped.
    for (const auto& k : texts())
        text += std::string("  <property-str name=\"") + k.key + "\" value=\"" + escaped(str(defaults.*k.member)) + "\"/>\n";
    // Appends one list element to the document text. An empty list still writes its element, with
    // no items, so the key is present in any case.
    auto list = [&text](const char* kind, const char* key, const std::vector<std::string>& items)
    {
        text += std::string("  <") + kind + " name=\"" + key + "\">";
        for (const std::string& item : items)
            text += "<item value=\"" + escaped(item) + "\"/>";
        text += std::string("</") + kind + ">\n";
    };
    for (const auto& k : countLists())
    {
        std::vector<std::string> items;
        for (auto v : defaults.*k.member)
            items.push_back(std::to_string(v));
        list("property-uint-list", k.key, items);
    }
    for (const auto& k : amountLists())
    {
        std::vector<std::string> items;
        for (auto v : defaults.*k.member)
            items.push_back(std::to_string(v));
        list("property-uint-list", k.key, items);
    }
    for (const auto& k : numberLists())
    {
        std::vector<std::string> items;
        for (auto v : defaults.*k.member)
            items.push_back(str(CStringUtf8::fromDouble(v)));
        list("property-float-list", k.key, items);
    }
    for (const auto& k : textLists())
    {
        std::vector<std::string> items;
        for (const auto& v : defaults.*k.member)
            items.push_back(str(v));
        list("property-str-list", k.key, items);
    }
    for (const auto& k : enumLists())
    {
        std::vector<std::string> items;
        // An enum with a converter is written by its key, as a readable name; one without a
        // converter falls back to its number.
        for (auto v : defaults.*k.member)
            items.push_back(k.converter ? str(k.converter->item(v).key) : std::to_string(v));
        list("property-enum-list", k.key, items);
    }
    // The document ends with the two elements that the required-only seed consists of, both left
    // empty.
    return text + "  <custom-options/>\n  <rate-table/>\n</mini-config>\n";
}

// The converters of the built-in tables as the server writes them, texts and formats included.
std::string convertersElements(bool withValues)
{
    // One group per subject; configurationSeeds walks the same five groups for its text bundles,
    // so a new group has to be added in both places.
    const CValueTextTableGroup* groups[] = {&kGameValueTextTables, &kActionValueTextTables, &kMoneyValueTextTables,
                                            &kTournamentValueTextTables, &kClubValueTextTables};
    std::string elements;
    for (const CValueTextTableGroup* group : groups)
    {
        for (std::size_t t = 0; t < group->count; ++t)
        {
            const CValueTextTable& table = group->tables[t];
            elements += std::string("  <converter name=\"") + table.converterName + "\">\n";
            for (std::size_t row = 0; row < table.count; ++row)
            {
                elements += "    <item";
                // Without values an item carries only key, text and format. The room fixture is
                // filled that way, while the with-values seed covers the other form.
                if (withValues)
                    elements += " value=\"" + std::to_string(table.rows[row].value) + "\"";
                // Keys and texts come from the tables and are escaped; the format is the same %1
                // placeholder for each row.
                elements += std::string(" key=\"") + escaped(table.rows[row].key) + "\" text=\"" +
                            escaped(table.rows[row].text) + "\" format=\"%1\"/>\n";
            }
            elements += "  </converter>\n";
        }
    }
    return elements;
}

// Fills the placeholders of the room fixtures with fixed values, so the seeds come out the same on
// each run. Each filled document also goes to the XML target.
void configurationSeeds(const fs::path& fixtures)
{
    const std::string miniTemplate = readFile(fixtures / "room" / "mini-config.xml");
    std::string mini = replaced(miniTemplate, "{{HTTP}}", "http://127.0.0.1:8080");
    // The four interval placeholders stand where a number is expected, so they all get 30.
    for (const char* interval : {"{{TABLES_LIST_INTERVAL}}", "{{TOURNAMENTS_LIST_INTERVAL}}",
                                 "{{TOURNAMENT_TABLES_INTERVAL}}", "{{LOBBY_STATS_INTERVAL}}"})
        mini = replaced(mini, interval, "30");
    mini = replaced(mini, "{{CRASH_UPLOAD_PATH}}", "/crash");
    mini = replaced(mini, "{{ADDRESS_RESOLVER_OPTION}}", "resolver");
    mini = replaced(mini, "{{WEB_API_PATH}}", "/api");
    seed("mini_config", "room", mini);
    seed("mini_config", "every-key", fullMiniConfig());
    // The smallest document of the set: the two child elements and no property at all.
    seed("mini_config", "required-only", "<mini-config><custom-options/><rate-table/></mini-config>");
    seed("xml", "mini-config", mini);

    const std::string convertersTemplate = readFile(fixtures / "room" / "converters.xml");
    const std::string converters = replaced(convertersTemplate, "{{BUILT_IN_CONVERTERS}}", convertersElements(false));
    seed("converters", "room", converters);
    // convertersElements returns only the child elements, so the root is added around them here.
    seed("converters", "with-values", "<converters>\n" + convertersElements(true) + "</converters>\n");
    seed("xml", "converters", converters);

    // Bundles of the converters' texts, one per subject, with language variants and escapes.
    const CValueTextTableGroup* groups[] = {&kGameValueTextTables, &kActionValueTextTables, &kMoneyValueTextTables,
                                            &kTournamentValueTextTables, &kClubValueTextTables};
    int number = 0;
    for (const CValueTextTableGroup* group : groups)
    {
        // Each bundle opens with the UTF-8 byte order mark, ahead of the first key.
        std::string bundle = "\xEF\xBB\xBF";
        // At most 12 rows of each table are taken, which keeps the bundles small while every table
        // is still represented.
        for (std::size_t t = 0; t < group->count; ++t)
            for (std::size_t row = 0; row < group->tables[t].count && row < 12; ++row)
            {
                const CValueTextTableRow& r = group->tables[t].rows[row];
                // Each row gives two lines: key K with text Fold becomes "K:=Fold" and "K.de:=Fold
                // (de)". The first ends in a line feed and the second in CR LF, so both endings
                // occur in one bundle.
                bundle += std::string(r.key) + ":=" + r.text + "\n";
                bundle += std::string(r.key) + ".de:=" + r.text + " (de)\r\n";
            }
        // The doubled backslashes put the escapes themselves into the file, such as a backslash
        // followed by t, so that the bundle parser has to decode them.
        bundle += "escapes:=tab\\tnew\\nline\\\\ %1 \\u00e9\n";
        // Numbered from 1 in the order of the groups, so reordering the groups renames the seeds.
        seed("string_bundle", "bundle-" + std::to_string(++number), bundle);
    }
    // A last line without a terminator must still count as an entry to be tested, so this one
    // stands alone.
    seed("string_bundle", "no-line-end", "title:=Lobby");
}

void parserSeeds()
{
    struct Number
    {
        // Index of the parser in the number_text target: 0 int32, 1 uint32, 2 int64, 3 uint64, 4
        // double.
        int kind;
        // Passed as the second byte. Zero lets the parser pick the radix from the text, as with
        // "017" and "0x7fffffffffffffff".
        int radix;
        const char* text;
    };
    // Mostly values at the edge of their type, such as the int32 minimum in decimal and in
    // hexadecimal, plus texts with leading white space, a decimal comma, a hexadecimal double, and
    // 1.5e-320, which is below the smallest normal double.
    const Number numbers[] = {
        {0, 10, "42"},          {0, 10, "-2147483648"},        {0, 16, "-0x80000000"},
        {0, 0, "017"},          {0, 36, "zZ"},                 {1, 10, "4294967295"},
        {1, 2, "101"},          {2, 10, "-9223372036854775808"}, {2, 0, "0x7fffffffffffffff"},
        {3, 10, "18446744073709551615"}, {3, 8, "1777777777777777777777"}, {4, 10, "3.14159"},
        {4, 10, "-1e308"},      {4, 10, " 1.5e-320"},          {4, 10, "nan"},
        {4, 10, "0x1p3"},       {0, 10, "\t\n 7"},             {4, 10, "1,5"},
    };
    // Names follow the position in the array, n1 to n18, so an entry inserted in the middle
    // renames those after it.
    int n = 0;
    for (const Number& number : numbers)
        seed("number_text", "n" + std::to_string(++n),
             std::string(1, static_cast<char>(number.kind)) + static_cast<char>(number.radix) + number.text);

    // 2038-01-19 03:14:07 is the last second a signed 32-bit time can hold and 03:14:08 the first
    // beyond it. 2024-02-29 exists while 2023-02-29 does not, and 99:99:99 is no time of day.
    const char* const dates[] = {"2024-02-29 12:00:00", "0000-00-00 00:00:00", "1970-01-01 00:00:00",
                                 "2038-01-19 03:14:07", "2038-01-19 03:14:08", "1901-12-31 23:59:59",
                                 "2023-12-31 99:99:99", "2023-02-29 00:00:00", "9999-12-31 23:59:59"};
    // The last entry is the int32 minimum, written as a subtraction because 2147483648 by itself
    // does not fit an int.
    const std::int32_t moves[] = {0, 1, -1, 86400, 2147483647, -2147483647 - 1};
    n = 0;
    for (const char* date : dates)
    {
        // The offset is chosen before the name below advances n. With six offsets and nine dates
        // the list starts again: d1 and d7 both get 0.
        const std::int32_t move = moves[n % (sizeof moves / sizeof moves[0])];
        // The offset's four bytes come before the date text. A negative one goes in as two's
        // complement, so -1 becomes FF FF FF FF.
        seed("date_time", "d" + std::to_string(++n), le32(static_cast<std::uint32_t>(move)) + date);
    }

    // Gathers markup a simple document lacks: a comment, quotes inside an attribute, CDATA holding
    // a bare tag, and both character reference forms, &#x41; for A and &#66; for B. The doctype
    // sits inside the root element, where XML does not permit one.
    seed("xml", "declaration-comment-cdata",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c --><r a=\"/r/b[x=&quot;1&quot;]\"><b x=\"1\">"
         "<![CDATA[<c>]]>&amp;&#x41;&#66;</b><!DOCTYPE d><?pi x?></r>");
    std::string nested;
    // Wraps from the inside out, so after two rounds the text is <a><a></a></a>, and after the
    // last it is 256 elements deep.
    for (int i = 0; i < 256; ++i)
        nested = "<a>" + nested + "</a>";
    seed("xml", "deepest-allowed", nested);
    // Byte E9 is a letter in ISO-8859-1 but not valid UTF-8 on its own, so the declared encoding
    // decides whether this document can be read.
    seed("xml", "latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"\xE9\"/>");
}

// Archives made by the project's own writer, and one whose entry climbs out of its folder.
void archiveSeeds()
{
    // A scratch folder inside the output folder. It is removed at the end, and if a step throws
    // first, the next run clears it together with the rest.
    const fs::path folder = g_out / "archive-work";
    fs::create_directories(folder);
    // The explicit size of 7 keeps the NUL and the two bytes after it. The empty file gives an
    // archive entry with no data.
    const std::pair<const char*, Bytes> files[] = {
        {"x.dmp", Bytes("MDMP\0\x01\x02", 7)}, {"log1.txt", "line one\nline two\n"}, {"empty.txt", ""}};
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the archive reads it.
    for (const auto& [name, bytes] : files)
        std::ofstream(folder / name, std::ios::binary) << bytes;
    {
        // The enclosing block ends the archive object's life before three.zip is read back.
        Poker::cc::CArchive archive(Poker::cc::CArchive::kWrite, CStringUtf8((folder / "three.zip").c_str()));
        for (const auto& file : files)
            archive.addFile(CStringUtf8((folder / file.first).c_str()));
    }
    const Bytes three = readFile(folder / "three.zip");
    seed("archive", "three-files", three);
    // Both names are five characters long, so the name lengths and offsets stored in the archive
    // still fit. ZIP checksums cover the file data and not the names, so they stay right too.
    Bytes climbing = three;
    // The first local header's name "x.dmp" and its central directory entry become "../xx".
    for (std::size_t at = climbing.find("x.dmp"); at != Bytes::npos; at = climbing.find("x.dmp", at + 5))
        climbing.replace(at, 5, "../xx");
    seed("archive", "climbing-name", climbing);
    // Half of the bytes: the central directory sits at the end of a ZIP file, so it is missing or
    // incomplete here.
    seed("archive", "truncated", three.substr(0, three.size() / 2));
    fs::remove_all(folder);
}

// Update lists and manifests: every section, comments, carriage returns, a NUL, repeated names and
// headers, numbers at and past the 32-bit limits.
void updateListSeeds()
{
    // A well-formed list, with sections both with and without the -Win32 suffix and one name that
    // contains a slash.
    seed("update_file_list", "sections",
         "[Version]\nclient=12\n[Version-Win32]\nloader=4\n[Content]\nLoader.ini=1\nskin/a.xml=3\n"
         "[App]\nclient=2\n[App-Win32]\nw.dll=9\n");
    // The explicit length of 124 carries the text past its NUL, and has to be changed along with
    // the text. 2147483648 is one above the largest 32-bit signed number, while -2147483648 is
    // exactly the smallest.
    seed("update_file_list", "odd-lines",
         Bytes("; comment\r\n  [App] \r\n a = 3\r\na=5\n=7\nx=7a\nnoequals\n[App]\nb=1\n[content]\nc=1\n"
               "big=2147483648\nneg=-2147483648\nnul=1\0after=2\n\xff\xfe=1\n",
               124));
}

}  // namespace

// Pictures built byte by byte: a BMP, GIFs of one and two frames, SVG documents good and bad, and
// headers that promise more pixels than the picture limit.
std::string u16le(unsigned value)
{
    // Lowest byte first: 60000, or EA60 in hexadecimal, becomes 60 EA. Anything above 65535 loses
    // its upper bits.
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// The amount of pixel data is given apart from the dimensions, so a header can promise more than
// the file holds.
std::string bmp(std::uint32_t width, std::uint32_t height, std::size_t pixelBytes)
{
    // These fields add up to the 40 bytes the first one states. One plane and 24 bits per pixel,
    // uncompressed, with rows padded to 4 bytes: a 2x2 picture needs two rows of 8 bytes, hence
    // the 16 its caller passes.
    const std::string info = le32(40) + le32(width) + le32(height) + u16le(1) + u16le(24) + le32(0) +
                             le32(static_cast<std::uint32_t>(pixelBytes)) + le32(2835) + le32(2835) + le32(0) + le32(0);
    // 14 bytes of file header, 40 of info header, then the pixels, which therefore start at offset
    // 54. The 2x2 picture comes to 70 bytes.
    const std::uint32_t total = static_cast<std::uint32_t>(14 + info.size() + pixelBytes);
    return "BM" + le32(total) + le32(0) + le32(54) + info + std::string(pixelBytes, '\x7f');
}

// Each number in the list is the colour index of a one-pixel frame, 0 for black or 1 for white.
// Width and height set only the logical screen; the frames stay 1x1.
std::string gif(std::initializer_list<int> frames, unsigned width = 1, unsigned height = 1)
{
    // The flag byte 0x80 announces a global table of two colours, the six bytes added next.
    std::string out = "GIF89a" + u16le(width) + u16le(height) + std::string("\x80\x00\x00", 3);
    out += std::string("\x00\x00\x00\xff\xff\xff", 6);
    // The looping extension is written only when there is more than one frame, so the single-frame
    // file stays a plain still picture.
    if (frames.size() > 1)
        out += std::string("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int index : frames)
    {
        // The graphic control block that precedes each frame; 0A 00 is its delay, ten hundredths
        // of a second.
        out += std::string("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8);
        out += "\x2c" + u16le(0) + u16le(0) + u16le(1) + u16le(1) + std::string(1, '\0');
        // Three LZW codes of 3 bits, packed from the lowest bit: clear (4), the colour index, end
        // (5). Index 1 gives 4 + 8 + 320 = 332, stored as 4C 01.
        const unsigned codes = 4u | (static_cast<unsigned>(index) << 3) | (5u << 6);
        // Minimum code size 2, a data block of 2 bytes, the packed codes, and a zero that ends the
        // data.
        out += std::string{'\x02', '\x02', static_cast<char>(codes & 0xFF), static_cast<char>(codes >> 8), '\0'};
    }
    return out + "\x3b";
}

// Pairs small valid pictures with files whose headers claim far more than they hold, so that both
// decoding and refusal are exercised from the start.
void pictureSeeds()
{
    seed("picture", "bmp-2x2", bmp(2, 2, 16));
    // The header promises 30 GB of pixels, 100000 rows of 300000 bytes, in a file of 70 bytes.
    seed("picture", "bmp-huge-header", bmp(100000, 100000, 16));
    // 64x64 at 24 bits needs 12288 bytes of pixels, and only 10 are there.
    seed("picture", "bmp-truncated", bmp(64, 64, 10));
    seed("picture", "gif-one-frame", gif({0}));
    seed("picture", "gif-two-frames", gif({0, 1}));
    // Only the logical screen is huge; both frames are still one pixel.
    seed("picture", "gif-huge-screen", gif({0, 1}, 60000, 60000));
    seed("picture", "svg",
         "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
         "viewBox=\"0 0 20 10\"><rect width=\"10\" height=\"10\" fill=\"red\"/></svg>");
    // There is no width or height, so the view box is the only size this document gives.
    seed("picture", "svg-huge-view-box",
         "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 900000 900000\"/>");
    // The text stops inside a tag, so it is not well-formed XML.
    seed("picture", "svg-broken", "<?xml version=\"1.0\"?><svg><rect");
    seed("picture", "text", "not a picture");
}

// Returns 0 when every seed is written, 1 when a step throws and 2 for wrong arguments, so a
// calling script can tell them apart.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <output folder> <tests/fixtures folder>\n", argv[0]);
        return 2;
    }
    try
    {
        g_out = argv[1];
        // Deletes the whole output folder first, so seeds dropped from the generator do not
        // linger. Whatever else is in that folder goes too, so it should be one kept for seeds
        // alone.
        fs::remove_all(g_out);
        // The records and documents write the converters' keys.
        initValueTextConverters();
        // The seeders do not use each other's output, so their order is free as long as the
        // converters are initialised before them.
        messageSeeds();
        ruleRecordSeeds();
        configurationSeeds(argv[2]);
        parserSeeds();
        archiveSeeds();
        pictureSeeds();
        updateListSeeds();
    }
    catch (const std::exception& e)
    {
        // Also catches file system errors, which derive from std::exception. Seeds written before
        // the failure stay on disk until the next run clears them.
        std::fprintf(stderr, "seeds: %s\n", e.what());
        return 1;
    }
    std::printf("wrote %zu seeds into %s\n", g_written, argv[1]);
    return 0;
}
