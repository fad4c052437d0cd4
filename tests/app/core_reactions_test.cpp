/*
 * Feeds hand-built server messages and notifications to a core manager through
 * handleNotification() and checks how it reacts. The manager comes from offlineManager(); it
 * records message boxes, quits and site openings in members the tests read back, and nobody clicks
 * a box: a test answers it by calling its done callback. Recorded boxes pile up from one
 * notification to the next, so loops clear them before each case. Replies also carry the address
 * of the requester, which decides whether the manager takes them as its own.
 */
#include "tests/app/core_reactions_fixture.h"

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_core_reactions_test
{

namespace
{

using namespace coretest;

// The limit is exclusive on both sides: 900 and -900 stay silent, 901 and -901 warn. The text
// shows the opposite sign of the stored offset, so client minus server of -901 reads "Clock off by
// 901".
TEST_F(CoreReactionsTest, TheClockWarningNeedsMoreThan900Seconds)
{
    RecordingManager& m = offlineManager();
    struct Case
    {
        std::int64_t clientMinusServer;
        const char* shown;  // empty: no box
    };
    for (const Case& c : {Case{-900, ""}, Case{900, ""}, Case{-901, "Clock off by 901"}, Case{901, "Clock off by -901"}})
    {
        SCOPED_TRACE(c.clientMinusServer);
        m.boxes.clear();
        // The offset must be in place before the message is handled: the ConfigureClient message
        // built here carries no fields, so the stored value is what the warning reports.
        m.dataModel()->miniConfig().setServerClockOffset(c.clientMinusServer);
        m.handleNotification(*serverMessage(message("ConfigureClient")));
        if (*c.shown == '\0')
        {
            EXPECT_TRUE(m.boxes.empty());
            continue;
        }
        // An ASSERT, because the next lines index boxes[0] and would read past an empty list.
        ASSERT_EQ(m.boxes.size(), 1u);
        EXPECT_EQ(m.boxes[0].kind, "warning");
        EXPECT_EQ(m.boxes[0].text, c.shown);
        EXPECT_EQ(m.boxes[0].caption, "Server");
        EXPECT_TRUE(m.boxes[0].onMainDialog);
    }
}

TEST_F(CoreReactionsTest, ServerNoticesAndServerStopsShowTheirBoxes)
{
    RecordingManager& m = offlineManager();
    // No text: nothing, whatever the code.
    m.handleNotification(*serverMessage(message("NotifyFromServer", {{"message", ""}, {"resultCode", "4"}})));
    m.handleNotification(*serverMessage(message("NotifyFromServer", {{"message", ""}, {"resultCode", "0"}})));
    // Longer than the one-second delay of code 4, so a late box for the empty text would have
    // turned up by the check below.
    spin(1200);
    EXPECT_TRUE(m.boxes.empty());

    // Another code: at once, not on the main dialog; code 4: a second later.
    m.handleNotification(*serverMessage(message("NotifyFromServer", {{"message", "<b>hi</b>"}, {"resultCode", "1"}})));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].kind, "information");
    // The markup reaches the box unchanged: it is neither stripped nor escaped on the way.
    EXPECT_EQ(m.boxes[0].text, "<b>hi</b>");
    EXPECT_FALSE(m.boxes[0].onMainDialog);
    m.handleNotification(*serverMessage(message("NotifyFromServer", {{"message", "later"}, {"resultCode", "4"}})));
    EXPECT_EQ(m.boxes.size(), 1u);
    // Well inside the delay, so a box that came too early is caught here; the wait of up to 3000
    // that follows leaves room for a slow machine.
    spin(400);
    EXPECT_EQ(m.boxes.size(), 1u);
    ASSERT_TRUE(spinUntil([&] { return m.boxes.size() == 2; }, 3000));
    EXPECT_EQ(m.boxes[1].text, "later");
    EXPECT_EQ(m.boxes[1].caption, "Server");

    struct Case
    {
        const char* tag;
        const char* text;
        const char* caption;
    };
    // The message type is the same in both cases. The tag handed to serverMessage() picks text and
    // caption: "lobby" names the server, "game1" a game server.
    for (const Case& c : {Case{"lobby", "Lobby stopped", "Server"}, Case{"game1", "Game stopped", "Game server"}})
    {
        m.boxes.clear();
        m.handleNotification(*serverMessage(message("ServerDown"), c.tag));
        ASSERT_EQ(m.boxes.size(), 1u) << c.tag;
        EXPECT_EQ(m.boxes[0].kind, "warning");
        EXPECT_EQ(m.boxes[0].text, c.text);
        EXPECT_EQ(m.boxes[0].caption, c.caption);
        EXPECT_TRUE(m.boxes[0].onMainDialog);
    }
    // A type-9 notification without message, and a message the core does not know.
    m.boxes.clear();
    // The type says a message was received but none is attached, so the handler has to check for
    // it before looking inside.
    m.handleNotification(CNotification(Poker::cdm::NTMessageReceived));
    m.handleNotification(*serverMessage(message("GetLobbyState")));
    EXPECT_TRUE(m.boxes.empty());
}

