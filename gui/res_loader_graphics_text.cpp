#include "gui/res_loader.h"

#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/position.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

bool CResLoader::applyGraphicsText(const CStringUtf8& path, const CStringUtf8& text,
                                   Poker::scl::CGraphicsText& graphicsText) const
{
    const CXmlElem element = findNode(path);
    Poker::scl::CPosition position;
    const bool found = loadPosition(path, position);
    if (found)
    {
        // A drawn text is placed by its anchor point, not by the box around it.
        anchorPointOfBox(position);
        graphicsText.setPosition(position);
        Poker::scl::CFontDescription font;
        if (loadFont(path, font))
            graphicsText.setFont(font);
    }
    // A drawn text is no window: the switch is its own text settings'.
    if (element.hasAttribute("capitalize"))
        graphicsText.setUpperCase(element.attribute("capitalize").value() == CStringUtf8("true"));
    graphicsText.setText(text);
    return found;
}

}  // namespace Poker::gui
