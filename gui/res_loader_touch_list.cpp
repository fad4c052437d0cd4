// The touch list applier: position, font, the list's picture over the background skin's theme,
// rules, the row templates and the header templates, then the list is created.
#include <vector>

#include <QPainter>
#include <QPixmap>

#include <tinyxml.h>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/res_loader_steps.h"
#include "gui/skin_color.h"
#include "gui/touch_list_cells.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{

using Poker::scl::CFontDescription;
using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CPosition;
using Poker::scl::CSize;
using Poker::scl::IControl;
using Poker::scl::IWindow;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// Gives a null element for a null input and for the root, whose parent is the document and not an
// element.
CXmlElem parentElement(const CXmlElem& element)
{
    const TiXmlNode* parent = element.node() != nullptr ? element.node()->Parent() : nullptr;
    return CXmlElem(parent != nullptr ? parent->ToElement() : nullptr);
}

IControl& controlSide(Poker::scl::ITouchedListView& list)
{
    // The list and control interfaces are reached through a cast across the object. The pointer
    // form yields null on failure, so the error can be raised as the library's own exception.
    auto* control = dynamic_cast<IControl*>(&list);
    if (control == nullptr)
        throw zad::base::EInvalidArgument("The touch list has no control side");
    return *control;
}

// The list's own picture drawn over the top-left corner of the theme's, its pixels (alpha
// included) replacing the theme's.
CImage composeOverTheme(const CImage& theme, const CImage& own)
{
    // This copy is what gets painted. Qt separates shared pixmap data on the first write, so the
    // theme's picture stays as it was.
    QPixmap canvas = theme.pixmap();
    const QPixmap& top = own.pixmap();
    if (canvas.isNull() || top.isNull())
        return theme;
    {
        // The inner scope ends the painter before the canvas is handed on; a pixmap should not be
        // copied while a painter is active on it.
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Drawing is clipped to the canvas, so the result has the theme's size even if the list's
        // own picture is larger.
        painter.drawPixmap(0, 0, top);
    }
    CImage composed;
    composed.setPixmap(canvas);
    return composed;
}

// The selected background skin's picture under the list's own ("bg-theme"); nothing without a
// background skin or when the theme's picture does not load.
void applyBackgroundTheme(const CResLoader& loader, const CXmlElem& node, CImageList& images)
{
    const CXmlElem theme = node.findChild("bg-theme");
    CStringUtf8 name;
    CStringUtf8 prefix;
    if (theme.isNull() || !loader.backgroundFolder(name, prefix))
        return;
    const CXmlElem imgm = theme.findChild("imgm");
    // A matrix takes precedence over a single picture, and its inner "img" then names the file.
    const CXmlElem picture = imgm.isNull() ? theme.findChild("img") : imgm.findChild("img");
    CStringUtf8 file;
    if (!picture.isNull() && picture.hasAttribute("src"))
    {
        file = picture.attribute("src").value();
        // A relative name gets the folder resolved for the element around the picture, before the
        // skin's prefix goes in front.
        if (!isRootedPath(file))
            file = loader.resolveResourcePath(parentElement(picture), true) + file;
    }
    CStringUtf8 override;
    // Adds a slash only if the file does not begin with one. With prefix "bg/" and name "blue",
    // both "list.png" and "/list.png" give "bg/blue/list.png".
    if (!file.empty())
        override = prefix + name + (file.c_str()[0] == '/' ? CStringUtf8() : CStringUtf8("/")) + file;

    // Loaded into a separate list, so a theme that fails to load leaves the list's own picture
    // untouched.
    CImageList loaded;
    if (!imgm.isNull())
    {
        loader.readImageMatrix(imgm, loaded, override);
    }
    else if (!picture.isNull())
    {
        CImage single;
        if (loader.loadImageFromNode(picture, single, override))
            loaded.load(single, 1, 1);
    }
    if (loaded.isEmpty())
        return;
    // A list without its own picture takes the theme's together with the theme's grid.
    if (images.isEmpty())
    {
        images = loaded;
        return;
    }
    // The list's grid is read before load replaces it, and the composed picture is cut by it. A
    // list of 1 column and 3 rows keeps 3 cells even over a theme made of one piece.
    const std::int32_t columns = images.columns();
    const std::int32_t rows = images.rows();
    images.load(composeOverTheme(loaded.source(), images.source()), columns, rows);
}

