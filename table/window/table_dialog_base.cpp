/*
 * Plays a table's game record in its window, one step at a time, keeping the helper (game state
 * and step cursor), the drawing data and the scene in agreement. moveToNextStep guards and enters
 * runStepLoop, which opens a step on the helper, refills the drawing data through parseGraphicData
 * and hands the event to the scene. If an animation starts, the step stays open and
 * onTableSceneAnimationFinished closes it and enters the loop again; otherwise the loop goes on at
 * once. The scene reads the drawing data and the drawing data points at the helper, so they are
 * replaced and destroyed in that order. When the seat count changes, the old helper is retired and
 * the window is rebuilt by a deferred skin reload.
 */
#include "table/window/table_dialog_base.h"

#include <string>
#include <utility>

#include "app/core_app_manager.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_loader.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/form.h"
#include "scl/info_tip.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/table_window_key.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/freed_memory.h"

namespace Poker::gui
{

namespace
{

namespace logging = zad::base::logging;
using zad::base::CStringUtf8;

// The categories of the table view, registered with the logging manager at start so that the
// logging configuration knows them; only "Client.ITableBase" is written to here.
logging::CLogger g_tableBaseLogger("Client.ITableBase");
logging::CLogger g_tableLogger("Client.TableBase");
logging::CLogger g_rummySceneLogger("Client.TableQuickSceneRummy");

constexpr std::uint32_t kBaseSittingOut = 0x1;
// These two bits count only together. 0x100 here is tested on a seat's flags; kBaseFastFoldTable
// has the same value but is tested on the table's flags, so the two must not be mixed.
constexpr std::uint32_t kBaseDisconnectedBits = 0x20000000u | 0x100u;
constexpr std::uint32_t kClientNotFixed = 0x80;
constexpr std::uint32_t kBaseAnonymousTable = 0x40;
constexpr std::uint32_t kBaseFastFoldTable = 0x100;
constexpr std::int32_t kPlayExRequest = 307;
constexpr std::int32_t kGameServerDispatcher = 2;

bool baseIsDisconnected(std::uint32_t flags)
{
    // The whole mask has to be present: flags of 0x100 alone give false, 0x20000100 gives true.
    return (flags & kBaseDisconnectedBits) == kBaseDisconnectedBits;
}

// A step whose seat indexes or card codes lie outside the table is drawn as far as it fits: the
// drawing data refuses the rest. The log says what the server sent that did not fit.
void warnPartsOutsideTable(const CClientGameStateBase& state, const CTableGraphicsDataBase* data)
{
    // Leaves before any text is built when warnings are switched off, since this runs for each
    // step drawn and looks at the cards of each seat.
    if (g_tableBaseLogger.level() > logging::kLevelWarn)
        return;
    const std::size_t seats = state.seats.size();
    std::string text;
    const std::pair<const char*, std::uint32_t> indexes[] = {{"activeIdx", state.activeIdx},
                                                             {"dealerIdx", state.dealerIdx},
                                                             {"clientIdx", state.clientIdx}};
    // kNoSeat is a regular value here (nobody active, no dealer, client not seated), so it is left
    // out of the warning.
    for (const auto& [name, index] : indexes)
        if (index != CClientGameStateBase::kNoSeat && index >= seats)
            text += std::string(" ") + name + "=" + std::to_string(index);
    // Without drawing data the card check is skipped, as there is no picture to look up; the seat
    // indexes above are still reported.
    for (std::size_t seat = 0; seat < seats && data != nullptr; ++seat)
        for (const std::int32_t code : state.seats[seat].cards.cards())
            if (code != CTableGraphicsDataBase::kNoCard && data->cardImage(code) == nullptr)
                text += " seat " + std::to_string(seat) + " card " + std::to_string(code);
    if (text.empty())
        return;
    const std::string line = "table " + std::to_string(state.tableId) + " game " + std::to_string(state.gameId) +
                             ": outside the table of " + std::to_string(seats) + " seats:" + text;
    g_tableBaseLogger.log(static_cast<std::uint32_t>(logging::kLevelWarn), line.c_str());
}

// The (seat, value) pairs of a highlight, mark or widow event after its own pair.
template <typename Visit>
void forEachSeatPair(const CAnimationEvent& event, Visit visit)
{
    // The first pair travels in the event's own fields and the others lie flat in m_params. Seat
    // 2, action 1 and params {4, 0, 5} visit (2, 1) and (4, 0); the unpaired 5 is ignored. Values
    // are passed on unchecked, so the visitor has to test the range of the seat.
    visit(static_cast<std::int64_t>(event.m_seatIdx), static_cast<std::int64_t>(event.m_action));
    const std::vector<std::int64_t>& p = event.m_params;
    for (std::size_t i = 0; i + 1 < p.size(); i += 2)
        visit(p[i], p[i + 1]);
}

std::string replaced(const std::string& text, char from, char to)
{
    std::string out = text;
    for (char& c : out)
        if (c == from)
            c = to;
    return out;
}

// "%1" and "%2" replaced in one pass; a '%' before another character is dropped, a trailing one
// too.
std::string baseFillTwo(const std::string& format, const std::string& first, const std::string& second)
{
    // Working in one pass means that a "%1" inside an inserted text is not expanded again. "%1 /
    // %2" with "Flush" and "8 low" gives "Flush / 8 low", and "%%" gives a single '%'.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            out += format[i];
            continue;
        }
        if (i + 1 >= format.size())
            break;
        const char next = format[++i];
        if (next == '1')
            out += first;
        else if (next == '2')
            out += second;
        else
            out += next;
    }
    return out;
}

}  // namespace

ITableDialogBase::ITableDialogBase(const Poker::CTableInfo& tableInfo)
    : CGameOptionsHolder(), CBannerContainer(), CTableSoundProvider(this, static_cast<char>(tableInfo.m_gameType))
{
}

ITableDialogBase::~ITableDialogBase()
{
    // The controls first, then the scene, the drawing data and the helper; helpers retired after
    // a seat-count change go last, as the drawing data and the scene may point at them.
    m_durationStatic.reset();
    m_pauseStatic.reset();
    m_tableIdStatic.reset();
    m_infoTip.reset();
    m_lowCombinationStatic.reset();
    m_highCombinationStatic.reset();
    m_leaveButton.reset();
    m_orientationButton.reset();
    m_scene.reset();
    m_graphicsData.reset();
    m_gameData.reset();
    m_retiredHelpers.clear();
    // Asked for after the scene and the drawing data are gone, so that the delayed release finds
    // their memory already freed. Windows that close together share one release, because a request
    // made while another is pending does nothing.
    scheduleFreedMemoryRelease();
}

zad::base::logging::CLogger& ITableDialogBase::logger()
{
    return g_tableBaseLogger;
}

// ---- Links to the dialog ----