// The quit hangs on the answer to the box, not on the notification: quits is still 0 while the box
// is open and becomes 1 after done(), even with false. The test needs the shown flag to be unset
// when it starts, or the first notification would bring no box.
TEST_F(CoreReactionsTest, ACertificateFailureShowsOneBoxPerProcessAndQuits)
{
    RecordingManager& m = offlineManager();
    m.handleNotification(CNotification(Poker::cdm::NTCertificateViolation));
    m.handleNotification(CNotification(Poker::cdm::NTCertificateViolation));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].kind, "error");
    EXPECT_EQ(m.boxes[0].caption, "Vantor Poker");
    EXPECT_EQ(m.quits, 0);
    m.boxes[0].done(false);
    EXPECT_EQ(m.quits, 1);
    EXPECT_EQ(m.siteOpened, 0);
    EXPECT_TRUE(CCoreAppManager::certificateViolationShown());
}

TEST_F(CoreReactionsTest, ARefusedVersionAsksAndQuitsEitherWay)
{
    RecordingManager& m = offlineManager();
    // The counters are not reset between the rounds, so the totals below cover both: only "yes"
    // opens the site (1), while each answer quits (2).
    for (const bool yes : {false, true})
    {
        m.boxes.clear();
        CNotification refused(Poker::cdm::NTServerError);
        // The server's reason travels in the tag and becomes the first line of the question.
        refused.setTag(CStringUtf8("Version 1.0 is too old"));
        m.handleNotification(refused);
        ASSERT_EQ(m.boxes.size(), 1u);
        EXPECT_EQ(m.boxes[0].kind, "question");
        EXPECT_EQ(m.boxes[0].text, "Version 1.0 is too old\nInstall Vantor Poker?");
        EXPECT_EQ(m.boxes[0].caption, "Vantor Poker");
        m.boxes[0].done(yes);
    }
    EXPECT_EQ(m.siteOpened, 1);
    EXPECT_EQ(m.quits, 2);
}

TEST_F(CoreReactionsTest, TwoFactorDetailsSetTheTextAndSpinPoolsAreReplaced)
{
    RecordingManager& m = offlineManager();
    struct Case
    {
        char type;
        const char* text;
    };
    // 'X' comes last on purpose of the check: the text still holds "Authenticator" from 'G', so an
    // empty result shows that an unknown type clears the old text while the type itself is stored.
    for (const Case& c : {Case{'E', "Mail to a@b.c"}, Case{'S', "SMS to +4912"}, Case{'G', "Authenticator"},
                          Case{'X', ""}})
    {
        // The type is sent as a decimal character code, 'E' as "69". Mail and phone are both
        // filled in each time, so the text proves that the type selects the field.
        m.handleNotification(*serverMessage(message(
            "TFALoginDetailsMD",
            {{"tfaType", std::to_string(static_cast<int>(c.type))}, {"email", "a@b.c"}, {"phone", "+4912"}})));
        EXPECT_EQ(m.tfaType(), c.type);
        EXPECT_EQ(str(m.tfaInfoText()), c.text) << c.type;
    }

    auto pools = message("SpinTournamentExtendedInfo", {{"tournamentId", "77"}});
    GameRoom::setList(*pools, "allPossiblePrizePools", {"100", "250"});
    m.handleNotification(*serverMessage(std::move(pools)));
    // The same tournament id again: the second list takes the place of the first, giving {900} and
    // not {100, 250, 900}.
    auto again = message("SpinTournamentExtendedInfo", {{"tournamentId", "77"}});
    GameRoom::setList(*again, "allPossiblePrizePools", {"900"});
    m.handleNotification(*serverMessage(std::move(again)));
    ASSERT_EQ(m.spinPrizePools().count(77u), 1u);
    EXPECT_EQ(m.spinPrizePools().at(77u), std::vector<std::int64_t>{900});
}

