#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One line of table or lobby chat as the server sends it, in the chat messages' vectors.
// The wire form is the same at every protocol version.
class CChatMessageInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CChatMessageInfo( level=..., creationTime=..., ..., m-color=...)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Every field compared.
    bool operator==(const CChatMessageInfo& other) const;
    bool operator!=(const CChatMessageInfo& other) const { return !(*this == other); }

    std::int32_t m_level = 0;
    zad::base::CStringUtf8 m_creationTime;
    std::uint32_t m_authorId = 0;
    zad::base::CStringUtf8 m_author;
    zad::base::CStringUtf8 m_message;
    std::int32_t m_messageType = 1;  // char
    zad::base::CStringUtf8 m_color;  // "m-color"

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
