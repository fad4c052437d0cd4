#pragma once

#include <cstdint>

namespace Poker::forms
{

// The amounts of a betting decision as the game state gives them for the client's seat. All
// come from the server and are trusted for nothing: the stake arithmetic below keeps every
// result in range whatever they hold (negative, a maximum below the minimum, the 64-bit ends).
struct CStakeLimits
{
    std::int64_t callFunds = 0;      // what the client adds to call
    std::int64_t minRaiseFunds = 0;  // smallest addition for a raise
    std::int64_t maxRaiseFunds = 0;  // largest addition
    std::int64_t stepFunds = 0;      // smallest addition for a bet
    std::int64_t money = 0;          // the seat's stack
    std::int64_t bet = 0;            // chips the seat put in this round
    std::int64_t maxSeatBet = 0;     // the largest bet of any occupied seat
    std::int64_t potAfterCall = 0;   // desk pot, every seat's bet and the client's call
    bool betAvailable = false;
    bool raiseAvailable = false;
    char potType = 0;  // 'P' pot limit, 'U' no limit, anything else fixed limit

    // The smallest addition allowed: minRaiseFunds when raise is offered, else stepFunds.
    std::int64_t minimum() const noexcept { return raiseAvailable ? minRaiseFunds : stepFunds; }
    // The first slider position's addition: stepFunds when bet is offered, else minRaiseFunds.
    std::int64_t sliderBase() const noexcept { return betAvailable ? stepFunds : minRaiseFunds; }
    // The pot the fractions and presets work on: maxRaiseFunds - callFunds at pot-limit tables,
    // potAfterCall otherwise.
    std::int64_t pot() const noexcept;
};

// What the slider's step is made of.
struct CSliderStepSource
{
    std::int64_t smallBlind = 0;  // the game parameters'
    std::int64_t bigBlind = 0;
    std::int64_t smallBet = 0;             // lower limit stake, used by stud and telesina games
    bool tournament = false;               // non-zero tournament id
    std::int64_t levelSmallBlind = 0;      // the current level's blinds at tournament tables
    std::int64_t levelBigBlind = 0;
    char gameType = 0;
    char anteType = 0;
    bool stepEqualsBigBlind = false;  // option "RatesSliderWheelStepEqualBB"
};

// The double as a 64-bit integer truncated toward zero: NaN gives 0, values beyond the range
// give its end.
std::int64_t truncToInt64(double value) noexcept;

// The slider's step. `forPrepare` is the range set-up's variant: at tournament tables a small
// blind of 0 or less counts as 1 and a big blind of 0 or less as twice the small blind.
std::int64_t sliderStep(const CSliderStepSource& source, bool forPrepare);

// Number of slider positions from `minimum` to maxRaiseFunds by `step`: 10 for a step of 0 or
// less, else one per whole step plus one for a remainder; always within [1, INT32_MAX].
std::int32_t sliderPositionCount(std::int64_t maxRaiseFunds, std::int64_t minimum, std::int64_t step);

// Chips beyond the seat's bet for a slider position (1 is the first): the base plus a step per
// further position, capped at the seat's money, then at maxRaiseFunds.
std::int64_t sliderPositionToAmount(const CStakeLimits& limits, std::int64_t step, std::int32_t position);

// The slider position for an addition between the additions `lo` and `hi` of the slider's ends
// `sliderMin` and `sliderMax`: the first position when `add` is below `lo` or the range is empty,
// otherwise linear, truncated; never beyond [sliderMin, sliderMax].
std::int32_t sliderPositionForAddition(std::int64_t add, std::int64_t lo, std::int64_t hi, std::int32_t sliderMin,
                                       std::int32_t sliderMax);

// The bet-to total for a fraction of the pot: the largest seat bet plus the pot times the
// fraction, raised to the seat's bet plus the minimum, lowered to the seat's bet plus its money.
std::int64_t potFractionTotal(const CStakeLimits& limits, double fraction);

// A typed value in big blinds as minor units (2.5 at a big blind of 200 is 500), rounded.
std::int64_t bigBlindsToAmount(double value, std::int64_t bigBlind);

}  // namespace Poker::forms

namespace Poker::forms
{

// What a bet preset button of a kind (Poker::gui::ChangeCashType) gives: the chips it adds beyond
// the seat's bet, already raised to the minimum and lowered to the seat's money, and whether it
// may be pressed. `known` is false for none and for a kind outside its phase: the button keeps
// what it had.
struct CPresetAmount
{
    bool known = false;
    std::int64_t amount = 0;
    bool enabled = false;
};

// `bigBlind` is the game parameters' big blind (the level's at tournament tables); `multiple` and
// `percent` the button's own settings (any values the settings store holds).
CPresetAmount presetAmount(std::int32_t kind, bool postFlop, const CStakeLimits& limits, std::int64_t bigBlind,
                           double multiple, std::uint32_t percent);

}  // namespace Poker::forms
