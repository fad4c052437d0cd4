// Image nodes of a skin turned into pictures: resource folders ("rpath"), solid rectangles, the
// size variants of a file and the background folders.
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

#include <tinyxml.h>

#include "app/ui_idiom.h"
#include "base/exception.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "gui/shared_skin_folder.h"
#include "gui/skin_color.h"
#include "gui/skins_manager.h"
#include "scl/image.h"
#include "scl/int_clamp.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CResizePolicy;
using Poker::scl::CResizer;
using Poker::scl::CSize;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Size steps "name.1.png" to "name.10.png" are all a skin may offer.
constexpr std::int32_t kMaxSizeStep = 10;

// Gives a null element when the node is null or sits at the top of the document, since the
// document itself does not convert to an element.
CXmlElem imagesParentOf(const CXmlElem& element)
{
    const TiXmlNode* parent = element.node() ? element.node()->Parent() : nullptr;
    return CXmlElem(parent ? parent->ToElement() : nullptr);
}

bool hasText(const CStringUtf8& text, const char* part)
{
    return std::string(text.c_str(), text.size()).find(part) != std::string::npos;
}

// One side too large is enough: 100 by 40 exceeds 120 by 30. Equal sizes do not exceed, so the
// negated test means that the size fits in both directions.
bool exceeds(const CSize& size, const CSize& target)
{
    return size.width > target.width || size.height > target.height;
}

// Whole-number division drops the remainder: 100 pixels in 3 columns give cells of 33. Both counts
// must be above zero, which resolveAndLoadImage checks before any division.
CSize perCell(const CSize& size, std::int32_t cols, std::int32_t rows)
{
    return CSize(size.width / cols, size.height / rows);
}

// Multiplies in 64 bits and clamps, so a huge scaled cell cannot overflow. After perCell the total
// may be smaller than before: 100 in 3 columns comes back as 99.
CSize timesCells(const CSize& size, std::int32_t cols, std::int32_t rows)
{
    return CSize(Poker::scl::clampToInt(std::int64_t{size.width} * cols),
                 Poker::scl::clampToInt(std::int64_t{size.height} * rows));
}

// Used to carry sizes and offsets from the design file over to the variant that was loaded in its
// place. The node's own resize rule has no part in that step.
CResizePolicy proportionalRule()
{
    CResizePolicy rule(CResizePolicy::kModeFactor, CResizePolicy::kModeFactor, CResizePolicy::kModeFactor,
                       CResizePolicy::kModeFactor);
    rule.roundResults = true;
    return rule;
}

// The file names, without their folder, that a size variant search looks at: the last component.
CStringUtf8 lastComponent(CStringUtf8 folder)
{
    // Trailing separators go first, so "skins/red/" gives "red" and not an empty name. A path of
    // separators alone gives an empty name, which the callers replace with "base".
    std::string text(folder.c_str(), folder.size());
    while (!text.empty() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    const std::size_t slash = text.find_last_of("/\\");
    return CStringUtf8((slash == std::string::npos ? text : text.substr(slash + 1)).c_str());
}

}  // namespace

CStringUtf8 insertNameSuffix(const CStringUtf8& path, const CStringUtf8& suffix, bool withDot)
{
    const std::string text(path.c_str(), path.size());
    const std::size_t dot = text.rfind('.');
    std::string result = dot == std::string::npos ? text : text.substr(0, dot);
    if (withDot)
        result += '.';
    result.append(suffix.c_str(), suffix.size());
    if (dot != std::string::npos)
        result += text.substr(dot);
    return CStringUtf8(result.c_str());
}

CStringUtf8 insertNameNumber(const CStringUtf8& path, std::int32_t number)
{
    return insertNameSuffix(path, CStringUtf8::fromInt32(number), true);
}

CStringUtf8 CResLoader::resourceFullPath(const CXmlElem& element, bool allowOverride) const
{
    return m_provider->fullPath(resolveResourcePath(element, allowOverride));
}

