/*
 * Keeps the rows of the level and prize lists in two vectors and serves them to the grids through
 * the IGridEvents callbacks. initDialog and the notifications reload the vectors, and sorting
 * reorders them in place, so a grid row is a position in the current order and not a level number.
 * Both grids report to the same object and are told apart by address. The hosted structure panel
 * is rebuilt when the tournament changes and is destroyed through dialog() on close.
 */
#include "tournaments/lobby/tournament_lobby_levels_panel.h"

#include <algorithm>
#include <string>

#include <QAbstractItemView>

#include "app/ui_idiom.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/tournament_info_ex.h"
#include "services/notification_sink.h"
#include "tournaments/lobby/prize_distribution_comparator.h"
#include "tournaments/lobby/tournament_lobby_info_hosting.h"
#include "tournaments/lobby/tournament_lobby_prizes_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_levelsPanelLogger("GUI.TournamentLobbyLevels");

}  // namespace

ITournamentLobbyLevelsPanel* ITournamentLobbyLevelsPanel::createInstance(std::int32_t kind,
                                                                         Poker::cdm::CClientDataModel* model,
                                                                         Poker::cc::INotificationFeed* pump,
                                                                         std::uint32_t tournamentId,
                                                                         const CStringUtf8& nodeName)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyLevelsPanelImpl<Poker::gui::CWidgetPokerPanel>(model, pump,
                                                                                      tournamentId, nodeName);
        case 1:
            return new CTournamentLobbyLevelsPanelImpl<Poker::gui::CQuickPokerPanel>(model, pump,
                                                                                     tournamentId, nodeName);
        default:
            return nullptr;
    }
}

ITournamentLobbyLevelsPanel::ITournamentLobbyLevelsPanel(std::uint32_t id, const CStringUtf8& node)
    : tournamentId(id), nodeName(node)
{
}

ITournamentLobbyLevelsPanel::~ITournamentLobbyLevelsPanel() = default;

// Called from the Impl's destructor and not from this class's own: the grid callbacks reach the
// pure virtual dialog(), which no longer has an implementation once the Impl part is gone.
void ITournamentLobbyLevelsPanel::releaseLists()
{
    for (Poker::scl::CGrid* list : {&levelList, &prizeList})
    {
        // The prize list is set up only when the skin has its node, so a list may have no window
        // to destroy.
        if (list->isValid())
            list->destroyWindow();
    }
}

// The result serves as skin node, dialog id and prefix of the control nodes in
// setupLevelsControls, so all three have to come from here to stay in step.
CStringUtf8 ITournamentLobbyLevelsPanel::levelsNodeName() const
{
    if (!nodeName.empty())
        return nodeName;
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentlevelspanel_xphone")
                                     : CStringUtf8("/tournamentlevelspanel");
}

