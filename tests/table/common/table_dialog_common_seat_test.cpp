// Taking a seat and the seat's money at the table window common class: the seat requests at the
// scripted room, the buy-in range check, quick seating, the money dialogs' results (with stand-in
// dialogs) and the take-any-seat retries on the window's timer.

#include <gtest/gtest.h>

#include "datamodel/player_state.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/logging/crash_reporter.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/club_info.h"
#include "protocol/records/currency_exchange_rate_info.h"
#include "protocol/records/currency_info.h"
#include "scl/window.h"
#include "table/common/seat_money_dialogs.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"

#include <QCursor>
#include "tests/support/captured_log.h"
#include "tests/support/captured_reports.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_window.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_seat_test
{

namespace
{

using namespace commontest;
using Poker::forms::CSeatBuyInRange;
using Poker::forms::CSeatCashChoice;
using Poker::forms::ISeatMoneyDialogs;
using Poker::forms::ITableDialogCommon;

// The player id that the fixture logs in with. A drawn seat with this id is the player's own, and
// any other id is someone else's.
constexpr std::uint32_t kMe = 1001;
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// The money dialogs as stand-ins: each answers the result and amount the test chose. The
// dialogs are tokens the window never looks into.
class StandInDialogs : public ISeatMoneyDialogs
{
public:
    // The arguments of one opening, kept by value so that a test can check them after onBuyInRange
    // has returned.
    struct Opened
    {
        std::uint32_t table;
        std::uint32_t entry;
        CSeatBuyInRange range;
        bool sitDown;
    };
    // There is one installed object at a time. A test that creates its own beside the fixture's
    // replaces it, and its destructor leaves null installed rather than putting the fixture's
    // back, so such tests work with their local object alone.
    StandInDialogs() { install(this); }
    ~StandInDialogs() override { install(nullptr); }

    // The address of a private int acts as the dialog. It is good for comparing and nothing else,
    // and the two members keep the buy-in and the return dialog apart.
    Poker::gui::IPokerDialog* buyIn() { return reinterpret_cast<Poker::gui::IPokerDialog*>(&m_buyInToken); }
    Poker::gui::IPokerDialog* returnCash()
    {
        return reinterpret_cast<Poker::gui::IPokerDialog*>(&m_returnToken);
    }

    // The opening is recorded and the call returns without waiting. A test ends the dialog later
    // through unregisterPokerDialog with the same token.
    Poker::gui::IPokerDialog* openSeatCash(ITableDialogCommon&, std::uint32_t tableId, std::uint32_t entry,
                                           const CSeatBuyInRange& range, bool sitDown) override
    {
        opened.push_back({tableId, entry, range, sitDown});
        return buyIn();
    }
    // A dialog other than the buy-in is refused and the output stays untouched. The choice is read
    // at closing time, so it can be set after the dialog has opened.
    bool seatCashChoice(Poker::gui::IPokerDialog* dialog, CSeatCashChoice& out) override
    {
        if (dialog != buyIn())
            return false;
        out = choice;
        return true;
    }
    bool returnCashAmount(Poker::gui::IPokerDialog* dialog, std::int64_t& amount) override
    {
        if (dialog != returnCash())
            return false;
        amount = returned;
        return true;
    }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfoPermanent&,
                          PasswordDone done) override
    {
        // The question is counted before the answer runs, and the answer runs inside this call.
        // Whatever the window does with the password is therefore finished when onBuyInRange
        // returns.
        ++passwordQuestions;
        done(passwordOk, CStringUtf8(password.c_str()));
    }
    // Kind and parameter are joined into one text, so a call with kind 4 for player42 is kept as
    // "4 player42".
    void openCashier(Poker::gui::IPokerDialog*, std::int32_t kind, const CStringUtf8& parameter) override
    {
        cashiers.push_back(std::to_string(kind) + " " + parameter.c_str());
    }

    std::vector<Opened> opened;
    CSeatCashChoice choice;
    std::int64_t returned = 0;
    // False stands for a password question that was not answered with OK. The callback still runs
    // in that case, with the password text beside the false.
    bool passwordOk = true;
    std::string password = "hunter2";
    int passwordQuestions = 0;
    std::vector<std::string> cashiers;

private:
    int m_buyInToken = 0;
    int m_returnToken = 0;
};

// The test window with the seat texts of the skin (or without the low-money text) and a login
// that the test answers.
template <typename End>
class SeatWindow : public CommonTestWindow<End>
{
public:
    using Base = CommonTestWindow<End>;
    SeatWindow(Poker::cdm::CClientDataModel* model, const Poker::CTableInfo& info,
               Poker::gui::CPokerDialogsHolder* holder, CommonWindowOptions options, bool lowMoneyText)
        : Base(model, info, holder, std::move(options))
    {
        // The texts are added after the base constructor has finished. During that constructor a
        // virtual call still reaches the base's getSkinStrings, so these entries matter only for
        // later lookups.
        auto add = [this](const char* key, const char* text) { m_strings.bundle.addEntry(key, text); };
        add("dlg.messagebox-caption.error", "Error");
        add("error-message.table.maynot-get-money-out", "You may not add money now.");
        add("error-message.table.maynot-return-money", "You may not take money back now.");
        add("dlg.table.lbl-user-balance", "Balance: %1");
        // Without this entry the window has no text for the low-money message. Tests use that to
        // switch off the refusal and reach the dialog with no money at all.
        if (lowMoneyText)
            add("dlg.table.reserve-seat.low-money", "The buy-in is at least %1; you have %2.");
    }
    CStringBundleHolder& getSkinStrings() const override { return m_strings; }
    // No login takes place here. The call is counted and reports whether a login could be started;
    // the test then sets the login state and runs the pending action itself.
    bool requestLogin() override
    {
        ++logins;
        return loginStarts;
    }
    // The drawn state: `seats` seats, the given players (id, flags, cash) and the client's seat.
    void draw(
        std::uint32_t seats,
        const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::int64_t>>& players,
        std::uint32_t clientIdx = 255, std::uint32_t tableId = 0)
    {
        // Flags and chips are given separately, so a reserved seat that still has chips can be
        // drawn too. Seats that are not listed stay as the state's constructor leaves them, and
        // the tests treat them as free.
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        for (const auto& [seat, id, flags, cash] : players)
        {
            state->seats[seat].id = id;
            state->seats[seat].flags = flags;
            state->seats[seat].cash = cash;
            // The name is built from the id, so the player 42 appears as "player42". The cashier
            // test relies on this form.
            state->seats[seat].nk = CStringUtf8(("player" + std::to_string(id)).c_str());
        }
        state->clientIdx = clientIdx;
        // A table id of 0 means the window's own key; any other value is put into the state as it
        // is.
        state->tableId = tableId == 0 ? this->tableKey() : tableId;
        helper()->setGameState(state);
    }
    void drawNothingYet()
    {
        // The state has the right number of seats but neither a table id nor players set, unlike
        // the one draw makes. The any-seat tests use it for a table whose first real state is
        // still to come.
        auto state = std::make_shared<Poker::CClientGameState>(this->helper()->tableInfo().m_seats);
        helper()->setGameState(state);
    }
    Poker::gui::CGameDataHelperBase* helper() { return Poker::gui::ITableDialogBase::gameData(); }
    using ITableDialogCommon::checkSeatMoney;
    using ITableDialogCommon::takeSeat;
    using ITableDialogCommon::updateBalanceLabel;

    int logins = 0;
    bool loginStarts = true;

private:
    // The getter is const but hands out a reference that can be changed, so the member has to be
    // mutable.
    mutable CStringBundleHolder m_strings;
};

std::unique_ptr<Poker::cdm::CNotification> buyInRangeReply(std::int64_t minAmount, std::int64_t maxAmount,
                                                           bool returnAfter = false, std::int32_t type = 192)
{
    auto notification = std::make_unique<Poker::cdm::CNotification>(1);
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, type);
    // The range fields are filled in for type 192 alone. A message of another type is passed on as
    // the factory made it, which lets a test check that the window ignores it.
    if (type == 192)
    {
        message->valueHolder<long long>("minAmount").setValue(minAmount);
        message->valueHolder<long long>("maxAmount").setValue(maxAmount);
        message->valueHolder<unsigned int>("secondsRangeValid").setValue(30);
        message->valueHolder<bool>("returnAfterLeaveWithoutCalculation").setValue(returnAfter);
    }
    notification->setMessage(std::move(message));
    return notification;
}