IPokerDialog* ITableDialogBase::tableDialog() const
{
    // The complete object is asked at run time whether it is a dialog too; the form and window
    // lookups below work the same way. The result is null when it is not, and can be null while
    // this class is being constructed or destroyed, so callers test it before use.
    return dynamic_cast<IPokerDialog*>(const_cast<ITableDialogBase*>(this));
}

Poker::scl::IForm* ITableDialogBase::tableForm() const
{
    return dynamic_cast<Poker::scl::IForm*>(const_cast<ITableDialogBase*>(this));
}

Poker::scl::IWindow* ITableDialogBase::tableWindow() const
{
    return dynamic_cast<Poker::scl::IWindow*>(const_cast<ITableDialogBase*>(this));
}

bool ITableDialogBase::sceneAnimating() const
{
    // The step loop relies on this answer: true means the current step must stay open until the
    // scene reports its end. A window without a scene never animates, so its steps finish at once.
    return m_scene != nullptr && m_scene->animationRunning();
}

void ITableDialogBase::startTableTimer(std::int32_t id, std::int32_t ms, bool repeat)
{
    if (Poker::scl::IWindow* window = tableWindow())
        window->setTimer(id, ms, repeat);
}

void ITableDialogBase::stopTableTimer(std::int32_t id)
{
    if (Poker::scl::IWindow* window = tableWindow())
        window->killTimer(id);
}

std::uint32_t ITableDialogBase::tableId() const
{
    return m_gameData != nullptr ? m_gameData->tableInfo().m_id : 0;
}

const Poker::CClientGameStateBase* ITableDialogBase::drawnState() const
{
    // The pointer carries no share of the state's ownership. Fetch it again after a step has begun
    // or finished, as runStepLoop does, instead of keeping the old one.
    return m_gameData != nullptr ? m_gameData->gameState().get() : nullptr;
}

CGameOptionsHolder& ITableDialogBase::masterOptions()
{
    // The application's options win when the window is attached to one; a window without an
    // application falls back to its own.
    if (m_app != nullptr)
        return *m_app;
    return *this;
}

const CGameOptionsHolder& ITableDialogBase::masterOptions() const
{
    if (m_app != nullptr)
        return *m_app;
    return *this;
}

// ---- Options ----

bool ITableDialogBase::getAnimation() const
{
    // runStepLoop raises m_drawingInstantly around a single step, so code that asks here during
    // that step is told that animation is off although the player's option is unchanged. A
    // minimized form also turns animation off; having no form at all does not.
    if (m_drawingInstantly || !CGameOptionsHolder::getAnimation())
        return false;
    Poker::scl::IForm* form = tableForm();
    return form == nullptr || !form->isMinimized();
}

bool ITableDialogBase::getSound() const
{
    if (!CGameOptionsHolder::getSound())
        return false;
    Poker::scl::IForm* form = tableForm();
    return form == nullptr || form->isActiveForm(false);
}

void ITableDialogBase::setDisplayBetAmounts(bool value)
{
    // While the scene animates, no redraw is made: the option is stored and the redraw at the
    // animation's end picks it up. The two conversion setters below follow the same rule, each
    // redrawing only the kind of table its option applies to.
    CGameOptionsHolder::setDisplayBetAmounts(value);
    if (m_graphicsData != nullptr && m_scene != nullptr && !sceneAnimating())
        parseGraphicData(true);
}

void ITableDialogBase::setConvertTableFundsToBB(bool value)
{
    CGameOptionsHolder::setConvertTableFundsToBB(value);
    if (m_gameData != nullptr && !m_gameData->isTournamentTable() && m_graphicsData != nullptr && !sceneAnimating())
        parseGraphicData(true);
}

void ITableDialogBase::setConvertTournamentTableFundsToBB(bool value)
{
    CGameOptionsHolder::setConvertTournamentTableFundsToBB(value);
    if (m_gameData != nullptr && m_gameData->isTournamentTable() && m_graphicsData != nullptr && !sceneAnimating())
        parseGraphicData(true);
}

// ---- Helper, drawing data and scene ----

std::unique_ptr<CGameDataHelperBase> ITableDialogBase::createGameDataHelper(const Poker::CTableInfoPermanent& tableInfo,
                                                                            std::uint32_t playerEntryIdx, bool isReplay)
{
    IPokerDialog* dialog = tableDialog();
    Poker::cdm::CClientDataModel* model = dialog != nullptr ? dialog->sink().dataModel() : nullptr;
    // The fallback reads the helper still in place, so a caller has to create the new helper
    // before it moves m_gameData away. createGameData and onDrawingGameStateChanged both keep to
    // that order.
    if (model == nullptr && m_gameData != nullptr)
        model = m_gameData->dataModel();
    return std::make_unique<CGameDataHelperBase>(tableInfo, playerEntryIdx, model, isReplay, false);
}

void ITableDialogBase::createGameData(const Poker::CTableInfoPermanent& tableInfo, std::uint32_t playerEntryIdx,
                                      bool isReplay)
{
    std::unique_ptr<CGameDataHelperBase> helper = createGameDataHelper(tableInfo, playerEntryIdx, isReplay);
    std::unique_ptr<CGameDataHelperBase> old = std::move(m_gameData);
    m_gameData = std::move(helper);
    // Drawing data and scene built on the old helper keep it until they are replaced.
    if (old != nullptr && m_graphicsData != nullptr && m_graphicsData->helper() == old.get())
        m_retiredHelpers.push_back(std::move(old));
    // Deletes the old helper when the drawing data does not use it. If it was moved to the retired
    // list just above, the pointer is already null and nothing happens here.
    old.reset();
    if (m_gameData == nullptr)
        return;

    IPokerDialog* dialog = tableDialog();
    Poker::scl::IForm* form = tableForm();
    // A phone node without the window's picture is a partial one (a few controls of the phone
    // table): the window keeps the desktop layout it can draw rather than failing to open.
    if (dialog != nullptr && Poker::cc::isPhoneIdiom() &&
        dialog->getResLoader().hasNode("/table_xphone/img[name=\"background\"]"))
        m_gameData->setPhoneLayout(true);
    if (form == nullptr || dialog == nullptr)
        return;

    if (m_gameData->isReplay())
    {
        // The replay takes the orientation of the live window of the same table.
        const CTableInfoPermanent& info = m_gameData->tableInfo();
        // The key is made from the table id and entry index that the live window was opened with,
        // so the replay finds its counterpart. When there is none, or it is not a table form, the
        // general choice below decides.
        const CStringUtf8 key =
            makeTableWindowKey((info.m_flags & kBaseFastFoldTable) != 0, info.m_id, false, m_gameData->playerEntryIdx());
        IPokerDialog* live = dialog->holder() != nullptr ? dialog->holder()->findPokerDialog(key, false) : nullptr;
        if (live != nullptr && dynamic_cast<ITableDialogBase*>(live) != nullptr)
        {
            if (auto* liveForm = dynamic_cast<Poker::scl::IForm*>(live))
            {
                form->setOrientation(liveForm->orientation());
                return;
            }
        }
    }
    // The main dialog's orientation comes first, and the screen's is used when there is no main
    // form. An orientation of 1 is kept only if the skin has a portrait node for this table;
    // otherwise it becomes 2, so that the form is not turned to a layout the skin cannot fill.
    std::int32_t orientation = 0;
    IPokerDialog* main = m_app != nullptr ? m_app->mainDialog() : nullptr;
    if (auto* mainForm = dynamic_cast<Poker::scl::IForm*>(main))
        orientation = mainForm->orientation();
    else
        orientation = Poker::cc::getScreenOrientation();
    if (orientation == 1)
    {
        bool portrait = false;
        m_gameData->tableSkinNode(dialog->getResLoader(), 1, &portrait);
        if (!portrait)
            orientation = 2;
    }
    form->setOrientation(orientation);
}

