/*
 * Fills the caption, rows and progress bar of the level panel for both back ends. The Impl
 * template passes itself in as the base panel, so the functions here need no knowledge of the back
 * end. A state notification for the panel's own tournament leads through refreshValues to
 * refreshLevelRows. That joins two sources: the tournament record gives state, flags, level length
 * and starting stack, the state block gives level, times, blinds and antes. The block's times are
 * remainders at its receipt and are counted down against the client's clock.
 */
#include "tournaments/lobby/tournament_lobby_level_info_panel.h"

#include <algorithm>
#include <limits>

#include "base/clock.h"
#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/window.h"
#include "utils/game_type_lists.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kFlagOnBreak = 1u << 0;

// Both state codes count as running. Everything taken from the state block, from the countdowns to
// the antes, is shown only then.
bool isRunning(std::int32_t state)
{
    return state == 'S' || state == 'R';
}

// A game type the game parameters do not know plays no Chinese poker.
bool isChinese(std::int32_t gameType)
{
    // The lookup can throw, and refreshLevelRows calls this halfway through: an exception let out
    // here would leave the blinds and antes of the previous refresh on screen.
    try
    {
        return Poker::utils::isChineseGameType(gameType);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Callers add in 64 bits and clamp last: level 2147483647 plus 1 gives 2147483648, which comes
// back as 2147483647 instead of wrapping to a negative number.
std::int32_t clampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Seconds since the level record was received, never negative when the clock went back.
std::int64_t secondsSince(std::int64_t receivedAt)
{
    return std::max<std::int64_t>(0, Poker::saturatingSub(zad::base::clock::utcNowSeconds(), receivedAt));
}

Poker::cdm::CTournamentStateBlock levelBlock(const ITournamentLobbyInfoPanelBase& panel,
                                             const Poker::CTournamentInfoEx& record)
{
    // A tournament that is not running, or a panel without a model, gets a default block, so
    // callers need no null check but must still test the state before showing its values.
    if (!isRunning(record.m_state) || panel.model() == nullptr)
        return Poker::cdm::CTournamentStateBlock();
    return panel.model()->tournaments().getTournamentStateBlock(panel.tournamentId());
}

}  // namespace

ITournamentLobbyLevelInfoPanel* ITournamentLobbyLevelInfoPanel::createInstance(
    std::int32_t kind, Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
    std::uint32_t tournamentId, const CStringUtf8& nodePath)
{
    switch (kind)
    {
        case 0:
            return new CTournamentLobbyLevelInfoPanelImpl<Poker::gui::CWidgetPokerPanel>(
                model, pump, tournamentId, nodePath);
        case 1:
            return new CTournamentLobbyLevelInfoPanelImpl<Poker::gui::CQuickPokerPanel>(
                model, pump, tournamentId, nodePath);
        default:
            return nullptr;
    }
}

// The bar may come back null. setupProgressBar tests for that, and in refreshLevelRows the
// dynamic_cast of a null pointer gives null again.
ITournamentLobbyLevelInfoPanel::ITournamentLobbyLevelInfoPanel(std::int32_t kind)
    : m_progressBar(Poker::scl::IProgressBar::createInstance(kind, 1))
{
}

ITournamentLobbyLevelInfoPanel::~ITournamentLobbyLevelInfoPanel() = default;

void ITournamentLobbyLevelInfoPanel::setupProgressBar(ITournamentLobbyInfoPanelBase& panel)
{
    if (!m_progressBar)
        return;
    Poker::gui::IPokerDialog& owner = panel.dialog();
    // The bar's node is optional in the skin. Without it no properties are applied, and
    // refreshLevelRows relies on isValid to leave such a bar alone.
    if (owner.controlHasSkinNode("/pb-next-level", dynamic_cast<Poker::scl::IWindow*>(m_progressBar.get())))
        owner.getResLoader().applyProgressBarProperties(
            &panel.form(), -1, panel.panelSkinNode() + "/pb-next-level", 0, *m_progressBar);
}

CStringUtf8 ITournamentLobbyLevelInfoPanel::levelCaptionText(const ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.tournamentRecord();
    const CStringUtf8 prefix = panel.getKeyPrefix();
    if (!isRunning(record.m_state))
        return panel.dialog().getString(prefix + "caption.no-level");
    const Poker::cdm::CTournamentStateBlock block = levelBlock(panel, record);
    // Levels count from 0 in the block and from 1 on screen: block level 4 reads as level 5.
    return zad::base::strFormat<std::int32_t>(panel.dialog().getString(prefix + "caption"),
                                              clampToInt32(std::int64_t{block.level} + 1));
}

void ITournamentLobbyLevelInfoPanel::handleLevelNotification(ITournamentLobbyInfoPanelBase& panel,
                                                             const Poker::cdm::CNotification& notification)
{
    // Notifications for other tournaments share the feed, so type and id must both match. The Impl
    // passes the notification on to its base class afterwards in either case.
    if (notification.type() == Poker::cdm::NTTournamentState &&
        notification.objectId() == panel.tournamentId())
        panel.refreshValues();
}

void ITournamentLobbyLevelInfoPanel::refreshLevelRows(ITournamentLobbyInfoPanelBase& panel)
{
    const Poker::CTournamentInfoEx record = panel.beginRefresh();
    const Poker::gui::IPokerDialog& strings = panel.dialog();
    const CStringUtf8 prefix = panel.getKeyPrefix();
    const bool running = isRunning(record.m_state);
    const bool onBreak = (record.m_flags & kFlagOnBreak) != 0;
    const Poker::cdm::CTournamentStateBlock block = levelBlock(panel, record);
    // Outside a running tournament the block is a default one whose receipt time means nothing, so
    // elapsed is fixed at 0.
    const std::int64_t elapsed = running ? secondsSince(block.receivedAt) : 0;

    // The level clock stands still during a break.
    std::int64_t secondsLeft = -1;
    // levelTime is what was left at receipt. With 600 received 45 seconds ago, play shows 555 and
    // a break shows the full 600. A countdown that runs out stays at 0 until a new block arrives.
    if (running && block.levelTime > 0)
        secondsLeft =
            onBreak ? std::int64_t{block.levelTime} : std::max<std::int64_t>(0, block.levelTime - elapsed);

    // One control serves both countdowns: to the end of the break (resumeTime) while on break,
    // otherwise to the next break (breakTime). The text stays empty when neither applies.
    CStringUtf8 breakLeft;
    if (running && onBreak)
        breakLeft = strings.getStringWithArg(
            prefix + "st-break-time-left.is-on-break",
            panel.durationText(std::max<std::int64_t>(0, block.resumeTime - elapsed)));
    else if (running && block.breakTime > 0)
        breakLeft = strings.getStringWithArg(
            prefix + "st-break-time-left",
            panel.durationText(std::max<std::int64_t>(0, block.breakTime - elapsed)));
    panel.setShownText("st-break-time-left", "st-cap-break-time-left", breakLeft);

    // The condition is the one that set secondsLeft above, so the marker -1 never reaches
    // durationText.
    panel.setShownText("st-next-level-left", "st-cap-next-level-left",
                       running && block.levelTime > 0 ? panel.durationText(secondsLeft) : CStringUtf8());
    // The next level is one above the caption's number: block level 4 is shown as 5, and this row
    // names 6.
    panel.setText("st-cap-next-level-left",
                  zad::base::strFormat<std::int32_t>(strings.getString(prefix + "st-cap-next-level-left"),
                                                     clampToInt32(std::int64_t{block.level} + 2)));

    // Without a level time (seconds left -1) the bar would stand one past its end: it is hidden.
    auto* bar = dynamic_cast<Poker::scl::IWindow*>(m_progressBar.get());
    if (bar != nullptr && bar->isValid())
    {
        const std::int64_t length = record.m_lvlTime;
        // The length comes from the record and the remainder from the block, so they can disagree.
        // With 600 and 700 the value would be -100, hence the last test, which also rules out a
        // negative length.
        const bool shown = running && length != 0 && secondsLeft >= 0 && length >= secondsLeft;
        if (shown)
        {
            m_progressBar->setMinimum(0);
            m_progressBar->setMaximum(clampToInt32(length));
            // The bar shows time played, not time left: length 600 with 555 left gives 45.
            m_progressBar->setValue(clampToInt32(length - secondsLeft));
        }
        bar->setVisible(shown);
    }

    // The starting stack comes from the record, so it is shown in every state.
    panel.setText("st-starting-stack", panel.chipsText(record.m_startFunds));

    const bool chinese = isChinese(record.m_gameType);
    // The big blind is derived as twice the small one, so 50 gives 50 and 100. The multiplication
    // saturates, so a huge blind cannot overflow.
    const auto blinds = [&](const char* name, std::int64_t smallBlind)
    {
        return running && !chinese
                   ? strings.getStringWithArgs(prefix + name, panel.chipsText(smallBlind),
                                               panel.chipsText(Poker::saturatingMul(smallBlind, 2)))
                   : CStringUtf8();
    };
    const auto unitCost = [&](const char* name, std::int64_t smallBlind)
    {
        return running && chinese ? strings.getStringWithArg(prefix + name, panel.chipsText(smallBlind))
                                  : CStringUtf8();
    };
    // The same blind value feeds this row and the unit cost row. While running, exactly one of the
    // two lambdas returns a text, depending on the game type; the antes are shown for both.
    panel.setShownText("st-blinds", "st-cap-blinds", blinds("st-blinds", block.currentBlind));
    panel.setShownText("st-unit-cost", "st-cap-unit-cost", unitCost("st-unit-cost", block.currentBlind));
    panel.setShownText("st-ante", "st-cap-ante",
                       running ? panel.chipsText(block.currentAnte) : CStringUtf8());
    panel.setShownText("st-next-blinds", "st-cap-next-blinds", blinds("st-next-blinds", block.nextBlind));
    panel.setShownText("st-next-unit-cost", "st-cap-next-unit-cost",
                       unitCost("st-next-unit-cost", block.nextBlind));
    panel.setShownText("st-next-ante", "st-cap-next-ante",
                       running ? panel.chipsText(block.nextAnte) : CStringUtf8());
}

}  // namespace Poker::forms
