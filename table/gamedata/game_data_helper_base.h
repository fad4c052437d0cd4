#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "config/core/game_parameters.h"
#include "datamodel/games_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/club_info.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/country_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker
{
class CClientGameState;
class CRummyClientGameState;
}  // namespace Poker

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CResLoader;
class CSkinLS;
class CTableGraphicsDataBase;
class CTableSkinsManager;
}  // namespace Poker::gui

namespace Poker::gui
{

// A private copy of a shared game state, put back into the pointer and returned; the window
// changes a drawn state only through such a copy. ELogicError "Casting from <from> to <to>
// failed" when there is nothing to copy.
std::shared_ptr<CClientGameStateBase> gameStateCast(std::shared_ptr<const CClientGameStateBase>& state);

// A table window's game data helper: its only link to the data model for its table. It keeps
// copies of the table's description, club, union and game parameters, the game state drawn now,
// and a cursor into the data model's record of the table's games, which it walks one step at a
// time for the window's step loop. Owned by the window (deleted through the virtual destructor);
// GUI thread only. The data model is not owned and outlives the helper.
class CGameDataHelperBase
{
public:
    using StatePtr = std::shared_ptr<const CClientGameStateBase>;

    CGameDataHelperBase(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                        cdm::CClientDataModel* dataModel, bool isReplay, bool isPreview);
    virtual ~CGameDataHelperBase();
    CGameDataHelperBase(const CGameDataHelperBase&) = delete;
    CGameDataHelperBase& operator=(const CGameDataHelperBase&) = delete;

    // True when the helper took the new description: the same table and entry (a mixed table's
    // '#' keeps the game and pot type the helper had), or another table or entry of the same
    // seat count and game type, for which the helper starts afresh. False: the window makes a
    // new helper; this one is unchanged.
    virtual bool updateTableInfo(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx);
    // The lobby's new description of this table, without the test of updateTableInfo.
    void assignTableInfo(const CTableInfoPermanent& tableInfo);
    // The state to draw; keeps the round of the state before when the round changes.
    virtual void setGameState(StatePtr state);

    // Views of the drawn state and of the step's states; std::bad_cast for a state of the other
    // kind (or none).
    const CClientGameState& clientGameState() const;
    const CClientGameState& stepStateDuringAsClient() const;
    const CClientGameState& stepStateAfterAsClient() const;
    const CRummyClientGameState& rummyGameState() const;
    // Replaces the drawn state (or the step's final state) by a private copy and returns it.
    std::shared_ptr<CClientGameStateBase> makeGameStateUnique();
    std::shared_ptr<CClientGameStateBase> makeStepEndUnique();

    // A copy of the latest recorded state of this table's latest game for the entry (or of the
    // given game); an empty state of the game's seat count when nothing is recorded. False when
    // the data model does not know the game.
    bool loadGameState(std::shared_ptr<CClientGameStateBase>& state) const;
    bool loadGameStateOf(std::shared_ptr<CClientGameStateBase>& state, std::uint32_t gameId) const;
    // The game the last-hand link opens: the drawn game once its hand is over, else the game
    // before it.
    std::uint32_t lastHandGameId() const;

    // The next (previous) step of the record into step(); false when the record has no such
    // game or the step's final state does not have the table's seat count (logged and reported).
    // At the end of the record the step shows the latest state with an event of type 14.
    bool moveToNextStep();
    bool moveToPrevStep();
    void beginStep();
    void finishStep();
    const CClientGameStateBase* stepStateBefore() const { return m_step.before.get(); }
    const CClientGameStateBase* stepStateDuring() const { return m_step.during.get(); }
    const CClientGameStateBase* stepStateAfter() const { return m_step.after.get(); }
    const cdm::CGameStateStep& step() const { return m_step; }
    void resetCursorToLatest();
    void resetCursorToGame(std::uint32_t gameId);
    void skipRecordedStates(std::uint32_t count);
    const cdm::CGameCursor& stepCursor() const { return m_stepCursor; }

