#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// The server's exchange rate between two currencies: `er` is a fixed-point number with `prec`
// decimals (150000 with 5 decimals is 1.5). The money functions convert amounts with it; the
// lobby receives the list. The wire form is the same at every protocol version.
class CCurrencyExchangeRateInfo : public ISerializable
{
public:
    CCurrencyExchangeRateInfo() = default;
    CCurrencyExchangeRateInfo(const CCurrencyExchangeRateInfo&) = default;
    CCurrencyExchangeRateInfo& operator=(const CCurrencyExchangeRateInfo&) = default;
    ~CCurrencyExchangeRateInfo() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CurrencyExchangeRateInfo( id=..., mtf=<key>, mtt=<key>, er=<money text>, ... )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t id() const { return m_id; }
    // Ids of the source and the target currency.
    std::uint32_t cf() const { return m_cf; }
    std::uint32_t ct() const { return m_ct; }
    // Money-type letters of the source and the target.
    int mtf() const { return m_mtf; }
    int mtt() const { return m_mtt; }
    std::int64_t er() const { return m_er; }
    // Date-time of the last change.
    const zad::base::CStringUtf8& cdt() const { return m_cdt; }
    std::uint32_t prec() const { return m_prec; }

    void setId(std::uint32_t value) { m_id = value; }
    void setCf(std::uint32_t value) { m_cf = value; }
    void setCt(std::uint32_t value) { m_ct = value; }
    void setMtf(int value) { m_mtf = value; }
    void setMtt(int value) { m_mtt = value; }
    void setEr(std::int64_t value) { m_er = value; }
    void setCdt(const zad::base::CStringUtf8& value) { m_cdt = value; }
    void setPrec(std::uint32_t value) { m_prec = value; }

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);

    std::uint32_t m_id = 0;
    std::uint32_t m_cf = 0;
    std::uint32_t m_ct = 0;
    int m_mtf = '_';
    int m_mtt = '_';
    std::int64_t m_er = 100000;
    zad::base::CStringUtf8 m_cdt;
    std::uint32_t m_prec = 5;
};

}  // namespace Poker