// ---- Quick seating amounts ----

TEST(SeatQuickAmount, TheQuickSeatingAmountIsClampedIntoTheRange)
{
    const struct
    {
        std::int64_t inBb;
        std::int64_t bigBlind;
        std::int64_t min;
        // A negative upper limit, whether -1 or -5, means that there is none. The lower limit
        // applies in every row.
        std::int64_t max;
        std::int64_t expected;
    } cases[] = {
        {40, 200, 50 * 200, 100 * 200, 50 * 200},    // below the minimum: raised
        {150, 200, 50 * 200, 100 * 200, 100 * 200},  // above the maximum: lowered
        {150, 200, 50 * 200, -1, 150 * 200},         // no upper limit
        {70, 200, 50 * 200, 100 * 200, 70 * 200},    // inside
        {kInt64Max, 200, 0, -1, kInt64Max},          // the product saturates
        {-kInt64Max, 200, 100, -1, 100},             // a negative product meets the minimum
        {10, 200, 0, -5, 2000},                      // a negative maximum is no limit
    };
    for (const auto& c : cases)
    {
        CSeatBuyInRange range;
        range.minAmount = c.min;
        range.maxAmount = c.max;
        // The wish is multiplied by the big blind and then clamped: 40 * 200 = 8000 rises to
        // 10000, and 150 * 200 = 30000 falls to 20000. The product must saturate instead of
        // wrapping, or the huge wish could turn negative and end at the minimum.
        EXPECT_EQ(ITableDialogCommon::quickSeatingAmount(c.inBb, c.bigBlind, range), c.expected)
            << c.inBb << " bb of " << c.bigBlind << " into " << c.min << ".." << c.max;
    }
}

// ---- The window without a room: checks, dialogs, timers ----

