#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "table/panels/stake/stake_math.h"

namespace Poker
{
class CCurrencyInfo;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CBetPresets;
}

namespace Poker::forms
{

// What the stake controls and the bet preset buttons read of the table they serve: the limits of
// the client's decision, the blinds, the phase of the hand, the player's presets and the table's
// money texts. The table window gives it from its game data and options; tests give states of
// their own. GUI thread.
class IStakeSource
{
public:
    virtual ~IStakeSource();

    virtual CStakeLimits stakeLimits() const = 0;
    // The game parameters' big blind at cash tables, the level's at tournament tables.
    virtual std::int64_t stakeBigBlind() const = 0;
    // More board cards than the game deals before the flop.
    virtual bool isPostFlop() const = 0;
    // Dealer-ante games and game type 'K' caption a big-blind preset as an ante.
    virtual bool isAnteGame() const = 0;
    virtual const Poker::gui::CBetPresets& betPresets() const = 0;
    // The amount (minor units of the table money) in the player's display currency.
    virtual zad::base::CStringUtf8 formatPresetAmount(std::int64_t amount) const = 0;

    // ---- What the amount edit and the slider need besides. ----
    virtual CSliderStepSource sliderStepSource() const = 0;
    // Amounts are typed and shown in big blinds.
    virtual bool amountsInBigBlinds() const = 0;
    virtual bool isTournament() const = 0;
    // A typed value in the player's display currency as minor units of the table money (the
    // caller rounds).
    virtual double displayToTableMoney(double value) const = 0;
    // The bet-to total as the edit shows it (plain, no grouping) and as the bet button's caption.
    virtual zad::base::CStringUtf8 editAmountText(std::int64_t total) const = 0;
    virtual zad::base::CStringUtf8 captionAmountText(std::int64_t total) const = 0;
    // The display format of the table's money type ("%1" for an unknown one): "$%1", "%1 EUR".
    virtual zad::base::CStringUtf8 moneyFormat() const = 0;
    // The currency of the table money: at cash tables the edit takes and shows amounts the way
    // the player's display currency writes them, with the data model's display currency (the
    // table currency itself without a model).
    virtual Poker::CCurrencyInfo tableCurrency() const = 0;
    virtual const Poker::cdm::CClientDataModel* dataModel() const = 0;
    // The game and betting round of the state the limits come from.
    virtual std::uint32_t gameId() const = 0;
    virtual std::uint32_t roundNumber() const = 0;
};

}  // namespace Poker::forms
