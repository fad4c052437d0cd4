/*
 * Holds the state one table window draws and moves it through the recorded games of the data
 * model. A reset fills the table, club and cursor fields and puts empty states of the right kind
 * in place. After that the cursor fetches a step into m_step, beginStep draws its middle state and
 * finishStep its final one, both through setGameState, which also tracks the previous round and
 * the answered turn. The shared states are const, so a change goes through a clone that replaces
 * the pointer. Without a data model the helper still works, but finds no recorded games.
 */
#include "table/gamedata/game_data_helper_base.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/clock.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/rummy_client_game_state.h"

namespace Poker::gui
{

namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

// The logger is built on the first call, so the namespace-level reference below and any later
// caller get a constructed object, whatever the order of static initialisation.
logging::CLogger& helperLogger()
{
    static logging::CLogger logger("Client.GameDataHelperBase");
    return logger;
}
// Registered with the logging manager at start, so that the configuration knows the category.
[[maybe_unused]] const logging::CLogger& g_helperLogger = helperLogger();

constexpr std::int32_t kMixedGameType = '#';
constexpr std::int32_t kHandOver = 3;

// "%1" and "%2" replaced in one pass; another character after '%' is copied, a '%' at the end
// dropped.
std::string fillTwo(const char* format, const std::string& first, const std::string& second)
{
    // Only the format is scanned, so a "%2" inside the first text is copied as it is. With "X" and
    // "Y", the format "%1-%2 5%%" gives "X-Y 5%".
    std::string out;
    for (const char* p = format; *p != '\0'; ++p)
    {
        if (*p != '%')
        {
            out += *p;
            continue;
        }
        ++p;
        // Without this break the loop's own increment would step over the terminator and read past
        // the end of the string.
        if (*p == '\0')
            break;
        if (*p == '1')
            out += first;
        else if (*p == '2')
            out += second;
        else
            out += *p;
    }
    return out;
}

// The class must match the game type, because the typed views cast the state and throw for the
// other kind. For 'A' the result is a rummy state, for any type outside the rummy ones a plain
// client state.
std::shared_ptr<CClientGameStateBase> emptyStateOfKind(std::int32_t gameType, std::size_t seats)
{
    if (CGameDataHelperBase::isRummyGameType(gameType))
        return std::make_shared<CRummyClientGameState>(seats);
    return std::make_shared<CClientGameState>(seats);
}

}  // namespace

// The caller's pointer and the returned one share the same new object, so an edit through the
// result shows at once in the drawn state. Other holders of the old state, such as the record,
// keep it unchanged.
std::shared_ptr<CClientGameStateBase> gameStateCast(std::shared_ptr<const CClientGameStateBase>& state)
{
    std::shared_ptr<CClientGameStateBase> copy;
    if (state)
        copy = state->clone();
    // Thrown before the assignment below, so on failure the caller's pointer still holds what it
    // held. The null test comes first because typeid on a dereferenced null pointer would itself
    // throw.
    if (!copy)
        throw zad::base::ELogicError(CStringUtf8(
            fillTwo("Casting from %1 to %2 failed", state ? typeid(*state).name() : "null",
                    typeid(CClientGameStateBase).name())
                .c_str()));
    state = copy;
    return copy;
}

bool CGameDataHelperBase::isRummyGameType(std::int32_t gameType)
{
    return gameType == 'A' || gameType == 'V' || gameType == 'W';
}

CGameDataHelperBase::CGameDataHelperBase(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                                         cdm::CClientDataModel* dataModel, bool isReplay, bool isPreview)
    : m_dataModel(dataModel),
      m_gameParameters(tableInfo.m_gameType, tableInfo.m_potType, tableInfo.m_blinds[0], tableInfo.m_blinds[1],
                       tableInfo.m_ante),
      m_isReplay(isReplay),
      m_isPreview(isPreview)
{
    // The data model pointer and the replay flag must be set by now: reset uses both to place the
    // cursor and to look up the club.
    reset(tableInfo, playerEntryIdx);
}

CGameDataHelperBase::~CGameDataHelperBase() = default;

