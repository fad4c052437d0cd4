// The periodic refresh of the table window's controls over the common class, on both back ends:
// at most every 500 ms, the chat controls and the account button, the wait-list row, the tournament
// action slots and their tags, and the connection image.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include "base/critical_section.h"
#include "datamodel/clubs_cache.h"
#include "datamodel/connection_indicator.h"
#include "datamodel/login_state.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/club_table_participation_request_info.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_caption_refresh_test
{

namespace
{

using namespace commontest;
using Poker::forms::ITableDialogCommon;

// Used both as the key of the tournament record and as the tournament id given to the table, so
// the window in the slot test looks up the very record and player status that setTournament and
// setStatus write.
constexpr std::uint32_t kTournament = 9001;

// The indicator's level after one ping answered in `answerMs`.
void setConnectionLevel(Poker::cdm::CClientDataModel& model, zad::test::ManualClock& clock, std::int64_t answerMs)
{
    // The answer goes in twice. With srcMsgId 0 it comes before the ping is sent and does not name
    // it; the second time it carries the ping's own id. The manual clock moves only between
    // onMessageSent and that second receipt, so the ping's round trip is exactly answerMs. A
    // caller must remember that this also moves the clock the refresh limit is measured on.
    auto ping = Poker::CMessageFactory::instance().createMessage(nullptr, 277);
    auto answer = Poker::CMessageFactory::instance().createMessage(nullptr, 1);
    answer->uintHolder("srcMsgId").setValue(0);
    model.connectionIndicator().onMessageReceived(*answer);
    model.connectionIndicator().onMessageSent(*ping);
    clock.advance(answerMs);
    answer->uintHolder("srcMsgId").setValue(ping->id());
    model.connectionIndicator().onMessageReceived(*answer);
}

// "shown" / "hidden" / "none" (no window).
std::string stateOf(Poker::scl::CControlBitmap* control)
{
    // The liveness check has to come first: windowOf is dereferenced right after it, and a control
    // left out of the bind options has no window to ask.
    if (!ITableDialogCommon::isLive(control))
        return "none";
    return ITableDialogCommon::windowOf(control)->isHidden() ? "hidden" : "shown";
}

// Base for the refresh tests. A test opens a window with just the controls it binds, puts seats,
// tournament record and player status into the model with the helpers below, then expires the
// refresh clock and reads the controls back. The helpers write the data only; none of them asks
// the window to refresh.
template <typename End>
class RefreshTest : public CommonWindowTest<End>
{
protected:
    using Window = CommonTestWindow<End>;
    // The player's settings (the emoticons option among them) are this test's own: other test
    // programs running beside it write theirs.
    RefreshTest()
    {
        // Member initialisers run before the constructor body, so m_settings already has its
        // directory here although it is declared further down. QSettings takes its path when it is
        // constructed, so the redirection has to precede any settings object the window makes.
        // Both formats are redirected because either may be the default one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    // The directory is deleted with the fixture, and a new fixture is built for each test, so an
    // option stored by one test does not reach the next.
    QTemporaryDir m_settings;
    // The client sits at seat 2 with `cash` chips, or nowhere; `occupied` seats in all.
    static void setSeats(Window& window, bool seated, std::uint32_t occupied, std::int64_t cash = 100)
    {
        // The call names its base class explicitly to pick that base's gameData accessor. The seat
        // count comes from the helper's own table info, so the new state has the size the window
        // expects.
        Poker::gui::CGameDataHelperBase* helper = window.Poker::gui::ITableDialogBase::gameData();
        const std::uint32_t seats = helper->tableInfo().m_seats;
        auto state = std::make_shared<Poker::CClientGameState>(seats);
        // Fills seats from 0 upwards with ids 100, 101, 102 and so on, and stops at the table's
        // size if occupied is larger. Seats past that keep their default id.
        for (std::uint32_t i = 0; i < occupied && i < seats; ++i)
            state->seats[i].id = 100 + i;
        // Runs after the fill, so the client replaces whoever got seat 2: with occupied 3 the
        // table still has three players, while with occupied 2 or less the client comes on top.
        // The table needs at least three seats for this.
        if (seated)
        {
            state->seats[2].id = window.Poker::gui::IPokerDialog::sink().dataModel()->currentPlayerId();
            state->seats[2].cash = cash;
            state->clientIdx = 2;
        }
        // The whole state is replaced on each call, so nothing of an earlier case's seats, cash or
        // client index stays behind. The table id is set before the state is handed over.
        state->tableId = window.tableKey();
        helper->setGameState(state);
    }
    void setTournament(std::uint32_t flags, std::uint32_t rebuys, std::int32_t state = 'R')
    {
        // The record is a reference into the cache, so the lock is held until the last field is
        // written. It is released on return, before setStatus goes to the same cache.
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kTournament).record;
        record.m_flags = flags;
        record.m_numRebuyAllowed = rebuys;
        record.m_state = state;
        // The fixed limit that the cases' cash is chosen around: 100 chips lie under it and 5000
        // over it.
        record.m_rebuyHiChipsAmountThreshold = 1000;
    }
    void setStatus(bool rebuy, bool addonPeriod, bool awaiting, std::uint32_t left)
    {
        // Fields not set here keep their defaults. The status is stored apart from the tournament
        // record, so a case needs both this call and setTournament to be complete.
        Poker::cdm::CPlayerTournamentStatus status;
        status.tournamentId = kTournament;
        status.rebuyAllowedPersonal = rebuy;
        status.isAddonPeriodActive = addonPeriod;
        status.awaitingPlayerRebuyAddonDecision = awaiting;
        status.numberOfRebuyAllowed = left;
        this->model.tournaments().setPlayerStatus(kTournament, 0, status);
    }
};
TYPED_TEST_SUITE(RefreshTest, BothEnds, EndNames);

TYPED_TEST(RefreshTest, AtMostEvery500MsAndTheConnectionImageRowIsFourLessTheLevel)
{
    CommonWindowOptions options;
    options.bind = {"m_lblConnectionState"};
    auto window = this->open(commonTable(116), options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IStatic* label = window->m_lblConnectionState.get();
    ASSERT_TRUE(ITableDialogCommon::isLive(label));

    // An answer after 0 ms leaves the level at 0, and the image row is 4 less the level: 4 - 0 =
    // 4.
    setConnectionLevel(this->model, this->clock, 0);
    window->expireRefreshClock();
    EXPECT_EQ(label->imageRow(), 4);
    // Level 2 within 500 ms: only the caption.
    setConnectionLevel(this->model, this->clock, 1000);
    // Without this check a wrong level would show up further down as a wrong image row and look
    // like a fault of the refresh.
    ASSERT_EQ(this->model.connectionIndicator().level(), 2u);
    // Setting the level has just moved the clock by 1000 ms, which is already more than the limit.
    // Without the restart the next updateCaption would refresh at once and the 499 ms step would
    // prove nothing.
    window->restartRefreshClock();
    this->clock.advance(499);
    window->updateCaption();
    EXPECT_EQ(label->imageRow(), 4);
    // 499 + 1 = 500 ms, so the limit itself already counts as elapsed. The row becomes 4 - 2 = 2.
    this->clock.advance(1);
    window->updateCaption();
    EXPECT_EQ(label->imageRow(), 2);
}

// "enabled" / "disabled" / "none" (no window).
std::string enabledState(Poker::scl::CControlBitmap* control)
{
    // As in stateOf, a control without a window is sorted out before windowOf is used, which gives
    // the seated-only button its "none" in the rows that do not bind it.
    if (!ITableDialogCommon::isLive(control))
        return "none";
    return ITableDialogCommon::windowOf(control)->isEnabled() ? "enabled" : "disabled";
}

TYPED_TEST(RefreshTest, TheChatControlsFollowTheRightToChatAndTheAccountButtonTheConfiguration)
{
    struct Case
    {
        const char* name;
        // The seated-only features button bound too.
        bool seatedOnlyButton;
        bool loggedIn;
        bool seated;
        bool configured;
        // Chat input, emoticons, the features button handed over, the other one, account.
        const char* expected;
    };
    // The rows separate two conditions. The watcher has a configuration but no seat, so only the
    // account button is enabled; the player seated before the configuration came has the chat
    // controls but no account button. The chat controls therefore do not wait for the
    // configuration, and the account button does not depend on a seat.
    const Case cases[] = {
        {"logged out", false, false, false, false, "disabled disabled disabled none disabled"},
        // A cash table's watcher may not chat.
        {"a watcher", false, true, false, true, "disabled disabled disabled none enabled"},
        {"seated", false, true, true, true, "enabled enabled enabled none enabled"},
        {"seated before the configuration came", false, true, true, false, "enabled enabled enabled none disabled"},
        // The seated-only button is the one handed over; the other is left as it was.
        {"seated-only button", true, true, true, true, "enabled enabled enabled disabled enabled"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The bound controls are fixed when the window opens, and the last row binds one more, so
        // each row gets its own options and its own window.
        CommonWindowOptions options;
        options.bind = {"m_chatEdit", "m_btnEmoticons", "m_btnSpecialChatFeatures", "m_btnAccount"};
        if (c.seatedOnlyButton)
            options.bind.insert("m_btnSpecialChatFeaturesSeatedOnly");
        auto window = this->open(commonTable(116), options);
        ASSERT_TRUE(window->isValid());
        // A processor is made only if opening the window did not already provide one.
        if (window->processor() == nullptr)
            window->createProcessor();
        ASSERT_NE(window->processor(), nullptr);
        this->model.loginState().setLoggedIn(c.loggedIn);
        this->model.loginState().setConfigured(c.configured);
        this->setSeats(*window, c.seated, 3);
        // The order must match the words of expected: third the features button that the refresh
        // handles, fourth the other one. In the last row the two change places. That row is
        // seated, so every control starts disabled, and the fourth word stays "disabled" only if
        // the refresh does not touch the plain button.
        Poker::scl::CControlBitmap* const controls[] = {
            window->m_chatEdit.get(), window->m_btnEmoticons.get(),
            c.seatedOnlyButton ? window->m_btnSpecialChatFeaturesSeatedOnly.get()
                               : window->m_btnSpecialChatFeatures.get(),
            c.seatedOnlyButton ? window->m_btnSpecialChatFeatures.get()
                               : window->m_btnSpecialChatFeaturesSeatedOnly.get(),
            window->m_btnAccount.get()};
        // Each state the refresh sets starts from the other one.
        for (Poker::scl::CControlBitmap* control : controls)
            if (ITableDialogCommon::isLive(control))
                ITableDialogCommon::windowOf(control)->setEnabled(!c.seated);
        // Hidden beforehand, so that "shown" further down can come only from the refresh. The chat
        // input is left as it is, because its visibility decides whether the emoticons button may
        // be shown.
        ITableDialogCommon::windowOf(window->m_btnEmoticons.get())->setVisible(false);
        window->expireRefreshClock();
        window->updateCaption();
        std::string states;
        for (Poker::scl::CControlBitmap* control : controls)
            states += (states.empty() ? "" : " ") + enabledState(control);
        EXPECT_EQ(states, c.expected);
        // The emoticons are on unless the player turned them off.
        EXPECT_EQ(stateOf(window->m_btnEmoticons.get()), "shown");
        // Another tab hid the chat input and the emoticons: the refresh leaves the button hidden.
        ITableDialogCommon::windowOf(window->m_chatEdit.get())->setVisible(false);
        ITableDialogCommon::windowOf(window->m_btnEmoticons.get())->setVisible(false);
        // The clock has not moved since the refresh above, so without expiring it again this
        // updateCaption would fall inside the 500 ms and the button would stay hidden for the
        // wrong reason.
        window->expireRefreshClock();
        window->updateCaption();
        EXPECT_EQ(stateOf(window->m_btnEmoticons.get()), "hidden");
    }
}

TYPED_TEST(RefreshTest, WaitListRowByTheFirstCaseThatHolds)
{
    CommonWindowOptions options;
    options.bind = {"m_btnJoinWaitList", "m_btnLeaveWaitList", "m_lblWaitListState", "m_lblHintSitDown"};
    const Poker::CTableInfo table = commonTable(116);
    auto window = this->open(table, options);
    ASSERT_TRUE(window->isValid());
    // Full and one seat free are expressed through the table's own size, so the rows hold whatever
    // number of seats commonTable gives.
    const std::uint32_t seats = table.m_seats;
    struct Case
    {
        const char* name;
        bool seated;
        std::uint32_t occupied;
        bool listed;
        bool waiting;  // in the table's wait list
        const char* expected;  // join, leave, state label, hint
    };
    // The order of the conditions shows where several hold. In the first row only one seat is
    // taken, yet the player is listed at the table, so the leave button wins over the sit-down
    // hint; the same goes for waiting with a free seat. Only when neither list has the player does
    // a free seat give the hint and a full table the join button.
    const Case cases[] = {
        {"listed at the table", false, 1, true, false, "hidden shown shown hidden"},
        {"waiting at a full table: the wait list can be left", false, seats, false, true, "hidden shown shown hidden"},
        {"waiting while a seat is free", false, seats - 1, false, true, "hidden shown shown hidden"},
        {"a free seat", false, seats - 1, false, false, "hidden hidden hidden shown"},
        {"table full", false, seats, false, false, "shown hidden shown hidden"},
        {"seated", true, 3, false, false, "hidden hidden hidden hidden"},
    };
    Poker::CTablePlayerInfo me;
    me.m_playerId = this->model.currentPlayerId();
    // An empty vector is a real value here: writing it clears what the row before put into the
    // list.
    const auto meIf = [&](bool here) { return here ? std::vector{me} : std::vector<Poker::CTablePlayerInfo>{}; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One window and one model serve all the rows, so both lists and the seats are written
        // each time, also where a row does not use them.
        this->model.tables().setSeatedPlayers(table.m_id, meIf(c.listed));
        this->model.tables().setWaitList(table.m_id, meIf(c.waiting));
        TestFixture::setSeats(*window, c.seated, c.occupied);
        window->expireRefreshClock();
        EXPECT_EQ(stateOf(window->m_btnJoinWaitList.get()) + " " + stateOf(window->m_btnLeaveWaitList.get()) + " " +
                      stateOf(window->m_lblWaitListState.get()) + " " + stateOf(window->m_lblHintSitDown.get()),
                  c.expected);
    }
}

TYPED_TEST(RefreshTest, TournamentSlotsByCaseWithTheirTagsWrittenEvenWhileTheBackButtonsShow)
{
    CommonWindowOptions options;
    options.bind = {"m_btnRebuyAddon1", "m_btnRebuyAddon2", "m_btnRebuyAddon3", "m_btnRebuyThreshold", "m_btnBack"};
    auto window = this->open(commonTable(117, kTournament), options);
    ASSERT_TRUE(window->isValid());
    // The flag set in the rows about the double rebuy. It is not enough by itself: see the row
    // with one rebuy of three left.
    constexpr std::uint32_t kDouble = 0x2000;
    struct Case
    {
        const char* name;
        std::uint32_t flags;
        std::uint32_t rebuys;  // the tournament's limit
        std::int32_t state;
        std::int64_t cash;     // over 1000: no rebuy
        bool addon;
        bool awaiting;
        std::uint32_t left;
        const char* tags;      // the tags of the shown slots, "-" for a hidden one; then the threshold
    };
    // Actions fill the slots from the right: one takes slot 3, two take slots 2 and 3. A limit of
    // 0 means no limit, so the double is offered even with 0 left; with a limit of 3 it needs two
    // left, so left 2 gives "rebuy2x" and left 1 does not. Row A and the threshold row differ only
    // in the state, 'S' against 'R', and the C1 and C3 rows only in the cash, 100 against 5000.
    const Case cases[] = {
        {"A: rebuy while the tournament is starting", 0, 3, 'S', 100, false, false, 1, "- - rebuy hidden"},
        {"B1: leave or rebuy", 0, 3, 'R', 100, false, true, 1, "- leave rebuy hidden"},
        {"B2: leave, rebuy or double, no limit", kDouble, 0, 'R', 100, false, true, 0, "leave rebuy rebuy2x hidden"},
        {"B1 with one rebuy of three left: no double", kDouble, 3, 'R', 100, false, true, 1, "- leave rebuy hidden"},
        {"B2 with two of three left", kDouble, 3, 'R', 100, false, true, 2, "leave rebuy rebuy2x hidden"},
        {"C1: rebuy or add-on", 0, 3, 'R', 100, true, false, 1, "- rebuy addon hidden"},
        {"C2: rebuy, double or add-on", kDouble, 0, 'R', 100, true, false, 1, "rebuy rebuy2x addon hidden"},
        {"C3: add-on alone", 0, 3, 'R', 5000, true, false, 1, "- - addon hidden"},
        {"D: the threshold button", 0, 3, 'R', 100, false, false, 1, "- - - shown"},
        {"D: nothing offered", 0, 3, 'R', 5000, false, false, 1, "- - - hidden"},
    };
    Poker::scl::IButton* actionSlots[] = {window->m_btnRebuyAddon1.get(), window->m_btnRebuyAddon2.get(),
                                     window->m_btnRebuyAddon3.get()};
    for (bool backShown : {false, true})
    {
        // Set once for the whole inner loop, so the same rows run first with the back button away
        // and then with it shown, on the same window.
        ITableDialogCommon::windowOf(window->m_btnBack.get())->setVisible(backShown);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (backShown ? ", back shown" : ""));
            this->setTournament(c.flags, c.rebuys, c.state);
            this->setStatus(true, c.addon, c.awaiting, c.left);
            TestFixture::setSeats(*window, true, 3, c.cash);
            // "old" is a marker no case writes. A slot that still has it after the refresh was not
            // filled, which tells an untouched slot from one that was filled but is hidden.
            for (Poker::scl::IButton* slot : actionSlots)
                ITableDialogCommon::windowOf(slot)->setTag("old");
            window->expireRefreshClock();
            std::string tags;
            for (Poker::scl::IButton* slot : actionSlots)
            {
                Poker::scl::IWindow* w = ITableDialogCommon::windowOf(slot);
                const std::string tag = w->tag().c_str();
                // A slot a case fills has its tag, shown only while the back buttons are away.
                tags += (tag == "old" ? std::string("-") : tag) + " ";
                // The tag is compared in both passes, but a filled slot is visible only in the
                // pass without the back button. An unfilled slot is hidden in both.
                if (tag != "old")
                    EXPECT_EQ(w->isHidden(), backShown) << tag;
                else
                    EXPECT_TRUE(w->isHidden());
            }
            // The threshold's state is expected to be the same in both passes, so unlike the slots
            // this button does not give way to the back button.
            tags += stateOf(window->m_btnRebuyThreshold.get());
            EXPECT_EQ(tags, c.tags);
        }
    }
}

}  // namespace

namespace
{

// The buy-in authorisation button of a club table and its notice follow the table's buy-in
// requests that wait for an answer: shown and enabled while one waits, at this table only.
TYPED_TEST(RefreshTest, TheBuyInAuthorisationFollowsTheRequestsThatWaitForAnAnswer)
{
    constexpr std::uint32_t kClub = 31;
    CommonWindowOptions options;
    options.bind = {"m_btnAuthorizedToBuyIn", "m_lblAuthorizedToBuyInNotice"};
    // The club fields are set before the table is passed to open, so the window is a club table's
    // from the start.
    Poker::CTableInfo table = commonTable(118);
    table.m_club = kClub;
    table.m_isClubTable = true;
    auto window = this->open(table, options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::IButton* button = window->m_btnAuthorizedToBuyIn.get();
    Poker::scl::IStatic* notice = window->m_lblAuthorizedToBuyInNotice.get();
    ASSERT_TRUE(ITableDialogCommon::isLive(button));
    ASSERT_TRUE(ITableDialogCommon::isLive(notice));
    this->setSeats(*window, false, 2);
    // The record itself is given no table. Which table a request belongs to comes only from the id
    // passed to setParticipationRequests.
    const auto request = [&](std::uint32_t player, bool reviewed)
    {
        Poker::CClubTableParticipationRequestInfo record;
        record.m_clubId = kClub;
        record.m_playerId = player;
        record.m_reviewed = reviewed;
        return record;
    };
    // The "one waits" row mixes an answered and an unanswered request, so a single open one is
    // enough. The last row has an open request of the same club but under table 119, which must
    // leave table 118's controls off.
    const struct
    {
        const char* name;
        std::uint32_t tableId;
        std::vector<Poker::CClubTableParticipationRequestInfo> requests;
        bool awaited;
    } cases[] = {
        {"none", 118, {}, false},
        {"one waits", 118, {request(7, true), request(8, false)}, true},
        {"all answered", 118, {request(7, true), request(8, true)}, false},
        {"another table's", 119, {request(9, false)}, false},
    };
    for (const auto& c : cases)
    {
        // Clears table 118 first, because the last row writes to 119 only and would otherwise be
        // judged with the requests of the row before it still in place.
        this->model.clubs().setParticipationRequests(kClub, 118, {});
        this->model.clubs().setParticipationRequests(kClub, c.tableId, c.requests);
        window->expireRefreshClock();
        window->updateCaption();
        EXPECT_EQ(!ITableDialogCommon::windowOf(notice)->isHidden(), c.awaited) << c.name;
        EXPECT_EQ(enabledState(button), c.awaited ? "enabled" : "disabled") << c.name;
    }
}

}  // namespace

}  // namespace zad_table_dialog_common_caption_refresh_test
