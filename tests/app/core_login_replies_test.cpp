/*
 * Feeds hand-built login replies to an offline manager and checks what each refusal leads to. A
 * test builds a request and a result, joins them into a reply, and passes it to a predicate or
 * handler; the effects are then read from the helper's call list, the recorded boxes and the login
 * state. Result code 3 leads to the phone-prefix retry, while 7, 10, 14, 15 and 16 each lead to an
 * account step. Work the manager puts off needs the event loop to run before it can be seen. The
 * last test covers logout and the session reset.
 */
#include "tests/app/core_reactions_fixture.h"

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_login_replies_test
{

namespace
{

using namespace coretest;

// Checks that a predicate accepts a reply only when the code, the server tag and the answer's type
// all fit, and that codes 3 and 11 also need a phone prefix to be set.
TEST_F(CoreReactionsTest, LoginRefusalsAreTakenByCodeAndPrefix)
{
    RecordingManager& m = offlineManager();
    struct Predicate
    {
        int code;
        bool (CCoreAppManager::*test)(const CNotification&);
    };
    const Predicate predicates[] = {
        {3, &CCoreAppManager::isLoginFailed},
        {11, &CCoreAppManager::isLoginFailed},
        {7, &CCoreAppManager::isLoginFailedActivationRequired},
        {10, &CCoreAppManager::isLoginFailedTfaRequired},
        {14, &CCoreAppManager::isLoginFailedPasswordResetRequired},
        {15, &CCoreAppManager::isLoginFailedPasswordValidityExpired},
        {16, &CCoreAppManager::isLoginFailedRegistrationRequired},
    };
    for (const bool prefix : {false, true})
    {
        CPokerConfiguration::instance()->setPhoneNumberLogonPrefix(prefix ? QStringLiteral("+49") : QString());
        // The mask follows the prefix at the time of the call: setting one adds 0x42, two bits, to
        // 0xAA004.
        EXPECT_EQ(m.getHandledMask(), prefix ? 0xAA046u : 0xAA004u);
        for (const Predicate& p : predicates)
        {
            SCOPED_TRACE(std::to_string(p.code) + (prefix ? " with prefix" : " without prefix"));
            // Codes 3 and 11 are claimed only while a prefix is set; the others are claimed in
            // both rounds.
            const bool expected = p.code == 3 || p.code == 11 ? prefix : true;
            EXPECT_EQ((m.*p.test)(*reply(message("Login"), result(p.code), self())), expected);
            // Another code, a game server's reply, a reply that is no Result: never.
            EXPECT_FALSE((m.*p.test)(*reply(message("Login"), result(p.code + 100), self())));
            EXPECT_FALSE((m.*p.test)(*reply(message("Login"), result(p.code), self(), "game1")));
            EXPECT_FALSE((m.*p.test)(*reply(message("Login"), message("GetLobbyState"), self())));
        }
    }
}

// The retry has two stages: the refusal stores the prefixed name as pending, and a later pass of
// the event loop moves it into the login state.
TEST_F(CoreReactionsTest, ADigitsOnlyNameIsRetriedOnceWithThePhonePrefix)
{
    RecordingManager& m = offlineManager();
    CPokerConfiguration::instance()->setPhoneNumberLogonPrefix(QStringLiteral("+49"));
    Poker::cdm::CClientDataModel& model = *m.dataModel();
    struct Case
    {
        const char* name;
        const char* retried;  // empty: no retry
    };
    // "15551234" is digits only and becomes "+4915551234". The letter in "155x1234" rules a retry
    // out, and so does an empty name.
    for (const Case& c : {Case{"15551234", "+4915551234"}, Case{"155x1234", ""}, Case{"", ""}})
    {
        SCOPED_TRACE(c.name);
        model.loginState().setLoginName(CStringUtf8(c.name));
        model.loginState().setPassword(CStringUtf8("pw"));
        // The counter runs on through all the cases, so each case compares with its own starting
        // value.
        const int generic = m.genericFailures;
        m.onLoginFailed(*reply(message("Login"), result(3, "wrong"), nullptr));
        EXPECT_EQ(m.genericFailures, generic + 1);  // the refusal is shown the usual way too
        // Read before the event loop runs; after the spin below the pending name has been used up
        // and is empty again.
        EXPECT_EQ(str(m.pendingPhoneLoginName()), c.retried);
        spin(50);
        // An empty expected retry means the typed name must still be there.
        EXPECT_EQ(str(model.loginState().loginName()), *c.retried ? c.retried : c.name);
        EXPECT_TRUE(m.pendingPhoneLoginName().empty());
    }
    // The prefixed name refused again is not retried a second time.
    model.loginState().setLoginName(CStringUtf8("15551234"));
    m.onLoginFailed(*reply(message("Login"), result(3), nullptr));
    spin(50);
    // An ASSERT, because the next refusal proves something only if the name already carries the
    // prefix.
    ASSERT_EQ(str(model.loginState().loginName()), "+4915551234");
    m.onLoginFailed(*reply(message("Login"), result(3), nullptr));
    EXPECT_TRUE(m.pendingPhoneLoginName().empty());
}

TEST_F(CoreReactionsTest, TheAccountStepsOfARefusedLoginGoToTheHelper)
{
    RecordingManager& m = offlineManager();
    // The name to fall back on when a request has no login field: the password change below
    // carries none and reports "change:kept", while the restore request brings its own "typed".
    m.dataModel()->loginState().setLoginName(CStringUtf8("kept"));
    m.onActivateAccountRequested(*reply(message("Login"), result(7), self()));
    m.onRestorePasswordRequested(*reply(message("Login", {{"login", "typed"}}), result(14), self()));
    m.onChangePasswordRequested(*reply(message("Login"), result(15), self()));
    // This request has no password and adds no call. The next one has both fields and gives the
    // single "new-account:bob:1", whose final 1 is the helper's last bool argument being true.
    m.onRegistrationCompletionRequested(*reply(message("Login", {{"login", "bob"}}), result(16), self()));
    m.onRegistrationCompletionRequested(
        *reply(message("Login", {{"login", "bob"}, {"password", "pw"}}), result(16), self()));
    EXPECT_EQ(helper.calls,
              (std::vector<std::string>{"activate", "restore:typed", "change:kept", "new-account:bob:1"}));

    // Two-factor step: the refusal's text first, the code step when the box closes.
    helper.calls.clear();
    m.onTwoFactorStep(*reply(message("Login"), result(10, "Code needed"), self()));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].kind, "error");
    EXPECT_EQ(m.boxes[0].caption, "Login");
    EXPECT_TRUE(helper.calls.empty());
    // The recorded box stays open until its callback is run, so this stands for closing it. The
    // step follows although the answer is false.
    m.boxes[0].done(false);
    EXPECT_EQ(helper.calls, std::vector<std::string>{"tfa-step"});

    // With the channel's text and a skin without the code dialog: the text once, then the step.
    m.handleNotification(*serverMessage(message("TFALoginDetailsMD", {{"tfaType", "69"}, {"email", "a@b"}})));
    helper.tfaDialogMissing = true;
    m.boxes.clear();
    helper.calls.clear();
    m.onTwoFactorStep(*reply(message("Login"), result(10, "ignored"), self()));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].kind, "information");
    EXPECT_EQ(m.boxes[0].text, "Mail to a@b");
    // The stored text is used up by the box, so the next refusal in this test starts without it.
    EXPECT_TRUE(m.tfaInfoText().empty());
    m.boxes[0].done(false);
    EXPECT_EQ(helper.calls, std::vector<std::string>{"tfa-step"});
    // Neither text: the step at once; never once logged in.
    helper.calls.clear();
    // Adds the one expected "tfa-step" with no box to close first. The same reply after the login
    // adds nothing, which is why the list still has a single entry.
    m.onTwoFactorStep(*reply(message("Login"), result(10), self()));
    m.dataModel()->loginState().setLoggedIn(true);
    m.onTwoFactorStep(*reply(message("Login"), result(10), self()));
    EXPECT_EQ(helper.calls, std::vector<std::string>{"tfa-step"});
}

