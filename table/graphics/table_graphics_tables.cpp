/*
 * Chooses the table layout that fits the game and the seat count, then fills the drawing data's
 * seats from the definitions that the layout refers to. The first stage gathers the layout
 * element, the client seat id and the avatar sizes into one choice; the second walks the layout's
 * seat references and looks up each definition by id. Layouts, definitions and the elements inside
 * a definition are named per game: a letter variant wins over a code variant, which wins over the
 * plain name. Within a seat the order of reads matters, because many places fall back to one read
 * earlier.
 */
#include "table/graphics/table_graphics_tables.h"

#include <vector>

#include <tinyxml.h>

#include "base/exception.h"
#include "config/core/game_parameters.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/image_with_point.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

constexpr std::uint32_t kRapidTableFlag = 0x100u;

// What CSeatDefinition::position leaves in its target when the element is absent.
const scl::CPosition kReaderDefault(0, 0, 100, 20);
// Fallback for items that a skin may leave without a place, such as the win-chance bars, the rummy
// units and the first combination bar.
const scl::CPosition kOffScreen(-10000, -10000, 0, 0);

// Without a helper the type is 0, for which chooseGameName skips the letter form and tries only
// [game=0] before the plain name.
std::int32_t tablesGameTypeOf(const CTableGraphicsDataBase& data)
{
    return data.helper() != nullptr ? data.helper()->tableInfo().m_gameType : 0;
}

// Without a helper the table counts as not rapid, so the layout's ordinary client seat id applies.
bool isRapidTable(const CTableGraphicsDataBase& data)
{
    return data.helper() != nullptr && (data.helper()->tableInfo().m_flags & kRapidTableFlag) != 0;
}

// A child name as the game chooses it: X[game="L"] with the game letter, else X[game=N] with its
// decimal code, else X. `game` keeps the chosen "game" value (empty for plain X).
struct CGameName
{
    // Ready for use as a path step, filter included, while `game` holds the bare value to compare
    // with the attribute.
    CStringUtf8 step;
    CStringUtf8 game;
};

// For game type 72 and the name "table" this tries table[game="H"], then table[game=72], then
// settles for "table". The plain name is returned without a test that it exists, so a miss shows
// up only in the caller's own look-up.
CGameName chooseGameName(const CXmlElem& parent, const CStringUtf8& name, std::int32_t gameType)
{
    // Lets callers pass a null element for an absent container: they get the plain name, and the
    // look-up that follows reports the path.
    if (parent.isNull())
        return {name, CStringUtf8()};
    // Only the low byte is the letter. A type whose low byte is zero, such as 0 or 256, has none
    // and goes straight to the decimal code.
    const char letter = static_cast<char>(static_cast<std::uint32_t>(gameType) & 0xffu);
    if (letter != '\0')
    {
        const CStringUtf8 letterText(&letter, &letter + 1);
        CStringUtf8 step(name);
        step.append("[game=\"");
        step += letterText;
        step.append("\"]");
        if (parent.hasChild(step))
            return {step, letterText};
    }
    const CStringUtf8 code = CStringUtf8::fromInt32(gameType);
    CStringUtf8 step(name);
    step.append("[game=");
    step += code;
    step.append("]");
    if (parent.hasChild(step))
        return {step, code};
    return {name, CStringUtf8()};
}

// Climbs to the topmost element, whose location goes into the not-found text. The root's parent is
// the TinyXML document, for which ToElement() gives null, so the loop stops at the root element.
// findChosen gets here only with a game variant chosen, which means that its parent element
// exists.
CStringUtf8 documentRootLocation(const CXmlElem& element)
{
    const TiXmlElement* top = element.node();
    while (top != nullptr && top->Parent() != nullptr && top->Parent()->ToElement() != nullptr)
        top = top->Parent()->ToElement();
    return CXmlElem(top).location();
}

// An element without the attribute is simply a mismatch; its value is not asked for.
bool attributeIs(const CXmlElem& element, const char* name, const CStringUtf8& value)
{
    return element.hasAttribute(name) && element.attribute(name).value() == value;
}

