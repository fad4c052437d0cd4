// The session's handlers: the handshake of a new connection, the loss of a connection, the login
// results of the lobby and of the game servers, forced logouts, the server's protocol version,
// the session's authentication text, the password change and the game-server records.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/localized_text.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/server_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::uint32_t kSessionHandlersResultType = 1;
constexpr std::uint32_t kSessionHandlersGetCurrencyExchangeRateListType = 446;
constexpr std::uint32_t kSetDeviceLabelType = 358;
constexpr std::int32_t kSessionHandlersNoTfaType = '_';
constexpr std::uint32_t kMinServerProtocol = 185;
constexpr std::uint32_t kMaxServerProtocol = 248;

std::int32_t resultCode(const CMessage& message)
{
    return message.valueHolder<int>("resultCode").value();
}

CStringUtf8 sessionHandlersTextField(const CMessage& message, const char* name)
{
    return message.valueHolder<CStringUtf8>(name).value();
}

bool isLobby(CClientDataModel& model, const CServerCB& server)
{
    return &server == &model.lobbyServer();
}

void logAt(std::int32_t level, const CStringUtf8& text)
{
    logging::CLogger& logger = handlersLogger();
    if (logger.level() > level)
        return;
    logger.log(level, text.c_str());
}

bool postIpResolverRequest()
{
    return Poker::common::CPokerConfiguration::instance()->postIpResolverRequest();
}

// The player id of a login reply: the whole text an unsigned decimal number that fits 32 bits.
bool readPlayerId(const CStringUtf8& text, std::uint32_t& id)
{
    if (text.empty() || text.size() > 10)
        return false;
    std::uint64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFu)
        return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

bool isRefusedLogin(std::int32_t code)
{
    switch (code)
    {
    case 3:
    case 7:
    case 10:
    case 11:
    case 14:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

void onLobbyLoginAccepted(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    // The id first: a reply whose text is no id must not leave the player half logged in.
    std::uint32_t playerId = 0;
    if (!readPlayerId(sessionHandlersTextField(message, "text"), playerId))
    {
        // The room also answers other requests with 2 (a refused registration): with no login
        // waiting for its answer, the session stays as it is.
        if (server.isLoggedIn() && !server.isLoginPending())
        {
            logAt(logging::kLevelWarn, "Result 2 without a player id outside a login - session kept");
            return;
        }
        logAt(logging::kLevelWarn, "Login reply without a player id - login dropped");
        model.resetPlayer();
        server.setLoginPending(false);
        server.setLoggedIn(false);
        return;
    }
    server.setLoginPending(false);
    server.setLoggedIn(true);
    server.flushPending();
    model.lobbySessionState().markSessionStarted();
    model.playerState().setPlayerId(playerId);
    model.loginState().setLoggedIn(true);
    const CStringUtf8 password = model.loginState().password();
    if (!password.empty())
        model.gameServers().loginAll(model.loginState().loginName(), password, nullptr);
    model.notifications().post(NTPlayerChanged);
    model.postHeldLoginDetails();
    if (postIpResolverRequest())
        model.notifyAddressResolver(1, model.miniConfig().previousAuthentication());
    model.requestCurrencyList(nullptr);
    // Hands older than the kept days leave the player's hand-history folder; a folder not made
    // yet (no hand written) is no failure of the login.
    try
    {
        model.cleanupHandHistories(model.getPlayerHandHistoryFolder());
    }
    catch (const std::exception& e)
    {
        logAt(logging::kLevelWarn, CStringUtf8("Hand history clean-up: ") + CStringUtf8(e.what()));
    }
}

}  // namespace

void CClientDataModel::clearAppServer(CServerCB& server)
{
    if (!server.isAppServer())
        return;
    server.setAppServer(false);
    zad::base::CCriticalSectionLock lock(m_appServerLock);
    m_appServerRef = CServerRef();
}

namespace handlers
{

void onConnectionOpened(CClientDataModel& model, CServerCB& server, const CMessage&)
{
    server.sendNow(requests::clientVersionMessage());
    const bool lobby = isLobby(model, server);
    if (lobby)
    {
        model.requestCurrencyList(nullptr);
        server.sendNow(CRequestMessage(kSessionHandlersGetCurrencyExchangeRateListType).take());
        server.sendNow(CRequestMessage(kSetDeviceLabelType).text("deviceLabel", model.getDeviceLabel()).take());
        model.requestSetSessionDisplayMoneyType(&server);
        model.requestCountries();
    }
    model.requestSetDeviceGPSCoordinates(&server);
    const bool loginAgain = model.loginState().isLoggedIn();
    if (loginAgain)
    {
        // The login again after a reconnect; registered with this server's own dispatcher, so
        // that its reply completes it.
        CRequestDispatcher& dispatcher = lobby ? model.lobbyDispatcher() : model.gameDispatcher();
        server.sendLogin(dispatcher, model.loginState().loginName(), model.loginState().password(), CStringUtf8(),
                         kSessionHandlersNoTfaType, model.miniConfig().previousAuthentication(), nullptr, true);
        server.setLoginPending(true);
    }
    server.setOpened(true);
    if (!server.isLoginPending())
        server.flushPending();
    else if (!loginAgain)
        // A login asked for while the connection was up but not yet opened waits here with the
        // hold it set: it goes now, and what came after it waits for its answer.
        server.flushPendingThroughLogin();
}

void onLobbyConnectionClosed(CClientDataModel& model, CServerCB&, const CMessage&)
{
    model.connectionIndicator().onDisconnected();
    model.lobbySessionState().reset();
    model.resetOnDisconnect();
}

void onGameConnectionClosed(CClientDataModel& model, CServerCB&, const CMessage&)
{
    model.connectionIndicator().onDisconnected();
}

void onNotifyFromServer(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    if (resultCode(message) != 4)
        return;
    model.gameServers().softLogoutAll();
    model.resetPlayer();
    model.loginState().clearCredentials();
    model.lobbySessionState().reset();
}

void onLobbyAuthState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.miniConfig().setPreviousAuthentication(sessionHandlersTextField(message, "auth"));
}

void onGameAuthState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    if (postIpResolverRequest())
        model.notifyAddressResolver(0, sessionHandlersTextField(message, "auth"));
}

