// Taking a seat and the seat's money: the seat requests, the buy-in range check, the buy-in and
// quick seating, and the results of the money dialogs.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "app/core_app_manager.h"
#include "app/reply_fields.h"
#include "base/date_time.h"
#include "base/logging/call_guarded.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/request_steps.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/seat_money_dialogs.h"
#include "table/common/table_dialog_common.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/window/table_dialog_base.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

// onBuyInRange drops a message of any other type before it reads a single field.
constexpr std::int32_t kBuyInRangeReplyType = 192;
// The one dialog result that counts as consent. The close handlers here take every other value as
// a refusal.
constexpr std::int32_t kResultOk = 1;
// The close code of a rapid table's window that gave its seat up.
constexpr std::int32_t kSeatCloseSeatGivenUp = 7;
// The cashier page that shows a player's account.
constexpr std::int32_t kPlayerCashierKind = 4;
// checkSeatMoney compares the type found for the player's currency with this value. On a match it
// skips the own-currency fallback and keeps the balance found under the table's type.
constexpr std::int32_t kNoMoneyType = '_';
// The key under which checkSeatMoney looks up the money type of a club balance in the configured
// club money table.
constexpr std::int32_t kClubMoneyLetter = 'X';
// Adding money is a SitDown of the taken seat.
constexpr std::uint32_t kSitDownRequestType = 11;

// A borrowed pointer that is null until install() runs, so the code that fetches it through
// installed() tests it before use. Nothing here deletes the object.
ISeatMoneyDialogs* g_seatMoneyDialogs = nullptr;