// The sink's handlers of the refusals the application object claims (its handled mask) each run
// their account step: none of them may leave the player with nothing shown.
TEST_F(CoreReactionsTest, EachClaimedLoginRefusalRunsItsAccountStep)
{
    RecordingManager& m = offlineManager();
    m.dataModel()->loginState().setLoginName(CStringUtf8("kept"));
    // The handlers are called through the sink's interface, as member pointers of the base class,
    // so the manager's overrides are what runs.
    Poker::cc::IQueuedNotificationSink& sink = m;
    using Handler = void (Poker::cc::IQueuedNotificationSink::*)(const CNotification&);
    struct Case
    {
        int code;
        Handler handler;
        std::vector<std::string> calls;
    };
    // Every request carries the login "typed" while the data model holds "kept". The names in the
    // expected calls show that the request's field goes first.
    const Case cases[] = {
        {7, &Poker::cc::IQueuedNotificationSink::onLoginFailedActivationRequired, {"activate"}},
        {10, &Poker::cc::IQueuedNotificationSink::onLoginFailedTfaRequired, {"tfa-step"}},
        {14, &Poker::cc::IQueuedNotificationSink::onLoginFailedPasswordResetRequired, {"restore:typed"}},
        {15, &Poker::cc::IQueuedNotificationSink::onLoginFailedPasswordValidityExpired, {"change:typed"}},
        {16, &Poker::cc::IQueuedNotificationSink::onLoginFailedRegistrationRequired, {"new-account:typed:1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Each case must see its own calls only, since the helper adds to one list.
        helper.calls.clear();
        (sink.*c.handler)(*reply(message("Login", {{"login", "typed"}, {"password", "pw"}}), result(c.code), self()));
        EXPECT_EQ(helper.calls, c.calls);
    }
}

TEST_F(CoreReactionsTest, LogoutAsksOnlyWithATableInPlayAndResetsTheSession)
{
    RecordingManager& m = offlineManager();
    EXPECT_FALSE(m.logout(nullptr, true));  // nobody logged in
    m.dataModel()->loginState().setLoggedIn(true);
    // The prepared answer is no, so a logout that succeeds here shows that the question was not
    // asked.
    m.answerLogout = false;
    EXPECT_TRUE(m.logout(nullptr, true));  // no table in play: no question
    EXPECT_EQ(m.logoutQuestions, 0);
    // Accepting the logout closes the table windows with code 7, and the list shows that this
    // happened exactly once.
    EXPECT_EQ(m.closedWith, std::vector<std::int32_t>{7});

    m.dataModel()->loginState().setLoggedIn(true);
    m.playing = true;
    m.closedWith.clear();
    EXPECT_FALSE(m.logout(nullptr, true));  // the player said no: every table stays
    EXPECT_EQ(m.logoutQuestions, 1);
    EXPECT_TRUE(m.closedWith.empty());

    // The session fields go back at logout; a "fake" notification changes nothing.
    m.setRegistrationPending(true);
    m.setShowLoginMessage(false);
    m.dataModel()->loginState().setLoggedIn(false);
    // It has the same type as the real notification below and differs only in its tag, so the tag
    // alone must keep the session fields from being reset.
    CNotification fake(Poker::cdm::NTPlayerChanged);
    fake.setTag(CStringUtf8("fake"));
    m.handleNotification(fake);
    EXPECT_TRUE(m.registrationPending());
    m.handleNotification(CNotification(Poker::cdm::NTPlayerChanged));
    EXPECT_FALSE(m.registrationPending());
    EXPECT_TRUE(m.showLoginMessage());
    EXPECT_FALSE(m.playerDetailsSeen());
    // The sub rate reads -1 after the reset, which tells "no rate" apart from a real one such as
    // 5.
    EXPECT_EQ(m.playerCustomSubRate(), -1);
}

}  // namespace

}  // namespace zad_core_login_replies_test
