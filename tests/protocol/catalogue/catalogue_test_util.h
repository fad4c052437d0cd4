#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/sha1.h"
#include "base/string_utf8.h"
#include "protocol/catalogue/catalogue_group.h"
#include "protocol/core/as_holder.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/v_holder.h"

namespace cattest
{

using Bytes = std::vector<std::uint8_t>;

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.begin(), text.end());
}

inline std::string hex(const Bytes& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i != 0)
            text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// The message's bytes at a version, in a block of exactly size(version) bytes: a write that
// would exceed what size announced fails the stream.
inline Bytes bytesOf(const Poker::CMessage& message, std::uint32_t version, bool* fits = nullptr)
{
    Bytes buffer(message.size(version));
    Poker::COutStream out(buffer.data(), buffer.size(), version);
    message.write(out);
    if (fits != nullptr)
        *fits = !out.failed() && out.bytesWritten() == buffer.size();
    buffer.resize(out.bytesWritten());
    return buffer;
}

// Reads a whole message (type first) as the framer does. Null when it is refused: an error was
// raised or the stream failed.
inline std::unique_ptr<Poker::CMessage> readBack(const Bytes& bytes, std::size_t length, std::uint32_t version,
                                                 std::string* error = nullptr)
{
    Poker::CInStream in(bytes.data(), length, version);
    try
    {
        auto message = Poker::CMessageFactory::instance().readMessage(nullptr, in);
        if (in.failed())
        {
            if (error != nullptr)
                *error = "stream failed";
            return nullptr;
        }
        if (in.bytesRead() != length)
        {
            if (error != nullptr)
                *error = "bytes left over";
            return nullptr;
        }
        return message;
    }
    catch (const zad::base::EException& e)
    {
        if (error != nullptr)
            *error = e.what();
        return nullptr;
    }
}

inline std::unique_ptr<Poker::CMessage> create(std::uint32_t type)
{
    return Poker::CMessageFactory::instance().createMessage(nullptr, type);
}

// "u32|0" and the like: the wire form and default of a value field, "-|-" for the other kinds.
inline std::string wireAndDefault(const Poker::CFieldDescriptor& field)
{
    using namespace Poker;
    const std::unique_ptr<CHolder> holder = field.newHolder();
    std::ostringstream out;
    if (auto* h = dynamic_cast<CAsHolder<int, char>*>(holder.get()))
        out << "i8|" << h->value();
    else if (auto* h = dynamic_cast<CAsHolder<bool, char>*>(holder.get()))
        out << "bool8|" << (h->value() ? 1 : 0);
    else if (auto* h = dynamic_cast<CVHolder<unsigned int>*>(holder.get()))
        out << "u32|" << h->value();
    else if (auto* h = dynamic_cast<CVHolder<int>*>(holder.get()))
        out << "i32|" << h->value();
    else if (auto* h = dynamic_cast<CVHolder<long long>*>(holder.get()))
        out << "ci64|" << h->value();
    else if (auto* h = dynamic_cast<CVHolder<double>*>(holder.get()))
        out << "f64|" << str(zad::base::CStringUtf8::fromDouble(h->value()));
    else if (auto* h = dynamic_cast<CVHolder<zad::base::CStringUtf8>*>(holder.get()))
        out << "str|" << str(h->value());
    else
        out << "-|-";
    return out.str();
}

// The canonical listing of a group (catalogue_group.h) as the registry holds it.
inline std::string listingOf(const Poker::CMessageFactory& factory, const Poker::catalogue::CCatalogueGroup& group)
{
    std::ostringstream out;
    for (std::size_t m = 0; m < group.messageCount; ++m)
    {
        const Poker::CMessageDescriptor* message = factory.findDescriptor(group.messages[m].type);
        if (message == nullptr)
        {
            out << group.messages[m].type << " NOT REGISTERED\n";
            continue;
        }
        out << message->type() << ' ' << str(message->name()) << '\n';
        for (const Poker::CFieldDescriptor* field : message->fields())
        {
            out << "  " << field->name() << '|' << field->typeName() << '|' << wireAndDefault(*field) << '|'
                << field->threshold() << '|' << (field->isRemoved() ? 1 : 0) << '|' << field->description() << '\n';
        }
    }
    return out.str();
}

inline std::string sha1Hex(const std::string& text)
{
    zad::base::CSHA1 sha;
    sha.update(text.data(), text.size());
    sha.final();
    static const char kDigits[] = "0123456789abcdef";
    std::string digest;
    for (std::uint8_t byte : sha.digest())
    {
        digest += kDigits[byte >> 4];
        digest += kDigits[byte & 0x0F];
    }
    return digest;
}

template <typename F>
std::string errorOf(F&& action)
{
    try
    {
        action();
    }
    catch (const zad::base::EException& e)
    {
        return e.what();
    }
    return "no error";
}

}  // namespace cattest

namespace zad::base
{
inline void PrintTo(const CStringUtf8& text, std::ostream* os)
{
    *os << '"' << text.c_str() << '"';
}
}  // namespace zad::base