template <typename End>
class SeatWindowTest : public CommonWindowTest<End>
{
protected:
    using Window = SeatWindow<End>;
    void SetUp() override
    {
        // Most tests here are about what happens after the login, and a seat click while logged
        // out would ask for the login first. The login tests switch this off again.
        this->model.loginState().setLoggedIn(true);
        this->model.playerState().setPlayerId(kMe);
        Poker::CCurrencyInfo dollar;
        // Two keys lead to a currency: the id, used for the player's own currency and for rates,
        // and the letter, used for balances and the table's money type. Dollar is 1 and 'R', euro
        // is 3 and 'E'.
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setIsoCode("USD");
        dollar.setFlags(Poker::CCurrencyInfo::kActive);
        Poker::CCurrencyInfo euro;
        euro.setId(3);
        euro.setMt('E');
        euro.setIsoCode("EUR");
        euro.setFlags(Poker::CCurrencyInfo::kActive);
        this->model.currencies().updateCurrency(dollar);
        this->model.currencies().updateCurrency(euro);
    }
    std::unique_ptr<Window> window(Poker::CTableInfo info, bool lowMoneyText = true,
                                   CommonWindowOptions options = {})
    {
        // The table record goes into the model before the window is built, so the window and the
        // model start from the same table.
        this->model.tables().setTablePermanent(info.m_id, info);
        auto made =
            std::make_unique<Window>(&this->model, info, &this->holder, std::move(options), lowMoneyText);
        // Animation is switched off before the window is shown, so that the tests do not depend on
        // its timing.
        made->setAnimation(false);
        zad::test::openHost(*made, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        // One turn of the event loop lets the work posted by the opening run before a test draws
        // its own state.
        QCoreApplication::processEvents();
        return made;
    }
    // The player's own currency (0: none) and balances.
    void account(std::uint32_t currency, std::int64_t dollars, std::int64_t euros)
    {
        // The current account record is read, changed in one field and written back, so its other
        // fields survive. The balances are separate values by money letter.
        Poker::cdm::CUserAccountInfo info = this->model.playerState().getAccountInfo();
        info.preferedCurrencyId = currency;
        this->model.playerState().setAccountInfo(info);
        this->model.playerState().setBalance('R', dollars);
        this->model.playerState().setBalance('E', euros);
    }
    // The rate goes from euro to dollar as an integer with a count of decimals: 125000 with
    // precision 5 is 1.25, so 4000 in euros count as 5000 in dollars.
    void rate(std::int64_t er, std::uint32_t precision)
    {
        Poker::CCurrencyExchangeRateInfo record;
        record.setCf(3);
        record.setCt(1);
        record.setMtf('E');
        record.setMtt('R');
        record.setEr(er);
        record.setPrec(precision);
        this->model.exchangeRates().setRate(record);
    }
    static Poker::CTableInfo dollarTable(std::uint32_t id, std::uint32_t flags = 0)
    {
        Poker::CTableInfo info = commonTable(id);
        info.m_moneyType = 'R';
        // The big blind is 200 at these tables, so a wish of 40 bb is 8000. The range limits in
        // the quick seating tests are written as multiples of it.
        info.m_blinds = {100, 200};
        info.m_flags = flags;
        return info;
    }

    // Being a member of the derived fixture, the object is installed for each test and removed
    // before the base fixture's model and holder are destroyed.
    StandInDialogs dialogs;
};
TYPED_TEST_SUITE(SeatWindowTest, BothEnds, EndNames);

TYPED_TEST(SeatWindowTest, TheBuyInRangeCheckCountsTheMoneyThePlayerCanBring)
{
    const std::int64_t big = kInt64Max / 2;
    const struct
    {
        const char* name;
        // The player's own currency decides whether a conversion is tried. With 0 there is none,
        // and with 1 it is already the table's currency, so in both cases the dollar balance alone
        // counts.
        std::uint32_t currency;  // the player's own (3 euro, 1 dollar, 0 none)
        std::int64_t dollars;
        std::int64_t euros;
        std::int64_t er;  // euro to dollar; 0: no rate held
        std::uint32_t precision;
        std::int64_t min;
        // The larger amount is reported even when it is still too low: 3000 euros at 1.25 give
        // 3750, which beats the 1000 dollars but not the minimum of 4000. The amount is a
        // converted balance, not the sum of both.
        std::int64_t available;
        bool enough;
    } cases[] = {
        // Before any rate is held.
        {"low, no rate", 3, 1000, 9000, 0, 5, 4000, 1000, false},
        {"none at all, no rate", 3, 0, 9000, 0, 5, 4000, 0, false},
        {"enough", 0, 5000, 0, 0, 5, 4000, 5000, true},
        {"equal to the minimum", 0, 4000, 0, 0, 5, 4000, 4000, true},
        {"none in dollars, euros at 1.25", 3, 0, 4000, 125000, 5, 4000, 5000, true},
        {"low in dollars, euros at 1.25", 3, 1000, 3000, 125000, 5, 4000, 3750, false},
        {"the own currency is the table's", 1, 3000, 9000, 125000, 5, 4000, 3000, false},
        {"precision 19", 3, 0, 4000, 125000, 19, 1, 0, false},
        {"precision 18", 3, 0, 4000, 1000000000000000000, 18, 4000, 4000, true},
        {"negative precision: no rate", 3, 100, 4000, 125000, 0xFFFFFFFFu, 4000, 100, false},
        {"saturated conversion", 3, 0, big, kInt64Max, 0, kInt64Max, kInt64Max, true},
        {"a minimum of 0", 0, 0, 0, 0, 5, 0, 0, true},
        {"a negative minimum", 0, 0, 0, 0, 5, -5, 0, true},
    };
    // One window serves every row, because the check reads balances and rates from the model at
    // each call.
    auto window = this->window(this->dollarTable(501));
    for (const auto& c : cases)
    {
        this->account(c.currency, c.dollars, c.euros);
        // A rate of 0 does not remove a rate set by an earlier row; it only skips the call. The
        // rows that need no rate at all therefore have to stay before the first one with a rate.
        if (c.er != 0)
            this->rate(c.er, c.precision);
        CSeatBuyInRange range;
        range.minAmount = c.min;
        const Poker::forms::CSeatMoneyCheck check = window->checkSeatMoney(range);
        EXPECT_EQ(check.available, c.available) << c.name;
        // The comparison includes equality, so 4000 against a minimum of 4000 is enough. With
        // precision 19 the divisor would be 10 to the 19th, which does not fit into 64 signed
        // bits, and nothing is converted; with 18 it still fits.
        EXPECT_EQ(check.enough, c.enough) << c.name;
        EXPECT_EQ(check.moneyType, 'R') << c.name;
    }
}

TYPED_TEST(SeatWindowTest, AtAClubTableWithBalancesPerClubTheClubBalanceCounts)
{
    zad::base::xml::CXmlDocument document;
    document.parse(
        "<mini-config><property-bool name='UseBalancePartitioningBetweenClubs' value='true'/>"
        "<custom-options/><rate-table><rate-item level='1' amount-from='0' name='Bronze'/></rate-table>"
        "</mini-config>");
    // The setting has to be loaded before the check is made, because it decides that the club's
    // balance counts in place of the player's general one.
    this->model.miniConfig().load(document.root());
    Poker::CTableInfo info = this->dollarTable(590);
    info.m_isClubTable = true;
    info.m_club = 77;
    // The club money type of letter 'X' in the default table is 'B'.
    Poker::CClubInfo club;
    club.m_id = 77;
    // Both the club's 'R' balance and the player's own are far above the minimum. A result of 3500
    // can therefore come only from the club's 'B' balance.
    club.m_playerBalanceList = {{'B', 3500}, {'R', 900000}};
    this->model.clubs().updateClub(club);
    this->model.clubs().setTableClub(590, 77);
    this->account(0, 900000, 0);
    auto window = this->window(info);
    CSeatBuyInRange range;
    range.minAmount = 4000;
    Poker::forms::CSeatMoneyCheck check = window->checkSeatMoney(range);
    EXPECT_EQ(check.moneyType, 'B');
    EXPECT_EQ(check.available, 3500);
    EXPECT_FALSE(check.enough);
    // The limit is lowered to exactly the club balance, so the same 3500 that was too little
    // before is now enough.
    range.minAmount = 3500;
    check = window->checkSeatMoney(range);
    EXPECT_TRUE(check.enough);
}

TYPED_TEST(SeatWindowTest, TooLittleMoneyGivesTheSeatUpAndSaysHowMuchIsNeeded)
{
    auto window = this->window(this->dollarTable(502));
    window->draw(6, {{2, kMe, 0x80, 0}});
    // The 1234 lie below the range's minimum of 4000, and the low-money text is present. Both
    // together are needed for the refusal.
    this->account(0, 1234, 0);
    window->onBuyInRange(*buyInRangeReply(4000, 8000));
    ASSERT_EQ(window->boxes.size(), 1u);
    // The expected amounts are formatted by the same function that the program uses, so the test
    // pins which amount goes into %1 and %2 and not how money is written.
    const std::string minimum =
        Poker::utils::formatAmountInCurrentCurrency(4000, 'R', true, true, false).c_str();
    const std::string available =
        Poker::utils::formatAmountInCurrentCurrency(1234, 'R', true, true, false).c_str();
    EXPECT_EQ(window->boxes[0],
              "3 | Error | The buy-in is at least " + minimum + "; you have " + available + ".");
    EXPECT_TRUE(this->dialogs.opened.empty());
    // The flag must stay false, because a pending dialog makes the window ignore the next range,
    // and no dialog is open that could clear it.
    EXPECT_FALSE(window->m_cashDialogPending);
}

TYPED_TEST(SeatWindowTest, EnoughMoneyOrNoLowMoneyTextOpensTheBuyIn)
{
    // The second row has no money but also no low-money text. With nothing to tell the player the
    // window goes on to the dialog, so an absent text switches the refusal off.
    const struct
    {
        const char* name;
        bool lowMoneyText;
        std::int64_t dollars;
    } cases[] = {{"enough", true, 5000}, {"no text, no money", false, 0}};
    std::uint32_t id = 503;
    for (const auto& c : cases)
    {
        // Each row gets a fresh object with an empty list, installed over the fixture's one. It is
        // declared before the window and so outlives it.
        StandInDialogs dialogs;
        auto window = this->window(this->dollarTable(id++), c.lowMoneyText);
        window->draw(6, {{2, kMe, 0x80, 0}});
        window->chosenSeat = 2;
        this->account(0, c.dollars, 0);
        window->onBuyInRange(*buyInRangeReply(4000, 8000));
        EXPECT_TRUE(window->boxes.empty()) << c.name;
        ASSERT_EQ(dialogs.opened.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.opened[0].range.minAmount, 4000) << c.name;
        EXPECT_EQ(dialogs.opened[0].range.maxAmount, 8000) << c.name;
        EXPECT_EQ(dialogs.opened[0].range.secondsRangeValid, 30u) << c.name;
        // The receipt time changes from run to run, so only the length of its text is compared.
        EXPECT_EQ(dialogs.opened[0].range.receivedAt.size(), 19u) << c.name;
        EXPECT_TRUE(dialogs.opened[0].sitDown) << c.name;
        EXPECT_TRUE(window->m_cashDialogPending) << c.name;
        // A second range while the dialog is open is ignored; a reply of another type does nothing.
        window->onBuyInRange(*buyInRangeReply(4000, 8000));
        window->onBuyInRange(*buyInRangeReply(0, 0, false, 191));
        // The count is still 1: the repeated range was stopped by the pending flag, and the
        // message of type 191 was not taken for a range.
        EXPECT_EQ(dialogs.opened.size(), 1u) << c.name;
    }
}

TYPED_TEST(SeatWindowTest, QuickSeatingSitsDownWithoutTheDialogUnlessASitDownWasRefused)
{
    auto window = this->window(this->dollarTable(510));
    window->draw(6, {{2, kMe, 0x80, 0}});
    window->chosenSeat = 2;
    this->account(0, 100000, 0);
    window->setQuickSeatingEnabled(true);
    window->setQuickSeatingAmountInBb(40);
    // The wish of 40 bb is below the 50 bb minimum and is raised to it, so the seat can be taken
    // without asking. The dialog flags stay clear because nothing is left to wait for.
    window->onBuyInRange(*buyInRangeReply(50 * 200, 100 * 200));
    EXPECT_TRUE(this->dialogs.opened.empty());
    EXPECT_FALSE(window->m_cashDialogPending);
    EXPECT_FALSE(window->m_sitDownPending);
    // Refused once: the dialog, and the flag clears as it opens.
    window->m_sitDownFailed = true;
    window->onBuyInRange(*buyInRangeReply(50 * 200, 100 * 200));
    // The same range now opens the dialog although quick seating is still on. Without this the
    // same automatic amount could be refused again and again.
    ASSERT_EQ(this->dialogs.opened.size(), 1u);
    EXPECT_FALSE(window->m_sitDownFailed);
    EXPECT_TRUE(window->m_cashDialogPending);
}

TYPED_TEST(SeatWindowTest, QuickSeatingAtAPasswordTableAsksThePasswordFirst)
{
    for (const bool ok : {true, false})
    {
        // The answer has to be chosen before the range arrives, since the question is asked and
        // answered inside onBuyInRange.
        StandInDialogs dialogs;
        dialogs.passwordOk = ok;
        auto window = this->window(this->dollarTable(ok ? 511 : 512, 0x1));
        window->draw(6, {{2, kMe, 0x80, 0}});
        window->chosenSeat = 2;
        this->account(0, 100000, 0);
        window->setQuickSeatingEnabled(true);
        // 60 * 200 = 12000 lies inside the range of 10000 to 20000, so the amount needs no
        // clamping and the password is the only thing still open.
        window->setQuickSeatingAmountInBb(60);
        window->onBuyInRange(*buyInRangeReply(50 * 200, 100 * 200));
        EXPECT_EQ(dialogs.passwordQuestions, 1);
        EXPECT_TRUE(dialogs.opened.empty());
        // Whether the password is given or declined, no buy-in dialog follows and none is left
        // pending, so a later range can be handled afresh.
        EXPECT_FALSE(window->m_cashDialogPending) << ok;
    }
}

TYPED_TEST(SeatWindowTest, TheBuyInDialogsResultsAreHandledAsTheModeSays)
{
    const struct
    {
        const char* name;
        std::uint32_t flags;  // table flags
        // This mode and the result together select the handling. The same OK takes a new seat in
        // one mode and adds money to an existing one in the other.
        bool sitDown;         // the dialog takes a new seat
        std::int32_t result;
        bool seated;  // the client sits, bought in
        std::int64_t ownCash;
        bool closes;   // the window closes later with 7
        bool warning;  // "maynot-get-money-out"
        bool rebuyStored;
    } cases[] = {
        {"sit down, ok", 0, true, 1, false, 0, false, false, true},
        {"sit down, cancel", 0, true, 2, false, 0, false, false, false},
        {"sit down, cancel, rapid", 0x100, true, 2, false, 0, true, false, false},
        {"add money, ok", 0, false, 1, true, 500, false, false, true},
        {"add money, ok, not seated", 0, false, 1, false, 0, false, true, true},
        {"add money, cancel, rapid, no chips", 0x100, false, 2, true, 0, true, false, false},
        {"add money, cancel, rapid, chips", 0x100, false, 2, true, 500, false, false, false},
    };
    // The automatic top-up the dialog chose is clamped to the player's balance: enough for 90 bb.
    this->model.playerState().setBalance('R', 1000000);
    std::uint32_t id = 520;
    for (const auto& c : cases)
    {
        auto window = this->window(this->dollarTable(id++, c.flags));
        // A seated client needs both a seat with flags 0 and its index as the client's seat. The
        // other drawing has just a reserved seat and no client index, which is why adding money
        // there ends in the warning.
        if (c.seated)
            window->draw(6, {{2, kMe, 0, c.ownCash}}, 2);
        else
            window->draw(6, {{2, kMe, 0x80, 0}});
        window->chosenSeat = 2;
        // The two flags are what an open dialog leaves behind in the window. Setting them by hand
        // lets each row start at the closing of the dialog.
        window->m_cashDialogPending = true;
        window->m_sitDownPending = c.sitDown;
        this->dialogs.choice.amount = 4200;
        this->dialogs.choice.autoRebuy = true;
        this->dialogs.choice.autoRebuyMinLimitInBb = 30;
        this->dialogs.choice.autoRebuyAmountInBb = 90;
        // The automatic top-up is cleared first, so the values read at the end can only come from
        // this dialog's choice.
        window->setAmounts(false, 0, 0);
        window->unregisterPokerDialog(this->dialogs.buyIn(), "/seat_cash", c.result);
        EXPECT_FALSE(window->m_cashDialogPending) << c.name;
        // The condition looks at cancelled rows alone: a cancel must drop the pending sit-down.
        // After an OK the flag may have either value here.
        EXPECT_FALSE(window->m_sitDownPending && c.result != 1) << c.name;
        // The close is posted and not done inside the call, so the window becomes invalid only
        // after the event loop has turned.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        // At a rapid table a cancel closes the window when the player has no chips on the seat,
        // also when adding money. With 500 chips left the player can go on, and the window stays.
        EXPECT_EQ(!window->isValid(), c.closes) << c.name;
        EXPECT_EQ(window->boxes.size(), c.warning ? 1u : 0u) << c.name;
        if (c.warning && !window->boxes.empty())
        {
            EXPECT_NE(window->boxes[0].find("You may not add money now."), std::string::npos)
                << window->boxes[0];
        }
        // An OK stores the top-up choice even when the money itself is turned down with a warning;
        // a cancel stores nothing. 90 bb are 18000, well inside the balance of 1000000.
        EXPECT_EQ(window->getAutoRebuyEnabled(), c.rebuyStored) << c.name;
        EXPECT_EQ(window->getAutoRebuyAmountInBb(), c.rebuyStored ? 90 : 0) << c.name;
    }
}

TYPED_TEST(SeatWindowTest, AClubBuyInRefreshesThePauseMessageUnlessTheTableResumedOnItsOwn)
{
    // The message is refreshed after an OK if the owner has to confirm or the table was not
    // resumed by hand. The third row meets neither condition, and the last one fails on its
    // result.
    const struct
    {
        const char* name;
        bool ownerConfirms;  // the table needs its owner's confirmation
        bool resumed;        // the table resumed by hand
        std::int32_t result;
        bool refreshed;
    } cases[] = {
        {"the owner confirms", true, true, 1, true},
        {"not resumed yet", false, false, 1, true},
        {"resumed", false, true, 1, false},
        {"cancelled", true, false, 2, false},
    };
    std::uint32_t id = 560;
    for (const auto& c : cases)
    {
        Poker::CTableInfo info = this->dollarTable(id++);
        info.m_club = 77;
        info.m_needClubOwnerConfirm = c.ownerConfirms;
        auto window = this->window(info);
        // The table state is read, changed in one flag and written back, so the rest of the record
        // is kept. It has to be stored before the dialog closes, because that is when it counts.
        Poker::CTableInfoState state = this->model.tables().getTableState(info.m_id);
        state.m_doneManualResume = c.resumed;
        this->model.tables().setTableState(info.m_id, state);
        window->draw(6, {{2, kMe, 0x80, 0}});
        // The held state is copied before the pause type is set, and the copy is installed as a
        // new state. That way the window takes notice of the pause and has a label to show for it.
        auto paused = std::make_shared<Poker::CClientGameState>(
            static_cast<const Poker::CClientGameState&>(*window->helper()->gameState()));
        paused->tablePauseType = 'P';
        window->helper()->setGameState(paused);
        Poker::scl::IWindow* label =
            window->pauseStatic() != nullptr ? window->pauseStatic()->staticWindow() : nullptr;
        ASSERT_TRUE(label != nullptr && label->isValid()) << c.name;
        // A known text is put into the label, so any refresh can be seen as a change, whatever the
        // real pause message says.
        label->setText("before");
        window->chosenSeat = 2;
        window->m_cashDialogPending = true;
        window->m_sitDownPending = true;
        window->unregisterPokerDialog(this->dialogs.buyIn(), "/seat_cash", c.result);
        EXPECT_EQ(label->text() != CStringUtf8("before"), c.refreshed) << c.name << ": " << label->text().c_str();
        // The need for a confirmation is noted only by a completed buy-in. The cancelled row has
        // an owner who confirms and still leaves the flag false.
        EXPECT_EQ(window->m_clubConfirmNeeded, c.ownerConfirms && c.result == 1) << c.name;
    }
}

TYPED_TEST(SeatWindowTest, AReturnCashDialogOnlyClearsItsFlagOrWarns)
{
    auto window = this->window(this->dollarTable(540, 0x400));
    window->draw(6, {{2, kMe, 0, 900}}, 2);
    window->m_returnCashDialogOpen = true;
    this->dialogs.returned = 300;
    // OK at a table with the flag 0x400 is accepted, so the dialog flag clears and no box appears.
    window->unregisterPokerDialog(this->dialogs.returnCash(), "/seat_return_cash", 1);
    EXPECT_FALSE(window->m_returnCashDialogOpen);
    EXPECT_TRUE(window->boxes.empty());
    // Not allowed any more (the table lost its flag): OK warns.
    auto other = this->window(this->dollarTable(541, 0));
    other->draw(6, {{2, kMe, 0, 900}}, 2);
    other->m_returnCashDialogOpen = true;
    other->unregisterPokerDialog(this->dialogs.returnCash(), "/seat_return_cash", 1);
    // The second table differs only in lacking that flag. The permission is thus checked when the
    // dialog closes, not just when it opens.
    ASSERT_EQ(other->boxes.size(), 1u);
    EXPECT_NE(other->boxes[0].find("You may not take money back now."), std::string::npos) << other->boxes[0];
}

TYPED_TEST(SeatWindowTest, ASeatClickWhileLoggedOutLogsInFirstAndRepeatsItself)
{
    this->model.loginState().setLoggedIn(false);
    auto window = this->window(this->dollarTable(550, ITableDialogCommon::kTimeBasedTableFlag));
    window->draw(6, {});
    window->onSeatClicked(3);
    EXPECT_EQ(window->logins, 1);
    EXPECT_FALSE(window->m_sitDownPending);
    // The click has changed nothing yet but the login count. Seat 3 is remembered in the pending
    // action and not in chosenSeat.
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);
    // The login is done: the pending action takes the seat and the leave method.
    this->model.loginState().setLoggedIn(true);
    // Running the pending action repeats the click for seat 3, and this time the login check lets
    // it through.
    window->runPendingAction();
    EXPECT_EQ(window->chosenSeat, 3u);
    EXPECT_EQ(window->leaveMethod(), 'C');
    // A refused login leaves nothing pending.
    this->model.loginState().setLoggedIn(false);
    window->loginStarts = false;
    window->onSeatClicked(4);
    // The login is set all the same before the pending action runs. If seat 4 had been remembered,
    // it would now be chosen, so the unchanged seat 3 shows that nothing was kept.
    this->model.loginState().setLoggedIn(true);
    window->runPendingAction();
    EXPECT_EQ(window->chosenSeat, 3u);
}

