// The row templates of a touch list and the items of its row and header templates, read from
// the list's skin node.
#include "gui/touch_list_cells.h"

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/resizer.h"
#include "scl/touched_list_view.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CPosition;
using Poker::scl::CResizePolicy;
using Poker::scl::CTouchedListViewItemLayout;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The fixed item ids of the "left" and "right" blocks, in the order their children are read.
struct FixedItem
{
    // Element name looked up inside the block.
    const char* child;
    // Id the item gets, whatever "id" the child itself carries.
    const char* id;
};
constexpr FixedItem kLeftItems[] = {{"img", "leftImage"}, {"text", "leftText"}, {"sub-text", "leftSubText"}};
constexpr FixedItem kRightItems[] = {{"img", "rightImage"}, {"text", "rightText"}, {"sub-text", "rightSubText"}};

// The rule of a direct child named like the rule; false when the node has no such child.
bool readOwnRule(const CResLoader& loader, const CXmlElem& node, const char* name, CResizePolicy& rule)
{
    // Without the child the caller's rule stays untouched: readItem presets it with the rule to
    // inherit, while readTouchListCell fills one in when this returns false.
    const CXmlElem element = node.findChild(name);
    return !element.isNull() && loader.readResizeRule(element, rule, name);
}

// The "color" of a colour child, which must carry one.
std::uint32_t requiredColor(const CXmlElem& element)
{
    return parseSkinColor(element.attribute("color").value());
}

// A localisation key: the owning dialog's texts (its skin first), else the global strings.
CStringUtf8 itemText(Poker::scl::IWindow* form, const CStringUtf8& key)
{
    // The cast also yields null for a null form, so a list without an owning window takes the
    // global strings.
    if (const auto* dialog = dynamic_cast<const IPokerDialog*>(form))
        return dialog->getString(key);
    return CStringBundle::getGlobalText(key);
}

CTouchedListViewItemLayout readItem(const CTouchListReadContext& context, const CResizePolicy& templateRule,
                                    const CXmlElem& node, const CStringUtf8& id)
{
    // The check stands here because both public readTouchListItem overloads come straight to this
    // function with whatever node their caller has.
    if (node.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CResLoader& loader = context.loader;
    CTouchedListViewItemLayout item;
    // The fixed blocks pass an id and an "items" list passes an empty one, so only listed items
    // name themselves.
    item.name = id.empty() ? node.attribute("id").value() : id;

    item.position = CPosition(0, 0, 0, 0);
    if (const CXmlElem pos = node.findChild("pos"))
        loader.readPosition(pos, item.position);
    // The rules cascade: the template's, then the item's "resize", then its "resize-alt". An item
    // with only "resize" uses it for both; one with only "resize-alt" keeps the template's rule as
    // its normal one.
    item.resizePolicy = templateRule;
    readOwnRule(loader, node, "resize", item.resizePolicy);
    item.altResizePolicy = item.resizePolicy;
    readOwnRule(loader, node, "resize-alt", item.altResizePolicy);
    // Only the item's own font: an enclosing element's would otherwise win over the list's.
    item.font = context.font;
    if (node.hasChild("font"))
        loader.readFont(node, item.font, "font");
    item.capitalize = node.hasAttribute("capitalize") && node.attribute("capitalize").value() == CStringUtf8("true");
    // "imgm" wins: a node that has both never gets its "img" read. A single picture is stored as a
    // matrix of one by one, and only if it loaded.
    if (const CXmlElem imgm = node.findChild("imgm"))
    {
        loader.readImageMatrix(imgm, item.images);
    }
    else if (const CXmlElem img = node.findChild("img"))
    {
        CImage picture;
        if (loader.loadImageFromNode(img, picture))
            item.images.load(picture, 1, 1);
    }
    // The attribute holds a localisation key, not the text to show.
    if (node.hasAttribute("text"))
        item.text = itemText(context.form, node.attribute("text").value());
    return item;
}

// Nothing is emptied here: a child that is missing is skipped, and an item the template already
// holds under that id stays. The type of the target selects the readTouchListItem overload.
template <typename Template>
void readFixedItems(const CTouchListReadContext& context, Template& target, const CXmlElem& block,
                    const FixedItem (&items)[3])
{
    for (const FixedItem& fixed : items)
    {
        if (const CXmlElem child = block.findChild(fixed.child))
            readTouchListItem(context, target, child, fixed.id);
    }
}

// Unlike the fixed blocks, the list replaces everything: an empty "items" leaves a template
// without items. If a child raises, the old items are gone and the children before it are already
// in.
template <typename Template>
void readItemList(const CTouchListReadContext& context, Template& target, const CXmlElem& items)
{
    target.items.clear();
    std::vector<CXmlElem> children;
    items.children("item", children);
    for (const CXmlElem& child : children)
        readTouchListItem(context, target, child, CStringUtf8());
}

}  // namespace

