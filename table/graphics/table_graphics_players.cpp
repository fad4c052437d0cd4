/*
 * Reads the player templates of a table skin into the drawing data: table-wide texts and opacities
 * first, then one record for each player element, in document order. A template may build on an
 * earlier one; its record then starts as a copy of the parent's, and the reader replaces what the
 * new element gives itself. Pictures, fonts and flags go into the record, while places go straight
 * into the seats that use the template, separately for the normal and the own view. The seats,
 * with their template ids and information picture places, must therefore be filled before this
 * runs, and a record is stored only after all its parts were read.
 */
#include "table/graphics/table_graphics_players.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <string>

#include <tinyxml.h>

#include "base/exception.h"
#include "base/xml/xml_elem.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converters.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/graphics/table_graphics_load_bars.h"
#include "table/graphics/table_graphics_reader.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The game type decides which game-specific elements are read. Drawing data without a helper gives
// 0 instead of failing.
std::int32_t playersGameTypeOf(const CTableGraphicsDataBase& data)
{
    return data.helper() != nullptr ? data.helper()->tableInfo().m_gameType : 0;
}

// Builds the path that selects one template among its siblings: the path ".../player" and the id 3
// give ".../player[id=3]".
CStringUtf8 withId(const CStringUtf8& path, std::int32_t id)
{
    return path + "[id=" + CStringUtf8::fromInt32(id) + "]";
}

// The table-wide texts and opacities under the players path.
void loadTableWide(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data, const CStringUtf8& path)
{
    // Each attribute is taken on its own, so an element with only a colour leaves the text key
    // that the drawing data already holds.
    CResLoader& loader = reader.loader();
    if (loader.hasNode(path + "/allintext"))
    {
        const CXmlElem element = loader.findNode(path + "/allintext");
        if (element.hasAttribute("text"))
            data.allInTextKey = element.attribute("text").value();
        if (element.hasAttribute("textcolor"))
            data.allInTextColor = parseSkinColor(element.attribute("textcolor").value());
    }
    if (loader.hasNode(path + "/nocashtext"))
    {
        const CXmlElem element = loader.findNode(path + "/nocashtext");
        if (element.hasAttribute("text"))
            data.noCashTextKey = element.attribute("text").value();
        if (element.hasAttribute("textcolor"))
            data.noCashTextColor = parseSkinColor(element.attribute("textcolor").value());
    }
    // Without the element the opacities in the drawing data stay as they are; this is the last
    // group, so nothing after it is skipped.
    if (!loader.hasNode(path + "/opacity"))
        return;
    const CXmlElem opacity = loader.findNode(path + "/opacity");
    // The avatar opacities without a value of their own follow the state's opacity (index - 1).
    struct COpacity
    {
        const char* name;
        bool followsPrevious;
    };
    // The order is the index into data.opacities. An entry that follows the previous one must
    // stand directly behind its state, and the first entry must not follow, or the loop would read
    // index -1. With "folded" at 0.5 and no "folded-avatar", indexes 0 and 1 both become 0.5; the
    // shadow entries follow nothing and keep their old value when absent.
    static const COpacity kOpacities[9] = {
        {"folded", false},       {"folded-avatar", true},        {"sitting-out", false},
        {"sitting-out-avatar", true}, {"sitting-out-avatar-shadow", false}, {"action-avatar-shadow", false},
        {"disconnected", false}, {"disconnected-avatar", true}, {"empty-tournament", false}};
    for (std::size_t i = 0; i < 9; ++i)
    {
        // A non-finite opacity draws nothing sensible: refused like a malformed number.
        if (opacity.hasAttribute(kOpacities[i].name))
            data.opacities[i] = reader.readFiniteNumber(path + "/opacity", kOpacities[i].name);
        else if (kOpacities[i].followsPrevious)
            data.opacities[i] = data.opacities[i - 1];
    }
}

// The reader of one template element: paths B (the template) and C (its parent).
class CTemplateReader
{
public:
    // The reader, the drawing data and the record are held by reference and must outlive this
    // object; the two paths are copied. The record's id must already be set, because it selects
    // the seats that are written.
    CTemplateReader(const CTableGraphicsReader& reader, CTableGraphicsDataBase& data, const CStringUtf8& base,
                    const CStringUtf8& parent, CSeatTemplateGraphicsData& record)
        : m_reader(reader), m_loader(reader.loader()), m_data(data), m_base(base), m_parent(parent), m_record(record)
    {
    }

    // An empty parent path stands for a template that builds on no other one.
    bool hasParent() const { return !m_parent.empty(); }

    CStringUtf8 name(const CStringUtf8& path, const char* x) const { return m_reader.gameElementName(path, x); }

    // Whether a picture was loaded from B's child.
    bool image(const char* x, scl::CImage& target) const
    {
        return m_loader.loadImage(m_base, target, name(m_base, x));
    }
    // "Not loaded, no parent": a copy of the fallback.
    void imageOrNoParent(const char* x, scl::CImage& target, const scl::CImage& fallback) const
    {
        // With a parent the target already holds the parent's picture through the copied record,
        // and the fallback would overwrite it. Without a parent there is nothing to keep, so the
        // fallback fills the gap.
        if (!image(x, target) && !hasParent())
            target = fallback;
    }
    // "Not loaded": a copy of the fallback, with or without a parent.
    void imageOr(const char* x, scl::CImage& target, const scl::CImage& fallback) const
    {
        // Here an inherited picture gives way. If template 1 has its own "own_frame_default" and
        // template 2 builds on it with only a "frame_default", the own view of template 2 shows
        // template 2's normal frame and not template 1's own one.
        if (!image(x, target))
            target = fallback;
    }

    // The font of B's child X into the target when it is read; whether it was.
    bool seatFont(const char* x, scl::CFontDescription& target) const
    {
        // Looks under the template itself and not under its parent, since an inherited font is
        // already in the record. The font is read into a local first, so a failed read leaves the
        // target unchanged.
        const CStringUtf8 path = m_base + "/" + name(m_base, x);
        if (!m_reader.hasNode(path))
            return false;
        scl::CFontDescription font;
        if (!m_loader.loadFont(path, font))
            return false;
        target = font;
        return true;
    }

    // J: B, or the parent's path when B has no child X and there is a parent.
    CStringUtf8 workingPath(const char* x) const
    {
        // Needed for everything that ends in a seat. The copied record brings the parent's
        // pictures and fonts, but the parent's places went only to the seats with the parent's id,
        // so its element has to be read again for the seats of this template. The parent's path is
        // returned even when the parent lacks the child too; callers still have to test for the
        // node.
        if (hasParent() && !m_reader.hasNode(m_base + "/" + name(m_base, x)))
            return m_parent;
        return m_base;
    }

    // A text with a position and a font, moved to its anchor point; false when not taken. An
    // absent text element is no error: nothing is taken.
    bool text(const CStringUtf8& element, scl::CFontDescription& font, scl::CPosition& position) const
    {
        // The place is read before the font, so on a false result the position may already have
        // changed. Callers may use it only after true.
        if (!m_reader.hasNode(element) || !m_loader.loadPosition(element, position))
            return false;
        if (!m_loader.loadFont(element, font))
            return false;
        anchorPointOfBox(position);
        return true;
    }

    // Runs the action on each seat whose template id equals the record's id. If no seat uses the
    // template, nothing is written and the record is still filled.
    template <typename F>
    void forSeats(F&& apply) const
    {
        for (CSeatGraphicsData& seat : m_data.seats)
        {
            if (seat.templateId == m_record.id)
                apply(seat);
        }
    }