// The pointing hand the window put over a seat goes with a click when the drawing has no seats
// laid out, and stays while it has.
TYPED_TEST(SeatWindowTest, ASeatClickTakesThePointingHandAwayWithoutASeatLayout)
{
    auto window = this->window(this->dollarTable(551));
    window->draw(6, {});
    Poker::gui::CTableGraphicsDataBase* drawing = window->graphicsData();
    ASSERT_NE(drawing, nullptr);
    // The first half of the test needs a drawing with seats laid out. Without this check both
    // halves could run with an empty layout.
    ASSERT_FALSE(drawing->seats.empty());
    auto* native = static_cast<Poker::scl::IWindow*>(window.get());
    native->setCursor(QCursor(Qt::PointingHandCursor));
    // The cursor and the window's own note of it are set together, as both are compared after the
    // click.
    window->m_cursorState = 1;
    window->onSeatClicked(ITableDialogCommon::kNoSeat);
    EXPECT_EQ(window->m_cursorState, 1);
    EXPECT_EQ(native->cursor().shape(), Qt::PointingHandCursor);
    std::vector<Poker::gui::CSeatGraphicsData> seats;
    // The swap takes the seat layout out of the drawing for a single click. The second swap puts
    // it back before the checks, so the window has its layout again for whatever it draws later.
    seats.swap(drawing->seats);
    window->onSeatClicked(ITableDialogCommon::kNoSeat);
    seats.swap(drawing->seats);
    EXPECT_EQ(window->m_cursorState, 0);
    EXPECT_EQ(native->cursor().shape(), Qt::ArrowCursor);
}

