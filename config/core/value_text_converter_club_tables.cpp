// Built-in tables of the club, account and administration converters.
// Columns: value, key, default English text.

#include <iterator>

#include "config/core/value_text_converter_tables.h"

namespace
{

// Codes count only inside their own table: here 'X' is club chips and '_' is the unknown value,
// while the transfer and feature tables below use 'X' for unknown. A shared "unknown" constant
// would therefore pick the wrong row in one of them. The letter is stored as its character code,
// so 'D' goes into the row as 68.
const CValueTextTableRow kClubMoneyTypeRows[] = {
    {'_', "cmt.unknown", "Unknown"},
    {'D', "cmt.diamonds", "Diamonds"},
    {'C', "cmt.chips", "Chips"},
    {'X', "cmt.club-chips", "Club chips"},
    {'A', "cmt.agent-chips", "Agent chips"},
};

// The first column is what the converter matches on, so a changed letter breaks the link with
// stored or received values, while a changed text alters only what is displayed by default.
const CValueTextTableRow kClubTransferDirectionRows[] = {
    {'X', "ctd.unknown", "Unknown"},
    {'A', "ctd.transfer", "Club transfer direction"},
    {'C', "ctd.claimback", "Club claimback direction"},
};

// The letters run without a gap, so the option number is the code minus 'A' plus one: 'A' gives 1
// and 'T' gives 84 - 65 + 1 = 20. 'X' is already taken by the unknown row, so the run can be
// extended by 'U', 'V' and 'W' only before it would collide.
const CValueTextTableRow kClubTransferOptionRows[] = {
    {'X', "cto.unknown", "Unknown"},
    {'A', "cto.option-01", "Club transfer option 1"},
    {'B', "cto.option-02", "Club transfer option 2"},
    {'C', "cto.option-03", "Club transfer option 3"},
    {'D', "cto.option-04", "Club transfer option 4"},
    {'E', "cto.option-05", "Club transfer option 5"},
    {'F', "cto.option-06", "Club transfer option 6"},
    {'G', "cto.option-07", "Club transfer option 7"},
    {'H', "cto.option-08", "Club transfer option 8"},
    {'I', "cto.option-09", "Club transfer option 9"},
    {'J', "cto.option-10", "Club transfer option 10"},
    {'K', "cto.option-11", "Club transfer option 11"},
    {'L', "cto.option-12", "Club transfer option 12"},
    {'M', "cto.option-13", "Club transfer option 13"},
    {'N', "cto.option-14", "Club transfer option 14"},
    {'O', "cto.option-15", "Club transfer option 15"},
    {'P', "cto.option-16", "Club transfer option 16"},
    {'Q', "cto.option-17", "Club transfer option 17"},
    {'R', "cto.option-18", "Club transfer option 18"},
    {'S', "cto.option-19", "Club transfer option 19"},
    {'T', "cto.option-20", "Club transfer option 20"},
};

// The spelling "Featureype" is repeated in the table list below and in the name given to the
// global converter. Those two strings are compared at start-up, so correcting one alone makes
// buildTables throw.
const CValueTextTableRow kPlayerFeatureypeRows[] = {
    {'X', "pft.unknown", "Unknown"},
    {'R', "pft.rabbit-hunting", "Rabbit hunting"},
};

// Keys carry a prefix for their table, here "cft." against "pft." above, which keeps the two
// "unknown" keys apart when texts are looked up by key.
const CValueTextTableRow kClubFeatureypeRows[] = {
    {'X', "cft.unknown", "Unknown"},
    {'L', "cft.level", "Club level"},
};

// The codes are lower case, and case matters because character codes are compared: 'n' is 110 but
// 'N' is 78. There is no unknown row; "none" is a real setting.
const CValueTextTableRow kBlockViolatorMethodTypeRows[] = {
    {'n', "bvmt.none", "Don't block a violator"},
    {'a', "bvmt.account", "Block a violator account"},
    {'i', "bvmt.ip", "Block a violator ip"},
};

// These values are plain numbers, not letters, grouped in blocks with gaps between them: system
// rights below 100, table rights from 1001 and tournament rights from 2001. A new right needs a
// number not yet used in the table. configureValueTextConverters has no step for this converter,
// so the document it applies leaves these texts alone.
const CValueTextTableRow kCPermissionConverterRows[] = {
    {1, "system.table.create", "Create global table"},
    {2, "system.table.create.private", "Create private table"},
    {3, "system.table.create.permanent", "Create global permanent table"},
    {4, "system.table.create.balance", "Create global balance table template"},
    {5, "system.table.create.manual", "Create global manual table template"},
    {31, "system.tournament.create", "Create global tournament"},
    {32, "system.tournament.create.private", "Create private tournament"},
    {33, "system.tournament.create.manual", "Create manual tournament"},
    {34, "system.tournament.cancel", "Cancel tournament"},
    {35, "system.tournament.update", "Update tournament info"},
    {61, "system.player.kick", "Kick player from server"},
    {62, "system.player.ban", "Ban player"},
    {63, "system.player.unban", "Unban player"},
    {91, "system.lobbychat.send", "Send message to lobby chat"},
    {92, "system.server.stop", "Stop server"},
    {93, "system.maintenance.start", "Start maintenance mode"},
    {1001, "table.show.inlist", "Make table visible in tables list"},
    {1002, "table.select", "Allow subscribe to table as observer"},
    {1003, "table.sitdown", "Allow sit down to table"},
    {1004, "table.start", "Allow start table"},
    {1005, "table.stop", "Allow stop table"},
    {1006, "table.pause", "Allow pause table"},
    {1007, "table.chat.send", "Allow send message to table chat"},
    {2001, "tournament.show.inlist", "Make tournament visible in tournaments list"},
    {2002, "tournament.register", "Allow register in tournament"},
    {2003, "tournament.unregister", "Allow unregister from tournament"},
    {2004, "tournament.pause", "Allow pause tournament"},
    {2005, "tournament.view.lobby", "Allow view tournament lobby info"},
    {2006, "tournament.select.tables", "Allow select and open tournament tables"},
};

// Numbering starts at 1, so a zero value matches no row here, unlike in the configuration file
// table below, where 0 is "None".
const CValueTextTableRow kServerRoleTypeRows[] = {
    {1, "srt.app-server", "Application server"},
    {2, "srt.table-handler", "Table handler"},
    {3, "srt.tournament-handler", "Tournament handler"},
};

// 8 has no item; 9 closes the enumeration.
const CValueTextTableRow kConfigFileTypeRows[] = {
    {0, "cf.none", "None"},
    {1, "cf.config", "Main Configuration"},
    {2, "cf.custom-options", "Custom Options"},
    {3, "cf.strings", "Translations"},
    {4, "cf.rules", "Rules"},
    {5, "cf.security", "Access rights"},
    {6, "cf.hosts", "Hosts"},
    {7, "cf.endpoints", "ReservedEndpoints"},
    {9, "cf.last", "Service Member - must not be converted!!!"},
};

// This list ties each row array to its converter by name; an array without an entry here is never
// installed. std::size takes the count from the array type, so added rows are counted without
// further edits: the server role entry gets 3. The name must equal that of a global converter
// exactly, or initValueTextConverters fails with ELogicError.
const CValueTextTable kClubTables[] = {
    {"ClubMoneyType", kClubMoneyTypeRows, std::size(kClubMoneyTypeRows)},
    {"ClubTransferDirection", kClubTransferDirectionRows, std::size(kClubTransferDirectionRows)},
    {"ClubTransferOption", kClubTransferOptionRows, std::size(kClubTransferOptionRows)},
    {"PlayerFeatureype", kPlayerFeatureypeRows, std::size(kPlayerFeatureypeRows)},
    {"ClubFeatureype", kClubFeatureypeRows, std::size(kClubFeatureypeRows)},
    {"BlockViolatorMethodType", kBlockViolatorMethodTypeRows, std::size(kBlockViolatorMethodTypeRows)},
    {"CPermissionConverter", kCPermissionConverterRows, std::size(kCPermissionConverterRows)},
    {"ServerRoleType", kServerRoleTypeRows, std::size(kServerRoleTypeRows)},
    {"ConfigFileType", kConfigFileTypeRows, std::size(kConfigFileTypeRows)},
};

}  // namespace

// The extern declaration in the included header gives this constant external linkage; a const
// object at namespace scope would otherwise be private to its source file and buildTables could
// not link to it. The group holds only pointers and a count, so the arrays behind it must have
// static lifetime, as they do.
const CValueTextTableGroup kClubValueTextTables = {kClubTables, std::size(kClubTables)};
