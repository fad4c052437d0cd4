#include "config/mixed_games_config.h"

#include <cstring>

#include "base/logging/logger.h"
#include "base/xml/xml_elem.h"
#include "base/xml/xml_writer.h"
#include "config/core/game_parameters.h"
#include "config/rule_attributes.h"
#include "config/core/value_text_converters.h"

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;
using zad::base::xml::CXmlWriter;

namespace Poker
{

namespace
{

zad::base::logging::CLogger& mixedGamesLogger()
{
    static zad::base::logging::CLogger instance("Poker.Config.MixedGames");
    return instance;
}

// Made before main, like every log category, so that the logging configuration binds it.
[[maybe_unused]] const zad::base::logging::CLogger& g_mixedGamesLogger = mixedGamesLogger();

// Game types that may be played with straddles, and with run it twice.
constexpr char kStraddleGames[] = "6BCDEGHJKOPQXYZ[]^";
constexpr char kRunItTwiceGames[] = "6GHJOPXYZ[]";

bool isIn(const char* letters, std::int32_t gameType)
{
    return gameType > 0 && gameType < 128 && std::strchr(letters, static_cast<char>(gameType)) != nullptr;
}

void warn(const char* what, const CStringUtf8& typeText, const CStringUtf8& potText)
{
    if (mixedGamesLogger().level() > zad::base::logging::kLevelWarn)
        return;
    CStringUtf8 message(what);
    message.append(": type=");
    message += typeText;
    message.append(", pot=");
    message += potText;
    mixedGamesLogger().log(zad::base::logging::kLevelWarn, message.c_str());
}

CMixedGameItem readGame(const CXmlElem& game)
{
    CMixedGameItem item;
    const CStringUtf8 typeText = rules::readText(game, "type");
    item.gameType = rules::enumValue(typeText, ::GameType);
    const CStringUtf8 potText = rules::readText(game, "pot-type");
    item.potType = rules::enumValue(potText, ::PotType);
    // Reports a game type that the game parameters do not know; the load goes on.
    CGameParameters::forGameAndPotType(item.gameType, item.potType);

    if (game.hasAttribute("allin-or-fold"))
    {
        item.allinOrFold = rules::readBool(game, "allin-or-fold");
        if (item.allinOrFold && item.gameType != 'H' && item.gameType != 'O')
        {
            item.allinOrFold = false;
            warn("Allin or fold used for unsupported mixed game", typeText, potText);
        }
    }
    if (game.hasAttribute("straddle"))
    {
        item.straddle = rules::readBool(game, "straddle");
        if (item.straddle && !isIn(kStraddleGames, item.gameType))
        {
            item.straddle = false;
            warn("Straddle used for unsupported mixed game", typeText, potText);
        }
    }
    if (game.hasAttribute("num-restraddle"))
    {
        item.numRestraddle = rules::readUInt32(game, "num-restraddle");
        if (!item.straddle)
        {
            item.numRestraddle = 0;
            warn("numRestraddle used without straddle", typeText, potText);
        }
    }
    if (game.hasAttribute("run-it-twice"))
    {
        item.runItTwiceMode = rules::readEnum(game, "run-it-twice", ::CRunItTwiceMode);
        if (item.runItTwiceMode != '_' &&
            !(isIn(kRunItTwiceGames, item.gameType) && (item.potType == 'U' || item.potType == 'P')))
        {
            item.runItTwiceMode = '_';
            warn("runItTwiceMode used for unsupported mixed game", typeText, potText);
        }
    }
    return item;
}

}  // namespace

bool operator==(const CMixedGameItem& a, const CMixedGameItem& b)
{
    return a.gameType == b.gameType && a.potType == b.potType && a.allinOrFold == b.allinOrFold &&
           a.straddle == b.straddle && a.numRestraddle == b.numRestraddle &&
           a.runItTwiceMode == b.runItTwiceMode;
}

bool operator!=(const CMixedGameItem& a, const CMixedGameItem& b)
{
    return !(a == b);
}

void CMixedGamesConfig::configure(const CXmlElem& element)
{
    element.name();
    m_mixedGames.clear();
    for (const CXmlElem& child : rules::childElements(element))
    {
        if (child.name() != "mixed-game")
            continue;
        CMixedGame mixedGame;
        mixedGame.name = rules::readText(child, "name");
        for (const CXmlElem& game : rules::childElements(child))
        {
            if (game.name() == "game")
                mixedGame.games.push_back(readGame(game));
        }
        m_mixedGames.push_back(std::move(mixedGame));
    }
}

void CMixedGamesConfig::setDefaults()
{
    m_mixedGames.clear();
}

void CMixedGamesConfig::writeConfig(CXmlWriter& writer)
{
    for (const CMixedGame& mixedGame : m_mixedGames)
    {
        writer.writeStartElement("mixed-game");
        rules::writeText(writer, "name", mixedGame.name);
        for (const CMixedGameItem& item : mixedGame.games)
        {
            writer.writeStartElement("game");
            rules::writeEnum(writer, "type", ::GameType, item.gameType);
            rules::writeEnum(writer, "pot-type", ::PotType, item.potType);
            if (item.allinOrFold)
                rules::writeBool(writer, "allin-or-fold", true);
            if (item.straddle)
                rules::writeBool(writer, "straddle", true);
            if (item.numRestraddle != 0)
                rules::writeUInt32(writer, "num-restraddle", item.numRestraddle);
            if (item.runItTwiceMode != '_')
                rules::writeEnum(writer, "run-it-twice", ::CRunItTwiceMode, item.runItTwiceMode);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeComment(
        "<mixed-game name=\"Example\">\n"
        "      <game type=\"gt.holdem\" pot-type=\"pt.pot-limit\" allin-or-fold=\"false\" straddle=\"true\" "
        "num-restraddle=\"1\" run-it-twice=\"rit.always-on\"/>\n"
        "    </mixed-game>\n");
}

std::vector<CMixedGameItem> CMixedGamesConfig::games(const CStringUtf8& name) const
{
    for (const CMixedGame& mixedGame : m_mixedGames)
    {
        if (mixedGame.name == name)
            return mixedGame.games;
    }
    return {};
}

}  // namespace Poker