void onLobbyResult(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    const std::int32_t code = resultCode(message);
    if (code == 2)
    {
        onLobbyLoginAccepted(model, server, message);
    }
    else if (isRefusedLogin(code))
    {
        model.resetPlayer();
        server.setLoginPending(false);
        server.setLoggedIn(false);
        model.lobbySessionState().reset();
    }
    else if (code == 4 || code == 5)
    {
        model.resetPlayer();
        server.setLoginPending(false);
        server.setLoggedIn(false);
        model.loginState().clearCredentials();
        model.lobbySessionState().reset();
        model.requestCurrencyList(nullptr);
    }
    else if (code == 9)
    {
        try
        {
            model.gameServers().disconnectAll();
            model.lobbyServer().disconnect();
        }
        catch (const std::exception& error)
        {
            logAt(logging::kLevelWarn, CStringUtf8("Protocol inconsistence:") + " Exception " + typeid(error).name() +
                                           " caught. Message: " + error.what());
        }
        catch (...)
        {
            logAt(logging::kLevelWarn, CStringUtf8("Protocol inconsistence:") + " Unknown exception caught.");
        }
        auto note = std::make_unique<CNotification>(NTServerError);
        note->setTag(sessionHandlersTextField(message, "text"));
        model.notifications().push(std::move(note));
    }
}

void onGameResult(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    const std::int32_t code = resultCode(message);
    if (code == 2)
    {
        server.setLoginPending(false);
        server.setLoggedIn(true);
        server.flushPending();
    }
    else if (code == 4 || code == 5 || isRefusedLogin(code))
    {
        server.setLoginPending(false);
        server.setLoggedIn(false);
        // While the lobby's own login is unanswered the player may not be logged in at all:
        // what waited here goes, and leaves the dispatcher with it.
        if (model.lobbyServer().isLoginPending())
            model.gameDispatcher().removeRequests(server.dropPending());
        else
            // Nothing else would release them: they go and get the server's own answers rather
            // than wait for the time-out (which would also reconnect the server for nothing).
            server.flushPending();
    }
}

void onServerVersion(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    if (!isLobby(model, server))
        return;
    const std::uint32_t version = message.valueHolder<unsigned int>("protocolVersion").value();
    if (version >= kMinServerProtocol)
        return;
    logAt(logging::kLevelWarn, CStringUtf8(("Server protocol inconsistence: protocol=" + std::to_string(version) +
                                               ", min=" + std::to_string(kMinServerProtocol) +
                                               ", max=" + std::to_string(kMaxServerProtocol))
                                                  .c_str()));
    auto note = std::make_unique<CNotification>(NTServerError);
    note->setTag(formatLocalizedText("error.server-protocol-inconsistence", version, server.getTag(),
                                     static_cast<std::int32_t>(kMinServerProtocol),
                                     static_cast<std::int32_t>(kMaxServerProtocol)));
    model.notifications().push(std::move(note));
}

void onServerDown(CClientDataModel& model, CServerCB& server, const CMessage&)
{
    model.clearAppServer(server);
}

void onActiveServersList(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyActiveServers(message.holderAs<CVectorFieldDescriptor<CServerInfo>::Holder>("servers").values());
}

void onGameServer(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    model.applyServerInfo(message.holderAs<CSelfHolder<CServerInfo>>("info").value());
}

void onChangePasswordReply(CClientDataModel& model, CServerCB&, const CMessage& request, const CMessage& reply, void*)
{
    if (reply.type() != kSessionHandlersResultType || resultCode(reply) != 0)
        return;
    model.loginState().setPassword(sessionHandlersTextField(request, "newPassword"));
}

}  // namespace handlers

}  // namespace Poker::cdm
