/*
 * Runs the prizes tab: a grid of prize levels, a label that can stand in for it, and two hosted
 * information panels. The grid pulls its rows through the event methods from the prizes vector,
 * which loadPrizeList() refills and sortRows() reorders in place. Notifications for this
 * tournament drive the updates: a tournament change rebuilds the hosted panels, a prize
 * distribution reloads the list.
 */
#include "tournaments/lobby/tournament_lobby_prizes_panel.h"

#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "protocol/records/tournament_info_ex.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/prize_distribution_comparator.h"
#include "tournaments/lobby/prize_level_rows.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

// Refills the rows, then shows either the list or the explanatory label. It works only on what it
// is passed; the list and the label may each be missing or have no window yet.
void loadPrizeList(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId,
                   std::vector<Poker::CTournamentPrizeDistribution>& rows, Poker::scl::CGrid& list,
                   Poker::scl::IStatic* infoLabel)
{
    Poker::cdm::CClientDataModel* model = tab.sink().dataModel();
    // Cleared before the model is checked, so without a model the list ends up empty instead of
    // keeping old prizes.
    rows.clear();
    if (model != nullptr)
        rows = loadPrizeRows(*model, tournamentId);
    // The new rows arrive in the loader's order, so the grid has to apply its current sort again.
    if (list.isValid())
        list.resort();
    const Poker::CTournamentInfoEx record =
        model != nullptr ? model->tournaments().getTournamentInfo(tournamentId) : Poker::CTournamentInfoEx();
    const std::int32_t sharing = record.m_playingTimeoutPrizeType;
    // Both conditions are needed: a limit of 60 with 'S' selects the label, while a limit of 0
    // with 'S' keeps the list.
    const bool timed = record.m_playingTimeLimit > 0 && (sharing == 'E' || sharing == 'S');
    // The cast of a null pointer gives null, so a missing label and one that is not a window are
    // handled alike.
    auto* label = dynamic_cast<Poker::scl::IWindow*>(infoLabel);
    const bool hasLabel = label != nullptr && label->isValid();
    // Without a usable label the code falls through and shows the list, so the tab is not left
    // blank.
    if (timed && hasLabel)
    {
        if (list.isValid())
            list.setVisible(false);
        // Only 'E' and 'S' get this far, so the second text always means 'S'.
        label->setText(tab.getString(sharing == 'E'
                                         ? "dlg.tournament-lobby.lbl-equal-prizes-distribution-info"
                                         : "dlg.tournament-lobby.lbl-stack-based-prizes-distribution-info"));
        label->setVisible(true);
        return;
    }
    // Reverses the label branch, since an earlier call may have hidden the list.
    if (list.isValid())
        list.setVisible(true);
    if (hasLabel)
    {
        label->setVisible(false);
        label->setText(CStringUtf8());
    }
}

ITournamentLobbyPrizesPanel* ITournamentLobbyPrizesPanel::createInstance(std::int32_t kind,
                                                                         Poker::cdm::CClientDataModel* model,
                                                                         Poker::cc::INotificationFeed* pump,
                                                                         std::uint32_t tournamentId,
                                                                         const CStringUtf8& nodeName)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyPrizesPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump,
                                                                                      tournamentId, nodeName);
        case 1:
            return new CTournamentLobbyPrizesPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump,
                                                                                     tournamentId, nodeName);
        default:
            return nullptr;
    }
}

ITournamentLobbyPrizesPanel::ITournamentLobbyPrizesPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyPrizesPanel::~ITournamentLobbyPrizesPanel() = default;

// The grid's callbacks read the prizes vector, so its window must be destroyed while that vector
// still exists.
void ITournamentLobbyPrizesPanel::releaseList()
{
    if (prizeList.isValid())
        prizeList.destroyWindow();
}

// A node name given at construction wins; the idiom picks a default only when that name is empty.
// The control nodes are appended to the result, as in
// "/tournamentprizespanel/lst_prize_distribution".
CStringUtf8 ITournamentLobbyPrizesPanel::prizesNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentprizespanel_xphone")
                                     : CStringUtf8("/tournamentprizespanel");
}

void ITournamentLobbyPrizesPanel::setupPrizesControls()
{
    updatePrizePoolInfoPanel(false);
    updateEntriesInfoPanel(false);
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* form = &window();
    const CStringUtf8 node = prizesNodeName();
    // A label without a node in the skin is not set up here. loadPrizeList() checks the window for
    // that reason before it relies on the label.
    auto label = [&](std::unique_ptr<Poker::scl::IStatic>& control, const char* name, const CStringUtf8& text)
    {
        auto* asWindow = dynamic_cast<Poker::scl::IWindow*>(control.get());
        if (asWindow == nullptr || !dialog().controlHasSkinNode(name, asWindow))
            return;
        // A separate pointer is handed over, so the call cannot replace the one the unique_ptr
        // owns.
        Poker::scl::IStatic* shown = control.get();
        loader.setupStatic(form, -1, node + name, 0, text, shown);
    };
    label(captionLabel, "/lblcapprize",
          dialog().getString("dlg.tournament-lobby.prize-distribution.lbl-prize"));
    // Starts empty because loadPrizeList() chooses the text from the record.
    label(infoLabel, "/lblprizedistributioninfo", CStringUtf8());
    loader.applyListProperties(form, kPrizeListId, node + "/lst_prize_distribution", 0, prizeList);
    dialog().localizeGridCaptions("dlg.tournament-lobby.lst-prize-distribution.hdr.", prizeList);
    prizeList.setSortColumn("place", true);
}

