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
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/records/player_option_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

// The message types the requests below are built with. A type and the field names its method sets
// form one message, so change neither without the other and without the server agreeing.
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
constexpr std::uint32_t kAccountRequestsGetCurrencyExchangeRateListType = 446;
constexpr std::uint32_t kRefreshExternalPlayerBalancesType = 696;

// The operation codes of CustomOptionsQuery, sent in an id field.
constexpr std::uint32_t kReadOptions = 'R';
// Reading and writing share one message type, so this code alone tells them apart: 'R' goes out as
// 82 and 'I' as 73 in ASCII.
constexpr std::uint32_t kWriteOptions = 'I';
constexpr std::int32_t kPlayMoney = 'P';

using Poker::common::fromQString;

Poker::CPlayerOptionInfo option(const CStringUtf8& key, const CStringUtf8& value)
{
    Poker::CPlayerOptionInfo record;
    record.m_key = key;
    record.m_value = value;
    return record;
}

// Marks the player's login under way for as long as it lives (see CLoginState).
class CPlayerLoginUnderWay
{
public:
    explicit CPlayerLoginUnderWay(CLoginState& state) : m_state(state) { m_state.setPlayerLoginUnderWay(true); }
    // Runs on every way out of the scope, an exception included, so a send that throws does not
    // leave the login marked as under way.
    ~CPlayerLoginUnderWay() { m_state.setPlayerLoginUnderWay(false); }
    // A copy would switch the flag off when it ended, while the original still stood for a login
    // under way.
    CPlayerLoginUnderWay(const CPlayerLoginUnderWay&) = delete;
    CPlayerLoginUnderWay& operator=(const CPlayerLoginUnderWay&) = delete;

private:
    CLoginState& m_state;
};

}  // namespace