    cdm::CClientDataModel* dataModel() const { return m_dataModel; }
    const CTableInfoPermanent& tableInfo() const { return m_tableInfo; }
    const CClubInfo& clubInfo() const { return m_clubInfo; }
    const CClubUnionInfo& clubUnionInfo() const { return m_clubUnionInfo; }
    const CGameParameters& gameParameters() const { return m_gameParameters; }
    const StatePtr& gameState() const { return m_gameState; }
    std::uint32_t playerEntryIdx() const { return m_playerEntryIdx; }
    // The window moved to another entry of the same tournament table.
    void setPlayerEntryIdx(std::uint32_t entry) { m_playerEntryIdx = entry; }
    bool inStep() const { return m_inStep; }
    bool isReplay() const { return m_isReplay; }
    bool isPreview() const { return m_isPreview; }
    bool isPhoneLayout() const { return m_isPhoneLayout; }
    void setPhoneLayout(bool on) { m_isPhoneLayout = on; }
    std::int32_t previousRound() const { return m_previousRound; }
    std::int32_t firstTournamentWord() const { return m_firstTournamentWord; }
    void setFirstTournamentWord(std::int32_t word) { m_firstTournamentWord = word; }
    const cdm::CTournamentStateBlock& tournamentState() const { return m_tournamentState; }
    void setTournamentState(const cdm::CTournamentStateBlock& block) { m_tournamentState = block; }
    // The tournament level the table plays: -1 until the first state block is taken.
    std::int32_t currentLevel() const { return m_currentLevel; }
    void setCurrentLevel(std::int32_t level) { m_currentLevel = level; }
    std::int64_t congratulationAmount() const { return m_congratulationAmount; }
    void setCongratulationAmount(std::int64_t amount) { m_congratulationAmount = amount; }
    bool clientSeatHovered() const { return m_clientSeatHovered; }
    void setClientSeatHovered(bool on) { m_clientSeatHovered = on; }
    std::uint32_t replayGameId() const { return m_replayGameId; }
    void setReplayGameId(std::uint32_t gameId) { m_replayGameId = gameId; }
    std::int64_t createdAt() const { return m_createdAt; }
    bool prizePoolHidden() const { return m_prizePoolHidden; }
    // The action text the window shows at each seat: the player action (0 none) and the
    // milliseconds it has been shown; one entry per seat of the table.
    using SeatActionText = std::pair<std::int32_t, std::int32_t>;
    std::vector<SeatActionText>& seatActionTexts() { return m_seatActionTexts; }
    const std::vector<SeatActionText>& seatActionTexts() const { return m_seatActionTexts; }
    // The entry of a seat, null for a seat outside the table.
    SeatActionText* seatActionText(std::uint32_t seat);
    void setPrizePoolHidden(bool on) { m_prizePoolHidden = on; }
    // The last game the client was dealt into at this table (0: the last game went without the
    // client) and a mark kept on that game; taking a new game clears the mark.
    std::uint32_t lastOwnGameId() const { return m_lastOwnGameId; }
    void setLastOwnGameId(std::uint32_t gameId)
    {
        m_lastOwnGameId = gameId;
        m_lastOwnGameMarked = false;
    }
    bool lastOwnGameMarked() const { return m_lastOwnGameMarked; }
    void markLastOwnGame() { m_lastOwnGameMarked = true; }

    // ---- Seats and turns (game_data_helper_queries.cpp). A seat index at or past the state's
    // seat count (the server's states give them) counts as no seat (255). ----
    bool isClientSeat(std::uint32_t seat) const;
    // The client sits in the state's running hand (table state 1 to 3), dealt in and not away.
    virtual bool isClientInHand(const CClientGameStateBase& state, bool strict) const;
    virtual bool isClientInCurrentHand(bool strict) const;
    // In the hand, on turn, with actions offered and turn time left.
    bool canClientActIn(const CClientGameStateBase& state) const;
    // The same for the drawn state, unless the player already answered its turn: the action is
    // on its way and the server's next state (or a refusal) comes first.
    bool canClientAct() const;
    // The player's action for the drawn state's turn went out. The turn is its game, round,
    // active seat, the actions offered and the client seat's bet and stack: drawn states of that
    // turn (the room restates it, the step walk draws pictures of it) keep it answered; a state
    // of another turn, or clearTurnAnswered (the server refused the action), lets the player act
    // again.
    void markTurnAnswered();
    void clearTurnAnswered() { m_turnAnswered = false; }
    bool turnAnswered() const { return m_turnAnswered; }
    // A free (or disconnected) seat at a cash table where the client sits nowhere, while no
    // sit-down request for this table is pending.
    bool canSitAt(std::uint32_t seat) const;
    CCardsSet storedSeatCards(std::uint32_t seat) const;
    bool isFinalTournamentTable() const;
    bool isSharePrizeAvailable() const;

