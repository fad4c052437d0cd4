// Tournament notices and the prize and tournament boxes of the table window's common class on
// both back ends: the raised-level notice, rebuy and add-on results, the end of the tournament,
// Spin&Go answers, the automatic rebuy boxes, the bounty and pocket-cards boxes, the shoot-out box
// and the re-entry question.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

#include "base/critical_section.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/table_forms.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/support/temporary_app_home.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_tournament_notices_test
{

namespace
{

using namespace commontest;
using Poker::cdm::CNotification;
using Poker::forms::CLevelStakes;
using Poker::forms::CTableMessageBox;
using Poker::forms::ITableDialogCommon;
using Poker::forms::ITableForms;

constexpr std::uint32_t kTable = 116;
constexpr std::uint32_t kTournament = 9001;

// The skinned boxes and the add-on question, recorded; an open box's answer is given by the test.
class RecordingForms : public ITableForms
{
public:
    Poker::gui::IPokerPanel* makeTextMessagePanel(const Poker::forms::CTableTextMessage&) override { return nullptr; }
    // Records the box and reports it as shown, without waiting for anybody.
    bool showMessageBox(Poker::gui::IPokerDialog&, const CTableMessageBox& box) override
    {
        boxes.push_back(box);
        return true;
    }
    // The callback is kept instead of called, so for the window the box stays open until
    // answerAll.
    void showMessageBoxAsync(Poker::gui::IPokerDialog&, const CTableMessageBox& box, BoxDone done) override
    {
        boxes.push_back(box);
        pending.push_back(std::move(done));
    }
    // Logged as "tournament/entry", apart from the boxes, so that a test can tell a question from
    // a box.
    void showAddonQuestion(Poker::gui::IPokerDialog&, std::uint32_t tournamentId, std::uint32_t entry) override
    {
        addonQuestions.push_back(std::to_string(tournamentId) + "/" + std::to_string(entry));
    }
    // Answers the boxes open at this moment. The list is swapped out first because a callback may
    // open another box, which would add to `pending` during the loop; such a box stays open for
    // the next call. Empty callbacks are skipped.
    void answerAll()
    {
        std::vector<BoxDone> answers;
        answers.swap(pending);
        for (BoxDone& done : answers)
            if (done)
                done(1, false);
    }
    // Boxes of both kinds, waiting and not waiting, in the order they were asked for.
    std::vector<CTableMessageBox> boxes;
    std::vector<BoxDone> pending;
    std::vector<std::string> addonQuestions;
};

// A window whose question can be interrupted: `duringQuestion` runs inside the modal question.
template <typename End>
class NoticeWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    // The base class takes the question and gives the answer before the hook runs. The answer is
    // held in a local because the hook may destroy this window, so no member may be read after it.
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                            bool raise, const CStringUtf8& checkText, bool* checked, const CStringUtf8& okText,
                            const CStringUtf8& noText) override
    {
        const std::int32_t answer = CommonTestWindow<End>::messageBox(icon, text, caption, question, raise, checkText,
                                                                      checked, okText, noText);
        if (question && duringQuestion)
            duringQuestion();
        return answer;
    }
    // Logged instead of carried out, so a test can count how often the player was sent back into
    // the game.
    void joinGame() override { this->calls.push_back("joinGame"); }
    using CommonTestWindow<End>::stopTableTimer;
    // May close the table or destroy the window, as the re-entry tests do. It is left alone for
    // boxes that ask nothing.
    std::function<void()> duringQuestion;
};

template <typename End>
class TournamentNoticesTest : public CommonWindowTest<End>
{
protected:
    using Window = NoticeWindow<End>;
    // The forms are installed for each test before it opens a window and taken away after it,
    // since the installed pointer leads to a member of this fixture.
    void SetUp() override { ITableForms::install(&forms); }
    void TearDown() override { ITableForms::install(nullptr); }

