// Built-in tables of the money converters.
// Columns: value, key, default English text.

#include <iterator>

#include "config/core/value_text_converter_tables.h"

namespace
{

// The "Money N" texts stand in until the currency list replaces the items.
const CValueTextTableRow kMoneyTypeRows[] = {
    {'_', "mt.unknown", "Unknown"},
    {'T', "mt.tour", "Tournament"},
    {'R', "mt.money-01", "Money 1"},
    {'f', "mt.money-02", "Money 2"},
    {'g', "mt.money-03", "Money 3"},
    {'h', "mt.money-04", "Money 4"},
    {'i', "mt.money-05", "Money 5"},
    {'j', "mt.money-06", "Money 6"},
    {'k', "mt.money-07", "Money 7"},
    {'l', "mt.money-08", "Money 8"},
    {'m', "mt.money-09", "Money 9"},
    {'n', "mt.money-10", "Money 10"},
    {'o', "mt.money-11", "Money 11"},
    {'q', "mt.money-12", "Money 12"},
    {'s', "mt.money-13", "Money 13"},
    {'u', "mt.money-14", "Money 14"},
    {'v', "mt.money-15", "Money 15"},
    {'w', "mt.money-16", "Money 16"},
    {'P', "mt.money-17", "Money 17"},
    {'A', "mt.money-18", "Money 18"},
    {'B', "mt.money-19", "Money 19"},
    {'C', "mt.money-20", "Money 20"},
    {'D', "mt.money-21", "Money 21"},
    {'E', "mt.money-22", "Money 22"},
    {'x', "mt.money-23", "Money 23"},
    {'y', "mt.money-24", "Money 24"},
    {'z', "mt.money-25", "Money 25"},
    {'1', "mt.money-26", "Money 26"},
    {'2', "mt.money-27", "Money 27"},
    {'3', "mt.money-28", "Money 28"},
    {'4', "mt.money-29", "Money 29"},
    {'5', "mt.money-30", "Money 30"},
    {'6', "mt.money-31", "Money 31"},
    {'7', "mt.money-32", "Money 32"},
};

// Six keys occur twice, with a letter and with a number: by key the later (numbered) item
// wins, by value both are found. The keys are spelled as the server spells them.
const CValueTextTableRow kMoneyTransactionTypeRows[] = {
    {'_', "mtt.unknown", "Unknown"},
    {'T', "mtt.to-table", "To Table"},
    {'F', "mtt.from-table", "From Table"},
    {'H', "mtt.unclaimed-money", "Unclaimed money"},
    {'I', "mtt.internal-deposit", "Internal Deposit"},
    {'J', "mtt.internal-deposit-rev", "Return Internal Deposit"},
    {'D', "mtt.deposit", "Deposit"},
    {605, "mtt.deposit", "Deposit"},
    {'W', "mtt.withdrawal", "Withdrawal"},
    {'B', "mtt.tournament-bye-in", "Tournament Buy In"},
    {584, "mtt.tournament-rebye-fee", "Tournament Rebuy Fee"},
    {586, "mtt.tournament-addon-fee", "Tournament Addon Fee"},
    {'C', "mtt.tournament-bye-in-rev", "Return tournament Buy In"},
    {'E', "mtt.tournament-entry-fee", "Tournament Entry Fee"},
    {606, "mtt.tournament-entry-fee", "Tournament Entry Fee"},
    {614, "mtt.pended-tournament-prize", "Pended Tournament Prize"},
    {'G', "mtt.tournament-entry-fee-rev", "Return tournament Entry Fee"},
    {'R', "mtt.tournament-rebuy", "Tournament Rebuy"},
    {'1', "mtt.tournament-rebuy-rev", "Refund Tournament Rebuy"},
    {'P', "mtt.tournament-prize", "Tournament Prize"},
    {'A', "mtt.affiliate-payment", "Affiliate Payment"},
    {'M', "mtt.to-player", "To Player"},
    {604, "mtt.to-player", "To Player"},
    {'O', "mtt.from-player", "From Player"},
    {'K', "mtt.rake", "Rake"},
    {'U', "mtt.convert-out", "Convert Out"},
    {'N', "mtt.convert-in", "Convert In"},
    {'V', "mtt.convert-rake", "Convert Rake"},
    {'Z', "mtt.jackpot", "Jackpot"},
    {'X', "mtt.crash-recovery-refund", "Crash Recovery Refund"},
    {611, "mtt.crash-recovery-refund", "Crash Recovery Refund"},
    {'Q', "mtt.jackpot-room-fee", "Jackpot Room Fee"},
    {'2', "mtt.custom", "Custom In"},
    {607, "mtt.custom", "Custom In"},
    {'3', "mtt.custom-rev", "Custom Out"},
    {608, "mtt.custom-rev", "Custom Out"},
    {520, "mtt.ticket-to-money", "Ticket to Money"},
    {521, "mtt.ticket-to-money-rev", "Return Ticket to Money"},
    {530, "mtt.affiliate-benefit", "Affiliate Benefit"},
    {531, "mtt.affiliate-benefit-rev", "Return Affiliate Benefit"},
    {540, "mtt.player-rakeback", "Player Rakeback"},
    {541, "mtt.player-rakeback-rev", "Return Player Rakeback"},
    {550, "mtt.system-adjustment", "System Adjustment"},
    {551, "mtt.system-adjustment-rev", "Return System Adjustment"},
    {602, "mtt.declined-from-player", "Declined From Player"},
    {603, "mtt.declined-withdrawal", "Declined Withdrawal"},
    {590, "mtt.tournament-bounty-knockout-deposit", "Bounty Knockout Deposit"},
    {591, "mtt.tournament-bounty-knockout-deposit-return", "Return Bounty Knockout Deposit"},
    {593, "mtt.bnty-prize-from-casino", "Bounty Prize From Casino"},
    {592, "mtt.bnty-knockout-prize-to-winner", "Knockout Prize To Winner"},
    {594, "mtt.bnty-bounty-prize-to-winner", "Bounty Prize To Winner"},
    {595, "mtt.bnty-bounty-pro-prize-to-winner", "Bounty PRO Prize To Winner"},
    {'5', "mtt.insurance-commission", "Insurance fee from player"},
    {'6', "mtt.insurance-payment", "Insurance payment to player"},
    {'\\', "mtt.tournament-player-entry-fee", "Tournament Player Entry Fee"},
    {']', "mtt.tournament-player-entry-fee-rev", "Return Tournament Player Entry Fee"},
    {670, "mtt.tournament-token-prize", "Tournament Token Prize"},
};

// The two tables reuse letters with different meanings, such as 'T' for Tournament and for To
// Table, which works because each converter gets its own list. Transaction values mix characters
// and numbers in one integer column: '1' is stored as 49, the character codes stay below 100 and
// the numbers start at 520, so they don't collide. The '_' row of MoneyType matches the value that
// CCurrencyCache returns when it finds no currency. buildTables copies rows one by one without
// merging, so 'D' and 605 both become items although they share a key.
const CValueTextTable kMoneyTables[] = {
    {"MoneyType", kMoneyTypeRows, std::size(kMoneyTypeRows)},
    {"MoneyTransactionType", kMoneyTransactionTypeRows, std::size(kMoneyTransactionTypeRows)},
};

}  // namespace

// This group is third in the order of buildTables, after the game and action tables. Its two
// tables are treated differently later: MoneyTransactionType is the first step of
// configureValueTextConverters, while MoneyType has no step there and depends on the currency list
// for its real texts. A further money table needs an entry in the list above and a global
// converter of the same name that is also in valueTextConverters; without the converter, start-up
// ends in an ELogicError. The count is taken from the list, so this line stays as it is.
const CValueTextTableGroup kMoneyValueTextTables = {kMoneyTables, std::size(kMoneyTables)};
