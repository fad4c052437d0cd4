/*
 * Creates a CWidgetBanner for the widget window kind and null for any other.
 */
#include "scl/banner.h"
#include "scl/control_impl.h"
#include "scl/web/widget_banner.h"

namespace Poker::scl
{

IBanner* IBanner::createInstance(std::int32_t kind)
{
    return kind == WindowKindWidgets ? new CWidgetBanner() : nullptr;
}

}  // namespace Poker::scl