    // Skin numbers are any 32-bit values: the sum is kept inside the range.
    static scl::CPosition movedBy(scl::CPosition position, const scl::CPosition& anchor)
    {
        // One operand is widened to 64 bits before the addition, because the sum of two 32-bit
        // numbers can overflow: 2147483000 + 1000 is 2147484000, above the limit of 2147483647.
        // Width and height pass through unchanged.
        position.x = scl::clampToInt(std::int64_t{position.x} + anchor.x);
        position.y = scl::clampToInt(std::int64_t{position.y} + anchor.y);
        return position;
    }

    // Writes the position into the named places of the seats: both views or the own one.
    void placeNamed(const char* place, const scl::CPosition& position, bool ownOnly) const
    {
        // Each view is moved by its own information picture, so one skin position can give two
        // different places. The index operator creates a missing entry and replaces an existing
        // one, which lets a later own-only call override what the first call wrote for both views.
        forSeats([&](CSeatGraphicsData& seat) {
            if (!ownOnly)
                seat.others.namedPlaces[place] = movedBy(position, seat.others.infoImage);
            seat.own.namedPlaces[place] = movedBy(position, seat.own.infoImage);
        });
    }

    // The first two steps depend on their order: readEmptySeatSizes measures the empty seat
    // pictures that readImages loads, and falls back on the avatar backgrounds it has settled.
    void readImages() const;
    void readEmptySeatSizes() const;
    void readTexts() const;
    void readChinese(CChinesePlayerTemplate& points) const;
    void readActionTexts() const;
    void readChatPopup() const;
    void readBalloons() const;
    void readSeatTexts(const CSkinLS& texts) const;
    void readBadges() const;
    void readInsurance() const;
    void readAvatar() const;

private:
    // A place of a seat view, by the view.
    using PlaceOf = scl::CPosition& (*)(CSeatPlaceVariant&);

    // The element X' of the template for X: B's own (game-specific first), else its parent's.
    CStringUtf8 element(const char* x) const
    {
        // The name is chosen under the same path that was picked, so a game-specific element of
        // the parent is not mixed with the path of the template.
        const CStringUtf8 j = workingPath(x);
        return j + "/" + name(j, x);
    }
    // The "pos" child of the element at the path as a position; the child must exist.
    scl::CPosition childPosition(const CXmlElem& element) const
    {
        // The box is kept as the skin gives it. Unlike in text(), it is not reduced to an anchor
        // point, because badges and pictures are placed by their corner.
        scl::CPosition position;
        m_loader.readPosition(element.child("pos"), position);
        return position;
    }
    // Text anchor: each view's place is p plus that view's information picture; the own view
    // alone when ownOnly.
    void placeByInfo(PlaceOf place, const scl::CPosition& position, bool ownOnly) const
    {
        // For a position of (10, 5), a normal information picture at (100, 200) and an own one at
        // (120, 210), the normal view gets (110, 205) and the own view (130, 215). With ownOnly
        // the normal place is left alone.
        forSeats([&](CSeatGraphicsData& seat) {
            if (!ownOnly)
                place(seat.others) = movedBy(position, seat.others.infoImage);
            place(seat.own) = movedBy(position, seat.own.infoImage);
        });
    }
    // Text anchor where the own view takes the normal view's result.
    void placeByInfoBoth(PlaceOf place, const scl::CPosition& position) const
    {
        // Differs from placeByInfo only where the two information pictures differ: with a position
        // of (10, 5) and pictures at (100, 200) and (120, 210), both views get (110, 205).
        forSeats([&](CSeatGraphicsData& seat) {
            place(seat.others) = movedBy(position, seat.others.infoImage);
            place(seat.own) = place(seat.others);
        });
    }
    // Seat anchor: p plus the seat rectangle's corner, in both views or the own one.
    void placeBySeat(PlaceOf place, const scl::CPosition& position, bool ownOnly) const
    {
        // The seat itself serves as the anchor position, so both views get the same place unless a
        // later own-only call changes the own one.
        forSeats([&](CSeatGraphicsData& seat) {
            if (!ownOnly)
                place(seat.others) = movedBy(position, seat);
            place(seat.own) = movedBy(position, seat);
        });
    }
    // A badge: "pos" and "img" children of X' (and of its own variant), the picture into the
    // view field of the normal view and copied into the own one.
    void badge(const char* x, const char* ownX, PlaceOf place, bool textAnchor,
               scl::CImage CSeatTemplateVariant::*picture) const;
    // A positioned text (position, font, capitalize) of X and its own variant.
    void positionedText(const char* x, const char* ownX, PlaceOf place, scl::CFontDescription CSeatTemplateVariant::*font,
                        bool CSeatTemplateVariant::*capitalize) const;
    void seatText(const char* x, const char* ownX, const char* key, scl::CGraphicsText CSeatTemplateVariant::*text,
                  const CSkinLS& texts) const;

private:
    // References to objects of the caller; a reader is made for one player element and must not be
    // kept beyond it.
    const CTableGraphicsReader& m_reader;
    CResLoader& m_loader;
    CTableGraphicsDataBase& m_data;
    // The path of the template, with its id selector when the element has an id and the plain
    // player path otherwise.
    CStringUtf8 m_base;
    CStringUtf8 m_parent;
    // Filled step by step and not yet part of the drawing data's templates, so other code finds no
    // half-read record there. The seats, in contrast, are written at once.
    CSeatTemplateGraphicsData& m_record;
};

