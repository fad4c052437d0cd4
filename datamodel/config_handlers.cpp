// The server's configuration of the client: the value-text converters, the mini-config, the
// server clock and the tournament rules. Only the lobby and the application server configure;
// a configuration that does not read leaves a client that was never configured disconnected.

#include <cstdint>
#include <exception>

#include "base/date_time.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/xml/xml_document.h"
#include "base/xml/xml_elem.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/prize_config.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

namespace
{

constexpr std::int32_t kConfigHandlersNoTfaType = '_';
constexpr std::uint32_t kConfigHandlersLoginType = 4;
// isRequestPending's "where" for the lobby's dispatcher.
constexpr std::int32_t kConfigHandlersLobbyDispatcher = 1;

void configHandlersLogInfo(const CStringUtf8& text)
{
    logging::CLogger& logger = handlersLogger();
    if (logger.level() <= logging::kLevelInfo)
        logger.log(logging::kLevelInfo, text.c_str());
}

bool isLobbyOrAppServer(CClientDataModel& model, const CServerCB& server)
{
    return &server == &model.lobbyServer() || model.appServerRef().get() == &server;
}

CStringUtf8 configHandlersTextField(const CMessage& message, const char* name)
{
    return message.valueHolder<CStringUtf8>(name).value();
}

void applyConfiguration(CClientDataModel& model, const CMessage& message)
{
    {
        zad::base::xml::CXmlDocument converters;
        converters.parse(configHandlersTextField(message, "convertersXML"));
        configureValueTextConverters(converters.root());
    }
    {
        zad::base::xml::CXmlDocument miniConfig;
        miniConfig.parse(configHandlersTextField(message, "miniConfigXML"));
        model.miniConfig().load(miniConfig.root());
    }
    model.miniConfig().setServerClockOffset(
        zad::base::timeDiff(zad::base::utcNow(), configHandlersTextField(message, "serverUTCTime")));
    model.loginState().setConfigured(true);
    model.notifications().post(NTClientConfigured);

    // A player whose lobby session was lost logs in again with the credentials kept in memory;
    // a login already on its way (the player's own, or a reconnect's) is not sent twice. The
    // player's own login may be storing its credentials on another thread at this moment: the
    // password is read as that login leaves it (empty while it is under way, and once it is not,
    // its request is pending).
    CServerCB& lobby = model.lobbyServer();
    const CStringUtf8 password = model.loginState().passwordForLoginAgain();
    if (!lobby.isLoggedIn() && !lobby.isLoginPending() && !password.empty() &&
        !model.isRequestPending(kConfigHandlersLoginType, kConfigHandlersLobbyDispatcher))
    {
        lobby.sendLogin(model.lobbyDispatcher(), model.loginState().loginName(), password, CStringUtf8(),
                        kConfigHandlersNoTfaType, model.miniConfig().previousAuthentication(), nullptr, false);
        lobby.setLoginPending(true);
    }
}

}  // namespace

namespace handlers
{

void onConfigureClient(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    if (!isLobbyOrAppServer(model, server))
    {
        configHandlersLogInfo("ConfigureClient is not from Lobby or App Server - skip");
        return;
    }
    const bool wasConfigured = model.loginState().isConfigured();
    try
    {
        applyConfiguration(model, message);
    }
    catch (const std::exception&)
    {
        // A client never configured cannot work with this server: it goes, with the lobby.
        if (!wasConfigured)
        {
            configHandlersLogInfo(CStringUtf8("Before server->disconnect() due to exception. gs server=") + server.toString());
            server.disconnect();
            if (&server != &model.lobbyServer())
            {
                configHandlersLogInfo(CStringUtf8("Before server->disconnect() due to exception. ls server=") +
                        model.lobbyServer().toString());
                model.lobbyServer().disconnect();
            }
        }
        throw;
    }
}

void onRulesConfig(CClientDataModel& model, CServerCB& server, const CMessage& message)
{
    if (!isLobbyOrAppServer(model, server))
    {
        configHandlersLogInfo("RulesConfig is not from Lobby or App Server - skip");
        return;
    }
    model.miniConfig().setRules(message.holderAs<CSelfHolder<CPrizeConfig>>("prizeConfig").value(),
                                message.holderAs<CSelfHolder<CLevelsConfig>>("levelsConfig").value());
    model.notifications().post(NTRulesConfig);
}

}  // namespace handlers

}  // namespace Poker::cdm