    // Opens a table window that belongs to `tournament`. Whatever the window should find in the
    // model on opening has to be put there before this call.
    std::unique_ptr<Window> openTournament(std::uint32_t tournament = kTournament, CommonWindowOptions options = {})
    {
        const Poker::CTableInfo info = commonTable(kTable, tournament);
        this->model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&this->model, info, &this->holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    // Puts a level with fixed stakes of 100/200 and ante 25 into the tournaments cache. The window
    // is not told; a test sends the notification itself.
    void setLevel(std::int32_t level)
    {
        Poker::cdm::CTournamentStateBlock block;
        block.level = level;
        block.currentBlind = 100;
        block.currentBigBlind = 200;
        block.currentAnte = 25;
        block.receivedAt = this->clock.utcSeconds();
        this->model.tournaments().setTournamentStateBlock(kTournament, block);
    }
    void setTournament(std::int32_t type, std::int32_t distribution)
    {
        // The record is changed through a reference into the cache, so the cache's lock is held
        // until the function returns.
        zad::base::CCriticalSectionLock lock(this->model.tournaments().lock());
        Poker::CTournamentInfoEx& record = this->model.tournaments().findOrCreateTournament(kTournament).record;
        record.m_tournamentType = type;
        record.m_prizeDistribution = distribution;
        record.m_state = 'R';
    }
    // Gives the window a whole new game state, so a call with false also undoes an earlier
    // seating. Player 4242, "alice", sits at seat 4 either way; the client takes seat 2 only when
    // `seated` is true.
    static void seat(Window& window, bool seated)
    {
        Poker::gui::CGameDataHelperBase* helper = window.Poker::gui::ITableDialogBase::gameData();
        auto state = std::make_shared<Poker::CClientGameState>(helper->tableInfo().m_seats);
        state->seats[4].id = 4242;
        state->seats[4].nk = "alice";
        if (seated)
        {
            state->seats[2].id = 1001;
            state->clientIdx = 2;
        }
        // The state carries the key of the window's own table, so that it belongs to the table it
        // is handed to.
        state->tableId = window.tableKey();
        helper->setGameState(state);
    }
    // Builds the server's answer to a rebuy, add-on or automatic rebuy command. `kind` is a letter
    // for the first two and a small code for the last; `requester` names the window that asked,
    // null if it was none.
    static std::unique_ptr<CNotification> rebuyNote(std::int32_t type, std::int32_t kind, void* requester = nullptr)
    {
        auto n = std::make_unique<CNotification>(type, requester);
        n->setObjectId(kTournament);
        n->setIntParam(kind);
        n->setTag("Server says no");
        return n;
    }

    // Lives as long as the fixture and so outlasts the windows, which are locals of the tests and
    // put their boxes and callbacks here.
    RecordingForms forms;
};
TYPED_TEST_SUITE(TournamentNoticesTest, BothEnds, EndNames);

TYPED_TEST(TournamentNoticesTest, NoticeTextByGameTypeAnteTypeAndAnte)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    const Poker::gui::IPokerDialog& skin = *window;
    struct Case
    {
        std::int32_t gameType;
        std::int32_t anteType;
        CLevelStakes stakes;
        const char* expected;
    };
    // An ante is named only when it isn't zero, except for 'K', whose text ends in "ante" with no
    // number. 'H' speaks of blinds, but of stakes once the ante type is 'D'. For 'F' and 'N' the
    // first stake is the cost of a point and the second is not shown.
    const Case cases[] = {
        {'H', '_', {100, 200, 0}, "Next hand: Blinds 100/200"},
        {'H', '_', {100, 200, 25}, "Next hand: Blinds 100/200 ante 25"},
        {'S', '_', {100, 200, 0}, "Next hand: Stakes 100/200"},
        {'H', 'D', {100, 200, 0}, "Next hand: Stakes 100/200"},
        {'K', '_', {100, 200, 0}, "Next hand: Stakes 100/200 ante"},
        {'F', '_', {40, 0, 0}, "The unit cost is now 40 a point"},
        {'N', '_', {40, 0, 5}, "The unit cost is now 40 a point, ante 5"},
    };
    // The type is a number in the table, so it is cast to print as a letter when a row fails.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(Poker::forms::levelRaisedNotice(skin, c.gameType, c.anteType, c.stakes).c_str()),
                  c.expected)
            << char(c.gameType);
}