// The order of the lines matters, because a fallback is copied at the moment it is needed: each
// picture must be settled before another one takes it. The normal view therefore comes before the
// own view, and every plain picture before its variants.
void CTemplateReader::readImages() const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    image("active", n.activeImage);
    image("active_avatar_bg", n.activeAvatarBg);
    image("folded", n.foldedImage);
    image("disconnected", n.disconnectedImage);
    image("absent", n.absentImage);
    // The avatar backgrounds form a chain of active, folded, disconnected and absent. A template
    // without a parent that has only "active_avatar_bg" ends up with that picture in all four
    // states; one that adds "disconnected_avatar_bg" uses it for the absent state as well.
    imageOrNoParent("folded_avatar_bg", n.foldedAvatarBg, n.activeAvatarBg);
    imageOrNoParent("disconnected_avatar_bg", n.disconnectedAvatarBg, n.foldedAvatarBg);
    imageOrNoParent("absent_avatar_bg", n.absentAvatarBg, n.disconnectedAvatarBg);
    image("frame_default", n.plainFrame);
    imageOr("own_frame_default", o.plainFrame, n.plainFrame);
    image("frame_highlighted", n.activeFrame);
    imageOr("own_frame_highlighted", o.activeFrame, n.activeFrame);
    image("frame_colored", m_record.frame);
    image("frame_shadow", m_record.frameShadow);
    imageOrNoParent("own_active", o.activeImage, n.activeImage);
    imageOrNoParent("own_active_avatar_bg", o.activeAvatarBg, n.activeAvatarBg);
    imageOrNoParent("own_folded", o.foldedImage, n.foldedImage);
    imageOrNoParent("own_folded_avatar_bg", o.foldedAvatarBg, n.foldedAvatarBg);
    imageOrNoParent("own_disconnected", o.disconnectedImage, n.disconnectedImage);
    imageOrNoParent("own_disconnected_avatar_bg", o.disconnectedAvatarBg, n.disconnectedAvatarBg);
    imageOrNoParent("own_absent", o.absentImage, n.absentImage);
    imageOrNoParent("own_absent_avatar_bg", o.absentAvatarBg, n.absentAvatarBg);
    image("turn_mark", n.turnMarkImage);
    imageOrNoParent("own_turn_mark", o.turnMarkImage, n.turnMarkImage);
    image("empty-seat", m_record.emptySeat);
    imageOrNoParent("empty-seat-alt", m_record.emptySeatAlt, m_record.emptySeat);
    image("empty-seat-avatar-bg", m_record.emptySeatAvatarBg);
    imageOrNoParent("empty-seat-avatar-bg-alt", m_record.emptySeatAvatarBgAlt, m_record.emptySeatAvatarBg);
    image("win-chance-bar", n.winChanceBarImage);
    imageOrNoParent("own-win-chance-bar", o.winChanceBarImage, n.winChanceBarImage);

    // The result is not needed: if the element is missing, the font already in the record stays,
    // be it the parent's or the default.
    seatFont("win-chance-bar-seat-text", n.winChanceBarSeatTextFont);
    // The same rule as imageOrNoParent, for a font: the own view copies the normal font only when
    // no parent could have supplied one.
    if (!seatFont("own-win-chance-bar-seat-text", o.winChanceBarSeatTextFont) && !hasParent())
        o.winChanceBarSeatTextFont = n.winChanceBarSeatTextFont;
    image("rummy-units", m_record.rummyUnitsImage);
    // A single element serves both views, so the font is read once and written to both, or to
    // neither when it cannot be read.
    scl::CFontDescription unitsFont;
    if (seatFont("rummy-units-seat-text", unitsFont))
    {
        n.rummyUnitsSeatTextFont = unitsFont;
        o.rummyUnitsSeatTextFont = unitsFont;
    }

    // One row of the combination bars. The pictures are shared by both views and live in the
    // record, the fonts live in each view, and oneBar names the picture that replaces a missing
    // one; it is null where there is no replacement.
    struct CBar
    {
        const char* bar;
        const char* text;
        scl::CImage CSeatTemplateGraphicsData::*image;
        scl::CFontDescription CSeatTemplateVariant::*font;
        scl::CImage CSeatTemplateGraphicsData::*oneBar;
    };
    using R = CSeatTemplateGraphicsData;
    using V = CSeatTemplateVariant;
    // The one-bar row of each group has to come before its two-bar and four-bar rows, as these
    // copy its picture. The winning bars fall back on the winning one-bar and not on the plain
    // one.
    static const CBar kBars[6] = {
        {"player-combination-one-bar", "player-combination-one-seat-text", &R::playerCombinationOneBarImage,
         &V::playerCombinationOneSeatTextFont, nullptr},
        {"player-combination-two-bar", "player-combination-two-seat-text", &R::playerCombinationTwoBarImage,
         &V::playerCombinationTwoSeatTextFont, &R::playerCombinationOneBarImage},
        {"player-combination-four-bar", "player-combination-four-seat-text", &R::playerCombinationFourBarImage,
         &V::playerCombinationFourSeatTextFont, &R::playerCombinationOneBarImage},
        {"win-player-combination-one-bar", "win-player-combination-one-seat-text",
         &R::winPlayerCombinationOneBarImage, &V::winPlayerCombinationOneSeatTextFont, nullptr},
        {"win-player-combination-two-bar", "win-player-combination-two-seat-text",
         &R::winPlayerCombinationTwoBarImage, &V::winPlayerCombinationTwoSeatTextFont,
         &R::winPlayerCombinationOneBarImage},
        {"win-player-combination-four-bar", "win-player-combination-four-seat-text",
         &R::winPlayerCombinationFourBarImage, &V::winPlayerCombinationFourSeatTextFont,
         &R::winPlayerCombinationOneBarImage},
    };
    for (const CBar& bar : kBars)
    {
        // Only the template's own path is searched; what the parent had is already in the record.
        m_reader.loadBarImageAndFont(m_base, m_record.*bar.image, name(m_base, bar.bar), name(m_base, bar.text),
                                     n.*bar.font, o.*bar.font);
        // Tests for an empty picture rather than for a failed load, so an inherited two-bar
        // picture survives. A template without a parent that gives only the one-bar uses that
        // picture for two and four combinations too.
        if (bar.oneBar != nullptr && (m_record.*bar.image).isNull())
            m_record.*bar.image = m_record.*bar.oneBar;
    }
}

// Completes the sizes of the empty seat places, which the layout may leave open, and then reads
// the avatar masks and the highlighted pictures.
void CTemplateReader::readEmptySeatSizes() const
{
    const CSeatTemplateGraphicsData& r = m_record;
    // Width and height are decided separately. A place with a given width of 80 and no given
    // height gets 80 x 60 from a picture of 120 x 60. The "given" flags are not changed here, so a
    // second element with the same id measures again.
    const auto fit = [](scl::CPosition& place, const scl::CImage& image, const scl::CImage& fallback) {
        const scl::CImage& picture = image.isNull() ? fallback : image;
        if (!place.widthGiven)
            place.width = picture.width();
        if (!place.heightGiven)
            place.height = picture.height();
    };
    forSeats([&](CSeatGraphicsData& seat) {
        // Places 0 and 1 are for the empty seat picture and its alternative, 4 and 5 for the
        // matching avatar backgrounds. Each pair falls back on the other one, so a skin that has
        // only one of the two pictures still gives both places a size.
        fit(seat.places[0], r.emptySeat, r.emptySeatAvatarBg);
        fit(seat.places[1], r.emptySeatAlt, r.emptySeatAvatarBgAlt);
        fit(seat.places[4], r.emptySeatAvatarBg, r.emptySeat);
        fit(seat.places[5], r.emptySeatAvatarBgAlt, r.emptySeatAlt);
    });

    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    image("avatar_mask", n.avatarMask);
    imageOrNoParent("own_avatar_mask", o.avatarMask, n.avatarMask);
    image("active_highlighted", n.activeHighlightedImage);
    // Takes the active avatar background that readImages settled, which may itself be inherited.
    imageOrNoParent("active_highlighted_avatar_bg", n.activeHighlightedAvatarBg, n.activeAvatarBg);
    imageOrNoParent("own_active_highlighted", o.activeHighlightedImage, n.activeHighlightedImage);
    imageOrNoParent("own_active_highlighted_avatar_bg", o.activeHighlightedAvatarBg, n.activeHighlightedAvatarBg);
}

