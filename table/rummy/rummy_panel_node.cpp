/*
 * Joins the parts of a rummy panel's skin node name; the loader is asked only about the vertical
 * variant, so the returned node itself may be absent from the skin.
 */
#include "table/rummy/rummy_panel_node.h"

#include "gui/res_loader.h"

namespace Poker::forms
{

zad::base::CStringUtf8 rummyPanelNode(const Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& prefix,
                                      const char* base, std::int32_t orientation, bool phone)
{
    if (!prefix.empty())
        return prefix + base;
    const zad::base::CStringUtf8 phoneSuffix(phone ? "_xphone" : "");
    zad::base::CStringUtf8 node(base);
    if (orientation == 1 && loader.hasNode(node + "_vertical" + phoneSuffix))
        node += "_vertical";
    return node + phoneSuffix;
}

}  // namespace Poker::forms
