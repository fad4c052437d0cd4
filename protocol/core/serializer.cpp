/*
 * Turns single values into protocol bytes and back, measures them and prints them for logs. The
 * versioned methods compare the stream's version with a field's threshold and then forward to the
 * plain ones, so a peer below the threshold gets and sends no bytes for that field. Amounts go on
 * to the inline compact code, strings to the static text functions, and records to their own
 * methods. The serializers hold no state: position and failure live in the stream, and a caller
 * learns of a short read from there, not from a return value.
 */
#include "protocol/core/serializer.h"

#include <cstring>
#include <string>
#include <vector>

#include "protocol/core/protocol_version.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace detail
{

CStringUtf8 labelledText(const char* label, long long value)
{
    CStringUtf8 text(48);
    text.append("[").append(label).append("] ");
    text << static_cast<std::int64_t>(value);
    return text;
}

CStringUtf8 labelledText(const char* label, unsigned long long value)
{
    CStringUtf8 text(48);
    text.append("[").append(label).append("] ");
    // Values from 2^63 upward would come out negative through the int64 route of the signed
    // overload, so the unsigned one formats them separately.
    text += CStringUtf8::fromUInt64(value);
    return text;
}

CStringUtf8 labelledText(const char* label, double value)
{
    CStringUtf8 text(48);
    text.append("[").append(label).append("] ");
    text += CStringUtf8::fromDouble(value);
    return text;
}

CStringUtf8 charText(char value)
{
    const auto byte = static_cast<unsigned char>(value);
    CStringUtf8 text;
    if (byte == 0)
        return text;
    if (byte < 0x80)
    {
        text.appendAscii(value);
        return text;
    }
    // A lone byte above 127 is not UTF-8 and log texts must not throw: print it as an escape.
    static const char kHex[] = "0123456789ABCDEF";
    // For 0xE9 the shift gives 14 and the mask gives 9, which pick the digits E and 9. The cast to
    // unsigned char above keeps both indexes within 0 to 15 even where char is signed.
    const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
    text.append(escape);
    return text;
}

}  // namespace detail

// ---- bool

CSerializer<bool>::~CSerializer() = default;

void CSerializer<bool>::writeVersioned(COutStream& out, const bool& value, std::uint32_t minVersion) const
{
    // Writer and reader must use the same threshold for a field: nothing on the wire marks a
    // skipped one, so a mismatch shifts the fields after it.
    if (out.version() >= minVersion)
        write(out, value);
}

void CSerializer<bool>::write(COutStream& out, const bool& value) const
{
    out.writeByte(value ? 1 : 0);
}

void CSerializer<bool>::readVersioned(CInStream& in, bool& target, const bool& defaultValue,
                                      std::uint32_t minVersion) const
{
    if (in.version() < minVersion)
        target = defaultValue;
    else
        read(in, target);
}

void CSerializer<bool>::read(CInStream& in, bool& target) const
{
    std::uint8_t byte = 0;
    if (in.readByte(byte))
        target = byte != 0;
}

std::uint32_t CSerializer<bool>::size(const bool& /*value*/, std::uint32_t /*version*/) const
{
    return 1;
}

CStringUtf8 CSerializer<bool>::toText(const bool& value, std::uint32_t /*version*/) const
{
    return CStringUtf8(value ? "true" : "false");
}

const CSerializer<bool>& CSerializer<bool>::instance()
{
    static const CSerializer* const s_instance = new CSerializer();
    return *s_instance;
}

// ---- long long, the compact amount form

CSerializer<long long>::~CSerializer() = default;

void CSerializer<long long>::writeVersioned(COutStream& out, const long long& value, std::uint32_t minVersion) const
{
    if (out.version() >= minVersion)
        write(out, value);
}

void CSerializer<long long>::write(COutStream& out, const long long& value) const
{
    // For -1000 the magnitude's low five bits are 8 and the rest is 31, which needs two bytes: the
    // header is 0x08 | 0x20 | 0x40 = 0x68 and the wire carries 68 1F 00.
    writeCompact(out, value);
}

void CSerializer<long long>::readVersioned(CInStream& in, long long& target, const long long& defaultValue,
                                           std::uint32_t minVersion) const
{
    if (in.version() < minVersion)
        target = defaultValue;
    else
        read(in, target);
}