// Narrows a 128-bit result to 64 bits by pinning it to the nearest limit. A plain cast would wrap
// a huge product, possibly into a negative amount.
std::int64_t saturated(__int128 value)
{
    if (value > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (value < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// An amount in another currency at a rate of that precision, truncated; 0 past precision 18.
std::int64_t convertedAmount(std::int64_t amount, std::int64_t rate, std::uint32_t precision)
{
    // The bound also keeps the loop short and the divisor at 10^18 at most, so a senseless
    // precision can neither spin the loop nor overflow the divisor.
    if (precision > 18)
        return 0;
    __int128 divisor = 1;
    for (std::uint32_t i = 0; i < precision; ++i) divisor *= 10;
    // Multiplying before dividing keeps the fraction until the end, and the product of two 64-bit
    // values fits in 128 bits. For amount 1050, rate 1234 and precision 3 the product 1295700 is
    // divided by 1000, which gives 1295.
    return saturated(static_cast<__int128>(amount) * rate / divisor);
}

// A precision that a signed field sent negative arrives huge: such a rate is no rate.
bool usableRate(const Poker::cdm::CCurrencyExchangeRateInfoEx& rate)
{
    // A sent -1 arrives as 4294967295, above 2147483647, and is turned down. A precision of 19
    // still passes here, and convertedAmount then answers 0 for it.
    return rate.prec() <= static_cast<std::uint32_t>(INT32_MAX);
}

// Records a seat index outside the table twice: in the log, if its level lets errors through, and
// in an event report that is filled whatever the log level is. The caller must still leave by
// itself.
void reportBadSeat(std::uint32_t seat, std::size_t seats)
{
    logging::CLogger& logger = ITableDialogCommon::commonLogger();
    if (logger.level() <= zad::base::logging::kLevelError)
    {
        const std::string text =
            "takeSeat(): incorrect seat index " + std::to_string(seat) + ", max: " + std::to_string(seats);
        logger.log(zad::base::logging::kLevelError, text.c_str());
    }
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += "takeSeat(): incorrect seat index ";
    logging::addCrashReportField(report, "seatIdx", CStringUtf8(std::to_string(seat).c_str()));
    logging::addCrashReportField(report, "max", CStringUtf8(std::to_string(seats).c_str()));
}

}  // namespace

// Null means that no dialogs are installed. Callers must handle that case, as the buy-in path does
// by withdrawing its pending flag.
ISeatMoneyDialogs* ISeatMoneyDialogs::installed() noexcept
{
    return g_seatMoneyDialogs;
}

// Replaces whatever was installed before; null removes it. Only the address is kept, so the object
// has to outlive its use by the table windows.
void ISeatMoneyDialogs::install(ISeatMoneyDialogs* dialogs) noexcept
{
    g_seatMoneyDialogs = dialogs;
}

// Fetches the model through the game data helper on each call instead of caching it. The result is
// null while the window has no helper, and callers check for that.
Poker::cdm::CClientDataModel* ITableDialogCommon::seatDataModel() const
{
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    return helper != nullptr ? helper->dataModel() : nullptr;
}

// ---- Taking a seat ----

void ITableDialogCommon::takeSeat(std::uint32_t seat, bool ownReserved)
{
    // This class is not itself a dialog type, so the dialog side of the same window is reached by
    // a cross-cast. It gives null if the concrete window does not derive from IPokerDialog, and
    // then no request can be sent.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || helper == nullptr || model == nullptr || helper->gameState() == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::uint32_t tableId = table.m_id;
    const std::uint32_t entry = helper->playerEntryIdx();

    // No particular seat was asked for. The search is posted rather than run here, and only if the
    // player has no seat, the table has room and no reservation for it is already in flight.
    if (seat == kNoSeat)
    {
        const Poker::CClientGameStateBase& drawn = *helper->gameState();
        // The client index names the player's own seat only while it lies inside the seat list; an
        // index at or past the end means not seated. The same test recurs throughout this code.
        const bool seated = drawn.clientIdx < drawn.seats.size();
        if (!seated && drawn.numOccupiedSeats() < table.m_seats &&
            !model->isTableRequestPending(Poker::cdm::requests::kReserveSeat, tableId))
            dialog->postDeferredCall(
                [this] {
                    // The posted call runs later, outside the guard around the entry point, so it
                    // needs a guard of its own.
                    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::takeAnySeat",
                                           [this] { takeAnySeat(0); });
                },
                true);
        return;
    }

    // With ownReserved the caller vouches that the seat is the player's and reserved, so the game
    // state is not consulted. Otherwise both values are worked out from the seat below.
    bool ownSeat = ownReserved;
    bool reserved = ownReserved;
    // The application's remembered seat is no seat of the table's either when it lies outside.
    if (ownReserved && seat >= table.m_seats)
    {
        reportBadSeat(seat, table.m_seats);
        return;
    }
    if (!ownReserved)
    {
        // A freshly loaded state is preferred to the drawn one for judging the seat. If loading
        // fails, a clone of the drawn state stands in, and the shared pointer keeps either alive
        // to the end of the block.
        std::shared_ptr<Poker::CClientGameStateBase> state;
        if (!helper->loadGameState(state) || state == nullptr)
            state = helper->gameState()->clone();
        if (seat >= state->seats.size())
        {
            reportBadSeat(seat, state->seats.size());
            return;
        }
        const Poker::CClientSeat& place = state->seats[seat];
        const std::uint32_t me = model->currentPlayerId();
        // The test for a zero id keeps a player without an id from matching a seat whose id is
        // also 0.
        ownSeat = place.hasPlayer() && me != 0 && place.id == me;
        // Somebody else sits here, so the call ends with no request and chosenSeat keeps its
        // earlier value.
        if (place.hasPlayer() && !ownSeat)
            return;
        reserved = (place.flags & Poker::CBaseSeat::kReserved) != 0;
    }
    // Stored before any request goes out, because sitDownAtPendingSeat reads it much later, once
    // the buy-in has been settled.
    chosenSeat = seat;
    // A free seat is only reserved at this step. No money is involved until the seat is the
    // player's own and the buy-in range has been asked for.
    if (!ownSeat)
    {
        // Only entry 0 reserves a free seat; for any other entry the call does nothing.
        if (entry == 0)
            model->requestReserveSeat(tableId, static_cast<std::int32_t>(chosenSeat), dialog);
        return;
    }
    // The player's own seat without the reserved flag is already bought in, so there is nothing
    // left to take.
    if (!reserved)
        return;
    // A fast-fold re-entry this window asked for buys in afresh: the remembered pair is used up.
    const bool reEntry = entry != 0 && model->fastFoldReentryTableId == tableId && model->fastFoldReentryEntry == entry;
    if (reEntry)
    {
        // Clearing both halves makes the next call for the same entry miss the comparison above
        // and take the reconnect path instead of buying in again.
        model->fastFoldReentryTableId = 0;
        model->fastFoldReentryEntry = 0;
    }
    // A first sit-down or a fresh re-entry needs an amount, so the range is requested first.
    // onBuyInRange handles the answer and carries on to the buy-in dialog or to quick seating.
    if (entry == 0 || reEntry)
    {
        model->requestTableSitDownBuyInRange(tableId, entry, dialog);
        return;
    }
    // Another entry of the player takes its held seat again at once; a rapid cash table takes it
    // with the neutral conversion, the others with the one the table's first sit-down accepted.
    const bool rapidCash = (table.m_flags & kRapidTableFlag) != 0 && table.m_tour == 0;
    model->requestSeatReconnect(tableId, entry, static_cast<std::int32_t>(chosenSeat),
                                model->tables().getTablePassword(tableId), dialog, !rapidCash);
}

void ITableDialogCommon::onSeatClicked(std::uint32_t seat)
{
    // A click ends in one of three ways: it is refused with a log line, it goes to takeSeat, or it
    // asks for a login and is replayed afterwards. takeAnySeat also comes through here, so an
    // automatic choice meets the same checks.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const auto* options = dynamic_cast<const Poker::gui::ITableDialogBase*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || helper == nullptr || model == nullptr || helper->gameState() == nullptr)
        return;
    // The pointing hand the window put over a seat goes with the click unless the table's seats
    // are laid out to take it.
    const Poker::gui::CTableGraphicsDataBase* drawing = options != nullptr ? options->graphicsData() : nullptr;
    if ((drawing == nullptr || drawing->seats.empty()) && m_cursorState != 0)
    {
        m_cursorState = 0;
        if (auto* window = dynamic_cast<Poker::scl::IWindow*>(this))
            window->unsetCursor();
    }
    if (seat == kNoSeat || !helper->canSitAt(seat))
    {
        const Poker::CClientGameStateBase& drawn = *helper->gameState();
        // The seat can be kNoSeat or out of range here, hence the bound test before its entry is
        // read for the log text.
        const std::string text = "seat click " + std::to_string(seat) + " takes no seat: client seat " +
                                 std::to_string(drawn.clientIdx) + ", seated " +
                                 std::to_string(seat < drawn.seats.size() && drawn.seats[seat].hasPlayer()) +
                                 ", sit-down pending " +
                                 std::to_string(model->isTableRequestPending(kSitDownRequestType, helper->tableInfo().m_id));
        commonLogger().log(zad::base::logging::kLevelInfo, text.c_str());
        return;
    }
    if (model->loginState().isLoggedIn())
    {
        // Passing false makes takeSeat judge the seat by the game state, since a click says
        // nothing about who holds it.
        takeSeat(seat, false);
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        // Runs after takeSeat whether or not that sent a request, because takeSeat reports no
        // result. Tables without the time-based flag keep their leave method.
        if ((table.m_flags & kTimeBasedTableFlag) != 0)
            m_leaveMethod = table.m_tbtRakeSchema == kNoRakeLeaveSchema ? 'N' : 'C';
        return;
    }
    // The flag is up only while requestLogin runs and is dropped below whether or not a login was
    // started. The replayed click does not depend on it.
    m_sitDownPending = true;
    if (requestLogin())
        dialog->setPendingAction(
            [this, seat]
            {
                // The replay goes through the whole method again instead of straight to takeSeat,
                // because the seat may have been taken while the player was logging in.
                zad::base::callGuarded(commonLogger(), "ITableDialogCommon::onSeatClicked",
                                       [this, seat] { onSeatClicked(seat); });
            });
    m_sitDownPending = false;
}

void ITableDialogCommon::takeAnySeat(std::int32_t attempt)
{
    // The order of the checks matters: first wait for a game state, then stop if already seated,
    // then log in, and only then choose. The player's id is needed to recognise a held seat, so
    // choosing comes after the login.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || helper == nullptr || model == nullptr || helper->gameState() == nullptr)
        return;
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    if (drawn.tableId == 0)
    {
        // No game state yet: try again on the window's timer, which goes with the window.
        if (attempt + 1 > kTakeAnySeatTries)
            return;
        // The timer is started without an argument, so the attempt number has to be kept in a
        // member for the next try.
        m_takeAnySeatAttempt = attempt + 1;
        retryTakeAnySeatLater();
        return;
    }
    // The player may have been seated between the posting of this call and its run, or between two
    // tries.
    if (drawn.clientIdx < drawn.seats.size())
        return;
    if (!model->loginState().isLoggedIn())
    {
        if (requestLogin())
            dialog->setPendingAction(
                [this, attempt]
                {
                    // The attempt number is carried over, so a login in between does not start the
                    // count of tries afresh.
                    zad::base::callGuarded(commonLogger(), "ITableDialogCommon::takeAnySeat",
                                           [this, attempt] { takeAnySeat(attempt); });
                });
        return;
    }
    const std::uint32_t me = model->currentPlayerId();
    // A seat may already carry the player's id although the client index does not point to it.
    // That seat is tried before any free one, and an unknown id yields kNoSeat, which fails the
    // bound test below.
    const std::uint32_t held = me != 0 ? drawn.seatIndexOfPlayer(me) : kNoSeat;
    if (held < drawn.seats.size())
    {
        onSeatClicked(held);
        return;
    }
    // The lowest free index wins: with seats 0 and 1 taken and 2 and 4 free, seat 2 is clicked.
    // The search ends there even if the click is refused.
    for (std::uint32_t seat = 0; seat < drawn.seats.size(); ++seat)
    {
        if (!drawn.seats[seat].hasPlayer())
        {
            onSeatClicked(seat);
            return;
        }
    }
    // Reached only when no drawn seat is free.
    dialog->expireRefreshClock();
}

bool ITableDialogCommon::requestLogin()
{
    // Returns false if the application services are not the core manager or if the manager itself
    // declines. Callers set a pending action only on true, so a declined login leaves no replay
    // behind.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
    return app != nullptr && app->requestLogin(dialog);
}

// ---- The buy-in range and the buy-in ----

CSeatMoneyCheck ITableDialogCommon::checkSeatMoney(const CSeatBuyInRange& range) const
{
    // Without a helper or a model the check is returned as constructed, with no balance looked up.
    CSeatMoneyCheck check;
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (helper == nullptr || model == nullptr)
        return check;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const CMiniConfigValues config = model->miniConfig().values();
    // Both conditions are needed: a club table whose balances are not partitioned between clubs is
    // checked against the player's ordinary balance.
    if (table.m_isClubTable && config.UseBalancePartitioningBetweenClubs)
    {
        // The money type is stored in the result as well, because onBuyInRange formats both
        // amounts of its error text with it.
        check.moneyType = config.clubMoneyTable.entry(kClubMoneyLetter);
        const std::uint32_t club = model->clubs().getClubIdOfTable(table.m_id);
        check.available = model->clubs().getClubPlayerBalance(club, check.moneyType);
    }
    else
    {
        const std::int32_t tableType = table.m_moneyType;
        check.moneyType = tableType;
        check.available = model->playerState().getBalance(tableType);
        const std::uint32_t playerCurrency = model->getPlayerCurrencyId();
        const std::int32_t ownType = model->currencies().moneyTypeOfCurrency(playerCurrency);
        if (ownType != kNoMoneyType)
        {
            const std::int64_t ownBalance = model->playerState().getBalance(ownType);
            Poker::cdm::CCurrencyExchangeRateInfoEx rate;
            bool rateFound = false;
            // A rate is sought only when the two types differ, and one with an unusable precision
            // counts as not found.
            if (tableType != ownType)
                rateFound = model->exchangeRates().getRate(
                                playerCurrency, model->currencies().currencyIdOfMoneyType(tableType), rate) &&
                            usableRate(rate);
            // The own currency steps in when the table balance is 0, or when it is short and a
            // rate exists. Say the minimum is 100, the table balance 50 and the own balance 200 at
            // rate 15 with precision 1: 200 * 15 / 10 gives 300, which replaces the 50 rather than
            // adding to it.
            if (check.available == 0 || (check.available < range.minAmount && rateFound))
            {
                if (rateFound)
                    check.available = convertedAmount(ownBalance, rate.er(), rate.prec());
                else if (tableType == ownType)
                    check.available = ownBalance;
            }
        }
    }
    // A balance exactly equal to the minimum is enough. The maximum plays no part in this check.
    check.enough = check.available >= range.minAmount;
    return check;
}

void ITableDialogCommon::onBuyInRange(const Poker::cdm::CNotification& reply)
{
    // Turns the server's range into either an error with the seat released or the buy-in step. It
    // is the only place here that calls openSeatCashDialog.
    const Poker::CMessage* message = reply.message();
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (message == nullptr || message->type() != kBuyInRangeReplyType || dialog == nullptr ||
        model == nullptr)
        return;
    CSeatBuyInRange range;
    std::int64_t seconds = 0;
    std::int64_t returnAfter = 0;
    // Both limits are mandatory, since no amount can be offered without them. The two fields read
    // further down are optional and stay 0 when absent.
    if (!Poker::cc::readIntField(*message, "minAmount", range.minAmount) ||
        !Poker::cc::readIntField(*message, "maxAmount", range.maxAmount))
    {
        logging::CLogger& logger = commonLogger();
        if (logger.level() <= zad::base::logging::kLevelWarn)
            logger.log(zad::base::logging::kLevelWarn, "onBuyInRange(): the reply holds no buy-in range");
        return;
    }
    Poker::cc::readIntField(*message, "secondsRangeValid", seconds);
    Poker::cc::readIntField(*message, "returnAfterLeaveWithoutCalculation", returnAfter);
    // Clamping comes before the narrowing cast, which would otherwise wrap: -5 becomes 0, and
    // 5000000000 becomes 4294967295.
    range.secondsRangeValid = static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, UINT32_MAX));
    // The validity is a length in seconds, so it means something only together with the moment the
    // range arrived.
    range.receivedAt = zad::base::utcNowAsString();

    static const CStringUtf8 kLowMoneyKey("dlg.table.reserve-seat.low-money");
    // The text doubles as a switch: where the dialog has no such string, the balance is not
    // checked and the buy-in step follows at once.
    if (dialog->hasString(kLowMoneyKey))
    {
        const CSeatMoneyCheck check = checkSeatMoney(range);
        if (!check.enough)
        {
            // No dialog will follow whose closing could release the seat, so the reservation is
            // given back here.
            model->requestUnreserve(tableKey(), dialog);
            const CStringUtf8 minimum = Poker::utils::formatAmountInCurrentCurrency(
                range.minAmount, check.moneyType, true, true, false);
            const CStringUtf8 available = Poker::utils::formatAmountInCurrentCurrency(
                check.available, check.moneyType, true, true, false);
            // The views point into the two strings above, which therefore have to stay alive until
            // substituteArgs has returned.
            const std::string_view args[] = {std::string_view(minimum.c_str(), minimum.size()),
                                             std::string_view(available.c_str(), available.size())};
            const CStringUtf8 text = zad::base::substituteArgs(dialog->getString(kLowMoneyKey), args, 2);
            if (auto* form = dynamic_cast<Poker::scl::IForm*>(this))
                form->showErrorAsync(text, dialog->getString("dlg.messagebox-caption.error"), nullptr);
            return;
        }
    }
    openSeatCashDialog(range, returnAfter != 0);
}

