/*
 * Closes a session whose server certificate is missing or did not verify, after logging it and
 * posting a notification.
 */
#include "datamodel/client_ssl_agent.h"

#include "base/logging/logger.h"
#include "base/net/ssl_socket.h"
#include "datamodel/client_data_model.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification_types.h"

namespace zad::base::net
{

void CClientSSLAgent::checkPeer(CSSLSocket& socket, const CPeerCertificateInfo& report)
{
    if (report.hasCertificate && report.verified)
        return;
    logging::CLogger& logger = Poker::cdm::sslAgentLogger();
    // A lower level logs more, so the text is built only when info lines are wanted; the
    // notification and the disconnect follow whatever the level.
    if (logger.level() <= logging::kLevelInfo)
    {
        CStringUtf8 text(96);
        text.append("Session with sid=");
        text << socket.handle();
        text.append(" will be disconnected due to certificate violation");
        logger.log(logging::kLevelInfo, text.c_str());
    }
    m_owner.notifications().post(Poker::cdm::NTCertificateViolation);
    socket.disconnect();
}

}  // namespace zad::base::net