// The first element below the parent path named as chosen whose attribute has the value. A
// game-specific name carries two filters in one step, more than the path language takes: the
// children are searched here, and a miss raises the loader's own not-found text for the path.
CXmlElem findChosen(const CResLoader& loader, const CStringUtf8& parentPath, const CXmlElem& parent,
                    const CGameName& chosen, const CStringUtf8& name, const char* attribute,
                    const CStringUtf8& value)
{
    CStringUtf8 path(parentPath);
    path.append("/");
    path += chosen.step;
    path.append("[");
    path.append(attribute);
    path.append("=");
    path += value;
    path.append("]");
    // A plain name leaves one filter in the path, as in table[seats=6], so the loader can search
    // it and raise its own error.
    if (chosen.game.empty())
        return loader.findNode(path);
    // The children are fetched by bare name and both attributes are compared here; the first match
    // wins. The path built above then serves only for the error text.
    std::vector<CXmlElem> candidates;
    parent.children(name, candidates);
    for (const CXmlElem& candidate : candidates)
        if (attributeIs(candidate, "game", chosen.game) && attributeIs(candidate, attribute, value))
            return candidate;
    CStringUtf8 message("CXmlElem: Child node ");
    message += path;
    message.append(" not found in ");
    message += documentRootLocation(parent);
    throw zad::base::xml::EElementNotFound(message);
}

// The elements of one seat definition, each under the name the game chooses.
class CSeatDefinition
{
public:
    // Keeps a reference to the reader, which must outlive this object; the element is held by
    // value.
    CSeatDefinition(const CTableGraphicsReader& reader, const CXmlElem& definition)
        : m_reader(reader), m_definition(definition)
    {
    }

    // The game variant is chosen anew for each name, so one definition may mix a game-specific
    // "cards" with a plain "chips". A missing element comes back null, which has() and position()
    // test for.
    CXmlElem child(const CStringUtf8& name) const
    {
        return m_definition.findChild(chooseGameName(m_definition, name, m_reader.gameType()).step);
    }

    bool has(const CStringUtf8& name) const { return !child(name).isNull(); }

    // The position element into the target (the reader's default without it), scaled and shifted.
    bool position(const CStringUtf8& name, scl::CPosition& target) const
    {
        // Written before the look-up, so the target loses its old value even when false is
        // returned. Callers that want to keep a value ask has() first or read into a scratch
        // position.
        target = kReaderDefault;
        const CXmlElem element = child(name);
        return !element.isNull() && m_reader.readScaledPosition(element, target, name);
    }

    // The position, and its "text-placement": "right" (any case) 2, "left" 0, else unchanged.
    bool positionWithPlacement(const CStringUtf8& name, scl::CPosition& target, std::int32_t& placement) const
    {
        // Without the position the attribute is not looked at, and the placement keeps the
        // caller's value.
        if (!position(name, target))
            return false;
        const CXmlElem element = child(name);
        if (!element.hasAttribute("text-placement"))
            return true;
        // Lowercases a copy, ASCII letters only, so "Right" and "RIGHT" both give 2.
        std::string value(element.attribute("text-placement").value().c_str());
        for (char& c : value)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (value == "right")
            placement = 2;
        else if (value == "left")
            placement = 0;
        return true;
    }

    // A position whose missing width or height is taken from the default size.
    bool sizedPosition(const CStringUtf8& name, const scl::CPosition& size, scl::CPosition& target) const
    {
        if (!position(name, target))
            return false;
        // Each side is filled on its own: an element with width 64 and no height, with a default
        // of 80 x 90, becomes 64 x 90.
        if (!target.widthGiven)
            target.width = size.width;
        if (!target.heightGiven)
            target.height = size.height;
        return true;
    }

    // The position, or `fallback` (copied as it is now) without it.
    void positionOr(const CStringUtf8& name, scl::CPosition& target, const scl::CPosition& fallback) const
    {
        // Reads into a local because position() writes the reader's default even on a miss. The
        // fallback is copied at once, so it must already hold its final value when this is called.
        scl::CPosition read;
        target = position(name, read) ? read : fallback;
    }