std::int64_t ITableDialogCommon::quickSeatingAmount(std::int64_t amountInBb, std::int64_t bigBlind,
                                                    const CSeatBuyInRange& range)
{
    // The 128-bit product cannot overflow and is then pinned to 64 bits. With a range of 400 to
    // 1500 and a big blind of 20, 100 blinds make 2000 and are cut to 1500, while 10 blinds make
    // 200 and are raised to 400.
    std::int64_t amount = saturated(static_cast<__int128>(amountInBb) * bigBlind);
    if (amount < range.minAmount)
        amount = range.minAmount;
    // A negative maximum means no upper limit. The maximum is applied last, so it wins if it lies
    // below the minimum.
    if (range.maxAmount >= 0 && amount > range.maxAmount)
        amount = range.maxAmount;
    return amount;
}

void ITableDialogCommon::openSeatCashDialog(const CSeatBuyInRange& range, bool returnAfterLeave)
{
    // Chooses between adding chips to a seat already bought in, showing the buy-in dialog, and
    // quick seating without one. A pending buy-in blocks all three, so a second range cannot open
    // a second dialog.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    auto* options = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    if (m_cashDialogPending || dialog == nullptr || options == nullptr || helper == nullptr ||
        helper->gameState() == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    // A seat the player already bought in takes money, never a second sit-down: the range that
    // follows a refused add-money SitDown buys chips for a seat left without any, and asks
    // nothing of a seat that has chips.
    const bool boughtIn = drawn.clientIdx < drawn.seats.size() &&
                          (drawn.seats[drawn.clientIdx].flags & Poker::CBaseSeat::kReserved) == 0;
    // Tournament and rapid tables do not take this shortcut and go on to the buy-in below.
    if (boughtIn && table.m_tour == 0 && (table.m_flags & kRapidTableFlag) == 0)
    {
        const Poker::CClientSeat& own = drawn.seats[drawn.clientIdx];
        m_sitDownFailed = false;
        // Chips in the current bet still belong to the seat: cash 0 with bet 50 asks for nothing,
        // cash 0 with bet 0 asks for money.
        if (own.cash == 0 && own.bet == 0)
            getMoney();
        return;
    }
    // Raised before any dialog opens. It blocks further ranges and canGetMoney, and
    // onMoneyDialogClosed uses it to recognise the result, so each way out has to lower it.
    m_cashDialogPending = true;
    m_sitDownPending = true;
    // On a rapid table with a seat already drawn, the dialog means a sit-down only while that seat
    // is reserved and the entry is 0. Otherwise the flag is false and onSeatCashDialogClosed adds
    // the money to the seat.
    if ((table.m_flags & kRapidTableFlag) != 0 && drawn.clientIdx < drawn.seats.size())
        m_sitDownPending = (drawn.seats[drawn.clientIdx].flags & Poker::CBaseSeat::kReserved) != 0 &&
                           helper->playerEntryIdx() == 0;

    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    // A SitDown the server refused (onFailedReply) makes the player choose the amount again.
    if (!options->getQuickSeatingEnabled() || m_sitDownFailed)
    {
        // The refusal counts once: after this dialog, quick seating may be used again for the next
        // range. When the dialog does open, the pending flag stays up until onSeatCashDialogClosed
        // lowers it.
        m_sitDownFailed = false;
        if (dialogs == nullptr || dialogs->openSeatCash(*this, table.m_id, helper->playerEntryIdx(), range,
                                                        m_sitDownPending) == nullptr)
        {
            // Nothing to answer: the next range may try again.
            m_cashDialogPending = false;
            logging::CLogger& logger = commonLogger();
            if (logger.level() <= zad::base::logging::kLevelError)
                logger.log(zad::base::logging::kLevelError, "openSeatCashDialog(): no buy-in dialog");
        }
        return;
    }
    const std::int64_t amount =
        quickSeatingAmount(options->getQuickSeatingAmountInBb(), helper->bigBlind(), range);
    // Without a password there is nothing to ask, so the sit-down is sent within this call and
    // quickSitDown lowers both flags.
    if ((table.m_flags & kPasswordTableFlag) == 0)
    {
        quickSitDown(amount, CStringUtf8(), returnAfterLeave);
        return;
    }
    // The password cannot be asked for, so the attempt is dropped and both flags go down, which
    // lets a later range start over.
    if (dialogs == nullptr)
    {
        m_cashDialogPending = false;
        m_sitDownPending = false;
        return;
    }
    dialogs->askTablePassword(dialog, table,
                              [this, dialog, amount, returnAfterLeave](bool ok, const CStringUtf8& password)
                              {
                                  // The answer may come after the table window has closed. This
                                  // test uses only the captured pointer and must stay ahead of
                                  // everything that touches a member.
                                  if (!Poker::gui::IPokerDialog::isAlive(dialog))
                                      return;
                                  zad::base::callGuarded(commonLogger(), "ITableDialogCommon::quickSitDown",
                                                         [&]
                                                         {
                                                             if (ok)
                                                                 quickSitDown(amount, password,
                                                                              returnAfterLeave);
                                                             else
                                                             {
                                                                 // Declining the password ends the attempt. In the
                                                                 // other branch quickSitDown lowers the same two
                                                                 // flags.
                                                                 m_cashDialogPending = false;
                                                                 m_sitDownPending = false;
                                                             }
                                                         });
                              });
}