void CSerializer<long long>::read(CInStream& in, long long& target) const
{
    readCompact(in, target);
}

std::uint32_t CSerializer<long long>::size(const long long& value, std::uint32_t /*version*/) const
{
    // 31 fits in the header alone and takes 1 byte; 32 leaves a rest of 1 and takes 3, as do the
    // magnitudes up to 2097151. The sign does not change the size.
    return compactSize(value);
}

CStringUtf8 CSerializer<long long>::toText(const long long& value, std::uint32_t /*version*/) const
{
    return CStringUtf8::fromInt64(value);
}

const CSerializer<long long>& CSerializer<long long>::instance()
{
    static const CSerializer* const s_instance = new CSerializer();
    return *s_instance;
}

// ---- strings

namespace
{
constexpr std::uint32_t kShortStringMax = 0x7FFF;
constexpr std::uint16_t kLongStringFlag = 0x8000;
// Bytes read at a time from a standard stream, so that memory follows the bytes actually there.
constexpr std::size_t kStringChunk = 64 * 1024;

bool readU16(CInStream& in, std::uint16_t& value)
{
    return in.read(&value, sizeof value) == sizeof value;
}

// Builds the text from the received bytes: it ends at the first zero byte and must be UTF-8.
void assignReceived(CStringUtf8& target, const char* bytes, std::size_t count)
{
    if (count == 0)
    {
        target.clear();
        return;
    }
    // The received bytes "ab", 0, "cd" are cut to a count of 2. The stream has already moved past
    // all five, so the next field still starts at the right place.
    const void* zero = std::memchr(bytes, 0, count);
    if (zero != nullptr)
        count = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
    target.assign(bytes, count);
}
}  // namespace

CSerializer<CStringUtf8>::~CSerializer() = default;

void CSerializer<CStringUtf8>::writeVersioned(COutStream& out, const CStringUtf8& value,
                                              std::uint32_t minVersion) const
{
    if (out.version() >= minVersion)
        write(out, value);
}

void CSerializer<CStringUtf8>::write(COutStream& out, const CStringUtf8& value) const
{
    writeText(out, value);
}

void CSerializer<CStringUtf8>::writeText(COutStream& out, const CStringUtf8& value)
{
    const auto length = static_cast<std::uint32_t>(value.size());
    if (length <= kShortStringMax)
    {
        const auto prefix = static_cast<std::uint16_t>(length);
        out.write(&prefix, sizeof prefix);
    }
    else
    {
        // A length of 70000 has the low 15 bits 0x1170 and the upper part 2, so the prefix is
        // 0x9170, 0x0002. The reader sees the top bit of the first half and rebuilds 0x1170 | (2
        // << 15) = 70000. The two halves carry lengths up to 2^31 - 1.
        const std::uint16_t prefix[2] = {static_cast<std::uint16_t>(kLongStringFlag | (length & kShortStringMax)),
                                         static_cast<std::uint16_t>(length >> 15)};
        out.write(prefix, sizeof prefix);
    }
    out.write(value.c_str(), length);
}

void CSerializer<CStringUtf8>::readVersioned(CInStream& in, CStringUtf8& target, const CStringUtf8& defaultValue,
                                             std::uint32_t minVersion) const
{
    if (in.version() < minVersion)
        target = defaultValue;
    else
        read(in, target);
}

void CSerializer<CStringUtf8>::read(CInStream& in, CStringUtf8& target) const
{
    readText(in, target);
}