TYPED_TEST(SeatWindowTest, ATimeBasedTableWithRakeSchemaWLeavesWithN)
{
    Poker::CTableInfo info = this->dollarTable(551, ITableDialogCommon::kTimeBasedTableFlag);
    // The window starts with schema 'C' and the leave method 'C'. Only so does the later 'N' prove
    // that the click has read the changed record.
    info.m_tbtRakeSchema = 'C';
    auto window = this->window(info);
    EXPECT_EQ(window->leaveMethod(), 'C');
    window->draw(6, {});
    // The lobby's record changes its schema; the click reads it.
    Poker::CTableInfo changed = info;
    changed.m_tbtRakeSchema = 'W';
    window->helper()->assignTableInfo(changed);
    // Changing the record alone is not what the test relies on: the leave method is read after the
    // click, which works it out again, here 'N' for schema 'W'.
    window->onSeatClicked(1);
    EXPECT_EQ(window->leaveMethod(), 'N');
}

TYPED_TEST(SeatWindowTest, ASeatIndexOutsideTheTableIsLoggedAndReported)
{
    Poker::CTableInfo info = this->dollarTable(560);
    // With nine seats the valid indexes run from 0 to 8, so 9 is the first one outside and tests
    // the edge of the check.
    info.m_seats = 9;
    auto window = this->window(info);
    window->draw(9, {});
    // The captures begin after the window has been built and drawn, so they hold what takeSeat
    // writes and not the messages of the setup.
    zad::test::CapturedLog log;
    zad::test::CapturedReports reports;
    EXPECT_NO_THROW(window->takeSeat(9, 0));
    const std::string text = log.take();
    EXPECT_NE(text.find("takeSeat(): incorrect seat index 9, max: 9"), std::string::npos) << text;
    const auto events = reports.events();
    ASSERT_EQ(events.size(), 1u);
    // The report's message ends before the number, and index and limit travel as texts under
    // "extra". The log line above has them written out in one sentence.
    EXPECT_EQ(events[0].get("message")->asString(), "takeSeat(): incorrect seat index ");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->get("seatIdx"), nullptr);
    ASSERT_NE(extra->get("max"), nullptr);
    EXPECT_EQ(extra->get("seatIdx")->asString(), "9");
    EXPECT_EQ(extra->get("max")->asString(), "9");
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);
    // The application's own reserved seat outside the table takes the same path.
    EXPECT_NO_THROW(window->takeSeat(12, 1));
    EXPECT_NE(log.take().find("takeSeat(): incorrect seat index 12, max: 9"), std::string::npos);
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);
}

