// Small routines the lobby's set-up repeats: the lists' control column, colour attributes,
// tabs a skin may leave out and fixed layout entries.
#include "lobby/main_lobby.h"

#include <utility>

#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "lobby/main_lobby_binding.h"
#include "scl/qt_custom_header_view.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// Gives a list its row panels only if it has a "control" column; without one, neither the header
// nor the panel action is touched.
void CMainLobby::setupControlColumn(Poker::scl::CGrid& grid, std::function<void(Poker::scl::CGrid&)> panelAction)
{
    const std::function<void(Poker::scl::CGrid&)> action = std::move(panelAction);
    const std::int32_t column = grid.columnIndex("control");
    if (column < 0)
        return;
    // A stretched last section would widen the row panels' column past their own width.
    if (static_cast<std::size_t>(column) + 1 >= grid.columns().size())
    {
        // With five columns, only a control column at index 4 gets here (4 + 1 >= 5); at index 3
        // the header keeps its stretching.
        if (QHeaderView* header = grid.headerView())
            header->setStretchLastSection(false);
    }
    action(grid);
}

// Writes the colour only when it returns true, so after a missing node or an empty attribute the
// caller's value stands.
bool CMainLobby::readLobbyColor(const CStringUtf8& relativePath, const CStringUtf8& attribute, std::uint32_t& colour)
{
    Poker::gui::CResLoader& loader = getResLoader();
    // The slash is added here, so callers pass "table-label/img" without a leading one.
    const CStringUtf8 path = getSkinNodeName() + "/" + relativePath;
    if (!loader.hasNode(path))
        return false;
    CStringUtf8 text;
    if (!loader.tryGetAttribute(path, attribute, text) || text.empty())
        return false;
    colour = Poker::gui::parseSkinColor(text);
    return true;
}

// The button must already have a window object, valid or not, since it is used without a null
// check.
void CMainLobby::bindRemovableTab(std::int32_t id, const CStringUtf8& relativePath, const char* textKey,
                                  Poker::scl::IButton& button)
{
    const CLobbyBinder bind(*this);
    if (!bind.hasControlNode(relativePath, button.buttonWindow()))
        return;
    bind.loader().applyButtonProperties(bind.form(), id, bind.path(relativePath), kLobbyButton, CStringUtf8(), button,
                                        CStringUtf8(), true);
    button.buttonWindow()->setText(bind.text(textKey));
}

// A tab the skin left out has no valid window and so gets no entry in the layout.
void CMainLobby::appendFixedEntry(Poker::gui::CVLayoutItems& entries, Poker::scl::IButton& button)
{
    Poker::scl::IWindow* window = button.buttonWindow();
    if (window != nullptr && window->isValid())
        entries.emplace_back(window, false, true);
}

void CMainLobby::applyAutoAdjustTag(const CStringUtf8& relativePath, Poker::scl::IWindow& control)
{
    CStringUtf8 tag;
    // No slash is added here, so the path must begin with one, as "/edt_name_filter" does.
    if (!getResLoader().tryGetAttribute(getSkinNodeName() + relativePath, "auto-adjust", tag))
        tag = CStringUtf8();
    // Set even when empty, so a tag from an earlier skin does not outlast a reload.
    control.setTag(tag);
}

}  // namespace Poker::forms
