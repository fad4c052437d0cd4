#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// An event on a table (the TableEvent message): a numeric kind and a text. The data model
// closes the table for the kinds 1 and 21. Same wire form at every protocol version.
class CTableEvent : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTableEvent( tableId=3, playerEntryIdx=0, eventType=-1, text=closed )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::uint32_t m_playerEntryIdx = 0;  // one byte on the wire
    std::int32_t m_eventType = 0;        // one signed byte on the wire
    zad::base::CStringUtf8 m_text;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
