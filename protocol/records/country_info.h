#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One country as the room knows it (Countries, ModifyCountry): the data model's countries cache
// looks countries up by id and by code. Same wire form at every protocol version.
class CCountryInfo : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CCountryInfo( id = 1, name = ..., isoCode = ..., ..., dialCode = 49 )": the name before
    // the code, unlike the wire order.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_isoCode;
    zad::base::CStringUtf8 m_phoneFormat;
    zad::base::CStringUtf8 m_name;
    bool m_registrationEnabled = false;
    bool m_loginEnabled = false;
    std::uint32_t m_minAgeToPlay = 18;
    std::uint32_t m_dialCode = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
