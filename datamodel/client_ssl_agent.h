#pragma once

#include "base/net/ssl_agent.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace zad::base::net
{

// The client's answer to the check of a server's certificate: a session whose server did not
// verify (no certificate included) is closed and the user interface is told with notification 49;
// the connection then goes through its ordinary loss and reconnect.
class CClientSSLAgent : public ISSLAgent
{
public:
    explicit CClientSSLAgent(Poker::cdm::CClientDataModel& owner) : m_owner(owner) {}
    void checkPeer(CSSLSocket& socket, const CPeerCertificateInfo& report) override;

private:
    Poker::cdm::CClientDataModel& m_owner;
};

}  // namespace zad::base::net