void ITableDialogCommon::quickSitDown(std::int64_t amount, const CStringUtf8& password, bool returnAfterLeave)
{
    // Does without the dialog's choice: the amount is already fixed, and the conversion terms are
    // worked out here from the rate the client holds.
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    CSeatSitDownTerms terms;
    terms.amount = amount;
    terms.password = password;
    terms.returnAfterLeave = returnAfterLeave;
    if (helper != nullptr && model != nullptr)
    {
        // The player's own currency converted into the table's, at the rate the client holds.
        const std::uint32_t playerCurrency = model->getPlayerCurrencyId();
        const std::uint32_t tableCurrency =
            model->currencies().currencyIdOfMoneyType(helper->tableInfo().m_moneyType);
        Poker::cdm::CCurrencyExchangeRateInfoEx rate;
        // Conversion needs two known, different currencies and a usable rate. If one of these
        // fails, the conversion fields keep their defaults and the sit-down is still sent.
        if (playerCurrency != 0 && tableCurrency != 0 && playerCurrency != tableCurrency &&
            model->exchangeRates().getRate(playerCurrency, tableCurrency, rate) && usableRate(rate))
        {
            terms.useConversion = true;
            terms.srcCurrencyId = playerCurrency;
            terms.exchangeRate = rate.er();
            terms.precision = rate.prec();
        }
    }
    sitDownAtPendingSeat(terms);
    // Lowered even if sitDownAtPendingSeat left early without sending, so a failed attempt does
    // not block the next range.
    m_cashDialogPending = false;
    m_sitDownPending = false;
}

