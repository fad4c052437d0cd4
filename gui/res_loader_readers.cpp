// Readers of a skin's picture elements (single pictures, matrices, icon lists, character
// pictures, the window icon, pictures at a point) and of its plain text-line files.
#include <cstring>
#include <stdexcept>
#include <string>

#include <tinyxml.h>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/res_loader.h"
#include "gui/skin_gaps.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "scl/resizer.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CResizePolicy;
using Poker::scl::CResizer;
using Poker::scl::CSize;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Strict number of an attribute, or the default when it is absent; a text that does not
// convert raises the base library's conversion error.
std::int32_t strictInt(const CXmlElem& element, const char* name, std::int32_t fallback)
{
    // Only absence selects the fallback. An attribute that is present goes to toInt32(), so a text
    // such as "abc" raises an error that ends the whole read instead of counting as 0.
    return element.hasAttribute(name) ? element.attribute(name).value().toInt32() : fallback;
}

// Puts the picture's keep-loaded mode back whatever happens to the read.
class KeepRenderedOff
{
public:
    // The old mode is saved in the initialiser list, before the body switches it off. Saving it
    // after that would make the destructor restore false every time.
    explicit KeepRenderedOff(CImage& image) : m_image(image), m_saved(image.keepRendered())
    {
        m_image.setKeepRendered(false);
    }
    // Runs on each way out of the scope, early returns and exceptions included, and after any
    // assignment to the picture, so the caller's mode holds at the end.
    ~KeepRenderedOff() { m_image.setKeepRendered(m_saved); }
    KeepRenderedOff(const KeepRenderedOff&) = delete;
    KeepRenderedOff& operator=(const KeepRenderedOff&) = delete;

private:
    // A reference to the caller's picture, which therefore has to outlive the guard.
    CImage& m_image;
    bool m_saved;
};

// Cells cut from a picture are rescaled only when the picture's "resize" rule says
// "apply-to-scaled"; a size variant is scaled from its own size onto the scaled design size.
void scaleMatrixCells(const CResLoader& loader, const CXmlElem& img, CImageList& list, const CImage& picture,
                      bool variant, const CSize& design)
{
    if (!loader.needsScaling())
        return;
    CResizePolicy rule;
    if (!loader.readResizeRule(img, rule, "resize") || !rule.applyToScaled)
        return;
    CResizer resizer = loader.layoutResizer();
    resizer.setPolicy(rule);
    // The order matters here: scaleSize must run while the resizer still holds the layout sizes,
    // and setSizes then rebases it. If the rule doubles a 100 wide design, the target is 200, and
    // a 150 wide variant is mapped from 150 to 200 rather than doubled to 300.
    if (variant)
    {
        CSize target = design;
        resizer.scaleSize(target);
        resizer.setSizes(picture.size(), target);
    }
    // The cell is scaled, not the whole picture. The picture's size serves only to set the ratio
    // for a variant.
    const std::int32_t width = resizer.scaleWidth(list.cellWidth());
    const std::int32_t height = resizer.scaleHeight(list.cellHeight());
    // A rule that yields a zero or negative side leaves the cells as they were cut, and an
    // unchanged size saves a needless resize.
    if (width > 0 && height > 0 && (width != list.cellWidth() || height != list.cellHeight()))
        list.resize(width, height);
}

}  // namespace

namespace
{

// A picture the skin names but that cannot be read: its file (or the caller's) is reported once.
void reportMissingPicture(const CXmlElem& element, const CStringUtf8& explicitFile)
{
    // The caller's file wins over "src". With neither of them there is no name to report and the
    // gap passes silently.
    CStringUtf8 file = explicitFile;
    if (file.empty() && element.hasAttribute("src"))
        file = element.attribute("src").value();
    if (!file.empty())
        reportSkinGap(SkinGapKind::kPicture, file);
}

}  // namespace

// A missing child returns false without a report and leaves the image untouched. A child that
// exists but whose picture cannot be read is reported by loadImageFromNode.
bool CResLoader::loadImage(const CStringUtf8& path, CImage& image, const CStringUtf8& childName,
                           const CStringUtf8& explicitFile) const
{
    const CXmlElem child = findNode(path).findChild(childName);
    if (child.isNull())
        return false;
    return loadImageFromNode(child, image, explicitFile);
}

