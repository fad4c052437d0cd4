// The lobby's lists about the player and the money: the player's details and balances, player
// levels, countries, security permissions, currencies and exchange rates. Each replaces or
// merges what the model holds and says so.

#include <cstdint>
#include <memory>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification_types.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/player_statistic_info.h"
#include "protocol/records/currency_exchange_rate_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

// The reply handler for balances compares the reply's type with this number and ignores other
// replies.
constexpr std::uint32_t kPlayerBalanceWithTableStacksType = 283;
// The tournament chips: no currency of the list, always last.
constexpr std::int32_t kTournamentChips = 'T';

// Gives a reference into the message's own list, so the result must not be used once the message
// is gone.
template <class R>
const std::vector<R>& accountHandlersRecordList(const CMessage& message, const char* name)
{
    return message.holderAs<typename CVectorFieldDescriptor<R>::Holder>(name).values();
}

CStringUtf8 text(const CMessage& message, const char* name)
{
    return message.valueHolder<CStringUtf8>(name).value();
}

std::uint32_t uintField(const CMessage& message, const char* name)
{
    return message.valueHolder<unsigned int>(name).value();
}

std::int32_t accountHandlersIntField(const CMessage& message, const char* name)
{
    return message.valueHolder<int>(name).value();
}

bool accountHandlersFlag(const CMessage& message, const char* name)
{
    return message.valueHolder<bool>(name).value();
}

// Builds the record from scratch, so no field of earlier details survives. The accessor for each
// field has to fit the type the message holds it in, which is why some numbers are read unsigned
// and then cast to the record's signed type.
CUserAccountInfo readAccount(const CMessage& message)
{
    CUserAccountInfo account;
    account.nickName = text(message, "nickName");
    account.firstName = text(message, "firstName");
    account.familyName = text(message, "familyName");
    account.middleName = text(message, "middleName");
    account.countryId = uintField(message, "countryId");
    account.state = text(message, "state");
    account.zipCode = text(message, "zipCode");
    account.city = text(message, "city");
    account.phoneNumber = text(message, "phoneNumber");
    account.eMail = text(message, "eMail");
    account.address = text(message, "address");
    account.gender = accountHandlersIntField(message, "gender");
    account.avatar = static_cast<std::int32_t>(uintField(message, "avatar"));
    account.bonusCode = text(message, "bonusCode");
    account.referredBy = text(message, "referredBy");
    account.tag = text(message, "tag");
    account.pre = text(message, "pre");
    account.dob = text(message, "dob");
    // Cast the other way from the neighbouring numbers: a received -1 would be stored as
    // 4294967295.
    account.playerLevel = static_cast<std::uint32_t>(accountHandlersIntField(message, "playerLevel"));
    account.needApprove = accountHandlersFlag(message, "needApprove");
    account.affiliate = accountHandlersFlag(message, "affiliate");
    account.pro = accountHandlersFlag(message, "pro");
    account.proColor = accountHandlersIntField(message, "proColor");
    account.displayName = text(message, "displayName");
    account.notes = text(message, "notes");
    account.pendedEmail = text(message, "pendedEmail");
    account.verified = accountHandlersFlag(message, "verified");
    account.notificationLang = text(message, "notificationLang");
    account.sendInfoNotifications = accountHandlersFlag(message, "sendInfoNotifications");
    account.sendSystemNotifications = accountHandlersFlag(message, "sendSystemNotifications");
    account.playerRateFloor = static_cast<std::int32_t>(uintField(message, "playerRateFloor"));
    account.preferedCurrencyId = uintField(message, "preferedCurrencyId");
    account.tfaType = accountHandlersIntField(message, "tfaType");
    account.tfaAttemptsNumber = accountHandlersIntField(message, "tfaAttemptsNumber");
    account.tfaFlags = static_cast<std::int32_t>(uintField(message, "tfaFlags"));
    account.numRemainingRegistrationSteps = static_cast<std::int32_t>(uintField(message, "numRemainingRegistrationSteps"));
    return account;
}

}  // namespace