TYPED_TEST(SeatWindowTest, TakeAnySeatWaitsForTheFirstGameStateOnTheWindowsTimer)
{
    auto window = this->window(this->dollarTable(570));
    // With no real state drawn there are no seats to pick from yet, so takeAnySeat has to come
    // back later and starts the window's timer for that.
    window->drawNothingYet();
    window->takeAnySeat(0);
    Poker::scl::CTimer* timer = window->timerOf(ITableDialogCommon::kTakeAnySeatTimer);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isRunning());
    // The timer runs once per start. A try that finds no state has to start it again, and a try
    // that succeeds needs nothing to stop it.
    EXPECT_FALSE(timer->isRepeat());
    // Each try starts the timer afresh.
    auto fire = [&] { window->onTimer(window->timerOf(ITableDialogCommon::kTakeAnySeatTimer)); };
    // Tries 1 and 2 find nothing; the state is there on try 3: the lowest free seat.
    fire();
    fire();
    // The call itself counts as the first attempt and each of the two firings adds one, which
    // gives 3. The firings are made by hand, so the test does not wait for the real interval.
    EXPECT_EQ(window->m_takeAnySeatAttempt, 3);
    // Seats 0 and 2 are taken, so the lowest free one is 1.
    window->draw(6, {{0, 77, 0, 100}, {2, 78, 0, 100}});
    fire();
    EXPECT_EQ(window->chosenSeat, 1u);
}