    // ---- Times: milliseconds unless said otherwise. ----
    std::int64_t turnTimeMs() const;
    // Another seat than the active one: what the state leaves of its turn (may be negative);
    // the active seat and no seat: the helper's counted-down turn time.
    std::int32_t remainingTurnMs(const CClientGameStateBase& state, std::uint32_t seat) const;
    std::int32_t remainingTurnMs(std::uint32_t seat) const;
    void setTurnDurationMs(std::int32_t duration) { m_turnDurationMs = duration; }
    std::int32_t turnDurationMs() const { return m_turnDurationMs; }
    std::int32_t turnRemainingMs() const { return m_turnRemainingMs; }
    void setTurnRemainingMs(std::int32_t remaining) { m_turnRemainingMs = remaining; }
    void startTurnClock();
    void updateTurnCountdown();
    void startPauseClock();
    void clearPauseClock();
    std::int32_t remainingPauseSeconds() const;
    // This table's rebuy count-down in the tournament, and a seat's part in it (-1: none).
    std::int32_t tableCountdownMs() const;
    std::int32_t seatCountdownMs(std::uint32_t seat) const;

    // ---- Blinds and tournament ----
    std::int64_t bigBlind() const;
    std::int64_t smallBlind() const;
    virtual bool isTournamentTable() const;
    CTournamentInfoEx getTournamentInfo() const;

    // ---- Clubs ----
    std::uint32_t clientPlayerId() const;
    bool isTableCreator() const;
    bool isClientClubManager() const;
    bool isClubManagerTable(bool strict) const;

    // ---- Players and bounties ----
    CTablePlayerInfo tablePlayerInfo(std::uint32_t playerId) const;
    CCountryInfo playerCountry(std::uint32_t playerId) const;
    std::int64_t bountyAmount(std::uint32_t playerId) const;
    bool hasBounty(std::uint32_t playerId) const;
    zad::base::CStringUtf8 bountyText(std::uint32_t playerId) const;

    // Whether the drawn state's combination may be shown, and its texts; the poker helper's.
    virtual bool canShowCombination() const { return false; }
    virtual void combinationTexts(zad::base::CStringUtf8& outHigh, zad::base::CStringUtf8& outLow) const;

    // ---- Skin nodes and texts (game_data_helper_texts.cpp) ----
    // The skin node that draws this table: the preview node when the helper is a preview's and
    // the skin has it, else the table node; "_vertical" for orientation 1 only when the skin has
    // the vertical node with the layout of this seat count (the out flag tells whether it has);
    // then the helper's suffixes ("_xphone" in the phone layout).
    virtual zad::base::CStringUtf8 tableSkinNode(const CResLoader& skin, std::int32_t orientation,
                                                 bool* verticalAvailable) const;
    virtual zad::base::CStringUtf8 stakesText(const CSkinLS& skin) const;
    virtual zad::base::CStringUtf8 windowCaption(const CSkinLS& skin, const zad::base::CStringUtf8& name) const;
    virtual zad::base::CStringUtf8 handNumberText(const CSkinLS& skin) const;
    // The text the table-information picture draws at a Spin&Go table ("P" prize distribution)
    // while the prize pool is not hidden: the skin's prize-pool text of the tournament's total
    // prize, a leading "$" followed by a space. Empty otherwise.
    zad::base::CStringUtf8 prizePoolText(const CSkinLS& skin) const;
    // The Spin&Go background node under the table node for the table background skin at that
    // index of the available ones (-1: unknown), with the game's override when the skin has one.
    zad::base::CStringUtf8 spinAndGoBackgroundNode(const CResLoader& skin, const zad::base::CStringUtf8& basePath,
                                                   std::int32_t backgroundIndex) const;

