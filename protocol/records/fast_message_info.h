#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One quick chat message: identifier, name and translated name (FastMessages,
// FastMessageOperation). Same wire form at every protocol version.
class CFastMessageInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CFastMessageInfo( id = 1, message_name = gg, translated_name = Good game )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_message_name;
    zad::base::CStringUtf8 m_translated_name;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