void ITableDialogBase::setGraphicsData(std::unique_ptr<CTableGraphicsDataBase> data)
{
    // The scene reads the drawing data: it goes first.
    m_scene.reset();
    m_graphicsData = std::move(data);
}

void ITableDialogBase::setScene(std::unique_ptr<CTableQuickSceneBase> scene)
{
    // With the former scene gone, only the drawing data could still point at a retired helper. The
    // list is therefore emptied only when the drawing data is built on the current helper, which
    // means a rebuild calls setGraphicsData before setScene.
    m_scene = std::move(scene);
    if (m_graphicsData != nullptr && m_graphicsData->helper() == m_gameData.get())
        m_retiredHelpers.clear();
}

bool ITableDialogBase::isClientSeated() const
{
    const CClientGameStateBase* state = drawnState();
    return state != nullptr && state->clientIdx != kNoSeat;
}

std::uint32_t ITableDialogBase::clientSeatFlags() const
{
    const CClientGameStateBase* state = drawnState();
    // The seat index is the server's: one past the seats is no seat.
    return state != nullptr && state->clientIdx < state->seats.size() ? state->seats[state->clientIdx].flags : 0;
}

// ---- The common check ----

bool ITableDialogBase::seatCountsMatch(const char* operation, const char* text)
{
    // This also serves as the null check for its callers: after a true result the helper, its
    // state and the drawing data exist, and parseGraphicData dereferences them without testing
    // again. A missing state or missing drawing data gives a quiet false; only a real difference
    // in seat numbers is logged and reported.
    const CClientGameStateBase* state = drawnState();
    if (state == nullptr || m_graphicsData == nullptr)
        return false;
    if (static_cast<std::int64_t>(state->seats.size()) == m_graphicsData->seatCount())
        return true;
    const std::string line = std::string(operation) + ": " + text;
    if (g_tableBaseLogger.level() <= logging::kLevelError)
        g_tableBaseLogger.log(static_cast<std::uint32_t>(logging::kLevelError), line.c_str());
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += CStringUtf8(("ITableDialogBase::" + line).c_str());
    return false;
}

// ---- Sounds ----

void ITableDialogBase::playTableSound(std::int32_t soundId)
{
    // Zero is what onGameEvent returns for an event without a sound, so prepareAnimation can pass
    // its result straight on.
    if (soundId == 0)
        return;
    m_playedSounds.push_back(soundId);
    play(soundId);
}

void ITableDialogBase::playTableActionSound(std::int32_t action)
{
    playTableSound(action + Poker::cc::kActionSoundBase);
}

// ---- The step ----

std::int32_t ITableDialogBase::onGameEvent(const CAnimationEvent& event)
{
    // Returns the sound of the event but also does work on the way: it shows the player's action
    // and deselects cards that leave the hand. Sounds of movements are given only when the
    // movement will be animated, so a step drawn instantly stays silent here.
    switch (event.m_type)
    {
    case CAnimationEvent::kBetsToPot:
    case CAnimationEvent::kPotToRake:
    case CAnimationEvent::kSingleBetToPot:
    case CAnimationEvent::kBetToWinner:
    case CAnimationEvent::kBetToRake:
    case CAnimationEvent::kAnteToPot:
        return checkAnimationNeeded(event) ? Poker::cc::kSoundMoveMoney : 0;
    case CAnimationEvent::kChangeActive:
        return checkAnimationNeeded(event) ? Poker::cc::kSoundChangeActive : 0;
    case CAnimationEvent::kPotToPlayer:
        return checkAnimationNeeded(event) ? Poker::cc::kSoundPotToPlayer : 0;
    case CAnimationEvent::kPlayerAction:
        if (m_gameData != nullptr && m_gameData->stepStateDuring() != nullptr)
            showPlayerAction(*m_gameData->stepStateDuring(), event);
        return 0;
    case CAnimationEvent::kCardToWidow:
    {
        const CClientGameStateBase* state = drawnState();
        const CClientGameStateBase* before = m_gameData != nullptr ? m_gameData->stepStateBefore() : nullptr;
        if (state != nullptr && state->clientIdx != kNoSeat && before != nullptr && m_graphicsData != nullptr &&
            state->clientIdx < before->seats.size())
        {
            // The event names a card by its place in the hand, so the cards are read from the
            // state before the step, where the card still lies. With a hand of {12, 25, 40}, the
            // pair (client's seat, 1) removes 25 from the selection. Places outside the hand and
            // pairs of other seats are ignored.
            const std::vector<std::int32_t> cards = before->seats[state->clientIdx].cards.cards();
            forEachSeatPair(event, [&](std::int64_t seat, std::int64_t value) {
                if (seat == static_cast<std::int64_t>(state->clientIdx) && value >= 0 &&
                    value < static_cast<std::int64_t>(cards.size()))
                    m_graphicsData->selectedCards.erase(cards[static_cast<std::size_t>(value)]);
            });
        }
        return checkAnimationNeeded(event) ? Poker::cc::kSoundMoveCard : 0;
    }
    case CAnimationEvent::kCardToPlayer:
    case CAnimationEvent::kCardToTable:
    case CAnimationEvent::kChangeDealer:
        return checkAnimationNeeded(event) ? Poker::cc::kSoundMoveCard : 0;
    default:
        return 0;
    }
}