// Loads the picture first and rescales it afterwards if a rule asks for it. The result tells only
// whether a picture was loaded: a missing rule or an unusable scaled size still gives true.
bool CResLoader::loadImageFromNode(const CXmlElem& element, CImage& image, const CStringUtf8& explicitFile) const
{
    if (element.isNull())
        return false;
    // Declared before the load so that loading and rescaling both run with the mode off, whichever
    // return is taken.
    KeepRenderedOff keep(image);
    bool variant = false;
    CSize design(0, 0);
    // A single picture is a grid of one column and one row. The call fills variant and design,
    // which decide below how the size is scaled.
    if (!resolveAndLoadImage(element, image, variant, design, explicitFile, 1, 1))
    {
        reportMissingPicture(element, explicitFile);
        return false;
    }
    if (!needsScaling())
        return true;
    CResizePolicy rule;
    if (!readResizeRule(element, rule, "resize") || !rule.applyToScaled)
        return true;
    CResizer resizer = layoutResizer();
    resizer.setPolicy(rule);
    const CSize size = image.size();
    if (variant)
    {
        // A size variant is already near the target: scale from it to the scaled design size.
        CSize target = design;
        resizer.scaleSize(target);
        resizer.setSizes(size, target);
    }
    // Scaling starts from the loaded size in both cases; for a variant only the sizes inside the
    // resizer differ.
    CSize scaledSize = size;
    resizer.scaleSize(scaledSize);
    if (scaledSize != size && scaledSize.width > 0 && scaledSize.height > 0)
    {
        // The result goes into a second picture because the image itself is the source of the
        // scaling.
        CImage scaled;
        image.scaled(scaledSize.width, scaledSize.height, scaled);
        image = scaled;
    }
    return true;
}

// The element is the picture itself and the caller supplies the grid, whereas readImageMatrix
// takes "cols" and "rows" from the element and the picture from its "img" child. Cell offsets are
// not read here.
bool CResLoader::readImageMatrixCells(const CXmlElem& element, CImageList& list, std::int32_t cols,
                                      std::int32_t rows) const
{
    if (element.isNull())
        return false;
    CImage picture;
    bool variant = false;
    CSize design(0, 0);
    if (!resolveAndLoadImage(element, picture, variant, design, CStringUtf8(), cols, rows))
    {
        reportMissingPicture(element, CStringUtf8());
        return false;
    }
    if (!list.load(picture, cols, rows))
        return false;
    // The cells are already cut, but the picture is still needed: its size is the starting point
    // when a size variant was loaded.
    scaleMatrixCells(*this, element, list, picture, variant, design);
    return true;
}

bool CResLoader::loadImageMatrix(const CStringUtf8& path, CImageList& list, const CStringUtf8& childName,
                                 const CStringUtf8& explicitFile) const
{
    return readImageMatrix(findNode(path).findChild(childName), list, explicitFile);
}