void ITableDialogCommon::sitDownAtPendingSeat(const CSeatSitDownTerms& terms)
{
    // Both the quick path and the dialog path end here. The seat is not a parameter: it is the
    // chosenSeat that takeSeat stored, so takeSeat must have run for this seat first.
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (dialog == nullptr || model == nullptr)
        return;
    std::vector<std::uint32_t> commands;
    // The option codes are signed, while the request takes unsigned commands, so they are
    // converted one by one.
    for (const std::int32_t code : autoOptionCodes()) commands.push_back(static_cast<std::uint32_t>(code));
    // A club table is paid through the club the room lists it under (none known: 0).
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    const std::uint32_t paymentClubId = helper != nullptr && helper->tableInfo().m_club != 0
                                            ? model->clubs().getClubIdOfTable(tableKey())
                                            : 0;
    model->requestSitDown(tableKey(), 1, static_cast<std::int32_t>(chosenSeat), terms.amount, terms.password,
                          terms.useConversion, terms.srcCurrencyId, terms.exchangeRate, terms.precision,
                          terms.returnAfterLeave, paymentClubId, commands, dialog);
    // Once the request is out, the sit-down is no longer pending. The early return above leaves
    // the flag as it was.
    m_sitDownPending = false;
}

// ---- The money dialogs' results ----

