#pragma once

#include <cstdint>
#include <memory>

#include "gui/poker_dialog_bases.h"
#include "history/table_preview_dialog.h"
#include "table/window/table_dialog_base_impl.h"

namespace Poker::forms
{

// The table preview over the table window base of one back end (B is
// CTableDialogBaseImpl<CWidgetPokerPanel> or CTableDialogBaseImpl<CQuickPokerPanel>): the poker
// table's helper in preview mode (the skin's "/table_preview" when it has one), drawing data and
// scene, the still picture, the live steps, the pointing hand over free seats and the seat a
// click takes. Both back ends compile table_preview_dialog.cpp. GUI thread only.
template <typename B>
class CTablePreviewDialogImpl : public B, public ITablePreviewDialog
{
public:
    // Notifications the preview reads besides the base's.
    static constexpr std::int32_t kGameStateQueued = 23;
    static constexpr std::int32_t kTableWindowClosed = 68;
    static constexpr std::int32_t kLobbyStateChanged = 17;
    static constexpr std::int32_t kSeatPlayerRefresh = 27;
    // Request types the seat click looks at.
    static constexpr std::uint32_t kLoginRequest = 4;
    static constexpr std::uint32_t kReserveSeatRequest = 162;

    CTablePreviewDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* notificationSource,
                            const Poker::CTableInfo& table, Poker::gui::CPokerDialogsHolder* holder);
    ~CTablePreviewDialogImpl() override;

    // ---- IPokerDialog ----
    void initDialog() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    std::uint32_t playerEntryIndex() const;

    // ---- Options ----
    void setChineseLeavedCardsDisplayOption(int value) override;

    // ---- Table window base ----
    void createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                        bool isReplay) override;
    std::unique_ptr<Poker::gui::CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& tableInfo,
                                                                          std::uint32_t playerEntryIdx,
                                                                          bool isReplay) override;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override;
    zad::base::CStringUtf8 makeCaptionBase() const override;
    zad::base::CStringUtf8 getBackgroundName() const override;
    void onDrawingGameStateChanged(bool gameStarted) override;
    void onSeatHovered(std::int32_t seat, QPoint point) override;

    // ---- Pointer ----
    void onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton) override;
    void onMouseDown(const Poker::scl::CPoint& point, bool leftButton, bool rightButton) override;
    void onMouseUp(const Poker::scl::CPoint& point, bool leftButton, bool rightButton) override;

    // ---- ITablePreviewDialog ----
    bool refresh(const Poker::CTableInfo& table) override;
    bool isTableWindowOpen() const override;
    void rebuildFromLobby() override;
    Poker::gui::IPokerPanel* panel() override { return this; }
    Poker::gui::CGameDataHelperBase* previewGameData() const override { return this->gameData(); }
    Poker::gui::CTableGraphicsDataBase* previewGraphicsData() const override { return this->graphicsData(); }
    Poker::gui::CTableQuickSceneBase* previewScene() const override { return this->scene(); }
    std::uint32_t previewTableId() const override;
    std::int32_t previewGameType() const override;
    std::uint32_t previewSeatCount() const override;

    // The seat taking a click on a free seat posts: log-in first, then the table and the seat.
    void takeSeatAt(std::uint32_t seat);
    // Whether the pointing hand is shown now.
    bool showsPointingHand() const noexcept { return m_pointingHand; }

private:
    // The live game of the table while its window is open, else the still picture.
    void followTable();
    void followLiveGame();
    std::uint32_t tableSeatAt(QPoint point) const;

    bool m_pointingHand = false;
    // The drawn state comes from the room's record of the table (not the lobby's rows).
    bool m_live = false;
};

using CWidgetTablePreviewDialog =
    CTablePreviewDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerPanel>>;
using CQuickTablePreviewDialog = CTablePreviewDialogImpl<Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerPanel>>;

}  // namespace Poker::forms
