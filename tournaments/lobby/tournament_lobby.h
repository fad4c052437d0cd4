#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/server_ref.h"
#include "datamodel/small_caches.h"
#include "gui/banner_container.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/grid.h"
#include "scl/grid_events.h"
#include "utils/indexed_table_list.h"
#include "utils/indexed_tournament_list.h"
#include "utils/skinned/table_player_rows.h"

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

namespace Poker
{
class CMessage;
class CPlayerInTournamentInfo;
class CTournamentInfo;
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
    // Timers: the lists' refresh, the pauses after a table or a player was selected, and the
    // clock.
    static constexpr int kRefreshTimerId = 5001;
    static constexpr int kTableSelectionTimerId = 5002;
    static constexpr int kPlayerSelectionTimerId = 5003;
    static constexpr int kSelectionPauseMs = 500;
    static constexpr int kClockTimerId = 5004;
    static constexpr int kClockPeriodMs = 1000;
    // The re-subscription after the tournament's game server came back, 2 to 5 s later, once.
    static constexpr int kResubscribeTimerId = 5005;
    // What the sink hands to this window: the pending flag and bit 12, which the sink reads for
    // nothing.
    static constexpr std::uint32_t kHandledMask = 0x1400;
    // Row colours as the grid's colour words (red in the low byte): #FF0000 and #FF6A36.
    static constexpr std::uint32_t kDefaultActivatedItemColor = 0xFF0000FF;
    static constexpr std::uint32_t kDefaultDetailsUserItemColor = 0xFF366AFF;
    // The player lists' own rows and rows of players out, when the skin gives no colour:
    // #FF6A36 and #AAA6A3.
    static constexpr std::uint32_t kDefaultUserItemColor = 0xFF366AFF;
    static constexpr std::uint32_t kDefaultInactiveItemColor = 0xFFA3A6AA;
    // The satellites' register buttons carry this base plus the satellite's id.
    static constexpr std::int64_t kSatelliteButtonBase = 12000;
    // The information list's row kinds that have tool tips or tip marks.
    static constexpr std::int32_t kStacksRow = 16;
    static constexpr std::int32_t kStartingStackRow = 22;
    static constexpr std::int32_t kKnockoutRow = 40;
    static constexpr std::int32_t kProgressiveKnockoutRow = 41;
    static constexpr std::int32_t kRebuyRow = 42;
    static constexpr std::int32_t kAddonRow = 44;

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
    // Any close (a button, the frame, the lost lobby): stops the refresh, unsubscribes when no
    // other dialog of the tournament is open and releases the game server, then the form closes.
    void onClose(std::int32_t result) override;