bool ITableDialogCommon::canGetMoney() const
{
    // Tells whether chips may be added now. An open buy-in dialog answers false, so a handler of
    // that dialog's result must lower m_cashDialogPending before asking.
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    if (helper == nullptr || helper->gameState() == nullptr || m_cashDialogPending)
        return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    if (table.m_tour != 0 || drawn.clientIdx >= drawn.seats.size())
        return false;
    const bool reserved = (drawn.seats[drawn.clientIdx].flags & Poker::CBaseSeat::kReserved) != 0;
    // A reserved seat has not been bought in and takes no extra money. The exception is a rapid
    // table with a nonzero entry, where money is added although the seat is reserved.
    if (reserved && !((table.m_flags & kRapidTableFlag) != 0 && helper->playerEntryIdx() != 0))
        return false;
    // One SitDown per entry at a time: while one is in flight, adding money is refused. Without a
    // model no request can be known, and the answer is true.
    return model == nullptr ||
           !model->isTableEntryRequestPending(kSitDownRequestType, table.m_id, helper->playerEntryIdx());
}

bool ITableDialogCommon::canReturnMoney() const
{
    // Money can be taken back only at tables that carry this flag.
    constexpr std::uint32_t kReturnMoneyTableFlag = 0x400;
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    if (helper == nullptr || helper->gameState() == nullptr || m_returnCashDialogOpen)
        return false;
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    if ((helper->tableInfo().m_flags & kReturnMoneyTableFlag) == 0 || drawn.clientIdx >= drawn.seats.size())
        return false;
    // The seat must be bought in, not merely reserved, and the drawn state must belong to no
    // tournament.
    return (drawn.seats[drawn.clientIdx].flags & Poker::CBaseSeat::kReserved) == 0 && drawn.tournId == 0;
}

