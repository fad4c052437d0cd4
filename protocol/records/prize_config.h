#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One named prize distribution: the share of the prize pool paid to each single place of a
// place range when the field size falls in a size range. Ranges are inclusive, places count
// from 0 for the winner, 0xFFFFFFFF as the upper end means no bound.
struct PrizeScheme
{
    using Range = std::pair<std::uint32_t, std::uint32_t>;

    std::vector<std::uint32_t> tournamentTypes;
    std::vector<Range> placeRanges;
    std::vector<Range> sizeRanges;
    // One row per size range, one share per place range.
    std::vector<std::vector<double>> shares;
};

// The server's prize distributions by name (RulesConfig); the client receives, stores, copies,
// writes and prints them. The schemes are kept by name (byte order) and `m_schemeNames` keeps
// the order of arrival, which write follows. Until the server sends its own, one built-in
// scheme "Default" stands.
//
// Wire form: u32 scheme count; per scheme its name (str), then the tournament types (u32
// count, u32 each), place ranges and size ranges (u32 count, two u32 each) and the share rows
// (u32 row count; per row a u32 count and f64 values). Same at every protocol version.
class CPrizeConfig : public ISerializable
{
public:
    CPrizeConfig();

    // Walks m_schemeNames; when it and the map disagree (a name listed twice, a scheme not
    // listed) raises ELogicError "CPrizeConfig::write elements count mismatch" after writing the
    // schemes it found.
    void write(COutStream& out) const override;
    // Replaces every scheme. A name received twice keeps the first scheme and is listed twice.
    // Schemes and their lists are read one element at a time: a count larger than the data ends
    // with the stream failed, never with a list sized by the count.
    void read(CInStream& in) override;
    // The bytes write produces, walking m_schemeNames the same way.
    std::uint32_t size(std::uint32_t version) const override;
    // "CPrizeConfig((Default placeRanges=21, sizeRanges=15, tournamentTypes=0))", schemes by name.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::map<zad::base::CStringUtf8, PrizeScheme> m_schemes;
    std::vector<zad::base::CStringUtf8> m_schemeNames;
};

}  // namespace Poker