TYPED_TEST(TournamentNoticesTest, OnlyAHigherLevelThanTheLastSeenIsAnnounced)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    struct Step
    {
        std::int32_t level;
        bool announced;
    };
    // The first level seen is recorded; the same again and a lower one are not announced.
    const Step steps[] = {{3, false}, {3, false}, {2, false}, {4, true}};
    // One window goes through all steps, as each level is judged against the one before: 3 is the
    // first, 3 repeats it, 2 is lower and is still recorded, and 4 is above 2 and is announced.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.level);
        // Timer and text are cleared before each step, so what is found afterwards comes from this
        // step.
        window->stopTableTimer(ITableDialogCommon::kLevelNoticeTimer);
        window->m_levelNoticeText = CStringUtf8();
        // The cache is filled before the notification is sent: the notification carries just its
        // type and the tournament, so the handler has to look up the level.
        this->setLevel(step.level);
        window->onTournamentLevelChanged(CNotification(Poker::cdm::NTTournamentState, kTournament));
        const Poker::scl::CTimer* timer = window->timerOf(ITableDialogCommon::kLevelNoticeTimer);
        EXPECT_EQ(timer != nullptr && timer->isRunning(), step.announced);
        // The level is recorded at every step, announced or not, so after the 2 the window
        // compares with 2.
        EXPECT_EQ(window->gameData()->currentLevel(), step.level);
        if (step.announced)
        {
            EXPECT_STREQ(window->m_levelNoticeText.c_str(), "Next hand: Blinds 100/200 ante 25");
        }
    }
}

TYPED_TEST(TournamentNoticesTest, RebuyResultsByKindAndCode)
{
    struct Case
    {
        std::int32_t type;
        std::int32_t kind;
        bool box;
        bool question;
        bool rebuyDone;
        bool addonDone;
    };
    // For 'R' and '2' success alone marks the rebuy as done, and a plain result or a refusal just
    // shows the box. For 'A' a plain result counts as done too, while a refusal opens the add-on
    // question in place of the box. The unknown kind 'X' has no effect.
    const Case cases[] = {
        {Poker::cdm::NTRebuySucceeded, 'R', true, false, true, false},
        {Poker::cdm::NTRebuySucceeded, '2', true, false, true, false},
        {Poker::cdm::NTRebuyResult, 'R', true, false, false, false},
        {Poker::cdm::NTRebuyRefused, 'R', true, false, false, false},
        {Poker::cdm::NTRebuySucceeded, 'A', true, false, false, true},
        {Poker::cdm::NTRebuyResult, 'A', true, false, false, true},
        {Poker::cdm::NTRebuyRefused, 'A', false, true, false, false},
        {Poker::cdm::NTRebuySucceeded, 'X', false, false, false, false},
    };
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + char(c.kind));
        // The client must be seated for the answers to count; the end of the test shows the same
        // success ignored without a seat.
        this->seat(*window, true);
        window->boxes.clear();
        this->forms.addonQuestions.clear();
        // The window is shared by all rows, so the marks of the row before have to be taken off.
        window->m_rebuyDone = false;
        window->m_addonDone = false;
        window->onRebuyNotification(*this->rebuyNote(c.type, c.kind));
        EXPECT_EQ(window->boxes.size(), c.box ? 1u : 0u);
        if (c.box && !window->boxes.empty())
        {
            // The box holds the server's own text, which rebuyNote puts in the tag.
            EXPECT_NE(window->boxes[0].find("Server says no"), std::string::npos) << window->boxes[0];
        }
        EXPECT_EQ(this->forms.addonQuestions.size(), c.question ? 1u : 0u);
        EXPECT_EQ(window->m_rebuyDone, c.rebuyDone);
        EXPECT_EQ(window->m_addonDone, c.addonDone);
    }
    // Not seated: nothing.
    this->seat(*window, false);
    window->boxes.clear();
    window->onRebuyNotification(*this->rebuyNote(Poker::cdm::NTRebuySucceeded, 'R'));
    EXPECT_TRUE(window->boxes.empty());
}