// Reads nick, money and blinds. In each group the normal element is handled first and may write
// both views, then the own element overrides the own view; the other way round the normal element
// would wipe out the own one.
void CTemplateReader::readTexts() const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    const bool chinese = CGameParameters::isChineseGame(m_reader.gameType());
    // An absent attribute counts as false. The element itself must exist, which holds here because
    // the flag is asked for only after text() has found it.
    const auto flag = [&](const CStringUtf8& element, const char* attribute) {
        const CXmlElem node = m_loader.findNode(element);
        return node.hasAttribute(attribute) && node.attribute(attribute).value() == CStringUtf8("true");
    };
    // Shared by the blocks and lambdas below. Each of them reads it only after a successful read
    // has filled it, so no place is carried over from an earlier element.
    scl::CPosition position;
    {
        const CStringUtf8 j = workingPath("nicktext");
        const CStringUtf8 element = j + "/" + name(j, "nicktext");
        if (text(element, n.nickTextFont, position))
        {
            placeNamed("nick", position, false);
            o.nickTextFont = n.nickTextFont;
            n.nickTextCapitalize = o.nickTextCapitalize = flag(element, "capitalize");
            n.nickTextAdjustFont = o.nickTextAdjustFont = flag(element, "adjust-font");
        }
    }
    {
        // The parent is consulted for this element alone. If the template has a new "nicktext" but
        // no "ownnicktext" and its parent has one, the own view follows the parent's "ownnicktext"
        // and not the new normal text.
        const CStringUtf8 j = workingPath("ownnicktext");
        const CStringUtf8 element = j + "/" + name(j, "ownnicktext");
        if (m_reader.hasNode(element) && text(element, o.nickTextFont, position))
        {
            placeNamed("nick", position, true);
            o.nickTextCapitalize = flag(element, "capitalize");
            o.nickTextAdjustFont = flag(element, "adjust-font");
        }
    }
    {
        // Chinese games use separate elements and do not fall back on "moneytext". The place goes
        // to both views, the font only to the normal one.
        const char* x = chinese ? "chinese-moneytext" : "moneytext";
        const CStringUtf8 j = workingPath(x);
        if (text(j + "/" + name(j, x), n.moneyTextFont, position))
            placeNamed("money", position, false);
    }
    {
        const char* x = chinese ? "chinese-ownmoneytext" : "ownmoneytext";
        const CStringUtf8 j = workingPath(x);
        if (text(j + "/" + name(j, x), o.moneyTextFont, position))
            placeNamed("money", position, true);
    }
    const auto blinds = [&](const char* x, scl::CFontDescription& font, bool ownOnly) {
        const CStringUtf8 j = workingPath(x);
        // The element must exist under its plain name; only then is the game-specific name looked
        // up and read.
        if (!m_reader.hasNode(j + "/" + x) || !text(j + "/" + name(j, x), font, position))
            return;
        forSeats([&](CSeatGraphicsData& seat) {
            if (!ownOnly)
                seat.others.blindsPlaces[0] = movedBy(position, seat.others.infoImage);
            seat.own.blindsPlaces[0] = movedBy(position, seat.own.infoImage);
        });
    };
    blinds("playerstackinblinds", n.playerStackInBlindsFont, false);
    blinds("ownplayerstackinblinds", o.playerStackInBlindsFont, true);

    // The background is slot 1 of the blinds places and hangs on the seat's corner, whereas the
    // text in slot 0 hangs on the information picture. Moving the information picture therefore
    // moves the text but not its background.
    const auto blindsBackground = [&](const char* x, bool ownOnly) {
        const CStringUtf8 j = workingPath(x);
        const CStringUtf8 element = j + "/" + name(j, x);
        if (!m_reader.hasNode(element))
            return;
        const CXmlElem node = m_loader.findNode(element);
        // Both children are required.
        const CXmlElem pos = node.child("pos");
        // Fetched before any seat is written, so a missing child raises while the places are still
        // untouched.
        const CXmlElem img = node.child("img");
        m_loader.readPosition(pos, position);
        forSeats([&](CSeatGraphicsData& seat) {
            const scl::CPosition moved = movedBy(position, seat);
            if (!ownOnly)
                seat.others.blindsPlaces[1] = moved;
            seat.own.blindsPlaces[1] = moved;
        });
        // The own element has to leave here, as the lines below would replace the normal picture
        // and then copy it over the own one.
        if (ownOnly)
        {
            m_loader.loadImageFromNode(img, o.playerStackInBlindsBgImage);
            return;
        }
        m_loader.loadImageFromNode(img, n.playerStackInBlindsBgImage);
        o.playerStackInBlindsBgImage = n.playerStackInBlindsBgImage;
    };
    blindsBackground("playerstackinblinds-bg", false);
    blindsBackground("ownplayerstackinblinds-bg", true);
}

// Fills the points display, which is kept in a record of its own beside the seat template. It
// starts as a copy of the parent's points when there is a parent, so whatever is not found keeps
// the inherited value.
void CTemplateReader::readChinese(CChinesePlayerTemplate& q) const
{
    scl::CPosition position;
    // Colours are read whether or not the text itself was taken, and each of the two is optional.
    // The normal element sets a colour for both views; the own element, read later, changes only
    // the own view.
    const auto colours = [&](const CStringUtf8& element, bool both) {
        const struct
        {
            const char* child;
            std::uint32_t CChinesePlayerTemplateVariant::*colour;
        } kColours[2] = {{"/positive-points", &CChinesePlayerTemplateVariant::positiveColor},
                         {"/negative-points", &CChinesePlayerTemplateVariant::negativeColor}};
        for (const auto& c : kColours)
        {
            const CStringUtf8 path = element + c.child;
            if (!m_reader.hasNode(path))
                continue;
            const CXmlElem node = m_loader.findNode(path);
            if (!node.hasAttribute("color"))
                continue;
            const std::uint32_t value = parseSkinColor(node.attribute("color").value());
            q.own.*c.colour = value;
            if (both)
                q.others.*c.colour = value;
        }
    };
    const auto place = [&](bool ownOnly) {
        forSeats([&](CSeatGraphicsData& seat) {
            if (!ownOnly)
                seat.others.chineseSpare = movedBy(position, seat.others.infoImage);
            seat.own.chineseSpare = movedBy(position, seat.own.infoImage);
        });
    };
    {
        const CStringUtf8 j = workingPath("chinese-points-text");
        const CStringUtf8 element = j + "/" + name(j, "chinese-points-text");
        if (text(element, q.others.font, position))
        {
            q.own.font = q.others.font;
            place(false);
        }
        colours(element, true);
    }
    {
        const CStringUtf8 j = workingPath("chinese-own-points-text");
        const CStringUtf8 element = j + "/" + name(j, "chinese-own-points-text");
        if (text(element, q.own.font, position))
            place(true);
        colours(element, false);
    }
    // The order is the index into the texts and textPositions of a view. The leading slash is
    // skipped when the name is passed on, so "/positive/hand" is read as "positive/hand".
    static const char* const kBlocks[6] = {"/positive/hand",  "/negative/hand",  "/positive/bonus",
                                           "/negative/bonus", "/positive/extra", "/negative/extra"};
    const auto blocks = [&](const char* x, CChinesePlayerTemplateVariant& target) {
        const CStringUtf8 j = workingPath(x);
        const CStringUtf8 element = j + "/" + name(j, x);
        if (!m_reader.hasNode(element))
            return false;
        for (std::size_t i = 0; i < 6; ++i)
            m_reader.loadHandPointsInfo(element, kBlocks[i] + 1, target.texts[i].first, target.texts[i].second,
                                        target.textPositions[i]);
        return true;
    };
    blocks("chinese-hand-points-info", q.others);
    // The own blocks have been looked for in the template and in its parent. If neither has them,
    // the own view takes the normal blocks as a whole, never single texts out of them.
    if (!blocks("own-chinese-hand-points-info", q.own))
    {
        q.own.texts = q.others.texts;
        q.own.textPositions = q.others.textPositions;
    }
}

// Places of the seat views that the player templates fill (the seat layout leaves them).
constexpr std::size_t kRatingsPlace = 2;
constexpr std::size_t kSharePrizePlace = 4;
constexpr std::size_t kSharePrizeTypePlace = 5;
constexpr std::size_t kProPlayerPlace = 6;
constexpr std::size_t kBountyPlace = 7;
constexpr std::size_t kBountyBgPlace = 8;
constexpr std::size_t kBountyRewardPlace = 9;
constexpr std::size_t kRunItTwicePlace = 10;
constexpr std::size_t kLevelImagePlace = 11;
// This and the next three constants index chinesePlaces and not playerPlaces, so the equal numbers
// do not clash: 6 is the "pro-player" badge in one array and the start of the win animation in the
// other.
constexpr std::size_t kWinAnimationStartPlace = 6;
constexpr std::size_t kWinAnimationEndPlace = 7;
constexpr std::size_t kInsuranceShieldPlace = 8;
constexpr std::size_t kInsuranceClaimPlace = 9;
// Indexes the places of the seat itself, which both views share.
constexpr std::size_t kPlayerNotePlace = 8;

