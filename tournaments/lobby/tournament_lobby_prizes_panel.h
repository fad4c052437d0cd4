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

// A tab's prize list: the tournament's paying rows re-sorted by the list's sort, and the
// information label in the list's place while a time-limited tournament shares its prizes
// equally ('E') or by stack ('S'). The list may be missing (a null or invalid grid): the rows
// still load. Shared by the prizes and levels tabs.
void loadPrizeList(Poker::gui::IPokerDialog& tab, std::uint32_t tournamentId,
                   std::vector<Poker::CTournamentPrizeDistribution>& rows, Poker::scl::CGrid& list,
                   Poker::scl::IStatic* infoLabel);

// The prizes tab of the tournament lobby: the prize distribution in a sortable list (12001) under
// a caption, the information label for time-limited tournaments, and the hosted entries and
// prize pool panels, placed by "*-pos" nodes (with the panel's state selector when the skin has
// that variant). The tabbed panel creates it with its node followed by "/prizes_panel". Kind 0
// builds the Qt Widgets tab, kind 1 the Qt Quick one, any other kind null. GUI thread.
class ITournamentLobbyPrizesPanel : public Poker::scl::IGridEvents
{
public:
    static constexpr std::int32_t kPrizeListId = 12001;
    static constexpr std::int32_t kTournamentChanged = 32;
    static constexpr std::int32_t kPrizeDistribution = 55;

    static ITournamentLobbyPrizesPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       std::uint32_t tournamentId,
                                                       const zad::base::CStringUtf8& nodeName);

    ITournamentLobbyPrizesPanel(std::uint32_t id, const zad::base::CStringUtf8& node);
    ~ITournamentLobbyPrizesPanel() override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual Poker::scl::IWindow& window() = 0;

    // The node given at creation, else "/tournamentprizespanel" ("_xphone" on phones).
    zad::base::CStringUtf8 prizesNodeName() const;
    void refreshPrizes();
    void updatePrizePoolInfoPanel(bool updateSizes);
    void updateEntriesInfoPanel(bool updateSizes);
    // The panel moved to "<node>/<positionName>", its state's variant first.
    void moveInfoPanelToSkinPosition(const char* positionName, Poker::gui::IPokerPanel* panel);
    void destroyInfoPanels();

    // Poker::scl::IGridEvents: the prize list only.
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    // Prize rows name the room's tickets: they are not drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    const std::uint32_t tournamentId;
    const zad::base::CStringUtf8 nodeName;
    std::vector<Poker::CTournamentPrizeDistribution> prizes;
    std::unique_ptr<Poker::scl::IStatic> captionLabel;
    std::unique_ptr<Poker::scl::IStatic> infoLabel;
    Poker::scl::CGrid prizeList{this};
    Poker::gui::IPokerPanel* prizePoolPanel = nullptr;
    Poker::gui::IPokerPanel* entriesPanel = nullptr;

protected:
    void setupPrizesControls();
    void handlePrizesNotification(const Poker::cdm::CNotification& notification);
    void releaseList();

private:
    void updateHostedPanel(Poker::gui::IPokerPanel*& panel, const char* name, const char* positionName,
                           bool updateSizes);
};

// The tab on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTournamentLobbyPrizesPanelImpl : public B, public ITournamentLobbyPrizesPanel
{
public:
    CTournamentLobbyPrizesPanelImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    std::uint32_t id, const zad::base::CStringUtf8& node)
        : B(model, pump, nullptr, true), ITournamentLobbyPrizesPanel(id, node)
    {
        captionLabel.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
        infoLabel.reset(Poker::scl::IStatic::createInstance(B::kind(), nullptr));
    }
    // The list's window asks this tab for rows while it goes: it goes while the tab is whole.
    ~CTournamentLobbyPrizesPanelImpl() override { releaseList(); }

    Poker::gui::IPokerDialog& dialog() override { return *this; }
    Poker::scl::IWindow& window() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return prizesNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override { return prizesNodeName(); }
    void initDialog() override
    {
        B::initDialog();
        refreshPrizes();
    }
    void setupControls() override
    {
        B::setupControls();
        setupPrizesControls();
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITournamentLobbyPrizesPanel::onClose", [&] { destroyInfoPanels(); });
        B::onClose(result);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        zad::base::callGuarded("ITournamentLobbyPrizesPanel::handleNotification",
                               [&] { handlePrizesNotification(notification); });
        B::dispatchNotification(notification);
    }
};

}  // namespace Poker::forms