TYPED_TEST(TournamentNoticesTest, AutoRebuyBoxesTickedUntickedAndEnabledAgain)
{
    CommonWindowOptions options;
    options.bind = {"m_chkAutoRebuy", "m_chkAutoRebuy2x", "m_chkAutoAddon"};
    auto window = this->openTournament(kTournament, options);
    ASSERT_TRUE(window->isValid());
    Poker::scl::ICheckBox* boxes[] = {window->m_chkAutoRebuy.get(), window->m_chkAutoRebuy2x.get(),
                                      window->m_chkAutoAddon.get()};
    // Puts the boxes in the state of waiting for an answer, so that finding them enabled later
    // shows the handler did it.
    const auto disable = [&]
    {
        for (Poker::scl::ICheckBox* box : boxes) ITableDialogCommon::windowOf(box)->setEnabled(false);
    };
    const auto allEnabled = [&]
    {
        for (Poker::scl::ICheckBox* box : boxes)
            if (!ITableDialogCommon::windowOf(box)->isEnabled())
                return false;
        return true;
    };
    // The cast to the dialog base matters: with several bases the same window can have a different
    // address for each, and a pointer made from another one might not match when the requester is
    // compared.
    void* self = static_cast<Poker::gui::IPokerDialog*>(window.get());
    struct Case
    {
        std::int32_t code;
        Poker::scl::ICheckBox* box;
        bool checked;
    };
    // These two start ticked, so that codes 1 and 2 have something to untick.
    window->m_chkAutoRebuy->setChecked(true, false);
    window->m_chkAutoRebuy2x->setChecked(true, false);
    // The order counts. Code 1 unticks the first box before 3 ticks it again, and 5 ticks the
    // add-on box before 4 unticks it; the other way round 4 would find it already unticked and
    // prove nothing.
    const Case cases[] = {{1, boxes[0], false}, {2, boxes[1], false}, {3, boxes[0], true},
                          {5, boxes[2], true},  {4, boxes[2], false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        disable();
        window->calls.clear();
        window->onAutoRebuyState(*this->rebuyNote(Poker::cdm::NTTournamentCommandFailed, c.code, self));
        EXPECT_EQ(c.box->isChecked(), c.checked);
        EXPECT_TRUE(allEnabled());
        // Ticked without the box's event.
        EXPECT_TRUE(window->calls.empty());
    }
    // Another window's answer changes nothing here.
    disable();
    // Code 3 would enable the boxes if it were meant for this window, as the loop above shows.
    // With a null requester they stay disabled.
    window->onAutoRebuyState(*this->rebuyNote(Poker::cdm::NTTournamentCommandFailed, 3, nullptr));
    EXPECT_FALSE(allEnabled());
    // The boxes are still disabled from the step before. A command that was done enables them
    // again, just like a failed one.
    window->onAutoRebuyReply(*this->rebuyNote(Poker::cdm::NTTournamentCommandDone, 6, self));
    EXPECT_TRUE(allEnabled());
}

TYPED_TEST(TournamentNoticesTest, SpinRegistrationAnswers)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    using IdList = Poker::CVecHolder<unsigned int, Poker::CListSpecificSerializer<unsigned int>>;
    // Builds a registration answer addressed to this window, with `ids` tournament numbers
    // counting up from 500. The refusal text is filled in on success as well, so the first checks
    // also show that the window picks its own wording then.
    const auto reply = [&](bool success, std::size_t ids)
    {
        auto n = std::make_unique<CNotification>(10, static_cast<Poker::gui::IPokerDialog*>(window.get()));
        auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 365);
        message->valueHolder<bool>("success").setValue(success);
        message->valueHolder<zad::base::CStringUtf8>("text").setValue("<b>Closed</b> for now");
        for (std::size_t i = 0; i < ids; ++i)
            message->holderAs<IdList>("tournamentIdxs").append(static_cast<unsigned int>(500 + i));
        // The notification takes over the message, so everything in it has to be set before this
        // line.
        n->setMessage(std::move(message));
        return n;
    };
    window->boxes.clear();
    window->onSpinRegistrationReply(*reply(true, 3));
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("You are registered in 3 tournaments."), std::string::npos) << window->boxes[0];
    window->boxes.clear();
    // Success with an empty list is not reported as zero registrations but as no tournament found.
    window->onSpinRegistrationReply(*reply(true, 0));
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("No tournament could be found"), std::string::npos) << window->boxes[0];
    // A long list is counted whole.
    window->boxes.clear();
    window->onSpinRegistrationReply(*reply(true, 5000));
    ASSERT_EQ(window->boxes.size(), 1u);
    EXPECT_NE(window->boxes[0].find("5000"), std::string::npos);
    window->boxes.clear();
    window->onSpinRegistrationReply(*reply(false, 0));
    ASSERT_EQ(window->boxes.size(), 1u);
    // A refusal shows the server's text with its bold tags left as they came.
    EXPECT_NE(window->boxes[0].find("<b>Closed</b> for now"), std::string::npos);
}