// PlaceOf is a plain function pointer and cannot carry an index at run time. With the index as a
// template argument, each place gets a function of its own whose address can be passed on.
template <std::size_t I>
scl::CPosition& playerPlace(CSeatPlaceVariant& view)
{
    return view.playerPlaces[I];
}

// The counterpart for chinesePlaces. The win animation and the insurance use it in every game
// type, despite the name of the array.
template <std::size_t I>
scl::CPosition& chinesePlace(CSeatPlaceVariant& view)
{
    return view.chinesePlaces[I];
}

// The balloon place of an action among a view's named places ("action-<value>"), as the scene
// looks it up.
std::string balloonPlaceName(std::int32_t action)
{
    // Action 3 gives "action-3" and a negative value such as -1 gives "action--1".
    // isBalloonPlaceName must accept whatever is built here.
    return "action-" + std::to_string(action);
}

// Recognises balloon places so that they can be removed without touching other named places.
// "action-3" and "action--1" match; "action", which is the place of the action text, "action-",
// "action--" and "persistent-action" do not.
bool isBalloonPlaceName(const std::string& name)
{
    static const std::string kPrefix = "action-";
    // The length test also guarantees that a character follows the prefix, which the access below
    // relies on.
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
        return false;
    std::size_t i = kPrefix.size();
    if (name[i] == '-')
        ++i;
    if (i == name.size())
        return false;
    for (; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return false;
    }
    return true;
}

// The next free sticker place of a view: "sticker-1", "sticker-2" and on, without gaps.
std::string nextStickerPlaceName(const CSeatPlaceVariant& view)
{
    // A view holds one named place per sticker: its map bounds the search.
    for (std::size_t k = 1; k <= view.namedPlaces.size() + 1; ++k)
    {
        // With n named places at most n of the n + 1 tried names can be taken, so the loop always
        // finds a free one. A view that holds "nick" and "sticker-1" gives "sticker-2" at the
        // second try.
        std::string name = "sticker-" + std::to_string(k);
        if (view.namedPlaces.count(name) == 0)
            return name;
    }
    return "sticker-" + std::to_string(view.namedPlaces.size() + 1);
}

// The position that stands for "no place": the scene leaves the text out.
scl::CPosition noPosition()
{
    // The smallest 32-bit number serves as the mark in both coordinates. It must be stored as it
    // is: passed through movedBy with a positive anchor it would become an ordinary position.
    const std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
    return scl::CPosition(kUnset, kUnset, 0, 0);
}

// Reads a text for both views and then its own variant. The normal element sets font, place and,
// if wanted, the capitalize flag of both views; the own element replaces them for the own view
// only. Each element is looked up separately in the template and its parent.
void CTemplateReader::positionedText(const char* x, const char* ownX, PlaceOf place,
                                     scl::CFontDescription CSeatTemplateVariant::*font,
                                     bool CSeatTemplateVariant::*capitalize) const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    scl::CPosition position;
    {
        const CStringUtf8 j = workingPath(x);
        // `text` leaves the default font in the view when a place but no font is found.
        if (text(j + "/" + name(j, x), n.*font, position))
        {
            // A null member pointer means that the text has no capitalize flag, as for the
            // persistent action text.
            if (capitalize != nullptr)
                n.*capitalize = o.*capitalize = m_loader.isCapitalized(j, name(j, x));
            o.*font = n.*font;
            placeByInfo(place, position, false);
        }
    }
    const CStringUtf8 j = workingPath(ownX);
    if (text(j + "/" + name(j, ownX), o.*font, position))
    {
        if (capitalize != nullptr)
            o.*capitalize = m_loader.isCapitalized(j, name(j, ownX));
        placeByInfo(place, position, true);
    }
}

void CTemplateReader::readActionTexts() const
{
    positionedText("actiontext", "ownactiontext",
                   [](CSeatPlaceVariant& v) -> scl::CPosition& { return v.namedPlaces["action"]; },
                   &CSeatTemplateVariant::actionTextFont, &CSeatTemplateVariant::actionTextCapitalize);
    const PlaceOf persistent = [](CSeatPlaceVariant& v) -> scl::CPosition& {
        return v.namedPlaces["persistent-action"];
    };
    // This text may be absent from a skin. Both views then get the "no place" mark instead of an
    // old or default position, and the own variant is not looked at even if it exists.
    if (m_reader.hasNode(element("persistent-action-text")))
    {
        positionedText("persistent-action-text", "own-persistent-action-text", persistent,
                       &CSeatTemplateVariant::persistentActionTextFont, nullptr);
    }
    else
    {
        forSeats([&](CSeatGraphicsData& seat) {
            persistent(seat.others) = noPosition();
            persistent(seat.own) = noPosition();
        });
    }
    positionedText("sittingouttext", "ownsittingouttext",
                   [](CSeatPlaceVariant& v) -> scl::CPosition& { return v.namedPlaces["sitting-out"]; },
                   &CSeatTemplateVariant::sittingOutTextFont, &CSeatTemplateVariant::sittingOutTextCapitalize);
}

// Reads the font of the chat popup and up to three pictures. The popup decides between template
// and parent for the pictures as well, so the two cannot come from different templates.
void CTemplateReader::readChatPopup() const
{
    const CStringUtf8 j = workingPath("chat-msg-popup");
    const CStringUtf8 popup = j + "/" + name(j, "chat-msg-popup");
    if (m_reader.hasNode(popup))
    {
        // The record may already hold the parent's pictures, and the loop below appends. Without
        // clearing, a template with a parent would show the inherited ones in addition.
        m_record.chatPopupImages.clear();
        scl::CFontDescription font;
        // The adjust flag belongs to the font: without a readable font both keep their previous
        // values.
        if (m_loader.loadFont(popup, font))
        {
            m_record.chatPopupFont = font;
            const CXmlElem node = m_loader.findNode(popup);
            m_record.chatPopupAdjustFont =
                node.hasAttribute("adjust-font") && node.attribute("adjust-font").value() == CStringUtf8("true");
        }
    }
    // The pictures are looked for under the same template as the popup, numbers missing skipped.
    scl::CImage image;
    // The list is filled without holes, so its index is not the number in the skin: with pictures
    // 1 and 3 present it has two entries, and number 3 is at index 1.
    for (std::int32_t k = 1; k <= 3; ++k)
    {
        const CStringUtf8 x = CStringUtf8("chat-msg-popup-img-") + CStringUtf8::fromInt32(k);
        const CStringUtf8 path = j + "/" + name(j, x.c_str());
        if (!m_reader.hasNode(path))
            continue;
        if (m_loader.loadImageFromNode(m_loader.findNode(path).child("img"), image))
            m_record.chatPopupImages.push_back(image);
    }
}

