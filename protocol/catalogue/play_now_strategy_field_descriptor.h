#pragma once

#include <cstring>
#include <memory>

#include "protocol/core/v_holder.h"
#include "protocol/core/value_field_descriptor.h"

namespace Poker
{

// The play-now request's strategy text, "Key=value" pairs separated by ";", whose "Password"
// pair carries the table's password in the clear. It travels as any text; its text form shows
// every pair but that password's value, printed "***", since messages are printed into logs.
class CPlayNowStrategyHolder : public CVHolder<zad::base::CStringUtf8>
{
public:
    CPlayNowStrategyHolder(std::uint32_t threshold, bool removed)
        : CVHolder<zad::base::CStringUtf8>(threshold, removed, zad::base::CStringUtf8())
    {
    }

    zad::base::CStringUtf8 toString(std::uint32_t version) const override
    {
        return serializer().toText(redacted(value()), version);
    }

    // The text with the value of every "Password" pair made "***".
    static zad::base::CStringUtf8 redacted(const zad::base::CStringUtf8& text)
    {
        static constexpr char kKey[] = "Password=";
        const std::size_t keyLength = std::strlen(kKey);
        zad::base::CStringUtf8 out;
        const char* pair = text.begin();
        while (pair < text.end())
        {
            const char* next = pair;
            while (next < text.end() && *next != ';') ++next;
            const bool isPassword =
                static_cast<std::size_t>(next - pair) >= keyLength && std::memcmp(pair, kKey, keyLength) == 0;
            if (isPassword)
            {
                out.append(kKey);
                out.append("***");
            }
            else
            {
                out.append(pair, next);
            }
            if (next < text.end())
                out.append(";");
            pair = next + 1;
        }
        return out;
    }
};

class CPlayNowStrategyFieldDescriptor : public CValueFieldDescriptor<zad::base::CStringUtf8>
{
public:
    using CValueFieldDescriptor<zad::base::CStringUtf8>::CValueFieldDescriptor;

    std::unique_ptr<CHolder> newHolder() const override
    {
        auto holder = std::make_unique<CPlayNowStrategyHolder>(m_threshold, m_removed);
        holder->value() = defaultValue();
        return holder;
    }
};

}  // namespace Poker