    // The element's text as a decimal integer; the element must exist.
    std::int32_t number(const CStringUtf8& name) const
    {
        // Uses the XML element's own child() instead of the null-returning look-up above; for an
        // optional number, callers ask has() first.
        return elementText(m_definition.child(chooseGameName(m_definition, name, m_reader.gameType()).step))
            .toInt32();
    }

private:
    const CTableGraphicsReader& m_reader;
    CXmlElem m_definition;
};

// Turns "chinese-%1-hand-points" and "front" into "chinese-front-hand-points". The format must
// contain %1: otherwise find() gives npos and replace() throws std::out_of_range.
CStringUtf8 handName(const char* format, const char* hand)
{
    std::string name(format);
    name.replace(name.find("%1"), 2, hand);
    return CStringUtf8(name.c_str());
}

// For Chinese games only, after the common elements. Each own place with a fallback is read after
// the other view's place that it falls back to.
void readChineseElements(const CSeatDefinition& def, CSeatGraphicsData& seat)
{
    CSeatPlaceVariant& normal = seat.others;
    CSeatPlaceVariant& own = seat.own;
    def.position("cards-open-face", seat.places[6]);
    scl::CPosition discard;
    // Without the element this place becomes a default-constructed position, not the reader's 100
    // x 20 box; hence the local.
    seat.places[7] = def.position("discard-cards", discard) ? discard : scl::CPosition();
    def.position("grid", normal.grid);
    def.positionOr("owngrid", own.grid, normal.grid);
    def.position("chinese-results", normal.chineseResults);
    def.positionOr("own-chinese-results", own.chineseResults, normal.chineseResults);
    def.position("btn-clear-front", seat.clearButtons[0]);
    def.position("btn-clear-middle", seat.clearButtons[1]);
    def.position("btn-clear-back", seat.clearButtons[2]);
    def.position("chinese-hand-extra-points", normal.chineseExtraPoints);
    def.positionOr("own-chinese-hand-extra-points", own.chineseExtraPoints, normal.chineseExtraPoints);
    const char* const hands[3] = {"front", "middle", "back"};
    // Slots 0 to 2 take the points and 3 to 5 the bonus points, in the order of `hands`: "middle"
    // (i = 1) uses 1 and 4. The slots shared by every game start at 10, so they do not collide.
    for (std::size_t i = 0; i < 3; ++i)
    {
        scl::CPosition& points = normal.chinesePlaces[i];
        scl::CPosition& bonus = normal.chinesePlaces[3 + i];
        def.position(handName("chinese-%1-hand-points", hands[i]), points);
        def.positionOr(handName("own-chinese-%1-hand-points", hands[i]), own.chinesePlaces[i], points);
        def.position(handName("chinese-%1-hand-bonus-points", hands[i]), bonus);
        def.positionOr(handName("own-chinese-%1-hand-bonus-points", hands[i]), own.chinesePlaces[3 + i], bonus);
    }
}

// Places in the variants' `chinesePlaces` that every game uses.
constexpr std::size_t kWinChanceBarPlace = 10;
constexpr std::size_t kWinChanceBarTextPlace = 11;
constexpr std::size_t kSeatEmojiPlace = 12;