// Writes one named place per action into the seats: first the normal positions for both views,
// then the own positions for the own view. The completeness check stands between the two, so own
// positions cannot make up for missing normal ones.
void CTemplateReader::readBalloons() const
{
    CBalloonPositions balloons;
    scl::CPosition scratch;
    m_reader.loadBalloonPositions(m_base, hasParent(), m_parent, "infoballoons", "infoballoon", scratch, balloons);
    // Named places stay in a seat until something replaces them. When the skin gives no balloon
    // positions, those still there from before have to be removed explicitly; the texts and
    // stickers in the same map stay.
    if (balloons.empty())
    {
        forSeats([](CSeatGraphicsData& seat) {
            for (CSeatPlaceVariant* view : {&seat.others, &seat.own})
            {
                // Erasing invalidates the iterator, so the loop goes on from the one that erase
                // returns.
                for (auto it = view->namedPlaces.begin(); it != view->namedPlaces.end();)
                    it = isBalloonPlaceName(it->first) ? view->namedPlaces.erase(it) : std::next(it);
            }
        });
    }
    for (const auto& [action, position] : balloons)
    {
        const std::string key = balloonPlaceName(action);
        forSeats([&](CSeatGraphicsData& seat) {
            seat.others.namedPlaces[key] = movedBy(position, seat.others.infoImage);
            seat.own.namedPlaces[key] = movedBy(position, seat.own.infoImage);
        });
    }
    // Without a default place every action the table has a balloon picture for needs its own.
    if (balloons.count(0) == 0)
    {
        // Key 0 is the default place. If the table has balloon pictures for the actions 1 and 2
        // and the skin has a position for 1 only, and none for 0, the load ends with an error for
        // action 2. The seats have already been written by then.
        for (const auto& entry : m_data.balloons)
        {
            if (balloons.count(entry.first) == 0)
                m_reader.raiseTableGraphicsError("Action ballooon position absent for '%1'",
                                                 ::PlayerAction.item(entry.first).key);
        }
    }
    m_reader.loadBalloonPositions(m_base, hasParent(), m_parent, "owninfoballoons", "owninfoballoon", scratch,
                                  balloons);
    for (const auto& [action, position] : balloons)
    {
        const std::string key = balloonPlaceName(action);
        // Replaces what the first pass wrote under the same key for the own view; the normal view
        // is not touched again.
        forSeats([&](CSeatGraphicsData& seat) { seat.own.namedPlaces[key] = movedBy(position, seat.own.infoImage); });
    }
}

// Unlike the nick and money texts, this one is stored as a whole in the record, with its position
// as the skin gives it and not moved by any seat, since all seats of the template share it. The
// wording comes from the language texts by key.
void CTemplateReader::seatText(const char* x, const char* ownX, const char* key,
                               scl::CGraphicsText CSeatTemplateVariant::*text, const CSkinLS& texts) const
{
    // A missing place or font gives the default one: the text is still drawn.
    const auto read = [&](const CStringUtf8& path, scl::CGraphicsText& target) {
        scl::CPosition position;
        scl::CFontDescription font;
        m_loader.loadPosition(path, position);
        m_loader.loadFont(path, font);
        target.setPosition(position);
        target.setFont(font);
        target.setText(texts.getString(key));
    };
    const CStringUtf8 normal = element(x);
    if (m_reader.hasNode(normal))
        read(normal, m_record.others.*text);
    // The own element is searched in the template and its parent before the normal text is copied.
    // The copy also happens when the normal element was missing, and then passes on what the
    // record held.
    const CStringUtf8 own = element(ownX);
    if (m_reader.hasNode(own))
        read(own, m_record.own.*text);
    else
        m_record.own.*text = m_record.others.*text;
}

void CTemplateReader::readSeatTexts(const CSkinLS& texts) const
{
    CSeatTemplateVariant& n = m_record.others;
    // Returns whether the element exists, which lets the alternative text fall back on the normal
    // one. It sets place, font and flags but not the wording.
    const auto emptySeatText = [&](const char* x, scl::CGraphicsText& text, bool& capitalize, bool& atSeat) {
        const CStringUtf8 j = workingPath(x);
        const CStringUtf8 path = j + "/" + name(j, x);
        if (!m_reader.hasNode(path))
            return false;
        scl::CPosition position;
        scl::CFontDescription font;
        m_loader.loadPosition(path, position);
        m_loader.loadFont(path, font);
        capitalize = m_loader.isCapitalized(j, name(j, x));
        text.setPosition(position);
        text.setFont(font);
        m_loader.tryGetBoolAttribute(path, "drawAtSeatPos", atSeat);
        return true;
    };
    emptySeatText("empty-seat-text", m_record.emptySeatText, n.emptySeatTextCapitalize,
                  m_record.emptySeatTextDrawAtSeatPos);
    if (!emptySeatText("empty-seat-text-alt", m_record.emptySeatTextAlt, n.emptySeatTextAltCapitalize,
                       m_record.emptySeatTextAltDrawAtSeatPos))
    {
        n.emptySeatTextAltCapitalize = n.emptySeatTextCapitalize;
        m_record.emptySeatTextAlt = m_record.emptySeatText;
    }
    seatText("disconnected-seat-text", "own-disconnected-seat-text", "dlg.table.tablegraphics.disconnected-seat-text",
             &CSeatTemplateVariant::disconnectedSeatText, texts);
    seatText("absent-seat-text", "own-absent-seat-text", "dlg.table.tablegraphics.absent-seat-text",
             &CSeatTemplateVariant::absentSeatText, texts);
}

// Handles a badge with one picture per view. The normal element fills both views and the own one
// then replaces place and picture of the own view, so an own element alone is enough for a badge
// in the own view. The place is written before the picture is fetched: a missing "img" raises with
// the place already set.
void CTemplateReader::badge(const char* x, const char* ownX, PlaceOf place, bool textAnchor,
                            scl::CImage CSeatTemplateVariant::*picture) const
{
    const CStringUtf8 normal = element(x);
    if (m_reader.hasNode(normal))
    {
        const CXmlElem e = m_loader.findNode(normal);
        const scl::CPosition position = childPosition(e);
        // With the text anchor the own view repeats the normal view's place, even if its
        // information picture lies elsewhere. Only an own element is anchored to the own
        // information picture.
        if (textAnchor)
            placeByInfoBoth(place, position);
        else
            placeBySeat(place, position, false);
        m_loader.loadImageFromNode(e.child("img"), m_record.others.*picture);
        m_record.own.*picture = m_record.others.*picture;
    }
    const CStringUtf8 own = element(ownX);
    if (m_reader.hasNode(own))
    {
        const CXmlElem e = m_loader.findNode(own);
        const scl::CPosition position = childPosition(e);
        if (textAnchor)
            placeByInfo(place, position, true);
        else
            placeBySeat(place, position, true);
        m_loader.loadImageFromNode(e.child("img"), m_record.own.*picture);
    }
}