// Replaces the whole set, keyed by level id. If an id occurs twice the later entry wins, and an
// empty list leaves no levels.
void CClientDataModel::setPlayerLevels(const std::vector<CPlayerLevelInfo>& levels)
{
    // Held over both the clearing and the refilling, so other threads that take this lock never
    // see a half-filled map.
    zad::base::CCriticalSectionLock lock(m_lock);
    m_playerLevels.clear();
    for (const CPlayerLevelInfo& level : levels) m_playerLevels[level.m_id] = level;
}

namespace handlers
{

// Stores the player's details first and announces them afterwards, then asks for the balance that
// includes table stacks, and finally applies the login name, statistics and features.
void onUserDetails(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    CPlayerState& player = model.playerState();
    // The first details since the login: the account record was emptied then.
    const bool first = player.getAccountInfo().nickName.empty();
    const CUserAccountInfo account = readAccount(message);
    // Must come after the nickname test above; once the new record is stored, the name no longer
    // tells whether these details are the first.
    player.setAccountInfo(account);
    const std::vector<CCashInfo>& cash = accountHandlersRecordList<CCashInfo>(message, "cashInfoList");
    // Sets a balance for each received entry; money types that the message leaves out are not
    // touched here.
    for (const CCashInfo& entry : cash) player.setBalance(entry.m_mt, entry.m_ma);
    player.setPlayerRate(static_cast<std::int32_t>(uintField(message, "playerRate")));
    player.setShopBlocked(accountHandlersFlag(message, "lobbyShopActionBlocked"));
    player.setGroupActivityAssigned(accountHandlersFlag(message, "isGroupActivityAssigned"));
    // Both conditions are needed: when nobody is logged in and no login is pending either, no
    // login answer would release held details, so they are announced at once.
    if (!model.loginState().isLoggedIn() && model.lobbyServer().isLoginPending())
    {
        // Before the login's answer: announced once the login is through.
        model.holdLoginDetails(first ? 1 : 0);
    }
    else
    {
        auto note = std::make_unique<CNotification>(NTPlayerDetails);
        // Tells listeners whether these are the first details: 1 for the first, 0 for an update.
        // The held case above passes on the same number.
        note->setIntParam(first ? 1 : 0);
        model.notifications().push(std::move(note));
    }
    // The check protects front(), which must not be called on an empty list. Only the first
    // entry's money type is requested.
    if (!cash.empty())
        model.requestPlayerBalanceWithTableStacks(cash.front().m_mt, nullptr);
    // A room that logs in by e-mail or phone number keeps that as the login name for the next
    // automatic login.
    if (!model.loginState().loginName().empty())
    {
        // E-mail goes before phone number. If the e-mail setting is on but the address is empty,
        // the phone setting still gets its turn; if neither applies, the login name stays as it
        // was.
        if (model.miniConfig().get(&CMiniConfigValues::UseEmailAsLoginAtAuthentication) && !account.eMail.empty())
            model.loginState().setLoginName(account.eMail);
        else if (model.miniConfig().get(&CMiniConfigValues::UsePhoneAsLoginAtAuthentication) &&
                 !account.phoneNumber.empty())
            model.loginState().setLoginName(account.phoneNumber);
    }
    for (const CPlayerStatisticInfo& row : accountHandlersRecordList<CPlayerStatisticInfo>(message, "playerStatisticsByGameTypes"))
        player.setStatistic(row);
    for (const CPlayerFeatureInfo& row : accountHandlersRecordList<CPlayerFeatureInfo>(message, "playerFeatures"))
        player.setFeature(row);
}

// Takes over the balance and the table stacks for one money type, fixes the session's starting sum
// if there is none yet, and announces the change.
void onPlayerBalanceWithTableStacksReply(CClientDataModel& model, CServerCB&, const CMessage& request,
                                         const CMessage& reply, void*)
{
    // Another type of reply carries no balance to read, so it is left before any field is touched
    // and nothing changes.
    if (reply.type() != kPlayerBalanceWithTableStacksType)
        return;
    // The money type is taken from the request; the reply's balance and table stacks are stored
    // under it.
    const std::int32_t moneyType = accountHandlersIntField(request, "moneyType");
    const std::int64_t balance = reply.valueHolder<long long>("balance").value();
    const std::int64_t stacks = reply.valueHolder<long long>("tableStacks").value();
    CPlayerState& player = model.playerState();
    player.setBalance(moneyType, balance);
    player.setTableStacks(moneyType, stacks);
    // The session's starting money, once per money type; received amounts are summed without
    // wrapping.
    CLobbySessionState& session = model.lobbySessionState();
    // Later replies skip this block, so the starting sum stays fixed while the balance goes on
    // changing.
    if (!session.hasInitialBalance(moneyType))
    {
        std::int64_t total = 0;
        // A sum can overflow only when both amounts have the same sign, so the sign of the balance
        // alone picks the limit: INT64_MAX plus 1 stays at INT64_MAX, and two large negative
        // amounts end at INT64_MIN.
        if (__builtin_add_overflow(balance, stacks, &total))
            total = balance > 0 ? INT64_MAX : INT64_MIN;
        session.setInitialBalance(moneyType, total);
    }
    // Applied after the single amount above, so a row for the requested money type has the last
    // word. These rows don't affect the starting sum.
    for (const CCashInfo& entry : accountHandlersRecordList<CCashInfo>(reply, "cashInfoList"))
        player.setTableStacks(entry.m_mt, entry.m_ma);
    auto note = std::make_unique<CNotification>(NTPlayerDetails);
    // The tag sets this notification apart from the one onUserDetails sends under the same type,
    // which carries a number instead.
    note->setTag("tableStacks");
    model.notifications().push(std::move(note));
}

void onPlayerLevels(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // The reference into the message is enough, because setPlayerLevels copies each level before
    // it returns.
    model.setPlayerLevels(accountHandlersRecordList<CPlayerLevelInfo>(message, "levels"));
}

// Updates two places from one message: the model's currencies, one by one, and the global
// MoneyType converter, whose items are replaced as a whole.
void onCurrencyList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    std::vector<CValueTextConverterItem> items;
    for (const CCurrencyInfo& currency : accountHandlersRecordList<CCurrencyInfo>(message, "currencies"))
    {
        // Currencies are updated singly and none is removed here, whereas the converter ends up
        // with just the currencies of this message and the chips.
        model.currencies().updateCurrency(currency);
        items.emplace_back(currency.mt(), currency.alias(), currency.name(), currency.format());
    }
    // Added on each call because replaceItems gets the full list; without this line the converter
    // would lose the tournament chips with the first currency list.
    items.emplace_back(kTournamentChips, "mt.tour", CStringBundle::getGlobalText("enum.mt.tour"), "%1");
    ::MoneyType.replaceItems(items);
    // Posted after both updates, so a listener that reacts to it finds the new currencies and the
    // new converter items.
    model.notifications().post(NTCurrencyList);
}

