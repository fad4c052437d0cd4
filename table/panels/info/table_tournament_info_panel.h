#pragma once

#include <cstdint>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "datamodel/player_tournament_summary.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/image.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"
#include "services/queued_notification_sink.h"
#include "table/panels/info/info_rows.h"

namespace Poker
{
class CMessage;
}

namespace Poker::forms
{

class IInfoPanelOwner;

// The state of the tournament a table belongs to as label and value rows: the table and game, the
// players, the stacks, the player's place, the paid places and the prize pool, the level with its
// stakes, the time to the next level and break, and the rebuy and add-on timers, counts and
// prices where the tournament has them. The rows are rebuilt after every notification; a one
// second timer refreshes the cells, so the clocks count down between rebuilds. The prize
// distribution is asked for when the panel starts and again whenever the tournament changes; a
// click on the prize picture opens the tournament lobby on its prizes tab. Its skin is the table
// skin of its table. GUI thread.
class ITableTournamentInfoPanel : public Poker::scl::ITouchedListViewEvents, public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kTimerId = 9253;
    static constexpr std::int32_t kTimerMs = 1000;
    static constexpr std::int32_t kPrizesTab = 19003;

    // The owner's kind 0 makes the Qt Widgets panel, 1 the Qt Quick one; null for any other.
    static ITableTournamentInfoPanel* createInstance(IInfoPanelOwner* owner);

    explicit ITableTournamentInfoPanel(IInfoPanelOwner* owner);
    ~ITableTournamentInfoPanel() override;

    void rebuildRows();
    std::vector<zad::base::CStringUtf8> rowKeys() const;
    Poker::scl::CTouchedListViewCellData cellOf(std::int32_t row);
    // A TournamentPrizeDistributionResponse: keeps the rows that carry a prize. A
    // "distributionTable" of another holder type throws zad::base::ELogicError and keeps nothing.
    void onPrizeDistributionReply(const Poker::CMessage& reply);
    void requestPrizes();
    const std::vector<Poker::CTournamentPrizeDistribution>& prizeDistribution() const
    {
        return m_prizeDistribution;
    }

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    // Inside the prize picture of the row template: the tournament lobby on its prizes tab; the
    // selection is cleared in every case.
    void onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                     const Poker::scl::CPoint& point) override;
    void onClick(Poker::scl::IButton* button) override;

    zad::base::CStringUtf8 skinNode();
    Poker::scl::ITouchedListView* list() const { return m_controls.list.get(); }
    Poker::scl::IStatic* textBackground() const { return m_controls.textBg.get(); }
    Poker::scl::IButton* closeButton() const { return m_controls.closeButton.get(); }
    const Poker::scl::CImage& prizePoolImage() const { return m_prizePoolImage; }
    Poker::gui::CResLoader* tableResLoader() const;
    CStringBundleHolder* tableSkinStrings() const;
    std::uint32_t tournamentId() const;

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    virtual void* requesterId() = 0;
    void setupInfoControls(Poker::scl::IStatic* caption);
    void onRefreshTimer();
    void handleInfoNotification(const Poker::cdm::CNotification& notification);
    bool handlePress(const Poker::scl::CPoint& point);

    IInfoPanelOwner* m_owner;
    Poker::CTableInfo m_tableInfo;
    Poker::CTournamentInfoEx m_tournamentInfo;
    Poker::cdm::CTournamentStateBlock m_levelState;
    Poker::cdm::CPlayerTournamentStatus m_entryTimers;
    Poker::cdm::CPlayerTournamentSummary m_playerStatus;
    std::vector<Poker::CTournamentPrizeDistribution> m_prizeDistribution;
    std::int64_t m_elapsedSeconds = 0;
    Poker::scl::CImage m_prizePoolImage;
    CInfoPanelControls m_controls;
    std::vector<CInfoRow> m_rows;

private:
    zad::base::CStringUtf8 text(const char* key);
    bool has(const char* key);
    zad::base::CStringUtf8 stack(std::int64_t value);
    bool onBreak() const;
    bool chinese() const;
    bool anteOnly() const;
    zad::base::CStringUtf8 timeLeftText(std::int32_t seconds);
    void openPrizesTab();
};

// The panel on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTableTournamentInfoPanelImpl : public B, public ITableTournamentInfoPanel
{
public:
    CTableTournamentInfoPanelImpl(IInfoPanelOwner* owner, Poker::cdm::CClientDataModel* model,
                                  Poker::cc::INotificationFeed* feed, Poker::gui::CPokerDialogsHolder* holder)
        : B(model, feed, holder, true), ITableTournamentInfoPanel(owner)
    {
        m_controls.create(B::kind(), this, this);
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CTableTournamentInfoPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "table_tournament_info_panel"; }
    zad::base::CStringUtf8 getCaptionText() const override
    {
        return this->getString("dlg.table-tournament-info-panel.caption");
    }
    Poker::gui::CResLoader& getResLoader() override
    {
        Poker::gui::CResLoader* loader = tableResLoader();
        return loader != nullptr ? *loader : B::getResLoader();
    }
    CStringBundleHolder& getSkinStrings() const override
    {
        CStringBundleHolder* strings = tableSkinStrings();
        return strings != nullptr ? *strings : B::getSkinStrings();
    }
    void setupControls() override
    {
        B::setupControls();
        setupInfoControls(B::m_captionStatic);
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITableTournamentInfoPanel::initDialog", [&] { requestPrizes(); });
        this->setTimer(kTimerId, kTimerMs, true);
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kTimerId)
            zad::base::callGuarded("ITableTournamentInfoPanel::onTimer", [&] { onRefreshTimer(); });
        B::onTimer(timer);
    }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITableTournamentInfoPanel::updateCaption",
                               [&]
                               {
                                   rebuildRows();
                                   m_controls.refreshList();
                               });
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        if (!handlePress(point))
            B::onMouseDown(point, left, right);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        if (this->isValid())
            zad::base::callGuarded("ITableTournamentInfoPanel::dispatchNotification",
                                   [&] { handleInfoNotification(notification); });
        B::dispatchNotification(notification);
    }
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
    void* requesterId() override { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
};

}  // namespace Poker::forms