// The shared last step of the requests that always send. The message must have all its fields by
// now, since it goes straight to the lobby's dispatcher and server.
void CClientDataModel::sendToLobby(CRequestMessage& request, void* requester)
{
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// The steps build on each other: the credentials are stored, the Login goes out with the last
// session token, the lobby's queue is held, and only then does the guard end. The location report
// follows, so on a live connection it is made with the queue already held.
void CClientDataModel::login(const CStringUtf8& login, const CStringUtf8& password,
                             const CStringUtf8& tfaAuth, std::int32_t tfaType, void* requester)
{
    {
        // The worker may be taking in the lobby's configuration at this moment: until the Login
        // below is registered and the queue held, it must not log in again with these
        // credentials as well (the room would hear two logins, and their details twice).
        const CPlayerLoginUnderWay underWay(m_loginState);
        // The worker logs in with these stored values too, so they are set whether or not the
        // lobby is connected.
        m_loginState.setLoginName(login);
        m_loginState.setPassword(password);
        // The player is asked once per login when the server wants authorization.
        m_sessionFlags.clearAuthorizationHandled();
        m_lobbyServer.sendLogin(*m_lobbyDispatcher, login, password, tfaAuth, tfaType, lastSessionToken(),
                                requester, false);
        // Later messages wait in the lobby's queue until the login is answered.
        if (m_lobbyServer.isConnected())
            m_lobbyServer.setLoginPending(true);
    }
    reportLocationToLobby();
}

void CClientDataModel::logout(void* requester)
{
    // The stored login is forgotten first, whatever the connection, so that the worker has no
    // credentials left to log in with again. The lobby is sent a logout only when logged in there,
    // while the game servers are told in either case.
    m_loginState.clearCredentials();
    m_loginState.resetSession();
    if (m_lobbyServer.isLoggedIn())
        m_lobbyServer.sendLogout(*m_lobbyDispatcher, requester);
    m_gameServers.logoutAll(requester);
}

// Sends the whole registration form in one message. The values come from the arguments, the
// configuration (bonus code) and the model (language); the rest are constants the caller cannot
// influence, such as both notification flags, which are sent as true.
void CClientDataModel::requestRegister(const CUserAccountInfo& account, const CStringUtf8& password,
                                       std::uint32_t referrerPlayerId, void* requester)
{
    const CStringUtf8 configuredBonusCode = fromQString(common::CPokerConfiguration::instance()->bonusCode());
    // A language not chosen yet reads as English, as everywhere else.
    CStringUtf8 language = getLanguageCode();
    if (language.empty())
        language = "en";
    CRequestMessage request(kRegisterType);
    request.text("nickName", account.nickName);
    request.text("password", password);
    request.text("city", account.city);
    request.id("countryId", account.countryId);
    request.text("eMail", account.eMail);
    request.text("firstName", account.firstName);
    request.text("familyName", account.familyName);
    request.text("middleName", account.middleName);
    request.text("state", account.state);
    request.text("zipCode", account.zipCode);
    request.text("address", account.address);
    request.text("phoneNumber", account.phoneNumber);
    request.text("tag", account.tag);
    request.text("pre", account.pre);
    request.text("dob", account.dob);
    request.number("gender", account.gender);
    // A configured bonus code wins over the one in the account record: with "A1" configured and
    // "B2" in the record, "A1" is sent; with none configured, "B2" is.
    request.text("bonusCode", configuredBonusCode.empty() ? account.bonusCode : configuredBonusCode);
    request.text("referredBy", account.referredBy);
    request.flag("pro", account.pro);
    request.number("proColor", account.proColor);
    request.text("displayName", account.displayName);
    request.text("notificationLang", language);
    request.flag("sendInfoNotifications", true);
    request.flag("sendSystemNotifications", true);
    request.text("tag2", CStringUtf8());
    request.id("tfaFlags", static_cast<unsigned int>(account.tfaFlags));
    request.number("tfaType", account.tfaType);
    request.text("skinKey", CStringUtf8());
    request.id("referrerPlayerId", referrerPlayerId);
    request.text("callbackParam", CStringUtf8());
    request.id("numRemainingRegistrationSteps", 0);
    request.id("legalCountryId", 0);
    // These fields, like tag2, skinKey and callbackParam, belong to the message although this
    // method has no values for them, so they are sent empty rather than left out.
    for (const char* field : {"legalState", "legalZipCode", "legalCity", "legalAddress"})
        request.text(field, CStringUtf8());
    sendToLobby(request, requester);
}

void CClientDataModel::requestActivateAccountByNick(const CStringUtf8& nick,
                                                    const CStringUtf8& activationCode, void* requester)
{
    CRequestMessage request(kActivateAccountByNickType);
    request.text("nick", nick);
    request.text("activationCode", activationCode);
    sendToLobby(request, requester);
}

// Nickname and password come from the caller and not from the stored login, so the request can be
// built for an account that is not logged in.
void CClientDataModel::requestResendActivationCode(const CStringUtf8& nick, const CStringUtf8& password,
                                                   void* requester)
{
    CRequestMessage request(kResendActivationCodeType);
    request.text("nick", nick);
    request.text("password", password);
    sendToLobby(request, requester);
}

// Sends the change only. The password stored by login() is not touched here, since the server has
// yet to accept the new one.
void CClientDataModel::requestChangePassword(const CStringUtf8& oldPassword, const CStringUtf8& newPassword,
                                             void* requester)
{
    CRequestMessage request(kChangePasswordType);
    request.text("oldPassword", oldPassword);
    request.text("newPassword", newPassword);
    sendToLobby(request, requester);
}

void CClientDataModel::requestChangeEMail(const CStringUtf8& eMail, void* requester)
{
    CRequestMessage request(kChangeEMailType);
    request.text("eMail", eMail);
    sendToLobby(request, requester);
}

// The address is sent as a whole. An empty argument goes out as an empty field, not as
// "unchanged", so a caller that changes one part must pass the current values of the others.
void CClientDataModel::requestChangeMailingAddress(const CStringUtf8& firstName, const CStringUtf8& lastName,
                                                   const CStringUtf8& address, const CStringUtf8& city,
                                                   const CStringUtf8& zipCode, std::uint32_t countryId,
                                                   const CStringUtf8& state, const CStringUtf8& phoneNumber,
                                                   void* requester)
{
    CRequestMessage request(kChangeMailingAddressType);
    request.text("firstName", firstName);
    request.text("lastName", lastName);
    request.text("address", address);
    request.text("city", city);
    request.text("zipCode", zipCode);
    request.id("countryId", countryId);
    request.text("state", state);
    request.text("phoneNumber", phoneNumber);
    sendToLobby(request, requester);
}

// An empty language is sent as "en", the same default as in requestRegister(). Both flags are part
// of the message, so a caller that changes one must pass the current value of the other.
void CClientDataModel::requestChangeNotificationDetails(const CStringUtf8& language,
                                                        bool sendInfoNotifications,
                                                        bool sendSystemNotifications, void* requester)
{
    CRequestMessage request(kChangeNotificationDetailsType);
    request.text("notificationLang", language.empty() ? CStringUtf8("en") : language);
    request.flag("sendInfoNotifications", sendInfoNotifications);
    request.flag("sendSystemNotifications", sendSystemNotifications);
    sendToLobby(request, requester);
}

void CClientDataModel::requestFullPlayerOptionsList(void* requester)
{
    CRequestMessage request(kGetFullPlayerOptionsListType);
    sendToLobby(request, requester);
}

void CClientDataModel::requestReadPlayerOption(const CStringUtf8& key, void* requester)
{
    requestReadPlayerOptions({key}, requester);
}

// Builds one record per key, in the order given and with duplicates kept; the value stays empty
// because it is what the request asks for. An empty key list still sends a request, with an empty
// optionsList. The player id is read at the moment of the call.
void CClientDataModel::requestReadPlayerOptions(const std::vector<CStringUtf8>& keys, void* requester)
{
    CRequestMessage request(kCustomOptionsQueryType);
    request.id("playerId", currentPlayerId());
    request.id("operation", kReadOptions);
    std::vector<Poker::CPlayerOptionInfo> records;
    for (const CStringUtf8& key : keys) records.push_back(option(key, CStringUtf8()));
    request.recordList("optionsList", records);
    sendToLobby(request, requester);
}

// The single-option overloads end here: they turn their value into text, and this one wraps key
// and text in a one-entry list for requestSetPlayerOptions().
void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, const CStringUtf8& value,
                                              void* requester)
{
    requestSetPlayerOptions({option(key, value)}, requester);
}

