// The column list (grid) applier: fonts, header pictures and gradient, colours, columns with
// shared backgrounds, the list picture, icons and the row and header metrics.
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/res_loader_steps.h"
#include "gui/skin_color.h"
#include "scl/colour_word.h"
#include "scl/gradient.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace Poker::gui
{

using Poker::scl::CFontDescription;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CSize;
using Poker::scl::IWindow;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Taken when a column has no "width". It goes through the column's resize rule like a written
// width, so it counts in unscaled skin units.
constexpr std::int32_t kDefaultColumnWidth = 50;

// Builds the key under which readColumns shares one picture between columns. A node with "src"
// uses that text as written; a solid one uses width, height and colour, so 20 by 30 in colour 0
// becomes "20|30|0". An empty key means the node has no usable description, and its picture is
// then not shared.
CStringUtf8 columnBackgroundKey(const CResLoader& loader, const CXmlElem& element)
{
    if (element.hasAttribute("src"))
        return element.attribute("src").value();
    CSize size(0, 0);
    std::uint32_t color = 0;
    if (!loader.readColorImage(element, size, color))
        return CStringUtf8();
    return CStringUtf8::fromInt32(size.width) + CStringUtf8("|") + CStringUtf8::fromInt32(size.height) +
           CStringUtf8("|") + CStringUtf8::fromUInt32(color);
}

// "left", "center", "right" as 0, 1, 2; anything else 0.
std::int32_t columnAlignment(const CResLoader& loader, const CXmlElem& column, const char* name)
{
    std::int32_t alignment = 0;
    // A word the reader refuses sets the value back to 0, whatever the failed read may have left
    // in it.
    if (column.hasAttribute(name) && !loader.readHorizontalAlignment(alignment, column, name))
        alignment = 0;
    return alignment;
}

// A skin colour of a list: blanks around it ignored, an empty value 0.
std::uint32_t colorAttribute(const CXmlElem& element, const char* name)
{
    // A missing attribute gives 0 just like an empty value, so a caller that must tell the two
    // apart tests hasAttribute itself, as readRowColors does for the odd and even rows.
    return element.hasAttribute(name) ? parseSkinColor(element.attribute(name).value()) : 0;
}

// Runs before the grid is created, because the create call takes the header font that is filled in
// here. The other values go straight into the grid's own fields.
void readHeader(const CResLoader& loader, const CXmlElem& header, Poker::scl::CGrid& grid,
                CFontDescription& headerFont)
{
    loader.readFont(header, headerFont, "font");
    // Each entry holds a reference into the grid, so the loop below fills the grid's lists
    // directly and nothing has to be copied back.
    const struct
    {
        const char* name;
        Poker::scl::CImageList& images;
    } matrices[] = {{"item-sep-img", grid.itemSeparators}, {"item-sort-img", grid.sortImages},
                    {"face-img", grid.headerFaces}};
    for (const auto& matrix : matrices)
    {
        if (const CXmlElem element = header.findChild(matrix.name))
        {
            // Cleared only when the element is present: a header without it keeps the pictures the
            // grid already holds.
            matrix.images.clear();
            loader.readImageMatrix(element, matrix.images);
        }
    }
    if (const CXmlElem background = header.findChild("bkgnd-img"))
    {
        grid.headerBackground.clear();
        loader.loadImageFromNode(background, grid.headerBackground);
    }
    if (steps::isTrue(header, "keep-columns-width"))
        grid.keepColumnsWidth = true;
    if (const CXmlElem gradient = header.findChild("gradient"))
    {
        // The slot owns the gradient while it is being read, so an exception there frees it. The
        // release then gives up that ownership to the grid, and passes null if nothing was read.
        std::unique_ptr<Poker::scl::CGradient> slot;
        loader.readGradient(gradient, slot);
        grid.setHeaderGradient(slot.release());
    }
    const CXmlElem separator = header.findChild("section-separator");
    // The separator is on by default. Only an "enabled" attribute that is present and not true
    // turns it off.
    grid.sectionSeparator = separator.isNull() || !separator.hasAttribute("enabled") || steps::isTrue(separator, "enabled");
}

// Appends the columns in document order and counts them itself. The grid must hold no columns on
// entry, or the index used for the backgrounds would point at the wrong ones.
void readColumns(const CResLoader& loader, const CXmlElem& node, const CFontDescription& font, bool scaling,
                 Poker::scl::CGrid& grid)
{
    // Lives for this call only. The columns hold the pictures through shared pointers, so these
    // outlast the map.
    std::map<CStringUtf8, std::shared_ptr<CImage>> shared;
    std::int32_t index = 0;
    std::vector<CXmlElem> columns;
    node.children("col", columns);
    for (const CXmlElem& column : columns)
    {
        const bool hasId = column.hasAttribute("id");
        // A column with id "pot" and no title gets "pot" as both name and caption. Without an id
        // the name is "n/a" and the caption empty; a "title", even an empty one, replaces the
        // caption in both cases.
        const CStringUtf8 name = hasId ? column.attribute("id").value() : CStringUtf8("n/a");
        CStringUtf8 caption = hasId ? name : CStringUtf8();
        if (column.hasAttribute("title"))
            caption = column.attribute("title").value();
        std::int32_t width = column.hasAttribute("width") ? column.attribute("width").value().toInt32()
                                                          : kDefaultColumnWidth;
        CResizePolicy rule;
        if (scaling && loader.readResizeRule(column, rule, "resize"))
        {
            Poker::scl::CResizer resizer = loader.layoutResizer();
            resizer.setPolicy(rule);
            width = resizer.scaleWidth(width);
        }
        const std::uint32_t textColor = column.hasAttribute("textColor")
                                            ? parseSkinColor(column.attribute("textColor").value())
                                            : Poker::scl::colourWord(font.color());
        // A written "bold" wins in both directions, so it can also switch off the boldness of the
        // list font.
        const bool bold = column.hasAttribute("bold") ? steps::isTrue(column, "bold") : font.bold();
        grid.addColumn(caption, name, width, columnAlignment(loader, column, "align"),
                       columnAlignment(loader, column, "icons-align"), textColor, bold);

        if (const CXmlElem background = column.findChild("bkgnd-img"))
        {
            const CStringUtf8 key = columnBackgroundKey(loader, background);
            std::shared_ptr<CImage> picture;
            if (!key.empty())
            {
                const auto found = shared.find(key);
                if (found != shared.end())
                    picture = found->second;
            }
            // Still null on the first use of a key and for every node without one. The picture is
            // stored whether or not its load succeeded, so later columns with the same key do not
            // try the file again.
            if (picture == nullptr)
            {
                picture = std::make_shared<CImage>();
                loader.loadImageFromNode(background, *picture);
                if (!key.empty())
                    shared.emplace(key, picture);
            }
            grid.setColumnBackground(index, picture);
        }
        // Counts columns without a background too, which keeps the index equal to the column's
        // position in the grid.
        ++index;
    }
}

void readRowColors(const CXmlElem& item, Poker::scl::CGrid& grid)
{
    // The flag is assigned in both cases, so applying a skin without this attribute switches off a
    // row colour set earlier. The three colours at the end have no flag and are set to 0 when
    // missing.
    grid.hasOddRowColor = item.hasAttribute("odd-background-color");
    if (grid.hasOddRowColor)
        grid.oddRowColor = colorAttribute(item, "odd-background-color");
    grid.hasEvenRowColor = item.hasAttribute("even-background-color");
    if (grid.hasEvenRowColor)
        grid.evenRowColor = colorAttribute(item, "even-background-color");
    grid.setSelectionColor(colorAttribute(item, "row-selection-color"));
    grid.setSelectionTextColor(colorAttribute(item, "row-selection-text-color"));
    grid.setRowBorderColor(colorAttribute(item, "row-border-line-color"));
}

// Heights are always handed to the grid, as 0 when missing. Paddings are handed over only when
// written, so the grid otherwise keeps its own.
void readMetrics(const CResLoader& loader, const CXmlElem& settings, bool scaling, Poker::scl::CGrid& grid)
{
    const auto number = [&settings](const char* name, std::int32_t fallback) {
        return settings.hasAttribute(name) ? settings.attribute(name).value().toInt32() : fallback;
    };
    std::int32_t rowHeight = number("row-height", 0);
    std::int32_t headerHeight = number("header-height", 0);
    const bool hasHeaderPadding = settings.hasAttribute("header-text-padding");
    const bool hasCellPadding = settings.hasAttribute("cell-text-padding");
    std::int32_t headerPadding = number("header-text-padding", 0);
    std::int32_t cellPadding = number("cell-text-padding", 0);
    CResizePolicy rule;
    // One rule scales all four values, and the paddings follow the height scale as well. A padding
    // that was not written is left out, as its 0 is only a placeholder.
    if (scaling && loader.readResizeRule(settings, rule, "resize"))
    {
        Poker::scl::CResizer resizer = loader.layoutResizer();
        resizer.setPolicy(rule);
        rowHeight = resizer.scaleHeight(rowHeight);
        headerHeight = resizer.scaleHeight(headerHeight);
        if (hasHeaderPadding)
            headerPadding = resizer.scaleHeight(headerPadding);
        if (hasCellPadding)
            cellPadding = resizer.scaleHeight(cellPadding);
    }
    grid.setHeaderHeight(headerHeight);
    grid.setRowHeight(rowHeight);
    if (hasHeaderPadding)
        grid.setHeaderTextPadding(headerPadding);
    if (hasCellPadding)
        grid.setCellTextPadding(cellPadding);
    if (settings.hasAttribute("draw-focus"))
        grid.drawFocus = steps::isTrue(settings, "draw-focus");
}

}  // namespace

