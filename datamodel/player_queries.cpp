// Queries about the logged-in player that windows and handlers use: level, currency, balance
// texts, exchange-rate offers, real-money visibility and the names shown for other players.
// Each reads copies taken under the owning member's lock; missing data gives the defaults.

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/balance_caption.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/money_format.h"
#include "protocol/records/tournament_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kFastFoldFlag = 0x100;
// Stands for no money type. Money types are single characters held as integers, so this value must
// never be used for a real one.
constexpr int kPlayerQueriesNoMoneyType = '_';
constexpr int kRealMoney = 'R';

// The balance text options: the currency's pattern, a leading zero, no forced zero fraction,
// never converted.
CStringUtf8 balanceText(std::int64_t amount, int moneyType)
{
    return formatMoney(amount, moneyType, true, true, false, kPlayerQueriesNoMoneyType);
}

// A game type that is not listed gives false, and getNoFundsThreshold then goes by the currency.
bool isChinesePoker(std::int32_t gameType)
{
    switch (gameType)
    {
        case 'N':
        case 'F':
        case 'U':
        case 'I':
        case 'L':
        case 'M':
            return true;
        default:
            return false;
    }
}

std::int64_t saturatingSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // Addition overflows only when both operands have the same sign, so the sign of b tells the
    // direction: the maximum plus 1 stays at the maximum.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

Poker::CPlayerLevelInfo CClientDataModel::getPlayerLevelInfo() const
{
    // The account copy is finished before the called method takes m_lock, so the two steps do not
    // nest their locks.
    return getPlayerLevelInfoById(m_playerState.getAccountInfo().playerLevel);
}

Poker::CPlayerLevelInfo CClientDataModel::getPlayerLevelInfoById(std::uint32_t levelId) const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    const auto found = m_playerLevels.find(levelId);
    // The result is copied while the lock is still held; an unknown level gives a default record.
    return found == m_playerLevels.end() ? Poker::CPlayerLevelInfo() : found->second;
}

// Gives a nonzero id only for a logged-in player whose preferred currency carries the active flag.
// Callers can therefore treat 0 as having no usable currency, whatever the reason.
std::uint32_t CClientDataModel::getPlayerCurrencyId() const
{
    if (!m_loginState.isLoggedIn())
        return 0;
    const std::uint32_t id = m_playerState.getAccountInfo().preferedCurrencyId;
    if (id == 0)
        return 0;
    return m_currencies.currencyById(id).hasFlag(Poker::CCurrencyInfo::kActive) ? id : 0;
}

CStringUtf8 CClientDataModel::getPlayerCurrencyIsoCode() const
{
    const std::uint32_t id = getPlayerCurrencyId();
    return id == 0 ? CStringUtf8() : m_currencies.isoCodeOfCurrency(id);
}

std::int64_t CClientDataModel::getNoFundsThreshold(const Poker::CTableInfoPermanent& table,
                                                   std::int32_t gameType) const
{
    // Any one of these conditions is enough, and the currency is then not asked. The flag is
    // tested as a bit: flags of 0x104 still match 0x100.
    if (table.m_tour != 0 || (table.m_flags & kFastFoldFlag) != 0 || isChinesePoker(gameType))
        return 1;
    return m_currencies.noFundsThreshold(table.m_moneyType);
}

Poker::CCurrencyInfo CClientDataModel::getDisplayCurrency(const Poker::CCurrencyInfo& fallback) const
{
    const std::int32_t moneyType = getDisplayMoneyType();
    if (moneyType == kPlayerQueriesNoMoneyType)
        return fallback;
    const Poker::CCurrencyInfo currency = m_currencies.currencyByMoneyType(moneyType);
    // An id of 0 marks a money type the cache does not know, so the caller's fallback is used here
    // as well.
    return currency.id() == 0 ? fallback : currency;
}

// Tries three sources in turn: the positive real-money balances, unless the configuration prefers
// a single currency, then the preferred currency, then a zero amount. The result is thus built
// even for a player without any account data.
CStringUtf8 CClientDataModel::getBalanceText() const
{
    CStringUtf8 text;
    if (!common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency())
    {
        // The money types first, the texts after: formatting asks the currency cache again. The
        // cache keeps no order of its own; by currency id the text stays the same from one
        // refresh to the next.
        std::vector<std::pair<std::uint32_t, int>> realCurrencies;
        m_currencies.forEachCurrency(
            [&realCurrencies](const Poker::CCurrencyInfo& currency)
            {
                if (currency.hasFlag(Poker::CCurrencyInfo::kRealMoney))
                    realCurrencies.emplace_back(currency.id(), currency.mt());
            });
        // Pairs compare by their first member, so currency 3 comes before currency 7 whatever
        // their money types are.
        std::sort(realCurrencies.begin(), realCurrencies.end());
        for (const auto& [id, moneyType] : realCurrencies)
        {
            const std::int64_t balance = m_playerState.getBalance(moneyType);
            // Empty and negative balances are left out; if none remains, the text stays empty and
            // the preferred currency below is used.
            if (balance <= 0)
                continue;
            if (!text.empty())
                text.append(", ");
            text += balanceText(balance, moneyType);
        }
    }
    if (!text.empty())
        return text;
    // Read straight from the account, without the login and active checks of getPlayerCurrencyId.
    // A zero balance is shown here, unlike in the list above.
    const std::uint32_t preferred = m_playerState.getAccountInfo().preferedCurrencyId;
    if (preferred != 0)
    {
        const int moneyType = m_currencies.moneyTypeOfCurrency(preferred);
        return balanceText(m_playerState.getBalance(moneyType), moneyType);
    }
    return balanceText(0, kRealMoney);
}

