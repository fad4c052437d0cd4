// The framers' hot paths. Bars: a small raw frame costs under 1 us to read or send beyond decoding or
// encoding the message itself (the *Only lines), with no allocation by the framer up to 5120 bytes
// ("allocs" counter, per frame); a masked 1 MiB WebSocket frame is unmasked and handed on in under
// 2 ms; SHA-1 is compared with OpenSSL's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <openssl/sha.h>

#include "base/net/big_buffers_pool.h"
#include "base/sha1.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_holder.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/protocol/framing/framing_catalogue.h"

namespace
{
// Counts calls to the replaced operator new across the whole process, not bytes. It is never
// reset; a benchmark takes the difference between two readings.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator, so allocations made inside the framers and the message code are
// counted as well as those made here. malloc may return null for size 0, while operator new must
// not, hence the request for at least one byte.
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Has to be replaced together with operator new, since memory from malloc must go back through
// free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

using Poker::CMemoryBufferedFakeSocket;
using Poker::CMessage;
using Poker::CMessageFactory;
using Poker::CRawDistiler;
using Poker::CWSFrameDistiler;

// Frames are written and read back at this one version; the framers and the bare streams must
// agree on it for the *Only figures to be comparable.
constexpr std::uint32_t kVersion = 248;

// Makes a message sized by its encoded body: the blob is filled with what remains after
// kBlobOverhead. The body must be at least that large, because the subtraction is unsigned and
// would wrap to a huge length.
std::unique_ptr<CMessage> blobMessage(std::size_t body)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, Poker::test::kBlobType);
    message->holderAs<Poker::CSelfHolder<Poker::test::CBlobRecord>>("blob").value().m_bytes.assign(
        body - Poker::test::kBlobOverhead, 'z');
    return message;
}

// Lets the framer's own send produce the bytes, then copies them out, as the socket holding them
// ends with this function.
std::string rawFrameOf(const CMessage& message)
{
    CRawDistiler framer;
    framer.setProtocolVersion(kVersion);
    CMemoryBufferedFakeSocket socket;
    framer.send(socket, message);
    return std::string(reinterpret_cast<const char*>(socket.output().readPtr()), socket.output().unreadSize());
}

