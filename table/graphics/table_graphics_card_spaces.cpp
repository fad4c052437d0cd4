/*
 * Fills the card layout numbers in two passes around the loading of the card pictures. The first
 * pass puts defaults into the data, lays the skin's "params" attributes over them and scales the
 * lengths; the second corrects some spaces by the widths of the loaded cards. The passes are tied
 * by the returned no-overlap flag and by the resizer, whose policy the first pass may replace, so
 * the caller has to hand both on unchanged.
 */
#include "table/graphics/table_graphics_card_spaces.h"

#include <cstdint>
#include <limits>

#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/resizer.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// The strict decimal number of the attribute when the element has it.
void readInt(const CXmlElem& element, const char* name, std::int32_t& value)
{
    // An absent attribute leaves the value alone, so the default must already be in it.
    if (element.hasAttribute(name))
        value = element.attribute(name).asInt();
}

// The own value of the attribute, else the value its partner has now.
void readOwnInt(const CXmlElem& element, const CStringUtf8& name, std::int32_t partner, std::int32_t& value)
{
    // The partner comes by value, so it has to be read before its "own-" attribute is.
    value = element.hasAttribute(name) ? element.attribute(name).asInt() : partner;
}

void readBool(const CXmlElem& element, const char* name, bool& value)
{
    if (element.hasAttribute(name))
        value = element.attribute(name).asBool();
}

std::int32_t clamped(std::int64_t value)
{
    // Held to the nearest limit, because a plain narrowing would turn a huge space into a negative
    // one.
    if (value > kLargest)
        return kLargest;
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The skin's space plus a picture's width, kept inside the int range.
void widen(std::int32_t& space, std::int32_t width)
{
    space = clamped(static_cast<std::int64_t>(space) + width);
}

// (width - cell) / cards in single precision, truncated and never below 0; no cards give 0.
std::int32_t spreadSpace(std::int32_t width, std::int32_t cellWidth, std::uint32_t cards)
{
    if (cards == 0)
        return 0;
    // A width of 200, a cell of 60 and 4 cards give 140 / 4 = 35. The subtraction runs in 64 bits
    // so that extreme skin numbers cannot overflow.
    const float space =
        static_cast<float>(static_cast<std::int64_t>(width) - cellWidth) / static_cast<float>(cards);
    // A row narrower than one card, such as 50 for a cell of 60, stacks the cards instead of
    // stepping backwards.
    if (!(space > 0.0f))
        return 0;
    // This is 2 to the power 31, the first float above the int range; converting it would be
    // undefined.
    if (space >= 2147483648.0f)
        return kLargest;
    return static_cast<std::int32_t>(space);
}

// Resets each value that is read from "params", so that a reload with another skin keeps nothing
// of the former one. The rotation limits start at the largest int, which no number of cards
// exceeds.
void defaults(CTableGraphicsDataBase& data)
{
    data.markCombination = false;
    data.combinationAlpha = 95;
    data.divideHidden = true;
    data.useTableHiddenCard = true;
    data.studCardsAtShownPos = false;
    data.topOnSeat = false;
    data.shownTopOnSeat = false;
    data.tableCardSpace = 3;
    data.tableCardSpaceV = 3;
    data.downCardSpace = 8;
    data.downCardSpaceV = 0;
    data.downCardAngleBetween = 0;
    data.cardsLedge = 10;
    data.selectedCardsLedge = 10;
    data.winningCombinationCardsLedge = 0;
    data.drawFullHeight = false;
    data.upCardSpace = 23;
    data.ownUpCardSpace = 23;
    data.upCardSpaceV = 0;
    data.ownUpCardSpaceV = 0;
    data.upCardAngleBetween = 0;
    data.ownUpCardAngleBetween = 0;
    data.upCardsMaxForRotation = kLargest;
    data.ownUpCardsMaxForRotation = kLargest;
    data.cardsAngleAlignment = scl::CPosition::kAnchorCentre;
    data.ownCardsAngleAlignment = scl::CPosition::kAnchorCentre;
}

bool cardsWithoutOverlapping(const CTableGraphicsDataBase& data)
{
    // The player's option alone is not enough: without a helper or a game state, the ordinary
    // spaces are used even when it is on.
    const cc::CSettings settings;
    if (!settings.getBool("CardsWithoutOverlapping", false))
        return false;
    const CGameDataHelperBase* helper = data.helper();
    return helper != nullptr && helper->gameState() != nullptr && helper->gameState()->gameType == 'H';
}

void chinesePositions(const CTableGraphicsReader& reader, CTableGraphicsData& data,
                      const CStringUtf8& cardsPath, const scl::CResizer& resizer)
{
    CResLoader& loader = reader.loader();
    // Without a place in the skin the discard position is zeroed, whereas the hand row below is
    // not reset.
    if (!reader.loadScaledPosition(cardsPath, data.discardPosition, "discard-cards-chinese"))
        data.discardPosition = scl::CPosition(0, 0, 0, 0);
    reader.loadScaledPosition(cardsPath, data.handRowPosition, "cards-expand-chinese");
    const CXmlElem expand = loader.findNode(cardsPath + "/cards-expand-chinese");
    readInt(expand, "max-w", data.handRowMaxWidth);
    if (loader.needsScaling())
        data.handRowMaxWidth = resizer.scaleWidth(data.handRowMaxWidth);
}

}  // namespace

