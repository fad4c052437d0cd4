#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/grid_events.h"

namespace Poker
{
class CTournamentInfo;
class CTournamentInfoEx;
}  // namespace Poker

namespace Poker::scl
{
class CGrid;
class IStatic;
}  // namespace Poker::scl

namespace Poker::utils
{
class CTournamentInfoTableHelper;
}

namespace Poker::forms
{

// A scheduled tournament with a late-registration time limit offers late registration.
bool offersLateRegistration(const Poker::CTournamentInfoEx& tournament) noexcept;

// The main lobby's side panel that describes the tournament selected in its tournament list:
// name, summary, prize pool, players, paid places, registration, start, running and end times,
// game, speed, state, buy-in, bounty and late registration, with the register, unregister, take
// seat, re-entry and lobby buttons. A skin with "/lst_info" shows the facts as the rows of the
// tournament information table in a two-column grid instead of the labels. Redrawn every second
// (timer 7770) while a tournament is shown. Clicks it does not handle itself (register,
// unregister, the lobby buttons) go to the owner's listener. The main lobby and the player's
// own-tournaments panel make it; Qt Widgets only; GUI thread.
class CMainLobbyTournamentDetailsPanel : public Poker::gui::CWidgetPokerPanel,
                                         public Poker::scl::IGridEvents,
                                         public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kRefreshTimerId = 7770;
    static constexpr std::int32_t kRefreshIntervalMs = 1000;
    static constexpr std::int32_t kRegisterId = 10963;
    static constexpr std::int32_t kUnregisterId = 10964;
    static constexpr std::int32_t kTakeSeatId = 10808;
    static constexpr std::int32_t kReEntryId = 12870;
    static constexpr std::int32_t kLobbyId = 12869;

    // The labels, in the order they are created (and deleted backwards).
    enum Label : std::size_t
    {
        kDetailsCaption,
        kAnnouncementsCaption,
        kName,
        kNameRegDate,
        kSummary,
        kPrizePoolCaption,
        kPrizePool,
        kPlayersCaption,
        kPlayers,
        kPaidPlacesCaption,
        kPaidPlaces,
        kRegStartCaption,
        kRegStart,
        kRegStartUtc,
        kStartCaption,
        kStart,
        kStartUtc,
        kRunningCaption,
        kRunning,
        kFinishedCaption,
        kFinishedUtc,
        kGameTypeCaption,
        kGameType,
        kSpeedCaption,
        kSpeed,
        kStateCaption,
        kState,
        kBuyInCaption,
        kBuyIn,
        kBountyCaption,
        kBounty,
        kLateRegCaption,
        kLateReg,
        kLabelCount
    };
    enum Button : std::size_t
    {
        kRegister,
        kUnregister,
        kTakeSeat,
        kReEntry,
        kLobby,
        kLobbyAlt,
        kButtonCount
    };

    // An empty node is "/mainlobby_tournament_details" ("_xphone" on phones). The listener is
    // borrowed and outlives the panel.
    CMainLobbyTournamentDetailsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                     Poker::scl::IButtonEvents* listener, const zad::base::CStringUtf8& node);
    ~CMainLobbyTournamentDetailsPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return m_node; }
    zad::base::CStringUtf8 getDialogId() const override { return m_node; }
    void initDialog() override;
    void setupControls() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    // Shows another tournament (0: none). A new id forgets the previous tournament's prize table.
    void setTournament(std::uint32_t tournamentId);
    // Every field from a fresh copy of the record, then the buttons. Never throws.
    void updateDetails();
    void updateButtons();
    // A PrizeDistribution reply (10 to a 195 request): the shown tournament's replaces the table.
    // Wrong holder types raise ELogicError "Wrong holder type:" + the field name.
    void onPrizeDistributionReply(const Poker::cdm::CNotification& notification);
    // Seats the player's entries still in play: an entry without a table asks the server to
    // seat it (TournamentConfirm); an entry at a table opens that table or brings it forward.
    void takeTournamentSeat();

    // IButtonEvents
    void onClick(Poker::scl::IButton* button) override;
    // IGridEvents: the rows of the tournament information table.
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    zad::base::CStringUtf8 getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row,
                                          const zad::base::CStringUtf8& column) override;
    void onRefreshBegin(Poker::scl::CGrid& grid) override;
    // Values may carry the room's texts (a date it sent that does not read as one): only the
    // labels, which are skin texts, are drawn as markup.
    bool isCellMarkup(Poker::scl::CGrid& grid, std::int32_t row, const zad::base::CStringUtf8& column) override;

    std::uint32_t tournamentId() const noexcept { return m_tournamentId; }
    const std::vector<Poker::CTournamentPrizeDistribution>& prizeDistribution() const noexcept { return m_prizes; }
    Poker::scl::IStatic* label(Label which) const { return m_labels[which].get(); }
    Poker::scl::IButton* button(Button which) const { return m_buttons[which].get(); }
    Poker::scl::CGrid& grid() const { return *m_grid; }
    // Whether the buttons offer the player anything (register, unregister, take seat, re-entry).
    bool offersAction() const noexcept { return m_offersAction; }

private:
    bool labelExists(Label which) const;
    bool buttonExists(Button which) const;
    void setText(Label which, const zad::base::CStringUtf8& text);
    void showLabel(Label which, bool shown);
    void showButton(Button which, bool shown);
    void enableButton(Button which, bool enabled);
    void fillLabels(const Poker::CTournamentInfoEx& record);
    zad::base::CStringUtf8 summaryLine(const Poker::CTournamentInfoEx& record) const;
    zad::base::CStringUtf8 gameLine(const Poker::CTournamentInfoEx& record) const;
    zad::base::CStringUtf8 lateRegistrationText(const Poker::CTournamentInfoEx& record, bool startsToday,
                                                const zad::base::CStringUtf8& now) const;
    std::uint32_t loggedInPlayer() const;

    Poker::scl::IButtonEvents* m_listener;
    zad::base::CStringUtf8 m_node;
    std::uint32_t m_tournamentId = 0;
    std::vector<Poker::CTournamentPrizeDistribution> m_prizes;
    std::unique_ptr<Poker::utils::CTournamentInfoTableHelper> m_rows;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::array<std::unique_ptr<Poker::scl::IStatic>, kLabelCount> m_labels;
    std::array<std::unique_ptr<Poker::scl::IButton>, kButtonCount> m_buttons;
    bool m_offersAction = false;
};

}  // namespace Poker::forms