void BM_RawRead(benchmark::State& state)
{
    const std::string frame = rawFrameOf(*blobMessage(static_cast<std::size_t>(state.range(0))));
    CRawDistiler framer;
    framer.setProtocolVersion(kVersion);
    CMemoryBufferedFakeSocket socket;
    // Read after the frame and framer are set up, so their allocations stay out of the count.
    const long before = g_allocations.load();
    for (auto _ : state)
    {
        // One whole frame goes in for each read, so the input does not pile up between iterations.
        // This copy is part of the measured time.
        socket.input().append(frame.data(), frame.size());
        auto message = framer.read(socket, nullptr);
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
    // The same count as decoding alone: the framer itself allocates nothing.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawRead)->Arg(64)->Arg(1024)->Arg(5120);

// The decoding the read includes: the registry reading the message from its body in place.
void BM_DecodeOnly(benchmark::State& state)
{
    const std::string frame = rawFrameOf(*blobMessage(static_cast<std::size_t>(state.range(0))));
    const long before = g_allocations.load();
    for (auto _ : state)
    {
        // Skips the four bytes that come before the body in a raw frame. A new stream is needed
        // each time to start again from the first body byte.
        Poker::CInStream in(frame.data() + 4, frame.size() - 4, kVersion);
        auto message = CMessageFactory::instance().readMessage(nullptr, in);
        benchmark::DoNotOptimize(message.get());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeOnly)->Arg(64)->Arg(1024)->Arg(5120);

void BM_RawSend(benchmark::State& state)
{
    const auto message = blobMessage(static_cast<std::size_t>(state.range(0)));
    CRawDistiler framer;
    framer.setProtocolVersion(kVersion);
    CMemoryBufferedFakeSocket socket;
    // Warm up, then count what the framer allocates per frame.
    framer.send(socket, *message);
    // Clearing here and after each send keeps the output from growing with the number of
    // iterations, which would add the socket's own allocations to the count.
    socket.output().clear();
    const long before = g_allocations.load();
    for (auto _ : state)
    {
        framer.send(socket, *message);
        socket.output().clear();
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawSend)->Arg(64)->Arg(1024)->Arg(5120);

// The encoding the send includes.
void BM_EncodeOnly(benchmark::State& state)
{
    const auto message = blobMessage(static_cast<std::size_t>(state.range(0)));
    // Large enough for the biggest body measured, 5120 bytes, and allocated once outside the loop.
    std::string buffer(8192, '\0');
    for (auto _ : state)
    {
        Poker::COutStream out(buffer.data(), buffer.size(), kVersion);
        message->write(out);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_EncodeOnly)->Arg(64)->Arg(1024)->Arg(5120);

// A masked 1 MiB frame read by the server role: unmasked in place and handed to the raw framer.
void BM_WsReadMasked1MiB(benchmark::State& state)
{
    zad::base::net::CBigBuffersPool::instance().initialize();
    CWSFrameDistiler framer(CWSFrameDistiler::Server, std::make_unique<CRawDistiler>(), "");
    framer.setProtocolVersion(kVersion);
    CMemoryBufferedFakeSocket socket;
    const std::string request = "GET / HTTP/1.1\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
    socket.input().append(request.data(), request.size());
    // The first read only serves the handshake and its result is dropped. The mode check below
    // makes sure that the loop times frames and not a connection that never opened.
    framer.read(socket, nullptr);
    if (framer.mode() != CWSFrameDistiler::Open)
    {
        state.SkipWithError("no handshake");
        return;
    }

    // Four bytes are left for the raw frame's prefix, so that the payload comes to 1 MiB.
    const std::string payload = rawFrameOf(*blobMessage(1024 * 1024 - 4));
    // A final binary frame with the mask bit set and length code 127, which announces an
    // eight-byte length. The four zeros are its upper half; the loop adds the lower half, most
    // significant byte first, so 0x100000 is written as 00 10 00 00.
    std::string frame = {static_cast<char>(0x82), static_cast<char>(0xFF), 0, 0, 0, 0};
    for (int i = 3; i >= 0; --i)
        frame += static_cast<char>(payload.size() >> (8 * i));
    const char mask[4] = {0x11, 0x22, 0x33, 0x44};
    frame.append(mask, 4);
    // Masking is XOR with the key repeated every four bytes, so the same operation restores the
    // payload: 'z' (0x7A) under 0x11 becomes 0x6B, and 0x6B under 0x11 is 0x7A again. It is done
    // before the loop to keep it out of the timing.
    for (std::size_t i = 0; i < payload.size(); ++i)
        frame += static_cast<char>(payload[i] ^ mask[i % 4]);

    for (auto _ : state)
    {
        // Unmasking changes the socket's bytes, so every iteration needs a fresh copy of the
        // masked frame. The time of copying 1 MiB is included.
        socket.input().append(frame.data(), frame.size());
        auto message = framer.read(socket, nullptr);
        // SkipWithError does not leave the loop body by itself; the rest of this iteration still
        // runs, with a null pointer passed to DoNotOptimize.
        if (!message)
            state.SkipWithError("no message");
        benchmark::DoNotOptimize(message.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_WsReadMasked1MiB)->Unit(benchmark::kMicrosecond);

void BM_Sha1(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'k');
    for (auto _ : state)
    {
        // A new hasher per iteration, since update adds to the state of the one before.
        zad::base::CSHA1 sha;
        sha.update(data.data(), data.size());
        sha.final();
        benchmark::DoNotOptimize(sha.digest());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
// SHA-1 padding takes at least nine bytes, so 60 bytes become 69 and need two 64-byte blocks; at 1
// MiB the padding hardly matters. Keep the sizes equal to those of BM_Sha1OpenSsl, or the two
// cannot be compared.
BENCHMARK(BM_Sha1)->Arg(60)->Arg(1 << 20);

void BM_Sha1OpenSsl(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'k');
    unsigned char digest[SHA_DIGEST_LENGTH];
    for (auto _ : state)
    {
        // The one-shot call covers initialisation, update and final, the same work as the three
        // steps in BM_Sha1, and writes into the caller's digest.
        SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Sha1OpenSsl)->Arg(60)->Arg(1 << 20);

}  // namespace