bool loadTableGraphicsCardSpaces(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data,
                                 const CStringUtf8& cardsPath, scl::CResizer& cardSpaceResizer)
{
    CResLoader& loader = reader.loader();
    const std::int32_t gameType = reader.gameType();
    const bool stud = CGameParameters::isStudGame(gameType);

    scl::CPosition point;
    // An element without a position leaves the cards point as it was.
    if (reader.loadScaledPosition(cardsPath, point))
        data.cardsPoint = QPoint(point.x, point.y);

    // The policy has to be set before the first length is scaled. It stays in the caller's
    // resizer, so adjustCardSpaces maps its widths by the same rule.
    scl::CResizePolicy rule;
    if (loader.loadResizeRule(cardsPath, rule, "resize"))
        cardSpaceResizer.setPolicy(rule);

    // The no-overlap names win over the stud one. The "own-" name is built from the chosen name,
    // so both seats read the same variant.
    const bool noOverlap = cardsWithoutOverlapping(data);
    const CStringUtf8 downName(noOverlap ? "downcardspace-no-overlap" : "downcardspace");
    const CStringUtf8 upName(noOverlap ? "upcardspace-no-overlap"
                             : stud    ? "upcardspace-stud"
                                       : "upcardspace");

    const CXmlElem params = loader.findNode(cardsPath + "/" + reader.gameElementName(cardsPath, "params"));
    defaults(data);

    readInt(params, "tablecardspace", data.tableCardSpace);
    readInt(params, "tablecardspace-v", data.tableCardSpaceV);
    readInt(params, downName.c_str(), data.downCardSpace);
    readInt(params, "downcardspace-v", data.downCardSpaceV);
    readInt(params, "downcard-angle-between", data.downCardAngleBetween);
    readInt(params, upName.c_str(), data.upCardSpace);
    // With "upcardspace" 30 and no own attribute, the own seat gets 30, not its default 23.
    readOwnInt(params, "own-" + upName, data.upCardSpace, data.ownUpCardSpace);
    readInt(params, "upcardspace-v", data.upCardSpaceV);
    readOwnInt(params, "own-upcardspace-v", data.upCardSpaceV, data.ownUpCardSpaceV);
    readInt(params, "upcard-angle-between", data.upCardAngleBetween);
    readOwnInt(params, "own-upcard-angle-between", data.upCardAngleBetween, data.ownUpCardAngleBetween);
    readInt(params, "upcards-max-for-rotation", data.upCardsMaxForRotation);
    readOwnInt(params, "own-upcards-max-for-rotation", data.upCardsMaxForRotation,
               data.ownUpCardsMaxForRotation);
    loader.readHorizontalAlignment(data.cardsAngleAlignment, params, "cards-angle-alignment");
    // The own alignment starts as a copy, so that the skin needs to name it just where it differs.
    data.ownCardsAngleAlignment = data.cardsAngleAlignment;
    loader.readHorizontalAlignment(data.ownCardsAngleAlignment, params, "own-cards-angle-alignment");
    readInt(params, "cards-ledge", data.cardsLedge);
    readInt(params, "selected-cards-ledge", data.selectedCardsLedge);
    readInt(params, "winning-combination-cards-ledge", data.winningCombinationCardsLedge);
    readBool(params, "draw-full-height", data.drawFullHeight);

    // Cards side by side need no vertical steps; the own seat keeps its own.
    if (noOverlap)
    {
        // This has to follow the reading of the own values: with "upcardspace-v" 5 and no own
        // attribute, the own seat has already copied 5 and keeps it, while the others drop to 0.
        data.downCardSpaceV = 0;
        data.upCardSpaceV = 0;
    }

    readBool(params, "markcombination", data.markCombination);
    // Read from the plain element whatever variant holds the rest.
    std::int32_t alpha = 0;
    // Only the low byte is kept: 300 becomes 44 and -1 becomes 255.
    if (loader.tryGetNumberAttribute(cardsPath + "/params", "combinationalpha", alpha))
        data.combinationAlpha = static_cast<std::uint8_t>(static_cast<std::uint32_t>(alpha) & 0xffu);
    readBool(params, "dividehidden", data.divideHidden);
    // Just one of the two flags is read for a game; the other stays at its default.
    if (stud)
        readBool(params, "stud-cards-at-shown-pos", data.studCardsAtShownPos);
    else
        readBool(params, "use-table-hidden-card", data.useTableHiddenCard);
    readBool(params, "top-on-seat", data.topOnSeat);
    readBool(params, "shown-top-on-seat", data.shownTopOnSeat);

    // Angles, alignments and rotation limits are not lengths and stay as the skin gives them.
    // Scaling waits until the own values have been copied, so each length is scaled once.
    if (loader.needsScaling())
    {
        const scl::CResizer& r = cardSpaceResizer;
        data.cardsLedge = r.scaleWidth(data.cardsLedge);
        data.selectedCardsLedge = r.scaleWidth(data.selectedCardsLedge);
        data.winningCombinationCardsLedge = r.scaleWidth(data.winningCombinationCardsLedge);
        data.tableCardSpace = r.scaleWidth(data.tableCardSpace);
        data.tableCardSpaceV = r.scaleWidth(data.tableCardSpaceV);
        data.downCardSpace = r.scaleWidth(data.downCardSpace);
        data.downCardSpaceV = r.scaleHeight(data.downCardSpaceV);
        data.upCardSpace = r.scaleWidth(data.upCardSpace);
        data.upCardSpaceV = r.scaleHeight(data.upCardSpaceV);
        data.ownUpCardSpace = r.scaleWidth(data.ownUpCardSpace);
        data.ownUpCardSpaceV = r.scaleHeight(data.ownUpCardSpaceV);
    }

    auto* poker = dynamic_cast<CTableGraphicsData*>(&data);
    if (poker != nullptr && CGameParameters::isChineseGame(gameType))
        chinesePositions(reader, *poker, cardsPath, cardSpaceResizer);
    return noOverlap;
}