void onCountries(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // The list is handed over in one call, and the notification follows only once it is in place.
    model.countries().setCountries(
        message.holderAs<CVectorFieldDescriptor<CCountryInfo>::Holder>("countries").values());
    model.notifications().post(NTCountries);
}

void onPlayerSecurityPermissions(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    using IdList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
    // Starts empty for each message, so the player state receives just the codes sent now; an
    // empty message passes an empty list. A code of 0xFFFFFFFF is kept as -1.
    std::vector<std::int32_t> permissions;
    // The codes are 32-bit values; the player state keeps them as signed numbers.
    for (unsigned int code : message.holderAs<IdList>("permissions").values())
        permissions.push_back(static_cast<std::int32_t>(code));
    model.playerState().setPermissions(permissions);
}

void onCurrencyExchangeRateList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    // Rates are set one at a time and none is cleared here, so a message may carry only some of
    // the pairs.
    for (const CCurrencyExchangeRateInfo& rate :
         message.holderAs<CVectorFieldDescriptor<CCurrencyExchangeRateInfo>::Holder>("currencyExchangeRates").values())
        model.exchangeRates().setRate(rate);
    // One notification covers the whole list, and it is posted even when the list was empty.
    model.notifications().post(NTExchangeRates);
}

}  // namespace handlers

}  // namespace Poker::cdm
