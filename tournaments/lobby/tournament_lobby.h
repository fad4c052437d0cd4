#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "gui/banner_container.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/grid.h"
#include "scl/grid_events.h"

namespace Poker::cdm
{
class CClientDataModel;
class CNotification;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::scl
{
class IBanner;
class IStatic;
}

namespace Poker::utils
{
class CTournamentInfoTableHelper;
}

namespace Poker::forms
{

// The widget-form lobby of one tournament (used when the skin has no combined tournament lobby):
// its tables and the players at the selected one, the registered players, the prizes, the
// satellites, an information list and the action buttons. The application core opens it
// (CAppManagerHelper::openTournamentLobby) and registers it under the decimal tournament id, so
// a tournament has one lobby window; it closes when the lobby connection is lost. It owns every
// control; their native windows exist once setupControls applied their skin nodes. GUI thread.
class CTournamentLobby : public Poker::gui::CWidgetPokerDialog,
                         public Poker::gui::CBannerContainer,
                         public Poker::scl::IButtonEvents,
                         public Poker::scl::ICheckBoxEvents,
                         public Poker::scl::IGridEvents
{
public:
    // Control ids.
    static constexpr std::int32_t kTablesListId = 11701;
    static constexpr std::int32_t kDetailsListId = 11702;
    static constexpr std::int32_t kPlayersListId = 11703;
    static constexpr std::int32_t kSatellitesListId = 11724;
    static constexpr std::int32_t kPrizesListId = 117215;
    static constexpr std::int32_t kPrizeDistributionListId = 117216;
    static constexpr std::int32_t kInfoListId = 117217;
    static constexpr std::int32_t kBountyPrizesListId = 117218;
    static constexpr std::int32_t kSatellitesCheckId = 11723;
    static constexpr std::int32_t kAnnounceBannerId = 117214;
    static constexpr std::int32_t kFirstBannerId = 117218;
    static constexpr std::int32_t kSecondBannerId = 117219;
    // Timers: the lists' refresh and the clock.
    static constexpr int kRefreshTimerId = 5001;
    static constexpr int kClockTimerId = 5004;
    static constexpr int kClockPeriodMs = 1000;
    // What the sink hands to this window: the pending flag and bit 12, which the sink reads for
    // nothing.
    static constexpr std::uint32_t kHandledMask = 0x1400;
    // Row colours as the grid's colour words (red in the low byte): #FF0000 and #FF6A36.
    static constexpr std::uint32_t kDefaultActivatedItemColor = 0xFF0000FF;
    static constexpr std::uint32_t kDefaultDetailsUserItemColor = 0xFF366AFF;

    // The buttons, in the order of `buttons`.
    enum Button : std::size_t
    {
        kGoTo,
        kRegister,
        kUnregister,
        kTakeSeat,
        kReEntry,
        kCashier,
        kMainLobby,
        kPlayerInfo,
        kTournamentInfo,
        kClose,
        kButtonCount
    };
    static const std::array<std::int32_t, kButtonCount> kButtonIds;
    static const std::array<const char*, kButtonCount> kButtonNodes;
    // The labels, pictures and list backgrounds, in the order of `labels`.
    static constexpr std::size_t kLabelCount = 48;
    static const std::array<const char*, kLabelCount> kLabelNodes;

    // The model, pump and holder go to the dialog base with the busy cursor on.
    CTournamentLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                     Poker::gui::CPokerDialogsHolder* holder);
    ~CTournamentLobby() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/tournlobby"; }
    zad::base::CStringUtf8 getDialogId() const override;
    std::uint32_t getHandledMask() const override { return kHandledMask; }
    // The lobby connection went: the window closes with 0.
    void onSessionLost() override;
    void initDialog() override;
    void reloadSkin(bool relayout) override;
    void setupControls() override;
    void updateCaption() override;
    void destroyWindow() override;
    void onTimer(Poker::scl::CTimer* timer) override;