// Reads the small marks around a seat. Most groups are independent of each other, but within a
// group the normal element has to be read before the own one, because it also writes the own view.
void CTemplateReader::readBadges() const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    const PlaceOf ratings = &playerPlace<kRatingsPlace>;
    if (const CStringUtf8 path = element("ratings"); m_reader.hasNode(path))
    {
        placeByInfoBoth(ratings, childPosition(m_loader.findNode(path)));
        n.ratingImages.loadImages(m_loader, path);
        o.ratingImages = n.ratingImages;
    }
    if (const CStringUtf8 path = element("ownratings"); m_reader.hasNode(path))
    {
        placeByInfo(ratings, childPosition(m_loader.findNode(path)), true);
        o.ratingImages.loadImages(m_loader, path);
    }

    const PlaceOf level = &playerPlace<kLevelImagePlace>;
    {
        // The icons are read from the literal "levels" path also when a game-specific element
        // was chosen.
        const CStringUtf8 j = workingPath("level-image");
        const CStringUtf8 path = j + "/" + name(j, "level-image");
        if (m_reader.hasNode(path))
        {
            const CXmlElem e = m_loader.findNode(path);
            placeByInfoBoth(level, childPosition(e));
            if (e.hasChild("levels"))
                n.levelIcons.load(m_loader, j + "/level-image/levels");
            // Copied even when the element has no "levels" child, so the own view then shows the
            // icons the normal view already had.
            o.levelIcons = n.levelIcons;
        }
    }
    {
        const CStringUtf8 j = workingPath("own-level-image");
        const CStringUtf8 path = j + "/" + name(j, "own-level-image");
        if (m_reader.hasNode(path))
        {
            const CXmlElem e = m_loader.findNode(path);
            placeByInfo(level, childPosition(e), true);
            if (e.hasChild("levels"))
                o.levelIcons.load(m_loader, j + "/own-level-image/levels");
        }
    }

    // The stickers are numbered under the template that gave the player note.
    const CStringUtf8 j = workingPath("player-note");
    // The note has a single place per seat, relative to the seat's corner, and a single picture in
    // the record; there is no own variant.
    if (const CStringUtf8 path = j + "/" + name(j, "player-note"); m_reader.hasNode(path))
    {
        const CXmlElem e = m_loader.findNode(path);
        const scl::CPosition position = childPosition(e);
        forSeats([&](CSeatGraphicsData& seat) { seat.places[kPlayerNotePlace] = movedBy(position, seat); });
        m_loader.loadImageFromNode(e.child("img"), m_record.playerNoteImage);
    }
    // Numbered from 1 without gaps: the first missing number ends them. Every template of the
    // seat adds its own.
    for (std::int32_t k = 1; k < std::numeric_limits<std::int32_t>::max(); ++k)
    {
        const CStringUtf8 x = CStringUtf8("player-sticker-") + CStringUtf8::fromInt32(k);
        const CStringUtf8 path = j + "/" + name(j, x.c_str());
        if (!m_reader.hasNode(path))
            break;
        const scl::CPosition position = childPosition(m_loader.findNode(path));
        // The number in the skin only sets the reading order, and each view looks for its own next
        // free name. Two stickers in an empty view become "sticker-1" and "sticker-2"; a second
        // element for the same template id would go on with "sticker-3".
        forSeats([&](CSeatGraphicsData& seat) {
            const scl::CPosition moved = movedBy(position, seat);
            seat.others.namedPlaces[nextStickerPlaceName(seat.others)] = moved;
            seat.own.namedPlaces[nextStickerPlaceName(seat.own)] = moved;
        });
    }

    badge("share-prize", "own-share-prize", &playerPlace<kSharePrizePlace>, true,
          &CSeatTemplateVariant::sharePrizeImage);
    {
        const PlaceOf type = &playerPlace<kSharePrizeTypePlace>;
        scl::CPosition position;
        scl::CFontDescription font;
        // Place and font are both read before anything is written, so an element that lacks one of
        // them changes neither the seats nor the record.
        if (const CStringUtf8 path = element("share-prize-type");
            m_reader.hasNode(path) && m_loader.loadPosition(path, position) && m_loader.loadFont(path, font))
        {
            placeByInfoBoth(type, position);
            n.sharePrizeTypeFont = font;
            o.sharePrizeTypeFont = font;
        }
        if (const CStringUtf8 path = element("own-share-prize-type");
            m_reader.hasNode(path) && m_loader.loadPosition(path, position) && m_loader.loadFont(path, font))
        {
            placeByInfo(type, position, true);
            o.sharePrizeTypeFont = font;
        }
    }
    badge("pro-player", "own-pro-player", &playerPlace<kProPlayerPlace>, false,
          &CSeatTemplateVariant::proPlayerImage);
    badge("run-it-twice-player", "own-run-it-twice-player", &playerPlace<kRunItTwicePlace>, false,
          &CSeatTemplateVariant::runItTwiceImage);
    if (const CStringUtf8 path = element("statistics_params"); m_reader.hasNode(path))
    {
        const CXmlElem e = m_loader.findNode(path);
        // An element without the attribute sets the flag to false, even over an inherited true. If
        // neither template nor parent has the element, the value in the record stays.
        m_record.statisticsReversed = e.hasAttribute("reversed") && e.attribute("reversed").value() == CStringUtf8("true");
    }
    badge("bounty", "own-bounty", &playerPlace<kBountyPlace>, false, &CSeatTemplateVariant::bountyImage);
    badge("bounty-bg", "own-bounty-bg", &playerPlace<kBountyBgPlace>, false, &CSeatTemplateVariant::bountyBgImage);

    const PlaceOf reward = &playerPlace<kBountyRewardPlace>;
    // The amount is anchored to the seat like the bounty badges, so the two keep their distance
    // whatever the information picture does. The "font" child is required, and a missing one
    // raises after the place was written.
    if (const CStringUtf8 path = element("bounty-reward"); m_reader.hasNode(path))
    {
        const CXmlElem e = m_loader.findNode(path);
        placeBySeat(reward, childPosition(e), false);
        scl::CFontDescription font;
        m_loader.readFont(e.child("font"), font);
        n.bountyRewardFont = font;
        o.bountyRewardFont = font;
    }
    if (const CStringUtf8 path = element("own-bounty-reward"); m_reader.hasNode(path))
    {
        const CXmlElem e = m_loader.findNode(path);
        placeBySeat(reward, childPosition(e), true);
        scl::CFontDescription font;
        m_loader.readFont(e.child("font"), font);
        o.bountyRewardFont = font;
    }

    if (const CStringUtf8 path = element("win-animation"); m_reader.hasNode(path))
    {
        // Both ends are read before either is stored, so a missing one leaves no animation with a
        // new start and an old end. Both views get the same path.
        const scl::CPosition start = childPosition(m_loader.findNode(path + "/start-pos"));
        const scl::CPosition end = childPosition(m_loader.findNode(path + "/end-pos"));
        placeBySeat(&chinesePlace<kWinAnimationStartPlace>, start, false);
        placeBySeat(&chinesePlace<kWinAnimationEndPlace>, end, false);
    }
}

