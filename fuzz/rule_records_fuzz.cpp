// The rule records of the client configuration: a record chosen by the input reads the rest
// as its element. What it reads must write a text that reads back into a record writing the
// same text.
//
// Input: one byte choosing the record, then the XML text of its element.

#include <cstdint>
#include <string>

#include "base/exception.h"
#include "base/xml/xml_document.h"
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
#include "config/mixed_games_config.h"
#include "config/table_cash_config.h"
#include "config/table_cash_table_config.h"
#include "config/core/value_text_converters.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/rule_records.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlDocument;
using zad::base::xml::CXmlWriter;

namespace
{

// The record writes between the start and end tags, so its attributes and children land inside the
// named element. Formatting is off, so no indentation gets into the texts that roundTrip compares.
template <class Record>
std::string written(Record& record, const char* element)
{
    CXmlWriter writer;
    writer.setFormatting(false, ' ', 0);
    writer.writeStartElement(element);
    record.write(writer);
    writer.writeEndElement();
    return zad::fuzz::str(writer.text());
}

// Compares the record's first written text with its second, never with the input. The input may
// differ harmlessly, in spacing for example, so only text the record itself wrote is a fair
// reference.
template <class Record>
void roundTrip(const char* element, const std::string& text)
{
    Record record;
    try
    {
        // The document lives only inside this block, while the record is written after it ends. A
        // record therefore has to own what it reads and keep no pointer into the document.
        CXmlDocument document;
        document.parse(text.data(), text.size());
        record.configure(document.root());
    }
    catch (const zad::base::EException&)
    {
        // Only EException counts as a refusal. Any other exception leaves the target and ends the
        // run.
        return;  // refused: the configuration reports it
    }
    const std::string first = written(record, element);
    Record back;
    try
    {
        // The second read goes into a fresh record, so nothing left over from the first can hide a
        // value that was not written.
        CXmlDocument document;
        document.parse(first.data(), first.size());
        back.configure(document.root());
    }
    catch (const zad::base::EException& e)
    {
        zad::fuzz::finding("a rule record refuses what it wrote", std::string(e.what()) + "\n" + first);
    }
    const std::string second = written(back, element);
    if (second != first)
        zad::fuzz::finding("a rule record read back writes another text", first + "\n--- read back ---\n" + second);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    // Has to run before the first input, because records turn enum values into converter keys and
    // back.
    initValueTextConverters();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Poker;
    zad::fuzz::CInputReader input(data, size);
    // The remainder keeps every byte value usable: with 15 records, byte 17 picks record 2, the
    // same as byte 2.
    const std::size_t choice = input.byte() % zad::fuzz::kRuleRecordCount;
    const char* element = zad::fuzz::kRuleRecordElements[choice];
    const std::string text = input.restText();
    // The case numbers are indexes into kRuleRecordElements, and the seed generator's arrays
    // follow the same order. An element added to the list without a case here would fall to
    // default and test nothing.
    switch (choice)
    {
        case 0: roundTrip<CClubMoneyTableConfig>(element, text); break;
        case 1: roundTrip<CClubTransferOptionsConfig>(element, text); break;
        case 2: roundTrip<CClubTableAutoResumeConfig>(element, text); break;
        case 3: roundTrip<CTableCashConfig>(element, text); break;
        case 4: roundTrip<CTableCashTableConfig>(element, text); break;
        case 5: roundTrip<CChineseTableCashConfig>(element, text); break;
        case 6: roundTrip<CChineseTableCashTableConfig>(element, text); break;
        case 7: roundTrip<CAllinOrFoldTableCashConfig>(element, text); break;
        case 8: roundTrip<CMixedGamesConfig>(element, text); break;
        case 9: roundTrip<CInsuranceOdds>(element, text); break;
        case 10: roundTrip<CInsurancePlayersConfig>(element, text); break;
        case 11: roundTrip<CInsuranceSliderStepsConfig>(element, text); break;
        case 12: roundTrip<CClientAddMoneyLimistConfig>(element, text); break;
        case 13: roundTrip<CCustomOptionsConfig>(element, text); break;
        case 14: roundTrip<CFixedRakeConfig>(element, text); break;
        default: break;
    }
    return 0;
}