// Needed because a string literal would otherwise pick the bool overload: C++ prefers the built-in
// pointer-to-bool conversion to constructing a CStringUtf8, so "abc" would be sent as "1".
void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, const char* value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8(value), requester);
}

void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, std::int32_t value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8::fromInt32(value), requester);
}

// Separate from the signed overload so that large values keep their meaning: 4294967295 is written
// as that number, not as -1.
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

// A bool becomes "1" or "0", not a word, so code that reads the option back must compare with
// these.
void CClientDataModel::requestSetPlayerOption(const CStringUtf8& key, bool value, void* requester)
{
    requestSetPlayerOption(key, CStringUtf8(value ? "1" : "0"), requester);
}

// The counterpart of requestReadPlayerOptions(): the same message type and player id, but the
// operation code for writing and the records as given. An empty list is still sent, and a key
// given twice goes out twice, in order.
void CClientDataModel::requestSetPlayerOptions(const std::vector<Poker::CPlayerOptionInfo>& options,
                                               void* requester)
{
    CRequestMessage request(kCustomOptionsQueryType);
    request.id("playerId", currentPlayerId());
    request.id("operation", kWriteOptions);
    request.recordList("optionsList", options);
    sendToLobby(request, requester);
}

void CClientDataModel::requestPlayerLimits(std::int32_t moneyType, void* requester)
{
    CRequestMessage request(kGetPlayerLimitsType);
    request.id("playerId", currentPlayerId());
    request.number("moneyType", moneyType);
    sendToLobby(request, requester);
}

void CClientDataModel::requestChangePlayerLimits(std::int32_t operation, bool active, std::int32_t moneyType,
                                                 std::int64_t value, void* requester)
{
    CRequestMessage request(kClientChangePlayerLimitsType);
    request.number("operation", operation);
    request.flag("active", active);
    request.amount("value", value);
    request.number("moneyType", moneyType);
    sendToLobby(request, requester);
}

void CClientDataModel::requestBalance(void* requester)
{
    CRequestMessage request(kGetBalanceType);
    sendToLobby(request, requester);
}

// The player id is the constant 0 here, where the limits and option requests send
// currentPlayerId(); only the money type varies between calls.
void CClientDataModel::requestPlayerBalanceWithTableStacks(std::int32_t moneyType, void* requester)
{
    CRequestMessage request(kGetPlayerBalanceWithTableStacksType);
    request.id("playerId", 0);
    request.number("moneyType", moneyType);
    sendToLobby(request, requester);
}

// No amount is sent, only the play-money type, so the caller has no say in how much is added.
void CClientDataModel::requestAddPlayMoney(void* requester)
{
    CRequestMessage request(kAddPlayMoneyType);
    request.number("moneyType", kPlayMoney);
    sendToLobby(request, requester);
}

void CClientDataModel::requestRefreshExternalPlayerBalances(void* requester)
{
    CRequestMessage request(kRefreshExternalPlayerBalancesType);
    sendToLobby(request, requester);
}

// The recipient is named by nickname alone: the city field belongs to the message but is sent
// empty. The amount is a 64-bit integer sent without scaling, so the caller must already have it
// in the unit the server expects.
void CClientDataModel::requestMoneyTransferToPlayer(std::int64_t amount, const CStringUtf8& playerNick,
                                                    std::int32_t moneyType, const CStringUtf8& notes,
                                                    void* requester)
{
    CRequestMessage request(kRequestMoneyTransferToPlayerType);
    request.text("playerNick", playerNick);
    request.text("playerCity", CStringUtf8());
    request.amount("amount", amount);
    request.number("moneyType", moneyType);
    request.text("notes", notes);
    sendToLobby(request, requester);
}

void CClientDataModel::requestCurrencyList(void* requester)
{
    // The worker asks when the lobby opens, the GUI thread when the language changes: one look
    // and record, so that only one of them sends.
    CRequestMessage request(kGetCurrencyListType);
    requests::registerAndSendUnlessPending(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Sends at every call, unlike requestCurrencyList(), so repeated calls give repeated requests.
void CClientDataModel::requestCurrencyExchangeRateList(void* requester)
{
    CRequestMessage request(kAccountRequestsGetCurrencyExchangeRateListType);
    sendToLobby(request, requester);
}

// Only announces the closing: it neither stops the worker nor closes a connection. What is still
// queued when the model is destroyed is left to the final flush in run().
void CClientDataModel::requestAppWillBeClosed(void* requester)
{
    CRequestMessage request(kAppWillBeClosedType);
    sendToLobby(request, requester);
}

// Returns a copy made while m_lock is held: the return value is built before the lock object is
// destroyed, so a concurrent setLastSessionToken() cannot change it halfway.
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
