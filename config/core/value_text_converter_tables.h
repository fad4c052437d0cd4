#pragma once

#include <cstddef>
#include <cstdint>

// The built-in tables of the value-text converters: plain rows that initValueTextConverters
// turns into items (format "%1") and installs, one table per converter, in the listed order.
// The rows live in value_text_converter_*_tables.cpp, grouped by subject.

struct CValueTextTableRow
{
    std::int32_t value;  // a one-letter code is held as its character code
    const char* key;
    const char* text;
};

struct CValueTextTable
{
    const char* converterName;
    const CValueTextTableRow* rows;
    std::size_t count;
};

struct CValueTextTableGroup
{
    const CValueTextTable* tables;
    std::size_t count;
};

// Games and table rules: GameType, PotType, GameSpeed, CRunItTwiceMode and the Chinese poker rows
// and naturals.
extern const CValueTextTableGroup kGameValueTextTables;
// PlayerAction and AnimationType.
extern const CValueTextTableGroup kActionValueTextTables;
// MoneyType and MoneyTransactionType.
extern const CValueTextTableGroup kMoneyValueTextTables;
// Tournament states, types, prize kinds, ticket schemes and jackpot tiers.
extern const CValueTextTableGroup kTournamentValueTextTables;
// Clubs, player features, violator blocking, permissions, server roles and configuration files.
extern const CValueTextTableGroup kClubValueTextTables;
