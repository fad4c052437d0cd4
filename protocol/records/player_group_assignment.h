#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The rights of a player in a group activity object (GroupActivityInterserverOperation, between
// servers; the client only registers it). Always 10 bytes on the wire.
class CPlayerGroupAssignment : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerGroupAssignment( " + fieldsToString() + " )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;
    // "playerId=0 objectId=0 canObserve=0 canPlay=0": spaces, no commas.
    virtual zad::base::CStringUtf8 fieldsToString() const;

    std::uint32_t m_playerId = 0;
    std::uint32_t m_objectId = 0;
    bool m_canObserve = false;
    bool m_canPlay = false;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