// The steps build on each other: the picture is cut into cells, the cells are trimmed, the common
// cell size is computed, and then the cells are scaled and preloaded. A false result can come from
// a missing attribute or "img", an unusable grid, or a picture that does not load or cut.
bool CResLoader::readImageMatrix(const CXmlElem& element, CImageList& list, const CStringUtf8& explicitFile) const
{
    if (element.isNull() || !element.hasAttribute("cols") || !element.hasAttribute("rows"))
        return false;
    const CXmlElem img = element.findChild("img");
    if (img.isNull())
        return false;
    const std::int32_t cols = element.attribute("cols").value().toInt32();
    const std::int32_t rows = element.attribute("rows").value().toInt32();
    if (cols < 1 && rows < 1)
        return false;

    CImage picture;
    bool variant = false;
    CSize design(0, 0);
    if (!resolveAndLoadImage(img, picture, variant, design, explicitFile, cols, rows))
        return false;
    if (!list.load(picture, cols, rows))
        return false;

    if (const CXmlElem offsets = element.findChild("offsets"))
    {
        std::vector<CXmlElem> items;
        offsets.children("offset", items);
        for (const CXmlElem& offset : items)
        {
            // Each number defaults to 0, so an offset without "row" and "col" applies to the
            // top-left cell.
            const std::int32_t row = strictInt(offset, "row", 0);
            const std::int32_t col = strictInt(offset, "col", 0);
            const std::int32_t l = strictInt(offset, "l", 0);
            const std::int32_t t = strictInt(offset, "t", 0);
            const std::int32_t r = strictInt(offset, "r", 0);
            const std::int32_t b = strictInt(offset, "b", 0);
            // Indexes count from 0. In a grid of 3 columns, col="3" is skipped, and the remaining
            // offsets are still applied.
            if (row < 0 || row >= rows || col < 0 || col >= cols)
                continue;
            if (l == 0 && t == 0 && r == 0 && b == 0)
                continue;
            list.trimCell(col, row, l, t, r, b);
        }
        // Done once after all trims, because the scaling below starts from cellWidth() and
        // cellHeight().
        list.computeCellSize();
    }

    // Trimming comes before scaling, so offsets are measured in pixels of the loaded picture and
    // not of the screen.
    scaleMatrixCells(*this, img, list, picture, variant, design);
    list.preload();
    return true;
}

// A path that does not exist gives an empty list, while readImageListByIds treats a null element
// as an error. The hasNode test keeps the two cases apart.
void CResLoader::loadImageListByIds(const CStringUtf8& path, std::vector<CIconEntry>& icons) const
{
    icons.clear();
    if (!hasNode(path))
        return;
    readImageListByIds(findNode(path), icons);
}