// With an override folder "x/" and a plain folder "y/", "a.png" is looked for as "x/a.png" and
// otherwise returned as "y/x/a.png". The second path is not tested, so a missing file shows up
// only when the provider reads it. Rooted names pass unchanged.
CStringUtf8 CResLoader::resolveImageFile(const CXmlElem& node, const CStringUtf8& name) const
{
    if (isRootedPath(name))
        return name;
    const CXmlElem parent = imagesParentOf(node);
    const CStringUtf8 first = resolveResourcePath(parent, true) + name;
    if (fileExists(m_provider->fullPath(first)))
        return first;
    // The plain folder goes in front of the whole first candidate, not of the bare name.
    return resolveResourcePath(parent, false) + first;
}

// Tells a solid rectangle from a file picture: no "src", and both sides written and above zero.
// The size may be overwritten even when the answer is false.
bool CResLoader::readPlainSize(const CXmlElem& element, CSize& size) const
{
    if (element.hasAttribute("src") || !element.hasAttribute("w") || !element.hasAttribute("h"))
        return false;
    size = CSize(element.attribute("w").value().toInt32(), element.attribute("h").value().toInt32());
    return size.width > 0 && size.height > 0;
}

bool CResLoader::readColorImage(const CXmlElem& element, CSize& size, std::uint32_t& color) const
{
    if (!readPlainSize(element, size))
        return false;
    // A solid node without "color" is transparent.
    color = element.hasAttribute("color") ? parseSkinColor(element.attribute("color").value()) : 0u;
    return true;
}

// Finds the unscaled size from the cheapest source: a solid node's own size, then "w" and "h",
// then "pos", and only at the end the file itself.
bool CResLoader::imageNodeSize(const CXmlElem& element, CSize& size) const
{
    if (readPlainSize(element, size))
        return true;
    if (!element.hasAttribute("src"))
        return false;
    if (element.hasAttribute("w") && element.hasAttribute("h"))
    {
        size = CSize(element.attribute("w").value().toInt32(), element.attribute("h").value().toInt32());
        return true;
    }
    if (const CXmlElem pos = element.findChild("pos"))
    {
        size = readPositionAttributes(pos).size();
        return true;
    }
    return m_provider->imageSize(resolveImageFile(element, element.attribute("src").value()), size);
}

// Works like imageNodeSize, but a null node is allowed and an explicit file replaces "src"
// together with the sizes written beside it. A solid node still comes before the explicit file.
bool CResLoader::imageElementSize(const CXmlElem& element, CSize& size, const CStringUtf8& explicitFile) const
{
    if (element.isNull())
        return false;
    if (readPlainSize(element, size))
        return true;
    if (!explicitFile.empty())
        return m_provider->imageSize(explicitFile, size);
    if (!element.hasAttribute("src"))
        return false;
    if (element.hasAttribute("w") && element.hasAttribute("h"))
    {
        size = CSize(element.attribute("w").value().toInt32(), element.attribute("h").value().toInt32());
        return true;
    }
    if (const CXmlElem pos = element.findChild("pos"))
    {
        size = readPositionAttributes(pos).size();
        return true;
    }
    // Unlike a picture's file, the plain folder goes before the bare name here.
    const CStringUtf8 name = element.attribute("src").value();
    CStringUtf8 file = name;
    if (!isRootedPath(name))
    {
        const CXmlElem parent = imagesParentOf(element);
        // With folders "x/" and "y/", "a.png" is tried as "x/a.png" and then as "y/a.png".
        file = resolveResourcePath(parent, true) + name;
        if (!fileExists(m_provider->fullPath(file)))
            file = resolveResourcePath(parent, false) + name;
    }
    return m_provider->imageSize(file, size);
}