// Reads run in dependency order: a place used as a fallback is read before the places that copy
// it. Moving a line up can make a fallback copy a value that is not read yet.
void readSeatDefinition(const CTableGraphicsReader& reader, const CSeatDefinition& def, const CXmlElem& definition,
                        const CTableLayoutChoice& choice, CSeatGraphicsData& seat)
{
    CSeatPlaceVariant& normal = seat.others;
    CSeatPlaceVariant& own = seat.own;
    if (definition.hasAttribute("playerId"))
        seat.templateId = definition.attribute("playerId").value().toInt32();

    scl::CPosition scratch;
    if (def.position("pos", scratch))
        seat.setPosition(scratch);
    // The seat's place after the read, or the one it already had when "pos" is absent. The
    // empty-seat picture and the emoji fall back to it.
    const scl::CPosition pos = seat;

    def.position("cards", normal.hiddenCards);
    own.hiddenCards = normal.hiddenCards;
    // Asked first because position() would replace the copy just made with the reader's default
    // when the element is absent.
    if (def.has("ownhiddencards"))
        def.position("ownhiddencards", own.hiddenCards);

    def.position("showncards", normal.shownCards);
    // "owncards" serves when there is no "ownshowncards"; with neither, the place is the reader's
    // default.
    def.position(def.has("ownshowncards") ? "ownshowncards" : "owncards", own.shownCards);

    def.positionWithPlacement("chips", normal.chips, normal.betTextPlacement);
    def.positionWithPlacement("ownchips", own.chips, own.betTextPlacement);
    // Shares the placement with "ownchips", so a "text-placement" given here overrides the one
    // read just before.
    if (def.has("sub-ownchips"))
        def.positionWithPlacement("sub-ownchips", own.chipsAlt, own.betTextPlacement);
    else
        own.chipsAlt = own.chips;

    // Must follow the chips reads. If "chips" says "right" and "chips-ante" gives no placement,
    // both end up as 2.
    normal.anteTextPlacement = normal.betTextPlacement;
    own.anteTextPlacement = own.betTextPlacement;
    def.positionWithPlacement("chips-ante", normal.anteChips, normal.anteTextPlacement);
    def.positionWithPlacement("ownchips-ante", own.anteChips, own.anteTextPlacement);

    // The avatar background is placed with the avatar: "avatarbgimg" replaces both views'.
    if (def.sizedPosition("avatar", choice.avatarSize, scratch))
        normal.avatar = scratch;
    // The order of the avatar reads sets their precedence. The own view ends with the last one
    // found among "avatar", "ownavatar", "avatarbgimg" and "ownavatarbgimg", so a common
    // background overrides an own avatar but not an own background.
    own.avatar = normal.avatar;
    if (def.sizedPosition("ownavatar", choice.ownAvatarSize, scratch))
        own.avatar = scratch;

    def.position("infoimg", normal.infoImage);
    def.position("owninfoimg", own.infoImage);
    if (def.sizedPosition("avatarbgimg", choice.avatarSize, scratch))
    {
        normal.avatar = scratch;
        own.avatar = scratch;
    }
    if (def.sizedPosition("ownavatarbgimg", choice.ownAvatarSize, scratch))
        own.avatar = scratch;

    // The fallbacks chain: the alternative picture takes the place of the empty-seat picture,
    // which takes the seat's place.
    def.positionOr("emptyseatimg", seat.places[0], pos);
    def.positionOr("emptyseatimgalt", seat.places[1], seat.places[0]);
    def.positionOr("seat-emoji", normal.chinesePlaces[kSeatEmojiPlace], pos);
    def.positionOr("own-seat-emoji", own.chinesePlaces[kSeatEmojiPlace], normal.chinesePlaces[kSeatEmojiPlace]);
    def.positionOr("win-chance-bar", normal.chinesePlaces[kWinChanceBarPlace], kOffScreen);
    def.positionOr("win-chance-bar-seat-text", normal.chinesePlaces[kWinChanceBarTextPlace], kOffScreen);
    def.positionOr("own-win-chance-bar", own.chinesePlaces[kWinChanceBarPlace],
                   normal.chinesePlaces[kWinChanceBarPlace]);
    def.positionOr("own-win-chance-bar-seat-text", own.chinesePlaces[kWinChanceBarTextPlace],
                   normal.chinesePlaces[kWinChanceBarTextPlace]);
    def.positionOr("rummy-units", seat.places[2], kOffScreen);
    def.positionOr("rummy-units-seat-text", seat.places[3], kOffScreen);

    // One bar, its seat text, two bar, its seat text, four bar, its seat text: the two and four
    // bars fall back to the one bar.
    const char* const bars[3] = {"one", "two", "four"};
    // Bar k uses slot 2k for its place and 2k + 1 for its text, so "two" has 2 and 3. "one" must
    // come first, since the later bars fall back to slots 0 and 1.
    for (std::size_t k = 0; k < 3; ++k)
    {
        const std::string bar = std::string("player-combination-") + bars[k] + "-bar";
        const CStringUtf8 barName(bar.c_str());
        const CStringUtf8 textName((bar + "-seat-text").c_str());
        const CStringUtf8 ownBarName(("own-" + bar).c_str());
        const CStringUtf8 ownTextName(("own-" + bar + "-seat-text").c_str());
        scl::CPosition& barPlace = seat.combinationBars[2 * k];
        scl::CPosition& textPlace = seat.combinationBars[2 * k + 1];
        def.positionOr(barName, barPlace, k == 0 ? kOffScreen : seat.combinationBars[0]);
        // The own bar falls back to the same bar of the other view, not to the own "one" bar.
        def.positionOr(ownBarName, seat.ownCombinationBars[2 * k], barPlace);
        def.positionOr(textName, textPlace, k == 0 ? kOffScreen : seat.combinationBars[1]);
        def.positionOr(ownTextName, seat.ownCombinationBars[2 * k + 1], textPlace);
    }

    // Taken after all the avatar reads, so an empty seat follows the final avatar place,
    // background included.
    def.positionOr("emptyseat-avatarbgimg", seat.places[4], normal.avatar);
    def.positionOr("emptyseat-avatarbgimg-alt", seat.places[5], seat.places[4]);
    def.position("dealerbutton", normal.dealerButton);
    def.positionOr("owndealerbutton", own.dealerButton, normal.dealerButton);
    def.positionOr("dealerbutton-active", normal.dealerButtonActive, normal.dealerButton);
    // Falls back to the other view's active button, so an "owndealerbutton" alone does not move
    // the own active one.
    def.positionOr("owndealerbutton-active", own.dealerButtonActive, normal.dealerButtonActive);
    def.position("turnmark", normal.turnMark);
    def.positionOr("ownturnmark", own.turnMark, normal.turnMark);

    // Must follow the info image reads. "own-winner-popup" is looked at only when "winner-popup"
    // exists; otherwise both views keep their info image places.
    normal.winnerPopup = normal.infoImage;
    own.winnerPopup = own.infoImage;
    if (def.has("winner-popup") && def.position("winner-popup", normal.winnerPopup))
        def.positionOr("own-winner-popup", own.winnerPopup, normal.winnerPopup);

    // Only the positions found are appended, so an index in the list need not match the number in
    // the name: with 1 and 3 present, the third popup lands at index 1 of a list that was empty.
    for (const char* name : {"chat-msg-popup-text-1", "chat-msg-popup-text-2", "chat-msg-popup-text-3"})
        if (def.position(name, scratch))
            seat.chatTextPositions.push_back(scratch);
    for (const char* name : {"chat-msg-popup-img-1", "chat-msg-popup-img-2", "chat-msg-popup-img-3"})
        if (def.position(name, scratch))
            seat.chatImagePositions.push_back(scratch);

    // The one required angle. The others chain: an "up-card-angle" of 45 without an own one gives
    // 45 for both, and with neither element both are -90.
    seat.downCardAngle = def.number("down-card-angle");
    seat.upCardAngle = def.has("up-card-angle") ? def.number("up-card-angle") : -90;
    seat.ownUpCardAngle = def.has("own-up-card-angle") ? def.number("own-up-card-angle") : seat.upCardAngle;

    if (CGameParameters::isChineseGame(reader.gameType()))
        readChineseElements(def, seat);
}

}  // namespace

