/*
 * Holds the built-in prize table and carries a set of named prize schemes to and from the wire and
 * into log text. One field walk, walkScheme, serves writing, reading and sizing, so the three keep
 * the same field order. walkListed puts the scheme count and the names around it for write and
 * size, while read runs its own loop. The map holds the schemes and the name list gives their wire
 * order, so code that changes one must change the other.
 */
#include "protocol/records/prize_config.h"

#include <iterator>

#include "base/exception.h"
#include "protocol/records/record_wire.h"

namespace Poker
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kNoBound = 0xFFFFFFFFu;

// The ranges adjoin without gaps, and entry i labels row i of kDefaultShares, as kDefaultSizes
// labels its columns. A range added here needs its row of shares at the same index; a row left out
// at the end counts as zeros.
constexpr PrizeScheme::Range kDefaultPlaces[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},    {5, 5},     {6, 6},
    {7, 7},   {8, 8},   {9, 9},   {10, 14}, {15, 19},  {20, 29},   {30, 39},
    {40, 49}, {50, 59}, {60, 69}, {70, 89}, {90, 109}, {110, 149}, {150, kNoBound},
};

constexpr PrizeScheme::Range kDefaultSizes[] = {
    {0, 3},     {4, 7},     {8, 20},    {21, 30},   {31, 50},    {51, 100},    {101, 200},       {201, 300},
    {301, 400}, {401, 500}, {501, 600}, {601, 800}, {801, 1000}, {1001, 1500}, {1501, kNoBound},
};

constexpr std::size_t kPlaceCount = std::size(kDefaultPlaces);
constexpr std::size_t kSizeCount = std::size(kDefaultSizes);

// Rows are place ranges, columns size ranges (the scheme stores them the other way round).
constexpr double kDefaultShares[kPlaceCount][kSizeCount] = {
    {1.0, 0.65, 0.46, 0.43, 0.36, 0.3, 0.275, 0.27, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.23},
    {0, 0.35, 0.29, 0.24, 0.21, 0.2, 0.17, 0.165, 0.16, 0.15, 0.15, 0.145, 0.14, 0.14, 0.13},
    {0, 0, 0.16, 0.15, 0.14, 0.12, 0.115, 0.11, 0.105, 0.1, 0.095, 0.0925, 0.09, 0.085, 0.08},
    {0, 0, 0.09, 0.1, 0.11, 0.0925, 0.085, 0.08, 0.08, 0.075, 0.07, 0.0675, 0.065, 0.065, 0.06},
    {0, 0, 0, 0.05, 0.08, 0.075, 0.0725, 0.07, 0.07, 0.065, 0.06, 0.0575, 0.055, 0.0525, 0.0525},
    {0, 0, 0, 0.03, 0.05, 0.0625, 0.0575, 0.055, 0.055, 0.055, 0.05, 0.0475, 0.045, 0.0425, 0.0425},
    {0, 0, 0, 0, 0.03, 0.0525, 0.045, 0.045, 0.045, 0.045, 0.04, 0.0375, 0.035, 0.0325, 0.0325},
    {0, 0, 0, 0, 0.02, 0.0425, 0.03, 0.03, 0.03, 0.03, 0.03, 0.0275, 0.025, 0.0225, 0.0225},
    {0, 0, 0, 0, 0, 0.0325, 0.02, 0.0175, 0.0175, 0.0175, 0.0175, 0.0175, 0.015, 0.015, 0.015},
    {0, 0, 0, 0, 0, 0.0225, 0.015, 0.0125, 0.0125, 0.0125, 0.0125, 0.0125, 0.01, 0.01, 0.01},
    {0, 0, 0, 0, 0, 0, 0.012, 0.0095, 0.0095, 0.0095, 0.0095, 0.0095, 0.009, 0.0085, 0.0085},
    {0, 0, 0, 0, 0, 0, 0.011, 0.0075, 0.0075, 0.0075, 0.0075, 0.0075, 0.007, 0.0065, 0.0065},
    {0, 0, 0, 0, 0, 0, 0, 0.006, 0.005, 0.005, 0.005, 0.005, 0.005, 0.0045, 0.0045},
    {0, 0, 0, 0, 0, 0, 0, 0, 0.004, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.003, 0.003, 0.003, 0.003, 0.003, 0.003},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0025, 0.0025, 0.0025, 0.0025, 0.0025},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.002, 0.002, 0.002, 0.002},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0015, 0.0015, 0.0015},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.00125, 0.00125},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.001},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Everything of a scheme after its name.
