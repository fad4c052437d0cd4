#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{

class CInStream;
class COutStream;

// The one interface through which the protocol moves structured values: payload records,
// message field holders and messages implement it. A record has no header and no length of
// its own, so its reader must know its type from the field that holds it.
class ISerializable
{
public:
    // Appends the wire form; the stream's protocol version selects the version-gated fields.
    virtual void write(COutStream& out) const = 0;
    // Replaces the fields by the wire form read from the stream.
    virtual void read(CInStream& in) = 0;
    // Exactly the number of bytes that write() produces on a stream of that version.
    virtual std::uint32_t size(std::uint32_t version) const = 0;
    // One line of text for the logs; never throws on odd content.
    virtual zad::base::CStringUtf8 toString(std::uint32_t version) const = 0;
    virtual ~ISerializable() = default;
};

}  // namespace Poker