// Loads a node's picture and reports its size in skin units in designSize. The variant flag says
// that the picture's pixels may differ from those units. For a picture matrix, cols and rows make
// all scaling work on one cell, so that cells keep whole pixel sizes.
bool CResLoader::resolveAndLoadImage(const CXmlElem& node, CImage& picture, bool& variant, CSize& designSize,
                                     const CStringUtf8& pathOverride, std::int32_t cols, std::int32_t rows) const
{
    variant = false;
    if (node.isNull() || cols <= 0 || rows <= 0)
        return false;

    CResizePolicy rule;
    const bool scaling = needsScaling();
    const bool hasRule = scaling && readResizeRule(node, rule, "resize");
    const auto mapped = [&](const CSize& size) {
        CResizer resizer = layoutResizer();
        resizer.setPolicy(rule);
        CSize result = size;
        resizer.scaleSize(result);
        return result;
    };

    // A solid rectangle.
    std::uint32_t color = 0;
    CSize plain(0, 0);
    // An explicit path goes ahead of a solid description, so such a node is then read from the
    // file.
    if (pathOverride.empty() && readColorImage(node, plain, color))
    {
        picture = CImage(plain.width, plain.height, color);
        designSize = plain;
        // Set whenever scaling is on, even if the node has no rule and the rectangle keeps its
        // size.
        variant = scaling;
        if (hasRule)
        {
            // Scales one cell and multiplies back. If the rule takes a cell of 33 to 50, three
            // columns become 150 wide, and the cell borders stay on whole pixels.
            const CSize size = timesCells(mapped(perCell(plain, cols, rows)), cols, rows);
            CImage scaled;
            picture.scaled(size.width, size.height, scaled);
            picture = scaled;
        }
        return true;
    }

    CStringUtf8 file = pathOverride;
    if (file.empty())
    {
        if (!node.hasAttribute("src"))
            return false;
        file = resolveImageFile(node, node.attribute("src").value());
    }

    bool loaded = false;
    if (!scaling)
    {
        loaded = m_provider->loadImage(file, picture);
        if (!loaded)
            return false;
        designSize = picture.size();
    }
    else
    {
        // Measured from the design file before anything is loaded, because the picture loaded
        // below may be a variant with other dimensions.
        if (!m_provider->imageSize(file, designSize))
            return false;
        const CSize cell = perCell(designSize, cols, rows);
        std::optional<CImageVariant> best;
        // Without a rule there is no target size to search for, and the design file is used as it
        // is.
        if (hasRule)
            best = findSizeVariant(node, rule, file, cell, cols, rows);
        if (best)
        {
            loaded = m_provider->loadImage(best->path, picture);
            variant = true;
        }
        else
        {
            loaded = m_provider->loadImage(file, picture);
        }
    }
    // A picture from an explicit path is returned whole: the node's "pos", "w" and "h" belong to
    // its own "src".
    if (!loaded || !pathOverride.empty())
        return loaded;

    // Final size: a "pos" cuts the file, "w" and "h" size it.
    const CSize fileDesign = designSize;
    // Turns a size in design file pixels into pixels of the loaded picture, using the ratio
    // between one cell of each. Only needed for a variant, since otherwise the two files are the
    // same.
    const auto toPicture = [&](const CSize& size) {
        CResizer resizer(perCell(fileDesign, cols, rows), perCell(picture.size(), cols, rows), proportionalRule());
        CSize result = perCell(size, cols, rows);
        resizer.scaleSize(result);
        return timesCells(result, cols, rows);
    };
    if (const CXmlElem pos = node.findChild("pos"))
    {
        Poker::scl::CPosition rect = readPositionAttributes(pos);
        // Taken before the rectangle is converted, so the caller still gets the size in skin
        // units.
        designSize = rect.size();
        if (variant)
        {
            CResizer resizer(perCell(fileDesign, cols, rows), perCell(picture.size(), cols, rows), proportionalRule());
            rect.x = resizer.scaleX(rect.x);
            rect.y = resizer.scaleY(rect.y);
            const CSize size = toPicture(rect.size());
            rect.width = size.width;
            rect.height = size.height;
        }
        // Cuts a part out of the picture without resampling it. A "pos" also means that "w" and
        // "h" are ignored here.
        picture.setSourceRect(rect);
    }
    else if (node.hasAttribute("w") && node.hasAttribute("h"))
    {
        designSize = CSize(node.attribute("w").value().toInt32(), node.attribute("h").value().toInt32());
        // A variant is sized in its own pixels, which keeps the detail it was chosen for. The
        // plain file goes to the written size directly.
        const CSize size = variant ? toPicture(designSize) : designSize;
        CImage scaled;
        picture.scaled(size.width, size.height, scaled);
        picture = scaled;
    }
    return true;
}