template <class Scheme, class Walker>
void walkScheme(Scheme& scheme, Walker& w)
{
    auto range = [](auto& rw, auto& r)
    {
        rw.u32(r.first);
        rw.u32(r.second);
    };
    w.list(ECountKind::u32, scheme.tournamentTypes, [](auto& tw, auto& type) { tw.u32(type); });
    w.list(ECountKind::u32, scheme.placeRanges, range);
    w.list(ECountKind::u32, scheme.sizeRanges, range);
    // Every row sends its own count, so a received row's length is independent of the number of
    // place ranges received before it.
    w.list(ECountKind::u32, scheme.shares,
           [](auto& rw, auto& row)
           { rw.list(ECountKind::u32, row, [](auto& vw, auto& value) { vw.f64(value); }); });
}

// Walks the listed names as write does; returns how many of them name a scheme.
template <class Walker>
std::uint32_t walkListed(const CPrizeConfig& config, Walker& w)
{
    // The count comes from the map, not from the name list, and goes out before it is known how
    // many names will be found.
    w.u32(static_cast<std::uint32_t>(config.m_schemes.size()));
    std::uint32_t written = 0;
    for (const CStringUtf8& name : config.m_schemeNames)
    {
        const auto found = config.m_schemes.find(name);
        if (found == config.m_schemes.end())
            continue;
        w.str(found->first);
        walkScheme(found->second, w);
        ++written;
    }
    return written;
}

}  // namespace

CPrizeConfig::CPrizeConfig()
{
    PrizeScheme scheme;
    scheme.placeRanges.assign(std::begin(kDefaultPlaces), std::end(kDefaultPlaces));
    scheme.sizeRanges.assign(std::begin(kDefaultSizes), std::end(kDefaultSizes));
    scheme.shares.resize(kSizeCount);
    for (std::size_t size = 0; size < kSizeCount; ++size)
    {
        for (std::size_t place = 0; place < kPlaceCount; ++place)
            scheme.shares[size].push_back(kDefaultShares[place][size]);
    }
    const CStringUtf8 name("Default");
    m_schemes.emplace(name, std::move(scheme));
    // The name must be listed as well, or write would announce one scheme, send none and throw.
    m_schemeNames.push_back(name);
}

void CPrizeConfig::write(COutStream& out) const
{
    CRecordWriter w(out);
    // A peer reads as many schemes as the count announces, so a different number sent would shift
    // everything after it. With one scheme listed twice the walk returns 2 against a map size of
    // 1.
    if (walkListed(*this, w) != m_schemes.size())
        throw zad::base::ELogicError("CPrizeConfig::write elements count mismatch");
}

void CPrizeConfig::read(CInStream& in)
{
    // Clearing first also drops the built-in scheme, so it is gone even when the read then fails.
    m_schemes.clear();
    m_schemeNames.clear();
    CRecordReader r(in);
    std::uint32_t count = 0;
    r.u32(count);
    // Each scheme takes at least 18 bytes: a short stream ends the loop at once.
    for (std::uint32_t i = 0; i < count && !r.failed(); ++i)
    {
        CStringUtf8 name;
        PrizeScheme scheme;
        r.str(name);
        walkScheme(scheme, r);
        // A scheme cut short is dropped whole; those completed before it stay.
        if (r.failed())
            break;
        // The name is copied into the list before the next line moves it away. emplace leaves an
        // existing key untouched, which is why the first of two equal names wins.
        m_schemeNames.push_back(name);
        m_schemes.emplace(std::move(name), std::move(scheme));
    }
}

// The built-in scheme alone gives 2897 bytes: 4 for the scheme count, 9 for the name, 4 for the
// empty type list, 172 and 124 for the ranges, and 2584 for 15 rows of 21 shares.
std::uint32_t CPrizeConfig::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walkListed(*this, s);
    return s.total();
}

CStringUtf8 CPrizeConfig::toString(std::uint32_t) const
{
    CStringUtf8 text(128);
    text.append("CPrizeConfig(");
    for (const auto& [name, scheme] : m_schemes)
    {
        text.append("(");
        text += name;
        text.append(" placeRanges=");
        text << static_cast<std::uint32_t>(scheme.placeRanges.size());
        text.append(", sizeRanges=");
        text << static_cast<std::uint32_t>(scheme.sizeRanges.size());
        text.append(", tournamentTypes=");
        text << static_cast<std::uint32_t>(scheme.tournamentTypes.size());
        text.append(")");
    }
    text.append(")");
    return text;
}

}  // namespace Poker
