#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog_bases.h"
#include "gui/res_loader.h"
#include "protocol/records/tbt_history_info_for_table.h"
#include "scl/static.h"
#include "scl/timer.h"
#include "scl/touched_list_view.h"
#include "services/queued_notification_sink.h"

namespace Poker
{
class CMessage;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class CGameDataHelperBase;
class CPokerDialogsHolder;
}  // namespace Poker::gui

namespace Poker::forms
{

// The score board of a time-based table: the table's name, blinds and ante, its insurance
// balance, the play time left and the results of the players still in the game, of those who left
// and of those who settled. The results come from the lobby's table history, asked for again when
// the players seated with cash change; the clock is recomputed every 500 ms. The table window
// toggles it and lends it its skin. GUI thread.
class ITbtScoreBoardPanel : public Poker::scl::ITouchedListViewEvents
{
public:
    static constexpr std::int32_t kTimerId = 2510;
    static constexpr std::int32_t kTimerMs = 500;
    static constexpr std::uint32_t kTimeBasedFlag = 0x200000;
    static constexpr std::uint32_t kAnonymousFlag = 0x40;

    // Kind 0 the Qt Widgets panel, 1 the Qt Quick one; null for any other. The helper, the
    // loader and the strings are the table window's and outlive the panel.
    static ITbtScoreBoardPanel* createInstance(std::int32_t kind, Poker::cdm::CClientDataModel* dataModel,
                                               Poker::cc::INotificationFeed* notificationPump,
                                               Poker::gui::CPokerDialogsHolder* tableWindow,
                                               Poker::gui::CGameDataHelperBase* gameDataHelper,
                                               Poker::gui::CResLoader* resLoader, CStringBundleHolder* skinStrings,
                                               std::int32_t layoutOrientation);

    ITbtScoreBoardPanel(Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::gui::CResLoader* resLoader,
                        CStringBundleHolder* skinStrings);
    ~ITbtScoreBoardPanel() override;

    // "/timebasedtablescoreboardpanel", "_vertical" in portrait when the skin has that node, then
    // "_chinese" at Chinese-poker tables and "_xphone" in the phone layout.
    zad::base::CStringUtf8 skinNode();

    // A TbtTablesHistory answer: the players split by how they left. An empty "tables" changes
    // nothing; a "tables" of another holder type throws zad::base::ELogicError.
    void onHistoryReply(const Poker::CMessage& reply);
    void requestHistory();
    // The players seated with cash in the drawn state; a change marks the history as stale.
    void updateSeatedPlayers();
    void updateTableTexts();
    void updateInsuranceValue();
    // The clock of the remaining-time static; stops timer 2510 at zero or on a bad resume stamp.
    void updateRemainingTime();
    void refreshLists();

    // The result of a player row: "won" or "lost" with the absolute amount. Saturates.
    zad::base::CStringUtf8 resultText(std::int64_t value);
    // The remaining-time text for s seconds left.
    static zad::base::CStringUtf8 remainingTimeText(std::int32_t seconds);
    // a - b, held within the 64-bit range.
    static std::int64_t saturatedDifference(std::int64_t a, std::int64_t b);

    std::int32_t getCellCount(Poker::scl::ITouchedListView* list) override;
    zad::base::CStringUtf8 getCellLayoutName(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell) override;
    void fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell, bool selected,
                  Poker::scl::CTouchedListViewCellData& data) override;
    // The row's cell as the list would show it: the row's layout prepared, then filled.
    Poker::scl::CTouchedListViewCellData cellOf(Poker::scl::ITouchedListView* list, std::int32_t row);

    Poker::gui::CResLoader* tableResLoader() const { return m_resLoader; }
    CStringBundleHolder* tableSkinStrings() const { return m_skinStrings; }
    Poker::scl::ITouchedListView* activeList() const { return m_activeList.get(); }
    Poker::scl::ITouchedListView* settledList() const { return m_settledList.get(); }
    Poker::scl::ITouchedListView* leftList() const { return m_leftList.get(); }
    Poker::scl::IStatic* caption() const { return m_caption.get(); }
    Poker::scl::IStatic* tableName() const { return m_tableName.get(); }
    Poker::scl::IStatic* blindValue() const { return m_blindValue.get(); }
    Poker::scl::IStatic* anteValue() const { return m_anteValue.get(); }
    Poker::scl::IStatic* insuranceValue() const { return m_insuranceValue.get(); }
    Poker::scl::IStatic* remainingTime() const { return m_remainTimer.get(); }
    Poker::scl::IStatic* textBackground() const { return m_textBg.get(); }
    const Poker::CTbtHistoryInfoForTable& history() const { return m_history; }
    const std::vector<Poker::CTbtHistoryPlayerInfoForTable>& activePlayers() const { return m_activePlayers; }
    const std::vector<Poker::CTbtHistoryPlayerInfoForTable>& leftPlayers() const { return m_leftPlayers; }
    const std::vector<Poker::CTbtHistoryPlayerInfoForTable>& settledPlayers() const { return m_settledPlayers; }
    const std::map<std::uint32_t, std::int64_t>& seatedCash() const { return m_seatedCash; }
    bool playersChanged() const noexcept { return m_playersChanged; }

protected:
    virtual Poker::gui::IPokerDialog& dialog() = 0;
    virtual void hideSelf(std::int32_t result) = 0;
    virtual void* requesterId() = 0;
    virtual bool timerRunning() const = 0;
    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual std::int32_t panelOrientation() const = 0;

