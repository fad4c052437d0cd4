#pragma once

#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "protocol/core/message.h"
#include "protocol/core/out_stream.h"

namespace zad::fuzz
{

// The message's bytes at the version, in a block of exactly the size it announces; a message
// that writes more or less is a finding.
inline std::vector<std::uint8_t> messageBytes(const Poker::CMessage& message, std::uint32_t version)
{
    std::vector<std::uint8_t> bytes(message.size(version));
    Poker::COutStream out(bytes.data(), bytes.size(), version);
    message.write(out);
    if (out.failed() || out.bytesWritten() != bytes.size())
        finding("a message does not write the size it announces", str(message.toString(version)));
    return bytes;
}

}  // namespace zad::fuzz
