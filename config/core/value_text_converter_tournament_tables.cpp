// Built-in tables of the tournament and jackpot converters.
// Columns: value, key, default English text.

#include <iterator>

#include "config/core/value_text_converter_tables.h"

namespace
{

// Keys and texts can differ in wording: "ts.done" reads "Completed" and "ts.cancelled" reads
// "Canceled". Look up by key, not by the English text.
const CValueTextTableRow kTournamentStateRows[] = {
    {'A', "ts.announced", "Announced"},
    {'G', "ts.registering", "Registering"},
    {'S', "ts.seating", "Seating"},
    {'R', "ts.running", "Running"},
    {'C', "ts.cancelled", "Canceled"},
    {'D', "ts.done", "Completed"},
    {'U', "ts.unfinished", "Unfinished"},
};

// 'S' and 'G' also occur among the states above with other meanings, so a code is useless without
// its converter.
const CValueTextTableRow kTournamentTypeRows[] = {
    {'S', "tt.scheduled", "Scheduled"},
    {'G', "tt.sit-and-go", "Sit&Go"},
    {'M', "tt.manual", "Manual"},
};

// 'S' here is "Simple", a third use of that letter in these tables.
const CValueTextTableRow kTournamentPrizeDistributionRows[] = {
    {'T', "td.table", "Table"},
    {'S', "td.simple", "Simple"},
    {'W', "td.winner-takes-all", "Winner Takes All"},
    {'F', "td.fifty-fifty", "Fifty-Fifty"},
    {'D', "td.double-or-nothing", "Double or Nothing"},
};

// '_' is the value for no sharing; its place at the end has no bearing on lookups by value.
const CValueTextTableRow kSharedPrizeTypeRows[] = {
    {'E', "spt.equal", "AllEqual"},
    {'I', "spt.icm", "ICM"},
    {'_', "spt.none", "None"},
};

// Zero is a real scheme here, so it can't double as "not set".
const CValueTextTableRow kTicketSchemeRows[] = {
    {0, "ticket.fixed-number", "Fixed number of tickets"},
    {1, "ticket.percent", "Percent of players in tournament"},
    {2, "ticket.ticket-price", "Ticket price"},
};

// configureValueTextConverters has no step for this converter, so its document doesn't alter these
// tier names.
const CValueTextTableRow kCTrelloxJackpotTypeRows[] = {
    {'A', "txjt.micro", "Trellox Jackpot Micro"},
    {'B', "txjt.low", "Trellox Jackpot Low"},
    {'C', "txjt.middle", "Trellox Jackpot Middle"},
    {'D', "txjt.high", "Trellox Jackpot High"},
    {'E', "txjt.vip", "Trellox Jackpot VIP"},
};

// Rows missing from this list are never installed, and each name must equal a global converter's
// name.
const CValueTextTable kTournamentTables[] = {
    {"TournamentState", kTournamentStateRows, std::size(kTournamentStateRows)},
    {"TournamentType", kTournamentTypeRows, std::size(kTournamentTypeRows)},
    {"TournamentPrizeDistribution", kTournamentPrizeDistributionRows, std::size(kTournamentPrizeDistributionRows)},
    {"SharedPrizeType", kSharedPrizeTypeRows, std::size(kSharedPrizeTypeRows)},
    {"TicketScheme", kTicketSchemeRows, std::size(kTicketSchemeRows)},
    {"CTrelloxJackpotType", kCTrelloxJackpotTypeRows, std::size(kCTrelloxJackpotTypeRows)},
};

}  // namespace

// The header's extern declaration makes this constant visible to buildTables, which reads it as
// the fourth group.
const CValueTextTableGroup kTournamentValueTextTables = {kTournamentTables, std::size(kTournamentTables)};