void loadTableGraphicsTables(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                             std::int32_t seatCount, const CStringUtf8& tableGraphicsPath)
{
    const CTableGraphicsReader reader(tableSkins, tablesGameTypeOf(data));
    CResLoader& loader = reader.loader();
    const CStringUtf8 tablesPath = tableGraphicsPath + "/tables";
    // Without the tables element the look-up below names the whole layout path.
    const CXmlElem tables = reader.hasNode(tablesPath) ? loader.findNode(tablesPath) : CXmlElem();
    const CStringUtf8 name(CGameParameters::isChineseGame(reader.gameType()) ? "table_chinese" : "table");
    // The variant is chosen before the seat count is looked at. If table[game="H"] exists only for
    // 6 seats, a 9-seat table of that game raises not-found and does not use a plain 9-seat
    // layout.
    const CGameName chosen = chooseGameName(tables, name, reader.gameType());

    CTableLayoutChoice choice;
    choice.layout = findChosen(loader, tablesPath, tables, chosen, name, "seats", CStringUtf8::fromInt32(seatCount));
    const CXmlElem& layout = choice.layout;
    // A rapid table prefers its own attribute but uses "client-seat-id" when the layout lacks it.
    // Both hold a seat id, which the seat stage turns into an index.
    if (isRapidTable(data) && layout.hasAttribute("rapid-client-seat-id"))
        choice.clientSeatId = layout.attribute("rapid-client-seat-id").value().toInt32();
    else if (layout.hasAttribute("client-seat-id"))
        choice.clientSeatId = layout.attribute("client-seat-id").value().toInt32();
    // Only the exact text "true" switches it on; a missing attribute leaves the flag as it was.
    if (layout.hasAttribute("animate-seat-shift"))
        data.animateSeatShift = layout.attribute("animate-seat-shift").value() == CStringUtf8("true");

    const CXmlElem chairs = layout.child("chairs");
    // The shift comes only after a successful read, so a point that was not read is not moved.
    if (chairs.hasChild("img") && loader.readImageWithPoint(chairs, data.chairs))
        reader.shiftByMargins(data.chairs);

    // The avatar sizes belong to the description as a whole; a skin may leave them out.
    bool ownSizeRead = false;
    // An XML error, such as a missing avatars element, is absorbed here, and a size not yet read
    // stays as it was.
    try
    {
        const CStringUtf8 avatarsPath = tableGraphicsPath + "/" + reader.gameElementName(tableGraphicsPath, "avatars");
        reader.loadScaledPosition(avatarsPath, choice.avatarSize, "avatar-min-size");
        ownSizeRead = reader.loadScaledPosition(avatarsPath, choice.ownAvatarSize, "own-avatar-min-size");
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    // The flag is declared outside the try, so it is also false after an exception. A missing own
    // size leaves the reader's 100 x 20 box in the target, and this replaces it with the common
    // size.
    if (!ownSizeRead)
        choice.ownAvatarSize = choice.avatarSize;

    loadTableGraphicsSeats(tableSkins, data, choice, tableGraphicsPath);
}

// Pairs references with seats by order: the first one fills data.seats[0]. The seats must already
// exist, as none are added here.
void loadTableGraphicsSeats(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                            const CTableLayoutChoice& choice, const CStringUtf8& tableGraphicsPath)
{
    const CTableGraphicsReader reader(tableSkins, tablesGameTypeOf(data));
    CResLoader& loader = reader.loader();
    const CXmlElem first = choice.layout.child("seats").child("seat");
    const CStringUtf8 definitionsPath = tableGraphicsPath + "/seats";
    const CStringUtf8 name(CGameParameters::isChineseGame(reader.gameType()) ? "seat_chinese" : "seat");

    // A layout that lists more seats than the table has: the extra references are not read.
    std::size_t index = 0;
    // Walks every following sibling element whatever its name, and the index advances even when
    // "id" is missing. Entries with ids 3, none and 5 fill seats 0 and 2 and leave seat 1
    // untouched.
    for (const TiXmlElement* e = first.node(); e != nullptr && index < data.seats.size();
         e = e->NextSiblingElement(), ++index)
    {
        const CXmlElem reference(e);
        if (!reference.hasAttribute("id"))
            continue;
        CSeatGraphicsData& seat = data.seats[index];
        const CStringUtf8 idText = reference.attribute("id").value();
        seat.seatId = idText.toInt32();
        // Turns the seat id into an index: with references 4, 7, 9 and a client id of 7 the result
        // is 1. Without a match the data keeps its value.
        if (seat.seatId == choice.clientSeatId)
            data.clientSeatId = static_cast<std::int32_t>(index);

        // When the seats container is absent, the null element leads to the plain name, and
        // findChosen then raises with the full path.
        const CXmlElem definitions = reader.hasNode(definitionsPath) ? loader.findNode(definitionsPath) : CXmlElem();
        const CGameName chosen = chooseGameName(definitions, name, reader.gameType());
        const CXmlElem definition =
            findChosen(loader, definitionsPath, definitions, chosen, name, "id", CStringUtf8::fromInt32(seat.seatId));
        readSeatDefinition(reader, CSeatDefinition(reader, definition), definition, choice, seat);
    }
}

}  // namespace Poker::gui
