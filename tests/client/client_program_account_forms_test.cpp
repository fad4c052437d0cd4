// The client program tests of the account forms a player fills in at the local room: the lobby's
// social sign-up, the support form, and what the client reads of the player's own files (the
// fixtures are in client_program_fixture.h).
#include "tests/client/client_program_fixture.h"

namespace zad::test
{
namespace
{

class ClientProgramAccountFormsTest : public ClientProgramLoginTest
{
protected:
    void keepShots(const QStringList& names) const { keepShotsAs("client_program_account_forms_", names); }

    // Logged in as alice at the local room's lobby.
    static QStringList loggedIn()
    {
        return typedLogin() + QStringList{"click 3 in 1005", "gone 1005", "wait 40111"};
    }

    // The words of the boxes the run's "box" steps answered, in order.
    static QStringList boxWords(const QStringList& report)
    {
        QStringList words;
        for (const QString& line : report)
            if (line.startsWith("  says "))
                words << line.mid(7);
        return words;
    }

    // Logged in, the steps, then the box they bring up answered with its OK and kept as `name`;
    // the box's words (empty when no one box came).
    QString wordsOfTheBoxAfter(const QStringList& steps, const QString& name)
    {
        stepLimitMs = "20000";
        const QStringList report = drive(loggedIn() + steps + QStringList{"box ok " + shot(name)});
        keepShots({name});
        expectEnd(report);
        const QStringList words = boxWords(report);
        EXPECT_EQ(words.size(), 1) << report.join('\n').toStdString();
        return words.size() == 1 ? words.first() : QString();
    }

    // The client's own log of the run (its data folder's logs/log.txt).
    QByteArray clientLog() const
    {
        QDirIterator logs(home.path(), {"log.txt"}, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext())
        {
            const QString path = logs.next();
            QFile log(path);
            if (path.endsWith("/logs/log.txt") && log.open(QIODevice::ReadOnly))
                return log.readAll();
        }
        return QByteArray();
    }
};

// The lobby's Local ID sign-up while logged out: the account name typed into the room's account
// creation page comes back to the client with its access token; the room knows no account of it
// yet, so the room's registration opens, whose nick makes the room account and logs it in.
TEST_F(ClientProgramAccountFormsTest, TheSignUpsNewLocalIdAccountOpensItsRegistrationWhoseNickLogsIn)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(trustRoomPages());
    stepLimitMs = "20000";
    // The sign-up dialog's close (0) and the registration's (7) at their top right; the pages'
    // fields and buttons where the local room's pages put them.
    const QStringList report =
        drive(socialAccountSteps(40219, shot("sign_up"), QPoint(113, 164), "dora", QPoint(95, 201)) +
              socialRegistrationSteps("doranick", shot("sign_up_registration")));
    keepShots({"sign_up", "sign_up_registration"});
    expectEnd(report);
    EXPECT_NE(local->playerId("doranick"), 0u) << "the signed-up nick did not log in";
}

// The player's notes file is looked for in the per-user data folder, beside the logs, where the
// client may delete it once the room holds its notes; the program's folder is not looked at. Without
// the file the start says where it looked.
TEST_F(ClientProgramAccountFormsTest, ThePlayerNotesAreLookedForInTheDataFolder)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QStringList report = drive({"wait 12868"});
    expectEnd(report);
    const QByteArray log = clientLog();
    ASSERT_FALSE(log.isEmpty()) << "no log of the client's";
    const int warned = log.indexOf("Unable to load player notes: ");
    ASSERT_GE(warned, 0) << log.right(4000).toStdString();
    const QByteArray line = log.mid(warned, log.indexOf('\n', warned) - warned);
    const QString dataFolder = QFileInfo(content).path();
    EXPECT_TRUE(line.contains((dataFolder + "/PlayerNotes.xml").toUtf8())) << line.toStdString();
    EXPECT_FALSE(line.contains((app + "/PlayerNotes.xml").toUtf8())) << line.toStdString();
}

// The lobby's support form: a message typed there and sent reaches the room, and the client says
// it was sent.
TEST_F(ClientProgramAccountFormsTest, TheSupportFormsSendSaysTheMessageWasSent)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString words = wordsOfTheBoxAfter({"click 40155", "wait 10003", "sleep 500", "click 10001",
                                              "type 10001 My chips went missing", "sleep 300",
                                              "grab 10003 " + shot("support"), "click 10003"},
                                             "support_sent");
    keepShots({"support"});
    EXPECT_TRUE(words.contains("Your message was sent.")) << words.toStdString();
}

