#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/string_utf8.h"

namespace Poker
{
class CClientGameStateBase;
}

namespace Poker::gui
{
class CGameOptionsHolder;
}

namespace Poker::forms
{

// How the buy-in dialog is used: a reserved seat bought into, or money added to a taken seat.
enum class SeatCashMode : std::int32_t
{
    SitDown = 0,
    AddCash = 1,
};

// The range of amounts that came with a seat reservation and how long it holds. A range whose
// arrival time does not read counts as expired (never an exception to the caller).
struct CSeatCashRange
{
    std::int64_t minAmount = 0;
    std::int64_t maxAmount = 0;
    // 0: no range.
    std::uint32_t secondsRangeValid = 0;
    // UTC date-time text of the moment the range arrived.
    zad::base::CStringUtf8 receivedAt;

    bool isValid() const;
    // Seconds left while valid, else 0.
    std::uint32_t secondsLeft() const;
};

// Seconds since a UTC date-time text on the base clock; nothing when the text does not read.
std::optional<std::int64_t> secondsSince(const zad::base::CStringUtf8& utcText);

// What the amount rules of the buy-in dialog read of the table, the player and the rates: the
// dialog gathers it from the data model's copies, the rules only compute. Amounts are minor units
// of the table's money type unless said otherwise.
struct CSeatCashFacts
{
    SeatCashMode mode = SeatCashMode::SitDown;
    CSeatCashRange range;
    // The table's stake range (minimum and maximum buy-in).
    std::int64_t tableMin = 0;
    std::int64_t tableMax = 0;
    // The own row of the table's player list: cash (0 without a row) and entry count (0 read as 1).
    std::int64_t ownCash = 0;
    std::uint32_t entryCount = 1;
    // Seated in a running hand of a cash table with no SitDown pending (inHandException below).
    bool inRunningHand = false;
    // Balances: in the table's money type, and in the account currency.
    std::int64_t directBalance = 0;
    std::int64_t accountBalance = 0;
    // Precisions of the account and table currencies.
    std::int32_t accountPrecision = 0;
    std::int32_t tablePrecision = 0;
    // The rate from the account currency to the table's, fixed point with ratePrecision digits.
    bool rateKnown = false;
    std::int64_t rate = 100000;
    std::int64_t ratePrecision = 5;
    // The game's big blind (half the table's on fixed limit), whether the table is ante-only, the
    // pot type letter and the table's flag word.
    std::int64_t bigBlind = 0;
    bool anteOnly = false;
    std::int32_t potType = 0;
    std::uint32_t tableFlags = 0;
    // Number of intermediate buttons the skin gave.
    std::int32_t intermediateCount = 0;
};

// The amount rules of the buy-in dialog over one set of facts: lowest and highest amount, the
// usable balance with conversion, the intermediate buttons and the states of the message line.
// 64-bit results never overflow: products that may not fit are made in 128 bits.
class CSeatCashRules
{
public:
    static constexpr std::uint32_t kAllInOrFoldFlag = 0x400;
    static constexpr std::uint32_t kTimeBasedFlag = 0x200000;
    static constexpr std::int32_t kNoLimitPotType = 'U';

    explicit CSeatCashRules(const CSeatCashFacts& facts) : m_facts(facts) {}

    const CSeatCashFacts& facts() const noexcept { return m_facts; }
    // The reserved range while valid, else the table's.
    std::int64_t currentMin() const;
    std::int64_t currentMax() const;
    std::uint32_t entries() const { return m_facts.entryCount == 0 ? 1 : m_facts.entryCount; }
    bool countedInBigBlinds() const { return m_facts.bigBlind != 0 && !m_facts.anteOnly; }
    bool isAllInOrFold() const { return (m_facts.tableFlags & kAllInOrFoldFlag) != 0; }

    // The account balance converted into the table currency; nothing when no rate is known or the
    // result does not fit (a rate precision outside 0..18 gives 0).
    std::optional<std::int64_t> convertedBalance() const;
    // Whether the buy-in is paid by converting the account balance.
    bool usesConversion() const;
    std::int64_t availableBalance() const;
    std::int64_t minAmount(bool& reservedAbove) const;
    std::int64_t minAmount() const
    {
        bool reservedAbove = false;
        return minAmount(reservedAbove);
    }
    std::int64_t maxAmount(bool fallBackToRange) const;
    // A big-blind count when counted in big blinds, else an amount.
    std::int64_t intermediateAmount(std::int32_t index, bool noDedupe) const;
    // The amount an intermediate button sets.
    std::int64_t intermediateButtonAmount(std::int32_t index) const;
    // The amount shown at opening.
    std::int64_t initialAmount() const;