    // Poker::scl::IButtonEvents, Poker::scl::ICheckBoxEvents
    void onClick(Poker::scl::IButton* button) override;
    // "/chksatellites_in_reg": the satellites again, and the information labels.
    void onCheck(Poker::scl::ICheckBox* checkBox) override;
    // Poker::scl::IGridEvents: the eight lists' rows.
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    std::uint32_t getCellTextColor(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                   std::uint32_t defaultColor) override;
    Poker::scl::CFontDescription getCellFont(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                                             const Poker::scl::CFontDescription& defaultFont) override;
    bool isSortEnabled(Poker::scl::CGrid& grid) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    // Only the information table's labels (skin texts) are drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;
    std::vector<Poker::scl::CGridCellData> getCellIcons(Poker::scl::CGrid& grid, std::int32_t row,
                                                        const zad::base::CStringUtf8& column) override;
    void onRefreshBegin(Poker::scl::CGrid& grid) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    bool hasRowHeights(Poker::scl::CGrid& grid) override;
    std::int32_t getRowHeight(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t defaultHeight) override;
    zad::base::CStringUtf8 getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                          const zad::base::CStringUtf8& column) override;

    // The prize rows that carry a prize, from the cache, re-sorted by the list's column.
    void reloadPrizeRows();
    // The prize distribution list's "prize" cell: the shared prize text, except that a row whose
    // only prize is the special prize reads as the special prize alone.
    zad::base::CStringUtf8 prizeRowText(const Poker::CTournamentPrizeDistribution& row);
    // A distribution in a reply or a push for this tournament: its paying rows replace the
    // list's, then the information labels follow. A field of another holder type raises
    // ELogicError and leaves the rows as they were.
    void onPrizeDistribution(const Poker::CMessage& message);

    // A notification of type 32 or 33 for the tournament: the lists and labels again, the
    // satellites asked for while they can be chosen, and the prizes when the cached record
    // differs from the window's copy, which it then takes.
    void onTournamentChanged(const Poker::cdm::CNotification& notification);

    // Loaders of the lists.
    void loadTables();
    void loadTablePlayers();
    // The tournament's players, re-sorted in that player list.
    void loadPlayers(Poker::scl::CGrid& list);
    void loadSatellites();
    // The lists' picture sets: the player marks and the country flags.
    void loadGridImages();
    // Shows the one player list that the tournament calls for and hides the others.
    void showPlayersGrid();
    // Every list and label again.
    void refreshAll();
    // The information labels above the lists.
    void updateInfoLabels();
    // Which player list shows.
    bool hasFinishedPrizes();
    bool isStarted();
    bool isKnockoutStarted();
    Poker::scl::CGrid* shownPlayersList();
    // The satellite whose register button this is; 0 for any other button.
    std::uint32_t satelliteOfButton(const Poker::scl::IButton* button) const;
    // Asks for the tables of a player while the game server is connected; the reply selects
    // the table of that entry and, when asked, opens it.
    void lookUpPlayerTables(std::uint32_t playerId, std::uint32_t entryIndex, bool open);
    void onPlayerTables(const Poker::cdm::CNotification& notification);

    // The lobby information through the application object.
    void refreshLobbyInfo();
    bool canRegister();

    // What the register dialog answered: the tickets, how many entries and the conversion.
    struct CRegistrationChoice
    {
        std::vector<Poker::CGrantTicketInfo> tickets;
        std::uint32_t entryCount = 1;
        bool conversionUsed = false;
        Poker::cdm::CCurrencyExchangeRateInfoEx rate;
    };
    // The action buttons' flows (tournament_lobby_actions.cpp).
    void registerClicked();
    void unregisterClicked();
    void registerSatelliteClicked(std::uint32_t satellite);
    void takeSeatClicked();
    void goToClicked();
    void showCashier();
    // "/btn_tournamentinfo": the information dialog, modal over this window, with a copy of
    // the record.
    void showTournamentInfo();
    // A GrantTicketListForTournamentResponse for this window: the waiting registration goes on
    // with the received tickets. Another holder type raises ELogicError.
    void onTicketList(const Poker::cdm::CNotification& notification);
    // The tournament's game server is back: lobby information and prizes again after 2 to 5 s.
    void scheduleResubscribe();
    // Entries of a registration that waits for the ticket list; 0: none.
    std::uint32_t ticketListPending = 0;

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
    // The satellites' register buttons; each satellite id beside its button, since a large id
    // has no control id of its own.
    std::vector<std::shared_ptr<Poker::scl::IButton>> cellControls;
    std::vector<std::uint32_t> cellControlSatellites;
    std::vector<Poker::CTournamentPrizeDistribution> prizeRows;
    Poker::CIndexedTableList tables;
    std::vector<Poker::utils::CTablePlayerInfoEx> tablePlayers;
    std::vector<Poker::CPlayerInTournamentInfo> players;
    // Standings positions of `players` in their current order (0: not placed).
    std::vector<std::uint32_t> playerRanks;
    Poker::CIndexedTournamentList satellites;
    // Player id to mark colour of the players the user marked.
    std::map<std::uint32_t, std::uint32_t> playerMarks;
    std::uint32_t selectedTableId = 0;
    std::uint32_t selectedPlayerId = 0;
    // The player-tables look-up.
    bool openOnPlayerTables = false;
    std::uint32_t playerTablesRequestId = 0;
    std::uint32_t lookUpPlayerId = 0;
    std::uint32_t lookUpEntryIndex = 0;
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
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;
    // The lists' parts.
    bool isPlayerList(const Poker::scl::CGrid& grid) const;
    std::int32_t listId(const Poker::scl::CGrid& grid) const;
    Poker::CTournamentInfoEx tournament();
    zad::base::CStringUtf8 playerNameText(std::uint32_t playerId, const zad::base::CStringUtf8& nick,
                                          const zad::base::CStringUtf8& displayName, std::uint32_t entryIndex,
                                          std::uint32_t entryCount);
    zad::base::CStringUtf8 playerCellText(Poker::scl::CGrid& grid, std::size_t row, const zad::base::CStringUtf8& column);
    std::int64_t currentBounty(const Poker::CTournamentInfoEx& record, const Poker::CPlayerInTournamentInfo& player) const;
    std::vector<Poker::scl::CGridCellData> playerIcons(const Poker::CTournamentInfoEx& record, std::uint32_t playerId,
                                                       bool bounty, bool pro, std::uint32_t countryId,
                                                       const zad::base::CStringUtf8& column);
    zad::base::CStringUtf8 infoCellText(int row, const zad::base::CStringUtf8& column);
    void updateTipMarks();
    void placeTipMark(Poker::scl::CGrid& list, std::int32_t row, const zad::base::CStringUtf8& column,
                      Poker::scl::IStatic& mark);
    void updateSatelliteButtons();
    void showSatellitesSection();
    void onTableTimer();
    void onPlayerTimer();
    Poker::cdm::CClientDataModel* model() { return sink().dataModel(); }
    bool isConfigured();
    bool isLoggedIn();

    // Runs the register dialog modally over this window; true when it answered 1, with its
    // choice.
    virtual bool runRegistrationDialog(const Poker::CTournamentInfo& record, CRegistrationChoice& choice);

private:
    void updateClock();
    void onClockTimer();
    void onResubscribeTimer();
    // The unregister question for that record; on Yes its entries from the last down to 0.
    void askUnregister(const Poker::CTournamentInfo& record, std::uint32_t entries);
    void registerChoice(const Poker::CTournamentInfo& record, const CRegistrationChoice& choice);
    void askToTakeSeat(const Poker::CTournamentInfoEx& record);
    void subscribeAndAskStatuses(const Poker::CTournamentInfoEx& record);
    // After a modal run: the window is still there.
    bool stillOpen() const;
};

// The clock's start watch: a registering scheduled tournament whose start (server time) passed
// 1 to 10 seconds before `now`. A start that is not a date-time raises as timeDiff does.
bool startJustPassed(const Poker::CTournamentInfo& record, const zad::base::CStringUtf8& now);
// The re-subscription pause for a random 2 to 5 seconds: rounded to a whole second.
int resubscribePauseMs(double seconds);

}  // namespace Poker::forms