TYPED_TEST(SeatWindowTest, TakeAnySeatGivesUpAfterAHundredTries)
{
    auto window = this->window(this->dollarTable(571));
    window->drawNothingYet();
    window->takeAnySeat(0);
    ASSERT_NE(window->timerOf(ITableDialogCommon::kTakeAnySeatTimer), nullptr);
    int tries = 0;
    // The loop goes on while a firing still raises the attempt counter and ends at the first one
    // that leaves it unchanged. The bound of 1000 keeps the test from running forever if the
    // counter did not stop.
    while (window->m_takeAnySeatAttempt > tries && tries < 1000)
    {
        tries = window->m_takeAnySeatAttempt;
        window->onTimer(window->timerOf(ITableDialogCommon::kTakeAnySeatTimer));
    }
    // The counter stops at 100 and no seat was chosen, since no state with seats to choose from
    // was drawn at any point.
    EXPECT_EQ(window->m_takeAnySeatAttempt, 100);
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);
}

TYPED_TEST(SeatWindowTest, AWindowClosedBetweenTheTriesDropsItsTimer)
{
    auto window = this->window(this->dollarTable(572));
    window->drawNothingYet();
    window->takeAnySeat(0);
    ASSERT_NE(window->timerOf(ITableDialogCommon::kTakeAnySeatTimer), nullptr);
    // The window is destroyed while its timer is still waiting. The timer must go with it, or its
    // callback would reach a destroyed window.
    window.reset();
    // The Qt timer would have fired by now.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    // The event loop runs for 150 milliseconds, so a timer that had survived the window would get
    // its chance to fire.
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // There is no value left to compare: getting here without a crash is the result.
    SUCCEED();
}

