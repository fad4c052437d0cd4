#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One localised text under its key (ConfigureTranslations, InterserverUpdateTranslations); the
// client only carries it. Its wire form is the one of CPlayerOptionInfo: key, then text.
class CTranslation : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTranslation( key := text )"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    zad::base::CStringUtf8 m_key;
    zad::base::CStringUtf8 m_text;
};

}  // namespace Poker