// The third argument of reply() is the requester. Result code 0 is a success; with self() as
// requester the manager acts on the answer, with another address it leaves its state alone.
TEST_F(CoreReactionsTest, RepliesToOwnRequestsChangeTheSessionAndOthersAreIgnored)
{
    RecordingManager& m = offlineManager();
    CPokerConfiguration::instance()->setUseResponsibleGaming(true);

    // Register: the registration is pending; a refused one changes nothing.
    m.handleNotification(*reply(message("Register"), result(1), self()));
    EXPECT_FALSE(m.registrationPending());
    // The refusal has to come before the success: once the flag is true, a refusal wrongly taken
    // as a success could no longer be seen.
    m.handleNotification(*reply(message("Register"), result(0), self()));
    EXPECT_TRUE(m.registrationPending());

    // Limits sent to another window's request are not kept; the manager's own are.
    auto limitsReply = [](std::int64_t amount) {
        auto limits = message("PlayerLimits", {{"moneyType", std::to_string('R')}});
        // The limits are a nested record, not a text field, so the amount is written straight into
        // the record held by the message.
        limits->holderAs<Poker::CSelfHolder<Poker::CPlayerLimitsInfo>>("playerLimits").value().m_mttBuyinLimitAmount =
            amount;
        return limits;
    };
    // Only the address matters: it stands for a requester that is not the manager.
    int otherWindow = 0;
    m.handleNotification(*reply(message("GetPlayerLimits"), limitsReply(5), &otherWindow));
    EXPECT_TRUE(m.playerLimits().empty());
    // The amounts differ, 5 for the other window and 7 here, so the stored value tells which reply
    // was kept.
    m.handleNotification(*reply(message("GetPlayerLimits"), limitsReply(7), self()));
    ASSERT_EQ(m.playerLimits().count('R'), 1u);
    EXPECT_EQ(m.playerLimits().at('R').m_mttBuyinLimitAmount, 7);

    // A confirmed self-exclusion of 24 hours ends 86400 s after it starts; lifted, both dates go.
    m.handleNotification(*reply(message("ClientChangePlayerLimits", {{"operation", "1"},
                                                                     {"active", "1"},
                                                                     {"value", "24"},
                                                                     {"moneyType", std::to_string('R')}}),
                                result(0), self()));
    const Poker::CPlayerLimitsInfo excluded = m.getPlayerLimits('R');
    EXPECT_TRUE(excluded.m_selfExcludeActive);
    // timeDiff() gives the first time minus the second: 24 hours times 3600 is 86400.
    EXPECT_EQ(zad::base::timeDiff(excluded.m_selfExcludeEndDate, excluded.m_selfExcludeStartDate), 86400);
    EXPECT_EQ(excluded.m_mttBuyinLimitAmount, 7);  // the other limits stay
    // Hours that would overflow end at the latest date the clock can say, never in the past.
    m.handleNotification(*reply(message("ClientChangePlayerLimits", {{"operation", "1"},
                                                                     {"active", "1"},
                                                                     {"value", "9000000000000"},
                                                                     {"moneyType", std::to_string('R')}}),
                                result(0), self()));
    // 9000000000000 hours are 3.24e16 seconds, which fit in 64 bits, but 3.24e19 milliseconds do
    // not. A wrapped sum could put the end before the start and make this difference negative.
    EXPECT_GT(zad::base::timeDiff(m.getPlayerLimits('R').m_selfExcludeEndDate,
                                  m.getPlayerLimits('R').m_selfExcludeStartDate),
              0);
    // Operation 6 reaches the weekly deposit limit. It arrives inactive with the value 500, and
    // the amount read back is 0: the value of a limit that is switched off is not kept.
    m.handleNotification(*reply(message("ClientChangePlayerLimits", {{"operation", "6"},
                                                                     {"active", "0"},
                                                                     {"value", "500"},
                                                                     {"moneyType", std::to_string('P')}}),
                                result(0), self()));
    EXPECT_FALSE(m.getPlayerLimits('P').m_weeklyDepositLimitActive);
    EXPECT_EQ(m.getPlayerLimits('P').m_weeklyDepositLimitAmount, 0);
    EXPECT_EQ(m.getPlayerLimits('U').m_moneyType, 'U');  // unknown: a default record of that type

    // ChangeEMail confirmed: one box; a reply that is not a Result: none.
    m.handleNotification(*reply(message("ChangeEMail"), result(0), self()));
    m.handleNotification(*reply(message("ChangeEMail"), message("GetLobbyState"), self()));
    // The boxes were not cleared in this test, so the count of one also shows that the register
    // and limit replies above raised none. The text expected is the bare message key.
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].text, "info-message.email-address-changed");
}