bool ITableDialogBase::onAnimationEvent(const CClientGameStateBase& state, const CAnimationEvent& event)
{
    (void)state;
    // True means the event is complete without the scene, and runStepLoop then skips
    // prepareAnimation, including its sound. False lets the event go on to be animated.
    switch (event.m_type)
    {
    case CAnimationEvent::kPlayerWin:
    {
        if (m_graphicsData != nullptr)
            m_graphicsData->setWinnerMark(static_cast<std::int32_t>(event.m_seatIdx), true);
        // Winning on the client's own seat sets the amount and starts a one-shot timer;
        // onTableTimer puts the amount back to zero when it fires. The event still returns false,
        // so the win goes on to prepareAnimation as well.
        if (m_gameData != nullptr && event.m_seatIdx != kNoSeat && m_gameData->isClientSeat(event.m_seatIdx))
        {
            m_gameData->setCongratulationAmount(event.m_funds);
            startTableTimer(kCongratulationTimer, kCongratulationMs, false);
            if (getSound())
                playTableSound(Poker::cc::kSoundCongratulation);
        }
        return false;
    }
    case 20:  // highlight-seat
    case 21:  // mark-seat
    {
        if (m_graphicsData == nullptr)
            return true;
        // Events 20 and 21 differ only in the flag they write: a non-zero value sets it and zero
        // clears it. The seat number is turned into its drawn position first, because the records
        // are stored by position and the table may be shifted. Pairs that fit no seat or no record
        // are skipped, and the others still take effect.
        forEachSeatPair(event, [&](std::int64_t seat, std::int64_t value) {
            if (seat < 0 || seat >= m_graphicsData->seatCount())
                return;
            const std::int32_t position = m_graphicsData->drawnPosition(static_cast<std::int32_t>(seat));
            if (position < 0 || position >= static_cast<std::int32_t>(m_graphicsData->seats.size()))
                return;
            CSeatGraphicsData& record = m_graphicsData->seats[static_cast<std::size_t>(position)];
            (event.m_type == 20 ? record.highlighted : record.marked) = value != 0;
        });
        return true;
    }
    case CAnimationEvent::kChangeBet:
    case CAnimationEvent::kChangeAnte:
    case CAnimationEvent::kPlayerShowCards:
        return true;
    default:
        return false;
    }
}

void ITableDialogBase::prepareAnimation(const CAnimationEvent& event)
{
    // Different seat counts would let the event point at seats the drawing data does not have, so
    // neither sound nor animation is started then.
    if (!seatCountsMatch("prepareAnimation", "number of seats mismatch, skip!"))
        return;
    // Called even with the sound off, because onGameEvent also updates the action text and the
    // card selection. Only the playing of the returned sound depends on the option.
    const std::int32_t sound = onGameEvent(event);
    if (getSound())
        playTableSound(sound);
    // Starting the group is what makes sceneAnimating true afterwards; runStepLoop asks for it
    // right after this call to decide whether the step stays open.
    if (checkAnimationNeeded(event) && m_scene != nullptr)
        m_scene->prepareAnimationGroup(event);
}

CStringUtf8 ITableDialogBase::joinCombinationTexts(const CStringUtf8& high, const CStringUtf8& low,
                                                   const CStringUtf8* skinFormat)
{
    // An empty high text returns the low one unchanged, without a separator. If either text has a
    // line feed, both are put on one line, and the built-in format then adds one line feed at the
    // end: "Two\nPair" and "8 low" become "Two Pair / 8 low\n". A skin format is used as it
    // stands, without that extra line feed.
    if (high.empty())
        return low;
    std::string h = high.c_str();
    std::string l = low.c_str();
    const bool lineFeeds = h.find('\n') != std::string::npos || l.find('\n') != std::string::npos;
    if (lineFeeds)
    {
        h = replaced(h, '\n', ' ');
        l = replaced(l, '\n', ' ');
    }
    if (skinFormat != nullptr)
        return CStringUtf8(baseFillTwo(skinFormat->c_str(), h, l).c_str());
    return CStringUtf8(baseFillTwo(lineFeeds ? "%1 / %2\n" : "%1 / %2", h, l).c_str());
}

void ITableDialogBase::showCombinationStatic(Poker::scl::IStatic* label, const CStringUtf8& text)
{
    Poker::scl::IWindow* window = label != nullptr ? label->staticWindow() : nullptr;
    if (window == nullptr || !window->isValid())
        return;
    const bool hidden = m_graphicsData != nullptr && m_graphicsData->hideCombinations;
    const bool visible = !text.empty() && !hidden;
    CStringUtf8 current;
    // The current text is compared first so that a redraw with the same text does not write the
    // label again. An unchanged text is written once more only when a hidden label has to come
    // back.
    window->getText(current);
    if (current != text || (visible && !window->isVisible()))
    {
        window->setText(text);
        if (window->isVisible() != visible)
            window->setVisible(visible);
    }
    else if (window->isVisible())
    {
        window->setVisible(!hidden);
    }
}