// The suffix is added only to a label that was found; the fallback is returned exactly as passed.
CStringUtf8 CClientDataModel::getCurrencyLabel(bool useFormat, bool usePlayerCurrency,
                                               const CStringUtf8& suffix, const CStringUtf8& fallback) const
{
    const std::uint32_t currencyId =
        captionCurrencyId(m_currencies, m_playerState, usePlayerCurrency, usePlayerCurrency ? getPlayerCurrencyId() : 0);
    if (currencyId == 0)
        return fallback;
    const Poker::CCurrencyInfo currency = m_currencies.currencyById(currencyId);
    // The local currency copy outlives this reference, so the label stays valid until the return.
    const CStringUtf8& label = useFormat ? currency.format() : currency.name();
    if (label.empty())
        return fallback;
    return label + suffix;
}

// With the check configured, a logged-in player needs a nickname and a bonus code other than
// "mobileapp". An empty bonus code passes here but fails in isNonMobileAppPlayer, so the two are
// not interchangeable.
bool CClientDataModel::isRealMoneyVisible() const
{
    if (!common::CPokerConfiguration::instance()->checkBonusCodeToHideRealMoney())
        return true;
    if (!m_loginState.isLoggedIn())
        return false;
    const CUserAccountInfo account = m_playerState.getAccountInfo();
    if (account.nickName.empty())
        return false;
    return account.bonusCode != CStringUtf8("mobileapp");
}

bool CClientDataModel::isNonMobileAppPlayer() const
{
    if (!common::CPokerConfiguration::instance()->checkBonusCodeToHideRealMoney())
        return true;
    if (!m_loginState.isLoggedIn())
        return false;
    const CStringUtf8 channel = m_playerState.getAccountInfo().bonusCode;
    // An empty code counts as unknown and gives false.
    return !channel.empty() && channel != CStringUtf8("mobileapp");
}

CStringUtf8 CClientDataModel::anonymizedName(std::uint32_t playerId, const CStringUtf8& name) const
{
    const std::size_t kept =
        common::CPokerConfiguration::instance()->anonymizePlayerNameWithNumOfStartingChars();
    const std::size_t length = name.length();
    // A setting of 0 turns masking off, and players see their own name in full. With 2 kept
    // characters, "Alice" becomes "Al***", while "Al" is returned unchanged because nothing is
    // left to mask.
    if (kept == 0 || playerId == currentPlayerId() || length <= kept)
        return name;
    CStringUtf8 masked = name.left(kept);
    // One star for each hidden character, so the masked name keeps the length of the original.
    for (std::size_t i = kept; i < length; ++i) masked.append("*");
    return masked;
}

CStringUtf8 CClientDataModel::chooseDisplayName(const CStringUtf8& nick, const CStringUtf8& displayName) const
{
    // An empty display name is rejected before the setting is read, so a player without one still
    // appears under the nick.
    if (!displayName.empty() && m_miniConfig.get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient))
        return displayName;
    return nick;
}

std::map<std::uint32_t, Poker::CFastMessageInfo> CClientDataModel::getFastMessages() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    // Copies the whole map under the lock, so the caller can walk it while the original changes.
    return m_fastMessages;
}

// Finds a rate only when the player's own currency differs from the needed one and the balance in
// the needed one falls short of amount plus fee. The output is written only on success, so after
// false the caller's rate is unchanged.
bool CClientDataModel::getExchangeRateOffer(std::int32_t moneyType, std::int64_t amount, std::int64_t fee,
                                            CCurrencyExchangeRateInfoEx& rate) const
{
    const std::uint32_t needed = m_currencies.currencyIdOfMoneyType(moneyType);
    const std::uint32_t own = m_playerState.getAccountInfo().preferedCurrencyId;
    if (needed == 0 || own == 0 || needed == own)
        return false;
    const std::int64_t balance = m_playerState.getBalance(moneyType);
    CCurrencyExchangeRateInfoEx found;
    if (!m_exchangeRates.getRate(own, needed, found))
        return false;
    // A balance of 500 covers 450 plus 50, so there is no offer; with a fee of 51 the sum is 501
    // and the offer stands. Without saturation a huge sum could wrap to a negative number and look
    // covered.
    if (balance >= saturatingSum(amount, fee))
        return false;
    rate = found;
    return true;
}

bool CClientDataModel::getTournamentExchangeRate(const Poker::CTournamentInfo& tournament,
                                                 CCurrencyExchangeRateInfoEx& rate) const
{
    // The player must cover buy-in and entry fee together, so being short of the fee alone is
    // enough for an offer.
    return getExchangeRateOffer(tournament.m_moneyType, tournament.m_buyIn, tournament.m_entryFee, rate);
}

bool CClientDataModel::getTableExchangeRate(const Poker::CTableInfoPermanent& table, std::int64_t amount,
                                            CCurrencyExchangeRateInfoEx& rate) const
{
    // A table has no separate fee, so the amount alone is compared with the balance.
    return getExchangeRateOffer(table.m_moneyType, amount, 0, rate);
}

}  // namespace Poker::cdm
