#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

class CMiniConfig;

namespace Poker
{
class CTournamentInfoEx;
}

namespace Poker::cdm
{
class CClientDataModel;
struct CPlayerTournamentStatus;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::forms
{

// The rules both tournament lobby windows (the widget window and the combined panel) share:
// whether the player may register now, which of the action buttons shows and whether it is
// usable, the window title, and the requests and refresh period of the start-up. Each window
// adds its own extras on top (the widget window's disabled register button while announced,
// the combined panel's free-registration button). Free functions; the data model is read
// through its locked copies. GUI thread.

// The parts of a tournament's caption line ("dlg.tournament-lobby.info-tourn-caption" takes
// them in this order): the display name (with the play-money mark), the buy-in with its
// knockout part (sums saturate), the state (the late-registration text while bit 9 is set) and
// the start's time and date in the skin's formats.
struct CTournamentCaptionParts
{
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 buyIn;
    zad::base::CStringUtf8 state;
    zad::base::CStringUtf8 start;
};
CTournamentCaptionParts tournamentCaptionParts(const Poker::CTournamentInfoEx& record, const Poker::gui::CSkinLS& texts);

// Message types compared with the pending requests.
constexpr std::uint32_t kSelectTableRequest = 9;
constexpr std::uint32_t kTournamentConfirmRequest = 21;
constexpr std::uint32_t kRegisterInTournamentRequest = 45;
constexpr std::uint32_t kUnregisterInTournamentRequest = 46;

// Flag bits of the tournament record.
constexpr std::uint32_t kLateRegistrationFlag = 1u << 9;   // "Lr"
constexpr std::uint32_t kRebuysFlag = 1u << 12;            // "Rb"
constexpr std::uint32_t kDoubleRebuyFlag = 1u << 13;       // "R2"
constexpr std::uint32_t kAddonFlag = 1u << 14;             // "Ad"
constexpr std::uint32_t kReEntryFlag = 1u << 21;
constexpr std::uint32_t kFinalFlightFlag = 1u << 30;       // "Fm": no registration from the lobby

// The entry count comes from the server's player rows: the loops over a player's entries stop
// here.
constexpr std::uint32_t kMaxPlayerEntries = 100;

// The refresh period of the lobby's lists: "TournamentTablesUpdateInterval" (default 30 s, read
// with the configuration's spread) in milliseconds, held to 1 s ... 1 h so that neither a 0 nor
// a huge value (whose milliseconds pass 32 bits) reaches the timer.
constexpr std::uint32_t kMinRefreshPeriodMs = 1000;
constexpr std::uint32_t kMaxRefreshPeriodMs = 3600000;
std::uint32_t tournamentRefreshPeriodMs(const CMiniConfig& config);

// Registration is open: registering; seating of a scheduled tournament; running of a scheduled
// tournament with a late-registration limit and bit 9, while the player has no entry or one of
// the entries' statuses still counts late registration down. `entries` are the statuses of the
// player's entries 0 ... n-1.
bool canRegister(const Poker::CTournamentInfoEx& record, const std::vector<Poker::cdm::CPlayerTournamentStatus>& entries);
// The same from the data model's copies of the record and the logged-in player's entries.
bool canRegister(Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId);

// What the action-button choice reads. The windows fill it with actionButtonFacts.
struct CActionButtonFacts
{
    std::int32_t state = 'A';
    std::uint32_t flags = 0;
    bool canRegister = false;
    // Logged in (by the window's own test) and registered in the tournament.
    bool registered = false;
    // Registered, bit 21, running, the window has a re-entry button and the newest entry's
    // status allows a re-entry.
    bool reEntryOffer = false;
    bool registerPending = false;     // 45
    bool unregisterPending = false;   // 46
    bool confirmPending = false;      // 21
    // One of the player's entries is marked as seated at a table.
    bool hasMarkedEntry = false;
    // One of the player's entries is still in play (outLevel -1).
    bool hasEntryInPlay = false;
};

// Positions in the button list register, unregister, take seat, re-entry; -1 shows none.
enum ActionButtonIndex : std::int32_t
{
    kNoActionButton = -1,
    kRegisterButton = 0,
    kUnregisterButton = 1,
    kTakeSeatButton = 2,
    kReEntryButton = 3,
};

struct CActionButtonChoice
{
    std::int32_t index = kNoActionButton;
    bool enabled = false;
    bool operator==(const CActionButtonChoice& other) const
    {
        return index == other.index && enabled == other.enabled;
    }
};

// Reads the facts; `loggedIn` is the window's own test (the widget window: configured and logged
// in; the combined panel: connected and logged in).
CActionButtonFacts actionButtonFacts(Poker::cdm::CClientDataModel& model, std::uint32_t tournamentId,
                                     bool loggedIn, bool hasReEntryButton);

// The choice both windows make: registering (register or unregister), registration open
// (register, take seat or re-entry), running (take seat or re-entry), else none.
CActionButtonChoice chooseActionButton(const CActionButtonFacts& facts);

// The widget window's choice: the shared one, but an announced tournament shows a disabled
// register button.
CActionButtonChoice lobbyWindowActionButton(const CActionButtonFacts& facts);
// The widget window hides a register button it cannot use while registration is open in a
// seating or running tournament (late registration); elsewhere the choice's visibility stands.
bool lobbyWindowShowsRegister(const CActionButtonFacts& facts, const CActionButtonChoice& choice);

// The combined panel's extra: a freeroll (no buy-in, no fee, no knockout value, not paid by
// ticket) takes the free-registration button when the skin has one.
bool isFreeRegistration(const Poker::CTournamentInfoEx& record);

// The window title: "dlg.tournament-lobby.caption" with the display name, the id and the
// tournament type's text, then, when `loggedIn`, one space and "dlg.tournament-lobby.logged-as"
// with `playerName`.
zad::base::CStringUtf8 tournamentLobbyCaption(const Poker::gui::CSkinLS& texts, const Poker::CTournamentInfoEx& record,
                                              bool loggedIn, const zad::base::CStringUtf8& playerName);
// The logged-in player's shown name (display name or nick, as configured).
zad::base::CStringUtf8 loggedInPlayerName(Poker::cdm::CClientDataModel& model);

// The start-up's status requests: while the record is seating or running, one
// PlayerInTournamentStatusRequest per entry of the logged-in player (entry 0 when the player has
// none). Returns how many went out.
std::uint32_t requestEntryStatuses(Poker::cdm::CClientDataModel& model, const Poker::CTournamentInfoEx& record,
                                   void* requester);

}  // namespace Poker::forms