void adjustCardSpaces(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data,
                      const CStringUtf8& cardsPath, const scl::CResizer& cardSpaceResizer, bool noOverlap)
{
    // The widths come from loaded pictures and are added after scaling: a space of 4 with cells of
    // 60 becomes 64. A second call without a fresh first pass would add them again.
    if (noOverlap)
    {
        widen(data.upCardSpace, data.smallFaces.cellWidth());
        widen(data.downCardSpace, data.cardBack.width());
        widen(data.ownUpCardSpace, data.ownFaces.cellWidth());
    }

    CResLoader& loader = reader.loader();
    const CStringUtf8 params = cardsPath + "/params";
    bool useWidth = false;
    loader.tryGetBoolAttribute(params, "use-card-space-width", useWidth);
    if (!useWidth)
        return;
    // No helper, or a count that is not positive, becomes 0 cards, for which spreadSpace gives 0.
    const int holeCards = data.helper() != nullptr ? data.helper()->gameParameters().holeCards() : 0;
    const std::uint32_t cards = holeCards > 0 ? static_cast<std::uint32_t>(holeCards) : 0u;
    const bool scaled = loader.needsScaling();
    std::int32_t width = 0;
    const bool hasWidth = loader.tryGetNumberAttribute(params, "upcard-space-width", width);
    if (hasWidth)
    {
        if (scaled)
            width = cardSpaceResizer.scaleWidth(width);
        // Replaces the space outright, including a width just added for the no-overlap layout. The
        // hidden cards' space is not touched by this option.
        data.upCardSpace = spreadSpace(width, data.smallFaces.cellWidth(), cards);
    }
    // Starts from the shared width, which is already scaled; hence the own width is scaled only
    // when its own attribute was read. At a scale of 1.5, a shared 200 is 300 here and would
    // otherwise become 450.
    std::int32_t ownWidth = width;
    const bool hasOwnWidth = loader.tryGetNumberAttribute(params, "own-upcard-space-width", ownWidth);
    if (hasOwnWidth && scaled)
        ownWidth = cardSpaceResizer.scaleWidth(ownWidth);
    // Either attribute is enough. With the shared one alone, the own space may still differ, since
    // it is reckoned from the own card set's cell width.
    if (hasWidth || hasOwnWidth)
        data.ownUpCardSpace = spreadSpace(ownWidth, data.ownFaces.cellWidth(), cards);
}

}  // namespace Poker::gui