    // Poker::scl::IButtonEvents, Poker::scl::ICheckBoxEvents
    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // Poker::scl::IGridEvents: the lists' rows (none until the lists are filled).
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;

    // The prize rows that carry a prize, from the cache, re-sorted by the list's column.
    void reloadPrizeRows();
    // The prize distribution list's "prize" cell: the shared prize text, except that a row whose
    // only prize is the special prize reads as the special prize alone.
    zad::base::CStringUtf8 prizeRowText(const Poker::CTournamentPrizeDistribution& row);

    // A notification of type 32 for the tournament: asks for the prizes when the cached record
    // differs from the window's copy, which it then takes. The lists and texts it refreshes
    // are not filled yet.
    void onTournamentChanged(const Poker::cdm::CNotification& notification);
    // The lists' picture sets.
    void loadGridImages();
    // The lobby information through the application object.
    void refreshLobbyInfo();
    bool canRegister();

    Poker::scl::IButton* button(Button which) const { return buttons[which].get(); }
    // The control of a node of kLabelNodes; null for another node.
    Poker::scl::IStatic* label(const char* node) const;

    const std::uint32_t tournamentId;
    std::uint32_t refreshPeriodMs = 30000;
    Poker::CGrantTicketInfo grantTicketInfo;
    Poker::cdm::CServerRef serverRef;
    bool prizePoolImageOverlapsLabel = false;
    Poker::CTournamentInfoEx tournamentInfo;
    std::array<std::unique_ptr<Poker::scl::IButton>, kButtonCount> buttons;
    std::uint32_t activatedItemColor = kDefaultActivatedItemColor;
    std::uint32_t detailsUserItemColor = kDefaultDetailsUserItemColor;
    std::array<std::unique_ptr<Poker::scl::IStatic>, kLabelCount> labels;
    std::unique_ptr<Poker::scl::ICheckBox> satellitesInRegistration;
    std::unique_ptr<Poker::scl::IBanner> announceBanner;
    Poker::scl::CGrid tablesList{this};
    Poker::scl::CGrid detailsList{this};
    Poker::scl::CGrid satellitesList{this};
    Poker::scl::CGrid playersList{this};
    Poker::scl::CGrid prizesList{this};
    Poker::scl::CGrid bountyPrizesList{this};
    Poker::scl::CGrid prizeDistributionList{this};
    Poker::scl::CGrid infoList{this};
    // Formats periods and the information list's rows; none without a data model.
    std::unique_ptr<Poker::utils::CTournamentInfoTableHelper> infoRowsBuilder;
    std::vector<std::shared_ptr<Poker::scl::IButton>> cellControls;
    std::vector<Poker::CTournamentPrizeDistribution> prizeRows;
    std::unordered_map<std::int32_t, std::uint32_t> userItemColors;
    std::unordered_map<std::int32_t, std::uint32_t> inactiveItemColors;

protected:
    // Applies one skin node: the static, button, check box, list or banner row of the layout.
    void applyStatic(const char* node, std::int32_t id, std::uint32_t flags, const zad::base::CStringUtf8& text);
    bool applyStaticIfPresent(const char* node, std::uint32_t flags, const zad::base::CStringUtf8& text);
    void applyButton(Button which, std::uint32_t flags, const char* key, bool textAfter);
    void applyList(Poker::scl::CGrid& list, const char* node, std::int32_t id, std::uint32_t flags,
                   const char* headerPrefix);
    void dropWindow(Poker::scl::IWindow* control);
    Poker::scl::IWindow* labelWindow(const char* node) const;
    // The node's "color" when present and not empty.
    bool readColor(const char* node, std::uint32_t& colour);
    void readListColors(const char* node, std::int32_t id);
    void updatePrizePoolOverlap();
    void releaseCellControls();
    Poker::cdm::CClientDataModel* model() { return sink().dataModel(); }
    bool isConfigured();
    bool isLoggedIn();

private:
    void updateClock();
};

}  // namespace Poker::forms
