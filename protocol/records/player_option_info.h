#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The wire form of a record made of two texts, a key then a value: str, str. Shared by every
// record of that layout (player options, translations) so that they cannot drift apart.
struct CTextPairWire
{
    static void write(COutStream& out, const zad::base::CStringUtf8& first,
                      const zad::base::CStringUtf8& second);
    // A text that is not UTF-8 raises the string reader's exception; the first text keeps
    // what it read.
    static void read(CInStream& in, zad::base::CStringUtf8& first, zad::base::CStringUtf8& second);
    static std::uint32_t size(const zad::base::CStringUtf8& first, const zad::base::CStringUtf8& second,
                              std::uint32_t version);
};

// One key and value of a player's custom options (CustomOptionsQuery, CustomOptionsList).
// Same wire form at every protocol version.
class CPlayerOptionInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CPlayerOptionInfo( key=sound, value=on )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    zad::base::CStringUtf8 m_key;
    zad::base::CStringUtf8 m_value;
};

}  // namespace Poker
