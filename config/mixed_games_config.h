#pragma once

#include <cstdint>
#include <vector>

#include "base/configurable.h"
#include "base/string_utf8.h"

namespace Poker
{

// One game of a mixed game's rotation with its table options.
struct CMixedGameItem
{
    std::int32_t gameType = 0;
    std::int32_t potType = 0;
    bool allinOrFold = false;
    bool straddle = false;
    std::uint32_t numRestraddle = 0;
    // "CRunItTwiceMode" value; '_' is off.
    std::int32_t runItTwiceMode = '_';
};

bool operator==(const CMixedGameItem& a, const CMixedGameItem& b);
bool operator!=(const CMixedGameItem& a, const CMixedGameItem& b);

struct CMixedGame
{
    zad::base::CStringUtf8 name;
    std::vector<CMixedGameItem> games;
};

// The mixed games that the server offers ("mixed-games"): named rotations of games. Options a
// game type does not support are corrected and warned about while reading. Read in place: a
// failure keeps the mixed games completed before it.
class CMixedGamesConfig : public zad::base::config::IConfigurable
{
public:
    void configure(const zad::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    // Leaves options at their defaults out and ends with a comment showing an example.
    void writeConfig(zad::base::xml::CXmlWriter& writer) override;
    void write(zad::base::xml::CXmlWriter& writer) { writeConfig(writer); }

    // The games of the first mixed game of that name; empty when none has it.
    std::vector<CMixedGameItem> games(const zad::base::CStringUtf8& name) const;

    const std::vector<CMixedGame>& mixedGames() const noexcept { return m_mixedGames; }

private:
    std::vector<CMixedGame> m_mixedGames;
};

}  // namespace Poker
