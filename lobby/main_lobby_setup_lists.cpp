// The lobby's lists: the row label styles, the thirteen table and tournament lists with their
// header captions and row panels, and the table preview container.
#include "lobby/main_lobby.h"

#include <iterator>

#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "lobby/main_lobby_binding.h"
#include "scl/window.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

enum class ListBinding
{
    Plain,        // the node must be there: without it the set-up ends
    Optional,     // without the node the list loses its window
    PresentOnly,  // without the node the list keeps what it has
};

enum class RowPanel
{
    None,
    Tables,
    Tournaments,
};

}  // namespace

void CMainLobby::setupLobbyLists()
{
    const CLobbyBinder bind(*this);
    Poker::gui::CResLoader& loader = bind.loader();

    // The row label styles. A tournament label without a picture of its own is drawn like the
    // table label, font and position included.
    if (bind.hasNode("/table-label"))
    {
        const CStringUtf8 path = bind.path("/table-label");
        loader.loadImage(path, m_tableLabelStyle.image, "img");
        readLobbyColor("table-label/img", "base-color", m_tableLabelStyle.baseColor);
        loader.loadFont(path, m_tableLabelStyle.font, "font");
        loader.loadPosition(path, m_tableLabelStyle.position, "pos");
    }
    if (bind.hasNode("/tournament-label") &&
        loader.loadImage(bind.path("/tournament-label"), m_tournamentLabelStyle.image, "img"))
    {
        const CStringUtf8 path = bind.path("/tournament-label");
        readLobbyColor("tournament-label/img", "base-color", m_tournamentLabelStyle.baseColor);
        loader.loadFont(path, m_tournamentLabelStyle.font, "font");
        loader.loadPosition(path, m_tournamentLabelStyle.position, "pos");
    }
    else
    {
        m_tournamentLabelStyle = m_tableLabelStyle;
    }

    // The row panels are made again for the lists of this skin.
    destroyPanel(m_tablesListBuiltInPanel);
    destroyPanel(m_tournamentsListBuiltInPanel);

    const struct
    {
        const char* node;
        std::int32_t id;
        std::uint32_t flags;
        ListBinding binding;
        Poker::scl::CGrid* grid;
        const char* headerKeys;
        RowPanel rowPanel;
    } lists[] = {
        {"/game-tables-grid", 10933, kLobbyShown, ListBinding::Plain, &m_gridGameTables,
         "dlg.mainlobby.game-tables-grid.hdr.", RowPanel::Tables},
        {"/game-tables-chinese-grid", 10934, kLobbyShown, ListBinding::Plain, &m_gridChineseTables,
         "dlg.mainlobby.game-tables-chinese-grid.hdr.", RowPanel::Tables},
        // The open-face list shows the Chinese list's columns under the same captions.
        {"/game-tables-chinese-openface-grid", 10935, kLobbyShown, ListBinding::Plain, &m_gridOpenFaceTables,
         "dlg.mainlobby.game-tables-chinese-grid.hdr.", RowPanel::Tables},
        {"/game-table-info-grid", 10936, kLobbyHidden, ListBinding::Optional, &m_gridTableInfo,
         "dlg.mainlobby.game-table-info-grid.hdr.", RowPanel::None},
        {"/game-tables-all-grid", 10989, kLobbyShown, ListBinding::Optional, &m_gridAllTables,
         "dlg.mainlobby.game-tables-grid.hdr.", RowPanel::Tables},
        {"/game-tables-mixed-grid", 10990, kLobbyShown, ListBinding::Optional, &m_gridMixedTables,
         "dlg.mainlobby.game-tables-grid.hdr.", RowPanel::Tables},
        // The fast-fold list, where a skin places it, shows the cash list's columns.
        {"/game-tables-rapid-grid", 10993, kLobbyShown, ListBinding::Optional, &m_gridTablesExtra,
         "dlg.mainlobby.game-tables-grid.hdr.", RowPanel::Tables},
        {"/game-tables-rummy-grid", 10992, kLobbyShown, ListBinding::PresentOnly, &m_gridRummyTables,
         "dlg.mainlobby.game-tables-rummy-grid.hdr.", RowPanel::None},
        {"/tournaments-grid", 10937, kLobbyHidden, ListBinding::Plain, &m_gridTournaments,
         "dlg.mainlobby.tournaments-grid.hdr.", RowPanel::Tournaments},
        {"/sitandgo-grid", 10939, kLobbyShown, ListBinding::Plain, &m_gridSitAndGo,
         "dlg.mainlobby.sitandgo-grid.hdr.", RowPanel::Tournaments},
        {"/luckyhand-grid", 10995, kLobbyHidden, ListBinding::Optional, &m_gridLuckyHand,
         "dlg.mainlobby.luckyhand-grid.hdr.", RowPanel::Tournaments},
        {"/spin-and-go-grid", 10940, kLobbyHidden, ListBinding::Plain, &m_gridSpinAndGo,
         "dlg.mainlobby.spin-and-go-grid.hdr.", RowPanel::None},
        {"/my-tournaments-grid", 10954, kLobbyHidden, ListBinding::Plain, &m_gridMyTournaments,
         "dlg.mainlobby.tournaments-grid.hdr.", RowPanel::None},
    };
    const auto bindList = [&](const auto& list)
    {
        if (list.binding == ListBinding::Optional && !bind.hasControlNode(list.node, list.grid))
            return;
        if (list.binding == ListBinding::PresentOnly && !bind.hasNode(list.node))
            return;
        loader.applyListProperties(bind.form(), list.id, bind.path(list.node), list.flags, *list.grid);
        localizeGridCaptions(list.headerKeys, *list.grid);
        if (list.rowPanel == RowPanel::Tables)
            setupControlColumn(*list.grid,
                               [this](Poker::scl::CGrid& grid) { ensureTablesListBuiltInPanel(grid); });
        else if (list.rowPanel == RowPanel::Tournaments)
            setupControlColumn(*list.grid,
                               [this](Poker::scl::CGrid& grid) { ensureTournamentsListBuiltInPanel(grid); });
        if (list.grid == &m_gridTableInfo)
            applyAutoAdjustTag("/game-table-info-grid", m_gridTableInfo);
    };
    // The preview container's slot comes right after the table information list.
    constexpr std::size_t kBeforeContainer = 4;
    for (std::size_t i = 0; i < kBeforeContainer; ++i) bindList(lists[i]);
    destroyPanel(m_tablePreviewContainer);
    if (bind.hasNode("/game-table-preview-container-panel"))
    {
        m_tablePreviewContainer = createPanel(
            bind.form(), [this] { return makeTablePreviewContainer(); }, false, true);
        if (m_tablePreviewContainer != nullptr && m_tablePreviewContainer->panelWindow() != nullptr)
            applyAutoAdjustTag("/game-table-preview-container-panel",
                               *m_tablePreviewContainer->panelWindow());
    }
    for (std::size_t i = kBeforeContainer; i < std::size(lists); ++i) bindList(lists[i]);
}

}  // namespace Poker::forms