TEST_F(CoreReactionsTest, TheServerConfigurationSetsTheWindowLimitAndTheLoadersAddresses)
{
    RecordingManager& m = offlineManager();
    // Loads a configuration as the server would deliver it and then announces it. The load must
    // come first, because the manager reads the options when the notification arrives.
    auto configure = [&](const std::string& body) {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options>" + body +
                                    "</custom-options><rate-table/></mini-config>")
                                       .c_str()));
        m.dataModel()->miniConfig().load(document.root());
        m.handleNotification(CNotification(Poker::cdm::NTClientConfigured));
    };
    Poker::cc::CSettings settings;
    // An old value is planted so that its removal can be seen; without it the check for a missing
    // key would pass even if nothing were done.
    settings.setString(CStringUtf8("InfoData"), CStringUtf8("old"));
    configure(R"(<option name="MaxTableDialogsNumber" value="6"/>)");
    EXPECT_EQ(m.getMaxTableDialogs(), 6);
    EXPECT_FALSE(settings.contains(CStringUtf8("InfoData")));  // no addresses: removed

    configure(R"(<option name="MaxTableDialogsNumber" value="lots"/>)"
              R"(<option name="UpdateURL" value="https://u1.example/a" use-in-client="true"/>)");
    // "lots" is no number: the limit falls back to none and does not stay at the 6 set before.
    EXPECT_EQ(m.getMaxTableDialogs(), CCoreAppManager::kNoTableDialogLimit);
    // rfind() from position 0 is a prefix test: the configured address must be the first line, and
    // other addresses may follow it.
    EXPECT_EQ(str(m.buildUpdateAddressList()).rfind("https://u1.example/a\n", 0), 0u) << str(m.buildUpdateAddressList());
    const QByteArray stored = settings.getBytes(CStringUtf8("InfoData"));
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.indexOf("u1.example"), -1);  // not in the clear
}

TEST_F(CoreReactionsTest, PlayerNotesFilesLoadWhatTheyCanAndTheDataFolderWins)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::vector<std::string> notes;  // "id:note:modified"
        bool kept;                       // the file path is kept (the file is read whole)
    };
    // Entries are read in file order and the element name does not matter, so x counts like n. A
    // repeated id replaces the whole note: "m1" is gone and "5:two:" remains. Where note is
    // missing, reading stops there: 7 is kept, 8 and 9 are not, and the file path is dropped.
    const Case cases[] = {
        {"duplicate ids keep the second",
         R"(<notes><n id="5" nick="a" note="one" modified="m1"/><x id="5" nick="a" note="two"/></notes>)",
         {"5:two:"},
         true},
        {"missing modified is empty",
         R"(<notes><n id="6" nick="b" note="three"/></notes>)",
         {"6:three:"},
         true},
        {"missing note stops the load",
         R"(<notes><n id="7" nick="c" note="four"/><n id="8" nick="d"/><n id="9" nick="e" note="x"/></notes>)",
         {"7:four:"},
         false},
        {"no root", "", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous manager, so its notes cannot leak into this one.
        manager.reset();
        QFile::remove(appDir + "PlayerNotes.xml");
        writeFile(dataDir + "PlayerNotes.xml", c.file);
        RecordingManager& m = offlineManager();
        m.initPlayerData();
        // initPlayerData() also has to leave an avatars folder in place, even when the notes file
        // is empty.
        EXPECT_TRUE(QFileInfo(QString::fromUtf8(m.avatarsFolder().c_str())).isDir());
        std::vector<std::string> notes;
        for (const Poker::cc::CPlayerNote* note : m.playerNotes().notes())
            notes.push_back(std::to_string(note->id()) + ":" + str(note->note()) + ":" + str(note->modified()));
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(m.playerNotes().hasFile(), c.kept);
    }
    // A file beside the program is not the player's: it is not read (it could never be deleted).
    QFile::remove(dataDir + "PlayerNotes.xml");
    manager.reset();
    writeFile(appDir + "PlayerNotes.xml", R"(<notes><n id="3" nick="p" note="from program"/></notes>)");
    RecordingManager& m = offlineManager();
    m.initPlayerData();
    EXPECT_EQ(m.findPlayerNote(3), nullptr);
    EXPECT_FALSE(m.playerNotes().hasFile());
}

}  // namespace

}  // namespace zad_core_reactions_test
