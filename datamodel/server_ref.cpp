/*
 * Keeps a server's record of its referrers in step with the handles that point at it. Constructing
 * or assigning a handle registers its address with the server, and reassigning or destroying it
 * withdraws that address. A copy therefore registers separately, under its own address. Attaching
 * goes through the same assignment, so the server held before is released there.
 */
#include "datamodel/server_ref.h"

#include <exception>

#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/module_statics.h"
#include "datamodel/server_cb.h"

namespace Poker::cdm
{

CServerRef::CServerRef(CServerCB* server) : m_server(server)
{
    if (m_server != nullptr)
        m_server->addRef(this);
}

CServerRef::CServerRef(const CServerRef& other) : m_server(other.m_server)
{
    if (m_server != nullptr)
        m_server->addRef(this);
}

CServerRef& CServerRef::operator=(const CServerRef& other)
{
    if (other.m_server != m_server)
    {
        if (m_server != nullptr)
            m_server->releaseRef(this);
        m_server = other.m_server;
    }
    if (m_server != nullptr)
        m_server->addRef(this);
    return *this;
}

void CServerRef::attach(CClientDataModel& model, std::uint32_t id, int mode)
{
    switch (mode)
    {
    case 0:
        *this = model.gameServers().getOrCreateServerForTable(id);
        break;
    case 1:
        *this = model.gameServers().getOrCreateServerForTournament(id);
        break;
    default:
        *this = CServerRef();
        break;
    }
}

CServerRef::~CServerRef()
{
    // An exception leaving a destructor would end the program, so a failed release is only logged,
    // and a failure of the logging itself is swallowed by the inner handler.
    try
    {
        if (m_server != nullptr)
            m_server->releaseRef(this);
    }
    catch (...)
    {
        static const char kText[] = "CServerRef::~CServerRef(): exception caught!";
        try
        {
            zad::base::logging::CLogger& logger = serverCBLogger();
            if (logger.level() <= zad::base::logging::kLevelError)
                logger.log(zad::base::logging::kLevelError, kText);
            zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
            report.message() += zad::base::CStringUtf8(kText);
        }
        catch (...)
        {
        }
    }
    m_server = nullptr;
}

}  // namespace Poker::cdm
