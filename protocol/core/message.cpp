/*
 * Builds a message from its descriptor and moves it to and from the wire by passing the stream
 * through its holders in field order. Size, write and read must agree on that order and on the
 * version, because the wire carries nothing to resynchronise on. Cloning relies on this by writing
 * a message into a buffer and reading it back.
 */
#include "protocol/core/message.h"

#include <vector>

#include "base/exception.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message_origin.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/protocol_version.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{
// Two type bytes plus four id bytes; must match what write() puts before the fields.
constexpr std::uint32_t kHeadSize = 6;
}

CMessage::CMessage(const CMessageDescriptor* descriptor, CMessageOrigin* origin) : CMessage(descriptor, origin, 0) {}

CMessage::CMessage(const CMessageDescriptor* descriptor, CMessageOrigin* origin, std::uint32_t id)
    : m_descriptor(descriptor), m_origin(origin), m_id(id)
{
    // Holder i belongs to field i of the descriptor; toString() and holderAs() index by that
    // position.
    m_holders.reserve(descriptor->fields().size());
    descriptor->createHolders(*this);
}

CMessage::~CMessage() = default;

void CMessage::appendHolder(std::unique_ptr<CHolder> holder)
{
    m_holders.push_back(std::move(holder));
}

std::uint32_t CMessage::type() const noexcept
{
    return m_descriptor->type();
}

void CMessage::write(COutStream& out) const
{
    // Only the low 16 bits travel. The factory sign-extends them, so type 0xFFFFFFFE goes out as
    // 0xFFFE and is found again as 0xFFFFFFFE.
    const auto type = static_cast<std::uint16_t>(m_descriptor->type());
    out.write(&type, sizeof type);
    out.write(&m_id, sizeof m_id);
    for (const auto& holder : m_holders)
        holder->write(out);
}

void CMessage::read(CInStream& in)
{
    std::uint32_t id = 0;
    // The id changes only when all four bytes arrive; a shorter read leaves the earlier one.
    if (in.read(&id, sizeof id) == sizeof id)
        m_id = id;
    // The loop does not stop on a failed stream, so the caller must test the state afterwards.
    for (const auto& holder : m_holders)
        holder->read(in);
}

std::uint32_t CMessage::size(std::uint32_t version) const
{
    std::uint32_t total = kHeadSize;
    for (const auto& holder : m_holders)
        total += holder->size(version);
    return total;
}

CStringUtf8 CMessage::toString(std::uint32_t version) const
{
    CStringUtf8 text(256);
    text.append("MESSAGE ");
    text += m_descriptor->name();
    text.append("[id=");
    text << m_id;
    if (m_origin != nullptr)
    {
        text.append(" sid=");
        text << m_origin->id();
        // A second id of 0 is left out of the text.
        if (const std::uint32_t second = m_origin->secondId(); second != 0)
        {
            text.append(" srid=");
            text << second;
        }
    }
    text.append(" size=");
    text << size(version);
    text.append("]");
    const auto& fields = m_descriptor->fields();
    for (std::size_t i = 0; i < m_holders.size(); ++i)
    {
        text.append("\n  ").append(fields[i]->name()).append("=");
        text += m_holders[i]->toString(version);
    }
    return text;
}

CStringUtf8 CMessage::shortText(std::uint32_t version) const
{
    CStringUtf8 text(64);
    text.append("MSG[t=");
    text << static_cast<std::int32_t>(m_descriptor->type());
    text.append(";id=");
    text << m_id;
    text.append(";size=");
    text << size(version);
    if (m_origin != nullptr)
    {
        text.append(";sid=");
        text << m_origin->id();
    }
    text.append("]");
    return text;
}

std::unique_ptr<CMessage> CMessage::clone() const
{
    // Sized for the same version as the stream below, so that the whole message fits.
    std::vector<char> buffer(size(kNewestProtocolVersion));
    COutStream out(buffer.data(), buffer.size(), kNewestProtocolVersion);
    write(out);
    auto copy = std::make_unique<CMessage>(m_descriptor, m_origin, m_id);
    // The copy reads after the 2 type bytes, as the registry would.
    const std::size_t written = out.bytesWritten();
    // The length test keeps the unsigned subtraction from wrapping.
    CInStream in(buffer.data() + 2, written > 2 ? written - 2 : 0, kNewestProtocolVersion);
    copy->read(in);
    return copy;
}

void CMessage::throwWrongHolderType(const char* name)
{
    CStringUtf8 text(256);
    text.append("Wrong holder type:").append(name != nullptr ? name : "");
    throw zad::base::ELogicError(text);
}

}  // namespace Poker