// Looks for the file whose size comes nearest to what the rule asks for: first numbered steps in
// rising order, then pixel-density files. No result tells the caller to load the design file
// itself. The search relies on the steps growing with their number.
std::optional<CImageVariant> CResLoader::findSizeVariant(const CXmlElem& node, const CResizePolicy& rule,
                                                     const CStringUtf8& file, const CSize& cell, std::int32_t cols,
                                                     std::int32_t rows) const
{
    CResizer resizer = layoutResizer();
    resizer.setPolicy(rule);

    // With a scaling template, every variant of the file is paired with the same variant of the
    // template, and the template's sizes are what is compared with the target.
    CStringUtf8 templateFile;
    CSize target = cell;
    if (!rule.scalingTemplate.empty())
    {
        templateFile = scalingTemplateFile(node, rule.scalingTemplate);
        CSize templateSize(0, 0);
        // Without the template's size there is nothing to compare with, so the search is given up.
        if (!m_provider->imageSize(templateFile, templateSize))
            return std::nullopt;
        target = templateSize;
    }
    resizer.scaleSize(target);
    const bool paired = !templateFile.empty();

    // Applies the same renaming to the picture and to the template, so step 3 of one is measured
    // by step 3 of the other. If either is missing, the candidate does not count.
    const auto probe = [&](const std::function<CStringUtf8(const CStringUtf8&)>& variantOf) -> std::optional<CImageVariant> {
        try
        {
            CImageVariant candidate;
            candidate.path = variantOf(file);
            CSize size(0, 0);
            if (!m_provider->imageSize(candidate.path, size))
                return std::nullopt;
            candidate.cell = perCell(size, cols, rows);
            candidate.compare = candidate.cell;
            if (paired)
            {
                CSize templateSize(0, 0);
                if (!m_provider->imageSize(variantOf(templateFile), templateSize))
                    return std::nullopt;
                // The template's size is taken whole and not divided by the cells of the picture.
                candidate.compare = templateSize;
            }
            return candidate;
        }
        catch (const std::exception&)
        {
            // A probe that fails ends its loop; what was found so far stays.
            return std::nullopt;
        }
    };

    // The screen shape's file, or a near shape's, stands in for the file itself.
    CStringUtf8 shape;
    // Step 0 stands for the file without a number. It is left out unless a shape file is found,
    // because the caller already falls back to the plain file.
    std::int32_t start = 1;
    const auto shapeExists = [&](const CStringUtf8& name) {
        return fileExists(m_provider->fullPath(insertNameSuffix(file, name, true)));
    };
    if (shapeExists(aspectTemplate()))
    {
        shape = aspectTemplate();
    }
    else
    {
        // Near shapes are tried in the order listed: for kAspect16x9 without a file of its own,
        // "name.17x10.png" comes before "name.16x10.png". Shapes not listed have no substitute.
        std::vector<const char*> fallbacks;
        switch (m_aspectType)
        {
        case kAspect16x9: fallbacks = {"17x10", "16x10"}; break;
        case kAspect16x10: fallbacks = {"5x3", "16x9"}; break;
        case kAspect13x6:
        case kAspect185x9:
        case kAspect2x1:
        case kAspect17x10: fallbacks = {"16x9"}; break;
        default: break;
        }
        for (const char* name : fallbacks)
        {
            if (shapeExists(name))
            {
                shape = name;
                break;
            }
        }
    }
    if (!shape.empty())
        start = 0;
    // Names combine shape first and step second: "name.png" with shape "16x9" and step 2 is
    // "name.16x9.2.png".
    const auto shaped = [shape](const CStringUtf8& path) {
        return shape.empty() ? path : insertNameSuffix(path, shape, true);
    };

    std::optional<CImageVariant> best;
    // Keeps the last step that fits. With square cells of 30, 45 and 60 and a target of 50, the 45
    // is kept and the 60 ends the loop. A gap ends it too: if step 2 is missing, step 3 is not
    // tried.
    for (std::int32_t i = start; i <= kMaxSizeStep; ++i)
    {
        const auto candidate = probe([&](const CStringUtf8& path) {
            return i == 0 ? shaped(path) : insertNameNumber(shaped(path), i);
        });
        if (!candidate)
            break;
        if (i > 0 && exceeds(candidate->compare, target))
            break;
        best = candidate;
        if (candidate->compare == target)
            break;
        // The shape's own file is accepted even when too large, as it replaces the design file;
        // larger steps are then pointless.
        if (i == 0 && exceeds(candidate->compare, target))
            break;
    }

    // Pixel-density files ("name@2x.png") where the screen itself does not use them.
    if (!Poker::scl::isHighDpi())
    {
        bool found = false;
        // The width the plain file would be judged by when no step was found. With a template that
        // width has to come from the template, so it is read further down.
        const double referenceWhenEmpty = paired ? 0.0 : static_cast<double>(cell.width);
        for (std::int32_t density = 2; density <= 3 && !found; ++density)
        {
            const CStringUtf8 suffix = CStringUtf8("@") + CStringUtf8::fromInt32(density) + CStringUtf8("x");
            std::optional<CImageVariant> taken;
            for (std::int32_t k = 0; k <= kMaxSizeStep; ++k)
            {
                const auto candidate = probe([&](const CStringUtf8& path) {
                    const CStringUtf8 base = k == 0 ? shaped(path) : insertNameNumber(shaped(path), k);
                    return insertNameSuffix(base, suffix, false);
                });
                if (!candidate)
                    break;
                if (k > 0 && exceeds(candidate->compare, target))
                {
                    // A step beyond the target shows that this density reaches it, so the next
                    // density is not tried. The step taken before it remains the candidate.
                    found = true;
                    break;
                }
                taken = candidate;
                if (candidate->compare == target || (k == 0 && exceeds(candidate->compare, target)))
                {
                    found = true;
                    break;
                }
            }
            // The width is a divisor below, so a candidate without one is dropped here.
            if (!taken || taken->isEmpty() || taken->compare.width <= 0)
                continue;
            double reference = best && !best->isEmpty() ? best->compare.width : referenceWhenEmpty;
            if (paired && !(best && !best->isEmpty()))
            {
                CSize templateSize(0, 0);
                m_provider->imageSize(templateFile, templateSize);
                reference = templateSize.width;
            }
            const double want = target.width;
            // Compares how far each file would have to be scaled. For a target of 100, a best of
            // 80 needs 1.25, which is 0.25 off, and a candidate of 120 needs 0.83, about 0.17 off,
            // so the candidate wins. On a tie the earlier choice stays.
            const bool nearer = reference <= 0.0 || std::fabs(1.0 - want / taken->compare.width) <
                                                        std::fabs(1.0 - want / reference);
            if (nearer)
            {
                best = taken;
                // A file that covers the target in both directions is enough; a higher density
                // would only be larger.
                if (!found)
                    found = !exceeds(target, taken->compare);
            }
        }
    }
    if (best && best->isEmpty())
        best.reset();
    return best;
}