// The order matters: the rules are read before the background and the items, because the picture
// size is scaled by the cell's rule and the items inherit it.
void readTouchListCell(const CTouchListReadContext& context, const CXmlElem& cell)
{
    if (cell.isNull())
        throw zad::base::xml::EXmlNullNode();
    const CResLoader& loader = context.loader;
    const CStringUtf8 id = cell.hasAttribute("id") ? cell.attribute("id").value() : CStringUtf8();
    Poker::scl::CTouchedListViewSubCell& target = context.list.cellLayout(id);

    if (const CXmlElem selText = cell.findChild("sel-text"))
        target.selectedTextColor = requiredColor(selText);
    if (const CXmlElem pos = cell.findChild("pos"))
    {
        // Only the size of "pos" is used; its left and top are dropped.
        CPosition position;
        loader.readPosition(pos, position);
        target.size = position.size();
    }
    // A cell without its own rule follows the list control's rule, or a default one when the list
    // is not a control.
    if (!readOwnRule(loader, cell, "resize", target.resizePolicy))
    {
        const auto* control = dynamic_cast<const Poker::scl::IControl*>(&context.list);
        target.resizePolicy = control != nullptr ? control->resizePolicy : CResizePolicy();
    }
    target.altResizePolicy = target.resizePolicy;
    readOwnRule(loader, cell, "resize-alt", target.altResizePolicy);

    // Unlike findChild, child raises when the element is missing. By then the text colour, size
    // and rules have been written, but the pictures and items have not been touched.
    const CXmlElem bg = cell.child("bg");
    if (const CXmlElem imgm = bg.findChild("imgm"))
    {
        // Emptying first means that a failed reading cannot leave the earlier pictures in place. A
        // cell without "imgm" skips this and keeps what it had.
        target.images.clear();
        // A loadable picture gives the cell its size, whatever "pos" said.
        if (loader.readImageMatrix(imgm, target.images) && !target.images.isEmpty())
            target.size = touchListPictureCellSize(
                loader, imgm.findChild("img"), target.images.source().size(),
                Poker::scl::CSize(target.images.cellWidth(), target.images.cellHeight()),
                target.resizePolicy);
    }
    if (const CXmlElem normal = bg.findChild("normal"))
        target.backgroundColor = requiredColor(normal);
    if (const CXmlElem selected = bg.findChild("selected"))
        target.selectedBackgroundColor = requiredColor(selected);

    if (const CXmlElem centre = cell.findChild("control-center"))
    {
        // The element is its own position ("x", "y").
        CPosition position;
        loader.readPosition(centre, position, "control-center");
        target.widgetCenter = Poker::scl::CPoint(position.left(), position.top());
    }

    if (const CXmlElem items = cell.findChild("items"))
    {
        readItemList(context, target, items);
    }
    else
    {
        if (const CXmlElem left = cell.findChild("left"))
            readFixedItems(context, target, left, kLeftItems);
        if (const CXmlElem right = cell.findChild("right"))
            readFixedItems(context, target, right, kRightItems);
    }
    // Comes last so that it sees the final size, rules and items; an exception above skips it.
    target.saveDesign();
}

// The template's current rule is what the item inherits, so it has to be set before items are
// added.
void readTouchListItem(const CTouchListReadContext& context, Poker::scl::CTouchedListViewSubCell& target,
                       const CXmlElem& item, const CStringUtf8& id)
{
    target.setItem(readItem(context, target.resizePolicy, item, id));
}

void readTouchListItem(const CTouchListReadContext& context, Poker::scl::CTouchedListViewHeaderSubCell& target,
                       const CXmlElem& item, const CStringUtf8& id)
{
    target.setItem(readItem(context, target.resizePolicy, item, id));
}

Poker::scl::CSize touchListPictureCellSize(const CResLoader& loader, const CXmlElem& picture,
                                           const Poker::scl::CSize& whole, const Poker::scl::CSize& cell,
                                           const CResizePolicy& cellRule)
{
    // Without scaling the pictures' cell size is already the layout size.
    if (!loader.needsScaling())
        return cell;
    // A picture rescaled by its rule, or a size variant chosen for the layout, is laid out already.
    Poker::scl::CSize design(0, 0);
    // Example: the element gives 200x60 and the loaded picture is 200x60, so its 200x30 cell is
    // still unscaled and goes through the resizer. Had the picture come out at 300x90, its 300x45
    // cell would be returned as it is, since scaling it again would count the factor twice. An
    // element that yields no size also leaves the cell alone.
    if (!loader.imageElementSize(picture, design, CStringUtf8()) || design != whole)
        return cell;
    Poker::scl::CResizer resizer = loader.layoutResizer();
    resizer.setPolicy(cellRule);
    Poker::scl::CSize scaled = cell;
    resizer.scaleSize(scaled);
    return scaled;
}

// Without "items" nothing is emptied: "text" and the right block replace items of the same id and
// the others stay. A "left" block is not read for headers.
void readTouchListHeaderItems(const CTouchListReadContext& context,
                              Poker::scl::CTouchedListViewHeaderSubCell& target, const CXmlElem& header)
{
    if (const CXmlElem items = header.findChild("items"))
    {
        readItemList(context, target, items);
        return;
    }
    if (const CXmlElem text = header.findChild("text"))
        readTouchListItem(context, target, text, "text");
    if (const CXmlElem right = header.findChild("right"))
        readFixedItems(context, target, right, kRightItems);
}

}  // namespace Poker::gui