TYPED_TEST(TournamentNoticesTest, BountyBoxHonoursDontShowAgain)
{
    // Made before the settings are first used, so that ticking the box for good doesn't reach the
    // settings of the user who runs the tests.
    zad::test::TemporaryAppHome home;
    // Qt reads the configuration home once per process: the user settings go to this home.
    const QString config = QFileInfo(home.runDir()).path() + "/config";
    // Set for both formats, so the path holds whichever of the two the settings are opened with.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    window->showBountyMessage(CStringUtf8("You won a bounty"));
    ASSERT_EQ(this->forms.boxes.size(), 1u);
    // A reference into the recorded list: it must not be used after another box is recorded, as
    // the list may then move its items.
    const CTableMessageBox& box = this->forms.boxes[0];
    EXPECT_STREQ(box.skinNode.c_str(), "/bounty-msgbox");
    // The box text is the message with a line break added.
    EXPECT_STREQ(box.text.c_str(), "You won a bounty\n");
    EXPECT_STREQ(box.settingsKey.c_str(), "BountyMsgBox");
    EXPECT_STREQ(box.checkBoxText.c_str(), "Do not show this again");
    {
        // The block ends the settings object, and with it the write, before the window looks at
        // the setting again.
        Poker::cc::CSettings settings;
        settings.setBool("BountyMsgBox", true);
    }
    window->showBountyMessage(CStringUtf8("Another bounty"));
    // The count is still one: the second bounty was dropped because the key named in the box's
    // settingsKey is now true.
    EXPECT_EQ(this->forms.boxes.size(), 1u);
}

TYPED_TEST(TournamentNoticesTest, PocketCardsPrizeTexts)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    // Seats alice under number 4242, which the tournament rows below need to turn a number into a
    // name.
    this->seat(*window, true);
    struct Case
    {
        const char* data;
        bool tournament;
        const char* expected;  // empty: no box
    };
    // Outside a tournament the data is a count if it reads as a number once trimmed, with "key"
    // for 1 and "keys" for 3. Other text is quoted, and so is 99999999999, which doesn't fit in 32
    // bits. In a tournament the data is a player's number: 4242 sits at the table and becomes
    // "alice", while 31337 does not and is shown as it is.
    const Case cases[] = {
        {"3", false, "Your pocket cards won 3 additional keys."},
        {" 1 ", false, "Your pocket cards won 1 additional key."},
        {"AKs", false, "Your pocket cards won the keys \"AKs\"."},
        {"99999999999", false, "Your pocket cards won the keys \"99999999999\"."},
        {"   ", false, ""},
        {"4242", true, "alice won the pocket cards prize."},
        {"31337", true, "31337 won the pocket cards prize."},
        {"<i>x</i>", true, "<i>x</i> won the pocket cards prize."},
        {"", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.data);
        // The window is shared by the rows, and those without a box can only be checked against an
        // empty list.
        window->boxes.clear();
        window->showPocketCardsPrize(CStringUtf8(c.data), c.tournament);
        if (*c.expected == 0)
        {
            EXPECT_TRUE(window->boxes.empty());
            continue;
        }
        // The test skin has no node for these boxes: the plain box shows.
        ASSERT_EQ(window->boxes.size(), 1u);
        EXPECT_NE(window->boxes[0].find(c.expected), std::string::npos) << window->boxes[0];
    }
}

TYPED_TEST(TournamentNoticesTest, TournamentEndBoxClosesOnlyASpecialTournamentsTable)
{
    for (const bool special : {false, true})
    {
        SCOPED_TRACE(special);
        this->forms.boxes.clear();
        // The type and prize kind are stored before the window opens. Only the pair 'G' and 'P'
        // makes the table close after the box; 'S' and 'T' leave it open.
        this->setTournament(special ? 'G' : 'S', special ? 'P' : 'T');
        auto window = this->openTournament();
        ASSERT_TRUE(window->isValid());
        auto notification = std::make_unique<CNotification>(Poker::cdm::NTPlayerEndTournamentResult, kTable);
        notification->setIntValue("withPrize", 1);
        notification->setParam("text", "You finished 3rd");
        window->onPlayerEndTournament(*notification);
        ASSERT_EQ(this->forms.boxes.size(), 1u);
        EXPECT_STREQ(this->forms.boxes[0].skinNode.c_str(), "/tourskinmsgbox");
        EXPECT_STREQ(this->forms.boxes[0].text.c_str(), "You finished 3rd");
        EXPECT_STREQ(this->forms.boxes[0].caption.c_str(), "Tournament");
        EXPECT_TRUE(window->m_prizeBoxShown);
        // The text is used once; the table-closed notice waits for the box.
        EXPECT_TRUE(window->m_sharePrizeText.empty());
        // The text was used up by the first box, so asking again shows no second one.
        window->showTournamentSkinMessageEx();
        EXPECT_EQ(this->forms.boxes.size(), 1u);
        // The answer runs the callback, which takes the mark off and, for the special tournament,
        // starts the closing.
        this->forms.answerAll();
        EXPECT_FALSE(window->m_prizeBoxShown);
        // Closing goes through the event loop, so the window gets up to 20 rounds to do it. For
        // the ordinary tournament all 20 run, which gives a wrong late closing the chance to show.
        for (int i = 0; i < 20 && window->isValid(); ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(window->isValid(), !special);
    }
}

TYPED_TEST(TournamentNoticesTest, ShootoutBoxAlwaysClosesTheTable)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    window->showShootoutRoundWinner(CStringUtf8("ignored"));
    ASSERT_EQ(this->forms.boxes.size(), 1u);
    EXPECT_STREQ(this->forms.boxes[0].caption.c_str(), "Shoot-out");
    EXPECT_TRUE(window->m_prizeBoxShown);
    // The table stays open as long as the box is unanswered; the closing hangs on the answer, not
    // on the notice.
    EXPECT_TRUE(window->isValid());
    this->forms.answerAll();
    for (int i = 0; i < 20 && window->isValid(); ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->isValid());
}