void ITournamentLobbyLevelsPanel::setupLevelsControls()
{
    updateStructureInfoPanel(false);
    Poker::gui::CResLoader& loader = dialog().getResLoader();
    Poker::scl::IWindow* form = &window();
    const CStringUtf8 node = levelsNodeName();
    // Captions are optional: a null control or one without a skin node is skipped. The raw pointer
    // passed to setupStatic is a copy, and the unique_ptr keeps ownership.
    auto label = [&](std::unique_ptr<Poker::scl::IStatic>& control, const char* name, const CStringUtf8& text)
    {
        auto* asWindow = dynamic_cast<Poker::scl::IWindow*>(control.get());
        if (asWindow == nullptr || !dialog().controlHasSkinNode(name, asWindow))
            return;
        Poker::scl::IStatic* shown = control.get();
        loader.setupStatic(form, -1, node + name, 0, text, shown);
    };
    label(levelsCaption, "/lblcaplevels", dialog().getString("dlg.tournament-info.lbl-levels"));
    // Unlike the captions and the prize list, the level list is set up without asking whether the
    // skin has its node.
    loader.applyListProperties(form, kLevelListId, node + "/lst_level", 0, levelList);
    dialog().localizeGridCaptions("dlg.tournament-info.lst-level.hdr.", levelList);

    // 0 stands for no highlight colour. It is reset first so that a repeated setup does not keep
    // the colour of an earlier skin node, and the selection mode below depends on it.
    activatedColor = 0;
    const CStringUtf8 activated = node + "/lst_level/activated-item";
    if (loader.hasNode(activated))
    {
        const CStringUtf8 text = loader.getAttribute(activated, "color");
        if (!text.empty())
            activatedColor = Poker::gui::parseSkinColor(text);
    }
    // The highlighted row would be hidden under a selection.
    if (auto* view = qobject_cast<QAbstractItemView*>(levelList.widget()))
        view->setSelectionMode(activatedColor != 0 ? QAbstractItemView::NoSelection
                                                   : QAbstractItemView::SingleSelection);

    label(prizeCaption, "/lblcapprize", dialog().getString("dlg.tournament-info.lbl-prize"));
    // The label starts blank; refreshPrizes later hands it to loadPrizeList together with the
    // rows.
    label(prizeInfoLabel, "/lblprizedistributioninfo", CStringUtf8());
    // Without this node the prize list is never set up, though refreshPrizes still passes it to
    // loadPrizeList.
    if (dialog().controlHasSkinNode("/lst_prize_distribution", &prizeList))
    {
        loader.applyListProperties(form, kPrizeListId, node + "/lst_prize_distribution", 0, prizeList);
        dialog().localizeGridCaptions("dlg.tournament-info.lst-prize.hdr.", prizeList);
        prizeList.setSortColumn("place", true);
    }
}

void ITournamentLobbyLevelsPanel::refreshLevels()
{
    // Cleared before the model is looked up, so without a model the list ends up empty and does
    // not keep old levels.
    levels.clear();
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    if (model != nullptr)
    {
        const Poker::CLevelsConfig config = model->miniConfig().levelsConfig();
        const Poker::CTournamentInfoEx record = model->tournaments().getTournamentInfo(tournamentId);
        // The count depends on the tournament record as well as on the configuration, which is why
        // a change of either one leads back here.
        const std::uint32_t count = config.levelCount(record);
        cappedLevelCount = 0;
        // Exactly 1000 levels still count as complete. With 5000, cappedLevelCount becomes 5000, a
        // warning is logged and the first 1000 rows are listed.
        if (count > kMaxLevelRows)
        {
            cappedLevelCount = count;
            // The level is tested first so that the text is not built when warnings are switched
            // off.
            if (g_levelsPanelLogger.level() <= zad::base::logging::kLevelWarn)
            {
                const std::string text = "Tournament " + std::to_string(tournamentId) + " has " +
                                         std::to_string(count) + " levels; the list shows the first " +
                                         std::to_string(kMaxLevelRows);
                g_levelsPanelLogger.log(zad::base::logging::kLevelWarn, text.c_str());
            }
        }
        // Rows are added one at a time, so those pushed before an exception stay in the vector.
        zad::base::callGuarded("ITournamentLobbyLevelsPanel::refreshLevels",
                               [&]
                               {
                                   for (std::uint32_t i = 0; i < std::min(count, kMaxLevelRows); ++i)
                                   {
                                       // The row stores its level index i, because its position in
                                       // the vector stops telling the level once the list is
                                       // sorted.
                                       const Poker::LevelStakes stakes = config.levelStakes(i, record);
                                       levels.push_back(CTournamentLevelRow{stakes.smallBlind, stakes.ante,
                                                                            static_cast<std::int32_t>(i)});
                                   }
                               });
    }
    // The reload puts the rows back in level order, so the grid has to apply the user's sorting
    // again. Before setup there may be no window to do it for.
    if (levelList.isValid())
        levelList.resort();
}

void ITournamentLobbyLevelsPanel::refreshPrizes()
{
    loadPrizeList(dialog(), tournamentId, prizes, prizeList, prizeInfoLabel.get());
}

void ITournamentLobbyLevelsPanel::updateStructureInfoPanel(bool updateSizes)
{
    // structurePanel is the one record of the hosted panel: it is passed in for the rebuild, shown
    // right after and later destroyed by destroyInfoPanels.
    rebuildInfoPanel(dialog(), window(), static_cast<std::int32_t>(window().kind()), tournamentId,
                     structurePanel, "/structure-info-panel", structureInfoPanelMaker(dialog(), tournamentId),
                     updateSizes);
    showInfoPanel(structurePanel);
}