void ITableDialogCommon::onMoneyDialogClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result)
{
    // Sorts a closed dialog by two signs together: the flag this window raised when it opened one,
    // and whether the installed dialogs recognise it as that kind. A dialog that matches neither
    // is ignored.
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    if (dialogs == nullptr || dialog == nullptr)
        return;
    auto* window = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    Poker::cdm::CClientDataModel* model = seatDataModel();
    // The warnings go over the closing dialog while it is a live form, else over the window.
    auto warn = [&](const char* key)
    {
        Poker::scl::IForm* over =
            Poker::gui::IPokerDialog::isAlive(dialog) ? dynamic_cast<Poker::scl::IForm*>(dialog) : nullptr;
        if (over == nullptr)
            over = dynamic_cast<Poker::scl::IForm*>(this);
        if (over != nullptr && window != nullptr)
            over->showWarning(window->getString(key), window->getCaptionText());
    };
    CSeatCashChoice choice;
    // The choice is read here only to recognise the dialog. onSeatCashDialogClosed reads it again
    // for its values.
    if (m_cashDialogPending && dialogs->seatCashChoice(dialog, choice))
    {
        onSeatCashDialogClosed(dialog, result);
        return;
    }
    std::int64_t returned = 0;
    if (m_returnCashDialogOpen && dialogs->returnCashAmount(dialog, returned))
    {
        // Must come before canReturnMoney, which answers false while this flag is up.
        m_returnCashDialogOpen = false;
        const bool allowed = canReturnMoney();
        // The permission is checked again on closing, since the seat may have changed while the
        // dialog was open. A confirmed amount of 0 sends nothing and shows no warning.
        if (allowed && result == kResultOk && returned > 0 && model != nullptr)
            model->requestTableMoneyReturn(model->currentPlayerId(), tableKey(), returned, window);
        else if (!allowed && result == kResultOk)
            warn("error-message.table.maynot-return-money");
    }
}

void ITableDialogCommon::onSeatCashDialogClosed(Poker::gui::IPokerDialog* dialog, std::int32_t result)
{
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    auto* window = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    auto* options = dynamic_cast<Poker::gui::ITableDialogBase*>(this);
    Poker::gui::CGameDataHelperBase* helper = options != nullptr ? options->gameData() : nullptr;
    Poker::cdm::CClientDataModel* model = seatDataModel();
    CSeatCashChoice choice;
    if (dialogs == nullptr || window == nullptr || helper == nullptr || model == nullptr ||
        !dialogs->seatCashChoice(dialog, choice))
        return;
    // Lowered before anything else, because canGetMoney further down refuses while it is up and
    // the confirmed money would then never be added.
    m_cashDialogPending = false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool rapid = (table.m_flags & kRapidTableFlag) != 0;

    if (table.m_club != 0 && result == kResultOk)
    {
        // A nonzero union id marks the club as part of a union, which changes who is exempt from
        // confirmation.
        const bool unionClub = helper->clubUnionInfo().m_id != 0;
        // Outside a union the table's creator is exempt. Inside one the creator is exempt only
        // without the 0x10000 flag, and a club manager always is. So a creator who is no manager,
        // at a union table with that flag, still waits for a confirmation if the table needs one.
        const bool exempt = (!unionClub && helper->isTableCreator()) ||
                            (unionClub && (table.m_flags & 0x10000) == 0 && helper->isTableCreator()) ||
                            (unionClub && helper->isClubManagerTable(false));
        m_clubConfirmNeeded = table.m_needClubOwnerConfirm && !exempt;
        m_clubCheckDone = true;
        // The table waits for its owner or for its players: the pause message says which.
        const Poker::CTableInfo record = model->tables().getTableInfo(table.m_id);
        if (m_clubConfirmNeeded || (!record.m_doneAutoResumeByNumPlayers && !record.m_doneManualResume))
            options->updatePauseInfo();
    }
    // Called on both confirmed paths below and on no cancelled one, so a cancelled dialog leaves
    // the earlier rebuy settings alone.
    auto storeAutoRebuy = [&]
    { options->setAmounts(choice.autoRebuy, choice.autoRebuyMinLimitInBb, choice.autoRebuyAmountInBb); };

    // openSeatCashDialog set this flag to tell the two meanings of the dialog apart: raised, the
    // amount buys the seat; lowered, it tops up a seat already taken.
    if (m_sitDownPending)
    {
        if (result != kResultOk)
        {
            // Cancelling the buy-in gives the reserved seat back. A rapid table's window also
            // closes, with the code that marks the seat as given up.
            model->requestUnreserve(table.m_id, window);
            if (rapid)
                window->postClose(kSeatCloseSeatGivenUp);
            m_sitDownPending = false;
            return;
        }
        CSeatSitDownTerms terms;
        terms.amount = choice.amount;
        terms.useConversion = choice.useConversion;
        terms.srcCurrencyId = choice.srcCurrencyId;
        terms.exchangeRate = choice.exchangeRate;
        terms.precision = choice.precision;
        if ((table.m_flags & kPasswordTableFlag) == 0)
        {
            sitDownAtPendingSeat(terms);
        }
        else
        {
            dialogs->askTablePassword(window, table,
                                      [this, window, terms](bool ok, const CStringUtf8& password) mutable
                                      {
                                          // The liveness test comes before anything uses the
                                          // window, which may have closed while the password was
                                          // being typed.
                                          if (!ok || !Poker::gui::IPokerDialog::isAlive(window))
                                              return;
                                          // The lambda holds its own copy of the terms, and it is
                                          // mutable so that the password can be written into that
                                          // copy.
                                          terms.password = password;
                                          zad::base::callGuarded(commonLogger(),
                                                                 "ITableDialogCommon::sitDown",
                                                                 [&] { sitDownAtPendingSeat(terms); });
                                      });
        }
        // Does not wait for the password: at a protected table the settings may be stored before
        // the answer comes.
        storeAutoRebuy();
        return;
    }
    const Poker::CClientGameStateBase* drawn = helper->gameState().get();
    if (result == kResultOk)
    {
        // canGetMoney is true only for a client index inside the seat list, which is what makes
        // the seat access further down valid.
        if (canGetMoney() && drawn != nullptr)
        {
            model->requestAddSeatCash(table.m_id, helper->playerEntryIdx(),
                                      static_cast<std::int32_t>(drawn->clientIdx), choice.amount, window,
                                      choice.useConversion, choice.srcCurrencyId, choice.exchangeRate,
                                      choice.precision);
            // Until the money shows on the seat the low-stack check opens no second dialog for
            // the shortage this one answered.
            const Poker::CClientSeat& own = drawn->seats[drawn->clientIdx];
            // Only a seat with neither cash nor bet waits for the money; a top-up of a seat that
            // still has chips leaves the flag false.
            m_seatCashAwaited = own.cash == 0 && own.bet == 0;
            m_seatCashDialogClosed = true;
        }
        else
        {
            Poker::scl::IForm* over = Poker::gui::IPokerDialog::isAlive(dialog)
                                          ? dynamic_cast<Poker::scl::IForm*>(dialog)
                                          : nullptr;
            if (over == nullptr)
                over = dynamic_cast<Poker::scl::IForm*>(this);
            if (over != nullptr)
                over->showWarning(window->getString("error-message.table.maynot-get-money-out"),
                                  window->getCaptionText());
        }
        // Runs after the warning too: the rebuy settings are kept even when the money itself could
        // not be added.
        storeAutoRebuy();
        return;
    }
    // A top-up was declined on a rapid table. A seat with no cash and no bet cannot play on, so
    // the window closes; with cash or a bet left it stays open.
    if (rapid && drawn != nullptr && drawn->clientIdx < drawn->seats.size())
    {
        const Poker::CClientSeat& own = drawn->seats[drawn->clientIdx];
        if (own.cash == 0 && own.bet == 0)
            window->postClose(kSeatCloseSeatGivenUp);
    }
}