void ITableDialogBase::parseGraphicData(bool redraw)
{
    // Refills the drawing data from the current state and leaves the step cursor alone, so it may
    // be called as often as needed, before and after a step. Nothing below tests the helper, the
    // state or the drawing data again; this check vouches for them.
    if (!seatCountsMatch("parseGraphicData", "number of seats mismatch, skip!"))
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    CGameDataHelperBase& helper = *m_gameData;
    const CClientGameStateBase& state = *helper.gameState();

    // The pot with the bets still in front of the players while the hand runs.
    std::int64_t pot = 0;
    // During a step the state after it is used, otherwise the drawn one. In table states 0 and 2
    // only the desk's pot counts. In the others the bets are added, and the antes too for a blinds
    // game with m_tour 0: bets of 50 and 100, antes of 5 and 5 and a desk pot of 200 give 360
    // there and 350 elsewhere.
    const CClientGameStateBase* after = helper.stepStateAfter() != nullptr ? helper.stepStateAfter() : &state;
    if (after->tableState != 0 && after->tableState != 2)
    {
        const bool blindsCash = CGameParameters::isBlindsGame(after->gameType) && helper.tableInfo().m_tour == 0;
        for (const CClientSeat& s : after->seats)
        {
            pot += s.bet;
            if (blindsCash)
                pot += s.ante;
        }
    }
    pot += after->desk.pot();
    data.setPotValue(pot);
    data.rebuildChipStacks(false);

    const bool anonymous = (helper.tableInfo().m_flags & kBaseAnonymousTable) != 0;
    for (std::size_t i = 0; i < state.seats.size(); ++i)
    {
        const std::int32_t seat = static_cast<std::int32_t>(i);
        const CClientSeat& s = state.seats[i];
        const CSeatGraphicsData* record = data.seatRecordOf(seat);
        // A seat without a record has no place in the drawing, so it is passed over and the
        // remaining seats are still filled.
        if (record == nullptr)
            continue;
        const CSeatTemplateGraphicsData& tpl = data.seatTemplate(record->templateId);
        const std::int32_t shown = i < helper.seatActionTexts().size() ? helper.seatActionTexts()[i].first : 0;
        CStringUtf8 nick;
        // The nick gives way to the seat's action text: any action code other than 0 and 31 leaves
        // it empty. An empty seat gets an empty nick as well, which removes the name of a player
        // who left.
        if (s.hasPlayer() && (shown == 0 || shown == 31))
            nick = displayedName(s);
        data.setSeatText(ESeatText::Nick, seat, nick);
        if (!anonymous)
        {
            // Starts from 0 for each seat so that a colour does not stay behind when the player
            // leaves or the mark is taken off. The client's own seat keeps 0, and on an anonymous
            // table the frame colours are not touched.
            std::uint32_t colour = 0;
            if (s.hasPlayer() && !helper.isClientSeat(i))
            {
                CGameOptionsHolder::Color backlight = 0;
                if (masterOptions().getPlayerAvatarBacklight(s.id, backlight))
                    colour = backlight;
            }
            data.setSeatFrameColour(seat, colour);
        }
        updateSeatGraphics(seat, s, helper.isClientSeat(i), *record, tpl);
        updateSeatStatus(seat);
        // Done after the seat's graphics and status have been updated, so that an action label
        // does not survive on a seat that is sitting out or disconnected.
        if ((s.flags & kBaseSittingOut) != 0 || baseIsDisconnected(s.flags))
            data.setSeatTextAndValue(ESeatCodedText::ActionLabel, seat, 0, CStringUtf8());
    }

    CStringUtf8 high;
    CStringUtf8 low;
    helper.combinationTexts(high, low);
    Poker::scl::IWindow* highWindow =
        m_highCombinationStatic != nullptr ? m_highCombinationStatic->staticWindow() : nullptr;
    if (highWindow != nullptr && highWindow->isValid())
    {
        Poker::scl::IWindow* lowWindow =
            m_lowCombinationStatic != nullptr ? m_lowCombinationStatic->staticWindow() : nullptr;
        // With no usable low label, both texts go into the high one. When the low label exists the
        // high text stays as it is and the call further down shows the low text by itself.
        if (!low.empty() && (lowWindow == nullptr || !lowWindow->isValid()))
        {
            CStringUtf8 format;
            IPokerDialog* dialog = tableDialog();
            const bool skinFormat =
                dialog != nullptr && dialog->findString("dlg.table.tablegraphics.high-low-combination", format);
            high = joinCombinationTexts(high, low, skinFormat ? &format : nullptr);
        }
        showCombinationStatic(m_highCombinationStatic.get(), high);
    }
    showCombinationStatic(m_lowCombinationStatic.get(), low);

    if (redraw && m_scene != nullptr)
        m_scene->showWinnerPopups(helper.isReplay());
}

bool ITableDialogBase::liveStepsWaiting()
{
    // Tells whether the room is ahead of the picture. With 5 steps recorded, a cursor at step 3
    // gives true (5 > 4) and one at step 4 gives false. A newer game counts as waiting too, but
    // only for a window that follows the latest game. Replays are never behind.
    if (m_gameData == nullptr || m_gameData->isReplay())
        return false;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    if (model == nullptr)
        return false;
    const Poker::cdm::CGameCursor& cursor = m_gameData->stepCursor();
    if (model->games().stepCount(cursor.gameId) > static_cast<std::size_t>(cursor.stepIdx) + 1)
        return true;
    const std::uint32_t latest =
        model->tables().getLastGameId(m_gameData->tableInfo().m_id, m_gameData->playerEntryIdx(), false);
    return followsLatestGame() && latest != 0 && latest != cursor.gameId;
}

bool ITableDialogBase::clientTurnWaiting()
{
    if (m_gameData == nullptr || m_gameData->isReplay())
        return false;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    if (model == nullptr)
        return false;
    // The question is put to the newest recorded state, not to the drawn one, since the turn may
    // lie several steps or a whole game ahead of the picture.
    std::uint32_t game = m_gameData->stepCursor().gameId;
    const std::uint32_t latest =
        model->tables().getLastGameId(m_gameData->tableInfo().m_id, m_gameData->playerEntryIdx(), false);
    if (followsLatestGame() && latest != 0)
        game = latest;
    // The room's offer of actions to the client's seat: the turn's clock starts only when the
    // window draws it.
    const std::shared_ptr<const CClientGameStateBase> last = model->games().lastState(game, false);
    return last != nullptr && last->clientIdx != CClientGameStateBase::kNoSeat &&
           last->activeIdx == last->clientIdx && !last->available.empty() && m_gameData->isClientInHand(*last, true);
}

void ITableDialogBase::moveToNextStep(bool animate)
{
    // A call that comes while the loop is running, for example from a scene that reports its end
    // at once, returns here. Without this the inner call would advance the cursor under the outer
    // one.
    if (m_gameData == nullptr || m_inStepLoop)
        return;
    if (sceneAnimating())
    {
        // A new state while the scene animates the step before: the room is ahead of the picture.
        bool cut = false;
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::moveToNextStep", [&] {
            if (!liveStepsWaiting())
                return;
            m_catchingUp = true;
            // The player's turn waits behind the animation: it ends now, or the turn would show
            // after the room's time for it.
            if (!m_gameData->inStep() || !clientTurnWaiting())
                return;
            // The order matters: the animation is stopped before its step is closed, and the
            // drawing data is refilled last, so that it shows the state after the step. Then the
            // loop below can go on towards the player's turn.
            m_scene->stopAnimation();
            m_gameData->finishStep();
            parseGraphicData(false);
            cut = true;
        });
        // When nothing was cut short, the running animation keeps its step, and its end callback
        // continues the loop later.
        if (!cut || sceneAnimating())
            return;
    }
    // The flag is lowered by a destructor, so it is cleared on each way out, an exception
    // included. If it stayed up, the table would never take another step.
    m_inStepLoop = true;
    struct Leave
    {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{m_inStepLoop};
    // Server data that breaks a step (an index out of range) skips that step: it is logged and
    // reported, the helper leaves the step, the next call goes on behind it.
    if (!zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::moveToNextStep", [&] { runStepLoop(animate); }))
    {
        // The clean-up has a guard of its own, as it works on the same helper and scene that have
        // just failed. Closing the open step is what lets the next call move past it.
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::moveToNextStep", [&] {
            if (m_scene != nullptr)
                m_scene->stopAnimation();
            if (m_gameData != nullptr && m_gameData->inStep())
                m_gameData->finishStep();
        });
    }
}