// Runs from onClose before the base class closes the dialog. Setting the pointer to null makes a
// second call do nothing.
void ITournamentLobbyLevelsPanel::destroyInfoPanels()
{
    if (structurePanel != nullptr)
        dialog().destroyPanel(structurePanel);
    structurePanel = nullptr;
}

// Runs before the base class gets the same notification. Tournament, level and prize messages
// count only for this tab's own tournament.
void ITournamentLobbyLevelsPanel::handleLevelsNotification(const Poker::cdm::CNotification& notification)
{
    const bool own = notification.objectId() == tournamentId;
    switch (notification.type())
    {
        case kTournamentChanged:
            if (own)
            {
                // A changed record can alter the structure as well as the number and stakes of the
                // levels, so both are renewed. Here the panel may also update sizes, which the
                // call during setup leaves out.
                updateStructureInfoPanel(true);
                refreshLevels();
            }
            break;
        case kLevelChanged:
            if (own)
                refreshLevels();
            break;
        case kPrizeDistribution:
            if (own)
                refreshPrizes();
            break;
        // The configuration applies to every tournament, so the object id is not compared.
        case kRulesConfiguration:
            refreshLevels();
            break;
        default:
            break;
    }
}

std::int32_t ITournamentLobbyLevelsPanel::getRowCount(Poker::scl::CGrid& grid)
{
    if (&grid == &levelList)
        return static_cast<std::int32_t>(levels.size());
    if (&grid == &prizeList)
        return static_cast<std::int32_t>(prizes.size());
    // A grid that is neither of the two lists has no rows.
    return 0;
}

CStringUtf8 ITournamentLobbyLevelsPanel::getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                                     const CStringUtf8& column)
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    // Negative rows are turned away before the cast, which would make a huge index out of -1.
    if (model == nullptr || row < 0)
        return CStringUtf8();
    const auto index = static_cast<std::size_t>(row);
    // The index is checked against the vector as it is now, because refreshLevels empties it
    // before the grid is told to sort again. A row past the end gets an empty text.
    if (&grid == &levelList && index < levels.size())
        return levelCellText(levels[index], column, *model, tournamentId);
    if (&grid == &prizeList && index < prizes.size())
        return prizeCellText(prizes[index], column, *model, tournamentId, dialog());
    return CStringUtf8();
}

bool ITournamentLobbyLevelsPanel::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8&)
{
    // Written as an exclusion: the level list, and any grid added later, is drawn as markup unless
    // it is named here.
    return &grid != &prizeList;
}

std::uint32_t ITournamentLobbyLevelsPanel::getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row,
                                                            std::int32_t, std::uint32_t defaultColor)
{
    Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
    // Prize rows and rows outside the vector keep the grid's own colour.
    if (&grid != &levelList || model == nullptr || row < 0 || static_cast<std::size_t>(row) >= levels.size())
        return defaultColor;
    // The whole row is passed, not its position, so the current level can still be found by its
    // stored index after sorting.
    return levelTextColour(levels[static_cast<std::size_t>(row)], *model, tournamentId, activatedColor,
                           defaultColor);
}

bool ITournamentLobbyLevelsPanel::isSortEnabled(Poker::scl::CGrid&)
{
    return true;
}

void ITournamentLobbyLevelsPanel::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    if (&grid == &levelList)
    {
        Poker::cdm::CClientDataModel* model = dialog().sink().dataModel();
        // Without a model the game type falls back to 0 and the rows are still sorted.
        const std::int32_t gameType =
            model != nullptr ? model->tournaments().getTournamentInfo(tournamentId).m_gameType : 0;
        // Sorting the vector itself is enough to change the display, since getCellText and
        // getCellTextColor read from it by position.
        sortLevelRows(levels, column, ascending, gameType);
    }
    else if (&grid == &prizeList)
    {
        sortPrizeRows(prizes, column, ascending);
    }
}

}  // namespace Poker::forms
