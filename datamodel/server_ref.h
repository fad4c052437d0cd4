#pragma once

namespace Poker::cdm
{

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

    CServerCB* get() const noexcept { return m_server; }
    CServerCB* operator->() const noexcept { return m_server; }
    explicit operator bool() const noexcept { return m_server != nullptr; }

private:
    friend class CServerCB;  // a merge points the handle at the surviving server

    CServerCB* m_server = nullptr;
};

}  // namespace Poker::cdm