    // The message line: enough money, at the table limit.
    bool hasEnoughMoney() const;
    bool isAtLimit() const;
    bool isMoneyEditEnabled() const;

private:
    // entries × value − own cash, saturated.
    std::int64_t entryLimit(std::int64_t value) const;

    CSeatCashFacts m_facts;
};

// The in-hand exception: the player sits in a running hand of a cash table, the own seat is in
// the hand and not marked 0x80, and no SitDown for the table is pending.
bool inHandException(const Poker::CClientGameStateBase& state, bool sitDownPending);

// A slider position as an amount: kept at the slider's ends (and below 100 with
// `keepBelowHundred`, as the buy-in dialog does), else rounded down to hundreds.
std::int64_t sliderAmount(std::int64_t value, std::int64_t minimum, std::int64_t maximum,
                          bool keepBelowHundred);
// An amount on the 32-bit slider: clamped to its range.
std::int32_t toSliderValue(std::int64_t amount);

// A typed value in display units as an amount: nothing for a value that is not finite or does
// not fit 64 bits (never a cast).
std::optional<std::int64_t> typedAmount(double value, const std::function<std::int64_t(double)>& toAmount);

// The accept check of an amount against [lo, hi]: off by less than one shown unit snaps to the
// bound, by more fails. `isShown` tells whether a difference shows as something other than 0.
enum class RangeCheck
{
    Inside,
    Snapped,
    Outside,
};
RangeCheck checkAmountRange(std::int64_t& amount, std::int64_t lo, std::int64_t hi,
                            const std::function<bool(std::int64_t)>& isShown);

// The quick seating and auto rebuy settings as the dialog's section holds them.
struct CSeatCashSettings
{
    bool quickSeating = false;
    std::int64_t quickSeatingAmountInBb = 0;
    bool autoRebuy = false;
    std::int64_t autoRebuyMinLimitInBb = 0;
    std::int64_t autoRebuyAmountInBb = 0;
};

// A refused setting: the message key and the id of the edit that takes the focus.
struct CSettingsFailure
{
    const char* messageKey;
    std::int32_t focusId;
};

// The settings checks in their order; nothing when they pass.
std::optional<CSettingsFailure> checkSeatCashSettings(const CSeatCashSettings& settings);

// The auto rebuy values that "apply to all tables" gives the application's options. An edit
// that is disabled (an all-in-or-fold table) passes the application's current value: its
// number was never the player's, and 0 would switch auto rebuy on with empty values everywhere.
struct CAutoRebuyValues
{
    bool enabled = false;
    std::int64_t minLimitInBb = 0;
    std::int64_t amountInBb = 0;
};
CAutoRebuyValues autoRebuyForAllTables(const CSeatCashSettings& settings, bool minLimitEditEnabled,
                                       bool amountEditEnabled,
                                       const Poker::gui::CGameOptionsHolder& application);

// The auto rebuy limit and amount of an all-in-or-fold table: the lowest amount in whole big
// blinds (0 without a big blind).
std::int64_t allInOrFoldAmountInBb(std::int64_t minAmount, std::int64_t bigBlind);

// Whether the money dialogs' game line names the pot type before the game: not for Chinese
// poker (a points game, the classic 'N' as much as the open-face ones), mixed games and rummy.
bool gameLineShowsPotType(std::int32_t gameType);

// The return-cash dialog's amount: own cash above the table minimum, else 0.
std::int64_t returnableAmount(std::int64_t ownCash, std::int64_t tableMin);
// Its accept check: at most the available amount, or above it by less than one shown unit
// (snapped); false when it is above by more.
bool checkReturnAmount(std::int64_t& amount, std::int64_t available,
                       const std::function<bool(std::int64_t)>& isShown);

// Ids of the settings edits.
constexpr std::int32_t kQuickSeatingEditId = 11536;
constexpr std::int32_t kAutoRebuyMinLimitEditId = 11537;
constexpr std::int32_t kAutoRebuyAmountEditId = 11538;

}  // namespace Poker::forms