TYPED_TEST(SeatWindowTest, TakeAnySeatPrefersTheSeatHeldForThePlayer)
{
    auto window = this->window(this->dollarTable(573));
    // Seats 0 to 3 and 5 are free, and only seat 4 is held for the player. Choosing a free one
    // would set chosenSeat to 0.
    window->draw(6, {{4, kMe, 0x80, 0}});
    window->takeAnySeat(0);
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);  // a held seat is no seat to sit at
    // Now all six seats belong to other players, so there is neither a held nor a free seat and
    // the call must leave the choice alone.
    window->draw(6, {{0, 77, 0, 100},
                     {1, 78, 0, 100},
                     {2, 79, 0, 100},
                     {3, 80, 0, 100},
                     {4, 81, 0, 100},
                     {5, 82, 0, 100}});
    window->takeAnySeat(0);
    EXPECT_EQ(window->chosenSeat, ITableDialogCommon::kNoSeat);
}

TYPED_TEST(SeatWindowTest, TheCashierOpensForThePlayerOfTheSeatAndTheBalanceLabelShowsTheBalance)
{
    CommonWindowOptions options;
    // The balance label is bound by name for this window, because the test reads the label's text
    // at the end.
    options.bind = {"m_lblUserBalance"};
    auto window = this->window(this->dollarTable(580), true, options);
    window->draw(6, {{3, 42, 0, 100}});
    window->openPlayerCashier(3);
    // Index 6 lies just outside the six seats. It must open nothing, so the list below holds the
    // one entry for seat 3.
    window->openPlayerCashier(6);
    ASSERT_EQ(this->dialogs.cashiers.size(), 1u);
    EXPECT_EQ(this->dialogs.cashiers[0], "4 player42");
    this->account(0, 123456, 0);
    // The label is updated by an explicit call after the balance was set, so the test does not
    // depend on a notification of the change.
    window->updateBalanceLabel();
    CStringUtf8 text;
    ITableDialogCommon::windowOf(window->m_lblUserBalance.get())->getText(text);
    // The skin's text "Balance: %1" takes the amount formatted in the table's money type, with the
    // same formatter on both sides of the comparison.
    EXPECT_EQ(std::string(text.c_str()),
              std::string("Balance: ") +
                  Poker::utils::formatAmountInCurrentCurrency(123456, 'R', true, true, false).c_str());
}

}  // namespace

namespace
{

// The range that reaches a player already bought in (a refused SitDown asks for it again) never
// opens a sit-down dialog, with its seat reservation, over the seat: at a cash table a seat left
// without chips gets the add-money dialog and one with chips none; a rapid table's seat bought in
// adds money, its reserved seat sits down.
TYPED_TEST(SeatWindowTest, AtARapidTableTheBuyInAddsMoneyToASeatAlreadyBoughtIn)
{
    const struct
    {
        const char* name;
        std::uint32_t flags;
        // The entry makes the difference between the last two rows: at a rapid table a reserved
        // seat sits down for entry 0, while entry 1 adds money to it.
        std::uint32_t entry;
        std::uint32_t seatFlags;
        std::int64_t cash;
        std::size_t opened;
        bool sitDown;
    } cases[] = {
        {"cash table, seated with chips", 0, 0, 0, 100, 0, false},
        {"cash table, seated without chips", 0, 0, 0, 0, 1, false},
        {"cash table, reserved", 0, 0, 0x80, 0, 1, true},
        {"rapid, seated, bought in", 0x100, 0, 0, 100, 1, false},
        {"rapid, seated, reserved", 0x100, 0, 0x80, 100, 1, true},
        {"rapid, seated, reserved, second entry", 0x100, 1, 0x80, 100, 1, false},
    };
    std::uint32_t id = 595;
    for (const auto& c : cases)
    {
        StandInDialogs dialogs;
        CommonWindowOptions options;
        options.entry = c.entry;
        // The window is made without the low-money text, since this test sets no balance. With the
        // text, the minimum of 100 would end in the refusal and no row would get as far as a
        // dialog.
        auto window = this->window(this->dollarTable(id++, c.flags), false, options);
        // The client's seat is given as 2 even where the seat is only reserved. So the rows differ
        // by seat flags, chips, table flags and entry, and not by whether the client has a seat.
        window->draw(6, {{2, kMe, c.seatFlags, c.cash}}, 2);
        window->onBuyInRange(*buyInRangeReply(100, 1000));
        ASSERT_EQ(dialogs.opened.size(), c.opened) << c.name;
        // With no dialog opened there is no first record to look at, so the row ends here.
        if (c.opened == 0)
            continue;
        EXPECT_EQ(dialogs.opened[0].sitDown, c.sitDown) << c.name;
        EXPECT_EQ(dialogs.opened[0].entry, c.entry) << c.name;
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_seat_test
