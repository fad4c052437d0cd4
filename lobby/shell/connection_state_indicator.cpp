/*
 * Configures a connection-quality label from the skin and later picks the picture row that matches
 * a reported level. The set-up insists on the row count that the level calculation relies on.
 */
#include "lobby/shell/connection_state_indicator.h"

#include "base/exception.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "scl/static.h"
#include "scl/window.h"

namespace Poker::forms
{

bool setupConnectionStateIndicator(Poker::gui::IPokerDialog& dialog, const zad::base::CStringUtf8& node,
                                   Poker::scl::IStatic& indicator)
{
    const zad::base::CStringUtf8 path = node + "/st_connection_state";
    Poker::gui::CResLoader& loader = dialog.getResLoader();
    if (!loader.hasNode(path))
        return false;
    const zad::base::CStringUtf8 key("dlg.mainlobby.lblconnection");
    // A missing string leaves the label without text and does not stop the set-up.
    const zad::base::CStringUtf8 text = dialog.hasString(key) ? dialog.getString(key) : zad::base::CStringUtf8();
    auto* form = dynamic_cast<Poker::scl::IWindow*>(&dialog);
    loader.applyStaticProperties(form, -1, path, 0, text, indicator);
    // The rows can be counted only once the skin has been applied, so the indicator is already
    // configured when this throws.
    if (indicator.images().rows() != kConnectionStateRows)
        throw zad::base::xml::EXmlException("Node " + path + " must contain 5-rows Image Matrix!");
    return true;
}

void showConnectionLevel(Poker::scl::IStatic& indicator, std::uint32_t level)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&indicator);
    if (window == nullptr || !window->isValid())
        return;
    const std::uint32_t worst = kConnectionStateRows - 1;
    // Level 1 gives row 3 and level 4 gives row 0. The comparison comes before the subtraction
    // because both values are unsigned: 4 - 7 would wrap to a huge number.
    const std::int32_t row = level >= worst ? 0 : static_cast<std::int32_t>(worst - level);
    indicator.setImage(0, row);
}

}  // namespace Poker::forms
