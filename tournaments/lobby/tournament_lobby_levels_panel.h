#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "scl/static.h"
#include "tournaments/lobby/prize_level_rows.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The levels tab of the tournament lobby: the tournament's blind levels (list 12001) with the
// current level in the skin's "/lst_level/activated-item" colour (the list then allows no
// selection), an optional prize list (12002) with its caption and information label, and the
// hosted structure panel, which stays where the framework puts it. The tabbed panel creates it
// with its node followed by "/levels_panel". Kind 0 builds the Qt Widgets tab, kind 1 the Qt
// Quick one, any other kind null. GUI thread.
class ITournamentLobbyLevelsPanel : public Poker::scl::IGridEvents
{
public:
    static constexpr std::int32_t kLevelListId = 12001;
    static constexpr std::int32_t kPrizeListId = 12002;
    static constexpr std::int32_t kRulesConfiguration = 13;
    static constexpr std::int32_t kTournamentChanged = 32;
    static constexpr std::int32_t kLevelChanged = 39;
    static constexpr std::int32_t kPrizeDistribution = 55;
    // The level count comes from the server's configuration: no more rows than this are listed.
    static constexpr std::uint32_t kMaxLevelRows = 1000;

    static ITournamentLobbyLevelsPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       std::uint32_t tournamentId,
                                                       const zad::base::CStringUtf8& nodeName);

    ITournamentLobbyLevelsPanel(std::uint32_t id, const zad::base::CStringUtf8& node);
    ~ITournamentLobbyLevelsPanel() override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // The node given at creation, else "/tournamentlevelspanel" ("_xphone" on phones).
    zad::base::CStringUtf8 levelsNodeName() const;
    void refreshLevels();
    void refreshPrizes();
    void updateStructureInfoPanel(bool updateSizes);
    void destroyInfoPanels();

    // Poker::scl::IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    // Prize rows name the room's tickets: they are not drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    std::vector<CTournamentLevelRow> levels;
    std::vector<Poker::CTournamentPrizeDistribution> prizes;
    std::unique_ptr<Poker::scl::IStatic> levelsCaption;
    Poker::scl::CGrid levelList{this};
    std::unique_ptr<Poker::scl::IStatic> prizeCaption;
    std::unique_ptr<Poker::scl::IStatic> prizeInfoLabel;
    Poker::scl::CGrid prizeList{this};
    Poker::gui::IPokerPanel* structurePanel = nullptr;
    std::uint32_t activatedColor = 0;
    // The level count the configuration gave at the last refresh, when it was above the cap.
    std::uint32_t cappedLevelCount = 0;

protected:
    void setupLevelsControls();
    void handleLevelsNotification(const Poker::cdm::CNotification& notification);
    void releaseLists();
};

// The tab on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyLevelsPanelImpl : public B, public ITournamentLobbyLevelsPanel
{
public:
    CTournamentLobbyLevelsPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    std::uint32_t id, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbyLevelsPanel(id, node)
    {
        levelsCaption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        prizeCaption.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        prizeInfoLabel.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
    }
    // The lists' windows ask this tab for rows while they go: they go while the tab is whole.
    ~CTournamentLobbyLevelsPanelImpl() override { releaseLists(); }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return levelsNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return levelsNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        refreshLevels();
        refreshPrizes();
    }
    void setupControls() override
    {
        B::setupControls();
        setupLevelsControls();
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITournamentLobbyLevelsPanel::onClose", [&] { destroyInfoPanels(); });
        B::onClose(result);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbyLevelsPanel::handleNotification",
                               [&] { handleLevelsNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