void CResLoader::readImageListByIds(const CXmlElem& element, std::vector<CIconEntry>& icons) const
{
    icons.clear();
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    CImageList list;
    if (!readImageMatrix(element, list))
        return;
    // Goes through child elements of whatever name. An "img" or "offsets" element is passed over
    // as long as it lacks "id" or "imgIndex".
    for (const TiXmlElement* child = element.node()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
    {
        const CXmlElem item(child);
        if (!item.hasAttribute("id") || !item.hasAttribute("imgIndex"))
            continue;
        const std::int32_t index = item.attribute("imgIndex").value().toInt32();
        // The index counts rows: a one-column strip holds one picture per row.
        const CImage& cell = list.at(0, index);
        // The entry gets its own copy of the cell, since the list it comes from is gone when this
        // method returns.
        icons.push_back(CIconEntry{item.attribute("id").value(), std::make_shared<CImage>(cell), CStringUtf8()});
    }
}

void CResLoader::loadIcons(const CStringUtf8& path, std::vector<CIconEntry>& icons) const
{
    icons.clear();
    if (!hasNode(path))
        return;
    readIcons(findNode(path), icons);
}

// A null element throws, but a missing "icons" child just leaves the list empty.
void CResLoader::readIcons(const CXmlElem& element, std::vector<CIconEntry>& icons) const
{
    icons.clear();
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CXmlElem list = element.findChild("icons");
    if (list.isNull())
        return;
    std::vector<CXmlElem> items;
    list.children("icon", items);
    for (const CXmlElem& item : items)
    {
        // An icon whose picture does not load is dropped, so positions in the result need not
        // match positions in the skin. A new image is made per item because the entry takes
        // ownership of it.
        auto image = std::make_shared<CImage>();
        if (!loadImageFromNode(item, *image))
            continue;
        CIconEntry entry;
        // An icon without "id" is kept with an empty id, unlike in readImageListByIds, which skips
        // it.
        entry.id = item.hasAttribute("id") ? item.attribute("id").value() : CStringUtf8();
        // The attribute holds a key into the string bundle, not the text to show.
        if (item.hasAttribute("tooltip"))
            entry.tooltip = CStringBundle::getGlobalText(item.attribute("tooltip").value());
        entry.image = std::move(image);
        icons.push_back(std::move(entry));
    }
}

// The result is true even if no picture was loaded; callers have to look in the map.
bool CResLoader::loadCharacterImages(const CStringUtf8& path, std::map<CStringUtf8, CImage>& images) const
{
    images.clear();
    const CXmlElem node = findNode(path);
    std::vector<CXmlElem> items;
    node.children("img", items);
    for (const CXmlElem& item : items)
    {
        if (!item.hasAttribute("char"))
            continue;
        CImage image;
        // For a repeated "char" the last picture that loads wins. A later one that fails leaves
        // the earlier one in place.
        if (loadImageFromNode(item, image))
            images[item.attribute("char").value()] = image;
    }
    return true;
}

void CResLoader::loadWindowIcon(CImage& image) const
{
    const CXmlElem img = findNode("/icon").findChild("img");
    // On failure the image is emptied, so the caller never keeps an earlier icon.
    if (img.isNull() || !loadImageFromNode(img, image))
        image = CImage();
}

bool CResLoader::loadImageWithPoint(const CStringUtf8& path, Poker::scl::CImageWithPoint& image) const
{
    const CXmlElem node = findNode(path);
    const CXmlElem img = node.findChild("img");
    if (img.isNull() || !loadImageFromNode(img, image))
        return false;
    Poker::scl::CPosition position;
    // When the position cannot be read, the result is false although the new picture is already in
    // the image.
    if (!readPosition(node.findChild("pos"), position))
        return false;
    // The picture's size replaces any size from "pos" before left() and top() are asked, so the
    // point is worked out for the real picture.
    position.width = image.width();
    position.height = image.height();
    image.setPoint(Poker::scl::CPoint(position.left(), position.top()));
    return true;
}

bool CResLoader::readImageWithPoint(const CXmlElem& element, Poker::scl::CImageWithPoint& image) const
{
    if (element.isNull())
        throw zad::base::xml::EXmlNullNode();
    // The picture is optional here, unlike in loadImageWithPoint: the load result is not used, and
    // the return value depends on "pos" alone.
    if (const CXmlElem img = element.findChild("img"))
        loadImageFromNode(img, image);
    Poker::scl::CPosition position;
    if (!readPosition(element.findChild("pos"), position))
        return false;
    position.width = image.width();
    position.height = image.height();
    image.setPoint(Poker::scl::CPoint(position.left(), position.top()));
    return true;
}

std::vector<CStringUtf8> CResLoader::loadTextLines(const CStringUtf8& path, CStringUtf8& mainText) const
{
    // Reset first, so a node without "main" gives an empty text rather than the caller's old one.
    mainText = CStringUtf8();
    const CXmlElem node = findNode(path);
    if (node.hasAttribute("main"))
        mainText = node.attribute("main").value();
    const CStringUtf8 name = node.attribute("text").value();
    // The folder is joined to the name as a picture's "src" is: no "." in front of it.
    const CStringUtf8 file = isRootedPath(name) ? name : resolveResourcePath(node, false) + name;
    return textFileLines(file);
}

// Empty lines and lines that are not valid UTF-8 are dropped, so an index in the result is not a
// line number of the file: "a", a blank line and "b" give two entries. If memory for the file
// cannot be reserved, the buffer stays empty and so does the result.
std::vector<CStringUtf8> CResLoader::readTextFileLines(const CStringUtf8& file) const
{
    std::vector<CStringUtf8> lines;
    std::vector<char> buffer;
    loadResToBuffer(buffer, file);

    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    std::size_t start = 0;
    while (start < buffer.size())
    {
        std::size_t end = start;
        while (end < buffer.size() && buffer[end] != '\n')
            ++end;
        std::size_t first = start;
        std::size_t last = end;
        // Strips carriage returns only at the end of the line; one in the middle stays in the
        // text.
        while (last > first && buffer[last - 1] == '\r')
            --last;
        // The mark goes, the text after it stays.
        if (last - first >= 3 && std::memcmp(&buffer[first], kByteOrderMark, 3) == 0)
            first += 3;
        // The length test must come first: after a mark is removed, first may equal the buffer's
        // size, where indexing would be out of bounds.
        if (last > first && CStringUtf8::isValidUtf8(&buffer[first], last - first))
            lines.emplace_back(&buffer[first], last - first);
        // Steps over the newline. For the 5 bytes "ab\ncd", start goes 0, 3, 6, and 6 ends the
        // loop although the last line has no newline.
        start = end + 1;
    }
    return lines;
}

}  // namespace Poker::gui