    void createControls(std::int32_t kind);
    void setupBoardControls(Poker::scl::IStatic* dialogCaption);
    void firstFill();
    void handleBoardNotification(const Poker::cdm::CNotification& notification);
    // Inside the text background the press is the board's; elsewhere the board hides.
    bool handlePress(const Poker::scl::CPoint& point);

private:
    void onTableChanged();
    std::uint32_t tableId() const;
    bool anonymous() const;
    zad::base::CStringUtf8 text(const char* key);
    zad::base::CStringUtf8 nameText(const Poker::CTbtHistoryPlayerInfoForTable& player);
    const std::vector<Poker::CTbtHistoryPlayerInfoForTable>* playersOf(Poker::scl::ITouchedListView* list) const;

    Poker::gui::CGameDataHelperBase* m_gameDataHelper;
    Poker::gui::CResLoader* m_resLoader;
    CStringBundleHolder* m_skinStrings;
    Poker::CTbtHistoryInfoForTable m_history;
    std::vector<Poker::CTbtHistoryPlayerInfoForTable> m_activePlayers;
    std::vector<Poker::CTbtHistoryPlayerInfoForTable> m_leftPlayers;
    std::vector<Poker::CTbtHistoryPlayerInfoForTable> m_settledPlayers;
    std::map<std::uint32_t, std::int64_t> m_seatedCash;
    std::map<std::uint32_t, zad::base::CStringUtf8> m_displayNames;
    bool m_playersChanged = false;
    bool m_badStampLogged = false;

    std::unique_ptr<Poker::scl::IStatic> m_caption;
    std::unique_ptr<Poker::scl::IStatic> m_tableName;
    std::unique_ptr<Poker::scl::IStatic> m_blindLabel;
    std::unique_ptr<Poker::scl::IStatic> m_blindValue;
    std::unique_ptr<Poker::scl::IStatic> m_anteLabel;
    std::unique_ptr<Poker::scl::IStatic> m_anteValue;
    std::unique_ptr<Poker::scl::IStatic> m_insuranceLabel;
    std::unique_ptr<Poker::scl::IStatic> m_insuranceValue;
    std::unique_ptr<Poker::scl::IStatic> m_remainTimer;
    std::unique_ptr<Poker::scl::IStatic> m_textBg;
    std::unique_ptr<Poker::scl::ITouchedListView> m_activeList;
    std::unique_ptr<Poker::scl::ITouchedListView> m_settledList;
    std::unique_ptr<Poker::scl::ITouchedListView> m_leftList;
};

// The board on a back end: B is Poker::gui::CWidgetPokerPanel or Poker::gui::CQuickPokerPanel.
template <typename B>
class CTbtScoreBoardPanelImpl : public B, public ITbtScoreBoardPanel
{
public:
    CTbtScoreBoardPanelImpl(Poker::cdm::CClientDataModel* dataModel, Poker::cc::INotificationFeed* notificationPump,
                            Poker::gui::CPokerDialogsHolder* tableWindow,
                            Poker::gui::CGameDataHelperBase* gameDataHelper, Poker::gui::CResLoader* resLoader,
                            CStringBundleHolder* skinStrings, std::int32_t layoutOrientation)
        : B(dataModel, notificationPump, tableWindow, true),
          ITbtScoreBoardPanel(gameDataHelper, resLoader, skinStrings),
          m_orientation(layoutOrientation)
    {
        createControls(B::kind());
    }

    zad::base::CStringUtf8 getSkinNodeName() const override
    {
        return const_cast<CTbtScoreBoardPanelImpl*>(this)->skinNode();
    }
    zad::base::CStringUtf8 getDialogId() const override { return "timebasedtablescoreboardpanel"; }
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
        setupBoardControls(B::m_captionStatic);
    }
    void initDialog() override
    {
        B::initDialog();
        zad::base::callGuarded("ITbtScoreBoardPanel::initDialog", [&] { firstFill(); });
    }
    void onTimer(Poker::scl::CTimer* timer) override
    {
        if (timer != nullptr && timer->id() == kTimerId)
        {
            zad::base::callGuarded("ITbtScoreBoardPanel::onTimer", [&] { updateRemainingTime(); });
            return;
        }
        B::onTimer(timer);
    }
    void onMouseDown(const Poker::scl::CPoint& point, bool left, bool right) override
    {
        if (!handlePress(point))
            B::onMouseDown(point, left, right);
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        // Nothing at all once the window is gone; the framework's part only while it lives on.
        if (!this->isValid())
            return;
        const auto* self = static_cast<const Poker::gui::IPokerDialog*>(this);
        zad::base::callGuarded("ITbtScoreBoardPanel::handleNotification",
                               [&] { handleBoardNotification(notification); });
        if (Poker::gui::IPokerDialog::isAlive(self))
            B::dispatchNotification(notification);
    }
    Poker::gui::IPokerDialog& dialog() override { return *this; }
    void hideSelf(std::int32_t result) override { this->hidePanel(result); }
    void* requesterId() override { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    bool timerRunning() const override { return this->timer(kTimerId) != nullptr; }
    void startTimer() override { this->setTimer(kTimerId, kTimerMs, true); }
    void stopTimer() override { this->killTimer(kTimerId); }
    std::int32_t panelOrientation() const override { return m_orientation; }

private:
    std::int32_t m_orientation;
};

}  // namespace Poker::forms