// An ordinary template is resolved like a picture of the node. For the mini card only the file
// name counts: the folder is replaced with that of the chosen card back, as in
// "/Cards/back/base/minicard.png".
CStringUtf8 CResLoader::scalingTemplateFile(const CXmlElem& node, const CStringUtf8& templateText) const
{
    if (!hasText(templateText, "minicard.png"))
        return resolveImageFile(node, templateText);
    // The mini card of the card back the player chose.
    const CStringUtf8 cardsRoot =
        dirExists(m_provider->fullPath("../../../cards")) ? CStringUtf8("../../../cards") : CStringUtf8("/Cards");
    CStringUtf8 name("base");
    if (CCardBackSkinsManager* cardBack = CClientCardBackSkinsManager::instance().findManager(nullptr))
        name = lastComponent(cardBack->skinFolder());
    // A chosen card back without a folder under the cards root falls back to "base", whose own
    // folder is not tested.
    if (name != CStringUtf8("base") &&
        (name.empty() || !dirExists(m_provider->fullPath(cardsRoot + CStringUtf8("/back/") + name))))
        name = "base";
    return cardsRoot + CStringUtf8("/back/") + name + CStringUtf8("/minicard.png");
}

// Finds the background skin that belongs to this loader by comparing addresses: first the main
// client's loader, then those of the table skins in both registries. False means that no
// background applies, and name and prefix are then left alone.
bool CResLoader::backgroundFolder(CStringUtf8& name, CStringUtf8& prefix) const
{
    if (this == &CClientSkinsManager::instance().getResLoader())
    {
        CClientBackgroundSkinsManager& background = CClientBackgroundSkinsManager::instance();
        if (!background.isLoaded())
            return false;
        sharedSkinFolder(*this, background.skinFolder(), "client_backgrounds/", "../../../client_backgrounds", name,
                         prefix);
        return true;
    }
    else
    {
        const void* owner = nullptr;
        // A flag of its own marks the match, so that a null owner is not mistaken for a table that
        // was not found.
        bool mine = false;
        for (CClientTableSkinsManager* registry :
             {&CClientTableSkinsManager::instance(), &CClientTableSkinsManager::chineseInstance()})
        {
            for (CTableSkinsManager* manager : registry->managers())
            {
                if (&manager->getResLoader() == this)
                {
                    owner = manager->owner();
                    mine = true;
                    break;
                }
            }
            if (mine)
                break;
        }
        if (!mine)
            return false;
        // The table's skin and its background are kept by different managers and are linked only
        // through the owner they share.
        CTableBackgroundSkinsManager* background = CClientTableBackgroundSkinsManager::instance().findManager(owner);
        if (background == nullptr)
            return false;
        sharedSkinFolder(*this, background->skinFolder(), "table_backgrounds/", "../../../table_backgrounds", name,
                         prefix);
    }
    return true;
}

void sharedSkinFolder(const CResLoader& loader, const CStringUtf8& skinFolder, const CStringUtf8& localRoot,
                      const CStringUtf8& sharedRoot, CStringUtf8& name, CStringUtf8& prefix)
{
    // The skin's own folder wins over the shared one. A root that already ends in a slash, as the
    // local ones passed here do, skips the block below and so gets no "_mobile" ending.
    prefix = dirExists(loader.fullPath(localRoot)) ? localRoot : sharedRoot;
    // The shared folders have a variant for phones and tablets.
    if (prefix.empty() || prefix.c_str()[prefix.size() - 1] != '/')
    {
        if (!Poker::cc::isDesktopIdiom())
            prefix += CStringUtf8("_mobile");
        prefix += CStringUtf8("/");
    }
    // Needs the finished prefix, since the folder test joins the two. "skins/green/" gives "green"
    // if that folder exists under the prefix, and "base" otherwise.
    name = lastComponent(skinFolder);
    if (name != CStringUtf8("base") && (name.empty() || !dirExists(loader.fullPath(prefix + name))))
        name = "base";
}

}  // namespace Poker::gui