// The order matters: the header comes first because the create call needs its font, and columns
// and icons come after the create because it can drop those already there.
void CResLoader::applyListProperties(IWindow* form, std::int32_t id, const CStringUtf8& path, std::uint32_t flags,
                                     Poker::scl::CGrid& grid)
{
    steps::Common common = steps::readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    CFontDescription headerFont;

    if (const CXmlElem header = node.findChild("header"))
        readHeader(*this, header, grid, headerFont);
    if (const CXmlElem background = node.findChild("bkgnd-color"))
    {
        // An element without its value is an error, not a request for the default. The exception
        // leaves before the grid is cleared or created.
        if (!background.hasAttribute("value"))
            throw zad::base::xml::EXmlNullNode();
        grid.backgroundColor = parseSkinColor(background.attribute("value").value());
        grid.hasBackgroundColor = true;
    }
    steps::applyResizeRules(*this, node, grid);
    // Asked once and passed on, so that column widths and row metrics are scaled under the same
    // answer.
    const bool scaling = needsScaling();

    // A skin applied again to the same grid (a reload) starts from none of the columns and icons
    // read before: the create below drops them only while the grid's window still exists.
    grid.clearColumns();
    grid.clearIcons();
    grid.create(form, common.position, font, headerFont, flags, id);
    steps::showIfVisible(*this, path, flags, grid);

    readColumns(*this, node, font, scaling, grid);
    if (const CXmlElem img = node.findChild("img"))
    {
        CImage picture;
        // The old picture goes even if the new one fails to load; the list is then empty.
        grid.images().clear();
        if (loadImageFromNode(img, picture))
            grid.images().load(picture, 1, 1);
    }
    if (const CXmlElem item = node.findChild("item"))
        readRowColors(item, grid);
    if (const CXmlElem icons = node.findChild("icons"))
    {
        if (icons.hasAttribute("space-between-icons"))
        {
            const std::uint32_t space = icons.attribute("space-between-icons").value().toUInt32();
            // Clamped before the cast to a signed number: 3000000000 becomes 2147483647 and not a
            // negative spacing.
            grid.setSpaceBetweenIcons(static_cast<std::int32_t>(
                std::min<std::uint32_t>(space, std::numeric_limits<std::int32_t>::max())));
        }
        std::vector<CIconEntry> entries;
        // Takes the list's node, not the "icons" element found above, which only decides whether
        // icons are read at all.
        readIcons(node, entries);
        for (const CIconEntry& entry : entries)
            grid.addIcon(Poker::scl::CGridCellData{entry.id, entry.image, entry.tooltip});
    }
    if (const CXmlElem settings = node.findChild("settings"))
        readMetrics(*this, settings, scaling, grid);
    // Comes last, when the gradient from the header and the header height from the settings are
    // both in the grid.
    grid.applyHeaderGradient();
}

}  // namespace Poker::gui
