/*
 * Moves a fixed block of raw bytes to and from a stream and tells from a local position how much
 * of it is still untaken.
 */
#include "protocol/records/rnd_block.h"

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

// Takes exactly four bytes and puts the high half of each first: 0x0A gives "0A".
void appendHex(CStringUtf8& text, const std::uint8_t* bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char hex[9];
    for (int i = 0; i < 4; ++i)
    {
        hex[i * 2] = kDigits[bytes[i] >> 4];
        hex[i * 2 + 1] = kDigits[bytes[i] & 0x0F];
    }
    hex[8] = '\0';
    text.append(hex);
}

}  // namespace

void CRndBlock::write(COutStream& out) const
{
    out.write(m_data.data(), m_data.size());
}

void CRndBlock::read(CInStream& in)
{
    in.read(m_data.data(), m_data.size());
    m_position = 0;
}

std::uint32_t CRndBlock::size(std::uint32_t) const
{
    return kBytes;
}

// A negative position counts as the untouched block, 64 words. A tail shorter than a word is not
// counted: position 250 leaves 6 bytes and gives 1, position 253 gives 0.
std::int32_t CRndBlock::remainingWords() const
{
    if (m_position < 0)
        return kBytes / 4;
    return m_position >= kBytes ? 0 : (kBytes - m_position) / 4;
}

CStringUtf8 CRndBlock::toString(std::uint32_t) const
{
    if (remainingWords() == 0)
        return CStringUtf8("CRndBlock( empty )");
    CStringUtf8 text(64);
    text.append("CRndBlock( ");
    appendHex(text, m_data.data());
    text.append("...");
    appendHex(text, m_data.data() + kBytes - 4);
    text.append(" )");
    return text;
}

}  // namespace Poker