void ITableDialogBase::runStepLoop(bool animate)
{

    // These values are copied before the loop because beginStep changes the drawn state. They
    // describe the picture as it was when the call began and are not updated from round to round.
    const CClientGameStateBase* drawn = drawnState();
    const std::uint32_t previousGameId = drawn != nullptr ? drawn->gameId : 0;
    const std::int32_t previousTableState = drawn != nullptr ? drawn->tableState : 0;
    const std::int32_t previousPause = drawn != nullptr ? drawn->tablePauseType : CClientGameStateBase::kNoPause;
    Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
    auto latestGame = [&]() -> std::uint32_t {
        return model != nullptr ? model->tables().getLastGameId(m_gameData->tableInfo().m_id,
                                                                m_gameData->playerEntryIdx(), false)
                                : 0;
    };
    bool handled = false;
    enum class Stop
    {
        kElsewhere,
        kEndState,
        kLastStep,
    } stop = Stop::kElsewhere;
    // The limit keeps one call from holding the GUI thread through a long backlog. If it is
    // reached, stop is still kElsewhere, so neither of the closing hooks runs.
    for (std::int32_t round = 0; round < kMaxStepsPerCall; ++round)
    {
        bool found = m_gameData->moveToNextStep();
        bool done = false;
        // A record of another game than the latest: move to the latest and ask again (once: the
        // second answer is final). A window that stays with its game ends there.
        for (int again = 0; !found && again < 2 && followsLatestGame(); ++again)
        {
            // With the cursor in game 5 and game 7 the latest, the first pass moves to 7 and asks
            // for a step. If there is none yet, the second pass sees that 7 is already the latest,
            // redraws and ends. Leaving this way does not count as reaching the last step, so
            // onLastStepReached is not called.
            const std::uint32_t latest = latestGame();
            if (latest == m_gameData->stepCursor().gameId || latest == 0)
            {
                parseGraphicData(true);
                done = true;
                break;
            }
            m_gameData->resetCursorToGame(latest);
            found = m_gameData->moveToNextStep();
        }
        if (done)
            break;
        if (!found)
        {
            parseGraphicData(true);
            // Only a window that stays with its game has reached its end here; one that follows
            // the latest game is merely waiting for more steps.
            if (!followsLatestGame())
                stop = Stop::kLastStep;
            break;
        }
        // Copied, not referenced, because it is still read after beginStep has been called on the
        // helper.
        const CAnimationEvent event = m_gameData->step().event;
        const bool endOfData = event.m_type == 14;
        const CClientGameStateBase* after = m_gameData->stepStateAfter();
        // A replay does not draw the lead-out of a hand into table state 0; the end of the
        // record is always taken, or a replay ending in state 0 would never return.
        if (m_gameData->isReplay() && !endOfData && previousTableState > 0 && after != nullptr &&
            after->tableState == 0)
            continue;

        // The hook still sees the picture before the step. The drawing data is refilled after
        // beginStep and before the event is handled, so that an animation starts from the step's
        // own state.
        onBeforeStep();
        m_gameData->beginStep();
        parseGraphicData(false);
        const CClientGameStateBase* state = drawnState();
        if (state != nullptr)
            warnPartsOutsideTable(*state, m_graphicsData.get());
        const bool replayOver = m_gameData->isReplay() && state != nullptr && state->tableState == 3;
        if (!replayOver && !endOfData)
        {
            // False only when the step is not known to be unpaused, the caller asked for animate,
            // and the table was already paused when the call began. Such a step is finished
            // further down without sound or animation. The step that brings the pause itself still
            // plays, as previousPause is then kNoPause.
            const bool unpaused = (state != nullptr && state->tablePauseType == CClientGameStateBase::kNoPause) ||
                                  !animate || previousPause == CClientGameStateBase::kNoPause;
            if (event.m_type == 13 && pausesAtEndState())
            {
                if (unpaused)
                {
                    // The step is closed and redrawn before the popups, so they appear over the
                    // final picture of the hand. The loop stops here although later steps may
                    // exist; onStoppedAtEndState is told at the end.
                    m_gameData->finishStep();
                    parseGraphicData(false);
                    if (m_scene != nullptr)
                        m_scene->showWinnerPopups(m_gameData->isReplay());
                    stop = Stop::kEndState;
                    break;
                }
            }
            else if (unpaused)
            {
                // Catching up with the room: a step with later ones waiting is drawn as with the
                // animation off, the last one animates. The pot going to its winner keeps its
                // animation: it alone shows the winner's popup.
                if (m_catchingUp)
                    m_catchingUp = liveStepsWaiting();
                m_drawingInstantly = m_catchingUp && event.m_type != CAnimationEvent::kPotToPlayer;
                // Lowers m_drawingInstantly at the end of this block, also on the break and on an
                // exception, so that instant drawing never outlasts the one step it was raised
                // for.
                struct Instant
                {
                    bool& flag;
                    ~Instant() { flag = false; }
                } instant{m_drawingInstantly};
                if (state == nullptr || !onAnimationEvent(*state, event))
                    prepareAnimation(event);
                // The scene calls back when the animation ends; the step stays open.
                if (sceneAnimating())
                    break;
                handled = true;
            }
            m_gameData->finishStep();
            parseGraphicData(false);
            continue;
        }
        m_gameData->finishStep();
        parseGraphicData(false);
        const std::uint32_t latest = latestGame();
        // The record is finished, but a newer game exists: the cursor moves there and the same
        // call goes on drawing. Otherwise the winners are shown and the loop ends at its last
        // step.
        if (followsLatestGame() && latest != 0 && latest != m_gameData->stepCursor().gameId)
        {
            parseGraphicData(false);
            m_gameData->resetCursorToGame(latest);
            continue;
        }
        if (m_scene != nullptr)
            m_scene->showWinnerPopups(m_gameData->isReplay());
        stop = Stop::kLastStep;
        break;
    }

    const CClientGameStateBase* now = drawnState();
    // The argument is true only when no game was drawn before this call and one is drawn now;
    // passing from one game to the next gives false.
    onDrawingGameStateChanged(previousGameId == 0 && now != nullptr && now->gameId != 0);
    if (handled && tableWindow() != nullptr && tableWindow()->isValid())
        refreshPauseAfterStep();
    // The hooks come last, when the step is closed and turn clock, seat shift and pause have been
    // brought up to date.
    if (stop == Stop::kEndState)
        onStoppedAtEndState();
    else if (stop == Stop::kLastStep)
        onLastStepReached();
}

void ITableDialogBase::refreshPauseAfterStep()
{
    stopTableTimer(kPauseTimer);
    if (m_gameData == nullptr)
        return;
    // The old clock is cleared before updatePauseInfo reads the pause anew. In a replay the label
    // is emptied and hidden first, so that the text of an earlier pause does not remain.
    m_gameData->clearPauseClock();
    Poker::scl::IWindow* pause = m_pauseStatic != nullptr ? m_pauseStatic->staticWindow() : nullptr;
    if (m_gameData->isReplay() && pause != nullptr && pause->isValid())
    {
        pause->setVisible(false);
        pause->setText(CStringUtf8());
    }
    updatePauseInfo();
}

void ITableDialogBase::onTableSceneAnimationStarted(CTableQuickSceneBase* scene, int kind)
{
    (void)scene;
    (void)kind;
}

