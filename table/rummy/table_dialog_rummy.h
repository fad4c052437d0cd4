#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Poker
{
class CTableInfo;
}

namespace Poker::cc
{
class CNotificationPumpBase;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CGameDataHelperRummy;
class CPokerDialogsHolder;
class IPokerDialog;
class CTableGraphicsDataRummy;
class CTableQuickSceneRummy;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButton;
class ICheckBox;
class IStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The rummy table window as the rest of the program holds it: the factory returns it, the
// application deletes the window through it, and the rummy panels reach the table's game state
// and the client's hand through its three accessors. It holds the window's rummy controls and
// panel pointers; CTableDialogRummyImpl (table_dialog_rummy_impl.h) makes them and gives the
// behaviour. GUI thread only.
class ITableDialogRummy
{
public:
    // Control ids.
    static constexpr std::int32_t kSortButtonId = 13001;
    static constexpr std::int32_t kGroupButtonId = 13002;
    static constexpr std::int32_t kResultsButtonId = 13003;
    static constexpr std::int32_t kGameProgressButtonId = 13004;
    static constexpr std::int32_t kAutoDropBoxId = 13005;
    static constexpr std::int32_t kFirstAddHereId = 13100;
    static constexpr std::int32_t kAddHereButtons = 6;
    // The click handler takes add-here ids up to this one.
    static constexpr std::int32_t kLastAddHereClickId = 13109;

    // The window on the back end the table skin's "windowType" asks for (Qt Quick without one),
    // for a rummy table ('A', 'V', 'W'); the Widgets window is made first to read the skin.
    static ITableDialogRummy* createInstance(Poker::cdm::CClientDataModel* dataModel,
                                             Poker::cc::CNotificationPumpBase* notificationPump,
                                             const Poker::CTableInfo& table, std::uint32_t playerEntry,
                                             Poker::gui::CPokerDialogsHolder* owner);

    ITableDialogRummy();
    virtual ~ITableDialogRummy();
    ITableDialogRummy(const ITableDialogRummy&) = delete;
    ITableDialogRummy& operator=(const ITableDialogRummy&) = delete;

    // The table's rummy game data, the client's hand as drawn and the rummy scene; null before
    // the window made its game data.
    virtual Poker::gui::CGameDataHelperRummy* gameDataHelper() const = 0;
    virtual Poker::gui::CTableGraphicsDataRummy* rummyGraphicsData() const = 0;
    virtual Poker::gui::CTableQuickSceneRummy* rummyScene() const = 0;
    // The window as a dialog: the owner and the skin of its panels.
    virtual Poker::gui::IPokerDialog* ownerDialog() = 0;
    // The sit-out box unticked and, while the client sits out, the return to the game asked for.
    virtual void sitBackIn() = 0;
    // The practice points panel replaced by that variant (the other one when the skin lacks it).
    virtual void setPracticePanelVariant(bool mini) = 0;
    // The application's cashier for the table's data model.
    virtual void openCashier() = 0;

    // Monotonic milliseconds at which the "wait-start-pause" countdown started.
    std::int64_t m_pauseCountdownStart = 0;
    std::int64_t m_pauseCountdownSeconds = 0;  // the pause the countdown counts down
    // The arrangement last sent to the server: server indexes in display order, -1 between groups.
    std::vector<std::int32_t> m_sentArrangement;
    // The practice hint now shown (0: none).
    std::int32_t m_hintKind = 0;
    std::unique_ptr<Poker::scl::IButton> m_btnSort;
    std::unique_ptr<Poker::scl::IButton> m_btnGroup;
    std::unique_ptr<Poker::scl::IButton> m_btnResult;
    std::unique_ptr<Poker::scl::IButton> m_btnGameProgress;
    // One per card group, made by each skin set-up when the skin has their node.
    std::vector<std::unique_ptr<Poker::scl::IButton>> m_btnAddHere;
    std::unique_ptr<Poker::scl::ICheckBox> m_chkAutoDrop;
    // Open panels, null while closed; the window destroys them when it closes.
    Poker::gui::IPokerPanel* m_resultsPanel = nullptr;
    Poker::gui::IPokerPanel* m_gameProgressPanel = nullptr;
    Poker::gui::IPokerPanel* m_practicePointsPanel = nullptr;
    Poker::gui::IPokerPanel* m_sitOutPanel = nullptr;
    // Every panel above the window made, kept past its close: a panel its parent closed (the
    // window's Qt window destroyed) ends on its own deferred deletion and holds the window by
    // reference, so one still alive when the window goes goes with it.
    std::vector<Poker::gui::IPokerPanel*> m_madePanels;
    std::unique_ptr<Poker::scl::IStatic> m_lblPointValueCaption;
    std::unique_ptr<Poker::scl::IStatic> m_lblPointValue;
    std::unique_ptr<Poker::scl::IStatic> m_lblPrizeValueCaption;
    std::unique_ptr<Poker::scl::IStatic> m_lblPrizeValue;
    std::unique_ptr<Poker::scl::IStatic> m_lblPoolType;
    std::unique_ptr<Poker::scl::IStatic> m_lblPracticeHint;
    std::unique_ptr<Poker::scl::IStatic> m_lblDealsCounter;
    // The skin has the sit-out panel's node.
    bool m_sitOutPanelAvailable = false;
    // The practice hint expires at m_hintExpiry (monotonic milliseconds).
    bool m_hintTimed = false;
    std::int64_t m_hintExpiry = 0;
};

}  // namespace Poker::forms
