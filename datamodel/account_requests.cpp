// The player's account requests of CClientDataModel: login and logout, registration and
// activation, account changes, player options, limits, balances and the currency lists. All go
// to the lobby through the lobby dispatcher (logout also to the game servers); none of them
// logs, so that no credential or account text reaches a log line.

#include <memory>
#include <utility>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vector_field_descriptor.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kRegisterType = 36;
constexpr std::uint32_t kGetBalanceType = 37;
constexpr std::uint32_t kAddPlayMoneyType = 38;
constexpr std::uint32_t kChangePasswordType = 39;
constexpr std::uint32_t kChangeMailingAddressType = 40;
constexpr std::uint32_t kChangeEMailType = 41;
constexpr std::uint32_t kRequestMoneyTransferToPlayerType = 141;
constexpr std::uint32_t kActivateAccountByNickType = 248;
constexpr std::uint32_t kResendActivationCodeType = 274;
constexpr std::uint32_t kGetPlayerBalanceWithTableStacksType = 282;
constexpr std::uint32_t kChangeNotificationDetailsType = 348;
constexpr std::uint32_t kAppWillBeClosedType = 369;
constexpr std::uint32_t kCustomOptionsQueryType = 385;
constexpr std::uint32_t kGetFullPlayerOptionsListType = 387;
constexpr std::uint32_t kClientChangePlayerLimitsType = 412;
constexpr std::uint32_t kGetPlayerLimitsType = 413;
constexpr std::uint32_t kGetCurrencyListType = 443;
constexpr std::uint32_t kGetCurrencyExchangeRateListType = 446;
constexpr std::uint32_t kRefreshExternalPlayerBalancesType = 696;

// The operation codes of CustomOptionsQuery, sent in an id field.
constexpr std::uint32_t kReadOptions = 'R';
constexpr std::uint32_t kWriteOptions = 'I';
constexpr std::int32_t kPlayMoney = 'P';

using OptionsHolder = CVectorFieldDescriptor<Poker::CPlayerOptionInfo>::Holder;

std::unique_ptr<CMessage> create(std::uint32_t type)
{
    return CMessageFactory::instance().createMessage(nullptr, type);
}

void setText(CMessage& message, const char* field, const CStringUtf8& value)
{
    message.valueHolder<CStringUtf8>(field).setValue(value);
}

using Poker::common::fromQString;

Poker::CPlayerOptionInfo option(const CStringUtf8& key, const CStringUtf8& value)
{
    Poker::CPlayerOptionInfo record;
    record.m_key = key;
    record.m_value = value;
    return record;
}

}  // namespace

void CClientDataModel::sendToLobby(std::unique_ptr<CMessage> message, void* requester)
{
    m_lobbyDispatcher->registerRequest(m_lobbyServer, *message, requester);
    m_lobbyServer.send(std::move(message));
}

void CClientDataModel::login(const CStringUtf8& login, const CStringUtf8& password,
                             const CStringUtf8& tfaAuth, std::int32_t tfaType, void* requester)
{
    m_loginState.setLoginName(login);
    m_loginState.setPassword(password);
    // The player is asked once per login when the server wants authorization.
    m_sessionFlags.clearAuthorizationHandled();
    m_lobbyServer.sendLogin(*m_lobbyDispatcher, login, password, tfaAuth, tfaType, lastSessionToken(),
                            requester, false);
    // Later messages wait in the lobby's queue until the login is answered.
    if (m_lobbyServer.isConnected())
        m_lobbyServer.setLoginPending(true);
    reportLocationToLobby();
}

void CClientDataModel::logout(void* requester)
{
    m_loginState.clearCredentials();
    m_loginState.resetSession();
    if (m_lobbyServer.isLoggedIn())
        m_lobbyServer.sendLogout(*m_lobbyDispatcher, requester);
    m_gameServers.logoutAll(requester);
}

