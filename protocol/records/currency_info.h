#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

// 10 to the n as a signed 64-bit integer for n from 0 to 18; 1 for any other n.
std::int64_t pow10Int64(int n);

// The text with `separator` put into its first run of decimal digits: mode 'A' every three
// digits from the right (1,234,567), 'B' only before the last three (1234,567), 'C' before the
// last three and then every two (12,34,567), any other mode never. Never fails.
zad::base::CStringUtf8 groupDigits(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& separator,
                                   int mode);

namespace Poker
{

// One currency (money type) of the room as the server describes it: id, one-letter money type,
// names and ISO code, a flag word, the precision of its amounts and how to write them. Amounts
// are signed 64-bit counts of 10 to the minus prec of the currency; formatAmount turns one into
// the text the user sees. The wire form is the same at every protocol version.
class CCurrencyInfo : public ISerializable
{
public:
    // Bits of the flag word.
    static constexpr std::uint32_t kActive = 1u << 0;
    static constexpr std::uint32_t kAllowTableCreation = 1u << 1;
    static constexpr std::uint32_t kAllowTournamentCreation = 1u << 2;
    static constexpr std::uint32_t kAllowDeposit = 1u << 3;
    static constexpr std::uint32_t kAllowP2P = 1u << 4;
    static constexpr std::uint32_t kUseRake = 1u << 5;
    static constexpr std::uint32_t kUseRatePoint = 1u << 6;
    static constexpr std::uint32_t kUseCasino = 1u << 7;
    static constexpr std::uint32_t kAffiliateActive = 1u << 8;
    static constexpr std::uint32_t kRealMoney = 1u << 9;
    static constexpr std::uint32_t kAllowedMoneyType = 1u << 10;
    static constexpr std::uint32_t kPlayMoney = 1u << 11;
    static constexpr std::uint32_t kCustomMoney = 1u << 12;
    static constexpr std::uint32_t kAllowConversionPreference = 1u << 13;
    static constexpr std::uint32_t kAllowPlayerRejectionLimit = 1u << 14;
    static constexpr std::uint32_t kSecondPrizeMoneyType = 1u << 15;
    static constexpr std::uint32_t kUseSystemLocale = 1u << 16;
    static constexpr std::uint32_t kDefault = 1u << 17;
    static constexpr std::uint32_t kOnlyForExchange = 1u << 19;
    static constexpr std::uint32_t kDisplayMoneyType = 1u << 20;
    // Bits 1, 2, 3, 4, 5 and 8.
    static constexpr std::uint32_t kDefaultFlags =
        kAllowTableCreation | kAllowTournamentCreation | kAllowDeposit | kAllowP2P | kUseRake | kAffiliateActive;

    CCurrencyInfo();
    CCurrencyInfo(const CCurrencyInfo&) = default;
    CCurrencyInfo& operator=(const CCurrencyInfo&) = default;
    ~CCurrencyInfo() override = default;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CurrencyInfo( id=..., ... )"; the same at every version.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // 10 to the prec (1 when prec is outside 0 to 18).
    std::int64_t precisionFactor() const { return pow10Int64(m_prec); }
    // The amount as the user sees it: "-" and the magnitude, the fraction rescaled from prec to
    // prec-show digits (cut, not rounded), the digits grouped, and with `withFormat` put into
    // the format template. `withZeroWhole` writes the 0 before a fraction, `withZeroFraction`
    // the zeros of a whole amount.
    zad::base::CStringUtf8 formatAmount(std::int64_t amount, bool withFormat, bool withZeroWhole,
                                        bool withZeroFraction) const;
    void formatAmount(zad::base::CStringUtf8& out, std::int64_t amount, bool withFormat, bool withZeroWhole,
                      bool withZeroFraction) const;

    std::uint32_t id() const { return m_id; }
    const zad::base::CStringUtf8& alias() const { return m_alias; }
    // Money-type letter; '_' when unknown.
    int mt() const { return m_mt; }
    const zad::base::CStringUtf8& name() const { return m_name; }
    const zad::base::CStringUtf8& isoCode() const { return m_isoCode; }
    std::uint32_t flags() const { return m_flags; }
    bool hasFlag(std::uint32_t mask) const { return (m_flags & mask) == mask; }
    const zad::base::CStringUtf8& activateDate() const { return m_activateDate; }
    std::int32_t prec() const { return m_prec; }
    std::int32_t precShow() const { return m_precShow; }
    std::int32_t round() const { return m_round; }
    const zad::base::CStringUtf8& fullName() const { return m_fullName; }
    const zad::base::CStringUtf8& format() const { return m_format; }
    const zad::base::CStringUtf8& decimalSep() const { return m_decimalSep; }
    const zad::base::CStringUtf8& digitGroupSep() const { return m_digitGroupSep; }
    // 'A', 'B', 'C' or anything else for no grouping.
    int digitGroupType() const { return m_digitGroupType; }

    void setId(std::uint32_t value) { m_id = value; }
    void setAlias(const zad::base::CStringUtf8& value) { m_alias = value; }
    void setMt(int value) { m_mt = value; }
    void setName(const zad::base::CStringUtf8& value) { m_name = value; }
    void setIsoCode(const zad::base::CStringUtf8& value) { m_isoCode = value; }
    void setFlags(std::uint32_t value) { m_flags = value; }
    void setFlag(std::uint32_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }
    void setActivateDate(const zad::base::CStringUtf8& value) { m_activateDate = value; }
    void setPrec(std::int32_t value) { m_prec = value; }
    void setPrecShow(std::int32_t value) { m_precShow = value; }
    void setRound(std::int32_t value) { m_round = value; }
    void setFullName(const zad::base::CStringUtf8& value) { m_fullName = value; }
    void setFormat(const zad::base::CStringUtf8& value) { m_format = value; }
    void setDecimalSep(const zad::base::CStringUtf8& value) { m_decimalSep = value; }
    void setDigitGroupSep(const zad::base::CStringUtf8& value) { m_digitGroupSep = value; }
    void setDigitGroupType(int value) { m_digitGroupType = value; }

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);

    std::uint32_t m_id = 0;
    zad::base::CStringUtf8 m_alias;
    int m_mt = '_';
    zad::base::CStringUtf8 m_name;
    zad::base::CStringUtf8 m_isoCode;
    std::uint32_t m_flags = kDefaultFlags;
    zad::base::CStringUtf8 m_activateDate;
    std::int32_t m_prec = 0;
    std::int32_t m_precShow = 0;
    std::int32_t m_round = 0;
    zad::base::CStringUtf8 m_fullName;
    zad::base::CStringUtf8 m_format;
    zad::base::CStringUtf8 m_decimalSep;
    zad::base::CStringUtf8 m_digitGroupSep;
    int m_digitGroupType = '_';
};

// The same record under a second type identity, for a message field of its own.
class CInterserverCurrencyCacheCurrencyInfo : public CCurrencyInfo
{
public:
    using CCurrencyInfo::CCurrencyInfo;
};

}  // namespace Poker
