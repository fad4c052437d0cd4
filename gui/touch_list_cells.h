#pragma once

#include "base/string_utf8.h"
#include "base/xml/xml_elem.h"
#include "scl/font_description.h"

namespace Poker::scl
{
class CResizePolicy;
struct CSize;
class IWindow;
class ITouchedListView;
struct CTouchedListViewSubCell;
struct CTouchedListViewHeaderSubCell;
}  // namespace Poker::scl

namespace Poker::gui
{

class CResLoader;

// What the readers of a touch list's cell templates need: the description reader, the window
// that owns the list (its texts localise the items), the list and the font items take when they
// have none of their own (the list's font).
struct CTouchListReadContext
{
    const CResLoader& loader;
    Poker::scl::IWindow* form;
    Poker::scl::ITouchedListView& list;
    Poker::scl::CFontDescription font;
};

// Reads one "cell" node into the list's row template of the same "id" (the first template when
// it has none): selected-text colour, size ("pos", then a loadable "bg"/"imgm"), rules, the
// background block, the control centre and the items ("items", else "left" and "right"); the
// template is then finished for drawing. A null node raises EXmlNullNode, a cell without "bg"
// EElementNotFound and a colour child without "color" EAttributeNotFound; what was read before
// stays in the template.
void readTouchListCell(const CTouchListReadContext& context, const zad::base::xml::CXmlElem& cell);

// Reads one item node and adds it to the template: an empty id takes the node's own "id" (which
// must then exist), an item of an id already there replaces it in place.
void readTouchListItem(const CTouchListReadContext& context, Poker::scl::CTouchedListViewSubCell& target,
                       const zad::base::xml::CXmlElem& item, const zad::base::CStringUtf8& id);
void readTouchListItem(const CTouchListReadContext& context, Poker::scl::CTouchedListViewHeaderSubCell& target,
                       const zad::base::xml::CXmlElem& item, const zad::base::CStringUtf8& id);

// The size of a cell as its background pictures give it (`cell`, their cell size), laid out like
// the rest of the window: while a window is built at another size than its design, a picture
// whose rule does not rescale it keeps its file's size, so a cell of a picture still at the size
// its element gives (`whole`, the whole picture) is scaled by the cell's rule as the cell's "pos"
// and its items are. `picture` is the "img" element read.
Poker::scl::CSize touchListPictureCellSize(const CResLoader& loader, const zad::base::xml::CXmlElem& picture,
                                           const Poker::scl::CSize& whole, const Poker::scl::CSize& cell,
                                           const Poker::scl::CResizePolicy& cellRule);

// The items of a "header-cell" node: "items" (the template's items emptied first), else "text"
// and then the "right" block.
void readTouchListHeaderItems(const CTouchListReadContext& context, Poker::scl::CTouchedListViewHeaderSubCell& target,
                              const zad::base::xml::CXmlElem& header);

}  // namespace Poker::gui
