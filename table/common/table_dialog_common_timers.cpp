// The table window's common timers: what each id of the common logic does when it fires, the
// time-bank caption and the table duration notice.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "base/str_format.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/static.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"
#include "utils/integer_format.h"
#include "utils/skinned/table_list_cell_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// An empty string and the zero date both mean that no date is set, so a caller can skip date
// arithmetic on either.
bool isDateTimeSet(const CStringUtf8& text)
{
    return !text.empty() && text.compare(zad::base::zeroDateTime()) != 0;
}

// Timer delays worked out in 64 bits are narrowed here. A negative value becomes 0 and a large one
// stops at 2,147,483,647: a wait of 30 days is 2,592,000,000 ms, so it is cut to about 24.8 days,
// and the duration timer then measures again and waits for the rest.
std::int32_t clampToInt(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The number of percent signs in the format picks the form. With 95 seconds, a format with fewer
// than two gets the single number 95, and one with two or more gets minutes and seconds, 1 and 35.
// Negative seconds count as 0.
CStringUtf8 ITableDialogCommon::timeBankCaption(const CStringUtf8& format, std::int64_t seconds)
{
    const auto shown = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
    // Integer conversions only: a "%s" or "%n" in a strings file is copied, never read.
    if (std::count(format.begin(), format.end(), '%') < 2)
        return Poker::utils::formatIntegers(format, &shown, 1);
    const std::int32_t parts[] = {shown / 60, shown % 60};
    return Poker::utils::formatIntegers(format, parts, 2);
}

// Seconds of play left: the limit less the time run since the resume stamp. A limit of 3600
// resumed 600 seconds ago leaves 3000; without a stamp the whole limit is left. The result can be
// zero or negative, which the caller takes as time over.
std::int64_t ITableDialogCommon::tableDurationLeft(const Poker::CTableInfo& table, const CStringUtf8& serverNow)
{
    std::int64_t remaining = table.m_playTimeLimit;
    if (isDateTimeSet(table.m_resumeStamp))
    {
        // A stamp ahead of the server's clock has not started counting yet.
        const std::int64_t elapsed = zad::base::timeDiff(serverNow, table.m_resumeStamp);
        // With a stamp 20 seconds ahead, elapsed is -20, and subtracting it would give more time
        // than the limit.
        if (elapsed > 0)
            remaining -= elapsed;
    }
    return remaining;
}

template <typename B>
CStringUtf8 CTableDialogCommonImpl<B>::formatTimeBankCaption(std::int64_t seconds) const
{
    return timeBankCaption(this->getString("dlg.table.btn-time-bank-format"), seconds);
}

// The text waits in a member until onLevelNoticeTimer reads it, so a second call before the timer
// fires replaces the first text.
template <typename B>
void CTableDialogCommonImpl<B>::startLevelNoticeTimer(const CStringUtf8& text)
{
    m_levelNoticeText = text;
    this->startTableTimer(kLevelNoticeTimer, kLevelNoticeMs, false);
}

// Per-seat ids are tested as ranges before the single ids in the switch, and the seat is the id
// less the base of its range: kSeatEmojiTimer + 3 is position 3. An id that nothing here matches
// goes on to ITableDialogCommon.
template <typename B>
bool CTableDialogCommonImpl<B>::onCommonTimer(std::int32_t timerId)
{
    const auto inSeatRange = [timerId](std::int32_t first) { return timerId >= first && timerId < first + kSeatTimerCount; };
    // The report lock of a seat ends when its timer first fires.
    if (timerId >= kReportTimerBase && timerId < kReportTimerBase + static_cast<std::int32_t>(kReportLockSeats))
    {
        this->stopTableTimer(timerId);
        // Each seat has one bit: seat 3 clears the bit of value 8 and leaves the other locks as
        // they were. The 1 is made 64 bits wide before the shift so that seats above 31 reach
        // their bit too, and kReportLockSeats must not exceed 64.
        m_reportLockedSeats &= ~(std::uint64_t{1} << static_cast<std::uint32_t>(timerId - kReportTimerBase));
        return true;
    }
    if (inSeatRange(kSeatChatPopupTimer))
    {
        hideChatBubble(timerId, timerId - kSeatChatPopupTimer);
        return true;
    }
    if (inSeatRange(kSeatEmojiTimer))
    {
        this->stopTableTimer(timerId);
        clearSeatEmoji(timerId - kSeatEmojiTimer);
        return false;
    }
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // The cast to IPokerDialog comes before the loss of type, because the address of a base can
    // differ from that of the whole object. Whoever turns this pointer back must use the same
    // base.
    void* const self = static_cast<Poker::gui::IPokerDialog*>(this);
    switch (timerId)
    {
        case kTableStateTimer:
            if (model != nullptr)
                model->requestTableState(tableKey(), self);
            return false;
        case kLevelNoticeTimer:
            onLevelNoticeTimer();
            return false;
        case kTimeBankTimer:
            return onTimeBankTimer();
        case kTableDurationTimer:
            return onTableDurationTimer();
        case kDealerChatPopupTimer:
            hideDealerBubble();
            return false;
        case kLevelLabelsTimer:
            updateLevelLabels();
            this->updateTableCaption();
            return true;
        case kPopupInfoTimer:
            onPopupInfoTimer();
            return true;
        case kTournamentStatusTimer:
            if (model != nullptr && helper != nullptr)
                model->requestPlayerInTournamentStatus(helper->tableInfo().m_tour, helper->playerEntryIdx(), self);
            return false;
        case kNoteSaveTimer:
            // The note typed into "/note_window" is saved once the typing paused.
            saveNoteOnTimer();
            return true;
        case kTableClosedTimer:
            onTableClosedTimer();
            return true;
        default:
            return ITableDialogCommon::onCommonTimer(timerId);
    }
}

// Keeps the caption in step with the client's remaining turn time for as long as the button is
// shown. Once the button, its window or the game state is gone, it forgets the button and stops
// its own timer.
template <typename B>
bool CTableDialogCommonImpl<B>::onTimeBankTimer()
{
    // m_timeBankButton may point to a button that no longer exists, so it is only compared here,
    // and the calls go through the pointer found in the live list.
    Poker::scl::IButton* button = nullptr;
    // Only a button the window still has: the action buttons are made again with the skin.
    for (const auto& action : m_actionButtons)
        if (auto* candidate = dynamic_cast<Poker::scl::IButton*>(action.get()); candidate == m_timeBankButton)
            button = candidate;
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (window == nullptr || !window->isValid() || window->isHidden() || helper == nullptr ||
        helper->gameState() == nullptr)
    {
        m_timeBankButton = nullptr;
        this->stopTableTimer(kTimeBankTimer);
        return true;
    }
    // Whole seconds are shown, rounded down: 95,999 ms gives 95, and the last 999 ms show as 0.
    const std::int32_t ms = helper->remainingTurnMs(helper->gameState()->clientIdx);
    window->setText(formatTimeBankCaption(ms / 1000));
    return false;
}

// Works in stages and measures the time left afresh at each firing. Far from the end it sleeps
// until the notice period begins; inside that period it shows the notice and sleeps until the end;
// with no time left it arms nothing more. A limit or stamp that changed meanwhile is therefore
// picked up at the next firing.
template <typename B>
bool CTableDialogCommonImpl<B>::onTableDurationTimer()
{
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    if (model == nullptr)
        return true;
    const Poker::CTableInfo table = model->tables().getTableInfo(tableKey());
    std::int64_t remaining = 0;
    try
    {
        // The lower bound is the negated maximum, not the minimum of the type, because the offset
        // is negated below and the minimum has no positive counterpart in 32 bits. An offset of 30
        // takes 30 seconds off the local clock.
        const std::int64_t offset = std::clamp<std::int64_t>(model->miniConfig().serverClockOffset(),
                                                             -std::numeric_limits<std::int32_t>::max(),
                                                             std::numeric_limits<std::int32_t>::max());
        const CStringUtf8 serverNow =
            zad::base::addSeconds(zad::base::utcNowAsString(), static_cast<std::int32_t>(-offset));
        remaining = tableDurationLeft(table, serverNow);
    }
    catch (const zad::base::ELogicError& error)
    {
        // A date that cannot be worked out costs only a warning: no notice is shown and the timer
        // is not armed again here.
        const CStringUtf8 text = CStringUtf8("Table duration: ") + error.what();
        commonLogger().log(zad::base::logging::kLevelWarn, text.c_str());
        return false;
    }
    if (remaining <= 0)
        return true;
    if (remaining > kTableDurationNoticeSeconds)
    {
        // With 120 seconds more than the notice period left, the delay is 120,000 ms. The product
        // is formed in 64 bits and clamped afterwards.
        this->startTableTimer(kTableDurationTimer, clampToInt((remaining - kTableDurationNoticeSeconds) * 1000), false);
        return true;
    }
    const CStringUtf8 timeToEnd =
        Poker::utils::CTableListCellFormatter(&table, CStringUtf8("time-to-end"), *this).text();
    const CStringUtf8 notice =
        zad::base::strFormat<CStringUtf8>(this->getString("info-message.table-duration.until-game-finish"), timeToEnd);
    m_popupInfoTag = CStringUtf8();
    showPopupInfo(notice, kTableDurationNoticeMs);
    this->startTableTimer(kTableDurationTimer, clampToInt(remaining * 1000), false);
    return true;
}

// Shows the stored text twice: as a popup for a limited time and as a chat line with author 0,
// stamped with the local UTC clock.
template <typename B>
void CTableDialogCommonImpl<B>::onLevelNoticeTimer()
{
    m_popupInfoTag = CStringUtf8();
    showPopupInfo(m_levelNoticeText, kLevelNoticeShowMs);
    Poker::CChatMessageInfo line;
    line.m_authorId = 0;
    line.m_message = m_levelNoticeText;
    line.m_creationTime = zad::base::utcNowAsString();
    // Drawn at once on a loaded chat page, else at its next rebuild; kept in the history.
    Poker::utils::CChatWebViewProvider::receiveMessage(line);
}

// Closes one message box per tick, starting with the last, and arms itself again only while a box
// was found, so the chain ends by itself.
template <typename B>
void CTableDialogCommonImpl<B>::onTableClosedTimer()
{
    this->stopTableTimer(kTableClosedTimer);
    auto* form = static_cast<Poker::scl::IForm*>(this);
    if (!form->hasMessageBoxes())
        return;
    // The box's answer may close the window: the next tick is armed first.
    this->startTableTimer(kTableClosedTimer, kTableClosedNextMs, true);
    // Must stay the last statement: the window may be gone when this returns, so no member may be
    // touched after it.
    form->closeLastMessageBox();
}

template <typename B>
void CTableDialogCommonImpl<B>::onPopupInfoTimer()
{
    if (!isLive(m_lblPopupInfo.get()))
        return;
    this->stopTableTimer(kPopupInfoTimer);
    // The isLive test above is what allows this window to be used without a null check.
    Poker::scl::IWindow* window = windowOf(m_lblPopupInfo.get());
    window->setVisible(false);
    window->setText(CStringUtf8());
    m_popupInfoTag = CStringUtf8();
}

// The text is emptied before the popup is drawn, so that the drawing finds nothing left to show.
template <typename B>
void CTableDialogCommonImpl<B>::hideSeatChatPopup(std::int32_t position)
{
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
    {
        scene->setPlayerChatText(position, CStringUtf8());
        scene->drawPlayerChatPopup(position);
    }
}

// The image is cleared in the graphics data first and the scene then redraws that position. If
// setSeatImage returns false, nothing is redrawn; without a scene the data is still cleared.
template <typename B>
void CTableDialogCommonImpl<B>::clearSeatEmoji(std::int32_t position)
{
    Poker::gui::CTableGraphicsDataBase* data = this->graphicsData();
    if (data == nullptr || !data->setSeatImage(position, Poker::scl::CImage()))
        return;
    if (Poker::gui::CTableQuickSceneBase* scene = this->scene())
        scene->drawSeatEmoji(position);
}

// The template bodies are in this source file, so other sources can link to them only through
// these explicit instantiations. A method added here that is called from elsewhere needs its line
// in this list.
#define ZAD_TABLE_COMMON_TIMERS(B)                                                                       \
    template CStringUtf8 CTableDialogCommonImpl<B>::formatTimeBankCaption(std::int64_t) const;           \
    template void CTableDialogCommonImpl<B>::startLevelNoticeTimer(const CStringUtf8&);                  \
    template bool CTableDialogCommonImpl<B>::onCommonTimer(std::int32_t);                                \
    template bool CTableDialogCommonImpl<B>::onTimeBankTimer();                                          \
    template bool CTableDialogCommonImpl<B>::onTableDurationTimer();                                     \
    template void CTableDialogCommonImpl<B>::onLevelNoticeTimer();                                       \
    template void CTableDialogCommonImpl<B>::onTableClosedTimer();                                       \
    template void CTableDialogCommonImpl<B>::onPopupInfoTimer();                                         \
    template void CTableDialogCommonImpl<B>::hideSeatChatPopup(std::int32_t);                            \
    template void CTableDialogCommonImpl<B>::clearSeatEmoji(std::int32_t);
// One expansion for each window base; a further base would need its own, or its timer methods
// would not link.
ZAD_TABLE_COMMON_TIMERS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_TIMERS(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_TIMERS

}  // namespace Poker::forms
