#pragma once

namespace Poker
{
class CTableInfo;
}

namespace Poker::forms
{

// The lobby's side panel that shows a live picture of the table selected in its lists: the
// lobby makes it through its panel makers (lobby_panel_factories.h) and tells it which table to
// show whenever it rebuilds the selected table's player list. GUI thread.
class ITablePreviewContainerPanel
{
public:
    virtual ~ITablePreviewContainerPanel() = default;
    // Shows the preview of that table.
    virtual void showTable(const Poker::CTableInfo& table) = 0;
    // Blanks and forgets the current table; with `hideAll` every preview still shown is hidden.
    virtual void hidePreview(bool hideAll) = 0;
};

}  // namespace Poker::forms