void CClientDataModel::requestRegister(const CUserAccountInfo& account, const CStringUtf8& password,
                                       std::uint32_t referrerPlayerId, void* requester)
{
    const CStringUtf8 configuredBonusCode = fromQString(common::CPokerConfiguration::instance()->bonusCode());
    // A language not chosen yet reads as English, as everywhere else.
    CStringUtf8 language = getLanguageCode();
    if (language.empty())
        language = "en";
    auto message = create(kRegisterType);
    setText(*message, "nickName", account.nickName);
    setText(*message, "password", password);
    setText(*message, "city", account.city);
    message->valueHolder<unsigned int>("countryId").setValue(account.countryId);
    setText(*message, "eMail", account.eMail);
    setText(*message, "firstName", account.firstName);
    setText(*message, "familyName", account.familyName);
    setText(*message, "middleName", account.middleName);
    setText(*message, "state", account.state);
    setText(*message, "zipCode", account.zipCode);
    setText(*message, "address", account.address);
    setText(*message, "phoneNumber", account.phoneNumber);
    setText(*message, "tag", account.tag);
    setText(*message, "pre", account.pre);
    setText(*message, "dob", account.dob);
    message->valueHolder<int>("gender").setValue(account.gender);
    setText(*message, "bonusCode", configuredBonusCode.empty() ? account.bonusCode : configuredBonusCode);
    setText(*message, "referredBy", account.referredBy);
    message->valueHolder<bool>("pro").setValue(account.pro);
    message->valueHolder<int>("proColor").setValue(account.proColor);
    setText(*message, "displayName", account.displayName);
    setText(*message, "notificationLang", language);
    message->valueHolder<bool>("sendInfoNotifications").setValue(true);
    message->valueHolder<bool>("sendSystemNotifications").setValue(true);
    setText(*message, "tag2", CStringUtf8());
    message->valueHolder<unsigned int>("tfaFlags").setValue(static_cast<unsigned int>(account.tfaFlags));
    message->valueHolder<int>("tfaType").setValue(account.tfaType);
    setText(*message, "skinKey", CStringUtf8());
    message->valueHolder<unsigned int>("referrerPlayerId").setValue(referrerPlayerId);
    setText(*message, "callbackParam", CStringUtf8());
    message->valueHolder<unsigned int>("numRemainingRegistrationSteps").setValue(0);
    message->valueHolder<unsigned int>("legalCountryId").setValue(0);
    for (const char* field : {"legalState", "legalZipCode", "legalCity", "legalAddress"})
        setText(*message, field, CStringUtf8());
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestActivateAccountByNick(const CStringUtf8& nick,
                                                    const CStringUtf8& activationCode, void* requester)
{
    auto message = create(kActivateAccountByNickType);
    setText(*message, "nick", nick);
    setText(*message, "activationCode", activationCode);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestResendActivationCode(const CStringUtf8& nick, const CStringUtf8& password,
                                                   void* requester)
{
    auto message = create(kResendActivationCodeType);
    setText(*message, "nick", nick);
    setText(*message, "password", password);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestChangePassword(const CStringUtf8& oldPassword, const CStringUtf8& newPassword,
                                             void* requester)
{
    auto message = create(kChangePasswordType);
    setText(*message, "oldPassword", oldPassword);
    setText(*message, "newPassword", newPassword);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestChangeEMail(const CStringUtf8& eMail, void* requester)
{
    auto message = create(kChangeEMailType);
    setText(*message, "eMail", eMail);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestChangeMailingAddress(const CStringUtf8& firstName, const CStringUtf8& lastName,
                                                   const CStringUtf8& address, const CStringUtf8& city,
                                                   const CStringUtf8& zipCode, std::uint32_t countryId,
                                                   const CStringUtf8& state, const CStringUtf8& phoneNumber,
                                                   void* requester)
{
    auto message = create(kChangeMailingAddressType);
    setText(*message, "firstName", firstName);
    setText(*message, "lastName", lastName);
    setText(*message, "address", address);
    setText(*message, "city", city);
    setText(*message, "zipCode", zipCode);
    message->valueHolder<unsigned int>("countryId").setValue(countryId);
    setText(*message, "state", state);
    setText(*message, "phoneNumber", phoneNumber);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestChangeNotificationDetails(const CStringUtf8& language,
                                                        bool sendInfoNotifications,
                                                        bool sendSystemNotifications, void* requester)
{
    auto message = create(kChangeNotificationDetailsType);
    setText(*message, "notificationLang", language.empty() ? CStringUtf8("en") : language);
    message->valueHolder<bool>("sendInfoNotifications").setValue(sendInfoNotifications);
    message->valueHolder<bool>("sendSystemNotifications").setValue(sendSystemNotifications);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestFullPlayerOptionsList(void* requester)
{
    sendToLobby(create(kGetFullPlayerOptionsListType), requester);
}

void CClientDataModel::requestReadPlayerOption(const CStringUtf8& key, void* requester)
{
    requestReadPlayerOptions({key}, requester);
}

void CClientDataModel::requestReadPlayerOptions(const std::vector<CStringUtf8>& keys, void* requester)
{
    auto message = create(kCustomOptionsQueryType);
    message->valueHolder<unsigned int>("playerId").setValue(currentPlayerId());
    message->valueHolder<unsigned int>("operation").setValue(kReadOptions);
    auto& list = message->holderAs<OptionsHolder>("optionsList");
    for (const CStringUtf8& key : keys) list.append(option(key, CStringUtf8()));
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, const CStringUtf8& value,
                                              void* requester)
{
    requestSetPlayerOptions({option(key, value)}, requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, const char* value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, std::int32_t value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8::fromInt32(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, std::uint32_t value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8::fromUInt32(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, std::int64_t value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8::fromInt64(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, double value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8::fromDouble(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, bool value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8(value ? "1" : "0"), requester);
}

void CClientDataModel::requestSetPlayerOptions(const std::vector<Poker::CPlayerOptionInfo>& options,
                                               void* requester)
{
    auto message = create(kCustomOptionsQueryType);
    message->valueHolder<unsigned int>("playerId").setValue(currentPlayerId());
    message->valueHolder<unsigned int>("operation").setValue(kWriteOptions);
    auto& list = message->holderAs<OptionsHolder>("optionsList");
    for (const Poker::CPlayerOptionInfo& record : options) list.append(record);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestPlayerLimits(std::int32_t moneyType, void* requester)
{
    auto message = create(kGetPlayerLimitsType);
    message->valueHolder<unsigned int>("playerId").setValue(currentPlayerId());
    message->valueHolder<int>("moneyType").setValue(moneyType);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestChangePlayerLimits(std::int32_t operation, bool active, std::int32_t moneyType,
                                                 std::int64_t value, void* requester)
{
    auto message = create(kClientChangePlayerLimitsType);
    message->valueHolder<int>("operation").setValue(operation);
    message->valueHolder<bool>("active").setValue(active);
    message->valueHolder<long long>("value").setValue(value);
    message->valueHolder<int>("moneyType").setValue(moneyType);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestBalance(void* requester)
{
    sendToLobby(create(kGetBalanceType), requester);
}

void CClientDataModel::requestPlayerBalanceWithTableStacks(std::int32_t moneyType, void* requester)
{
    auto message = create(kGetPlayerBalanceWithTableStacksType);
    message->valueHolder<unsigned int>("playerId").setValue(0);
    message->valueHolder<int>("moneyType").setValue(moneyType);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestAddPlayMoney(void* requester)
{
    auto message = create(kAddPlayMoneyType);
    message->valueHolder<int>("moneyType").setValue(kPlayMoney);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestRefreshExternalPlayerBalances(void* requester)
{
    sendToLobby(create(kRefreshExternalPlayerBalancesType), requester);
}

void CClientDataModel::requestMoneyTransferToPlayer(std::int64_t amount, const CStringUtf8& playerNick,
                                                    std::int32_t moneyType, const CStringUtf8& notes,
                                                    void* requester)
{
    auto message = create(kRequestMoneyTransferToPlayerType);
    setText(*message, "playerNick", playerNick);
    setText(*message, "playerCity", CStringUtf8());
    message->valueHolder<long long>("amount").setValue(amount);
    message->valueHolder<int>("moneyType").setValue(moneyType);
    setText(*message, "notes", notes);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestCurrencyList(void* requester)
{
    double seconds = 0;
    if (m_lobbyDispatcher->isRequestPending(kGetCurrencyListType, seconds))
        return;
    sendToLobby(create(kGetCurrencyListType), requester);
}

void CClientDataModel::requestCurrencyExchangeRateList(void* requester)
{
    sendToLobby(create(kGetCurrencyExchangeRateListType), requester);
}

void CClientDataModel::requestAppWillBeClosed(void* requester)
{
    sendToLobby(create(kAppWillBeClosedType), requester);
}

CStringUtf8 CClientDataModel::lastSessionToken() const
{
    zad::base::CCriticalSectionLock lock(m_lock);
    return m_lastSessionToken;
}

void CClientDataModel::setLastSessionToken(const CStringUtf8& token)
{
    zad::base::CCriticalSectionLock lock(m_lock);
    m_lastSessionToken = token;
}

}  // namespace Poker::cdm