void CGameDataHelperBase::reset(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx)
{
    m_tableInfo = tableInfo;
    m_gameParameters = CGameParameters(m_tableInfo.m_gameType, m_tableInfo.m_potType, m_tableInfo.m_blinds[0],
                                       m_tableInfo.m_blinds[1], m_tableInfo.m_ante);
    // The table info and the entry index are stored before the cursor is placed, because
    // resetCursorToLatest looks up the latest game by these two members.
    m_playerEntryIdx = playerEntryIdx;
    resetCursorToLatest();
    m_inStep = false;
    m_previousRound = -1;
    m_firstTournamentWord = -1;
    m_tournamentState = cdm::CTournamentStateBlock();
    m_turnRemainingMs = 0;
    m_turnDurationMs = 0;
    // One entry per seat, each with no action and no time shown. This reassigns the vector, so
    // pointers handed out by seatActionText before a reset must not be used after it.
    m_seatActionTexts.assign(m_tableInfo.m_seats, SeatActionText(0, 0));
    m_turnClockStartMs = zad::base::clock::monotonicMs();
    m_pauseStartTime = 0;
    m_congratulationAmount = 0;
    m_replayGameId = 0;
    m_createdAt = zad::base::clock::utcNowSeconds();
    m_prizePoolHidden = false;
    // Emptied first, so that a helper without a data model does not keep records of the table it
    // served before.
    m_clubInfo = CClubInfo();
    m_clubUnionInfo = CClubUnionInfo();
    if (m_dataModel != nullptr)
    {
        m_clubInfo = m_dataModel->clubs().getClubInfo(m_tableInfo.m_club);
        // Uses the union id of the club record fetched just above, so these two lookups cannot
        // change places.
        m_clubUnionInfo = m_dataModel->clubs().getUnionInfo(m_clubInfo.m_unionId);
    }
    const std::size_t seats = m_tableInfo.m_seats;
    // Assigned directly and not through setGameState, which would compare rounds with the old
    // table's state and could overwrite the -1 just put into m_previousRound.
    m_gameState = emptyStateOfKind(m_tableInfo.m_gameType, seats);
    m_turnAnswered = false;
    m_step = cdm::CGameStateStep();
    const StatePtr stepState = emptyStateOfKind(m_tableInfo.m_gameType, seats);
    // All three phases share one empty object. That works because the states are const:
    // makeStepEndUnique replaces the pointer of the final phase alone and leaves the other two as
    // they are.
    m_step.before = stepState;
    m_step.during = stepState;
    m_step.after = stepState;
}

bool CGameDataHelperBase::updateTableInfo(const CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx)
{
    if (tableInfo.m_id == m_tableInfo.m_id && playerEntryIdx == m_playerEntryIdx)
    {
        assignTableInfo(tableInfo);
        return true;
    }
    // A mixed table is refused here because '#' does not tell which game it plays, so the kind of
    // state cannot be chosen from it. Moving from a 6-seat 'A' table to another 6-seat 'A' table
    // resets this helper; a 9-seat one returns false.
    if (tableInfo.m_seats == m_tableInfo.m_seats && tableInfo.m_gameType == m_tableInfo.m_gameType &&
        tableInfo.m_gameType != kMixedGameType)
    {
        reset(tableInfo, playerEntryIdx);
        return true;
    }
    return false;
}

void CGameDataHelperBase::assignTableInfo(const CTableInfoPermanent& tableInfo)
{
    // Saved before the whole record is overwritten. If the helper holds 'A' and the new
    // description says '#', the result has the new fields but still game type 'A' and the pot type
    // that went with it.
    const std::int32_t gameType = m_tableInfo.m_gameType;
    const std::int32_t potType = m_tableInfo.m_potType;
    m_tableInfo = tableInfo;
    if (m_tableInfo.m_gameType == kMixedGameType)
    {
        m_tableInfo.m_gameType = gameType;
        m_tableInfo.m_potType = potType;
    }
}

void CGameDataHelperBase::setGameState(StatePtr state)
{
    // Must run while m_gameState is still the old state. Going from round 1 to round 2 stores 1; a
    // further state of round 2 leaves that 1 in place, so the value survives restated states.
    if (state && m_gameState && state->roundN != m_gameState->roundN)
        m_previousRound = static_cast<std::int32_t>(m_gameState->roundN);
    // A state of another turn: the answered one is behind it. The room restates a turn, and the
    // step walk draws pictures of it, while the player's action is on its way: those keep it
    // answered, or its buttons would come back to be clicked again.
    if (m_turnAnswered && (!state || !(turnKeyOf(*state) == m_answeredTurn)))
        m_turnAnswered = false;
    m_gameState = std::move(state);
}

