/*
 * Exercises the model's answers about the logged-in player: names, balances, currencies, exchange
 * offers, folders, pending requests and the keep-alive interval. A test fills the model's parts
 * directly (currencies, rates, balances, account) and then asks the model, which combines them.
 * The fixture supplies a fresh model and a login helper. Some answers also depend on the program
 * configuration, which is shared beyond one model, so the fixture restores the values its tests
 * change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "base/exception.h"
#include "datamodel/balance_caption.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/datamodel/login_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_player_queries_test
{
namespace
{

using zad::base::CStringUtf8;
using logintest::currency;
using logintest::rate;

// Both bits are needed for a currency to count as the player's own real currency; one test removes
// the active bit to show the difference.
constexpr std::uint32_t kReal = Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney;

class PlayerQueriesTest : public ::testing::Test
{
protected:
    // The whole account record is replaced on each call, so a test can call this again to switch
    // currency or bonus code. A preferred currency of 0 means the player has none.
    void logIn(std::uint32_t playerId, std::uint32_t preferredCurrency = 0, const char* nick = "alice",
               const char* bonusCode = "")
    {
        model.loginState().setLoggedIn(true);
        model.playerState().setPlayerId(playerId);
        CUserAccountInfo account;
        account.nickName = nick;
        account.preferedCurrencyId = preferredCurrency;
        account.bonusCode = bonusCode;
        model.playerState().setAccountInfo(account);
    }

    // Declared before the model, this reads the configuration before the model is built and
    // restores it after the model is gone, also when a check has failed.
    logintest::ProgramSettingsGuard settings;
    CClientDataModel model{CStringUtf8("client pem"), CStringUtf8("ca pem")};
};

TEST_F(PlayerQueriesTest, OtherPlayersNamesKeepTheirFirstCodePoints)
{
    logintest::ProgramSettingsGuard::config()->setAnonymizePlayerNameWithNumOfStartingChars(3);
    logIn(7);
    struct Case
    {
        std::uint32_t playerId;
        const char* name;
        const char* shown;
    };
    // With a limit of 3, "nine-char" keeps three of its nine characters and gets six stars, so the
    // length of the name is preserved. The accented name has six bytes but four code points, hence
    // a single star.
    const Case cases[] = {
        {8, "abc", "abc"},                       // N code points: unchanged
        {8, "abcd", "abc*"},                     // N + 1: one star
        {8, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9*"},  // counted in code points, not bytes
        {8, "nine-char", "nin******"},
        {7, "mine-long", "mine-long"},           // the logged-in player's own name
        {8, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.anonymizedName(c.playerId, c.name), CStringUtf8(c.shown));
    }
    // A limit of 0 switches the masking off; it does not mask the whole name.
    logintest::ProgramSettingsGuard::config()->setAnonymizePlayerNameWithNumOfStartingChars(0);
    EXPECT_EQ(model.anonymizedName(8, "nine-char"), CStringUtf8("nine-char"));
}

TEST_F(PlayerQueriesTest, AnExchangeOfferNeedsAnotherCurrencyARateAndABalanceShortOfThePayment)
{
    model.currencies().updateCurrency(currency(1, 'R', kReal));
    model.currencies().updateCurrency(currency(2, 'E', kReal));
    // The rate exists only from currency 1 to currency 2. It helps a player who prefers 1 and has
    // to pay in 'E', but not one who prefers 2 and pays in 'R'.
    model.exchangeRates().setRate(rate(1, 2, 90000, 5));
    model.playerState().setBalance('E', 1000);
    struct Case
    {
        const char* what;
        std::uint32_t preferred;
        std::int32_t moneyType;
        std::int64_t amount;
        std::int64_t fee;
        bool offered;
    };
    // The balance in 'E' is 1000. A payment of 900 + 101 = 1001 exceeds it and brings an offer,
    // while 900 + 100 is just covered. In the last row the plain sum would overflow a signed
    // 64-bit value and turn negative, yet it must still count as more than the balance.
    const Case cases[] = {
        {"balance short", 1, 'E', 900, 101, true},
        {"balance equals amount + fee", 1, 'E', 900, 100, false},
        {"balance above", 1, 'E', 500, 0, false},
        {"own currency", 2, 'E', 5000, 0, false},
        {"no own currency", 0, 'E', 5000, 0, false},
        {"no rate that way round", 2, 'R', 5000, 0, false},
        {"unknown money type", 1, 'X', 5000, 0, false},
        {"sum beyond 64 bits", 1, 'E', std::numeric_limits<std::int64_t>::max(), 5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        logIn(7, c.preferred);
        // A new output record for each row shows that a refused offer leaves it at its defaults.
        CCurrencyExchangeRateInfoEx offered;
        EXPECT_EQ(model.getExchangeRateOffer(c.moneyType, c.amount, c.fee, offered), c.offered);
        EXPECT_EQ(offered.er(), c.offered ? 90000 : CCurrencyExchangeRateInfoEx().er());
    }

    // The tournament look-up takes the money type from the record and adds buy-in and entry fee,
    // so the limit again lies between 1000 and 1001.
    logIn(7, 1);
    Poker::CTournamentInfo tournament;
    tournament.m_moneyType = 'E';
    tournament.m_buyIn = 900;
    tournament.m_entryFee = 100;
    CCurrencyExchangeRateInfoEx offered;
    EXPECT_FALSE(model.getTournamentExchangeRate(tournament, offered));
    tournament.m_entryFee = 101;
    EXPECT_TRUE(model.getTournamentExchangeRate(tournament, offered));
    Poker::CTableInfoPermanent table;
    table.m_moneyType = 'E';
    // A table has no fee to add: the amount passed in is compared with the balance as it is.
    EXPECT_TRUE(model.getTableExchangeRate(table, 1001, offered));
    EXPECT_FALSE(model.getTableExchangeRate(table, 1000, offered));
}

TEST_F(PlayerQueriesTest, BalanceTextListsPositiveRealMoneyElseThePreferredElseZeroInR)
{
    // Nothing known at all: the zero of 'R' as a plain number.
    EXPECT_EQ(model.getBalanceText(), CStringUtf8("0"));

    model.currencies().updateCurrency(currency(1, 'R', kReal, "Dollar", "$%1"));
    model.currencies().updateCurrency(currency(2, 'E', kReal, "Euro", "%1 EUR"));
    model.currencies().updateCurrency(currency(3, 'P', Poker::CCurrencyInfo::kActive, "Play", "%1 P"));
    // Once 'R' is known, its own format is applied. Zero appears without decimals even though the
    // currency shows two.
    EXPECT_EQ(model.getBalanceText(), CStringUtf8("$0"));

    logIn(7, 2);
    model.playerState().setBalance('P', 5000);
    model.playerState().setBalance('R', 0);
    // Play money does not count: the preferred currency's balance, even at zero.
    EXPECT_EQ(model.getBalanceText(), CStringUtf8("0 EUR"));

    // Amounts are in the smallest unit, so 1250 with a precision of 2 reads 12.50. Both funded
    // real currencies are listed, separated by a comma, and the 5000 of play money is still left
    // out.
    model.playerState().setBalance('R', 1250);
    model.playerState().setBalance('E', 50);
    EXPECT_EQ(model.getBalanceText(), CStringUtf8("$12.50, 0.50 EUR"));

    // The setting narrows the text to the preferred currency, even though the player also holds
    // money in 'R'.
    logintest::ProgramSettingsGuard::config()->setShowBalanceInPreferredCurrency(true);
    EXPECT_EQ(model.getBalanceText(), CStringUtf8("0.50 EUR"));
}

TEST_F(PlayerQueriesTest, CurrencyLabelIsThePlayersOrTheOnlyFundedRealCurrency)
{
    model.currencies().updateCurrency(currency(1, 'R', kReal, "Dollar", "$%1"));
    model.currencies().updateCurrency(currency(2, 'E', kReal, "", "%1 EUR"));
    // The first flag picks the money format instead of the name, and the second picks the player's
    // currency instead of the only funded one. The third argument is appended to a label that was
    // found; the fallback is returned without it.
    EXPECT_EQ(model.getCurrencyLabel(false, false, ":", "none"), CStringUtf8("none"));
    model.playerState().setBalance('R', 10);
    EXPECT_EQ(model.getCurrencyLabel(false, false, ":", "none"), CStringUtf8("Dollar:"));
    EXPECT_EQ(model.getCurrencyLabel(true, false, ":", "none"), CStringUtf8("$%1:"));
    // With two funded currencies there is no single one to name, so the label falls back as it
    // does when none is funded.
    model.playerState().setBalance('E', 10);
    EXPECT_EQ(model.getCurrencyLabel(false, false, ":", "none"), CStringUtf8("none"));

    // The player's currency: only while logged in and while the currency is active; an empty
    // name falls back.
    EXPECT_EQ(model.getCurrencyLabel(false, true, ":", "none"), CStringUtf8("none"));
    logIn(7, 2);
    EXPECT_EQ(model.getPlayerCurrencyId(), 2u);
    // Currency 2 was given an empty name on purpose. The name label therefore falls back, while
    // the format label still works.
    EXPECT_EQ(model.getCurrencyLabel(false, true, ":", "none"), CStringUtf8("none"));
    EXPECT_EQ(model.getCurrencyLabel(true, true, ":", "none"), CStringUtf8("%1 EUR:"));
    // The account still prefers currency 2, but without the active bit it is reported as no
    // currency: id 0 and an empty code.
    model.currencies().updateCurrency(currency(2, 'E', Poker::CCurrencyInfo::kRealMoney, "Euro"));
    EXPECT_EQ(model.getPlayerCurrencyId(), 0u);
    EXPECT_EQ(model.getPlayerCurrencyIsoCode(), CStringUtf8());
}

// The lobby's real-money caption names the currency, never its money format ("$%1").
TEST_F(PlayerQueriesTest, RealMoneyCaptionNamesTheCurrency)
{
    Poker::CCurrencyInfo dollar = currency(1, 'R', kReal, "Dollar", "$%1");
    dollar.setFullName("US dollar");
    model.currencies().updateCurrency(dollar);
    model.currencies().updateCurrency(currency(2, 'E', kReal, "", "%1 EUR"));
    // No real currency is funded yet, so the fallback comes back unchanged, without a second
    // colon.
    EXPECT_EQ(Poker::cdm::realMoneyCaption(model, true, false, ":", "Real money:"), CStringUtf8("Real money:"));
    model.playerState().setBalance('R', 10);
    // The first flag asks for the full name here, and the short name is used without it. In
    // neither case does the format appear.
    EXPECT_EQ(Poker::cdm::realMoneyCaption(model, true, false, ":", "Real money:"), CStringUtf8("US dollar:"));
    EXPECT_EQ(Poker::cdm::realMoneyCaption(model, false, false, ":", "Real money:"), CStringUtf8("Dollar:"));
    // The player's currency has neither name: the fallback.
    logIn(7, 2);
    EXPECT_EQ(Poker::cdm::realMoneyCaption(model, true, true, ":", "Real money:"), CStringUtf8("Real money:"));
    EXPECT_EQ(Poker::cdm::realMoneyCaption(model, false, true, ":", "Real money:"), CStringUtf8("Real money:"));
}

TEST_F(PlayerQueriesTest, RealMoneyIsHiddenOnlyForTheMobileBonusCodeWhenChecked)
{
    // With the check switched off, real money is visible even to someone who is not logged in.
    EXPECT_TRUE(model.isRealMoneyVisible());
    logintest::ProgramSettingsGuard::config()->setCheckBonusCodeToHideRealMoney(true);
    // Once the check is on, a missing login is enough to hide real money, and so is an account
    // with neither nick nor bonus code.
    EXPECT_FALSE(model.isRealMoneyVisible());
    logIn(7, 0, "", "");
    EXPECT_FALSE(model.isRealMoneyVisible());
    logIn(7, 0, "alice", "mobileapp");
    EXPECT_FALSE(model.isRealMoneyVisible());
    // Another bonus code makes real money visible again, so the answer follows the current account
    // and is not remembered.
    logIn(7, 0, "alice", "spring");
    EXPECT_TRUE(model.isRealMoneyVisible());
}

TEST_F(PlayerQueriesTest, DisplayNamesAndNoFundsThresholds)
{
    EXPECT_EQ(model.chooseDisplayName("nick", "Shown"), CStringUtf8("nick"));
    // The display name is preferred only while this property is set, and an empty display name
    // still gives way to the nick.
    logintest::setMiniConfigFlags(model, {"UseDisplayNameInsteadOfNickInClient"});
    EXPECT_EQ(model.chooseDisplayName("nick", "Shown"), CStringUtf8("Shown"));
    EXPECT_EQ(model.chooseDisplayName("nick", ""), CStringUtf8("nick"));

    Poker::CCurrencyInfo real = currency(1, 'R', kReal);
    real.setPrec(2);
    real.setPrecShow(0);
    model.currencies().updateCurrency(real);
    Poker::CTableInfoPermanent cash;
    cash.m_moneyType = 'R';
    // The expected value is asked from the currency cache, so the test checks which threshold is
    // chosen and not how it is computed.
    const std::int64_t currencyThreshold = model.currencies().noFundsThreshold('R');
    EXPECT_EQ(model.getNoFundsThreshold(cash, 'H'), currencyThreshold);
    // The threshold drops to 1 for game type 'N', for a table with flag 0x100 and for a table that
    // belongs to a tournament. Each case changes one thing against the plain cash table.
    EXPECT_EQ(model.getNoFundsThreshold(cash, 'N'), 1);
    Poker::CTableInfoPermanent fastFold = cash;
    fastFold.m_flags |= 0x100;
    EXPECT_EQ(model.getNoFundsThreshold(fastFold, 'H'), 1);
    Poker::CTableInfoPermanent tournamentTable = cash;
    tournamentTable.m_tour = 9;
    EXPECT_EQ(model.getNoFundsThreshold(tournamentTable, 'H'), 1);
}

TEST_F(PlayerQueriesTest, DisplayCurrencyAndLevelFallBackWhenUnknown)
{
    const Poker::CCurrencyInfo fallback = currency(9, 'Z', 0, "Fallback");
    EXPECT_EQ(model.getDisplayCurrency(fallback).name(), CStringUtf8("Fallback"));
    model.currencies().updateCurrency(currency(2, 'E', kReal, "Euro"));
    // A money type without a cached currency is treated like no choice at all, and the caller's
    // fallback is returned.
    model.setDisplayMoneyType('X');
    EXPECT_EQ(model.getDisplayCurrency(fallback).name(), CStringUtf8("Fallback"));
    model.setDisplayMoneyType('E');
    EXPECT_EQ(model.getDisplayCurrency(fallback).name(), CStringUtf8("Euro"));

    logIn(7);
    // No level was stored for this player, so the record comes back with id 0 instead of an error.
    const Poker::CPlayerLevelInfo level = model.getPlayerLevelInfo();
    EXPECT_EQ(level.m_id, 0u);
    EXPECT_TRUE(model.getFastMessages().empty());
}

TEST_F(PlayerQueriesTest, PlayNowParametersCarryThePasswordOnlyWhenGivenAndNeverASemicolon)
{
    // A negative balance has to keep its sign in the text. The 82 expected below is the character
    // code of 'R'.
    model.playerState().setBalance('R', -25);
    EXPECT_EQ(model.getPlayNowParameters(300, 'R', "seated4-bankroll", ""),
              CStringUtf8("TemplateTableId=300;PossibleMoneyTypes=82;PlayerCash=-25;SortBy=seated4-bankroll"));
    EXPECT_EQ(model.getPlayNowParameters(300, 'R', "seated4-bankroll", "pw"),
              CStringUtf8("TemplateTableId=300;PossibleMoneyTypes=82;PlayerCash=-25;SortBy=seated4-bankroll;"
                          "Password=pw"));
    // The semicolon separates the fields, so this password would add a second PlayerCash to the
    // text. It is refused with an exception rather than escaped or cut.
    EXPECT_THROW(model.getPlayNowParameters(300, 'R', "seated4-bankroll", "pw;PlayerCash=1"),
                 zad::base::EInvalidArgument);
}

TEST_F(PlayerQueriesTest, AGoToTableDescriptionIsTakenOnceAndJoinsTheCacheWhenMissing)
{
    Poker::CTableInfo info;
    // With nothing pending, the result is false and the output record is left untouched.
    EXPECT_FALSE(model.takePendingGoToTable(40, info));
    EXPECT_EQ(info.m_id, 0u);

    Poker::CTableInfo pending;
    pending.m_id = 40;
    pending.m_name = "Private 40";
    model.setPendingGoToTable(pending);
    ASSERT_TRUE(model.takePendingGoToTable(40, info));
    EXPECT_EQ(info.m_id, 40u);
    EXPECT_EQ(info.m_name, CStringUtf8("Private 40"));
    // Taking the description also put it into the table cache, where ordinary look-ups now find
    // it. The pending copy is used up, so a second take fails.
    EXPECT_EQ(model.tables().getTableInfo(40).m_name, CStringUtf8("Private 40"));
    EXPECT_FALSE(model.takePendingGoToTable(40, info));

    // A table the cache holds keeps the cache's description.
    Poker::CTableInfoPermanent cached;
    cached.m_name = "Cached 41";
    model.tables().setTablePermanent(41, cached);
    // The pending record still carries the name "Private 40", so an overwritten cache entry would
    // be noticed below.
    pending.m_id = 41;
    model.setPendingGoToTable(pending);
    ASSERT_TRUE(model.takePendingGoToTable(41, info));
    EXPECT_EQ(model.tables().getTableInfo(41).m_name, CStringUtf8("Cached 41"));
}

TEST_F(PlayerQueriesTest, ThePlayersHandHistoryFolderStaysInsideTheChosenOne)
{
    model.loginState().setLoginName("alice");
    // Without a chosen folder the result is empty; the login name alone never becomes a path.
    EXPECT_EQ(model.getPlayerHandHistoryFolder(), CStringUtf8());
    struct Case
    {
        const char* folder;
        const char* login;
        const char* expected;
    };
    // Slashes, backslashes and control characters in the login name become underscores, so it
    // stays a single folder name. "../../etc" turns into ".._.._etc", whereas a bare ".." would
    // mean the parent folder and is replaced as a whole. An empty login gives the chosen folder
    // itself, and an existing trailing slash is not doubled.
    const Case cases[] = {
        {"/home/a/hh", "alice", "/home/a/hh/alice/"},
        {"/home/a/hh/", "alice", "/home/a/hh/alice/"},
        {"/home/a/hh", "../../etc", "/home/a/hh/.._.._etc/"},
        {"/home/a/hh", "..", "/home/a/hh/_/"},
        {"/home/a/hh", "a\\b\nc", "/home/a/hh/a_b_c/"},
        {"/home/a/hh", "", "/home/a/hh/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.login);
        model.setHandHistoryOptions(true, c.folder, 30);
        model.loginState().setLoginName(c.login);
        EXPECT_EQ(model.getPlayerHandHistoryFolder(), CStringUtf8(c.expected));
        // The chosen folder is reported exactly as it was set, without the added slash or the
        // player's part.
        EXPECT_EQ(model.getHandHistoryFolder(), CStringUtf8(c.folder));
    }
}

TEST_F(PlayerQueriesTest, PendingQueriesLookOnlyWhereAsked)
{
    // This request is registered with the game dispatcher and the next one with the lobby
    // dispatcher, so each can be found on one side only.
    auto request = CMessageFactory::instance().createMessage(nullptr, 14);  // GetTableState
    request->uintHolder("tableId").setValue(55);
    request->uintHolder("playerEntryIdx").setValue(2);
    model.gameDispatcher().registerRequest(model.lobbyServer(), *request, nullptr);
    auto registration = CMessageFactory::instance().createMessage(nullptr, 248);  // ActivateAccountByNick
    registration->valueHolder<CStringUtf8>("nick").setValue("alice");
    model.lobbyDispatcher().registerRequest(model.lobbyServer(), *registration, nullptr);

    // The last argument selects where to look: 0 is both dispatchers, 1 the lobby and 2 the game.
    // Request 14 is therefore found with 0 and 2 but not with 1.
    EXPECT_TRUE(model.isRequestPending(14, 0));
    EXPECT_TRUE(model.isRequestPending(14, 2));
    EXPECT_FALSE(model.isRequestPending(14, 1));
    EXPECT_TRUE(model.isRequestPending(248, 1));
    EXPECT_FALSE(model.isRequestPending(248, 2));
    // These forms also compare a named field of the request, so a pending request for table 55
    // does not answer for table 56.
    EXPECT_TRUE(model.isRequestPendingFor(14, 55, "tableId", 0));
    EXPECT_FALSE(model.isRequestPendingFor(14, 56, "tableId", 0));
    EXPECT_TRUE(model.isRequestPendingForText(248, "alice", "nick", 1));
    EXPECT_FALSE(model.isRequestPendingForText(248, "bob", "nick", 0));
    EXPECT_FALSE(model.isRequestPendingForText(248, "alice", "nick", 2));
    // Both fields must match: table 55 with entry 2 is pending, while the same table with entry 3
    // is not.
    EXPECT_TRUE(model.isRequestPendingForKeys(14, 55, "tableId", 2, "playerEntryIdx", 2));
    EXPECT_TRUE(model.isTableRequestPending(14, 55));
    EXPECT_TRUE(model.isTableEntryRequestPending(14, 55, 2));
    EXPECT_FALSE(model.isTableEntryRequestPending(14, 55, 3));
    EXPECT_TRUE(model.hasPendingRequests(1));
    EXPECT_TRUE(model.hasPendingRequests(2));

    // Clearing the lobby side leaves the game request in place, so the question for both sides
    // stays true until that one is cleared as well.
    model.lobbyDispatcher().clearPendingRequests();
    EXPECT_FALSE(model.hasPendingRequests(1));
    EXPECT_TRUE(model.hasPendingRequests(0));
    model.gameDispatcher().clearPendingRequests();
    EXPECT_FALSE(model.hasPendingRequests(0));
}

TEST_F(PlayerQueriesTest, TheKeepAliveIntervalIsJitteredUpToAQuarter)
{
    // The interval is drawn at random, so it is set repeatedly to make a value out of range likely
    // to show. For 40 seconds the result may be 40 to 50: the jitter adds at most a quarter and
    // never shortens the interval.
    for (int i = 0; i < 20; ++i)
    {
        model.setKeepAliveInterval(40);
        EXPECT_GE(model.keepAliveSeconds(), 40);
        EXPECT_LE(model.keepAliveSeconds(), 50);
    }
    model.setKeepAliveInterval(CClientDataModel::kDefaultKeepAliveSeconds);
}

}  // namespace
}  // namespace Poker::cdm::zad_player_queries_test