void ITableDialogBase::onTableSceneAnimationFinished(CTableQuickSceneBase* scene, int kind)
{
    zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::onTableSceneAnimationFinished", [&] {
        // A scene that has been replaced may still report its end; acting on that would close a
        // step belonging to the new scene.
        if (scene == nullptr || scene != m_scene.get())
            return;
        // Kind 0 is the animation of a step, which is closed now. The other kinds belong to no
        // step, so the helper is left alone and the avatars are brought up to date instead.
        if (kind == 0)
        {
            if (m_gameData != nullptr)
                m_gameData->finishStep();
        }
        else
        {
            updateAllSeatAvatars(true);
        }
        parseGraphicData(true);
        // Goes on with the steps that piled up meanwhile. Passing false does not switch animation
        // off: in runStepLoop it only lets steps play although the table was already paused.
        moveToNextStep(false);
        if (IPokerDialog* dialog = tableDialog())
            dialog->updateCaption();
    });
}

void ITableDialogBase::finishAnimations(bool clearActionTexts)
{
    bool redraw = false;
    if (sceneAnimating())
    {
        m_scene->stopAnimation();
        redraw = true;
    }
    if (clearActionTexts)
    {
        // The flag is read before it is cleared below, since action texts still on screen are a
        // reason to redraw even if no animation was running.
        redraw = redraw || m_actionTextsActive;
        stopTableTimer(kActionTextsTimer);
        m_actionTextsActive = false;
    }
    if (m_gameData != nullptr)
        m_gameData->finishStep();
    if (redraw && m_scene != nullptr && m_graphicsData != nullptr)
    {
        // Comes after finishStep so that the picture shows the state the interrupted step led to.
        // If nothing was stopped or cleared, the redraw is left out.
        parseGraphicData(true);
        onDrawingGameStateChanged(false);
    }
}

// ---- After a step ----

void ITableDialogBase::onDrawingGameStateChanged(bool gameStarted)
{
    (void)gameStarted;  // the table id text is the caption's (updateTableCaption)
    if (m_gameData == nullptr)
        return;
    if (!seatCountsMatch("onDrawingGameStateChanged", "number of seats mismatch, re-create dialog!"))
    {
        const CClientGameStateBase* state = drawnState();
        Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
        if (state == nullptr || model == nullptr || m_graphicsData == nullptr)
            return;
        // The table's facts are read again from the model because the new helper has to be built
        // for the new number of seats. An unknown table or another id ends the attempt and leaves
        // everything as it was.
        const Poker::CTableInfo found = model->tables().getTableInfo(state->tableId);
        if (found.m_id == 0 || found.m_id != state->tableId)
            return;
        // Nothing may run on the old helper until the rebuild replaced drawing data and scene.
        if (m_scene != nullptr)
            m_scene->stopAnimation();
        for (std::int32_t id : {kActionTextsTimer, kTurnTimer, kTimeBarTimer})
            stopTableTimer(id);
        m_actionTextsActive = false;
        const std::uint32_t entry = m_gameData->playerEntryIdx();
        const bool replay = m_gameData->isReplay();
        std::unique_ptr<CGameDataHelperBase> fresh = createGameDataHelper(found, entry, replay);
        if (fresh == nullptr)
            return;
        // The old helper is kept, not deleted, because the drawing data and the scene still point
        // at it until the rebuild; setScene lets it go once both have been replaced.
        m_retiredHelpers.push_back(std::move(m_gameData));
        m_gameData = std::move(fresh);
        onGameDataReplaced();
        // The rebuild is deferred because this method is usually reached from runStepLoop, which
        // is still on the stack and goes on using the scene after it returns.
        if (IPokerDialog* dialog = tableDialog())
            dialog->postDeferredCall([dialog] { dialog->onSkinReload(); }, true);
        return;
    }
    const CClientGameStateBase& state = *drawnState();
    const std::uint32_t table = tableId();
    if (m_app != nullptr)
    {
        Poker::scl::IForm* form = tableForm();
        const bool active = form != nullptr && form->isActiveForm(true) && m_gameData->isClientInCurrentHand(true);
        m_app->setActiveTable(tableDialog(), active);
    }
    updateSeatShift(state, true);

    // Both timers and the application's turn time are reset before the new turn is measured, so
    // nothing from the previous player's turn keeps running when there is no time to count.
    stopTableTimer(kTurnTimer);
    stopTableTimer(kTimeBarTimer);
    if (m_app != nullptr)
        m_app->setTableTurnTime(table, 0);

    std::int64_t length = 0;
    if (state.tableState == 1 || state.tableState == 2)
    {
        const std::int64_t remains = static_cast<std::int64_t>(state.secRemains) * 1000;
        // The server's remaining seconds are capped by the helper's turn time: 20 seconds left
        // with a turn time of 15000 ms gives 15000. The seconds are widened before the
        // multiplication so that it cannot overflow, and a negative result becomes 0, which leaves
        // the clock unstarted.
        length = std::min(remains, m_gameData->turnTimeMs());
        if (length < 0)
            length = 0;
    }
    const std::int32_t ms = static_cast<std::int32_t>(std::min<std::int64_t>(length, INT32_MAX));
    m_gameData->setTurnDurationMs(ms);
    m_gameData->setTurnRemainingMs(ms);
    if (ms > 0)
        m_gameData->startTurnClock();

    CTableGraphicsDataBase& data = *m_graphicsData;
    const bool wasShown = data.timeBarShown;
    // Asked after the clock has been started, so that the answer already covers the new turn. The
    // earlier value of timeBarShown is kept to redraw the images and bars below only when the bar
    // appears or disappears.
    if (m_gameData->remainingTurnMs(state, kNoSeat) > 0)
    {
        data.timeBarShown = true;
        startTableTimer(kTurnTimer, kTurnTickMs, true);
        startTableTimer(kTimeBarTimer, kTimeBarTickMs, true);
    }
    else
    {
        data.timeBarShown = false;
    }
    const bool timeBarChanged = wasShown != data.timeBarShown;

    if (Poker::CGameParameters::isChineseGame(state.gameType))
    {
        auto* poker = dynamic_cast<CTableGraphicsData*>(m_graphicsData.get());
        auto* scene = dynamic_cast<CTableQuickScene*>(m_scene.get());
        if (poker != nullptr && scene != nullptr && !sceneAnimating())
        {
            // In table state 1, with the client in the hand, the arranged rows are redrawn only if
            // the client's cards changed. In any other case rows that still hold cards are cleared
            // once; after that the card count is 0 and nothing is redrawn.
            if (m_gameData->isClientInCurrentHand(true) && state.tableState == 1)
            {
                if (poker->onClientCardsChanged())
                    scene->drawArrangedHand();
            }
            else if (poker->cardCount() != 0)
            {
                poker->clearRows();
                scene->drawArrangedHand();
            }
            if (state.gameType != 'N')
            {
                // Table state 0 clears the seen cards and other states collect those of the
                // current game. Either call reports whether something changed, which spares a
                // redraw when it did not.
                const bool changed =
                    state.tableState == 0 ? poker->clearSeenCards() : poker->collectSeenCards(state.gameId);
                if (changed)
                    scene->drawLeavedCards();
                if (state.tableState == 0)
                    scene->drawDiscardedCards();
            }
        }
    }

    if (timeBarChanged && m_scene != nullptr && !sceneAnimating())
    {
        m_scene->drawAllSeatImages(true);
        m_scene->drawSeatTimeBars();
        m_scene->drawCommonTimeBar();
    }

    bool redrawActions = false;
    if (state.activeIdx < state.seats.size())
    {
        const std::int32_t active = static_cast<std::int32_t>(state.activeIdx);
        Poker::cdm::CClientDataModel* model = m_gameData->dataModel();
        // While the client's own play request is still on its way, the seat's action text is not
        // refreshed from the state, which does not contain the answer yet. Other seats are not
        // held back by this.
        const bool playPending = m_gameData->isClientSeat(state.activeIdx) && model != nullptr &&
                                 model->isRequestPendingForKeys(kPlayExRequest, table, "tableId",
                                                                m_gameData->playerEntryIdx(), "playerEntryIdx",
                                                                kGameServerDispatcher);
        if (!playPending && refreshSeatActionText(state, active, true))
        {
            redrawActions = true;
            if (m_scene != nullptr && !sceneAnimating())
                m_scene->drawSeatTexts(active, false);
        }
        // In table state 1 with a time per move, the active seat is about to act, so the label of
        // its earlier action is removed.
        if (state.tableState == 1 && state.secPerMove != 0 &&
            data.seatCodedText(ESeatCodedText::ActionLabel, active).code != 0)
        {
            data.setSeatTextAndValue(ESeatCodedText::ActionLabel, active, 0, CStringUtf8());
            redrawActions = true;
        }
    }
    if (redrawActions && m_scene != nullptr && !sceneAnimating())
        m_scene->drawAllSeatActions(false);
}