void CGameDataHelperBase::markTurnAnswered()
{
    m_turnAnswered = true;
    // The key is a copy of the values, so it stays comparable after the drawn state has been
    // replaced or edited.
    m_answeredTurn = m_gameState ? turnKeyOf(*m_gameState) : TurnKey();
}

// Game, round and active seat can be equal for two turns of one player, for instance when a raise
// brings the action back. The bet, the stack and the offered actions then tell them apart.
bool CGameDataHelperBase::TurnKey::operator==(const TurnKey& other) const
{
    return gameId == other.gameId && round == other.round && activeIdx == other.activeIdx &&
           available == other.available && bet == other.bet && cash == other.cash;
}

CGameDataHelperBase::TurnKey CGameDataHelperBase::turnKeyOf(const CClientGameStateBase& state)
{
    TurnKey key;
    key.gameId = state.gameId;
    key.round = state.roundN;
    key.activeIdx = state.activeIdx;
    key.available = state.available;
    // The client may have no seat in this state. Bet and cash then stay 0, and the other four
    // fields alone decide.
    if (state.clientIdx < state.seats.size())
    {
        key.bet = state.seats[state.clientIdx].bet;
        key.cash = state.seats[state.clientIdx].cash;
    }
    return key;
}

namespace
{

template <class T>
const T& viewOf(const CGameDataHelperBase::StatePtr& state)
{
    // A null pointer is reported with the same exception as a failed reference cast, so callers
    // have one error to handle and nothing null is dereferenced.
    if (!state)
        throw std::bad_cast();
    return dynamic_cast<const T&>(*state);
}

}  // namespace

// The reference points into the shared state and holds no share of it. Fetch it again after
// setGameState or makeGameStateUnique, since either may release the old object.
const CClientGameState& CGameDataHelperBase::clientGameState() const
{
    return viewOf<CClientGameState>(m_gameState);
}

const CClientGameState& CGameDataHelperBase::stepStateDuringAsClient() const
{
    return viewOf<CClientGameState>(m_step.during);
}

const CClientGameState& CGameDataHelperBase::stepStateAfterAsClient() const
{
    return viewOf<CClientGameState>(m_step.after);
}

const CRummyClientGameState& CGameDataHelperBase::rummyGameState() const
{
    return viewOf<CRummyClientGameState>(m_gameState);
}

std::shared_ptr<CClientGameStateBase> CGameDataHelperBase::makeGameStateUnique()
{
    // Replaces the pointer without going through setGameState, so the previous round and the
    // answered turn stay as they were.
    return gameStateCast(m_gameState);
}

std::shared_ptr<CClientGameStateBase> CGameDataHelperBase::makeStepEndUnique()
{
    // finishStep draws this same pointer, so changes made to the copy before that call become part
    // of the drawn state.
    return gameStateCast(m_step.after);
}

bool CGameDataHelperBase::loadGameState(std::shared_ptr<CClientGameStateBase>& state) const
{
    if (m_dataModel == nullptr)
        return false;
    const std::uint32_t gameId = m_dataModel->tables().getLastGameId(m_tableInfo.m_id, m_playerEntryIdx, false);
    return loadGameStateOf(state, gameId);
}

bool CGameDataHelperBase::loadGameStateOf(std::shared_ptr<CClientGameStateBase>& state, std::uint32_t gameId) const
{
    // Game id 0 means no game. On this return and the next one the caller's pointer is left
    // untouched.
    if (m_dataModel == nullptr || gameId == 0)
        return false;
    const cdm::CGamesCache& games = m_dataModel->games();
    const StatePtr last = games.lastState(gameId, m_isReplay);
    if (!last)
        return false;
    // A last state may exist without recorded steps. Only its game type and seat count are then
    // used, which gives an empty table of the right shape.
    if (games.stepCount(gameId) == 0)
        state = emptyStateOfKind(last->gameType, last->seats.size());
    else
        state = last->clone();
    return state != nullptr;
}

