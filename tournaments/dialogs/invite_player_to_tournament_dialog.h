#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/grid_events.h"
#include "services/network_client.h"
#include "utils/indexed_tournament_list.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The invitation of a found player to a tournament ("/invite-player-to-tournament"): the cached
// tournaments that can take an invitation, the selected one's comment once its details arrived
// (asked half a second after a selection), a confirmation, and one multipart POST to the room's
// "TournamentInvitationURL" (https only: the session's "auth" goes with it). The player search
// runs it modally through runInvitePlayerToTournamentDialog. Qt Widgets, GUI thread.
class CInvitePlayerToTournamentDialog : public Poker::gui::CWidgetPokerDialog,
                                        public Poker::scl::IButtonEvents,
                                        public Poker::scl::IGridEvents,
                                        public Poker::scl::IEditEvents,
                                        public Poker::cc::INetworkClientEvents
{
public:
    enum ControlId : std::int32_t
    {
        kCloseId = 0,
        kInfoId = 11501,
        kGridId = 11502,
        kCommentCaptionId = 11503,
        kCommentId = 11504,
        kInviteId = 11505,
        kRefreshId = 11506,
    };
    static constexpr std::int32_t kDetailsTimer = 7392;
    static constexpr std::int32_t kDetailsDelayMs = 500;
    static constexpr const char* kNode = "/invite-player-to-tournament";
    static constexpr const char* kEndpoint = "TournamentInvitationURL";
    // The most characters of a service's answer an error box shows.
    static constexpr int kMaxShownAnswer = 500;

    // `playerText` is what the texts call the invited player (the searched nick).
    CInvitePlayerToTournamentDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    std::uint32_t playerId, const zad::base::CStringUtf8& playerText);
    ~CInvitePlayerToTournamentDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return kNode; }
    zad::base::CStringUtf8 getDialogId() const override { return kNode; }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // The invite button is enabled while a row is selected and nothing is being sent.
    void updateCaption() override;
    // While an invitation is on its way: the close code -1 cancels it at once, any other close
    // asks first; a cancel ends the request (its failure is shown) before the form goes.
    bool canClose(std::int32_t result) override;
    void onTimer(Poker::scl::CTimer* timer) override;

    void onClick(Poker::scl::IButton* button) override;

    // IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    bool isSortEnabled(Poker::scl::CGrid&) override { return true; }
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    // INetworkClientEvents: the end of the invitation's POST.
    void requestDidFinish(Poker::cc::CNetworkClient* client, Poker::cc::CNetworkRequest* request, bool ok,
                          const zad::base::CStringUtf8& answer) override;

    // Empties the list and asks the room for every tournament; the list fills from the cache
    // when the answer is stored.
    void refresh();
    // Invites the player to the selected tournament: its details first (the click is kept for
    // their arrival), then the confirmation and the POST.
    void invite();

    // Whether a tournament of the cache can take an invitation (before the list's filter).
    static bool isInvitable(const Poker::CTournamentInfo& tournament);

    std::uint32_t playerId() const noexcept { return m_playerId; }
    const zad::base::CStringUtf8& playerText() const noexcept { return m_playerText; }
    const Poker::CTournamentInfoEx& tournamentDetails() const noexcept { return m_details; }
    const Poker::CIndexedTournamentList& list() const noexcept { return m_list; }
    bool isSending() const noexcept { return m_sending; }
    // The record shown in the row, or null.
    const Poker::CTournamentInfo* recordAt(std::int32_t row) const;
    std::int32_t selectedRow() const;
    Poker::scl::CGrid& grid() const { return *m_grid; }
    Poker::scl::CWidgetStatic& infoStatic() const { return *m_info; }
    Poker::scl::CWidgetStatic& commentStatic() const { return *m_comment; }
    Poker::scl::CWidgetButton& inviteButton() const { return *m_invite; }
    Poker::scl::CWidgetButton& refreshButton() const { return *m_refresh; }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    // What one invitation sends, taken when the player confirms.
    struct Invitation
    {
        Poker::CTournamentInfoEx tournament;
        zad::base::CStringUtf8 name;
        zad::base::CStringUtf8 comment;
    };

    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    Poker::CTournamentInfo* mutableRecordAt(std::int32_t row);
    void requestDetails(std::uint32_t tournamentId);
    void stopDetailsTimer();
    void onTournamentsList();
    void onLobbyInfo(const Poker::CMessage& message);
    void onTournamentChanged(std::uint32_t tournamentId);
    void onPlayerChanged();
    void redraw();
    void post(const Invitation& invitation);
    // Ends the sending state: the invite button and the cursor come back.
    void finishSending();
    void cancelSending();
    zad::base::CStringUtf8 caption() const;

    std::uint32_t m_playerId;
    zad::base::CStringUtf8 m_playerText;
    Poker::CTournamentInfoEx m_details;
    Poker::CIndexedTournamentList m_list;
    bool m_sending = false;
    // Set while the dialog cancels its own request from its destructor: no box then.
    bool m_quiet = false;
    std::optional<std::uint32_t> m_selectedTournamentId;
    // The row selected when the list was emptied for a refresh: the reloaded list selects it
    // again (or its last row).
    std::int32_t m_keptRow = 0;

    std::unique_ptr<Poker::scl::CWidgetStatic> m_info;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_commentCaption;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_comment;
    std::unique_ptr<Poker::scl::CWidgetButton> m_invite;
    std::unique_ptr<Poker::scl::CWidgetButton> m_refresh;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
};

// Builds the invitation dialog, runs it modally over `owner` (or on its own) and destroys it.
void runInvitePlayerToTournamentDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                                       const zad::base::CStringUtf8& playerText);

}  // namespace Poker::forms