// ---- Seat shift ----

std::int32_t ITableDialogBase::computeSeatShift(std::int32_t fixedPosition, std::uint32_t clientIdx,
                                                std::uint32_t clientFlags, bool animateShift, std::int32_t seatCount)
{
    // Finds the shift that brings the client to the fixed position. For position 0, client seat 3
    // and 6 seats, (0 - 3) % 6 is -3, which becomes 3, and the client is drawn at (3 + 3) mod 6 =
    // 0. An unseated client, or an unfixed one where shifts are animated, leaves the table
    // unturned.
    if (clientIdx == kNoSeat || seatCount <= 0)
        return 0;
    if (animateShift && (clientFlags & kClientNotFixed) != 0)
        return 0;
    // Kept in 0 .. n-1 so that the drawn position (seat + shift) mod n stays a position.
    const std::int64_t n = seatCount;
    std::int64_t shift = (static_cast<std::int64_t>(fixedPosition) - static_cast<std::int64_t>(clientIdx)) % n;
    if (shift < 0)
        shift += n;
    return static_cast<std::int32_t>(shift);
}

bool ITableDialogBase::updateSeatShift(const CClientGameStateBase& state, bool animate)
{
    // A clientSeatId of -1 means the layout has no fixed place for the client. The shift then
    // belongs to setSeatShift, which in turn refuses layouts that do have one, so the two methods
    // never compete for it.
    if (m_graphicsData == nullptr || m_graphicsData->clientSeatId == -1)
        return false;
    CTableGraphicsDataBase& data = *m_graphicsData;
    const bool animateShift = animate && data.animateSeatShift;
    const std::uint32_t clientFlags = state.clientIdx < state.seats.size() ? state.seats[state.clientIdx].flags : 0;
    // A client index past the seats is treated as no seat, which gives shift 0 instead of a turn
    // worked out from a seat that does not exist.
    const std::uint32_t client = state.clientIdx < state.seats.size() ? state.clientIdx : kNoSeat;
    const std::int32_t shift = computeSeatShift(data.clientSeatId, client, clientFlags, animateShift, data.seatCount());
    if (shift == data.seatShift)
        return false;
    if (animateShift && m_scene != nullptr)
    {
        // The shift is only requested here and data.seatShift keeps its old value in this method.
        // True tells the caller that a turn is under way, not that it is complete.
        m_scene->requestSeatShift(shift);
        return true;
    }
    // Stored first, because the avatars and the drawing data refilled next are placed by it.
    data.seatShift = shift;
    updateAllSeatAvatars(true);
    parseGraphicData(true);
    return true;
}

void ITableDialogBase::setSeatShift(std::int32_t shift, bool animate)
{
    if (m_graphicsData == nullptr || m_graphicsData->clientSeatId != -1)
        return;
    if (animate && m_graphicsData->animateSeatShift && m_scene != nullptr)
    {
        m_scene->requestSeatShift(shift);
        return;
    }
    const bool wasAnimating = sceneAnimating();
    if (wasAnimating)
        finishAnimations(true);
    const std::int32_t n = m_graphicsData->seatCount();
    // The double modulo also brings negative shifts into 0 .. n-1: with 9 seats, -1 becomes 8 and
    // 10 becomes 1. A table without seats gets 0, which avoids a division by zero.
    m_graphicsData->seatShift = n > 0 ? ((shift % n) + n) % n : 0;
    updateAllSeatAvatars(true);
    // If an animation was cut short, the step loop is entered again, as its end callback may no
    // longer do so; the loop also redraws. Otherwise a redraw is enough.
    if (wasAnimating)
        moveToNextStep(false);
    else
        parseGraphicData(true);
}

// ---- Timers ----

bool ITableDialogBase::onTableTimer(std::int32_t timerId)
{
    // True means the timer id belongs to this class, even if its handler failed: the guard has
    // dealt with the exception by then, so none reaches the event loop. False leaves the id to the
    // caller.
    switch (timerId)
    {
    case kActionTextsTimer:
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::updateActionTexts", [&] { updateActionTexts(); });
        return true;
    case kCongratulationTimer:
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::onCongratulationTimer", [&] {
            if (m_gameData != nullptr)
                m_gameData->setCongratulationAmount(0);
            // During an animation the cleared amount is not drawn here, so as not to disturb the
            // running scene.
            if (m_scene != nullptr && !sceneAnimating())
                m_scene->drawCongratulation();
        });
        return true;
    case kTurnTimer:
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::onTurnTimerTick", [&] { onTurnTimerTick(); });
        return true;
    case kTimeBarTimer:
        zad::base::callGuarded(g_tableBaseLogger, "ITableDialogBase::onTimeBarTick", [&] { onTimeBarTick(); });
        return true;
    default:
        return false;
    }
}

}  // namespace Poker::gui
