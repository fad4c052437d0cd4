#pragma once

#include <cstdint>
#include <functional>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfoPermanent;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::forms
{

class ITableDialogCommon;

// The buy-in range the server allows at a table, as its reply gave it, with the UTC time text
// of its arrival. A negative maximum is no upper limit.
struct CSeatBuyInRange
{
    std::int64_t minAmount = 0;
    std::int64_t maxAmount = -1;
    std::uint32_t secondsRangeValid = 0;
    zad::base::CStringUtf8 receivedAt;
};

// The money the player can bring to a table: the amount available, in which money type it is
// counted, and whether it reaches the minimum.
struct CSeatMoneyCheck
{
    std::int64_t available = 0;
    std::int32_t moneyType = '_';
    bool enough = true;
};

// What a SitDown for the pending seat carries besides the seat: the amount, the table password
// (empty when none) and the currency conversion accepted. The neutral conversion is the
// default.
struct CSeatSitDownTerms
{
    std::int64_t amount = 0;
    zad::base::CStringUtf8 password;
    bool useConversion = false;
    std::uint32_t srcCurrencyId = 0;
    std::int64_t exchangeRate = 100000;
    std::uint32_t precision = 5;
    bool returnAfterLeave = false;
};

// What a closed buy-in (or add-money) dialog leaves for the table window: the amount, the
// conversion it accepted and the player's auto-rebuy choice.
struct CSeatCashChoice
{
    std::int64_t amount = 0;
    bool useConversion = false;
    std::uint32_t srcCurrencyId = 0;
    std::int64_t exchangeRate = 100000;
    std::uint32_t precision = 5;
    bool autoRebuy = false;
    std::int64_t autoRebuyMinLimitInBb = 0;
    std::int64_t autoRebuyAmountInBb = 0;
};

// The money dialogs of a table window's seat: the buy-in (or add-money) dialog, the return-cash
// dialog, the table password question and the cashier page. The program installs its dialogs at
// start-up; tests install stand-ins. The dialogs register with the table window as their holder,
// so that their close reaches the window's unregisterPokerDialog. GUI thread.
class ISeatMoneyDialogs
{
public:
    using PasswordDone = std::function<void(bool ok, const zad::base::CStringUtf8& password)>;

    virtual ~ISeatMoneyDialogs() = default;

    // The buy-in dialog of the pending seat (sitDown) or the add-money dialog of the taken seat,
    // made, registered with the window and shown; null when none could be made.
    virtual Poker::gui::IPokerDialog* openSeatCash(ITableDialogCommon& window, std::uint32_t tableId,
                                                   std::uint32_t playerEntryIdx, const CSeatBuyInRange& range,
                                                   bool sitDown) = 0;
    // True when the dialog is a buy-in (add-money) dialog; its choice then.
    virtual bool seatCashChoice(Poker::gui::IPokerDialog* dialog, CSeatCashChoice& choice) = 0;
    // True when the dialog is a return-cash dialog; the amount it took then.
    virtual bool returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount) = 0;
    // The table password over the window; `done` runs once, with false when the player cancels.
    virtual void askTablePassword(Poker::gui::IPokerDialog* parent, const Poker::CTableInfoPermanent& table,
                                  PasswordDone done) = 0;
    // The single cashier page of that kind with its parameter (a player's nick), shown.
    virtual void openCashier(Poker::gui::IPokerDialog* parent, std::int32_t kind,
                             const zad::base::CStringUtf8& parameter) = 0;

    // The return-cash dialog of the taken seat, made, registered with the window and shown; null
    // when none could be made (and for dialogs that have none).
    virtual Poker::gui::IPokerDialog* openReturnCash(ITableDialogCommon& window, std::uint32_t tableId)
    {
        (void)window;
        (void)tableId;
        return nullptr;
    }

    // The dialogs installed for every table window; null until the program installs them.
    static ISeatMoneyDialogs* installed() noexcept;
    static void install(ISeatMoneyDialogs* dialogs) noexcept;
};

}  // namespace Poker::forms