// Insurance is the one part of a template in which missing elements are tolerated by catching the
// error, as a skin may leave out any of its four groups.
void CTemplateReader::readInsurance() const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    // The insurance elements have no game-specific variants.
    const auto path = [&](const char* x) {
        const CStringUtf8 child = CStringUtf8("/") + x;
        // The choice between parent and template is made first and the child is appended to the
        // result, so the returned path always names the element itself.
        return (hasParent() && !m_reader.hasNode(m_base + child) ? m_parent : m_base) + child;
    };
    // Each group is optional on its own: whatever it wrote before a missing part stays.
    const auto guarded = [](auto&& group) {
        // Catches every standard exception, also one raised for a broken element. The next group
        // runs in any case.
        try
        {
            group();
        }
        catch (const std::exception&)
        {
        }
    };
    const PlaceOf shield = &chinesePlace<kInsuranceShieldPlace>;
    // "img" is required and ends the group when missing; "img-anim" is optional, and without it
    // the animated picture in the record stays.
    const auto shieldImages = [&](const CXmlElem& e, CSeatTemplateVariant& view) {
        m_loader.loadImageFromNode(e.child("img"), view.insuranceShieldImage);
        if (e.hasChild("img-anim"))
            m_loader.loadImageFromNode(e.child("img-anim"), view.insuranceShieldAnimImage);
    };
    guarded([&] {
        const CXmlElem e = m_loader.findNode(path("insurance-shield"));
        placeBySeat(shield, childPosition(e), false);
        shieldImages(e, n);
        // Reached only when the normal shield was read completely. If its picture is missing, the
        // place is already set in both views but the own pictures keep their old values.
        o.insuranceShieldImage = n.insuranceShieldImage;
        o.insuranceShieldAnimImage = n.insuranceShieldAnimImage;
    });
    // A group of its own, so the own shield is read even when the normal one is missing.
    guarded([&] {
        const CXmlElem e = m_loader.findNode(path("own-insurance-shield"));
        placeBySeat(shield, childPosition(e), true);
        shieldImages(e, o);
    });
    const PlaceOf claim = &chinesePlace<kInsuranceClaimPlace>;
    scl::CPosition position;
    guarded([&] {
        if (text(path("insurance-claim-text"), n.insuranceClaimTextFont, position))
        {
            o.insuranceClaimTextFont = n.insuranceClaimTextFont;
            placeByInfo(claim, position, false);
        }
    });
    guarded([&] {
        if (text(path("own-insurance-claim-text"), o.insuranceClaimTextFont, position))
            placeByInfo(claim, position, true);
    });
}

// The flags are read anew instead of being inherited through the record. If the parent has
// "top-on-seat" set to true and the template has an "avatar" element without that attribute, the
// result is false; only a template with no "avatar" element at all follows the parent's.
void CTemplateReader::readAvatar() const
{
    CSeatTemplateVariant& n = m_record.others;
    CSeatTemplateVariant& o = m_record.own;
    // Anything but "true" or "false" (any case) leaves the flag false, the own one the normal value.
    bool onTop = false;
    n.avatarTopOnSeat = m_loader.tryGetBoolAttribute(element("avatar"), "top-on-seat", onTop) && onTop;
    if (!m_loader.tryGetBoolAttribute(element("own-avatar"), "top-on-seat", o.avatarTopOnSeat))
        o.avatarTopOnSeat = n.avatarTopOnSeat;
}

}  // namespace

// Entry point of the player part. Expects the seats and, for the completeness check, the balloon
// pictures to be in the drawing data already. A missing "tablegraphics" node is no error and
// changes nothing; apart from the groups that catch their own errors, a failure below passes to
// the caller.
void loadTableGraphicsPlayers(CTableSkinsManager& tableSkins, CTableGraphicsDataBase& data,
                              const CStringUtf8& tableGraphicsPath)
{
    const CTableGraphicsReader reader(tableSkins, playersGameTypeOf(data));
    CResLoader& loader = reader.loader();
    if (!reader.hasNode(tableGraphicsPath))
        return;
    // Two layouts are accepted: a "players" element that holds the "player" elements and the
    // table-wide ones, or "player" elements directly below the table graphics, with the table-wide
    // ones looked up under "/player".
    const bool hasPlayers = reader.hasNode(tableGraphicsPath + "/players");
    CStringUtf8 players = tableGraphicsPath + (hasPlayers ? "/players" : "/player");
    loadTableWide(reader, data, players);

    if (reader.hasNode(players + "/player-sticker-default"))
    {
        // Emptied first, so that a picture that cannot be loaded does not leave an earlier one in
        // place.
        data.defaultPlayerSticker = scl::CImage();
        const CXmlElem sticker = loader.findNode(players + "/player-sticker-default").child("img");
        loader.loadImageFromNode(sticker, data.defaultPlayerSticker);
    }

    // Null for drawing data of another kind, which has no Chinese points; every use below depends
    // on this test.
    auto* poker = dynamic_cast<CTableGraphicsData*>(&data);
    const bool chinese = CGameParameters::isChineseGame(reader.gameType());
    if (poker != nullptr && chinese)
    {
        // The result fonts are optional as a group: a missing one leaves it and those after it.
        try
        {
            loader.loadFont(players + "/chinese-comb-text", poker->chineseCombinationFont);
            loader.loadFont(players + "/chinese-p2p-result-text", poker->chinesePairResultFont);
            loader.loadFont(players + "/chinese-won-result-text", poker->chineseWonResultFont);
            loader.loadFont(players + "/chinese-lost-result-text", poker->chineseLostResultFont);
        }
        catch (const std::exception&)
        {
        }
    }

    // The container must be found before "/player" is appended to the path, since the container is
    // the parent of the player elements.
    CXmlElem container = loader.findNode(hasPlayers ? players : tableGraphicsPath);
    if (hasPlayers)
        players += "/player";
    // At least one player element is required once the table graphics exist; the lookup raises
    // without it.
    const CXmlElem first = container.child("player");
    const CSkinLSImpl texts(&tableSkins);
    for (const TiXmlElement* element = first.node(); element != nullptr; element = element->NextSiblingElement())
    {
        const CXmlElem e(element);
        CSeatTemplateGraphicsData record;
        CChinesePlayerTemplate points;
        CStringUtf8 parent;
        std::int32_t parentId = 0;
        // The attribute names the parent template by its id. As the elements are handled in
        // document order, a parent has to stand before the templates that build on it, unless the
        // drawing data already holds it.
        if (e.hasAttribute("templateId"))
        {
            parentId = e.attribute("templateId").value().toInt32();
            const auto stored = data.seatTemplates.find(parentId);
            // Seat template and points are stored as a pair, so a poker parent must be present in
            // both maps. The check comes before the two lookups whose results are used without a
            // test.
            const bool missingPoints =
                poker != nullptr && poker->chinesePlayerTemplates.find(parentId) == poker->chinesePlayerTemplates.end();
            if (stored == data.seatTemplates.end() || missingPoints)
                throw zad::base::ELogicError(
                    texts.getStringWithArg("table-graphics-loader.error.player-template-id", parentId));
            record = stored->second;
            if (poker != nullptr)
                points = poker->chinesePlayerTemplates.find(parentId)->second;
            parent = withId(players, parentId);
        }
        CStringUtf8 base = players;
        // The copied record still carries the parent's id. It has to be replaced in either case,
        // otherwise the places would go to the parent's seats and the store at the end would
        // overwrite the parent. An element without an id becomes template 0 and uses the path
        // without a selector.
        if (e.hasAttribute("id"))
        {
            record.id = e.attribute("id").value().toInt32();
            base = withId(players, record.id);
        }
        else
            record.id = 0;

        const CTemplateReader templateReader(reader, data, base, parent, record);
        templateReader.readImages();
        templateReader.readEmptySeatSizes();
        templateReader.readTexts();
        if (poker != nullptr && chinese)
            templateReader.readChinese(points);
        templateReader.readActionTexts();
        templateReader.readChatPopup();
        templateReader.readBalloons();
        templateReader.readSeatTexts(texts);
        templateReader.readBadges();
        templateReader.readInsurance();
        templateReader.readAvatar();
        // Comes last and receives the record after all other parts; parentId is 0 here when the
        // element names no parent.
        loadTableGraphicsLoadBars(tableSkins, data, players, parentId, record);

        // Stored only now, so a failure above leaves the earlier templates whole and this one
        // absent, although its seats may already be changed. A repeated id replaces the earlier
        // record. The points are stored for every poker game, also when they were not read,
        // because the parent check asks for them.
        data.seatTemplates[record.id] = record;
        if (poker != nullptr)
            poker->chinesePlayerTemplates[record.id] = points;
    }
}

}  // namespace Poker::gui
