#pragma once

#include <cstdint>

namespace Poker::cdm
{

class CClientDataModel;
class CServerCB;

// A counted reference on a server object: while one exists the server has a referrer and is not
// dropped as idle. Its own address is the handle it registers with the server. Created and
// destroyed on any thread; its destructor never throws.
class CServerRef
{
public:
    CServerRef() noexcept = default;
    // The server must exist; it gets this handle as a referrer.
    explicit CServerRef(CServerCB* server);
    CServerRef(const CServerRef& other);
    CServerRef& operator=(const CServerRef& other);
    ~CServerRef();

    // Refers to the server of table `id` (mode 0) or of tournament `id` (mode 1) in the model's
    // game-server set, created when needed, and lets go of the one held before. Any other mode
    // leaves the handle holding none.
    void attach(CClientDataModel& model, std::uint32_t id, int mode);

    CServerCB* get() const noexcept { return m_server; }
    CServerCB* operator->() const noexcept { return m_server; }
    explicit operator bool() const noexcept { return m_server != nullptr; }

private:
    friend class CServerCB;  // a merge points the handle at the surviving server

    CServerCB* m_server = nullptr;
};

}  // namespace Poker::cdm
