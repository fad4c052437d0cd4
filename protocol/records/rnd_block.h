#pragma once

#include <array>
#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A block of 256 random bytes (64 words) as a random-number service hands it out
// (RndBlockResponse). Only the bytes travel, with no count; the position of the next byte to
// take is local: a new block has nothing left, a block just read has all of it.
class CRndBlock : public ISerializable
{
public:
    static constexpr std::int32_t kBytes = 256;

    void write(COutStream& out) const override;
    // Takes 256 bytes and makes the whole block remaining.
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CRndBlock( empty )" with no word left, else "CRndBlock( 01020AFF...C0FFEE00 )": the first
    // and last four bytes in hex.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Whole 32-bit words from the position to the end.
    std::int32_t remainingWords() const;

    std::array<std::uint8_t, kBytes> m_data{};
    std::int32_t m_position = kBytes;
};

}  // namespace Poker