    // ---- Table pictures that depend on the table's state (game_data_helper_pictures.cpp),
    // loaded while the drawing data is filled from the table skin; basePath is the table node.
    // The table-information picture of basePath + "/tablegraphics/table_info" when the skin has
    // its picture font ("characters"); at a Spin&Go table the prize-pool text drawn in that font
    // replaces it. A failing step leaves the picture as it is then.
    void loadTableInfoGraphics(const zad::base::CStringUtf8& basePath, CTableGraphicsDataBase& drawingData,
                               CTableSkinsManager& loader) const;
    // The Spin&Go background of the table background skin in use by the loader's owner, from the
    // "img" of its node; nothing without the node or its "img".
    void loadSpinAndGoBackground(const zad::base::CStringUtf8& basePath, CTableGraphicsDataBase& drawingData,
                                 CTableSkinsManager& loader) const;

    // Rummy tables draw rummy states.
    static bool isRummyGameType(std::int32_t gameType);

protected:
    // The table node's name ("/table", "/table_preview"), the suffix after "_vertical" and the
    // layout node of the seat count, as each kind of helper names them.
    virtual zad::base::CStringUtf8 tableNodeBase(bool preview) const;
    virtual zad::base::CStringUtf8 tableNodeSuffix() const;
    virtual zad::base::CStringUtf8 layoutNode() const;
    zad::base::CStringUtf8 tableSkinNodeAt(const CResLoader& skin, const zad::base::CStringUtf8& base,
                                           std::int32_t orientation, bool* verticalAvailable) const;

    // Construction steps 1 to 6, also run by updateTableInfo for another table or entry.
    void reset(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx);
    bool reportSeatMismatch(const char* operation, bool moved);
    // What makes two states the same turn (markTurnAnswered).
    struct TurnKey
    {
        std::uint32_t gameId = 0;
        std::uint32_t round = 0;
        std::uint32_t activeIdx = CClientGameStateBase::kNoSeat;
        std::set<std::int32_t> available;
        std::int64_t bet = 0;
        std::int64_t cash = 0;
        bool operator==(const TurnKey& other) const;
    };
    static TurnKey turnKeyOf(const CClientGameStateBase& state);
    // The seat, or 255 when the state has no such seat.
    static std::uint32_t checkedSeat(const CClientGameStateBase& state, std::uint32_t seat);
    std::int64_t blind(bool big) const;

    cdm::CClientDataModel* m_dataModel;
    CTableInfoPermanent m_tableInfo;
    CClubInfo m_clubInfo;
    CClubUnionInfo m_clubUnionInfo;
    CGameParameters m_gameParameters;
    StatePtr m_gameState;
    std::uint32_t m_playerEntryIdx = 0;
    cdm::CGameCursor m_stepCursor;
    cdm::CGameStateStep m_step;
    bool m_inStep = false;
    bool m_isReplay;
    bool m_isPreview;
    bool m_isPhoneLayout = false;
    std::int32_t m_previousRound = -1;
    bool m_turnAnswered = false;
    TurnKey m_answeredTurn;
    std::int32_t m_firstTournamentWord = -1;
    cdm::CTournamentStateBlock m_tournamentState;
    std::int32_t m_currentLevel = -1;
    // Turn countdown of the active seat and the table pause, on the monotonic and UTC clocks.
    std::int32_t m_turnRemainingMs = 0;
    std::int32_t m_turnDurationMs = 0;
    std::int64_t m_turnClockStartMs = 0;
    std::int64_t m_pauseStartTime = 0;  // UTC seconds; 0: no pause
    std::int64_t m_congratulationAmount = 0;
    bool m_clientSeatHovered = false;
    std::uint32_t m_replayGameId = 0;
    std::int64_t m_createdAt = 0;
    bool m_prizePoolHidden = false;
    std::uint32_t m_lastOwnGameId = 0;
    bool m_lastOwnGameMarked = false;
    std::vector<SeatActionText> m_seatActionTexts;
};

}  // namespace Poker::gui
