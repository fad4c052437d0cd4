#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The localised name of a server-side object for one skin and language (NameTranslations); the
// enclosing message names the object.
class CNameTranslation : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CNameTranslation( skin = s, lang = l, text = "t" )": the text unchanged between quotes.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    zad::base::CStringUtf8 m_skin;
    zad::base::CStringUtf8 m_lang;
    zad::base::CStringUtf8 m_text;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
