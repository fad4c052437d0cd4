// The grammar of what hangs below a skin element: alignments, positions, fonts, offsets, colours,
// gradients, capitalisation, texts and the generic attribute accessors.
#include <cmath>
#include <limits>

#include <QString>
#include <tinyxml.h>

#include "base/exception.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/res_loader_steps.h"
#include "gui/skin_color.h"
#include "scl/gradient.h"
#include "scl/int_clamp.h"
#include "scl/window.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlAttr;
using zad::base::xml::CXmlElem;
using Poker::scl::CFontDescription;
using Poker::scl::CPosition;

namespace
{

// Gives a null element for a null input and also at the root, whose parent is the document and not
// an element. The climb through the ancestors ends on that.
CXmlElem grammarParentOf(const CXmlElem& element)
{
    const TiXmlNode* parent = element.node() ? element.node()->Parent() : nullptr;
    return CXmlElem(parent ? parent->ToElement() : nullptr);
}

using steps::isTrue;

// Overload for an attribute already looked up, as the font reader has it; a null handle counts as
// false.
bool isTrue(const CXmlAttr& attribute)
{
    return !attribute.isNull() && attribute.value() == CStringUtf8("true");
}

// A real number of the skin; "nan" and the infinities are refused like any other bad text, so no
// such value reaches a size or a conversion to int.
double realNumber(const CStringUtf8& text)
{
    const double value = text.toDouble();
    if (!std::isfinite(value))
        throw zad::base::EConversionException(CStringUtf8("CStringUtf8 conversion to double: '") + text +
                                              CStringUtf8("' has bad format"));
    return value;
}

// Leading blanks, a sign and leading digits; reading stops at anything else, and a number beyond
// 32 bits is held at the nearest end.
std::int32_t lenientInteger(const CStringUtf8& text)
{
    // Never refuses a text: " -12px" gives -12, while "abc" and an empty text give 0.
    const char* p = text.begin();
    const char* const end = text.end();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r'))
        ++p;
    bool negative = false;
    // The increment steps over either sign, but only a minus sets the flag.
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::int64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
    {
        // Digits stop counting once the value has passed 2^40, so the product cannot overflow 64
        // bits however long the text is. Twenty nines stop growing at 9999999999999, which the
        // clamp then turns into 2147483647.
        if (value <= std::int64_t{1} << 40)
            value = value * 10 + (*p - '0');
    }
    return Poker::scl::clampToInt(negative ? -value : value);
}

// The Windows font quality numbers by the word a skin value begins with, in the order they are
// tried: "NONANTIALIASED" is looked at after "ANTIALIASED" and cannot lose to it by prefix.
struct QualityWord
{
    // Must be in capitals, because the skin's value is raised to capitals before the comparison.
    const char* word;
    std::int32_t quality;
};
constexpr QualityWord kQualities[] = {
    {"ANTIALIASED", 4}, {"CLEARTYPE", 5}, {"DEFAULT", 0}, {"DRAFT", 1}, {"NONANTIALIASED", 3}, {"PROOF", 2},
};

template <typename Step>
void guarded(Step step)
{
    // One font attribute that fails as XML is passed over; conversion errors end the read.
    try
    {
        step();
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
}

QString resLoaderGrammarToQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

CStringUtf8 resLoaderGrammarFromQt(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

// Moves x and y from the box's top left corner to the point its anchors name. With x 10 and width
// 101, a centre anchor gives 60 and an end anchor 111. An axis whose size was not given stays as
// it is, so the default 100 by 20 never shifts anything. Sums are made in 64 bits and clamped.
// Call it once per box, as a second call would shift again.
void anchorPointOfBox(CPosition& box)
{
    if (box.widthGiven)
    {
        if (box.hAnchor == CPosition::kAnchorCentre)
            box.x = Poker::scl::clampToInt(std::int64_t{box.x} + box.width / 2);
        else if (box.hAnchor == CPosition::kAnchorEnd)
            box.x = Poker::scl::clampToInt(std::int64_t{box.x} + box.width);
    }
    if (box.heightGiven)
    {
        if (box.vAnchor == CPosition::kAnchorCentre)
            box.y = Poker::scl::clampToInt(std::int64_t{box.y} + box.height / 2);
        else if (box.vAnchor == CPosition::kAnchorEnd)
            box.y = Poker::scl::clampToInt(std::int64_t{box.y} + box.height);
    }
}

// A null element throws, while one without text gives an empty string. TinyXML's GetText looks at
// the first child only, so text that follows a nested element is not found.
CStringUtf8 elementText(const CXmlElem& element)
{
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    const char* text = element.node()->GetText();
    return text ? CStringUtf8(text) : CStringUtf8();
}

// Leaves the anchor untouched when it returns false, so a caller can preset a default and ignore
// the result, as readPositionAttributes does. The words are matched exactly; "Left" is refused.
bool CResLoader::readHorizontalAlignment(std::int32_t& anchor, const CXmlElem& element, const CStringUtf8& name) const
{
    if (!element.hasAttribute(name))
        return false;
    const CStringUtf8 value = element.attribute(name).value();
    if (value == CStringUtf8("left"))
        anchor = CPosition::kAnchorStart;
    else if (value == CStringUtf8("center"))
        anchor = CPosition::kAnchorCentre;
    else if (value == CStringUtf8("right"))
        anchor = CPosition::kAnchorEnd;
    else
        return false;
    return true;
}

// Same contract as the horizontal reader, with its own words: the middle is "middle" here, and
// "center" is refused.
bool CResLoader::readVerticalAlignment(std::int32_t& anchor, const CXmlElem& element, const CStringUtf8& name) const
{
    if (!element.hasAttribute(name))
        return false;
    const CStringUtf8 value = element.attribute(name).value();
    if (value == CStringUtf8("top"))
        anchor = CPosition::kAnchorStart;
    else if (value == CStringUtf8("middle"))
        anchor = CPosition::kAnchorCentre;
    else if (value == CStringUtf8("bottom"))
        anchor = CPosition::kAnchorEnd;
    else
        return false;
    return true;
}

// Reads just the element's own attributes, with no ancestor offsets and no scaling;
// readPositionWithin adds those.
CPosition CResLoader::readPositionAttributes(const CXmlElem& element) const
{
    // The 100 by 20 box is a placeholder. The given flags tell a written w="100" from this
    // default, and callers rely on them to fill in a missing size from elsewhere.
    CPosition position(0, 0, 100, 20);
    readHorizontalAlignment(position.hAnchor, element, "align");
    readVerticalAlignment(position.vAnchor, element, "valign");
    if (element.hasAttribute("x"))
        position.x = element.attribute("x").value().toInt32();
    if (element.hasAttribute("y"))
        position.y = element.attribute("y").value().toInt32();
    if (element.hasAttribute("w"))
    {
        position.width = element.attribute("w").value().toInt32();
        position.widthGiven = true;
    }
    if (element.hasAttribute("h"))
    {
        position.height = element.attribute("h").value().toInt32();
        position.heightGiven = true;
    }
    return position;
}

bool CResLoader::loadPosition(const CStringUtf8& path, CPosition& position, const CStringUtf8& childName) const
{
    // Reset before the lookup, so a caller that ignores a false result still has the default box
    // and not its old values.
    position = CPosition(0, 0, 100, 20);
    const CXmlElem element = findNode(path).findChild(childName);
    if (element.isNull())
        return false;
    return readPosition(element, position, childName);
}

bool CResLoader::readPosition(const CXmlElem& element, CPosition& position, const CStringUtf8& childName) const
{
    // A null boundary lets the climb go up to the root unless an "abs" stops it sooner.
    return steps::readPositionWithin(*this, element, childName, CXmlElem(), position);
}

namespace steps
{

// Sums in design units the element's own position and the offsets of the elements around its
// control, then scales the total. A position at 10 inside boxes whose left edges are 100 and 20
// gives x 130; if the box at 100 is marked "abs" and is the nearer one, the result is 110. The
// output is written only on success.
bool readPositionWithin(const CResLoader& loader, const CXmlElem& element, const CStringUtf8& childName,
                        const CXmlElem& boundary, CPosition& position)
{
    if (element.isNull())
        return false;
    CPosition sum = loader.readPositionAttributes(element);
    const CXmlElem control = grammarParentOf(element);
    // "abs" on the element itself skips the climb altogether, so its coordinates are taken as
    // written.
    if (!control.isNull() && !isTrue(element, "abs"))
    {
        // Offsets of the enclosing elements' own positions, up to the first marked "abs" or the
        // boundary, whichever comes first.
        for (CXmlElem ancestor = grammarParentOf(control); !ancestor.isNull(); ancestor = grammarParentOf(ancestor))
        {
            // Tested before the offset is read, so the boundary's own position is left out of the
            // sum. Nodes are compared by address, which means the boundary must come from the same
            // document tree.
            if (!boundary.isNull() && ancestor.node() == boundary.node())
                break;
            const CXmlElem offset = loader.childOf(ancestor, childName);
            // An enclosing element without a position adds nothing, but the climb goes on past it.
            if (offset.isNull())
                continue;
            const CPosition box = loader.readPositionAttributes(offset);
            sum.x = Poker::scl::clampToInt(std::int64_t{sum.x} + box.left());
            sum.y = Poker::scl::clampToInt(std::int64_t{sum.y} + box.top());
            if (isTrue(offset, "abs"))
                break;
        }
    }
    // The zero sizes are only a starting value for scalingResizer to fill; when that returns false
    // the sum is kept unscaled. Scaling once after the addition avoids rounding each ancestor's
    // offset separately.
    Poker::scl::CResizer resizer(Poker::scl::CSize(0, 0), Poker::scl::CSize(0, 0));
    if (loader.scalingResizer(element, resizer))
        resizer.scaleRect(sum);
    position = sum;
    return true;
}

// Like loadPosition, but the climb ends at the form's node. A form that is null or no
// IPokerDialog, or whose node name is empty or unknown, gives no boundary, and the climb then runs
// as in loadPosition.
bool loadControlPosition(const CResLoader& loader, const Poker::scl::IWindow* form, const CStringUtf8& path,
                         CPosition& position)
{
    position = CPosition(0, 0, 100, 20);
    const CXmlElem element = loader.findNode(path).findChild("pos");
    if (element.isNull())
        return false;
    // The form's own position places the form in its parent (a panel in the lobby); its
    // controls are placed inside the form, so that position is not theirs.
    CXmlElem formNode;
    if (const auto* dialog = dynamic_cast<const IPokerDialog*>(form))
    {
        const CStringUtf8 name = dialog->getSkinNodeName();
        if (!name.empty() && loader.hasNode(name))
            formNode = loader.findNode(name);
    }
    return readPositionWithin(loader, element, "pos", formNode, position);
}

}  // namespace steps

// Changes only what the skin gives: an attribute that is not found leaves the font's present
// value. The caller therefore decides the defaults by the font it passes in.
void CResLoader::readFontAttributes(const CXmlElem& fontElement, CFontDescription& font) const
{
    const CInheritedAttributes inherited(fontElement);
    // Read outside guarded, so an XML error here reaches the caller, unlike one in the attributes
    // below.
    if (const CXmlAttr face = inherited.find("face"))
        font.setFamily(face.value());
    // A bad "size" ends the read here with the conversion error; what came before stays applied.
    guarded([&] {
        if (const CXmlAttr size = inherited.find("size"))
        {
            const double points = realNumber(size.value());
            font.setPointSize(points);
            // Both sizes start out equal; when the layout is scaled, readFont replaces the two of
            // them with the scaled size.
            font.setDesignPointSize(points);
        }
    });
    guarded([&] {
        if (const CXmlAttr bold = inherited.find("bold"))
            font.setBold(isTrue(bold));
    });
    guarded([&] {
        if (const CXmlAttr italic = inherited.find("italic"))
            font.setItalic(isTrue(italic));
    });
    guarded([&] {
        if (const CXmlAttr underline = inherited.find("underline"))
            font.setUnderline(isTrue(underline));
    });
    guarded([&] {
        if (const CXmlAttr quality = inherited.find("quality"))
        {
            const CStringUtf8 value = quality.value();
            std::string upper(value.c_str(), value.size());
            // Only ASCII letters are raised, so the result does not depend on the locale.
            for (char& c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            for (const QualityWord& word : kQualities)
            {
                // Matches at the start of the value only, so "cleartype_x" counts as CLEARTYPE and
                // gives 5. A value that begins with none of the words leaves the quality alone.
                if (upper.rfind(word.word, 0) == 0)
                {
                    font.setQuality(word.quality);
                    break;
                }
            }
        }
    });
    guarded([&] {
        if (const CXmlAttr color = inherited.find("color"))
            font.setColor(colorOfSkinValue(parseSkinColor(color.value())));
    });
    guarded([&] {
        if (const CXmlAttr radius = inherited.find("shadow-blur-radius"))
        {
            // Read as unsigned and then held to the signed range: 3000000000 becomes 2147483647
            // and does not turn negative.
            const std::uint32_t value = radius.value().toUInt32();
            font.setShadowBlurRadius(Poker::scl::clampToInt(static_cast<std::int64_t>(value)));
        }
    });
    guarded([&] {
        if (const CXmlAttr color = inherited.find("shadow-color"))
            font.setShadowColor(colorOfSkinValue(parseSkinColor(color.value())));
    });
    guarded([&] {
        const CXmlAttr x = inherited.find("shadow-offset-x");
        const CXmlAttr y = inherited.find("shadow-offset-y");
        // One coordinate is enough and the other becomes 0, so a lone x of 2 gives the offset 2,
        // 0. With neither, the font keeps its offset.
        if (x || y)
            font.setShadowOffset(Poker::scl::CPoint(x ? x.value().toInt32() : 0, y ? y.value().toInt32() : 0));
    });
}

// Variants are children with the same tag name as the font element itself. Without such children
// the element is its own single variant. Document order is kept, and readFont depends on it when
// it chooses.
void CResLoader::readFontVariants(const CXmlElem& fontElement, std::vector<CFontVariant>& variants) const
{
    variants.clear();
    // The main rule must be settled first, because a missing alternative rule copies it.
    const auto readRules = [this](const CXmlElem& element, CFontVariant& variant) {
        if (!readResizeRule(element, variant.resizePolicy, "resize"))
            variant.resizePolicy = Poker::scl::CResizePolicy();
        if (!readResizeRule(element, variant.altResizePolicy, "resize-alt"))
            variant.altResizePolicy = variant.resizePolicy;
    };
    std::vector<CXmlElem> children;
    fontElement.children(fontElement.name(), children);
    if (children.empty())
    {
        CFontVariant variant;
        readFontAttributes(fontElement, variant.font);
        readRules(fontElement, variant);
        variants.push_back(variant);
        return;
    }
    for (const CXmlElem& child : children)
    {
        // A child without both minimum sizes is passed over. The list can therefore come out empty
        // even though there are children.
        if (!child.hasAttribute("w") || !child.hasAttribute("h"))
            continue;
        CFontVariant variant;
        variant.minWidth = child.attribute("w").value().toInt32();
        variant.minHeight = child.attribute("h").value().toInt32();
        readFontAttributes(child, variant.font);
        readRules(child, variant);
        variants.push_back(variant);
    }
}

bool CResLoader::loadFont(const CStringUtf8& path, CFontDescription& font, const CStringUtf8& childName) const
{
    return readFont(findNode(path), font, childName);
}

// The result tells what findFontVariants found, not whether the font was filled: without variants
// the font is still set, from a default one. It is reset first, so nothing of the caller's old
// font remains.
bool CResLoader::readFont(const CXmlElem& element, CFontDescription& font, const CStringUtf8& childName) const
{
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    font = CFontDescription();
    bool found = false;
    const std::vector<CFontVariant> variants = findFontVariants(element, childName, found);
    CFontVariant choice;
    if (!variants.empty())
        choice = variants.front();

    if (needsScaling())
    {
        Poker::scl::CResizer resizer = layoutResizer();
        const Poker::scl::CSize current = resizer.currentSize();
        // The largest variant the layout size reaches, looked at from the last; none: the first.
        for (std::size_t i = variants.size(); variants.size() > 1 && i-- > 0;)
        {
            if (variants[i].minWidth <= current.width && variants[i].minHeight <= current.height)
            {
                choice = variants[i];
                break;
            }
        }
        choice.font.setResizePolicy(choice.resizePolicy, choice.altResizePolicy);
        // The policy has to be set before the size is scaled, as the chosen variant's rule governs
        // that scaling.
        resizer.setPolicy(choice.resizePolicy);
        const double points = resizer.scaleFontSize(choice.font.pointSize());
        choice.font.setPointSize(points);
        // The scaled size also becomes the design size, so the two agree in the font that is
        // handed back.
        choice.font.setDesignPointSize(points);
    }
    else
    {
        choice.font.setResizePolicy(choice.resizePolicy, choice.altResizePolicy);
    }
    font = choice.font;
    return found;
}

// A path without a node is no error here and gives four zeros.
void CResLoader::loadOffsets(const CStringUtf8& path, std::int32_t offsets[4]) const
{
    if (!hasNode(path))
    {
        offsets[0] = offsets[1] = offsets[2] = offsets[3] = 0;
        return;
    }
    readOffsets(findNode(path), offsets);
}

void CResLoader::readOffsets(const CXmlElem& element, std::int32_t offsets[4]) const
{
    // Zeroed first, so a missing "offset" child and every missing side come out as 0.
    offsets[0] = offsets[1] = offsets[2] = offsets[3] = 0;
    const CXmlElem offset = element.findChild("offset");
    if (offset.isNull())
        return;
    // The order is part of the contract: left, top, right, bottom. The scaling below relies on it,
    // taking even indexes as horizontal and odd ones as vertical.
    const char* const names[4] = {"l", "t", "r", "b"};
    for (int i = 0; i < 4; ++i)
        if (offset.hasAttribute(names[i]))
            offsets[i] = offset.attribute(names[i]).value().toInt32();
    Poker::scl::CResizer resizer(Poker::scl::CSize(0, 0), Poker::scl::CSize(0, 0));
    if (!scalingResizer(offset, resizer))
        return;
    // Left and right are widths, top and bottom heights; a 0 stays 0 whatever the rule's mode.
    for (int i = 0; i < 4; ++i)
        if (offsets[i] != 0)
            offsets[i] = i % 2 == 0 ? resizer.scaleWidth(offsets[i]) : resizer.scaleHeight(offsets[i]);
}

// The result has one colour per name even when the node does not exist, so callers can index it by
// the position of the name.
void CResLoader::loadColorSet(const CStringUtf8& path, std::vector<std::uint32_t>& colors,
                              const std::vector<CStringUtf8>& names) const
{
    if (!hasNode(path))
    {
        colors.assign(names.size(), 0xff000000u);
        return;
    }
    readColorSet(findNode(path), colors, names);
}

void CResLoader::readColorSet(const CXmlElem& element, std::vector<std::uint32_t>& colors,
                              const std::vector<CStringUtf8>& names) const
{
    const CXmlElem set = element.findChild("colorset");
    colors.clear();
    // Entry i belongs to names[i]. A name the set lacks gets the default in its place and is not
    // skipped, which would shift the ones after it.
    for (const CStringUtf8& name : names)
        colors.push_back(!set.isNull() && set.hasAttribute(name) ? parseSkinColor(set.attribute(name).value())
                                                                 : 0xff000000u);
}

CBackgroundColors CResLoader::loadBackgroundColors(const CStringUtf8& path) const
{
    return hasNode(path) ? readBackgroundColors(findNode(path)) : CBackgroundColors();
}

// The two colours are independent: a skin that gives only "even" keeps the default for "odd", and
// a missing child keeps both.
CBackgroundColors CResLoader::readBackgroundColors(const CXmlElem& element) const
{
    CBackgroundColors colors;
    const CXmlElem pair = element.findChild("background_colors");
    if (pair.isNull())
        return colors;
    if (pair.hasAttribute("even"))
        colors.even = parseSkinColor(pair.attribute("even").value());
    if (pair.hasAttribute("odd"))
        colors.odd = parseSkinColor(pair.attribute("odd").value());
    return colors;
}

// A linear gradient is created here and replaces whatever the slot held. For "radial" and
// "conical" the slot is left as the caller set it up, and only stops are added. Failures come as
// exceptions; the return value is true on every normal exit.
bool CResLoader::readGradient(const CXmlElem& element, std::unique_ptr<Poker::scl::CGradient>& gradient) const
{
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CStringUtf8 type = element.hasAttribute("type") ? element.attribute("type").value() : CStringUtf8();
    // A missing or unknown type counts as linear, because only the two other words are tested.
    const bool linear = type != CStringUtf8("radial") && type != CStringUtf8("conical");
    if (linear)
    {
        Poker::scl::CPoint start(0, 0);
        // Without a "final_stop" the axis runs from 0, 0 to 0, 1, one unit downwards.
        Poker::scl::CPoint finalStop(0, 1);
        if (const CXmlElem from = element.findChild("start"))
        {
            const CPosition at = readPositionAttributes(from.child("pos"));
            start = Poker::scl::CPoint(at.x, at.y);
        }
        if (const CXmlElem to = element.findChild("final_stop"))
        {
            const CPosition at = readPositionAttributes(to.child("pos"));
            finalStop = Poker::scl::CPoint(at.x, at.y);
        }
        // Made only after both points have been read, so an error in them leaves the caller's old
        // gradient in place. An error in a later stop comes after the replacement.
        gradient = std::make_unique<Poker::scl::CLinearGradient>(start.x, start.y, finalStop.x, finalStop.y);
    }
    if (const CXmlElem stops = element.findChild("stops"))
    {
        std::vector<CXmlElem> list;
        stops.children("stop", list);
        for (const CXmlElem& stop : list)
        {
            // Read and checked even when there is no gradient to take them (a radial or conical
            // one in an empty slot): a broken stop is a skin error either way.
            const double position = realNumber(stop.attribute("position").value());
            // The colour may be inherited from an enclosing element, while the position is read
            // from the stop itself. A stop that finds no colour at all throws.
            const CXmlAttr color = findInheritedAttribute(stop, "color");
            if (color.isNull())
                throw zad::base::xml::EXmlNullNode();
            if (gradient)
                gradient->addStop(position, parseSkinColor(color.value()));
        }
    }
    return true;
}

// A missing child gives false, the same as a child without the attribute.
bool CResLoader::isCapitalized(const CStringUtf8& path, const CStringUtf8& childName) const
{
    const CXmlElem child = findNode(path).findChild(childName);
    return !child.isNull() && isTrue(child, "capitalize");
}

void CResLoader::applyCapitalize(const CXmlElem& element, Poker::scl::IWindow& window) const
{
    // Without the attribute the window keeps its present setting; any value other than true
    // switches capitals off.
    if (element.hasAttribute("capitalize"))
        window.setUpperCase(isTrue(element, "capitalize"));
}

// Returns false and leaves the text untouched when the child is missing. A child that is there but
// empty returns true with an empty text.
bool CResLoader::loadText(const CStringUtf8& path, CStringUtf8& text, const CStringUtf8& childName) const
{
    const CXmlElem child = findNode(path).findChild(childName);
    if (child.isNull())
        return false;
    text = elementText(child);
    // Goes through Qt because capitals are needed for all of Unicode, not only ASCII. The text can
    // grow, so its old length must not be reused.
    if (isTrue(child, "capitalize"))
        text = resLoaderGrammarFromQt(resLoaderGrammarToQt(text).toUpper());  // full mapping: "ß" becomes "SS"
    return true;
}

// The value is written only on success, so a caller's default survives a missing node or
// attribute. An attribute that is present but empty counts as success.
bool CResLoader::tryGetAttribute(const CStringUtf8& path, const CStringUtf8& name, CStringUtf8& value) const
{
    if (!hasNode(path))
        return false;
    const CXmlElem node = findNode(path);
    if (!node.hasAttribute(name))
        return false;
    value = node.attribute(name).value();
    return true;
}

// True means the attribute exists, not that it holds a number: "12px" gives 12 and "abc" gives 0,
// both with true.
bool CResLoader::tryGetNumberAttribute(const CStringUtf8& path, const CStringUtf8& name, std::int32_t& value) const
{
    CStringUtf8 text;
    if (!tryGetAttribute(path, name, text))
        return false;
    value = lenientInteger(text);
    return true;
}

// Stricter than the number accessor, since a text that is neither word returns false and keeps the
// caller's value. Case does not matter here: "TRUE" is accepted, while the font flags want the
// exact lower-case word.
bool CResLoader::tryGetBoolAttribute(const CStringUtf8& path, const CStringUtf8& name, bool& value) const
{
    CStringUtf8 text;
    if (!tryGetAttribute(path, name, text))
        return false;
    std::string lower(text.c_str(), text.size());
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true")
        value = true;
    else if (lower == "false")
        value = false;
    else
        return false;
    return true;
}

// Turns every attribute of the node into a name and number pair. The map is emptied first, so
// entries from an earlier call do not mix in, and a node without attributes gives an empty map and
// still true.
bool CResLoader::readAttributeMap(const CStringUtf8& path, std::map<CStringUtf8, std::int32_t>& map) const
{
    map.clear();
    const CXmlElem node = findNode(path);
    for (const TiXmlAttribute* attribute = node.node()->FirstAttribute(); attribute; attribute = attribute->Next())
    {
        const CXmlAttr handle(attribute);
        // Goes through the lenient reader, so a value that is not a number enters the map as 0
        // instead of ending the read.
        map[handle.name()] = lenientInteger(handle.value());
    }
    return true;
}

}  // namespace Poker::gui