void CSerializer<CStringUtf8>::readText(CInStream& in, CStringUtf8& target)
{
    std::uint16_t low = 0;
    if (!readU16(in, low))
        return;
    std::uint32_t length = low;
    if ((low & kLongStringFlag) != 0)
    {
        std::uint16_t high = 0;
        if (!readU16(in, high))
            return;
        length = (low & kShortStringMax) | (static_cast<std::uint32_t>(high) << 15);
    }
    // The declared length comes from the peer, so it is capped before any memory is sized by it. A
    // declared 2500000 gives 2000000 here.
    const std::size_t kept = length < kMaxReceivedLength ? length : kMaxReceivedLength;

    const char* bytes = nullptr;
    std::string buffer;
    if (in.readsInPlace())
    {
        if (in.readInPlace(bytes, kept) != kept)
            return;  // the data ended inside the text: the stream has failed, the target stays
    }
    else
    {
        // A text of 150000 bytes arrives in chunks of 65536, 65536 and 18928. The buffer grows by
        // one chunk only after the previous one was read in full, so a large declared length with
        // little data behind it stops early and leaves the target as it was.
        for (std::size_t done = 0; done < kept;)
        {
            const std::size_t chunk = kept - done < kStringChunk ? kept - done : kStringChunk;
            buffer.resize(done + chunk);
            if (in.read(&buffer[done], chunk) != chunk)
                return;
            done += chunk;
        }
        bytes = buffer.data();
    }
    // The rest of an over-long text would be taken for the following fields: stop reading here.
    if (length > kept)
        in.fail();
    // An over-long text is still stored, cut to the cap, although the stream has just been failed:
    // a changed target does not prove a good read. A cut in the middle of a multi-byte character
    // leaves bytes that are not valid UTF-8.
    assignReceived(target, bytes, kept);
}

std::uint32_t CSerializer<CStringUtf8>::size(const CStringUtf8& value, std::uint32_t /*version*/) const
{
    return textSize(value);
}

CStringUtf8 CSerializer<CStringUtf8>::toText(const CStringUtf8& value, std::uint32_t /*version*/) const
{
    // The whole value is returned, without a label, so hiding a secret is left to the holder of
    // the field.
    return value;
}

const CSerializer<CStringUtf8>& CSerializer<CStringUtf8>::instance()
{
    static const CSerializer* const s_instance = new CSerializer();
    return *s_instance;
}

// ---- records

void copyByWire(const ISerializable& source, ISerializable& target)
{
    if (&source == &target)
        return;
    // The block cannot grow, so this relies on size() matching write() exactly at the newest
    // version. If size() were too small, the output would be cut and the target would read a
    // truncated record. Both streams must use the same version, or the reader would expect other
    // fields than were written.
    std::vector<char> buffer(source.size(kNewestProtocolVersion));
    COutStream out(buffer.data(), buffer.size(), kNewestProtocolVersion);
    source.write(out);
    CInStream in(buffer.data(), out.bytesWritten(), kNewestProtocolVersion);
    target.read(in);
}

CSerializer<ISerializable>::~CSerializer() = default;

void CSerializer<ISerializable>::writeVersioned(COutStream& out, const ISerializable& value,
                                                std::uint32_t minVersion) const
{
    if (out.version() >= minVersion)
        write(out, value);
}

void CSerializer<ISerializable>::write(COutStream& out, const ISerializable& value) const
{
    value.write(out);
}

void CSerializer<ISerializable>::readVersioned(CInStream& in, ISerializable& target,
                                               const ISerializable& defaultValue, std::uint32_t minVersion) const
{
    // Plain assignment through the interface would copy none of the record's own fields, so the
    // default goes through the wire form instead.
    if (in.version() < minVersion)
        copyByWire(defaultValue, target);
    else
        read(in, target);
}

void CSerializer<ISerializable>::readVersionedNoDefault(CInStream& in, ISerializable& target,
                                                        std::uint32_t minVersion) const
{
    if (in.version() >= minVersion)
        read(in, target);
}

void CSerializer<ISerializable>::read(CInStream& in, ISerializable& target) const
{
    target.read(in);
}

std::uint32_t CSerializer<ISerializable>::size(const ISerializable& value, std::uint32_t version) const
{
    // The size holds only for the version passed in; a buffer sized for one version may not fit a
    // stream of another.
    return value.size(version);
}

CStringUtf8 CSerializer<ISerializable>::toText(const ISerializable& value, std::uint32_t version) const
{
    return value.toString(version);
}

const CSerializer<ISerializable>& CSerializer<ISerializable>::instance()
{
    static const CSerializer* const s_instance = new CSerializer();
    return *s_instance;
}

// Hides the base's instance() and returns a separate object of the derived type. The class
// overrides nothing, so both objects produce the same bytes and texts.
const CSerializerAsNonObject& CSerializerAsNonObject::instance()
{
    static const CSerializerAsNonObject* const s_instance = new CSerializerAsNonObject();
    return *s_instance;
}

}  // namespace Poker