// The account information's status line longer than the room keeps: the room keeps the old one,
// and the player is told the limit and what to do.
TEST_F(ClientProgramAccountFormsTest, AnOverLongStatusLineIsRefusedInWordsThatNameTheLimit)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString words = wordsOfTheBoxAfter({"command 40111 40218", "wait 100011", "sleep 2000", "click 100010",
                                              "type 100015 " + QString(210, 'x'), "click 100014"},
                                             "status_refused");
    EXPECT_TRUE(words.contains("at most 200 characters")) << words.toStdString();
    EXPECT_TRUE(words.contains("Shorten it")) << words.toStdString();
    const std::uint32_t id = local->playerId("alice");
    ASSERT_NE(id, 0u);
    EXPECT_NE(local->keptStatus(id), QString(210, 'x').toStdString());
}

// The Change address form with a zip code that is no zip code: the room refuses it and says why,
// and keeps the address it had.
TEST_F(ClientProgramAccountFormsTest, AZipCodeOfMarksAloneIsRefusedInWords)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString words = wordsOfTheBoxAfter({"command 40111 40109", "wait 10504", "sleep 500",
                                              "grab 10504 " + shot("address"), "type 10504 !!@@",
                                              "type 10501 1 Main Street", "type 10502 Springfield", "click 1 in 10504"},
                                             "address_refused");
    keepShots({"address"});
    EXPECT_TRUE(words.contains("A zip code takes letters, digits, spaces and hyphens only.")) << words.toStdString();
    EXPECT_FALSE(words.contains("Your address was changed.")) << words.toStdString();
}

// A weekly deposit limit larger than any amount can be: the limits' Send keeps the dialog open
// and tells the player the amount is too large, so that a smaller one is typed.
TEST_F(ClientProgramAccountFormsTest, ADepositLimitLargerThanAnyAmountIsToldAsTooLarge)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    const QString words = wordsOfTheBoxAfter({"command 40111 40193", "wait 28003", "click 28003", "wait 11503",
                                              "sleep 500", "type 11503 99999999999999999999", "click 28006"},
                                             "limit_too_large");
    EXPECT_TRUE(words.contains("is too large for a limit")) << words.toStdString();
}

// The More menu's Statistics where no browser can be started (the offscreen desktop has none):
// the player hears that the page could not be opened, with its address to open by hand.
TEST_F(ClientProgramAccountFormsTest, TheMoreMenusStatisticsSaysSoWhenNoBrowserStarts)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // The menu slides in from the left: its Cancel (the one control of id 0) over the point near
    // its right end only once the panel is in place; Statistics is its fourth row of 40 pixels.
    const QString words =
        wordsOfTheBoxAfter({"click 12868", "wait 0 at 216 436", "click 12868 window at 160 164"}, "no_browser");
    EXPECT_TRUE(words.contains("No web browser could be started")) << words.toStdString();
    EXPECT_TRUE(words.contains("/personal-statistics")) << words.toStdString();
    EXPECT_FALSE(words.contains("?")) << "the start parameters: " << words.toStdString();
}

// The info menu's Contact us opens the support form, whose contact link leads to the room's chat
// page; where no browser can be started, the form says so with the page's address.
TEST_F(ClientProgramAccountFormsTest, TheContactFormsLinkSaysSoWhenNoBrowserStarts)
{
    const std::unique_ptr<zad::localroom::CLocalRoom> local = startLocalRoom({});
    ASSERT_NE(local, nullptr);
    // The lobby's info button (right of the language button, under the menu bar), its menu's
    // Contact us; the link's words start at its left.
    const QString words = wordsOfTheBoxAfter({"click 40111 window at 720 207", "wait 10001", "click 10001",
                                              "wait 10005", "sleep 500", "click 10005 at 20 10"},
                                             "contact_no_browser");
    EXPECT_TRUE(words.contains("No web browser could be started")) << words.toStdString();
    EXPECT_TRUE(words.contains("https://room.example.net/chat")) << words.toStdString();
}

}  // namespace
}  // namespace zad::test