TYPED_TEST(TournamentNoticesTest, ReentryQuestionAndATableClosedMeanwhile)
{
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes);
        auto window = this->openTournament();
        ASSERT_TRUE(window->isValid());
        window->boxAnswer = yes ? QMessageBox::Yes : QMessageBox::No;
        // Starts as true, so the check below fails if the question was never asked and the hook
        // didn't run.
        bool endedDuringQuestion = true;
        window->duringQuestion = [&]
        {
            // The table closes while the question is open. The window puts this off, so the table
            // doesn't count as ended inside the hook.
            window->onTableClosed();
            endedDuringQuestion = window->m_tableEnded;
        };
        window->calls.clear();
        window->askReentry();
        EXPECT_FALSE(endedDuringQuestion);
        ASSERT_FALSE(window->boxes.empty());
        EXPECT_NE(window->boxes[0].find("Re-entry | Your tournament is over. Enter it again?"), std::string::npos)
            << window->boxes[0];
        // The closing in between doesn't cancel the answer: Yes still joins exactly once, and No
        // doesn't join.
        EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "joinGame"), yes ? 1 : 0);
        // Closed once the answer is given.
        EXPECT_FALSE(window->m_reentryAsked);
        EXPECT_FALSE(window->m_closedDuringReentry);
        // The closing that was put off is made up for after either answer, even when the player
        // has just joined again.
        EXPECT_TRUE(window->m_tableEnded);
    }
}

TYPED_TEST(TournamentNoticesTest, AWindowGoneDuringTheReentryQuestionIsNotTouched)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    window->boxAnswer = QMessageBox::Yes;
    // The hook empties the owning pointer, so the call goes through a plain one. It dangles once
    // askReentry returns and must not be used after that.
    auto* raw = window.get();
    // Destroys the window while its own askReentry is still waiting for the answer. The answer is
    // Yes, so a window that carried on would go on to join the game.
    raw->duringQuestion = [&] { window.reset(); };
    raw->askReentry();
    EXPECT_EQ(window, nullptr);
}

TYPED_TEST(TournamentNoticesTest, ReentryIsOfferedOnceWhileThePlayerMayEnterAgain)
{
    auto window = this->openTournament();
    ASSERT_TRUE(window->isValid());
    // The cache holds no status for this player yet, so there is nothing to offer.
    window->offerReentry();
    EXPECT_FALSE(window->m_reentryAsked);
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    // The status set here has both the re-entry period running and the player's own permission.
    status.isReEntryPeriodActive = true;
    status.reEntryAllowedPersonal = true;
    this->model.tournaments().setPlayerStatus(kTournament, 0, status);
    window->boxAnswer = QMessageBox::No;
    const std::size_t before = window->deferredCallCount();
    window->offerReentry();
    window->offerReentry();
    EXPECT_TRUE(window->m_reentryAsked);
    // Two offers queue one deferred call: the first sets m_reentryAsked, and the second finds it
    // set and does nothing.
    EXPECT_EQ(window->deferredCallCount(), before + 1);
    // The question is asked from the event loop, not inside offerReentry. The mark goes off once
    // it is answered, which ends the loop early.
    for (int i = 0; i < 20 && window->m_reentryAsked; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(window->m_reentryAsked);
    EXPECT_EQ(window->boxes.size(), 1u);
}

}  // namespace

}  // namespace zad_table_dialog_common_tournament_notices_test