void ITournamentLobbyPrizesPanel::refreshPrizes()
{
    loadPrizeList(dialog(), tournamentId, prizes, prizeList, infoLabel.get());
}

// Notifications about other tournaments are dropped first, so neither branch needs to check the
// id.
void ITournamentLobbyPrizesPanel::handlePrizesNotification(const Poker::cdm::CNotification& notification)
{
    if (notification.objectId() != tournamentId)
        return;
    if (notification.type() == kTournamentChanged)
    {
        updatePrizePoolInfoPanel(true);
        updateEntriesInfoPanel(true);
    }
    else if (notification.type() == kPrizeDistribution)
    {
        refreshPrizes();
    }
}

// Takes the member by reference for two reasons: the rebuild can replace the pointer, and its
// address tells which maker to use. Passing a local copy of prizePoolPanel would select the
// entries maker.
void ITournamentLobbyPrizesPanel::updateHostedPanel(Poker::gui::IPokerPanel*& panel, const char* name,
                                                    const char* positionName, bool updateSizes)
{
    const InfoPanelMaker make = &panel == &prizePoolPanel ? prizePoolInfoPanelMaker(dialog(), tournamentId)
                                                          : entriesInfoPanelMaker(dialog(), tournamentId);
    rebuildInfoPanel(dialog(), window(), static_cast<std::int32_t>(window().kind()), tournamentId, panel,
                     name, make, updateSizes);
    // The rebuild can leave no panel, and then there is nothing to place or show.
    if (panel == nullptr)
        return;
    // Placed before it is shown, so the panel does not appear at a wrong position first.
    moveInfoPanelToSkinPosition(positionName, panel);
    showInfoPanel(panel);
}

void ITournamentLobbyPrizesPanel::updatePrizePoolInfoPanel(bool updateSizes)
{
    updateHostedPanel(prizePoolPanel, "/prize-pool-info-panel", "prize-pool-info-panel-pos", updateSizes);
}

void ITournamentLobbyPrizesPanel::updateEntriesInfoPanel(bool updateSizes)
{
    updateHostedPanel(entriesPanel, "/entries-info-panel", "entries-info-panel-pos", updateSizes);
}

void ITournamentLobbyPrizesPanel::moveInfoPanelToSkinPosition(const char* positionName,
                                                              Poker::gui::IPokerPanel* panel)
{
    // The position node depends on the panel's current state, so it is worked out anew after each
    // rebuild.
    const CStringUtf8 node =
        statePositionNode(dialog().getResLoader(), prizesNodeName(), positionName, hostedPanelState(panel));
    moveInfoPanelTo(dialog(), window(), node, panel);
}

// Iterates over the addresses of the members so that the null assignment reaches them. After that
// a repeated call finds null and destroys nothing twice.
void ITournamentLobbyPrizesPanel::destroyInfoPanels()
{
    for (Poker::gui::IPokerPanel** panel : {&prizePoolPanel, &entriesPanel})
    {
        if (*panel != nullptr)
            dialog().destroyPanel(*panel);
        *panel = nullptr;
    }
}

std::int32_t ITournamentLobbyPrizesPanel::getRowCount(Poker::scl::CGrid& grid)
{
    return &grid == &prizeList ? static_cast<std::int32_t>(prizes.size()) : 0;
}

// The row indexes prizes in its current sort order. With three prizes, rows 0 to 2 give text,
// while -1 and 3 give an empty string, as does a missing model.
CStringUtf8 ITournamentLobbyPrizesPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                     const CStringUtf8& column)
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (&grid != &prizeList || model == nullptr || row < 0 || static_cast<std::size_t>(row) >= prizes.size())
        return CStringUtf8();
    return prizeCellText(prizes[static_cast<std::size_t>(row)], column, *model, tournamentId, dialog());
}

// Cells of the prize list are drawn as plain text, so markup characters in a prize are shown
// literally.
bool ITournamentLobbyPrizesPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    return &grid != &prizeList;
}

bool ITournamentLobbyPrizesPanel::isSortEnabled(Poker::scl::CGrid&)
{
    return true;
}

// Reorders the vector itself, so a row index or a reference to an element kept from before the
// sort may mean another prize afterwards.
void ITournamentLobbyPrizesPanel::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    if (&grid == &prizeList)
        sortPrizeRows(prizes, column, ascending);
}

}  // namespace Poker::forms