std::uint32_t CGameDataHelperBase::lastHandGameId() const
{
    if (m_dataModel == nullptr || !m_gameState)
        return 0;
    const std::uint32_t gameId = m_gameState->gameId;
    const std::vector<cdm::CGameStateHolder> steps = m_dataModel->games().getSteps(gameId);
    if (gameId != 0 && m_dataModel->games().isKnown(gameId))
    {
        // The drawn hand is the last one once it is over: its newest state says so, or the one
        // before it when the room led out of the hand into table state 0.
        for (std::size_t back = 1; back <= 2 && back <= steps.size(); ++back)
        {
            const StatePtr state = steps[steps.size() - back].getGameState(m_isReplay);
            if (state && state->tableState == kHandOver)
                return gameId;
        }
    }
    return m_dataModel->tables().getPreviousGameId(m_tableInfo.m_id, m_playerEntryIdx, gameId, false);
}

bool CGameDataHelperBase::reportSeatMismatch(const char* operation, bool moved)
{
    if (!moved)
        return false;
    // Window data such as the seat action texts is sized by the table's seat count, so a step of
    // another size is refused. The cursor and the step were already handed to the games cache, and
    // a refusal does not put them back.
    if (m_step.after && m_step.after->seats.size() == m_tableInfo.m_seats)
        return true;
    const std::string id = std::to_string(m_tableInfo.m_id);
    logging::CLogger& logger = helperLogger();
    if (logger.level() <= zad::base::logging::kLevelError)
    {
        const std::string line = std::string(operation) + ": incorrect number of seats for table #" + id;
        logger.log(static_cast<std::uint32_t>(zad::base::logging::kLevelError), line.c_str());
    }
    // The event report is made whatever the logger's level is; the level test above covers the log
    // line alone.
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += CStringUtf8((std::string(operation) + ": incorrect number of seats for table ").c_str());
    logging::addCrashReportField(report, CStringUtf8("tableId"), CStringUtf8(id.c_str()));
    return false;
}

bool CGameDataHelperBase::moveToNextStep()
{
    if (m_dataModel == nullptr)
        return false;
    return reportSeatMismatch("moveToNextStep", m_dataModel->games().nextStep(m_stepCursor, m_step, m_isReplay));
}

bool CGameDataHelperBase::moveToPrevStep()
{
    if (m_dataModel == nullptr)
        return false;
    return reportSeatMismatch("moveToPrevStep", m_dataModel->games().prevStep(m_stepCursor, m_step, m_isReplay));
}

void CGameDataHelperBase::beginStep()
{
    // Expects a successful move to have filled m_step. The call is virtual, so a derived helper
    // sees both the middle and the final state of a step.
    setGameState(m_step.during);
    m_inStep = true;
}

void CGameDataHelperBase::finishStep()
{
    setGameState(m_step.after);
    m_inStep = false;
}

CGameDataHelperBase::SeatActionText* CGameDataHelperBase::seatActionText(std::uint32_t seat)
{
    return seat < m_seatActionTexts.size() ? &m_seatActionTexts[seat] : nullptr;
}

void CGameDataHelperBase::resetCursorToLatest()
{
    // The table's latest game whether or not its replay is ready; a replay walks its replay
    // variant.
    const std::uint32_t gameId =
        m_dataModel != nullptr ? m_dataModel->tables().getLastGameId(m_tableInfo.m_id, m_playerEntryIdx, false) : 0;
    // A non-zero id implies a data model, so the pointer needs no second test here. The live flag
    // is set afterwards because this assignment replaces the whole cursor.
    m_stepCursor = gameId != 0 ? m_dataModel->games().cursorAtEnd(gameId, !m_isReplay) : cdm::CGameCursor();
    m_stepCursor.live = !m_isReplay;
}

void CGameDataHelperBase::resetCursorToGame(std::uint32_t gameId)
{
    // The congratulation belongs to the hand it was won in.
    if (gameId != m_stepCursor.gameId)
        m_congratulationAmount = 0;
    m_stepCursor = m_dataModel != nullptr ? m_dataModel->games().cursorAtStart(gameId, !m_isReplay)
                                          : cdm::CGameCursor();
    // Written again after the cursor is made, so that it names the requested game even when there
    // is no data model to supply a cursor.
    m_stepCursor.gameId = gameId;
    m_stepCursor.live = !m_isReplay;
}

void CGameDataHelperBase::skipRecordedStates(std::uint32_t count)
{
    // Past the record's end the walk shows the end; never wrap back to its start.
    const std::uint32_t room = UINT32_MAX - m_stepCursor.stepIdx;
    m_stepCursor.stepIdx += count < room ? count : room;
}

}  // namespace Poker::gui