// ---- The balance label and the cashier ----

void ITableDialogCommon::updateBalanceLabel()
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    Poker::cdm::CClientDataModel* model = seatDataModel();
    Poker::scl::IWindow* label = windowOf(m_lblUserBalance.get());
    if (dialog == nullptr || helper == nullptr || model == nullptr || label == nullptr || !label->isValid())
        return;
    // The label shows the balance in the table's own money type, unconverted. It can therefore
    // read 0 while checkSeatMoney still finds enough in the player's currency.
    const std::int32_t moneyType = helper->tableInfo().m_moneyType;
    const CStringUtf8 balance = Poker::utils::formatAmountInCurrentCurrency(
        model->playerState().getBalance(moneyType), moneyType, true, true, false);
    label->setText(zad::base::strFormat(dialog->getString("dlg.table.lbl-user-balance"), balance));
}

void ITableDialogCommon::openPlayerCashier(std::uint32_t seat)
{
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(this);
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    ISeatMoneyDialogs* dialogs = ISeatMoneyDialogs::installed();
    if (dialog == nullptr || helper == nullptr || dialogs == nullptr || helper->gameState() == nullptr)
        return;
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    // The list may be shorter than the index that was asked for, so the index is tested before the
    // name is read from the seat.
    if (seat >= drawn.seats.size())
        return;
    dialogs->openCashier(dialog, kPlayerCashierKind, drawn.seats[seat].nk);
}

// ---- The table window's entry points ----

template <typename B>
void CTableDialogCommonImpl<B>::takeSeat(std::uint32_t seatIndex, std::int32_t flag)
{
    // The guard keeps an exception from leaving the window's entry point. The qualified name is
    // needed because this method hides the base's takeSeat, and an unqualified call would come
    // back here. Any nonzero flag becomes ownReserved.
    zad::base::callGuarded(commonLogger(), "CTableDialogCommonImpl::takeSeat",
                           [&] { ITableDialogCommon::takeSeat(seatIndex, flag != 0); });
}

template <typename B>
void CTableDialogCommonImpl<B>::retryTakeAnySeatLater()
{
    // The explicit this-> postpones the name lookup until B is known. The attempt number travels
    // in m_takeAnySeatAttempt, not with the timer.
    this->startTableTimer(kTakeAnySeatTimer, kTakeAnySeatRetryMs, false);
}

// The bodies of these template members live in this source file, so they have to be instantiated
// here for other units to link against them.
#define ZAD_TABLE_COMMON_SEAT(B)                                                    \
    template void CTableDialogCommonImpl<B>::takeSeat(std::uint32_t, std::int32_t); \
    template void CTableDialogCommonImpl<B>::retryTakeAnySeatLater();

// Each window base in use needs its own line; a new one left out would fail at link time.
ZAD_TABLE_COMMON_SEAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_SEAT(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_SEAT

}  // namespace Poker::forms