// One "header-cell": defaults from the first row template, then size, rules, background and
// items; finished for drawing.
void readHeaderCell(const CResLoader& loader, const CTouchListReadContext& context, const CXmlElem& header)
{
    Poker::scl::ITouchedListView& list = context.list;
    // The first row template supplies the defaults, so a row layout has to exist before any header
    // cell is read.
    const Poker::scl::CTouchedListViewSubCell& firstRow = list.cellLayouts().front();
    const CStringUtf8 id = header.hasAttribute("id") ? header.attribute("id").value() : CStringUtf8();
    Poker::scl::CTouchedListViewHeaderSubCell& target = list.headerCellLayout(id);

    // The size is settled in order of precedence: the first row's, then that of "pos", then that
    // of a loaded background picture. With a row of 320 by 40 and a "pos" of 300 by 30, the header
    // is 300 by 30 unless a picture replaces it.
    target.size = firstRow.size;
    if (const CXmlElem pos = header.findChild("pos"))
    {
        CPosition position;
        loader.readPosition(pos, position);
        target.size = position.size();
    }
    target.resizePolicy = firstRow.resizePolicy;
    if (const CXmlElem resize = header.findChild("resize"))
        loader.readResizeRule(resize, target.resizePolicy, "resize");
    // The alternative rule starts from the header's final main rule, not from the row's
    // alternative rule.
    target.altResizePolicy = target.resizePolicy;
    if (const CXmlElem alt = header.findChild("resize-alt"))
        loader.readResizeRule(alt, target.altResizePolicy, "resize-alt");

    const CXmlElem bg = header.child("bg");
    if (const CXmlElem img = bg.findChild("img"))
    {
        // Old pictures go first. If the new one does not load, the cell has no picture and keeps
        // the size found so far.
        target.images.clear();
        CImage picture;
        if (loader.loadImageFromNode(img, picture) && target.images.load(picture, 1, 1))
            target.size =
                touchListPictureCellSize(loader, img, picture.size(), picture.size(), target.resizePolicy);
    }
    else if (const CXmlElem imgm = bg.findChild("imgm"))
    {
        target.images.clear();
        // The size of the whole picture and the size of one cell are passed separately, because in
        // a matrix the two differ.
        if (loader.readImageMatrix(imgm, target.images) && !target.images.isEmpty())
            target.size = touchListPictureCellSize(
                loader, imgm.findChild("img"), target.images.source().size(),
                CSize(target.images.cellWidth(), target.images.cellHeight()), target.resizePolicy);
    }
    target.backgroundColor = firstRow.backgroundColor;
    if (const CXmlElem normal = bg.findChild("normal"))
    {
        // "normal" without "color" is an error; only when "normal" itself is missing does the
        // first row's colour stay.
        if (!normal.hasAttribute("color"))
            throw zad::base::xml::EXmlNullNode();
        target.backgroundColor = parseSkinColor(normal.attribute("color").value());
    }

    // Items are read once size, rules and background are settled, and saveDesign() follows as the
    // last call on the finished cell.
    readTouchListHeaderItems(context, target, header);
    target.saveDesign();
}

// The key under which equal column backgrounds share one picture: the file as written, or the
// size and colour of a made picture; empty when the picture is not shared.

}  // namespace

void CResLoader::applyTouchedListViewProperties(IWindow* form, std::int32_t id, const CStringUtf8& path,
                                                std::uint32_t flags, Poker::scl::ITouchedListView& list)
{
    // Comes first because a missing node throws here, before the list is changed. It may also add
    // the no-tab-stop bit to flags, which is this method's own copy.
    steps::Common common = steps::readCommon(*this, form, path, flags);
    const CXmlElem& node = common.node;
    CFontDescription font;
    readFont(node, font, "font");
    // Obtained before the pictures are cleared, so a list without a control side fails with its
    // pictures intact.
    IControl& control = controlSide(list);

    list.images().clear();
    if (const CXmlElem img = node.findChild("img"))
    {
        CImage picture;
        if (loadImageFromNode(img, picture))
            list.images().load(picture, 1, 1);
    }
    else if (const CXmlElem imgm = node.findChild("imgm"))
    {
        readImageMatrix(imgm, list.images());
    }
    // Must follow the loading of the list's own picture, which is drawn on top of the theme's.
    applyBackgroundTheme(*this, node, list.images());
    steps::applyResizeRules(*this, node, control);

    const CTouchListReadContext context{*this, form, list, font};
    std::vector<CXmlElem> cells;
    node.children("cell", cells);
    // Row templates are read before the header templates, since readHeaderCell takes its defaults
    // from the first row.
    for (const CXmlElem& cell : cells)
        readTouchListCell(context, cell);
    std::vector<CXmlElem> headers;
    node.children("header-cell", headers);
    for (const CXmlElem& header : headers)
        readHeaderCell(*this, context, header);

    // Creation waits until pictures, rules and templates are in place, and it receives the
    // position already shifted by the safe area.
    list.create(form, common.position, font, flags, id);
    // The window is asked for only after creation, and a list that has none is not shown.
    if (IWindow* window = list.listWindow())
        steps::showIfVisible(*this, path, flags, *window);
}

}  // namespace Poker::gui
