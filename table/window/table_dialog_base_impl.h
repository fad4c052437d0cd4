#pragma once

#include <cstdint>
#include <memory>

#include "app/manager/table_window.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "table/window/table_dialog_base.h"

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}  // namespace Poker::cdm

namespace Poker::scl
{
class CResizePolicy;
}

namespace Poker::gui
{

class CPokerDialogsHolder;
class CTableSkinsManager;
class CClientTableSkinsManager;

// The table window over one of the four dialog bases (CWidgetPokerDialog, CQuickPokerDialog,
// CWidgetPokerPanel, CQuickPokerPanel): every table-like window derives from it. It builds the
// window from the table skin chosen for its table (window-level controls, drawing data filled by
// the table graphics loader, the scene), answers the dialog framework's questions from the game
// data helper, and routes the form's events, its timers 76934 to 76940 and the data model's
// notifications of its table to the table window base. The derived window creates the helper
// before the framework builds the window, and the drawing data and the scene on request.
//
// All four instances compile the same source (table_dialog_base_impl.cpp). GUI thread only.
template <typename TPokerDialogImpl>
class CTableDialogBaseImpl : public TPokerDialogImpl, public ITableDialogBase, public Poker::cc::ITableWindow
{
public:
    // Notification types the window reacts to besides the framework's.
    enum TableNotification : std::int32_t
    {
        kTableChanged = 17,
        kTablesListChanged = 20,
        kTournamentChanged = 32,
        kSeatAvatarChanged = 27,
        kSeatsChanged = 28,
        kTableIdChanged = 29,
        kTableIdChanged2 = 30,
        kPlayerInTournamentStatus = 40,
        kPlayerAvatarChanged = 59,
        kAvatarLoaded = 60,
        kAwaitingRebuy = 72,
        kAvatarsOptionChanged = 76,
        kSoundSettingsChanged = 77,
    };

    // The data model and the notification source (the application's pump) go to the dialog
    // base; the window registers with the holder under its table window key.
    CTableDialogBaseImpl(Poker::cdm::CClientDataModel* model,
                         Poker::cc::INotificationFeed* notificationSource, const Poker::CTableInfo& tableInfo,
                         CPokerDialogsHolder* dialogsHolder);
    ~CTableDialogBaseImpl() override;

    // ---- IWindow, timers, form background, form ----
    void destroyWindow() override;
    void onTimer(Poker::scl::CTimer* timer) override;
    std::int32_t backgroundWidth() const override;
    std::int32_t backgroundHeight() const override;
    // The form closes (the turn record and the turn timers go first).
    void onClose(std::int32_t result) override;
    void formSizeChanged(const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize) override;
    void formActivated(bool activated, bool active) override;
    void onMinimized() override;
    void onMouseMove(const Poker::scl::CPoint& point, bool leftButton, bool rightButton) override;

    // ---- IPokerDialog ----
    // At most one table handler by type and condition, inside the catching boundary, then the
    // framework's handling.
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    CResLoader& getResLoader() override;
    CStringBundleHolder& getSkinStrings() const override;
    zad::base::CStringUtf8 getCaptionText() const override;
    zad::base::CStringUtf8 getBackgroundImageNodeName() const override;
    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override;
    void initDialog() override;
    void reloadSkin(bool relayout) override;
    // While a reload reads the skin: the layout sizes of the design size (see reloadSkin).
    void updateScreenSizesWith(CResLoader& loader, Poker::scl::IWindow* window) override;
    void setupControls() override;
    void loadBackground() override;
    void updateCaption() override;
    bool ApplyDeviceOrientation(std::int32_t orientation) override;
    void DeviceOrientationDidChange(std::int32_t orientation) override;
    bool acceptsScreenNotification(const Poker::cdm::CNotification& notification) override;

    // ---- ITableWindow: what the application asks of every table-like window ----
    Poker::cc::TableWindowKind tableWindowKind() const override;
    std::uint32_t windowTableId() const override;
    std::uint32_t windowEntryIndex() const override;
    Poker::cc::ILayoutTableWindow* layoutWindow() override;
    void showTableWindow() override;
    void setPlacement(const QRect& rect) override;
    void setOptionFlags(std::uint32_t flags) override { (void)flags; }
    void takeSeat(std::uint32_t seatIndex, std::int32_t flag) override
    {
        (void)seatIndex;
        (void)flag;
    }
    void prepareReplay(std::uint32_t handId) override { (void)handId; }
    void closeTableWindow(std::int32_t result) override;
    void switchEntry(std::uint32_t entryIndex) override { (void)entryIndex; }
    void setLeaveSuppressed(bool suppressed) override { (void)suppressed; }
    void setFrameColor(std::uint32_t color) override;
    void showTournamentResult(const zad::base::CStringUtf8& text, bool withPrize) override
    {
        (void)text;
        (void)withPrize;
    }
    void setSeatShift(std::int32_t shift, bool animate) override
    {
        ITableDialogBase::setSeatShift(shift, animate);
    }
    bool isPlayerSeated() const override { return isClientSeated(); }
    // The application counts the windows where the player sits out by it.
    std::uint32_t ownSeatFlags() const override { return clientSeatFlags(); }

    // The table-skin registry of the table: the Chinese one for the open-face games when the
    // application loaded separate Chinese table skins.
    CClientTableSkinsManager& tableSkinsRegistry() const;
    // The key of the table in the per-table skin registries.
    const void* skinOwner() const;
    std::uint32_t frameColor() const noexcept { return m_frameColor; }
    // The key the window reports to the notification source when it goes: always the live
    // table's key, for a replay too.
    zad::base::CStringUtf8 closedWindowKey() const;

protected:
    // Fills the new drawing data from the table skin (the table graphics loader): `resizeRule`
    // receives the background picture's resize rule. Windows and tests that draw without a table
    // skin description override it.
    virtual void loadTableGraphicsData(CTableGraphicsDataBase& data, const zad::base::CStringUtf8& tableNode,
                                       Poker::scl::CResizePolicy& resizeRule);

    // After a skin reload, which reads the skin for the design size: the controls, panels and
    // scene laid out for the window's own size, as a resize by the player lays them out (nothing
    // when the window has its design size). Controls the skin placed again go from their design
    // places, so a second call changes nothing but those.
    void layOutForWindowSize();

    // The handlers of the notifications.
    void onTableRecordChanged();
    void onTournamentStatusChanged();
    void onAwaitingRebuy();
    void onPlayerAvatarChanged(std::uint32_t playerId);
    // The record of the table's tournament changed (its rebuy and add-on terms among others);
    // nothing here, the live table windows refresh what they show of it.
    virtual void onTournamentChanged() {}
    // The table dispatch of handleNotification; true when a handler ran.
    bool dispatchTableNotification(const Poker::cdm::CNotification& notification);
    // The native window's handle as the table layouts move it.
    class LayoutWindow;

private:
    void createWindowControls();
    Poker::scl::IWindow* ownWindow() const;
    bool isFastFold() const;

    std::unique_ptr<LayoutWindow> m_layoutWindow;
    std::uint32_t m_frameColor = 0;
    // Set while an orientation change rebuilds the window: a failed reload then goes to the
    // change's own error path instead of opening its box inside the rebuild.
    bool m_orientationRebuild = false;
    // Set while a reload reads the skin for the design size, the window keeping its own size.
    bool m_reloadAtDesignSize = false;
};

}  // namespace Poker::gui
