#pragma once

#include <cstdint>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "datamodel/server_address.h"
#include "protocol/records/server_info.h"

namespace Poker::cdm
{

// A server description as the lobby gave it, with where to connect and how that went.
struct CServerInfoEntry : public Poker::CServerInfo
{
    zad::base::CStringUtf8 updateTime;
    // "lobby" for the lobby's own entry, "game" for a game server.
    zad::base::CStringUtf8 kind;
    CServerAddress address;
    // The last socket state reported for the address: 3 connecting, 4 connected, 6 closed.
    std::int32_t state = 0;
};

// The server descriptions received from the lobby, and the lobby's own. Entries are never
// removed. Its lock is innermost: nothing else is locked while it is held. Look-ups return
// copies; one that finds nothing returns a default entry (id 0).
class CServerInfoList : private zad::base::NoCopy
{
public:
    void update(const Poker::CServerInfo& info, const zad::base::CStringUtf8& kind, const CServerAddress& address);
    CServerInfoEntry findById(std::uint32_t serverId) const;
    CServerInfoEntry findByKind(const zad::base::CStringUtf8& kind) const;
    CServerInfoEntry findByAddress(const CServerAddress& address) const;
    // The first game server that plays the game type.
    CServerInfoEntry findByGameType(std::int32_t gameType) const;
    // The first game server flagged as the application server.
    CServerInfoEntry getCurrent() const;
    void clearAppServerFlags();
    void setState(const CServerAddress& address, std::int32_t state);
    std::size_t size() const;

private:
    mutable zad::base::CCriticalSection m_lock;
    std::vector<CServerInfoEntry> m_entries;
};

}  // namespace Poker::cdm
